// Mac Roman <-> UTF-8, and the bounded length-prefixed slots of the records.
#include "platform/macroman.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace plat {
namespace {

// Code points of the bytes 0x80..0xFF; the bytes below 0x80 are ASCII.
constexpr std::array<char32_t, 128> kHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

// Built once, on the first call, as a function-local static: each code point of kHigh maps back to
// its byte 0x80 + index. For example, U+00C4 maps to 0x80, and U+03C0 maps to 0xB9, which matches
// kPi.
const std::unordered_map<char32_t, uint8_t>& reverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, uint8_t> m;
    for (std::size_t i = 0; i < kHigh.size(); ++i) m.emplace(kHigh[i], static_cast<uint8_t>(0x80 + i));
    return m;
  }();
  return table;
}

// Encodes one code point as one to three UTF-8 bytes. For example, U+00C4 gives 0xC3 0x84 (0xC0|3,
// 0x80|4), and U+2020 gives 0xE2 0x80 0xA0.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {  // the table holds nothing above the basic plane
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Malformed input gives U+FFFD
// and consumes one byte, so every bad byte is one mark.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
  // The caller must keep i below s.size(). The lead byte alone decides how many continuation bytes
  // follow.
  const auto b0 = static_cast<uint8_t>(s[i]);
  int extra;
  char32_t c;
  if (b0 < 0x80) { ++i; return b0; }
  // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms, so the
  // overlong check below tests only the longer forms.
  if (b0 >= 0xC2 && b0 <= 0xDF) { extra = 1; c = b0 & 0x1F; }
  else if (b0 >= 0xE0 && b0 <= 0xEF) { extra = 2; c = b0 & 0x0F; }
  else if (b0 >= 0xF0 && b0 <= 0xF4) { extra = 3; c = b0 & 0x07; }
  else { ++i; return 0xFFFD; }
  // All continuation bytes must lie inside the string. For example, a lone "\xC3" at the end has
  // i=0, extra=1 and size=1, so it gives U+FFFD.
  if (i + extra >= s.size()) { ++i; return 0xFFFD; }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<uint8_t>(s[i + k]);
    // Only the lead byte is consumed, so the next call starts again at the byte that broke the
    // sequence.
    if ((b & 0xC0) != 0x80) { ++i; return 0xFFFD; }
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  // Consumes the lead byte and every continuation byte.
  i += extra + 1;
  return c;
}

}  // namespace

// Each byte becomes exactly one code point. The reserve is only a guess, since characters at
// U+0800 and above take three bytes.
std::string toUtf8(const MacStr& s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char ch : s) {
    const auto b = static_cast<uint8_t>(ch);
    appendUtf8(out, b < 0x80 ? char32_t{b} : kHigh[b - 0x80]);
  }
  return out;
}

// ok is reset first, so it reports on this call alone. A literal '?' in the input also yields '?',
// so only ok tells the two cases apart.
MacStr fromUtf8(const std::string& utf8, bool* ok) {
  if (ok) *ok = true;
  MacStr out;
  out.reserve(utf8.size());
  const auto& rev = reverseTable();
  for (std::size_t i = 0; i < utf8.size();) {
    // A malformed byte comes back as U+FFFD, which is not in the table, so it also becomes one
    // '?'.
    const char32_t c = nextCodePoint(utf8, i);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const auto it = rev.find(c);
    if (it != rev.end()) {
      out += static_cast<char>(it->second);
    } else {
      out += '?';
      if (ok) *ok = false;
    }
  }
  return out;
}

// n is the slot's whole size. Clamping the length byte to n-1 keeps a bad length from reading past
// the slot: with n=32 and slot[0]=200, 31 bytes are read.
MacStr readSlot(const uint8_t* slot, std::size_t n) {
  if (n == 0) return {};
  const std::size_t len = std::min<std::size_t>(slot[0], n - 1);
  return MacStr(reinterpret_cast<const char*>(slot + 1), len);
}

void writeSlot(uint8_t* slot, std::size_t n, const MacStr& s) {
  if (n == 0) return;
  // The length is capped by the text, by the slot and by what one length byte can hold. For
  // example, with n=300 and 400 bytes of text, 255 bytes are written.
  const std::size_t len = std::min<std::size_t>({s.size(), n - 1, 255});
  // Zero-filling first clears any bytes left over from a longer earlier text.
  std::memset(slot, 0, n);
  slot[0] = static_cast<uint8_t>(len);
  std::memcpy(slot + 1, s.data(), len);
}

// Mac Roman is one byte per character, so the cut never splits a character.
MacStr clamp255(const MacStr& s) { return s.size() > 255 ? s.substr(0, 255) : s; }

}  // namespace plat
