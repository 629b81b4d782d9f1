/*
 * Checks how an error gathers a trail of locations on its way up through nested procedures, and
 * what the outermost handler does with it. ORL_RAISES adds a line and passes the error on, while
 * ORL_ENDS and ORL_RETURNS show it in a box. The procedures reach the database through
 * module1::Connection, so the tests that run them open a TestDb first, and an expected box is
 * announced to UiDriver before the call that shows it. Trail line numbers count from 100 in steps
 * of two, so a statement added above a failing one changes the expected texts.
 */
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_trail {

// A small chain of procedures with each of the behaviours, failing in the database.
void readMissingColumn()
{
    // The name given here appears in the trail's location line and, behind "Orlanbrooke.", as the
    // error's source.
    ORL_PROC("clsTest.ReadMissingColumn");
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT NoSuchColumn FROM SYS"));
    ORL_RAISES;
}

void helperWithoutHandler()
{
    // With no ORL_PROC and no handler around it, the error passes through here unchanged.
    readMissingColumn();
}

void saveRoutine()
{
    ORL_PROC("frmTest.Save_Routine");
    module1::Connection->BeginTrans();
    // Written in the open transaction. The next call throws, so CommitTrans is not reached and
    // this value has to vanish with the rollback.
    module1::Connection->Execute(QStringLiteral("UPDATE SYS SET Company = 'half saved'"));
    helperWithoutHandler();
    module1::Connection->CommitTrans();
    ORL_RAISES;
}

void cmdSave_Click()
{
    ORL_PROC("frmTest.cmdSave_Click");
    saveRoutine();
    // An ordinary error is shown and then ends the program by throwing ProgramEnded; a refusal
    // such as busy books is shown and the event just returns.
    ORL_ENDS;
}

void cmdSaveCompany_Click(const QString &company)
{
    ORL_PROC("frmTest.cmdSave_Click");
    // When Execute throws, tx goes out of scope without its commit, and the busy test then expects
    // a transaction depth of 0.
    orl::db::Transaction tx(*module1::Connection);
    module1::Connection->Execute(QStringLiteral("UPDATE SYS SET Company = ?"), {company});
    tx.commit();
    ORL_ENDS;
}

int reportCommand()
{
    ORL_PROC("frmTest.mnuReport_Click");
    readMissingColumn();
    // Not reached, since the call above throws: the 0 the test receives comes from ORL_RETURNS.
    return 1;
    ORL_RETURNS(0);
}

QStringList trailLines(const QString &text)
{
    return text.split(QStringLiteral("\r\n"));
}

TEST(ErrorTrail, GrowsOneLocationLinePerHandlerWithItsLine)
{
    orltest::TestDb db;
    try {
        readMissingColumn();
        FAIL() << "no error";
    } catch (const orl::AppError &e) {
        EXPECT_EQ(e.number(), orl::kOwnErrorNumber);
        // Pins the number itself, so that a changed constant is noticed here although the check
        // above would still pass.
        EXPECT_EQ(e.number(), -2147221404);
        EXPECT_EQ(e.source(), QStringLiteral("Orlanbrooke.clsTest.ReadMissingColumn"));
        const QStringList lines = trailLines(e.description());
        ASSERT_EQ(lines.size(), 2);
        // The database's own message, which names the column on every backend.
        EXPECT_TRUE(lines[0].contains(QStringLiteral("NoSuchColumn"), Qt::CaseInsensitive)) << lines[0].toStdString();
        // The failing statement is the first line of the body.
        EXPECT_EQ(lines[1], QStringLiteral("in Orlanbrooke.clsTest.ReadMissingColumn at line 100"));
    }
}

TEST(ErrorTrail, AFailingSaveShowsFourLinesRollsBackAndEnds)
{
    orltest::TestDb db;
    orltest::UiDriver ui;
    ui.expectBox(QString());
    EXPECT_THROW(cmdSave_Click(), orl::forms::ProgramEnded);
    ASSERT_EQ(ui.boxes().size(), 1u);
    const orltest::ShownBox &box = ui.boxes().front();
    EXPECT_EQ(box.title, QStringLiteral("Application Error"));
    EXPECT_EQ(box.icon, orl::forms::Icon::Exclamation);
    const QStringList lines = trailLines(box.text);
    // The database's message, the failing procedure, the save, the button; the helper
    // without a handler adds no line.
    ASSERT_EQ(lines.size(), 4) << box.text.toStdString();
    static const QRegularExpression shape(QStringLiteral("^in Orlanbrooke\\.[A-Za-z]+\\.[A-Za-z_]+ at line (\\d+)$"));
    const char *names[] = {"clsTest.ReadMissingColumn", "frmTest.Save_Routine", "frmTest.cmdSave_Click"};
    for (int i = 1; i < 4; ++i) {
        auto m = shape.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].contains(QString::fromLatin1(names[i - 1])));
        const int line = m.captured(1).toInt();
        EXPECT_GE(line, 100);
        EXPECT_EQ(line % 2, 0);
    }
    // BeginTrans counts as 100, Execute as 102 and the call that fails as 104.
    EXPECT_EQ(lines[2], QStringLiteral("in Orlanbrooke.frmTest.Save_Routine at line 104"));
    EXPECT_EQ(lines[3], QStringLiteral("in Orlanbrooke.frmTest.cmdSave_Click at line 100"));
    EXPECT_TRUE(ui.programEnded());
    // The transaction was rolled back before the box.
    EXPECT_EQ(db.cn().transactionDepth(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QString());
}

TEST(ErrorTrail, BusyBooksAreReportedAndTheProgramGoesOn)
{
    orltest::TestDb db;
    orl::db::Connection other(QStringLiteral("orl-trail-other"));
    db.openAnother(other);
    // The open update on the second connection keeps the books locked, and the wait is cut to 20
    // ms so that the saves below give up quickly.
    other.BeginTrans();
    other.Execute(QStringLiteral("UPDATE SYS SET Company = 'other'"));
    db.cn().LockWaitMs = 20;
    db.cn().applyTimeout();

    orltest::UiDriver ui;
    ui.expectBox(QStringLiteral("The books are busy"));
    cmdSaveCompany_Click(QStringLiteral("mine"));
    // An event without a handler of its own goes on the same way.
    ui.expectBox(QStringLiteral("The books are busy"));
    // guarded returns a wrapped function, which the trailing parentheses call at once.
    orl::trail::guarded([] {
        orl::db::Transaction tx(*module1::Connection);
        module1::Connection->Execute(QStringLiteral("UPDATE SYS SET Company = 'unhandled'"));
        tx.commit();
    })();
    EXPECT_FALSE(ui.programEnded());
    ASSERT_EQ(ui.boxes().size(), 2u);
    // Busy books are a refusal: its own words, no trail of locations.
    for (const orltest::ShownBox &box : ui.boxes()) {
        EXPECT_NE(box.title, QStringLiteral("Application Error"));
        EXPECT_EQ(box.text, QStringLiteral("The books are busy: another workstation is saving. Nothing was saved; "
                                           "please try again in a moment."));
        EXPECT_EQ(box.icon, orl::forms::Icon::Exclamation);
    }
    EXPECT_EQ(db.cn().transactionDepth(), 0);

    // Once the other save is over the same save goes through.
    other.RollbackTrans();
    cmdSaveCompany_Click(QStringLiteral("mine"));
    EXPECT_TRUE(ui.done());
    // Still the two boxes from before: the save that went through showed none.
    EXPECT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("mine"));
}

TEST(ErrorTrail, TheFailingStatementTravelsWithTheTrailWithoutItsValues)
{
    orltest::TestDb db;
    try {
        readMissingColumn();
        FAIL() << "no error";
    } catch (const orl::AppError &e) {
        EXPECT_EQ(e.statement(), QStringLiteral("SELECT NoSuchColumn FROM SYS"));
    }
    try {
        // The value travels as a parameter, so the statement kept with the error holds only its
        // question mark.
        module1::Connection->Execute(QStringLiteral("UPDATE NoSuchTable SET Secret = ?"), {QStringLiteral("hunter2")});
        FAIL() << "no error";
    } catch (const orl::AppError &e) {
        EXPECT_EQ(e.statement(), QStringLiteral("UPDATE NoSuchTable SET Secret = ?"));
    }
    // A call text carries its values in its text: it is not kept.
    try {
        module1::Connection->Execute(QStringLiteral("sp_No_Such_Procedure 'hunter2'"));
        FAIL() << "no error";
    } catch (const orl::AppError &e) {
        EXPECT_FALSE(e.statement().contains(QStringLiteral("hunter2")));
    }
}

TEST(ErrorTrail, AReportCommandShowsTheBoxAndReturns)
{
    orltest::TestDb db;
    orltest::UiDriver ui;
    ui.expectBox(QStringLiteral("in Orlanbrooke.frmTest.mnuReport_Click at line 100"));
    EXPECT_EQ(reportCommand(), 0);
    EXPECT_FALSE(ui.programEnded());
    // The database's message, clsTest.ReadMissingColumn and the report command itself.
    EXPECT_EQ(trailLines(ui.boxes().front().text).size(), 3);
}

TEST(ErrorTrail, OwnErrorsAndIgnoredStatements)
{
    try {
        orl::trail::raiseOwn(QStringLiteral("Period \u00ab2024\u00bb is not valid."));
    } catch (const orl::AppError &e) {
        EXPECT_EQ(e.number(), orl::kOwnFirstNumber);
        EXPECT_EQ(e.description(), QStringLiteral("Period \u00ab2024\u00bb is not valid."));
    }
    int ran = 0;
    // Each function is guarded on its own: the second one fails, the third still runs, and ran
    // ends at 2 instead of 1.
    orl::trail::ignoreErrors({[&] { ++ran; }, [&] { orl::trail::raiseOwn(QStringLiteral("skip me")); },
                              [&] { ++ran; }});
    EXPECT_EQ(ran, 2);
}

} // namespace orltest_test_trail
