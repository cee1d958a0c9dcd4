// A won Vorbit game in the records file: the offer, the name entry, the stored game record, and
// its step replay from the records list.
#include <fstream>
#include <string>

#include "equation/checker.h"
#include "graph/transform.h"
#include "records/addgame.h"
#include "records/recfile.h"
#include "shell/draw.h"
#include "shell/pages.h"
#include "tests/vorbit/fixture.h"

namespace {

using namespace vorbittest;

class VorbitRecords : public VorbitTest {
 protected:
  // Bytes of record `n` of the records file as stored.
  std::string storedRecord(int n) {
    std::ifstream in(recordsPath, std::ios::binary);
    std::string r(1024, '\0');
    in.seekg(std::streamoff(n) * 1024);
    in.read(r.data(), 1024);
    return r;
  }
  static std::string bytes(const std::string& r, int from, int n) { return r.substr(size_t(from), size_t(n)); }
  // Adds the game record `K` to the Novice section with `score` and `name`, as the name entry does.
  static void addGame(const vorbit::KRecord& K, int score, const char* name) {
    records::state().ZDIRREC = 23;
    records::state().ZGAMESTREC = 24;
    const vorbit::KRecord live = vo().K;
    vo().K = K;
    records::addFinishedGame(score, name);
    vo().K = live;
  }
  // From a Vorbit window's loop `entry`: the Novice records list, then its first game.
  bool replayFirst(shell::Entry entry, std::vector<Action> more = {}) {
    if (entry == shell::MAINLOOP ? !play({vorbit(), menu(kNoviceRecords)}) : !play({menu(kNoviceRecords)}, entry))
      return false;
    std::vector<Action> a = {clickRow(1, 2)};
    a.insert(a.end(), more.begin(), more.end());
    return play(std::move(a), plims::RECLISTLOOP);
  }
  static vorbit::KRecord gameWith(const char* first, const char* second, const char* third,
                                  std::initializer_list<const char*> history, int shots) {
    vorbit::KRecord K;
    K.setWord(vorbit::KRecord::kCounts, static_cast<int16_t>(3000 + shots));
    const int types[3] = {3, 6, 5}, kinds[3] = {1, 2, 2};
    const char* texts[3] = {first, second, third};
    for (int n = 1; n <= 3; ++n) {
      K.setType(n, static_cast<int16_t>(types[n - 1]));
      K.setKind(n, static_cast<int16_t>(kinds[n - 1]));
      K.setEquation(n, texts[n - 1]);
    }
    int i = 0;
    for (const char* h : history) K.setHistory(i++, h);
    return K;
  }
};

TEST_F(VorbitRecords, AWonGameIsOfferedAddedAndNotOfferedAgain) {
  ASSERT_TRUE(startIssueGame(issueShotsToTheEnd()));
  ASSERT_EQ(shell::state().ZTRACE, 3);
  EXPECT_EQ(field(kPromptField), "Right!   You found them all!\rTo add your game to the Records, press RETURN.");
  EXPECT_EQ(title(kGraphButton), "Add to\rRecords");
  screenshot("vorbit-records-offer");

  ASSERT_TRUE(play({returnKey(), type("Ann and Bo"), returnKey()}, vorbit::VORECORDSPROMPT));
  EXPECT_EQ(field(kPromptField), "Your game has been added to the Records.");
  EXPECT_EQ(title(kGraphButton), "New\rGame");
  EXPECT_EQ(shell::state().ZTRACE, 6);
  EXPECT_EQ(field(kScoreField), "124");
  EXPECT_NEAR(scoreOffCentre(), 0, 1.5) << "the score centred in its box again";

  const std::string directory = storedRecord(23);
  EXPECT_EQ(bytes(directory, 2, 2), std::string("\x00\x01", 2));              // one game
  EXPECT_EQ(bytes(directory, 28 + 2, 2), std::string("\x00\x7C", 2));         // score 124 in slot 1
  const std::string game = storedRecord(24);
  EXPECT_EQ(bytes(game, 0, 2), bytes(directory, 50 + 2, 2));                  // the game id
  EXPECT_EQ(bytes(game, 2, 2), "\x0B\xBF");
  EXPECT_EQ(bytes(game, 4, 6), std::string("\x00\x03\x00\x06\x00\x05", 6));
  EXPECT_EQ(bytes(game, 16, 6), std::string("\x00\x01\x00\x02\x00\x02", 6));
  EXPECT_EQ(game[28], 19);
  EXPECT_EQ(bytes(game, 29, 19), "(X-3)^2+(Y+2)^2=5^2");

  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(play({menu(kRules)}, vorbit::VONEWGAMEWAIT));
    ASSERT_TRUE(play({windowItem(1)}, shell::PAGELOOP));
    EXPECT_EQ(shell::state().ZTRACE, 6);
    EXPECT_EQ(title(kGraphButton), "New\rGame");
    EXPECT_FALSE(exists(kPromptField));
    EXPECT_EQ(message(), "Your game has been added to the Records.");
  }
  EXPECT_EQ(bytes(storedRecord(23), 2, 2), std::string("\x00\x01", 2)) << "added once";
}

TEST_F(VorbitRecords, AScoreNotAboveTheThresholdIsNotOffered) {
  const vorbit::KRecord K = gameWith("X^2+Y^2=2^2", "XY=1", "X^2-Y^2=1", {}, 0);
  for (int i = 0; i < 10; ++i) addGame(K, 124, "Old");
  ASSERT_TRUE(startIssueGame(issueShotsToTheEnd()));
  EXPECT_EQ(score(), 124);
  EXPECT_EQ(shell::state().ZTRACE, 2);
  EXPECT_EQ(message(), "Right!   You found them all!");
  EXPECT_EQ(title(kGraphButton), "New\rGame");
  EXPECT_FALSE(exists(kPromptField));
}

TEST_F(VorbitRecords, TheReplayTellsEachShotAndTheNext) {
  ASSERT_TRUE(startIssueGame(issueShotsToTheEnd()));
  ASSERT_TRUE(play({returnKey(), type("Ann"), returnKey()}, vorbit::VORECORDSPROMPT));
  std::vector<plat::MacStr> seen;
  auto look = [&seen] { seen.push_back(message()); };
  std::vector<Action> steps = {look};
  for (int i = 0; i < 7; ++i) {
    steps.push_back(returnKey());
    steps.push_back(look);
  }
  ASSERT_TRUE(replayFirst(vorbit::VONEWGAMEWAIT, steps));
  EXPECT_EQ(seen, (std::vector<plat::MacStr>{
                      "To watch the replay, click the 'See Next Shot' button.",
                      "Probe completed.\rThe next shot is a Probe.",
                      "Probe completed.\rThe next shot is a Probe.",
                      "This Probe is off the screen.\rThe next shot is a Vorbit.",
                      "Vorbit correct.\rThe next shot is another Vorbit.",
                      "Vorbit missed.\rThe next shot is another Vorbit.",
                      "Close enough!\rThe next shot is another Vorbit.",
                      "Vorbit correct.\rAll hidden graphs were found.",
                  }));
  EXPECT_EQ(shell::state().ZTRACE, -12);
  EXPECT_EQ(title(kGraphButton), "See\rRecords");
  EXPECT_EQ(records::state().NQX, 7);
  EXPECT_EQ(marks().size(), 9u);
  EXPECT_EQ(score(), 124);
  screenshot("vorbit-replay");
  ASSERT_TRUE(play({returnKey()}, plims::REPLAYEND));
  EXPECT_EQ(shell::state().ZTRACE, -3) << "back to the list";
}

TEST_F(VorbitRecords, AReplayWindowLeftAfterTheThirdShotComesBackThere) {
  ASSERT_TRUE(startIssueGame(issueShotsToTheEnd()));
  ASSERT_TRUE(play({returnKey(), type("Ann"), returnKey()}, vorbit::VORECORDSPROMPT));
  ASSERT_TRUE(replayFirst(vorbit::VONEWGAMEWAIT, {returnKey(), returnKey(), returnKey()}));
  const int replay = win();
  const Marks board = marks();
  ASSERT_EQ(board.size(), 9u);
  ASSERT_EQ(message(), "This Probe is off the screen.\rThe next shot is a Vorbit.");

  ASSERT_TRUE(play({menu(kRules)}, vorbit::VOREPLAYWAIT));
  ASSERT_TRUE(play({windowItem(2)}, shell::PAGELOOP));
  ASSERT_EQ(win(), replay);
  EXPECT_EQ(shell::state().ZTRACE, -11);
  EXPECT_EQ(marks(), board);
  EXPECT_EQ(records::state().NQX, 3);
  EXPECT_EQ(score(), -6);
  EXPECT_EQ(message(), "This Probe is off the screen.\rThe next shot is a Vorbit.");
  EXPECT_EQ(title(kGraphButton), "See\rNext Shot");
  ASSERT_TRUE(play({returnKey()}, vorbit::VOREPLAYWAIT));
  EXPECT_EQ(message(), "Vorbit correct.\rThe next shot is another Vorbit.");
  EXPECT_EQ(score(), 34);
}

TEST_F(VorbitRecords, CancelReplayGoesBackToTheList) {
  ASSERT_TRUE(startIssueGame(issueShotsToTheEnd()));
  ASSERT_TRUE(play({returnKey(), type("Ann"), returnKey()}, vorbit::VORECORDSPROMPT));
  ASSERT_TRUE(replayFirst(vorbit::VONEWGAMEWAIT, {returnKey(), button(kCancelButton)}));
  EXPECT_EQ(shell::state().ZTRACE, -3);
  EXPECT_EQ(vo().REPLAY, 0);
  EXPECT_EQ(title(kGraphButton), "OK");
  EXPECT_FALSE(exists(kCancelButton));
  EXPECT_FALSE(exists(kMessageField));
}

// A game whose 53rd shot did not fit is replayed through its 52 stored shots.
TEST_F(VorbitRecords, AReplayOfAClosedHistoryEndsWhereItsRoomEnded) {
  std::vector<Action> a;
  for (int i = 0; i < 53; ++i) {
    a.push_back(shot("X=0.123456789"));
    a.push_back(returnKey());
  }
  for (Action next : {button(kSwitchButton), shot("(X-3)^2+(Y+2)^2=25"), returnKey(), shot("XY=3"), returnKey(),
                      shot("X^2-Y^2=1")})
    a.push_back(next);
  ASSERT_TRUE(startIssueGame(a));
  ASSERT_EQ(shell::state().ZTRACE, 2);
  EXPECT_EQ(vo().K.word(vorbit::KRecord::kCounts), 3056);
  // Its window left and entered again: the end of the game again, the count as it was won.
  ASSERT_TRUE(play({menu(kRules), windowItem(1)}, vorbit::VONEWGAMEWAIT));
  ASSERT_EQ(shell::state().ZTRACE, 2);
  EXPECT_EQ(records::state().NQX, 52);
  EXPECT_EQ(vo().K.word(vorbit::KRecord::kCounts), 3056);
  addGame(vo().K, 50, "Long");

  std::vector<plat::MacStr> seen;
  std::vector<Action> steps;
  for (int i = 0; i < 52; ++i) {
    steps.push_back(returnKey());
    steps.push_back([&seen] { seen.push_back(message()); });
  }
  ASSERT_TRUE(replayFirst(vorbit::VONEWGAMEWAIT, steps));
  ASSERT_EQ(seen.size(), 52u);
  EXPECT_EQ(seen[50], "Probe completed.\rThe next shot is a Probe.");
  EXPECT_EQ(seen[51], "There was not enough room to save the rest of this game\rAll hidden graphs were found.");
  EXPECT_EQ(records::state().NQX, 52);
  EXPECT_EQ(shell::state().ZTRACE, -12);
  EXPECT_EQ(title(kGraphButton), "See\rRecords");
}

// Every state that an update redraws draws the grid's dots and numbers in black, whatever
// colour the last drawing left current: a forfeited board (its last revealed graph leaves its
// own colour), and the others with yellow left current before the update.
TEST_F(VorbitRecords, EveryRedrawDrawsTheGridDotsAndNumbersInBlack) {
  const uint32_t black = rgbOf(plat::Color::Black), white = 0xFFFFFF;
  // The off-axis dots of the lattice that are black; the label "10" under the X axis in black.
  // `reached`: the play reached state `trace` itself, which is checked first.
  auto gridIsBlack = [black, white](int trace, bool reached = true) {
    return [=] {
      if (reached) {
        EXPECT_EQ(shell::state().ZTRACE, trace);
      }
      int dots = 0;
      for (int gx = -10; gx <= 10; ++gx)
        for (int gy = -8; gy <= 8; ++gy)
          if (gx != 0 && gy != 0) dots += pixel(graph::QLFINT(float(gx)), graph::QMFINT(float(gy))) == black;
      EXPECT_GE(dots, 280) << "of 320 dots, in state " << trace;
      const int x = int(graph::QLF(9.6f)), y = int(graph::QMF(-0.8f));
      int ink = 0, other = 0;
      for (int v = y - 12; v <= y + 3; ++v)
        for (int h = x - 1; h <= x + 16; ++h) {
          const uint32_t p = pixel(h, v);
          ink += p == black;
          other += p != black && p != white;
        }
      EXPECT_GT(ink, 10) << "the label 10 in state " << trace;
      EXPECT_EQ(other, 0) << "the label 10 in state " << trace;
    };
  };
  const Action redrawInYellow[2] = {[] {
                                      shell::State& z = shell::state();
                                      plat::setPort(win());
                                      z.ZFOREGNDCOLOR = z.ZYELLOW;
                                      shell::SETFORECOLOR();
                                    },
                                    coverAndUncover()};
  auto redraw = [&](std::vector<Action> before, int trace, bool reached = true) {
    before.insert(before.end(), std::begin(redrawInYellow), std::end(redrawInYellow));
    before.push_back(gridIsBlack(trace, reached));
    return before;
  };
  auto script = [](std::initializer_list<std::vector<Action>> parts) {
    std::vector<Action> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };

  // A game on, the forfeit question (the alert is up), the records offer, the name entry, the
  // name entered. The forfeit question's state is put in place by hand: the alert is modal and
  // no event reaches the program while it is up, so play never redraws the board in that
  // state; the redraw of it is checked all the same.
  ASSERT_TRUE(startIssueGame(issueShotsToTheMiss()));
  ASSERT_TRUE(play(script({redraw({}, 1),
                           redraw({[] { shell::state().ZTRACE = 8; }}, 8, false),
                           redraw({[] { shell::state().ZTRACE = 1; }, returnKey(), shot("XY=3.1"), returnKey(),
                                   shot("X^2-Y^2=1")}, 3),
                           redraw({returnKey()}, 5),
                           redraw({type("Ann"), returnKey()}, 6)}),
                   equation::EDITLOOPMODE4));
  // Its replay: at the start, after a shot, at the end.
  std::vector<Action> sixShots(6, returnKey());
  ASSERT_TRUE(replayFirst(vorbit::VONEWGAMEWAIT,
                          script({redraw({}, -10), redraw({returnKey()}, -11), redraw(sixShots, -12)})));
  screenshot("vorbit-replay-end-redrawn");

  // A practice game won (no records offer).
  ASSERT_TRUE(newGame(1, {1}, {1}, {0}, {button(kSwitchButton)}));
  const plat::MacStr text = vo().QSTR[1];
  ASSERT_TRUE(play(script({{shot(text.c_str())}, redraw({}, 2)}), equation::EDITLOOPMODE4));

  // A forfeited game, with nothing left current but what the forfeit itself drew.
  boot(800, 600);
  ASSERT_TRUE(startIssueGame(issueShotsToTheMiss()));
  plat::test::answerCaution(true);
  ASSERT_TRUE(play({button(kForfeitButton), coverAndUncover(), gridIsBlack(9)}, equation::EDITLOOPMODE4));
  screenshot("vorbit-forfeit-redrawn");
}

// Records from a file are outside input: a shot that no longer passes the check shows its
// syntax message and the replay goes on; a hidden graph that is no graph of the game makes the
// record a mismatch.
TEST_F(VorbitRecords, DamagedRecordsFromTheFile) {
  addGame(gameWith("X^2+Y^2=2^2", "XY=1", "X^2-Y^2=1", {"ZX=1,ZY=(1,ZY=2,"}, 3), 90, "Odd");
  addGame(gameWith("X^2+Y^2=2^2", "XY=1", "X^^2-Y=", {"ZX=1,"}, 1), 80, "Bad");
  std::vector<plat::MacStr> seen;
  auto look = [&seen] { seen.push_back(message()); };
  ASSERT_TRUE(replayFirst(shell::MAINLOOP, {returnKey(), look, returnKey(), look, returnKey(), look}));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "Probe completed.\rThe next shot is a Probe.");
  EXPECT_EQ(seen[1], equation::messageText(101) + "\rThe next shot is a Probe.");
  EXPECT_EQ(seen[2], "Probe completed.\rAll hidden graphs were found.");

  ASSERT_TRUE(play({returnKey()}, plims::REPLAYEND));
  ASSERT_EQ(shell::state().ZTRACE, -3);
  ASSERT_TRUE(play({clickRow(2, 2)}, plims::RECLISTLOOP));
  const std::vector<plat::test::AlertShown> alerts = plat::test::alertsShown();
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back().message,
            "Record 2 has been moved to another position, deleted, or incompletely recorded. Please select again.");
  EXPECT_EQ(shell::state().ZTRACE, -3);
}

}  // namespace
