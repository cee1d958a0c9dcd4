// Curvelab's four instruction pages, drawn in the shell's page frame.
#include "curvelab/curvelab.h"
#include "curvelab/state.h"
#include "equation/help.h"
#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/pages.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace curvelab {

using shell::pageText;
using shell::pageTitle;
using shell::printLines;
using shell::subheading;

// The first page passes equation::typesOfGraphs everything it shows: an opening sentence, a flag,
// six example equations and a closing note. That helper does the layout.
void INSTRPAGE1() {
  const shell::State& s = shell::state();
  pageTitle("Instructions", s.ZYSTART);
  equation::typesOfGraphs({
      "You can graph |!lines|!, |!parabolas|!, |!circles|!, |!ellipses|!, and |!hyperbolas|!.",
      true,
      {"Y = 3", "2X+Y = 3", "X = 1/3Y^2", "X = -6", "X^2+Y^2 = 64", "3(X-1)^2 - 4(Y-2)^2 = 50"},
      "Graphed equations are shown beside the grid unless you select the||menu option to hide them.",
  });
}

// Margins are set from a sample line before anything is drawn. After the first body line, each
// block is placed at s.ZY, the shared state's current row, rather than at a local running y as
// pages 3 and 4 use.
void INSTRPAGE2() {
  shell::State& s = shell::state();
  shell::marginsFrom("PaUse parentheses around function arguments.  Write sin(2X), not sin2X.", 0);
  // The list of function names and their meanings sits 16 units to the right of the body text.
  const int indent = s.INSHIFT2 + 16;
  const int line = shell::lineHeight();
  pageTitle("Function Names", s.ZYSTART);
  subheading(s.INSHIFT, s.ZYSTART2, "Special Functions");
  // The body starts one line height below the subheading row ZYSTART2.
  pageText(s.INSHIFT2, s.ZYSTART2 + line, "You can also use these functions:||");
  pageText(indent, s.ZY, "abs, sqr, log, exp, sin, cos, tan, csc, sec, cot, atn||||");
  pageText(indent, s.ZY,
           "abs  means |/absolute value|/||sqr  means |/square root|/||log   means |/natural log |/, "
           "the inverse of the |/exponential function |/ exp||atn  means |/arctangent|/||||");
  subheading(s.INSHIFT, s.ZY, "Parentheses");
  // The subheading goes at the current row s.ZY and its body line one line height lower. The same
  // pattern is used for the Pi section below.
  pageText(s.INSHIFT2, s.ZY + line, "Use parentheses around function arguments.  Write sin(2X), not sin2X.||||");
  subheading(s.INSHIFT, s.ZY, "Pi");
  pageText(s.INSHIFT2, s.ZY + line, "To make the symbol |!|1C|0|! (pi), type the letter p.");
}

// This page keeps its own running y. printLines returns the row after its last line, and `para` is
// added between paragraphs.
void INSTRPAGE3() {
  shell::State& s = shell::state();
  shell::marginsFrom("CoorTo show the coordinates of a point on the grid, just move the mouse", 0);
  const int line = shell::lineHeight();
  // When ZSCREEN is 1, the page starts 8 units higher and each paragraph gap is 8 units smaller.
  // For example, with ZTEXTHT 20 the gap is 12 instead of 20.
  const bool small = s.ZSCREEN == 1;
  const int para = small ? s.ZTEXTHT - 8 : s.ZTEXTHT;
  pageTitle("Zoom", s.ZYSTART);
  int y = s.ZYSTART2 - (small ? 8 : 0);
  subheading(s.INSHIFT, y, "Coordinates");
  y += line;
  y = printLines(s.INSHIFT2, y,
                 {"To show the coordinates of a point on the grid, just move the mouse",
                  "to it (without clicking)."});
  y += para;
  subheading(s.INSHIFT, y, "Zoom");
  y += line;
  y = printLines(s.INSHIFT2, y,
                 {"To improve the accuracy of graphs (such as in an area where graphs",
                  "intersect), click the ZOOM button, set the Zoom Center Point in",
                  "that area, and click ZOOM IN several times."});
  y += para;
  y = printLines(s.INSHIFT2, y,
                 {"You can click on ZOOM IN or ZOOM OUT several times at once,",
                  "without waiting for the graphs to be re-drawn after each click."});
  y += para;
  y = printLines(s.INSHIFT2, y,
                 {"To return to the grid boundaries you had before you started zooming,",
                  "click on UNDO ALL ZOOMS."});
  y += para;
  subheading(s.INSHIFT, y, "Grid Boundaries");
  y += line;
  printLines(s.INSHIFT2, y, {"To set upper and lower grid boundaries, click on SET BOUNDS."});
}

// Each subheading is drawn half a line above the running row. A blank line separates each
// section's body from the next heading.
void INSTRPAGE4() {
  shell::State& s = shell::state();
  shell::marginsFrom("CopTo copy a previously graphed equation to your clipboard, click on it", 0);
  const int line = shell::lineHeight();
  pageTitle("Copying, Erasing, & Saving", s.ZYSTART);
  int y = s.ZYSTART2;
  // With a line height of 16, the heading is drawn 8 units above y. The body then starts one full
  // line below y.
  subheading(s.INSHIFT, y - line / 2, "Copying");
  y += line;
  y = printLines(s.INSHIFT2, y,
                 {"To copy a previously graphed equation to your clipboard, click on it",
                  "and choose 'Copy' from the Edit menu.  Then you can Paste it into",
                  "the equation you're working on."});
  y += line;
  subheading(s.INSHIFT, y - line / 2, "Erasing");
  y += line;
  // The graph limit in the text comes from kMaxGraphs through STRNUM, so the text always matches
  // the store's real capacity.
  const plat::MacStr first = "You can have up to" + shell::STRNUM(kMaxGraphs) + " graphs on the screen at once.  To erase a graph";
  // The help names the Ctrl key, the shortcut key of this desktop.
  y = printLines(s.INSHIFT2, y,
                 {first, "you don't want, click on its equation (to the left of the grid) and",
                  "press the DELETE key.  To delete several at once, hold down the",
                  "Ctrl key as you click each equation (or hold down the mouse button",
                  "as you drag across the equations), and then press the DELETE key."});
  y += line;
  subheading(s.INSHIFT, y - line / 2, "Saving");
  y += line;
  printLines(s.INSHIFT2, y,
             {"To save your work, select 'Save...' from the File menu.  Saved work",
              "can be continued later by selecting 'Open...' from the File menu."});
}

// Pages 1 to 3 are chosen by number. Any other value, including 0, negative numbers and numbers
// above 4, shows page 4.
void instructionsPage(int page) {
  switch (page) {
    case 1: INSTRPAGE1(); break;
    case 2: INSTRPAGE2(); break;
    case 3: INSTRPAGE3(); break;
    default: INSTRPAGE4(); break;
  }
}

}  // namespace curvelab
