/*
 * Fills a list with check vouchers and sorts it by value instead of by text. Fill writes the text
 * to read and, for dates, amounts and counts, a typed value under Qt::UserRole as well. Sorter
 * picks the column and direction of a header click; Qt then orders the rows through Row's
 * operator<, which reads those values. InitColumns must have built the columns before Fill runs.
 */
#include "books/disbursements/CVListRows.h"

#include "controls/Formats.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace cvlist {
namespace {
class Row : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        // Qt passes no column to the comparison, so the row asks its tree which one is being
        // sorted.
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(c, Qt::UserRole), b = other.data(c, Qt::UserRole);
        if (a.isValid() && b.isValid()) {
            if (a.typeId() == QMetaType::QDate)
                return a.toDate() < b.toDate();
            // Amounts and counts are both kept as integers; as text, "10" would come before "9".
            return a.toLongLong() < b.toLongLong();
        }
        // A row with a value sorts before one without.
        if (a.isValid() != b.isValid())
            return a.isValid();
        return text(c).compare(other.text(c), Qt::CaseInsensitive) < 0;
    }
};
} // namespace

void InitColumns(QTreeWidget *list)
{
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setColumnCount(10);
    list->setHeaderLabels({QStringLiteral("Voucher"), QStringLiteral("Key"), QStringLiteral("Voucher Date"),
                           QStringLiteral("Payee"), QStringLiteral("Amount"), QStringLiteral("Particulars"),
                           QStringLiteral("Check No."), QStringLiteral("Check Date"), QStringLiteral("Paid AP"),
                           QStringLiteral("Various Dr")});
    // In twips, 1440 to the inch; 0 hides the column, whose text SelectedKey can still read.
    const int widths[10] = {2000, 0, 1440, 3440, 2000, 3440, 1440, 1440, 1440, 1440};
    for (int c = 0; c < 10; ++c) {
        list->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            list->setColumnWidth(c, orl::forms::tx(widths[c]));
    }
    list->headerItem()->setTextAlignment(Amount, Qt::AlignRight | Qt::AlignVCenter);
    list->header()->setSectionsClickable(true);
}

void Fill(QTreeWidget *list, const clsCDBCollection &records, bool checkable)
{
    // Ticks and selection go with the old rows, and no sort is applied here: Sorter::reapply
    // brings a chosen order back.
    list->clear();
    const bool printed = module1::Parameters().UsePrintCVNo();
    for (const auto &[key, rec] : records) {
        auto *it = new Row(list);
        it->setText(Voucher, printed ? rec->PrintCVNo : rec->CVNo);
        it->setText(Key, rec->Key);
        const QDate d = orl::controls::readDate(rec->CV_Date);
        it->setText(Date, d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : rec->CV_Date);
        // An unreadable date gets no value, so its row follows the dated ones in an ascending sort
        // and leads in a descending one.
        if (d.isValid())
            it->setData(Date, Qt::UserRole, d);
        it->setText(Payee, rec->Payee);
        it->setText(Amount, module1::FormatAmount(rec->CVAmt));
        it->setData(Amount, Qt::UserRole, rec->CVAmt.raw());
        it->setTextAlignment(Amount, Qt::AlignRight | Qt::AlignVCenter);
        it->setText(Particular, rec->Particular);
        it->setText(CheckNo, rec->CheckNo);
        it->setText(CheckDate, rec->CheckDate);
        const QDate cd = orl::controls::readDate(rec->CheckDate);
        if (cd.isValid())
            it->setData(CheckDate, Qt::UserRole, cd);
        it->setText(Paid, QString::number(rec->PaidVouchers));
        it->setData(Paid, Qt::UserRole, qint64(rec->PaidVouchers));
        it->setText(Various, rec->IsVariousDr ? QStringLiteral("Y") : QString());
        if (checkable)
            it->setCheckState(Voucher, Qt::Unchecked);
    }
}

QString SelectedKey(const QTreeWidget *list)
{
    QTreeWidgetItem *it = list->currentItem();
    // An item can stay current after its selection is cleared, so both are tested.
    return it && it->isSelected() ? it->text(Key) : QString();
}

void Sorter::click(QTreeWidget *list, int c)
{
    // The turn ignores which column is clicked: with firstDescending false, a first click on
    // Amount sorts upwards and a following one on Payee downwards.
    descending = column >= 0 ? !descending : firstDescending;
    column = c;
    reapply(list);
}

void Sorter::reapply(QTreeWidget *list) const
{
    if (column < 0)
        return;
    list->setSortingEnabled(false);
    list->sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace cvlist
