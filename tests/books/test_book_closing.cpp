// Closing, reopening and preparing the books through the Period Selection
// dialog, over real book rows: what GL holds afterwards, what the user log
// says, and that a repeat or a failure changes nothing it should not.
#include "books/PeriodsFixture.h"
#include "books/journals/frmChecklistBatch.h"
#include "books/journals/frmListBatch.h"
#include "core/module1_periods.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "support/LocaleScope.h"

#include <QDateEdit>
#include <QTreeWidget>

namespace orltest_test_book_closing {

using orl::forms::No;
using orl::forms::Yes;
using orltest_books::PeriodsTest;

// March 2024 in every book, a cancelled document and a line of another month
// that the closing of March must leave alone.
const char *const kClosingRows = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('D1', 'PHARMACY');
INSERT INTO VEND (VendorID, Company) VALUES ('S01', 'MEDISUPPLY');
INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash in Bank'), ('1100', 'Accounts Receivable'),
  ('1200', 'Medicines Inventory'), ('2010', 'Vouchers Payable'), ('3000', 'Fund Balance'), ('4100', 'Hospital Income'),
  ('6100', 'Supplies Expense');
INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Dept, Description, Debit, Credit, Period) VALUES
  ('V1', 1, '1200', '1200', 'D1', 'Medicines', 1000000, 0, '202403'),
  ('V1', 2, '2010', '', '', 'Vouchers payable', 0, 1000000, '202403'),
  ('V2', 1, '1200', '1200', '', 'Cancelled', 50000, 0, '202403'),
  ('V3', 1, '1200', '1200', '', 'April', 70000, 0, '202404');
INSERT INTO AP (Voucher, VendorID, VoucherDate, Period, Cancelled, Batch) VALUES
  ('V1', 'S01', '2024-03-05', '202403', 0, 'B1'),
  ('V2', 'S01', '2024-03-06', '202403', 1, 'B1'),
  ('V3', 'S01', '2024-04-02', '202404', 0, 'B2');
INSERT INTO CDBDT (CVNo, SeqNo, Code, Dept, Description, Debit, Credit, Period, Cancelled) VALUES
  ('CV1', 1, '2010', '', 'Payment', 1000000, 0, '202403', 0),
  ('CV1', 2, '1010', '', 'Cash in bank', 0, 1000000, '202403', 0),
  ('CV1', 3, '1010', '', 'Voided line', 0, 5, '202403', 1);
INSERT INTO CDB (CVNo, CVDate, Period, Cancelled) VALUES ('CV1', '2024-03-10', '202403', 0);
INSERT INTO JVDT (Batch, SeqNo, Code, Debit, Credit, Voucher) VALUES
  ('J1', 1, '6100', 20000, 0, 'JV-1'), ('J1', 2, '1010', 0, 20000, 'JV-1'), ('J2', 1, '6100', 1, 0, 'JV-2');
INSERT INTO JV (Batch, BatchDate, Period, Cancelled, BatchType) VALUES
  ('J1', '2024-03-31', '202403', 0, 'JV'), ('J2', '2024-04-30', '202404', 0, 'JV');
INSERT INTO CRBDT (Batch, SeqNo, Code, Debit, Credit) VALUES ('C1', 1, '1010', 30000, 0), ('C1', 2, '4100', 0, 30000);
INSERT INTO CRB (Batch, BatchDate, Period, Cancelled, BatchType) VALUES ('C1', '2024-03-15', '202403', 0, 'CR');
INSERT INTO ARDT (Batch, SeqNo, Code, Debit, Credit) VALUES ('A1', 1, '1100', 40000, 0), ('A1', 2, '4100', 0, 40000);
INSERT INTO AR (Batch, BatchDate, Period, Cancelled, BatchType) VALUES ('A1', '2024-03-20', '202403', 0, 'AR');
INSERT INTO BegBalance (Period, Code, Dept, Debit, Credit) VALUES
  ('202403', '1010', '', 5000000, 0), ('202403', '3000', '', 0, 5000000);
)SQL";

// Adds the rows above to the periods fixture and helps the tests to press OK in the dialog and to
// read GL. Amounts in the rows are in ten-thousandths, so 1000000 is 100.00.
class BookClosing : public PeriodsTest {
protected:
    void SetUp() override
    {
        PeriodsTest::SetUp();
        db.exec(QString::fromLatin1(kClosingRows));
    }
    // Every GL row, in one text, to tell whether anything changed.
    QString ledger()
    {
        // IDs, dates and amounts go into the text, so comparing two of them finds a changed row as
        // well as an added or a removed one.
        orl::db::Recordset rs = db.cn().Open(QStringLiteral(
            "SELECT ID, Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, Debit, Credit "
            "FROM GL ORDER BY ID"));
        QStringList rows;
        for (; !rs.eof(); rs.MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.FieldCount(); ++c)
                cells << rs.Fields(c).toString();
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }
    // Counts the ledger rows of one book in one month; BatchType in GL holds the book's code.
    int glRows(const QString &period, const QString &book)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE Period = ? AND BatchType = ?"), {period, book})
            .toInt();
    }
    // How many batches of the book context the list of unposted batches and
    // the posting checklist offer, as "list|checklist"; April's JV batch aside.
    QString offered()
    {
        // Both windows are built anew at each call, so the counts come from the current rows, not
        // from an earlier load.
        frmListBatch list;
        frmChecklistBatch checklist;
        checklist.setMode(true, QString());
        // Column 2 holds the batch date as yyyy-mm-dd text. J1, dated 2024-03-31, counts; J2 of
        // 2024-04-30 does not.
        auto march = [](QTreeWidget *t) {
            int n = 0;
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                n += t->topLevelItem(i)->text(2).startsWith(u"2024-03") ? 1 : 0;
            return n;
        };
        return QString::number(march(list.lvwList)) + u'|' + QString::number(march(checklist.lvwList));
    }
    // OK of an option for March 2024, answering its question.
    void pressOk(frmEntPeriod *w, const QString &question, int answer, const QString &message = QString())
    {
        // The boxes are queued before the click because they open while it runs. With no message
        // only the question is expected, which is what a No leads to.
        w->dtpPeriod->setDate(QDate(2024, 3, 1));
        ui.expectBox(question, answer);
        if (!message.isEmpty())
            ui.expectBox(message);
        w->cmdOption0->click();
    }
};

// Takes each book through No, Yes and a second Yes. No leaves the ledger and the log alone, the
// first Yes posts, and the second must find the month posted and add no rows. The books run in one
// database, so the counts are limited to one BatchType.
TEST_F(BookClosing, EachClosingPostsItsMonthOnceAndClosesTheBook)
{
    const QString closed = QStringLiteral("The month has been closed.");
    const QString warning = QStringLiteral("Transactions on the current period can no longer be edited after closing. "
                                           "Do you wish to proceed?");
    // The dialog is set to March 1, and the question names the month's last day, worked out from
    // it.
    const QString confirmation = QStringLiteral("About to close the month ending 31 Mar 2024. All transactions for this "
                                                "period can no longer be editted. Are you sure?.");
    const QString rerun = QStringLiteral("The month has been closed. You must rerun the Financial Preparation to "
                                         "update the Reports.");
    // Options 21, 22 and 23 each stand for one book; option 3 closes the journal book named by
    // module1::BookCode, hence the context column. rows is what March must give: for AP the two
    // lines of V1, without cancelled V2 and April's V3; for CD two of CV1's three lines, the
    // voided one left out.
    struct Case {
        int option;
        const char *context, *book;
        int rows;
        const char *log;
    } cases[] = {
        {21, "", "AP", 2, "Close Period > Post AP to GL period: 202403"},
        {22, "", "CD", 2, "Close Period > Post CDB to GL period: 202403"},
        {23, "", "BB", 2, "Close Period > Post BegBal to GL period: 202403"},
        {3, "JV", "JV", 2, "Posted GL to GL : 202403 | BatchType : JV"},
        {3, "CR", "CR", 2, "Posted GL to GL : 202403 | BatchType : CR"},
        {3, "AR", "AR", 2, "Posted GL to GL : 202403 | BatchType : AR"},
    };
    // Set before the closings, as this code has to appear in PostedBy of the rows they write.
    module1::EmployeeCode = QStringLiteral("E07");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.book);
        module1::BookCode = QString::fromLatin1(c.context);
        const QString book = QString::fromLatin1(c.book);
        const bool journal = c.option == 3;
        if (journal) {
            // Before the closing, the book's one March batch is offered by both lists; after it,
            // by neither.
            EXPECT_EQ(offered(), QStringLiteral("1|1"));
        }
        const QString question = c.option == 3 ? confirmation : warning;
        const QString message = c.option == 3 ? rerun : closed;
        // No changes nothing.
        run(qint16(c.option), 0, QString(), [&](frmEntPeriod *w) { pressOk(w, question, No); });
        EXPECT_EQ(glRows(QStringLiteral("202403"), book), 0);
        EXPECT_EQ(logLines(QString::fromLatin1(c.log)), 0);

        // The month's beginning balances are posted once: a second posting says so.
        const QString again = c.option == 23
                                  ? QStringLiteral("The beginning balances of 03/2024 were already posted.")
                                  : message;
        QString afterFirst;
        run(qint16(c.option), 0, QString(), [&](frmEntPeriod *w) {
            pressOk(w, question, Yes, message);
            afterFirst = ledger();
            // The second closing asks and reports again, and posts nothing.
            pressOk(w, question, Yes, again);
            // The dialog stays open after a closing, which is what allows the second one in the
            // same run.
            EXPECT_TRUE(w->isVisible());
        });
        EXPECT_EQ(ui.boxes().back().text, again);
        EXPECT_EQ(ui.boxes().back().icon, c.option == 3 ? orl::forms::Icon::Information : orl::forms::Icon::Exclamation);
        EXPECT_EQ(glRows(QStringLiteral("202403"), book), c.rows);
        EXPECT_EQ(ledger(), afterFirst);
        // The closing reaches one month of the book: March shuts, April stays open.
        EXPECT_FALSE(module1::IsBookOpen(book, QStringLiteral("202403")));
        EXPECT_TRUE(module1::IsBookOpen(book, QStringLiteral("202404")));
        // A repeat that is accepted writes its log line again though it posts nothing, so two
        // lines are expected; the refused repeat of the beginning balances leaves one.
        EXPECT_EQ(logLines(QString::fromLatin1(c.log)), c.option == 23 ? 1 : 2);
        // The closing says who closed the month on every row it wrote.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL WHERE Period = '202403' AND BatchType = ? "
                                           "AND PostedBy = 'E07'"),
                            {book}),
                  QString::number(c.rows));
        // Its March batch is in the ledger now: neither the list nor the
        // posting checklist offers it any more.
        if (journal) {
            EXPECT_EQ(offered(), QStringLiteral("0|0"));
        }
    }
    // The lines of the AP month as posted: the account of a line without a
    // code is its legacy account; the cancelled voucher is left out.
    orl::db::Recordset rs = db.cn().Open(QStringLiteral(
        "SELECT Batch, Voucher, TransDate, Code, Dept, Description, Debit, Credit FROM GL "
        "WHERE BatchType = 'AP' ORDER BY ID"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("Voucher")), u"V1");
    // Batch and date come from the voucher's AP row, not from its APDT lines, which are given
    // neither.
    EXPECT_EQ(rs.text(QStringLiteral("Batch")), u"B1");
    EXPECT_EQ(rs.text(QStringLiteral("TransDate")), u"2024-03-05");
    EXPECT_EQ(rs.text(QStringLiteral("Code")), u"1200");
    EXPECT_EQ(rs.text(QStringLiteral("Dept")), u"D1");
    EXPECT_EQ(rs.money(QStringLiteral("Debit")), orl::Money::fromInt(100));
    rs.MoveNext();
    // The second line has an empty Code and 2010 in Acct, and 2010 is what the ledger gets.
    EXPECT_EQ(rs.text(QStringLiteral("Code")), u"2010");
    EXPECT_EQ(rs.money(QStringLiteral("Credit")), orl::Money::fromInt(100));
    // Beginning balances have no document date; they are dated on the first day of their month.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TransDate FROM GL WHERE BatchType = 'BB' LIMIT 1")), u"2024-03-01");
    EXPECT_FALSE(ui.programEnded());
}

// A batch that came in unbalanced by another door (an upload, an older
// program) keeps its month open in every journal book, with nothing written.
// The closing question names the month's last day in the words the month
// picker above it shows the month, in the workstation's region.
TEST_F(BookClosing, TheQuestionNamesTheMonthAsItsPickerShowsIt)
{
    // shown is the picker's text, day the same month with its last day in front. Both must follow
    // the region: mars 2024 gives 31 mars 2024.
    struct Case {
        const char *locale, *shown, *day;
    } cases[] = {{"en_US", "Mar 2024", "31 Mar 2024"}, {"fr_FR", "mars 2024", "31 mars 2024"},
                 {"de_DE", "März 2024", "31 März 2024"}};
    module1::BookCode = QStringLiteral("JV");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // Lasts for one turn of the loop; the dialog runs inside it, so picker and question both
        // see this region.
        orltest::LocaleScope scope(c.locale);
        run(3, 0, QString(), [&](frmEntPeriod *w) {
            w->dtpPeriod->setDate(QDate(2024, 3, 1));
            EXPECT_EQ(w->dtpPeriod->text(), QString::fromUtf8(c.shown));
            // Answered No, so the month stays open and the next region can ask about it again.
            pressOk(w, QStringLiteral("About to close the month ending ") + QString::fromUtf8(c.day) + u'.', No);
        });
        EXPECT_TRUE(module1::IsBookOpen(module1::BookCode, QStringLiteral("202403")));
    }
}

// Each turn spoils one batch and tries to close its book. The message gives both sums: AR has
// 40000 against 36000, shown as 4.00 and 3.60; CR loses its credit line, 3.00 against 0.00; JV has
// 20100 against 20000, 2.01 and 2.00, so a difference of 0.01 is enough to refuse.
TEST_F(BookClosing, AnUnbalancedBatchKeepsTheMonthOpen)
{
    // The JV case also gives J1 a printed number, and the message then names the batch by that
    // instead of J1.
    struct Case {
        const char *book, *lines, *message;
    } cases[] = {
        {"AR", "UPDATE ARDT SET Credit = 36000 WHERE Batch = 'A1' AND SeqNo = 2",
         "Batch A1 is not balanced (debits 4.00, credits 3.60). The month was not closed."},
        {"CR", "DELETE FROM CRBDT WHERE Batch = 'C1' AND SeqNo = 2",
         "Batch C1 is not balanced (debits 3.00, credits 0.00). The month was not closed."},
        {"JV", "INSERT INTO JV2 (Batch, PrintJVBatch) VALUES ('J1', 'JV-2024-03-0001'); "
               "UPDATE JVDT SET Debit = 20100 WHERE Batch = 'J1' AND SeqNo = 1",
         "Batch JV-2024-03-0001 is not balanced (debits 2.01, credits 2.00). The month was not closed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.book);
        db.exec(QString::fromLatin1(c.lines));
        module1::BookCode = QString::fromLatin1(c.book);
        // Counted before the attempt: a refused closing must add no log line of any kind.
        const int logs = allLogLines();
        run(3, 0, QString(), [&](frmEntPeriod *w) {
            pressOk(w, QStringLiteral("About to close the month ending 31 Mar 2024"), Yes, QString::fromLatin1(c.message));
        });
        EXPECT_EQ(ui.boxes().back().text, QString::fromLatin1(c.message));
        EXPECT_TRUE(module1::IsBookOpen(module1::BookCode, QStringLiteral("202403")));
        EXPECT_EQ(allLogLines(), logs);
        // The procedure refuses it as well, whoever calls it.
        EXPECT_THROW(db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {QStringLiteral("202403"), module1::BookCode}),
                     orl::AppError);
        // The whole ledger is counted, so no row of any book may be left by the refused calls.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL")), u"0");
    }
    EXPECT_FALSE(ui.programEnded());
}

// Row per book: a line whose account is no longer in the chart (deleted by
// an older program, or at a workstation before the delete asked) keeps the
// month open; the refusal names the document and the account, and the
// ledger holds nothing of the month.
TEST_F(BookClosing, ALineOffTheChartKeepsTheMonthOpen)
{
    // message names the document as its book knows it: JV-1 is the line's voucher, A1 and C1 are
    // batches, V1 and CV1 the voucher numbers.
    struct Case {
        const char *book, *account, *message;
        const char *procedure;   // the journal books are closed through the dialog, the others by their procedure
    } cases[] = {
        {"JV", "6100", "JV-1 names account 6100, which is no longer in the chart of accounts; the month was not closed.", nullptr},
        {"AR", "1100", "A1 names account 1100, which is no longer in the chart of accounts; the month was not closed.", nullptr},
        {"CR", "4100", "C1 names account 4100, which is no longer in the chart of accounts; the month was not closed.", nullptr},
        {"AP", "1200", "V1 names account 1200, which is no longer in the chart of accounts; the month was not closed.", "sp_PostAPtoGL"},
        {"CD", "1010", "CV1 names account 1010, which is no longer in the chart of accounts; the month was not closed.", "sp_PostCDBtoGL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.book);
        // One account is missing at a time: it goes out here and comes back at the end of the
        // turn, so each refusal has one cause.
        db.cn().Execute(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = ?"), {QString::fromLatin1(c.account)});
        module1::BookCode = QString::fromLatin1(c.book);
        const int logs = allLogLines();
        if (!c.procedure) {
            run(3, 0, QString(), [&](frmEntPeriod *w) {
                pressOk(w, QStringLiteral("About to close the month ending 31 Mar 2024"), Yes, QString::fromLatin1(c.message));
            });
            EXPECT_EQ(ui.boxes().back().text, QString::fromLatin1(c.message));
        } else {
            // The procedure is called directly, so the error arrives here instead of in a box.
            // refusal() has to be true, and refusalText() must carry the same kind of wording that
            // the dialog shows for the journal books.
            try {
                db.cn().Call(QString::fromLatin1(c.procedure), {QStringLiteral("202403")});
                ADD_FAILURE() << "posted";
            } catch (const orl::AppError &e) {
                EXPECT_TRUE(e.refusal());
                EXPECT_EQ(e.refusalText(), QString::fromLatin1(c.message));
            }
        }
        EXPECT_TRUE(module1::IsBookOpen(module1::BookCode, QStringLiteral("202403")));
        EXPECT_EQ(allLogLines(), logs);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL")), u"0");
        db.cn().Execute(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES (?, 'Back in the chart')"),
                        {QString::fromLatin1(c.account)});
    }
    EXPECT_FALSE(ui.programEnded());
}

// Row per book: a document moved into April after March was closed (as an
// older program let it be) is in the ledger once, under March.
TEST_F(BookClosing, ADocumentTheLedgerHoldsIsNotPostedAgain)
{
    // J2 and V3 get the line that balances them, 1 against 1 and 70000 against 70000, so April can
    // be closed without a refusal.
    db.exec(QStringLiteral("INSERT INTO JVDT (Batch, SeqNo, Code, Debit, Credit) VALUES ('J2', 2, '1010', 0, 1);"
                           "INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Dept, Description, Debit, Credit, Period) VALUES "
                           "('V3', 2, '2010', '', '', 'Vouchers payable', 0, 70000, '202404');"));
    // move is the UPDATE that would shift the document into April; key and keyColumn say how its
    // rows are found in GL. AP and CD documents are in the Voucher column, journal batches in
    // Batch.
    struct Case {
        const char *book, *move, *key, *keyColumn;
    } cases[] = {
        {"AP", "UPDATE AP SET Period = '202404' WHERE Voucher = 'V1'", "V1", "Voucher"},
        {"CD", "UPDATE CDB SET Period = '202404' WHERE CVNo = 'CV1'", "CV1", "Voucher"},
        {"JV", "UPDATE JV SET Period = '202404' WHERE Batch = 'J1'", "J1", "Batch"},
        {"CR", "UPDATE CRB SET Period = '202404' WHERE Batch = 'C1'", "C1", "Batch"},
        {"AR", "UPDATE AR SET Period = '202404' WHERE Batch = 'A1'", "A1", "Batch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.book);
        const QString book = QString::fromLatin1(c.book);
        // AP and CD have a procedure each; the journal books share one that takes the book as a
        // second argument.
        auto close = [&](const char *period) {
            if (book == u"AP")
                db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {QString::fromLatin1(period)});
            else if (book == u"CD")
                db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {QString::fromLatin1(period)});
            else
                db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {QString::fromLatin1(period), book});
        };
        // Gives count, lowest and highest period in one text, such as 2|202403|202403. Equal
        // periods mean that the document's rows lie in one month. A column name cannot be bound as
        // a parameter, so it goes in through arg().
        const QString rows = QStringLiteral("SELECT COUNT(*) || '|' || MIN(Period) || '|' || MAX(Period) FROM GL "
                                            "WHERE BatchType = ? AND %1 = ?")
                                 .arg(QString::fromLatin1(c.keyColumn));
        // March first, so the ledger holds the document before the move is tried.
        close("202403");
        const QString once = db.scalar(rows, {book, QString::fromLatin1(c.key)});
        // Moving it out of the closed month is refused; closing April leaves
        // it where the ledger holds it.
        EXPECT_THROW(db.exec(QString::fromLatin1(c.move)), orl::AppError);
        close("202404");
        EXPECT_EQ(db.scalar(rows, {book, QString::fromLatin1(c.key)}), once);
        // Without this check a March closing that posted nothing would pass, as the two texts
        // would be equal then too.
        EXPECT_TRUE(once.endsWith(u"|202403|202403")) << once.toStdString();
        EXPECT_FALSE(module1::IsBookOpen(book, QStringLiteral("202404")));
    }
}

// June 2024 has no rows in any of the books. SUM over no rows would be NULL, so the 0 read at the
// end means that the closing did write to GL for June, with amounts that add up to nothing.
TEST_F(BookClosing, AMonthWithoutDocumentsIsClosedAllTheSame)
{
    run(21, 0, QString(), [&](frmEntPeriod *w) {
        w->dtpPeriod->setDate(QDate(2024, 6, 1));
        ui.expectBox(QStringLiteral("Transactions on the current period"), Yes);
        ui.expectBox(QStringLiteral("The month has been closed."));
        w->cmdOption0->click();
    });
    EXPECT_FALSE(module1::IsBookOpen(QStringLiteral("AP"), QStringLiteral("202406")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Debit) + SUM(Credit) FROM GL WHERE Period = '202406'")), u"0");
}

// Closes AP and CD for March, then tries to reopen AP four ways: answered No, without the rights,
// without a book, and properly. Only the last may remove rows, and only those of AP.
TEST_F(BookClosing, ReopeningRemovesTheMonthOfThatBookOnly)
{
    // The questions name the month in the words the dialog's picker shows it.
    orltest::LocaleScope french("fr_FR");
    // Two books are closed, so that the count of CD at the end can show a reopening that went too
    // far.
    for (int option : {21, 22})
        run(qint16(option), 0, QString(), [&](frmEntPeriod *w) {
            pressOk(w, QStringLiteral("Transactions"), Yes, QStringLiteral("The month has been closed."));
        });
    const QString question = QStringLiteral("Are you sure you want to open AP Book for month ending 31 mars 2024?");
    // Answering No, or lacking the rights, leaves the month closed.
    run(52, 0, QString(), [&](frmEntPeriod *w) {
        // Typed in small letters; the question still names the book as AP.
        type(w->txtEntity, QStringLiteral("ap"));
        pressOk(w, question, No);
    });
    // UserRights is a function the test can replace; "U" is refused and "A" may reopen.
    frmEntPeriod::UserRights = [] { return QStringLiteral("U"); };
    run(52, 0, QString(), [&](frmEntPeriod *w) {
        type(w->txtEntity, QStringLiteral("AP"));
        w->dtpPeriod->setDate(QDate(2024, 3, 1));
        // The only box queued: the rights are checked before the question is asked.
        ui.expectBox(QStringLiteral("You have no access to reopen a book."));
        w->cmdOption0->click();
    });
    EXPECT_EQ(glRows(QStringLiteral("202403"), QStringLiteral("AP")), 2);
    // An empty book is refused, not passed on.
    frmEntPeriod::UserRights = [] { return QStringLiteral("A"); };
    run(52, 0, QString(), [&](frmEntPeriod *w) {
        w->dtpPeriod->setDate(QDate(2024, 3, 1));
        ui.expectBox(QStringLiteral("Invalid book."));
        w->cmdOption0->click();
    });
    run(52, 0, QString(), [&](frmEntPeriod *w) {
        type(w->txtEntity, QStringLiteral("AP"));
        pressOk(w, question, Yes, QStringLiteral("The month has been opened."));
    });
    EXPECT_EQ(glRows(QStringLiteral("202403"), QStringLiteral("AP")), 0);
    EXPECT_EQ(glRows(QStringLiteral("202403"), QStringLiteral("CD")), 2);
    EXPECT_TRUE(module1::IsBookOpen(QStringLiteral("AP"), QStringLiteral("202403")));
    EXPECT_EQ(logLines(QStringLiteral("Opened Book : AP period: 202403")), 1);
    // Closed again, it is posted once more, once.
    run(21, 0, QString(), [&](frmEntPeriod *w) {
        pressOk(w, QStringLiteral("Transactions"), Yes, QStringLiteral("The month has been closed."));
    });
    // Two rows again, not four: reopening had taken the first posting out.
    EXPECT_EQ(glRows(QStringLiteral("202403"), QStringLiteral("AP")), 2);
}

// A month of a closed year: the refusal comes before any question, for
// each item that closes or reopens a month.
TEST_F(BookClosing, AClosedYearsMonthIsRefusedBeforeAnythingIsAsked)
{
    // A GLYearPosting row of kind YE for 2024 is what closes the year here; no year-end run is
    // needed.
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('3100', 'Retained Earnings');"
                           "INSERT INTO GLYearPosting (Year, Kind, Account, PostedDate) VALUES (2024, 'YE', '3100', '2025-01-05')"));
    // Rights to reopen are given, so that option 52 is not refused for lack of them.
    frmEntPeriod::UserRights = [] { return QStringLiteral("A"); };
    module1::BookCode = QStringLiteral("JV");
    const QString before = ledger();
    for (int option : {21, 22, 23, 3, 52}) {
        SCOPED_TRACE(option);
        run(qint16(option), 0, QString(), [&](frmEntPeriod *w) {
            if (option == 52)
                type(w->txtEntity, QStringLiteral("AP"));
            w->dtpPeriod->setDate(QDate(2024, 3, 1));
            // One box is queued for each option. A question shown first would not match it.
            ui.expectBox(QStringLiteral("The year 2024 is closed; its months can no longer be closed or reopened."));
            w->cmdOption0->click();
        });
    }
    EXPECT_EQ(ledger(), before);
}

// Swaps the posting procedure for one that writes a GL row and then fails. The row must be gone
// afterwards, so the posting has to be undone as a whole when the procedure throws.
TEST_F(BookClosing, AFailedClosingLeavesNoTrace)
{
    for (int option : {21, 3}) {
        SCOPED_TRACE(option);
        module1::BookCode = QStringLiteral("JV");
        const QString procedure = option == 21 ? QStringLiteral("sp_PostAPtoGL") : QStringLiteral("sp_PostGLtoGL");
        // replaceProcedure returns the procedure it replaces; that one has to go back before later
        // turns and tests use the registry.
        const orl::db::Procedure kept = orl::db::Registry::replaceProcedure(
            procedure, [](orl::db::Connection &cn, const orl::db::Args &) -> orl::db::Recordset {
                cn.Execute(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES ('202403', 'AP')"));
                throw orl::AppError(10, QStringLiteral("SQLite"), QStringLiteral("posting refused"));
            });
        const int logs = allLogLines();
        // The dialog is driven here without run(), because the failure leaves ShowDialog as a
        // ProgramEnded exception that the test has to catch.
        ui.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
            auto *w = static_cast<frmEntPeriod *>(d);
            w->dtpPeriod->setDate(QDate(2024, 3, 1));
            // Options 21 and 3 ask different questions, so no wording is given for the box.
            ui.expectBox(QString(), Yes);
            ui.expectBox(QStringLiteral("posting refused"));
            w->cmdOption0->click();
        });
        frmEntPeriod dialog;
        EXPECT_THROW(dialog.ShowDialog(qint16(option), 0, QString()), orl::forms::ProgramEnded);
        orl::db::Registry::replaceProcedure(procedure, kept);
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL")), u"0");
        EXPECT_EQ(allLogLines(), logs);
    }
}

// The AP closing gives the preparation ledger rows to work from. Option 100 then asks no question:
// its one box reports that it is done.
TEST_F(BookClosing, PreparationSetsBothReportPeriodsWithItsBalances)
{
    run(21, 0, QString(), [&](frmEntPeriod *w) {
        pressOk(w, QStringLiteral("Transactions"), Yes, QStringLiteral("The month has been closed."));
    });
    // Set to another month, so that the start period can be seen to change along with the end.
    db.cn().Execute(QStringLiteral("UPDATE SYS SET rptpdStart = '202301'"));
    run(100, 0, QString(), [&](frmEntPeriod *w) {
        w->dtpPeriod->setDate(QDate(2024, 3, 1));
        ui.expectBox(QStringLiteral("Financial Report Preparation Completed."));
        w->cmdOption0->click();
        EXPECT_TRUE(w->isVisible());
    });
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Message"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT rptpdStart || ' ' || rptpdEnd FROM SYS")), u"202403 202403");
    // The copies held in module1 have to agree with the SYS row.
    EXPECT_EQ(module1::rptpdStart, QStringLiteral("202403"));
    EXPECT_EQ(module1::rptpdEnd, QStringLiteral("202403"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Debit FROM FinanceBalance WHERE Period = '202403' AND Code = '1200'")),
              u"1000000");
    // Balance is debit less credit, so the account credited with 1000000 stands at -1000000.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Balance FROM FinanceBalance WHERE Period = '202403' AND Code = '2010'")),
              u"-1000000");
}

// The preparation fails, and both the SYS row and module1's copy must still say 202402, the period
// they had before.
TEST_F(BookClosing, AFailedPreparationLeavesSysAsItWas)
{
    const orl::db::Procedure kept = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_PrepareFinance"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            throw orl::AppError(10, QStringLiteral("SQLite"), QStringLiteral("preparation refused"));
        });
    ui.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
        auto *w = static_cast<frmEntPeriod *>(d);
        w->dtpPeriod->setDate(QDate(2024, 3, 1));
        ui.expectBox(QStringLiteral("preparation refused"));
        w->cmdOption0->click();
    });
    frmEntPeriod dialog;
    EXPECT_THROW(dialog.ShowDialog(100, 0, QString()), orl::forms::ProgramEnded);
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_PrepareFinance"), kept);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT rptpdStart || ' ' || rptpdEnd FROM SYS")), u"202402 202402");
    EXPECT_EQ(module1::rptpdEnd, QStringLiteral("202402"));
}

TEST_F(BookClosing, TheProceduresRefuseWhatIsNoBookOrNoPeriod)
{
    // Wrong books first: GL is no book, and neither is an empty code; BB can be closed but not
    // reopened; AP does not go through the journal procedure. Then wrong periods: month 13, a text
    // not in yyyymm form, and none at all.
    struct Case {
        const char *procedure;
        QVariantList args;
    } cases[] = {
        {"sp_UnpostBook", {QStringLiteral("202403"), QStringLiteral("GL")}},
        {"sp_UnpostBook", {QStringLiteral("202403"), QString()}},
        {"sp_UnpostBook", {QStringLiteral("202403"), QStringLiteral("BB")}},
        {"sp_PostGLtoGL", {QStringLiteral("202403"), QStringLiteral("AP")}},
        {"sp_PostAPtoGL", {QStringLiteral("202413")}},
        {"sp_PostCDBtoGL", {QStringLiteral("2024-3")}},
        {"sp_PrepareFinance", {QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procedure);
        EXPECT_THROW(db.cn().Call(QString::fromLatin1(c.procedure), c.args), orl::AppError);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL")), u"0");
}

} // namespace orltest_test_book_closing
