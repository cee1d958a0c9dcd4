// The Plimshot rules pages: five Novice pages, the first with a live sample board, and one
// Expert page. The shell's page framework draws the frame and buttons and calls these.
#include <initializer_list>

#include "equation/help.h"
#include "graph/state.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "plims/sprites.h"
#include "plims/state.h"
#include "shell/draw.h"
#include "shell/pages.h"
#include "shell/state.h"

namespace plims {

namespace {

shell::State& Z() { return shell::state(); }
using shell::pageTitle;
using shell::printLines;
using shell::subheading;

// Marked-up text through the renderer in pixels; returns the pen's row afterwards.
int write(int x, int y, const plat::MacStr& text) { return shell::pageText(x, y, text); }

// Pages 4 and 5 both pass this string to marginsFrom, so they share margins; it is not passed to
// any drawing call.
constexpr const char* kParenReference = "PaUse parentheses around function arguments.  Write sin(2X), not sin2X.";

}  // namespace

void RULESINDENT() {
  shell::State& z = Z();
  // ZA is measured so that the indent lines up with ZA centred on the window.
  const int half = plat::stringWidth(z.ZA) / 2;
  graph::State& g = graph::state();
  g.ZX1 = static_cast<int16_t>(z.ZCENTERX - half);
  g.ZY1 = 0;
  // After PIXTOLOGICAL converts g.ZX1, INSHIFT takes the logical x from ZX0.
  shell::PIXTOLOGICAL(g.ZX1);
  z.INSHIFT = z.ZX0;
}

void PMRULESPAGE1() {
  shell::State& z = Z();
  State& s = state();
  shell::headerFont();
  // On screens other than the small one, the title is lifted 3 px.
  const int lift = z.ZSCREEN == 1 ? 0 : 3;
  const int titleRow = z.ZYOFF + shell::lineHeight() / 2 - lift;
  // The title sits on the page frame's lines (and the grid's): they are broken behind it, not
  // run through it.
  const plat::MacStr title = "Novice Game Rules";
  const plat::FontInfo f = plat::fontInfo();
  // The left edge is centred on the title plus two spaces, leaving room for the erased gap.
  const int left = z.ZCENTERX - plat::stringWidth(title + "  ") / 2;
  z.IRP = 1;
  // ZPART is left at −1, so rulesPageCount and rulesPage treat the part as Novice after this page
  // has been drawn.
  z.ZPART = -1;
  // The sample board is drawn from J's plims before the title, since the title's erase needs the
  // frame and grid under it.
  CLEARPLIMLATTICE(s.board);
  GAMEFRAME();
  PMPLACEPLIMS(s.board, s.J, false, drawItem);
  shell::headerFont();
  // Erases a gap 4 px wider than the title on each side, from its ascent to just below its
  // descent, breaking the lines behind it.
  plat::eraseRect({left - 4, titleRow - f.ascent, left + plat::stringWidth(title) + 4, titleRow + f.descent + 1});
  pageTitle(title, titleRow);
  shell::writeFont();
  const int h = shell::lineHeight();
  // Text starts below the graph's bottom edge: 9 px higher on the small screen, half a line lower
  // on others.
  int y = graph::state().QYBOTTOMINT + z.ZYCORRECTION + (z.ZSCREEN == 1 ? -9 : h / 2);
  const int x = z.ZCENTERX - plat::stringWidth("There are some green plims on the grid.");
  printLines(x, y, {"There are some green plims on the grid.", "You shoot at the plims by writing",
                    "equations for the computer to graph."});
}

void PMRULESPAGE2() {
  shell::State& z = Z();
  pageTitle("Novice Game Rules", z.ZYSTART);
  // The margin is set by centring the page's longest line; the second indent and the score list
  // step in 28 px each.
  z.INSHIFT = static_cast<int16_t>(shell::centredMargin("The object of this game is to hit as many green plims"));
  z.INSHIFT2 = static_cast<int16_t>(z.INSHIFT + 28);
  const int indent = z.INSHIFT2 + 28;
  int y = z.ZYSTART2 + shell::lineHeight();
  // The empty last line leaves a blank row before the Score subheading.
  y = printLines(z.INSHIFT, y, {"The object of this game is to hit as many green plims",
                                "as possible with each shot.  The game ends when all",
                                "the green plims have been hit.", ""});
  y = subheading(z.INSHIFT, y, "Score");
  y = printLines(z.INSHIFT2, y, {"Your score for each shot is:"});
  printLines(indent, y, {" 1 point for the first plim hit on that shot", " 2 for the second", " 4 for the third",
                             " 8 for the fourth", "16 for the fifth", "    ... and so on."});
}

void PMRULESPAGE3() {
  pageTitle("Novice Game Rules", Z().ZYSTART);
  equation::typesOfGraphs({
      "You can use |!lines|!, |!parabolas|!, |!circles|!, |!ellipses|!, and |!hyperbolas|!.",
      false,
      {"Y = 3", "2X + Y = 3", "X = 1/3Y^2", "X = -6", "X^2 + Y^2 = 64", "3(X-1)^2 - 4(Y-2)^2 = 50"},
      nullptr,
  });
}

void PMRULESPAGE4() {
  shell::State& z = Z();
  pageTitle("Novice Game Rules", z.ZYSTART);
  shell::marginsFrom(kParenReference);
  const int indent = z.INSHIFT2 + 16;
  int y = z.ZYSTART2;
  shell::subheaderFont();
  write(z.INSHIFT, y, "Special Functions");
  shell::writeFont();
  // The heading's returned row is not used; the next text starts one line below the heading
  // instead.
  y += shell::lineHeight();
  y = write(z.INSHIFT2, y, "You can also use these functions:  abs, sqr, log, exp||||");
  y = write(indent, y,
            "abs  means |/absolute value.|/||sqr  means |/square root .|/||log  means |/natural log |/, the "
            "inverse of the |/exponential function |/ exp.|/||||");
  // Each subheading is drawn in the subheader font, and writeFont is restored before the body
  // text.
  shell::subheaderFont();
  y = write(z.INSHIFT, y, "Parentheses||");
  shell::writeFont();
  y = write(z.INSHIFT2, y, "Use parentheses around function arguments.  Write abs(2X), not abs2X.||||");
  shell::subheaderFont();
  y = write(z.INSHIFT, y, "Trig Functions||");
  shell::writeFont();
  write(z.INSHIFT2, y, "Trig functions are not allowed in the Novice Game.");
}

void PMRULESPAGE5() {
  shell::State& z = Z();
  pageTitle("Novice Game Rules", z.ZYSTART);
  shell::marginsFrom(kParenReference);
  int y = subheading(z.INSHIFT, z.ZYSTART2, "Saving a Game");
  y = printLines(z.INSHIFT2, y, {"To save your game, select 'Save...' from the File menu.  Saved games",
                                 "can be continued later by selecting 'Open...' from the File menu.", ""});
  y = subheading(z.INSHIFT, y, "Undo");
  printLines(z.INSHIFT2, y,
             {"To take back one or more shots, click the Undo Last Shot button.",
              "It will undo another shot each time you click it.  (A shot that",
              "hits no plims is erased automatically on your next shot.)", "",
              "If a shot doesn't do what you want, you do not need to click the",
              "Undo Last Shot button immediately.  You can leave the graph on",
              "the screen while you make changes to your equation, then click",
              "Undo Last Shot, then click Graph Equation."});
}

void PMEXPERTRULES() {
  shell::State& z = Z();
  pageTitle("Expert Game Rules", z.ZYSTART);
  // The Expert page measures its margins from its own quoted wording rather than kParenReference.
  shell::marginsFrom("PaUse parentheses around function arguments.  Write 'sin(2X)', not 'sin2X'.");
  int y = printLines(z.INSHIFT, z.ZYSTART2,
                     {"The rules for the Expert Game are the same as the rules for the",
                      "Novice Game, with these additional features:", ""});
  y = subheading(z.INSHIFT, y, "Shot Absorbers");
  y = printLines(z.INSHIFT2, y, {"There are five shot absorbers, which stop any shots that hit them.", ""});
  y = subheading(z.INSHIFT, y, "Functions");
  y = printLines(z.INSHIFT2, y, {"The Expert Game allows these functions:",
                                 "abs, sqr, log, exp, sin, cos, tan, csc, sec, cot, atn(arctangent).", ""});
  y = subheading(z.INSHIFT, y, "Parentheses");
  y = printLines(z.INSHIFT2, y, {"Use parentheses around function arguments.  Write sin(2X), not sin2X.", ""});
  y = subheading(z.INSHIFT, y, "Pi");
  printLines(z.INSHIFT2, y, {"To make the symbol \xB9 (pi), type the letter p."});
}

// The Expert part (1) has one rules page; every other part has five.
int rulesPageCount() { return Z().ZPART == 1 ? 1 : 5; }

void rulesPage(int page) {
  // Part 1 always gets the Expert page, whatever page is asked for.
  if (Z().ZPART == 1) {
    PMEXPERTRULES();
    return;
  }
  switch (page) {
    case 1: PMRULESPAGE1(); break;
    case 2: PMRULESPAGE2(); break;
    case 3: PMRULESPAGE3(); break;
    case 4: PMRULESPAGE4(); break;
    // Any page number other than 1 to 4 shows page 5.
    default: PMRULESPAGE5(); break;
  }
}

}  // namespace plims
