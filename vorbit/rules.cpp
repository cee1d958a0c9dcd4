// The three Vorbit rules pages; the shell's page framework draws the frame and the buttons and
// calls these. Page 2 draws the two mark glyphs inside its sentences.
#include <initializer_list>

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/pages.h"
#include "shell/state.h"
#include "vorbit/game.h"

namespace vorbit {

namespace {

// Shorthand for the shell state that each rules page reads and writes.
shell::State& Z() { return shell::state(); }
using shell::printLines;
using shell::subheading;

// The heading centred on the row `top` plus half the header font's height.
void heading(const plat::MacStr& text, int top) {
  // The header font is set first, so lineHeight and pageTitle both measure with it rather than
  // with the body font.
  shell::headerFont();
  shell::pageTitle(text, top + shell::lineHeight() / 2);
}

// A line whose pieces alternate with glyphs: text, glyph, text, ...
void lineWithMarks(int x, int y, std::initializer_list<const char*> pieces, std::initializer_list<int> marks) {
  plat::moveTo(x, y);
  // Marks are used one per gap between pieces; once they run out the loop stops, so pieces beyond
  // the last mark are never drawn: with pieces a, b, c and one mark, only a, the glyph and b
  // appear.
  auto mark = marks.begin();
  for (const char* piece : pieces) {
    plat::drawString(piece);
    if (mark == marks.end()) break;
    VOINLINEMARK(*mark++);
  }
}

}  // namespace

void VORULESPAGE1() {
  shell::State& z = Z();
  heading("Rules for Vorbit", z.ZYSTART);
  constexpr const char* kFirst = "The object of this game is to find the equations for several hidden graphs.";
  // INSHIFT is the margin that centres the first sentence; every line of the page starts there, so
  // the block is left-aligned under that sentence.
  z.INSHIFT = static_cast<int16_t>(shell::centredMargin(kFirst));
  printLines(z.INSHIFT, z.ZYSTART2 + z.ZTEXTHT,
             {kFirst, "",
              "The hidden graphs may be lines, parabolas, circles, ellipses, or hyperbolas,",
              "but there will be only two types of graphs for a game.", "",
              "You have two kinds of shots in this game:  Probes and Vorbits.", "",
              "You shoot Probes across the screen to get clues about the hidden graphs.",
              "When you think you've figured out one of the hidden graphs, you shoot a",
              "Vorbit along its path to see if you are correct."});
}

void VORULESPAGE2() {
  shell::State& z = Z();
  heading("Probes and Vorbits", z.ZYSTART);
  constexpr const char* kFirst = "A Probe is a horizontal or vertical line like Y = -3 or X = 4.  As a Probe goes";
  z.INSHIFT = static_cast<int16_t>(shell::centredMargin(kFirst));
  const int h = shell::lineHeight();
  // On screen 1 the text starts one line height below ZYSTART2, elsewhere one and three-quarter
  // lines; a line height of 12 gives 12 or 21.
  int y = z.ZYSTART2 + (z.ZSCREEN == 1 ? h : h * 7 / 4);
  y = printLines(z.INSHIFT, y,
                 {kFirst, "across the screen, it marks each point where it crosses a hidden graph.", ""});
  // The mark lines are drawn by hand, not by printLines, so y is advanced here; the first mark
  // line gets an extra scaled(3) beyond a line height.
  lineWithMarks(z.INSHIFT, y, {"Graphs of one type will be marked with an ", ", and graphs of the other type"}, {1});
  y += h + shell::scaled(3);
  // Glyphs 2, 1 and 2 fall between the four pieces, so the line ends on plain text.
  lineWithMarks(z.INSHIFT, y, {"will be marked with an ", ".  Some of the ", "'s and ", "'s may overlap."},
                {2, 1, 2});
  y += h;
  printLines(z.INSHIFT, y,
             {"", "Depending on where you shoot a Probe, you may hit several hidden graphs",
              "or none at all.  A hidden graph will never be a horizontal or vertical line.", "",
              "You can switch between shooting Probes (when you need clues) and",
              "Vorbits (when you think you've found a graph).  If you get stuck, you can",
              "forfeit and see the remaining hidden graphs."});
}

void VORULESPAGE3() {
  shell::State& z = Z();
  // On screen 1 the heading is raised 8 logical units and the body 16; on other screens both stay
  // at their usual rows.
  const int lift = z.ZSCREEN == 1 ? 1 : 0;
  const int top = z.ZYSTART - 8 * lift, top2 = z.ZYSTART2 - 16 * lift;
  heading("Scoring", top);
  // The subheadings and body text below are placed at INSHIFT and INSHIFT2, which are read only
  // after this call.
  shell::marginsFrom("TrThe points scored for a correct Vorbit depend on what kind of");
  // The point list is indented 7 units past the margin that would centre the parabola line.
  const int points = shell::centredMargin("35 points for a parabola") + 7;
  // subheading and printLines each return the row after what they drew, which threads y down the
  // page.
  int y = subheading(z.INSHIFT, top2 + z.ZTEXTHT, "Probes");
  y = printLines(z.INSHIFT2, y,
                 {"Your first Probe costs 1 point, your second Probe costs 2 points,",
                  "your third Probe costs 3 points,  ...and so on.", ""});
  y = subheading(z.INSHIFT, y, "Correct Vorbits");
  y = printLines(z.INSHIFT2, y, {"The points scored for a correct Vorbit depend on what kind of", "graph it is:"});
  y = printLines(points, y,
                 {"30 points for a line", "35 points for a parabola", "40 points for a circle",
                  "45 points for an ellipse", "50 points for a hyperbola"});
  y = subheading(z.INSHIFT, y, "Wrong Vorbits");
  printLines(z.INSHIFT2, y, {"Each wrong Vorbit costs 10 points."});
}

void rulesPage(int page) {
  // Any page other than 1 or 2, including 0 or a number above 3, draws the scoring page.
  switch (page) {
    case 1: VORULESPAGE1(); break;
    case 2: VORULESPAGE2(); break;
    default: VORULESPAGE3(); break;
  }
}

}  // namespace vorbit
