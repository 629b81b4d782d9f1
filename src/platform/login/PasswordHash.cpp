#include "platform/login/PasswordHash.h"
#include "platform/base/AppError.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>
#include <atomic>
#include <sodium.h>
#include <vector>

namespace orl::login {

namespace {
bool g_cheapHashes = false;

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke"),
                       QStringLiteral("The password library could not be started."));
}

unsigned long long opsLimit()
{
    return g_cheapHashes ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

size_t memLimit()
{
    return g_cheapHashes ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

const QString kPbkdf2Tag = QStringLiteral("pbkdf2-sha256");

bool isArgon(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool verifyPbkdf2(const QByteArray &password, const QString &stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kPbkdf2Tag)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    if (!ok || iterations <= 0 || salt.isEmpty() || expected.isEmpty())
        return false;
    // The older hashes are all 32-byte keys; any other length is a damaged record.
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations,
                                                              32);
    return key.size() == expected.size() && sodium_memcmp(key.constData(), expected.constData(), size_t(key.size())) == 0;
}
} // namespace

void useCheapHashesForTests(bool cheap)
{
    g_cheapHashes = cheap;
}

namespace {
// The same letters typed on two keyboards can come as different code points
// (an "é" as one, or as "e" and a combining accent): the hash is of the
// composed form, so both log in.
QByteArray composed(const QString &password)
{
    return password.normalized(QString::NormalizationForm_C).toUtf8();
}

// A hash made before passwords were composed, which matched only the form as
// typed: the next needsRehash of it answers true, so the log-in that found it
// stores the composed one.
thread_local QString g_matchedAsTyped;

std::atomic<quint64> g_costlyChecks{0};

bool verifyBytes(const QByteArray &pw, const QString &stored)
{
    if (isArgon(stored)) {
        const QByteArray s = stored.toLatin1();
        if (s.size() >= crypto_pwhash_STRBYTES)
            return false;
        if (crypto_pwhash_str_needs_rehash(s.constData(), opsLimit(), memLimit()) == 0)
            ++g_costlyChecks;
        return crypto_pwhash_str_verify(s.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
    }
    return verifyPbkdf2(pw, stored);
}
} // namespace

QString hashPassword(const QString &password)
{
    ensureSodium();
    const QByteArray pw = composed(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), opsLimit(), memLimit()) != 0)
        throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke"), QStringLiteral("Out of memory"));
    return QString::fromLatin1(out);
}

QString unmatchableHash()
{
    ensureSodium();
    // The fields of crypto_pwhash_str's own strings, so that the check reads
    // the same cost from it and derives a key as long.
    unsigned char salt[crypto_pwhash_SALTBYTES];
    unsigned char key[32];
    randombytes_buf(salt, sizeof salt);
    randombytes_buf(key, sizeof key);
    auto base64 = [](const unsigned char *bytes, size_t n) {
        constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
        std::vector<char> out(sodium_base64_ENCODED_LEN(n, kVariant));
        sodium_bin2base64(out.data(), out.size(), bytes, n, kVariant);
        return QString::fromLatin1(out.data());
    };
    // Version 19 is the only one the library makes.
    return QLatin1String(crypto_pwhash_argon2id_STRPREFIX) +
           QStringLiteral("v=19$m=%1,t=%2,p=1$%3$%4")
               .arg(qulonglong(memLimit() / 1024))
               .arg(opsLimit())
               .arg(base64(salt, sizeof salt), base64(key, sizeof key));
}

bool verifyPassword(const QString &password, const QString &stored)
{
    ensureSodium();
    g_matchedAsTyped.clear();
    const QByteArray pw = composed(password);
    if (verifyBytes(pw, stored))
        return true;
    const QByteArray typed = password.toUtf8();
    if (typed != pw && verifyBytes(typed, stored)) {
        g_matchedAsTyped = stored;
        return true;
    }
    return false;
}

quint64 costlyHashChecks()
{
    return g_costlyChecks.load();
}

bool needsRehash(const QString &stored)
{
    ensureSodium();
    if (!stored.isEmpty() && stored == g_matchedAsTyped)
        return true;
    if (!isArgon(stored))
        return true;
    const QByteArray s = stored.toLatin1();
    if (s.size() >= crypto_pwhash_STRBYTES)
        return true;
    return crypto_pwhash_str_needs_rehash(s.constData(), opsLimit(), memLimit()) != 0;
}

QString pbkdf2Record(const QString &hexHash, const QString &hexSalt, int iterations)
{
    return QStringLiteral("%1$%2$%3$%4").arg(kPbkdf2Tag).arg(iterations).arg(hexSalt, hexHash);
}

} // namespace orl::login
