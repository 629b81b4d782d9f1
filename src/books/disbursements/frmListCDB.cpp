/*
 * Shows the pending check vouchers in a tree and opens the entry form for a new or a listed one.
 * The rows are only a view: fillList reads the records into collection_, and a selected row leads
 * back to its record through its key, so rows and collection must always be replaced together.
 * Each command runs the entry form first and then reads the list again. frmListAP reuses all of
 * this through virtual methods, leaving out the New menu and the log lines. The constructors do
 * not load anything; whoever opens a list calls Load_List before showing it.
 */
#include "books/disbursements/frmListCDB.h"

#include "books/disbursements/CVListRows.h"
#include "books/disbursements/clsCheckVoucher.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>


frmListCDB::frmListCDB(QWidget *parent) : frmListCDB(parent, QStringLiteral("frmListCDB"), true) {}

// The name is a parameter because both lists share this constructor, and each needs its own object
// name.
frmListCDB::frmListCDB(QWidget *parent, const QString &name, bool withNewMenu) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("List of Vouchers"));
    setSizeGripEnabled(true);
    auto *main = new QVBoxLayout(this);
    lvwList = new QTreeWidget(this);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    cvlist::InitColumns(lvwList);
    sorter_.firstDescending = true;
    main->addWidget(lvwList, 1);
    auto *row = new QHBoxLayout;
    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *b : {cmdNew, cmdEdit, cmdClose}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    row->addStretch(1);
    main->addLayout(row);

    // EditItem and cmdClose_Click are virtual, and a connection through a member pointer still
    // dispatches virtually, so frmListAP's versions run for frmListAP's buttons.
    connect(cmdEdit, &QPushButton::clicked, this, &frmListCDB::EditItem);
    connect(cmdClose, &QPushButton::clicked, this, &frmListCDB::cmdClose_Click);
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] { EditItem(); });
    connect(lvwList->header(), &QHeaderView::sectionClicked, this, [this](int c) { sorter_.click(lvwList, c); });
    resize(1000, 560);
    // For the reduced list mnuNew stays null from here on, so code that uses it has to allow for
    // that.
    if (!withNewMenu)
        return;

    mnuNew = new QMenu(QStringLiteral("New"), this);
    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    auto item = [this](const char *name, const char *caption, QKeySequence key, void (frmListCDB::*slot)()) {
        QAction *a = mnuNew->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        // The action is added to the window as well as to the menu, so that its shortcut works
        // while the menu is closed.
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
    };
    item("mnuNewPayAP", "Pay accounts payable vouchers...", QKeySequence(Qt::CTRL | Qt::Key_N),
         &frmListCDB::mnuNewPayAP_Click);
    item("mnuNewVariousDr", "Pay various doctors vouchers", QKeySequence(), &frmListCDB::mnuNewVariousDr_Click);
    item("mnuNewPayDirect", "Pay expenses...", QKeySequence(Qt::CTRL | Qt::Key_E), &frmListCDB::mnuNewPayDirect_Click);

    // popup returns at once without waiting for a choice; the chosen action then arrives through
    // its own triggered signal.
    connect(cmdNew, &QPushButton::clicked, this, [this] { mnuNew->popup(QCursor::pos()); });
}

void frmListCDB::Load_List()
{
    ORL_PROC("frmListCDB.Load_List");
    fillList();
    ORL_ENDS;
}

// Fetches anew and rebuilds the rows, then reapplies the sorting, since the rebuilt rows come in
// the order of the collection.
void frmListCDB::fillList()
{
    clsCheckVoucher cv;
    collection_ = cv.GetPendingCheckVouchers();
    cvlist::Fill(lvwList, collection_, false);
    sorter_.reapply(lvwList);
}

QString frmListCDB::GetKey() const
{
    return cvlist::SelectedKey(lvwList);
}

// No selected row gives an empty key and so a null record, which the callers take as nothing to
// do.
std::shared_ptr<clsCDB> frmListCDB::selectedRecord() const
{
    const QString key = GetKey();
    return key.isEmpty() ? nullptr : collection_.Item(key);
}

void frmListCDB::EditItem()
{
    ORL_PROC("frmListCDB.EditItem");
    // The shared pointer keeps the record alive on its own, even if the collection is replaced
    // while the form is open.
    std::shared_ptr<clsCDB> rec = selectedRecord();
    if (!rec)
        return;
    frmChkVoucherEntry::EditEntry(rec->CVNo, rec->PaidVouchers, rec->IsVariousDr, this);
    // Written after EditEntry has returned. For a CVNo of 125 the line reads "Select Voucher:
    // CDB125".
    module1::SaveUserLog(QStringLiteral("Select Voucher: ") + QStringLiteral("CDB") + rec->CVNo);
    Load_List();
    ORL_ENDS;
}

void frmListCDB::mnuNewPayAP_Click()
{
    ORL_PROC("frmListCDB.mnuNewPayAP_Click");
    frmChkVoucherEntry::NewEntryAP(this);
    Load_List();
    ORL_ENDS;
}

void frmListCDB::mnuNewVariousDr_Click()
{
    ORL_PROC("frmListCDB.mnuNewVariousDr_Click");
    frmChkVoucherEntry::NewVariousDr(this);
    Load_List();
    ORL_ENDS;
}

void frmListCDB::mnuNewPayDirect_Click()
{
    ORL_PROC("frmListCDB.mnuNewPayDirect_Click");
    frmChkVoucherEntry::NewEntryExpense(this);
    Load_List();
    ORL_ENDS;
}

void frmListCDB::cmdClose_Click()
{
    ORL_PROC("frmListCDB.cmdClose_Click");
    module1::SaveUserLog(QStringLiteral("Exit List of CDB Vouchers"));
    QDialog::reject();
    ORL_ENDS;
}

void frmListCDB::keyPressEvent(QKeyEvent *event)
{
    // Esc goes through the virtual close handler, so the full list logs the exit and the reduced
    // one does not. Returning here keeps QDialog from handling the same key again.
    if (event->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

frmListAP::frmListAP(QWidget *parent) : frmListCDB(parent, QStringLiteral("frmListAP"), false) {}

void frmListAP::Load_List()
{
    ORL_PROC("frmListAP.Load_List");
    fillList();
    ORL_ENDS;
}

void frmListAP::EditItem()
{
    ORL_PROC("frmListAP.EditItem");
    std::shared_ptr<clsCDB> rec = selectedRecord();
    if (!rec)
        return;
    frmChkVoucherEntry::EditEntry(rec->CVNo, rec->PaidVouchers, rec->IsVariousDr, this);
    Load_List();
    ORL_ENDS;
}

void frmListAP::cmdClose_Click()
{
    ORL_PROC("frmListAP.cmdClose_Click");
    QDialog::reject();
    ORL_ENDS;
}

namespace {
const orl::forms::WindowDef listCDBWindow("frmListCDB", [](QWidget *parent) {
    frmListCDB w(parent);
    // Takes the main window's place and size, which overrides the size set in the constructor.
    // This and the loading come before the modal call, which does not return until the list is
    // closed.
    if (QWidget *m = module1::MainWindow(); m && m != &w)
        w.setGeometry(m->geometry());
    w.Load_List();
    orl::forms::ShowModal(&w);
});
} // namespace

void orl_register_books_frmListCDB()
{
    orl::forms::registerWindow(listCDBWindow);
}
