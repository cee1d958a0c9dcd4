// The chase game: the robbers' timer on the virtual clock, blockades, the endings and levels.
#include "fixture.h"
#include "fleeton/clue.h"
#include "fleeton/game.h"
#include "fleeton/look.h"
#include "fleeton/robbers.h"

namespace fleeton::testing {
namespace {

// A game started from the Programs menu and "Start Game", on a fixed random sequence.
class GameTest : public FleetonTest {
 protected:
  void startGame(int programItem = 3) {
    seededRandom(7);
    plat::test::chooseMenu(kMenuPrograms, programItem);
    pump();
    press(plat::frontWindow(), kBtnStartGame);
    ASSERT_TRUE(plat::windowExists(kWinGame));
  }
  void advance(double seconds) { plat::test::advanceSeconds(seconds); }
};

TEST_F(GameTest, TimedMovesAtLevelThree) {
  startGame();
  EXPECT_EQ(s.LV, 3);
  EXPECT_EQ(s.UX, 3);  // the head start
  EXPECT_EQ(s.MoveSec, 7);
  advance(6.9);
  EXPECT_EQ(s.UX, 3);
  advance(0.1);
  EXPECT_EQ(s.UX, 4);
  advance(6.9);
  EXPECT_EQ(s.UX, 4);
  advance(0.1);
  EXPECT_EQ(s.UX, 5);
}

TEST_F(GameTest, BlockadeMovesAtOnceAndRestartsTheInterval) {
  startGame();
  advance(3.0);
  pick(kWinGame, 12, 8);  // far from the robbers, who stay within 8 and 4 blocks in the head start
  EXPECT_TRUE(plat::test::control(kWinGame, kBtnGameVert).enabled);
  press(kWinGame, kBtnGameVert);
  EXPECT_EQ(s.UX, 4);
  EXPECT_EQ(s.SE[24][16], 1);
  EXPECT_EQ(s.SE[24][15], 1);
  EXPECT_EQ(text(kWinGame, 8), "12 , 8  Vertical");
  EXPECT_FALSE(plat::test::control(kWinGame, kBtnGameVert).enabled);
  advance(6.9);  // t = 9.9
  EXPECT_EQ(s.UX, 4);
  advance(0.1);  // t = 10
  EXPECT_EQ(s.UX, 5);
}

TEST_F(GameTest, ClosingAnyWindowStopsTheRobbers) {
  startGame();
  plat::test::chooseMenu(kMenuApp, 1);
  pump();
  ASSERT_EQ(plat::frontWindow(), kWinAbout);
  plat::test::closeBox(kWinAbout);
  pump();
  EXPECT_TRUE(plat::windowExists(kWinGame));
  EXPECT_EQ(plat::timerPeriod(), 0.0);
  advance(30);
  EXPECT_EQ(s.UX, 3);
  // The next blockade makes the robbers' move and starts them again.
  pick(kWinGame, 12, 8);
  press(kWinGame, kBtnGameHorz);
  EXPECT_EQ(s.UX, 4);
  advance(7);
  EXPECT_EQ(s.UX, 5);
}

TEST_F(GameTest, CaughtGameNeverMovesAgain) {
  startGame();
  pick(kWinGame, s.CX, s.CY);
  press(kWinGame, kBtnGameVert);
  EXPECT_TRUE(s.GameOver);
  EXPECT_EQ(text(kWinGame, 12), "You caught them!");
  EXPECT_EQ(s.LV, 7);  // level 3, caught before any timed move
  EXPECT_EQ(s.PL[3], 7);
  EXPECT_TRUE(s.LAST[3]);
  EXPECT_EQ(s.PL[1], 3);
  EXPECT_TRUE(plat::test::control(kWinGame, kBtnPlayAgain).visible);
  // The move after a blockade ended it: the blockade buttons are shown dimmed.
  EXPECT_TRUE(plat::test::control(kWinGame, kBtnGameVert).visible);
  EXPECT_FALSE(plat::test::control(kWinGame, kBtnGameVert).enabled);
  const int moves = s.UX;
  advance(60);
  EXPECT_EQ(s.UX, moves);
  EXPECT_FALSE(s.EnableNumbers);
  // The robbers' marker stands on their intersection.
  EXPECT_EQ(pixel(kWinGame, s.XO + 20 * s.CX, s.YO - 20 * s.CY), kRed);

  press(kWinGame, kBtnPlayAgain);
  EXPECT_FALSE(s.GameOver);
  EXPECT_EQ(s.UX, 7);
  EXPECT_EQ(s.MoveSec, 6);
  EXPECT_EQ(text(kWinGame, 12), "");
  EXPECT_EQ(text(kWinGame, 8), "");
  EXPECT_EQ(text(kWinGame, 13), "Level 7\rof 40");
}

TEST_F(GameTest, ABlockadeCoveringTheRobbersCatchesThem) {
  struct Case { int dx, dy; bool vertical; };
  for (const Case c : {Case{0, 1, true}, Case{0, -1, true}, Case{1, 0, false}, Case{-1, 0, false}}) {
    startGame();
    const int moves = s.UX;
    pick(kWinGame, s.CX + c.dx, s.CY + c.dy);
    press(kWinGame, c.vertical ? kBtnGameVert : kBtnGameHorz);
    EXPECT_TRUE(s.GameOver) << c.dx << "," << c.dy;
    EXPECT_EQ(s.UX, moves);
    EXPECT_EQ(text(kWinGame, 12), "You caught them!");
  }
}

TEST_F(GameTest, BlockadeAtTheCityLimitsMarksTwoIntersections) {
  startGame();
  pick(kWinGame, -12, 5);
  press(kWinGame, kBtnGameHorz);
  EXPECT_EQ(s.SE[0][13], 1);
  EXPECT_EQ(s.SE[1][13], 1);
  EXPECT_EQ(s.SE[2][13], 0);
  pick(kWinGame, 6, -8);
  press(kWinGame, kBtnGameVert);
  EXPECT_EQ(s.SE[18][0], 1);
  EXPECT_EQ(s.SE[18][1], 1);
  EXPECT_EQ(s.SE[18][2], 0);
}

// The boxes of "-12" and "-11" in the game, framed and erased in turn.
TEST_F(GameTest, FramingAndErasingLeaveTheNumbersWhole) {
  startGame();
  framesLeaveNumbersWhole(kWinGame, {0, 1, 0, 2, 1});
}

TEST_F(GameTest, ReturnDoesNothingInAGame) {
  startGame();
  plat::test::key(plat::kKeyReturn);
  pump();
  EXPECT_EQ(s.UX, 3);
  EXPECT_EQ(s.returnkey, 0);
}

TEST_F(GameTest, NumberClicksBelongToTheGameWindow) {
  startGame();
  plat::test::chooseMenu(kMenuApp, 1);
  pump();
  // The about box is in front; a click on it where the game has a number box does nothing.
  const plat::Rect x0 = hBox(s, 12);
  plat::test::click(kWinAbout, {x0.left + 5, x0.top + 5});
  pump();
  EXPECT_FALSE(s.gotFirst);
}

TEST_F(GameTest, TimedEndingDrawsIntoTheGameWindow) {
  startGame();
  plat::test::chooseMenu(kMenuApp, 1);
  pump();
  plat::selectWindow(kWinGame);  // bring the game back; the about box stays open behind it
  pick(kWinGame, 12, 8);
  press(kWinGame, kBtnGameVert);  // restarts the robbers
  plat::selectWindow(kWinAbout);
  s.UX = s.ML;  // the next timed run finds the fuel used up
  advance(7);
  EXPECT_TRUE(s.GameOver);
  EXPECT_EQ(text(kWinGame, 12), "Robbers' car out of gas. You win!");
  EXPECT_FALSE(plat::test::control(kWinGame, kBtnGameVert).visible);  // a timed ending hides them
  EXPECT_EQ(pixel(kWinGame, s.XO + 20 * s.CX, s.YO - 20 * s.CY), kRed);
  EXPECT_NE(pixel(kWinAbout, s.XO + 20 * s.CX, s.YO - 20 * s.CY), kRed);
}

TEST_F(GameTest, MoveSecondsByLevel) {
  struct Case { int level, seconds; };
  for (const Case c : {Case{1, 7}, Case{4, 7}, Case{5, 6}, Case{8, 6}, Case{9, 5}, Case{40, 5}}) {
    s.PL[3] = static_cast<int16_t>(c.level);
    startGame();
    EXPECT_EQ(s.MoveSec, c.seconds) << c.level;
    EXPECT_EQ(plat::timerPeriod(), c.seconds) << c.level;
    EXPECT_EQ(s.UX, c.level) << c.level;
    EXPECT_EQ(text(kWinGame, 13), "Level " + shownum(c.level) + "\rof 40");
  }
}

// Robbers standing at a chosen place in a game window, moved directly by RobbersMove.
class MoveTest : public FleetonTest {
 protected:
  void SetUp() override {
    FleetonTest::SetUp();
    s.gPart = 1;
    SetupGame(s);
    Initialize(s);
    scriptRandom({});
    FleetonGame(s);  // head start of 3 moves, then put the robbers where each case wants them
    setRobbersTimer(s, 0);
    s.CX = s.CY = 0;
    s.UX = s.UA = 3;
    s.RC = s.BK = 0;
  }
  void at(int x, int y, int16_t heading) {
    s.CX = static_cast<int16_t>(x);
    s.CY = static_cast<int16_t>(y);
    s.TD = s.OD = heading;
  }
  void block(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [x, y] : cells) s.SE[x + 12][y + 8] = 1;
  }
  // One run: `side` orders the side streets (1: north or west first), `ck` is the look-ahead.
  void move(int side, int ck) {
    scriptRandom({side, ck - 1});
    RobbersMove(s);
  }
};

TEST_F(MoveTest, LookAheadTwoMissesABlockadeThreeBlocksAhead) {
  at(0, 0, kEast);
  block({{3, 0}});
  move(1, 2);
  EXPECT_EQ(s.CX, 1);
  EXPECT_EQ(s.CY, 0);
  EXPECT_EQ(s.TD, kEast);
  EXPECT_EQ(s.RC, 0);
  EXPECT_EQ(s.UX, 4);
}

TEST_F(MoveTest, LookAheadThreeSeesItAndTurns) {
  at(0, 0, kEast);
  block({{3, 0}});
  move(1, 3);
  EXPECT_EQ(s.TD, kNorth);
  EXPECT_EQ(s.CX, 0);
  EXPECT_EQ(s.CY, 1);
  EXPECT_EQ(s.RC, 1);
  // The other order of the side streets turns south.
  at(0, 0, kEast);
  move(2, 4);
  EXPECT_EQ(s.TD, kSouth);
}

TEST_F(MoveTest, BothSideStreetsBlockedReverses) {
  at(0, 0, kEast);
  block({{1, 0}, {0, 1}, {0, -1}});
  move(1, 2);
  EXPECT_EQ(s.TD, kWest);
  EXPECT_EQ(s.CX, -1);
  EXPECT_EQ(s.BK, 1);
  EXPECT_EQ(s.LastChoice, 0);
}

TEST_F(MoveTest, BlockedBehindRetriesTheSideStreetsOneBlockAhead) {
  at(0, 0, kEast);
  block({{1, 0}, {0, 2}, {0, -1}, {-1, 0}});  // north is blocked only two blocks along
  move(1, 2);
  EXPECT_EQ(s.CK, 1);
  EXPECT_EQ(s.TD, kNorth);
  EXPECT_EQ(s.CY, 1);
  EXPECT_EQ(s.BK, 0);
}

TEST_F(MoveTest, BlockedAllRoundReversesOntoTheBlockadeAndIsCaughtNext) {
  at(0, 0, kEast);
  block({{1, 0}, {0, 1}, {0, -1}, {-1, 0}});
  move(1, 2);
  EXPECT_EQ(s.TD, kWest);
  EXPECT_EQ(s.CX, -1);
  EXPECT_FALSE(s.GameOver);
  move(1, 2);
  EXPECT_TRUE(s.GameOver);
  EXPECT_EQ(s.OU, -1);
  EXPECT_EQ(text(kWinGame, 12), "You caught them!");
}

TEST_F(MoveTest, AfterTwoReversalsTheyTakeTheFirstFreeSideStreet) {
  at(0, 0, kEast);
  s.BK = 2;
  block({{0, 2}});  // two blocks up the north street: not looked at
  move(1, 4);
  EXPECT_EQ(s.CK, 1);
  EXPECT_EQ(s.TD, kNorth);
  EXPECT_EQ(s.CY, 1);
  EXPECT_EQ(s.BK, 0);
}

TEST_F(MoveTest, AfterTwoReversalsStraightOnlyWhenBothSidesAreBlocked) {
  at(0, 0, kEast);
  s.BK = 2;
  block({{0, 1}, {0, -1}});
  move(1, 4);
  EXPECT_EQ(s.TD, kEast);
  EXPECT_EQ(s.CX, 1);
  EXPECT_EQ(s.BK, 2);  // going straight is no side-street turn
}

TEST_F(MoveTest, ReachingTheCityLimitsEscapes) {
  struct Case { int x, y; int16_t heading; };
  for (const Case c : {Case{11, 0, kEast}, Case{-11, 3, kWest}, Case{2, 7, kNorth},
                       Case{-5, -7, kSouth}}) {
    s.GameOver = false;
    s.UX = 3;
    at(c.x, c.y, c.heading);
    move(1, 2);
    EXPECT_TRUE(s.GameOver) << c.x << "," << c.y;
    EXPECT_EQ(s.OU, 1);
    EXPECT_EQ(text(kWinGame, 12), "Robbers escaped!");
  }
}

TEST_F(MoveTest, TheSixtiethMoveIsMadeAndTheNextRunIsOutOfGas) {
  at(0, 0, kEast);
  s.UX = s.UA = 59;
  move(1, 2);
  EXPECT_EQ(s.UX, 60);
  EXPECT_EQ(s.CX, 1);
  EXPECT_FALSE(s.GameOver);
  move(1, 2);
  EXPECT_TRUE(s.GameOver);
  EXPECT_EQ(s.OU, 0);
  EXPECT_EQ(s.UX, 60);
  EXPECT_EQ(s.CX, 1);
  EXPECT_EQ(text(kWinGame, 12), "Robbers' car out of gas. You win!");
  EXPECT_EQ(s.LV, 4);
}

TEST_F(MoveTest, LevelTable) {
  enum Outcome { Caught, OutOfGas, Escaped };
  struct Case { Outcome outcome; int level, timedMoves, changes; bool wonBefore; int expected; };
  const Case cases[] = {
      {Caught, 1, 0, 0, false, 2},    {Caught, 2, 9, 0, false, 3},
      {Caught, 3, 0, 0, false, 7},    {Caught, 10, 0, 0, false, 14},
      {Caught, 5, 1, 0, false, 9},    {Caught, 5, 4, 0, false, 8},
      {Caught, 5, 5, 0, false, 7},    {Caught, 11, 9, 0, false, 15},
      {Caught, 11, 9, 0, true, 16},   {Caught, 40, 0, 0, true, 40},
      {OutOfGas, 40, 20, 5, false, 40}, {OutOfGas, 6, 54, 5, false, 7},
      {Escaped, 2, 3, 1, false, 1},   {Escaped, 1, 3, 0, false, 1},
      {Escaped, 2, 3, 2, false, 2},   {Escaped, 11, 3, 9, true, 10},
      {Escaped, 11, 3, 9, false, 9},
  };
  for (const Case& c : cases) {
    s.GameOver = false;
    s.LV = static_cast<int16_t>(c.level);
    s.LASTWON = c.wonBefore;
    s.RC = static_cast<int16_t>(c.changes);
    for (auto& column : s.SE)
      for (auto& cell : column) cell = 0;
    if (c.outcome == OutOfGas) {
      at(0, 0, kEast);
      s.UX = s.ML;
    } else if (c.outcome == Caught) {
      at(0, 0, kEast);
      s.UX = static_cast<int16_t>(c.level + c.timedMoves);
      block({{0, 0}});
    } else {
      at(11, 0, kEast);
      s.UX = static_cast<int16_t>(c.level + c.timedMoves - 1);
    }
    move(1, 2);
    ASSERT_TRUE(s.GameOver);
    EXPECT_EQ(s.LV, c.expected) << "level " << c.level << " outcome " << c.outcome;
    EXPECT_EQ(s.PL[s.PT], c.expected);
    EXPECT_EQ(s.LAST[s.PT], c.outcome != Escaped || c.wonBefore);
  }
}

TEST_F(MoveTest, EndDrawsThePathFromTheBank) {
  s.UX = s.UA = 0;
  for (auto [dx, dy] : {std::pair{0, 1}, std::pair{0, 1}, std::pair{1, 0}}) {
    s.D = static_cast<int16_t>(dx);
    s.E = static_cast<int16_t>(dy);
    UpdateGraph(s);
  }
  ASSERT_EQ(s.CX, 1);
  ASSERT_EQ(s.CY, 2);
  EXPECT_EQ(s.RX[3], 428);
  EXPECT_EQ(s.RY[3], 355);
  s.TD = s.OD = kEast;
  block({{1, 2}});
  move(1, 2);
  ASSERT_TRUE(s.GameOver);
  // A 3-pixel pen, one pixel up and left of the streets, from (407,394) to (407,354) to (427,354).
  for (int y : {360, 380}) {
    EXPECT_EQ(pixel(kWinGame, 406, y), kBlack) << y;
    for (int x = 407; x <= 409; ++x) EXPECT_EQ(pixel(kWinGame, x, y), kRed) << x << "," << y;
  }
  EXPECT_EQ(pixel(kWinGame, 418, 354), kRed);
  EXPECT_EQ(pixel(kWinGame, 418, 356), kRed);
  EXPECT_EQ(pixel(kWinGame, 418, 353), kBlack);
  EXPECT_EQ(pixel(kWinGame, 428, 355), kRed);  // the robbers' marker
  EXPECT_EQ(pixel(kWinGame, 404, 395), kYellow);  // the path covers the bank's centre only
}

// The head start on a scripted random source: a first direction, then per move r and, when the
// robbers turn, the position in the list of allowed directions.
class HeadStartTest : public FleetonTest {
 protected:
  void run(int gPart, int level, std::deque<int> draws) {
    s.gPart = static_cast<int16_t>(gPart);
    SetupGame(s);
    Initialize(s);
    s.LV = static_cast<int16_t>(level);
    scriptRandom(std::move(draws));
    FleetonGame(s);
  }
  std::pair<int, int> after(int move) {
    return {(s.RX[move] - s.XO) / 20, (s.YO - s.RY[move]) / 20};
  }
};

TEST_F(HeadStartTest, TurnsOnlyWithRSixtyEightOrMoreBeforeTheLastFiveMoves) {
  struct Case { int level, r; std::pair<int, int> first; };
  // Heading east at the bank the list is east, south, north; a turn takes the third: north.
  const Case cases[] = {{6, 67, {1, 0}}, {6, 68, {0, 1}}, {6, 100, {0, 1}}, {5, 1, {0, 1}}};
  for (const Case& c : cases) {
    run(1, c.level, {kEast, c.r, 3});
    EXPECT_EQ(after(1), c.first) << "level " << c.level << " r " << c.r;
    EXPECT_EQ(s.UX, c.level);
  }
}

TEST_F(HeadStartTest, StaysInsideTheHeadStartBox) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    seededRandom(seed);
    s.gPart = 3;
    SetupGame(s);
    Initialize(s);
    s.LV = 40;
    FleetonGame(s);
    for (int n = 1; n <= 40; ++n) {
      auto [x, y] = after(n);
      EXPECT_LE(std::abs(x), 8) << seed;
      EXPECT_LE(std::abs(y), 4) << seed;
    }
  }
}

TEST_F(HeadStartTest, BlocksNorthLastMoveLeadsBackTowardsMainStreet) {
  // Three moves north; on the blocks-north graph the last one, two blocks from Main Street,
  // becomes west.
  run(2, 3, {kNorth, 1, 3, 1, 3, 1, 3});
  EXPECT_EQ(after(2), std::pair(0, 2));
  EXPECT_EQ(after(3), std::pair(-1, 2));
  run(1, 3, {kNorth, 1, 3, 1, 3, 1, 3});
  EXPECT_EQ(after(3), std::pair(0, 3));
}

}  // namespace
}  // namespace fleeton::testing
