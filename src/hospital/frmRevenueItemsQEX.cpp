#include "hospital/frmRevenueItemsQEX.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "hospital/RevenueLinkFields.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"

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
enum SiteItemCol { qCode, qDesc, qAcct, qAcctDesc, qStatus };
} // namespace

frmRevenueItemsQEX::frmRevenueItemsQEX(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRevenueItemsQEX"));
    setWindowTitle(QStringLiteral("Revenue Items"));
    auto *outer = new QVBoxLayout(this);
    auto *listRow = new QHBoxLayout;
    lvwItemCodes = new QTreeWidget;
    lvwItemCodes->setObjectName(QStringLiteral("lvwItemCodes"));
    lvwItemCodes->setRootIsDecorated(false);
    lvwItemCodes->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwItemCodes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwItemCodes->setAllColumnsShowFocus(true);
    lvwItemCodes->setMinimumSize(tx(9500), orl::forms::ty(3000));
    listRow->addWidget(lvwItemCodes, 1);
    auto *buttons = new QVBoxLayout;
    cmdEdit = new QPushButton(QStringLiteral("&Edit Entry"));
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    Command4 = new QPushButton(QStringLiteral("&Close Window"));
    Command4->setObjectName(QStringLiteral("Command4"));
    buttons->addWidget(cmdEdit);
    buttons->addWidget(Command4);
    buttons->addStretch();
    listRow->addLayout(buttons);
    outer->addLayout(listRow, 1);

    Frame1 = new QGroupBox;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *edit = new QHBoxLayout(Frame1);
    txtCode = new QLineEdit;
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setFixedWidth(tx(1500));
    cmdSearch = new QPushButton(QStringLiteral("..."));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setFixedWidth(tx(450));
    txtDesc = new QLineEdit;
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    Command5 = new QPushButton(QStringLiteral("&Don't Save"));
    Command5->setObjectName(QStringLiteral("Command5"));
    edit->addWidget(txtCode);
    edit->addWidget(cmdSearch);
    edit->addWidget(txtDesc, 1);
    edit->addWidget(cmdSave);
    edit->addWidget(Command5);
    outer->addWidget(Frame1);

    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(txtCode, &QLineEdit::returnPressed, this, [this] { txtCode_Enter(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(lvwItemCodes->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { orl::trail::guarded([this, c] { lvwItemCodes->sortItems(c, Qt::AscendingOrder); })(); });
}

void frmRevenueItemsQEX::showEvent(QShowEvent *e)
{
    if (!loaded_) {
        loaded_ = true;
        RefreshList();
    }
    QDialog::showEvent(e);
}

void frmRevenueItemsQEX::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void frmRevenueItemsQEX::RefreshList()
{
    ORL_PROC("frmRevenueItemsQEX.RefreshList");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvwItemCodes->clear();
    lvwItemCodes->setColumnCount(5);
    lvwItemCodes->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Income Code"),
                                   QStringLiteral("Income Description"), QStringLiteral("RecordStatus")});
    const int widths[] = {1440, 2880, 1440, 3300};
    for (int i = 0; i < 4; ++i)
        lvwItemCodes->setColumnWidth(i, tx(widths[i]));
    lvwItemCodes->setColumnHidden(qStatus, true);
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

QTreeWidgetItem *frmRevenueItemsQEX::selectedRow() const
{
    const QList<QTreeWidgetItem *> rows = lvwItemCodes->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

QTreeWidgetItem *frmRevenueItemsQEX::rowOf(const QString &item) const
{
    for (int i = 0; i < lvwItemCodes->topLevelItemCount(); ++i)
        if (lvwItemCodes->topLevelItem(i)->text(qCode) == item)
            return lvwItemCodes->topLevelItem(i);
    return nullptr;
}

void frmRevenueItemsQEX::cmdEdit_Click()
{
    ORL_PROC("frmRevenueItemsQEX.cmdEdit_Click");
    QTreeWidgetItem *row = selectedRow();
    if (!row)
        return;
    editItem_ = row->text(qCode);
    Frame1->setTitle(module1::ProperCase(row->text(qDesc)));
    txtCode->setText(row->text(qAcct));
    txtDesc->setText(row->text(qAcctDesc));
    txtCode->setFocus();
    ORL_ENDS;
}

void frmRevenueItemsQEX::txtCode_Enter()
{
    ORL_PROC("frmRevenueItemsQEX.txtCode_KeyPress");
    clsAccount account;
    if (account.Validate(txtCode->text(), QStringLiteral("ALL"))) {
        txtCode->setText(account.AccountCode);
        txtDesc->setText(account.AccountTitle);
        cmdSave->setFocus();
    }
    ORL_ENDS;
}

void frmRevenueItemsQEX::cmdSearch_Click()
{
    ORL_PROC("frmRevenueItemsQEX.cmdSearch_Click");
    clsAccount account;
    if (account.Validate(QString(), QStringLiteral("ALL"))) {
        txtCode->setText(account.AccountCode);
        txtDesc->setText(account.AccountTitle);
        cmdSave->setFocus();
    }
    ORL_ENDS;
}

void frmRevenueItemsQEX::cmdSave_Click()
{
    ORL_PROC("frmRevenueItemsQEX.cmdSave_Click");
    QTreeWidgetItem *row = rowOf(editItem_);
    if (!selectedRow() || editItem_.isEmpty() || !row)
        return;
    // What is handed over is an account of the chart, or none.
    QString code;
    if (!txtCode->text().isEmpty()) {
        clsAccount account;
        account.Search(txtCode->text(), QStringLiteral("ALL"));
        if (!account.Found) {
            orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            txtCode->setFocus();
            return;
        }
        code = account.AccountCode;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool written = false;
    {
        orl::db::Transaction tx(*module1::Connection);
        orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("Codes_UpdateItemIncomeCodes"),
                                                          {revenueID_, editItem_, code});
        written = rs.Fields(QStringLiteral("RowsAffected")).toInt() > 0;
        if (written)
            tx.commit();
    }
    QApplication::restoreOverrideCursor();
    if (!written) {
        orl::forms::MsgBox(QStringLiteral("Item does not exists."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    setPicture(row, row->text(qStatus) == QStringLiteral("I") ? QStringLiteral("inactive") : QStringLiteral("close"));
    row->setText(qAcct, code);
    row->setText(qAcctDesc, txtDesc->text());
    Command5_Click();
    lvwItemCodes->setFocus();
    ORL_ENDS;
}

void frmRevenueItemsQEX::Command5_Click()
{
    ORL_PROC("frmRevenueItemsQEX.Command5_Click");
    Frame1->setTitle(QString());
    txtCode->clear();
    txtDesc->clear();
    editItem_.clear();
    ORL_ENDS;
}
