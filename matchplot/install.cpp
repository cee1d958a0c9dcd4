// The Matchplot program's row of the shell's hook table.
#include "matchplot/decks.h"
#include "matchplot/message.h"
#include "matchplot/program.h"
#include "matchplot/state.h"
#include "shell/hooks.h"

namespace matchplot {

namespace {

// The work record is the raw bytes of state().ZMX; the shell is given its size as
// kWorkRecordBytes.
uint8_t* workRecord() { return state().ZMX.data(); }

// The page number is ignored, because help has only the one page that helpPageCount reports.
void instructionsPage(int /*page*/) { MXINSTRUCTIONS(); }

}  // namespace

void install() {
  shell::ProgramHooks& h = shell::programHooks(2);
  h.title = "Matchplot";
  h.setup = MXMENU;
  h.subtitle = MXSUBTITLE;
  h.menuChoice = MXMENUCHOICE;
  h.park = MXPACKWORK;
  h.resume = MXRESTORE;
  h.refresh = MXREFRESH;
  h.button = MXBUTTONHIT;
  h.accepted = MXGRAPHEQUATION;
  h.helpPage = instructionsPage;
  h.helpPageCount = [] { return 1; };
  h.workRecord = workRecord;
  h.workRecordSize = kWorkRecordBytes;
  // Hands the deck loader to the shell's services, so the tables are read through the shell.
  shell::services().LOADTABLES = LOADTABLES;
  installMessages();
}

}  // namespace matchplot
