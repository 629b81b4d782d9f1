// The manual credit memo's credited voucher against another workstation: the
// save tests it again inside its transaction, after the questions it asks.
#include "BoxHook.h"
#include "test_credit_memo_fixture.h"

#include "books/payables/frmCreditMemoEntrySupplier.h"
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
        {"deleted", "DELETE FROM AP WHERE Voucher = '2026030001'",
         "AP Voucher 2026030001 was deleted by another user. Nothing was saved."},
        {"moved to another vendor", "UPDATE AP SET VendorID = 'V002' WHERE Voucher = '2026030001'",
         "AP Voucher 2026030001 now belongs to another vendor. Nothing was saved."},
        // Last: a cancellation is never undone.
        {"cancelled", "UPDATE AP SET Cancelled = 1 WHERE Voucher = '2026030001'",
         "AP Voucher 2026030001 was cancelled by another user. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("UPDATE AP SET VendorID = 'V001' WHERE Voucher = '2026030001';"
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

// A return to supplier of goods bought on voucher 2026030001, its memo
// proposed from it.
class ReturnMemoTest : public CreditMemoTest {
protected:
    void SetUp() override
    {
        CreditMemoTest::SetUp();
        module1::VATCode = QStringLiteral("1310");
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES ('1310', 'INPUT TAX', 'ASSET', 0),"
            " ('1200', 'MEDICINES INVENTORY', 'ASSET', 0);"
            "UPDATE SYS SET VATCode = '1310';"
            "UPDATE AP SET APType = 1, TermsID = 30 WHERE Voucher = '2026030001';"
            "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, RR, SeqNo, Source, RecordNumber, Amount, Period) VALUES"
            " ('2026030001', 'V001', 'SI-5490', 'RR-1', 1, 'AP', 500, 11200000, '202603');"
            "INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('PH', 'PHARMACY');"
            "INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('S002', 'BETA SUPPLIES');"
            "INSERT INTO INVENTORY.tbInvItemClassification (ItemClassificationID, ItemClassificationName, PurchaseCode) "
            " VALUES ('MED', 'Medicines', '1200');"
            "INSERT INTO VENDSUPPLIER (SupplierID, VendorID) VALUES ('S002', 'V001');"
            "INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, SummaryCode, TransNum, TransDate, PONumber,"
            " RRNumber, LocationID, PU_ID, Status, Remarks, Voucher, CorrectionEntry) VALUES"
            " (500, 'S002', 'PU', 'SI-5490', '2026-03-01', '', 'RR-1', 'PH', 1, 'P', '', '2026030001', 0),"
            " (501, 'S002', 'RS', '0043', '2026-03-05', 'SI-5490', 'RS-43', 'PH', 1, 'P', 'Expired lot', NULL, 0);"
            "INSERT INTO INVENTORY.tbInvRRDetails (RecordNumber, SeqNo, ItemClassificationID, Quantity, ListCost, VAT,"
            " TotalNetCost) VALUES (500, 1, 'MED', 10, 1120000, 12, 11200000), (501, 1, 'MED', 1, 1120000, 12, 1120000);"));
    }
};

// Another workstation cancels or deletes the voucher a return's memo credits
// between the memo's opening and its save: the memo would credit a voucher
// the books no longer owe. The save refuses, naming it; nothing is written
// and the return stays free.
TEST_F(ReturnMemoTest, ACreditedVoucherGoneMeanwhileStopsTheSave)
{
    orl::db::Connection other(QStringLiteral("orl-payables-return-memo-other"));
    db.openAnother(other);
    struct Case {
        const char *name, *meanwhile, *message;
    };
    const Case cases[] = {
        {"deleted", "DELETE FROM AP WHERE Voucher = '2026030001'",
         "AP Voucher 2026030001 was deleted by another user. Nothing was saved."},
        // Last: a cancellation is never undone.
        {"cancelled", "UPDATE AP SET Cancelled = 1 WHERE Voucher = '2026030001'",
         "AP Voucher 2026030001 was cancelled by another user. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = std::make_unique<frmCreditMemoEntrySupplier>();
        w->TransType = QStringLiteral("NEW");
        w->RecordNumber = QStringLiteral("501");
        w->Form_Load();
        w->show();
        QApplication::processEvents();
        ASSERT_EQ(w->txtReference->text(), QStringLiteral("2026030001"));
        w->chkNew->click();
        other.Execute(QString::fromLatin1(c.meanwhile));
        ui.expectBox(QString::fromLatin1(c.message));
        w->cmdOption_0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM AP WHERE Voucher LIKE 'CM%'")), QStringLiteral("0"));
        EXPECT_EQ(table(QStringLiteral("SELECT COALESCE(Voucher, '') FROM INVENTORY.tbInvRRHeader "
                                       "WHERE RecordNumber = 501")),
                  QString());
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Period, Cancelled, APType, "
                               "TermsID) SELECT '2026030001', 'V001', 'ACME SUPPLY', '2026-03-02', 10000000, '202603', 0, "
                               "1, 30 WHERE NOT EXISTS (SELECT 1 FROM AP WHERE Voucher = '2026030001');"));
    }
    // The cancellation, as the books make it, frees the voucher's report.
    db.exec(QStringLiteral("UPDATE INVENTORY.tbInvRRHeader SET Voucher = NULL WHERE Voucher = '2026030001';"));
}

} // namespace orltest_test_payables_credit_memo
