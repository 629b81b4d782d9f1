/*
 * Reverses a posted, unpaid AP voucher by writing its account lines, with debit and credit
 * exchanged, into a journal voucher batch. BatchNum and BatchPeriod must be filled before
 * Form_Load, which shows the voucher already tied to that batch or leaves the form blank for a
 * number to be typed. Validating the number checks the voucher and fills the grid with the
 * reversed lines. The save then reads amounts back from the grid's text, so the grid is the
 * working copy between the tables AP and APDT on one side and JV and JVDT on the other. The
 * adjustment date travels separately in adjustDate_.
 */
#include "books/payables/frmAPAdjust.h"

#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmAPAdjust::frmAPAdjust(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAPAdjust"));
    setWindowTitle(QStringLiteral("Voucher Adjustment"));
    auto *v = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("Batch Entry"), this);
    QFont big = heading->font();
    big.setBold(true);
    heading->setFont(big);
    head->addWidget(heading);
    head->addStretch();
    head->addWidget(new QLabel(QStringLiteral("Batch #"), this));
    lblBatchNum = new QLabel(this);
    head->addWidget(lblBatchNum);
    v->addLayout(head);
    auto *f = new QFormLayout;
    auto field = [this](bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(readOnly);
        return e;
    };
    // The number is the one single-line box open to typing; the read-only ones are filled from the
    // tables, by LoadGrid or by the validation.
    txtVoucher = field(false);
    txtInvDate = field(true);
    txtAmount = field(true);
    txtVendorID = field(true);
    txtPayee = field(true);
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setMaximumHeight(60);
    f->addRow(QStringLiteral("Voucher No."), txtVoucher);
    f->addRow(QStringLiteral("Date"), txtInvDate);
    f->addRow(QStringLiteral("Amount"), txtAmount);
    f->addRow(QStringLiteral("Vendor ID"), txtVendorID);
    f->addRow(QStringLiteral("Payee"), txtPayee);
    f->addRow(QStringLiteral("Particulars"), txtDescription);
    v->addLayout(f);
    grdAccounts = new QTableWidget(this);
    grdAccounts->setColumnCount(4);
    grdAccounts->setHorizontalHeaderLabels(
        {QStringLiteral("Account Code"), QStringLiteral("Description"), QStringLiteral("Debit"), QStringLiteral("Credit")});
    // With editing off, the lines saved are exactly those loaded, so a balanced voucher gives a
    // balanced reversal.
    grdAccounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAccounts->verticalHeader()->hide();
    v->addWidget(grdAccounts, 1);
    auto *h = new QHBoxLayout;
    cmdAdjust = new QPushButton(QStringLiteral("&Adjust Voucher"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    h->addStretch();
    h->addWidget(cmdAdjust);
    h->addWidget(cmdClose);
    v->addLayout(h);
    // An apostrophe is turned into a null character and other keys go through the upper-case
    // filter.
    orl::forms::setKeyFilter(txtVoucher, [](QChar c) { return c == u'\'' ? QChar() : orl::forms::upperCaseKey(c); });
    for (QLineEdit *e : {txtVoucher, txtAmount, txtVendorID, txtPayee})
        orl::forms::enterMovesNext(e);
    orl::forms::setValidator(txtVoucher, [this](bool &cancel) { txtVoucher_Validate(cancel); });
    // Close is exempt from validation, so a user whose number is refused can still leave the
    // window.
    orl::forms::setCausesValidation(cmdClose, false);
    connect(cmdAdjust, &QPushButton::clicked, this, [this] { cmdAdjust_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
}

// Writes one grid row, adding rows when the index lies past the end. The table owns the items, and
// setItem deletes the one it replaces, so a row can be rewritten freely.
void frmAPAdjust::setLine(int row, const QString &code, const QString &description, const QString &debit,
                          const QString &credit)
{
    if (row >= grdAccounts->rowCount())
        grdAccounts->setRowCount(row + 1);
    const QString cells[4] = {code, description, debit, credit};
    for (int c = 0; c < 4; ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        if (c >= 2)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdAccounts->setItem(row, c, item);
    }
}

void frmAPAdjust::Clear_Values()
{
    ORL_PROC("frmAPAdjust.Clear_Values");
    for (QLineEdit *e : {txtVoucher, txtInvDate, txtAmount, txtVendorID, txtPayee})
        e->clear();
    txtDescription->clear();
    // One blank row stays in the grid; its empty account code is what OptionSave recognises as
    // nothing to save.
    grdAccounts->setRowCount(1);
    setLine(0, QString(), QString(), QString(), QString());
    ORL_RAISES;
}

// Clearing comes first because LoadGrid returns early when the batch has no voucher, and the form
// must then be empty. The period end is kept as yyyy-MM-dd text, ready to pass to the posting
// procedure.
void frmAPAdjust::Form_Load()
{
    ORL_PROC("frmAPAdjust.Form_Load");
    Clear_Values();
    lblBatchNum->setText(BatchNum);
    periodEnd_ = module1::GetPeriodEndDate(BatchPeriod).toString(QStringLiteral("yyyy-MM-dd"));
    LoadGrid();
    ORL_ENDS;
}

void frmAPAdjust::LoadGrid()
{
    ORL_PROC("frmAPAdjust.LoadGrid");
    orl::db::Recordset ap = module1::Connection->Open(
        QStringLiteral("SELECT Voucher, VendorID, Payee, Amount FROM AP WHERE Batch = ?"), {BatchNum});
    // No AP voucher carries this batch number, so this is a new adjustment and the number box
    // stays open for entry.
    if (ap.eof())
        return;
    txtVoucher->setText(ap.text(QStringLiteral("Voucher")));
    txtVendorID->setText(ap.text(QStringLiteral("VendorID")));
    txtPayee->setText(ap.text(QStringLiteral("Payee")));
    txtAmount->setText(module1::FormatAmount(ap.Fields(QStringLiteral("Amount")).toMoney()));
    orl::db::Recordset jv =
        module1::Connection->Open(QStringLiteral("SELECT Particular, BatchDate FROM JV WHERE Batch = ?"), {BatchNum});
    if (!jv.eof()) {
        txtDescription->setPlainText(jv.text(QStringLiteral("Particular")));
        // The first ten characters are the date part: "2024-03-15 00:00:00" becomes "2024-03-15".
        // If that can't be read as a date, the stored text is shown as it is.
        adjustDate_ = orl::controls::readDate(jv.text(QStringLiteral("BatchDate")).left(10));
        txtInvDate->setText(adjustDate_.isValid() ? orl::controls::shortDate(adjustDate_)
                                                  : jv.text(QStringLiteral("BatchDate")));
    }
    // The lines as the batch holds them, under their real column names.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Code, Description, Debit, Credit FROM JVDT WHERE Batch = ? ORDER BY SeqNo"), {BatchNum});
    // These lines were exchanged when they were saved, so debit goes to debit here, unlike in
    // txtVoucher_Validate.
    for (int r = 0; !rs.eof(); rs.MoveNext(), ++r)
        setLine(r, rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Description")),
                module1::FormatAmount(rs.Fields(QStringLiteral("Debit")).toMoney()),
                module1::FormatAmount(rs.Fields(QStringLiteral("Credit")).toMoney()));
    txtVoucher->setEnabled(false);
    ORL_ENDS;
}

// Refuses the number at the first failed check, in order: missing, cancelled, not posted, already
// adjusted, paid. The form is filled only after all five pass, so a refusal leaves the earlier
// contents in place.
void frmAPAdjust::txtVoucher_Validate(bool &cancel)
{
    ORL_PROC("frmAPAdjust.txtVoucher_Validate");
    const QString number = module1::ATrim(txtVoucher->text());
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT VendorID, Payee, Amount, Posted, Cancelled, Date_Adjusted, Batch FROM AP WHERE Voucher = ?"),
        {number});
    auto refuse = [&](const QString &text, orl::forms::Icon icon) {
        orl::forms::MsgBox(text, orl::forms::OKOnly, icon);
        txtVoucher->setFocus();
        cancel = true;
    };
    if (rs.eof())
        return refuse(QStringLiteral("Voucher does not exists."), orl::forms::Icon::Exclamation);
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0)
        return refuse(QStringLiteral("Voucher was already cancelled."), orl::forms::Icon::Exclamation);
    if (rs.Fields(QStringLiteral("Posted")).toInt() == 0)
        return refuse(QStringLiteral("Voucher is not yet posted. If you want to cancel this voucher, use "
                                     "\"Cancel APVOucher\" instead."),
                      orl::forms::Icon::Information);
    // A filled Date_Adjusted marks the voucher as adjusted, and Batch then names the journal
    // voucher shown in the message.
    if (!rs.text(QStringLiteral("Date_Adjusted")).isEmpty())
        return refuse(QStringLiteral("This voucher was already adjusted using JV # ") + rs.text(QStringLiteral("Batch")),
                      orl::forms::Icon::Information);
    if (!module1::GetAPVPaid(txtVoucher->text()).isZero())
        return refuse(QStringLiteral("Check has been prepared for the APVoucher. You can no longer cancel it."),
                      orl::forms::Icon::Information);
    txtVendorID->setText(rs.text(QStringLiteral("VendorID")));
    txtPayee->setText(rs.text(QStringLiteral("Payee")));
    txtAmount->setText(module1::FormatAmount(rs.Fields(QStringLiteral("Amount")).toMoney()));
    txtDescription->setPlainText(QStringLiteral("ADJUSTMENT OF VOUCHER # ") + txtVoucher->text());
    // The date comes from the server, not from the workstation's clock.
    adjustDate_ = module1::ServerDate().date();
    txtInvDate->setText(orl::controls::shortDate(adjustDate_));
    // The account is in ACCT for some writers and in Code for the others.
    orl::db::Recordset lines = module1::Connection->Open(
        QStringLiteral("SELECT COALESCE(NULLIF(Acct, ''), Code) AS Acct, Description, Debit, Credit FROM APDT "
                       "WHERE Voucher = ? ORDER BY SeqNo DESC"),
        {number});
    // Shrinking to one row drops the previous voucher's lines. Without it, three lines loaded over
    // five would leave two old rows to be saved with the new ones.
    grdAccounts->setRowCount(1);
    setLine(0, QString(), QString(), QString(), QString());
    for (int r = 0; !lines.eof(); lines.MoveNext(), ++r)
        setLine(r, lines.text(QStringLiteral("Acct")), lines.text(QStringLiteral("Description")),
                module1::FormatAmount(lines.Fields(QStringLiteral("Credit")).toMoney()),
                module1::FormatAmount(lines.Fields(QStringLiteral("Debit")).toMoney()));
    ORL_ENDS;
}

// Returns true only once the commit has been passed. Posting, header totals and lines share one
// transaction, because a header without its matching lines would misstate the batch.
bool frmAPAdjust::OptionSave()
{
    ORL_PROC("frmAPAdjust.OptionSave");
    auto cell = [this](int r, int c) { return grdAccounts->item(r, c) ? grdAccounts->item(r, c)->text() : QString(); };
    // Testing the first row is enough, since both loaders fill the grid from row 0.
    if (module1::ATrim(cell(0, 0)).isEmpty() || module1::ATrim(txtVoucher->text()).isEmpty()) {
        orl::forms::MsgBox(
            QStringLiteral("Please check Voucher No. and Account Entries! Any one of them should not be blank!"));
        return false;
    }
    const QString date = adjustDate_.toString(QStringLiteral("yyyy-MM-dd"));
    orl::db::Transaction tx(*module1::Connection);
    // This runs before the UPDATE below, which can only change a JV row that already exists; no
    // statement here inserts one.
    module1::Connection->Call(QStringLiteral("sp_PostAdjustedVoucher"), {BatchNum, periodEnd_, txtVoucher->text()});
    orl::Money debits, credits;
    for (int r = 0; r < grdAccounts->rowCount(); ++r) {
        // Rows without an account code are skipped here and again in the insert loop. The two
        // tests must stay alike, or the header totals would differ from the lines written.
        if (module1::ATrim(cell(r, 0)).isEmpty())
            continue;
        debits += module1::Value(cell(r, 2));
        credits += module1::Value(cell(r, 3));
    }
    // The header carries the totals of the lines it is written with.
    module1::Connection->Execute(
        QStringLiteral("UPDATE JV SET Debits = ?, Credits = ?, Total = ?, Particular = ?, Encoder = ? WHERE Batch = ?"),
        {QVariant::fromValue(debits), QVariant::fromValue(credits), QVariant::fromValue(debits),
         txtDescription->toPlainText(), module1::EmployeeCode, BatchNum});
    // The batch's old lines go first, so the inserts replace them instead of adding a second set.
    module1::Connection->Execute(QStringLiteral("DELETE FROM JVDT WHERE Batch = ?"), {module1::ATrim(BatchNum)});
    qint32 line = 0;
    for (int r = 0; r < grdAccounts->rowCount(); ++r) {
        if (module1::ATrim(cell(r, 0)).isEmpty())
            continue;
        ++line;
        module1::Connection->Call(QStringLiteral("sp_Insert_JVDT"),
                                  {cell(r, 0), QString(), module1::ATrim(cell(r, 1)), module1::Value(cell(r, 2)).toFixed(2),
                                   module1::Value(cell(r, 3)).toFixed(2), BatchNum, date, BatchPeriod, line});
    }
    tx.commit();
    return true;
    ORL_ENDS_OR(false);
}

void frmAPAdjust::cmdAdjust_Click()
{
    ORL_PROC("frmAPAdjust.cmdAdjust_Click");
    // The number typed last is checked, and its lines loaded, before anything
    // is written: reached by its access key the button leaves the box
    // unchecked, and the lines shown would be another voucher's.
    if (!orl::forms::validateFields(this))
        return;
    // A refused adjustment leaves the window open for correction.
    if (OptionSave())
        accept();
    ORL_ENDS;
}
