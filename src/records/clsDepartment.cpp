/*
 * Ties the shared organisation-unit lookup to DEPARTMENTS; the null object name switches the error
 * trail off.
 */
#include "records/clsDepartment.h"

namespace {
const orl::records::OrgUnitTable kDepartments{nullptr, QStringLiteral("DEPARTMENTS"), QStringLiteral("Code"),
                                              QStringLiteral("Department"), QStringLiteral("Department")};
} // namespace

clsDepartment::clsDepartment() : OrgUnitRecord(kDepartments) {}
