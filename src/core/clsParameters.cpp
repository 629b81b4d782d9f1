/*
 * Loads the settings from the database into typed values and keeps the raw rows beside them. A
 * load resets the settings of rule Y, reads everything in one query, converts each row through
 * apply(), and only then fills gaps from SYS and the doctors' cash account. The order matters: the
 * fall-backs look at what the rows left empty, and the last step lets one setting switch off
 * another.
 */
#include "core/clsParameters.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"

#include <limits>

namespace {
using Def = clsParameters::Definition;
using Kind = clsParameters::Kind;
using Reset = clsParameters::Reset;

// Expanded from the same table as the enum Id, so position i here is the setting with Id i;
// lookups index this array directly.
const Def kDefinitions[] = {
#define ORL_SETTING_DEF(name, code, kind, def, reset, keep) {#name, code, Kind::kind, def, Reset::reset, keep != 0},
    ORL_SETTINGS(ORL_SETTING_DEF)
#undef ORL_SETTING_DEF
};
// Stops the build if the two expansions ever differ in length.
static_assert(std::size(kDefinitions) == std::size_t(clsParameters::Id::Count));

bool isBoolean(Kind k) { return k == Kind::BT || k == Kind::B || k == Kind::BS || k == Kind::C; }

QVariant defaultOf(const Def &d)
{
    // The comparison is exact: a Boolean default spelled other than "True" in the table counts as
    // False.
    if (isBoolean(d.kind))
        return QString::fromLatin1(d.defaultValue) == u"True";
    if (d.kind == Kind::I)
        return QString::fromLatin1(d.defaultValue).toInt();
    return QString::fromLatin1(d.defaultValue);
}

// Upper-cased code -> setting.
const QHash<QString, clsParameters::Id> &byCode()
{
    static const QHash<QString, clsParameters::Id> index = [] {
        QHash<QString, clsParameters::Id> h;
        // Settings with an empty code are left out. Otherwise they would share the key "", and a
        // row with an empty code would set the last of them.
        for (int i = 0; i < int(clsParameters::Id::Count); ++i)
            if (kDefinitions[i].code[0] != '\0')
                h.insert(QString::fromLatin1(kDefinitions[i].code).toUpper(), clsParameters::Id(i));
        return h;
    }();
    return index;
}
} // namespace

const clsParameters::Definition &clsParameters::definition(Id id)
{
    return kDefinitions[int(id)];
}

clsParameters::clsParameters()
{
    // Before any load: Booleans False, texts empty, numbers 0; constants as they stand.
    for (int i = 0; i < int(Id::Count); ++i) {
        const Def &d = kDefinitions[i];
        // Only constants get their table default here; ReportARDetailedPages, for one, is 0 until
        // a load makes it 1.
        if (d.reset == Reset::K)
            values_[i] = defaultOf(d);
        else if (isBoolean(d.kind))
            values_[i] = false;
        else if (d.kind == Kind::I)
            values_[i] = 0;
        else
            values_[i] = QString();
    }
}

void clsParameters::apply(Id id, const QString &value)
{
    const Def &d = kDefinitions[int(id)];
    switch (d.kind) {
    case Kind::BT:
    case Kind::B:
    case Kind::BS:
        // Exact and case-sensitive: "y", "True" or an empty value turns the setting off, even one
        // whose default is True.
        values_[int(id)] = value == u"Y";
        break;
    case Kind::T:
        // With keep set, an empty value leaves what is there, which may be the shared row's. A
        // shared CVFORMAT of "0000" survives an empty site row.
        if (!(d.keepDefaultWhenEmpty && value.isEmpty()))
            values_[int(id)] = value;
        break;
    case Kind::I: {
        // Whole pages, halves to the even number; no page count is 0.
        const qint64 raw = module1::Value(value).roundHalfEven(0).raw() / orl::Money::kScale;
        // After rounding, "2.5" is 2 and "3.5" is 4. 40000 lies beyond the 16-bit limit of 32767
        // and raises Overflow before anything is stored.
        if (raw < std::numeric_limits<qint16>::min() || raw > std::numeric_limits<qint16>::max())
            orl::trail::raiseOwn(QStringLiteral("Overflow"), orl::kOverflowNumber);
        // "0.4" rounds to 0 and is stored as 1.
        values_[int(id)] = raw == 0 ? 1 : int(raw);
        break;
    }
    // Neither kind is set from PARAMETERS: LoadParameters() copies the signatories, and constants
    // stay put.
    case Kind::S:
    case Kind::C:
        break;
    }
}

void clsParameters::LoadParameters(const QString &client)
{
    ORL_PROC("clsParameters.LoadParameters");
    for (int i = 0; i < int(Id::Count); ++i)
        if (kDefinitions[i].reset == Reset::Y)
            values_[i] = defaultOf(kDefinitions[i]);
    // Shared rows first, then the site's, so that a site's row wins (and the
    // row a setting is saved to is the one read back). The values of SYS and
    // the doctors' cash account come first, in a row of their own: a save
    // that reloads the settings under its lock reads them all at once.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT 0 AS Part, NULL AS Code, NULL AS ParamValue, "
                       "(SELECT COUNT(*) FROM (SELECT 1 AS One FROM sys LIMIT 1) AS s) AS SysRows, "
                       "(SELECT VerifiedBy FROM sys LIMIT 1) AS VerifiedBy, (SELECT ApprovedBy FROM sys LIMIT 1) AS ApprovedBy, "
                       "(SELECT WTAX FROM sys LIMIT 1) AS SysWTax, "
                       "(SELECT CashAcct FROM RevenueCode WHERE RevenueID = 'MD') AS MdCashAcct "
                       "UNION ALL SELECT CASE WHEN ISNULL(Client, '') = '' THEN 1 ELSE 2 END, Code, ParamValue, "
                       "NULL, NULL, NULL, NULL, NULL FROM ACCOUNTING..PARAMETERS "
                       "WHERE (Client = ? OR ISNULL(Client, '') = '') ORDER BY Part"),
        {client});
    bool sysRow = false;
    QString verifiedBy, approvedBy, sysWTax, mdCashAcct;
    QHash<QString, QString> rows;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // The Part 0 row has no code and must be taken out before the null check below, which
        // would raise on it.
        if (rs.Fields(QStringLiteral("Part")).toInt() == 0) {
            sysRow = rs.Fields(QStringLiteral("SysRows")).toInt() > 0;
            verifiedBy = rs.text(QStringLiteral("VerifiedBy"));
            approvedBy = rs.text(QStringLiteral("ApprovedBy"));
            sysWTax = rs.text(QStringLiteral("SysWTax"));
            mdCashAcct = rs.text(QStringLiteral("MdCashAcct"));
            continue;
        }
        const orl::db::Field codeField = rs.Fields(QStringLiteral("Code"));
        if (codeField.IsNull())
            orl::trail::raiseOwn(QStringLiteral("Invalid use of Null"), 94);
        const QString code = codeField.toString().toUpper();
        const QString value = rs.text(QStringLiteral("ParamValue"));
        // Raw rows are kept even for codes outside the table, so value() can answer for them. A
        // later site row replaces the shared one.
        rows.insert(code, value);
        const auto it = byCode().constFind(code);
        if (it != byCode().constEnd())
            apply(*it, value);
    }
    rs.Close();
    // Replaced only after the whole read succeeded; if it raises earlier, value() still answers
    // from the previous load.
    rows_ = std::move(rows);
    client_ = client;

    // Without a row in SYS the signatories keep their earlier values instead of being blanked.
    if (sysRow) {
        values_[int(Id::VerifiedBy)] = verifiedBy;
        values_[int(Id::ApprovedBy)] = approvedBy;
    }
    // A row in PARAMETERS has precedence; the cash account only fills a gap. The setting is of
    // rule Y, so the choice is made anew on each load.
    if (DrPayableCode().isEmpty() && !mdCashAcct.isEmpty())
        values_[int(Id::DrPayableCode)] = mdCashAcct;
    if (DrWTaxCode().isEmpty() && !sysWTax.isEmpty())
        values_[int(Id::DrWTaxCode)] = sysWTax;
    // Location wins over classification. Done after the loop, so the order of the two rows does
    // not matter.
    if (IsInventoryBasedOnLocation())
        values_[int(Id::IsInventoryBasedOnClassification)] = false;
    ORL_RAISES;
}

void clsParameters::UpdateParameters(const QString &code, const QString &value, const QString &description)
{
    // Bound values: only the trimming of the statement form remains.
    module1::Connection->Call(QStringLiteral("sp_Update_Parameters"),
                              {code, module1::ATrim(value), module1::ATrim(description)});
}

bool clsParameters::AlwaysShowPrintDialog(const QString &client) const
{
    // One site code has the dialog on whatever its row says; other sites follow the setting.
    return client == u"GRIB" || boolValue(Id::AlwaysShowPrintDialog);
}

bool clsParameters::EnableHospitalBatchUpload(const QString &client) const
{
    return client == u"KAE" || boolValue(Id::EnableHospitalBatchUpload);
}

QString clsParameters::value(const QString &code) const
{
    // A missing code and a stored empty value both give an empty text; has() tells them apart.
    return rows_.value(code.toUpper());
}
