/*
 * Edits the equation text QS around a caret. QSX counts the characters left of the caret, while
 * QLEFT and QRIGHT count columns on each side; a "^" takes no column, because it shares one with
 * its digit, and the caret x QCX is QCXS + 8·QLEFT. The exponent key inserts a pending "?" that
 * the next digit turns into "^". handleKey deals with selections, converts the key and dispatches
 * it to the moves, deletions or insertKey, then resyncs the caret. Drawing goes through display().
 */
#include "equation/keys.h"

#include <algorithm>

#include "equation/checker.h"
#include "equation/display.h"
#include "equation/selection.h"
#include "equation/state.h"
#include "equation/tables.h"

namespace equation {

Display& display() {
  static Display d;
  return d;
}

ListHooks& listHooks() {
  static ListHooks h;
  return h;
}

namespace {

// This is the character code of "^", to which convertKey also maps the up-arrow code.
constexpr int kExponentKey = 94;

// Character at 1-based position p of QS, 0 outside it.
unsigned char charAt(int p) {
  const auto& qs = state().QS;
  return p >= 1 && p <= static_cast<int>(qs.size()) ? static_cast<unsigned char>(qs[p - 1]) : 0;
}

void clampQSX() {
  State& s = state();
  s.QSX = std::clamp(s.QSX, 0, static_cast<int>(s.QS.size()));
}

plat::MacStr leftOfCaret() { clampQSX(); return state().QS.substr(0, state().QSX); }
plat::MacStr rightOfCaret() { clampQSX(); return state().QS.substr(state().QSX); }

bool endsWith(const plat::MacStr& s, char c) { return !s.empty() && s.back() == c; }

// Shows message `number`, and sets QMSTATE so that the next event of the input loop erases it.
KeyResult message(int number, int mstate) {
  State& s = state();
  s.QERROR = number;
  display().showMessage();
  s.QMSTATE = mstate;
  return KeyResult::Reenter;
}

void setCaretX() {
  State& s = state();
  s.QCX = s.QCXS + 8 * s.QLEFT;
}

// A pending "?" directly left of the caret is removed before a move.
void dropPendingExponent() {
  if (endsWith(leftOfCaret(), '?')) EQDELLEFT();
}

bool allowedKey(int zk) {
  if (zk >= 'A' && zk <= 'Z') return true;
  if (zk == '=' || zk == kExponentKey || zk == kPi) return true;
  // Codes 40 to 57 run from "(" to "9"; 44, the comma, is left out.
  return zk >= 40 && zk <= 57 && zk != 44;
}

KeyResult insertKey(int zk, plat::MacStr zks, int zpart) {
  State& s = state();
  plat::MacStr qa = leftOfCaret();
  const plat::MacStr qbb = rightOfCaret();
  const bool pending = endsWith(qa, '?');
  // A pending "?" takes no extra column, since the digit replaces it.
  const int used = s.QLEFT + s.QRIGHT - (pending ? 1 : 0);
  if (s.QSTART + used >= s.QHMAX) return message(kMsgNoRoom, 4);
  if (pending) {
    if (zk < '1' || zk > '9') return message(kMsgExponent, 4);
    qa.back() = '^';
  }
  // In play modes 3 and up, outside the practice line (QFLAG 11), X and Y are the only letters
  // accepted; others are dropped silently.
  if ((zk >= 'A' && zk <= 'Z') && zpart >= 3 && s.QFLAG != 11 && zk != 'X' && zk != 'Y')
    return KeyResult::LoopTop;
  if (!allowedKey(zk)) return KeyResult::LoopTop;
  // A "P" that does not follow "EX" is entered as pi.
  if (zk == kPi || (zk == 'P' && !qa.ends_with("EX"))) zks = plat::MacStr(1, static_cast<char>(kPi));

  // A function name gets its "(" when the argument is typed straight after it.
  const int n = static_cast<int>(qa.size());
  // A function name right before the caret gets its "(" when an argument key is typed. For
  // example, "SIN" then "X" becomes "SIN(X"; "SIN^2" then "X" becomes "SIN^2(X".
  const bool after = n >= 3 && isName3(QFUNC, qa, n - 3) && zk != '(' && zk != kExponentKey;
  const bool afterSquare = !after && n >= 5 && isName3(QFUNC, qa, n - 5) && qa[n - 2] == '^' &&
                           zk != '(';
  s.QJ = 1;
  // The "(" is added only if one more column still fits; QJ 2 records that it was added.
  if ((after || afterSquare) && s.QSTART + s.QLEFT + s.QRIGHT + 1 < s.QHMAX) {
    zks = "(" + zks;
    s.QJ = 2;
  }
  // This byte limit counts every character, "^" included, while the room test above counts only
  // columns.
  if (s.QS.size() + zks.size() > 255) return message(kMsgNoRoom, 4);  // pasted "^" take no room
  if (pending) --s.QLEFT;  // the digit takes the column of the "?"
  const int column = s.QLEFT;
  s.QS = qa + zks + qbb;
  setCaretX();
  // QRIGHT is raised first because EQRIGHT moves one column from the right side to the left.
  s.QRIGHT += 1;
  EQRIGHT();
  if (s.QJ == 2) {
    s.QRIGHT += 1;
    EQRIGHT();
  }
  display().redrawFrom(column);
  // The added "(" is explained by a message.
  if (s.QJ == 2) return message(kMsgParenArgument, 2);
  return KeyResult::LoopTop;
}

}  // namespace

int columnsOf(const plat::MacStr& s) {
  return static_cast<int>(s.size() - std::count(s.begin(), s.end(), '^'));
}

void convertKey(int& zk, plat::MacStr& zks) {
  // Codes 97 to 124 drop by 32, which puts lower-case letters in upper case.
  if (zk >= 97 && zk <= 124) zk -= 32;
  // Brackets become parentheses: 91 / 2 − 5 = 40 gives "(", and 93 / 2 − 5 = 41 gives ")".
  if (zk == 91 || zk == 93) zk = zk / 2 - 5;
  if (zk == 94 || zk == 30) {
    zk = kExponentKey;
    zks = "?";
    return;
  }
  zks = plat::MacStr(1, static_cast<char>(zk));
}

void EQLEFT() {
  State& s = state();
  if (s.QLEFT > 0) {
    s.QRIGHT += 1;
    s.QLEFT -= 1;
    s.QSX -= 1;
    // If the step lands between a "^" and its digit, the caret skips the "^" as well; for "X^2",
    // QSX goes from 3 to 2 and then to 1.
    if (charAt(s.QSX) == '^') s.QSX -= 1;
    clampQSX();
    if (s.QEDITON) display().caretOff();
    setCaretX();
    if (s.QEDITON) display().caretOn();
  }
}

// No bound test is made here; callers check QRIGHT > 0 or raise QRIGHT first.
void EQRIGHT() {
  State& s = state();
  if (s.QEDITON) display().caretOff();
  s.QLEFT += 1;
  s.QSX += 1;
  if (charAt(s.QSX) == '^') s.QSX += 1;
  clampQSX();
  s.QRIGHT -= 1;
  setCaretX();
  if (s.QEDITON) display().caretOn();
}

void EQDELLEFT() {
  State& s = state();
  if (s.QLEFT == 0) return;
  plat::MacStr qa = leftOfCaret();
  const plat::MacStr qbb = rightOfCaret();
  if (!qa.empty()) qa.pop_back();
  if (endsWith(qa, '^')) qa.pop_back();  // an exponent digit goes with its "^"
  // Lowering QRIGHT first cancels EQLEFT's increase, so only QLEFT drops.
  s.QRIGHT -= 1;
  EQLEFT();
  s.QS = qa + qbb;
  // EQLEFT worked on the old text, so QSX is set again from the shortened left part.
  s.QSX = static_cast<int>(qa.size());
  display().redrawFrom(s.QLEFT);
}

void EQCURSORMOVE(int newqcx) {
  State& s = state();
  if (newqcx == s.QCX) return;
  // Both x positions become column numbers, 8 logical units per column from QCXS.
  const int from = (s.QCX - s.QCXS) / 8, to = (newqcx - s.QCXS) / 8;
  if (s.QEDITON) display().caretOff();
  for (int c = from; c < to && s.QRIGHT > 0; ++c) {
    s.QLEFT += 1;
    s.QRIGHT -= 1;
    s.QSX += 1;
    if (charAt(s.QSX) == '^') s.QSX += 1;
  }
  for (int c = from; c > to && s.QLEFT > 0; --c) {
    s.QLEFT -= 1;
    s.QRIGHT += 1;
    s.QSX -= 1;
    if (charAt(s.QSX) == '^') s.QSX -= 1;
  }
  resyncCaret();
  display().caretOn();
  s.QEDITON = -1;
}

void EQCURSOREND() {
  State& s = state();
  s.QSX = static_cast<int>(s.QS.size());
  s.QLEFT = columnsOf(s.QS);
  s.QRIGHT = 0;
  setCaretX();
}

void clearLine() {
  State& s = state();
  s.QS.clear();
  s.QEDITON = -1;
  s.QLEFT = s.QRIGHT = s.QSX = 0;
  s.OLDCPOS = s.MBASECPOS = 0;
  s.QCX = s.QCXS;
}

KeyResult EQKEYDISPATCH(int zk, const plat::MacStr& zks, bool shift, int zpart) {
  State& s = state();
  switch (zk) {
    // Forward delete steps right over the character and then deletes it to the left; Shift clears
    // the whole line instead.
    case 127:
      if (shift) return KeyResult::ClearAll;
      if (s.QRIGHT <= 0) return KeyResult::LoopTop;
      dropPendingExponent();
      EQRIGHT();
      s.QEDITON = -1;
      EQDELLEFT();
      return KeyResult::LoopTop;
    case 28:
      dropPendingExponent();
      s.QEDITON = -1;
      EQLEFT();
      return KeyResult::LoopTop;
    case 29:
      dropPendingExponent();
      if (s.QEDITON && s.QRIGHT > 0) EQRIGHT();
      return KeyResult::LoopTop;
    case 8:
      if (shift) return KeyResult::ClearAll;
      EQDELLEFT();
      return KeyResult::LoopTop;
    case 13:
      if (s.QEDITON) display().caretOff();
      if (s.QFLAG == 11) {
        s.QEXIT = 1;
        return KeyResult::PracticeExit;
      }
      // Return on an empty line does nothing.
      return s.QS.empty() ? KeyResult::LoopTop : KeyResult::Check;
    default:
      break;
  }
  if (zks == "?") {
    const plat::MacStr qa = leftOfCaret(), qbb = rightOfCaret();
    // The exponent key is refused when a "^" or "?" lies within the two characters left of the
    // caret or the one to its right; for example, "X^2" followed by "^" is refused.
    const plat::MacStr near = qa.substr(qa.size() >= 2 ? qa.size() - 2 : 0) + qbb.substr(0, 1);
    if (near.find_first_of("^?") != plat::MacStr::npos) return message(kMsgExponent, 4);
  }
  return insertKey(zk, zks, zpart);
}

namespace {
KeyResult handleKeyAsIs(int zk, bool shift, int zpart);
}  // namespace

// Recounts both column totals from QSX and the text, so stray "^" in the text cannot put the
// column counts out of step.
void resyncCaret() {
  State& s = state();
  clampQSX();
  s.QLEFT = columnsOf(leftOfCaret());
  s.QRIGHT = columnsOf(rightOfCaret());
  setCaretX();
}

KeyResult handleKey(int zk, bool shift, int zpart) {
  const KeyResult r = handleKeyAsIs(zk, shift, zpart);
  resyncCaret();
  return r;
}

namespace {

KeyResult handleKeyAsIs(int zk, bool shift, int zpart) {
  State& s = state();
  // Return and codes 28 to 31 cancel a text selection before acting.
  if (s.QSELSTATE != 0 && (zk == 13 || (zk >= 28 && zk <= 31))) SELCLEAR();
  // A selection in the list survives only Backspace and Delete, which act on it.
  if (listSelected() && zk != 8 && zk != 127) SELCLEAR();
  // While text is selected, a key that keyOverSelection turns down goes no further.
  if (s.QSELSTATE >= 1 && zk >= 1 && !keyOverSelection(zk)) return KeyResult::LoopTop;
  if (zpart == 4 && zk >= 1 && s.QDS == 1) s.QDS = 0;
  plat::MacStr zks;
  convertKey(zk, zks);
  return EQKEYDISPATCH(zk, zks, shift, zpart);
}

}  // namespace

void lineColumns(int zpart, int zscreen, int& qstart, int& qhmax) {
  switch (zpart) {
    case 0: qstart = 10; qhmax = 35; break;
    case 1: case 2: qstart = 1; qhmax = 39; break;
    case 3: case 4: qstart = 7; qhmax = 36; break;
    case 5:
      qstart = zscreen == 2 ? 12 : 9;
      qhmax = zscreen == 2 ? 36 : 33;
      break;
    default: break;
  }
}

}  // namespace equation
