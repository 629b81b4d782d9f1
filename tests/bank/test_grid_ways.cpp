// Every grid of the bank's windows against every way a person leaves a cell:
// what was typed is the cell's value. The windows are found in the sources,
// so a window given a grid fails here until it has its row.
#include "bank/frmBankRecon.h"
#include "bank/frmDepositBatch.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "reports/modReports.h"
#include "support/GridEntry.h"
#include "support/GridWays.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace orltest_bank_grid_ways {

// The books of the deposit's own tests: two banks and a day's collections.
const char *const kDepositBooks = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash on Hand'), ('1020', 'Metro Bank'),
  ('1030', 'City Bank');
INSERT INTO BANK (BankId, Description, Acct, Status) VALUES (1, 'METRO BANK', '1020', 'A'),
  (2, 'CITY BANK', '1030', 'A');
UPDATE sys SET CSHAcct = '1010';
INSERT INTO BILLING.tbCashCOH (COHID, Description, SortOrder) VALUES ('CASH', 'CASH COLLECTIONS', 1),
  ('CHECK', 'CHECK COLLECTIONS', 2);
INSERT INTO BILLING.tbCashCollections (COHID, CollectionDate, RefNum, Amount) VALUES
  ('CASH', '2024-07-15', 'OR-1', 15000000), ('CHECK', '2024-07-15', 'OR-2', 5000000);
)SQL";

// A window of the table: the books it opens on (the demo books, or fixture
// rows of its own tests), how it opens (modally), the
// grids no one types into, and how a grid's row is made ready.
struct WindowRow {
    const char *name;
    bool demo;
    const char *books;
    std::function<void()> open;
    QStringList display;
    QMap<QString, orltest::GridPlan> plans;
};

const std::vector<WindowRow> &windows()
{
    using orltest::GridPlan;
    static const std::vector<WindowRow> rows = {
        {"frmDepositBatch",
         false,
         kDepositBooks,
         [] {
             frmDepositBatch w;
             w.ShowDialog(QStringLiteral("2024-07-15"));
         },
         {},
         // A slip's bank typed first; the cash on hand's deposited amount.
         {{QStringLiteral("grdEntry"), GridPlan{QStringLiteral("DS-9"), 1, [](ctlGrid *g) {
               if (g->GetText(1, 1).isEmpty())
                   orltest::typeInCell(g, 1, 1, QStringLiteral("1"));
           }}}}},
        {"frmBankRecon",
         true,
         nullptr,
         [] {
             const QDate today = QDate::currentDate();
             const QDate lastMonth = QDate(today.year(), today.month(), 1).addDays(-1);
             frmBankRecon w;
             w.ShowDialog(lastMonth.toString(QStringLiteral("yyyyMM")), QStringLiteral("1022"));
         },
         // The month's reconciling items as the books hold them.
         {QStringLiteral("grdRecon")},
         {}},
    };
    return rows;
}

class BankGridWays : public ::testing::TestWithParam<size_t> {
protected:
    void TearDown() override
    {
        modReports::SetProgramFolder(QString());
        module1::UserAccess = nullptr;
    }
    orltest::UiDriver ui;
    clsUserAccess access;
};

TEST_P(BankGridWays, EveryWayOutOfACellKeepsWhatWasTyped)
{
    const WindowRow &row = windows()[GetParam()];
    SCOPED_TRACE(row.name);
    orltest::TestDb db(row.demo);
    module1::ResetGlobalVariables();
    if (row.books)
        db.exec(QString::fromLatin1(row.books));
    module1::ResetGlobalVariables();
    module1::EmployeeCode = QStringLiteral("E01");
    module1::UserAccess = &access;
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    bool driven = false;
    ui.expectModal(QString::fromLatin1(row.name), [&](QDialog *d) {
        d->resize(1000, 600);
        QApplication::processEvents();
        orltest::expectEveryWayKeepsWhatWasTypedWith(d, row.display, row.plans);
        driven = true;
        // Put away as the harness, not as a person: the close question is
        // another table's.
        d->done(QDialog::Rejected);
    });
    row.open();
    EXPECT_TRUE(driven);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The windows that close on Esc with their typed work and no question: the
// deposit, as its Close button does, by design.
const char *closesWithoutAQuestion(const char *name)
{
    static const QMap<QString, const char *> reasons = {
        {QStringLiteral("frmDepositBatch"), "its Close, which Esc is, asks nothing by design"},
    };
    return reasons.value(QString::fromLatin1(name), nullptr);
}

// Work typed into a grid is not dropped by Esc, the close box or Alt+F4
// without a question.
TEST_P(BankGridWays, AQuestionComesBeforeTypedWorkGoes)
{
    const WindowRow &row = windows()[GetParam()];
    SCOPED_TRACE(row.name);
    if (const char *why = closesWithoutAQuestion(row.name))
        GTEST_SKIP() << row.name << ": " << why;
    orltest::TestDb db(row.demo);
    module1::ResetGlobalVariables();
    if (row.books)
        db.exec(QString::fromLatin1(row.books));
    module1::ResetGlobalVariables();
    module1::EmployeeCode = QStringLiteral("E01");
    module1::UserAccess = &access;
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    bool shownOnly = false;
    ui.expectModal(QString::fromLatin1(row.name), [&](QDialog *d) {
        d->resize(1000, 600);
        QApplication::processEvents();
        shownOnly = !orltest::typesIntoAGrid(d, row.display);
        if (!shownOnly)
            orltest::expectAQuestionBeforeTypedWorkGoes(d, row.display, row.plans);
        d->done(QDialog::Rejected);
    });
    row.open();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    if (shownOnly)
        GTEST_SKIP() << row.name << " shows its grids only";
}

ORL_WINDOW_ROWS(BankGridWays);

// Every bank window that holds a grid has its row above.
TEST(BankGridWaysTable, NamesEveryBankWindowHoldingAGrid)
{
    orltest::expectEveryWindowHoldingAGridNamed(windows(), {QStringLiteral("bank")});
}

} // namespace orltest_bank_grid_ways
