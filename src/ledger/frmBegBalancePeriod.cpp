/*
 * Takes the monthly beginning balances of one book for one month, shows the stored lines in a grid
 * and replaces them in a single save. Leaving the month or the book box leads through reloadFor to
 * LoadAccountDetails, which fills the grid and records the pair in loadedPeriod_ and loadedBook_.
 * The save works from that recorded pair and not from the boxes, so the two must agree before it
 * starts. Cells are checked as they are left, the whole grid again on Save, and the stored data
 * once more within SaveRoutine's writes. A text of the stored rows, taken at load, shows there
 * whether another workstation has changed them.
 */
#include "ledger/frmBegBalancePeriod.h"

#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/modPeriod.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "ledger/frmBegBalanceCommon.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"
#include "server/ledger/begbalrows.h"

#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

using orl::Money;
using orl::server::ledger::BegBalanceRows;
using orl::forms::Icon;

namespace {
// pbSubsidiary and pbTitle have no width: they carry, beside each line, whether its account takes
// cost centers and the account's bare title. pbCols stays last, as it is the number of columns.
enum PeriodCol : qint16 { pbHeader = 0, pbCode, pbDept, pbDescription, pbDebit, pbCredit, pbSubsidiary, pbTitle, pbCols };

const QString kBookMessage = QStringLiteral("Please enter AP, CD, CR, AR, or JV.");
const QString kPeriodLocked = QStringLiteral("You cannot edit beginning balance for this period!");

// Counts the rows of every book in the month, so the lock and the edited mark built on it concern
// the month as a whole and not one book.
int periodRows(const QString &period)
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COUNT(*) AS BegBalCount FROM BegBalDT WHERE Period = ?"), {period});
    return rs.eof() ? 0 : int(rs.Fields(QStringLiteral("BegBalCount")).toInt());
}
} // namespace

frmBegBalancePeriod::frmBegBalancePeriod(QWidget *parent)
    : EntryWindow("frmBegBalancePeriod", {pbCode, pbDebit, pbCredit}, parent)
{
    auto *banner = new QGroupBox(QStringLiteral("Beginning Balance Entry"), this);
    auto *row = new QHBoxLayout(banner);
    row->addWidget(new QLabel(QStringLiteral("Month"), banner));
    dtpPeriod = new QDateEdit(banner);
    dtpPeriod->setObjectName(QStringLiteral("dtpPeriod"));
    dtpPeriod->setDisplayFormat(QStringLiteral("MM/yyyy"));
    row->addWidget(dtpPeriod);
    row->addWidget(new QLabel(QStringLiteral("Book"), banner));
    txtBook = new QLineEdit(banner);
    txtBook->setObjectName(QStringLiteral("txtBook"));
    row->addWidget(txtBook);
    row->addStretch(1);
    outer->addWidget(banner);
    addLines(700);
    setTabOrder(dtpPeriod, txtBook);
    setTabOrder(txtBook, grdAccounts);
    tabThroughOptions(grdAccounts);

    orl::forms::enterMovesNext(dtpPeriod);
    orl::forms::enterMovesNext(txtBook);
    orl::forms::setKeyFilter(txtBook, [](QChar c) { return orl::forms::upperCaseKey(c); });
    orl::forms::setValidator(dtpPeriod, [this](bool &cancel) { dtpPeriod_Validate(cancel); });
    orl::forms::setValidator(txtBook, [this](bool &cancel) { txtBook_Validate(cancel); });
    connect(grdAccounts, &ctlGrid::EnterCell, this, [this](bool &cancel) { grdAccounts_EnterCell(cancel); });
    watchLines();
}

void frmBegBalancePeriod::Form_Load()
{
    ORL_PROC("frmBegBalancePeriod.Form_Load");
    InitGridAccounts();
    Clear_Values();
    ORL_ENDS;
}

void frmBegBalancePeriod::InitGridAccounts()
{
    ORL_PROC("frmBegBalancePeriod.InitGridAccounts");
    // Description is locked because it is derived from the account and cost center, not typed. The
    // columns of width 0 are storage for the line.
    begbal::initGrid(grdAccounts, pbCols, {{pbHeader, "", 0, ctlGrid::FilterNone, true},
                                           {pbCode, "Code", 1440, ctlGrid::FilterUpperCase, false},
                                           {pbDept, "Dept", 1440, ctlGrid::FilterUpperCase, false},
                                           {pbDescription, "Description", 4475, ctlGrid::FilterUpperCase, true},
                                           {pbDebit, "Debit", 1515, ctlGrid::FilterNumber, false},
                                           {pbCredit, "Credit", 1470, ctlGrid::FilterNumber, false},
                                           {pbSubsidiary, "", 0, ctlGrid::FilterNone, true},
                                           {pbTitle, "", 0, ctlGrid::FilterNone, true}});
    grdAccounts->ValidateBlank(pbDept, true);
    ORL_RAISES;
}

void frmBegBalancePeriod::Clear_Values()
{
    ORL_PROC("frmBegBalancePeriod.Clear_Values");
    dtpPeriod->setDate(QDate::currentDate());
    txtBook->clear();
    clearLines();
    // An empty pair means nothing is loaded: dtpPeriod_Validate then loads no lines, and Save is
    // refused until a book has been entered.
    loadedPeriod_.clear();
    loadedBook_.clear();
    ORL_RAISES;
}

QString frmBegBalancePeriod::period() const
{
    return module1::GetPeriod(dtpPeriod->date());
}

bool frmBegBalancePeriod::Validate_GLBegBalPeriod()
{
    ORL_PROC("frmBegBalancePeriod.Validate_GLBegBalPeriod");
    return periodRows(period()) > 0;
    ORL_RAISES;
}

// Applies to a single client; for others no month is locked here. If the current month is March,
// February is locked, March is locked once any book has rows in it, and April is open. Periods are
// compared as text, which relies on the year coming first and the month having a fixed width.
bool frmBegBalancePeriod::periodLocked(const QString &p, bool hasRows)
{
    if (module1::Client != u"GRIB")
        return false;
    const QString current = module1::GetPeriod(QDate::currentDate());
    return p < current || (p == current && hasRows);
}

QString frmBegBalancePeriod::storedLines(const QString &p, const QString &book)
{
    // ORDER BY ID keeps the text the same as long as the rows are the same. The description is not
    // part of it, so a renamed account does not count as a change to the balances.
    return begbal::stateOf(QStringLiteral("SELECT Acct, Dept, Debit, Credit FROM BegBalDT WHERE Period = ? AND BatchType = ? "
                                          "ORDER BY ID"),
                           {p, book});
}

void frmBegBalancePeriod::dtpPeriod_Validate(bool &cancel)
{
    ORL_PROC("frmBegBalancePeriod.dtpPeriod_Validate");
    const QString p = period();
    // The lock is tested before any loading, so a refused month leaves the lines on screen and the
    // loaded pair as they were.
    if (periodLocked(p, Validate_GLBegBalPeriod())) {
        orl::forms::MsgBox(kPeriodLocked, orl::forms::OKOnly, Icon::Exclamation, QStringLiteral("Warning"));
        cancel = true;
        return;
    }
    // The lines shown belong to the month they were loaded for: another
    // month loads its own.
    if (!loadedBook_.isEmpty() && !reloadFor(p, loadedBook_)) {
        // The user chose to keep the typed lines, so the box returns to the month they belong to.
        // settingUp_ is raised around setDate because this change is the program's own.
        settingUp_ = true;
        dtpPeriod->setDate(module1::GetPeriodStartDate(loadedPeriod_));
        settingUp_ = false;
    }
    ORL_ENDS;
}

void frmBegBalancePeriod::txtBook_Validate(bool &cancel)
{
    ORL_PROC("frmBegBalancePeriod.txtBook_Validate");
    // Brought to the form kept in loadedBook_, so that " ap" and "AP" are the same book and cause
    // no reload.
    const QString book = module1::ATrim(txtBook->text()).toUpper();
    if (!modPeriod::isPeriodBook(book)) {
        orl::forms::MsgBox(kBookMessage, orl::forms::OKOnly, Icon::Exclamation);
        cancel = true;
        return;
    }
    txtBook->setText(book);
    // When the user keeps the changes, the box shows the loaded book again. The entry is not
    // cancelled, so the focus may move on.
    if (!reloadFor(period(), book))
        txtBook->setText(loadedBook_);
    ORL_ENDS;
}

bool frmBegBalancePeriod::reloadFor(const QString &p, const QString &book)
{
    // The pair already shown is not read again, so tabbing through the boxes leaves typed lines
    // alone. Otherwise unsaved changes are asked about first, and false tells the caller to put
    // its box back to the loaded value.
    if (p == loadedPeriod_ && book == loadedBook_)
        return true;
    if (changed_ && !begbal::confirmIgnore())
        return false;
    LoadAccountDetails(p, book);
    return true;
}

void frmBegBalancePeriod::LoadAccountDetails(const QString &p, const QString &book)
{
    ORL_PROC("frmBegBalancePeriod.LoadAccountDetails");
    // Read before the lines on purpose. If another workstation saves between the two reads, this
    // text is older than the lines shown and the save is refused; in the reverse order the save
    // would overwrite rows the user never saw.
    const QString state = storedLines(p, book);
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_BegBalDT"), {book, p});
    loadedPeriod_ = p;
    loadedBook_ = book;
    showLoaded(rs,
               {{pbCode, "AccountCode"},
                {pbDept, "Dept"},
                {pbDescription, "Description"},
                {pbDebit, "Debit", true},
                {pbCredit, "Credit", true}},
               state);
    ORL_RAISES;
}

void frmBegBalancePeriod::grdAccounts_EnterCell(bool &cancel)
{
    // Dept opens only on a line whose account takes cost centers. The flag is compared as text
    // because grdAccounts_ValidateEntry stores it in a cell.
    if (grdAccounts->Col() == pbDept && grdAccounts->GetText(grdAccounts->Row(), pbSubsidiary) != u"1")
        cancel = true;
}

void frmBegBalancePeriod::grdAccounts_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmBegBalancePeriod.grdAccounts_ValidateEntry");
    const qint16 row = grdAccounts->Row();
    const qint16 col = grdAccounts->Col();
    const QString text = grdAccounts->TextEntry().trimmed();
    if (col == pbDebit || col == pbCredit) {
        cancel = !begbal::checkAmountEntry(grdAccounts);
    } else if (col == pbCode) {
        // Removing the code also removes what was derived from it. The amounts stay, and Save
        // refuses the line while they are there without a code.
        if (text.isEmpty()) {
            for (qint16 c : {pbDept, pbDescription, pbSubsidiary, pbTitle})
                grdAccounts->SetText(row, c, QString());
            return;
        }
        clsAccount account;
        if (!account.Validate(text, QStringLiteral("ALL"))) {
            cancel = true;
            return;
        }
        // The code as the account record holds it replaces the typed spelling.
        grdAccounts->setTextEntry(account.AccountCode);
        grdAccounts->SetText(row, pbDescription, account.AccountTitle);
        // The title is kept a second time because Description is rewritten when a cost center is
        // chosen. Each choice starts again from the bare title, so an earlier center's text is not
        // carried along.
        grdAccounts->SetText(row, pbTitle, account.AccountTitle);
        grdAccounts->SetText(row, pbSubsidiary, QString::number(account.Subsidiary));
        // A cost center belongs only to an account that carries them.
        if (account.Subsidiary != 1)
            grdAccounts->SetText(row, pbDept, QString());
    } else if (col == pbDept && grdAccounts->GetText(row, pbSubsidiary) == u"1") {
        clsCostCenter center;
        if (!center.Validate(text)) {
            cancel = true;
            return;
        }
        grdAccounts->setTextEntry(center.Code);
        grdAccounts->SetText(row, pbDescription,
                             center.TitleWith(grdAccounts->GetText(row, pbTitle)));
    }
    ORL_ENDS;
}

void frmBegBalancePeriod::cmdOption_Click(int index)
{
    ORL_PROC("frmBegBalancePeriod.cmdOption_Click");
    switch (index) {
    case 0: {
        if (!orl::forms::validateFields(this))
            return;
        const QString book = module1::ATrim(txtBook->text()).toUpper();
        // The grid holds the lines of the loaded pair. If either box names something else, saving
        // would put them under a month or book other than the one displayed.
        if (!modPeriod::isPeriodBook(book) || book != loadedBook_ || period() != loadedPeriod_) {
            orl::forms::MsgBox(kBookMessage, orl::forms::OKOnly, Icon::Exclamation);
            txtBook->setFocus();
            return;
        }
        // Every line with an amount needs its account (and the cost center
        // its account asks for), each account and cost center once.
        QSet<QString> keys;
        for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
            // Upper case makes "a10" and "A10" the same account in the search for duplicates.
            const QString code = grdAccounts->GetText(r, pbCode).trimmed().toUpper();
            const QString dept = grdAccounts->GetText(r, pbDept).trimmed().toUpper();
            const bool amount = !module1::Value(grdAccounts->GetText(r, pbDebit)).isZero() ||
                                !module1::Value(grdAccounts->GetText(r, pbCredit)).isZero();
            // A line without an amount is not written, so its code and cost center need no check.
            if (!amount)
                continue;
            QString refusal;
            // The missing code comes first because the later tests need one, and the query runs
            // only for a line with no cost center. Account 100 may appear once with center A and
            // once with B, but a second 100 with A is refused. The separator keeps code 12 with
            // center 3 apart from code 1 with center 23.
            if (code.isEmpty())
                refusal = QStringLiteral("Line %1 has an amount but no account code.").arg(r);
            else if (keys.contains(code + u'\x1f' + dept))
                refusal = QStringLiteral("Account ") + code + QStringLiteral(" is entered twice.");
            else if (dept.isEmpty() &&
                     module1::Connection->Open(QStringLiteral("SELECT 1 FROM ACCTCODE WHERE Code = ? AND Subsidiary = 1"),
                                               {code})
                         .RecordCount() > 0)
                refusal = QStringLiteral("Account ") + code + QStringLiteral(" needs a cost center.");
            if (!refusal.isEmpty()) {
                begbal::refuseLine(grdAccounts, r, pbCode, refusal);
                return;
            }
            keys.insert(code + u'\x1f' + dept);
        }
        const auto totals = begbal::columnTotals(grdAccounts, pbCode, pbDebit, pbCredit);
        const auto all = begbal::columnTotals(grdAccounts, -1, pbDebit, pbCredit);
        if (!totals || !all) {
            begbal::refuseTotals(grdAccounts, orl::amountTooLargeMessage());
            return;
        }
        // The sides must agree only when both hold amounts. Debits of 500.00 with no credits may
        // be saved; 500.00 against 300.00 is refused.
        if (!totals->debit.isZero() && !totals->credit.isZero() && all->debit != all->credit) {
            begbal::refuseTotals(grdAccounts, begbal::untalliedMessage());
            return;
        }
        confirmAndSave();
        break;
    }
    default:
        // Ignore runs Clear_Values, which also sets the month back to the current one and forgets
        // the loaded pair.
        begbal::ignoreOrClose(this, index, dtpPeriod, [this] { Clear_Values(); });
        break;
    }
    ORL_ENDS;
}

void frmBegBalancePeriod::SaveGLBegBalLog(const QString &accountCode, const QString &p, const QString &book,
                                          bool edited)
{
    ORL_PROC("frmBegBalancePeriod.SaveGLBegBalLog");
    // Written for each saved line under its account code. Whether it says edited or created
    // depends on the month having had rows before the save, in any book.
    module1::Save_AuditLog_Err(QStringLiteral("GL"), accountCode, p,
                               begbal::auditText(edited, p + QStringLiteral(" | For Book : ") + book));
    ORL_RAISES;
}

bool frmBegBalancePeriod::SaveRoutine()
{
    ORL_PROC("frmBegBalancePeriod.SaveRoutine");
    orl::db::Connection &cn = *module1::Connection;
    // Taken from the load, since the comparison with loadedState_ has meaning only for that same
    // month and book.
    const QString p = loadedPeriod_;
    const QString book = loadedBook_;
    return saveAndTell([&] {
        // Counted before the removal below, after which this book's own rows would no longer be
        // found.
        const bool edited = periodRows(p) > 0;
        // Once posted to the ledger the month's beginning balances are closed.
        begbal::refuseIfMonthPosted(cn, p);
        // The month may have gained rows since it was chosen, so the lock is tested again against
        // the present count.
        if (periodLocked(p, edited))
            throw begbal::Refusal{kPeriodLocked};
        // Has to come before the removal, which would itself make the stored rows differ from the
        // loaded text.
        if (storedLines(p, book) != loadedState_)
            throw begbal::changedMeanwhile(QStringLiteral("book ") + book + QStringLiteral(" for ") + p,
                                           QStringLiteral("book"));
        // BegBalDT's rows are BegBalance's monthly ones.
        BegBalanceRows::month(p, book).remove(cn);
        // The old rows are already gone, so a line whose amounts were cleared is simply not
        // written again. A Refusal thrown for a later line leaves through this loop and gives up
        // the whole save, including the lines before it.
        begbal::forEachAmountLine(grdAccounts, pbDebit, pbCredit, [&](qint16 r, Money debit, Money credit) {
            const QString code = grdAccounts->GetText(r, pbCode).trimmed();
            const QString dept = grdAccounts->GetText(r, pbDept).trimmed();
            orl::db::Recordset acct =
                cn.Open(QStringLiteral("SELECT Subsidiary FROM ACCTCODE WHERE Code = ?"), {code});
            // The account is looked up afresh because its record may have been removed, or begun
            // to take cost centers, since the line was typed.
            if (acct.eof())
                throw begbal::Refusal{QStringLiteral("Account ") + code + QStringLiteral(" is not on file.")};
            if (acct.Fields(QStringLiteral("Subsidiary")).toInt() == 1 && dept.isEmpty())
                throw begbal::Refusal{QStringLiteral("Account ") + code + QStringLiteral(" needs a cost center.")};
            // The first four characters of the period are its year.
            BegBalanceRows::addMonthly(cn, p.left(4), p, book, code, dept, debit, credit);
            SaveGLBegBalLog(code, p, book, edited);
        });
    }, QStringLiteral("Data for the period ") + p + QStringLiteral(" successfully saved."));
    ORL_RETURNS(false);
}

namespace {
// Kept at file scope so that the definition lives as long as the program, whatever the registry
// retains of it.
const orl::forms::WindowDef begBalPeriodWindow("frmBegBalancePeriod", &begbal::openEntry<frmBegBalancePeriod>);
} // namespace

void orl_register_ledger_frmBegBalancePeriod()
{
    orl::forms::registerWindow(begBalPeriodWindow);
}
