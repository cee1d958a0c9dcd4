// The string scrambler of stored texts and the check text of Plimshot saved work.
#pragma once
#include "records/layout.h"

namespace records {

// The scrambler's constants: header and filler characters start at kCharOffset (above the
// blank); key shifts and filler counts are drawn from 1 to their maximum.
constexpr int kCharOffset = 40;
constexpr int kKeyShiftMax = 5;
constexpr int kFillerCountMax = 6;
constexpr int kFillerSpan = 87;          // filler characters 40 to 126
// The check sum's position weights: item i's x counts i + kXWeight times, its y i + kYWeight.
constexpr int kXWeight = 3;
constexpr int kYWeight = 23;

// PY (plain) to PX (scrambled), with random fillers and key: never the same twice.
int ENCRYPT();
// PX back to PY.
int DECRYPT();
// PMcalcsum over HOLDJ.
void CALCGAMESUM();

// The check text of a Plimshot record (processor's order) into its slot at offset 958.
void makeCheckText(Record& rec);
// True when the record's check text matches its board, shots and equation line.
bool checkTextMatches(const Record& rec);

}  // namespace records
