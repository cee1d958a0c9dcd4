// Byte-range locks of records on file 1, and reads under a shared lock.
#pragma once
#include <cstdint>
#include <string>
#include "platform/files.h"
#include "records/layout.h"

namespace records {

// A reader waits for another copy's range lock this long at most, the five-second wait after
// which a section's holder is taken for dead: a copy stopped while it holds a range (Ctrl+Z, a
// debugger) holds no list, replay or check up longer.
constexpr int kReaderWaitMs = 5000;

// Polls until the range lock is taken, or, with `atMostMs` given, until that much waiting is
// done. `waitMessage` is shown after the first refusal (empty: none). False when not taken: at
// once where the file system refuses range locks (the lock words alone guard the file then), or
// once the wait is over.
bool takeRange(plat::RecordFile& f, int firstRecord, int records, bool exclusive,
               const char* waitMessage = nullptr, int atMostMs = -1);
void dropRange(plat::RecordFile& f, int firstRecord, int records);

// Reads record n of `f` into `rec` as a reader does: under a shared range lock, waited for
// kReaderWaitMs at most; without one (refused, or held longer), until two reads agree, so that a
// write met half-way is taken only if the writer stalls inside it. Returns the file result code.
// `waitedOut`, when given, is set once a range lock was not taken, and while it is set none is
// waited for.
int readAsReader(plat::RecordFile& f, int n, Record& rec, bool* waitedOut = nullptr);
// Record n of file 1 as a reader reads it, or at once where this copy holds its exclusive lock.
// One wait for a range lock another copy holds is all a list or a replay waits while file 1 is
// open (State::file1WaitedOut).
int readShared(int n, Record& rec);

}  // namespace records
