#pragma once
// An inventory location (INVENTORY..tbInvLocation) with its link to a cost
// center and an input VAT account (CSTCTRLOCATION). The link is read on
// demand: again whenever the location changed or has no link.
#include "records/HisCollection.h"

#include <QString>
#include <memory>

struct clsCostCenterLocation {
    QString CstCtr;
    QString LocationID;
    QString InputTaxCode;
};

class clsCostCentersLocations : public HisCollection<clsCostCenterLocation> {
public:
    clsCostCenterLocation &Add(const QString &locationID, const QString &cstCtr, const QString &inputTaxCode,
                               const QString &key = QString());
    // Replaces the links by the first link row of the location, if any.
    void LoadCostCenters(const QString &locationID);
};

class clsInvLocation {
public:
    // Set only when the location exists; empty on a new record.
    QString LocationID;
    QString Location;

    // Reads the location; nothing changes when the code names none.
    void Load(const QString &locationID);
    // The location's links, read again when they are not this location's.
    clsCostCentersLocations &CostCenters();
    void setCostCenters(std::shared_ptr<clsCostCentersLocations> links) { costCenters_ = std::move(links); }

private:
    std::shared_ptr<clsCostCentersLocations> costCenters_;
};
