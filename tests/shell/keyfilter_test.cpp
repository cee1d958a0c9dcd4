/*
 * Checks the key filter of classed edit fields: for each key it decides to pass, drop, replace it
 * with another key, or turn it into two keys, and it may write a message into the screen's message
 * field. The fixture builds window 13 with that message text, whose id goes into ERRMESSEF, and a
 * disabled button 1, so every test can see the filter's side effects on both controls. Later tests
 * drive the same filter through typed keys, pasting, Edit menu commands, arrow moves between
 * fields and the event wait, and then check CLIPFIELDTEXT trimming a string to a class's limits.
 */
#include "shell/keyfilter.h"

#include "tests/shell/fixture.h"
#include "tests/support/casename.h"

using shelltest::ShellTest;
using FR = plat::FilterResult;

namespace {

// Ids in window 13: the classed field under test, and the static text whose id the fixture stores
// in ERRMESSEF so the filter writes its messages there.
constexpr int kField = 31, kMessage = 26;

// One row of the table: the field's class, its starting text and selection, the key sent, and the
// filter's expected answer; key1 is compared only for Replace and Two, the two actions that carry
// a key.
struct KeyCase {
  const char* name;
  int cls;
  const char* text;
  int selStart, selEnd;
  int key;
  FR::Action action;
  int key1;
  const char* message;  // in the screen's message field afterwards
};

// The parameter is read only in Decides; the TEST_F cases below reuse this fixture and never call
// GetParam.
class KeyFilter : public ShellTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  // The message field starts as "old message", so a case expecting "" proves the filter cleared
  // it, and button 1 starts disabled so ANameKeyEnablesButtonOne can see it switched on.
  void SetUp() override {
    ShellTest::SetUp();
    plat::setPort(13);
    S().WINDOWNUM = 13;
    plat::addStaticText(13, kMessage, {10, 300, 300, 320}, "old message");
    S().ERRMESSEF = kMessage;
    plat::addPushButton(13, 1, {400, 300, 490, 330}, "OK");
    plat::enableControl(13, 1, false);
  }
};

// Opens a field of the case's class with its text and selection, sends one key straight to
// EDITKEYFILTER, and checks the action, the carried key where there is one, and what the message
// field holds afterwards.
TEST_P(KeyFilter, Decides) {
  const KeyCase c = GetParam();
  shell::writeFont();
  shell::openClassedField(kField, {100, 100, 500, 120}, c.text, c.cls);
  plat::setSelection(13, kField, c.selStart, c.selEnd);
  const FR r = shell::EDITKEYFILTER(kField, c.key, 0);
  EXPECT_EQ(r.action, c.action) << c.name;
  if (c.action == FR::Replace || c.action == FR::Two) { EXPECT_EQ(r.key1, c.key1) << c.name; }
  EXPECT_EQ(plat::controlTitle(13, kMessage), c.message) << c.name;
}

// Forty letters fill a class 1 field to its length; eight digits fill class 2 to its length of
// eight characters.
const std::string k40(40, 'n');
const std::string k8digits = "12345678";

// Cases worth noting: in class 1 a selection at the limit still counts as no room, while in class
// 5 a digit over a selection passes; backspace passes even at the limit; class 5 drops a comma or
// a letter without a message but answers a sixth digit with "Limit is 5 digits."; delete becomes
// Replace with key 8 over a selection, is dropped at the end of the text, and otherwise becomes
// Two with key1 29.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyFilter,
    ::testing::Values(
        KeyCase{"a name at its limit", 1, k40.c_str(), 0, 0, 'a', FR::Drop, 0, "Character limit reached"},
        KeyCase{"a selection is no room", 1, k40.c_str(), 0, 5, 'a', FR::Drop, 0, "Character limit reached"},
        KeyCase{"a name takes a letter", 1, "Ann", 3, 3, 'e', FR::Pass, 0, ""},
        KeyCase{"a sixth digit", 5, "12345", 5, 5, '6', FR::Drop, 0, "Limit is 5 digits."},
        KeyCase{"a digit over a selection", 5, "12345", 0, 1, '6', FR::Pass, 0, ""},
        KeyCase{"p gives pi", 5, "2", 1, 1, 'p', FR::Replace, 0xB9, ""},
        KeyCase{"P gives pi", 5, "2", 1, 1, 'P', FR::Replace, 0xB9, ""},
        KeyCase{"capital pi gives pi", 5, "2", 1, 1, 0xB8, FR::Replace, 0xB9, ""},
        KeyCase{"pi stays pi", 5, "2", 1, 1, 0xB9, FR::Replace, 0xB9, ""},
        KeyCase{"a comma is refused silently", 5, "2", 1, 1, ',', FR::Drop, 0, ""},
        KeyCase{"a letter is refused", 5, "2", 1, 1, 'a', FR::Drop, 0, ""},
        KeyCase{"a minus sign passes", 5, "", 0, 0, '-', FR::Pass, 0, ""},
        KeyCase{"a point passes", 5, "1", 1, 1, '.', FR::Pass, 0, ""},
        KeyCase{"two digits take a digit", 4, "1", 1, 1, '2', FR::Pass, 0, ""},
        KeyCase{"two digits refuse a letter", 4, "1", 1, 1, 'x', FR::Drop, 0, ""},
        KeyCase{"no room for a third digit", 4, "12", 2, 2, '3', FR::Drop, 0, "No More Room"},
        KeyCase{"a date too wide", 2, k8digits.c_str(), 8, 8, '1', FR::Drop, 0, "No More Room"},
        KeyCase{"a date at its length", 2, "1/1/2026", 8, 8, '1', FR::Drop, 0, "Character limit reached"},
        KeyCase{"backspace passes", 1, k40.c_str(), 40, 40, 8, FR::Pass, 0, ""},
        KeyCase{"delete with a selection", 1, "abc", 0, 2, 127, FR::Replace, 8, ""},
        KeyCase{"delete at the end does nothing", 1, "abc", 3, 3, 127, FR::Drop, 0, ""},
        KeyCase{"delete deletes forward", 1, "abc", 1, 1, 127, FR::Two, 29, ""}),
    testsupport::NameFromDescription());

// A key that the name class (1) passes also enables button 1, which the fixture disabled.
TEST_F(KeyFilter, ANameKeyEnablesButtonOne) {
  shell::openClassedField(kField, {100, 100, 500, 120}, "", 1);
  EXPECT_EQ(shell::EDITKEYFILTER(kField, 'x', 0).action, FR::Pass);
  EXPECT_TRUE(plat::controlEnabled(13, 1));
}

// With the filter installed, typed keys pass through it first: from "2p,a-1" the comma and the
// letter are dropped and p is replaced, leaving four characters.
TEST_F(KeyFilter, TypedTextPassesTheFilterOnItsWayIntoTheField) {
  shell::installKeyFilter();
  shell::writeFont();
  shell::openClassedField(kField, {100, 100, 500, 120}, "", 5);
  plat::setFocus(13, kField);
  plat::test::typeText("2p,a-1");
  EXPECT_EQ(plat::controlTitle(13, kField), "2\xB9-1");
  // Delete deletes forward, never the character to the left.
  plat::setSelection(13, kField, 1, 1);
  // At position 1 delete removes the replaced character after the caret; at 3, the end of "2-1",
  // it has nothing to remove and the title is unchanged.
  plat::test::key(127);
  EXPECT_EQ(plat::controlTitle(13, kField), "2-1");
  plat::setSelection(13, kField, 3, 3);
  plat::test::key(127);
  EXPECT_EQ(plat::controlTitle(13, kField), "2-1");
}

TEST_F(KeyFilter, PastedTextPassesTheSameFilter) {
  shell::writeFont();
  shell::openClassedField(kField, {100, 100, 500, 120}, "1", 5);
  // The caret after the existing "1" puts the pasted text behind it, and that "1" counts among the
  // five digits, so the sixth digit met is the clipboard's "6".
  plat::setSelection(13, kField, 1, 1);
  plat::putClipboard("2p,a|3456");
  shell::PASTEINTOFIELD(kField);
  // "p" became pi, "," "a" and "|" were refused, the sixth digit met the five-digit limit.
  EXPECT_EQ(plat::controlTitle(13, kField), "12\xB9" "345");
  EXPECT_EQ(plat::controlTitle(13, kMessage), "Limit is 5 digits.");
}

// Each of copy, cut and clear acts on the selection 0..4, "Room", of "Room 12"; only copy and cut
// replace the clipboard's "old". Each pass resets the title, clipboard and selection so the cases
// do not depend on each other.
TEST_F(KeyFilter, EditMenuCutsCopiesAndClearsTheSelectionOfAField) {
  shell::writeFont();
  shell::openClassedField(kField, {100, 100, 500, 120}, "Room 12", 3);
  struct Case { int item; const char* text, *clip; };
  for (const Case c : {Case{S().ZMENUCOPY, "Room 12", "Room"}, Case{S().ZMENUCUT, " 12", "Room"},
                       Case{S().ZMENUCLEAR, " 12", "old"}}) {
    plat::setControlTitle(13, kField, "Room 12");
    plat::putClipboard("old");
    plat::setSelection(13, kField, 0, 4);
    shell::FIELDEDITCOMMAND(kField, c.item);
    EXPECT_EQ(plat::controlTitle(13, kField), c.text) << c.item;
    EXPECT_EQ(plat::getClipboard(), c.clip) << c.item;
  }
  // Clear left " 12"; pasting "Room" at position 0 rebuilds "Room 12".
  plat::putClipboard("Room");
  plat::setSelection(13, kField, 0, 0);
  shell::FIELDEDITCOMMAND(kField, S().ZMENUPASTE);
  EXPECT_EQ(plat::controlTitle(13, kField), "Room 12");
}

// Four class 5 fields stacked 20 pixels apart, each with a static text "no" at id + 4. Key 31
// moves forward and key 30 backward: the filter drops the key, sets ZMOVEEDITFIELD to 1 or -1, and
// moves the focus.
TEST_F(KeyFilter, ArrowsMoveThroughTheBoundsInOppositeOrders) {
  S().ZPART = 2;
  for (int id : {31, 32, 33, 34}) {
    shell::openClassedField(id, {100, 100 + 20 * (id - 31), 300, 118 + 20 * (id - 31)}, "", 5);
    plat::addStaticText(13, id + 4, {320, 100 + 20 * (id - 31), 400, 118 + 20 * (id - 31)}, "no");
  }
  std::vector<int> down{31}, up{31};
  for (int i = 0; i < 4; ++i) {
    plat::setFocus(13, down.back());
    EXPECT_EQ(shell::EDITKEYFILTER(down.back(), 31, 0).action, FR::Drop);
    EXPECT_EQ(S().ZMOVEEDITFIELD, 1);
    // Leaving a field forward empties the static text beside it.
    EXPECT_EQ(plat::controlTitle(13, down.back() + 4), "");
    down.push_back(plat::focusedField(13));
    plat::setFocus(13, up.back());
    shell::EDITKEYFILTER(up.back(), 30, 0);
    EXPECT_EQ(S().ZMOVEEDITFIELD, -1);
    up.push_back(plat::focusedField(13));
  }
  // The forward order is 31, 33, 32, 34 and the backward one is exactly its reverse, so the
  // fields' top-to-bottom placement does not set the order.
  EXPECT_EQ(down, (std::vector<int>{31, 33, 32, 34, 31}));
  EXPECT_EQ(up, (std::vector<int>{31, 34, 32, 33, 31}));
  EXPECT_EQ(plat::controlTitle(13, kMessage), "");
}

// Through WAITEVENT, key 31 in field 31 moves focus to 33; then, with ZBUTTONRETURN set to 1,
// Return reports ZK 13, button 1 and the focused field's id in ZID.
TEST_F(KeyFilter, TheWaitReportsFieldMovesAndReturnInAField) {
  shell::installKeyFilter();
  S().ZPART = 2;
  shell::openClassedField(31, {100, 100, 300, 118}, "", 5);
  shell::openClassedField(33, {100, 140, 300, 158}, "", 5);
  plat::setFocus(13, 31);
  plat::test::key(31);
  shell::WAITEVENT();
  EXPECT_EQ(S().ZMOVEEDITFIELD, 1);
  EXPECT_EQ(plat::focusedField(13), 33);
  S().ZBUTTONRETURN = 1;
  plat::test::key(13);
  shell::WAITEVENT();
  EXPECT_EQ(S().ZK, 13);
  EXPECT_EQ(S().ZBUTTON, 1);
  EXPECT_EQ(S().ZID, 33);
}

// CLIPFIELDTEXT trims S().A to the limits of class ATEMP. For class 1 the leading blanks go and
// the W's are cut to at most 37 characters and 334 pixels, with the last check keeping the result
// within four W widths of that width.
TEST_F(KeyFilter, ClipFieldTextCutsToTheClassLimits) {
  shell::writeFont();
  S().A = "   " + std::string(60, 'W');
  S().ATEMP = 1;
  shell::CLIPFIELDTEXT();
  EXPECT_EQ(S().A.find_first_not_of('W'), std::string::npos);
  EXPECT_LE(S().A.size(), 37u);
  EXPECT_LE(plat::stringWidth(S().A), 334);
  EXPECT_GT(plat::stringWidth(S().A + "W"), 334 - plat::charWidth('W') * 4);
  // Class 4's length of two counts the two blanks, so none of the digits remain.
  S().A = "  12345678901";
  S().ATEMP = 4;
  shell::CLIPFIELDTEXT();
  EXPECT_EQ(S().A, "  ");  // two digits' room; blanks stay outside classes 1 and 3
  S().A = "  My title";
  S().ATEMP = 3;
  shell::CLIPFIELDTEXT();
  EXPECT_EQ(S().A, "My title");
}

}  // namespace
