// The Plimshot game's program-wide variables: the board, the work record J, the score and the
// shot in play, the undo snapshot, and the working values of its records screens.
#pragma once
#include <array>
#include <cstdint>

#include "plims/board.h"
#include "plims/record.h"
#include "platform/canvas.h"
#include "platform/types.h"

namespace plims {

struct State {
  Board board;             // G, NX, NY
  JRecord J;
  int16_t GL = 0;          // plims left
  int16_t NP = 0;          // score
  int16_t PN = 0;          // plims hit by the shot being plotted
  int16_t PLIMHITBYSHOT = 0;
  int16_t NOHITTER = 0;    // -1 the last shot hit nothing, -2 and its graph was erased
  int16_t MANUALUNDO = -1; // 0 while the snapshot holds the state before the last shot
  plat::MacStr NS = "Novice";

  // The undo snapshot, taken before every shot.
  Board PMHOLD;
  std::array<int16_t, JRecord::kItems> PMHOLDHX{}, PMHOLDHY{};
  int16_t PMHOLDGL = 0, PMHOLDNP = 0, PMHOLDNQ = 0;
  plat::Picture PMHOLDMAP;

  plat::MacStr HOLDREFRESH;
  int16_t PMLOADING = 0;

  // Records lists.
  int16_t ZEROWIDTH = 0, ZHLEN = 0, ZH1 = 0, ZH2 = 0, ZH3 = 0, ZH4 = 0;
  int16_t ZSTARTX = 0, ZNAMEX = 0, ZDATEX = 0;
  plat::MacStr ZGAMENAME = "Plimshot";
};

State& state();
// A fresh game state (tests build one per case).
void resetState();

}  // namespace plims
