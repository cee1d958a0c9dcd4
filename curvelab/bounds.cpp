// The Set Bounds panel: four boxes for the lower and upper bounds of X and Y in place of the
// equation line, each a number or a short expression with pi; OK checks them all, Cancel
// leaves everything as it was.
#include <algorithm>
#include <cmath>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "curvelab/workrecord.h"
#include "equation/line.h"
#include "graph/mouse.h"
#include "graph/service.h"
#include "platform/platform.h"
#include "shell/events.h"
#include "shell/flow.h"
#include "shell/gamescreen.h"
#include "shell/keyfilter.h"
#include "shell/menus.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace curvelab {

namespace {

constexpr int kMessageField = 44;
constexpr int kFirstBox = 31, kLastBox = 34;
constexpr int kOK = 8, kCancel = 9;

enum class Outcome { Accepted, Cancelled, MenuAction };

void setField(int id, const MacStr& text) {
  const int win = Z().WINDOWNUM;
  if (plat::controlExists(win, id) && plat::controlTitle(win, id) != text) plat::setControlTitle(win, id, text);
}

// Rows of the panel for the screen class: its rectangle, the title row and the box rows.
struct Layout {
  int messStart, boxSep, boxHt;
};

Layout panelLayout() {
  State& s = state();
  const shell::State& z = Z();
  const int frameTop = E().ZEQFRAMEY1;
  // Classes 1 and 2 give the panel the window's width; the large class centres a narrower one.
  const int inset = z.ZSCREEN == 3 ? 200 : 10;
  s.ZSETBX1 = z.ZWX1 + inset;
  s.ZSETBX2 = z.ZWX2 - inset;
  if (z.ZSCREEN == 1) {
    s.ZSETBY1 = frameTop - 2;
    s.ZSETBY2 = z.ZWY2 - 2;
    return {s.ZSETBY1 + 2, 6, z.ZTEXTHT - 2};
  }
  s.ZSETBY1 = frameTop - 10;
  s.ZSETBY2 = z.ZWY2 - 5;
  return {s.ZSETBY1 + 15, 12, z.ZTEXTHT};
}

// One bound: its label, its box with the bound's text, its empty "no" field.
void boundRow(int box, const char* label, int column, int row, int height, const MacStr& text) {
  const shell::State& z = Z();
  const int win = z.WINDOWNUM;
  const int L = plat::stringWidth("Lower X  ");
  const int boxWidth = z.MAXEDITWIDTH[5] + 4;
  plat::addStaticText(win, box + 8, {column, row, column + L, row + height}, label);
  MacStr shown = text;
  if (!shown.empty() && shown[0] == ' ') shown.erase(0, 1);
  shell::openClassedField(box, {column + L + 2, row, column + L + boxWidth, row + height}, shown, 5);
  plat::addStaticText(win, box + 4,
                      {column + L + boxWidth + 8, row, column + L + boxWidth + plat::stringWidth("no ") + 12,
                       row + height},
                      "");
}

void buildPanel() {
  State& s = state();
  shell::State& z = Z();
  const int win = z.WINDOWNUM;
  z.ZSHELLNEEDED = 0;
  shell::CLOSEALLBUTTONS();
  const Layout l = panelLayout();
  plat::eraseRect({z.ZWX1, s.ZSETBY1, z.ZWX2, z.ZWY2});
  FRAMESETBOUNDSBOX();
  shell::writeFont();
  const int startX = s.ZSETBX1 + z.ZBUTTONXSUBEP;
  const int titleWidth = plat::stringWidth("Set bounds:  ");
  const int buttonLeft = s.ZSETBX2 - z.ZBUTTONXSUBEP - z.ZBUTTONWIDTH;
  plat::addStaticText(win, 43, {startX, l.messStart, startX + titleWidth, l.messStart + l.boxHt}, "Set bounds:  ");
  plat::addStaticText(win, kMessageField, {startX + titleWidth, l.messStart, buttonLeft - 5, l.messStart + l.boxHt},
                      "(Click in a box to change it.)");
  z.ERRMESSEF = kMessageField;
  const int row1 = l.messStart + l.boxHt + l.boxSep;
  const int row2 = row1 + l.boxHt + l.boxSep;
  const int startX2 = startX + titleWidth + z.MAXEDITWIDTH[5] + 4 + plat::stringWidth("no ") + 6 +
                      10 * z.ZSCALEN / z.ZSCALED;
  boundRow(31, "Lower X ", startX, row1, l.boxHt, s.LXS);
  boundRow(32, "Upper X ", startX2, row1, l.boxHt, s.UXS);
  boundRow(33, "Lower Y ", startX, row2, l.boxHt, s.LYS);
  boundRow(34, "Upper Y ", startX2, row2, l.boxHt, s.UYS);
  plat::setFocus(win, kFirstBox);
  const int gap = (s.ZSETBY2 - s.ZSETBY1 - 2 * z.ZBUTTONHALFHT) / 3;
  const int cancelTop = s.ZSETBY1 + gap;
  const int okTop = cancelTop + z.ZBUTTONHALFHT + gap;
  shell::openButton(kCancel, {buttonLeft, cancelTop, buttonLeft + z.ZBUTTONWIDTH, cancelTop + z.ZBUTTONHALFHT},
                    "Cancel", false);
  shell::openButton(kOK, {buttonLeft, okTop, buttonLeft + z.ZBUTTONWIDTH, okTop + z.ZBUTTONHALFHT}, "OK", true);
  z.ZBUTTONESC = kCancel;
  z.ZBUTTONRETURN = kOK;
  shell::EDITITEMSON();
  plat::flush();
}

void closePanel() {
  shell::CLOSEALLBUTTONS();
  shell::CLOSEALLFIELDS();
}

// Tab and Shift-Tab go through the boxes in number order; the arrows have moved the caret in
// the key filter already. Either way the box now holding the caret loses its "no".
void fieldMove(int code) {
  const int win = Z().WINDOWNUM;
  int box = plat::focusedField(win);
  if (box < kFirstBox || box > kLastBox) return;
  if (code == 2 || code == -2) {
    const int i = box - kFirstBox;
    box = kFirstBox + (code == 2 ? (i + 1) % 4 : (i + 3) % 4);
    plat::setFocus(win, box);
  }
  setField(kMessageField, "");
  setField(box + 4, "");
}

// Edit commands on the box that has the caret.
void editBox(int item) {
  const int box = plat::focusedField(Z().WINDOWNUM);
  if (box >= kFirstBox && box <= kLastBox) shell::FIELDEDITCOMMAND(box, item);
}

// Every box is checked, so that all that fail are marked at once; then the order of the
// bounds. True when the bounds were taken.
bool checkAndAccept() {
  State& s = state();
  const int win = Z().WINDOWNUM;
  bool failed = false;
  for (int i = 1; i <= 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const MacStr ab = plat::controlTitle(win, 30 + i).substr(0, static_cast<std::size_t>(Z().MAXEDITLEN[5]));
    int16_t pi = 0;
    const std::optional<float> v = EVALBOUNDSTRING(ab, pi);
    if (!v) {
      setField(34 + i, "no");
      failed = true;
      continue;
    }
    s.TEMPBOUNDSSTRING[k] = ab;
    s.TEMPBOUNDS[k] = *v;
    s.PB[k] = pi;
  }
  if (failed) return false;
  if (s.TEMPBOUNDS[1] >= s.TEMPBOUNDS[2]) {
    setField(kMessageField, "Lower X must be less than Upper X.");
    return false;
  }
  if (s.TEMPBOUNDS[3] >= s.TEMPBOUNDS[4]) {
    setField(kMessageField, "Lower Y must be less than Upper Y.");
    return false;
  }
  s.PA = s.PB;
  const std::array<float*, 12> reals = workReals();
  const std::array<MacStr*, 8> texts = boundTexts();
  for (std::size_t i = 0; i < 4; ++i) {
    *reals[i] = s.TEMPBOUNDS[i + 1];
    *texts[i] = s.TEMPBOUNDSSTRING[i + 1];
  }
  BOUNDLABELINFO();
  return true;
}

// Builds the panel and runs it until the bounds are taken, Cancel or a menu action.
Outcome SETBOUNDSDIALOG() {
  shell::State& z = Z();
  buildPanel();
  for (;;) {
    shell::WAITEVENTFLUSHED();
    if (z.ZMENUAFLAG != 0) {
      closePanel();
      return Outcome::MenuAction;
    }
    if (z.ZK == 27) {
      closePanel();
      return Outcome::Cancelled;
    }
    if (z.ZMENUZERO == shell::kEditMenu) {
      editBox(z.ZMENUONE);
    } else if (z.ZMOVEEDITFIELD != 0) {
      fieldMove(z.ZMOVEEDITFIELD);
    } else if (z.ZK == 13 && checkAndAccept()) {
      closePanel();
      return Outcome::Accepted;
    }
  }
}

}  // namespace

void FRAMESETBOUNDSBOX() {
  const State& s = state();
  const plat::Rect r{s.ZSETBX1, s.ZSETBY1, s.ZSETBX2, s.ZSETBY2};
  plat::eraseRect(r);
  plat::penSize(1, 1);
  plat::frameRect(r);
  shell::penSizeNormal();
  plat::flush();
}

void SETBOUNDS() {
  State& s = state();
  shell::State& z = Z();
  equation::State& e = E();
  s.HOLDQS = e.QS;
  s.HOLDQERROR = static_cast<int16_t>(e.QERROR);
  s.HOLDPOSTQMESS = static_cast<int16_t>(e.POSTQMESS);
  s.HOLDZBUTTONRETURN = z.ZBUTTONRETURN;
  graph::ARROWCURSOR();
  z.ZTRACE = 2;
  const Outcome outcome = SETBOUNDSDIALOG();
  if (outcome == Outcome::MenuAction) shell::jumpTo(shell::MENUACTION);
  z.ZTRACE = 1;
  z.ZSHELLNEEDED = -1;
  shell::penSizeNormal();
  if (outcome == Outcome::Cancelled) {
    plat::eraseRect({s.ZSETBX1, s.ZSETBY1, s.ZSETBX2 + 1, s.ZSETBY2 + 1});
    if (G().ZOOMSTATE == 2) SHOWZOOMCENTER();
    CUBUTTONS();
    z.ZBUTTONRETURN = s.HOLDZBUTTONRETURN;
    if (z.ZBUTTONRETURN == 2) shell::RETURNISTWO();
    e.QERROR = s.HOLDQERROR;
    e.POSTQMESS = s.HOLDPOSTQMESS;
    if (e.QERROR >= 1) equation::EQERROR();
    if (e.POSTQMESS >= 1) {
      POSTMESSAGE();
      if (e.QMSTATE == 0) e.QMSTATE = 1;
    }
    e.QS = s.HOLDQS;
    shell::jumpTo(equation::EDITLOOPMODE3);
  }
  e.QS = s.HOLDQS;
  // The messages of the old grid are gone with it.
  e.QERROR = e.POSTQMESS = 0;
  plat::setCursor(plat::Cursor::Watch);
  REGRIDREPLOT();
  CUBUTTONS();
  plat::setCursor(plat::Cursor::Arrow);
  shell::jumpTo(e.QS.empty() ? equation::EDITLOOPMODE1 : equation::EDITLOOPMODE3);
}

}  // namespace curvelab
