// A Matchplot window left and found again: its work record ZMX, the resume in every state, the
// redraw of an update event, and the instructions page.
#include <cstring>

#include "graph/state.h"
#include "shell/ui.h"
#include "shell/windows.h"
#include "tests/matchplot/fixture.h"

namespace {

using namespace matchtest;

class Resume : public MatchplotTest {
 protected:
  // "Y=3X-2" at level 12 (lines: +d0, -d2).
  bool lineTarget() {
    stack(1, 0, {3});
    stack(1, 2, {2});
    // Returns what startAt returns, so callers can stop the test with ASSERT_TRUE when the level
    // does not open.
    return startAt(kLines, 12);
  }
  // Opens another Matchplot window (which parks this one), then comes back to window `n`.
  bool leaveAndReturn(int n, shell::Entry from = equation::EDITLOOPMODE4) {
    // Opening Circles from the program menu is what parks the current window; n is then passed as
    // the item number of menu 5. The tests pass `from` as the state the window was left waiting
    // in, such as MXWAITNEXT after a solved problem.
    return play({program(), menu(kCircles), [n] { plat::test::chooseMenu(5, n); }}, from);
  }
  // memcpy reads the two bytes at any offset, odd or even, without an aliasing cast; the bytes are
  // taken in host order.
  static int16_t word(const uint8_t* r, int offset) {
    int16_t w;
    std::memcpy(&w, r + offset, 2);
    return w;
  }
  // Same as word for four bytes: real(r, 54) below reads the single held in bytes 54 to 57.
  static float real(const uint8_t* r, int offset) {
    float f;
    std::memcpy(&f, r + offset, 4);
    return f;
  }
  // Strings are length-prefixed: r[offset] is the count and the characters follow. For "Y=3X-2" at
  // 206 the count byte is 6 and the text is bytes 207 to 212. The count is an unsigned byte, so a
  // string holds at most 255 characters.
  static std::string text(const uint8_t* r, int offset) {
    return std::string(reinterpret_cast<const char*>(r + offset + 1), r[offset]);
  }
};

TEST_F(Resume, WorkRecordLayoutAndTryAgainComesBackAsItWas) {
  ASSERT_TRUE(lineTarget());
  const int first = win();
  // Y=3X-1 misses the target only in its intercept, so the answer is the try-again message rather
  // than a right answer.
  ASSERT_TRUE(play({enter("Y=3X-1")}, equation::EDITLOOPMODE4));
  const std::string tryAgain = "Try again.  Edit this equation, or enter another.";
  ASSERT_EQ(field(48), tryAgain);
  // There is no step back here, so the Circles window stays current and differs from the parked
  // one.
  ASSERT_TRUE(play({program(), menu(kCircles)}, equation::EDITLOOPMODE4));
  ASSERT_NE(win(), first);

  // The parked window's slot holds 16-bit words from offset 0, singles from 54 and length-prefixed
  // strings from 206, with nothing written from 856 up to 1023.
  const uint8_t* r = shell::windowSlot(first);
  EXPECT_EQ(word(r, 0), 0);
  EXPECT_EQ(word(r, 2), 4);    // ZTRACE
  EXPECT_EQ(word(r, 4), 1);    // PAMX
  EXPECT_EQ(word(r, 6), 0);    // MXGROUP
  EXPECT_EQ(word(r, 8), 12);   // LV
  EXPECT_EQ(word(r, 10), 20);  // LVTOP
  EXPECT_EQ(word(r, 14), 1);   // MXNTRIES
  EXPECT_EQ(word(r, 18), 2);   // Return on button 2
  EXPECT_EQ(word(r, 20), 3);   // QMSTATE
  EXPECT_EQ(word(r, 24), 1);   // MXWORKEQX
  EXPECT_EQ(real(r, 54), -2);  // CHK, as a raw single-precision value
  // Array entries are 4 bytes apart: CHR starts at 58, so CHR(3) is at 70. CHC(2) is at 130, and
  // the entry at 178 + 8 = 186 holds zero.
  EXPECT_EQ(real(r, 58 + 4 * 3), 3);  // CHR(3): a slanted line
  EXPECT_EQ(real(r, 122 + 4 * 2), 3);  // CHC(2): the slope
  EXPECT_EQ(real(r, 178 + 4 * 2), 0);
  EXPECT_EQ(text(r, 206), "Y=3X-2");
  EXPECT_EQ(text(r, 232), tryAgain);
  EXPECT_EQ(text(r, 372), "Y=3X-1");
  // The list at 416 has entries 44 bytes apart; after the one try only the first entry is filled,
  // and the next one has a zero count.
  EXPECT_EQ(text(r, 416), "Y=3X-1");
  EXPECT_EQ(text(r, 416 + 44), "");
  for (int i = 856; i < 1024; ++i) ASSERT_EQ(r[i], 0) << i;

  // Choosing item 1 of menu 5 brings the parked window back, and everything checked below is
  // rebuilt from its record.
  ASSERT_TRUE(play({[first] { plat::test::chooseMenu(5, 1); }}, equation::EDITLOOPMODE4));
  EXPECT_EQ(win(), first);
  EXPECT_EQ(Z().ZTRACE, 4);
  EXPECT_EQ(field(48), tryAgain);
  EXPECT_EQ(field(47), "Level 12\rof 20");
  EXPECT_EQ(equation::state().QS, "Y=3X-1");
  EXPECT_EQ(Z().ZBUTTONRETURN, 2);
  EXPECT_TRUE(plat::test::control(win(), 3).enabled);
  // More than 200 grid pixels means the grid was drawn again rather than left blank.
  EXPECT_GT(gridPixels(Z().ZGRAPH), 200);   // the kept graph
  EXPECT_GT(gridPixels(Z().ZTARGET), 200);  // the target
  // Return clears the line for another equation, as before the window was left.
  ASSERT_TRUE(play({key(13)}, equation::EDITLOOPMODE4));
  EXPECT_EQ(equation::state().QS, "");
  EXPECT_EQ(field(48), " ");
}

TEST_F(Resume, SolvedProblemComesBackWithItsButtonAndTheLastGraphBlue) {
  ASSERT_TRUE(lineTarget());
  const int first = win();
  // Return clears the wrong try, and Y=3X-1.9 lands near enough for trace 5, the close-enough
  // state.
  ASSERT_TRUE(play({enter("Y=3X-1"), key(13), enter("Y=3X-1.9")}, equation::EDITLOOPMODE4));
  ASSERT_EQ(Z().ZTRACE, 5);
  ASSERT_TRUE(leaveAndReturn(first, matchplot::MXWAITNEXT));
  EXPECT_EQ(win(), first);
  EXPECT_EQ(Z().ZTRACE, 5);
  EXPECT_EQ(field(48), "Close enough.");
  EXPECT_EQ(plat::test::control(win(), 1).title, "Another\rProblem");
  EXPECT_GT(gridPixels(Z().ZCORRECT), 200);
  EXPECT_GT(gridPixels(Z().ZGRAPH), 200);
  // Another Problem keeps the level: the trace goes back to 4 at level 12.
  ASSERT_TRUE(play({key(13)}, matchplot::MXWAITNEXT));
  EXPECT_EQ(Z().ZTRACE, 4);
  EXPECT_EQ(M().LV, 12);
}

TEST_F(Resume, NextLevelAndTopLevelComeBack) {
  ASSERT_TRUE(lineTarget());
  const int first = win();
  ASSERT_TRUE(play({enter("Y=3X-2")}, equation::EDITLOOPMODE4));
  ASSERT_EQ(Z().ZTRACE, 6);
  // An exact answer gives trace 6. On return, button 1 offers the next level, and Return raises
  // the level from 12 to 13.
  ASSERT_TRUE(leaveAndReturn(first, matchplot::MXWAITNEXT));
  EXPECT_EQ(field(48), "Right!");
  EXPECT_EQ(plat::test::control(win(), 1).title, "Next\rLevel");
  ASSERT_TRUE(play({key(13)}, matchplot::MXWAITNEXT));
  EXPECT_EQ(M().LV, 13);

  // Starts again for the top level: at level 20 of 20 a right answer gives trace 7, and there is
  // no button 1 to go on with.
  boot(800, 600);
  ASSERT_TRUE(startAt(kLines, 20));
  const int top = win();
  ASSERT_TRUE(play({enter(M().AN)}, equation::EDITLOOPMODE4));
  ASSERT_EQ(Z().ZTRACE, 7);
  const std::string done = "Right!  Congratulations!  You have completed the top level.";
  ASSERT_TRUE(leaveAndReturn(top, matchplot::MXTOPLEVELWAIT));
  EXPECT_EQ(win(), top);
  EXPECT_EQ(Z().ZTRACE, 7);
  EXPECT_EQ(field(48), done);
  EXPECT_FALSE(plat::test::control(win(), 1).exists);
}

// A menu action erases a syntax message before the window is left; the equation stays.
TEST_F(Resume, SyntaxMessageIsErasedWhenTheWindowIsLeft) {
  ASSERT_TRUE(lineTarget());
  const int first = win();
  ASSERT_TRUE(play({enter("Y=3X+")}, equation::EDITLOOPMODE4));
  ASSERT_NE(equation::state().QERROR, 0);
  ASSERT_TRUE(leaveAndReturn(first));
  EXPECT_EQ(equation::state().QERROR, 0);
  // There is no ink at all inside control 48's rectangle, so the error text itself is gone, not
  // just its flag.
  EXPECT_EQ(inkIn(plat::controlRect(win(), 48)), 0);
  EXPECT_EQ(equation::state().QS, "Y=3X+");
  // This is 1 here, against 2 after the try-again message in the first test.
  EXPECT_EQ(Z().ZBUTTONRETURN, 1);
}

TEST_F(Resume, ChoicePageComesBackWithNoChoiceMade) {
  // Button 4 on the Hyperbolas page sets control 4 to 1. Coming back at trace 1 clears it and dims
  // button 1, so no choice is kept.
  ASSERT_TRUE(play({program(), menu(kHyperbolas), button(4)}));
  const int first = win();
  ASSERT_EQ(plat::test::control(win(), 4).value, 1);
  ASSERT_TRUE(leaveAndReturn(first, matchplot::MXHYPERFORM));
  EXPECT_EQ(win(), first);
  EXPECT_EQ(Z().ZTRACE, 1);
  EXPECT_EQ(plat::test::control(win(), 4).value, 0);
  EXPECT_FALSE(plat::test::control(win(), 1).enabled);

  boot(800, 600);
  // Lines, button 4 and Return lead to the level page at trace 2. Coming back, control 46 is gone
  // and control 4 is cleared.
  ASSERT_TRUE(play({program(), menu(kLines), button(4), key(13)}));
  const int level = win();
  ASSERT_TRUE(leaveAndReturn(level, matchplot::MXCHOOSELEVEL));
  EXPECT_EQ(Z().ZTRACE, 2);
  EXPECT_FALSE(plat::test::control(win(), 46).exists);
  EXPECT_EQ(plat::test::control(win(), 4).value, 0);
}

TEST_F(Resume, UpdateRedrawsTargetKeptGraphsAnswerAndLevelBox) {
  stack(6, 0, {3});
  // This set-up ends on the answer XY=3, as the next line checks. XY=2 is then a wrong try, which
  // leaves a graph and an answer line to redraw.
  ASSERT_TRUE(play({program(), menu(kHyperbolas), button(4), key(13), button(3), key(13)}));
  ASSERT_EQ(M().AN, "XY=3");
  ASSERT_TRUE(play({button(4), enter("XY=2")}, equation::EDITLOOPMODE4));
  // The grid as drawn before the canvas is lost, kept to compare pixel for pixel after the update.
  const plat::Picture before = plat::copyArea(win(), Z().zgridmaprect);
  const int row = graph::state().MOUSEMESSYSCR;
  // The answer line lies around the row that graph state reports: from 14 pixels above it to 4
  // below, and 280 pixels wide.
  const plat::Rect answer{0, row - 14, 280, row + 4};
  // The canvas is lost; the update event draws it again.
  shell::CLEARWINDOW();
  // The target grid is really blank, so a later match can only come from the redraw.
  ASSERT_EQ(gridPixels(Z().ZTARGET), 0);
  const int n = win();
  ASSERT_TRUE(play({[n] {
                      plat::Event e;
                      e.kind = plat::EventKind::Update;
                      e.window = n;
                      plat::test::postEvent(e);
                    }},
                   equation::EDITLOOPMODE4));
  EXPECT_EQ(plat::copyArea(win(), Z().zgridmaprect).pixels, before.pixels);
  EXPECT_GT(inkIn(answer), 50);
  const plat::Rect text = plat::test::control(win(), 47).rect;
  EXPECT_GT(inkIn({text.left - 4, text.top - 6, text.right + 4, text.bottom + 6}), 20);  // its frame
  EXPECT_EQ(field(47), "Level 1\rof 10");
  EXPECT_EQ(Z().ZATEQARROW, -1);
}

TEST_F(Resume, InstructionsPage) {
  ASSERT_TRUE(play({program(), menu(kInstructions)}));
  EXPECT_EQ(Z().ZTRACE, -1);
  screenshot("matchplot-instructions");
  // Ink over the whole window, kept as a baseline for the monochrome page.
  const int colour = inkIn({0, 0, Z().ZWX2, Z().ZWY2});
  EXPECT_GT(colour, 2000);
  // On a monochrome screen one more sentence tells the dashed target from the student's graph.
  boot(800, 600);
  // Set after boot and before the page is drawn; the extra sentence must add more than 500 inked
  // pixels.
  Z().ZMONO = -1;
  ASSERT_TRUE(play({program(), menu(kInstructions)}));
  EXPECT_GT(inkIn({0, 0, Z().ZWX2, Z().ZWY2}), colour + 500);
}

}  // namespace
