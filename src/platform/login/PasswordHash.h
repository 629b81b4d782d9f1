#pragma once
// Salted PBKDF2-HMAC-SHA256 hashes for the passwords the installation keeps.
#include <QByteArray>
#include <QString>

namespace orl::login {

struct PasswordHash {
    QString hash;        // hex
    QString salt;        // hex
    int iterations = 0;
};

// The iteration count new hashes get; a test may lower it for speed.
int defaultIterations();
void setDefaultIterations(int n);

PasswordHash hashPassword(const QString &password, int iterations = 0);
// Constant-time comparison of the derived key with the stored one.
bool verifyPassword(const QString &password, const PasswordHash &stored);

} // namespace orl::login
