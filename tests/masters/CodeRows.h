#pragma once
// A row naming a code in any column the books' catalogue lists, for tests
// that go over every declared column holding a code: the column takes the
// code (a settings row its key too), every other column that must hold
// something takes the text "0" or 0, or no code where it is one of the
// declared code columns (the books refuse a code not on file).
#include "platform/db/Connection.h"
#include "server/core/CodeColumns.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace orltest {

// The columns of a table (name, type, nn, dflt_value, pk) from the catalogue,
// which each backend keeps its own way: SQLite's main database or a hospital
// one attached under its name, the server's public schema or a schema.
inline orl::db::Recordset tableColumns(orl::db::Connection &cn, const QString &tableAsNamed)
{
    const int dot = tableAsNamed.indexOf(QLatin1Char('.'));
    const QString table = dot < 0 ? tableAsNamed : tableAsNamed.mid(dot + 1);
    if (cn.backend() == orl::db::Backend::Postgres)
        return cn.Open(QStringLiteral("SELECT column_name AS name, data_type AS type, "
                                      "CASE WHEN is_nullable = 'NO' THEN 1 ELSE 0 END AS nn, "
                                      "column_default AS dflt_value, 0 AS pk FROM information_schema.columns "
                                      "WHERE table_schema = lower(?) AND table_name = lower(?) ORDER BY ordinal_position"),
                       {dot < 0 ? QStringLiteral("public") : tableAsNamed.left(dot), table});
    return cn.Open(QStringLiteral("SELECT name, type, \"notnull\" AS nn, dflt_value, pk FROM pragma_table_info(?, ?)"),
                   {table, dot < 0 ? QStringLiteral("main") : tableAsNamed.left(dot)});
}

// Every column of a base table of the books whose name is one of `names`
// (lower case), as (table as a statement names it, column); every column
// of every table when `names` is empty.
inline std::vector<std::pair<QString, QString>> catalogueColumnsNamed(orl::db::Connection &cn, const QStringList &names)
{
    std::vector<std::pair<QString, QString>> out;
    QStringList marks(names.size(), QStringLiteral("?"));
    QVariantList lowered;
    for (const QString &n : names)
        lowered << n.toLower();
    if (names.isEmpty()) {
        marks = QStringList{QStringLiteral("lower(c.column_name)")};   // no filter: every name is in itself
        if (cn.backend() != orl::db::Backend::Postgres)
            marks = QStringList{QStringLiteral("lower(p.name)")};
    }
    if (cn.backend() == orl::db::Backend::Postgres) {
        orl::db::Recordset rs = cn.Open(
            QStringLiteral("SELECT c.table_schema AS D, c.table_name AS T, c.column_name AS C FROM information_schema.columns c "
                           "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                           "WHERE t.table_type = 'BASE TABLE' AND c.table_schema NOT IN ('pg_catalog', 'information_schema') "
                           "AND lower(c.column_name) IN (%1) ORDER BY 1, 2, 3")
                .arg(marks.join(QStringLiteral(", "))),
            lowered);
        for (; !rs.eof(); rs.MoveNext()) {
            const QString d = rs.text(QStringLiteral("D"));
            out.emplace_back((d == QStringLiteral("public") ? QString() : d + QLatin1Char('.')) + rs.text(QStringLiteral("T")),
                             rs.text(QStringLiteral("C")));
        }
        return out;
    }
    orl::db::Recordset dbs = cn.Open(QStringLiteral("SELECT name FROM pragma_database_list WHERE name <> 'temp'"));
    QStringList databases;
    for (; !dbs.eof(); dbs.MoveNext())
        databases << dbs.text(QStringLiteral("name"));
    for (const QString &d : databases) {
        QVariantList params{d};
        params << lowered;
        orl::db::Recordset rs = cn.Open(
            QStringLiteral("SELECT m.name AS T, p.name AS C FROM \"%1\".sqlite_master m, pragma_table_info(m.name, ?) p "
                           "WHERE m.type = 'table' AND lower(p.name) IN (%2)")
                .arg(d, marks.join(QStringLiteral(", "))),
            params);
        for (; !rs.eof(); rs.MoveNext())
            out.emplace_back((d == QStringLiteral("main") ? QString() : d + QLatin1Char('.')) + rs.text(QStringLiteral("T")),
                             rs.text(QStringLiteral("C")));
    }
    return out;
}

inline void insertNaming(orl::db::Connection &cn, const orl::server::CodeColumn &c, const QString &code)
{
    orl::db::Recordset info = tableColumns(cn, c.table);
    QStringList names{c.column};
    QVariantList values{code};
    if (!c.keyColumn.isEmpty()) {
        names << c.keyColumn;
        values << c.keyValue;
    }
    for (; !info.eof(); info.MoveNext()) {
        const QString name = info.text(QStringLiteral("name"));
        if (names.contains(name, Qt::CaseInsensitive))
            continue;
        const bool needed = (info.Fields(QStringLiteral("nn")).toInt() != 0 || info.Fields(QStringLiteral("pk")).toInt() != 0) &&
                            info.Fields(QStringLiteral("dflt_value")).IsNull();
        if (!needed)
            continue;
        const QString type = info.text(QStringLiteral("type")).toUpper();
        bool codeColumn = false;
        for (const orl::server::CodeColumn &other : orl::server::allCodeColumns())
            codeColumn = codeColumn || (other.table.compare(c.table, Qt::CaseInsensitive) == 0 &&
                                        other.column.compare(name, Qt::CaseInsensitive) == 0);
        names << name;
        if (type.contains(QStringLiteral("INT")) || type.contains(QStringLiteral("REAL")) ||
            type.contains(QStringLiteral("NUM")) || type.contains(QStringLiteral("DOUBLE")))
            values << qint64(0);
        else
            values << (codeColumn ? QString(QLatin1String("")) : QStringLiteral("0"));   // "0": a text numbered codes accept too
    }
    QStringList marks(values.size(), QStringLiteral("?"));
    cn.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(c.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               values);
}

inline QString namingCondition(const orl::server::CodeColumn &c, QVariantList &params, const QString &code)
{
    params << code;
    if (c.keyColumn.isEmpty())
        return QStringLiteral("%1 = ?").arg(c.column);
    params << c.keyValue;
    return QStringLiteral("%1 = ? AND upper(%2) = upper(?)").arg(c.column, c.keyColumn);
}

// How many rows of the column hold the code.
inline int rowsNaming(orl::db::Connection &cn, const orl::server::CodeColumn &c, const QString &code)
{
    QVariantList p;
    const QString where = namingCondition(c, p, code);
    return cn.Open(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2").arg(c.table, where), p)
        .Fields(QStringLiteral("N"))
        .toInt();
}

// The rows of the column that hold the code go. A closed year's record is
// never deleted (that would reopen the year): it lets go of the code instead.
inline void deleteNaming(orl::db::Connection &cn, const orl::server::CodeColumn &c, const QString &code)
{
    QVariantList p;
    const QString where = namingCondition(c, p, code);
    if (c.table.compare(QStringLiteral("GLYearPosting"), Qt::CaseInsensitive) == 0)
        cn.Execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3").arg(c.table, c.column, where), p);
    else
        cn.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c.table, where), p);
}

} // namespace orltest
