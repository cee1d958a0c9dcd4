/*
 * Tests how QSERVICE dispatches on its mode number, using the PlotTest fixture. It covers modes
 * outside the table, an editor entry, compiling and evaluating an expression, checking and
 * plotting an equation, and Curvelab's pen colour around a plot. Each test reads the shared
 * equation, shell and graph state that QSERVICE writes.
 */
#include "equation/compiler.h"
#include "graph/plot.h"
#include "platform/canvas.h"
#include "platform/window.h"
#include "shell/draw.h"
#include "tests/graph/plot_fixture.h"

namespace {

class Service : public PlotTest {};

TEST_F(Service, ModesOutsideTheTableOnlyClearTheExitAndArrow) {
  // 0, 13 and -1 all lie outside the table; each one only clears QEXIT and ZATEQARROW, while ZPROP
  // and QANY keep the values set here.
  for (int mode : {0, 13, -1}) {
    equation::State& e = equation::state();
    e.QEXIT = 1;
    shell::state().ZATEQARROW = -1;
    shell::state().ZPROP = -1;
    graph::state().QANY = 7;
    graph::QSERVICE(mode);
    EXPECT_EQ(e.QEXIT, 0);
    EXPECT_EQ(shell::state().ZATEQARROW, 0);
    EXPECT_EQ(shell::state().ZPROP, -1);
    EXPECT_EQ(graph::state().QANY, 7);
  }
}

TEST_F(Service, EditingModesRunTheEditorsEntries) {
  // The counters are static so that the capture-free lambda assigned to EQREENTER can reach them.
  static int ran = 0;
  static int arrowWhileRunning = 0;
  // The entries are emptied before and after the test so that no other test sees this one's
  // EQREENTER.
  graph::editorEntries() = {};
  graph::editorEntries().EQREENTER = [] {
    ++ran;
    arrowWhileRunning = shell::state().ZATEQARROW;
  };
  shell::state().ZPROP = -1;
  graph::QSERVICE(graph::kEqReenter);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(arrowWhileRunning, -1);
  EXPECT_EQ(shell::state().ZPROP, 0);
  EXPECT_EQ(shell::state().ZATEQARROW, 0);
  EXPECT_EQ(equation::state().QFLAG, graph::kEqReenter);
  graph::editorEntries() = {};
}

TEST_F(Service, CompileEvaluateAndCheck) {
  equation::State& e = equation::state();
  e.QXX = "2*X+1";
  // Compiling QXX and then evaluating with X = 3 gives 2·3 + 1 = 7 in QX.
  graph::QSERVICE(graph::kCompile);
  e.X = 3;
  graph::QSERVICE(graph::kEvaluate);
  EXPECT_EQ(e.QX, 7.0f);
  e.QS = "Y=X^2";
  graph::QSERVICE(graph::kEqCheck);
  EXPECT_EQ(e.ZCONIC, 1);
  graph::QSERVICE(graph::kPlotGraph);
  EXPECT_EQ(graph::state().QGT, 6);
}

TEST_F(Service, NothingToPlotKeepsTheOutputs) {
  graph::State& s = graph::state();
  s.QANY = 1;
  s.QGT = 11;
  graph::QSERVICE(graph::kPlotGraph);   // neither general nor conic
  EXPECT_EQ(s.QANY, 1);
  EXPECT_EQ(s.QGT, 11);
  // A general plot leaves the class of the last conic.
  plot("Y=SQR(X-100)");
  EXPECT_EQ(s.QGT, 11);
  EXPECT_EQ(s.QANY, 0);
}

TEST_F(Service, CurvelabPenIsWrappedAroundThePlot) {
  // ZPART 2 with ZPROGRAM 1 selects Curvelab's drawing, which records segments into GRAPHSAVED
  // starting from the indexes set below.
  shell::state().ZPART = 2;
  shell::state().ZPROGRAM = 1;
  plat::openWindow(1, "Curvelab", {0, 0, 641, 441});
  plat::setPort(1);
  shell::state().ZFOREGNDCOLOR = 7;
  shell::SETFORECOLOR();
  graph::State& s = graph::state();
  s.ZLCOLOR = 2;   // red
  s.ZLMODE = 0;
  s.GSAVEDSEGINDEX = s.GSAVEDSEGINDEXLAST = 0;
  s.GSAVEDXLIMIT = 3000;
  int colourWhileDrawing = -1;
  // The probe runs while drawing, so it sees the pen colour ZLCOLOR = 2 set for the plot. Colour 7
  // is restored afterwards and kept in ZPREDRAWZFOREGNDCOLOR.
  graph::hooks().segmentProbe = [&](float, float, float, float, bool) {
    colourWhileDrawing = shell::state().ZFOREGNDCOLOR;
  };
  plot("Y=0");
  EXPECT_EQ(colourWhileDrawing, 2);
  EXPECT_EQ(shell::state().ZFOREGNDCOLOR, 7);
  EXPECT_EQ(s.ZPREDRAWZFOREGNDCOLOR, 7);
  // The line was drawn on the Y = 0 row and recorded.
  const int row = static_cast<int>(graph::QMF(0));
  const uint32_t ink = plat::pixelAt(1, 320, row) & 0xFFFFFF;
  EXPECT_NE(ink, 0xFFFFFFu);
  EXPECT_GT(s.GSAVEDSEGINDEXLAST, 0);
  EXPECT_EQ(s.GRAPHSAVED[2], row);
}

}  // namespace
