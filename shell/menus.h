// Menus, the welcome window, program entry and the program home windows.
#pragma once
#include <span>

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
void EMPTYSUBC();
// Item state: 0 disabled, 1 enabled, 2 enabled and checked.
void setMenuItemState(int menu, int item, int st);
// Builds a menu from item texts; "text/K" gives Ctrl+K, "-" and "(-" are separators.
void buildMenu(int id, const char* title, const char* const* items, int count);

// An item of a program's menu and the subtitle its windows get ("" none).
struct MenuItem {
  const char* text;
  const char* subtitle;
};
// The program menu ZBARMENU, titled with ZPROGRAMTITLE (PROGRAMTITLE first), from its items.
void buildProgramMenu(std::span<const MenuItem> items);
// ZSUBTITLE := the subtitle of item ZMENUCHECKED ("" for an item not in the list).
void subtitleOf(std::span<const MenuItem> items);

}  // namespace shell
