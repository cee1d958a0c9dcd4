// A Vorbit window left and entered again: the game record packed when it is left, and the game
// rebuilt by running its recorded shots again when it returns.
#include <string>

#include "shell/pages.h"
#include "shell/windows.h"
#include "tests/vorbit/fixture.h"

namespace {

using namespace vorbittest;

class Resume : public VorbitTest {
 protected:
  // Leaves the game window for a new window (the rules pages) from the loop at `entry`.
  bool leave(shell::Entry entry = equation::EDITLOOPMODE4) { return play({menu(kRules)}, entry); }
  // Back to the game window, item 1 of the Windows menu.
  bool back() { return play({windowItem(1)}, shell::PAGELOOP); }
  // The game record of parked window 1, as its slot holds it.
  static vorbit::KRecord parked() {
    vorbit::KRecord K;
    std::copy(shell::windowSlot(1), shell::windowSlot(1) + 1024, K.bytes.begin());
    return K;
  }
  bool shots(std::vector<Action> actions) { return play(std::move(actions), equation::EDITLOOPMODE4); }
  // `n` probes of entries 15 characters long, "ZX=0.123456789,".
  static std::vector<Action> longProbes(int n) {
    std::vector<Action> a;
    for (int i = 0; i < n; ++i) {
      a.push_back(shot("X=0.123456789"));
      a.push_back(returnKey());
    }
    return a;
  }
  static constexpr const char* kLongEntry = "ZX=0.123456789,";
  static std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  }
};

TEST_F(Resume, AGameLeftAfterAMissComesBackAsItWas) {
  ASSERT_TRUE(startIssueGame(issueShotsToTheMiss()));
  const Marks before = marks();
  ASSERT_EQ(before.size(), 9u);
  const plat::MacStr kept = message();
  ASSERT_EQ(kept, "Vorbit missed.  Edit this equation, or enter another.");

  ASSERT_TRUE(leave());
  const vorbit::KRecord K = parked();
  EXPECT_EQ(static_cast<uint16_t>(K.word(vorbit::KRecord::kStateWord)), 0x0301);
  EXPECT_EQ(K.history(3), kept);

  ASSERT_TRUE(back());
  EXPECT_EQ(shell::state().ZTRACE, 1);
  EXPECT_EQ(marks(), before);
  EXPECT_EQ(vo().REFRESHVORBIT[1], "(X-3)^2+(Y+2)^2=25");
  EXPECT_EQ(vo().REFRESHVORBIT[0], "Y=2X+1");
  EXPECT_GT(count(plat::Color::Red, {256, 268, 265, 277}), 0) << "the wrong path is drawn again";
  EXPECT_EQ(score(), 24);
  EXPECT_EQ(field(kScoreField), "24");
  EXPECT_EQ(field(kHiddenBox), "2 graphs\rstill\rhidden");
  EXPECT_EQ(message(), kept);
  EXPECT_EQ(equation::state().QS, "Y=2X+1");
  EXPECT_EQ(vo().QVOSW, 1);
  EXPECT_EQ(title(kSwitchButton), "Switch to\rProbe");
  EXPECT_EQ(vo().K.history(0), "ZX=3,ZY=3,ZX=10.5,(X-3)^2+(Y+2)^2=25,Y=2X+1,");
  EXPECT_EQ(vo().K.history(3), "");
  EXPECT_EQ(records::state().NQX, 5);
  EXPECT_EQ(vo().PL[0], 4);

  ASSERT_TRUE(shots({returnKey()}));
  EXPECT_EQ(equation::state().QS, "");
  EXPECT_EQ(message(), " ");
}

TEST_F(Resume, ATypedEquationComesBackWithoutAMessage) {
  std::vector<Action> a = issueShotsToTheMiss();
  a.push_back(returnKey());
  a.push_back(type("XY="));
  ASSERT_TRUE(startIssueGame(a));
  ASSERT_TRUE(leave());
  EXPECT_EQ(static_cast<uint16_t>(parked().word(vorbit::KRecord::kStateWord)), 0x0001);
  EXPECT_EQ(parked().history(0), "ZX=3,ZY=3,ZX=10.5,(X-3)^2+(Y+2)^2=25,Y=2X+1,XY=,");
  ASSERT_TRUE(back());
  EXPECT_EQ(equation::state().QS, "XY=");
  EXPECT_EQ(vo().QVOSW, 1);
  EXPECT_EQ(equation::state().QMSTATE, 0);
  EXPECT_EQ(message(), " ");
  EXPECT_EQ(vo().K.history(0), "ZX=3,ZY=3,ZX=10.5,(X-3)^2+(Y+2)^2=25,Y=2X+1,");
  // The game goes on: the shot is counted and recorded once.
  ASSERT_TRUE(shots({type("3")}));
  ASSERT_TRUE(shots({returnKey()}));
  EXPECT_EQ(score(), 74);
  EXPECT_EQ(vo().K.history(0), "ZX=3,ZY=3,ZX=10.5,(X-3)^2+(Y+2)^2=25,Y=2X+1,XY=3,");
}

// A text not yet shot comes back whole, a comma pasted into it included, in its own mode; shot,
// it is refused as any text with a comma is, and nothing of it is recorded.
TEST_F(Resume, APastedCommaStaysInTheTextThatComesBack) {
  struct Case { const char* name; bool vorbit; const char* text; };
  for (const Case c : {Case{"Vorbit", true, "XY=3,5"}, Case{"Probe", false, "X=1,2,3"}}) {
    SCOPED_TRACE(c.name);
    boot(800, 600);
    std::vector<Action> a = issueShotsToTheMiss();
    a.push_back(returnKey());
    if (!c.vorbit) a.push_back(button(kSwitchButton));
    a.push_back([&c] {
      plat::putClipboard(c.text);
      plat::test::chooseMenu(2, 6);  // Edit > Paste
    });
    ASSERT_TRUE(startIssueGame(a));
    ASSERT_EQ(equation::state().QS, c.text);
    ASSERT_TRUE(leave());
    ASSERT_TRUE(back());
    EXPECT_EQ(equation::state().QS, c.text);
    EXPECT_EQ(vo().QVOSW, c.vorbit ? 1 : 0);
    EXPECT_EQ(vo().K.history(0), "ZX=3,ZY=3,ZX=10.5,(X-3)^2+(Y+2)^2=25,Y=2X+1,");
    ASSERT_TRUE(shots({returnKey()}));
    EXPECT_NE(equation::state().QERROR, 0) << message();
    EXPECT_EQ(score(), 24);
    EXPECT_EQ(vo().K.history(0), "ZX=3,ZY=3,ZX=10.5,(X-3)^2+(Y+2)^2=25,Y=2X+1,");
  }
}

// A syntax message is erased by the menu choice that leaves the window; the text comes back
// without it.
TEST_F(Resume, ATextWithASyntaxMessageComesBackWithoutIt) {
  ASSERT_TRUE(startIssueGame({shot("X=(3")}));
  ASSERT_GT(equation::state().QERROR, 15);
  ASSERT_TRUE(leave());
  EXPECT_EQ(static_cast<uint16_t>(parked().word(vorbit::KRecord::kStateWord)), 0x0001);
  ASSERT_TRUE(back());
  EXPECT_EQ(equation::state().QS, "X=(3");
  EXPECT_EQ(equation::state().QERROR, 0);
  EXPECT_EQ(equation::state().QMSTATE, 0);
}

// Only a game in play keeps an unshot equation; parking a finished game again and again adds
// nothing to its history.
TEST_F(Resume, AForfeitedGameKeepsItsHistoryThroughReturns) {
  ASSERT_TRUE(startIssueGame(issueShotsToTheMiss()));
  plat::test::answerCaution(true);
  ASSERT_TRUE(shots({button(kForfeitButton)}));
  const plat::MacStr history = vo().K.history(0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(leave(vorbit::VONEWGAMEWAIT));
    EXPECT_EQ(parked().history(0), history);
    ASSERT_TRUE(back());
    EXPECT_EQ(shell::state().ZTRACE, 9);
    EXPECT_EQ(title(kGraphButton), "New\rGame");
  }
}

// An unshot text longer than a history string holds (pasted exponent marks take no column) is
// not kept.
TEST_F(Resume, AnOverlongTypedTextIsLeftOut) {
  plat::putClipboard("X=1" + std::string(220, '^'));
  ASSERT_TRUE(startIssueGame({shot("X=3"), returnKey(), [] { plat::test::shortcut('V'); }}));
  ASSERT_GT(equation::state().QS.size(), 209u);
  ASSERT_TRUE(leave());
  EXPECT_EQ(parked().history(0), "ZX=3,");
  EXPECT_EQ(parked().history(1), "");
  ASSERT_TRUE(back());
  EXPECT_EQ(equation::state().QS, "");
  EXPECT_EQ(records::state().NQX, 1);
}

// The history strings fill up 13 entries of 15 characters at a time; a game whose history has
// reached the last string keeps its state when its window is left: a forfeit stays a forfeit.
TEST_F(Resume, AForfeitWithTheHistoryInTheLastStringStaysAForfeit) {
  ASSERT_TRUE(startIssueGame(longProbes(40)));
  ASSERT_EQ(vo().KQNINDEX, 3);
  EXPECT_EQ(vo().K.history(0), repeat(kLongEntry, 13));
  EXPECT_EQ(vo().K.history(2), repeat(kLongEntry, 13));
  EXPECT_EQ(vo().K.history(3), kLongEntry);
  plat::test::answerCaution(true);
  ASSERT_TRUE(shots({button(kForfeitButton)}));
  ASSERT_TRUE(leave(vorbit::VONEWGAMEWAIT));
  EXPECT_EQ(static_cast<uint16_t>(parked().word(vorbit::KRecord::kStateWord)), 0x3009);
  ASSERT_TRUE(back());
  EXPECT_EQ(shell::state().ZTRACE, 9);
  EXPECT_EQ(title(kGraphButton), "New\rGame");
  EXPECT_EQ(records::state().NQX, 40);
}

// Returns with an empty equation line begin no new history string.
TEST_F(Resume, ReturnsWithAnEmptyLineKeepTheRoomOfTheString) {
  ASSERT_TRUE(startIssueGame(longProbes(13)));
  ASSERT_EQ(vo().K.history(0), repeat(kLongEntry, 13));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(leave());
    ASSERT_TRUE(back());
    EXPECT_EQ(vo().KQNINDEX, 0);
  }
  ASSERT_TRUE(shots({shot("X=1")}));
  EXPECT_EQ(vo().K.history(0), repeat(kLongEntry, 13) + "ZX=1,");
  EXPECT_EQ(vo().K.history(1), "");
  EXPECT_EQ(vo().K.word(vorbit::KRecord::kCounts), 3014);
}

// The 53rd entry of 15 characters closes the history; a game whose history closed does not
// stop the recording of another window's game.
TEST_F(Resume, AClosedHistoryStopsOnlyItsOwnGame) {
  ASSERT_TRUE(startIssueGame(longProbes(53)));
  EXPECT_EQ(vo().KSTOPSAVING, -1);
  EXPECT_EQ(vo().K.history(3), repeat(kLongEntry, 13));
  EXPECT_EQ(vo().K.word(vorbit::KRecord::kCounts), 3053);
  const int closed = win();

  // A second game with its history in its second string.
  std::vector<Action> second = {vorbit(), menu(kNoviceGame), choose(kCircle), returnKey(), choose(kHyperbola),
                                returnKey()};
  for (const Action& a : longProbes(14)) second.push_back(a);
  ASSERT_TRUE(play(second, equation::EDITLOOPMODE4));
  const int open = win();
  ASSERT_NE(open, closed);
  ASSERT_EQ(vo().KQNINDEX, 1);

  // To the first window and back: each rebuild takes its own game's state.
  const int closedItem = 1, openItem = 2;
  ASSERT_TRUE(play({windowItem(closedItem)}, equation::EDITLOOPMODE4));
  ASSERT_EQ(win(), closed);
  EXPECT_EQ(vo().KSTOPSAVING, -1);
  EXPECT_EQ(records::state().NQX, 52);
  ASSERT_TRUE(play({windowItem(openItem)}, equation::EDITLOOPMODE4));
  ASSERT_EQ(win(), open);
  EXPECT_EQ(vo().KSTOPSAVING, 0);
  ASSERT_TRUE(shots({shot("X=2")}));
  EXPECT_EQ(vo().K.history(1), "ZX=0.123456789,ZX=2,");
  EXPECT_EQ(vo().K.word(vorbit::KRecord::kCounts), 3015);
}

}  // namespace
