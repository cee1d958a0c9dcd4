#include <array>
#include <string>

#include "graph/hittest.h"
#include "graph/hooks.h"
#include "graph/sound.h"
#include "graph/plot.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/window.h"
#include "tests/graph/plot_fixture.h"

namespace {

// A board of the test's own, 21 by 21, that fails the test if read outside.
class SmallBoard : public graph::Lattice {
 public:
  void put(int c, int r, int16_t what) {
    g[size_t(c)][size_t(r)] = what;
    ++nx[size_t(c)];
    ++ny[size_t(r)];
    if (what == 1) ++gl;
  }
  // At a grid point of the games' grid (columns X + 10, rows Y + 8).
  void putAt(int x, int y, int16_t what) { put(x + 10, y + 8, what); }
  int16_t at(int x, int y) const { return g[size_t(x + 10)][size_t(y + 8)]; }

  int16_t LX() const override { return -10; }
  int16_t LY() const override { return -8; }
  int16_t& G(int c, int r) override {
    if (c < 0 || c > 20 || r < 0 || r > 20) ADD_FAILURE() << "board read at " << c << "," << r;
    return g[size_t(std::clamp(c, 0, 20))][size_t(std::clamp(r, 0, 20))];
  }
  int16_t& NX(int c) override { return nx[size_t(std::clamp(c, 0, 20))]; }
  int16_t& NY(int r) override { return ny[size_t(std::clamp(r, 0, 20))]; }
  int16_t& NP() override { return np; }
  int16_t& PN() override { return pn; }
  int16_t& GL() override { return gl; }
  int16_t PLIMHITBYSHOT() const override { return shot; }
  void drawHitPlim() override { ++plimSprites; }
  void drawHitAbsorber() override { ++absorberSprites; }
  void SHOWSCORE() override { ++scoreShown; }

  std::array<std::array<int16_t, 21>, 21> g{};
  std::array<int16_t, 21> nx{}, ny{};
  int16_t np = 0, pn = 0, gl = 0, shot = 4;
  int plimSprites = 0, absorberSprites = 0, scoreShown = 0;
};

class HitTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    board = SmallBoard();
    graph::hooks().lattice = &board;
    shell::state().ZPART = 0;   // the Novice game
    shell::state().ZONSOUND = -1;
    shell::state().ZREFRESHING = 0;
    plat::test::clearSoundRequests();
  }
  // One segment straight into the segment output, X independent.
  void segment(float a, float b, float c, float d) {
    graph::State& s = graph::state();
    s.QKA = a;
    s.QKB = b;
    s.QKC = c;
    s.QKD = d;
    s.QKF[0] = d;
    graph::SEGMENTOUT();
  }
  SmallBoard board;
};

TEST_F(HitTest, LineHitsThePlimOnItsRowAndGoesOn) {
  board.putAt(3, 0, 1);
  std::vector<Seg> atHit;
  uint32_t before = plat::ticks();
  plot("Y=0");
  EXPECT_EQ(board.at(3, 0), -4);
  EXPECT_EQ(board.np, 1);
  EXPECT_EQ(board.pn, 1);
  EXPECT_EQ(board.gl, 0);
  EXPECT_EQ(board.nx[13], 0);
  EXPECT_EQ(board.ny[8], 0);
  EXPECT_EQ(board.plimSprites, 1);
  EXPECT_EQ(board.scoreShown, 1);
  EXPECT_EQ(plat::test::soundRequests(), std::vector<std::string>{"sound1.aiff"});
  EXPECT_GE(plat::ticks() - before, 30u);   // the half-second pause
  // The hit came at the end of the segment from 2.5 to 2.6; the line goes on to the edge.
  bool hitSegment = false;
  for (const Seg& g : segs)
    if (std::abs(g.x1 - 2.5f) < 1e-3f && std::abs(g.x2 - 2.6f) < 1e-3f) hitSegment = true;
  EXPECT_TRUE(hitSegment);
  EXPECT_FLOAT_EQ(segs.back().x2, 10.0f);
  EXPECT_EQ(graph::state().QHALT, 0);
}

TEST_F(HitTest, EndPointAndCrossingDistances) {
  struct Case { float a, b, c, d; bool hit; };
  const Case cases[] = {
      {2.46f, 1.0f, 2.54f, 0.0f, true},    // ends on the row 0.46 away
      {2.46f, 1.0f, 2.52f, 0.0f, false},   // ends on the row 0.48 away, crosses no closer
      {2.9f, 0.5f, 3.0f, -0.5f, true},     // crosses the row 0.05 away
      {2.50f, 0.3f, 2.60f, 0.2f, true},    // an end off the row, 0.45 away
      {2.40f, 0.0f, 2.50f, 0.0f, false},   // starts in column 2
      {3.45f, 0.0f, 3.50f, 0.0f, false},   // starts in column 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "," << c.b << " - " << c.c << "," << c.d);
    SetUp();
    board.putAt(3, 0, 1);
    segment(c.a, c.b, c.c, c.d);
    EXPECT_EQ(board.at(3, 0) < 0, c.hit);
  }
}

// Sampled along Y, rows and columns change roles.
TEST_F(HitTest, GraphsAlongYTestTheirRow) {
  struct Case { const char* text; bool hit; };
  for (Case c : {Case{"X=0", true}, Case{"X=0.46", true}, Case{"X=0.48", false}, Case{"X=(Y-3)^2", true},
                 Case{"X=(Y-3)^2+0.5", false}}) {
    SCOPED_TRACE(c.text);
    SetUp();
    board.putAt(0, 3, 1);
    plot(c.text);
    EXPECT_EQ(board.at(0, 3) < 0, c.hit);
    EXPECT_EQ(board.np, c.hit ? 1 : 0);
  }
}

// A crossing hit draws the segment only as far as the crossing.
TEST_F(HitTest, CrossingHitDrawsUpToTheCrossing) {
  plat::openWindow(1, "Plimshot", {0, 0, 641, 441});
  plat::setPort(1);
  shell::State& sh = shell::state();
  sh.ZWX1 = 0;
  sh.ZWY1 = 0;
  sh.ZWX2 = 640;
  sh.ZWY2 = 440;
  board.putAt(3, 0, 1);
  segment(2.9f, 2.0f, 3.0f, -2.0f);
  ASSERT_EQ(board.at(3, 0), -4);
  auto inked = [](float x, float y) {
    return (plat::pixelAt(1, static_cast<int>(graph::QLF(x)), static_cast<int>(graph::QMF(y))) & 0xFFFFFF) !=
           0xFFFFFFu;
  };
  EXPECT_TRUE(inked(2.9f, 2.0f));
  EXPECT_TRUE(inked(2.925f, 1.0f));
  EXPECT_FALSE(inked(2.975f, -1.0f));
  EXPECT_FALSE(inked(3.0f, -2.0f));
  // The clip is back to the drawing area widened by a pixel, within the window.
  EXPECT_EQ(plat::clipRegion(), (plat::Rect{0, 0, 641, 441}));
}

TEST_F(HitTest, NothingOutsideTheBoardIsRead) {
  board.putAt(10, 8, 1);
  board.putAt(-10, -8, 1);
  segment(10.5f, 8.0f, 10.6f, 8.0f);     // column 21
  segment(-10.8f, 0.0f, -10.7f, 0.0f);   // column -1
  segment(9.9f, 12.4f, 10.0f, 13.6f);    // rows 20 to 22 of column 20
  EXPECT_EQ(board.np, 0);
}

TEST_F(HitTest, AbsorberStopsTheGraphAtTheCrossing) {
  board.putAt(3, 0, 2);
  board.putAt(5, 2, 1);
  plot("Y=X-3");
  EXPECT_EQ(graph::state().QHALT, -1);
  EXPECT_EQ(board.at(3, 0), 2);
  EXPECT_EQ(board.at(5, 2), 1);
  EXPECT_EQ(board.np, 0);
  EXPECT_EQ(board.absorberSprites, 1);
  for (const Seg& g : segs) EXPECT_LE(g.x2, 3.1f);
  EXPECT_EQ(plat::test::soundRequests(), std::vector<std::string>{"soundAbsorber.aiff"});
  // It stops later graphs too.
  plot("Y=X-3");
  EXPECT_EQ(graph::state().QHALT, -1);
  EXPECT_EQ(board.at(5, 2), 1);
}

TEST_F(HitTest, ThirteenPlimsPlayThirteenSoundsAndScore8191) {
  std::vector<std::string> expected;
  for (int k = 0; k < 13; ++k) {
    board.putAt(k - 6, 0, 1);
    expected.push_back("sound" + std::to_string(k + 1) + ".aiff");
  }
  plot("Y=0");
  EXPECT_EQ(board.np, 8191);
  EXPECT_EQ(board.pn, 13);
  EXPECT_EQ(board.gl, 0);
  EXPECT_EQ(plat::test::soundRequests(), expected);
}

TEST_F(HitTest, RefreshAndSoundOffChangeTheSameStateSilently) {
  struct Run { int16_t refreshing, sound; bool sounds, pause; };
  for (Run r : {Run{-1, -1, false, false}, Run{0, 0, false, true}, Run{0, -1, true, true}}) {
    SetUp();
    shell::state().ZREFRESHING = r.refreshing;
    shell::state().ZONSOUND = r.sound;
    board.putAt(-2, 0, 1);
    board.putAt(4, 0, 1);
    board.putAt(6, 0, 2);
    uint32_t before = plat::ticks();
    plot("Y=0");
    EXPECT_EQ(board.np, 3);
    EXPECT_EQ(board.pn, 2);
    EXPECT_EQ(board.gl, 0);
    EXPECT_EQ(board.at(-2, 0), -4);
    EXPECT_EQ(board.at(4, 0), -4);
    EXPECT_EQ(board.nx[8], 0);
    EXPECT_EQ(board.ny[8], 1);     // the absorber stays counted
    EXPECT_EQ(graph::state().QHALT, -1);
    EXPECT_EQ(!plat::test::soundRequests().empty(), r.sounds);
    EXPECT_EQ(plat::ticks() - before >= 60, r.pause);
  }
}

TEST_F(HitTest, HitSoundsRiseWithTheOrderAndStopAfterThirteen) {
  for (int16_t pn = -1; pn <= 14; ++pn) graph::HitPlim(pn);
  std::vector<std::string> expected;
  for (int k = 1; k <= 13; ++k) expected.push_back("sound" + std::to_string(k) + ".aiff");
  EXPECT_EQ(plat::test::soundRequests(), expected);
}

TEST_F(HitTest, CurvelabRecordsAtMost749SegmentsOfASlot) {
  shell::state().ZPART = 2;
  shell::state().ZPROGRAM = 1;
  plat::openWindow(1, "Curvelab", {0, 0, 640, 440});
  plat::setPort(1);
  graph::State& s = graph::state();
  s.GSAVEDSEGINDEX = s.GSAVEDSEGINDEXLAST = 3000;   // the second slot
  s.GSAVEDXLIMIT = 6000;
  for (int k = 1; k <= 750; ++k) {
    s.ZX1 = s.ZX2 = static_cast<int16_t>(k % 600);
    s.ZY1 = 10;
    s.ZY2 = static_cast<int16_t>(k == 750 ? 400 : 20);
    graph::PLOTSEGMENT();
  }
  EXPECT_EQ(s.GSAVEDSEGINDEX, 3000 + 4 * 749);
  EXPECT_EQ(s.GSAVEDSEGINDEXLAST, s.GSAVEDSEGINDEX);
  EXPECT_EQ(s.GRAPHSAVED[3001], 1);
  EXPECT_EQ(s.GRAPHSAVED[size_t(3000 + 4 * 749)], 20);   // the 749th segment's last value
  EXPECT_EQ(s.GRAPHSAVED[size_t(3000 + 4 * 749 + 4)], 0);
  // The 750th is drawn all the same.
  EXPECT_EQ(plat::pixelAt(1, 150, 300) & 0xFFFFFF, 0u);
}

}  // namespace
