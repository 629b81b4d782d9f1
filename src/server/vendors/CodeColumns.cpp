#include "server/vendors/CodeColumns.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>

namespace orl::server {
namespace {

// The tables of the books as the database driver's catalogue lists them
// (Qt asks each backend in its own way), and the columns of the wanted names.
// The driver lists the tables of ACCOUNTING only; of the hospital databases
// the tables the books link by a code are named here until the db layer
// lists their catalogues too.
const QStringList kHospitalTablesWithCodes = {QStringLiteral("BUILD_FILE.tbCoDoctor"),
                                               QStringLiteral("BUILD_FILE.tbCoChargeSlipSuffix")};

std::vector<CodeColumn> columnsNamed(orl::db::Connection &cn, const QStringList &names, const QString &ownTable)
{
    std::vector<CodeColumn> out;
    const QSqlDatabase d = cn.database();
    QStringList tables = d.tables(QSql::Tables);
    tables.sort(Qt::CaseInsensitive);
    tables << kHospitalTablesWithCodes;
    for (const QString &table : tables) {
        if (table.compare(ownTable, Qt::CaseInsensitive) == 0 || table.startsWith(QStringLiteral("sqlite_")))
            continue;
        const QSqlRecord columns = d.record(table);
        for (int i = 0; i < columns.count(); ++i)
            if (names.contains(columns.fieldName(i), Qt::CaseInsensitive))
                out.push_back({table, columns.fieldName(i)});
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
