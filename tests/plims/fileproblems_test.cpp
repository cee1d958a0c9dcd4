// File problems met by a student's own actions in Plimshot: saving and opening games, records
// lists, another group's file, replays and a finished game's offer. Each is refused with a note
// that names the file and says what failed; the program goes on with the window and its game as
// they were, and the same action works once the file can be used.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>

#include "records/addgame.h"
#include "records/fatal.h"
#include "shell/ui.h"
#include "tests/plims/fixture.h"
#include "tests/support/env.h"
#include "tests/support/recordsfile.h"

namespace {

using namespace plimstest;
using plims::state;

Action fileMenu(int item) { return testsupport::menu(1, item); }

class FileProblems : public PlimshotTest {
 protected:
  static plat::MacStr lastNote() {
    const auto shown = plat::test::alertsShown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (it->kind == "note") return it->message;
    return {};
  }
  // The note for `path` says it "could not be <what>".
  static void expectNote(const std::string& what, const std::string& path) {
    EXPECT_FALSE(plat::windowExists(records::kFatalWindow)) << "never the fatal report";
    EXPECT_EQ(lastNote(), "The file shown below could not be " + what + "\r" + path);
  }

  // What the window shows of its game.
  struct Game {
    std::vector<int> board;
    int shots = 0, score = 0, windows = 0;
    plat::MacStr title, line;
    friend bool operator==(const Game&, const Game&) = default;
  };
  static Game game() {
    Game g;
    for (int i = 0; i < plims::JRecord::kItems; ++i) {
      g.board.push_back(state().J.X(i));
      g.board.push_back(state().J.Y(i));
    }
    g.shots = shots();
    g.score = score();
    g.windows = shell::state().WINDOWTOTAL;
    g.title = shell::state().WINDOWTITLE[static_cast<std::size_t>(win())];
    g.line = equation::state().QS;
    return g;
  }

  static Action clickRow(int rank) {
    return [rank] {
      const plat::Rect r = shell::selectRowRect(rank);
      plat::test::click(win(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 2);
    };
  }
  static Action fail(const std::string& path, plat::FileOp op, int err, int times = -1) {
    return [=] { plat::failFileOp(path, op, err, times); };
  }
  static Action check(std::function<void()> f) { return f; }
};

TEST_F(FileProblems, SavingAGameThatCannotBeSavedKeepsTheWindowAsItWas) {
  startGame();
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2"), clearLine(), type("Y=3X")}));
  const Game before = game();
  std::ofstream(dir.file("plain")) << "a file, not a folder";
  struct Case {
    const char* what;
    std::string path;
    plat::FileOp op;
    int err;
    const char* note;
  };
  const std::string inDir = dir.file("game.plimshot");
  const Case cases[] = {
      {"a folder that does not exist", dir.file("nowhere/game.plimshot"), plat::FileOp::Open, 0,
       "saved: the folder does not exist."},
      {"a file where the folder should be", dir.file("plain/game.plimshot"), plat::FileOp::Open, 0,
       "saved: a part of its path is not a folder."},
      {"a folder the user may not write in", inDir, plat::FileOp::Create, EACCES,
       "saved: you may not write in that folder."},
      {"a full disk", inDir, plat::FileOp::Write, ENOSPC, "saved: the disk is full."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.err != 0) plat::failFileOp(c.path, c.op, c.err);
    plat::test::answerSave(c.path);
    ASSERT_TRUE(play({fileMenu(5)}, equation::EDITLOOPMODE4));
    expectNote(c.note, c.path);
    EXPECT_EQ(game(), before) << "the window keeps its title and its game";
    EXPECT_FALSE(std::filesystem::exists(c.path));
    plat::clearFileFaults();
  }
  plat::test::answerSave(inDir);
  ASSERT_TRUE(play({fileMenu(5)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(std::filesystem::file_size(inDir), 1024u) << "saved once it can be";
  EXPECT_NE(game().title.find(" -- game.plimshot"), std::string::npos);
}

TEST_F(FileProblems, OpeningAGameThatCannotBeReadOpensNoWindow) {
  startGame();
  const std::string saved = dir.file("saved.plimshot");
  plat::test::answerSave(saved);
  ASSERT_TRUE(continueWith(fixedBoard(), {shot("Y=2"), fileMenu(5), clearLine(), shot("X=5")}));
  const Game before = game();
  for (const auto& [op, err, note] : {std::tuple{plat::FileOp::Open, EACCES, "opened: you may not read it."},
                                      std::tuple{plat::FileOp::Read, EIO, "read: the disk reported an error."}}) {
    SCOPED_TRACE(note);
    plat::failFileOp(saved, op, err, 1);
    plat::test::answerOpen(saved);
    ASSERT_TRUE(play({fileMenu(1)}, equation::EDITLOOPMODE4));
    expectNote(note, saved);
    EXPECT_EQ(game(), before);
  }
  plat::test::answerOpen(saved);
  ASSERT_TRUE(play({fileMenu(1)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(shell::state().WINDOWTOTAL, 2) << "it opens once it can be read";
  EXPECT_EQ(shots(), 1);
}

// The records list, another group's list and a replay: the list as after Cancel each time.
TEST_F(FileProblems, RecordsListsAndReplaysOfAFileThatCannotBeReadGoBackToTheList) {
  plims::JRecord J = fixedBoard();
  J.setShotCount(1);
  J.setShot(1, "Y=2");
  addGame(7, "Ann", J);
  ASSERT_EQ(records::state().ZADDRECFAILED, 0);
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);

  // The current records file cannot be opened: the note, and the window waits for the menus.
  plat::failFileOp(recordsPath, plat::FileOp::Open, EACCES, 1);
  ASSERT_TRUE(play({program(), menu(kNoviceRecords)}));
  expectNote("opened: you may not read it.", recordsPath);
  EXPECT_EQ(shell::state().ZTRACE, -3);
  EXPECT_FALSE(records::state().file1.isOpen());
  ASSERT_TRUE(play({menu(kNoviceRecords)}, plims::PMMENUWAIT));
  EXPECT_EQ(shell::state().ZSELECTMAX, 1) << "listed once it can be read";

  // Another group's file that cannot be read: the list shown before.
  plat::failFileOp(other, plat::FileOp::Read, EIO, 1);
  plat::test::answerOpen(other);
  ASSERT_TRUE(play({menu(kNoviceOther)}, plims::RECLISTLOOP));
  expectNote("read: the disk reported an error.", other);
  EXPECT_EQ(records::state().ZFSREAD, recordsPath);
  EXPECT_EQ(shell::state().ZSELECTMAX, 1);

  // A game record that cannot be read: the list again, read afresh; then the replay runs.
  ASSERT_TRUE(play({fail(recordsPath, plat::FileOp::Read, EIO, 1), clickRow(1), key(13)}, plims::RECLISTLOOP));
  expectNote("read: the disk reported an error.", recordsPath);
  EXPECT_EQ(shell::state().ZTRACE, -3);
  EXPECT_EQ(shell::state().ZSELECTMAX, 1);
  EXPECT_TRUE(records::state().file1.isOpen());
  ASSERT_TRUE(play({clickRow(1)}, plims::RECLISTLOOP));
  EXPECT_EQ(shell::state().ZTRACE, -10) << "the replay starts once the record can be read";
}

// A finished game whose records file cannot be opened stays on the screen as when the file is
// damaged: no offer; a game added when the file went away in the meantime is not added.
TEST_F(FileProblems, AFinishedGameStaysWhenTheRecordsFileCannotBeOpened) {
  startGame();
  plat::failFileOp(recordsPath, plat::FileOp::Open, EACCES, 1);
  ASSERT_TRUE(continueWith(diagonalBoard(), {shot("Y=X")}));
  expectNote("opened: you may not read it.", recordsPath);
  EXPECT_EQ(shell::state().ZTRACE, 2);
  EXPECT_EQ(field(24), "Game's over! ");
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(state().GL, 0);

  // The same game finished again with the file back: offered; the file fails again before the
  // names are taken: not added, and said so.
  ASSERT_TRUE(play({check([] { plat::test::answerCaution(true); }), button(4), shot("Y=X")},
                   plims::PMNEWGAMEWAIT));
  ASSERT_EQ(shell::state().ZTRACE, 3) << "offered once the file can be read";
  ASSERT_TRUE(play({key(13), type("Ann"), fail(recordsPath, plat::FileOp::Open, EACCES, 1), key(13)},
                   plims::PMCONGRATS));
  expectNote("opened: you may not read it.", recordsPath);
  EXPECT_EQ(field(26), "Your game was NOT added to the Records.");
  EXPECT_EQ(shots(), 1);
}

// With neither a configured records file nor a folder of the student's own (no whole HOME), Plimkit
// starts without a current records file and says why; a finished game then stays on the screen
// with that note, and no file is made in the folder Plimkit was started from.
TEST_F(FileProblems, AFinishedGameWithNoRecordsFileOfYourOwnSaysWhy) {
  const testsupport::EnvVar xdg("XDG_DATA_HOME", std::nullopt), home("HOME", "home");
  const std::filesystem::path startedIn = dir.path() / "started-in";
  const testsupport::CurrentFolder startedThere(startedIn);
  testsupport::freshPlimkit(800, 600);
  records::setPlaces({dir.file("plimkit.conf"), ""});
  shell::resetHooks();
  plimkit::install();
  shell::start();
  EXPECT_EQ(lastNote(), records::kNoOwnFolderNote);
  EXPECT_EQ(records::state().ZFSSAVE, "");

  startGame();
  const std::size_t notesBefore = plat::test::alertsShown().size();
  ASSERT_TRUE(continueWith(diagonalBoard(), {shot("Y=X")}));
  EXPECT_EQ(plat::test::alertsShown().size(), notesBefore + 1);
  EXPECT_EQ(lastNote(), records::kNoOwnFolderNote);
  EXPECT_FALSE(plat::windowExists(records::kFatalWindow));
  EXPECT_EQ(shell::state().ZTRACE, 2) << "no offer";
  EXPECT_EQ(field(24), "Game's over! ");
  EXPECT_EQ(shots(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(startedIn));
}

}  // namespace
