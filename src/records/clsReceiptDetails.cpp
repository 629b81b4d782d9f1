/*
 * Lets the user pick one item of a receipt and loads it into the record. Validate and the dialog
 * call the same stored procedure in three modes: "2" counts the items, "0" lists them in the
 * dialog, and "1" fetches the chosen one by the code the dialog returns.
 */
#include "records/clsReceiptDetails.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/forms/Seam.h"
#include "records/frmReceiptDetails.h"

bool clsReceiptDetails::Validate(const QString &referenceNumber)
{
    ORL_PROC("clsReceiptDetails.Validate");
    orl::db::Connection &cn = *module1::Connection;
    const QString search = QStringLiteral("billing..spCash_SearchReceiptDetails");
    // The third argument carries an item code only in mode "1"; the count here and the listing
    // pass "0".
    orl::db::Recordset count = cn.Call(search, {QStringLiteral("2"), referenceNumber, QStringLiteral("0")});
    // No row at all is an error, whereas a count of 0 is an ordinary answer that the user is told
    // about.
    if (count.eof())
        throw orl::AppError(3021, QStringLiteral("clsReceiptDetails"), QStringLiteral("The receipt's items were not counted."));
    const orl::db::Field n = count.Fields(QStringLiteral("RecCount"));
    if (n.IsNull() || n.toInt() <= 0) {
        orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    // The dialog is one shared instance that loads its grid inside Show, so RefNum and Criteria
    // must be set before that call and the result read after it.
    frmReceiptDetails &list = frmReceiptDetails::Default();
    list.SearchCaption = QStringLiteral("Receipt Items");
    list.Criteria = QStringLiteral("0");
    list.RefNum = referenceNumber;
    list.Show();
    if (!list.Valid())
        return false;
    // The item is read afresh by its code; if it vanished while the listing was open, an error is
    // raised, so false keeps meaning that nothing was chosen.
    orl::db::Recordset rs = cn.Call(search, {QStringLiteral("1"), referenceNumber, list.ResultCode()});
    if (rs.eof())
        throw orl::AppError(3021, QStringLiteral("clsReceiptDetails"), QStringLiteral("The chosen item is no longer there."));
    auto text = [&rs](const char *c) { return rs.text(QString::fromLatin1(c)); };
    auto money = [&rs](const char *c) {
        const orl::db::Field f = rs.Fields(QString::fromLatin1(c));
        return f.IsNull() ? orl::Money() : f.toMoney();
    };
    const QString assess = text("AssessID"), slip = text("ChargeSlip"), revenue = text("RevenueID"),
                  item = text("ItemID"), exam = text("ExamName");
    const orl::Money amount = money("Amount");
    const QString discountType = text("DiscountType");
    const orl::Money discount = money("DiscountAmount"), net = money("NetAmount");
    const QString id = text("IDNum");
    const orl::db::Field q = rs.Fields(QStringLiteral("Quantity"));
    const float quantity = q.IsNull() ? 0.0f : float(q.toDouble());
    const QString source = text("SourceID"), request = text("RequestDocID"), reference = text("ReferenceCode"),
                  location = text("LocationID");
    // Every column read before any property changes, so a failed read leaves
    // the record as it was.
    AssessID = assess;
    ChargeSlip = slip;
    RevenueID = revenue;
    ItemID = item;
    ExamName = exam;
    Amount = amount;
    DiscountType = discountType;
    DiscountAmount = discount;
    NetAmount = net;
    IDNum = id;
    Quantity = quantity;
    SourceID = source;
    RequestDocID = request;
    ReferenceCode = reference;
    LocationID = location;
    return true;
    ORL_RAISES;
}
