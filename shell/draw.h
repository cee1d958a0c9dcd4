// The logical 320×200 space, the drawing primitives on the shell's variables, and the
// marked-up text renderer PUTWRITE.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace shell {

// A scaled length: n logical units in pixels (ZSCALEN × n ÷ ZSCALED, truncated).
int scaled(int n);
// Logical point to pixel, one axis each.
int logToPixX(int x);
int logToPixY(int y);

void MOVERAW();        // pen to pixel (ZX1, ZY1)
void MOVESCALED();     // pen to logical (ZX1, ZY1)
void PIXTOLOGICAL();   // (ZX0, ZY0) := logical point of pixel (ZX1, ZY1)
void ERASELOGRECT();   // erase logical (ZX1,ZY1)-(ZX2,ZY2), one pixel past right and bottom
void INVERTSEL();      // the equation line's selection box from ZX1..ZX2 on row ZARROWY
void DRAWLINE();       // pixel line (ZX1,ZY1)-(ZX2,ZY2) in colour ZLCOLOR, pen mode ZLMODE
void SETFORECOLOR();   // drawing colour := ZCOLOR(ZFOREGNDCOLOR)
void SETBACKCOLOR();   // background colour := ZCOLOR(ZBACKGNDCOLOR)
void LIGHTGRAY();
void DARKGRAY();
void PUTWRITE();       // the text ZA at (ZX, ZY)
void PUTCHAR();        // one character ZACHAR at the pen (internal to PUTWRITE)
void CENTERZA();       // ZA centred on ZCENTERX at logical row ZY
// `text` centred through the renderer at logical row `row`, in proportional spacing.
void centreAtRow(int row, const plat::MacStr& text);
// `text` as it stands, without mark-up (a user's own text), centred on ZCENTERX with its
// baseline at logical row `row`, in the font and text mode in force.
void centreAsItStands(int row, const plat::MacStr& text);
void JUSTRETURN();

// The text style of the current port. Set it through these so that PUTWRITE knows the size and
// face in force (the platform does not report them).
void setTextFont(int font);
void setTextSize(int size);
void setTextFace(int face);
int currentTextSize();
int currentTextFace();
int currentTextFont();
void forgetTextStyle(int win);

// Helpers on the current port.
void useFont(int size, int face);      // ZFONT at size and face
void writeFont();                      // ZFONT, ZWRITESIZE, ZWRITEFACE
void headerFont();                     // ZFONT, ZHEADERSIZE, ZHEADERFACE
void subheaderFont();                  // ZFONT, ZSUBHEADERSIZE, ZSUBHEADERFACE
int lineHeight();                      // one text line of the font in force
void penSizeNormal();                  // ZPENSIZEX × ZPENSIZEY
// Colour number (0..7) to the platform colour.
int colorNumberToPlat(int colorNumber);

}  // namespace shell
