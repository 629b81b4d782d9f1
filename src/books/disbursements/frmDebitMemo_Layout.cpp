// The debit memo window's boxes, pages and commands, and what each one runs.
#include "books/disbursements/frmDebitMemo.h"

#include "books/MoneyTotals.h"
#include "books/disbursements/DisbursementEntry.h"
#include "books/disbursements/PaidBalances.h"
#include "books/disbursements/clsCheckVoucher.h"
#include "books/payables/VoucherFrame.h"
#include "books/payables/VoucherParts.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_numbers.h"
#include "core/module1_periods.h"
#include "core/module1_tax.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"
#include "records/clsBank.h"
#include "records/clsCostCenter.h"
#include "records/clsVendor.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

// Builds the window from top to bottom: banner, header boxes, four tab pages, then the command
// row. The wiring comes last because connections, field checks and tab order take the widgets'
// pointers, so a new box must be created above that part before it is used there.
frmDebitMemo::frmDebitMemo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDebitMemo"));
    setWindowTitle(QStringLiteral("Debit Memo"));
    auto *main = new QVBoxLayout(this);
    auto *banner = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Debit Memo"), this);
    QFont bf = title->font();
    bf.setBold(true);
    // The title is scaled from the label's own font instead of a fixed size, so it follows the
    // application font: a 10 point font gives a 16 point title.
    bf.setPointSizeF(bf.pointSizeF() * 1.6);
    title->setFont(bf);
    // Created without text. The label sits at the right edge of the banner, and the stretch
    // between it and the title takes the spare width.
    lblTransType = new QLabel(this);
    lblTransType->setObjectName(QStringLiteral("lblTransType"));
    QFont tf = lblTransType->font();
    tf.setBold(true);
    lblTransType->setFont(tf);
    banner->addWidget(title);
    banner->addStretch(1);
    banner->addWidget(lblTransType);
    main->addLayout(banner);

    auto *head = new QGroupBox(this);
    auto *g = new QGridLayout(head);
    const payables::FrameBoxes box{head};
    // Makes one of the small finder buttons. The object name is set from the same word as the
    // member, so the button can also be found by name.
    auto button = [head](const char *name) {
        auto *b = new QPushButton(QStringLiteral("..."), head);
        b->setObjectName(QString::fromLatin1(name));
        // A push button in a QDialog is auto-default unless told otherwise, and Enter in a box
        // could then press it. The same call is made for the Next and command buttons.
        b->setAutoDefault(false);
        b->setFixedWidth(30);
        return b;
    };
    txtBank = box.line("txtBank");
    cmdCashInBank = button("cmdCashInBank");
    dtpCVDate = new QDateEdit(head);
    dtpCVDate->setObjectName(QStringLiteral("dtpCVDate"));
    dtpCVDate->setCalendarPopup(true);
    txtCVNO = box.line("txtCVNO");
    cmdVoucher = button("cmdVoucher");
    txtVendorID = box.line("txtVendorID");
    cmdVendID = button("cmdVendID");
    txtCVAmount = box.line("txtCVAmount");
    txtCVAmount->setAlignment(Qt::AlignRight);
    txtCVPayee = box.line("txtCVPayee");
    txtCVParticular = box.line("txtCVParticular");
    // The two numbers after each box are its row and column, and the optional pair after them is
    // its span. The captions start in column 0 or 3, which leaves room to the right of Bank Acct,
    // Vendor ID and Document # for their finders.
    box.place(g, {{"Bank Acct", txtBank, 0, 0},
                  {"Date", dtpCVDate, 0, 3},
                  {"Document #", txtCVNO, 1, 3},
                  {"Vendor ID", txtVendorID, 1, 0},
                  {"Amount", txtCVAmount, 2, 3},
                  {"Payee", txtCVPayee, 2, 0, 1, 2},
                  {"Particulars", txtCVParticular, 3, 0, 1, 5}});
    // Each finder stands right of its box.
    g->addWidget(cmdCashInBank, 0, 2);
    g->addWidget(cmdVoucher, 1, 5);
    g->addWidget(cmdVendID, 1, 2);
    // Columns 1 and 4 share the width the window gains, roughly 3 to 2. The finder columns have no
    // stretch, so they stay as narrow as their 30 pixel buttons.
    g->setColumnStretch(1, 3);
    g->setColumnStretch(4, 2);
    main->addWidget(head);

    tabVoucher = new QTabWidget(this);
    tabVoucher->setObjectName(QStringLiteral("tabVoucher"));
    auto next = [](QWidget *parent, const char *name) {
        auto *b = new QPushButton(QStringLiteral("Next >>"), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    // Puts the button at the right end of a row of its own below the page's frame. The left widget
    // is optional; the pages here pass null, so the stretch alone fills the space before the
    // button.
    auto nextRow = [](QVBoxLayout *l, QWidget *left, QPushButton *b) {
        auto *r = new QHBoxLayout;
        if (left)
            r->addWidget(left);
        r->addStretch(1);
        r->addWidget(b);
        l->addLayout(r);
    };
    // The page is made without a parent. addTab further down hands it to tabVoucher, which then
    // owns it and deletes it with the window; the other three pages work the same way.
    auto *t0 = new QWidget;
    auto *l0 = new QVBoxLayout(t0);
    // This frame is kept in a member, while the frames of the other pages are locals that can be
    // reached only through their object names or their parents.
    fraVoucher = new QGroupBox(QStringLiteral("AP Vouchers"), t0);
    fraVoucher->setObjectName(QStringLiteral("fraVoucher"));
    auto *lf = new QVBoxLayout(fraVoucher);
    grdVoucher = new ctlGrid(fraVoucher);
    grdVoucher->setObjectName(QStringLiteral("grdVoucher"));
    lf->addWidget(grdVoucher, 1);
    l0->addWidget(fraVoucher, 1);
    cmdNext1 = next(t0, "cmdNext1");
    nextRow(l0, nullptr, cmdNext1);
    // The order of the addTab calls fixes the page indexes: vouchers 0, tax 1, invoices 2, account
    // entries 3. Inserting a page in between shifts the indexes after it.
    tabVoucher->addTab(t0, QStringLiteral("AP Vouchers To Pay"));

    auto *t1 = new QWidget;
    auto *l1 = new QVBoxLayout(t1);
    auto *fraWTax = new QGroupBox(t1);
    fraWTax->setObjectName(QStringLiteral("fraWTax"));
    auto *lw = new QVBoxLayout(fraWTax);
    grdWTax = new ctlGrid(fraWTax);
    grdWTax->setObjectName(QStringLiteral("grdWTax"));
    lw->addWidget(grdWTax, 1);
    auto *tw = new QHBoxLayout;
    // The total starts as the text 0.00, so the page reads properly before any row has been added
    // up.
    lblTotgross = new QLabel(QStringLiteral("0.00"), fraWTax);
    lblTotgross->setObjectName(QStringLiteral("lblTotgross"));
    lblTotgross->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotgross->setMinimumWidth(120);
    tw->addStretch(1);
    tw->addWidget(new QLabel(QStringLiteral("Total Amount"), fraWTax));
    tw->addWidget(lblTotgross);
    lw->addLayout(tw);
    l1->addWidget(fraWTax, 1);
    cmdNext2 = next(t1, "cmdNext2");
    nextRow(l1, nullptr, cmdNext2);
    tabVoucher->addTab(t1, QStringLiteral("Tax"));

    auto *t2 = new QWidget;
    auto *l2 = new QVBoxLayout(t2);
    auto *frame2 = new QGroupBox(t2);
    frame2->setObjectName(QStringLiteral("frame2"));
    auto *li = new QVBoxLayout(frame2);
    grdInvoice = new ctlGrid(frame2);
    grdInvoice->setObjectName(QStringLiteral("grdInvoice"));
    li->addWidget(grdInvoice, 1);
    auto *ti = new QHBoxLayout;
    lblTotInvoice = new QLabel(QStringLiteral("0.00"), frame2);
    lblTotInvoice->setObjectName(QStringLiteral("lblTotInvoice"));
    lblTotInvoice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotInvoice->setMinimumWidth(120);
    ti->addStretch(1);
    ti->addWidget(new QLabel(QStringLiteral("Total Invoices"), frame2));
    ti->addWidget(lblTotInvoice);
    li->addLayout(ti);
    l2->addWidget(frame2, 1);
    cmdNext3 = next(t2, "cmdNext3");
    nextRow(l2, nullptr, cmdNext3);
    tabVoucher->addTab(t2, QStringLiteral("Invoice"));

    auto *t3 = new QWidget;
    auto *l3 = new QVBoxLayout(t3);
    auto *fraAccounts = new QGroupBox(QStringLiteral("Account Entries"), t3);
    fraAccounts->setObjectName(QStringLiteral("fraAccounts"));
    auto *la = new QVBoxLayout(fraAccounts);
    grdAccounts = new ctlGrid(fraAccounts);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    la->addWidget(grdAccounts, 1);
    auto *ta = new QHBoxLayout;
    lblDR = new QLabel(QStringLiteral("0.00"), fraAccounts);
    lblDR->setObjectName(QStringLiteral("lblDR"));
    lblCR = new QLabel(QStringLiteral("0.00"), fraAccounts);
    lblCR->setObjectName(QStringLiteral("lblCR"));
    ta->addStretch(1);
    for (QLabel *l : {lblDR, lblCR}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(130);
        l->setFrameShape(QFrame::StyledPanel);
        // The fixed vertical policy keeps the framed totals one line high. With a label's default
        // policy the panel could grow in height along with the row.
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        ta->addWidget(l);
    }
    la->addLayout(ta);
    l3->addWidget(fraAccounts, 1);
    // The last page gets no Next button, as no page follows it.
    tabVoucher->addTab(t3, QStringLiteral("Account Entries"));
    main->addWidget(tabVoucher, 1);

    auto *buttons = new QHBoxLayout;
    cmdOption0 = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption3 = new QPushButton(QStringLiteral("&Delete Row"), this);
    cmdOption1 = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdOption2 = new QPushButton(QStringLiteral("&Close"), this);
    // This list gives the order on screen, which is not the order of the numbers in the names:
    // Delete Row is cmdOption3 but stands second.
    for (QPushButton *b : {cmdOption0, cmdOption3, cmdOption1, cmdOption2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Index 2 is the place after Save and Delete Row, so those two stay at the left and Ignore and
    // Close move to the right edge.
    buttons->insertStretch(2, 1);
    main->addLayout(buttons);

    connect(cmdOption0, &QPushButton::clicked, this, &frmDebitMemo::cmdOption0_Click);
    connect(cmdOption1, &QPushButton::clicked, this, &frmDebitMemo::cmdOption1_Click);
    connect(cmdOption2, &QPushButton::clicked, this, &frmDebitMemo::cmdOption2_Click);
    connect(cmdOption3, &QPushButton::clicked, this, &frmDebitMemo::cmdOption3_Click);
    connect(cmdCashInBank, &QPushButton::clicked, this, &frmDebitMemo::cmdCashInBank_Click);
    connect(cmdVendID, &QPushButton::clicked, this, &frmDebitMemo::cmdVendID_Click);
    connect(cmdVoucher, &QPushButton::clicked, this, &frmDebitMemo::cmdVoucher_Click);
    connect(cmdNext1, &QPushButton::clicked, this, &frmDebitMemo::cmdNext1_Click);
    connect(cmdNext2, &QPushButton::clicked, this, &frmDebitMemo::cmdNext2_Click);
    connect(cmdNext3, &QPushButton::clicked, this, &frmDebitMemo::cmdNext3_Click);
    // Connected only after the pages were added, because adding the first page to an empty tab
    // widget already emits currentChanged. Later on, settingUp_ has the same effect: while it is
    // set, a page change does not run tabVoucher_Click.
    connect(tabVoucher, &QTabWidget::currentChanged, this, [this](int) {
        if (!settingUp_)
            tabVoucher_Click();
    });
    connect(grdVoucher, &ctlGrid::FocusEntry, this, &frmDebitMemo::grdVoucher_FocusEntry);
    connect(grdVoucher, &ctlGrid::ValidateEntry, this, &frmDebitMemo::grdVoucher_ValidateEntry);
    connect(grdVoucher, &ctlGrid::AfterValidate, this, &frmDebitMemo::grdVoucher_AfterValidate);
    // The tax grid has no ValidateEntry connection, unlike the other three grids, so its handlers
    // are AfterValidate and Browse alone.
    connect(grdWTax, &ctlGrid::AfterValidate, this, &frmDebitMemo::grdWTax_AfterValidate);
    connect(grdWTax, &ctlGrid::Browse, this, &frmDebitMemo::grdWTax_Browse);
    connect(grdInvoice, &ctlGrid::ValidateEntry, this, &frmDebitMemo::grdInvoice_ValidateEntry);
    connect(grdInvoice, &ctlGrid::AfterValidate, this, &frmDebitMemo::grdInvoice_AfterValidate);
    connect(grdAccounts, &ctlGrid::GotFocus, this, &frmDebitMemo::grdAccounts_GotFocus);
    connect(grdAccounts, &ctlGrid::EnterCell, this, &frmDebitMemo::grdAccounts_EnterCell);
    connect(grdAccounts, &ctlGrid::FocusEntry, this, &frmDebitMemo::grdAccounts_FocusEntry);
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, &frmDebitMemo::grdAccounts_ValidateEntry);
    connect(grdAccounts, &ctlGrid::AfterValidate, this, &frmDebitMemo::grdAccounts_AfterValidate);
    // The window sees the events of these seven header boxes before the boxes do. The casts are
    // needed because a braced list in a range-for must hold one type, and line edits and a date
    // edit are different types.
    for (QWidget *w : {static_cast<QWidget *>(txtBank), static_cast<QWidget *>(dtpCVDate),
                       static_cast<QWidget *>(txtCVNO), static_cast<QWidget *>(txtVendorID),
                       static_cast<QWidget *>(txtCVAmount), static_cast<QWidget *>(txtCVPayee),
                       static_cast<QWidget *>(txtCVParticular)})
        w->installEventFilter(this);
    // Each box's check, run by the shared field checks on leaving it and
    // again at Save while it is pending. A vendor or bank left as it was
    // accepted keeps what was loaded or chosen for it.
    orl::forms::setValidator(txtVendorID, [this](bool &cancel) {
        if (!AcceptedVendorID.isEmpty() &&
            module1::ATrim(txtVendorID->text()).compare(AcceptedVendorID, Qt::CaseInsensitive) == 0)
            return;
        txtVendorID_Validate(cancel);
    });
    // The box is compared with the bank's description while the selection is held as an id, so the
    // description is read from BANK each time. The match is exact: a difference in case alone runs
    // the full check. An id of 0 means no bank is selected and saves the query.
    orl::forms::setValidator(txtBank, [this](bool &cancel) {
        if (SelectedBankId != 0 &&
            module1::Connection
                    ->Open(QStringLiteral("SELECT Description FROM BANK WHERE BankID = ?"),
                           {QVariant::fromValue<qint64>(SelectedBankId)})
                    .Fields(0)
                    .toString() == txtBank->text())
            return;
        txtBank_Validate(cancel);
    });
    // While the number box is disabled its check is passed over, so a number the user cannot edit
    // does not hold up the form.
    orl::forms::setValidator(txtCVNO, [this](bool &cancel) {
        if (txtCVNO->isEnabled())
            txtCVNO_Validate(cancel);
    });
    // The second step runs only on an amount that passed. Calling it from here, and not from a
    // focus event, means it also runs when Save performs a pending check.
    orl::forms::setValidator(txtCVAmount, [this](bool &cancel) {
        txtCVAmount_Validate(cancel);
        if (!cancel)
            txtCVAmount_LostFocus();
    });
    orl::forms::setLookupButton(txtVendorID, cmdVendID);
    orl::forms::setLookupButton(txtBank, cmdCashInBank);
    orl::forms::setLookupButton(txtCVNO, cmdVoucher);
    // Ignore and Close must work while a box holds a bad entry; otherwise the user could not leave
    // the window without first correcting it.
    for (QWidget *b : {static_cast<QWidget *>(cmdOption1), static_cast<QWidget *>(cmdOption2)})
        orl::forms::setCausesValidation(b, false);
    // Each call places the second widget right after the first, so the chain has to be built in
    // this order. It makes Tab go from box to box without stopping at the finders, and from
    // Particulars into the pages.
    setTabOrder(txtBank, dtpCVDate);
    setTabOrder(dtpCVDate, txtCVNO);
    setTabOrder(txtCVNO, txtVendorID);
    setTabOrder(txtVendorID, txtCVAmount);
    setTabOrder(txtCVAmount, txtCVPayee);
    setTabOrder(txtCVPayee, txtCVParticular);
    setTabOrder(txtCVParticular, tabVoucher);
    resize(980, 640);
}
