// The chase game: its window, set-up, the robbers' head start and the blockade buttons.
#pragma once
#include "fleeton/state.h"

namespace fleeton {

void SetupGame(State& s);
void Initialize(State& s);
void FleetonGame(State& s);
void RobbersHeadStart(State& s);
void btnVertBlockade_Click(State& s);
void btnHorzBlockade_Click(State& s);

}  // namespace fleeton
