/*
 * Runs the practice problems and dispatches every lesson step. StartPractice reads trace: 12 opens
 * the introduction, 0 opens practice, 1 to 3 judge a number pick, 4 and 5 give the next or a
 * review problem, and 6 to 11 are the introduction's answers and Continue. PICKPROBLEM takes easy,
 * then medium, then hard problems without repeats, then missed ones. SETUPPROBLEM shuffles graph
 * numbers and drawing order, loads the event and draws the three graphs with their click boxes,
 * and JUDGEANSWER closes each problem.
 */
#include "storygraph/practice.h"

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/window.h"
#include "storygraph/common/style.h"
#include "storygraph/lesson.h"

namespace storygraph {

using namespace sgcommon;

void StartPractice(State& s) {
  switch (s.trace) {
    case 12: openIntro(s); break;
    case 0: openPractice(s); break;
    default: {
      // Every other step works on the lesson's own window; with it closed nothing runs.
      if (s.lessonWin == 0 || !plat::windowExists(s.lessonWin)) return;
      // Drawing goes to the lesson window whatever port was current.
      plat::setPort(s.lessonWin);
      switch (s.trace) {
        case 1: case 2: case 3: JUDGEANSWER(s); break;
        case 4: NEXTPROBLEM(s); break;
        case 5: REVIEWMISSED(s); break;
        // Trace 6 counts as the right answer to the height question and 7 as the wrong one.
        case 6: case 7: INTROTALLERANS(s); break;
        case 8:
          switch (s.buttoncontinueflag) {
            case 1: INTROSHORTERQ(s); break;
            case 2: INTROSAMEQ(s); break;
            case 3: INTROSPEEDGRAPH(s); break;
            case 4: INTROSPEEDUPQ(s); break;
            case 5: INTROSTILLQ(s); break;
            case 6: INTROSLOWQ(s); break;
            case 7: INTRODONE(s); break;
            default: break;
          }
          break;
        case 9: case 10: case 11:
          switch (s.IntroAnswerflag) {
            case 1: INTROSHORTERANS(s); break;
            case 2: INTROSAMEANS(s); break;
            case 3: INTROSPEEDUPANS(s); break;
            case 4: INTROSTILLANS(s); break;
            case 5: INTROSLOWANS(s); break;
            default: break;
          }
          break;
        default: break;
      }
    }
  }
  // Output is flushed after each step, but not when the early return for a closed lesson window is
  // taken.
  plat::flush();
}

void openPractice(State& s) {
  plat::openWindow(kPracticeWindow, "Storygraph -- Practice Problems",
                   plat::Rect{0, 0, kLessonWidth, kLessonHeight});
  plat::removeAllControls(kPracticeWindow);  // a window taken over starts empty
  s.lessonWin = kPracticeWindow;
  plat::setPort(kPracticeWindow);
  InitializeWindow(s);
  s.QI = 0;
  showStory();
  // Field 8 shows the event's text (ev.ZA), field 9 the replies.
  makeField(s, 8, plat::Rect{96, 435, 665, 466}, true);
  showTextPractice();
  makeField(s, 9, plat::Rect{96, 520, 546, 566}, false);
  DefineAnsNumbers(s);
  DefineRightWrongEF(s);
  PRACTICEINIT(s);
  PICKPROBLEM(s);
}

void PRACTICEINIT(State& s) {
  plat::seedRandomFromSystem();
  s.RC = 0;
  s.LK = 0;
  s.ZZ = kZZ;
  s.NE = 5;
  s.NM = 8;
  s.NH = 7;
  s.NR = 0;
  s.NB = 0;
  // 20 problems in three 1-based pools; each value 1 to 20 appears exactly once.
  const int16_t easy[] = {2, 12, 13, 19, 20};
  const int16_t medium[] = {1, 7, 8, 10, 11, 14, 16, 18};
  const int16_t hard[] = {3, 4, 5, 6, 9, 15, 17};
  for (int i = 0; i < 5; ++i) s.EASYPOOL[i + 1] = easy[i];
  for (int i = 0; i < 8; ++i) s.MEDIUMPOOL[i + 1] = medium[i];
  for (int i = 0; i < 7; ++i) s.HARDPOOL[i + 1] = hard[i];
}

namespace {

// Takes a random member out of a pool (the last one fills its slot) and sets it up.
void takeFrom(State& s, int16_t& count, int16_t* pool) {
  // The pool is 1-based; the last member moves into slot i and count shrinks, so nothing repeats.
  // Example: pool {2,12,13,19,20}, count 5, i 2 gives K 12, pool {2,20,13,19}, count 4.
  const int i = plat::randomInt(count);
  s.K = pool[i];
  pool[i] = pool[count];
  count = static_cast<int16_t>(count - 1);
  SETUPPROBLEM(s);
}

// The review step: the review list, then completion or the offer of a review set.
void reviewStep(State& s) {
  if (s.NR > 0) takeFrom(s, s.NR, s.RL);
  else if (s.NB == 0) PRACTICEDONE(s);
  else btnReviewMissedON(s);
}

void printNumber(int number) {
  // Each digit is printed after a space, so 1 prints " 1"; number must be 0 to 9.
  plat::drawString(plat::MacStr(" ") + static_cast<char>('0' + number));
}

}  // namespace

void PICKPROBLEM(State& s) {
  if (s.NE > 0) takeFrom(s, s.NE, s.EASYPOOL);
  else if (s.NM > 0) takeFrom(s, s.NM, s.MEDIUMPOOL);
  else if (s.NH > 0) takeFrom(s, s.NH, s.HARDPOOL);
  else reviewStep(s);
}

void REVIEWMISSED(State& s) {
  btnReviewMissedOFF(s);
  // NB is cleared so problems missed again during review are collected anew in RB.
  for (int i = 1; i <= s.NB; ++i) s.RL[i] = s.RB[i];
  s.NR = s.NB;
  s.NB = 0;
  reviewStep(s);
}

void SHUFFLEGRAPHS(State& s) {
  // A draw without replacement: each round picks a slot among the first worka, stores its value in
  // R[i] and moves the last unused value into it, so R ends as a permutation of 1 to 3. Draws 2,
  // 2, 1 give R 2, 3, 1.
  s.q[1] = 1;
  s.q[2] = 2;
  s.q[3] = 3;
  s.worka = 3;
  for (int i = 1; i <= 3; ++i) {
    s.workb = static_cast<int16_t>(plat::randomInt(s.worka));
    s.R[i] = s.q[s.workb];
    s.q[s.workb] = s.q[s.worka];
    s.worka = static_cast<int16_t>(s.worka - 1);
  }
}

void DRAWAXES(State& s) {
  const ShapeFrame& f = s.frame;
  foreIndex(s.COLORAXIS);
  PortPen pen;
  // Two L-shaped lines, the second one pixel left of and below the first, give two-pixel axes.
  pen.dot(f.OX, f.OY - f.VL);
  pen.lineTo(f.OX, f.OY);
  pen.lineTo(f.OX + f.HL, f.OY);
  pen.dot(f.OX - 1, f.OY - f.VL);
  pen.lineTo(f.OX - 1, f.OY + 1);
  pen.lineTo(f.OX + f.HL, f.OY + 1);
}

void LABELAXES(State& s) {
  showAxes();
  setField(s, 11, s.ev.HLS);
  setField(s, 6, "");
  const plat::MacStr& v = s.ev.VLS;
  s.TEMPVLS.clear();
  // One letter per line, separated by returns; the bound stops before the text passes 255
  // characters.
  for (std::size_t i = 0; i < v.size() && s.TEMPVLS.size() + 2 <= 255; ++i) {
    if (i > 0) s.TEMPVLS += '\r';
    s.TEMPVLS += v[i];
  }
  const plat::FontInfo fi = plat::fontInfo();
  // The column is as tall as its lines and centred on the vertical axis: with 5 letters and a
  // 17-pixel line, h is 85 and t = 36 + 132.5, truncated to 168.
  const int h = static_cast<int>(v.size()) * (fi.ascent + fi.descent + fi.leading);
  const int t = static_cast<int>(double(s.frame.OY - s.frame.VL) + double(s.frame.VL - h) / 2.0);
  makeField(s, 6, plat::Rect{64, t, 84, t + h}, true, s.TEMPVLS);
}

plat::Point labelPoint(const State& s, int a, int b) {
  // a and b are percent of the axes: a 50, b 20 gives (380, 316).
  const float x = float(s.frame.OX) + s.QH * float(a);
  const float y = float(s.frame.OY) - s.QV * float(b);
  return plat::Point{static_cast<int>(x), static_cast<int>(y)};
}

void drawNumberRow(const State& s, const int32_t* colours) {
  for (int F = 1; F <= 3; ++F) {
    if (colours) foreIndex(colours[F]);
    showNumbers();
    // The numbers sit at x 370, 418 and 466, inside the click boxes of setAnswerBoxes.
    plat::moveTo(322 + 48 * F, 491);
    printNumber(F);
  }
  (void)s;
}

void SETUPPROBLEM(State& s) {
  btnNextProblemOFF(s);
  btnReviewMissedOFF(s);
  setField(s, 9, "");
  for (int i = 1; i <= 3; ++i) {
    setField(s, 50 + i, "");
    setField(s, 60 + i, "");
  }
  clearWindow(s);
  // TRIES counts the picks on this problem; JUDGEANSWER uses it to decide whether the problem was
  // missed.
  s.TRIES = 0;
  DRAWAXES(s);
  s.ev.HLS = "time";
  s.ev.VLS = "speed";
  // The first shuffle gives C, the graph number at each position; the second gives R, the order in
  // which positions are drawn.
  SHUFFLEGRAPHS(s);
  for (int i = 1; i <= 3; ++i) s.C[i] = s.R[i];
  SHUFFLEGRAPHS(s);
  s.ev.M = 1;
  s.frame.Z = 1;
  loadEvent(s.K, s.ZZ, s.ev, s.C);
  showTextPractice();
  setField(s, 8, s.ev.ZA);
  LABELAXES(s);
  // No number marks the fitting graph three times in a row (event 5 keeps its numbering).
  if (s.C[1] == s.LK && s.K != 5) std::swap(s.C[1], s.C[2]);
  // LK keeps the fitting number only when the previous problem had it too, so the swap above acts
  // on its third time. Example: RC 2 and C[1] 2 set LK 2, and a following 2 is swapped to C[2].
  s.LK = (s.C[1] == s.RC) ? s.RC : 0;
  s.RC = s.C[1];
  // For fitting shapes 15, 16 and 19 the numbers of positions 1 and 2 are exchanged after RC is
  // recorded.
  if (s.ev.G[1] == 15 || s.ev.G[1] == 16 || s.ev.G[1] == 19) std::swap(s.C[1], s.C[2]);
  // With the zero line (shape 5) as fitting graph, positions are drawn 2, 3, 1, so the zero line
  // comes last.
  if (s.ev.G[1] == 5) {
    s.R[1] = 2;
    s.R[2] = 3;
    s.R[3] = 1;
  }
  for (int F = 1; F <= 3; ++F) {
    const int p = s.R[F];
    s.LCOLOR = s.n[s.C[p]];
    applyLCOLOR(s);
    drawGraph(s, s.ev.G[p]);
    const plat::Point at = labelPoint(s, s.ev.a[p], s.ev.b[p]);
    const int num = s.C[p];
    // The click box is filed under the printed number, not the position, and spans 25 by 20 from
    // the label's top-left.
    s.efx1[num] = static_cast<int16_t>(at.h);
    s.efy1[num] = static_cast<int16_t>(at.v);
    s.efx2[num] = static_cast<int16_t>(at.h + 25);
    s.efy2[num] = static_cast<int16_t>(at.v + 20);
    showNumbers();
    plat::moveTo(at.h + 2, at.v + 16);
    printNumber(num);
  }
  DefineWhichGraphEF(s);
  showTextPractice();
  setField(s, 10, "Which graph?");
  drawNumberRow(s, s.n);
  s.EnableNumbers = true;
}

}  // namespace storygraph
