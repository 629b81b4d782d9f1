/*
 * Shows a check of a chosen bank together with its check voucher: the AP vouchers paid, the
 * withholding tax, the account entries and the check's release and clearing. The bank lookup sets
 * SelectedBankId and proposes a check number; txtCheckNum_Validate then reads the check, sends the
 * voucher's queries ahead, empties what will not be refilled and fills the panels through
 * showCheckInfo and LoadCV. LoadCV must read the panels in the order they were sent and must fill
 * the header boxes first, since the loaders read them. Totals are worked out from the grids' text
 * or while the rows are written. Form_Load has to run before the window is shown, because it
 * builds the grids that the rest relies on.
 */
#include "books/checkinquiry/frmChkVoucherVerify1.h"

#include "books/checkinquiry/CheckTexts.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsBank.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using orl::Money;
using checkinquiry::shortDateOf;

namespace {
// These values are grid column positions. They must agree with the order of the titles and widths
// in InitGridVoucher, and with its column count of 7.
enum CvvVouCol : qint16 { cvvVFixed = 0, cvvVAPV, cvvVDate, cvvVOrig, cvvVBalance, cvvVToPay, cvvVLeft };
// Column positions of the tax grid, in step with the ten titles and widths of InitWTax. The VAT,
// rate, spare and INRate columns have zero width there; LoadWTax still stores the rate and INRate
// in them.
enum CvvTaxCol : qint16 { cvvTFixed = 0, cvvTCode, cvvTPayee, cvvTAmount, cvvTWheld, cvvTVAT, cvvTRate, cvvTSpare, cvvTIncentives, cvvTINRate };
// Column positions of the account grid, in step with InitGridAccounts. The last one has zero width
// and holds the account's Subsidiary value.
enum CvvAccCol : qint16 { cvvAFixed = 0, cvvACode, cvvADept, cvvADesc, cvvADebit, cvvACredit, cvvASub };

// Writes a zero amount as a blank cell, so that in the voucher grid only the vouchers this check
// pays show a figure under "Amount to Pay".
QString cvvAmountOrEmpty(Money m)
{
    return m.isZero() ? QString() : module1::FormatAmount(m);
}

// A lookup empties and locks the boxes before each check: a box already
// empty, or already locked, is left as it is, since setting a box's text or
// palette lays it out again, a few hundred times over a day of lookups.
void cvvEmpty(QLineEdit *e)
{
    if (!e->text().isEmpty())
        e->clear();
}

void cvvLock(QLineEdit *e)
{
    // A box counts as locked only if it is read-only and already has the button colour as its
    // background. One that is merely read-only still goes through LockTextBox, so the second test
    // must stay.
    if (!e->isReadOnly() || e->palette().color(QPalette::Base) != QApplication::palette().color(QPalette::Button))
        module1::LockTextBox(e, true);
}

// The window lives on the stack for the length of one modal showing, so each opening starts with
// new state. Form_Load comes before ShowModal because the constructor leaves the grids without
// columns or titles.
const orl::forms::WindowDef frmChkVoucherVerify1Window("frmChkVoucherVerify1", [](QWidget *parent) {
    frmChkVoucherVerify1 w(parent ? parent : module1::MainWindow());
    w.Form_Load();
    orl::forms::ShowModal(&w);
});
} // namespace

frmChkVoucherVerify1::frmChkVoucherVerify1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChkVoucherVerify1"));
    auto *main = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Check Verification"), this);
    // Titled by what it is: among other open windows "Data Entry" names none.
    setWindowTitle(title->text());
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    auto *band = new QHBoxLayout;
    band->addWidget(title);
    band->addStretch();
    auto *kind = new QGroupBox(this);
    auto *kl = new QHBoxLayout(kind);
    lblTransType = new QLabel(kind);
    lblTransType->setObjectName(QStringLiteral("lblTransType"));
    lblTransType->setFont(big);
    lblTransType->setMinimumWidth(180);
    kl->addWidget(lblTransType);
    band->addWidget(kind);
    main->addLayout(band);

    auto box = [](QWidget *owner, const char *name) {
        auto *e = new QLineEdit(owner);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto *head = new QGroupBox(this);
    auto *hg = new QGridLayout(head);
    txtBank = box(head, "txtBank");
    txtBank->setReadOnly(true);
    cmdCashInBank = new QPushButton(QStringLiteral("..."), head);
    cmdCashInBank->setObjectName(QStringLiteral("cmdCashInBank"));
    cmdCashInBank->setMaximumWidth(30);
    txtCheckNum = box(head, "txtCheckNum");
    txtPrepDate = box(head, "txtPrepDate");
    txtVendorID = box(head, "txtVendorID");
    txtChkDate = box(head, "txtChkDate");
    txtCVAmount = box(head, "txtCVAmount");
    txtCVAmount->setAlignment(Qt::AlignRight);
    txtCVParticular = new QPlainTextEdit(head);
    txtCVParticular->setObjectName(QStringLiteral("txtCVParticular"));
    txtCVParticular->setMaximumHeight(54);
    txtCVPayee = box(head, "txtCVPayee");
    auto *bank = new QHBoxLayout;
    bank->addWidget(txtBank, 1);
    bank->addWidget(cmdCashInBank);
    hg->addWidget(new QLabel(QStringLiteral("Bank Acct:"), head), 0, 0);
    hg->addLayout(bank, 0, 1);
    hg->addWidget(new QLabel(QStringLiteral("Check #:"), head), 0, 2);
    hg->addWidget(txtCheckNum, 0, 3);
    hg->addWidget(new QLabel(QStringLiteral("Date Prepared:"), head), 1, 0);
    hg->addWidget(txtPrepDate, 1, 1);
    hg->addWidget(new QLabel(QStringLiteral("Vendor ID:"), head), 1, 2);
    hg->addWidget(txtVendorID, 1, 3);
    hg->addWidget(new QLabel(QStringLiteral("Check Date:"), head), 2, 0);
    hg->addWidget(txtChkDate, 2, 1);
    hg->addWidget(new QLabel(QStringLiteral("Amount:"), head), 2, 2);
    hg->addWidget(txtCVAmount, 2, 3);
    hg->addWidget(new QLabel(QStringLiteral("Particulars:"), head), 3, 0);
    hg->addWidget(txtCVParticular, 3, 1, 1, 3);
    hg->addWidget(new QLabel(QStringLiteral("Payee:"), head), 4, 0);
    hg->addWidget(txtCVPayee, 4, 1, 1, 3);
    main->addWidget(head);

    tabVoucher = new QTabWidget(this);
    tabVoucher->setObjectName(QStringLiteral("tabVoucher"));
    auto *vouchers = new QWidget;
    auto *vv = new QVBoxLayout(vouchers);
    grdVoucher = new ctlGrid(vouchers);
    grdVoucher->setObjectName(QStringLiteral("grdVoucher"));
    vv->addWidget(grdVoucher, 1);
    auto *vt = new QHBoxLayout;
    vt->addStretch();
    vt->addWidget(new QLabel(QStringLiteral("Total amount to pay:"), vouchers));
    txtTotal = box(vouchers, "txtTotal");
    txtTotal->setReadOnly(true);
    txtTotal->setAlignment(Qt::AlignRight);
    vt->addWidget(txtTotal);
    vv->addLayout(vt);
    // The pages are later addressed by position through PageWTax and PageCheck, so the order of
    // the addTab calls has to agree with those constants.
    tabVoucher->addTab(vouchers, QStringLiteral("A/P Vouchers To Pay"));

    auto *wtax = new QWidget;
    auto *wv = new QVBoxLayout(wtax);
    grdWTax = new ctlGrid(wtax);
    grdWTax->setObjectName(QStringLiteral("grdWTax"));
    wv->addWidget(grdWTax, 1);
    auto *wt = new QHBoxLayout;
    wt->addStretch();
    wt->addWidget(new QLabel(QStringLiteral("Total Amount"), wtax));
    lblTotgross = new QLabel(wtax);
    lblTotgross->setObjectName(QStringLiteral("lblTotgross"));
    lblTotgross->setMinimumWidth(110);
    lblTotgross->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    wt->addWidget(lblTotgross);
    wv->addLayout(wt);
    tabVoucher->addTab(wtax, QStringLiteral("Withholding Tax Computation"));

    auto *accounts = new QWidget;
    auto *av = new QVBoxLayout(accounts);
    grdAccounts = new ctlGrid(accounts);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    av->addWidget(grdAccounts, 1);
    auto *at = new QHBoxLayout;
    at->addStretch();
    txtDifference = box(accounts, "txtDifference");
    txtDebits = box(accounts, "txtDebits");
    txtCredits = box(accounts, "txtCredits");
    for (QLineEdit *e : {txtDifference, txtDebits, txtCredits}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        at->addWidget(e);
    }
    av->addLayout(at);
    tabVoucher->addTab(accounts, QStringLiteral("Account Entries"));

    auto *check = new QWidget;
    auto *cg = new QGridLayout(check);
    txtCVNo = box(check, "txtCVNo");
    txtAPVNo = box(check, "txtAPVNo");
    txtDate = box(check, "txtDate");
    txtAmount = box(check, "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    txtStatus = box(check, "txtStatus");
    txtPayee = box(check, "txtPayee");
    txtORDate = box(check, "txtORDate");
    txtORNo = box(check, "txtORNo");
    txtReceivedby = box(check, "txtReceivedby");
    txtCleared = box(check, "txtCleared");
    // The label goes in the given column and the box in the next: "Release Date" at row 0, column
    // 2 puts txtORDate in column 3. Payee is placed apart from the table because its box spans
    // three columns.
    const struct { const char *label; QLineEdit *box; int row, col; } cells[] = {
        {"CV No.", txtCVNo, 0, 0},           {"APV No", txtAPVNo, 1, 0},        {"Chk Date", txtDate, 2, 0},
        {"Amount ", txtAmount, 3, 0},        {"Status", txtStatus, 4, 0},       {"Release Date", txtORDate, 0, 2},
        {"Reference No.", txtORNo, 1, 2},    {"Received by", txtReceivedby, 2, 2}, {"Date Cleared", txtCleared, 3, 2}};
    for (const auto &c : cells) {
        cg->addWidget(new QLabel(QString::fromLatin1(c.label), check), c.row, c.col);
        cg->addWidget(c.box, c.row, c.col + 1);
    }
    cg->addWidget(new QLabel(QStringLiteral("Payee"), check), 5, 0);
    cg->addWidget(txtPayee, 5, 1, 1, 3);
    cg->setRowStretch(6, 1);
    tabVoucher->addTab(check, QStringLiteral("Check Information"));
    main->addWidget(tabVoucher, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOption1 = new QPushButton(QStringLiteral("&Next"), this);
    cmdOption1->setObjectName(QStringLiteral("cmdOption1"));
    cmdOption2 = new QPushButton(QStringLiteral("&Close"), this);
    cmdOption2->setObjectName(QStringLiteral("cmdOption2"));
    for (QPushButton *b : {cmdOption1, cmdOption2}) {
        // Buttons in a QDialog are auto-default in Qt, and Enter in a box could press one. With
        // that off, Enter is left to the move to the next field set up below.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);

    for (QLineEdit *e : {txtBank, txtCheckNum, txtPrepDate, txtChkDate, txtVendorID, txtCVAmount, txtCVPayee})
        orl::forms::enterMovesNext(e);
    // An apostrophe is answered with a null character instead of being passed on; other keys go
    // through upperCaseKey.
    orl::forms::setKeyFilter(txtVendorID, [](QChar c) { return c == u'\'' ? QChar() : orl::forms::upperCaseKey(c); });
    orl::forms::setValidator(txtBank, [this](bool &cancel) { txtBank_Validate(cancel); });
    orl::forms::setValidator(txtCheckNum, [this](bool &cancel) { txtCheckNum_Validate(cancel); });
    orl::forms::setLookupButton(txtBank, cmdCashInBank);
    // Close is exempt from validation, so leaving the bank or check number box for it does not
    // start a lookup first.
    orl::forms::setCausesValidation(cmdOption2, false);
    connect(cmdCashInBank, &QPushButton::clicked, this,
            orl::trail::guarded([this](auto &&...) { cmdCashInBank_Click(); }));
    connect(cmdOption1, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdOption1_Click(); }));
    connect(cmdOption2, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdOption2_Click(); }));
    setTabOrder(txtBank, txtCheckNum);
    resize(820, 600);
}

// ---- Opening and clearing -------------------------------------------------------------

void frmChkVoucherVerify1::Form_Load()
{
    ORL_PROC("frmChkVoucherVerify1.Form_Load");
    // The three grids are set up before Clear_Values, which walks their columns and locks them.
    // InitGridVoucher leaves "Amount to Pay" open, and the later clearing locks it; in the reverse
    // order that column would stay editable.
    InitGridVoucher();
    InitGridAccounts();
    InitWTax();
    tabVoucher->setTabVisible(PageWTax, module1::Client != u"BZN");
    // Enter leaves the particulars only where no direct disbursement is kept.
    if (module1::sw_wDirect == u"0")
        orl::forms::enterMovesNext(txtCVParticular);
    lblTransType->clear();
    // The check number and the type label are cleared here because Clear_Values leaves both alone,
    // along with the bank.
    txtCheckNum->clear();
    Clear_Values();
    ORL_ENDS;
}

// Empties everything clearValues knows of, since the set of boxes to spare is empty. The bank, the
// check number and the type label are not among them.
void frmChkVoucherVerify1::Clear_Values()
{
    ORL_PROC("frmChkVoucherVerify1.Clear_Values");
    clearValues({});
    ORL_RAISES;
}

// Resets the window but skips the boxes in refilled. A caller that names a box there must write it
// afterwards, or the previous check's value stays on screen beside the new one. The grids, the tax
// total and the locks are reset whatever the set holds.
void frmChkVoucherVerify1::clearValues(const QSet<const QWidget *> &refilled)
{
    auto empty = [&refilled](QLineEdit *e) {
        if (!refilled.contains(e))
            cvvEmpty(e);
    };
    for (QLineEdit *e : {txtChkDate, txtPrepDate, txtVendorID, txtCVPayee})
        empty(e);
    if (!refilled.contains(txtCVParticular) && !txtCVParticular->document()->isEmpty())
        txtCVParticular->clear();
    // The voucher amount rests at "0.00" rather than blank, so it is compared with that text and
    // not with an empty one.
    if (!refilled.contains(txtCVAmount) && txtCVAmount->text() != u"0.00")
        txtCVAmount->setText(QStringLiteral("0.00"));
    for (QLineEdit *e : {txtDebits, txtCredits, txtDifference, txtTotal})
        empty(e);
    lblTotgross->clear();
    for (QLineEdit *e : {txtCVNo, txtAPVNo, txtDate, txtAmount, txtStatus, txtPayee, txtORDate, txtORNo,
                         txtReceivedby, txtCleared})
        empty(e);
    // In the voucher grid the locking starts at column 0, in the other two at column 1. This also
    // closes the columns that the Init methods left open for typing, which keeps the grids for
    // display only.
    const struct { ctlGrid *grid; qint16 firstLocked; } grids[] = {{grdVoucher, 0}, {grdWTax, 1}, {grdAccounts, 1}};
    for (const auto &g : grids) {
        // Two rows are the heading and one data row. Cutting the grid to that size drops the older
        // rows, so only the cells of row 1 need emptying by hand.
        g.grid->setRows(2);
        g.grid->setRow(1);
        for (qint16 c = 0; c < g.grid->Cols(); ++c) {
            if (!g.grid->GetText(1, c).isEmpty())
                g.grid->SetText(1, c, QString());
            if (c >= g.firstLocked)
                g.grid->SetColumnLock(c, true);
        }
    }
    // An empty account grid stands at four rows, the heading and three blank lines.
    // LoadAccountDetails goes back to two before it fills them.
    grdAccounts->setRows(4);
    // Each new check opens on its own panel, which is also the one filled first.
    tabVoucher->setCurrentIndex(PageCheck);
    for (QLineEdit *e : {txtPrepDate, txtVendorID, txtCVPayee, txtChkDate, txtCVAmount, txtCVNo, txtAPVNo, txtDate,
                         txtAmount, txtStatus, txtPayee, txtORDate, txtORNo, txtReceivedby, txtCleared})
        cvvLock(e);
    txtCVParticular->setReadOnly(true);
}

// Gives the voucher grid its columns, headings and widths. Column 0 has zero width, and "Amount to
// Pay" is the one column left unlocked, with a number filter, until clearValues locks it too.
void frmChkVoucherVerify1::InitGridVoucher()
{
    ORL_PROC("frmChkVoucherVerify1.InitGridVoucher");
    grdVoucher->setCols(7);
    grdVoucher->setRows(2);
    const char *titles[] = {"", "APV No.", "APV Date", "Orig. Amount", "APV Balance", "Amount to Pay", "Balance"};
    const qint16 widths[] = {0, 1400, 1200, 1400, 1400, 1400, 1400};
    for (qint16 c = 0; c < 7; ++c) {
        grdVoucher->SetText(0, c, QString::fromLatin1(titles[c]));
        grdVoucher->SetColWidth(c, widths[c]);
        grdVoucher->SetColumnLock(c, c != cvvVToPay);
    }
    grdVoucher->SetColumnFilter(cvvVToPay, ctlGrid::FilterNumber);
    ORL_RAISES;
}

// Sets up the account grid. Code, department and description take upper case, debit and credit
// take numbers, and only the Subsidiary column is locked at this point; clearValues locks the rest
// from column 1 on.
void frmChkVoucherVerify1::InitGridAccounts()
{
    ORL_PROC("frmChkVoucherVerify1.InitGridAccounts");
    grdAccounts->setCols(7);
    grdAccounts->setRows(2);
    const char *titles[] = {"", "Code", "Dept", "Description", "Debit", "Credit", ""};
    const qint16 widths[] = {0, 1100, 900, 3400, 1300, 1300, 0};
    for (qint16 c = 0; c < 7; ++c) {
        grdAccounts->SetText(0, c, QString::fromLatin1(titles[c]));
        grdAccounts->SetColWidth(c, widths[c]);
    }
    for (qint16 c : {cvvACode, cvvADept, cvvADesc})
        grdAccounts->SetColumnFilter(c, ctlGrid::FilterUpperCase);
    for (qint16 c : {cvvADebit, cvvACredit})
        grdAccounts->SetColumnFilter(c, ctlGrid::FilterNumber);
    grdAccounts->SetColumnLock(cvvASub, true);
    ORL_RAISES;
}

// Sets up the tax grid with ten columns, cvvTFixed to cvvTINRate. A column added to the enum needs
// a title, a width and a higher count here, because the loop indexes both arrays by column number.
void frmChkVoucherVerify1::InitWTax()
{
    ORL_PROC("frmChkVoucherVerify1.InitWTax");
    grdWTax->setCols(10);
    grdWTax->setRows(2);
    const char *titles[] = {"", "Code", "Payee", "Amount", "Tax Withheld", "VAT", "", "", "Incentives", ""};
    const qint16 widths[] = {200, 1100, 3000, 1300, 1300, 0, 0, 0, 1300, 0};
    for (qint16 c = 0; c < 10; ++c) {
        grdWTax->SetText(0, c, QString::fromLatin1(titles[c]));
        grdWTax->SetColWidth(c, widths[c]);
    }
    grdWTax->SetColumnFilter(cvvTCode, ctlGrid::FilterUpperCase);
    grdWTax->SetColumnBrowse(cvvTCode, true);
    for (qint16 c : {cvvTPayee, cvvTVAT, cvvTRate, cvvTSpare, cvvTINRate})
        grdWTax->SetColumnLock(c, true);
    for (qint16 c : {cvvTAmount, cvvTWheld, cvvTIncentives})
        grdWTax->SetColumnFilter(c, ctlGrid::FilterNumber);
    ORL_RAISES;
}

// ---- The bank and the check number ------------------------------------------------------

QString frmChkVoucherVerify1::GetNextCheckNo(qint16 bankId, double startNo)
{
    ORL_PROC("frmChkVoucherVerify1.GetNextCheckNo");
    // Uses the check voucher entry form's own numbering, so both windows propose the same number
    // for a bank.
    return frmChkVoucherEntry::GetNextCheckNo(bankId, startNo);
    ORL_RAISES;
}

// Picks a bank by validating an empty key. If that fails, the bank shown and its id stay as they
// were. Otherwise the description and SelectedBankId change together: the box is read-only and
// shows only the text, while the lookups go by the id, so setting one without the other would
// search the wrong bank.
void frmChkVoucherVerify1::cmdCashInBank_Click()
{
    ORL_PROC("frmChkVoucherVerify1.cmdCashInBank_Click");
    clsBank bank;
    if (!bank.Validate(QString())) {
        txtBank->setFocus();
        return;
    }
    txtBank->setText(bank.Description);
    SelectedBankId = bank.BankId;
    txtCheckNum->setText(GetNextCheckNo(SelectedBankId, double(bank.CheckNum)));
    // The proposed number is selected, so a number typed replaces it.
    txtCheckNum->setFocus();
    txtCheckNum->selectAll();
    ORL_ENDS;
}

// With no bank shown, leaving the box starts the pick. With one shown, its record is read again by
// SelectedBankId and the next check number is proposed anew, replacing whatever stood in the check
// number box. A bank that no longer validates holds the focus.
void frmChkVoucherVerify1::txtBank_Validate(bool &cancel)
{
    ORL_PROC("frmChkVoucherVerify1.txtBank_Validate");
    if (txtBank->text().isEmpty()) {
        cmdCashInBank_Click();
        return;
    }
    clsBank bank;
    if (!bank.Validate(QString::number(SelectedBankId))) {
        cancel = true;
        return;
    }
    txtCheckNum->setText(GetNextCheckNo(SelectedBankId, double(bank.CheckNum)));
    ORL_ENDS;
}

namespace {
// The check, its receipt, the first AP voucher its check voucher pays and
// that voucher's header (VoucherOnFile Null when it is not on file), in one
// row: a lookup reads them once. Of a cancelled check and the one issued
// again under its number, the live one comes first.
orl::db::Recordset openCheck(const QString &checkNo, qint16 bankId)
{
    // The left join keeps a check whose voucher is missing from CDB; its voucher fields then come
    // back Null. Callers use only the first row, so the sort decides which check is shown: of a
    // cancelled one with CheckId 10 and a live one with CheckId 15, the live one; of two live
    // ones, the higher CheckId.
    return module1::Connection->Open(
        QStringLiteral("SELECT k.*, (SELECT a.ApVoucher FROM APCDB a WHERE a.CVNo = k.CVNo ORDER BY a.SeqNo LIMIT 1) "
                       "AS FirstApVoucher, h.CVNo AS VoucherOnFile, h.CVAmt, h.Particular, h.VendorID "
                       "FROM ChecksAll k LEFT JOIN CDB h ON h.CVNo = k.CVNo WHERE k.Checkno = ? AND k.BankID = ? "
                       "ORDER BY k.Cancelled, k.CheckId DESC"),
        {checkNo, QVariant::fromValue<qint64>(bankId)});
}

// The vendor's AP vouchers with a balance, as the check voucher form lists
// them to pay: the books' open balance with this check voucher's own links
// given back, and what it pays beside it. The inquiry shows no invoices or
// printed numbers, so it reads none. The check voucher's own links are found
// once by its number and summed by the voucher whose balance they move, not
// looked for under each of the vendor's vouchers; the balances are set aside
// before the test of those with one, which would otherwise work each out
// again for the row it keeps.
orl::db::Query cvvVouchersToPay(const QString &cvNo, const QString &vendor)
{
    // Only links of the check voucher series count. A link marked JV is left out, while one with
    // another series, or a Null one, falls to the ELSE and counts as CV.
    static const QString own = QStringLiteral("l.CVNo = ? AND (CASE WHEN l.CvSeries = 'JV' THEN 'JV' ELSE 'CV' END) = 'CV'");
    // The payment is added back so that the balance reads as it stood before this check. If 600 of
    // a 1000 voucher is paid here and 400 is still open, APVBalance is 400 + 600 = 1000 and
    // AmtToPay is 600. Without it, a voucher this check pays in full would have a zero balance and
    // drop out of the list.
    static const QString sql =
        QStringLiteral("WITH x AS MATERIALIZED (SELECT ap.Voucher AS ApVoucher, ap.VoucherDate AS APVDate, "
                       "ap.Amount AS APVAmount, ob.Balance + COALESCE(held.Paid, 0) AS APVBalance, "
                       "COALESCE(mine.Paid, 0) AS AmtToPay FROM AP ap JOIN APOpenBalance ob ON ob.Voucher = ap.Voucher "
                       "LEFT JOIN (SELECT h.Holder, SUM(l.Amt_Paid) AS Paid FROM APCDBLive l JOIN APOpenBalance h "
                       "ON h.Voucher = l.ApVoucher WHERE ") + own + QStringLiteral(" GROUP BY h.Holder) held ON held.Holder = ap.Voucher "
                       "LEFT JOIN (SELECT l.ApVoucher, SUM(l.Amt_Paid) AS Paid FROM APCDB l WHERE ") + own +
        QStringLiteral(" GROUP BY l.ApVoucher) mine ON mine.ApVoucher = ap.Voucher "
                       "WHERE COALESCE(ap.Cancelled, 0) = 0 AND ap.VendorID = ?) "
                       "SELECT * FROM x WHERE x.APVBalance <> 0 ORDER BY x.APVDate, x.ApVoucher");
    // The condition on the check voucher appears twice in the text, so its number is bound twice,
    // ahead of the vendor. The parameters follow the order of the question marks.
    return {sql, {cvNo, cvNo, vendor}};
}

orl::db::Query cvvAccountEntries(const QString &cvNo)
{
    // The left join keeps an entry whose code is not in the chart of accounts. AcctCode is Null
    // for such a row, which lets LoadAccountDetails tell it from an account whose Subsidiary is 0.
    return {QStringLiteral("SELECT d.Code, d.Dept, d.Description, d.Debit, d.Credit, a.Code AS AcctCode, a.Subsidiary "
                           "FROM CDBDT d LEFT JOIN ACCTCODE a ON a.Code = d.Code WHERE d.CVNo = ? ORDER BY d.SeqNo"),
            {module1::ATrim(cvNo)}};
}

orl::db::Recordset cvvOpen(const orl::db::Query &q)
{
    return module1::Connection->Open(q.sql, q.params);
}

// The check panel of the row openCheck read.
void showCheckInfo(frmChkVoucherVerify1 &w, const orl::db::Recordset &rs)
{
    w.txtAmount->setText(module1::FormatAmount(rs.money(QStringLiteral("Amount"))));
    checkinquiry::showCheck({w.txtStatus, w.txtPayee, w.txtDate, w.txtCVNo, w.txtCleared, w.txtORNo, w.txtORDate,
                             w.txtReceivedby},
                            rs);
    // Without an AP voucher the box is not touched, so it relies on clearValues having emptied it.
    // That is why txtCheckNum_Validate adds txtAPVNo to the spared boxes only when there is a
    // value.
    if (!rs.Fields(QStringLiteral("FirstApVoucher")).IsNull())
        w.txtAPVNo->setText(rs.text(QStringLiteral("FirstApVoucher")));
}
} // namespace

void frmChkVoucherVerify1::txtCheckNum_Validate(bool &)
{
    ORL_PROC("frmChkVoucherVerify1.txtCheckNum_Validate");
    // A numeric entry is rounded to a whole number and put in the check number format before the
    // search, and the box shows the result. Text that is not a number is searched for as typed,
    // apart from ATrim.
    if (const std::optional<double> n = module1::NumericValue(txtCheckNum->text()))
        txtCheckNum->setText(module1::FormatCheckNo(std::llround(*n)));
    orl::db::Recordset rs = openCheck(module1::ATrim(txtCheckNum->text()), SelectedBankId);
    if (rs.eof()) {
        orl::forms::MsgBox(QStringLiteral("Check not found."), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    // Nothing of the check shown before stays beside this one. The boxes
    // the lookup fills in any case are left to it: emptied first, each would
    // be laid out twice.
    QSet<const QWidget *> refilled{txtChkDate, txtPrepDate, txtCVPayee, txtStatus, txtPayee, txtAmount, txtDate,
                                   txtCVNo, txtCleared, txtORNo, txtORDate, txtReceivedby};
    // These four are written by LoadCV and LoadVoucherList only when the voucher is on file;
    // otherwise they must be emptied. The debit, credit and difference boxes are left out of the
    // set on purpose, since LoadAccountDetails does not write them for a voucher without entries.
    if (!rs.Fields(QStringLiteral("VoucherOnFile")).IsNull())
        refilled += {txtCVAmount, txtCVParticular, txtVendorID, txtTotal};
    if (!rs.Fields(QStringLiteral("FirstApVoucher")).IsNull())
        refilled += txtAPVNo;
    // The panels of the voucher are asked for at once, the slowest last: the
    // server works on them while the boxes are filled, and LoadCV reads them
    // in the order they come.
    if (!rs.Fields(QStringLiteral("VoucherOnFile")).IsNull()) {
        // The test above is the same as the one at the top of LoadCV. The two must agree, so that
        // what is sent ahead is also read.
        const QString cvNo = rs.text(QStringLiteral("CVNo"));
        module1::Connection->SendAheadCall(QStringLiteral("sp_Load_WTax"), {cvNo});
        // Sending and reading use the same query builders, which keeps text and parameters alike.
        // The order of tax, entries, vouchers is the order of the Load calls in LoadCV; a change
        // in one place needs the same change in the other.
        for (const orl::db::Query &q : {cvvAccountEntries(cvNo), cvvVouchersToPay(cvNo, rs.text(QStringLiteral("VendorID")))})
            module1::Connection->SendAhead(q.sql, q.params);
    }
    clearValues(refilled);
    // Cancelled is tested first, so a check that is both cancelled and posted is labelled as
    // cancelled.
    lblTransType->setText(rs.Fields(QStringLiteral("Cancelled")).toBool() ? QStringLiteral("Cancelled Check")
                          : rs.Fields(QStringLiteral("Posted")).toBool()  ? QStringLiteral("Posted Check")
                                                                          : QStringLiteral("Check"));
    txtChkDate->setText(shortDateOf(rs.Fields(QStringLiteral("ChkDate"))));
    txtPrepDate->setText(shortDateOf(rs.Fields(QStringLiteral("Date_Prepared"))));
    txtCVPayee->setText(rs.text(QStringLiteral("Payee")));
    CurrentCVNo = rs.text(QStringLiteral("CVNo"));
    // The check's own panel first: its boxes are filled while the server
    // still works on the panels sent ahead, which LoadCV waits for.
    showCheckInfo(*this, rs);
    LoadCV(rs);
    ORL_ENDS;
}

// Reads the check again and refills only its own panel. Nothing is emptied beforehand, and if the
// check is not found the panel stays as it is.
void frmChkVoucherVerify1::LoadCheckInfo()
{
    ORL_PROC("frmChkVoucherVerify1.LoadCheckInfo");
    orl::db::Recordset rs = openCheck(txtCheckNum->text(), SelectedBankId);
    if (!rs.eof())
        showCheckInfo(*this, rs);
    ORL_RAISES;
}

void frmChkVoucherVerify1::cmdOption1_Click()
{
    ORL_PROC("frmChkVoucherVerify1.cmdOption1_Click");
    // The bank and check number remain after Next. With the focus back on the bank, leaving that
    // box proposes the next number again.
    Clear_Values();
    lblTransType->clear();
    txtBank->setFocus();
    ORL_ENDS;
}

void frmChkVoucherVerify1::cmdOption2_Click()
{
    ORL_PROC("frmChkVoucherVerify1.cmdOption2_Click");
    reject();
    ORL_ENDS;
}

// ---- The check voucher -------------------------------------------------------------------

void frmChkVoucherVerify1::LoadCV(const orl::db::Recordset &check)
{
    ORL_PROC("frmChkVoucherVerify1.LoadCV");
    // A check without a voucher on file ends here. Its voucher boxes and grids stay as clearValues
    // left them.
    if (check.Fields(QStringLiteral("VoucherOnFile")).IsNull())
        return;
    const QString cvNo = check.text(QStringLiteral("CVNo"));
    txtCVAmount->setText(module1::FormatAmount(check.money(QStringLiteral("CVAmt"))));
    // Setting the particulars lays the box's document out a few times over;
    // the same text, as the check before often has, is left as it stands.
    const QString particular = check.text(QStringLiteral("Particular"));
    if (txtCVParticular->toPlainText() != particular)
        txtCVParticular->setPlainText(particular);
    txtVendorID->setText(check.text(QStringLiteral("VendorID")));
    // The amount and vendor boxes above must be set before these calls: LoadWTax copies them into
    // its substitute row, and LoadVoucherList takes the vendor for its query from the box.
    LoadWTax(cvNo);
    LoadAccountDetails(cvNo);
    LoadVoucherList(cvNo);
    ORL_RAISES;
}

// Lists the vendor's open vouchers with what this check pays on each, and adds up the payments as
// it writes the rows. The total therefore comes from the database amounts and not from the
// formatted cells.
void frmChkVoucherVerify1::LoadVoucherList(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherVerify1.LoadVoucherList");
    Money total;
    orl::db::Recordset rs = cvvOpen(cvvVouchersToPay(cvNo, txtVendorID->text()));
    // The grid is sized once: a busy supplier lists thousands, and a row
    // added at a time makes the view lay out every row before it again.
    const qint16 shown = qint16(std::min(rs.RecordCount(), 32766));
    // Row numbers are qint16, whose largest value is 32767. With at most 32766 vouchers plus the
    // heading, the count just fits, and records beyond that are not listed. For none or one, the
    // two rows set here are enough.
    grdVoucher->setRows(2);
    if (shown >= 2)
        grdVoucher->setRows(qint16(shown + 1));
    qint16 r = 0;
    for (; !rs.eof() && r < shown; rs.MoveNext()) {
        const Money balance = rs.money(QStringLiteral("APVBalance"));
        ++r;
        const Money paid = rs.money(QStringLiteral("AmtToPay"));
        const Money amount = rs.money(QStringLiteral("APVAmount"));
        // A voucher nothing paid yet shows its amount as its balance, and
        // one this check does not pay its balance as what is left: an amount
        // the row shows twice is written once.
        const QString balanceText = module1::FormatAmount(balance);
        grdVoucher->SetText(r, cvvVAPV, rs.text(QStringLiteral("ApVoucher")));
        grdVoucher->SetText(r, cvvVDate, shortDateOf(rs.Fields(QStringLiteral("APVDate"))));
        grdVoucher->SetText(r, cvvVOrig, amount == balance ? balanceText : module1::FormatAmount(amount));
        grdVoucher->SetText(r, cvvVBalance, balanceText);
        grdVoucher->SetText(r, cvvVToPay, cvvAmountOrEmpty(paid));
        // What is left is the balance less this payment: 1000 with 600 paid shows 400, and 1000
        // with 1000 paid shows a blank cell. With nothing paid, the balance text already made is
        // used again.
        grdVoucher->SetText(r, cvvVLeft, paid.isZero() && !balance.isZero() ? balanceText : cvvAmountOrEmpty(balance - paid));
        total += paid;
    }
    if (r == 0)
        grdVoucher->setRow(1);
    // Written even when no voucher is listed, giving a zero total. txtCheckNum_Validate counts on
    // this when it spares the box from clearing.
    txtTotal->setText(module1::FormatAmount(total));
    ORL_RAISES;
}

// Fills the tax grid from sp_Load_WTax, then totals it. The header boxes must already hold this
// check's values, because they stand in when the procedure returns no rows.
void frmChkVoucherVerify1::LoadWTax(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherVerify1.LoadWTax");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_WTax"), {cvNo});
    grdWTax->setRows(2);
    if (rs.eof()) {
        grdWTax->setRow(1);
        // With no tax rows, the whole voucher is shown as one line: the vendor, the payee, the
        // full voucher amount, and zero for tax withheld and incentives. The gross total then
        // equals the voucher amount, provided the vendor id is not blank.
        grdWTax->SetText(1, cvvTCode, txtVendorID->text());
        grdWTax->SetText(1, cvvTPayee, txtCVPayee->text());
        grdWTax->SetText(1, cvvTAmount, module1::FormatAmount(Value(txtCVAmount->text())));
        grdWTax->SetText(1, cvvTWheld, module1::FormatAmount(Money()));
        grdWTax->SetText(1, cvvTIncentives, module1::FormatAmount(Money()));
    }
    for (qint16 r = 1; !rs.eof(); rs.MoveNext(), ++r) {
        if (grdWTax->Rows() >= r)
            grdWTax->setRows(qint16(grdWTax->Rows() + 1));
        grdWTax->SetText(r, cvvTCode, rs.text(QStringLiteral("VendorID")));
        grdWTax->SetText(r, cvvTPayee, rs.text(QStringLiteral("Payee")));
        grdWTax->SetText(r, cvvTAmount, module1::FormatAmount(rs.money(QStringLiteral("Gross"))));
        grdWTax->SetText(r, cvvTWheld, module1::FormatAmount(rs.money(QStringLiteral("Wheld"))));
        grdWTax->SetText(r, cvvTRate, rs.text(QStringLiteral("Rate")));
        grdWTax->SetText(r, cvvTIncentives, module1::FormatAmount(rs.money(QStringLiteral("Incentives"))));
        grdWTax->SetText(r, cvvTINRate, rs.text(QStringLiteral("INRate")));
    }
    ComputeTaxGross();
    ORL_RAISES;
}

// Totals the Amount column from the cells' text. A row counts only if it has a code and its amount
// reads as a number, so blank rows add nothing: with 1000 and 500 where the second row has no
// code, the total is 1000.
void frmChkVoucherVerify1::ComputeTaxGross()
{
    ORL_PROC("frmChkVoucherVerify1.ComputeTaxGross");
    Money total;
    for (qint16 r = 1; r < grdWTax->Rows(); ++r) {
        const QString amount = grdWTax->GetText(r, cvvTAmount).trimmed();
        // Either reading is enough: an amount in the regional format or a plain number. The test
        // comes before Value so that other text is never handed to it.
        const bool numeric = module1::RegionalAmount(amount).has_value() || module1::IsNumeric(amount);
        if (!grdWTax->GetText(r, cvvTCode).trimmed().isEmpty() && numeric)
            total += Value(amount);
    }
    lblTotgross->setText(module1::FormatAmount(total));
    ORL_RAISES;
}

// Fills the grid with the voucher's entries in SeqNo order and then totals them. Without entries
// it returns before the totals, and the three total boxes stay empty as clearValues left them.
void frmChkVoucherVerify1::LoadAccountDetails(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherVerify1.LoadAccountDetails");
    orl::db::Recordset rs = cvvOpen(cvvAccountEntries(cvNo));
    grdAccounts->setRows(2);
    if (rs.eof()) {
        grdAccounts->setRow(1);
        return;
    }
    for (qint16 r = 1; !rs.eof(); rs.MoveNext(), ++r) {
        // The grid grows only when the next entry has no row. From two rows, three entries take it
        // to three and then four: the heading and one row each, with no blank line at the end.
        if (r >= grdAccounts->Rows())
            grdAccounts->setRows(qint16(r + 1));
        const QString code = rs.text(QStringLiteral("Code"));
        grdAccounts->SetText(r, cvvACode, code);
        grdAccounts->SetText(r, cvvADept, rs.text(QStringLiteral("Dept")));
        grdAccounts->SetText(r, cvvADesc, rs.text(QStringLiteral("Description")));
        grdAccounts->SetText(r, cvvADebit, module1::FormatAmount(rs.money(QStringLiteral("Debit"))));
        grdAccounts->SetText(r, cvvACredit, module1::FormatAmount(rs.money(QStringLiteral("Credit"))));
        // Blank means that the code is not in the chart of accounts; a known account shows its
        // number, 0 included.
        grdAccounts->SetText(r, cvvASub, rs.Fields(QStringLiteral("AcctCode")).IsNull()
                                             ? QString()
                                             : QString::number(rs.Fields(QStringLiteral("Subsidiary")).toInt()));
    }
    DisplayDebitCredit();
    ORL_RAISES;
}

// Adds up both columns from the grid's text, starting from zero each time so that a repeated call
// does not double the totals. The sums are kept in TotalDebits and TotalCredits as well as shown.
void frmChkVoucherVerify1::DisplayDebitCredit()
{
    ORL_PROC("frmChkVoucherVerify1.DisplayDebitCredit");
    TotalDebits = Money();
    TotalCredits = Money();
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        // Rows without an account code are passed over, amounts included.
        if (grdAccounts->GetText(r, cvvACode).trimmed().isEmpty())
            continue;
        TotalDebits += Value(grdAccounts->GetText(r, cvvADebit));
        TotalCredits += Value(grdAccounts->GetText(r, cvvACredit));
    }
    txtDebits->setText(module1::FormatAmount(TotalDebits));
    txtCredits->setText(module1::FormatAmount(TotalCredits));
    // Debits less credits: 1000 against 900 gives 100, and the result is negative when the credits
    // are larger. A balanced voucher gives zero.
    txtDifference->setText(module1::FormatAmount(TotalDebits - TotalCredits));
    ORL_RAISES;
}

Money frmChkVoucherVerify1::Value(const QString &text)
{
    return module1::Value(text);
}

// Adds up the "Amount to Pay" column as it now stands in the grid, reading the text back through
// Value. LoadVoucherList writes zero payments as blank cells, so blanks are normal input here.
Money frmChkVoucherVerify1::RecomputeAPVAmt()
{
    ORL_PROC("frmChkVoucherVerify1.RecomputeAPVAmt");
    Money total;
    for (qint16 r = 1; r < grdVoucher->Rows(); ++r)
        total += Value(grdVoucher->GetText(r, cvvVToPay));
    return total;
    ORL_RAISES;
}

// Works out the net cash paid from the account grid: credits less debits over the accounts whose
// GL group is CashInBank. A credit of 1000 and a debit of 50 on such accounts give 950.
Money frmChkVoucherVerify1::RecomputeCashAmt()
{
    ORL_PROC("frmChkVoucherVerify1.RecomputeCashAmt");
    Money total;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        // The group is looked up once per row, with one query each. A code not in the chart of
        // accounts yields an empty group.
        orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT GLGroup FROM ACCTCODE WHERE Code = ?"),
                                                          {grdAccounts->GetText(r, cvvACode)});
        const QString group = rs.eof() ? QString() : rs.text(QStringLiteral("GLGroup"));
        if (group == module1::CashInBank)
            total += Value(grdAccounts->GetText(r, cvvACredit)) - Value(grdAccounts->GetText(r, cvvADebit));
    }
    return total;
    ORL_RAISES;
}

// Puts the window definition into the registry. The definition has file scope, so it outlives this
// call.
void orl_register_books_frmChkVoucherVerify1()
{
    orl::forms::registerWindow(frmChkVoucherVerify1Window);
}
