/*
 * Lets the user pick one check voucher of a vendor and returns its number. ShowDialog clears the
 * previous choice, runs the window modally and reads chosen_ and chosenFlag_ afterwards; EditItem
 * sets that pair just before accepting. Entering a vendor stores its id in the shared
 * VendorFilter, and Load_List then reads the vouchers for that filter into collection_ and the
 * tree. Rows lead back to records by key, so the tree and the collection are cleared and filled
 * together.
 */
#include "books/disbursements/frmSelectCDB.h"

#include "books/disbursements/clsCheckVoucher.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsVendor.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmSelectCDB::frmSelectCDB(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectCDB"));
    setWindowTitle(QStringLiteral("List of Vouchers"));
    setSizeGripEnabled(true);
    auto *main = new QVBoxLayout(this);
    fraFilters = new QGroupBox(QStringLiteral("Filters"), this);
    auto *filters = new QHBoxLayout(fraFilters);
    lblVendor = new QLabel(QStringLiteral("Vendor"), fraFilters);
    txtVendor = new QLineEdit(fraFilters);
    txtVendor->setObjectName(QStringLiteral("txtVendor"));
    filters->addWidget(lblVendor);
    filters->addWidget(txtVendor, 1);
    main->addWidget(fraFilters);

    fraList = new QGroupBox(QStringLiteral("List"), this);
    auto *listRow = new QHBoxLayout(fraList);
    lvwList = new QTreeWidget(fraList);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    cvlist::InitColumns(lvwList);
    listRow->addWidget(lvwList, 1);
    auto *side = new QVBoxLayout;
    cmdSelect = new QPushButton(QStringLiteral("&Select"), fraList);
    cmdClose = new QPushButton(QStringLiteral("&Close"), fraList);
    for (QPushButton *b : {cmdSelect, cmdClose}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(orl::forms::tx(1635));
        side->addWidget(b);
    }
    side->addStretch(1);
    listRow->addLayout(side);
    main->addWidget(fraList, 1);

    // The New menu of the list of vouchers; no button opens it, its keys do.
    mnuNew = new QMenu(QStringLiteral("New"), this);
    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    // Takes a plain function pointer, which works because the three entry points can be called
    // without an object and share one signature. After the entry form returns, the list is read
    // again for the current VendorFilter.
    auto item = [this](const char *name, const char *caption, QKeySequence key, void (*entry)(QWidget *)) {
        QAction *a = mnuNew->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        // Added to the window itself, because a shortcut that belonged only to the unopened menu
        // would not fire.
        addAction(a);
        connect(a, &QAction::triggered, this, orl::trail::guarded([this, entry](auto &&...) {
                    entry(this);
                    Load_List();
                }));
    };
    item("mnuNewPayAP", "Pay accounts payable vouchers...", QKeySequence(Qt::CTRL | Qt::Key_N),
         &frmChkVoucherEntry::NewEntryAP);
    item("mnuNewVariousDr", "Pay various doctors vouchers", QKeySequence(), &frmChkVoucherEntry::NewVariousDr);
    item("mnuNewPayDirect", "Pay expenses...", QKeySequence(Qt::CTRL | Qt::Key_E), &frmChkVoucherEntry::NewEntryExpense);

    orl::forms::enterMovesNext(txtVendor);
    orl::forms::setValidator(txtVendor, [this](bool &cancel) { txtVendor_Validate(cancel); });
    // Lets the user close the picker without the text in the vendor box being looked up first.
    orl::forms::setCausesValidation(cmdClose, false);
    connect(cmdSelect, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { EditItem(); }));
    connect(cmdClose, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdClose_Click(); }));
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, orl::trail::guarded([this](auto &&...) { EditItem(); }));
    connect(lvwList->header(), &QHeaderView::sectionClicked, this, [this](int c) { sorter_.click(lvwList, c); });
    resize(orl::forms::tx(11355), orl::forms::ty(6540));
}

// One string for all instances, created empty on first use. ShowDialog clears the vendor box but
// leaves this value as it is.
QString &frmSelectCDB::VendorFilter()
{
    static QString filter;
    return filter;
}

bool frmSelectCDB::ShowDialog(QString &cvNo)
{
    ORL_PROC("frmSelectCDB.ShowDialog");
    // Reset before showing, so that a picker object used twice cannot return the choice of its
    // first run.
    chosen_.clear();
    chosenFlag_ = false;
    txtVendor->clear();
    lvwList->clear();
    collection_ = clsCDBCollection();
    orl::forms::ShowModal(this);
    // Assigned on every normal return, so after a cancel the caller's string is emptied and does
    // not keep its old value.
    cvNo = chosen_;
    return chosenFlag_;
    ORL_ENDS_OR(false);
}

void frmSelectCDB::showEvent(QShowEvent *event)
{
    // Done before the base call so that the window first appears at the main window's place and
    // size. A minimized window is left alone.
    if (QWidget *m = module1::MainWindow(); m && m != this && !isMinimized())
        setGeometry(m->geometry());
    QDialog::showEvent(event);
}

// The cancel flag has no name because it is never set: an unknown vendor does not hold the user in
// the box.
void frmSelectCDB::txtVendor_Validate(bool &)
{
    ORL_PROC("frmSelectCDB.txtVendor_Validate");
    clsVendor vendor;
    // A vendor not found is told by the lookup; the picker stays as it was.
    if (!vendor.Validate(txtVendor->text(), QString()))
        return;
    // The filter keeps the id while the box changes to show the company name. It must be set
    // before Load_List, which reads the filter and not the box.
    VendorFilter() = vendor.VendorID;
    txtVendor->setText(vendor.Company);
    Load_List();
    ORL_ENDS;
}

void frmSelectCDB::Load_List()
{
    ORL_PROC("frmSelectCDB.Load_List");
    clsCheckVoucher cv;
    collection_ = cv.GetCheckVouchers(VendorFilter());
    cvlist::Fill(lvwList, collection_, false);
    sorter_.reapply(lvwList);
    ORL_ENDS;
}

QString frmSelectCDB::GetKey() const
{
    return cvlist::SelectedKey(lvwList);
}

void frmSelectCDB::EditItem()
{
    ORL_PROC("frmSelectCDB.EditItem");
    const QString key = GetKey();
    // With no row selected, or no record behind the key, the picker stays open and the choice
    // remains unset.
    if (key.isEmpty())
        return;
    const std::shared_ptr<clsCDB> rec = collection_.Item(key);
    if (!rec)
        return;
    chosen_ = rec->CVNo;
    chosenFlag_ = true;
    accept();
    ORL_ENDS;
}

void frmSelectCDB::cmdClose_Click()
{
    // Close and Esc both come through here. The window's own close box does not, but it gives the
    // same result, as the pair still holds what ShowDialog reset.
    chosen_.clear();
    chosenFlag_ = false;
    reject();
}

void frmSelectCDB::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
