// The message under the equation line (field 28).
// TODO(stand-in): the message field that Matchplot and Vorbit share replaces this.
#include "equation/state.h"
#include "platform/platform.h"
#include "plims/state.h"
#include "shell/state.h"
#include "vorbit/game.h"

namespace vorbit {

plat::MacStr& editMessage() { return plims::state().EDITMESS; }

void SHOWEDITMESS() {
  const int win = shell::state().WINDOWNUM;
  if (plat::controlExists(win, 28)) {
    plat::eraseRect(plat::controlRect(win, 28));
    plat::setControlTitle(win, 28, editMessage());
  }
  plat::flush();
}

void MXCLEARMESSAGE() {
  equation::State& e = equation::state();
  editMessage() = " ";
  e.QERROR = e.POSTQMESS = e.QMSTATE = 0;
  SHOWEDITMESS();
}

}  // namespace vorbit
