#pragma once
// The journal of a suppliers' AP voucher, computed from its invoice rows and
// the advances it applies, never typed: a debit per purchase account and
// department, the credit-memo lines, input VAT per input-tax account, free
// goods, discounts (under discount accounts), withholding, the advances,
// donations, and the payable that balances them.
#include "books/payables/VoucherJournal.h"
#include "platform/base/Money.h"

#include <QString>

#include <functional>
#include <vector>

class ctlGrid;
class QTreeWidget;

namespace payables::purchase {

// The columns of the suppliers' invoice grid.
enum InvCol : qint16 {
    invNo = 0, invClassID, invClassName, invLocationID, invLocation, invDrCode, invDrDesc, invInvoice, invRR, invPO,
    invDate, invAmount, invRecordNo, invDiscount, invDocDiscount, invVatPct, invVAT, invRRAmount, invTaxable, invATC,
    invTaxGL, invTaxDesc, invWtxPct, invWithheld, invNet, invDrDept, invITX, invDonation, invFreeGoods, invPurchType
};

// Whether the row's goods carry withholding: free goods and donations are
// paid for by nobody, so no tax is withheld on them.
bool carriesWithholding(const ctlGrid *invoices, qint16 row);

// Writes the journal over `accounts` (the journal grid of VoucherJournal) and
// returns the payable. A line on an account with departments takes its own
// department, else `defaultDept`; the payable is credited, also when
// negative, to `payableAccount()`, asked only when there is a payable.
// Each line is written to the cent: the lines of the documents' cost add up
// to the documents' own net cost (the remainder of their roundings on the
// largest debit), the withholding is each row's rounded to the cent, and the
// payable is what they leave. `kinds` receives what made each line, by row
// from 1.
orl::Money writeJournal(const ctlGrid *invoices, const QTreeWidget *advances, ctlGrid *accounts,
                        const QString &defaultDept, const std::function<QString()> &payableAccount,
                        std::vector<LineKind> &kinds);

} // namespace payables::purchase
