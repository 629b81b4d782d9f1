// The book's "Bank &Reconciliation" printouts: the dialog each item asks,
// the template, values and caption it prints with, the range heading, and
// which failures leave the program running.
#include "books/test_checks_fixture.h"
#include "reports/frmSelectDateBank.h"
#include "reports/frmSelectDateRangeBank.h"
#include "reports/frmSelectPeriodBank.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace orltest_test_checks_recon {

using orltest_checks::ChecksTest;

// Drives frmCDB's bank reconciliation items and compares what reaches the report viewer with a
// table of expected printouts. Each pass of the first test queues an answer for the item's dialog
// and a viewer capture, then triggers the item, so the queued handlers run while the trigger is
// still in progress. The captured Viewed record is then checked for template, caption, values and
// text. The second test points the reports at an empty folder and compares how the printing calls
// behave when the template is missing.
class CheckRecon : public ChecksTest {};

// Fills the bank fields directly, with no bank listing opened. The account code 1020 comes back in
// the printouts as @GLBank. The printed account title is "Cash in Bank - Harbor", not the
// description set here, so the two texts must not be treated as one value.
void harbor(BankDialog *b)
{
    b->txtBank->setText(QStringLiteral("Harbor Savings"));
    b->BankId = 7;
    b->BankDescription = QStringLiteral("Harbor Savings");
    b->BankAccountCode = QStringLiteral("1020");
}

TEST_F(CheckRecon, EachItemPrintsItsTemplateWithItsValues)
{
    // Stored before the book window is created, so the setting is already in place when the window
    // and its items come up.
    setting("ENABLEDAILYCHECKCLEARING");
    enum Dialog { Month, Day, Range };
    struct Case {
        const char *item;
        Dialog dialog;
        // Day and Range rows fill this in too, but their dialogs are answered with fixed dates and
        // ignore it.
        QDate month;   // the period dialog's month
        const char *file, *caption;
        bool groupTree;
        // Only the names listed are compared, so a printout may carry further values without
        // failing the row.
        std::vector<std::pair<const char *, const char *>> named;   // values by name
        QStringList ordered;   // values by position; empty: not checked
        const char *listed;    // a check the printout lists, or nullptr
        // A check the printout must leave out, or nullptr. Outstanding and cleared rows use 000101
        // and 000105 in opposite roles, so a printout that listed every check would fail.
        const char *unlisted;
    };
    const QString co = QStringLiteral("Saint Orlan Hospital"), ad = QStringLiteral("12 Riverside Road");
    const QString title = QStringLiteral("Cash in Bank - Harbor"), march = QStringLiteral("Month Ending March 31, 2024");
    // Days in the middle of a month, to show that the period comes from the month alone: March 10
    // gives 202403 and a heading ending March 31, and February 10 gives 2024-02-01 to 2024-02-29,
    // the leap day included.
    const QDate mar(2024, 3, 10), feb(2024, 2, 10);
    const std::vector<Case> cases = {
        {"mnuRecon3", Month, mar, "ReconOutstandingChecks.rpt", "Outstanding Checks", false,
         {{"@Period", "202403"}, {"@GLBank", "1020"}, {"ReportRange", "Month Ending March 31, 2024"}}, {}, "000101", "000105"},
        {"mnuRecon4", Month, mar, "ReconClearedChecks.rpt", "Cleared Checks", false, {},
         {co, ad, QStringLiteral("202403"), QStringLiteral("1020"), title, march}, "000105", "000101"},
        {"mnuStaledCheck", Month, mar, "ReconStaledChecks.rpt", "Staled Checks", false, {},
         {co, ad, QStringLiteral("202403"), QStringLiteral("1020"), title, march}, "000102", "000105"},
        {"mnuClearedCheckDate", Range, mar, "ReconClearedChecksDateRange.rpt", "Cleared Checks", true,
         {{"HospitalName", "Saint Orlan Hospital"}, {"HospitalAddress", "12 Riverside Road"}, {"@GLBank", "1020"},
          {"AccountName", "Cash in Bank - Harbor"}, {"ReportRange", "From March 5, 2024 to March 09, 2024"},
          {"@ReportDate1", "2024-03-05"}, {"@ReportDate2", "2024-03-09"}},
         {}, "000105", "000101"},
        {"mnuClearedTransactions", Month, feb, "ReconClearedBankTransactions.rpt", "Cleared Transactions", false,
         {{"@ReportDate1", "2024-02-01"}, {"@ReportDate2", "2024-02-29"}, {"@GLBank", "1020"}}, {}, nullptr, nullptr},
        {"mnuClearedTransactionsRange", Range, mar, "ReconClearedBankTransactions.rpt", "Cleared Transactions", false,
         {{"@ReportDate1", "2024-03-05"}, {"@ReportDate2", "2024-03-09"}}, {}, nullptr, nullptr},
        {"mnuDepositInTransit", Day, mar, "ReconDepositInTransitByDate.rpt", "Deposits in Transit", false,
         {{"@PeriodDate", "2024-03-15"}, {"@GLBank", "1020"}}, {}, nullptr, nullptr},
        {"mnuRecon5", Month, mar, "BankReconReport.rpt", "Bank Recon Report", false, {},
         {co, ad, QStringLiteral("202403"), QStringLiteral("1020"), title, march}, nullptr, nullptr},
    };
    // 000102 staled in March.
    db.exec(QStringLiteral("UPDATE CHECKS SET Date_Adjusted = '2024-03-20', Batch = 'AP-0100' WHERE CVNo = 'CV-0002'"));
    // One window serves all the rows, so each item must also print correctly after the ones before
    // it.
    frmCDB book;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const QDate month = c.month;
        switch (c.dialog) {
        case Month:
            // Queued before the trigger, because a modal dialog holds up the triggering call until
            // it is answered. The name expected here is also what justifies the unchecked cast
            // inside the handler.
            ui.expectModal(QStringLiteral("frmSelectPeriodBank"), [month](QDialog *d) {
                auto *p = static_cast<frmSelectPeriodBank *>(d);
                harbor(p);
                p->dtpReportDate->setDate(month);
                p->cmdOption[0]->click();
            });
            break;
        case Day:
            ui.expectModal(QStringLiteral("frmSelectDateBank"), [](QDialog *d) {
                auto *p = static_cast<frmSelectDateBank *>(d);
                harbor(p);
                p->dtpReportDate->setDate(QDate(2024, 3, 15));
                p->cmdOption[0]->click();
            });
            break;
        case Range:
            ui.expectModal(QStringLiteral("frmSelectDateRangeBank"), [](QDialog *d) {
                auto *p = static_cast<frmSelectDateRangeBank *>(d);
                harbor(p);
                // Both days have a single digit, which brings out the uneven heading: the start
                // prints as "March 5" and the end as "March 09".
                p->dtpReportDateStart->setDate(QDate(2024, 3, 5));
                p->dtpReportDateEnd->setDate(QDate(2024, 3, 9));
                p->cmdOption[0]->click();
            });
            break;
        }
        // Fresh for each row, so the count of one below covers this item's printout alone.
        std::vector<Viewed> seen;
        expectViewer(seen);
        QAction *item = book.item(QString::fromLatin1(c.item));
        // Triggering a disabled QAction does nothing; without this stop the failure would show up
        // only as a dialog that never opened.
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Must stop the test on failure, since the next line reads the first element.
        ASSERT_EQ(seen.size(), 1u);
        const Viewed &v = seen[0];
        EXPECT_EQ(v.file, QString::fromLatin1(c.file));
        EXPECT_EQ(v.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(v.groupTree, c.groupTree);
        for (const auto &[name, value] : c.named)
            EXPECT_EQ(v.values.value(QString::fromLatin1(name)).toString(), QString::fromUtf8(value)) << name;
        // Unlike the named values, the whole list is compared, so order and count matter as well
        // as content.
        if (!c.ordered.isEmpty()) {
            EXPECT_EQ(v.ordered, c.ordered);
        }
        if (c.listed) {
            EXPECT_TRUE(v.text.contains(QString::fromLatin1(c.listed))) << v.text.toStdString();
        }
        if (c.unlisted) {
            EXPECT_FALSE(v.text.contains(QString::fromLatin1(c.unlisted))) << v.text.toStdString();
        }
    }
    // One day: "For" and the day without a leading zero.
    EXPECT_EQ(frmCDB::ClearedChecksRange(QDate(2024, 3, 5), QDate(2024, 3, 5)), QStringLiteral("For March 5, 2024"));
    // Two days take the "From ... to" form, and only the closing day is padded to two digits.
    EXPECT_EQ(frmCDB::ClearedChecksRange(QDate(2024, 3, 5), QDate(2024, 3, 9)),
              QStringLiteral("From March 5, 2024 to March 09, 2024"));
}

TEST_F(CheckRecon, ClearedChecksFailAndGoOnWhileStaledChecksEndTheProgram)
{
    // Holds no report templates, and stays on disk until the test ends because the object removes
    // its folder when destroyed.
    QTemporaryDir empty;
    modReports::SetProgramFolder(empty.path());
    frmCDB book;
    ui.expectBox(QStringLiteral("File not found"));
    // Called directly with the period and account, so no dialog has to be answered before the
    // missing template is met.
    book.PrintClearedChecks(QStringLiteral("202403"), QStringLiteral("1020"));
    ui.expectBox(QStringLiteral("File not found"));
    book.PrintClearedChecksDateRange(QDate(2024, 3, 5), QDate(2024, 3, 9), QStringLiteral("1020"));
    // Has to be asked before the staled checks run, since after them the same question is answered
    // with true.
    EXPECT_FALSE(ui.programEnded());
    // The staled checks go through their menu handler, so the period dialog comes first and the
    // error box after it.
    ui.expectModal(QStringLiteral("frmSelectPeriodBank"), [](QDialog *d) {
        auto *p = static_cast<frmSelectPeriodBank *>(d);
        harbor(p);
        p->dtpReportDate->setDate(QDate(2024, 3, 10));
        p->cmdOption[0]->click();
    });
    ui.expectBox(QStringLiteral("File not found"));
    // Calling the handler directly lets the exception reach this check without passing through
    // Qt's signal delivery. Catching it here also lets the remaining expectations run.
    EXPECT_THROW(book.mnuStaledCheck_Click(), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_checks_recon
