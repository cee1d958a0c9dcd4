// Plimshot games played through the test driver on boards of the tests' own.
#include <algorithm>

#include "graph/state.h"
#include "plims/sprites.h"
#include "shell/draw.h"
#include "tests/plims/fixture.h"

namespace {

using namespace plimstest;
using plims::state;

// A new novice game shows 13 plims left, a score of 0 and four buttons. Buttons 3, 4 and 5 stay
// disabled, and the Edit menu says "Can't Undo", until a shot is made.
TEST_F(PlimshotTest, NewNoviceGameShowsBoardButtonsAndScore) {
  startGame();
  EXPECT_EQ(shell::state().ZTRACE, 1);
  EXPECT_EQ(shell::state().ZPART, 0);
  EXPECT_EQ(state().GL, 13);
  EXPECT_EQ(scoreShown(), "0");
  EXPECT_FALSE(state().J.isExpert());
  for (int id : {1, 3, 4, 5}) EXPECT_TRUE(plat::test::control(win(), id).exists) << id;
  for (int id : {3, 4, 5}) EXPECT_FALSE(plat::test::control(win(), id).enabled) << id;
  EXPECT_EQ(plat::test::menuItem(2, 1).text, "Can't Undo");
  screenshot("plimshot-novice-board");
}

// Counts absorbers over columns 0..20 and rows 0..16 of the live board.
TEST_F(PlimshotTest, NewExpertGameHasFiveAbsorbers) {
  startGame(kExpertGame);
  EXPECT_EQ(shell::state().ZPART, 1);
  EXPECT_TRUE(state().J.isExpert());
  int absorbers = 0;
  for (int c = 0; c <= 20; ++c)
    for (int r = 0; r <= 16; ++r) absorbers += state().board.at(c, r) == plims::kAbsorber;
  EXPECT_EQ(absorbers, 5);
  screenshot("plimshot-expert-board");
}


// Every test in this fixture starts from a fresh novice game. cellAt adds the same offsets of 10
// and 8 that boardOf uses, so it takes grid coordinates.
class FixedBoard : public PlimshotTest {
 protected:
  void SetUp() override {
    PlimshotTest::SetUp();
    startGame();
  }
  static int16_t cellAt(int x, int y) { return state().board.at(x + 10, y + 8); }
};

// Y=2 meets fixedBoard's three plims at x = -6, 0 and 6. Each hit cell becomes -1, 13 plims left
// drops to 10, and the sounds play in rising order. The scores in these tests fit 2^n − 1 for n
// hits: 3 hits give 7, 4 give 15.
TEST_F(FixedBoard, ThreeHitShotScoresSevenWithRisingSoundsAndUndoTakesItBack) {
  ASSERT_TRUE(continueWith(fixedBoard(), {}));
  const plat::Picture gridBefore = plat::copyArea(win(), shell::state().zgridmaprect);
  ASSERT_TRUE(play({shot("Y=2")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(score(), 7);
  EXPECT_EQ(scoreShown(), "7");
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(state().GL, 10);
  EXPECT_EQ(cellAt(-6, 2), -1);
  EXPECT_EQ(cellAt(0, 2), -1);
  EXPECT_EQ(cellAt(6, 2), -1);
  EXPECT_EQ(plat::test::soundRequests(),
            (std::vector<std::string>{"sound1.aiff", "sound2.aiff", "sound3.aiff"}));
  EXPECT_EQ(equation::state().POSTQMESS, 1);
  EXPECT_EQ(plat::test::menuItem(2, 1).text, "Undo Last Shot");
  for (int id : {3, 4, 5}) EXPECT_TRUE(plat::test::control(win(), id).enabled) << id;
  screenshot("plimshot-three-hits");

  // Button 5 is Undo. Row index 10 is Y = 2 plus 8, so its count must be back at three.
  const plat::Picture before = plat::test::grab(win());
  ASSERT_TRUE(play({button(5)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(score(), 0);
  EXPECT_EQ(shots(), 0);
  EXPECT_EQ(state().GL, 13);
  EXPECT_EQ(cellAt(0, 2), plims::kPlim);
  EXPECT_EQ(state().board.NY[10], 3);
  EXPECT_EQ(plat::test::menuItem(2, 1).text, "Can't Undo");
  for (int id : {3, 4, 5}) EXPECT_FALSE(plat::test::control(win(), id).enabled) << id;
  EXPECT_NE(plat::test::grab(win()).pixels, before.pixels);
  // The first undo puts back the very picture of the grid before the shot.
  EXPECT_EQ(plat::copyArea(win(), shell::state().zgridmaprect).pixels, gridBefore.pixels);
}

// The score sits in the middle of its box, and the message row, once erased, keeps no pixel of
// the message: descenders and commas included.
TEST_F(PlimshotTest, ScoreIsCentredAndAnErasedMessageLeavesNoPixels) {
  // Each screen class calls boot again, so every pass runs on a freshly built program.
  struct Screen { int w, h; const char* name; };
  for (const Screen sc : {Screen{600, 400, "small"}, Screen{800, 600, "medium"}, Screen{1100, 760, "large"}}) {
  SCOPED_TRACE(sc.name);
  boot(sc.w, sc.h);
  startGame();
  ASSERT_TRUE(continueWith(fixedBoard(), {}));
  const shell::State& z = shell::state();
  // The rows of the message: from the top of the row to below the lowest descender.
  const int top = shell::logToPixY(z.WT) - 2;
  const plat::Rect band{0, std::max(0, top), plat::contentRect(win()).width(),
                        top + z.ZYCORRECTION + 2 * z.ZTEXTHT};
  const plat::Picture before = plat::copyArea(win(), band);
  ASSERT_TRUE(play({shot("Y=2")}, equation::EDITLOOPMODE4));
  ASSERT_EQ(scoreShown(), "7");
  const plat::Picture shown = plat::copyArea(win(), band);
  // The Left arrow key erases the message; POSTQMESS then reads 0.
  ASSERT_TRUE(play({key(plat::kKeyLeft)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(equation::state().POSTQMESS, 0);
  const plat::Picture erased = plat::copyArea(win(), band);
  int drawn = 0, left = 0, lowest = -1;
  // Pixels the message changed are counted as drawn. Those that differ from the original after
  // erasing are counted as left, and lowest records their deepest row, computed as i / band width.
  for (size_t i = 0; i < before.pixels.size(); ++i) {
    if (shown.pixels[i] == before.pixels[i]) continue;
    ++drawn;
    if (erased.pixels[i] != before.pixels[i]) {
      ++left;
      lowest = std::max(lowest, band.top + int(i) / band.width());
    }
  }
  EXPECT_GT(drawn, 100) << "no message was shown";
  EXPECT_EQ(left, 0) << "pixels of the message are left, down to row " << lowest;

  // The score's digits: their middle is the box's middle.
  EXPECT_NEAR(scoreOffCentre(), 0, 1.5) << "in the box " << z.ZEDITSCORERECT.left << ".." << z.ZEDITSCORERECT.right;
  // Only the medium screen is saved as a picture.
  if (sc.w == 800) screenshot("plimshot-score-centred-message-erased");
  }
}

// ZREFRESHING is set to -1 for the redraw so it replots without sound. It is set back to 0 so
// later code runs outside the refresh.
TEST_F(FixedBoard, RedrawReplotsSilently) {
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2")}));
  plat::test::clearSoundRequests();
  shell::state().ZREFRESHING = -1;
  plims::PMREFRESH();
  shell::state().ZREFRESHING = 0;
  EXPECT_TRUE(plat::test::soundRequests().empty());
  EXPECT_EQ(score(), 7);
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(cellAt(6, 2), -1);
  EXPECT_EQ(equation::state().QS, "Y=2");
}

// X=5 crosses no plim on fixedBoard, so NOHITTER becomes -1. The next shot, Y=6, then takes its
// place as shot 2. Y=6 meets four plims, adding 15 to the 7 already scored.
TEST_F(FixedBoard, ShotThatHitsNothingIsDroppedByTheNextShot) {
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2"), clearLine(), shot("X=5")}));
  EXPECT_EQ(shots(), 2);
  EXPECT_EQ(state().NOHITTER, -1);
  ASSERT_TRUE(play({clearLine(), shot("Y=6")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(shots(), 2);
  EXPECT_EQ(state().J.shot(2), "Y=6");
  EXPECT_EQ(score(), 7 + 15);
  // Undo after the next shot does not bring the dropped shot back.
  ASSERT_TRUE(play({button(5)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(state().J.shot(1), "Y=2");
  EXPECT_EQ(score(), 7);
}

// Two undos take the game back to no shots and 13 plims. Then MANUALUNDO is set to 0, with a bogus
// snapshot of score 99 and 5 shots, and entering PMUNDO directly must leave shots and score at
// zero.
TEST_F(FixedBoard, SecondUndoRecomputesAndSubtractsThePlimsOfTheShot) {
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2"), clearLine(), shot("Y=6")}));
  EXPECT_EQ(score(), 7 + 15);
  ASSERT_TRUE(play({button(5), button(5)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(shots(), 0);
  EXPECT_EQ(score(), 0);
  EXPECT_EQ(state().GL, 13);
  for (int x : {-6, 0, 6}) EXPECT_EQ(cellAt(x, 2), plims::kPlim);
  EXPECT_EQ(plat::test::menuItem(2, 1).text, "Can't Undo");
  // Undo with nothing recorded changes nothing, whatever an old snapshot holds.
  state().MANUALUNDO = 0;
  state().PMHOLDNP = 99;
  state().PMHOLDNQ = 5;
  ASSERT_TRUE(play({}, plims::PMUNDO));
  EXPECT_EQ(shots(), 0);
  EXPECT_EQ(score(), 0);
}

// Each equation gives its POSTQMESS code: 1 for a plot, 2 for an equation false everywhere, 4 for
// a graph off the screen. shotMessage appends the same guidance to each, and QMSTATE is 1 for all
// three.
TEST_F(FixedBoard, ResultMessages) {
  struct Case {
    const char* equation;
    int postqmess;
    const char* text;
  };
  const Case cases[] = {
      {"Y=2", 1, "Graphing completed."},
      {"X^2+Y^2=-1", 2, "That is false for all points."},
      {"Y=X^2+100", 4, "Your graph is not on the screen."},
  };
  ASSERT_TRUE(continueWith(fixedBoard(), {}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    ASSERT_TRUE(play({clearLine(), shot(c.equation)}, equation::EDITLOOPMODE4));
    EXPECT_EQ(equation::state().POSTQMESS, c.postqmess);
    EXPECT_EQ(plims::shotMessage(c.postqmess), std::string(c.text) + "  Edit this equation, or enter another.");
    EXPECT_EQ(equation::state().QMSTATE, 1);
  }
  EXPECT_EQ(shots(), 1);  // nothing drawn: nothing recorded
  // The checker refuses the equations that are true for all points before they are plotted;
  // the message stays for a plot that reports it.
  EXPECT_EQ(plims::resultMessage(3), "Good idea, but not allowed here.");
}

// Button 4 asks before restarting. Answering no leaves one shot and a score of 7. Answering yes
// clears shots and score on the same board, and MANUALUNDO becomes -1.
TEST_F(FixedBoard, RestartAsksAndCancelChangesNothing) {
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2")}));
  plat::test::answerCaution(false);
  ASSERT_TRUE(play({button(4)}, equation::EDITLOOPMODE4));
  const auto alerts = plat::test::alertsShown();
  ASSERT_FALSE(alerts.empty());
  EXPECT_NE(alerts.back().message.find("Are you sure you want to restart this game?"), std::string::npos);
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(score(), 7);

  plat::test::answerCaution(true);
  ASSERT_TRUE(play({button(4)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(shots(), 0);
  EXPECT_EQ(score(), 0);
  EXPECT_EQ(state().GL, 13);
  EXPECT_EQ(state().J.X(0), fixedBoard().X(0));  // the same board
  EXPECT_EQ(plat::test::menuItem(2, 1).text, "Can't Undo");
  // Undo after the restart has nothing to restore: the snapshot went with the shots.
  EXPECT_EQ(state().MANUALUNDO, -1);
  ASSERT_TRUE(play({}, plims::PMUNDO));
  EXPECT_EQ(shots(), 0);
  EXPECT_EQ(score(), 0);
}

// Button 3 removes old graphs and sets NOHITTER to -2. The no-hit X=5 shot is still replaced by
// the next shot, Y=6.
TEST_F(FixedBoard, RemoveOldGraphsKeepsShotsAndScore) {
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2"), clearLine(), shot("X=5"), button(3)}));
  EXPECT_EQ(state().NOHITTER, -2);
  EXPECT_EQ(shots(), 2);
  EXPECT_EQ(score(), 7);
  ASSERT_TRUE(play({clearLine(), shot("Y=6")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(shots(), 2);
  EXPECT_EQ(state().J.shot(2), "Y=6");
}

// The absorber at (0, -4) sits between the plims at x = -6 and x = 4. Y=-4 hits only the left
// plim, scoring 1, then stops at the absorber, so the right plim stays.
TEST_F(PlimshotTest, AbsorberStopsTheGraph) {
  startGame(kExpertGame);
  // A plim on each side of an absorber on Y = -4: the graph runs left to right.
  plims::JRecord J = boardOf({{-6, -4}, {4, -4}, {-8, 6}, {-4, 6}, {2, 6}, {8, 6}, {-8, 2},
                              {-3, 2}, {3, 2}, {8, 2}, {-2, -7}, {7, -1}, {0, 4}},
                             {{0, -4}, {-9, -8}, {9, -8}, {-9, 7}, {9, 7}});
  ASSERT_TRUE(continueWith(J, {shot("Y=-4")}));
  EXPECT_EQ(shell::state().ZPART, 1);
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(state().board.at(-6 + 10, -4 + 8), -1);
  EXPECT_EQ(state().board.at(4 + 10, -4 + 8), plims::kPlim);
  EXPECT_EQ(plat::test::soundRequests(), (std::vector<std::string>{"sound1.aiff", "soundAbsorber.aiff"}));
}


// In the novice game SIN is refused: QMSTATE is 2 and no shot is recorded. The same equation plots
// in an expert game opened from the menu.
TEST_F(PlimshotTest, TrigonometryOnlyInTheExpertGame) {
  startGame(kNoviceGame);
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=3SIN(X)")}));
  EXPECT_EQ(equation::state().QMSTATE, 2);
  EXPECT_EQ(shots(), 0);
  ASSERT_TRUE(play({menu(kExpertGame), shot("Y=3SIN(X)")}, equation::EDITLOOPMODE4));
  EXPECT_EQ(shell::state().ZPART, 1);
  EXPECT_EQ(equation::state().POSTQMESS, 1);
  EXPECT_EQ(shots(), 1);
}

// Choosing New Game again opens a second window with a freshly placed board. The test compares
// every plim's coordinates with those of the first board.
TEST_F(PlimshotTest, NewGameMakesANewBoard) {
  startGame();
  const plims::JRecord first = state().J;
  ASSERT_TRUE(play({menu(kNoviceGame)}, equation::EDITLOOPMODE4));
  bool differs = false;
  for (int i = 0; i < plims::NG; ++i) differs = differs || state().J.X(i) != first.X(i) || state().J.Y(i) != first.Y(i);
  EXPECT_TRUE(differs);
  EXPECT_EQ(shell::state().WINDOWTOTAL, 2);
}


// Runs on the small and large screens; the other tests use the medium screen.
class ScreenClasses : public PlimshotTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// twoRowBoard scores 63 for six hits plus 127 for seven, which is 190. Return then moves to name
// entry (ZTRACE 5), where name field 22 must lie inside the box ZBX1..ZBY2.
TEST_P(ScreenClasses, GameAndNameEntryOnEveryScreenClass) {
  boot(GetParam().first, GetParam().second);
  startGame();
  const int cls = shell::state().ZSCREEN;
  ASSERT_TRUE(continueWith(twoRowBoard(), {shot("Y=3"), clearLine(), shot("Y=-3")}));
  EXPECT_EQ(score(), 190);
  ASSERT_TRUE(play({key(13)}, plims::PMCONGRATS));
  EXPECT_EQ(shell::state().ZTRACE, 5);
  const plat::Rect name = plat::controlRect(win(), 22);
  const plat::Rect box{shell::state().ZBX1, shell::state().ZBY1, shell::state().ZBX2, shell::state().ZBY2};
  EXPECT_GE(name.left, box.left);
  EXPECT_LE(name.right, box.right);
  EXPECT_GE(name.top, box.top);
  EXPECT_LE(name.bottom, box.bottom);
  screenshot("plimshot-name-entry-class" + std::to_string(cls));
}

// Each case is named by its size, for example 600x400.
INSTANTIATE_TEST_SUITE_P(Plimshot, ScreenClasses,
                         ::testing::Values(std::pair{600, 400}, std::pair{1100, 760}),
                         [](const auto& i) { return std::to_string(i.param.first) + "x" + std::to_string(i.param.second); });


// Y=X meets all 13 plims, giving 2^13 − 1 = 8191. With ZONSOUND at -1 the sounds play from sound1
// to sound13. At 0, none is requested, while the score stays the same.
TEST_F(PlimshotTest, ShotThroughAllPlimsPlaysThirteenRisingSoundsUnlessSoundIsOff) {
  for (const bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    boot(800, 600);
    startGame();
    shell::state().ZONSOUND = soundOn ? -1 : 0;
    plat::test::clearSoundRequests();
    ASSERT_TRUE(continueWith(diagonalBoard(), {shot("Y=X")}));
    EXPECT_EQ(score(), 8191);
    std::vector<std::string> expected;
    if (soundOn)
      for (int n = 1; n <= 13; ++n) expected.push_back("sound" + std::to_string(n) + ".aiff");
    EXPECT_EQ(plat::test::soundRequests(), expected);
  }
}

}  // namespace
