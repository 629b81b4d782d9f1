// The disbursement voucher form's boxes, tabs and commands, and what each
// one runs.
#include "books/disbursements/frmChkVoucherEntry.h"

#include "books/MoneyTotals.h"
#include "books/disbursements/ChkVoucherEntryGrids.h"
#include "books/disbursements/PaidBalances.h"
#include "controls/PlainCellDrawer.h"
#include "books/disbursements/clsCheckVoucher.h"
#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "platform/base/AppError.h"
#include "core/Module2.h"
#include "core/clsParameters.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_numbers.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAPType.h"
#include "records/clsAccount.h"
#include "records/clsBank.h"
#include "records/clsCostCenter.h"
#include "records/clsTaxCode.h"
#include "records/clsVendor.h"
#include "reports/modPrintouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <vector>

using orl::Money;
using orl::forms::Icon;
using namespace cvegrid;

// Builds the whole voucher window in code and connects it to the methods that do the work. The
// header and five tabs come first, then the command column, and the signal connections and field
// checks last, since these need the widgets to exist. User actions then reach the form by three
// ways: button and check box signals, the cell events of the two grids, and the validators
// attached to single fields. The flags settingUp_ and ticking_ keep changes made by the program
// from being handled as user ticks. Widgets belong to their Qt parents, so nothing is deleted
// here.
frmChkVoucherEntry::frmChkVoucherEntry(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChkVoucherEntry"));
    setWindowTitle(QStringLiteral("Disbursement Voucher"));
    // The title and mode strips run across the top; under them the header
    // and the tab area stretch with the window while the column of commands
    // keeps its distance from the right edge.
    auto *main = new QVBoxLayout(this);
    auto *strips = new QHBoxLayout;
    Frame7 = new QFrame(this);
    // Object names are set to the member names, by which Qt's findChild and style sheets can reach
    // a widget.
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Frame7->setFrameShape(QFrame::StyledPanel);
    auto *title = new QLabel(QStringLiteral("Disbursement Voucher Preparation"), Frame7);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The size is taken relative to the current font, so the title stays larger than the other
    // text whatever the system font is.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    (new QHBoxLayout(Frame7))->addWidget(title);
    Frame6 = new QFrame(this);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    Frame6->setFrameShape(QFrame::StyledPanel);
    // Created without text; the constructor only gives the mode label its place and look.
    lblTransType = new QLabel(Frame6);
    lblTransType->setObjectName(QStringLiteral("lblTransType"));
    QFont tf = lblTransType->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
    lblTransType->setFont(tf);
    lblTransType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (new QHBoxLayout(Frame6))->addWidget(lblTransType);
    strips->addWidget(Frame7);
    // The stretch of 1 gives the mode strip the spare width, while the title strip keeps the width
    // it asks for.
    strips->addWidget(Frame6, 1);
    main->addLayout(strips);
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    // Stretch goes to the left part and none to the button column added later, which is why the
    // buttons stay at the right edge at their own width.
    body->addLayout(left, 1);
    main->addLayout(body, 1);

    auto *head = fraCV = new QGroupBox(QStringLiteral("Check Voucher"), this);
    head->setObjectName(QStringLiteral("fraCV"));
    auto *g = new QGridLayout(head);
    // Makes a named text box inside the header group, so that the boxes share one parent and none
    // is left without a name.
    auto box = [head](const char *name) {
        auto *e = new QLineEdit(head);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto label = [head](const char *t) { return new QLabel(QString::fromLatin1(t), head); };
    txtVendorID = box("txtVendorID");
    cmdVendID = new QPushButton(QStringLiteral("..."), head);
    cmdVendID->setObjectName(QStringLiteral("cmdVendID"));
    txtCVPayee = box("txtCVPayee");
    txtCVAmount = box("txtCVAmount");
    txtCVAmount->setAlignment(Qt::AlignRight);
    txtCVNO = box("txtCVNO");
    dtpCVDate = new QDateEdit(head);
    dtpCVDate->setObjectName(QStringLiteral("dtpCVDate"));
    dtpCVDate->setCalendarPopup(true);
    txtCVParticular = box("txtCVParticular");
    chkTaxPayment = new QCheckBox(QStringLiteral("Tax Payment"), head);
    chkTaxPayment->setObjectName(QStringLiteral("chkTaxPayment"));
    lblCategory = label("Category");
    txtCategoryID = box("txtCategoryID");
    cmdCategory = new QPushButton(QStringLiteral("..."), head);
    cmdCategory->setObjectName(QStringLiteral("cmdCategory"));
    txtCategory = box("txtCategory");
    // Shows the text that belongs to the category code, so the user changes it through
    // txtCategoryID or its button and not by typing here.
    txtCategory->setReadOnly(true);
    g->addWidget(label("Vendor ID"), 0, 0);
    g->addWidget(txtVendorID, 0, 1);
    g->addWidget(cmdVendID, 0, 2);
    g->addWidget(label("CV No."), 0, 3);
    g->addWidget(txtCVNO, 0, 4);
    g->addWidget(label("Payee"), 1, 0);
    // Spans two columns, taking in the one that holds the lookup button in the vendor row above.
    g->addWidget(txtCVPayee, 1, 1, 1, 2);
    g->addWidget(label("CV Date"), 1, 3);
    g->addWidget(dtpCVDate, 1, 4);
    g->addWidget(label("Particulars"), 2, 0);
    g->addWidget(txtCVParticular, 2, 1, 1, 2);
    g->addWidget(label("CV Amount"), 2, 3);
    g->addWidget(txtCVAmount, 2, 4);
    g->addWidget(lblCategory, 3, 0);
    // The code, its button and the description share one grid cell through a layout of their own;
    // the stretch of 1 gives the description the remaining width.
    auto *cat = new QHBoxLayout;
    cat->addWidget(txtCategoryID);
    cat->addWidget(cmdCategory);
    cat->addWidget(txtCategory, 1);
    g->addLayout(cat, 3, 1, 1, 2);
    g->addWidget(chkTaxPayment, 3, 4);
    left->addWidget(head);

    fraFrame1 = new QGroupBox(this);
    fraFrame1->setObjectName(QStringLiteral("fraFrame1"));
    auto *tabArea = new QVBoxLayout(fraFrame1);
    tabVoucher = new QTabWidget(fraFrame1);
    tabVoucher->setObjectName(QStringLiteral("tabVoucher"));
    // Tab pages are created without a parent because addTab hands them to the tab widget, which
    // then owns them.
    auto *t0 = new QWidget;
    auto *l0 = new QVBoxLayout(t0);
    fraVoucher = new QGroupBox(t0);
    fraVoucher->setObjectName(QStringLiteral("fraVoucher"));
    auto *lf = new QVBoxLayout(fraVoucher);
    lvwVoucher = new QTreeWidget(fraVoucher);
    lvwVoucher->setObjectName(QStringLiteral("lvwVoucher"));
    // The list is flat, so the space for expand arrows is not needed.
    lvwVoucher->setRootIsDecorated(false);
    // Every row is one line of text: the list need not measure thousands of
    // rows before it paints the first screen.
    lvwVoucher->setUniformRowHeights(true);
    // A view does not take ownership of its delegate, so the list is passed as parent to have the
    // drawer deleted along with it.
    lvwVoucher->setItemDelegate(new orl::controls::PlainCellDrawer(lvwVoucher));
    lf->addWidget(lvwVoucher);
    auto *row0 = new QHBoxLayout;
    chkSelectAll = new QCheckBox(QStringLiteral("Select All"), fraVoucher);
    cmdRemove = new QPushButton(QStringLiteral("&Remove Selected"), fraVoucher);
    txtAmountAP = new QLineEdit(fraVoucher);
    txtAmountAP->setAlignment(Qt::AlignRight);
    row0->addWidget(chkSelectAll);
    row0->addWidget(cmdRemove);
    row0->addStretch(1);
    row0->addWidget(new QLabel(QStringLiteral("Amount"), fraVoucher));
    row0->addWidget(txtAmountAP);
    lf->addLayout(row0);
    l0->addWidget(fraVoucher);
    // The order of the addTab calls fixes the tab numbers: 0 vouchers, 1 expenses, 2 withholding
    // tax, 3 payment account, 4 journal. showNextButtonOf receives this number, so a tab put in
    // between shifts those after it.
    tabVoucher->addTab(t0, QStringLiteral("AP Vouchers To Pay"));

    auto *t1 = new QWidget;
    fraExpenses = new QGroupBox(t1);
    fraExpenses->setObjectName(QStringLiteral("fraExpenses"));
    (new QVBoxLayout(t1))->addWidget(fraExpenses);
    auto *l1 = new QVBoxLayout(fraExpenses);
    // The expense lines. The cell events connected below lead from here to the expense total and
    // the journal.
    grdAccounts = new ctlGrid(fraExpenses);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    l1->addWidget(grdAccounts);
    txtExpenses = new QLineEdit(fraExpenses);
    txtExpenses->setAlignment(Qt::AlignRight);
    auto *r1 = new QHBoxLayout;
    r1->addStretch(1);
    r1->addWidget(txtExpenses);
    l1->addLayout(r1);
    tabVoucher->addTab(t1, QStringLiteral("Expenses"));

    auto *t2 = new QWidget;
    fraWTax = new QGroupBox(t2);
    fraWTax->setObjectName(QStringLiteral("fraWTax"));
    (new QVBoxLayout(t2))->addWidget(fraWTax);
    auto *l2 = new QVBoxLayout(fraWTax);
    // The tax rows, whose gross, VAT and withheld columns are added up into the three boxes
    // underneath.
    grdWTax = new ctlGrid(fraWTax);
    grdWTax->setObjectName(QStringLiteral("grdWTax"));
    l2->addWidget(grdWTax);
    auto *r2 = new QHBoxLayout;
    txtGross = new QLineEdit(fraWTax);
    txtVAT = new QLineEdit(fraWTax);
    txtWheld = new QLineEdit(fraWTax);
    r2->addStretch(1);
    // Pairs each caption with its box, so that the row is laid out from left to right in the order
    // of this list.
    for (auto [t, e] : {std::pair{"Gross", txtGross}, std::pair{"VAT", txtVAT}, std::pair{"Tax Withheld", txtWheld}}) {
        e->setAlignment(Qt::AlignRight);
        r2->addWidget(new QLabel(QString::fromLatin1(t), fraWTax));
        r2->addWidget(e);
    }
    l2->addLayout(r2);
    tabVoucher->addTab(t2, QStringLiteral("Withholding Tax"));

    auto *t3 = new QWidget;
    fraCheck = new QGroupBox(t3);
    fraCheck->setObjectName(QStringLiteral("fraCheck"));
    (new QVBoxLayout(t3))->addWidget(fraCheck);
    auto *g3 = new QGridLayout(fraCheck);
    txtBank = new QLineEdit(fraCheck);
    txtBank->setObjectName(QStringLiteral("txtBank"));
    cmdCashInBank = new QPushButton(QStringLiteral("..."), fraCheck);
    txtCheckNo = new QLineEdit(fraCheck);
    txtCheckNo->setObjectName(QStringLiteral("txtCheckNo"));
    txtCheckDate = new QLineEdit(fraCheck);
    txtCheckDate->setObjectName(QStringLiteral("txtCheckDate"));
    txtCheckPayee = new QLineEdit(fraCheck);
    txtCheckAmount = new QLineEdit(fraCheck);
    txtCheckAmount->setAlignment(Qt::AlignRight);
    int r = 0;
    // Each pair becomes one grid row, with r counting them from 0; the bank row also gets its
    // lookup button in the third column.
    for (auto [t, e] : {std::pair{"Bank Acct", txtBank}, std::pair{"Check No.", txtCheckNo},
                        std::pair{"Check Date", txtCheckDate}, std::pair{"Payee", txtCheckPayee},
                        std::pair{"Amount", txtCheckAmount}}) {
        g3->addWidget(new QLabel(QString::fromLatin1(t), fraCheck), r, 0);
        g3->addWidget(e, r, 1);
        if (e == txtBank)
            g3->addWidget(cmdCashInBank, r, 2);
        ++r;
    }
    // After the loop r is 5, the first row without a field. Giving it the stretch lets it take the
    // spare height and keeps the fields together at the top.
    g3->setRowStretch(r, 1);
    tabVoucher->addTab(t3, QStringLiteral("Payment Account"));
    // The money boxes from the header and the tabs get the same fitting. This has to wait until
    // here, as the check amount box is the last of them to be created.
    for (QLineEdit *amount : {txtCVAmount, txtAmountAP, txtExpenses, txtGross, txtVAT, txtWheld, txtCheckAmount})
        module1::FitAmountBox(amount);

    auto *t4 = new QWidget;
    fraAccounts = new QGroupBox(t4);
    fraAccounts->setObjectName(QStringLiteral("fraAccounts"));
    (new QVBoxLayout(t4))->addWidget(fraAccounts);
    auto *l4 = new QVBoxLayout(fraAccounts);
    // Output of FillAccountEntries, which clears and refills this list on each recalculation.
    lvwAccounts = new QTreeWidget(fraAccounts);
    lvwAccounts->setObjectName(QStringLiteral("lvwAccounts"));
    lvwAccounts->setRootIsDecorated(false);
    l4->addWidget(lvwAccounts);
    tabVoucher->addTab(t4, QStringLiteral("Journal Entries"));
    tabArea->addWidget(tabVoucher, 1);

    // "Change amount to pay" and "Next >>" stand at the same place on every
    // tab; each tab that has its own "Next >>" shows that one there.
    auto *walk = new QHBoxLayout;
    cmdChangeAmount = new QPushButton(QStringLiteral("Change amount to pay"), fraFrame1);
    cmdChangeAmount->setObjectName(QStringLiteral("cmdChangeAmount"));
    // The stretch in front pushes the buttons to the right end of the row.
    walk->addStretch(1);
    walk->addWidget(cmdChangeAmount);
    // The list holds the addresses of the member pointers, because the buttons do not exist yet:
    // the loop creates each one and stores it through the address. With a plain copy of the
    // pointer the members would stay unset. Auto default is turned off since in a dialog the Enter
    // key would otherwise press such a button.
    for (auto [name, b] : {std::pair{"cmdNext", &cmdNext}, std::pair{"cmdNext1", &cmdNext1},
                           std::pair{"cmdNext2", &cmdNext2}, std::pair{"cmdNext3", &cmdNext3}}) {
        *b = new QPushButton(QStringLiteral("Next >>"), fraFrame1);
        (*b)->setObjectName(QString::fromLatin1(name));
        (*b)->setAutoDefault(false);
        // The four buttons stand in the same row, and a hidden widget takes no room in a layout,
        // so the one shown appears at the same spot.
        walk->addWidget(*b);
    }
    tabArea->addLayout(walk);
    left->addWidget(fraFrame1, 1);

    auto *buttons = new QVBoxLayout;
    // A single & marks the shortcut letter, while && in the next caption shows as one ampersand.
    cmdOption0 = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption1 = new QPushButton(QStringLiteral("Save && &Print"), this);
    cmdOption3 = new QPushButton(QStringLiteral("&Delete Row"), this);
    cmdOption2 = new QPushButton(QStringLiteral("&Close"), this);
    // The list gives the order on screen, with Delete Row above Close, and not the order of the
    // numbers in the names.
    for (QPushButton *b : {cmdOption0, cmdOption1, cmdOption3, cmdOption2}) {
        // Keeps Enter, pressed while in a field, from setting off Save or another command.
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        buttons->addWidget(b);
    }
    // The stretch below the buttons keeps them at the top of the column.
    buttons->addStretch(1);
    body->addLayout(buttons);
    connect(cmdNext, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdNext_Click);
    connect(cmdNext1, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdNext1_Click);
    connect(cmdNext2, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdNext2_Click);
    connect(cmdNext3, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdNext3_Click);
    // A lambda passes on the tab number, so a change of tab by click, by keyboard or by the
    // program updates the visible button alike.
    connect(tabVoucher, &QTabWidget::currentChanged, this, [this](int tab) { showNextButtonOf(tab); });
    // The first tab became current while the pages were being added, before the signal was
    // connected, so the starting state has to be set by hand.
    showNextButtonOf(tabVoucher->currentIndex());

    connect(cmdOption0, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdOption0_Click);
    connect(cmdOption1, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdOption1_Click);
    connect(cmdOption2, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdOption2_Click);
    connect(cmdOption3, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdOption3_Click);
    connect(cmdVendID, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdVendID_Click);
    connect(cmdCashInBank, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdCashInBank_Click);
    connect(cmdCategory, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdCategory_Click);
    // The signal toggled also fires when the program changes the box, unlike clicked, so the
    // handler runs on loading a value as well as on a user's click.
    connect(chkTaxPayment, &QCheckBox::toggled, this, [this] { chkTaxPayment_Click(); });
    // For the same reason this box is guarded: while settingUp_ is set, a change to it must not
    // tick or untick the vouchers.
    connect(chkSelectAll, &QCheckBox::toggled, this, [this] {
        if (!settingUp_)
            chkSelectAll_Click();
    });
    connect(cmdRemove, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdRemove_Click);
    connect(cmdChangeAmount, &QPushButton::clicked, this, &frmChkVoucherEntry::cmdChangeAmount_Click);
    // The signal itemChanged fires for a change in any column, by the user or by code. Just the
    // tick column counts here, and ticking_ and settingUp_ block the changes the form makes
    // itself; without them a handler that alters ticks would call itself again.
    connect(lvwVoucher, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *it, int col) {
        if (col == vcTick && !ticking_ && !settingUp_)
            lvwVoucher_ItemCheck(it);
    });
    // EnterCell can refuse the cursor a cell or fill in a default, ValidateEntry judges what was
    // typed, and AfterValidate recalculates from the stored values. The tax grid below is
    // connected in the same way.
    connect(grdAccounts, &ctlGrid::EnterCell, this, &frmChkVoucherEntry::grdAccounts_EnterCell);
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, &frmChkVoucherEntry::grdAccounts_ValidateEntry);
    connect(grdAccounts, &ctlGrid::AfterValidate, this, &frmChkVoucherEntry::grdAccounts_AfterValidate);
    connect(grdWTax, &ctlGrid::EnterCell, this, &frmChkVoucherEntry::grdWTax_EnterCell);
    connect(grdWTax, &ctlGrid::ValidateEntry, this, &frmChkVoucherEntry::grdWTax_ValidateEntry);
    connect(grdWTax, &ctlGrid::AfterValidate, this, &frmChkVoucherEntry::grdWTax_AfterValidate);
    // Events for these widgets pass through the form's eventFilter before the widget gets them.
    // The casts give the list a single element type, since it mixes text boxes with a date box.
    for (QWidget *w : {static_cast<QWidget *>(txtVendorID), static_cast<QWidget *>(txtBank),
                       static_cast<QWidget *>(txtCheckNo), static_cast<QWidget *>(dtpCVDate),
                       static_cast<QWidget *>(txtWheld), static_cast<QWidget *>(txtCategoryID),
                       static_cast<QWidget *>(txtCVNO), static_cast<QWidget *>(txtCheckDate),
                       static_cast<QWidget *>(txtCheckAmount), static_cast<QWidget *>(txtCVAmount),
                       static_cast<QWidget *>(txtCVPayee), static_cast<QWidget *>(txtCVParticular),
                       static_cast<QWidget *>(txtCheckPayee), static_cast<QWidget *>(txtGross),
                       static_cast<QWidget *>(txtVAT)})
        w->installEventFilter(this);
    // Each field's check, run by the shared field checks on leaving it and
    // again at Save while it is pending. A vendor left as it was accepted
    // keeps the vouchers loaded for it and what was ticked.
    orl::forms::setValidator(txtVendorID, [this](bool &cancel) {
        // The comparison ignores case and outer spaces, so " v001 " matches an accepted "V001".
        // The test for an empty AcceptedVendorID matters before a vendor has been accepted: a
        // blank box would otherwise equal it and escape the check.
        if (!AcceptedVendorID.isEmpty() && txtVendorID->text().trimmed().compare(AcceptedVendorID, Qt::CaseInsensitive) == 0)
            return;
        txtVendorID_Validate(cancel);
    });
    // The remaining checks run without such a shortcut; each passes cancel by reference, so the
    // form's method can refuse the value.
    orl::forms::setValidator(txtBank, [this](bool &cancel) { txtBank_Validate(cancel); });
    orl::forms::setValidator(txtCheckNo, [this](bool &cancel) { txtCheckNo_Validate(cancel); });
    orl::forms::setValidator(dtpCVDate, [this](bool &cancel) { dtpCVDate_Validate(cancel); });
    orl::forms::setValidator(txtCategoryID, [this](bool &cancel) { txtCategoryID_Validate(cancel); });
    orl::forms::setValidator(txtCVNO, [this](bool &cancel) { txtCVNO_Validate(cancel); });
    orl::forms::setValidator(txtCheckDate, [this](bool &cancel) { txtCheckDate_Validate(cancel); });
    orl::forms::setValidator(txtCheckAmount, [this](bool &cancel) { txtCheckAmount_Validate(cancel); });
    // Ties each code box to the "..." button beside it, the same pairs as laid out above.
    orl::forms::setLookupButton(txtVendorID, cmdVendID);
    orl::forms::setLookupButton(txtBank, cmdCashInBank);
    orl::forms::setLookupButton(txtCategoryID, cmdCategory);
    // Close is exempt from the field checks, so the user can leave the form even while a field
    // holds a value that would be refused.
    orl::forms::setCausesValidation(cmdOption2, false);
    // Only the opening size; the stretches set above decide how the parts grow when the window is
    // resized.
    resize(1100, 720);
}
