/*
 * Fills the collection with the active doctors linked to one vendor, replacing its earlier
 * content.
 */
#include "records/clsDoctorsHIS.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/db/Recordset.h"

void clsDoctorsHIS::LoadVendorLink(const QString &vendorID)
{
    ORL_PROC("clsDoctorsHIS.LoadVendorLink");
    // Emptied before the query, so a failure to open it does not leave the previous vendor's
    // doctors behind.
    clear();
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select D.* from VENDDOCTOR V inner join BUILD_FILE..tbCoDoctor D on V.DoctorID = D.DoctorID "
                       "where D.Status = 'A' and V.VendorID = ?"),
        {vendorID});
    for (; !rs.eof(); rs.MoveNext()) {
        clsDoctorHIS d;
        d.DoctorID = rs.text(QStringLiteral("DoctorID"));
        const orl::db::Field wtax = rs.Fields(QStringLiteral("WithholdingTax"));
        // A null rate is stored as 0.
        d.WithholdingTax = wtax.IsNull() ? 0 : wtax.toDouble();
        const orl::db::Field vat = rs.Fields(QStringLiteral("VAT"));
        d.VAT = vat.IsNull() ? 0 : vat.toDouble();
        d.TinNum = rs.text(QStringLiteral("TinNum"));
        d.LastName = rs.text(QStringLiteral("LastName"));
        d.FirstName = rs.text(QStringLiteral("FirstName"));
        d.MiddleName = rs.text(QStringLiteral("MiddleName"));
        // Added without a key, so a record is reached by position only; the query sets no order.
        Add(d);
    }
    rs.Close();
    ORL_RAISES;
}
