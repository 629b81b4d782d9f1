// A day's deposit saved again after a later day's deposit has used what it
// left on hand: what the later day deposited is not deposited a second time.
#include "bank/frmDepositBatch.h"
#include "controls/ctlGrid.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Seam.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <QLineEdit>

namespace orltest_bank_deposit_later {
using orl::Money;

// The cashier collected 1,500.00 on the 15th and deposited 1,000.00 of it;
// the 500.00 left was deposited on the 16th.
class BankDepositLater : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset runs before the two assignments below, so the employee code and access object
        // set here are what the window finds.
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E01");
        module1::UserAccess = &access;
        // Amounts are stored in ten-thousandths: 15000000 is the 1,500.00 collected.
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash on Hand'), ('1020', 'Metro Bank');"
            "INSERT INTO BANK (BankId, Description, Acct, Status) VALUES (1, 'METRO BANK', '1020', 'A');"
            "UPDATE sys SET CSHAcct = '1010';"
            "INSERT INTO BILLING.tbCashCOH (COHID, Description, SortOrder) VALUES ('CASH', 'CASH COLLECTIONS', 1);"
            "INSERT INTO BILLING.tbCashCollections (COHID, CollectionDate, RefNum, Amount) VALUES "
            "  ('CASH', '2024-07-15', 'OR-1', 15000000);"));
        // Each day's closing cash is beg + collected - deposited: 0 + 1500 - 1000 = 500 for the
        // 15th, which is the 16th's beginning, and 500 + 0 - 500 = 0 for the 16th.
        for (const auto &[day, beg, collected, deposited] :
             {std::tuple{"2024-07-15", 0, 1500, 1000}, std::tuple{"2024-07-16", 500, 0, 500}}) {
            const QString d = QString::fromLatin1(day);
            db.cn().Call(QStringLiteral("spCash_Update_DepositSlip_Batch"),
                         {QString(), QVariant::fromValue(Money::fromInt(deposited)), d, QStringLiteral("1"), QStringLiteral("E01"),
                          QStringLiteral("DS-") + d, d, 1, d});
            // The cash on hand entry gets the same deposited amount as the slip above, so the two
            // totals read by deposited() start out equal.
            db.cn().Call(QStringLiteral("spCash_Update_DepositCOH_Batch"),
                         {d, QStringLiteral("CASH"), QVariant::fromValue(Money::fromInt(beg)),
                          QVariant::fromValue(Money::fromInt(collected)), QVariant::fromValue(Money::fromInt(deposited)),
                          QVariant::fromValue(Money::fromInt(beg + collected - deposited)), d});
        }
    }
    // The global points into this fixture, so it is cleared before the member is destroyed.
    void TearDown() override { module1::UserAccess = nullptr; }

    static void clickCell(ctlGrid *g, int row, int col)
    {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // table itself. The cell must be laid out and in view, which is why resave resizes the
        // window and handles events first.
        QTableView *t = g->grdGrid();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, col)).center());
        QApplication::processEvents();
    }
    static void retype(ctlGrid *g, const QString &text)
    {
        // Selecting all and deleting first makes the text replace the cell's old value instead of
        // adding to it. Return then enters it.
        QTest::keyClick(g->txtEntry(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(g->txtEntry(), Qt::Key_Backspace);
        QTest::keyClicks(g->txtEntry(), text);
        QTest::keyClick(g->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // The 15th reopened with its saved entries, its slip and its deposited
    // cash on hand both changed to the amount, and saved.
    void resave(const char *amount, const QString &answer)
    {
        // The answers are queued before ShowDialog because that call does not return until the
        // window is closed.
        ui.expectBox(QStringLiteral("Do you want to load the saved entries for the Deposit Date: 07/15/2024"), orl::forms::Yes);
        ui.expectModal(QStringLiteral("frmDepositBatch"), [&](QDialog *d) {
            auto *w = static_cast<frmDepositBatch *>(d);
            d->resize(900, 500);
            QApplication::processEvents();
            clickCell(w->grdEntry, 0, 4);
            retype(w->grdEntry, QString::fromLatin1(amount));
            // The cash on hand grid is on the second tab, which must be showing before its cells
            // can be clicked.
            w->SSTab1->setCurrentIndex(1);
            QApplication::processEvents();
            clickCell(w->gridCOH, 0, 5);
            retype(w->gridCOH, QString::fromLatin1(amount));
            ui.expectBox(answer);
            QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
            // Closes the window if the save left it open, as otherwise ShowDialog would keep
            // waiting.
            if (d->isVisible())
                d->close();
        });
        frmDepositBatch w;
        w.ShowDialog(QStringLiteral("2024-07-15"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    QString deposited()
    {
        // Gives "slips/cash on hand" summed over all days, in ten-thousandths, with 0 for an empty
        // table. SetUp leaves "15000000/15000000".
        return db.scalar(QStringLiteral("SELECT (SELECT COALESCE(SUM(Amount), 0) FROM BILLING.tbCashDepositSlips) || '/' || "
                                        "(SELECT COALESCE(SUM(Deposited), 0) FROM BILLING.tbCashDepositCOH)"));
    }

    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db;
    orltest::UiDriver ui;
    clsUserAccess access;
};

TEST_F(BankDepositLater, ADayDepositedAgainDoesNotTakeWhatALaterDayDeposited)
{
    // All the 1,500.00 on the 15th: the 16th's 500.00 would be deposited twice.
    resave("1500", QStringLiteral("The deposited CASH of %1 takes cash on hand the deposit of 16/07/2024 has used. Nothing was saved.")
                       .arg(module1::FormatAmount(Money::fromInt(1500))));
    // Still 1000 + 500 on both sides: the refused 1500 replaced neither the slip nor the cash on
    // hand entry.
    EXPECT_EQ(deposited(), QStringLiteral("15000000/15000000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CRB")), QStringLiteral("0"));
    // Less than before leaves the 16th its cash, and is saved.
    resave("900", QStringLiteral("Deposits breakdown successfully saved."));
    // 900 + 500 = 1400. The 15th's entries are replaced, not added to, or the sums would be 2400.
    EXPECT_EQ(deposited(), QStringLiteral("14000000/14000000"));
}

} // namespace orltest_bank_deposit_later
