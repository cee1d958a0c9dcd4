// The welcome window and the about box that Storygraph and Fleeton share, parametrised by the
// program's title, title colour and window numbers.
#pragma once
#include "platform/types.h"

namespace sgcommon {

// Hello: seeds the random source from the system, opens window `win` "Welcome" (960×575,
// centred), pen 2×2, draws `title` in the application font 48 point bold italic in
// `titleColor`, centred on x 480 with its baseline at y 195, then creates static text field 72
// (1,315,960,332; application font 14 bold, black) "Select from the Programs menu at the top
// of the screen.". Leaves `win` as the current port.
// Storygraph: hello(1, "Storygraph", kCustomGreen). Fleeton: hello(1, "Fleeton!", plainColor(6)).
void hello(int win, const plat::MacStr& title, plat::RGB titleColor);

// The x where hello starts a title of pixel width w: 480 - w/2, truncated toward zero.
int helloTitleX(int width);

// About box: window `win` (600×634, centred) titled  About "<appName>" ; field 1 repeats the
// title (application font 14 bold, 0,60,600,77), field 2 "This is version 3.1" (14 plain,
// 0,110,600,150). An open `win` is brought to the front and refilled. Leaves `win` current.
// Storygraph: aboutBox(4, "Storygraph"). Fleeton: aboutBox(7, "Fleeton").
void aboutBox(int win, const plat::MacStr& appName);

// The about box's title and field 1 text:  About "<appName>".
plat::MacStr aboutTitle(const plat::MacStr& appName);

}  // namespace sgcommon
