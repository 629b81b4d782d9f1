/*
 * Lists the revenue codes with one income account for each and lets that account be changed.
 * Form_Load fills the list, cmdEdit_Click copies a row into the boxes, Return or Search picks an
 * account, and cmdSave_Click checks it against the chart and updates tbCoRevenueCode. editCode_ is
 * the link between these steps: Edit sets it, clearEdit empties it, and the row is looked up from
 * it at saving. The stamps read with the list and opened on Edit let the save detect a newer one
 * made elsewhere.
 */
#include "hospital/frmRevenueCodesQEX.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "hospital/RevenueLinkFields.h"
#include "hospital/frmRevenueItemsQEX.h"
#include "hospital/RevenueListParts.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace hospital::revenue;
using orl::forms::tx;

namespace {

// The window is a local of the callback and is destroyed once ShowModal returns, so no state
// carries over to the next opening.
const orl::forms::WindowDef frmRevenueCodesQEXWindow("frmRevenueCodesQEX", [](QWidget *parent) {
    frmRevenueCodesQEX w(parent);
    orl::forms::ShowModal(&w);
});

// The site's codes whose items have income accounts of their own.
bool siteWithItems(const QString &code)
{
    // Compared as whole codes without regard to case. "RA" is on the list in frmRevenueCodes but
    // not on this one, so here its flag comes from RWith.
    static const QStringList codes = QStringLiteral("AU;CT;PA;PT;NU;XR;HS;US;LB").split(u';');
    return codes.contains(code, Qt::CaseInsensitive);
}

// Column numbers, matching the headers and widths in Form_Load. sWith and sStatus are hidden
// columns that carry data for the picture and for cmdList_Click.
enum SiteCol { sCode, sDesc, sAcct, sAcctDesc, sWith, sStatus };

} // namespace

frmRevenueCodesQEX::frmRevenueCodesQEX(QWidget *parent) : ListWindow(parent)
{
    setObjectName(QStringLiteral("frmRevenueCodesQEX"));
    setWindowTitle(QStringLiteral("Revenue Codes"));
    auto *outer = new QVBoxLayout(this);
    auto *band = new QHBoxLayout;
    auto *imgTitle = new QLabel;
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    band->addWidget(imgTitle);
    lblSTitle = addHeading(band, QStringLiteral("Revenue Codes"), 1);
    outer->addLayout(band);

    lvwCodes = addListRow(outer, QStringLiteral("lvwCodes"), 9500,
                          {{&cmdEdit, "&Edit Entry", "cmdEdit"}, {&cmdList, "List &Items", "cmdList"},
                           {&cmdClose, "&Close Window", "cmdClose"}});
    setList(lvwCodes, sCode);

    fraOptions = new QGroupBox;
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    // addAccountRow builds the boxes and buttons inside the group and hands back pointers; the
    // members must be set from them before the connects below.
    const AccountRow account = addAccountRow(fraOptions, QStringLiteral("cmdIgnore"), true);
    txtCode = account.code, cmdSearch = account.search, txtDesc = account.title;
    cmdSave = account.buttons.save, cmdIgnore = account.buttons.ignore;
    outer->addWidget(fraOptions);

    // Return in txtCode starts the account lookup, so it must not press a button as well.
    noDefaultButtons(this);
    connect(txtCode, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            txtDesc->clear();
    });
    connect(txtCode, &QLineEdit::returnPressed, this, [this] { txtCode_Enter(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    // guarded() returns a callable, and the trailing () runs it at once; the sort has no method of
    // its own to carry ORL_PROC.
    connect(lvwCodes->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { orl::trail::guarded([this, c] { lvwCodes->sortItems(c, Qt::AscendingOrder); })(); });
    // Form_Load calls readStamps(), so the table has to be named before it.
    setStamps(QStringLiteral("tbCoRevenueCode"), QStringLiteral("Revenue code"));
    Form_Load();
}

void frmRevenueCodesQEX::Form_Load()
{
    ORL_PROC("frmRevenueCodesQEX.Form_Load");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old row objects are deleted here. Pointers to them must not be used after a reload,
    // which is why the save looks its row up again.
    lvwCodes->clear();
    lvwCodes->setColumnCount(6);
    lvwCodes->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Acct. Code"),
                               QStringLiteral("Acct. Description"), QStringLiteral("WithItems"),
                               QStringLiteral("RecordStatus")});
    // A width of 0 hides the column, as for the last two; the others are converted by tx().
    const int widths[] = {1440, 2880, 1440, 3300, 0, 0};
    for (int i = 0; i < 6; ++i) {
        if (widths[i] > 0)
            lvwCodes->setColumnWidth(i, tx(widths[i]));
        lvwCodes->setColumnHidden(i, widths[i] == 0);
    }
    // Read before the list, so a save made elsewhere while it is read still counts.
    readStamps();
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("Codes_RevenueCode"), {QString()});
    qint32 n = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        const QString code = rs.text(QStringLiteral("RevenueID"));
        // A code on the site's list counts as having items whatever RWith says: "CT" with RWith
        // "N" becomes "Y".
        const QString with = siteWithItems(code) ? QStringLiteral("Y") : rs.text(QStringLiteral("RWith"));
        const QString status = rs.text(QStringLiteral("RecordStatus"));
        const QString account = rs.text(QStringLiteral("IncomeCode"));
        auto *row = new QTreeWidgetItem(lvwCodes);
        row->setText(sCode, code);
        row->setText(sDesc, rs.text(QStringLiteral("ItemName")));
        row->setText(sAcct, account);
        row->setText(sAcctDesc, rs.text(QStringLiteral("IncomeDesc")));
        row->setText(sWith, with);
        row->setText(sStatus, status);
        // Numbered from 1 in the order read, not in the sorted order.
        row->setData(0, Qt::UserRole, rowKey(++n));
        // First match wins: an inactive code without an account shows "inactive", an active one
        // without an account "question". The items flag matters once an account is there.
        setPicture(row, status == QStringLiteral("I")   ? QStringLiteral("inactive")
                        : account.isEmpty()              ? QStringLiteral("question")
                        : with == QStringLiteral("Y")    ? QStringLiteral("open")
                                                         : QStringLiteral("close"));
    }
    rs.Close();
    lvwCodes->sortItems(0, Qt::AscendingOrder);
    QApplication::restoreOverrideCursor();
    fraOptions->setEnabled(false);
    ORL_ENDS;
}

void frmRevenueCodesQEX::cmdEdit_Click()
{
    ORL_PROC("frmRevenueCodesQEX.cmdEdit_Click");
    QTreeWidgetItem *row = selectedRow();
    if (!row)
        return;
    // Enabled before setFocus(), which has no effect on a disabled box.
    fraOptions->setEnabled(true);
    editCode_ = row->text(sCode);
    // Notes which code is open, for savedElsewhere() to check at saving.
    openStamp(editCode_, editCode_);
    fraOptions->setTitle(row->text(sCode) + QStringLiteral(" - ") + row->text(sDesc));
    // Code before title: a code that changes to empty clears txtDesc, so the title has to be set
    // last.
    txtCode->setText(row->text(sAcct));
    txtDesc->setText(row->text(sAcctDesc));
    txtCode->setFocus();
    ORL_ENDS;
}

void frmRevenueCodesQEX::txtCode_Enter()
{
    ORL_PROC("frmRevenueCodesQEX.txtCode_KeyPress");
    // Hands over what was typed, while cmdSearch_Click passes no text; both work on the same
    // boxes.
    pickAccount(txtCode->text(), txtCode, txtDesc, cmdSave);
    ORL_ENDS;
}

void frmRevenueCodesQEX::cmdSearch_Click()
{
    ORL_PROC("frmRevenueCodesQEX.cmdSearch_Click");
    pickAccount(QString(), txtCode, txtDesc, cmdSave);
    ORL_ENDS;
}

void frmRevenueCodesQEX::cmdSave_Click()
{
    ORL_PROC("frmRevenueCodesQEX.cmdSave_Click");
    // Found by the opened code and not by the selection, so moving to another row before saving
    // does not redirect the result. Without an opened code nothing happens.
    QTreeWidgetItem *row = rowOf(editCode_);
    if (!selectedRow() || editCode_.isEmpty() || !row)
        return;
    // What is stored is an account of the chart, or none.
    QString code, title;
    // Fills code and title for the write and for the row below; on false the boxes and editCode_
    // are left for another try.
    if (!chartAccount(txtCode, code, title))
        return;
    // A copy older than a save made at another workstation since the list
    // was read does not replace that save.
    bool stale = false;
    // A returned text refuses the save, an empty one lets it stand. The existence check is needed
    // because an update that matches no row would pass without an error.
    const bool written = writeOrRefuse([&](orl::db::Connection &cn) -> QString {
        if (cn.Open(QStringLiteral("select 1 from BUILD_FILE..tbCoRevenueCode where RevenueID = ?"), {editCode_}).eof())
            return QStringLiteral("Item does not exists.");
        if (QString changed = savedElsewhere(); !changed.isEmpty()) {
            stale = true;
            return changed;
        }
        // Changes one column of an existing row; this window does not insert codes.
        cn.Execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set GLCode = ? where RevenueID = ?"),
                   {code, editCode_});
        stampSaved();
        return QString();
    });
    if (!written) {
        // The list shows the stored accounts again; what was typed stays.
        if (stale) {
            // After this call the pointer in row is dead, so the code is looked up afresh.
            // Form_Load also locks the boxes, hence the unlocking afterwards.
            Form_Load();
            if (QTreeWidgetItem *again = rowOf(editCode_))
                lvwCodes->setCurrentItem(again);
            fraOptions->setEnabled(true);
        }
        return;
    }
    // Belongs after the successful write, so a refused save does not reach it.
    stampCommitted();
    setPicture(row, row->text(sStatus) == QStringLiteral("I")   ? QStringLiteral("inactive")
                    : row->text(sWith) == QStringLiteral("Y")  ? QStringLiteral("open")
                                                               : QStringLiteral("close"));
    // The row takes the values from chartAccount, the ones that were stored, and not the raw text
    // of the box.
    row->setText(sAcct, code);
    row->setText(sAcctDesc, title);
    clearEdit();
    lvwCodes->setFocus();
    ORL_ENDS;
}

// Ends an edit for both Save and Ignore. With editCode_ empty, another Save does nothing until a
// row is opened again.
void frmRevenueCodesQEX::clearEdit()
{
    fraOptions->setTitle(QString());
    txtCode->clear();
    txtDesc->clear();
    editCode_.clear();
    fraOptions->setEnabled(false);
}

// Nothing has to be undone in the list, since typing changes the boxes and not the row.
void frmRevenueCodesQEX::cmdIgnore_Click()
{
    ORL_PROC("frmRevenueCodesQEX.cmdIgnore_Click");
    clearEdit();
    ORL_ENDS;
}

void frmRevenueCodesQEX::cmdList_Click()
{
    ORL_PROC("frmRevenueCodesQEX.cmdList_Click");
    QTreeWidgetItem *row = selectedRow();
    if (!row)
        return;
    // The test is for an exact "N", so a blank flag still opens the item list.
    if (row->text(sWith) == QStringLiteral("N")) {
        orl::forms::MsgBox(row->text(sDesc) + QStringLiteral(" does not have other Items."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
        return;
    }
    frmRevenueItemsQEX items(this);
    // The constructor gets no code, so the ID is set before the window is shown.
    items.setRevenueID(row->text(sCode));
    items.setWindowTitle(module1::ProperCase(row->text(sDesc)));
    orl::forms::ShowModal(&items);
    ORL_ENDS;
}

void orl_register_hospital_frmRevenueCodesQEX()
{
    orl::forms::registerWindow(frmRevenueCodesQEXWindow);
}
