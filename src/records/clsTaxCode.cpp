#include "records/clsTaxCode.h"

#include "controls/frmSearchWTax.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "records/LookupProtocol.h"

// The statement of a mode. The exact and count statements take the text as a
// bound value; the listing's "##" stands in a quoted literal that the listing
// binds. While codes carry no accounts of their own no statement names the
// GLCode column, which a database may then lack. Codes without a description
// list first on every backend.
QString clsTaxCode::sp_Search(int mode, const QString &text) const
{
    ORL_PROC("clsTaxCode.sp_Search");
    QString columns = QStringLiteral("select TaxCode as Code, COALESCE(CAST(TaxDesc AS TEXT), '') as Description, "
                                     "TaxPercent as Percentage");
    if (module1::Parameters().EnableMultipleTaxCodes())
        columns += QStringLiteral(", GLCode");
    switch (mode) {
    case 0: {
        QString t = text;
        t.replace(u'\'', QStringLiteral("''"));
        return columns + QStringLiteral(" from WTAXCODE where TaxCode like '%") + t +
               QStringLiteral("%' order by case when TaxDesc is null then 0 else 1 end, CAST(TaxDesc AS TEXT)");
    }
    case 1:
        return columns + QStringLiteral(" from WTAXCODE where TaxCode = ?");
    case 2:
        return QStringLiteral("select count(*) as RecCount from WTAXCODE where TaxCode like '%' || ? || '%'");
    default:
        return QString();
    }
    ORL_RAISES;
}

bool clsTaxCode::fill(const orl::db::Recordset &rs)
{
    if (rs.eof())
        return false;
    TaxCode = rs.text(QStringLiteral("Code"));
    Description = rs.text(QStringLiteral("Description"));
    const orl::db::Field rate = rs.Fields(QStringLiteral("Percentage"));
    TaxPercent = rate.IsNull() ? 0 : rate.toDouble();
    GLCode.clear();
    if (module1::Parameters().EnableMultipleTaxCodes() && rs.HasField(QStringLiteral("GLCode")))
        GLCode = rs.text(QStringLiteral("GLCode"));
    if (GLCode.isEmpty())
        GLCode = module1::WTax;
    return true;
}

bool clsTaxCode::Validate(const QString &criteria)
{
    ORL_PROC("clsTaxCode.Validate");
    orl::db::Connection &cn = *module1::Connection;
    return orl::controls::RunLookup(criteria, {
        [&](const QString &code) { return cn.Open(sp_Search(1, code), {code}); },
        [&](const QString &text) { return orl::controls::RecCount(cn.Open(sp_Search(2, text), {text})); },
        &orl::controls::listingOf<frmSearchWTax>, QStringLiteral("WITHHOLDING Tax CODES"), sp_Search(0, QStringLiteral("##")),
        [this](const orl::db::Recordset &rs) { return fill(rs); }});
    ORL_RAISES;
}

void clsTaxCode::Search(const QString &criteria)
{
    ORL_PROC("clsTaxCode.Search");
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(1, criteria), {criteria});
    Found = rs.RecordCount() == 1;
    if (Found)
        fill(rs);
    ORL_RAISES;
}

namespace module1 {

QString GetGLCodeByTaxCode(const QString &taxCode)
{
    ORL_PROC("module1.GetGLCodeByTaxCode");
    clsTaxCode code;
    code.Search(taxCode);
    return code.Found ? code.GLCode : WTax;
    ORL_RAISES;
}

} // namespace module1
