#pragma once
// The header of an inventory receiving report ("PU") or return to supplier
// ("RS"), one row of INVENTORY..tbInvRRHeader: its vendor and withholding
// code come from the supplier's first vendor link, its cost center and input
// VAT account from the location's first link, its amount from the server's
// totals (the negated net cost for a return).
#include "purchases/IInvHeader.h"

class clsInvHeader : public IInvHeader {
public:
    void Load(orl::db::Connection &conn, const QString &recordNumber) override;
    void MarkAsPaid(orl::db::Connection &conn, const QString &voucher) override;
    QString CurrentVoucher(orl::db::Connection &conn) const override;

protected:
    std::shared_ptr<IInvReferences> makeReferences() const override;
};
