// Plimshot's menu, its windows' subtitles and the constants it sets whenever the program is set
// up.
#include "plims/game.h"
#include "records/state.h"
#include "shell/menus.h"
#include "shell/state.h"

namespace plims {

namespace {

// Sound On and Sound Off close the menu when the records file lets its users switch the sound.
const shell::MenuItem kMenu[] = {
    {"How to Write Equations", "How to Write Equations"},
    {"(-", ""},
    {"See Novice Game Rules", "Novice Game Rules"},
    {"Start a Novice Game", "Novice Game"},
    {"See Novice Game Records for your group", "Novice Game Records"},
    {"See Novice Game Records for another group", "Novice Game Records"},
    {"(-", ""},
    {"See Expert Game Rules", "Expert Game Rules"},
    {"Start an Expert Game", "Expert Game"},
    {"See Expert Game Records for your group", "Expert Game Records"},
    {"See Expert Game Records for another group", "Expert Game Records"},
    {"(-", ""},
    {"Sound On", ""},
    {"Sound Off", ""},
};
constexpr int kSoundOn = 13, kSoundOff = 14;

}  // namespace

void PLIMSETUP() {
  shell::State& s = shell::state();
  s.WT = static_cast<int16_t>(s.VT + 13);
  s.ZPLIMS = s.ZGREEN;
}

void PLIMMENU() {
  shell::State& s = shell::state();
  const bool switchable = records::state().ZNOSWITCHPREF == 0;
  shell::buildProgramMenu(std::span(kMenu).first(switchable ? kSoundOff : kSoundOff - 2));
  if (switchable) {
    shell::setMenuItemState(s.ZBARMENU, kSoundOn, s.ZONSOUND ? 2 : 1);
    shell::setMenuItemState(s.ZBARMENU, kSoundOff, s.ZONSOUND ? 1 : 2);
  }
  PLIMSETUP();
  s.ZPART = 0;
}

void PLIMSUBTITLE() { shell::subtitleOf(kMenu); }

bool soundItem(int item) {
  if (item != kSoundOn && item != kSoundOff) return false;
  shell::State& s = shell::state();
  s.ZONSOUND = item == kSoundOn ? -1 : 0;
  shell::setMenuItemState(s.ZBARMENU, kSoundOn, s.ZONSOUND ? 2 : 1);
  shell::setMenuItemState(s.ZBARMENU, kSoundOff, s.ZONSOUND ? 1 : 2);
  return true;
}

}  // namespace plims
