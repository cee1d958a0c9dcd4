#include <array>
#include <functional>
#include <optional>
#include <random>

#include "tests/graph/plot_fixture.h"

namespace {

struct Pt { float i, d; };

struct ConicCase {
  const char* text;
  int zpart;
  int16_t qgt, qany;
  std::vector<Pt> edges;             // QRR/QSS of the last branch, as (independent, dependent)
  std::optional<Pt> vertex;          // QP, QQ
};

class ConicTable : public PlotTest {};

TEST_F(ConicTable, GraphTypesEdgePointsAndVertex) {
  const float r8 = std::sqrt(8.0f), r10 = std::sqrt(10.0f);
  const std::vector<ConicCase> cases = {
      // Lower half last: extremes with the bottom between them.
      {"X^2+Y^2=25", 3, 11, 1, {{-5, 0}, {0, -5}, {0, -5}, {5, 0}}, Pt{0, -5}},
      {"Y=X^2", 3, 6, 1, {{-r8, 8}, {0, 0}, {0, 0}, {r8, 8}}, Pt{0, 0}},
      {"X=Y^2", 3, 7, 1, {{-r10, 10}, {0, 0}, {0, 0}, {r10, 10}}, Pt{0, 0}},
      {"X^2=4", 3, 9, 1, {{-8, -2}, {8, -2}}, std::nullopt},
      {"X^2=0", 3, 9, 1, {{-8, 0}, {8, 0}}, std::nullopt},
      {"X^2+Y^2=0", 3, 12, 1, {{0, 0}, {0, 0}}, std::nullopt},
      {"X^2+Y^2+1=0", 3, 13, -1, {}, std::nullopt},
      {"3=3", 2, 4, -2, {}, std::nullopt},
      {"XY=1", 3, 17, 1, {{0.125f, 8}, {10, 0.1f}}, std::nullopt},
      // Products whose second factor carries its own multiplier.
      {"Y(3X-6)=12", 3, 17, 1, {{2.5f, 8}, {10, 0.5f}}, std::nullopt},
      {"(X+1)(2Y-4)=6", 3, 17, 1, {{-0.5f, 8}, {10, 2.2727273f}}, std::nullopt},
      {"X=11", 3, 1, 0, {}, std::nullopt},
      {"Y=2X+1", 3, 3, 1, {{-4.5f, -8}, {3.5f, 8}}, std::nullopt},
      {"Y=-3", 3, 2, 1, {{-10, -3}, {10, -3}}, std::nullopt},
      {"X^2-Y^2=0", 3, 16, 1, {{-8, 8}, {8, -8}}, std::nullopt},
      {"Y^2-X^2=16", 3, 14, 1, {{-r8 * std::sqrt(6.0f), -8}, {0, -4}, {0, -4}, {r8 * std::sqrt(6.0f), -8}}, Pt{0, -4}},
  };
  for (const ConicCase& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    shell::state().ZPART = static_cast<int16_t>(c.zpart);
    if (c.zpart == 2) shell::state().ZPROGRAM = 1;
    plot(c.text);
    const graph::State& s = graph::state();
    EXPECT_EQ(s.QGT, c.qgt);
    EXPECT_EQ(s.QANY, c.qany);
    if (!c.edges.empty()) {
      ASSERT_EQ(s.QU, static_cast<int16_t>(c.edges.size()));
      for (size_t k = 0; k < c.edges.size(); ++k) {
        EXPECT_NEAR(s.QRR[k + 1], c.edges[k].i, 1e-4) << "point " << k + 1;
        EXPECT_NEAR(s.QSS[k + 1], c.edges[k].d, 1e-4) << "point " << k + 1;
      }
    }
    if (c.vertex) {
      EXPECT_NEAR(s.QP, c.vertex->i, 1e-4);
      EXPECT_NEAR(s.QQ, c.vertex->d, 1e-4);
    }
    if (c.qany <= 0) { EXPECT_TRUE(segs.empty()); }
  }
}

TEST_F(ConicTable, CircleHalvesAreThreePiecesEach) {
  plot("X^2+Y^2=25");
  // Each half: a dot at (-5,0), pieces to the cut, across the top (bottom), and on to (5,0).
  // The pieces meet at the top and bottom level.
  int atTop = 0, atBottom = 0, restarts = 0;
  for (size_t k = 0; k < segs.size(); ++k) {
    const Seg& g = segs[k];
    if (g.y2 == 5.0f && std::abs(g.x2) > 0.1f) ++atTop;
    if (g.y2 == -5.0f && std::abs(g.x2) > 0.1f) ++atBottom;
    if (k > 0 && (g.x1 != segs[k - 1].x2 || g.y1 != segs[k - 1].y2)) ++restarts;
  }
  EXPECT_EQ(atTop, 2);      // the ends of the first two pieces of the upper half
  EXPECT_EQ(atBottom, 2);
  EXPECT_EQ(restarts, 1);   // the lower half starts afresh with its dot
  EXPECT_FLOAT_EQ(segs.front().x1, -5);
}

// Each line of a two-line class is a piece of its own: nothing joins the end of the first line
// to the start of the second.
TEST_F(ConicTable, TwoLineClassesDrawTwoSeparateLines) {
  struct Case { const char* text; int16_t qgt; };
  for (Case c : {Case{"X^2=4", 9}, Case{"(Y-1)^2=9", 10}, Case{"X*Y=0", 18}, Case{"(X+2)(Y-3)=0", 18}}) {
    SCOPED_TRACE(c.text);
    SetUp();
    plot(c.text);
    EXPECT_EQ(graph::state().QGT, c.qgt);
    int horizontal = 0, vertical = 0;
    for (const Seg& g : segs) {
      EXPECT_TRUE(g.x1 == g.x2 || g.y1 == g.y2) << g.x1 << "," << g.y1 << " - " << g.x2 << "," << g.y2;
      if (g.dot()) continue;
      if (g.y1 == g.y2) ++horizontal;
      if (g.x1 == g.x2) ++vertical;
    }
    EXPECT_GT(horizontal + vertical, 100);
    if (c.qgt == 18) {
      EXPECT_GT(horizontal, 0);
      EXPECT_GT(vertical, 0);
    }
  }
}

TEST_F(ConicTable, XyHyperbolaBranchesStayOnTheirSides) {
  plot("XY=1");
  auto cov = coverage();
  ASSERT_EQ(cov.size(), 2u);
  EXPECT_NEAR(cov[0].first, -10, 1e-4);
  EXPECT_NEAR(cov[0].second, -0.125, 1e-4);
  EXPECT_NEAR(cov[1].first, 0.125, 1e-4);
  EXPECT_NEAR(cov[1].second, 10, 1e-4);
  for (const Seg& g : segs) {
    EXPECT_GT(g.x1 * g.y1, 0.0f);
    EXPECT_GT(g.x2 * g.y2, 0.0f);
  }
}

// Random lines and conics straight into the slots: whatever the class, nothing is drawn outside
// the window and no branch records more edge points than the arrays hold.
TEST_F(ConicTable, RandomConicsStayInsideTheWindow) {
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<float> coef(-3, 3), shift(-12, 12), konst(-80, 80);
  std::uniform_int_distribution<int> pick(0, 5);
  int drawn = 0;
  const int forms[][6] = {{1, 0, 0, 0, 1, 0}, {0, 1, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0},
                          {0, 0, 1, 0, 0, 1}, {0, 1, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0}};
  for (int round = 0; round < 400; ++round) {
    SetUp();
    equation::State& e = equation::state();
    e.ZCONIC = 1;
    const int* form = forms[pick(rng)];
    for (int slot = 1; slot <= 6; ++slot) {
      if (!form[slot - 1]) continue;
      float c = coef(rng), m = coef(rng);
      e.QC[size_t(slot)] = std::abs(c) < 0.05f ? 1 : c;
      e.QM[size_t(slot)] = std::abs(m) < 0.05f ? 1 : m;
      e.QB[size_t(slot)] = shift(rng);
    }
    e.QK = pick(rng) == 0 ? 0 : konst(rng);
    if (round % 2) {
      // A Curvelab grid of uneven bounds, 400 by 300 dots.
      shell::state().ZPART = 2;
      graph::State& g = graph::state();
      g.QLX = -3;
      g.QUX = 7;
      g.QLY = -20;
      g.QUY = 12;
      g.QXN = (g.QUX - g.QLX) / 400;
      g.QYN = (g.QUY - g.QLY) / 300;
      g.QTX = 0.0001f * (g.QUX - g.QLX) / 400;
      g.QTY = 0.0001f * (g.QUY - g.QLY) / 300;
    }
    const auto slots = e;
    graph::QSERVICE(graph::kPlotGraph);
    const graph::State& s = graph::state();
    SCOPED_TRACE(testing::Message() << "round " << round << " class " << s.QGT);
    if (!segs.empty()) ++drawn;
    EXPECT_LE(s.QU, 4);
    EXPECT_GE(s.QU, 0);
    // The equation as the slots hold it, and an end's distance from its curve.
    auto f = [&](double x, double y) {
      auto term = [&](int k, double v) { return double(slots.QM[size_t(k)]) * v + double(slots.QB[size_t(k)]); };
      double sum = slots.QK;
      if (slots.QC[1] != 0) sum += double(slots.QC[1]) * term(1, x) * term(1, x);
      if (slots.QC[2] != 0) sum += double(slots.QC[2]) * term(2, x);
      if (slots.QC[4] != 0) sum += double(slots.QC[4]) * term(4, y) * term(4, y);
      if (slots.QC[5] != 0) sum += double(slots.QC[5]) * term(5, y);
      if (slots.QC[3] != 0) sum += double(slots.QC[3]) * double(slots.QC[6]) * term(3, x) * term(6, y);
      return sum;
    };
    const double halfDot = 0.5 * double(std::max(s.QXN, s.QYN));
    for (const Seg& g : segs)
      for (auto [x, y] : {std::pair{g.x1, g.y1}, std::pair{g.x2, g.y2}}) {
        EXPECT_TRUE(insideWindow(x, y, 1e-3f)) << x << "," << y;
        const double h = 1e-4;
        const double dx = double(x), dy = double(y);
        const double gx = (f(dx + h, dy) - f(dx - h, dy)) / (2 * h),
                     gy = (f(dx, dy + h) - f(dx, dy - h)) / (2 * h);
        const double dist = std::abs(f(dx, dy)) / std::max(1e-9, std::hypot(gx, gy));
        EXPECT_LT(dist, halfDot + 2e-3) << x << "," << y;
      }
  }
  EXPECT_GT(drawn, 200);
}

TEST_F(ConicTable, AllSlotsEmpty) {
  struct Case { float qk; int zpart; int16_t qgt, qany; };
  for (Case c : {Case{0, 3, 4, -2}, Case{1, 3, 5, -1}, Case{0, 4, 3, 0}, Case{2, 4, 3, 0}}) {
    SetUp();
    shell::state().ZPART = static_cast<int16_t>(c.zpart);
    equation::State& e = equation::state();
    e.ZCONIC = 1;
    e.QK = c.qk;
    graph::QSERVICE(graph::kPlotGraph);
    EXPECT_EQ(graph::state().QGT, c.qgt) << c.qk << " " << c.zpart;
    EXPECT_EQ(graph::state().QANY, c.qany);
  }
}

TEST_F(ConicTable, VorbitRules) {
  static int16_t mode = 0;
  static int erased = 0;
  struct Case { const char* text; int16_t qvosw; int16_t qgt, qany; bool drawn; int erasedAfter; };
  const Case cases[] = {
      {"Y=2X+1", 0, 3, 0, false, 0},   // probing: classified, not drawn
      {"Y=X^2", 0, 0, 0, false, 0},
      {"X=3", 0, 1, 0, false, 0},      // lines along an axis stay hidden
      {"Y=-2", 1, 2, 0, false, 0},
      {"Y=2X+1", 1, 3, 1, true, 1},    // guessing: the wrong guess shown goes first
      {"Y=X^2", 1, 6, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " mode " << c.qvosw);
    SetUp();
    shell::state().ZPART = 4;
    mode = c.qvosw;
    erased = 0;
    graph::hooks().QVOSW = [] { return mode; };
    graph::hooks().WRONGVORBITON = [] { return int16_t{-1}; };
    graph::hooks().ERASEWRONGVORBIT = [] { ++erased; };
    plot(c.text);
    EXPECT_EQ(graph::state().QGT, c.qgt);
    EXPECT_EQ(graph::state().QANY, c.qany);
    EXPECT_EQ(!segs.empty(), c.drawn);
    EXPECT_EQ(erased, c.erasedAfter);
    EXPECT_EQ(graph::state().QDRAW, -1);
  }
}

TEST_F(ConicTable, ClassifyOnlyReportsTheVertexTwice) {
  graph::state().QDRAW = 0;
  plot("Y=X^2");
  const graph::State& s = graph::state();
  EXPECT_EQ(s.QGT, 6);
  EXPECT_EQ(s.QANY, 1);
  EXPECT_EQ(s.QU, 4);
  EXPECT_EQ(s.QRR[2], s.QRR[3]);
  EXPECT_EQ(s.QSS[2], 0.0f);
  EXPECT_TRUE(segs.empty());
}

// Equivalent ways to write one graph give one graph type, one set of edge points, one vertex.
TEST_F(ConicTable, EquivalentRewritesAgree) {
  const std::vector<std::vector<const char*>> groups = {
      {"X^2-(Y-1)^2=-1", "X^2-(1-Y)^2=-1", "-X^2+(Y-1)^2=1", "-1=X^2-(Y-1)^2", "(Y-1)^2-X^2=1"},
      {"(X-1)^2-Y^2=1", "(1-X)^2-Y^2=1", "1=(X-1)^2-Y^2", "-(X-1)^2+Y^2=-1"},
      {"Y=(2X+2)^2-6", "Y+6=(2X+2)^2", "-Y=6-(2X+2)^2", "Y=4(X+1)^2-6"},
      {"Y=2(X+1)", "Y=2X+2", "2X+2=Y", "-Y=-2X-2"},
      {"X=(Y-1)^2/2-3", "X=(1-Y)^2/2-3", "2X+6=(Y-1)^2"},
      {"(X-1)^2+(Y+2)^2=36", "(1-X)^2+(-Y-2)^2=36", "36=(X-1)^2+(Y+2)^2"},
      {"(X-1)(Y+2)=3", "(1-X)(Y+2)=-3", "3=(X-1)(Y+2)"},
  };
  for (const auto& group : groups) {
    SetUp();
    plot(group[0]);
    const graph::State first = graph::state();
    for (size_t k = 1; k < group.size(); ++k) {
      SCOPED_TRACE(group[k]);
      SetUp();
      plot(group[k]);
      const graph::State& s = graph::state();
      EXPECT_EQ(s.QGT, first.QGT);
      EXPECT_EQ(s.QANY, first.QANY);
      ASSERT_EQ(s.QU, first.QU);
      for (int i = 1; i <= s.QU; ++i) {
        EXPECT_NEAR(s.QRR[size_t(i)], first.QRR[size_t(i)], 1e-4);
        EXPECT_NEAR(s.QSS[size_t(i)], first.QSS[size_t(i)], 1e-4);
      }
      EXPECT_NEAR(s.QP, first.QP, 1e-4);
      EXPECT_NEAR(s.QQ, first.QQ, 1e-4);
    }
  }
}

// Curves that only touch the window, or graze its corners.
TEST_F(ConicTable, TouchingAndCornersDrawTheVisibleParts) {
  struct Case { const char* text; std::vector<std::pair<float, float>> visible; };
  const float root = std::sqrt((-8 + 8.999995f) / 0.17f);
  const std::vector<Case> cases = {
      {"Y=-.16X^2+8", {{-10, 10}}},                    // touches the top at its vertex
      {"Y=.01X^2-9", {}},                              // touches the bottom corners only
      {"Y=.17*X^2-8.999995", {{-10, -root}, {root, 10}}},
      {"Y=-1.6*X-7.999995", {{-10, 0.0000031f}}},
      {"X^2+(Y-3)^2=25", {{-5, 5}}},                   // top touches the upper edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    plot(c.text);
    auto cov = coverage();
    ASSERT_EQ(cov.size(), c.visible.size());
    for (size_t k = 0; k < cov.size(); ++k) {
      EXPECT_NEAR(cov[k].first, c.visible[k].first, 1e-3);
      EXPECT_NEAR(cov[k].second, c.visible[k].second, 1e-3);
    }
    for (const Seg& g : segs) {
      EXPECT_TRUE(insideWindow(g.x1, g.y1)) << g.x1 << "," << g.y1;
      EXPECT_TRUE(insideWindow(g.x2, g.y2)) << g.x2 << "," << g.y2;
    }
  }
}

// The extreme points of an ellipse count only inside the window, with no tolerance: a circle
// whose extremes lie just outside x = -10 and 10 keeps its real crossings and draws its arcs.
TEST_F(ConicTable, EllipseExtremesJustOutsideTheWindow) {
  plot("X^2+Y^2=100.0001");
  const graph::State& s = graph::state();
  EXPECT_EQ(s.QGT, 11);
  // The lower half, plotted last.
  const Pt lower[] = {{-10, -0.0097656f}, {-6.0000086f, -8}, {6.0000086f, -8}, {10, -0.0097656f}};
  ASSERT_EQ(s.QU, 4);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(s.QRR[k + 1], lower[k].i, 1e-5) << "point " << k + 1;
    EXPECT_NEAR(s.QSS[k + 1], lower[k].d, 1e-5) << "point " << k + 1;
  }
  const auto cov = coverage();
  const std::pair<float, float> arcs[] = {{-10, -6}, {6, 10}};
  ASSERT_EQ(cov.size(), std::size(arcs));
  for (size_t k = 0; k < cov.size(); ++k) {
    EXPECT_NEAR(cov[k].first, arcs[k].first, 1e-3);
    EXPECT_NEAR(cov[k].second, arcs[k].second, 1e-3);
  }
  int drawnBelow = 0, drawnAbove = 0;
  for (const Seg& g : segs) {
    EXPECT_TRUE(insideWindow(g.x1, g.y1)) << g.x1 << "," << g.y1;
    EXPECT_TRUE(insideWindow(g.x2, g.y2)) << g.x2 << "," << g.y2;
    EXPECT_NEAR(g.x2 * g.x2 + g.y2 * g.y2, 100.0001f, 0.05f) << g.x2 << "," << g.y2;
    if (!g.dot()) ++(g.y2 < 0 ? drawnBelow : drawnAbove);
  }
  EXPECT_GT(drawnBelow, 50);
  EXPECT_GT(drawnAbove, 50);
}

}  // namespace
