// A records section held by one copy of the program at a time, whichever computers the copies
// run on and however their file system treats locks.
//
// A writer holds its section through a lock file beside the records file, made with
// O_CREAT | O_EXCL (one step on local file systems, NFSv3 and later, and SMB), one per section,
// holding a random token, the holder's record id and its name. A copy that finds the lock file
// there waits, polling, with the message shown; a lock file that still carries the same token
// after a whole five-second wait of this copy's own is taken over: renamed to a name of this
// copy's, checked to be the one it saw (a slower taker might otherwise have renamed a fresh one,
// which is put back; one that cannot be put back is removed, as its holder has lost it either
// way and starts again at its next check, and the taker waits as for a busy section), and made
// afresh. No file times are compared: the class's clocks
// differ. A lock file this copy made but cannot read back is removed again: the lock word alone
// guards the section then, as where none can be made.
//
// Anything else at a lock file's name (a folder, a FIFO, a link, a file too large or that may not
// be read) is never followed, opened for writing or obeyed: it is a stale lock, known by which
// entry it is, taken over after the one five-second wait and removed (a folder with something in
// it is left aside). Where nothing can be moved from the name (a sticky folder, another user's
// entry) the lock word alone guards the section, and a note names the entry once for each lock
// name in a session, so that it can be removed; while it stays, later updates of that section go
// to the lock word without the wait.
//
// Byte-range locks are still taken on the section's records where the file system grants them
// (they keep the copies of one computer apart without the five-second waits; a holder's range
// lock cannot be taken over, so a copy that has waited for one a long while asks whether to wait
// again: records/rangelock.h), and the lock word and holder name are still written in the
// directory, so that a copy that cannot make a lock file waits on them as the lock word's
// protocol says.
//
// Before each write of the directory or of a game record the holder checks that the lock file
// still carries its token (and the lock word its record id), so that a holder stopped past a
// takeover writes nothing over the taker's update. A holder stopped between that check and the
// write itself can still write once over the taker's update. A check that cannot look at the
// lock file (no descriptor left, a share that did not answer) looks again after a pause, a few
// times, and then takes the section for lost. A lost section gets nothing more written: the
// update lets it go without writing the directory, and an add starts again from the directory
// on disk.
//
// Where the lock file cannot be made (a folder the copy may not write in) the lock word alone
// guards the section, by its protocol in full: after writing RECID and RECNAME the copy waits
// 20 ms and reads them back; a copy that finds another's there waits as for a holder. Such
// copies are safe only one writer at a time, so the first time a session meets a records file
// whose folder refuses lock files, a note says so once the section is let go.
//
// Taking the lock writes only the lock word and the holder name, so that a copy that read the
// directory before another copy's update never writes that older directory back. They are no
// part of the update: a file that fails before the update's first write (a game record or the
// directory) is refused with a note and the section let go; only after that is a failure the
// fatal report.
//
// A copy that takes over a dead holder's lock checks the section: a writer that died between
// writing a game record and writing the directory leaves a listed game whose slot holds another
// game. Such a rank is removed from the list, as a deletion removes it.
#pragma once
#include <string>
#include "records/layout.h"

namespace records {

// Shown during the waits that last five seconds at most: on a lock file's or a lock word's holder,
// and a reader's on another copy's range lock.
constexpr const char* kLockWaitMessage = "One moment - waiting five seconds for access";
// Shown, with the entry's whole path, when something at a lock file's name cannot be moved aside.
// In a sticky folder only its owner or the administrator can remove it, not the teacher.
constexpr const char* kLockInTheWayNote =
    "Plimora cannot use the entry shown below as a lock file, nor move it aside. Until it is "
    "removed, games added from two computers at the same moment may be lost. Please ask the "
    "computer's administrator, or the account that owns it, to remove it.";

// Shown, with the folder's whole path, when this copy cannot make lock files beside a records
// file: the class's copies then fall back on the lock word.
constexpr const char* kNoLockFilesNote =
    "Plimora cannot create its lock files in the folder shown below. Until every member of the "
    "class may create files there, games added from two computers at the same moment may be lost. "
    "Please ask the computer's administrator to let the class create files in this folder.";
constexpr const char* kNoLockFilesDiskFullNote =
    "Plimora cannot create its lock files in the folder shown below: the disk is full, or your "
    "account may store no more there. Until every member of the class may create files there, "
    "games added from two computers at the same moment may be lost. Please ask the computer's "
    "administrator for help.";

// Whether this copy still holds its section, at a check before a write under it.
enum class Hold {
  Held,
  Lost,      // another copy's now, or its lock file could not be looked at: nothing more is written
  Refused,   // the file was refused with its note (file 1 is closed)
};

// File 1 open for writing; RECID and RECNAME set. On return H holds the directory as read
// under the lock. False: the directory failed validation, or the file could not be read or its
// lock word written (the file was then refused with its note, and file 1 is closed), or the
// user chose not to wait again for another copy's range lock (waitGivenUp; file 1 is closed,
// and nothing was shown); nothing of an update was written, nothing is held.
bool LOCKDIRREC();
// Held while this copy still holds its section: its lock file carries its token, and the lock
// word and holder name on disk are its own. A lock file that cannot be looked at is looked at
// again after 50 ms, a few times, before the section is taken for Lost. Refused when the
// directory could not be read (before any part of the update was written: the file was refused,
// and file 1 is closed).
Hold sectionStillHeld();
// Record n (a game record of the held section) from `rec`, synced, after sectionStillHeld; what
// that found. Nothing is written unless Held; a Lost section is still to be let go (loseSection).
Hold writeHeldRecord(int n, const Record& rec);
// Lock word := 0 (and the holder name := "" when `clearHolder`), write H, sync, and let the
// section go. Writes nothing, and returns false, unless this copy still holds the section (a lost
// section is let go as loseSection does; a refused file is closed).
bool RELEASEDIRREC(bool clearHolder);
// Lets go of a section found Lost without writing anything more under it. Where no part of the
// update went out, this copy's lock word goes back as giveUpSection puts it; once a part has,
// the lock word stays, so that the next holder checks the section as after a copy stopped there.
void loseSection();
// Lets go of the lock file this copy holds, if any (closing the records file does this).
void releaseLockFile();
// Shows the note kept for a folder that refused this copy's lock file (kNoLockFilesNote), once
// nothing of the section is held: a note shown while it is held would hold up every other copy.
void noteRefusedLockFile();
// Lets the section go after a failure met before any part of the update was written under it
// (nothing on disk is half done): the lock word and holder name this copy wrote are put back as
// they were while its lock file shows the section still its own. Held by the lock word alone,
// the section may be another copy's since; its lock word is then left, and the next copy takes
// it for a holder that gave up, after one wait.
void giveUpSection();

// The lock file of section `dirrec` of a records file: ".Room12.plimrec.lock-1" for section 1
// of Room12.plimrec, in the folder of the file the name leads to. Where that name is longer than
// the folder takes, the records file's name in it is cut short and followed by "~" and a hash of
// the whole name.
std::string lockFileName(const std::string& recordsFile, int dirrec);

// Removes rank `rank` (1 to the count) from the directory `h` as a deletion does: the ranks
// below move up, the freed slot is parked after the last game, the count drops by one and the
// threshold becomes 0. Game records are not touched.
void removeRank(Record& h, int rank);

}  // namespace records
