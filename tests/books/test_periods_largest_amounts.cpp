// The beginning balances of a month whose lines each fit the range of money
// but whose debits or credits together do not: posting them refuses with a
// message, the ledger holds nothing of them and the program goes on.
#include "books/PeriodsFixture.h"
#include "support/Keys.h"

#include <QDateEdit>

namespace orltest_test_periods_largest_amounts {

using orl::forms::Yes;
using orltest_books::PeriodsTest;

class PeriodsLargestAmounts : public PeriodsTest {};

TEST_F(PeriodsLargestAmounts, BeginningBalancesPastTheRangeAreNotPosted)
{
    db.exec(QStringLiteral(
        "INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash in Bank'), ('1020', 'Petty Cash'), "
        "('3000', 'Fund Balance');"));
    // Six hundred thousand billion twice: each line fits, their sum does not.
    const QVariant huge = QVariant::fromValue<qint64>(Q_INT64_C(6000000000000000000));
    db.cn().Execute(QStringLiteral("INSERT INTO BegBalance (Period, Code, Dept, Debit, Credit) VALUES "
                                   "('202403', '1010', '', ?, 0), ('202403', '3000', '', 0, ?), "
                                   "('202403', '1020', '', ?, 0), ('202403', '3000', '', 0, ?)"),
                    {huge, huge, huge, huge});
    const int logs = allLogLines();
    run(23, 0, QString(), [&](frmEntPeriod *w) {
        w->dtpPeriod->setDate(QDate(2024, 3, 1));
        ui.expectBox(QStringLiteral("Transactions on the current period"), Yes);
        ui.expectBox(QStringLiteral("past the range"));
        orltest::clickOn(w->cmdOption0);
    });
    EXPECT_FALSE(ui.programEnded());
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error")) << ui.boxes().back().text.toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL")), u"0");
    EXPECT_EQ(allLogLines(), logs);
}

} // namespace orltest_test_periods_largest_amounts
