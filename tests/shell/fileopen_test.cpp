#include <fstream>

#include "shell/events.h"
#include "tests/shell/fixture.h"
#include "tests/support/tempdir.h"

using shelltest::ShellTest;

namespace {

std::string g_label, g_location;

class FileOpen : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    g_label.clear();
    g_location.clear();
    shell::services().DISKERROR = [](const char* label, const char* location, const std::string&, int) {
      g_label = label;
      g_location = location;
      shell::endProgram(1);
    };
  }
  std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A Curvelab record: the version word (4, 3, program, item 5) and a marker byte.
  static std::vector<uint8_t> curvelabRecord(int program, uint8_t marker) {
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
    plat::test::answerOpen(std::move(path));
    shell::MENUEVENT();
  }
  size_t notes() const {
    size_t n = 0;
    for (const auto& a : plat::test::alertsShown()) n += a.kind == "note";
    return n;
  }
  static const records::OpenedWork& handedOver() {
    static const records::OpenedWork none;
    const auto& w = records::state().openedWork;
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

TEST_F(FileOpen, ALongerCurvelabFileIsCheckedOnItsSecondRecord) {
  std::vector<uint8_t> bytes = curvelabRecord(3, 1);
  const std::vector<uint8_t> second = curvelabRecord(1, 9);
  bytes.insert(bytes.end(), second.begin(), second.end());
  chooseOpen(1, writeFile("two.curvelab", bytes));
  EXPECT_EQ(S().ZMENUAFLAG, -2);
  EXPECT_EQ(handedOver().record[100], 9);
}

TEST_F(FileOpen, AnotherProgramsFileOrAnOddSizeIsRefusedWithTheNote) {
  for (const std::vector<uint8_t>& bytes :
       {curvelabRecord(3, 1), std::vector<uint8_t>(1500, 0x43), std::vector<uint8_t>(10, 0x43)}) {
    const size_t before = notes();
    chooseOpen(1, writeFile("bad.curvelab", bytes));
    EXPECT_EQ(S().ZMENUAFLAG, 0);
    EXPECT_EQ(S().ZFILE, "");
    EXPECT_FALSE(records::state().openedWork);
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

TEST_F(FileOpen, AFileThatCannotBeOpenedIsFatal) {
  EXPECT_THROW(chooseOpen(3, dir.file("no-such.plimshot")), shell::Quit);
  EXPECT_EQ(g_label, "LOADWORK M3");
  EXPECT_EQ(g_location, "OPEN");
}

TEST_F(FileOpen, APlimshotFileIsCheckedOnAScratchCopy) {
  shell::services().checkPlimshotSavedWork = [](uint8_t* record) { return record[5] == 1; };
  std::vector<uint8_t> good(1024, 0), bad(1024, 0);
  good[5] = 1;
  chooseOpen(3, writeFile("good.plimshot", good));
  EXPECT_EQ(S().ZMENUAFLAG, -2);
  EXPECT_EQ(handedOver().program, 3);
  EXPECT_EQ(handedOver().record[5], 1);
  const size_t before = notes();
  chooseOpen(3, writeFile("bad.plimshot", bad));
  EXPECT_EQ(S().ZMENUAFLAG, 0);
  EXPECT_FALSE(records::state().openedWork) << "a refused file leaves nothing to load";
  ASSERT_EQ(notes(), before + 1);
  EXPECT_EQ(plat::test::alertsShown().back().message,
            "This file's contents appear to have changed since it was saved. Please select another "
            "file.");
}

}  // namespace
