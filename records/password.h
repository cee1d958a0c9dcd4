// Passwords of a records file. A set password is stored in its 102-byte slot of the info record
// as an Argon2id hash string; the blank password (">") keeps its scrambled form, as do the
// passwords of files made before hashing. Plain passwords are wiped in place after use.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/types.h"

namespace records {

constexpr const char* kBlankPassword = ">";
constexpr int kPasswordSlotChars = 101;
constexpr std::size_t kMaxTypedChars = 25;   // a typed password: capitals and digits

// The slot text for a typed password (">" for none). Empty when the password cannot be hashed
// (the hashing library could not start, or hashing failed): the caller's write then fails as a
// failed write of the info record. A set password is never stored in a reversible form.
plat::MacStr storedPasswordForm(const plat::MacStr& typed);
// True when the typed password opens the stored form. An empty typed password never does, and
// neither does any password a hash string that isStoredPasswordForm refuses: nothing is hashed
// against it.
bool passwordMatches(const plat::MacStr& stored, const plat::MacStr& typed);
// True when the stored form is the blank password.
bool isBlankPassword(const plat::MacStr& stored);
// True when a slot text is a form some password can open or that stands for none: a hash
// string of the form this program writes, at no more than its own cost, or a scrambled text of
// ">" or of 1 to 25 capitals and digits. An empty slot, or one of anything else, would keep
// everybody out of the file for good (or make each check of it endless): a damaged slot.
bool isStoredPasswordForm(const plat::MacStr& stored);

// -1 when a change must be refused: the file has a password (DISKPASS, stored form) and the
// password given in this visit (MATCHEDPASSWD) opens neither it nor DISKMASTERPASS.
int16_t SECURITYFAILED(const plat::MacStr& DISKPASS, const plat::MacStr& DISKMASTERPASS,
                       const plat::MacStr& MATCHEDPASSWD);

// The hash's cost. Tests lower it to keep fast; verifying takes the cost stored in the string,
// which may be no larger than the check ceiling: the program's own cost, unless lowered.
void setPasswordHashCost(unsigned long long opsLimit, std::size_t memLimit);
// Fuzzing: a lower ceiling for the cost of a stored form, so that every check stays cheap.
void setPasswordCheckCeiling(unsigned long long opsLimit, std::size_t memLimit);
// Both back to the program's own.
void resetPasswordHashCost();
// Tests: how many times a typed password was hashed against a stored form.
std::size_t passwordHashChecks();
// Tests: behave as if the hashing library had failed to start.
void setHashingUnavailable(bool unavailable);

// Overwrites the text's bytes, then empties it.
void wipePassword(plat::MacStr& s);

}  // namespace records
