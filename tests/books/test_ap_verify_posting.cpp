// Posting and unposting AP vouchers, and cancelling vouchers and credit memos.
#include "test_ap_verify_fixture.h"

#include "books/payables/frmAP.h"
#include "books/payables/frmAPVCancel.h"
#include "books/payables/frmChecklistAP.h"
#include "platform/base/AppError.h"
#include "reports/frmSelectPeriod.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace orltest_test_ap_verify_posting {

using orltest_apverify::APVerifyTest;

// Exercises posting and unposting through frmChecklistAP and cancelling through frmAPVCancel, then
// reads the AP rows and the user log to see what was really written. The two helpers address list
// rows by their key, the letter K before the internal voucher number, so 000101 is K000101. Boxes
// and modal dialogs are queued on ui before the click that raises them, and ui.done() afterwards
// shows that none is still waiting. The fixture's closed February and its paid, cancelled and open
// vouchers supply the cases to refuse.
static QStringList listed(const frmChecklistAP &w)
{
    QStringList out;
    for (int i = 0; i < w.lvwList->topLevelItemCount(); ++i)
        out << w.lvwList->topLevelItem(i)->text(frmChecklistAP::ColKey);
    return out;
}

// Ticks the row as a user would; cmdPost_Click later acts on the ticked rows. A key that is not
// listed changes nothing and reports nothing, so a mistyped one shows up only in the checks that
// follow.
static void tick(frmChecklistAP &w, const QString &key)
{
    for (int i = 0; i < w.lvwList->topLevelItemCount(); ++i)
        if (w.lvwList->topLevelItem(i)->text(frmChecklistAP::ColKey) == key)
            w.lvwList->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

// 000103 belongs to 202602, which the fixture closes with a GL row for the AP book. One closed
// voucher must not hold back the others ticked with it.
TEST_F(APVerifyTest, PostingSkipsTheClosedMonthAndNamesIt)
{
    frmChecklistAP w;
    // Posting mode with an empty period lists the unposted vouchers of both months.
    w.setMode(true, QString());
    // Cancelled vouchers never show; the display number is the printed one.
    EXPECT_EQ(listed(w).join(u','), QStringLiteral("K000103,K000101,K000102,KCM000001"));
    EXPECT_EQ(w.lvwList->topLevelItem(1)->text(frmChecklistAP::ColVoucher), QStringLiteral("AP-2026-03-001"));
    EXPECT_EQ(w.lvwList->topLevelItem(1)->text(frmChecklistAP::ColFromRR), QStringLiteral("Y"));
    EXPECT_EQ(w.lvwList->topLevelItem(1)->text(frmChecklistAP::ColDate), QStringLiteral("2026-03-05"));

    for (const char *k : {"K000101", "K000102", "K000103"})
        tick(w, QString::fromLatin1(k));
    // Two boxes are expected: one naming the closed period and the voucher, then a summary with
    // the number skipped, here 1 of 3 ticked.
    ui.expectBox(QStringLiteral("AP book is already closed for the period 202602. Please open the book for AP Voucher 000103"));
    ui.expectBox(QStringLiteral("Some vouchers have been posted. 1 voucher(s) skipped due to closed books."));
    w.cmdPost_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    for (const char *v : {"000101", "000102"}) {
        // Posted and PostedBy are joined, so 1E01 means posted by user E01.
        EXPECT_EQ(ap("Posted || PostedBy", v), QStringLiteral("1E01")) << v;
        EXPECT_FALSE(ap("PostedDate", v).isEmpty()) << v;
    }
    EXPECT_EQ(ap("Posted", "000103"), QStringLiteral("0"));
    // Three vouchers were ticked but only the two that were posted may leave a log entry.
    EXPECT_EQ(logs(QStringLiteral("Posted AP Voucher : %")), 2);
    // The list is read again after posting: the posted rows are gone, while the skipped 000103 and
    // the credit memo, which was not ticked, remain.
    EXPECT_EQ(listed(w).join(u','), QStringLiteral("K000103,KCM000001"));
}

TEST_F(APVerifyTest, AVoucherChangedMeanwhileIsSkippedNotOverwritten)
{
    frmChecklistAP w;
    w.setMode(true, QString());
    tick(w, QStringLiteral("K000102"));
    // Another workstation cancels it after the list was read.
    db.exec(QStringLiteral("UPDATE AP SET Cancelled = 1 WHERE Voucher = '000102'"));
    // Named, not counted among vouchers of closed books.
    ui.expectBox(QStringLiteral("AP Voucher 000102 was cancelled at another workstation and was not posted."));
    // The row is still listed and ticked from before the change, so posting has to look at the
    // voucher's present state in AP instead of relying on the list.
    w.cmdPost_Click();
    EXPECT_EQ(ap("Posted", "000102"), QStringLiteral("0"));
    EXPECT_EQ(logs(QStringLiteral("Posted AP Voucher : %")), 0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Taking the GL row out and putting it back brackets the update, which gives a posted voucher
// inside a closed month. The stamps use X9, not the current user E01, so that any overwriting by
// the unposting would show.
TEST_F(APVerifyTest, UnpostingKeepsTheStampsAndAsksThePeriodFirst)
{
    // 000103 of February was posted before February was closed.
    db.exec(QStringLiteral("DELETE FROM GL WHERE Period = '202602' AND BatchType = 'AP';"
                           "UPDATE AP SET Posted = 1, PostedBy = 'X9', PostedDate = '2026-03-31 08:00:00' "
                           "WHERE Voucher IN ('000101', '000103');"
                           "INSERT INTO GL (Period, BatchType) VALUES ('202602', 'AP');"));
    frmChecklistAP w;
    // Unposting mode is limited to the given period: 000103 is posted as well but belongs to
    // 202602, so only 000101 is listed.
    w.setMode(false, QStringLiteral("202603"));
    EXPECT_EQ(listed(w).join(u','), QStringLiteral("K000101"));
    tick(w, QStringLiteral("K000101"));
    ui.expectBox(QStringLiteral("All selected vouchers have been unposted successfully."));
    w.cmdPost_Click();
    // Only Posted goes back to 0; the user X9 and the posting time stay as they were, which makes
    // the joined text 0X92026-03-31 08:00:00.
    EXPECT_EQ(ap("Posted || PostedBy || PostedDate", "000101"), QStringLiteral("0X92026-03-31 08:00:00"));

    frmAP book;
    // The handler is queued now and runs when mnuUnpost_Click opens the dialog. It picks 28
    // February, which falls in closed period 202602, so the box about the closed book follows and
    // 000103 stays posted.
    ui.expectModal(QStringLiteral("frmSelectPeriod"), [](QDialog *d) {
        auto *p = static_cast<frmSelectPeriod *>(d);
        p->dtpReportDate->setDate(QDate(2026, 2, 28));
        p->cmdOption[0]->click();
    });
    ui.expectBox(QStringLiteral("Book is already closed."));
    book.mnuUnpost_Click();
    EXPECT_EQ(ap("Posted", "000103"), QStringLiteral("1"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// One refused entry: setup is SQL run before the form opens, or an empty string for none, and name
// only labels a failure.
struct RefusalCase {
    const char *name;
    const char *setup;
    const char *typed;
    const char *message;
};

// The cases share one database, so each setup stays in force for those after it. 000101 has a
// check from the start; once posted it is refused as posted, which shows that this test comes
// first. The last case sets Posted back to 0 so that the check becomes the reason.
TEST_F(APVerifyTest, CancellationRefusesInItsOrder)
{
    const RefusalCase cases[] = {
        {"missing", "", "009999", "AP Voucher Number does not exist! Please enter another."},
        {"posted and paid", "UPDATE AP SET Posted = 1 WHERE Voucher = '000101'", "000101",
         "AP Voucher Number was already posted! Please enter another."},
        {"cancelled", "", "000104", "AP Voucher Number was cancelled! Please enter another."},
        {"paid", "UPDATE AP SET Posted = 0 WHERE Voucher = '000101'", "000101",
         "Check has been prepared for the AP Voucher Number. You can no longer cancel it."},
    };
    for (const RefusalCase &c : cases) {
        if (*c.setup)
            db.exec(QString::fromLatin1(c.setup));
        // A new form for each case keeps one refusal from leaving text or state behind for the
        // next.
        frmAPVCancel w;
        w.Form_Load();
        w.txtAPVoucher->setText(QString::fromLatin1(c.typed));
        ui.expectBox(QString::fromLatin1(c.message));
        bool cancel = false;
        w.txtAPVoucher_Validate(cancel);
        EXPECT_TRUE(cancel) << c.name;
        EXPECT_TRUE(w.txtAPVoucher->text().isEmpty()) << c.name;
        EXPECT_TRUE(w.txtPayee->text().isEmpty()) << c.name;
        EXPECT_TRUE(ui.done()) << c.name << ' ' << ui.pending().toStdString();
    }
    // A closed month shows the voucher and only takes "O&k" away.
    frmAPVCancel w;
    w.Form_Load();
    w.txtAPVoucher->setText(QStringLiteral("000103"));
    ui.expectBox(QStringLiteral("This month is already closed."));
    bool cancel = false;
    w.txtAPVoucher_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(w.txtPayee->text(), QStringLiteral("BETA TRADING"));
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// An inventory header and an advance are tied to 000102 beforehand. Cancelling must release both,
// but differently: the header stays and loses its voucher number, the advance is deleted.
TEST_F(APVerifyTest, CancellingFreesWhatTheVoucherTookAndLeavesThePostingList)
{
    db.exec(QStringLiteral(
        "INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, Voucher) VALUES (99001, 'S1', '000102');"
        "INSERT INTO ADVANCES (CVNO, VOUCHER, AMOUNT, SEQNO) VALUES ('CV-0050', '000102', 10000, 1);"));
    frmAPVCancel w;
    w.Form_Load();
    w.txtAPVoucher->setText(QStringLiteral("000102"));
    bool cancel = false;
    w.txtAPVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w.txtParticular->text(), QStringLiteral("REPAIRS"));

    // Answering No comes first, to show that nothing is written or logged before the user
    // confirms. The same form is then used again for Yes.
    ui.expectBox(QStringLiteral("Are you sure you want to cancel the AP Voucher Number?"), orl::forms::No);
    w.cmdOption_Click(0);
    EXPECT_EQ(ap("Cancelled", "000102"), QStringLiteral("0"));
    EXPECT_EQ(logs(QStringLiteral("Cancelled AP Voucher: %")), 0);

    ui.expectBox(QStringLiteral("Are you sure you want to cancel the AP Voucher Number?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Cancellation Successful!"));
    w.cmdOption_Click(0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ap("Cancelled", "000102"), QStringLiteral("1"));
    // With the button disabled, a second click cannot cancel the same voucher again.
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    EXPECT_EQ(logs(QStringLiteral("Cancelled AP Voucher: 000102")), 1);
    // COALESCE gives the dash only for NULL, so this tells a cleared number from an empty string.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COALESCE(Voucher, '-') FROM INVENTORY.tbInvRRHeader WHERE RecordNumber = 99001")),
              QStringLiteral("-"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADVANCES WHERE VOUCHER = '000102'")), QStringLiteral("0"));

    frmChecklistAP list;
    list.setMode(true, QString());
    EXPECT_FALSE(listed(list).contains(QStringLiteral("K000102")));

    ui.expectBox(QStringLiteral("AP Voucher Number was cancelled! Please enter another."));
    w.txtAPVoucher->setText(QStringLiteral("000102"));
    w.txtAPVoucher_Validate(cancel);
    w.cmdOption_Click(1);
    EXPECT_EQ(logs(QStringLiteral("Exit AP Voucher Cancellation")), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APVerifyTest, TheServerTestsTheVoucherAgain)
{
    // What changed after the dialog's checks is refused by the cancellation itself.
    db.exec(QStringLiteral("UPDATE AP SET Posted = 1 WHERE Voucher = '000102'"));
    // Calls the procedure directly, past the dialog's own checks. Each number fails for another
    // reason: 000102 is posted, 000101 has a check, 000103 lies in the closed month, 000104 is
    // already cancelled and NOPE does not exist.
    for (const char *v : {"000102", "000101", "000103", "000104", "NOPE"})
        EXPECT_THROW(db.cn().Call(QStringLiteral("sp_APVCancel"), {QString::fromLatin1(v)}), orl::AppError) << v;
    // The sum stays at 1, from 000104 alone; a voucher cancelled in spite of the error would raise
    // it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Cancelled) FROM AP")), QStringLiteral("1"));
}

// The menu opens the same frmAPVCancel in its credit memo form, so everything happens inside the
// modal handler. The final cmdOption_Click(1) leaves the dialog and writes the exit entry checked
// at the end.
TEST_F(APVerifyTest, CreditMemoCancellationStartsAtCM)
{
    frmAP book;
    ui.expectModal(QStringLiteral("frmAPVCancel"), [this](QDialog *d) {
        auto *w = static_cast<frmAPVCancel *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Credit Memo Cancellation"));
        EXPECT_EQ(w->txtAPVoucher->text(), QStringLiteral("CM"));
        bool cancel = false;
        w->txtAPVoucher->setText(QStringLiteral("000102"));
        ui.expectBox(QStringLiteral("Credit Memo Number must begin with ''CM''."));
        w->txtAPVoucher_Validate(cancel);
        EXPECT_TRUE(cancel);
        // A wrong prefix leaves the typed number in place to be corrected, unlike the voucher
        // refusals above, which empty the field.
        EXPECT_EQ(w->txtAPVoucher->text(), QStringLiteral("000102"));
        w->txtAPVoucher->setText(QStringLiteral("CM000001"));
        // The flag is still true from the refusal and must be reset, or the check below would fail
        // even if validation accepts the memo.
        cancel = false;
        w->txtAPVoucher_Validate(cancel);
        EXPECT_FALSE(cancel);
        ui.expectBox(QStringLiteral("Are you sure you want to cancel the Credit Memo Number?"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("Cancellation Successful!"));
        w->cmdOption_Click(0);
        w->cmdOption_Click(1);
    });
    book.mnuCreditCancel_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ap("Cancelled", "CM000001"), QStringLiteral("1"));
    EXPECT_EQ(logs(QStringLiteral("Cancelled Credit Memo: CM000001")), 1);
    EXPECT_EQ(logs(QStringLiteral("Exit Credit Memo Cancellation")), 1);
}

// AP2 pairs the printed AP-2026-03-002 with the internal 000102. With the setting on, the user
// types the first and the form keeps the second in InternalVoucher.
TEST_F(APVerifyTest, PrintedNumbersFindTheVoucherAndTheInternalOneIsCancelled)
{
    setting("USEPRINTVOUCHER", "Y");
    // SetUp loaded the parameters before this setting existed, so they have to be loaded again
    // before the form opens.
    module1::Parameters().LoadParameters(module1::Client);
    frmAPVCancel w;
    w.Form_Load();
    bool cancel = false;
    w.txtAPVoucher->setText(QStringLiteral("000102"));
    // With printed numbers in use, the internal number is no longer found, although 000102 exists
    // in AP.
    ui.expectBox(QStringLiteral("AP Voucher Number does not exist! Please enter another."));
    w.txtAPVoucher_Validate(cancel);
    cancel = false;
    w.txtAPVoucher->setText(QStringLiteral("AP-2026-03-002"));
    w.txtAPVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w.InternalVoucher, QStringLiteral("000102"));
    ui.expectBox(QStringLiteral("Are you sure"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Cancellation Successful!"));
    w.cmdOption_Click(0);
    // Both the AP row and the log entry go by the internal number, not by the printed one that was
    // typed.
    EXPECT_EQ(ap("Cancelled", "000102"), QStringLiteral("1"));
    EXPECT_EQ(logs(QStringLiteral("Cancelled AP Voucher: 000102")), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_ap_verify_posting
