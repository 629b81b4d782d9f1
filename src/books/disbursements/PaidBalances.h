#pragma once
// The open balances of AP vouchers as a paying document's save finds them:
// read inside its transaction, so that what another workstation paid,
// cancelled or removed since the window loaded the vouchers is counted.
#include "platform/base/Money.h"

#include <QString>
#include <vector>

namespace orl::db {
class Connection;
}

namespace cdbbook {

struct Payment {
    QString voucher;
    orl::Money amount;
};

// The first refusal, or an empty text when every voucher can take what the
// document pays it, by the books' one test (payables::paymentsRefused): the
// rows of one voucher and of the credit memos on it count together; the
// document's own links (`document` in the check voucher series) are left out
// of the balance, since the save replaces them. `negativeRaises`: a debit
// memo may give back to a voucher what was paid of it.
QString paymentsBeyondBalance(orl::db::Connection &cn, const QString &document, const std::vector<Payment> &payments,
                              bool negativeRaises);

} // namespace cdbbook
