// A code another workstation deletes from its file after it was typed into
// a document window and before the save: the books refuse the save inside
// its transaction, naming the code and its line; nothing is written, the
// window keeps what was typed, and once the code is back on file the same
// window saves.
#include "APVoucherFixture.h"
#include "test_credit_memo_fixture.h"
#include "support/Keys.h"

namespace orltest_test_codes_deleted_meanwhile {

using orltest_apvoucher::APVoucherTest;

// Plays two workstations against one set of books: the document window works on the fixture's
// database while a second connection deletes a code and later restores it. Each test fills a
// window, deletes the code, tries to save, and compares row summaries taken before and after the
// refusal. It then restores the row and saves again from the same window, which shows that the
// refusal left the window usable. The order matters: the code must be on file while it is typed
// and gone when the save starts.
class APVoucherCodeDeleted : public APVoucherTest {
protected:
    void SetUp() override
    {
        APVoucherTest::SetUp();
        db.openAnother(other);
    }
    // Joins the row counts of the four voucher tables into one string, such as "3|5|2|1", so a
    // single comparison shows whether a save added rows to any of them.
    QString books()
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP")) + u'|' +
               db.scalar(QStringLiteral("SELECT COUNT(*) FROM APDT")) + u'|' +
               db.scalar(QStringLiteral("SELECT COUNT(*) FROM INVOICE")) + u'|' +
               db.scalar(QStringLiteral("SELECT COUNT(*) FROM APWTAX"));
    }
    orl::db::Connection other{QStringLiteral("orl-codes-deleted-meanwhile")};
};

// Row = (the code's file row, deleted and put back at the other
// workstation; the journal account and cost center typed) -> the refusal.
TEST_F(APVoucherCodeDeleted, TheSaveIsRefusedNamingTheLineAndTheWindowKeepsItsWork)
{
    struct Case {
        const char *what;
        // Table and key are placed into the SQL text, because identifiers cannot be bound as
        // parameters; the code itself is bound.
        const char *table, *key, *code;
        // An empty center means none is typed.
        const char *account, *center;
        const char *refusal;
    };
    const Case cases[] = {
        {"vendor", "VEND", "VendorID", "V001", "5101", "",
         "Vendor V001 is no longer on the vendors' file. Nothing was saved."},
        {"journal account", "ACCTCODE", "Code", "5101", "5101", "",
         "Account 5101 on line 1 is no longer in the chart of accounts. Nothing was saved."},
        {"tax code", "WTAXCODE", "TaxCode", "WC160", "5101", "",
         "Tax code WC160 on line 1 is no longer among the tax account codes. Nothing was saved."},
        {"withholding account", "ACCTCODE", "Code", "2150", "5101", "",
         "Account 2150 on line 2 is no longer in the chart of accounts. Nothing was saved."},
        {"cost center", "CSTCTR", "CstCtr", "D1", "5102", "D1",
         "Cost center D1 on line 1 is no longer among the cost centers. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString table = QString::fromLatin1(c.table), key = QString::fromLatin1(c.key);
        const QString code = QString::fromLatin1(c.code);
        // Copies the whole row before it is deleted. A temporary table belongs to the connection
        // that made it, so the restore below must use the same one.
        other.Execute(QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {code});
        const QString before = books();
        auto w = open();
        fillVoucher(*w, {{"1000", "12", "WC160"}}, c.account);
        if (*c.center)
            enter(w->grdAccounts, 1, 2, QString::fromLatin1(c.center));
        // Typing must raise no message while the code is still on file; otherwise the later
        // refusal would prove nothing about the save.
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        other.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {code});

        ui.expectBox(QString::fromLatin1(c.refusal));
        orltest::clickOn(w->cmdOption0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Equal counts show that the refused save left no part of the voucher behind, neither
        // header nor lines.
        EXPECT_EQ(books(), before);
        EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V001"));
        EXPECT_EQ(w->grdAccounts->GetText(1, 1), QString::fromLatin1(c.account));
        EXPECT_EQ(w->grdInvoice->GetText(1, 5), QStringLiteral("WC160"));

        other.Execute(QStringLiteral("INSERT INTO %1 SELECT * FROM kept").arg(table));
        // Dropped so that the next case can create a table of the same name.
        other.Execute(QStringLiteral("DROP TABLE kept"));
        ui.expectBox(QStringLiteral("Voucher successfully saved as "), orl::forms::No);
        orltest::clickOn(w->cmdOption0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The voucher saved here stays, which is why each case takes its own starting counts.
        EXPECT_NE(books(), before);
    }
    EXPECT_FALSE(ui.programEnded());
}

// The same arrangement for the credit memo window, with a connection name of its own.
class CreditMemoCodeDeleted : public orltest_creditmemo::CreditMemoTest {
protected:
    void SetUp() override
    {
        CreditMemoTest::SetUp();
        db.openAnother(other);
    }
    orl::db::Connection other{QStringLiteral("orl-codes-deleted-memo")};
};

// The manual credit memo's account, deleted from the chart after it was typed.
TEST_F(CreditMemoCodeDeleted, TheSaveIsRefusedNamingTheLineAndTheWindowKeepsItsWork)
{
    auto w = openMemo();
    fillMemo(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // No copy is kept this time; the row is put back further down from literal values.
    other.Execute(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = '5101'"));
    const QString before = memoRows();

    ui.expectBox(QStringLiteral("Account 5101 on line 2 is no longer in the chart of accounts. Nothing was saved."));
    w->cmdOption_0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(memoRows(), before);
    EXPECT_EQ(w->grdAccounts->GetText(2, frmCreditMemoEntry::acCode), QStringLiteral("5101"));
    EXPECT_EQ(w->txtReference->text(), QStringLiteral("2026030001"));

    other.Execute(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES "
                                 "('5101', 'OFFICE SUPPLIES', 'EXPENSE', 0)"));
    // The second attempt uses the same window without retyping anything, so the memo saved is the
    // one that was refused.
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    w->cmdOption_0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(memoRows(), QStringLiteral("1|2|0|43"));
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_test_codes_deleted_meanwhile
