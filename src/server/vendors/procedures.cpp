// The vendor file's procedures: the insert and update of a vendor from named
// parameters, the test whether a vendor is in use, and the merge of one
// vendor code into another. Every value arrives bound.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/CodeColumns.h"
#include "server/core/standin_util.h"

namespace {
using namespace orl::server::core;

// The declared widths are those of VEND.
const orl::db::ParameterList kVendorSaveParams = {
    {QStringLiteral("@VENDORID"), ParamType::Text, 8},
    {QStringLiteral("@ID"), ParamType::Text, 8},
    {QStringLiteral("@COMPANY"), ParamType::Text, 50},
    {QStringLiteral("@LASTNAME"), ParamType::Text, 50},
    {QStringLiteral("@FIRSTNAME"), ParamType::Text, 50},
    {QStringLiteral("@MIDDLENAME"), ParamType::Text, 50},
    {QStringLiteral("@CONTACT"), ParamType::Text, 50},
    {QStringLiteral("@PHONE"), ParamType::Text, 25},
    {QStringLiteral("@TIN"), ParamType::Text, 30},
    {QStringLiteral("@VAT"), ParamType::Text, 30},
    {QStringLiteral("@ADDR1"), ParamType::Text, 70},
    {QStringLiteral("@ADDR2"), ParamType::Text, 70},
    {QStringLiteral("@FAX"), ParamType::Text, 25},
    {QStringLiteral("@XACCT"), ParamType::Text, 12, QStringLiteral("")},
    {QStringLiteral("@CLASS"), ParamType::Text, 1},
    {QStringLiteral("@ATC"), ParamType::Text, 10, QStringLiteral("")},
    {QStringLiteral("@WTXRATE"), ParamType::Money, -1},
    {QStringLiteral("@ACTIVE"), ParamType::Flag, -1, qint64(1)},
    {QStringLiteral("@APTYPE"), ParamType::Integer, -1, qint64(0)},
    {QStringLiteral("@APTERM"), ParamType::Integer, -1, qint64(0)},
    {QStringLiteral("@VATRATE"), ParamType::Money, -1},
    {QStringLiteral("@INRATE"), ParamType::Money, -1},
    {QStringLiteral("@SID"), ParamType::Text, 20, QStringLiteral("")},
    {QStringLiteral("@INCODE"), ParamType::Text, 20, QStringLiteral("")},
    {QStringLiteral("@ZIP"), ParamType::Text, 10},
};
// Insert and update share one parameter list, so a value has the same position in both and one
// function can unpack either call.
const orl::db::ParametersDef vendorsInsertParams("sp_Insert_Vend", kVendorSaveParams);
const orl::db::ParametersDef vendorsUpdateParams("sp_Update_Vend", kVendorSaveParams);

// The values of a save in VEND's column order after the code.
QVariantList vendorsColumnValues(const Args &a)
{
    // A rate sent as null is stored as 0, not as null.
    auto rate = [&](int i) { return a.isNull(i) ? 0.0 : a.money(i).toDouble(); };
    // A null becomes 0, and a value outside -32768 to 32767 is refused here, before the INSERT or
    // UPDATE is sent: 32767 passes, 32768 raises error 220.
    auto small = [&](int i) {
        const qint64 v = a.isNull(i) ? 0 : a.integer(i);
        if (v < -32768 || v > 32767)
            throw AppError(220, QStringLiteral("SQLite"),
                           QStringLiteral("Arithmetic overflow error for data type smallint, value = %1.").arg(v));
        return v;
    };
    // The positions are those of kVendorSaveParams and the order is that of kVendorsColumns, so a
    // change to one of the three has to be made in the others too. Positions 0, 1, 22 and 23
    // (@VENDORID, @ID, @SID, @INCODE) are not among these values; the callers read the code at 0
    // themselves. A null @ACTIVE counts as active, and a nonzero one is stored as 1.
    return {a.text(2),  a.text(3),  a.text(4),  a.text(5),  a.text(6),  a.text(7),  a.text(8),
            a.text(9),  a.text(10), a.text(11), a.text(12), a.text(13), a.text(14), a.text(15),
            rate(16),   QVariant::fromValue<qint64>(a.isNull(17) || a.integer(17) != 0 ? 1 : 0),
            small(18),  small(19),  rate(20),   rate(21),   a.text(24)};
}

// Insert uses this text as it stands and update splits it at comma and space, so each name, also
// across the line breaks of the literal, must be parted by exactly those two characters.
const char *const kVendorsColumns =
    "Company, LastName, FirstName, MiddleName, Contact, Phone, TIN, VAT, Addr1, Addr2, Fax, ACCT, Class, ATC, "
    "WTXRate, Active, APType, APTerm, VatRate, INRate, ZIP";

// The one accepted count is the size of the shared list, 25 values, so a parameter added there
// changes it for both procedures. It comes first in each because the values are then read by
// position.
void vendorsRequireArity(const Args &a, const char *procedure)
{
    orl::server::core::requireArity(a, {int(kVendorSaveParams.size())}, procedure);
}

// A new vendor sent as "NEW" gets the next free code "V" and five digits
// (seven when the five are used up); the code comes back as the one row.
const ProcedureDef vendorsInsert("sp_Insert_Vend", [](Connection &cn, const Args &a) -> Recordset {
    vendorsRequireArity(a, "sp_Insert_Vend");
    QString code = a.text(0).trimmed();
    if (isNewCode(code)) {
        // Codes with anything but digits after the V, such as "VAN12", are left out of the count.
        // The maximum is taken over numbers, since as text "V0100000" would sort below "V99999".
        // With no such code in VEND, coalesce makes the first number 1.
        Recordset next = cn.Open(QStringLiteral(
            "SELECT coalesce(max(CAST(substr(VendorID, 2) AS INTEGER)), 0) + 1 AS N FROM VEND "
            "WHERE VendorID LIKE 'V%' AND length(VendorID) > 1 AND ltrim(substr(VendorID, 2), '0123456789') = ''"));
        const qint64 n = next.Fields(QStringLiteral("N")).toInt();
        // Seven digits after the V fill the eight characters declared for @VENDORID, so 9999999 is
        // the last number given.
        if (n > 9999999)
            throw AppError(50000, QStringLiteral("SQLite"), QStringLiteral("No vendor code is left to give."));
        // 42 becomes "V00042" and 99999 becomes "V99999"; from 100000 on the padding is seven
        // digits, giving "V0100000".
        code = QStringLiteral("V") + QString::number(n).rightJustified(n > 99999 ? 7 : 5, u'0');
    }
    // The code was trimmed above, so one made of spaces alone is refused here as well.
    if (code.isEmpty())
        throw AppError(515, QStringLiteral("SQLite"), QStringLiteral("A vendor needs a code."));
    QVariantList values{code};
    values << vendorsColumnValues(a);
    // One mark per value, the code and the 21 columns, so the statement follows the list when a
    // column is added.
    QStringList marks(values.size(), QStringLiteral("?"));
    cn.Execute(QStringLiteral("INSERT INTO VEND (VendorID, %1) VALUES (%2)")
                   .arg(QString::fromLatin1(kVendorsColumns), marks.join(QStringLiteral(", "))),
               values);
    return savedCode(QStringLiteral("VendorID"), code);
});

const ProcedureDef vendorsUpdate("sp_Update_Vend", [](Connection &cn, const Args &a) -> Recordset {
    vendorsRequireArity(a, "sp_Update_Vend");
    const QString code = a.text(0);
    QString set;
    // Builds "Company = ?, LastName = ?" and so on, in the same order in which vendorsColumnValues
    // returns the values.
    for (const QString &c : QString::fromLatin1(kVendorsColumns).split(QStringLiteral(", ")))
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = ?");
    QVariantList values = vendorsColumnValues(a);
    // The code goes last because its mark, in the WHERE clause, is the last in the statement.
    values << code;
    // A count of zero updated rows is how an unknown code is noticed; there is no lookup
    // beforehand.
    if (cn.Execute(QStringLiteral("UPDATE VEND SET ") + set + QStringLiteral(" WHERE VendorID = ?"), values) == 0)
        throw AppError(50000, QStringLiteral("SQLite"), QStringLiteral("VEND holds no vendor '%1'.").arg(code));
    return savedCode(QStringLiteral("VendorID"), code);
});

// One row per column that names the vendor; none when it may be deleted.
const ProcedureDef vendorsVerify("sp_VerifyVendorID", [](Connection &cn, const Args &a) -> Recordset {
    // Asks by the same code kind as the merge and the delete.
    return orl::server::codeUses(cn, orl::server::CodeKind::Vendor, a.text(0));
});

// Every column that names the code to merge names the code to retain.
const ProcedureDef vendorsMerge("sp_Maintenance_MergeVendors", [](Connection &cn, const Args &a) -> Recordset {
    const QString merged = a.text(0);
    const QString retained = a.text(1);
    // The comparison ignores case, so "v00001" and "V00001" count as one vendor and are refused.
    if (merged.isEmpty() || retained.isEmpty() || merged.compare(retained, Qt::CaseInsensitive) == 0)
        throw AppError(50000, QStringLiteral("SQLite"), QStringLiteral("Two different vendor codes are needed."));
    // Only the code to retain is looked up in VEND. The code to merge need not have a row there,
    // so references left to a vendor already gone can still be moved.
    Recordset held = cn.Open(QStringLiteral("SELECT count(*) AS N FROM VEND WHERE VendorID = ?"), {retained});
    if (held.Fields(QStringLiteral("N")).toInt() == 0)
        throw AppError(50000, QStringLiteral("SQLite"), QStringLiteral("VEND holds no vendor '%1'.").arg(retained));
    orl::server::moveCode(cn, orl::server::CodeKind::Vendor, merged, retained);
    return Recordset();
});

// A vendor still named somewhere stays: the merge moves its rows first.
const ProcedureDef vendorsDelete("sp_Maintenance_DeleteVendor", [](Connection &cn, const Args &a) -> Recordset {
    // The uses are read before the DELETE and as one text, so that the refusal can tell the user
    // where the vendor is named.
    const QString uses = orl::server::codeUseList(cn, orl::server::CodeKind::Vendor, a.text(0));
    if (!uses.isEmpty())
        orl::server::core::refuse(QStringLiteral("Vendor %1 is in use and cannot be deleted. It is named in %2.").arg(a.text(0), uses));
    // The row count is not looked at, so a code VEND does not hold deletes nothing and raises no
    // error here.
    cn.Execute(QStringLiteral("DELETE FROM VEND WHERE VendorID = ?"), {a.text(0)});
    return Recordset();
});

} // namespace

// The definitions above are only constants; this call hands them over by name, and a new procedure
// needs its own line here. Only the two saves have declared parameter lists; the other three read
// their values by position alone.
void orl_register_vendors_procedures()
{
    orl::db::declareParameters(vendorsInsertParams);
    orl::db::declareParameters(vendorsUpdateParams);
    orl::db::Registry::add(vendorsInsert);
    orl::db::Registry::add(vendorsUpdate);
    orl::db::Registry::add(vendorsVerify);
    orl::db::Registry::add(vendorsMerge);
    orl::db::Registry::add(vendorsDelete);
}
