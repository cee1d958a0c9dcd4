#include "records/password.h"

#include <sodium.h>
#include <string_view>
#include "records/scrambler.h"
#include "records/state.h"

namespace records {

namespace {

// The interactive limits give a 97-character string ("$argon2id$v=19$m=65536,t=2,p=1$", a
// 22-character salt, "$", a 43-character hash): it fits the slot's 101 characters.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
unsigned long long gOpsLimit = kOpsLimit;
std::size_t gMemLimit = kMemLimit;
constexpr std::string_view kHashPrefix = "$argon2id$";

bool isHash(const plat::MacStr& stored) { return stored.starts_with(kHashPrefix); }

// The plain text of a scrambled slot; the scrambler's texts are wiped after.
plat::MacStr unscramble(const plat::MacStr& stored) {
  State& s = state();
  s.PX = stored;
  DECRYPT();
  plat::MacStr plain = s.PY.substr(0, kPasswordSlotChars);
  wipePassword(s.PY);
  wipePassword(s.PX);
  return plain;
}

bool gUnavailable = false;

bool ready() {
  static const bool ok = sodium_init() >= 0;
  return ok && !gUnavailable;
}

}  // namespace

void setPasswordHashCost(unsigned long long opsLimit, std::size_t memLimit) {
  gOpsLimit = opsLimit;
  gMemLimit = memLimit;
}
void resetPasswordHashCost() {
  gOpsLimit = kOpsLimit;
  gMemLimit = kMemLimit;
}
void setHashingUnavailable(bool unavailable) { gUnavailable = unavailable; }

void wipePassword(plat::MacStr& s) {
  if (!s.empty()) sodium_memzero(s.data(), s.size());
  s.clear();
}

plat::MacStr storedPasswordForm(const plat::MacStr& typed) {
  State& s = state();
  if (typed == kBlankPassword) {
    s.PY = kBlankPassword;
    ENCRYPT();
    plat::MacStr out = s.PX.substr(0, kPasswordSlotChars);
    wipePassword(s.PX);
    wipePassword(s.PY);
    return out;
  }
  if (!ready()) return {};
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, typed.data(), typed.size(), gOpsLimit, gMemLimit) != 0) return {};
  return plat::MacStr(hash);
}

bool passwordMatches(const plat::MacStr& stored, const plat::MacStr& typed) {
  if (typed.empty()) return false;
  if (isHash(stored)) {
    if (!ready()) return false;
    const std::string z(stored);   // verify needs it zero-terminated
    return crypto_pwhash_str_verify(z.c_str(), typed.data(), typed.size()) == 0;
  }
  plat::MacStr plain = unscramble(stored);
  const bool same = plain == typed;
  wipePassword(plain);
  return same;
}

bool isBlankPassword(const plat::MacStr& stored) {
  if (isHash(stored)) return false;
  plat::MacStr plain = unscramble(stored);
  const bool blank = plain == kBlankPassword;
  wipePassword(plain);
  return blank;
}

bool isStoredPasswordForm(const plat::MacStr& stored) {
  if (isHash(stored)) {
    if (stored.size() > kPasswordSlotChars) return false;
    for (const char c : stored)
      if (c <= ' ' || static_cast<uint8_t>(c) > '~') return false;
    return true;
  }
  if (stored.empty()) return false;
  plat::MacStr plain = unscramble(stored);
  bool ok = plain == kBlankPassword || (!plain.empty() && plain.size() <= kMaxTypedChars);
  if (plain != kBlankPassword)
    for (const char c : plain)
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) ok = false;
  wipePassword(plain);
  return ok;
}

int16_t SECURITYFAILED(const plat::MacStr& DISKPASS, const plat::MacStr& DISKMASTERPASS,
                       const plat::MacStr& MATCHEDPASSWD) {
  if (isBlankPassword(DISKPASS)) return 0;
  if (passwordMatches(DISKPASS, MATCHEDPASSWD) || passwordMatches(DISKMASTERPASS, MATCHEDPASSWD))
    return 0;
  return -1;
}

int16_t COPYGAMEINDEX(int n) { return static_cast<int16_t>(int32_t{n - 1} * 512); }
int16_t OTREPGAMEINDEX(int n) { return static_cast<int16_t>(int32_t{n - 1} * 512); }

}  // namespace records
