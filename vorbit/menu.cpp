// Vorbit's menu, its windows' subtitles and the constants it sets whenever the program is set
// up.
#include "equation/state.h"
#include "shell/menus.h"
#include "shell/state.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace vorbit {

namespace {

const shell::MenuItem kMenu[] = {
    {"How to Write Equations", "How to Write Equations"},
    {"-", ""},
    {"See Instructions", "Instructions"},
    {"-", ""},
    {"Practice", "Practice"},
    {"-", ""},
    {"Start a Novice Game", "Novice Game"},
    {"See Novice Game Records for your group", "Novice Game Records"},
    {"See Novice Game Records for another group", "Novice Game Records"},
    {"-", ""},
    {"Start an Expert Game", "Expert Game"},
    {"See Expert Game Records for your group", "Expert Game Records"},
    {"See Expert Game Records for another group", "Expert Game Records"},
};

}  // namespace

void VORBITSETUP() {
  shell::State& z = shell::state();
  State& s = state();
  z.ZPART = 4;
  z.ZGRAPH = z.ZRED;
  z.ZMARKXCOLOR = z.ZGREEN;
  z.ZMARKOCOLOR = z.ZBLUE;
  s.PL[0] = 1;   // a probe costs its number times this
  s.PL[1] = 10;  // a wrong vorbit
  equation::state().QS = "";
}

void VORBITMENU() {
  shell::buildProgramMenu(kMenu);
  VORBITSETUP();
}

void VORBITSUBTITLE() { shell::subtitleOf(kMenu); }

}  // namespace vorbit
