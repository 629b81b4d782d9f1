/*
 * Lets a user gather one doctor's professional fees into an accounts payable voucher, take
 * deductions off it and save it. Fees are fetched from the reports into a table, listed on three
 * unassigned tabs by payment type, and moved as whole rows to the assigned list, where only ticked
 * rows count. The grid cells are the working data: totals, ledger lines and database writes are
 * all parsed back from their text. A save first turns the ticked rows and the deductions into
 * balanced lines, then rewrites the voucher under its number. The building_ flag silences the
 * list's change signal during bulk edits, and the Tag of the number box holds the internal number
 * of a loaded voucher.
 */
#include "hospital/frmPFVDetail.h"

#include "books/DocumentSave.h"
#include "books/GridHeadings.h"
#include "books/payables/VoucherParts.h"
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
#include "hospital/FeeVoucherParts.h"
#include "platform/base/Rate.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Closing.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"
#include "records/clsVendor.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateEntity.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modPrintouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using orl::Money;
using orl::forms::Icon;

namespace {

// Describes one list column. The position in the table is the column number used for the cells, so
// an entry cannot be moved or inserted without changing the column constants to match.
struct ColumnDef {
    const char *header;
    int width;   // twips; 0 hides the column
    bool right;
};
const ColumnDef kColumns[24] = {
    {"Patient", 2880, false},  {"Trans #", 0, false},   {"Hemo", 1000, false},       {"Date", 1440, false},
    {"Vendor Code", 750, false}, {"Code", 750, false},  {"Doctor", 3000, false},     {"Receipt #", 1200, false},
    {"Amount", 1440, true},    {"HC", 500, false},      {"House Case", 1440, true},  {"Bank Charge", 1440, true},
    {"Voucher #", 0, false},   {"SC/PW", 800, false},   {"%", 500, false},           {"Vat", 1440, true},
    {"%", 500, false},         {"Tax", 1440, true},     {"Handling", 1440, true},    {"Net", 1440, true},
    {"Dr Code", 1440, false},  {"Dr Title", 2440, false}, {"Account", 1440, false},  {"Index", 0, false},
};

// The deductions grid.
enum ExpenseColumn : qint16 { exCode = 1, exDept, exDesc, exAmount, exSub, exTitle, exSpare };

// Indexed by tab number, as are the captions below: the code is what the loading procedure is
// given to pick a tab's fees. tabOfType makes the reverse step and must agree with this order.
const char *const kTypeCodes[3] = {"", "AR", "PH"};
const char *const kTabCaptions[3] = {"Cash Transactions", "Company Transactions", "Philhealth Transactions"};

// Null and false both give a blank cell; only a stored true shows the given word.
QString boolFlag(const orl::db::Field &f, const char *shown)
{
    return !f.IsNull() && f.toBool() ? QString::fromLatin1(shown) : QString();
}

// A rate stored as a fraction, shown in percent as plain number text.
QString percentText(const orl::db::Field &f)
{
    // A missing rate reads as 0 percent. Otherwise the fraction is scaled before rounding, so 0.15
    // becomes 15, which is the form GetAccountByTaxRate later compares with the tax table.
    if (f.IsNull())
        return QStringLiteral("0");
    return module1::GeneralNumber(orl::Rate::fromDouble(f.toDouble() * 100.0, orl::Rounding::HalfAway));
}

// The source tab of a transaction by its payment type.
int tabOfType(const QString &type)
{
    // Anything other than AR or PH, including an empty type, counts as a cash transaction and goes
    // to tab 0.
    const QString t = type.trimmed().toUpper();
    return t == u"AR" ? 1 : t == u"PH" ? 2 : 0;
}

QString iso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

void say(const QString &text, Icon icon = Icon::Exclamation)
{
    orl::forms::MsgBox(text, orl::forms::OKOnly, icon);
}

// Reads an amount back from its displayed text, thousands separators included, so what is summed
// and saved is the amount as shown in the row.
Money cellMoney(const QTreeWidgetItem *item, int column)
{
    return module1::Value(item->text(column));
}

} // namespace

// ---- The line collection --------------------------------------------------------

clsAccountEntry &PFVoucherLines::line(const QString &key, const QString &code)
{
    // The keys and the lines are parallel lists, matched by position and kept in order of first
    // use, which later becomes the order of the voucher's lines. A known key returns its existing
    // line and ignores the code passed in. Use the returned reference before asking for another
    // key, because a new key makes the list grow.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key)
            return lines_[i];
    keys_.push_back(key);
    clsAccountEntry e;
    e.Code = code;
    lines_.push_back(e);
    return lines_.back();
}

// Amounts under one key add up: two fees of 1,000 and 500 with the same key become a single debit
// of 1,500. The first account number that is not empty stays on the line.
void PFVoucherLines::debit(const QString &key, const QString &code, Money amount, const QString &accountNum)
{
    clsAccountEntry &e = line(key, code);
    if (e.AccountNum.isEmpty())
        e.AccountNum = accountNum;
    e.Debit += amount;
}

// Adds up like debit does; the department and the description are each set by the first call that
// brings one and are not overwritten by later calls.
void PFVoucherLines::credit(const QString &key, const QString &code, Money amount, const QString &dept,
                            const QString &description)
{
    clsAccountEntry &e = line(key, code);
    if (e.Dept.isEmpty())
        e.Dept = dept;
    if (e.Description.isEmpty())
        e.Description = description;
    e.Credit += amount;
}

// Sums the debit side afresh on each call. checkBeforeSave compares it with totalCredit to decide
// whether the voucher tallies.
Money PFVoucherLines::totalDebit() const
{
    Money m;
    for (const clsAccountEntry &e : lines_)
        m += e.Debit;
    return m;
}

Money PFVoucherLines::totalCredit() const
{
    Money m;
    for (const clsAccountEntry &e : lines_)
        m += e.Credit;
    return m;
}

// ---- The window -----------------------------------------------------------------

frmPFVDetail::frmPFVDetail(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPFVDetail"));
    setWindowTitle(QStringLiteral("PF Vouchers"));
    buildLayout();
}

// Qt deletes the child widgets only after this class's own part is gone. Cutting the event filters
// and the connections first keeps a dying child from calling back into members that no longer
// exist.
frmPFVDetail::~frmPFVDetail()
{
    building_ = true;
    for (QObject *child : findChildren<QObject *>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
}

// Creates the widgets and wires them up, but loads no data and sets up no columns; Form_Load does
// that and has to run before the window is used.
void frmPFVDetail::buildLayout()
{
    using orl::forms::tx;
    auto named = [](QWidget *w, const QString &name) {
        w->setObjectName(name);
        return w;
    };
    auto *root = new QVBoxLayout(this);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *head = new QHBoxLayout(Frame1);
    txtVoucherNum = new QLineEdit(Frame1);
    named(txtVoucherNum, QStringLiteral("txtVoucherNum"));
    dtpReportDate = new QDateEdit(Frame1);
    named(dtpReportDate, QStringLiteral("dtpReportDate"));
    dtpReportDate->setCalendarPopup(true);
    auto *lblVoucher = new QLabel(QStringLiteral("Voucher #"), Frame1);
    lblVoucher->setBuddy(txtVoucherNum);
    auto *lblDate = new QLabel(QStringLiteral("Report Date"), Frame1);
    lblDate->setBuddy(dtpReportDate);
    cmdRetrieve = new QPushButton(QStringLiteral("&Retrieve Transactions"), Frame1);
    cmdPHICTransactions = new QPushButton(QStringLiteral("PHIC Transactions"), Frame1);
    cmdLoad = new QPushButton(QStringLiteral("&Load All Pending"), Frame1);
    cmdLoadSpec = new QPushButton(QStringLiteral("L&oad Specific"), Frame1);
    named(cmdRetrieve, QStringLiteral("cmdRetrieve"));
    named(cmdPHICTransactions, QStringLiteral("cmdPHICTransactions"));
    named(cmdLoad, QStringLiteral("cmdLoad"));
    named(cmdLoadSpec, QStringLiteral("cmdLoadSpec"));
    head->addWidget(lblVoucher);
    head->addWidget(txtVoucherNum);
    head->addWidget(lblDate);
    head->addWidget(dtpReportDate);
    head->addStretch();
    for (QPushButton *b : {cmdRetrieve, cmdPHICTransactions, cmdLoad, cmdLoadSpec})
        head->addWidget(b);
    root->addWidget(Frame1);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(SSTab1);
        auto *pl = new QVBoxLayout(page);
        auto *fra = new QGroupBox(QStringLiteral("Unassigned Transactions"), page);
        fra->setObjectName(QStringLiteral("fraUnassigned%1").arg(i));
        auto *fl = new QVBoxLayout(fra);
        lvwUnallocated[i] = new QTreeWidget(fra);
        named(lvwUnallocated[i], QStringLiteral("lvwUnallocated%1").arg(i));
        txtBatch[i] = new QLineEdit(fra);
        named(txtBatch[i], QStringLiteral("txtBatch%1").arg(i));
        // Alt+S is Save Selected's.
        cmdBatch[i] = new QPushButton(QStringLiteral("Select &This Doctor"), fra);
        named(cmdBatch[i], QStringLiteral("cmdBatch%1").arg(i));
        fl->addWidget(lvwUnallocated[i]);
        auto *bl = new QHBoxLayout;
        bl->addWidget(txtBatch[i]);
        bl->addWidget(cmdBatch[i]);
        bl->addStretch();
        fl->addLayout(bl);
        pl->addWidget(fra);
        SSTab1->addTab(page, QString::fromLatin1(kTabCaptions[i]));
    }
    root->addWidget(SSTab1, 3);

    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    auto *assignedPage = new QWidget(SSTab2);
    auto *al = new QVBoxLayout(assignedPage);
    auto *fraAssigned = new QGroupBox(assignedPage);
    fraAssigned->setObjectName(QStringLiteral("fraAssigned"));
    auto *fal = new QVBoxLayout(fraAssigned);
    lvwAllocated = new QTreeWidget(fraAssigned);
    named(lvwAllocated, QStringLiteral("lvwAllocated"));
    fal->addWidget(lvwAllocated);
    auto *sums = new QHBoxLayout;
    chkSelectAll = new QCheckBox(QStringLiteral("Select All"), fraAssigned);
    named(chkSelectAll, QStringLiteral("chkSelectAll"));
    cmdRemove = new QPushButton(QStringLiteral("&Remove Selected"), fraAssigned);
    named(cmdRemove, QStringLiteral("cmdRemove"));
    txtTotal = new QLineEdit(fraAssigned);
    named(txtTotal, QStringLiteral("txtTotal"));
    txtNet = new QLineEdit(fraAssigned);
    named(txtNet, QStringLiteral("txtNet"));
    // The totals are computed from the ticked rows, so these boxes accept neither typing nor
    // focus.
    for (QLineEdit *e : {txtTotal, txtNet}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::NoFocus);
    }
    sums->addWidget(chkSelectAll);
    sums->addWidget(cmdRemove);
    sums->addStretch();
    sums->addWidget(new QLabel(QStringLiteral("Gross :"), fraAssigned));
    sums->addWidget(txtTotal);
    sums->addWidget(new QLabel(QStringLiteral("Net :"), fraAssigned));
    sums->addWidget(txtNet);
    fal->addLayout(sums);
    al->addWidget(fraAssigned);
    SSTab2->addTab(assignedPage, QStringLiteral("Assigned Transactions"));

    auto *deductionsPage = new QWidget(SSTab2);
    auto *dl = new QVBoxLayout(deductionsPage);
    auto *fraExpenses = new QGroupBox(deductionsPage);
    fraExpenses->setObjectName(QStringLiteral("fraExpenses"));
    auto *fel = new QVBoxLayout(fraExpenses);
    grdAccounts = new ctlGrid(fraExpenses);
    named(grdAccounts, QStringLiteral("grdAccounts"));
    txtExpenses = new QLineEdit(fraExpenses);
    named(txtExpenses, QStringLiteral("txtExpenses"));
    txtExpenses->setReadOnly(true);
    txtExpenses->setAlignment(Qt::AlignRight);
    txtExpenses->setFocusPolicy(Qt::NoFocus);
    fel->addWidget(grdAccounts);
    auto *el = new QHBoxLayout;
    el->addStretch();
    el->addWidget(txtExpenses);
    fel->addLayout(el);
    dl->addWidget(fraExpenses);
    SSTab2->addTab(deductionsPage, QStringLiteral("Deductions"));
    root->addWidget(SSTab2, 2);

    auto *buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save Selected"), this);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    named(cmdSave, QStringLiteral("cmdSave"));
    named(cmdIgnore, QStringLiteral("cmdIgnore"));
    named(cmdClose, QStringLiteral("cmdClose"));
    buttons->addStretch();
    for (QPushButton *b : {cmdSave, cmdIgnore, cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    // Covers the buttons in the upper part as well, so that Enter in a field moves on to the next
    // one instead of pressing a button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    resize(tx(13644), orl::forms::ty(7752));

    orl::forms::setKeyFilter(txtVoucherNum, orl::forms::upperCaseKey);
    orl::forms::enterMovesNext(txtVoucherNum);
    orl::forms::enterMovesNext(dtpReportDate);
    orl::forms::setValidator(txtVoucherNum, [this](bool &cancel) { txtVoucherNum_Validate(cancel); });
    // Ignore and Close have to work while the number box holds a number that would be refused;
    // otherwise the user could not get out of it.
    for (QPushButton *b : {cmdIgnore, cmdClose})
        orl::forms::setCausesValidation(b, false);

    connect(cmdRetrieve, &QPushButton::clicked, this, [this] { cmdRetrieve_Click(); });
    connect(cmdPHICTransactions, &QPushButton::clicked, this, [this] { cmdPHICTransactions_Click(); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdLoadSpec, &QPushButton::clicked, this, [this] { cmdLoadSpec_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(chkSelectAll, &QCheckBox::toggled, this, [this] { chkSelectAll_Click(); });
    for (int i = 0; i < 3; ++i) {
        orl::forms::enterMovesNext(txtBatch[i]);
        connect(cmdBatch[i], &QPushButton::clicked, this, [this, i] { cmdBatch_Click(i); });
        connect(lvwUnallocated[i], &QTreeWidget::itemClicked, this,
                [this, i](QTreeWidgetItem *item) { txtBatch[i]->setText(item->text(colVendor)); });
        // The view's mouse events arrive at its viewport, so the filter that catches double-clicks
        // has to be installed there and not on the tree itself.
        lvwUnallocated[i]->viewport()->installEventFilter(this);
        connect(lvwUnallocated[i]->header(), &QHeaderView::sectionClicked, this,
                [this, i](int c) { sortOnClick(lvwUnallocated[i], c); });
    }
    connect(lvwAllocated->header(), &QHeaderView::sectionClicked, this, [this](int c) { sortOnClick(lvwAllocated, c); });
    // Ticking a row changes column 0 and refreshes the totals. Code that ticks many rows sets
    // building_ first and calls DisplayTotal once at the end.
    connect(lvwAllocated, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int column) {
        if (!building_ && column == 0)
            DisplayTotal();
    });
    connect(grdAccounts, &ctlGrid::EnterCell, this, [this](bool &cancel) { grdAccounts_EnterCell(cancel); });
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdAccounts_ValidateEntry(cancel); });
    // Only an accepted entry in the deductions grid sets typed_, so the question asked on closing
    // is about typed lines and not about moved or ticked fees.
    connect(grdAccounts, &ctlGrid::AfterValidate, this, [this] {
        typed_ = true;
        grdAccounts_AfterValidate();
    });
    // Esc, the close box and Alt+F4 leave by Close, which asks about typed
    // lines first.
    orl::forms::closeThrough(this, [this] { cmdClose_Click(); });
}

// Turns a double-click on an unassigned list into a move of that doctor's fees. Returning true
// keeps the event from the tree, whose clicked row may have been deleted by the move.
bool frmPFVDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 3; ++i) {
            if (watched != lvwUnallocated[i]->viewport())
                continue;
            // The first click of the double-click names the row's doctor
            // (however the clicks arrive); an empty area keeps the box.
            const auto *me = static_cast<QMouseEvent *>(event);
            if (QTreeWidgetItem *item = lvwUnallocated[i]->itemAt(me->position().toPoint()))
                txtBatch[i]->setText(item->text(colVendor));
            lvwUnallocated_DblClick(i);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPFVDetail::showEvent(QShowEvent *event)
{
    // The base handles the event first; the geometry is then taken from the parent's top-level
    // window. Without a parent the size set in buildLayout stays.
    QDialog::showEvent(event);
    // The window takes the place of the main window, as every activation did.
    if (QWidget *main = parentWidget() ? parentWidget()->window() : nullptr; main && main != this)
        setGeometry(main->geometry());
}

// Puts the window in its starting state: settings read, a new voucher dated today, empty lists and
// an empty deductions grid. The settings must be loaded first because they decide which columns
// are hidden.
void frmPFVDetail::Form_Load()
{
    ORL_PROC("frmPFVDetail.Form_Load");
    module1::Parameters().LoadParameters(module1::Client);
    keyCounter_ = 0;
    txtVoucherNum->setText(QStringLiteral("NEW"));
    txtVoucherNum->setProperty("Tag", QString());
    stamp_.clear();
    dtpReportDate->setDate(QDate::currentDate());
    for (QTreeWidget *l : lvwUnallocated)
        InitializeList(l);
    InitializeList(lvwAllocated);
    const clsParameters &p = module1::Parameters();
    // Hiding affects only the display. The cells are still filled, summed and saved, so a handling
    // amount from the server counts even where its column is not shown.
    for (QTreeWidget *l : {lvwUnallocated[0], lvwUnallocated[1], lvwUnallocated[2], lvwAllocated}) {
        if (!p.EnablePFHandling())
            l->setColumnHidden(colHandling, true);
        if (!p.EnablePFBankCharge())
            l->setColumnHidden(colBankCharge, true);
        if (!p.EnablePFHouseCase())
            l->setColumnHidden(colHC, true);
    }
    InitGrdExpenses();
    module1::LockTextBox(txtVoucherNum, false);
    ORL_ENDS;
}

// Empties a list and sets up its columns from kColumns. The assigned list gets all 24; the
// unassigned ones stop at 23, without the last one, Index, which remembers the tab a row came
// from.
void frmPFVDetail::InitializeList(QTreeWidget *list)
{
    ORL_PROC("frmPFVDetail.InitializeList");
    list->clear();
    const bool allocated = list == lvwAllocated;
    const int count = allocated ? 24 : 23;
    list->setColumnCount(count);
    QStringList headers;
    for (int c = 0; c < count; ++c)
        headers << QString::fromLatin1(kColumns[c].header);
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setSectionsClickable(true);
    for (int c = 0; c < count; ++c) {
        // A width of 0 marks a column that holds data for the code only, such as the transaction
        // number.
        if (kColumns[c].width == 0)
            list->setColumnHidden(c, true);
        else
            list->setColumnWidth(c, orl::forms::tx(kColumns[c].width));
        list->headerItem()->setTextAlignment(c, kColumns[c].right ? Qt::AlignRight | Qt::AlignVCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    }
    ORL_RAISES;
}

// Keys run K1, K2 and so on for as long as the window is open, across all four lists. Form_Load
// alone restarts the counter, so a row copied to another list gets a key of its own.
QString frmPFVDetail::GetNewKey()
{
    ORL_PROC("frmPFVDetail.GetNewKey");
    return QStringLiteral("K") + QString::number(++keyCounter_);
    ORL_RAISES;
}

// The list is kept sorted by the clicked column, ascending, from then on.
void frmPFVDetail::sortOnClick(QTreeWidget *list, int column)
{
    // Once sorting is on, rows added later are placed in order too. That is one reason why rows
    // are filled completely before they are added to a list.
    list->setSortingEnabled(true);
    list->header()->setSortIndicatorShown(false);
    list->sortByColumn(column, Qt::AscendingOrder);
}

// Makes a second row and leaves the original alone; the caller deletes it once it has finished
// walking the list. Going to the assigned list, an index of 0 or more is recorded as the tab of
// origin, while -1 keeps the source's value. For example, a row moved from the company tab carries
// 1, and RemoveItems later sends it back there.
QTreeWidgetItem *frmPFVDetail::copyRow(QTreeWidgetItem *from, QTreeWidget *to, int index)
{
    auto *item = new QTreeWidgetItem;
    for (int c = 0; c <= colAccount; ++c) {
        item->setText(c, from->text(c));
        item->setTextAlignment(c, kColumns[c].right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    item->setData(0, Qt::UserRole, GetNewKey());
    if (to == lvwAllocated) {
        item->setText(colIndex, index >= 0 ? QString::number(index) : from->text(colIndex));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    to->addTopLevelItem(item);
    return item;
}

// Fills one list from the server. With assigned false it lists the unassigned fees of the tab's
// payment type, narrowed by dates and doctor where given. With assigned true it lists the fees of
// the voucher whose number is in the Tag, so the Tag must be set beforehand, and tab is not used
// as an index and may be -1.
void frmPFVDetail::LoadDetails(int tab, bool assigned, const QString &fromDate, const QString &toDate,
                               const QString &doctor)
{
    ORL_PROC("frmPFVDetail.LoadDetails");
    QTreeWidget *target = assigned ? lvwAllocated : lvwUnallocated[tab];
    // The first argument selects the mode, A for assigned and U for unassigned; the voucher number
    // belongs to the first mode and the type code to the second, each left empty in the other.
    orl::db::Recordset rs = module1::Connection->Call(
        QStringLiteral("sp_Load_PFVoucherDetails"),
        {assigned ? QStringLiteral("A") : QStringLiteral("U"),
         assigned ? txtVoucherNum->property("Tag").toString() : QString(),
         assigned ? QString() : QString::fromLatin1(kTypeCodes[tab]), fromDate, toDate, doctor});
    if (!rs.eof()) {
        building_ = true;
        target->clear();
        for (; !rs.eof(); rs.MoveNext()) {
            // The row belongs to no list until it is complete, so filling its cells raises no
            // change signals and an active sort sees finished values.
            auto *item = new QTreeWidgetItem;
            auto money = [&rs](const char *name) { return module1::FormatAmount(rs.money(QString::fromLatin1(name))); };
            // Never Null: a Null here is the server's fault.
            for (const char *name : {"SeqNo", "BankCharge", "VAT", "Tax", "Handling", "Net"})
                if (rs.Fields(QString::fromLatin1(name)).IsNull())
                    orl::trail::raiseOwn(QStringLiteral("Invalid use of Null (") + QString::fromLatin1(name) +
                                         QStringLiteral(")."));
            // The date is shown in year-month-day form where it can be read as a date, and
            // otherwise as the server's text. The cell is sent back to the server when the fee is
            // put on or taken off a voucher.
            const QDate date = rs.Fields(QStringLiteral("ReceiptDate")).toDate();
            item->setText(colPatient, rs.text(QStringLiteral("Patient")));
            item->setText(colTrans, rs.text(QStringLiteral("SeqNo")));
            item->setText(colHemo, boolFlag(rs.Fields(QStringLiteral("IsHemoProcedure")), "HEMO"));
            item->setText(colDate, date.isValid() ? iso(date) : rs.text(QStringLiteral("ReceiptDate")));
            item->setText(colVendor, rs.text(QStringLiteral("VendorID")));
            item->setText(colCode, rs.text(QStringLiteral("DoctorID")));
            item->setText(colDoctor, rs.text(QStringLiteral("Doctor")));
            item->setText(colReceipt, rs.text(QStringLiteral("ReceiptNum")));
            item->setText(colAmount, money("Amount"));
            item->setText(colHC, boolFlag(rs.Fields(QStringLiteral("IsHouseCase")), "HC"));
            item->setText(colHouseCase, money("HouseCase"));
            item->setText(colBankCharge, money("BankCharge"));
            // This is the voucher that held the fee when it was listed. The cell travels with the
            // row through copyRow, and the save relies on it to recognise fees taken off a
            // voucher.
            item->setText(colVoucher, rs.text(QStringLiteral("PFVoucher")));
            item->setText(colSC, rs.text(QStringLiteral("SC_PWD")));
            item->setText(colVatPct, percentText(rs.Fields(QStringLiteral("VatRate"))));
            item->setText(colVat, money("VAT"));
            item->setText(colTaxPct, percentText(rs.Fields(QStringLiteral("TaxRate"))));
            item->setText(colTax, money("Tax"));
            item->setText(colHandling, money("Handling"));
            item->setText(colNet, money("Net"));
            item->setText(colDrCode, rs.text(QStringLiteral("DrCode")));
            item->setText(colDrTitle, rs.text(QStringLiteral("Description")));
            item->setText(colAccount, rs.text(QStringLiteral("AccountNum")));
            for (int c = 0; c <= colAccount; ++c)
                item->setTextAlignment(c, kColumns[c].right ? Qt::AlignRight | Qt::AlignVCenter
                                                            : Qt::AlignLeft | Qt::AlignVCenter);
            // Rows built here get keys from the same counter as rows made by copyRow.
            item->setData(0, Qt::UserRole, GetNewKey());
            if (assigned) {
                // A voucher's own rows go back to the tab of their payment type.
                item->setText(colIndex, QString::number(tabOfType(rs.text(QStringLiteral("TransType")))));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, Qt::Unchecked);
            }
            target->addTopLevelItem(item);
        }
        building_ = false;
    }
    rs.Close();
    // The loads of all pending and of specific fees go through tabs 0, 1 and 2, so the message
    // comes once, after the last. A voucher loaded with -1 gives none.
    if (tab == 2)
        say(QStringLiteral("PF Voucher Details has successfully loaded"), Icon::Information);
    ORL_RAISES;
}

// Sends the ticked assigned rows back to the tabs they came from. All copies are made before any
// original is deleted, and the totals are worked out once at the end.
void frmPFVDetail::RemoveItems()
{
    ORL_PROC("frmPFVDetail.RemoveItems");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out, including an exception thrown while rows are copied.
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } back;
    std::vector<QTreeWidgetItem *> gone;
    for (QTreeWidgetItem *item : hospital::fees::checkedRows(lvwAllocated)) {
        // An empty or unreadable index counts as tab 0, and the clamp keeps any other value from
        // reaching outside the three lists.
        const int tab = std::clamp(item->text(colIndex).toInt(), 0, 2);
        copyRow(item, lvwUnallocated[tab], -1);
        gone.push_back(item);
    }
    building_ = true;
    for (QTreeWidgetItem *item : gone)
        delete item;
    building_ = false;
    DisplayTotal();
    ORL_RAISES;
}

// Keeps the voucher to one doctor. If the assigned rows belong to another vendor than the one now
// named in the tab's box, they are ticked and sent back to their tabs before the new rows arrive.
// If the vendor is the same they stay, so one doctor's cash and company fees can be gathered on
// one voucher.
void frmPFVDetail::ReviewAssignedTransactions(int tab)
{
    ORL_PROC("frmPFVDetail.ReviewAssignedTransactions");
    if (lvwAllocated->topLevelItemCount() == 0)
        return;
    const QString v = lvwAllocated->topLevelItem(0)->text(colVendor);
    if (txtBatch[tab]->text() == v)
        return;
    building_ = true;
    for (int r = 0; r < lvwAllocated->topLevelItemCount(); ++r)
        if (lvwAllocated->topLevelItem(r)->text(colVendor) == v)
            lvwAllocated->topLevelItem(r)->setCheckState(0, Qt::Checked);
    building_ = false;
    RemoveItems();
    ORL_RAISES;
}

// Sums the ticked rows only; with none ticked both boxes show zero. Net here is before the
// deductions grid, which has its own total.
void frmPFVDetail::DisplayTotal()
{
    ORL_PROC("frmPFVDetail.DisplayTotal");
    Money gross, net;
    for (const QTreeWidgetItem *item : hospital::fees::checkedRows(lvwAllocated)) {
        gross += cellMoney(item, colAmount);
        net += cellMoney(item, colNet);
    }
    txtTotal->setText(module1::FormatAmount(gross));
    txtNet->setText(module1::FormatAmount(net));
    ORL_RAISES;
}

qint32 frmPFVDetail::GetSelectedCount() const
{
    return qint32(hospital::fees::checkedRows(lvwAllocated).size());
}

// Takes the vendor from the first assigned row, which can stand for the whole list because
// moveDoctor keeps it to one vendor. With an empty list both arguments stay as they were, so
// callers pass empty strings.
void frmPFVDetail::GetInfo(QString &vendorCode, QString &vendorName) const
{
    if (lvwAllocated->topLevelItemCount() == 0)
        return;
    vendorCode = lvwAllocated->topLevelItem(0)->text(colVendor);
    clsVendor vendor;
    vendor.Search(vendorCode);
    vendorName = vendor.Company;
}

// Joins two parts into a key for a voucher line: 5010 and 77 give 5010;77, while an empty second
// part gives just 5010.
QString frmPFVDetail::GetKey(const QString &first, const QString &second)
{
    return second.isEmpty() ? first : first + QStringLiteral(";") + second;
}

// Keeps the digits 0 to 9 in their order and drops everything else, so PF-00123 gives 00123 with
// its leading zeros.
QString frmPFVDetail::ExtractNumber(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

// Returns the window to a new voucher dated today and drops the loaded voucher's Tag and stamp, so
// that the next save cannot be taken for an edit of the old one. Lists, boxes and typed deductions
// are emptied, but column settings stay.
void frmPFVDetail::Clear_Form()
{
    ORL_PROC("frmPFVDetail.Clear_Form");
    typed_ = false;
    txtVoucherNum->setText(QStringLiteral("NEW"));
    txtVoucherNum->setProperty("Tag", QString());
    stamp_.clear();
    dtpReportDate->setDate(QDate::currentDate());
    for (QLineEdit *b : txtBatch)
        b->clear();
    txtTotal->clear();
    txtNet->clear();
    txtExpenses->clear();
    // Set around the clearing so that changes to the assigned list do not recompute totals that
    // have just been blanked.
    building_ = true;
    for (QTreeWidget *l : lvwUnallocated)
        l->clear();
    lvwAllocated->clear();
    building_ = false;
    grdAccounts->setRows(2);
    grdAccounts->RemoveRow(1);
    txtVoucherNum->setEnabled(true);
    txtVoucherNum->setFocus();
    chkSelectAll->setChecked(false);
    module1::LockTextBox(txtVoucherNum, false);
    orl::forms::markValidated(txtVoucherNum);
    SSTab2->setCurrentIndex(0);
    ORL_RAISES;
}

// ---- Fetching and listing --------------------------------------------------------

void frmPFVDetail::cmdRetrieve_Click()
{
    ORL_PROC("frmPFVDetail.cmdRetrieve_Click");
    QString start, end;
    bool ok = false;
    // The setting chooses between a dialog for a range and one for a single day. In the second
    // case the end is set to the start, so the loop below serves both.
    if (module1::Parameters().EnablePFUploadDateRange()) {
        frmSelectDate dlg(this);
        ok = dlg.ShowDialog(start, end, true);
    } else {
        frmSelectReportDate dlg(this);
        ok = dlg.ShowDialog(start, true);
        end = start;
    }
    if (ok) {
        // Each day is a separate Upload with its own transaction and message. In a range of three
        // days, a failure on the third leaves the first two stored.
        const QDate last = QDate::fromString(end, QStringLiteral("yyyy-MM-dd"));
        for (QDate d = QDate::fromString(start, QStringLiteral("yyyy-MM-dd")); d.isValid() && d <= last; d = d.addDays(1))
            Upload(iso(d));
    }
    module1::SaveUserLog(QStringLiteral("Retrieved Transactions"));
    ORL_ENDS;
}

namespace {
// One report row stored as a fetched transaction.
void storeFetched(const orl::db::Recordset &rs, const QString &date, qint32 rowNo, const QString &id)
{
    // Both amounts are checked before anything is written. The exception leaves the caller's
    // transaction uncommitted, so one bad row undoes the rows stored before it in the same fetch.
    for (const char *name : {"Amount", "Withheld"})
        if (rs.Fields(QString::fromLatin1(name)).IsNull())
            throw orl::AppError(94, QStringLiteral("Orlanbrooke"), QStringLiteral("Invalid use of Null"));
    Module2::Query_Insert_PFVoucherDetails(
        rs.text(QStringLiteral("RefNum")), date, QString(), rs.text(QStringLiteral("DoctorID")),
        rs.text(QStringLiteral("Company")), rs.text(QStringLiteral("IDNum")), rs.text(QStringLiteral("Patient")),
        rs.money(QStringLiteral("Amount")), rs.money(QStringLiteral("Withheld")), Money(), rowNo,
        rs.text(QStringLiteral("TransType")), rs.Fields(QStringLiteral("TaxRate")).toDouble(),
        rs.Fields(QStringLiteral("VatRate")).toDouble(), rs.text(QStringLiteral("SC")),
        rs.money(QStringLiteral("Handling")), id)
        .Execute();
}

} // namespace

// Fetches one day's report and stores each row as a fee, numbering them from 1. The preparing call
// and the inserts share a transaction, so a failure midway also undoes the preparation.
void frmPFVDetail::Upload(const QString &day)
{
    ORL_PROC("frmPFVDetail.Upload");
    {
        orl::forms::Hourglass wait;
        orl::db::Connection &cn = *module1::Connection;
        // A day is fetched whole or not at all.
        orl::db::Transaction tx(cn);
        cn.Call(QStringLiteral("sp_Init_PFVoucherDetails"), {day, QStringLiteral("Y")});
        orl::db::Recordset rs =
            cn.Call(QStringLiteral("sp_LoadDoctorsReport"), {day, day, QString(), QStringLiteral("Y")});
        qint32 rowNo = 0;
        for (; !rs.eof(); rs.MoveNext())
            storeFetched(rs, day, ++rowNo, QString());
        rs.Close();
        tx.commit();
    }
    orl::forms::MsgBoxNoTitle(QStringLiteral("Professional fee transactions for ") + day +
                                  QStringLiteral(" retrieved and assigned with vouchers."),
                              Icon::Information);
    ORL_RAISES;
}

void frmPFVDetail::cmdPHICTransactions_Click()
{
    ORL_PROC("frmPFVDetail.cmdPHICTransactions_Click");
    QString start, end;
    frmSelectDate dlg(this);
    if (dlg.ShowDialog(start, end, true))
        UploadPhic(start, end);
    module1::SaveUserLog(QStringLiteral("Retrieved PHIC Transactions"));
    ORL_ENDS;
}

// Works like Upload, but takes the whole range in a single transaction and one row numbering. A
// failure on any row therefore leaves nothing of the range stored.
void frmPFVDetail::UploadPhic(const QString &start, const QString &end)
{
    ORL_PROC("frmPFVDetail.UploadPhic");
    const QString range = start + QStringLiteral(" - ") + end;
    // Declared outside the block because the number of the last row is also the count that picks
    // the message at the end.
    qint32 rowNo = 0;
    {
        orl::forms::Hourglass wait;
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        cn.Call(QStringLiteral("sp_Init_PFVoucherDetails_PHIC"), {start, end});
        orl::db::Recordset rs = cn.Call(QStringLiteral("sp_LoadDoctorsReportPhic"), {start, end});
        for (; !rs.eof(); rs.MoveNext()) {
            // In a range each row keeps its own receipt date, while Upload stamps its rows with
            // the day asked for. The row's ID is passed on as well, where the daily fetch sends an
            // empty one.
            const QDate orDate = rs.Fields(QStringLiteral("ORDate")).toDate();
            storeFetched(rs, orDate.isValid() ? iso(orDate) : rs.text(QStringLiteral("ORDate")), ++rowNo,
                         rs.text(QStringLiteral("ID")).trimmed());
        }
        rs.Close();
        tx.commit();
    }
    if (rowNo < 1)
        orl::forms::MsgBoxNoTitle(QStringLiteral("No transactions for ") + range + QStringLiteral(" retrieved."),
                                  Icon::Exclamation);
    else
        orl::forms::MsgBoxNoTitle(QStringLiteral("Professional fee transactions for ") + range +
                                      QStringLiteral(" retrieved."),
                                  Icon::Information);
    ORL_RAISES;
}

// Lists the pending fees of all dates and doctors. The processing call must come before the loads,
// because they read what it leaves in the database.
void frmPFVDetail::cmdLoad_Click()
{
    ORL_PROC("frmPFVDetail.cmdLoad_Click");
    {
        orl::forms::Hourglass wait;
        module1::Connection->Call(QStringLiteral("sp_Process_PFVoucherDetails"));
        for (int i = 0; i < 3; ++i)
            LoadDetails(i, false, QString(), QString(), QString());
    }
    module1::SaveUserLog(QStringLiteral("Check Pending PF Vouchers"));
    ORL_ENDS;
}

namespace {
// The doctor's own code of the one the doctor dialog hands back: its lookup
// gives the code followed by "D"; a code typed without a match passes as is.
QString pickedDoctor(const QString &code)
{
    const QString c = code.trimmed();
    auto isDoctor = [](const QString &id) {
        return !module1::Connection->Open(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"), {id})
                    .eof();
    };
    // The text as given wins if it is itself a doctor's code. For example, 120D becomes 120 only
    // when 120D is not on file and 120 is. A single letter D is left alone, as nothing would
    // remain of it.
    if (c.size() > 1 && (c.back() == u'D' || c.back() == u'd') && !isDoctor(c) && isDoctor(c.chopped(1)))
        return c.chopped(1);
    return c;
}
} // namespace

// Does what cmdLoad_Click does for one date range and one doctor. The code goes to the procedures
// as the dialog gave it; only the log line uses the form from pickedDoctor.
void frmPFVDetail::cmdLoadSpec_Click()
{
    ORL_PROC("frmPFVDetail.cmdLoadSpec_Click");
    Clear_Form();
    QString start, end, code, description;
    if (!frmSelectDateEntity::Default().ShowDialogMD(start, end, code, description))
        return;
    {
        orl::forms::Hourglass wait;
        module1::Connection->Call(QStringLiteral("sp_Process_PFVoucherDetails"), {start, end, code});
        for (int i = 0; i < 3; ++i)
            LoadDetails(i, false, start, end, code);
    }
    module1::SaveUserLog(QStringLiteral("Check Pending PF Vouchers | ") + start + QStringLiteral(" - ") + end +
                         QStringLiteral(" | VendorID: ") + pickedDoctor(code));
    ORL_ENDS;
}

// Moves all fees of the doctor named in the tab's box from that tab to the assigned list. Another
// doctor's assigned rows are sent back first. The moved rows arrive unticked, so they count in no
// total and no save until the user ticks them.
void frmPFVDetail::moveDoctor(int tab, bool logEach)
{
    ReviewAssignedTransactions(tab);
    const QString vendor = txtBatch[tab]->text();
    if (vendor.isEmpty())
        return;
    orl::forms::Hourglass wait;
    // Rows are deleted after the walk, because deleting one inside the loop would shift the
    // positions of those behind it and skip a row.
    std::vector<QTreeWidgetItem *> gone;
    QTreeWidget *list = lvwUnallocated[tab];
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem *item = list->topLevelItem(r);
        if (item->text(colVendor) != vendor)
            continue;
        building_ = true;
        QTreeWidgetItem *moved = copyRow(item, lvwAllocated, tab);
        building_ = false;
        // The button writes a log line for each fee it moves; the double-click passes false and
        // writes none.
        if (logEach)
            module1::SaveUserLog(QStringLiteral("Selected Doctor: ") + moved->text(colCode) + QStringLiteral(" | ") +
                                 moved->text(colDoctor));
        gone.push_back(item);
    }
    for (QTreeWidgetItem *item : gone)
        delete item;
}

void frmPFVDetail::cmdBatch_Click(int index)
{
    ORL_PROC("frmPFVDetail.cmdbatch_Click");
    moveDoctor(index, true);
    ORL_ENDS;
}

void frmPFVDetail::lvwUnallocated_DblClick(int index)
{
    ORL_PROC("frmPFVDetail.lvwUnallocated_DblClick");
    moveDoctor(index, false);
    ORL_ENDS;
}

void frmPFVDetail::chkSelectAll_Click()
{
    ORL_PROC("frmPFVDetail.chkSelectAll_Click");
    // Ticking is done silently and totalled once; otherwise each row changed would sum the whole
    // list again.
    building_ = true;
    const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int r = 0; r < lvwAllocated->topLevelItemCount(); ++r)
        lvwAllocated->topLevelItem(r)->setCheckState(0, state);
    building_ = false;
    DisplayTotal();
    ORL_ENDS;
}

// RemoveItems takes away the ticked rows, so the Select All box is cleared to match the unticked
// rows that remain.
void frmPFVDetail::cmdRemove_Click()
{
    ORL_PROC("frmPFVDetail.cmdRemove_Click");
    RemoveItems();
    chkSelectAll->setChecked(false);
    DisplayTotal();
    ORL_ENDS;
}

void frmPFVDetail::cmdIgnore_Click()
{
    ORL_PROC("frmPFVDetail.cmdIgnore_Click");
    Clear_Form();
    ORL_ENDS;
}

// Leaves at once unless deductions were typed. Any answer other than Yes returns to the grid and
// keeps the window open.
void frmPFVDetail::cmdClose_Click()
{
    ORL_PROC("frmPFVDetail.cmdClose_Click");
    if (typed_ && orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you really wish to Exit?"),
                                     orl::forms::YesNo, Icon::Question, QStringLiteral("Warning")) != orl::forms::Yes) {
        grdAccounts->setFocus();
        return;
    }
    module1::SaveUserLog(QStringLiteral("Exit PF Voucher Entry"));
    // Ends the dialog directly. Going through reject would lead back into this method.
    done(0);
    ORL_ENDS;
}

void frmPFVDetail::reject()
{
    // Leaving by reject goes as the Close button does, its question and log
    // line included.
    cmdClose_Click();
}

// ---- The voucher number and the deductions ----------------------------------------

void frmPFVDetail::txtVoucherNum_Validate(bool &cancel)
{
    ORL_PROC("frmPFVDetail.txtVoucherNum_Validate");
    const QString text = txtVoucherNum->text().trimmed();
    if (text.isEmpty())
        return;
    // A new voucher has nothing to load: it takes today's date, and its number is claimed only
    // when it is saved.
    if (hospital::fees::isNewNumber(text)) {
        dtpReportDate->setDate(QDate::currentDate());
        module1::LockTextBox(txtVoucherNum, true);
        return;
    }
    // Two numbers are in play: the one the user types, which may be the printed number, and the
    // internal one under which the tables keep the voucher. An unknown printed number leaves this
    // empty and is reported below as not found.
    QString internal = text;
    if (module1::Parameters().UsePrintVoucher()) {
        orl::db::Recordset ap2 =
            module1::Connection->Open(QStringLiteral("SELECT Voucher FROM AP2 WHERE PrintVoucher = ?"), {text});
        internal = ap2.eof() ? QString() : ap2.text(QStringLiteral("Voucher")).trimmed();
    }
    // Read before the voucher, so a save made elsewhere while it loads still counts.
    stamp_.load(internal, text);
    postedAtLoad_ = hospital::fees::postedNow(*module1::Connection, internal);
    // With no internal number the query is not run, and an empty recordset stands in for its
    // result.
    orl::db::Recordset pf = internal.isEmpty()
                                ? orl::db::Recordset()
                                : module1::Connection->Open(QStringLiteral("SELECT PFVoucher, ReportDate FROM PFVoucher "
                                                                           "WHERE PFVoucher = ?"),
                                                            {internal});
    if (internal.isEmpty() || pf.eof()) {
        say(QStringLiteral("PF Voucher is not found on file."));
        cancel = true;
        return;
    }
    // Readers' fee vouchers are found in the same table, so the kind has to be checked separately
    // before the voucher is opened here.
    if (hospital::fees::kindOf(*module1::Connection, internal) == hospital::fees::VoucherKind::Readers) {
        say(text + QStringLiteral(" is an RF voucher."));
        cancel = true;
        return;
    }
    const QDate date = pf.Fields(QStringLiteral("ReportDate")).toDate();
    if (date.isValid())
        dtpReportDate->setDate(date);
    module1::LockTextBox(txtVoucherNum, true);
    // From here on the Tag marks the voucher as loaded. LoadDetails reads it, so it must be set
    // before the call below, and the save later takes its number from it rather than from the box.
    txtVoucherNum->setProperty("Tag", pf.text(QStringLiteral("PFVoucher")));
    typed_ = false;
    LoadDetails(-1, true, QString(), QString(), QString());
    ORL_ENDS;
}

// Sets up the deductions grid with a heading row and one entry row. The last columns have no
// width: they keep the account's subsidiary flag and its plain title for the checks made while
// typing.
void frmPFVDetail::InitGrdExpenses()
{
    ORL_PROC("frmPFVDetail.InitGrdExpenses");
    books::setHeadings(grdAccounts, {{"", 0}, {"Code", 1500}, {"Department", 1000}, {"Description", 4550},
                                     {"Amount", 2010}, {"", 0}, {"", 0}, {"", 0}});
    grdAccounts->setRows(2);
    grdAccounts->SetColumnFilter(exCode, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(exDesc, ctlGrid::FilterUpperCase);
    grdAccounts->SetColumnFilter(exAmount, ctlGrid::FilterNumber);
    // For this one client the description can be typed, and checkBeforeSave then carries it into
    // the voucher; for the others it follows from the account and department.
    grdAccounts->SetColumnLock(exDesc, module1::Client != u"TRVO");
    for (qint16 c : {exSub, exTitle, exSpare})
        grdAccounts->SetColumnLock(c, true);
    grdAccounts->ValidateBlank(exDept, true);
    ORL_RAISES;
}

// Adds up the amount column from row 1, as row 0 holds the headings. Blank amounts count as zero.
void frmPFVDetail::RefreshExpenseTotals()
{
    ORL_PROC("frmPFVDetail.RefreshExpenseTotals");
    Money total;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r)
        total += module1::Value(grdAccounts->GetText(r, exAmount));
    txtExpenses->setText(module1::FormatAmount(total));
    ORL_RAISES;
}

// The department cell can be entered only on a row whose account has subsidiary flag 1; other
// accounts take no cost center.
void frmPFVDetail::grdAccounts_EnterCell(bool &cancel)
{
    if (grdAccounts->Col() == exDept && grdAccounts->GetText(grdAccounts->Row(), exSub) != u"1")
        cancel = true;
}

// Checks the cell being left. The new text is in TextEntry, while GetText supplies the row's other
// cells. Setting cancel refuses the entry; an accepted code is replaced by the form the lookup
// returns.
void frmPFVDetail::grdAccounts_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmPFVDetail.grdAccounts_ValidateEntry");
    const qint16 r = grdAccounts->Row();
    if (grdAccounts->Col() == exCode) {
        clsAccount account;
        if (!account.Validate(grdAccounts->TextEntry(), QStringLiteral("ALL"))) {
            cancel = true;
            return;
        }
        grdAccounts->setTextEntry(account.AccountCode);
        grdAccounts->SetText(r, exDesc, account.AccountTitle);
        // The plain title is kept apart from the description. The department branch builds its
        // text from this copy, so changing the department twice does not add one center's name to
        // another's.
        grdAccounts->SetText(r, exTitle, account.AccountTitle);
        grdAccounts->SetText(r, exSub, QString::number(account.Subsidiary));
        // A new account takes no cost center of the old one.
        if (account.Subsidiary != 1)
            grdAccounts->SetText(r, exDept, QString());
    } else if (grdAccounts->Col() == exDept) {
        if (module1::Value(grdAccounts->GetText(r, exSub)) != Money::fromInt(1))
            return;
        clsCostCenter center;
        if (!center.Validate(grdAccounts->TextEntry())) {
            cancel = true;
            return;
        }
        grdAccounts->setTextEntry(center.Code);
        grdAccounts->SetText(r, exDesc, center.TitleWith(grdAccounts->GetText(r, exTitle)));
    } else if (grdAccounts->Col() == exAmount) {
        const QString refusal = payables::amountRefusal(grdAccounts->TextEntry(), QStringLiteral("Invalid amount!"));
        if (!refusal.isEmpty()) {
            say(refusal);
            cancel = true;
        }
    }
    ORL_ENDS;
}

void frmPFVDetail::grdAccounts_AfterValidate()
{
    ORL_PROC("frmPFVDetail.grdAccounts_AfterValidate");
    // Only an amount can change the total. It is read from the grid after the entry has been
    // accepted, not during validation.
    if (grdAccounts->Col() == exAmount)
        RefreshExpenseTotals();
    ORL_ENDS;
}

// ---- Saving ---------------------------------------------------------------------------

void frmPFVDetail::GetAccountByTaxRate(double rate, QString &taxCode, QString &accountCode)
{
    ORL_PROC("frmPFVDetail.GetAccountByTaxRate");
    taxCode.clear();
    accountCode.clear();
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT TaxCode, GLCode FROM WTAXCODE WHERE TaxCode IN ('WI 150', 'WI 151') AND TaxPercent = ? "
                       "ORDER BY TaxCode"),
        {rate});
    if (!rs.eof()) {
        taxCode = rs.text(QStringLiteral("TaxCode"));
        accountCode = module1::WhenMissing(rs, QStringLiteral("GLCode"), QString()).toString().trimmed();
    }
    if (accountCode.isEmpty())
        accountCode = module1::Parameters().DrWTaxCode();
    ORL_RAISES;
}

// Translates an internal voucher number to the one shown to users, which the printout is asked for
// when printed numbers are in use.
QString frmPFVDetail::GetDisplayVoucher(const QString &voucher)
{
    ORL_PROC("frmPFVDetail.GetDisplayVoucher");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select dbo.fn_GetDisplayVoucher(?) AS Voucher from sys"), {voucher});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Voucher"));
    ORL_RAISES;
}

void frmPFVDetail::SavePFVoucherAuditLog(const QString &seqNo, const QString &voucher, bool isNew)
{
    module1::Save_AuditLog_Err(QStringLiteral("AP"), seqNo, voucher,
                               (isNew ? QStringLiteral("Added on AP PF Voucher : ")
                                      : QStringLiteral("Edited on AP PF Voucher : ")) +
                                   voucher);
}

// The voucher's lines from the checked rows and the deductions, and what
// stops them from making a sound voucher; empty when they do.
QString frmPFVDetail::checkBeforeSave(PFVoucherLines &lines, Money &payable)
{
    // Amounts are added to `lines`, so it must arrive empty. Take one fee of 10,000 with tax
    // 1,000, handling 200, bank charge 50 and net 8,750, and a typed deduction of 500. The debit
    // is 10,000; the credits are 1,000, 200, 50, 500 and a payable of 8,250, which is 10,000
    // again.
    ORL_PROC("frmPFVDetail.checkBeforeSave");
    const clsParameters &p = module1::Parameters();
    if (p.DrPayableCode().trimmed().isEmpty())
        return QStringLiteral("Please set the account for doctors' payable under Program Settings.");
    QString vendor, payee;
    GetInfo(vendor, payee);
    if (vendor.trimmed().isEmpty())
        return QStringLiteral("The doctor of these fees has no vendor. Please link the doctor to a vendor first.");
    Money handling, bankCharge, houseCase, net;
    for (const QTreeWidgetItem *item : hospital::fees::checkedRows(lvwAllocated)) {
        const QString drCode = item->text(colDrCode).trimmed();
        if (drCode.isEmpty())
            return QStringLiteral("Please asssign account code for professional fee payments first.");
        const QString account = item->text(colAccount);
        // Fees with the same code and account number share one debit line; a different account
        // number starts another.
        lines.debit(GetKey(drCode, account), drCode, cellMoney(item, colAmount), account);
        const Money tax = cellMoney(item, colTax);
        // A fee without tax needs no withholding account. Fees with different rates still share
        // one credit line if their rates lead to the same account.
        if (!tax.isZero()) {
            QString taxCode, taxAccount;
            GetAccountByTaxRate(cellMoney(item, colTaxPct).toPlain().toDouble(), taxCode, taxAccount);
            if (taxAccount.isEmpty())
                return QStringLiteral("Please set the account for doctors' withholding Tax under Program Settings.");
            lines.credit(taxAccount, taxAccount, tax);
        }
        handling += cellMoney(item, colHandling);
        bankCharge += cellMoney(item, colBankCharge);
        houseCase += cellMoney(item, colHouseCase);
        net += cellMoney(item, colNet);
    }
    // These are collected over all ticked fees and credited once each. An account has to be set
    // only for a kind whose total is not zero.
    const struct {
        Money total;
        QString account;
        const char *what;
    } deductions[] = {{handling, p.PFHandlingCode().trimmed(), "PF handling"},
                      {bankCharge, p.PFBankChargeCode().trimmed(), "PF bank charge"},
                      {houseCase, p.PFHouseCaseCode().trimmed(), "PF house case"}};
    for (const auto &d : deductions) {
        if (d.total.isZero())
            continue;
        if (d.account.isEmpty())
            return QStringLiteral("Please set the account for ") + QString::fromLatin1(d.what) +
                   QStringLiteral(" under Program Settings.");
        lines.credit(d.account, d.account, d.total);
    }
    Money expenses;
    // A row with no amount is passed over even if an account was entered. The row number in the
    // message is the one the user counts, since entries start at row 1.
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        const Money amount = module1::Value(grdAccounts->GetText(r, exAmount));
        if (amount.isZero())
            continue;
        const QString code = grdAccounts->GetText(r, exCode).trimmed();
        if (code.isEmpty())
            return QStringLiteral("Please enter an account for line #") + QString::number(r) + QStringLiteral(".");
        const QString dept = grdAccounts->GetText(r, exDept).trimmed();
        if (grdAccounts->GetText(r, exSub) == u"1" && dept.isEmpty())
            return QStringLiteral("Please select a department for account ") + code + QStringLiteral(".");
        const QString description = module1::Client == u"TRVO" ? grdAccounts->GetText(r, exDesc).trimmed() : QString();
        // The row number is part of the key, so two deductions on the same account stay two lines
        // with their own departments.
        lines.credit(GetKey(code, QString::number(r)), code, amount, dept, description);
        expenses += amount;
    }
    // The net as the rows add up now, whatever the box last showed.
    payable = net - expenses;
    // The added C keeps the payable on a line of its own even when a tax or other deduction was
    // credited to the same account.
    lines.credit(p.DrPayableCode().trimmed() + QStringLiteral("C"), p.DrPayableCode().trimmed(), payable);
    // Typed deductions lower the payable by as much as they add in credits, so they cannot upset
    // the balance. The test therefore fails when the fees' net differs from their amount less tax,
    // handling, bank charge and house case.
    if (lines.totalDebit() != lines.totalCredit())
        return QStringLiteral("Total Debit and Total Credit do not tally.");
    // Catches deductions that use up the whole net: a net of 500 with deductions of 500 leaves
    // zero and is refused.
    if (payable <= Money())
        return QStringLiteral("The amount payable to the doctor must be more than zero.");
    return QString();
    ORL_RAISES;
}

// The field checks of a save, each with its own box; `lines` and `payable`
// receive the voucher the checked rows make.
bool frmPFVDetail::SaveChecks(PFVoucherLines &lines, Money &payable)
{
    if (hospital::fees::viewOnly()) {
        say(hospital::fees::viewOnlyRefusal());
        return false;
    }
    if (!orl::forms::validateFields(this))
        return false;
    if (txtVoucherNum->text().trimmed().isEmpty()) {
        say(QStringLiteral("Please enter PF Voucher number."));
        txtVoucherNum->setFocus();
        return false;
    }
    // Tells an empty assigned list from one where no row is ticked, since the user has to do
    // something different in each case.
    const char *empty = lvwAllocated->topLevelItemCount() == 0 ? "Nothing was allocated."
                        : GetSelectedCount() == 0               ? "Nothing was selected."
                                                                : nullptr;
    if (empty) {
        say(QString::fromLatin1(empty));
        return false;
    }
    // The settings are read again because the accounts may have been filled in since the window
    // opened, perhaps in answer to an earlier refusal.
    module1::Parameters().LoadParameters(module1::Client);
    if (const QString refusal = checkBeforeSave(lines, payable); !refusal.isEmpty()) {
        say(refusal);
        return false;
    }
    return true;
}

// Describes the save as a set of steps and hands them to books::saveDocument. The steps share the
// local variables by reference. The checks step fills the lines, payable, date and isNew that the
// others use, so it has to succeed before they run.
void frmPFVDetail::cmdSave_Click()
{
    ORL_PROC("frmPFVDetail.cmdSave_Click");
    PFVoucherLines lines;
    Money payable;
    QDate date;
    bool isNew = false;
    // The wait cursor is deferred: it appears only after the checks have passed and is taken back
    // before a message or question is shown.
    orl::forms::Hourglass busy(orl::forms::Hourglass::Deferred);
    books::DocumentSave save;
    save.checks = [&] {
        if (!SaveChecks(lines, payable))
            return false;
        // Date and kind are fixed once here, so the guard, the numbering and the writes all work
        // with the same values.
        date = dtpReportDate->date();
        isNew = hospital::fees::isNewNumber(txtVoucherNum->text());
        // A new voucher has no earlier state to compare with, so a stamp left from a loaded one
        // must not count.
        if (isNew)
            stamp_.clear();
        busy.show();
        return true;
    };
    // The internal number comes from the Tag, because the box may show the printed number.
    const auto loaded = [this] { return txtVoucherNum->property("Tag").toString().trimmed(); };
    // Asks whether the books still allow this save. A new voucher is checked without a number, as
    // it holds no fees yet.
    save.guard = [&] { return changedMeanwhile(isNew ? QString() : loaded(), isNew, date); };
    save.stamp = &stamp_;
    // A new voucher claims its number for the month of its date, and from the separate series if
    // the settings say so; an edited voucher keeps its own.
    save.number = [&] {
        return isNew ? hospital::fees::claimNewVoucher(*module1::Connection, date.toString(QStringLiteral("yyyyMM")),
                                                       module1::Parameters().UseSeparatePFSeries())
                     : loaded();
    };
    save.write = [&](const QString &voucher) {
        SaveVoucher(lines, payable, voucher, isNew, date);
        return QString();
    };
    // Writes one audit line for each ticked fee, under the fee's own transaction number.
    save.log = [&](const QString &voucher) {
        for (const QTreeWidgetItem *item : hospital::fees::checkedRows(lvwAllocated))
            SavePFVoucherAuditLog(item->text(colTrans), voucher, isNew);
    };
    save.refused = [&](const QString &refusal) {
        busy.restore();
        say(refusal);
    };
    save.saved = [&](const QString &voucher) {
        busy.restore();
        if (orl::forms::MsgBox(QStringLiteral("PF Voucher has been saved.\n\nDo you want to print the voucher now?"),
                               orl::forms::YesNo, Icon::Information) == orl::forms::Yes) {
            // Printing goes by the number users see, which differs from the internal one when
            // printed numbers are in use.
            const QString shown = module1::Parameters().UsePrintVoucher() ? GetDisplayVoucher(voucher) : voucher;
            module1::rptAPVoucher(shown, shown);
        }
        Clear_Form();
    };
    books::saveDocument(save);
    ORL_ENDS;
}

// The rows of the lists that a voucher held when they were listed and that
// this save takes off it.
std::vector<const QTreeWidgetItem *> frmPFVDetail::releasedRows() const
{
    // A fee taken off the voucher sits on one of the unassigned tabs but still carries the voucher
    // number it was listed with; that cell is what identifies it.
    std::vector<const QTreeWidgetItem *> released;
    for (const QTreeWidget *l : lvwUnallocated)
        hospital::fees::addReleasedRows(released, l, colVoucher);
    return released;
}

// What the save relies on, as the books hold it now: another workstation
// may have closed the month, paid or posted the voucher, or put a fee on a
// voucher of its own since this window listed it. Empty when the save may go on.
QString frmPFVDetail::changedMeanwhile(const QString &voucher, bool isNew, const QDate &date)
{
    orl::db::Connection &cn = *module1::Connection;
    // Tested for new and edited vouchers alike, since the lines are written to the period of this
    // date.
    if (modPeriod::CheckPeriodDate(date, 0) == 2)
        return QStringLiteral("This month is already closed. Please use current date.");
    // The next tests concern a voucher that already exists: it must still be on file, still be of
    // this kind and, if it has reached AP, be neither paid nor posted since it was loaded.
    if (!isNew) {
        if (cn.Open(QStringLiteral("SELECT 1 FROM PFVoucher WHERE PFVoucher = ?"), {voucher}).eof())
            return QStringLiteral("PF Voucher ") + txtVoucherNum->text().trimmed() +
                   QStringLiteral(" is no longer on file. Nothing was saved.");
        if (hospital::fees::kindOf(cn, voucher) == hospital::fees::VoucherKind::Readers)
            return txtVoucherNum->text().trimmed() + QStringLiteral(" is an RF voucher. Nothing was saved.");
        if (!cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {voucher}).eof())
            if (const QString c =
                    payables::changedMeanwhile(voucher, QStringLiteral("Voucher ") + txtVoucherNum->text().trimmed(),
                                               QStringLiteral("paid"), postedAtLoad_);
                !c.isEmpty())
                return c;
    }
    // Tells the shared fee check how to read a fee's current voucher, which columns hold its
    // transaction number and its listed voucher, and how to name the fee in a refusal.
    const hospital::fees::FeeRows fees{
        "SELECT COALESCE(PFVoucher, '') AS Voucher FROM PFVoucherDetails WHERE SEQNO = ?", colTrans, colVoucher,
        [](const QTreeWidgetItem *item) {
            return QStringLiteral("The fee of ") + item->text(colPatient) + QStringLiteral(" (receipt ") +
                   item->text(colReceipt) + QStringLiteral(")");
        },
        [](const QTreeWidgetItem *item) { return QStringLiteral("The fee of ") + item->text(colPatient); }};
    // Ticked and released fees are both checked, because the save writes to both and another
    // workstation may have taken either.
    return hospital::fees::feesChangedMeanwhile(cn, fees, hospital::fees::checkedRows(lvwAllocated), releasedRows(),
                                                voucher, isNew);
}

// The writes of a save under its number, inside its transaction.
void frmPFVDetail::SaveVoucher(const PFVoucherLines &lines, Money payable, const QString &voucher, bool isNew,
                               const QDate &date)
{
    ORL_PROC("frmPFVDetail.SaveVoucher");
    const clsParameters &p = module1::Parameters();
    orl::db::Connection &cn = *module1::Connection;
    // The month of the voucher's date, not today's, is the period written on the voucher and on
    // each of its lines.
    const QString period = date.toString(QStringLiteral("yyyyMM"));
    const std::vector<QTreeWidgetItem *> checked = hospital::fees::checkedRows(lvwAllocated);
    const std::vector<const QTreeWidgetItem *> released = releasedRows();

    // The null in place of a voucher number takes the fee off its voucher. Releases come before
    // the ticked fees are assigned.
    for (const QTreeWidgetItem *item : released)
        cn.Call(QStringLiteral("sp_Update_PFVoucherDetails_Ver2"), {item->text(colDate), item->text(colTrans), QVariant()});
    if (!isNew) {
        // The voucher pays only its ticked fees: every other fee it holds is
        // released, wherever (or whether) this window still lists it.
        std::vector<qint64> kept;
        for (const QTreeWidgetItem *item : checked)
            kept.push_back(item->text(colTrans).toLongLong());
        orl::db::Recordset own = cn.Open(
            QStringLiteral("SELECT SEQNO, ReceiptDate FROM PFVoucherDetails WHERE PFVoucher = ? ORDER BY SEQNO"), {voucher});
        // The fees to release are gathered first and the recordset is closed before the updates
        // run. If the voucher holds 11, 12 and 13 and only 11 and 13 are ticked, 12 is released.
        std::vector<std::pair<QString, QString>> loose;
        for (; !own.eof(); own.MoveNext())
            if (std::find(kept.begin(), kept.end(), qint64(own.Fields(QStringLiteral("SEQNO")).toInt())) == kept.end())
                loose.emplace_back(own.text(QStringLiteral("ReceiptDate")), own.text(QStringLiteral("SEQNO")));
        own.Close();
        for (const auto &[receiptDate, seqNo] : loose)
            cn.Call(QStringLiteral("sp_Update_PFVoucherDetails_Ver2"), {receiptDate, seqNo, QVariant()});
    }
    // Puts each ticked fee on the voucher along with the account, rates and amounts shown in its
    // row, so the stored fee agrees with the lines made from the same cells.
    for (const QTreeWidgetItem *item : checked) {
        auto m = [item](int c) { return QVariant::fromValue(cellMoney(item, c)); };
        cn.Call(QStringLiteral("sp_Update_PFVoucherDetails_Ver2"),
                {item->text(colDate), item->text(colTrans), voucher, item->text(colDrCode), item->text(colAccount),
                 m(colVatPct), m(colTaxPct), m(colTax), m(colHandling), m(colBankCharge), m(colVat), m(colHouseCase)});
    }

    QString vendor, payee;
    GetInfo(vendor, payee);
    Module2::Query_Update_AP(vendor, voucher, iso(date), 0, QString(), QStringLiteral("PROFESSIONAL FEES"), payable,
                             payee, period, module1::EmployeeCode, true, 0, false, p.DrPayableCode(), false, QString(),
                             QString(), QString(), QString(), false, false, false, false, false, false, QString())
        .Execute();

    // Filled in by the call below and stored with the AP2 row further down, after the old lines
    // have been replaced.
    QString printed, year, month, series;
    module1::KeepOrNextPrintVoucher(printed, year, month, series, date, voucher, isNew);

    // The voucher's lines are replaced as a whole, not matched one by one. An edit that ends up
    // with fewer lines leaves none of the old ones behind, and the numbering starts again at 1.
    Module2::Query_Delete_APDT(voucher).Execute();
    qint64 seq = 0;
    for (const clsAccountEntry &e : lines.lines()) {
        // A description typed on a deduction is kept; the other lines get the name of their
        // account and department.
        const QString description = e.Description.isEmpty() ? module1::GetAcctName(e.Code, e.Dept) : e.Description;
        Module2::Query_Insert_APDT(voucher, e.Code, e.Dept, description, e.Debit, e.Credit, period, ++seq).Execute();
    }
    Module2::Query_Insert_AP2(voucher, printed, year, month, series).Execute();
    // Each fee's withholding is kept as the voucher's withholding row, as every
    // AP voucher's is: the certificates, alphalists and tax files read it there.
    cn.Execute(QStringLiteral("DELETE FROM APWTAX WHERE Voucher = ?"), {voucher});
    qint64 feeLine = 0;
    for (const QTreeWidgetItem *item : checked) {
        // Counted before the test for tax, so the number is the fee's place among the ticked ones.
        // With three fees and no tax on the second, rows are written for 1 and 3.
        ++feeLine;
        const Money tax = cellMoney(item, colTax);
        if (tax.isZero())
            continue;
        // The cell holds percent and the table takes a fraction, so 10 is stored as 0.1. Twelve
        // digits are enough to keep floating-point noise out of the text.
        const double percent = cellMoney(item, colTaxPct).toPlain().toDouble();
        QString taxCode, taxAccount;
        GetAccountByTaxRate(percent, taxCode, taxAccount);
        cn.Call(QStringLiteral("sp_Insert_APWTax_Ver2"),
                {voucher, taxCode, cellMoney(item, colAmount).toPlain(), QString::number(percent / 100.0, 'g', 12),
                 tax.toPlain(), QVariant(), QVariant(), QVariant::fromValue(feeLine)});
    }
    cn.Call(QStringLiteral("sp_Insert_PFVoucher"), {voucher, iso(date), module1::EmployeeCode});

    // Only a new voucher moves the counters on; saving an old one again would set them back to its
    // number.
    if (isNew) {
        // The general counter takes a number made of digits alone, so 000123 is recorded and
        // PF000123 is not. The month's counter stores it as a number, which makes 000123 into 123.
        if (!voucher.isEmpty() && ExtractNumber(voucher) == voucher) {
            cn.Execute(QStringLiteral("UPDATE SYS SET Voucher = ?"), {voucher});
            if (module1::sw_APVNo == u"0")
                cn.Execute(QStringLiteral("UPDATE PERIODS SET APVoucher = ? WHERE Period = ?"),
                           {QVariant::fromValue<qint64>(voucher.toLongLong()), period});
        }
        // The separate series keeps just the digits, so PF000123 is recorded there as 000123.
        if (p.UseSeparatePFSeries())
            cn.Execute(QStringLiteral("UPDATE SYS SET PFV = ?"), {ExtractNumber(voucher)});
    }
    ORL_RAISES;
}

// ---- Registration -------------------------------------------------------------------

namespace {
const orl::forms::WindowDef pfvDetailWindow("frmPFVDetail", &hospital::fees::openFeeWindow<frmPFVDetail>);
} // namespace

// Enters the window in the registry under its name, with openFeeWindow for this class as the
// function that opens it.
void orl_register_hospital_frmPFVDetail()
{
    orl::forms::registerWindow(pfvDetailWindow);
}
