#pragma once
// One AP voucher of the check voucher form's list of vouchers to pay. A busy
// supplier lists thousands of them: the row keeps its place in the rows read
// and makes each text when it is first asked for (the rows on screen when
// they are painted, a save or a total when it reads them), so the list shows
// its first screen without reading and formatting every row before it; the
// amount this document pays is read with the texts that show it. A
// text set on the row later (the amount to pay, what it leaves) stands over
// the one it would make. A row is unticked until it is ticked.
#include "platform/base/Money.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QTreeWidgetItem>
#include <memory>

namespace cdbbook {

class VoucherToPayItem : public QTreeWidgetItem {
public:
    // The rows read and the place of each column the list shows in them
    // (-1: not read); the account a voucher without one is shown under.
    struct Source {
        orl::db::Recordset rows;
        int voucher = -1, shown = -1, invoice = -1, payee = -1, bank = -1, voucherDate = -1, dueDate = -1,
            amount = -1, account = -1, paid = -1;
        QString defaultAccount;
    };

    // The voucher at `position` of the source's rows, with its balance,
    // which the list has read already.
    VoucherToPayItem(std::shared_ptr<const Source> source, int position, orl::Money balance);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    QString textOf(int column) const;
    QString read(int column) const;

    std::shared_ptr<const Source> source_;
    int position_;
    orl::Money balance_;
};

} // namespace cdbbook
