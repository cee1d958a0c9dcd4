// The grid: scale, lattice dots, axes and ticks for each grid and for bounds the student sets,
// the pi axes, and the mouse coordinate readout.
#include <set>

#include "graph/mouse.h"
#include "tests/curvelab/fixture.h"

namespace {

using namespace curvetest;

// The distinct pixel columns and rows of the recorded dots.
std::set<int> dotColumns() {
  const curvelab::State& s = curvelab::state();
  std::set<int> c;
  for (int i = 0; i + 1 < s.GRIDDOTSINDEXLAST; i += 2) c.insert(s.GRIDDOTS[static_cast<std::size_t>(i)]);
  return c;
}
std::set<int> dotRows() {
  const curvelab::State& s = curvelab::state();
  std::set<int> r;
  for (int i = 0; i + 1 < s.GRIDDOTSINDEXLAST; i += 2) r.insert(s.GRIDDOTS[static_cast<std::size_t>(i + 1)]);
  return r;
}
std::set<int> spacing(const std::set<int>& v) {
  std::set<int> d;
  for (auto it = v.begin(); std::next(it) != v.end(); ++it) d.insert(*std::next(it) - *it);
  return d;
}

struct GridCase {
  const char* name;
  int item;
  int firstColumn, lastColumn, columnStep, firstRow, lastRow, rowStep;
  int dots, lines;
};

class Grids : public CurvelabTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(Grids, HaveTheirScaleLatticeAndLines) {
  const GridCase& c = GetParam();
  startGrid(c.item);
  const graph::State& g = G();
  EXPECT_EQ(g.QXLEFT, c.item == kSquareGrid ? 160 : 120);
  EXPECT_EQ(g.QYTOP, 12);
  EXPECT_EQ(g.QYDOTS, 20 * (c.item == kTrigGrid ? 16.0f / 10 : 1));
  EXPECT_EQ(C().GRIDDOTSINDEXLAST / 2, c.dots);
  EXPECT_EQ(C().GRIDLINESINDEXLAST / 4, c.lines);
  const std::set<int> columns = dotColumns(), rows = dotRows();
  EXPECT_EQ(*columns.begin(), c.firstColumn);
  EXPECT_EQ(*columns.rbegin(), c.lastColumn);
  EXPECT_EQ(spacing(columns), std::set<int>{c.columnStep});
  EXPECT_EQ(*rows.begin(), c.firstRow);
  EXPECT_EQ(*rows.rbegin(), c.lastRow);
  EXPECT_EQ(spacing(rows), std::set<int>{c.rowStep});
  // (0, 0) at (320, 172): both axes cross there; the dots are drawn, the lattice between blank.
  EXPECT_EQ(Z().ZEROSCRX, 320);
  EXPECT_EQ(Z().ZEROSCRY, 172);
  EXPECT_FALSE(blank(320, 100));
  EXPECT_FALSE(blank(200, 172));
  EXPECT_FALSE(blank(c.firstColumn + c.columnStep, c.firstRow + c.rowStep));
  EXPECT_TRUE(blank(c.firstColumn + c.columnStep + c.columnStep / 2, c.firstRow + c.rowStep + c.rowStep / 2));
  if (c.item != kRectGrid) screenshot(c.item == kTrigGrid ? "curvelab-trig-grid" : "curvelab-square-grid");
}

INSTANTIATE_TEST_SUITE_P(
    Class2, Grids,
    ::testing::Values(GridCase{"rectangular", kRectGrid, 120, 520, 20, 12, 332, 20, 357, 44},
                      GridCase{"trigonometric", kTrigGrid, 120, 520, 50, 12, 332, 32, 99, 22},
                      GridCase{"square", kSquareGrid, 160, 480, 20, 12, 332, 20, 289, 36}),
    [](const auto& param) { return std::string(param.param.name); });

// The default grid's half-axes carry a longer tick at 5 and -5; no other grid does.
TEST_F(CurvelabTest, OnlyTheDefaultGridMarksTheMiddleOfItsHalfAxes) {
  startGrid(kRectGrid);
  // X = 5 is column 420: its long tick reaches 8 pixels from the axis, a plain one 4.
  EXPECT_FALSE(blank(420, 172 - 7));
  EXPECT_TRUE(blank(440, 172 - 7));
  startGrid(kSquareGrid);
  EXPECT_TRUE(blank(420, 172 - 7));
}

// X bounds 5 to 15 leave out X = 0: no Y axis and no ticks on it, while the dots still stand
// on whole numbers.
TEST_F(CurvelabTest, BoundsThatExcludeZeroDrawNoAxisThere) {
  startGrid();
  ASSERT_TRUE(play(setBounds("5", "15", "", "")));
  EXPECT_EQ(C().JLXF, 5);
  EXPECT_EQ(Z().ZEROSCRX, -1);
  const std::set<int> columns = dotColumns();
  EXPECT_EQ(*columns.begin(), 120);
  EXPECT_EQ(*columns.rbegin(), 520);
  EXPECT_EQ(spacing(columns), std::set<int>{40});
  // No column inside the frame is dark over the grid's height: there is no vertical axis.
  for (int x = 122; x < 520; ++x) {
    int dark = 0;
    for (int y = 14; y < 332; ++y) dark += !blank(x, y);
    ASSERT_LT(dark, 40) << "column " << x;
  }
  EXPECT_FALSE(blank(300, 172));  // the X axis is there
}

struct StepCase {
  const char* name;
  const char* lower;
  const char* upper;
  int pixels;    // between ticks
  int ticks;
};

class TickSteps : public CurvelabTest, public ::testing::WithParamInterface<StepCase> {};

// The step is 1, 2 or 5 times a power of ten of half the range (in multiples of pi on a pi axis),
// so the X axis of 400 pixels carries at most 21 ticks.
TEST_P(TickSteps, FollowTheRange) {
  const StepCase& c = GetParam();
  startGrid();
  ASSERT_TRUE(play(setBounds(c.lower, c.upper, "", "")));
  const std::set<int> columns = dotColumns();
  EXPECT_EQ(static_cast<int>(columns.size()), c.ticks);
  for (int d : spacing(columns)) EXPECT_NEAR(d, c.pixels, 1) << c.name;
  EXPECT_FALSE(blank(*columns.begin(), 172 - 3));  // a tick on the X axis
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TickSteps,
    ::testing::Values(StepCase{"r20", "-10", "10", 20, 21}, StepCase{"r10", "-5", "5", 40, 11},
                      StepCase{"r4", "-2", "2", 50, 9}, StepCase{"r3", "0", "3", 67, 7},
                      StepCase{"r40", "-20", "20", 50, 9}, StepCase{"r200", "-100", "100", 20, 21},
                      StepCase{"r2", "-1", "1", 20, 21}, StepCase{"r1", "0", "1", 40, 11},
                      StepCase{"r4pi", "-2p", "2p", 50, 9}, StepCase{"r2pi", "-p", "p", 20, 21}),
    [](const auto& param) { return std::string(param.param.name); });

struct PiCase {
  const char* lower;
  const char* upper;
  bool piAxis;
};

class PiAxes : public CurvelabTest, public ::testing::WithParamInterface<PiCase> {};

// An X axis is read in multiples of pi when its lower bound holds pi, or is 0 with an upper
// bound that holds pi.
TEST_P(PiAxes, FollowTheBoundTexts) {
  startGrid();
  ASSERT_TRUE(play(setBounds(GetParam().lower, GetParam().upper, "", "")));
  EXPECT_EQ(G().LABELXPI != 0, GetParam().piAxis);
  // The readout of the grid's right edge ends in pi only on a pi axis.
  plat::test::setMouse(win(), {520, 100}, false);
  ASSERT_TRUE(play(idleFor(2)));
  const plat::MacStr x = graph::readoutText(GetParam().piAxis ? C().JUXF / 3.1415927f : C().JUXF, G().QTX,
                                            G().PRINTX, GetParam().piAxis);
  EXPECT_EQ(x.back() == '\xB9', GetParam().piAxis);
  EXPECT_TRUE(showsText(G().ZMSXPRLOC, G().MOUSEMESSYSCR, x + ",", Z().ZSHOWMOUSESIZE, Z().ZSHOWMOUSEFACE)) << x;
}

INSTANTIATE_TEST_SUITE_P(Bounds, PiAxes,
                         ::testing::Values(PiCase{"-p", "p", true}, PiCase{"0", "2p", true},
                                           PiCase{"-1", "2p", false}, PiCase{"-2", "3", false}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// The readout on the default grid: two decimals, ".50" for 0.5, the bounds at the edges and 0 on
// the axis.
TEST_F(CurvelabTest, ReadoutShowsTheGridValueUnderTheMouse) {
  startGrid();
  struct Case {
    plat::Point at;
    const char* x;
    const char* y;
  };
  for (const Case& c : {Case{{330, 162}, ".50,", ".50"}, Case{{120, 12}, "-10.00,", "8.00"},
                        Case{{400, 172}, "4.00,", "0"}, Case{{320, 332}, "0,", "-8.00"}}) {
    plat::test::setMouse(win(), c.at, false);
    ASSERT_TRUE(play(idleFor(2)));
    const int size = Z().ZSHOWMOUSESIZE, face = Z().ZSHOWMOUSEFACE;
    EXPECT_TRUE(showsText(G().ZMSXPRLOC, G().MOUSEMESSYSCR, c.x, size, face)) << c.x;
    EXPECT_TRUE(showsText(G().ZMSYPRLOC, G().MOUSEMESSYSCR, c.y, size, face)) << c.y;
  }
  EXPECT_TRUE(showsText(G().MOUSEMESSXSCR, G().MOUSEMESSYSCR, "Mouse is at X", Z().ZSHOWMOUSESIZE,
                        Z().ZSHOWMOUSEFACE));
}

}  // namespace
