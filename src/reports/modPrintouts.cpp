/*
 * Prints vouchers, batch journals, checks and bank reconciliation reports. The usual path is to
 * choose a layout file, collect its values, open the main report, add any subreports and then show
 * the viewer. The main report has to be opened first, since the check printing code inspects the
 * result through the shared CurrentReport. Values go to a layout either by name or as a positional
 * list, and in the second case their order is part of the agreement with the layout. Printing
 * checks also writes to the database, marking the printed ones.
 */
#include "reports/modPrintouts.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_lookups.h"
#include "core/module1_periods.h"
#include "records/clsBank.h"
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/forms/Seam.h"
#include "platform/login/clsCurrentUser.h"
#include "reports/modDialogDates.h"
#include "reports/modReports.h"
#include "core/clsParameters.h"

#include <QLocale>

namespace {

// Long dates in English month names, whatever the workstation's language.
QString longDate(const QDate &date, const char *pattern)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QString::fromLatin1(pattern));
}

// Period "202603" gives "Month Ending March 31, 2026".
QString monthEnding(const QString &period)
{
    return QStringLiteral("Month Ending ") + longDate(module1::GetPeriodEndDate(period), "MMMM dd, yyyy");
}

// Gives an empty name when no user is logged in.
QString userName()
{
    return module1::CurrentUser ? module1::CurrentUser->EmployeeName() : QString();
}

// The hospital and the signatories of the voucher and check printouts.
module1::NamedReportValues signedHeading()
{
    // The names on the left must match the parameters of the layouts. The signatory held in
    // VerifiedBy goes out as NotedBy.
    return {{QStringLiteral("HospitalName"), module1::Company},
            {QStringLiteral("HospAddress"), module1::Address1},
            {QStringLiteral("PostedBy"), module1::PostedBy},
            {QStringLiteral("NotedBy"), module1::VerifiedBy},
            {QStringLiteral("ApprovedBy"), module1::ApprovedBy}};
}

// The heading of the reconciliation reports: the hospital, its address, the
// bank's GL account and title, and the range the report covers.
module1::NamedReportValues reconHeading(const QString &glBank, const QString &accountName, const QString &range)
{
    // The address is called HospitalAddress here but HospAddress in signedHeading, so the two
    // headings cannot stand in for each other.
    return {{QStringLiteral("HospitalName"), module1::Company},
            {QStringLiteral("HospitalAddress"), module1::Address1},
            {QStringLiteral("@GLBank"), glBank},
            {QStringLiteral("AccountName"), accountName},
            {QStringLiteral("ReportRange"), range}};
}

} // namespace

namespace module1 {

void rptAPVoucher(const QString &firstVoucher, const QString &lastVoucher)
{
    ORL_PROC("module1.rptAPVoucher");
    // Loaded before the layout name is read, so that the name comes from the client's parameters.
    Parameters().LoadParameters(Client);
    const QString path = ReportPath(Parameters().ReportAPVoucher());
    const QString first = ATrim(firstVoucher);
    const QString last = ATrim(lastVoucher);
    NamedReportValues values = signedHeading();
    values.insert(QStringLiteral("@Type"), QStringLiteral("1"));
    values.insert(QStringLiteral("@Voucher1"), first);
    values.insert(QStringLiteral("@Voucher2"), last);
    OpenMainReport2(path, values);
    const struct { const char *name, *type; } subs[] = {
        {"Documents", "3"}, {"Details", "4"}, {"PF", "5"}, {"Invoices", "6"}};
    // The subreports take their own parameters, so each gets the same trimmed voucher range as the
    // main report; with a different range its rows would not belong to the vouchers shown. They
    // differ in @Type alone.
    for (const auto &s : subs) {
        NamedReportValues sub;
        sub.insert(QStringLiteral("@Type"), QString::fromLatin1(s.type));
        sub.insert(QStringLiteral("@Voucher1"), first);
        sub.insert(QStringLiteral("@Voucher2"), last);
        OpenSubReport2(QString::fromLatin1(s.name), sub);
    }
    module1::ShowReportViewer(QStringLiteral("AP Voucher"));
    ORL_RAISES;
}

void PrintCheckVoucher(const QString &firstCV, const QString &lastCV)
{
    ORL_PROC("module1.PrintCheckVoucher");
    const QString user = userName();
    const QString reviewedBy = Parameters().ReviewedBy();
    const QString version = Parameters().ChkVoucherVersion();
    // Three positional orders for three families of layouts. The first puts the signatories before
    // the voucher range, the second puts the range first and adds the user and the reviewer, and
    // the third has no signatories. Moving an entry would put a name where a voucher number is
    // expected.
    const ReportValues listA{Company, Address1, VerifiedBy, ApprovedBy, firstCV, lastCV};
    const ReportValues listB{Company, Address1, firstCV, lastCV, user, VerifiedBy, reviewedBy, ApprovedBy};
    const ReportValues listC{Company, Address1, firstCV, lastCV};
    QString file;
    ReportValues values;
    // Version "3" opens ChkVoucher_Ver3.rpt with the first list. Version "7" has one layout but
    // takes the first or the second list depending on the client. Any other value, such as an
    // empty one or "6", falls through to the plain layout and the third list.
    if (version == u"2" || version == u"3" || version == u"4" || version == u"5") {
        file = QStringLiteral("ChkVoucher_Ver%1.rpt").arg(version);
        values = listA;
    } else if (version == u"7") {
        file = QStringLiteral("ChkVoucher_Ver7.rpt");
        values = Client == u"FALKO" ? listA : listB;
    } else {
        file = QStringLiteral("ChkVoucher.rpt");
        values = listC;
    }
    OpenMainReport(ReportPath(file), values);
    // The subreport does not take over the main report's range and has to be given it again.
    OpenSubReport(QStringLiteral("Documents"), {firstCV, lastCV});
    module1::ShowReportViewer(QString());
    ORL_RAISES;
}

void rptBatchJournal(const QString &bookCode, const QString &firstBatch, const QString &lastBatch)
{
    ORL_PROC("module1.rptBatchJournal");
    // The separate journal voucher layout needs both the book code "JV" and the setting; other
    // books use the common layout whatever the setting says. Both layouts take the same five
    // values in the same order.
    const QString file = bookCode == u"JV" && Parameters().UsePrintJVBatch() ? QStringLiteral("GLBatchJrnl_Ver2_JV.rpt")
                                                                               : QStringLiteral("GLBatchJrnl.rpt");
    OpenMainReport(ReportPath(file), {Company, Address1, firstBatch, lastBatch, bookCode});
    module1::ShowReportViewer(QStringLiteral("Batch Journal"));
    ORL_RAISES;
}

void PrintRFVoucher()
{
    ORL_PROC("module1.PrintRFVoucher");
    const QString voucher = orl::forms::InputBox(QStringLiteral("Enter voucher to print"), QStringLiteral("Voucher"));
    // An empty answer ends the request without opening a report.
    if (voucher.isEmpty())
        return;
    PrintRFVoucher(voucher);
    ORL_RAISES;
}

void PrintRFVoucher(const QString &voucher)
{
    ORL_PROC("module1.PrintRFVoucher");
    OpenMainReport(ReportPath(QStringLiteral("ReportRFVoucherSingle.rpt")), {Company, Address1, voucher});
    module1::ShowReportViewer(QStringLiteral("Voucher"));
    ORL_RAISES;
}

void rptChkPrintingBank(qint16 bankId, const QString &firstCheck, const QString &lastCheck, const QString &cvNo)
{
    ORL_PROC("module1.rptChkPrintingBank");
    // A bank id without a BANK row prints on the shipped layout with no GL
    // bank; so does a bank whose layout names anything but a template of the
    // report folders.
    clsBank bank;
    bank.Search(QString::number(bankId));
    // The bank's fields are used only when the search found a row. A blank layout name is then
    // caught by the file name check below.
    const QString layout = bank.Found ? bank.ChkReportName.trimmed() : QString();
    const QString glBank = bank.Found ? bank.AccountCode : QString();
    const QString file = IsReportFileName(layout) ? layout : QStringLiteral("ChkPrinting_Bank.rpt");
    const QString path = ReportPath(file);
    NamedReportValues values = signedHeading();
    values.insert(QStringLiteral("@Check1"), firstCheck);
    values.insert(QStringLiteral("@Check2"), lastCheck);
    // The bank id goes along even when no bank was found, because the check further down requires
    // the layout to select by it.
    values.insert(QStringLiteral("@BankID"), QString::number(bankId));
    values.insert(QStringLiteral("@GLBank"), glBank);
    values.insert(QStringLiteral("@CVNo"), cvNo);
    OpenMainReport2(path, values);
    // A bank prints on its own stock only its own checks: a layout that does
    // not select by the bank would print, and mark printed, every bank's
    // checks of those numbers.
    const auto &sources = CurrentReport->sources();
    // Looks at the first data source, the same one MarkPrintedChecks reads, so the test covers the
    // rows that would be marked. The name is compared without regard to case.
    if (sources.empty() || !sources.front().bind.contains(QStringLiteral("@BankID"), Qt::CaseInsensitive)) {
        // The report is dropped before refusing, so nothing later can show or mark it. sources
        // refers into that report and must not be used after this line.
        CurrentReport.reset();
        orl::trail::refuse(QStringLiteral("The check layout %1 does not select the checks of its bank. "
                                          "Nothing was printed.")
                               .arg(file));
    }
    // Marking comes before the viewer opens, so an error in it, such as a layout without a CVNo
    // column, keeps the printout from being shown.
    MarkPrintedChecks();
    module1::ShowReportViewer(QStringLiteral("Check Printing"));
    ORL_RAISES;
}

void MarkPrintedChecks()
{
    ORL_PROC("module1.MarkPrintedChecks");
    // Needs the report opened by the caller, with its parameter values already set, because the
    // rows are read again with those values.
    if (!CurrentReport)
        orl::trail::raiseOwn(QStringLiteral("Object variable or With block variable not set"), 91);
    const orl::report::Report &report = *CurrentReport;
    if (report.sources().empty())
        return;
    // The layout's own rows, read as the printout reads them: whichever
    // layout a bank or site prints on, the checks on paper are the ones marked.
    const orl::report::DataSource &source = report.sources().front();
    // The values follow the order of the source's bind list, which is the order the procedure or
    // query expects them in. Each bound name has to be a parameter of the report.
    QVariantList values;
    for (const QString &name : source.bind)
        values << orl::report::bindableValue(*report.parameter(name));
    orl::db::Recordset rows;
    // A source names either a stored procedure or a query text, and the procedure takes precedence
    // when there is one.
    if (!source.procedure.isEmpty()) {
        rows = Connection->Call(source.procedure, values);
    } else {
        QString sql = source.query;
        // The query names its tables in braces; each such mark is replaced by the table's
        // qualified name before the query runs. The entries of source.tables are indexes into the
        // report's table list.
        for (int t : source.tables) {
            const orl::report::DatabaseTable &table = report.Tables()[size_t(t)];
            sql.replace(u'{' + table.Name + u'}', table.qualifiedName());
        }
        rows = Connection->Open(sql, values);
    }
    // Checked before anything is updated, since these two columns are what identifies a check in
    // the UPDATE.
    if (!rows.columnNames().contains(QStringLiteral("CVNo"), Qt::CaseInsensitive) ||
        !rows.columnNames().contains(QStringLiteral("CheckNo"), Qt::CaseInsensitive))
        orl::trail::raiseOwn(QStringLiteral("The check layout %1 does not name the CVNo and CheckNo of its checks.")
                                 .arg(report.fileName()));
    // Printed for one bank, only that bank's checks were on paper: another
    // bank's check of the same number, written without a voucher, was not.
    QVariant bank;
    if (const orl::report::ParameterField *p = report.parameter(QStringLiteral("@BankID")); p && p->HasCurrentValue()) {
        // An id that is not a number leaves bank invalid, and the update then goes by voucher and
        // check number without a bank condition.
        bool numeric = false;
        const int id = p->value().toString().trimmed().toInt(&numeric);
        if (numeric)
            bank = id;
    }
    // COALESCE lets a check stored with a null CVNo match an empty voucher number; a plain
    // comparison with null would match nothing. The condition on Printed leaves checks already
    // marked untouched, so a check that appears in several rows is changed once.
    const QString mark = QStringLiteral("UPDATE CHECKS SET Printed = 1 WHERE COALESCE(CVNo, '') = ? AND CheckNo = ? "
                                        "AND Printed = 0") +
                         (bank.isValid() ? QStringLiteral(" AND BankId = ?") : QString());
    // The marks are committed together after the last row, so an error halfway does not leave part
    // of the run marked.
    orl::db::Transaction tx(*Connection);
    for (; !rows.eof(); rows.MoveNext()) {
        // The order must follow the question marks in the statement, with the bank last and
        // present only when the statement has its condition.
        QVariantList values{rows.text(QStringLiteral("CVNo")), rows.text(QStringLiteral("CheckNo"))};
        if (bank.isValid())
            values << bank;
        Connection->Execute(mark, values);
    }
    tx.commit();
    ORL_RAISES;
}

void PrintOutstandingChecks(const QString &period, const QString &glBank, const QString &asOfDate)
{
    ORL_PROC("module1.PrintOutstandingChecks");
    QString file, range;
    // An empty date chooses the month's report, and any other text the by-date one. There
    // pickerDate raises "Type mismatch" for a text that is no date, before a report is opened.
    if (asOfDate.isEmpty()) {
        file = QStringLiteral("ReconOutstandingChecks.rpt");
        range = monthEnding(period);
    } else {
        file = QStringLiteral("ReconOutstandingChecksByDate.rpt");
        range = longDate(modDialogDates::pickerDate(asOfDate), "MMMM dd, yyyy");
    }
    // The account number is trimmed for the title lookup; the report itself receives it as the
    // caller gave it.
    const QString accountName = GetAcctName(ATrim(glBank), QString());
    NamedReportValues values = reconHeading(glBank, accountName, range);
    // Both values are passed to either layout, so @PeriodDate is empty for the monthly report.
    values.insert(QStringLiteral("@Period"), period);
    values.insert(QStringLiteral("@PeriodDate"), asOfDate);
    OpenMainReport2(ReportPath(file), values);
    module1::ShowReportViewer(QStringLiteral("Outstanding Checks"));
    ORL_RAISES;
}

void PrintBankReconReport(const QString &period, const QString &glBank)
{
    ORL_PROC("module1.PrintBankReconReport");
    const QString range = monthEnding(period);
    const QString accountName = GetAcctName(glBank, QString());
    // This layout takes a positional list, unlike the other reconciliation reports here, which use
    // reconHeading.
    OpenMainReport(ReportPath(QStringLiteral("BankReconReport.rpt")),
                   {Company, Address1, period, glBank, accountName, range});
    module1::ShowReportViewer(QStringLiteral("Bank Recon Report"));
    ORL_RAISES;
}

void PrintClearedBankTransactions(const QDate &fromDate, const QDate &toDate, const QString &glBank)
{
    ORL_PROC("module1.PrintClearedBankTransactions");
    QString range = QStringLiteral("For ") + longDate(fromDate, "MMMM d, yyyy");
    // A single day reads "For March 5, 2026"; a longer range reads "For March 1, 2026 to March 5,
    // 2026".
    if (fromDate != toDate)
        range += QStringLiteral(" to ") + longDate(toDate, "MMMM d, yyyy");
    const QString accountName = GetAcctName(glBank, QString());
    NamedReportValues values = reconHeading(glBank, accountName, range);
    // The selection dates are written year first, apart from the heading's English wording, so
    // they do not depend on a month name or on the order of day and month.
    values.insert(QStringLiteral("@ReportDate1"), fromDate.toString(QStringLiteral("yyyy-MM-dd")));
    values.insert(QStringLiteral("@ReportDate2"), toDate.toString(QStringLiteral("yyyy-MM-dd")));
    OpenMainReport2(ReportPath(QStringLiteral("ReconClearedBankTransactions.rpt")), values);
    module1::ShowReportViewer(QStringLiteral("Cleared Transactions"));
    ORL_RAISES;
}

void ReconDepositInTransitByDate(const QString &glBank, const QDate &date)
{
    ORL_PROC("module1.ReconDepositInTransitByDate");
    // The heading names the same day that is passed as @PeriodDate, so the printed range and the
    // selection value come from one argument.
    NamedReportValues values = reconHeading(glBank, GetAcctName(glBank, QString()),
                                            QStringLiteral("For the period ending ") + longDate(date, "MMMM d, yyyy"));
    values.insert(QStringLiteral("@PeriodDate"), date.toString(QStringLiteral("yyyy-MM-dd")));
    OpenMainReport2(ReportPath(QStringLiteral("ReconDepositInTransitByDate.rpt")), values);
    module1::ShowReportViewer(QString());
    ORL_RAISES;
}

} // namespace module1
