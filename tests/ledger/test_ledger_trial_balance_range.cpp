// The trial balance of a prepared month whose figures each fit the range of
// money per account and cost center, but whose sums in the printout (an
// account over its cost centers, the totals of the columns) do not.
#include "ledger/ReportFixture.h"
#include "platform/base/AppError.h"
#include "platform/forms/Seam.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"

namespace orltest_test_ledger_trial_balance_range {

class LedgerTrialBalanceRange : public orltest_ledger_reports::LedgerReportTest {
protected:
    void SetUp() override
    {
        LedgerReportTest::SetUp();
        grant({QStringLiteral("GL")});
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1020', 'Petty Cash', 'AS'), "
                               "('4020', 'Laboratory Income', 'IN');"));
    }
    // A balanced JV batch of May 2024: one debit and one credit of six
    // hundred thousand billion, which one account holds once but not twice.
    void batch(const char *no, const char *debit, const char *dept, const char *credit)
    {
        // A line carries at most a trillion less a cent: a thousand lines
        // each way make the batch.
        const QVariant each = QVariant::fromValue<qint64>(Q_INT64_C(6000000000000000000) / 1000);
        const QString lines = QStringLiteral(
            "INSERT INTO JVDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "SELECT ?, i + ?, '202405', ?, ?, 'Large', ?, ? FROM n");
        db.cn().Execute(lines, {QString::fromLatin1(no), 0, QString::fromLatin1(debit), QString::fromLatin1(dept), each, 0});
        db.cn().Execute(lines, {QString::fromLatin1(no), 1000, QString::fromLatin1(credit), QString(), 0, each});
        db.cn().Execute(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted, Cancelled) "
                                       "VALUES (?, '2024-05-15', '202405', 'JV', 'Large', 0, 0)"),
                        {QString::fromLatin1(no)});
    }
};

// Row = the two debits of May (account and cost center) -> the trial
// balance of May says in a message why it cannot show the month and shows no
// viewer; it never shows the "Application Error" box.
TEST_F(LedgerTrialBalanceRange, ATrialBalancePastTheRangeSaysSo)
{
    struct Case {
        const char *what, *secondDebit, *secondDept;
    };
    const Case cases[] = {{"one account over two cost centers", "1010", "D2"},
                          {"the total of the month's debits", "1020", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM GL WHERE Period >= '202404'; DELETE FROM JVDT WHERE Batch IN ('J5', 'J6'); "
                               "DELETE FROM JV WHERE Batch IN ('J5', 'J6'); DELETE FROM FinanceBalance;"));
        batch("J5", "1010", "D1", "4010");
        batch("J6", c.secondDebit, c.secondDept, "4020");
        orltest_ledger::closeEveryMonth(db.cn(), 2024, 5);
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
        open();
        prepare(QDate(2024, 5, 1));
        // A total it cannot show is said in a message, once, never as a
        // failure of the program, and no viewer of a part of the month opens.
        ui.expectBox(QStringLiteral("With this amount the total would be too large."));
        const size_t boxes = ui.boxes().size();
        try {
            w->item(QStringLiteral("mnuTrialBalance2"))->trigger();
        } catch (const orl::forms::ProgramEnded &) {
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        for (size_t i = boxes; i < ui.boxes().size(); ++i)
            EXPECT_NE(ui.boxes()[i].title, QStringLiteral("Application Error")) << ui.boxes()[i].text.toStdString();
        EXPECT_FALSE(ui.programEnded());
    }
}

} // namespace orltest_test_ledger_trial_balance_range
