/*
 * Enters one day's bank deposit as slips per bank account on one tab and the cash on hand they
 * come from on the other, and saves only when both totals agree. Loading stamps the day's saved
 * state in savedState_ and fills the two grids, whose cells, some in zero-width columns, are the
 * working data until the save. Entry handlers refuse bad cells and keep the totals current. The
 * save then repeats its tests inside one transaction, rewrites the day's slips and lines, and runs
 * the upload procedures before committing. A registered window asks for the day first.
 */
#include "bank/frmDepositBatch.h"

#include "books/GridHeadings.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsBank.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modReports.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <optional>

using orl::Money;

namespace {
// The day is kept as text in this form in depositDate_, which is bound as it stands to the queries
// and procedures; only labels and messages turn it into another form.
const QString kIso = QStringLiteral("yyyy-MM-dd");

// Dates in cells are read and shown as the grid's own date column does.
QString shortDate(const QDate &d) { return orl::controls::shortDate(d); }
// Text that is no date gives an invalid QDate, so callers test isValid(): the cell check refuses
// the entry, while the save falls back to today's date.
QDate readDate(const QString &text) { return orl::controls::readDate(text.trimmed()); }

QString mdy(const QString &iso) { return QDate::fromString(iso, kIso).toString(QStringLiteral("MM/dd/yyyy")); }

const QString kTotalTooLarge = QStringLiteral("With this amount the total would be too large.");

// Asked twice: before the window opens from the registry, and again at the start of a save, so a
// window opened some other way still cannot write.
bool viewOnly() { return module1::UserAccess && module1::UserAccess->CanAccess(QStringLiteral("AV")); }

// What the day holds as saved: every save rewrites the day's cash-on-hand
// lines under new keys and its slips' figures, so a save elsewhere changes it.
QString savedState(orl::db::Connection &cn, const QString &day)
{
    // The day is bound five times, once for each placeholder. COALESCE turns the missing maximum
    // or sum of an empty day into 0, so a day with nothing saved has a state that can be compared
    // too.
    orl::db::Recordset rs = cn.Open(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM BILLING..tbCashDepositSlips WHERE DepositDate = ?) AS Slips, "
                       "(SELECT COALESCE(MAX(DepositSlip), 0) FROM BILLING..tbCashDepositSlips WHERE DepositDate = ?) AS LastSlip, "
                       "(SELECT COALESCE(SUM(Amount), 0) FROM BILLING..tbCashDepositSlips WHERE DepositDate = ?) AS Amount, "
                       "(SELECT COUNT(*) FROM BILLING..tbCashDepositCOH WHERE depdate = ?) AS Lines, "
                       "(SELECT COALESCE(MAX(ID), 0) FROM BILLING..tbCashDepositCOH WHERE depdate = ?) AS LastLine"),
        {day, day, day, day, day});
    // The figures are joined in a fixed order, so two states compare as plain text. Three slips
    // with 57 as the highest, and two lines with 12 as the highest ID, give a text starting
    // "3/57/" and ending "/2/12".
    QStringList parts;
    for (const char *f : {"Slips", "LastSlip", "Amount", "Lines", "LastLine"})
        parts << rs.text(QString::fromLatin1(f));
    return parts.join(u'/');
}

// An amount typed in a cell, or the cell's text: as the grid holds it.
Money cellAmount(const QString &text) { return module1::Value(text); }

// The total of an amount column of the rows that count, with the amount of
// row `row` taken as given; none past what one batch may carry (the most
// one document carries), so that the books' totals over it still fit.
std::optional<Money> columnTotal(const ctlGrid &grid, qint16 column, qint16 row, const Money &amount,
                                 const std::function<bool(qint16)> &counts)
{
    // Row 0 holds the headings, so the sum starts at 1. The given row counts even if `counts`
    // would leave it out, so an amount typed before its bank is still tested. With 100, 200 and
    // 300 in the rows and row 2 given as 250, the total is 650. A row of -1 matches none and gives
    // the plain total.
    Money total;
    for (qint16 r = 1; r < grid.Rows(); ++r) {
        if (r != row && !counts(r))
            continue;
        // The range is tested after each addition, not once at the end, so a running total that
        // leaves the range on the way is refused even if later rows would bring it back.
        const std::optional<Money> sum = total.plus(r == row ? amount : cellAmount(grid.GetText(r, column)));
        if (!sum || *sum > orl::largestDocumentAmount() || *sum < -orl::largestDocumentAmount())
            return std::nullopt;
        total = *sum;
    }
    return total;
}

// A total shown in its box; one past the range is refused.
void showTotal(QLineEdit *box, const std::optional<Money> &total)
{
    if (!total)
        orl::refuse(kTotalTooLarge);
    box->setText(module1::FormatAmount(*total));
}
} // namespace

// Builds the two tabs, the button rows and the read-only total boxes, then wires the signals. The
// grids get their columns only later, in Initgrid, so nothing here may rely on cell contents.
frmDepositBatch::frmDepositBatch(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDepositBatch"));
    setWindowTitle(QStringLiteral("Bank Deposit"));
    auto *top = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("D e p o s i t   E n t r y")));
    title->addStretch();
    title->addWidget(new QLabel(QStringLiteral("Deposit Date")));
    lblDepositDate = new QLabel;
    title->addWidget(lblDepositDate);
    top->addLayout(title);
    SSTab1 = new QTabWidget;
    // Each page holds its grid in a frame.
    const auto gridPage = [](ctlGrid *&grid) {
        // The layout is made on a new page widget and returned; parentWidget() finds that page
        // again when the tabs are added, and the tab widget then owns it. The grid pointer comes
        // in by reference so that the member itself is set.
        auto *page = new QVBoxLayout(new QWidget);
        auto *frame = new QGroupBox;
        auto *inFrame = new QVBoxLayout(frame);
        grid = new ctlGrid;
        inFrame->addWidget(grid);
        page->addWidget(frame);
        return page;
    };
    QVBoxLayout *l0 = gridPage(grdEntry);
    QVBoxLayout *l1 = gridPage(gridCOH);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    gridCOH->setObjectName(QStringLiteral("gridCOH"));
    auto *saves = new QHBoxLayout;
    cmdSave0 = new QPushButton(QStringLiteral("&Save"));
    cmdSave1 = new QPushButton(QStringLiteral("Save && Print"));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"));
    for (QPushButton *b : {cmdSave0, cmdSave1, cmdIgnore})
        saves->addWidget(b);
    l1->addLayout(saves);
    SSTab1->addTab(l0->parentWidget(), QStringLiteral("Bank Account Breakdown"));
    SSTab1->addTab(l1->parentWidget(), QStringLiteral("Cash on Hand Breakdown"));
    top->addWidget(SSTab1);
    auto *bottom = new QGridLayout;
    cmdAddRow = new QPushButton(QStringLiteral("&Add Row"));
    cmdRemRow = new QPushButton(QStringLiteral("&Remove Row"));
    cmdClose = new QPushButton(QStringLiteral("&Close"));
    bottom->addWidget(cmdAddRow, 0, 0);
    bottom->addWidget(cmdRemRow, 0, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Deposits")), 0, 2);
    txtTotal = new QLineEdit;
    bottom->addWidget(txtTotal, 0, 3);
    bottom->addWidget(new QLabel(QStringLiteral("Deposited Cash on Hand")), 1, 2);
    txtTotalCOH = new QLineEdit;
    bottom->addWidget(txtTotalCOH, 1, 3);
    bottom->addWidget(cmdClose, 1, 4);
    for (QLineEdit *t : {txtTotal, txtTotalCOH}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
    }
    // Adding this layout makes the dialog the ancestor of the buttons in it. It has to come before
    // the findChildren call below, which would otherwise miss Add Row, Remove Row and Close.
    top->addLayout(bottom);
    // Enter belongs to the grids' entry boxes, not to a default button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // Close and Ignore drop what was typed, so a half-finished entry should not have to pass its
    // check before they can be used.
    orl::forms::setCausesValidation(cmdClose, false);
    orl::forms::setCausesValidation(cmdIgnore, false);

    connect(cmdSave0, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSave_Click(0); }));
    connect(cmdSave1, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSave_Click(1); }));
    connect(cmdIgnore, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdIgnore_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdClose_Click(); }));
    connect(cmdAddRow, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdAddRow_Click(); }));
    connect(cmdRemRow, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdRemRow_Click(); }));
    // A handler that sets `cancel` refuses the entry. The totals are refreshed from AfterValidate
    // and EnterCell instead, once the accepted text is in the grid.
    connect(grdEntry, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdEntry_ValidateEntry(cancel); });
    connect(grdEntry, &ctlGrid::Browse, this, [this] { grdEntry_Browse(); });
    connect(grdEntry, &ctlGrid::AfterValidate, this, [this] { slipRules(); });
    connect(grdEntry, &ctlGrid::EnterCell, this, [this](bool &) { slipRules(); });
    connect(gridCOH, &ctlGrid::ValidateEntry, this, [this](bool &cancel) {
        // A deposited amount the window cannot hold, a negative one, or one
        // that takes the total past the range is refused in its cell.
        const bool empty = gridCOH->TextEntry().trimmed().isEmpty();
        // Blank text is let through whatever its read status and counts as zero in the total test
        // below.
        const auto read = module1::ReadAmount(gridCOH->TextEntry());
        if (!empty && (read.status != orl::NumberStatus::Ok || read.value < Money())) {
            orl::forms::MsgBox(read.status == orl::NumberStatus::TooLarge ? orl::amountTooLargeMessage()
                                                                           : QStringLiteral("Please enter a valid amount."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            cancel = true;
            return;
        }
        // The total is tried with the typed amount in place of the cell's own: with 500.00 in the
        // cell and 700.00 typed, only the 700.00 counts.
        if (!cohTotal(gridCOH->Row(), empty ? Money() : read.value)) {
            orl::forms::MsgBox(kTotalTooLarge, orl::forms::OKOnly, orl::forms::Icon::Information);
            cancel = true;
            return;
        }
    });
    connect(gridCOH, &ctlGrid::AfterValidate, this, [this] { RecomputeCOHTotal(); });
    connect(gridCOH, &ctlGrid::EnterCell, this, [this](bool &) { RecomputeCOHTotal(); });
    resize(800, 480);
}

// Expects the day as yyyy-MM-dd; text that does not parse that way is replaced by today in
// Form_Load. The grids are filled before the window shows, so the question about saved entries
// comes first.
void frmDepositBatch::ShowDialog(const QString &depositDate)
{
    ORL_PROC("frmDepositBatch.ShowDialog");
    depositDate_ = depositDate;
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

void frmDepositBatch::Form_Load()
{
    ORL_PROC("frmDepositBatch.Form_Load");
    SSTab1->setCurrentIndex(0);
    // The grids must have their columns before Load writes to them, and the day must be settled
    // before Load queries by it.
    Initgrid();
    if (!QDate::fromString(depositDate_, kIso).isValid())
        depositDate_ = QDate::currentDate().toString(kIso);
    lblDepositDate->setText(shortDate(QDate::fromString(depositDate_, kIso)));
    Load();
    ORL_ENDS;
}

// The column numbers set here are used as plain numbers throughout the loading, checking and
// saving code, so a column moved here must be moved there too. Columns of width 0 carry data the
// user does not see: the slip number in column 6 of grdEntry, and the item ID, collection date and
// balances in gridCOH.
void frmDepositBatch::Initgrid()
{
    ORL_PROC("frmDepositBatch.Initgrid");
    // Both grids: one row to type in under eight headings.
    grdEntry->setRows(2);
    books::setHeadings(grdEntry, {{"", 500}, {"Code", 1000}, {"Description", 3000}, {"Reference #", 2000},
                                  {"Collection Date", 1500}, {"Amount", 2000}, {"", 0}, {"Sequence", 0}});
    grdEntry->SetColumnFilter(1, ctlGrid::FilterUpperCase);
    grdEntry->SetColumnFilter(4, ctlGrid::FilterDate);
    grdEntry->SetColumnFilter(5, ctlGrid::FilterNumber);
    grdEntry->SetColumnBrowse(1, true);
    for (qint16 c : {2, 6, 7})
        grdEntry->SetColumnLock(c, true);
    gridCOH->setRows(2);
    books::setHeadings(gridCOH, {{"", 100}, {"COH ID", 0}, {"Description", 3500}, {"Collection Date", 0},
                                 {"Begining Balance", 0}, {"Collection for the day", 0}, {"Deposited Amount", 2500},
                                 {"Ending Balance", 0}});
    // Locks all columns but 6, the deposited amount, which is the one figure the user may change
    // on a cash-on-hand line.
    for (qint16 c = 0; c < 8; ++c)
        gridCOH->SetColumnLock(c, c != 6);
    gridCOH->SetColumnFilter(6, ctlGrid::FilterNumber);
    ORL_RAISES;
}

// The question is asked only if the day has saved slips. Answering No leaves the slip grid blank
// but still loads the cash on hand, and a later successful save replaces the slips saved before.
void frmDepositBatch::Load()
{
    ORL_PROC("frmDepositBatch.Load");
    bool withSlips = true;
    if (!module1::Connection->Call(QStringLiteral("spCash_DepositSlips_ByDate"), {depositDate_}).eof())
        withSlips = orl::forms::MsgBox(QStringLiteral("Do you want to load the saved entries for the Deposit Date: ") +
                                           mdy(depositDate_),
                                       orl::forms::YesNo, orl::forms::Icon::Question, windowTitle()) == orl::forms::Yes;
    // Stamped before the grids are read. If another workstation saves in between, the stamp is
    // older than what is shown and the save is refused; stamped afterwards, it would match and
    // hide that change.
    savedState_ = savedState(*module1::Connection, depositDate_);
    LoadEntry(withSlips);
    LoadCOHEntry();
    ORL_RAISES;
}

void frmDepositBatch::LoadEntry(bool withSlips)
{
    ORL_PROC("frmDepositBatch.LoadEntry");
    // Shrinking to two rows keeps row 1, so its cells are blanked by hand; otherwise a day without
    // slips would go on showing the first slip of the previous load.
    grdEntry->setRows(2);
    for (qint16 c = 1; c < 8; ++c)
        grdEntry->SetText(1, c, QString());
    Money total;
    if (withSlips) {
        orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("spCash_DepositSlips_ByDate"), {depositDate_});
        qint16 r = 1;
        for (; !rs.eof(); rs.MoveNext(), ++r) {
            // Rows() counts the heading row, so the second slip (r = 2) finds Rows() at 2 and
            // grows the grid to 3. Three slips end with four rows.
            if (r >= grdEntry->Rows())
                grdEntry->setRows(qint16(r + 1));
            const Money amount = rs.money(QStringLiteral("Amount"));
            total += amount;
            grdEntry->SetText(r, 1, rs.text(QStringLiteral("Code")));
            grdEntry->SetText(r, 2, rs.text(QStringLiteral("Description")));
            grdEntry->SetText(r, 3, rs.text(QStringLiteral("RefNum")));
            grdEntry->SetText(r, 4, shortDate(rs.Fields(QStringLiteral("CollectionDate")).toDate()));
            grdEntry->SetText(r, 5, module1::FormatAmount(amount));
            // The slip number goes along in a hidden cell and is handed back to the update
            // procedure at save; a row typed new has it blank.
            grdEntry->SetText(r, 6, rs.text(QStringLiteral("DepositSlip")));
        }
    }
    txtTotal->setText(module1::FormatAmount(total));
    ORL_RAISES;
}

void frmDepositBatch::LoadCOHEntry()
{
    ORL_PROC("frmDepositBatch.LoadCOHEntry");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("spCash_DepositCOH_ByDate"), {depositDate_});
    gridCOH->setRows(2);
    for (qint16 c = 1; c < 8; ++c)
        gridCOH->SetText(1, c, QString());
    Money total;
    qint16 r = 1;
    for (; !rs.eof(); rs.MoveNext(), ++r) {
        if (r >= gridCOH->Rows())
            gridCOH->setRows(qint16(r + 1));
        const Money beg = rs.money(QStringLiteral("BegBalance")), col = rs.money(QStringLiteral("Collection")),
                    dep = rs.money(QStringLiteral("Deposited"));
        total += dep;
        gridCOH->SetText(r, 1, rs.text(QStringLiteral("COHID")));
        gridCOH->SetText(r, 2, rs.text(QStringLiteral("Description")));
        // Kept as the text the database gives, not in the grid's short form, because the save
        // parses this cell as yyyy-MM-dd.
        gridCOH->SetText(r, 3, rs.text(QStringLiteral("CollectionDate")));
        gridCOH->SetText(r, 4, module1::FormatAmount(beg));
        gridCOH->SetText(r, 5, module1::FormatAmount(col));
        gridCOH->SetText(r, 6, module1::FormatAmount(dep));
        gridCOH->SetText(r, 7, module1::FormatAmount(beg + col - dep));
    }
    txtTotalCOH->setText(module1::FormatAmount(total));
    ORL_RAISES;
}

// A slip counts once it names its bank account.
std::optional<Money> frmDepositBatch::slipTotal(qint16 row, const Money &amount) const
{
    // The amount of `row` itself counts even while its bank is blank, so an amount typed before
    // the bank is already held to the range.
    return columnTotal(*grdEntry, 5, row, amount, [this](qint16 r) { return !grdEntry->GetText(r, 1).isEmpty(); });
}

// Unlike slips, all lines count, also one added by hand that has no item ID.
std::optional<Money> frmDepositBatch::cohTotal(qint16 row, const Money &amount) const
{
    return columnTotal(*gridCOH, 6, row, amount, [](qint16) { return true; });
}

// A row that names a bank but has no amount is given 0.00 first. Passing -1 as the row means no
// cell is replaced, so the total is that of the grid as it stands.
void frmDepositBatch::RecomputeTotal()
{
    ORL_PROC("frmDepositBatch.RecomputeTotal");
    for (qint16 r = 1; r < grdEntry->Rows(); ++r)
        if (!grdEntry->GetText(r, 1).isEmpty() && grdEntry->GetText(r, 5).isEmpty())
            grdEntry->SetText(r, 5, module1::FormatAmount(Money()));
    // Each cell was refused where it would have taken the total past the
    // range; what is left adds up.
    showTotal(txtTotal, slipTotal(-1, Money()));
    ORL_RAISES;
}

void frmDepositBatch::RecomputeCOHTotal()
{
    ORL_PROC("frmDepositBatch.RecomputeCOHTotal");
    for (qint16 r = 1; r < gridCOH->Rows(); ++r) {
        const Money dep = cellAmount(gridCOH->GetText(r, 6));
        // plus and minus give no value when the result does not fit. The ending balance is then
        // left blank instead of showing a wrong figure.
        const std::optional<Money> held = cellAmount(gridCOH->GetText(r, 4)).plus(cellAmount(gridCOH->GetText(r, 5)));
        const std::optional<Money> end = held ? held->minus(dep) : std::nullopt;
        gridCOH->SetText(r, 7, end ? module1::FormatAmount(*end) : QString());
    }
    showTotal(txtTotalCOH, cohTotal(-1, Money()));
    ORL_RAISES;
}

// On entering a cell and after an accepted entry: a new row repeats the slip
// above it, and the slip total follows.
void frmDepositBatch::slipRules()
{
    ORL_PROC("frmDepositBatch.grdEntry_EnterCell");
    const qint16 r = grdEntry->Row();
    if (r < 1)
        return;
    // Row 1 has no slip above it, since row 0 is the heading, so only later rows can take over a
    // date.
    if (grdEntry->GetText(r, 4).trimmed().isEmpty() && r > 1)
        grdEntry->SetText(r, 4, grdEntry->GetText(r - 1, 4));
    if (grdEntry->GetText(r, 5).trimmed().isEmpty())
        grdEntry->SetText(r, 5, module1::FormatAmount(Money()));
    if (!grdEntry->GetText(r, 1).trimmed().isEmpty()) {
        RecomputeTotal();
    } else if (r > 1) {
        // Only the bank and, above, the date are repeated; the reference number is not, and a
        // blank amount becomes 0.00. A repeated row the user leaves at 0.00 does no harm, as the
        // save skips slips without an amount.
        grdEntry->SetText(r, 1, grdEntry->GetText(r - 1, 1));
        grdEntry->SetText(r, 2, grdEntry->GetText(r - 1, 2));
    }
    ORL_ENDS;
}

// Puts the text through clsBank and gives back the bank's ID as text, which is what the Code
// column holds. On false the two outputs are left untouched, so callers use them only on true.
bool frmDepositBatch::lookupBank(const QString &text, QString &id, QString &description)
{
    clsBank bank;
    if (!bank.Validate(text))
        return false;
    id = QString::number(bank.BankId);
    description = bank.Description;
    return true;
}

// Checks the entry by its column: 1 the bank, 4 the collection date, 5 the amount; other columns
// pass. What is accepted is put back in its standard form, so the cells later read alike for the
// totals and the save.
void frmDepositBatch::grdEntry_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmDepositBatch.grdEntry_ValidateEntry");
    const qint16 r = grdEntry->Row();
    const QString text = grdEntry->TextEntry();
    switch (grdEntry->Col()) {
    case 1: {
        QString id, description;
        if (!lookupBank(text, id, description)) {
            cancel = true;
            return;
        }
        grdEntry->setTextEntry(id);
        grdEntry->SetText(r, 2, description);
        break;
    }
    case 4:
        if (!readDate(text).isValid()) {
            orl::forms::MsgBox(QStringLiteral("Please enter a valid date."), orl::forms::OKOnly,
                               orl::forms::Icon::Information);
            cancel = true;
            return;
        }
        grdEntry->setTextEntry(shortDate(readDate(text)));
        break;
    case 5: {
        // A blank amount is accepted here; slipRules turns it into 0.00 after the entry is taken.
        if (text.trimmed().isEmpty())
            break;
        const auto read = module1::ReadAmount(text);
        if (read.status != orl::NumberStatus::Ok || read.value < Money()) {
            orl::forms::MsgBox(read.status == orl::NumberStatus::TooLarge ? orl::amountTooLargeMessage()
                                                                           : QStringLiteral("Please enter a valid amount."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            cancel = true;
            return;
        }
        // Tested with the typed amount standing in for the row's old one, so lowering an amount is
        // never refused because of the figure it replaces.
        if (!slipTotal(r, read.value)) {
            orl::forms::MsgBox(kTotalTooLarge, orl::forms::OKOnly, orl::forms::Icon::Information);
            cancel = true;
            return;
        }
        grdEntry->setTextEntry(module1::FormatAmount(read.value));
        break;
    }
    default:
        break;
    }
    ORL_ENDS;
}

// Works on the bank column only. The result is written straight into the cells, without passing
// through ValidateEntry, so the total has to be refreshed here: the row counts from the moment it
// names a bank.
void frmDepositBatch::grdEntry_Browse()
{
    ORL_PROC("frmDepositBatch.grdEntry_Browse");
    if (grdEntry->Col() != 1)
        return;
    QString id, description;
    if (lookupBank(QString(), id, description)) {
        grdEntry->SetText(grdEntry->Row(), 1, id);
        grdEntry->SetText(grdEntry->Row(), 2, description);
        RecomputeTotal();
    }
    ORL_ENDS;
}

void frmDepositBatch::cmdAddRow_Click()
{
    ORL_PROC("frmDepositBatch.cmdAddRow_Click");
    // The open tab decides which grid gets the row. In the bank column the bank is looked up at
    // once, so that ID and description are filled together.
    if (SSTab1->currentIndex() == 0) {
        grdEntry->InsertRow(grdEntry->Row());
        if (grdEntry->Col() == 1) {
            QString id, description;
            if (lookupBank(grdEntry->TextEntry(), id, description)) {
                grdEntry->setTextEntry(id);
                grdEntry->SetText(grdEntry->Row(), 2, description);
            }
        }
    } else {
        gridCOH->InsertRow(gridCOH->Row());
    }
    ORL_ENDS;
}

void frmDepositBatch::cmdRemRow_Click()
{
    ORL_PROC("frmDepositBatch.cmdRemRow_Click");
    ctlGrid *g = SSTab1->currentIndex() == 0 ? grdEntry : gridCOH;
    g->RemoveRow(g->Row());
    ORL_ENDS;
}

// Throws away the typed changes and reads the day again, without asking about saved slips. Because
// the state is stamped anew, this also clears the way after a save was refused for a change made
// at another workstation.
void frmDepositBatch::cmdIgnore_Click()
{
    ORL_PROC("frmDepositBatch.cmdIgnore_Click");
    savedState_ = savedState(*module1::Connection, depositDate_);
    LoadCOHEntry();
    LoadEntry();
    ORL_ENDS;
}

void frmDepositBatch::cmdClose_Click()
{
    ORL_PROC("frmDepositBatch.cmdClose_Click");
    close();
    ORL_ENDS;
}

// First come the tests that need no transaction: access, field checks and equal totals. The rest
// are made inside the transaction, next to the writes they guard. Index 0 only saves; any other
// index also opens the deposit report.
void frmDepositBatch::cmdSave_Click(int index)
{
    ORL_PROC("frmDepositBatch.cmdSave_Click");
    if (viewOnly()) {
        orl::forms::MsgBox(QStringLiteral("You have no access to change the journal books."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
        return;
    }
    if (!orl::forms::validateFields(this))
        return;
    // The totals compared are those of what is written, whatever the boxes
    // showed after a row was removed.
    RecomputeTotal();
    RecomputeCOHTotal();
    if (module1::Value(txtTotal->text()) != module1::Value(txtTotalCOH->text())) {
        orl::forms::MsgBoxNoTitle(QStringLiteral("Deposited Amount is not equal with declared Cash On Hand."),
                                  orl::forms::Icon::Information);
        return;
    }
    const QDate day = QDate::fromString(depositDate_, kIso);
    const QString today = QDate::currentDate().toString(kIso);
    // A day with nothing deposited and nothing saved before is no deposit: a
    // batch of 0.00 would stand in the books for it.
    const bool nothingDeposited = module1::Value(txtTotal->text()) == Money() && module1::Value(txtTotalCOH->text()) == Money();
    // The reason is only noted inside the block and shown after it, so the transaction is not kept
    // open while a message waits for the user. With a reason set, nothing is written and commit is
    // not reached.
    QString refusal;
    {
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        // Another workstation may have posted or closed the day since it loaded.
        if (nothingDeposited && cn.Open(QStringLiteral("SELECT 1 FROM BILLING..tbCashDepositSlips WHERE DepositDate = ? "
                                                       "UNION ALL SELECT 1 FROM BILLING..tbCashDepositCOH WHERE depdate = ?"),
                                        {depositDate_, depositDate_})
                                    .eof())
            refusal = QStringLiteral("Nothing is deposited on %1. Nothing was saved.").arg(shortDate(day));
        else if (!module1::IsBookOpen(QStringLiteral("CR"), module1::GetPeriod(day)))
            refusal = QStringLiteral("Book is already closed.");
        else if (!cn.Open(QStringLiteral("SELECT 1 FROM CRB WHERE BatchDate = ? AND BatchType = '12' AND Posted <> 0 "
                                         "UNION ALL SELECT 1 FROM JV WHERE BatchDate = ? AND BatchType = '29' AND Posted <> 0"),
                          {depositDate_, depositDate_})
                      .eof())
            refusal = QStringLiteral("The deposits of this day are already posted.");
        else if (savedState(cn, depositDate_) != savedState_)
            refusal = QStringLiteral("The deposit of %1 was saved at another workstation. Nothing was saved; load it again.")
                          .arg(shortDate(day));
        else
            refusal = cashOnHandRefusal(cn);
        // An empty refusal also means cashOnHandRefusal, the last test in the chain, has run, so
        // carried_ holds the balances of this very save for the lines written below.
        if (refusal.isEmpty()) {
            // The day's slips are deleted and written again from the grid, so a row the user
            // removed disappears from the table without a separate delete.
            cn.Execute(QStringLiteral("DELETE FROM billing..tbCashDepositSlips WHERE DepositDate = ?"), {depositDate_});
            for (qint16 r = 1; r < grdEntry->Rows(); ++r) {
                const QString code = grdEntry->GetText(r, 1).trimmed();
                const Money amount = module1::Value(grdEntry->GetText(r, 5));
                // Rows without a bank or with nothing to deposit are not slips; this also drops
                // the blank and repeated rows the grid opens.
                if (code.isEmpty() || amount <= Money())
                    continue;
                const QDate collected = readDate(grdEntry->GetText(r, 4));
                const QString c = collected.isValid() ? collected.toString(kIso) : today;
                // The arguments go by position, so their order must match the procedure. The row
                // number is the one in the grid: with row 2 skipped, the slips go in as 1 and 3.
                cn.Call(QStringLiteral("spCash_Update_DepositSlip_Batch"),
                        {grdEntry->GetText(r, 6).trimmed(), QVariant::fromValue(amount), depositDate_, code,
                         module1::EmployeeCode, grdEntry->GetText(r, 3), c, int(r), c});
            }
            cn.Execute(QStringLiteral("DELETE FROM billing..tbCashDepositCOH WHERE depdate = ?"), {depositDate_});
            for (qint16 r = 1; r < gridCOH->Rows(); ++r) {
                // These cells are the figures as loaded; they stand only for lines whose ID is not
                // in carried_, such as one added by hand.
                Money beg = module1::Value(gridCOH->GetText(r, 4));
                Money col = module1::Value(gridCOH->GetText(r, 5).trimmed());
                const Money dep = module1::Value(gridCOH->GetText(r, 6));
                // An item's balances as the books hold them now, not as loaded.
                if (const auto held = carried_.find(gridCOH->GetText(r, 1).trimmed().toUpper()); held != carried_.end()) {
                    beg = held->second.first;
                    col = held->second.second;
                }
                // The blank row the grid opens below the last line is no line.
                if (gridCOH->GetText(r, 1).trimmed().isEmpty() && gridCOH->GetText(r, 2).trimmed().isEmpty() &&
                    beg == Money() && col == Money() && dep == Money())
                    continue;
                // A line without a readable ISO date, such as an added one, is saved with today's
                // date.
                const QDate collected = QDate::fromString(gridCOH->GetText(r, 3).trimmed(), kIso);
                cn.Call(QStringLiteral("spCash_Update_DepositCOH_Batch"),
                        {depositDate_, gridCOH->GetText(r, 1).trimmed(), QVariant::fromValue(beg), QVariant::fromValue(col),
                         QVariant::fromValue(dep), QVariant::fromValue(beg + col - dep),
                         collected.isValid() ? collected.toString(kIso) : today});
            }
            // Runs before the commit and on the same connection: if a procedure reports an error,
            // the exception leaves the block and the new slips and lines are not committed without
            // their upload.
            SaveToJV();
            tx.commit();
        }
    }
    if (!refusal.isEmpty()) {
        orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return;
    }
    if (index == 0) {
        orl::forms::MsgBox(QStringLiteral("Deposits breakdown successfully saved."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
    } else {
        // The deposit is already committed here, so trouble with the report does not undo the
        // save.
        orl::forms::MsgBox(QStringLiteral("Deposits breakdown successfully saved. Click OK for Entry  Preview."),
                           orl::forms::OKOnly, orl::forms::Icon::Information);
        const QString d = day.toString(QStringLiteral("MM/dd/yyyy"));
        module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportDailyCashDeposit.rpt")),
                                {module1::Company, module1::Address1, d, d});
        module1::ShowReportViewer(false, QStringLiteral("Daily Deposits"), false, QString(), QString(), 100, false,
                                  QString());
    }
    close();
    ORL_ENDS;
}

// Returns the reason the deposited cash cannot be accepted, or an empty string. It must run inside
// the save's transaction, since it also refills carried_, which the save then uses for the
// balances it writes. Three limits are tested in turn: each item's own cash, the cash later days
// have used, and the cash of all items together.
QString frmDepositBatch::cashOnHandRefusal(orl::db::Connection &cn)
{
    // What each item holds to deposit, read again inside the save: a deposit
    // saved meanwhile for a day before this one has used some of it up.
    carried_.clear();
    for (orl::db::Recordset rs = cn.Call(QStringLiteral("spCash_DepositCOH_ByDate"), {depositDate_}); !rs.eof(); rs.MoveNext()) {
        // IDs are trimmed and put in capitals here, in the loop over the grid and in the save's
        // lookup; the three must stay alike or a line would not find its item. The first row of an
        // ID sets its balances, and an item whose carried balance is null is left out.
        const QString id = rs.text(QStringLiteral("COHID")).trimmed().toUpper();
        if (!id.isEmpty() && !carried_.count(id) && !rs.Fields(QStringLiteral("CarriedBalance")).IsNull())
            carried_[id] = {rs.money(QStringLiteral("CarriedBalance")), rs.money(QStringLiteral("DayCollection"))};
    }
    std::map<QString, Money> deposited;
    Money depositedAll;
    for (qint16 r = 1; r < gridCOH->Rows(); ++r) {
        const QString id = gridCOH->GetText(r, 1).trimmed().toUpper();
        const Money dep = module1::Value(gridCOH->GetText(r, 6));
        if (dep < Money())
            return QStringLiteral("A deposited cash on hand amount cannot be negative. Nothing was saved.");
        // Several lines of one item are added up before being judged: 300.00 and 250.00 against
        // 500.00 on hand pass singly but not together. Lines of no known item enter only the
        // overall sum.
        if (carried_.count(id)) {
            const std::optional<Money> sum = deposited[id].plus(dep);
            if (!sum)
                return kTotalTooLarge;
            deposited[id] = *sum;
        }
        const std::optional<Money> all = depositedAll.plus(dep);
        if (!all)
            return kTotalTooLarge;
        depositedAll = *all;
    }

    for (const auto &[id, dep] : deposited) {
        const auto &[beg, col] = carried_[id];
        // If the two balances do not add up within range, this item's comparison is passed over;
        // the loop over carried_ further down meets the same sum and refuses the save there.
        const std::optional<Money> held = beg.plus(col);
        if (held && dep > *held)
            return QStringLiteral("The deposited %1 of %2 is more than its cash on hand of %3. Nothing was saved.")
                .arg(id, module1::FormatAmount(dep), module1::FormatAmount(*held));
        // A later day's deposit saved already took what this day left on
        // hand; more deposited here than is saved would deposit that cash a
        // second time. Each later day is judged by what it held at its end
        // without this day's deposit.
        const Money saved = cn.Open(QStringLiteral("SELECT COALESCE(SUM(Deposited), 0) AS Amount FROM BILLING..tbCashDepositCOH "
                                                   "WHERE COHID = ? AND depdate = ?"),
                                    {id, depositDate_})
                                .money(QStringLiteral("Amount"));
        // Depositing no more than is already saved takes no further cash from later days. With
        // 400.00 saved, 400.00 or 350.00 goes on to the next item, while 450.00 has to be checked
        // against them.
        if (dep <= saved)
            continue;
        // For each later day with a deposit of this item, Held is all it collected up to that day
        // less all deposited up to it, this day's deposit left out. With 1,000.00 collected and
        // 700.00 deposited on the other days, 300.00 is free, so 400.00 here is refused. The five
        // values follow the order of the placeholders.
        orl::db::Recordset later = cn.Open(
            QStringLiteral("SELECT d.depdate AS Day, "
                           "(SELECT COALESCE(SUM(x.Amount), 0) FROM BILLING..tbCashCollections x "
                           "   WHERE x.COHID = ? AND x.CollectionDate <= d.depdate) "
                           " - (SELECT COALESCE(SUM(y.Deposited), 0) FROM BILLING..tbCashDepositCOH y "
                           "   WHERE y.COHID = ? AND y.depdate <= d.depdate AND y.depdate <> ?) AS Held "
                           "FROM (SELECT DISTINCT depdate FROM BILLING..tbCashDepositCOH WHERE COHID = ? AND depdate > ?) d "
                           "ORDER BY d.depdate"),
            {id, id, depositDate_, id, depositDate_});
        // The days come in date order, so the message names the earliest one that falls short.
        for (; !later.eof(); later.MoveNext())
            if (later.money(QStringLiteral("Held")) < dep)
                return QStringLiteral("The deposited %1 of %2 takes cash on hand the deposit of %3 has used. Nothing was saved.")
                    .arg(id, module1::FormatAmount(dep), shortDate(later.Fields(QStringLiteral("Day")).toDate()));
    }
    // A line added with Add Row holds no cash of its own: what it deposits
    // is cash the items hold, never more than all of them hold together.
    Money heldAll;
    for (const auto &[id, held] : carried_) {
        const std::optional<Money> itemHeld = held.first.plus(held.second);
        const std::optional<Money> sum = itemHeld ? heldAll.plus(*itemHeld) : std::nullopt;
        if (!sum)
            return kTotalTooLarge;
        heldAll = *sum;
    }
    // Catches what the tests per item cannot see: with items holding 500.00 and 300.00, a full
    // 500.00 on the first and 400.00 on an added line make 900.00 against 800.00.
    if (depositedAll > heldAll)
        return QStringLiteral("The deposited cash on hand of %1 is more than the cash on hand of %2. Nothing was saved.")
            .arg(module1::FormatAmount(depositedAll), module1::FormatAmount(heldAll));
    return QString();
}

// Passes the saved day on through four procedures, the upload first and the log last. It works on
// module1::Connection, the connection of the save's transaction, so the slips and lines just
// written are there for it before the commit.
void frmDepositBatch::SaveToJV()
{
    ORL_PROC("frmDepositBatch.SaveToJV");
    orl::db::Connection &cn = *module1::Connection;
    const QString type = QStringLiteral("12");
    // A call can leave its error in the connection's list, so the list is looked at after each
    // one. The first entry becomes an exception, which stops the remaining procedures and keeps
    // the caller from committing.
    auto check = [&cn] {
        if (!cn.Errors().empty()) {
            const orl::db::DbError &e = cn.Errors().front();
            throw orl::AppError(e.Number, e.Source, e.Description);
        }
    };
    cn.Call(QStringLiteral("sp_BankDeposit_Upload"), {depositDate_});
    check();
    cn.Call(QStringLiteral("sp_ExportReport"), {type, depositDate_, module1::EmployeeCode});
    check();
    cn.Call(QStringLiteral("sp_Export_ARCR"), {type, depositDate_, module1::EmployeeCode});
    check();
    cn.Call(QStringLiteral("Reports..spUpload_SaveLogFile"), {type, QString(), depositDate_, module1::EmployeeCode});
    check();
    ORL_RAISES;
}

namespace {
// The cash receipts book's "deposit" button: the day first, the server's
// date offered.
const orl::forms::WindowDef depositWindow("frmDepositBatch", [](QWidget *parent) {
    // The book's deposit button is closed to view-only users; so is the
    // window, whoever opens it.
    if (viewOnly())
        return;
    QString date = module1::ServerDate().date().toString(kIso);
    frmSelectReportDate ask(parent);
    // Cancelling the date question ends here, before a deposit window is made.
    if (!ask.ShowDialog(date, false))
        return;
    // The window is a local object, which works because ShowDialog shows it modally and returns
    // only after it is closed.
    frmDepositBatch window(parent);
    window.ShowDialog(date);
});
} // namespace

// Enters the deposit window in the registry, from which it is opened by its name; until this has
// been called, that name leads nowhere.
void orl_register_bank_frmDepositBatch()
{
    orl::forms::registerWindow(depositWindow);
}
