// Feeds one 1024-byte record, as read from a file, to every record reader. Shared by the
// fuzz-style test and the libFuzzer target. Never fails; a fault shows as a crash or a
// sanitizer report, or as a broken invariant (abort).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sodium.h>
#include "records/addgame.h"
#include "records/byteorder.h"
#include "records/password.h"
#include "records/recfile.h"
#include "records/scrambler.h"
#include "records/state.h"
#include "records/validate.h"

namespace recordstest {

inline void require(bool ok) {
  if (!ok) std::abort();
}

// The readers that work on a buffer. The file readers (GETDIRREC, GETGAMEREC) are these same
// steps after a read.
inline void feedRecord(const uint8_t* data, std::size_t size) {
  using namespace records;
  Record raw{};
  std::memcpy(raw.data(), data, size < raw.size() ? size : raw.size());

  Record h = raw;
  getDirOrder(h);
  if (acceptDir(h)) {
    // An insertion into any directory that passed stays inside its section and valid.
    State& s = state();
    s.H = h;
    const int before = word(h, dir::kCount);
    s.RECSCORE = static_cast<int16_t>(raw[0] | (raw[1] << 8));
    s.RECID = 1 + raw[2] % kMaxRecId;
    s.RECNAME = "FUZZ";
    s.RECDATE = "01/01/25";
    insertIntoDirectory();
    require(s.MYREC >= 1 && s.MYREC <= kGamesPerSection);
    require(word(s.H, dir::kCount) == (before < 10 ? before + 1 : 10));
    require(dirValid(s.H));
    require(wordAt(s.H, dir::kIds, s.MYREC) == s.RECID);
    // Every slot ranked before is still ranked (in a full section the last one's slot now
    // holds the new game).
    int kept = 0;
    for (int r = 1; r <= before; ++r) {
      const int slot = wordAt(h, dir::kRanks, r);
      for (int q = 1; q <= word(s.H, dir::kCount); ++q) kept += wordAt(s.H, dir::kRanks, q) == slot;
    }
    require(kept == before);
  }
  Record j = raw;
  getPMOrder(j);
  if (acceptPM(j)) {
    for (int i = 0; i < pm::kItems; ++i) require(wordAt(j, pm::kX, i) <= pm::kMaxColumn);
  }
  for (int n = 0; n < pm::kShotSlots; ++n)
    require(slotText(j, pm::kShots + n * pm::kShotLen, pm::kShotLen).size() < pm::kShotLen);
  checkTextMatches(j);

  Record k = raw;
  getVOOrder(k);
  if (acceptVO(k)) {
    // What the game reads of an accepted record: its graphs' types and kinds, and texts that
    // fit their slots.
    const int graphs = word(k, vo::kCounts) / 1000;
    require(graphs >= 1 && graphs <= vo::kGraphs && word(k, vo::kCounts) % 1000 >= 0);
    for (int g = 0; g < graphs; ++g) {
      require(wordAt(k, vo::kTypes, g) >= 1 && wordAt(k, vo::kTypes, g) <= 6);
      require(wordAt(k, vo::kMarks, g) == 1 || wordAt(k, vo::kMarks, g) == 2);
      require(slotText(k, vo::kEquations + g * vo::kEquationLen, vo::kEquationLen).size() < vo::kEquationLen);
    }
    for (int i = 0; i < vo::kHistorySlots; ++i)
      require(slotText(k, vo::kHistory + i * vo::kHistoryLen, vo::kHistoryLen).size() < vo::kHistoryLen);
  }

  Record hinfo = raw;
  getInfoOrder(hinfo);
  clampInfoTexts(hinfo);
  infoValid(hinfo);
  // Stored password forms, hash strings included: a check never costs more than the ceiling,
  // lowered here so that each one stays cheap.
  setPasswordCheckCeiling(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  for (const int slot : {info::kPassword, info::kMasterPassword}) {
    const plat::MacStr form = slotText(hinfo, slot, info::kPasswordLen);
    require(form.size() <= 101);
    const bool usable = isStoredPasswordForm(form);
    isBlankPassword(form);
    const std::size_t checks = passwordHashChecks();
    passwordMatches(form, "A");
    // Only a form that is usable is ever hashed against.
    require(usable || passwordHashChecks() == checks);
  }
}

}  // namespace recordstest
