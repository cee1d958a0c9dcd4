// The clue graphs: values plotted per move, where they are drawn, the angle's wrap, band clearing.
#include "fixture.h"
#include "fleeton/clue.h"
#include "fleeton/game.h"
#include "fleeton/robbers.h"

namespace fleeton::testing {
namespace {

// A fresh game window of program gPart with its frame and map, the robbers at the bank.
class ClueTest : public FleetonTest {
 protected:
  void open(int gPart) {
    s.gPart = static_cast<int16_t>(gPart);
    SetupGame(s);
    Initialize(s);
    scriptRandom({});
    s.PL[s.PT] = 1;
    s.LV = 1;
    FleetonGame(s);
    setRobbersTimer(s, 0);
    // Start the graph again from an empty state: frame, no moves.
    plat::setPort(kWinGame);
    plat::eraseRect({0, 0, 820, 621});
    s.LC = s.KU;
    GraphFrame(s);
    s.UX = s.UA = s.UB = s.UY = s.CX = s.CY = 0;
    s.Jumpflag = false;
  }
  void step(int dx, int dy) {
    s.D = static_cast<int16_t>(dx);
    s.E = static_cast<int16_t>(dy);
    UpdateGraph(s);
  }
  // Moves straight to (x, y): first along x, then along y.
  void walkTo(int x, int y) {
    while (s.CX != x) step(x > s.CX ? 1 : -1, 0);
    while (s.CY != y) step(0, y > s.CY ? 1 : -1);
  }
};

TEST_F(ClueTest, AnglesFromEastMainStreet) {
  open(3);
  ASSERT_EQ(s.PT, 2);
  struct Case { int x, y, angle; };
  const Case cases[] = {{3, 3, 45}, {-5, -5, 225}, {0, 4, 90}, {-6, 0, 180}, {0, -3, 270},
                        {5, 0, 0}, {2, 1, 26}, {-1, 2, 117}};  // truncated before the quadrant
  for (const Case& c : cases) {
    s.CX = static_cast<int16_t>(c.x - 1);
    s.CY = static_cast<int16_t>(c.y);
    s.UX = s.UA = 0;  // each case as the first move of a game
    step(1, 0);
    EXPECT_EQ(s.UY, c.angle) << c.x << "," << c.y;
  }
}

TEST_F(ClueTest, AngleKeepsItsValueAtTheBankAndDoesNotJoinAJump) {
  open(3);
  step(1, 0);  // (1,0): 0 degrees
  step(0, 1);  // (1,1): 45
  EXPECT_EQ(s.UY, 45);
  step(-1, 0);  // (0,1): 90
  step(0, -1);  // the bank: keeps 90
  EXPECT_EQ(s.UY, 90);
  step(0, -1);  // (0,-1): 270, a jump of 180 from 90
  EXPECT_EQ(s.UY, 270);
  // No red joins 90 (y 152) and 270 (y 56) at the start of that segment.
  const int qa = s.XP + 1 + 12 * 4;
  for (int y = 70; y <= 140; ++y) {
    EXPECT_NE(pixel(kWinGame, qa, y), kRed) << y;
    EXPECT_NE(pixel(kWinGame, qa + 1, y), kRed) << y;
  }
  EXPECT_EQ(pixel(kWinGame, qa + 3, 56), kRed);  // the new segment starts two pixels right
}

TEST_F(ClueTest, AngleWrapsAtEastMainStreetWithoutAJoiningLine) {
  open(3);
  walkTo(5, -1);  // just south of East Main Street: 349 degrees
  EXPECT_EQ(s.UY, 349);
  step(0, 1);  // onto East Main Street: the line rises to 360
  EXPECT_EQ(s.UY, 360);
  EXPECT_EQ(s.QD, 8);
  const int wrapX = s.QC;
  step(0, 1);  // (5,1): 11 degrees, starting afresh at 0
  EXPECT_EQ(s.UY, 11);
  EXPECT_EQ(s.QB, 200);
  for (int y = 20; y <= 190; ++y) {
    EXPECT_NE(pixel(kWinGame, wrapX + 1, y), kRed) << y;
    EXPECT_NE(pixel(kWinGame, wrapX, y), kRed) << y;
  }
  // And back south: falls to 0 on East Main Street, the next segment starts at 360.
  step(0, -1);
  EXPECT_EQ(s.UY, 0);
  step(0, -1);
  EXPECT_EQ(s.UY, 349);
  EXPECT_EQ(s.QB, 8);
}

TEST_F(ClueTest, BlocksNorthRows) {
  open(2);
  ASSERT_EQ(s.PT, 1);
  struct Case { int y, row; };
  for (const Case c : {Case{0, 106}, Case{-8, 202}, Case{8, 10}, Case{3, 70}, Case{-1, 118}}) {
    s.CY = static_cast<int16_t>(c.y);
    s.UX = s.UA = 0;
    step(0, 0);
    EXPECT_EQ(s.QD, c.row) << c.y;
  }
  // The first segment starts at XP + 1 on Main Street's level.
  open(2);
  step(0, 1);
  EXPECT_EQ(s.QA, 41);
  EXPECT_EQ(s.QB, 106);
  EXPECT_EQ(pixel(kWinGame, 41, 106), kRed);
  EXPECT_EQ(pixel(kWinGame, 53, 94), kRed);
}

TEST_F(ClueTest, BlocksNorthBandClearingFromMoveThirteen) {
  open(2);
  // Moves 1 to 11 east along Main Street; the grid line y = 106 is green beyond them.
  for (int i = 0; i < 11; ++i) step(1, 0);
  EXPECT_EQ(pixel(kWinGame, 187, 106), kStreet);
  step(0, 1);  // move 12 ends at x 185: no clearing
  EXPECT_EQ(s.QC, 185);
  EXPECT_EQ(pixel(kWinGame, 187, 106), kStreet);
  step(0, -1);  // move 13 ends at x 197: the band around it is painted black, 4 pixels past it
  EXPECT_EQ(s.QC, 197);
  EXPECT_EQ(pixel(kWinGame, 199, 106), kBlack);
  EXPECT_EQ(pixel(kWinGame, 200, 106), kBlack);
  EXPECT_EQ(pixel(kWinGame, 201, 106), kStreet);
}

TEST_F(ClueTest, DirectionBars) {
  open(1);
  ASSERT_EQ(s.PT, 3);
  struct Case { int dx, dy, level, row; };
  for (const Case c : {Case{-1, 0, 0, 186}, Case{0, -1, 1, 162}, Case{1, 0, 2, 138}, Case{0, 1, 3, 114}}) {
    step(c.dx, c.dy);
    EXPECT_EQ(s.UY, c.level);
    EXPECT_EQ(s.QB, c.row);
    EXPECT_EQ(pixel(kWinGame, s.QA + 1, c.row - 3), kRed);
    EXPECT_EQ(pixel(kWinGame, s.QC - 1, c.row + 2), kRed);
    EXPECT_NE(pixel(kWinGame, s.QC, c.row), kRed);
  }
  EXPECT_EQ(s.QA, 64 + 1 + 12 * 3);
}

TEST_F(ClueTest, FramesAndTheirLabels) {
  open(2);
  EXPECT_EQ(s.XP, 40);
  EXPECT_EQ(s.YP, 196);
  EXPECT_EQ(text(kWinGame, 80), "-8");
  EXPECT_EQ(text(kWinGame, 82), " 0");
  EXPECT_EQ(text(kWinGame, 84), " 8");
  EXPECT_EQ(plat::test::control(kWinGame, 84).rect.top, 2);
  EXPECT_EQ(pixel(kWinGame, 300, 154), kStreet);  // a grid line
  EXPECT_EQ(pixel(kWinGame, 300, 160), kBlack);
  open(3);
  EXPECT_EQ(text(kWinGame, 94), "360");
  EXPECT_EQ(text(kWinGame, 101), "o");
  EXPECT_EQ(pixel(kWinGame, 300, 8), kStreet);
  open(1);
  EXPECT_EQ(text(kWinGame, 97), "Direction Robbers Are Currently Headed");
  EXPECT_EQ(text(kWinGame, 88), "North");
  EXPECT_EQ(pixel(kWinGame, 64, 150), kStreet);  // the left axis
}

TEST_F(ClueTest, SixtiethMoveEndsJustBeyondTheGrid) {
  open(1);
  s.UX = s.UA = 59;
  step(1, 0);
  EXPECT_EQ(s.QC, s.XP + 721);
}

}  // namespace
}  // namespace fleeton::testing
