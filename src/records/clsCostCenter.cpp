#include "records/clsCostCenter.h"

namespace {
const orl::records::OrgUnitTable kCostCenters{"clsCostCenter", QStringLiteral("CSTCTR"), QStringLiteral("CstCtr"),
                                              QStringLiteral("Description"), QStringLiteral("Cost Center")};
} // namespace

clsCostCenter::clsCostCenter() : OrgUnitRecord(kCostCenters) {}
