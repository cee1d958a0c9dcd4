/*
 * Keeps a column selection on the equation line and applies the Edit commands to it. A "^" takes
 * no column, so EQSELTEXT maps the column range INVSTART..INVEND onto characters of QS.
 * EQSELDELETE must run after EQSELTEXT: it removes those characters and puts the caret at the
 * start of the range. dragTo and selectAll invert only the columns that change, and SELCLEAR
 * clears the state. A selection held in the list goes to listHooks instead.
 */
#include "equation/selection.h"

#include <algorithm>

#include "equation/display.h"
#include "equation/keys.h"
#include "equation/state.h"
#include "platform/services.h"

namespace equation {

namespace {

int textColumns() { return state().QLEFT + state().QRIGHT; }

void setSelection(int a, int b) {
  State& s = state();
  s.INVSTART = std::min(a, b);
  s.INVEND = std::max(a, b);
}

}  // namespace

bool textSelected() {
  const State& s = state();
  return s.QSELSTATE >= 1 && s.QSELAREA == 1 && s.INVSTART != s.INVEND;
}

bool listSelected() {
  const State& s = state();
  return s.QSELSTATE != 0 && s.QSELAREA == 2;
}

int columnAt(int logicalX) {
  const State& s = state();
  const int x = std::clamp(logicalX, 8 * s.QSTART, 8 * (s.QSTART + textColumns()));
  // Rounds to the nearest boundary. With QSTART 1, x 21 gives 25/8 - 1 = 2, because boundary 2
  // sits at 24.
  return (x + 4) / 8 - s.QSTART;  // x is not negative here: division is the floor
}

void EQSELTEXT() {
  State& s = state();
  const int len = static_cast<int>(s.QS.size());
  // Each "^" left of the range shifts the range right by one, and each "^" inside it widens the
  // range. With QS "X^2+1" and columns 1..3, the range starts at 2. The "^" at 2 moves its end
  // from 3 to 4, so ZTEXT is "^2+", two columns.
  s.INVSTARTCHAR = s.INVSTART + 1;
  s.INVENDCHAR = s.INVEND;
  int hidden = 0;
  for (int p = 1; p <= len; ++p) {
    if (s.QS[p - 1] != '^') continue;
    if (p < s.INVSTARTCHAR) {
      ++s.INVSTARTCHAR;
      ++s.INVENDCHAR;
    } else if (p <= s.INVENDCHAR) {
      ++s.INVENDCHAR;
      ++hidden;
    } else {
      break;
    }
  }
  // The clamps keep substr in bounds. An empty range ends one before its start and gives empty
  // text.
  s.INVSTARTCHAR = std::clamp(s.INVSTARTCHAR, 1, len + 1);
  s.INVENDCHAR = std::clamp(s.INVENDCHAR, s.INVSTARTCHAR - 1, len);
  s.ZTEXT = s.QS.substr(s.INVSTARTCHAR - 1, s.INVENDCHAR - s.INVSTARTCHAR + 1);
  s.ZTEXTSHOWLEN = std::max(0, static_cast<int>(s.ZTEXT.size()) - hidden);
}

void EQSELDELETE() {
  State& s = state();
  // This is computed before the erase, from ZTEXTSHOWLEN of the last EQSELTEXT.
  const int remaining = textColumns() - s.ZTEXTSHOWLEN;
  s.QS.erase(s.INVSTARTCHAR - 1, s.ZTEXT.size());
  s.QSX = s.INVSTARTCHAR - 1;
  s.QLEFT = s.INVSTART;
  s.QRIGHT = remaining - s.QLEFT;
  s.QCX = s.QCXS + 8 * s.QLEFT;
}

void SELCLEAR() {
  State& s = state();
  // Inverting the shown columns again unmarks them. An empty range was never inverted, so it is
  // skipped.
  if (s.QSELAREA == 1 && s.INVSTART != s.INVEND) display().invertColumns(s.INVSTART, s.INVEND);
  if (s.QSELAREA == 2) listHooks().clearSelection();
  s.QSELSTATE = s.QSELAREA = 0;
  s.INVSTART = s.INVEND = 0;
}

void dragTo(int newcpos) {
  State& s = state();
  s.MBASECPOS = std::clamp(s.MBASECPOS, 0, textColumns());
  s.OLDCPOS = std::clamp(s.OLDCPOS, 0, textColumns());
  if (s.ZDRAGKIND == 2) {
    if (s.QSELSTATE == 0) s.MBASECPOS = s.OLDCPOS = s.QLEFT;
    // Shift-extension moves whichever end is nearer. With 2..6 selected and newcpos 3, the ends
    // swap so that 6 stays fixed, and the caret moves to 6.
    if (std::abs(newcpos - s.MBASECPOS) < std::abs(newcpos - s.OLDCPOS)) {
      std::swap(s.MBASECPOS, s.OLDCPOS);
      EQCURSORMOVE(s.QCXS + 8 * s.MBASECPOS);
    }
  }
  if (newcpos == s.OLDCPOS) return;
  // Only the columns between the old end and the new end change. Going from 2..5 to 2..3 inverts
  // 3..5.
  display().invertColumns(std::min(s.OLDCPOS, newcpos), std::max(s.OLDCPOS, newcpos));
  setSelection(s.MBASECPOS, newcpos);
  s.OLDCPOS = newcpos;
  const bool any = s.OLDCPOS != s.MBASECPOS;
  s.QSELAREA = s.QSELSTATE = any ? 1 : 0;
  if (!any) s.INVSTART = s.INVEND = 0;
}

void selectAll() {
  State& s = state();
  s.INVSTART = 0;
  s.INVEND = textColumns();
  s.MBASECPOS = 0;  // a later Shift-extension starts from the whole line
  s.OLDCPOS = s.INVEND;
  s.QSELAREA = s.QSELSTATE = 1;
  display().invertColumns(s.INVSTART, s.INVEND);
}

namespace {

// Removes the selected text; it stays in ZTEXT.
void takeSelection() {
  EQSELTEXT();
  // The flags are cleared before EQSELDELETE, but INVSTART only after it, because EQSELDELETE puts
  // the caret at INVSTART.
  state().QSELSTATE = state().QSELAREA = 0;
  EQSELDELETE();
  state().INVSTART = state().INVEND = 0;
}

void paste() {
  State& s = state();
  if (s.QSELAREA == 2) SELCLEAR();
  if (textSelected()) takeSelection();
  int free = s.QHMAX - (s.QSTART + textColumns());
  // A trailing "?" gives one more free column.
  if (!s.QS.empty() && s.QS.back() == '?') ++free;
  plat::MacStr clip = plat::getClipboard();
  if (clip.size() > 255) clip.resize(255);
  if (!clip.empty() && free >= 1) {
    // The whole text, or the shortest beginning that fills the free columns; never more
    // characters than the line can hold.
    std::size_t take = 0;
    int cols = 0;
    const std::size_t room = 255 - std::min<std::size_t>(255, s.QS.size());
    while (take < clip.size() && take < room && cols < free) cols += clip[take++] != '^';
    const plat::MacStr ins = clip.substr(0, take);
    s.QSX = std::clamp(s.QSX, 0, static_cast<int>(s.QS.size()));
    s.QS.insert(s.QSX, ins);
    s.QSX += static_cast<int>(ins.size());
    s.QLEFT += cols;
    s.QCX = s.QCXS + 8 * s.QLEFT;
    s.ZTEXT = ins;
  }
  display().redisplay();
}

}  // namespace

void editCommand(EditCommand cmd) {
  State& s = state();
  if (cmd == EditCommand::Paste) {
    paste();
    resyncCaret();
    return;
  }
  if (s.QSELAREA == 2) {
    if (cmd == EditCommand::Copy || cmd == EditCommand::Cut) listHooks().copy();
    if (cmd == EditCommand::Cut || cmd == EditCommand::Clear) {
      listHooks().deleteSelected();
      s.QSELSTATE = s.QSELAREA = 0;
    }
    return;
  }
  if (!textSelected()) return;
  if (cmd == EditCommand::Copy) {
    display().invertColumns(s.INVSTART, s.INVEND);
    // Inverting twice flashes the selection and leaves it shown.
    display().invertColumns(s.INVSTART, s.INVEND);
    EQSELTEXT();
    plat::putClipboard(s.ZTEXT);
    return;
  }
  if (cmd == EditCommand::Cut || cmd == EditCommand::Clear) {
    takeSelection();
    if (cmd == EditCommand::Cut) plat::putClipboard(s.ZTEXT);
    resyncCaret();
    display().redisplay();
  }
}

bool keyOverSelection(int zk) {
  State& s = state();
  if (s.QSELAREA == 2) {
    if (zk == 8 || zk == 127) {
      listHooks().deleteSelected();
      s.QSELSTATE = s.QSELAREA = 0;
    }
    return false;
  }
  if (!textSelected()) return false;
  // Control keys other than backspace leave the selection alone. Backspace (8) and 127 only delete
  // the selection and are not typed.
  if (zk != 8 && zk < 32) return false;
  takeSelection();
  display().redisplay();
  return zk >= 32 && zk != 127;
}

}  // namespace equation
