// What the records code needs of the screen and the clock while it updates a file: blocking
// pauses, the message field of the current window, the cursor and note alerts. The defaults use
// the platform layer; tests and helper processes substitute their own.
#pragma once
#include <functional>
#include "platform/app.h"
#include "platform/types.h"
#include "records/layout.h"

namespace records {

struct Hooks {
  std::function<void(int ms)> pause;
  std::function<void(const plat::MacStr&)> message;   // field 26 of the current window
  std::function<void(plat::Cursor)> cursor;
  std::function<void(const plat::MacStr&)> note;      // a note alert with one button
  // The Plimshot game record J, which the game owns; records are read into it and added from
  // it. Without the game (tests, helper processes) a buffer of these hooks stands in.
  std::function<Record&()> J;
  // The Vorbit game record K, the Vorbit game's in the same way.
  std::function<Record&()> K;
  // Tests, empty by default: called when an added game's record is written and its directory
  // not yet (a copy can be stopped there), and between reading a lock word that lets this copy
  // take a section and writing its own there (copies can be made to collide).
  std::function<void()> betweenGameAndDirectory;
  std::function<void()> beforeTakingLock;
};

Hooks& hooks();
// Back to the platform layer's pauses, field, cursor and alerts.
void resetHooks();

constexpr int kMessageField = 26;

}  // namespace records
