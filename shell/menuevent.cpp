// The menu-event handler, File > Open of saved work, the 12-window note and the about box.
#include <cstring>

#include "platform/platform.h"
#include "shell/about.h"
#include "shell/draw.h"
#include "shell/events.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"

namespace shell {

namespace {

void TOOMANYWINDOWS() {
  plat::noteAlert(
      "There are already 12 windows open. Before opening a new window, select one from the "
      "windows menu and close it.");
}

// The one record a saved-work file keeps its work in: record 0 of a file of exactly 1024 bytes,
// record 1 of a file of 2048 bytes or more. Any other size is no saved work.
int savedWorkRecord(int64_t size) {
  if (size == static_cast<int64_t>(plat::kRecordSize)) return 0;
  if (size >= 2 * static_cast<int64_t>(plat::kRecordSize)) return 1;
  return -1;
}

// The chosen file could not be opened or read: the note that names it and says why; no window
// opens.
void refuseChosenFile(plat::FileAction action, int err) {
  plat::fileProblemAlert(action, err, state().ZFS);
  state().ZFILE.clear();
}

// The record File > Open accepted goes to its own hand-off field, which parking cannot touch.
void handOver(int16_t program, const WorkRecord& record, bool oldLayout) {
  State& s = state();
  s.openedWork = OpenedWork{program, record, oldLayout, s.ZFS, s.ZFILE};
  s.ZMENUAFLAG = -2;
}

void openSavedWork() {
  State& s = state();
  const ProgramHooks& row = programHooks(s.ZPROGRAM);
  s.openedWork.reset();
  const MacStr prompt = "Select a file of " + MacStr(row.title) + " saved work to open.";
  const auto chosen = plat::openDialog(prompt, {row.savedWorkKind});
  if (!chosen) {
    s.ZFILE.clear();
    return;
  }
  s.ZFS = *chosen;
  s.ZFILE = plat::longName(s.ZFS);
  plat::setCursor(plat::Cursor::Watch);
  plat::RecordFile f;
  // A name that is no file (a folder, a FIFO, a device) holds no saved work: the kind's note.
  int err = f.open(s.ZFS, false);
  if (err != 0 && err != plat::notFileErr) return refuseChosenFile(plat::FileAction::Open, err);
  const int rec = err == 0 ? savedWorkRecord(f.size()) : -1;
  WorkRecord buf{};
  if (rec >= 0) {
    err = f.readRecord(rec, buf.data());
    if (err != 0) return refuseChosenFile(plat::FileAction::Read, err);
  }
  f.close();
  plat::setCursor(plat::Cursor::Arrow);
  // The check works on this copy and never touches the live work.
  if (rec >= 0 && row.acceptSavedWork && row.acceptSavedWork(buf.data(), rec == 1)) {
    handOver(s.ZPROGRAM, buf, rec == 1);
  } else {
    plat::noteAlert(row.savedWorkRefused);
    s.ZFILE.clear();
  }
}

}  // namespace

void MENUEVENT() {
  State& s = state();
  const int menu = s.ZMENUZERO;
  const int item = s.ZMENUONE;
  penSizeNormal();
  if (menu == kAppMenu) {
    showAboutBox();
    return;
  }
  if (menu == s.ZWINDOWMENU) {
    if (item >= 1 && item <= s.WINDOWTOTAL && s.WINMENULIST[item] != s.WINDOWNUM) {
      s.WINDOWMENUITEM = static_cast<int16_t>(item);
      s.ZMENUAFLAG = -4;
      s.ZRETURN = -1;
    }
    return;
  }
  if (menu == s.ZBARMENU || menu == s.ZPROGMENU) {
    const bool programMenu = menu == s.ZBARMENU;
    const ProgramHooks& row = programHooks(s.ZPROGRAM);
    if (programMenu && row.inPlace && row.inPlace(item)) return;
    if (programMenu && s.WINDOWTOTAL >= kMaxWindows && s.ZPROGRAM != 5) {
      TOOMANYWINDOWS();
      return;
    }
    s.ZMENUAFLAG = static_cast<int16_t>(programMenu && s.ZPROGRAM == 5 ? -5 : -1);
    s.ZRETURN = -1;
    return;
  }
  if (menu == kFileMenu) {
    switch (item) {
      case 1:
        if (s.WINDOWTOTAL >= kMaxWindows) {
          TOOMANYWINDOWS();
          return;
        }
        openSavedWork();
        s.ZRETURN = -1;
        plat::flush();
        FLUSHEVENTS();
        return;
      case 3:
        s.ZMENUAFLAG = -3;
        s.ZRETURN = -1;
        return;
      case 5:
        if (services().SAVEWORK) services().SAVEWORK();
        return;
      case 6:
        plat::requestQuit();
        endProgram(0);
      default: return;
    }
  }
  if (menu == kEditMenu) {
    if (item == s.ZMENUUNDO) {
      s.ZBUTTON = 5;
      s.ZMENUZERO = 0;
    }
    // Redo is never enabled; should it arrive it changes nothing.
    if (item == 2) s.ZMENUZERO = 0;
    s.ZRETURN = -1;
    return;
  }
  s.ZRETURN = -1;
}

}  // namespace shell
