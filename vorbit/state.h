// The Vorbit game's program-wide variables: the set-up choices, the hidden graphs with their
// analysed form, the marks and paths on the board, the score and shot mode, and the game
// record K with the history reader's place. The kind of game WG, the graph count GTOTAL, the
// shot count NQX and the section word NS belong to the shell, records and Plimshot and travel
// with the window record.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"
#include "vorbit/record.h"

namespace vorbit {

constexpr int kMaxMarks = 200;

struct State {
  KRecord K;

  // Set-up: the chosen menu item and the texts of the current page's choices.
  int16_t MENUCHOICEVO = 0;
  std::array<plat::MacStr, 6> ZSHOW{};
  int16_t TYPEINDENT = 0;          // logical x where the type pages' prompt starts
  std::array<int16_t, 7> PP{};     // PP(0) graphs still hidden; PP(n) type of graph n, 0 found
  std::array<int16_t, 7> KIND{};   // mark kind of graph n: 1 X, 2 O
  std::array<int16_t, 7> HLV{};    // generator level of graph n
  std::array<plat::MacStr, 7> QSTR{};

  // The analysed slots of each hidden graph, and its plot's edge points, vertex and class
  // (KQR(n,3)).
  std::array<std::array<float, 7>, 7> KQC{}, KQM{}, KQB{};
  std::array<float, 7> KQK{};
  std::array<std::array<float, 4>, 7> KQR{}, KQS{};

  // Marks kept for redraws, 1..200.
  std::array<int16_t, kMaxMarks + 1> PROBESAVEX{}, PROBESAVEY{}, PROBESAVEGN{};
  int16_t PROBESAVEINDEX = 0, PROBESAVEINDEXLAST = 0, PSXLASTGOTGRID = 0;
  int16_t U = 0;                   // marks made by the probe in hand

  // Paths: the wrong one on the screen (0) and the found ones (1..REFRESHVOINDEX).
  std::array<plat::MacStr, 7> REFRESHVORBIT{};
  int16_t REFRESHVOINDEX = 0;
  int16_t WRONGVORBITON = 0;

  // Board pieces.
  plat::Rect ZSHOWHIDLEVRECT, ZEDITHIDLEVRECT;
  plat::MacStr SHOWHIDLEVSTRING;
  plat::MacStr ZOXMESS1, ZOXMESS2;
  int16_t ZOXMESSX = 10, ZOXMESSY = 56;

  // Shots and score.
  int16_t QVOSW = 0;               // 0 Probe, 1 Vorbit
  int16_t NP = 0;
  std::array<int16_t, 2> PL{1, 10};  // next probe's price, a wrong Vorbit's
  plat::MacStr AB;
  int16_t MESSLINES = 0;
  int16_t ZVORBITRIGHT = 0;
  float FP = 0, FQ = 0;            // vertex of the last analysis (an xy-hyperbola's constant)

  // The history and its reader.
  int16_t KQNINDEX = 0, KSTOPSAVING = 0;
  int16_t REPLAY = 0, VOLOADING = 0, VOOPEN = 0;
  int16_t VOSHOTTOTAL = 0, HOLDVOSHOTTOTAL = 0;
  int QMARKER = 1;                 // next entry's first character in string KQNINDEX, from 1
  // What a rebuild restores once its shots have run: the saved mode, message state, syntax
  // message and message.
  int16_t SAVEDMODE = 0, SAVEDQMSTATE = 0, SAVEDQERROR = 0;
  plat::MacStr SAVEDMESS;
  int16_t RESUMEDWIN = 0;          // -1: the won game's end is shown again after a rebuild
  int16_t HISTORYENDS = 0;         // -1: the entry in hand used up the last string early
  int16_t REPLAYMODE = 0;          // the mode a replay window was left in (-10 to -12)
};

State& state();
// A fresh game state (tests build one per case).
void resetState();

}  // namespace vorbit
