/*
 * Asks the user for a reference voucher and hands the answer to clsVoucher. InputVoucherInfo fills
 * the dialog through setUp, runs it modally and, on Ok only, copies the voucher, the vendor and
 * the chosen option into its own fields. While the dialog is open, an event filter on the two text
 * boxes runs their checks as the focus leaves them. A voucher that is found also fills in its
 * vendor and the company name.
 */
#include "books/journals/frmVoucher.h"
#include "books/journals/clsVoucher.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_windows.h"
#include "records/clsVendor.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Lowers the whole text, then raises a letter at the start or after a character that is neither
// letter nor digit. "REFERENCE VOUCHER 2ND" becomes "Reference Voucher 2nd": the digit ends the
// word start, so the n stays small.
QString voucherProperCase(const QString &text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar &c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetterOrNumber();
    }
    return out;
}
} // namespace

frmVoucher::frmVoucher(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVoucher"));
    setWindowTitle(QStringLiteral("Reference Voucher"));
    auto *v = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    v->addWidget(lblTitle);
    // The three buttons share one parent, so Qt keeps them exclusive without a button group.
    optNone = new QRadioButton(QStringLiteral("No Reference Voucher"), this);
    optSearch = new QRadioButton(QStringLiteral("Search Voucher"), this);
    optThis = new QRadioButton(QStringLiteral("Consider JV as Reference Voucher"), this);
    v->addWidget(optNone);
    v->addWidget(optSearch);
    v->addWidget(optThis);
    auto *f = new QFormLayout;
    txtVoucher = new QLineEdit(this);
    txtVendor = new QLineEdit(this);
    lblVendorName = new QLabel(this);
    f->addRow(QStringLiteral("Voucher"), txtVoucher);
    f->addRow(QStringLiteral("Vendor"), txtVendor);
    f->addRow(QString(), lblVendorName);
    v->addLayout(f);
    auto *h = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    h->addStretch();
    h->addWidget(cmdOk);
    h->addWidget(cmdCancel);
    v->addLayout(h);
    txtVoucher->installEventFilter(this);
    txtVendor->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) {
                // Enter can press Ok while the cursor is still in the voucher box. No focus has
                // been lost then, so the check of eventFilter has not run and is made here.
                if (txtVoucher->hasFocus() && !txtVoucher_Validate())
                    return;
                accept();
            }));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void frmVoucher::setUp(const QString &voucher, const QString &vendorID, const QString &title, const QString &option)
{
    lblTitle->setText(voucherProperCase(title));
    txtVoucher->setText(voucher);
    txtVendor->setText(vendorID);
    lblVendorName->setText(vendorID.trimmed().isEmpty() ? QString() : module1::GetVendorName(vendorID));
    optThis->setVisible(module1::Client == u"WKL");
    if (option == u"NONE")
        optNone->setChecked(true);
    else if (option == u"THIS" && optThis->isVisible())
        optThis->setChecked(true);
    else
        optSearch->setChecked(true);
}

// Turns the buttons into the words setUp takes; SEARCH is the answer when neither of the other two
// is checked.
QString frmVoucher::option() const
{
    if (optNone->isChecked())
        return QStringLiteral("NONE");
    if (optThis->isChecked())
        return QStringLiteral("THIS");
    return QStringLiteral("SEARCH");
}

bool frmVoucher::txtVoucher_Validate()
{
    ORL_PROC("frmVoucher.txtVoucher_Validate");
    const QString voucher = txtVoucher->text().trimmed();
    // A blank voucher passes and leaves the vendor as it stands.
    if (voucher.isEmpty())
        return true;
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_AP"), {voucher});
    if (rs.eof()) {
        orl::forms::MsgBox(QStringLiteral("Voucher not on file."), orl::forms::OKOnly, orl::forms::Icon::Information);
        txtVoucher->setFocus();
        return false;
    }
    // The vendor on the voucher replaces whatever was typed in the vendor box.
    txtVendor->setText(rs.text(QStringLiteral("VendorID")));
    lblVendorName->setText(rs.text(QStringLiteral("Company")));
    return true;
    ORL_RAISES;
}

bool frmVoucher::txtVendor_Validate()
{
    ORL_PROC("frmVoucher.txtVendor_Validate");
    if (txtVendor->text().trimmed().isEmpty()) {
        lblVendorName->clear();
        return true;
    }
    clsVendor vendor;
    if (!vendor.Validate(txtVendor->text().trimmed(), QString()))
        return false;
    // The ID is written back as clsVendor holds it, which may differ from what was typed.
    txtVendor->setText(vendor.VendorID);
    lblVendorName->setText(vendor.Company);
    return true;
    ORL_RAISES;
}

bool frmVoucher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == txtVoucher || watched == txtVendor)) {
        // Leaving for Cancel discards, so it checks nothing.
        if (cmdCancel->hasFocus() || !isVisible())
            return false;
        bool ok = true;
        // The check may raise an error, so it runs inside guarded; ok starts as true, and a check
        // that ends without a result does not pull the focus back.
        orl::trail::guarded([&] { ok = watched == txtVoucher ? txtVoucher_Validate() : txtVendor_Validate(); })();
        if (!ok)
            static_cast<QWidget *>(watched)->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// Returns false on Cancel and leaves the fields of clsVoucher untouched. On Ok both texts are
// taken whichever button is checked, so a caller has to read VoucherOption along with Voucher.
bool clsVoucher::InputVoucherInfo(const QString &voucher, const QString &vendorID, const QString &title,
                                  const QString &option)
{
    ORL_PROC("clsVoucher.InputVoucherInfo");
    frmVoucher dialog(module1::MainWindow());
    dialog.setUp(voucher, vendorID, title, option);
    if (orl::forms::ShowModal(&dialog) != QDialog::Accepted)
        return false;
    Voucher = dialog.txtVoucher->text().trimmed();
    VendorID = dialog.txtVendor->text().trimmed();
    VoucherOption = dialog.option();
    return true;
    ORL_RAISES;
}
