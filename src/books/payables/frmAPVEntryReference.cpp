/*
 * Loads an existing AP voucher, lets the user re-key the invoice, RR and PO lines behind it, and
 * writes those lines back to INVOICE with matching changes to APWTAX. Leaving the voucher number
 * runs txtVoucher_Validate, which asks refusalOf, takes the stamp, fills the header and grid, and
 * locks the number. Grid entries are checked before they are accepted, and the total is recomputed
 * after each. Save runs SaveChecks, asks refusalOf again, then compares the grid with the stored
 * lines by SeqNo to update, insert or delete. The AP row itself is read here, not written.
 */
#include "books/payables/frmAPVEntryReference.h"

#include "books/DocumentSave.h"
#include "books/GridHeadings.h"
#include "books/payables/APBookWindow.h"
#include "books/payables/VoucherChecks.h"
#include "books/payables/EntryWindow.h"
#include "books/payables/VoucherFrame.h"
#include "books/payables/VoucherJournal.h"
#include "books/payables/VoucherParts.h"

#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_tax.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHash>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;
using payables::fieldText;

namespace {
// These numbers are grid columns and must follow the order of the headings in InitGridInvoice,
// where column 0 is the unnamed first one. A column moved there must move here too, or loading,
// checking and saving read the wrong cells.
enum AprCol : qint16 { aprInvoice = 1, aprRR, aprPO, aprDate, aprAmount, aprSeqNo };

// What the voucher's invoices stand for: the payable, the tax withheld and
// the advances applied.
Money voucherGross(const QString &voucher, Money payable)
{
    // Both sums fall back to 0 and the outer SELECT has no FROM, so exactly one row comes back and
    // no eof test is needed. A payable of 9,800 with 200 withheld and no advances gives 10,000,
    // the figure the invoices have to add up to.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COALESCE((SELECT SUM(Amount) FROM APWTAX WHERE Voucher = ?), 0) AS Withheld, "
                       "COALESCE((SELECT SUM(AMOUNT) FROM ADVANCES WHERE VOUCHER = ?), 0) AS Applied"),
        {voucher, voucher});
    return payable + rs.Fields(QStringLiteral("Withheld")).toMoney() + rs.Fields(QStringLiteral("Applied")).toMoney();
}

// A changed amount of a line split again by the rates it was saved with: its
// VAT, and the gross and tax of its withholding row.
void splitAgain(const QString &voucher, qint64 seq, Money amount)
{
    // Called from the save after the line's new Amount is written. The rates come from the books,
    // not the grid, since the window shows neither.
    orl::db::Connection &cn = *module1::Connection;
    // The LEFT JOIN keeps a line that has no withholding row, so its VAT is still worked out
    // again. A null Source counts as 'AP', here and in the other queries on the voucher's own
    // lines.
    orl::db::Recordset line = cn.Open(
        QStringLiteral("SELECT i.VatRate, w.TaxRate FROM INVOICE i LEFT JOIN APWTAX w ON w.Voucher = i.APVoucher "
                       "AND w.SeqNo = i.SeqNo WHERE i.APVoucher = ? AND i.SeqNo = ? AND COALESCE(i.Source, 'AP') = 'AP'"),
        {voucher, QVariant::fromValue<qint64>(seq)});
    if (line.eof())
        return;
    // VatRate goes through fromPercent while TaxRate below does not, so the two columns are held
    // on different scales and must not be read the same way.
    const orl::Rate vatRate =
        orl::Rate::fromPercent(orl::Rate::fromDouble(line.Fields(QStringLiteral("VatRate")).toDouble(),
                                                     orl::Rounding::HalfEven),
                               orl::Rounding::HalfEven);
    const orl::Rate taxRate = orl::Rate::fromDouble(line.Fields(QStringLiteral("TaxRate")).toDouble(), orl::Rounding::HalfEven);
    // Asked before either UPDATE below, so an amount that cannot be split is refused before this
    // line's VAT and withholding are touched.
    if (const QString refusal = module1::InvoiceSplitRefusal(amount, vatRate, taxRate); !refusal.isEmpty())
        orl::trail::refuse(refusal);
    Money taxable, vat, withheld;
    module1::ComputeInvoiceAmount(amount, vatRate, taxRate, true, taxable, vat, withheld);
    cn.Execute(QStringLiteral("UPDATE INVOICE SET AmountVAT = ? WHERE APVoucher = ? AND SeqNo = ? "
                              "AND COALESCE(Source, 'AP') = 'AP'"),
               {QVariant::fromValue(vat), voucher, QVariant::fromValue<qint64>(seq)});
    // A line without a withholding row matches nothing here, so none is created for it.
    cn.Execute(QStringLiteral("UPDATE APWTAX SET Gross = ?, Amount = ? WHERE Voucher = ? AND SeqNo = ?"),
               {QVariant::fromValue(amount), QVariant::fromValue(withheld), voucher, QVariant::fromValue<qint64>(seq)});
}

// Cuts white space at the end only; leading blanks stay and still count towards a length. "  AB  "
// becomes "  AB".
QString aprTrimEnd(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

// Builds the header boxes and the references tab and wires the handlers. No voucher is read here;
// Form_Load sets the starting values and the locks.
frmAPVEntryReference::frmAPVEntryReference(QWidget *parent)
    : EntryWindow(QStringLiteral("frmAPVEntryReference"), parent)
{
    auto *band = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Accounts Payable Voucher"), this);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    title->setFont(tf);
    band->addWidget(title, 1);
    lblTransType = new QLabel(this);
    lblTransType->setObjectName(QStringLiteral("lblTransType"));
    lblTransType->setFont(tf);
    band->addWidget(lblTransType);
    main->addLayout(band);

    auto *fraInvoice = new QGroupBox(this);
    auto *g = new QGridLayout(fraInvoice);
    const payables::FrameBoxes box{fraInvoice};
    g->addWidget(box.label("Voucher No."), 0, 0);
    txtVoucher = box.line("txtVoucher");
    g->addWidget(txtVoucher, 0, 1);
    g->addWidget(box.label("Date"), 1, 0);
    dtpInvDate = box.date("dtpInvDate", false);
    g->addWidget(dtpInvDate, 1, 1);
    g->addWidget(box.label("Amount"), 2, 0);
    txtAmount = box.line("txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    g->addWidget(txtAmount, 2, 1);
    g->addWidget(box.label("Vendor ID"), 3, 0);
    txtVendorID = box.line("txtVendorID");
    g->addWidget(txtVendorID, 3, 1);
    g->addWidget(box.label("Payee"), 4, 0);
    txtPayee = box.line("txtPayee");
    g->addWidget(txtPayee, 4, 1, 1, 3);
    g->addWidget(box.label("Particulars"), 5, 0, Qt::AlignTop);
    txtDescription = new QPlainTextEdit(fraInvoice);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setMaximumHeight(54);
    // Tab leaves the box instead of typing a tab character, so keyboard users are not caught in
    // it.
    txtDescription->setTabChangesFocus(true);
    txtDescription->setReadOnly(true);
    g->addWidget(txtDescription, 5, 1, 1, 3);
    lblType = box.label("Payable Type");
    g->addWidget(lblType, 0, 2);
    cboType = new QComboBox(fraInvoice);
    cboType->setObjectName(QStringLiteral("cboType"));
    g->addWidget(cboType, 0, 3);
    lblTerms = box.label("Terms");
    g->addWidget(lblTerms, 1, 2);
    cboTerms = new QComboBox(fraInvoice);
    cboTerms->setObjectName(QStringLiteral("cboTerms"));
    g->addWidget(cboTerms, 1, 3);
    lblDueDate = box.label("Due Date");
    g->addWidget(lblDueDate, 2, 2);
    dtpDueDate = box.date("dtpDueDate", false);
    g->addWidget(dtpDueDate, 2, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    main->addWidget(fraInvoice);

    const payables::GridPage invoices = payables::addInvoicesTab(this, tabVoucher);
    grdInvoice = invoices.grid;
    lblTotInvoice = invoices.total;
    invoices.layout->addLayout(invoices.totals);
    tabVoucher->addTab(invoices.page, QStringLiteral("&References"));
    main->addWidget(tabVoucher, 1);

    addEntryCommands();

    for (QWidget *w : std::initializer_list<QWidget *>{txtVoucher, dtpInvDate, txtAmount, txtVendorID, txtPayee,
                                                       cboType, cboTerms, dtpDueDate})
        w->installEventFilter(this);
    // The voucher's check, run by the shared field checks on leaving it and
    // again at Save while it is pending; a loaded voucher is locked.
    orl::forms::setValidator(txtVoucher, [this](bool &cancel) { txtVoucher_Validate(cancel); });
    // Ignore and Close discard; the row buttons act on the grid only.
    for (QPushButton *b : {cmdOption1, cmdOption2, cmdOption3, cmdOption4})
        orl::forms::setCausesValidation(b, false);
    connectEntryCommands();
    // Clicking the tab hands the keyboard to the grid, so typing can start without a second click.
    connect(tabVoucher, &QTabWidget::tabBarClicked, this, [this](int) { grdInvoice->setFocus(); });
    // ValidateEntry can refuse what was typed through its cancel flag; AfterValidate follows an
    // accepted entry, and there the row defaults and the total are worked out.
    connect(grdInvoice, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdInvoice_ValidateEntry(cancel); });
    connect(grdInvoice, &ctlGrid::AfterValidate, this, [this] { grdInvoice_AfterValidate(); });
}

// Prepares an empty window: parameters first, since the display options depend on them, then the
// grid, its blank values and the locks. settingUp_ is held on for the whole run so that filling
// the boxes can be told apart from typing.
void frmAPVEntryReference::Form_Load()
{
    ORL_PROC("frmAPVEntryReference.Form_Load");
    settingUp_ = true;
    clsParameters &p = module1::Parameters();
    p.LoadParameters(module1::Client);
    txtPayee->setEnabled(p.EnablePayeeEditing());
    InitGridInvoice();
    Clear_Values();
    // The header only shows the voucher. With the amount, vendor, dates, type and terms locked,
    // the voucher number is the one header entry left for the user.
    for (QLineEdit *e : {txtAmount, txtVendorID, txtPayee})
        module1::LockTextBox(e, true);
    for (QDateTimeEdit *d : {dtpInvDate, dtpDueDate})
        d->setReadOnly(true);
    for (QComboBox *c : {cboType, cboTerms})
        module1::LockComboBox(c, true);
    payables::showEntryOptions(p, {lblType, cboType, lblTerms, cboTerms, lblDueDate, dtpDueDate});
    // Reset after everything has been filled in, so that closing an untouched window does not ask
    // about discarding changes.
    Changed = false;
    settingUp_ = false;
    ORL_ENDS;
}

void frmAPVEntryReference::InitGridInvoice()
{
    ORL_PROC("frmAPVEntryReference.InitGridInvoice");
    // A seventh, hidden column keeps the line number a loaded row has in the
    // books, so that the save changes that row where it stands.
    books::setHeadings(grdInvoice, {{"", 250}, {"Invoice #", 2000}, {"RR #", 2000}, {"PO #", 2000}, {"Date", 1800},
                                    {"Amount", 2000}, {"", 0}});
    // The filter limits what can be typed in the amount column; ValidateEntry still tests the
    // finished entry.
    grdInvoice->SetColumnFilter(aprAmount, ctlGrid::FilterNumber);
    // The line number ties a grid row to its INVOICE row. If it could be typed over, the save
    // would update the wrong line or insert a second one.
    grdInvoice->SetColumnLock(aprSeqNo, true);
    ORL_ENDS;
}

// Returns the window to its state before a voucher is loaded. It leaves Changed alone, so the
// caller must reset that flag.
void frmAPVEntryReference::Clear_Values()
{
    ORL_PROC("frmAPVEntryReference.Clear_Values");
    // The stamp belongs to the voucher last loaded and must not be held against the next one.
    stamp_.clear();
    // The earlier flag is put back rather than set to false, because Form_Load calls this with
    // settingUp_ already on and goes on filling afterwards.
    const bool was = settingUp_;
    settingUp_ = true;
    txtVendorID->clear();
    txtDescription->clear();
    txtPayee->clear();
    cboType->clear();
    cboTerms->clear();
    lblTransType->clear();
    txtAmount->setText(QStringLiteral("0.00"));
    dtpInvDate->setDate(QDate::currentDate());
    dtpDueDate->setDate(QDate::currentDate());
    lblTotInvoice->setText(QStringLiteral("0.00"));
    TotInvoice = Money();
    // Two rows are the heading row 0 and one blank row to type in. Cutting the grid down does not
    // blank row 1, hence the loop that empties its cells.
    grdInvoice->setRows(2);
    grdInvoice->setRow(1);
    for (qint16 c = 1; c < grdInvoice->Cols(); ++c)
        grdInvoice->SetText(1, c, QString());
    // An unlocked number is what tells txtVoucher_Validate and SaveChecks that no voucher is
    // loaded yet.
    module1::LockTextBox(txtVoucher, false);
    settingUp_ = was;
    ORL_ENDS;
}

// The list is replaced by the single description of the voucher's terms, as the box is for
// display. An ID not in TERMS leaves one blank item.
void frmAPVEntryReference::SetTerm(const QString &termsID)
{
    ORL_PROC("frmAPVEntryReference.SetTerm");
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT Terms FROM TERMS WHERE TermsID = ?"), {termsID});
    cboTerms->clear();
    cboTerms->addItem(rs.eof() ? QString() : fieldText(rs, "Terms"));
    ORL_ENDS;
}

// Works like SetTerm for the payable type. The caller passes 0 when APType is null, and a code not
// in APTYPE shows as blank.
void frmAPVEntryReference::SetType(qint16 code)
{
    ORL_PROC("frmAPVEntryReference.SetType");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Description FROM APTYPE WHERE Code = ?"), {QString::number(code)});
    cboType->clear();
    cboType->addItem(rs.eof() ? QString() : fieldText(rs, "Description"));
    ORL_ENDS;
}

// ---- The voucher ---------------------------------------------------------------

QString frmAPVEntryReference::refusalOf(const QString &voucher)
{
    // Returns the first reason that bars editing, or an empty string when the voucher may be
    // edited. It reads AP afresh on each call, so it serves both the loading of a voucher and the
    // guard at save time. The order of the tests decides which message the user sees when several
    // apply.
    ORL_PROC("frmAPVEntryReference.refusalOf");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"), {voucher});
    if (rs.eof())
        return QStringLiteral("Voucher not found on file.");
    using enum payables::EditHold;
    // The invoices of a posted voucher or of a closed month have been
    // reported; those of a voucher from purchase documents carry the
    // documents' links, which a re-keyed list would lose.
    if (const auto refusal = payables::editRefusal(rs, {Cancelled, Posted}))
        return refusal->text;
    // A voucher saved without a period is placed by its date instead, so the closed-month test
    // still has a month to look at.
    QString period = fieldText(rs, "Period").trimmed();
    if (period.isEmpty())
        period = module1::GetPeriod(orl::controls::readDate(fieldText(rs, "VoucherDate").left(10)));
    if (!module1::IsBookOpen(QStringLiteral("AP"), period))
        return QStringLiteral("This report month is already closed. The invoices of this voucher can no longer be edited.");
    if (const auto refusal = payables::editRefusal(rs, {FromPurchases}))
        return refusal->text;
    return QString();
    ORL_RAISES;
}

// Checks the typed number and, if it may be edited, loads the voucher. Setting cancel tells the
// caller that nothing was loaded; SaveChecks stops the save on it.
void frmAPVEntryReference::txtVoucher_Validate(bool &cancel)
{
    ORL_PROC("frmAPVEntryReference.txtVoucher_Validate");
    // A locked number means the voucher is already on screen. Loading it again would overwrite the
    // invoices typed since.
    if (txtVoucher->isReadOnly())
        return;
    const QString voucher = txtVoucher->text().trimmed();
    // The trimmed number goes back into the box because ValidateEntry later compares the box text
    // with voucher numbers from the books, where a stray blank would make the voucher look like
    // another one.
    txtVoucher->setText(voucher);
    const QString refusal = refusalOf(voucher);
    if (!refusal.isEmpty()) {
        // The icon is chosen by how the message begins, so rewording a refusal that starts with
        // "Voucher was used" also changes the icon.
        orl::forms::MsgBox(refusal, orl::forms::OKOnly,
                           refusal.startsWith(QStringLiteral("Voucher was used")) ? Icon::Information : Icon::Exclamation);
        cancel = true;
        return;
    }
    // Filling the boxes and grid below is not the user's editing; the flag marks it so until the
    // voucher is complete.
    const bool was = settingUp_;
    settingUp_ = true;
    // Read before the voucher, so a save made elsewhere while it loads still counts.
    stamp_.load(voucher);
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"), {voucher});
    lblTransType->setText(QStringLiteral("Edit Voucher"));
    const QDate date = orl::controls::readDate(fieldText(rs, "VoucherDate").left(10));
    // A date that cannot be read leaves the picker as it was, since it cannot show an empty value.
    if (date.isValid())
        dtpInvDate->setDate(date);
    txtVendorID->setText(fieldText(rs, "VendorID"));
    txtPayee->setText(fieldText(rs, "Payee"));
    txtDescription->setPlainText(fieldText(rs, "Particular"));
    // The invoices stand for the voucher's gross: its payable with the tax it
    // withholds and the advances it applies.
    txtAmount->setText(payables::regionalAmount(voucherGross(voucher, rs.Fields(QStringLiteral("Amount")).toMoney())));
    SetTerm(fieldText(rs, "TermsID"));
    const orl::db::Field apType = rs.Fields(QStringLiteral("APType"));
    SetType(apType.IsNull() ? 0 : qint16(apType.toInt()));
    const QDate due = orl::controls::readDate(fieldText(rs, "DueDate").left(10));
    if (due.isValid())
        dtpDueDate->setDate(due);

    // The voucher's own lines; a check voucher's lines of the same number are not its invoices.
    orl::db::Recordset inv = module1::Connection->Open(
        QStringLiteral("SELECT Invoice, RR, PO, InvDate, Amount, SeqNo FROM INVOICE "
                       "WHERE APVoucher = ? AND COALESCE(Source, 'AP') = 'AP' ORDER BY SeqNo"),
        {voucher});
    // Shrinks the grid to the heading and one row, so a voucher without invoices still offers a
    // row to type in.
    grdInvoice->setRows(2);
    grdInvoice->setRow(1);
    if (!inv.eof()) {
        int n = 1;
        for (; !inv.eof(); inv.MoveNext(), ++n) {
            // The first line uses the row already there. The third line has n = 3 and needs four
            // rows, heading included, so the grid grows one row at a time.
            if (n >= grdInvoice->Rows())
                grdInvoice->setRows(qint16(n + 1));
            const qint16 r = qint16(n);
            grdInvoice->SetText(r, aprInvoice, fieldText(inv, "Invoice"));
            grdInvoice->SetText(r, aprRR, fieldText(inv, "RR"));
            grdInvoice->SetText(r, aprPO, fieldText(inv, "PO"));
            const QDate d = orl::controls::readDate(fieldText(inv, "InvDate").left(10));
            grdInvoice->SetText(r, aprDate, d.isValid() ? orl::controls::shortDate(d) : QString());
            grdInvoice->SetText(r, aprAmount, payables::regionalAmount(inv.Fields(QStringLiteral("Amount")).toMoney()));
            // Rows typed later have this cell empty, which is how the save tells them from loaded
            // ones.
            grdInvoice->SetText(r, aprSeqNo, fieldText(inv, "SeqNo"));
        }
        DisplayTotInvoice();
    }
    // From here the number cannot change, so the grid, the stamp and the voucher saved stay the
    // same document.
    module1::LockTextBox(txtVoucher, true);
    Changed = false;
    settingUp_ = was;
    ORL_ENDS;
}

// ---- The grid -------------------------------------------------------------------

void frmAPVEntryReference::grdInvoice_ValidateEntry(bool &cancel)
{
    // Tests the entry while it is still being typed, before it stands in the cell, so it reads
    // TextEntry rather than the cell text. Setting cancel refuses the entry.
    ORL_PROC("frmAPVEntryReference.grdInvoice_ValidateEntry");
    const QString entry = grdInvoice->TextEntry();
    const QString vendor = aprTrimEnd(txtVendorID->text());
    const qint16 col = grdInvoice->Col();
    if (col == aprInvoice || col == aprPO) {
        const bool invoice = col == aprInvoice;
        // Only numeric invoice and PO numbers are looked up for earlier use. Other text goes to
        // the length test below, and a blank entry passes both.
        if (!entry.trimmed().isEmpty() && module1::IsNumeric(entry.trimmed())) {
            orl::db::Recordset rs = module1::Connection->Call(
                invoice ? QStringLiteral("sp_Load_Invoice") : QStringLiteral("sp_Load_PO"), {entry, vendor});
            const QString other = rs.eof() ? QString() : rs.text(QStringLiteral("ApVoucher"));
            // A number found under the voucher being edited is its own and raises no question, so
            // retyping an existing invoice number is accepted.
            if (!rs.eof() && other != txtVoucher->text()) {
                const QString what = invoice ? QStringLiteral("Invoice") : QStringLiteral("PO");
                // A PO number used before can be accepted by answering Yes. A repeated invoice
                // number gets that choice only when the parameter allows duplicates; otherwise it
                // is refused outright.
                if (!invoice || module1::Parameters().EnableDuplicateInvoiceInAPVEntry()) {
                    if (orl::forms::MsgBox(what + QStringLiteral(" number was already used by APV ") + other +
                                               QStringLiteral(". Do you wish to accept the same number?"),
                                           orl::forms::YesNo, Icon::Question,
                                           QStringLiteral("Warning!")) != orl::forms::Yes)
                        cancel = true;
                } else {
                    orl::forms::MsgBox(QStringLiteral("Invoice number was already used by APV ") + other +
                                           QStringLiteral("."),
                                       orl::forms::OKOnly, Icon::Information);
                    cancel = true;
                }
            }
        } else if (aprTrimEnd(entry).size() > 25) {
            orl::forms::MsgBox(QStringLiteral("Please limit length to 25 chars."), orl::forms::OKOnly,
                               Icon::Information);
            cancel = true;
        }
    } else if (col == aprDate) {
        // A blank date is allowed and is saved as null.
        if (!entry.trimmed().isEmpty() && !module1::ValidDate(entry))
            cancel = true;
    } else if (col == aprAmount) {
        if (!payables::amountAccepted(entry, QStringLiteral("Invalid amount!")))
            cancel = true;
    }
    ORL_ENDS;
}

void frmAPVEntryReference::grdInvoice_AfterValidate()
{
    ORL_PROC("frmAPVEntryReference.grdInvoice_AfterValidate");
    markChanged();
    const qint16 r = grdInvoice->Row();
    // The defaults are filled in only when an invoice number is entered on a row with no date.
    // Correcting the number on a dated row leaves its date and amount as they are.
    if (grdInvoice->Col() == aprInvoice && grdInvoice->GetText(r, aprDate).isEmpty()) {
        grdInvoice->SetText(r, aprDate, orl::controls::shortDate(dtpInvDate->date()));
        if (!payables::isAmountText(lblTotInvoice->text()))
            lblTotInvoice->setText(payables::regionalAmount(Money()));
        const bool amountIsNumber = payables::isAmountText(txtAmount->text());
        const Money amount = module1::Value(txtAmount->text());
        const bool left = amount - module1::Value(lblTotInvoice->text()) > Money();
        grdInvoice->SetText(r, aprAmount, payables::regionalAmount(left && amountIsNumber ? amount : Money()));
    }
    // Comes last so that an amount filled in just above is counted in the total.
    DisplayTotInvoice();
    ORL_ENDS;
}

// Adds up the amount column from the start each time instead of adjusting a running figure, so
// deleted or retyped rows cannot leave it out of step. Row 0 is the heading, and a cell that does
// not read as an amount is left out: 1,000.00, a blank and 250.50 give 1,250.50.
void frmAPVEntryReference::DisplayTotInvoice()
{
    ORL_PROC("frmAPVEntryReference.DisplayTotInvoice");
    TotInvoice = Money();
    for (int r = 1; r < grdInvoice->Rows(); ++r) {
        const QString cell = grdInvoice->GetText(qint16(r), aprAmount);
        if (const auto m = payables::typedAmount(cell))
            TotInvoice += *m;
    }
    lblTotInvoice->setText(payables::regionalAmount(TotInvoice));
    ORL_ENDS;
}

// ---- Buttons --------------------------------------------------------------------

void frmAPVEntryReference::closeAsked()
{
    // No keeps the window and the invoices typed.
    if (Changed && !discardAsked())
        return;
    // Leaves without saving; only cmdOption0_Click passes true, after the save has succeeded.
    leave(false);
}

void frmAPVEntryReference::cmdOption1_Click()
{
    ORL_PROC("frmAPVEntryReference.cmdOption1_Click");
    closeAsked();
    ORL_ENDS;
}

void frmAPVEntryReference::cmdOption2_Click()
{
    ORL_PROC("frmAPVEntryReference.cmdOption2_Click");
    closeAsked();
    ORL_ENDS;
}

// Takes the current row off the grid after a confirmation. The books change only at Save, where a
// stored line whose number is no longer on the grid is deleted.
void frmAPVEntryReference::cmdOption3_Click()
{
    ORL_PROC("frmAPVEntryReference.cmdOption3_Click");
    if (orl::forms::MsgBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::YesNo, Icon::Question,
                           QStringLiteral("Warning!")) != orl::forms::Yes)
        return;
    grdInvoice->RemoveRow(grdInvoice->Row());
    // The total follows the rows left.
    DisplayTotInvoice();
    markChanged();
    ORL_ENDS;
}

void frmAPVEntryReference::mnuAccount_Click()
{
    ORL_PROC("frmAPVEntryReference.mnuAccount_Click");
    orl::forms::openWindow(QStringLiteral("frmBuildAcct"), this);
    ORL_ENDS;
}

void frmAPVEntryReference::mnuVendors_Click()
{
    ORL_PROC("frmAPVEntryReference.mnuVendors_Click");
    orl::forms::openWindow(QStringLiteral("frmBuildVendors"), this);
    ORL_ENDS;
}

// ---- Save -----------------------------------------------------------------------

void frmAPVEntryReference::cmdOption0_Click()
{
    // A refused or failed save returns here with the window still open, so the typed lines can be
    // corrected and saved again.
    ORL_PROC("frmAPVEntryReference.cmdOption0_Click");
    if (!Save_Routine([this] { return SaveChecks(); }))
        return;
    leave(true);
    ORL_ENDS;
}

// Everything that must hold before writing starts, cheapest first: pending field checks, the right
// to change the AP book, a loaded voucher, then the total. The first failure ends the save.
bool frmAPVEntryReference::SaveChecks()
{
    ORL_PROC("frmAPVEntryReference.SaveChecks");
    if (!orl::forms::validateFields(this))
        return false;
    if (!payables::mayChangeAPBook(true))
        return false;
    // The number may still be unlocked if the voucher was never loaded. Loading it here makes sure
    // the grid belongs to the voucher before its rows are compared with the stored ones.
    if (!txtVoucher->isReadOnly()) {
        bool cancel = false;
        txtVoucher_Validate(cancel);
        if (cancel)
            return false;
    }
    // The total compared is the one of the rows on the grid now.
    DisplayTotInvoice();
    // Both sides are rounded to two decimals before comparing, so 100.004 and 100.00 count as
    // equal. A total of zero skips the comparison, which lets a list without amounts be saved.
    const Money total = TotInvoice.roundHalfEven(2);
    if (!total.isZero() && total != module1::Value(txtAmount->text()).roundHalfEven(2)) {
        orl::forms::MsgBox(QStringLiteral("The total of invoices must be equal to the amount of the AP Voucher."),
                           orl::forms::OKOnly, Icon::Critical);
        return false;
    }
    return true;
    ORL_ENDS_OR(false);
}

// Fills in a DocumentSave and leaves it to books::saveDocument to run the steps. The callbacks
// share the local voucher by reference, so they are valid only while this method is running.
bool frmAPVEntryReference::Save_Routine(const std::function<bool()> &checks)
{
    ORL_PROC("frmAPVEntryReference.Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    QString voucher;
    books::DocumentSave save;
    save.checks = [&] {
        if (!checks())
            return false;
        // Set only once the checks have passed, because the checks may themselves load the voucher
        // and tidy its number. The guard, the write, the log and the closing message all use this
        // value.
        voucher = txtVoucher->text().trimmed();
        return true;
    };
    // The voucher as the books hold it now, not as it was when loaded.
    save.guard = [&] { return refusalOf(voucher); };
    save.stamp = &stamp_;
    save.right = QStringLiteral("AP");
    save.number = [&] { return voucher; };
    save.write = [&](const QString &) {
        // Every line written gets the period of the voucher's date and the voucher's vendor,
        // whatever the date in its own row.
        const QString period = module1::GetPeriod(dtpInvDate->date());
        const QString vendor = txtVendorID->text().trimmed();
        // stored holds the numbers of the voucher's own lines, which may be updated or deleted.
        // taken is wider: it also covers lines of another Source and withholding rows, which a new
        // line must not collide with.
        QSet<qint64> stored, taken;
        QHash<qint64, Money> storedAmounts;
        // The stored lines are read again now instead of being remembered from loading, so the
        // updates and deletions below work on what the books hold.
        orl::db::Recordset own = cn.Open(
            QStringLiteral("SELECT SeqNo, Amount FROM INVOICE WHERE APVoucher = ? AND COALESCE(Source, 'AP') = 'AP' "
                           "AND SeqNo IS NOT NULL"),
            {voucher});
        for (; !own.eof(); own.MoveNext()) {
            stored.insert(own.Fields(0).toInt());
            storedAmounts.insert(own.Fields(0).toInt(), own.Fields(1).toMoney());
        }
        // A new row takes no line number that a line or a withholding row of the voucher holds.
        orl::db::Recordset used = cn.Open(QStringLiteral("SELECT SeqNo FROM INVOICE WHERE APVoucher = ? AND SeqNo IS "
                                                         "NOT NULL UNION SELECT SeqNo FROM APWTAX WHERE Voucher = ? "
                                                         "AND SeqNo IS NOT NULL"),
                                          {voucher, voucher});
        qint64 highest = 0;
        for (; !used.eof(); used.MoveNext()) {
            taken.insert(used.Fields(0).toInt());
            highest = std::max(highest, used.Fields(0).toInt());
        }
        QSet<qint64> kept;
        for (int r = 1; r < grdInvoice->Rows(); ++r) {
            const qint16 row = qint16(r);
            const QString invoice = grdInvoice->GetText(row, aprInvoice).left(40).trimmed();
            const QString rr = grdInvoice->GetText(row, aprRR).trimmed();
            const QString po = grdInvoice->GetText(row, aprPO).trimmed();
            // A row without invoice, RR and PO is treated as empty. Clearing these three cells on
            // a loaded row therefore has the same effect as removing it: its number is not kept
            // and its line is deleted below.
            if (invoice.isEmpty() && rr.isEmpty() && po.isEmpty())
                continue;
            const QDate d = orl::controls::readDate(grdInvoice->GetText(row, aprDate).trimmed());
            const QVariant date = d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
            const QString amountCell = grdInvoice->GetText(row, aprAmount);
            const auto typed = payables::typedAmount(amountCell);
            // A cell that does not read as an amount is saved as zero.
            const Money amount = typed ? typed->roundHalfEven(2) : Money();
            const QString seqText = grdInvoice->GetText(row, aprSeqNo).trimmed();
            const qint64 seq = seqText.toLongLong();
            // A row is updated in place only if its number is still stored and no earlier row has
            // claimed it. Otherwise it falls through to the insert and gets a number of its own.
            if (!seqText.isEmpty() && stored.contains(seq) && !kept.contains(seq)) {
                cn.Execute(QStringLiteral("UPDATE INVOICE SET Invoice = ?, RR = ?, PO = ?, InvDate = ?, Amount = ?, "
                                          "Period = ?, VendorID = ? "
                                          "WHERE APVoucher = ? AND SeqNo = ? AND COALESCE(Source, 'AP') = 'AP'"),
                           {invoice, rr, po, date, QVariant::fromValue(amount), period, vendor, voucher,
                            QVariant::fromValue<qint64>(seq)});
                // Only a changed amount is split again, so a corrected number or date leaves the
                // saved VAT and withholding exactly as they were.
                if (amount != storedAmounts.value(seq))
                    splitAgain(voucher, seq, amount);
                kept.insert(seq);
                continue;
            }
            // The row's position is tried first, then one past the highest number in use. With 1
            // and 3 taken, a new second row gets 2; with 1, 2 and 3 taken, a new third row gets 4.
            // Recording the choice in taken and highest keeps later new rows off it.
            qint64 next = r;
            if (taken.contains(next))
                next = highest + 1;
            taken.insert(next);
            highest = std::max(highest, next);
            // No Source is named here; a line whose Source is null is read as 'AP' by the queries
            // above.
            cn.Execute(QStringLiteral("INSERT INTO INVOICE (APVoucher, Invoice, RR, PO, InvDate, Amount, Period, "
                                      "VendorID, SeqNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {voucher, invoice, rr, po, date, QVariant::fromValue(amount), period, vendor,
                        QVariant::fromValue<qint64>(next)});
        }
        // Runs after the whole grid has been read, as only then is it known which stored lines no
        // row has claimed.
        for (qint64 seq : stored)
            if (!kept.contains(seq)) {
                cn.Execute(QStringLiteral("DELETE FROM INVOICE WHERE APVoucher = ? AND SeqNo = ? "
                                          "AND COALESCE(Source, 'AP') = 'AP'"),
                           {voucher, QVariant::fromValue<qint64>(seq)});
                // A line taken off takes its withholding with it.
                cn.Execute(QStringLiteral("DELETE FROM APWTAX WHERE Voucher = ? AND SeqNo = ?"),
                           {voucher, QVariant::fromValue<qint64>(seq)});
            }
        // The journal is not this window's: the tax it credits must still be the lines' tax.
        if (const QString refused = payables::automaticCreditsRefusal(voucher); !refused.isEmpty())
            orl::trail::refuse(refused);
        return QString();
    };
    // The user log is part of the save: busy books then save neither.
    save.log = [&](const QString &) { module1::SaveUserLog(QStringLiteral("Edited AP Voucher: ") + voucher); };
    save.saved = [&](const QString &) {
        orl::forms::MsgBox(QStringLiteral("Voucher successfully saved as ") + voucher + QStringLiteral("."),
                           orl::forms::OKOnly, Icon::Information);
    };
    return books::saveDocument(save);
    ORL_RETURNS(false);
}

// ---- Registration ---------------------------------------------------------------

namespace {
// Built with the file's static data; it enters the window registry only when the function below is
// called.
const orl::forms::WindowDef apvEntryReferenceWindow = payables::apBookWindow<frmAPVEntryReference>("frmAPVEntryReference");
} // namespace

void orl_register_books_frmAPVEntryReference()
{
    orl::forms::registerWindow(apvEntryReferenceWindow);
}
