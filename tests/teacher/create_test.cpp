// Creating a records file: its contents, the progress shown, what it takes from the current
// records file, and the files it never replaces.
#include "tests/support/recordsfile.h"
#include "tests/teacher/fixture.h"

namespace {

using namespace teachertest;

// Adds two helpers to the shared Teacher fixture: a sorted listing of the test folder's files, and
// a scripted answer to the next save dialog.
class Create : public TeacherTest {
 protected:
  // Only plain files are listed, and they are sorted so that a fixed expected list can be compared
  // no matter what order the directory gives.
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (!e.is_directory()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The answer is queued before the menu choice that opens the dialog, and is used when that
  // dialog appears; an empty optional answers with no path.
  static Action save(std::optional<std::string> path) { return [path] { plat::test::answerSave(path); }; }
};

// The current file gets passwords, a sound setting, reserved words, a title and a game, so that
// the test can show which of these the new file takes and which it leaves behind.
TEST_F(Create, NewFileTakesTheCurrentFilesSettingsAndIsOtherwiseEmpty) {
  setPasswords(room, "P", "M");
  editInfo(room, [](records::Record& r) {
    records::setWord(r, records::info::kSoundOff, 1);
    for (int i = 0; i < 3; ++i) records::setWordAt(r, records::info::kReserved, i, static_cast<int16_t>(0x1234 + i));
  });
  ASSERT_EQ(peer({"title", room, "Room 12"}), 0);
  addGames(room, {50});
  const Bytes current = bytes(room);
  const std::string made = dir.file("Made.plimrec");
  // The save answer has no extension; the note reads 'Made.plimrec', so the program adds the
  // extension itself.
  ASSERT_TRUE(play({enter(), typeLine("P"), save(dir.file("Made")), menu(kCreate), check([] {
                      EXPECT_EQ(field(kText + 2).substr(0, 37), "File 'Made.plimrec' has been created.");
                      EXPECT_EQ(field(kText + 4), "Passwords and sound settings for your new records file were copied "
                                                  "from file Room12.plimrec.");
                      // Counting dark pixels across the note's row shows that the text is really
                      // drawn on the window, not only stored in the field.
                      EXPECT_GT(darkPixels(0, control(kText + 2).rect.top, 640, control(kText + 2).rect.bottom), 0);
                    })}));
  const auto alerts = plat::test::alertsShown();
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back().kind, "save");
  EXPECT_EQ(alerts.back().message,
            "Select a folder and enter the file name for the Records file you want to create.");
  EXPECT_EQ(alerts.back().button, "") << "no default name";

  const Bytes b = bytes(made);
  // 46080 bytes are the 45 blocks the progress counts down, at 1024 bytes each.
  ASSERT_EQ(b.size(), 46080u);
  EXPECT_EQ(slice(b, 0, 2), (Bytes{0, 0}));
  EXPECT_EQ(slice(b, 422, 2), (Bytes{0, 3}));
  EXPECT_EQ(slice(b, 718, 2), (Bytes{0, 4}));
  EXPECT_EQ(b[526], 0);
  // Only these four ranges, 418–421, 424–525, 588–593 and 922–1023, must match the current file.
  // Everything else in the first block is checked above, or is left unchecked.
  for (const auto& [from, n] : {std::pair{418, 4}, std::pair{424, 102}, std::pair{588, 6}, std::pair{922, 102}})
    EXPECT_EQ(slice(b, from, n), slice(current, from, n)) << "bytes from " << from;
  // Every block after the first is written as zeros.
  EXPECT_EQ(slice(b, 1024, 46080 - 1024), Bytes(46080 - 1024, 0));

  // The progress: 45 records to write, then none.
  std::vector<plat::MacStr> shown;
  for (const plat::MacStr& t : plat::test::textsShown(kWin, kText + 1))
    if (t.starts_with("Please wait")) shown.push_back(t);
  // 46 messages are the counts 45 down to 0, inclusive.
  ASSERT_EQ(shown.size(), 46u);
  EXPECT_EQ(shown.front(), "Please wait -- creating the file.\rBlocks remaining to write:   45");
  EXPECT_EQ(shown.back(), "Please wait -- creating the file.\rBlocks remaining to write:   0");
  EXPECT_FALSE(control(kText + 1).exists) << "the progress field is gone";

  // The new file becomes the one worked on, while the file that games are saved to does not
  // change.
  EXPECT_EQ(records::state().ZFSCHANGE, made);
  EXPECT_EQ(records::state().ZFSSAVE, room) << "the games' records file stays";
  // Only the two records files remain, so creating the file leaves no temporary or partial file
  // behind.
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"Made.plimrec", "Room12.plimrec"})) << "no file left beside";
  screenshot("teacher-create");

  // The new file reads as empty in every section and with no title.
  ASSERT_TRUE(play({menu(kVorbitExpert)}));
  EXPECT_EQ(teacher::state().NR, 0);
  EXPECT_EQ(teacher::state().ZCHANGETITLE, "");
}

// A new records file is written by the group (and the others) exactly when its folder is: made
// in a class folder, it is the class's to write.
TEST_F(Create, NewFileTakesTheFoldersGroupAndOtherWriteBits) {
  setPasswords(room, "P");
  // The umask is fixed at 022 so that the expected modes do not depend on the caller's umask. It
  // is restored at the end.
  const mode_t mask = ::umask(022);
  for (const mode_t folder : {mode_t{0755}, mode_t{0775}, mode_t{0777}}) {
    const std::filesystem::path in = dir.path() / ("class" + std::to_string(folder));
    std::filesystem::create_directory(in);
    ASSERT_EQ(::chmod(in.c_str(), folder), 0);
    const std::string made = (in / "Made.plimrec").string();
    ASSERT_TRUE(play({enter(), typeLine("P"), save(made), menu(kCreate), [] { plat::test::closeBox(kWin); }}));
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0) << std::oct << folder;
    // For example, a folder at 0775 expects 0664. Under umask 022 a plain create would give 0644,
    // so the group-write bit must come from the folder.
    EXPECT_EQ(st.st_mode & 0777, folder & 0666) << std::oct << folder;
  }
  ::umask(mask);
}

TEST_F(Create, ReadOnlyFileWorkedOnThenANewFileOffersChangesAgain) {
  // The class file is read-only here, so working on it locks changes; creating a new file must
  // unlock them.
  asNobody([&] { ASSERT_TRUE(play({enter(), save(dir.file("New.plimrec")), menu(kCreate)})); });
  EXPECT_EQ(plat::test::menuItem(4, 1).text, "See or Change Plimshot Novice Game Records");
  EXPECT_EQ(plat::test::menuItem(4, 2).text, "See or Change Plimshot Expert Game Records");
  EXPECT_EQ(plat::test::menuItem(4, 4).text, "See or Change Vorbit Novice Game Records");
  EXPECT_EQ(plat::test::menuItem(4, 5).text, "See or Change Vorbit Expert Game Records");
  // Items 7 to 9 are title, passwords and sound.
  for (int item = 7; item <= 9; ++item) EXPECT_TRUE(plat::test::menuItem(4, item).enabled) << item;
  EXPECT_EQ(records::state().ZOTLOCKED, 0);
}

TEST_F(Create, CurrentFileIsNeverTheTarget) {
  const Bytes before = bytes(room);
  // "Room12" without an extension still names the current file. The second, empty answer closes
  // the dialog that appears again.
  ASSERT_TRUE(play({enter(), key(13), TeacherTest::button(2), save(dir.file("Room12")), save(std::nullopt),
                    menu(kCreate)}));
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{"The current Records file cannot be replaced. Please choose another name."});
  int dialogs = 0;
  for (const auto& a : plat::test::alertsShown()) dialogs += a.kind == "save";
  EXPECT_EQ(dialogs, 2) << "the dialog again after the note";
  EXPECT_EQ(bytes(room), before);
  EXPECT_EQ(field(kText + 1), "Select from the menu bar at the top of the screen.");
}

TEST_F(Create, FailedPasswordTestReentersOnTheCurrentFileAndCreatesNothing) {
  setPasswords(room, "P");
  const std::string other = dir.file("Other.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  setPasswords(other, "X");
  const std::string path = room;
  ASSERT_TRUE(play({enter(), typeLine("P"), [other] { plat::test::answerOpen(other); }, menu(kChoose), typeLine("X"),
                    check([path] { EXPECT_EQ(peer({"password", path, "424", "Q"}), 0); }),
                    save(dir.file("New.plimrec")), menu(kCreate)}));
  EXPECT_EQ(trace(), -1) << "asked for the current file's password";
  EXPECT_EQ(records::state().ZFSCHANGE, room);
  EXPECT_EQ(field(kHeaderName), "Room12.plimrec");
  // The failed test stops the create before any file is made.
  EXPECT_FALSE(plat::fileExists(dir.file("New.plimrec")));
}

}  // namespace
