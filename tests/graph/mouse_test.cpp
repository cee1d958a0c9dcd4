/*
 * Tests the mouse readout under the fixed grid of screen class 2, and the cursor switch over the
 * equation line. readoutText is checked on its own against format strings. The Readout fixture
 * sets the shell's screen fields, opens a 641 × 441 window, fixes the grid, records the origin's
 * pixel and calls INITMOUSEREADOUT. After that, each mouseAt moves the test mouse and calls
 * SHOWMOUSEXY. Pixel counts in the readout's erase rows show what each call drew or left alone.
 */
#include <gtest/gtest.h>

#include "graph/mouse.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "platform/canvas.h"
#include "platform/testdriver.h"
#include "platform/window.h"
#include "shell/state.h"

namespace {

// Each case is formatted with a tolerance of 0.00001, so the second case, which falls under it,
// prints as "0". The pi cases end with one extra byte after the digits.
TEST(ReadoutText, AsTheGridShowsIt) {
  struct Case { float v; const char* format; bool pi; const char* text; };
  const Case cases[] = {
      {0.0f, "###.##", false, "0"},       {0.000001f, "###.##", false, "0"},
      {-10.0f, "###.##", false, "-10.00"}, {8.0f, "##.##", false, "8.00"},
      {0.5f, "###.##", false, ".50"},     {-0.5f, "###.##", false, "-.50"},
      {3.14159f, "##.##", false, "3.14"}, {-7.25f, "##.##", false, "-7.25"},
      {1.0f, "###.##", true, "1.00\xB9"}, {-0.25f, "##.##", true, "-.25\xB9"},
      // A number too wide for its format keeps to the format's characters: fewer decimals, or
      // the exponent form.
      {12345.5f, "###.##", false, "12346"},  {99.996f, "##.##", false, "100.0"},
      {-1.7e38f, "##########", false, "-1.7E+38"}, {-4.4999997e36f, "######.###", false, "-4.5E+36"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(graph::readoutText(c.v, 0.00001f, c.format, c.pi), c.text) << c.v;
}

// The readout under the games' grid on screen class 2.
class Readout : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::test::reset();
    shell::resetState();
    graph::resetState();
    shell::State& sh = shell::state();
    sh.ZSCREEN = 2;
    sh.ZSCALE = 2;
    sh.ZSCALEN = 2;
    sh.ZSCALED = 1;
    sh.ZWX1 = 0;
    sh.ZWY1 = 0;
    sh.ZWX2 = 640;
    sh.ZWY2 = 440;
    plat::openWindow(1, "Plimshot", {0, 0, 641, 441});
    plat::setPort(1);
    graph::setFixedGrid({0, 20, 2, 1, -4});
    sh.ZEROSCRX = graph::QLFINT(0);
    sh.ZEROSCRY = graph::QMFINT(0);
    graph::INITMOUSEREADOUT();
  }
  void mouseAt(int h, int v) {
    plat::test::setMouse(1, {h, v}, false);
    graph::SHOWMOUSEXY();
  }
  // Ink in a column band of the readout's rows.
  int inkIn(int from, int to) {
    const graph::State& s = graph::state();
    int n = 0;
    // Columns run half-open, from `from` up to but not including `to`, while rows include both
    // ZMSERASEY1 and ZMSERASEY2. This matches the paintRect calls below, which add 1 to the
    // bottom.
    for (int h = from; h < to; ++h)
      for (int v = s.ZMSERASEY1; v <= s.ZMSERASEY2; ++v)
        if ((plat::pixelAt(1, h, v) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
  }
};

TEST_F(Readout, ValuesAtTheEdgesAxesAndBetween) {
  const graph::State& s = graph::state();
  // The grid spans columns 120 to 520 for x from -10 to 10, and rows 12 to 332 for y from 8 to -8,
  // so one unit is 20 pixels each way.
  EXPECT_EQ(s.ZMSLX, 120);
  EXPECT_EQ(s.ZMSUX, 520);
  EXPECT_EQ(s.ZMSLY, 12);
  EXPECT_EQ(s.ZMSUY, 332);
  EXPECT_EQ(s.MOUSEMESSYSCR, 425);
  struct Case { int h, v; float x, y; };
  const Case cases[] = {
      {320, 100, 0.0f, 8 - 88 / 20.0f}, {120, 12, -10, 8}, {520, 332, 10, -8},
      {330, 172, 0.5f, 0}, {310, 182, -0.5f, -0.5f},
  };
  for (const Case& c : cases) {
    mouseAt(c.h, c.v);
    EXPECT_FLOAT_EQ(s.ZMSXVAL, c.x) << c.h;
    EXPECT_FLOAT_EQ(s.ZMSYVAL, c.y) << c.v;
  }
  EXPECT_EQ(shell::state().ZMOUSESHOWN, -1);
}

TEST_F(Readout, OnlyTheChangedNumberIsRedrawn) {
  mouseAt(330, 100);
  const graph::State& s = graph::state();
  ASSERT_GT(inkIn(s.ZMSXPRLOC, s.ZMSXPRLOC + s.ZOOMPRINTXLEN), 0);
  const int yFrom = s.ZMSYPRLOC, yTo = s.ZMSYPRLOC + s.ZOOMPRINTYLEN;
  const int yInk = inkIn(yFrom, yTo);
  ASSERT_GT(yInk, 0);
  // Blot the Y number out; moving along the row leaves the blot alone.
  plat::paintRect({yFrom, s.ZMSERASEY1, yTo, s.ZMSERASEY2 + 1});
  // blot counts the ink after painting, so any redraw of the Y number, which erases its band
  // first, lowers the count.
  const int blot = inkIn(yFrom, yTo);
  mouseAt(340, 100);
  EXPECT_EQ(inkIn(yFrom, yTo), blot);
  // A move down the column writes it again.
  mouseAt(340, 110);
  EXPECT_LT(inkIn(yFrom, yTo), blot);
  // The same pixel again draws nothing.
  plat::paintRect({yFrom, s.ZMSERASEY1, yTo, s.ZMSERASEY2 + 1});
  mouseAt(340, 110);
  EXPECT_EQ(inkIn(yFrom, yTo), blot);
}

TEST_F(Readout, LeavingTheGridErasesItAll) {
  mouseAt(330, 100);
  const graph::State& s = graph::state();
  ASSERT_GT(inkIn(s.MOUSEMESSXSCR, s.ZMSYPRLOC + s.ZOOMPRINTYLEN), 0);
  // Column 600 lies right of the grid's last column 520, so the whole readout is erased,
  // ZMOUSESHOWN drops to 0 and HOLDZMSONE is set to -1000.
  mouseAt(600, 100);
  EXPECT_EQ(inkIn(s.MOUSEMESSXSCR, s.ZMSYPRLOC + s.ZOOMPRINTYLEN), 0);
  EXPECT_EQ(shell::state().ZMOUSESHOWN, 0);
  EXPECT_EQ(s.HOLDZMSONE, -1000);
  // Re-entering the grid sets ZMOUSESHOWN again and redraws the label to the left of the X number.
  mouseAt(330, 100);
  EXPECT_EQ(shell::state().ZMOUSESHOWN, -1);
  EXPECT_GT(inkIn(s.MOUSEMESSXSCR, s.ZMSXPRLOC), 0);   // "Mouse is at X =" again
}

TEST_F(Readout, CursorFollowsTheEquationLine) {
  graph::State& s = graph::state();
  s.ZCURSLX = 10;
  s.ZCURSUX = 300;
  s.ZCURSLY = 350;
  s.ZCURSUY = 370;
  // The cursor box is inclusive: h = 300 equals ZCURSUX and counts as inside (type 1), while h =
  // 301 falls outside (type 0).
  plat::test::setMouse(1, {300, 370}, false);
  graph::CHECKCURSOR();
  EXPECT_EQ(shell::state().ZCURSORTYPE, 1);
  plat::test::setMouse(1, {301, 370}, false);
  graph::CHECKCURSOR();
  EXPECT_EQ(shell::state().ZCURSORTYPE, 0);
  // ARROWCURSOR clears ZCHECKCURSOR even though it was set to -1 beforehand.
  shell::state().ZCHECKCURSOR = -1;
  graph::ARROWCURSOR();
  EXPECT_EQ(shell::state().ZCHECKCURSOR, 0);
}

}  // namespace
