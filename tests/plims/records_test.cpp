// Game over, the name entry and the update of the records file, records lists and replays.
#include <algorithm>

#include "shell/draw.h"
#include "records/addgame.h"
#include "records/layout.h"
#include "records/rangelock.h"
#include "records/recfile.h"
#include "shell/ui.h"
#include "tests/plims/fixture.h"
#include "tests/support/recordsfile.h"

namespace {

using namespace plimstest;
using plims::state;

// Fixture for the records tests: it reads back the stored directory, plays one known game to its
// end and clicks rows of the shown records list.
class Records : public PlimshotTest {
 protected:
  // The directory of the Novice section as stored now.
  records::Record directory() {
    // Points the reader at the test's records file and directory record 1 before opening, so the
    // result is the stored directory and not whatever state a test left behind.
    records::State& r = records::state();
    r.ZFSREAD = recordsPath;
    r.ZDIRREC = 1;
    EXPECT_TRUE(records::OPENZREADFILE());
    // EXPECT rather than ASSERT so the method still returns a record when the read fails; later
    // checks then fail on its words instead of the test stopping here.
    EXPECT_TRUE(records::GETDIRREC());
    // H is copied out before closeAllFiles, so the caller keeps the directory after the files are
    // shut and no test step finds a file left open by this helper.
    records::Record h = r.H;
    records::closeAllFiles();
    return h;
  }
  // Reads word i of the directory field that starts at byte offset off, through records::wordAt,
  // so tests can index ranks, scores and slots.
  static int word(const records::Record& h, int off, int i = 0) { return records::wordAt(h, off, i); }


  // Plays the two-row game to its end.
  void finishTwoRowGame() {
    // With these shots the tests below expect a score of 190 and no plims left (GL 0), which is
    // what ends the game.
    startGame();
    ASSERT_TRUE(continueWith(twoRowBoard(), {shot("Y=3"), clearLine(), shot("Y=-3")}));
  }

  static Action typeName(const char* text) { return type(text); }
  // A click on the row of rank `rank` of the shown list.
  static Action clickRow(int rank, int clicks = 1) {
    // The rank and click count are captured by value because the action runs later, inside play; a
    // click count of 2 gives the double-click that opens a replay.
    return [rank, clicks] {
      const plat::Rect r = shell::selectRowRect(rank);
      // Clicks the centre of the row's rectangle, so the click lands on the row whatever its
      // height.
      plat::test::click(win(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, clicks);
    };
  }
};

TEST_F(Records, GameOverAboveTheThresholdOffersTheRecordsAndAddsTheGame) {
  finishTwoRowGame();
  EXPECT_EQ(score(), 190);
  EXPECT_EQ(state().GL, 0);
  EXPECT_EQ(shell::state().ZTRACE, 3);
  EXPECT_EQ(field(26), "Congratulations!\rTo add your game to the Records, press RETURN.");
  EXPECT_EQ(plat::test::control(win(), 1).title, "Add to\rRecords");
  EXPECT_EQ(plat::test::menuItem(2, 1).text, "Can't Undo");

  // Return acts as the "Add to Records" button: the program moves from the congratulations step
  // (ZTRACE 3) to the name entry (ZTRACE 5), whose button stays disabled until something is typed.
  ASSERT_TRUE(play({key(13)}, plims::PMCONGRATS));
  EXPECT_EQ(shell::state().ZTRACE, 5);
  EXPECT_FALSE(plat::test::control(win(), 1).enabled);
  EXPECT_EQ(field(21), " Enter your name(s) for the Records. (Limit 40 characters)");
  screenshot("plimshot-name-entry");

  // Return with nothing typed stays in the entry.
  ASSERT_TRUE(play({key(13)}, plims::RECNAMELOOP));
  EXPECT_EQ(shell::state().ZTRACE, 5);
  ASSERT_TRUE(play({typeName("   Ann and Bo")}, plims::RECNAMELOOP));
  EXPECT_TRUE(plat::test::control(win(), 1).enabled);
  ASSERT_TRUE(play({key(13)}, plims::RECNAMELOOP));
  EXPECT_EQ(records::state().RECNAME, "Ann and Bo");
  EXPECT_EQ(field(26), "Your game has been added to the Records.");
  // The kAdded word of the game record becomes 1 once the game is stored.
  EXPECT_EQ(state().J.word(plims::JRecord::kAdded), 1);
  EXPECT_EQ(plat::test::control(win(), 1).title, "New\rGame");
  EXPECT_EQ(scoreShown(), "190");
  EXPECT_NEAR(scoreOffCentre(), 0, 1.5) << "the score centred in its box again";

  const records::Record h = directory();
  EXPECT_EQ(word(h, records::dir::kCount), 1);
  // The rank list maps rank 1 to a storage slot; scores and names are then read at that slot, not
  // at the rank.
  const int slot = word(h, records::dir::kRanks, 1);
  EXPECT_EQ(word(h, records::dir::kScores, slot), 190);
  // Names are stored at a fixed width, so slot n's name starts at kNames + n * kNameLen; slotText
  // reads those kNameLen bytes as text.
  EXPECT_EQ(records::slotText(h, records::dir::kNames + slot * records::dir::kNameLen, records::dir::kNameLen),
            "Ann and Bo");
}

// One case of the add-while-locked test; PrintTo makes gtest show the case by its name.
struct AddWaitCase {
  const char* name;
  friend void PrintTo(const AddWaitCase& c, std::ostream* os) { *os << c.name; }
  bool letsGo;   // the other copy lets go after ten seconds, else never (Cancel answered)
  // The text expected in field 26 once the wait ends.
  const char* result;
};

class AddWait : public Records, public ::testing::WithParamInterface<AddWaitCase> {};

// Another copy holds the section while the game is added, and Return is pressed twice during the
// wait: the keys do not act once it ends. The result stays at the new-game wait, with the game.
TEST_P(AddWait, ReturnsTypedWhileTheAddWaitsForAnotherCopyDoNotStartANewGame) {
  const AddWaitCase& c = GetParam();
  finishTwoRowGame();
  ASSERT_TRUE(play({key(13)}, plims::PMCONGRATS));
  plat::RecordFile other;
  const std::string path = recordsPath;
  // Stands in for another running copy: it opens the records file for writing and locks the range
  // that starts one record in and runs 11 records, the section the add needs.
  const auto holdSection = [&] {
    ASSERT_EQ(other.open(path, true), 0);
    ASSERT_TRUE(other.tryLock(records::kRecLen, 11 * records::kRecLen, true));
    // Wraps the current pause hook. The earlier hook still runs first, so real pausing is kept;
    // only waits on the range lock are counted.
    records::hooks().pause = [&other, letsGo = c.letsGo, pause = records::hooks().pause,
                              polls = 0](records::Wait which, int ms) mutable {
      pause(which, ms);
      if (which != records::Wait::RangeLock) return;
      // At the 20th poll, two Returns are queued while the add is still waiting; the test checks
      // that neither one starts a new game afterwards.
      if (++polls == 20) {
        plat::test::key(13);
        plat::test::key(13);
      }
      // When the case lets go, closing the other file at the 200th poll frees the lock so the add
      // can finish; otherwise the lock is held until the end.
      if (letsGo && polls == 200) other.close();
    };
  };
  // holdSection runs after the name is typed and before Return, so the lock is already held when
  // the add begins.
  ASSERT_TRUE(play({typeName("Ann"), holdSection, key(13)}, plims::RECNAMELOOP));
  const auto shown = plat::test::textsShown(win(), 26);
  // textsShown keeps every text field 26 has shown, so the wait message is found even though later
  // text replaced it.
  EXPECT_NE(std::find(shown.begin(), shown.end(), plat::MacStr(records::kWriterWaitMessage)), shown.end());
  EXPECT_EQ(field(26), c.result);
  EXPECT_EQ(plat::test::control(win(), 1).title, "New\rGame");
  EXPECT_EQ(shots(), 2) << "the finished game is still shown";
  // The directory counts the game only in the case where the lock was released.
  EXPECT_EQ(word(directory(), records::dir::kCount), c.letsGo ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    OtherCopy, AddWait,
    ::testing::Values(AddWaitCase{"NeverLetsGo", false, "Your game was NOT added to the Records."},
                      AddWaitCase{"LetsGoAfterTenSeconds", true, "Your game has been added to the Records."}),
    [](const ::testing::TestParamInfo<AddWaitCase>& p) { return std::string(p.param.name); });

TEST_F(Records, NameIsCutToFortyCharacters) {
  finishTwoRowGame();
  ASSERT_TRUE(play({key(13)}, plims::PMCONGRATS));
  // Two spaces plus 52 letters is 54 characters; what is kept must be 1 to 40 characters and must
  // not start with a space.
  ASSERT_TRUE(play({typeName("  ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")}, plims::RECNAMELOOP));
  ASSERT_TRUE(play({key(13)}, plims::RECNAMELOOP));
  const plat::MacStr& name = records::state().RECNAME;
  EXPECT_LE(name.size(), 40u);
  EXPECT_FALSE(name.empty());
  EXPECT_NE(name.front(), ' ');
}

TEST_F(Records, CancelWritesNothing) {
  finishTwoRowGame();
  ASSERT_TRUE(play({key(13)}, plims::PMCONGRATS));
  // Button 2 is Cancel in the name entry; it leads to the plain game-over state (ZTRACE 2) and
  // nothing is written.
  ASSERT_TRUE(play({typeName("Ann"), button(2)}, plims::RECNAMELOOP));
  EXPECT_EQ(shell::state().ZTRACE, 2);
  EXPECT_EQ(field(24), "Game's over! ");
  EXPECT_EQ(word(directory(), records::dir::kCount), 0);
  EXPECT_NEAR(scoreOffCentre(), 0, 1.5) << "the score centred in its box again";
}

TEST_F(Records, ScoreEqualToTheThresholdEndsWithoutAnOffer) {
  // Ten games of 190 make 190 the entry threshold; a score equal to it must not be offered, so
  // only a score above it qualifies.
  for (int i = 0; i < 10; ++i) addGame(190, "Old");
  ASSERT_EQ(word(directory(), records::dir::kThreshold), 190);
  finishTwoRowGame();
  EXPECT_EQ(score(), 190);
  EXPECT_EQ(shell::state().ZTRACE, 2);
  EXPECT_EQ(field(24), "Game's over! ");
  // Control 26 does not exist, so no records prompt is shown at all.
  EXPECT_FALSE(plat::test::control(win(), 26).exists);
  EXPECT_EQ(plat::test::control(win(), 1).title, "New\rGame");
}

TEST_F(Records, RecordsFileThatCannotBeWrittenOffersNothing) {
  // Set before the game ends, so the end-of-game check already sees the records file as not
  // writable and goes straight to game over.
  records::state().ZLOCKEDRECFILE = -1;
  finishTwoRowGame();
  EXPECT_EQ(shell::state().ZTRACE, 2);
  EXPECT_EQ(field(24), "Game's over! ");
}

TEST_F(Records, CancelReplayGoesBackToTheListWithTheFileOpen) {
  plims::JRecord J = fixedBoard();
  J.setShotCount(2);
  J.setShot(1, "Y=2");
  J.setShot(2, "Y=6");
  addGame(22, "Ann", J);
  ASSERT_TRUE(play({program(), menu(kNoviceRecords)}));
  // The double-click opens the replay, and Return shows shot 1; button 2 is then "Cancel Replay".
  ASSERT_TRUE(play({clickRow(1, 2),
                    key(13), button(2)},
                   plims::RECLISTLOOP));
  EXPECT_EQ(shell::state().ZTRACE, -3);
  // After Cancel the list is shown again with the records file still open, and its one row is
  // still selectable (ZSELECTMAX 1).
  EXPECT_TRUE(records::state().file1.isOpen());
  EXPECT_EQ(shell::state().ZSELECTMAX, 1);
}

TEST_F(Records, AnotherGroupsFileIsListedAndACancelledChoiceKeepsTheFileShown) {
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  // ZFSSAVE is pointed at the other file only while its two games are added, then set back, so the
  // test's own records file stays empty.
  records::state().ZFSSAVE = other;
  addGame(40, "Zed");
  addGame(30, "Yan");
  records::state().ZFSSAVE = recordsPath;

  // answerOpen sets the file the next open dialog returns; std::nullopt below makes that dialog
  // return as cancelled.
  plat::test::answerOpen(other);
  ASSERT_TRUE(play({program(), menu(kNoviceOther)}));
  EXPECT_EQ(shell::state().ZTRACE, -3);
  EXPECT_EQ(records::state().ZFSREAD, other);
  EXPECT_EQ(shell::state().ZSELECTMAX, 2);

  // Cancelled: the list of the file shown before (the current records file, empty).
  plat::test::answerOpen(std::nullopt);
  ASSERT_TRUE(play({menu(kNoviceOther)}, plims::RECLISTLOOP));
  EXPECT_EQ(records::state().ZFSREAD, recordsPath);
  EXPECT_EQ(shell::state().ZSELECTMAX, 0);
}

// A records file's title is the teacher's own text: the list header of Plimshot and of Vorbit
// draws it as typed, ".", "|" and "^" as those characters.
TEST_F(Records, AListedFilesTitleIsDrawnAsTyped) {
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  const plat::MacStr title = "Room 12.B | x^2 @ group.";
  std::vector<uint8_t> bytes;
  ASSERT_EQ(plat::readFile(other, bytes), 0);
  // The title is stored as a length byte at kTitle followed by its characters, so the file is
  // edited in place and written back whole.
  bytes[records::info::kTitle] = static_cast<uint8_t>(title.size());
  std::copy(title.begin(), title.end(), bytes.begin() + records::info::kTitle + 1);
  ASSERT_EQ(plat::replaceFile(other, bytes), 0);

  // Which columns of a band hold ink, from the first inked one to the last.
  auto columns = [](int top, int bottom) {
    // Gives one character per window column, '#' if any pixel in the band is not white. The string
    // is trimmed to the first and last inked columns, so two drawings can be compared wherever
    // they sit across the window.
    std::string c;
    for (int x = 0; x < shell::state().ZWX2; ++x) {
      bool inked = false;
      for (int y = top; y < bottom; ++y) inked = inked || (plat::pixelAt(win(), x, y) & 0xFFFFFF) != 0xFFFFFF;
      c += inked ? '#' : '.';
    }
    const auto first = c.find('#'), last = c.rfind('#');
    return first == std::string::npos ? std::string() : c.substr(first, last - first + 1);
  };
  struct Game { const char* name; Action program; int other; };
  for (const Game& g : {Game{"Plimshot", program(), kNoviceOther},
                       Game{"Vorbit", testsupport::menu(3, 4), 9}}) {
    SCOPED_TRACE(g.name);
    plat::test::answerOpen(other);
    ASSERT_TRUE(play({g.program, menu(g.other)}));
    ASSERT_EQ(records::state().ZREADTITLE, title);
    const shell::State& z = shell::state();
    plat::setPort(win());
    shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
    const plat::FontInfo f = plat::fontInfo();
    // The header line's baseline is logical row 15, converted to pixels and corrected by
    // ZYCORRECTION; the band runs from ascent above it to descent below.
    const int base = shell::logToPixY(15) + z.ZYCORRECTION;
    const std::string shown = columns(base - f.ascent, base + f.descent);
    // The same text drawn as it stands, in the same font, below the list.
    const int below = z.ZWY2 - 10;
    // Clears a 30-pixel strip just above the window's bottom edge, so the reference drawing is the
    // only ink in its band.
    plat::eraseRect({0, below - 30, z.ZWX2, z.ZWY2});
    plat::moveTo(20, below);
    plat::drawString(title);
    // Same ink pattern column by column means the header drew every character, '.', '|' and '^'
    // included, as plain text in that font.
    EXPECT_EQ(shown, columns(below - f.ascent, below + f.descent));
  }
}

// A chosen file that is no records file of this version is refused with the note that names
// it, and the window shows the list it would show after Cancel (the current records file's).
TEST_F(Records, AnotherGroupsFileThatIsNoRecordsFileGivesTheNoteAndThePreviousList) {
  addGame(40, "Zed");
  addGame(30, "Yan");
  ASSERT_TRUE(play({program(), menu(kNoviceRecords)}));
  ASSERT_EQ(shell::state().ZSELECTMAX, 2);

  std::vector<uint8_t> otherVersion;
  ASSERT_EQ(plat::readFile(recordsPath, otherVersion), 0);
  otherVersion[719] = 5;  // version 5 in the info record
  struct Bad { const char* name; std::vector<uint8_t> bytes; };
  // Four unusable files: empty, 30 bytes of 7, 46079 zero bytes, and a full records file whose
  // version byte was changed.
  const Bad files[] = {{"empty.plimrec", {}},
                       {"thirty.plimrec", std::vector<uint8_t>(30, 7)},
                       {"short.plimrec", std::vector<uint8_t>(46079, 0)},
                       {"newer.plimrec", otherVersion}};
  for (const Bad& f : files) {
    SCOPED_TRACE(f.name);
    const std::string path = dir.file(f.name);
    ASSERT_EQ(plat::replaceFile(path, f.bytes), 0);
    plat::test::answerOpen(path);
    // Each bad file must leave the program in the list loop with a note; it must not stop with the
    // fatal report.
    ASSERT_TRUE(play({menu(kNoviceOther)}, plims::RECLISTLOOP)) << "never the fatal report";
    EXPECT_EQ(plat::test::alertsShown().back().message,
              std::string(records::kDamagedNote) + "\r" + path);
    // After the refusal the reader is back on the test's records file, and its two-row list is
    // shown (ZTRACE -3, ZSELECTMAX 2).
    EXPECT_EQ(records::state().ZFSREAD, recordsPath);
    EXPECT_EQ(shell::state().ZTRACE, -3);
    EXPECT_EQ(shell::state().ZSELECTMAX, 2);
  }
}

TEST_F(Records, ReplayWindowParkedAndResumedGoesOnAtTheShotReached) {
  addGame(1234, "Top");
  plims::JRecord J = twoRowBoard();
  J.setShotCount(2);
  J.setShot(1, "Y=3");
  J.setShot(2, "Y=-3");
  // Ann's 190 ranks below Top's 1234, so her game is row 2.
  addGame(190, "Ann", J);
  ASSERT_TRUE(play({program(), menu(kNoviceRecords)}));
  ASSERT_TRUE(play({clickRow(2, 2),
                    key(13)},
                   plims::RECLISTLOOP));
  ASSERT_EQ(records::state().NQX, 1);
  const int replay = win();
  // Starting a new game while the replay waits puts the game in a new window and leaves the replay
  // parked in its own.
  ASSERT_TRUE(play({menu(kNoviceGame)}, plims::REPLAYWAIT));
  ASSERT_NE(win(), replay);
  // Windows menu item 1 is the replay's window; it must come back at shot 1 (NQX 1, score 63,
  // ZTRACE -11).
  ASSERT_TRUE(play({[] { plat::test::chooseMenu(5, 1); }}, equation::EDITLOOPMODE4));
  EXPECT_EQ(win(), replay);
  EXPECT_EQ(shell::state().ZTRACE, -11);
  EXPECT_EQ(records::state().NQX, 1);
  EXPECT_EQ(score(), 63);
  EXPECT_EQ(plat::test::control(win(), 1).title, "See\rNext Shot");
  ASSERT_TRUE(play({key(13)}, plims::REPLAYWAIT));
  EXPECT_EQ(score(), 190);
  // ZTRACE -12 marks the replay's last shot shown.
  EXPECT_EQ(shell::state().ZTRACE, -12);
}

// A replay parked behind a window that lists and replays another group's file comes back with
// its own file, title, player, date and shot, and goes on from that file.
TEST_F(Records, ReplayWindowKeepsItsRecordsListAgainstAnotherWindowsList) {
  plims::JRecord J = twoRowBoard();
  J.setShotCount(2);
  J.setShot(1, "Y=3");
  J.setShot(2, "Y=-3");
  addGame(190, "Ann", J);
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  records::state().ZFSSAVE = other;
  // Zed's copy of the game keeps only one shot, so the two replays can be told apart by their shot
  // counts.
  J.setShotCount(1);
  addGame(40, "Zed", J);
  records::state().ZFSSAVE = recordsPath;

  ASSERT_TRUE(play({program(), menu(kNoviceRecords)}));
  ASSERT_TRUE(play({clickRow(1, 2),
                    key(13)},
                   plims::RECLISTLOOP));
  const records::State& r = records::state();
  ASSERT_EQ(r.NQX, 1);
  ASSERT_EQ(r.RECNAME, "Ann");
  const int replay = win();
  const plat::MacStr title = r.ZREADTITLE, date = r.RECDATE;

  plat::test::answerOpen(other);
  ASSERT_TRUE(play({menu(kNoviceOther)}, plims::REPLAYWAIT));
  const int listing = win();
  ASSERT_NE(listing, replay);
  ASSERT_EQ(r.ZFSREAD, other);
  // In the second window a double-click alone selects Zed's game, and no shot is shown yet (NQX
  // 0), while the first window is parked at Ann's shot 1.
  ASSERT_TRUE(play({clickRow(1, 2)}, plims::RECLISTLOOP));
  ASSERT_EQ(r.RECNAME, "Zed");
  ASSERT_EQ(r.NQX, 0);

  // Going back to window 1 must restore all of that window's records state (file, title, name,
  // date, shot), not keep what the second window loaded last.
  ASSERT_TRUE(play({[] { plat::test::chooseMenu(5, 1); }}, plims::REPLAYWAIT));
  EXPECT_EQ(win(), replay);
  EXPECT_EQ(r.ZFSREAD, recordsPath);
  EXPECT_EQ(r.ZREADTITLE, title);
  EXPECT_EQ(r.RECNAME, "Ann");
  EXPECT_EQ(r.RECDATE, date);
  EXPECT_EQ(r.NQX, 1);
  EXPECT_EQ(score(), 63);
  // The restored replay goes on from its own file: the next Return shows Ann's shot 2.
  ASSERT_TRUE(play({key(13)}, plims::REPLAYWAIT));
  EXPECT_EQ(r.NQX, 2);
  EXPECT_EQ(score(), 190);

  // Windows menu item 2 is the listing window, which must still hold Zed's file and game with no
  // shot shown.
  ASSERT_TRUE(play({[] { plat::test::chooseMenu(5, 2); }}, plims::REPLAYWAIT));
  EXPECT_EQ(win(), listing);
  EXPECT_EQ(r.ZFSREAD, other);
  EXPECT_EQ(r.RECNAME, "Zed");
  EXPECT_EQ(r.NQX, 0);
}

TEST_F(Records, EmptySectionSaysSo) {
  ASSERT_TRUE(play({program(), menu(kNoviceRecords)}));
  EXPECT_EQ(shell::state().ZTRACE, -3);
  EXPECT_FALSE(plat::test::control(win(), 1).exists);
  EXPECT_EQ(shell::state().ZSELECTMAX, 0);
  // The one line of the page under its header, at logical row 56.
  const shell::State& z = shell::state();
  // Logical row 56 converted to pixels at two pixels per row from ZYOFF; the test looks for ink in
  // a 120-pixel-wide strip, centred, up to 10 rows above that baseline.
  const int base = z.ZYOFF + 2 * 56 + z.ZYCORRECTION;
  bool ink = false;
  for (int y = base - 10; y <= base; ++y)
    for (int x = z.ZCENTERX - 60; x < z.ZCENTERX + 60; ++x)
      ink = ink || (plat::pixelAt(win(), x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_TRUE(ink);
}

TEST_F(Records, ListRightAlignsScoresAndReplaysTheAddedGameShotByShot) {
  addGame(1234, "Top");
  finishTwoRowGame();
  ASSERT_TRUE(play({key(13)}, plims::PMCONGRATS));
  ASSERT_TRUE(play({typeName("Ann")}, plims::RECNAMELOOP));
  ASSERT_TRUE(play({key(13)}, plims::RECNAMELOOP));
  // Added after the played game, so the list holds 1234, 190 and 56 in that rank order.
  addGame(56, "Low");

  ASSERT_TRUE(play({menu(kNoviceRecords)}, plims::PMNEWGAMEWAIT));
  const shell::State& z = shell::state();
  EXPECT_EQ(z.ZTRACE, -3);
  EXPECT_EQ(z.ZSELECTMAX, 3);
  // Button 1 is disabled while no row is selected.
  EXPECT_FALSE(plat::test::control(win(), 1).enabled);
  screenshot("plimshot-records-list");

  // The last digit of every score ends where the top score's does.
  auto rightmostInk = [&](int row) {
    const plat::Picture p = plat::test::grab(win());
    // Row n's band starts ZSELECTCR pixels per row below ZSELECTY; it is searched only from
    // ZSELECTX up to the name column ZNAMEX, so only the score's ink counts.
    const int top = z.ZSELECTY + (row - 1) * z.ZSELECTCR - z.ZYCORRECTION;
    int right = -1;
    for (int y = std::max(0, top); y < top + z.ZSELECTCR && y < p.height; ++y)
      for (int x = z.ZSELECTX; x < plims::state().ZNAMEX && x < p.width; ++x)
        if ((p.pixels[size_t(y * p.width + x)] & 0xFFFFFF) != 0xFFFFFF) right = std::max(right, x);
    return right;
  };
  const int r1 = rightmostInk(1), r3 = rightmostInk(3);
  EXPECT_GT(r1, 0);
  // A four-digit score and a two-digit score ending within one pixel of each other shows that the
  // scores are right-aligned.
  EXPECT_NEAR(r3, r1, 1);

  // Rank 2 is the game just played.
  ASSERT_TRUE(play({clickRow(2),
                    key(13)},
                   plims::RECLISTLOOP));
  EXPECT_EQ(z.ZTRACE, -10);
  EXPECT_EQ(records::state().RECNAME, "Ann");
  EXPECT_EQ(plat::test::control(win(), 1).title, "See\rNext Shot");
  EXPECT_EQ(plat::test::control(win(), 2).title, "Cancel\rReplay");
  EXPECT_EQ(field(25), "To watch the replay, click the 'See Next Shot' button.");

  ASSERT_TRUE(play({key(13)}, plims::REPLAYWAIT));
  EXPECT_EQ(z.ZTRACE, -11);
  EXPECT_EQ(records::state().NQX, 1);
  EXPECT_EQ(score(), 63);
  screenshot("plimshot-replay");
  ASSERT_TRUE(play({key(13)}, plims::REPLAYWAIT));
  EXPECT_EQ(records::state().NQX, 2);
  EXPECT_EQ(score(), 190);
  EXPECT_EQ(z.ZTRACE, -12);
  EXPECT_EQ(plat::test::control(win(), 1).title, "See\rRecords");
  // On the last shot button 1 becomes "See Records" and the Cancel button goes away; Return then
  // goes back to the list (ZTRACE -3).
  EXPECT_FALSE(plat::test::control(win(), 2).exists);

  ASSERT_TRUE(play({key(13)}, plims::REPLAYEND));
  EXPECT_EQ(z.ZTRACE, -3);
}

TEST_F(Records, RecordChangedUnderTheListGivesTheMismatchNote) {
  addGame(50, "Ann");
  ASSERT_TRUE(play({program(), menu(kNoviceRecords)}));
  ASSERT_EQ(shell::state().ZTRACE, -3);
  // Another copy replaces the game record behind the list.
  {
    plat::RecordFile f;
    ASSERT_EQ(f.open(recordsPath, true), 0);
    records::Record g{};
    // The slot of rank 1 is read from the directory the list loaded. The game record sits at file
    // record 2 + slot - 1, so slot 1 is record 2.
    const int slot = records::wordAt(records::state().H, records::dir::kRanks, 1);
    ASSERT_EQ(f.readRecord(2 + slot - 1, g.data()), 0);
    // Flipping bits in byte 1 changes the stored game while the list still shows the old
    // directory; the file closes at the end of the block, before the click.
    g[1] ^= 0x55;
    ASSERT_EQ(f.writeRecord(2 + slot - 1, g.data()), 0);
  }
  ASSERT_TRUE(play({clickRow(1, 2)},
                   plims::RECLISTLOOP));
  const auto alerts = plat::test::alertsShown();
  ASSERT_FALSE(alerts.empty());
  // Opening the changed record gives the mismatch note, and the list stays shown for a new choice.
  EXPECT_EQ(alerts.back().message,
            "Record 1 has been moved to another position, deleted, or incompletely recorded. Please select "
            "again.");
  EXPECT_EQ(shell::state().ZTRACE, -3);
}

TEST_F(Records, ReplayShowsAShotThatNoLongerChecksAndGoesOn) {
  plims::JRecord J = boardOf({{-6, 2}, {0, 2}, {6, 2}, {-8, -6}, {-4, -6}, {2, -6}, {8, -6}, {-8, 6},
                              {-3, 6}, {3, 6}, {8, 6}, {-2, -2}, {7, -3}});
  J.setShotCount(3);
  J.setShot(1, "Y=2");
  // Replaying shot 2 must show its error (QMSTATE 2, QERROR set) and keep the replay going instead
  // of stopping.
  J.setShot(2, "Y=SIN(X)");  // trigonometry is not allowed in the Novice game
  J.setShot(3, "Y=6");
  addGame(22, "Ann", J);
  ASSERT_TRUE(play({program(), menu(kNoviceRecords)}));
  ASSERT_TRUE(play({clickRow(1, 2),
                    key(13), key(13)},
                   plims::RECLISTLOOP));
  EXPECT_EQ(records::state().NQX, 2);
  EXPECT_EQ(equation::state().QMSTATE, 2);
  EXPECT_NE(equation::state().QERROR, 0);
  EXPECT_EQ(score(), 7);
  ASSERT_TRUE(play({key(13)}, plims::REPLAYWAIT));
  EXPECT_EQ(records::state().NQX, 3);
  // Shot 3 still counts: it adds 15 to the score of 7, and the replay ends (ZTRACE -12).
  EXPECT_EQ(score(), 7 + 15);
  EXPECT_EQ(shell::state().ZTRACE, -12);
}


// In a Novice replay the label of shot 10 starts 4 units further left than that of shot 9.
TEST_F(PlimshotTest, ShotLabelMovesLeftFromShotTen) {
  startGame();
  shell::State& z = shell::state();
  // Values for VT and WT are set here, then EQLINEPLACE places the equation line; QEDITON 0 gives
  // the line as drawn during a replay.
  z.VT = 178;
  z.WT = 189;
  equation::state().QS = "Y=1";
  equation::EQLINEPLACE();
  equation::state().QEDITON = 0;
  const int top = z.ZYOFF + 2 * z.VT, frameLeft = equation::state().ZEQFRAMEX1;
  auto leftmostInk = [&](int shotNumber) {
    // Clears the band left of the equation frame before each label, so each scan finds only the
    // label just drawn.
    plat::eraseRect({0, top - 10, frameLeft, top + 30});
    records::state().NQX = static_cast<int16_t>(shotNumber);
    plims::SHOWSHOTNUMBER();
    for (int x = 0; x < frameLeft; ++x)
      for (int y = top - 10; y < top + 30; ++y)
        if ((plat::pixelAt(win(), x, y) & 0xFFFFFF) != 0xFFFFFF) return x;
    return -1;
  };
  const int nine = leftmostInk(9), ten = leftmostInk(10);
  ASSERT_GE(ten, 0);
  // Four units are eight pixels at two pixels per unit, the same factor used for logical rows
  // above.
  EXPECT_EQ(nine - ten, 2 * 4);
}

}  // namespace
