// The message field that Matchplot and Vorbit share: what shows in it, what clearing it
// removes, and the answer line that Matchplot draws with it.
#include "equation/line.h"
#include "graph/mouse.h"
#include "matchplot/message.h"
#include "matchplot/program.h"
#include "shell/draw.h"
#include "shell/gamescreen.h"
#include "shell/ui.h"
#include "tests/matchplot/fixture.h"

namespace {

using namespace matchtest;

class MessageField : public MatchplotTest {
 protected:
  void SetUp() override {
    MatchplotTest::SetUp();
    // A Matchplot window of the program's own, emptied, with the equation line placed.
    ASSERT_TRUE(play({program(), menu(kLines)}));
    shell::CLOSEALLBUTTONS();
    shell::CLOSEALLFIELDS();
    shell::CLEARWINDOW();
    shell::setGameRows();
    equation::EQLINEPLACE();
    graph::INITMOUSEREADOUT();
  }
  static plat::Rect fieldRect(int id) { return plat::controlRect(win(), id); }
};

TEST_F(MessageField, ClearingErasesASyntaxMessageDrawnUnderTheField) {
  equation::State& e = equation::state();
  e.QERROR = 6;
  equation::EQERROR();
  ASSERT_EQ(e.QMSTATE, 2);
  // Opening the field paints nothing: the syntax message stays in view.
  matchplot::MXMESSAGEFIELD();
  const plat::Rect r = fieldRect(matchplot::kMatchplotMessageField);
  EXPECT_EQ(r.left, shell::state().ZWX1);
  EXPECT_EQ(r.right, shell::state().ZWX2);
  EXPECT_GT(inkIn(r), 50);
  EXPECT_EQ(field(48), " ");

  // The line's eraser in Matchplot is the field's.
  e.POSTQMESS = 3;
  equation::EQMSGERASE();
  EXPECT_EQ(inkIn(r), 0);
  EXPECT_EQ(field(48), " ");
  EXPECT_EQ(e.EDITMESS, " ");
  EXPECT_EQ(e.QERROR, 0);
  EXPECT_EQ(e.QMSTATE, 0);
  EXPECT_EQ(e.POSTQMESS, 0);
}

TEST_F(MessageField, ShowsInTheCurrentProgramsField) {
  matchplot::openMessageField(matchplot::kMatchplotMessageField);
  matchplot::openMessageField(matchplot::kVorbitMessageField);
  equation::state().EDITMESS = "Try again.";
  shell::state().ZPROGRAM = 2;
  matchplot::SHOWEDITMESS();
  EXPECT_EQ(field(48), "Try again.");
  EXPECT_EQ(field(28), " ");

  equation::state().EDITMESS = "Probe completed.";
  shell::state().ZPROGRAM = 4;
  matchplot::SHOWEDITMESS();
  EXPECT_EQ(field(28), "Probe completed.");
  EXPECT_EQ(field(48), "Try again.");
}

TEST_F(MessageField, OneLineHighOnTheMessageRowOnEveryScreenClass) {
  for (auto [w, h] : {std::pair{600, 400}, std::pair{800, 600}, std::pair{1100, 760}}) {
    boot(w, h);
    SetUp();
    const shell::State& z = shell::state();
    matchplot::MXMESSAGEFIELD();
    const plat::Rect r = fieldRect(48);
    EXPECT_EQ(r.height(), z.ZTEXTHT - (z.ZSCREEN == 1 ? 1 : 0)) << z.ZSCREEN;
    // The row's baseline, where the line's own messages stand, lies inside the field.
    const int baseline = shell::logToPixY(z.WT) + z.ZYCORRECTION;
    EXPECT_LT(r.top, baseline);
    EXPECT_GT(r.bottom, baseline);
    // Erasing the field never touches the equation line's frame above it.
    EXPECT_GT(r.top, equation::state().ZEQFRAMEY2) << z.ZSCREEN;
  }
}

TEST_F(MessageField, AnswerLineEndsFortyPixelsLeftOfTheMiddleWhileShown) {
  matchplot::MXMESSAGEFIELD();
  matchplot::state().AN = "Y=3X-2";
  equation::state().EDITMESS = "Right!";
  const int row = graph::state().MOUSEMESSYSCR;
  const plat::Rect band{0, row - 14, shell::state().ZWX2, row + 4};
  matchplot::SHOWEDITMESS();
  EXPECT_EQ(inkIn(band), 0);

  matchplot::state().MXSHOWANSWER = -1;
  matchplot::SHOWEDITMESS();
  const int middle = (shell::state().ZWX2 - shell::state().ZWX1) / 2;
  EXPECT_GT(inkIn({0, band.top, middle - 40, band.bottom}), 50);
  EXPECT_EQ(inkIn({middle - 38, band.top, band.right, band.bottom}), 0);
}

}  // namespace
