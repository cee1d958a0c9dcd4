#include "records/lock.h"

#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/rangelock.h"
#include "records/recfile.h"
#include "records/state.h"

namespace records {

namespace {
constexpr int kStaleWaitMs = 5000;
constexpr int kConfirmWaitMs = 20;
constexpr int kSectionRecords = 1 + kGamesPerSection;

void takeSection() {
  State& s = state();
  const bool ranged = takeRange(s.file1, s.ZDIRREC, kSectionRecords, true, kLockWaitMessage);
  s.sectionHeld = true;
  s.sectionByWordOnly = !ranged;
}

void dropSection() {
  State& s = state();
  dropRange(s.file1, s.ZDIRREC, kSectionRecords);
  s.sectionHeld = false;
  s.sectionByWordOnly = false;
}

// GETDIRREC while taking the section; a directory that fails validation lets the section go.
bool readHeldDirectory() {
  if (GETDIRREC()) return true;
  dropSection();
  return false;
}

bool isThisCopys(const Record& h) {
  const State& s = state();
  return word(h, dir::kLock) == s.RECID && slotText(h, dir::kHolder, dir::kHolderLen) == s.RECNAME;
}

// The directory as it is on disk now, in the processor's order, H untouched.
Record directoryOnDisk() {
  State& s = state();
  Record h{};
  readOrRefuse(s.ZDIRREC, h, "GETDIRREC", s.ZDIRREC);
  getDirOrder(h);
  return h;
}

// After taking over a dead holder's lock: every rank whose game record does not carry the id
// the directory gives its slot is removed. True when one was.
bool dropBrokenRanks() {
  State& s = state();
  bool removed = false;
  for (int rank = word(s.H, dir::kCount); rank >= 1; --rank) {
    const int slot = wordAt(s.H, dir::kRanks, rank);
    Record game{};
    readOrRefuse(s.ZGAMESTREC + slot - 1, game, "GETGAMEREC", s.ZGAMESTREC + slot - 1, "READ");
    if (static_cast<int16_t>(plat::getBE16(game.data())) != wordAt(s.H, dir::kIds, slot)) {
      removeRank(s.H, rank);
      removed = true;
    }
  }
  return removed;
}

}  // namespace

void removeRank(Record& h, int rank) {
  const int count = word(h, dir::kCount);
  const int16_t freed = wordAt(h, dir::kRanks, rank);
  for (int r = rank; r < count; ++r) setWordAt(h, dir::kRanks, r, wordAt(h, dir::kRanks, r + 1));
  setWordAt(h, dir::kRanks, count, freed);
  setWord(h, dir::kCount, static_cast<int16_t>(count - 1));
  setWord(h, dir::kThreshold, 0);
}

bool LOCKDIRREC() {
  State& s = state();
  takeSection();
  if (!readHeldDirectory()) return false;
  bool tookOver = false;
  for (;;) {
    // Wait while another copy holds the section; a holder unchanged across the wait has given up.
    int16_t remembered = 0;
    while (word(s.H, dir::kLock) != 0) {
      remembered = word(s.H, dir::kLock);
      s.HOLDDIRRECLOCKID = remembered;
      hooks().message(kLockWaitMessage);
      dropSection();
      hooks().pause(kStaleWaitMs);
      takeSection();
      if (!readHeldDirectory()) return false;
      if (word(s.H, dir::kLock) == remembered) {
        tookOver = true;
        break;
      }
    }
    if (hooks().beforeTakingLock) hooks().beforeTakingLock();
    setWord(s.H, dir::kLock, s.RECID);
    setSlotText(s.H, dir::kHolder, dir::kHolderLen, s.RECNAME);
    PUTDIRREC();
    if (!s.sectionByWordOnly) break;
    // The lock word alone: another copy may have written its own at the same moment; the last
    // write stands.
    hooks().pause(kConfirmWaitMs);
    if (!readHeldDirectory()) return false;
    if (isThisCopys(s.H)) break;
    tookOver = false;
  }
  if (tookOver && dropBrokenRanks()) PUTDIRREC();
  return true;
}

bool sectionStillHeld() {
  const State& s = state();
  if (!s.sectionHeld) return false;
  return !s.sectionByWordOnly || isThisCopys(directoryOnDisk());
}

bool RELEASEDIRREC(bool clearHolder) {
  State& s = state();
  if (!sectionStillHeld()) {
    dropSection();
    return false;
  }
  setWord(s.H, dir::kLock, 0);
  if (clearHolder) setSlotText(s.H, dir::kHolder, dir::kHolderLen, "");
  PUTDIRREC();
  if (const int e = s.file1.sync(); e != plat::noErr)
    DISKERROR("PUTDIRREC", numberText(e), s.file1.path(), s.ZDIRREC);
  dropSection();
  return true;
}

}  // namespace records
