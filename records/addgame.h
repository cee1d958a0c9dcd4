// Adding a finished game to its records section, and reading the game record of a list rank.
#pragma once
#include "platform/types.h"
#include "records/layout.h"
#include "records/lock.h"

namespace records {

// The game record of section ZDIRREC: the Vorbit game's K in a Vorbit section, else J.
Record& gameRecord();

// The whole update after the names were typed: RECDATE (today, "MM/dd/yy"), RECSCORE, a fresh
// RECID into word 0 of the game record (K in a Vorbit section, else J), open ZFSSAVE, ADDGAMEREC,
// close, pause 500 ms, the record back in the processor's order, discardInputAfterWait.
// ZADDRECFAILED tells the result.
void addFinishedGame(int score, const plat::MacStr& names);

// File 1 open for writing; RECID, RECNAME, RECSCORE, RECDATE set; the game record in file
// order. Takes the lock, re-tests the threshold, inserts, releases, closes all files.
void ADDGAMEREC();
// Inserts the game into H and writes its game record (the section held). Nothing is written
// unless the section is still Held (records/lock.h): a Lost one is still to be let go.
Hold ADDPUTGAMEREC();
// The insertion alone: RECSCORE, RECNAME, RECDATE and RECID into H (valid), MYREC the slot.
void insertIntoDirectory();

// Reads the game record of rank RN (H holds the directory) into J, or K in a Vorbit section,
// in the processor's order. MATCHERROR := -1 when the record does not carry the directory's
// id or fails validation (moved, deleted or incompletely recorded); -2 when it could not be
// read and the file was refused (its note shown, all files closed).
void GETGAMEREC();

}  // namespace records
