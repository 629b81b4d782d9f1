// The check release: to the cashier after the question, or directly to the
// payee against a receipt, the setting read afresh at each opening, and the
// checks it does not find.
#include "books/checks/frmChkRelease.h"
#include "books/test_checks_fixture.h"
#include "platform/forms/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orltest_test_checks_release {

using orltest_checks::ChecksTest;

class CheckRelease : public ChecksTest {
protected:
    // The window of bank 7, chosen through its listing.
    std::unique_ptr<frmChkRelease> open()
    {
        auto w = std::make_unique<frmChkRelease>();
        w->Form_Load();
        expectBankListing(7);
        w->cmdCashInBank_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return w;
    }
    bool lookUp(frmChkRelease &w, const QString &number)
    {
        w.txtCheckNum->setText(number);
        bool cancel = false;
        w.txtCheckNum_Validate(cancel);
        return !cancel;
    }
};

TEST_F(CheckRelease, ToTheCashierAfterTheQuestionOnlyTheLoadedCheck)
{
    module1::CheckFormat = QStringLiteral("000000");
    auto w = open();
    EXPECT_EQ(w->lblCaption->text(), QStringLiteral("Check Release to Cashier"));
    EXPECT_FALSE(w->fraRelease->isEnabled());
    EXPECT_EQ(w->txtBank->text(), QStringLiteral("Harbor Savings"));
    // The bank's next number is 106: the last issued one is proposed.
    EXPECT_EQ(w->txtCheckNum->text(), QStringLiteral("000105"));

    ASSERT_TRUE(lookUp(*w, QStringLiteral("000101")));
    EXPECT_EQ(w->txtAPVNo->text(), QStringLiteral("AP-0001, AP-0002"));
    EXPECT_EQ(w->txtPayee->text(), QStringLiteral("Medisupply Trading"));
    EXPECT_EQ(w->txtAmount->text(), module1::FormatAmount(orltest::m("1234.50")));
    EXPECT_EQ(w->txtORNo->text(), QStringLiteral("OR-5501"));
    EXPECT_TRUE(w->chkORDate->isChecked());
    EXPECT_EQ(w->dtpORDate->dateTime(), QDateTime(QDate(2024, 3, 7), QTime(10, 30)));

    // No writes nothing and still clears the check.
    ui.expectBox(QStringLiteral("Confirm to transfer the handling of checks to the Cashier"), orl::forms::No);
    w->cmdSave->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->txtCheckNum->text().isEmpty());
    EXPECT_TRUE(w->txtPayee->text().isEmpty());
    EXPECT_EQ(column("CV-0001", "Transfer"), QString());
    EXPECT_TRUE(logs().isEmpty());
    // Save without a loaded check writes nothing and asks nothing.
    w->cmdSave->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    ASSERT_TRUE(lookUp(*w, QStringLiteral("000101")));
    ui.expectBox(QStringLiteral("Confirm to transfer the handling of checks to the Cashier"), orl::forms::Yes);
    w->cmdSave->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Check Register Log Book"));
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
    EXPECT_EQ(column("CV-0001", "Transfer"), u"A");
    // Bank 8's check of the same number keeps its state; the bank stays chosen.
    EXPECT_EQ(column("CV-0801", "Transfer"), QString());
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Release Check to Cashier : 000101")});
    EXPECT_EQ(w->txtBank->text(), QStringLiteral("Harbor Savings"));
    EXPECT_EQ(w->CheckBankId, 7);
}

TEST_F(CheckRelease, ChecksItDoesNotFind)
{
    auto w = open();
    // A cancelled check, and a number only the other bank has.
    for (const char *number : {"000103", "000201"}) {
        SCOPED_TRACE(number);
        ui.expectBox(QStringLiteral("Check is not found on file."));
        EXPECT_FALSE(lookUp(*w, QString::fromLatin1(number)));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Information);
    }
    // Blanks only: nothing happens.
    EXPECT_TRUE(lookUp(*w, QStringLiteral("   ")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CheckRelease, DirectlyToThePayeeKeepsOneReceipt)
{
    setting("ISDIRECTCHECKRELEASE");
    auto w = open();
    EXPECT_EQ(w->lblCaption->text(), QStringLiteral("Check Release"));
    EXPECT_TRUE(w->fraRelease->isEnabled());

    // A check without a receipt shows none.
    ASSERT_TRUE(lookUp(*w, QStringLiteral("000102")));
    EXPECT_TRUE(w->txtORNo->text().isEmpty());
    EXPECT_TRUE(w->txtReceivedby->text().isEmpty());
    EXPECT_FALSE(w->chkORDate->isChecked());
    w->txtORNo->setText(QStringLiteral("OR-1"));
    w->txtReceivedby->setFocus();
    QTest::keyClicks(w->txtReceivedby, QStringLiteral("ana o'neil"));
    EXPECT_EQ(w->txtReceivedby->text(), QStringLiteral("ANA O'NEIL"));
    w->chkORDate->setChecked(true);
    w->dtpORDate->setDateTime(QDateTime(QDate(2024, 3, 12), QTime(9, 15)));
    w->cmdSave->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(column("CV-0002", "Released"), u"1");

    // Saved again, the second receipt replaces the first; unticked, no date.
    ASSERT_TRUE(lookUp(*w, QStringLiteral("000102")));
    EXPECT_EQ(w->txtORNo->text(), QStringLiteral("OR-1"));
    EXPECT_EQ(w->dtpORDate->dateTime(), QDateTime(QDate(2024, 3, 12), QTime(9, 15)));
    w->txtORNo->setText(QStringLiteral("OR-2"));
    w->chkORDate->setChecked(false);
    w->cmdSave->click();
    orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT * FROM CheckOR WHERE CVNo = 'CV-0002'"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("ORNo")), QStringLiteral("OR-2"));
    EXPECT_EQ(rs.text(QStringLiteral("Receivedby")), QStringLiteral("ANA O'NEIL"));
    EXPECT_TRUE(rs.Fields(QStringLiteral("ORDate")).IsNull());
    EXPECT_EQ(column("CV-0002", "Released"), u"0");
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Release Check to Payee : 000102"),
                                   QStringLiteral("Release Check to Payee : 000102")}));
    // The view shows the check with its receipt.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ORNo FROM ChecksAll WHERE Checkno = '000102' AND BankID = 7")), u"OR-2");
}

// The setting is read at each opening, and a row that is gone turns it off.
TEST_F(CheckRelease, TheModeFollowsTheSettingAtEachOpening)
{
    setting("ISDIRECTCHECKRELEASE");
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct);
        bool seen = !direct;
        ui.expectModal(QStringLiteral("frmChkRelease"), [&seen](QDialog *d) {
            seen = static_cast<frmChkRelease *>(d)->DirectRelease;
            static_cast<frmChkRelease *>(d)->cmdClose->click();
        });
        frmCDB book;
        ASSERT_TRUE(book.item(QStringLiteral("mnuChk3"))->isEnabled());
        book.item(QStringLiteral("mnuChk3"))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(seen, direct);
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'ISDIRECTCHECKRELEASE'"));
    }
}

} // namespace orltest_test_checks_release

namespace orltest_test_checks_release_keys {

using orltest_checks::ChecksTest;

// Save releases the check whose number and bank the window shows, whatever
// key led to it: a number typed after a lookup, or after another bank was
// chosen, is looked up again first.
TEST_F(ChecksTest, SaveLooksUpTheNumberInTheBoxBeforeReleasingIt)
{
    module1::CheckFormat = QStringLiteral("000000");
    struct Case {
        const char *name;
        bool direct;
        int bank;             // the bank chosen with "..." after the lookup; 0: none
        const char *typed;    // typed over the loaded 000101
        const char *cv;       // the voucher of the check released; empty: refused
    } cases[] = {
        {"to the cashier, another check", false, 0, "000102", "CV-0002"},
        {"to the cashier, no such check", false, 0, "000999", ""},
        {"direct, another check", true, 0, "000102", "CV-0002"},
        {"direct, a cancelled check", true, 0, "000103", ""},
        // The same number in another bank is that bank's check, never the one loaded.
        {"to the cashier, the number again in another bank", false, 8, "000101", "CV-0801"},
        {"to the cashier, a number the other bank lacks", false, 8, "000102", ""},
        {"direct, a number the other bank lacks", true, 8, "000102", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("UPDATE CHECKS SET Transfer = NULL, Released = 0 WHERE CVNo IN ('CV-0001', 'CV-0002', 'CV-0801');"
                               "DELETE FROM CheckOR WHERE CVNo = 'CV-0002'; DELETE FROM tbUserLogs;"
                               "DELETE FROM PARAMETERS WHERE Code = 'ISDIRECTCHECKRELEASE';"));
        if (c.direct)
            db.exec(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('ISDIRECTCHECKRELEASE', 'Y')"));
        frmChkRelease w;
        w.Form_Load();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        expectBankListing(7);
        QTest::mouseClick(w.cmdCashInBank, Qt::LeftButton);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // Back at the window once the listing is gone.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // 000101 looked up by Enter.
        w.txtCheckNum->setFocus();
        w.txtCheckNum->selectAll();
        QTest::keyClicks(w.txtCheckNum, QStringLiteral("000101"));
        QTest::keyClick(w.txtCheckNum, Qt::Key_Return);
        ASSERT_EQ(w.txtPayee->text(), QStringLiteral("Medisupply Trading"));
        if (c.bank != 0) {
            expectBankListing(c.bank);
            QTest::mouseClick(w.cmdCashInBank, Qt::LeftButton);
            ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        // Another number typed, and Save at once.
        w.txtCheckNum->setFocus();
        w.txtCheckNum->selectAll();
        QTest::keyClicks(w.txtCheckNum, QString::fromLatin1(c.typed));
        if (!*c.cv)
            ui.expectBox(QStringLiteral("Check is not found on file."));
        else if (!c.direct)
            ui.expectBox(QStringLiteral("Confirm to transfer the handling of checks to the Cashier"), orl::forms::Yes);
        // Save as Alt+S reaches it: the focus stays in the box, so no
        // leave-check runs before the handler.
        w.cmdSave_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // What each mode writes of a check: its hand-over mark, or its receipt.
        auto written = [&](const char *cv) {
            return c.direct ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM CheckOR WHERE CVNo = ? AND ORDate IS NULL"),
                                        {QString::fromLatin1(cv)}) != QStringLiteral("0")
                            : column(cv, "Transfer") == u"A";
        };
        // Only the check whose number and bank the window shows is released.
        for (const char *cv : {"CV-0001", "CV-0002", "CV-0801"})
            EXPECT_EQ(written(cv), QByteArray(cv) == c.cv) << cv;
        if (!*c.cv) {
            EXPECT_TRUE(logs().isEmpty());
            EXPECT_EQ(w.txtCheckNum->text(), QString::fromLatin1(c.typed));
        } else {
            EXPECT_EQ(logs(), QStringList{(c.direct ? QStringLiteral("Release Check to Payee : ")
                                                    : QStringLiteral("Release Check to Cashier : ")) +
                                          QString::fromLatin1(c.typed)});
        }
    }
}

// A number the chosen bank lacks in the box, and the bank changed with a click
// on "...": the listing opens, with no word about the number, and the other
// bank's check is then looked up by Enter.
TEST_F(ChecksTest, TheBankChangesWhateverNumberTheBoxHolds)
{
    module1::CheckFormat = QStringLiteral("000000");
    frmChkRelease w;
    w.Form_Load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    expectBankListing(7);
    QTest::mouseClick(w.cmdCashInBank, Qt::LeftButton);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtCheckNum->setFocus();
    w.txtCheckNum->selectAll();
    QTest::keyClicks(w.txtCheckNum, QStringLiteral("000201"));
    expectBankListing(8);
    QTest::mouseClick(w.cmdCashInBank, Qt::LeftButton);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w.txtBank->text(), QStringLiteral("Summit Bank"));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtCheckNum->setFocus();
    w.txtCheckNum->selectAll();
    QTest::keyClicks(w.txtCheckNum, QStringLiteral("000201"));
    QTest::keyClick(w.txtCheckNum, Qt::Key_Return);
    EXPECT_EQ(w.txtPayee->text(), QStringLiteral("Summit Other"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_test_checks_release_keys
