// The Fleeton program: start-up, the menus, and the handlers that send each input to its
// routine.
#pragma once
#include "fleeton/state.h"
#include "platform/events.h"

namespace fleeton {

constexpr const char* kAppName = "fleeton";  // names the open-request server
constexpr const char* kFrameTitle = "Fleeton";

// The program's one wiring, called by main and (with a state of the test's own) by every test
// fixture: titles the frame, builds the menus and the first window. The platform layer must be
// initialised.
void start();
// Handles events until the program quits.
void run();

void start(State& s);  // tests build a fresh state per case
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
