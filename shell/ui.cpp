/*
 * Holds the shell's shared UI helpers: File menu item states, window clearing, grid and window
 * snapshots, a clickable row list, button placement, a caution alert and number-to-text
 * formatting. All of them work through state(). The row list uses ZSELECTY, ZSELECTCR and
 * ZYCORRECTION both to draw rows, in selectRowRect, and to map clicks back to rows, in
 * rowUnderClick. It offers a single selection in ZSELECTN or up to ten toggled choices in
 * ZCHOICES. Buttons stack upward from the bottom edge of the grid.
 */
#include "shell/ui.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/state.h"

namespace shell {

void FILEMENU() {
  const State& s = state();
  const char* const items[] = {"Open.../O", "-", "Close/W", "-", "Save.../S", "Quit/Q"};
  buildMenu(kFileMenu, "File", items, 6);
  // Item numbers count the separators: Open is 1, Close 3, Save 5 and Quit 6. Close and Quit are
  // always enabled, while Open and Save follow their flags.
  setMenuItemState(kFileMenu, 1, s.ZFILEOPEN);
  setMenuItemState(kFileMenu, 3, 1);
  setMenuItemState(kFileMenu, 5, s.ZFILESAVE);
  setMenuItemState(kFileMenu, 6, 1);
}
void FILEOPENON() {
  state().ZFILEOPEN = 1;
  setMenuItemState(kFileMenu, 1, 1);
}
void FILEOPENOFF() {
  state().ZFILEOPEN = 0;
  setMenuItemState(kFileMenu, 1, 0);
}
void FILESAVEON() {
  state().ZFILESAVE = 1;
  setMenuItemState(kFileMenu, 5, 1);
}
void FILESAVEOFF() {
  state().ZFILESAVE = 0;
  setMenuItemState(kFileMenu, 5, 0);
}

void CLEARWINDOW() {
  const int win = plat::port();
  // A port of 0 means there is no current window, so nothing is erased.
  if (win == 0) return;
  const plat::Rect c = plat::contentRect(win);
  plat::eraseRect({0, 0, c.width(), c.height()});
  plat::flush();
}

void GETGRIDMAP() {
  State& s = state();
  // Clearing first leaves the picture invalid whenever the area is skipped, and PUTGRIDMAP treats
  // that as fatal.
  s.ZGRIDPICTURE = {};
  // The retained image holds the grid also while the window is covered; only an area wholly
  // outside the window gives no picture.
  const plat::Rect c = plat::contentRect(plat::port());
  const plat::Rect& g = s.zgridmaprect;
  if (g.empty() || g.right <= 0 || g.bottom <= 0 || g.left >= c.width() || g.top >= c.height()) return;
  s.ZGRIDPICTURE = plat::copyArea(plat::port(), s.zgridmaprect);
}

namespace {
[[noreturn]] void fatal(const char* label) {
  // ZFATALERROR is optional; the program ends either way.
  if (services().ZFATALERROR) services().ZFATALERROR(label, 1, 0);
  endProgram(1);
}
}  // namespace

void PUTGRIDMAP() {
  State& s = state();
  // Needs a previous GETGRIDMAP that produced a picture.
  if (!s.ZGRIDPICTURE.valid()) fatal("PUTGRIDMAP");
  plat::drawPicture(s.ZGRIDPICTURE, s.zgridmaprect);
  plat::flush();
}

void GETWINDOWMAP() {
  State& s = state();
  s.ZWINDOWPICTURE = {};
  s.ZWINDOWPICTURE = plat::grabWindow(plat::port());
}

plat::Rect selectRowRect(int n) {
  const State& s = state();
  // Row n's band, counted from 1. With ZSELECTY 100, ZSELECTCR 16 and ZYCORRECTION 12, row 3 spans
  // 120 to 136.
  const int top = s.ZSELECTY + s.ZSELECTCR * (n - 1) - s.ZYCORRECTION;
  return {s.ZSELECTX, top, s.ZSELECTXR, top + s.ZSELECTCR};
}

void HILITESELECTED() {
  const State& s = state();
  // ZSELECTN -1 means no row is selected.
  if (s.ZSELECTN >= 0) plat::invertRect(selectRowRect(s.ZSELECTN));
}

namespace {
// The row under the click, the next lower whole number, and whether the click is on the rows.
int rowUnderClick(bool& inside) {
  const State& s = state();
  if (s.ZSELECTCR <= 0) {  // no list set up
    inside = false;
    return 0;
  }
  const float y = static_cast<float>(s.ZMSTWO);
  // This is the inverse of selectRowRect: a click at y 125 gives floor((125+12-100)/16)+1 = 3.
  // Floor makes clicks above row 1 give 0 or less rather than row 1.
  const int row = static_cast<int>(
                      std::floor((y + static_cast<float>(s.ZYCORRECTION) - static_cast<float>(s.ZSELECTY)) /
                                 static_cast<float>(s.ZSELECTCR))) +
                  1;
  // The click must fall on rows 1 to ZSELECTMAX and between ZSELECTX and ZSELECTXR inclusive.
  inside = row >= 1 && row <= s.ZSELECTMAX && s.ZMSONE >= s.ZSELECTX && s.ZMSONE <= s.ZSELECTXR;
  return row;
}
}  // namespace

void SELECTCLICK() {
  State& s = state();
  bool inside = false;
  const int row = rowUnderClick(inside);
  // A click outside the list removes the selection also when it lies level with the selected row.
  if (s.ZSELECTN >= 0 && (s.ZSELECTN != row || !inside)) {
    plat::invertRect(selectRowRect(s.ZSELECTN));
    s.ZSELECTN = -1;
  }
  if (!inside) {
    s.ZK = 0;
    return;
  }
  if (s.ZSELECTN < 0) {
    s.ZSELECTN = static_cast<int16_t>(row);
    plat::invertRect(selectRowRect(row));
    // A new selection sets ZK to 13 only when |ZMOUSEZERO| is at least 2, and otherwise to 0.
    s.ZK = static_cast<int16_t>(std::abs(s.ZMOUSEZERO) >= 2 ? 13 : 0);
    return;
  }
  // This is reached only on a click on the row already selected.
  s.ZK = 13;
}

void CLEARCHOICES() {
  State& s = state();
  s.ZSELECTN = -1;
  s.ZCHOICESCOUNT = 0;
  s.ZCHOICES.fill(0);
}

void TOGGLECHOICE() {
  State& s = state();
  bool inside = false;
  const int row = rowUnderClick(inside);
  // ZCHOICES has 10 usable rows; a click off the list or past row 10 clears every choice and
  // un-inverts the rows that were on.
  if (!inside || row > 10) {
    for (int n = 1; n <= 10; ++n) {
      if (s.ZCHOICES[n] >= 1) plat::invertRect(selectRowRect(n));
      s.ZCHOICES[n] = 0;
    }
    s.ZCHOICESCOUNT = 0;
    s.ZSELECTN = -1;
    return;
  }
  s.ZSELECTN = static_cast<int16_t>(row);
  // The count moves before the flag flips between 0 and 1, so it always matches the number of rows
  // that are on.
  s.ZCHOICESCOUNT = static_cast<int16_t>(s.ZCHOICESCOUNT + (s.ZCHOICES[row] ? -1 : 1));
  s.ZCHOICES[row] = static_cast<int16_t>(1 - s.ZCHOICES[row]);
  plat::invertRect(selectRowRect(row));
}

void HILITECHOICES() {
  const State& s = state();
  // Redraws the highlights of the rows that are on, for up to 10 rows.
  for (int n = 1; n <= s.ZSELECTMAX && n <= 10; ++n)
    if (s.ZCHOICES[n] >= 1) plat::invertRect(selectRowRect(n));
}

namespace {
// The bottom edge of the fixed grid, where the slots start.
int gridBottom() { return services().gridBottom ? services().gridBottom() : 0; }
}  // namespace

int BUTTONYLOC(int n) {
  const State& s = state();
  // Buttons stack upward. With a grid bottom of 400, height 33 and spacing 5, button 1 has its top
  // at 367 and button 2 at 329.
  return gridBottom() - s.ZBUTTONHT - (n - 1) * (s.ZBUTTONHT + s.ZBUTTONBETWEEN);
}

int BUTTONYZOOM(int n) {
  const State& s = state();
  // Zoom buttons begin at n = 4, where the top equals BUTTONYLOC(3), 291 in the same example. Each
  // further one rises by ZBUTTONHTZOOM plus the spacing, so with 24 button 5 is at 262.
  return gridBottom() - s.ZBUTTONHT - 2 * (s.ZBUTTONHT + s.ZBUTTONBETWEEN) -
         (n - 4) * (s.ZBUTTONHTZOOM + s.ZBUTTONBETWEEN);
}

void openButton(int id, plat::Rect r, const MacStr& title, bool isDefault) {
  const State& s = state();
  plat::addPushButton(s.WINDOWNUM, id, r, title);
  if (isDefault) plat::setDefaultButton(s.WINDOWNUM, id);
}

void openRightButton(int id, int top, const MacStr& title, bool enabled) {
  const State& s = state();
  // Right-aligned, ZBUTTONXSUB in from the window's right edge; button 1 is the default button.
  openButton(id, {s.ZWX2 - s.ZBUTTONXSUB - s.ZBUTTONWIDTH, top, s.ZWX2 - s.ZBUTTONXSUB, top + s.ZBUTTONHT},
             title, id == 1);
  plat::enableControl(s.WINDOWNUM, id, enabled);
}

void RETURNBUTTON() {
  State& s = state();
  openRightButton(1, BUTTONYLOC(1), s.ZBUTTONSTR, true);
  s.ZBUTTONRETURN = 1;
}

void CLOSERETURNBUTTON() {
  State& s = state();
  s.ZBUTTONFRAME = 0;
  // The control removed is the one whose id is in ZBUTTONRETURN, so it must be removed before the
  // id is zeroed.
  plat::removeControl(s.WINDOWNUM, s.ZBUTTONRETURN);
  plat::flush();
  s.ZBUTTONRETURN = 0;
}

void BUTTONFRAMEONE() { state().ZBUTTONFRAME = 1; }
void BUTTONFRAMETWO() { state().ZBUTTONFRAME = 2; }
void RETURNISONE() { state().ZBUTTONFRAME = state().ZBUTTONRETURN = 1; }
void RETURNISTWO() { state().ZBUTTONFRAME = state().ZBUTTONRETURN = 2; }

int CautionAskConfirm(const MacStr& message, const MacStr& explanation, const MacStr& confirmTitle) {
  const MacStr text = explanation.empty() ? message : message + "\r" + explanation;
  // The explanation goes on a new line after a "\r". The result is -1 when the alert is confirmed
  // and 0 otherwise.
  return plat::cautionAlert(text, confirmTitle) ? -1 : 0;
}

MacStr SINT(int16_t n) { return std::to_string(n); }

// Non-negative numbers get a leading space, so 5 gives " 5" and -5 gives "-5".
MacStr STRNUM(int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

namespace {
// Drops trailing zeros of a fraction, and the point when nothing follows it.
std::string trimFraction(std::string t) {
  // Only text with a point is trimmed, so "100" stays, "2.500" becomes "2.5" and "3.000" becomes
  // "3".
  if (t.find('.') == std::string::npos) return t;
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}
std::string charsOf(double d, std::chars_format f, int precision) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, d, f, precision);
  return std::string(buf, r.ptr);
}
}  // namespace

MacStr exponentText(double d, int digits) {
  const std::string t = charsOf(d, std::chars_format::scientific, digits);
  const auto e = t.find('e');
  // Scientific text is split at the 'e'. For example, "1.500000000e-12" becomes "1.5E-12".
  std::string exponent = t.substr(e + 1);
  // "E", a sign and at least two digits.
  const char sign = exponent[0] == '-' ? '-' : '+';
  if (exponent[0] == '-' || exponent[0] == '+') exponent.erase(0, 1);
  if (exponent.size() < 2) exponent.insert(0, "0");
  return trimFraction(t.substr(0, e)) + "E" + sign + exponent;
}

// Number text is written without the locale: the point is always ".".
MacStr SFLT(float x) {
  const double d = static_cast<double>(x);
  const double a = std::fabs(d);
  // Nonzero values below 1e-8 or from 1e30 up use exponent form.
  if (d != 0 && (a < 1e-8 || a >= 1e30)) return exponentText(d, 9);
  // At most 10 significant digits, always in plain decimal notation.
  const int magnitude = d == 0 ? 0 : static_cast<int>(std::floor(std::log10(a)));
  // Decimals fill up to 10 significant digits: 2.5 has magnitude 0 and gets 9 decimals,
  // "2.500000000", which is later trimmed to "2.5".
  const int decimals = std::max(0, 9 - magnitude);
  std::string t = charsOf(d, std::chars_format::fixed, decimals);
  if (magnitude >= 10) {
    // Beyond 10 digits before the point: round to 10 significant digits.
    const std::string g = charsOf(d, std::chars_format::scientific, 9);
    const double rounded = std::strtod(g.c_str(), nullptr);
    // A float equal to 999999995904 has magnitude 11. Its scientific text "9.999999959e+11" reads
    // back as 999999995900.
    t = charsOf(rounded, std::chars_format::fixed, 0);
  }
  t = trimFraction(t);
  // Negative zero prints as "-0.000000000", which trims to "-0" and is then shown as "0".
  if (t == "-0") t = "0";
  return t;
}

}  // namespace shell
