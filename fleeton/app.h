// The Fleeton program: start-up, the menus, and the handlers that send each input to its
// routine.
#pragma once
#include "fleeton/state.h"
#include "platform/events.h"

namespace fleeton {

// Builds the menus and the first window. The platform layer must be initialised.
void start();
// Handles events until the program quits.
void run();

// The same on a given state (tests build a fresh one per case).
void start(State& s);
void handleEvent(State& s, const plat::Event& e);

// Handlers and shell routines.
void DoMenu(State& s, int menu, int item);
void DoDialog(State& s, const plat::Event& e);
void DoMouse(State& s, const plat::Event& e);
void KeyPress(State& s, int win);
void MouseClickBtn(State& s, int win);
void CloseActiveWindow(State& s);
void AboutFleeton(State& s);

}  // namespace fleeton
