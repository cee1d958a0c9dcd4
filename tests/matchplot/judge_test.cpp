// The judge that Matchplot and Vorbit share: types, then six single-precision differences
// compared strictly with 0.01 and 0.21 in double precision.
#include <cmath>

#include "equation/checker.h"
#include "matchplot/builders.h"
#include "matchplot/judge.h"
#include "tests/matchplot/fixture.h"

namespace {

using namespace matchtest;
using matchplot::Measures;

class Judge : public MatchplotTest {
 protected:
  void SetUp() override {
    MatchplotTest::SetUp();
    shell::state().ZPART = 3;
  }
  // A typed equation as the judge measures it: checked, then analysed from the check's slots.
  static Measures measure(const char* text) {
    equation::state().QS = text;
    EXPECT_EQ(equation::checkEquation(3), 0) << text;
    return matchplot::analyseSlots(matchplot::currentSlots(), false);
  }
};

TEST_F(Judge, VerdictsOfTypedEquations) {
  struct Case {
    const char* target;
    const char* typed;
    bool right, close;
    double largest;  // checked when not negative
  } cases[] = {
      {"Y=3X-2", "Y=3X-2", true, true, 0},
      {"Y=3X-2", "6X-2Y=4", true, true, -1},
      {"Y=3X-2", "Y=3X-1.9", false, true, 0.0333},
      {"Y=3X-2", "Y=3X-1", false, false, 0.3333},
      {"Y=X", "Y=X+0.009", true, true, 0.009},
      // A difference of 0.0100002 is not below 0.01, and 0.2100000 not below 0.21.
      {"Y=X", "Y=X+0.01", false, true, 0.0100002},
      {"Y=X", "Y=X+0.21", false, false, 0.21},
      // Another type is never judged by its differences.
      {"Y=3X-2", "Y=X^2", false, false, -1},
      {"X^2-Y^2=1", "Y^2-X^2=1", false, false, -1},
      {"X^2-Y^2=1", "XY=1", false, false, -1},
      // Sampled along X like the target, an XY hyperbola typed as X = f(Y) meets it.
      {"XY=3", "X=3/Y", true, true, -1},
      {"(X-2)Y=3", "(2X-4)Y=6", true, true, -1},
      {"(X-2)Y=3", "Y=6/(2X-4)", true, true, -1},
      {"(X+2)(Y-3)=-4", "X=-4/(Y-3)-2", true, true, -1},
  };
  for (const Case& k : cases) {
    const Measures target = measure(k.target);
    const Measures shot = measure(k.typed);
    const matchplot::Judgement j = matchplot::judge(shot, target);
    EXPECT_EQ(j.right, k.right) << k.target << " / " << k.typed << " largest " << j.largest;
    EXPECT_EQ(j.close, k.close) << k.target << " / " << k.typed << " largest " << j.largest;
    if (k.largest >= 0) {
      EXPECT_NEAR(j.largest, k.largest, 1e-4) << k.target << " / " << k.typed;
    }
  }
}

TEST_F(Judge, ExactlyTheFloatOfTheLimitsIsOutside) {
  Measures a, b;
  b.R1 = 0.01f;  // 0.00999999977 in single precision: below the real 0.01
  EXPECT_TRUE(matchplot::judge(b, a).right);
  b.R1 = std::nextafter(0.01f, 1.0f);
  EXPECT_FALSE(matchplot::judge(b, a).right);
  EXPECT_TRUE(matchplot::judge(b, a).close);
  b.R1 = std::nextafter(0.21f, 1.0f);
  EXPECT_FALSE(matchplot::judge(b, a).close);
  b.R1 = 0;
  b.FQ = NAN;
  EXPECT_FALSE(matchplot::judge(b, a).close);
}

// A difference that is not a number matches nothing, at each of the six places, whether the
// shot's value or the target's is not a number, and whatever the other differences are.
TEST_F(Judge, ADifferenceThatIsNotANumberMatchesNothingAtEveryPlace) {
  float Measures::*const places[6] = {&Measures::R1, &Measures::S1, &Measures::R2,
                                      &Measures::S2, &Measures::FP, &Measures::FQ};
  for (int place = 0; place < 6; ++place)
    for (const bool inShot : {true, false}) {
      Measures shot, target;
      shot.QGT = target.QGT = 3;
      for (float Measures::*p : places) shot.*p = target.*p = 2.5f;
      Measures& unknown = inShot ? shot : target;
      unknown.*places[place] = NAN;
      const matchplot::Judgement j = matchplot::judge(shot, target);
      EXPECT_FALSE(j.right) << "place " << place << (inShot ? " shot" : " target");
      EXPECT_FALSE(j.close) << "place " << place << (inShot ? " shot" : " target");
      EXPECT_TRUE(std::isnan(j.largest)) << "place " << place;
    }
}

TEST_F(Judge, AnXyHyperbolaIsMeasuredTheSameEachTimeFromTheSameSlots) {
  // The plot normalises the factors in place; the check's slots give the same measures twice.
  equation::state().QS = "(2X-4)Y=6";
  ASSERT_EQ(equation::checkEquation(3), 0);
  const matchplot::Slots slots = matchplot::currentSlots();
  const Measures first = matchplot::analyseSlots(slots, false);
  const Measures second = matchplot::analyseSlots(slots, false);
  EXPECT_EQ(first.QGT, 17);
  EXPECT_TRUE(matchplot::judge(second, first).right);
  EXPECT_FLOAT_EQ(first.FP, -3);  // (X-2)Y=3: QK / (QC(3)·QC(6))
  EXPECT_FLOAT_EQ(second.FP, -3);
}

}  // namespace
