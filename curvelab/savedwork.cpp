// Saved work of Curvelab and of the Plimshot game: File > Save writes the window's work record
// as a file of one record; saved work that File > Open accepted opens in a new window.
#include <algorithm>
#include <optional>
#include <vector>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "curvelab/workrecord.h"
#include "platform/platform.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/state.h"
#include "shell/flow.h"
#include "shell/menus.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace curvelab {

namespace {

plat::MacStr titledWith(const plat::MacStr& base, const plat::MacStr& file) {
  plat::MacStr t = base + " -- " + file;
  if (t.size() > 81) t.resize(81);
  return t;
}

// The window's work record as a file holds it: words big-endian.
records::Record curvelabFileRecord() {
  PUTWORKINTOZCU();
  records::Record r = state().ZCU;
  records::ConvertPutCUsavedwork(r);
  return r;
}

}  // namespace

void SAVEWORK() {
  shell::State& z = Z();
  const bool curvelab = z.ZPROGRAM == 1 && z.ZTRACE >= 1;
  if (!curvelab && z.ZPROGRAM != 3) return;
  // A pending zoom is drawn first, so the file holds the bounds on the screen.
  if (z.ZOOMING) APPLYZOOM();
  const int win = std::clamp<int>(z.WINDOWNUM, 0, shell::kMaxWindows);
  const plat::MacStr& title = z.WINDOWTITLE[static_cast<std::size_t>(win)];
  const std::size_t mark = title.find("-- ");
  const plat::MacStr name = mark == plat::MacStr::npos ? "" : title.substr(mark + 3);
  const plat::FileKind kind = curvelab ? plat::FileKind::Curvelab : plat::FileKind::Plimshot;
  const auto chosen = plat::saveDialog("Save your work in file:", name, kind);
  if (!chosen || chosen->empty()) return;
  const std::string path = plat::withExtension(*chosen, kind);
  plat::setCursor(plat::Cursor::Watch);
  std::vector<uint8_t> bytes;
  if (curvelab) {
    const records::Record r = curvelabFileRecord();
    bytes.assign(r.begin(), r.end());
  } else {
    const plims::JRecordBytes j = plims::savedGameBytes();
    bytes.assign(j.begin(), j.end());
  }
  const int err = plat::replaceFile(path, bytes);
  // Nothing was saved: the window keeps its title and its work, and can be saved again.
  if (err != plat::noErr) return plat::fileProblemAlert(plat::FileAction::Save, err, path);
  plat::setCursor(plat::Cursor::Arrow);
  shell::SETWINDOWTITLE();
  z.WINDOWTITLE[static_cast<std::size_t>(z.WINDOWNUM)] =
      titledWith(z.WINDOWTITLE[static_cast<std::size_t>(z.WINDOWNUM)], plat::longName(path));
  shell::OPENPROGRAMWINDOW();
}

void LOADWORK() {
  shell::State& z = Z();
  State& s = state();
  std::optional<shell::OpenedWork> work = shell::takeOpenedWork();
  if (!work) records::DISKERROR("LOADWORK", "BRANCH", z.ZFS, 0);
  plat::setCursor(plat::Cursor::Watch);
  const uint16_t word0 = work->program == 1 ? plat::getBE16(work->record.data())
                                            : static_cast<uint16_t>(records::word(work->record, 0));
  const int program = (word0 >> 4) & 15;
  // The record's own program must be the one whose File > Open accepted it.
  if (program != work->program || (program != 1 && program != 3))
    records::DISKERROR("LOADWORK", "BRANCH", work->path, program);
  if (z.ZPROGCHECKED > 0) shell::setMenuItemState(z.ZPROGMENU, z.ZPROGCHECKED, 1);
  z.ZPROGRAM = static_cast<int16_t>(program);
  z.ZPROGCHECKED = static_cast<int16_t>(program);
  shell::SETUPPROGRAM();
  z.ZMENUCHECKED = static_cast<int16_t>(word0 & 15);
  if (z.ZMENUCHECKED >= 1) shell::setMenuItemState(z.ZBARMENU, z.ZMENUCHECKED, 2);
  Z().ZSHOWMOUSEOK = -1;
  Z().ZMOUSESHOWN = 0;
  shell::FILEOPENON();
  shell::FILESAVEON();
  shell::NEWWINDOWSLOT();
  if (program == 1) countGridWindow();
  shell::SETWINDOWTITLE();
  z.WINDOWTITLE[static_cast<std::size_t>(z.WINDOWNUM)] =
      titledWith(z.WINDOWTITLE[static_cast<std::size_t>(z.WINDOWNUM)], work->name);
  shell::OPENPROGRAMWINDOW();
  plat::setCursor(plat::Cursor::Arrow);
  if (program == 3) {
    plims::state().J.bytes = work->record;
    shell::jumpTo(plims::PMLOADSAVED);
  }
  z.ZPART = 2;
  if (work->oldLayout) {
    s.OLDZCU = work->record;
    SetZCUfromOLDZCU();
  } else {
    s.ZCU = work->record;
  }
  records::ConvertGetCUsavedwork(s.ZCU);
  shell::jumpTo(CURESTORE);
}

}  // namespace curvelab
