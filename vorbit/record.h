// vorbit/: the Vorbit game. This header: the game record K, 1024 bytes in the processor's order
// in memory (the byte-order converters turn its words big-endian for files). It is the window's
// work record, the game record of a records file and what a replay shows.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/macroman.h"
#include "records/layout.h"

namespace vorbit {

struct KRecord {
  static constexpr int kEquationLen = 26;
  static constexpr int kStringLen = 210;   // a length byte and at most 209 characters
  static constexpr int kStringMax = kStringLen - 1;
  enum Offset : int {
    kStateWord = 0, kCounts = 2, kTypes = 4, kKinds = 16, kEquations = 28, kHistory = 184
  };

  records::Record bytes{};

  int16_t word(int offset) const { return records::word(bytes, offset); }
  void setWord(int offset, int16_t w) { records::setWord(bytes, offset, w); }

  // Graphs are numbered from 1.
  int16_t type(int n) const { return word(kTypes + 2 * (n - 1)); }
  void setType(int n, int16_t t) { setWord(kTypes + 2 * (n - 1), t); }
  int16_t kind(int n) const { return word(kKinds + 2 * (n - 1)); }
  void setKind(int n, int16_t k) { setWord(kKinds + 2 * (n - 1), k); }
  plat::MacStr equation(int n) const {
    return plat::readSlot(&bytes[size_t(kEquations + kEquationLen * (n - 1))], kEquationLen);
  }
  void setEquation(int n, const plat::MacStr& s) {
    plat::writeSlot(&bytes[size_t(kEquations + kEquationLen * (n - 1))], kEquationLen, s);
  }

  // Shot-history strings 0 to 3; string 3 keeps a parked game's message while the history is
  // still in strings 0 to 2.
  plat::MacStr history(int i) const {
    return plat::readSlot(&bytes[size_t(kHistory + kStringLen * i)], kStringLen);
  }
  void setHistory(int i, const plat::MacStr& s) {
    plat::writeSlot(&bytes[size_t(kHistory + kStringLen * i)], kStringLen, s);
  }
  // An emptied string: length 0, its characters blanks.
  void blankHistory(int i) {
    uint8_t* p = &bytes[size_t(kHistory + kStringLen * i)];
    p[0] = 0;
    std::memset(p + 1, ' ', kStringLen - 1);
  }
};

}  // namespace vorbit
