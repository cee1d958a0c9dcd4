// The Plimshot program's row of the shell's hook table and the services it provides.
#include "plims/game.h"
#include "plims/sprites.h"
#include "plims/state.h"
#include "records/hooks.h"
#include "shell/hooks.h"

namespace plims {

namespace {

uint8_t* workRecord() { return state().J.bytes.data(); }

void refresh() { PMREFRESH(); }

}  // namespace

void install() {
  shell::ProgramHooks& h = shell::programHooks(3);
  h.title = "Plimshot";
  h.setup = PLIMMENU;
  h.subtitle = PLIMSUBTITLE;
  h.menuChoice = PMMENUCHOICE;
  h.park = PMPACKWORK;
  h.resume = PMRESTORE;
  h.refresh = refresh;
  h.button = PMBUTTONCLICK;
  h.accepted = PMSHOTDONE;
  h.helpPage = rulesPage;
  h.helpPageCount = rulesPageCount;
  h.workRecord = workRecord;
  h.workRecordSize = 1024;
  h.inPlace = soundItem;
  h.savedWorkKind = plat::FileKind::Plimshot;
  // The game's words in the processor's order, then its check text against its check sum.
  h.acceptSavedWork = [](uint8_t* record, bool) {
    savedGameToHostOrder(record);
    return checkSavedGame(record);
  };
  h.savedWorkRefused =
      "This file's contents appear to have changed since it was saved. Please select another file.";

  shell::Services& sv = shell::services();
  sv.redrawRecordsList = redrawRecordsList;
  installLattice();
  // Records are read into the game's J and added from it.
  records::hooks().J = []() -> records::Record& { return state().J.bytes; };
}

}  // namespace plims
