#pragma once
// The header of a fixed-asset delivery, one row of FIXEDASSET..tbFACAHeader
// keyed by its delivery number (CANum): supplier and vendor link, purchase
// order terms, the department of its first detail line with one (and that
// department's cost center), the capital-goods input VAT account when the
// fixed-asset journal books VAT.
#include "purchases/IInvHeader.h"

class clsFAHeader : public IInvHeader {
public:
    void Load(orl::db::Connection &conn, const QString &recordNumber) override;
    void MarkAsPaid(orl::db::Connection &conn, const QString &voucher) override;
    QString CurrentVoucher(orl::db::Connection &conn) const override;

protected:
    std::shared_ptr<IInvReferences> makeReferences() const override;

private:
    QString GetDescription(const QString &deliveryNumber, orl::db::Connection &conn) const;
};
