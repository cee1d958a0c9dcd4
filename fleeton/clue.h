// The clue graphs across the top of the game window: their frames, and UpdateGraph, which
// makes every move of the robbers and plots it.
#pragma once
#include "fleeton/state.h"

namespace fleeton {

void NORTHGRAPHFRAME(State& s);
void ANGLEGRAPHFRAME(State& s);
void DIRECTIONGRAPHFRAME(State& s);
// The frame of the program PT.
void GraphFrame(State& s);

// Moves the robbers one block by (D, E), records the point and plots the move in window 6.
void UpdateGraph(State& s);

}  // namespace fleeton
