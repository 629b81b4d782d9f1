// The non-profit statements of income, expenses and expenditure and the site
// YAR's cash reconciliation, comprehensive income and daily revenue: what
// each item hands its template and the viewer, what a month not prepared,
// Cancel and a missing template do, and the figures of the prepared month
// read off the printed statements.
#include "ledger/ReportFixture.h"
#include "support/LocaleScope.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectQuarter.h"
#include "reports/frmSelectRange.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace orltest_test_nonprofit {

using orltest_ledger_reports::holds;
using orltest_ledger_reports::L;
using orltest_ledger_reports::pickMonth;
using orltest_ledger_reports::Seen;

// Drives the YAR site's statement items of the ledger window and checks what comes out at the
// other end. Each test first picks stubs or the shipped templates, puts a prepared month in place,
// calls open(), and only then runs an item, whose dialog or box has to be announced beforehand. A
// run gives back a Seen with the file, caption, values and text that reached the viewer. The month
// travels in module1::rptpdEnd, which tests assign directly unless they prepare the books.
class NonProfit : public orltest_ledger_reports::LedgerReportTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, and the site and its settings are laid over it. No window is
        // opened here, because each test must still choose between stubs and templates before its
        // own open().
        LedgerReportTest::SetUp();
        // The site whose special statements these are.
        module1::Client = QStringLiteral("YAR");
        // Both settings are written before any test opens the window; the cash reconciliation and
        // the daily revenue report are among the items whose state is then checked.
        setting(QStringLiteral("ENABLE_GL_DAILYREVREPORT"), QStringLiteral("Y"));
        setting(QStringLiteral("ENABLE_GL_CASHRECON"), QStringLiteral("Y"));
    }
};

// Builds the answer to the quarter dialog, to be run later when the dialog is up. The closure
// keeps the year as a bare pointer, so callers must pass text that outlives the call, as a string
// literal does. The quarter counts from 1 to 4; 0 would index before the first button.
std::function<void(QDialog *)> pickQuarter(const char *year, int quarter)
{
    return [year, quarter](QDialog *d) {
        auto *f = static_cast<frmSelectQuarter *>(d);
        // The supplier box and its button have to be hidden for these statements. isVisibleTo asks
        // about the dialog itself, so the answer does not depend on whether the dialog is already
        // on the screen.
        EXPECT_FALSE(f->txtSupplierID->isVisibleTo(f));
        EXPECT_FALSE(f->cmdSupplier->isVisibleTo(f));
        f->txtYear->setFocus();
        // Selecting the whole text makes the typed digits replace what the box holds; otherwise
        // they would be added to it.
        f->txtYear->selectAll();
        QTest::keyClicks(f->txtYear, QString::fromLatin1(year));
        // The buttons are indexed from 0, so quarter 2 clicks optQuarter[1]. It is chosen before
        // cmdOption[0], which accepts the dialog; cmdOption[1] is the Cancel button.
        f->optQuarter[quarter - 1]->click();
        f->cmdOption[0]->click();
    };
}

// Runs all six items in one window, a row of the table for each, and compares everything handed
// over: file, caption, tree, values, numbers and the log line.
TEST_F(NonProfit, EachItemHandsItsTemplateValuesAndCaption)
{
    // The texts handed over do not follow the workstation's language.
    orltest::LocaleScope french("fr_FR");
    useStubs();
    // February of a leap year: the as-of statement must say 29 February, and the cash
    // reconciliation must speak of the second month.
    module1::rptpdEnd = QStringLiteral("202402");
    // A null dialog means the item prints without asking. When names is empty, values are listed
    // by position; otherwise each is written as "name=value". The entries of numbers also stand in
    // values and are compared a second time against what the run reports as numbers.
    struct Case {
        const char *control;
        const char *dialog;
        std::function<void(QDialog *)> drive;
        const char *file;
        QStringList names;
        QStringList values;
        QStringList numbers;
        const char *caption;
        bool tree;
    };
    const char *co = "Saint Orlan Hospital", *ad = "12 Riverside Road";
    // The three income and expenditure statements take the same seven values in this order. The
    // report type tells them apart: 1 as of the prepared month, 2 for a picked month, 3 for a
    // quarter, which leaves the period and the range empty and fills year and quarter instead.
    const QStringList iee = L({"@Period", "@ReportType", "@Year", "@Quarter", "Hospital", "Address", "Range"});
    // The order of the rows tests something too. March is picked for the period statement, yet the
    // later cash reconciliation and range dialog still expect 202402, so a picked month must not
    // replace the prepared one.
    const std::vector<Case> cases = {
        {"mnuIEE_AsOf", nullptr, {}, "ReportStatementIncomeExpensesExpenditures.rpt", iee,
         L({"@Period=202402", "@ReportType=1", "@Year=0", "@Quarter=0", "Hospital=Saint Orlan Hospital",
            "Address=12 Riverside Road", "Range=As of 29 February 2024"}),
         L({"@Year=0", "@Quarter=0"}), "Statement of Income, Expenses, and Expenditures", false},
        {"mnuIEE_Period", "frmSelectPeriod", pickMonth(QDate(2024, 3, 1)), "ReportStatementIEE_Period.rpt", {},
         L({"202403", "2", "0", "0", co, ad, "March 2024"}), L({"0", "0"}),
         "Statement of Income, Expenses, and Expenditures - Period", true},
        {"mnuIEE_Quarter", "frmSelectQuarter", pickQuarter("2024", 2), "ReportStatementIEE_Quarter.rpt", {},
         L({"", "3", "2024", "2", co, ad, ""}), {}, "Statement of Income, Expenses, and Expenditures - Quarterly", false},
        {"mnuISCashRecon", nullptr, {}, "Report_GL_CashRecon.rpt", {},
         L({"202402", co, "FOR THE SECOND MONTH ENDED FEBRUARY, 2024", "FEBRUARY"}), {}, "Stub", false},
        {"mnuISCompInc", "frmSelectRange",
         [](QDialog *d) {
             // Both ends of the range open on the prepared month. Only the first is retyped, so
             // the printout must run from 202401 to the untouched 202402.
             auto *r = static_cast<frmSelectRange *>(d);
             EXPECT_EQ(r->txtAPV[0]->text(), QStringLiteral("202402"));
             EXPECT_EQ(r->txtAPV[1]->text(), QStringLiteral("202402"));
             r->txtAPV[0]->setFocus();
             r->txtAPV[0]->selectAll();
             QTest::keyClicks(r->txtAPV[0], QStringLiteral("202401"));
             r->cmdOption[0]->click();
         },
         "Report_GL_CompInc.rpt", {}, L({co, ad, "202401", "202402", "For the periods January 2024 to February 2024"}), {},
         "Statements of Comprehensive Income", false},
        {"mnuISDailyRevReport", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "Report_GL_DailyRev.rpt",
         L({"Hospital", "Address", "@Period"}),
         L({"Hospital=Saint Orlan Hospital", "Address=12 Riverside Road", "@Period=202402"}), {},
         "Daily Revenue Report", false},
    };
    // Opened once for all rows, so whatever one item leaves behind is there when the next one
    // runs.
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(state(*w, QString::fromLatin1(c.control)), QStringLiteral("VE"));
        // The stub takes the parameter names of its row; they decide whether the values come back
        // named or by position.
        stub(QString::fromLatin1(c.file), c.names);
        // Registered before the run, because a modal dialog holds the item until something answers
        // it.
        if (c.dialog)
            ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        // The lines already logged for this file are counted first, so the check below asks for
        // exactly one more, whatever was there before.
        const int logs = logLines(QStringLiteral("Printed report : ") + QString::fromLatin1(c.file));
        const Seen s = run(QString::fromLatin1(c.control));
        EXPECT_EQ(s.file, QString::fromLatin1(c.file));
        EXPECT_EQ(s.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(s.tree, c.tree);
        // Copies, since the sorting below works in place and both the row and the result are
        // const.
        QStringList got = s.values, want = c.values, gotNumbers = s.numbers, wantNumbers = c.numbers;
        // Named values may arrive in any order, so both sides are sorted. Unnamed ones are left as
        // they came: position is all that identifies them, and sorting would hide a swap of, say,
        // hospital and address.
        if (!c.names.isEmpty()) {
            got.sort();
            want.sort();
            gotNumbers.sort();
            wantNumbers.sort();
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(gotNumbers, wantNumbers);
        EXPECT_EQ(logLines(QStringLiteral("Printed report : ") + QString::fromLatin1(c.file)), logs + 1);
    }
    // Checked once after the loop: none of the six items may have raised a message box.
    EXPECT_TRUE(ui.boxes().empty());
}

// The cash reconciliation is titled by the calendar month of the prepared
// month, in the statements' own spelling.
TEST_F(NonProfit, TheCashReconciliationIsTitledByTheMonth)
{
    useStubs();
    stub(QStringLiteral("Report_GL_CashRecon.rpt"));
    open();
    struct Case { const char *period, *title, *month; };
    // The titles are compared letter for letter, FORTH and EIGTH included, so a row must be
    // spelled the way the statement prints it.
    const Case cases[] = {{"202401", "FOR THE FIRST MONTH ENDED JANUARY, 2024", "JANUARY"},
                          {"202404", "FOR THE FORTH MONTH ENDED APRIL, 2024", "APRIL"},
                          {"202308", "FOR THE EIGTH MONTH ENDED AUGUST, 2023", "AUGUST"},
                          {"202312", "FOR THE TWELFTH MONTH ENDED DECEMBER, 2023", "DECEMBER"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        // The month changes while the window stays open, so the item has to read it at each run
        // and not once at opening.
        module1::rptpdEnd = QString::fromLatin1(c.period);
        const Seen s = run(QStringLiteral("mnuISCashRecon"));
        // Skips the period and the hospital's name, which come first and are checked with the
        // other items above; the title and the month's name remain.
        EXPECT_EQ(s.values.mid(2), L({c.title, c.month}));
    }
}

TEST_F(NonProfit, WithoutAPreparedMonthTheStatementsAskForThePreparation)
{
    useStubs();
    // Both templates are present, so a refusal can only come from the month and not from a missing
    // file.
    stub(QStringLiteral("ReportStatementIncomeExpensesExpenditures.rpt"));
    stub(QStringLiteral("Report_GL_CashRecon.rpt"));
    open();
    // Eight runs, two items by four unusable months: none at all, a year without a month, month
    // 00, and a letter in the last place.
    for (const char *control : {"mnuIEE_AsOf", "mnuISCashRecon"})
        for (const char *period : {"", "2024", "202400", "20240a"})
            expectAsksForPreparation(control, period);
}

TEST_F(NonProfit, CancelPrintsNothingAndLogsNothing)
{
    useStubs();
    // With a good month in place, it is the cancelling alone that keeps the items from printing.
    module1::rptpdEnd = QStringLiteral("202402");
    open();
    // Counts every log line, not just those of one report, so that any trace of a cancelled item
    // shows.
    const int before = allLogLines();
    struct Case {
        const char *control, *dialog;
        std::function<void(QDialog *)> cancel;
    };
    // Closes the dialog without its Cancel button, as Escape does. The quarter dialog is left both
    // ways, and both must come to the same.
    auto rejectIt = [](QDialog *d) { d->reject(); };
    const Case cases[] = {
        {"mnuIEE_Period", "frmSelectPeriod",
         [](QDialog *d) { static_cast<frmSelectPeriod *>(d)->cmdOption[1]->click(); }},
        {"mnuIEE_Quarter", "frmSelectQuarter",
         [](QDialog *d) { static_cast<frmSelectQuarter *>(d)->cmdOption[1]->click(); }},
        {"mnuIEE_Quarter", "frmSelectQuarter", rejectIt},
        {"mnuISCompInc", "frmSelectRange",
         [](QDialog *d) { static_cast<frmSelectRange *>(d)->cmdOption[1]->click(); }},
        {"mnuISDailyRevReport", "frmSelectPeriod", rejectIt}};
    for (const Case &c : cases)
        expectCancelled(c.control, c.dialog, c.cancel);
    EXPECT_EQ(allLogLines(), before);
    EXPECT_TRUE(ui.boxes().empty());
}

// A missing template: the "Application Error" box names the file and the
// item's procedure; the window stays and the program goes on.
TEST_F(NonProfit, AMissingTemplateShowsTheErrorAndReturnsToTheWindow)
{
    // No stub() follows, and that is what leaves all six templates missing.
    useStubs();
    module1::rptpdEnd = QStringLiteral("202402");
    open();
    w->show();
    // notFound holds the opening of the message, which ends in a colon for some items and a full
    // stop for others. procedure is the name the box must give; for the daily revenue it is
    // rptDailyRevenue and not the item's click.
    struct Case {
        const char *control, *dialog;
        std::function<void(QDialog *)> drive;
        const char *file, *procedure, *notFound;
    };
    const std::vector<Case> cases = {
        {"mnuIEE_AsOf", nullptr, {}, "ReportStatementIncomeExpensesExpenditures.rpt", "frmGL.mnuIEE_AsOf_Click",
         "File not found: "},
        {"mnuIEE_Period", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "ReportStatementIEE_Period.rpt",
         "frmGL.mnuIEE_Period_Click", "File not found. "},
        {"mnuIEE_Quarter", "frmSelectQuarter", pickQuarter("2024", 1), "ReportStatementIEE_Quarter.rpt",
         "frmGL.mnuIEE_Quarter_Click", "File not found. "},
        {"mnuISCashRecon", nullptr, {}, "Report_GL_CashRecon.rpt", "frmGL.mnuISCashRecon_Click", "File not found. "},
        {"mnuISCompInc", "frmSelectRange",
         [](QDialog *d) { static_cast<frmSelectRange *>(d)->cmdOption[0]->click(); },
         "Report_GL_CompInc.rpt", "frmGL.mnuISCompInc_Click", "File not found. "},
        {"mnuISDailyRevReport", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)), "Report_GL_DailyRev.rpt",
         "frmGL.rptDailyRevenue", "File not found: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        if (c.dialog)
            ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        // Announced after the dialog, in the order they come up: the file is looked for once the
        // dialog has been accepted.
        ui.expectBox(QString::fromLatin1(c.notFound));
        // Triggered directly and not through run(), because nothing is printed here that a Seen
        // could describe.
        w->item(QString::fromLatin1(c.control))->trigger();
        // A dialog or box that never came up is still pending, and its name goes into the failure
        // message.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        expectErrorBox(c.file, c.procedure);
    }
}

// February 2024 prepared through the window: income 800.00, expenses
// 1,470.75, a piece of equipment bought for 300.00; the quarter adds
// March's 99.99 of supplies.
TEST_F(NonProfit, ThePrintedStatementsAgreeWithTheLedger)
{
    useTemplates();
    markCash();
    // Amounts are stored in ten-thousandths, so 3000000 is 300.00. V4 debits the equipment and
    // credits the payable alike, keeping the ledger in balance. In the audit trail, ROOMS on 3
    // February has 150.00 of inpatients and 25.00 of outpatients, 175.00 together; the
    // laboratory's 42.00 brings the period to 217.00. The receivable's debit must not be counted,
    // nor the 99.00 of 1 March.
    db.exec(QStringLiteral(
        "INSERT INTO ACCTCODE (Code, Description, Type, Class) VALUES ('1500', 'Medical Equipment', 'AS', 'O');"
        // V4 was on file before February's AP book was closed: the month is
        // reopened while it goes in, and closed again with it too.
        "CREATE TEMP TABLE kept_gl AS SELECT * FROM GL WHERE Period = '202402' AND BatchType = 'AP';"
        "DELETE FROM GL WHERE Period = '202402' AND BatchType = 'AP';"
        "INSERT INTO APDT (Voucher, SeqNo, Code, Dept, Description, Debit, Credit, Period) VALUES "
        "('V4', 1, '1500', '', 'Monitor', 3000000, 0, '202402'), ('V4', 2, '2010', '', 'Monitor', 0, 3000000, '202402');"
        "INSERT INTO AP (Voucher, VoucherDate, Amount, Particular, Period, Posted, Cancelled) VALUES "
        "('V4', '2024-02-20', 3000000, 'Monitor', '202402', 1, 0);"
        "INSERT INTO GL SELECT * FROM kept_gl; DROP TABLE kept_gl;"
        "INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, Debit, Credit) VALUES "
        "('202402', 'AP', 'B4', 'V4', '2024-02-20', '1500', '', 'Monitor', 3000000, 0),"
        "('202402', 'AP', 'B4', 'V4', '2024-02-20', '2010', '', 'Monitor', 0, 3000000);"
        "INSERT INTO REPORTS.tbRepAuditTrail (ReportDate, PatientType, TransNo, PatientName, RevenueCenter, Acct, "
        "GLAccountName, Debit, Credit) VALUES "
        "('2024-02-03', 'I', 'T1', 'Cruz', 'ROOMS', '1100', 'AR', 1500000, 0),"
        "('2024-02-03', 'I', 'T1', 'Cruz', 'ROOMS', '4010', 'Room and Board', 0, 1500000),"
        "('2024-02-03', 'O', 'T2', 'Lim', 'ROOMS', '4010', 'Room and Board', 0, 250000),"
        "('2024-02-04', 'O', 'T3', 'Tan', 'LABORATORY', '4010', 'Room and Board', 0, 420000),"
        "('2024-03-01', 'I', 'T4', 'Go', 'ROOMS', '4010', 'Room and Board', 0, 990000);"));
    open();
    // The preparation follows the inserts, since V4 must already be in the ledger for February's
    // figures to include the equipment.
    prepare(QDate(2024, 2, 1));
    struct Case {
        const char *control, *dialog;
        std::function<void(QDialog *)> drive;
        std::vector<const char *> shows, hides;
    };
    // The figures can be followed by hand. February: 800.00 less 1,470.75 is -670.75, and less
    // 300.00 of equipment -970.75. The quarter's expenses are 1,470.75 + 99.99 = 1,570.74, giving
    // -770.74 and -1,070.74. Cash: 5,000.00 + 800.00 - 500.00 = 5,300.00.
    const std::vector<Case> cases = {
        {"mnuIEE_AsOf", nullptr, {},
         {"STATEMENT OF INCOME, EXPENSES AND EXPENDITURES", "As of 29 February 2024", "INCOME",
          "4010 Room and Board 800.00", "Total INCOME 800.00", "5020 Supplies Expense 1,470.75",
          "Total EXPENSES 1,470.75", "1500 Medical Equipment 300.00", "Total EXPENDITURES 300.00",
          "EXCESS (DEFICIENCY) OF INCOME OVER EXPENSES -670.75",
          "EXCESS (DEFICIENCY) OF INCOME OVER EXPENSES AND EXPENDITURES -970.75"},
         {"99.99", "Fund Balance"}},
        {"mnuIEE_Period", "frmSelectPeriod", pickMonth(QDate(2024, 3, 1)),
         {"For the month of March 2024", "5020 Supplies Expense 99.99",
          "EXCESS (DEFICIENCY) OF INCOME OVER EXPENSES -99.99"},
         {"800.00", "Medical Equipment"}},
        {"mnuIEE_Quarter", "frmSelectQuarter", pickQuarter("2024", 1),
         {"For the quarter 1 of 2024", "4010 Room and Board 800.00", "5020 Supplies Expense 1,570.74",
          "EXCESS (DEFICIENCY) OF INCOME OVER EXPENSES -770.74",
          "EXCESS (DEFICIENCY) OF INCOME OVER EXPENSES AND EXPENDITURES -1,070.74"},
         {}},
        {"mnuISCashRecon", nullptr, {},
         {"CASH RECONCILIATION", "FOR THE SECOND MONTH ENDED FEBRUARY, 2024", "End of FEBRUARY",
          "1010 Cash in Bank 5,000.00 800.00 500.00 5,300.00", "Total cash 5,000.00 800.00 500.00 5,300.00"},
         {"Accounts Payable"}},
        {"mnuISCompInc", "frmSelectRange",
         [](QDialog *d) {
             // Only the upper end is typed; the lower one stays at the prepared February, which
             // gives the range from February to March.
             auto *r = static_cast<frmSelectRange *>(d);
             r->txtAPV[1]->setFocus();
             r->txtAPV[1]->selectAll();
             QTest::keyClicks(r->txtAPV[1], QStringLiteral("202403"));
             r->cmdOption[0]->click();
         },
         {"STATEMENTS OF COMPREHENSIVE INCOME", "For the periods February 2024 to March 2024", "REVENUES",
          "4010 Room and Board 800.00", "5020 Supplies Expense 1,570.74", "Total EXPENSES 1,570.74",
          "NET INCOME (LOSS) AND TOTAL COMPREHENSIVE INCOME -770.74"},
         {"Medical Equipment"}},
        {"mnuISDailyRevReport", "frmSelectPeriod", pickMonth(QDate(2024, 2, 1)),
         {"DAILY REVENUE REPORT", "February 3, 2024", "ROOMS 150.00 25.00 175.00", "Total 02/03/2024 150.00 25.00 175.00",
          "February 4, 2024", "LABORATORY 0.00 42.00 42.00", "Total for the period 150.00 67.00 217.00"},
         {"99.00"}},
    };
    // Taken after the preparation, so that only boxes raised by the printing count.
    const size_t boxes = ui.boxes().size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        if (c.dialog)
            ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        // The second argument is given in this test alone, the one that reads the printed text.
        const Seen s = run(QString::fromLatin1(c.control), true);
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(s.text, QString::fromLatin1(line))) << line << "\n" << s.text.toStdString();
        // What must be absent is mostly another month's figure, such as March's 99.99 on
        // February's statement, or an account the statement leaves out, such as equipment under
        // comprehensive income.
        for (const char *line : c.hides)
            EXPECT_FALSE(holds(s.text, QString::fromLatin1(line))) << line;
    }
    EXPECT_EQ(ui.boxes().size(), boxes) << ui.boxes().back().text.toStdString();
}

} // namespace orltest_test_nonprofit
