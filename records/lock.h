// The lock word of a records section, guarded by byte-range locks on the section's records so
// that copies of the program on several computers never lose an update.
//
// A writer takes the exclusive range lock of its section (directory and game records), polling
// and showing the waiting message after the first refusal. Under it, a free lock word takes
// RECID and RECNAME; a word left non-zero (by a copy that died holding it) is waited on for
// five seconds with the range lock released, and taken over when it has not changed. The range
// lock is held until RELEASEDIRREC, so the update and the release go out while no other copy
// can read or write the section.
#pragma once

namespace records {

constexpr const char* kLockWaitMessage = "One moment - waiting five seconds for access";

// File 1 open for writing; RECID and RECNAME set. On return H holds the directory as read
// under the lock. False: the directory failed validation; nothing was written, nothing is held.
bool LOCKDIRREC();
// Lock word := 0 (and the holder name := "" when `clearHolder`), write H, sync, and drop the
// range lock. Does nothing unless this copy holds the section.
void RELEASEDIRREC(bool clearHolder);

}  // namespace records
