// Posting and unposting check vouchers from the book's checklist, and their
// cancellation: what each run writes, what it refuses and tells, and what a
// cancelled voucher leaves payable again.
#include "books/disbursements/frmCVCancel.h"
#include "books/disbursements/frmChecklistCDB.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "books/BoxHook.h"
#include "controls/frmSearchVoucher.h"
#include "books/test_cv_posting_fixture.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectPeriod.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QApplication>
#include <QTest>

namespace orltest_test_cv_posting {

using orltest_cvpost::CVPostTest;

// Gives the posting tests two helpers that work on the list by key. A key is the text of column 1,
// which the window hides: the letter K followed by the CV number, so voucher 000101 is K000101.
class CVPosting : public CVPostTest {
protected:
    // Returns the keys from the top row down, so comparing the result with a list checks the order
    // of the rows as well as which vouchers are there.
    QStringList listed(const frmChecklistCDB &w) const
    {
        QStringList out;
        for (int i = 0; i < w.lvwList->topLevelItemCount(); ++i)
            out << w.lvwList->topLevelItem(i)->text(1);
        return out;
    }
    // Sets the check box in column 0 of each row whose key is given. A key that is not in the list
    // is passed over silently, so a mistyped one shows up only in the later expectations.
    void tick(frmChecklistCDB &w, const QStringList &keys)
    {
        for (int i = 0; i < w.lvwList->topLevelItemCount(); ++i)
            if (keys.contains(w.lvwList->topLevelItem(i)->text(1)))
                w.lvwList->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
};

// Builds the message for one voucher of a closed month. The period 202402 is fixed in the text, so
// it fits vouchers of February 2024 only; the number is given without the K of the list key.
const QString kClosed(const char *cv)
{
    return QStringLiteral("CD book is already closed for the period 202402. Please open the book for Check Voucher ") +
           QString::fromLatin1(cv);
}

TEST_F(CVPosting, PostingSkipsClosedMonthsAndTellsEachOnce)
{
    // The last two flags of addCV are posted and cancelled. 000101 is pending in an open month,
    // 000102 and 000103 are pending in closed February, 000104 is already posted and 000105 is
    // cancelled, so the last two must stay out of the list.
    addCV(QStringLiteral("000101"), QStringLiteral("2024-03-05"), 1000000);
    addCV(QStringLiteral("000102"), QStringLiteral("2024-02-10"), 200000);
    addCV(QStringLiteral("000103"), QStringLiteral("2024-02-11"), 300000);
    addCV(QStringLiteral("000104"), QStringLiteral("2024-03-06"), 400000, QStringLiteral("V001"), true);
    addCV(QStringLiteral("000105"), QStringLiteral("2024-03-07"), 500000, QStringLiteral("V001"), false, true);

    frmChecklistCDB w;
    // Posting mode takes an empty period and lists pending vouchers of different months together;
    // unposting, tested further down, is given one month.
    w.setMode(true, QString());
    EXPECT_EQ(w.cmdPost->text(), QStringLiteral("&Post"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("List of Vouchers"));
    EXPECT_TRUE(w.lvwList->isColumnHidden(1));
    // Pending only, oldest first.
    EXPECT_EQ(listed(w), (QStringList{"K000102", "K000103", "K000101"}));

    tick(w, {QStringLiteral("K000101"), QStringLiteral("K000102"), QStringLiteral("K000103")});
    // The answers are queued before the click because click() runs the whole posting, boxes
    // included, before it returns. The two refusals are expected in list order, and 000101 gets no
    // box of its own.
    ui.expectBox(kClosed("000102")).expectBox(kClosed("000103"))
        .expectBox(QStringLiteral("Some vouchers have been posted. 2 voucher(s) skipped due to closed books."));
    w.cmdPost->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Two closed-month messages and one summary make three boxes.
    EXPECT_EQ(ui.boxes().size(), 3u);
    EXPECT_EQ(cdbFlag(QStringLiteral("000101"), "Posted"), 1);
    // TESTER is the user the run is made under, so this shows that posting stamps the current user
    // along with the flag and the date.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PostedBy FROM CDB WHERE CVNo = '000101'")), QStringLiteral("TESTER"));
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT PostedDate FROM CDB WHERE CVNo = '000101'")).isEmpty());
    EXPECT_EQ(cdbFlag(QStringLiteral("000102"), "Posted"), 0);
    EXPECT_EQ(logLines(QStringLiteral("Posted Check Voucher : 000101")), 1);
    // The list is read again after the run: the posted voucher is gone and the two skipped ones
    // stay, which the next step relies on.
    EXPECT_EQ(listed(w), (QStringList{"K000102", "K000103"}));

    // Only closed months.
    w.chkAll->click();
    // With nothing posted the summary changes: no count of skipped vouchers, but a plain statement
    // that none was processed.
    ui.expectBox(kClosed("000102")).expectBox(kClosed("000103"))
        .expectBox(QStringLiteral("No vouchers were processed. Books are closed for all selected vouchers."));
    w.cmdPost->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // Nothing ticked: the summary as the book has always given it, nothing written.
    const int logs = allLogLines();
    // The ticks of the previous run do not outlive it. If they did, the two closed-month messages
    // would come up again before a summary.
    ui.expectBox(QStringLiteral("All selected vouchers have been posted successfully."));
    w.cmdPost->click();
    EXPECT_TRUE(ui.done());
    EXPECT_EQ(allLogLines(), logs);
}

TEST_F(CVPosting, AVoucherChangedSinceTheListWasReadIsNotTouched)
{
    addCV(QStringLiteral("000201"), QStringLiteral("2024-03-05"), 100000);
    addCV(QStringLiteral("000202"), QStringLiteral("2024-03-06"), 100000);
    frmChecklistCDB w;
    w.setMode(true, QString());
    // Both rows are ticked while both vouchers are still pending. The update that follows goes
    // straight to the database, so the list is stale and the run can notice the change only by
    // looking at the record itself.
    w.chkAll->click();
    // Another workstation cancels one voucher meanwhile.
    db.exec(QStringLiteral("UPDATE CDB SET Cancelled = 1 WHERE CVNo = '000202';"));
    // Named, not counted among vouchers of closed books.
    ui.expectBox(QStringLiteral("Check Voucher 000202 was cancelled at another workstation and was not posted."));
    w.cmdPost->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // One refused voucher does not hold back or undo the others of the same run.
    EXPECT_EQ(cdbFlag(QStringLiteral("000201"), "Posted"), 1);
    EXPECT_EQ(cdbFlag(QStringLiteral("000202"), "Posted"), 0);
    EXPECT_EQ(logLines(QStringLiteral("Posted Check Voucher : 000202")), 0);
}

TEST_F(CVPosting, UnpostingListsTheMonthsPostedVouchersAndKeepsWhoPosted)
{
    // Only 000301 meets all conditions for unposting in 202403: 000302 is posted but cancelled,
    // 000303 is posted in January, and 000304 is of the right month but not posted.
    addCV(QStringLiteral("000301"), QStringLiteral("2024-03-05"), 100000, QStringLiteral("V001"), true);
    addCV(QStringLiteral("000302"), QStringLiteral("2024-03-06"), 100000, QStringLiteral("V001"), true, true);
    addCV(QStringLiteral("000303"), QStringLiteral("2024-01-06"), 100000, QStringLiteral("V001"), true);
    addCV(QStringLiteral("000304"), QStringLiteral("2024-03-07"), 100000);
    frmChecklistCDB w;
    w.setMode(false, QStringLiteral("202403"));
    EXPECT_EQ(w.cmdPost->text(), QStringLiteral("Un&post"));
    EXPECT_EQ(listed(w), QStringList{"K000301"});
    // A double-click with no row selected does nothing; on a row it opens the
    // posted voucher with its save disabled.
    w.EditItem();
    EXPECT_TRUE(ui.done());
    // The handler runs while the entry window is open. Its static_cast relies on the expected
    // window name matching the real class. Rejecting the window raises the question about unsaved
    // changes, and the queued Yes lets it close.
    ui.expectModal(QStringLiteral("frmChkVoucherEntry"), [](QDialog *d) {
        auto *e = static_cast<frmChkVoucherEntry *>(d);
        EXPECT_FALSE(e->cmdOption0->isEnabled());
        d->reject();
    }).expectBox(QStringLiteral("Changes will not be saved."), orl::forms::Yes);
    // Emitting the signal by hand does not move the current row as a real double-click would, so
    // the row is made current first; otherwise the window would find nothing selected.
    w.lvwList->setCurrentItem(w.lvwList->topLevelItem(0));
    emit w.lvwList->itemDoubleClicked(w.lvwList->topLevelItem(0), 0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    w.chkAll->click();
    ui.expectBox(QStringLiteral("All selected vouchers have been unposted successfully."));
    w.cmdPost->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cdbFlag(QStringLiteral("000301"), "Posted"), 0);
    // EARLIER is the name the voucher carried before this run. Unposting resets the flag but
    // leaves PostedBy alone, neither emptying it nor writing TESTER over it; the log line records
    // the unposting.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PostedBy FROM CDB WHERE CVNo = '000301'")), QStringLiteral("EARLIER"));
    EXPECT_EQ(logLines(QStringLiteral("Unposted Check Voucher : 000301")), 1);
    EXPECT_TRUE(listed(w).isEmpty());
}

// The first header click sorts upwards and the second downwards, although it falls on another
// column: the direction turns with the click, not separately for each column.
TEST_F(CVPosting, HeaderClicksSortByValueAndTurnTheDirection)
{
    // Amounts are raw values with four decimals, so 12500000 stands for 1,250.00. The three are
    // chosen so that sorting by text and by value differ: as text, "1,250.00" would come before
    // "300.00".
    addCV(QStringLiteral("000601"), QStringLiteral("2024-03-05"), 12500000);   // 1,250.00
    addCV(QStringLiteral("000602"), QStringLiteral("2024-03-06"), 3000000);    // 300.00
    addCV(QStringLiteral("000603"), QStringLiteral("2024-03-07"), 95000000);   // 9,500.00
    frmChecklistCDB w;
    w.setMode(true, QString());
    emit w.lvwList->header()->sectionClicked(4);
    // By value 300.00 comes first, then 1,250.00, then 9,500.00.
    EXPECT_EQ(listed(w), (QStringList{"K000602", "K000601", "K000603"}));
    emit w.lvwList->header()->sectionClicked(2);
    EXPECT_EQ(listed(w), (QStringList{"K000603", "K000602", "K000601"}));
    // The order holds when the list is read again, and the run follows it.
    w.chkAll->click();
    ui.expectBox(QStringLiteral("All selected vouchers have been posted successfully."));
    w.cmdPost->click();
    // The inner query puts the log lines in the order of their LogID before they are joined, so
    // the string shows the sequence in which the vouchers were posted. It must be the descending
    // order on screen, not the oldest-first order of a fresh list.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Activity, '|') FROM (SELECT Activity FROM tbUserLogs "
                                       "WHERE Activity LIKE 'Posted%' ORDER BY LogID)")),
              QStringLiteral("Posted Check Voucher : 000603|Posted Check Voucher : 000602|Posted Check Voucher : 000601"));
}

TEST_F(CVPosting, TheBookAsksTheMonthBeforeUnposting)
{
    // The setting is written and the parameters loaded again before the book is created, so that
    // the book finds posting enabled when it sets up its menu.
    setting("ENABLETRANSACTIONPOSTING");
    module1::Parameters().LoadParameters(module1::Client);
    addCV(QStringLiteral("000401"), QStringLiteral("2024-03-05"), 100000, QStringLiteral("V001"), true);
    frmCDB book;
    // These are assertions that stop the test, because a disabled menu action ignores trigger()
    // and the later expectations would then fail without showing the cause.
    ASSERT_TRUE(book.item(QStringLiteral("mnuUnpost"))->isEnabled());
    ASSERT_TRUE(book.item(QStringLiteral("mnuPost"))->isEnabled());
    // Makes a handler that picks a month and confirms. The month is captured by value, since the
    // handler runs only when the dialog opens, after this call has returned. month(2) enters
    // 2024-02-10, which falls in the closed period 202402.
    auto month = [](int m) {
        return [m](QDialog *d) {
            auto *w = static_cast<frmSelectPeriod *>(d);
            w->dtpReportDate->setDate(QDate(2024, m, 10));
            w->cmdOption[0]->click();
        };
    };
    // A closed month: told, and no list.
    ui.expectModal(QStringLiteral("frmSelectPeriod"), month(2)).expectBox(QStringLiteral("Book is already closed."));
    book.item(QStringLiteral("mnuUnpost"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // An open month lists its posted vouchers for unposting.
    ui.expectModal(QStringLiteral("frmSelectPeriod"), month(3))
        .expectModal(QStringLiteral("frmChecklistCDB"), [](QDialog *d) {
            // The mode, the caption and the single row show that the chosen month reached the
            // list. Rejecting closes it without unposting anything.
            auto *w = static_cast<frmChecklistCDB *>(d);
            EXPECT_FALSE(w->PostingMode);
            EXPECT_EQ(w->cmdPost->text(), QStringLiteral("Un&post"));
            EXPECT_EQ(w->lvwList->topLevelItemCount(), 1);
            d->reject();
        });
    book.item(QStringLiteral("mnuUnpost"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// ---- Cancellation -------------------------------------------------------------------

class CVCancel : public CVPostTest {
protected:
    // Acts as leaving the number box, by calling its validation directly without focus events. The
    // handler sets cancel to keep the user in the box, so true here means the number was let
    // through. Expected boxes must be queued beforehand.
    bool leave(frmCVCancel &w, const QString &number)
    {
        w.txtAPVoucher->setText(number);
        bool cancel = false;
        w.txtAPVoucher_Validate(cancel);
        return !cancel;
    }
    // Looks the bill up among those still payable to V001 and gives its balance with two decimals.
    // A bill that is not listed gives an empty string, which is different from a listed bill with
    // a balance of 0.00.
    QString balance(const QString &apv)
    {
        orl::db::Recordset rs =
            module1::Connection->Call(QStringLiteral("sp_Load_VouchersToPay"), {QStringLiteral("V001"), QString()});
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            if (rs.text(QStringLiteral("ApVoucher")) == apv)
                return rs.money(QStringLiteral("APVBalance")).toFixed(2);
        return QString();
    }
};

TEST_F(CVCancel, ANumberThatCannotBeCancelledIsRefusedWithItsMessage)
{
    addCV(QStringLiteral("000501"), QStringLiteral("2024-03-05"), 100000, QStringLiteral("V001"), true);
    addCV(QStringLiteral("000502"), QStringLiteral("2024-03-05"), 100000, QStringLiteral("V001"), false, true);
    // Both posted and cancelled: the table below expects the posted message, which fixes the order
    // in which the two states are tested.
    addCV(QStringLiteral("000503"), QStringLiteral("2024-03-05"), 100000, QStringLiteral("V001"), true, true);
    addCV(QStringLiteral("000504"), QStringLiteral("2024-03-05"), 123456789);
    struct Case {
        const char *number, *message;
    };
    const Case cases[] = {
        {"000599", "CV Number does not exist! Please enter another."},
        {"000501", "CV number was already posted! Please enter another."},
        {"000502", "CV number was already cancelled! Please enter another."},
        {"000503", "CV number was already posted! Please enter another."},
    };
    frmCVCancel w;
    // A good voucher first, so that each refusal is seen emptying its boxes.
    EXPECT_TRUE(leave(w, QStringLiteral("000504")));
    EXPECT_EQ(w.txtPayee->text(), QStringLiteral("ACME SUPPLY"));
    // The raw value is 12,345.6789. The expected text comes from the program's own formatter, so
    // this checks which amount is shown and leaves the rounding to that function.
    EXPECT_EQ(w.txtAmount->text(), module1::FormatAmount(orl::Money::fromRaw(123456789)));
    EXPECT_EQ(w.txtChkNo->text(), QStringLiteral("1000504"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // Loading the good voucher again in each round matters: from the second round on, the
        // boxes would already be empty and the checks below would prove nothing.
        EXPECT_TRUE(leave(w, QStringLiteral("000504")));
        ui.expectBox(QString::fromLatin1(c.message));
        EXPECT_FALSE(leave(w, QString::fromLatin1(c.number)));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        EXPECT_TRUE(w.txtPayee->text().isEmpty());
        EXPECT_TRUE(w.txtChkNo->text().isEmpty());
        // A refused number empties the boxes but leaves Ok enabled; disabling Ok is kept for
        // vouchers of a closed month.
        EXPECT_TRUE(w.cmdOption[0]->isEnabled());
    }
    // A blank box passes untested.
    EXPECT_TRUE(leave(w, QStringLiteral("   ")));
    // Looking a voucher up only reads it: 000504 was loaded five times and is still not cancelled.
    EXPECT_EQ(cdbFlag(QStringLiteral("000504"), "Cancelled"), 0);
}

// A number on no voucher typed, then "..." clicked: the listing opens, with
// no word about the number typed, and its pick is looked up; a number typed
// and left by Enter is looked up at once.
TEST_F(CVCancel, TheListingOpensWhateverNumberTheBoxHolds)
{
    addCV(QStringLiteral("000504"), QStringLiteral("2024-03-05"), 123456789);
    frmCVCancel w;
    // This test depends on real focus changes, so the window must be shown and active before keys
    // and clicks are sent to it.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtAPVoucher->setFocus();
    QTest::keyClicks(w.txtAPVoucher, QStringLiteral("000599"));
    // Stands in for the user's choice: the handler fills in the result that the calling window
    // reads after the dialog is accepted. No box is queued for 000599, so a message about it would
    // be out of place here.
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) {
        auto *s = static_cast<frmSearchVoucher *>(d);
        s->Valid = true;
        s->ResultCode = QStringLiteral("000504");
        d->accept();
    });
    QTest::mouseClick(w.cmdCVfind, Qt::LeftButton);
    // Lets events still waiting after the click and the closed dialog run before the results are
    // read.
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w.txtAPVoucher->text(), QStringLiteral("000504"));
    EXPECT_EQ(w.txtPayee->text(), QStringLiteral("ACME SUPPLY"));

    // The listing was a window of its own and may have taken the activation, so the focus steps
    // are prepared afresh.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtAPVoucher->setFocus();
    // Selecting the old text makes the typed number replace 000504 instead of being added to it.
    w.txtAPVoucher->selectAll();
    QTest::keyClicks(w.txtAPVoucher, QStringLiteral("000599"));
    ui.expectBox(QStringLiteral("CV Number does not exist! Please enter another."));
    QTest::keyClick(w.txtAPVoucher, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w.txtPayee->text().isEmpty());
}

TEST_F(CVCancel, AClosedMonthDisablesOkUntilAVoucherOfAnOpenMonth)
{
    addCV(QStringLiteral("000601"), QStringLiteral("2024-02-05"), 100000);
    addCV(QStringLiteral("000602"), QStringLiteral("2024-03-05"), 100000);
    // Booked in the closed month although dated in an open one.
    // It was so when February was closed.
    addCV(QStringLiteral("000603"), QStringLiteral("2024-03-05"), 100000);
    // February is already closed at the start. It is opened so that 000603 can be moved into it,
    // then closed again, which leaves that voucher inside the period at the time of closing.
    db.cn().Call(QStringLiteral("sp_UnpostBook"), {QStringLiteral("202402"), QStringLiteral("CD")});
    db.exec(QStringLiteral("UPDATE CDB SET Period = '202402' WHERE CVNo = '000603';"));
    db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {QStringLiteral("202402"), QStringLiteral("TESTER")});
    frmCVCancel w;
    ui.expectBox(QStringLiteral("This month is already closed."));
    // A closed month is not a refusal: the number is accepted and the voucher shown, and only Ok
    // is switched off.
    EXPECT_TRUE(leave(w, QStringLiteral("000601")));
    EXPECT_TRUE(ui.done());
    EXPECT_EQ(w.txtPayee->text(), QStringLiteral("ACME SUPPLY"));
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    EXPECT_TRUE(leave(w, QStringLiteral("000602")));
    // Ok must come back on with the next voucher of an open month, otherwise one closed voucher
    // would block the window until it is reopened.
    EXPECT_TRUE(w.cmdOption[0]->isEnabled());
    ui.expectBox(QStringLiteral("This month is already closed."));
    // 000603 has the same date and amount as 000602 and differs in its Period, so the test for a
    // closed month must go by the stored period and not by the date.
    EXPECT_TRUE(leave(w, QStringLiteral("000603")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
}

TEST_F(CVCancel, YesCancelsTheVoucherAndItsBillsArePayableAgain)
{
    addCV(QStringLiteral("000701"), QStringLiteral("2024-03-05"), 1000000);
    // The link pays APV-1 with the voucher's whole 100.00, which leaves no balance and takes the
    // bill off the payable list.
    link(QStringLiteral("APV-1"), QStringLiteral("000701"), 1000000);
    EXPECT_EQ(balance(QStringLiteral("APV-1")), QString());   // fully paid: not listed
    frmCVCancel w;
    EXPECT_TRUE(leave(w, QStringLiteral("000701")));
    // No: nothing happens.
    ui.expectBox(QStringLiteral("Are you sure you want to cancel the Check Voucher?"), orl::forms::No);
    w.cmdOption[0]->click();
    EXPECT_TRUE(ui.done());
    EXPECT_EQ(cdbFlag(QStringLiteral("000701"), "Cancelled"), 0);

    ui.expectBox(QStringLiteral("Are you sure you want to cancel the Check Voucher?"), orl::forms::Yes)
        .expectBox(QStringLiteral("Cancellation Successful!"));
    w.cmdOption[0]->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The success message is the last box, so the question is the one before it.
    EXPECT_EQ(ui.boxes()[ui.boxes().size() - 2].title, QStringLiteral("Warning"));
    EXPECT_EQ(cdbFlag(QStringLiteral("000701"), "Cancelled"), 1);
    // The flag is kept in three places: the voucher, its detail lines and its check. MIN gives 1
    // only if no detail line was left uncancelled.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MIN(Cancelled) FROM CDBDT WHERE CVNo = '000701'")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM CHECKS WHERE CVNo = '000701'")), QStringLiteral("1"));
    EXPECT_EQ(logLines(QStringLiteral("Cancelled Check Voucher : 000701")), 1);
    // The payment no longer counts, so the full 1000000 raw, 100.00, is owed again.
    EXPECT_EQ(balance(QStringLiteral("APV-1")), QStringLiteral("100.00"));
    EXPECT_TRUE(w.txtPayee->text().isEmpty());
    EXPECT_TRUE(w.txtAPVoucher->text().isEmpty());

    // A second Ok with the box emptied does nothing at all.
    const int logs = allLogLines();
    w.cmdOption[0]->click();
    EXPECT_EQ(allLogLines(), logs);
    EXPECT_TRUE(ui.done());

    // Exit logs its line and closes, whatever the box holds.
    w.txtAPVoucher->setText(QStringLiteral("000799"));
    w.cmdOption[1]->click();
    EXPECT_EQ(logLines(QStringLiteral("Exit Check Voucher Cancellation")), 1);
    EXPECT_TRUE(ui.done());
}

TEST_F(CVCancel, OkReadsTheVoucherAgainBeforeCancelling)
{
    addCV(QStringLiteral("000801"), QStringLiteral("2024-03-05"), 100000);
    frmCVCancel w;
    EXPECT_TRUE(leave(w, QStringLiteral("000801")));
    // The voucher is posted behind the window's back after it was loaded. The refusal is expected
    // in place of the confirmation question, so the second reading must come before the question.
    db.exec(QStringLiteral("UPDATE CDB SET Posted = 1 WHERE CVNo = '000801';"));
    ui.expectBox(QStringLiteral("CV number was already posted! Please enter another."));
    w.cmdOption[0]->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cdbFlag(QStringLiteral("000801"), "Cancelled"), 0);
}

TEST_F(CVCancel, TheServerRefusesWhatCannotBeCancelled)
{
    addCV(QStringLiteral("000901"), QStringLiteral("2024-03-05"), 100000, QStringLiteral("V001"), true);
    addCV(QStringLiteral("000902"), QStringLiteral("2024-03-05"), 100000, QStringLiteral("V001"), false, true);
    // The procedure is called directly, past the window, to show that the rule also holds on the
    // server. The three numbers are a posted voucher, a cancelled one and one that does not exist.
    for (const char *cv : {"000901", "000902", "000999"}) {
        SCOPED_TRACE(cv);
        EXPECT_THROW(module1::Connection->Call(QStringLiteral("sp_CancelChkVoucher"), {QString::fromLatin1(cv)}),
                     orl::AppError);
    }
    EXPECT_EQ(cdbFlag(QStringLiteral("000901"), "Cancelled"), 0);
    // The check is looked at too, because a refusal must not leave the voucher untouched while its
    // check is already marked cancelled.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM CHECKS WHERE CVNo = '000901'")), QStringLiteral("0"));
}

// A check the book no longer holds alone keeps its voucher: the window
// refuses it on leaving the number, the server refuses it too, and a check
// another workstation released after the test is refused at Ok, which reads it again.
TEST_F(CVCancel, ACheckReleasedClearedVoidedOrStaledKeepsItsVoucher)
{
    // Voided and staled checks both carry Date_Adjusted and differ in their Batch. These rows give
    // each batch its counterpart: SC0001 is a batch in JV, STALE-1 a voucher in AP, and the
    // expected word follows from that.
    db.exec(QStringLiteral("INSERT INTO JV (Batch, Cancelled) VALUES ('SC0001', 0);"
                           "INSERT INTO AP (Voucher, VendorID, Payee, Amount, Cancelled) VALUES "
                           "('STALE-1', 'V001', 'ACME SUPPLY', 100000, 0);"));
    struct Case {
        const char *name, *cv, *state, *message;
    };
    // The first case has no message and serves as the control: the same voucher with its check in
    // hand must be cancelled, so the refusals below come from the state of the check alone.
    const Case cases[] = {
        {"unposted and in hand", "000951", "", nullptr},
        {"released", "000952", "Released = 1", "Check 1000952 was released to the payee."},
        {"cleared", "000953", "Date_Cleared = '2024-03-15'", "Check 1000953 has cleared the bank on 2024-03-15."},
        {"voided", "000954", "Date_Adjusted = '2024-03-20', Batch = 'SC0001'", "Check 1000954 was voided on 2024-03-20."},
        {"staled", "000955", "Date_Adjusted = '2024-03-21', Batch = 'STALE-1'", "Check 1000955 was staled on 2024-03-21."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString cv = QString::fromLatin1(c.cv);
        addCV(cv, QStringLiteral("2024-03-05"), 100000);
        link(QStringLiteral("APV-2"), cv, 100000);
        // A check is voided or staled while its voucher is posted; the
        // voucher is then unposted.
        const bool adjusted = QString::fromLatin1(c.state).contains(QStringLiteral("Date_Adjusted"));
        if (adjusted)
            db.cn().Execute(QStringLiteral("UPDATE CDB SET Posted = 1 WHERE CVNo = ?"), {cv});
        // An empty state leaves the check as it was created; an UPDATE with nothing after SET
        // would be invalid SQL.
        if (*c.state)
            db.cn().Execute(QStringLiteral("UPDATE CHECKS SET %1 WHERE CVNo = ?").arg(QString::fromLatin1(c.state)), {cv});
        if (adjusted)
            db.cn().Execute(QStringLiteral("UPDATE CDB SET Posted = 0 WHERE CVNo = ?"), {cv});
        frmCVCancel w;
        if (!c.message) {
            EXPECT_TRUE(leave(w, cv));
            ui.expectBox(QStringLiteral("Are you sure you want to cancel the Check Voucher?"), orl::forms::Yes)
                .expectBox(QStringLiteral("Cancellation Successful!"));
            w.cmdOption[0]->click();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(cdbFlag(cv, "Cancelled"), 1);
            continue;
        }
        // The final full stop is cut off and the sentence continued, which gives "Check 1000952
        // was released to the payee. The check voucher cannot be cancelled."
        const QString message = QString::fromLatin1(c.message).chopped(1) +
                                QStringLiteral(". The check voucher cannot be cancelled.");
        ui.expectBox(message);
        EXPECT_FALSE(leave(w, cv));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w.txtPayee->text().isEmpty());
        try {
            module1::Connection->Call(QStringLiteral("sp_CancelChkVoucher"), {cv});
            // Reached only if the call returns without an exception, which would mean that the
            // refusal is missing.
            ADD_FAILURE() << "the server cancelled it";
        } catch (const orl::AppError &e) {
            // The server words its refusal differently, so only the shared part is compared.
            // Dropping the first two words and the full stop leaves "was released to the payee",
            // which must follow " of check voucher 000952 ".
            const QString state = QString::fromLatin1(c.message).section(u' ', 2).chopped(1);
            EXPECT_TRUE(e.description().contains(QStringLiteral(" of check voucher ") + cv + u' ' + state))
                << e.description().toStdString();
        }
        EXPECT_EQ(cdbFlag(cv, "Cancelled"), 0);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM CHECKS WHERE CVNo = ?"), {cv}), QStringLiteral("0"));
    }

    // Released by another workstation between the test and Ok.
    addCV(QStringLiteral("000956"), QStringLiteral("2024-03-05"), 100000);
    frmCVCancel w;
    EXPECT_TRUE(leave(w, QStringLiteral("000956")));
    {
        // A separate connection plays the other workstation. The inner block closes it again
        // before Ok is pressed.
        orl::db::Connection other(QStringLiteral("cv-cancel-other"));
        db.openAnother(other);
        other.Execute(QStringLiteral("UPDATE CHECKS SET Released = 1 WHERE CVNo = '000956'"));
    }
    ui.expectBox(QStringLiteral("Check 1000956 was released to the payee. The check voucher cannot be cancelled."));
    w.cmdOption[0]->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cdbFlag(QStringLiteral("000956"), "Cancelled"), 0);
    EXPECT_EQ(logLines(QStringLiteral("Cancelled Check Voucher : 000956")), 0);
}

// Row: what a second workstation does while the question is open. Yes meets
// the server's refusal: its words and "Nothing was cancelled.", the voucher
// stays on screen, nothing is cancelled or logged, the program goes on.
TEST_F(CVCancel, AVoucherChangedWhileTheQuestionIsOpenIsRefusedAndKept)
{
    const struct Row {
        const char *name, *cv, *meanwhile, *message;
    } rows[] = {
        {"posted meanwhile", "000971", "UPDATE CDB SET Posted = 1 WHERE CVNo = '000971'",
         "Check voucher 000971 is posted and cannot be cancelled. Nothing was cancelled."},
        {"cancelled meanwhile", "000972", "UPDATE CDB SET Cancelled = 1 WHERE CVNo = '000972'",
         "Check voucher 000972 is already cancelled. Nothing was cancelled."},
        {"its check released meanwhile", "000973", "UPDATE CHECKS SET Released = 1 WHERE CVNo = '000973'",
         "Check 1000973 of check voucher 000973 was released to the payee; the voucher cannot be cancelled. "
         "Nothing was cancelled."},
    };
    // One second connection serves all rows and stays open while the window asks its question, so
    // the change comes from outside the window's own connection.
    orl::db::Connection other(QStringLiteral("cv-cancel-question-other"));
    db.openAnother(other);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString cv = QString::fromLatin1(row.cv);
        addCV(cv, QStringLiteral("2024-03-05"), 100000);
        frmCVCancel w;
        w.show();
        ASSERT_TRUE(leave(w, cv));
        // The check's flag is remembered and compared after the refusal, to show that a failed
        // cancellation leaves it as it was.
        const QString checks = db.scalar(QStringLiteral("SELECT Cancelled FROM CHECKS WHERE CVNo = ?"), {cv});
        orltest_books::BoxHook hook(ui);
        // The update runs when the question appears, after the window has read the voucher again
        // and before Yes is answered. The window's own test has passed by then, so only the server
        // can still refuse.
        hook.at(QStringLiteral("Are you sure"), [&] { other.Execute(QString::fromLatin1(row.meanwhile)); });
        ui.expectBox(QStringLiteral("Are you sure you want to cancel the Check Voucher?"), orl::forms::Yes);
        ui.expectBox(QString::fromLatin1(row.message));
        // The button is pressed with the space key, so the click arrives through the normal
        // delivery of events, as it does from a user.
        w.cmdOption[0]->setFocus();
        QTest::keyClick(w.cmdOption[0], Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().text, QString::fromLatin1(row.message));
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        // The refusal must be told as an ordinary warning and not as a program error that ends the
        // application.
        EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_FALSE(ui.programEnded());
        // The refused call must not leave a transaction open, since later writes on this
        // connection would then be part of it.
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtAPVoucher->text(), cv);
        EXPECT_EQ(w.txtPayee->text(), QStringLiteral("ACME SUPPLY"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM CHECKS WHERE CVNo = ?"), {cv}), checks);
        EXPECT_EQ(logLines(QStringLiteral("Cancelled Check Voucher : ") + cv), 0);
    }
    // 000972 is left out because the other workstation set its Cancelled flag itself, so the flag
    // says nothing about the window.
    EXPECT_EQ(cdbFlag(QStringLiteral("000971"), "Cancelled"), 0);
    EXPECT_EQ(cdbFlag(QStringLiteral("000973"), "Cancelled"), 0);
}

// "Check No" names the live check, not one cancelled and written again.
TEST_F(CVCancel, TheLiveCheckIsShown)
{
    addCV(QStringLiteral("000961"), QStringLiteral("2024-03-05"), 100000);
    // The voucher now has two checks: 1000961, cancelled, and 2000961, live. A lookup by CV number
    // alone would find both, so the window must pick the one not cancelled.
    db.exec(QStringLiteral("UPDATE CHECKS SET Cancelled = 1 WHERE CVNo = '000961';"
                           "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Amount, BankId) VALUES "
                           "('000961', '2000961', '2024-03-06', 100000, 7);"));
    frmCVCancel w;
    EXPECT_TRUE(leave(w, QStringLiteral("000961")));
    EXPECT_EQ(w.txtChkNo->text(), QStringLiteral("2000961"));
}

TEST_F(CVCancel, TheBookOpensTheWindow)
{
    frmCDB book;
    ASSERT_TRUE(book.item(QStringLiteral("mnuChk7"))->isEnabled());
    // The handler has to close the dialog itself, because trigger() does not return while the
    // modal window is open.
    ui.expectModal(QStringLiteral("frmCVCancel"), [](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Check Voucher Cancellation"));
        d->reject();
    });
    book.item(QStringLiteral("mnuChk7"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_cv_posting
