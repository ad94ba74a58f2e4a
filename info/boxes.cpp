// The information boxes of the File and Help menus.
#include "info/info.h"
#include "kit/kit.h"
#include "screen/frame.h"
#include "screen/waits.h"
#include "shared/program_state.h"
#include "shared/version.h"

namespace fp {

namespace {

// The array bound is written out: one entry too many will not compile, while one too few leaves a
// null pointer at the end. The empty string is an entry and counts among the ten.
const char* const aboutText[10] = {
    "About Fingerpalaver",
    "Fingerpalaver is a tutorial program aimed",
    "at teaching the American Sign Language. It",
    "fingerspells with right/left hands, quizes",
    "you on letters and words, includes a dictionary",
    "of signs for common words and can translate",
    "text files to fingerspell and display them to",
    "the screen.",
    "",
    "     Free software by the Fingerpalaver authors.",
};

// FP_VERSION is joined to the literals on either side of it, so it must expand to a string
// literal.
const char* const aboutVersion[8] = {
    "About Fingerpalaver",
    "Fingerpalaver",
    "      Version " FP_VERSION "    ",
    "",
    "Free software, written by",
    "      the Fingerpalaver authors",
    "",
    "Shared freely by all who use it.",
};

const char* const ordering[11] = {
    "Ordering additional copies",
    "The program is free: copy it for anyone.",
    "Printed manuals and site licenses are sent",
    "at cost; mail the order form to the address below.",
    "",
    "The Fingerpalaver authors",
    "at the address given with",
    "your copy of the program",
    "",
    "Purchase orders are welcome from most",
    "companies, schools, and government agencies.",
};

const char* const siteLicenses[3] = {
    "Site Licenses",
    "Site licenses for Fingerpalaver are available.",
    "Ask the Fingerpalaver authors for details.",
};

// One box in the work area until a key or a click.
int16_t showInformation(int x1, int x2, const char* const* lines, int count) {
  // The pointer is off while the box is drawn and again while it is cleared, and on during the
  // wait.
  kit::mouseShow(0);
  clearWorkArea();
  showMessageBox(x1, x2, 60, lines, count);
  kit::mouseShow(1);
  waitKeyOrClick();
  kit::mouseShow(0);
  clearWorkArea();
  kit::mouseShow(1);
  // The menus are only marked for redrawing here. The result is 1 whichever key or click ended the
  // wait.
  screen.menusNeedRedraw = 1;
  return 1;
}

}  // namespace

// Each count must match its array's length: a smaller one leaves out the last lines, a larger one
// names entries past the end. The first two numbers are the box's left and right edges, so 130 and
// 510 span 380 across.
int16_t showAboutText() { return showInformation(130, 510, aboutText, 10); }
int16_t showAboutVersion() { return showInformation(200, 450, aboutVersion, 8); }
int16_t showOrdering() { return showInformation(130, 510, ordering, 11); }
int16_t showSiteLicenses() { return showInformation(152, 500, siteLicenses, 3); }

}  // namespace fp
