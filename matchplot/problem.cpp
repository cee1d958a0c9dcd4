// One Matchplot problem: the target drawn on the game grid, the student's equations judged and
// graphed over it, the buttons, and the wait for the next problem or level.
#include <algorithm>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/mouse.h"
#include "graph/service.h"
#include "graph/gamegrid.h"
#include "graph/state.h"
#include "graph/transform.h"
#include "matchplot/builders.h"
#include "matchplot/coefficients.h"
#include "matchplot/judge.h"
#include "matchplot/message.h"
#include "matchplot/program.h"
#include "matchplot/state.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace matchplot {

namespace {

using plat::MacStr;

// Each accessor returns the shared state object rather than a copy, so the writes below land where
// the shell, equation line and plotter read them.
shell::State& Z() { return shell::state(); }
equation::State& E() { return equation::state(); }
graph::State& G() { return graph::state(); }

// The two leading blanks set this apart from the message it is appended to in MXTRYAGAIN.
constexpr const char* kEditOrEnter = "  Edit this equation, or enter another.";

int win() { return Z().WINDOWNUM; }

// Does nothing when the window lacks control `id`, and calls enableControl only when the state
// would change.
void enableButton(int id, bool on) {
  if (plat::controlExists(win(), id) && plat::controlEnabled(win(), id) != on) plat::enableControl(win(), id, on);
}

// The four slots MXNEWPROBLEM copied from the built target into CHC, CHM, CHB and CHK.
Slots targetSlots() {
  const State& m = state();
  return {m.CHC, m.CHM, m.CHB, m.CHK};
}

// Reads back what MXNEWPROBLEM stored after plotting the target: index 0 holds FP and FQ, indices
// 1 and 2 the plotter's QRR and QSS, and CHR[3] the graph type QGT.
Measures targetMeasures() {
  const State& m = state();
  Measures t;
  t.QGT = static_cast<int16_t>(m.CHR[3]);
  t.R1 = m.CHR[1];
  t.S1 = m.CHS[1];
  t.R2 = m.CHR[2];
  t.S2 = m.CHS[2];
  t.FP = m.CHR[0];
  t.FQ = m.CHS[0];
  return t;
}

// The message of a graph that left nothing on the screen.
const char* nothingDrawn(int QANY) {
  // Used only when QANY <= 0; any value other than -2 or -1 gets the off-screen message.
  if (QANY == -2) return "That's allowed only in Curvelab.";
  if (QANY == -1) return "There is no graph for that equation.";
  return "Your graph is not on the screen.";
}

// Records equation QS in REFRESHMX slots 1 to kKeptGraphs; once full, slots 2 onward move down
// one, dropping slot 1, and the new equation takes the last counted slot.
void keepEquation() {
  State& m = state();
  if (m.MXWORKEQX < kKeptGraphs) {
    ++m.MXWORKEQX;
  } else {
    std::move(m.REFRESHMX.begin() + 2, m.REFRESHMX.end(), m.REFRESHMX.begin() + 1);
  }
  m.REFRESHMX[size_t(m.MXWORKEQX)] = E().QS;
}

// PUTGRIDMAP pairs with the GETGRIDMAP taken right after the target was drawn. Shown asymptotes
// are drawn again, the kept equations are forgotten, and Remove is disabled.
void removeOldGraphs() {
  State& m = state();
  shell::PUTGRIDMAP();
  if (m.MXASYMFLAG) MXDRAWASYMPTOTES();
  m.MXWORKEQX = 0;
  // QMSTATE is 3 after MXTRYAGAIN; its message goes, and Return goes back to button 1 if
  // MXTRYAGAIN moved it to 2.
  if (E().QMSTATE != 0) {
    MXCLEARMESSAGE();
    if (Z().ZBUTTONRETURN == 2) shell::RETURNISONE();
  }
  E().QMSTATE = 0;
  enableButton(3, false);
}

}  // namespace

// --- Screen pieces -------------------------------------------------------------------------------

void MXEQUATIONPROMPT() {
  shell::State& z = Z();
  shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE);
  z.ZSCREENCOORDS = 0;
  z.ZPROP = -1;
  // The prompt sits on the equation row VT, closer to the edge on the small screen class (4 pixels
  // instead of 16).
  z.ZX = static_cast<int16_t>(z.ZSCREEN == 1 ? 4 : 16);
  z.ZY = z.VT;
  z.ZA = "Equation:";
  shell::PUTWRITE();
  shell::writeFont();
}

void MXBUTTONS() {
  const shell::State& z = Z();
  shell::openRightButton(1, shell::BUTTONYLOC(1), "Graph\rEquation", true);
  shell::openRightButton(3, shell::BUTTONYLOC(2), "Remove\rOld Graphs", false);
  // See Answer starts active only while the answer has not been shown for this problem.
  shell::openRightButton(4, shell::BUTTONYLOC(3), "See\rAnswer", state().MXSHOWANSWER == 0);
  // Only the hyperbola kinds get Show Asymptotes; on the small screen class it is raised 2 pixels.
  if (state().PAMX >= kHyperbola)
    shell::openRightButton(5, shell::BUTTONYLOC(4) - (z.ZSCREEN == 1 ? 2 : 0), "Show\rAsymptotes", true);
  shell::RETURNISONE();
  plat::flush();
}

// Uses the ZBUTTONSTR that MXNEXTLEVELBUTTON or MXANOTHERBUTTON sets just before.
void MXRETURNBUTTON() {
  shell::RETURNBUTTON();
  shell::BUTTONFRAMEONE();
}

void MXNEXTLEVELBUTTON() {
  Z().ZBUTTONSTR = "Next\rLevel";
  MXRETURNBUTTON();
}

void MXANOTHERBUTTON() {
  Z().ZBUTTONSTR = "Another\rProblem";
  MXRETURNBUTTON();
}

// The box is as wide as "3 graphs" plus a margin and three text lines tall; it is erased, framed
// in dark gray, and field 47 inside it receives MXSHOWLEVEL's text.
void MXLEVELBOX() {
  const shell::State& z = Z();
  shell::writeFont();
  const int x = shell::logToPixX(z.ZSCREEN == 1 ? 5 : 14), y = shell::logToPixY(8);
  const plat::Rect box{x, y, x + plat::stringWidth("3 graphs") + shell::scaled(5),
                       y + 3 * z.ZTEXTHT + shell::scaled(3)};
  plat::penSize(1, 1);
  plat::eraseRect(box);
  shell::DARKGRAY();
  plat::frameRect(box);
  shell::SETFORECOLOR();
  shell::penSizeNormal();
  const int inset = shell::scaled(2);
  plat::addStaticText(z.WINDOWNUM, 47, {box.left + 2, box.top + inset, box.right - 2, box.bottom - inset}, "", 1);
  plat::flush();
}

void MXSHOWLEVEL() {
  const State& m = state();
  // Two lines, for example LV 3 and LVTOP 12 give "Level" + STRNUM(3), then a return, then "of" +
  // STRNUM(12).
  plat::setControlTitle(win(), 47, "Level" + shell::STRNUM(m.LV) + "\r" + "of" + shell::STRNUM(m.LVTOP));
}

void MXDRAWTARGET() {
  State& m = state();
  shell::State& z = Z();
  MXCOLORS();
  G().ZLCOLOR = z.ZTARGET;
  G().ZLMODE = 0;
  // The true argument plots the slots, while MXGRAPHEQUATION's first pass passes false only to
  // measure them.
  const Measures t = analyseSlots(targetSlots(), true);
  m.FP = t.FP;
  m.FQ = t.FQ;
  // On mono and gray screens the target is broken into dashes so it differs from the solid student
  // graph.
  if (z.ZMONO || z.ZMONOGRAY) MXDASHTARGET();
  shell::GETGRIDMAP();
}

// Paints background-coloured lines across the plot in pairs 0.4 units apart, one pair per unit.
// For example, horizontal cuts run at y = -7.7, -7.3, -6.7, -6.3 and so on up to JUY.
void MXDASHTARGET() {
  const shell::State& z = Z();
  const graph::State& g = G();
  plat::penSize(1, 1);
  plat::foreColor(static_cast<plat::Color>(shell::colorNumberToPlat(z.ZBACKGND)));
  const auto column = [](float x) { return static_cast<int>(graph::QLF(x)); };
  const auto row = [](float y) { return static_cast<int>(graph::QMF(y)); };
  const float left = g.JLX, right = g.JUX, bottom = g.JLY, top = g.JUY;
  // A QGT of 2 is a horizontal target, which horizontal cuts would miss or wipe out.
  if (g.QGT != 2) {
    for (float y = -7.7f; y <= top; y += 1)
      for (const float cut : {y, y + 0.4f}) {
        plat::moveTo(column(left), row(cut));
        plat::lineTo(column(right), row(cut));
      }
  } else {
    // A horizontal target is cut across instead.
    for (float x = -9.7f; x <= right; x += 1)
      for (const float cut : {x, x + 0.4f}) {
        plat::moveTo(column(cut), row(bottom));
        plat::lineTo(column(cut), row(top));
      }
  }
  shell::SETFORECOLOR();
  shell::penSizeNormal();
  // The cuts also cross the axes, so they are drawn again.
  graph::GRIDAXES();
  plat::flush();
}

void MXDRAWASYMPTOTES() {
  State& m = state();
  if (Z().ZMONO)
    shell::DARKGRAY();
  else
    shell::LIGHTGRAY();
  m.MXASYMFLAG = 1;
  // Draws two segments: point 4 to 5 and point 6 to 7 of CHR and CHS.
  for (const int p : {4, 6}) {
    plat::moveTo(static_cast<int>(graph::QLF(m.CHR[size_t(p)])), static_cast<int>(graph::QMF(m.CHS[size_t(p)])));
    plat::lineTo(static_cast<int>(graph::QLF(m.CHR[size_t(p + 1)])),
                 static_cast<int>(graph::QMF(m.CHS[size_t(p + 1)])));
  }
  shell::SETFORECOLOR();
  plat::flush();
}

void MXSEEANSWER() {
  State& m = state();
  MXANSWERLINE();
  m.MXSHOWANSWER = -1;
  enableButton(4, false);
  // A raised try count keeps a later correct graph from counting as a first try, so the level does
  // not rise.
  ++m.MXNTRIES;
}

// --- A new problem -------------------------------------------------------------------------------

void MXNEWPROBLEM() {
  shell::State& z = Z();
  State& m = state();
  graph::State& g = G();
  z.ZTRACE = kProblem;
  shell::setGameRows();
  shell::writeFont();
  plims::GAMEFRAME();
  shell::FLUSHEVENTS();
  m.MXSHOWANSWER = 0;
  MXBUTTONS();
  // Practice sets (MXGROUP 6) show no level box or level text.
  const bool levels = m.MXGROUP != 6;
  if (levels) MXLEVELBOX();
  MXMESSAGEFIELD();
  if (levels) MXSHOWLEVEL();

  const Target t = buildTarget(m.PAMX, m.LV, drawCoefficients(m.PAMX, m.LV));
  m.MXNTRIES = 0;
  m.MXWORKEQX = 0;
  m.REFRESHMX.fill("");
  m.AN = t.AN;
  m.CHC = t.slots.QC;
  m.CHM = t.slots.QM;
  m.CHB = t.slots.QB;
  m.CHK = t.slots.QK;
  if (m.PAMX == kHyperbola)
    for (size_t p = 4; p <= 7; ++p) {
      m.CHR[p] = t.CHR[p];
      m.CHS[p] = t.CHS[p];
    }
  MXDRAWTARGET();
  // These points can be set only after MXDRAWTARGET, since QXA and QYA come from plotting the
  // target.
  if (m.PAMX == kXyHyperbola) {
    // The asymptotes through the centre the plotter found, across the window.
    m.CHR[4] = g.JLX, m.CHS[4] = g.QYA;
    m.CHR[5] = g.JUX, m.CHS[5] = g.QYA;
    m.CHR[6] = g.QXA, m.CHS[6] = g.JLY;
    m.CHR[7] = g.QXA, m.CHS[7] = g.JUY;
  }
  // QRR, QSS and QGT are likewise the plotter's results for the target; targetMeasures reads them
  // back when each answer is judged.
  for (size_t i = 1; i <= 2; ++i) {
    m.CHR[i] = g.QRR[i];
    m.CHS[i] = g.QSS[i];
  }
  m.CHR[0] = m.FP;
  m.CHS[0] = m.FQ;
  m.CHR[3] = g.QGT;
  MXEQUATIONPROMPT();
  m.MXASYMFLAG = 0;
  shell::VALIDATEWINDOW();
  shell::jumpTo(equation::EDITLOOPMODE1);
}

// --- The judge -----------------------------------------------------------------------------------

void MXGRAPHEQUATION() {
  shell::State& z = Z();
  State& m = state();
  equation::State& e = E();
  graph::State& g = G();
  MXCLEARMESSAGE();
  // An equation in general form is refused before any analysis.
  if (e.ZGENERAL) {
    e.EDITMESS = "This program doesn't understand that form.";
    shell::jumpTo(MXTRYAGAIN);
  }
  // Both analyses start from the slots the check left, sampled along X as the target was.
  const Slots typed = currentSlots();
  const Measures first = analyseSlots(typed, false);
  g.ZLMODE = 1;
  g.ZLCOLOR = z.ZGRAPH;
  // The first pass only chooses the colour: ZCORRECT when the graph is close to the target, else
  // ZGRAPH.
  if (g.QANY >= 1 && judge(first, targetMeasures()).close) g.ZLCOLOR = z.ZCORRECT;
  const Measures shot = analyseSlots(typed, true);
  m.FP = shot.FP;
  m.FQ = shot.FQ;
  g.ZLMODE = 0;
  // Counted even when nothing is drawn, so a failed try also spends the first try.
  ++m.MXNTRIES;
  if (g.QANY <= 0) {
    e.EDITMESS = nothingDrawn(g.QANY);
    shell::jumpTo(MXTRYAGAIN);
  }
  keepEquation();
  const Judgement j = judge(shot, targetMeasures());
  if (!j.close) {
    e.EDITMESS = "Try again.";
    shell::jumpTo(MXTRYAGAIN);
  }
  e.EDITMESS = j.right ? "Right!" : "Close enough.";
  // A first try in level mode, without the answer seen, raises the level.
  if (m.MXNTRIES == 1 && m.MXGROUP != 6) {
    // jumpTo does not return, so at the top level MXTOPLEVELDONE appends its congratulations to
    // "Right!" or "Close enough." before anything is shown.
    if (m.LV >= m.LVTOP) shell::jumpTo(MXTOPLEVELDONE);
    SHOWEDITMESS();
    shell::CLOSEALLBUTTONS();
    MXNEXTLEVELBUTTON();
    z.ZTRACE = kNextLevel;
  } else {
    SHOWEDITMESS();
    shell::CLOSEALLBUTTONS();
    MXANOTHERBUTTON();
    z.ZTRACE = kSolved;
  }
  shell::VALIDATEWINDOW();
  shell::FLUSHEVENTS();
  shell::jumpTo(MXWAITNEXT);
}

void MXTRYAGAIN() {
  equation::State& e = E();
  e.EDITMESS += kEditOrEnter;
  // QMSTATE 3 tells removeOldGraphs a message is up, and Remove becomes active.
  e.QMSTATE = 3;
  shell::RETURNISTWO();
  SHOWEDITMESS();
  enableButton(3, true);
  shell::FLUSHKEYS();
  shell::jumpTo(equation::EDITLOOPMODE4);
}

void MXWAITNEXT() {
  shell::State& z = Z();
  State& m = state();
  graph::ERASEMOUSEXY();
  graph::ARROWCURSOR();
  shell::waitForReturn();
  // Only a Next Level ending raises LV; practice sets instead draw a fresh kind and level.
  if (z.ZTRACE == kNextLevel) ++m.LV;
  MXCLEARMESSAGE();
  shell::CLOSERETURNBUTTON();
  shell::CLOSEALLBUTTONS();
  shell::CLOSEALLFIELDS();
  shell::jumpTo(m.MXGROUP == 6 ? MXPRACTICEPROBLEM : MXNEWPROBLEM);
}

void MXTOPLEVELDONE() {
  Z().ZTRACE = kTopLevel;
  graph::ERASEMOUSEXY();
  graph::ARROWCURSOR();
  shell::CLOSEALLBUTTONS();
  E().EDITMESS += "  Congratulations!  You have completed the top level.";
  SHOWEDITMESS();
  shell::jumpTo(MXTOPLEVELWAIT);
}

void MXTOPLEVELWAIT() {
  // The message stays: the window keeps it in its record when it is left.
  shell::VALIDATEWINDOW();
  // The loop has no exit of its own; only what waitOrLeave does can leave it.
  for (;;) shell::waitOrLeave(true);
}

// --- Buttons -------------------------------------------------------------------------------------

void MXBUTTONHIT() {
  // Graph Equation (button 1) and other buttons fall through straight back to the edit loop.
  switch (Z().ZBUTTON) {
    case 3: removeOldGraphs(); break;
    case 4: MXSEEANSWER(); break;
    case 5:
      // The kind is checked again because button 5 exists only for hyperbola kinds.
      if (state().PAMX >= kHyperbola) MXDRAWASYMPTOTES();
      break;
    default: break;
  }
  shell::jumpTo(equation::EDITLOOPMODE4);
}

}  // namespace matchplot
