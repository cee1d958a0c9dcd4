// The Storygraph program: start-up, menus and the handlers that turn every input into an
// action code for the lesson controller.
#pragma once
#include "platform/events.h"
#include "storygraph/state.h"

namespace storygraph {

// The program's one State (used by start() and run()).
State& programState();

constexpr const char* kAppName = "storygraph";  // names the open-request server
constexpr const char* kFrameTitle = "Storygraph";

// The program's one wiring, called by main and by every test fixture: titles the frame, builds
// the welcome window and the menus. The platform layer must be initialised.
void start();
void start(State& s);
// Handles events until the program quits.
void run();
// One event, handled completely.
void handleEvent(State& s, const plat::Event& e);

// The handlers, as the shell names them.
void Hello();
void AboutStorygraph();
void DoMenu(State& s, int menu, int item);
void DoDialog(State& s, const plat::Event& e);
void DoMouse(State& s, const plat::Event& e);
void KeyPress(State& s);
void MouseClickBtn(State& s);
void CloseActiveWindow(State& s);

}  // namespace storygraph
