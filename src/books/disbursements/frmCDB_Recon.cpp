// "Bank &Reconciliation" of the book: the clearing of checks, and the
// reconciliation's lists, each after a dialog for the bank and the month,
// day or days. The printouts of the cleared and staled checks are the
// book's own; the others are shared.
#include "books/checks/frmCheckClear.h"
#include "books/disbursements/frmCDB.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_periods.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectDateBank.h"
#include "reports/frmSelectDateRangeBank.h"
#include "reports/frmSelectPeriodBank.h"
#include "reports/modPrintouts.h"
#include "reports/modReports.h"

#include <QLocale>

namespace {
// The one text form for days in this file: the dialogs' dates are parsed with it, and the clearing
// date and the date range report's two day values are written with it.
const QString reconIso = QStringLiteral("yyyy-MM-dd");

// Month names in English, whatever the workstation's language.
QString reconLongDate(const QDate &date, const char *pattern)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QString::fromLatin1(pattern));
}

// Text in another form gives an invalid QDate and no error, because that is how QDate::fromString
// answers a mismatch.
QDate reconDate(const QString &iso)
{
    return QDate::fromString(iso, reconIso);
}

// A month and a bank from the period dialog; false on Cancel.
bool reconPeriod(QString &period, QString &glBank)
{
    // The dialog fills a bank id as well, but it is dropped here: the period printouts go by the
    // GL bank code alone.
    qint16 bankId = 0;
    return frmSelectPeriodBank::Default().ShowDialog(period, glBank, bankId);
}

// The six values the period printouts take by position.
module1::ReportValues reconPeriodValues(const QString &period, const QString &glBank)
{
    // The order is a contract with both ReconClearedChecks.rpt and ReconStaledChecks.rpt, which
    // are filled from this one list, so a value moved or inserted here shifts the fields of both.
    // A month that ends on 31 March 2024 gives "Month Ending March 31, 2024" as the last value.
    return {module1::Company,
            module1::Address1,
            period,
            glBank,
            module1::GetAcctName(glBank, QString()),
            QStringLiteral("Month Ending ") + reconLongDate(module1::GetPeriodEndDate(period), "MMMM dd, yyyy")};
}

// No report is passed in, so each caller opens its report with OpenMainReport or OpenMainReport2
// first and calls this after it.
void reconShow(bool groupTree, const QString &caption)
{
    module1::ShowReportViewer(groupTree, caption, false, QString(), QString(), 100, false, QString());
}
} // namespace

// Gets one clearing date and a bank from one of two dialogs, then hands both to the clearing
// window. With daily clearing the date is the day picked; otherwise it is the last day of the
// month picked.
void frmCDB::mnuRecon0_Click()
{
    ORL_PROC("frmCDB.mnuRecon0_Click");
    // The same gate stands first in every menu handler of this file, the printouts included, so a
    // user it turns away never sees a dialog.
    if (!mayChangeBook())
        return;
    QString clearingDate, glBank;
    qint16 bankId = 0;
    if (module1::Parameters().EnableDailyCheckClearing()) {
        QString date, description;
        if (frmSelectDateBank::Default().ShowDialog(date, bankId, description, glBank))
            clearingDate = date;
    } else {
        QString period;
        // The month is turned into its last day, so the clearing window gets a plain date either
        // way: a month ending on 31 March 2024 arrives as "2024-03-31".
        if (frmSelectPeriodBank::Default().ShowDialog(period, glBank, bankId))
            clearingDate = module1::GetPeriodEndDate(period).toString(reconIso);
    }
    // Cancel in either dialog leaves the date unset, so this one test covers both branches.
    if (clearingDate.isEmpty())
        return;
    // The date and bank go in before Form_Load, which is called by hand here, so that the load can
    // already use them. The window lives on the stack and is gone once this handler returns, which
    // is why it is shown modally.
    frmCheckClear w(this);
    w.ClearingDate = clearingDate;
    w.BankId = QString::number(bankId);
    w.AcctCode = glBank;
    w.Form_Load();
    orl::forms::ShowModal(&w);
    ORL_ENDS;
}

// The two entry windows belong to the bank level and ask their own date or
// month and bank.
void frmCDB::mnuClearNoncheck_Click()
{
    ORL_PROC("frmCDB.mnuClearNoncheck_Click");
    if (!mayChangeBook())
        return;
    // Opened by its registered name instead of its class, so the string must match the
    // registration exactly; the compiler cannot check it.
    orl::forms::openWindow(QStringLiteral("frmChkClear_2"), this);
    ORL_ENDS;
}

void frmCDB::mnuRecon2_Click()
{
    ORL_PROC("frmCDB.mnuRecon2_Click");
    if (!mayChangeBook())
        return;
    orl::forms::openWindow(QStringLiteral("frmBankRecon"), this);
    ORL_ENDS;
}

void frmCDB::mnuRecon3_Click()
{
    ORL_PROC("frmCDB.mnuRecon3_Click");
    if (!mayChangeBook())
        return;
    // Both values stay local: nothing is remembered in the book's window between two printouts,
    // and Cancel ends the handler before any report is opened.
    QString period, glBank;
    if (!reconPeriod(period, glBank))
        return;
    module1::PrintOutstandingChecks(period, glBank, QString());
    ORL_ENDS;
}

void frmCDB::mnuRecon4_Click()
{
    ORL_PROC("frmCDB.mnuRecon4_Click");
    if (!mayChangeBook())
        return;
    QString period, glBank;
    if (!reconPeriod(period, glBank))
        return;
    PrintClearedChecks(period, glBank);
    ORL_ENDS;
}

void frmCDB::mnuClearedCheckDate_Click()
{
    ORL_PROC("frmCDB.mnuClearedCheckDate_Click");
    if (!mayChangeBook())
        return;
    QString start, end, glBank;
    // The dialog returns both days as text; reconDate turns them into QDate for the printout,
    // which compares and formats them as dates.
    if (!frmSelectDateRangeBank::Default().ShowDialogCode(start, end, glBank))
        return;
    PrintClearedChecksDateRange(reconDate(start), reconDate(end), glBank);
    ORL_ENDS;
}

void frmCDB::mnuClearedTransactions_Click()
{
    ORL_PROC("frmCDB.mnuClearedTransactions_Click");
    if (!mayChangeBook())
        return;
    QString period, glBank;
    if (!reconPeriod(period, glBank))
        return;
    // The month is widened to its first and last day, so this printout and the one for a free
    // range share one function: for March 2024 it covers the 1st to the 31st.
    module1::PrintClearedBankTransactions(module1::GetPeriodStartDate(period), module1::GetPeriodEndDate(period), glBank);
    ORL_ENDS;
}

void frmCDB::mnuClearedTransactionsRange_Click()
{
    ORL_PROC("frmCDB.mnuClearedTransactionsRange_Click");
    if (!mayChangeBook())
        return;
    QString start, end, glBank;
    if (!frmSelectDateRangeBank::Default().ShowDialogCode(start, end, glBank))
        return;
    module1::PrintClearedBankTransactions(reconDate(start), reconDate(end), glBank);
    ORL_ENDS;
}

void frmCDB::mnuDepositInTransit_Click()
{
    ORL_PROC("frmCDB.mnuDepositInTransit_Click");
    if (!mayChangeBook())
        return;
    QString date, description, glBank;
    qint16 bankId = 0;
    if (!frmSelectDateBank::Default().ShowDialog(date, bankId, description, glBank))
        return;
    // Only the bank code and the day are used; the bank id and description are there because the
    // dialog fills them too.
    module1::ReconDepositInTransitByDate(glBank, reconDate(date));
    ORL_ENDS;
}

void frmCDB::mnuStaledCheck_Click()
{
    ORL_PROC("frmCDB.mnuStaledCheck_Click");
    if (!mayChangeBook())
        return;
    QString period, glBank;
    if (!reconPeriod(period, glBank))
        return;
    PrintStaledChecks(period, glBank);
    ORL_ENDS;
}

void frmCDB::mnuRecon5_Click()
{
    ORL_PROC("frmCDB.mnuRecon5_Click");
    if (!mayChangeBook())
        return;
    QString period, glBank;
    if (!reconPeriod(period, glBank))
        return;
    module1::PrintBankReconReport(period, glBank);
    ORL_ENDS;
}

// Opens the report with the month's six values and then shows it. PrintStaledChecks below does the
// same with another report file and caption, so a change to reconPeriodValues reaches both.
void frmCDB::PrintClearedChecks(const QString &period, const QString &glBank)
{
    ORL_PROC("frmCDB.PrintClearedChecks");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReconClearedChecks.rpt")),
                            reconPeriodValues(period, glBank));
    reconShow(false, QStringLiteral("Cleared Checks"));
    ORL_RETURNS();
}

void frmCDB::PrintStaledChecks(const QString &period, const QString &glBank)
{
    ORL_PROC("frmCDB.PrintStaledChecks");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReconStaledChecks.rpt")),
                            reconPeriodValues(period, glBank));
    reconShow(false, QStringLiteral("Staled Checks"));
    ORL_RAISES;
}

// Builds the heading line of the range report. One and the same day gives "For March 5, 2024"; the
// 5th to the 15th gives "From March 5, 2024 to March 15, 2024". The order of the days is not
// tested here.
QString frmCDB::ClearedChecksRange(const QDate &startDate, const QDate &endDate)
{
    if (startDate == endDate)
        return QStringLiteral("For ") + reconLongDate(startDate, "MMMM d, yyyy");
    return QStringLiteral("From ") + reconLongDate(startDate, "MMMM d, yyyy") + QStringLiteral(" to ") +
           reconLongDate(endDate, "MMMM dd, yyyy");
}

// Unlike the month's printouts, this report takes its values by name, so their order is free but
// each key must match the name in the report file exactly.
void frmCDB::PrintClearedChecksDateRange(const QDate &startDate, const QDate &endDate, const QString &glBank)
{
    ORL_PROC("frmCDB.PrintClearedChecksDateRange");
    module1::NamedReportValues values;
    values.insert(QStringLiteral("HospitalName"), module1::Company);
    values.insert(QStringLiteral("HospitalAddress"), module1::Address1);
    values.insert(QStringLiteral("@GLBank"), glBank);
    values.insert(QStringLiteral("AccountName"), module1::GetAcctName(glBank, QString()));
    values.insert(QStringLiteral("ReportRange"), ClearedChecksRange(startDate, endDate));
    // The two days go in a second time as ISO text, next to the readable ReportRange, so the
    // report has plain day values that do not depend on the wording of the heading.
    values.insert(QStringLiteral("@ReportDate1"), startDate.toString(reconIso));
    values.insert(QStringLiteral("@ReportDate2"), endDate.toString(reconIso));
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("ReconClearedChecksDateRange.rpt")), values);
    reconShow(true, QStringLiteral("Cleared Checks"));
    ORL_RETURNS();
}
