// storygraph/common: what Storygraph and Fleeton share — colour numbers, the text presets, the
// welcome window and the about box. This folder links nothing but platform/.
//
// Colour numbers (taken modulo 8): 0 white, 1 yellow, 2 green, 3 cyan, 4 blue, 5 magenta,
// 6 red, 7 black. Every routine here draws into the current port (plat::setPort).
#pragma once
#include <cstdint>
#include "platform/types.h"

namespace sgcommon {

// The green both programs use through setColor and for the welcome title.
inline constexpr plat::RGB kCustomGreen{12302, 47528, 7625};

// The plain colour of a colour number (2 is the plain green here).
plat::RGB plainColor(int32_t index);
// Foreground from a colour number selected directly: the plain colour, plain green for 2.
void foreIndex(int32_t index);
// The program's setColor: the caller passes its colour variable (Storygraph LCOLOR, Fleeton LC).
// Foreground is the plain colour of the number modulo 8, the custom green for 2.
void setColor(int32_t colorVariable);
// The RGB setColor would give for a colour variable (tests, pictures).
plat::RGB setColorRGB(int32_t colorVariable);

// Text presets: each sets the current port's font, size and style, for drawing and for the
// static text fields created afterwards; none touches the text mode.
// Font 0 is the system font, font 1 the application font.
void textStyle(int font, int size, int face);
void showNumbers();       // 0, 16, bold: answer numbers and graph labels
void showButtons();       // 0, 14, bold
void showAxes();          // 1, 16, bold
void showStoryIntro();    // 1, 14, plain
void showStory();         // 1, 16, plain
void showText();          // 1, 14, plain (both programs)
void showTextIntro();     // 1, 14, plain
void showTextPractice();  // 1, 14, plain
void showTitle();         // 1, 18, bold (Fleeton)
void showSmall();         // 1, 12, plain (Fleeton)
void showTextBold();      // 1, 14, bold (Fleeton)

}  // namespace sgcommon
