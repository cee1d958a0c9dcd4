// Mac Roman text: the conversion table, unmappable input, and record slots.
#include <gtest/gtest.h>

#include <set>

#include "platform/macroman.h"

namespace {

using namespace plat;

// Converts each of the 256 single-byte strings to UTF-8 and back, and requires ok to come back
// true for every code. Collecting the UTF-8 images in a set checks that the table is one-to-one.
// The final round trip of all 256 codes joined together checks whole strings, not only single
// codes.
TEST(MacRoman, EveryCodeRoundTripsThroughUtf8) {
  std::set<std::string> images;
  MacStr all;
  for (int c = 0; c < 256; ++c) {
    const MacStr one(1, static_cast<char>(c));
    const std::string utf8 = toUtf8(one);
    bool ok = false;
    EXPECT_EQ(fromUtf8(utf8, &ok), one) << "code " << c;
    EXPECT_TRUE(ok) << "code " << c;
    images.insert(utf8);
    all += one;
  }
  EXPECT_EQ(images.size(), 256u) << "two codes share one character";
  EXPECT_EQ(fromUtf8(toUtf8(all)), all);
}

// Spot checks of the table over control, letter and high-half codes; 0x0D must stay a carriage
// return. kPi has to equal the code that the table maps to U+03C0, and the last check converts a
// formula in the other direction.
TEST(MacRoman, KnownCharacters) {
  struct Case { uint8_t code; const char* utf8; };
  const Case cases[] = {
      {'A', "A"},          {0x0D, "\r"},        {0x80, "\u00C4"},    {0x8E, "\u00E9"},
      {0xA5, "\u2022"},    {0xB9, "\u03C0"},    {0xBD, "\u03A9"},    {0xC3, "\u221A"},
      {0xCA, "\u00A0"},    {0xD0, "\u2013"},    {0xD2, "\u201C"},    {0xDB, "\u20AC"},
      {0xDE, "\uFB01"},    {0xF0, "\uF8FF"},    {0xF5, "\u0131"},    {0xFF, "\u02C7"},
  };
  for (const auto& c : cases) EXPECT_EQ(toUtf8(MacStr(1, static_cast<char>(c.code))), c.utf8) << int(c.code);
  EXPECT_EQ(kPi, 0xB9);
  EXPECT_EQ(fromUtf8("Y = 2\u03C0X"), "Y = 2\xB9X");
}

TEST(MacRoman, UnmappableAndMalformedInputIsMarked) {
  struct Case { std::string in; MacStr out; };
  const Case cases[] = {
      {"a\u2603b", "a?b"},                 // snowman: no Mac Roman code
      {"x\U0001F600", "x?"},               // four-byte sequence
      {"\xC3", "?"},                       // cut-off sequence
      {"\xFF" "a", "?a"},                  // not a lead byte
      {"\xC0\xAF", "??"},                  // overlong form
      {"\xED\xA0\x80", "???"},             // surrogate
      {"\xE2\x82", "??"},                  // cut-off three-byte sequence
  };
  for (const auto& c : cases) {
    bool ok = true;
    EXPECT_EQ(fromUtf8(c.in, &ok), c.out) << c.in;
    EXPECT_FALSE(ok) << c.in;
  }
  bool ok = false;
  // ok starts false here, so clean input must set it true.
  EXPECT_EQ(fromUtf8("caf\u00E9", &ok), "caf\x8E");
  EXPECT_TRUE(ok);
}

// Byte 0 of a slot is the text length and the text follows it, so a slot of n bytes holds at most
// n-1 characters.
TEST(MacRoman, SlotsClampAndFill) {
  uint8_t slot[10];
  // A length byte larger than the slot reads as the slot's capacity.
  slot[0] = 200;
  // With length 200 in a 10-byte slot, reading stops at the 9 bytes that fit.
  for (int i = 1; i < 10; ++i) slot[i] = static_cast<uint8_t>('0' + i);
  EXPECT_EQ(readSlot(slot, 10), "123456789");
  slot[0] = 3;
  EXPECT_EQ(readSlot(slot, 10), "123");
  // Slots of size 1 or 0 have no room for text and read as empty.
  EXPECT_EQ(readSlot(slot, 1), "");
  EXPECT_EQ(readSlot(slot, 0), "");

  // Sixteen characters are cut to the 9 that fit, and the length byte records 9.
  writeSlot(slot, 10, "abcdefghijklmnop");
  EXPECT_EQ(slot[0], 9);
  EXPECT_EQ(readSlot(slot, 10), "abcdefghi");
  // A shorter write zero-fills the rest of the slot, so no earlier text stays behind.
  writeSlot(slot, 10, "xy");
  const uint8_t expect[10] = {2, 'x', 'y', 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(0, memcmp(slot, expect, 10));

  // The length is a single byte, so even a 300-byte slot stores only 255 of 280 characters.
  uint8_t big[300];
  writeSlot(big, sizeof big, MacStr(280, 'q'));
  EXPECT_EQ(big[0], 255);
  EXPECT_EQ(readSlot(big, sizeof big).size(), 255u);
  EXPECT_EQ(clamp255(MacStr(300, 'z')), MacStr(255, 'z'));
  EXPECT_EQ(clamp255("short"), "short");
}

}  // namespace
