// A change to a month reconciled two months back: the month after the last
// one reconciled starts from the books as they hold it now, however far back
// the change lies, and says it changed.
#include "bank/frmBankRecon.h"
#include "books/test_checks_fixture.h"
#include "core/module1_text.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orltest_bank_recon_months {

using orl::Money;
using orltest_checks::ChecksTest;

Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
Money shown(const QLineEdit *box) { return module1::Value(box->text()); }

// Bank 8 (GL 1030): February closed at 100,000.00; March wrote its two checks
// (400.00 and 450.00) and raised an unposted bank-charge batch of 50.00.
class BankReconMonths : public ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('6620', 'Bank Charges', 'EX');"
            "INSERT INTO BANKRECON (Period, GLBank, BalancePerBook, BalancePerBank, OutstandingCheck, DepositInTransit, "
            "  PreviousBalancePerBook, Disbursements, ReportDate, LastEdited, LastEditedBy) "
            "  VALUES ('202402', '1030', 1000000000, 1000000000, 0, 0, 1000000000, 0, '2024-02-29', '2024-03-01 08:00:00', 'TESTER');"
            "INSERT INTO JVDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES "
            "  ('JV-C01', 1, '1030', '2024-03-20', 'Bank charge', 0, 500000), "
            "  ('JV-C01', 2, '6620', '2024-03-20', 'Bank charge', 500000, 0);"
            "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted) VALUES "
            "  ('JV-C01', '2024-03-20', '202403', 'JV', 'Bank charge', 0);"));
    }
    // The month shown with its statement typed and saved; its previous and
    // adjusted book balances as shown.
    std::pair<Money, Money> reconcile(const char *period, const char *statement)
    {
        std::pair<Money, Money> out;
        ui.expectModal(QStringLiteral("frmBankRecon"), [&](QDialog *d) {
            auto *w = static_cast<frmBankRecon *>(d);
            out = {shown(w->txtPreviousBalancePerBook), shown(w->txtBookAdj)};
            orltest::typeInto(w->txtBankBalance, QString::fromLatin1(statement));
            QTest::keyClick(w->txtBankBalance, Qt::Key_Tab);
            std::vector<Viewed> printed;
            expectViewer(printed);
            orltest::clickOn(w->cmdSave);
            if (d->isVisible())
                d->close();
        });
        frmBankRecon w;
        w.ShowDialog(QString::fromLatin1(period), QStringLiteral("1030"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return out;
    }

    orltest::LocaleScope locale{"en_US"};
};

// March and April are reconciled; in May the March bank charge is found a
// duplicate and cancelled, and a check dated in March, kept back, is
// entered. May starts from what the books now hold for April's end.
TEST_F(BankReconMonths, AChangeTwoMonthsBackIsWhereTheNextMonthStarts)
{
    EXPECT_EQ(reconcile("202403", "99950"), std::make_pair(money("100000"), money("99100")));
    EXPECT_EQ(reconcile("202404", "99950"), std::make_pair(money("99100"), money("99100")));
    db.exec(QStringLiteral("UPDATE JV SET Cancelled = 1 WHERE Batch = 'JV-C01';"
                           "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period, Posted, Cancelled) "
                           "VALUES ('CV-0803', '000202', '2024-03-30', 'Late Payee', 2000000, 8, '1030', '202403', 0, 0);"));
    // +50.00 of the charge, -200.00 of the check.
    ui.expectBox(QStringLiteral("The adjusted book balance of the month before has changed by ") +
                 module1::FormatAmount(money("-150")));
    EXPECT_EQ(reconcile("202405", "99950"), std::make_pair(money("98950"), money("98950")));
}

} // namespace orltest_bank_recon_months
