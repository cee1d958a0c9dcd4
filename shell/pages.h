// Help pages: the page frame, page buttons and loop, and How to Write Equations. A program's own
// pages are drawn through its hook row (helpPage, helpPageCount).
#pragma once
#include <initializer_list>

#include "shell/state.h"

namespace shell {

[[noreturn]] void SHOWINSTRUCTIONS();  // entry
[[noreturn]] void HOWTOHELP();         // entry
[[noreturn]] void PAGELOOP();          // entry
void PAGEREDRAW();
void PAGEFRAME();
void PAGEDRAW();
void PAGEBUTTONS();
void PRINTCENTRED();
void HOWTOPAGE();
void UPARROWGLYPH();
void LEFTARROWGLYPH();
void RIGHTARROWGLYPH();
void CARETSAMPLE();     // the equation line's caret, as a glyph in the text

// Text of the help pages, for every program's rules and instruction pages.
// Marked-up text in pixels from (x, y), proportional; returns the pen's row afterwards (ZX, ZY
// hold the pen).
int pageText(int x, int y, const MacStr& text);
void pageTitle(const MacStr& text, int y);         // header font, centred, baseline y
int subheading(int x, int y, const MacStr& text);  // subheader font; returns the next row
// Write font; the left edge that centres `measure` widened by `extra` pixels.
int centredMargin(const MacStr& measure, int extra = 0);
void marginsFrom(const MacStr& measure, int extra = 0);  // INSHIFT there, INSHIFT2 16 further in
// Lines one line height apart from (x, y); returns the row after the last.
int printLines(int x, int y, std::initializer_list<MacStr> lines);

}  // namespace shell
