// Instruction pages: the page frame, page buttons and loop, How to Write Equations and
// Curvelab's instruction pages.
#pragma once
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
void INSTRPAGE1();
void INSTRPAGE2();
void INSTRPAGE3();
void INSTRPAGE4();
// Number of pages of set ZINSTRUCT (Plimshot by ZPART).
int pageCount();

}  // namespace shell
