#include "menus/menu.h"

#include <cctype>
#include <optional>

#include "activities/actions.h"
#include "info/info.h"
#include "kit/kit.h"
#include "options/options.h"
#include "screen/font.h"
#include "screen/prompts.h"
#include "screen/waits.h"
#include "shared/program_state.h"
#include "shared/settings.h"

namespace fp {

namespace {

constexpr MenuItem opening(const MenuItem& title, int16_t (*opener)()) {
  MenuItem item = title;
  item.action = opener;
  return item;
}

}  // namespace

const MenuItem menuBarTable[kMenuTitles] = {
    opening(kMenuBarTitles[0], openFileMenu),    opening(kMenuBarTitles[1], openFingerspellMenu),
    opening(kMenuBarTitles[2], openQuizMenu),    opening(kMenuBarTitles[3], openDictionaryMenu),
    opening(kMenuBarTitles[4], openOptionsMenu), opening(kMenuBarTitles[5], openHelpMenu),
};

void (*pullDownPassHook)() = nullptr;

// The labels of one pull-down are padded to one length: every label starts
// at the x where the first one is centred.
const MenuItem fileMenu[5] = {
    {showAboutText, "About Fingerpalaver", 7, 174, 1, 4},
    {showOrdering, "Ordering           ", 7, 174, 2, 0},
    {showSiteLicenses, "Site Licenses      ", 7, 174, 3, 1},
    {printOrderForm, "Print Order Form   ", 7, 174, 4, 2},
    {confirmExit, "Exit               ", 7, 174, 0, 3},
};

const MenuItem fingerspellMenu[2] = {
    {fingerspellLetters, "Letters  ", 93, 190, 1, 1},
    {fingerspellTextFile, "Textfile ", 93, 190, 0, 0},
};

const MenuItem quizMenu[2] = {
    {letterQuiz, "Letters ", 192, 300, 1, 1},
    {wordQuiz, "Words   ", 192, 300, 0, 0},
};

const MenuItem dictionaryMenu[1] = {
    {browseDictionary, "Dictionary ", 302, 424, 0, 0},
};

const MenuItem optionsMenu[6] = {
    {chooseTextFile, "Textfile ", 427, 541, 1, 5},
    {chooseHands, "Right/Left ", 427, 541, 2, 0},
    {chooseDelay, "Delay ", 427, 541, 3, 1},
    {chooseHandColor, "Hand Color ", 427, 541, 4, 2},
    {chooseBackColor, "Back Color ", 427, 541, 5, 3},
    {chooseErrorBeep, "Error/Beep ", 427, 541, 0, 4},
};

const MenuItem helpMenu[2] = {
    {viewDocument, "Help  ", 542, 630, 1, 1},
    {showAboutVersion, "About ", 542, 630, 0, 0},
};

// The draw-only mode is drawTitles, which sits below the main frame that
// needs it; this entry keeps both modes behind the one call that the menus
// and their tests know.
int16_t runMenuBar(const MenuItem* items, int16_t count, int16_t selected) {
  if (count < 0) return drawTitles(items, -count, selected);
  if (selected >= count || selected < 0) return -1;
  kit::mouseShow(0);
  drawTitle(items[selected], 1);
  kit::mouseShow(1);

  kit::setNumLock(0);
  flushInput();
  int a = selected;
  for (;;) {
    const int d = items[a].action();
    int t = a;
    if (d == kit::kLeft) {
      t = items[a].previous;
    } else if (d == kit::kRight) {
      t = items[a].next;
    } else if (d >= 0 && d < count) {
      t = d;
    } else if (d == kit::kEsc) {
      confirmExit();
    }
    if (t != a) {
      kit::mouseShow(0);
      drawTitle(items[a], 0);
      drawTitle(items[t], 1);
      kit::mouseShow(1);
      a = t;
    }
  }
}

namespace {

// Where a pull-down stands: its box, the x of every label and, with a
// mouse, the span of its own title on the bar.
struct PullDownBox {
  int entryHeight;
  int left, right, top, bottom;
  int textX;
  int spanLeft = 0, spanRight = 0;
};

PullDownBox measurePullDown(const MenuItem* menu, int barIndex, int count) {
  PullDownBox box;
  box.entryHeight = screen.fontHeight + 2;
  box.top = screen.workAreaTop;
  box.left = menu[0].x1 - 1;
  box.right = menu[0].x2 + 3;
  box.bottom = box.top + count * box.entryHeight + 1;
  box.textX = centreX(menu[0].label, menu[0].x1, menu[0].x2);
  if (screen.mousePresent) {
    box.spanLeft = titleBounds[barIndex];
    box.spanRight = titleBounds[barIndex + 1] - 2;
  }
  return box;
}

// An entry's bar and label, in its normal or selected look.
void drawEntry(const PullDownBox& box, const MenuItem* menu, int i, int selected) {
  const int h = box.entryHeight;
  const int top = box.top + i * h;
  kit::setColor(selected ? kit::kBlack : kit::kWhite);
  kit::fillRect(menu[i].x1, menu[i].x2, top, top + h - 1);
  kit::setColor(selected ? kit::kWhite : kit::kBlack);
  drawString(menu[i].label, box.textX, top + h - 1);
}

// The box composed on the hidden page and shown in one copy; the hidden
// page is then the empty screen again.
void composePullDown(const PullDownBox& box, const MenuItem* menu, int count) {
  kit::setPage(screen.hiddenPage);
  kit::mouseShow(0);
  kit::setColor(kit::kDarkGrey);
  kit::fillRect(box.left + 2, box.right, box.bottom, box.bottom);
  kit::fillRect(box.right - 1, box.right, box.top + 2, box.bottom);
  kit::setColor(kit::kBlack);
  kit::drawBox(box.left, box.right - 2, box.top, box.bottom - 1);
  for (int i = 0; i < count; ++i) drawEntry(box, menu, i, 0);
  drawEntry(box, menu, screen.lastMenuItem, 1);
  kit::setPage(screen.visualPage);
  kit::restoreRect(box.left, box.right, box.top, box.bottom);
  screen.menusNeedRedraw = 0;
  kit::setPage(screen.hiddenPage);
  kit::setColor(settings.backColor);
  kit::fillRect(box.left, box.right, box.top, box.bottom);
  kit::setPage(screen.visualPage);
  kit::mouseShow(1);
}

void leavePullDown() {
  kit::mouseShow(0);
  kit::restoreRect(0, screen.maxX, screen.workAreaTop, screen.maxY);
  screen.menusNeedRedraw = 1;
  screen.lastMenuItem = 0;
}

// A left click, when there was one: inside the box it sets the entry to
// highlight (a click on the highlighted one counts as Enter); on the bar
// outside the own title it leaves the pull-down with the clicked title.
std::optional<int16_t> takeClick(const PullDownBox& box, int16_t barIndex, int s, int* t,
                                 unsigned char* ascii) {
  int presses = 0, x = 0, y = 0;
  kit::mouseButtonPresses(1, &presses, &x, &y);
  if (presses == 0) return std::nullopt;
  screen.mouseX = static_cast<int16_t>(x);
  screen.mouseY = static_cast<int16_t>(y);
  if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom - 2) {
    *t = (y - box.top) / box.entryHeight;
    if (*t == s) *ascii = kit::kEnter;
  } else if ((x < box.spanLeft || x > box.spanRight) && y >= screen.menuBarTop &&
             y <= box.top - 1) {
    leavePullDown();
    for (int i = 0; i < kMenuTitles; ++i) {
      if (x >= titleBounds[i] && x <= titleBounds[i + 1]) return static_cast<int16_t>(i);
    }
    return barIndex;
  }
  return std::nullopt;
}

// The next entry after s, going round, whose label starts with `letter` in
// either case; -1 when there is none.
int entryStartingWith(const MenuItem* menu, int count, int s, int letter) {
  const int c = std::tolower(letter);
  for (int k = 1; k <= count; ++k) {
    const int i = (s + k) % count;
    if (std::tolower(firstNonBlank(menu[i].label)) == c) return i;
  }
  return -1;
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A key: sets the entry to highlight, or leaves the pull-down with the code
// for the bar (an entry that ran, ESC, Left, Right, or -1 for a key the
// pull-down does not handle).
std::optional<int16_t> takeKey(const MenuItem* menu, int16_t barIndex, int count, int s,
                               unsigned char ascii, unsigned char extended, int* t) {
  if (extended == kit::kUp || ascii == kit::kBackspace) {
    *t = menu[s].previous;
  } else if (extended == kit::kDown || ascii == kit::kSpace) {
    *t = menu[s].next;
  } else if (extended == kit::kHome || extended == kit::kPgUp) {
    *t = 0;
  } else if (extended == kit::kEnd || extended == kit::kPgDn) {
    *t = count - 1;
  } else if (extended == kit::kLeft || extended == kit::kRight) {
    leavePullDown();
    return extended;
  } else if (ascii == kit::kEnter) {
    menu[s].action();
    waitMouseRelease();
    screen.lastMenuItem = static_cast<int16_t>(s);
    return barIndex;
  } else if (ascii == kit::kEsc) {
    screen.lastMenuItem = 0;
    return kit::kEsc;
  } else if (isLetter(ascii)) {
    const int found = entryStartingWith(menu, count, s, ascii);
    if (found < 0) {
      screen.menusNeedRedraw = 1;
      return -1;
    }
    *t = found;
  } else if (ascii != 0 || extended != 0) {
    screen.menusNeedRedraw = 1;
    return -1;
  }
  return std::nullopt;
}

}  // namespace

int16_t runPullDown(const MenuItem* menu, int16_t barIndex, int16_t count) {
  const PullDownBox box = measurePullDown(menu, barIndex, count);
  if (screen.menusNeedRedraw) composePullDown(box, menu, count);

  int s = screen.lastMenuItem;
  kit::setNumLock(0);
  flushInput();
  for (;;) {
    if (pullDownPassHook != nullptr) pullDownPassHook();
    kit::mouseShow(1);
    kit::waitTicks(1);
    unsigned char ascii = 0, extended = 0;
    kit::pollKey(&ascii, &extended);
    int t = s;
    if (screen.mousePresent && ascii == 0 && extended == 0) {
      if (const auto title = takeClick(box, barIndex, s, &t, &ascii)) return *title;
    }
    if (const auto code = takeKey(menu, barIndex, count, s, ascii, extended, &t)) return *code;
    if (t != s) {
      kit::mouseShow(0);
      drawEntry(box, menu, s, 0);
      s = t;
      drawEntry(box, menu, s, 1);
    }
  }
}

int16_t openFileMenu() { return runPullDown(fileMenu, 0, 5); }
int16_t openFingerspellMenu() { return runPullDown(fingerspellMenu, 1, 2); }
int16_t openQuizMenu() { return runPullDown(quizMenu, 2, 2); }
int16_t openDictionaryMenu() { return runPullDown(dictionaryMenu, 3, 1); }
int16_t openOptionsMenu() { return runPullDown(optionsMenu, 4, 6); }
int16_t openHelpMenu() { return runPullDown(helpMenu, 5, 2); }

}  // namespace fp
