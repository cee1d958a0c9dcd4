// Target generation shared with Vorbit: the per-level coefficients dealt from the decks and the
// builders that turn them into slots, an answer text and asymptote ends.
#include <cmath>
#include <set>

#include "equation/checker.h"
#include "matchplot/builders.h"
#include "matchplot/coefficients.h"
#include "matchplot/judge.h"
#include "tests/matchplot/fixture.h"

namespace {

using namespace matchtest;
using matchplot::Coefficients;
using matchplot::Target;

class Generator : public MatchplotTest {
 protected:
  void SetUp() override {
    MatchplotTest::SetUp();
    shell::state().ZPART = 3;  // Matchplot's analysis
    plat::seedRandom(15);
  }
  // The slots the checker makes of a typed equation, in Matchplot's mode.
  static matchplot::Slots typed(const plat::MacStr& text) {
    equation::state().QS = text;
    EXPECT_EQ(equation::checkEquation(3), 0) << text;
    EXPECT_EQ(equation::state().ZGENERAL, 0) << text;
    return matchplot::currentSlots();
  }
};

struct BuilderCase {
  int kind, level;
  Coefficients c;
  const char* AN;
  // Slots to check: {slot, QC, QM, QB}; a NaN leaves that value unchecked.
  std::vector<std::array<float, 4>> slots;
  float QK;
};

constexpr float kAny = NAN;

TEST_F(Generator, BuildersWriteTheSlotsAndTheAnswerText) {
  const BuilderCase cases[] = {
      {1, 11, {3, -2}, "Y=3X-2", {{2, 3, 1, 0}, {5, -1, 1, 0}}, -2},
      {1, 3, {1, 0}, "Y=X", {{2, 1, 1, 0}}, 0},
      {1, 4, {-1, 0}, "Y=-X", {{2, -1, 1, 0}}, 0},
      {1, 2, {0, -5}, "Y=-5", {{2, 0, 0, 0}}, -5},
      {1, 1, {0, 4}, "Y=4", {{2, 0, 0, 0}, {5, -1, 1, 0}}, 4},
      {1, 15, {5, 0}, "Y=1/4X", {{2, 0.25f, 1, 0}}, 0},
      {1, 16, {-2, 0}, "Y=-1/3X", {{2, -1.0f / 3.0f, 1, 0}}, 0},
      {1, 18, {-3, 4}, "Y=-2/3X+4", {{2, -2.0f / 3.0f, 1, 0}}, 4},
      {2, 18, {1 * 0.1f, 0, -3}, "Y=0.1X^2-3", {{1, 0.1f, 1, 0}, {5, -1, 1, 0}}, -3},
      {2, 20, {-5 * 0.1f, 2, 3}, "Y=-0.5(X-2)^2+3", {{1, -0.5f, 1, -2}}, 3},
      {2, 8, {-1, 3, 2}, "Y=-(X-3)^2+2", {{1, -1, 1, -3}}, 2},
      {2, 15, {2, 0, -4}, "Y=2X^2-4", {{1, 2, 1, 0}}, -4},
      {3, 1, {0, 0, 3}, "X^2+Y^2=3^2", {{1, 1, 1, 0}, {4, 1, 1, 0}}, -9},
      {3, 5, {3, -2, 5}, "(X-3)^2+(Y+2)^2=5^2", {{1, 1, 1, -3}, {4, 1, 1, 2}}, -25},
      {4, 10, {5, 3, 8, 4}, "(X-5)^2/8^2+(Y-3)^2/4^2=1", {{1, 0.015625f, 1, -5}, {4, 0.0625f, 1, -3}}, -1},
      {4, 1, {0, 0, 8, 3}, "X^2/8^2+Y^2/3^2=1", {{1, 1.0f / 64, 1, 0}}, -1},
      {5, 1, {0, 0, 1, 1}, "X^2-Y^2=1", {{1, 1, 1, 0}, {4, -1, 1, 0}}, -1},
      {5, 3, {0, 0, 2, 3}, "Y^2/3^2-X^2/2^2=1", {{1, -0.25f, 1, 0}, {4, 1.0f / 9, 1, 0}}, -1},
      {5, 4, {3, 0, 2, 1}, "(X-3)^2/2^2-Y^2=1", {{1, 0.25f, 1, -3}, {4, -1, 1, 0}}, -1},
      {6, 1, {0, 0, 3}, "XY=3", {{3, 1, 1, 0}, {6, 1, 1, 0}}, -3},
      {6, 3, {4, 0, 2}, "(X-4)Y=2", {{3, 1, 1, -4}}, -2},
      {6, 10, {-2, 3, -4}, "(X+2)(Y-3)=-4", {{3, 1, 1, 2}, {6, 1, 1, -3}}, 4},
  };
  for (const BuilderCase& k : cases) {
    const Target t = matchplot::buildTarget(k.kind, k.level, k.c);
    EXPECT_EQ(t.AN, k.AN);
    for (const auto& [slot, qc, qm, qb] : k.slots) {
      EXPECT_FLOAT_EQ(t.slots.QC[size_t(slot)], qc) << k.AN << " slot " << slot;
      EXPECT_FLOAT_EQ(t.slots.QM[size_t(slot)], qm) << k.AN << " slot " << slot;
      EXPECT_FLOAT_EQ(t.slots.QB[size_t(slot)], qb) << k.AN << " slot " << slot;
    }
    EXPECT_FLOAT_EQ(t.slots.QK, k.QK) << k.AN;
    EXPECT_LE(t.AN.size(), 25u);
  }
}

TEST_F(Generator, TextPieces) {
  EXPECT_EQ(matchplot::MXSQUARETERM(0, 'X'), "X^2");
  EXPECT_EQ(matchplot::MXSQUARETERM(3, 'X'), "(X-3)^2");
  EXPECT_EQ(matchplot::MXSQUARETERM(-2, 'Y'), "(Y+2)^2");
  EXPECT_EQ(matchplot::MXSLOPETEXT(1), "");
  EXPECT_EQ(matchplot::MXSLOPETEXT(-1), "-");
  EXPECT_EQ(matchplot::MXSLOPETEXT(2 * 0.1f), "0.2");
  EXPECT_EQ(matchplot::MXSLOPETEXT(-0.10009f), "-0.1");
  EXPECT_EQ(matchplot::MXSLOPETEXT(-0.1001f), "-0.1001000032");  // 1e-4 away: not snapped
  EXPECT_EQ(matchplot::MXSLOPETEXT(3), "3");
  EXPECT_EQ(matchplot::MXCONSTTEXT(0), "");
  EXPECT_EQ(matchplot::MXCONSTTEXT(4), "+4");
  EXPECT_EQ(matchplot::MXCONSTTEXT(-2), "-2");
}

// Asymptote ends are (X in CHR, Y in CHS) at 4 and 5 for the first line, 6 and 7 for the second.
TEST_F(Generator, HyperbolaAsymptoteEndsOnTheWindowEdges) {
  struct Case {
    int level;
    Coefficients c;
    float ends[4][2];
  } cases[] = {
      {1, {0, 0, 1, 1}, {{8, -8}, {-8, 8}, {-8, -8}, {8, 8}}},
      {6, {0, 2, 3, 1}, {{-10, 16.0f / 3}, {10, -4.0f / 3}, {-10, -4.0f / 3}, {10, 16.0f / 3}}},
  };
  for (const Case& k : cases) {
    const Target t = matchplot::buildTarget(matchplot::kHyperbola, k.level, k.c);
    for (int p = 0; p < 4; ++p) {
      EXPECT_NEAR(t.CHR[size_t(4 + p)], k.ends[p][0], 1e-4) << t.AN << " point " << 4 + p;
      EXPECT_NEAR(t.CHS[size_t(4 + p)], k.ends[p][1], 1e-4) << t.AN << " point " << 4 + p;
    }
  }
  EXPECT_EQ(matchplot::buildTarget(matchplot::kHyperbola, 6, {0, 2, 3, 1}).AN, "(Y-2)^2-X^2/3^2=1");
}

TEST_F(Generator, AsymptoteThroughACornerYieldsTheCornerOnce) {
  std::array<float, 8> R{}, S{};
  // Y = 2X - 12 leaves the window at the corner (10, 8) and at (2, -8).
  matchplot::MXASYMPTOTEENDS(-2, 1, 12, R, S, 4, 5);
  EXPECT_FLOAT_EQ(R[4], 10);
  EXPECT_FLOAT_EQ(S[4], 8);
  EXPECT_FLOAT_EQ(R[5], 2);
  EXPECT_FLOAT_EQ(S[5], -8);
}

// --- Dealing ------------------------------------------------------------------------------------

TEST_F(Generator, EveryCardOfADeckComesOncePerPass) {
  const int V = matchplot::decks().JMX[1];  // lines d0: 2, 3, 4
  for (int pass = 0; pass < 20; ++pass) {
    std::multiset<float> dealt;
    for (int i = 0; i < 3; ++i) dealt.insert(matchplot::DRAWCARD(V, 1));
    EXPECT_EQ(dealt, (std::multiset<float>{2, 3, 4}));
  }
  // Line level 9 deals its slope from that deck, with no intercept.
  std::multiset<float> slopes;
  for (int i = 0; i < 3; ++i) {
    const Coefficients c = matchplot::drawCoefficients(matchplot::kLine, 9);
    slopes.insert(c.AFL);
    EXPECT_EQ(c.BFL, 0);
  }
  EXPECT_EQ(slopes, (std::multiset<float>{2, 3, 4}));
}

// Over many draws the fixed values and the value sets of the tables hold.
TEST_F(Generator, LevelEdgeCasesOverManyDraws) {
  std::set<float> p18, p20;
  for (int i = 0; i < 300; ++i) {
    p18.insert(matchplot::drawCoefficients(matchplot::kParabola, 18).AFL);
    p20.insert(matchplot::drawCoefficients(matchplot::kParabola, 20).AFL);
    EXPECT_EQ(matchplot::drawCoefficients(matchplot::kParabola, 17).AFL, 0.5f);
    EXPECT_EQ(matchplot::drawCoefficients(matchplot::kParabola, 15).AFL, 2);
    const Coefficients e8 = matchplot::drawCoefficients(matchplot::kEllipse, 8);
    EXPECT_NE(e8.CFL, e8.DFL);
    const Coefficients h1 = matchplot::drawCoefficients(matchplot::kHyperbola, 1);
    EXPECT_EQ(h1.AFL, 0);
    EXPECT_EQ(h1.BFL, 0);
    EXPECT_EQ(h1.CFL, 1);
    EXPECT_EQ(h1.DFL, 1);
    const Coefficients l3 = matchplot::drawCoefficients(matchplot::kLine, 3);
    EXPECT_EQ(l3.AFL, 1);
    EXPECT_EQ(l3.BFL, 0);
  }
  EXPECT_EQ(p18, (std::set<float>{1 * 0.1f, 2 * 0.1f}));
  EXPECT_EQ(p20, (std::set<float>{-1 * 0.1f, -2 * 0.1f, -5 * 0.1f}));
}

// Random signs only where the rules give them: circles 8 to 10, ellipses and both hyperbola
// forms 9 and 10. Elsewhere a coefficient keeps the sign of its table entry.
TEST_F(Generator, RandomSignsOnlyAtTheirLevels) {
  for (int kind = 1; kind <= 6; ++kind)
    for (int level = 1; level <= matchplot::topLevel(kind); ++level) {
      std::set<int> signsA, signsB;
      for (int i = 0; i < 60; ++i) {
        const Coefficients c = matchplot::drawCoefficients(kind, level);
        if (c.AFL != 0) signsA.insert(c.AFL > 0 ? 1 : -1);
        if (c.BFL != 0) signsB.insert(c.BFL > 0 ? 1 : -1);
      }
      const bool random = (kind == 3 && level >= 8) || (kind >= 4 && level >= 9);
      for (const std::set<int>* signs : {&signsA, &signsB}) {
        if (signs->empty()) continue;  // a zero entry
        EXPECT_EQ(signs->size(), random ? 2u : 1u) << "kind " << kind << " level " << level;
      }
    }
}

// The strongest check of tables and builders together: at every kind and level, the answer text
// as a student would type it is judged "Right!" against the target built from the same draw.
TEST_F(Generator, EveryAnswerTextIsRightForItsOwnTarget) {
  for (int kind = 1; kind <= 6; ++kind)
    for (int level = 1; level <= matchplot::topLevel(kind); ++level)
      for (int i = 0; i < 12; ++i) {
        const Coefficients c = matchplot::drawCoefficients(kind, level);
        const Target t = matchplot::buildTarget(kind, level, c);
        const matchplot::Measures target = matchplot::analyseSlots(t.slots, false);
        const matchplot::Measures answer = matchplot::analyseSlots(typed(t.AN), false);
        const matchplot::Judgement j = matchplot::judge(answer, target);
        EXPECT_TRUE(j.right) << t.AN << " kind " << kind << " level " << level << " type " << target.QGT
                             << "/" << answer.QGT << " largest " << j.largest;
        EXPECT_LE(t.AN.size(), 25u) << t.AN;
      }
}

}  // namespace
