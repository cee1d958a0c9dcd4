// Byte-range locks of records on file 1, and reads under a shared lock.
#pragma once
#include <cstdint>
#include <string>
#include "platform/files.h"
#include "records/layout.h"

namespace records {

// Polls until the range lock is taken. `waitMessage` is shown after the first refusal (empty:
// none). False at once where the file system refuses range locks: the lock words alone guard
// the file then.
bool takeRange(plat::RecordFile& f, int firstRecord, int records, bool exclusive,
               const char* waitMessage = nullptr);
void dropRange(plat::RecordFile& f, int firstRecord, int records);

// Reads record n of file 1 into `rec` under a shared lock (none needed where this copy holds
// the exclusive lock). Where range locks are refused, reads until two reads agree: a write met
// half-way is then taken only if the writer stalls inside it. Returns the file result code.
int readShared(int n, Record& rec);

}  // namespace records
