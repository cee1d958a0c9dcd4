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

void PIXTOLOGICAL(int x);          // ZX0 := logical x of pixel column x
// Erases logical (x1, y1)-(x2, y2), one pixel past the right and bottom.
void ERASELOGRECT(int x1, int y1, int x2, int y2);
// Inverts the equation line's selection box from logical column x1 to x2 on row ZARROWY.
void INVERTSEL(int x1, int x2);
// The pixel line (x1, y1)-(x2, y2) in colour number `color`, pen mode `mode` (0 copy, 1 or,
// 2 xor, -1 bic; any other value leaves the pen mode as it is).
void DRAWLINE(int x1, int y1, int x2, int y2, int color, int mode);
void SETFORECOLOR();   // drawing colour := ZCOLOR(ZFOREGNDCOLOR)
void SETBACKCOLOR();   // background colour := ZCOLOR(ZBACKGNDCOLOR)
void LIGHTGRAY();
void DARKGRAY();
void PUTWRITE();       // the text ZA at (ZX, ZY)
void CENTERZA();       // ZA centred on ZCENTERX at logical row ZY
// `text` centred through the renderer at logical row `row`, in proportional spacing.
void centreAtRow(int row, const plat::MacStr& text);
// `text` as it stands, without mark-up (a user's own text), centred on ZCENTERX with its
// baseline at logical row `row`, in the font and text mode in force.
void centreAsItStands(int row, const plat::MacStr& text);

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
