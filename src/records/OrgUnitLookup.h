#pragma once
// What the three organisation-unit lookups share: one table, its code column
// and its name column, looked up by the lookup protocol. An exact code is
// taken at once, a name prefix ("%" and "_" keep their meaning) goes through
// the shared listing, and every typed text reaches the database bound.
#include "records/CodeRecord.h"

#include <QString>

namespace orl::records {

struct OrgUnitTable {
    const char *object;   // the class, as the error trail names it; nullptr: failures pass on as they are
    QString table;        // CSTCTR, REVCTR, DEPARTMENTS
    QString code;         // its key: CstCtr, RevCtr, Code
    QString name;         // the column the prefix is matched against: Description, Department
    QString caption;      // the listing's caption
};

class OrgUnitRecord : public CodeRecord {
public:
    // True with the unit found or chosen; "Item does not exists." when the
    // text is no code and begins no name. On false Code and Description keep
    // their values.
    bool Validate(const QString &criteria);
    // The unit of exactly this code, without any dialog; Found tells, and
    // Code and Description keep their values when there is none.
    void Search(const QString &criteria);

protected:
    explicit OrgUnitRecord(const OrgUnitTable &table) : t_(table) {}
    // The name of the unit of the code with its outer blanks dropped; "" when none.
    QString nameOf(const QString &code, const char *procedure) const;

private:
    const OrgUnitTable &t_;
};

} // namespace orl::records
