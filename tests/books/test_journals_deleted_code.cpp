// A journal batch whose account or cost center another workstation deleted
// from its file after the line was typed: the save reads the codes again in
// its transaction and refuses, naming the code and its line; nothing is
// written and the window keeps the batch.
#include "books/JournalsFixture.h"
#include "books/journals/JournalBook.h"
#include "support/Keys.h"

namespace orltest_test_journals_deleted_code {

using orltest_journals::JournalsTest;

class JournalsDeletedCode : public JournalsTest {
protected:
    void SetUp() override
    {
        JournalsTest::SetUp();
        db.openAnother(other);
    }
    orl::db::Connection other{QStringLiteral("orl-journals-deleted-code")};
};

// Row = (book, new or edited batch, the code the other workstation deletes)
// -> the refusal; the code put back, the second click saves.
TEST_F(JournalsDeletedCode, ASaveRefusesACodeDeletedSinceItWasTyped)
{
    struct Case {
        const char *book;
        bool edited;
        const char *account, *center;   // the line's codes; which one is deleted
        bool centerDeleted;
        const char *refusal;
    };
    const Case cases[] = {
        {"JV", false, "4201", "D2", false,
         "Account 4201 on line #2 is no longer in the chart of accounts. Nothing was saved."},
        {"CR", false, "4202", "D3", false,
         "Account 4202 on line #2 is no longer in the chart of accounts. Nothing was saved."},
        {"AR", true, "4203", "D4", false,
         "Account 4203 on line #2 is no longer in the chart of accounts. Nothing was saved."},
        {"JV", false, "4204", "D5", true, "Cost center D5 on line #1 is no longer on file. Nothing was saved."},
    };
    for (const Case &c : cases) {
        const QString account = QString::fromLatin1(c.account), center = QString::fromLatin1(c.center);
        SCOPED_TRACE(std::string(c.book) + " " + (c.centerDeleted ? c.center : c.account));
        const auto putBack = [&] {
            db.cn().Execute(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) SELECT ?, "
                                           "'OTHER INCOME', 'INCOME', 0 WHERE NOT EXISTS (SELECT 1 FROM ACCTCODE "
                                           "WHERE Code = ?)"),
                            {account, account});
            db.cn().Execute(QStringLiteral("INSERT INTO CSTCTR (CstCtr, Description) SELECT ?, 'LABORATORY' "
                                           "WHERE NOT EXISTS (SELECT 1 FROM CSTCTR WHERE CstCtr = ?)"),
                            {center, center});
        };
        putBack();
        book(c.book);
        const journals::BookTables &tables = journals::bookTables(module1::BookCode);
        QString batch;
        if (c.edited)
            batch = saveNew({{"6100", "D1", "100", ""}, {"4100", "", "", "100"}});
        const auto rows = [&] {
            return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tables.header)) + u'/' +
                   db.scalar(QStringLiteral("SELECT group_concat(Code || ':' || Dept || ':' || Debit, ',') FROM "
                                            "(SELECT * FROM %1 ORDER BY Batch, SeqNo)")
                                 .arg(tables.detail));
        };
        const QString before = rows();
        frmJournEntry w;
        if (c.edited) {
            w.prepareEdit(batch);
            w.grdAccounts->SetText(1, 2, center);
            w.grdAccounts->SetText(2, 1, account);
        } else {
            w.prepareNew();
            fill(w, {{"6100", c.center, "75.25", ""}, {c.account, "", "", "75.25"}});
            w.txtParticular->setText(QStringLiteral("DAILY"));
        }
        if (c.centerDeleted)
            other.Execute(QStringLiteral("DELETE FROM CSTCTR WHERE CstCtr = ?"), {center});
        else
            other.Execute(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = ?"), {account});
        ui.expectBox(QString::fromLatin1(c.refusal));
        orltest::clickOn(w.cmdOption0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(rows(), before);
        EXPECT_NE(w.result(), int(QDialog::Accepted));
        EXPECT_EQ(w.grdAccounts->GetText(2, 1), account);
        EXPECT_EQ(w.grdAccounts->GetText(1, 2), center);
        putBack();
        ui.expectBox(QStringLiteral(" is successfully saved."));
        orltest::clickOn(w.cmdOption0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
    }
    EXPECT_FALSE(ui.programEnded());
}

// A batch the list showed and another workstation deleted meanwhile is not
// opened as an empty "View Only" batch: Edit says it is gone and opens nothing.
TEST_F(JournalsDeletedCode, ABatchDeletedMeanwhileDoesNotOpen)
{
    for (const char *code : {"JV", "CR", "AR"}) {
        SCOPED_TRACE(code);
        book(code);
        const journals::BookTables &tables = journals::bookTables(module1::BookCode);
        const QString batch = saveNew({{"6100", "D1", "100", ""}, {"4100", "", "", "100"}});
        other.Execute(QStringLiteral("DELETE FROM %1 WHERE Batch = ?").arg(tables.detail), {batch});
        other.Execute(QStringLiteral("DELETE FROM %1 WHERE Batch = ?").arg(tables.header), {batch});
        frmJournEntry w;
        ui.expectBox(QStringLiteral("Batch ") + batch + QStringLiteral(" is no longer on file."));
        w.Edit(batch);   // a window shown here would be an unexpected modal
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_test_journals_deleted_code
