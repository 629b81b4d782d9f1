// The manual credit memo's credited voucher against another workstation: the
// save tests it again inside its transaction, after the questions it asks.
#include "BoxHook.h"
#include "test_credit_memo_fixture.h"

#include "platform/db/Connection.h"

namespace orltest_test_payables_credit_memo {

using orltest_creditmemo::CreditMemoTest;

// While the overwrite question of an edited memo is open, another
// workstation changes the voucher the memo credits: the memo would credit a
// voucher the books no longer owe, or another vendor's. Row = what the other
// workstation does -> the refusal, and nothing written.
TEST_F(CreditMemoTest, ACreditedVoucherChangedWhileTheQuestionIsOpenStopsTheSave)
{
    orl::db::Connection other(QStringLiteral("orl-payables-credit-memo-other"));
    db.openAnother(other);
    struct Case {
        const char *name, *meanwhile, *message;
    };
    const Case cases[] = {
        {"cancelled", "UPDATE AP SET Cancelled = 1 WHERE Voucher = '2026030001'",
         "AP Voucher 2026030001 was cancelled by another user. Nothing was saved."},
        {"deleted", "DELETE FROM AP WHERE Voucher = '2026030001'",
         "AP Voucher 2026030001 was deleted by another user. Nothing was saved."},
        {"moved to another vendor", "UPDATE AP SET VendorID = 'V002' WHERE Voucher = '2026030001'",
         "AP Voucher 2026030001 now belongs to another vendor. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("UPDATE AP SET Cancelled = 0, VendorID = 'V001' WHERE Voucher = '2026030001';"
                               "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Period, Cancelled) "
                               "SELECT '2026030001', 'V001', 'ACME SUPPLY', '2026-03-02', 10000000, '202603', 0 "
                               "WHERE NOT EXISTS (SELECT 1 FROM AP WHERE Voucher = '2026030001');"
                               "DELETE FROM AP WHERE Voucher LIKE 'CM%'; DELETE FROM APDT; UPDATE SYS SET CreditMemo = 42;"));
        auto w = openMemo();
        fillMemo(*w);
        ui.expectBox(QStringLiteral("CM000042 successfully saved."));
        w->cmdOption_0_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        w->chkNew->click();
        w->txtVoucher->setText(QStringLiteral("CM000042"));
        ui.expectBox(QStringLiteral("Credit Memo number already exists. Do you wish to edit?"), orl::forms::Yes);
        bool cancel = false;
        w->txtVoucher_Validate(cancel);
        ASSERT_FALSE(cancel);
        ASSERT_EQ(w->txtReference->text(), QStringLiteral("2026030001"));
        w->txtDescription->setPlainText(QStringLiteral("RETURNED GOODS"));
        const QString before =
            table(QStringLiteral("SELECT group_concat(Particular || ':' || Amount || ':' || Reference) FROM AP "
                                 "WHERE Voucher = 'CM000042'")) +
            u'|' + table(QStringLiteral("SELECT COUNT(*) FROM APDT"));

        orltest_books::BoxHook hook(ui);
        const QString sql = QString::fromLatin1(c.meanwhile);
        hook.at(QStringLiteral("APVoucher already exists!"), [&other, sql] { other.Execute(sql); });
        ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
        ui.expectBox(QString::fromLatin1(c.message));
        w->cmdOption_0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(table(QStringLiteral("SELECT group_concat(Particular || ':' || Amount || ':' || Reference) FROM AP "
                                       "WHERE Voucher = 'CM000042'")) +
                      u'|' + table(QStringLiteral("SELECT COUNT(*) FROM APDT")),
                  before);
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        // The window keeps the memo to be mended.
        EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("CM000042"));
        EXPECT_EQ(w->txtDescription->toPlainText(), QStringLiteral("RETURNED GOODS"));
    }
}

} // namespace orltest_test_payables_credit_memo
