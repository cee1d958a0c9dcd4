// The variables the records subsystem owns: record buffers, file references, the open files,
// the section being worked on, the update in progress, the current file's title and sound
// words, and the scrambler's texts. One instance per application; tests build a fresh one.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include "platform/files.h"
#include "records/layout.h"

namespace records {

struct State {
  // Record buffers, in the processor's order except between a Put and its Get. The game
  // records J (Plimshot) and K (Vorbit) are the games', reached through hooks().J and K.
  Record HINFO{}, H{}, H2{}, HOLDJ{};

  // File references (paths): the current records file of the games, the one listed or
  // replayed, the one Teacher Options administers, and the one whose title was read last.
  std::string ZFSSAVE, ZFSREAD, ZFSCHANGE, ZFSWHICH;
  int16_t ZLOCKEDRECFILE = 0;   // -1: ZFSSAVE cannot be written
  bool currentUnread = false;   // ZFSSAVE could not be read at start-up: tried again before use
  int16_t ZOTLOCKED = 0;        // -1: the Teacher Options file is opened for reading only

  // File 1 holds the records file of an update or a shown list; file 2 the short reads.
  plat::RecordFile file1, file2;
  bool sectionHeld = false;     // this copy holds section ZDIRREC of file 1 ...
  bool sectionByWordOnly = false;  // ... by its lock word, no lock file could be made
  bool lockWordWritten = false; // ... has written its id into the lock word, over these:
  int16_t lockWordWas = 0;
  plat::MacStr holderWas;
  bool updateWritten = false;   // ... has written a part of its update (a failure then is fatal)
  std::string lockFile;         // the section's lock file (records/lock.h)
  std::string lockToken;        // this copy's token while it holds the lock file, else empty
  plat::EntryId lockFileId;     // which entry the lock file this copy made last is
  int16_t lockFileHolder = 0;   // the record id in a lock file this copy took over
  int16_t lockId = 0;           // RECID and RECNAME as this copy took the section with them
  plat::MacStr lockName;
  // What this copy found at lock files' names and could not move aside, by lock file: its
  // identity and, for a lock file, its token. A name is here once its note was shown this session.
  struct Stuck {
    plat::EntryId entry;
    std::string token;
  };
  std::map<std::string, Stuck> stuck;
  // Records files whose folder refused this copy's lock file, their note shown this session; and
  // the one whose note waits until the section is let go (empty: none), with its result code.
  std::set<std::string> lockFilesRefused;
  std::string refusedNoteDue;
  int refusedNoteCode = 0;
  bool infoHeld = false;        // file 1 holds the exclusive range lock of record 0
  bool waitGivenUp = false;     // the last LOCKDIRREC ended because the user chose not to wait
                                // again for another copy's range lock
  bool file1WaitedOut = false;  // a read of file 1 waited out another copy's range lock: its
                                // reads take none until it is closed
  bool waitedForAnotherCopy = false;  // paused for another copy since input was last discarded

  // The section: directory record (1, 12, 23, 34) and its first game record.
  int16_t ZDIRREC = 1, ZGAMESTREC = 2;

  // An update: who takes the lock, and the game being added.
  int16_t RECID = 0;
  plat::MacStr RECNAME, RECDATE;
  int16_t RECSCORE = 0;
  int16_t MYREC = 0, ZGAMEREC = 0;
  int16_t ZADDRECFAILED = 0;    // 0 added, -1 the threshold rose, -2 the file was refused or
                                // the wait for another copy given up

  // Reading a game record of a list rank.
  int16_t RN = 0, MATCHID = 0, MATCHERROR = 0;   // MATCHERROR: see GETGAMEREC

  // The records list or replay of the current window (a window record keeps them with
  // RECNAME and RECDATE): the listed file's title and the shots shown so far.
  plat::MacStr ZREADTITLE;
  int16_t NQX = 0;

  // The current records file's title and sound words, and open requests.
  plat::MacStr ZRECTITLE, ZSAVETITLE;
  int16_t ZNOSOUNDPREF = 0, ZNOSWITCHPREF = 0;
  std::string ZFILETYPE;

  // The scrambler's plain and scrambled texts, and the check sum of a Plimshot record.
  plat::MacStr PX, PY;
  int32_t PMcalcsum = 0;
};

State& state();
// A fresh state (closes the files of the old one).
void resetState();

}  // namespace records
