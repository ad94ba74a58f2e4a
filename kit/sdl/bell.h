// The console bell of the desktop host: a short square-wave tone through SDL
// audio. The device is opened when the bell first sounds and closed again
// once the tone has played, so that no audio thread runs while the program
// waits. Where no device opens, the bell is silent from then on.
#pragma once

#include <cstdint>

namespace kit::desktop {

constexpr int kBellFrequencyHz = 800;
constexpr int kBellLengthMs = 120;

class Bell {
 public:
  Bell() = default;
  Bell(const Bell&) = delete;
  Bell& operator=(const Bell&) = delete;
  ~Bell();

  // Queues one tone; never waits for it to play.
  void ring(uint64_t nowMs);
  // Closes the device once its tone is over. Call from every idle step.
  void tidy(uint64_t nowMs);
  // When tidy next has work to do, or UINT64_MAX.
  uint64_t nextTidyMs() const;
  // Closes the device at once, whatever it still plays: before SDL_Quit,
  // which ends the audio system the device belongs to.
  void close();

 private:
  uint32_t device_ = 0;
  int sampleRate_ = 0;
  bool unavailable_ = false;
  uint64_t closeAtMs_ = 0;
};

}  // namespace kit::desktop
