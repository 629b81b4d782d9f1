/*
 * Finds a location and the cost center and input VAT account linked to it. Load fixes LocationID,
 * and CostCenters uses it both to judge whether the links it holds still fit and to read new ones.
 */
#include "purchases/clsInvLocation.h"

#include "core/ErrTrail.h"
#include "core/module1.h"

clsCostCenterLocation &clsCostCentersLocations::Add(const QString &locationID, const QString &cstCtr,
                                                    const QString &inputTaxCode, const QString &key)
{
    ORL_PROC("clsCostCentersLocations.Add");
    // The braces follow the field order of the struct, cost center before location, unlike the
    // parameters; both are text, so a swap would compile unnoticed.
    HisCollection<clsCostCenterLocation>::Add({cstCtr, locationID, inputTaxCode}, key);
    return Item(int(Count()));
    ORL_RAISES;
}

void clsCostCentersLocations::LoadCostCenters(const QString &locationID)
{
    ORL_PROC("clsCostCentersLocations.LoadCostCenters");
    clear();
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select * from CSTCTRLOCATION where LocationID = ?"), {locationID});
    if (!rs.eof())
        Add(locationID, rs.text(QStringLiteral("CstCtr")), rs.text(QStringLiteral("InputTaxCode")));
    ORL_RAISES;
}

void clsInvLocation::Load(const QString &locationID)
{
    ORL_PROC("clsInvLocation.Load");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select * from INVENTORY..tbInvLocation where LocationID = ?"), {locationID});
    if (!rs.eof()) {
        LocationID = locationID;
        Location = rs.text(QStringLiteral("Location"));
    }
    ORL_RAISES;
}

clsCostCentersLocations &clsInvLocation::CostCenters()
{
    if (!costCenters_)
        costCenters_ = std::make_shared<clsCostCentersLocations>();
    // An empty list cannot show which location it was read for, so it is read again at every call.
    if (costCenters_->Count() > 0 && costCenters_->Item(1).LocationID == LocationID)
        return *costCenters_;
    costCenters_->LoadCostCenters(LocationID);
    return *costCenters_;
}
