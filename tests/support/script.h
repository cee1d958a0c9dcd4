// Scripted play of a whole program through the test driver: the entries run from `first`, and
// the timer feeds one action per wait (the input loops drop input typed ahead of them) until
// the script is spent and the program has settled waiting for more.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/testdriver.h"
#include "shell/flow.h"
#include "shell/state.h"

namespace testsupport {

using Action = std::function<void()>;

// True when the program waits for more input at the end; false when it ended instead.
inline bool playScript(std::vector<Action> actions, shell::Entry first) {
  static std::vector<Action> pending;
  static std::size_t next;
  static int idle;
  pending = std::move(actions);
  next = 0;
  idle = 0;
  // The waits of the input loops are timed (the caret blinks), so the end of the script is
  // marked by unwinding from the timer once the program has settled.
  plat::setTimer(0.05, [] {
    if (next < pending.size()) {
      pending[next++]();
      return;
    }
    if (++idle >= 3 && !plat::inputPending()) {
      plat::setTimer(0);
      throw plat::test::Starved();
    }
  });
  try {
    shell::runEntries(first);
  } catch (const plat::test::Starved&) {
    plat::setTimer(0);
    return true;
  }
  plat::setTimer(0);
  return false;
}

// Input as the user gives it, one action each.
inline Action menu(int menuId, int item) { return [menuId, item] { plat::test::chooseMenu(menuId, item); }; }
inline Action key(int code) { return [code] { plat::test::key(code); }; }
inline Action type(const char* text) {
  return [text] {
    for (const char* p = text; *p; ++p) plat::test::key(static_cast<unsigned char>(*p));
  };
}
// The text, then Return.
inline Action typeLine(const char* text) {
  return [text] {
    for (const char* p = text; *p; ++p) plat::test::key(static_cast<unsigned char>(*p));
    plat::test::key(13);
  };
}
// A click on button `id` of the current window.
inline Action button(int id) {
  return [id] { plat::test::clickControl(shell::state().WINDOWNUM, id); };
}

}  // namespace testsupport
