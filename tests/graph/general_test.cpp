#include <cmath>

#include "tests/graph/plot_fixture.h"

namespace {

// The Expert game's grid with no board: samples on hundredths, every segment drawn.
class GeneralPlot : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    shell::state().ZPART = 1;
  }
};

TEST_F(GeneralPlot, LogStartsNearTheLowerEdgeByBisection) {
  plot("Y=LOG(X)");
  ASSERT_FALSE(segs.empty());
  const Seg& first = segs.front();
  // Eight bisections between the undefined sample 0 and the defined 0.1.
  EXPECT_GT(first.x1, 0.0f);
  EXPECT_LT(first.x1, 0.1f / 128);
  EXPECT_NEAR(first.y1, std::log(first.x1), 1e-4);
  EXPECT_LT(first.y1, -7.0f);
  EXPECT_NEAR(first.x2, 0.1f, 1e-5);
  EXPECT_EQ(graph::state().QANY, 1);
}

TEST_F(GeneralPlot, SquareRootEndsAtItsDomainEnd) {
  plot("Y=SQR(0.05-X)");
  ASSERT_FALSE(segs.empty());
  const Seg& last = segs.back();
  EXPECT_LE(last.x2, 0.05f);
  EXPECT_GT(last.x2, 0.05f - 0.1f / 128);
  EXPECT_NEAR(last.x1, 0.0f, 1e-5);
}

TEST_F(GeneralPlot, SteepCrossingIsOneChordFromEdgeToEdge) {
  plot("Y=-400*ATN(X-0.05)");
  int chords = 0;
  for (const Seg& g : segs)
    if (g.y1 == 8.0f && g.y2 == -8.0f) {
      ++chords;
      // The chord between the samples 0 and 0.1, cut at both edges.
      const float top = -400 * std::atan(-0.05f), span = 2 * top;
      EXPECT_NEAR(g.x1, 0.1f * (top - 8) / span, 1e-4);
      EXPECT_NEAR(g.x2, 0.1f * (top + 8) / span, 1e-4);
    }
  EXPECT_EQ(chords, 1);
}

TEST_F(GeneralPlot, TangentIsStrokedAtEachAsymptote) {
  graph::State& s = graph::state();
  s.QLY = -100;
  s.QUY = 100;
  plot("Y=TAN(X)");
  // At each of the six asymptotes in -10..10: a stroke up to the top at the sample before it and
  // one up from the bottom at the sample after it.
  std::vector<float> upStrokes, fromBottom;
  for (const Seg& g : segs) {
    if (g.x1 != g.x2 || g.dot()) continue;
    if (g.y2 == 100.0f) upStrokes.push_back(g.x1);
    if (g.y1 == -100.0f) fromBottom.push_back(g.x1);
  }
  ASSERT_EQ(upStrokes.size(), 6u);
  ASSERT_EQ(fromBottom.size(), 6u);
  const float pi = 3.14159265f;
  for (int k = 0; k < 6; ++k) {
    float asymptote = (static_cast<float>(k) - 2.5f) * pi;
    EXPECT_LT(upStrokes[size_t(k)], asymptote);
    EXPECT_GT(upStrokes[size_t(k)], asymptote - 0.1f);
    EXPECT_GT(fromBottom[size_t(k)], asymptote);
    EXPECT_LT(fromBottom[size_t(k)], asymptote + 0.1f);
  }
}

// Between the samples 0 and 0.1 the root is undefined on (0.04, 0.06): the jump search meets it,
// and the graph breaks there instead of drawing a chord across.
TEST_F(GeneralPlot, UndefinedMidpointIsABreak) {
  plot("Y=SQR((X-0.05)^2-0.0001)*100+X*20");
  bool endsBefore = false, startsAfter = false;
  for (const Seg& g : segs) {
    EXPECT_FALSE(std::min(g.x1, g.x2) < 0.045f && std::max(g.x1, g.x2) > 0.055f) << g.x1 << " " << g.x2;
    if (g.x2 > 0.039f && g.x2 <= 0.04f) endsBefore = true;
    if (g.x1 >= 0.06f && g.x1 < 0.061f) startsAfter = true;
  }
  EXPECT_TRUE(endsBefore);
  EXPECT_TRUE(startsAfter);
}

TEST_F(GeneralPlot, NothingOnTheScreen) {
  plot("Y=SIN(X)");
  ASSERT_EQ(graph::state().QANY, 1);
  plot("Y=SQR(X-100)");
  EXPECT_EQ(graph::state().QANY, 0);
  EXPECT_TRUE(segs.empty());
}

TEST_F(GeneralPlot, GameGridTakes201Samples) {
  plot("Y=SIN(X)");
  // A dot at the first sample, then one segment per sample.
  ASSERT_EQ(segs.size(), 201u);
  EXPECT_TRUE(segs.front().dot());
  EXPECT_EQ(segs.front().x1, -10.0f);
  EXPECT_EQ(segs.back().x2, 10.0f);
  // Every sample is a whole number of hundredths.
  for (const Seg& g : segs)
    EXPECT_EQ(static_cast<float>(std::lrint(g.x2 * 100.0f)) * 0.01f, g.x2);
}

TEST_F(GeneralPlot, XOfYIsSampledAlongY) {
  plot("X=SIN(Y)*3");
  ASSERT_EQ(segs.size(), 161u);
  EXPECT_EQ(segs.front().y1, -8.0f);
  EXPECT_EQ(segs.back().y2, 8.0f);
  for (const Seg& g : segs) EXPECT_NEAR(g.x2, 3 * std::sin(g.y2), 1e-5);
}

TEST_F(GeneralPlot, CurvelabStepsByOneDotAndEndsOnTheBound) {
  shell::state().ZPART = 2;
  shell::state().ZPROGRAM = 1;
  graph::State& s = graph::state();
  s.QUX = 9.99f;   // not a whole number of dots from the left bound
  graph::state().GSAVEDSEGINDEX = graph::state().GSAVEDSEGINDEXLAST = 0;
  graph::state().GSAVEDXLIMIT = 3000;
  plot("Y=SIN(X)");
  ASSERT_GT(segs.size(), 300u);
  EXPECT_NEAR(segs[1].x2 - segs[1].x1, s.QXN, 1e-5);
  EXPECT_EQ(segs.back().x2, 9.99f);
}

TEST_F(GeneralPlot, TinyRangeBeyondFloatSpacingFinishes) {
  shell::state().ZPART = 2;
  shell::state().ZPROGRAM = 1;
  graph::State& s = graph::state();
  s.QLX = 9999;
  s.QUX = 9999.1f;
  s.QXN = (s.QUX - s.QLX) / 400;   // below the float spacing at 9999
  s.QTX = 0.0001f * (s.QUX - s.QLX) / 400;
  s.QLY = -2;
  s.QUY = 2;
  plot("Y=SIN(X)");
  EXPECT_EQ(s.QANY, 1);
  EXPECT_FALSE(segs.empty());
  // The conic plotter's pieces count their samples the same way.
  plot("Y=X-9999.05");
  EXPECT_EQ(graph::state().QGT, 3);
  ASSERT_FALSE(segs.empty());
  EXPECT_FLOAT_EQ(segs.back().x2, 9999.1f);
}

// Every segment end lies on its curve, on the window edge it was clipped to, or beside a vertex
// within half a dot; and none lies outside the window.
TEST_F(GeneralPlot, EverySegmentLiesOnItsCurve) {
  struct Curve { const char* text; std::function<double(double, double)> f; };
  const std::vector<Curve> curves = {
      {"Y=X^3/20", [](double x, double y) { return y - x * x * x / 20; }},
      {"Y=5*SIN(X)", [](double x, double y) { return y - 5 * std::sin(x); }},
      {"Y=TAN(X)", [](double x, double y) { return y - std::tan(x); }},
      {"Y=SQR(0.05-X)", [](double x, double y) { return y - std::sqrt(std::max(0.0, 0.05 - x)); }},
      {"Y=LOG(X)", [](double x, double y) { return y - std::log(x); }},
      {"X=Y^3/10-2", [](double x, double y) { return x - (y * y * y / 10 - 2); }},
      {"Y=X^2-3", [](double x, double y) { return y - (x * x - 3); }},
      {"X=(Y-2)^2-5", [](double x, double y) { return x - ((y - 2) * (y - 2) - 5); }},
      {"X^2+Y^2=25", [](double x, double y) { return x * x + y * y - 25; }},
      {"(X-2)^2/4+(Y+1)^2=30", [](double x, double y) { return (x - 2) * (x - 2) / 4 + (y + 1) * (y + 1) - 30; }},
      {"Y^2-X^2=4", [](double x, double y) { return y * y - x * x - 4; }},
      {"X^2-Y^2=4", [](double x, double y) { return x * x - y * y - 4; }},
      {"XY=4", [](double x, double y) { return x * y - 4; }},
      {"X=4/Y", [](double x, double y) { return x * y - 4; }},
      {"Y=1/(X-2)+1", [](double x, double y) { return (y - 1) * (x - 2) - 1; }},
      {"X=-2/(Y+3)-1", [](double x, double y) { return (x + 1) * (y + 3) + 2; }},
      {"Y=2X+1", [](double x, double y) { return y - 2 * x - 1; }},
      {"X=3", [](double x, double) { return x - 3; }},
      {"X^2-Y^2=0", [](double x, double y) { return x * x - y * y; }},
  };
  const double halfDot = 0.5 * double(graph::state().QYN);
  for (const Curve& c : curves) {
    SCOPED_TRACE(c.text);
    SetUp();
    plot(c.text);
    ASSERT_FALSE(segs.empty());
    for (const Seg& g : segs) {
      for (auto [x, y] : {std::pair{g.x1, g.y1}, std::pair{g.x2, g.y2}}) {
        EXPECT_TRUE(insideWindow(x, y)) << x << "," << y;
        const bool onEdge = double(std::abs(y - 8)) < 1e-4 || double(std::abs(y + 8)) < 1e-4 ||
                            double(std::abs(x - 10)) < 1e-4 || double(std::abs(x + 10)) < 1e-4;
        // Distance to the curve from the residual and its gradient.
        const double h = 1e-4, r = c.f(x, y);
        const double dx = double(x), dy = double(y);
        const double gx = (c.f(dx + h, dy) - c.f(dx - h, dy)) / (2 * h);
        const double gy = (c.f(dx, dy + h) - c.f(dx, dy - h)) / (2 * h);
        const double dist = std::abs(r) / std::max(1e-9, std::hypot(gx, gy));
        if (!onEdge) { EXPECT_LT(dist, halfDot + 1e-3) << x << "," << y; }
      }
    }
  }
}

}  // namespace
