/*
 * Drives the shell through menu choices, keys, clicks and window events, and checks how it manages
 * program windows. It covers the numbered slots (at most 12), the front-to-back list WINDOWORDER,
 * the Windows menu list WINMENULIST, the home window 13 and window 14. The Windows fixture's
 * choose starts the main loop on its first call and only resumes waiting after that, so each
 * test's first menu action must go through choose. Switching windows parks the old one: its
 * program's work record and records-list state go into WINDOWINFO and its slot, and bringing it
 * back restores them.
 */
#include "records/state.h"
#include "tests/support/standins.h"
#include "shell/windows.h"
#include "tests/shell/fixture.h"

using shelltest::ShellTest;

namespace {

class Windows : public ShellTest {
 protected:
  // Chooses a menu item and lets the program act on it until it waits again.
  void choose(int menu, int item) {
    // The first call runs from shell::MAINLOOP to enter the loop; every later call resumes with
    // continueWaiting because the loop is already waiting. A failed ASSERT_TRUE returns before
    // started_ is set, so the next call tries to start again.
    plat::test::chooseMenu(menu, item);
    ASSERT_TRUE(runUntilStarved(started_ ? shelltest::continueWaiting : shell::MAINLOOP));
    started_ = true;
  }
  void closeFront() {
    // Menu 1 item 3 is the close command, as the checks of WINDOWNUM after it show; it always
    // resumes waiting, so a test must have called choose first.
    plat::test::chooseMenu(1, 3);
    ASSERT_TRUE(runUntilStarved(shelltest::continueWaiting));
  }
  std::vector<int> order() const {
    // WINDOWORDER is used from index 1, so the live list is entries 1..WINDOWTOTAL; with three
    // windows it copies elements 1, 2 and 3.
    return {S().WINDOWORDER.begin() + 1, S().WINDOWORDER.begin() + 1 + S().WINDOWTOTAL};
  }
  std::vector<int> menuList() const {
    // WINMENULIST has the same layout: the windows in the order the Windows menu lists them.
    return {S().WINMENULIST.begin() + 1, S().WINMENULIST.begin() + 1 + S().WINDOWTOTAL};
  }
  bool started_ = false;
};

TEST_F(Windows, ThreeWindowsFillTheSlotsAndClosingTheFrontOneBringsBackTheOneBehind) {
  choose(3, 2);  // Matchplot: its home window
  EXPECT_EQ(S().ZPROGRAM, 2);
  EXPECT_EQ(plat::windowTitle(13), "Matchplot");
  EXPECT_TRUE(plat::test::menuItem(3, 2).checked);
  EXPECT_EQ(plat::menuItemText(4, 5), "Lines");
  plat::test::screenshot(13, "plimkit-home-matchplot");
  choose(4, 5);
  EXPECT_FALSE(plat::windowExists(13));  // the home window goes when the first window opens
  choose(4, 6);
  choose(4, 7);
  EXPECT_EQ(S().WINDOWTOTAL, 3);
  // Each new window goes in front, so opening 1, 2 and 3 gives the order {3, 2, 1}, while the menu
  // keeps opening order {1, 2, 3}.
  EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(menuList(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(S().WINDOWNUM, 3);
  // A title is the program name, a colon, two spaces and the item chosen in menu 4, as window 1's
  // entry "Matchplot:  Lines" also shows.
  EXPECT_EQ(plat::windowTitle(3), "Matchplot:  Circles");
  EXPECT_EQ(plat::menuItemText(5, 1), "Matchplot:  Lines");
  EXPECT_TRUE(plat::test::menuItem(5, 3).checked);
  EXPECT_TRUE(plat::test::menuItem(4, 7).checked);

  // Closing window 3 clears WINDOWUSED[3] and drops it from the Windows menu. Window 2, next in
  // the order, becomes current and checked.
  closeFront();
  EXPECT_EQ(S().WINDOWNUM, 2);
  EXPECT_EQ(order(), (std::vector<int>{2, 1}));
  EXPECT_EQ(S().WINDOWUSED[3], 0);
  EXPECT_EQ(plat::countMenuItems(5), 2);
  EXPECT_TRUE(plat::test::menuItem(5, 2).checked);

  // The Windows menu switches to window 1; the front-to-back order follows.
  choose(5, 1);
  EXPECT_EQ(S().WINDOWNUM, 1);
  EXPECT_EQ(order(), (std::vector<int>{1, 2}));
  EXPECT_EQ(menuList(), (std::vector<int>{1, 2}));
  EXPECT_EQ(plat::frontWindow(), 1);

  // Closing window 1 frees slot 1; the next new window takes it, and is listed last.
  closeFront();
  EXPECT_EQ(S().WINDOWNUM, 2);
  choose(4, 8);
  EXPECT_EQ(S().WINDOWNUM, 1);
  // The menu list keeps opening order, so the reused slot 1 is listed after 2, while the order
  // puts the new window in front.
  EXPECT_EQ(menuList(), (std::vector<int>{2, 1}));
  EXPECT_EQ(order(), (std::vector<int>{1, 2}));
}

TEST_F(Windows, ChoosingTheCurrentWindowInTheWindowsMenuDoesNothing) {
  choose(3, 2);
  choose(4, 5);
  choose(4, 6);
  // Called without choose so the loop's result is checked here; choosing the window that is
  // already current leaves WINDOWNUM at 2 and ZMENUAFLAG at 0.
  plat::test::chooseMenu(5, 2);
  EXPECT_TRUE(runUntilStarved(shelltest::continueWaiting));
  EXPECT_EQ(S().WINDOWNUM, 2);
  EXPECT_EQ(S().ZMENUAFLAG, 0);
}

TEST_F(Windows, ALongTitleIsCutTo81Characters) {
  choose(3, 2);
  // SETWINDOWTITLE is called on its own, so the current window, program and checked item it reads
  // are set by hand. Program 2's subtitle hook is replaced so that it yields 90 characters.
  S().WINDOWNUM = 1;
  S().ZPROGRAM = 2;
  S().ZMENUCHECKED = 5;
  shell::programHooks(2).subtitle = [] { shell::state().ZSUBTITLE = std::string(90, 'x'); };
  shell::SETWINDOWTITLE();
  // "Matchplot:  " alone is 12 characters; adding the 90-character subtitle would exceed 81, so
  // the title is cut to exactly 81.
  EXPECT_EQ(S().WINDOWTITLE[1].size(), 81u);
  EXPECT_EQ(S().WINDOWTITLE[1].substr(0, 12), "Matchplot:  ");
}

TEST_F(Windows, AThirteenthWindowGivesTheNoteAndNothingElse) {
  choose(3, 3);  // Plimshot
  // Twelve choices of menu 4 item 4 open windows 1 to 12, filling every slot.
  for (int i = 0; i < 12; ++i) choose(4, 4);
  EXPECT_EQ(S().WINDOWTOTAL, 12);
  const auto before = plat::test::alertsShown().size();
  // A thirteenth request changes neither the total nor the current window; it adds exactly one
  // alert.
  choose(4, 9);
  EXPECT_EQ(S().WINDOWTOTAL, 12);
  EXPECT_EQ(S().WINDOWNUM, 12);
  const auto alerts = plat::test::alertsShown();
  ASSERT_EQ(alerts.size(), before + 1);
  EXPECT_EQ(alerts.back().message,
            "There are already 12 windows open. Before opening a new window, select one from the "
            "windows menu and close it.");
  // File > Open too; the sound items and the Programs menu still work.
  choose(1, 1);
  EXPECT_EQ(plat::test::alertsShown().size(), before + 2);
  choose(4, 14);
  // The sound item still works: ZONSOUND becomes 0 and the check moves from item 13 to item 14.
  EXPECT_EQ(S().ZONSOUND, 0);
  EXPECT_TRUE(plat::test::menuItem(4, 14).checked);
  EXPECT_FALSE(plat::test::menuItem(4, 13).checked);
  choose(3, 1);
  EXPECT_EQ(S().ZPROGRAM, 1);
  // With all slots full, choosing a program still shows that program's home window 13.
  EXPECT_EQ(plat::windowTitle(13), "Curvelab");
  // After closing one, the next window takes the freed slot.
  choose(5, 7);
  EXPECT_EQ(S().WINDOWNUM, 7);
  // Closing window 7 frees the only empty slot, so the next window opened gets number 7.
  closeFront();
  choose(4, 4);
  EXPECT_EQ(S().WINDOWNUM, 7);
}

TEST_F(Windows, ParkingPacksEachProgramsWorkRecordAndReturningRestoresIt) {
  choose(3, 3);
  choose(4, 4);  // Plimshot game: window 1
  // Each value is set while its program's window is current; the next program choice parks that
  // window and packs the value into its slot.
  testsupport::standInValue(3) = 111;
  choose(3, 2);
  choose(4, 5);  // Matchplot: window 2
  testsupport::standInValue(2) = 222;
  choose(3, 4);
  choose(4, 5);  // Vorbit: window 3
  testsupport::standInValue(4) = 444;
  // Each slot holds its program's record; Matchplot's 872 bytes are followed by zeros.
  EXPECT_EQ(plat::getBE16(shell::windowSlot(1)), 111);
  EXPECT_EQ(plat::getBE16(shell::windowSlot(2)), 222);
  EXPECT_EQ(S().WINDOWINFO[1].ZPROGRAM, 3);
  EXPECT_EQ(S().WINDOWINFO[2].ZPROGRAM, 2);
  EXPECT_EQ(S().WINDOWINFO[2].ZMENUCHECKED, 5);
  // A parked window keeps a picture of its contents in WINDOWINFO; updates to a window in the back
  // draw from it.
  EXPECT_TRUE(S().WINDOWINFO[1].picture.valid());
  // Clearing the live values makes the later checks prove that switching back restores them from
  // the slot.
  testsupport::standInValue(3) = 0;
  testsupport::standInValue(2) = 0;
  choose(5, 1);
  EXPECT_EQ(S().ZPROGRAM, 3);
  EXPECT_EQ(testsupport::standInValue(3), 111);
  EXPECT_TRUE(plat::test::menuItem(3, 3).checked);
  EXPECT_TRUE(plat::test::menuItem(4, 4).checked);
  EXPECT_FALSE(S().WINDOWINFO[1].picture.valid());  // the live window owns no picture
  // Switching to window 1 parked window 3, so slot 3 now holds Vorbit's value.
  EXPECT_EQ(plat::getBE16(shell::windowSlot(3)), 444);
  choose(5, 2);
  EXPECT_EQ(S().ZPROGRAM, 2);
  EXPECT_EQ(testsupport::standInValue(2), 222);
  EXPECT_EQ(S().ZPART, 3);
}

// Each window keeps its own records list or replay: the listed file and its title, the game
// shown and the shots shown so far come back with the window, whatever another window did.
TEST_F(Windows, EachWindowKeepsItsRecordsListState) {
  // Listed groups the records-list fields that each window must keep. set writes them into
  // records::state() and expectShown checks them there.
  struct Listed {
    plat::MacStr title;
    std::string file;
    plat::MacStr name, date;
    int16_t shots;
  };
  auto set = [](const Listed& l) {
    records::State& r = records::state();
    r.ZREADTITLE = l.title;
    r.ZFSREAD = l.file;
    r.RECNAME = l.name;
    r.RECDATE = l.date;
    r.NQX = l.shots;
  };
  auto expectShown = [](const Listed& l) {
    const records::State& r = records::state();
    EXPECT_EQ(r.ZREADTITLE, l.title);
    EXPECT_EQ(r.ZFSREAD, l.file);
    EXPECT_EQ(r.RECNAME, l.name);
    EXPECT_EQ(r.RECDATE, l.date);
    EXPECT_EQ(r.NQX, l.shots);
  };
  const Listed first{"Room 12", "/tmp/room12.plimrec", "Ann and Bo", "03/04/25", 3};
  const Listed second{"", "/tmp/other.plimrec", "Zed", "11/12/24", 7};
  choose(3, 2);
  choose(4, 5);  // window 1
  set(first);
  choose(4, 6);  // window 2 takes over the variables
  // Opening window 2 parked window 1, copying its list fields into WINDOWINFO[1].list before set
  // overwrites the live ones.
  EXPECT_EQ(S().WINDOWINFO[1].list.RECNAME, first.name);
  set(second);
  choose(5, 1);
  EXPECT_EQ(S().WINDOWNUM, 1);
  expectShown(first);
  choose(5, 2);
  EXPECT_EQ(S().WINDOWNUM, 2);
  expectShown(second);
}

TEST_F(Windows, AnUpdateRedrawsTheCurrentWindowAndDiscardsWhatWasTypedMeanwhile) {
  choose(3, 2);
  choose(4, 5);
  const int win = S().WINDOWNUM;
  // The window is erased to white, so only a redraw by the update can put ink back.
  plat::setPort(win);
  plat::eraseRect({0, 0, 641, 441});
  plat::test::advanceTicks(1);
  plat::Event update;
  update.kind = plat::EventKind::Update;
  update.window = win;
  plat::test::postEvent(update);
  // This choice is queued behind the update; the redraw discards it, so WINDOWTOTAL stays 1.
  plat::test::chooseMenu(4, 6);  // chosen while the window is redrawn: lost
  EXPECT_TRUE(runUntilStarved(shelltest::continueWaiting));
  EXPECT_EQ(S().WINDOWTOTAL, 1);
  EXPECT_EQ(S().WINDOWNUM, win);
  // The stand-in drew its title line again.
  bool ink = false;
  // Any pixel other than 0xFFFFFFFF in rows 190 to 219 counts as ink from the redrawn title line.
  for (int h = 0; h < 641 && !ink; ++h)
    for (int v = 190; v < 220 && !ink; ++v) ink = plat::pixelAt(win, h, v) != 0xFFFFFFFFu;
  EXPECT_TRUE(ink);
}

TEST_F(Windows, AnUpdateOfAWindowInTheBackDrawsItsPicture) {
  choose(3, 2);
  choose(4, 5);
  choose(4, 6);
  // Opening window 2 parked window 1, so window 1 holds a picture.
  ASSERT_TRUE(S().WINDOWINFO[1].picture.valid());
  // Window 1 is erased, then the port goes back to window 2, so the update itself must draw into
  // window 1.
  plat::setPort(1);
  plat::eraseRect({0, 0, 641, 441});
  plat::setPort(2);
  plat::test::advanceTicks(1);
  plat::Event update;
  update.kind = plat::EventKind::Update;
  update.window = 1;
  plat::test::postEvent(update);
  EXPECT_TRUE(runUntilStarved(shelltest::continueWaiting));
  const shell::Pict& p = S().WINDOWINFO[1].picture;
  int same = 0;
  // Every seventh pixel on both axes is compared with the stored picture. The expected count is
  // the number of sample points, ceil(height/7) × ceil(width/7); a height of 441, for example,
  // gives 63 sample rows.
  for (int v = 0; v < p.height; v += 7)
    for (int h = 0; h < p.width; h += 7) same += plat::pixelAt(1, h, v) == p.pixels[size_t(v) * p.width + h];
  EXPECT_EQ(same, ((p.height + 6) / 7) * ((p.width + 6) / 7));
  // Redrawing a window in the back does not switch to it.
  EXPECT_EQ(S().WINDOWNUM, 2);
}

TEST_F(Windows, InputWhileAnotherWindowIsInFrontBringsTheCurrentOneBackWithANote) {
  choose(3, 2);
  choose(4, 5);
  choose(4, 6);
  // selectWindow moves window 1 in front through the platform only; the key then makes the shell
  // bring current window 2 back and show the note.
  plat::selectWindow(1);
  plat::test::key('a');
  EXPECT_TRUE(runUntilStarved(shelltest::continueWaiting));
  EXPECT_EQ(S().WINDOWNUM, 2);
  EXPECT_EQ(plat::frontWindow(), 2);
  ASSERT_FALSE(plat::test::alertsShown().empty());
  EXPECT_EQ(plat::test::alertsShown().back().message, "Please use the Windows menu to change windows.");
}

TEST_F(Windows, ClickingAWindowInTheBackSwitchesToIt) {
  choose(3, 2);
  choose(4, 5);
  choose(4, 6);
  // An activate event for window 1, as a click produces, does switch windows, unlike the keystroke
  // case.
  plat::test::activate(1);
  EXPECT_TRUE(runUntilStarved(shelltest::continueWaiting));
  EXPECT_EQ(S().WINDOWNUM, 1);
  EXPECT_EQ(plat::frontWindow(), 1);
}

TEST_F(Windows, TheCloseBoxClosesTheCurrentWindow) {
  choose(3, 2);
  choose(4, 5);
  choose(4, 6);
  // The close box of the current window 2 closes it and makes window 1 current.
  plat::test::closeBox(2);
  EXPECT_TRUE(runUntilStarved(shelltest::continueWaiting));
  EXPECT_EQ(S().WINDOWNUM, 1);
  EXPECT_FALSE(plat::windowExists(2));
}

TEST_F(Windows, ClosingTheLastWindowKeepsTheProgramMenuUsable) {
  choose(3, 3);
  choose(4, 4);
  closeFront();
  EXPECT_EQ(S().WINDOWNUM, 0);
  EXPECT_EQ(S().ZPROGRAM, 3);
  EXPECT_TRUE(plat::test::menuItem(3, 3).checked);
  // With no window open, the close item is disabled, but the program stays chosen and menu 4 stays
  // enabled, so a new window can still be opened.
  EXPECT_FALSE(plat::test::menuItem(1, 3).enabled);
  EXPECT_TRUE(plat::test::menuItem(4, 4).enabled);
  choose(4, 4);
  EXPECT_EQ(S().WINDOWNUM, 1);
}

TEST_F(Windows, TeacherOptionsWindowClosesWhenLeftAndLeavesNoProgramWhenClosed) {
  choose(3, 6);
  EXPECT_EQ(S().ZPROGRAM, 5);
  // Programs item 6 opens window 14 directly, with no home window in between.
  EXPECT_EQ(S().WINDOWNUM, 14);
  EXPECT_TRUE(plat::windowExists(14));
  closeFront();
  EXPECT_EQ(S().WINDOWNUM, 0);
  EXPECT_EQ(S().ZPROGRAM, 0);
  // Once this window is closed, no program is chosen and item 0 of menu 4 reports disabled.
  EXPECT_FALSE(plat::test::menuItem(4, 0).enabled);
}

}  // namespace
