// The equity figures window as a person uses it: a year, Edit, the figures,
// Save; Close; the year without a row.
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "masters/frmBuildEquity.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/forms/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_coa_equity {


// Drives the equity figures window through a scripted driver and checks what reaches the EQUITY
// table and the user log. Each test queues a handler for the modal window first and then opens it,
// since the opening call comes back when the window has closed; the handler types, clicks and
// checks. SetUp puts the access right and one row for 2025 into the test database and hangs the
// fixture's driver and rights on global pointers, which TearDown clears. Amounts are stored as
// whole numbers of ten-thousandths, so 5000000 is kept as 50000000000.
class CoaEquity : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        module1::EmployeeCode = QStringLiteral("E1002");
        db.exec(QStringLiteral("INSERT INTO EQUITY (ReportYear, CapitalStock, Authorized, Issued, Subscribed, Treasury) "
                               "VALUES ('2025', 50000000000, 1000000000, 800000000, NULL, 12345);"
                               "INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('E1002', 'EQ', 1);"));
        // The ACCESS row must be in the table before this call, which loads the rights of E1002
        // into the object the window is to consult.
        access.LoadSettings(QStringLiteral("E1002"));
        module1::UserAccess = &access;
    }
    // Both globals point at members of the fixture; they are cleared here, while those members
    // still exist, so that no later test meets a dangling pointer.
    void TearDown() override
    {
        module1::UserAccess = nullptr;
        orl::forms::setBackend(nullptr);
    }

    static void settle() { QTest::qWait(10); }
    // Needs an active window, or the focus never lands in the year box and the click has nothing
    // to leave. Setting the text alone is not enough: it is the move of the focus to the Edit
    // button that counts.
    static void typeYear(frmBuildEquity *w, const QString &year)
    {
        w->txtReportYear->setFocus();
        w->txtReportYear->setText(year);
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);   // leaving the year runs its check
        settle();
    }
    QString lastLog() { return db.scalar(QStringLiteral("select Activity from tbUserLogs order by LogID desc limit 1")); }

    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
};

TEST_F(CoaEquity, YearShowsFiguresEditAndSaveWritesThem)
{
    ui.expectModal(QStringLiteral("frmBuildEquity"), [](QDialog *d) {
        auto *w = static_cast<frmBuildEquity *>(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_FALSE(w->fraInfo->isEnabled());
        typeYear(w, QStringLiteral("2025"));
        EXPECT_TRUE(w->fraInfo->isEnabled());
        EXPECT_EQ(w->txtCapitalStock->text(), QStringLiteral("5000000"));
        EXPECT_EQ(w->txtSubscribed->text(), QString());
        EXPECT_EQ(w->txtTreasury->text(), QStringLiteral("1.2345"));
        // The third decimal tests the rounding: 6000000.125 is taken to two decimals as 6000000.13
        // and stored as 60000001300, not 60000001250.
        w->txtCapitalStock->setText(QStringLiteral("6000000.125"));
        w->txtTreasury->setText(QString());
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    });
    ui.expectBox(QStringLiteral("Saving successful."));
    orl::forms::openWindow(QStringLiteral("frmBuildEquity"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Joining text with a null gives null in SQL, hence the ifnull on Subscribed. The box that
    // showed a null and the Treasury box that was emptied both come back as 0.
    EXPECT_EQ(db.scalar(QStringLiteral("select CapitalStock || '/' || ifnull(CAST(Subscribed AS TEXT), 'null') || '/' || Treasury "
                                       "from EQUITY where ReportYear = '2025'")),
              QStringLiteral("60000001300/0/0"));
    EXPECT_EQ(lastLog(), QStringLiteral("Edited File Maintenance | Equity: 2025"));
}

TEST_F(CoaEquity, AnotherYearStartsEmptyAndBadEntriesAreRefused)
{
    ui.expectModal(QStringLiteral("frmBuildEquity"), [this](QDialog *d) {
        auto *w = static_cast<frmBuildEquity *>(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        typeYear(w, QStringLiteral("2025"));
        // Goes through 2025 first so that the boxes hold figures; finding them empty afterwards
        // proves that a year without a row clears what the year before it left.
        typeYear(w, QStringLiteral("2026"));
        EXPECT_EQ(w->txtCapitalStock->text(), QString());
        w->txtIssued->setFocus();
        // Not a number, and a figure past the range of amounts.
        for (const QString &typed : {QStringLiteral("12x"), QStringLiteral("12345678901234567890")}) {
            // The second text has twenty digits and exceeds even the largest signed 64-bit
            // integer, 9223372036854775807, before any scaling.
            w->txtIssued->setText(typed);
            ui.expectBox(QStringLiteral("Invalid entry."));
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            settle();
            // The click had moved the focus to Save, so finding it here shows that the refusal
            // sent it back to the faulty box.
            EXPECT_TRUE(w->txtIssued->hasFocus()) << typed.toStdString();
        }
        EXPECT_FALSE(ui.programEnded());
        w->txtIssued->setText(QStringLiteral("100"));
        w->txtReportYear->setFocus();
        w->txtReportYear->setText(QStringLiteral("99"));
        ui.expectBox(QStringLiteral("Invalid entry."));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        settle();
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from EQUITY")), QStringLiteral("1"));
        typeYear(w, QStringLiteral("2026"));
        w->txtIssued->setText(QStringLiteral("100"));
        ui.expectBox(QStringLiteral("Saving successful."));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    });
    orl::forms::openWindow(QStringLiteral("frmBuildEquity"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // An 'n' would betray a null; the untouched CapitalStock is written as 0, and the typed 100
    // becomes 1000000 at four decimals.
    EXPECT_EQ(db.scalar(QStringLiteral("select ifnull(CAST(CapitalStock AS TEXT), 'n') || '/' || Issued from EQUITY where ReportYear = '2026'")),
              QStringLiteral("0/1000000"));
    EXPECT_EQ(lastLog(), QStringLiteral("Created File Maintenance | Equity: 2026"));
}

// Books busy at the save: told in their own words rather than as an
// unsuccessful save, nothing written (log line included), the window open.
TEST_F(CoaEquity, BusyBooksAtTheSaveAreToldAndTheFiguresKept)
{
    const orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Update_Equity"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            throw orl::AppError(orl::kBooksBusyNumber, QStringLiteral("SQLite"),
                                QStringLiteral("The books are busy: another workstation is saving. Nothing was saved; "
                                               "please try again in a moment."));
        });
    ui.expectModal(QStringLiteral("frmBuildEquity"), [this](QDialog *d) {
        auto *w = static_cast<frmBuildEquity *>(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        typeYear(w, QStringLiteral("2025"));
        w->txtCapitalStock->setText(QStringLiteral("6000000"));
        const QString logs = db.scalar(QStringLiteral("select count(*) from tbUserLogs"));
        ui.expectBox(QStringLiteral("The books are busy"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        settle();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtCapitalStock->text(), QStringLiteral("6000000"));
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from tbUserLogs")), logs);
        // The failed save leaves the window open, so the handler has to close it or openWindow
        // would not come back.
        d->reject();
    });
    orl::forms::openWindow(QStringLiteral("frmBuildEquity"));
    // Put back before the first ASSERT below: a failing ASSERT leaves the test at once, and the
    // throwing procedure would stay registered for later tests.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Update_Equity"), held);
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(db.scalar(QStringLiteral("select CapitalStock from EQUITY where ReportYear = '2025'")),
              QStringLiteral("50000000000"));
}

TEST_F(CoaEquity, CloseLogsEvenWhenNothingWasTyped)
{
    ui.expectModal(QStringLiteral("frmBuildEquity"), [](QDialog *d) {
        auto *w = static_cast<frmBuildEquity *>(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    orl::forms::openWindow(QStringLiteral("frmBuildEquity"));
    EXPECT_TRUE(ui.done());
    // No year was typed, so the text ends right after the colon and its blank.
    EXPECT_EQ(lastLog(), QStringLiteral("Ignore changes in File Maintenance | Equity : "));
}


} // namespace orltest_test_coa_equity
