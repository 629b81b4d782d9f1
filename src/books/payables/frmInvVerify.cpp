/*
 * Finds the AP vouchers that carry a supplier's invoice and the check vouchers that paid them. The
 * vendor box is checked against clsVendor; the invoice box then searches with both texts and fills
 * invoices_, the collection behind the upper list. Choosing a row there follows the invoice line
 * to its voucher, then to that voucher's payment links, and fills the lower list. The print
 * buttons take their voucher numbers from the current row's text, so the column order set here is
 * part of how they work.
 */
#include "books/payables/frmInvVerify.h"

#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsVendor.h"
#include "reports/modPrintouts.h"
#include "reports/modReports.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// An invalid date gives an empty string, so the cell stays blank.
QString invVerifyShortDate(const QDateTime &when)
{
    return when.isValid() ? orl::controls::shortDate(when.date()) : QString();
}

// Sets up a list from pairs of caption and width, in column order. Widths are divided by 15 in
// whole numbers, so 1440 becomes 96 and 2440 becomes 162. The position of a pair is the column
// number that the filling and printing code uses.
void invVerifyColumns(QTreeWidget *list, std::initializer_list<std::pair<const char *, int>> columns)
{
    QStringList captions;
    for (const auto &c : columns)
        captions << QString::fromLatin1(c.first);
    list->setHeaderLabels(captions);
    list->setRootIsDecorated(false);
    int i = 0;
    for (const auto &c : columns)
        list->setColumnWidth(i++, c.second / 15);
}
} // namespace

frmInvVerify::frmInvVerify(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInvVerify"));
    setWindowTitle(QStringLiteral("Invoice Verification"));
    auto *v = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Verify AP Invoice"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);
    v->addWidget(heading);
    auto *top = new QHBoxLayout;
    txtVendorID = new QLineEdit(this);
    txtVendorID->setObjectName(QStringLiteral("txtVendorID"));
    cmdVendor = new QPushButton(QStringLiteral("..."), this);
    cmdVendor->setFixedWidth(30);
    cmdVendor->setFocusPolicy(Qt::NoFocus);
    txtCompany = new QLineEdit(this);
    txtCompany->setObjectName(QStringLiteral("txtCompany"));
    txtCompany->setFocusPolicy(Qt::ClickFocus);
    top->addWidget(new QLabel(QStringLiteral("Vendor ID"), this));
    top->addWidget(txtVendorID);
    top->addWidget(cmdVendor);
    top->addWidget(txtCompany, 1);
    v->addLayout(top);
    auto *inv = new QHBoxLayout;
    txtInvoice = new QLineEdit(this);
    txtInvoice->setObjectName(QStringLiteral("txtInvoice"));
    inv->addWidget(new QLabel(QStringLiteral("Invoice No."), this));
    inv->addWidget(txtInvoice);
    inv->addStretch();
    v->addLayout(inv);

    auto *fraInvoices = new QGroupBox(QStringLiteral("Invoice Details "), this);
    auto *fi = new QVBoxLayout(fraInvoices);
    lvwInvoices = new QTreeWidget(this);
    lvwInvoices->setObjectName(QStringLiteral("lvwInvoices"));
    invVerifyColumns(lvwInvoices, {{"Invoice", 1440}, {"Amount", 1440}, {"Invoice Date", 1440}, {"APV No", 1440},
                                   {"Vendor", 2440}, {"APV Date", 1440}, {"APV Amount", 1440}});
    cmdPrintVoucher = new QPushButton(QStringLiteral("Print Voucher"), this);
    fi->addWidget(lvwInvoices);
    fi->addWidget(cmdPrintVoucher, 0, Qt::AlignRight);
    v->addWidget(fraInvoices, 2);

    fraPayments = new QGroupBox(QStringLiteral("Payments for: "), this);
    auto *fp = new QVBoxLayout(fraPayments);
    lvwCV = new QTreeWidget(this);
    lvwCV->setObjectName(QStringLiteral("lvwCV"));
    invVerifyColumns(lvwCV, {{"CDV No.", 1440}, {"Check No.", 1440}, {"Check Date", 1440}});
    cmdPrintCheckVoucher = new QPushButton(QStringLiteral("Print Voucher"), this);
    fp->addWidget(lvwCV);
    fp->addWidget(cmdPrintCheckVoucher, 0, Qt::AlignRight);
    v->addWidget(fraPayments, 1);
    cmdOption_1 = new QPushButton(QStringLiteral("E&xit"), this);
    v->addWidget(cmdOption_1, 0, Qt::AlignRight);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them. Here Enter has to move from box to box instead.
    for (QPushButton *b : {cmdPrintVoucher, cmdPrintCheckVoucher, cmdOption_1})
        b->setAutoDefault(false);

    for (QLineEdit *e : {txtVendorID, txtCompany, txtInvoice})
        orl::forms::enterMovesNext(e);
    orl::forms::setKeyFilter(txtVendorID, orl::forms::upperCaseKey);
    orl::forms::setKeyFilter(txtCompany, orl::forms::upperCaseKey);
    orl::forms::setValidator(txtVendorID, [this](bool &cancel) { txtVendorID_Validate(cancel); });
    orl::forms::setValidator(txtInvoice, [this](bool &cancel) { txtInvoice_Validate(cancel); });
    // Exit and the vendor button must work while a box holds a value its validator refuses. An
    // empty invoice box is refused, so without this a user who has typed nothing could be kept
    // from leaving.
    orl::forms::setCausesValidation(cmdOption_1, false);
    orl::forms::setCausesValidation(cmdVendor, false);
    setTabOrder(txtVendorID, txtInvoice);
    connect(cmdVendor, &QPushButton::clicked, this, [this] { cmdVendor_Click(); });
    connect(lvwInvoices, &QTreeWidget::itemClicked, this, [this] { lvwInvoices_Click(); });
    connect(cmdPrintVoucher, &QPushButton::clicked, this, [this] { cmdPrintVoucher_Click(); });
    connect(cmdPrintCheckVoucher, &QPushButton::clicked, this, [this] { cmdPrintCheckVoucher_Click(); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { reject(); });
}

// The boxes are emptied and the focus is placed before ShowModal, because code after that call has
// to wait for the dialog to end.
void frmInvVerify::ShowDialog()
{
    ORL_PROC("frmInvVerify.ShowDialog");
    Clear_Values();
    txtVendorID->setFocus();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

void frmInvVerify::Clear_Values()
{
    ORL_PROC("frmInvVerify.Clear_Values");
    txtVendorID->clear();
    txtCompany->clear();
    txtInvoice->clear();
    ORL_RAISES;
}

// Both boxes are refilled from the record found, so the ID shown is the one clsVendor holds rather
// than the text as typed. A refused vendor sets cancel and leaves the boxes as they are.
void frmInvVerify::txtVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmInvVerify.txtVendorID_Validate");
    clsVendor vendor;
    if (vendor.Validate(txtVendorID->text(), QString())) {
        txtVendorID->setText(vendor.VendorID);
        txtCompany->setText(vendor.Company);
    } else {
        cancel = true;
    }
    ORL_ENDS;
}

// Passes an empty ID instead of the typed one and copies back the vendor that clsVendor returns.
// The ID box is emptied first, so it stays empty when no vendor comes back.
void frmInvVerify::cmdVendor_Click()
{
    ORL_PROC("frmInvVerify.cmdVendor_Click");
    txtVendorID->clear();
    clsVendor vendor;
    if (vendor.Validate(QString(), QString())) {
        txtVendorID->setText(vendor.VendorID);
        txtCompany->setText(vendor.Company);
        txtVendorID->setFocus();
    }
    ORL_ENDS;
}

// A failure here ends as in every other handler: the box, then the stop.
void frmInvVerify::txtInvoice_Validate(bool &cancel)
{
    ORL_PROC("frmInvVerify.txtInvoice_Validate");
    if (txtInvoice->text().isEmpty()) {
        cancel = true;
        return;
    }
    // The result is kept in the member, not in a local, because lvwInvoices_Click looks its lines
    // up there long after this handler has ended.
    invoices_.SearchVendorLikeInvoice(txtVendorID->text(), txtInvoice->text());
    if (invoices_.Count() == 0) {
        orl::forms::MsgBox(QStringLiteral("Invoice not found!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        Clear_Values();
        txtInvoice->setFocus();
        cancel = true;
        return;
    }
    lvwInvoices->clear();
    for (const auto &[key, line] : invoices_) {
        auto *item = new QTreeWidgetItem(lvwInvoices);
        // The row carries the key of its line in invoices_. The click handler finds the line by
        // this key, so it doesn't depend on the row's position.
        item->setData(0, Qt::UserRole, line->Key);
        item->setText(0, line->Invoice);
        item->setText(1, module1::FormatAmount(line->Amount));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, line->InvDate);
        item->setText(3, line->ApVoucher);
        const std::shared_ptr<clsAP> ap = line->AP();
        // A cancelled voucher shows the mark in the vendor column and leaves its date and amount
        // blank. The invoice's own columns and the voucher number are filled either way.
        if (ap->Cancelled) {
            item->setText(4, QStringLiteral("**CANCELLED**"));
        } else {
            item->setText(4, ap->Payee);
            item->setText(5, invVerifyShortDate(ap->VoucherDate));
            item->setText(6, module1::FormatAmount(ap->Amount));
        }
    }
    // The count was checked above, so there is a first row to select. Selecting it in code doesn't
    // emit itemClicked, hence the direct call that loads its payments.
    lvwInvoices->setCurrentItem(lvwInvoices->topLevelItem(0));
    lvwInvoices_Click();
    ORL_ENDS;
}

void frmInvVerify::lvwInvoices_Click()
{
    ORL_PROC("frmInvVerify.lvwInvoices_Click");
    QTreeWidgetItem *row = lvwInvoices->currentItem();
    if (!row)
        return;
    // Goes from the row's key to the invoice line, then to its voucher and that voucher's links.
    // The temporaries made on the way live until the whole statement ends, so the reference handed
    // to LoadCheckVouchers stays valid during the call.
    const std::shared_ptr<clsInvoice> line = invoices_.Item(row->data(0, Qt::UserRole).toString());
    LoadCheckVouchers(*line->AP()->APCDB());
    ORL_ENDS;
}

void frmInvVerify::LoadCheckVouchers(clsAPCDB &links)
{
    ORL_PROC("frmInvVerify.LoadCheckVouchers");
    // Cleared before the test for no links, so an unpaid voucher doesn't show the checks of the
    // row chosen before it.
    lvwCV->clear();
    if (links.Count() == 0)
        return;
    // The links belong to one voucher, so the first one's number serves for the title. Item is
    // given 1, not 0, for the first link.
    fraPayments->setTitle(QStringLiteral("Payments for: ") + links.Item(1)->ApVoucher);
    for (const auto &[key, link] : links) {
        auto *item = new QTreeWidgetItem(lvwCV);
        item->setText(0, link->CVNo);
        const std::shared_ptr<clsChecks> check = link->CheckData();
        item->setText(1, check->CheckNo);
        // A check without a valid date keeps an empty cell. A time of exactly midnight is taken as
        // a date alone; with another time, the time is shown too.
        if (check->ChkDate.isValid()) {
            const QDateTime when = check->ChkDate;
            item->setText(2, when.time() == QTime(0, 0) ? orl::controls::shortDate(when.date())
                                                         : modReports::GeneralDateText(when));
        }
    }
    ORL_RAISES;
}

void frmInvVerify::cmdPrintVoucher_Click()
{
    ORL_PROC("frmInvVerify.cmdPrintVoucher_Click");
    // Column 3 is the voucher number written by txtInvoice_Validate; moving that column means
    // changing this line as well. Without a current row nothing is printed.
    if (QTreeWidgetItem *row = lvwInvoices->currentItem())
        module1::rptAPVoucher(row->text(3), row->text(3));
    ORL_ENDS;
}

void frmInvVerify::cmdPrintCheckVoucher_Click()
{
    ORL_PROC("frmInvVerify.cmdPrintCheckVoucher_Click");
    // Column 0 of the payments list is the check voucher number set in LoadCheckVouchers, not the
    // check number beside it.
    if (QTreeWidgetItem *row = lvwCV->currentItem())
        module1::PrintCheckVoucher(row->text(0), row->text(0));
    ORL_ENDS;
}
