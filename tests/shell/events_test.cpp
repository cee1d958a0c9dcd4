/*
 * Tests how the shell turns dialog, menu and wait events into its result fields: ZDIALOGZERO, ZK,
 * ZBUTTON, ZMENUAFLAG, ZRETURN and the field-move value. Each test writes the event into the
 * shared shell state and calls DIALOGEVENT, MENUEVENT or WAITEVENT once, then reads the fields
 * back. Menu cases first build the program's menus through its setup hook and fill the window
 * tables. Alerts are counted as the difference in plat::test::alertsShown() across the call. Input
 * for WAITEVENT is queued through the test driver, and a wait that finds no more input throws
 * Starved.
 */
#include "shell/events.h"
#include "tests/shell/fixture.h"
#include "tests/support/casename.h"

using shelltest::ShellTest;

namespace {

// name labels the case. code and id are the incoming event kind and its key or item, and
// returnButton and escButton are the dialog's button numbers.
struct DialogCase {
  const char* name;
  int code, id, returnButton, escButton;
  // Expected results.
  int dialog, k, button, menuFlag, ret, moveField;
};

class DialogEvent : public ShellTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogEvent, Decides) {
  const DialogCase c = GetParam();
  plat::setPort(13);
  S().ZBUTTONRETURN = static_cast<int16_t>(c.returnButton);
  S().ZBUTTONESC = static_cast<int16_t>(c.escButton);
  // The event kind goes in ZDIALOGZERO. The expected dialog value of 0 means the shell cleared it
  // and dropped the event.
  S().ZDIALOGZERO = static_cast<int16_t>(c.code);
  S().ZID = static_cast<int16_t>(c.id);
  shell::DIALOGEVENT();
  EXPECT_EQ(S().ZDIALOGZERO, c.dialog) << c.name;
  EXPECT_EQ(S().ZK, c.k) << c.name;
  EXPECT_EQ(S().ZBUTTON, c.button) << c.name;
  EXPECT_EQ(S().ZMENUAFLAG, c.menuFlag) << c.name;
  EXPECT_EQ(S().ZRETURN, c.ret) << c.name;
  EXPECT_EQ(S().ZMOVEEDITFIELD, c.moveField) << c.name;
}

// Esc with kind 16 is dropped. A button press that matches escButton reports key 27 and one that
// matches returnButton reports key 13. Kinds 15, 14, 7 and 10 move the edit field by 1, −1, 2 and
// −2. The close box sets ZMENUAFLAG −3 and ZRETURN −1. Kinds 22, 18 and 19 end with every field at
// 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, DialogEvent,
    ::testing::Values(
        DialogCase{"Esc is dropped", 16, 27, 1, 2, 0, 0, 0, 0, 0, 0},
        DialogCase{"Return with a Return button", 16, 13, 1, 2, 16, 13, 1, 0, 0, 0},
        DialogCase{"Return without one is dropped", 16, 13, 0, 2, 0, 0, 0, 0, 0, 0},
        DialogCase{"a letter", 16, 'a', 1, 2, 16, 'a', 0, 0, 0, 0},
        DialogCase{"the cancel button", 1, 2, 1, 2, 1, 27, 2, 0, 0, 0},
        DialogCase{"the Return button", 1, 1, 1, 2, 1, 13, 1, 0, 0, 0},
        DialogCase{"another button", 1, 3, 1, 2, 1, 0, 3, 0, 0, 0},
        DialogCase{"Return in a field with a Return button", 6, 22, 1, 0, 6, 13, 1, 0, 0, 0},
        DialogCase{"Return in a field without one", 6, 22, 0, 0, 6, 13, 0, 0, 0, 0},
        DialogCase{"the close box", 4, 13, 0, 0, 4, 0, 0, -3, -1, 0},
        DialogCase{"next field", 15, 31, 0, 0, 15, 0, 0, 0, 0, 1},
        DialogCase{"previous field", 14, 31, 0, 0, 14, 0, 0, 0, 0, -1},
        DialogCase{"Tab", 7, 31, 0, 0, 7, 0, 0, 0, 0, 2},
        DialogCase{"Shift-Tab", 10, 31, 0, 0, 10, 0, 0, 0, 0, -2},
        DialogCase{"a command-status event", 22, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        DialogCase{"the window itself activated", 18, 13, 0, 0, 0, 0, 0, 0, 0, 0},
        DialogCase{"deactivation", 19, 2, 0, 0, 0, 0, 0, 0, 0, 0}),
    testsupport::NameFromDescription());

// Window 14 is current. Kind 19 with id 2 suspends the shell and asks for the colours to be
// checked again. Kind 19 with id 1 then lifts the suspension and closes the window through
// ZMENUAFLAG −3.
TEST_F(ShellTest, ReactivationClosesTheTeacherOptionsWindow) {
  S().WINDOWNUM = 14;
  S().ZDIALOGZERO = 19;
  S().ZID = 2;
  shell::DIALOGEVENT();
  EXPECT_EQ(S().ZSUSPENDED, -1);
  EXPECT_EQ(S().ZRECHECKCOLORS, -1);
  S().ZDIALOGZERO = 19;
  S().ZID = 1;
  shell::DIALOGEVENT();
  EXPECT_EQ(S().ZSUSPENDED, 0);
  EXPECT_EQ(S().ZMENUAFLAG, -3);
  EXPECT_EQ(S().ZRETURN, -1);
}

// program, windows, menu and item describe the choice. The rest are expected results; notes is how
// many alerts the choice adds.
struct MenuCase {
  const char* name;
  int program, windows, menu, item;
  int menuFlag, ret, button, menuZero, windowItem;
  size_t notes;
};

class MenuEvent : public ShellTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuEvent, Decides) {
  const MenuCase c = GetParam();
  S().ZPROGRAM = static_cast<int16_t>(c.program);
  // Only programs 1 to 4 have a setup hook run here; it builds their menus.
  if (c.program >= 1 && c.program <= 4) shell::programHooks(c.program).setup();
  S().WINDOWTOTAL = static_cast<int16_t>(c.windows);
  for (int i = 1; i <= c.windows; ++i) {
    S().WINMENULIST[i] = static_cast<int16_t>(i);
    S().WINDOWUSED[i] = static_cast<int16_t>(c.program);
  }
  // Window 1 is current when program windows exist, and window 13 otherwise.
  S().WINDOWNUM = static_cast<int16_t>(c.windows > 0 ? 1 : 13);
  S().ZMENUZERO = static_cast<int16_t>(c.menu);
  S().ZMENUONE = static_cast<int16_t>(c.item);
  const size_t before = plat::test::alertsShown().size();
  shell::MENUEVENT();
  EXPECT_EQ(S().ZMENUAFLAG, c.menuFlag) << c.name;
  EXPECT_EQ(S().ZRETURN, c.ret) << c.name;
  EXPECT_EQ(S().ZBUTTON, c.button) << c.name;
  EXPECT_EQ(S().ZMENUZERO, c.menuZero) << c.name;
  // WINDOWMENUITEM is only compared when the choice switches windows (ZMENUAFLAG −4).
  if (c.menuFlag == -4) { EXPECT_EQ(S().WINDOWMENUITEM, c.windowItem) << c.name; }
  EXPECT_EQ(plat::test::alertsShown().size() - before, c.notes) << c.name;
}

// With 12 windows open, a program item and File > Open each add one alert and leave ZRETURN at 0.
// A Programs item, Sound Off and Hide Equations still act with no alert.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuEvent,
    ::testing::Values(
        MenuCase{"Edit > Undo is button 5", 3, 1, 2, 1, 0, -1, 5, 0, 0, 0},
        MenuCase{"Edit > Copy reaches the caller", 3, 1, 2, 5, 0, -1, 0, 2, 0, 0},
        MenuCase{"Edit > Redo does nothing", 3, 1, 2, 2, 0, -1, 0, 0, 0, 0},
        MenuCase{"the current window's item", 2, 3, 5, 1, 0, 0, 0, 5, 0, 0},
        MenuCase{"another window's item", 2, 3, 5, 3, -4, -1, 0, 5, 3, 0},
        MenuCase{"a program item", 2, 3, 4, 5, -1, -1, 0, 4, 0, 0},
        MenuCase{"a program item at 12 windows", 2, 12, 4, 5, 0, 0, 0, 4, 0, 1},
        MenuCase{"a Programs item at 12 windows", 2, 12, 3, 1, -1, -1, 0, 3, 0, 0},
        MenuCase{"Sound Off at 12 windows", 3, 12, 4, 14, 0, 0, 0, 4, 0, 0},
        MenuCase{"Hide Equations at 12 windows", 1, 12, 4, 12, 0, 0, 0, 4, 0, 0},
        MenuCase{"File > Open at 12 windows", 3, 12, 1, 1, 0, 0, 0, 1, 0, 1},
        MenuCase{"File > Close", 3, 1, 1, 3, -3, -1, 0, 1, 0, 0}),
    testsupport::NameFromDescription());

TEST_F(ShellTest, SoundOnAndOffAreDoneInPlace) {
  S().ZPROGRAM = 3;
  S().ZONSOUND = -1;
  shell::programHooks(3).setup();
  // With ZONSOUND −1 the menu has 14 items and Sound On (item 13) is checked.
  ASSERT_EQ(plat::countMenuItems(4), 14);
  EXPECT_TRUE(plat::test::menuItem(4, 13).checked);
  EXPECT_FALSE(plat::test::menuItem(4, 14).checked);
  S().ZMENUZERO = 4;
  S().ZMENUONE = 14;
  shell::MENUEVENT();
  EXPECT_EQ(S().ZONSOUND, 0);
  EXPECT_FALSE(plat::test::menuItem(4, 13).checked);
  EXPECT_TRUE(plat::test::menuItem(4, 14).checked);
  // ZRETURN stays 0 because the toggle is handled inside MENUEVENT and ends no wait.
  EXPECT_EQ(S().ZRETURN, 0);
  // Without sound switching the menu has 12 items.
  shell::services().setPrefs({"", "", 0, 1});
  shell::programHooks(3).setup();
  EXPECT_EQ(plat::countMenuItems(4), 12);
}

TEST_F(ShellTest, ShowAndHideEquationsBesideGridAreDoneInPlace) {
  S().ZPROGRAM = 1;
  shell::programHooks(1).setup();
  S().ZMENUZERO = 4;
  S().ZMENUONE = 12;
  shell::MENUEVENT();
  // Item 12 clears ZSHOWBESIDEGRID, and the check mark follows whichever of items 11 and 12 was
  // chosen last.
  EXPECT_EQ(S().ZSHOWBESIDEGRID, 0);
  EXPECT_TRUE(plat::test::menuItem(4, 12).checked);
  EXPECT_FALSE(plat::test::menuItem(4, 11).checked);
  S().ZMENUONE = 11;
  shell::MENUEVENT();
  EXPECT_TRUE(plat::test::menuItem(4, 11).checked);
  EXPECT_FALSE(plat::test::menuItem(4, 12).checked);
}

TEST_F(ShellTest, TeacherOptionsItemsKeepTheirWindow) {
  S().ZPROGRAM = 5;
  S().WINDOWTOTAL = 12;
  S().ZMENUZERO = 4;
  S().ZMENUONE = 2;
  shell::MENUEVENT();
  // Program 5 keeps its window through ZMENUAFLAG −5, even with WINDOWTOTAL at 12, and shows no
  // alert.
  EXPECT_EQ(S().ZMENUAFLAG, -5);
  EXPECT_TRUE(plat::test::alertsShown().empty());
}

TEST_F(ShellTest, TheAboutBoxDiscardsTypedAheadKeysAndWaitsForTheNext) {
  plat::test::key('x');
  S().ZMENUZERO = 254;
  S().ZMENUONE = 1;
  // The queued 'x' is discarded and the box then waits for a new key. With none queued the driver
  // throws Starved while window 15 is still open.
  EXPECT_THROW(shell::MENUEVENT(), plat::test::Starved);
  EXPECT_TRUE(plat::windowExists(15));
  EXPECT_EQ(plat::windowTitle(15), "");
}

TEST_F(ShellTest, TheWaitReportsAClickInTheWindowWithItsPlaceAndCount) {
  // A double click at (40, 50): the click count lands in ZMOUSEZERO and the position in ZMSONE and
  // ZMSTWO.
  plat::test::click(13, {40, 50}, 2);
  shell::WAITEVENT();
  EXPECT_EQ(S().ZMOUSEZERO, 2);
  EXPECT_EQ(S().ZMSONE, 40);
  EXPECT_EQ(S().ZMSTWO, 50);
  EXPECT_EQ(S().ZRETURN, -1);
}

TEST_F(ShellTest, TheWaitTakesOneEventPerRound) {
  plat::test::key('a');
  plat::test::key('b');
  shell::WAITEVENT();
  EXPECT_EQ(S().ZK, 'a');
  shell::WAITEVENT();
  EXPECT_EQ(S().ZK, 'b');
  // Esc never ends the wait: the next key does.
  plat::test::key(27);
  plat::test::key('c');
  shell::WAITEVENT();
  EXPECT_EQ(S().ZK, 'c');
}

}  // namespace

namespace {

// The program and checked item set before calling the subtitle hook, and the ZSUBTITLE text
// expected.
struct SubtitleCase {
  int program, item;
  const char* subtitle;
};
class Subtitles : public ShellTest, public ::testing::WithParamInterface<SubtitleCase> {};

TEST_P(Subtitles, FollowTheCheckedItem) {
  S().ZPROGRAM = static_cast<int16_t>(GetParam().program);
  S().ZMENUCHECKED = static_cast<int16_t>(GetParam().item);
  shell::programHooks(GetParam().program).subtitle();
  EXPECT_EQ(S().ZSUBTITLE, GetParam().subtitle);
}

// Neighbouring items can share a subtitle, as items 5 and 6 of program 3 do. Items with no
// subtitle expect an empty string.
INSTANTIATE_TEST_SUITE_P(
    Items, Subtitles,
    ::testing::Values(SubtitleCase{2, 1, "How to Write Equations"}, SubtitleCase{2, 11, "Mixed Graphs"},
                      SubtitleCase{2, 2, ""}, SubtitleCase{3, 3, "Novice Game Rules"},
                      SubtitleCase{3, 5, "Novice Game Records"}, SubtitleCase{3, 6, "Novice Game Records"},
                      SubtitleCase{3, 10, "Expert Game Records"}, SubtitleCase{3, 11, "Expert Game Records"},
                      SubtitleCase{3, 13, ""}, SubtitleCase{4, 3, "Instructions"},
                      SubtitleCase{4, 5, "Practice"}, SubtitleCase{4, 13, "Expert Game Records"}),
                         [](const auto& i) {
                           // Builds the instance name from both numbers, for example
                           // "program3item5".
                           return "program" + std::to_string(i.param.program) + "item" + std::to_string(i.param.item);
                         });

TEST_F(ShellTest, ProgramMenusAreRebuiltWhole) {
  S().ZPROGRAM = 4;
  shell::programHooks(4).setup();
  EXPECT_EQ(plat::countMenuItems(4), 13);
  EXPECT_EQ(plat::menuItemText(4, 8), "See Novice Game Records for your group");
  EXPECT_EQ(S().ZPART, 4);
  // Running program 2's setup after program 4's must replace menu 4 entirely. The count drops to
  // 11 and the setup also resets ZPART, WT and ZTARGET.
  S().ZPROGRAM = 2;
  shell::programHooks(2).setup();
  EXPECT_EQ(plat::countMenuItems(4), 11);
  // The expected menu ids in order along the bar.
  EXPECT_EQ(plat::test::menuBar(), (std::vector<int>{254, 1, 2, 3, 4}));
  EXPECT_FALSE(plat::test::menuItem(4, 2).enabled);
  EXPECT_EQ(S().ZPART, 3);
  EXPECT_EQ(S().WT, S().VT + 13);
  EXPECT_EQ(S().ZTARGET, S().ZCYAN);
}

}  // namespace
