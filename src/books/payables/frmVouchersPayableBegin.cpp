/*
 * Keeps the beginning balance rows of one AP voucher as of a cut-off date, in a grid that also
 * shows the voucher's other movements as locked rows. A voucher number that passes validation is
 * stored in loaded_, and the load, the date change and the save work from that, not from the text
 * box. A "*" in the first column marks a locked row and decides both whether its cells open and
 * whether the save skips it. The save replaces the typed rows in one transaction, checks the
 * resulting balance and commits only while no refusal text is set.
 */
#include "books/payables/frmVouchersPayableBegin.h"

#include "books/disbursements/VoucherPicker.h"
#include "books/GridHeadings.h"
#include "books/payables/APBookWindow.h"
#include "books/payables/VoucherBalance.h"
#include "books/payables/VoucherFrame.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Closing.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {
// These are the grid's column numbers, and vpbCols is their count. The headings set in
// InitializeGrid follow the same order, so a new column has to be added in both places.
enum VpbCol : qint16 { vpbMark = 0, vpbDate, vpbParticulars, vpbDebit, vpbCredit, vpbBalance, vpbCols };

// The grid down to its one blank row under the headings.
void vpbBlank(ctlGrid *grid)
{
    // Row 0 holds the headings, so two rows leave one for data. That row may still hold text from
    // before, which is why its cells are emptied one by one.
    grid->setRows(2);
    for (qint16 c = 0; c < vpbCols; ++c)
        grid->SetText(1, c, QString());
}

// A side a row does not move shows blank, as a typed row leaves it.
QString vpbAmount(const orl::db::Field &f)
{
    return f.IsNull() || f.toMoney().isZero() ? QString() : module1::FormatAmount(f.toMoney());
}
} // namespace

frmVouchersPayableBegin::frmVouchersPayableBegin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVouchersPayableBegin"));
    setWindowTitle(QStringLiteral("Data Entry"));
    auto *outer = new QVBoxLayout(this);
    auto *banner = new QLabel(QStringLiteral("Vouchers Payable"), this);
    QFont big = banner->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    banner->setFont(big);
    outer->addWidget(banner);
    auto *frame = new QGroupBox(this);
    auto *g = new QGridLayout(frame);
    const payables::FrameBoxes box{frame};
    auto shown = [frame](const char *name) {
        auto *e = new QLineEdit(frame);
        e->setObjectName(QString::fromLatin1(name));
        // Boxes made here only show what the voucher lookup finds, so they are disabled and take
        // no typing.
        e->setEnabled(false);
        return e;
    };
    dtpInvDate = new QDateTimeEdit(frame);
    dtpInvDate->setObjectName(QStringLiteral("dtpInvDate"));
    dtpInvDate->setCalendarPopup(true);
    dtpInvDate->setDisplayFormat(module1::Regional().dateFormat(QLocale::ShortFormat));
    txtVoucher = new QLineEdit(frame);
    txtVoucher->setObjectName(QStringLiteral("txtVoucher"));
    txtAmount = shown("txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    txtVendorID = shown("txtVendorID");
    txtPayee = shown("txtPayee");
    txtParticular = new QPlainTextEdit(frame);
    txtParticular->setObjectName(QStringLiteral("txtParticular"));
    txtParticular->setEnabled(false);
    txtParticular->setMaximumHeight(60);
    box.place(g, {{"Cut-off Date", dtpInvDate, 0, 0},
                  {"Voucher No.", txtVoucher, 1, 0},
                  {"Amount", txtAmount, 1, 2},
                  {"Vendor Code", txtVendorID, 2, 0},
                  {"Payee", txtPayee, 2, 2},
                  {"Description", txtParticular, 3, 0, 1, 3}});
    outer->addWidget(frame);
    grdAccounts = new ctlGrid(this);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    grdAccounts->setMinimumSize(720, 200);
    outer->addWidget(grdAccounts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdClose = new QPushButton(QStringLiteral(" Close"), this);
    cmdIgnore = new QPushButton(QStringLiteral(" Ignore"), this);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    for (QPushButton *b : {cmdClose, cmdIgnore, cmdSave}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    setTabOrder(dtpInvDate, txtVoucher);
    setTabOrder(txtVoucher, grdAccounts);
    setTabOrder(grdAccounts, cmdClose);
    setTabOrder(cmdClose, cmdIgnore);
    setTabOrder(cmdIgnore, cmdSave);

    orl::forms::setKeyFilter(txtVoucher, [](QChar c) { return orl::forms::upperCaseKey(c); });
    orl::forms::enterMovesNext(dtpInvDate);
    orl::forms::enterMovesNext(txtVoucher);
    orl::forms::setValidator(txtVoucher, [this](bool &cancel) { txtVoucher_Validate(cancel); });
    // A date change reloads the grid from the database. The settingUp_ flag holds that back while
    // Form_Load sets the date and while the window is being destroyed.
    connect(dtpInvDate, &QDateTimeEdit::dateChanged, this, [this] {
        if (!settingUp_)
            dtpInvDate_Change();
    });
    connect(grdAccounts, &ctlGrid::EnterCell, this, [this](bool &cancel) { grdAccounts_EnterCell(cancel); });
    connect(grdAccounts, &ctlGrid::FocusEntry, this, [this] { grdAccounts_FocusEntry(); });
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdAccounts_ValidateEntry(cancel); });
    connect(grdAccounts, &ctlGrid::AfterValidate, this, [this] {
        // Set once an entry has passed validation, and read by cmdClose_Click to decide whether to
        // ask before leaving. LoadDetails and Clear_Values reset it, since after them the grid
        // holds nothing typed.
        typed_ = true;
        grdAccounts_AfterValidate();
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Esc, the close box and Alt+F4 leave by Close, which asks about typed
    // rows first.
    orl::forms::closeThrough(this, [this] { cmdClose_Click(); });
}

frmVouchersPayableBegin::~frmVouchersPayableBegin()
{
    // Raised before the parts are detached, so that a date signal during teardown cannot start a
    // query.
    settingUp_ = true;
    payables::detachParts(this);
}

void frmVouchersPayableBegin::Form_Load()
{
    ORL_PROC("frmVouchersPayableBegin.Form_Load");
    settingUp_ = true;
    dtpInvDate->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    settingUp_ = false;
    InitializeGrid();
    Clear_Values();
    ORL_ENDS;
}

void frmVouchersPayableBegin::InitializeGrid()
{
    ORL_PROC("frmVouchersPayableBegin.InitializeGrid");
    books::setHeadings(grdAccounts, {{"", 200}, {"Date", 1250}, {"Particulars", 3750}, {"Debit", 1500},
                                     {"Credit", 1500}, {"Balance", 1500}});
    vpbBlank(grdAccounts);
    grdAccounts->SetColumnFilter(vpbDate, ctlGrid::FilterDate);
    grdAccounts->SetColumnFilter(vpbDebit, ctlGrid::FilterNumber);
    grdAccounts->SetColumnFilter(vpbCredit, ctlGrid::FilterNumber);
    // The mark and the balance are written by the code alone. A typed mark could lock a row or
    // keep it out of the save, and a typed balance would be overwritten by the next ShowBalance.
    grdAccounts->SetColumnLock(vpbMark, true);
    grdAccounts->SetColumnLock(vpbBalance, true);
    ORL_RAISES;
}

void frmVouchersPayableBegin::Clear_Values()
{
    ORL_PROC("frmVouchersPayableBegin.Clear_Values");
    vpbBlank(grdAccounts);
    typed_ = false;
    // The date itself is not reset, so the same cut-off serves for the next voucher.
    dtpInvDate->setEnabled(true);
    for (QLineEdit *e : {txtVoucher, txtVendorID, txtAmount, txtPayee})
        e->clear();
    txtParticular->clear();
    // Save and Ignore stay off until txtVoucher_Validate has found a voucher.
    cmdSave->setEnabled(false);
    cmdIgnore->setEnabled(false);
    // An empty loaded_ means no voucher is open: cmdSave_Click and dtpInvDate_Change return at
    // once on it.
    loaded_.clear();
    ORL_RAISES;
}

void frmVouchersPayableBegin::txtVoucher_Validate(bool &cancel)
{
    ORL_PROC("frmVouchersPayableBegin.txtVoucher_Validate");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT VendorID, Payee, Particular, Amount FROM AP WHERE Voucher = ? AND Cancelled = 0"),
        {txtVoucher->text()});
    if (rs.eof()) {
        // Dropping loaded_ together with the buttons means that rows of an earlier voucher still
        // in the grid cannot be saved after a failed lookup.
        cmdSave->setEnabled(false);
        cmdIgnore->setEnabled(false);
        loaded_.clear();
        orl::forms::MsgBox(QStringLiteral("Voucher is not found on file."), orl::forms::OKOnly, Icon::Information);
        txtVoucher->setFocus();
        cancel = true;
        return;
    }
    txtVendorID->setText(rs.text(QStringLiteral("VendorID")));
    txtPayee->setText(rs.text(QStringLiteral("Payee")));
    txtParticular->setPlainText(rs.text(QStringLiteral("Particular")));
    txtAmount->setText(module1::FormatAmount(rs.Fields(QStringLiteral("Amount")).toMoney()));
    // Must be set before LoadDetails, which queries by it. Text typed in the box later does not
    // change which voucher is saved until it passes this lookup too.
    loaded_ = txtVoucher->text();
    LoadDetails();
    // LoadDetails leaves the balance column empty, so the running balance is worked out after it.
    ShowBalance();
    cmdSave->setEnabled(true);
    cmdIgnore->setEnabled(true);
    ORL_ENDS;
}

void frmVouchersPayableBegin::LoadDetails()
{
    ORL_PROC("frmVouchersPayableBegin.LoadDetails");
    // Rows typed but not yet saved are dropped here, because the grid is filled again from the
    // table.
    vpbBlank(grdAccounts);
    typed_ = false;
    const QString cutoff = dtpInvDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    qint16 row = 0;
    // The documents' movements first, then the typed beginning balance.
    for (const bool begin : {false, true}) {
        // Each pass sorts by date on its own, so a beginning balance dated January 1 still stands
        // below a document dated March 1. Only the fixed Source condition is joined into the text;
        // the voucher and the cut-off are bound as parameters.
        orl::db::Recordset rs = module1::Connection->Open(
            QStringLiteral("SELECT ReportDate, Particulars, Debit, Credit FROM VouchersPayable WHERE Voucher = ? "
                           "AND ReportDate <= ? AND ") +
                (begin ? QStringLiteral("Source = 'BB'") : QStringLiteral("Source <> 'BB'")) +
                QStringLiteral(" ORDER BY ReportDate"),
            {loaded_, cutoff});
        for (; !rs.eof(); rs.MoveNext()) {
            // Counting starts at 0, so the first record lands in row 1, under the headings. With
            // two rows in the grid, the second record gets row 2, which is not there yet, and the
            // grid grows to three.
            ++row;
            if (row >= grdAccounts->Rows())
                grdAccounts->setRows(qint16(row + 1));
            // Only the first ten characters are read, which drops a time part after "yyyy-MM-dd".
            // A date that cannot be read shows blank.
            const QDate d = orl::controls::readDate(rs.text(QStringLiteral("ReportDate")).left(10));
            // Document movements get the "*" that locks them; beginning balance rows stay open for
            // editing.
            grdAccounts->SetText(row, vpbMark, begin ? QString() : QStringLiteral("*"));
            grdAccounts->SetText(row, vpbDate, d.isValid() ? orl::controls::shortDate(d) : QString());
            grdAccounts->SetText(row, vpbParticulars, rs.text(QStringLiteral("Particulars")));
            grdAccounts->SetText(row, vpbDebit, vpbAmount(rs.Fields(QStringLiteral("Debit"))));
            grdAccounts->SetText(row, vpbCredit, vpbAmount(rs.Fields(QStringLiteral("Credit"))));
        }
    }
    // Leaves one blank row for typing after the last record. Three records end at row 3, so the
    // grid gets five rows and the cursor goes to row 4; with no records it gets two rows and the
    // cursor goes to row 1.
    grdAccounts->setRows(qint16(row + 2));
    for (qint16 c = 0; c < vpbCols; ++c)
        grdAccounts->SetText(qint16(row + 1), c, QString());
    grdAccounts->setRow(qint16(row + 1));
    grdAccounts->setCol(vpbDate);
    ORL_RAISES;
}

void frmVouchersPayableBegin::ShowBalance()
{
    ORL_PROC("frmVouchersPayableBegin.ShowBalance");
    // Runs from the first data row down: a credit raises what is owed and a debit lowers it. A
    // credit of 1,000.00 followed by a debit of 250.00 shows 1,000.00 and then 750.00.
    Money balance;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        const QString debit = grdAccounts->GetText(r, vpbDebit);
        const QString credit = grdAccounts->GetText(r, vpbCredit);
        // A blank or unreadable cell is passed over and counts as nothing. Both tests are needed
        // because an amount may be written as a plain number or in the regional format.
        if (module1::IsNumeric(debit) || module1::RegionalAmount(debit))
            balance -= module1::Value(debit);
        if (module1::IsNumeric(credit) || module1::RegionalAmount(credit))
            balance += module1::Value(credit);
        // Written on blank rows too, so the last row shows the final balance.
        grdAccounts->SetText(r, vpbBalance, module1::FormatAmount(balance));
    }
    ORL_RAISES;
}

void frmVouchersPayableBegin::dtpInvDate_Change()
{
    ORL_PROC("frmVouchersPayableBegin.dtpInvDate_Change");
    // The grid always holds the rows of the cut-off the save sends: rows
    // chosen under another date would replace the wrong ones.
    if (loaded_.isEmpty())
        return;
    LoadDetails();
    ShowBalance();
    ORL_ENDS;
}

void frmVouchersPayableBegin::grdAccounts_EnterCell(bool &cancel)
{
    // A locked row refuses entry in whichever column the cursor stands. WriteRows skips rows by
    // the same mark, so what cannot be edited is not written either.
    const qint16 r = grdAccounts->Row();
    if (r >= 1 && grdAccounts->GetText(r, vpbMark) == u"*")
        cancel = true;
}

void frmVouchersPayableBegin::grdAccounts_FocusEntry()
{
    ORL_PROC("frmVouchersPayableBegin.grdAccounts_FocusEntry");
    const qint16 r = grdAccounts->Row();
    const qint16 c = grdAccounts->Col();
    // Defaults go only into empty cells, so text already there is not overwritten.
    if (r < 1 || !grdAccounts->GetText(r, c).isEmpty())
        return;
    // A blank date is offered as the cut-off, the latest date that validation accepts. Particulars
    // get their default text only from row 2 on; in row 1 they stay blank.
    if (c == vpbDate)
        grdAccounts->SetText(r, c, orl::controls::shortDate(dtpInvDate->date()));
    else if (c == vpbParticulars && r > 1)
        grdAccounts->SetText(r, c, QStringLiteral("BEGINNING BALANCE"));
    ORL_ENDS;
}

void frmVouchersPayableBegin::grdAccounts_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmVouchersPayableBegin.grdAccounts_ValidateEntry");
    const qint16 c = grdAccounts->Col();
    const QString text = grdAccounts->TextEntry().trimmed();
    // An empty entry is accepted, so a cell can be cleared. The save then counts a cleared amount
    // as zero and puts a cleared date at the cut-off.
    if (text.isEmpty())
        return;
    if (c == vpbDebit || c == vpbCredit) {
        if (!module1::IsNumeric(text) && !module1::RegionalAmount(text)) {
            orl::forms::MsgBox(QStringLiteral("Invalid entry."), orl::forms::OKOnly, Icon::Exclamation);
            cancel = true;
            return;
        }
        // The entry is rewritten in the standard amount format, so ShowBalance and the save later
        // read the same text that the user sees.
        grdAccounts->setTextEntry(module1::FormatAmount(module1::Value(text)));
    } else if (c == vpbDate) {
        const QDate d = orl::controls::readDate(text);
        if (!d.isValid()) {
            orl::forms::MsgBox(QStringLiteral("Invalid date."), orl::forms::OKOnly, Icon::Exclamation);
            // LoadDetails reads rows only up to the cut-off, so a later row would be missing at
            // the next load under the same date. A date equal to the cut-off passes.
            cancel = true;
        } else if (d > dtpInvDate->date()) {
            orl::forms::MsgBox(QStringLiteral("Report date must not be greater than the cut-off date."),
                               orl::forms::OKOnly, Icon::Information);
            cancel = true;
        }
    }
    ORL_ENDS;
}

void frmVouchersPayableBegin::grdAccounts_AfterValidate()
{
    ORL_PROC("frmVouchersPayableBegin.grdAccounts_AfterValidate");
    // Dates and particulars do not enter the balance, so only the two amount columns call for a
    // new one.
    if (grdAccounts->Col() == vpbDebit || grdAccounts->Col() == vpbCredit)
        ShowBalance();
    ORL_ENDS;
}

void frmVouchersPayableBegin::SaveVoucherPayableBegBalLog(const QString &accountCode, const QString &voucher,
                                                          bool edited)
{
    ORL_PROC("frmVouchersPayableBegin.SaveVoucherPayableBegBalLog");
    // The two wordings tell a first beginning balance from a replaced one. The caller has to
    // settle which it is before it writes any rows.
    module1::Save_AuditLog_Err(QStringLiteral("AP"), accountCode, voucher,
                               (edited ? QStringLiteral("Edited VouchersPayableBegBal Voucher : ")
                                       : QStringLiteral("Created VouchersPayableBegBal Voucher : ")) +
                                   voucher);
    ORL_RAISES;
}

void frmVouchersPayableBegin::cmdSave_Click()
{
    ORL_PROC("frmVouchersPayableBegin.cmdSave_Click");
    if (loaded_.isEmpty() || !vpicker::mayUseRegister())
        return;
    orl::db::Connection &cn = *module1::Connection;
    const QDate cutoff = dtpInvDate->date();
    // An empty text means the save may go on. The checks here and in WriteRows report a problem by
    // filling it, and the steps that follow test it.
    QString refusal;
    {
        orl::db::Transaction tx(cn);
        // The voucher as it stands now: another workstation may have
        // cancelled it since it was loaded.
        const payables::OpenBalance before = payables::openBalance(cn, loaded_);
        if (!before.onFile)
            refusal = QStringLiteral("AP voucher ") + loaded_.trimmed() +
                      QStringLiteral(" is no longer on file: it was removed meanwhile. Nothing was saved.");
        else if (before.cancelled)
            refusal = QStringLiteral("AP voucher ") + loaded_.trimmed() +
                      QStringLiteral(" was cancelled by another user. Nothing was saved.");
        else if (before.adjusted)
            refusal = QStringLiteral("AP voucher ") + loaded_.trimmed() +
                      QStringLiteral(" was reversed by an adjustment batch and owes nothing. Nothing was saved.");
        if (refusal.isEmpty())
            WriteRows(cn, cutoff, refusal);
        // Tested a second time because WriteRows may itself have set a refusal after its inserts.
        // Without the commit, those inserts are not kept.
        if (refusal.isEmpty())
            tx.commit();
    }
    // The message box waits for the user, so it comes after the block that holds the transaction.
    // A refused save returns before Clear_Values, and the typed rows stay in the grid to be
    // corrected.
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, Icon::Exclamation);
        return;
    }
    orl::forms::MsgBox(QStringLiteral("Voucher Payable Beginning Balance has been saved!"), orl::forms::OKOnly,
                       Icon::Information);
    Clear_Values();
    txtVoucher->setFocus();
    ORL_RETURNS();
}

void frmVouchersPayableBegin::WriteRows(orl::db::Connection &cn, const QDate &cutoff, QString &refusal)
{
    {
        // Whether the voucher had a beginning balance is read before the
        // save replaces its rows: read after, a first one would be an edit.
        const bool edited = !cn.Open(QStringLiteral("SELECT 1 FROM VouchersPayableBegin WHERE Voucher = ? LIMIT 1"),
                                     {loaded_})
                                 .eof();
        // Comes before the inserts and takes the same cut-off the grid was loaded with, so the
        // rows it prepares to replace are those on show.
        cn.Call(QStringLiteral("sp_Init_VouchersPayableBegin"), {loaded_, cutoff.toString(QStringLiteral("yyyy-MM-dd"))});
        for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
            // Locked rows already stand in the books under their own source; writing them here as
            // well would count them twice.
            if (grdAccounts->GetText(r, vpbMark) == u"*")
                continue;
            const Money debit = module1::Value(grdAccounts->GetText(r, vpbDebit));
            const Money credit = module1::Value(grdAccounts->GetText(r, vpbCredit));
            // Drops the blank row at the end, and also a row that has only a date or particulars,
            // since it moves no money.
            if (debit.isZero() && credit.isZero())
                continue;
            // A row left without a date belongs to the cut-off, where the
            // next load finds it again; dates travel as "yyyy-MM-dd".
            const QDate shown = orl::controls::readDate(grdAccounts->GetText(r, vpbDate));
            const QDate date = shown.isValid() ? shown : cutoff;
            // The second value is the grid row, so with two locked rows above it the first typed
            // row is sent as 3. Amounts are rounded to cents with halves going to the even digit:
            // 10.125 becomes 10.12 and 10.135 becomes 10.14.
            cn.Call(QStringLiteral("sp_Insert_VouchersPayableBegin"),
                    {loaded_, QString::number(r), QVariant::fromValue(debit.roundHalfEven(2)),
                     QVariant::fromValue(credit.roundHalfEven(2)), module1::APAcct,
                     date.toString(QStringLiteral("yyyy-MM-dd")), grdAccounts->GetText(r, vpbParticulars)});
        }
        // Nothing pays past what the voucher owes: the rows may not take its
        // balance below zero.
        const payables::OpenBalance after = payables::openBalance(cn, loaded_);
        // Read through the same connection inside the open transaction, so the new rows are taken
        // into account. A balance of exactly 0.00 passes, while -200.00 is refused and the inserts
        // above are given up with the transaction.
        if (after.cancelled || after.balance < Money())
            refusal = QStringLiteral("These rows would take voucher ") + loaded_.trimmed() +
                      QStringLiteral(" below zero: its balance would be ") + module1::FormatAmount(after.balance) +
                      QStringLiteral(". Nothing was saved.");
        // Logged only when the rows are accepted, so a refused save adds no "Created" or "Edited"
        // entry.
        if (refusal.isEmpty())
            SaveVoucherPayableBegBalLog(module1::APAcct, loaded_, edited);
    }
}

void frmVouchersPayableBegin::cmdIgnore_Click()
{
    ORL_PROC("frmVouchersPayableBegin.cmdIgnore_Click");
    // The second button, No, is the default, so pressing Enter by habit keeps the typed rows.
    if (orl::forms::MsgBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes?"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Exclamation) != orl::forms::Yes)
        return;
    module1::SaveUserLog(QStringLiteral("Ignore changes in Vouchers Payable entry"));
    Clear_Values();
    txtVoucher->setFocus();
    ORL_ENDS;
}

void frmVouchersPayableBegin::cmdClose_Click()
{
    ORL_PROC("frmVouchersPayableBegin.cmdClose_Click");
    // The question comes only when something was typed; otherwise the window closes at once. Any
    // answer but Yes returns to the grid with its rows untouched.
    if (typed_ && orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you really wish to Exit?"),
                                     orl::forms::YesNo, Icon::Question, QStringLiteral("Warning")) != orl::forms::Yes) {
        grdAccounts->setFocus();
        return;
    }
    module1::SaveUserLog(QStringLiteral("Exit Voucher Payable entry"));
    accept();
    ORL_ENDS;
}

namespace {
// The name given here is the same as the object name set in the constructor.
const orl::forms::WindowDef vpBeginWindow =
    payables::vouchersPayableWindow<frmVouchersPayableBegin>("frmVouchersPayableBegin");
} // namespace

// The definition above only describes the window; it enters the registry when this function is
// called.
void orl_register_books_frmVouchersPayableBegin()
{
    orl::forms::registerWindow(vpBeginWindow);
}
