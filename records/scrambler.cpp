/*
 * Scrambles short texts between State::PY (plain) and State::PX (scrambled), and makes and checks
 * the check text of Plimshot records. ENCRYPT writes three header characters (length, key, count
 * of leading fillers), the fillers, then the text backwards, each character shifted by the key
 * plus its position and followed by one filler, then trailing fillers; DECRYPT reads the header
 * and picks every second character after the leading fillers. makeCheckText and checkTextMatches
 * route HOLDJ, PY and PX through CALCGAMESUM and the scrambler, so those State fields are
 * overwritten.
 */
#include "records/scrambler.h"

#include <algorithm>
#include <charconv>
#include <string>
#include "platform/services.h"
#include "records/state.h"

namespace records {

namespace {
constexpr std::size_t kMaxText = 255;
// 255 - 40 = 215 plain characters at most.
constexpr int kMaxPlain = 255 - kCharOffset;   // the length must fit its header character

char code(int c) { return static_cast<char>(static_cast<uint8_t>(c & 0xFF)); }
// randomInt(87) from 1 to 87 gives codes 40 to 126.
char filler() { return code(kCharOffset + plat::randomInt(kFillerSpan) - 1); }
}  // namespace

int ENCRYPT() {
  State& s = state();
  const std::string& py = s.PY;
  // A longer text keeps only its first kMaxPlain characters.
  const int len = std::min(static_cast<int>(py.size()), kMaxPlain);
  const int f1 = plat::randomInt(kFillerCountMax);
  const int key = plat::randomInt(kKeyShiftMax);
  std::string px;
  px += code(len + kCharOffset);
  px += code(key + kCharOffset);
  px += code(f1 + kCharOffset);
  for (int i = 0; i < f1; ++i) px += filler();
  // Example: "AB" with key 3 and one leading filler gives the codes 42, 43, 41, a filler, 'B'+3+2
  // = 71, a filler, 'A'+3+1 = 69, a filler.
  for (int j = len; j >= 1; --j) {
    px += code(static_cast<uint8_t>(py[static_cast<std::size_t>(j - 1)]) + key + j);
    px += filler();
  }
  const int f2 = plat::randomInt(kFillerCountMax);
  for (int i = 0; i < f2; ++i) px += filler();
  if (px.size() > kMaxText) px.resize(kMaxText);
  s.PX = std::move(px);
  return 0;
}

int DECRYPT() {
  State& s = state();
  std::string px = s.PX;
  while (!px.empty() && px.back() == ' ') px.pop_back();
  std::size_t start = 0;
  while (start < px.size() && px[start] == ' ') ++start;
  px.erase(0, start);
  s.PY.clear();
  if (px.empty()) return 0;

  // Position p from 1: at or before the start reads the first character, past the end code 0.
  auto at = [&px](int p) -> int {
    if (p <= 1) return static_cast<uint8_t>(px[0]);
    if (p > static_cast<int>(px.size())) return 0;
    return static_cast<uint8_t>(px[static_cast<std::size_t>(p - 1)]);
  };
  const int len = at(1) - kCharOffset;
  const int key = at(2) - kCharOffset;
  const int m = at(3) - kCharOffset;
  std::string py;
  // Continuing the example: len 2, key 3, m 1; j = 1 reads position 5 (71 - 3 - 2 = 'B'), j = 2
  // position 7 (69 - 3 - 1 = 'A'); each is put in front, giving "AB".
  for (int j = 1; j <= len && py.size() < kMaxText; ++j)
    py.insert(py.begin(), code(at(m + 2 * j + 2) - key - (len - j + 1)));
  s.PY = std::move(py);
  return 0;
}

// 32-bit arithmetic that wraps; character codes count as unsigned bytes.
void CALCGAMESUM() {
  State& s = state();
  const Record& r = s.HOLDJ;
  uint32_t sum = 0;
  for (int i = 0; i < pm::kItems; ++i) {
    // Example: item 0 adds 3 times its x and 23 times its y; each word is sign-extended to 32 bits
    // first.
    sum += static_cast<uint32_t>(i + kXWeight) * static_cast<uint32_t>(int32_t{wordAt(r, pm::kX, i)});
    sum += static_cast<uint32_t>(i + kYWeight) * static_cast<uint32_t>(int32_t{wordAt(r, pm::kY, i)});
  }
  auto addText = [&sum](const plat::MacStr& t) {
    for (const char c : t) sum += static_cast<uint8_t>(c);
  };
  for (int n = 0; n < pm::kShotSlots; ++n) addText(slotText(r, pm::kShots + n * pm::kShotLen, pm::kShotLen));
  addText(slotText(r, pm::kEquationLine, pm::kEquationLen));
  s.PMcalcsum = static_cast<int32_t>(sum);
}

void makeCheckText(Record& rec) {
  State& s = state();
  s.HOLDJ = rec;
  CALCGAMESUM();
  // The signed sum in decimal, with a leading '-' when negative.
  s.PY = std::to_string(s.PMcalcsum);
  ENCRYPT();
  // At most kCheckLen - 1 scrambled characters go into the slot.
  setSlotText(rec, pm::kCheck, pm::kCheckLen, s.PX.substr(0, pm::kCheckLen - 1));
}

// The stored number is compared with the sum as whole numbers: as a single-precision real,
// sums above 2^24 that differ would compare equal.
bool checkTextMatches(const Record& rec) {
  State& s = state();
  s.HOLDJ = rec;
  s.PX = slotText(rec, pm::kCheck, pm::kCheckLen);
  DECRYPT();
  CALCGAMESUM();
  long long stored = 0;
  const char* first = s.PY.data();
  // Text that does not start with a number counts as 0; only its leading digits are read.
  if (std::from_chars(first, first + s.PY.size(), stored).ec != std::errc()) stored = 0;
  return stored == s.PMcalcsum;
}

}  // namespace records
