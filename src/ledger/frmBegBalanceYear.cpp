/*
 * Drives the entry window for one year's beginning balances. A year typed into the box goes
 * through txtYear_Validate to LoadAccountDetails, which fills the grid and takes a text snapshot
 * of the stored rows. Option 0 of cmdOption_Click checks the whole grid before it asks for the
 * save, and SaveRoutine compares the snapshot with the database before it writes a line.
 * loadedYear_ ties these steps together: it names the year the lines belong to, with 0 for none,
 * and the save uses it rather than the text in the box.
 */
#include "ledger/frmBegBalanceYear.h"

#include "controls/ctlGrid.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "ledger/frmBegBalanceCommon.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "records/clsAccount.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>
#include <QTableView>

using orl::Money;
using orl::forms::Icon;

namespace {
// The values are the grid's column numbers. ybCols is the column count handed to initGrid, so a
// new column has to go before it.
enum YearCol : qint16 { ybHeader = 0, ybCode, ybDescription, ybDebit, ybCredit, ybCols };

// Shared by the check on typing a year and the one inside the save, so both refusals read the
// same.
const QString kYearLocked = QStringLiteral("You cannot edit beginning balance for this year");

// Turns on an extra rule for one client: earlier years are refused, and the current year is
// refused once it holds balances.
bool lockedSite() { return module1::Client == u"FALKO"; }
} // namespace

frmBegBalanceYear::frmBegBalanceYear(QWidget *parent)
    : EntryWindow("frmBegBalanceYear", {ybCode, ybDebit, ybCredit}, parent)
{
    auto *banner = new QGroupBox(QStringLiteral("Beginning Balance Entry"), this);
    auto *bannerRow = new QHBoxLayout(banner);
    auto *division = new QGroupBox(banner);
    auto *divisionRow = new QHBoxLayout(division);
    lblDivisionName = new QLabel(QStringLiteral("Division"), division);
    lblDivisionName->setObjectName(QStringLiteral("lblDivisionName"));
    divisionRow->addWidget(lblDivisionName);
    bannerRow->addWidget(division, 1);
    bannerRow->addWidget(new QLabel(QStringLiteral("Year"), banner));
    txtYear = new QLineEdit(banner);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    bannerRow->addWidget(txtYear);
    outer->addWidget(banner);
    addLines(640);
    setTabOrder(txtYear, grdAccounts->grdGrid());
    tabThroughOptions(grdAccounts->grdGrid());

    orl::forms::enterMovesNext(txtYear);
    orl::forms::setValidator(txtYear, [this](bool &cancel) { txtYear_Validate(cancel); });
    watchLines();
}

// The grid gets its columns first, since Clear_Values works on its lines.
void frmBegBalanceYear::Form_Load()
{
    ORL_PROC("frmBegBalanceYear.Form_Load");
    lblDivisionName->clear();
    InitGridAccounts();
    Clear_Values();
    ORL_ENDS;
}

void frmBegBalanceYear::InitGridAccounts()
{
    ORL_PROC("frmBegBalanceYear.InitGridAccounts");
    // Description is filled from the account by grdAccounts_ValidateEntry, so unlike Code, Debit
    // and Credit it is not among the columns given to EntryWindow.
    begbal::initGrid(grdAccounts, ybCols, {{ybHeader, "", 0, ctlGrid::FilterNone, true},
                                           {ybCode, "Code", 1440, ctlGrid::FilterUpperCase, false},
                                           {ybDescription, "Description", 4475, ctlGrid::FilterUpperCase, true},
                                           {ybDebit, "Debit", 1515, ctlGrid::FilterNumber, false},
                                           {ybCredit, "Credit", 1470, ctlGrid::FilterNumber, false}});
    ORL_RAISES;
}

void frmBegBalanceYear::Clear_Values()
{
    ORL_PROC("frmBegBalanceYear.Clear_Values");
    txtYear->clear();
    clearLines();
    // 0 is never accepted as a typed year, so after a clear the next valid year differs from it
    // and is loaded, even when it is the one just cleared.
    loadedYear_ = 0;
    ORL_RAISES;
}

QString frmBegBalanceYear::storedYear(int year)
{
    // The fixed order by Code and ID matters: the texts of two readings are compared, and
    // unchanged rows coming back in another order would look like a change. Rows of the whole year
    // are those with an empty Period.
    return begbal::stateOf(QStringLiteral("SELECT Code, Debit, Credit FROM BegBalance WHERE Period = '' AND Year = ? "
                                          "ORDER BY Code, ID"),
                           {QString::number(year)});
}

bool frmBegBalanceYear::Validate_GLBegBalYear()
{
    ORL_PROC("frmBegBalanceYear.Validate_GLBegBalYear");
    // Reads the box and not loadedYear_, because txtYear_Validate asks about a year that is not
    // loaded yet.
    const int year = begbal::yearOf(txtYear->text());
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COUNT(*) AS BegBalCount FROM BegBalance WHERE Period = '' AND Year = ?"),
        {QString::number(year)});
    return !rs.eof() && rs.Fields(QStringLiteral("BegBalCount")).toInt() > 0;
    ORL_RAISES;
}

void frmBegBalanceYear::txtYear_Validate(bool &cancel)
{
    ORL_PROC("frmBegBalanceYear.txtYear_Validate");
    // Only a year reaches the books: any other text could name nothing.
    const int year = begbal::checkYearBox(txtYear, cancel);
    // The year already shown is not loaded again, so passing through the box keeps lines typed but
    // not saved.
    if (year == 0 || year == loadedYear_)
        return;
    if (lockedSite()) {
        const int current = QDate::currentDate().year();
        // With 2024 as the current year, 2023 is refused outright and 2024 only if it has rows.
        // The count query runs only for the current year.
        if (year < current || (year == current && Validate_GLBegBalYear())) {
            orl::forms::MsgBox(kYearLocked, orl::forms::OKOnly, Icon::Exclamation, QStringLiteral("Warning"));
            cancel = true;
            return;
        }
        if (year > current)
            return;
    }
    // Another year would replace lines typed and not saved.
    if (changed_ && !begbal::confirmIgnore()) {
        // Puts back the year the grid still shows, so box and lines keep naming the same year.
        txtYear->setText(QString::number(loadedYear_));
        return;
    }
    LoadAccountDetails(year);
    ORL_ENDS;
}

void frmBegBalanceYear::LoadAccountDetails(int year)
{
    ORL_PROC("frmBegBalanceYear.LoadAccountDetails");
    // The snapshot is read before the lines. If another workstation saves between the two reads,
    // the snapshot is the older one and the later save is refused; the other way round, old lines
    // could overwrite that change unnoticed.
    const QString state = storedYear(year);
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_BegBalance"), {year, QString()});
    loadedYear_ = year;
    showLoaded(rs, {{ybCode, "Code"}, {ybDescription, "Description"}, {ybDebit, "Debit", true}, {ybCredit, "Credit", true}},
               state);
    ORL_RAISES;
}

void frmBegBalanceYear::grdAccounts_ValidateEntry(bool &cancel)
{
    ORL_PROC("frmBegBalanceYear.grdAccounts_ValidateEntry");
    const qint16 row = grdAccounts->Row();
    const qint16 col = grdAccounts->Col();
    if (col == ybDebit || col == ybCredit) {
        cancel = !begbal::checkAmountEntry(grdAccounts);
        return;
    }
    if (col != ybCode)
        return;
    const QString text = grdAccounts->TextEntry().trimmed();
    // An emptied code is accepted and only loses its description. An amount left on such a line is
    // refused at save time.
    if (text.isEmpty()) {
        grdAccounts->SetText(row, ybDescription, QString());
        return;
    }
    clsAccount account;
    // Fills account as well as checking the code; the steps below use its AccountCode and
    // AccountTitle.
    if (!account.Validate(text, QStringLiteral("ALL"))) {
        cancel = true;
        return;
    }
    // Row 0 is the heading. The edited row is skipped, and the comparison uses the account's own
    // code without regard to case, not the text as typed.
    for (qint16 r = 1; r < grdAccounts->Rows(); ++r)
        if (r != row && grdAccounts->GetText(r, ybCode).trimmed().compare(account.AccountCode, Qt::CaseInsensitive) == 0) {
            orl::forms::MsgBox(QStringLiteral("Account ") + account.AccountCode + QStringLiteral(" is entered twice."),
                               orl::forms::OKOnly, Icon::Exclamation);
            cancel = true;
            return;
        }
    // Replaces the typed text with the account's own spelling of the code.
    grdAccounts->setTextEntry(account.AccountCode);
    grdAccounts->SetText(row, ybDescription, account.AccountTitle);
    ORL_ENDS;
}

void frmBegBalanceYear::cmdOption_Click(int index)
{
    ORL_PROC("frmBegBalanceYear.cmdOption_Click");
    switch (index) {
    case 0: {
        if (begbal::enteredYear(this, txtYear, loadedYear_) == 0)
            return;
        // Every line with an amount needs its account, once; the amounts of
        // all lines must tally.
        QSet<QString> codes;
        for (qint16 r = 1; r < grdAccounts->Rows(); ++r) {
            // Upper case makes "a10" and "A10" the same account, in line with the comparison made
            // on entry.
            const QString code = grdAccounts->GetText(r, ybCode).trimmed().toUpper();
            // Either side being non-zero makes it an amount line. Lines without a code and without
            // an amount pass unnoticed.
            const bool amount = !module1::Value(grdAccounts->GetText(r, ybDebit)).isZero() ||
                                !module1::Value(grdAccounts->GetText(r, ybCredit)).isZero();
            QString refusal;
            if (code.isEmpty() && amount)
                refusal = QStringLiteral("Line %1 has an amount but no account code.").arg(r);
            else if (!code.isEmpty() && codes.contains(code))
                refusal = QStringLiteral("Account ") + code + QStringLiteral(" is entered twice.");
            if (!refusal.isEmpty()) {
                // Stops at the first bad line, so one problem is reported at a time.
                begbal::refuseLine(grdAccounts, r, ybCode, refusal);
                return;
            }
            if (!code.isEmpty())
                codes.insert(code);
        }
        // An empty result means the sums are too large to hold; it has to be tested before the
        // totals are read.
        const auto all = begbal::columnTotals(grdAccounts, -1, ybDebit, ybCredit);
        if (!all) {
            begbal::refuseTotals(grdAccounts, orl::amountTooLargeMessage());
            return;
        }
        // The comparison is exact: debits of 1,500.00 against credits of 1,499.99 are refused.
        if (all->debit != all->credit) {
            begbal::refuseTotals(grdAccounts, begbal::untalliedMessage());
            return;
        }
        confirmAndSave();
        break;
    }
    default:
        begbal::ignoreOrClose(this, index, txtYear, [this] { Clear_Values(); });
        break;
    }
    ORL_ENDS;
}

void frmBegBalanceYear::SaveGLBegBalLog(const QString &accountCode, bool edited)
{
    ORL_PROC("frmBegBalanceYear.SaveGLBegBalLog");
    const QString year = QString::number(loadedYear_);
    module1::Save_AuditLog_Err(QStringLiteral("GL"), accountCode, year, begbal::auditText(edited, year));
    ORL_RAISES;
}

bool frmBegBalanceYear::SaveRoutine()
{
    ORL_PROC("frmBegBalanceYear.SaveRoutine");
    orl::db::Connection &cn = *module1::Connection;
    const int year = loadedYear_;
    const QString yearText = QString::number(year);
    return saveAndTell([&] {
        // Read before anything is written, since after the first insert the year would have rows
        // in any case. It also decides the wording of the audit lines.
        const bool edited = begbal::yearHasRows(cn, yearText);
        begbal::refuseIfForwarded(cn, year);
        // Checked again here because another workstation may have saved the current year after it
        // was typed in this window.
        if (lockedSite()) {
            const int current = QDate::currentDate().year();
            if (year < current || (year == current && edited))
                throw begbal::Refusal{kYearLocked};
        }
        // Every refusal is thrown before sp_Init_BegBalance, so a refused save has not touched the
        // year's rows.
        if (storedYear(year) != loadedState_)
            throw begbal::changedMeanwhile(yearText, QStringLiteral("year"));
        cn.Call(QStringLiteral("sp_Init_BegBalance"), {year, QString()});
        begbal::forEachAmountLine(grdAccounts, ybDebit, ybCredit, [&](qint16 r, Money debit, Money credit) {
            const QString code = grdAccounts->GetText(r, ybCode).trimmed();
            cn.Call(QStringLiteral("sp_Insert_BegBalance"),
                    {year, code, QVariant::fromValue(debit), QVariant::fromValue(credit), QString()});
            // Logged line by line within the same save, right after the insert it describes.
            SaveGLBegBalLog(code, edited);
        });
    }, QStringLiteral("Data for the year ") + yearText + QStringLiteral(" successfully saved."));
    ORL_RETURNS(false);
}

namespace {
const orl::forms::WindowDef begBalYearWindow("frmBegBalanceYear", &begbal::openEntry<frmBegBalanceYear>);
} // namespace

void orl_register_ledger_frmBegBalanceYear()
{
    orl::forms::registerWindow(begBalYearWindow);
}
