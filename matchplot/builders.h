// The target equation builders, shared by Matchplot's problems and Vorbit's hidden graphs:
// from a kind's coefficients (matchplot/coefficients.h) the equation in the analyser's slot
// form, which the graph engine plots and classifies, and the answer text a student would type.
// For hyperbolas of the first form also where the asymptotes meet the window's edges.
#pragma once
#include <array>

#include "matchplot/coefficients.h"
#include "platform/types.h"

namespace matchplot {

// The analyser's slots (equation/state.h): slot i is QC(i)·(QM(i)·V + QB(i))^p, 1 the X^2 term,
// 2 the X term, 4 the Y^2 term, 5 the Y term, 3 and 6 the X and Y factors of one product term;
// the equation is the sum of the terms plus QK = 0. Index 0 is not used.
struct Slots {
  std::array<float, 7> QC{}, QM{}, QB{};
  float QK = 0;
};

struct Target {
  Slots slots;
  plat::MacStr AN;  // at most 25 characters, upper case, "^2" for a square
  // Hyperbolas of the first form: the ends of the first asymptote at 4 and 5, of the second at
  // 6 and 7 (X in CHR, Y in CHS). Not written for the other kinds.
  std::array<float, 8> CHR{}, CHS{};
};

// The builder of `kind` (1..6); `level` decides the line's slope form and the hyperbola's
// orientation. The window bounds of the asymptotes are graph::state()'s JLX..JUY.
Target buildTarget(int kind, int level, const Coefficients& c);

Target MXLINETEXT(int LV, const Coefficients& c);
Target MXPARABOLATEXT(const Coefficients& c);
Target MXCIRCLETEXT(const Coefficients& c);
Target MXELLIPSETEXT(const Coefficients& c);
Target MXHYPERBOLATEXT(int LV, const Coefficients& c);
Target MXXYHYPERBOLATEXT(const Coefficients& c);

// Text pieces. A squared term on `EX` shifted by h: "X^2", "(X-3)^2", "(X+2)^2".
plat::MacStr MXSQUARETERM(float h, char EX);
// A leading coefficient: "" for 1, "-" for -1, else its text; a fraction within 1e-4 of
// ±0.1, ±0.2 or ±0.5 is written as that value.
plat::MacStr MXSLOPETEXT(float EFL);
// A constant term: "" for 0, "+3", "-2".
plat::MacStr MXCONSTTEXT(float EFL);

// Where the line FA·X + FB·Y + FC = 0 meets the window's edges: the X edges first (bounds
// included), then, only while fewer than two were found, the Y edges (bounds excluded, so a
// corner counts once). Writes the first two into CHR/CHS at `first` and `second`.
void MXASYMPTOTEENDS(float FA, float FB, float FC, std::array<float, 8>& CHR, std::array<float, 8>& CHS,
                     int first, int second);

// The slots into the analyser's variables of equation::state() (every slot written), and back.
void putSlots(const Slots& s);
Slots currentSlots();

}  // namespace matchplot
