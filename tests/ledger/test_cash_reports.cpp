// The income, cash and flux reports of the General Ledger window: what each
// item hands its template and the viewer, the account detail's range texts,
// a month without a PERIODS row, Cancel, a failing report, and the figures
// of the posted months read off the printed reports.
#include "ledger/ReportFixture.h"
#include "support/LocaleScope.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectPeriodAccountCstCtr.h"
#include "reports/frmSelectYear.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orltest_test_cash_reports {

using orltest_ledger_reports::holds;
using orltest_ledger_reports::L;
using orltest_ledger_reports::pickMonth;
using orltest_ledger_reports::Seen;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own. The
// window w, the database db, the scripted answers in ui and the list seen of viewed reports are
// all inherited.
class CashReports : public orltest_ledger_reports::LedgerReportTest {};

// Builds the answer that ui plays when the year dialog comes up. The cast is unchecked, so it may
// only be paired with an expectModal for frmSelectYear. Button 0 accepts; the Cancel test uses
// button 1.
std::function<void(QDialog *)> typeYear(const char *year)
{
    // Captures the pointer, not the text, so the string has to outlive the dialog. The callers
    // pass literals, which do.
    return [year](QDialog *d) {
        auto *f = static_cast<frmSelectYear *>(d);
        f->txtYear->setFocus();
        // Selecting the whole box first makes the typed digits replace whatever year it already
        // shows; otherwise they would be inserted into that text.
        f->txtYear->selectAll();
        QTest::keyClicks(f->txtYear, QString::fromLatin1(year));
        f->cmdOption[0]->click();
    };
}

// The account detail's dialog: the months and, when given, the account
// typed and looked up with Tab.
std::function<void(QDialog *)> acctDetail(const QDate &first, const QDate &last, const char *account = "")
{
    // The dates are copied into the closure, so callers may pass temporaries. The account is held
    // as a bare pointer and must be a literal or something else that outlives the call.
    return [first, last, account](QDialog *d) {
        auto *f = static_cast<frmSelectPeriodAccountCstCtr *>(d);
        // Checked on each opening, so an account left over from an earlier run of the dialog would
        // fail here instead of quietly narrowing the next report.
        EXPECT_TRUE(f->txtAccount->text().isEmpty());
        f->dtpStart->setDate(first);
        f->dtpEnd->setDate(last);
        // With the default empty literal the box is never touched, and the template is then
        // expected to receive an empty account. The cost center is not filled in by this driver in
        // either case.
        if (*account) {
            f->txtAccount->setFocus();
            QTest::keyClicks(f->txtAccount, QString::fromLatin1(account));
            QTest::keyClick(f->txtAccount, Qt::Key_Tab);
        }
        f->OKButton->click();
    };
}

// Answers the dialog that asks for two full dates instead of months. Here the buttons are separate
// members, cmdOption0 to accept and cmdOption1 to cancel, not an array as in the year dialog.
std::function<void(QDialog *)> pickDates(const QDate &first, const QDate &last)
{
    return [first, last](QDialog *d) {
        auto *f = static_cast<frmSelectDate *>(d);
        f->dtpStartDate->setDate(first);
        f->dtpEndDate->setDate(last);
        f->cmdOption0->click();
    };
}

// Runs nine items in one window against stub templates, so only the hand-over is tested: file,
// caption, tree flag, values in their order and one log line per print. The figures themselves are
// checked further down with the real templates.
TEST_F(CashReports, EachItemHandsItsTemplateValuesAndCaption)
{
    // The texts handed over do not follow the workstation's language.
    orltest::LocaleScope french("fr_FR");
    useStubs();
    // The site code is a global and is set before the window opens, because the visibility of
    // mnuCashFlow checked at the end depends on it.
    module1::Client = QStringLiteral("YAR");
    // The values are positional: they are compared as a whole list, so both order and count
    // matter. A new case has to give them in the order its own template takes them.
    struct Case {
        const char *control, *dialog;
        std::function<void(QDialog *)> drive;
        const char *file;
        QStringList values;
        const char *caption;
        bool tree;
    };
    // Each of the nine cases expects both the name and the address, but not in the same place: the
    // income reports take the address before the name, the cash flow takes the name twice.
    const char *co = "Saint Orlan Hospital", *ad = "12 Riverside Road";
    // A picked month travels in different forms. Most month reports get it as a period, such as
    // 202403, with a text such as March 2024. The cash payments get its first and last day
    // instead, so February 2024 becomes 2024-02-01 and 2024-02-29, leap day included.
    const std::vector<Case> cases = {
        {"mnuReport4", "frmSelectPeriodAccountCstCtr", acctDetail(QDate(2024, 1, 1), QDate(2024, 3, 1)),
         "AcctDetailDept.rpt", L({"Jan to Mar 2024", co, ad, "202401", "202403", "", ""}), "Account Detail", false},
        {"mnuCashFlow", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "ReportCashFlowStandard.rpt",
         L({"202402", co, ad, "February 2024", co}), "Cash Flow Report", true},
        {"mnuReport9", "frmSelectYear", typeYear("2024"), "GLMonthlyFlux.rpt", L({co, ad, "2024"}),
         "Monthly Flux Report", false},
        {"mnuReceiptsMonth", "frmSelectYear", typeYear("2023"), "GLReceiptsDisbursement.rpt", L({co, ad, "2023"}),
         "Monthly Receipts and Disbursement", false},
        {"mnuIncomerep", "frmSelectPeriod", pickMonth(QDate(2024, 3, 1)), "Report_Monthly_Income.rpt",
         L({"202403", "2", ad, "March 2024", co}), "Monthly of Income Report", true},
        {"mnuIncomerepDet", "frmSelectPeriod", pickMonth(QDate(2024, 1, 1)), "Report_Monthly_Income_Detailed.rpt",
         L({"202401", "2", ad, "January 2024", co}), "Monthly of Income Report - Detailed", true},
        {"mnuPackageRep", "frmSelectPeriod", pickMonth(QDate(2024, 3, 1)), "ReportPackageIncome.rpt",
         L({"202403", ad, "March 2024", co}), "Monthly of Package Income Report", true},
        {"mnuCashPayment", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "Report_Cash_Payments.rpt",
         L({"2024-02-01", "2024-02-29", ad, co}), "Cash Payments Report", true},
        {"mnuPatientNotDischarged", "frmSelectDate", pickDates(QDate(2024, 2, 5), QDate(2024, 3, 9)),
         "Report_PatientsNotDischarged.rpt", L({"2024-02-05", "2024-03-09", co, ad}),
         "Patients Not Discharged Accounts Report.rpt", true},
    };
    open();
    // Starts from a nonzero task so that the zero expected after the loop proves that something
    // cleared it.
    module1::PendingTask.task = 7;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        stub(QString::fromLatin1(c.file));
        // The answer is queued before the item runs, since the dialog is modal and has to be
        // closed from within that run.
        ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        // Counts the matching log lines beforehand, so the check below holds whatever the log
        // already contains and fails both when nothing is logged and when a print is logged twice.
        const int logs = logLines(QStringLiteral("Printed report : ") + QString::fromLatin1(c.file));
        const Seen s = run(QString::fromLatin1(c.control));
        EXPECT_EQ(s.file, QString::fromLatin1(c.file));
        EXPECT_EQ(s.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(s.tree, c.tree);
        EXPECT_EQ(s.values, c.values);
        EXPECT_EQ(logLines(QStringLiteral("Printed report : ") + QString::fromLatin1(c.file)), logs + 1);
    }
    // The flux report clears the pending task first.
    EXPECT_EQ(module1::PendingTask.task, 0);
    EXPECT_TRUE(ui.boxes().empty());
    // Only the cash flow shows, and only at the site YAR; the rest stay out of sight.
    EXPECT_EQ(state(*w, QStringLiteral("mnuCashFlow")), QStringLiteral("VE"));
    EXPECT_EQ(state(*w, QStringLiteral("mnuReport4")), QStringLiteral("VE"));
    // Only the first letter of the state is compared, so the rest may vary. Two of these items,
    // mnuReport9 and mnuReceiptsMonth, were still run by the loop above.
    for (const char *hidden : {"mnuReport9", "mnuReceiptsMonth", "mnuIRep"})
        EXPECT_EQ(state(*w, QString::fromLatin1(hidden)).left(1), QStringLiteral("H")) << hidden;
}

// Covers the three forms of the range text, the account typed in the dialog, and the department,
// which the dialog driver never enters and which is therefore passed in a direct call.
TEST_F(CashReports, TheAccountDetailNamesItsMonthsAndPassesTheAccount)
{
    // The texts handed over do not follow the workstation's language.
    orltest::LocaleScope french("fr_FR");
    useStubs();
    stub(QStringLiteral("AcctDetailDept.rpt"));
    db.exec(QStringLiteral("UPDATE ACCTCODE SET Subsidiary = 1 WHERE Code = '5020';"));
    open();
    struct Case {
        QDate first, last;
        const char *account;
        QStringList values;  // the range text, then the periods, account and cost center
    };
    // One month gives a single name, as in Mar 2024. Two months of the same year share the year at
    // the end, as in Jan to Feb 2024. Months of different years each carry their own, as in Nov
    // 2023 to Feb 2024. The periods are handed on as picked, even in reverse order.
    const std::vector<Case> cases = {
        {QDate(2024, 3, 1), QDate(2024, 3, 1), "", L({"Mar 2024", "202403", "202403", "", ""})},
        {QDate(2023, 11, 1), QDate(2024, 2, 1), "", L({"Nov 2023 to Feb 2024", "202311", "202402", "", ""})},
        // A last month before the first is not refused.
        {QDate(2024, 3, 1), QDate(2024, 1, 1), "", L({"Mar to Jan 2024", "202403", "202401", "", ""})},
        {QDate(2024, 1, 1), QDate(2024, 2, 1), "1010", L({"Jan to Feb 2024", "202401", "202402", "1010", ""})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values.front().toStdString());
        ui.expectModal(QStringLiteral("frmSelectPeriodAccountCstCtr"), acctDetail(c.first, c.last, c.account));
        const Seen s = run(QStringLiteral("mnuReport4"));
        // Stops the test on a wrong count, because the next line indexes up to element 6 and must
        // not read past the end.
        ASSERT_EQ(s.values.size(), 7);
        // Elements 1 and 2, the hospital's name and address, are left out; the first test already
        // compares them.
        EXPECT_EQ(QStringList({s.values[0], s.values[3], s.values[4], s.values[5], s.values[6]}), c.values);
    }
    // The routine itself with a department.
    seen.clear();
    // A direct call does not go through run(), so the viewer has to be announced by hand. The list
    // is emptied just before, which makes seen[0] the report of this call.
    expectViewer();
    w->rptAcctDetail(QStringLiteral("202402"), QStringLiteral("202402"), QStringLiteral("5020"), QStringLiteral("D1"));
    ASSERT_EQ(seen.size(), 1u);
    // Skips the range text, name and address and compares the rest: both periods, the account and
    // the department.
    EXPECT_EQ(seen[0].values.mid(3), L({"202402", "202402", "5020", "D1"}));
}

// May 2024 is the month without a row. The reports differ in what they do then: two print with an
// empty month text, while the cash payments stop silently.
TEST_F(CashReports, AMonthWithoutAPeriodsRow)
{
    useStubs();
    stub(QStringLiteral("Report_Monthly_Income.rpt"));
    stub(QStringLiteral("ReportCashFlowStandard.rpt"));
    stub(QStringLiteral("Report_Cash_Payments.rpt"));
    open();
    // The income report and the cash flow print with an empty month text.
    ui.expectModal(QStringLiteral("frmSelectPeriod"), pickMonth(QDate(2024, 5, 1)));
    Seen s = run(QStringLiteral("mnuIncomerep"));
    // The period 202405 is still handed over; only the month text in fourth place is empty.
    EXPECT_EQ(s.values, L({"202405", "2", "12 Riverside Road", "", "Saint Orlan Hospital"}));
    ui.expectModal(QStringLiteral("frmSelectPeriod"), pickMonth(QDate(2024, 5, 1)));
    s = run(QStringLiteral("mnuCashFlow"));
    // Index 3 is where the first test has February 2024. Qt treats a null and an empty string as
    // equal, so either one passes.
    EXPECT_EQ(s.values.at(3), QString());
    // The cash payments print nothing and say nothing.
    const int logs = allLogLines();
    ui.expectModal(QStringLiteral("frmSelectPeriod"), pickMonth(QDate(2024, 5, 1)));
    // Triggers the item directly because run() is for items that end in a viewed report, and here
    // none may appear.
    w->item(QStringLiteral("mnuCashPayment"))->trigger();
    // Proves that the month dialog did open and was answered, so the missing report is not simply
    // an item that did nothing.
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(module1::CurrentReport);
    EXPECT_EQ(allLogLines(), logs);
    EXPECT_TRUE(ui.boxes().empty());
}

// Leaves each of the nine items at its dialog, some by the Cancel button and some by reject(), the
// way out that every QDialog shares. The account detail is tried both ways.
TEST_F(CashReports, CancelPrintsNothingAndLogsNothing)
{
    useStubs();
    open();
    const int before = allLogLines();
    struct Case {
        const char *control, *dialog;
        std::function<void(QDialog *)> cancel;
    };
    const Case cases[] = {
        {"mnuReport4", "frmSelectPeriodAccountCstCtr",
         [](QDialog *d) { static_cast<frmSelectPeriodAccountCstCtr *>(d)->CancelButton->click(); }},
        {"mnuReport4", "frmSelectPeriodAccountCstCtr", [](QDialog *d) { d->reject(); }},
        {"mnuCashFlow", "frmSelectPeriod", [](QDialog *d) { static_cast<frmSelectPeriod *>(d)->cmdOption[1]->click(); }},
        {"mnuReport9", "frmSelectYear", [](QDialog *d) { static_cast<frmSelectYear *>(d)->cmdOption[1]->click(); }},
        {"mnuReceiptsMonth", "frmSelectYear", [](QDialog *d) { d->reject(); }},
        {"mnuIncomerep", "frmSelectPeriod", [](QDialog *d) { d->reject(); }},
        {"mnuIncomerepDet", "frmSelectPeriod", [](QDialog *d) { d->reject(); }},
        {"mnuPackageRep", "frmSelectPeriod", [](QDialog *d) { d->reject(); }},
        {"mnuCashPayment", "frmSelectPeriod", [](QDialog *d) { d->reject(); }},
        {"mnuPatientNotDischarged", "frmSelectDate", [](QDialog *d) { static_cast<frmSelectDate *>(d)->cmdOption1->click(); }},
    };
    for (const Case &c : cases)
        expectCancelled(c.control, c.dialog, c.cancel);
    // The log and the boxes are compared once, after all ten cancellations, so a failure here does
    // not tell which item caused it.
    EXPECT_EQ(allLogLines(), before);
    EXPECT_TRUE(ui.boxes().empty());
}

// A report that fails shows the "Application Error" box with the item's
// procedure and returns to the window; the program goes on.
TEST_F(CashReports, AFailingReportShowsTheErrorAndReturnsToTheWindow)
{
    // No template is stubbed after this, unlike in the tests above. That is what makes each item
    // fail with the File not found message once its dialog is accepted.
    useStubs();
    open();
    w->show();
    // The procedure is the name expected in the error box. For most items it is the click handler,
    // but the account detail and the flux report fail inside routines of their own, rptAcctDetail
    // and Report_MonthlyFlux.
    struct Case {
        const char *control, *dialog;
        std::function<void(QDialog *)> drive;
        const char *file, *procedure;
    };
    const std::vector<Case> cases = {
        {"mnuReport4", "frmSelectPeriodAccountCstCtr", acctDetail(QDate(2024, 1, 1), QDate(2024, 2, 1)),
         "AcctDetailDept.rpt", "frmGL.rptAcctDetail"},
        {"mnuCashFlow", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "ReportCashFlowStandard.rpt",
         "frmGL.mnuCashFlow_Click"},
        {"mnuReport9", "frmSelectYear", typeYear("2024"), "GLMonthlyFlux.rpt", "frmGL.Report_MonthlyFlux"},
        {"mnuReceiptsMonth", "frmSelectYear", typeYear("2024"), "GLReceiptsDisbursement.rpt",
         "frmGL.mnuReceiptsMonth_Click"},
        {"mnuIncomerep", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "Report_Monthly_Income.rpt",
         "frmGL.mnuIncomerep_Click"},
        {"mnuIncomerepDet", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "Report_Monthly_Income_Detailed.rpt",
         "frmGL.mnuIncomerepDet_Click"},
        {"mnuPackageRep", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "ReportPackageIncome.rpt",
         "frmGL.mnuPackageRep_Click"},
        {"mnuCashPayment", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "Report_Cash_Payments.rpt",
         "frmGL.mnuCashPayment_Click"},
        {"mnuPatientNotDischarged", "frmSelectDate", pickDates(QDate(2024, 2, 1), QDate(2024, 2, 2)),
         "Report_PatientsNotDischarged.rpt", "frmGL.mnuPatientNotDischarged_Click"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        // Two answers are waiting at this point, first the dialog and then the error box; done()
        // below confirms that both were used.
        ui.expectBox(QStringLiteral("File not found. "));
        w->item(QString::fromLatin1(c.control))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        expectErrorBox(c.file, c.procedure);
        // The hourglass of the year reports is gone again.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // A failing account-detail routine does not end the program either:
    // a month that is no period.
    ui.expectBox(QStringLiteral("is not valid."));
    w->rptAcctDetail(QStringLiteral("2024"), QStringLiteral("202401"), QString(), QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_FALSE(ui.programEnded());
}

// The posted months of the shared books (January's opening cash of
// 5,000.00; February's collections of 800.00, a payment of 500.00 and
// supplies of 1,470.75; March's 99.99 of supplies), plus March collections
// of 200.00 for department D1, read off the printed reports.
TEST_F(CashReports, ThePrintedReportsAgreeWithTheLedger)
{
    // Uses the real templates, because this test reads the printed text and not just the values
    // handed over.
    useTemplates();
    markCash();
    // Amounts are stored as whole numbers, 10,000 to the unit, so 2000000 is 200.00. The batch is
    // entered as document lines, a posted header and matching ledger rows, with debit equal to
    // credit in each set. Only the income line carries D1.
    db.exec(QStringLiteral(
        "INSERT INTO CRBDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) VALUES "
        "('C2', 1, '202403', '1010', '', 'Collections', 2000000, 0), "
        "('C2', 2, '202403', '4010', 'D1', 'Room charges', 0, 2000000);"
        "INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Total, Particular, Posted, Cancelled) VALUES "
        "('C2', '2024-03-10', '202403', 'CR', 2000000, 'Collections', 1, 0);"
        "INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, Debit, Credit) VALUES "
        "('202403', 'CR', 'C2', '', '2024-03-10', '1010', '', 'Collections', 2000000, 0),"
        "('202403', 'CR', 'C2', '', '2024-03-10', '4010', 'D1', 'Room charges', 0, 2000000);"));
    open();
    // The texts in shows must all be found in the printed report and those in hides must not. A
    // text may be just the start of a printed line, as with the flux line of account 1010.
    struct Case {
        const char *control, *dialog;
        std::function<void(QDialog *)> drive;
        std::vector<const char *> shows, hides;
    };
    // February opens with 5,000.00, takes in 800.00 and pays 500.00, leaving 5,300.00; the
    // supplies moved no cash and stay out. March adds 200.00, giving 5,500.00, which is carried to
    // December. The yearly receipts are 800.00 + 200.00 = 1,000.00, without the opening 5,000.00.
    // March income shows the month and then the year so far, 200.00 and 1,000.00. Supplies come to
    // 1,470.75 + 99.99 = 1,570.74.
    const std::vector<Case> cases = {
        {"mnuCashFlow", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)),
         {"STATEMENT OF CASH FLOWS", "For the month of February 2024", "CASH FLOWS FROM OPERATING ACTIVITIES",
          "2010 Accounts Payable -500.00", "4010 Room and Board 800.00", "Net cash from operating activities 300.00",
          "NET INCREASE (DECREASE) IN CASH 300.00", "CASH AT BEGINNING OF THE MONTH 5,000.00",
          "CASH AT END OF THE MONTH 5,300.00"},
         {"Supplies Expense", "FINANCING"}},
        // The month's beginning balances are the cash it opens with, as the
        // receipts and disbursements have them, not a flow of the month.
        {"mnuCashFlow", "frmSelectPeriod", pickMonth(QDate(2024, 1, 1)),
         {"No cash movement in the month", "CASH AT BEGINNING OF THE MONTH 5,000.00",
          "CASH AT END OF THE MONTH 5,000.00"},
         {"FINANCING", "Fund Balance"}},
        {"mnuIncomerep", "frmSelectPeriod", pickMonth(QDate(2024, 3, 1)),
         {"MONTHLY INCOME REPORT", "For the month of March 2024", "4010 Room and Board 200.00 1,000.00",
          "Total Income 200.00 1,000.00"},
         {"Supplies"}},
        {"mnuIncomerepDet", "frmSelectPeriod", pickMonth(QDate(2024, 3, 1)),
         {"MONTHLY INCOME REPORT - DETAILED", "4010 Room and Board", "(no department) 0.00 800.00",
          "D1 Nursing Service 200.00 200.00", "Total 4010 200.00 1,000.00", "Total Income 200.00 1,000.00"},
         {}},
        {"mnuReceiptsMonth", "frmSelectYear", typeYear("2024"),
         {"MONTHLY RECEIPTS AND DISBURSEMENTS", "For the Year 2024", "January 5,000.00 0.00 0.00 5,000.00",
          "February 5,000.00 800.00 500.00 5,300.00", "March 5,300.00 200.00 0.00 5,500.00",
          "December 5,500.00 0.00 0.00 5,500.00", "Total for the year 1,000.00 500.00"},
         {}},
        {"mnuReport9", "frmSelectYear", typeYear("2024"),
         {"MONTHLY FLUX REPORT", "5020 Supplies Expense 0.00 1,470.75 99.99 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 1,570.74",
          "1010 Cash in Bank 0.00 300.00 200.00", "Total Income 0.00 800.00 200.00"},
         {"Fund Balance"}},
        {"mnuReport4", "frmSelectPeriodAccountCstCtr", acctDetail(QDate(2024, 1, 1), QDate(2024, 3, 1), "5020"),
         {"ACCOUNT DETAIL", "Jan to Mar 2024", "5020 Supplies Expense", "202402 02/05/2024 AP V1 D1 Gloves 1,120.00 0.00",
          "202403 03/02/2024 AP V2 D1 March 99.99 0.00", "Total 5020 1,570.74 0.00"},
         {"Cash in Bank"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        // The second argument is given where the report's text is read afterwards; the tests on
        // stubs leave it out.
        const Seen s = run(QString::fromLatin1(c.control), true);
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(s.text, QString::fromLatin1(line))) << line << "\n" << s.text.toStdString();
        for (const char *line : c.hides)
            EXPECT_FALSE(holds(s.text, QString::fromLatin1(line))) << line;
    }
    // One department of the account: its lines alone.
    seen.clear();
    expectViewer(true);
    // D2 has only the accrual of 100.25, so the total must be 100.25 as well and not the account's
    // 1,570.74: the department limits the lines that are summed, not just those shown.
    w->rptAcctDetail(QStringLiteral("202401"), QStringLiteral("202403"), QStringLiteral("5020"), QStringLiteral("D2"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(holds(seen[0].text, QStringLiteral("202402 02/29/2024 JV J1 D2 Accrual 100.25 0.00"))) << seen[0].text.toStdString();
    EXPECT_TRUE(holds(seen[0].text, QStringLiteral("Total 5020 100.25 0.00"))) << seen[0].text.toStdString();
    EXPECT_FALSE(holds(seen[0].text, QStringLiteral("Gloves")));
    // The message after the check is evaluated only when the check fails, so back() is never
    // called on an empty list.
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().back().text.toStdString();
}

// March moves cash between two cash accounts: a transfer alone, a transfer
// with its bank charge, and a batch that both collects and refunds. Only
// what comes from or goes to other accounts is received or paid out; the
// collection and its refund stay apart.
TEST_F(CashReports, ATransferBetweenCashAccountsIsNeitherReceivedNorPaidOut)
{
    useTemplates();
    markCash();
    // T1 moves 300.00 from 1010 to 1020 and counts for nothing. CV7 takes 410.00 from 1010, of
    // which 400.00 reaches 1020, so only the 10.00 charge is paid out. C3 collects 200.00 and
    // refunds 50.00, kept as two amounts and not netted to 150.00. March thus has 200.00 received
    // and 60.00 paid. The CD rows are keyed by Voucher with a NULL Batch, the others by Batch.
    db.exec(QStringLiteral(
        "INSERT INTO ACCTCODE (Code, Description, Type, IsBankAcct) VALUES ('1020', 'Cash on Hand', 'AS', 1);"
        // The documents behind the ledger rows, lines before their posted headers.
        "INSERT INTO JVDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) VALUES "
        "('T1', 1, '202403', '1020', '', 'Transfer', 3000000, 0), ('T1', 2, '202403', '1010', '', 'Transfer', 0, 3000000);"
        "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Total, Particular, Posted, Cancelled) VALUES "
        "('T1', '2024-03-05', '202403', 'JV', 3000000, 'Transfer', 1, 0);"
        "INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period, Cancelled) VALUES "
        "('CV7', 1, '1020', 'Transfer', 4000000, 0, '202403', 0), ('CV7', 2, '5020', 'Bank charge', 100000, 0, '202403', 0),"
        "('CV7', 3, '1010', 'Check', 0, 4100000, '202403', 0);"
        "INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, Period, Posted, Cancelled) VALUES "
        "('CV7', '2024-03-08', 4100000, 'Transfer', '202403', 1, 0);"
        "INSERT INTO CRBDT (Batch, SeqNo, Period, Code, Description, Debit, Credit) VALUES "
        "('C3', 1, '202403', '1010', 'Collections', 2000000, 0), ('C3', 2, '202403', '4010', 'Room charges', 0, 2000000),"
        "('C3', 3, '202403', '4010', 'Refund', 500000, 0), ('C3', 4, '202403', '1010', 'Refund', 0, 500000);"
        "INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Total, Particular, Posted, Cancelled) VALUES "
        "('C3', '2024-03-12', '202403', 'CR', 2500000, 'Collections', 1, 0);"
        "INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, Debit, Credit) VALUES "
        "('202403', 'JV', 'T1', '', '2024-03-05', '1020', '', 'Transfer', 3000000, 0),"
        "('202403', 'JV', 'T1', '', '2024-03-05', '1010', '', 'Transfer', 0, 3000000),"
        "('202403', 'CD', NULL, 'CV7', '2024-03-08', '1020', '', 'Transfer', 4000000, 0),"
        "('202403', 'CD', NULL, 'CV7', '2024-03-08', '5020', '', 'Bank charge', 100000, 0),"
        "('202403', 'CD', NULL, 'CV7', '2024-03-08', '1010', '', 'Check', 0, 4100000),"
        "('202403', 'CR', 'C3', '', '2024-03-12', '1010', '', 'Collections', 2000000, 0),"
        "('202403', 'CR', 'C3', '', '2024-03-12', '4010', '', 'Room charges', 0, 2000000),"
        "('202403', 'CR', 'C3', '', '2024-03-12', '4010', '', 'Refund', 500000, 0),"
        "('202403', 'CR', 'C3', '', '2024-03-12', '1010', '', 'Refund', 0, 500000);"));
    open();
    ui.expectModal(QStringLiteral("frmSelectYear"), typeYear("2024"));
    const Seen s = run(QStringLiteral("mnuReceiptsMonth"), true);
    // March closes at 5,300.00 + 200.00 - 60.00 = 5,440.00, which is both cash accounts together:
    // 4,740.00 left in 1010 and 700.00 in 1020. The year's payments are February's 500.00 plus
    // 60.00. February must read as it did without the transfers.
    for (const char *line : {"February 5,000.00 800.00 500.00 5,300.00", "March 5,300.00 200.00 60.00 5,440.00",
                             "December 5,440.00 0.00 0.00 5,440.00", "Total for the year 1,000.00 560.00"})
        EXPECT_TRUE(holds(s.text, QString::fromLatin1(line))) << line << "\n" << s.text.toStdString();
}

// The hospital's own records behind the income reports: the packages sold,
// the collections by official receipt and the patients still admitted.
TEST_F(CashReports, TheHospitalsRecordsPrint)
{
    useTemplates();
    // Several rows sit just outside what is asked for: a package sold on April 1, a receipt of
    // March 1, a patient admitted on January 30. ADM-2 left on March 5, after the range, and ADM-3
    // on February 6, within it. Receipts 0051201 and 0051202 have a debit and a credit line each,
    // yet must count once.
    db.exec(QStringLiteral(
        "INSERT INTO REPORTS.tbRepPackageIncome (TransDate, PackageCode, PackageName, PatientName, PatientType, "
        "Amount, Discount) VALUES ('2024-03-04', 'PKG-NSD', 'Normal delivery', 'Garcia, Ana', 'I', 28000000, 0),"
        "('2024-03-20', 'PKG-NSD', 'Normal delivery', 'Tan, Rosa', 'I', 28000000, 2800000),"
        "('2024-03-12', 'PKG-EXEC', 'Executive check-up', 'Lim, Tomas', 'O', 8500000, 850000),"
        "('2024-04-01', 'PKG-EXEC', 'Executive check-up', 'Cruz, Ramon', 'O', 8500000, 0);"
        "INSERT INTO REPORTS.tbRepCashAudit (ReportDate, ORNo, Cashier, Payor, Acct, GLAccountName, Debit, Credit) "
        "VALUES ('2024-02-10', '0051201', 'CASHIER 1', 'Santos, Lea', '1010', 'Cash', 480000, 0),"
        "('2024-02-10', '0051201', 'CASHIER 1', 'Santos, Lea', '1105', 'AR', 0, 480000),"
        "('2024-02-11', '0051202', 'CASHIER 2', 'Reyes, Paolo', '1010', 'Cash', 1500000, 0),"
        "('2024-02-11', '0051202', 'CASHIER 2', 'Reyes, Paolo', '1100', 'AR', 0, 1500000),"
        "('2024-03-01', '0051203', 'CASHIER 2', 'Go, Ben', '1010', 'Cash', 990000, 0);"
        "INSERT INTO PATIENT_DATA.tbAdmissions (AdmissionNo, PatientName, Room, AdmissionDate, DischargeDate, Charges, "
        "Payments) VALUES ('ADM-1', 'Dela Rosa, Marco', 'W-204', '2024-02-25', NULL, 4200000, 1500000),"
        "('ADM-2', 'Villanueva, Iris', 'P-110', '2024-02-27', '2024-03-05', 1850000, 0),"
        "('ADM-3', 'Garcia, Ana', 'OB-3', '2024-02-04', '2024-02-06', 2800000, 2800000),"
        "('ADM-4', 'Navarro, Jun', 'W-208', '2024-01-30', NULL, 640000, 0);"));
    open();
    struct Case {
        const char *control, *dialog;
        std::function<void(QDialog *)> drive;
        std::vector<const char *> shows, hides;
    };
    // Packages net to 5,600.00 - 280.00 = 5,320.00 and 850.00 - 85.00 = 765.00, together 6,085.00.
    // Patients are judged as of the last date picked: ADM-2 is still listed although discharged
    // later, and the days run to February 29, giving 4 from the 25th and 2 from the 27th. The last
    // column is charges less payments, 420.00 - 150.00 = 270.00 for ADM-1.
    const std::vector<Case> cases = {
        {"mnuPackageRep", "frmSelectPeriod", pickMonth(QDate(2024, 3, 1)),
         {"MONTHLY PACKAGE INCOME REPORT", "For the month of March 2024", "PKG-NSD Normal delivery",
          "03/20/2024 Tan, Rosa I 2,800.00 280.00 2,520.00", "Total PKG-NSD (2) 5,600.00 280.00 5,320.00",
          "Total PKG-EXEC (1) 850.00 85.00 765.00", "Total 6,450.00 365.00 6,085.00"},
         {"Cruz, Ramon"}},
        {"mnuCashPayment", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)),
         {"CASH PAYMENTS REPORT", "From February 1, 2024 to February 29, 2024", "Cashier: CASHIER 1",
          "02/10/2024 0051201 Santos, Lea 48.00", "Total CASHIER 2 150.00", "Total 198.00"},
         {"Go, Ben"}},
        {"mnuPatientNotDischarged", "frmSelectDate", pickDates(QDate(2024, 2, 1), QDate(2024, 2, 29)),
         {"PATIENTS NOT DISCHARGED", "Admitted from February 1, 2024 to February 29, 2024",
          "ADM-1 Dela Rosa, Marco W-204 02/25/2024 4 420.00 150.00 270.00",
          "ADM-2 Villanueva, Iris P-110 02/27/2024 2 185.00 0.00 185.00", "Total (2) 605.00 150.00 455.00"},
         {"Garcia", "Navarro"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        const Seen s = run(QString::fromLatin1(c.control), true);
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(s.text, QString::fromLatin1(line))) << line << "\n" << s.text.toStdString();
        for (const char *line : c.hides)
            EXPECT_FALSE(holds(s.text, QString::fromLatin1(line))) << line;
    }
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().back().text.toStdString();
}

} // namespace orltest_test_cash_reports

namespace orltest_test_cash_reports_demo {

// The demo books hold a few packages sold and patients admitted last month,
// and know their cash accounts, so the income reports show something there.
TEST(CashReportsDemo, TheDemoBooksHoldTheHospitalsRecords)
{
    orltest::TestDb demo(true);
    // Only the year and month of this date are used. When last month is shorter, Qt moves the day
    // back to its last one, so March 31 still lands in February.
    const QDate last = QDate::currentDate().addMonths(-1);
    const QString period = last.toString(QStringLiteral("yyyyMM"));
    int packages = 0;
    for (orl::db::Recordset rs = demo.cn().Call(QStringLiteral("sp_Report_PackageIncome"), {period}); !rs.eof();
         rs.MoveNext())
        ++packages;
    EXPECT_EQ(packages, 3);
    const QString first = QDate(last.year(), last.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
    // One month on from the first and one day back gives the last day for any month length:
    // 2024-02-01 becomes 2024-03-01 and then 2024-02-29.
    const QString end = QDate(last.year(), last.month(), 1).addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    QStringList admitted;
    for (orl::db::Recordset rs = demo.cn().Call(QStringLiteral("sp_Report_PatientsNotDischarged"), {first, end});
         !rs.eof(); rs.MoveNext())
        admitted << rs.text(QStringLiteral("AdmissionNo"));
    // Compares the whole list, so a further patient, a missing one or a different order from the
    // procedure fails.
    EXPECT_EQ(admitted, (QStringList{QStringLiteral("ADM-0101"), QStringLiteral("ADM-0102")}));
    // The inner query sorts the codes before they are joined, so the comparison does not lean on
    // the order in which the view yields its rows.
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT group_concat(Code, ' ') FROM (SELECT Code FROM vwCashAccounts "
                                         "ORDER BY Code)")),
              QStringLiteral("1000 1010 1011 1012 1020 1021 1022"));
}

} // namespace orltest_test_cash_reports_demo
