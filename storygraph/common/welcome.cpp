/*
 * Opens the welcome window and the about box, drawing their text into each window's port.
 */
#include "storygraph/common/welcome.h"

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/window.h"
#include "storygraph/common/style.h"

namespace sgcommon {

// With a 960-pixel window the centre is 480. For example, a width of 301 gives 480 - 150.5 =
// 329.5, truncated to 329.
int helloTitleX(int width) {
  // The centre minus half the width, as a real, then truncated toward zero.
  return static_cast<int>(480.0f - static_cast<float>(width) / 2.0f);
}

void hello(int win, const plat::MacStr& title, plat::RGB titleColor) {
  // Seeds the random generator, then draws the title in the given colour on baseline 195 and the
  // prompt in black.
  plat::seedRandomFromSystem();
  plat::openWindow(win, "Welcome", plat::Rect{0, 0, 960, 575});
  plat::setPort(win);
  plat::penSize(2, 2);
  textStyle(plat::kApplFont, 48, plat::kBold | plat::kItalic);
  plat::rgbForeColor(titleColor);
  plat::moveTo(helloTitleX(plat::stringWidth(title)), 195);
  plat::drawString(title);
  plat::foreColor(plat::Color::Black);
  textStyle(plat::kApplFont, 14, plat::kBold);
  plat::addStaticText(win, 72, plat::Rect{1, 315, 960, 332},
                      "Select from the Programs menu at the top of the screen.", 1);
  plat::flush();
}

plat::MacStr aboutTitle(const plat::MacStr& appName) { return "About \"" + appName + "\""; }

void aboutBox(int win, const plat::MacStr& appName) {
  const plat::MacStr title = aboutTitle(appName);
  // Reusing an open about box removes its controls first, so the two text fields are not added
  // twice.
  if (plat::windowExists(win)) {
    plat::selectWindow(win);
    plat::removeAllControls(win);
  } else {
    plat::openWindow(win, title, plat::Rect{0, 0, 600, 634});
  }
  plat::setPort(win);
  textStyle(plat::kApplFont, 14, plat::kBold);
  plat::addStaticText(win, 1, plat::Rect{0, 60, 600, 77}, title, 1);
  // The second line keeps the application font at 14 but drops bold.
  plat::textFace(0);
  plat::addStaticText(win, 2, plat::Rect{0, 110, 600, 150}, "This is version 3.1", 1);
  plat::flush();
}

}  // namespace sgcommon
