/*
 * Runs a modal dialog that looks up one AP voucher by number, shows its header and detail rows,
 * and can stamp it as approved. ShowDialog sets the controls up through Form_Load and then waits;
 * after that txtVoucher_Validate is the hub: it finds the voucher, keeps its key in LoadedVoucher
 * and calls the Load methods, which read that key and fill one grid apiece. Totals are worked out
 * from the text already in the grids, so a grid must be filled before its total is taken.
 * cmdApproveForPayment_Click writes by LoadedVoucher, and ShowNext empties the window.
 */
#include "books/payables/frmAPVVerify.h"

#include "books/GridHeadings.h"
#include "books/LookupDialog.h"
#include "books/payables/clsAP.h"
#include "books/payables/VoucherFrame.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modReports.h"

#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Only the first ten characters are read, so a stored "2024-03-05 00:00:00" is parsed as
// "2024-03-05". Text that does not parse as a date gives an empty string, and the box or cell
// stays blank.
QString apvVerifyDate(const QString &stored)
{
    const QDate d = orl::controls::readDate(stored.left(10));
    return d.isValid() ? orl::controls::shortDate(d) : QString();
}

// Cuts white space from the end only; leading blanks stay part of the code. The argument is a
// copy, so the caller's text is not changed. The isEmpty test must come first, since back() may
// not be called on an empty string.
QString apvVerifyRTrim(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// A null field is not singled out here; a caller that wants a blank cell for null, as LoadAPVendor
// does for the gross, must test for it first.
QString apvVerifyAmount(const orl::db::Field &f) { return module1::FormatAmount(f.toMoney()); }

// A display grid: one caption row, columns of the given widths, all but
// those in `open` locked.
void apvVerifySetUp(ctlGrid *g, std::initializer_list<books::GridHeading> columns,
                    std::initializer_list<qint16> open = {})
{
    books::setHeadings(g, columns);
    // Column 0 is left out of the locking. The positions in `open` count from 0 as the grid does,
    // so {1, 3, 6, 7} in InitGrdWTax leaves Tax Code, Amount, SSS and Medicare unlocked.
    for (qint16 c = 1; c < g->Cols(); ++c)
        if (std::find(open.begin(), open.end(), c) == open.end())
            g->SetColumnLock(c, true);
    g->setRows(2);
}

// Shrinks the grid to the caption row and one data row, then blanks that row. The rows of a longer
// voucher go with the shrinking, so a load that finds nothing leaves an empty line and not the
// previous voucher's figures.
void apvVerifyEmpty(ctlGrid *g)
{
    g->setRows(2);
    for (qint16 c = 0; c < g->Cols(); ++c)
        g->SetText(1, c, QString());
}

// Row r of the source: the grid grows to hold it.
void apvVerifyRow(ctlGrid *g, qint16 r)
{
    // With two rows, r = 1 fits as it is and r = 2 makes the grid three rows high. Callers go up
    // one row at a time, starting from apvVerifyEmpty. The cast is needed because r + 1 is an int.
    if (r >= g->Rows())
        g->setRows(qint16(r + 1));
}

} // namespace

// Builds the controls and wires them, but gives the grids no columns; Form_Load does that once it
// has read the parameters.
frmAPVVerify::frmAPVVerify(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAPVVerify"));
    setWindowTitle(QStringLiteral("AP Voucher Verification"));
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *header = new QGroupBox(this);
    auto *g = new QGridLayout(header);
    auto field = [this](const char *name) { return books::shownField(this, name); };
    txtVoucher = new QLineEdit(this);
    txtVoucher->setObjectName(QStringLiteral("txtVoucher"));
    cmdAPVfind = new QPushButton(QStringLiteral("..."), this);
    cmdAPVfind->setFixedWidth(30);
    txtInvDate = field("txtInvDate");
    txtAmount = field("txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    txtVendorID = field("txtVendorID");
    txtPayableType = field("txtPayableType");
    txtTerms = field("txtTerms");
    txtPayee = field("txtPayee");
    txtDescription = field("txtDescription");
    txtApprovedDate = field("txtApprovedDate");
    lblPayableType = new QLabel(QStringLiteral("Payable Type"), this);
    lblTerms = new QLabel(QStringLiteral("Terms"), this);
    auto *voucherRow = new QHBoxLayout;
    voucherRow->addWidget(txtVoucher);
    voucherRow->addWidget(cmdAPVfind);
    // The payable type's and the terms' labels are the window's own: the
    // parameters hide them with their boxes.
    g->addWidget(lblPayableType, 0, 2);
    g->addWidget(txtPayableType, 0, 3);
    g->addWidget(lblTerms, 1, 2);
    g->addWidget(txtTerms, 1, 3);
    payables::FrameBoxes{this}.place(g, {{"Voucher No.", voucherRow, 0, 0},
                                         {"Date", txtInvDate, 1, 0},
                                         {"Amount", txtAmount, 2, 0},
                                         {"Vendor ID", txtVendorID, 3, 0},
                                         {"Payee", txtPayee, 2, 2},
                                         {"Particulars", txtDescription, 4, 0, 1, 3},
                                         {"Date Approved", txtApprovedDate, 5, 0}});
    left->addWidget(header);

    tabVoucher = new QTabWidget(this);
    // Wraps a grid in a tab page and returns the tab's index. With a null totalCaption no total
    // line is built and `total` is not written through, which is why the two pages without a total
    // may pass nullptr for both.
    auto page = [this](QWidget *grid, const char *caption, const char *totalCaption, QLabel **total) {
        auto *w = new QWidget(this);
        auto *v = new QVBoxLayout(w);
        v->addWidget(grid);
        if (totalCaption) {
            auto *h = new QHBoxLayout;
            h->addStretch();
            h->addWidget(new QLabel(QString::fromLatin1(totalCaption), w));
            *total = new QLabel(w);
            (*total)->setMinimumWidth(120);
            (*total)->setAlignment(Qt::AlignRight);
            h->addWidget(*total);
            v->addLayout(h);
        }
        return tabVoucher->addTab(w, QString::fromLatin1(caption));
    };
    grdInvoice = new ctlGrid(this);
    grdPayables = new ctlGrid(this);
    grdAccounts = new QTableWidget(this);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    grdAccounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAccounts->verticalHeader()->hide();
    grdLedger = new ctlGrid(this);
    grdWTax = new ctlGrid(this);
    grdInvoice->setObjectName(QStringLiteral("grdInvoice"));
    grdPayables->setObjectName(QStringLiteral("grdPayables"));
    grdLedger->setObjectName(QStringLiteral("grdLedger"));
    grdWTax->setObjectName(QStringLiteral("grdWTax"));
    page(grdInvoice, "References", "Total Invoices", &lblTotInvoice);
    page(grdPayables, "Payable List", "Total Payables", &lblTotPayables);
    page(grdAccounts, "Account Entries", nullptr, nullptr);
    page(grdLedger, "Ledger", nullptr, nullptr);
    // This index is kept because Form_Load shows or hides the tab by it.
    wtaxTab_ = page(grdWTax, "Withholding Tax", "Total Withholding Tax", &lblWTax);
    left->addWidget(tabVoucher, 1);
    outer->addLayout(left, 1);

    auto *buttons = new QVBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdApproveForPayment = new QPushButton(QStringLiteral("&Approve for payment"), this);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *b : {cmdOK, cmdApproveForPayment, cmdExit}) {
        // Push buttons in a QDialog are auto-default, so Enter in a text box could click one of
        // them; turning this off leaves Enter to enterMovesNext.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);

    // An apostrophe yields a null character in place of the key, and other keys pass through
    // upperCaseKey, so a typed number is searched in the case that function returns.
    orl::forms::setKeyFilter(txtVoucher, [](QChar c) { return c == u'\'' ? QChar() : orl::forms::upperCaseKey(c); });
    orl::forms::enterMovesNext(txtVoucher);
    // The check is reached through this hook, through the picker and from the approve button, so
    // txtVoucher_Validate must not assume that the focus is just leaving the box.
    orl::forms::setValidator(txtVoucher, [this](bool &cancel) { txtVoucher_Validate(cancel); });
    // Close is exempt from the voucher check, so a number that fails it does not keep the user
    // from leaving the window.
    orl::forms::setCausesValidation(cmdExit, false);
    // A click on "..." searches what is typed, as it stands; reaching it by
    // Enter or Tab looks the number up.
    orl::forms::setLookupButton(txtVoucher, cmdAPVfind);
    connect(cmdAPVfind, &QPushButton::clicked, this, [this] { cmdAPVfind_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdApproveForPayment, &QPushButton::clicked, this, [this] { cmdApproveForPayment_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

// Form_Load has to run before the modal loop starts: it sets the columns and clears the window,
// and no other method of this class calls it.
void frmAPVVerify::ShowDialog()
{
    ORL_PROC("frmAPVVerify.ShowDialog");
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

void frmAPVVerify::Form_Load()
{
    ORL_PROC("frmAPVVerify.Form_Load");
    const clsParameters &p = module1::Parameters();
    lblPayableType->setVisible(p.EnablePayableTypeEntryInAP());
    txtPayableType->setVisible(p.EnablePayableTypeEntryInAP());
    lblTerms->setVisible(p.EnableTermsEntryInAP());
    txtTerms->setVisible(p.EnableTermsEntryInAP());
    // The flag is kept in a member because Clear_Values and txtVoucher_Validate must follow the
    // same choice: with withholding off, the grid gets no columns here and is neither cleared nor
    // loaded later.
    wtaxOn_ = p.EnableWTaxEntryinAP();
    tabVoucher->setTabVisible(wtaxTab_, wtaxOn_);
    InitGrdInvoice();
    // InitVoucherPayable sets up grdLedger, and InitPayable sets up grdPayables.
    InitVoucherPayable();
    InitPayable();
    if (wtaxOn_)
        InitGrdWTax();
    grdAccounts->setColumnCount(4);
    grdAccounts->setHorizontalHeaderLabels({QStringLiteral("Account Code"), QStringLiteral("Description"),
                                            QStringLiteral("  Debit"), QStringLiteral(" Credit")});
    const int chars[4] = {15, 119, 33, 31};
    const int charWidth = grdAccounts->fontMetrics().averageCharWidth();
    // The widths are given in characters and scaled to two thirds. With an average character of 6
    // pixels the first column gets 15 * 6 * 2 / 3 = 60 pixels. The division must stay last,
    // because 2 / 3 on its own is 0 in integer arithmetic.
    for (int c = 0; c < 4; ++c)
        grdAccounts->setColumnWidth(c, chars[c] * charWidth * 2 / 3);
    // Must come after the columns are set, since clearing loops over the columns of the grids and
    // of grdAccounts.
    Clear_Values();
    ORL_ENDS;
}

void frmAPVVerify::InitGrdInvoice()
{
    apvVerifySetUp(grdInvoice,
                   {{"", 0}, {"Invoice #", 2235}, {"RR #", 2160}, {"PO #", 2235}, {"Date", 1965}, {"Amount", 2430}});
}

void frmAPVVerify::InitPayable()
{
    apvVerifySetUp(grdPayables, {{"", 125}, {"Code", 1000}, {"Payee", 6500}, {"Gross Amount", 1800}, {"VAT Amount", 1600}});
}

void frmAPVVerify::InitVoucherPayable()
{
    apvVerifySetUp(grdLedger, {{"", 125}, {"Date", 1200}, {"Check No.", 1000}, {"", 0}, {"Particular", 4200},
                               {"Debit", 1500}, {"Credit", 1500}, {"Balance", 1500}});
}

void frmAPVVerify::InitGrdWTax()
{
    apvVerifySetUp(grdWTax,
                   {{"", 0}, {"Tax Code", 1000}, {"Description", 3000}, {"Amount", 1500}, {"%", 1000}, {"Total", 1500},
                    {"SSS", 1500}, {"Medicare", 1500}},
                   {1, 3, 6, 7});
}

// Puts the window back to its state before a search. LoadedVoucher is emptied along with the
// boxes, so that an approval cannot act on a voucher that is no longer shown.
void frmAPVVerify::Clear_Values()
{
    ORL_PROC("frmAPVVerify.Clear_Values");
    tabVoucher->setCurrentIndex(TabReferences);
    txtVoucher->clear();
    LoadedVoucher.clear();
    for (QLineEdit *e :
         {txtInvDate, txtVendorID, txtAmount, txtTerms, txtPayableType, txtDescription, txtPayee, txtApprovedDate})
        e->clear();
    for (ctlGrid *g : {grdInvoice, grdPayables, grdLedger})
        apvVerifyEmpty(g);
    if (wtaxOn_)
        apvVerifyEmpty(grdWTax);
    // The account table keeps its captions outside its rows, so its single blank line is row 0,
    // where the ctlGrid grids use row 1. setItem deletes the item it replaces.
    grdAccounts->setRowCount(1);
    for (int c = 0; c < grdAccounts->columnCount(); ++c)
        grdAccounts->setItem(0, c, new QTableWidgetItem());
    // lblWTax exists even with withholding off, because the constructor builds that page in either
    // case and Form_Load only hides the tab.
    for (QLabel *l : {lblTotInvoice, lblTotPayables, lblWTax})
        l->clear();
    // Only the caption of this button changes: txtVoucher_Validate turns it to Next after an
    // accepted number, and a click clears the window under both captions.
    cmdOK->setText(QStringLiteral("&OK"));
    cmdApproveForPayment->setEnabled(false);
    ORL_RAISES;
}

void frmAPVVerify::ShowNext()
{
    ORL_PROC("frmAPVVerify.ShowNext");
    Clear_Values();
    txtVoucher->setFocus();
    ORL_ENDS;
}

// Callers pass cancel as false; it comes back true when the number is not found or the voucher is
// cancelled. A blank number returns at once, with cancel untouched, nothing looked up and the
// display left as it was.
void frmAPVVerify::txtVoucher_Validate(bool &cancel)
{
    ORL_PROC("frmAPVVerify.txtVoucher_Validate");
    // Both forms are kept: the trimmed one is searched, the raw one goes into the message and the
    // log.
    const QString typed = txtVoucher->text();
    const QString number = module1::ATrim(typed);
    if (number.isEmpty())
        return;
    tabVoucher->setCurrentIndex(TabReferences);
    // The approval is offered only once the whole voucher has loaded.
    cmdApproveForPayment->setEnabled(false);
    // The parameter chooses the column to match, PrintVoucher or Voucher. One of these two fixed
    // names goes into the SQL text; the number itself is bound to the placeholder.
    const bool printed = module1::Parameters().UsePrintVoucher();
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Cancelled, VendorID, Voucher, VoucherDate, DueDate, Particular, Amount, Payee, Terms, "
                       "Posted, Period, TermsID, APType, ApprovedDate, PrintVoucher FROM vwAP WHERE %1 = ? LIMIT 1")
            .arg(printed ? QStringLiteral("PrintVoucher") : QStringLiteral("Voucher")),
        {number});
    if (rs.eof()) {
        LoadedVoucher.clear();
        orl::forms::MsgBox(QStringLiteral("Voucher No. '") + typed + QStringLiteral("'  is not found on file."),
                           orl::forms::OKOnly, orl::forms::Icon::Information, windowTitle());
        cancel = true;
    } else {
        // The key comes from the record and not from the box, because the user may have typed a
        // PrintVoucher number while the detail queries and the approval go by Voucher.
        LoadedVoucher = rs.text(QStringLiteral("Voucher"));
        txtInvDate->setText(apvVerifyDate(rs.text(QStringLiteral("VoucherDate"))));
        txtVendorID->setText(rs.text(QStringLiteral("VendorID")));
        txtPayee->setText(rs.text(QStringLiteral("Payee")));
        txtAmount->setText(apvVerifyAmount(rs.Fields(QStringLiteral("Amount"))));
        txtDescription->setText(rs.text(QStringLiteral("Particular")));
        // This box and the next first take the raw codes, which then serve as the search values
        // below. When a code is not in its table, the code itself stays in the box.
        txtTerms->setText(rs.text(QStringLiteral("TermsID")));
        txtPayableType->setText(rs.text(QStringLiteral("APType")));
        const orl::db::Field approved = rs.Fields(QStringLiteral("ApprovedDate"));
        // Null and empty text both count as not yet approved; the result decides at the end
        // whether approval is offered.
        const bool open = approved.IsNull() || approved.toString().isEmpty();
        if (open) {
            txtApprovedDate->clear();
        } else {
            // Nineteen characters cover date and time to the second, so "2024-03-05 14:30:00.000"
            // loses its fraction before parsing. The ISO form, with a T between date and time, is
            // tried only if the spaced form fails.
            QDateTime when = QDateTime::fromString(approved.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!when.isValid())
                when = QDateTime::fromString(approved.toString().left(19), Qt::ISODate);
            txtApprovedDate->setText(modReports::GeneralDateText(when));
        }
        // Read before Close, while the record is still open.
        const bool cancelled = rs.Fields(QStringLiteral("Cancelled")).toInt() != 0;
        rs.Close();
        orl::db::Recordset t = module1::Connection->Open(QStringLiteral("SELECT Terms FROM TERMS WHERE TermsID = ?"),
                                                         {apvVerifyRTrim(txtTerms->text())});
        if (!t.eof())
            txtTerms->setText(t.text(QStringLiteral("Terms")));
        orl::db::Recordset y = module1::Connection->Open(QStringLiteral("SELECT Description FROM APTYPE WHERE Code = ?"),
                                                         {apvVerifyRTrim(txtPayableType->text())});
        if (!y.eof())
            txtPayableType->setText(y.text(QStringLiteral("Description")));
        // A cancelled voucher is refused after its header is shown: the detail loads are skipped,
        // and the approve button, switched off above, is not switched on again.
        if (cancelled) {
            orl::forms::MsgBox(QStringLiteral("AP Voucher was already cancelled!"), orl::forms::OKOnly,
                               orl::forms::Icon::Exclamation, windowTitle());
            cancel = true;
        } else {
            LoadAccounts();
            LoadInvoices();
            LoadAPVendor();
            // Reads the gross column of the grid, so it has to follow LoadAPVendor.
            ComputePayableTotals();
            LoadVoucherLedger();
            if (wtaxOn_)
                LoadAPWTax();
            // A voucher that already has an approval date can be viewed but not approved again.
            cmdApproveForPayment->setEnabled(open);
        }
    }
    module1::SaveUserLog(QStringLiteral("Verified AP Voucher: ") + typed);
    if (!cancel)
        cmdOK->setText(QStringLiteral("&Next"));
    // The text is stored untrimmed to match the comparison in cmdApproveForPayment_Click. A
    // refused number is not stored, so it does not count as checked.
    checkedText_ = cancel ? QString() : typed;
    ORL_ENDS;
}

// Lists the journal lines in SeqNo order. The table starts with one blank row, so a voucher
// without lines still shows an empty row; the first line overwrites it and later ones add a row.
void frmAPVVerify::LoadAccounts()
{
    ORL_PROC("frmAPVVerify.LoadAccounts");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Code, Description, Debit, Credit, Voucher FROM APDT WHERE Voucher = ? ORDER BY SeqNo"),
        {LoadedVoucher});
    grdAccounts->setRowCount(1);
    for (int c = 0; c < 4; ++c)
        grdAccounts->setItem(0, c, new QTableWidgetItem());
    int r = 0;
    for (; !rs.eof(); rs.MoveNext(), ++r) {
        if (r >= grdAccounts->rowCount())
            grdAccounts->setRowCount(r + 1);
        const QString cells[4] = {rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Description")),
                                  apvVerifyAmount(rs.Fields(QStringLiteral("Debit"))),
                                  apvVerifyAmount(rs.Fields(QStringLiteral("Credit")))};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdAccounts->setItem(r, c, item);
        }
    }
    ORL_RAISES;
}

void frmAPVVerify::LoadInvoices()
{
    ORL_PROC("frmAPVVerify.LoadInvoices");
    apvVerifyEmpty(grdInvoice);
    lblTotInvoice->clear();
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Invoice, PO, RR, InvDate, Amount FROM INVOICE WHERE APVoucher = ? ORDER BY SeqNo"),
        {LoadedVoucher});
    qint16 r = 1;
    // Taken before the loop, which runs the recordset to its end. Without invoices the total label
    // stays blank and does not show a zero amount.
    const bool any = !rs.eof();
    for (; !rs.eof(); rs.MoveNext(), ++r) {
        apvVerifyRow(grdInvoice, r);
        grdInvoice->SetText(r, 1, rs.text(QStringLiteral("Invoice")));
        grdInvoice->SetText(r, 2, rs.text(QStringLiteral("RR")));
        grdInvoice->SetText(r, 3, rs.text(QStringLiteral("PO")));
        grdInvoice->SetText(r, 4, apvVerifyDate(rs.text(QStringLiteral("InvDate"))));
        grdInvoice->SetText(r, 5, apvVerifyAmount(rs.Fields(QStringLiteral("Amount"))));
    }
    if (any)
        DisplayTotInvoice();
    ORL_RAISES;
}

// Adds up the amounts as displayed, read back from the cells through Value. A row without an
// invoice number is left out: amounts of 1500 and 250 give 1750, but only 1500 if the second row
// has no number.
void frmAPVVerify::DisplayTotInvoice()
{
    orl::Money total;
    for (qint16 r = 1; r < grdInvoice->Rows(); ++r)
        if (!module1::ATrim(grdInvoice->GetText(r, 1)).isEmpty())
            total += module1::Value(grdInvoice->GetText(r, 5));
    lblTotInvoice->setText(module1::FormatAmount(total));
}

void frmAPVVerify::LoadAPVendor()
{
    ORL_PROC("frmAPVVerify.LoadAPVendor");
    apvVerifyEmpty(grdPayables);
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_APVendor"), {LoadedVoucher});
    // The list always ends with one empty row below its payees.
    qint16 r = 1;
    for (; !rs.eof(); rs.MoveNext(), ++r) {
        // Asks for the row after the current one. With two payees, r = 1 grows the grid to three
        // rows and r = 2 to four, so row 3 stays blank under the payees in rows 1 and 2.
        apvVerifyRow(grdPayables, qint16(r + 1));
        grdPayables->SetText(r, 1, rs.text(QStringLiteral("VendorID")));
        grdPayables->SetText(r, 2, rs.text(QStringLiteral("Payee")));
        // A null gross leaves the cell empty, while the VAT amount is formatted without that test.
        const orl::db::Field gross = rs.Fields(QStringLiteral("Gross"));
        grdPayables->SetText(r, 3, gross.IsNull() ? QString() : apvVerifyAmount(gross));
        grdPayables->SetText(r, 4, apvVerifyAmount(rs.Fields(QStringLiteral("VAT"))));
    }
    ORL_RAISES;
}

// Adds column 3 of every data row with no test for a payee, so the blank closing row and a blank
// gross go through Value as well. The label is set even when there are no payees, unlike the
// invoice and withholding totals.
void frmAPVVerify::ComputePayableTotals()
{
    orl::Money total;
    for (qint16 r = 1; r < grdPayables->Rows(); ++r)
        total += module1::Value(grdPayables->GetText(r, 3));
    lblTotPayables->setText(module1::FormatAmount(total));
}

// Builds the ledger with a running balance in the order in which the procedure returns its rows;
// another order would change the balances along the way, though not the last one.
void frmAPVVerify::LoadVoucherLedger()
{
    ORL_PROC("frmAPVVerify.LoadVoucherLedger");
    apvVerifyEmpty(grdLedger);
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_VoucherLedger"), {LoadedVoucher});
    orl::Money balance;
    qint16 r = 1;
    for (; !rs.eof(); rs.MoveNext(), ++r) {
        apvVerifyRow(grdLedger, r);
        grdLedger->SetText(r, 1, apvVerifyDate(rs.text(QStringLiteral("ReportDate"))));
        // An AP row is captioned SET UP and gets no check number; a JV row gets its number and a
        // JV prefix; other sources show the payee and put the check date in column 3, which
        // InitVoucherPayable gives a width of 0.
        const QString source = rs.text(QStringLiteral("Source"));
        if (source == u"AP") {
            grdLedger->SetText(r, 4, QStringLiteral("SET UP - ") + rs.text(QStringLiteral("Company")));
        } else if (source == u"JV") {
            grdLedger->SetText(r, 2, rs.text(QStringLiteral("CheckNo")));
            grdLedger->SetText(r, 4, QStringLiteral("JV - ") + rs.text(QStringLiteral("Company")));
        } else {
            grdLedger->SetText(r, 2, rs.text(QStringLiteral("CheckNo")));
            grdLedger->SetText(r, 3, apvVerifyDate(rs.text(QStringLiteral("ChkDate"))));
            grdLedger->SetText(r, 4, rs.text(QStringLiteral("Payee")));
        }
        const orl::Money debit = rs.Fields(QStringLiteral("Debit")).toMoney();
        const orl::Money credit = rs.Fields(QStringLiteral("Credit")).toMoney();
        grdLedger->SetText(r, 5, module1::FormatAmount(debit));
        grdLedger->SetText(r, 6, module1::FormatAmount(credit));
        // Credits raise the balance and debits lower it: a credit of 1000 followed by a debit of
        // 400 shows 1000 and then 600.
        balance = balance + credit - debit;
        grdLedger->SetText(r, 7, module1::FormatAmount(balance));
    }
    ORL_RAISES;
}

void frmAPVVerify::LoadAPWTax()
{
    ORL_PROC("frmAPVVerify.LoadAPWTax");
    apvVerifyEmpty(grdWTax);
    lblWTax->clear();
    // The left join keeps a tax line whose code is not in WTAXCODE, and COALESCE gives it an empty
    // description.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT w.Voucher, w.TaxCode, COALESCE(t.TaxDesc, '') AS TaxDesc, w.Gross, w.TaxRate, w.Amount, "
                       "w.SSS, w.Medicare FROM APWTAX w LEFT JOIN WTAXCODE t ON t.TaxCode = w.TaxCode "
                       "WHERE w.Voucher = ?"),
        {LoadedVoucher});
    const bool any = !rs.eof();
    qint16 r = 1;
    for (; !rs.eof(); rs.MoveNext(), ++r) {
        apvVerifyRow(grdWTax, r);
        grdWTax->SetText(r, 1, rs.text(QStringLiteral("TaxCode")));
        grdWTax->SetText(r, 2, rs.text(QStringLiteral("TaxDesc")));
        grdWTax->SetText(r, 3, module1::GeneralNumber(rs.Fields(QStringLiteral("Gross")).toMoney()));
        grdWTax->SetText(r, 4, module1::GeneralNumber(rs.Fields(QStringLiteral("TaxRate")).toDouble()));
        // Column 5 is passed over because DisplayWTotal computes it from columns 3 and 4, reading
        // back the GeneralNumber text written there.
        grdWTax->SetText(r, 6, module1::GeneralNumber(rs.Fields(QStringLiteral("SSS")).toMoney()));
        grdWTax->SetText(r, 7, module1::GeneralNumber(rs.Fields(QStringLiteral("Medicare")).toMoney()));
    }
    if (any)
        DisplayWTotal();
    ORL_RAISES;
}

// Fills the Total column and the label below the grid from the cells themselves. SSS and Medicare
// are shown but do not enter the total.
void frmAPVVerify::DisplayWTotal()
{
    orl::Money total;
    for (qint16 r = 1; r < grdWTax->Rows(); ++r) {
        if (module1::ATrim(grdWTax->GetText(r, 3)).isEmpty())
            continue;
        // The rate is used as a plain factor, with no division by 100: 1000 at 0.02 gives 20. The
        // product is rounded half to even row by row before it is added, so the total is a sum of
        // rounded amounts.
        const orl::Money tax =
            orl::Money::fromDouble(module1::Value(grdWTax->GetText(r, 3)).toDouble() *
                                       module1::Value(grdWTax->GetText(r, 4)).toDouble(),
                                   orl::Rounding::HalfEven);
        grdWTax->SetText(r, 5, module1::FormatAmount(tax));
        total += tax;
    }
    lblWTax->setText(module1::FormatAmount(total));
}

// takePicked gets the box, the pick and txtVoucher_Validate, so that a picked voucher is loaded by
// the same check as a typed one.
void frmAPVVerify::cmdAPVfind_Click()
{
    ORL_PROC("frmAPVVerify.cmdAPVfind_Click");
    clsAPVoucher finder;
    books::takePicked(txtVoucher, finder.ListAPs(), [this](bool &cancel) { txtVoucher_Validate(cancel); });
    ORL_ENDS;
}

// Does not close the dialog and writes nothing to the voucher; it makes room for the next number.
void frmAPVVerify::cmdOk_Click()
{
    ORL_PROC("frmAPVVerify.cmdOk_Click");
    ShowNext();
    ORL_ENDS;
}

void frmAPVVerify::cmdApproveForPayment_Click()
{
    ORL_PROC("frmAPVVerify.cmdApproveForPayment_Click");
    // A number typed since the last check is checked, and its voucher loaded,
    // first: an access key leaves the box unchecked, and the question would
    // name the voucher shown before. One that may not be approved leaves the
    // button off.
    if (txtVoucher->text() != checkedText_) {
        bool cancel = false;
        txtVoucher_Validate(cancel);
        // The button test covers a voucher that was found but is already approved: cancel stays
        // false there, yet the button is off.
        if (cancel || !cmdApproveForPayment->isEnabled())
            return;
    }
    // The question names the loaded key, which can differ from the number typed. The second
    // button, No, is the default, so a stray Enter does not approve.
    if (!LoadedVoucher.isEmpty() &&
        orl::forms::MsgBox(QStringLiteral("Do you want to approve voucher #") + LoadedVoucher +
                               QStringLiteral(" for payment?"),
                           orl::forms::YesNo | orl::forms::DefaultButton2) == orl::forms::Yes) {
        // Only a voucher still unapproved and not cancelled is approved; one
        // that another user approved or cancelled meanwhile is not touched.
        const int changed = module1::Connection->Execute(
            QStringLiteral("UPDATE AP SET ApprovedDate = ?, ApprovedBy = ? "
                           "WHERE Voucher = ? AND ApprovedDate IS NULL AND Cancelled = 0"),
            {module1::ServerDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), module1::EmployeeCode,
             LoadedVoucher});
        // Execute's result is taken as the number of rows changed. A count of 1 means this call
        // set the approval; any other count leads to the refusal message and no log entry.
        if (changed == 1) {
            module1::SaveUserLog(QStringLiteral("Approved AP Voucher: ") + LoadedVoucher + QStringLiteral(" for payment"));
            orl::forms::MsgBox(QStringLiteral("Voucher is now approved for payment."), orl::forms::OKOnly,
                               orl::forms::Icon::Information);
        } else {
            orl::forms::MsgBox(QStringLiteral("Voucher #") + LoadedVoucher +
                               QStringLiteral(" was not approved: it is already approved or cancelled."));
        }
    }
    // Runs after Yes, No and a refused update alike; only a failed check above returns early and
    // keeps the typed number in the box.
    ShowNext();
    ORL_ENDS;
}

// The log entry is written before accept closes the dialog. Esc ends a QDialog through reject()
// and does not come through here.
void frmAPVVerify::cmdExit_Click()
{
    ORL_PROC("frmAPVVerify.cmdExit_Click");
    module1::SaveUserLog(QStringLiteral("Close AP Voucher Verification"));
    accept();
    ORL_ENDS;
}
