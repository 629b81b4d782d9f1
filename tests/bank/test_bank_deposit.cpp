// The cashier's deposit of a day, entered as the cashier does: the book's
// "deposit" button, the slips typed into the grid, the save and its posting.
#include "bank/frmDepositBatch.h"
#include "books/journals/frmGeneral.h"
#include "controls/SearchListing.h"
#include "controls/ctlGrid.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Seam.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modReports.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"
#include "support/RefusedWrite.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include "platform/forms/WindowRegistry.h"

namespace {
using orl::Money;
const QString kDay = QStringLiteral("2024-07-15");

class BankDeposit : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E'01");
        module1::UserAccess = &access;
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash on Hand'), ('1020', 'Metro Bank'), "
            "  ('1030', 'City Bank');"
            "INSERT INTO BANK (BankId, Description, Acct, Status) VALUES (1, 'METRO BANK', '1020', 'A'), "
            "  (2, 'CITY BANK', '1030', 'A');"
            "UPDATE sys SET CSHAcct = '1010';"
            "INSERT INTO BILLING.tbCashCOH (COHID, Description, SortOrder) VALUES ('CASH', 'CASH COLLECTIONS', 1), "
            "  ('CHECK', 'CHECK COLLECTIONS', 2);"
            "INSERT INTO BILLING.tbCashCollections (COHID, CollectionDate, RefNum, Amount) VALUES "
            "  ('CASH', '2024-07-15', 'OR-1', 15000000), ('CHECK', '2024-07-15', 'OR-2', 5000000);"));
    }
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        module1::UserAccess = nullptr;
    }
    static frmDepositBatch *win(QDialog *d) { return static_cast<frmDepositBatch *>(d); }
    // The entry box opened on the first slip's code, as a click on it does.
    static void clickCell(ctlGrid *g, int row, int col)
    {
        QTableView *t = g->grdGrid();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, col)).center());
        QApplication::processEvents();
    }
    static void clear(ctlGrid *g)
    {
        QTest::keyClick(g->txtEntry(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(g->txtEntry(), Qt::Key_Backspace);
    }
    static void type(ctlGrid *g, const QString &text)
    {
        QTest::keyClicks(g->txtEntry(), text);
        QTest::keyClick(g->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Two slips (1,200.00 into METRO, 800.00 into CITY) and the cash on hand
    // deposited to match them, all by keys.
    void enterDay(frmDepositBatch *w, const char *secondAmount = "800", const char *cash = "1500", const char *check = "500")
    {
        clickCell(w->grdEntry, 0, 0);
        EXPECT_TRUE(w->grdEntry->entryVisible());
        type(w->grdEntry, QStringLiteral("1"));
        type(w->grdEntry, QStringLiteral("DS-1'A"));
        type(w->grdEntry, QStringLiteral("15/07/2024"));
        type(w->grdEntry, QStringLiteral("1200"));
        clickCell(w->grdEntry, 1, 0);
        type(w->grdEntry, QStringLiteral("2"));
        type(w->grdEntry, QStringLiteral("DS-2"));
        type(w->grdEntry, QString());
        type(w->grdEntry, QString::fromLatin1(secondAmount));
        w->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        clickCell(w->gridCOH, 0, 5);
        type(w->gridCOH, QString::fromLatin1(cash));
        clickCell(w->gridCOH, 1, 5);
        type(w->gridCOH, QString::fromLatin1(check));
    }
    // What another workstation does, on its own connection.
    void elsewhere(const std::function<void(orl::db::Connection &)> &work)
    {
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        work(other);
        other.Close();
    }
    static void saveCoh(orl::db::Connection &cn, const char *day, const char *item, qint64 beg, qint64 collected, qint64 deposited)
    {
        cn.Call(QStringLiteral("spCash_Update_DepositCOH_Batch"),
                {QString::fromLatin1(day), QString::fromLatin1(item), QVariant::fromValue(Money::fromInt(beg)),
                 QVariant::fromValue(Money::fromInt(collected)), QVariant::fromValue(Money::fromInt(deposited)),
                 QVariant::fromValue(Money::fromInt(beg + collected - deposited)), QString::fromLatin1(day)});
    }
    void open(std::function<void(frmDepositBatch *)> drive, const QString &day = kDay)
    {
        ui.expectModal(QStringLiteral("frmDepositBatch"), [drive](QDialog *d) {
            d->resize(900, 500);
            QApplication::processEvents();
            drive(win(d));
            if (d->isVisible())
                d->close();
        });
        frmDepositBatch w;
        w.ShowDialog(day);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    QString slips() { return db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(SUM(Amount), 0) FROM BILLING.tbCashDepositSlips WHERE DepositDate = ?"), {kDay}); }
    QString cohRows() { return db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(SUM(Deposited), 0) FROM BILLING.tbCashDepositCOH WHERE depdate = ?"), {kDay}); }
    QString batches() { return db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(SUM(Debits), 0) FROM CRB WHERE BatchDate = ? AND BatchType = '12'"), {kDay}); }
    QString logs() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM REPORTS.tbRepUploadLog WHERE ReportType = '12' AND TransDate = ?"), {kDay}); }

    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db;
    orltest::UiDriver ui;
    clsUserAccess access;
};

TEST_F(BankDeposit, DepositButtonAsksTheDayAndOpensItsWindow)
{
    module1::BookCode = QStringLiteral("CR");
    module1::BookTitle = QStringLiteral("Cash Receipts Book");
    module1::BookHeaderTable = QStringLiteral("CRB");
    module1::BookDetailTable = QStringLiteral("CRBDT");
    db.exec(QStringLiteral("INSERT INTO BILLING.tbCashDepositSlips (DepositDate, BankID, Amount, RefNum, CollectionDate) "
                           "VALUES ('2024-07-15', '1', 20000000, 'DS-9', '2024-07-15');"));
    frmGeneral book;
    QAction *deposit = nullptr;
    for (QAction *a : book.findChildren<QAction *>())
        if (a->data().toString() == u"deposit")
            deposit = a;
    ASSERT_NE(deposit, nullptr);
    ASSERT_TRUE(deposit->isEnabled());
    // Cancel on the date ends there.
    ui.expectModal(QStringLiteral("frmSelectReportDate"), [](QDialog *d) { static_cast<frmSelectReportDate *>(d)->cmdOption1->click(); });
    deposit->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ui.expectModal(QStringLiteral("frmSelectReportDate"), [](QDialog *d) {
        auto *s = static_cast<frmSelectReportDate *>(d);
        EXPECT_EQ(s->dtpReportDate->date(), module1::ServerDate().date());
        s->dtpReportDate->setDate(QDate(2024, 7, 15));
        s->cmdOption0->click();
    });
    ui.expectBox(QStringLiteral("Do you want to load the saved entries for the Deposit Date: 07/15/2024"), orl::forms::Yes);
    ui.expectModal(QStringLiteral("frmDepositBatch"), [](QDialog *d) {
        auto *w = win(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Bank Deposit"));
        EXPECT_EQ(w->grdEntry->GetText(1, 2), QStringLiteral("METRO BANK"));
        EXPECT_EQ(module1::Value(w->txtTotal->text()), Money::fromInt(2000));
        EXPECT_EQ(module1::Value(w->txtTotalCOH->text()), Money());
        EXPECT_EQ(w->gridCOH->GetText(2, 2), QStringLiteral("CHECK COLLECTIONS"));
        w->cmdClose->click();
    });
    deposit->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().front().title, QStringLiteral("Bank Deposit"));
}

TEST_F(BankDeposit, SlipsAreTypedCheckedAndTotalled)
{
    open([this](frmDepositBatch *w) {
        EXPECT_EQ(w->txtTotal->text(), module1::FormatAmount(Money()));
        clickCell(w->grdEntry, 0, 0);
        // An unknown code keeps the box open on what was typed.
        ui.expectBox(QStringLiteral("Item does not exists."));
        type(w->grdEntry, QStringLiteral("9"));
        EXPECT_TRUE(w->grdEntry->entryVisible());
        EXPECT_EQ(w->grdEntry->TextEntry(), QStringLiteral("9"));
        clear(w->grdEntry);
        type(w->grdEntry, QStringLiteral("1"));
        EXPECT_EQ(w->grdEntry->GetText(1, 2), QStringLiteral("METRO BANK"));
        type(w->grdEntry, QStringLiteral("DS-1"));
        ui.expectBox(QStringLiteral("Please enter a valid date."));
        type(w->grdEntry, QStringLiteral("31/02/2024"));
        EXPECT_TRUE(w->grdEntry->entryVisible());
        clear(w->grdEntry);
        type(w->grdEntry, QStringLiteral("15/07/2024"));
        ui.expectBox(QStringLiteral("Please enter a valid amount."));
        type(w->grdEntry, QStringLiteral("-5"));
        clear(w->grdEntry);
        type(w->grdEntry, QStringLiteral("1234,5"));
        EXPECT_EQ(module1::Value(w->txtTotal->text()), *Money::parse(QStringLiteral("1234.5")));
        // The next row repeats the slip above it.
        ASSERT_GE(w->grdEntry->Rows(), 3);
        EXPECT_EQ(w->grdEntry->GetText(2, 1), QStringLiteral("1"));
        EXPECT_EQ(w->grdEntry->GetText(2, 4), w->grdEntry->GetText(1, 4));
        EXPECT_EQ(w->grdEntry->GetText(2, 5), module1::FormatAmount(Money()));
        // "..." lists the banks.
        clear(w->grdEntry);
        ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            QTest::qWait(10);
            for (int r = 1; r < s->gridRows(); ++r)
                for (int c = 0; c < 3; ++c)
                    if (s->cell(r, c) == u"CITY BANK")
                        s->setCurrentRow(r);
            s->cmdSelect->click();
        });
        QTest::mouseClick(w->grdEntry->cmdEntry(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(w->grdEntry->GetText(2, 1), QStringLiteral("2"));
        EXPECT_EQ(w->grdEntry->GetText(2, 2), QStringLiteral("CITY BANK"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    });
}

TEST_F(BankDeposit, SaveChecksTotalsWritesPostsAndReplacesTheDay)
{
    // Unequal totals: nothing written, the window keeps its work.
    open([this](frmDepositBatch *w) {
        enterDay(w, "700");
        ui.expectBox(QStringLiteral("Deposited Amount is not equal with declared Cash On Hand."));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(ui.boxes().back().title, QString());
        // A second click refuses once more, the same way.
        ui.expectBox(QStringLiteral("Deposited Amount is not equal with declared Cash On Hand."));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    });
    EXPECT_EQ(slips(), QStringLiteral("0:0"));
    EXPECT_EQ(batches(), QStringLiteral("0:0"));
    // Equal totals: both sides, one batch of type 12, the log.
    open([this](frmDepositBatch *w) {
        enterDay(w);
        EXPECT_EQ(module1::Value(w->txtTotalCOH->text()), Money::fromInt(2000));
        EXPECT_EQ(module1::Value(w->gridCOH->GetText(2, 7)), Money());
        // The window as the cashier sees it, on the slips with two of them.
        w->SSTab1->setCurrentIndex(0);
        QApplication::processEvents();
        orltest::expectDrawn(w, QStringLiteral("bank-deposit-slips"));
        w->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        ui.expectBox(QStringLiteral("Deposits breakdown successfully saved."));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(slips(), QStringLiteral("2:20000000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RefNum || '|' || Encoder || '|' || CollectionDate FROM BILLING.tbCashDepositSlips WHERE BankID = '1'")),
              QStringLiteral("DS-1'A|E'01|2024-07-15"));
    EXPECT_EQ(cohRows(), QStringLiteral("2:20000000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT EndBalance FROM BILLING.tbCashDepositCOH WHERE COHID = 'CASH'")), QStringLiteral("0"));
    EXPECT_EQ(batches(), QStringLiteral("1:20000000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(d.Code || ':' || d.Debit || ':' || d.Credit, ',') FROM CRBDT d JOIN CRB h ON h.Batch = d.Batch "
                                       "WHERE h.BatchDate = ? AND h.BatchType = '12'"), {kDay}),
              QStringLiteral("1020:12000000:0,1030:8000000:0,1010:0:20000000"));
    EXPECT_EQ(logs(), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUploadStaging")), QStringLiteral("0"));
    // The day saved again through "Save && Print": one set of each remains.
    const QString batch = db.scalar(QStringLiteral("SELECT Batch FROM CRB WHERE BatchType = '12'"));
    ui.expectBox(QStringLiteral("Do you want to load the saved entries for the Deposit Date: 07/15/2024"), orl::forms::Yes);
    open([this](frmDepositBatch *w) {
        EXPECT_EQ(w->grdEntry->GetText(2, 2), QStringLiteral("CITY BANK"));
        ui.expectBox(QStringLiteral("Deposits breakdown successfully saved. Click OK for Entry  Preview."));
        // What was printed: the day's two slips and their total.
        ui.expectModal(QStringLiteral("frmReportViewer"), [this](QDialog *v) {
            EXPECT_EQ(v->windowTitle(), QStringLiteral("Daily Deposits"));
            const QString text = module1::CurrentReport->render(db.cn()).text();
            // Under fr_FR: the day as the regional settings write it.
            for (const char *part : {"DAILY BANK DEPOSITS", "METRO BANK", "DS-1'A", "CITY BANK", "15/07/2024", "15 juillet 2024"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("07/15/2024")));
            EXPECT_TRUE(text.contains(module1::FormatAmount(Money::fromInt(2000)))) << text.toStdString();
            v->close();
        });
        w->cmdSave1->click();
    }, kDay);
    EXPECT_EQ(slips(), QStringLiteral("2:20000000"));
    EXPECT_EQ(cohRows(), QStringLiteral("2:20000000"));
    EXPECT_EQ(batches(), QStringLiteral("1:20000000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Batch FROM CRB WHERE BatchType = '12'")), batch);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CRBDT WHERE Batch = ?"), {batch}), QStringLiteral("3"));
    EXPECT_EQ(logs(), QStringLiteral("2"));
}

// A cash-on-hand line the cashier adds with "Add Row" is saved with the day
// and shown again, with its amount in the total, when the day is reopened.
TEST_F(BankDeposit, AnAddedCashOnHandLineIsShownWhenTheDayIsReopened)
{
    open([this](frmDepositBatch *w) {
        enterDay(w);
        clickCell(w->gridCOH, 1, 5);
        clear(w->gridCOH);
        type(w->gridCOH, QStringLiteral("400"));
        clickCell(w->gridCOH, 1, 5);
        QTest::mouseClick(w->cmdAddRow, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(w->gridCOH->GetText(3, 1), QStringLiteral("CHECK"));
        clickCell(w->gridCOH, 1, 5);
        type(w->gridCOH, QStringLiteral("100"));
        EXPECT_EQ(module1::Value(w->txtTotalCOH->text()), Money::fromInt(2000));
        ui.expectBox(QStringLiteral("Deposits breakdown successfully saved."));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(cohRows(), QStringLiteral("3:20000000"));
    ui.expectBox(QStringLiteral("Do you want to load the saved entries for the Deposit Date: 07/15/2024"), orl::forms::Yes);
    open([this](frmDepositBatch *w) {
        QStringList deposited;
        for (qint16 r = 1; r < w->gridCOH->Rows(); ++r)
            if (!module1::Value(w->gridCOH->GetText(r, 6)).isZero())
                deposited << w->gridCOH->GetText(r, 1) + u':' + module1::Value(w->gridCOH->GetText(r, 6)).toFixed(2);
        EXPECT_EQ(deposited.join(u','), QStringLiteral("CASH:1500.00,CHECK:400.00,:100.00"));
        EXPECT_EQ(module1::Value(w->txtTotalCOH->text()), Money::fromInt(2000));
        EXPECT_EQ(module1::Value(w->txtTotal->text()), Money::fromInt(2000));
        // Saved again as loaded, the day keeps its three lines.
        w->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        ui.expectBox(QStringLiteral("Deposits breakdown successfully saved."));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(cohRows(), QStringLiteral("3:20000000"));
    EXPECT_EQ(batches(), QStringLiteral("1:20000000"));
}

// An amount cell showing 0,00 takes what is typed in its place, whether it
// was opened by a double click or a single one and left for another tab.
TEST_F(BankDeposit, AnAmountCellTakesWhatIsTypedHoweverItWasOpened)
{
    open([this](frmDepositBatch *w) {
        ctlGrid *g = w->grdEntry;
        clickCell(g, 0, 0);
        type(g, QStringLiteral("1"));
        type(g, QStringLiteral("DS-1"));
        type(g, QStringLiteral("15/07/2024"));
        ASSERT_EQ(g->Col(), 5);
        ASSERT_EQ(g->TextEntry(), module1::FormatAmount(Money()));
        // A double click as the window system delivers it: the first click
        // opens the box, the second press and the double click land in it.
        clickCell(g, 0, 4);
        const QPoint inBox = g->txtEntry()->rect().center();
        QTest::mousePress(g->txtEntry(), Qt::LeftButton, {}, inBox);
        QTest::mouseDClick(g->txtEntry(), Qt::LeftButton, {}, inBox);
        QTest::mouseRelease(g->txtEntry(), Qt::LeftButton, {}, inBox);
        type(g, QStringLiteral("5000"));
        EXPECT_EQ(g->GetText(1, 5), module1::FormatAmount(Money::fromInt(5000)));
        // A single click, the typing, and a click on the other tab: the save
        // there takes the amount typed.
        clickCell(g, 0, 4);
        QTest::keyClicks(g->txtEntry(), QStringLiteral("7000"));
        QTabBar *tabs = w->SSTab1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QApplication::processEvents();
        ASSERT_EQ(w->SSTab1->currentIndex(), 1);
        ui.expectBox(QStringLiteral("Deposited Amount is not equal with declared Cash On Hand."));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(g->GetText(1, 5), module1::FormatAmount(Money::fromInt(7000)));
        EXPECT_EQ(module1::Value(w->txtTotal->text()), Money::fromInt(7000));
    });
    EXPECT_EQ(slips(), QStringLiteral("0:0"));
}

// A line added on the cash on hand holds no cash of its own: more deposited
// than the items hold is refused; an empty day is no deposit of 0.00.
TEST_F(BankDeposit, CashNeverCollectedAndAnEmptyDayAreNotDeposited)
{
    open([this](frmDepositBatch *w) {
        enterDay(w, "7800");
        clickCell(w->gridCOH, 1, 5);
        QTest::mouseClick(w->cmdAddRow, Qt::LeftButton);
        QApplication::processEvents();
        clickCell(w->gridCOH, 1, 5);
        type(w->gridCOH, QStringLiteral("7000"));
        ASSERT_EQ(module1::Value(w->txtTotalCOH->text()), Money::fromInt(9000));
        ASSERT_EQ(module1::Value(w->txtTotal->text()), Money::fromInt(9000));
        ui.expectBox(QStringLiteral("The deposited cash on hand of %1 is more than the cash on hand of %2. Nothing was saved.")
                         .arg(module1::FormatAmount(Money::fromInt(9000)), module1::FormatAmount(Money::fromInt(2000))));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w->isVisible());
    });
    EXPECT_EQ(slips(), QStringLiteral("0:0"));
    EXPECT_EQ(cohRows(), QStringLiteral("0:0"));
    EXPECT_EQ(batches(), QStringLiteral("0:0"));
    open([this](frmDepositBatch *w) {
        w->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        ui.expectBox(QStringLiteral("Nothing is deposited on 15/07/2024. Nothing was saved."));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w->isVisible());
    });
    EXPECT_EQ(cohRows(), QStringLiteral("0:0"));
    EXPECT_EQ(batches(), QStringLiteral("0:0"));
    EXPECT_EQ(logs(), QStringLiteral("0"));
}

TEST_F(BankDeposit, PostedDayOrClosedMonthIsRefusedAndNothingWritten)
{
    struct Case {
        const char *setup, *message;
    };
    const Case cases[] = {
        {"INSERT INTO CRB (Batch, BatchDate, BatchType, Posted) VALUES ('CR-1', '2024-07-15', '12', 1);",
         "The deposits of this day are already posted."},
        {"INSERT INTO JV (Batch, BatchDate, BatchType, Posted) VALUES ('JV-1', '2024-07-15', '29', 1);",
         "The deposits of this day are already posted."},
        {"INSERT INTO GL (Period, BatchType) VALUES ('202407', 'CR');", "Book is already closed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup);
        // Another workstation posts or closes while the window is open.
        open([&](frmDepositBatch *w) {
            enterDay(w);
            db.exec(QString::fromLatin1(c.setup));
            ui.expectBox(QString::fromLatin1(c.message));
            w->cmdSave0->click();
            EXPECT_TRUE(w->isVisible());
        });
        EXPECT_EQ(slips(), QStringLiteral("0:0"));
        EXPECT_EQ(cohRows(), QStringLiteral("0:0"));
        EXPECT_EQ(logs(), QStringLiteral("0"));
        // The next case starts from an open day: unposted, the books let the
        // batches go.
        db.exec(QStringLiteral("DELETE FROM GL; UPDATE CRB SET Posted = 0; UPDATE JV SET Posted = 0; "
                               "DELETE FROM CRB; DELETE FROM JV;"));
    }
}

TEST_F(BankDeposit, FailureAtTheUploadLogLeavesEverythingAsBefore)
{
    db.exec(QStringLiteral("INSERT INTO BILLING.tbCashDepositSlips (DepositDate, BankID, Amount, RefNum, CollectionDate) "
                           "VALUES ('2024-07-15', '1', 20000000, 'DS-OLD', '2024-07-15');"));
    orltest::RefusedWrite refused(db, QStringLiteral("disk_full"), QStringLiteral("BEFORE INSERT"),
                                  QStringLiteral("tbRepUploadLog"), QStringLiteral("REPORTS"));
    ui.expectBox(QStringLiteral("Do you want to load the saved entries"), orl::forms::No);
    bool ended = false;
    try {
        open([this](frmDepositBatch *w) {
            EXPECT_EQ(w->grdEntry->GetText(1, 1), QString());
            enterDay(w);
            ui.expectBox(QStringLiteral("disk_full"));
            w->cmdSave0->click();
        });
    } catch (const orl::forms::ProgramEnded &) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(RefNum) FROM BILLING.tbCashDepositSlips")), QStringLiteral("DS-OLD"));
    EXPECT_EQ(cohRows(), QStringLiteral("0:0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CRB")), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUploadStaging")), QStringLiteral("0"));
}
// Between this window's load and its save another workstation changes what
// the save relies on: the save refuses, says why, and writes nothing.
TEST_F(BankDeposit, WhatAnotherWorkstationChangedMeanwhileRefusesTheSave)
{
    struct Case {
        const char *what;
        const char *before; // before the window opens
        const char *secondSlip, *cash, *check;
        std::function<void(orl::db::Connection &)> meanwhile;
        QString message;
    };
    const Case cases[] = {
        {"saves the day", "", "800", "1500", "500",
         [](orl::db::Connection &cn) {
             cn.Call(QStringLiteral("spCash_Update_DepositSlip_Batch"),
                     {QString(), QVariant::fromValue(Money::fromInt(2000)), QStringLiteral("2024-07-15"), QStringLiteral("2"),
                      QStringLiteral("E02"), QStringLiteral("DS-B"), QStringLiteral("2024-07-15"), 1, QStringLiteral("2024-07-15")});
             saveCoh(cn, "2024-07-15", "CASH", 0, 1500, 1500);
             saveCoh(cn, "2024-07-15", "CHECK", 0, 500, 500);
         },
         "The deposit of 15/07/2024 was saved at another workstation. Nothing was saved; load it again."},
        {"deposits the day before",
         "INSERT INTO BILLING.tbCashCollections (COHID, CollectionDate, RefNum, Amount) VALUES ('CASH', '2024-07-14', 'OR-0', 10000000);",
         "1800", "2500", "500", [](orl::db::Connection &cn) { saveCoh(cn, "2024-07-14", "CASH", 0, 1000, 1000); },
         QStringLiteral("The deposited CASH of %1 is more than its cash on hand of %2. Nothing was saved.")
             .arg(module1::FormatAmount(Money::fromInt(2500)), module1::FormatAmount(Money::fromInt(1500)))},
        {"makes the day's type-29 batch",
         "", "800", "1500", "500",
         [](orl::db::Connection &cn) {
             cn.Execute(QStringLiteral("INSERT INTO JV (Batch, BatchDate, BatchType, Posted) VALUES ('JV-29', '2024-07-15', '29', 0)"));
         },
         "The deposits of 2024-07-15 are already in the JV book as batch JV-29. Nothing was saved."},
        {"deletes a slip's bank", "", "800", "1500", "500",
         [](orl::db::Connection &cn) { cn.Execute(QStringLiteral("DELETE FROM BANK WHERE BankId = 2")); },
         // Refused where the slip naming it is written, before the staging looks.
         "Bank 2 is no longer among the bank accounts. Nothing was saved."},
        {"empties the cash on hand account", "", "800", "1500", "500",
         [](orl::db::Connection &cn) { cn.Execute(QStringLiteral("UPDATE sys SET CSHAcct = NULL")); },
         "The GL Bank Code of the system settings is empty: the deposit has no cash on hand account to credit. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QString::fromLatin1(c.before));
        const QString staged = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUploadStaging"));
        const QString before = slips() + u'|' + cohRows() + u'|' + batches();
        open([&](frmDepositBatch *w) {
            enterDay(w, c.secondSlip, c.cash, c.check);
            elsewhere(c.meanwhile);
            const QString meanwhile = slips() + u'|' + cohRows();
            ui.expectBox(c.message);
            QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
            EXPECT_EQ(slips() + u'|' + cohRows(), meanwhile);
        });
        EXPECT_EQ(batches(), before.section(u'|', 2));
        EXPECT_EQ(logs(), QStringLiteral("0"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUploadStaging")), staged);
        db.exec(QStringLiteral("DELETE FROM BILLING.tbCashDepositSlips; DELETE FROM BILLING.tbCashDepositCOH; "
                               "DELETE FROM BILLING.tbCashCollections WHERE CollectionDate <> '2024-07-15'; DELETE FROM JV; "
                               "INSERT INTO BANK (BankId, Description, Acct, Status) SELECT 2, 'CITY BANK', '1030', 'A' "
                               "WHERE NOT EXISTS (SELECT 1 FROM BANK WHERE BankId = 2); UPDATE sys SET CSHAcct = '1010';"));
    }
    // A deposit of the day before that leaves enough is no reason to refuse:
    // the day is saved on the balance as now carried, not as loaded.
    db.exec(QStringLiteral("INSERT INTO BILLING.tbCashCollections (COHID, CollectionDate, RefNum, Amount) VALUES "
                           "('CASH', '2024-07-14', 'OR-0', 10000000);"));
    open([&](frmDepositBatch *w) {
        EXPECT_EQ(module1::Value(w->gridCOH->GetText(1, 4)), Money::fromInt(1000));
        enterDay(w);
        elsewhere([](orl::db::Connection &cn) { saveCoh(cn, "2024-07-14", "CASH", 0, 1000, 400); });
        ui.expectBox(QStringLiteral("Deposits breakdown successfully saved."));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
    });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BegBalance || '/' || EndBalance FROM BILLING.tbCashDepositCOH "
                                       "WHERE depdate = ? AND COHID = 'CASH'"), {kDay}),
              QStringLiteral("6000000/6000000"));
}

// Amounts each of which fits, typed by keys, that would take a total past
// what one batch carries: refused in the cell that makes it, as a message,
// the window kept.
TEST_F(BankDeposit, ATotalPastTheRangeIsRefusedInTheCell)
{
    open([this](frmDepositBatch *w) {
        clickCell(w->grdEntry, 0, 0);
        type(w->grdEntry, QStringLiteral("1"));
        type(w->grdEntry, QStringLiteral("DS-1"));
        type(w->grdEntry, QStringLiteral("15/07/2024"));
        type(w->grdEntry, QStringLiteral("999999999999,99"));
        clickCell(w->grdEntry, 1, 0);
        type(w->grdEntry, QStringLiteral("1"));
        type(w->grdEntry, QStringLiteral("DS-2"));
        type(w->grdEntry, QString());
        ui.expectBox(QStringLiteral("With this amount the total would be too large."));
        type(w->grdEntry, QStringLiteral("999999999999,99"));
        EXPECT_TRUE(w->grdEntry->entryVisible());
        EXPECT_EQ(module1::Value(w->txtTotal->text()), *Money::parse(QStringLiteral("999999999999.99")));
        w->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        clickCell(w->gridCOH, 0, 5);
        type(w->gridCOH, QStringLiteral("999999999999,99"));
        clickCell(w->gridCOH, 1, 5);
        ui.expectBox(QStringLiteral("With this amount the total would be too large."));
        type(w->gridCOH, QStringLiteral("999999999999,99"));
        EXPECT_TRUE(w->gridCOH->entryVisible());
        // A negative deposited amount is refused as a negative slip is.
        clear(w->gridCOH);
        ui.expectBox(QStringLiteral("Please enter a valid amount."));
        type(w->gridCOH, QStringLiteral("-500"));
        EXPECT_TRUE(w->gridCOH->entryVisible());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    });
    EXPECT_EQ(slips(), QStringLiteral("0:0"));
}

// A view-only user does not reach the window, and its Save refuses such a
// user whoever opened it.
TEST_F(BankDeposit, AViewOnlyUserNeitherOpensNorSaves)
{
    db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'AV', 1)"));
    access.LoadSettings(QStringLiteral("TESTER"));
    EXPECT_TRUE(orl::forms::openWindow(QStringLiteral("frmDepositBatch")));
    EXPECT_TRUE(ui.boxes().empty());
    open([this](frmDepositBatch *w) {
        enterDay(w);
        ui.expectBox(QStringLiteral("You have no access to change the journal books."));
        QTest::mouseClick(w->cmdSave0, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
    });
    EXPECT_EQ(slips(), QStringLiteral("0:0"));
    EXPECT_EQ(batches(), QStringLiteral("0:0"));
}
} // namespace
