#pragma once
// Small helpers the stand-in procedures of every folder share.
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"

#include <QDateTime>
#include <QRegularExpression>
#include <initializer_list>

namespace orl::server::core {

// The words every procedure file speaks; `using namespace orl::server::core;`
// brings them with the helpers below.
using orl::AppError;
using orl::Money;
using orl::db::Args;
using orl::db::Connection;
using orl::db::FunctionDef;
using orl::db::ParamType;
using orl::db::ProcedureDef;
using orl::db::Recordset;

inline QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

inline bool arityAccepted(const db::Args &a, std::initializer_list<int> accepted)
{
    for (int n : accepted)
        if (a.size() == n)
            return true;
    return false;
}

// The server's refusal of a call with a number of values it does not take.
inline void requireArity(const db::Args &a, std::initializer_list<int> accepted, const char *procedure)
{
    if (arityAccepted(a, accepted))
        return;
    throw AppError(8144, QStringLiteral("SQLite"),
                   QStringLiteral("Procedure or function %1 has the wrong number of arguments specified (%2).")
                       .arg(QString::fromLatin1(procedure))
                       .arg(a.size()));
}

// The same refusal as the older procedures word it: "too many" whatever the
// count sent.
inline void requireArityTooMany(const db::Args &a, std::initializer_list<int> accepted, const char *procedure)
{
    if (arityAccepted(a, accepted))
        return;
    throw AppError(8144, QStringLiteral("SQLite"),
                   QStringLiteral("Procedure or function %1 has too many arguments specified.")
                       .arg(QString::fromLatin1(procedure)));
}

// A day as the books store it, "yyyy-MM-dd".
inline QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A text that arrives as a date in any of the forms callers send, stored as
// "yyyy-MM-dd"; Null for Null or empty text.
inline QVariant isoDate(const db::Args &a, int i)
{
    const QDate d = a.date(i);
    return d.isValid() ? QVariant(dayText(d)) : QVariant();
}

// Value i as a date, else the server's own conversion error (number 241)
// under the procedure's name: a call without a usable date reads nothing.
inline QDate requireDate(const db::Args &a, int i, const char *procedure)
{
    const QDate d = a.date(i);
    if (!d.isValid())
        throw AppError(241, QString::fromLatin1(procedure),
                       QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return d;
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

// A link procedure's refusal of a code the linked file does not hold.
[[noreturn]] inline void refuseUnknownItem()
{
    refuse(QStringLiteral("Item does not exists."));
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

// Value i as a day "yyyy-MM-dd"; an empty text or one that is no date is refused.
inline QString dayArg(const db::Args &a, int i)
{
    const QVariant d = isoDate(a, i);
    if (d.isNull())
        refuse(QStringLiteral("The date '%1' is not valid.").arg(a.text(i)));
    return d.toString();
}

// A code that is digits only, so it can take part in a numeric series.
inline bool allDigits(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

// The code a master-file save asks the server to number for it.
inline bool isNewCode(const QString &code)
{
    return code.trimmed().compare(QStringLiteral("NEW"), Qt::CaseInsensitive) == 0;
}

// A typed text as the beginning of a LIKE pattern whose escape is the
// backslash, its wildcards taken as typed.
inline QString likePrefix(const QString &text)
{
    QString p = text;
    p.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return p + u'%';
}

// An optional text column: an empty text is stored as Null.
inline QVariant textOrNull(const QString &v)
{
    return v.isEmpty() ? QVariant() : QVariant(v);
}

// Whether the query, given one key, finds a row.
inline bool hasRow(db::Connection &cn, const QString &sql, const QVariant &key)
{
    return !cn.Open(sql, {key}).eof();
}

// What a master-file save hands back: one row holding the code it saved
// under (the one it numbered for a new record).
inline db::Recordset savedCode(const QString &column, const QVariant &code)
{
    return db::Recordset({column}, {QStringLiteral("TEXT")}, {QVariantList{code}});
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
