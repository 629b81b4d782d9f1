/*
 * Turns typed text into one registration and keeps its fields as display text. ValidatePatient
 * calls the search procedure with the text; exactly one row is used directly, while any other
 * count opens the patient list, and the code chosen there is read back through the same procedure.
 * fill then copies the row into v_, where the getters read it by position.
 */
#include "hospital/clsPatientSearch.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "hospital/frmPatientList.h"

#include <QLocale>

namespace {
QString mdy(const QDateTime &t) { return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }
// The English locale keeps the AM/PM text the same on every workstation: 14:05 gives "02:05PM".
QString hm(const QDateTime &t)
{
    return t.isValid() ? QLocale(QLocale::English).toString(t.time(), QStringLiteral("hh:mmAP")) : QString();
}
} // namespace

clsPatientSearch::clsPatientSearch() : cn_(module1::Connection) {}

bool clsPatientSearch::ValidatePatient(const QString &text)
{
    ORL_PROC("clsPatientSearch.ValidatePatient");
    orl::db::Recordset rs = cn_->Call(QStringLiteral("sp_PatientSearch"), {QStringLiteral("1"), text, QString()});
    if (rs.RecordCount() != 1) {
        frmPatientList &list = frmPatientList::Default();
        list.ListCaption = QStringLiteral("Registered Outpatients");
        list.PatientRecord = text;
        list.PatientQuery = {QStringLiteral("sp_PatientSearch"), {QStringLiteral("#2"), QStringLiteral("#3"), QStringLiteral("#4")}};
        list.Show();
        // Without a choice v_ is not touched and still holds the registration loaded before.
        if (!list.Valid)
            return false;
        rs = cn_->Call(QStringLiteral("sp_PatientSearch"), {QStringLiteral("1"), list.ResultCode, QString()});
        // The registration picked may have gone meanwhile: nothing is found then.
        if (rs.eof())
            return false;
    }
    fill(rs);
    return true;
    ORL_RAISES;
}

void clsPatientSearch::fill(const orl::db::Recordset &rs)
{
    auto t = [&rs](const char *c) { return rs.text(QString::fromLatin1(c)); };
    const QDateTime adm = rs.Fields(QStringLiteral("AdmDate")).toDateTime();
    const QDateTime dcr = rs.Fields(QStringLiteral("DcrDate")).toDateTime();
    const QDateTime billed = rs.Fields(QStringLiteral("BillingDate")).toDateTime();
    const QString civil = t("CivilStatus");
    // The order must match the getters: values[7] and values[8] are the date and time of the same
    // adm value. A blank civil status becomes "1".
    const QString values[21] = {t("IDNum"), t("HospNum"), t("LastName"), t("FirstName"), t("MiddleName"), t("AccountNum"),
                                t("Company"), mdy(adm), hm(adm), mdy(dcr), hm(dcr), mdy(billed), t("Sex"), t("BirthDate"),
                                t("Age"), t("HouseStreet"), t("Barangay"), t("Town"), t("Province"),
                                civil.trimmed().isEmpty() ? QStringLiteral("1") : civil, t("CompanyClassID")};
    for (int i = 0; i < 21; ++i)
        v_[i] = values[i];
}
