// The Vorbit game of the tests, hiding (X-3)^2+(Y+2)^2=5^2 (X marks), XY=3 and X^2-Y^2=1
// (O marks), played on screen class 2 (grid pixels x 120-520, y 12-332): the board, probes
// and marks, refused shots, Vorbits with the judge and the score, Switch and Forfeit.
#include <cmath>

#include "graph/state.h"
#include "tests/vorbit/fixture.h"

namespace {

using namespace vorbittest;

// Each test starts with the game already begun through the menu and the type pages from
// issueDraws, so the three hidden graphs, their mark kinds and the emptied decks are the same
// every time.
class IssueGame : public VorbitTest {
 protected:
  void SetUp() override {
    VorbitTest::SetUp();
    // A fatal failure here stops the test before its body runs, so no test plays shots on a board
    // that never started.
    ASSERT_TRUE(startIssueGame());
  }
  // Plays the actions from the entry EDITLOOPMODE4, so each call carries on with the board and
  // score left by the previous call.
  bool shots(std::vector<Action> actions) { return play(std::move(actions), equation::EDITLOOPMODE4); }
  static plat::MacStr edited() { return equation::state().QS; }
};

TEST_F(IssueGame, StartShowsTheHiddenCountLegendScoreAndButtons) {
  // The circle comes from the three shuffles dealing 3, 2 and 5: A=+3 gives X-3, B=-2 gives Y+2,
  // and C=+5 is the radius.
  EXPECT_EQ(vo().QSTR[1], "(X-3)^2+(Y+2)^2=5^2");
  EXPECT_EQ(vo().QSTR[2], "XY=3");
  EXPECT_EQ(vo().QSTR[3], "X^2-Y^2=1");
  // 1 while shots are taken; the tests below see 3 once all graphs are found and 9 after a
  // forfeit.
  EXPECT_EQ(shell::state().ZTRACE, 1);
  EXPECT_EQ(field(kHiddenBox), "3 graphs\rhidden");
  EXPECT_EQ(vo().ZOXMESS1, "Circle");
  EXPECT_EQ(vo().ZOXMESS2, "Hyperbola");
  // The legend's glyphs: a green X over a blue O at the left of the grid.
  EXPECT_GT(count(plat::Color::Green, {20, 120, 40, 140}), 10);
  EXPECT_GT(count(plat::Color::Blue, {20, 145, 40, 165}), 10);
  EXPECT_EQ(field(kScoreField), "0");
  EXPECT_EQ(vo().QVOSW, 0);  // "   Probe:"
  EXPECT_EQ(title(kGraphButton), "Graph\rEquation");
  EXPECT_EQ(title(kSwitchButton), "Switch to\rVorbit");
  EXPECT_EQ(title(kForfeitButton), "Forfeit");
  // The counts word is 1000 times the number of graphs plus the shots taken: 3000 here, 3007 after
  // the seven shots of the whole game.
  EXPECT_EQ(vo().K.word(vorbit::KRecord::kCounts), 3000);
  EXPECT_EQ(marks(), Marks{});
}

// Grid pixels run 20 per unit: x = 120 + (X+10)*20 and y = 12 + (8-Y)*20. For X=3, XY=3 gives Y=1,
// which is y=152; X^2-Y^2=1 gives Y=±2.83, which is y=115 and 229; the circle gives Y=3 and -7,
// which is y=112 and 312.
TEST_F(IssueGame, ProbesMarkTheHiddenGraphsOMarksFirstAndCostOneTwoThree) {
  ASSERT_TRUE(shots({shot("X=3")}));
  EXPECT_EQ(marks(), (Marks{{380, 152}, {380, 115}, {380, 229}, {380, 112}, {380, 312}}));
  EXPECT_EQ(message(), "Probe completed.  Edit this equation, or enter another.");
  // The first probe costs 1, the second 2 and the third 3: -1, then -3, then -6.
  EXPECT_EQ(score(), -1);
  EXPECT_EQ(field(kScoreField), "-1");
  EXPECT_GT(count(plat::Color::Blue, {370, 142, 391, 163}), 10);
  EXPECT_GT(count(plat::Color::Green, {372, 304, 389, 321}), 10);

  ASSERT_TRUE(shots({returnKey(), shot("Y=3")}));
  // On Y=3, XY=3 gives X=1 (x=340) and the hyperbola gives X=±3.16 (x=383 and 257). The circle is
  // tangent there, so it adds the single point (380, 112).
  EXPECT_EQ(marks(), (Marks{{380, 152}, {380, 115}, {380, 229}, {380, 112}, {380, 312}, {340, 112}, {383, 112},
                            {257, 112}, {380, 112}}));
  EXPECT_EQ(score(), -3);
  // X=10.5 lies past the grid's X=10 edge. It still costs 3 and is counted and recorded, but it
  // adds no marks.
  ASSERT_TRUE(shots({returnKey(), shot("X=10.5")}));
  EXPECT_EQ(message(), "This Probe is off the screen.  Edit this equation, or enter another.");
  EXPECT_EQ(score(), -6);
  EXPECT_EQ(marks().size(), 9u);
  EXPECT_EQ(records::state().NQX, 3);
  // Each probe is stored with a leading Z, and every shot ends with a comma.
  EXPECT_EQ(vo().K.history(0), "ZX=3,ZY=3,ZX=10.5,");
  screenshot("vorbit-probe-marks");
}

TEST_F(IssueGame, RefusedShotsCostNothingAndAreNotRecorded) {
  // Taken before any shot, so the comparisons below show that refused shots leave every grid pixel
  // as it was.
  const plat::Picture grid = gridPicture();
  ASSERT_TRUE(shots({shot("Y=2X+1")}));
  EXPECT_EQ(message(), "Probes are horizontal or vertical. If you meant Vorbit, click the 'Switch' button.");
  // A probe draws nothing, a slanted line included.
  EXPECT_EQ(gridPicture().pixels, grid.pixels);
  EXPECT_EQ(edited(), "Y=2X+1");
  // In Vorbit mode a horizontal or vertical line is refused as well, with the message turned the
  // other way round.
  ASSERT_TRUE(shots({button(kSwitchButton), clearLine(), shot("X=3")}));
  EXPECT_EQ(message(), "Horizontal and vertical lines are Probes.  For a Probe, click the 'Switch' button.");
  EXPECT_EQ(gridPicture().pixels, grid.pixels);
  // An equation of a form the program cannot parse is refused whatever the mode, and it leaves the
  // score, the shot count and the history untouched.
  ASSERT_TRUE(shots({clearLine(), shot("Y=X^3")}));
  EXPECT_EQ(message(), "This program doesn't understand that form.  Edit this equation, or enter another.");
  EXPECT_EQ(score(), 0);
  EXPECT_EQ(records::state().NQX, 0);
  EXPECT_EQ(vo().K.history(0), "");
  EXPECT_EQ(vo().PL[0], 1);
}

TEST_F(IssueGame, VorbitsAreJudgedScoredAndCountedDown) {
  ASSERT_TRUE(shots({shot("X=3"), returnKey(), shot("Y=3"), returnKey(), shot("X=10.5"), button(kSwitchButton),
                     shot("(X-3)^2+(Y+2)^2=25")}));
  // The found circle adds 40 to -6. Below, the miss costs 10 (24), and XY=3.1 and X^2-Y^2=1 each
  // add 50 (74, then 124).
  EXPECT_EQ(score(), 34);
  EXPECT_EQ(message(), "Right!  There are 2 graphs left to find.  Edit this equation, or enter another.");
  EXPECT_EQ(field(kHiddenBox), "2 graphs\rstill\rhidden");

  ASSERT_TRUE(shots({returnKey(), shot("Y=2X+1")}));
  EXPECT_EQ(score(), 24);
  EXPECT_EQ(message(), "Vorbit missed.  Edit this equation, or enter another.");
  EXPECT_EQ(vo().REFRESHVORBIT[0], "Y=2X+1");
  // The wrong path (through (-3, -5)) and the found circle (through (8, -2)) in red.
  const plat::Rect onMiss{256, 268, 265, 277}, onCircle{476, 208, 485, 217};
  EXPECT_GT(count(plat::Color::Red, onMiss), 0);
  // The window is wiped and an update is posted, so the wrong path must be drawn again from what
  // the game keeps in REFRESHVORBIT.
  ASSERT_TRUE(shots({coverAndUncover()}));
  EXPECT_GT(count(plat::Color::Red, onMiss), 0) << "the wrong path is kept through an update";
  EXPECT_GT(count(plat::Color::Red, onCircle), 0);
  EXPECT_EQ(marks().size(), 9u);
  EXPECT_EQ(field(kScoreField), "24");
  screenshot("vorbit-wrong-path");

  ASSERT_TRUE(shots({returnKey(), shot("XY=3.1")}));
  EXPECT_EQ(score(), 74);
  EXPECT_EQ(message(), "Close enough!  There is 1 graph left to find.  Edit this equation, or enter another.");
  EXPECT_EQ(vo().REFRESHVORBIT[0], "") << "the next Vorbit removed the wrong path";
  EXPECT_EQ(count(plat::Color::Red, onMiss), 0);
  EXPECT_EQ(field(kHiddenBox), "1 graph\rstill\rhidden");

  ASSERT_TRUE(shots({returnKey(), shot("X^2-Y^2=1")}));
  EXPECT_EQ(score(), 124);
  // 3 is the records offer shown after a win with a score good enough for the Records.
  EXPECT_EQ(shell::state().ZTRACE, 3);
  EXPECT_EQ(field(kPromptField), "Right!   You found them all!\rTo add your game to the Records, press RETURN.");
  EXPECT_FALSE(exists(kHiddenBox));
  EXPECT_EQ(vo().K.word(vorbit::KRecord::kCounts), 3007);
  EXPECT_EQ(vo().K.history(0), "ZX=3,ZY=3,ZX=10.5,(X-3)^2+(Y+2)^2=25,Y=2X+1,XY=3.1,X^2-Y^2=1,");
}

TEST_F(IssueGame, ASecondWrongVorbitRemovesTheFirstAndAProbeLeavesIt) {
  // Y=-X-3 at X=-6 is Y=3, pixel (200, 112).
  const plat::Rect onFirst{256, 268, 265, 277};   // Y=2X+1 at (-3, -5)
  const plat::Rect onSecond{196, 108, 205, 117};  // Y=-X-3 at (-6, 3)
  ASSERT_TRUE(shots({button(kSwitchButton), shot("Y=2X+1")}));
  ASSERT_GT(count(plat::Color::Red, onFirst), 0);
  // Return, then Switch back to Probe for X=-3. The probe does not take the first wrong path off
  // the board.
  ASSERT_TRUE(shots({returnKey(), button(kSwitchButton), shot("X=-3")}));
  EXPECT_GT(count(plat::Color::Red, onFirst), 0) << "a probe leaves the wrong path";
  EXPECT_EQ(vo().WRONGVORBITON, -1);
  ASSERT_TRUE(shots({returnKey(), button(kSwitchButton), shot("Y=-X-3")}));
  EXPECT_EQ(count(plat::Color::Red, onFirst), 0);
  EXPECT_GT(count(plat::Color::Red, onSecond), 0);
  EXPECT_EQ(vo().REFRESHVORBIT[0], "Y=-X-3");
  // The probe's marks, made while the first path was shown, are back on the board.
  EXPECT_EQ(marks(), (Marks{{260, 192}, {260, 115}, {260, 229}}));
  EXPECT_GT(count(plat::Color::Blue, {250, 182, 271, 203}), 10);
  // Two misses at 10 each plus the first probe at 1 give -21.
  EXPECT_EQ(score(), -21);
}

TEST_F(IssueGame, SwitchRightAfterAShotClearsTheLineAndWhileEditingKeepsIt) {
  // Switching straight after a shot empties the line. Switching with typed text pending keeps the
  // text.
  ASSERT_TRUE(shots({shot("X=3"), button(kSwitchButton)}));
  EXPECT_EQ(edited(), "");
  EXPECT_EQ(vo().QVOSW, 1);
  EXPECT_EQ(title(kSwitchButton), "Switch to\rProbe");
  ASSERT_TRUE(shots({type("XY=3"), button(kSwitchButton)}));
  EXPECT_EQ(edited(), "XY=3");
  EXPECT_EQ(vo().QVOSW, 0);
  EXPECT_EQ(title(kSwitchButton), "Switch to\rVorbit");
}

TEST_F(IssueGame, ForfeitAsksThenShowsTheGraphsStillHidden) {
  ASSERT_TRUE(shots({shot("X=3"), returnKey(), shot("Y=3"), returnKey(), shot("X=10.5"), button(kSwitchButton),
                     shot("(X-3)^2+(Y+2)^2=25"), returnKey(), shot("Y=2X+1")}));
  // The next caution alert is answered with its cancel choice, so the game, its score and the
  // Forfeit button stay as they were.
  plat::test::answerCaution(false);
  ASSERT_TRUE(shots({button(kForfeitButton)}));
  const std::vector<plat::test::AlertShown> alerts = plat::test::alertsShown();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "Are you sure you want to forfeit this game?\rYou cannot un-do a forfeit.");
  EXPECT_EQ(alerts[0].button, "Forfeit Game");
  EXPECT_EQ(shell::state().ZTRACE, 1);
  EXPECT_EQ(score(), 24);
  EXPECT_EQ(title(kForfeitButton), "Forfeit");

  plat::test::answerCaution(true);
  ASSERT_TRUE(shots({button(kForfeitButton)}));
  // Checked once right after the forfeit and again after the window is left and entered again, so
  // the revealed board must survive the redraw.
  auto revealed = [this] {
    EXPECT_EQ(shell::state().ZTRACE, 9);
    EXPECT_EQ(title(kGraphButton), "New\rGame");
    EXPECT_FALSE(exists(kForfeitButton));
    EXPECT_FALSE(exists(kScoreField));
    EXPECT_FALSE(exists(kHiddenBox));
    // XY=3 through (6, 0.5) and X^2-Y^2=1 through (5, 4.9) in the O marks' blue; their texts
    // "XY=3 " and "X^2-Y^2=1 " in blue under the grid; the wrong path is gone.
    EXPECT_GT(count(plat::Color::Blue, {436, 158, 445, 167}), 0);
    EXPECT_GT(count(plat::Color::Blue, {416, 70, 425, 79}), 0);
    EXPECT_GT(count(plat::Color::Blue, {0, 340, 320, 450}), 50);
    EXPECT_EQ(count(plat::Color::Red, {256, 268, 265, 277}), 0);
  };
  revealed();
  screenshot("vorbit-forfeit");

  const int game = win();
  // Leaves for the rules page, then brings the same window back through item 1 of the window menu.
  ASSERT_TRUE(play({menu(kRules), windowItem(1)}, vorbit::VONEWGAMEWAIT));
  ASSERT_EQ(win(), game);
  revealed();
  ASSERT_TRUE(play({returnKey()}, vorbit::VONEWGAMEWAIT));
  EXPECT_EQ(shell::state().ZTRACE, 21) << "New Game: the type pages of a Novice game";
}

// The score stays within a 16-bit word, and word 2 counts at most 999 shots.
TEST_F(IssueGame, ScoreAndShotCountDoNotWrap) {
  // From -32760, the probe's cost would take the score past -32768; the score stops at -32768
  // instead of wrapping.
  vo().NP = -32760;
  vo().PL[0] = 20;
  ASSERT_TRUE(shots({shot("X=1")}));
  EXPECT_EQ(score(), -32768);
  EXPECT_EQ(field(kScoreField), "-32768");
  // A correct Vorbit at 32767 leaves the score at 32767.
  vo().NP = 32767;
  ASSERT_TRUE(shots({returnKey(), button(kSwitchButton), shot("(X-3)^2+(Y+2)^2=25")}));
  EXPECT_EQ(score(), 32767);
  // Shot 998 gives 3998, and the two further probes push NQX to 1000. The counts word stops at
  // 3999 because it holds at most 999 shots.
  records::state().NQX = 997;
  ASSERT_TRUE(shots({returnKey(), button(kSwitchButton), shot("X=2")}));
  EXPECT_EQ(vo().K.word(vorbit::KRecord::kCounts), 3998);
  ASSERT_TRUE(shots({returnKey(), shot("X=4"), returnKey(), shot("X=5")}));
  EXPECT_EQ(records::state().NQX, 1000);
  EXPECT_EQ(vo().K.word(vorbit::KRecord::kCounts), 3999);
}

// A hidden graph shot with its own text is "Right!" at every kind and level, after a probe and
// a wrong Vorbit were plotted.
TEST_F(VorbitTest, OwnTextIsRightAtEveryKindAndLevel) {
  const auto& d = matchplot::decks();
  // Types 5 and 6 are both set up as type 5. Their first draw picks the form, 0 for the first form
  // and 1 for the xy form, and the next draw picks the level counted from WVO.
  for (int type = 1; type <= 6; ++type) {
    const int first = d.WVO[size_t(type)], levels = d.VVO[size_t(type)];
    for (int level = first; level < first + levels; ++level) {
      if (type == 4 && level == 8) continue;
      std::vector<uint32_t> draws;
      if (type >= 5) draws.push_back(type == 5 ? 0 : 1);
      draws.push_back(static_cast<uint32_t>(level - first));
      ASSERT_TRUE(newGame(1, {type >= 5 ? 5 : type}, {1}, draws,
                          {shot("X=1"), button(kSwitchButton), shot("Y=X^2/7-5"), returnKey()}));
      ASSERT_EQ(vo().PP[1], type);
      ASSERT_EQ(vo().HLV[1], level);
      const plat::MacStr text = vo().QSTR[1];
      ASSERT_TRUE(play({shot(text.c_str())}, equation::EDITLOOPMODE4));
      EXPECT_EQ(equation::state().EDITMESS, "Right!   You found it!") << text << " type " << type << " level " << level;
    }
  }
}

// A hidden graph's measure that is not a number matches nothing, at each of the six places:
// the hidden graph's own text is a missed Vorbit.
TEST_F(VorbitTest, AHiddenMeasureThatIsNotANumberMatchesNothing) {
  for (int place = 0; place < 6; ++place) {
    // Each pass starts a fresh practice game of one line, with the single draw 0, and then puts
    // NaN into one of the six measures before the hidden text is shot.
    ASSERT_TRUE(newGame(1, {1}, {1}, {0}, {button(kSwitchButton)}));
    vorbit::State& s = vo();
    float* const measures[6] = {&s.KQR[1][1], &s.KQS[1][1], &s.KQR[1][2],
                                &s.KQS[1][2], &s.KQR[1][0], &s.KQS[1][0]};
    *measures[place] = NAN;
    const plat::MacStr text = s.QSTR[1];
    ASSERT_TRUE(play({shot(text.c_str())}, equation::EDITLOOPMODE4));
    EXPECT_EQ(equation::state().EDITMESS, "Vorbit missed.  Edit this equation, or enter another.")
        << text << " place " << place;
    EXPECT_EQ(s.PP[0], 1) << "place " << place;
  }
}

// An xy-hyperbola written as X = f(Y) is the same graph.
TEST_F(VorbitTest, XyHyperbolaWrittenForXIsFound) {
  // The draw 1 picks the xy form and 0 the first level. The shuffle that deals 3 then makes the
  // hidden graph XY=3.
  std::vector<uint32_t> draws = {1, 0};
  emptyDecks();
  append(draws, shuffleDealing(1, 5, 3));
  ASSERT_TRUE(newGame(1, {5}, {1}, draws, {button(kSwitchButton), shot("X=3/Y")}));
  ASSERT_EQ(vo().QSTR[1], "XY=3");
  EXPECT_EQ(equation::state().EDITMESS, "Right!   You found it!");
}

}  // namespace

namespace {

// The small and the large screen class: the same game, its marks inside their grids.
TEST_F(VorbitTest, OtherScreenClasses) {
  // Each boot starts a fresh program at that window size, and the size decides the screen class
  // checked next.
  for (auto [w, h, cls] : {std::tuple{600, 400, 1}, std::tuple{1100, 760, 3}}) {
    boot(w, h);
    ASSERT_EQ(shell::state().ZSCREEN, cls);
    ASSERT_TRUE(startIssueGame({shot("X=3"), returnKey(), shot("Y=3")}));
    EXPECT_EQ(marks().size(), 9u);
    const graph::State& g = graph::state();
    for (const auto& [x, y] : marks()) {
      EXPECT_TRUE(x >= g.QXLEFTINT && x <= g.QXRIGHTINT && y >= g.QYTOPINT && y <= g.QYBOTTOMINT) << x << "," << y;
      // The box for the blue O glyph is wider than the green X's, as in the legend checks.
      EXPECT_GT(count(plat::Color::Green, {x - 9, y - 9, x + 10, y + 10}) +
                    count(plat::Color::Blue, {x - 11, y - 9, x + 12, y + 10}),
                0);
    }
    EXPECT_EQ(message(), "Probe completed.  Edit this equation, or enter another.");
    // Two probes cost 1 and 2, the same as on class 2.
    EXPECT_EQ(score(), -3);
    screenshot("vorbit-class-" + std::to_string(cls));
  }
}

}  // namespace
