// Small helpers every program shares: the File menu, window pictures, the clipboard, lists of
// rows, button slots, the Return and Esc buttons, the confirmation alert and numbers as text.
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace shell {

void FILEMENU();
void FILEOPENON();
void FILEOPENOFF();
void FILESAVEON();
void FILESAVEOFF();

void CLEARWINDOW();
void GETGRIDMAP();
void PUTGRIDMAP();
void GETWINDOWMAP();

void HILITESELECTED();
void SELECTCLICK();
void CLEARCHOICES();
void TOGGLECHOICE();
void HILITECHOICES();
plat::Rect selectRowRect(int n);

int BUTTONYLOC(int n);
int BUTTONYZOOM(int n);
void RETURNBUTTON();
void CLOSERETURNBUTTON();
void BUTTONFRAMEONE();
void BUTTONFRAMETWO();
void RETURNISONE();
void RETURNISTWO();

int CautionAskConfirm(const plat::MacStr& message, const plat::MacStr& explanation,
                      const plat::MacStr& confirmTitle);
plat::MacStr SINT(int16_t n);
plat::MacStr SFLT(float x);
// `d` in exponent form with `digits` after the point, trailing zeros dropped: "1.5E-09".
plat::MacStr exponentText(double d, int digits);
// The standard number-to-text conversion: a leading blank before a non-negative number.
plat::MacStr STRNUM(int n);

// Push buttons at a rectangle: a default (Return) button gets the frame margin gqzXFrame.
void openButton(int id, plat::Rect r, const plat::MacStr& title, bool isDefault);
// A game screen's button at the right edge of the window, ZBUTTONWIDTH by ZBUTTONHT with its top
// at pixel row `top` (BUTTONYLOC of its slot); button 1 is the default button.
void openRightButton(int id, int top, const plat::MacStr& title, bool enabled);

}  // namespace shell
