/*
 * Enters the beginning balance of one account for one year: a yearly debit and credit, and a grid
 * of lines by period and book. Form_Load prepares the grid; a valid account, typed or looked up,
 * makes LoadAccount show what is stored and remember the year, the account and a snapshot of their
 * rows. cmdSave_Click saves only what was loaded this way, and only if the snapshot still matches
 * the database. It then replaces the stored rows in one transaction and clears the form for the
 * next account.
 */
#include "ledger/frmBegBalance.h"

#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "ledger/frmBegBalanceCommon.h"
#include "platform/base/NumberText.h"
#include "platform/forms/Closing.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"
#include "server/ledger/begbalrows.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using orl::Money;
using orl::server::ledger::BegBalanceRows;
using orl::forms::Icon;

namespace {
// The grid's columns from left to right. cbCols is their number, 5, and is handed to initGrid, so
// a new column goes before it.
enum CombinedCol : qint16 { cbHeader = 0, cbPeriod, cbBook, cbDebit, cbCredit, cbCols };

const QString kCombinedBook = QStringLiteral("Please enter AP, CD, CR, AR, or JV.");

// A period of a month 01 to 12 of a year from 1999 (the first the year field
// takes) to the current one.
bool combinedPeriod(const QString &text)
{
    // The pattern comes first, so that the two toInt calls below see nothing but digits: "2024-1"
    // stops here, while "202413" passes it and fails on month 13. The year's upper limit is the
    // current year as a whole, so "202412" is accepted as early as January 2024.
    static const QRegularExpression six(QStringLiteral("^[0-9]{6}$"));
    if (!six.match(text).hasMatch())
        return false;
    const int year = text.left(4).toInt();
    const int month = text.mid(4, 2).toInt();
    return year >= 1999 && year <= QDate::currentDate().year() && month >= 1 && month <= 12;
}
} // namespace

// Builds the controls and connects them, but reads no data and gives the grid no columns;
// Form_Load has to run before the window is used.
frmBegBalance::frmBegBalance(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBegBalance"));
    setWindowTitle(QStringLiteral("Beginning Balances"));
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Balance Forwarded "), this);
    auto *g = new QGridLayout(frame);
    auto box = [frame](const char *name) {
        auto *e = new QLineEdit(frame);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    txtYear = box("txtYear");
    txtAcct = box("txtAcct");
    cmdAcct = new QPushButton(QStringLiteral("..."), frame);
    cmdAcct->setObjectName(QStringLiteral("cmdAcct"));
    cmdAcct->setAutoDefault(false);
    txtAcctName = box("txtAcctName");
    txtAcctName->setReadOnly(true);
    txtAcctName->setFocusPolicy(Qt::NoFocus);
    txtBegDR = box("txtBegDR");
    txtBegCr = box("txtBegCr");
    txtTotDebit = box("txtTotDebit");
    txtTotCredit = box("txtTotCredit");
    for (QLineEdit *e : {txtBegDR, txtBegCr, txtTotDebit, txtTotCredit})
        e->setAlignment(Qt::AlignRight);
    // The totals are worked out from the grid, so they can be neither typed in nor reached with
    // Tab.
    for (QLineEdit *e : {txtTotDebit, txtTotCredit}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    g->addWidget(new QLabel(QStringLiteral("Year"), frame), 0, 0);
    g->addWidget(txtYear, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Account Code"), frame), 1, 0);
    g->addWidget(txtAcct, 1, 1);
    g->addWidget(cmdAcct, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Account Name"), frame), 2, 0);
    g->addWidget(txtAcctName, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Beg. Debit"), frame), 3, 0);
    g->addWidget(txtBegDR, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Beg. Credit"), frame), 3, 2);
    g->addWidget(txtBegCr, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Total Debit"), frame), 4, 0);
    g->addWidget(txtTotDebit, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Total Credit"), frame), 4, 2);
    g->addWidget(txtTotCredit, 4, 3);
    outer->addWidget(frame);
    grdAccounts = new ctlGrid(this);
    grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
    grdAccounts->setMinimumSize(520, 220);
    outer->addWidget(grdAccounts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdExit = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton *b : {cmdSave, cmdIgnore, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    // setTabOrder links two widgets at a time, so the calls form a chain in which the second
    // widget of one is the first of the next. A control added between two others has to be linked
    // to both.
    setTabOrder(txtYear, txtAcct);
    setTabOrder(txtAcct, cmdAcct);
    setTabOrder(cmdAcct, txtBegDR);
    setTabOrder(txtBegDR, txtBegCr);
    setTabOrder(txtBegCr, grdAccounts);
    setTabOrder(grdAccounts, cmdSave);
    setTabOrder(cmdSave, cmdIgnore);
    setTabOrder(cmdIgnore, cmdExit);
    // Ignore and Cancel can be pressed while a field holds an entry that would be refused;
    // otherwise a wrong amount would keep the user in the field.
    orl::forms::setCausesValidation(cmdIgnore, false);
    orl::forms::setCausesValidation(cmdExit, false);
    orl::forms::setLookupButton(txtAcct, cmdAcct);
    orl::forms::setKeyFilter(txtAcct, [](QChar c) { return orl::forms::upperCaseKey(c); });
    for (QLineEdit *e : {txtYear, txtAcct, txtBegDR, txtBegCr})
        orl::forms::enterMovesNext(e);
    // Each validator gets cancel by reference and sets it to true to refuse the entry.
    orl::forms::setValidator(txtYear, [this](bool &cancel) { txtYear_Validate(cancel); });
    orl::forms::setValidator(txtAcct, [this](bool &cancel) { txtAcct_Validate(cancel); });
    orl::forms::setValidator(txtBegDR, [this](bool &cancel) { txtBegDR_Validate(cancel); });
    orl::forms::setValidator(txtBegCr, [this](bool &cancel) { txtBegCr_Validate(cancel); });
    connect(cmdAcct, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdAcct_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSave_Click(); }));
    connect(cmdIgnore, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdIgnore_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdExit_Click(); }));
    // Esc and the close box leave by Cancel, which asks first.
    orl::forms::closeThrough(this, orl::trail::guarded([this](auto &&...) { cmdExit_Click(); }));
    begbal::dropStaleGridFocus(grdAccounts);
    connect(grdAccounts, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { grdAccounts_ValidateEntry(cancel); });
    connect(grdAccounts, &ctlGrid::AfterValidate, this, [this] { grdAccounts_AfterValidate(); });
}

// The child widgets are deleted by the base class after this destructor has run. One that still
// signals on its way out would call into a window whose members are gone, so the connections are
// cut while they are still whole.
frmBegBalance::~frmBegBalance()
{
    settingUp_ = true;
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

void frmBegBalance::Form_Load()
{
    ORL_PROC("frmBegBalance.Form_Load");
    Initgrid();
    ClearValues();
    ORL_ENDS;
}

void frmBegBalance::Initgrid()
{
    ORL_PROC("frmBegBalance.Initgrid");
    begbal::initGrid(grdAccounts, cbCols, {{cbHeader, "", 0, ctlGrid::FilterNone, true},
                                           {cbPeriod, "Period", 1700, ctlGrid::FilterUpperCase, false},
                                           {cbBook, "Book", 1245, ctlGrid::FilterUpperCase, false},
                                           {cbDebit, "Debit", 1700, ctlGrid::FilterNumber, false},
                                           {cbCredit, "Credit", 1700, ctlGrid::FilterNumber, false}});
    ORL_RAISES;
}

// Empties everything but the year, so that several accounts of one year can be entered in a row.
// With loadedAccount_ empty, cmdSave_Click refuses until an account is loaded again.
void frmBegBalance::ClearValues()
{
    ORL_PROC("frmBegBalance.ClearValues");
    begbal::clearGrid(grdAccounts);
    for (QLineEdit *e : {txtAcct, txtAcctName, txtBegDR, txtBegCr, txtTotDebit, txtTotCredit})
        e->clear();
    loadedYear_.clear();
    loadedAccount_.clear();
    loadedState_.clear();
    ORL_RAISES;
}

// Describes the stored rows of an account and year as one text, the yearly row before the bar and
// the monthly lines after it. LoadAccount keeps it and cmdSave_Click compares it with a fresh one.
// It includes the lines with a cost center, which the grid doesn't show, so a change to one of
// those also stops the save. Ordering by ID makes unchanged rows give the same text each time.
QString frmBegBalance::storedAccount(const QString &year, const QString &account)
{
    return begbal::stateOf(QStringLiteral("SELECT Debit, Credit FROM BegBalance WHERE Period = '' AND Year = ? AND Code = ? "
                                          "ORDER BY ID"),
                           {year, account}) +
           u'|' +
           begbal::stateOf(QStringLiteral("SELECT Period, BatchType, Dept, Debit, Credit FROM BegBalDT WHERE Year = ? AND Acct = ? "
                                          "ORDER BY ID"),
                           {year, account});
}

void frmBegBalance::txtYear_Validate(bool &cancel)
{
    ORL_PROC("frmBegBalance.txtYear_Validate");
    // A result of 0 means there is no usable year, and what is shown stays as it is.
    const int year = begbal::checkYearBox(txtYear, cancel);
    if (year == 0)
        return;
    // The lines shown are always those of the year in the field.
    if (!loadedAccount_.isEmpty() && QString::number(year) != loadedYear_)
        LoadAccount();
    ORL_ENDS;
}

// An empty code is let through, so the user can move on without an account; the save refuses it
// later. A valid code is replaced by the account's own spelling before the load, because
// LoadAccount and the save take the code from the field.
void frmBegBalance::txtAcct_Validate(bool &cancel)
{
    ORL_PROC("frmBegBalance.txtAcct_Validate");
    const QString text = txtAcct->text().trimmed();
    if (text.isEmpty())
        return;
    clsAccount account;
    if (!account.Validate(text, QStringLiteral("ALL"))) {
        orl::forms::MsgBox(QStringLiteral("Invalid Account Code!"), orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
        return;
    }
    txtAcct->setText(account.AccountCode);
    txtAcctName->setText(account.AccountTitle);
    LoadAccount();
    ORL_ENDS;
}

void frmBegBalance::cmdAcct_Click()
{
    ORL_PROC("frmBegBalance.cmdAcct_Click");
    clsAccount account;
    // Nothing is said when no account comes back, unlike in txtAcct_Validate: the field keeps its
    // text and gets the focus again.
    if (account.Validate(txtAcct->text().trimmed(), QStringLiteral("ALL"))) {
        txtAcct->setText(account.AccountCode);
        txtAcctName->setText(account.AccountTitle);
        // The code has just been checked by account.Validate, so the field is marked as validated
        // instead of leaving it to be checked again.
        orl::forms::markValidated(txtAcct);
        LoadAccount();
    }
    txtAcct->setFocus();
    ORL_ENDS;
}

// Shows the yearly amounts and monthly lines stored for the year and account in the fields.
// Whatever was typed there before is replaced.
void frmBegBalance::LoadAccount()
{
    ORL_PROC("frmBegBalance.LoadAccount");
    const int year = begbal::yearOf(txtYear->text());
    const QString account = txtAcct->text().trimmed();
    // Without a year there is nothing of the account to show.
    if (year == 0 || account.isEmpty())
        return;
    const QString y = QString::number(year);
    orl::db::Connection &cn = *module1::Connection;
    // Taken before the rows are read for display. If another save lands in between, the snapshot
    // is older than the rows shown and cmdSave_Click refuses; taken afterwards, it could match the
    // new rows while the grid showed the old ones.
    const QString state = storedAccount(y, account);
    txtBegDR->clear();
    txtBegCr->clear();
    orl::db::Recordset yearly = cn.Open(
        QStringLiteral("SELECT Debit, Credit FROM BegBalance WHERE Period = '' AND Year = ? AND Code = ?"), {y, account});
    // Without a yearly row both boxes stay empty, as cleared above.
    if (!yearly.eof()) {
        txtBegDR->setText(begbal::shown(yearly.Fields(QStringLiteral("Debit")).toMoney()));
        txtBegCr->setText(begbal::shown(yearly.Fields(QStringLiteral("Credit")).toMoney()));
    }
    // This entry has no cost-center column: it shows and rewrites the
    // account's lines without one, and keeps those of the monthly entry that
    // carry a cost center as they are.
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT Period, BatchType, Debit, Credit FROM BegBalDT "
                                                   "WHERE Year = ? AND Acct = ? AND Dept = '' ORDER BY Period, ID"),
                                    {y, account});
    begbal::loadLines(grdAccounts, rs,
                      {{cbPeriod, "Period"}, {cbBook, "BatchType"}, {cbDebit, "Debit", true}, {cbCredit, "Credit", true}});
    grdAccounts->Refresh();
    // cmdSave_Click compares the fields with these two, so a year or account typed over the loaded
    // one can't receive the lines of another.
    loadedYear_ = y;
    loadedAccount_ = account;
    loadedState_ = state;
    // Comes after the grid is filled, since the totals are added up from its cells.
    DisplayDebitCredit();
    ORL_RAISES;
}

void frmBegBalance::DisplayDebitCredit()
{
    ORL_PROC("frmBegBalance.DisplayDebitCredit");
    // Lines are counted by their period column. No result means a sum too large to hold; the boxes
    // are then emptied, so that an earlier total doesn't stand beside lines it doesn't belong to.
    const auto t = begbal::columnTotals(grdAccounts, cbPeriod, cbDebit, cbCredit);
    if (!t) {
        txtTotDebit->clear();
        txtTotCredit->clear();
        orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, Icon::Exclamation);
        return;
    }
    txtTotDebit->setText(begbal::shown(t->debit));
    txtTotCredit->setText(begbal::shown(t->credit));
    ORL_RAISES;
}

// Checks a yearly amount and rewrites it in the form used for display. An empty field is accepted
// as it is. An amount too large and a text that is no number are both refused, but only the second
// is replaced, by zero.
void frmBegBalance::amountField(QLineEdit *field, bool &cancel)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return;
    const orl::NumberRead<Money> read = module1::ReadAmount(text);
    if (read.status == orl::NumberStatus::TooLarge) {
        // The typed digits stay for the user to correct.
        orl::forms::MsgBox(orl::amountTooLargeMessage(), orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
        return;
    }
    if (!read.ok()) {
        orl::forms::MsgBox(QStringLiteral("Invalid Input!"), orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
    }
    // Half a cent goes to the even cent: 10.125 becomes 10.12 and 10.135 becomes 10.14. The save
    // rounds the same way, so the amount shown is the amount stored.
    field->setText(begbal::shown(read.ok() ? read.value.roundHalfEven(2) : Money()));
}

void frmBegBalance::txtBegDR_Validate(bool &cancel)
{
    ORL_PROC("frmBegBalance.txtBegDR_Validate");
    amountField(txtBegDR, cancel);
    ORL_ENDS;
}

void frmBegBalance::txtBegCr_Validate(bool &cancel)
{
    ORL_PROC("frmBegBalance.txtBegCr_Validate");
    amountField(txtBegCr, cancel);
    ORL_ENDS;
}

// Checks one cell according to its column. An empty period or book is accepted here, because a
// line may be filled in any order; cmdSave_Click checks both again for the lines that have an
// amount.
void frmBegBalance::grdAccounts_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmBegBalance.grdAccounts_ValidateEntry");
    const qint16 col = grdAccounts->Col();
    const QString text = grdAccounts->TextEntry().trimmed();
    if (col == cbDebit || col == cbCredit) {
        cancel = !begbal::checkAmountEntry(grdAccounts);
    } else if (col == cbPeriod && !text.isEmpty() && !combinedPeriod(text)) {
        orl::forms::MsgBox(QStringLiteral("Invalid Period!"), orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
    } else if (col == cbBook && !text.isEmpty()) {
        if (!modPeriod::isPeriodBook(text.toUpper())) {
            orl::forms::MsgBox(kCombinedBook, orl::forms::OKOnly, Icon::Exclamation);
            cancel = true;
            return;
        }
        // The book goes into the cell in capitals, so "jv" is shown as "JV".
        grdAccounts->setTextEntry(text.toUpper());
    }
    ORL_ENDS;
}

void frmBegBalance::grdAccounts_AfterValidate()
{
    ORL_PROC("frmBegBalance.grdAccounts_AfterValidate");
    DisplayDebitCredit();
    ORL_ENDS;
}

// Saves in two stages: everything on the form is checked first, with the focus moved to what is
// wrong, and only then does the transaction start. A refusal at either stage leaves the form as
// typed.
void frmBegBalance::cmdSave_Click()
{
    ORL_PROC("frmBegBalance.cmdSave_Click");
    const int year = begbal::enteredYear(this, txtYear);
    if (year == 0)
        return;
    const QString y = QString::number(year);
    const QString account = txtAcct->text().trimmed();
    // The fields must still name what LoadAccount loaded. Otherwise the lines in the grid, and the
    // snapshot checked below, would belong to another account or year.
    if (account.isEmpty() || account != loadedAccount_ || y != loadedYear_) {
        orl::forms::MsgBox(QStringLiteral("Invalid Account Code!"), orl::forms::OKOnly, Icon::Exclamation);
        txtAcct->setFocus();
        return;
    }
    struct Line {
        QString period, book;
        Money debit, credit;
    };
    std::vector<Line> lines;
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
        Line l{grdAccounts->GetText(r, cbPeriod).trimmed(), grdAccounts->GetText(r, cbBook).trimmed().toUpper(),
               module1::Value(grdAccounts->GetText(r, cbDebit)).roundHalfEven(2),
               module1::Value(grdAccounts->GetText(r, cbCredit)).roundHalfEven(2)};
        // A line with no amount is dropped before its period and book are checked, so an
        // unfinished or blank row doesn't stop the save. The amounts are already rounded here: a
        // debit of 0.004 with no credit counts as no amount.
        if (l.debit.isZero() && l.credit.isZero())
            continue;
        QString refusal;
        if (!combinedPeriod(l.period))
            refusal = QStringLiteral("Invalid Period!");
        else if (!modPeriod::isPeriodBook(l.book))
            refusal = kCombinedBook;
        if (!refusal.isEmpty()) {
            // The message also tells which cell to go to: the book for kCombinedBook, the period
            // for the other one.
            begbal::refuseLine(grdAccounts, r, refusal == kCombinedBook ? cbBook : cbPeriod, refusal);
            return;
        }
        lines.push_back(l);
    }
    const Money debit = module1::FigureValue(txtBegDR->text()).roundHalfEven(2);
    const Money credit = module1::FigureValue(txtBegCr->text()).roundHalfEven(2);
    orl::db::Connection &cn = *module1::Connection;
    // The checks that depend on stored rows run inside the transaction, ahead of the first
    // removal. One that refuses does so by an exception, which ends the lambda before anything is
    // written.
    const bool saved = begbal::saveInTransaction(cn, [&] {
        if (storedAccount(y, account) != loadedState_)
            throw begbal::changedMeanwhile(account + QStringLiteral(" for ") + y, QStringLiteral("account"));
        // A month already posted to the ledger keeps its lines as they are.
        QMap<QString, QStringList> before, after;
        orl::db::Recordset old = cn.Open(QStringLiteral("SELECT Period, COALESCE(BatchType, '') AS Book, Debit, Credit "
                                                        "FROM BegBalDT WHERE Year = ? AND Acct = ? AND Dept = ''"),
                                         {y, account});
        for (; !old.eof(); old.MoveNext())
            before[old.text(QStringLiteral("Period"))]
                << old.text(QStringLiteral("Book")) + u':' + QString::number(old.Fields(QStringLiteral("Debit")).toInt()) +
                       u':' + QString::number(old.Fields(QStringLiteral("Credit")).toInt());
        // Groups the grid's lines by period in the same book, debit and credit layout as the
        // stored ones, so that the two can be compared as text.
        for (const Line &l : lines)
            after[l.period] << l.book + u':' + QString::number(l.debit.raw()) + u':' + QString::number(l.credit.raw());
        // Takes the periods of both sides, so that a month whose lines were all deleted from the
        // grid is checked as well as one that is new in it.
        QStringList periods = before.keys() + after.keys();
        periods.removeDuplicates();
        for (const QString &p : periods) {
            // A period missing on one side gives an empty list there. If 202404 stands only in the
            // grid, its stored list is empty, the two differ and the month is checked for posting.
            // Sorting keeps a mere change of line order from counting as a difference.
            QStringList a = before.value(p), b = after.value(p);
            a.sort();
            b.sort();
            if (a != b)
                begbal::refuseIfMonthPosted(cn, p);
        }
        begbal::refuseIfForwarded(cn, year);
        // Asked before the removal below, which could take the year's last rows and make an edit
        // look like a first entry in the audit text.
        const bool edited = begbal::yearHasRows(cn, y);
        // The yearly row is removed and added again rather than updated. When both amounts are
        // zero it is not added back, so clearing the two boxes deletes the yearly balance.
        BegBalanceRows::yearlyOf(y, account).remove(cn);
        if (!debit.isZero() || !credit.isZero()) {
            BegBalanceRows::addYearly(cn, y, account, debit, credit);
            module1::Save_AuditLog_Err(QStringLiteral("GL"), account, y, begbal::auditText(edited, y));
        }
        // BegBalDT's rows are BegBalance's monthly ones.
        BegBalanceRows::monthsOf(y, account).remove(cn);
        for (const Line &l : lines)
            BegBalanceRows::addMonthly(cn, y, l.period, l.book, account, QString(), l.debit, l.credit);
    });
    // On a failed or refused save the lines, and the snapshot they were loaded with, stay in the
    // form.
    if (!saved)
        return;
    ClearValues();
    txtYear->setFocus();
    ORL_RETURNS();
}

// Drops what was typed without asking, unlike Cancel, and keeps the window open for another
// account.
void frmBegBalance::cmdIgnore_Click()
{
    ORL_PROC("frmBegBalance.cmdIgnore_Click");
    ClearValues();
    txtYear->setFocus();
    ORL_ENDS;
}

void frmBegBalance::cmdExit_Click()
{
    ORL_PROC("frmBegBalance.cmdExit_Click");
    // Asks every time, whether or not something was typed. Any answer but Yes leaves the window
    // and its entries as they are.
    if (orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to Exit?"), orl::forms::YesNo,
                           Icon::Question, QStringLiteral("Warning")) == orl::forms::Yes)
        reject();
    ORL_ENDS;
}
