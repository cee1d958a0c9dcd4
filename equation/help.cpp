/*
 * Lays out the help section row by row, starting from ZYSTART2. It draws the heading, the
 * program's intro, two rows of three examples in fixed columns, the two forms for other graphs, an
 * optional closing paragraph, and then the exponents heading with its two lines. y advances one
 * line height per row and a larger gap between parts.
 */
#include "equation/help.h"

#include "shell/draw.h"
#include "shell/pages.h"
#include "shell/state.h"

namespace equation {

void typesOfGraphs(const GraphTypesLayout& page) {
  shell::State& s = shell::state();
  shell::marginsFrom("TypeYou can graph lines, parabolas, circles, ellipses, and hyperbolas.", 40);
  // The examples' three columns.
  const int column1 = s.INSHIFT2 + 43, column2 = column1 + 98, column3 = column2 + 126;
  const int line = shell::lineHeight();
  // The gap between parts is one and a half lines on screen class 1 and two lines on the others.
  const int gap = s.ZSCREEN == 1 ? 3 * line / 2 : 2 * line;
  const int exampleExtra = s.ZSCREEN == 3 ? 10 : 0;
  int y = s.ZYSTART2;
  shell::subheading(s.INSHIFT, y, "Types of Graphs");
  y += line;
  shell::pageText(s.INSHIFT2, y, page.intro);
  y += line + (page.examplesSetOff ? exampleExtra : 0);
  shell::pageText(page.examplesSetOff ? column1 : s.INSHIFT2, y, "For example:");
  for (int row = 0; row < 2; ++row) {
    y += line + (row == 1 ? exampleExtra : 0);
    shell::pageText(column1, y, page.examples[size_t(3 * row)]);
    shell::pageText(column2, y, page.examples[size_t(3 * row + 1)]);
    shell::pageText(column3, y, page.examples[size_t(3 * row + 2)]);
  }
  y += gap;
  shell::pageText(s.INSHIFT2, y, "You can do |!other kinds of graphs|! if you write them as either:");
  y += line;
  shell::pageText(column1, y, "|!Y = an expression in X|!,  for example:  Y = 3X^3 - 2X^2");
  y += line;
  // "or" is placed 24 units left of the first column, between the two forms.
  shell::pageText(column1 - 24, y, "or");
  shell::pageText(column1, y, "|!X = an expression in Y|!,  for example:  X = 3Y^2 - 5/(Y-4)^4");
  y += gap;
  // After a closing paragraph, y continues from the value pageText returns, plus the gap.
  if (page.closing) y = shell::pageText(s.INSHIFT2, y, page.closing) + gap;
  shell::subheading(s.INSHIFT, y, "Exponents");
  y += line;
  shell::pageText(s.INSHIFT2, y,
                  "To write an exponent (as in X^2), type the  |!|B|1B|0|C|!  key, then type the exponent.");
  y += line;
  shell::pageText(s.INSHIFT2, y, "Exponents are limited to one digit.");
}

}  // namespace equation
