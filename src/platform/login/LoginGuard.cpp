#include "platform/login/LoginGuard.h"

namespace orl::login::LoginGuard {

namespace {
std::function<QDateTime()> g_clock;

QString stamp(const QDateTime &t)
{
    return t.toUTC().toString(Qt::ISODate);
}

// The row a count is kept under: the user's own code, or the one shared by
// every code that names nobody.
QString keyOf(const QString &employeeID)
{
    return employeeID.trimmed();
}

void forgetOldCounts(db::Connection &cn)
{
    const QDateTime t = now();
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
    for (int n = kFreeFailures; n < failures && wait < kLongestWaitSeconds; ++n)
        wait *= 2;
    return int(qMin<qint64>(wait, kLongestWaitSeconds));
}

QDateTime refusedUntil(db::Connection &cn, const QString &employeeID)
{
    db::Recordset rs = cn.Open(QStringLiteral("SELECT LockedUntil FROM PASSWORD..tbLoginGuard WHERE UserCode = ?"),
                               {keyOf(employeeID)});
    if (rs.eof() || rs.Fields(QStringLiteral("LockedUntil")).IsNull())
        return {};
    const QDateTime until = QDateTime::fromString(rs.text(QStringLiteral("LockedUntil")), Qt::ISODate);
    return until.isValid() && now() < until ? until : QDateTime();
}

void recordFailure(db::Connection &cn, const QString &employeeID)
{
    const QString code = keyOf(employeeID);
    forgetOldCounts(cn);
    const QString at = stamp(now());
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
    cn.Execute(QStringLiteral("UPDATE PASSWORD..tbLoginGuard SET LockedUntil = ? WHERE UserCode = ?"),
               {wait > 0 ? QVariant(stamp(now().addSecs(wait))) : QVariant(), code});
}

void clear(db::Connection &cn, const QString &employeeID)
{
    cn.Execute(QStringLiteral("DELETE FROM PASSWORD..tbLoginGuard WHERE UserCode = ?"), {keyOf(employeeID)});
    forgetOldCounts(cn);
}

} // namespace orl::login::LoginGuard
