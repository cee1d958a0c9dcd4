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
// A writer waits this long for another copy's range lock before it asks whether to wait again:
// far longer than a busy class takes (in bench/records_share_bench, thirty copies adding six
// games each at the same moment beside a busy process on each of eight cores took 5.5 s at most
// for one add, 9.1 s at a load average of 70), so that the question is for a copy stopped while
// it holds the lock. A live holder's range lock cannot be taken over: it is waited for, or given
// up at the user's word.
constexpr int kWriterWaitMs = 30000;

// Shown while a writer waits for another copy's range lock: that wait may be long.
constexpr const char* kWriterWaitMessage =
    "One moment - waiting for another copy of Plimora to finish with the Records";
// The question asked after each kWriterWaitMs of a writer's wait on another copy, saying how long
// the copy has waited in all: its file's whole path after a return; kWaitAgainButton or Cancel,
// the default.
plat::MacStr stillBusyQuestion(const std::string& path, int waitedSeconds);
constexpr const char* kWaitAgainButton = "Try Again";
// Teacher Options' note, with the file's whole path, when a change was given up so.
constexpr const char* kChangeNotMadeNote =
    "Your change was NOT made: another copy of Plimora is still using the Records file shown "
    "below. You can make the change again later.";

enum class Range {
  Taken,
  Refused,    // the file system refuses range locks (or waiting cannot help): none is taken
  WaitedOut,  // another copy held it for the whole wait
  GivenUp,    // a writer's wait: the user chose not to wait again
};

// Polls until the range lock is taken, or until `atMostMs` of hooks().now() have passed.
// `waitMessage` is shown after the first refusal (empty: none).
Range takeRange(plat::RecordFile& f, int firstRecord, int records, bool exclusive,
                const char* waitMessage, int atMostMs);
// An exclusive range lock as a writer waits for it: kWriterWaitMs at a time, asking after each
// whether to wait again (stillBusyQuestion of f's file). Taken, Refused or GivenUp.
Range takeRangeAsWriter(plat::RecordFile& f, int firstRecord, int records, const char* waitMessage);
void dropRange(plat::RecordFile& f, int firstRecord, int records);

// Reads record n of `f` into `rec` as a reader does: under a shared range lock, waited for
// kReaderWaitMs at most; without one (refused, or held longer), until two reads agree, so that a
// write met half-way is taken only if the writer stalls inside it. Returns the file result code.
// `waitedOut`, when given, is set once a range lock was not taken, and while it is set none is
// waited for. `waitMessage` is shown when the lock is waited for (nullptr: none).
int readAsReader(plat::RecordFile& f, int n, Record& rec, bool* waitedOut = nullptr,
                 const char* waitMessage = nullptr);
// Record n of file 1 as a reader reads it, or at once where this copy holds its exclusive lock.
// One wait for a range lock another copy holds is all a list or a replay waits while file 1 is
// open (State::file1WaitedOut).
int readShared(int n, Record& rec);

}  // namespace records
