// The Plimshot rules pages: five Novice pages, the first with a live sample board, and one
// Expert page. The shell's page framework draws the frame and buttons and calls these.
#include <initializer_list>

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

int fontHeight() {
  const plat::FontInfo f = plat::fontInfo();
  return f.ascent + f.descent + f.leading;
}

void header() { shell::useFont(Z().ZHEADERSIZE, Z().ZHEADERFACE); }
void subheader() { shell::useFont(Z().ZSUBHEADERSIZE, Z().ZSUBHEADERFACE); }
void body() { shell::writeFont(); }

void pageTitle(const plat::MacStr& text, int y) {
  header();
  Z().ZA = text;
  Z().ZY = static_cast<int16_t>(y);
  shell::PRINTCENTRED();
  body();
}

// The margin that centres `reference` (in the body font), widened by `extra` pixels.
void indentFor(const plat::MacStr& reference, int extra = 0) {
  body();
  Z().INSHIFT = static_cast<int16_t>(Z().ZCENTERX - (plat::stringWidth(reference) + extra) / 2);
}

// Lines printed as they stand, one line step apart; returns the row after the last.
int printLines(int x, int y, std::initializer_list<const char*> lines) {
  const int h = fontHeight();
  for (const char* l : lines) {
    plat::moveTo(x, y);
    plat::drawString(l);
    y += h;
  }
  return y;
}

int subheading(int x, int y, const char* text) {
  subheader();
  plat::moveTo(x, y);
  plat::drawString(text);
  body();
  return y + fontHeight();
}

// Marked-up text through the renderer in pixels; returns the pen's row afterwards.
int write(int x, int y, const plat::MacStr& text) {
  shell::State& z = Z();
  z.ZSCREENCOORDS = -1;
  z.ZPROP = -1;
  z.ZX = static_cast<int16_t>(x);
  z.ZY = static_cast<int16_t>(y);
  z.ZA = text;
  shell::PUTWRITE();
  return z.ZY;
}

constexpr const char* kParenReference = "PaUse parentheses around function arguments.  Write sin(2X), not sin2X.";

}  // namespace

void RULESINDENT() {
  shell::State& z = Z();
  const int half = plat::stringWidth(z.ZA) / 2;
  graph::State& g = graph::state();
  g.ZX1 = static_cast<int16_t>(z.ZCENTERX - half);
  g.ZY1 = 0;
  shell::PIXTOLOGICAL();
  z.INSHIFT = z.ZX0;
}

void PMRULESPAGE1() {
  shell::State& z = Z();
  State& s = state();
  header();
  const int lift = z.ZSCREEN == 1 ? 0 : 3;
  const int titleRow = z.ZYOFF + fontHeight() / 2 - lift;
  // The title sits on the page frame's lines (and the grid's): they are broken behind it, not
  // run through it.
  const plat::MacStr title = "Novice Game Rules";
  const plat::FontInfo f = plat::fontInfo();
  const int left = z.ZCENTERX - plat::stringWidth(title + "  ") / 2;
  z.IRP = 1;
  z.ZPART = -1;
  CLEARPLIMLATTICE(s.board);
  GAMEFRAME();
  PMPLACEPLIMS(s.board, s.J, false, drawItem);
  header();
  plat::eraseRect({left - 4, titleRow - f.ascent, left + plat::stringWidth(title) + 4, titleRow + f.descent + 1});
  pageTitle(title, titleRow);
  body();
  const int h = fontHeight();
  int y = graph::state().QYBOTTOMINT + z.ZYCORRECTION + (z.ZSCREEN == 1 ? -9 : h / 2);
  const int x = z.ZCENTERX - plat::stringWidth("There are some green plims on the grid.");
  printLines(x, y, {"There are some green plims on the grid.", "You shoot at the plims by writing",
                    "equations for the computer to graph."});
}

void PMRULESPAGE2() {
  shell::State& z = Z();
  pageTitle("Novice Game Rules", z.ZYSTART);
  indentFor("The object of this game is to hit as many green plims");
  z.INSHIFT2 = static_cast<int16_t>(z.INSHIFT + 28);
  z.INSHIFT3 = static_cast<int16_t>(z.INSHIFT2 + 28);
  int y = z.ZYSTART2 + fontHeight();
  y = printLines(z.INSHIFT, y, {"The object of this game is to hit as many green plims",
                                "as possible with each shot.  The game ends when all",
                                "the green plims have been hit.", ""});
  y = subheading(z.INSHIFT, y, "Score");
  y = printLines(z.INSHIFT2, y, {"Your score for each shot is:"});
  printLines(z.INSHIFT3, y, {" 1 point for the first plim hit on that shot", " 2 for the second", " 4 for the third",
                             " 8 for the fourth", "16 for the fifth", "    ... and so on."});
}

void PMRULESPAGE3() {
  shell::State& z = Z();
  pageTitle("Novice Game Rules", z.ZYSTART);
  indentFor("TypeYou can graph lines, parabolas, circles, ellipses, and hyperbolas.", 40);
  z.INSHIFT2 = static_cast<int16_t>(z.INSHIFT + 16);
  z.INSHIFT4 = static_cast<int16_t>(z.INSHIFT2 + 43);
  z.INSHIFT5 = static_cast<int16_t>(z.INSHIFT4 + 98);
  z.INSHIFT6 = static_cast<int16_t>(z.INSHIFT5 + 126);
  const int h = fontHeight();
  const int gap = z.ZSCREEN == 1 ? 3 * h / 2 : 2 * h;
  int y = z.ZYSTART2;
  subheader();
  write(z.INSHIFT, y, "Types of Graphs");
  body();
  y += h;
  write(z.INSHIFT2, y, "You can use |!lines|!, |!parabolas|!, |!circles|!, |!ellipses|!, and |!hyperbolas|!.");
  y += h;
  write(z.INSHIFT2, y, "For example:");
  y += h;
  write(z.INSHIFT4, y, "Y = 3");
  write(z.INSHIFT5, y, "2X + Y = 3");
  write(z.INSHIFT6, y, "X = 1/3Y^2");
  y += h + (z.ZSCREEN == 3 ? 10 : 0);
  write(z.INSHIFT4, y, "X = -6");
  write(z.INSHIFT5, y, "X^2 + Y^2 = 64");
  write(z.INSHIFT6, y, "3(X-1)^2 - 4(Y-2)^2 = 50");
  y += gap;
  write(z.INSHIFT2, y, "You can do |!other kinds of graphs|! if you write them as either:");
  y += h;
  write(z.INSHIFT4, y, "|!Y = an expression in X|!,  for example:  Y = 3X^3 - 2X^2");
  y += h;
  write(z.INSHIFT4 - 24, y, "or");
  write(z.INSHIFT4, y, "|!X = an expression in Y|!,  for example:  X = 3Y^2 - 5/(Y-4)^4");
  y += gap;
  subheader();
  write(z.INSHIFT, y, "Exponents");
  body();
  y += h;
  write(z.INSHIFT2, y, "To write an exponent (as in X^2), type the  |!|B|1B|0|C|!  key, then type the exponent.");
  y += h;
  write(z.INSHIFT2, y, "Exponents are limited to one digit.");
}

void PMRULESPAGE4() {
  shell::State& z = Z();
  pageTitle("Novice Game Rules", z.ZYSTART);
  indentFor(kParenReference);
  z.INSHIFT2 = static_cast<int16_t>(z.INSHIFT + 16);
  z.INSHIFT3 = static_cast<int16_t>(z.INSHIFT2 + 16);
  int y = z.ZYSTART2;
  subheader();
  write(z.INSHIFT, y, "Special Functions");
  body();
  y += fontHeight();
  y = write(z.INSHIFT2, y, "You can also use these functions:  abs, sqr, log, exp||||");
  y = write(z.INSHIFT3, y,
            "abs  means |/absolute value.|/||sqr  means |/square root .|/||log  means |/natural log |/, the "
            "inverse of the |/exponential function |/ exp.|/||||");
  subheader();
  y = write(z.INSHIFT, y, "Parentheses||");
  body();
  y = write(z.INSHIFT2, y, "Use parentheses around function arguments.  Write abs(2X), not abs2X.||||");
  subheader();
  y = write(z.INSHIFT, y, "Trig Functions||");
  body();
  write(z.INSHIFT2, y, "Trig functions are not allowed in the Novice Game.");
}

void PMRULESPAGE5() {
  shell::State& z = Z();
  pageTitle("Novice Game Rules", z.ZYSTART);
  indentFor(kParenReference);
  z.INSHIFT2 = static_cast<int16_t>(z.INSHIFT + 16);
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
  indentFor("PaUse parentheses around function arguments.  Write 'sin(2X)', not 'sin2X'.");
  z.INSHIFT2 = static_cast<int16_t>(z.INSHIFT + 16);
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

void rulesPage(int page) {
  if (Z().ZPART == 1) {
    PMEXPERTRULES();
    return;
  }
  switch (page) {
    case 1: PMRULESPAGE1(); break;
    case 2: PMRULESPAGE2(); break;
    case 3: PMRULESPAGE3(); break;
    case 4: PMRULESPAGE4(); break;
    default: PMRULESPAGE5(); break;
  }
}

}  // namespace plims
