// Which rows of BegBalance each kind of beginning-balance save replaces: its
// own and no neighbour's (another year, book, account or cost center), rows
// of the older form without Year and Acct included.
#include "server/ledger/begbalrows.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace orltest_test_begbal_rows {

using orl::server::ledger::BegBalanceRows;

// Each row's Debit names it.
const char *const kRows = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES
 ('1010', 'Cash in Bank', 'AS'), ('3000', 'Fund Balance', 'EQ'), ('5020', 'Supplies Expense', 'EX');
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('D1', 'Nursing Service');
INSERT INTO BegBalance (Period, Year, Acct, Code, Dept, BatchType, Debit, Credit) VALUES
 ('', '2025', '1010', '1010', '', NULL, 1, 0),
 ('', '2025', '3000', '3000', '', NULL, 2, 0),
 ('', '2024', '1010', '1010', '', NULL, 3, 0),
 ('202502', '2025', '1010', '1010', '', 'JV', 4, 0),
 ('202502', '2025', '1010', '1010', '', 'AP', 5, 0),
 ('202502', '2025', '5020', '5020', 'D1', 'JV', 6, 0),
 ('202503', '2025', '1010', '1010', '', 'JV', 7, 0),
 ('202402', '2024', '1010', '1010', '', 'JV', 8, 0),
 ('202504', NULL, NULL, '1010', NULL, 'CR', 9, 0),
 ('202505', '2025', '1010', '1010', 'D1', 'CR', 10, 0);
)SQL";

TEST(BegBalanceRows, ASaveReplacesItsOwnRowsOnly)
{
    // Traced through the rows above: the year drops 1 and 2, the account's year only 1, and the
    // book's month 4 and 6, while 5 stays because its book is AP. The account's months drop 4, 5,
    // 7 and 9. Row 9 has no Year or Acct, so only its Period and Code can tie it to 2025 and 1010,
    // and row 10 stays for its cost center D1.
    const struct {
        const char *what;
        BegBalanceRows rows;
        const char *left;
    } cases[] = {
        {"a year", BegBalanceRows::yearly(QStringLiteral("2025")), "3,4,5,6,7,8,9,10"},
        {"an account's year", BegBalanceRows::yearlyOf(QStringLiteral("2025"), QStringLiteral("1010")),
         "2,3,4,5,6,7,8,9,10"},
        {"a book's month", BegBalanceRows::month(QStringLiteral("202502"), QStringLiteral("JV")), "1,2,3,5,7,8,9,10"},
        {"an account's months", BegBalanceRows::monthsOf(QStringLiteral("2025"), QStringLiteral("1010")),
         "1,2,3,6,8,10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case, since the removal of one case would spoil the remaining
        // rows the next one expects.
        orltest::TestDb db;
        db.exec(QString::fromLatin1(kRows));
        // Rows must be found before the removal, or the check after it would pass with nothing
        // matched.
        EXPECT_TRUE(c.rows.any(db.cn()));
        c.rows.remove(db.cn());
        EXPECT_FALSE(c.rows.any(db.cn()));
        // The inner query sorts by the numeric Debit, not by its text, so 10 comes after 9.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT CAST(Debit AS TEXT) AS x "
                                           "FROM BegBalance ORDER BY Debit)")),
                  QString::fromLatin1(c.left));
    }
}

} // namespace orltest_test_begbal_rows
