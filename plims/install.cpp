// The Plimshot program's row of the shell's hook table and the services it provides.
#include "plims/game.h"
#include "plims/sprites.h"
#include "plims/state.h"
#include "records/hooks.h"
#include "shell/hooks.h"
#include "shell/menus.h"

namespace plims {

namespace {

uint8_t* workRecord() { return state().J.bytes.data(); }

void refresh() { PMREFRESH(); }

}  // namespace

void install() {
  shell::ProgramHooks& h = shell::programHooks(3);
  h.setup = shell::PLIMMENU;
  h.subtitle = shell::PLIMSUBTITLE;
  h.menuChoice = PMMENUCHOICE;
  h.park = PMPACKWORK;
  h.resume = PMRESTORE;
  h.refresh = refresh;
  h.button = PMBUTTONCLICK;
  h.accepted = PMSHOTDONE;
  h.helpPage = rulesPage;
  h.workRecord = workRecord;
  h.workRecordSize = 1024;

  shell::Services& sv = shell::services();
  sv.checkPlimshotSavedWork = checkSavedGame;
  sv.ConvertGetPMsavedwork = savedGameToHostOrder;
  sv.redrawRecordsList = redrawRecordsList;
  installLattice();
  // Records are read into the game's J and added from it.
  records::hooks().J = []() -> records::Record& { return state().J.bytes; };
}

}  // namespace plims
