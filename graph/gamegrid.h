// The fixed grid of the games and Matchplot drawn on the screen: X from -10 to 10, Y from -8 to
// 8, with its axes, ticks, labels and the games' dot lattice.
#pragma once
#include <cstdint>

namespace graph {

// The grid's pixel positions (GRIDSCREENPOS): the columns of X = -10, 0, 10, the rows of
// Y = -8, 0, 8, and the ends of the short ticks across the Y axis (JC, JD) and the X axis
// (JE, JF), which reach `tick` pixels either side; the long ticks reach twice as far.
struct GridScreenPos {
  int16_t VA = 0, VB = 0, VC = 0;
  int16_t VD = 0, VE = 0, VF = 0;
  int16_t tick = 0;
  int16_t JC = 0, JD = 0, JE = 0, JF = 0;
};
GridScreenPos GRIDSCREENPOS();

// The axes, their ticks and (except on the rules pages' sample board, ZPART -1) their labels.
void GRIDAXES();
// Erases the grid area and draws the whole game grid with its dot lattice.
void DRAWGAMEGRID();

}  // namespace graph
