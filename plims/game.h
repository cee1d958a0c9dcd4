// The Plimshot program: its menu, new games, shots, undo, remove old graphs, restart, game over
// and the records offer; the work record's packing and resuming; the rules pages; the name
// entry for the records and the records lists with their step replays. Entries never return.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "plims/record.h"
#include "shell/flow.h"

namespace plims {

// --- Menu (menu.cpp) ----------------------------------------------------------------------------
void PLIMMENU();       // the program menu and the program's constants (the set-up hook)
void PLIMSUBTITLE();
void PLIMSETUP();      // the constants alone (Teacher Options sets them to show a game)
// Sound On and Sound Off, done in place: true when `item` is one of them.
bool soundItem(int item);

// --- Controller --------------------------------------------------------------------------------
[[noreturn]] void PMMENUCHOICE();
// A screen with nothing to do but wait for the menus.
[[noreturn]] void PMMENUWAIT();
[[noreturn]] void NEWPLIMGAME();
[[noreturn]] void PMSHOTDONE();       // an equation was accepted
[[noreturn]] void PMBUTTONCLICK();    // a button, or Edit > Undo
[[noreturn]] void PMUNDO();
[[noreturn]] void PMREMOVEGRAPHS();
[[noreturn]] void PMRESTART();        // button 4
[[noreturn]] void PMRESTARTGAME();
[[noreturn]] void PMGAMEOVER();
[[noreturn]] void PMGAMEOVERNOREC();
[[noreturn]] void PMNEWGAMEWAIT();
[[noreturn]] void PMCONGRATS();

void PMSETNOVICE();
void PMSETEXPERT();
void GAMEFRAME();
void SHOWSCORE();
void PMSHOTPROMPT();
void PLIMBUTTONS();
void PMDRAWBUTTONS();
void PMBUTTONSON();
void PMBUTTONSOFF();
void PMSHOTMESSAGE();
void PMSAVEUNDO();
bool PMCONFIRMRESTART();
// GL := 13, NP := 0, the game frame, NQX := 0 and the board of J drawn unhit.
void rebuildBoard();
// The result message text of POSTQMESS 1..4 (empty otherwise).
plat::MacStr resultMessage(int postqmess);
// The line shown under the equation after a shot: the result and the invitation to go on.
plat::MacStr shotMessage(int postqmess);

// --- Work record and saved games -----------------------------------------------------------------
void PMPACKWORK();
void PMREPLOTSHOTS();
[[noreturn]] void PMRESTORE();
[[noreturn]] void PMCONTINUE();
void PMREFRESH();
// Saved work: the check of a record read by File > Open (host order), and the swap of its words.
bool checkSavedGame(uint8_t* record);
void savedGameToHostOrder(uint8_t* record);
// The saved game that the saved-work loader (curvelab::LOADWORK) took from File > Open's hand-off
// and put in J continues, its added flag cleared.
[[noreturn]] void PMLOADSAVED();
// J packed and in file order, ready to be written as a saved game.
JRecordBytes savedGameBytes();

// --- Rules pages ---------------------------------------------------------------------------------
void PMRULESPAGE1();
void PMRULESPAGE2();
void PMRULESPAGE3();
void PMRULESPAGE4();
void PMRULESPAGE5();
void PMEXPERTRULES();
void rulesPage(int page);
int rulesPageCount();   // five Novice pages, one Expert page
void RULESINDENT();

// --- Records: name entry, lists and replays ----------------------------------------------------
void RECORDSPROMPTFIELD();
[[noreturn]] void RECNAMEENTRY();
[[noreturn]] void RECNAMELOOP();
void RECNAMEBOX();
[[noreturn]] void CHOOSERECFILE();
[[noreturn]] void SEERECORDS();
[[noreturn]] void RECLISTAGAIN();
[[noreturn]] void RECLISTLOOP();
void RECLISTHEADER();
// The rows from logical row `firstRow` (Teacher Options' lists start higher).
void RECLISTROWS(int firstRow = 44);
[[noreturn]] void PMREPLAYSTART();
[[noreturn]] void PMREPLAYNEXTSHOT();
[[noreturn]] void REPLAYWAIT();
[[noreturn]] void REPLAYEND();
[[noreturn]] void RECMISMATCH();
void SHOWSHOTNUMBER();
void REPLAYBUTTONS();
void REPLAYBUTTONSOFF();
void COPYSAVESPEC();
// The list a replay returns to: Teacher Options' section list, else the records list.
shell::Entry backToList();
void redrawRecordsList();

// Where the shared list and replay screens go for the other programs: a Vorbit game chosen in
// a list, and the Teacher Options section list after a replay or the next of its chosen games.
// Empty entries return to the list.
struct ReplayHooks {
  void (*VOREPLAY)() = nullptr;
  void (*RECSECTIONLIST)() = nullptr;
  void (*NEXTTOREPLAY)() = nullptr;
  bool (*moreToReplay)() = nullptr;    // Teacher Options has chosen games still to replay
  // The name entry of a Vorbit game (its record in records' K): its score, and where the
  // screen goes afterwards. Empty entries wait for the menus.
  int16_t (*vorbitScore)() = nullptr;
  void (*VONEWGAMEWAIT)() = nullptr;
};
ReplayHooks& replayHooks();

// Fills the Plimshot row of the shell's hook table, its services and the engine's lattice.
void install();

}  // namespace plims
