#pragma once
// Small helpers the core stand-in procedures share.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <initializer_list>

namespace orl::server::core {

inline QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// The server's refusal of a call with a number of values it does not take.
inline void requireArity(const db::Args &a, std::initializer_list<int> accepted, const char *procedure)
{
    for (int n : accepted)
        if (a.size() == n)
            return;
    throw AppError(8144, QStringLiteral("SQLite"),
                   QStringLiteral("Procedure or function %1 has the wrong number of arguments specified (%2).")
                       .arg(QString::fromLatin1(procedure))
                       .arg(a.size()));
}

// A text that arrives as a date in any of the forms callers send, stored as
// "yyyy-MM-dd"; Null for Null or empty text.
inline QVariant isoDate(const db::Args &a, int i)
{
    const QDate d = a.date(i);
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

// A period "yyyyMM": six digits naming a month 01 to 12 of a year 0001 to 9999.
inline bool isPeriod(const QString &p)
{
    if (p.size() != 6)
        return false;
    for (QChar c : p)
        if (c < u'0' || c > u'9')
            return false;
    const int month = p.mid(4, 2).toInt();
    return p.left(4).toInt() >= 1 && month >= 1 && month <= 12;
}

// The server's own refusal of a call (a raised error, number 50000).
[[noreturn]] inline void refuse(const QString &text)
{
    throw AppError(50000, QStringLiteral("SQLite"), text);
}

// Value i as a period "yyyyMM", blanks around it dropped; any other text is
// refused.
inline QString periodArg(const db::Args &a, int i = 0)
{
    const QString p = a.trimmed(i);
    if (!isPeriod(p))
        refuse(QStringLiteral("The period '%1' is not valid.").arg(p));
    return p;
}

inline QVariant flag(const db::Args &a, int i)
{
    return QVariant::fromValue<qint64>(a.integer(i) != 0 ? 1 : 0);
}

inline QVariant money(const db::Args &a, int i)
{
    return QVariant::fromValue(a.money(i));
}

} // namespace orl::server::core
