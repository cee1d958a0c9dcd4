// Byte order of stored records: each record kind's 16-bit words are big-endian in files and in
// the processor's order in the buffers. Get runs just after a read, Put just before a write;
// both touch exactly the kind's integer words and never a text.
#pragma once
#include "records/layout.h"

namespace records {

// On a buffer.
void getInfoOrder(Record& r);
void putInfoOrder(Record& r);
void getDirOrder(Record& r);
void putDirOrder(Record& r);
void getPMOrder(Record& r);
void putPMOrder(Record& r);
void getVOOrder(Record& r);
void putVOOrder(Record& r);
void getCUOrder(Record& r);
void putCUOrder(Record& r);

// On the program's buffers: HINFO, H, J (the game record) and K. Plimshot's saved game is its
// own record: plims/ turns it with getPMOrder and putPMOrder.
int ConvertGetHInfo();
int ConvertPutHInfo();
int ConvertGetDirrec();
int ConvertPutDirrec();
int ConvertGetPMrecordgame();
int ConvertPutPMrecordgame();
int ConvertGetVOrecordgame();
int ConvertPutVOrecordgame();
// Curvelab's work record ZCU is Curvelab's own: the routines take it.
int ConvertGetCUsavedwork(Record& zcu);
int ConvertPutCUsavedwork(Record& zcu);

}  // namespace records
