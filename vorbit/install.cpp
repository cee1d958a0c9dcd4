// The Vorbit program's row of the shell's hook table and the hooks it fills elsewhere.
#include "records/hooks.h"
#include "vorbit/game.h"
#include "vorbit/state.h"

namespace vorbit {

void install() {
  // Records are read into the game's K and added from it.
  records::hooks().K = []() -> records::Record& { return state().K.bytes; };
}

}  // namespace vorbit
