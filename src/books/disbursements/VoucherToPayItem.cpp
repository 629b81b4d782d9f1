/*
 * Supplies the texts of one voucher row on demand from rows shared with the other items of the
 * list. data() prefers what was stored on the item and otherwise has textOf format the value read
 * at this item's position. setData stores over it, and from then on the stored value wins for that
 * column. The shared source is const and held by shared pointer, so the rows live as long as an
 * item still needs them.
 */
#include "books/disbursements/VoucherToPayItem.h"

#include "books/disbursements/ChkVoucherEntryGrids.h"
#include "controls/Formats.h"
#include "core/module1_text.h"

namespace cdbbook {

using namespace cvegrid;

VoucherToPayItem::VoucherToPayItem(std::shared_ptr<const Source> source, int position, orl::Money balance)
    : QTreeWidgetItem(UserType), source_(std::move(source)), position_(position), balance_(balance)
{
    setFlags(flags() | Qt::ItemIsUserCheckable);
}

QVariant VoucherToPayItem::data(int column, int role) const
{
    // What was set on the row holds; what never was is made from the read.
    QVariant set = QTreeWidgetItem::data(column, role);
    // An empty text that was set is still a valid QVariant, so a cell cleared on purpose stays
    // blank and does not fall back to the amount read.
    if (set.isValid())
        return set;
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= vcVoucher && column <= vcAcct)
        return textOf(column);
    if (role == Qt::CheckStateRole && column == vcTick)
        return QVariant::fromValue(Qt::Unchecked);
    return set;
}

void VoucherToPayItem::setData(int column, int role, const QVariant &value)
{
    // A row starts unticked without storing it; unticking it then changes
    // nothing, as it would on a row that stored it.
    if (role == Qt::CheckStateRole && column == vcTick && !QTreeWidgetItem::data(column, role).isValid() &&
        value.toInt() == Qt::Unchecked)
        return;
    // Once a tick is stored, the test above no longer applies, so a later untick is stored too and
    // replaces it.
    QTreeWidgetItem::setData(column, role, value);
}

QString VoucherToPayItem::read(int column) const
{
    // A column the query did not bring has index -1 and reads as empty.
    return column >= 0 ? source_->rows.fieldAt(position_, column).toString() : QString();
}

QString VoucherToPayItem::textOf(int column) const
{
    switch (column) {
    case vcVoucher: {
        const QString shown = read(source_->shown);
        return shown.isEmpty() ? read(source_->voucher) : shown;
    }
    case vcAPVNo:
        return read(source_->voucher);
    case vcInvoice:
        return read(source_->invoice);
    case vcPayee:
        return read(source_->payee);
    case vcBankAcct:
        return read(source_->bank);
    case vcAPVDate:
    case vcDueDate: {
        // The first ten characters are the date part, so a stored time does not spoil the reading;
        // a date that cannot be read shows as blank.
        const QDate d = orl::controls::readDate(read(column == vcAPVDate ? source_->voucherDate : source_->dueDate).left(10));
        return d.isValid() ? orl::controls::shortDate(d) : QString();
    }
    case vcOrig:
        return module1::FormatAmount(source_->rows.fieldAt(position_, source_->amount).toMoney());
    case vcBalance:
        return module1::FormatAmount(balance_);
    case vcToPay:
    case vcLeft: {
        // Both columns stay blank unless the amount paid is above zero. With a balance of 1000 and
        // 300 paid, one shows 300 and the other 700.
        const orl::Money paid = source_->rows.fieldAt(position_, source_->paid).toMoney();
        if (!(paid > orl::Money()))
            return QString();
        return module1::FormatAmount(column == vcToPay ? paid : balance_ - paid);
    }
    case vcAcct: {
        const QString account = read(source_->account);
        return account.isEmpty() ? source_->defaultAccount : account;
    }
    default:
        return QString();
    }
}

} // namespace cdbbook
