// Checks of every record read from a file, on buffers in the processor's order. The clamp
// routines cut each text slot's length byte to its slot; the checks test counts, ranks, slots,
// game ids, positions and program numbers against the layouts.
#pragma once
#include "records/layout.h"

namespace records {

constexpr int16_t kMaxRecId = 30000;

void clampInfoTexts(Record& r);
void clampDirTexts(Record& r);
void clampPMTexts(Record& r);
void clampVOTexts(Record& r);

// Count 0 to 10; ranks 1 to count name distinct slots 1 to 10 whose ids are 1 to 30000.
bool dirValid(const Record& r);
// Columns 0 to 20, rows 0 to 16, shot count 0 to 13.
bool pmValid(const Record& r);
// Graph count 1 to 6 with their types 1 to 6 and mark kinds 1 or 2, shot count not negative.
// Words past the graph count carry no meaning and are not looked at.
bool voValid(const Record& r);
// Version 4, subversion 3.
bool infoValid(const Record& r);

// Clamp and check in one step, as the readers do.
inline bool acceptDir(Record& r) { clampDirTexts(r); return dirValid(r); }
inline bool acceptPM(Record& r) { clampPMTexts(r); return pmValid(r); }
inline bool acceptVO(Record& r) { clampVOTexts(r); return voValid(r); }

}  // namespace records
