// The ledger's largest amounts: batches that each fit the range of money but
// whose sums in the ledger do not. The preparation of the statements and the
// year-end closing refuse such a month or year with a message; nothing is
// written and the program goes on.
#include "ledger/LedgerFixture.h"

#include "ledger/frmRepYear.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "support/Keys.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace orltest_test_ledger_largest_amounts {

using orltest_ledger::LedgerTest;

// Six hundred thousand billion: one batch fits, two on one account do not.
// A line carries at most a trillion less a cent, so a batch holds it in
// many lines.
const char *const kHuge = "6000000000000000000";

class LedgerLargestAmounts : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1020', 'Petty Cash', 'AS'), "
                               "('4020', 'Laboratory Income', 'IN'), ('3100', 'Retained Earnings', 'EQ');"));
        module1::RetainedEarning = QStringLiteral("3100");
        module1::YearType = QStringLiteral("CALENDAR");
    }
    // A balanced JV batch of the month, debits and credits of `raw` in all:
    // a thousand lines each way, each within what one line may carry.
    void batch(const char *no, const char *period, const char *debit, const char *debitDept, const char *credit,
               const char *raw)
    {
        const QString p = QString::fromLatin1(period);
        const QVariant each = QVariant::fromValue<qint64>(QByteArray(raw).toLongLong() / 1000);
        const QString lines = QStringLiteral(
            "INSERT INTO JVDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "SELECT ?, i + ?, ?, ?, ?, 'Large', ?, ? FROM n");
        db.cn().Execute(lines, {QString::fromLatin1(no), 0, p, QString::fromLatin1(debit), QString::fromLatin1(debitDept),
                                each, 0});
        db.cn().Execute(lines, {QString::fromLatin1(no), 1000, p, QString::fromLatin1(credit), QString(), 0, each});
        db.cn().Execute(QStringLiteral("INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted, Cancelled) "
                                       "VALUES (?, ?, ?, 'JV', 'Large', 0, 0)"),
                        {QString::fromLatin1(no), p.left(4) + u'-' + p.mid(4, 2) + QStringLiteral("-15"), p});
    }
    // Reopens March to December of 2024 and removes the large batches.
    void reset()
    {
        db.exec(QStringLiteral("DELETE FROM GL WHERE Period >= '202403' AND NOT (Period = '202403' AND BatchType = 'AP'); "
                               "DELETE FROM JVDT WHERE Batch IN ('J5', 'J6'); DELETE FROM JV WHERE Batch IN ('J5', 'J6'); "
                               "DELETE FROM FinanceBalance;"));
    }
    QString ledger() { return db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(MAX(ID), 0) FROM GL")); }
    QString prepared()
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM FinanceBalance")) + u'|' +
               db.scalar(QStringLiteral("SELECT COALESCE(rptpdStart, '') || ' ' || COALESCE(rptpdEnd, '') FROM SYS"));
    }
};

// The preparation of May: a figure of the statements past the range is
// refused with its message, the window stays, and the month prepared before
// stays the one the reports print.
TEST_F(LedgerLargestAmounts, APreparationPastTheRangeIsRefused)
{
    struct Case {
        const char *what;
        const char *firstPeriod;
    };
    const Case cases[] = {
        {"the month's debits of one account", "202405"},
        {"one account's balance over two months", "202404"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        batch("J5", c.firstPeriod, "1010", "", "4010", kHuge);
        batch("J6", "202405", "1010", "", "4020", kHuge);
        orltest_ledger::closeEveryMonth(db.cn(), 2024, 5);
        db.cn().Execute(QStringLiteral("UPDATE SYS SET rptpdStart = '202402', rptpdEnd = '202402'"));
        module1::rptpdStart = module1::rptpdEnd = QStringLiteral("202402");
        const QString before = prepared();
        frmGL gl;
        bool refused = false;
        ui.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
            auto *p = static_cast<frmEntPeriod *>(d);
            p->dtpPeriod->setDate(QDate(2024, 5, 1));
            const size_t boxes = ui.boxes().size();
            ui.expectBox(QString());
            orltest::clickOn(p->cmdOption0);
            refused = ui.boxes().size() == boxes + 1 &&
                      ui.boxes().back().text.contains(QStringLiteral("past the range"));
            EXPECT_TRUE(refused) << (ui.boxes().empty() ? std::string() : ui.boxes().back().text.toStdString());
            if (p->isVisible())
                orltest::clickOn(p->cmdOption1);
        });
        gl.item(QStringLiteral("mnuEnter(0)"))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error")) << ui.boxes().back().text.toStdString();
        EXPECT_EQ(prepared(), before);
        EXPECT_EQ(module1::rptpdEnd, QStringLiteral("202402"));
    }
}

// The year-end closing of 2024: a year whose result, or one account's
// balance, is past the range is refused with its message and the ledger
// keeps no row of it; the year stays open.
TEST_F(LedgerLargestAmounts, AYearEndClosingPastTheRangeIsRefused)
{
    struct Case {
        const char *what;
        const char *secondCredit;
    };
    const Case cases[] = {{"the year's result", "4020"}, {"one income account", "4010"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        batch("J5", "202405", "1010", "", "4010", kHuge);
        batch("J6", "202405", "1020", "", c.secondCredit, kHuge);
        orltest_ledger::closeEveryMonth(db.cn(), 2024);
        const QString before = ledger();
        frmGL gl;
        ui.expectModal(QStringLiteral("frmRepYear"), [&](QDialog *d) {
            auto *y = static_cast<frmRepYear *>(d);
            orltest::typeInto(y->txtYear, QStringLiteral("2024"));
            ui.expectBox(QStringLiteral("Please run Financial Report Preparation"), orl::forms::Yes);
            ui.expectBox(QString());
            orltest::clickOn(y->cmdOption[0]);
            EXPECT_TRUE(y->isVisible());
            orltest::clickOn(y->cmdOption[1]);
        });
        gl.item(QStringLiteral("mnuYear(0)"))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error")) << ui.boxes().back().text.toStdString();
        EXPECT_EQ(ledger(), before);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GLYearPosting WHERE Kind = 'YE'")), u"0");
    }
}

} // namespace orltest_test_ledger_largest_amounts
