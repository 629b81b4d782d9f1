/*
 * Answers the questions that come up when an account type changes: what a type is called, which
 * type a group gives, and which accounts with recorded amounts would be affected. The two database
 * functions read through module1::Connection and change nothing.
 */
#include "masters/TypeChange.h"

#include "core/module1.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace masters {

QString typeCaption(const QString &type)
{
    // Matching ignores blanks and letter case: " li " gives "LIABILITIES", while an unknown " xx "
    // comes back as "xx".
    static const struct { const char *code, *caption; } kTypes[] = {
        {"AS", "ASSETS"}, {"LI", "LIABILITIES"}, {"IN", "INCOME"}, {"EX", "EXPENSE"}, {"EQ", "EQUITY"}};
    for (const auto &t : kTypes)
        if (type.trimmed().compare(QLatin1String(t.code), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.caption);
    return type.trimmed();
}

QString groupType(const QString &group)
{
    // The left join keeps a group without a main group in the result. An unknown group gives no
    // row and so an empty type.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select g.Type, m.Type as MType from GLGROUP g left join GLGROUP m on m.GLGroup = g.MainGroup "
                       "and coalesce(g.MainGroup, '') <> '' where g.GLGroup = ?"),
        {group.trimmed()});
    if (rs.eof())
        return QString();
    const QString own = rs.text(QStringLiteral("Type")).trimmed();
    return own.isEmpty() ? rs.text(QStringLiteral("MType")).trimmed() : own;
}

QStringList accountsWhoseBalancesMove(const QString &where, const QVariantList &values, const QString &type)
{
    QVariantList params = values;
    // Values are bound by position: the placeholders of `where` come before the one for the type,
    // so the type goes last.
    params << type;
    // The beginning balances and the budgets are the periods' and the
    // ledger's tables: a program built without those books has none.
    QString held = QStringLiteral("exists (select 1 from GL l where l.Code = a.Code)");
    if (module1::Connection->hasTable(QStringLiteral("BegBalance")))
        held += QStringLiteral(" or exists (select 1 from BegBalance b where b.Code = a.Code)");
    if (module1::Connection->hasTable(QStringLiteral("BUDGET")))
        held += QStringLiteral(" or exists (select 1 from BUDGET u where u.Code = a.Code)");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select a.Code from ACCTCODE a where (%1) and coalesce(a.Type, '') <> ? and (%2) order by a.Code")
            .arg(where, held),
        params);
    QStringList codes;
    for (; !rs.eof(); rs.MoveNext())
        codes << rs.text(QStringLiteral("Code")).trimmed();
    return codes;
}

} // namespace masters
