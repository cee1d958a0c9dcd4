// Menus, the welcome window, program entry and the program home windows.
#pragma once

namespace shell {

constexpr int kFileMenu = 1, kEditMenu = 2, kAppMenu = 254;

void OPENWELCOMEWINDOW();
void WELCOMESCREEN();
void DRAWTITLEPICT();
[[noreturn]] void MAINLOOP();       // entry
[[noreturn]] void ENTERPROGRAM();   // entry
void SETUPPROGRAM();
[[noreturn]] void PROGRAMHOME();    // entry
void PROGRAMTITLE();
void PROGRAMPICT();
void FRAMEMESSAGE();
void MXMENU();
void PLIMMENU();
void VORBITMENU();
void TEACHERSETUP();
void MXSUBTITLE();
void PLIMSUBTITLE();
void VORBITSUBTITLE();
void PLIMSETUP();
void VORBITSETUP();
void MXCOLORS();
void PROGRAMSMENU();
void HOLDPREFS();
void RESTOREPREFS();
void EDITMENUOFF();
void EDITITEMSOFF();
void EDITITEMSON();
void CUTCOPYOFF();
void CUTCOPYON();
void PASTEOFF();
void PASTEON();
void CANTUNDO();
void UNDOSHOTON();
void EMPTYSUBA();
void EMPTYSUBB();
void EMPTYSUBC();
void EMPTYSUBD();
// Item state: 0 disabled, 1 enabled, 2 enabled and checked.
void setMenuItemState(int menu, int item, int st);
// Builds a menu from item texts; "text/K" gives Ctrl+K, "-" and "(-" are separators.
void buildMenu(int id, const char* title, const char* const* items, int count);

}  // namespace shell
