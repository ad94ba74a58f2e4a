#include "kit/sdl/bell.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace kit::desktop {

namespace {

// How long the device stays open after a tone, so that a run of beeps does
// not reopen it for each.
constexpr uint64_t kLingerMs = 1000;
constexpr int16_t kAmplitude = 6000;

}  // namespace

Bell::~Bell() { close(); }

void Bell::ring(uint64_t nowMs) {
  if (unavailable_) return;
  if (device_ == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      unavailable_ = true;
      return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
      // Its device-watching thread would go on waking the process for nothing.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      unavailable_ = true;
      return;
    }
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
  }
  const int samples = sampleRate_ * kBellLengthMs / 1000;
  const int halfPeriod = std::max(1, sampleRate_ / (2 * kBellFrequencyHz));
  std::vector<int16_t> tone(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    tone[static_cast<size_t>(i)] = (i / halfPeriod) % 2 == 0 ? kAmplitude : -kAmplitude;
  }
  SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
  closeAtMs_ = nowMs + static_cast<uint64_t>(kBellLengthMs) + kLingerMs;
}

void Bell::tidy(uint64_t nowMs) {
  if (device_ == 0 || nowMs < closeAtMs_) return;
  if (SDL_GetQueuedAudioSize(device_) != 0) {
    closeAtMs_ = nowMs + kBellLengthMs;
    return;
  }
  close();
}

uint64_t Bell::nextTidyMs() const { return device_ == 0 ? UINT64_MAX : closeAtMs_; }

void Bell::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

}  // namespace kit::desktop
