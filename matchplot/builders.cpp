/*
 * Builds target equations. Each kind's builder fills the slot arrays of a Target and composes its
 * answer text from the text helpers. putSlots copies the slots into equation::state() for the
 * analyser, and currentSlots reads them back. The hyperbola builder also finds where its two
 * asymptotes meet the window through MXASYMPTOTEENDS, which takes the window bounds from
 * graph::state().
 */
#include "matchplot/builders.h"

#include <algorithm>
#include <cmath>

#include "equation/state.h"
#include "graph/state.h"
#include "matchplot/decks.h"
#include "shell/ui.h"

namespace matchplot {

namespace {

using plat::MacStr;

// sq(V, h) without its "^2": "X" for h = 0, "(X-3)" for h = 3.
MacStr factor(float h, char EX) {
  MacStr t = MXSQUARETERM(h, EX);
  // MXSQUARETERM always ends in "^2", so dropping two characters leaves the bare factor.
  t.resize(t.size() - 2);
  return t;
}

// The squared term over its denominator, unless the root is 1 and `elideOne` holds.
MacStr over(float h, char EX, float root, bool elideOne) {
  MacStr t = MXSQUARETERM(h, EX);
  // With elideOne and a root of 1, the denominator is left off, giving "(X-2)^2" rather than a
  // "/…^2" tail.
  if (!(elideOne && root == 1)) t += "/" + shell::SFLT(root) + "^2";
  return t;
}

// Slot `slot` as coefficient · (V - h): QC, QM = 1, QB = -h.
void shifted(Slots& s, int slot, float coefficient, float h) {
  s.QC[size_t(slot)] = coefficient;
  s.QM[size_t(slot)] = 1;
  s.QB[size_t(slot)] = -h;
}

}  // namespace

MacStr MXSQUARETERM(float h, char EX) {
  if (h == 0) return MacStr(1, EX) + "^2";
  // A plus sign is added by hand only for negative h; for positive h the text of -h supplies the
  // minus, as in (X-3)^2 for h = 3, while h = -2 gives (X+2)^2.
  return "(" + MacStr(1, EX) + (h < 0 ? "+" : "") + shell::SFLT(-h) + ")^2";
}

MacStr MXSLOPETEXT(float EFL) {
  if (EFL == 1) return "";
  if (EFL == -1) return "-";
  // Whole values skip the table and go straight to SFLT.
  if (EFL != std::trunc(EFL)) {
    static const struct {
      float value;
      const char* text;
    } kNear[] = {{-0.1f, "-0.1"}, {-0.2f, "-0.2"}, {-0.5f, "-0.5"}, {0.1f, "0.1"}, {0.2f, "0.2"}, {0.5f, "0.5"}};
    for (const auto& k : kNear)
      if (std::abs(EFL - k.value) < 1e-4f) return k.text;
  }
  return shell::SFLT(EFL);
}

MacStr MXCONSTTEXT(float EFL) {
  if (EFL == 0) return "";
  return EFL > 0 ? "+" + shell::SFLT(EFL) : shell::SFLT(EFL);
}

void MXASYMPTOTEENDS(float FA, float FB, float FC, std::array<float, 8>& CHR, std::array<float, 8>& CHS,
                     int first, int second) {
  const graph::State& g = graph::state();
  // Index 0 is unused. The first two hits land at 1 and 2, and count < 4 keeps every write within
  // 1..4.
  float QRR[5]{}, QSS[5]{};
  int count = 0;
  // Example: FA = 1, FB = 1, FC = 0 (Y = -X). x = -10 gives y = 10 and x = 10 gives y = -10, both
  // outside -8..8, so the Y edges are tried: y = -8 gives x = 8 and y = 8 gives x = -8.
  for (const int x : {g.JLX, g.JUX}) {
    const float y = (-FA * static_cast<float>(x) - FC) / FB;
    if (y >= g.JLY && y <= g.JUY && count < 4) {
      ++count;
      QRR[count] = static_cast<float>(x);
      QSS[count] = y;
    }
  }
  if (count < 2)
    for (const int y : {g.JLY, g.JUY}) {
      const float x = (-FB * static_cast<float>(y) - FC) / FA;
      if (x > g.JLX && x < g.JUX && count < 4) {
        ++count;
        QRR[count] = x;
        QSS[count] = static_cast<float>(y);
      }
    }
  // When fewer than two ends are found, the missing entries are copied as 0.
  CHR[size_t(first)] = QRR[1];
  CHS[size_t(first)] = QSS[1];
  CHR[size_t(second)] = QRR[2];
  CHS[size_t(second)] = QSS[2];
}

Target MXLINETEXT(int LV, const Coefficients& c) {
  Target t;
  Slots& s = t.slots;
  const float A = c.AFL, B = c.BFL;
  s.QC[2] = A;
  // A zero slope also zeroes QM, so the X slot contributes nothing.
  s.QM[2] = A != 0 ? 1.0f : 0.0f;
  // The Y term with coefficient -1, so the slots read A·X - Y + B = 0.
  shifted(s, 5, -1, 0);
  s.QK = B;
  const MacStr cText = MXCONSTTEXT(B);
  if (LV < 15) {
    t.AN = A == 0 ? "Y=" + shell::SFLT(B) : "Y=" + MXSLOPETEXT(A) + "X" + cText;
    return t;
  }
  // From level 15 the slope is a fraction of the table, A its signed index.
  const DeckStore& d = decks();
  // Example: A = -3 gives U = 3 and sign -1; with the built-in table, L(3)/M(3) is 2/3, so the
  // slope is -2/3. The index is clamped to 1..7, so A = 0 uses U = 1.
  const int U = std::clamp(static_cast<int>(std::abs(A)), 1, 7);
  const float sign = A < 0 ? -1.0f : 1.0f;
  t.AN = "Y=" + MacStr(A < 0 ? "-" : "") + shell::SINT(d.L[size_t(U)]) + "/" + shell::SINT(d.M[size_t(U)]) +
         "X" + cText;
  s.QC[2] = sign * static_cast<float>(d.L[size_t(U)]) / static_cast<float>(d.M[size_t(U)]);
  return t;
}

Target MXPARABOLATEXT(const Coefficients& c) {
  Target t;
  Slots& s = t.slots;
  // Slot 1 holds A·(X - B)^2; with the Y term and QK = C, the slots read A(X-B)^2 - Y + C = 0.
  shifted(s, 1, c.AFL, c.BFL);
  shifted(s, 5, -1, 0);
  s.QK = c.CFL;
  t.AN = "Y=" + MXSLOPETEXT(c.AFL) + MXSQUARETERM(c.BFL, 'X') + MXCONSTTEXT(c.CFL);
  return t;
}

Target MXCIRCLETEXT(const Coefficients& c) {
  Target t;
  Slots& s = t.slots;
  shifted(s, 1, 1, c.AFL);
  shifted(s, 4, 1, c.BFL);
  // The radius moves to the left side: (X-A)^2 + (Y-B)^2 - C^2 = 0.
  s.QK = -c.CFL * c.CFL;
  t.AN = MXSQUARETERM(c.AFL, 'X') + "+" + MXSQUARETERM(c.BFL, 'Y') + "=" + shell::SFLT(c.CFL) + "^2";
  return t;
}

Target MXELLIPSETEXT(const Coefficients& c) {
  Target t;
  Slots& s = t.slots;
  shifted(s, 1, 1 / (c.CFL * c.CFL), c.AFL);
  shifted(s, 4, 1 / (c.DFL * c.DFL), c.BFL);
  s.QK = -1;
  t.AN = over(c.AFL, 'X', c.CFL, false) + "+" + over(c.BFL, 'Y', c.DFL, false) + "=1";
  return t;
}

Target MXHYPERBOLATEXT(int LV, const Coefficients& c) {
  Target t;
  Slots& s = t.slots;
  shifted(s, 1, 1 / (c.CFL * c.CFL), c.AFL);
  shifted(s, 4, -1 / (c.DFL * c.DFL), c.BFL);
  s.QK = -1;
  const MacStr x = over(c.AFL, 'X', c.CFL, true);
  const MacStr y = over(c.BFL, 'Y', c.DFL, true);
  // At these levels the hyperbola opens along Y. Both square coefficients flip sign, so the slots
  // read (Y-B)^2/D^2 - (X-A)^2/C^2 - 1 = 0.
  const bool alongY = LV == 3 || LV == 6 || LV == 7 || LV == 10;
  if (alongY) {
    t.AN = y + "-" + x + "=1";
    s.QC[1] = -s.QC[1];
    s.QC[4] = -s.QC[4];
  } else {
    t.AN = x + "-" + y + "=1";
  }
  // Both asymptotes pass through the centre, with slopes -D/C and D/C.
  const float FA = std::sqrt(std::abs(s.QC[1]));
  float FB = std::sqrt(std::abs(s.QC[4]));
  const float FD = FA * s.QB[1];
  const float FE = FB * s.QB[4];
  MXASYMPTOTEENDS(FA, FB, FD + FE, t.CHR, t.CHS, 4, 5);
  FB = -FB;
  MXASYMPTOTEENDS(FA, FB, FD - FE, t.CHR, t.CHS, 6, 7);
  return t;
}

Target MXXYHYPERBOLATEXT(const Coefficients& c) {
  Target t;
  Slots& s = t.slots;
  // Slots 3 and 6 are the X and Y factors of one product, and QK = -C gives (X-A)(Y-B) - C = 0;
  // for A = 1, B = -2, C = 4 the text is "(X-1)(Y+2)=4".
  shifted(s, 3, 1, c.AFL);
  shifted(s, 6, 1, c.BFL);
  s.QK = -c.CFL;
  t.AN = factor(c.AFL, 'X') + factor(c.BFL, 'Y') + "=" + shell::SFLT(c.CFL);
  return t;
}

Target buildTarget(int kind, int level, const Coefficients& c) {
  switch (kind) {
    case kLine: return MXLINETEXT(level, c);
    case kParabola: return MXPARABOLATEXT(c);
    case kCircle: return MXCIRCLETEXT(c);
    case kEllipse: return MXELLIPSETEXT(c);
    case kHyperbola: return MXHYPERBOLATEXT(level, c);
    case kXyHyperbola: return MXXYHYPERBOLATEXT(c);
    // An unknown kind gives an empty Target: all slots are zero and the text is empty.
    default: return {};
  }
}

void putSlots(const Slots& s) {
  equation::State& e = equation::state();
  // Whole arrays are copied, so index 0 and any unused slot also overwrite what the analyser held.
  e.QC = s.QC;
  e.QM = s.QM;
  e.QB = s.QB;
  e.QK = s.QK;
}

Slots currentSlots() {
  const equation::State& e = equation::state();
  return {e.QC, e.QM, e.QB, e.QK};
}

}  // namespace matchplot
