/*
 * Checks how checkEquation turns the text in state().QS into slot coefficients. Each case resets
 * the whole state, stores the text and runs the checker with a zpart value. It then reads back the
 * return message, the ZCONIC and ZGENERAL flags, and the QC, QM, QB and QK slots. Slots 1 to 6
 * each hold c·(m·v+b): squared X, linear X, the X factor of a product, squared Y, linear Y and the
 * Y factor of a product, with QK as the constant. Together they equal right side minus left.
 * Tables pin exact slots, and a seeded generator checks random equations numerically against
 * reftest::evaluate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "equation/checker.h"
#include "equation/state.h"
#include "tests/equation/reference.h"

namespace {

using equation::checkEquation;
using equation::state;

// The zpart arguments given to checkEquation; one case below also passes 3.
constexpr int kExpert = 1, kCurvelab = 2;

// One slot's factor c, multiplier m and offset b, contributing c·(m·v + b); slots 1 and 4 are
// squared, and slots 3 and 6 form one product whose coefficient is c3·c6.
struct Slot { float c, m, b; };
struct Worked {
  const char* typed;
  // Indexed 1 to 6 like state().QC, QM and QB, so element 0 is only padding.
  Slot slots[7];  // index 0 unused
  float qk;
};

// A tolerance of 1e-6 lets single-precision quotients such as 1/9 or 2/3 match the float literals
// in the tables.
void expectSlots(const Worked& w) {
  for (int u = 1; u <= 6; ++u) {
    EXPECT_NEAR(state().QC[u], w.slots[u].c, 1e-6) << w.typed << " slot " << u;
    EXPECT_NEAR(state().QM[u], w.slots[u].m, 1e-6) << w.typed << " slot " << u;
    EXPECT_NEAR(state().QB[u], w.slots[u].b, 1e-6) << w.typed << " slot " << u;
  }
  EXPECT_NEAR(state().QK, w.qk, 1e-6) << w.typed;
}

TEST(Analyser, WorkedTable) {
  // All-zero slot for the slots an equation leaves unused.
  const Slot o{0, 0, 0};
  // Each row is right minus left. Y=2X+1 gives slot 2 as 2·x, slot 5 as -1·y and QK 1, which is 2x
  // - y + 1. XY=4 gives c3 = -1 and c6 = 1, so -xy, plus QK 4.
  const Worked cases[] = {
      {"Y=2X+1", {o, o, {2, 1, 0}, o, o, {-1, 1, 0}, o}, 1},
      {"(X-1)^2+(Y-2)^2=25", {o, {-1, 1, -1}, o, o, {-1, 1, -2}, o, o}, 25},
      {"Y=2(X-3)^2+1", {o, {2, 1, -3}, o, o, o, {-1, 1, 0}, o}, 1},
      {"X^2/4+Y^2/9=1", {o, {-0.25f, 1, 0}, o, o, {-1.0f / 9, 1, 0}, o, o}, 1},
      {"XY=4", {o, o, o, {-1, 1, 0}, o, o, {1, 1, 0}}, 4},
      {"X(Y+1)=4", {o, o, o, {-1, 1, 0}, o, o, {1, 1, 1}}, 4},
      {"Y=1/(X-2)+3", {o, o, o, {1, 1, -2}, o, o, {-1, 1, -3}}, 1},
      {"Y=1/X", {o, o, o, {1, 1, 0}, o, o, {-1, 1, 0}}, 1},
      {"X=3", {o, o, {-1, 1, 0}, o, o, o, o}, 3},
      {"Y=X^2", {o, {1, 1, 0}, o, o, o, {-1, 1, 0}, o}, 0},
      {"Y=(X+1)^2", {o, {1, 1, 1}, o, o, o, {-1, 1, 0}, o}, 0},
      {"2Y=X^2", {o, {1, 1, 0}, o, o, o, {-2, 1, 0}, o}, 0},
      {"Y=(X/2+1)", {o, o, {1, 0.5f, 1}, o, o, {-1, 1, 0}, o}, 0},
      {"Y=(3+2X)", {o, o, {1, 2, 3}, o, o, {-1, 1, 0}, o}, 0},
      {"Y=(2X^2+1)", {o, {2, 1, 0}, o, o, o, {-1, 1, 0}, o}, 1},
      {"2X3Y=6", {o, o, o, {-6, 1, 0}, o, o, {1, 1, 0}}, 6},
      {"Y=2/3X", {o, o, {2.0f / 3, 1, 0}, o, o, {-1, 1, 0}, o}, 0},
      {"Y=X*2*-3", {o, o, {-6, 1, 0}, o, o, {-1, 1, 0}, o}, 0},
      {"Y=(2(3)X+1)", {o, o, {1, 6, 1}, o, o, {-1, 1, 0}, o}, 0},
      {"(X-1)(Y+1)=2", {o, o, o, {-1, 1, -1}, o, o, {1, 1, 1}}, 2},
  };
  for (const auto& w : cases) {
    // Reset the whole state so no slot or flag carries over from the previous case.
    state() = {};
    state().QS = w.typed;
    // ASSERT stops at the first refused equation and prints its message text.
    ASSERT_EQ(checkEquation(kExpert), 0) << w.typed << " " << equation::messageText(state().QERROR);
    EXPECT_EQ(state().ZCONIC, 1) << w.typed;
    EXPECT_EQ(state().ZGENERAL, 0) << w.typed;
    expectSlots(w);
  }
}

// A coefficient is cut back to its last digit before the factor it belongs to, never inside
// the second factor's own parentheses: these products are xy-hyperbolas, not message 1.
TEST(Analyser, ProductsWithAMultiplierInTheSecondFactor) {
  const Slot o{0, 0, 0};
  // A multiplier inside the second factor goes to that factor's m. In (X+1)(2Y-4)=6, slot 6 is {1,
  // 2, -4}. In 3X(2Y+1)=4, the 3 stays as slot 3's c of -3.
  const Worked cases[] = {
      {"Y(3X-6)=12", {o, o, o, {-1, 3, -6}, o, o, {1, 1, 0}}, 12},
      {"(X+1)(2Y-4)=6", {o, o, o, {-1, 1, 1}, o, o, {1, 2, -4}}, 6},
      {"X(2Y+1)=4", {o, o, o, {-1, 1, 0}, o, o, {1, 2, 1}}, 4},
      {"3X(2Y+1)=4", {o, o, o, {-3, 1, 0}, o, o, {1, 2, 1}}, 4},
      {"X*2*(3Y-1)=4", {o, o, o, {-2, 1, 0}, o, o, {1, 3, -1}}, 4},
      {"X(2)(3Y-1)=4", {o, o, o, {-2, 1, 0}, o, o, {1, 3, -1}}, 4},
  };
  for (const auto& w : cases) {
    state() = {};
    state().QS = w.typed;
    ASSERT_EQ(checkEquation(kExpert), 0) << w.typed << " " << equation::messageText(state().QERROR);
    EXPECT_EQ(state().ZCONIC, 1) << w.typed;
    expectSlots(w);
  }
}

// Products the analyser cannot split are the general form where written as Y= or X=, and
// message 8 elsewhere; never message 1.
TEST(Analyser, ProductsThatCannotBeSplitAreNotMessage1) {
  // message is the expected return and general the expected ZGENERAL; the Y= form falls back to
  // the general form, the others get message 8.
  struct Case { const char* typed; int message; int general; };
  const Case cases[] = {
      {"Y=X(2X+1)", 0, 1},
      {"Y=X(3(X+1))", 0, 1},
      {"X(2(Y+1))=4", 8, 0},
      {"X(2Y+1)(Y-1)=4", 8, 0},
      {"X(2Y^3+1)=4", 8, 0},
  };
  for (const auto& c : cases) {
    state() = {};
    state().QS = c.typed;
    EXPECT_EQ(checkEquation(kExpert), c.message) << c.typed;
    EXPECT_EQ(state().ZGENERAL, c.general) << c.typed;
  }
}

// No equation is refused with message 1 for the size of a number: a number too small for
// single precision is 0, one too large is infinite, and a point that needs it is undefined.
TEST(Analyser, NumbersBeyondSinglePrecision) {
  // huge is sixty nines, beyond single-precision range; tiny is a 1 at the fifty-first decimal
  // place, below it.
  const std::string huge(60, '9'), tiny = "." + std::string(50, '0') + "1";
  // conic is the expected ZCONIC; on success ZGENERAL must be its complement, so exactly one form
  // is chosen.
  struct Case { std::string typed; int zpart; int message; int conic; };
  const Case cases[] = {
      {"Y=" + huge + "X", kExpert, 0, 0},        // a coefficient that is infinite
      {"Y=" + tiny + "X+2", kExpert, 0, 0},      // one that is 0
      {"Y=(" + tiny + "X+2)", kExpert, 0, 0},    // a multiplier that is 0
      {"Y=X+" + huge, kExpert, 0, 0},            // a constant term that is infinite
      {"Y=X+" + tiny, kExpert, 0, 1},            // one that is 0: Y=X
      {"Y=X/" + tiny, kExpert, 0, 0},
      {"X^2+Y^2=" + huge, kExpert, 8, 0},        // neither Y= nor X=
      {"X^2+Y^2=" + tiny, kExpert, 0, 1},        // a single point
      {"Y=" + huge + "X", 3, 0, 0},              // Matchplot judges the general form itself
      {"3=" + huge, kCurvelab, 8, 0},            // no infinite constant in the slots
  };
  for (const auto& c : cases) {
    state() = {};
    state().QS = c.typed;
    EXPECT_EQ(checkEquation(c.zpart), c.message) << c.typed;
    EXPECT_EQ(state().ZCONIC, c.conic) << c.typed;
    if (c.message == 0) {
      EXPECT_EQ(state().ZGENERAL, 1 - c.conic) << c.typed;
    }
  }
  // "Y=X+tiny" is the line Y=X.
  state() = {};
  // The tiny constant becomes 0, so the slots are those of Y=X with no constant term.
  state().QS = "Y=X+" + tiny;
  ASSERT_EQ(checkEquation(kExpert), 0);
  EXPECT_EQ(state().QC[2], 1.0f);
  EXPECT_EQ(state().QC[5], -1.0f);
  EXPECT_EQ(state().QK, 0.0f);
}

TEST(Analyser, EmptyEquationInCurvelab) {
  // With zpart 2 the constant equation 3=3 is accepted as a conic whose every slot and QK are
  // zero.
  state() = {};
  state().QS = "3=3";
  ASSERT_EQ(checkEquation(kCurvelab), 0);
  EXPECT_EQ(state().ZCONIC, 1);
  for (int u = 1; u <= 6; ++u) EXPECT_EQ(state().QC[u], 0.0f);
  EXPECT_EQ(state().QK, 0.0f);
}

TEST(Analyser, GeneralForms) {
  // yq is the expected QYQ and qz the expected rewritten text QZ, in which implicit products gain
  // a '*', as 2X becomes 2*X.
  struct Case { const char* typed; int yq; const char* qz; };
  const Case cases[] = {
      {"Y=X^2+X", -1, "Y=X^2+X"},
      {"Y=SIN(X)", -1, "Y=SIN(X)"},
      {"Y=X^2+2X+1", -1, "Y=X^2+2*X+1"},
      {"Y=2/X^2", -1, "Y=2/X^2"},
      {"Y=1/(X+1)^2", -1, "Y=1/(X+1)^2"},
      {"Y=1/X+X", -1, "Y=1/X+X"},
      {"Y=\xB9X", -1, "Y=\xB9*X"},
      {"Y=X^3-X", -1, "Y=X^3-X"},
      {"X=Y^3", 0, "X=Y^3"},
  };
  for (const auto& c : cases) {
    state() = {};
    state().QS = c.typed;
    ASSERT_EQ(checkEquation(kExpert), 0) << c.typed;
    EXPECT_EQ(state().ZGENERAL, 1) << c.typed;
    EXPECT_EQ(state().ZCONIC, 0) << c.typed;
    EXPECT_EQ(state().QYQ, c.yq) << c.typed;
    EXPECT_EQ(state().QZ, c.qz) << c.typed;
  }
}

// The slot polynomial at (x, y).
double slotPolynomial(double x, double y) {
  const auto& s = state();
  auto sq = [](double v) { return v * v; };
  auto c = [&](int u) { return double(s.QC[u]); };
  auto lin = [&](int u, double v) { return double(s.QM[u]) * v + double(s.QB[u]); };
  // Slots 3 and 6 share one term, so their c values multiply. The sum is taken in double so only
  // the float slots contribute rounding.
  return c(1) * sq(lin(1, x)) + c(2) * lin(2, x) + c(4) * sq(lin(4, y)) + c(5) * lin(5, y) +
         c(3) * c(6) * lin(3, x) * lin(6, y) + double(s.QK);
}

std::string number(std::mt19937& rng) {
  static const char* values[] = {"1", "2", "3", "4", "5", "9", ".5", "1.5", "2.5", "0.25", "7"};
  // Draws one of the eleven positive values; a sign comes only from signedNumber or the operator
  // joining terms.
  return values[rng() % 11];
}

std::string signedNumber(std::mt19937& rng) { return (rng() % 2 ? "-" : "+") + number(rng); }

// A term in one variable written in one of the accepted shapes.
std::string term(std::mt19937& rng, char v, bool square) {
  // p squares the whole term, the parenthesised shapes included.
  const std::string p = square ? "^2" : "";
  // Six shapes: a bare multiple, a multiple of a shifted variable, a multiple of a scaled and
  // shifted one, a quotient, a constant minus a multiple, and an explicit '*' product.
  switch (rng() % 6) {
    case 0: return number(rng) + v + p;
    case 1: return number(rng) + "(" + v + signedNumber(rng) + ")" + p;
    case 2: return number(rng) + "(" + number(rng) + v + "+" + number(rng) + ")" + p;
    case 3: return std::string(1, v) + p + "/" + number(rng);
    case 4: return "(" + number(rng) + "-" + number(rng) + v + ")" + p;
    default: return number(rng) + "*(" + v + "/" + number(rng) + signedNumber(rng) + ")" + p;
  }
}

std::string side(std::mt19937& rng, std::vector<std::string> terms) {
  // Shuffling varies each term's position; an empty side becomes a lone number so both sides of
  // '=' have text.
  std::shuffle(terms.begin(), terms.end(), rng);
  std::string s;
  for (const auto& t : terms) s += (s.empty() ? "" : (rng() % 2 ? "+" : "-")) + t;
  return s.empty() ? number(rng) : s;
}

TEST(Analyser, SlotPolynomialIsLeftMinusRight) {
  // The fixed seed makes every run draw the same 400 equations.
  std::mt19937 rng(20261217);
  int checked = 0;
  for (int n = 0; n < 400; ++n) {
    std::vector<std::string> left, right;
    auto place = [&](const std::string& t) { (rng() % 2 ? left : right).push_back(t); };
    // Every equation carries an X and a Y term, so it is a line, a conic or an xy product, each
    // term placed on a random side.
    switch (rng() % 3) {
      case 0:  // line
        place(term(rng, 'X', false));
        place(term(rng, 'Y', false));
        break;
      case 1:  // conic with separated squares
        // X may be squared or linear while Y is always squared, giving parabolas as well as
        // ellipses and hyperbolas.
        place(term(rng, 'X', rng() % 2));
        place(term(rng, 'Y', true));
        break;
      default:  // product
        place(number(rng) + "(X" + signedNumber(rng) + ")(Y" + signedNumber(rng) + ")");
        break;
    }
    if (rng() % 2) place(signedNumber(rng));
    std::string typed = side(rng, left) + "=" + side(rng, right);
    state() = {};
    state().QS = typed;
    ASSERT_EQ(checkEquation(kExpert), 0) << typed << " " << equation::messageText(state().QERROR);
    ASSERT_EQ(state().ZCONIC, 1) << typed;
    // Independent value of left minus right at ten random points; the slots hold right - left.
    const std::string lhs = typed.substr(0, typed.find('='));
    const std::string rhs = typed.substr(typed.find('=') + 1);
    std::uniform_real_distribution<double> d(-10, 10);
    for (int k = 0; k < 10; ++k) {
      const double x = d(rng), y = d(rng);
      // Inserts '*' wherever a digit, '.' or ')' meets X, Y or '(', so 2(X+1) becomes 2*(X+1) for
      // the reference evaluator.
      auto norm = [](std::string t) {  // implicit products made explicit for the reference
        std::string out;
        for (std::size_t i = 0; i < t.size(); ++i) {
          if (i > 0 && (t[i] == 'X' || t[i] == 'Y' || t[i] == '(') &&
              (std::isdigit(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '.' || t[i - 1] == ')'))
            out += '*';
          out += t[i];
        }
        return out;
      };
      auto l = reftest::evaluate(norm(lhs), x, y), r = reftest::evaluate(norm(rhs), x, y);
      ASSERT_TRUE(l.value && r.value) << typed;
      // Right minus left matches the sign the slots use.
      const double expected = *r.value - *l.value;
      // The tolerance grows with the value, 1e-3 times (1 + |expected|), to absorb float rounding
      // in slots evaluated at |x| and |y| up to 10.
      EXPECT_NEAR(slotPolynomial(x, y), expected, 1e-3 * (1 + std::fabs(expected))) << typed;
      ++checked;
    }
  }
  // 400 equations times 10 points each.
  EXPECT_EQ(checked, 4000);
}

}  // namespace
