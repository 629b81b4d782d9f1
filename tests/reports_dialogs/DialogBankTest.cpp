// The three bank dialogs of the cash disbursement book as a person uses them:
// the read-only bank field filled through the "Bank Accounts" listing, the
// dates each hands back, what Cancel, Escape and the close box hand back, and
// OK refused until a bank is picked in the opening itself.
#include "controls/SearchListing.h"
#include "controls/frmSearch.h"
#include "core/module1.h"
#include "reports/frmSelectDateBank.h"
#include "reports/frmSelectDateRangeBank.h"
#include "reports/frmSelectPeriodBank.h"
#include "reports/modDialogDates.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogBankTest {

using orltest::UiDriver;


// Plays the user of three modal bank dialogs against a seeded test database and checks what the
// caller's variables hold afterwards. A test first queues with ui.expectModal what is to happen
// inside the window, then calls the dialog's entry, which runs that callback and comes back once
// the window has closed. Callbacks nest: browse queues the bank listing and then clicks the button
// that opens it. A queue entry must therefore be made before the call or click it answers. gtest
// builds a new fixture for each test, so database and queue are not shared between tests.
class DialogBank : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The accounts go in first, then the banks that name them. Every bank has an account of
        // its own, so the code handed back tells which bank was meant: id 1 gives 1020, id 7 gives
        // 1022. Bank 3 has status I, unlike the other two.
        db.exec(QStringLiteral(R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES
 ('1020', 'Cash in Bank - Harbor', 'AS'), ('1022', 'Cash in Bank - Calderon', 'AS'), ('1023', 'Cash in Bank - Closed', 'AS');
INSERT INTO BANK (BankId, Description, Acct, Status) VALUES
 (1, 'Harbor Savings - Current', '1020', 'A'), (7, 'Calderon Commercial', '1022', 'A'),
 (3, 'Closed Bank', '1023', 'I');
)SQL"));
    }

    // The next listing is the bank listing; the bank of `id` is picked, or
    // the listing is cancelled for 0.
    void expectBankListing(int id)
    {
        // The id is captured by value because the callback runs later, when the listing opens, and
        // by then this method has returned and its parameter is gone.
        ui.expectModal(QStringLiteral("frmSearch"), [id](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            EXPECT_EQ(s->SearchCaption, QStringLiteral("Bank Accounts"));
            // Runs the event loop for 10 ms, so that events still waiting for the listing are
            // handled before its rows are read or its buttons clicked.
            QTest::qWait(10);
            if (id == 0) {
                s->cmdCancel->click();
                return;
            }
            // Rows are searched from 1, and the id is compared as text with column 2, so id 7
            // looks for a cell reading "7". The first match is selected and ends the callback.
            for (int r = 1; r < s->gridRows(); ++r)
                if (s->cell(r, 2) == QString::number(id)) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            // Reached when no row matched. The failure is recorded without leaving the test, and
            // the listing is still cancelled, because an open modal window would keep the dialog
            // beneath it waiting.
            ADD_FAILURE() << "bank not listed: " << id;
            s->cmdCancel->click();
        });
    }
    void browse(BankDialog *f, int pick)
    {
        // Queue first, click second: the listing opens during the click, and its callback has to
        // be in place by then.
        expectBankListing(pick);
        QTest::mouseClick(f->cmdCashInBank, Qt::LeftButton);
    }
    static void close(QDialog *d, int how)   // 1 Cancel, 2 Escape, 3 close box
    {
        // The cast is unchecked, so the window passed in must be a BankDialog. The base class is
        // enough here, since the buttons and the closing are shared by the dialogs under test.
        auto *f = static_cast<BankDialog *>(d);
        if (how == 1)
            f->cmdOption[1]->click();
        else if (how == 2)
            QTest::keyClick(f, Qt::Key_Escape);
        else
            f->close();
    }

    // Members are destroyed in reverse order of declaration, so the driver goes before the
    // database it was used with.
    orltest::TestDb db;
    UiDriver ui;
};

TEST_F(DialogBank, DateBankOpensEmptyAndOkHandsBackTheDateAndThePickedBank)
{
    frmSelectDateBank dialog;
    // The date starts at a value that is neither today nor the one picked below, so it can be seen
    // that the opening ignores it and that OK replaces it.
    QString date = QStringLiteral("2020-01-01"), desc, acct;
    qint16 id = 0;
    ui.expectModal(QStringLiteral("frmSelectDateBank"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectDateBank *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Report Date"));
        EXPECT_EQ(f->fraFrame1->title(), QStringLiteral("Date Range"));
        EXPECT_EQ(f->lblLabel1->text(), QStringLiteral("Bank Acct"));
        EXPECT_EQ(f->lblEndDate->text(), QStringLiteral("Ending Date"));
        EXPECT_EQ(f->cmdOption[0]->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(f->cmdOption[1]->text(), QStringLiteral("&Cancel"));
        EXPECT_EQ(f->dtpReportDate->displayFormat(), QStringLiteral("MM/dd/yyyy"));
        EXPECT_EQ(f->dtpReportDate->date(), QDate::currentDate());   // the date passed in is not shown
        EXPECT_TRUE(f->txtBank->text().isEmpty());
        EXPECT_TRUE(f->txtBank->isReadOnly());
        EXPECT_TRUE(f->txtBank->hasFocus());
        // With the Tab bit clear in the focus policy, the Tab key skips the button, while a mouse
        // click still reaches it.
        EXPECT_FALSE(f->cmdCashInBank->focusPolicy() & Qt::TabFocus);
        browse(f, 1);
        // "..." opens the listing again with a bank shown; the new pick replaces it.
        browse(f, 7);
        EXPECT_EQ(f->txtBank->text(), QStringLiteral("Calderon Commercial"));
        // The picker shows this date as 05/17/2024, but the caller gets it back as "2024-05-17":
        // display format and returned format are separate.
        f->dtpReportDate->setDate(QDate(2024, 5, 17));
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.ShowDialog(date, id, desc, acct));
    // Checks that nothing queued was left unused. If an expected window or box did not come, the
    // failure text names what is still pending.
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(date, QStringLiteral("2024-05-17"));
    EXPECT_EQ(id, 7);
    EXPECT_EQ(desc, QStringLiteral("Calderon Commercial"));
    EXPECT_EQ(acct, QStringLiteral("1022"));
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DialogBank, DateBankClosedWithoutOkHandsBackTheCallersDateAndNoEarlierBank)
{
    // One dialog object serves all four openings of this test. That is what lets a bank remembered
    // from the first opening show up in a later one.
    frmSelectDateBank dialog;
    {
        QString date, desc, acct;
        qint16 id = 0;
        ui.expectModal(QStringLiteral("frmSelectDateBank"), [&](QDialog *d) {
            browse(static_cast<BankDialog *>(d), 1);
            static_cast<BankDialog *>(d)->cmdOption[0]->click();
        });
        // ASSERT rather than EXPECT, because the loop below proves nothing unless bank 1 was
        // really picked and confirmed first.
        ASSERT_TRUE(dialog.ShowDialog(date, id, desc, acct));
        ASSERT_EQ(id, 1);
    }
    for (int how : {1, 2, 3}) {
        SCOPED_TRACE(how);
        // The starting values are deliberately not blank: id 99, "x" and "y" must come back as 0
        // and empty, which shows that closing clears the bank parts, whereas the date must come
        // back as it went in.
        QString date = QStringLiteral("2023-09-30"), desc = QStringLiteral("x"), acct = QStringLiteral("y");
        qint16 id = 99;
        ui.expectModal(QStringLiteral("frmSelectDateBank"), [&](QDialog *d) {
            // Moves the picker away from the caller's date first, so an unchanged 2023-09-30
            // afterwards shows that the picked date was dropped.
            static_cast<frmSelectDateBank *>(d)->dtpReportDate->setDate(QDate(2024, 1, 2));
            close(d, how);
        });
        EXPECT_FALSE(dialog.ShowDialog(date, id, desc, acct));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(date, QStringLiteral("2023-09-30"));
        // The bank of the earlier opening is not handed back for this one.
        EXPECT_EQ(id, 0);
        EXPECT_TRUE(desc.isEmpty());
        EXPECT_TRUE(acct.isEmpty());
    }
}

TEST_F(DialogBank, OkWantsABankPickedInThisOpening)
{
    frmSelectDateBank dialog;
    QString date, desc, acct;
    qint16 id = 0;
    ui.expectModal(QStringLiteral("frmSelectDateBank"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectDateBank *>(d);
        // OK without a bank keeps the window open, the focus in the bank field.
        f->cmdOption[0]->click();
        EXPECT_TRUE(f->isVisible());
        // Result is still false after the refused OK, so the refusal has not been counted as a
        // confirmation.
        EXPECT_FALSE(f->Result);
        EXPECT_TRUE(f->txtBank->hasFocus());
        // With a bank shown, Enter moves on as Tab does.
        browse(f, 1);
        EXPECT_EQ(f->txtBank->text(), QStringLiteral("Harbor Savings - Current"));
        f->txtBank->setFocus();
        QTest::keyClick(f->txtBank, Qt::Key_Return);
        // Asks the window for its focus child instead of using hasFocus(), which would also need
        // the window to be active, and the listing has just been the active one.
        EXPECT_EQ(f->focusWidget(), f->dtpReportDate);
        f->cmdOption[0]->click();
    });
    EXPECT_TRUE(dialog.ShowDialog(date, id, desc, acct));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(id, 1);
    EXPECT_EQ(acct, QStringLiteral("1020"));
    // The picker was not touched, so OK hands back the day the dialog opened on.
    EXPECT_EQ(date, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(DialogBank, WithoutAnyBankTheLookupSaysSoAndCancelStillCloses)
{
    // Removes the inactive bank as well as the active ones, so the lookup has no row at all and
    // answers with a message box instead of the listing.
    db.exec(QStringLiteral("DELETE FROM BANK;"));
    frmSelectPeriodBank dialog;
    QString period = QStringLiteral("keep"), acct = QStringLiteral("keep");
    qint16 id = 5;
    ui.expectModal(QStringLiteral("frmSelectPeriodBank"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectPeriodBank *>(d);
        // Queued from inside the dialog's callback, just before the click that raises the box.
        ui.expectBox(QStringLiteral("Item does not exists."));
        QTest::mouseClick(f->cmdCashInBank, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(f->txtBank->hasFocus());
        EXPECT_TRUE(f->txtBank->text().isEmpty());
        f->cmdOption[1]->click();
    });
    EXPECT_FALSE(dialog.ShowDialog(period, acct, id));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Unlike frmSelectDateBank, which clears the bank on Cancel, this dialog leaves the caller's
    // account and id alone.
    EXPECT_EQ(period, QStringLiteral("keep"));
    EXPECT_EQ(acct, QStringLiteral("keep"));
    EXPECT_EQ(id, 5);
    // ASSERT guards the index below: with no box shown, reading element 0 would be out of range.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Exclamation);
}

TEST_F(DialogBank, DateRangeBankHandsBackTheCallersBankUnlessOneIsPicked)
{
    frmSelectDateRangeBank dialog;
    // Both id and acct are checked in each case, although an entry takes just one of them. The one
    // not passed in has to keep its starting value, 5 or "1099".
    struct Case {
        bool byCode;
        int pick;      // 0: none
        int how;       // 0 OK, else a close
        bool result;
        const char *start, *end;
        qint16 id;
        const char *acct;
    };
    // The two entries differ when the window is closed without OK. With ShowDialog, picking bank 7
    // and using the close box returns false and keeps the January dates, yet id changes from 5 to
    // 7. ShowDialogCode with bank 7 and OK turns "1099" into "1022" while id stays 5.
    const Case cases[] = {
        {false, 0, 1, false, "2024-01-01", "2024-01-31", 5, "1099"},
        {false, 7, 3, false, "2024-01-01", "2024-01-31", 7, "1099"},
        {false, 1, 0, true, "2024-06-30", "2024-06-01", 1, "1099"},   // start after end is accepted
        {true, 0, 2, false, "2024-01-01", "2024-01-31", 5, "1099"},
        {true, 7, 0, true, "2024-06-30", "2024-06-01", 5, "1022"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.byCode) + " pick " + std::to_string(c.pick) + " how " + std::to_string(c.how));
        QString start = QStringLiteral("2024-01-01"), end = QStringLiteral("2024-01-31"), acct = QStringLiteral("1099");
        qint16 id = 5;
        ui.expectModal(QStringLiteral("frmSelectDateRangeBank"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectDateRangeBank *>(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Report Date"));
            EXPECT_EQ(f->Label1->text(), QStringLiteral("Bank Acct"));
            EXPECT_EQ(f->Label2->text(), QStringLiteral("Start Date"));
            EXPECT_EQ(f->lblEndDate->text(), QStringLiteral("Ending Date"));
            EXPECT_EQ(f->dtpReportDateStart->displayFormat(), QStringLiteral("MM/dd/yyyy"));
            EXPECT_EQ(f->dtpReportDateStart->date(), QDate::currentDate());
            EXPECT_EQ(f->dtpReportDateEnd->date(), QDate::currentDate());
            EXPECT_TRUE(f->txtBank->text().isEmpty());
            if (c.pick)
                browse(f, c.pick);
            // The June dates are set in the cancelled cases too, so January dates coming back show
            // that they were discarded.
            f->dtpReportDateStart->setDate(QDate(2024, 6, 30));
            f->dtpReportDateEnd->setDate(QDate(2024, 6, 1));
            if (c.how == 0)
                QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
            else
                close(d, c.how);
        });
        const bool result = c.byCode ? dialog.ShowDialogCode(start, end, acct) : dialog.ShowDialog(start, end, id);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(start, QString::fromLatin1(c.start));
        EXPECT_EQ(end, QString::fromLatin1(c.end));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(acct, QString::fromLatin1(c.acct));
    }
}

TEST_F(DialogBank, PeriodBankHandsBackTheMonthOrTheDateOnlyAfterOk)
{
    frmSelectPeriodBank dialog;
    QString period = QStringLiteral("keep"), acct = QStringLiteral("keep");
    qint16 id = 0;
    ui.expectModal(QStringLiteral("frmSelectPeriodBank"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectPeriodBank *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Report Date"));
        EXPECT_EQ(f->lblEndDate->text(), QStringLiteral("Period"));
        EXPECT_EQ(f->dtpReportDate->displayFormat(), QStringLiteral("MMM yyyy"));
        EXPECT_EQ(f->dtpReportDate->date(), QDate::currentDate());
        browse(f, 7);
        // A leap day, of which the period keeps just year and month: 29 February 2024 comes back
        // as "202402".
        f->dtpReportDate->setDate(QDate(2024, 2, 29));
        f->cmdOption[0]->click();
    });
    ASSERT_TRUE(dialog.ShowDialog(period, acct, id));
    EXPECT_EQ(period, QStringLiteral("202402"));
    EXPECT_EQ(acct, QStringLiteral("1022"));
    EXPECT_EQ(id, 7);

    // Date mode, in the same window: nothing of the earlier bank is kept.
    QString date = QStringLiteral("keep"), code = QStringLiteral("keep");
    ui.expectModal(QStringLiteral("frmSelectPeriodBank"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectPeriodBank *>(d);
        EXPECT_EQ(f->lblEndDate->text(), QStringLiteral("Report Date"));
        // Compared with the shared helper rather than a literal, so date mode has to follow
        // whatever short format that helper gives.
        EXPECT_EQ(f->dtpReportDate->displayFormat(), modDialogDates::shortDateFormat());
        // Bank 7 was confirmed in the period opening just before. If it still counted, this click
        // would close the window and the visibility check would fail.
        f->cmdOption[0]->click();   // no bank picked in this opening
        EXPECT_TRUE(f->isVisible());
        close(d, 2);
    });
    EXPECT_FALSE(dialog.ShowDialogDate(date, code));
    EXPECT_EQ(date, QStringLiteral("keep"));
    EXPECT_EQ(code, QStringLiteral("keep"));

    // Third opening of the same window, now with a bank picked. The variables still hold "keep"
    // from the cancelled opening, so both new values must come from this OK.
    ui.expectModal(QStringLiteral("frmSelectPeriodBank"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectPeriodBank *>(d);
        browse(f, 1);
        f->dtpReportDate->setDate(QDate(2024, 3, 9));
        f->cmdOption[0]->click();
    });
    ASSERT_TRUE(dialog.ShowDialogDate(date, code));
    // The queue is examined once here, after the last opening, and so covers all three.
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(date, QStringLiteral("2024-03-09"));
    EXPECT_EQ(code, QStringLiteral("1020"));
}


} // namespace orltest_DialogBankTest
