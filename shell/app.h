// The Plimkit program as a whole: the hook tables, then start-up and the entries until it ends.
#pragma once

namespace shell {

// Runs start-up: the screen class, the welcome window, the records file, the tables and the
// menus. The programs fill their rows of the hook tables (shell/hooks.h) before it; a row no
// program filled stays empty: a blank title, and the shell skips what the row does not provide
// (a menu choice of it goes back to the main loop).
void start();
// Runs the main loop and every entry after it until the program ends; returns the exit status.
int run();

}  // namespace shell
