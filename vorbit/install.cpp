// The Vorbit program's row of the shell's hook table and the hooks it fills elsewhere.
#include "graph/hooks.h"
#include "plims/game.h"
#include "records/hooks.h"
#include "shell/hooks.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace vorbit {

namespace {

uint8_t* workRecord() { return state().K.bytes.data(); }

}  // namespace

void install() {
  shell::ProgramHooks& h = shell::programHooks(4);
  h.title = "Vorbit";
  h.setup = VORBITMENU;
  h.subtitle = VORBITSUBTITLE;
  h.menuChoice = VOMENU;
  h.park = VOSAVESTATE;
  h.resume = VORESUME;
  h.refresh = VOREFRESH;
  h.button = VOBUTTONHIT;
  h.accepted = VOSHOT;
  h.helpPage = rulesPage;
  h.helpPageCount = [] { return 3; };
  h.workRecord = workRecord;
  h.workRecordSize = 1024;

  graph::Hooks& g = graph::hooks();
  g.QVOSW = [] { return state().QVOSW; };
  g.WRONGVORBITON = [] { return state().WRONGVORBITON; };
  g.ERASEWRONGVORBIT = ERASEWRONGVORBIT;

  plims::ReplayHooks& r = plims::replayHooks();
  r.VOREPLAY = VOREPLAY;
  r.vorbitScore = vorbitScore;
  r.VONEWGAMEWAIT = VONEWGAMEWAIT;
  // Records are read into the game's K and added from it.
  records::hooks().K = []() -> records::Record& { return state().K.bytes; };
}

}  // namespace vorbit
