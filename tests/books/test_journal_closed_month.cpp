// The journal batches against a closed month and against another workstation:
// a batch of a closed month is neither redated nor put in the ledger twice,
// a save re-reads what another workstation changed, and after a run of saves,
// edits and closings the ledger equals the live batches.
#include "books/JournalsFixture.h"
#include "books/journals/frmChecklistBatch.h"
#include "books/journals/frmListBatch.h"
#include "books/journals/JournalBook.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace orltest_test_journal_closed_month {

using orltest_journals::JournalsTest;

class JournalClosedMonth : public JournalsTest {
protected:
    void SetUp() override
    {
        JournalsTest::SetUp();
        db.openAnother(other);
    }
    // The other workstation closes a month of the current book.
    void closeElsewhere(const char *period)
    {
        other.Call(QStringLiteral("sp_PostGLtoGL"), {QString::fromLatin1(period), module1::BookCode, QStringLiteral("E02")});
    }
    QString header() const { return journals::bookTables(module1::BookCode).header; }
    QString detail() const { return journals::bookTables(module1::BookCode).detail; }
    // The number the window and its messages show: the printed one in the JV book.
    QString shown(const QString &batch)
    {
        const QString printed = db.scalar(QStringLiteral("SELECT PrintJVBatch FROM JV2 WHERE Batch = ?"), {batch});
        return module1::BookCode == u"JV" && !printed.isEmpty() ? printed : batch;
    }
    bool offered(const QString &batch)
    {
        frmListBatch list;
        frmChecklistBatch checklist;
        checklist.setMode(true, QString());
        bool found = false;
        for (QTreeWidget *t : {list.lvwList, checklist.lvwList})
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                found = found || journals::batchOfRow(t, i) == batch;
        return found;
    }
    // What the books hold of a batch, in one text.
    QString stored(const QString &batch)
    {
        return db.scalar(QStringLiteral("SELECT BatchDate || '|' || Period || '|' || Total || '|' || Posted || "
                                        "COALESCE(Cancelled, 0) FROM %1 WHERE Batch = ?")
                             .arg(header()),
                         {batch}) +
               u'#' +
               db.scalar(QStringLiteral("SELECT group_concat(Period || ':' || Code || ':' || Debit || ':' || Credit, ',') "
                                        "FROM (SELECT * FROM %1 WHERE Batch = ? ORDER BY SeqNo)")
                             .arg(detail()),
                         {batch});
    }

    // A new batch of the current book saved with these lines on that day.
    QString saveOn(QDate day, std::initializer_list<Line> lines)
    {
        frmJournEntry w;
        w.prepareNew();
        fill(w, lines, day);
        ui.expectBox(QStringLiteral(" is successfully saved."));
        w.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return module1::BatchNo;
    }

    orl::db::Connection other{QStringLiteral("orl-journals-other")};
};

// Row per book: a batch listed before its month was closed elsewhere is
// refused when redated into an open month, opens only to be read afterwards,
// leaves the lists, and the next closing does not post it again.
TEST_F(JournalClosedMonth, AClosingThenAnEdit)
{
    for (const char *code : {"JV", "CR", "AR"}) {
        SCOPED_TRACE(code);
        book(code);
        const QString batch = saveNew({{"1010", "", "100", ""}, {"4100", "", "", "100"}});
        EXPECT_TRUE(offered(batch));
        frmJournEntry w;
        w.prepareEdit(batch);
        ASSERT_FALSE(w.isViewOnly());
        closeElsewhere("202407");
        const QString before = stored(batch);

        w.dtpBatchDate->setDateTime(QDate(2024, 8, 10).startOfDay());
        ui.expectBox(QStringLiteral("The month of batch ") + shown(batch) + QStringLiteral(" is closed. Nothing was saved."));
        w.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(stored(batch), before);
        EXPECT_TRUE(stored(batch).startsWith(u"2024-07-15|202407|"));

        // Opened again it is only shown: Save and Cancel are off, a click does nothing.
        frmJournEntry again;
        again.prepareEdit(batch);
        EXPECT_TRUE(again.isViewOnly());
        EXPECT_FALSE(again.cmdOption0->isEnabled());
        EXPECT_FALSE(again.cmdOption6->isEnabled());
        again.dtpBatchDate->setDateTime(QDate(2024, 8, 10).startOfDay());
        again.cmdOption0_Click();
        again.cmdOption6_Click();
        EXPECT_EQ(stored(batch), before);
        EXPECT_FALSE(offered(batch));

        closeElsewhere("202408");
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || '|' || COUNT(DISTINCT Period) || '|' || MIN(Period) FROM GL "
                                           "WHERE BatchType = ? AND Batch = ?"),
                            {module1::BookCode, batch}),
                  QStringLiteral("2|1|202407"));
    }
    EXPECT_FALSE(ui.programEnded());
}

// Row = (book, what the other workstation does between the load and the save)
// -> the refusal, and nothing written.
TEST_F(JournalClosedMonth, ASaveReadsAgainWhatAnotherWorkstationChanged)
{
    struct Case {
        const char *book, *name;
        std::function<void(orl::db::Connection &, const QString &)> meanwhile;
        bool redate;
        const char *refusal;
    } cases[] = {
        {"JV", "posts it",
         [](orl::db::Connection &cn, const QString &b) {
             cn.Execute(QStringLiteral("UPDATE JV SET Posted = 1 WHERE Batch = ?"), {b});
         },
         false, " was posted by another user. Nothing was saved."},
        {"JV", "cancels it",
         [](orl::db::Connection &cn, const QString &b) {
             cn.Execute(QStringLiteral("UPDATE JV SET Cancelled = 1 WHERE Batch = ?"), {b});
         },
         false, " was cancelled by another user. Nothing was saved."},
        {"AR", "posts it",
         [](orl::db::Connection &cn, const QString &b) {
             cn.Execute(QStringLiteral("UPDATE AR SET Posted = 1 WHERE Batch = ?"), {b});
         },
         false, " was posted by another user. Nothing was saved."},
        {"CR", "deletes it",
         [](orl::db::Connection &cn, const QString &b) {
             cn.Execute(QStringLiteral("DELETE FROM CRBDT WHERE Batch = ?"), {b});
             cn.Execute(QStringLiteral("DELETE FROM CRB WHERE Batch = ?"), {b});
         },
         false, " was deleted by another user. Nothing was saved."},
        {"CR", "closes the new month",
         [](orl::db::Connection &cn, const QString &) {
             cn.Call(QStringLiteral("sp_PostGLtoGL"), {QStringLiteral("202408"), QStringLiteral("CR")});
         },
         true, "This month is already closed. Please use a different date."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.book) + " " + c.name);
        book(c.book);
        const QString batch = saveNew({{"1010", "", "100", ""}, {"4100", "", "", "100"}});
        frmJournEntry w;
        w.prepareEdit(batch);
        w.grdAccounts->SetText(1, 5, QStringLiteral("300"));
        w.grdAccounts->SetText(2, 6, QStringLiteral("300"));
        if (c.redate)
            w.dtpBatchDate->setDateTime(QDate(2024, 8, 1).startOfDay());
        c.meanwhile(other, batch);
        const QString before = stored(batch);
        const QString links = db.scalar(QStringLiteral("SELECT COUNT(*) FROM APCDB"));
        const QString refusal = QString::fromLatin1(c.refusal);
        ui.expectBox(refusal.startsWith(u' ') ? QStringLiteral("Batch ") + shown(batch) + refusal : refusal);
        w.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(stored(batch), before);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM APCDB")), links);
        // The window stays, with what was typed.
        EXPECT_NE(w.result(), int(QDialog::Accepted));
        EXPECT_EQ(w.grdAccounts->GetText(1, 5), QStringLiteral("300"));
    }
    EXPECT_FALSE(ui.programEnded());
}

// The other workstation acts after the window's own checks, while the save
// is on its way: the save's transaction reads it all the same.
TEST_F(JournalClosedMonth, AChangeJustBeforeTheWriteIsReadInsideTheTransaction)
{
    book("JV");
    struct Case {
        const char *name;
        std::function<void(orl::db::Connection &, const QString &)> meanwhile;
        const char *refusal;
    } cases[] = {
        {"posts it",
         [](orl::db::Connection &cn, const QString &b) {
             cn.Execute(QStringLiteral("UPDATE JV SET Posted = 1 WHERE Batch = ?"), {b});
         },
         " was posted by another user. Nothing was saved."},
        {"closes its month",
         [](orl::db::Connection &cn, const QString &) {
             cn.Call(QStringLiteral("sp_PostGLtoGL"), {QStringLiteral("202407"), QStringLiteral("JV")});
         },
         " is closed. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.cn().Execute(QStringLiteral("DELETE FROM GL"));
        const QString batch = saveNew({{"1010", "", "100", ""}, {"4100", "", "", "100"}});
        frmJournEntry w;
        w.prepareEdit(batch);
        w.dtpBatchDate->setDateTime(QDate(2024, 8, 1).startOfDay());
        const QString before = stored(batch);
        // The first account look-up of the save is the moment.
        bool done = false;
        orl::db::Procedure held;
        held = orl::db::Registry::replaceProcedure(
            QStringLiteral("sp_Search_Acct"),
            [&](orl::db::Connection &cn, const orl::db::Args &a) -> orl::db::Recordset {
                if (!done) {
                    done = true;
                    c.meanwhile(other, batch);
                }
                return held(cn, a);
            });
        ui.expectBox(QString::fromLatin1(c.refusal));
        w.cmdOption0_Click();
        orl::db::Registry::replaceProcedure(QStringLiteral("sp_Search_Acct"), held);
        EXPECT_TRUE(done);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Date, month, total and lines as they were (the posted flag is the other's).
        auto written = [](const QString &t) { return t.section(u'|', 0, 2) + t.mid(t.indexOf(u'#')); };
        EXPECT_EQ(written(stored(batch)), written(before));
        EXPECT_TRUE(written(before).startsWith(u"2024-07-15|202407|"));
    }
}

// After saves, edits, a refused redate, a cancel and two closings, GL holds
// what the live batches hold, account by account and month by month.
TEST_F(JournalClosedMonth, TheLedgerEqualsTheLiveBatches)
{
    for (const char *code : {"JV", "CR"}) {
        SCOPED_TRACE(code);
        book(code);
        const QString a = saveNew({{"1010", "", "100", ""}, {"4100", "", "", "100"}});
        const QString b = saveNew({{"6100", "D1", "40", ""}, {"1010", "", "", "40"}});
        {
            frmJournEntry w;
            w.prepareEdit(b);
            w.grdAccounts->SetText(1, 5, QStringLiteral("45.50"));
            w.grdAccounts->SetText(2, 6, QStringLiteral("45.50"));
            ui.expectBox(QStringLiteral(" is successfully saved."));
            w.cmdOption0_Click();
        }
        frmJournEntry late;
        late.prepareEdit(a);
        closeElsewhere("202407");
        late.dtpBatchDate->setDateTime(QDate(2024, 8, 3).startOfDay());
        ui.expectBox(QStringLiteral(" is closed. Nothing was saved."));
        late.cmdOption0_Click();

        const QString c = saveOn(QDate(2024, 8, 2), {{"1010", "", "70", ""}, {"4100", "", "", "70"}});
        frmJournEntry edit;
        edit.prepareEdit(c);
        edit.dtpBatchDate->setDateTime(QDate(2024, 8, 20).startOfDay());
        ui.expectBox(QStringLiteral(" is successfully saved."));
        edit.cmdOption0_Click();
        const QString d = saveOn(QDate(2024, 8, 4), {{"1010", "", "5", ""}, {"4100", "", "", "5"}});
        {
            frmJournEntry w;
            w.prepareEdit(d);
            w.dtpBatchDate->setDateTime(QDate(2024, 8, 21).startOfDay());
            ui.expectBox(QStringLiteral(" is successfully saved."));
            w.cmdOption0_Click();
            frmJournEntry gone;
            gone.prepareEdit(d);
            ui.expectBox(QStringLiteral("this batch ?"), orl::forms::Yes);
            gone.cmdOption6_Click();
        }
        closeElsewhere("202408");
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

        const QString ledger = db.scalar(
            QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT Period || ':' || Code || ':' || SUM(Debit) || ':' || "
                           "SUM(Credit) AS x FROM GL WHERE BatchType = ? AND COALESCE(Code, '') <> '' "
                           "GROUP BY Period, Code ORDER BY Period, Code)"),
            {module1::BookCode});
        const QString live = db.scalar(
            QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT h.Period || ':' || d.Code || ':' || SUM(d.Debit) || "
                           "':' || SUM(d.Credit) AS x FROM %1 h JOIN %2 d ON d.Batch = h.Batch "
                           "WHERE COALESCE(h.Cancelled, 0) = 0 GROUP BY h.Period, d.Code ORDER BY h.Period, d.Code)")
                .arg(header(), detail()));
        EXPECT_EQ(ledger, live);
        // By hand: July holds a (100.00) and b as edited (45.50); August c (70.00).
        EXPECT_EQ(ledger, QStringLiteral("202407:1010:1000000:455000,202407:4100:0:1000000,202407:6100:455000:0,"
                                         "202408:1010:700000:0,202408:4100:0:700000"));
    }
}

} // namespace orltest_test_journal_closed_month
