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
// document pays it. The rows of one voucher count together; the document's
// own links (`document` in the check voucher series) are left out of the
// balance, since the save replaces them; links of cancelled check vouchers
// and journal batches pay nothing. `negativeRaises`: a negative amount (a
// debit memo raising a balance) needs no balance.
QString paymentsBeyondBalance(orl::db::Connection &cn, const QString &document, const std::vector<Payment> &payments,
                              bool negativeRaises);

} // namespace cdbbook
