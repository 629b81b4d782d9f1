/*
 * Finds inventory suppliers by code or by the beginning of their name, and hands out their vendor
 * links. Validate and Search share the statements of sp_Search and pass the row found to
 * takeSupplier. Vendors works from SupplierID, so a supplier has to be found first.
 */
#include "purchases/clsSupplier.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "purchases/LikePrefix.h"
#include "purchases/clsSuppliersVendors.h"

clsSupplier::clsSupplier() = default;
clsSupplier::~clsSupplier() = default;

// The exact and count statements take the text bound; the listing's "##"
// is bound by the listing.
QString clsSupplier::sp_Search(int mode) const
{
    switch (mode) {
    case 0:
        return QStringLiteral("select SupplierName as Description, SupplierID as Code from INVENTORY..tbInvSupplier "
                              "where SupplierName like ") +
               purchases::listingPrefixPattern() + QStringLiteral(" order by SupplierName");
    case 1:
        return QStringLiteral("select SupplierID, SupplierName from INVENTORY..tbInvSupplier where SupplierID = ?");
    case 2:
        // The doubled backslash reaches the server as a single one, which lets \% and \_ in the
        // bound pattern match a literal percent sign or underscore.
        return QStringLiteral("select count(*) as RecCount from INVENTORY..tbInvSupplier "
                              "where SupplierName like ? ESCAPE '\\'");
    default:
        return QString();
    }
}

bool clsSupplier::Validate(const QString &criteria)
{
    ORL_PROC("clsSupplier.Validate");
    return purchases::RunPrefixLookup(criteria, sp_Search(1), sp_Search(2), QStringLiteral("Supplier"), sp_Search(0),
                                      [this](const orl::db::Recordset &rs) { return takeSupplier(rs); });
    ORL_RAISES;
}

void clsSupplier::Search(const QString &criteria)
{
    ORL_PROC("clsSupplier.Search");
    orl::db::Recordset rs = module1::Connection->Open(sp_Search(1), {criteria});
    // The row count is tested first, so with no row, or with several, takeSupplier does not run.
    Found = rs.RecordCount() == 1 && takeSupplier(rs);
    ORL_RAISES;
}

clsSuppliersVendors &clsSupplier::Vendors()
{
    if (!vendors_)
        vendors_ = std::make_shared<clsSuppliersVendors>();
    // Item counts from 1 and needs the Count test before it. The first link can speak for the rest
    // because LoadVendors gives them all the same supplier code.
    if (vendors_->Count() > 0 && vendors_->Item(1).SupplierID == SupplierID)
        return *vendors_;
    // A collection given through setVendors is refilled in place, so its other holders see the new
    // links too.
    vendors_->LoadVendors(SupplierID);
    return *vendors_;
}

void clsSupplier::setVendors(std::shared_ptr<clsSuppliersVendors> vendors)
{
    vendors_ = std::move(vendors);
}
