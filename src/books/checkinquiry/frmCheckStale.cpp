/*
 * Runs a modal window that adjusts one issued check, either by a journal batch or by a payables
 * voucher. An entry point stores its arguments in the Adj fields; showFor then loads the window,
 * shows it and returns AdjResult. Loading goes from the database into text boxes and the grid, and
 * the save routines read their account lines back from that grid, so what is displayed is what
 * gets posted. Each save runs in one transaction: it rechecks the check, writes the document,
 * marks the check, commits, and only then stores the new number in AdjBatchNum, which
 * DisplayReport prints from.
 */
#include "books/checkinquiry/frmCheckStale.h"

#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/Module2.h"
#include "core/clsParameters.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_numbers.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsVendor.h"
#include "reports/modPrintouts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {
// Grid column positions. They must stay in step with the eight columns, titles and widths set in
// InitGrdAccounts; the first and the two spare columns get width 0 there.
enum StkCol : qint16 { stkRow = 0, stkCode, stkDept, stkDesc, stkDebit, stkCredit, stkSpare1, stkSpare2 };

// A null or unreadable date becomes an empty string, so a check that has not been cleared or
// released shows a blank box.
QString stkDate(const orl::db::Field &f)
{
    const QDate d = f.toDate();
    return d.isValid() ? orl::controls::shortDate(d) : QString();
}

// Both adjustment kinds use this text as their default particulars; the user may change it before
// posting.
QString stkParticulars(const QString &checkNo)
{
    return QStringLiteral("TO TAKE UP ADJUSTMENT OF CHECK #") + checkNo;
}
} // namespace

// Builds the widgets once and wires the handlers. No check data is read here; that waits for
// Form_Load, which runs again at each opening because the window object is reused.
frmCheckStale::frmCheckStale(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCheckStale"));
    setWindowTitle(QStringLiteral("Void Check"));
    auto *main = new QVBoxLayout(this);
    auto *strip = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("Batch Entry"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);
    strip->addWidget(heading);
    strip->addStretch();
    strip->addWidget(new QLabel(QStringLiteral("Batch  #"), this));
    lblBatchNum = new QLabel(this);
    lblBatchNum->setObjectName(QStringLiteral("lblBatchNum"));
    lblBatchNum->setFont(big);
    strip->addWidget(lblBatchNum);
    main->addLayout(strip);

    // Gives each text box its member name as object name, so that it can be found by name through
    // Qt.
    auto box = [](QWidget *owner, const char *name) {
        auto *e = new QLineEdit(owner);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto *top = new QGridLayout;
    txtCheckNum1 = box(this, "txtCheckNum1");
    txtAccount1 = box(this, "txtAccount1");
    txtAccount1->setMaximumWidth(80);
    txtBankDesc = box(this, "txtBankDesc");
    txtParticular = box(this, "txtParticular");
    dtpBatchDate = new QDateEdit(this);
    dtpBatchDate->setObjectName(QStringLiteral("dtpBatchDate"));
    dtpBatchDate->setCalendarPopup(true);
    top->addWidget(new QLabel(QStringLiteral("Check No."), this), 0, 0);
    top->addWidget(txtCheckNum1, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Date Voided"), this), 0, 2);
    top->addWidget(dtpBatchDate, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Bank"), this), 1, 0);
    auto *bank = new QHBoxLayout;
    bank->addWidget(txtAccount1);
    bank->addWidget(txtBankDesc, 1);
    top->addLayout(bank, 1, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Particulars"), this), 2, 0);
    top->addWidget(txtParticular, 2, 1, 1, 3);
    main->addLayout(top);

    tabInfo = new QTabWidget(this);
    tabInfo->setObjectName(QStringLiteral("tabInfo"));
    // The three tab pages are created without a parent; addTab hands each one to the tab widget,
    // which then owns it.
    auto *check = new QGroupBox(QStringLiteral("Check Information"));
    auto *cg = new QGridLayout(check);
    txtVendorID = box(check, "txtVendorID");
    cmdVendID = new QPushButton(QStringLiteral("..."), check);
    cmdVendID->setObjectName(QStringLiteral("cmdVendID"));
    cmdVendID->setMaximumWidth(30);
    txtVendor = box(check, "txtVendor");
    txtCVNo = box(check, "txtCVNo");
    txtAmount = box(check, "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    txtDate = box(check, "txtDate");
    txtPayee = box(check, "txtPayee");
    txtStatus = box(check, "txtStatus");
    txtAPVNo = box(check, "txtAPVNo");
    auto *vendor = new QHBoxLayout;
    vendor->addWidget(txtVendorID);
    vendor->addWidget(cmdVendID);
    cg->addWidget(new QLabel(QStringLiteral("Vendor ID"), check), 0, 0);
    cg->addLayout(vendor, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("Vendor"), check), 0, 2);
    cg->addWidget(txtVendor, 0, 3);
    cg->addWidget(new QLabel(QStringLiteral("CV No."), check), 1, 0);
    cg->addWidget(txtCVNo, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("Amount"), check), 1, 2);
    cg->addWidget(txtAmount, 1, 3);
    cg->addWidget(new QLabel(QStringLiteral("Chk Date"), check), 2, 0);
    cg->addWidget(txtDate, 2, 1);
    cg->addWidget(new QLabel(QStringLiteral("Payee"), check), 2, 2);
    cg->addWidget(txtPayee, 2, 3);
    cg->addWidget(new QLabel(QStringLiteral("Status"), check), 3, 0);
    cg->addWidget(txtStatus, 3, 1);
    cg->addWidget(new QLabel(QStringLiteral("APV No."), check), 3, 2);
    cg->addWidget(txtAPVNo, 3, 3);
    cg->setRowStretch(4, 1);
    tabInfo->addTab(check, QStringLiteral("Check Information"));

    auto *release = new QGroupBox(QStringLiteral("Release Information"));
    auto *rg = new QGridLayout(release);
    txtORNo = box(release, "txtORNo");
    txtORDate = box(release, "txtORDate");
    txtReceivedby = box(release, "txtReceivedby");
    txtCleared = box(release, "txtCleared");
    rg->addWidget(new QLabel(QStringLiteral("Reference No."), release), 0, 0);
    rg->addWidget(txtORNo, 0, 1);
    rg->addWidget(new QLabel(QStringLiteral("Release Date"), release), 1, 0);
    rg->addWidget(txtORDate, 1, 1);
    rg->addWidget(new QLabel(QStringLiteral("Received by"), release), 2, 0);
    rg->addWidget(txtReceivedby, 2, 1);
    rg->addWidget(new QLabel(QStringLiteral("Date Cleared"), release), 3, 0);
    rg->addWidget(txtCleared, 3, 1);
    rg->setRowStretch(4, 1);
    tabInfo->addTab(release, QStringLiteral("Release Information"));

    auto *entries = new QGroupBox(QStringLiteral("Account Entries"));
    auto *eg = new QVBoxLayout(entries);
    grdAccounts = new ctlGrid(entries);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    eg->addWidget(grdAccounts, 1);
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    lblDR = new QLabel(QStringLiteral("0.00"), entries);
    lblDR->setObjectName(QStringLiteral("lblDR"));
    lblCR = new QLabel(QStringLiteral("0.00"), entries);
    lblCR->setObjectName(QStringLiteral("lblCR"));
    for (QLabel *l : {lblDR, lblCR}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        totals->addWidget(l);
    }
    eg->addLayout(totals);
    tabInfo->addTab(entries, QStringLiteral("Account Entries"));
    main->addWidget(tabInfo, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOption_0 = new QPushButton(QStringLiteral("&Post"), this);
    cmdOption_0->setObjectName(QStringLiteral("cmdOption_0"));
    cmdOption_1 = new QPushButton(QStringLiteral("E&xit"), this);
    cmdOption_1->setObjectName(QStringLiteral("cmdOption_1"));
    buttons->addWidget(cmdOption_0);
    buttons->addWidget(cmdOption_1);
    main->addLayout(buttons);

    orl::forms::setKeyFilter(txtVendorID, orl::forms::upperCaseKey);
    orl::forms::enterMovesNext(txtVendorID);
    orl::forms::enterMovesNext(dtpBatchDate);
    // The validator takes its verdict through a reference: setting cancel to true refuses the
    // vendor that was typed.
    orl::forms::setValidator(txtVendorID, [this](bool &cancel) { txtVendorID_Validate(cancel); });
    orl::forms::setLookupButton(txtVendorID, cmdVendID);
    // Exit is exempt from validation, so a vendor ID that fails its check cannot keep the user in
    // the window.
    orl::forms::setCausesValidation(cmdOption_1, false);
    // The generic lambda parameters absorb the checked flag that clicked sends, since the handlers
    // take no arguments.
    connect(cmdVendID, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdVendID_Click(); }));
    connect(cmdOption_0, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdOption_0_Click(); }));
    connect(cmdOption_1, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdOption_1_Click(); }));
    // Needs grdAccounts to exist already, so it comes after the tabs are built.
    InitGrdAccounts();
    resize(760, 520);
}

// ---- Entry points ---------------------------------------------------------------

qint32 frmCheckStale::showFor(qint32 kind)
{
    // The kind is set before Form_Load, which chooses the proposed lines and the window title by
    // it.
    AdjKind = kind;
    // A close box returns no earlier result.
    AdjResult = 2;
    // Called directly before the window is shown, so the user never sees the previous check's data
    // in the reused window.
    Form_Load();
    orl::forms::ShowModal(this);
    return AdjResult;
}

// Opens the window for a journal adjustment. With transType "NEW" the reversing lines are built
// and a batch is created on Post. Any other value makes the save treat batchNum as an existing
// batch to link to, and "LINK" also locks the particulars and the date.
qint32 frmCheckStale::ShowVoidDialog(const QString &batchNum, const QString &checkNo, qint16 bankId,
                                     const QString &bankDesc, const QString &transType)
{
    ORL_PROC("frmCheckStale.ShowVoidDialog");
    AdjBatchNum = batchNum;
    AdjCheckNo = checkNo;
    AdjBankId = bankId;
    AdjBankDesc = bankDesc;
    AdjTransType = transType;
    return showFor(KindVoid);
    ORL_RAISES;
}

// Opens the window for a stale check. There is never an existing document to link to, so the batch
// number left by an earlier use is cleared and the type is fixed at "NEW".
qint32 frmCheckStale::ShowStaleDialog(const QString &checkNo, qint16 bankId, const QString &bankDesc)
{
    ORL_PROC("frmCheckStale.ShowStaleDialog");
    AdjBatchNum.clear();
    AdjCheckNo = checkNo;
    AdjBankId = bankId;
    AdjBankDesc = bankDesc;
    AdjTransType = QStringLiteral("NEW");
    return showFor(KindStale);
    ORL_RAISES;
}

// Relies on AdjKind and AdjBatchNum as the last save left them, and passes the same number as both
// ends of the report's range. Call it before the window is opened again, because the entry points
// overwrite both fields.
void frmCheckStale::DisplayReport()
{
    ORL_PROC("frmCheckStale.DisplayReport");
    if (AdjKind == KindStale)
        module1::rptAPVoucher(AdjBatchNum, AdjBatchNum);
    else
        module1::rptBatchJournal(QStringLiteral("JV"), AdjBatchNum, AdjBatchNum);
    ORL_RAISES;
}

// Words the audit line by whether a JV header with this number exists at the moment of the call.
// SaveRoutineVoid calls it once per grid row before inserting the header, so a new batch of three
// lines logs "Created Batch : " three times; called after the insert, it would log "Edited Batch :
// ".
void frmCheckStale::SaveStaleCheckAuditLog(const QString &documentNo, const QString &acctCode)
{
    ORL_PROC("frmCheckStale.SaveStaleCheckAuditLog");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COUNT(*) AS BatchCount FROM JV WHERE Batch = ?"), {documentNo});
    const bool edited = !rs.eof() && rs.Fields(QStringLiteral("BatchCount")).toInt() > 0;
    module1::Save_AuditLog_Err(QStringLiteral("CDB"), acctCode, documentNo,
                               (edited ? QStringLiteral("Edited Batch : ") : QStringLiteral("Created Batch : ")) +
                                   documentNo);
    ORL_RAISES;
}

// ---- Opening -----------------------------------------------------------------------

void frmCheckStale::InitGrdAccounts()
{
    // Row 0 holds the headings, so two rows means one blank account line.
    grdAccounts->setCols(8);
    grdAccounts->setRows(2);
    const char *titles[] = {"", "Code", "Department", "Description", "Debit", "Credit", "", ""};
    const qint16 widths[] = {0, 1100, 1100, 3600, 1300, 1300, 0, 0};
    for (qint16 c = 0; c < 8; ++c) {
        grdAccounts->SetText(0, c, QString::fromLatin1(titles[c]));
        grdAccounts->SetColWidth(c, widths[c]);
        // The account columns are locked because the save posts the grid's text as it stands; the
        // lines come from the database, not from typing.
        if (c >= 1)
            grdAccounts->SetColumnLock(c, true);
    }
}

// Writes one account line and adds a row when the line falls just past the end: row 2 in a two-row
// grid makes it three rows. It never shrinks the grid, so loaders reset the row count first or
// lines of an earlier load would remain below the new ones.
void frmCheckStale::setLine(qint16 row, const QString &code, const QString &dept, const QString &description,
                            const QString &debit, const QString &credit)
{
    if (row >= grdAccounts->Rows())
        grdAccounts->setRows(qint16(row + 1));
    grdAccounts->SetText(row, stkCode, code);
    grdAccounts->SetText(row, stkDept, dept);
    grdAccounts->SetText(row, stkDesc, description);
    grdAccounts->SetText(row, stkDebit, debit);
    grdAccounts->SetText(row, stkCredit, credit);
}

// Index of the last account line, given that row 0 is the heading: a grid of three rows answers 2.
// Loops over the lines run from 1 up to and including this value.
qint16 frmCheckStale::lastRow() const
{
    return qint16(grdAccounts->Rows() - 1);
}

// Brings the reused window back to a blank state before a check is loaded. The vendor ID box is
// cleared but its lock is left to LoadCheckInfo, which decides it by whether the check has a CV
// number.
void frmCheckStale::Clear_Values()
{
    ORL_PROC("frmCheckStale.Clear_Values");
    for (QLineEdit *e : {txtCheckNum1, txtAccount1, txtBankDesc, txtParticular, txtVendorID, txtVendor, txtCVNo,
                         txtAmount, txtDate, txtPayee, txtStatus, txtAPVNo, txtORNo, txtORDate, txtReceivedby,
                         txtCleared})
        e->clear();
    // LoadCheckInfo assigns this only when it finds the check. Without the reset, a check that is
    // not found would pick up the vendor, vouchers and lines of the one before it.
    cvNoValue_.clear();
    grdAccounts->setRows(2);
    setLine(1, QString(), QString(), QString(), QString(), QString());
    for (QLineEdit *e : {txtAccount1, txtBankDesc, txtCheckNum1, txtPayee, txtDate, txtStatus, txtAmount, txtCVNo,
                         txtAPVNo, txtORDate, txtORNo, txtCleared, txtReceivedby, txtVendor})
        module1::LockTextBox(e, true);
    // Unlocked explicitly because an earlier "LINK" opening may have locked both this box and the
    // date.
    module1::LockTextBox(txtParticular, false);
    module1::LockDatePicker(dtpBatchDate, false);
    ORL_RAISES;
}

// Fills the window from the Adj fields. The order matters: clear first, then the batch header,
// then the check, then the proposed lines, which need the CV number and amount that LoadCheckInfo
// supplies, and last the totals, which are summed from the finished grid.
void frmCheckStale::Form_Load()
{
    ORL_PROC("frmCheckStale.Form_Load");
    Clear_Values();
    lblBatchNum->setText(AdjBatchNum);
    // Today is the default; the date of an existing batch replaces it below when it is valid.
    dtpBatchDate->setDate(QDate::currentDate());
    txtAccount1->setText(QString::number(AdjBankId));
    txtBankDesc->setText(AdjBankDesc);
    orl::db::Recordset jv = module1::Connection->Open(
        QStringLiteral("SELECT Particular, BatchDate FROM JV WHERE Batch = ?"), {AdjBatchNum});
    if (!jv.eof()) {
        txtParticular->setText(jv.text(QStringLiteral("Particular")));
        const QDate d = jv.Fields(QStringLiteral("BatchDate")).toDate();
        if (d.isValid())
            dtpBatchDate->setDate(d);
    }
    // A link leaves the existing batch as it is, so its particulars and date are shown but cannot
    // be edited. The date shown is still used on Post, as the date passed when the check is
    // marked.
    if (AdjTransType == u"LINK") {
        module1::LockTextBox(txtParticular, true);
        module1::LockDatePicker(dtpBatchDate, true);
    }
    // Only the label changes to the printed number. AdjBatchNum keeps the real batch key, which
    // the queries and the save depend on.
    if (!AdjBatchNum.isEmpty() && module1::Parameters().UsePrintJVBatch()) {
        orl::db::Recordset jv2 = module1::Connection->Open(
            QStringLiteral("SELECT PrintJVBatch FROM JV2 WHERE Batch = ?"), {AdjBatchNum});
        if (!jv2.eof())
            lblBatchNum->setText(jv2.text(QStringLiteral("PrintJVBatch")));
    }
    if (AdjBatchNum.isEmpty())
        lblBatchNum->setText(QStringLiteral("(NEW)"));
    LoadCheckInfo();
    // For a new adjustment the proposed lines replace what LoadCheckInfo put in the grid. For a
    // link the batch's own lines stay on view.
    if (AdjTransType == u"NEW") {
        if (AdjKind == KindStale)
            RefreshGridStale();
        else
            RefreshGridVoid();
    }
    DisplayDebitCredit();
    setWindowTitle(AdjKind == KindStale ? QStringLiteral("Stale Check") : QStringLiteral("Void Check"));
    tabInfo->setCurrentIndex(0);
    ORL_ENDS;
}

// Loads the check, its vouchers, the lines of the batch in AdjBatchNum and the vendor. If no check
// matches the number and bank, the check boxes stay blank and cvNoValue_ stays empty, which skips
// the voucher and vendor lookups that depend on it.
void frmCheckStale::LoadCheckInfo()
{
    ORL_PROC("frmCheckStale.LoadCheckInfo");
    // Of two checks under one number, the live one.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT c.*, dbo.fn_GetDisplayCVNo(c.CVNo) AS DisplayCVNo FROM ChecksAll c "
                       "WHERE c.Checkno = ? AND c.BankID = ? ORDER BY c.Cancelled, c.CheckId DESC"),
        {AdjCheckNo, QVariant::fromValue<qint64>(AdjBankId)});
    if (!rs.eof()) {
        txtCheckNum1->setText(AdjCheckNo);
        txtStatus->setText(rs.Fields(QStringLiteral("Cancelled")).toBool() ? QStringLiteral("Cancelled") : QString());
        // An adjustment date takes precedence over the cancelled state, so a check that is both
        // shows as adjusted.
        const QDate adjusted = rs.Fields(QStringLiteral("Date_Adjusted")).toDate();
        if (adjusted.isValid())
            txtStatus->setText(QStringLiteral("ADJUSTED (") + orl::controls::shortDate(adjusted) + u')');
        txtPayee->setText(rs.text(QStringLiteral("Payee")));
        txtAmount->setText(module1::FormatAmount(rs.money(QStringLiteral("Amount"))));
        txtDate->setText(stkDate(rs.Fields(QStringLiteral("ChkDate"))));
        txtCVNo->setText(rs.text(QStringLiteral("DisplayCVNo")));
        // The box shows the formatted number, while the raw one is kept here because APCDB, CDB
        // and CDBDT are searched by it.
        cvNoValue_ = rs.text(QStringLiteral("CVNo"));
        txtCleared->setText(stkDate(rs.Fields(QStringLiteral("Date_Cleared"))));
        txtORNo->setText(rs.text(QStringLiteral("ORNo")));
        txtORDate->setText(stkDate(rs.Fields(QStringLiteral("ORDate"))));
        txtReceivedby->setText(rs.text(QStringLiteral("Receivedby")));
    }
    // One CV can pay several vouchers; they are listed in sequence order in a single box, for
    // example "A; B".
    QStringList vouchers;
    if (!cvNoValue_.isEmpty()) {
        orl::db::Recordset ap = module1::Connection->Open(
            QStringLiteral("SELECT ApVoucher FROM APCDB WHERE CVNo = ? ORDER BY SeqNo"), {cvNoValue_});
        for (; !ap.eof(); ap.MoveNext())
            vouchers << ap.text(QStringLiteral("ApVoucher"));
    }
    txtAPVNo->setText(vouchers.join(QStringLiteral("; ")));

    // Reset to one blank line, so that a batch without lines leaves an empty row and not
    // leftovers.
    grdAccounts->setRows(2);
    setLine(1, QString(), QString(), QString(), QString(), QString());
    orl::db::Recordset lines = module1::Connection->Open(
        QStringLiteral("SELECT Code, Dept, Description, Debit, Credit FROM JVDT WHERE Batch = ? ORDER BY SeqNo"),
        {AdjBatchNum});
    for (qint16 r = 1; !lines.eof(); lines.MoveNext(), ++r)
        setLine(r, lines.text(QStringLiteral("Code")), lines.text(QStringLiteral("Dept")),
                lines.text(QStringLiteral("Description")), module1::FormatAmount(lines.money(QStringLiteral("Debit"))),
                module1::FormatAmount(lines.money(QStringLiteral("Credit"))));

    // A check with a CV number takes its vendor from the CDB record, so the box is locked and the
    // lookup button disabled. Without one the user has to choose the vendor.
    const bool fromCV = !cvNoValue_.isEmpty();
    module1::LockTextBox(txtVendorID, fromCV);
    cmdVendID->setEnabled(!fromCV);
    if (fromCV) {
        orl::db::Recordset cdb = module1::Connection->Open(
            QStringLiteral("SELECT VendorID, Payee FROM CDB WHERE CVNo = ?"), {cvNoValue_});
        if (!cdb.eof()) {
            txtVendorID->setText(cdb.text(QStringLiteral("VendorID")));
            txtVendor->setText(cdb.text(QStringLiteral("Payee")));
        }
    }
    ORL_RAISES;
}

// Proposes the reversal of the check voucher by copying its CDBDT lines with debit and credit
// exchanged. A voucher that debited an expense 1,000 and credited the bank 1,000 becomes a debit
// of 1,000 to the bank and a credit of 1,000 to the expense. When the voucher has no lines, the
// blank row remains and SaveRoutineVoid refuses to post.
void frmCheckStale::RefreshGridVoid()
{
    ORL_PROC("frmCheckStale.RefreshGridVoid");
    txtParticular->setText(stkParticulars(AdjCheckNo));
    grdAccounts->setRows(2);
    setLine(1, QString(), QString(), QString(), QString(), QString());
    // The credit lines first (the bank, the tax withheld), the later lines
    // before the earlier.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Code, Dept, Description, Debit, Credit FROM CDBDT WHERE CVNo = ? "
                       "ORDER BY CASE WHEN Credit > 0 THEN 1 ELSE 2 END, SeqNo DESC"),
        {cvNoValue_});
    // The swap happens here: Credit is passed in setLine's debit position and Debit in its credit
    // position.
    for (qint16 r = 1; !rs.eof(); rs.MoveNext(), ++r)
        setLine(r, rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Dept")), rs.text(QStringLiteral("Description")),
                module1::FormatAmount(rs.money(QStringLiteral("Credit"))),
                module1::FormatAmount(rs.money(QStringLiteral("Debit"))));
    ORL_RAISES;
}

// Proposes two lines that put the money back in the bank account and raise a payable. For a check
// of 2,500, row 1 debits the bank's GL account 2,500 and row 2 credits the account from
// StaleChecksAPCode 2,500.
void frmCheckStale::RefreshGridStale()
{
    ORL_PROC("frmCheckStale.RefreshGridStale");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT Acct FROM BANK WHERE BankId = ?"),
                                                      {QVariant::fromValue<qint64>(AdjBankId)});
    // A bank that is not found, or has no account, gives an empty code in row 1; SaveRoutineStale
    // tests that cell and refuses the save.
    const QString bankAcct = rs.eof() ? QString() : rs.text(QStringLiteral("Acct"));
    // The amount is read back from the text box, so LoadCheckInfo must have run first.
    const Money amount = module1::Value(txtAmount->text());
    txtParticular->setText(stkParticulars(AdjCheckNo));
    const QString stale = module1::Parameters().StaleChecksAPCode();
    // The heading plus exactly two lines, which also drops any further rows loaded before.
    grdAccounts->setRows(3);
    const QString shown = module1::FormatAmount(amount);
    const QString zero = module1::FormatAmount(Money());
    setLine(1, bankAcct, QString(), module1::GetAcctName(bankAcct, QString()), shown, zero);
    setLine(2, stale, QString(), module1::GetAcctName(stale, QString()), zero, shown);
    ORL_RAISES;
}

// Adds up the grid's own text, so the totals match the lines on view. It must be called again
// after anything changes the grid.
void frmCheckStale::DisplayDebitCredit()
{
    ORL_PROC("frmCheckStale.DisplayDebitCredit");
    Money debits, credits;
    for (qint16 r = 1; r <= lastRow(); ++r) {
        // A row without an account code is a placeholder, not an entry, and does not count towards
        // the totals.
        if (grdAccounts->GetText(r, stkCode).trimmed().isEmpty())
            continue;
        debits += module1::Value(grdAccounts->GetText(r, stkDebit));
        credits += module1::Value(grdAccounts->GetText(r, stkCredit));
    }
    lblDR->setText(module1::FormatAmount(debits));
    lblCR->setText(module1::FormatAmount(credits));
    ORL_RAISES;
}

// ---- The vendor -------------------------------------------------------------------

void frmCheckStale::cmdVendID_Click()
{
    ORL_PROC("frmCheckStale.cmdVendID_Click");
    clsVendor vendor;
    // Called with no ID, so the choice is left to the lookup. If it answers false, both vendor
    // boxes keep what they had.
    if (vendor.Validate(QString(), QString())) {
        txtVendorID->setText(vendor.VendorID);
        txtVendor->setText(vendor.Company);
    }
    ORL_ENDS;
}

// Checks a typed vendor ID and replaces it with the ID and company name that the lookup returns.
void frmCheckStale::txtVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmCheckStale.txtVendorID_Validate");
    // A locked box holds the vendor of the check voucher and was not typed by the user, so there
    // is nothing to check.
    if (txtVendorID->isReadOnly())
        return;
    // A box left empty chooses no vendor; Post asks for one.
    if (txtVendorID->text().trimmed().isEmpty()) {
        // The name is cleared with the ID; otherwise the former vendor's name would stand beside
        // an empty ID.
        txtVendor->clear();
        return;
    }
    clsVendor vendor;
    if (vendor.Validate(txtVendorID->text(), QString())) {
        txtVendorID->setText(vendor.VendorID);
        txtVendor->setText(vendor.Company);
    } else {
        // The typed text stays in the box, but the field counts as refused.
        cancel = true;
    }
    ORL_ENDS;
}

// ---- Post and Exit ----------------------------------------------------------------

// Another workstation may have cancelled, cleared, voided, staled or unposted
// the check since the window opened: the state is read again here, inside the
// save. Only a posted check that the bank has not cleared may be adjusted.
QString frmCheckStale::adjustRefusal(qint32 bookIndex)
{
    // IsPosted has two sources. If the CV number has a CDB record, at least one such record must
    // be posted and not cancelled; the check's own Posted flag is then ignored. If there is no CDB
    // record, the check's flag decides, with null counting as not posted. Cancelled checks are
    // filtered out, so an empty result is reported as a cancelled check.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT k.CVNo, COALESCE(k.Date_Adjusted, '') AS Adjusted, COALESCE(k.Date_Cleared, '') AS Cleared, "
                       "CASE WHEN EXISTS (SELECT 1 FROM CDB d WHERE d.CVNo = k.CVNo) "
                       "THEN CASE WHEN EXISTS (SELECT 1 FROM CDB d WHERE d.CVNo = k.CVNo AND d.Posted <> 0 "
                       "AND d.Cancelled = 0) THEN 1 ELSE 0 END "
                       "ELSE CASE WHEN COALESCE(k.Posted, 0) <> 0 THEN 1 ELSE 0 END END AS IsPosted "
                       "FROM CHECKS k WHERE k.CheckNo = ? AND k.BankId = ? AND k.Cancelled = 0 ORDER BY k.CheckId DESC"),
        {AdjCheckNo, QVariant::fromValue<qint64>(AdjBankId)});
    if (rs.eof())
        return QStringLiteral("Check %1 was cancelled.").arg(AdjCheckNo);
    if (!rs.text(QStringLiteral("Adjusted")).trimmed().isEmpty())
        return QStringLiteral("This check was already adjusted.");
    if (!rs.text(QStringLiteral("Cleared")).trimmed().isEmpty())
        return QStringLiteral("Check %1 has cleared the bank.").arg(AdjCheckNo);
    if (rs.Fields(QStringLiteral("IsPosted")).toInt() == 0)
        return QStringLiteral("Check %1 is not posted.").arg(AdjCheckNo);
    // Only a new document has to fall in an open period; a link creates none, so its date is not
    // tested. The caller passes the index of the book whose period applies: 4 from the void save,
    // 0 from the stale one.
    if (AdjTransType == u"NEW" && modPeriod::CheckPeriodDate(dtpBatchDate->date(), bookIndex) == 2)
        return QStringLiteral("This month is already closed. Please use current date.");
    return QString();
}

bool frmCheckStale::refuseAfterRollback(orl::db::Transaction &tx, const QString &text)
{
    // Rolling back comes before the message, so the transaction is not held open while the user
    // reads it. The constant false lets a save routine refuse and return in one statement.
    tx.rollback();
    orl::forms::MsgBox(text, orl::forms::OKOnly, Icon::Exclamation);
    return false;
}

// Posts a void or a link. Both recheck the check and mark it at the end; only the "NEW" type
// writes a batch in between. Returns false after a refusal the user has been shown, and true once
// the transaction is committed.
bool frmCheckStale::SaveRoutineVoid()
{
    ORL_PROC("frmCheckStale.SaveRoutineVoid");
    const QDate date = dtpBatchDate->date();
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    // The period is the year and month of the chosen date: 5 March 2024 gives "202403", with
    // "2024-03-05" as the date text.
    const QString period = date.toString(QStringLiteral("yyyyMM"));
    const bool isNew = AdjTransType == u"NEW";
    bool anyLine = false;
    for (qint16 r = 1; r <= lastRow(); ++r)
        anyLine = anyLine || !grdAccounts->GetText(r, stkCode).trimmed().isEmpty();
    orl::db::Connection &cn = *module1::Connection;
    // Opened before adjustRefusal, so that the check's state is read in the same transaction that
    // changes it.
    orl::db::Transaction tx(cn);
    if (const QString why = adjustRefusal(4); !why.isEmpty())
        return refuseAfterRollback(tx, why);
    if (isNew) {
        if (!anyLine)
            return refuseAfterRollback(tx, QStringLiteral("This check has no account entries to reverse."));
    } else {
        // A number typed in the listing that names no batch links to nothing.
        orl::db::Recordset jv = cn.Open(QStringLiteral("SELECT Batch FROM JV WHERE Batch = ? AND Cancelled = 0"),
                                        {AdjBatchNum.trimmed()});
        if (jv.eof())
            return refuseAfterRollback(tx, QStringLiteral("Batch ") + AdjBatchNum + QStringLiteral(" does not exist."));
    }
    // The number is kept in a local until the commit. A save that fails part way leaves
    // AdjBatchNum as the caller set it.
    QString batch = AdjBatchNum;
    if (isNew) {
        // The number is obtained and claimed inside the transaction, before any line is stored
        // under it.
        batch = module1::GetNewBatchNum(QStringLiteral("JV"));
        module1::ClaimNewNumber(module1::NumberedBook::JVBatch, batch);
        Money debits, credits;
        for (qint16 r = 1; r <= lastRow(); ++r) {
            debits += module1::Value(grdAccounts->GetText(r, stkDebit));
            credits += module1::Value(grdAccounts->GetText(r, stkCredit));
        }
        // Removes lines already stored under this number, so the batch ends up with the grid's
        // lines and no others.
        cn.Execute(QStringLiteral("DELETE FROM JVDT WHERE Batch = ?"), {batch.trimmed()});
        // The lines go before the header, so that their audit lines tell a
        // batch created here from one edited.
        for (qint16 r = 1; r <= lastRow(); ++r) {
            const QString code = module1::ATrim(grdAccounts->GetText(r, stkCode));
            SaveStaleCheckAuditLog(batch, code);
            // Amounts go out as text with two decimals, ties rounded to the even digit: 10.125
            // becomes "10.12" and 10.135 becomes "10.14". The grid row number is passed along with
            // each line, starting at 1.
            cn.Call(QStringLiteral("sp_Insert_JVDT"),
                    {code, module1::ATrim(grdAccounts->GetText(r, stkDept)),
                     module1::ATrim(grdAccounts->GetText(r, stkDesc)),
                     module1::Value(grdAccounts->GetText(r, stkDebit)).roundHalfEven(2).toFixed(2),
                     module1::Value(grdAccounts->GetText(r, stkCredit)).roundHalfEven(2).toFixed(2), batch, dateText,
                     period, QString::number(r), QVariant()});
        }
        // The header's totals are summed from the same grid rows as the lines above, and are
        // rounded after adding up.
        cn.Call(QStringLiteral("sp_Insert_JV"),
                {batch, dateText, QStringLiteral("SC"), QVariant::fromValue(credits.roundHalfEven(2)),
                 QVariant::fromValue(debits.roundHalfEven(2)), QVariant::fromValue(credits.roundHalfEven(2)), period,
                 module1::ATrim(txtParticular->text()), module1::ATrim(module1::EmployeeCode)});
        // When printed numbers are in use, the batch gets a second number for its period, stored
        // in JV2; Form_Load shows that one in place of the batch key.
        if (module1::Parameters().UsePrintJVBatch()) {
            QString printed, year, month, series;
            module1::GetNextJvNumber(printed, year, month, series, QString(), period, date);
            cn.Call(QStringLiteral("sp_Insert_JV2"), {batch, printed, QString(), year, month, series});
            // An error reported by the connection is turned into an exception, so that the code
            // never goes on to mark the check or commit without the printed number.
            if (!cn.Errors().empty()) {
                const orl::db::DbError &e = cn.Errors().front();
                throw orl::AppError(e.Number, e.Source, e.Description);
            }
        }
    }
    // The check is marked last, once its document stands.
    Module2::Query_PostStaledCheck(batch, dateText, AdjCheckNo, AdjBankId, module1::EmployeeCode, QStringLiteral("JV"))
        .Execute();
    // The batch and the mark on the check become permanent together; neither can stand without the
    // other.
    tx.commit();
    AdjBatchNum = batch;
    return true;
    ORL_RAISES;
}

// Posts a stale check as a new payables voucher. It refuses unless the check may still be
// adjusted, the bank has an account and the vendor exists; then it claims a number, writes the
// header and lines, marks the check and commits. Nothing is written before these tests pass.
bool frmCheckStale::SaveRoutineStale()
{
    ORL_PROC("frmCheckStale.SaveRoutineStale");
    const QDate date = dtpBatchDate->date();
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString period = date.toString(QStringLiteral("yyyyMM"));
    const QString stale = module1::Parameters().StaleChecksAPCode();
    const Money amount = module1::Value(txtAmount->text());
    orl::db::Transaction tx(*module1::Connection);
    if (const QString why = adjustRefusal(0); !why.isEmpty())
        return refuseAfterRollback(tx, why);
    // Row 1 is the bank line that RefreshGridStale wrote, so an empty code there means the bank
    // has no account to debit.
    if (grdAccounts->GetText(1, stkCode).trimmed().isEmpty())
        return refuseAfterRollback(tx, QStringLiteral("The bank has no GL account."));
    // The voucher is made out to the vendor as the books hold it now: one
    // deleted meanwhile, or a text no lookup accepted, names nobody.
    orl::db::Recordset vend = module1::Connection->Open(QStringLiteral("SELECT VendorID FROM VEND WHERE VendorID = ?"),
                                                        {txtVendorID->text().trimmed()});
    if (vend.eof())
        return refuseAfterRollback(
            tx, QStringLiteral("Vendor %1 does not exist. Nothing was saved.").arg(txtVendorID->text().trimmed()));
    // The ID comes from the vendor record rather than from the box, so the voucher carries it
    // exactly as stored.
    const QString vendorID = vend.text(QStringLiteral("VendorID"));
    vend.Close();
    const QString voucher = module1::GetNewAPNo(period, false);
    module1::ClaimNewNumber(module1::NumberedBook::APVoucher, voucher);
    // The arguments go by position, with long runs of false and empty strings. A value put in the
    // wrong place would still compile, so count carefully when changing this call.
    Module2::Query_Update_AP(vendorID, voucher, dateText, 0, QString(), txtParticular->text(),
                             amount, txtPayee->text(), period, module1::EmployeeCode, false, 0, false, stale, false,
                             QString(), QString(), QString(), QString(), false, false, false, false, false, false,
                             QString())
        .Execute();
    // Clears lines held under this voucher number before the loop inserts the grid's lines, so
    // none are doubled.
    Module2::Query_Delete_APDT(voucher).Execute();
    for (qint16 r = 1; r <= lastRow(); ++r)
        Module2::Query_Insert_APDT(voucher, grdAccounts->GetText(r, stkCode), grdAccounts->GetText(r, stkDept),
                                   grdAccounts->GetText(r, stkDesc), module1::Value(grdAccounts->GetText(r, stkDebit)),
                                   module1::Value(grdAccounts->GetText(r, stkCredit)), period, r)
            .Execute();
    // The last argument tells which kind of document the number belongs to: "AP" here, "JV" in
    // SaveRoutineVoid.
    Module2::Query_PostStaledCheck(voucher, dateText, AdjCheckNo, AdjBankId, module1::EmployeeCode, QStringLiteral("AP"))
        .Execute();
    tx.commit();
    // Set after the commit, so DisplayReport receives a number that really was saved.
    AdjBatchNum = voucher;
    return true;
    ORL_RAISES;
}

// Validates the fields, runs the save for the current kind and closes the window on success. After
// any refusal the window stays open with its contents, so the user can correct them and post
// again.
void frmCheckStale::cmdOption_0_Click()
{
    ORL_PROC("frmCheckStale.cmdOption_0_Click");
    if (!orl::forms::validateFields(this))
        return;
    if (AdjKind == KindStale) {
        // Only the stale kind needs a vendor, since its voucher is made out to one. An empty box
        // passes txtVendorID_Validate, so it has to be caught here.
        if (txtVendorID->text().trimmed().isEmpty()) {
            orl::forms::MsgBox(QStringLiteral("Select the vendor for this old check."), orl::forms::OKOnly,
                               Icon::Information);
            return;
        }
        if (!SaveRoutineStale())
            return;
    } else if (!SaveRoutineVoid()) {
        return;
    }
    orl::forms::MsgBox(QStringLiteral("Update completed."), orl::forms::OKOnly, Icon::Information);
    // Set before accept, because showFor returns this field once the modal window has closed.
    AdjResult = 1;
    accept();
    ORL_ENDS;
}

void frmCheckStale::cmdOption_1_Click()
{
    ORL_PROC("frmCheckStale.cmdOption_1_Click");
    // States the unsaved result explicitly, the same value showFor sets for a window closed by its
    // close box.
    AdjResult = 2;
    reject();
    ORL_ENDS;
}
