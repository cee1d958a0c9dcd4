// records/: the records files of Plimkit (info, directory and game records, the lock words,
// adding games), the byte order of every stored record, the scrambler and check texts, the
// password forms, the fatal error report and the file-name and write-access services.
// This header: the stored layouts, offsets in bytes from the start of a 1024-byte record.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include "platform/types.h"

namespace records {

constexpr int kRecLen = 1024;
using Record = std::array<uint8_t, kRecLen>;

// A records file: the info record, then four sections of a directory and 10 game records.
constexpr int kRecordsInFile = 45;
constexpr int64_t kRecordsFileBytes = int64_t{kRecordsInFile} * kRecLen;
constexpr int kGamesPerSection = 10;
constexpr int16_t kFileVersion = 4;
constexpr int16_t kFileSubversion = 3;

// Info record (HInfo).
namespace info {
constexpr int kFirstWord = 0, kSoundOff = 418, kNoSwitch = 420, kSubversion = 422;
constexpr int kPassword = 424, kPasswordLen = 102;
constexpr int kTitle = 526, kTitleLen = 62;
constexpr int kReserved = 588;           // three words
constexpr int kVersion = 718;
constexpr int kMasterPassword = 922;
}  // namespace info

// Directory record (Dirrec) of a section.
namespace dir {
constexpr int kLock = 0, kCount = 2, kThreshold = 4;
constexpr int kRanks = 6, kScores = 28, kIds = 50;   // 11 words each, index 0 unused
constexpr int kDates = 72, kDateLen = 10;
constexpr int kNames = 182, kNameLen = 42;
constexpr int kHolder = 644, kHolderLen = 42;
}  // namespace dir

// Plimshot game record and saved work (PMrecordgame, PMsavedwork).
namespace pm {
constexpr int kId = 0, kX = 2, kY = 38, kItems = 18;
constexpr int kShotCount = 74, kShots = 76, kShotLen = 58, kShotSlots = 14;
constexpr int kButtons = 888, kMessageWords = 890;  // four words
constexpr int kEquationLine = 898, kEquationLen = 58;
constexpr int kAdded = 956;
constexpr int kCheck = 958, kCheckLen = 36;
constexpr int kMaxColumn = 20, kMaxRow = 16, kMaxShots = 13;
}  // namespace pm

// Vorbit game record (VOrecordgame).
namespace vo {
constexpr int kId = 0, kCounts = 2, kTypes = 4, kMarks = 16, kGraphs = 6;
constexpr int kEquations = 28, kEquationLen = 26;
constexpr int kHistory = 184, kHistoryLen = 210, kHistorySlots = 4;
}  // namespace vo

// Curvelab saved work (CUsavedwork).
namespace cu {
constexpr int kWords = 28;               // offsets 0 to 55
constexpr int kReals = 56, kRealLen = 12, kRealSlots = 12;
constexpr int kBounds = 200, kBoundLen = 20, kBoundSlots = 8;
constexpr int kEquationLine = 360, kEquationLen = 58;
constexpr int kGraphs = 418, kGraphSlots = 10;
}  // namespace cu

// Sections: directory record and first game record.
constexpr int16_t kSectionDirs[4] = {1, 12, 23, 34};
inline bool isVorbitSection(int dirrec) { return dirrec >= 23; }

// Words of a record in the processor's order (the order a buffer has between Get and Put).
inline int16_t word(const Record& r, int off) {
  int16_t v;
  std::memcpy(&v, r.data() + off, 2);
  return v;
}
inline void setWord(Record& r, int off, int16_t v) { std::memcpy(r.data() + off, &v, 2); }
inline int16_t wordAt(const Record& r, int off, int index) { return word(r, off + 2 * index); }
inline void setWordAt(Record& r, int off, int index, int16_t v) { setWord(r, off + 2 * index, v); }

// Text slots: a length byte and at most n-1 characters; reading clamps the length.
plat::MacStr slotText(const Record& r, int off, int n);
void setSlotText(Record& r, int off, int n, const plat::MacStr& s);

}  // namespace records
