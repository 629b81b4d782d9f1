/*
 * Hands the table, its code and description columns and the listing title to the shared
 * OrgUnitRecord lookup.
 */
#include "records/clsRevenueCenter.h"

namespace {
const orl::records::OrgUnitTable kRevenueCenters{"clsRevenueCenter", QStringLiteral("REVCTR"), QStringLiteral("RevCtr"),
                                                 QStringLiteral("Description"), QStringLiteral("Revenue Center")};
} // namespace

clsRevenueCenter::clsRevenueCenter() : OrgUnitRecord(kRevenueCenters) {}
