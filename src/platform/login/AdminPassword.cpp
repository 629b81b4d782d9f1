/*
 * Keeps the administrator password as one row, ID 1, and checks typed passwords against it.
 * Setting it, by password or by ready hash, ends in writeHash; isSet and verify read through
 * storedHash, where a missing row and an empty hash both mean that no password is set. setForBooks
 * wraps this for a data folder: it tests the input, opens and migrates the books, then sets the
 * password.
 */
#include "platform/login/AdminPassword.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/frmLogin.h"
#include "platform/server/Schema.h"

#include <QDateTime>

namespace orl::login::AdminPassword {

namespace {
QString storedHash(db::Connection &cn)
{
    db::Recordset rs = cn.Open(QStringLiteral("SELECT PasswordHash FROM tbAdminPassword WHERE ID = 1"));
    return rs.eof() ? QString() : rs.text(QStringLiteral("PasswordHash"));
}

void writeHash(db::Connection &cn, const QString &hash)
{
    // One transaction for both statements, so that a failed INSERT cannot leave the books with the
    // old hash deleted and no new one.
    db::Transaction tx(cn);
    cn.Execute(QStringLiteral("DELETE FROM tbAdminPassword"));
    cn.Execute(QStringLiteral("INSERT INTO tbAdminPassword (ID, PasswordHash, SetDate) VALUES (1, ?, ?)"),
               {hash, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    tx.commit();
}
} // namespace

bool isSet(db::Connection &cn)
{
    return !storedHash(cn).isEmpty();
}

void set(db::Connection &cn, const QString &password)
{
    // The hash is made before writeHash begins its transaction, so the slow work holds none open
    // and a hashing error leaves the old row in place.
    writeHash(cn, hashPassword(password));
}

void setHash(db::Connection &cn, const QString &hash)
{
    writeHash(cn, hash);
}

bool verify(db::Connection &cn, const QString &password)
{
    const QString stored = storedHash(cn);
    if (stored.isEmpty() || !verifyPassword(password, stored))
        return false;
    // Must follow verifyPassword on the same thread, as needsRehash also relies on what that call
    // remembered about the match. The new hash can be made here because the typed password is at
    // hand.
    if (needsRehash(stored))
        writeHash(cn, hashPassword(password));
    return true;
}

QString notSetMessage()
{
    return QStringLiteral("No administrator password is set for these books, so Program Settings and User Settings "
                          "cannot be opened.\n\nThe owner of the books sets it on the computer that keeps them, "
                          "with the command:\n\norlanbrooke --set-admin-password");
}

QString setForBooks(const QString &dataFolder, const QString &password)
{
    if (server::isEmptyDataFolder(dataFolder))
        return QStringLiteral("There are no books in %1.").arg(dataFolder);
    // Both tests come before the connection is opened, so a refused folder or password means no
    // migration and no write.
    if (const QString problem = passwordProblem(password, password); !problem.isEmpty())
        return problem;
    try {
        db::Connection cn(QStringLiteral("orl-admin-password"));
        cn.open(dataFolder);
        // Books of an older release get the table first.
        server::migrate(cn, false);
        set(cn, password);
    } catch (const AppError &e) {
        return e.description();
    }
    return QString();
}

} // namespace orl::login::AdminPassword
