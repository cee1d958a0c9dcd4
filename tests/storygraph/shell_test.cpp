// The shell: menus, closing, and which input reaches the lesson.
#include "storygraph/lesson.h"
#include "storygraph/practice.h"
#include "tests/storygraph/fixture.h"

namespace storygraph::testing {
namespace {

class Shell : public StorygraphTest {};

TEST_F(Shell, MenusAsBuiltAtStart) {
  EXPECT_EQ(plat::test::menuBar(), (std::vector<int>{kAppMenu, kFileMenu, kEditMenu, kProgramsMenu}));
  EXPECT_EQ(plat::test::menuItem(kAppMenu, 1).text, "About Storygraph");
  EXPECT_EQ(plat::test::menuItem(kAppMenu, 3).text, "Quit");
  EXPECT_EQ(plat::test::menuItem(kAppMenu, 3).shortcut, 'Q');
  EXPECT_EQ(plat::test::menuItem(kFileMenu, 1).text, "Close");
  EXPECT_EQ(plat::test::menuItem(kFileMenu, 1).shortcut, 'W');
  EXPECT_TRUE(plat::test::menuItem(kFileMenu, 1).enabled);
  EXPECT_FALSE(plat::menuItemEnabled(kEditMenu, 0));
  EXPECT_EQ(plat::test::menuItem(kProgramsMenu, 1).text, "Storygraph -- Introduction");
  EXPECT_EQ(plat::test::menuItem(kProgramsMenu, 3).text, "Storygraph -- Practice Problems");
  EXPECT_EQ(s.trace, 0);
  EXPECT_EQ(s.returnkey, 0);
  EXPECT_FALSE(s.EnableNumbers);
  // A shortcut takes effect only after the event loop is pumped.
  plat::test::shortcut('Q');
  pump();
  EXPECT_TRUE(plat::quitRequested());
}

// The about box is closed first; W then closes the welcome window, the last one open.
TEST_F(Shell, FileCloseClosesTheFrontAndDisablesItselfWhenNoneIsLeft) {
  menu(kAppMenu, 1);
  menu(kFileMenu, 1);
  EXPECT_FALSE(plat::windowExists(kAboutWindow));
  EXPECT_TRUE(plat::menuItemEnabled(kFileMenu, 1));
  plat::test::shortcut('W');
  pump();
  EXPECT_EQ(plat::frontWindow(), 0);
  EXPECT_FALSE(plat::menuItemEnabled(kFileMenu, 1));
  menu(kFileMenu, 1);  // disabled: nothing
  menu(kProgramsMenu, 3);
  EXPECT_TRUE(plat::menuItemEnabled(kFileMenu, 1));  // a lesson window enables it again
}

// Opening the introduction closes the welcome window, which was in front.
TEST_F(Shell, ProgramsItemClosesOnlyTheFrontWindow) {
  menu(kProgramsMenu, 1);
  EXPECT_EQ(plat::frontWindow(), kIntroWindow);
  EXPECT_FALSE(plat::windowExists(kWelcomeWindow));  // it was in front
  menu(kAppMenu, 1);
  menu(kProgramsMenu, 3);
  EXPECT_FALSE(plat::windowExists(kAboutWindow));
  EXPECT_TRUE(plat::windowExists(kIntroWindow));  // behind the about box: stays open
  // Choosing practice with the about box in front closes the about box and makes practice the
  // lesson window.
  EXPECT_EQ(s.lessonWin, kPracticeWindow);
  menu(kProgramsMenu, 1);
  menu(kProgramsMenu, 3);
  EXPECT_FALSE(plat::windowExists(kIntroWindow));
  EXPECT_EQ(plat::frontWindow(), kPracticeWindow);
  // Practice opens fresh, with trace 0 and QI 0.
  EXPECT_EQ(s.trace, 0);
  EXPECT_EQ(s.QI, 0);
  EXPECT_EQ(plat::windowTitle(kPracticeWindow), "Storygraph -- Practice Problems");
}

// A close box closes its own window, even one behind the front window.
TEST_F(Shell, CloseBoxClosesItsOwnWindow) {
  menu(kProgramsMenu, 3);
  menu(kAppMenu, 1);
  ASSERT_EQ(plat::frontWindow(), kAboutWindow);
  plat::test::closeBox(kWelcomeWindow);
  pump();
  EXPECT_FALSE(plat::windowExists(kWelcomeWindow));
  EXPECT_TRUE(plat::windowExists(kAboutWindow));
  EXPECT_TRUE(plat::windowExists(kPracticeWindow));
  EXPECT_TRUE(s.EnableNumbers);  // the lesson's window is untouched
}

// In practice a digit picks that graph: trace takes the digit and TRIES counts the pick.
TEST_F(Shell, NumberKeysMapByLessonWindow) {
  menu(kProgramsMenu, 3);
  const int wrong = s.C[2];
  key('0' + wrong);
  EXPECT_EQ(s.trace, wrong);
  EXPECT_EQ(s.TRIES, 1);
  key('4');  // not an answer
  EXPECT_EQ(s.TRIES, 1);
  menu(kProgramsMenu, 1);
  EXPECT_EQ(s.QI, -1);
  s.EnableNumbers = true;  // as at a numbered question
  s.IntroAnswerflag = 0;   // no step: only the code is seen
  key('2');
  // In the introduction, '2' at a numbered question maps to trace 10.
  EXPECT_EQ(s.trace, 10);
}

TEST_F(Shell, ReturnPressesTheDefaultButtonOnly) {
  menu(kProgramsMenu, 3);
  const int16_t k = s.K;
  // With returnkey 0 no button is default, so Return does nothing.
  key(plat::kKeyReturn);  // returnkey 0
  EXPECT_EQ(s.K, k);
  EXPECT_EQ(s.trace, 0);
  key('0' + s.C[1]);
  EXPECT_EQ(s.returnkey, kBtnNextProblem);
  EXPECT_TRUE(ctl(kBtnNextProblem).visible);
  EXPECT_TRUE(ctl(kBtnNextProblem).isDefault);
  key(plat::kKeyReturn);
  // Next problem sets trace to 4, draws another event and turns numbers on again.
  EXPECT_EQ(s.trace, 4);
  EXPECT_NE(s.K, k);
  EXPECT_TRUE(s.EnableNumbers);
}

TEST_F(Shell, ClickBoxesTestedInOrderWithEdgesIncluded) {
  menu(kProgramsMenu, 3);
  s.IntroAnswerflag = 0;
  // Label box of number 2 over number box 1: number 1 wins, box pairs go in the order of i.
  s.efx1[2] = 360;
  s.efy1[2] = 470;
  s.efx2[2] = 400;
  s.efy2[2] = 500;
  // Zeroing label box 1 leaves number box 1 as the only box for number 1.
  s.efx1[1] = s.efy1[1] = s.efx2[1] = s.efy2[1] = 0;
  s.C[1] = 9;  // keep the problem open: no number is right
  click(kPracticeWindow, 368, 475);
  // Number 1 wins the overlap, so boxes go in number order, each number's pair checked before the
  // next number.
  EXPECT_EQ(s.trace, 1);
  click(kPracticeWindow, 441, 495);  // far corner of number box 2
  EXPECT_EQ(s.trace, 2);
  click(kPracticeWindow, 442, 496);  // just outside
  EXPECT_EQ(s.trace, 2);
  // Right and bottom edges count: (441, 495) equals ffx2 and ffy2 of number box 2 and is taken,
  // one pixel further is not.
  EXPECT_EQ(s.TRIES, 2);
}

// Input counts only from the lesson's own window.
TEST_F(Shell, InputFromOtherWindowsOrAfterClosingChangesNothing) {
  menu(kProgramsMenu, 3);
  const int16_t k = s.K;
  const int fit = s.C[1];
  const plat::Point label{s.efx1[fit] + 3, s.efy1[fit] + 3};
  menu(kAppMenu, 1);
  ASSERT_EQ(plat::frontWindow(), kAboutWindow);
  // While the about box is in front, clicks and keys aimed at the lesson count nothing.
  click(kAboutWindow, label.h, label.v);
  key('0' + fit);
  EXPECT_EQ(s.TRIES, 0);
  EXPECT_EQ(field(50 + fit), "");

  plat::selectWindow(kPracticeWindow);
  key('0' + fit);
  ASSERT_EQ(s.returnkey, kBtnNextProblem);
  // Closing the practice window clears numbers and returnkey.
  plat::test::closeBox(kPracticeWindow);
  pump();
  EXPECT_FALSE(s.EnableNumbers);
  EXPECT_EQ(s.returnkey, 0);
  plat::selectWindow(kWelcomeWindow);
  const plat::Picture before = plat::test::grab(kWelcomeWindow);
  // With no lesson window, Return changes neither the event nor any pixel of the welcome window,
  // and creates no button there.
  key(plat::kKeyReturn);
  EXPECT_EQ(s.K, k);
  EXPECT_EQ(plat::test::grab(kWelcomeWindow).pixels, before.pixels);
  EXPECT_FALSE(plat::controlExists(kWelcomeWindow, kBtnNextProblem));
}

TEST_F(Shell, ChoosingPracticeAgainStartsAfresh) {
  menu(kProgramsMenu, 3);
  key('0' + s.C[2]);
  key('0' + s.C[1]);
  // Makes sure some reply or mark is showing, so that the checks below prove it was cleared.
  ASSERT_FALSE(field(9).empty() && field(51).empty() && field(52).empty() && field(53).empty());
  menu(kAppMenu, 1);  // the about box is in front: the practice window stays open behind it
  menu(kProgramsMenu, 3);
  EXPECT_FALSE(plat::windowExists(kAboutWindow));
  EXPECT_EQ(s.lessonWin, kPracticeWindow);
  for (int id : {51, 52, 53, 61, 62, 63, 9}) EXPECT_EQ(field(id), "") << id;
  EXPECT_EQ(field(10), "Which graph?");
  // The easy pool holds five events, and the first problem takes one, leaving NE at 4.
  EXPECT_EQ(s.NE, 4);
  EXPECT_EQ(s.TRIES, 0);
  EXPECT_FALSE(ctl(kBtnNextProblem).visible);
  EXPECT_EQ(s.returnkey, 0);
}

TEST_F(Shell, AfterCompletionOnlyTheMenusAct) {
  menu(kProgramsMenu, 3);
  // Empty pools make the current problem the last one, so the right pick completes the program.
  s.NE = s.NM = s.NH = 0;  // the last problem of the first set
  key('0' + s.C[1]);
  EXPECT_EQ(s.trace, -1);
  EXPECT_EQ(field(9), "Congratulations! You have completed this program.\rSelect from the menus at the top of the screen.");
  EXPECT_FALSE(ctl(kBtnNextProblem).visible);
  EXPECT_FALSE(ctl(kBtnReviewMissed).visible);
  const int16_t tries = s.TRIES;
  // After completion, digits, Return and clicks on the number row change nothing.
  key('1');
  key(plat::kKeyReturn);
  click(kPracticeWindow, 380, 480);
  EXPECT_EQ(s.trace, -1);
  EXPECT_EQ(s.TRIES, tries);
  // Even calling the button handler directly with Continue's id leaves the completed state.
  s.eventid = kBtnContinue;
  MouseClickBtn(s);
  EXPECT_EQ(s.trace, -1);
  menu(kProgramsMenu, 1);
  // The menus still act: opening the introduction sets trace to 12.
  EXPECT_EQ(s.trace, 12);
}

TEST_F(Shell, LessonButtonsAndReturnKey) {
  menu(kProgramsMenu, 3);
  EXPECT_EQ(s.returnkey, 0);
  // Button ids 1 to 5 all start hidden in practice.
  for (int id = 1; id <= 5; ++id) EXPECT_FALSE(ctl(id).visible) << id;
  btnNextProblemON(s);
  btnReviewMissedON(s);
  EXPECT_TRUE(ctl(kBtnNextProblem).visible);
  EXPECT_TRUE(ctl(kBtnReviewMissed).visible);
  // returnkey follows the button turned on last.
  EXPECT_EQ(s.returnkey, kBtnReviewMissed);
  btnContinueON(s);
  btnContinueOFF(s);
  // Turning Continue off sets returnkey to 0 while Next problem and Review missed stay visible.
  EXPECT_EQ(s.returnkey, 0);
  EXPECT_EQ(ctl(kBtnReviewMissed).rect, (plat::Rect{20, 475, 205, 511}));
  // Number box 2 spans the same columns as field 62, 416 to 441, but rows 475 to 495, just above
  // fields 52 and 62, which start at row 495.
  EXPECT_EQ(ctl(52).rect, (plat::Rect{408, 495, 456, 515}));
  EXPECT_EQ(ctl(62).rect, (plat::Rect{416, 495, 441, 511}));
  EXPECT_EQ(s.ffx1[2], 416);
  EXPECT_EQ(s.ffx2[2], 441);
  EXPECT_EQ(s.ffy1[2], 475);
  EXPECT_EQ(s.ffy2[2], 495);
}

}  // namespace
}  // namespace storygraph::testing
