/*
 * ABOUTBOX draws an opening line, the four program titles, the version and a hint to resume into
 * whatever window is current. showAboutBox opens modal window 15 for it and waits for a key, a
 * click, a control event or a quit request, then closes the window and goes back to the port in
 * WINDOWNUM.
 */
#include "shell/about.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/hooks.h"
#include "shell/draw.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace shell {

namespace {

void writeAt(const MacStr& text, int x, int y) {
  plat::moveTo(x, y);
  plat::drawString(text);
}

void writeCentred(const MacStr& text, int y) {
  writeAt(text, state().ZCENTERX - plat::stringWidth(text) / 2, y);
}

}  // namespace

void ABOUTBOX() {
  State& s = state();
  CLEARWINDOW();
  writeFont();
  const plat::FontInfo fi = plat::fontInfo();
  const int line = fi.ascent + fi.descent + fi.leading;
  // Class 1 has no place of its own; its first line would sit on the window's top edge at 0.
  int y = s.ZSCREEN == 3 ? 110 : 25;
  writeCentred("Plimkit is a package of four programs:", y);
  y += 2 * line;
  // The four programs' names, one under the other, starting where the widest is centred.
  int widest = 0;
  // The titles come from the hook table, so a row that no program filled has a blank title with a
  // width of 0.
  for (int p = 1; p <= 4; ++p) widest = std::max(widest, plat::stringWidth(programHooks(p).title));
  const int x = s.ZCENTERX - widest / 2;
  for (int p = 1; p <= 4; ++p) {
    writeAt(programHooks(p).title, x, y);
    y += line;
  }
  y += line;
  writeCentred("This is version " + std::to_string(s.ZLATESTVERSION) + "." +
                   std::to_string(s.ZLATESTSUBVERSION),
               y);
  y += 2 * line + 4;
  writeCentred("To resume, press any key or click the mouse.", y);
  plat::flush();
  writeFont();
}

void showAboutBox() {
  State& s = state();
  plat::openWindow(15, "", {s.ZWINDOWX1, s.ZWINDOWY1, s.ZWINDOWX2, s.ZWINDOWY2 + 20},
                   plat::WindowKind::Modal);
  // Drops any text style shadowed for an earlier window 15, so that the current text style is read
  // as the defaults.
  forgetTextStyle(15);
  plat::setPort(15);
  ABOUTBOX();
  plat::flushInput();
  for (;;) {
    const plat::Event e = plat::waitEvent();
    if (plat::quitRequested()) break;
    if (e.kind == plat::EventKind::Key || e.kind == plat::EventKind::MouseDown ||
        e.kind == plat::EventKind::Control)
      break;
  }
  // Discards the event that ended the wait, and any that came after it, before the window below
  // gets control again.
  plat::flushInput();
  plat::closeWindow(15);
  forgetTextStyle(15);
  plat::setPort(s.WINDOWNUM);
}

}  // namespace shell
