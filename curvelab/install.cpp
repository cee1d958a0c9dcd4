// Curvelab's row of the shell's hook table, the services it provides, and what the equation
// line asks of its list, grid and zoom.
#include <algorithm>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "equation/display.h"
#include "equation/line.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "shell/state.h"

namespace curvelab {

namespace {

uint8_t* workRecord() { return state().ZCU.data(); }

// Show and Hide Equations Beside Grid are done in place; the checked one follows the setting.
bool inPlaceItem(int item) {
  if (item != kShowBesideGrid && item != kHideBesideGrid) return false;
  shell::State& z = shell::state();
  showBesideGrid(item == kShowBesideGrid);
  shell::setMenuItemState(z.ZBARMENU, kShowBesideGrid, z.ZSHOWBESIDEGRID == -1 ? 2 : 1);
  shell::setMenuItemState(z.ZBARMENU, kHideBesideGrid, z.ZSHOWBESIDEGRID == 0 ? 2 : 1);
  return true;
}

// A record File > Open read (big-endian as stored): Curvelab's own by its version word, and
// every field as it will be restored (checkSavedWork). The loader takes it as it stands.
bool acceptSavedWork(uint8_t* record, bool oldLayout) {
  records::Record r;
  std::copy(record, record + r.size(), r.begin());
  return checkSavedWork(r, oldLayout);
}

}  // namespace

void install() {
  shell::ProgramHooks& h = shell::programHooks(1);
  h = shell::ProgramHooks{};
  h.title = "Curvelab";
  h.setup = CUINIT;
  h.menuChoice = CUMENUCHOICE;
  h.park = PUTWORKINTOZCU;
  h.resume = CURESTORE;
  h.refresh = CUREFRESH;
  h.button = CUBUTTONCLICK;
  h.accepted = GRAPHEQUATION;
  h.subtitle = CUSUBTITLE;
  h.helpPage = instructionsPage;
  h.helpPageCount = [] { return kInstructionPages; };
  h.workRecord = workRecord;
  h.workRecordSize = 1024;
  h.inPlace = inPlaceItem;
  h.savedWorkKind = plat::FileKind::Curvelab;
  h.acceptSavedWork = acceptSavedWork;
  h.savedWorkRefused =
      "This file has a file structure no longer used for saved work. Please select another file.";
  h.ownGrid = true;

  shell::Services& sv = shell::services();
  sv.APPLYZOOM = APPLYZOOM;
  // Saved work of both Curvelab and Plimshot.
  sv.SAVEWORK = SAVEWORK;
  sv.LOADWORK = LOADWORK;

  equation::LineHooks& line = equation::lineHooks();
  line.ERASETOY = [] { return static_cast<int>(state().ERASETOY); };
  line.ZOOMSTATE = [] { return static_cast<int>(G().ZOOMSTATE); };
  line.zoomPromptErased = [] {
    if (G().ZOOMSTATE == 1) G().ZOOMSTATE = 0;
  };
  line.onList = onList;
  line.onGrid = onGrid;
  line.LISTCLICK = LISTCLICK;
  line.SETZOOMCENTER = SETZOOMCENTER;

  equation::ListHooks& list = equation::listHooks();
  list.clearSelection = listClearSelection;
  list.copy = listCopy;
  list.deleteSelected = DELETESELECTED;
}

}  // namespace curvelab
