/*
 * Builds and runs the chase game in the game window. SetupGame creates the window's controls.
 * Initialize picks the part's saved level and sets the board constants. FleetonGame clears the
 * board, draws the graph frame and the city, gives the robbers their head start and starts the
 * move timer. A blockade button click goes through blockade(), which stops the timer, marks the
 * blockaded intersections in SE, draws the bar, lets the robbers react at once, resets the picking
 * and restarts the timer. SE is indexed [x + 12][y + 8], so that map coordinates -12..12 and -8..8
 * become indices 0..24 and 0..16.
 */
#include "fleeton/game.h"

#include "fleeton/clue.h"
#include "fleeton/look.h"
#include "fleeton/map.h"
#include "fleeton/robbers.h"
#include "platform/canvas.h"
#include "platform/services.h"
#include "platform/window.h"

namespace fleeton {

namespace {

constexpr int kWin = kWinGame;

void markBlockade(State& s, bool vertical) {
  // The offsets turn signed coordinates into array indices: (-12, -8) becomes SE[0][0] and (12, 8)
  // becomes SE[24][16].
  auto mark = [&](int x, int y) { s.SE[x + 12][y + 8] = 1; };
  mark(s.XB, s.YB);
  if (vertical) {
    // A neighbour is marked only while it is inside the grid, so a bar on the edge covers two
    // intersections. For example, a vertical bar at YB = 8 marks (XB, 8) and (XB, 7).
    if (s.YB < 8) mark(s.XB, s.YB + 1);
    if (s.YB > -8) mark(s.XB, s.YB - 1);
  } else {
    if (s.XB < 12) mark(s.XB + 1, s.YB);
    if (s.XB > -12) mark(s.XB - 1, s.YB);
  }
}

void blockade(State& s, bool vertical) {
  // Clicks before both coordinates are picked, or after the game ends, do nothing.
  if (s.GameOver || !s.gotFirst || !s.gotSecond) return;
  plat::setPort(kWin);
  // The timer is stopped so that no timed move can run between marking and the immediate move
  // below.
  setRobbersTimer(s, 0);
  markBlockade(s, vertical);
  DrawBlockadeBar(s, vertical);
  // The robbers see the new blockade at once instead of at the next tick.
  RobbersMove(s);
  // EndPicking works on the current port, so the game window is made current again.
  plat::setPort(kWin);
  EndPicking(s);
  if (!s.GameOver) setRobbersTimer(s, s.MoveSec);
}

}  // namespace

void SetupGame(State& s) {
  SetupMapWindow(s, kWin, "Fleeton!", {kBtnGameVert, kBtnGameHorz, 385, 817, 600, 64});
  makeButton(kWin, kBtnPlayAgain, {24, 310, 145, 346}, "Play Again");
  showTextBold();
  makeField(kWin, 12, {8, 245, 160, 296}, "", Align::Center);
  showText();
  makeField(kWin, 13, {50, 515, 121, 551}, " ", Align::Center);
}

void Initialize(State& s) {
  // gPart 1 selects PT 3, gPart 2 selects PT 1, and any other value selects PT 2. PT picks the
  // saved level in PL and the last-won flag in LAST.
  s.PT = s.gPart == 1 ? 3 : s.gPart == 2 ? 1 : 2;
  s.LV = s.PL[s.PT];
  s.LASTWON = s.LAST[s.PT];
  plat::seedRandomFromSystem();
  s.Gspacing = 20;
  s.T = s.PT == 3 ? 24 : 48;
  s.XO = 408;
  s.YO = 395;
  s.XM = 12;
  s.YM = 8;
  s.ML = kMaxMoves;
  s.dotsPerUpper = 12;
  s.LL = 40;
  s.KM = 2;
  s.KC = 1;
  s.KB = 3;
  s.KU = 2;
  s.KG = 6;
  s.KP = 6;
  s.KR = 6;
}

void FleetonGame(State& s) {
  plat::setPort(kWin);
  plat::eraseRect({0, 0, 820, 621});
  s.returnkey = 0;
  s.EnableNumbers = true;
  s.GameOver = false;
  setField(kWin, 12, "");
  hideButton(kWin, kBtnPlayAgain);
  setField(kWin, 9, "");
  setField(kWin, 5, "");
  setField(kWin, 6, "");
  showButton(kWin, s.ButtonBlockadeV, false);
  showButton(kWin, s.ButtonBlockadeH, false);
  // Move delay by level: levels 1 to 4 wait 7 seconds, levels 5 to 8 wait 6, and higher levels
  // wait 5.
  s.MoveSec = s.LV <= 4 ? 7 : s.LV <= 8 ? 6 : 5;
  s.BK = s.TD = s.LastChoice = s.UX = s.UA = s.UY = s.UB = s.CX = s.CY = s.OD = s.RC = 0;
  s.Jumpflag = false;
  for (auto& column : s.SE)
    for (auto& cell : column) cell = 0;
  // The graph frame is drawn in colour KU and the city in KM, so LC is set before each call.
  s.LC = s.KU;
  GraphFrame(s);
  s.LC = s.KM;
  DrawCity(s);
  DisplayXYNumbers(s);
  ShowInstructions(kWin, 600);
  showText();
  makeField(kWin, 13, {50, 515, 121, 551}, "Level " + shownum(s.LV) + "\rof " + shownum(s.LL),
            Align::Center);
  plat::rgbForeColor({50000, 50000, 50000});
  plat::frameRect({49, 514, 122, 552});
  plat::rgbForeColor({47000, 47000, 47000});
  plat::moveTo(50, 514);
  plat::lineTo(121, 514);
  foreIndex(7);
  // The head start draws on the graph, so the port is set back to the game window afterwards.
  RobbersHeadStart(s);
  plat::setPort(kWin);
  showTextBold();
  makeField(kWin, 5, {156, 208, 319, 229}, "Set blockade at", Align::Right);
  setRobbersTimer(s, s.MoveSec);
  // With both flags false, the blockade buttons do nothing until both coordinates have been
  // picked.
  s.gotFirst = false;
  s.gotSecond = false;
}

void RobbersHeadStart(State& s) {
  // The robbers take LV head-start steps from the bank, starting in a random direction.
  s.TD = static_cast<int16_t>(plat::randomInt(4));
  for (int k = 1; k <= s.LV; ++k) {
    int16_t list[4];
    int n = 0;
    // A direction is offered only while CX stays within -8..8 and CY within -4..4 by these checks.
    // The reverse of the current direction TD is never offered.
    if (s.CX > -8 && s.TD != kEast) list[n++] = kWest;
    if (s.CX <= 7 && s.TD != kWest) list[n++] = kEast;
    if (s.CY > -4 && s.TD != kNorth) list[n++] = kSouth;
    if (s.CY <= 3 && s.TD != kSouth) list[n++] = kNorth;
    const int r = plat::randomInt(100);
    // A new direction is drawn when fewer than three are open, when r >= 68, or during the last
    // five steps. For example, with LV = 3 the test k > -2 always holds, so every step draws a new
    // direction. The list is indexed with randomInt(n) minus one.
    if ((n < 3 || r >= 68 || k > s.LV - 5) && n > 0) s.TD = list[plat::randomInt(n) - 1];
    stepOf(s, s.TD);
    // On part 1's last step, if CY * E > 1 (moving away from Main Street beyond one block), north
    // turns to west and south turns to east.
    if (s.PT == 1 && k == s.LV && s.CY * s.E > 1) {
      if (s.TD == kNorth) s.TD = kWest;
      else if (s.TD == kSouth) s.TD = kEast;
      stepOf(s, s.TD);
    }
    UpdateGraph(s);
    // OD keeps the last direction, and RobbersMove counts a turn in RC whenever TD differs from
    // it.
    s.OD = s.TD;
  }
}

void btnVertBlockade_Click(State& s) { blockade(s, true); }
void btnHorzBlockade_Click(State& s) { blockade(s, false); }

}  // namespace fleeton
