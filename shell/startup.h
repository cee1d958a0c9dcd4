// Start-up: screen class, colours, metrics and the built-in data tables.
#pragma once

namespace shell {

void startupSequence();        // everything before the main loop
void startupSettings();        // steps of start-up before the screen is measured
void SCREENSETUP();
void SCREENSCALE();
void SETCOLORS();
void BUTTONMETRICS();
void TEXTMETRICS();
void buildStartupMenus();      // application, File, Edit and Programs menus

}  // namespace shell
