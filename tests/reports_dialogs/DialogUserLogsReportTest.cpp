// The user-log report from the main window's menu: the range and user asked
// for, the report shown with that user's lines of that range, the print
// logged; a missing template shown and the program going on.
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "platform/login/PasswordHash.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectDateMisc.h"
#include "reports/modReports.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogUserLogsReportTest {

// Triggers the user-log item of a real main window against a test database and checks what reaches
// the viewer, the message boxes and tbUserLogs. The fixture fills the globals, the user's right
// and five log rows before it builds the window. Each test queues its answers in a UiDriver before
// trigger(), because the dialogs run inside that call and the results are checked straight after
// it. The text of the report is copied while the viewer is open; the log table is counted
// afterwards.
class DialogUserLogsReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::login::setDefaultIterations(1000);
        module1::ResetGlobalVariables();
        module1::Parameters().LoadParameters(module1::Client);
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        // The global points at a member of the fixture, so it is valid only as long as the test
        // object; TearDown clears it.
        module1::UserAccess = &access;
        module1::CurrentUser = nullptr;
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
        // These rows must be in place before LoadSettings is called for the same user below; the
        // first test then asserts that the menu item is enabled.
        db.exec(QStringLiteral("INSERT INTO PASSWORD.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) "
                               "VALUES ('TESTER', 'DELA CRUZ', 'JUAN', 'santos');"
                               "INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'UL', 1);"));
        access.LoadSettings(QStringLiteral("TESTER"));
        // The five rows sit around the range 1 to 2 March: one second before it, two of U1 inside
        // it, one of another user inside it, and one on the morning after. The row at 17:45:10 on
        // the last day proves that the end date counts beyond its midnight.
        addLog("U1", "2026-02-28 23:59:59.000", "Before the range");
        addLog("U1", "2026-03-01 09:15:00.000", "Open AP");
        addLog("U2", "2026-03-01 10:00:00.000", "Someone else");
        addLog("U1", "2026-03-02 17:45:10.000", "Saved AP Voucher: 000123");
        addLog("U1", "2026-03-03 08:00:00.000", "After the range");
        main = new frmMain;
        // TearDown deletes the window itself, so closing it must not free it as well.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the access object it was built with is still set.
        delete main;
        module1::UserAccess = nullptr;
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
    }
    // The bound values follow the column list, activity before date, which is not the order of
    // this method's arguments.
    void addLog(const char *user, const char *when, const char *activity)
    {
        db.cn().Execute(QStringLiteral("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) "
                                       "VALUES (?, 'ACCOUNTING', ?, ?)"),
                        {QString::fromLatin1(user), QString::fromLatin1(activity), QString::fromLatin1(when)});
    }
    // Counts exact matches over all users and dates, so a seeded activity must not equal a text
    // that a test counts.
    int logLines(const QString &activity)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity}).toInt();
    }
    // Answers the dialog with a range and a user and confirms it.
    std::function<void(QDialog *)> choose(QDate start, QDate end, const QString &user)
    {
        // Captures by value, because the handler runs after choose() has returned.
        return [=](QDialog *d) {
            auto *f = static_cast<frmSelectDateMisc *>(d);
            f->dtpStartDate->setDate(start);
            f->dtpEndDate->setDate(end);
            f->txtParameter->setText(user);
            f->cmdOption0->click();
        };
    }

    orltest::TestDb db{true};
    clsUserAccess access;
    frmMain *main = nullptr;
};

TEST_F(DialogUserLogsReport, TheMenuAsksThenShowsTheUsersLinesOfTheRange)
{
    QAction *item = main->menuItem(QStringLiteral("mnuUserLogs"));
    ASSERT_TRUE(item->isEnabled());
    orltest::UiDriver ui;
    QString text, caption;
    // The blanks around U1 are deliberate: the user's lines must still be found.
    ui.expectModal(QStringLiteral("frmSelectDateMisc"), choose(QDate(2026, 3, 1), QDate(2026, 3, 2), QStringLiteral(" U1 ")));
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        caption = v->windowTitle();
        EXPECT_TRUE(v->CRViewer1->groupTreeShown());
        text = v->CRViewer1->document().text();
        // Closing the viewer lets trigger() return, so the text is taken before this line.
        d->reject();
    });
    item->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(ui.programEnded());
    // The caption has a space in the name, the logged file name below has none.
    EXPECT_EQ(caption, QStringLiteral("User Logs.rpt"));
    EXPECT_TRUE(text.contains(QStringLiteral("Saint Orlan Hospital")));
    EXPECT_TRUE(text.contains(QStringLiteral("Open AP")));
    EXPECT_TRUE(text.contains(QStringLiteral("Saved AP Voucher: 000123")));
    EXPECT_FALSE(text.contains(QStringLiteral("Someone else")));
    EXPECT_FALSE(text.contains(QStringLiteral("Before the range")));
    EXPECT_FALSE(text.contains(QStringLiteral("After the range")));
    EXPECT_EQ(logLines(QStringLiteral("Open User Logs")), 1);
    EXPECT_EQ(logLines(QStringLiteral("Printed report : UserLogs.rpt")), 1);
    EXPECT_FALSE(module1::CurrentReport);
}

TEST_F(DialogUserLogsReport, CloseInTheDialogPrintsNothing)
{
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmSelectDateMisc"),
                   [](QDialog *d) { static_cast<frmSelectDateMisc *>(d)->cmdOption1->click(); });
    main->menuItem(QStringLiteral("mnuUserLogs"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Opening is logged even when no report follows; the print line is written only for a report
    // that was shown.
    EXPECT_EQ(logLines(QStringLiteral("Open User Logs")), 1);
    EXPECT_EQ(logLines(QStringLiteral("Printed report : UserLogs.rpt")), 0);
}

TEST_F(DialogUserLogsReport, AMissingTemplateIsShownAndTheProgramGoesOn)
{
    QTemporaryDir empty;
    // The folder is changed after the window was built, so the template has to be looked for at
    // the time of printing.
    modReports::SetProgramFolder(empty.path());
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmSelectDateMisc"), choose(QDate(2026, 3, 1), QDate(2026, 3, 2), QStringLiteral("U1")));
    ui.expectBox(QStringLiteral("File not found. "));
    main->menuItem(QStringLiteral("mnuUserLogs"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    // Stops the test here if there is no box, since the next lines index the first one.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
    EXPECT_TRUE(ui.boxes()[0].text.contains(QStringLiteral("frmMain.mnuUserLogs_Click_Err")));
    EXPECT_EQ(logLines(QStringLiteral("Printed report : UserLogs.rpt")), 0);
}

} // namespace orltest_DialogUserLogsReportTest
