/*
 * Lists the items of one revenue code and lets the user give one item at a time another income
 * account, or none. RefreshList fills the list when the window first shows; cmdEdit_Click copies
 * the selected row into the frame below, where an account is typed or searched, and cmdSave_Click
 * stores it and updates that row in place. editItem_ carries the item's code from Edit to Save,
 * and while it is empty nothing is being edited. The stamps read along with the list let a save
 * notice one made elsewhere in the meantime.
 */
#include "hospital/frmRevenueItemsQEX.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "hospital/RevenueLinkFields.h"
#include "hospital/RevenueListParts.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace hospital::revenue;
using orl::forms::tx;

namespace {
// The order here is the order of the header labels and widths in RefreshList. The status column is
// hidden; it is kept so that a save can choose the row's picture without reading the item again.
enum SiteItemCol { qCode, qDesc, qAcct, qAcctDesc, qStatus };
} // namespace

frmRevenueItemsQEX::frmRevenueItemsQEX(QWidget *parent) : ListWindow(parent)
{
    setObjectName(QStringLiteral("frmRevenueItemsQEX"));
    setWindowTitle(QStringLiteral("Revenue Items"));
    auto *outer = new QVBoxLayout(this);
    // cmdEdit and Command4 are filled in through the pointers handed over here, so they can be
    // connected only after this call.
    lvwItemCodes = addListRow(outer, QStringLiteral("lvwItemCodes"), 9500,
                          {{&cmdEdit, "&Edit Entry", "cmdEdit"}, {&Command4, "&Close Window", "Command4"}});
    setList(lvwItemCodes, qCode);

    Frame1 = new QGroupBox;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const AccountRow account = addAccountRow(Frame1, QStringLiteral("Command5"), false);
    txtCode = account.code, cmdSearch = account.search, txtDesc = account.title;
    cmdSave = account.buttons.save, Command5 = account.buttons.ignore;
    outer->addWidget(Frame1);

    noDefaultButtons(this);
    connect(txtCode, &QLineEdit::returnPressed, this, [this] { txtCode_Enter(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(lvwItemCodes->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { orl::trail::guarded([this, c] { lvwItemCodes->sortItems(c, Qt::AscendingOrder); })(); });
    setStamps(QStringLiteral("tbCoRevenueItem"), QStringLiteral("Item"));
}

// Rebuilds the whole list from the stored rows. clear() deletes the row items, so a
// QTreeWidgetItem pointer taken before this call must not be used after it.
void frmRevenueItemsQEX::RefreshList()
{
    ORL_PROC("frmRevenueItemsQEX.RefreshList");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvwItemCodes->clear();
    lvwItemCodes->setColumnCount(5);
    lvwItemCodes->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Income Code"),
                                   QStringLiteral("Income Description"), QStringLiteral("RecordStatus")});
    // Four widths for five columns, since the last one, the status, is hidden.
    const int widths[] = {1440, 2880, 1440, 3300};
    for (int i = 0; i < 4; ++i)
        lvwItemCodes->setColumnWidth(i, tx(widths[i]));
    lvwItemCodes->setColumnHidden(qStatus, true);
    // Read before the list, so a save made elsewhere while it is read still counts.
    readStamps();
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("Codes_ItemCodes"), {revenueID_});
    qint32 n = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        const QString status = rs.text(QStringLiteral("Status"));
        const QString account = rs.text(QStringLiteral("IncomeCode"));
        auto *row = new QTreeWidgetItem(lvwItemCodes);
        row->setText(qCode, rs.text(QStringLiteral("Code")));
        row->setText(qDesc, rs.text(QStringLiteral("Description")));
        row->setText(qAcct, account);
        row->setText(qAcctDesc, rs.text(QStringLiteral("IncomeDesc")));
        row->setText(qStatus, status);
        row->setData(0, Qt::UserRole, rowKey(++n));
        setPicture(row, status == QStringLiteral("I") ? QStringLiteral("inactive")
                        : account.isEmpty()            ? QStringLiteral("question")
                                                       : QStringLiteral("close"));
    }
    rs.Close();
    lvwItemCodes->sortItems(0, Qt::AscendingOrder);
    QApplication::restoreOverrideCursor();
    ORL_ENDS;
}

void frmRevenueItemsQEX::cmdEdit_Click()
{
    ORL_PROC("frmRevenueItemsQEX.cmdEdit_Click");
    QTreeWidgetItem *row = selectedRow();
    if (!row)
        return;
    editItem_ = row->text(qCode);
    // The stamp is named by revenue code and item code together. savedElsewhere and stampSaved
    // take no key in cmdSave_Click, so they rely on this call having named the item.
    openStamp(itemKey(revenueID_, editItem_), editItem_);
    Frame1->setTitle(module1::ProperCase(row->text(qDesc)));
    txtCode->setText(row->text(qAcct));
    txtDesc->setText(row->text(qAcctDesc));
    txtCode->setFocus();
    ORL_ENDS;
}

void frmRevenueItemsQEX::txtCode_Enter()
{
    ORL_PROC("frmRevenueItemsQEX.txtCode_KeyPress");
    pickAccount(txtCode->text(), txtCode, txtDesc, cmdSave);
    ORL_ENDS;
}

// Makes the same pick as Enter in txtCode, but with no search text, whatever the field holds.
void frmRevenueItemsQEX::cmdSearch_Click()
{
    ORL_PROC("frmRevenueItemsQEX.cmdSearch_Click");
    pickAccount(QString(), txtCode, txtDesc, cmdSave);
    ORL_ENDS;
}

void frmRevenueItemsQEX::cmdSave_Click()
{
    ORL_PROC("frmRevenueItemsQEX.cmdSave_Click");
    // The row is found by the code being edited, not by the selection. If item A is opened with
    // Edit and row B is clicked afterwards, Save still writes to A.
    QTreeWidgetItem *row = rowOf(editItem_);
    if (!selectedRow() || editItem_.isEmpty() || !row)
        return;
    // What is handed over is an account of the chart, or none.
    QString code, title;
    if (!chartAccount(txtCode, code, title))
        return;
    // A copy older than a save made at another workstation since the list
    // was read does not replace that save.
    bool stale = false;
    // The lambda returns the reason for a refusal, or an empty text when the write stands. The
    // stamp is checked before the procedure is called, and a new one is set only after a row was
    // affected. stale tells this refusal from the others, because it alone needs the list read
    // again.
    const bool written = writeOrRefuse([&](orl::db::Connection &cn) -> QString {
        if (QString changed = savedElsewhere(); !changed.isEmpty()) {
            stale = true;
            return changed;
        }
        orl::db::Recordset rs = cn.Call(QStringLiteral("Codes_UpdateItemIncomeCodes"), {revenueID_, editItem_, code});
        if (rs.Fields(QStringLiteral("RowsAffected")).toInt() == 0)
            return QStringLiteral("Item does not exists.");
        stampSaved();
        return QString();
    });
    if (!written) {
        // The list shows the stored accounts again; what was typed stays.
        if (stale) {
            // This deletes the item that row points to, so the item is looked up again by its
            // code. It is selected again because Save does nothing without a selected row;
            // editItem_ is still set, so the user can press Save once more.
            RefreshList();
            if (QTreeWidgetItem *again = rowOf(editItem_))
                lvwItemCodes->setCurrentItem(again);
        }
        return;
    }
    stampCommitted();
    setPicture(row, row->text(qStatus) == QStringLiteral("I") ? QStringLiteral("inactive") : QStringLiteral("close"));
    row->setText(qAcct, code);
    row->setText(qAcctDesc, txtDesc->text());
    // Ends the edit last, since it empties txtDesc, which the row's account title has just been
    // taken from.
    Command5_Click();
    lvwItemCodes->setFocus();
    ORL_ENDS;
}

// Serves both the button and the end of a save. With editItem_ empty, Save does nothing until Edit
// opens an item again.
void frmRevenueItemsQEX::Command5_Click()
{
    ORL_PROC("frmRevenueItemsQEX.Command5_Click");
    Frame1->setTitle(QString());
    txtCode->clear();
    txtDesc->clear();
    editItem_.clear();
    ORL_ENDS;
}
