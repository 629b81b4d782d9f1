#include "server/vendors/CodeColumns.h"

#include <QStringList>

namespace orl::server {
namespace {

// The tables of every database of the books (temporary ones are a session's
// own) and the columns of the wanted names.
std::vector<CodeColumn> columnsNamed(orl::db::Connection &cn, const QStringList &names, const QString &ownTable)
{
    std::vector<CodeColumn> out;
    orl::db::Recordset dbs =
        cn.Open(QStringLiteral("SELECT name FROM pragma_database_list WHERE name <> 'temp' ORDER BY seq"));
    QStringList databases;
    for (; !dbs.eof(); dbs.MoveNext())
        databases << dbs.text(QStringLiteral("name"));
    for (const QString &db : databases) {
        const bool main = db.compare(QStringLiteral("main"), Qt::CaseInsensitive) == 0;
        // The database names come from the catalogue itself, never from input.
        orl::db::Recordset rs = cn.Open(
            QStringLiteral("SELECT m.name AS TableName, p.name AS ColumnName "
                           "FROM \"%1\".sqlite_master m, pragma_table_info(m.name, ?) p "
                           "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                           "ORDER BY m.name, p.cid")
                .arg(QString(db).replace(QLatin1Char('"'), QStringLiteral("\"\""))),
            {db});
        for (; !rs.eof(); rs.MoveNext()) {
            const QString table = rs.text(QStringLiteral("TableName"));
            const QString column = rs.text(QStringLiteral("ColumnName"));
            if (!names.contains(column, Qt::CaseInsensitive))
                continue;
            if (main && table.compare(ownTable, Qt::CaseInsensitive) == 0)
                continue;
            out.push_back({main ? table : db + QLatin1Char('.') + table, column});
        }
    }
    return out;
}

} // namespace

std::vector<CodeColumn> vendorCodeColumns(orl::db::Connection &cn)
{
    return columnsNamed(cn, {QStringLiteral("VendorID")}, QStringLiteral("VEND"));
}

std::vector<CodeColumn> costCenterColumns(orl::db::Connection &cn)
{
    return columnsNamed(cn, {QStringLiteral("CstCtr"), QStringLiteral("Dept"), QStringLiteral("DefaultDept")},
                        QStringLiteral("CSTCTR"));
}

orl::db::Recordset codeUses(orl::db::Connection &cn, const std::vector<CodeColumn> &columns, const QString &code)
{
    QStringList parts;
    orl::db::Params p;
    for (const CodeColumn &c : columns) {
        parts << QStringLiteral("SELECT ? AS UsedIn WHERE EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)").arg(c.table, c.column);
        p << c.table + QLatin1Char('.') + c.column << code;
    }
    if (parts.isEmpty())
        return orl::db::Recordset({QStringLiteral("UsedIn")}, {QStringLiteral("TEXT")}, {});
    return cn.Open(parts.join(QStringLiteral(" UNION ALL ")), p);
}

} // namespace orl::server
