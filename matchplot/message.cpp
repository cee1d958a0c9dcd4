#include "matchplot/message.h"

#include <algorithm>

#include "equation/line.h"
#include "equation/state.h"
#include "graph/state.h"
#include "matchplot/state.h"
#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/state.h"

namespace matchplot {

void openMessageField(int field, int lines) {
  const shell::State& z = shell::state();
  shell::writeFont();
  const plat::FontInfo fi = plat::fontInfo();
  // The field's text sits on the row's baseline, where the line's own messages are drawn.
  const int top = z.ZYOFF + shell::scaled(z.WT) + z.ZYCORRECTION - fi.ascent;
  const int height = lines * z.ZTEXTHT - (z.ZSCREEN == 1 ? 1 : 0);
  plat::addStaticText(z.WINDOWNUM, field, {z.ZWX1, top, z.ZWX2, top + height}, " ", 1);
}

void MXMESSAGEFIELD() { openMessageField(kMatchplotMessageField); }

void SHOWEDITMESS() {
  const shell::State& z = shell::state();
  const int field = z.ZPROGRAM == 2 ? kMatchplotMessageField : kVorbitMessageField;
  const int win = z.WINDOWNUM;
  if (plat::controlExists(win, field)) {
    // Static text is transparent: what was drawn under it must go first.
    plat::eraseRect(plat::controlRect(win, field));
    plat::setControlTitle(win, field, equation::state().EDITMESS);
  }
  if (z.ZPROGRAM == 2 && state().MXSHOWANSWER) MXANSWERLINE();
  plat::flush();
}

void MXCLEARMESSAGE() {
  equation::State& e = equation::state();
  e.EDITMESS = " ";
  e.QERROR = e.POSTQMESS = e.QMSTATE = 0;
  SHOWEDITMESS();
}

void MXANSWERLINE() {
  shell::State& z = shell::state();
  shell::writeFont();
  const plat::MacStr text = "An answer is " + state().AN;
  plat::MacStr shown = text;
  std::erase(shown, '^');  // the renderer raises the digit after "^" and draws no mark
  const int x = std::max(4, (z.ZWX2 - z.ZWX1) / 2 - 40 - plat::stringWidth(shown));
  const int16_t screenCoords = z.ZSCREENCOORDS, prop = z.ZPROP;
  z.ZSCREENCOORDS = -1;
  z.ZPROP = -1;
  z.ZX = static_cast<int16_t>(x);
  z.ZY = graph::state().MOUSEMESSYSCR;
  z.ZA = text;
  shell::PUTWRITE();
  z.ZSCREENCOORDS = screenCoords;
  z.ZPROP = prop;
  plat::flush();
}

void installMessages() { equation::lineHooks().MXCLEARMESSAGE = MXCLEARMESSAGE; }

}  // namespace matchplot
