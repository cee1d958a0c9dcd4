// Matchplot's menu, its windows' subtitles and the constants it sets whenever the program is set
// up.
#include "matchplot/program.h"
#include "shell/menus.h"
#include "shell/state.h"

namespace matchplot {

namespace {

const shell::MenuItem kMenu[] = {
    {"How to Write Equations", "How to Write Equations"},
    {"-", ""},
    {"Instructions", "Instructions"},
    {"-", ""},
    {"Lines", "Lines"},
    {"Parabolas", "Parabolas"},
    {"Circles", "Circles"},
    {"Ellipses", "Ellipses"},
    {"Hyperbolas", "Hyperbolas"},
    {"-", ""},
    {"Mixed Graphs", "Mixed Graphs"},
};

}  // namespace

void MXCOLORS() {
  shell::State& s = shell::state();
  s.ZGRAPH = s.ZRED;
  s.ZTARGET = s.ZCYAN;
  s.ZCORRECT = s.ZBLUE;
}

void MXMENU() {
  shell::State& s = shell::state();
  shell::buildProgramMenu(kMenu);
  s.ZPART = 3;
  MXCOLORS();
  s.WT = static_cast<int16_t>(s.VT + 13);
}

void MXSUBTITLE() { shell::subtitleOf(kMenu); }

}  // namespace matchplot
