/*
 * Tests the fatal-error report: the text lines built for disk errors and other fatal errors, the
 * window that shows them and waits for OK, and how file names become Mac Roman long names. Each
 * window test resets the platform test driver after the records setup and posts its events before
 * calling the fatal routine. It then expects that routine to end by throwing, never by returning.
 */
#include <gtest/gtest.h>
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/testdriver.h"
#include "platform/window.h"
#include "records/fatal.h"
#include "records/fileinfo.h"
#include "helpers.h"

namespace records {
namespace {

using recordstest::Ended;
using recordstest::RecordsTest;

TEST(FatalReport, DiskErrorLines) {
  // A failed read of section 12's directory with file error -39.
  const std::vector<FatalLine> expected = {
      {25, "An error has occurred from which this program cannot recover."},
      {50, "Please report the following error information:"},
      {75, "Label:  GETDIRREC"},
      {100, "Location: -39"},
      {125, "Parameter:  12"},
      {150, "Error type: -39"},
      {175, "File: Class.plimrec"},
      {225, "Thank you."},
  };
  EXPECT_EQ(diskErrorLines("GETDIRREC", numberText(-39), 12, -39, "Class.plimrec"), expected);
  // The expectations show one space before a negative parameter and two before 12, so the minus
  // sign takes the second space's place; an empty file name still leaves "File: ".
  EXPECT_EQ(diskErrorLines("X", "OPEN", -1, 0, "")[4].text, "Parameter: -1");
  EXPECT_EQ(diskErrorLines("X", "OPEN", -1, 0, "")[6].text, "File: ");
  // The label line is the eight characters of "Label:  " followed by the label cut to 255
  // characters: 300 becomes 8 + 255.
  EXPECT_EQ(diskErrorLines(std::string(300, 'L'), "", 0, 0, "")[2].text.size(), 8u + 255u);
}

TEST(FatalReport, FatalErrorLines) {
  const std::vector<FatalLine> expected = {
      {25, "An error has occurred from which this program cannot recover."},
      {50, "Please report the following error information:"},
      {75, "Label:  PUTGRIDMAP"},
      {100, "Location:  1"},
      {125, "Parameter:  0"},
      {150, "SysError:  0"},
      {175, "Thank you."},
  };
  EXPECT_EQ(fatalErrorLines("PUTGRIDMAP", 1, 0, 0), expected);
}

// Builds an event addressed to the fatal window at a fixed point; only the Control events here use
// the control number.
plat::Event event(plat::EventKind kind, int control = 0) {
  plat::Event e;
  e.kind = kind;
  e.window = kFatalWindow;
  e.control = control;
  e.where = {30, 30};
  return e;
}

class FatalWindow : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    plat::test::reset();
  }
};

TEST_F(FatalWindow, OnlyOkEndsTheProgramWithAFailureStatus) {
  plat::test::postEvent(event(plat::EventKind::MouseDown));
  plat::Event key = event(plat::EventKind::Key);
  key.key = plat::kKeyReturn;
  plat::test::postEvent(key);
  // A mouse-down and a Return key both leave the report waiting, so the driver runs out of events
  // and throws Starved.
  EXPECT_THROW(ZFATALERROR("PUTWINDOWMAP", 1, 0), plat::test::Starved)
      << "a click and a key leave the report up";

  // Control 1 is the OK button checked below, so this click makes the routine end by throwing
  // Ended with a nonzero status.
  plat::test::postEvent(event(plat::EventKind::Control, 1));
  try {
    ZFATALERROR("PUTWINDOWMAP", 1, 0);
    FAIL() << "returned";
  } catch (const Ended& e) {
    EXPECT_NE(e.status, 0);
  }
  EXPECT_EQ(plat::windowTitle(kFatalWindow), "Application Error");
  EXPECT_EQ(plat::contentRect(kFatalWindow).width(), 450);
  EXPECT_EQ(plat::contentRect(kFatalWindow).height(), 250);
  const plat::test::ControlInfo ok = plat::test::control(kFatalWindow, 1);
  EXPECT_EQ(ok.title, "OK");
  EXPECT_EQ(ok.rect, (plat::Rect{200, 200, 260, 220}));
}

TEST_F(FatalWindow, DiskErrorWindowShowsItsLines) {
  const std::string path = newRecordsFile();
  plat::test::postEvent(event(plat::EventKind::Control, 1));
  EXPECT_THROW(DISKERROR("GETDIRREC", numberText(-39), path, 12), Ended);
  // The disk report's last row is at 225, against 175 in the other report, so the window is 25
  // taller (275 rather than 250) and OK moves down from 200–220 to 225–245.
  EXPECT_EQ(plat::contentRect(kFatalWindow).height(), 275);
  EXPECT_EQ(plat::test::control(kFatalWindow, 1).rect, (plat::Rect{200, 225, 260, 245}));
  // Text stands on each report row at column 20 and nowhere left of it.
  for (const int row : {25, 50, 75, 100, 125, 150, 175, 225}) {
    bool ink = false;
    for (int v = row - 10; v <= row; ++v)
      for (int h = 20; h < 120; ++h) ink = ink || (plat::pixelAt(kFatalWindow, h, v) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(ink) << "row " << row;
  }
  for (int v = 0; v < 250; ++v) EXPECT_EQ(plat::pixelAt(kFatalWindow, 5, v) & 0xFFFFFF, 0xFFFFFFu);
  plat::test::screenshot(kFatalWindow, "fatal-error-report");
}

TEST(FileNames, LongNameAndItsLimits) {
  recordstest::TempDir dir;
  const std::string longest = dir.file(std::string(250, 'a') + ".plim");
  {
    plat::RecordFile f;   // a name this long leaves no room for a temporary name beside it
    ASSERT_EQ(f.create(longest), 0);
  }
  // Two hundred fifty letters plus ".plim" is exactly 255 characters, and the whole name comes
  // back.
  EXPECT_EQ(GetLongFileNameFromFSRef(longest).size(), 255u);
  const std::string accented = dir.file("caf\xC3\xA9");
  ASSERT_EQ(plat::replaceFile(accented, {1}), 0);
  EXPECT_EQ(GetLongFileNameFromFSRef(accented), "caf\x8E");
  const std::string outside = dir.file("\xE2\x82\xAC\xE2\x98\x83");   // a snowman has no Mac Roman code
  ASSERT_EQ(plat::replaceFile(outside, {1}), 0);
  // A name with a character Mac Roman lacks gives an empty result, as a missing file does.
  EXPECT_EQ(GetLongFileNameFromFSRef(outside), "");
  EXPECT_EQ(GetLongFileNameFromFSRef(dir.file("absent")), "");
}

}  // namespace
}  // namespace records
