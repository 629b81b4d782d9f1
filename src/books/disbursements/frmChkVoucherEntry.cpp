/*
 * Runs the entry window of a check voucher: the vendor, the supplier vouchers it pays or the
 * expenses it books, the tax withheld, the journal lines and the check itself. The static entry
 * points set the mode with setEntry, run Form_Load and show the window modally; in edit mode
 * LoadCV fills the fields from the saved voucher. Field handlers refuse an entry by raising their
 * cancel argument, and FieldChecksPass runs those checks again before a save. A save goes from
 * SaveVoucherAndValidate through SaveVoucher, whose callbacks check, number and write the voucher
 * for books::saveDocument. An empty EditCVNo marks a voucher not saved yet, and an empty TransType
 * lets the window close without a question.
 */
#include "books/disbursements/frmChkVoucherEntry.h"

#include "books/DocumentSave.h"
#include "books/GridHeadings.h"
#include "books/MoneyTotals.h"
#include "books/disbursements/DisbursementEntry.h"
#include "books/disbursements/ChkVoucherEntryGrids.h"
#include "books/disbursements/PaidBalances.h"
#include "books/disbursements/VoucherToPayItem.h"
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
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAPType.h"
#include "records/clsAccount.h"
#include "records/clsBank.h"
#include "records/clsCostCenter.h"
#include "records/clsTaxCode.h"
#include "records/clsVendor.h"
#include "reports/modPrintouts.h"

#include <QCheckBox>
#include <QCoreApplication>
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

namespace {

// Runs the layout requests that are waiting, and those they post in turn,
// until a round finds none; the rounds are bounded in case a widget keeps
// asking, which the event loop then answers as it would have.
void settleLayouts()
{
    // Installed on the application, this filter sees events before their widgets do and counts the
    // layout requests. Returning false lets each event go on to its widget; true would swallow it
    // and the layout would never run.
    struct Seen : QObject {
        int requests = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::LayoutRequest)
                ++requests;
            return false;
        }
    } seen;
    QCoreApplication::instance()->installEventFilter(&seen);
    // Only layout requests are delivered here, for all widgets; paints and input stay queued for
    // the event loop. The count taken before the call tells whether the round delivered anything,
    // so the first empty round ends the loop and 16 is only the ceiling.
    for (int round = 0; round < 16; ++round) {
        const int before = seen.requests;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (seen.requests == before)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&seen);
}

} // namespace

frmChkVoucherEntry::~frmChkVoucherEntry() = default;

// ---- Entry points -------------------------------------------------------------

namespace {
// setEntry has to come before Form_Load, which picks the tabs, the columns and the loading path
// from the values it stores. The form lives on the stack until ShowModal returns, so nothing may
// keep a pointer to it afterwards. A paid value of 1 stands for a voucher that pays supplier
// vouchers, 0 for one that books expenses.
void cveShowEntry(QWidget *parent, const QString &type, const QString &cv, qint16 paid, bool various)
{
    frmChkVoucherEntry w(parent);
    w.setEntry(type, cv, paid, various);
    w.Form_Load();
    orl::forms::ShowModal(&w);
}
} // namespace

// Paid 1 without the various flag opens on the vouchers tab and is the one combination for which
// Form_Load hides the category fields whatever the settings say.
void frmChkVoucherEntry::NewEntryAP(QWidget *parent)
{
    ORL_PROC("frmChkVoucherEntry.NewEntryAP");
    cveShowEntry(parent, QStringLiteral("NEW"), QString(), 1, false);
    ORL_RAISES;
}

// Paid 0 hides the vouchers tab and opens on the expenses, with the withheld tax tab shown
// regardless of the setting that governs it for the other kinds.
void frmChkVoucherEntry::NewEntryExpense(QWidget *parent)
{
    ORL_PROC("frmChkVoucherEntry.NewEntryExpense");
    cveShowEntry(parent, QStringLiteral("NEW"), QString(), 0, false);
    ORL_RAISES;
}

// The various flag adds the payee and bank account columns to the voucher list, goes to the
// loading procedure as "1", and lets the category fields show where the settings enable them.
void frmChkVoucherEntry::NewVariousDr(QWidget *parent)
{
    ORL_PROC("frmChkVoucherEntry.NewVariousDr");
    cveShowEntry(parent, QStringLiteral("NEW"), QString(), 1, true);
    ORL_RAISES;
}

// The caller states the kind of voucher: neither paidVouchers nor isVariousDr is read back from
// the saved record, and the tabs and list columns follow what is passed here.
void frmChkVoucherEntry::EditEntry(const QString &cvNo, qint16 paidVouchers, bool isVariousDr, QWidget *parent)
{
    ORL_PROC("frmChkVoucherEntry.EditEntry");
    cveShowEntry(parent, QStringLiteral("EDIT"), cvNo, paidVouchers, isVariousDr);
    ORL_RAISES;
}

// Only stores the mode; nothing on screen changes until Form_Load runs. transType is compared as
// exactly "NEW" or "EDIT" elsewhere, and editCVNo must stay empty for a new voucher, because the
// save takes an empty number to mean that one has to be drawn.
void frmChkVoucherEntry::setEntry(const QString &transType, const QString &editCVNo, qint16 paidVouchers,
                                  bool isVariousDr)
{
    TransType = transType;
    EditCVNo = editCVNo;
    PaidVouchers = paidVouchers;
    IsVariousDr = isVariousDr;
}

// ---- Opening and clearing ------------------------------------------------------

void frmChkVoucherEntry::Form_Load()
{
    // The order matters: the grids get their columns, then the form is cleared, then LoadCV fills
    // it, and the tabs are chosen last. settingUp_ stays up throughout, so focus landing on a
    // check field meanwhile does not set off the GotFocus handlers, which would propose a date or
    // run FillAccountEntries halfway through loading.
    ORL_PROC("frmChkVoucherEntry.Form_Load");
    settingUp_ = true;
    clsParameters &p = module1::Parameters();
    p.LoadParameters(module1::Client);
    // The category follows its setting except for a plain payment of supplier vouchers. Paid 1 and
    // not various gives false; paid 0, or paid 1 with various, gives the value of the setting.
    const bool category = p.EnablePayableTypeEntryInAP() && !(PaidVouchers == 1 && !IsVariousDr);
    for (QWidget *w : {static_cast<QWidget *>(lblCategory), static_cast<QWidget *>(txtCategoryID),
                       static_cast<QWidget *>(cmdCategory), static_cast<QWidget *>(txtCategory)})
        w->setVisible(category);
    InitGrdVoucher();
    InitGrdAccounts();
    InitGrdWTax();
    InitGrdExpenses();
    dtpCVDate->setDate(QDate::currentDate());
    // Clearing must come before LoadCV, as it empties the vendor, bank and check fields that
    // LoadCV fills. False empties the journal lines as well.
    Clear_Values(false);
    txtCVAmount->setText(module1::FormatAmount(Money()));
    if (TransType != u"NEW") {
        lblTransType->setText(QStringLiteral("Edit Voucher"));
        txtCVNO->setEnabled(false);
        txtCVNO->setText(EditCVNo);
        LoadCV();
    } else {
        lblTransType->setText(QStringLiteral("New Voucher"));
        // With manual numbering the box opens with a proposed number that the user may type over.
        // Otherwise the disabled box shows a placeholder, and the real number is drawn only while
        // saving.
        if (p.EnableManualEntryCvNumber()) {
            txtCVNO->setText(GetNewCVNo(p.CVFormat()));
            txtCVNO->setEnabled(true);
            txtCVNO->setReadOnly(false);
        } else {
            txtCVNO->setText(QStringLiteral("NEW"));
            txtCVNO->setEnabled(false);
        }
    }
    if (PaidVouchers != 0) {
        tabVoucher->setTabVisible(TabVouchers, true);
        tabVoucher->setTabVisible(TabExpenses, true);
        tabVoucher->setTabVisible(TabWTax, p.AlwaysEnableTaxEntryInDisbursement());
        tabVoucher->setCurrentIndex(TabVouchers);
    } else {
        tabVoucher->setTabVisible(TabVouchers, false);
        tabVoucher->setTabVisible(TabExpenses, true);
        tabVoucher->setTabVisible(TabWTax, true);
        tabVoucher->setCurrentIndex(TabExpenses);
    }
    // LoadCV sets ReadOnly for posted, cancelled or closed-month vouchers. Both save buttons and
    // the row removal go off, while cmdOption2 stays available to leave the window. SaveChecks
    // tests the same flag again.
    if (ReadOnly) {
        cmdOption0->setEnabled(false);
        cmdOption1->setEnabled(false);
        cmdOption3->setEnabled(false);
    }
    settingUp_ = false;
    ORL_ENDS;
}

// Empties the form for another vendor. The two vendor handlers pass true to keep the journal
// lines. EditCVNo, TransType, CheckRowID and the category are left as they are, so a saved voucher
// being edited remains the same voucher with the same check row.
void frmChkVoucherEntry::Clear_Values(bool keepJournal)
{
    ORL_PROC("frmChkVoucherEntry.Clear_Values");
    // The earlier value is put back at the end instead of false: Form_Load calls this with the
    // flag already up and still needs it up afterwards.
    const bool was = settingUp_;
    settingUp_ = true;
    txtVendorID->clear();
    LoadedVendorID.clear();
    AcceptedVendorID.clear();
    DatedCheck = true;
    for (QLineEdit *e : {txtCVAmount, txtCVParticular, txtCVPayee, txtGross, txtWheld, txtVAT, txtBank, txtCheckNo,
                         txtCheckDate, txtCheckPayee, txtCheckAmount, txtAmountAP})
        e->clear();
    lvwVoucher->clear();
    if (!keepJournal)
        lvwAccounts->clear();
    // A CheckBankID of 0 means that no bank is chosen: WriteVoucher then writes no check and skips
    // the test of the check number.
    CheckBankID = 0;
    BankAcct.clear();
    // Lowered so that ticking a voucher of the next vendor may again offer its due date as the
    // voucher date.
    DueDateUsed = false;
    ExpenseRowCount = 0;
    // The voucher frame stays disabled until LoadVouchersToPay finds rows for a vendor.
    fraVoucher->setEnabled(false);
    txtVendorID->setReadOnly(false);
    cmdVendID->setEnabled(true);
    // The vouchers tab is hidden on an expense voucher, and a hidden tab must not become the
    // current one.
    tabVoucher->setCurrentIndex(tabVoucher->isTabVisible(TabVouchers) ? TabVouchers : TabExpenses);
    for (QLineEdit *e : {txtCVAmount, txtCheckAmount, txtAmountAP})
        module1::LockTextBox(e, true);
    settingUp_ = was;
    ORL_RAISES;
}

void frmChkVoucherEntry::InitGrdVoucher()
{
    ORL_PROC("frmChkVoucherEntry.InitGrdVoucher");
    lvwVoucher->clear();
    lvwVoucher->setColumnCount(13);
    lvwVoucher->setHeaderLabels({QString(), QStringLiteral("Voucher"), QStringLiteral("APV No."), QStringLiteral("Invoice"),
                                 QStringLiteral("Payee"), QStringLiteral("Bank Account"), QStringLiteral("APV Date"),
                                 QStringLiteral("Due Date"), QStringLiteral("Orig. Amount"), QStringLiteral("APV Balance"),
                                 QStringLiteral("Amount to pay"), QStringLiteral("Balance"), QStringLiteral("AP Acct")});
    // A width of 0 hides the column, a positive one is turned from twips by cveTwips, and -1
    // leaves the column visible at the width it has. Payee and bank account show only for various
    // vouchers: 2500 and 1500 there, 0 otherwise. The hidden voucher number and AP account still
    // matter, because the save reads them from the rows.
    const int widths[13] = {300, 2000, 0, 1400, IsVariousDr ? 2500 : 0, IsVariousDr ? 1500 : 0, 1300, 1300, 1500, 1500, -1,
                            1600, 0};
    for (int c = 0; c < 13; ++c) {
        lvwVoucher->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            lvwVoucher->setColumnWidth(c, cveTwips(this, widths[c]));
    }
    ORL_RAISES;
}

void frmChkVoucherEntry::InitGrdAccounts()
{
    ORL_PROC("frmChkVoucherEntry.InitGrdAccounts");
    lvwAccounts->setColumnCount(8);
    cdbbook::setJournalList(lvwAccounts, [this](int twips) { return cveTwips(this, twips); });
    lvwAccounts->headerItem()->setTextAlignment(jcDebit, Qt::AlignRight);
    lvwAccounts->headerItem()->setTextAlignment(jcCredit, Qt::AlignRight);
    ORL_RAISES;
}

// Runs at opening and again after a vendor is validated, so whatever is added here has to stand
// being repeated on a grid already in use.
void frmChkVoucherEntry::InitGrdWTax()
{
    ORL_PROC("frmChkVoucherEntry.InitGrdWTax");
    books::setHeadings(grdWTax, {{"#", 250}, {"ATC", 1000}, {"Description", 2000}, {"Gross", 1550}, {"%", 750},
                                 {"VAT", 1550}, {"%", 750}, {"Tax Withheld", 1550}, {"Incentives", 0}, {"", 0},
                                 {"Net", 1550}, {"GL", 1000}, {"Description", 2000}, {"ITX Code", 1000}});
    // One entry per column, in the order of the headings above. Among the tax columns the user can
    // type the ATC, the gross and the VAT percent; the withholding percent, the amounts derived
    // from them and the ledger columns are locked. A column added to the headings needs its entry
    // here and a higher bound in the loop.
    const bool locked[14] = {false, false, true, false, false, true, true, true, true, true, true, true, true, true};
    for (qint16 c = 0; c < 14; ++c)
        grdWTax->SetColumnLock(c, locked[c]);
    grdWTax->SetColumnFilter(tcATC, ctlGrid::FilterUpperCase);
    for (qint16 c : {qint16(tcVatPct), qint16(tcWtxPct), qint16(tcIncentives)})
        grdWTax->SetColumnFilter(c, ctlGrid::FilterNumber);
    grdWTax->ValidateBlank(tcATC, true);
    for (QLineEdit *e : {txtVAT, txtGross, txtWheld})
        module1::LockTextBox(e, true);
    ORL_RAISES;
}

void frmChkVoucherEntry::InitGrdExpenses()
{
    ORL_PROC("frmChkVoucherEntry.InitGrdExpenses");
    books::setHeadings(grdAccounts, {{"", 0}, {"Code", 1500}, {"Department", 1000}, {"Description", 4550},
                                     {"Amount", 2010}, {"", 0}, {"", 0}, {"", 0}});
    grdAccounts->SetColumnFilter(ecCode, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(ecDesc, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(ecAmount, ctlGrid::FilterNumber);
    grdAccounts->SetColumnLock(ecDesc, module1::Client != u"TRVO");
    grdAccounts->SetColumnLock(ecAmount, false);
    // These columns have no width and carry values for the code only: SaveChecks, for one, reads
    // ecSub and demands a department where it is 1.
    for (qint16 c : {qint16(ecSub), qint16(ecTitle), qint16(ecSpare)})
        grdAccounts->SetColumnLock(c, true);
    grdAccounts->ValidateBlank(ecDept, true);
    ORL_RAISES;
}

// ---- Vendor and vouchers --------------------------------------------------------

void frmChkVoucherEntry::txtVendorID_Validate(bool &cancel)
{
    // Accepting a vendor starts the form over for that vendor: the fields are cleared, the rates
    // and ATC are taken from the vendor's record, and the payable vouchers are listed afresh.
    // FieldChecksPass also calls this when the text in the box is not the vendor last accepted.
    ORL_PROC("frmChkVoucherEntry.txtVendorID_Validate");
    const QString typed = txtVendorID->text().trimmed();
    // Passing through the field of a saved voucher without changing it must not reload anything:
    // the code below would wipe the bank, the check and the amounts loaded with the voucher.
    if (TransType == u"EDIT" && typed == LoadedVendorID)
        return;
    clsVendor vendor;
    // The last argument is true only when the vendor loaded with a saved voucher is being
    // replaced: loaded A and typed B gives true, while on a new voucher LoadedVendorID is empty
    // and it is false.
    if (!cdbbook::vendorAccepted(vendor, typed, !LoadedVendorID.isEmpty() && LoadedVendorID != typed)) {
        cancel = true;
    } else {
        Clear_Values(true);
        // A saved voucher whose vendor changes is still that voucher: its
        // number and check stay, so no second voucher pays the same bills.
        if (EditCVNo.isEmpty())
            TransType = QStringLiteral("NEW");
        txtCVAmount->setText(module1::FormatAmount(Money()));
        // The rates are taken after Clear_Values, which has also emptied the vendor box; that is
        // why the number and the name are written back from the record just below.
        VendorWTXRate = vendor.WTXRate();
        VendorVatRate = vendor.VatRate();
        VendorATC = vendor.ATC;
        settingUp_ = true;
        txtVendorID->setText(vendor.VendorID);
        txtCVPayee->setText(vendor.Company);
        settingUp_ = false;
        AcceptedVendorID = vendor.VendorID;
        // An expense voucher has its vouchers tab hidden, so none are looked for and the vendor
        // stands. Otherwise the field is refused when LoadVouchers answers false. EditCVNo goes
        // along so that the vouchers this one already pays can be listed with their payment.
        if (tabVoucher->isTabVisible(TabVouchers) && !LoadVouchers(EditCVNo))
            cancel = true;
    }
    InitGrdWTax();
    ORL_ENDS;
}

void frmChkVoucherEntry::cmdVendID_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdVendID_Click");
    clsVendor vendor;
    if (!vendor.Validate(QString(), QString()))
        return;
    // Clearing first also empties LoadedVendorID, so the validation called below runs in full even
    // when the user picks the vendor the voucher already has.
    Clear_Values(true);
    txtCVAmount->setText(module1::FormatAmount(Money()));
    txtVendorID->setText(vendor.VendorID);
    txtVendorID->setFocus();
    bool cancel = false;
    txtVendorID_Validate(cancel);
    // The Tab takes the user on to the next field; after a refusal the focus stays on the vendor.
    if (!cancel)
        Module3::SendKeys(QStringLiteral("{Tab}"));
    ORL_ENDS;
}

// count stays 0 when nothing is payable, and vouchersToPayFound turns it into the answer for the
// vendor field. LoadCV calls LoadVouchersToPay directly instead, so opening a saved voucher does
// not depend on this answer.
bool frmChkVoucherEntry::LoadVouchers(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherEntry.LoadVouchers");
    qint16 count = 0;
    LoadVouchersToPay(cvNo, count);
    return cdbbook::vouchersToPayFound(count, fraVoucher, [this] { lvwVoucher->clear(); });
    ORL_RAISES;
}

// Lists the vouchers the vendor can be paid for, with the vendor number read from the box, so
// txtVendorID has to be filled first. With no rows at all the list is emptied, the frame disabled
// and count left untouched, so callers pass it in as 0.
void frmChkVoucherEntry::LoadVouchersToPay(const QString &cvNo, qint16 &count)
{
    ORL_PROC("frmChkVoucherEntry.LoadVouchersToPay");
    orl::db::Recordset rs = module1::Connection->Call(
        QStringLiteral("sp_Load_VouchersToPay"),
        {txtVendorID->text(), cvNo, QStringLiteral("CV"), IsVariousDr ? QStringLiteral("1") : QStringLiteral("0")});
    ticking_ = true;
    // Lowers ticking_ on every way out: the early return below, the normal end, and the error
    // raised for a missing column. Left up, it would make later changes by the user look like the
    // program's own.
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{ticking_};
    if (rs.eof()) {
        lvwVoucher->clear();
        fraVoucher->setEnabled(false);
        return;
    }
    fraVoucher->setEnabled(true);
    count = 0;
    lvwVoucher->clear();
    // Each column is found by its name once, not once a row: a busy
    // supplier lists thousands of vouchers.
    auto column = [&rs](const char *name) {
        const QString n = QString::fromLatin1(name);
        const int i = rs.indexOf(n);
        if (i < 0)
            rs.Fields(n); // the error a missing column gives
        return i;
    };
    // A column the procedure may leave out gives -1 here instead of an error, so its position has
    // to be tested before it is used.
    auto optional = [&rs](const char *name) { return rs.indexOf(QString::fromLatin1(name)); };
    // The rows read their texts after this method has returned, so the recordset and the column
    // positions live in one shared Source. Each row is given only its position in the recordset
    // and its balance.
    auto source = std::make_shared<cdbbook::VoucherToPayItem::Source>();
    const int cBalance = column("APVBalance");
    source->paid = column("AmtToPay");
    source->voucher = column("ApVoucher");
    source->payee = column("Payee");
    source->voucherDate = column("APVDate");
    source->dueDate = column("DueDate");
    source->amount = column("APVAmount");
    source->account = column("Acct");
    source->shown = optional("VoucherDisplay");
    source->bank = optional("BankAccount");
    // InvoiceList is preferred when the result has it. Only without it is Invoice asked for, and
    // then it must exist.
    const int cList = optional("InvoiceList");
    source->invoice = cList >= 0 ? cList : column("Invoice");
    source->defaultAccount = module1::APAcct;
    source->rows = rs;
    const bool hasBank = source->bank >= 0;
    // The rows are made away from the list and handed to it at once: a row
    // made in the list would tell it of each of its texts. Each row reads and
    // makes its texts when they are first shown or read.
    std::vector<std::unique_ptr<QTreeWidgetItem>> rows;
    for (; !rs.eof(); rs.MoveNext()) {
        const orl::db::Field balanceField = rs.Fields(cBalance);
        if (balanceField.IsNull())
            continue;
        const Money balance = balanceField.toMoney();
        // A voucher this CV pays stays listed with its payment even when
        // others left it no balance: dropped, the save would lose the link
        // while the check still pays.
        if (balance.isZero() && rs.Fields(source->paid).toMoney().isZero())
            continue;
        // count is a qint16 whose largest value is 32767; one more step would overflow it, so the
        // list ends there.
        if (count == 32767)
            break;
        ++count;
        rows.push_back(std::make_unique<cdbbook::VoucherToPayItem>(source, rs.AbsolutePosition(), balance));
    }
    // The list takes ownership of the items it is given. Until then the unique_ptrs hold them, so
    // an error while a row is being made frees those made before it. The room is reserved first so
    // that appending a released row needs no allocation.
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(rows.size()));
    for (auto &row : rows)
        items << row.release();
    lvwVoucher->addTopLevelItems(items);
    // InitGrdVoucher shows the bank account column for various vouchers before the result is
    // known; without that column in the result it would be blank in each row.
    if (!hasBank && count > 0)
        lvwVoucher->setColumnHidden(vcBankAcct, true);
    // The rows are laid out and the scroll bar shown before the list first
    // paints: left to the event loop, the scroll bar would come after the
    // first paint and narrow the list, and every row would be painted again.
    // The layouts it sets off are run now too, until none asks for another:
    // each asks its parent's once more, up to the window, and one left for
    // the event loop would come after the first paint and have the tab
    // around the list, with the list, painted a second time.
    lvwVoucher->doItemsLayout();
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(lvwVoucher, &layout);
    settleLayouts();
    ORL_RAISES;
}

// A tick pays the whole balance and clearing it pays nothing. With a balance of 1,500.00, ticking
// puts 1,500.00 in vcToPay and empties vcLeft; unticking empties vcToPay and puts 1,500.00 back in
// vcLeft. The caller raises ticking_ around this and refreshes the totals afterwards.
void frmChkVoucherEntry::applyTick(QTreeWidgetItem *it, bool ticked)
{
    if (!ticked) {
        it->setText(vcToPay, QString());
        it->setText(vcLeft, it->text(vcBalance));
        return;
    }
    // An amount already entered stays. Without this test, a partial payment typed by the user or
    // loaded with the voucher would jump to the full balance as soon as the row is ticked again.
    if (!module1::Value(it->text(vcToPay)).isZero())
        return;
    it->setText(vcToPay, it->text(vcBalance));
    it->setText(vcLeft, QString());
    const QDate due = orl::controls::readDate(it->text(vcDueDate));
    // The due date is offered only on a new voucher, for a readable date in a month that is not
    // closed (2 is the answer for a closed one). Only a Yes sets DueDateUsed; after No or Cancel,
    // the next voucher ticked asks about its own due date.
    if (TransType == u"NEW" && !DueDateUsed && due.isValid() && modPeriod::CheckPeriodDate(due, 1) != 2 &&
        orl::forms::MsgBox(QStringLiteral("Do you want to use the due date ") + it->text(vcDueDate) +
                               QStringLiteral(" as the Check Voucher date?"),
                           orl::forms::YesNoCancel, Icon::Question) == orl::forms::Yes) {
        dtpCVDate->setDate(due);
        DueDateUsed = true;
    }
}

// ticking_ is up only while the row's texts are rewritten, and the totals follow once it is down
// and the row holds its final amounts.
void frmChkVoucherEntry::lvwVoucher_ItemCheck(QTreeWidgetItem *item)
{
    ORL_PROC("frmChkVoucherEntry.lvwVoucher_ItemCheck");
    ticking_ = true;
    applyTick(item, item->checkState(vcTick) == Qt::Checked);
    ticking_ = false;
    RefreshVoucherTotals();
    ORL_ENDS;
}

// Applies the same rule to each row as a single tick does, so amounts already entered survive a
// select-all. The totals are worked out once after the loop, as lists can be thousands of rows
// long.
void frmChkVoucherEntry::chkSelectAll_Click()
{
    ORL_PROC("frmChkVoucherEntry.chkSelectAll_Click");
    const bool ticked = chkSelectAll->isChecked();
    ticking_ = true;
    for (int i = 0; i < lvwVoucher->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lvwVoucher->topLevelItem(i);
        it->setCheckState(vcTick, ticked ? Qt::Checked : Qt::Unchecked);
        applyTick(it, ticked);
    }
    ticking_ = false;
    RefreshVoucherTotals();
    ORL_ENDS;
}

void frmChkVoucherEntry::cmdRemove_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdRemove_Click");
    chkSelectAll->setChecked(false);
    ORL_ENDS;
}

// Leaves one button visible, the one that belongs to the given tab; tabs not named in the choice
// fall to cmdNext1.
void frmChkVoucherEntry::showNextButtonOf(int tab)
{
    QPushButton *own = tab == TabVouchers ? cmdNext : tab == TabExpenses ? cmdNext2 : tab == TabPayment ? cmdNext3 : cmdNext1;
    for (QPushButton *b : {cmdNext, cmdNext1, cmdNext2, cmdNext3})
        b->setVisible(b == own);
}

// Steps over tabs that are hidden by Form_Load or disabled, as the withheld tax tab is for tax
// payments. On the journal tab the loop has nothing to visit and the call does nothing.
void frmChkVoucherEntry::NextTab()
{
    ORL_PROC("frmChkVoucherEntry.NextTab");
    for (int t = tabVoucher->currentIndex() + 1; t <= TabJournal; ++t)
        if (tabVoucher->isTabEnabled(t) && tabVoucher->isTabVisible(t)) {
            tabVoucher->setCurrentIndex(t);
            return;
        }
    ORL_RAISES;
}

void frmChkVoucherEntry::cmdNext_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdNext_Click");
    NextTab();
    ORL_ENDS;
}

void frmChkVoucherEntry::cmdNext1_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdNext1_Click");
    NextTab();
    ORL_ENDS;
}

void frmChkVoucherEntry::cmdNext2_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdNext2_Click");
    NextTab();
    ORL_ENDS;
}

void frmChkVoucherEntry::cmdNext3_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdNext3_Click");
    NextTab();
    ORL_ENDS;
}

// The helper is told which columns to read and write; the totals are refreshed only when it
// reports that an amount really changed.
void frmChkVoucherEntry::cmdChangeAmount_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdChangeAmount_Click");
    if (cdbbook::amountToPayChanged(lvwVoucher, {vcTick, vcBalance, vcToPay, vcLeft}, ticking_))
        RefreshVoucherTotals();
    ORL_ENDS;
}

// ---- Loading a saved voucher -------------------------------------------------------

void frmChkVoucherEntry::LoadCV()
{
    // The parts are loaded in an order they depend on. The header comes first because
    // LoadVouchersToPay takes the vendor from its box. The check comes before the details because
    // LoadCheck sets BankAcct, by which AddToExpenseGrid recognises the bank line and leaves it
    // out of the expenses.
    ORL_PROC("frmChkVoucherEntry.LoadCV");
    clsParameters &p = module1::Parameters();
    clsCheckVoucher cv;
    // Read before the voucher, so a save made elsewhere while it loads still counts.
    stamp_.load(EditCVNo);
    if (std::shared_ptr<clsCDB> rec = cv.GetVoucherByNumber(EditCVNo)) {
        cdbbook::showHeader(*rec, {txtCVNO, dtpCVDate, txtCVAmount, txtCVParticular, txtCVPayee, txtVendorID});
        LoadedVendorID = txtVendorID->text();
        AcceptedVendorID = LoadedVendorID;
        if (p.EnablePayableTypeEntryInAP())
            txtCategoryID->setText(QString::number(rec->APType));
        // Posted and cancelled vouchers, and those of a closed month, are kept as they are.
        const QString period = rec->Period.isEmpty() ? dtpCVDate->date().toString(QStringLiteral("yyyyMM")) : rec->Period;
        // A period is a yyyyMM text, so adding 01 gives the first day of the month: 202403 becomes
        // 20240301. A voucher without a period is judged by the month of its own date. A text that
        // makes no valid date does not count as closed.
        const QDate booked = QDate::fromString(period + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        ReadOnly = rec->Posted || rec->Cancelled || (booked.isValid() && modPeriod::CheckPeriodDate(booked, 1) == 2);
    }
    // A category whose record is gone keeps its code with an empty description. It still counts as
    // accepted, so a save that leaves the category alone does not look it up again.
    if (p.EnablePayableTypeEntryInAP() && !txtCategoryID->text().isEmpty()) {
        clsAPType type;
        type.Search(txtCategoryID->text());
        txtCategory->setText(type.Found ? type.Description : QString());
        AcceptedCategoryID = txtCategoryID->text().trimmed();
    }
    if (PaidVouchers != 0) {
        qint16 count = 0;
        LoadVouchersToPay(EditCVNo, count);
    }
    LoadCheck(EditCVNo);
    LoadWTax(EditCVNo);
    LoadDetails(cv.GetVoucherDetails(EditCVNo));
    if (PaidVouchers != 0)
        RefreshVoucherTotals();
    else
        RefreshExpenseTotals();
    ORL_RAISES;
}

// Shows the newest check of the voucher that is not cancelled: rows come with the highest CheckID
// first and only the first is read. The left join keeps a check whose bank record is missing; its
// BankID is then null and CheckBankID becomes 0.
void frmChkVoucherEntry::LoadCheck(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherEntry.LoadCheck");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT C.CheckID, C.GLBank, C.CheckNo, C.ChkDate, C.Payee, C.Amount, B.BankID AS BankID, "
                       "B.Description, B.Acct FROM CHECKS C LEFT JOIN BANK B ON B.BankID = C.BankID "
                       "WHERE C.CVNO = ? AND C.Cancelled = 0 ORDER BY C.CheckID DESC"),
        {cvNo.trimmed()});
    // Without a check all traces of one must go, the row number included, because CheckRowID is
    // handed to sp_Insert_Checks when the voucher is saved.
    if (rs.eof()) {
        BankAcct.clear();
        for (QLineEdit *e : {txtBank, txtCheckNo, txtCheckDate, txtCheckPayee, txtCheckAmount})
            e->clear();
        CheckBankID = 0;
        CheckRowID = 0;
        return;
    }
    BankAcct = rs.text(QStringLiteral("Acct"));
    txtBank->setText(rs.text(QStringLiteral("Description")));
    txtCheckNo->setText(rs.text(QStringLiteral("CheckNo")));
    // The first ten characters are the date part, as 2024-03-05 in 2024-03-05 00:00:00. A date
    // that cannot be read leaves the box empty.
    const QDate d = orl::controls::readDate(rs.text(QStringLiteral("ChkDate")).left(10));
    txtCheckDate->setText(d.isValid() ? orl::controls::shortDate(d) : QString());
    txtCheckPayee->setText(rs.text(QStringLiteral("Payee")));
    txtCheckAmount->setText(module1::FormatAmount(rs.money(QStringLiteral("Amount"))));
    CheckBankID = rs.Fields(QStringLiteral("BankID")).IsNull() ? 0 : qint16(rs.Fields(QStringLiteral("BankID")).toInt());
    CheckRowID = qint32(rs.Fields(QStringLiteral("CheckID")).toInt());
    // Only a check with neither number nor date counts as undated. While DatedCheck is false,
    // entering the empty date box proposes no date.
    DatedCheck = !txtCheckNo->text().trimmed().isEmpty() || !txtCheckDate->text().trimmed().isEmpty();
    ORL_RAISES;
}

// Fills the tax grid from the saved rows and ends with ComputeTaxGross for the totals. Row 0 holds
// the headings, so data starts at row 1.
void frmChkVoucherEntry::LoadWTax(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherEntry.LoadWTax");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_WTax"), {cvNo});
    qint16 row = 1;
    for (; !rs.eof(); rs.MoveNext(), ++row) {
        // Rows() counts the heading row too: a grid of 5 rows has its last data row at 4, so
        // reaching row 5 adds one before the texts are set.
        if (row >= grdWTax->Rows())
            grdWTax->setRows(qint16(grdWTax->Rows() + 1));
        const Money gross = rs.money(QStringLiteral("Gross"));
        // The rate is in percent, and a null one counts as 0. Where the VAT itself is null it is
        // taken out of the gross: 1,120.00 at 12 percent gives 1,120 - 1,120 / 1.12 = 120.00, and
        // at 0 percent it gives 0.
        const double vatRate = rs.Fields(QStringLiteral("VatRate")).IsNull() ? 0 : rs.Fields(QStringLiteral("VatRate")).toDouble();
        // A VAT left empty is the part of the gross that the rate holds.
        const Money vat = rs.Fields(QStringLiteral("VAT")).IsNull()
                              ? gross - gross.dividedBy(1 + vatRate / 100.0, orl::Rounding::HalfEven)
                              : rs.money(QStringLiteral("VAT"));
        const QString code = rs.text(QStringLiteral("TaxCode"));
        grdWTax->SetText(row, tcATC, code);
        grdWTax->SetText(row, tcDesc, rs.text(QStringLiteral("Description")));
        grdWTax->SetText(row, tcGross, module1::GeneralNumber(gross));
        grdWTax->SetText(row, tcVatPct, module1::GeneralNumber(vatRate));
        grdWTax->SetText(row, tcVAT, module1::GeneralNumber(vat));
        grdWTax->SetText(row, tcWtxPct, module1::GeneralNumber(rs.Fields(QStringLiteral("Rate")).toDouble()));
        grdWTax->SetText(row, tcWheld, module1::GeneralNumber(rs.money(QStringLiteral("Wheld"))));
        // The ledger account is not saved with the tax row, so it is looked up from the tax code
        // at each load and shows the account that code has now.
        const QString gl = module1::GetGLCodeByTaxCode(code);
        grdWTax->SetText(row, tcGL, gl);
        grdWTax->SetText(row, tcGLDesc, module1::GetAcctName(gl, QString()));
    }
    ComputeTaxGross();
    ORL_RAISES;
}

// Rebuilds the journal list from the saved lines and, from the same rows, the expense grid. Lines
// marked "Y" in IsAuto stay in the journal only. The tax payment box is derived here too, since it
// is cleared first and then set by the lines themselves.
void frmChkVoucherEntry::LoadDetails(const std::vector<std::shared_ptr<clsCDBDT>> &lines)
{
    ORL_PROC("frmChkVoucherEntry.LoadDetails");
    lvwAccounts->clear();
    chkTaxPayment->setChecked(false);
    for (const auto &l : lines) {
        QTreeWidgetItem *it = cdbbook::addJournalRow(lvwAccounts, *l);
        if (l->IsAuto != u"Y")
            AddToExpenseGrid(it);
        // A debit on a tax account marks the voucher as a tax payment, and one such line is
        // enough. A credit on a tax account does not set the box.
        if (l->Debit > Money() && module1::IsTaxAccount(l->Code))
            chkTaxPayment->setChecked(true);
    }
    ORL_RAISES;
}

// Copies one journal line to the expense grid, unless it is the bank line or a credit on a tax
// account, neither of which is an expense. BankAcct must already be that of the loaded check.
void frmChkVoucherEntry::AddToExpenseGrid(QTreeWidgetItem *line)
{
    ORL_PROC("frmChkVoucherEntry.AddToExpenseGrid");
    const QString code = line->text(jcCode);
    const Money debit = module1::Value(line->text(jcDebit));
    const Money credit = module1::Value(line->text(jcCredit));
    if (code == BankAcct || (credit > Money() && module1::IsTaxAccount(code)))
        return;
    // Raised before use, so the first expense lands in row 1 below the headings. Clear_Values sets
    // the counter back to 0.
    ++ExpenseRowCount;
    if (ExpenseRowCount >= grdAccounts->Rows())
        grdAccounts->setRows(qint16(grdAccounts->Rows() + 1));
    grdAccounts->SetText(ExpenseRowCount, ecCode, code);
    grdAccounts->SetText(ExpenseRowCount, ecDept, line->text(jcDept));
    grdAccounts->SetText(ExpenseRowCount, ecDesc, line->text(jcDesc));
    // Debit and credit become one signed amount: a debit of 250.00 shows as 250.00 and a credit of
    // 250.00 as -250.00.
    grdAccounts->SetText(ExpenseRowCount, ecAmount, module1::FormatAmount(debit - credit));
    grdAccounts->SetText(ExpenseRowCount, ecSub, line->text(jcSub));
    grdAccounts->SetText(ExpenseRowCount, ecTitle, line->text(jcTitle));
    ORL_RAISES;
}

// ---- Header fields, bank and check ------------------------------------------------

void frmChkVoucherEntry::dtpCVDate_Validate(bool &cancel)
{
    ORL_PROC("frmChkVoucherEntry.dtpCVDate_Validate");
    if (modPeriod::CheckPeriodDate(dtpCVDate->date(), 1) == 2) {
        orl::forms::MsgBox(QStringLiteral("This month is already closed. Please use current date."), orl::forms::OKOnly,
                           Icon::Information);
        cancel = true;
        return;
    }
    // The print number depends on the voucher date, so a new date needs a new preview. A saved
    // voucher keeps the number it has.
    if (module1::Parameters().UsePrintCVNo() && TransType == u"NEW")
        DisplayPrintCVNo();
    ORL_ENDS;
}

void frmChkVoucherEntry::txtCategoryID_Validate(bool &cancel)
{
    ORL_PROC("frmChkVoucherEntry.txtCategoryID_Validate");
    const QString typed = txtCategoryID->text().trimmed();
    // An empty category passes here; SaveChecks asks for one where the settings require it and the
    // field is shown.
    if (typed.isEmpty())
        return;
    clsAPType type;
    if (!type.Validate(typed)) {
        cancel = true;
        return;
    }
    // The record's own code replaces what was typed and is remembered, so that FieldChecksPass
    // sees the two agree and does not validate again.
    txtCategoryID->setText(type.Code);
    txtCategory->setText(type.Description);
    AcceptedCategoryID = type.Code;
    FillAccountEntries();
    ORL_ENDS;
}

void frmChkVoucherEntry::cmdCategory_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdCategory_Click");
    clsAPType type;
    if (!type.Validate(txtCategoryID->text().trimmed()))
        return;
    txtCategoryID->setText(type.Code);
    txtCategory->setText(type.Description);
    AcceptedCategoryID = type.Code;
    txtCategory->setFocus();
    FillAccountEntries();
    ORL_ENDS;
}

void frmChkVoucherEntry::txtCVNO_Validate(bool &cancel)
{
    ORL_PROC("frmChkVoucherEntry.txtCVNO_Validate");
    // Only a number the user may type needs checking: automatic numbering disables the box, and so
    // does editing a saved voucher.
    if (TransType != u"NEW" || !txtCVNO->isEnabled())
        return;
    QString typed = txtCVNO->text().trimmed();
    // A usable format is 1 to 12 characters of 0 or #; anything else falls back to six zeros. Here
    // only its length counts, as the width to pad to.
    static const QRegularExpression re(QStringLiteral("^[0#]{1,12}$"));
    const QString format = re.match(module1::Parameters().CVFormat()).hasMatch() ? module1::Parameters().CVFormat()
                                                                                 : QStringLiteral("000000");
    // Eighteen digits always fit a qint64, so the conversion cannot overflow. With the format
    // 000000, a typed 0042 becomes 42 and then 000042. A number longer than the format keeps all
    // its digits, and one with other characters stays as typed.
    if (cveDigits(typed) && typed.size() <= 18) {
        typed = QString::number(typed.toLongLong()).rightJustified(int(format.size()), u'0');
        txtCVNO->setText(typed);
    }
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT CVNo, Payee, CVDate FROM CDB WHERE CVNo = ?"), {typed});
    // A number free now may be taken before the save; the numbering step of SaveVoucher asks again
    // before it claims the number.
    if (rs.eof())
        return;
    const QDate d = orl::controls::readDate(rs.text(QStringLiteral("CVDate")).left(10));
    orl::forms::MsgBox(QStringLiteral("The check number ") + rs.text(QStringLiteral("CVNo")) +
                           QStringLiteral(" was assigned to ") + rs.text(QStringLiteral("Payee")) +
                           QStringLiteral(" last ") + QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")) +
                           QStringLiteral(". Please select another."),
                       orl::forms::OKOnly, Icon::Information);
    cancel = true;
    ORL_ENDS;
}

// A tax payment withholds no tax itself, so its tab is closed to the user and NextTab steps over
// it. SaveChecks also refuses an amount withheld while the box is ticked.
void frmChkVoucherEntry::chkTaxPayment_Click()
{
    tabVoucher->setTabEnabled(TabWTax, !chkTaxPayment->isChecked());
}

void frmChkVoucherEntry::cmdCashInBank_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdCashInBank_Click");
    clsBank bank;
    if (!bank.Validate(QString())) {
        txtBank->setFocus();
        return;
    }
    txtBank->setText(bank.Description);
    // Account, last check number and bank id change together: the account identifies the bank line
    // of the journal, the id ties the check to its bank, and the number is where the search for
    // the next free one starts. They are set before the focus moves, because entering the check
    // number runs FillAccountEntries.
    BankAcct = bank.AccountCode;
    BankCheckNo = double(bank.CheckNum);
    CheckBankID = bank.BankId;
    txtCheckNo->setText(GetNextCheckNo(CheckBankID, BankCheckNo));
    txtCheckNo->setFocus();
    ORL_ENDS;
}

void frmChkVoucherEntry::txtBank_Validate(bool &cancel)
{
    ORL_PROC("frmChkVoucherEntry.txtBank_Validate");
    // An empty box opens the choice of banks instead of being refused; the handler called sets
    // everything that goes with the bank.
    if (txtBank->text().trimmed().isEmpty()) {
        cmdCashInBank_Click();
        return;
    }
    // A bank typed over the one chosen is looked up by what was typed (its
    // id, or the beginning of its name through the listing): the check is
    // drawn on the bank the box names, never on the one chosen before.
    clsBank chosen;
    if (CheckBankID != 0)
        chosen.Search(QString::number(CheckBankID));
    // The box counts as retyped when no bank is chosen, when the chosen one is no longer found, or
    // when the text differs from its description apart from case and outer blanks. With "Main
    // Account" chosen, "main account " is unchanged, while "12" is looked up anew.
    const bool retyped = CheckBankID == 0 || !chosen.Found ||
                         txtBank->text().trimmed().compare(chosen.Description.trimmed(), Qt::CaseInsensitive) != 0;
    clsBank bank;
    if (!bank.Validate(retyped ? txtBank->text() : QString::number(CheckBankID))) {
        cancel = true;
        return;
    }
    BankCheckNo = double(bank.CheckNum);
    if (retyped) {
        txtBank->setText(bank.Description);
        BankAcct = bank.AccountCode;
        CheckBankID = bank.BankId;
        txtCheckNo->setText(GetNextCheckNo(CheckBankID, BankCheckNo));
        return;
    }
    // A number the user typed for this bank stays; only a bank chosen anew proposes one.
    if (txtCheckNo->text().trimmed().isEmpty())
        txtCheckNo->setText(GetNextCheckNo(CheckBankID, BankCheckNo));
    ORL_ENDS;
}

// Selecting the whole number lets typing replace the proposed one. The journal entries are
// refilled here because the bank has normally been settled by the time this box is entered.
void frmChkVoucherEntry::txtCheckNo_GotFocus()
{
    ORL_PROC("frmChkVoucherEntry.txtCheckNo_GotFocus");
    txtCheckNo->selectAll();
    FillAccountEntries();
    ORL_ENDS;
}

void frmChkVoucherEntry::txtCheckDate_GotFocus()
{
    ORL_PROC("frmChkVoucherEntry.txtCheckDate_GotFocus");
    // The voucher date is proposed only for a dated check. After the user has said that the check
    // is undated, passing through the empty box must not date it.
    if (DatedCheck && txtCheckDate->text().trimmed().isEmpty())
        txtCheckDate->setText(orl::controls::shortDate(dtpCVDate->date()));
    ORL_ENDS;
}

void frmChkVoucherEntry::txtCheckPayee_GotFocus()
{
    ORL_PROC("frmChkVoucherEntry.txtCheckPayee_GotFocus");
    if (txtCheckPayee->text().trimmed().isEmpty())
        txtCheckPayee->setText(txtCVPayee->text());
    ORL_ENDS;
}

void frmChkVoucherEntry::txtCheckNo_Validate(bool &cancel)
{
    ORL_PROC("frmChkVoucherEntry.txtCheckNo_Validate");
    CheckNumberEntered(cancel, true);
    ORL_ENDS;
}

// Brings the number to its stored form and, with lookUp, asks whether it is free. An empty number
// is allowed only after a Yes to the question, which also clears the date and lowers DatedCheck;
// any other answer refuses the field.
void frmChkVoucherEntry::CheckNumberEntered(bool &cancel, bool lookUp)
{
    ORL_PROC("frmChkVoucherEntry.CheckNumberEntered");
    QString number = txtCheckNo->text().trimmed();
    if (number.isEmpty()) {
        if (orl::forms::MsgBox(QStringLiteral("Are you preparing an undated, unnumbered check?"), orl::forms::YesNo,
                               Icon::Question) == orl::forms::Yes) {
            DatedCheck = false;
            txtCheckDate->clear();
            return;
        }
        cancel = true;
        return;
    }
    // A number typed after the undated, unnumbered answer makes the check a numbered one again.
    DatedCheck = true;
    // Numbers made of digits are brought to one common form, so the search for a used number
    // compares like with like. One client code keeps its numbers exactly as typed, and so do
    // numbers with other characters.
    if (module1::Client != u"JOVT" && cveDigits(number)) {
        number = module1::FormatCheckNo(number.toLongLong());
        txtCheckNo->setText(number);
    }
    if (!lookUp)
        return;
    const QString used = CheckNumberRefusal(number);
    if (!used.isEmpty()) {
        orl::forms::MsgBox(used, orl::forms::OKOnly, Icon::Exclamation, windowTitle());
        cancel = true;
    }
    ORL_RAISES;
}

// Gives the text to show when the number cannot be used, and an empty string when it can. The test
// is made per bank, and EditCVNo tells it which voucher is asking.
QString frmChkVoucherEntry::CheckNumberRefusal(const QString &number)
{
    ORL_PROC("frmChkVoucherEntry.CheckNumberRefusal");
    return cdbbook::checkNumberTaken(*module1::Connection, CheckBankID, EditCVNo, number);
    ORL_RAISES;
}

// Brings the tab page that holds the field to the front before giving it the focus. A header field
// lies on no page, so the loop finds none and the tabs stay put.
void frmChkVoucherEntry::focusField(QWidget *field)
{
    for (int t = 0; t < tabVoucher->count(); ++t)
        if (tabVoucher->widget(t)->isAncestorOf(field)) {
            tabVoucher->setCurrentIndex(t);
            break;
        }
    // While this flag is up, eventFilter skips the GotFocus handlers. Sending the user back to the
    // check number after a refusal therefore does not run FillAccountEntries, and an empty check
    // date is not filled in.
    refocusing_ = true;
    field->setFocus();
    refocusing_ = false;
}

void frmChkVoucherEntry::txtCheckDate_Validate(bool &cancel)
{
    ORL_PROC("frmChkVoucherEntry.txtCheckDate_Validate");
    const QString text = txtCheckDate->text().trimmed();
    // An undated check has no date to test.
    if (text.isEmpty())
        return;
    // Two tests follow. Unless the settings allow advance dates, a readable date has to suit the
    // month of the voucher date. A text that does not read as a date skips that test and is left
    // to ValidDate.
    const QDate d = orl::controls::readDate(text);
    const bool advance =
        module1::Parameters().EnableAdvanceCheckDate().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    if (d.isValid() && !advance &&
        !module1::ValidPeriodDate(d, dtpCVDate->date().toString(QStringLiteral("yyyyMM"))))
        cancel = true;
    if (!module1::ValidDate(text))
        cancel = true;
    ORL_ENDS;
}

void frmChkVoucherEntry::txtCheckAmount_Validate(bool &cancel)
{
    ORL_PROC("frmChkVoucherEntry.txtCheckAmount_Validate");
    const QString text = txtCheckAmount->text().trimmed();
    if (text.isEmpty())
        return;
    if (!cveNumeric(text)) {
        cancel = true;
        return;
    }
    txtCheckAmount->setText(module1::FormatAmount(module1::Value(text)));
    // A voucher that has no amount yet takes over the check's, since SaveChecks refuses a voucher
    // whose two amounts differ.
    if (module1::Value(txtCVAmount->text()).isZero())
        txtCVAmount->setText(txtCheckAmount->text());
    ORL_ENDS;
}

// ---- Numbers ----------------------------------------------------------------------

QString frmChkVoucherEntry::GetNextCheckNo(qint16 bankID, double startNo)
{
    ORL_PROC("frmChkVoucherEntry.GetNextCheckNo");
    // Every check the bank ever had counts, cancelled ones too, by value.
    return cdbbook::nextFreeCheckNo(*module1::Connection, bankID, qint64(startNo));
    ORL_RAISES;
}

QString frmChkVoucherEntry::GetNewCVNo(const QString &format)
{
    ORL_PROC("frmChkVoucherEntry.GetNewCVNo");
    static const QRegularExpression re(QStringLiteral("^[0#]{1,12}$"));
    const QString f = re.match(format).hasMatch() ? format : QStringLiteral("000000");
    // Reading the number does not claim it: Form_Load shows it as a proposal, and the save claims
    // the number it finally uses. An unusable format is replaced by six zeros first, and an empty
    // SYS table gives an empty string.
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("select dbo.fn_NewCVNum(?) as Voucher from sys"), {f});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Voucher"));
    ORL_RAISES;
}

// Reads the print number a saved voucher already has, with its year, month and series. Without a
// CDB2 row the arguments keep what the caller put in them, so they should come in empty.
void frmChkVoucherEntry::GetInternalNumbersByCVNo(const QString &cvNo, QString &printed, QString &year,
                                                  QString &month, QString &series, const QDate &cvDate)
{
    ORL_PROC("frmChkVoucherEntry.GetInternalNumbersByCVNo");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT PrintCVNo, CVYear, CVMonth, CVSeries FROM CDB2 WHERE CVNo = ?"), {cvNo});
    if (!rs.eof()) {
        printed = rs.text(QStringLiteral("PrintCVNo"));
        year = rs.text(QStringLiteral("CVYear"));
        month = rs.text(QStringLiteral("CVMonth"));
        series = rs.text(QStringLiteral("CVSeries"));
    }
    // A print number once given is kept. Only where a prefix is set and the print number is still
    // the plain voucher number, say 000123 for both, is a new one drawn for the voucher's date.
    if (module1::Parameters().CVPrefix().isEmpty() || printed != cvNo)
        return;
    module1::GetNextPrintCVNo(printed, year, month, series, cvDate, cvNo);
    ORL_RAISES;
}

// A preview only: the empty voucher number goes along because none exists yet, and year, month and
// series are dropped. The save draws the print number again.
void frmChkVoucherEntry::DisplayPrintCVNo()
{
    ORL_PROC("frmChkVoucherEntry.DisplayPrintCVNo");
    QString printed, year, month, series;
    module1::GetNextPrintCVNo(printed, year, month, series, dtpCVDate->date(), QString());
    txtCVNO->setText(printed);
    ORL_RAISES;
}

// Has to run before the check is written, as WriteVoucher does: it counts the checks already
// stored under the voucher to choose between "Edited" and "Added", and the new row would make each
// one look edited. Cancelled checks count too.
void frmChkVoucherEntry::SaveCheckAuditLog(const QString &cvNo, const QString &account)
{
    ORL_PROC("frmChkVoucherEntry.SaveCheckAuditLog");
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT COUNT(*) AS CheckCount FROM CHECKS WHERE CVNO = ?"), {cvNo});
    const bool edited = !rs.eof() && rs.Fields(QStringLiteral("CheckCount")).toInt() > 0;
    module1::Save_AuditLog_Err(QStringLiteral("CDB"), account, cvNo,
                               (edited ? QStringLiteral("Edited on CV No : ") : QStringLiteral("Added on CV No : ")) + cvNo);
    ORL_RAISES;
}

// ---- Commands, validation and save -----------------------------------------------------

QDate frmChkVoucherEntry::bookingDate() const
{
    // The booking month follows the check date only when the setting says so and the date can be
    // read; otherwise it follows the voucher date. With a voucher of 2024-01-31 and a check of
    // 2024-02-05, the period is 202402 with the setting on and 202401 with it off.
    if (module1::Parameters().UseChkDateInChkVoucher().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        const QDate d = orl::controls::readDate(txtCheckDate->text().trimmed());
        if (d.isValid())
            return d;
    }
    return dtpCVDate->date();
}

void frmChkVoucherEntry::cmdOption0_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdOption0_Click");
    SaveVoucherAndValidate(false);
    ORL_ENDS;
}

void frmChkVoucherEntry::cmdOption1_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdOption1_Click");
    SaveVoucherAndValidate(true);
    ORL_ENDS;
}

void frmChkVoucherEntry::cmdOption2_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdOption2_Click");
    module1::SaveUserLog(QStringLiteral("Ignore changes in Disbursement Voucher Preparation"));
    // Together with the direct call of QDialog::reject, this leaves without the question that this
    // form's own reject asks; the button already states the user's choice.
    TransType.clear();
    QDialog::reject();
    ORL_ENDS;
}

void frmChkVoucherEntry::cmdOption3_Click()
{
    ORL_PROC("frmChkVoucherEntry.cmdOption3_Click");
    if (tabVoucher->currentIndex() != TabExpenses)
        return;
    grdAccounts->RemoveRow(grdAccounts->Row());
    RefreshExpenseTotals();
    ORL_ENDS;
}

// Each time it comes forward the form covers the main window.
void frmChkVoucherEntry::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        if (QWidget *m = module1::MainWindow(); m && m != this)
            setGeometry(m->geometry());
}

// Escape and the window's close button arrive here through QDialog. The question is asked only
// while TransType still holds a mode; a finished save clears it.
void frmChkVoucherEntry::reject()
{
    if (!TransType.isEmpty() &&
        orl::forms::MsgBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes and close this window?"),
                           orl::forms::YesNo, Icon::Question) != orl::forms::Yes)
        return;
    TransType.clear();
    QDialog::reject();
}

// Stops at the first field that is refused, brings it to the front and gives it the focus, so the
// user corrects one field at a time. SaveChecks calls it before its tests of the voucher as a
// whole.
bool frmChkVoucherEntry::FieldChecksPass()
{
    ORL_PROC("frmChkVoucherEntry.FieldChecksPass");
    // The checks the fields run when they are left, again: a field left by a
    // key or for a button may never have run its own, and a save stores only
    // what passed.
    bool cancel = false;
    const QString vendor = txtVendorID->text().trimmed();
    if (!vendor.isEmpty() && vendor.compare(AcceptedVendorID, Qt::CaseInsensitive) != 0) {
        // A vendor accepted only now loads its vouchers afresh: the user
        // goes on from there before saving.
        txtVendorID_Validate(cancel);
        focusField(txtVendorID);
        return false;
    }
    auto refused = [this](QWidget *field) {
        focusField(field);
        return false;
    };
    dtpCVDate_Validate(cancel);
    if (cancel)
        return refused(dtpCVDate);
    txtCVNO_Validate(cancel);
    if (cancel)
        return refused(txtCVNO);
    // A category already accepted is not validated again, because that would also run
    // FillAccountEntries on a journal the user may have finished. An empty one is left to
    // SaveChecks, and a hidden one is ignored.
    const QString category = txtCategoryID->text().trimmed();
    if (cmdCategory->isVisible() && !category.isEmpty() && category.compare(AcceptedCategoryID, Qt::CaseInsensitive) != 0) {
        txtCategoryID_Validate(cancel);
        if (cancel)
            return refused(txtCategoryID);
    }
    // An empty bank box is left to SaveChecks, which reports it; txtBank_Validate would open the
    // choice of banks instead.
    if (!txtBank->text().trimmed().isEmpty()) {
        // Only whether the bank is still there: its last issued check is not needed.
        const bool found = module1::Connection->Open(QStringLiteral("SELECT BankId FROM BANK WHERE BankId = ?"),
                                                     {int(CheckBankID)})
                               .RecordCount() == 1;
        if (!found || CheckBankID == 0) {
            txtBank_Validate(cancel);
            if (cancel || CheckBankID == 0)
                return refused(txtBank);
        }
    }
    // Whether the number is free is asked under the save's lock (WriteVoucher),
    // where the answer still holds when the check is written; here only its form.
    if (CheckBankID != 0 && !txtCheckNo->text().trimmed().isEmpty()) {
        CheckNumberEntered(cancel, false);
        if (cancel)
            return refused(txtCheckNo);
    }
    txtCheckDate_Validate(cancel);
    if (cancel)
        return refused(txtCheckDate);
    return true;
    ORL_RAISES;
}

// True when the voucher has VAT, has at least one expense line with a positive amount, and no
// account is named for the VAT. The account of the category is tried first, then the general
// VATCode.
bool frmChkVoucherEntry::VatWithoutInputTaxAccount()
{
    ORL_PROC("frmChkVoucherEntry.VatWithoutInputTaxAccount");
    // The VAT is rounded to cents first, so a remainder such as 0.004 counts as none.
    if (module1::Value(txtVAT->text()).roundHalfEven(2).isZero())
        return false;
    bool expense = false;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r)
        if (module1::Value(grdAccounts->GetText(r, ecAmount)) > Money())
            expense = true;
    // Without an expense line the VAT was booked on the vouchers paid.
    if (!expense)
        return false;
    QString itx = ITXCode_Validate(txtCategoryID->text());
    if (itx.isEmpty())
        itx = module1::VATCode;
    return itx.trimmed().isEmpty();
    ORL_RAISES;
}

// The window closes only after a successful save; on any refusal it stays open with all that was
// typed. TransType is cleared first to mark that nothing is left to lose.
void frmChkVoucherEntry::SaveVoucherAndValidate(bool print)
{
    ORL_PROC("frmChkVoucherEntry.SaveVoucherAndValidate");
    if (!SaveVoucher(print))
        return;
    TransType.clear();
    accept();
    ORL_RAISES;
}

bool frmChkVoucherEntry::SaveChecks()
{
    // The tests from the expense departments on run only while ok still holds, so the closing
    // question about the dates is not asked of a voucher already refused. The order therefore
    // decides which message the user sees first.
    ORL_PROC("frmChkVoucherEntry.SaveChecks");
    if (!orl::forms::validateFields(this))
        return false;
    // Runs ahead of the department test below, which reads the subsidiary column.
    FillSubsidiaryColumn();
    clsParameters &p = module1::Parameters();
    bool ok = true;
    auto fail = [&ok](const QString &text, Icon icon, const QString &title = QString()) {
        orl::forms::MsgBox(text, orl::forms::OKOnly, icon, title);
        ok = false;
    };
    if (ReadOnly) {
        fail(QStringLiteral("This voucher is posted, cancelled or in a closed month and cannot be changed."),
             Icon::Information);
        return false;
    }
    if (!FieldChecksPass())
        return false;
    if (modPeriod::CheckPeriodDate(bookingDate(), 1) == 2)
        fail(QStringLiteral("This month is already closed. Please use current date."), Icon::Information);
    // A zero voucher is allowed, but only after the user has confirmed it.
    if ((txtCVAmount->text().trimmed().isEmpty() || module1::Value(txtCVAmount->text()).isZero()) &&
        orl::forms::MsgBox(QStringLiteral("Zero amount to be paid. Continue?"), orl::forms::YesNo, Icon::Information) ==
            orl::forms::No)
        ok = false;
    // A subsidiary value of 1 marks an account that must carry a department. The journal lines get
    // the same test further down, since they can hold accounts the expense grid does not.
    if (ok)
        for (qint16 r = 1; r < grdAccounts->Rows(); ++r)
            if (module1::Value(grdAccounts->GetText(r, ecSub)) == Money::fromInt(1) &&
                grdAccounts->GetText(r, ecDept).isEmpty()) {
                fail(QStringLiteral("Please select a department for account ") + grdAccounts->GetText(r, ecCode) +
                         QStringLiteral("."),
                     Icon::Information);
                break;
            }
    // WriteVoucher skips journal lines without an account. One that carries an amount would vanish
    // in the save and leave the stored journal out of balance, so it is refused here; a line with
    // neither is harmless.
    if (ok)
        for (int i = 0; i < lvwAccounts->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = lvwAccounts->topLevelItem(i);
            if (it->text(jcCode).isEmpty() &&
                (!module1::Value(it->text(jcDebit)).isZero() || !module1::Value(it->text(jcCredit)).isZero())) {
                fail(QStringLiteral("Please enter an account for line #") + QString::number(i + 1) + QStringLiteral("."),
                     Icon::Information);
                break;
            }
        }
    if (ok && p.EnablePayableTypeEntryInAP() && cmdCategory->isVisible() && txtCategoryID->text().trimmed().isEmpty())
        fail(QStringLiteral("Please select a category."), Icon::Exclamation);
    // Both amounts are compared as text with two decimals, so 100.001 and 100.00 tally, and an
    // empty amount is taken through Value like any other.
    if (ok && module1::Value(txtCVAmount->text()).toFixed(2) != module1::Value(txtCheckAmount->text()).toFixed(2))
        fail(QStringLiteral("CV amount and total check amount do not tally! Please check."), Icon::Exclamation,
             QStringLiteral("CDB"));
    if (ok && txtBank->text().trimmed().isEmpty())
        fail(QStringLiteral("Bank Account is blank."), Icon::Exclamation, QStringLiteral("CDB"));
    // A numbered check is printed with its date and payee.
    if (ok && CheckBankID != 0 && !txtCheckNo->text().trimmed().isEmpty()) {
        if (txtCheckDate->text().trimmed().isEmpty()) {
            fail(QStringLiteral("Please enter the check date of this numbered check."), Icon::Information);
            focusField(txtCheckDate);
        } else if (txtCheckPayee->text().trimmed().isEmpty()) {
            fail(QStringLiteral("Please enter the payee of this numbered check."), Icon::Information);
            focusField(txtCheckPayee);
        }
    }
    // Without an input-tax account the VAT would stay in the expense lines.
    if (ok && VatWithoutInputTaxAccount())
        fail(QStringLiteral("The VAT of this voucher has no input tax account: neither its category nor the settings "
                            "name one. Nothing was saved."),
             Icon::Exclamation);
    // Adds up both sides while testing the departments. The totals are compared as they are,
    // without rounding to cents.
    if (ok) {
        Money debit, credit;
        for (int i = 0; i < lvwAccounts->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = lvwAccounts->topLevelItem(i);
            debit = debit + module1::Value(it->text(jcDebit));
            credit = credit + module1::Value(it->text(jcCredit));
            if (module1::Value(it->text(jcSub)) == Money::fromInt(1) && it->text(jcDept).isEmpty()) {
                fail(QStringLiteral("Please select a department for account ") + it->text(jcCode) + QStringLiteral("."),
                     Icon::Information);
                break;
            }
        }
        if (debit != credit) {
            orl::forms::MsgBox(QStringLiteral("Total Debit and and Total Credit do not tally!"), orl::forms::OKOnly,
                               Icon::Exclamation);
            ok = false;
        }
    }
    if (ok && txtVendorID->text().trimmed().isEmpty())
        fail(QStringLiteral("Please select the vendor for this voucher."), Icon::Information);
    // These two tests mirror each other. Without the tax payment box, tax accounts may not stand
    // among the expenses; with it they may, but then no tax can be withheld on the same voucher.
    if (ok && !chkTaxPayment->isChecked() && WithTaxAccountInExpenseTab())
        fail(QStringLiteral("Tax account is not allowed on the Expenses entry."), Icon::Information);
    if (ok && chkTaxPayment->isChecked() && module1::Value(txtWheld->text()) > Money())
        fail(QStringLiteral("Withhlding tax entry should be empty for tax payments."), Icon::Information);
    // A dated check carries a number; a zero one would pass for "no check".
    const QDate checkDate = orl::controls::readDate(txtCheckDate->text().trimmed());
    // An empty number or one such as 000000 is refused, while any letter or digit from 1 to 9 lets
    // it pass, so A000 counts as a number.
    if (ok && !txtCheckDate->text().trimmed().isEmpty() && module1::Value(txtCheckNo->text()).isZero() &&
        !QString(txtCheckNo->text()).contains(QRegularExpression(QStringLiteral("[1-9A-Za-z]"))))
        fail(QStringLiteral("Please enter the check number of this dated check."), Icon::Information);
    // Differing dates are a question, not an error, because a check may be dated apart from its
    // voucher. Only a No stops the save.
    if (ok && checkDate.isValid() && checkDate != dtpCVDate->date() &&
        orl::forms::MsgBox(QStringLiteral("CV Date") + QStringLiteral(" (") + orl::controls::shortDate(dtpCVDate->date()) +
                               QStringLiteral(") is not the same as Check Date") + QStringLiteral(" (") +
                               orl::controls::shortDate(checkDate) +
                               QStringLiteral("). Do you want to proceed?"),
                           orl::forms::YesNo, Icon::None, QStringLiteral("Date Mismatch")) == orl::forms::No)
        ok = false;
    return ok;
    ORL_RAISES;
}

void frmChkVoucherEntry::PrintSavedCheck()
{
    ORL_PROC("frmChkVoucherEntry.PrintSavedCheck");
    const QString checkNo = txtCheckNo->text().trimmed();
    // An undated, unnumbered check has an empty range, which is every
    // numberless check of the bank: the voucher narrows it to its own.
    module1::rptChkPrintingBank(CheckBankID, checkNo, checkNo, EditCVNo);
    ORL_RAISES;
}

bool frmChkVoucherEntry::SaveVoucher(bool print)
{
    // The callbacks share these locals by reference. The checks settle isNew, the numbering fills
    // the print number and its parts, and the writing uses both. Numbering or writing may set
    // field to the control at fault, to which the refusal then takes the user.
    ORL_PROC("frmChkVoucherEntry.SaveVoucher");
    clsParameters &p = module1::Parameters();
    orl::db::Connection &cn = *module1::Connection;
    // Deferred because the checks put questions to the user: the hourglass appears only once they
    // have passed, and it is taken away again before the messages of success or refusal.
    orl::forms::Hourglass busy(orl::forms::Hourglass::Deferred);
    bool isNew = false;
    QString printed, year, month, series;
    QWidget *field = nullptr;
    books::DocumentSave save;
    save.checks = [&] {
        if (!SaveChecks())
            return false;
        isNew = EditCVNo.isEmpty();
        busy.show();
        return true;
    };
    // A new voucher has no stored row that another workstation could have changed, so the guard
    // has nothing to ask.
    save.guard = [&] { return isNew ? QString() : ChangedMeanwhile(EditCVNo); };
    save.stamp = &stamp_;
    save.right = QStringLiteral("CDB");
    // The number is drawn under the transaction's write lock, so two
    // workstations saving at once get two numbers.
    save.number = [&] {
        // A saved voucher is written under the number it already has; only its print number is
        // read back, or drawn if it never had one of its own.
        if (!isNew) {
            GetInternalNumbersByCVNo(EditCVNo, printed, year, month, series, dtpCVDate->date());
            return EditCVNo;
        }
        const QString cvNo = p.EnableManualEntryCvNumber() ? txtCVNO->text().trimmed() : GetNewCVNo(p.CVFormat());
        // A number typed by hand that another voucher took meanwhile is the user's to change.
        if (p.EnableManualEntryCvNumber() &&
            (cvNo.isEmpty() || !cn.Open(QStringLiteral("SELECT 1 FROM CDB WHERE CVNo = ?"), {cvNo}).eof())) {
            field = txtCVNO;
            books::refuseSave(cvNo.isEmpty() ? QStringLiteral("Please enter the CV number.")
                                             : QStringLiteral("CV number ") + cvNo +
                                                   QStringLiteral(" is already used by another document. Nothing was saved."));
        }
        module1::ClaimNewNumber(module1::NumberedBook::CheckVoucher, cvNo);
        module1::GetNextPrintCVNo(printed, year, month, series, dtpCVDate->date(), cvNo);
        return cvNo;
    };
    save.write = [&](const QString &cvNo) {
        return WriteVoucher(cvNo, isNew, {printed, year, month, series}, field);
    };
    save.saved = [&](const QString &cvNo) {
        busy.restore();
        // Set before printing, because PrintSavedCheck narrows the printout by EditCVNo, which is
        // still empty on a voucher saved for the first time.
        EditCVNo = cvNo;
        SavedPrintCVNo = printed;
        orl::forms::MsgBox(QStringLiteral("Voucher successfully saved as ") + printed + QStringLiteral("."),
                           orl::forms::OKOnly, Icon::Information);
        if (print)
            PrintSavedCheck();
    };
    save.refused = [&](const QString &refusal) {
        busy.restore();
        // The message comes first and the focus moves after it, so the user is left in the field
        // the text speaks of.
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, Icon::Information);
        if (field)
            focusField(field);
    };
    return books::saveDocument(save);
    ORL_RAISES;
}

// What another workstation did to the voucher since it was loaded: deleted,
// posted or cancelled it, or closed its month.
QString frmChkVoucherEntry::ChangedMeanwhile(const QString &cvNo)
{
    ORL_PROC("frmChkVoucherEntry.ChangedMeanwhile");
    orl::db::Recordset st = module1::Connection->Open(
        QStringLiteral("SELECT Posted, Cancelled, Period FROM CDB WHERE CVNo = ?"), {cvNo});
    // This test comes first because it also answers for a voucher that has been deleted. After it,
    // the recordset has a row from which the period can be read.
    if (QString changed = cdbbook::changedByAnother(st, QStringLiteral("Check voucher "), cvNo); !changed.isEmpty())
        return changed;
    // The stored period is used, not the date on screen, which the user may have moved to another
    // month. It is turned into the first day of its month, as LoadCV does.
    const QDate first =
        QDate::fromString(st.text(QStringLiteral("Period")) + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (first.isValid() && modPeriod::CheckPeriodDate(first, 1) == 2)
        return QStringLiteral("The month of check voucher ") + cvNo +
               QStringLiteral(" is closed: it cannot be changed. Nothing was saved.");
    return QString();
    ORL_RAISES;
}

// Returns an empty string when all is written and otherwise the refusal to show, with field set to
// the control at fault. The refusal of a check number can come after other rows were written, so
// the caller has to undo the transaction whenever the text is not empty.
QString frmChkVoucherEntry::WriteVoucher(const QString &cvNo, bool isNew, const PrintNumber &print, QWidget *&field)
{
    ORL_PROC("frmChkVoucherEntry.WriteVoucher");
    orl::db::Connection &cn = *module1::Connection;
    const QDate cvDate = dtpCVDate->date();
    const QString period = bookingDate().toString(QStringLiteral("yyyyMM"));
    // Asked again although SaveChecks did so already: the user may have sat on a question since
    // then, and the month can have been closed meanwhile.
    if (modPeriod::CheckPeriodDate(bookingDate(), 1) == 2) {
        field = dtpCVDate;
        return QStringLiteral("This month is already closed. Please use current date.");
    }
    // What the vouchers can still take, and the check number, as they stand
    // now: another workstation may have paid the one or taken the other.
    std::vector<cdbbook::Payment> payments;
    for (int i = 0; i < lvwVoucher->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lvwVoucher->topLevelItem(i);
        payments.push_back({it->text(vcAPVNo), module1::Value(it->text(vcToPay))});
    }
    if (QString taken = cdbbook::paymentsBeyondBalance(cn, isNew ? QString() : cvNo, payments, false); !taken.isEmpty()) {
        field = lvwVoucher;
        return taken;
    }
    const QString checkNo = txtCheckNo->text().trimmed();
    // Checks without a number are not compared with each other, so any number of unnumbered checks
    // can be drawn on one bank.
    if (CheckBankID != 0 && !checkNo.isEmpty())
        if (QString used = CheckNumberRefusal(checkNo); !used.isEmpty()) {
            field = txtCheckNo;
            return used;
        }

    // The category number goes through Money, which holds values multiplied by kScale: category 3
    // is held as 3 times kScale, and the division gives the 3 back.
    Module2::Query_Insert_CDB(txtVendorID->text(), cvNo, cvDate.toString(QStringLiteral("yyyy-MM-dd")),
                              txtCVParticular->text().trimmed(), module1::Value(txtCVAmount->text()),
                              txtCVPayee->text().trimmed(), period, module1::EmployeeCode, CheckBankID,
                              module1::Value(txtCategoryID->text()).raw() / Money::kScale, IsVariousDr)
        .Execute();
    cn.Call(QStringLiteral("sp_Insert_CDB2"), {cvNo, print.printed, QString(), print.year, print.month, print.series});
    cdbbook::writeVoucherLinks(cn, cvNo, lvwVoucher, {vcAPVNo, vcToPay, vcAcct});
    // The journal lines are replaced as a whole. The old ones have to go before the inserts below,
    // which use the same voucher number.
    cn.ExecuteQueued(QStringLiteral("DELETE FROM CDBDT WHERE CVNo = ?"), {cvNo});
    // Counts only the lines that are written, so the stored numbers have no gaps: of three rows
    // where the second has no account, the first and third become 1 and 2.
    qint64 seq = 0;
    for (int i = 0; i < lvwAccounts->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lvwAccounts->topLevelItem(i);
        if (it->text(jcCode).isEmpty())
            continue;
        module1::Query_Insert_CDBDT(cvNo, QString(), it->text(jcDesc), module1::Value(it->text(jcDebit)),
                                    module1::Value(it->text(jcCredit)), period, ++seq, it->text(jcCode),
                                    it->text(jcDept).trimmed(), QString())
            .Execute();
    }
    // Without a bank no check is written. The audit entry comes first because it looks at the
    // checks stored so far.
    if (CheckBankID != 0) {
        SaveCheckAuditLog(cvNo, BankAcct);
        const QDate checkDate = orl::controls::readDate(txtCheckDate->text().trimmed());
        // The test above read the numbers under the write lock; the index is
        // the last word should anything still have taken the number.
        try {
            cn.Call(QStringLiteral("sp_Insert_Checks"),
                    {cvNo, BankAcct, checkNo,
                     checkDate.isValid() ? checkDate.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                     txtCheckPayee->text().trimmed(), module1::Value(txtCheckAmount->text()).toFixed(2), period,
                     cvDate.toString(QStringLiteral("yyyy-MM-dd")), QVariant::fromValue<qint64>(CheckBankID),
                     QVariant::fromValue<qint64>(CheckRowID), module1::EmployeeCode});
        } catch (const orl::AppError &e) {
            // SQLite's extended codes carry the primary code in the low byte: 2067, a broken
            // unique index, gives 19, the constraint code. Only such an error that names CHECKS
            // means a number already taken; any other error goes on to the caller.
            if ((e.number() & 0xFF) != kSqliteConstraint || !e.description().contains(QStringLiteral("CHECKS")))
                throw;
            field = txtCheckNo;
            // Asking again yields the message that fits the check now holding the number. The
            // general text serves when that test finds none.
            const QString used = CheckNumberRefusal(checkNo);
            return used.isEmpty() ? QStringLiteral("Check Number ") + checkNo +
                                        QStringLiteral(" was already used at this bank. Nothing was saved.")
                                  : used;
        }
    }
    // The source is part of the condition, so rows that another book keeps under the same number
    // are left alone.
    cn.ExecuteQueued(QStringLiteral("DELETE FROM INVOICE WHERE APVoucher = ? AND Source = 'CD'"), {cvNo});
    cn.ExecuteQueued(QStringLiteral("DELETE FROM WTax WHERE CVNO = ?"), {cvNo});
    // The tax rows were deleted above and are written anew from row 1, below the headings. Rows
    // with neither gross nor tax are skipped, but the grid's row number is stored, so the saved
    // numbers can have gaps.
    for (qint16 r = 1; r < grdWTax->Rows(); ++r) {
        const Money gross = module1::Value(grdWTax->GetText(r, tcGross));
        const Money wheld = module1::Value(grdWTax->GetText(r, tcWheld));
        if (gross.isZero() && wheld.isZero())
            continue;
        cn.ExecuteQueued(QStringLiteral("INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {cvNo, QVariant::fromValue<qint64>(r), gross.toDb(), cvePercent(grdWTax->GetText(r, tcWtxPct)), wheld.toDb(),
                          txtVendorID->text().trimmed(), grdWTax->GetText(r, tcATC), cvePercent(grdWTax->GetText(r, tcVatPct)),
                          module1::Value(grdWTax->GetText(r, tcVAT)).toDb()});
    }
    // Only a new voucher moves the counters. SYS holds the next number to use: voucher 000123 sets
    // it to 124 if it stands lower. The limit of 18 digits keeps both the conversion and the added
    // one within a qint64.
    if (isNew) {
        // Counters only move forward: a lower number typed by hand leaves them.
        if (cveDigits(cvNo) && cvNo.size() <= 18)
            cn.ExecuteQueued(QStringLiteral("UPDATE SYS SET CVNo = ? WHERE COALESCE(CVNo, 0) < ?"),
                             {cvNo.toLongLong() + 1, cvNo.toLongLong() + 1});
        cn.Call(QStringLiteral("sp_Update_BatchNumbers"), {period, QString(), QStringLiteral("CV"), print.series});
        // The check number moves two counters, the general one in SYS and the bank's own, and
        // neither goes back. An empty or zero number moves none, and a number with letters has no
        // successor to store.
        if (cveDigits(checkNo) && checkNo.size() <= 18 && checkNo.toLongLong() > 0) {
            const qint64 next = checkNo.toLongLong() + 1;
            cn.ExecuteQueued(QStringLiteral("UPDATE SYS SET CheckNo = ? WHERE COALESCE(CheckNo, 0) < ?"), {next, next});
            if (CheckBankID != 0)
                cn.ExecuteQueued(QStringLiteral("UPDATE BANK SET CheckNo = ? WHERE BankId = ? AND COALESCE(CheckNo, 0) < ?"),
                                 {next, QVariant::fromValue<qint64>(CheckBankID), next});
        }
    }
    return QString();
    ORL_RAISES;
}

// ---- Leaving fields ----------------------------------------------------------------------

bool frmChkVoucherEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // True means that the helper has dealt with the key for the vendor box, so the event must
        // stop here or the character would be entered twice.
        if (cdbbook::typedInCapitals(txtVendorID, watched, event))
            return true;
        // Enter moves on in the header and check boxes, as Tab does.
        const bool entersNext = watched == txtVendorID || watched == txtWheld || watched == txtCategoryID ||
                                watched == dtpCVDate || watched == txtCVAmount || watched == txtCVPayee ||
                                watched == txtCVNO || watched == txtCVParticular || watched == txtBank ||
                                watched == txtCheckNo || watched == txtCheckDate || watched == txtCheckPayee ||
                                watched == txtCheckAmount || watched == txtGross || watched == txtVAT;
        // The key is swallowed after the Tab is sent. Passed on, Enter would reach the dialog,
        // where it can press the default button.
        if (entersNext && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
            Module3::SendKeys(QStringLiteral("{Tab}"));
            return true;
        }
    }
    // Only a field the user enters sets off these handlers, not one focused by loading or by
    // focusField. The event is then handed on, because the field still needs its own FocusIn for
    // the cursor.
    if (event->type() == QEvent::FocusIn && !settingUp_ && !refocusing_) {
        if (watched == txtCheckNo)
            txtCheckNo_GotFocus();
        else if (watched == txtCheckDate)
            txtCheckDate_GotFocus();
        else if (watched == txtCheckPayee)
            txtCheckPayee_GotFocus();
    }
    return QDialog::eventFilter(watched, event);
}
