// What the help pages of Curvelab and Plimshot tell of the equations the line takes: the types
// of graphs with examples, the two forms other graphs are written in, and exponents.
#pragma once
#include <array>

namespace equation {

// What differs between the programs' versions of the section.
struct GraphTypesLayout {
  const char* intro;                     // the sentence under the heading
  // "For example:" set off as the two rows of examples are (by 10 more pixels on the large
  // screen) and indented to their first column; else on the next line at the text's margin.
  bool examplesSetOff;
  std::array<const char*, 6> examples;   // two rows of three, left to right
  const char* closing;                   // a paragraph after the two forms; nullptr for none
};

// The "Types of Graphs" and "Exponents" sections of a help page from its first heading row
// ZYSTART2; sets the page's margins INSHIFT and INSHIFT2.
void typesOfGraphs(const GraphTypesLayout& page);

}  // namespace equation
