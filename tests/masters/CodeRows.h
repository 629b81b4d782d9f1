#pragma once
// A row naming a code in any column the books' catalogue lists, for tests
// that go over every column holding a vendor or cost-center code: the
// column takes the code, every other column that must hold something takes
// an empty text or 0.
#include "platform/db/Connection.h"
#include "server/vendors/CodeColumns.h"

#include <QStringList>

namespace orltest {

inline void insertNaming(orl::db::Connection &cn, const orl::server::CodeColumn &c, const QString &code)
{
    const int dot = c.table.indexOf(QLatin1Char('.'));
    const QString schema = dot < 0 ? QStringLiteral("main") : c.table.left(dot);
    const QString table = dot < 0 ? c.table : c.table.mid(dot + 1);
    orl::db::Recordset info =
        cn.Open(QStringLiteral("SELECT name, type, \"notnull\" AS nn, dflt_value, pk FROM pragma_table_info(?, ?)"),
                {table, schema});
    QStringList names{c.column};
    QVariantList values{code};
    for (; !info.eof(); info.MoveNext()) {
        const QString name = info.text(QStringLiteral("name"));
        if (name.compare(c.column, Qt::CaseInsensitive) == 0)
            continue;
        const bool needed = (info.Fields(QStringLiteral("nn")).toInt() != 0 || info.Fields(QStringLiteral("pk")).toInt() != 0) &&
                            info.Fields(QStringLiteral("dflt_value")).IsNull();
        if (!needed)
            continue;
        const QString type = info.text(QStringLiteral("type")).toUpper();
        names << name;
        if (type.contains(QStringLiteral("INT")) || type.contains(QStringLiteral("REAL")) ||
            type.contains(QStringLiteral("NUM")))
            values << qint64(0);
        else
            values << QStringLiteral("");
    }
    QStringList marks(values.size(), QStringLiteral("?"));
    cn.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(c.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               values);
}

// How many rows of the column hold the code.
inline int rowsNaming(orl::db::Connection &cn, const orl::server::CodeColumn &c, const QString &code)
{
    return cn.Open(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2 = ?").arg(c.table, c.column), {code})
        .Fields(QStringLiteral("N"))
        .toInt();
}

} // namespace orltest
