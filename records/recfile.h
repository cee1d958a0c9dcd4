// Opening a records file and reading and writing its info and directory records. File 1 holds
// the file of an update or a shown list. Readers take a shared range lock for each read (waiting
// five seconds at most); a writer of a section holds its exclusive lock (records/lock.h). A
// failed read or write while a section is held, once a part of the update is written under it,
// ends the program through DISKERROR, naming the file actually used; any other failed open, read
// or write refuses the file with a note that names it and says why (a section held is let go
// first).
#pragma once
#include <functional>
#include <string>
#include "platform/files.h"
#include "records/layout.h"

namespace records {

// Open ZFSREAD (reading), ZFSSAVE (reading and writing) or ZFSCHANGE (reading only when
// ZOTLOCKED) as file 1. A name that is no regular file, or a file without a records file's size
// and version, is refused with the damaged-file note, a file that cannot be opened or read with
// the note that says why: the result is then false and nothing is open.
bool OPENZREADFILE();
bool OPENZSAVEFILE();
bool OPENZCHANGEFILE();
void closeAllFiles();

// Record n of file 1 into `rec` as stored (readShared). A failed read while the section is held
// and a part of the update is written ends the program through DISKERROR(label, what + the
// result code, file 1's path, parameter); otherwise the section is given up (giveUpSection), the
// file is refused with the note that says why (refuseFile) and the result is false.
bool readOrRefuse(int n, Record& rec, const plat::MacStr& label, int parameter,
                  const plat::MacStr& what = "");

// Record ZDIRREC of file 1 into H, in the processor's order, string lengths clamped. False when
// the read failed (the file was refused) or the directory fails validation (the caller refuses
// the file: refuseDamagedFile()).
bool GETDIRREC();
// H into record ZDIRREC; a failed write ends the program through DISKERROR. Under a held section
// it counts as a part of the update written.
void PUTDIRREC();
// Whether `score` is above the entry threshold of section ZDIRREC of the current records file
// (ZFSSAVE, read only; a damaged file is refused). The listed file ZFSREAD is kept.
bool scoreBeatsThreshold(int score);
// Record 0 of file 1 into HINFO / from HINFO (synced). False when it failed: the file was
// refused (refuseFile).
bool GETRESINFOREC();
bool PUTRELINFOREC();
// A read-modify-write of the info record under record 0's exclusive lock (file 1 open for
// writing), waited for as a writer waits (takeRangeAsWriter); where the file system refuses
// range locks, without it: reads HINFO, calls `change`, writes it back and syncs. False when the
// read or the write failed (the file was refused: refuseFile, and the change may not have been
// made), or when the user chose not to wait again for another copy (kChangeNotMadeNote shown,
// nothing written); file 1 is closed then. Ends with discardInputAfterWait.
bool updateInfoRecord(const std::function<void(Record& hinfo)>& change);

// The damaged-file note for file 1's file, closing all files; nothing when file 1 is not open
// (a failed read has refused it already).
void refuseDamagedFile();
// A file that `action` could not use: all files closed, the arrow cursor, and the note that
// names the file and says why (plat::fileProblemNote). `path` is a copy: it may be file 1's.
void refuseFile(plat::FileAction action, int code, std::string path);
// A note alert: `message`, and the file's whole path as the explanation.
void noteWithName(const plat::MacStr& message, const std::string& path);

// Whether the open file `f` holds a records file: its size, then the version and subversion of
// its info record (read as a reader reads: readAsReader, with `waitedOut`, and kLockWaitMessage
// shown while it waits). The result code of that read; `isRecords` false when the size or the
// version is wrong. When the record was read and `stored` is given, it receives the record as
// stored, so that callers need not read it again.
int checkRecordsFile(plat::RecordFile& f, bool& isRecords, Record* stored = nullptr,
                     bool* waitedOut = nullptr);

// Byte range of record n of a records file, for the range locks.
constexpr int64_t recordOffset(int n) { return int64_t{n} * kRecLen; }

}  // namespace records
