// The Plimkit program as a whole: the hook tables, then start-up and the entries until it ends.
#pragma once

namespace shell {

// Puts the stand-ins into every hook row and runs start-up: the screen class, the welcome
// window, the records file, the tables and the menus. The programs then fill their own rows.
void start();
// Runs the main loop and every entry after it until the program ends; returns the exit status.
int run();

}  // namespace shell
