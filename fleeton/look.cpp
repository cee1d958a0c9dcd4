#include "fleeton/look.h"

#include <algorithm>
#include <charconv>

#include "platform/canvas.h"
#include "platform/controls.h"

namespace fleeton {

void backIndex(int32_t index) { plat::rgbBackColor(sgcommon::plainColor(index)); }

plat::MacStr shownum(int n) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return plat::MacStr(buf, r.ptr);
}

// Static text fields of the layer are left-aligned; a centred or right-aligned one is placed by
// the width of its widest line in the current text style, which is the style the field takes.
void makeField(int win, int id, plat::Rect r, const plat::MacStr& text, Align align) {
  if (align != Align::Left) {
    int widest = 0;
    size_t from = 0;
    while (from <= text.size()) {
      size_t to = text.find('\r', from);
      if (to == plat::MacStr::npos) to = text.size();
      widest = std::max(widest, plat::stringWidth(text.substr(from, to - from)));
      from = to + 1;
    }
    const int room = r.width() - widest - 1;  // one pixel of slack keeps the line from wrapping
    if (room > 0) r.left += align == Align::Center ? room / 2 : room;
  }
  plat::addStaticText(win, id, r, text);
}

void setField(int win, int id, const plat::MacStr& text) {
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
