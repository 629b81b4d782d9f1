// The journal book window, the posting checklist and the closing of a
// book's month, as a user reaches them from the window.
#include "books/JournalsFixture.h"
#include "books/journals/frmChecklistBatch.h"
#include "books/journals/frmGeneral.h"
#include "books/journals/frmListBatch.h"
#include "books/periods/frmEntPeriod.h"
#include "core/module1_windows.h"
#include "platform/db/Registry.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectPeriod.h"
#include "support/Screens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QDateEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace orltest_test_journal_book {

using orltest_journals::JournalsTest;

// The settings a test loads go with its books (TestDb); one of reset rule N,
// as ENABLETRANSACTIONPOSTING is, survives a load of emptied PARAMETERS.
class JournalBook : public JournalsTest {
protected:
    // Adds the row first and then reloads the client's parameters, so the new value is among those
    // loaded. Call it before building the window under test. It inserts and does not update, so it
    // is meant for a code that has no row yet.
    void setting(const char *code, const QString &value)
    {
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), value});
        module1::Parameters().LoadParameters(module1::Client);
    }
    // Stored as User Settings stores them and loaded as the log-in loads them:
    // the book windows ask the stored rights again when they open.
    void grant(const QStringList &rights)
    {
        // Old rows go first, which makes the given list the whole set of rights of E01. A second
        // grant in one test replaces the first.
        db.cn().Execute(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'E01'"));
        for (const QString &r : rights)
            db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('E01', ?, 1)"), {r});
        access.LoadSettings(QStringLiteral("E01"));
    }
    // Hidden actions are skipped and separators come out as "-", so one comparison checks the
    // texts, their order and the grouping. A count of the result includes the separators.
    static QStringList visibleItems(QMenu *menu)
    {
        QStringList out;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    // Three CR batches of July, August and September 2024.
    QStringList threeBatches()
    {
        QStringList batches;
        // The batches come back in month order, so for the callers index 0 is July and index 1 is
        // August. Each posts 10 to 1010 against 4100. The book has to be chosen before the call,
        // because the entry window saves into the current one.
        for (int month : {7, 8, 9}) {
            frmJournEntry w;
            w.prepareNew();
            fill(w, {{"1010", "", "10", ""}, {"4100", "", "", "10"}}, QDate(2024, month, 10));
            ui.expectBox(QStringLiteral(" is successfully saved."));
            w.cmdOption0_Click();
            // BatchNo is shared by the windows and changes with the next save, so it is read
            // straight after this one.
            batches << module1::BatchNo;
        }
        return batches;
    }
};

TEST_F(JournalBook, MenusFollowTheBookTheSettingAndTheViewOnlyRight)
{
    book("JV");
    {
        // The block ends this window before the setting and the current book change; the next
        // window is built under the new state.
        frmGeneral w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Journal Vouchers Book"));
        EXPECT_EQ(visibleItems(w.mnuEntry), (QStringList{QStringLiteral("&Enter/Edit Batch"),
                                                         QStringLiteral("&View/Print Batch"),
                                                         QStringLiteral("&Cancel Batch"), QStringLiteral("-"),
                                                         QStringLiteral("Close Period")}));
        // This is an action, whose visibility is its own property, so the window need not be shown
        // for the check to mean something.
        EXPECT_FALSE(w.tbDeposit->isVisible());
        EXPECT_EQ(w.tbPost->toolTip(), QStringLiteral("Close Period"));
        EXPECT_TRUE(w.mnuReportS->isEnabled());
    }
    setting("ENABLETRANSACTIONPOSTING", QStringLiteral("Y"));
    book("CR");
    {
        frmGeneral w;
        EXPECT_EQ(w.Label1->text(), QStringLiteral("Cash Receipts Book"));
        EXPECT_EQ(visibleItems(w.mnuEntry).size(), 8);
        EXPECT_EQ(w.mnuPost->text(), QStringLiteral("&Post Batches"));
        EXPECT_TRUE(w.tbDeposit->isVisible());
        EXPECT_EQ(w.tbDeposit->toolTip(), QStringLiteral("Bank Deposit"));
        EXPECT_TRUE(w.mnuEnter[0]->isEnabled());
    }
    // AV is now the only stored right. It must be stored before the window is built, since the
    // menus are set from it on opening.
    grant({QStringLiteral("AV")});
    frmGeneral viewOnly;
    EXPECT_FALSE(viewOnly.mnuEntry->isEnabled());
    EXPECT_FALSE(viewOnly.mnuEnter[0]->isEnabled());
    for (QAction *a : {viewOnly.tbEnter, viewOnly.tbDeposit, viewOnly.tbPrint, viewOnly.tbPost})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(viewOnly.tbClose->isEnabled());
    EXPECT_TRUE(viewOnly.mnuExit->isEnabled());
    EXPECT_TRUE(viewOnly.mnuReportS->isEnabled());
    // The right is checked again where the work is done, not only at the menu.
    ui.expectBox(QStringLiteral("You have no access to change the journal books."));
    // A disabled action cannot be triggered, so the handler is called directly to reach the check
    // behind it.
    viewOnly.mnuEnter_0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(JournalBook, BookOpensOnlyWithItsRight)
{
    book("AR");
    // The current book is AR while the only right held is for JV, so the refusal has to come from
    // comparing the two.
    grant({QStringLiteral("JV")});
    ui.expectBox(QStringLiteral("You have no access to the Accounts Receivable Book."));
    // The call returns true although the book is refused. The result therefore does not tell
    // whether the window opened; the message does.
    EXPECT_TRUE(orl::forms::openWindow(QStringLiteral("frmGeneral")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(JournalBook, ListShowsEveryUnpostedBatchOfTheBookOldestFirst)
{
    book("JV");
    // Of the six rows, 5 is cancelled, 4 has the type SC and 3 is posted, so 6, 2 and 7 remain.
    // The undated 6 comes first, then 2 of 1 July, then 7 of 2 July. That order differs from both
    // the order of insertion and the order of batch numbers, so only sorting by date gives it.
    db.exec(QStringLiteral(
        "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Posted, Cancelled, Particular) VALUES "
        "('7', '2024-07-02', '202407', 'JV', 0, 0, 'SECOND'), ('6', NULL, '202407', 'YE', 0, 0, 'UNDATED'), "
        "('5', '2024-07-01', '202407', 'JV', 0, 1, 'CANCELLED'), ('4', '2024-07-01', '202407', 'SC', 0, 0, 'VOID'), "
        "('3', '2024-07-01', '202407', 'JV', 1, 0, 'POSTED'), ('2', '2024-07-01', '202407', 'JV', 0, 0, 'FIRST');"
        "INSERT INTO JV2 (Batch, PrintJVBatch) VALUES ('2', 'JV-0002'), ('7', '');"));
    frmListBatch list;
    ASSERT_EQ(list.lvwList->topLevelItemCount(), 3);
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        shown << list.lvwList->topLevelItem(i)->text(0) + QStringLiteral("/") + list.lvwList->topLevelItem(i)->text(1);
    // Column 0 shows the printed number and column 1 the key, K followed by the batch number.
    // Batch 6 has no JV2 row and batch 7 has an empty printed number; both show the plain batch
    // number instead.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("6/K6"), QStringLiteral("JV-0002/K2"), QStringLiteral("7/K7")}));
    list.lvwList->setCurrentItem(nullptr);
    ui.expectBox(QStringLiteral("Nothing to edit."));
    list.cmdEdit_Click();
    // Editing opens the batch by its number, never by the printed one.
    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(1));
    // The function runs while the modal window is open inside the click below. Rejecting the
    // window there lets the click return without a save.
    ui.expectModal(QStringLiteral("frmJournEntry"), [](QDialog *d) {
        EXPECT_EQ(module1::BatchNo, QStringLiteral("2"));
        EXPECT_EQ(static_cast<frmJournEntry *>(d)->lblLabel14->text(), QStringLiteral("JV-0002"));
        d->reject();
    });
    list.cmdEdit_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(JournalBook, PostingSkipsClosedMonthsAndSummarises)
{
    book("CR");
    const QStringList b = threeBatches();
    frmChecklistBatch w;
    // True selects posting, and the empty period leaves the months unrestricted, so the batches of
    // all three months are listed.
    w.setMode(true, QString());
    ASSERT_EQ(w.lvwList->topLevelItemCount(), 3);
    // Another workstation closes August after the list was read.
    closeMonth("CR", "202408");
    w.chkAll->setChecked(true);
    // Setting the box from code emits no clicked signal, so the handler that ticks the rows is
    // called by hand.
    w.chkAll_Click();
    ui.expectBox(QStringLiteral("CR book is already closed for the period 202408. Please open the book for CR Batch: ") +
                 b[1]);
    ui.expectBox(QStringLiteral("Some vouchers have been posted. 1 voucher(s) skipped due to closed books."));
    w.cmdPost_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CRB WHERE Posted = 1 AND PostedBy = 'E01'")),
              QStringLiteral("2"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE 'Posted CR Batch : %'")),
              QStringLiteral("2"));
    // The batch of the closed month is in the ledger already: offered no more.
    EXPECT_EQ(w.lvwList->topLevelItemCount(), 0);

    // Every ticked batch in a month closed meanwhile.
    db.cn().Execute(QStringLiteral("DELETE FROM GL"));
    w.Load_List();
    ASSERT_EQ(w.lvwList->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvwList->topLevelItem(0)->checkState(0), Qt::Unchecked);
    closeMonth("CR", "202408");
    // The box is still checked from the first round, so running its handler is enough to tick the
    // reloaded row.
    w.chkAll_Click();
    ui.expectBox(QStringLiteral("already closed"));
    ui.expectBox(QStringLiteral("No vouchers were processed. Books are closed for all selected vouchers."));
    w.cmdPost_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // Nothing ticked: nothing written, the summary for none skipped.
    ui.expectBox(QStringLiteral("All selected vouchers have been posted successfully."));
    w.chkAll->setChecked(false);
    w.chkAll_Click();
    w.cmdPost_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// A batch that came in unbalanced by another door is not posted, in any
// book; the balanced one beside it is.
TEST_F(JournalBook, PostingRefusesAnUnbalancedBatch)
{
    for (const char *code : {"AR", "CR", "JV"}) {
        SCOPED_TRACE(code);
        book(code);
        // Both table names follow the current book, so they are read after book(code) in each
        // round.
        const QString header = module1::BookHeaderTable, detail = module1::BookDetailTable;
        const QString good = saveNew({{"1010", "", "10", ""}, {"4100", "", "", "10"}});
        db.cn().Execute(QStringLiteral("INSERT INTO %1 (Batch, BatchDate, Period, BatchType, Posted, Cancelled) "
                                       "VALUES ('U1', '2024-07-20', '202407', ?, 0, 0)")
                            .arg(header),
                        {module1::BookCode});
        // Amounts are stored in ten-thousandths: 1000000 is 100.00 and 900000 is 90.00, the two
        // figures the refusal must show.
        db.cn().Execute(QStringLiteral("INSERT INTO %1 (Batch, SeqNo, Code, Debit, Credit, Period) VALUES "
                                       "('U1', 1, '1010', 1000000, 0, '202407'), ('U1', 2, '4100', 0, 900000, '202407')")
                            .arg(detail));
        frmChecklistBatch w;
        w.setMode(true, QString());
        w.chkAll->setChecked(true);
        w.chkAll_Click();
        ui.expectBox(QStringLiteral("Batch U1 is not balanced (debits 100.00, credits 90.00) and was not posted."));
        w.cmdPost_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The inner query fixes the order before the rows are joined into one text, giving the
        // saved batch with flag 1 and then U1 with flag 0.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Batch || ':' || Posted, ',') FROM (SELECT * FROM %1 "
                                           "ORDER BY Batch)")
                                .arg(header)),
                  good + QStringLiteral(":1,U1:0"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE '%Batch : U1'")),
                  QStringLiteral("0"));
        // The refused batch stays in the list, while the posted one has left it.
        ASSERT_EQ(w.lvwList->topLevelItemCount(), 1);
    }
}

TEST_F(JournalBook, UnpostingClearsOnlyThePostedFlagAndRefusesAClosedBook)
{
    book("CR");
    const QStringList b = threeBatches();
    // The poster and the date are given recognisable values, so the check below can tell whether
    // unposting touched them.
    db.cn().Execute(QStringLiteral("UPDATE CRB SET Posted = 1, PostedBy = 'X9', PostedDate = '2024-09-30'"));
    frmChecklistBatch w;
    // False selects unposting, and the period narrows the three posted batches to the one of July.
    w.setMode(false, QStringLiteral("202407"));
    EXPECT_EQ(w.cmdPost->text(), QStringLiteral("Un&post"));
    ASSERT_EQ(w.lvwList->topLevelItemCount(), 1);
    w.lvwList->topLevelItem(0)->setCheckState(0, Qt::Checked);
    ui.expectBox(QStringLiteral("All selected vouchers have been unposted successfully."));
    w.cmdPost_Click();
    // The three columns joined read 0, X9 and 2024-09-30: the flag is cleared, the other two are
    // kept.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Posted || PostedBy || PostedDate FROM CRB WHERE Batch = ?"), {b[0]}),
              QStringLiteral("0X92024-09-30"));
    EXPECT_EQ(w.lvwList->topLevelItemCount(), 0);

    // From the book window: a closed month refuses the unposting.
    closeMonth("CR", "202408");
    // From here on this local name hides the fixture's book() function, so the current book can no
    // longer be switched in this test.
    frmGeneral book;
    ui.expectModal(QStringLiteral("frmSelectPeriod"), [](QDialog *d) {
        auto *p = static_cast<frmSelectPeriod *>(d);
        p->dtpReportDate->setDate(QDate(2024, 8, 31));
        p->cmdOption[0]->click();
    });
    ui.expectBox(QStringLiteral("Book is already closed."));
    book.mnuUnpost_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(JournalBook, ClosedMonthRefusesTheBatchDate)
{
    book("JV");
    frmGeneral w;
    // The boxes are announced inside the function because they appear during the click on the
    // dialog's own button. The first of July is entered, and the message names the month's last
    // day.
    ui.expectModal(QStringLiteral("frmEntPeriod"), [this](QDialog *d) {
        auto *p = static_cast<frmEntPeriod *>(d);
        p->dtpPeriod->setDate(QDate(2024, 7, 1));
        ui.expectBox(QStringLiteral("About to close the month ending 31 Jul 2024."), orl::forms::Yes);
        ui.expectBox(QStringLiteral("The month has been closed."));
        p->cmdOption0->click();
        // If the dialog stays open after the closing, it is dismissed here, since the modal call
        // would otherwise not return.
        if (p->isVisible())
            p->cmdOption1->click();
    });
    w.Toolbar1_ButtonClick(QStringLiteral("post"));
    // Stops the test if the month was not closed, as the refusal below depends on it.
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    frmJournEntry entry;
    entry.prepareNew();
    // No date is passed, so the batch takes the default of fill, which has to lie in the closed
    // July.
    fill(entry, {{"6100", "D1", "5", ""}, {"1010", "", "", "5"}});
    ui.expectBox(QStringLiteral("This month is already closed. Please use a different date."));
    entry.cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV")), QStringLiteral("0"));
}

TEST_F(JournalBook, ScreenBalancedBatchOverTheJvBook)
{
    book("JV");
    frmGeneral w;
    // A fixed size keeps the drawn picture comparable from run to run.
    w.resize(900, 600);
    w.show();
    frmJournEntry entry(&w);
    entry.prepareNew();
    fill(entry, {{"6100", "D1", "1,250.00", ""}, {"1010", "", "", "1,250.00"}});
    entry.grdAccounts->SetText(1, 4, QStringLiteral("SUPPLIES EXPENSE - PHARMACY"));
    entry.grdAccounts->SetText(2, 4, QStringLiteral("CASH ON HAND"));
    entry.txtParticular->setText(QStringLiteral("MONTHLY SUPPLIES"));
    // The totals are recomputed after the grid is filled; with 1,250.00 on both sides the third
    // one must read 0.00.
    entry.DisplayDebitCredit();
    entry.show();
    QApplication::processEvents();
    EXPECT_EQ(entry.lblTotals[2]->text(), QStringLiteral("0.00"));
    orltest::expectDrawn(&entry, QStringLiteral("journal-batch-entry"));
    orltest::expectDrawn(&w, QStringLiteral("journal-book"));
}

} // namespace orltest_test_journal_book

namespace orltest_test_journal_book {

TEST_F(JournalBook, AnotherBookReplacesTheOpenBookWindow)
{
    // The right for the cash receipts book is stored as CRB, although the book's code is CR. Both
    // rights are needed, or one of the two openings would be refused.
    grant({QStringLiteral("JV"), QStringLiteral("CRB")});
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    book("JV");
    ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmGeneral"), &main));
    book("CR");
    // The current book is already CR when the JV window is unloaded, so the next opening builds
    // its window for CR.
    module1::ManualUnloadForm(QStringLiteral("frmGeneral"));
    ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmGeneral"), &main));
    QApplication::processEvents();
    QStringList open;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (auto *g = qobject_cast<frmGeneral *>(sub->widget()))
            open << g->BookCode;
    // Comparing the whole list catches both a JV window left behind and a second CR one.
    EXPECT_EQ(open, QStringList{QStringLiteral("CR")});
}

} // namespace orltest_test_journal_book
