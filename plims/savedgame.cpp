// Plimshot saved games: File > Save of a game and a saved game opened into a new window.
// (The shared saved-work routines belong to Curvelab's code; until it takes these slots over,
// the Plimshot halves stand in them.)
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "plims/game.h"
#include "plims/state.h"
#include "records/fatal.h"
#include "records/state.h"
#include "shell/flow.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "shell/ui.h"
#include "shell/windows.h"

namespace plims {

namespace {

shell::State& Z() { return shell::state(); }

plat::MacStr titledWith(const plat::MacStr& base, const plat::MacStr& file) {
  plat::MacStr t = base + " -- " + file;
  if (t.size() > 81) t.resize(81);
  return t;
}

}  // namespace

void PMSAVEWORK() {
  shell::State& z = Z();
  if (z.ZPROGRAM != 3) return;
  const plat::MacStr& title = z.WINDOWTITLE[size_t(std::clamp<int>(z.WINDOWNUM, 0, 12))];
  const size_t mark = title.find("-- ");
  const plat::MacStr name = mark == plat::MacStr::npos ? "" : title.substr(mark + 3);
  const auto chosen = plat::saveDialog("Save your work in file:", name, plat::FileKind::Plimshot);
  if (!chosen || chosen->empty()) return;
  const std::string path = plat::withExtension(*chosen, plat::FileKind::Plimshot);
  plat::setCursor(plat::Cursor::Watch);
  const JRecordBytes bytes = savedGameBytes();
  const int err = plat::replaceFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (err != plat::noErr) records::DISKERROR("SAVEWORK", "WRITE", path, err);
  plat::setCursor(plat::Cursor::Arrow);
  shell::SETWINDOWTITLE();
  z.WINDOWTITLE[size_t(z.WINDOWNUM)] = titledWith(z.WINDOWTITLE[size_t(z.WINDOWNUM)], plat::longName(path));
  shell::OPENPROGRAMWINDOW();
}

void PMLOADWORK() {
  shell::State& z = Z();
  // The record File > Open checked, from its own field: parking the window that was in front
  // has rewritten the scratch records since.
  std::optional<records::OpenedWork> work = records::takeOpenedWork();
  if (!work) records::DISKERROR("LOADWORK", "BRANCH", records::state().ZFS, 0);
  JRecord loaded;
  loaded.bytes = work->record;
  const int16_t word0 = loaded.word(0);
  const int program = (static_cast<uint16_t>(word0) >> 4) & 15;
  if (work->program != 3 || program != 3) records::DISKERROR("LOADWORK", "BRANCH", work->path, program);
  if (z.ZPROGCHECKED > 0) shell::setMenuItemState(z.ZPROGMENU, z.ZPROGCHECKED, 1);
  z.ZPROGRAM = 3;
  z.ZPROGCHECKED = 3;
  shell::SETUPPROGRAM();
  z.ZMENUCHECKED = static_cast<int16_t>(static_cast<uint16_t>(word0) & 15);
  if (z.ZMENUCHECKED >= 1) shell::setMenuItemState(z.ZBARMENU, z.ZMENUCHECKED, 2);
  shell::FILEOPENON();
  shell::FILESAVEON();
  shell::NEWWINDOWSLOT();
  shell::SETWINDOWTITLE();
  z.WINDOWTITLE[size_t(z.WINDOWNUM)] = titledWith(z.WINDOWTITLE[size_t(z.WINDOWNUM)], work->name);
  shell::OPENPROGRAMWINDOW();
  state().J = loaded;
  shell::jumpTo(PMLOADSAVED);
}

}  // namespace plims
