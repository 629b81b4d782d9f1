// A check voided or staled after its month was reconciled: the bank never
// sees the check nor the document that reverses it, so the next month's
// statement, unchanged, must still agree with the books.
#include "bank/frmBankRecon.h"
#include "books/test_checks_fixture.h"
#include "core/module1_text.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orltest_bank_recon_adjusted {

using orl::Money;
using orltest_checks::ChecksTest;

Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
Money shown(const QLineEdit *box) { return module1::Value(box->text()); }

// Bank 8 (GL 1030): February closed at 100,000.00; March wrote its two checks
// (400.00 and 450.00), neither presented.
class BankReconAdjusted : public ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('2015', 'Stale Checks Payable', 'LI');"
            "INSERT INTO BANKRECON (Period, GLBank, BalancePerBook, BalancePerBank, OutstandingCheck, DepositInTransit, "
            "  PreviousBalancePerBook, Disbursements, ReportDate, LastEdited, LastEditedBy) "
            "  VALUES ('202402', '1030', 1000000000, 1000000000, 0, 0, 1000000000, 0, '2024-02-29', '2024-03-01 08:00:00', 'TESTER');"));
    }
    // The month shown, its statement typed and saved; the adjusted balances
    // it showed.
    std::pair<Money, Money> reconcile(const char *period, const char *statement)
    {
        std::pair<Money, Money> out;
        ui.expectModal(QStringLiteral("frmBankRecon"), [&](QDialog *d) {
            auto *w = static_cast<frmBankRecon *>(d);
            orltest::typeInto(w->txtBankBalance, QString::fromLatin1(statement));
            QTest::keyClick(w->txtBankBalance, Qt::Key_Tab);
            out = {shown(w->txtBookAdj), shown(w->txtBankAdj)};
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
    // Check 000201 reversed on 2024-04-05 by the document the script writes.
    void reverseInApril(const char *script, const char *document, const char *book)
    {
        // March: 99,150.00 per book, the two checks outstanding.
        const auto march = reconcile("202403", "100000");
        EXPECT_EQ(march.first, money("99150"));
        EXPECT_EQ(march.second, money("99150"));
        db.exec(QString::fromLatin1(script));
        db.cn().Call(QStringLiteral("sp_PostStaledCheck"), {QString::fromLatin1(document), QStringLiteral("2024-04-05"),
                                                            QStringLiteral("000201"), 8, QStringLiteral("TESTER"),
                                                            QString::fromLatin1(book)});
        // April: the bank saw nothing; the book has the 450.00 back and
        // only the first check is out.
        const auto april = reconcile("202404", "100000");
        EXPECT_EQ(april.first, money("99600"));
        EXPECT_EQ(april.second, money("99600"));
    }

    orltest::LocaleScope locale{"en_US"};
};

// The stale check's AP voucher gives the bank account its amount back, as
// the ledger will hold it: the book side counts it.
TEST_F(BankReconAdjusted, ACheckStaledByAnAPVoucherTheMonthAfterLeavesBothBalancesAgreeing)
{
    reverseInApril("INSERT INTO APDT (Voucher, SeqNo, Code, Description, Debit, Credit, Period) VALUES "
                   "  ('AP-S001', 1, '1030', 'Stale check 000201', 4500000, 0, '202404'), "
                   "  ('AP-S001', 2, '2015', 'Stale check 000201', 0, 4500000, '202404');"
                   "INSERT INTO AP (Voucher, Payee, VoucherDate, Amount, Balance, Particular, Period, Posted) VALUES "
                   "  ('AP-S001', 'Summit Other', '2024-04-05', 4500000, 4500000, 'Stale check 000201', '202404', 0);",
                   "AP-S001", "AP");
}

TEST_F(BankReconAdjusted, ACheckVoidedByAJournalBatchTheMonthAfterLeavesBothBalancesAgreeing)
{
    reverseInApril("INSERT INTO JVDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES "
                   "  ('JV-V001', 1, '1030', '2024-04-05', 'Void of check 000201', 4500000, 0), "
                   "  ('JV-V001', 2, '2015', '2024-04-05', 'Void of check 000201', 0, 4500000);"
                   "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Particular, Posted) VALUES "
                   "  ('JV-V001', '2024-04-05', '202404', 'SC', 'Void of check 000201', 0);",
                   "JV-V001", "JV");
}


} // namespace orltest_bank_recon_adjusted
