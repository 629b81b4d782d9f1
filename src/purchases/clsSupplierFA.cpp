/*
 * Looks up fixed-asset suppliers through one stored procedure whose first argument selects the
 * kind of answer; both public methods pass the row found to takeSupplier.
 */
#include "purchases/clsSupplierFA.h"

#include "controls/frmSearch.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "records/LookupProtocol.h"

namespace {
// Mode 1 gives the rows of an exact code and mode 2 the count for a text. Mode 0 is the listing,
// which is called from the statement text in Validate and not through here.
orl::db::Recordset supplierFASearch(int mode, const QString &text)
{
    return module1::Connection->Call(QStringLiteral("sp_Search_SupplierFA"), {QString::number(mode), text});
}
} // namespace

bool clsSupplierFA::Validate(const QString &criteria)
{
    ORL_PROC("clsSupplierFA.Validate");
    return orl::controls::RunLookup(
        criteria, {[](const QString &code) { return supplierFASearch(1, code); },
                   [](const QString &text) { return orl::controls::RecCount(supplierFASearch(2, text)); },
                   &orl::controls::listingOf<frmSearch>, QStringLiteral("Supplier (F.A.)"),
                   QStringLiteral("sp_Search_SupplierFA '0', '##'"),
                   [this](const orl::db::Recordset &rs) { return takeSupplier(rs); }});
    ORL_RAISES;
}

void clsSupplierFA::Search(const QString &criteria)
{
    ORL_PROC("clsSupplierFA.Search");
    orl::db::Recordset rs = supplierFASearch(1, criteria);
    // Found turns false for several rows as well as for none, and takeSupplier is then not called.
    Found = rs.RecordCount() == 1 && takeSupplier(rs);
    ORL_RAISES;
}
