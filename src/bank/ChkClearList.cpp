/*
 * Builds and marks the transaction list that two windows share, and asks before changes are
 * dropped. A window sets its columns up with setColumns; fillList then walks a recordset once,
 * makes each row's common cells and hands the row to the window's callback. dateText and
 * amountText turn stored fields, Null included, into cell text, and markClearing ticks and colours
 * a row from its clearing date. markClearing ticks column 0 by kTick while fillList ticks the
 * column named in RowColumns, so a window using both has to give them the same column.
 */
#include "bank/ChkClearList.h"

#include "core/module1.h"
#include "platform/db/Recordset.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QBoxLayout>
#include <QColor>
#include <QDate>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>

namespace chkclear {

namespace {
// Columns of both lists that come before the particulars.
constexpr int kTick = 0;
constexpr int kParticular = 1;
} // namespace

// Year first, so sorting the cells as text also sorts the dates: 2024-02-01 comes before
// 2024-10-01.
const QString kIso = QStringLiteral("yyyy-MM-dd");

QString dateText(const orl::db::Field &f)
{
    return f.IsNull() || f.toString().trimmed().isEmpty() ? QString() : f.toDate().toString(kIso);
}

void fillList(QTreeWidget *list, orl::db::Recordset &rs, RowColumns columns,
              const std::function<void(QTreeWidgetItem *)> &row)
{
    list->clear();
    // Has to be read before the loop, which runs rs to its end.
    list->setEnabled(!rs.eof());
    for (; !rs.eof(); rs.MoveNext()) {
        if (rs.Fields(QStringLiteral("DocNum")).IsNull())
            continue;
        // Nothing owns the item yet; the list does once `row` adds it, so the callback must not
        // drop it.
        auto *item = new QTreeWidgetItem;
        item->setText(columns.outflow, amountText(rs.Fields(QStringLiteral("Credit"))));
        item->setText(columns.inflow, amountText(rs.Fields(QStringLiteral("Debit"))));
        item->setText(columns.seq, rs.text(QStringLiteral("SeqNo")));
        item->setText(columns.bankId, rs.text(QStringLiteral("BankId")));
        item->setTextAlignment(columns.outflow, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(columns.inflow, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A tree item shows a box only once it has a check state, so an unticked row needs one
        // too.
        item->setCheckState(columns.tick, Qt::Unchecked);
        // Comes last, so a tick the window sets here is not undone by the unticked state above.
        row(item);
    }
}

ListParts::ListParts()
    : sstabRecon(new QTabWidget), lvwChecks(new QTreeWidget), cmdSave(new QPushButton(QStringLiteral("&Save"))),
      cmdCancel(new QPushButton(QStringLiteral("&Cancel")))
{
    lvwChecks->setRootIsDecorated(false);
    lvwChecks->setUniformRowHeights(true);
    lvwChecks->setSelectionMode(QAbstractItemView::SingleSelection);
    sstabRecon->addTab(lvwChecks, QStringLiteral("Transactions"));
}

void ListParts::addSaveCancel(QBoxLayout *outer)
{
    auto *right = new QVBoxLayout;
    right->addWidget(cmdSave);
    right->addWidget(cmdCancel);
    right->addStretch();
    outer->addLayout(right);
}

void ListParts::sortOnHeading(int column)
{
    // Starts true, so the first click sorts ascending. One flag serves all headings: a click on
    // column 2 and then on column 3 sorts the second time descending.
    descending_ = !descending_;
    lvwChecks->sortItems(column, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString amountText(const orl::db::Field &f)
{
    const orl::Money m = f.IsNull() ? orl::Money() : f.toMoney();
    return m == orl::Money() ? QStringLiteral("-") : module1::FormatAmount(m);
}

void setColumns(QTreeWidget *list, std::initializer_list<const char *> heads, std::initializer_list<int> widths)
{
    const int count = static_cast<int>(heads.size());
    list->setColumnCount(count);
    QStringList labels;
    for (const char *h : heads)
        labels << QString::fromLatin1(h);
    list->setHeaderLabels(labels);
    int c = 0;
    for (int width : widths) {
        list->setColumnWidth(c, orl::forms::tx(width));
        // Heads and widths pair up by position, so a hidden column still needs its 0 in the list.
        list->setColumnHidden(c, width == 0);
        ++c;
    }
}

void highlight(QTreeWidgetItem *item, const QColor &colour, int columnCount)
{
    for (int c = kParticular; c < columnCount; ++c)
        item->setForeground(c, colour);
}

void markClearing(QTreeWidgetItem *item, const QDate &cleared, const QDate &asOf, int columnCount)
{
    if (!cleared.isValid())
        return;
    // With asOf 15 March 2024 the month starts on 1 March: a row cleared on 20 March turns blue
    // and stays unticked, one of 10 March is ticked and red, and one of 28 February is left as it
    // was.
    const QDate monthStart(asOf.year(), asOf.month(), 1);
    if (cleared > asOf) {
        highlight(item, QColor(0, 0, 255), columnCount);
    } else if (cleared >= monthStart) {
        item->setCheckState(kTick, Qt::Checked);
        highlight(item, QColor(255, 0, 0), columnCount);
    }
}

bool confirmCancel()
{
    return orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to cancel?"), orl::forms::YesNo,
                              orl::forms::Icon::Question, QStringLiteral("Warning")) == orl::forms::Yes;
}

} // namespace chkclear
