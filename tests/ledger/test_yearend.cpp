// The year dialog: its year check, the general ledger and beginning balances
// of a year as printed, the posting of the forwarded balances and the
// year-end closing with what each refuses, and the dialog staying open.
#include "ledger/LedgerFixture.h"

#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "ledger/frmBegBalanceYear.h"
#include "ledger/frmRepYear.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orltest_test_yearend {

using orltest_ledger::LedgerTest;

// Drives the year dialog through the ledger window's items and checks the printouts, the boxes and
// the rows left in GL. run() triggers an item, lets the test work in the open dialog, then cancels
// it; expectViewer() catches a printout and sums() reads the ledger back. Boxes and viewers must
// be announced before the click that raises them. The retained-earnings account and the year type
// are globals of module1 that the tests change on the way, while the fiscal and two-workstation
// tests also call the stored procedures directly.
class YearDialog : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since account 3100 goes into its books. The window is made
        // last, when the account and the year type are in place.
        LedgerTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('3100', 'Retained Earnings', 'EQ');"));
        module1::RetainedEarning = QStringLiteral("3100");
        module1::YearType = QStringLiteral("CALENDAR");
        gl = std::make_unique<frmGL>();
    }
    void TearDown() override
    {
        // The window and the current report are let go before the base class takes down what they
        // were working with.
        gl.reset();
        module1::CurrentReport.reset();
        LedgerTest::TearDown();
    }
    // The dialog of the item, driven by `drive`, then closed by Cancel.
    void run(const char *control, std::function<void(frmRepYear &)> drive)
    {
        // Capturing by reference is sound here because the dialog opens and closes within
        // trigger() below, while run() and its arguments are still alive.
        ui.expectModal(QStringLiteral("frmRepYear"), [&](QDialog *d) {
            auto *y = static_cast<frmRepYear *>(d);
            drive(*y);
            // The dialog stays open after printing, posting or refusing, so it has to be cancelled
            // here; otherwise trigger() would not return.
            orltest::clickOn(y->cmdOption[1]);
        });
        gl->item(QString::fromLatin1(control))->trigger();
        // Fails when the dialog, or a box the test announced inside it, never came up.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Types and nothing more. A test that needs the year box to be left presses Tab itself, as the
    // one for a single account's ledger does.
    static void typeYear(frmRepYear &y, const QString &text) { orltest::typeInto(y.txtYear, text); }
    // The viewer of the next printout: its caption and the printed text.
    void expectViewer(QString &caption, QString &text)
    {
        // The caller's two strings are held by reference until the viewer opens, so they must
        // still be in scope at the click that prints.
        ui.expectModal(QStringLiteral("frmReportViewer"), [&, this](QDialog *d) {
            caption = d->windowTitle();
            // The text is rendered afresh from the current report, not read off the viewer.
            // simplified() turns each run of blanks and line ends into one space, which is why a
            // row can be looked for as "Total 1010 5,800.00 500.00".
            text = module1::CurrentReport->render(db.cn()).text().simplified();
            // Closes the viewer, so that the click which opened it can return to the test.
            d->reject();
        });
    }
    // Gives "debit:credit" in the stored ten-thousandths: "7707400:0" is a debit of 770.74. The
    // condition is pasted into the statement as it stands, so it must be valid SQL written in the
    // test.
    QString sums(const char *where)
    {
        // SUM over no rows is null, and null would swallow the whole joined text; COALESCE makes
        // an empty selection read "0:0".
        return db.scalar(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) || ':' || COALESCE(SUM(Credit), 0) FROM GL WHERE ") +
                         QString::fromLatin1(where));
    }
    // Held by pointer so that a test can make the window anew after changing the user's grants.
    std::unique_ptr<frmGL> gl;
};

// Tries both sides of each limit: 1998 and 10000 are refused, 1999 and 9999 print. One dialog
// takes all the tries, so a refusal must leave it usable.
TEST_F(YearDialog, AYearIsFourDigitsFrom1999To9999)
{
    run("mnuBegBal1", [&](frmRepYear &y) {
        EXPECT_EQ(y.windowTitle(), QStringLiteral("Report Year"));
        // The beginning balances are printed for all accounts, so the account box is not offered.
        EXPECT_FALSE(y.txtAcct->isVisible());
        // The last text starts with a good year: the box has to be judged as a whole, not by its
        // first four digits.
        for (const char *typed : {"1998", "20001", "10000", "", "abc", "2024'--"}) {
            SCOPED_TRACE(typed);
            // Announced before the click, because the box is modal and has to be answered while
            // the click is still being handled.
            ui.expectBox(QStringLiteral("Invalid Year!"));
            typeYear(y, QString::fromLatin1(typed));
            orltest::clickOn(y.cmdOption[0]);
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            // After a refusal the cursor is back in the year box, ready for another try.
            EXPECT_TRUE(y.txtYear->hasFocus());
        }
        // The fixture puts no balances into these two years; the report must still come up, headed
        // with the year typed.
        for (const char *typed : {"1999", "9999"}) {
            QString caption, text;
            expectViewer(caption, text);
            typeYear(y, QString::fromLatin1(typed));
            orltest::clickOn(y.cmdOption[0]);
            EXPECT_TRUE(ui.done()) << typed << ' ' << ui.pending().toStdString();
            EXPECT_EQ(caption, QStringLiteral("Beginning Balances"));
            EXPECT_TRUE(text.contains(QStringLiteral("For the Year ") + QString::fromLatin1(typed)));
        }
    });
}

TEST_F(YearDialog, TheLedgerOfAYearForOneAccountOrAllAndItsBeginningBalances)
{
    // Holds the locale fixed for a test that compares amounts as printed text, thousands comma and
    // decimal point included.
    orltest::LocaleScope scope("en_US");
    // Item 0 asks for an account besides the year; item 1 below prints the whole ledger and keeps
    // the account box hidden.
    run("mnuGL(0)", [&](frmRepYear &y) {
        EXPECT_TRUE(y.txtAcct->isVisible());
        EXPECT_TRUE(y.cmdAcct->isVisible());
        typeYear(y, QStringLiteral("2024"));
        // Leaves the year box the way a user would before going on to the account.
        QTest::keyClick(y.txtYear, Qt::Key_Tab);
        orltest::typeInto(y.txtAcct, QStringLiteral("1010"));
        QString caption, text;
        expectViewer(caption, text);
        orltest::clickOn(y.cmdOption[0]);
        EXPECT_EQ(caption, QStringLiteral("GL Report"));
        EXPECT_TRUE(text.contains(QStringLiteral("For the Year 2024"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Total 1010 5,800.00 500.00"))) << text.toStdString();
        // The title of another account must be missing, which shows that the printout was narrowed
        // to 1010.
        EXPECT_FALSE(text.contains(QStringLiteral("Supplies Expense")));
        // The dialog stays for another run.
        EXPECT_TRUE(y.isVisible());
    });
    // With every account printed, the grand total must show the same amount on both sides,
    // 7,870.74.
    run("mnuGL(1)", [&](frmRepYear &y) {
        EXPECT_FALSE(y.txtAcct->isVisible());
        typeYear(y, QStringLiteral("2024"));
        QString caption, text;
        expectViewer(caption, text);
        orltest::clickOn(y.cmdOption[0]);
        EXPECT_TRUE(text.contains(QStringLiteral("Total 5020 1,570.74 0.00"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Total 7,870.74 7,870.74"))) << text.toStdString();
    });
    // 12345000 is 1,234.50 on each side of 2025. The 9,999.00 of 2024 is there to be left out: it
    // would show up if the report ignored the year typed.
    db.exec(QStringLiteral("INSERT INTO BegBalance (Period, Year, Acct, Code, Debit, Credit) VALUES "
                           "('', '2025', '1010', '1010', 12345000, 0), ('', '2025', '3000', '3000', 0, 12345000),"
                           "('', '2024', '1010', '1010', 99990000, 0);"));
    run("mnuBegBal1", [&](frmRepYear &y) {
        typeYear(y, QStringLiteral("2025"));
        QString caption, text;
        expectViewer(caption, text);
        orltest::clickOn(y.cmdOption[0]);
        EXPECT_EQ(caption, QStringLiteral("Beginning Balances"));
        EXPECT_TRUE(text.contains(QStringLiteral("1010 Cash in Bank 1,234.50 0.00"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Total 1,234.50 1,234.50"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("9,999.00")));
    });
}

// Takes one dialog through a declined posting, an unbalanced one, a good one and a repeated one,
// then checks that the posted balances can no longer be edited.
TEST_F(YearDialog, ForwardedBalancesPostOnceAndOnlyWhenTheyBalance)
{
    // The ledger's rows start in 2024: that is the year balances are forwarded into.
    db.exec(QStringLiteral("INSERT INTO BegBalance (Period, Year, Acct, Code, Debit, Credit) VALUES "
                           "('', '2024', '1010', '1010', 12345000, 0), ('', '2024', '3000', '3000', 0, 12340000);"));
    // The books start out unbalanced: a debit of 1,234.50 against a credit of 1,234.00, so 0.50 is
    // lacking until the update further down.
    run("mnuBegBal2", [&](frmRepYear &y) {
        typeYear(y, QStringLiteral("2024"));
        // No runs nothing.
        ui.expectBox(QStringLiteral("Proceed with Posting Forwarded Balances for the Year 2024 ?"), orl::forms::No);
        orltest::clickOn(y.cmdOption[0]);
        // Both boxes are announced before the single click, since the refusal follows the Yes
        // within it. The beginning of the question is enough here; its full text was checked with
        // the No above.
        ui.expectBox(QStringLiteral("Proceed with Posting Forwarded Balances"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("The beginning balances of 2024 do not balance."));
        orltest::clickOn(y.cmdOption[0]);
        // The last box is read next, so the test stops here if it did not come. ASSERT leaves only
        // this lambda; run() still cancels the dialog.
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // A refusal of the books: its own words, and the dialog goes on.
        EXPECT_EQ(ui.boxes().back().text, QStringLiteral("The beginning balances of 2024 do not balance."));
        EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_FALSE(ui.programEnded());
        // Neither the No nor the refused posting may have left a row of forwarded balances.
        EXPECT_EQ(sums("BatchType = 'FB'"), QStringLiteral("0:0"));
        // Corrected behind the open dialog's back: the next click must read the balances anew.
        db.exec(QStringLiteral("UPDATE BegBalance SET Credit = 12345000 WHERE Year = '2024' AND Code = '3000';"));
        ui.expectBox(QStringLiteral("Proceed with Posting Forwarded Balances"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("Post successful! Press OK to continue."));
        orltest::clickOn(y.cmdOption[0]);
        // The same year again, now balanced and posted: the repeat is refused.
        ui.expectBox(QStringLiteral("Proceed with Posting Forwarded Balances"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("The forwarded balances of 2024 were already posted."));
        orltest::clickOn(y.cmdOption[0]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
    });
    // Forwarded balances go into the year's first month. A single 12345000 on each side shows that
    // the repeat added nothing.
    EXPECT_EQ(sums("BatchType = 'FB' AND Period = '202401'"), QStringLiteral("12345000:12345000"));
    // One row for each of the two accounts, both under the name of the user who posted.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE BatchType = 'FB' AND PostedBy = 'TESTER'")),
              QStringLiteral("2"));
    // Once forwarded, the year's beginning balances stay as they were posted.
    frmBegBalanceYear w;
    // Loaded by hand before it is shown, since the form is used here without the ledger window
    // that would open it.
    w.Form_Load();
    w.show();
    w.activateWindow();
    // Keys need a focused box in an active window, so the test stops if the window does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    orltest::typeInto(w.txtYear, QStringLiteral("2024"));
    // Enter settles the year before the save is tried.
    QTest::keyClick(w.txtYear, Qt::Key_Return);
    ui.expectBox(QStringLiteral("Do you want to save details?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("The balances forwarded to 2024 are already posted; its beginning balances can no longer be changed."));
    orltest::clickOn(w.cmdOption[0]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The refused save must not be recorded as a change either.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog")), QStringLiteral("0"));
}

// Checks who may close a year, then takes one dialog through an empty account, a No, the closing
// itself and a second attempt. The ledger is inspected afterwards.
TEST_F(YearDialog, TheYearEndClosingClosesIncomeAndExpensesIntoRetainedEarningsOnce)
{
    // Dropped and made again around each grant, because the item's state is checked on a window
    // opened under those rights.
    gl.reset();
    grant({QStringLiteral("GL"), QStringLiteral("AV")});
    gl = std::make_unique<frmGL>();
    // With both grants the closing is disabled, and with GL alone it is enabled, so the second
    // grant takes away rather than adds.
    EXPECT_FALSE(gl->item(QStringLiteral("mnuYear(0)"))->isEnabled());
    grant({QStringLiteral("GL")});
    gl = std::make_unique<frmGL>();
    // Stops here if the item is disabled: triggering a disabled action does nothing, and
    // everything below would fail for that reason alone.
    ASSERT_TRUE(gl->item(QStringLiteral("mnuYear(0)"))->isEnabled());
    run("mnuYear(0)", [&](frmRepYear &y) {
        EXPECT_EQ(y.windowTitle(), QStringLiteral("Year End Closing"));
        EXPECT_EQ(y.lblNote->text(), QStringLiteral("Enter Year to close."));
        typeYear(y, QStringLiteral("2024"));
        // Kept whole in one place because all four attempts below must ask exactly this.
        const QString question = QStringLiteral(
            "Please run Financial Report Preparation for the last period of the year first. If it has been done, do "
            "you wish to proceed with year end closing procedure for the year 2024 ?");
        // Emptied while the dialog is open, so the account has to be looked at when the closing
        // runs, not when the dialog opens.
        module1::RetainedEarning.clear();
        ui.expectBox(question, orl::forms::Yes);
        ui.expectBox(QStringLiteral("The retained-earnings account is empty."));
        orltest::clickOn(y.cmdOption[0]);
        module1::RetainedEarning = QStringLiteral("3100");
        ui.expectBox(question, orl::forms::No);
        orltest::clickOn(y.cmdOption[0]);
        // Neither the attempt without an account nor the No may have written a closing row.
        EXPECT_EQ(sums("BatchType = 'YE'"), QStringLiteral("0:0"));
        // A year closes only when the books of its months are closed; the fiscal test below shows
        // the refusal when one is still open.
        orltest_ledger::closeEveryMonth(db.cn(), 2024);
        ui.expectBox(question, orl::forms::Yes);
        ui.expectBox(QStringLiteral("Post successful! Press OK to continue."));
        orltest::clickOn(y.cmdOption[0]);
        // A second Yes for the same year must be refused and add no rows to those counted below.
        ui.expectBox(question, orl::forms::Yes);
        ui.expectBox(QStringLiteral("The year 2024 is already closed."));
        orltest::clickOn(y.cmdOption[0]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    });
    // Every income and expense account and cost center of 2024 is at zero,
    // the loss of 770.74 is in retained earnings, and the ledger balances.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT g.Code, COALESCE(g.Dept, '') FROM GL g JOIN ACCTCODE a ON a.Code = g.Code "
                                       "WHERE substr(g.Period, 1, 4) = '2024' AND a.Type IN ('IN', 'EX') "
                                       "GROUP BY g.Code, COALESCE(g.Dept, '') HAVING SUM(g.Debit) <> SUM(g.Credit))")),
              QStringLiteral("0"));
    // Expenses of 1,570.74 against income of 800.00 leave a loss of 770.74, stored as 7707400. A
    // loss is a debit to retained earnings, and the closing sits in the year's last month.
    EXPECT_EQ(sums("BatchType = 'YE' AND Code = '3100' AND Period = '202412'"), QStringLiteral("7707400:0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM GL")), QStringLiteral("0"));
    // Counted in all and then by user: both giving four means every closing row carries the name
    // of whoever closed the year.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE BatchType = 'YE'")), QStringLiteral("4"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE BatchType = 'YE' AND PostedBy = 'TESTER'")),
              QStringLiteral("4"));
    // A closed year takes no forwarding either.
    db.exec(QStringLiteral("INSERT INTO BegBalance (Period, Year, Acct, Code, Debit, Credit) VALUES "
                           "('', '2024', '1010', '1010', 100, 0), ('', '2024', '3000', '3000', 0, 100);"));
    // The two balances of 100 agree, so the refusal can only be due to the closed year.
    run("mnuBegBal2", [&](frmRepYear &y) {
        typeYear(y, QStringLiteral("2024"));
        ui.expectBox(QStringLiteral("Proceed with Posting Forwarded Balances"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("The year 2024 is already closed."));
        orltest::clickOn(y.cmdOption[0]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    });
}

// Checks that the ledger printout, the closing, the reopening of a month and the year to date all
// follow the fiscal year's dates and not the calendar. It closes fiscal 2024 and then 2025, each
// time passing the procedure the year after the one being closed.
TEST_F(YearDialog, AFiscalSiteClosesTheTwelveMonthsOfItsFiscalYear)
{
    // A fiscal year is labelled by the year in which it ends: 2024 runs from July 2023 to June
    // 2024. The year type is set in the database here and in module1 for the dialog further down.
    db.exec(QStringLiteral("UPDATE SYS SET YearType = 'FISCAL';"
                           "INSERT INTO FiscalYears (FiscalYear, StartDate, EndDate) VALUES "
                           "('2024', '2023-07-01', '2024-06-30'), ('2025', '2024-07-01', '2025-06-30');"));
    // Closes the AP, CDB, CR, AR and JV books of a number of months in a row: July 2023 and 6
    // closes 202307 to 202312. A refusal throws and ends the test.
    auto closeMonths = [&](const QDate &from, int count) {
        // The count is compared before it is lowered, so 6 gives six rounds and 0 gives none.
        for (QDate d = from; count-- > 0; d = d.addMonths(1)) {
            const QString p = d.toString(QStringLiteral("yyyyMM"));
            db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {p});
            db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {p});
            for (const char *book : {"CR", "AR", "JV"})
                db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {p, QString::fromLatin1(book)});
        }
    };
    // Runs a procedure that is meant to be refused and returns its words for comparison. Any other
    // database error fails the check on refusal(), and a call that goes through returns a text no
    // expectation matches.
    auto refusal = [&](const QVariantList &values, const char *procedure) {
        try {
            db.cn().Call(QString::fromLatin1(procedure), values);
        } catch (const orl::AppError &e) {
            EXPECT_TRUE(e.refusal());
            return e.description();
        }
        return QStringLiteral("(not refused)");
    };
    // The ledger of a fiscal year is its twelve months, whatever its label.
    module1::YearType = QStringLiteral("FISCAL");
    // A label far from its dates: 2030 covers March 2024 to February 2025. The ledger must
    // therefore show March's 99.99 of supplies and leave out the 1,120.00 from before it.
    db.exec(QStringLiteral("INSERT INTO FiscalYears (FiscalYear, StartDate, EndDate) VALUES ('2030', '2024-03-01', '2025-02-28');"));
    run("mnuGL(1)", [&](frmRepYear &y) {
        typeYear(y, QStringLiteral("2030"));
        QString caption, text;
        expectViewer(caption, text);
        orltest::clickOn(y.cmdOption[0]);
        EXPECT_TRUE(text.contains(QStringLiteral("Total 5020 99.99 0.00"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("1,120.00"))) << text.toStdString();
    });
    // Removed before any closing, because its months overlap those of the fiscal years 2024 and
    // 2025.
    db.exec(QStringLiteral("DELETE FROM FiscalYears WHERE FiscalYear = '2030';"));
    // June's credit of 4010 is the fiscal year's, before its closing (a debit
    // beside it keeps the year's result as it was): a journal batch of June,
    // closed with its month.
    db.exec(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted) VALUES "
                           "('JV-0624', '2024-06-20', '202406', 'JV', 'Room charges', 0);"
                           "INSERT INTO JVDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) VALUES "
                           "('JV-0624', 1, '202406', '4010', '', 'Room charges', 0, 10000), "
                           "('JV-0624', 2, '202406', '4010', '', 'Room charges', 10000, 0);"
                           "UPDATE JV SET Posted = 1 WHERE Batch = 'JV-0624';"));
    // Calendar 2024 closed would do, but the fiscal year 2024 starts in July 2023.
    orltest_ledger::closeEveryMonth(db.cn(), 2024, 6);
    // The argument 2025 closes fiscal year 2024. Its first half lies in 2023 and is still open,
    // and the refusal names the first open book.
    EXPECT_EQ(refusal({2025, QStringLiteral("3100")}, "sp_YearEndClose"), QStringLiteral("AP of July 2023 is still open."));
    // July to December 2023 complete the twelve months, so the same closing now goes through.
    closeMonths(QDate(2023, 7, 1), 6);
    db.cn().Call(QStringLiteral("sp_YearEndClose"), {2025, QStringLiteral("3100"), QStringLiteral("TESTER")});
    // The closing belongs to the last day of the fiscal year, 30 June 2024. The amount is still
    // 770.74, as June's 1.00 was both credited and debited.
    EXPECT_EQ(sums("BatchType = 'YE' AND Code = '3100' AND Period = '202406' AND TransDate = '2024-06-30'"),
              QStringLiteral("7707400:0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE BatchType = 'YE' AND Period <> '202406'")),
              QStringLiteral("0"));
    // March is in the closed fiscal year; July opens the next one.
    EXPECT_EQ(refusal({QStringLiteral("202403"), QStringLiteral("AP")}, "sp_UnpostBook"),
              QStringLiteral("The year 2024 is closed; its months can no longer be closed or reopened."));
    // July 2024 lies past the closed year, so its books can be closed and its AP reopened. Neither
    // call is expected to be refused; an exception would fail the test.
    closeMonths(QDate(2024, 7, 1), 1);
    db.cn().Call(QStringLiteral("sp_UnpostBook"), {QStringLiteral("202407"), QStringLiteral("AP")});
    // The year to date of a month runs from its fiscal year's first month:
    // August's journal alone, not February's room charges of the year before.
    db.exec(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted) VALUES "
                           "('JV-0824', '2024-08-20', '202408', 'JV', 'Room charges', 0);"
                           "INSERT INTO JVDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) VALUES "
                           "('JV-0824', 1, '202408', '4010', '', 'Room charges', 0, 20000), "
                           "('JV-0824', 2, '202408', '1010', '', 'Cash', 20000, 0);"));
    db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {QStringLiteral("202408"), QStringLiteral("JV")});
    // The year to date is read from FinanceBalance, which the preparation fills, so it runs after
    // August's journal is posted.
    db.cn().Call(QStringLiteral("sp_PrepareFinance"), {QStringLiteral("202408")});
    // August's 2.00 alone. Counting from January would bring in February's 800.00 and give
    // 8020000.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT YTDCredit FROM FinanceBalance WHERE Period = '202408' AND Code = '4010'")),
              QStringLiteral("20000"));
    // Past the last fiscal year's row the months open the next fiscal year,
    // not the calendar year of the same label.
    closeMonths(QDate(2024, 7, 1), 12);
    // Closes fiscal 2025. The twelve months closed just before include July 2024 again, because
    // its AP had been reopened above.
    db.cn().Call(QStringLiteral("sp_YearEndClose"), {2026, QStringLiteral("3100"), QStringLiteral("TESTER")});
    // June 2025 is the last month of the year just closed, and so is locked with it.
    EXPECT_EQ(refusal({QStringLiteral("202506"), QStringLiteral("AP")}, "sp_UnpostBook"),
              QStringLiteral("The year 2025 is closed; its months can no longer be closed or reopened."));
    // July 2025 has no row in FiscalYears, yet it must count as the start of the next year and
    // stay free to be closed and reopened.
    closeMonths(QDate(2025, 7, 1), 1);
    db.cn().Call(QStringLiteral("sp_UnpostBook"), {QStringLiteral("202507"), QStringLiteral("AP")});
    // Fiscal 2026 begins with July 2025, whose AP was reopened a line earlier, and that is the
    // first open book the closing meets.
    EXPECT_EQ(refusal({2027, QStringLiteral("3100")}, "sp_YearEndClose"), QStringLiteral("AP of July 2025 is still open."));
}

// The second closing comes from another connection than the first, so what stops it has to be in
// the books and not in the program's memory. The calls follow one another; they do not overlap.
TEST_F(YearDialog, TwoWorkstationsClosingTheSameYearCloseItOnce)
{
    // A second connection under its own name, opened on the same books as the fixture's.
    orl::db::Connection other(QStringLiteral("orl-yearend-other"));
    db.openAnother(other);
    orltest_ledger::closeEveryMonth(db.cn(), 2024);
    other.Call(QStringLiteral("sp_YearEndClose"), {2025, QStringLiteral("3100")});
    // The fixture's connection has to see what the other one wrote and refuse.
    EXPECT_THROW(db.cn().Call(QStringLiteral("sp_YearEndClose"), {2025, QStringLiteral("3100")}), orl::AppError);
    // Four rows, as after a single closing; a repeat would have added to them.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE BatchType = 'YE'")), QStringLiteral("4"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM GL")), QStringLiteral("0"));
}

} // namespace orltest_test_yearend

namespace orltest_test_yearend {

// The demo books open on a balanced year already forwarded into the ledger,
// with a budget: the first balance sheet of the year shows the hospital's
// cash, its bank accounts and its building, and the year is forwarded once.
TEST(YearDemo, TheDemoYearForwardsItsBalancedBeginningBalances)
{
    orltest::TestDb demo(true);
    // The demo books are laid out for the current year, so the test takes it from the clock
    // instead of naming one.
    const QString year = QString::number(QDate::currentDate().year());
    // 155000000000 in ten-thousandths is 15,500,000.00 on each side.
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT SUM(Debit) || ':' || SUM(Credit) FROM BegBalance WHERE Period = '' AND Year = ?"),
                          {year}),
              QStringLiteral("155000000000:155000000000"));
    // The same totals must stand in the ledger, in seven rows of the year's first month: the demo
    // data arrives already forwarded.
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) || ':' || SUM(Debit) || ':' || SUM(Credit) FROM GL "
                                         "WHERE BatchType = 'FB' AND Period = ?"),
                          {year + QStringLiteral("01")}),
              QStringLiteral("7:155000000000:155000000000"));
    // Forwarding the same year again is refused, so opening the demo books does not leave the
    // posting to be done twice.
    EXPECT_THROW(demo.cn().Call(QStringLiteral("sp_PostForwardedBal"), {year.toInt()}), orl::AppError);
    const QString first = year + QStringLiteral("01");
    // Fills FinanceBalance for January, which the balances below are read from.
    demo.cn().Call(QStringLiteral("sp_PrepareFinance"), {first});
    // The four accounts come to 150,000.00 + 2,350,000.00 + 500,000.00 + 12,500,000.00 =
    // 15,500,000.00, the whole debit side forwarded above. A change to one of these demo balances
    // has to be matched in those totals.
    const struct {
        const char *code;
        const char *balance;
    } accounts[] = {{"1010", "1500000000"}, {"1020", "23500000000"}, {"1022", "5000000000"}, {"1510", "125000000000"}};
    for (const auto &a : accounts)
        EXPECT_EQ(demo.scalar(QStringLiteral("SELECT SUM(Balance) FROM FinanceBalance WHERE Period = ? AND Code = ?"),
                              {first, QString::fromLatin1(a.code)}),
                  QString::fromLatin1(a.balance))
            << a.code;
    // The year's budget over all its rows, 8,040,000.00.
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT SUM(Budget) FROM BUDGET WHERE BYear = ?"), {year}),
              QStringLiteral("80400000000"));
}

} // namespace orltest_test_yearend
