/*
 * Parks and restores up to kMaxWindows program windows. Each window keeps a WindowInfo record of
 * shell state, a kWorkRecordSize-byte slot in WINDOWRECARRAY holding its program's work record,
 * and a retained picture. SAVEWINDOWSTATE stores the current window, and ACTIVATEWINDOW loads a
 * window back and resumes its program. MENUACTION parks the current window and then jumps to
 * loading, closing, switching or a program's menu choice. WINDOWORDER lists windows front first,
 * WINMENULIST lists them in Windows-menu order, and WINDOWTOTAL counts the entries in both.
 * Windows 13 and 14 are closed rather than parked.
 */
#include "shell/windows.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/gamescreen.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/pages.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace shell {

namespace {

// Takes the marks off the checked Programs item and bar-menu item (state 2 marks an item
// elsewhere, state 1 is written here), then forgets both choices.
void uncheckProgramItems() {
  State& s = state();
  if (s.ZPROGCHECKED > 0) setMenuItemState(s.ZPROGMENU, s.ZPROGCHECKED, 1);
  if (s.ZMENUCHECKED > 0) setMenuItemState(s.ZBARMENU, s.ZMENUCHECKED, 1);
  s.ZPROGCHECKED = 0;
  s.ZMENUCHECKED = 0;
}

// The program's own work record copied whole into ZWORKBUFFER, zero bytes after it.
void workRecordToBuffer(int program) {
  // Zeroing first means any bytes past the program's record, or the whole buffer for a program
  // outside 1..4 or without a record, stay zero.
  WorkRecord& buffer = state().ZWORKBUFFER;
  buffer.fill(0);
  const ProgramHooks& h = programHooks(program);
  if (program >= 1 && program <= 4 && h.workRecord) {
    // A record larger than kWorkRecordSize is cut to the buffer's size.
    const size_t n = std::min<size_t>(h.workRecordSize, kWorkRecordSize);
    std::memcpy(buffer.data(), h.workRecord(), n);
  }
}

// The reverse of workRecordToBuffer: only the first min(record size, kWorkRecordSize) bytes go
// back into the program's record.
void bufferToWorkRecord(int program) {
  const ProgramHooks& h = programHooks(program);
  if (program >= 1 && program <= 4 && h.workRecord) {
    const size_t n = std::min<size_t>(h.workRecordSize, kWorkRecordSize);
    std::memcpy(h.workRecord(), state().ZWORKBUFFER.data(), n);
  }
}

// The records list or replay of the window (records/ owns these variables) into the window
// record, and back.
void parkRecordsList(WindowInfo& w) {
  // Without the service, w.list keeps whatever it held before.
  if (services().getRecordsList) w.list = services().getRecordsList();
}

void restoreRecordsList(const WindowInfo& w) {
  if (services().setRecordsList) services().setRecordsList(w.list);
}

}  // namespace

// Slots are numbered from 1, so slot 3 with a 1024-byte record starts at byte 2048.
int WINDOWRECINDEX(int n) { return (n - 1) * kWorkRecordSize; }
uint8_t* windowSlot(int n) { return state().WINDOWRECARRAY.data() + WINDOWRECINDEX(n); }

// Leaves the shell in no mode: edit menu off, sub-controls emptied, arrow cursor, no trace, and
// ZPROP at -1.
void RESETMODES() {
  State& s = state();
  EDITMENUOFF();
  EMPTYSUBC();
  plat::setCursor(plat::Cursor::Arrow);
  s.ZCURSORTYPE = 0;
  s.ZCHECKCURSOR = 0;
  s.ZSHELLNEEDED = 0;
  s.ZMODE = 0;
  s.ZPROP = -1;
  s.ZTRACE = 0;
}

// Drops only the shared pictures; each window's parked picture in WINDOWINFO is kept.
void KILLPICTURES() {
  State& s = state();
  for (auto& p : s.GRAPHEQPICT) p = {};
  s.ZWINDOWPICTURE = {};
  s.ZGRIDPICTURE = {};
}

// Only program windows 1..kMaxWindows have a parked picture to drop.
void KILLWINDOWPICT() {
  State& s = state();
  if (s.WINDOWNUM >= 1 && s.WINDOWNUM <= kMaxWindows) s.WINDOWINFO[s.WINDOWNUM].picture = {};
}

void UNCHECKWINDOWS() {
  const State& s = state();
  if (!plat::menuExists(s.ZWINDOWMENU)) return;
  for (int i = 1; i <= plat::countMenuItems(s.ZWINDOWMENU); ++i)
    plat::checkMenuItem(s.ZWINDOWMENU, i, false);
}

void CHECKWINDOWITEM() {
  const State& s = state();
  if (!plat::menuExists(s.ZWINDOWMENU)) return;
  // Item i is checked when the window listed at menu position i is the current one; the loop stops
  // at WINDOWTOTAL or the menu's item count, whichever is smaller.
  for (int i = 1; i <= s.WINDOWTOTAL && i <= plat::countMenuItems(s.ZWINDOWMENU); ++i)
    plat::checkMenuItem(s.ZWINDOWMENU, i, s.WINMENULIST[i] == s.WINDOWNUM);
}

// Rebuilds the Windows menu from WINMENULIST, so item i carries the title of window
// WINMENULIST[i]. With no windows the menu is left empty and disabled, and File item 3 is disabled
// too.
void WINDOWSMENU() {
  State& s = state();
  if (s.WINDOWTOTAL == 0) {
    buildMenu(s.ZWINDOWMENU, "Windows", nullptr, 0);
    plat::enableMenuItem(s.ZWINDOWMENU, 0, false);
    plat::enableMenuItem(kFileMenu, 3, false);
    return;
  }
  plat::enableMenuItem(kFileMenu, 3, true);
  buildMenu(s.ZWINDOWMENU, "Windows", nullptr, 0);
  for (int i = 1; i <= s.WINDOWTOTAL; ++i) {
    plat::appendMenuItem(s.ZWINDOWMENU, s.WINDOWTITLE[s.WINMENULIST[i]]);
    plat::enableMenuItem(s.ZWINDOWMENU, i, true);
  }
  plat::enableMenuItem(s.ZWINDOWMENU, 0, true);
}

// Takes the lowest free window number. For example, with windows 1 and 3 in use it takes 2 and
// puts it at the front of WINDOWORDER, pushing the others back. When all are used nothing changes
// and WINDOWNUM keeps its old value.
void NEWWINDOWSLOT() {
  State& s = state();
  int n = 1;
  while (n <= kMaxWindows && s.WINDOWUSED[n] != 0) ++n;
  if (n > kMaxWindows) return;  // the menu handler refuses a 13th window before this
  s.WINDOWNUM = static_cast<int16_t>(n);
  s.WINDOWUSED[n] = s.ZPROGRAM;
  ++s.WINDOWTOTAL;
  // Shifting from the end drops the entry at position kMaxWindows, which is empty whenever fewer
  // than kMaxWindows windows are open.
  for (int i = kMaxWindows; i >= 2; --i) s.WINDOWORDER[i] = s.WINDOWORDER[i - 1];
  s.WINDOWORDER[1] = s.WINDOWNUM;
  s.WINMENULIST[s.WINDOWTOTAL] = s.WINDOWNUM;
}

void SETWINDOWTITLE() {
  State& s = state();
  PROGRAMTITLE();
  s.ZSUBTITLE.clear();
  if (auto* sub = programHooks(s.ZPROGRAM).subtitle) sub();
  // The title is the program title, a colon and two blanks, then the subtitle the program's hook
  // wrote, clipped to 81 characters.
  MacStr title = s.ZPROGRAMTITLE + ":  " + s.ZSUBTITLE;
  if (title.size() > 81) title.resize(81);
  if (s.WINDOWNUM >= 1 && s.WINDOWNUM <= kMaxWindows) s.WINDOWTITLE[s.WINDOWNUM] = title;
}

void OPENPROGRAMWINDOW() {
  State& s = state();
  s.WINDOWRECT = {s.ZWINDOWX1, s.ZWINDOWY1, s.ZWINDOWX2, s.ZWINDOWY2};
  const int n = s.WINDOWNUM;
  // An existing window is only retitled and brought forward; a new one is opened at the rectangle
  // from ZWINDOWX1..ZWINDOWY2, and its remembered text style is cleared.
  if (plat::windowExists(n)) {
    plat::setWindowTitle(n, s.WINDOWTITLE[n]);
    plat::selectWindow(n);
  } else {
    plat::openWindow(n, s.WINDOWTITLE[n], s.WINDOWRECT);
    forgetTextStyle(n);
  }
  plat::setPort(n);
  writeFont();
  penSizeNormal();
  plat::flush();
  FLUSHEVENTS();
  // The Windows menu is rebuilt here so that a new or changed title shows.
  WINDOWSMENU();
  CHECKWINDOWITEM();
}

void RETITLEWINDOW() {
  SETWINDOWTITLE();
  OPENPROGRAMWINDOW();
}

void SAVEWINDOWSTATE() {
  State& s = state();
  const int n = s.WINDOWNUM;
  // With no current window there is nothing to park.
  if (n == 0) return;
  if (n == 13 || n == 14) {
    // Window 14 lets program 5 park first; neither window gets a WindowInfo record or a slot.
    if (n == 14 && programHooks(5).park) programHooks(5).park();
    uncheckProgramItems();
    plat::closeWindow(n);
    return;
  }
  if (n < 1 || n > kMaxWindows) return;
  WindowInfo& w = s.WINDOWINFO[n];
  w.ZPROGRAM = s.ZPROGRAM;
  w.ZPROGCHECKED = s.ZPROGCHECKED;
  w.ZMENUCHECKED = s.ZMENUCHECKED;
  w.ZSHELLNEEDED = s.ZSHELLNEEDED;
  w.ZFILESAVE = s.ZFILESAVE;
  w.ZPART = s.ZPART;
  w.WG = s.WG;
  w.ZTRACE = s.ZTRACE;
  w.ZINSTRUCT = s.ZINSTRUCT;
  w.ZPAGE = s.ZPAGE;
  w.ZLASTPAGE = s.ZLASTPAGE;
  parkRecordsList(w);
  w.GTOTAL = s.GTOTAL;
  // The retained image always gives a true picture, covered or not, so one is taken here
  // also when another window was activated first.
  const bool front = plat::frontWindow() == n;
  // Whether the window was in front is read before setPort, because only a front window gets its
  // controls closed and its picture redrawn below.
  plat::setPort(n);
  GETWINDOWMAP();
  w.picture = s.ZWINDOWPICTURE;
  // On success the picture belongs to the window record alone, so the shared one is emptied; on
  // failure the window is left with no picture.
  if (w.picture.valid()) {
    s.ZWINDOWPICTURE = {};
  } else {
    plat::noteAlert(
        "This application needs a larger allocation of memory.  The display for the window you "
        "just left will not update until you re-select it.");
  }
  const int program = s.ZPROGRAM;
  // Programs 1..4 park their own variables before their record is copied; for any other program
  // the slot is filled with zeros.
  if (program >= 1 && program <= 4) {
    if (auto* park = programHooks(program).park) park();
    workRecordToBuffer(program);
  } else {
    s.ZWORKBUFFER.fill(0);
  }
  std::memcpy(windowSlot(n), s.ZWORKBUFFER.data(), kWorkRecordSize);
  if (front) {
    CLOSEALLBUTTONS();
    CLOSEALLFIELDS();
    plat::setPort(n);
    // The window then shows the still picture in place of its live buttons and fields until it is
    // activated again.
    if (w.picture.valid()) plat::drawPicture(w.picture, {0, 0, w.picture.width, w.picture.height});
    plat::flush();
  }
  penSizeNormal();
  uncheckProgramItems();
  UNCHECKWINDOWS();
  KILLPICTURES();
}

void MENUACTION() {
  State& s = state();
  // A zoom still pending is drawn before the window is pictured and parked.
  if (s.ZOOMING && services().APPLYZOOM) services().APPLYZOOM();
  if (services().closeAllFiles) services().closeAllFiles();
  // The code is read before ZMENUAFLAG is cleared below.
  const int code = s.ZMENUAFLAG;
  // Code -5 only removes the buttons and fields; every other code parks the current window first.
  if (code == -5) {
    CLOSEALLBUTTONS();
    CLOSEALLFIELDS();
    plat::flush();
  } else {
    SAVEWINDOWSTATE();
  }
  RESETMODES();
  FILESAVEOFF();
  s.ZMENUAFLAG = 0;
  switch (code) {
    case -2: {
      // jumpTo never returns, so the lines after it run only when no loader is set.
      if (services().LOADWORK) jumpTo(services().LOADWORK);
      // No loader yet: back to where the choice was made, the accepted work dropped.
      s.openedWork.reset();
      jumpTo(s.WINDOWNUM >= 1 && s.WINDOWNUM <= kMaxWindows ? ACTIVATEWINDOW : ENTERPROGRAM);
    }
    case -3: jumpTo(CLOSEWINDOW);
    case -4: jumpTo(SWITCHWINDOW);
    default: break;
  }
  // A Programs-menu choice makes item ZMENUONE the program, with item 6 standing for program 5.
  // Any other menu keeps the program, marks its Programs item and marks bar item ZMENUONE.
  if (s.ZMENUZERO == s.ZPROGMENU) {
    s.ZTRACE = 0;
    s.MENUCHOICE = s.ZMENUONE;
    if (s.ZPROGCHECKED > 0) setMenuItemState(s.ZPROGMENU, s.ZPROGCHECKED, 1);
    s.ZPROGCHECKED = s.MENUCHOICE;
    s.ZPROGRAM = static_cast<int16_t>(s.ZPROGCHECKED == 6 ? 5 : s.ZPROGCHECKED);
    s.ZMENUCHECKED = 0;
    jumpTo(ENTERPROGRAM);
  }
  s.ZTRACE = 0;
  s.ZPROGCHECKED = static_cast<int16_t>(s.ZPROGRAM == 5 ? 6 : s.ZPROGRAM);
  setMenuItemState(s.ZPROGMENU, s.ZPROGCHECKED, 2);
  if (s.ZMENUCHECKED > 0) setMenuItemState(s.ZBARMENU, s.ZMENUCHECKED, 1);
  s.ZMENUCHECKED = s.ZMENUONE;
  setMenuItemState(s.ZBARMENU, s.ZMENUCHECKED, 2);
  // Program 5 runs in its own window, so it gets no new slot.
  if (s.ZPROGRAM == 5) {
    Entry choice = programHooks(5).menuChoice;
    jumpTo(choice ? choice : MAINLOOP);
  }
  if (s.ZPROGRAM < 1 || s.ZPROGRAM > 4) jumpTo(MAINLOOP);
  Entry choice = programHooks(s.ZPROGRAM).menuChoice;
  if (!choice) jumpTo(MAINLOOP);  // no program in this row
  // Programs 1..4 get a fresh window slot before their menu choice runs.
  NEWWINDOWSLOT();
  jumpTo(choice);
}

void SWITCHWINDOW() {
  State& s = state();
  // A positive WINDOWMENUITEM is a Windows-menu position; zero or a negative value is the window
  // number negated, so -3 means window 3.
  s.WINDOWNUM = s.WINDOWMENUITEM > 0 ? s.WINMENULIST[s.WINDOWMENUITEM]
                                     : static_cast<int16_t>(-s.WINDOWMENUITEM);
  int p = 1;
  while (p <= s.WINDOWTOTAL && s.WINDOWORDER[p] != s.WINDOWNUM) ++p;
  if (p > s.WINDOWTOTAL) p = s.WINDOWTOTAL;  // not listed: move the last entry's place
  // Moves the window to the front. For example, order 4,2,3 with window 3 chosen finds p=3 and
  // becomes 3,4,2.
  for (int i = p; i >= 2; --i) s.WINDOWORDER[i] = s.WINDOWORDER[i - 1];
  s.WINDOWORDER[1] = s.WINDOWNUM;
  jumpTo(ACTIVATEWINDOW);
}

void CLOSEWINDOW() {
  State& s = state();
  uncheckProgramItems();
  const int n = s.WINDOWNUM;
  if (n == 14 && programHooks(5).park) programHooks(5).park();
  const bool programWindow = n >= 1 && n <= kMaxWindows;
  if (programWindow) {
    KILLWINDOWPICT();
    UNCHECKWINDOWS();
    s.WINDOWUSED[n] = 0;
    s.WINDOWTITLE[n].clear();
    // WINDOWORDER drops its first entry and the rest move up one.
    for (int i = 1; i < kMaxWindows; ++i) s.WINDOWORDER[i] = s.WINDOWORDER[i + 1];
    int p = 1;
    while (p <= kMaxWindows && s.WINMENULIST[p] != n) ++p;
    for (int i = p; i < kMaxWindows; ++i) s.WINMENULIST[i] = s.WINMENULIST[i + 1];
    s.WINDOWORDER[kMaxWindows] = 0;
    s.WINMENULIST[kMaxWindows] = 0;
    --s.WINDOWTOTAL;
    WINDOWSMENU();
    s.ZWORKBUFFER.fill(0);
    std::memset(windowSlot(n), 0, kWorkRecordSize);
    s.WINDOWINFO[n] = WindowInfo{};
  }
  CLOSEALLBUTTONS();
  CLOSEALLFIELDS();
  KILLPICTURES();
  plat::closeWindow(n);
  forgetTextStyle(n);
  // Another open window becomes current by taking the front place in WINDOWORDER.
  if (s.WINDOWTOTAL > 0) {
    s.WINDOWNUM = s.WINDOWORDER[1];
    jumpTo(ACTIVATEWINDOW);
  }
  s.WINDOWNUM = 0;
  plat::setPort(0);
  // With no windows left, programs 1..4 keep their Programs item marked, while program 5 is reset
  // and its bar menu emptied and disabled.
  if (s.ZPROGRAM >= 1 && s.ZPROGRAM <= 4) {
    s.ZPROGCHECKED = s.ZPROGRAM;
    setMenuItemState(s.ZPROGMENU, s.ZPROGCHECKED, 2);
  } else if (s.ZPROGRAM == 5) {
    s.ZPROGRAM = 0;
    s.ZPROGCHECKED = 0;
    buildMenu(s.ZBARMENU, programHooks(5).title, nullptr, 0);
    plat::enableMenuItem(s.ZBARMENU, 0, false);
  }
  setMenuItemState(kFileMenu, 3, 0);
  FILESAVEOFF();
  s.ZBUTTON = s.ZK = s.ZMENUAFLAG = 0;
  // File item 3 stays in state 0 while the loop waits for any menu action; it is then restored and
  // dispatched.
  do {
    WAITEVENTFLUSHED();
  } while (s.ZMENUAFLAG == 0);
  setMenuItemState(kFileMenu, 3, 1);
  jumpTo(MENUACTION);
}

void ACTIVATEWINDOW() {
  State& s = state();
  const int n = s.WINDOWNUM;
  plat::selectWindow(n);
  plat::setPort(n);
  // The parked picture is dropped because the window is cleared and its program is resumed.
  KILLWINDOWPICT();
  CHECKWINDOWITEM();
  WindowInfo& w = s.WINDOWINFO[n];
  s.ZSHELLNEEDED = w.ZSHELLNEEDED;
  if (s.ZSHELLNEEDED) EMPTYSUBA();
  CLEARWINDOW();
  penSizeNormal();
  s.ZFILESAVE = w.ZFILESAVE;
  if (s.ZFILESAVE > 0) FILESAVEON();
  s.ZPROGRAM = w.ZPROGRAM;
  s.ZPROGCHECKED = w.ZPROGCHECKED;
  s.ZMENUCHECKED = w.ZMENUCHECKED;
  // The program fields are restored before SETUPPROGRAM, and the bar item is marked only after it.
  SETUPPROGRAM();
  if (s.ZMENUCHECKED > 0) setMenuItemState(s.ZBARMENU, s.ZMENUCHECKED, 2);
  s.ZPART = w.ZPART;
  s.WG = w.WG;
  s.ZTRACE = w.ZTRACE;
  s.ZINSTRUCT = w.ZINSTRUCT;
  s.ZPAGE = w.ZPAGE;
  s.ZLASTPAGE = w.ZLASTPAGE;
  restoreRecordsList(w);
  s.GTOTAL = w.GTOTAL;
  // The slot goes through ZWORKBUFFER into the program's own record, the reverse of
  // SAVEWINDOWSTATE.
  std::memcpy(s.ZWORKBUFFER.data(), windowSlot(n), kWorkRecordSize);
  bufferToWorkRecord(s.ZPROGRAM);
  s.ZUPDATEBACKWINDOWS = -1;
  VALIDATEWINDOW();
  FLUSHEVENTS();
  // A ZTRACE of -1 resumes the page loop; otherwise the program's resume hook runs, or MAINLOOP
  // when there is none.
  if (s.ZTRACE == -1) jumpTo(PAGELOOP);
  Entry resume = s.ZPROGRAM >= 1 && s.ZPROGRAM <= 4 ? programHooks(s.ZPROGRAM).resume : nullptr;
  jumpTo(resume ? resume : MAINLOOP);
}

}  // namespace shell
