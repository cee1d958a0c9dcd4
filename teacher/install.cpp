// The Teacher Options row of the shell's hook table, its set-up service and the replay hooks.
#include "plims/game.h"
#include "shell/hooks.h"
#include "teacher/teacher.h"

namespace teacher {

void install() {
  shell::ProgramHooks& h = shell::programHooks(5);
  h = shell::ProgramHooks{};
  h.title = "Teacher Options";
  h.setup = TEACHERSETUP;
  h.home = TOENTER;
  h.menuChoice = TOMENUCHOICE;
  h.refresh = TOREFRESH;
  h.park = WIPEPASSWORDS;

  plims::ReplayHooks& r = plims::replayHooks();
  r.RECSECTIONLIST = RECSECTIONLIST;
  r.NEXTTOREPLAY = NEXTTOREPLAY;
  r.moreToReplay = moreToReplay;
}

}  // namespace teacher
