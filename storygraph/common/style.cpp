/*
 * Maps colour numbers onto the platform's eight named colours, with 2 replaced by the custom green
 * for setColor. It also sets the current port's text presets.
 */
#include "storygraph/common/style.h"

#include "platform/canvas.h"

namespace sgcommon {

namespace {

// C++ % keeps the sign of the dividend, so 8 is added before the second modulo: -1 gives 7 (black)
// and 10 gives 2.
int wrap8(int32_t index) { return static_cast<int>(((index % 8) + 8) % 8); }

constexpr plat::Color kByIndex[8] = {plat::Color::White, plat::Color::Yellow, plat::Color::Green,
                                     plat::Color::Cyan,  plat::Color::Blue,   plat::Color::Magenta,
                                     plat::Color::Red,   plat::Color::Black};

}  // namespace

plat::RGB plainColor(int32_t index) { return plat::colorRGB(kByIndex[wrap8(index)]); }

void foreIndex(int32_t index) { plat::foreColor(kByIndex[wrap8(index)]); }

plat::RGB setColorRGB(int32_t colorVariable) {
  // Only number 2 differs from plainColor, giving kCustomGreen.
  return wrap8(colorVariable) == 2 ? kCustomGreen : plainColor(colorVariable);
}

void setColor(int32_t colorVariable) { plat::rgbForeColor(setColorRGB(colorVariable)); }

void textStyle(int font, int size, int face) {
  plat::textFont(font);
  plat::textSize(size);
  plat::textFace(face);
}

void showNumbers() { textStyle(plat::kSystemFont, 16, plat::kBold); }
void showButtons() { textStyle(plat::kSystemFont, 14, plat::kBold); }
void showAxes() { textStyle(plat::kApplFont, 16, plat::kBold); }
void showStoryIntro() { textStyle(plat::kApplFont, 14, 0); }
void showStory() { textStyle(plat::kApplFont, 16, 0); }
void showText() { textStyle(plat::kApplFont, 14, 0); }
void showTextIntro() { textStyle(plat::kApplFont, 14, 0); }
void showTextPractice() { textStyle(plat::kApplFont, 14, 0); }
void showTitle() { textStyle(plat::kApplFont, 18, plat::kBold); }
void showSmall() { textStyle(plat::kApplFont, 12, 0); }
void showTextBold() { textStyle(plat::kApplFont, 14, plat::kBold); }

}  // namespace sgcommon
