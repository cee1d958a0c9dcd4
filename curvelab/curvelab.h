// Curvelab's routines: the controller and its messages, the grid, the graph store and the
// equation list, the Set Bounds panel, the zoom, and the work record with saved work.
// Entries marked [[noreturn]] are jumped to through the shell's top loop.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/types.h"
#include "records/layout.h"

namespace curvelab {

// --- Controller, menu and messages ---------------------------------------------------------------
// The menu's items that are done in place.
constexpr int kShowBesideGrid = 11, kHideBesideGrid = 12;
void CUINIT();
[[noreturn]] void CUMENUCHOICE();
// A new window of a grid item (ZMENUCHECKED 5 or more) is the next grid: its subtitle numbers it.
void countGridWindow();
void CUSUBTITLE();
// The instruction pages (pages.cpp): page 1 to 4 of the help set.
void INSTRPAGE1();
void INSTRPAGE2();
void INSTRPAGE3();
void INSTRPAGE4();
void instructionsPage(int page);
constexpr int kInstructionPages = 4;
[[noreturn]] void STARTGRAPHING();
void CUBUTTONS();
void CUREFRESH();
void POSTMESSAGE();
void SETGRAPHCOLORS();
// The text of program message `n` (its first line for message 10); empty for any other number.
plat::MacStr messageText(int n);

// --- Grid ----------------------------------------------------------------------------------------
void RECTGRIDSETUP();
void SQUAREGRIDSETUP();
void SETDEFAULTBOUNDS();
void BOUNDLABELINFO();
void BOUNDLABELWIDTHS();
void SETGRIDSCALE();
void DRAWGRID();
void REDRAWGRID();
void CLEARGRIDBORDER();
// Characters from the first "." to the end, the point included, less a final pi; 0 without ".".
int COUNTDECIMALS(const plat::MacStr& text);
// Digits before and after the point that a readout of [lower, upper] over `dots` logical units
// needs, at least `minRight` after it (NDIGLEFT, NDIGRIGHT).
void LABELDIGITS(float lower, float upper, int dots, int minRight);

// --- Graph store and equation list ---------------------------------------------------------------
[[noreturn]] void GRAPHEQUATION();
void CLEARGRAPHS();
void REPLOTALL();
void REDRAWGRAPHS();
void DELETESELECTED();
void SHOWEQLIST();
void WRITEEQLISTENTRY(int n);   // erases entry n's band left of the grid and writes it
void LISTHILITE(int n);        // toggles entry n's highlight (GRAPHSELECTED says which way)
void LISTSELECT(int n);
void LISTDESELECT(int n);
void LISTCLICK();
void listCopy();
void listClearSelection();
// Show (true) or hide the equation list: menu items 11 and 12.
void showBesideGrid(bool show);
// A pixel point on the list's clickable bands, or inside the grid rectangle.
bool onList(int x, int y);
bool onGrid(int x, int y);

// --- Set Bounds panel ----------------------------------------------------------------------------
[[noreturn]] void SETBOUNDS();         // button 3
void FRAMESETBOUNDSBOX();
// A bound text as the compiler takes it: one "*" between pi and an adjacent digit, "." or pi.
// `pi` is set to 1 when the text holds pi.
plat::MacStr boundExpression(const plat::MacStr& text, int16_t& pi);
// The value of a bound text; empty when it cannot be compiled or evaluated to a finite number.
std::optional<float> EVALBOUNDSTRING(const plat::MacStr& text, int16_t& pi);

// --- Zoom ----------------------------------------------------------------------------------------
[[noreturn]] void CUBUTTONCLICK();
void SETZOOMCENTER();
void APPLYZOOM();
void ZOOMINCHECK();
void ZOOMOUTCHECK();
// FRA of State rounded to five significant digits, with its text: in and out through the
// arguments (value, pi axis), the text returned.
plat::MacStr ROUNDBOUND(float& value, bool piAxis);
void ZOOMCENTERMARK();
void SHOWZOOMCENTER();
void REGRIDREPLOT();
void ZOOMBUTTON();
void ZOOMBUTTONS();

// --- Work record and saved work ------------------------------------------------------------------
void PUTWORKINTOZCU();
[[noreturn]] void CURESTORE();
[[noreturn]] void LOADWORK();
void SAVEWORK();
// A real as the work record keeps it: the standard number text cut to 11 characters, the
// mantissa rounded to fit when the text is in exponent form.
plat::MacStr numberText(float value);
// The older layout in OLDZCU moved into ZCU (file order).
int SetZCUfromOLDZCU();
// The check of a record read by File > Open (file order): true when LOADWORK can restore it.
bool checkSavedWork(const records::Record& fileRecord, bool oldLayout);

// Fills Curvelab's row of the shell's hook table, its services and the equation line's hooks.
void install();

}  // namespace curvelab
