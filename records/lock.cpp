#include "records/lock.h"

#include "records/fatal.h"
#include "records/hooks.h"
#include "records/rangelock.h"
#include "records/recfile.h"
#include "records/state.h"

namespace records {

namespace {
constexpr int kStaleWaitMs = 5000;
constexpr int kSectionRecords = 1 + kGamesPerSection;
}  // namespace

bool LOCKDIRREC() {
  State& s = state();
  int16_t remembered = 0;   // a holder seen before a wait; lock words are never 0 when held
  for (;;) {
    takeRange(s.file1, s.ZDIRREC, kSectionRecords, true, kLockWaitMessage);
    s.sectionHeld = true;
    if (!GETDIRREC()) {
      dropRange(s.file1, s.ZDIRREC, kSectionRecords);
      s.sectionHeld = false;
      return false;
    }
    const int16_t lockWord = word(s.H, dir::kLock);
    if (lockWord == 0 || lockWord == remembered) break;
    // Left by a copy that stopped while it held the section: wait, then take it over when
    // nobody has changed it meanwhile.
    remembered = lockWord;
    s.HOLDDIRRECLOCKID = lockWord;
    hooks().message(kLockWaitMessage);
    dropRange(s.file1, s.ZDIRREC, kSectionRecords);
    s.sectionHeld = false;
    hooks().pause(kStaleWaitMs);
  }
  setWord(s.H, dir::kLock, s.RECID);
  setSlotText(s.H, dir::kHolder, dir::kHolderLen, s.RECNAME);
  PUTDIRREC();
  return true;
}

void RELEASEDIRREC(bool clearHolder) {
  State& s = state();
  if (!s.sectionHeld) return;
  setWord(s.H, dir::kLock, 0);
  if (clearHolder) setSlotText(s.H, dir::kHolder, dir::kHolderLen, "");
  PUTDIRREC();
  if (const int e = s.file1.sync(); e != plat::noErr)
    DISKERROR("PUTDIRREC", numberText(e), s.file1.path(), s.ZDIRREC);
  dropRange(s.file1, s.ZDIRREC, kSectionRecords);
  s.sectionHeld = false;
}

}  // namespace records
