/*
 * Reads the hospital's tax registration from the first row of tbBIRRegistration into public
 * fields, once on construction and again whenever Load is called.
 */
#include "settings/clsBirSettings.h"
#include "core/ErrTrail.h"
#include "core/module1.h"

clsBirSettings::clsBirSettings()
{
    Load();
}

void clsBirSettings::Load()
{
    ORL_PROC("clsBirSettings.Load");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("select * from tbBIRRegistration"));
    // With no row the fields keep what they held: empty after construction, the earlier values on
    // a later Load.
    if (!rs.eof()) {
        QString digits = rs.text(QStringLiteral("TIN"));
        digits.remove(u'-');
        TIN = digits.left(9);
        // The zeros in front pad a short or absent branch and the last four characters are kept:
        // "123-456-789-001" gives "0001", a bare nine-digit TIN "0000", and a five-digit branch
        // "00012" gives "0012".
        BranchCode = (QStringLiteral("0000") + digits.mid(9, 5)).right(4);
        RegisteredName = rs.text(QStringLiteral("RegisteredName"));
        LastName = rs.text(QStringLiteral("LastName"));
        FirstName = rs.text(QStringLiteral("FirstName"));
        MiddleName = rs.text(QStringLiteral("MiddleName"));
        TradeName = rs.text(QStringLiteral("TradeName"));
        Address1 = rs.text(QStringLiteral("Address1"));
        Address2 = rs.text(QStringLiteral("Address2"));
        RDOCode = rs.text(QStringLiteral("RDOCode"));
        Representative = rs.text(QStringLiteral("Representative"));
        RepresentativeTitle = rs.text(QStringLiteral("RepresentativeTitle"));
        ZipCode = rs.text(QStringLiteral("ZipCode"));
    }
    rs.Close();
    ORL_RAISES;
}
