// fleeton/: the robbers-and-blockades program. This header holds the program's state: one
// instance per application, passed to every routine; tests build a fresh one per case.
#pragma once
#include <cstdint>

namespace fleeton {

// Window numbers.
constexpr int kWinWelcome = 1, kWinIntro = 2, kWinPreGame1 = 3, kWinPreGame3 = 5, kWinGame = 6,
              kWinAbout = 7;
// Menu numbers.
constexpr int kMenuApp = 254, kMenuFile = 1, kMenuEdit = 2, kMenuPrograms = 3;
// Button numbers.
constexpr int kBtnGameVert = 1, kBtnGameHorz = 2, kBtnIntroVert = 3, kBtnIntroHorz = 4,
              kBtnStartGame = 17, kBtnPlayAgain = 18, kBtnContinue = 19;

// Directions of the robbers: the opposite of d is 5 - d.
constexpr int16_t kWest = 1, kNorth = 2, kSouth = 3, kEast = 4;

constexpr int kMaxMoves = 60;  // ML, the robbers' fuel

struct State {
  // Shell: the current dialog event and the routing of input.
  int32_t eventid = 0;
  int16_t mx = 0, my = 0;
  int16_t returnkey = 0;
  int16_t Trace = 0;
  int16_t gPart = 0;
  int16_t PL[4] = {0, 3, 3, 3};  // index 1..3 by PT
  bool LAST[4] = {};
  bool EnableNumbers = false;
  int mapWin = 0;  // the window whose coordinate numbers and blockade buttons take input

  // City map.
  int16_t Gspacing = 20, XO = 408, YO = 395, XM = 12, YM = 8;
  int32_t KM = 2, KC = 1, KR = 6, KB = 3;
  int32_t LC = 0;
  int16_t V = 0, W = 0;
  int16_t hx1[25] = {}, hy1[25] = {}, hx2[25] = {}, hy2[25] = {};
  int16_t vx1[17] = {}, vy1[17] = {}, vx2[17] = {}, vy2[17] = {};
  int16_t XB = 0, YB = 0;
  bool gotFirst = false, gotSecond = false;
  int16_t oldlblHNplus20 = 0, oldlblVNplus20 = 0;
  int16_t ButtonBlockadeV = 0, ButtonBlockadeH = 0;
  int16_t LastBlockadeKindHV = 0;

  // Chase game.
  int16_t PT = 1, LV = 1;
  bool LASTWON = false;
  int16_t MoveSec = 7;
  int16_t CX = 0, CY = 0, TD = 0, OD = 0, D = 0, E = 0;
  int16_t UX = 0, RC = 0, BK = 0, LastChoice = 0;
  bool GameOver = false;
  int16_t SE[25][17] = {};  // [x + 12][y + 8]: 1 blockaded
  int16_t RX[kMaxMoves + 1] = {}, RY[kMaxMoves + 1] = {};
  int16_t OU = 0;
  int16_t T = 48, dotsPerUpper = 12, ML = kMaxMoves, LL = 40;
  int32_t KU = 2, KG = 6, KP = 6;

  // One run of the robbers' move.
  int16_t S[5] = {};  // 1..4
  int16_t NS = 1, CK = 2;
  bool SW = false;

  // Clue graph.
  int16_t XP = 40, YP = 196;
  int16_t UA = 0, UB = 0, UY = 0;
  bool Jumpflag = false;
  int16_t QA = 0, QB = 0, QC = 0, QD = 0;
};

}  // namespace fleeton
