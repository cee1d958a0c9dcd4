/*
 * Builds the menu bar and the Edit-menu item states, and draws the welcome window and each
 * program's home window. Their wait loops run until a menu action is pending. buildMenu places
 * each menu by the fixed bar order, and every Edit-menu helper goes through setItemState, which
 * ignores absent menus and out-of-range items. WELCOMESCREEN and PROGRAMHOME draw a title picture
 * and then place a centred message field whose box is stored in ZTMBOX* for FRAMEMESSAGE to
 * outline. MAINLOOP and PROGRAMHOME loop on events while ZMENUAFLAG is 0, remove their fields and
 * jump to MENUACTION; SETUPPROGRAM prepares State before a program's home runs.
 */
#include "shell/menus.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/hooks.h"
#include "shell/picture.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace shell {

namespace {

// The menu bar's order: application, File, Edit, Programs, program menu, Windows.
constexpr std::array<int, 6> kBarOrder = {kAppMenu, 1, 2, 3, 4, 5};

// Returns the first menu after id in kBarOrder that already exists, so a menu built late still
// lands in its slot, and 0 when none follows. For example, building 3 with only 5 present returns
// 5 and skips the absent 4.
int insertBefore(int id) {
  bool after = false;
  for (int m : kBarOrder) {
    if (after && plat::menuExists(m)) return m;
    if (m == id) after = true;
  }
  return 0;
}

void setItemState(int menu, int item, int st) {
  // Any nonzero st enables the item and only 2 checks it, so state 1 removes a check mark.
  if (!plat::menuExists(menu) || item < 1 || item > plat::countMenuItems(menu)) return;
  plat::enableMenuItem(menu, item, st != 0);
  plat::checkMenuItem(menu, item, st == 2);
}

// The message field of the welcome and home windows: static text field 1, centred.
void messageField(const MacStr& text) {
  State& s = state();
  // Always control 1 of the current window; its box comes from ZTMBOX*, which the caller sets
  // first.
  plat::addStaticText(s.WINDOWNUM, 1, {s.ZTMBOXX1, s.ZTMBOXY1, s.ZTMBOXX2, s.ZTMBOXY2}, text, 1);
}

}  // namespace

void buildMenu(int id, const char* title, const char* const* items, int count) {
  plat::addMenu(id, title, insertBefore(id));
  // Cleared before the items are appended, so each call leaves exactly the listed items.
  plat::clearMenu(id);
  for (int i = 0; i < count; ++i) {
    const char* text = items[i];
    // Both separator spellings become the same disabled "-" item.
    if (std::strcmp(text, "-") == 0 || std::strcmp(text, "(-") == 0) {
      plat::appendMenuItem(id, "-");
      plat::enableMenuItem(id, plat::countMenuItems(id), false);
      continue;
    }
    const size_t n = std::strlen(text);
    // A trailing "/K" becomes the shortcut: "Abc/3" gives item "Abc" with key '3', and plain "/3"
    // gives an empty item.
    if (n >= 2 && text[n - 2] == '/')
      plat::appendMenuItem(id, MacStr(text, n - 2), text[n - 1]);
    else
      plat::appendMenuItem(id, text);
  }
  plat::enableMenuItem(id, 0, true);
}

void OPENWELCOMEWINDOW() {
  State& s = state();
  // Window 13 serves the welcome screen and the home of every program except 5.
  plat::openWindow(13, "Plimora", {s.ZWINDOWX1, s.ZWINDOWY1, s.ZWINDOWX2, s.ZWINDOWY2});
  forgetTextStyle(13);
  s.WINDOWNUM = 13;
  plat::setPort(13);
}

void DRAWTITLEPICT() {
  State& s = state();
  // The share of the free height placed above the picture: 0.4 on screen 3, 0.2 on screen 2,
  // otherwise 0.
  const float f = s.ZSCREEN == 3 ? 0.4f : s.ZSCREEN == 2 ? 0.2f : 0.0f;
  const plat::Picture pic = titlePicture(s.ZPICTID);
  int x = 0;
  int penRow = 0;
  if (pic.valid()) {
    const int w = pic.width, h = pic.height;
    x = s.ZWX1 + ((s.ZWX2 - s.ZWX1) - w) / 2;
    const int y = static_cast<int>(static_cast<float>(s.ZWY1) +
                                   f * static_cast<float>((s.ZWY2 - s.ZWY1) - h) - 40.0f);
    plat::drawPicture(pic, {x, y, x + w, y + h});
    plat::flush();
    // The pen is left at the picture's bottom for the text drawn below it.
    penRow = y + h;
  } else {
    // With no picture, the title goes in static field 4 at double header size, in a box two font
    // lines high that ends at the window's vertical middle.
    useFont(2 * s.ZHEADERSIZE, s.ZHEADERFACE);
    const plat::FontInfo fi = plat::fontInfo();
    const int fh = fi.ascent + fi.descent + fi.leading;
    const int top = (s.ZWY2 - s.ZWY1) / 2 - 2 * fh;
    x = s.ZWX1 + 20;
    const plat::Rect r{x, top, s.ZWX2 - (s.ZWX1 + 20), top + 2 * fh};
    plat::addStaticText(s.WINDOWNUM, 4, r, s.ZPROGRAMTITLE, 1);
    penRow = r.bottom;
  }
  // Restores the writing font and pen whichever branch ran, then puts the pen at x on the row
  // below the title.
  writeFont();
  penSizeNormal();
  plat::moveTo(x, penRow);
}

void WELCOMESCREEN() {
  State& s = state();
  CLEARWINDOW();
  // The welcome screen uses picture base+5, while PROGRAMPICT uses base+ZPROGRAM.
  s.ZPICTID = static_cast<int16_t>(s.ZTITLEPICTBASE + 5);
  s.ZPROGRAMTITLE = "Plimora";
  DRAWTITLEPICT();
  useFont(s.ZTEXTSIZE, s.ZTEXTFACE);
  // Screen 1 gets no message field, so FRAMEMESSAGE also skips it there.
  if (s.ZSCREEN >= 2) {
    const MacStr msg = "Select a program from the Programs menu at the top of the screen.";
    const int half = plat::stringWidth(msg) / 2;
    // The box is centred on ZCENTERX and reaches 2 pixels past each end of the message.
    s.ZTMBOXX1 = static_cast<int16_t>(s.ZCENTERX - half - 2);
    s.ZTMBOXX2 = static_cast<int16_t>(s.ZCENTERX + half + 2);
    const int p = plat::penPosition().v;
    const int h = s.ZTEXTHT + 4;
    s.ZTMBOXY1 = static_cast<int16_t>(
        static_cast<int>(static_cast<float>(p) + 0.2f * static_cast<float>(s.ZWY2 - p - h) - 5.0f) -
        2);
    s.ZTMBOXY2 = static_cast<int16_t>(s.ZTMBOXY1 + h);
    messageField(msg);
  }
  writeFont();
}

void MAINLOOP() {
  State& s = state();
  s.ZPROGRAM = 0;
  s.ZMENUAFLAG = 0;
  FRAMEMESSAGE();  // shown with the window, not after its first event
  do {
    WAITEVENT();
    GETMODKEYS();
    // Redraws the outline after each event that leaves no menu action pending.
    if (s.ZMENUAFLAG == 0) FRAMEMESSAGE();
  } while (s.ZMENUAFLAG == 0);
  // The message field is removed before control passes to MENUACTION.
  plat::removeControl(13, 1);
  jumpTo(MENUACTION);
}

void ENTERPROGRAM() {
  SETUPPROGRAM();
  jumpTo(PROGRAMHOME);
}

void SETUPPROGRAM() {
  State& s = state();
  s.IRP = 0;
  s.ZSHOWMOUSEOK = -1;
  s.ZSHOWMOUSE = 0;
  const ProgramHooks& row = programHooks(s.ZPROGRAM);
  // ZYGRIDTOP is -2 only on screen 1 for a program without its own grid, and -4 otherwise.
  s.ZYGRIDTOP = static_cast<int16_t>(s.ZSCREEN == 1 && !row.ownGrid ? -2 : -4);
  if (services().fixedGrid) services().fixedGrid();
  if (services().setQS) services().setQS("");
  if (s.ZSCREEN == 1) {
    // Equation-line rows per screen; practiceLine saves and restores these same two fields.
    s.VT = 167;
    s.WT = 178;
  } else {
    s.VT = 171;
    s.WT = 186;
  }
  plat::seedRandomFromSystem();
  // File > Open is enabled only when the program has a saved-work check.
  if (row.acceptSavedWork)
    FILEOPENON();
  else
    FILEOPENOFF();
  // Preferences are restored before the setup hook runs, and the program's checked item is marked
  // after it.
  RESTOREPREFS();
  if (row.setup) row.setup();
  if (s.ZPROGCHECKED > 0) setItemState(s.ZPROGMENU, s.ZPROGCHECKED, 2);
  // The working colours start from the stored foreground and background.
  s.ZFOREGNDCOLOR = s.ZFOREGND;
  SETFORECOLOR();
  s.ZBACKGNDCOLOR = s.ZBACKGND;
  SETBACKCOLOR();
}

void PROGRAMTITLE() {
  State& s = state();
  s.ZPROGRAMTITLE = programHooks(s.ZPROGRAM).title;
}

void buildProgramMenu(std::span<const MenuItem> items) {
  State& s = state();
  PROGRAMTITLE();
  std::vector<const char*> texts;
  for (const MenuItem& i : items) texts.push_back(i.text);
  buildMenu(s.ZBARMENU, s.ZPROGRAMTITLE.c_str(), texts.data(), static_cast<int>(texts.size()));
}

void subtitleOf(std::span<const MenuItem> items) {
  State& s = state();
  const int item = s.ZMENUCHECKED;
  // ZMENUCHECKED is 1-based; 0 or any value past the list gives an empty subtitle.
  s.ZSUBTITLE = item >= 1 && item <= static_cast<int>(items.size()) ? items[static_cast<size_t>(item - 1)].subtitle : "";
}

void PROGRAMPICT() {
  State& s = state();
  s.ZPICTID = static_cast<int16_t>(s.ZTITLEPICTBASE + s.ZPROGRAM);
  DRAWTITLEPICT();
}

void FRAMEMESSAGE() {
  State& s = state();
  // Only window 13 on the larger screens gets an outline.
  if (s.ZSCREEN == 1 || s.WINDOWNUM != 13) return;
  plat::setPort(13);
  plat::penSize(1, 1);
  // The outline sits 3 pixels outside the message box on every side.
  plat::frameRect({s.ZTMBOXX1 - 3, s.ZTMBOXY1 - 3, s.ZTMBOXX2 + 3, s.ZTMBOXY2 + 3});
  penSizeNormal();
}

void PROGRAMHOME() {
  State& s = state();
  PROGRAMTITLE();
  const plat::Rect wr{s.ZWINDOWX1, s.ZWINDOWY1, s.ZWINDOWX2, s.ZWINDOWY2};
  // Program 5 gets its own window 14 and jumps to its home entry, or to its resume entry when it
  // has no home; the code after this block never runs for it.
  if (s.ZPROGRAM == 5) {
    plat::openWindow(14, s.ZPROGRAMTITLE, wr);
    forgetTextStyle(14);
    s.WINDOWNUM = 14;
    plat::setPort(14);
    writeFont();
    penSizeNormal();
    Entry home = programHooks(5).home;
    jumpTo(home ? home : programHooks(5).resume);
  }
  // An open window 13 is reused, retitled and brought forward rather than opened again.
  if (plat::windowExists(13)) {
    plat::setWindowTitle(13, s.ZPROGRAMTITLE);
    plat::selectWindow(13);
  } else {
    plat::openWindow(13, s.ZPROGRAMTITLE, wr);
    forgetTextStyle(13);
  }
  FLUSHEVENTS();
  s.WINDOWNUM = 13;
  plat::setPort(13);
  s.ZTRACE = 0;
  CLEARWINDOW();
  PROGRAMPICT();
  useFont(s.ZTEXTSIZE, s.ZTEXTFACE);
  const MacStr a = "Select from the " + s.ZPROGRAMTITLE + " menu at the top of the screen,";
  const MacStr b = "or select a different program from the Programs menu.";
  // The half-width is the larger of the two lines' halves, so the box fits the wider line.
  const int half = std::max(plat::stringWidth(a) / 2, plat::stringWidth(b) / 2);
  s.ZTMBOXX1 = static_cast<int16_t>(s.ZCENTERX - half - 2);
  s.ZTMBOXX2 = static_cast<int16_t>(s.ZCENTERX + half + 2);
  const int p = plat::penPosition().v;
  const int h = 2 * s.ZTEXTHT;
  // For example, pen 300, ZWY2 480 and ZTEXTHT 16 give h 32 and a top of 300 + 148/2 = 374.
  s.ZTMBOXY1 = static_cast<int16_t>(p + (s.ZWY2 - p - h) / 2);
  s.ZTMBOXY2 = static_cast<int16_t>(s.ZTMBOXY1 + h);
  messageField(a + "\r" + b);
  FRAMEMESSAGE();
  writeFont();
  plat::flush();
  VALIDATEWINDOW();
  // Clears a leftover menu flag, button and key; a nonzero flag would end the wait loop at once.
  s.ZBUTTON = s.ZK = s.ZMENUAFLAG = 0;
  do {
    WAITEVENTFLUSHED();
    GETMODKEYS();
    if (s.ZMENUAFLAG == 0) FRAMEMESSAGE();
  } while (s.ZMENUAFLAG == 0);
  // Removes fields 1 to 3, including the message field.
  for (int id = 1; id <= 3; ++id) plat::removeControl(13, id);
  jumpTo(MENUACTION);
}

void PROGRAMSMENU() {
  // Each program under its own title, Ctrl+1 to Ctrl+5; Teacher Options after a separator.
  std::array<std::string, 6> texts;
  for (int p = 1; p <= 5; ++p)
    texts[static_cast<size_t>(p <= 4 ? p - 1 : 5)] = std::string(programHooks(p).title) + "/" + char('0' + p);
  texts[4] = "-";
  std::array<const char*, 6> items{};
  for (size_t i = 0; i < items.size(); ++i) items[i] = texts[i].c_str();
  buildMenu(3, "Programs", items.data(), 6);
}

void HOLDPREFS() {
  // The held copy lives in State for RESTOREPREFS; without a getPrefs service the earlier held
  // value stays.
  if (services().getPrefs) state().held = services().getPrefs();
}

void RESTOREPREFS() {
  if (services().setPrefs) services().setPrefs(state().held);
}

void CUTCOPYOFF() {
  const State& s = state();
  setItemState(2, s.ZMENUCUT, 0);
  setItemState(2, s.ZMENUCOPY, 0);
  setItemState(2, s.ZMENUCLEAR, 0);
}
void CUTCOPYON() {
  const State& s = state();
  setItemState(2, s.ZMENUCUT, 1);
  setItemState(2, s.ZMENUCOPY, 1);
  setItemState(2, s.ZMENUCLEAR, 1);
}
void PASTEOFF() { setItemState(2, state().ZMENUPASTE, 0); }
void PASTEON() { setItemState(2, state().ZMENUPASTE, 1); }
void EDITITEMSOFF() {
  CUTCOPYOFF();
  PASTEOFF();
}
void EDITITEMSON() {
  CUTCOPYON();
  PASTEON();
}
void CANTUNDO() {
  const State& s = state();
  // Returns before changing the text when the Edit menu is absent.
  if (!plat::menuExists(2)) return;
  plat::setMenuItemText(2, s.ZMENUUNDO, "Can't Undo");
  setItemState(2, s.ZMENUUNDO, 0);
}
void UNDOSHOTON() {
  const State& s = state();
  // Returns before changing the text when the Edit menu is absent.
  if (!plat::menuExists(2)) return;
  plat::setMenuItemText(2, s.ZMENUUNDO, "Undo Last Shot");
  setItemState(2, s.ZMENUUNDO, 1);
}
void EDITMENUOFF() {
  CANTUNDO();
  EDITITEMSOFF();
}
void EMPTYSUBA() {}
void EMPTYSUBC() {}

void setMenuItemState(int menu, int item, int st) { setItemState(menu, item, st); }

}  // namespace shell
