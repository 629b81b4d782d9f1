/*
 * Turns an inventory return to a supplier into an AP credit memo, on top of the manual memo window
 * whose checks and invoice writing it reuses. For a new memo, LoadRR reads the return named by
 * RecordNumber into row 1 of the invoice grid, and UpdateAccountEntries derives the journal lines
 * from that row, so the row must be filled first. The grids then serve as the working store:
 * totals, checks and the save read amounts back from their cells. Save hands its steps to
 * books::saveDocument as callbacks that share a few local flags, and a new memo also writes its
 * number onto the return, which marks it as processed.
 */
#include "books/payables/frmCreditMemoEntrySupplier.h"

#include "books/MoneyTotals.h"
#include "books/payables/VoucherChecks.h"
#include "books/payables/VoucherParts.h"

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
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::Money;
using orl::forms::Icon;

namespace {
// Amounts go into boxes and cells in this one form because module1::Value later reads the same
// text back for the journal, the totals and the save.
QString cell(Money m)
{
    return module1::FormatAmount(m);
}
} // namespace

// The base constructor has already built the common controls, so this one only adds the totals box
// and the Delete Row button. It also points the shared column members at this form's account grid,
// which has a department column between code and description; the base handlers would otherwise
// address the wrong cells.
frmCreditMemoEntrySupplier::frmCreditMemoEntrySupplier(QWidget *parent) : frmCreditMemoEntry(parent)
{
    setObjectName(QStringLiteral("frmCreditMemoEntrySupplier"));
    colDesc_ = sacDesc;
    colDebit_ = sacDebit;
    colCredit_ = sacCredit;
    // The credited voucher and the amount come from the return.
    fromReturn_ = true;
    module1::LockTextBox(txtReference, true);
    module1::LockTextBox(txtAmount, true);

    auto *totals = new QGroupBox(QStringLiteral("Totals"), this);
    auto *t = new QHBoxLayout(totals);
    // Makes one total box: filled by code only, and out of the tab order, so the keyboard moves
    // past it.
    auto box = [totals](const char *name) {
        auto *e = new QLineEdit(totals);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        // Wide enough for the largest total in any regional form.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-000,000,000.00")) + 24);
        return e;
    };
    auto column = [totals, t](const char *caption, QLineEdit *e) {
        auto *v = new QVBoxLayout;
        v->addWidget(new QLabel(QString::fromLatin1(caption), totals));
        v->addWidget(e);
        t->addLayout(v);
    };
    txtDebits = box("txtDebits");
    txtCredits = box("txtCredits");
    txtDifference = box("txtDifference");
    column("Debits", txtDebits);
    t->addWidget(new QLabel(QStringLiteral(" -"), totals));
    column("Credits", txtCredits);
    t->addWidget(new QLabel(QStringLiteral(" ="), totals));
    column("Difference", txtDifference);
    top_->insertWidget(1, totals, 0, Qt::AlignTop);

    cmdDeleteRow = new QPushButton(QStringLiteral("&Delete Row"), this);
    cmdDeleteRow->setObjectName(QStringLiteral("cmdOption3"));
    cmdDeleteRow->setAutoDefault(false);
    cmdDeleteRow->setMinimumWidth(100);
    buttons_->insertWidget(2, cmdDeleteRow);
    // Deleting a row does not first validate the field being left, so a half-typed cell cannot
    // stand in the way of removing its own line.
    orl::forms::setCausesValidation(cmdDeleteRow, false);
    connect(cmdDeleteRow, &QPushButton::clicked, this, [this] { cmdOption_3_Click(); });
    // Filling the list moves its index too. building_ holds the handler back during that time,
    // before the return's row and the totals mean anything.
    connect(cboType, &QComboBox::currentIndexChanged, this, [this] {
        if (!building_)
            orl::trail::guarded([this] { cboType_Click(); })();
    });
    orl::forms::setValidator(cboType, [this](bool &) { cboType_Click(); });
    // An amount that fits may still take a total past the range: the cell
    // refuses it and keeps what was typed.
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, orl::trail::guarded([this](bool &cancel) {
        const qint16 c = grdAccounts->Col();
        // Refused already by the memo's own column check: told once.
        if (cancel || (c != sacDebit && c != sacCredit))
            return;
        // The total is worked out as if the typed amount already stood in its cell. Both columns
        // and their difference must fit, because all three are shown; a debit that fits its own
        // column can still be refused for the difference. Text that is not an amount is left to
        // the other checks.
        if (const std::optional<Money> typed = books::typedAmount(grdAccounts->TextEntry())) {
            const qint16 r = grdAccounts->Row();
            const std::optional<Money> debits = books::columnTotalWith(*grdAccounts, sacDebit, r, c, *typed),
                                       credits = books::columnTotalWith(*grdAccounts, sacCredit, r, c, *typed);
            books::refusedInCell(debits && credits && books::subtracted(debits, *credits), cancel);
        }
    }));
    connect(grdAccounts, &ctlGrid::AfterValidate, this, orl::trail::guarded([this] {
        if (grdAccounts->Col() == sacDebit || grdAccounts->Col() == sacCredit)
            DisplayDebitCredit();
    }));
}

// The order matters: the parameters come first, since the account codes for the proposed journal
// are read from them, and the grids get their columns before Clear_Values writes into those cells.
// building_ spans the list filling so that no journal is rebuilt halfway. TransType is tested only
// after the form has been cleared.
void frmCreditMemoEntrySupplier::Form_Load()
{
    ORL_PROC("frmCreditMemoEntrySupplier.Form_Load");
    module1::Parameters().LoadParameters(module1::Client);
    building_ = true;
    InitGridInvoice();
    InitGrdAccounts();
    InitTerms();
    InitAPType();
    building_ = false;
    Clear_Values();
    if (TransType == u"NEW")
        LoadRR();
    else
        LoadVoucher();
    ORL_ENDS;
}

// Lays out the invoice grid. Columns of zero width are hidden from the user but still hold text:
// the return's record number and that of its free goods travel in the row this way, and
// UpdateAccountEntries passes them on to fetch the item lines.
void frmCreditMemoEntrySupplier::InitGridInvoice()
{
    ORL_PROC("frmCreditMemoEntrySupplier.InitGridInvoice");
    grdInvoice->setCols(11);
    grdInvoice->setRows(2);
    const qint16 widths[11] = {250, 1600, 1600, 1600, 1600, 1700, 1700, 0, 0, 1700, 1700};
    const char *caps[11] = {"", "Invoice #", "RR #", "PO #", "Date", "Amount", "Free Goods", "", "",
                            "Discount Amount", "VAT Amount"};
    for (qint16 c = 0; c < 11; ++c) {
        grdInvoice->SetColWidth(c, widths[c]);
        grdInvoice->SetText(0, c, QString::fromLatin1(caps[c]));
    }
    grdInvoice->SetColumnFilter(sinvAmount, ctlGrid::FilterNumber);
    // From the date to the VAT the figures belong to the return and are locked against typing,
    // because the proposed journal is computed from these cells.
    for (qint16 c = sinvDate; c <= sinvVAT; ++c)
        grdInvoice->SetColumnLock(c, true);
    ORL_RAISES;
}

void frmCreditMemoEntrySupplier::InitGrdAccounts()
{
    ORL_PROC("frmCreditMemoEntrySupplier.InitGrdAccounts");
    grdAccounts->setCols(6);
    grdAccounts->setRows(2);
    const qint16 widths[6] = {0, 1500, 1434, 4000, 1545, 1530};
    const char *caps[6] = {"", "Code", "Dept", "Description", "Debit", "Credit"};
    for (qint16 c = 0; c < 6; ++c) {
        grdAccounts->SetColWidth(c, widths[c]);
        grdAccounts->SetText(0, c, QString::fromLatin1(caps[c]));
    }
    for (qint16 c : {sacCode, sacDept, sacDesc})
        grdAccounts->SetColumnFilter(c, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(sacDebit, ctlGrid::FilterNumber);
    grdAccounts->SetColumnFilter(sacCredit, ctlGrid::FilterNumber);
    grdAccounts->ValidateBlank(sacDept, true);
    // The description starts out locked; EnableGrdAccount(true) opens it once a return has been
    // loaded.
    grdAccounts->SetColumnLock(sacDesc, true);
    ORL_RAISES;
}

// The flag grants editing while SetColumnLock takes the opposite sense, hence the negation. Both
// states are set explicitly, so a call with false locks a description column that an earlier call
// had opened.
void frmCreditMemoEntrySupplier::EnableGrdAccount(bool description)
{
    for (qint16 c : {sacCode, sacDept, sacDebit, sacCredit})
        grdAccounts->SetColumnLock(c, false);
    grdAccounts->SetColumnLock(sacDesc, !description);
}

// The box and PayableTypes must stay parallel, since the save uses the box's index to look up the
// type's code. The extra entry therefore goes to position 1 in both, and a memo saved with it
// carries type code 0. The list must already hold its first entry for that position to exist.
void frmCreditMemoEntrySupplier::InitAPType()
{
    ORL_PROC("frmCreditMemoEntrySupplier.InitAPType");
    // The previous flag is put back instead of false: Form_Load calls this with building_ already
    // set, and the handler must stay quiet until Form_Load itself ends the phase.
    const bool was = building_;
    building_ = true;
    PayableTypes = payables::fillPayableTypeBox(cboType, true);
    // A return to the supplier may book a compound entry instead of one type.
    cboType->insertItem(1, QStringLiteral("(COMPOUND ENTRY)"));
    PayableTypes.insert(PayableTypes.begin() + 1, payables::PayableType{0, QStringLiteral("(COMPOUND ENTRY)"), QString()});
    cboType->setCurrentIndex(0);
    building_ = was;
    ORL_RAISES;
}

// Empties the form for another memo. The stamp goes first, so that nothing entered next is
// compared with a memo that was open before.
void frmCreditMemoEntrySupplier::Clear_Values()
{
    ORL_PROC("frmCreditMemoEntrySupplier.Clear_Values");
    stamp_.clear();
    for (QLineEdit *e : {txtVoucher, txtVendorID, txtAmount, txtPayee})
        e->clear();
    ClearHeader();
    for (QLineEdit *e : {txtDebits, txtCredits, txtDifference})
        e->clear();
    ClearRow(grdInvoice, {sinvNo, sinvDate, sinvAmount});
    ClearRow(grdAccounts, {sacCode, sacDesc, sacDebit, sacCredit});
    ShowNextNumber();
    txtAmount->clear();
    ORL_RAISES;
}

// ---- The return ---------------------------------------------------------------

void frmCreditMemoEntrySupplier::LoadRR()
{
    ORL_PROC("frmCreditMemoEntrySupplier.LoadRR");
    orl::db::Connection &cn = *module1::Connection;
    QString supplier, transNum, transDate, poNumber, rrNumber;
    // Both record numbers are reset because only one of them is set from the header below, and a
    // return that is not found sets neither.
    ReturnRecordNumber.clear();
    FreeGoodsRecordNumber.clear();
    IsDonation = false;
    bool ok = false;
    // RecordNumber is text. When it is not a whole number a Null is bound instead, and since no
    // row equals Null in SQL the query simply finds nothing.
    const qint64 key = RecordNumber.trimmed().toLongLong(&ok);
    orl::db::Recordset h = cn.Open(QStringLiteral("SELECT * FROM INVENTORY..tbInvRRHeader WHERE RecordNumber = ?"),
                                   {ok ? QVariant(key) : QVariant()});
    if (!h.eof()) {
        supplier = h.text(QStringLiteral("SupplierID"));
        transNum = h.text(QStringLiteral("TransNum"));
        // Only the first ten characters are read, the date part of a "yyyy-mm-dd hh:mm:ss" value.
        const QDate d = orl::controls::readDate(h.text(QStringLiteral("TransDate")).left(10));
        transDate = d.isValid() ? orl::controls::shortDate(d) : QString();
        poNumber = h.text(QStringLiteral("PONumber"));
        rrNumber = h.text(QStringLiteral("RRNumber"));
        const int puID = h.Fields(QStringLiteral("PU_ID")).toInt();
        // PU_ID decides how the return is booked. With 4 the net amount is debited to the donation
        // account instead of the payable. With 3 the return itself consists of free goods, and its
        // number goes into the free goods slot; any other value fills the ordinary slot.
        IsDonation = puID == 4;
        if (puID == 3)
            FreeGoodsRecordNumber = RecordNumber;
        else
            ReturnRecordNumber = RecordNumber;
        // The memo takes the return's own date and the box is closed to changes. Without a
        // readable date the box keeps its value and stays as it was.
        if (d.isValid()) {
            dtpInvDate->setDate(d);
            dtpInvDate->setEnabled(false);
        }
    }
    orl::db::Recordset s =
        cn.Open(QStringLiteral("SELECT SupplierName FROM INVENTORY..tbInvSupplier WHERE SupplierID = ?"), {supplier});
    const QString supplierName = s.eof() ? QString() : s.text(QStringLiteral("SupplierName"));
    // Inventory knows suppliers and AP knows vendors; this table links the two. Without a link the
    // vendor stays empty, which is what opens the vendor box and its button further down.
    orl::db::Recordset vs = cn.Open(QStringLiteral("SELECT VendorID FROM VENDSUPPLIER WHERE SupplierID = ?"), {supplier});
    const QString vendor = vs.eof() ? QString() : vs.text(QStringLiteral("VendorID"));

    Money A, D, V, FG;
    orl::db::Recordset amt = cn.Call(QStringLiteral("sp_Filter_Inv_Amount"), {RecordNumber, supplier, QStringLiteral("RS")});
    if (!amt.eof()) {
        A = amt.money(QStringLiteral("TotalNetCost"));
        D = amt.money(QStringLiteral("RRDiscount"));
        V = amt.money(QStringLiteral("RRVAT"));
    }
    // Free goods never lower the payable, so their value is kept apart. A free goods return of
    // 500.00 ends up with A at 0.00 and FG at 500.00, and no payable line is proposed. For an
    // ordinary return, a pending free goods return of the same supplier and transaction number is
    // looked up and its value taken along in this memo.
    if (!FreeGoodsRecordNumber.isEmpty()) {
        FG = A;
        A = Money();
    } else {
        // A pending return is one whose Voucher is Null or empty.
        orl::db::Recordset fg = cn.Open(
            QStringLiteral("SELECT RecordNumber FROM INVENTORY..tbInvRRHeader WHERE SupplierID = ? AND TransNum = ? AND "
                           "Status = 'P' AND NULLIF(Voucher, '') IS NULL AND PU_ID = 3 AND SummaryCode = 'RS' LIMIT 1"),
            {supplier, transNum});
        if (!fg.eof()) {
            FreeGoodsRecordNumber = fg.text(QStringLiteral("RecordNumber"));
            orl::db::Recordset sum = cn.Open(
                QStringLiteral("SELECT COALESCE(SUM(TotalNetCost), 0) AS FG FROM INVENTORY..tbInvRRDetails "
                               "WHERE RecordNumber = ?"),
                {fg.Fields(QStringLiteral("RecordNumber")).toInt()});
            FG = Money::fromRaw(sum.money(QStringLiteral("FG")).raw() + 10).roundHalfAway(2);
        }
    }
    QString credited, apType, termsID;
    // The voucher to credit is found through the original receipt: the return's PO number is
    // matched against the TransNum of the supplier's other headers, corrections left out. If
    // several carry a voucher, the latest by date wins. Without a PO number or a match, nothing is
    // credited and the type and terms keep their first choice.
    if (!poNumber.trimmed().isEmpty()) {
        orl::db::Recordset po = cn.Open(
            QStringLiteral("SELECT Voucher FROM INVENTORY..tbInvRRHeader WHERE SupplierID = ? AND TransNum = ? AND "
                           "CorrectionEntry = 0 AND NULLIF(Voucher, '') IS NOT NULL ORDER BY TransDate DESC LIMIT 1"),
            {supplier, poNumber});
        if (!po.eof())
            credited = po.text(QStringLiteral("Voucher"));
    }
    QString reference;
    CreditedNotOnFile = false;
    if (!credited.isEmpty()) {
        orl::db::Recordset ap = cn.Open(QStringLiteral("SELECT APType, TermsID FROM AP WHERE Voucher = ?"), {credited});
        if (ap.eof()) {
            CreditedNotOnFile = true;
            orl::forms::MsgBox(QStringLiteral("AP Voucher ") + credited.trimmed() +
                                   QStringLiteral(", which this return credits, is not on file. The return cannot be "
                                                  "posted."),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        } else {
            apType = ap.text(QStringLiteral("APType"));
            termsID = ap.text(QStringLiteral("TermsID"));
        }
        reference = credited;
        // The reference box may show the printed voucher number while CreditedVoucher keeps the AP
        // number itself. The save of a new memo tests the balance against CreditedVoucher, so the
        // text on screen must not replace it.
        if (module1::Parameters().UsePrintVoucher()) {
            orl::db::Recordset p2 = cn.Open(QStringLiteral("SELECT PrintVoucher FROM AP2 WHERE Voucher = ?"), {credited});
            if (!p2.eof() && !p2.text(QStringLiteral("PrintVoucher")).trimmed().isEmpty())
                reference = p2.text(QStringLiteral("PrintVoucher"));
        }
    }
    CreditedVoucher = credited;
    txtVendorID->setText(vendor);
    txtVendorID->setEnabled(vendor.isEmpty());
    cmdVendID->setEnabled(vendor.isEmpty());
    txtReference->setText(reference);
    // Choosing a type can fire cboType_Click and rebuild the journal from a row not yet filled.
    // That does no harm at this point, because the row is written below and UpdateAccountEntries
    // runs again after it.
    if (module1::IsNumeric(apType))
        SetType(qint16(apType.toInt()));
    if (!termsID.trimmed().isEmpty())
        SetTerm(termsID);
    txtPayee->setText(supplierName);
    grdInvoice->SetText(1, sinvNo, transNum);
    grdInvoice->SetText(1, sinvPO, poNumber);
    grdInvoice->SetText(1, sinvRR, rrNumber);
    grdInvoice->SetText(1, sinvDate, transDate);
    grdInvoice->SetText(1, sinvAmount, cell(A));
    grdInvoice->SetText(1, sinvFree, cell(FG));
    grdInvoice->SetText(1, sinvReturnRec, ReturnRecordNumber);
    grdInvoice->SetText(1, sinvFreeRec, FreeGoodsRecordNumber);
    grdInvoice->SetText(1, sinvDiscount, cell(D));
    grdInvoice->SetText(1, sinvVAT, cell(V));
    txtAmount->setText(cell(A));
    lblTotInvoice->setText(cell(A));
    // This must follow the cells above: the proposal reads the amounts and the two record numbers
    // from row 1 of the grid, not from the variables here.
    UpdateAccountEntries();
    EnableGrdAccount(true);
    ComputeDRCR();
    ORL_RAISES;
}

// Writes into the last row, which must be blank, and then adds a new blank one, so calls can
// follow each other without counting. With 2 rows the line goes to row 1 and the grid grows to 3;
// the next goes to row 2. The opposite side is emptied, so a line has either a debit or a credit.
// A code unknown to the chart still gets its line, under the fallback title.
void frmCreditMemoEntrySupplier::addLine(const QString &code, Money amount, bool debit, const QString &fallback)
{
    const qint16 r = qint16(grdAccounts->Rows() - 1);
    grdAccounts->SetText(r, sacCode, code);
    clsAccount account;
    account.Search(code, QStringLiteral("ALL"));
    grdAccounts->SetText(r, sacDept, QString());
    grdAccounts->SetText(r, sacDesc, account.Found ? account.AccountTitle : fallback);
    grdAccounts->SetText(r, debit ? sacDebit : sacCredit, cell(amount));
    grdAccounts->SetText(r, debit ? sacCredit : sacDebit, QString());
    grdAccounts->setRows(qint16(r + 2));
}

// Proposes the journal from row 1 of the invoice grid, replacing the lines that stand there.
// Debits are the payable (or donation), the discount and the free goods; credits are one line per
// returned item and the input VAT. Because the cells are its source, it can run again after a
// change of type without reading the return header anew.
void frmCreditMemoEntrySupplier::UpdateAccountEntries()
{
    ORL_PROC("frmCreditMemoEntrySupplier.UpdateAccountEntries");
    const Money A = module1::Value(grdInvoice->GetText(1, sinvAmount));
    const Money FG = module1::Value(grdInvoice->GetText(1, sinvFree));
    const Money D = module1::Value(grdInvoice->GetText(1, sinvDiscount));
    const Money V = module1::Value(grdInvoice->GetText(1, sinvVAT));
    // The return's amount is its net cost: its VAT included, as a purchase's
    // is, and its discount already taken off. The payable comes down by it;
    // the discount line gives the discount back, so the goods go out at their
    // cost before discount, less the VAT.
    const Money net = A;
    clsParameters &p = module1::Parameters();
    // The grid is cut back to one emptied row because addLine starts from the last row and expects
    // it blank.
    grdAccounts->setRows(2);
    for (qint16 c = sacCode; c <= sacCredit; ++c)
        grdAccounts->SetText(1, c, QString());
    // Zero amounts get no line. A return of free goods alone therefore has no payable line, and
    // SaveChecks then finds no AP account in the journal unless one is typed in.
    if (!net.isZero())
        addLine(IsDonation ? p.DonationCode() : module1::APAcct, net, true);
    if (!D.isZero())
        addLine(p.PurchaseDiscountCode(), D, true);
    if (!FG.isZero())
        addLine(p.FreeGoodsCode(), FG, true);
    orl::db::Recordset items = module1::Connection->Call(
        QStringLiteral("sp_Load_RRDetails"),
        {grdInvoice->GetText(1, sinvReturnRec), grdInvoice->GetText(1, sinvFreeRec)});
    // Each line's goods to the cent, net of its VAT; the input tax is what
    // the lines' VAT adds up to, so that the journal tallies to the cent.
    Money vat = V;
    bool anyItem = false;
    // Worked through with one item of net cost 112.00, VAT 12 and discount 10.00: the goods are
    // 100.00, so the credits are 110.00 for the goods and 12.00 for VAT. The debits are 112.00 for
    // the payable and 10.00 for the discount, 122.00 on both sides.
    for (; !items.eof(); items.MoveNext()) {
        const Money lineNet = items.money(QStringLiteral("TotalNetCost"));
        const double rate = items.Fields(QStringLiteral("VAT")).toDouble();
        // The rate is a percentage contained in the net cost. At 12 percent a net of 100.00 gives
        // goods of 89.29, and the VAT is the remainder, 10.71; taking the remainder instead of
        // rounding the tax separately keeps the two adding up to the net. Without a rate the whole
        // net counts as goods.
        const Money goods =
            rate > 0 ? lineNet.dividedBy(1.0 + rate / 100.0, orl::Rounding::HalfEven).roundHalfEven(2) : lineNet;
        // The header's VAT stands only when the return has no item lines. The first item drops it,
        // and the sum of the lines' own VAT takes its place.
        if (!anyItem)
            vat = Money();
        anyItem = true;
        vat += lineNet - goods;
        addLine(items.text(QStringLiteral("PurchaseCode")), goods + items.money(QStringLiteral("Discount")), false,
                (items.text(QStringLiteral("ItemClassificationName")) + QStringLiteral(" - ") +
                 items.text(QStringLiteral("Location")))
                    .toUpper());
    }
    if (!vat.isZero())
        addLine(module1::VATCode, vat, false);
    txtAmount->setText(cell(net));
    ORL_RAISES;
}

void frmCreditMemoEntrySupplier::cboType_Click()
{
    ORL_PROC("frmCreditMemoEntrySupplier.cboType_Click");
    UpdateAccountEntries();
    DisplayDebitCredit();
    ORL_ENDS;
}

// Refreshes the three boxes after an edit. Lines without an account code are left out, as they are
// when the journal is written. The running totals are optional values, so a sum past the money
// range can be told from a real figure before it is made fit for display.
void frmCreditMemoEntrySupplier::DisplayDebitCredit()
{
    std::optional<Money> debits = Money(), credits = Money();
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        if (grdAccounts->GetText(r, sacCode).trimmed().isEmpty())
            continue;
        debits = books::added(debits, module1::Value(grdAccounts->GetText(r, sacDebit)));
        credits = books::added(credits, module1::Value(grdAccounts->GetText(r, sacCredit)));
    }
    const Money d = books::fitting(debits), c = books::fitting(credits);
    txtDebits->setText(cell(d));
    txtCredits->setText(cell(c));
    txtDifference->setText(cell(books::fitting(d.minus(c))));
}

// Totals the freshly proposed journal. Unlike DisplayDebitCredit it makes no test of the account
// code here. Row 0 and column 0 name a cell outside the totalled columns, so no line's amount is
// replaced in the sum.
void frmCreditMemoEntrySupplier::ComputeDRCR()
{
    // The cells are written in the regional form; the one reader reads them back.
    const Money debits = books::fitting(books::columnTotalWith(*grdAccounts, sacDebit, 0, 0, Money()));
    const Money credits = books::fitting(books::columnTotalWith(*grdAccounts, sacCredit, 0, 0, Money()));
    txtDebits->setText(cell(debits));
    txtCredits->setText(cell(credits));
    txtDifference->setText(cell(books::fitting(debits.minus(credits))));
}

// ---- Buttons ------------------------------------------------------------------

void frmCreditMemoEntrySupplier::cmdOption_3_Click()
{
    ORL_PROC("frmCreditMemoEntrySupplier.cmdOption_3_Click");
    const qint16 r = grdAccounts->Row();
    // Row 0 is the heading, so there is no line to delete.
    if (r < 1)
        return;
    if (orl::forms::MsgBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::YesNo, Icon::Question,
                           QStringLiteral("Warning!")) != orl::forms::Yes)
        return;
    // The last row is emptied and kept, so the grid always has a line to type in. With 2 rows the
    // only line is row 1, which is also the last. Rows above it are removed outright.
    if (r == grdAccounts->Rows() - 1) {
        for (qint16 c = sacCode; c <= sacCredit; ++c)
            grdAccounts->SetText(r, c, QString());
    } else {
        grdAccounts->RemoveRow(r);
    }
    // The totals otherwise follow edits of the debit and credit cells, and a deletion is not one,
    // so they are recounted here.
    DisplayDebitCredit();
    ORL_ENDS;
}

// Puts the next series number into the box without claiming it. proposed_ remembers it, so that
// SaveChecks can tell this suggestion from a number the user typed. The form is cleared first,
// because clearing also empties the number box.
void frmCreditMemoEntrySupplier::cmdOption_1_Click()
{
    ORL_PROC("frmCreditMemoEntrySupplier.cmdOption_1_Click");
    module1::SaveUserLog(QStringLiteral("Ignore changes in Credit Memo"));
    Clear_Values();
    proposed_ = module1::GetNextCreditMemo();
    txtVoucher->setText(proposed_);
    txtVoucher->setFocus();
    ORL_ENDS;
}

// ---- Editing ------------------------------------------------------------------

void frmCreditMemoEntrySupplier::txtVoucher_Validate(bool &cancel)
{
    frmCreditMemoEntry::txtVoucher_Validate(cancel);
}

void frmCreditMemoEntrySupplier::LoadVoucher()
{
    ORL_PROC("frmCreditMemoEntrySupplier.LoadVoucher");
    const QString number = txtVoucher->text().trimmed();
    if (!module1::Connection->Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {number}).eof())
        LoadMemo(number);
    txtVoucher->setEnabled(false);
    ORL_ENDS;
}

// Fills the form from a saved memo: its AP row, its journal lines and its invoice lines. A number
// no longer in AP leaves the fields alone and drops the stamp just taken, so there is nothing to
// compare with.
void frmCreditMemoEntrySupplier::LoadMemo(const QString &number)
{
    ORL_PROC("frmCreditMemoEntrySupplier.LoadMemo");
    orl::db::Connection &cn = *module1::Connection;
    // Read before the memo, so a save made elsewhere while it loads still counts.
    stamp_.load(number);
    orl::db::Recordset ap = cn.Open(QStringLiteral("SELECT * FROM AP WHERE Voucher = ?"), {number});
    if (ap.eof()) {
        stamp_.clear();
        return;
    }
    TransType = QStringLiteral("EDIT");
    // Marks the number as already opened, the state the number box's own check keeps.
    checkedNumber_ = number;
    lblTransType->setText(QStringLiteral("Edit Voucher"));
    const QDate date = orl::controls::readDate(ap.text(QStringLiteral("VoucherDate")).left(10));
    if (date.isValid())
        dtpInvDate->setDate(date);
    txtVendorID->setText(ap.text(QStringLiteral("VendorID")));
    txtPayee->setText(ap.text(QStringLiteral("Payee")));
    txtDescription->setPlainText(ap.text(QStringLiteral("Particular")));
    SetTerm(ap.text(QStringLiteral("TermsID")));
    // Choosing the type can fire cboType_Click, which rewrites both the journal and the amount.
    // The stored amount and lines must therefore be loaded after this call, or the proposal would
    // overwrite them.
    SetType(qint16(ap.Fields(QStringLiteral("APType")).toInt()));
    // AP keeps a memo as a negative amount while the window shows it positive: a stored -150.00
    // appears as 150.00, and the save turns the sign back.
    txtAmount->setText(cell(-ap.money(QStringLiteral("Amount"))));
    const QDate due = orl::controls::readDate(ap.text(QStringLiteral("DueDate")).left(10));
    if (due.isValid())
        dtpDueDate->setDate(due);

    grdAccounts->setRows(2);
    qint32 r = 0;
    orl::db::Recordset dt = cn.Open(QStringLiteral("SELECT Code, Dept, Description, Debit, Credit FROM APDT "
                                                   "WHERE Voucher = ? ORDER BY SeqNo"),
                                    {number.trimmed()});
    for (; !dt.eof(); dt.MoveNext()) {
        ++r;
        // The grid starts with room for one line and grows only when needed: the first line uses
        // row 1, the second raises the row count to 3.
        if (r >= grdAccounts->Rows())
            grdAccounts->setRows(qint16(r + 1));
        grdAccounts->SetText(qint16(r), 0, QStringLiteral("*"));
        grdAccounts->SetText(qint16(r), sacCode, dt.text(QStringLiteral("Code")));
        grdAccounts->SetText(qint16(r), sacDept, dt.text(QStringLiteral("Dept")));
        grdAccounts->SetText(qint16(r), sacDesc, dt.text(QStringLiteral("Description")));
        grdAccounts->SetText(qint16(r), sacDebit, cell(dt.money(QStringLiteral("Debit"))));
        grdAccounts->SetText(qint16(r), sacCredit, cell(dt.money(QStringLiteral("Credit"))));
    }
    grdAccounts->setRow(1);
    DisplayDebitCredit();

    // Every invoice line: a save replaces them all.
    grdInvoice->setRows(2);
    r = 0;
    orl::db::Recordset inv = cn.Open(QStringLiteral("SELECT Invoice, RR, PO, InvDate, Amount, FGAmount FROM INVOICE "
                                                    "WHERE APVoucher = ? ORDER BY SeqNo"),
                                     {number});
    for (; !inv.eof(); inv.MoveNext()) {
        ++r;
        if (r >= grdInvoice->Rows())
            grdInvoice->setRows(qint16(r + 1));
        grdInvoice->SetText(qint16(r), 0, QStringLiteral("*"));
        grdInvoice->SetText(qint16(r), sinvNo, inv.text(QStringLiteral("Invoice")));
        grdInvoice->SetText(qint16(r), sinvRR, inv.text(QStringLiteral("RR")));
        grdInvoice->SetText(qint16(r), sinvPO, inv.text(QStringLiteral("PO")));
        const QDate d = orl::controls::readDate(inv.text(QStringLiteral("InvDate")).left(10));
        grdInvoice->SetText(qint16(r), sinvDate, d.isValid() ? orl::controls::shortDate(d) : QString());
        grdInvoice->SetText(qint16(r), sinvAmount, cell(inv.money(QStringLiteral("Amount"))));
        // A Null is not written as 0.00, so a line without a free goods amount stays distinct from
        // one where it is zero.
        if (!inv.Fields(QStringLiteral("FGAmount")).IsNull())
            grdInvoice->SetText(qint16(r), sinvFree, cell(inv.money(QStringLiteral("FGAmount"))));
    }
    grdInvoice->setRow(1);
    if (r > 0)
        DisplayTotInvoice();
    ORL_RAISES;
}

// ---- Save ---------------------------------------------------------------------

void frmCreditMemoEntrySupplier::cmdOption_0_Click()
{
    ORL_PROC("frmCreditMemoEntrySupplier.cmdOption_0_Click");
    // The hourglass starts deferred; SaveChecks shows it only after the field, tally and period
    // checks have passed.
    orl::forms::Hourglass cursor(orl::forms::Hourglass::Deferred);
    bool fromSeries = false, exists = false, trade = false;
    QString typed;
    orl::db::Connection &cn = *module1::Connection;
    books::DocumentSave save;
    save.checks = [&] {
        if (!SaveChecks(cursor, fromSeries, typed, exists, trade))
            return false;
        // A new memo compares nothing; one opened for editing, the stamp it was read with.
        if (!exists)
            stamp_.clear();
        return true;
    };
    save.guard = [&] { return exists ? MemoChangedMeanwhile(typed) : QString(); };
    save.stamp = &stamp_;
    save.right = QStringLiteral("AP");
    // The series number is drawn here, at save time, and can differ from the one shown on screen
    // if another memo was saved in between. A new memo's number is tested and then claimed; an
    // edited memo keeps its number and skips both.
    save.number = [&] {
        const QString number = fromSeries ? module1::GetNextCreditMemo() : typed;
        if (!exists) {
            if (const QString taken = NumberTaken(number); !taken.isEmpty())
                books::refuseSave(taken);
            module1::ClaimNewNumber(module1::NumberedBook::APVoucher, number);
        }
        return number;
    };
    save.write = [&](const QString &number) -> QString {
        const QDate date = dtpInvDate->date();
        const QString period = module1::GetPeriod(date);
        // The lists' indexes address PaymentTerms and PayableTypes directly. No selection gives
        // -1, which is raised to 0, and an index beyond the list yields 0 instead of reading past
        // its end.
        const size_t term = size_t(std::max(0, cboTerms->currentIndex()));
        const size_t type = size_t(std::max(0, cboType->currentIndex()));
        const qint64 termsID = term < PaymentTerms.size() ? PaymentTerms[term].TermsID.toLongLong() : 0;
        const qint64 apType = type < PayableTypes.size() ? PayableTypes[type].Code : 0;
        // A memo credits no more than its voucher still owes, read now: its
        // payments and the other live memos on it as they stand.
        const QString credited = exists ? cn.Open(QStringLiteral("SELECT Reference FROM AP WHERE Voucher = ?"), {number})
                                              .text(QStringLiteral("Reference"))
                                              .trimmed()
                                        : CreditedVoucher.trimmed();
        // A voucher cancelled or deleted meanwhile owes nothing to credit.
        if (const QString gone = CreditedChangedMeanwhile(credited, QString()); !gone.isEmpty())
            return gone;
        // The memo's own number is passed so that its earlier amount does not count against it
        // when it is edited. For a voucher of 1,000.00 with 400.00 paid and 100.00 in another live
        // memo, this one may credit up to 500.00.
        if (const QString beyond = CreditBeyondBalance(credited, number, module1::Value(txtAmount->text()));
            !beyond.isEmpty())
            orl::trail::refuse(beyond);
        // The department goes where the vouchers keep it; the credited voucher
        // is the memo's reference.
        Module2::Query_Update_AP(txtVendorID->text(), number, date.toString(QStringLiteral("yyyy-MM-dd")), termsID,
                                 dtpDueDate->date().toString(QStringLiteral("yyyy-MM-dd")), txtDescription->toPlainText(),
                                 -module1::Value(txtAmount->text()), txtPayee->text(), period, module1::EmployeeCode, trade,
                                 apType, false, QString(), false, QString(), QString(), QString(), QString(), false, false,
                                 false, false, false, false, QString())
            .Execute();
        cn.Execute(QStringLiteral("UPDATE AP SET Reference = ? WHERE Voucher = ?"),
                   {exists ? txtReference->text() : (CreditedVoucher.isEmpty() ? txtReference->text() : CreditedVoucher),
                    number});
        // The old lines are deleted and the grid's lines inserted afresh, so a line deleted on
        // screen also disappears from the table. Blank rows are skipped, yet each line goes in
        // with its own grid row number: gaps are possible, but the order holds.
        Module2::Query_Delete_APDT(number).Execute();
        for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
            const QString code = grdAccounts->GetText(r, sacCode).trimmed();
            if (code.isEmpty())
                continue;
            // A proposed line takes the purchase account of the goods'
            // class, which nothing has checked against the chart.
            if (cn.Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ?"), {code}).eof())
                orl::trail::refuse(QStringLiteral("Account %1 on line #%2 is not in the chart of accounts. Nothing was saved.")
                                       .arg(code)
                                       .arg(r));
            Module2::Query_Insert_APDT(number, grdAccounts->GetText(r, sacCode).trimmed(), QString(),
                                       grdAccounts->GetText(r, sacDesc).trimmed(),
                                       module1::Value(grdAccounts->GetText(r, sacDebit)).roundHalfEven(2),
                                       module1::Value(grdAccounts->GetText(r, sacCredit)).roundHalfEven(2), period, r)
                .Execute();
        }
        WriteMemoInvoices(number, period, sinvNo, sinvDate, sinvAmount);
        // The counter moves only when the number came from the series; a typed number leaves it
        // alone. The first two characters, the "CM", are cut off before counting: after CM000123
        // the stored next number is 124.
        if (fromSeries)
            cn.Execute(QStringLiteral("UPDATE SYS SET CreditMemo = ?"), {QVariant::fromValue<qint64>(number.mid(2).toLongLong() + 1)});
        // Only a new memo stamps, and only its own return, once: a return another
        // memo took meanwhile stops the save.
        if (!exists) {
            bool ok = false;
            const qint64 key = RecordNumber.trimmed().toLongLong(&ok);
            // Test and stamp are one statement, so two workstations cannot both take the same
            // return. The second finds the voucher filled, changes 0 rows and is refused with the
            // first memo's number. A record number that is not numeric is bound as Null, matches
            // nothing and is refused as well.
            const int changed = cn.Execute(QStringLiteral("UPDATE INVENTORY..tbInvRRHeader SET Voucher = ? "
                                                          "WHERE NULLIF(Voucher, '') IS NULL AND RecordNumber = ?"),
                                           {number, ok ? QVariant(key) : QVariant()});
            if (changed != 1) {
                orl::db::Recordset held = cn.Open(
                    QStringLiteral("SELECT Voucher FROM INVENTORY..tbInvRRHeader WHERE RecordNumber = ?"),
                    {ok ? QVariant(key) : QVariant()});
                return QStringLiteral("This return (Record Number: %1) was already processed in a previous credit memo "
                                      "(%2). Nothing was saved.")
                    .arg(RecordNumber, held.eof() ? QString() : held.text(QStringLiteral("Voucher")).trimmed());
            }
        }
        return QString();
    };
    // A refusal is shown after the rollback, not under the save's lock.
    save.refused = [&cursor](const QString &refused) {
        cursor.restore();
        orl::forms::MsgBox(refused, orl::forms::OKOnly, Icon::Exclamation);
    };
    // The box is updated with the number actually saved, since a series number is only settled
    // during the save.
    save.saved = [&](const QString &number) {
        txtVoucher->setText(number);
        module1::SaveUserLog((exists ? QStringLiteral("Edited Credit Memo: ") : QStringLiteral("Created Credit Memo: ")) +
                             number);
        orl::forms::MsgBox(number + QStringLiteral(" successfully saved."), orl::forms::OKOnly, Icon::Information);
    };
    // After a refusal or a failed check the window stays open with its entries; only a completed
    // save closes it.
    if (!books::saveDocument(save))
        return;
    accept();
    ORL_ENDS;
}

// Runs the checks that need the user, before anything is written. The flags for number and
// existence are set only near the end, so after an early refusal they still hold the caller's
// values. The steps inside the save test again what may change while a question is open.
bool frmCreditMemoEntrySupplier::SaveChecks(orl::forms::Hourglass &cursor, bool &fromSeries, QString &typed, bool &exists,
                                            bool &trade)
{
    ORL_PROC("frmCreditMemoEntrySupplier.SaveChecks");
    if (!payables::mayChangeAPBook(true))
        return false;
    // Every field the save stores passes its own check first, however Save was reached.
    if (!orl::forms::validateFields(this))
        return false;
    const QDate date = dtpInvDate->date();
    const bool series = chkNew->isChecked();
    // With the series ticked, an account code on any row is enough. With a typed number, the first
    // row must have a code as well and the number box must not be empty.
    bool anyLine = false;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r)
        if (!grdAccounts->GetText(r, sacCode).trimmed().isEmpty())
            anyLine = true;
    // A memo without a journal line would lower the payable without a trace in the ledger.
    if ((!series && (grdAccounts->GetText(1, sacCode).trimmed().isEmpty() || txtVoucher->text().trimmed().isEmpty())) ||
        !anyLine)
        return payables::refused(
            QStringLiteral("Please check CM No. and Account Entries! Any one of them should not be blank!"),
                                 Icon::Exclamation, grdAccounts);
    // The accounts are checked before the totals: once no amount stands without an account, the
    // sums below cover the same lines the save will write, since it skips rows without a code. The
    // header check insists on the "CM" prefix only for a typed number.
    if (!MemoAccountsNamed(sacCode, sacDebit, sacCredit) || !MemoHeaderChecked(!series))
        return false;
    Money debits, credits;
    trade = false;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        debits += module1::Value(grdAccounts->GetText(r, sacDebit));
        credits += module1::Value(grdAccounts->GetText(r, sacCredit));
        // One line on the payables account is enough to set the flag, which the write step stores
        // with the AP row.
        if (grdAccounts->GetText(r, sacCode) == module1::APAcct)
            trade = true;
    }
    if (debits != credits)
        return payables::refused(QStringLiteral("Total Debit and and Total Credit do not tally!"),
                                 Icon::Exclamation, grdAccounts);
    // A memo in a closed month would never reach the ledger.
    if (modPeriod::CheckPeriodDate(date, 0) == 2)
        return payables::refused(QStringLiteral("This period is already closed. Please use current date."),
                                 Icon::Information);

    cursor.show();
    // A number "&Ignore" proposed is the series' number: it is drawn again.
    fromSeries = series || (!proposed_.isEmpty() && txtVoucher->text().trimmed() == proposed_);
    typed = txtVoucher->text().trimmed();
    // A series number counts as new without a look at the table, so it never leads to the
    // overwrite question. Should another document hold it after all, NumberTaken refuses it during
    // the save.
    exists = !fromSeries &&
                        !module1::Connection->Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {typed}).eof();
    if (exists && orl::forms::MsgBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"),
                                     orl::forms::YesNo, Icon::Question, QStringLiteral("Warning!")) != orl::forms::Yes) {
        // Declining the overwrite ends the save before anything is written and returns the user to
        // the journal lines.
        grdAccounts->setFocus();
        return false;
    }
    return true;
    ORL_RAISES;
}
