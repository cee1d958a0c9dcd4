// The menu-event handler, File > Open of saved work, the 12-window note and the about box.
#include <cstring>

#include "platform/platform.h"
#include "records/state.h"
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
  plat::setCursor(plat::Cursor::Arrow);
  plat::noteAlert(plat::fileProblemNote(action, err, records::state().ZFS));
  state().ZFILE.clear();
}

// The record File > Open accepted goes to its own hand-off field, which parking cannot touch.
void handOver(int16_t program, const std::array<uint8_t, kWorkRecordSize>& record, bool oldLayout = false) {
  records::State& r = records::state();
  r.openedWork = records::OpenedWork{program, record, oldLayout, r.ZFS, state().ZFILE};
  state().ZMENUAFLAG = -2;
}

void openSavedWork() {
  State& s = state();
  const bool curvelab = s.ZPROGRAM == 1;
  records::state().openedWork.reset();
  const MacStr prompt = curvelab ? "Select a file of Curvelab saved work to open."
                                 : "Select a file of Plimshot saved work to open.";
  const auto chosen = plat::openDialog(
      prompt, {curvelab ? plat::FileKind::Curvelab : plat::FileKind::Plimshot});
  if (!chosen) {
    s.ZFILE.clear();
    return;
  }
  records::State& r = records::state();
  r.ZFS = *chosen;
  s.ZFILE = plat::longName(r.ZFS);
  plat::setCursor(plat::Cursor::Watch);
  plat::RecordFile f;
  // A name that is no file (a folder, a FIFO, a device) holds no saved work: the kind's note.
  int err = f.open(r.ZFS, false);
  if (err != 0 && err != plat::notFileErr) return refuseChosenFile(plat::FileAction::Open, err);
  const int rec = err == 0 ? savedWorkRecord(f.size()) : -1;
  std::array<uint8_t, kWorkRecordSize> buf{};
  if (rec >= 0) {
    err = f.readRecord(rec, buf.data());
    if (err != 0) return refuseChosenFile(plat::FileAction::Read, err);
  }
  f.close();
  plat::setCursor(plat::Cursor::Arrow);
  if (curvelab) {
    const int version = rec >= 0 ? plat::getBE16(buf.data()) : 0;
    const bool ok = rec >= 0 && ((version >> 4) & 0xF) == 1 &&
                    (!services().checkCurvelabSavedWork || services().checkCurvelabSavedWork(buf.data(), rec == 1));
    if (ok) {
      handOver(1, buf, rec == 1);
    } else {
      plat::noteAlert(
          "This file has a file structure no longer used for saved work. Please select another "
          "file.");
      s.ZFILE.clear();
    }
    return;
  }
  // Plimshot: the check works on this copy and never touches the live game.
  bool ok = rec >= 0;
  if (ok) {
    if (services().ConvertGetPMsavedwork) services().ConvertGetPMsavedwork(buf.data());
    ok = services().checkPlimshotSavedWork && services().checkPlimshotSavedWork(buf.data());
  }
  if (ok) {
    handOver(3, buf);
  } else {
    plat::noteAlert(
        "This file's contents appear to have changed since it was saved. Please select another "
        "file.");
    s.ZFILE.clear();
  }
}

}  // namespace

void MENUEVENT() {
  State& s = state();
  const int menu = s.ZMENUZERO;
  const int item = s.ZMENUONE;
  penSizeNormal();
  s.ZWARNCURSOREVENT = 0;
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
    if (programMenu && s.ZPROGRAM == 3 && (item == 13 || item == 14)) {
      s.ZONSOUND = item == 13 ? -1 : 0;
      setMenuItemState(s.ZBARMENU, 13, s.ZONSOUND ? 2 : 1);
      setMenuItemState(s.ZBARMENU, 14, s.ZONSOUND ? 1 : 2);
      return;
    }
    if (programMenu && s.ZPROGRAM == 1 && (item == 11 || item == 12)) {
      if (services().showBesideGrid) services().showBesideGrid(item == 11);
      setMenuItemState(s.ZBARMENU, 11, s.ZSHOWBESIDEGRID == -1 ? 2 : 1);
      setMenuItemState(s.ZBARMENU, 12, s.ZSHOWBESIDEGRID == 0 ? 2 : 1);
      return;
    }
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
