/*
 * Runs the introduction as a chain of steps. openIntro builds the window and shows the height
 * graph. Each question step sets IntroAnswerflag or shows the Taller/Shorter radios. Each answer
 * step either posts a reply or arms Continue by storing the next question in buttoncontinueflag.
 * StartPractice routes number picks (trace 9 to 11) through IntroAnswerflag and Continue (trace 8)
 * through buttoncontinueflag, so every step relies on those flags having been set by the step
 * before it. The three height graphs stay on screen from INTROSHORTERQ through INTROSAMEANS;
 * INTROSPEEDGRAPH replaces them with one speed graph whose three labelled parts serve the last
 * three questions, and INTRODONE hands over to practice.
 */
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "storygraph/common/style.h"
#include "storygraph/lesson.h"
#include "storygraph/practice.h"

namespace storygraph {

using namespace sgcommon;

namespace {

void field7(State& s, const plat::MacStr& text) {
  showStoryIntro();
  setField(s, 7, text);
}

void emptyFields(State& s, std::initializer_list<int> ids) {
  for (int id : ids) setField(s, id, "");
}

// A label k of the introduction: its click box from (OX+dx, OY-dy) 25 wide and 20 high, its
// text at (OX+dx+2, OY-dy+16), in the current colour and style.
void introLabel(State& s, int k, int dx, int dy) {
  const ShapeFrame& f = s.frame;
  // The box goes in slot k of efx1/efy1/efx2/efy2; k is drawn as the single character '0'+k, so k
  // 1 prints "1" and k must stay 0 to 9.
  s.efx1[k] = static_cast<int16_t>(f.OX + dx);
  s.efy1[k] = static_cast<int16_t>(f.OY - dy);
  s.efx2[k] = static_cast<int16_t>(f.OX + dx + 25);
  s.efy2[k] = static_cast<int16_t>(f.OY - dy + 20);
  plat::moveTo(f.OX + dx + 2, f.OY - dy + 16);
  plat::drawString(plat::MacStr(1, static_cast<char>('0' + k)));
}

void showRadio(State& s, int id) {
  // Value 0 leaves the radio unchecked each time it is shown.
  plat::setControlValue(s.lessonWin, id, 0);
  plat::enableControl(s.lessonWin, id, true);
  plat::showControl(s.lessonWin, id, true);
}

// Answer steps: KC from trace, earlier "no" marks gone.
void startAnswer(State& s, bool clearReply) {
  // Number picks arrive as trace 9, 10 or 11, so KC becomes 1, 2 or 3; fields 61 to 63 hold the
  // "no" marks of earlier picks.
  s.KC = static_cast<int16_t>(s.trace - 8);
  emptyFields(s, {61, 62, 63});
  if (clearReply) setField(s, 9, "");
}

void wrongAnswer(State& s, const plat::MacStr& reply) {
  // The "no" goes under the picked number (field 60+KC) and stays until the next startAnswer
  // clears it.
  setField(s, 60 + s.KC, s.wrong);
  setField(s, 9, reply);
}

void rightAnswer(State& s, int16_t nextStep) {
  // Marks "Right!" under the pick (field 50+KC), arms Continue with nextStep as the
  // buttoncontinueflag that StartPractice reads on trace 8, and stops further number picks.
  setField(s, 50 + s.KC, s.correct);
  btnContinueON(s);
  s.buttoncontinueflag = nextStep;
  s.EnableNumbers = false;
}

}  // namespace

void openIntro(State& s) {
  plat::openWindow(kIntroWindow, "Storygraph -- Introduction",
                   plat::Rect{0, 0, kLessonWidth, kLessonHeight});
  plat::removeAllControls(kIntroWindow);  // a window taken over starts empty
  s.lessonWin = kIntroWindow;
  plat::setPort(kIntroWindow);
  InitializeWindow(s);
  showStoryIntro();
  makeField(s, 7, plat::Rect{96, 435, 665, 471}, true);
  showTextIntro();
  makeField(s, 9, plat::Rect{96, 520, 546, 566}, false);
  // QI is -1 during the introduction; INTRODONE and openPractice set it back to 0.
  s.QI = -1;
  s.EnableNumbers = false;
  INTROHEIGHT(s);
}

void INTROHEIGHT(State& s) {
  clearWindow(s);
  DRAWAXES(s);
  // The rising line is drawn in number 2's colour because it becomes graph 2 in INTROSHORTERQ.
  s.LCOLOR = s.n[2];
  applyLCOLOR(s);
  s.ev.HLS = "time";
  s.ev.VLS = "height";
  LABELAXES(s);
  // Shape 11 is a straight line rising from the origin to the top of the vertical axis, so Taller
  // is the right choice.
  drawGraph(s, 11);
  field7(s,
         "Here is a graph showing the height of something over a certain period of time.\r"
         "Does the graph show something getting taller or getting shorter?");
  showRadio(s, kBtnTaller);
  showRadio(s, kBtnShorter);
}

void INTROTALLERANS(State& s) {
  // Trace 7 only gets a hint and leaves Continue off, so the learner must choose again; trace 6
  // arms Continue with flag 1 for INTROSHORTERQ.
  if (s.trace == 7) {
    setField(s, 9, "Read from left to right. The height gets bigger.");
    return;
  }
  setField(s, 9, "Right. The height gets bigger over time.");
  s.buttoncontinueflag = 1;
  btnContinueON(s);
}

void INTROSHORTERQ(State& s) {
  plat::showControl(s.lessonWin, kBtnTaller, false);
  plat::showControl(s.lessonWin, kBtnShorter, false);
  btnContinueOFF(s);
  setField(s, 9, "");
  // Shape 13 falls and gets label 1, shape 14 is level and gets label 3, each label drawn right
  // after its colour is applied so it matches its line; this is why 1 answers "shorter" and 3 "the
  // same".
  s.LCOLOR = s.n[1];
  applyLCOLOR(s);
  drawGraph(s, 13);
  applyLCOLOR(s);
  showNumbers();
  introLabel(s, 1, 25, 336);
  s.LCOLOR = s.n[3];
  applyLCOLOR(s);
  drawGraph(s, 14);
  introLabel(s, 3, 25, 200);
  s.LCOLOR = s.n[2];  // graph 2 is the rising line already on the screen
  applyLCOLOR(s);
  introLabel(s, 2, 25, 67);
  foreIndex(7);
  field7(s,
         "Which of the three graphs shows something getting shorter?\r"
         "Click on the number of the correct graph, or type it.");
  // Click boxes for the number row, then the Right!/no fields 51 to 53 and 61 to 63 that the
  // answer steps fill.
  DefineAnsNumbers(s);
  DefineRightWrongEF(s);
  showNumbers();
  drawNumberRow(s, s.n);
  foreIndex(7);
  s.EnableNumbers = true;
  s.IntroAnswerflag = 1;
}

void INTROSHORTERANS(State& s) {
  // Field 9 is left alone here because both branches overwrite it.
  startAnswer(s, false);
  if (s.KC != 1) {
    wrongAnswer(s, "That graph doesn't show the height getting smaller.");
    return;
  }
  setField(s, 9, "Right. It shows the height getting smaller.");
  rightAnswer(s, 2);
}

void INTROSAMEQ(State& s) {
  s.EnableNumbers = true;
  // Clears the earlier Right! mark and reply but keeps the three graphs; "no" marks go at the next
  // pick.
  emptyFields(s, {51, 52, 53, 9});
  btnContinueOFF(s);
  field7(s, "Which graph shows the height staying the same?");
  s.IntroAnswerflag = 2;
}

void INTROSAMEANS(State& s) {
  startAnswer(s, false);
  if (s.KC != 3) {
    // Only 1 or 2 reach here: 1 is the falling graph, 2 the rising one.
    s.tempstr = s.KC == 1 ? "smaller." : "bigger.";
    wrongAnswer(s, "That graph shows the height getting " + s.tempstr);
    return;
  }
  setField(s, 9, "");
  rightAnswer(s, 3);
}

void INTROSPEEDGRAPH(State& s) {
  btnContinueOFF(s);
  clearWindow(s);
  DRAWAXES(s);
  emptyFields(s, {51, 52, 53});
  s.ev.HLS = "time";
  s.ev.VLS = "speed";
  LABELAXES(s);
  s.LCOLOR = s.n[2];
  ShapeFrame& f = s.frame;
  PortPen pen;
  // Two passes one pixel apart (y = OY, then OY + 1) make a two-pixel line. Each pass falls to
  // zero over HL/2 (68·S = 284 pixels with HL 568), runs flat along the axis for 30 pixels, then
  // rises starting 21 pixels past the fall's end.
  for (int pass = 0; pass < 2; ++pass) {
    f.y = static_cast<float>(f.OY + pass);
    f.x = f.OX;
    f.S = static_cast<float>(f.HL * 0.5 / 68);
    f.T = 3.5f;
    applyLCOLOR(s);
    FALLCURVE(f, pen);
    f.x = static_cast<float>(f.OX + 68 * double(f.S));
    pen.dot(static_cast<int>(f.x), static_cast<int>(f.y));
    pen.lineTo(static_cast<int>(double(f.x) + 30), static_cast<int>(f.y));
    f.x = static_cast<float>(double(f.x) + 21);
    RISECURVE(f, pen);
  }
  field7(s, "Here is a graph showing the speed of a car over a certain period of time.");
  btnContinueON(s);
  s.buttoncontinueflag = 4;
  s.EnableNumbers = false;
}

void INTROSPEEDUPQ(State& s) {
  btnContinueOFF(s);
  field7(s, "What part of the graph shows the car speeding up?");
  foreIndex(7);
  showNumbers();
  // The labels sit over the falling part (1), the flat part at zero (2) and the rising part (3),
  // so speeding up, sitting still and slowing down are answered by 3, 2 and 1.
  introLabel(s, 1, 80, 105);
  introLabel(s, 2, 295, 35);
  introLabel(s, 3, 500, 105);
  s.EnableNumbers = true;
  DefineIntroAnsNumbers(s);
  showNumbers();
  drawNumberRow(s, nullptr);
  s.IntroAnswerflag = 3;
}

void INTROSPEEDUPANS(State& s) {
  // The right answer here writes no reply, so field 9 is cleared up front.
  startAnswer(s, true);
  if (s.KC == 1) wrongAnswer(s, "That part shows it slowing down.");
  else if (s.KC == 2) wrongAnswer(s, "That part shows it sitting still.");
  else rightAnswer(s, 5);
}

void INTROSTILLQ(State& s) {
  btnContinueOFF(s);
  // Field 53 holds the Right! from the speeding-up answer.
  setField(s, 53, "");
  field7(s, "What part of the graph shows the car sitting still?");
  s.EnableNumbers = true;
  showNumbers();
  drawNumberRow(s, nullptr);
  s.IntroAnswerflag = 4;
}

void INTROSTILLANS(State& s) {
  startAnswer(s, true);
  if (s.KC == 1) {
    wrongAnswer(s, "That part shows it slowing down.");
  } else if (s.KC == 3) {
    wrongAnswer(s, "That part shows it speeding up.");
  } else {
    setField(s, 9, "Right. When the speed is zero, the car is sitting still.");
    rightAnswer(s, 6);
  }
}

void INTROSLOWQ(State& s) {
  btnContinueOFF(s);
  showStoryIntro();
  // Fields 52 and 9 hold the Right! and reply of the sitting-still answer.
  emptyFields(s, {52, 9});
  field7(s, "What part of the graph shows the car slowing down?");
  s.EnableNumbers = true;
  showNumbers();
  drawNumberRow(s, nullptr);
  s.IntroAnswerflag = 5;
}

void INTROSLOWANS(State& s) {
  startAnswer(s, true);
  if (s.KC == 2) {
    wrongAnswer(s, "That part shows it sitting still.");
  } else if (s.KC == 3) {
    wrongAnswer(s, "That part shows it speeding up.");
  } else {
    setField(s, 9, "You have completed the introduction.\rClick Continue to start practice problems.");
    rightAnswer(s, 7);
  }
}

void INTRODONE(State& s) {
  // Trace 0 makes StartPractice open the practice window; QI returns to 0 as openPractice also
  // sets it.
  s.QI = 0;
  s.trace = 0;
  btnContinueOFF(s);
  closeProgramWindow(s, kIntroWindow);
  StartPractice(s);  // trace 0: the practice window and its first problem
}

}  // namespace storygraph
