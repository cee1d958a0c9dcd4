/*
 * Judges a number pick in practice and finishes the problem. A wrong pick gets a "no" and one of
 * two explanations. A right pick erases the two other graphs and their labels, redraws the axes
 * and the fitting graph, then offers the next step. C[1] is the number given to the fitting graph
 * and C[2] to the graph in position 2, with ev.G[1..3] the shapes of positions 1 to 3, as
 * SETUPPROBLEM leaves them.
 */
#include "platform/canvas.h"
#include "storygraph/common/style.h"
#include "storygraph/lesson.h"
#include "storygraph/practice.h"

namespace storygraph {

using namespace sgcommon;

namespace {

// The number label of a position: its 16×16 corner at the label point.
void eraseLabel(const State& s, int position) {
  const plat::Point at = labelPoint(s, s.ev.a[position], s.ev.b[position]);
  foreIndex(s.MyBackColor);
  plat::paintRect(plat::Rect{at.h, at.v, at.h + 16, at.v + 16});
}

void line(int h1, int v1, int h2, int v2) {
  plat::moveTo(h1, v1);
  plat::lineTo(h2, v2);
}

void drawHorizontalAxis(const State& s) {
  const ShapeFrame& f = s.frame;
  foreIndex(s.COLORAXIS);
  line(f.OX, f.OY, f.OX + f.HL, f.OY);
  line(f.OX, f.OY + 1, f.OX + f.HL, f.OY + 1);
}

}  // namespace

plat::MacStr wrongMessage(int kc, const plat::MacStr& first, const plat::MacStr& second) {
  plat::MacStr m = "Graph ";
  m += static_cast<char>('0' + kc);
  m += first;
  if (!second.empty()) m += "\r" + second;
  // The text is cut to 255 characters; for example kc 2, first " is too steep." and an empty
  // second give "Graph 2 is too steep.".
  return plat::MacStr(m.substr(0, 255));
}

void JUDGEANSWER(State& s) {
  s.KC = s.trace;
  for (int i = 1; i <= 3; ++i) setField(s, 60 + i, "");
  s.TRIES = static_cast<int16_t>(s.TRIES + 1);
  if (s.KC != s.C[1]) {
    showText();
    setField(s, 60 + s.KC, s.wrong);
    // A pick of the second graph is explained with EA/EB; any other wrong pick with EC/ED.
    const bool second = s.KC == s.C[2];
    s.ev.ZA = second ? s.ev.EA : s.ev.EC;
    s.ZB = second ? s.ev.EB : s.ev.ED;
    s.tempstr = wrongMessage(s.KC, s.ev.ZA, s.ZB);
    setField(s, 9, s.tempstr);
    return;
  }
  showText();
  setField(s, 50 + s.KC, s.correct);
  setField(s, 9, "");
  // Z 0 keeps zero lines out of the erasing passes; graphs 2 and 3 are erased by drawing them in
  // MyBackColor, which can cut through the axes, so the axes are redrawn.
  s.frame.Z = 0;
  for (int F = 2; F <= 3; ++F) {
    s.LCOLOR = s.MyBackColor;
    applyLCOLOR(s);
    drawGraph(s, s.ev.G[F]);
    eraseLabel(s, F);
    if (s.ev.M != 0) drawHorizontalAxis(s);
  }
  const ShapeFrame& f = s.frame;
  foreIndex(s.COLORAXIS);
  line(f.OX, f.OY - f.VL, f.OX, f.OY);
  line(f.OX - 1, f.OY - f.VL, f.OX - 1, f.OY + 1);
  // Shape 5 is itself the zero line and is drawn below with Z back at 1.
  if (s.ev.G[1] != 5) drawHorizontalAxis(s);
  s.frame.Z = 1;
  s.LCOLOR = s.n[s.C[1]];
  applyLCOLOR(s);
  drawGraph(s, s.ev.G[1]);
  eraseLabel(s, 1);
  // A problem solved only on the second try or later has its G[1] recorded in RB, at most 20
  // entries.
  if (s.TRIES >= 2 && s.NB < 20) {
    s.NB = static_cast<int16_t>(s.NB + 1);
    s.RB[s.NB] = s.ev.G[1];
  }
  s.EnableNumbers = false;
  // Any pool left offers Next Problem; otherwise missed problems offer Review; with neither,
  // practice ends.
  if (s.NE > 0 || s.NM > 0 || s.NH > 0 || s.NR > 0) {
    btnNextProblemON(s);
  } else if (s.NB > 0) {
    btnReviewMissedON(s);
  } else {
    s.returnkey = 0;
    PRACTICEDONE(s);
  }
}

void NEXTPROBLEM(State& s) { PICKPROBLEM(s); }

void PRACTICEDONE(State& s) {
  showTextPractice();
  setField(s, 9,
           "Congratulations! You have completed this program.\r"
           "Select from the menus at the top of the screen.");
  // Trace -1 matches no step in StartPractice.
  s.trace = -1;
}

}  // namespace storygraph
