// Program windows 1..12, the Windows menu and the menu-action dispatcher. Entries never return.
#pragma once
#include <cstdint>

namespace shell {

[[noreturn]] void MENUACTION();     // entry
[[noreturn]] void SWITCHWINDOW();   // entry
[[noreturn]] void CLOSEWINDOW();    // entry
[[noreturn]] void ACTIVATEWINDOW(); // entry

void SAVEWINDOWSTATE();
void RESETMODES();
void NEWWINDOWSLOT();
void SETWINDOWTITLE();
void OPENPROGRAMWINDOW();
void RETITLEWINDOW();
void WINDOWSMENU();
void CHECKWINDOWITEM();
void UNCHECKWINDOWS();
void KILLPICTURES();
void KILLWINDOWPICT();
int WINDOWRECINDEX(int n);          // byte offset of slot n in WINDOWRECARRAY
uint8_t* windowSlot(int n);         // the slot itself (1024 bytes)

}  // namespace shell
