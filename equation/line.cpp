/*
 * Runs the equation line on screen. EQLINEPLACE computes the frame, the columns and the caret
 * origin for the play mode, and the text is drawn at 8 logical units per column. The caret is a
 * line drawn in the fore or background colour. onePass takes one event: it erases a shown message,
 * then handles menus, buttons, clicks, drags and keys, and runs the checker on Return. The start
 * entries chain into EQEDITLOOP, and EDITLOOPEXIT jumps to the program's handler. installEditor
 * registers these entries with the graph, the shell and display().
 */
#include "equation/line.h"

#include <algorithm>

#include "equation/checker.h"
#include "equation/display.h"
#include "equation/keys.h"
#include "equation/selection.h"
#include "equation/state.h"
#include "graph/service.h"
#include "graph/state.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace equation {

LineHooks& lineHooks() {
  static LineHooks h;
  return h;
}

namespace {

shell::State& Z() { return shell::state(); }
graph::State& G() { return graph::state(); }

// First character of QS that lies in column `column` (0 = the line's first column).
std::size_t charOfColumn(int column) {
  const plat::MacStr& qs = state().QS;
  std::size_t i = 0;
  for (int c = 0; i < qs.size() && c < column; ++i)
    if (qs[i] != '^') ++c;
  return i;
}

// Draws one column's text at logical x: through the renderer, except the renderer's own
// mark-up characters, which a pasted text may hold and which are drawn as they stand.
void drawColumn(int logicalX, const plat::MacStr& piece) {
  const unsigned char c = static_cast<unsigned char>(piece[0]);
  if (c == '|' || c == '~' || c == '@') {
    shell::useFont(Z().ZEQARROWSIZE, Z().ZEQARROWFACE);
    plat::moveTo(shell::logToPixX(logicalX),
                 Z().ZYCORRECTION + shell::logToPixY(state().QY));
    plat::drawChar(c);
    shell::writeFont();
    return;
  }
  Z().ZA = c == '?' ? plat::MacStr("|1B") : piece;  // a pending exponent shows the key's glyph
  Z().ZX = static_cast<int16_t>(logicalX);
  Z().ZY = static_cast<int16_t>(state().QY);
  EQFONTPRINT();
}

// The text at a fixed pitch of 8 logical units per column; "^" and its digit share one.
void drawTextAt(int logicalX, const plat::MacStr& text) {
  // The fixed pitch needs ZPROP at 0 while drawing; the caller's value is restored afterwards.
  const int16_t prop = Z().ZPROP;
  Z().ZPROP = 0;
  int x = logicalX;
  for (std::size_t i = 0; i < text.size();) {
    // A "^" is drawn together with its digit as one two-character piece in a single column.
    const std::size_t n = text[i] == '^' ? 2 : 1;
    const plat::MacStr piece = text.substr(i, n);
    i += n;
    if (piece == "^") break;  // a lone "^" at the end takes no column
    drawColumn(x, piece);
    x += 8;
  }
  Z().ZPROP = prop;
  plat::flush();
}

// Erases from column `column` to the inside of the frame's right edge and redraws the text.
void redrawFrom(int column) {
  State& s = state();
  // The erase never starts left of the inside of the frame.
  const int left = std::max(s.ZEQFRAMEX1 + 1, shell::logToPixX(8 * (s.QSTART + column)));
  plat::eraseRect({left, s.ZEQFRAMEY1 + 1, s.ZEQFRAMEX2 - 1, s.ZEQFRAMEY2 - 1});
  drawTextAt(8 * (s.QSTART + column), s.QS.substr(charOfColumn(column)));
  // The erase may have removed the caret, so it is drawn again.
  if (s.QEDITON && Z().ZATEQARROW) CARETON();
}

void invertColumns(int from, int to) {
  State& s = state();
  if (from == to) return;
  G().ZX1 = static_cast<int16_t>(8 * (s.QSTART + from));
  G().ZX2 = static_cast<int16_t>(8 * (s.QSTART + to));
  shell::INVERTSEL(G().ZX1, G().ZX2);
}

// The caret line at (ZCURSORX, ZCURSORY) in the current colour.
void caretLine() {
  const State& s = state();
  const int x = shell::logToPixX(s.ZCURSORX), y = shell::logToPixY(s.ZCURSORY);
  plat::penSize(1, 1);
  switch (Z().ZSCREEN) {
    case 3: plat::moveTo(x, y); plat::lineTo(x, y - 27); break;
    case 2: plat::moveTo(x, y); plat::lineTo(x, y - 18); break;
    default: plat::moveTo(x, y - 2); plat::lineTo(x, y - 14); break;
  }
  shell::penSizeNormal();
  plat::flush();
}

void caretAtLine(bool on) {
  State& s = state();
  // When ZATEQARROW is 0 the caret is neither drawn nor erased.
  if (!Z().ZATEQARROW) return;
  // The caret line is drawn at QCX and QCY.
  s.ZCURSORX = s.QCX;
  s.ZCURSORY = s.QCY;
  on ? CARETON() : CARETOFF();
}

bool textEmpty() { return state().QS.empty(); }

// Button 1 (the program's default button) follows the line: dimmed while there is nothing to
// send, or while Return belongs to button 2.
void buttonOneState() {
  const int win = Z().WINDOWNUM;
  if (!plat::controlExists(win, 1)) return;
  // With ZBUTTONFRAME 2, Return belongs to button 2, so button 1 stays dimmed.
  if (Z().ZBUTTONFRAME == 2) {
    if (plat::controlEnabled(win, 1)) plat::enableControl(win, 1, false);
  } else if (Z().ZBUTTONFRAME == 1) {
    const bool on = !textEmpty();
    if (plat::controlEnabled(win, 1) != on) plat::enableControl(win, 1, on);
    if (on && plat::defaultButton(win) != 1) plat::setDefaultButton(win, 1);
  }
}

bool clickInButtonOne() {
  const int win = Z().WINDOWNUM;
  if (Z().ZMOUSEZERO == 0 || !plat::controlExists(win, 1)) return false;
  return plat::controlRect(win, 1).contains({Z().ZMSONE, Z().ZMSTWO});
}

bool insideFrame(int x, int y) {
  const State& s = state();
  return x >= s.ZEQFRAMEX1 && x <= s.ZEQFRAMEX2 && y >= s.ZEQFRAMEY1 && y <= s.ZEQFRAMEY2;
}

// These are the inverse of EQLINEPLACE's logical-to-pixel mapping: pixel offset times ZSCALED over
// ZSCALEN.
int logicalX(int pixelX) { return Z().ZSCALED * (pixelX - Z().ZXOFF) / Z().ZSCALEN; }
int logicalY(int pixelY) { return Z().ZSCALED * (pixelY - Z().ZYOFF) / Z().ZSCALEN; }

// A click in the frame: caret placement, drag selection, Shift-extension, double click.
void EQTEXTDRAG(int px, int py, int clicks, bool released) {
  State& s = state();
  if (s.QSELAREA == 2) SELCLEAR();
  // An empty line has nothing to place the caret in or select; only the caret is shown.
  if (textEmpty()) {
    s.QEDITON = -1;
    caretAtLine(true);
    return;
  }
  const bool shift = Z().ZSHIFTKEY != 0;
  s.ZDRAGKIND = 1;
  // Shift-click while editing extends the selection (ZDRAGKIND 2); a plain click on selected text
  // first clears it.
  if ((shift && s.QEDITON) || textSelected()) {
    if (shift) {
      s.ZDRAGKIND = 2;
    } else {
      SELCLEAR();
    }
  }
  if (s.ZDRAGKIND == 1) {
    const int p = columnAt(logicalX(px));
    EQCURSORMOVE(s.QCXS + 8 * p);
    // A double click selects the whole line, also when its button is up by the time it is read.
    if (clicks >= 2) {
      while (plat::mouseButton()) plat::pauseTicks(1);
      if (Z().ZSHIFTKEY) return;
      selectAll();
      return;
    }
    // A click already released needs no drag. Otherwise the column is stored as the anchor for
    // dragTo.
    if (released || !plat::mouseButton()) return;
    s.MBASECPOS = s.OLDCPOS = p;
  }
  int x = px, y = py;
  for (;;) {
    const int lx = logicalX(x), ly = logicalY(y);
    // dragTo follows the mouse only within a band around the line: from 4 units above to 18 below
    // QY, and one column beyond each end of the text.
    if (ly >= s.QY - 4 && ly <= s.QY + 18 && lx >= 8 * s.QSTART - 8 &&
        lx <= 8 * (s.QSTART + s.QLEFT + s.QRIGHT) + 8)
      dragTo(columnAt(lx));
    if (!plat::mouseButton()) break;
    plat::pauseTicks(1);
    const plat::Point m = plat::mouseLocal(Z().WINDOWNUM);
    x = m.h;
    y = m.v;
  }
}

// A click outside the frame: clear the selection, then follow the mouse while it is held.
void clickElsewhere() {
  SELCLEAR();
  while (plat::mouseButton()) {
    const plat::Point m = plat::mouseLocal(Z().WINDOWNUM);
    if (insideFrame(m.h, m.v)) {
      EQTEXTDRAG(m.h, m.v, 1, false);
      return;
    }
    // When the held mouse comes into the frame it becomes a text drag, and when it comes onto the
    // list it becomes a list click; otherwise the loop polls each tick until release.
    if (lineHooks().onList && lineHooks().onList(m.h, m.v) && lineHooks().LISTCLICK) {
      // The list takes the entry under the mouse now, not where the button went down.
      Z().ZMSONE = static_cast<int16_t>(m.h);
      Z().ZMSTWO = static_cast<int16_t>(m.v);
      lineHooks().LISTCLICK();
      return;
    }
    plat::pauseTicks(1);
  }
}

EditCommand commandOf(int item) {
  const shell::State& z = Z();
  if (item == z.ZMENUCUT) return EditCommand::Cut;
  if (item == z.ZMENUCOPY) return EditCommand::Copy;
  if (item == z.ZMENUPASTE) return EditCommand::Paste;
  if (item == z.ZMENUCLEAR) return EditCommand::Clear;
  return EditCommand::Other;
}

// EQCLEARALL: the line emptied, the caret at its start, the frame drawn again.
void clearAll() {
  EQFRAMECLEAR();
  // With ZBUTTONFRAME 2, Return is handed back to button 1.
  if (Z().ZBUTTONFRAME == 2) shell::RETURNISONE();
  clearLine();
  EQFRAMEDRAW();
}

enum class Pass { Top, Entry, Leave };

// One event of the input loop: the wait, the message erased by the next event, then a menu
// action, an Edit command, the buttons, a click, and a key (Return checks the equation).
Pass onePass() {
  State& s = state();
  shell::State& z = Z();
  // A text selection or Curvelab's list selection can be cut, copied and cleared.
  if (textSelected() || listSelected()) shell::CUTCOPYON(); else shell::CUTCOPYOFF();
  shell::PASTEON();
  buttonOneState();
  z.ZSHOWMOUSE = s.QFLAG == 11 ? 0 : z.ZSHOWMOUSEOK;
  z.ZCHECKCURSOR = -1;
  shell::WAITEVENT();
  z.ZSHOWMOUSE = 0;
  shell::GETMODKEYS();
  shell::writeFont();
  // A shown message is erased by the next event, except a menu action while Return belongs to
  // button 2. A click on a dimmed button 1 in that state also leaves the message standing and ends
  // the pass.
  if (s.QMSTATE != 0 && !(z.ZMENUAFLAG != 0 && z.ZBUTTONRETURN == 2)) {
    const int win = z.WINDOWNUM;
    if (z.ZBUTTONRETURN == 2 && plat::controlExists(win, 1) && !plat::controlEnabled(win, 1) &&
        clickInButtonOne())
      return Pass::Top;
    EQMSGERASE();
    s.QMSTATE = 0;
    if (z.ZBUTTONFRAME == 2) shell::RETURNISONE();
  }
  if (z.ZMENUAFLAG != 0) {
    if (z.ZBUTTONRETURN != 2 && s.QSELSTATE != 0) SELCLEAR();
    return Pass::Leave;
  }
  if (s.QSELSTATE != 0 && z.ZBUTTON >= 1) SELCLEAR();
  const auto qa = s.QS.substr(0, std::clamp(s.QSX, 0, static_cast<int>(s.QS.size())));
  // A menu choice or a click first drops a pending "?" at the caret.
  if ((z.ZMENUZERO >= 1 || z.ZMOUSEZERO != 0) && !qa.empty() && qa.back() == '?') EQDELLEFT();
  if (z.ZMENUZERO == 2) {
    editCommand(commandOf(z.ZMENUONE));
    return Pass::Top;
  }
  if (z.ZBUTTON == 2) {
    clearAll();
    return Pass::Entry;
  }
  // Buttons 3 and up leave the line with ZK 27 and QEXIT 1, so EDITLOOPEXIT takes the program's
  // button entry.
  if (z.ZBUTTON >= 3) {
    if (z.ZPART == 2 && z.ZBUTTON == 3 && z.ZBUTTONFRAME == 2) shell::RETURNISONE();
    z.ZK = 27;
    s.QEXIT = 1;
    return Pass::Leave;
  }
  if (z.ZMOUSEZERO != 0) {
    const int x = z.ZMSONE, y = z.ZMSTWO;
    // The size of ZMOUSEZERO is the click count, and its sign tells whether the button was already
    // up.
    const int clicks = z.ZMOUSEZERO < 0 ? -z.ZMOUSEZERO : z.ZMOUSEZERO;
    const bool released = z.ZMOUSEZERO > 0;
    LineHooks& h = lineHooks();
    if (insideFrame(x, y)) {
      EQTEXTDRAG(x, y, clicks, released);
    } else if (z.ZPART == 2 && h.onList && h.onList(x, y) && h.LISTCLICK) {
      h.LISTCLICK();
    } else if (z.ZPART == 2 && h.onGrid && h.onGrid(x, y) && h.SETZOOMCENTER) {
      h.SETZOOMCENTER();
    } else if (!released) {
      clickElsewhere();
    } else {
      SELCLEAR();
    }
    return Pass::Top;
  }
  if (z.ZK < 1) return Pass::Top;
  switch (handleKey(z.ZK, z.ZSHIFTKEY != 0, z.ZPART)) {
    case KeyResult::LoopTop: return Pass::Top;
    case KeyResult::Reenter: return Pass::Entry;
    case KeyResult::PracticeExit: return Pass::Leave;
    case KeyResult::ClearAll: clearAll(); return Pass::Entry;
    case KeyResult::Check: break;
  }
  // A rejected equation shows its message and re-enters the loop; an accepted one leaves with
  // QEXIT 0, which selects the program's accepted entry.
  if (checkEquation(z.ZPART) != 0) {
    EQERROR();
    return Pass::Entry;
  }
  s.QEXIT = 0;
  return Pass::Leave;
}

[[noreturn]] void enter(int mode) {
  // QSERVICE runs the entry for `mode`, after which control passes to EDITLOOPEXIT, which does not
  // return.
  Z().ZY = Z().VT;
  graph::QSERVICE(mode);
  EDITLOOPEXIT();
}

}  // namespace

void EQFONTPRINT() {
  shell::useFont(Z().ZEQARROWSIZE, Z().ZEQARROWFACE);
  shell::PUTWRITE();
  shell::writeFont();
}

void CARETON() {
  // While Curvelab's list holds the selection the line shows no caret.
  if (listSelected())
    plat::foreColor(static_cast<plat::Color>(shell::colorNumberToPlat(Z().ZBACKGND)));
  else
    shell::SETFORECOLOR();
  caretLine();
  shell::SETFORECOLOR();
  // The caret state and the time of the last change are recorded.
  Z().ZCARETSTATE = -1;
  Z().ZCARETLASTDONE = plat::ticks();
}

void CARETOFF() {
  plat::foreColor(static_cast<plat::Color>(shell::colorNumberToPlat(Z().ZBACKGND)));
  caretLine();
  shell::SETFORECOLOR();
  Z().ZCARETSTATE = 0;
  Z().ZCARETLASTDONE = plat::ticks();
}

void EQLINEPLACE() {
  State& s = state();
  const shell::State& z = Z();
  s.QY = z.VT;
  s.QW = z.WT;
  lineColumns(z.ZPART, z.ZSCREEN, s.QSTART, s.QHMAX);
  s.ZARROWX = 8 * s.QSTART;
  Z().ZARROWY = static_cast<int16_t>(s.QY);
  // The caret origin is 2 units left of the first column.
  s.QCXS = s.ZARROWX - 2;
  s.QCY = s.QY + (z.ZSCREEN == 1 ? 9 : 7);
  const int n = z.ZSCALEN, d = z.ZSCALED;
  // The frame is the column range converted to pixels, with small margins. For example, with
  // ZSCALEN equal to ZSCALED, ZXOFF 0, QSTART 10 and QHMAX 35, x runs from 76 to 282.
  s.ZEQFRAMEX1 = z.ZXOFF + n * (8 * s.QSTART - 3) / d - 1;
  s.ZEQFRAMEX2 = z.ZXOFF + n * 8 * s.QHMAX / d + 2;
  const int top = z.ZSCREEN == 1 ? 1 : z.ZSCREEN == 2 ? -1 : -3;
  const int bottom = z.ZSCREEN == 1 ? 1 : z.ZSCREEN == 2 ? 2 : 0;
  s.ZEQFRAMEY1 = z.ZYOFF + n * (s.QY - 4) / d + top;
  s.ZEQFRAMEY2 = z.ZYOFF + n * (s.QY + 10) / d + bottom;
  graph::State& g = G();
  // The frame is also copied into the graph state's ZCURS rectangle.
  g.ZCURSLX = static_cast<int16_t>(s.ZEQFRAMEX1);
  g.ZCURSLY = static_cast<int16_t>(s.ZEQFRAMEY1);
  g.ZCURSUX = static_cast<int16_t>(s.ZEQFRAMEX2);
  g.ZCURSUY = static_cast<int16_t>(s.ZEQFRAMEY2);
  s.QEDITON = -1;
  s.OLDCPOS = s.MBASECPOS = s.QLEFT = s.QRIGHT = s.QSX = 0;
  s.QCX = s.QCXS;
  s.QSELSTATE = s.QSELAREA = 0;
  s.INVSTART = s.INVEND = 0;
}

void EQFRAMEDRAW() {
  const State& s = state();
  plat::penSize(1, 1);
  const plat::Rect r{s.ZEQFRAMEX1, s.ZEQFRAMEY1, s.ZEQFRAMEX2, s.ZEQFRAMEY2};
  plat::eraseRect(r);
  shell::DARKGRAY();
  plat::frameRect(r);
  shell::SETFORECOLOR();
  shell::penSizeNormal();
}

void EQFRAMECLEAR() {
  const State& s = state();
  plat::eraseRect({s.ZEQFRAMEX1 + 1, s.ZEQFRAMEY1 + 1, s.ZEQFRAMEX2 - 1, s.ZEQFRAMEY2 - 1});
}

void EQDRAWALL() {
  State& s = state();
  drawTextAt(s.ZARROWX, s.QS);
  // When not editing, the caret goes to the end of the text.
  if (!s.QEDITON) EQCURSOREND();
}

void EQREDRAW() {
  State& s = state();
  EQFRAMEDRAW();
  EQDRAWALL();
  if (Z().ZATEQARROW) caretAtLine(true);
  // A selection is inverted again over the freshly drawn text.
  if (textSelected()) invertColumns(s.INVSTART, s.INVEND);
}

void EQREDISPLAY() {
  State& s = state();
  if (s.QEDITON) caretAtLine(false);
  EQFRAMECLEAR();
  drawTextAt(8 * s.QSTART, s.QS);
  s.QCX = s.QCXS + 8 * s.QLEFT;
  if (s.QEDITON) caretAtLine(true);
  s.QSELSTATE = s.QSELAREA = 0;
}

void EQMESSAGE() {
  State& s = state();
  const plat::MacStr text = messageText(s.QERROR);
  // QERROR 0 and QERROR 100 have no text, so nothing is drawn.
  if (text.empty()) return;
  shell::writeFont();
  const int16_t prop = Z().ZPROP;
  Z().ZPROP = -1;
  Z().ZA = text;
  Z().ZY = static_cast<int16_t>(s.QW);
  shell::CENTERZA();
  Z().ZPROP = prop;
  plat::flush();
}

void EQERROR() {
  EQMESSAGE();
  // QMSTATE 2 lets the next event of the loop erase the message.
  state().QMSTATE = 2;
}

void EQMSGERASE() {
  State& s = state();
  shell::State& z = Z();
  // In play modes 3 and 4 the hook erases the message, and QMSTATE is reset here too.
  if ((z.ZPART == 3 || z.ZPART == 4) && lineHooks().MXCLEARMESSAGE) {
    lineHooks().MXCLEARMESSAGE();
    s.QERROR = s.POSTQMESS = s.QMSTATE = 0;
    return;
  }
  s.QERROR = s.POSTQMESS = 0;
  const int n = z.ZSCALEN, d = z.ZSCALED;
  graph::State& g = G();
  g.ZX1 = 0;
  g.ZX2 = 319;
  g.ZY1 = static_cast<int16_t>(s.QW);
  int bottom = s.QW + z.ZTEXTHT * d / n;
  int lines = 1;
  // The practice line's message is erased only inside its box, 20 pixels in from each side, down
  // to a fixed row.
  if (s.QFLAG == 11) {
    bottom = z.ZSCREEN == 1 ? 194 : 190;
    g.ZX1 = static_cast<int16_t>((z.ZPA + z.ZBX1 - z.ZXOFF + 20) * d / n);
    g.ZX2 = static_cast<int16_t>((z.ZBX2 - z.ZPA - z.ZXOFF - 20) * d / n);
  } else if (z.ZPART == 2 && s.QMSTATE != 3) {
    const int zoom = lineHooks().ZOOMSTATE ? lineHooks().ZOOMSTATE() : 0;
    // While zooming, the message spans two lines, and the zoom prompt is told it was erased.
    if (zoom == 1) {
      bottom = s.QW + 2 * z.ZTEXTHT * d / n;
      lines = 2;
      if (lineHooks().zoomPromptErased) lineHooks().zoomPromptErased();
    } else if (lineHooks().ERASETOY)
      bottom = lineHooks().ERASETOY();
  }
  // The row's messages hang ZYCORRECTION below its top, a second line ZTEXTHT lower: the erase
  // reaches the last line's descenders and commas too.
  const int font = shell::currentTextFont(), size = shell::currentTextSize(), face = shell::currentTextFace();
  shell::writeFont();
  const int below = z.ZYCORRECTION + (lines - 1) * z.ZTEXTHT + plat::fontInfo().descent;
  shell::setTextFont(font);
  shell::setTextSize(size);
  shell::setTextFace(face);
  // The pixel extent is turned into logical units, rounding up: with 13 pixels, d 1 and n 2, (13 +
  // 1) / 2 = 7.
  bottom = std::max(bottom, s.QW + (below * d + n - 1) / n);
  g.ZY2 = static_cast<int16_t>(bottom);
  shell::ERASELOGRECT(g.ZX1, g.ZY1, g.ZX2, g.ZY2);
}

// EQCLEARSTART, EQRESETSTART, EQINITSTART and EQSHOWSTART each run the next in the chain, and the
// chain ends in EQEDITLOOP.
void EQCLEARSTART() {
  state().QS.clear();
  EQRESETSTART();
}

void EQRESETSTART() {
  state().QMSTATE = state().QERROR = 0;
  EQLINEPLACE();
  EQINITSTART();
}

void EQINITSTART() {
  State& s = state();
  s.QEDITON = -1;
  s.QLEFT = s.QSX = 0;
  // QRIGHT takes all of the columns because the caret starts before the text.
  s.QRIGHT = columnsOf(s.QS);  // the caret stands before all of the text
  s.OLDCPOS = s.MBASECPOS = 0;
  s.QCX = s.QCXS;
  EQSHOWSTART();
}

void EQSHOWSTART() {
  State& s = state();
  EQFRAMEDRAW();
  if (!s.QS.empty()) {
    drawTextAt(s.ZARROWX, s.QS);
    // On the practice lines (QFLAG 11 or 12) the caret starts after the text.
    if (s.QFLAG == 11 || s.QFLAG == 12) EQCURSOREND();
  }
  EQEDITLOOP();
}

void EQREENTER() {
  shell::RETURNISTWO();
  EQEDITLOOP();
}

void EQEDITLOOP() {
  State& s = state();
  for (;;) {
    Z().ZPROP = 0;
    // Each entry shows the caret, resets QEXIT and drops keys typed ahead, then runs passes until
    // one ends otherwise than Top.
    if (s.QEDITON) caretAtLine(true);
    s.QEXIT = 0;
    shell::FLUSHKEYS();
    Pass p;
    do p = onePass(); while (p == Pass::Top);
    // Pass::Entry runs the outer loop again; Pass::Leave returns.
    if (p == Pass::Leave) return;
  }
}

void EDITLOOPMODE1() { enter(graph::kEqClearStart); }
void EDITLOOPMODE2() { enter(graph::kEqInitStart); }
void EDITLOOPMODE3() { enter(graph::kEqShowStart); }
void EDITLOOPMODE4() { enter(graph::kEqEditLoop); }
void EDITLOOPMODE5() { enter(graph::kEqReenter); }
void EDITLOOPMODE12() { enter(graph::kEqResetStart); }

void EDITLOOPEXIT() {
  shell::State& z = Z();
  z.ZPROP = -1;
  shell::writeFont();
  // A pending menu action goes to MENUACTION before any program handler.
  if (z.ZMENUAFLAG != 0) shell::jumpTo(shell::MENUACTION);
  int program = z.ZPROGRAM;
  // Program 5 uses the handlers of program 4 in play mode 4 and those of program 3 in the other
  // play modes.
  if (program == 5) program = z.ZPART == 4 ? 4 : 3;
  const shell::ProgramHooks& h = shell::programHooks(program);
  const shell::Entry next = state().QEXIT == 1 ? h.button : h.accepted;
  // A program without its handler yet goes on editing.
  shell::jumpTo(next ? next : EDITLOOPMODE4);
}

void installEditor() {
  graph::EditorEntries& e = graph::editorEntries();
  e.EQCLEARSTART = EQCLEARSTART;
  e.EQINITSTART = EQINITSTART;
  e.EQSHOWSTART = EQSHOWSTART;
  e.EQEDITLOOP = EQEDITLOOP;
  e.EQREENTER = EQREENTER;
  e.EQDRAWALL = EQDRAWALL;
  e.EQRESETSTART = EQRESETSTART;
  shell::Services& sv = shell::services();
  sv.CARETON = CARETON;
  sv.CARETOFF = CARETOFF;
  sv.EQREDRAW = EQREDRAW;
  // An existing QSERVICE is kept; graph::QSERVICE is set only when none is present.
  if (!sv.QSERVICE) sv.QSERVICE = graph::QSERVICE;
  sv.setQS = [](const std::string& text) { state().QS = text; };
  Display& d = display();
  d.caretOff = [] { caretAtLine(false); };
  d.caretOn = [] { caretAtLine(true); };
  d.redrawFrom = redrawFrom;
  d.redisplay = EQREDISPLAY;
  d.invertColumns = invertColumns;
  d.showMessage = EQMESSAGE;
}

}  // namespace equation
