/*
 * Each clamp routine cuts the length byte that begins every fixed-width text slot, and each check
 * reads words from the record and rejects any value outside the layout's ranges.
 */
#include "records/validate.h"

namespace records {

namespace {
// A slot of len bytes starts with its length byte at off + i * len and holds at most len - 1
// characters, so a stored length of 200 in a 9-byte slot becomes 8.
void clampSlots(Record& r, int off, int len, int count) {
  for (int i = 0; i < count; ++i) {
    uint8_t& n = r[static_cast<std::size_t>(off + i * len)];
    if (n > len - 1) n = static_cast<uint8_t>(len - 1);
  }
}
}  // namespace

void clampInfoTexts(Record& r) {
  clampSlots(r, info::kPassword, info::kPasswordLen, 1);
  clampSlots(r, info::kTitle, info::kTitleLen, 1);
  clampSlots(r, info::kMasterPassword, info::kPasswordLen, 1);
}

void clampDirTexts(Record& r) {
  clampSlots(r, dir::kDates, dir::kDateLen, 11);
  clampSlots(r, dir::kNames, dir::kNameLen, 11);
  clampSlots(r, dir::kHolder, dir::kHolderLen, 1);
}

void clampPMTexts(Record& r) {
  clampSlots(r, pm::kShots, pm::kShotLen, pm::kShotSlots);
  clampSlots(r, pm::kEquationLine, pm::kEquationLen, 1);
  clampSlots(r, pm::kCheck, pm::kCheckLen, 1);
}

void clampVOTexts(Record& r) {
  clampSlots(r, vo::kEquations, vo::kEquationLen, vo::kGraphs);
  clampSlots(r, vo::kHistory, vo::kHistoryLen, vo::kHistorySlots);
}

bool dirValid(const Record& r) {
  const int count = word(r, dir::kCount);
  if (count < 0 || count > kGamesPerSection) return false;
  // Indexed by slot number 1 to kGamesPerSection, with index 0 left unused; a slot named by two
  // ranks fails the check.
  bool used[kGamesPerSection + 1] = {};
  for (int rank = 1; rank <= count; ++rank) {
    // Only ranks 1 to count are read, and each id is looked up by the slot its rank names, not by
    // the rank itself.
    const int slot = wordAt(r, dir::kRanks, rank);
    if (slot < 1 || slot > kGamesPerSection || used[slot]) return false;
    used[slot] = true;
    const int id = wordAt(r, dir::kIds, slot);
    if (id < 1 || id > kMaxRecId) return false;
  }
  return true;
}

bool pmValid(const Record& r) {
  for (int i = 0; i < pm::kItems; ++i) {
    const int x = wordAt(r, pm::kX, i), y = wordAt(r, pm::kY, i);
    if (x < 0 || x > pm::kMaxColumn || y < 0 || y > pm::kMaxRow) return false;
  }
  const int shots = word(r, pm::kShotCount);
  return shots >= 0 && shots <= pm::kMaxShots;
}

bool voValid(const Record& r) {
  const int counts = word(r, vo::kCounts);
  // The graph count sits in the thousands of the counts word, so 3005 gives 3 graphs; apart from
  // its sign, the remainder is not checked here.
  const int graphs = counts / 1000;
  if (counts < 0 || graphs < 1 || graphs > vo::kGraphs) return false;
  for (int g = 0; g < graphs; ++g) {
    const int type = wordAt(r, vo::kTypes, g);
    const int kind = wordAt(r, vo::kMarks, g);
    if (type < 1 || type > 6 || kind < 1 || kind > 2) return false;
  }
  return true;
}

bool infoValid(const Record& r) {
  return word(r, info::kVersion) == kFileVersion && word(r, info::kSubversion) == kFileSubversion;
}

}  // namespace records
