/*
 * Keeps a style word for each edit field of each window and filters every typed key against the
 * field's class before the field takes it. openClassedField records the class and justification in
 * a static map, fieldClass reads the class back, and forgetFieldClasses empties the map.
 * EDITKEYFILTER loads the field's text and selection into State's A and B. It then applies arrow
 * and delete handling, width and length limits and per-class character rules, and answers with a
 * FilterResult. PASTEINTOFIELD feeds clipboard characters through that same filter,
 * FIELDEDITCOMMAND carries out Cut, Copy and Clear, and CLIPFIELDTEXT trims State's A to a class's
 * limits.
 */
#include "shell/keyfilter.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/state.h"

namespace shell {

namespace {

constexpr uint8_t kCapitalPi = 0xB8;  // ∏ in Mac Roman

// Style word per (window, field): class × 4 + justification.
std::map<std::pair<int, int>, int>& styleWords() {
  // A function-local static map keyed by (WINDOWNUM, field id), so the same id in different
  // windows keeps separate entries.
  static std::map<std::pair<int, int>, int> m;
  return m;
}

void message(int field, const MacStr& text) {
  const State& s = state();
  // Writes only when field is positive and the control exists in the current window, so a zero
  // ERRMESSEF or a missing message field is skipped.
  if (field > 0 && plat::controlExists(s.WINDOWNUM, field)) plat::setControlTitle(s.WINDOWNUM, field, text);
}

void clearMessage(int field) {
  const State& s = state();
  // The empty title is written only when the field has text, so a field that is already empty is
  // left untouched.
  if (field > 0 && plat::controlExists(s.WINDOWNUM, field) &&
      !plat::controlTitle(s.WINDOWNUM, field).empty())
    plat::setControlTitle(s.WINDOWNUM, field, "");
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

int digitCount(const MacStr& a) {
  int n = 0;
  // Each byte is cast to uint8_t first, so high Mac Roman bytes compare as 128..255 and never as
  // negative numbers.
  for (char c : a) n += isDigit(static_cast<uint8_t>(c));
  return n;
}

// Enables control 1 only if it exists and is still disabled; classes 1 and 4 call this after
// accepting a key.
void enableButtonOne() {
  const State& s = state();
  if (plat::controlExists(s.WINDOWNUM, 1) && !plat::controlEnabled(s.WINDOWNUM, 1))
    plat::enableControl(s.WINDOWNUM, 1, true);
}

plat::FilterResult refuse(const char* text) {
  const State& s = state();
  if (s.ERRMESSEF) message(s.ERRMESSEF, text);
  // Shows the reason when an error field is set, flushes pending input, and drops the key.
  plat::flushInput();
  return {plat::FilterResult::Drop};
}

// Down cycles 31, 33, 32, 34 and back to 31; any other field goes to 31. For example, Down from 32
// gives 34, and Down from 34 falls to the default, 31.
int moveDown(int f) {
  switch (f) {
    case 31: return 33;
    case 33: return 32;
    case 32: return 34;
    default: return 31;
  }
}
// The reverse cycle: Up goes 31, 34, 32, 33 and back to 31, and unknown fields go to 31.
int moveUp(int f) {
  switch (f) {
    case 31: return 34;
    case 34: return 32;
    case 32: return 33;
    default: return 31;
  }
}

void arrowMove(int field, bool down) {
  State& s = state();
  // The direction is recorded as 1 for down and -1 for up, even when no focus move follows.
  s.ZMOVEEDITFIELD = static_cast<int16_t>(down ? 1 : -1);
  if (s.ZPART == 2) {
    clearMessage(s.ERRMESSEF);
    clearMessage(field + 4);
    // In part 2 this clears the error field and the field's companion message field (id + 4)
    // before stepping through the four-field cycle.
    plat::setFocus(s.WINDOWNUM, down ? moveDown(field) : moveUp(field));
  } else if (s.ZPROGRAM == 5 && field >= 94) {
    // In program 5, any field from 94 up toggles focus between 94 and 97; fields 95 and 96 go to
    // 94.
    plat::setFocus(s.WINDOWNUM, field == 94 ? 97 : 94);
  }
}

// The field's selection, start before end, both within its text.
std::pair<int, int> selectionIn(int win, int field, const MacStr& text) {
  int a = 0, b = 0;
  plat::getSelection(win, field, a, b);
  // A backward selection is swapped, then both ends are clamped into 0..size, with b never below
  // a. For example, (7,3) on a 5-character text becomes (3,5).
  if (a > b) std::swap(a, b);
  a = std::clamp(a, 0, static_cast<int>(text.size()));
  b = std::clamp(b, a, static_cast<int>(text.size()));
  return {a, b};
}

}  // namespace

void openClassedField(int id, plat::Rect r, const MacStr& text, int cls, int justification) {
  const int win = state().WINDOWNUM;
  // Maps justification to the platform's alignment value: 2 gives 1, 3 gives -1, and anything else
  // gives 0.
  plat::addEditText(win, id, r, text, justification == 2 ? 1 : justification == 3 ? -1 : 0);
  // With justification 1..3, integer division by 4 recovers the class. For example, class 5
  // right-justified stores 23, and 23/4 is 5.
  styleWords()[{win, id}] = cls * 4 + justification;
}

int fieldClass(int id) {
  const auto it = styleWords().find({state().WINDOWNUM, id});
  // A field not opened through openClassedField reads as class 0, so the filter passes its keys
  // after arrow and delete handling.
  return it == styleWords().end() ? 0 : it->second / 4;
}

void forgetFieldClasses() { styleWords().clear(); }

plat::FilterResult EDITKEYFILTER(int field, int key, int /*modifiers*/) {
  State& s = state();
  const int win = s.WINDOWNUM;
  // ZK is saved first, so arrow keys, which return early, are recorded too.
  s.ZK = static_cast<int16_t>(key);
  if (key == plat::kKeyDown) {
    arrowMove(field, true);
    return {plat::FilterResult::Drop};
  }
  if (key == plat::kKeyUp) {
    arrowMove(field, false);
    return {plat::FilterResult::Drop};
  }
  const int cls = fieldClass(field);
  // A holds the field's whole text and B its selected part; both stay in State and are overwritten
  // on every key.
  s.A = plat::controlTitle(win, field);
  const auto [selStart, selEnd] = selectionIn(win, field, s.A);
  s.B = s.A.substr(selStart, selEnd - selStart);
  clearMessage(s.ERRMESSEF);
  // Backspace and the horizontal arrows always pass; class 5 also clears its companion message
  // field for them.
  if (key == plat::kKeyBackspace || key == plat::kKeyLeft || key == plat::kKeyRight) {
    if (cls == 5) clearMessage(field + 4);
    return {};
  }
  if (key == plat::kKeyDelete) {
    if (cls == 5) clearMessage(field + 4);
    // Forward delete: the selection, else the character after the caret; never the one before.
    if (!s.B.empty()) return {plat::FilterResult::Replace, plat::kKeyBackspace};
    // With the caret at the end there is nothing after it to delete, so the key is dropped.
    if (selEnd >= static_cast<int>(s.A.size())) return {plat::FilterResult::Drop};
    // A right arrow followed by a backspace removes the next character. For example, with the
    // caret at 2 in "abc", it moves to 3 and then deletes 'c'.
    return {plat::FilterResult::Two, plat::kKeyRight, plat::kKeyBackspace};
  }
  // Class 0 and classes outside 1..5 accept every remaining key with no limits.
  if (cls < 1 || cls > 5) return {};
  if (cls != 1) {
    int widthA, widthKey, widthB;
    // Class 3 measures in the text font and then switches to the other font; the other classes
    // measure in whichever font is current.
    if (cls == 3) {
      useFont(s.ZTEXTSIZE, s.ZTEXTFACE);
      widthA = plat::stringWidth(s.A);
      widthKey = plat::charWidth(static_cast<uint8_t>(key));
      widthB = plat::stringWidth(s.B);
      useFont(s.ZOTTEXTSIZE, s.ZOTTEXTFACE);
    } else {
      widthA = plat::stringWidth(s.A);
      widthKey = plat::charWidth(static_cast<uint8_t>(key));
      widthB = plat::stringWidth(s.B);
    }
    // The projected width is the text plus the key, less the selection it replaces. For example, A
    // 90, key 6 and B 10 give 86, which is refused only if MAXEDITWIDTH[cls] is below 86.
    if (widthA + widthKey - widthB > s.MAXEDITWIDTH[cls]) return refuse("No More Room");
  }
  // Length is checked on the whole text before replacement, so a full field refuses even a key
  // that would replace a selection.
  if (static_cast<int>(s.A.size()) >= s.MAXEDITLEN[cls]) return refuse("Character limit reached");
  switch (cls) {
    case 4:
      if (!isDigit(key)) return {plat::FilterResult::Drop};
      enableButtonOne();
      return {};
    case 1:
      enableButtonOne();
      return {};
    case 5: {
      clearMessage(field + 4);
      // With no selection and five digits already present, a sixth digit is refused; with a
      // selection the count is not checked.
      if (isDigit(key) && s.B.empty() && digitCount(s.A) >= 5) {
        if (s.ERRMESSEF) message(s.ERRMESSEF, "Limit is 5 digits.");
        return {plat::FilterResult::Drop};
      }
      // P, p, kPi and the capital-pi byte are all replaced by kPi.
      if (key == 'P' || key == 'p' || key == plat::kPi || key == kCapitalPi)
        return {plat::FilterResult::Replace, plat::kPi};
      // Accepts the ASCII run from '*' to '9' except ',', that is * + - . / and the digits.
      if (key >= '*' && key <= '9' && key != ',') return {};
      return {plat::FilterResult::Drop};
    }
    default: return {};
  }
}

void PASTEINTOFIELD(int field) {
  const int win = state().WINDOWNUM;
  if (!plat::controlExists(win, field)) return;
  const MacStr clip = plat::getClipboard();
  for (const char ch : clip) {
    const int key = static_cast<uint8_t>(ch);
    if (key < 32 || key == plat::kKeyDelete) continue;  // a field takes no control characters
    // Each character runs the full filter, so A, B, ZK, the messages and button 1 are updated once
    // per character.
    const plat::FilterResult r = EDITKEYFILTER(field, key, 0);
    // Drop and Two results, refusals included, insert nothing; only Pass and Replace go on.
    if (r.action != plat::FilterResult::Pass && r.action != plat::FilterResult::Replace) continue;
    MacStr text = plat::controlTitle(win, field);
    const auto [a, b] = selectionIn(win, field, text);
    // One character replaces the current selection, using Replace's key1; for example, a pasted
    // 'p' in class 5 becomes kPi.
    text.replace(a, b - a, 1, static_cast<char>(r.action == plat::FilterResult::Replace ? r.key1 : key));
    plat::setControlTitle(win, field, text);
    // The caret moves after the inserted character, so the next character lands after it.
    plat::setSelection(win, field, a + 1, a + 1);
  }
}

void FIELDEDITCOMMAND(int field, int item) {
  const State& s = state();
  const int win = s.WINDOWNUM;
  if (!plat::controlExists(win, field)) return;
  if (item == s.ZMENUPASTE) {
    PASTEINTOFIELD(field);
    return;
  }
  MacStr text = plat::controlTitle(win, field);
  const auto [a, b] = selectionIn(win, field, text);
  // With an empty selection, Cut, Copy and Clear do nothing; Paste was handled above and runs even
  // then.
  if (a == b) return;
  if (item == s.ZMENUCUT || item == s.ZMENUCOPY) plat::putClipboard(text.substr(a, b - a));
  // Cut and Clear remove the selection and leave the caret at its old start.
  if (item == s.ZMENUCUT || item == s.ZMENUCLEAR) {
    text.erase(a, b - a);
    plat::setControlTitle(win, field, text);
    plat::setSelection(win, field, a, a);
  }
}

void CLIPFIELDTEXT() {
  State& s = state();
  const int cls = s.ATEMP;
  // The class comes from ATEMP; any class outside 1..5 leaves A unchanged.
  if (cls < 1 || cls > 5) return;
  // Length is cut first, then characters are dropped from the end until the width is within
  // MAXEDITWIDTH.
  if (static_cast<int>(s.A.size()) > s.MAXEDITLEN[cls]) s.A.resize(s.MAXEDITLEN[cls]);
  while (!s.A.empty() && plat::stringWidth(s.A) > s.MAXEDITWIDTH[cls]) s.A.pop_back();
  // Classes 1 and 3 also lose leading spaces, trimmed after the width loop, so the result can end
  // narrower than the limit.
  if (cls == 1 || cls == 3) {
    size_t i = 0;
    while (i < s.A.size() && s.A[i] == ' ') ++i;
    s.A.erase(0, i);
  }
}

}  // namespace shell
