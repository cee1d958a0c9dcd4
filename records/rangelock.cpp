/*
 * Takes byte-range locks on the records of file 1 by polling, and reads single records under a
 * shared lock. takeRange polls tryLock against the clock until the lock is taken, refused or
 * waited out; takeRangeAsWriter repeats it in kWriterWaitMs spans and asks the user between spans;
 * readAsReader takes a shared lock for one read, or falls back to unlocked reads repeated until
 * two agree. readShared reads at once where State shows this copy holds the record, and passes
 * State::file1WaitedOut so that once one lock is waited out, later reads of file 1 wait for none.
 */
#include "records/rangelock.h"

#include <algorithm>
#include <cerrno>
#include "records/hooks.h"
#include "records/state.h"

namespace records {

namespace {
// Pause between polls; a writer polls less often than a reader.
constexpr int kExclusivePollMs = 50;
constexpr int kSharedPollMs = 20;
// Most reads made without a lock before the last one is taken as it stands.
constexpr int kUnlockedReadTries = 20;

bool heldHere(int n) {
  const State& s = state();
  // Record 0 is held through the info record's lock; every other record only through the held
  // section, which spans ZDIRREC and the kGamesPerSection records after it.
  if (n == 0) return s.infoHeld;
  return s.sectionHeld && n >= s.ZDIRREC && n < s.ZDIRREC + 1 + kGamesPerSection;
}
}  // namespace

plat::MacStr stillBusyQuestion(const std::string& path, int waitedSeconds) {
  return "Another copy of Plimora has been using the Records file shown below for " +
         std::to_string(waitedSeconds) +
         " seconds. It may have been stopped on its computer. Wait for it again?\r" +
         plat::shownPath(path);
}

Range takeRange(plat::RecordFile& f, int firstRecord, int records, bool exclusive,
                const char* waitMessage, int atMostMs) {
  bool shown = false;
  const int pollMs = exclusive ? kExclusivePollMs : kSharedPollMs;
  // By the clock, not by adding up the pauses: a pause can take longer than asked.
  const int64_t start = hooks().now();
  while (!f.tryLock(int64_t{firstRecord} * kRecLen, int64_t{records} * kRecLen, exclusive)) {
    // Any other errno means the lock cannot be had at all, not that another copy holds it, so
    // waiting is skipped.
    if (errno != EAGAIN && errno != EACCES) return Range::Refused;
    // Example: atMostMs 5000 with 4980 ms gone leaves 20, so the pause below is min(50, 20) = 20
    // ms for a writer.
    const int64_t left = atMostMs - (hooks().now() - start);
    if (left <= 0) return Range::WaitedOut;
    // The message is shown once, at the first refusal, not on every poll.
    if (waitMessage != nullptr && !shown) {
      hooks().message(waitMessage);
      shown = true;
    }
    pauseFor(Wait::RangeLock, static_cast<int>(std::min<int64_t>(pollMs, left)));
  }
  return Range::Taken;
}

Range takeRangeAsWriter(plat::RecordFile& f, int firstRecord, int records, const char* waitMessage) {
  // waitedMs is the total so far: the first question says 30 seconds, the next 60.
  for (int waitedMs = kWriterWaitMs;; waitedMs += kWriterWaitMs) {
    const Range r = takeRange(f, firstRecord, records, true, waitMessage, kWriterWaitMs);
    if (r != Range::WaitedOut) return r;
    // Arrow cursor for the question, the watch again while the wait goes on; Taken and Refused
    // return from the line above.
    hooks().cursor(plat::Cursor::Arrow);
    if (!hooks().ask(stillBusyQuestion(f.path(), waitedMs / 1000), kWaitAgainButton)) return Range::GivenUp;
    hooks().cursor(plat::Cursor::Watch);
  }
}

void dropRange(plat::RecordFile& f, int firstRecord, int records) {
  f.unlock(int64_t{firstRecord} * kRecLen, int64_t{records} * kRecLen);
}

int readAsReader(plat::RecordFile& f, int n, Record& rec, bool* waitedOut, const char* waitMessage) {
  // Once waitedOut is set no lock is tried, so each later read goes straight to the unlocked
  // reads.
  if ((waitedOut == nullptr || !*waitedOut) &&
      takeRange(f, n, 1, false, waitMessage, kReaderWaitMs) == Range::Taken) {
    const int e = f.readRecord(n, rec.data());
    // The shared lock is dropped whatever the read returned.
    dropRange(f, n, 1);
    return e;
  }
  if (waitedOut != nullptr) *waitedOut = true;
  // Without the lock a read that meets another copy's write can come back half old, half new:
  // the record is read again until two reads agree.
  int e = f.readRecord(n, rec.data());
  // If no two reads agree within kUnlockedReadTries, the last one read is kept.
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
