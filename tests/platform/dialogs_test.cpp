// Alerts and file dialogs answered from the driver's script, and the clipboard.
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/testdriver.h"

namespace {

using namespace plat;

class Dialogs : public ::testing::Test {
 protected:
  // reset also empties the record of shown alerts, as the first test checks at its end.
  void SetUp() override { test::reset(); }
};

TEST_F(Dialogs, AlertsAreAnsweredInOrderAndRecorded) {
  // One answer is queued. The note alert needs none, the first caution takes it, and the second
  // caution finds none.
  test::answerCaution(true);
  noteAlert("Saved.");
  EXPECT_TRUE(cautionAlert("Erase the records?", "Erase"));
  EXPECT_FALSE(cautionAlert("Really?", "Yes"));  // no answer left: Cancel, the default
  const auto shown = test::alertsShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, "note");
  EXPECT_EQ(shown[0].message, "Saved.");
  EXPECT_EQ(shown[0].button, "OK");
  EXPECT_EQ(shown[1].kind, "caution");
  EXPECT_EQ(shown[1].button, "Erase");
  EXPECT_EQ(shown[2].message, "Really?");
  test::reset();
  EXPECT_TRUE(test::alertsShown().empty());
}

TEST_F(Dialogs, OpenAndSaveAreAnsweredAndTheSaveGetsItsExtension) {
  // Open answers and save answers are queued separately and used in order; a nullopt answer acts
  // as a cancel.
  test::answerOpen("/tmp/class.plimrec");
  test::answerOpen(std::nullopt);
  test::answerSave("/tmp/work");
  test::answerSave("/tmp/game.plimshot");
  EXPECT_EQ(openDialog("Open a records file", {FileKind::Records}), "/tmp/class.plimrec");
  EXPECT_EQ(openDialog("Open", {}), std::nullopt);
  // A missing extension is added from the file kind, so /tmp/work gets .curvelab; an extension
  // that is already present is kept.
  EXPECT_EQ(saveDialog("Save your work as:", "Untitled", FileKind::Curvelab), "/tmp/work.curvelab");
  EXPECT_EQ(saveDialog("Save the game as:", "Game", FileKind::Plimshot), "/tmp/game.plimshot");
  EXPECT_EQ(saveDialog("Save", "x", FileKind::Plimshot), std::nullopt);  // cancelled
  const auto shown = test::alertsShown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].kind, "open");
  EXPECT_EQ(shown[0].message, "Open a records file");
  EXPECT_EQ(shown[2].kind, "save");
  EXPECT_EQ(shown[2].button, "Untitled");  // the default name
}

TEST_F(Dialogs, ClipboardGoesOutAsUtf8AndComesBackAsMacRomanCutAt255) {
  putClipboard("y = \xB9x\rnext");
  EXPECT_EQ(getClipboard(), "y = \xB9x\rnext");
  // 300 bytes come back cut to 255.
  putClipboard(std::string(300, 'a'));
  EXPECT_EQ(getClipboard(), std::string(255, 'a'));
}

}  // namespace
