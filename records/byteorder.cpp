/*
 * Converts each stored record kind's 16-bit words in place, between the big-endian order of the
 * files and the processor's order. Each kind has a table of word runs, and toHost or toFile walks
 * that table with plat::getBE16 or plat::putBE16. Bytes outside the runs, such as text slots, keep
 * their stored bytes. The Convert routines do the same to the shared buffers from state() and
 * hooks(), and each returns 0.
 */
#include "records/byteorder.h"

#include "platform/files.h"
#include "records/hooks.h"
#include "records/state.h"

namespace records {

namespace {

// A run of `n` words from `off`.
struct Words { int off, n; };

// Runs count words from a byte offset, so {info::kReserved, 3} covers bytes 588 to 593.
constexpr Words kInfoWords[] = {{info::kFirstWord, 1}, {info::kSoundOff, 1}, {info::kNoSwitch, 1},
                                {info::kSubversion, 1}, {info::kReserved, 3}, {info::kVersion, 1}};
// Eleven words per run means index 0 is converted too; kRanks spans bytes 6 to 27, ending where
// kScores begins.
constexpr Words kDirWords[] = {{dir::kLock, 1}, {dir::kCount, 1}, {dir::kThreshold, 1},
                               {dir::kRanks, 11}, {dir::kScores, 11}, {dir::kIds, 11}};
// kX and kY each hold 18 words, at bytes 2 to 37 and 38 to 73; the bytes from kShots up to
// kButtons are not listed and stay unchanged.
constexpr Words kPMWords[] = {{pm::kId, 1}, {pm::kX, pm::kItems}, {pm::kY, pm::kItems},
                              {pm::kShotCount, 1}, {pm::kButtons, 1}, {pm::kMessageWords, 4},
                              {pm::kAdded, 1}};
constexpr Words kVOWords[] = {{vo::kId, 1}, {vo::kCounts, 1}, {vo::kTypes, vo::kGraphs},
                              {vo::kMarks, vo::kGraphs}};
// Only Curvelab's first 28 words, bytes 0 to 55, are converted; everything from byte 56 on keeps
// its stored bytes.
constexpr Words kCUWords[] = {{0, cu::kWords}};

// File order to the processor's order.
template <std::size_t N>
void toHost(Record& r, const Words (&words)[N]) {
  // On a little-endian processor a second pass swaps the words back, so each read needs exactly
  // one Get and each write exactly one Put.
  for (const Words& w : words)
    for (int i = 0; i < w.n; ++i) {
      uint8_t* p = r.data() + w.off + 2 * i;
      const auto v = static_cast<int16_t>(plat::getBE16(p));
      std::memcpy(p, &v, 2);
    }
}

// The processor's order to file order.
template <std::size_t N>
void toFile(Record& r, const Words (&words)[N]) {
  // The cast to uint16_t keeps the bit pattern, so -1 goes out as the bytes FF FF.
  for (const Words& w : words)
    for (int i = 0; i < w.n; ++i) {
      uint8_t* p = r.data() + w.off + 2 * i;
      int16_t v;
      std::memcpy(&v, p, 2);
      plat::putBE16(p, static_cast<uint16_t>(v));
    }
}

}  // namespace

void getInfoOrder(Record& r) { toHost(r, kInfoWords); }
void putInfoOrder(Record& r) { toFile(r, kInfoWords); }
void getDirOrder(Record& r) { toHost(r, kDirWords); }
void putDirOrder(Record& r) { toFile(r, kDirWords); }
void getPMOrder(Record& r) { toHost(r, kPMWords); }
void putPMOrder(Record& r) { toFile(r, kPMWords); }
void getVOOrder(Record& r) { toHost(r, kVOWords); }
void putVOOrder(Record& r) { toFile(r, kVOWords); }
void getCUOrder(Record& r) { toHost(r, kCUWords); }
void putCUOrder(Record& r) { toFile(r, kCUWords); }

// These act on whatever record hooks().J or hooks().K returns at the time of the call.
int ConvertGetHInfo() { getInfoOrder(state().HINFO); return 0; }
int ConvertPutHInfo() { putInfoOrder(state().HINFO); return 0; }
int ConvertGetDirrec() { getDirOrder(state().H); return 0; }
int ConvertPutDirrec() { putDirOrder(state().H); return 0; }
int ConvertGetPMrecordgame() { getPMOrder(hooks().J()); return 0; }
int ConvertPutPMrecordgame() { putPMOrder(hooks().J()); return 0; }
int ConvertGetVOrecordgame() { getVOOrder(hooks().K()); return 0; }
int ConvertPutVOrecordgame() { putVOOrder(hooks().K()); return 0; }
int ConvertGetCUsavedwork(Record& zcu) { getCUOrder(zcu); return 0; }
int ConvertPutCUsavedwork(Record& zcu) { putCUOrder(zcu); return 0; }

}  // namespace records
