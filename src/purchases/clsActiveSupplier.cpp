/*
 * Finds an active supplier by exact code or by the start of the name. Validate runs the
 * interactive lookup and Search a silent exact one; both fill the fields through take.
 */
#include "purchases/clsActiveSupplier.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "purchases/LikePrefix.h"

QString clsActiveSupplier::sp_Search(int mode) const
{
    // The listing and the count test the same name prefix, so the count agrees with what the
    // listing shows.
    switch (mode) {
    case 0:
        return QStringLiteral("select DisplayName as Description, Code from ActiveSuppliers where SupplierName like ") +
               purchases::listingPrefixPattern() + QStringLiteral(" order by SupplierName");
    case 1:
        return QStringLiteral("select SupplierID, SupplierName, Source from ActiveSuppliers where Code = ?");
    case 2:
        return QStringLiteral("select count(*) as RecCount from ActiveSuppliers where SupplierName like ? ESCAPE '\\'");
    default:
        return QString();
    }
}

bool clsActiveSupplier::take(const orl::db::Recordset &rs)
{
    // Past the last row nothing is changed, Source included.
    if (!takeSupplier(rs))
        return false;
    Source = rs.text(QStringLiteral("Source"));
    return true;
}

bool clsActiveSupplier::Validate(const QString &criteria)
{
    ORL_PROC("clsActiveSupplier.Validate");
    return purchases::RunPrefixLookup(criteria, sp_Search(1), sp_Search(2), QStringLiteral("Supplier"), sp_Search(0),
                                      [this](const orl::db::Recordset &rs) { return take(rs); });
    ORL_RAISES;
}

void clsActiveSupplier::Search(const QString &criteria)
{
    ORL_PROC("clsActiveSupplier.Search");
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(1), {criteria});
    // Exactly one row counts as found; with none or several, the earlier code and name stay.
    Found = rs.RecordCount() == 1 && take(rs);
    ORL_RAISES;
}
