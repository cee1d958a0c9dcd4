#include "records/addgame.h"

#include <cstdio>
#include <ctime>
#include "platform/services.h"
#include "records/byteorder.h"
#include "records/fatal.h"
#include "records/hooks.h"
#include "records/lock.h"
#include "records/recfile.h"
#include "records/state.h"
#include "records/validate.h"

namespace records {

namespace {

constexpr int kAfterUpdatePauseMs = 500;

plat::MacStr today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", local.tm_mon + 1, local.tm_mday,
                local.tm_year % 100);
  return buf;
}

// The slot a new game takes: the entry after the last rank (a slot parked there by a deletion),
// else the next unused one. A slot still ranked above (only a damaged file has one) is never
// taken: the lowest slot no rank uses is taken instead.
int16_t slotForNewGame(const Record& h, int count) {
  bool used[kGamesPerSection + 1] = {};
  for (int rank = 1; rank < count; ++rank) used[wordAt(h, dir::kRanks, rank)] = true;
  int slot = wordAt(h, dir::kRanks, count);
  if (slot < 1 || slot > kGamesPerSection) slot = count;
  if (used[slot])
    for (slot = 1; used[slot]; ++slot) {}
  return static_cast<int16_t>(slot);
}

}  // namespace

Record& gameRecord() {
  return isVorbitSection(state().ZDIRREC) ? hooks().K() : hooks().J();
}

void insertIntoDirectory() {
  State& s = state();
  Record& h = s.H;
  int count = word(h, dir::kCount);
  if (count < kGamesPerSection) ++count;
  setWord(h, dir::kCount, static_cast<int16_t>(count));

  s.MYREC = slotForNewGame(h, count);
  setWordAt(h, dir::kScores, s.MYREC, s.RECSCORE);

  // Games with the same score keep their ranks above the new one. Scores are in rank order, so
  // the first that is not lower ends the moves.
  int u = count;
  for (int v = count - 1; v >= 1; --v) {
    if (wordAt(h, dir::kScores, wordAt(h, dir::kRanks, v)) >= s.RECSCORE) break;
    setWordAt(h, dir::kRanks, v + 1, wordAt(h, dir::kRanks, v));
    u = v;
  }
  setWordAt(h, dir::kRanks, u, s.MYREC);
  setWord(h, dir::kThreshold,
          count == kGamesPerSection ? wordAt(h, dir::kScores, wordAt(h, dir::kRanks, count)) : 0);
  setSlotText(h, dir::kNames + s.MYREC * dir::kNameLen, dir::kNameLen, s.RECNAME);
  setSlotText(h, dir::kDates + s.MYREC * dir::kDateLen, dir::kDateLen, s.RECDATE);
  setWordAt(h, dir::kIds, s.MYREC, s.RECID);
}

Hold ADDPUTGAMEREC() {
  State& s = state();
  insertIntoDirectory();

  // The game record goes out, and to the disk, before the directory that points to it.
  s.ZGAMEREC = static_cast<int16_t>(s.ZGAMESTREC + s.MYREC - 1);
  return writeHeldRecord(s.ZGAMEREC, gameRecord());
}

void ADDGAMEREC() {
  State& s = state();
  hooks().cursor(plat::Cursor::Watch);
  // Another copy can take the section over meanwhile (it took this copy for dead), or its lock
  // file may not be looked at: nothing more is written, and the update is made again from the
  // directory on disk. A file refused before any of the update was written ends it with its note;
  // so does a directory that fails validation (the damaged-file note). A wait the user gave up
  // closed the file: nothing more is shown.
  for (;;) {
    s.ZADDRECFAILED = 0;
    if (!s.file1.isOpen() || !LOCKDIRREC()) {
      s.ZADDRECFAILED = -2;
      refuseDamagedFile();
      hooks().cursor(plat::Cursor::Arrow);
      return;
    }
    Hold held = Hold::Held;
    if (word(s.H, dir::kThreshold) >= s.RECSCORE)
      s.ZADDRECFAILED = -1;
    else
      held = ADDPUTGAMEREC();
    if (held == Hold::Lost) loseSection();
    if (held == Hold::Held && RELEASEDIRREC(true)) break;
  }
  closeAllFiles();
  hooks().cursor(plat::Cursor::Arrow);
}

void addFinishedGame(int score, const plat::MacStr& names) {
  State& s = state();
  const bool vorbit = isVorbitSection(s.ZDIRREC);
  s.RECDATE = today();
  s.RECSCORE = static_cast<int16_t>(score);
  s.RECNAME = names;
  s.RECID = static_cast<int16_t>(plat::randomInt(kMaxRecId));
  Record& rec = gameRecord();
  setWord(rec, 0, s.RECID);
  if (vorbit) ConvertPutVOrecordgame(); else ConvertPutPMrecordgame();

  hooks().cursor(plat::Cursor::Watch);
  if (OPENZSAVEFILE())
    ADDGAMEREC();
  else
    s.ZADDRECFAILED = -2;
  closeAllFiles();
  hooks().pause(Wait::AfterUpdate, kAfterUpdatePauseMs);
  hooks().cursor(plat::Cursor::Arrow);
  if (vorbit) ConvertGetVOrecordgame(); else ConvertGetPMrecordgame();
  discardInputAfterWait();
}

void GETGAMEREC() {
  State& s = state();
  s.MATCHERROR = 0;
  const int count = word(s.H, dir::kCount);
  if (s.RN < 1 || s.RN > count) {
    s.MATCHERROR = -1;
    return;
  }
  const int slot = wordAt(s.H, dir::kRanks, s.RN);
  if (slot < 1 || slot > kGamesPerSection) {
    s.MATCHERROR = -1;
    return;
  }
  s.MATCHID = wordAt(s.H, dir::kIds, slot);
  s.ZGAMEREC = static_cast<int16_t>(s.ZGAMESTREC + slot - 1);
  const bool vorbit = isVorbitSection(s.ZDIRREC);
  // Read aside: the game record is the live game's, and a refused record must not reach it.
  Record rec{};
  if (!readOrRefuse(s.ZGAMEREC, rec, "GETGAMEREC", s.ZGAMEREC, "READ")) {
    s.MATCHERROR = -2;
    return;
  }
  if (vorbit) getVOOrder(rec); else getPMOrder(rec);
  const bool valid = vorbit ? acceptVO(rec) : acceptPM(rec);
  if (word(rec, 0) != s.MATCHID || !valid) {
    s.MATCHERROR = -1;
    return;
  }
  gameRecord() = rec;
}

}  // namespace records
