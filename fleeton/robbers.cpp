/*
 * Moves the robbers once per timer tick and ends the game. RobbersMove is the timer callback: it
 * checks whether the robbers stand on a blockaded intersection, picks a direction by looking CK
 * intersections ahead, calls UpdateGraph, and then checks for an escape or the move limit. When
 * the game is over, endOfGame stops the timer, draws the robbers' path from RX and RY, and raises
 * or lowers the saved level for the part. SE holds the blockade marks that blockade() sets in the
 * game and is cleared at the end.
 */
#include "fleeton/robbers.h"

#include <cstdlib>

#include "fleeton/clue.h"
#include "fleeton/look.h"
#include "fleeton/map.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/window.h"

namespace fleeton {

namespace {

int dxOf(int d) { return d == kWest ? -1 : d == kEast ? 1 : 0; }
int dyOf(int d) { return d == kNorth ? 1 : d == kSouth ? -1 : 0; }

bool blockaded(const State& s, int x, int y) {
  // Points off the grid are never blockaded, so callers may test neighbours of edge intersections.
  if (x < -12 || x > 12 || y < -8 || y > 8) return false;
  return s.SE[x + 12][y + 8] == 1;
}

// Looks CK intersections ahead along (D, E); the city limits never count as a blockade.
bool blockadeAhead(const State& s) {
  for (int v = 1; v <= s.CK; ++v) {
    const int x = s.CX + v * s.D, y = s.CY + v * s.E;
    if (std::abs(x) > 12 || std::abs(y) > 8) return false;
    if (blockaded(s, x, y)) return true;
  }
  return false;
}

void endMessage(const plat::MacStr& text) {
  showTextBold();  // the style field 12 was made with
  makeField(kWinGame, 12, {8, 245, 160, 296}, text, Align::Center);
}

void endOfGame(State& s) {
  const int win = kWinGame;
  s.EnableNumbers = false;
  setRobbersTimer(s, 0);
  RemoveLblHNVNBorders(s);
  plat::penSize(3, 3);
  s.LC = s.KP;
  foreIndex(s.LC);
  plat::moveTo(s.XO - 1, s.YO - 1);
  // Path points 1 to UX are joined from the bank, one pixel up and left, as the bank line starts.
  for (int n = 1; n <= s.UX; ++n) plat::lineTo(s.RX[n] - 1, s.RY[n] - 1);
  plat::penSize(1, 1);
  foreIndex(7);
  s.V = static_cast<int16_t>(s.XO + 20 * s.CX);
  s.W = static_cast<int16_t>(s.YO - 20 * s.CY);
  s.LC = s.KR;
  MarkerCityCenter(s);
  setField(win, 5, "");
  setField(win, 6, "");
  hideButton(win, s.ButtonBlockadeV);
  hideButton(win, s.ButtonBlockadeH);

  // The head start is part of UX, so m counts only the timed moves. If the robbers are caught,
  // levels 1 and 2 rise by 1; levels 3 to 10 rise by 2, plus 1 if m <= 4 and 1 more if m <= 1;
  // higher levels rise by 5 after a win, else 4. For example, level 6 caught with m = 3 becomes 9.
  // Out of gas adds 1. An escape lowers levels up to 10 by 1 only when RC <= 1, and higher levels
  // by 1 or 2. The result is kept within 1 to LL.
  const int m = s.UX - s.LV;  // timed moves
  int lv = s.LV;
  if (s.OU < 0) {
    if (lv <= 2)
      lv += 1;
    else if (lv <= 10)
      lv += 2 + (m <= 4) + (m <= 1);
    else
      lv += s.LASTWON ? 5 : 4;
  } else if (s.OU == 0) {
    lv += 1;
  } else if (lv <= 10) {
    lv -= s.RC <= 1 ? 1 : 0;
  } else {
    lv -= s.LASTWON ? 1 : 2;
  }
  if (lv > s.LL) lv = s.LL;
  if (lv < 1) lv = 1;
  s.LV = static_cast<int16_t>(lv);
  if (s.OU <= 0) s.LASTWON = true;
  s.PL[s.PT] = s.LV;
  s.LAST[s.PT] = s.LASTWON;
  showButton(win, kBtnPlayAgain, true);
  // SE is cleared so the next game starts with no blockades.
  for (auto& column : s.SE)
    for (auto& cell : column) cell = 0;
}

}  // namespace

void stepOf(State& s, int16_t d) {
  s.D = static_cast<int16_t>(dxOf(d));
  s.E = static_cast<int16_t>(dyOf(d));
}

void setRobbersTimer(State& s, int seconds) {
  // The callback holds s by reference, so the State must outlive the timer.
  plat::setTimer(seconds, [&s] { RobbersMove(s); });
}

void RobbersMove(State& s) {
  plat::setPort(kWinGame);  // game drawing goes to the game window, whichever is in front
  if (s.GameOver) {         // a finished game never moves again
    setRobbersTimer(s, 0);
    return;
  }
  if (blockaded(s, s.CX, s.CY)) {
    s.OU = -1;
    s.GameOver = true;
    endMessage("You caught them!");
  } else {
    s.SW = false;
    // The code uses 5 - d as the opposite direction, both here and for the second sideways choice.
    s.LastChoice = static_cast<int16_t>(5 - s.TD);
    // Sideways options go in S[1] and S[2] in random order; S[3] and S[4] stay 0 unless set below.
    const int i = plat::randomInt(2);
    s.S[i] = (s.TD == kWest || s.TD == kEast) ? kNorth : kWest;
    s.S[3 - i] = static_cast<int16_t>(5 - s.S[i]);
    s.S[3] = 0;
    s.S[4] = 0;
    s.NS = 1;
    s.CK = static_cast<int16_t>(1 + plat::randomInt(3));
    bool choose;
    // After more than one reversal, going straight ahead is added as a third option with a
    // lookahead of one, and the list is always tried.
    if (s.BK > 1) {
      s.S[3] = s.TD;
      s.CK = 1;
      choose = true;
    } else {
      stepOf(s, s.TD);
      choose = blockadeAhead(s);
    }
    // The options are tried in order until one has no blockade ahead. SW records that a sideways
    // turn was taken. When the list runs out with CK > 1 and the reverse square is blocked, the
    // list is retried with a lookahead of one; otherwise the robbers reverse and BK counts it.
    while (choose) {
      const int16_t c = s.S[s.NS];
      if (c != 0) {
        s.TD = c;
        s.SW = s.NS <= 2;
        s.NS = static_cast<int16_t>(s.NS + 1);
        stepOf(s, s.TD);
        choose = blockadeAhead(s);
        continue;
      }
      s.SW = false;
      if (s.CK > 1 && blockaded(s, s.CX + dxOf(s.LastChoice), s.CY + dyOf(s.LastChoice))) {
        s.CK = 1;
        s.NS = 1;
        continue;
      }
      s.BK = static_cast<int16_t>(s.BK + 1);
      s.TD = s.LastChoice;
      s.LastChoice = 0;
      stepOf(s, s.TD);
      choose = false;
    }
    // A sideways turn clears the count of reversals.
    if (s.SW) s.BK = 0;
    if (s.TD != s.OD) s.RC = static_cast<int16_t>(s.RC + 1);
    s.OD = s.TD;
    // At ML moves the car is out of gas; before that, reaching |CX| >= 12 or |CY| >= 8 is an
    // escape.
    if (s.UX < s.ML) {
      UpdateGraph(s);
      if (std::abs(s.CX) >= 12 || std::abs(s.CY) >= 8) {
        s.OU = 1;
        s.GameOver = true;
        endMessage("Robbers escaped!");
      }
    } else {
      s.OU = 0;
      s.GameOver = true;
      endMessage("Robbers' car out of gas. You win!");
    }
  }
  if (!s.GameOver) {
    setRobbersTimer(s, s.MoveSec);
    return;
  }
  endOfGame(s);
}

}  // namespace fleeton
