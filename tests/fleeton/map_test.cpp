// The city map: number boxes, picking, blockade bars, the fields that show them.
#include "fixture.h"
#include "fleeton/look.h"

namespace fleeton::testing {
namespace {

// The introduction's free practice: window 2 with the map and its numbers taking clicks.
class MapTest : public FleetonTest {
 protected:
  // Opens the introduction from the Programs menu and presses Continue 14 times, which reaches its
  // last step (Trace 14), where the map's numbers take clicks; every test below starts from this
  // free practice.
  void SetUp() override {
    FleetonTest::SetUp();
    plat::test::chooseMenu(kMenuPrograms, 1);
    pump();
    for (int i = 0; i < 14; ++i) press(kWinIntro, kBtnContinue);
    ASSERT_EQ(s.Trace, 14);
    ASSERT_TRUE(s.EnableNumbers);
  }
};

// hBox takes the column index x + 12 and vBox the row index y + 8. For example, x = -12 is index
// 0, giving 158..178, centred on street 168, and x = 0 is index 12, giving 398..418, 20 pixels
// further per step. In the other direction, y = 8 is index 16 with top 225 and y = -8 is index 0
// with top 545, so the rows rise 20 pixels per step.
TEST_F(MapTest, NumberBoxes) {
  struct Case { bool row; int value; plat::Rect box; };
  const Case cases[] = {
      // Under the map: 20 pixels wide, centred on the street (and so on its number).
      {true, -12, {158, 556, 178, 582}}, {true, -9, {218, 556, 238, 582}},
      {true, 0, {398, 556, 418, 582}},   {true, 10, {598, 556, 618, 582}},
      {true, 12, {638, 556, 658, 582}},  {false, 8, {650, 225, 686, 245}},
      {false, -8, {650, 545, 686, 565}},
  };
  for (const Case& c : cases) {
    const plat::Rect r = c.row ? hBox(s, c.value + 12) : vBox(s, c.value + 8);
    EXPECT_EQ(r, c.box) << (c.row ? "x = " : "y = ") << c.value;
  }
}

// The numbers under the map stand apart, each centred on its street (x = 168 + 20 j).
TEST_F(MapTest, StreetNumbersStandApartCentredOnTheirStreets) {
  // A column counts as inked if any pixel in rows 557..580, inside the boxes' top and bottom
  // edges, is black (0 after masking).
  auto inked = [&](int x) {
    for (int y = 557; y < 581; ++y)
      if (pixel(kWinIntro, x, y) == 0) return true;
    return false;
  };
  for (int j = 0; j <= 24; ++j) {
    const int street = 168 + 20 * j;
    SCOPED_TRACE("x = " + std::to_string(j - 12));
    // The bounds start crossed, so a street with no ink leaves left > right and fails the
    // ASSERT_LE.
    int left = street + 10, right = street - 10;
    for (int x = street - 9; x <= street + 9; ++x)
      if (inked(x)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    ASSERT_LE(left, right) << "no number";
    EXPECT_NEAR((left + right + 1) / 2.0, street + 0.5, 1.5) << "ink from " << left << " to " << right;
    // Column street + 10 lies halfway to the next street, 20 pixels on, so ink there would run
    // into it; j = 24 has no neighbour to the right.
    if (j < 24) { EXPECT_FALSE(inked(street + 10)) << "runs into the next number"; }
  }
  plat::test::screenshot(kWinIntro, "fleeton-map-street-numbers");
}

TEST_F(MapTest, PickingFramesNumbersAndFillsField6) {
  // 178 is the right edge of x = -12's box and the left edge of x = -11's; the first box tested
  // takes the click, so only -12's sides (158 and 177) turn black.
  clickAt(kWinIntro, 178, 570);  // in the boxes of x = -12 and x = -11: the first counts
  EXPECT_EQ(s.XB, -12);
  EXPECT_EQ(pixel(kWinIntro, 158, 570), kBlack);  // the frame of (158,556,178,582)
  EXPECT_EQ(pixel(kWinIntro, 177, 570), kBlack);
  EXPECT_EQ(pixel(kWinIntro, 178, 560), kWhite);

  pick(kWinIntro, -3, 4);
  EXPECT_EQ(text(kWinIntro, 6), "-3 , 4");
  // Framing the new x number erases the old frame.
  EXPECT_EQ(pixel(kWinIntro, 158, 570), kWhite);  // the old frame is gone
  EXPECT_TRUE(plat::test::control(kWinIntro, kBtnIntroVert).enabled);
  EXPECT_TRUE(plat::test::control(kWinIntro, kBtnIntroHorz).enabled);
}

// Every number's box, framed and then erased by the next pick, in the practice.
TEST_F(MapTest, FramingAndErasingLeaveEveryNumberWhole) {
  // The order steps back to a neighbour after each new number, so a frame erased across a shared
  // edge (box j's right edge is box j + 1's left) is checked. The final 0 follows 24.
  framesLeaveNumbersWhole(kWinIntro, {0, 1, 0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                      18, 19, 20, 21, 22, 23, 24, 0});
}

// A y number clicked first only writes the hint to field 9 and leaves gotSecond false. The x click
// that follows clears the hint and shows "3" in field 6. Vertical stays disabled, since only one
// coordinate is picked.
TEST_F(MapTest, SecondCoordinateFirstGivesTheHint) {
  const plat::Rect y0 = vBox(s, 8);
  clickAt(kWinIntro, y0.left + 5, y0.top + 5);
  EXPECT_EQ(text(kWinIntro, 9),
            "This is the second coordinate. Start by selecting the first coordinate.");
  EXPECT_FALSE(s.gotSecond);
  const plat::Rect x3 = hBox(s, 15);
  clickAt(kWinIntro, x3.left + 5, x3.top + 5);
  EXPECT_EQ(text(kWinIntro, 9), "");
  EXPECT_EQ(text(kWinIntro, 6), "3");
  EXPECT_FALSE(plat::test::control(kWinIntro, kBtnIntroVert).enabled);
}

// Street x = 0 is drawn at column 408; the cyan bar at y = 8 covers rows 236..241 from 379 to 438
// and stops before 439 and row 242.
TEST_F(MapTest, HorizontalBarOnTheNorthernEdge) {
  pick(kWinIntro, 0, 8);
  press(kWinIntro, kBtnIntroHorz);
  for (int row = 236; row <= 241; ++row) {
    EXPECT_EQ(pixel(kWinIntro, 379, row), kCyan) << row;
    EXPECT_EQ(pixel(kWinIntro, 438, row), kCyan) << row;
    EXPECT_NE(pixel(kWinIntro, 439, row), kCyan) << row;
  }
  EXPECT_NE(pixel(kWinIntro, 400, 242), kCyan);
  // After a blockade, fields 7 and 8 report it, field 6 is cleared, the button stays shown but
  // dimmed, and both picks are reset.
  EXPECT_EQ(text(kWinIntro, 7), "Blockade set at");
  EXPECT_EQ(text(kWinIntro, 8), "0 , 8  Horizontal");
  EXPECT_EQ(text(kWinIntro, 6), "");
  EXPECT_FALSE(plat::test::control(kWinIntro, kBtnIntroHorz).enabled);
  EXPECT_TRUE(plat::test::control(kWinIntro, kBtnIntroHorz).visible);
  EXPECT_FALSE(s.gotFirst || s.gotSecond);
}

// The bar at (0, 1) runs down to the bank's marker; the yellow found where the bar ran (406, 399)
// shows the marker was drawn again over it.
TEST_F(MapTest, VerticalBarNextToTheBankRedrawsTheMarker) {
  pick(kWinIntro, 0, 1);
  press(kWinIntro, kBtnIntroVert);
  for (int col : {405, 406, 407, 409, 410, 411}) {
    EXPECT_EQ(pixel(kWinIntro, col, 345), kCyan) << col;
    EXPECT_EQ(pixel(kWinIntro, col, 390), kCyan) << col;  // above the marker's top (391)
  }
  EXPECT_NE(pixel(kWinIntro, 405, 344), kCyan);
  EXPECT_EQ(pixel(kWinIntro, 408, 395), kYellow);
  EXPECT_EQ(pixel(kWinIntro, 406, 399), kYellow);  // the bar ran through here
  EXPECT_EQ(text(kWinIntro, 8), "0 , 1  Vertical");
}

TEST_F(MapTest, VerticalBarOnTheWesternEdge) {
  pick(kWinIntro, -12, 0);
  press(kWinIntro, kBtnIntroVert);
  for (int col = 169; col <= 174; ++col) {
    EXPECT_EQ(pixel(kWinIntro, col, 365), kCyan) << col;
    EXPECT_EQ(pixel(kWinIntro, col, 424), kCyan) << col;
    EXPECT_NE(pixel(kWinIntro, col, 425), kCyan) << col;
  }
  EXPECT_NE(pixel(kWinIntro, 167, 400), kCyan);
}

// The button is enabled by hand with nothing picked, so pressing it leaves field 8 empty.
TEST_F(MapTest, ButtonWithNothingPickedDoesNothing) {
  plat::enableControl(kWinIntro, kBtnIntroVert, true);
  press(kWinIntro, kBtnIntroVert);
  EXPECT_EQ(text(kWinIntro, 8), "");
}

TEST(Shownum, NoLeadingBlank) {
  EXPECT_EQ(shownum(-12), "-12");
  EXPECT_EQ(shownum(8), "8");
  EXPECT_EQ(shownum(0), "0");
}

}  // namespace
}  // namespace fleeton::testing
