/*
 * Thin helpers that map Fleeton's numbered text fields and buttons onto platform controls, plus
 * integer-to-text conversion. makeField passes the alignment to the platform as 0 for left, 1 for
 * centre and -1 for right.
 */
#include "fleeton/look.h"

#include <charconv>

#include "platform/canvas.h"
#include "platform/controls.h"

namespace fleeton {

void backIndex(int32_t index) { plat::rgbBackColor(sgcommon::plainColor(index)); }

plat::MacStr shownum(int n) {
  // Sixteen characters are more than the 11 a 32-bit int needs with its sign. std::to_chars writes
  // no terminator, so the text is built from the range buf to r.ptr.
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return plat::MacStr(buf, r.ptr);
}

void makeField(int win, int id, plat::Rect r, const plat::MacStr& text, Align align) {
  plat::addStaticText(win, id, r, text, align == Align::Left ? 0 : align == Align::Center ? 1 : -1);
}

void setField(int win, int id, const plat::MacStr& text) {
  // The existence check lets callers clear fields that a window may not have.
  if (plat::controlExists(win, id)) plat::setControlTitle(win, id, text);
}

void makeButton(int win, int id, plat::Rect r, const plat::MacStr& title) {
  plat::addPushButton(win, id, r, title);
  plat::enableControl(win, id, true);
  plat::showControl(win, id, false);
}

void showButton(int win, int id, bool enabled) {
  plat::showControl(win, id, true);
  plat::enableControl(win, id, enabled);
}

void hideButton(int win, int id) { plat::showControl(win, id, false); }

}  // namespace fleeton
