#include <gtest/gtest.h>
#include <sodium.h>
#include "platform/services.h"
#include "records/password.h"
#include "records/scrambler.h"
#include "records/state.h"
#include "helpers.h"

namespace records {
namespace {

using recordstest::RecordsTest;

plat::MacStr scrambled(const plat::MacStr& plain) {
  state().PY = plain;
  ENCRYPT();
  return state().PX.substr(0, kPasswordSlotChars);
}

// The real cost once: its string fits the slot. The other cases hash cheaply.
TEST_F(RecordsTest, SetPasswordIsAnArgon2idStringThatFitsItsSlot) {
  const plat::MacStr typed = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  const plat::MacStr real = storedPasswordForm(typed);
  EXPECT_TRUE(real.starts_with("$argon2id$v=19$m=65536,t=2,p=1$")) << real;
  EXPECT_LE(real.size(), 101u);

  setPasswordHashCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  const plat::MacStr stored = storedPasswordForm(typed);
  EXPECT_TRUE(stored.starts_with("$argon2id$"));
  EXPECT_LE(stored.size(), 101u);
  EXPECT_EQ(stored.find(typed), plat::MacStr::npos);
  EXPECT_TRUE(passwordMatches(stored, typed));
  EXPECT_FALSE(passwordMatches(stored, "ABCDEFGHIJKLMNOPQRSTUVWXZ"));
  EXPECT_FALSE(passwordMatches(stored, ""));
  EXPECT_NE(storedPasswordForm(typed), stored) << "a fresh salt each time";
  EXPECT_FALSE(isBlankPassword(stored));
  EXPECT_TRUE(state().PY.empty() && state().PX.empty()) << "no plain text left behind";

  // The blank password keeps its scrambled form.
  const plat::MacStr blank = storedPasswordForm(">");
  EXPECT_FALSE(blank.starts_with("$"));
  EXPECT_TRUE(isBlankPassword(blank));

  resetPasswordHashCost();
  plat::MacStr secret = "TOPSECRET";
  wipePassword(secret);
  EXPECT_TRUE(secret.empty());
}

// Without the hashing library a set password has no stored form at all (the write fails), never
// the reversible scrambled one; the blank password keeps its form.
TEST_F(RecordsTest, WithoutHashingASetPasswordIsNotStored) {
  setHashingUnavailable(true);
  EXPECT_EQ(storedPasswordForm("CAT"), "");
  const plat::MacStr blank = storedPasswordForm(">");
  EXPECT_TRUE(isBlankPassword(blank));
  setHashingUnavailable(false);
}

// A slot that holds no form any password opens, nor the blank one, would keep everybody out.
TEST_F(RecordsTest, StoredPasswordFormsAreTheOnesSomePasswordOpens) {
  plat::seedRandom(1);
  setPasswordHashCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  const plat::MacStr hash = storedPasswordForm("CAT");
  struct Case { const char* what; plat::MacStr slot; bool usable; };
  const Case cases[] = {
      {"a hash string", hash, true},
      {"the blank password", scrambled(">"), true},
      {"an older scrambled password", scrambled("OWL25"), true},
      {"25 characters", scrambled("ABCDEFGHIJKLMNOPQRSTUVWXY"), true},
      {"an empty slot", "", false},
      {"a scrambled empty text", scrambled(""), false},
      {"26 characters", scrambled("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), false},
      {"small letters", scrambled("owl"), false},
      {"a blank among capitals", scrambled("O W"), false},
      {"a hash string with a control character", hash.substr(0, 20) + "\r" + hash.substr(21), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isStoredPasswordForm(c.slot), c.usable) << c.what;
  EXPECT_TRUE(state().PY.empty()) << "no plain text left behind";
}

TEST_F(RecordsTest, SecurityFailedTable) {
  plat::seedRandom(1);
  setPasswordHashCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  const plat::MacStr blank = storedPasswordForm(">");
  const plat::MacStr cat = storedPasswordForm("CAT");
  const plat::MacStr dog = storedPasswordForm("DOG");
  const plat::MacStr oldStyle = scrambled("OWL");   // a file from before hashing
  struct Case { const char* what; plat::MacStr pass, master, matched; int expected; };
  const Case cases[] = {
      {"no password: anything goes", blank, dog, "XYZ", 0},
      {"no password, nothing typed", blank, blank, "", 0},
      {"the password", cat, dog, "CAT", 0},
      {"the master password", cat, dog, "DOG", 0},
      {"neither", cat, dog, "COW", -1},
      {"case counts", cat, dog, "cat", -1},
      {"an empty typed password never matches", cat, dog, "", -1},
      {"empty against a stored empty text", scrambled(""), scrambled(""), "", -1},
      {"a scrambled password of an older file", oldStyle, blank, "OWL", 0},
      {"a wrong one against an older file", oldStyle, blank, "OWLS", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SECURITYFAILED(c.pass, c.master, c.matched), c.expected) << c.what;

  // Another teacher stores a new password: the old one no longer opens the file, the master does.
  const plat::MacStr newPass = storedPasswordForm("EEL");
  EXPECT_EQ(SECURITYFAILED(newPass, dog, "CAT"), -1);
  EXPECT_EQ(SECURITYFAILED(newPass, dog, "DOG"), 0);
  resetPasswordHashCost();
}

TEST(GameIndexes, CopyAndReplayBuffers) {
  EXPECT_EQ(COPYGAMEINDEX(1), 0);
  EXPECT_EQ(COPYGAMEINDEX(10), 4608);
  EXPECT_EQ(OTREPGAMEINDEX(2), 512);
  EXPECT_EQ(OTREPGAMEINDEX(10), 4608);
}

}  // namespace
}  // namespace records
