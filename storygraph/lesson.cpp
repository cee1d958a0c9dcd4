/*
 * Builds and drives the lesson window held in lessonWin. InitializeWindow creates the buttons (all
 * hidden) and the axis label fields. It also sets the axis frame and fixes the colour numbers and
 * mark texts the other steps use. The Define routines add the answer number click boxes, the
 * Right!/no fields and the prompt field. The btn routines show or hide one push button and make it
 * the Return key's target. lessonWin must be set and be the current port before InitializeWindow,
 * as openIntro and openPractice arrange.
 */
#include "storygraph/lesson.h"

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "storygraph/common/style.h"

namespace storygraph {

using namespace sgcommon;

void makeField(const State& s, int id, plat::Rect r, bool centred, const plat::MacStr& text) {
  plat::addStaticText(s.lessonWin, id, r, text, centred ? 1 : 0);
}

void setField(const State& s, int id, const plat::MacStr& text) {
  plat::setControlTitle(s.lessonWin, id, text);
}

void clearWindow(const State&) {
  plat::eraseRect(plat::Rect{0, 0, kLessonWidth, kLessonHeight});
}

void applyLCOLOR(const State& s) { setColor(s.LCOLOR); }

void drawGraph(State& s, int shape) {
  PortPen pen;
  storygraph::drawGraph(shape, s.frame, pen);
}

void InitializeWindow(State& s) {
  // File item 1 is enabled while a window is open; closeProgramWindow disables it when none is
  // left.
  plat::enableMenuItem(kFileMenu, 1, true);
  showButtons();
  const int w = s.lessonWin;
  plat::addPushButton(w, kBtnContinue, plat::Rect{472, 520, 577, 546}, "Continue");
  plat::addRadioButton(w, kBtnTaller, plat::Rect{288, 475, 361, 501}, "Taller", 0);
  plat::addRadioButton(w, kBtnShorter, plat::Rect{392, 475, 463, 501}, "Shorter", 0);
  plat::addPushButton(w, kBtnReviewMissed, plat::Rect{20, 475, 205, 511}, "Review Missed Problems");
  plat::addPushButton(w, kBtnNextProblem, plat::Rect{528, 475, 665, 511}, "Next Problem");
  // Each id from kBtnContinue through kBtnNextProblem is enabled but hidden until a step shows it.
  for (int id = kBtnContinue; id <= kBtnNextProblem; ++id) {
    plat::enableControl(w, id, true);
    plat::showControl(w, id, false);
  }
  s.returnkey = 0;
  plat::setDefaultButton(w, 0);
  showAxes();
  makeField(s, 11, plat::Rect{96, 400, 665, 421}, true);
  makeField(s, 6, plat::Rect{64, 165, 84, 456}, true);
  plat::penSize(2, 2);
  // The axes run from x 96 to 664 and from y 36 at the top down to 386 at the origin; QH 5.68 and
  // QV 3.5 turn percent of each axis into pixels for labelPoint.
  s.frame.HL = 568;
  s.frame.VL = 350;
  s.frame.OX = 96;
  s.frame.OY = 386;
  s.QH = static_cast<float>(s.frame.HL * 0.01);
  s.QV = static_cast<float>(s.frame.VL * 0.01);
  s.COLORAXIS = 7;
  // n maps graph numbers 1 to 3 to colour indexes; 7 draws the axes and 0 is the background used
  // to erase.
  s.n[1] = 6;
  s.n[2] = 2;
  s.n[3] = 4;
  s.MyBackColor = 0;
  s.correct = "Right!";
  s.wrong = "no";
}

namespace {

void setAnswerBoxes(State& s) {
  for (int i = 1; i <= 3; ++i) {
    // Box i lies under printed number i, 48 pixels apart: i 1 gives x 368 to 393, y 475 to 495.
    s.ffx1[i] = static_cast<int16_t>(320 + 48 * i);
    s.ffy1[i] = 475;
    s.ffx2[i] = static_cast<int16_t>(345 + 48 * i);
    s.ffy2[i] = 495;
  }
}

// Shows or hides a push button; Return presses it while shown (the last routine decides).
void showDefault(State& s, int id, bool on) {
  plat::showControl(s.lessonWin, id, on);
  if (on) plat::enableControl(s.lessonWin, id, true);
  // Hiding any button clears the Return target even if another button held it, so SETUPPROBLEM's
  // two OFF calls leave Return pressing nothing.
  s.returnkey = static_cast<int16_t>(on ? id : 0);
  plat::setDefaultButton(s.lessonWin, s.returnkey);
}

}  // namespace

void DefineAnsNumbers(State& s) {
  showNumbers();
  setAnswerBoxes(s);
}

void DefineIntroAnsNumbers(State& s) {
  showNumbers();
  plat::foreColor(plat::Color::Black);
  setAnswerBoxes(s);
}

void DefineRightWrongEF(State& s) {
  showText();
  plat::foreColor(plat::Color::Black);
  // Fields 51 to 53 (48 wide) take "Right!" and 61 to 63 (25 wide) take "no", both centred under
  // number i.
  for (int i = 1; i <= 3; ++i)
    makeField(s, 50 + i, plat::Rect{312 + 48 * i, 495, 360 + 48 * i, 515}, true);
  for (int i = 1; i <= 3; ++i)
    makeField(s, 60 + i, plat::Rect{320 + 48 * i, 495, 345 + 48 * i, 511}, true);
}

void DefineWhichGraphEF(State& s) {
  plat::foreColor(plat::Color::Black);
  showStory();
  // Field 10 holds the "Which graph?" prompt.
  makeField(s, 10, plat::Rect{226, 475, 334, 495}, false);
}

void btnContinueON(State& s) { showDefault(s, kBtnContinue, true); }
void btnContinueOFF(State& s) { showDefault(s, kBtnContinue, false); }
void btnReviewMissedON(State& s) { showDefault(s, kBtnReviewMissed, true); }
void btnReviewMissedOFF(State& s) { showDefault(s, kBtnReviewMissed, false); }
void btnNextProblemON(State& s) { showDefault(s, kBtnNextProblem, true); }
void btnNextProblemOFF(State& s) { showDefault(s, kBtnNextProblem, false); }

}  // namespace storygraph

#include "platform/window.h"

namespace storygraph {

void closeProgramWindow(State& s, int win) {
  // A non-positive id or a window that is not open is ignored.
  if (win <= 0 || !plat::windowExists(win)) return;
  plat::closeWindow(win);
  // Only the lesson's own window resets the input state; any other window just closes.
  if (win == s.lessonWin) {
    s.lessonWin = 0;
    s.EnableNumbers = false;
    s.returnkey = 0;
  }
  if (plat::frontWindow() == 0) plat::enableMenuItem(kFileMenu, 1, false);
}

}  // namespace storygraph
