// Checks issued outside the system entered as outstanding checks of a bank,
// from the ledger's "&Outstanding Checks" (the window opened by its name) or
// preset to a bank; the numbers a bank already holds are refused.
#include "bank/frmChkOutstanding.h"
#include "books/test_checks_fixture.h"
#include "core/module1_text.h"
#include "platform/forms/WindowRegistry.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orltest_bank_outstanding {

using orl::Money;
using orltest_checks::ChecksTest;

// Drives the real window over the bank and check rows set up by the base fixture. Dialogs block,
// so a test queues the boxes and listings it expects first and then acts; the code inside a window
// runs from the handler given to expectModal. Results are read back from CHECKS, not just from the
// window.
class Outstanding : public ChecksTest {
protected:
    // The window as the ledger's item opens it: no bank until one is picked.
    void openManual(std::function<void(frmChkOutstanding *)> drive)
    {
        // The handler is registered before openWindow because it runs while that call is waiting
        // on the window. It holds its own copy of drive.
        ui.expectModal(QStringLiteral("frmChkOutstanding"), [drive](QDialog *d) {
            activate(d);
            drive(static_cast<frmChkOutstanding *>(d));
            // A drive that leaves the window open would otherwise keep openWindow from returning.
            if (d->isVisible())
                d->close();
        });
        ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmChkOutstanding")));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    void pickBank(frmChkOutstanding *w, int id)
    {
        // The listing's answer must be queued before the click that opens it. An id of 0 stands
        // for closing the listing without a pick.
        expectBankListing(id);
        orltest::clickOn(w->cmdCashInBank);
        // The listing took the activation, and the focus checks that follow need this window
        // active again.
        activate(w);
    }
    static void activate(QWidget *w)
    {
        w->activateWindow();
        // Qt reports hasFocus() as true only in the active window, so this wait comes before work
        // that depends on focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void leave(QLineEdit *box, const QString &text)
    {
        // Return makes the box run its check as when a clerk leaves it, so a message the text will
        // cause must be expected before this call.
        orltest::typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
    QString manual(const char *number, int bank = 7)
    {
        // The check's fields and how many checks hold the number.
        return db.scalar(QStringLiteral("SELECT MIN(CVNo || '|' || Payee || '|' || GlBank || '|' || Amount || '|' || Period || '|' || "
                                        "ChkDate || '|' || IFNULL(Date_Prepared, '') || '|' || IFNULL(Date_Cleared, 'null') || '|' || "
                                        "Posted) || '|' || COUNT(*) FROM CHECKS WHERE CheckNo = ? AND BankId = ?"),
                         {QString::fromLatin1(number), bank});
    }
    Money outstandingMarch()
    {
        // Tests compare this figure before and after a save, so the checks already outstanding in
        // the fixture do not matter.
        orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_ReconOutstandingChecks"),
                                             {QStringLiteral("202403"), QStringLiteral("1020")});
        return rs.money(QStringLiteral("Amount"));
    }
    orltest::LocaleScope locale{"fr_FR"};
};

TEST_F(Outstanding, TheNumberIsPaddedAndTheBankNumbersItHoldsAreRefused)
{
    struct Case {
        const char *typed;
        int bank;
        const char *shown;
        const char *message;   // nullptr: accepted
    };
    // Numbers are padded with zeros to six digits, with the sign kept in front: 123 becomes 000123
    // and -5 becomes -000005. Text that is already longer stays as typed.
    const Case cases[] = {
        {"123", 7, "000123", nullptr},
        {"101", 7, "000101", "Check already exists."},
        {"103", 7, "000103", "Check number was already cancelled! Please enter another."},
        // The same number under another bank is another check.
        {"103", 8, "000103", nullptr},
        {"201", 8, "000201", "Check already exists."},
        {"99999999999999999999999", 7, "99999999999999999999999", nullptr},
        {"-5", 7, "-000005", "A check number cannot be negative."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A new window for each case, so no number or message carries over from the one before.
        openManual([&](frmChkOutstanding *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Outstanding Checks"));
            EXPECT_TRUE(w->txtBank->isEnabled());
            pickBank(w, c.bank);
            // The 23-digit case has no message in the table but is refused too, with the text of
            // numberTooLargeMessage.
            const bool tooLong = QString::fromLatin1(c.typed).size() > 18;
            if (c.message)
                ui.expectBox(QString::fromLatin1(c.message));
            if (tooLong)
                ui.expectBox(orl::numberTooLargeMessage());
            leave(w->txtCheckNo, QString::fromLatin1(c.typed));
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(w->txtCheckNo->text(), QString::fromLatin1(c.shown));
            // A refused number keeps the focus for correction; an accepted one lets it move on.
            EXPECT_EQ(w->txtCheckNo->hasFocus(), c.message != nullptr || tooLong);
            // A save by button repeats the test and writes nothing refused.
            if (c.message || tooLong) {
                // The first expectation was used up on leaving the box, so the save needs its own.
                ui.expectBox(c.message ? QString::fromLatin1(c.message) : orl::numberTooLargeMessage());
                orltest::clickOn(w->cmdOption[0]);
            }
        });
    }
    // Accepted numbers were typed but not saved, and refused saves wrote nothing, so the fixture's
    // seven checks are all there is.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CHECKS")), QStringLiteral("7"));
}

TEST_F(Outstanding, AManualCheckIsInsertedThenLoadedAndUpdatedAndCountsAsOutstanding)
{
    // Taken before the new check exists, to measure what it adds.
    const Money before = outstandingMarch();
    openManual([&](frmChkOutstanding *w) {
        pickBank(w, 7);
        leave(w->txtCheckNo, QStringLiteral("88"));
        leave(w->txtPayee, QStringLiteral("o'neil clinic"));
        EXPECT_EQ(w->txtPayee->text(), QStringLiteral("O'NEIL CLINIC"));
        ui.expectBox(QStringLiteral("Invalid Date!"));
        // Dates are typed day first, so this is 31 February.
        leave(w->txtDate, QStringLiteral("31/02/2024"));
        EXPECT_TRUE(w->txtDate->hasFocus());
        leave(w->txtDate, QStringLiteral("28/02/2024"));
        ui.expectBox(QStringLiteral("Invalid Amount."));
        leave(w->txtAmount, QStringLiteral("abc"));
        ui.expectBox(orl::amountTooLargeMessage());
        leave(w->txtAmount, QStringLiteral("99999999999999999999"));
        // A refused amount stays in the box as typed, so the clerk can correct it.
        EXPECT_EQ(w->txtAmount->text(), QStringLiteral("99999999999999999999"));
        // The box reads the French decimal comma, while Money::parse below takes a point; both
        // give 1234.50.
        leave(w->txtAmount, QStringLiteral("1234,5"));
        EXPECT_EQ(w->txtAmount->text(), module1::FormatAmount(*Money::parse(QStringLiteral("1234.5"))));
        // This save finds no stored 000088 and inserts it; the one further down finds the loaded
        // check and updates it.
        orltest::clickOn(w->cmdOption[0]);
        // Ready for the next check of the same bank.
        EXPECT_TRUE(w->txtCheckNo->text().isEmpty());
        EXPECT_TRUE(w->txtPayee->text().isEmpty());
        EXPECT_EQ(w->txtBank->text(), QStringLiteral("Harbor Savings"));
        EXPECT_TRUE(w->txtCheckNo->hasFocus());
        // The same number again loads it.
        leave(w->txtCheckNo, QStringLiteral("000088"));
        EXPECT_EQ(w->txtPayee->text(), QStringLiteral("O'NEIL CLINIC"));
        // Compared as money, so the box's grouping and decimal signs do not matter.
        EXPECT_EQ(module1::Value(w->txtAmount->text()), *Money::parse(QStringLiteral("1234.5")));
        EXPECT_FALSE(w->txtDate->text().isEmpty());
        leave(w->txtAmount, QStringLiteral("1300"));
        orltest::clickOn(w->cmdOption[0]);
    });
    // 1300 is stored as 13000000. The empty voucher number and period 000000 mark a check entered
    // by hand, the prepared date equals the check date, and the final 1 shows that the second save
    // changed the row instead of adding another.
    EXPECT_EQ(manual("000088"),
              QStringLiteral("|O'NEIL CLINIC|1020|13000000|000000|2024-02-28|2024-02-28|null|1|1"));
    // The check counts in March although its period is 000000 and its date is in February. The
    // rise is 1300, not 1234.50 + 1300.
    EXPECT_EQ(outstandingMarch(), before + Money::fromInt(1300));
}

TEST_F(Outstanding, SaveNeedsABankANumberAndADate)
{
    openManual([&](frmChkOutstanding *w) {
        // Leaving the empty bank field asks for the bank; no pick keeps the
        // focus there.
        expectBankListing(0);
        w->txtBank->setFocus();
        QTest::keyClick(w->txtBank, Qt::Key_Return);
        QApplication::processEvents();
        activate(w);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w->txtBank->hasFocus());
        pickBank(w, 7);
        ui.expectBox(QStringLiteral("Please enter the check number."));
        w->txtCheckNo->setFocus();
        orltest::clickOn(w->cmdOption[0]);
        // With a bank and a number present, the save goes on to the date, reports it missing and
        // moves the focus there.
        leave(w->txtCheckNo, QStringLiteral("77"));
        ui.expectBox(QStringLiteral("Invalid Date!"));
        orltest::clickOn(w->cmdOption[0]);
        EXPECT_TRUE(w->txtDate->hasFocus());
        // A negative amount, typed as a French clerk types it.
        leave(w->txtDate, QStringLiteral("05/03/2024"));
        ui.expectBox(QStringLiteral("The amount of a check cannot be negative."));
        leave(w->txtAmount, QStringLiteral("-1000,00"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Refused once on leaving the box and again by the save, so two expectations are needed.
        ui.expectBox(QStringLiteral("The amount of a check cannot be negative."));
        orltest::clickOn(w->cmdOption[0]);
    });
    // Preset by an opener that knows no bank.
    frmChkOutstanding w;
    // BankID_ is left unset here, so the missing bank is found at the save, after the number and
    // date have been taken.
    w.TransType = QStringLiteral("AUTO");
    ui.expectModal(QStringLiteral("frmChkOutstanding"), [this](QDialog *d) {
        auto *o = static_cast<frmChkOutstanding *>(d);
        activate(o);
        leave(o->txtCheckNo, QStringLiteral("77"));
        leave(o->txtDate, QStringLiteral("05/03/2024"));
        ui.expectBox(QStringLiteral("Please choose the bank account."));
        orltest::clickOn(o->cmdOption[0]);
        // The second button closes the window, which lets Show return.
        orltest::clickOn(o->cmdOption[1]);
    });
    w.Show();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Covers both windows above, since each tried to save 77, stored as 000077.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CHECKS WHERE CheckNo = '000077'")), QStringLiteral("0"));
}

TEST_F(Outstanding, AnotherWorkstationsChangeMeanwhileIsReportedNotOverwritten)
{
    // The number is free when it is typed, so the refusal can only come from a second look at the
    // table during the save.
    openManual([&](frmChkOutstanding *w) {
        pickBank(w, 7);
        leave(w->txtCheckNo, QStringLiteral("55"));
        leave(w->txtDate, QStringLiteral("01/03/2024"));
        // Meanwhile the number becomes a check of a voucher of the bank.
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        other.Execute(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period) "
                                     "VALUES ('CV-0900', '000055', '2024-03-02', 'VOUCHER PAYEE', 10000, 7, '1020', '202403')"));
        // The other connection is closed before the save, so that it holds nothing open on the
        // database.
        other.Close();
        ui.expectBox(QStringLiteral("Check already exists."));
        orltest::clickOn(w->cmdOption[0]);
    });
    // The row is the voucher's own, still with its payee, its 10000 (1.00) and its Posted of 0,
    // and it is the only one with the number.
    EXPECT_EQ(manual("000055"), QStringLiteral("CV-0900|VOUCHER PAYEE|1020|10000|202403|2024-03-02||null|0|1"));
}

// A manual check the bank cleared, or that an AP voucher staled, is no
// longer the window's to change: refused on leaving the number, and at the
// save when another workstation settled it meanwhile. A half centavo typed
// is stored to the centavo, as the check's words round it.
TEST_F(Outstanding, ASettledManualCheckIsNotChangedAndAmountsAreKeptToTheCentavo)
{
    // The three start out alike, with no voucher, period 000000 and Posted 1. Only 000088 has a
    // cleared date; the call below stales 000089, and 000090 stays open to change.
    db.exec(QStringLiteral(
        "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, GlBank, Period, Posted, Date_Cleared) VALUES "
        "('', '000088', '2024-02-20', 'CLEARED PAYEE', 1000000, 7, '1020', '000000', 1, '2024-03-15'),"
        "('', '000089', '2024-02-21', 'STALED PAYEE', 2000000, 7, '1020', '000000', 1, NULL),"
        "('', '000090', '2024-02-22', 'OPEN PAYEE', 3000000, 7, '1020', '000000', 1, NULL);"));
    db.cn().Call(QStringLiteral("sp_PostStaledCheck"), {QStringLiteral("2024030001"), QStringLiteral("2024-03-20"),
                                                        QStringLiteral("000089"), 7, QStringLiteral("E01"),
                                                        QStringLiteral("AP")});
    // Taken after the staling, so it holds the settled state that the refusals must leave alone.
    const QString before = manual("000088") + manual("000089");
    openManual([&](frmChkOutstanding *w) {
        pickBank(w, 7);
        ui.expectBox(QStringLiteral("Check number 000088 has cleared the bank on 2024-03-15; it cannot be changed."));
        leave(w->txtCheckNo, QStringLiteral("88"));
        ui.expectBox(QStringLiteral("Check number 000089 was staled on 2024-03-20; it cannot be changed."));
        leave(w->txtCheckNo, QStringLiteral("89"));
        // Loaded while open, cleared at another workstation before the save.
        leave(w->txtCheckNo, QStringLiteral("90"));
        EXPECT_EQ(w->txtPayee->text(), QStringLiteral("OPEN PAYEE"));
        leave(w->txtAmount, QStringLiteral("1234,565"));
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        // The window has already loaded 000090 as open, so its save must read the row again to
        // notice the clearing.
        other.Execute(QStringLiteral("UPDATE CHECKS SET Date_Cleared = '2024-03-25' WHERE CheckNo = '000090'"));
        ui.expectBox(QStringLiteral("Check number 000090 has cleared the bank on 2024-03-25; it cannot be changed."));
        orltest::clickOn(w->cmdOption[0]);
        other.Close();
        // A new check keeps its amount to the centavo, as the box shows it,
        // also when saved straight from the box.
        leave(w->txtCheckNo, QStringLiteral("91"));
        leave(w->txtDate, QStringLiteral("01/03/2024"));
        // Typed without Return, so the save gets text the box has not yet rounded.
        orltest::typeInto(w->txtAmount, QStringLiteral("1234,565"));
        orltest::clickOn(w->cmdOption[0]);
    });
    EXPECT_EQ(manual("000088") + manual("000089"), before);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount FROM CHECKS WHERE CheckNo = '000090'")), QStringLiteral("3000000"));
    // 1234.565 is kept as 1234.56, stored as 12345600; unrounded it would be 12345650.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount FROM CHECKS WHERE CheckNo = '000091'")), QStringLiteral("12345600"));
}

TEST_F(Outstanding, PresetToTheOpenersBankItCannotBeChanged)
{
    // The preset fields are set before Show, as the bank box already shows the name, disabled,
    // when the handler first looks.
    frmChkOutstanding w;
    w.TransType = QStringLiteral("AUTO");
    w.BankID_ = 8;
    w.BankName = QStringLiteral("Summit Bank");
    ui.expectModal(QStringLiteral("frmChkOutstanding"), [this](QDialog *d) {
        auto *o = static_cast<frmChkOutstanding *>(d);
        activate(o);
        EXPECT_EQ(o->txtBank->text(), QStringLiteral("Summit Bank"));
        EXPECT_FALSE(o->txtBank->isEnabled());
        EXPECT_FALSE(o->cmdCashInBank->isEnabled());
        // Leading zeros do not add to the width: 0450 becomes 000450.
        leave(o->txtCheckNo, QStringLiteral("0450"));
        leave(o->txtDate, QStringLiteral("05/03/2024"));
        leave(o->txtAmount, QStringLiteral("10"));
        orltest::clickOn(o->cmdOption[0]);
        orltest::clickOn(o->cmdOption[1]);
    });
    w.Show();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The opener gave an id and a name, yet the row holds ledger account 1030, which the window
    // got from bank 8. The amount of 10 is stored as 100000.
    EXPECT_EQ(manual("000450", 8), QStringLiteral("||1030|100000|000000|2024-03-05|2024-03-05|null|1|1"));
}

} // namespace orltest_bank_outstanding
