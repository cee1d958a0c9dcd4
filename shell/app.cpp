/*
 * start runs the start-up sequence, and run hands MAINLOOP to the entry runner and returns its
 * status.
 */
#include "shell/app.h"

#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/startup.h"

namespace shell {

void start() { startupSequence(); }

int run() { return runEntries(MAINLOOP); }

}  // namespace shell
