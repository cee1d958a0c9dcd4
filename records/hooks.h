// What the records code needs of the screen and the clock while it updates a file: blocking
// pauses and the clock they move, the message field of the current window, the cursor, note
// alerts and questions. The defaults use the platform layer; tests and helper processes
// substitute their own.
#pragma once
#include <cstdint>
#include <functional>
#include "platform/app.h"
#include "platform/files.h"
#include "platform/types.h"
#include "records/layout.h"

namespace records {

// The steps of sharing a records file with other copies (records/lock.h, records/startup.h),
// where a test can hold a copy.
enum class SharedStep {
  BeforeLockFile,        // the section seen free (or its holder gone), its lock file not yet made
  FreeLockRead,          // the lock word read free (or given up by its holder), not yet taken
  LockTaken,             // the section held, the directory read under it
  BeforeDirectoryWrite,  // an update's directory about to go out (game records written before)
  BeforeTakeover,        // a lock file unchanged across a whole wait, about to be taken over
  TookOver,              // that lock file taken over
  CreatingRecordsFile,   // start-up found no current records file and is about to make one
  InfoRead,              // a change of the info record has read it and not yet written it back
};

// The blocking pauses of sharing a records file, each named, so that a test can tell them apart
// whatever their lengths.
enum class Wait {
  RangeLock,     // one poll for a byte-range lock another copy holds (50 ms writers, 20 ms readers)
  LockFileLook,  // one look of the five-second wait on another copy's lock file (50 ms)
  Holder,        // the five-second wait on a lock word's holder, or on a busy section whose lock
                 // file could not be put back
  Confirm,       // the 20 ms before a lock word just written is read back
  Retake,        // the 50 ms before a section found taken meanwhile is taken again
  LookAgain,     // the 50 ms before a held section's lock file that could not be looked at is
                 // looked at again
  AfterUpdate,   // the half second after a records update
};

struct Hooks {
  std::function<void(Wait which, int ms)> pause;
  // The clock every bounded wait ends by, in milliseconds: it must move on with the pauses.
  std::function<int64_t()> now;
  std::function<void(const plat::MacStr&)> message;   // field 26 of the current window
  std::function<void(plat::Cursor)> cursor;
  std::function<void(const plat::MacStr&)> note;      // a note alert with one button
  // A caution alert: true when the user chose `confirm`, false for Cancel (its default).
  std::function<bool(const plat::MacStr& message, const plat::MacStr& confirm)> ask;
  // The Plimshot game record J, which the game owns; records are read into it and added from
  // it. Without the game (tests, helper processes) a buffer of these hooks stands in.
  std::function<Record&()> J;
  // The Vorbit game record K, the Vorbit game's in the same way.
  std::function<Record&()> K;
  // Tests, empty by default: called at each named step of holding a section, where a test can
  // hold a copy until it lets it go.
  std::function<void(SharedStep)> atStep;
  // The current records file, unread at start-up, was read at last: the shell keeps its title
  // and sound settings as every program's start (empty: nothing to tell).
  std::function<void()> currentFileRead;
  // Throws away the keys, clicks and menu choices the user gave meanwhile.
  std::function<void()> discardInput;
};

Hooks& hooks();
// Tells hooks().atStep, where a test set it, that a copy is at `step`.
void atStep(SharedStep step);
// hooks().pause; a pause that waits for another copy (any but Confirm and AfterUpdate) is
// remembered (State::waitedForAnotherCopy).
void pauseFor(Wait which, int ms);
// Where a wait for another copy was remembered, the input the user gave during it is discarded
// (hooks().discardInput): it was meant for what the screen showed before. Called where an update
// ends, before its result is shown.
void discardInputAfterWait();
// Back to the platform layer's pauses, field, cursor and alerts.
void resetHooks();

// plat::fileProblemAlert through these hooks: the arrow cursor and the note that names the file
// and says why `action` could not use it.
void noteFileProblem(plat::FileAction action, int code, const std::string& path);
// The same with a reason of the caller's own.
void noteFileProblem(plat::FileAction action, const plat::MacStr& reason, const std::string& path);

constexpr int kMessageField = 26;

}  // namespace records
