/*
 * Tests File > Open from menu choice to outcome. chooseOpen() puts the Open choice into the shell
 * state and queues the answer the open dialog returns, then runs MENUEVENT. A file that passes its
 * program's acceptSavedWork hook ends with ZMENUAFLAG −2, its record in openedWork and its name in
 * ZFILE. A refused, cancelled or unreadable file leaves ZMENUAFLAG at 0 and openedWork empty.
 * Files are written to a per-test temporary directory, and read failures are injected with
 * plat::failFileOp.
 */
#include <cerrno>
#include <fstream>

#include "shell/events.h"
#include "tests/shell/fixture.h"
#include "tests/support/tempdir.h"

using shelltest::ShellTest;

namespace {

class FileOpen : public ShellTest {
 protected:
  // A stand-in for Curvelab's check of the record read: its version word names Curvelab.
  void SetUp() override {
    ShellTest::SetUp();
    shell::programHooks(1).acceptSavedWork = [](uint8_t* record, bool) {
      // Reads the first two bytes big-endian and keeps bits 4–7, the program number. For program 1
      // the word is 0x4315, which gives (0x4315 >> 4) & 0xF = 1.
      return ((plat::getBE16(record) >> 4) & 0xF) == 1;
    };
  }
  // Writes the bytes into the test's temporary directory and returns the full path, which is what
  // the open dialog answer carries.
  std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A Curvelab record: the version word (4, 3, program, item 5) and a marker byte.
  static std::vector<uint8_t> curvelabRecord(int program, uint8_t marker) {
    // One record is 1024 bytes. The program number goes in the high four bits of byte 1 and the
    // marker at offset 100, where tests check which record was handed over.
    std::vector<uint8_t> r(1024, 0);
    r[0] = 0x43;
    r[1] = static_cast<uint8_t>((program << 4) | 5);
    r[100] = marker;
    return r;
  }
  void chooseOpen(int program, std::optional<std::string> path) {
    S().ZPROGRAM = static_cast<int16_t>(program);
    S().ZMENUAFLAG = 0;
    S().ZRETURN = 0;
    S().ZMENUZERO = 1;
    S().ZMENUONE = 1;
    // std::nullopt answers the open dialog as Cancel.
    plat::test::answerOpen(std::move(path));
    shell::MENUEVENT();
  }
  size_t notes() const {
    size_t n = 0;
    // Only alerts of kind "note" are counted, so other alerts do not affect the comparisons.
    for (const auto& a : plat::test::alertsShown()) n += a.kind == "note";
    return n;
  }
  static const shell::OpenedWork& handedOver() {
    // Gives an empty OpenedWork when nothing was opened, so tests can read its fields without a
    // null check.
    static const shell::OpenedWork none;
    const auto& w = S().openedWork;
    return w ? *w : none;
  }
  testsupport::TempDir dir;
};

TEST_F(FileOpen, ACurvelabFileOfOneRecordIsCheckedAndKept) {
  chooseOpen(1, writeFile("one.curvelab", curvelabRecord(1, 7)));
  EXPECT_EQ(S().ZMENUAFLAG, -2);
  EXPECT_EQ(S().ZRETURN, -1);
  EXPECT_EQ(handedOver().program, 1);
  EXPECT_EQ(handedOver().record[100], 7);
  EXPECT_EQ(handedOver().name, "one.curvelab");
  EXPECT_EQ(S().ZFILE, "one.curvelab");
}

// The first record names program 3 and would be refused. Opening succeeds only because the second
// record, with marker 9, is the one checked and handed over.
TEST_F(FileOpen, ALongerCurvelabFileIsCheckedOnItsSecondRecord) {
  std::vector<uint8_t> bytes = curvelabRecord(3, 1);
  const std::vector<uint8_t> second = curvelabRecord(1, 9);
  bytes.insert(bytes.end(), second.begin(), second.end());
  chooseOpen(1, writeFile("two.curvelab", bytes));
  EXPECT_EQ(S().ZMENUAFLAG, -2);
  EXPECT_EQ(handedOver().record[100], 9);
}

// A program 3 record, 1500 bytes and 10 bytes are each refused with the same single note, and
// nothing is left open.
TEST_F(FileOpen, AnotherProgramsFileOrAnOddSizeIsRefusedWithTheNote) {
  for (const std::vector<uint8_t>& bytes :
       {curvelabRecord(3, 1), std::vector<uint8_t>(1500, 0x43), std::vector<uint8_t>(10, 0x43)}) {
    const size_t before = notes();
    chooseOpen(1, writeFile("bad.curvelab", bytes));
    EXPECT_EQ(S().ZMENUAFLAG, 0);
    EXPECT_EQ(S().ZFILE, "");
    EXPECT_FALSE(S().openedWork);
    ASSERT_EQ(notes(), before + 1);
    EXPECT_EQ(plat::test::alertsShown().back().message,
              "This file has a file structure no longer used for saved work. Please select another "
              "file.");
  }
}

TEST_F(FileOpen, CancellingStillEndsTheWait) {
  chooseOpen(1, std::nullopt);
  EXPECT_EQ(S().ZMENUAFLAG, 0);
  EXPECT_EQ(S().ZRETURN, -1);
}

// A file that cannot be opened or read is refused with a note that names it and says why; no
// window is to open, the wait ends as after Cancel, and the same choice works once the file can
// be read.
TEST_F(FileOpen, AFileThatCannotBeOpenedOrReadGetsANoteAndCanBeTriedAgain) {
  const std::string missing = dir.file("no-such.plimshot");
  const std::string good = writeFile("good.curvelab", curvelabRecord(1, 7));
  struct Case {
    const char* what;
    int program;
    std::string path;
    plat::FileOp op;
    int err;
    const char* note;
  };
  const Case cases[] = {
      {"missing", 3, missing, plat::FileOp::Open, 0, "could not be opened: it does not exist."},
      {"not to be read", 1, good, plat::FileOp::Open, EACCES, "could not be opened: you may not read it."},
      {"a failing disk", 1, good, plat::FileOp::Read, EIO, "could not be read: the disk reported an error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The missing file needs no injection, so err 0 skips the failure.
    if (c.err != 0) plat::failFileOp(c.path, c.op, c.err, 1);
    const size_t before = notes();
    EXPECT_NO_THROW(chooseOpen(c.program, c.path));
    EXPECT_EQ(S().ZMENUAFLAG, 0);
    EXPECT_EQ(S().ZRETURN, -1);
    EXPECT_EQ(S().ZFILE, "");
    EXPECT_FALSE(S().openedWork);
    ASSERT_EQ(notes(), before + 1);
    // The message joins the reason, a carriage return and the full path.
    EXPECT_EQ(plat::test::alertsShown().back().message,
              "The file shown below " + std::string(c.note) + "\r" + c.path);
  }
  // The file that failed on read is chosen again with no injection, and it opens.
  chooseOpen(1, good);
  EXPECT_EQ(S().ZMENUAFLAG, -2) << "the same file opens once it can be read";
  EXPECT_EQ(handedOver().record[100], 7);
}

TEST_F(FileOpen, APlimshotFileIsCheckedOnAScratchCopy) {
  // Program 3's acceptance is replaced so that byte 5 alone decides.
  shell::programHooks(3).acceptSavedWork = [](uint8_t* record, bool) { return record[5] == 1; };
  std::vector<uint8_t> good(1024, 0), bad(1024, 0);
  good[5] = 1;
  chooseOpen(3, writeFile("good.plimshot", good));
  EXPECT_EQ(S().ZMENUAFLAG, -2);
  EXPECT_EQ(handedOver().program, 3);
  EXPECT_EQ(handedOver().record[5], 1);
  const size_t before = notes();
  // A record the hook refuses gets a different note from a wrong-program or wrong-size file.
  chooseOpen(3, writeFile("bad.plimshot", bad));
  EXPECT_EQ(S().ZMENUAFLAG, 0);
  EXPECT_FALSE(S().openedWork) << "a refused file leaves nothing to load";
  ASSERT_EQ(notes(), before + 1);
  EXPECT_EQ(plat::test::alertsShown().back().message,
            "This file's contents appear to have changed since it was saved. Please select another "
            "file.");
}

}  // namespace
