// Selection of the equation line's text by columns, and the Edit commands on it.
#pragma once
#include "platform/types.h"

namespace equation {

// Edit commands by their meaning (the menu numbers belong to the shell).
enum class EditCommand { Cut, Copy, Paste, Clear, Other };

// Column boundary (from 0) nearest a logical x, after clamping x to the text.
int columnAt(int logicalX);

void EQSELTEXT();
void EQSELDELETE();
void SELCLEAR();

// A text selection is shown.
bool textSelected();
// Curvelab's equation list holds the selection.
bool listSelected();

// One step of a drag or Shift-extension to column boundary `newcpos`.
void dragTo(int newcpos);
// Double click: the whole line.
void selectAll();

// An Edit menu command with or without a selection. Returns true when the line changed.
void editCommand(EditCommand cmd);
// A key while a text selection is shown: true when the key must then be typed at the
// selection's start (a printable key).
bool keyOverSelection(int zk);

}  // namespace equation
