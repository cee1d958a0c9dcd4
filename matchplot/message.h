// The message field under the equation line that Matchplot and Vorbit share: opening it,
// showing EDITMESS in it, clearing it, and Matchplot's answer line on the readout row.
#pragma once

namespace matchplot {

constexpr int kMatchplotMessageField = 48;
constexpr int kVorbitMessageField = 28;

// Opens static field `field` across the window (ZWX1 to ZWX2) on the message row WT, `lines`
// text lines high (a pixel less on the small screen class), holding one blank. Creating it
// paints nothing, so a message drawn on the row before stays visible.
void openMessageField(int field, int lines = 1);
void MXMESSAGEFIELD();

// Shows EDITMESS in the current program's message field (48 in Matchplot, 28 otherwise),
// erasing the field's area of the window first so that nothing drawn there before (a syntax
// message) shows through; in Matchplot also the answer line while it is shown.
void SHOWEDITMESS();
// EDITMESS := " ", QERROR, POSTQMESS and QMSTATE := 0, then SHOWEDITMESS. Also the equation
// line's message eraser for Matchplot and Vorbit.
void MXCLEARMESSAGE();
// "An answer is " + AN on the mouse readout's row, ending 40 pixels left of the window's middle.
void MXANSWERLINE();

// Makes MXCLEARMESSAGE the equation line's eraser for Matchplot and Vorbit.
void installMessages();

}  // namespace matchplot
