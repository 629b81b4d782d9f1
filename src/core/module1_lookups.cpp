// Small questions about the database: names and titles, the amount paid on a
// voucher, tax accounts, and whether the books hold a table, column or
// server object.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_lookups.h"
#include "platform/db/Registry.h"
#include "core/clsParameters.h"

namespace module1 {

// `none` stands only for the absence of a row. A row whose field is blank is answered with that
// field's own text, so a caller can't take `none` as the answer for an empty value. The text is
// copied out before the recordset is closed.
QString FirstText(const QString &sql, const QVariantList &params, const QString &field, const QString &none)
{
    orl::db::Recordset rs = Connection->Open(sql, params);
    const QString text = rs.eof() ? none : rs.text(field);
    rs.Close();
    return text;
}

QString GetAcctName(const QString &acctCode, const QString &deptCode)
{
    ORL_PROC("module1.GetAcctName");
    // The title comes from a server function, and SYS only supplies the row to select it from. If
    // SYS holds no row, the answer is an empty text, not an error.
    return FirstText(QStringLiteral("select dbo.fn_AccountTitle(?, ?) as Description from SYS"),
                     {ATrim(acctCode), ATrim(deptCode)}, QStringLiteral("Description"));
    ORL_RAISES;
}

QString GetEmployeeName(const QString &employeeID)
{
    ORL_PROC("module1.GetEmployeeName");
    orl::db::Recordset rs = Connection->Open(
        QStringLiteral("SELECT FirstName, MiddleName, LastName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
        {employeeID});
    if (rs.eof())
        return QString();
    const QString middle = rs.text(QStringLiteral("MiddleName"));
    QString name = ProperCase(rs.text(QStringLiteral("FirstName"))) + u' ';
    // Only the initial of the middle name is kept: "maria", "santos", "cruz" gives "Maria S.
    // Cruz". Without a middle name the first and last names are joined by the single space already
    // added.
    if (!middle.isEmpty())
        name += middle.left(1).toUpper() + QStringLiteral(". ");
    name += ProperCase(rs.text(QStringLiteral("LastName")));
    rs.Close();
    return name;
    ORL_RAISES;
}

QString GetVendorName(const QString &vendorID)
{
    ORL_PROC("module1.GetVendorName");
    // An unknown vendor gives a message in place of a name, so testing the result for empty
    // doesn't detect it.
    return FirstText(QStringLiteral("SELECT VendorID, Company FROM VEND WHERE VendorID = ?"), {ATrim(vendorID)},
                     QStringLiteral("Company"), QStringLiteral("Vendor ID not found!"));
    ORL_RAISES;
}

Money GetAPVPaid(const QString &voucher)
{
    ORL_PROC("module1.GetAPVPaid");
    QString v = voucher;
    // Only trailing spaces are cut; leading ones stay part of the voucher key.
    while (v.endsWith(u' '))
        v.chop(1);
    orl::db::Recordset rs = Connection->Call(QStringLiteral("sp_GetAPVPaid"), {v});
    if (rs.eof())
        return Money();
    const orl::db::Field paid = rs.Fields(QStringLiteral("amtPaid"));
    // No row means nothing paid and gives zero, but a row with a null amount raises error 94
    // instead of passing as zero.
    if (paid.IsNull())
        orl::trail::raiseOwn(QStringLiteral("Invalid use of Null"), 94);
    return paid.toMoney();
    ORL_RAISES;
}

// The probes ask the connection, which knows its backend's catalogue.
bool ColumnExists(orl::db::Connection &cn, const QString &table, const QString &column)
{
    ORL_PROC("module1.ColumnExists");
    return cn.hasColumn(table, column);
    ORL_RAISES;
}

bool TableExists(orl::db::Connection &cn, const QString &table)
{
    ORL_PROC("module1.TableExists");
    return cn.hasTable(table);
    ORL_RAISES;
}

// The registry is asked only when the connection doesn't know the name, and it alone gets the name
// trimmed.
bool ObjectExists(const QString &name)
{
    // Tables, views, indexes and triggers of the books, and the server's procedures and functions.
    return Connection->hasObject(name) || orl::db::Registry::exists(ATrim(name));
}

// Looks at the column names, ignoring case, so it also answers for a recordset without rows.
bool IsFieldExists(const orl::db::Recordset &rs, const QString &field)
{
    ORL_PROC("module1.IsFieldExists");
    const QString wanted = field.toUpper();
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.columnNames().at(i).toUpper() == wanted)
            return true;
    return false;
    ORL_RAISES;
}

QVariant WhenMissing(const orl::db::Recordset &rs, const QString &field, const QVariant &defaultValue)
{
    ORL_PROC("module1.WhenMissing");
    const QString wanted = field.toUpper();
    for (int i = 0; i < rs.FieldCount(); ++i) {
        if (rs.columnNames().at(i).toUpper() == wanted) {
            const orl::db::Field f = rs.Fields(i);
            // A null value gets the default just as a missing column does.
            return f.IsNull() ? defaultValue : f.Value();
        }
    }
    return defaultValue;
    ORL_RAISES;
}

bool IsTaxAccount(const QString &acctCode)
{
    ORL_PROC("module1.IsTaxAccount");
    // Must come before the comparison with WTax: while that global is blank, an empty code would
    // equal it and count as a tax account.
    if (acctCode.isEmpty())
        return false;
    if (acctCode == WTax)
        return true;
    // Without this probe, the query below would fail on books whose WTAXCODE has no GLCODE column.
    if (!ColumnExists(*Connection, QStringLiteral("WTAXCODE"), QStringLiteral("GLCODE")))
        return false;
    orl::db::Recordset rs = Connection->Open(QStringLiteral("SELECT GLCODE FROM WTAXCODE WHERE GLCODE = ?"), {acctCode});
    return !rs.eof();
    ORL_RAISES;
}

QString GetCodeAndDescription(const QString &code, const QString &kind)
{
    ORL_PROC("module1.GetCodeAndDescription");
    // The kind is matched in any case, so "acct" works too.
    if (kind.compare(QStringLiteral("ACCT"), Qt::CaseInsensitive) != 0)
        return QString();
    return code + QStringLiteral(" - ") + GetAcctName(code, QString());
    ORL_RAISES;
}

} // namespace module1
