#include "records/rangelock.h"

#include <cerrno>
#include "records/hooks.h"
#include "records/state.h"

namespace records {

namespace {
constexpr int kExclusivePollMs = 50;
constexpr int kSharedPollMs = 20;
constexpr int kUnlockedReadTries = 20;

bool heldHere(int n) {
  const State& s = state();
  if (n == 0) return s.infoHeld;
  return s.sectionHeld && n >= s.ZDIRREC && n < s.ZDIRREC + 1 + kGamesPerSection;
}
}  // namespace

bool takeRange(plat::RecordFile& f, int firstRecord, int records, bool exclusive,
               const char* waitMessage, int atMostMs) {
  bool shown = false;
  const int pollMs = exclusive ? kExclusivePollMs : kSharedPollMs;
  for (int waited = 0;
       !f.tryLock(int64_t{firstRecord} * kRecLen, int64_t{records} * kRecLen, exclusive);
       waited += pollMs) {
    if (errno != EAGAIN && errno != EACCES) return false;
    if (atMostMs >= 0 && waited >= atMostMs) return false;
    if (waitMessage != nullptr && !shown) {
      hooks().message(waitMessage);
      shown = true;
    }
    hooks().pause(Wait::RangeLock, pollMs);
  }
  return true;
}

void dropRange(plat::RecordFile& f, int firstRecord, int records) {
  f.unlock(int64_t{firstRecord} * kRecLen, int64_t{records} * kRecLen);
}

int readAsReader(plat::RecordFile& f, int n, Record& rec, bool* waitedOut) {
  if ((waitedOut == nullptr || !*waitedOut) && takeRange(f, n, 1, false, nullptr, kReaderWaitMs)) {
    const int e = f.readRecord(n, rec.data());
    dropRange(f, n, 1);
    return e;
  }
  if (waitedOut != nullptr) *waitedOut = true;
  // Without the lock a read that meets another copy's write can come back half old, half new:
  // the record is read again until two reads agree.
  int e = f.readRecord(n, rec.data());
  for (int tries = 1; e == plat::noErr && tries < kUnlockedReadTries; ++tries) {
    Record again{};
    e = f.readRecord(n, again.data());
    if (e != plat::noErr || again == rec) break;
    rec = again;
  }
  return e;
}

int readShared(int n, Record& rec) {
  State& s = state();
  if (heldHere(n)) return s.file1.readRecord(n, rec.data());
  return readAsReader(s.file1, n, rec, &s.file1WaitedOut);
}

}  // namespace records
