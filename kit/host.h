// The kit's side facing its hosts: what a host (SDL window, headless test
// host) must provide, and the calls through which it hands input to the kit.
//
// The kit asks little of a host: show the visual page, let time pass while
// it gathers input, tell the time, sound a beep, drive the printer, end the
// process. Program code never includes this header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// Why the kit hands control to the host. Each is an idle point of the
// program: the replay harness runs script commands only there.
enum class Idle {
  Wait,        // waitTicks or delayMs: `ms` of time are to pass
  KeyBlock,    // getKey with an empty buffer: wait for input, `ms` is 0
  PollEmpty,   // pollKey / keyWaiting / mouseButtonPresses found nothing
  ButtonHeld,  // mousePosition while a button is held: the program waits
               // for its release in a loop of reads, with no wait between
};

class Host {
 public:
  virtual ~Host() = default;

  // Whether the 640 x 350 screen can be shown (testMode(16, n)).
  virtual bool canShowGraphics() = 0;
  // Graphics mode entered / left (setVideoMode 16 / 3).
  virtual void openScreen() = 0;
  virtual void closeScreen() = 0;
  // The visual page or the mouse cursor changed. The host shows the frame
  // (kit::composeFrame) at its next display frame, not necessarily now.
  virtual void screenChanged() = 0;

  // Lets the program idle. For Idle::Wait, returns once `ms` milliseconds
  // have passed or earlier (the kit calls again until its deadline); for the
  // others, returns when input may have arrived or the host wants the kit to
  // look again. KeyBlock may block until then; ButtonHeld should block until
  // the next event, for 10 ms at most, so that the loop watching the button
  // neither spins nor answers late; PollEmpty should not block, since polls
  // come in runs (a flush of the input). Input is handed over through the
  // host* calls below, from inside idle.
  virtual void idle(Idle kind, int64_t ms) = 0;
  // Milliseconds on the host's clock (monotonic; virtual in tests).
  virtual int64_t nowMs() = 0;
  // Calendar seconds (time of day; virtual in tests).
  virtual long calendarSeconds() = 0;

  virtual bool hasMouse() = 0;
  virtual void bell() = 0;

  virtual int printerStatus() = 0;
  virtual bool printerOpen() = 0;
  virtual size_t printerWrite(const char* bytes, size_t count) = 0;
  // False when the printer refused the job (kit::printerClose).
  virtual bool printerClose() = 0;

  virtual void showFatalMessage(const char* message) = 0;
  // kit::makeFilesDurable: files already on disk need nothing more.
  virtual void makeFilesDurable() {}
  [[noreturn]] virtual void exitProcess(int status) = 0;
};

// Installs the host; the kit keeps the pointer. Resets the kit's state to
// that of a fresh process (text mode, empty buffers, no mouse).
void setHost(Host* host);
Host* host();

// ---- Input, from the host ---------------------------------------------------

// Puts one (ascii, extended) pair into the key buffer; dropped when the
// buffer (15 keys, as the BIOS keeps them) is full.
void hostKey(uint8_t ascii, uint8_t extended);
// A key of the numeric keypad: '0'..'9' or '.'; gives the digit with Num
// Lock on, the cursor code (Ins, End, Down, PgDn, Left, 5, Right, Home, Up,
// PgUp, Del) with it off.
void hostKeypad(char key);
// The mouse moved to page point (x, y); confined to the mouse limits.
void hostMouseMove(int x, int y);
// Button 1 (left) or 2 (right) went down or up at the mouse position.
void hostMouseButton(int button, bool down);
// The user asked to close the window (or pressed Ctrl+C): the kit calls the
// close hook from its next wait or read.
void hostCloseRequested();

// ---- State, for hosts and tests -------------------------------------------

// Colour indices of `page`, kPageWidth * kPageHeight bytes, row by row.
const uint8_t* pagePixels(int page);
uint8_t* mutablePagePixels(int page);
int visualPage();
int activePage();
int hiddenPage();
// The visual page with the mouse cursor laid over it when shown: into
// `out`, kPageWidth * kPageHeight colour indices.
void composeFrame(uint8_t* out);
bool mouseCursorShown();
void mouseCursorPosition(int* x, int* y);
int keysWaiting();
// Input the program has not yet taken: keys in the buffer and, per button,
// presses not yet counted out by mouseButtonPresses.
int pressesWaiting(int button);
// Which read the last Idle::PollEmpty came from: 0 a key read (pollKey,
// keyWaiting), 1 or 2 a read of that mouse button's presses. The replay
// harness puts a key in only where a key read found nothing, since a flush
// of the input reads the mouse first and the keys last.
int emptyReadSource();

// The standard EGA palette, 0xRRGGBB for colour indices 0..15.
extern const uint32_t kEgaPalette[16];

// Unicode code points of code page 437's characters 128..255, the one table
// of it: the desktop's keyboard and the browser page both map through it.
extern const uint16_t kCp437HighHalf[128];

// The 8 x 14 character font, code page 437: 14 bytes per character, top row
// first, most significant bit leftmost.
extern const uint8_t kFont8x14[256][14];

}  // namespace kit
