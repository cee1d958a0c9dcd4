// The three screens that explain a clue graph before its game starts.
#pragma once
#include "fleeton/state.h"

namespace fleeton {

void NovicePreGame(State& s);
void IntermediatePreGame(State& s);
void AdvancedPreGame(State& s);

}  // namespace fleeton
