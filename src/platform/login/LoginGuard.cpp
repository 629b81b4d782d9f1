/*
 * Counts wrong passwords per typed code and turns the count into a waiting time stored in the
 * books. A log-in asks refusedUntil first, then calls recordFailure or clear depending on the
 * password. All three find the row through keyOf, so they agree on which codes are the same. Times
 * come from now(), which a test can replace, and are stored as UTC text.
 */
#include "platform/login/LoginGuard.h"

#include "platform/base/AppError.h"

#include <QMessageAuthenticationCode>

namespace orl::login::LoginGuard {

namespace {
std::function<QDateTime()> g_clock;

QString stamp(const QDateTime &t)
{
    // UTC keeps stored times comparable across time zones and clock changes: 14:00 at +02:00 is
    // stored as 12:00 with a Z.
    return t.toUTC().toString(Qt::ISODate);
}

// The row a count is kept under: a keyed hash of the code as the books
// compare codes (blanks around it and case do not count).
QString keyOf(db::Connection &cn, const QString &typedCode)
{
    db::Recordset rs = cn.Open(QStringLiteral("SELECT GuardKey FROM PASSWORD..tbLoginGuardKey WHERE ID = 1"));
    const QByteArray key = rs.eof() ? QByteArray() : QByteArray::fromHex(rs.text(QStringLiteral("GuardKey")).toLatin1());
    // A missing row or damaged hex ends up here as a short key. Throwing stops the attempt instead
    // of keeping counts under a weak key.
    if (key.size() < 16)
        throw AppError(-2147467259, QStringLiteral("LoginGuard"), QStringLiteral("The log-in guard has no key."));
    // " Anna " and "ANNA" both become "anna" before hashing and so share one row.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(typedCode.trimmed().toCaseFolded().toUtf8(), key, QCryptographicHash::Sha256)
            .toHex());
}

void forgetOldCounts(db::Connection &cn)
{
    const QDateTime t = now();
    // The NULL tests are needed because a comparison with NULL is never true in SQL. A row goes
    // only when both its last failure is old and its wait is over.
    cn.Execute(QStringLiteral("DELETE FROM PASSWORD..tbLoginGuard WHERE (LastFailure IS NULL OR LastFailure < ?) "
                              "AND (LockedUntil IS NULL OR LockedUntil < ?)"),
               {stamp(t.addSecs(-kForgetAfterSeconds)), stamp(t)});
}
} // namespace

void setClock(std::function<QDateTime()> clock)
{
    g_clock = std::move(clock);
}

QDateTime now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTimeUtc();
}

int waitSeconds(int failures)
{
    if (failures < kFreeFailures)
        return 0;
    qint64 wait = kFirstWaitSeconds;
    // Doubles once per failure past the fifth: 5 gives 30 seconds, 6 gives 60, 11 gives 1920, and
    // 12 reaches 3840, which is cut to 3600. The loop stops at the limit, so a huge count cannot
    // overflow.
    for (int n = kFreeFailures; n < failures && wait < kLongestWaitSeconds; ++n)
        wait *= 2;
    return int(qMin<qint64>(wait, kLongestWaitSeconds));
}

QDateTime refusedUntil(db::Connection &cn, const QString &typedCode)
{
    db::Recordset rs = cn.Open(QStringLiteral("SELECT LockedUntil FROM PASSWORD..tbLoginGuard WHERE UserCode = ?"),
                               {keyOf(cn, typedCode)});
    if (rs.eof() || rs.Fields(QStringLiteral("LockedUntil")).IsNull())
        return {};
    const QDateTime until = QDateTime::fromString(rs.text(QStringLiteral("LockedUntil")), Qt::ISODate);
    // The comparison is strict, so the code may try again at exactly the stored time.
    return until.isValid() && now() < until ? until : QDateTime();
}

void recordFailure(db::Connection &cn, const QString &typedCode)
{
    const QString code = keyOf(cn, typedCode);
    // Sweeping before counting makes a failure after a quiet day start again at 1.
    forgetOldCounts(cn);
    const QString at = stamp(now());
    // No updated row means this is the code's first failure, which the INSERT records as 1.
    if (cn.Execute(QStringLiteral("UPDATE PASSWORD..tbLoginGuard SET FailedAttempts = FailedAttempts + 1, "
                                  "LastFailure = ? WHERE UserCode = ?"),
                   {at, code}) == 0)
        cn.Execute(QStringLiteral("INSERT INTO PASSWORD..tbLoginGuard (UserCode, FailedAttempts, LastFailure) "
                                  "VALUES (?, 1, ?)"),
                   {code, at});
    const int failures = int(cn.Open(QStringLiteral("SELECT FailedAttempts FROM PASSWORD..tbLoginGuard "
                                                    "WHERE UserCode = ?"),
                                     {code})
                                 .Fields(0)
                                 .toInt());
    const int wait = waitSeconds(failures);
    // Failures one to four store NULL, meaning no wait; the fifth stores a time 30 seconds ahead.
    cn.Execute(QStringLiteral("UPDATE PASSWORD..tbLoginGuard SET LockedUntil = ? WHERE UserCode = ?"),
               {wait > 0 ? QVariant(stamp(now().addSecs(wait))) : QVariant(), code});
}

void clear(db::Connection &cn, const QString &typedCode)
{
    cn.Execute(QStringLiteral("DELETE FROM PASSWORD..tbLoginGuard WHERE UserCode = ?"), {keyOf(cn, typedCode)});
    forgetOldCounts(cn);
}

} // namespace orl::login::LoginGuard
