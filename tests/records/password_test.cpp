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

// The hash string with its parameters ("m=8,t=1,p=1" in a string hashed at the tests' cost)
// replaced, salt and hash kept.
plat::MacStr withParameters(const plat::MacStr& form, const std::string& from, const std::string& to) {
  const std::size_t at = form.find(from);
  EXPECT_NE(at, plat::MacStr::npos);
  return form.substr(0, at) + to + form.substr(at + from.size());
}

// Only the form this program writes is used, and at no more than its own cost: a form planted in
// the shared file is a damaged slot, and no typed password is ever hashed against it.
TEST_F(RecordsTest, OnlyTheProgramsOwnHashFormAndCostAreUsed) {
  setPasswordHashCost(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  const plat::MacStr cheap = storedPasswordForm("CAT");
  ASSERT_TRUE(cheap.starts_with("$argon2id$v=19$m=8,t=1,p=1$")) << cheap;
  const std::string params = "v=19$m=8,t=1,p=1";
  struct Case { const char* what; plat::MacStr form; };
  const Case planted[] = {
      {"4 GB of memory", withParameters(cheap, params, "v=19$m=4194304,t=1,p=1")},
      {"a billion passes", withParameters(cheap, params, "v=19$m=8,t=999999999,p=1")},
      {"64 lanes at the program's own cost", withParameters(cheap, params, "v=19$m=65536,t=2,p=64")},
      {"memory just above the program's", withParameters(cheap, params, "v=19$m=65537,t=1,p=1")},
      {"passes just above the program's", withParameters(cheap, params, "v=19$m=8,t=3,p=1")},
      {"Argon2i", withParameters(cheap, "$argon2id$", "$argon2i$")},
      {"version 16", withParameters(cheap, "v=19", "v=16")},
      {"no lanes given", withParameters(cheap, ",p=1", "")},
      {"a number too long to read", withParameters(cheap, "m=8", "m=00000000008")},
      {"a sign", withParameters(cheap, "t=1", "t=+1")},
      {"no hash", cheap.substr(0, cheap.rfind('$') + 1)},
      {"something after the hash", cheap + "$"},
      {"a control character", withParameters(cheap, "$argon2id$v=19$m=8,", "$argon2id$v=19$m=8,\r")},
  };
  const std::size_t checksBefore = passwordHashChecks();
  for (const Case& c : planted) {
    EXPECT_FALSE(isStoredPasswordForm(c.form)) << c.what;
    EXPECT_FALSE(passwordMatches(c.form, "CAT")) << c.what;
    EXPECT_EQ(SECURITYFAILED(c.form, storedPasswordForm(">"), "CAT"), -1) << c.what;
    EXPECT_EQ(SECURITYFAILED(storedPasswordForm(">"), c.form, "CAT"), 0) << c.what << ": blank password";
  }
  EXPECT_EQ(passwordHashChecks(), checksBefore) << "no password was hashed against a planted form";

  // The tests' lower cost and the program's own are both used.
  EXPECT_TRUE(isStoredPasswordForm(cheap));
  EXPECT_TRUE(passwordMatches(cheap, "CAT"));
  EXPECT_EQ(passwordHashChecks(), checksBefore + 1);
  resetPasswordHashCost();
  const plat::MacStr own = storedPasswordForm("CAT");
  EXPECT_TRUE(isStoredPasswordForm(own));
  EXPECT_TRUE(passwordMatches(own, "CAT"));

  // A lowered ceiling (the fuzzer's) refuses the program's own cost.
  setPasswordCheckCeiling(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  EXPECT_FALSE(isStoredPasswordForm(own));
  EXPECT_TRUE(isStoredPasswordForm(cheap));
  resetPasswordHashCost();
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

}  // namespace
}  // namespace records
