#include "platform/login/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace orl::login {

namespace {
int g_iterations = 210000;
constexpr int kKeyLength = 32;
} // namespace

int defaultIterations()
{
    return g_iterations;
}

void setDefaultIterations(int n)
{
    g_iterations = n;
}

PasswordHash hashPassword(const QString &password, int iterations)
{
    if (iterations <= 0)
        iterations = g_iterations;
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                                              iterations, kKeyLength);
    return {QString::fromLatin1(key.toHex()), QString::fromLatin1(salt.toHex()), iterations};
}

bool verifyPassword(const QString &password, const PasswordHash &stored)
{
    if (stored.hash.isEmpty() || stored.salt.isEmpty() || stored.iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromHex(stored.salt.toLatin1());
    const QByteArray expected = QByteArray::fromHex(stored.hash.toLatin1());
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                                              stored.iterations, kKeyLength);
    if (key.size() != expected.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < key.size(); ++i)
        diff |= static_cast<unsigned char>(key[i] ^ expected[i]);
    return diff == 0;
}

} // namespace orl::login
