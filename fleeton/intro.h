// The introduction: fifteen steps in window 2, ending in free practice of blockades.
#pragma once
#include "fleeton/state.h"

namespace fleeton {

void SetupIntro(State& s);
void IntroFleeton(State& s);
void btnIntroVertBlockade_Click(State& s);
void btnIntroHorzBlockade_Click(State& s);

// Button 19 "Continue" of the introduction, and the Return key with it.
void btnContinueON(State& s);
void btnContinueOFF(State& s);

}  // namespace fleeton
