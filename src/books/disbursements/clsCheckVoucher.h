#pragma once
// The read side of saved check vouchers: the lists of pending, posted and one
// vendor's vouchers, a voucher's journal and invoice lines, one voucher by
// number, and the two pickers of a voucher number. Holds no state.
#include "books/disbursements/clsCDB.h"
#include "books/payables/clsAP.h"

#include <QVariantList>

class clsCheckVoucher {
public:
    // The picked number, or "" when nothing was picked. Not looked up.
    QString ListPending();
    QString ListCVs();

    clsCDBCollection GetPendingCheckVouchers();
    clsCDBCollection GetPostedCheckVouchers(const QString &period);
    // The newest 5000 uncancelled vouchers of the vendor (every vendor when empty).
    clsCDBCollection GetCheckVouchers(const QString &vendorID);
    clsCDBDTCollection GetVoucherDetails(const QString &cvNo);
    std::vector<std::shared_ptr<clsInvoice>> GetInvoicesByVoucher(const QString &cvNo);
    // Null when the number is not in CDB.
    std::shared_ptr<clsCDB> GetVoucherByNumber(const QString &cvNo);

    struct Query {
        QString sql;
        QVariantList params;
    };
    // A voucher list's statement; a negative posted leaves the posted state
    // open, a top of 0 or less reads every row.
    static Query CollectionQuery(bool ascending, qint16 top, qint16 posted, const QString &period,
                                 const QString &vendor);

private:
    clsCDBCollection GetCollection(const Query &query);
    QString pick(const QString &query);
};
