/*
 * Enters, changes, cancels or deletes one batch of the open journal book in a modal window. Add
 * and Edit set the batch state and fill the grid before showing it; the grid's events then check
 * codes and keep the totals current. Saving hands books::saveDocument a set of callbacks that
 * check, number and write the batch, while CancelBatch runs its own transaction. Zero-width grid
 * columns carry the voucher, option, vendor and subsidiary of a line from validation to
 * WriteBatch. Each step reads module1::BookCode and module1::BatchNo again, so both must stay
 * unchanged while the window is open.
 */
#include "books/journals/frmJournEntry.h"

#include "books/DocumentSave.h"
#include "books/journals/JournalBook.h"
#include "books/payables/clsVoucher.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/Module2.h"
#include "core/WindowRights.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_numbers.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/base/AppError.h"
#include "platform/base/NumberText.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Closing.h"
#include "platform/forms/Input.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using orl::Money;
using orl::forms::Icon;

namespace {
// Grid columns, counted from 1 because column 0 is the narrow margin. ColSub is therefore 9 and
// the grid needs 10 columns. The order must agree with the format string and the widths in
// InitGrdAccounts.
enum EntryCol : qint16 { ColCode = 1, ColDept, ColVoucher, ColDesc, ColDebit, ColCredit, ColOption, ColVendor, ColSub };

// Keeps the Money type inside the variant instead of turning the amount into a double or a text.
QVariant entryMoney(Money m)
{
    return QVariant::fromValue(m);
}

// What an amount cell holds, by the shared reader: the workstation's form
// and the plain one, never an end of the program for a number too large.
orl::NumberStatus readEntryAmount(const QString &text, Money &value)
{
    const orl::NumberRead<Money> read = module1::ReadAmount(text);
    // A text that cannot be read leaves zero in value, so a caller that ignores the status still
    // gets a defined amount.
    value = read.ok() ? read.value : Money();
    return read.status;
}

// The sum, or nullopt when it leaves the range of money.
// A batch's running total, within what one document carries (so that its
// month's and year's totals fit the range), or nothing.
std::optional<Money> entrySum(Money a, Money b)
{
    const std::optional<Money> sum = a.plus(b);
    // The limit holds for both signs, because callers also pass a negated credit to get a
    // difference. A sum equal to the limit is still accepted.
    const Money largest = orl::largestDocumentAmount();
    if (!sum || *sum > largest || *sum < -largest)
        return std::nullopt;
    return sum;
}

// An amount cell as the window shows it (the regional format, which is also
// how loaded lines are shown) or as plain decimal text; 0 for anything else.
Money entryAmount(const QString &text)
{
    Money value;
    readEntryAmount(text, value);
    return value;
}

// The stored form of a cell: what the save writes and what the totals add.
Money entryStored(const QString &text)
{
    // Rounding half to even sends a tie to the even cent: 0.125 becomes 0.12 and 0.135 becomes
    // 0.14.
    return entryAmount(text).roundHalfEven(2);
}

// Compares amounts rather than texts, so "1" and "1.00" both count, while a blank cell reads as
// zero and does not. It is used on ColSub, where 1 marks an account that needs a department.
bool entryIsOne(const QString &text)
{
    return entryAmount(text) == Money::fromInt(1);
}
} // namespace

// Only builds and connects the controls. The grid's columns, the batch types and the data come
// from Form_Load, so prepareNew or prepareEdit must run before the window is shown.
frmJournEntry::frmJournEntry(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmJournEntry"));
    setWindowTitle(QStringLiteral("BATCH #"));
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    fraFrame1 = new QGroupBox(QStringLiteral("Batch"), this);
    auto *g1 = new QGridLayout(fraFrame1);
    g1->addWidget(new QLabel(QStringLiteral("Date"), fraFrame1), 0, 0);
    dtpBatchDate = new QDateTimeEdit(fraFrame1);
    dtpBatchDate->setObjectName(QStringLiteral("dtpBatchDate"));
    dtpBatchDate->setCalendarPopup(true);
    dtpBatchDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    g1->addWidget(dtpBatchDate, 0, 1);
    lblBatchType = new QLabel(QStringLiteral("Type"), fraFrame1);
    g1->addWidget(lblBatchType, 1, 0);
    cboBatchType = new QComboBox(fraFrame1);
    g1->addWidget(cboBatchType, 1, 1);
    top->addWidget(fraFrame1);
    auto *fra8 = new QGroupBox(this);
    auto *g8 = new QVBoxLayout(fra8);
    g8->addWidget(new QLabel(QStringLiteral("Batch #"), fra8));
    lblLabel14 = new QLabel(fra8);
    lblLabel14->setObjectName(QStringLiteral("lblLabel14"));
    g8->addWidget(lblLabel14);
    top->addWidget(fra8);
    auto *fra7 = new QGroupBox(this);
    auto *g7 = new QVBoxLayout(fra7);
    lblType = new QLabel(QStringLiteral("Batch Entry"), fra7);
    g7->addWidget(lblType);
    top->addWidget(fra7);
    v->addLayout(top);
    auto *fra2 = new QGroupBox(QStringLiteral("Particulars"), this);
    auto *g2 = new QVBoxLayout(fra2);
    txtParticular = new QLineEdit(fra2);
    // The width the books give a header's particulars.
    txtParticular->setMaxLength(255);
    g2->addWidget(txtParticular);
    v->addWidget(fra2);
    auto *fra5 = new QGroupBox(this);
    auto *g5 = new QVBoxLayout(fra5);
    grdAccounts = new ctlGrid(fra5);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    grdAccounts->setMinimumSize(760, 220);
    g5->addWidget(grdAccounts);
    auto *rowButtons = new QHBoxLayout;
    cmdOption2 = new QPushButton(QStringLiteral("&Add Row"), fra5);
    cmdOption3 = new QPushButton(QStringLiteral("&Delete Row"), fra5);
    rowButtons->addWidget(cmdOption2);
    rowButtons->addWidget(cmdOption3);
    rowButtons->addStretch();
    g5->addLayout(rowButtons);
    v->addWidget(fra5);
    auto *bottom = new QHBoxLayout;
    auto *fra4 = new QGroupBox(QStringLiteral("Account Description"), this);
    auto *g4 = new QVBoxLayout(fra4);
    lblAccount = new QLabel(fra4);
    g4->addWidget(lblAccount);
    bottom->addWidget(fra4, 1);
    auto *fra3 = new QGroupBox(QStringLiteral("Totals"), this);
    auto *g3 = new QGridLayout(fra3);
    const char *heads[3] = {"Debits", "Credits", "( Debit - Credit )"};
    for (int i = 0; i < 3; ++i) {
        g3->addWidget(new QLabel(QString::fromLatin1(heads[i]), fra3), 0, i);
        lblTotals[i] = new QLabel(fra3);
        lblTotals[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g3->addWidget(lblTotals[i], 1, i);
    }
    bottom->addWidget(fra3, 1);
    v->addLayout(bottom);
    auto *buttons = new QHBoxLayout;
    cmdOption0 = new QPushButton(QStringLiteral("&Save Batch"), this);
    cmdOption6 = new QPushButton(QStringLiteral("Delete &Batch"), this);
    cmdOption1 = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOption0);
    buttons->addWidget(cmdOption6);
    buttons->addWidget(cmdOption1);
    v->addLayout(buttons);
    // In a QDialog, Enter presses an auto-default button. Switching that off keeps Enter in a
    // field from saving or deleting the batch.
    for (QPushButton *b : {cmdOption0, cmdOption6, cmdOption1, cmdOption2, cmdOption3})
        b->setAutoDefault(false);

    // Lets eventFilter turn Enter into a step to the next field for these two controls.
    dtpBatchDate->installEventFilter(this);
    txtParticular->installEventFilter(this);
    // The date's month is checked when the date is left and again at Save;
    // Close discards the batch and Cancel/Delete acts on the stored one.
    orl::forms::setValidator(dtpBatchDate, [this](bool &cancel) { cancel = !dtpBatchDate_Validate(); });
    for (QPushButton *b : {cmdOption1, cmdOption6})
        orl::forms::setCausesValidation(b, false);
    connect(cmdOption0, &QPushButton::clicked, this, [this] { cmdOption0_Click(); });
    connect(cmdOption1, &QPushButton::clicked, this, [this] { cmdOption1_Click(); });
    // Esc and the close box leave by Close, which asks first.
    orl::forms::closeThrough(this, [this] { cmdOption1_Click(); });
    connect(cmdOption2, &QPushButton::clicked, this, [this] { cmdOption2_Click(); });
    connect(cmdOption3, &QPushButton::clicked, this, [this] { cmdOption3_Click(); });
    connect(cmdOption6, &QPushButton::clicked, this, [this] { cmdOption6_Click(); });
    // The cancel flag is passed by reference, so what the handler sets in it goes back to the
    // grid.
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdAccounts_ValidateEntry(cancel); });
    connect(grdAccounts, &ctlGrid::Browse, this, [this] { grdAccounts_Browse(); });
    connect(grdAccounts, &ctlGrid::EnterCell, this, [this](bool &cancel) { grdAccounts_EnterCell(cancel); });
    connect(grdAccounts, &ctlGrid::AfterValidate, this, [this] { grdAccounts_AfterValidate(); });
}

void frmJournEntry::Add()
{
    // The list may have been open since before the book's right was removed.
    if (!journals::mayChangeBooks())
        return;
    prepareNew();
    orl::forms::ShowModal(this);
}

// Nothing is shown when prepareEdit returns false, since it has already told the user why.
void frmJournEntry::Edit(const QString &batchNo)
{
    if (!journals::mayChangeBooks())
        return;
    if (prepareEdit(batchNo))
        orl::forms::ShowModal(this);
}

void frmJournEntry::prepareNew()
{
    // "NEW" is more than a caption: Save_Routine compares BatchLabel with it to choose the number
    // for its closing message. It must be set before Form_Load, which copies it to the label.
    BatchLabel = QStringLiteral("NEW");
    isNew_ = true;
    Form_Load();
}

bool frmJournEntry::prepareEdit(const QString &batchNo)
{
    // A batch deleted at another workstation since the list was read is not
    // opened as an empty one.
    const journals::BookTables &tables = journals::bookTables(module1::BookCode);
    if (module1::Connection->Open(QStringLiteral("SELECT 1 FROM %1 WHERE Batch = ?").arg(tables.header), {batchNo.trimmed()})
            .eof()) {
        orl::forms::MsgBox(QStringLiteral("Batch ") + batchNo.trimmed() + QStringLiteral(" is no longer on file."),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    // Set only once the batch is known to exist, because Form_Load, the save and CancelBatch all
    // take the batch from here.
    module1::BatchNo = batchNo;
    isNew_ = false;
    // A journal voucher has a printed number besides its internal one. If none is stored,
    // BatchLabel keeps its earlier value, and Form_Load shows the internal number when that is
    // blank.
    if (journals::bookTables(module1::BookCode).code == u"JV")
        GetInternalNumbersJV(BatchLabel, batchNo, JVYear, JVMonth, JVSeries);
    else
        BatchLabel = batchNo;
    // Loading comes before the state check for two reasons: the check uses the number in
    // lblLabel14, and InitGrdAccounts sets column locks and browsing, so showViewOnly has to act
    // after it.
    Form_Load();
    // The list offers only batches that may change, but it may have been read
    // before another workstation posted, cancelled or closed.
    if (!storedBatchRefusal(batchNo.trimmed(), lblLabel14->text()).isEmpty())
        showViewOnly();
    return true;
}

// Returns an empty text when the stored batch may still be changed, otherwise the first reason
// found: deleted, posted, cancelled or month closed. batch is the key in the table and shown is
// the number the user knows. prepareEdit uses only whether the text is empty, while the save shows
// it.
QString frmJournEntry::storedBatchRefusal(const QString &batch, const QString &shown) const
{
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    // COALESCE makes a header without a Cancelled value count as not cancelled.
    orl::db::Recordset h = module1::Connection->Open(
        QStringLiteral("SELECT Posted, COALESCE(Cancelled, 0) AS Cancelled, Period FROM %1 WHERE Batch = ?")
            .arg(book.header),
        {batch});
    const QString name = QStringLiteral("Batch ") + shown;
    if (h.eof())
        return name + QStringLiteral(" was deleted by another user. Nothing was saved.");
    if (h.Fields(QStringLiteral("Posted")).toString() != u"0")
        return name + QStringLiteral(" was posted by another user. Nothing was saved.");
    if (h.Fields(QStringLiteral("Cancelled")).toString() != u"0")
        return name + QStringLiteral(" was cancelled by another user. Nothing was saved.");
    const QString period = h.text(QStringLiteral("Period"));
    // This tests the month the batch is stored in, not the date on the screen. A batch stored in a
    // closed 202401 is refused even if its date was moved to an open 202402.
    if (!module1::IsBookOpen(book.code, period))
        return QStringLiteral("The month of batch ") + shown + QStringLiteral(" is closed. Nothing was saved.");
    return QString();
}

// Looks up every account and cost center again at save time, because a code accepted while typing
// may have been deleted since. Lines without an account are passed over, as WriteBatch does not
// store them. The first missing code is reported with its grid line.
QString frmJournEntry::deletedCodeRefusal() const
{
    orl::db::Connection &cn = *module1::Connection;
    for (qint16 r = 1; r <= lastLine(); ++r) {
        const QString code = grdAccounts->GetText(r, ColCode).trimmed();
        if (code.isEmpty())
            continue;
        const QString line = QString::number(r);
        if (cn.Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ?"), {code}).eof())
            return QStringLiteral("Account ") + code + QStringLiteral(" on line #") + line +
                   QStringLiteral(" is no longer in the chart of accounts. Nothing was saved.");
        // A blank department is allowed here; whether the account needs one is decided in
        // SaveChecks.
        const QString dept = grdAccounts->GetText(r, ColDept).trimmed();
        if (!dept.isEmpty() && cn.Open(QStringLiteral("SELECT 1 FROM CSTCTR WHERE CstCtr = ?"), {dept}).eof())
            return QStringLiteral("Cost center ") + dept + QStringLiteral(" on line #") + line +
                   QStringLiteral(" is no longer on file. Nothing was saved.");
    }
    return QString();
}

// The flag matters as much as the disabled buttons, since SaveChecks and cmdOption6_Click both
// stop on it. Close stays enabled so that the window can be left.
void frmJournEntry::showViewOnly()
{
    viewOnly_ = true;
    lblType->setText(QStringLiteral("View Only"));
    for (QPushButton *b : {cmdOption0, cmdOption6, cmdOption2, cmdOption3})
        b->setEnabled(false);
    dtpBatchDate->setReadOnly(true);
    txtParticular->setReadOnly(true);
    cboBatchType->setEnabled(false);
    for (qint16 c = 1; c < 10; ++c)
        grdAccounts->SetColumnLock(c, true);
    // Browsing is switched off separately because grdAccounts_Browse writes with SetText, which
    // also fills locked columns, so the locks alone would not stop it.
    grdAccounts->SetColumnBrowse(ColCode, false);
}

// Reads the printed number and its year, month and series from JV2. The three parts are cleared
// first and stay empty without a row, while printed is then left as the caller passed it.
void frmJournEntry::GetInternalNumbersJV(QString &printed, const QString &batchNo, QString &year, QString &month,
                                         QString &series)
{
    ORL_PROC("frmJournEntry.GetInternalNumbersJV");
    year.clear();
    month.clear();
    series.clear();
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM JV2 WHERE Batch = ?"), {batchNo});
    if (!rs.eof()) {
        printed = rs.text(QStringLiteral("PrintJVBatch"));
        year = rs.text(QStringLiteral("JVYear"));
        month = rs.text(QStringLiteral("JVMonth"));
        series = rs.text(QStringLiteral("JVSeries"));
    }
    ORL_RAISES;
}

// Sets up grid, captions and date for the open book, then loads the stored batch or leaves one
// empty line. ClearValues must come before LoadVoucher, which adds grid rows when it needs them
// but never removes any.
void frmJournEntry::Form_Load()
{
    ORL_PROC("frmJournEntry.Form_Load");
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    // The detail table may or may not have this column, so WriteBatch names it in its INSERT only
    // when it was found here.
    HasSubCode = module1::ColumnExists(*module1::Connection, book.detail, QStringLiteral("SUBCODE"));
    InitGrdAccounts();
    cboBatchType->hide();
    cmdOption6->setText(QStringLiteral("Delete &Batch"));
    // An empty name means the book keeps no daily rows, and WriteBatch then skips them.
    DailyTable = book.daily;
    // Journal vouchers are cancelled and keep their rows, while batches of the other books are
    // deleted. The caption follows what CancelBatch will do.
    if (book.code == u"JV") {
        cmdOption6->setText(QStringLiteral("Cancel &Batch"));
        InitBatchTypes();
    } else {
        lblBatchType->hide();
    }
    // Removing or cancelling needs a stored batch.
    cmdOption6->setEnabled(!isNew_);
    // Today is the default for a new batch; LoadVoucher replaces it when the stored date is valid.
    dtpBatchDate->setDateTime(QDateTime::currentDateTime());
    lblLabel14->setText(BatchLabel.trimmed().isEmpty() ? module1::BatchNo : BatchLabel);
    setWindowTitle(module1::BookTitle);
    ClearValues();
    // The stamp is read before the batch, so a save made elsewhere while it loads still counts.
    stamp_ = module1::SaveStamp(book.header, QStringLiteral("Batch"));
    if (!isNew_) {
        stamp_.load(module1::BatchNo, lblLabel14->text());
        LoadVoucher();
        DisplayDebitCredit();
        DisplayAccounts();
    } else {
        // An empty batch needs this call too, since it shows the zero totals and sets totalsFit_.
        DisplayDebitCredit();
    }
    ORL_ENDS;
}

void frmJournEntry::InitGrdAccounts()
{
    grdAccounts->setCols(10);
    // Row 0 holds the headings, so two rows mean one empty entry line.
    grdAccounts->setRows(2);
    grdAccounts->setFormatString(QStringLiteral("|Code|Dept.|Voucher|Description|>Debit|>Credit|||"));
    // A width of 0 hides a column: Voucher, option, vendor and subsidiary are there for the code,
    // not for the user.
    const qint16 widths[10] = {250, 1300, 1000, 0, 4420, 1500, 1500, 0, 0, 0};
    for (qint16 c = 0; c < 10; ++c)
        grdAccounts->SetColWidth(c, widths[c]);
    grdAccounts->SetColumnFilter(ColCode, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(ColDept, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(ColDesc, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(ColDebit, ctlGrid::FilterNumber);
    grdAccounts->SetColumnFilter(ColCredit, ctlGrid::FilterNumber);
    grdAccounts->SetColumnBrowse(ColCode, true);
    // These columns are filled by code through SetText, which the lock does not prevent; the user
    // cannot type in them.
    for (qint16 c : {ColVoucher, ColDesc, ColOption, ColVendor, ColSub})
        grdAccounts->SetColumnLock(c, true);
    grdAccounts->ValidateBlank(ColDept, true);
}

// The position of the items is their meaning: SetBatchType and GetBatchType translate index 0 to
// JV and index 1 to YE, so a new type has to be added in all three places.
void frmJournEntry::InitBatchTypes()
{
    cboBatchType->clear();
    cboBatchType->addItem(QStringLiteral("GENERAL JOURNAL"));
    cboBatchType->addItem(QStringLiteral("YEAR END ADJUSTMENT"));
    cboBatchType->show();
    cboBatchType->setCurrentIndex(0);
    lblBatchType->hide();
}

void frmJournEntry::SetBatchType(const QString &type)
{
    // Any stored type other than YE, including an empty one, is shown as a general journal.
    cboBatchType->setCurrentIndex(type == u"YE" ? 1 : 0);
}

QString frmJournEntry::GetBatchType() const
{
    switch (cboBatchType->currentIndex()) {
    case 0: return QStringLiteral("JV");
    case 1: return QStringLiteral("YE");
    default: return QString();
    }
}

// The period is the year and month of the date on the screen: 2024-03-15 gives 202403.
QString frmJournEntry::GetPeriod() const
{
    return dtpBatchDate->dateTime().date().toString(QStringLiteral("yyyyMM"));
}

void frmJournEntry::ClearValues()
{
    txtParticular->clear();
    // Shrinking to two rows drops all lines but the first, which the loop then blanks.
    grdAccounts->setRows(2);
    for (qint16 c = 1; c < 10; ++c)
        grdAccounts->SetText(1, c, QString());
}

// Fills the grid from the stored lines, then the particulars, type and date from the header.
void frmJournEntry::LoadVoucher()
{
    ORL_PROC("frmJournEntry.LoadVoucher");
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Load_BatchDT"), {book.code, module1::BatchNo});
    if (rs.eof())
        return;
    qint16 r = 1;
    // Rows are added as needed: the first line fits the initial two rows, and the second, at r =
    // 2, raises the count to 3.
    for (; !rs.eof(); rs.MoveNext(), ++r) {
        if (r >= grdAccounts->Rows())
            grdAccounts->setRows(qint16(r + 1));
        const QString code = rs.text(QStringLiteral("Code"));
        grdAccounts->SetText(r, ColCode, code);
        grdAccounts->SetText(r, ColDept, rs.text(QStringLiteral("Dept")));
        grdAccounts->SetText(r, ColDesc, rs.text(QStringLiteral("Description")));
        for (auto [col, name] : {std::pair{ColDebit, "Debit"}, std::pair{ColCredit, "Credit"}}) {
            // A null amount stays a blank cell, while a stored zero is shown as a formatted
            // amount.
            const orl::db::Field f = rs.Fields(QString::fromLatin1(name));
            grdAccounts->SetText(r, col, f.IsNull() ? QString() : module1::FormatAmount(f.toMoney()));
        }
        grdAccounts->SetText(r, ColVoucher, rs.text(QStringLiteral("Voucher")));
        grdAccounts->SetText(r, ColVendor, rs.text(QStringLiteral("SubCode")));
        // The subsidiary is looked up in the chart of accounts rather than taken from the stored
        // line. It stays blank when the account is not found, and then no department is asked for.
        clsAccount account;
        account.Search(code, QStringLiteral("ALL"));
        grdAccounts->SetText(r, ColSub, account.Found ? QString::number(account.Subsidiary) : QString());
    }
    orl::db::Recordset header = module1::Connection->Open(
        QStringLiteral("SELECT * FROM %1 WHERE Batch = ?").arg(book.header), {module1::BatchNo.trimmed()});
    if (!header.eof()) {
        txtParticular->setText(header.text(QStringLiteral("Particular")));
        module1::BatchType = header.text(QStringLiteral("BatchType"));
        // The first ten characters are the date part, so a time behind it does no harm. An invalid
        // date leaves the one set by Form_Load.
        const QDate date = QDate::fromString(header.text(QStringLiteral("BatchDate")).left(10), Qt::ISODate);
        if (date.isValid())
            dtpBatchDate->setDateTime(date.startOfDay());
    }
    if (book.code == u"JV")
        SetBatchType(module1::BatchType);
    ORL_RAISES;
}

// The last entry line, which is also their count because row 0 holds the headings: a grid of two
// rows gives 1.
int frmJournEntry::lastLine() const
{
    return grdAccounts->Rows() - 1;
}

// Adds up the batch as if value already stood in the given cell, so an amount can be judged before
// the grid accepts it. Rows start at 1, so calling it with row 0 replaces nothing and totals the
// grid as it stands. Returns nullopt as soon as a total or a line's net leaves the allowed range.
std::optional<frmJournEntry::Totals> frmJournEntry::totalsWith(qint16 row, qint16 col, Money value) const
{
    // Each line as the save stores it, rounded to the cent, so that a batch
    // found balanced here is balanced in the books too.
    Totals t;
    for (qint16 r = 1; r <= lastLine(); ++r) {
        // Lines without an account are left out, as they are in the save. The row being typed
        // counts all the same, so its amount is tested before the account is chosen.
        if (grdAccounts->GetText(r, ColCode).trimmed().isEmpty() && r != row)
            continue;
        const Money debit = r == row && col == ColDebit ? value.roundHalfEven(2)
                                                        : entryStored(grdAccounts->GetText(r, ColDebit));
        const Money credit = r == row && col == ColCredit ? value.roundHalfEven(2)
                                                          : entryStored(grdAccounts->GetText(r, ColCredit));
        // The net of each line is tested too, because WriteBatch stores debit minus credit as a
        // single amount.
        const std::optional<Money> d = entrySum(t.debit, debit), c = entrySum(t.credit, credit),
                                   net = entrySum(debit, -credit);
        if (!d || !c || !net)
            return std::nullopt;
        t.debit = *d;
        t.credit = *c;
    }
    // The difference of the totals has to fit as well, since DisplayDebitCredit shows it.
    if (!entrySum(t.debit, -t.credit))
        return std::nullopt;
    return t;
}

void frmJournEntry::DisplayDebitCredit()
{
    // Totals that do not fit are shown as zero on both sides and would look balanced, so
    // totalsFit_ must be tested before the two are compared.
    const std::optional<Totals> t = totalsWith(0, 0, Money());
    totalsFit_ = t.has_value();
    DebitTotal = t ? t->debit : Money();
    CreditTotal = t ? t->credit : Money();
    lblTotals[0]->setText(module1::FormatAmount(DebitTotal));
    lblTotals[1]->setText(module1::FormatAmount(CreditTotal));
    lblTotals[2]->setText(module1::FormatAmount(DebitTotal - CreditTotal));
}

void frmJournEntry::DisplayAccounts()
{
    lblAccount->setText(grdAccounts->GetText(grdAccounts->Row(), ColDesc));
}

// Brings ColSub up to date from the chart before SaveChecks looks for missing departments.
// grdAccounts_Browse fills the code and description but not this column. An account that is not
// found keeps the value it had.
void frmJournEntry::FillSubsidiaryColumn()
{
    for (qint16 r = 1; r <= lastLine(); ++r) {
        clsAccount account;
        account.Search(grdAccounts->GetText(r, ColCode).trimmed(), QStringLiteral("ALL"));
        if (account.Found)
            grdAccounts->SetText(r, ColSub, QString::number(account.Subsidiary));
    }
}

// Tells whether an account is marked as a payables account. The flag is accepted as 1 or true, and
// an unknown code gives false.
bool frmJournEntry::ValidateAPCode(const QString &code)
{
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT IsAPAccount FROM ACCTCODE WHERE Code = ?"), {code});
    if (rs.eof())
        return false;
    const QString flag = rs.text(QStringLiteral("IsAPAccount")).trimmed().toLower();
    return flag == u"1" || flag == u"true";
}

// Checks the cell being left, by its column. Setting cancel refuses the entry. A payables account
// also asks for its voucher, an amount is tested against the range of the totals, and a department
// is looked up when the account needs one.
void frmJournEntry::grdAccounts_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmJournEntry.grdAccounts_ValidateEntry");
    const qint16 row = grdAccounts->Row();
    if (grdAccounts->Col() == ColCode) {
        const QString typed = grdAccounts->TextEntry();
        clsAccount account;
        if (!account.Validate(typed, QStringLiteral("ALL"))) {
            cancel = true;
            return;
        }
        // The entry is replaced by the code as the account record holds it, and the columns beside
        // it are filled to match.
        grdAccounts->setTextEntry(account.AccountCode);
        grdAccounts->SetText(row, ColDesc, account.AccountTitle);
        grdAccounts->SetText(row, ColSub, QString::number(account.Subsidiary));
        // The main payables account and any account flagged as payables need a reference voucher,
        // so the voucher dialog opens for both.
        if (account.AccountCode == module1::APAcct || ValidateAPCode(account.AccountCode)) {
            const QString option = grdAccounts->GetText(row, ColOption);
            // With THIS the voucher cell holds this batch's own number, so it is not offered back
            // as a reference.
            const QString offered = option == u"THIS" ? QString() : grdAccounts->GetText(row, ColVoucher);
            const QString title = module1::GetAcctName(account.AccountCode, QString());
            clsVoucher voucher;
            if (voucher.InputVoucherInfo(offered, grdAccounts->GetText(row, ColVendor), title, option)) {
                grdAccounts->SetText(row, ColVoucher, voucher.Voucher);
                // The vendor is remembered only if the detail table has a column to store it in.
                if (HasSubCode)
                    grdAccounts->SetText(row, ColVendor, voucher.VendorID);
                if (!voucher.VendorID.trimmed().isEmpty())
                    grdAccounts->SetText(row, ColDesc, title + QStringLiteral(" - ") +
                                                           module1::GetVendorName(voucher.VendorID));
                // The batch's own number is known only at its save, which puts it in.
                if (voucher.VoucherOption == u"THIS")
                    grdAccounts->SetText(row, ColVoucher, QStringLiteral("JV") + (isNew_ ? QString() : module1::BatchNo));
                // WriteBatch reads this option again, so it must be kept with the line.
                grdAccounts->SetText(row, ColOption, voucher.VoucherOption);
            } else {
                // Leaving the voucher dialog without a choice refuses the account: the typed code
                // goes back into the cell and the description is emptied.
                cancel = true;
                grdAccounts->setCol(ColCode);
                grdAccounts->ShowEntry(typed);
                grdAccounts->SetText(row, ColDesc, QString());
            }
        }
    } else if (grdAccounts->Col() == ColDebit || grdAccounts->Col() == ColCredit) {
        // The grid itself refuses a text that is no number or too large; an
        // amount that fits may still take a total beyond the range of money.
        // The refused amount stays in the cell as typed, with its message.
        Money value;
        if (readEntryAmount(grdAccounts->TextEntry(), value) == orl::NumberStatus::Ok &&
            !totalsWith(row, grdAccounts->Col(), value)) {
            orl::forms::MsgBox(QStringLiteral("With this amount the totals of the batch would be too large."),
                               orl::forms::OKOnly, Icon::Information);
            cancel = true;
            return;
        }
    } else if (grdAccounts->Col() == ColDept && entryIsOne(grdAccounts->GetText(row, ColSub))) {
        clsCostCenter center;
        if (!center.Validate(grdAccounts->TextEntry())) {
            cancel = true;
            return;
        }
        grdAccounts->setTextEntry(center.Code);
        // The description is read again because it can depend on account and cost center together.
        grdAccounts->SetText(row, ColDesc, module1::GetAcctName(grdAccounts->GetText(row, ColCode), center.Code));
    }
    ORL_ENDS;
}

void frmJournEntry::grdAccounts_Browse()
{
    ORL_PROC("frmJournEntry.grdAccounts_Browse");
    clsAccount account;
    // A false result leaves the row as it was.
    if (account.Validate(QString(), QStringLiteral("ALL"))) {
        grdAccounts->SetText(grdAccounts->Row(), ColCode, account.AccountCode);
        grdAccounts->SetText(grdAccounts->Row(), ColDesc, account.AccountTitle);
    }
    ORL_ENDS;
}

// Keeps the cursor out of Dept unless the account's subsidiary is 1, so a department is typed only
// where it will be checked.
void frmJournEntry::grdAccounts_EnterCell(bool &cancel)
{
    if (grdAccounts->Col() == ColDept && !entryIsOne(grdAccounts->GetText(grdAccounts->Row(), ColSub)))
        cancel = true;
}

// Runs after the grid has taken the value, so the totals can be read from the cells alone.
void frmJournEntry::grdAccounts_AfterValidate()
{
    DisplayDebitCredit();
    DisplayAccounts();
}

// Tests the month of the date on the screen. The month the batch is stored in is tested by
// storedBatchRefusal, and a save needs both open.
bool frmJournEntry::dateIsOpen() const
{
    return module1::IsBookOpen(module1::BookCode, GetPeriod());
}

bool frmJournEntry::dtpBatchDate_Validate()
{
    ORL_PROC("frmJournEntry.dtpBatchDate_Validate");
    if (dateIsOpen())
        return true;
    orl::forms::MsgBox(QStringLiteral("This month is already closed. Please use a different date."), orl::forms::OKOnly,
                       Icon::Information);
    return false;
    ORL_ENDS_OR(false);
}

// Enter in the date or the particulars is replaced by Tab. Returning true consumes the key, so
// neither the field nor the dialog sees it.
bool frmJournEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == dtpBatchDate || watched == txtParticular)) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            Module3::SendKeys(QStringLiteral("{Tab}"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmJournEntry::cmdOption1_Click()
{
    if (orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you really wish to Exit?"), orl::forms::YesNo,
                           Icon::Question, QStringLiteral("Warning")) == orl::forms::Yes)
        reject();
    else
        grdAccounts->setFocus();
}

void frmJournEntry::cmdOption2_Click()
{
    grdAccounts->InsertRow(grdAccounts->Row());
}

// The totals are worked out again because the removed line may have carried amounts.
void frmJournEntry::cmdOption3_Click()
{
    if (orl::forms::MsgBox(QStringLiteral("Are you sure you want to delete this row ?"), orl::forms::YesNo,
                           Icon::Question, QStringLiteral(" Warning")) != orl::forms::Yes)
        return;
    grdAccounts->RemoveRow(grdAccounts->Row());
    DisplayAccounts();
    DisplayDebitCredit();
}

void frmJournEntry::cmdOption0_Click()
{
    ORL_PROC("frmJournEntry.cmdOption0_Click");
    Save_Routine();
    ORL_ENDS;
}

// The field checks of a save, each with its own box.
bool frmJournEntry::SaveChecks()
{
    // The quiet test comes first, so a view-only window stops without a message. validateFields
    // then runs the date's validator.
    if (viewOnly_ || !orl::forms::validateFields(this) || !journals::mayChangeBooks(true))
        return false;
    // What another workstation did to the stored batch is told first: no
    // other date or line would let it be saved.
    if (!isNew_ && !module1::BatchNo.trimmed().isEmpty()) {
        if (const QString refusal = storedBatchRefusal(module1::BatchNo.trimmed(), lblLabel14->text());
            !refusal.isEmpty()) {
            orl::forms::MsgBox(refusal, orl::forms::OKOnly, Icon::Information);
            return false;
        }
    }
    // Must come before the department test at the end, which relies on ColSub.
    FillSubsidiaryColumn();
    if (!dateIsOpen()) {
        orl::forms::MsgBox(QStringLiteral("This month is already closed. Please use a different date."),
                           orl::forms::OKOnly, Icon::Information);
        return false;
    }
    for (qint16 r = 1; r <= lastLine(); ++r) {
        // The totals and WriteBatch both pass over a line without an account, so an amount on it
        // would vanish unnoticed if the save went on.
        if (grdAccounts->GetText(r, ColCode).trimmed().isEmpty() &&
            (entryAmount(grdAccounts->GetText(r, ColDebit)) != Money() ||
             entryAmount(grdAccounts->GetText(r, ColCredit)) != Money())) {
            orl::forms::MsgBox(QStringLiteral("Please enter an account for line #") + QString::number(r) +
                                   QStringLiteral("."),
                               orl::forms::OKOnly, Icon::Information);
            return false;
        }
    }
    DisplayDebitCredit();
    // Tested before the balance, because totals that do not fit are held as zero and would compare
    // as equal.
    if (!totalsFit_) {
        orl::forms::MsgBox(QStringLiteral("The totals of the batch are too large."), orl::forms::OKOnly,
                           Icon::Information);
        grdAccounts->setFocus();
        return false;
    }
    // An exact comparison is right here: both sides are sums of lines already rounded to the cent,
    // the same values WriteBatch stores.
    if (DebitTotal != CreditTotal) {
        orl::forms::MsgBox(QStringLiteral("Debit Total must be equal to Credit Total "), orl::forms::OKOnly,
                           Icon::Critical, QStringLiteral("Warning"));
        grdAccounts->setFocus();
        return false;
    }
    for (qint16 r = 1; r <= lastLine(); ++r) {
        // An account with subsidiary 1 cannot be stored without a department. The user may have
        // passed the cell by, so each line is looked at again.
        if (entryIsOne(grdAccounts->GetText(r, ColSub)) && grdAccounts->GetText(r, ColDept).trimmed().isEmpty()) {
            orl::forms::MsgBox(QStringLiteral("Please select a department for account ") +
                                   grdAccounts->GetText(r, ColCode) + QStringLiteral("."),
                               orl::forms::OKOnly, Icon::Information);
            return false;
        }
    }
    return true;
}

// Hands the save to books::saveDocument as a set of callbacks. They share date, P and shownNew by
// reference; checks fills these and the later steps read them, so no step may use them before
// checks has succeeded.
void frmJournEntry::Save_Routine()
{
    ORL_PROC("frmJournEntry.Save_Routine");
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    QDate date;
    QString P;
    bool shownNew = false;
    books::DocumentSave save;
    save.checks = [&] {
        if (!SaveChecks())
            return false;
        date = dtpBatchDate->dateTime().date();
        P = GetPeriod();
        // Noted before numbering, because save.number passes BatchLabel to GetNextJvNumber.
        shownNew = BatchLabel == u"NEW";
        return true;
    };
    // Another workstation may have posted, cancelled or deleted the batch,
    // or closed its month or the new one, since this window read it.
    save.guard = [&] {
        // Repeats the database tests of SaveChecks and keeps the first refusal. A batch moved from
        // January to February needs both months open: storedBatchRefusal tests the stored one and
        // P is the new one.
        QString refusal;
        if (!isNew_ && !module1::BatchNo.trimmed().isEmpty())
            refusal = storedBatchRefusal(module1::BatchNo.trimmed(), lblLabel14->text());
        if (refusal.isEmpty() && !module1::IsBookOpen(book.code, P))
            refusal = QStringLiteral("This month is already closed. Please use a different date.");
        if (refusal.isEmpty())
            refusal = deletedCodeRefusal();
        return refusal;
    };
    // The stamp was taken in Form_Load before the batch was read.
    save.stamp = &stamp_;
    save.right = module1::BookRight(book.code);
    // Only a batch without a number gets one; a stored batch keeps its own. Each new number is
    // claimed at once for the book it was drawn from.
    save.number = [&] {
        if (book.code != u"JV") {
            if (isNew_ || module1::BatchNo.trimmed().isEmpty()) {
                module1::BatchNo = module1::GetNewBatchNum(book.code);
                module1::ClaimNewNumber(book.code == u"AR" ? module1::NumberedBook::ARBatch
                                                           : module1::NumberedBook::CRBatch,
                                        module1::BatchNo);
            }
        } else if (isNew_) {
            module1::BatchNo = module1::GetNewBatchNum(QStringLiteral("JV"));
            module1::ClaimNewNumber(module1::NumberedBook::JVBatch, module1::BatchNo);
            // The printed number goes with the period and date of the batch, so it is drawn here
            // and not when the window opens.
            module1::GetNextJvNumber(BatchLabel, JVYear, JVMonth, JVSeries, QString(), P, date);
        }
        return module1::BatchNo.trimmed();
    };
    save.write = [&](const QString &B) {
        WriteBatch(B, date);
        // An empty text means there is no refusal, as in the guard.
        return QString();
    };
    save.refused = [](const QString &refusal) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, Icon::Information);
    };
    save.saved = [&](const QString &B) {
        saved_ = true;
        // The window is closed before the message appears. A new batch is announced by its
        // internal number, an edited one by the label it was opened with.
        accept();
        const QString shown = shownNew || BatchLabel.trimmed().isEmpty() ? B : BatchLabel;
        orl::forms::MsgBox(QStringLiteral("Batch ") + shown + QStringLiteral(" is successfully saved."),
                           orl::forms::OKOnly, Icon::Information);
    };
    books::saveDocument(save);
    ORL_RAISES;
}

// The batch's lines, links, daily rows, header and printed number under its
// number, inside the save's transaction.
void frmJournEntry::WriteBatch(const QString &B, const QDate &date)
{
    orl::db::Connection &cn = *module1::Connection;
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    const QString D = date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString P = GetPeriod();
    const bool jv = book.code == u"JV";
    // Old lines and voucher links go first, or a second save would add to them.
    cn.Execute(QStringLiteral("DELETE FROM %1 WHERE Batch = ?").arg(book.detail), {B});
    cn.Call(QStringLiteral("sp_Init_APCDB"), {B, book.code});

    struct Line { QString code, dept, desc, vendor; Money debit, credit; };
    // The stored lines are kept so that the daily rows below are made from exactly the same
    // values.
    std::vector<Line> lines;
    for (qint16 r = 1; r <= lastLine(); ++r) {
        const QString code = grdAccounts->GetText(r, ColCode).trimmed();
        if (code.isEmpty())
            continue;
        Line l{code, grdAccounts->GetText(r, ColDept).trimmed(), grdAccounts->GetText(r, ColDesc).trimmed(),
               grdAccounts->GetText(r, ColVendor), entryStored(grdAccounts->GetText(r, ColDebit)),
               entryStored(grdAccounts->GetText(r, ColCredit))};
        // The sequence counts stored lines, not grid rows: with the middle one of three rows
        // blank, the others get 1 and 2.
        const qint64 n = qint64(lines.size()) + 1;
        QString sql = QStringLiteral("INSERT INTO %1 (Batch, Period, Code, Dept, BatchDate, Description, Debit, Credit")
                          .arg(book.detail);
        QVariantList values{B, P, l.code, l.dept, date.isValid() ? QVariant(D) : QVariant(), l.desc, entryMoney(l.debit), entryMoney(l.credit)};
        // The optional SubCode must stand at the same place in the column list, the question marks
        // and the values, between Credit and SeqNo. Changing one of them means changing all three.
        if (HasSubCode) {
            sql += QStringLiteral(", SubCode");
            values << l.vendor;
        }
        sql += QStringLiteral(", SeqNo, Posted) VALUES (?, ?, ?, ?, ?, ?, ?, ?%1, ?, 0)")
                   .arg(HasSubCode ? QStringLiteral(", ?") : QString());
        values << n;
        cn.Execute(sql, values);

        QString voucher = grdAccounts->GetText(r, ColVoucher).trimmed();
        // The batch number may not have existed when the line was typed, so the voucher of a THIS
        // line is built again from the final number.
        if (grdAccounts->GetText(r, ColOption) == u"THIS")
            voucher = QStringLiteral("JV") + B;
        // One signed amount, debit positive: a credit of 500.00 gives -500.00.
        const Money amount = l.debit - l.credit;
        if (l.code == module1::APAcct) {
            if (!voucher.isEmpty()) {
                cn.Call(QStringLiteral("sp_Insert_APCDB"), {voucher, B, entryMoney(amount), l.code, book.code, n});
            } else {
                // The batch itself becomes the voucher the amount stays open on.
                const QString own = book.code + B;
                // The link and the voucher share one key, the book code followed by the batch
                // number. CancelBatch deletes the voucher by the same key, so the two must be
                // built alike.
                cn.Call(QStringLiteral("sp_Insert_APCDB"), {own, B, entryMoney(amount), l.code, book.code, n});
                cn.Call(QStringLiteral("sp_Insert_Vouchers"), {own, QStringLiteral("JV"), B, QString(), D});
            }
        } else if (!voucher.isEmpty()) {
            // Another payables account: its reference voucher is kept as a link too.
            cn.Call(QStringLiteral("sp_Insert_APCDB"), {voucher, B, entryMoney(amount), l.code, book.code, n});
        }
        lines.push_back(l);
    }

    if (!DailyTable.isEmpty()) {
        // Daily rows are replaced as a whole, like the lines.
        cn.Execute(QStringLiteral("DELETE FROM %1 WHERE Batch = ?").arg(book.daily), {B});
        for (const Line &l : lines) {
            orl::db::Recordset g =
                cn.Open(QStringLiteral("SELECT GLGroup FROM ACCTCODE WHERE Code = ?"), {l.code});
            // An account without a row in the chart gets an empty group instead of stopping the
            // save.
            const QString group = g.eof() ? QString() : g.text(QStringLiteral("GLGroup"));
            // A daily row holds a positive amount and a side. A credit of 250.00 nets to -250.00
            // and becomes side C with amount 250.00 and the account in CrCode. A net of zero also
            // goes to side C.
            const Money net = l.debit - l.credit;
            const bool debit = net > Money();
            const QString side = debit ? QStringLiteral("D") : QStringLiteral("C");
            const QVariant day = date.isValid() ? QVariant(D) : QVariant();
            cn.Execute(QStringLiteral("INSERT INTO %1 (Batch, RefNum, Period, Code, DatePosted, TransDate, Side, DRCR, "
                                      "DrCode, CrCode, Amount, GLGroup) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(book.daily),
                       {B, book.code + B, P, l.code, day, day, side, side, debit ? l.code : QString(),
                        debit ? QString() : l.code, entryMoney(debit ? net : -net), group});
        }
    }

    // Only journal vouchers have a type to choose; for the other books the book code is the type.
    const QString type = jv ? GetBatchType() : book.code;
    // The totals are those DisplayDebitCredit set during SaveChecks, so they match the lines just
    // written. Debit and credit are equal at this point.
    Module2::Query_Insert_Batch(B, date.startOfDay(), type, CreditTotal, DebitTotal, CreditTotal,
                                txtParticular->text(), module1::EmployeeCode, book.code)
        .Execute();
    // Keeps the printed number with its year, month and series beside the internal one;
    // prepareEdit reads them back through GetInternalNumbersJV.
    if (jv && !BatchLabel.trimmed().isEmpty())
        cn.Call(QStringLiteral("sp_Insert_JV2"), {B, BatchLabel, QString(), JVYear, JVMonth, JVSeries});
}

void frmJournEntry::cmdOption6_Click()
{
    ORL_PROC("frmJournEntry.cmdOption6_Click");
    // A new batch has nothing stored to remove, and a view-only one may not be touched.
    if (isNew_ || viewOnly_ || !journals::mayChangeBooks(true))
        return;
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    const bool jv = book.code == u"JV";
    if (orl::forms::MsgBox(QStringLiteral("Are you sure you want to ") +
                               (jv ? QStringLiteral("cancel") : QStringLiteral("delete")) +
                               QStringLiteral(" this batch ?"),
                           orl::forms::YesNo, Icon::Question, QStringLiteral("Warning")) != orl::forms::Yes)
        return;
    CancelBatch();
    ORL_ENDS;
}

// Takes a stored batch out of the books in one transaction. A journal voucher is only marked as
// cancelled, while a batch of another book loses its lines, header and daily rows. A refusal rolls
// back and leaves the window open.
void frmJournEntry::CancelBatch()
{
    ORL_PROC("frmJournEntry.CancelBatch");
    orl::db::Connection &cn = *module1::Connection;
    const journals::BookTables &book = journals::bookTables(module1::BookCode);
    const QString B = module1::BatchNo.trimmed();
    // Opened before the state is read, so the tests and the changes belong to the same
    // transaction.
    orl::db::Transaction tx(cn);
    // Another workstation may have posted the batch or closed its month since the list was read,
    // or taken the book's right away.
    orl::db::Recordset header =
        cn.Open(QStringLiteral("SELECT Posted, Period FROM %1 WHERE Batch = ?").arg(book.header), {B});
    // The removed right is asked first; the state of the batch is looked at only when the right
    // still stands.
    QString refusal = module1::RemovedRightRefusal(module1::BookRight(book.code));
    if (refusal.isEmpty() && !header.eof()) {
        if (header.Fields(QStringLiteral("Posted")).toString() != u"0")
            refusal = QStringLiteral("Batch ") + B + QStringLiteral(" has been posted and cannot be changed.");
        else if (!module1::IsBookOpen(book.code, header.text(QStringLiteral("Period"))))
            refusal = QStringLiteral("This month is already closed. Please use a different date.");
    }
    if (!refusal.isEmpty()) {
        // Shown once the books are free again.
        header.Close();
        tx.rollback();
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, Icon::Information);
        return;
    }
    if (book.code == u"JV") {
        // A batch that voided a check gives the check back, or is refused
        // while a later payment of the vouchers the check paid stands.
        try {
            cn.Call(QStringLiteral("sp_TakeBackCheckAdjustment"), {B, book.code});
        } catch (const orl::AppError &e) {
            // Only a refusal meant for the user becomes a message; any other error is passed on.
            if (!e.refusal())
                throw;
            tx.rollback();
            orl::forms::MsgBox(e.refusalText(), orl::forms::OKOnly, Icon::Exclamation);
            return;
        }
        // The condition on Posted repeats the test above in the statement itself, so a posted
        // batch is not marked.
        cn.Execute(QStringLiteral("UPDATE JV SET Cancelled = 1 WHERE Batch = ? AND Posted = 0"), {B});
    } else {
        cn.Execute(QStringLiteral("DELETE FROM %1 WHERE Batch = ?").arg(book.detail), {B});
        cn.Execute(QStringLiteral("DELETE FROM %1 WHERE Batch = ?").arg(book.header), {B});
        cn.Execute(QStringLiteral("DELETE FROM %1 WHERE Batch = ?").arg(book.daily), {B});
        // The link rows stay and only lose their batch number and status.
        cn.Execute(QStringLiteral("UPDATE tbAcctgLink SET BatchNo = NULL, Status = NULL WHERE BatchNo = ?"), {B});
    }
    // A batch that is gone settles no AP voucher any more.
    cn.Call(QStringLiteral("sp_Init_APCDB"), {B, book.code});
    // The key under which WriteBatch made the batch itself a voucher; where it did not, no row
    // matches.
    cn.Execute(QStringLiteral("DELETE FROM tbVouchersPayable WHERE Voucher = ?"), {book.code + B});
    tx.commit();
    // The window closes with acceptance only after the commit, so the caller does not see a
    // success that was not stored.
    accept();
    ORL_RAISES;
}
