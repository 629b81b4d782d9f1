// Every grid of the ledger's windows against every way a person leaves a
// cell: what was typed is the cell's value. The windows are found in the
// sources, so a window given a grid fails here until it has its row.
#include "ledger/LedgerFixture.h"

#include "ledger/frmBegBalance.h"
#include "ledger/frmBegBalancePeriod.h"
#include "ledger/frmBegBalanceYear.h"
#include "support/GridWays.h"
#include "support/Keys.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <iostream>
#include <memory>

namespace orltest_ledger_grid_ways {

using orltest_ledger::LedgerTest;

void typeAndTab(QLineEdit *box, const char *text)
{
    orltest::typeInto(box, QString::fromLatin1(text));
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

template <class W>
std::unique_ptr<W> shown()
{
    auto w = std::make_unique<W>();
    w->Form_Load();
    w->resize(900, 520);
    w->show();
    QApplication::processEvents();
    return w;
}

// A window of the table: how it opens ready for typing, as its own tests
// open it, and how a grid's row is made ready.
struct WindowRow {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> open;
    QStringList display;
    QMap<QString, orltest::GridPlan> plans;
    // Why the window is not driven yet; it still counts as named.
    const char *pending = nullptr;
};

const std::vector<WindowRow> &windows()
{
    using orltest::GridPlan;
    static const std::vector<WindowRow> rows = {
        {"frmBegBalance",
         [] {
             auto w = shown<frmBegBalance>();
             typeAndTab(w->txtYear, "2024");
             typeAndTab(w->txtAcct, "5020");
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {},
         {}},
        {"frmBegBalanceYear",
         [] {
             auto w = shown<frmBegBalanceYear>();
             typeAndTab(w->txtYear, "2025");
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {},
         {}},
        {"frmBegBalancePeriod",
         [] {
             auto w = shown<frmBegBalancePeriod>();
             w->dtpPeriod->setDate(QDate(2024, 5, 1));
             typeAndTab(w->txtBook, "AP");
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {},
         {}},
    };
    return rows;
}

class LedgerGridWays : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        db.exec(QStringLiteral("UPDATE ACCTCODE SET Subsidiary = 1 WHERE Code = '5020';"));
    }
};

TEST_F(LedgerGridWays, EveryWayOutOfACellKeepsWhatWasTyped)
{
    for (const WindowRow &row : windows()) {
        SCOPED_TRACE(row.name);
        if (row.pending) {
            std::cout << "[ PENDING  ] " << row.name << ": " << row.pending << std::endl;
            continue;
        }
        std::unique_ptr<QWidget> w = row.open();
        ASSERT_EQ(w->objectName(), QString::fromLatin1(row.name));
        orltest::expectEveryWayKeepsWhatWasTypedWith(w.get(), row.display, row.plans);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// Every ledger window that holds a grid has its row above.
TEST(LedgerGridWaysTable, NamesEveryLedgerWindowHoldingAGrid)
{
    orltest::expectEveryWindowHoldingAGridNamed(windows(), {QStringLiteral("ledger")});
}

} // namespace orltest_ledger_grid_ways
