// The demo books' Calderon current account reconciles last month to the cent, in the
// monthly entry and in the older window as of the month's last day.
#include "bank/frmBankRecon.h"
#include "bank/frmChkClear.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Seam.h"
#include "reports/modReports.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_bank_recon_demo {

using orl::Money;

// Checks one demo bank account's reconciliation through two windows that must agree. The fixture
// opens the demo books and sets the globals the windows need, and the test then drives the monthly
// dialog, the older window for the same month end, and the older window one month earlier. Box
// texts are turned back into Money before comparing, so most checks don't depend on how the locale
// writes an amount.
Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
Money shown(const QLineEdit *box) { return module1::Value(box->text()); }

class DemoRecon : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("DEMO");
        module1::UserAccess = &access;
    }
    // The global points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    void TearDown() override { module1::UserAccess = nullptr; }
    static QDate lastMonthEnd()
    {
        const QDate today = QDate::currentDate();
        // Stepping back from the first of this month handles month lengths and the year's turn: 15
        // January gives 1 January, then 31 December.
        return QDate(today.year(), today.month(), 1).addDays(-1);
    }
    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
};

TEST_F(DemoRecon, LastMonthOfTheCurrentAccountAgreesToTheCent)
{
    const QString period = lastMonthEnd().toString(QStringLiteral("yyyyMM"));
    // Queued before ShowDialog, which runs the dialog modally; these checks run while it is open.
    ui.expectModal(QStringLiteral("frmBankRecon"), [](QDialog *d) {
        auto *w = static_cast<frmBankRecon *>(d);
        EXPECT_EQ(shown(w->txtPreviousBalancePerBook), money("500000"));
        EXPECT_EQ(shown(w->txtDisbursements), money("-89904.33"));
        // Disbursements are subtracted, so a negative figure raises the balance: 500000 + 89904.33
        // = 589904.33.
        EXPECT_EQ(shown(w->txtBookBalance), money("589904.33"));
        EXPECT_EQ(shown(w->txtOutstanding), money("13345.67"));
        EXPECT_EQ(shown(w->txtDeposit), money("35500"));
        EXPECT_EQ(shown(w->txtBookAdj), money("588404.33"));
        w->sstabRecon->setCurrentIndex(1);
        orltest::typeInto(w->txtBankBalance, QStringLiteral("566250"));
        QTest::keyClick(w->txtBankBalance, Qt::Key_Tab);
        // The statement less outstanding checks plus deposits in transit: 566250 - 13345.67 +
        // 35500 = 588404.33.
        EXPECT_EQ(shown(w->txtBankAdj), money("588404.33"));
        EXPECT_EQ(w->txtBankAdj->text(), w->txtBookAdj->text());
        orltest::clickOn(w->cmdCancel);
    });
    frmBankRecon w;
    w.ShowDialog(period, QStringLiteral("1022"));
    // Fails if the dialog never came up, when the checks inside the handler would have been
    // skipped silently.
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    frmChkClear older;
    older.PeriodDate = lastMonthEnd();
    older.BankAcct = QStringLiteral("1022");
    older.BankId = 2;
    older.Bank = QStringLiteral("Calderon Commercial Bank - Current");
    older.show();
    QApplication::processEvents();
    EXPECT_EQ(shown(older.txtBookBalance), money("589904.33"));
    EXPECT_EQ(shown(older.txtOutstanding), money("13345.67"));
    EXPECT_EQ(shown(older.txtDeposit), money("35500"));
    EXPECT_EQ(older.AdjustedBookBalance(), money("588404.33"));
    EXPECT_TRUE(older.txtBankBalance->text().isEmpty());
    older.close();

    // As of the end of the month before, the stored reconciliation gives the
    // statement's balance.
    frmChkClear before;
    // The first of last month less a day, so 29 February leads to 31 January.
    before.PeriodDate = QDate(lastMonthEnd().year(), lastMonthEnd().month(), 1).addDays(-1);
    before.BankAcct = QStringLiteral("1022");
    before.show();
    QApplication::processEvents();
    EXPECT_EQ(shown(before.txtBankBalance), money("501000"));
    EXPECT_EQ(shown(before.txtBankAdj), shown(before.txtBookAdj));
    before.close();
}

} // namespace orltest_bank_recon_demo
