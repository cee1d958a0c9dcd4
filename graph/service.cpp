/*
 * QSERVICE stores the mode in QFLAG and dispatches it to an editor entry, the plotter, the
 * compiler, the evaluator or the checker. Modes that redraw the equation line first clear ZPROP
 * and raise ZATEQARROW, which is lowered after every call. installServices connects these to the
 * shell. PLOTGRAPH chooses the general or conic plotter and maps the X and Y bounds onto
 * independent and dependent ranges.
 */
#include "graph/service.h"

#include "equation/checker.h"
#include "equation/compiler.h"
#include "equation/state.h"
#include "graph/mouse.h"
#include "graph/plot.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "shell/hooks.h"
#include "shell/state.h"

namespace graph {

EditorEntries& editorEntries() {
  static EditorEntries entries;
  return entries;
}

void installServices() {
  shell::Services& sv = shell::services();
  sv.QSERVICE = QSERVICE;
  sv.CHECKCURSOR = CHECKCURSOR;
  sv.SHOWMOUSEXY = SHOWMOUSEXY;
  // Builds the fixed grid from the shell's offsets, scale ratio and grid top.
  sv.fixedGrid = [] {
    const shell::State& z = shell::state();
    setFixedGrid({z.ZXOFF, z.ZYOFF, z.ZSCALEN, z.ZSCALED, z.ZYGRIDTOP});
  };
  sv.gridBottom = [] { return static_cast<int>(state().QYBOTTOMINT); };
}

namespace {

void run(void (*entry)()) {
  if (entry) entry();
}

bool drawsTheLine(int mode) {
  switch (mode) {
    // Exactly the editor-entry modes of EditorEntries.
    case 1: case 2: case 3: case 4: case 5: case 9: case 11: case 12: return true;
    default: return false;
  }
}

}  // namespace

void QSERVICE(int mode) {
  equation::State& e = equation::state();
  e.QFLAG = mode;
  if (drawsTheLine(mode)) {
    shell::state().ZPROP = 0;
    shell::state().ZATEQARROW = -1;
  }
  // QEXIT starts cleared for each service call.
  e.QEXIT = 0;
  const EditorEntries& ed = editorEntries();
  switch (mode) {
    case kEqClearStart: run(ed.EQCLEARSTART); break;
    case kEqInitStart: run(ed.EQINITSTART); break;
    case kEqShowStart: run(ed.EQSHOWSTART); break;
    case kEqEditLoop: run(ed.EQEDITLOOP); break;
    case kEqReenter: run(ed.EQREENTER); break;
    case kPlotGraph: PLOTGRAPH(); break;
    case kCompile: equation::COMPILE(); break;
    case kEvaluate: equation::EVALUATE(); break;
    case kEqDrawAll: run(ed.EQDRAWALL); break;
    case kEqCheck: equation::checkEquation(shell::state().ZPART); break;
    case kEqResetPractice:
    // The practice reset runs the same entry as the start reset.
    case kEqResetStart: run(ed.EQRESETSTART); break;
    default: break;
  }
  shell::state().ZATEQARROW = 0;
}

void PLOTGRAPH() {
  State& s = state();
  const equation::State& e = equation::state();
  const bool curvelab = shell::state().ZPART == 2;
  if (curvelab) SETLINEPEN();
  if (e.ZGENERAL) {
    // QYQ set means X is the independent variable, so X's bounds and tolerance become the
    // independent range.
    if (e.QYQ) {
      // Curvelab steps one pixel's worth of units; other programs use 0.1.
      s.QSTEP = curvelab ? s.QXN : 0.1f;
      s.QLI = s.QLX;
      s.QUI = s.QUX;
      s.QLD = s.QLY;
      s.QUD = s.QUY;
      s.QTI = s.QTX;
    } else {
      s.QSTEP = curvelab ? s.QYN : 0.1f;
      s.QLI = s.QLY;
      s.QUI = s.QUY;
      s.QLD = s.QLX;
      s.QUD = s.QUX;
      s.QTI = s.QTY;
    }
    PLOTGENERAL();
  } else if (e.ZCONIC) {
    PLOTCONIC();
  }
  if (curvelab) RESTOREFORECOLOR();
}

}  // namespace graph
