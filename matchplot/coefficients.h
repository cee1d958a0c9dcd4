// The per-level coefficients of target graphs, shared by Matchplot's problems and Vorbit's
// hidden graphs. Each coefficient is a fixed value or a card dealt from one of the kind's
// shuffled decks (matchplot/decks.h), with a sign, as the kind's table gives it for the level.
//
// Kinds (PAMX, also the Vorbit types): 1 line, 2 parabola, 3 circle, 4 ellipse, 5 hyperbola of
// the form X^2/4-Y^2/9=1, 6 hyperbola of the form XY=4. Top level 20 for kinds 1 and 2, 10 for
// the others.
#pragma once
#include <cstdint>

namespace matchplot {

constexpr int kLine = 1, kParabola = 2, kCircle = 3, kEllipse = 4, kHyperbola = 5, kXyHyperbola = 6;

// The top level of a kind: 20 for lines and parabolas, 10 for the others.
int topLevel(int kind);

// What the builders (matchplot/builders.h) turn into a target:
//   line       Y = A X + B (from level 15, A is a signed index 1..7 into the slope fractions)
//   parabola   Y = A (X - B)^2 + C
//   circle     (X - A)^2 + (Y - B)^2 = C^2
//   ellipse    (X - A)^2 / C^2 + (Y - B)^2 / D^2 = 1
//   hyperbola  centre (A, B), C and D the roots of the denominators
//   XY form    (X - A)(Y - B) = C
struct Coefficients {
  float AFL = 0, BFL = 0, CFL = 0, DFL = 0;
};

// The kind's routine, for level LV with the kind's first deck PS (= IMX(kind)). Deals from the
// shared decks and draws random signs where the level has them.
Coefficients LINECOEFS(int LV, int PS);
Coefficients PARABOLACOEFS(int LV, int PS);
Coefficients CIRCLECOEFS(int LV, int PS);
Coefficients ELLIPSECOEFS(int LV, int PS);
Coefficients HYPERBOLACOEFS(int LV, int PS);
Coefficients XYHYPERBOLACOEFS(int LV, int PS);

// The routine of `kind` (1..6) at `level`, with PS = IMX(kind). Any other kind gives zeros.
Coefficients drawCoefficients(int kind, int level);

}  // namespace matchplot
