#pragma once
// The journal of a suppliers' AP voucher, computed from its invoice rows and
// the advances it applies, never typed: a debit per purchase account and
// department, the credit-memo lines, input VAT per input-tax account, free
// goods, discounts (under discount accounts), withholding, the advances,
// donations, and the payable that balances them.
#include "platform/base/Money.h"

#include <QString>

#include <functional>

class ctlGrid;
class QTreeWidget;

namespace payables::purchase {

// The columns of the suppliers' invoice grid.
enum InvCol : qint16 {
    invNo = 0, invClassID, invClassName, invLocationID, invLocation, invDrCode, invDrDesc, invInvoice, invRR, invPO,
    invDate, invAmount, invRecordNo, invDiscount, invDocDiscount, invVatPct, invVAT, invRRAmount, invTaxable, invATC,
    invTaxGL, invTaxDesc, invWtxPct, invWithheld, invNet, invDrDept, invITX, invDonation, invFreeGoods, invPurchType
};

// Writes the journal over `accounts` (the journal grid of VoucherJournal) and
// returns the payable. A line on an account with departments takes its own
// department, else `defaultDept`; the payable is credited, also when
// negative, to `payableAccount()`, asked only when there is a payable.
orl::Money writeJournal(const ctlGrid *invoices, const QTreeWidget *advances, ctlGrid *accounts,
                        const QString &defaultDept, const std::function<QString()> &payableAccount);

} // namespace payables::purchase
