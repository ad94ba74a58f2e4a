#include "menus/menu.h"

#include <cctype>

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
    if (d == 75) {
      t = items[a].previous;
    } else if (d == 77) {
      t = items[a].next;
    } else if (d >= 0 && d < count) {
      t = d;
    } else if (d == 27) {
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

// An entry's bar and label, in its normal or selected look.
void drawEntry(const MenuItem* menu, int i, int textX, int selected) {
  const int h = screen.fontHeight + 2;
  const int top = screen.workAreaTop + i * h;
  kit::setColor(selected ? 0 : 15);
  kit::fillRect(menu[i].x1, menu[i].x2, top, top + h - 1);
  kit::setColor(selected ? 15 : 0);
  drawString(menu[i].label, textX, top + h - 1);
}

void leavePullDown() {
  kit::mouseShow(0);
  kit::restoreRect(0, screen.maxX, screen.workAreaTop, screen.maxY);
  screen.menusNeedRedraw = 1;
  screen.lastMenuItem = 0;
}

}  // namespace

int16_t runPullDown(const MenuItem* menu, int16_t barIndex, int16_t count) {
  const int h = screen.fontHeight + 2;
  const int top = screen.workAreaTop;
  const int left = menu[0].x1 - 1;
  const int right = menu[0].x2 + 3;
  const int bottom = top + count * h + 1;
  const int textX = centreX(menu[0].label, menu[0].x1, menu[0].x2);
  int spanLeft = 0, spanRight = 0;
  if (screen.mousePresent) {
    spanLeft = titleBounds[barIndex];
    spanRight = titleBounds[barIndex + 1] - 2;
  }
  if (screen.menusNeedRedraw) {
    kit::setPage(screen.hiddenPage);
    kit::mouseShow(0);
    kit::setColor(8);
    kit::fillRect(left + 2, right, bottom, bottom);
    kit::fillRect(right - 1, right, top + 2, bottom);
    kit::setColor(0);
    kit::drawBox(left, right - 2, top, bottom - 1);
    for (int i = 0; i < count; ++i) drawEntry(menu, i, textX, 0);
    drawEntry(menu, screen.lastMenuItem, textX, 1);
    kit::setPage(screen.visualPage);
    kit::restoreRect(left, right, top, bottom);
    screen.menusNeedRedraw = 0;
    kit::setPage(screen.hiddenPage);
    kit::setColor(settings.backColor);
    kit::fillRect(left, right, top, bottom);
    kit::setPage(screen.visualPage);
    kit::mouseShow(1);
  }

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
      int presses = 0, x = 0, y = 0;
      kit::mouseButtonPresses(1, &presses, &x, &y);
      if (presses > 0) {
        screen.mouseX = static_cast<int16_t>(x);
        screen.mouseY = static_cast<int16_t>(y);
        if (x >= left && x <= right && y >= top && y <= bottom - 2) {
          t = (y - top) / h;
          if (t == s) ascii = 13;  // a click on the highlighted entry runs it
        } else if ((x < spanLeft || x > spanRight) && y >= screen.menuBarTop && y <= top - 1) {
          leavePullDown();
          for (int i = 0; i < kMenuTitles; ++i) {
            if (x >= titleBounds[i] && x <= titleBounds[i + 1]) return static_cast<int16_t>(i);
          }
          return barIndex;
        }
      }
    }

    if (extended == 72 || ascii == 8) {
      t = menu[s].previous;
    } else if (extended == 80 || ascii == 32) {
      t = menu[s].next;
    } else if (extended == 71 || extended == 73) {
      t = 0;
    } else if (extended == 79 || extended == 81) {
      t = count - 1;
    } else if (extended == 75 || extended == 77) {
      leavePullDown();
      return extended;
    } else if (ascii == 13) {
      menu[s].action();
      waitMouseRelease();
      screen.lastMenuItem = static_cast<int16_t>(s);
      return barIndex;
    } else if (ascii == 27) {
      screen.lastMenuItem = 0;
      return 27;
    } else if ((ascii >= 'A' && ascii <= 'Z') || (ascii >= 'a' && ascii <= 'z')) {
      const int c = std::tolower(ascii);
      int found = -1;
      for (int k = 1; k <= count && found < 0; ++k) {
        const int i = (s + k) % count;
        if (std::tolower(firstNonBlank(menu[i].label)) == c) found = i;
      }
      if (found < 0) {
        screen.menusNeedRedraw = 1;
        return -1;
      }
      t = found;
    } else if (ascii != 0 || extended != 0) {
      screen.menusNeedRedraw = 1;
      return -1;
    }

    if (t != s) {
      kit::mouseShow(0);
      drawEntry(menu, s, textX, 0);
      s = t;
      drawEntry(menu, s, textX, 1);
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
