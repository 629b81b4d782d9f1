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

// A hash this run has just made, with a digest of its password under a key
// of this run alone (BLAKE2b), kept in memory and wiped when it goes. The
// log-in that follows the first user's dialog checks the typed password
// against the digest instead of deriving the same slow hash a second time;
// the books keep the slow hash as it was made.
class FreshHash {
public:
    FreshHash() = default;
    explicit FreshHash(const QString &password);   // hashPassword(password)
    ~FreshHash();
    FreshHash(FreshHash &&other) noexcept;
    FreshHash &operator=(FreshHash &&other) noexcept;
    FreshHash(const FreshHash &) = delete;
    FreshHash &operator=(const FreshHash &) = delete;

    const QString &hash() const { return hash_; }
    bool isSet() const { return !hash_.isEmpty(); }
    void clear();

private:
    friend bool verifyPassword(const QString &password, const QString &stored, const FreshHash &fresh);
    static constexpr int kBytes = 32;
    QString hash_;
    unsigned char key_[kBytes] = {};
    unsigned char digest_[kBytes] = {};
};
// verifyPassword(password, stored), answered by the digest when `stored` is
// `fresh`'s hash and the password is its own; any other password is checked
// against the stored hash itself, so a wrong one takes as long as ever.
bool verifyPassword(const QString &password, const QString &stored, const FreshHash &fresh);
// True when the stored hash is not an Argon2id hash of the cost in force, or
// the last verifyPassword of this thread matched it only by the form as
// typed, so a successful check should store a new one.
bool needsRehash(const QString &stored);

// The stored form of an older hash kept in three columns.
QString pbkdf2Record(const QString &hexHash, const QString &hexSalt, int iterations);

// For tests only: new hashes use the smallest cost libsodium allows, so a
// suite that makes hundreds of users stays fast. Never in the program.
void useCheapHashesForTests(bool cheap = true);
// The older tests' name for the cheap mode; the count is not used.
inline void setDefaultIterations(int) { useCheapHashesForTests(true); }

} // namespace orl::login
