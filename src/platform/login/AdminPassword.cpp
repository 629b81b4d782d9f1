#include "platform/login/AdminPassword.h"
#include "platform/base/AppError.h"
#include "platform/login/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace orl::login::AdminPassword {

namespace {
QString path(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("admin-password"));
}

bool read(const QString &folder, PasswordHash &out)
{
    QFile f(path(folder));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QStringList parts = QString::fromLatin1(f.readAll()).trimmed().split(u'$');
    // pbkdf2-sha256$iterations$salt$hash
    if (parts.size() != 4 || parts[0] != QStringLiteral("pbkdf2-sha256"))
        return false;
    out = {parts[3], parts[2], parts[1].toInt()};
    return out.iterations > 0;
}
} // namespace

bool isSet(const QString &dataFolder)
{
    PasswordHash h;
    return read(dataFolder, h);
}

void set(const QString &dataFolder, const QString &password)
{
    const PasswordHash h = hashPassword(password);
    QSaveFile f(path(dataFolder));
    if (!f.open(QIODevice::WriteOnly))
        throw AppError(75, QStringLiteral("Orlanbrooke"), QStringLiteral("Path/File access error"));
    f.write(QStringLiteral("pbkdf2-sha256$%1$%2$%3\n").arg(h.iterations).arg(h.salt, h.hash).toLatin1());
    if (!f.commit())
        throw AppError(75, QStringLiteral("Orlanbrooke"), QStringLiteral("Path/File access error"));
    QFile::setPermissions(path(dataFolder), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool verify(const QString &dataFolder, const QString &password)
{
    PasswordHash h;
    return read(dataFolder, h) && verifyPassword(password, h);
}

} // namespace orl::login::AdminPassword
