/*
 * Holds one registration as text behind read-only getters. They give empty strings until
 * ValidatePatient has first succeeded.
 */
#pragma once
// A registration of the hospital found by admission number, or picked from
// the patient list when the typed text names none or several.
#include <QString>

namespace orl::db { class Connection; class Recordset; }

class clsPatientSearch {
public:
    clsPatientSearch();
    // On false the getters still answer with the previous registration, so test the result before
    // reading them.
    bool ValidatePatient(const QString &text);

    const QString &IDNumber() const { return v_[0]; }
    const QString &HospitalNumber() const { return v_[1]; }
    const QString &LastName() const { return v_[2]; }
    const QString &FirstName() const { return v_[3]; }
    const QString &MiddleName() const { return v_[4]; }
    const QString &AccountNum() const { return v_[5]; }
    const QString &Company() const { return v_[6]; }
    const QString &AdmDate() const { return v_[7]; }
    const QString &AdmTime() const { return v_[8]; }
    const QString &DcrDate() const { return v_[9]; }
    const QString &DcrTime() const { return v_[10]; }
    const QString &BillingDate() const { return v_[11]; }
    const QString &Sex() const { return v_[12]; }
    const QString &BirthDate() const { return v_[13]; }
    const QString &Age() const { return v_[14]; }
    const QString &HouseStreet() const { return v_[15]; }
    const QString &Barangay() const { return v_[16]; }
    const QString &Town() const { return v_[17]; }
    const QString &Province() const { return v_[18]; }
    const QString &CivilStatus() const { return v_[19]; }
    const QString &CompanyClassID() const { return v_[20]; }

private:
    void fill(const orl::db::Recordset &rs);
    // Copied from module1::Connection at construction, so that must be set by then; a later change
    // of it is not seen here.
    orl::db::Connection *cn_;
    // fill and the getters agree only by index, so a new field needs the array size, the loop in
    // fill and a getter changed together.
    QString v_[21];
};
