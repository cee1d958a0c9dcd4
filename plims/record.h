// plims/: the Plimshot game. This header: the game work record `J`, 1024 bytes in host order
// in memory (the byte-order converters turn its words big-endian for files).
#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/macroman.h"

namespace plims {

using JRecordBytes = std::array<uint8_t, 1024>;

struct JRecord {
  static constexpr int kItems = 18;        // 13 plims, then 5 absorbers
  static constexpr int kShotSlots = 14;    // slot 0 unused
  static constexpr int kShotSlotSize = 58;
  enum Offset : int {
    kVersion = 0, kColumns = 2, kRows = 38, kShotCount = 74, kShots = 76, kButtons = 888,
    kButtonReturn = 890, kMessageState = 892, kError = 894, kPostMessage = 896, kTyped = 898,
    kAdded = 956  // the check text follows: records/ makes and tests it (records::pm::kCheck)
  };

  std::array<uint8_t, 1024> bytes{};

  int16_t word(int offset) const {
    int16_t w;
    std::memcpy(&w, &bytes[size_t(offset)], 2);
    return w;
  }
  void setWord(int offset, int16_t w) { std::memcpy(&bytes[size_t(offset)], &w, 2); }

  int16_t X(int item) const { return word(kColumns + 2 * item); }
  int16_t Y(int item) const { return word(kRows + 2 * item); }
  void setX(int item, int16_t c) { setWord(kColumns + 2 * item, c); }
  void setY(int item, int16_t r) { setWord(kRows + 2 * item, r); }

  int16_t shotCount() const { return word(kShotCount); }
  void setShotCount(int16_t n) { setWord(kShotCount, n); }
  plat::MacStr shot(int n) const { return plat::readSlot(&bytes[size_t(kShots + kShotSlotSize * n)], kShotSlotSize); }
  void setShot(int n, const plat::MacStr& s) { plat::writeSlot(&bytes[size_t(kShots + kShotSlotSize * n)], kShotSlotSize, s); }
  plat::MacStr typed() const { return plat::readSlot(&bytes[kTyped], 58); }
  void setTyped(const plat::MacStr& s) { plat::writeSlot(&bytes[kTyped], 58, s); }

  // An Expert game has absorbers: any absorber item with a column or row off zero.
  bool isExpert() const {
    for (int i = 13; i < kItems; ++i)
      if (X(i) != 0 || Y(i) != 0) return true;
    return false;
  }
};

}  // namespace plims
