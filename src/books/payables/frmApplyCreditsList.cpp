/*
 * Shows a list of credits read from a stored procedure and opens the one double-clicked in a modal
 * window. Form_Load sets the caption and calls LoadList; ShowVerify passes the row's document
 * number to frmChkVoucherVP2 and calls LoadList again after a save. Company must be set before
 * Form_Load runs, which is what the function in the window definition at the end is for.
 */
#include "books/payables/frmApplyCreditsList.h"

#include "books/payables/APBookWindow.h"
#include "books/payables/frmChkVoucherVP2.h"
#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QHeaderView>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmApplyCreditsList::frmApplyCreditsList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmApplyCreditsList"));
    setWindowTitle(QStringLiteral("Apply Credits"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = new QToolBar(this);
    cmdPrint = new QToolButton(Toolbar1);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    // The button carries a close icon, and its click ends the dialog; nothing is printed.
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Toolbar1->addWidget(cmdPrint);
    v->addWidget(Toolbar1);
    lvwList = new QTreeWidget(this);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lvwList->setRootIsDecorated(false);
    lvwList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A width of 0 marks a column that is hidden but still filled. Document is one of them, and
    // ShowVerify reads it from the row.
    const struct {
        const char *caption;
        int width;
        bool right;
    } cols[] = {{"LineID", 0, false},      {"Source", 0, false}, {"Document", 0, false},
                {"Check #", 1440, false},  {"Date", 1440, false}, {"Particulars", 3440, false},
                {"Debit", 1440, true},     {"Credit", 1440, true}};
    QStringList captions;
    for (const auto &c : cols)
        captions << QString::fromLatin1(c.caption);
    lvwList->setHeaderLabels(captions);
    for (int i = 0; i < int(std::size(cols)); ++i) {
        lvwList->setColumnWidth(i, orl::forms::tx(cols[i].width));
        lvwList->setColumnHidden(i, cols[i].width == 0);
        if (cols[i].right)
            lvwList->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    v->addWidget(lvwList, 1);
    resize(orl::forms::tx(11000), orl::forms::ty(5000));
    connect(cmdPrint, &QToolButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] { lvwList_DblClick(); });
}

void frmApplyCreditsList::Form_Load()
{
    ORL_PROC("frmApplyCreditsList.Form_Load");
    setWindowTitle(Company);
    LoadList();
    ORL_ENDS;
}

void frmApplyCreditsList::LoadList()
{
    ORL_PROC("frmApplyCreditsList.LoadList");
    lvwList->clear();
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_List_AP_CreditsToApply"), {module1::APAcct});
    // n restarts at 1 on every load, so LineID is a position in this list and not a key to the
    // record.
    for (int n = 1; !rs.eof(); rs.MoveNext(), ++n) {
        auto *item = new QTreeWidgetItem(lvwList);
        item->setText(0, QString::number(n));
        item->setText(1, rs.text(QStringLiteral("Source")));
        item->setText(2, rs.text(QStringLiteral("Document")));
        item->setText(3, rs.text(QStringLiteral("Voucher")));
        const QDate d = orl::controls::readDate(rs.text(QStringLiteral("ReportDate")).left(10));
        item->setText(4, d.isValid() ? orl::controls::shortDate(d) : QString());
        item->setText(5, rs.text(QStringLiteral("Particulars")));
        for (int c : {6, 7}) {
            const orl::db::Field f = rs.Fields(c == 6 ? QStringLiteral("Debit") : QStringLiteral("Credit"));
            // A null amount leaves the cell blank, while a stored zero is formatted like other
            // amounts.
            if (!f.IsNull())
                item->setText(c, module1::FormatAmount(f.toMoney()));
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    ORL_RAISES;
}

void frmApplyCreditsList::lvwList_DblClick()
{
    ORL_PROC("frmApplyCreditsList.lvwList_DblClick");
    ShowVerify();
    ORL_ENDS;
}

void frmApplyCreditsList::ShowVerify()
{
    ORL_PROC("frmApplyCreditsList.ShowVerify");
    // A list without a current row opens nothing.
    QTreeWidgetItem *item = lvwList->currentItem();
    if (!item)
        return;
    frmChkVoucherVP2 w(this);
    // The members are set before Form_Load so that it can use them. Column 2 is the hidden
    // Document, not the number shown under Check # in column 3.
    w.IsManualEntry = false;
    w.CVNo = item->text(2);
    w.Form_Load();
    orl::forms::ShowModal(&w);
    // LoadList deletes the tree items, so `item` must not be used after this.
    if (w.IsSaved)
        LoadList();
    ORL_RAISES;
}

void frmApplyCreditsList::cmdPrint_Click()
{
    ORL_PROC("frmApplyCreditsList.cmdPrint_Click");
    accept();
    ORL_ENDS;
}

namespace {
const orl::forms::WindowDef applyCreditsWindow =
    payables::vouchersPayableWindow<frmApplyCreditsList>("frmApplyCreditsList", [](frmApplyCreditsList &w) {
        // The caption is the hospital's name.
        w.Company = module1::Company;
    });
} // namespace

// The definition has static lifetime, so it outlives this call whether the registry copies it or
// keeps a reference.
void orl_register_books_frmApplyCreditsList()
{
    orl::forms::registerWindow(applyCreditsWindow);
}
