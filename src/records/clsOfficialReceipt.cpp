/*
 * Loads one receipt through a stored procedure and, when the row names a principal receipt,
 * fetches its remit date with a second query. A reference number without a row empties the record
 * through clear, so nothing of an earlier receipt remains.
 */
#include "records/clsOfficialReceipt.h"

#include "core/ErrTrail.h"
#include "core/module1.h"

// A property that RetrieveReceipt fills must be listed here too, or a failed lookup would still
// show the previous receipt's value.
void clsOfficialReceipt::clear()
{
    for (QString *t : {&RefNum, &TransDate, &CutOffDate, &CheckNum, &Bank, &PMO, &UserID, &IDNum, &HospNum, &PaymentFrom,
                       &PaymentType, &PaymentCode, &PaymentFor, &Status, &CancelDate, &Shift, &PrincipalOR, &Batch,
                       &AccountNum, &DoctorOR, &RemitDate})
        t->clear();
    Amount = CashAmount = CardAmount = CheckAmount = PMOAmount = orl::Money();
    ReceiptFound = false;
}

void clsOfficialReceipt::RetrieveReceipt(const QString &referenceNumber)
{
    ORL_PROC("clsOfficialReceipt.RetrieveReceipt");
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("Billing..spCash_LoadReceiptDetails"), {referenceNumber});
    if (rs.eof()) {
        clear();
        return;
    }
    auto text = [&rs](const char *column) { return rs.text(QString::fromLatin1(column)); };
    // A Null amount reads as a default Money; toMoney is asked only of a field with a value.
    auto money = [&rs](const char *column) {
        const orl::db::Field f = rs.Fields(QString::fromLatin1(column));
        return f.IsNull() ? orl::Money() : f.toMoney();
    };
    RefNum = text("RefNum");
    TransDate = text("TransDate");
    CutOffDate = text("CutOffDate");
    Amount = money("Amount");
    CashAmount = money("CashAmount");
    CardAmount = money("CardAmount");
    CheckNum = text("CheckNum");
    Bank = text("Bank");
    CheckAmount = money("CheckAmount");
    PMO = text("PMO");
    PMOAmount = money("PMOAmount");
    UserID = text("UserID");
    IDNum = text("IDNum");
    HospNum = text("HospNum");
    PaymentFrom = text("PaymentFrom");
    PaymentType = text("PaymentType");
    // PaymentCode comes from the column PrintType, and DoctorOR below from DoctorsOR; the other
    // properties share their column's name.
    PaymentCode = text("PrintType");
    PaymentFor = text("PaymentFor");
    Status = text("Status");
    CancelDate = text("CancelDate");
    Shift = text("Shift");
    PrincipalOR = text("PrincipalOR");
    Batch = text("Batch");
    AccountNum = text("AccountNum");
    DoctorOR = text("DoctorsOR");
    ReceiptFound = true;
    // Cleared before the second query, since a receipt without a principal receipt would otherwise
    // keep the date read for the one before.
    RemitDate.clear();
    if (!PrincipalOR.isEmpty()) {
        orl::db::Recordset remit = module1::Connection->Open(
            QStringLiteral("select * from tbCashPrincipalOR where PrincipalOR = ?"), {PrincipalOR});
        if (!remit.eof())
            RemitDate = remit.text(QStringLiteral("RemitDate"));
    }
    ORL_RAISES;
}
