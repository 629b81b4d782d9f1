/*
 * Maintains the petty cash funding codes in PC_FundCodes through a list with an entry panel above
 * it. The constructor fills the list and proposes the next code; a double-click in the list loads
 * a row for editing. The caption of Command1 holds the mode: "Save" inserts a new row, "Update"
 * rewrites the loaded one. After a save or a cancel, resetFields reloads the list and returns the
 * panel to a new entry. stamp_ follows the loaded row so that an update can be refused when the
 * row was changed elsewhere.
 */
#include "masters/frmBuildPCFundings.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_windows.h"
#include "masters/ColumnSizes.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "masters/AccountBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using orl::forms::tx;

namespace {

const orl::forms::WindowDef frmBuildPCFundingsWindow("frmBuildPCFundings", [](QWidget *parent) {
    frmBuildPCFundings w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

frmBuildPCFundings::frmBuildPCFundings(QWidget *parent) : QDialog(parent)
{
    ORL_PROC("frmBuildPCFundings.Form_Load");
    setObjectName(QStringLiteral("frmBuildPCFundings"));
    setWindowTitle(QStringLiteral("Petty Cash Fundings"));
    auto *top = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Petty Cash Fundings File Maintenance"));
    heading->setObjectName(QStringLiteral("lblTitle"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(heading);

    auto *fields = new QGroupBox(QStringLiteral("Petty Cash Funding :"));
    auto *grid_ = new QGridLayout(fields);
    txtCode = new QLineEdit;
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // The code is not typed: getNextCode proposes it or a double-click in the list brings it.
    txtCode->setEnabled(false);
    module1::LockTextBox(txtCode, true);
    txtDesc = new QLineEdit;
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    ColumnSizes::limit(txtDesc, ColumnSizes::AcctDescription);
    txtOTax = new QLineEdit;
    txtOTax->setObjectName(QStringLiteral("txtOTax"));
    const std::pair<const char *, QLineEdit *> rows[] = {
        {"Funding Code", txtCode}, {"Description", txtDesc}, {"Input Code", txtOTax}};
    int r = 0;
    // The row number goes up in the second call, after the label has used it, so label and box
    // land on the same row.
    for (const auto &[label, box] : rows) {
        grid_->addWidget(new QLabel(QString::fromLatin1(label)), r, 0);
        grid_->addWidget(box, r++, 1);
    }
    grid_->setColumnStretch(1, 1);
    top->addWidget(fields);

    grid = new QTableWidget;
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->setMinimumHeight(orl::forms::ty(2400));
    top->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Save"));
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel/New"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    Command2 = new QPushButton(QStringLiteral("Close"));
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    for (QPushButton *b : {Command1, cmdCancel, Command2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(tx(1200));
        buttons->addWidget(b);
    }
    top->addLayout(buttons);

    orl::forms::setKeyFilter(txtDesc, orl::forms::upperCaseKey);
    orl::forms::enterMovesNext(txtDesc);
    // An emptied box keeps the account chosen before.
    account_ = new AccountBox(txtOTax, nullptr, nullptr, AccountBox::Empty::KeepsChosen, QString(), this);
    // What gives up the entry or leaves the window checks nothing.
    for (QPushButton *b : {cmdCancel, Command2})
        orl::forms::setCausesValidation(b, false);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        orl::trail::guarded([this, row] { grid_DblClick(row); })();
    });

    // Initgrid sets up the columns that RefreshGrid fills, so it has to run first.
    Initgrid();
    RefreshGrid();
    getNextCode();
    ORL_ENDS;
}

// Asks the AccountBox and not txtOTax, because the two can differ: after the box is emptied, the
// account chosen before still counts.
QString frmBuildPCFundings::accountCode() const
{
    return account_->code();
}

void frmBuildPCFundings::keyPressEvent(QKeyEvent *e)
{
    // Enter presses no button; Esc does not close the panel.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

// Sets the list back to four columns and one blank row. Column 0 is a narrow margin without data;
// code, description and account stand in columns 1 to 3.
void frmBuildPCFundings::Initgrid()
{
    ORL_PROC("frmBuildPCFundings.Initgrid");
    grid->clear();
    grid->setColumnCount(4);
    grid->setRowCount(1);
    grid->setHorizontalHeaderLabels({QString(), QString(), QString(), QString()});
    const int widths[] = {100, 1500, 3500, 1500};
    for (int c = 0; c < 4; ++c)
        grid->setColumnWidth(c, tx(widths[c]));
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    ORL_RAISES;
}

void frmBuildPCFundings::RefreshGrid()
{
    ORL_PROC("frmBuildPCFundings.RefreshGrid");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral(
        "select Code, Description, OTaxacct as \"Output Code\" from PC_FundCodes order by cast(code as int)"));
    // With no funding codes on file, the blank row and the empty headers from Initgrid remain.
    if (rs.eof())
        return;
    grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Code"), QStringLiteral("Description"),
                                     QStringLiteral("Output Code")});
    // Drops the blank row before the records are inserted.
    grid->setRowCount(0);
    for (int r = 0; !rs.eof(); rs.MoveNext(), ++r) {
        grid->insertRow(r);
        // Query column 0 goes to grid column 1, and so on, because the first grid column is the
        // margin. grid_DblClick reads the cells by the same shifted numbers.
        for (int c = 0; c < 3; ++c)
            grid->setItem(r, c + 1, new QTableWidgetItem(rs.Fields(c).toString()));
    }
    ORL_RAISES;
}

// The highest code plus one; it is a proposal: the save numbers the code.
void frmBuildPCFundings::getNextCode()
{
    ORL_PROC("frmBuildPCFundings.getNextCode");
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("select max(cast(code as integer)) as Code from PC_FundCodes"));
    // max() over an empty table still returns one row, holding null, so testing eof alone would
    // miss that case. The proposal is then 1; with 12 as the highest code it is 13.
    const bool none = rs.eof() || rs.Fields(QStringLiteral("Code")).IsNull();
    txtCode->setText(none ? QStringLiteral("1") : QString::number(rs.Fields(QStringLiteral("Code")).toInt() + 1));
    ORL_RAISES;
}

// Makes the panel ready for a new entry. It also ends an edit: the stamp of the loaded row is
// dropped and the caption goes back to "Save", so the next click inserts.
void frmBuildPCFundings::resetFields()
{
    Initgrid();
    RefreshGrid();
    txtCode->clear();
    txtDesc->clear();
    // Emptying the text box would keep the chosen account, so the AccountBox itself has to be
    // cleared.
    account_->clear();
    stamp_.clear();
    getNextCode();
    Command1->setText(QStringLiteral("Save"));
}

// Loads the clicked row for editing, first from the list and then from the table. If the row is no
// longer on file, the values from the list stay in the boxes.
void frmBuildPCFundings::grid_DblClick(int row)
{
    ORL_PROC("frmBuildPCFundings.grid_DblClick");
    auto cell = [this, row](int c) {
        const QTableWidgetItem *item = grid->item(row, c);
        // A cell without an item gives an empty text; the blank row of an empty list has no items.
        return item ? item->text() : QString();
    };
    txtCode->setText(cell(1));
    txtDesc->setText(cell(2));
    account_->load(cell(3));
    // The stamp, then the record as stored now (the list may be older), so
    // that a save made elsewhere since counts.
    stamp_.load(cell(1).trimmed());
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select description, oTaxacct from PC_FundCodes where code = ?"), {cell(1).trimmed()});
    if (!rs.eof()) {
        txtDesc->setText(rs.text(QStringLiteral("description")));
        account_->load(rs.text(QStringLiteral("oTaxacct")));
    }
    // From here on Command1_Click takes the update branch.
    Command1->setText(QStringLiteral("Update"));
    ORL_ENDS;
}

// Inserts or updates, depending on the button's caption, so a change to that text has to be made
// here, in resetFields and in grid_DblClick alike. The record and its log line are committed
// together.
void frmBuildPCFundings::Command1_Click()
{
    ORL_PROC("frmBuildPCFundings.Command1_Click");
    if (!orl::forms::validateFields(this))
        return;
    const QString code = txtCode->text().trimmed();
    // The code is empty after a double-click on the blank row; nothing is written then and the
    // panel is just reset.
    if (!code.isEmpty()) {
        orl::db::Connection &cn = *module1::Connection;
        // This tx is the transaction and hides orl::forms::tx, the width function used elsewhere
        // in these methods.
        orl::db::Transaction tx(cn);
        if (Command1->text() == QStringLiteral("Save")) {
            // Numbered inside the insert: two windows never take one code.
            orl::db::Recordset rs = cn.Open(
                QStringLiteral("insert into PC_FundCodes (code, description, oTaxacct) "
                               "select cast(coalesce(max(cast(code as integer)), 0) + 1 as text), ?, ? "
                               "from PC_FundCodes returning code"),
                {txtDesc->text().trimmed(), accountCode().trimmed()});
            // Logs the code the insert returned, which may differ from the one shown: if 13 was
            // proposed and another window takes it first, this row becomes 14.
            module1::SaveUserLog(QStringLiteral("Created File Maintenance | Petty Cash: ") +
                                 rs.text(QStringLiteral("code")));
        } else {
            // A copy older than a save made at another workstation since it was shown is not written over it.
            if (const QString changed = stamp_.changedRefusal(); !changed.isEmpty()) {
                // Ends the transaction before the message waits for an answer. The return skips
                // resetFields, so the user's entry stays in the boxes.
                tx.rollback();
                orl::forms::MsgBox(changed, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
                return;
            }
            cn.Execute(QStringLiteral("update PC_FundCodes set Description = ?, oTaxacct = ? where code = ?"),
                       {txtDesc->text().trimmed(), accountCode().trimmed(), code});
            // Part of the transaction, whereas committed() below waits until the commit has gone
            // through.
            stamp_.advance(code);
            module1::SaveUserLog(QStringLiteral("Edited File Maintenance | Petty Cash: ") + code);
        }
        tx.commit();
        stamp_.committed();
    }
    resetFields();
    ORL_ENDS;
}

void frmBuildPCFundings::cmdCancel_Click()
{
    ORL_PROC("frmBuildPCFundings.cmdCancel_Click");
    // Logged before the reset, which replaces the code in the box with the next proposal.
    module1::SaveUserLog(QStringLiteral("Ignore changes in File Maintenance | Petty Cash: ") + txtCode->text());
    resetFields();
    ORL_ENDS;
}

void frmBuildPCFundings::Command2_Click()
{
    ORL_PROC("frmBuildPCFundings.Command2_Click");
    close();
    ORL_ENDS;
}

void orl_register_masters_frmBuildPCFundings()
{
    orl::forms::registerWindow(frmBuildPCFundingsWindow);
}
