/*
 * Draws the clue graph chosen by PT and extends it by one segment per robber move. PT 1 is blocks
 * north, 2 is the angle from the bank, and any other value is the heading. A frame routine sets
 * the origin XP, YP and paints the black area, gridlines and labels in the current port.
 * UpdateGraph then moves the robbers by (D, E), records the point, and maps the move numbers UA
 * and UX to x positions QA and QC. Each plot leaves UA and UB as the start of the next segment.
 */
#include "fleeton/clue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fleeton/look.h"
#include "platform/canvas.h"
#include "platform/window.h"

namespace fleeton {

namespace {

void lineXY(int x1, int y1, int x2, int y2) {
  plat::moveTo(x1, y1);
  plat::lineTo(x2, y2);
}

// Titles inside the black area are drawn in copy mode on a black background.
void drawTitle(const State& s, int x, int y, const plat::MacStr& text) {
  setColor(s);
  backIndex(7);
  showTextBold();
  plat::textMode(plat::Mode::Copy);
  plat::moveTo(x, y);
  plat::drawString(text);
}

// Restores the colours, the Or mode and the plain text that drawTitle changed.
void endFrame() {
  backIndex(0);
  foreIndex(7);
  plat::textMode(plat::Mode::Or);
  showText();
}

// Paints the strip under the new segment in colour 7. It widens the span from QB to QD by up to
// two units at each end, stopping one unit short of the nearest level YP - i*T. Nothing is painted
// when both ends lie exactly on levels. The strip runs from QA + 1 to QC, plus four more while QC
// is at most 315.
void NORTHPLOTCLEAR(State& s) {
  auto r = [&](int i) { return s.YP - i * s.T; };
  int QG = std::min(s.QB, s.QD), QH = std::max(s.QB, s.QD);
  int QJ = 0;
  for (int i = 0; i <= 4; ++i)
    if (r(i) <= QG) {
      QJ = i;
      break;
    }
  int QK = QG - r(QJ);
  if (QK > 2) QK = 3;
  QG = QG - QK + 1;
  QJ = 0;
  for (int i = 4; i >= 0; --i)
    if (r(i) >= QH) {
      QJ = i;
      break;
    }
  int QM = r(QJ) - QH;
  if (QM > 2) QM = 3;
  if (QK == 0 && QM == 0) return;
  QH = QH + QM - 1;
  const int R = s.QC <= 315 ? s.QC + 4 : s.QC;
  foreIndex(7);
  plat::paintRect({std::min(s.QA + 1, R), std::min(QG, QH), std::max(s.QA + 1, R), std::max(QG, QH)});
}

void NORTHPLOT(State& s) {
  s.UY = s.CY;
  const float perBlock = static_cast<float>(s.T) / 4.0f;
  // Blocks north run from -8 to 8 over gridlines T apart. With T 40 and UB 0, this gives YP + 6 -
  // 10*8 = YP - 74, the gridline labelled 0.
  s.QB = static_cast<int16_t>(static_cast<float>(s.YP + 6) - perBlock * static_cast<float>(s.UB + 8));
  s.QD = static_cast<int16_t>(static_cast<float>(s.YP + 6) - perBlock * static_cast<float>(s.UY + 8));
  if (s.QC >= 188) NORTHPLOTCLEAR(s);
  s.LC = s.KG;
  plat::penSize(2, 2);
  foreIndex(s.LC);
  lineXY(s.QA, s.QB, s.QC, s.QD);
  lineXY(s.QA, s.QB - 1, s.QC, s.QD - 1);
  plat::penSize(1, 1);
  s.UA = s.UX;
  s.UB = s.UY;
}

void ANGLEPLOT(State& s) {
  if (s.CX == 0 && s.CY == 0) {
    s.UY = s.UB;  // at the bank the angle is the one before
  } else {
    const int WA = std::abs(s.CX), WB = std::abs(s.CY);
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    // Taking the arctangent of the smaller coordinate over the larger keeps the angle in 0..90,
    // and the signs then pick the quadrant. CX -3 and CY 4 give 90 - 36.87, cut to 53, then 180 -
    // 53 = 127.
    double deg = WA >= WB ? std::atan(static_cast<double>(WB) / WA) * kDegrees
                          : 90.0 - std::atan(static_cast<double>(WA) / WB) * kDegrees;
    s.UY = static_cast<int16_t>(deg);
    if (s.CX < 0)
      s.UY = static_cast<int16_t>(s.CY >= 0 ? 180 - s.UY : 180 + s.UY);
    else if (s.CY < 0)
      s.UY = static_cast<int16_t>(360 - s.UY);
    // On the first move the segment starts level at the new angle.
    if (s.UA <= 0) s.UB = s.UY;
    // Keeps the line unbroken across east. Going from 0 to a value above 200, the segment starts
    // at 360 instead. Going from above 300 to 0, it ends at 360, and UB is then reset to 0 with
    // Jumpflag set.
    if (s.UB == 0 && s.UY > 200) {
      s.UB = 360;
      s.Jumpflag = true;
    } else if (s.UY == 0 && s.UB > 300) {
      s.UY = 360;
    }
  }
  // Any other change of more than 50 degrees is drawn as a break instead of a steep line.
  if (std::abs(s.UB - s.UY) > 50) {
    s.UB = s.UY;
    s.Jumpflag = true;
  }
  // Gridline i sits at YP - i*T and stands for 90*i degrees. An angle a therefore maps to YP -
  // a*T/90, in integer arithmetic.
  s.QB = static_cast<int16_t>(s.YP - (s.UB * s.T) / 90);
  s.QD = static_cast<int16_t>(s.YP - (s.UY * s.T) / 90);
  s.LC = s.KG;
  foreIndex(s.LC);
  const bool thin = (s.CY == 1 && s.CX > 8) || (s.CY == -1 && s.CX < -8);
  plat::penSize(3, thin ? 1 : 2);
  if (!s.Jumpflag) {
    lineXY(s.QA, s.QB, s.QC, s.QD);
  } else {
    foreIndex(7);
    lineXY(s.QA, s.QB, s.QA + 1, s.QB);
    foreIndex(s.LC);
    lineXY(s.QA + 2, s.QB, s.QC, s.QD);
    s.Jumpflag = false;
  }
  s.UA = s.UX;
  s.UB = s.UY;
  if (s.UY == 360) {
    s.UB = 0;
    s.Jumpflag = true;
  }
  plat::penSize(1, 1);
}

void DIRECTIONPLOT(State& s) {
  // Heading index 0 is West, 1 South, 2 East and 3 North, the order of the frame's names. D is
  // tested before E.
  s.UY = s.D == -1 ? 0 : s.E == -1 ? 1 : s.D == 1 ? 2 : 3;
  s.UB = s.UY;
  // Each index sits on its gridline at YP - T*index - 6. A bar six units high marks the heading
  // across the move.
  s.QB = s.QD = static_cast<int16_t>(s.YP - s.T * s.UY - 6);
  s.LC = s.KG;
  foreIndex(s.LC);
  plat::paintRect({s.QA, s.QB - 3, s.QC, s.QD + 3});
  s.UA = s.UX;
  s.UB = s.UY;
}

}  // namespace

void NORTHGRAPHFRAME(State& s) {
  const int win = plat::port();
  s.XP = 40;
  s.YP = 196;
  foreIndex(7);
  plat::paintRect({s.XP, s.YP - 4 * s.T + 6, s.XP + 720, s.YP + 6});
  setColor(s);
  for (int i = 0; i <= 4; ++i) lineXY(s.XP, s.YP - i * s.T + 6, s.XP + 720, s.YP - i * s.T + 6);
  lineXY(s.XP, s.YP + 6, s.XP, s.YP - 4 * s.T + 6);
  showTextBold();
  foreIndex(7);
  for (int i = 0; i <= 4; ++i) {
    const int y = s.YP - i * s.T - 4 + (i == 4 ? 2 : 0);
    const int v = 4 * i - 8;
    // Fields 80..84 hold the labels -8, -4, 0, 4 and 8. The non-negative ones get a leading space
    // in place of the minus sign.
    makeField(win, 80 + i, {16, y, 40, y + 20}, (v >= 0 ? " " : "") + shownum(v), Align::Left);
  }
  drawTitle(s, 425, s.YP - 3 * s.T + 35, "Number of Blocks North of Main Street");
  endFrame();
}

void ANGLEGRAPHFRAME(State& s) {
  const int win = plat::port();
  s.XP = 48;
  s.YP = 200;
  foreIndex(7);
  plat::paintRect({s.XP, s.YP - 4 * s.T - 6, s.XP + 720, s.YP + 6});
  setColor(s);
  for (int i = 0; i <= 4; ++i) lineXY(s.XP, s.YP - i * s.T, s.XP + 720, s.YP - i * s.T);
  lineXY(s.XP, s.YP, s.XP, s.YP - 4 * s.T);
  showTextBold();
  foreIndex(7);
  for (int i = 0; i <= 4; ++i) {
    const int y = s.YP - i * s.T - 9;
    showTextBold();
    // Fields 90..94 show 0 to 360, and fields 100..104 show a small "o" in 9-point type as the
    // degree sign.
    makeField(win, 90 + i, {-4, y, 36, y + 20}, shownum(90 * i), Align::Right);
    showText();
    plat::textSize(9);
    makeField(win, 100 + i, {37, y - 3, 42, y + 7}, "o", Align::Left);
  }
  drawTitle(s, 400, s.YP - 4 * s.T + 27, "Angle formed by East Main Street");
  drawTitle(s, 400, s.YP - 3 * s.T + 27, "and the robbers' direction from the bank");
  endFrame();
}

void DIRECTIONGRAPHFRAME(State& s) {
  const int win = plat::port();
  s.XP = 64;
  s.YP = 192;
  foreIndex(7);
  plat::paintRect({s.XP, s.YP - 3 * s.T - 15, s.XP + 720, s.YP + 3});
  setColor(s);
  for (int i = 0; i <= 3; ++i) lineXY(s.XP, s.YP - i * s.T - 6, s.XP + 720, s.YP - i * s.T - 6);
  lineXY(s.XP, s.YP - 6, s.XP, s.YP - 3 * s.T - 6);
  foreIndex(7);
  showTextBold();
  static const char* const kNames[4] = {"West", "South", "East", "North"};
  for (int i = 0; i <= 3; ++i)
    makeField(win, 85 + i, {16, s.YP - i * s.T - 16, 64, s.YP - i * s.T + 4}, kNames[i], Align::Center);
  makeField(win, 97, {s.XP, s.YP - 3 * s.T - 38, s.XP + 720, s.YP - 3 * s.T - 18},
            "Direction Robbers Are Currently Headed", Align::Center);
  showText();
}

void GraphFrame(State& s) {
  switch (s.PT) {
    case 1: NORTHGRAPHFRAME(s); break;
    case 2: ANGLEGRAPHFRAME(s); break;
    default: DIRECTIONGRAPHFRAME(s); break;
  }
}

void UpdateGraph(State& s) {
  plat::setPort(kWinGame);
  if (s.UX >= kMaxMoves) return;  // the path record is full; the game ends before this
  s.UX = static_cast<int16_t>(s.UX + 1);
  s.CX = static_cast<int16_t>(s.CX + s.D);
  s.CY = static_cast<int16_t>(s.CY + s.E);
  // The point is stored in map units: Gspacing per block from XO, YO, with y growing downward so
  // that north is up.
  s.RX[s.UX] = static_cast<int16_t>(s.XO + s.Gspacing * s.CX);
  s.RY[s.UX] = static_cast<int16_t>(s.YO - s.Gspacing * s.CY);
  // QA is the x position of the previous plotted move UA and QC that of this move, dotsPerUpper
  // apart per move.
  s.QA = static_cast<int16_t>(s.XP + 1 + s.dotsPerUpper * s.UA);
  s.QC = static_cast<int16_t>(s.XP + 1 + s.dotsPerUpper * s.UX);
  switch (s.PT) {
    case 1: NORTHPLOT(s); break;
    case 2: ANGLEPLOT(s); break;
    default: DIRECTIONPLOT(s); break;
  }
  foreIndex(7);
}

}  // namespace fleeton
