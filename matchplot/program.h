// The Matchplot program: its menu and choice pages, problems and their judge, the work record
// and the instructions. Entries never return.
#pragma once
#include <cstdint>

namespace matchplot {

// Mode words (ZTRACE) of a Matchplot window besides the shared ones.
enum Mode : int16_t {
  kFormPage = 1, kLevelPage = 2, kMixedPage = 3,
  kProblem = 4,      // a problem in progress
  kSolved = 5,       // solved (not at the first try, or in a practice set): Another Problem
  kNextLevel = 6,    // solved at the first try: Next Level
  kTopLevel = 7      // the top level completed
};

// --- Menu, subtitles and colours (menu.cpp) -----------------------------------------------------
void MXMENU();       // the program menu and the program's constants (the set-up hook)
void MXSUBTITLE();
void MXCOLORS();

// --- Menu and choice pages (pages.cpp) ----------------------------------------------------------
[[noreturn]] void MXMENUCHOICE();
[[noreturn]] void MXHYPERFORM();
[[noreturn]] void MXCHOOSELEVEL();
[[noreturn]] void MXCHOOSEGRAPHS();
[[noreturn]] void MXPRACTICEPROBLEM();
void MXOPTIONHEADER();
void MXHYPERFORMLABEL();
void MXLEVELHEADER();
void MXMIXEDHEADER();
void MXINSTRUCTIONS();

// --- A problem and its judge (problem.cpp) ------------------------------------------------------
[[noreturn]] void MXNEWPROBLEM();
[[noreturn]] void MXGRAPHEQUATION();   // an equation was accepted
[[noreturn]] void MXBUTTONHIT();       // a button was pressed
[[noreturn]] void MXTRYAGAIN();
[[noreturn]] void MXWAITNEXT();
[[noreturn]] void MXTOPLEVELDONE();
[[noreturn]] void MXTOPLEVELWAIT();    // the window reacts only to menus
void MXDRAWTARGET();
void MXDASHTARGET();
void MXEQUATIONPROMPT();
void MXLEVELBOX();
void MXSHOWLEVEL();
void MXBUTTONS();
void MXSEEANSWER();
void MXDRAWASYMPTOTES();
void MXNEXTLEVELBUTTON();
void MXANOTHERBUTTON();
void MXRETURNBUTTON();

// --- Work record, resume and redraw (workrecord.cpp) --------------------------------------------
void MXPACKWORK();
[[noreturn]] void MXRESTORE();
void MXREFRESH();
void MXREDRAWPROBLEM();

// Fills the Matchplot row of the shell's hook table and the equation line's message eraser.
void install();

}  // namespace matchplot
