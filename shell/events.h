// The one event wait of Plimkit and its handlers. Every wait loop calls WAITEVENT (or
// WAITEVENTFLUSHED) and, when ZMENUAFLAG is not 0 afterwards, jumps to MENUACTION.
#pragma once

namespace shell {

void WAITEVENT();
void WAITEVENTFLUSHED();   // FLUSHKEYS, VALIDATEWINDOW, then WAITEVENT
// One wait (WAITEVENTFLUSHED when `flushed`); a pending menu action leaves for MENUACTION.
void waitOrLeave(bool flushed = false);
// waitOrLeave until Return is typed.
void waitForReturn(bool flushed = false);
void FLUSHKEYS();          // discard pending input; ZK := 0
void FLUSHEVENTS();        // discard pending input
void VALIDATEWINDOW();     // push the drawing to the screen; no redraw follows for it
void forgetValidation();   // tests: a fresh start
void GETMODKEYS();
void DIALOGEVENT();
void MOUSEEVENT();
void MENUEVENT();          // menuevent.cpp
void KillSpinningCursor();

// Installs the edit-field key filter with the platform (done by WAITEVENT; tests call it too).
void installKeyFilter();

}  // namespace shell
