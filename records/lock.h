// The lock word of a records section, guarded by byte-range locks on the section's records so
// that copies of the program on several computers never lose an update.
//
// A writer takes the exclusive range lock of its section (directory and game records), polling
// and showing the waiting message after the first refusal. Under it, a free lock word takes
// RECID and RECNAME; a word left non-zero (by a copy that died holding it) is waited on for
// five seconds with the range lock released, and taken over when it has not changed. The range
// lock is held until RELEASEDIRREC, so the update and the release go out while no other copy
// can read or write the section.
//
// Where the file system refuses range locks the lock word guards the section alone, by the
// protocol in full: after writing RECID and RECNAME the copy waits 20 ms and reads them back; a
// copy that finds another's there waits as for a holder. RELEASEDIRREC then reads them back
// once more and writes nothing unless they are still this copy's.
//
// A copy that takes over a dead holder's lock checks the section: a writer that died between
// writing a game record and writing the directory leaves a listed game whose slot holds another
// game. Such a rank is removed from the list, as a deletion removes it.
#pragma once
#include "records/layout.h"

namespace records {

constexpr const char* kLockWaitMessage = "One moment - waiting five seconds for access";

// File 1 open for writing; RECID and RECNAME set. On return H holds the directory as read
// under the lock. False: the directory failed validation; nothing was written, nothing is held.
bool LOCKDIRREC();
// True while the section's lock word and holder name on disk are still this copy's (always,
// under the range lock).
bool sectionStillHeld();
// Lock word := 0 (and the holder name := "" when `clearHolder`), write H, sync, and drop the
// range lock. Writes nothing, and returns false, unless this copy still holds the section.
bool RELEASEDIRREC(bool clearHolder);

// Removes rank `rank` (1 to the count) from the directory `h` as a deletion does: the ranks
// below move up, the freed slot is parked after the last game, the count drops by one and the
// threshold becomes 0. Game records are not touched.
void removeRank(Record& h, int rank);

}  // namespace records
