// Curvelab's row of the shell's hook table, the services it provides, and what the equation
// line asks of its list, grid and zoom.
#include <algorithm>

#include "curvelab/context.h"
#include "curvelab/curvelab.h"
#include "equation/display.h"
#include "equation/line.h"
#include "shell/hooks.h"

namespace curvelab {

namespace {

uint8_t* workRecord() { return state().ZCU.data(); }

}  // namespace

void install() {
  shell::ProgramHooks& h = shell::programHooks(1);
  h = shell::ProgramHooks{};
  h.setup = CUINIT;
  h.menuChoice = CUMENUCHOICE;
  h.park = PUTWORKINTOZCU;
  h.resume = CURESTORE;
  h.refresh = CUREFRESH;
  h.button = CUBUTTONCLICK;
  h.accepted = GRAPHEQUATION;
  h.subtitle = CUSUBTITLE;
  h.workRecord = workRecord;
  h.workRecordSize = 1024;

  shell::Services& sv = shell::services();
  sv.APPLYZOOM = APPLYZOOM;
  sv.showBesideGrid = showBesideGrid;
  // Saved work of both Curvelab and Plimshot.
  sv.SAVEWORK = SAVEWORK;
  sv.LOADWORK = LOADWORK;
  sv.checkCurvelabSavedWork = [](const uint8_t* record, bool oldLayout) {
    records::Record r;
    std::copy(record, record + r.size(), r.begin());
    return checkSavedWork(r, oldLayout);
  };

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
