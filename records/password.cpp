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
unsigned long long gCheckOpsLimit = kOpsLimit;
std::size_t gCheckMemLimit = kMemLimit;
std::size_t gHashChecks = 0;
constexpr std::string_view kHashPrefix = "$argon2id$";
// The only variant, version and lane count this program writes.
constexpr std::string_view kOwnFormPrefix = "$argon2id$v=19$m=";

bool isHash(const plat::MacStr& stored) { return stored.starts_with(kHashPrefix); }

// A decimal number of 1 to 10 digits at the front of `s`, taken off it. False for anything else.
bool takeNumber(std::string_view& s, unsigned long long& n) {
  std::size_t digits = 0;
  n = 0;
  while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') {
    if (digits == 10) return false;
    n = n * 10 + static_cast<unsigned long long>(s[digits] - '0');
    ++digits;
  }
  s.remove_prefix(digits);
  return digits > 0;
}

bool takeText(std::string_view& s, std::string_view text) {
  if (!s.starts_with(text)) return false;
  s.remove_prefix(text.size());
  return true;
}

// A salt or hash of the form: standard Base64 letters without padding, up to the next '$' or the
// end. True when there was at least one letter.
bool takeBase64(std::string_view& s) {
  std::size_t n = 0;
  while (n < s.size() && ((s[n] >= 'A' && s[n] <= 'Z') || (s[n] >= 'a' && s[n] <= 'z') ||
                          (s[n] >= '0' && s[n] <= '9') || s[n] == '+' || s[n] == '/'))
    ++n;
  s.remove_prefix(n);
  return n > 0;
}

// A hash string this program could have written: Argon2id, version 19, one lane, and a time and
// memory cost no larger than its own (the cost of checking a password against it). Any other
// string is refused before anything is hashed: a form planted in the shared file could
// otherwise make every check take minutes and gigabytes.
bool isOwnHashForm(const plat::MacStr& stored) {
  std::string_view s = stored;
  unsigned long long m = 0, t = 0, p = 0;
  if (!takeText(s, kOwnFormPrefix) || !takeNumber(s, m) || !takeText(s, ",t=") ||
      !takeNumber(s, t) || !takeText(s, ",p=") || !takeNumber(s, p) || !takeText(s, "$") ||
      !takeBase64(s) || !takeText(s, "$") || !takeBase64(s) || !s.empty())
    return false;
  return p == 1 && t >= 1 && t <= gCheckOpsLimit && m >= 1 && m <= gCheckMemLimit / 1024;
}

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
  gCheckOpsLimit = kOpsLimit;
  gCheckMemLimit = kMemLimit;
}
void setPasswordCheckCeiling(unsigned long long opsLimit, std::size_t memLimit) {
  gCheckOpsLimit = opsLimit;
  gCheckMemLimit = memLimit;
}
std::size_t passwordHashChecks() { return gHashChecks; }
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
    if (!isOwnHashForm(stored) || !ready()) return false;
    const std::string z(stored);   // verify needs it zero-terminated
    ++gHashChecks;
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
  if (isHash(stored)) return stored.size() <= kPasswordSlotChars && isOwnHashForm(stored);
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

}  // namespace records
