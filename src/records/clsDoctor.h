#pragma once
// The doctor lookup over the hospital's doctor table: a doctor code typed in
// full is taken at once, the beginning of a last name goes through the
// "Doctors" listing; Search looks up a known code without any dialog.
#include <QString>

namespace orl::db {
class Recordset;
}

class clsDoctor {
public:
    // The vendor code the doctor table holds for the doctor.
    QString VendorID;
    // Set by Search only.
    bool Found = false;
    // Last name, ", ", first name, " ", middle name.
    QString Doctor;
    QString DoctorID;

    // True with the doctor found or chosen; "Item does not exists." when the
    // text is no code and begins no last name. An empty text lists every
    // doctor. The text is taken as typed.
    bool Validate(const QString &criteria);
    // The doctor of exactly this code; Found tells, and the properties keep
    // their values when nothing is found.
    void Search(const QString &criteria);

private:
    QString sp_Search(int mode, const QString &text) const;
    bool copyRow(const orl::db::Recordset &rs);
};
