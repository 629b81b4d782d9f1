#pragma once
// One-way hashes of the passwords the books keep. New hashes are Argon2id
// strings ("$argon2id$v=19$m=...,t=...,p=1$salt$hash"); hashes written before
// that are PBKDF2-HMAC-SHA256 records ("pbkdf2-sha256$iterations$salt$hash",
// hex salt and key), which still verify and are replaced at the next
// successful check.
#include <QString>

namespace orl::login {

// An Argon2id hash of the password in Unicode's composed form (NFC), salted,
// with the cost in force.
QString hashPassword(const QString &password);
// A hash of the cost in force that no password verifies: checking a password
// against it takes as long as checking one against a real hash, but making it
// costs nothing (its key is random bytes, not derived from anything).
QString unmatchableHash();
// The password, composed, against a stored hash of either kind; a hash made
// before passwords were composed also verifies the form as typed. An empty
// or unreadable hash verifies nothing.
bool verifyPassword(const QString &password, const QString &stored);
// True when the stored hash is not an Argon2id hash of the cost in force, or
// the last verifyPassword of this thread matched it only by the form as
// typed, so a successful check should store a new one.
bool needsRehash(const QString &stored);

// The stored form of an older hash kept in three columns.
QString pbkdf2Record(const QString &hexHash, const QString &hexSalt, int iterations);

// For tests only: new hashes use the smallest cost libsodium allows, so a
// suite that makes hundreds of users stays fast. Never in the program.
void useCheapHashesForTests(bool cheap = true);
// How many checks of a password against an Argon2id hash of the cost in
// force this process has made: what an answer to a log-in costs, counted
// rather than timed, for the tests that show no answer tells which codes
// exist.
quint64 costlyHashChecks();
// The older tests' name for the cheap mode; the count is not used.
inline void setDefaultIterations(int) { useCheapHashesForTests(true); }

} // namespace orl::login
