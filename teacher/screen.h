// What the Teacher Options screens are made of: texts as static fields in the window's text
// styles, placed by logical rows, and the buttons they wait on.
#pragma once
#include "platform/types.h"

namespace teacher {

// The text styles of the screens.
enum class Style { Header, Text, TextBold, TextBoldUnderlined, General, Write };
void useStyle(Style style);

// Closes every button and field and clears the window.
void clearScreen();
// Waits for one event with the arrow cursor; a menu action leaves the screen through the
// dispatcher.
void waitOrLeave();
// Waits until Return (or a click on the Return button); a menu action leaves.
void waitForReturn();

// Static field `id` holding `text` with its first baseline on logical row `row`, from pixel
// `left` to `right`, as many lines high as the text takes there (a CR starts a line). Returns
// the logical row just below it. justification: 0 left, 1 centred.
int textField(int id, int row, int left, int right, const plat::MacStr& text, Style style,
              int justification = 0);
// The same with the field's top at pixel row `top`; returns the pixel row below it.
int textFieldAt(int id, int top, int left, int right, const plat::MacStr& text, Style style,
                int justification = 0);
// The same, centred across the window.
int centredText(int id, int row, const plat::MacStr& text, Style style);
// The left and right pixel ends of the text blocks of a screen: 6 logical units in on the small
// screen class, 32 on the others.
void blockMargins(int& left, int& right);
// Pixel height of a line in the current font.
int lineHeight();
// Pixel column of a logical x and row of the baseline of a logical row.
int pixX(int x);
int baselineY(int row);

// Field 26, where the records code says what it waits for, opened empty across the foot of the
// window when the screen has none. True when it was opened here.
bool openWaitLine();

// A push button; a default (Return) button becomes ZBUTTONRETURN and gets the frame margin.
void button(int id, plat::Rect r, const plat::MacStr& title, bool isReturn = false);
// A button `width` pixels wide and half a button high, its top on logical row `row`.
plat::Rect buttonAt(int left, int row, int width);

// Field numbers that the screens share with the key filter and the records code.
constexpr int kTitleField = 84, kLimitField = 85, kNameField = 94, kDateField = 97;
constexpr int kMessageField = 26;   // the records code writes its waiting message there
constexpr int kFirstText = 40;      // texts of a screen are numbered from here up

}  // namespace teacher
