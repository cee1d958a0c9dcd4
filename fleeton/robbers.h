// The robbers' mind and the referee: one move per run, the end of a game and the levels.
#pragma once
#include "fleeton/state.h"

namespace fleeton {

void RobbersMove(State& s);

// The one repeating timer runs RobbersMove; 0 seconds stops it.
void setRobbersTimer(State& s, int seconds);

// Sets D and E to the step of direction d.
void stepOf(State& s, int16_t d);

}  // namespace fleeton
