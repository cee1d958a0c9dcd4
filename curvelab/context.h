// What Curvelab's files share of the neighbouring subsystems: their state, the list rows'
// geometry and the pixel-to-logical conversion of clicks.
#pragma once
#include "curvelab/state.h"
#include "equation/state.h"
#include "graph/state.h"
#include "platform/macroman.h"
#include "platform/types.h"
#include "shell/draw.h"
#include "shell/state.h"

namespace curvelab {

inline shell::State& Z() { return shell::state(); }
inline graph::State& G() { return graph::state(); }
inline equation::State& E() { return equation::state(); }

// A pixel column or row in logical units.
inline int logicalX(int pixelX) { return Z().ZSCALED * (pixelX - Z().ZXOFF) / Z().ZSCALEN; }
inline int logicalY(int pixelY) { return Z().ZSCALED * (pixelY - Z().ZYOFF) / Z().ZSCALEN; }

// Logical row of list entry n's text, and the pixel rectangle of its band from `left` to
// `right`: rows y(n) - 4 to y(n) + 10.
inline int entryRow(int n) { return state().GSAVELOC + 14 * (n - 1); }
inline plat::Rect entryBand(int n, int left, int right) {
  return {left, shell::logToPixY(entryRow(n) - 4), right, shell::logToPixY(entryRow(n) + 10) + 1};
}

// The list is beside the grid of a graphing window.
inline bool listShown() { return Z().ZSHOWBESIDEGRID != 0; }
inline bool hasGrid() { return state().GRIDTYPE >= 1 && Z().ZTRACE >= 1; }

// The pi character of labels and bound texts.
constexpr char kPiChar = static_cast<char>(plat::kPi);

// The pen in one of the shell's colours.
inline void penColour(int colourNumber) {
  Z().ZFOREGNDCOLOR = static_cast<int16_t>(colourNumber);
  shell::SETFORECOLOR();
}
// Foreground back to the shell's foreground colour.
inline void foregroundColour() { penColour(Z().ZFOREGND); }

}  // namespace curvelab
