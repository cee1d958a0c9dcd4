/*
 * Builds the Teacher Options screens out of window controls. Texts become static fields,
 * positioned by logical rows or pixel rows, and each placing call returns the position just below
 * so the next text can be stacked under it. useStyle selects the screen's fonts, and every placing
 * call switches back to the write font afterwards. The wait helpers show the arrow cursor and
 * leave through the shell's menu dispatcher when a menu action arrives. Buttons, the Return-button
 * frame and the wait line at the foot of the window are set up here as well.
 */
#include "teacher/screen.h"

#include <algorithm>

#include "platform/platform.h"
#include "records/rangelock.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace teacher {

namespace {
shell::State& Z() { return shell::state(); }
}  // namespace

void useStyle(Style style) {
  const shell::State& z = Z();
  switch (style) {
    case Style::Header: shell::useFont(z.ZHEADERSIZE, z.ZHEADERFACE); break;
    case Style::Text: shell::useFont(z.ZOTTEXTSIZE, z.ZOTTEXTFACE); break;
    case Style::TextBold: shell::useFont(z.ZOTTEXTSIZE, z.ZOTTEXTFACE | plat::kBold); break;
    case Style::TextBoldUnderlined:
      shell::useFont(z.ZOTTEXTSIZE, z.ZOTTEXTFACE | plat::kBold | plat::kUnderline);
      break;
    case Style::General: shell::useFont(z.ZTEXTSIZE, z.ZTEXTFACE); break;
    case Style::Write: shell::writeFont(); break;
  }
}

void clearScreen() {
  shell::CLOSEALLBUTTONS();
  shell::CLOSEALLFIELDS();
  shell::CLEARWINDOW();
}

// Measures the font currently selected, so call it after useStyle.
int lineHeight() {
  const plat::FontInfo f = plat::fontInfo();
  return f.ascent + f.descent + f.leading;
}

int pixX(int x) { return shell::logToPixX(x); }
int baselineY(int row) { return shell::logToPixY(row) + Z().ZYCORRECTION; }

int textFieldAt(int id, int top, int left, int right, const plat::MacStr& text, Style style,
                int justification) {
  useStyle(style);
  // The line count is taken at the field's own width. The height adds 2 pixels, so 3 lines at a
  // 12-pixel line height give a field 38 pixels high.
  const int lines = plat::staticTextLines(Z().WINDOWNUM, text, right - left);
  const int height = lines * lineHeight() + 2;
  plat::addStaticText(Z().WINDOWNUM, id, {left, top, right, top + height}, text, justification);
  shell::writeFont();
  return top + height;
}

int textField(int id, int row, int left, int right, const plat::MacStr& text, Style style,
              int justification) {
  const shell::State& z = Z();
  useStyle(style);
  const int top = baselineY(row) - plat::fontInfo().ascent;
  const int bottom = textFieldAt(id, top, left, right, text, style, justification);
  // The next row: the block's height in logical units, rounded up.
  return row + ((bottom - top) * z.ZSCALED + z.ZSCALEN - 1) / z.ZSCALEN;
}

void blockMargins(int& left, int& right) {
  const int margin = Z().ZSCREEN == 1 ? 6 : 32;
  left = pixX(margin);
  // The margins are mirrored across the logical width of 320, so the small screen spans 6 to 314
  // and the others 32 to 288.
  right = pixX(320 - margin);
}

void waitOrLeave() {
  plat::setCursor(plat::Cursor::Arrow);   // whatever was busy before is done
  shell::WAITEVENT();
  // A menu action leaves through jumpTo and does not return here, so callers only see events that
  // are not menu actions.
  if (Z().ZMENUAFLAG != 0) shell::jumpTo(shell::MENUACTION);
}

void waitForReturn() {
  shell::VALIDATEWINDOW();
  // A key or click that is not Return (13) just waits again.
  do waitOrLeave(); while (Z().ZK != 13);
}

int centredText(int id, int row, const plat::MacStr& text, Style style) {
  const shell::State& z = Z();
  return textField(id, row, z.ZWX1 + 2, z.ZWX2 - 2, text, style, 1);
}

bool openWaitLine() {
  const shell::State& z = Z();
  // A screen that already has field 26, such as the section list's message line, keeps its own and
  // gets no second one.
  if (plat::controlExists(z.WINDOWNUM, kMessageField)) return false;
  useStyle(Style::Text);
  const int left = z.ZWX1 + 4, right = z.ZWX2 - 4;
  const int lines = plat::staticTextLines(z.WINDOWNUM, records::kWriterWaitMessage, right - left);
  // The line is sized for the records code's waiting message, even though it opens empty, so that
  // message fits when it is written. It ends 4 pixels above the window's bottom edge.
  const int top = z.ZWY2 - 4 - lines * lineHeight() - 2;
  plat::addStaticText(z.WINDOWNUM, kMessageField, {left, top, right, z.ZWY2 - 4}, "", 1);
  shell::writeFont();
  return true;
}

void button(int id, plat::Rect r, const plat::MacStr& title, bool isReturn) {
  shell::State& z = Z();
  if (isReturn) {
    const int m = z.gqzXFrame;
    // The default button is widened by gqzXFrame on every side, leaving room for its frame.
    r = {r.left - m, r.top - m, r.right + m, r.bottom + m};
  }
  shell::openButton(id, r, title, isReturn);
  if (isReturn) z.ZBUTTONRETURN = static_cast<int16_t>(id);
}

plat::Rect buttonAt(int left, int row, int width) {
  const int top = shell::logToPixY(row);
  return {left, top, left + width, top + Z().ZBUTTONHALFHT};
}

}  // namespace teacher
