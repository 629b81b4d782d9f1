#include "books/payables/VoucherHeader.h"

#include "core/Module2.h"
#include "core/module1.h"

namespace payables {

void writeVoucherHeader(const VoucherHeader &h, const PrintedNumber &number)
{
    // The header's command logs it as added or edited, read before its row is written.
    const module1::Command row = Module2::Query_Update_AP(
        h.vendor, h.voucher, h.date.toString(QStringLiteral("yyyy-MM-dd")), h.termsID, h.dueDate, h.particulars,
        h.amount, h.payee, h.period, module1::EmployeeCode, h.trade, h.payableType, false, h.account, h.fromPurchases,
        h.department, QString(), h.storedTransDate, h.modeOfPayment, h.documents[0], h.documents[1], h.documents[2],
        h.documents[3], h.documents[4], h.documents[5], h.otherDocuments, h.claimedNew);
    row.Execute();
    Module2::Query_Insert_AP2(h.voucher, number.printed, number.year, number.month, number.series).Execute();
}

} // namespace payables
