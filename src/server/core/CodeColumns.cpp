/*
 * Keeps two process-wide lists, the columns declared to hold a code and those declared to hold
 * none, and builds SQL from the first. The declare functions fill them from the schema steps and
 * share one set of keys, so a repeated declaration throws whichever list the first went to. The
 * use lookups turn each column of a kind into an EXISTS test, and moveCode turns each into an
 * UPDATE. Nothing here takes a lock, and a lookup sees only what was declared before it.
 */
#include "server/core/CodeColumns.h"

#include "platform/base/AppError.h"

#include <QSet>
#include <QStringList>

namespace orl::server {
namespace {

// A static inside the function is built on the first call, so a declaration works however early it
// is made.
std::vector<CodeColumn> &declared()
{
    static std::vector<CodeColumn> columns;
    return columns;
}

std::vector<NotCodeColumn> &notCodes()
{
    static std::vector<NotCodeColumn> columns;
    return columns;
}

// A plain column gives "AP.ACCT/" and a settings row "PARAMETERS.PARAMVALUE/DONATIONCODE", so rows
// of one settings column stay distinct while spellings that differ only in case collide.
QString key(const QString &table, const QString &column, const QString &keyValue)
{
    return (table + QLatin1Char('.') + column + QLatin1Char('/') + keyValue).toUpper();
}

// Every declaration's key, so that a second one is found at once: the
// declarations are made at every start of the program.
QSet<QString> &keysDeclared()
{
    static QSet<QString> keys;
    return keys;
}

void refuseTwice(const QString &table, const QString &column, const QString &keyValue)
{
    const QString k = key(table, column, keyValue);
    if (keysDeclared().contains(k)) {
        for (const CodeColumn &c : declared())
            if (key(c.table, c.column, c.keyValue) == k)
                throw AppError(1, QStringLiteral("CodeColumns"), QStringLiteral("%1 is declared twice.").arg(c.label()));
        // Reached when the earlier declaration was a not-a-code one, which declared() does not
        // hold.
        throw AppError(1, QStringLiteral("CodeColumns"), QStringLiteral("%1.%2 is declared twice.").arg(table, column));
    }
    keysDeclared().insert(k);
}

// Table and column names cannot be bound, so they go into the text from the declarations; the code
// and the key value stay placeholders, in that order.
QString condition(const CodeColumn &c)
{
    QString where = QStringLiteral("%1 = ?").arg(c.column);
    if (!c.keyColumn.isEmpty())
        where += QStringLiteral(" AND upper(%1) = upper(?)").arg(c.keyColumn);
    return where;
}

// Must append exactly the values condition() has placeholders for, in the same order: the code,
// then the key value if there is a key column.
void bindCondition(QVariantList &p, const CodeColumn &c, const QString &code)
{
    p << code;
    if (!c.keyColumn.isEmpty())
        p << c.keyValue;
}

} // namespace

QString codeKindName(CodeKind kind)
{
    switch (kind) {
    case CodeKind::Account: return QStringLiteral("account");
    case CodeKind::Bank: return QStringLiteral("bank");
    case CodeKind::Vendor: return QStringLiteral("vendor");
    case CodeKind::CostCenter: return QStringLiteral("cost center");
    case CodeKind::PayableType: return QStringLiteral("payable type");
    case CodeKind::TaxCode: return QStringLiteral("tax code");
    }
    return QString();
}

QString CodeColumn::label() const
{
    return table + QLatin1Char('.') + (keyColumn.isEmpty() ? column : keyValue);
}

// One declaration: a column, or the rows of a settings column whose key
// column holds `key`.
static void declare(const MigrationDef &step, CodeKind kind, const char *table, const char *column, const char *keyColumn,
             const char *key, const char *window)
{
    CodeColumn c;
    c.table = QString::fromLatin1(table);
    c.column = QString::fromLatin1(column);
    c.kind = kind;
    // A plain column passes nullptr here, which becomes an empty string; an empty keyColumn is
    // what marks it as no settings row.
    c.keyColumn = QString::fromLatin1(keyColumn);
    c.keyValue = QString::fromLatin1(key);
    c.migration = step.migration.id;
    c.window = QString::fromLatin1(window);
    if (c.window.isEmpty())
        throw AppError(1, QStringLiteral("CodeColumns"), QStringLiteral("%1 names no window.").arg(c.label()));
    // Comes before push_back, so a refused declaration leaves the list as it was.
    refuseTwice(c.table, c.column, c.keyValue);
    declared().push_back(c);
}

void declareCodeColumns(const MigrationDef &step, std::initializer_list<CodeColumnDecl> columns)
{
    for (const CodeColumnDecl &d : columns)
        declare(step, d.kind, d.table, d.column, nullptr, nullptr, d.window);
}

void declareCodeSettings(const MigrationDef &step, std::initializer_list<CodeSettingDecl> settings)
{
    for (const CodeSettingDecl &d : settings)
        declare(step, d.kind, d.table, d.column, d.keyColumn, d.key, d.window);
}

void declareNotCodes(const MigrationDef &step, std::initializer_list<NotACode> columns)
{
    for (const NotACode &d : columns) {
        // The empty key value gives the same key as a plain code column, so one column cannot be
        // declared both ways.
        refuseTwice(QString::fromLatin1(d.table), QString::fromLatin1(d.column), QString());
        notCodes().push_back({QString::fromLatin1(d.table), QString::fromLatin1(d.column), QString::fromLatin1(d.reason),
                              step.migration.id});
    }
}

std::vector<CodeColumn> codeColumns(CodeKind kind)
{
    std::vector<CodeColumn> out;
    for (const CodeColumn &c : declared())
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

const std::vector<CodeColumn> &allCodeColumns()
{
    return declared();
}

const std::vector<NotCodeColumn> &notCodeColumns()
{
    return notCodes();
}

orl::db::Recordset codeUses(orl::db::Connection &cn, const std::vector<CodeColumn> &columns, const QString &code)
{
    QStringList parts;
    QVariantList p;
    for (const CodeColumn &c : columns) {
        // Each part yields its window's name or no row at all. Its placeholders run window, code,
        // then any key value, and p is filled in that order.
        parts << QStringLiteral("SELECT ? AS UsedIn WHERE EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(c.table, condition(c));
        p << c.window;
        bindCondition(p, c, code);
    }
    std::vector<QVariantList> windows;
    // With no columns there is no statement to run, and the result is an empty recordset that
    // still has its UsedIn column.
    if (!parts.isEmpty()) {
        // Several columns of one window name it once.
        QSet<QString> named;
        for (orl::db::Recordset rs = cn.Open(parts.join(QStringLiteral(" UNION ALL ")), p); !rs.eof(); rs.MoveNext())
            if (const QString w = rs.text(QStringLiteral("UsedIn")); !named.contains(w)) {
                named.insert(w);
                windows.push_back({w});
            }
    }
    return orl::db::Recordset({QStringLiteral("UsedIn")}, {QStringLiteral("TEXT")}, windows);
}

orl::db::Recordset codeUses(orl::db::Connection &cn, CodeKind kind, const QString &code)
{
    return codeUses(cn, codeColumns(kind), code);
}

QString codeUseList(orl::db::Connection &cn, CodeKind kind, const QString &code)
{
    QStringList labels;
    for (orl::db::Recordset rs = codeUses(cn, kind, code); !rs.eof(); rs.MoveNext())
        labels << rs.text(QStringLiteral("UsedIn"));
    return labels.join(QStringLiteral(", "));
}

void moveCode(orl::db::Connection &cn, CodeKind kind, const QString &from, const QString &to)
{
    for (const CodeColumn &c : codeColumns(kind)) {
        // The new code is bound first because SET stands before WHERE in the statement.
        QVariantList p{to};
        bindCondition(p, c, from);
        cn.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(c.table, c.column, condition(c)), p);
    }
}

} // namespace orl::server
