// The write side of the code declarations: every declared column names a
// code on file whenever a row is written, so a line naming an account, cost
// center, vendor, bank, payable type or tax code that another workstation
// deleted after it was typed is refused inside the save's transaction,
// whichever window, procedure or raw statement writes it. One trigger on
// INSERT and one on UPDATE OF the column per declared column, generated from
// the declarations (a new declaration is checked at the next renewal of the
// set), on both backends through `orl_refuse`.
//
// A blank or Null names no code, as does what a window writes for "none" in
// a kind that has such a value: payable type 0, and the revenue links'
// placeholders.
#include "server/core/CodeColumns.h"

#include "platform/base/AppError.h"
#include "platform/db/Catalogue.h"
#include "platform/db/Registry.h"
#include "platform/db/SqlDialect.h"
#include "platform/server/Schema.h"

#include <QStringList>

namespace {
namespace code_checks {
using namespace orl::db;
using orl::AppError;
using orl::server::CodeColumn;
using orl::server::CodeKind;

// The file of a kind: its table and key, whether its codes are numbers, and
// how a refusal names the code and the file it is no longer in.
struct Owner {
    CodeKind kind;
    const char *table, *key;
    bool numbered;
    const char *noun;      // "Account 4030 ..."
    const char *noLonger;  // "... is no longer in the chart of accounts."
    const char *none;      // what names no code besides a blank, or null
};

const Owner kOwners[] = {
    {CodeKind::Account, "ACCTCODE", "Code", false, "Account", "is no longer in the chart of accounts.", nullptr},
    {CodeKind::Bank, "BANK", "BankId", true, "Bank", "is no longer among the bank accounts.", nullptr},
    {CodeKind::Vendor, "VEND", "VendorID", false, "Vendor", "is no longer on the vendors' file.", nullptr},
    {CodeKind::CostCenter, "CSTCTR", "CstCtr", false, "Cost center", "is no longer among the cost centers.", nullptr},
    // A voucher or vendor of no payable type holds 0.
    {CodeKind::PayableType, "APTYPE", "Code", true, "Payable type", "is no longer among the payable types.", "0"},
    {CodeKind::TaxCode, "WTAXCODE", "TaxCode", false, "Tax code", "is no longer among the tax account codes.", nullptr},
};

const Owner &ownerOf(CodeKind kind)
{
    for (const Owner &o : kOwners)
        if (o.kind == kind)
            return o;
    Q_UNREACHABLE();
}

// The revenue links' windows store these for "no account" and "no cost
// center" (the fields' own pass values), whatever the chart holds.
struct Placeholders {
    const char *table;
    QStringList values;
};
const Placeholders kPlaceholders[] = {
    {"RevenueCode", {QStringLiteral("000"), QStringLiteral("000-000")}},
    {"BUILD_FILE.tbCoRevenueItem", {QStringLiteral("000"), QStringLiteral("000-000")}},
};

// The lines of a document table, by the column that numbers them.
struct LineColumn {
    const char *table, *column;
};
const LineColumn kLineColumns[] = {{"APDT", "SeqNo"},  {"CDBDT", "SeqNo"},   {"JVDT", "SeqNo"},
                                   {"CRBDT", "SeqNo"}, {"ARDT", "SeqNo"},    {"INVOICE", "SeqNo"},
                                   {"APWTAX", "SeqNo"}, {"WTax", "RowNo"}};

const char *lineColumnOf(const QString &table)
{
    for (const LineColumn &l : kLineColumns)
        if (table.compare(QLatin1String(l.table), Qt::CaseInsensitive) == 0)
            return l.column;
    return nullptr;
}

QString quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Whether the code `value` (a text expression, not blank) is not on the
// kind's file, as SQL that both backends run: `ci` makes a text the file
// key's case-blind type (" COLLATE CI" in the translated SQL, a cast in the
// server's own). A numbered file's code is compared as a number, so that
// "07" is bank 7; a text that is no number of its size is no code of it.
QString offFile(const Owner &o, const QString &value, const QString &ci)
{
    if (o.numbered)
        return QStringLiteral("(CASE WHEN NOT (%1 AND length(%2) <= 9) THEN 1 "
                              "WHEN EXISTS (SELECT 1 FROM %3 o WHERE CAST(o.%4 AS INTEGER) = CAST(%2 AS INTEGER)) "
                              "THEN 0 ELSE 1 END) = 1")
            .arg(orl::db::sqlAllDigits(value), value, QLatin1String(o.table), QLatin1String(o.key));
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 o WHERE o.%2 = %3%4)")
        .arg(QLatin1String(o.table), QLatin1String(o.key), value, ci);
}

// The server's form of the lookup a trigger of a hospital database asks: on
// SQLite such a trigger reaches no table of ACCOUNTING, so it calls the
// function, which the program answers by the same query.
QString offFileFunctionBody(const QString &kind, const QString &code, const QString &ci)
{
    QString s = QStringLiteral("CASE ");
    for (const Owner &o : kOwners)
        s += QStringLiteral("WHEN %1 = '%2' THEN CASE WHEN %3 THEN 1 ELSE 0 END ")
                 .arg(kind, orl::server::codeKindName(o.kind), offFile(o, code, ci));
    return s + QStringLiteral("END");
}

const QByteArray &offFileServerText()
{
    static const QByteArray text =
        QStringLiteral("CREATE OR REPLACE FUNCTION orl_code_off_file(text, text) RETURNS integer LANGUAGE sql AS $$ "
                       "SELECT %1 $$;")
            .arg(offFileFunctionBody(QStringLiteral("$1"), QStringLiteral("$2"), QStringLiteral("::citext")))
            .toUtf8();
    return text;
}

const FunctionDef offFileFunction("orl_code_off_file", [](Connection &cn, const Args &a) -> QVariant {
    static const QString query = QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS TEXT) AS k, CAST(? AS TEXT) AS c) p")
                                     .arg(offFileFunctionBody(QStringLiteral("p.k"), QStringLiteral("p.c"),
                                                              QStringLiteral(" COLLATE CI")));
    Recordset rs = cn.Open(query, {a.text(0), a.text(1)});
    return rs.eof() ? QVariant(0) : QVariant(rs.Fields(0).toInt());
}, ServerFunction::sql(offFileServerText().constData()));

// The checks of one declared column: the reason its NEW row names a code off
// file, Null while it names one on file or none.
QString reasonOf(const CodeColumn &c)
{
    const Owner &o = ownerOf(c.kind);
    const QString value = QStringLiteral("CAST(NEW.%1 AS TEXT)").arg(c.column);
    QStringList none{QStringLiteral("''")};
    if (o.none)
        none << quoted(QString::fromLatin1(o.none));
    for (const Placeholders &p : kPlaceholders)
        if (c.table.compare(QLatin1String(p.table), Qt::CaseInsensitive) == 0)
            for (const QString &v : p.values)
                none << quoted(v);
    const bool attached = c.table.contains(u'.');
    const QString missing = attached ? QStringLiteral("orl_code_off_file('%1', %2) <> 0")
                                           .arg(orl::server::codeKindName(c.kind), value)
                                     : offFile(o, value, QStringLiteral(" COLLATE CI"));
    QString message = QStringLiteral("'%1 ' || %2").arg(QLatin1String(o.noun), value);
    if (const char *line = lineColumnOf(c.table))
        message += QStringLiteral(" || COALESCE(' on line ' || CAST(NEW.%1 AS TEXT), '')").arg(QLatin1String(line));
    message += QStringLiteral(" || ") +
               quoted(QStringLiteral(" %1 Nothing was saved.").arg(QString::fromLatin1(o.noLonger)));
    QString when = QStringLiteral("CASE WHEN COALESCE(TRIM(%1), '') IN (%2) THEN NULL ").arg(value, none.join(u','));
    if (!c.keyColumn.isEmpty())
        when += QStringLiteral("WHEN upper(COALESCE(NEW.%1, '')) <> upper(%2) THEN NULL ").arg(c.keyColumn, quoted(c.keyValue));
    return when + QStringLiteral("WHEN %1 THEN %2 END").arg(missing, message);
}

// Short enough for the server's names (63 characters) with the trigger
// function's suffix: the table without its database, then the column, or a
// settings row's key.
QString triggerName(const CodeColumn &c)
{
    return c.table.section(u'.', -1) + QStringLiteral("_orl_code_") + (c.keyValue.isEmpty() ? c.column : c.keyValue);
}

// The schema step the checks were last renewed by: a column declared by a
// later step is not in the books when it runs.
constexpr const char *kLastStep = "3010_code_checks";

QString checkTriggers()
{
    QString s;
    for (const CodeColumn &c : orl::server::allCodeColumns()) {
        if (c.migration > QLatin1String(kLastStep))
            throw AppError(1, QStringLiteral("CodeChecks"),
                           QStringLiteral("%1 is declared by %2, after the code checks' step %3: renew the checks "
                                          "in a step after it.")
                               .arg(c.label(), c.migration, QLatin1String(kLastStep)));
        // A trigger of a hospital database is made in it, on its table.
        QString schema, table = c.table;
        if (c.table.contains(u'.')) {
            schema = c.table.section(u'.', 0, 0) + u'.';
            table = c.table.section(u'.', 1);
        }
        const QString name = schema + triggerName(c);
        const QString body = QStringLiteral("SELECT orl_refuse(x.m) FROM (SELECT %1 AS m) x WHERE x.m IS NOT NULL;")
                                 .arg(reasonOf(c));
        QString updated = c.column;
        if (!c.keyColumn.isEmpty())
            updated += QStringLiteral(", ") + c.keyColumn;
        s += QStringLiteral("CREATE TRIGGER %1_ins BEFORE INSERT ON %2 BEGIN %3 END;\n").arg(name, table, body);
        s += QStringLiteral("CREATE TRIGGER %1_upd BEFORE UPDATE OF %2 ON %3 BEGIN %4 END;\n")
                 .arg(name, updated, table, body);
    }
    return s;
}

void renewChecks(Connection &cn)
{
    dropTriggersNamed(cn, QStringLiteral("_orl_code_"));
    cn.runScript(checkTriggers());
}

} // namespace code_checks
} // namespace

void orl_register_core_code_checks()
{
    using namespace code_checks;
    orl::db::Registry::add(offFileFunction);
    // After every step that adds a declared column.
    orl::server::addMigration(orl::server::MigrationDef::renewal(kLastStep, "code checks", renewChecks));
}
