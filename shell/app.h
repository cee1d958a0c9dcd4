// The Plimora program: start-up and the event loop.
#pragma once

namespace shell {

// Builds the menus and the first window. The platform layer must be initialised.
void start();
// Handles events until the program quits.
void run();

}  // namespace shell
