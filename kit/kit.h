// The graphics kit: two pages of 640 x 350 colour indices, drawing, text,
// PCX pictures, keys, mouse, clock, bell and printer.
//
// Every call works on the kit's one global state. Drawing goes to the active
// page in the current colour and never writes outside a page: coordinates off
// the page are clipped silently. What the user sees is the visual page; it is
// handed to the host (kit/host.h) when it changes, and the host shows it at
// its next frame. The mouse cursor is laid over the visual page by the host,
// never written into a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 350;
constexpr int kPageCount = 2;
constexpr int kGraphicsMode = 16;  // 640 x 350, 16 colours, two pages
constexpr int kTextMode = 3;       // the mode found at start

// ---- Video mode and pages ------------------------------------------------

// 1 if the host can show `mode` with `pages` pages (mode 16 with up to two
// pages, or text mode 3), else 0. A host without a display answers 0 for 16.
int testMode(int mode, int pages);

// The mode in force: 3 at start, 16 after setVideoMode(16).
int getVideoMode();

// Switches mode. Mode 16 opens the host's screen and resets the state: both
// pages colour 0, page 0 visual, active and hidden, colour 0, graphics cursor
// (0, 0), box depth 1 by 1, text cursor (0, 0), mouse uninitialised (call
// mouseInit again). Mode 3 closes the host's screen; the terminal is the text
// screen again.
void setVideoMode(int mode);

// After a return to text mode: clears the text screen. On a desktop host the
// terminal belongs to the user, so this leaves it, scroll-back and all, alone:
// the call changes nothing.
void resetScreen();

// Largest x and y of the mode in force: 639 and 349 in mode 16, the last
// column and row (79 and 24) in text mode 3.
int getMaxX();
int getMaxY();

// Makes `page` (0 or 1) the active page, the page drawing goes to. Other
// values are ignored.
void setPage(int page);

// Makes `page` (0 or 1) the hidden page, the source of restoreRect.
void setHiddenPage(int page);

// Sets every pixel of the active page to colour 0.
void erasePage();

// ---- Drawing ---------------------------------------------------------------

// Makes colour & 15 the current colour.
void setColor(int colour);

// The current colour.
int getColor();

// Fills x1..x2 by y1..y2, bounds included, in the current colour; the part
// off the page is clipped. Nothing is drawn when x1 > x2 or y1 > y2.
void fillRect(int x1, int x2, int y1, int y2);

// Thickness of drawBox's outline: `rows` pixel rows for the top and bottom
// edges, `columns` pixel columns for the sides. Values below 1 count as 1.
void setBoxDepth(int rows, int columns);

// Draws the outline of x1..x2 by y1..y2 inside its bounds, with the box
// depth, in the current colour, clipped to the page.
void drawBox(int x1, int x2, int y1, int y2);

// Copies x1..x2 by y1..y2 from the hidden page to the same place on the
// active page. x1 is taken down and x2 up to whole 8-pixel groups
// (8 * (x1 div 8) and 8 * (x2 div 8) + 7) before the copy; then clipped.
void restoreRect(int x1, int x2, int y1, int y2);

// Sets the graphics cursor to screen pixel (x, y). It may lie off the page.
void moveTo(int x, int y);

// Captures 8 * bytesPerRow columns by `rows` rows whose lower-left pixel is
// the graphics cursor, from the active page: bit 1 where the pixel has the
// current colour. The bottom row is stored first, the most significant bit
// of each byte leftmost. Pixels off the page read as 0.
void getMonoBitmap(uint8_t* buffer, int bytesPerRow, int rows);

// Draws such a bitmap with its lower-left pixel at the graphics cursor:
// 1 bits in the current colour, 0 bits leave the page as it was. Clipped.
void drawMonoBitmap(const uint8_t* buffer, int bytesPerRow, int rows);

// Shows a ZSoft PCX file (version 5, run-length encoded: 1 bit, 4 planes of
// 1 bit, or 8 bits in one plane) on the active page at the position of its
// header, clipped. Flag bit 0 set keeps the current palette (this kit's
// palette is fixed, so the flag changes nothing). Pixel values are colour
// indices: the four planes give bits 0..3 (plane 0 bit 0), 8-bit values are
// taken & 15, a 1-bit picture draws 1 in colour 15 and 0 in colour 0.
// Returns 0 when shown, 1 when the file cannot be opened, 2 when it is not a
// PCX file of those kinds (first byte not 10, not run-length encoded, lines
// too short for the width) or is cut short; the whole lines decoded before
// the fault stay drawn. The file is found as findFile finds it.
int showPcx(const char* fileName, int flags);

// showPcx of a picture held in memory: the `size` bytes at `data` read as
// the file's. Returns 0 when shown, 2 when it is not a PCX file of those
// kinds or is cut short.
int showPcxBytes(const uint8_t* data, size_t size, int flags);

// Puts the text cursor on cell (row, column) of the 8 x 14 character grid:
// x 8 * column .. 8 * column + 7, y 14 * row .. 14 * row + 13.
void locateText(int row, int column);

// Draws the first `count` characters of `text` (code page 437; count stops
// at nothing else, NUL included) at the text cursor in the 8 x 14 font, in
// the current colour, leaving the pixels around the strokes as they were.
// Each character takes the next cell; after column 79 the text goes on at
// column 0 of the next row. The text cursor ends after the last character.
void drawText(const char* text, int count);

// ---- World coordinates -------------------------------------------------------

// Resets the world window and the current world point to zero.
void initWorld();

// Sets the world window mapped onto the whole screen. Nothing is drawn; the
// values are not tested (a window of zero width maps every point off-page).
void setWorld(double x1, double x2, double y1, double y2);

// Records (x, y) as the current world point and makes its screen point
//   sx = trunc(maxX * (x - x1) / (x2 - x1) + 0.5)
//   sy = trunc(maxY * (y2 - y) / (y2 - y1) + 0.5)
// (double precision, truncated toward zero) the graphics cursor. Results
// beyond +-2^30 are held there (a NaN, from a window of zero size, goes to
// -2^30): such points are far off the page either way.
void moveToWorld(double x, double y);

// As moveToWorld, and draws a line in the current colour from the old
// graphics cursor to the new one. The part of the line off the page is
// clipped away: the pixels drawn are exactly those of the whole line that
// fall on the page.
void drawToWorld(double x, double y);

// The screen point of world point (x, y) under the current window.
void worldToScreen(double x, double y, int* sx, int* sy);

// ---- Keyboard and clock ------------------------------------------------------

// Waits for a key and takes it from the buffer. `ascii` is its character;
// `extended` its scan code when ascii is 0, else 0.
void getKey(unsigned char* ascii, unsigned char* extended);

// As getKey for a key already waiting; 0 and 0 at once when there is none.
// A read that finds nothing is an idle point of the host (Idle::PollEmpty),
// after its answer is fixed: what arrives then is seen by the next read.
void pollKey(unsigned char* ascii, unsigned char* extended);

// 1 if a key is waiting, else 0. The key stays in the buffer.
int keyWaiting();

// Sets Num Lock (1 on, 0 off). With it off the keypad gives cursor codes.
void setNumLock(int state);

// The Num Lock state.
int getNumLock();

// Returns after `ticks` ticks of the 18.2 Hz clock (1193182 / 65536 Hz, on
// the host's clock) have begun; at once below 1. As with the BIOS wait, the
// first tick may be short: the wait ends at the `ticks`-th tick boundary.
void waitTicks(int ticks);

// Returns after `delayMs` milliseconds; at once for 0 or less.
void delayMs(int delayMs);

// The calendar clock in whole seconds (the seed of the quizzes).
long clockSeconds();

// ---- Mouse ----------------------------------------------------------------

// Initialises the mouse driver: cursor hidden, limits the whole page, cursor
// at the centre, press counts zero. Returns the number of buttons (2), or
// -1 when there is no mouse; then every other mouse call does nothing and
// gives zeros.
int mouseInit();

// Confines the mouse to x1..x2 by y1..y2, moving it inside if need be.
void mouseLimits(int x1, int x2, int y1, int y2);

// Places the mouse, confined to the limits.
void mouseMoveTo(int x, int y);

// 1 shows the cursor, 0 hides it. Calls do not nest: one hide undoes any
// number of shows.
void mouseShow(int state);

// For button 1 (left) or 2 (right): the presses since the last call for that
// button, and the position of the last of them (0, 0, 0 when none). Resets
// the count.
void mouseButtonPresses(int button, int* count, int* x, int* y);

// Where the mouse is and which buttons are held: bit 0 left, bit 1 right.
void mousePosition(int* x, int* y, int* buttons);

// ---- Files -----------------------------------------------------------------

// The name under which to open the file `name` (a path with "/" between its
// parts) for reading. The system this program was made for ignored the case
// of file names, and the names it uses and that its users type are upper
// case; so where `name` does not exist as given, each part of it is looked
// up in its folder without regard to the case of the letters A to Z: the
// part as given where it is there, else the first in byte order of the names
// that differ from it only in case (a folder where the path goes on, else
// anything but a folder). When some part has no such name, `name` is
// returned as given, so that opening it fails as before. Every reader of the
// program's files (showPcx among them) opens through this name, and the
// settings file is written under it, so that reading and writing keep to
// one file. Empty for null.
std::string findFile(const char* name);

// ---- Bell, printer, process ----------------------------------------------

// Sounds the console bell: a short tone, or nothing where the host has no
// sound.
void bell();

// The BIOS printer status byte: kPrinterReady 0x90 (not busy, selected),
// kPrinterBusy 0x10 (selected, busy), kPrinterOffline 0x08 (I/O error, not
// selected), kPrinterPaperOut 0x38, kPrinterError 0x18.
int printerStatus();
constexpr int kPrinterReady = 0x90;
constexpr int kPrinterBusy = 0x10;
constexpr int kPrinterOffline = 0x08;
constexpr int kPrinterPaperOut = 0x38;
constexpr int kPrinterError = 0x18;

// Opens the printer stream (the PRN device). Returns 1 when it can take
// bytes, else 0.
int printerOpen();

// Sends `count` bytes to the open printer stream; returns the bytes taken.
size_t printerWrite(const char* bytes, size_t count);

// Ends the print job; what was written goes to the printer now. Returns 1
// when the printer took the job, 0 when it refused it (at the end, or
// earlier at a write that took nothing): then nothing of it prints. 1 when
// no job is open.
int printerClose();

// Makes the files written so far durable now: when it returns they outlive
// the process, a closed browser tab included. Where the host keeps the
// program's folder elsewhere (the browser's IndexedDB) the folder is written
// there before the call returns, or the host gives up after a few seconds.
// Nothing to do on hosts whose files are already on disk (the desktop and
// headless hosts). Call it after a file is complete, e.g. after its rename.
void makeFilesDurable();

// Where standard output is not a terminal, shows `message` in a message box
// of the host, so that a user who started the program from a desktop sees
// why it stopped. Blocks until it is closed.
void showFatalMessage(const char* message);

// Ends the process with `status`. Never returns.
[[noreturn]] void exitProcess(int status);

// The program's orderly exit, called when the user closes the window or
// presses Ctrl+C in the terminal. Set by the program; the kit calls it from
// its next wait or read.
void setCloseHook(void (*hook)());

}  // namespace kit
