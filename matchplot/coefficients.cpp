#include "matchplot/coefficients.h"

#include <algorithm>

#include "matchplot/decks.h"
#include "platform/services.h"

namespace matchplot {

namespace {

// One entry of a level table: a fixed value, or a card of deck N of the kind with a sign.
enum class Op : uint8_t { Zero, Sign, MinusOne, Two, Half, Pool, NegPool, TenthPool3, TenthNegPool5 };
struct Entry {
  Op op;
  int8_t deck;
};

constexpr Entry O{Op::Zero, 0};        // 0
constexpr Entry I{Op::Sign, 0};        // 1
constexpr Entry M{Op::MinusOne, 0};    // -1
constexpr Entry T{Op::Two, 0};         // 2
constexpr Entry H{Op::Half, 0};        // 0.5
constexpr Entry t3{Op::TenthPool3, 3}; // 0.1 × a card of d3
constexpr Entry n5{Op::TenthNegPool5, 5};  // -0.1, -0.2 or -0.5 by a card of d5
constexpr Entry p(int d) { return {Op::Pool, static_cast<int8_t>(d)}; }
constexpr Entry n(int d) { return {Op::NegPool, static_cast<int8_t>(d)}; }

using Row20 = Entry[20];
using Row10 = Entry[10];

constexpr Row20 kLineA = {O, O, I, M, I, I, M, M, p(0), n(0), p(0), p(0), n(0), n(0),
                          p(1), n(1), p(1), n(1), p(1), n(1)};
constexpr Row20 kLineB = {p(2), n(2), O, O, p(2), n(2), p(2), n(2), O, O, p(2), n(2), p(2), n(2),
                          O, O, p(2), p(2), n(2), n(2)};

constexpr Row20 kParabolaA = {I, M, I, M, I, M, I, M, I, I, I, I, M, M, T, p(2), H, t3, p(4), n5};
constexpr Row20 kParabolaB = {O, O, O, O, p(1), p(1), n(1), n(1), p(1), p(1), n(1), n(1), p(1), p(1),
                              O, O, O, O, p(1), p(1)};
constexpr Row20 kParabolaC = {O, O, n(0), p(1), O, O, O, O, p(0), n(1), n(1), p(0), p(1), n(0),
                              n(1), n(1), n(1), n(1), n(1), p(1)};

constexpr Row10 kCircleA = {O, p(0), n(0), O, p(0), p(0), n(0), p(3), p(0), p(3)};
constexpr Row10 kCircleB = {O, O, O, p(1), p(1), n(1), n(1), p(1), p(4), p(4)};
constexpr Row10 kCircleC = {p(2), p(2), p(2), p(2), p(2), p(2), p(2), p(5), p(5), p(5)};

constexpr Row10 kEllipseA = {O, O, O, p(4), n(4), p(5), p(5), n(5), p(7), p(5)};
constexpr Row10 kEllipseB = {O, O, p(5), O, O, p(5), n(5), n(6), p(6), p(8)};
constexpr Row10 kEllipseC = {p(0), p(5), p(0), p(5), p(5), p(7), p(7), p(6), p(3), p(2)};
constexpr Row10 kEllipseD = {p(5), p(1), p(5), p(1), p(1), p(5), p(5), p(8), p(2), p(1)};

constexpr Row10 kHyperbolaA = {O, O, O, p(0), n(0), O, p(0), O, p(0), p(0)};
constexpr Row10 kHyperbolaB = {O, O, O, O, O, p(1), O, p(1), p(1), p(1)};
constexpr Row10 kHyperbolaC = {I, p(2), p(2), p(2), p(2), p(2), p(2), p(2), p(2), p(2)};
constexpr Row10 kHyperbolaD = {I, p(3), p(3), p(3), p(3), p(3), p(3), p(3), p(3), p(3)};

constexpr Row10 kXyA = {O, O, p(1), n(1), n(1), O, O, O, p(1), p(1)};
constexpr Row10 kXyB = {O, O, O, O, O, p(2), p(2), n(2), p(2), p(2)};
constexpr Row10 kXyC = {p(0), n(0), p(0), p(0), n(0), p(0), n(0), p(0), p(0), n(0)};

// The next card of deck N of the kind whose first deck is PS, times W.
float card(int PS, int N, int W) { return DRAWCARD(decks().JMX[size_t(PS + N)], W); }

// One draw, W starting at 1 for every coefficient.
float draw(const Entry& e, int PS) {
  int W = 1;
  switch (e.op) {
    case Op::Zero: return 0;
    case Op::Sign: return static_cast<float>(W);
    case Op::MinusOne: W = -1; return static_cast<float>(W);
    case Op::Two: return 2;
    case Op::Half: return 0.5f;
    case Op::Pool: return card(PS, e.deck, W);
    case Op::NegPool: W = -1; return card(PS, e.deck, W);
    case Op::TenthPool3: return card(PS, 3, W) * 0.1f;
    case Op::TenthNegPool5: {
      W = -1;
      float c = card(PS, 5, W);
      if (c == -3) c = -5;  // cards 1, 2, 3 give -0.1, -0.2, -0.5
      return c * 0.1f;
    }
  }
  return 0;
}

// A kind's table: one row per coefficient, A first; rows of 20 or 10 levels, C and D absent
// for the kinds without them.
struct Table {
  const Entry* rows[4];
  int levels;
};

// Each coefficient of the table in turn for level LV (kept within the table's levels).
Coefficients fromTable(const Table& t, int LV, int PS) {
  const size_t level = size_t(std::clamp(LV, 1, t.levels) - 1);
  float values[4] = {0, 0, 0, 0};
  for (int k = 0; k < 4; ++k)
    if (t.rows[k]) values[k] = draw(t.rows[k][level], PS);
  return {values[0], values[1], values[2], values[3]};
}

constexpr Table kLines{{kLineA, kLineB, nullptr, nullptr}, 20};
constexpr Table kParabolas{{kParabolaA, kParabolaB, kParabolaC, nullptr}, 20};
constexpr Table kCircles{{kCircleA, kCircleB, kCircleC, nullptr}, 10};
constexpr Table kEllipses{{kEllipseA, kEllipseB, kEllipseC, kEllipseD}, 10};
constexpr Table kHyperbolas{{kHyperbolaA, kHyperbolaB, kHyperbolaC, kHyperbolaD}, 10};
constexpr Table kXyHyperbolas{{kXyA, kXyB, kXyC, nullptr}, 10};

// A uniform random sign: 1 gives -1, 2 gives +1.
float randomSign() { return plat::randomInt(2) == 1 ? -1.0f : 1.0f; }

// A and B each get a random sign of their own, A first.
void RANDOMSIGNS(Coefficients& c) {
  c.AFL *= randomSign();
  c.BFL *= randomSign();
}

// From level `from` on, A and B get their random signs.
Coefficients signedFrom(int from, Coefficients c, int LV) {
  if (LV >= from) RANDOMSIGNS(c);
  return c;
}

}  // namespace

int topLevel(int kind) { return kind == kLine || kind == kParabola ? 20 : 10; }

Coefficients LINECOEFS(int LV, int PS) { return fromTable(kLines, LV, PS); }

Coefficients PARABOLACOEFS(int LV, int PS) { return fromTable(kParabolas, LV, PS); }

Coefficients CIRCLECOEFS(int LV, int PS) { return signedFrom(8, fromTable(kCircles, LV, PS), LV); }

Coefficients ELLIPSECOEFS(int LV, int PS) {
  Coefficients c = fromTable(kEllipses, LV, PS);
  // Level 8 never gives a circle: C and D are drawn again, C first.
  const size_t level = size_t(std::clamp(LV, 1, 10) - 1);
  while (LV == 8 && c.CFL == c.DFL) {
    c.CFL = draw(kEllipseC[level], PS);
    c.DFL = draw(kEllipseD[level], PS);
  }
  return signedFrom(9, c, LV);
}

Coefficients HYPERBOLACOEFS(int LV, int PS) { return signedFrom(9, fromTable(kHyperbolas, LV, PS), LV); }

Coefficients XYHYPERBOLACOEFS(int LV, int PS) { return signedFrom(9, fromTable(kXyHyperbolas, LV, PS), LV); }

Coefficients drawCoefficients(int kind, int level) {
  if (kind < 1 || kind > 6) return {};
  const int PS = decks().IMX[size_t(kind)];
  switch (kind) {
    case kLine: return LINECOEFS(level, PS);
    case kParabola: return PARABOLACOEFS(level, PS);
    case kCircle: return CIRCLECOEFS(level, PS);
    case kEllipse: return ELLIPSECOEFS(level, PS);
    case kHyperbola: return HYPERBOLACOEFS(level, PS);
    default: return XYHYPERBOLACOEFS(level, PS);
  }
}

}  // namespace matchplot
