// File problems met by a teacher's own actions: choosing, reading, creating and changing records
// files and opening a section's list. Each is refused with a note that names the file and says
// what failed, the screen is as after Cancel, and the same action works once the file can be used.
#include <cerrno>
#include <filesystem>

#include "tests/support/recordsfile.h"
#include "tests/teacher/fixture.h"

namespace {

using namespace teachertest;

class FileProblems : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    setPasswords(room, "P");
  }
  static Action fail(const std::string& path, plat::FileOp op, int err, int times = 1) {
    return [=] { plat::failFileOp(path, op, err, times); };
  }
  static Action choose(const std::string& path) {
    return [path] {
      plat::test::answerOpen(path);
      plat::test::chooseMenu(4, kChoose);
    };
  }
  static Action create(const std::string& path) {
    return [path] {
      plat::test::answerSave(path);
      plat::test::chooseMenu(4, kCreate);
    };
  }
  // The one note since the last look names `path` and says it "could not be <what>"; the screen
  // is the main screen on the file worked on.
  void expectNoteOnMainScreen(const std::string& what, const std::string& path, const std::string& workedOn) {
    EXPECT_FALSE(plat::windowExists(records::kFatalWindow)) << "never the fatal report";
    EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{"The file shown below could not be " + what + "\r" + path});
    EXPECT_EQ(field(kText + 1), "Select from the menu bar at the top of the screen.");
    EXPECT_EQ(records::state().ZFSCHANGE, workedOn);
    EXPECT_EQ(field(kHeaderName), plat::longName(workedOn));
  }
};

TEST_F(FileProblems, ChoosingAndCreatingFilesThatCannotBeUsed) {
  const std::string other = dir.file("Other.plimrec"), made = dir.file("Made.plimrec");
  ASSERT_EQ(testsupport::createEmptyRecordsFile(other), 0);
  setPasswords(other, "P");
  ASSERT_TRUE(play({enter(), typeLine("P"), fail(other, plat::FileOp::Open, EACCES), choose(other), check([&] {
                      expectNoteOnMainScreen("opened: you may not read it.", other, room);
                    }),
                    fail(other, plat::FileOp::Read, EIO), choose(other), check([&] {
                      expectNoteOnMainScreen("read: the disk reported an error.", other, room);
                    }),
                    choose(other), check([&] {
                      EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{});
                      EXPECT_EQ(records::state().ZFSCHANGE, other) << "chosen once it can be read";
                    }),
                    fail(made, plat::FileOp::Create, EACCES), create(made), check([&] {
                      expectNoteOnMainScreen("created: you may not write in that folder.", made, other);
                      EXPECT_FALSE(std::filesystem::exists(made));
                    }),
                    fail(made, plat::FileOp::Write, ENOSPC), create(made), check([&] {
                      expectNoteOnMainScreen("created: the disk is full.", made, other);
                      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                              std::filesystem::directory_iterator()),
                                3)
                          << "no half-written file is left (the data folder and two records files)";
                    }),
                    create(made)}));
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{});
  EXPECT_EQ(std::filesystem::file_size(made), 46080u) << "created once it can be";
  EXPECT_EQ(records::state().ZFSCHANGE, made);
}

TEST_F(FileProblems, ReadingAndChangingTheFileWorkedOnThatCannotBeUsed) {
  const Bytes before = bytes(room);
  // The passwords cannot be read at the entry: the note, and only the menus.
  ASSERT_TRUE(play({fail(room, plat::FileOp::Read, EIO), enter(), check([&] {
                      EXPECT_FALSE(plat::windowExists(records::kFatalWindow));
                      EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{
                                                "The file shown below could not be read: the disk reported an error.\r" +
                                                room});
                      EXPECT_TRUE(plat::windowExists(kWin));
                      EXPECT_FALSE(plat::test::menuItem(4, 0).enabled);
                    }),
                    enter(), typeLine("P"),
                    // A section of a file that cannot be opened.
                    fail(room, plat::FileOp::Open, EACCES), menu(kPlimNovice), check([&] {
                      expectNoteOnMainScreen("opened: you may not read it.", room, room);
                    }),
                    // A title that cannot be written.
                    menu(kTitle), type("Room 12"), fail(room, plat::FileOp::Write, EIO), key(13), check([&] {
                      expectNoteOnMainScreen("changed: the disk reported an error.", room, room);
                      EXPECT_EQ(field(kHeaderTitle), "(no title given yet)");
                    }),
                    menu(kTitle), type("Room 12"), key(13)}));
  EXPECT_EQ(newNotes(), std::vector<plat::MacStr>{});
  EXPECT_EQ(slot(room, records::info::kTitle), "Room 12") << "written once it can be";
  EXPECT_EQ(slice(bytes(room), 2 * records::kRecLen, records::kRecLen),
            slice(before, 2 * records::kRecLen, records::kRecLen));
}

}  // namespace
