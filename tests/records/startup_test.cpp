#include <gtest/gtest.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/files.h"
#include "records/addgame.h"
#include "records/byteorder.h"
#include "records/fileinfo.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/validate.h"
#include "helpers.h"
#include "tests/support/fifo.h"
#include "tests/support/nobody.h"

namespace records {
namespace {

using recordstest::RecordsTest;

// Runs `body` unable to write files of others' (root writes any file: act as nobody for it).
template <class F>
void withoutWriteAccess(const std::string& file, const std::filesystem::path& folder, F body) {
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  testsupport::asNobody(body);
  ::chmod(file.c_str(), 0644);
}

// Changes the info record of a records file on disk.
void editInfo(const std::string& path, void (*edit)(Record&)) {
  plat::RecordFile f;
  ASSERT_EQ(f.open(path, true), 0);
  Record r{};
  ASSERT_EQ(f.readRecord(0, r.data()), 0);
  getInfoOrder(r);
  edit(r);
  putInfoOrder(r);
  ASSERT_EQ(f.writeRecord(0, r.data()), 0);
}

class Startup : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    if (const char* x = std::getenv("XDG_DATA_HOME")) savedXdg = x;
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  }
  void TearDown() override {
    if (savedXdg.empty()) ::unsetenv("XDG_DATA_HOME"); else ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    RecordsTest::TearDown();
  }
  std::string savedXdg;
};

TEST_F(Startup, MissingDefaultFileIsCreatedEmptyAndWorks) {
  startRecordsFile();
  State& s = state();
  EXPECT_EQ(s.ZFSSAVE, dir.file("plimora/Records.plimrec"));
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(s.ZLOCKEDRECFILE, 0);
  EXPECT_EQ(s.ZSAVETITLE, "");
  EXPECT_EQ(SETINITIALSOUND(), -1);
  EXPECT_TRUE(looksLikeRecordsFile(s.ZFSSAVE));
  EXPECT_EQ(plat::detectKind(s.ZFSSAVE), plat::FileKind::Records);

  // Four empty sections with free locks and threshold 0.
  s.ZFSREAD = s.ZFSSAVE;
  ASSERT_TRUE(OPENZREADFILE());
  for (const int16_t d : kSectionDirs) {
    s.ZDIRREC = d;
    ASSERT_TRUE(GETDIRREC());
    EXPECT_EQ(word(s.H, dir::kCount), 0);
    EXPECT_EQ(word(s.H, dir::kLock), 0);
    EXPECT_EQ(word(s.H, dir::kThreshold), 0);
  }
  GETRESINFOREC();
  EXPECT_EQ(word(s.HINFO, info::kVersion), 4);
  EXPECT_EQ(word(s.HINFO, info::kSubversion), 3);
  EXPECT_TRUE(isBlankPassword(slotText(s.HINFO, info::kPassword, info::kPasswordLen)));
  EXPECT_TRUE(isBlankPassword(slotText(s.HINFO, info::kMasterPassword, info::kPasswordLen)));
  closeAllFiles();

  s.ZDIRREC = 1;
  s.ZGAMESTREC = 2;
  addFinishedGame(12, "AMY");
  EXPECT_EQ(s.ZADDRECFAILED, 0);
}

// A default records file that is no file (here a FIFO, which would hold any open that waits for
// a writer) gives the damaged-file note at once; nothing can be added to it.
TEST_F(Startup, DefaultRecordsNameThatIsNoFileGivesTheNote) {
  std::filesystem::create_directories(dir.path() / "plimora");
  const std::string fifo = dir.file("plimora/Records.plimrec");
  testsupport::makeFifo(fifo);
  testsupport::FifoWatch watch(fifo);
  startRecordsFile();
  EXPECT_FALSE(watch.readerWasBlocked());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], std::string(kDamagedNote) + "\rRecords.plimrec");
  EXPECT_EQ(state().ZLOCKEDRECFILE, -1);
}

TEST_F(Startup, DefaultLocationComesFromTheSystemConfiguration) {
  const std::string conf = dir.file("plimkit.conf");
  ASSERT_EQ(plat::replaceFile(conf, {'#', ' ', 'x', '\n', 'r', 'e', 'c', 'o', 'r', 'd', 's', ' ', '=', ' ',
                                     '/', 's', '/', 'C', '.', 'p', 'l', 'i', 'm', 'r', 'e', 'c', '\n'}),
            0);
  EXPECT_EQ(defaultRecordsPath(conf), "/s/C.plimrec");
  EXPECT_EQ(defaultRecordsPath(dir.file("none.conf")), dir.file("plimora/Records.plimrec"));
}

TEST_F(Startup, ReadOnlyFileGivesTheNoteAndNoRecordScoring) {
  State& s = state();
  s.ZFSSAVE = newRecordsFile();
  withoutWriteAccess(s.ZFSSAVE, dir.path(), [&] {
    EXPECT_EQ(IsFileAccessReadOnly(s.ZFSSAVE), -1);
    LOADSAVEFILEINFO();
  });
  EXPECT_EQ(s.ZLOCKEDRECFILE, -1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0],
            "You do not have access to write to the file shown below. You will not be able to save "
            "record scoring games in it.\rClass.plimrec");
  EXPECT_EQ(plat::lastError(), 0) << "the test leaves no error behind";

  notes.clear();
  LOADSAVEFILEINFO();
  EXPECT_EQ(IsFileAccessReadOnly(s.ZFSSAVE), 0);
  EXPECT_EQ(s.ZLOCKEDRECFILE, 0);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(IsFileAccessReadOnly(dir.file("nothing-here")), -1);
}

TEST_F(Startup, TitleAndSoundWordsAreReadAsStored) {
  State& s = state();
  s.ZFSSAVE = newRecordsFile();
  editInfo(s.ZFSSAVE, [](Record& r) {
    setWord(r, info::kSoundOff, 1);
    setSlotText(r, info::kTitle, info::kTitleLen, "Room 12");
  });
  LOADSAVEFILEINFO();
  EXPECT_EQ(s.ZSAVETITLE, "Room 12");
  EXPECT_NE(s.ZNOSOUNDPREF, 0);
  EXPECT_EQ(s.ZNOSOUNDPREF, word(s.HINFO, info::kSoundOff)) << "unconverted";
  EXPECT_EQ(s.ZNOSWITCHPREF, 0);
  EXPECT_EQ(SETINITIALSOUND(), 0);

  // A title slot whose length byte runs past it is clamped.
  editInfo(s.ZFSSAVE, [](Record& r) { r[info::kTitle] = 200; });
  LOADSAVEFILEINFO();
  EXPECT_EQ(s.ZSAVETITLE.size(), 61u);
}

TEST_F(Startup, OpenRequestsByKind) {
  State& s = state();
  s.ZFSSAVE = newRecordsFile("Default.plimrec");
  const std::string other = newRecordsFile("Other.plimrec");
  editInfo(other, [](Record& r) { setSlotText(r, info::kTitle, info::kTitleLen, "Other"); });
  const std::string noExtension = dir.file("Shared");
  std::filesystem::copy_file(other, noExtension);

  EXPECT_EQ(FINDEROPENREC(other), OpenOutcome::RecordsFile);
  EXPECT_EQ(s.ZFSSAVE, other);
  EXPECT_EQ(s.ZSAVETITLE, "Other");
  EXPECT_EQ(s.ZFSSAVEwasSetInFinderinfo, -1);
  EXPECT_EQ(FINDEROPENREC(noExtension), OpenOutcome::RecordsFile) << "told by its contents";
  EXPECT_TRUE(notes.empty());

  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    plat::MacStr note;
    OpenOutcome outcome = OpenOutcome::Refused;
  };
  std::vector<uint8_t> curvelab(1024, 0);
  curvelab[0] = 0x43;   // version 4, subversion 3, Curvelab
  curvelab[1] = 0x10;
  const Case cases[] = {
      {"work.curvelab", curvelab,
       "Please start Plimora first, select the program Curvelab, and then open file \rwork.curvelab"},
      {"game.plimshot", std::vector<uint8_t>(1024, 0),
       "Please start Plimora first, select the program Plimshot, and then open file \rgame.plimshot"},
      {"old.plimlist", {1, 2, 3},
       "This file type is no longer in use. Create a list of Records files (or aliases to them) in "
       "a folder. Then users can select that folder after choosing Open... in the File menu."
       "\rold.plimlist"},
      {"notes.txt", {'h', 'i'},
       "The file shown below is file type txt, which is not recognized by this application.\rnotes.txt"},
      {"short.plimrec", std::vector<uint8_t>(2048, 0), std::string(kDamagedNote) + "\rshort.plimrec",
       OpenOutcome::RecordsRefused},
      {"sized", std::vector<uint8_t>(46080, 0),
       "The file shown below is file type ????, which is not recognized by this application.\rsized"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.clear();
    ASSERT_EQ(plat::replaceFile(dir.file(c.name), c.bytes), 0);
    EXPECT_EQ(FINDEROPENREC(dir.file(c.name)), c.outcome);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], c.note);
    EXPECT_EQ(s.ZFSSAVE, noExtension) << "the current records file stays";
  }

  // A folder named as a records file, and a records file that may not be read: the notes name
  // them.
  const std::string folder = dir.file("folder.plimrec"), unreadable = dir.file("locked.plimrec");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(createEmptyRecordsFile(unreadable), 0);
  plat::failFileOp(unreadable, plat::FileOp::Open, EACCES);
  notes.clear();
  EXPECT_EQ(FINDEROPENREC(folder), OpenOutcome::RecordsRefused);
  EXPECT_EQ(FINDEROPENREC(unreadable), OpenOutcome::RecordsRefused);
  plat::clearFileFaults();
  EXPECT_EQ(notes, (std::vector<plat::MacStr>{
                       std::string(kDamagedNote) + "\rfolder.plimrec",
                       "The file shown below could not be opened: you may not read it.\r" + unreadable}));
  EXPECT_EQ(s.ZFSSAVE, noExtension);
}

}  // namespace
}  // namespace records
