/*
 * Ties the shared organisation-unit lookup to the cost centers and joins a center's name to an
 * account title.
 */
#include "records/clsCostCenter.h"

namespace {
// The base class keeps a reference to this table, so it must outlive the lookups.
const orl::records::OrgUnitTable kCostCenters{"clsCostCenter", QStringLiteral("CSTCTR"), QStringLiteral("CstCtr"),
                                              QStringLiteral("Description"), QStringLiteral("Cost Center")};
} // namespace

clsCostCenter::clsCostCenter() : OrgUnitRecord(kCostCenters) {}

QString clsCostCenter::TitleWith(const QString &accountTitle) const
{
    const QString name = Description.trimmed();
    // With the center "Ward", the title "Rent - WARD " comes back unchanged.
    if (name.isEmpty() || accountTitle.trimmed().endsWith(QStringLiteral(" - ") + name, Qt::CaseInsensitive))
        return accountTitle;
    return accountTitle + QStringLiteral(" - ") + Description;
}
