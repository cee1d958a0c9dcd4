// The equation line's keys: code conversions, the key dispatcher, insertion with its room test,
// exponents, pi, the automatic "(", deletion and the caret keys. Pure state changes; drawing
// goes through display().
#pragma once
#include "platform/types.h"

namespace equation {

// Where the input loop goes after a key.
enum class KeyResult {
  LoopTop,       // the pass ends
  Reenter,       // a message was shown: the loop is entered again (typed-ahead keys dropped)
  Check,         // Return on a non-empty line: run the checker
  PracticeExit,  // Return on the help page's practice line: leave without a check (QEXIT 1)
  ClearAll       // Shift-Backspace, Shift-Delete: the line was cleared
};

// Key-code conversions: lower case to upper, brackets to parentheses, "^" and up-arrow to the
// exponent key (code 94, text "?").
void convertKey(int& zk, plat::MacStr& zks);

// The dispatcher for a converted key; `zpart` is the play mode.
KeyResult EQKEYDISPATCH(int zk, const plat::MacStr& zks, bool shift, int zpart);

void EQDELLEFT();
void EQLEFT();
void EQRIGHT();
void EQCURSORMOVE(int newqcx);
void EQCURSOREND();
// Empties QS and puts the caret at the start (the state part of EQCLEARALL).
void clearLine();

// A key as the input loop hands it over (before conversion): a selection is cancelled or
// replaced first, Vorbit notes the key, then the conversions and the dispatcher.
KeyResult handleKey(int zk, bool shift, int zpart);

// Puts QLEFT, QRIGHT and QCX in step with QSX after an edit: for typed text this changes
// nothing, for pasted text with stray "^" it keeps the caret on a column of the text.
void resyncCaret();

// The line's first column and column limit for a play mode and screen class; other play modes
// leave them as they are.
void lineColumns(int zpart, int zscreen, int& qstart, int& qhmax);

// Columns a text occupies: every character but "^".
int columnsOf(const plat::MacStr& s);

}  // namespace equation
