/*
 * Checks the user log, the audit log and the access rights by running the core functions against a
 * test database and reading the results back. Every test builds a TestDb before it calls the core,
 * because functions such as SaveUserLog take no connection and write to the shared one. The log
 * tests compare stored rows in LogID order, while the rights tests fill a rights table, load a
 * clsUserAccess from it and ask that object, directly or through the window registry. Replaced
 * procedures, registered windows, the right check and module1::UserAccess live outside a single
 * test, so a test that changes them has to leave them usable for the next.
 */
#include "platform/base/AppError.h"
#include "core/ErrTrail.h"
#include "core/Module2.h"
#include "core/WindowRights.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/db/Transaction.h"
#include "platform/forms/WindowRegistry.h"
#include "support/UiDriver.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_core_logs_rights {

struct LogLine { QString employee, app, activity; };
// Takes the row with the highest LogID as the newest one. An empty table gives three null strings,
// so a log call that wrote nothing shows up as a mismatch on the employee instead of a read past
// the end.
LogLine lastUserLog(orltest::TestDb &db)
{
    orl::db::Recordset rs = db.cn().Open(QStringLiteral(
        "SELECT EmployeeCode, Application, Activity FROM tbUserLogs ORDER BY LogID DESC LIMIT 1"));
    if (rs.eof())
        return {};
    return {rs.text(QStringLiteral("EmployeeCode")), rs.text(QStringLiteral("Application")),
            rs.text(QStringLiteral("Activity"))};
}
// Folds each audit row into one text with bars between the columns, oldest first. Comparing the
// whole list therefore checks the number and order of the rows as well as their contents.
QStringList auditLines(orltest::TestDb &db)
{
    QStringList out;
    orl::db::Recordset rs = db.cn().Open(
        QStringLiteral("SELECT EmployeeCode, Module, Account, Document, Action FROM tbAuditLog ORDER BY LogID"));
    for (; !rs.eof(); rs.MoveNext())
        out << QStringList{rs.text(QStringLiteral("EmployeeCode")), rs.text(QStringLiteral("Module")),
                           rs.text(QStringLiteral("Account")), rs.text(QStringLiteral("Document")),
                           rs.text(QStringLiteral("Action"))}
                   .join(u'|');
    return out;
}

// The apostrophes in the first text would end an SQL literal early if the text were pasted into
// the statement. For the second text QString compares null and empty as equal, so either form read
// back passes.
TEST(CoreLogs, UserLogStoresTextsExactlyEvenEmpty)
{
    orltest::TestDb db;
    for (const QString &text : {QStringLiteral("Selected Vendor: O'Neil's"), QString(), QStringLiteral("Open AP")}) {
        module1::SaveUserLog(text);
        const LogLine l = lastUserLog(db);
        EXPECT_EQ(l.employee, QStringLiteral("TESTER"));
        EXPECT_EQ(l.app, QStringLiteral("ACCOUNTING"));
        EXPECT_EQ(l.activity, text);
    }
    // Three calls must leave three rows, so the empty text gets a row of its own and is not
    // skipped.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")), QStringLiteral("3"));
}

// The caller never says whether a voucher is new: the same SaveAPAuditLog call writes "Added" or
// "Edited" depending on the rows AP holds for that voucher at that moment.
TEST(CoreLogs, AuditLinesAddedThenEditedByTheDocumentsRows)
{
    orltest::TestDb db;
    EXPECT_TRUE(module1::Save_AuditLog_Err(QStringLiteral("GL"), QStringLiteral("1101"), QStringLiteral("2026"),
                                           QStringLiteral("Created Beginning Balance : 2026")));
    // No AP row carries 2026030001 yet, so this call has to log "Added on AP Voucher".
    Module2::SaveAPAuditLog(QStringLiteral("2026030001"), QStringLiteral("2101"));
    // This row is the only thing that changes between the two identical calls, and it turns the
    // second one into "Edited".
    db.exec(QStringLiteral("INSERT INTO AP (Voucher) VALUES ('2026030001');"));
    Module2::SaveAPAuditLog(QStringLiteral("2026030001"), QStringLiteral("2101"));
    EXPECT_EQ(auditLines(db),
              (QStringList{QStringLiteral("TESTER|GL|1101|2026|Created Beginning Balance : 2026"),
                           QStringLiteral("TESTER|AP|2101|2026030001|Added on AP Voucher : 2026030001"),
                           QStringLiteral("TESTER|AP|2101|2026030001|Edited on AP Voucher : 2026030001")}));
}

TEST(CoreLogs, CheckVoucherLinesOfANewVoucherAreAddedOfAResavedOneEdited)
{
    // The count behind "Edited" looks for the header's edit stamp, so every
    // save of a check voucher after its first must set it: the full form of
    // the header and the debit memos' shorter one alike.
    struct Shape { const char *cv; bool debitMemo; };
    // Each shape gets a database of its own, so its audit list starts empty and must end with
    // exactly three lines.
    for (const Shape &shape : {Shape{"CV0007", false}, Shape{"DM0008", true}}) {
        orltest::TestDb db;
        // Account 1101 belongs to bank 3, the bank both header forms name, and it is also the
        // account on the voucher line and in the expected audit text.
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('1101', 'Cash in Bank');"
                               "INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME');"
                               "INSERT INTO BANK (BankId, Description, Acct) VALUES (3, 'Harbor Bank', '1101');"));
        const QString cv = QString::fromLatin1(shape.cv);
        // Saves the voucher the way a form would: header first, then one credit line of 100 to
        // account 1101, both inside one transaction. Only the header call differs between the
        // shapes, so a difference in the audit lines points to the header.
        auto saveCV = [&] {
            orl::db::Transaction tx(*module1::Connection);
            if (shape.debitMemo)
                module1::Connection->Call(QStringLiteral("sp_Insert_CDB"),
                                          {QStringLiteral("V001"), cv, QStringLiteral("03/05/2026"),
                                           QStringLiteral("Memo"), QVariant::fromValue(orl::Money::fromInt(100)), QStringLiteral("ACME"),
                                           QStringLiteral("202603"), QStringLiteral("TESTER"), 3});
            else
                Module2::Query_Insert_CDB(QStringLiteral("V001"), cv, QStringLiteral("03/05/2026"),
                                          QStringLiteral("Payment"), orl::Money::fromInt(100), QStringLiteral("ACME"),
                                          QStringLiteral("202603"), QStringLiteral("TESTER"), 3, 0, false)
                    .Execute();
            module1::Query_Insert_CDBDT(cv, QString(), QStringLiteral("Payment"), orl::Money(),
                                        orl::Money::fromInt(100), QStringLiteral("202603"), 1, QStringLiteral("1101"),
                                        QString(), QString())
                .Execute();
            tx.commit();
            // Removes the lines after the commit but keeps the CDB header. The next save then
            // meets an existing header, as a resave does, and can insert line number 1 again. The
            // expected list has no entry for this delete.
            db.cn().Execute(QStringLiteral("DELETE FROM CDBDT WHERE CVNo = ?"), {cv});
        };
        // Counts the header only once its edit stamp is set: 0 after the first save, 1 after the
        // second. The stamp is checked separately so that a wrong "Added" can be told apart from a
        // missing stamp.
        const QString stamp = QStringLiteral("SELECT COUNT(*) FROM CDB WHERE CVNo = ? AND EditTransDate IS NOT NULL");
        saveCV();
        EXPECT_EQ(db.scalar(stamp, {cv}), QStringLiteral("0")) << shape.cv;
        saveCV();
        EXPECT_EQ(db.scalar(stamp, {cv}), QStringLiteral("1")) << shape.cv;
        saveCV();
        // The first arg fills both %1 places with the voucher and leaves %2, which the later arg
        // replaces with the verb. For CV0007 that gives "TESTER|CDB|1101|CV0007|Added on CV No :
        // CV0007".
        const QString line = QStringLiteral("TESTER|CDB|1101|%1|%2 on CV No : %1").arg(cv);
        EXPECT_EQ(auditLines(db), (QStringList{line.arg(QStringLiteral("Added")), line.arg(QStringLiteral("Edited")),
                                               line.arg(QStringLiteral("Edited"))}))
            << shape.cv;
    }
}

// A log call that fails must not be swallowed: the error has to reach the caller, and the voucher
// inserted before it must not stay in the books.
TEST(CoreLogs, AMissingLogProcedureRaisesTheTrailAndTheSaveRollsBack)
{
    orltest::TestDb db;
    // A save whose log call names a procedure the server does not have.
    auto save = [] {
        ORL_PROC("frmTest.Save_Routine");
        module1::Connection->BeginTrans();
        module1::Connection->Execute(QStringLiteral("INSERT INTO AP (Voucher) VALUES ('X1')"));
        // Throws here, so CommitTrans below is never reached and the insert into AP is still
        // uncommitted when the error leaves the lambda.
        module1::Connection->Call(QStringLiteral("ACCOUNTING..sp_SaveAuditLog_Missing"), {});
        module1::Connection->CommitTrans();
        ORL_RAISES;
    };
    try {
        save();
        FAIL();
    } catch (const orl::AppError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("Could not find stored procedure")));
    }
    // Plays the part of the calling form, which undoes whatever the failed save left open. The
    // depth is tested first so that RollbackTrans runs only while a transaction is still pending.
    if (module1::Connection->transactionDepth() > 0)
        module1::Connection->RollbackTrans();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AP")), QStringLiteral("0"));

    // The writer itself names its location in the trail.
    db.exec(QStringLiteral("DROP TABLE tbAuditLog;"));
    // With its table gone the writer's own insert fails. The description must then name
    // Save_AuditLog_Err, which shows that the writer adds its location before passing the error
    // on.
    try {
        module1::Save_AuditLog_Err(QStringLiteral("AP"), QString(), QStringLiteral("1"), QStringLiteral("x"));
        FAIL();
    } catch (const orl::AppError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("in Orlanbrooke.module1.Save_AuditLog_Err at line ")));
    }
}

// ---- Access rights ---------------------------------------------------------

TEST(CoreRights, FirstRowDecidesAndIdsCompareExactly)
{
    orltest::TestDb db;
    // E1 gets one granted, one refused and one odd value: 7 counts as granted like 1, so anything
    // but zero may be stored. UL belongs to E2 alone and must stay refused for E1.
    db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES "
                           "('E1', 'AP', 1), ('E1', 'GL', 0), ('E1', 'CDB', 7), ('E2', 'UL', 1);"));
    clsUserAccess access;
    access.LoadSettings(QStringLiteral("E1"));
    struct C { const char *id; bool granted; };
    // "ap" and "AP " are refused although "AP" is granted, so ids are neither folded in case nor
    // trimmed when they are looked up.
    for (const C &c : {C{"AP", true}, C{"GL", false}, C{"CDB", true}, C{"UL", false}, C{"ap", false},
                       C{"AP ", false}, C{"NOSUCH", false}})
        EXPECT_EQ(access.CanAccess(QString::fromLatin1(c.id)), c.granted) << c.id;

    // Loading replaces whatever was held; a user without rows holds none.
    access.LoadSettings(QStringLiteral("E2"));
    EXPECT_FALSE(access.CanAccess(QStringLiteral("AP")));
    EXPECT_TRUE(access.CanAccess(QStringLiteral("UL")));
    // The apostrophe must reach the server as part of the id. No row matches it, so the UL right
    // held for E2 has to be gone afterwards.
    access.LoadSettings(QStringLiteral("O'Brien"));
    EXPECT_FALSE(access.CanAccess(QStringLiteral("UL")));
}

TEST(CoreRights, DuplicateIdsFromTheServerAreDecidedByTheFirst)
{
    orltest::TestDb db;
    // Seq keeps the server's order of the rows.
    db.exec(QStringLiteral("CREATE TABLE RightsFeed (Seq INTEGER PRIMARY KEY, AccessID TEXT, CanAccess INTEGER);"
                           "INSERT INTO RightsFeed VALUES (1, 'AP', 1), (2, 'AP', 0), (3, 'ap', 1), (4, 'AP ', 1);"));
    // Ignores the arguments, so the user id given to LoadSettings does not matter while the feed
    // is in place.
    const orl::db::Procedure feed = [](orl::db::Connection &cn, const orl::db::Args &) {
        return cn.Open(QStringLiteral("SELECT AccessID, CanAccess FROM RightsFeed ORDER BY Seq"));
    };
    // The class reads its rows through the one procedure; swap the feed in for this test.
    const orl::db::Procedure original = orl::db::Registry::replaceProcedure(QStringLiteral("sp_Load_UserAccess"), feed);
    clsUserAccess access;
    access.LoadSettings(QStringLiteral("E1"));
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Load_UserAccess"), original);
    // AP came as 1 and then as 0, and the first row wins. "ap" and "AP " are ids of their own with
    // their own 1, not further duplicates of AP.
    EXPECT_TRUE(access.CanAccess(QStringLiteral("AP")));
    EXPECT_TRUE(access.CanAccess(QStringLiteral("ap")));
    EXPECT_TRUE(access.CanAccess(QStringLiteral("AP ")));

    // A Null in a row stops the load with the trail.
    db.exec(QStringLiteral("INSERT INTO RightsFeed VALUES (5, 'GL', NULL);"));
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Load_UserAccess"), feed);
    try {
        access.LoadSettings(QStringLiteral("E1"));
        // ADD_FAILURE records the failure and carries on, whereas FAIL would return from the test
        // and leave the feed registered in place of the real procedure.
        ADD_FAILURE();
    } catch (const orl::AppError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("in Orlanbrooke.clsUserAccess.LoadSettings at line ")));
    }
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Load_UserAccess"), original);
}

// E1 is in department 55 and E2 in 12, and sp_CheckUser returns a row only for the first. A
// refused user is an empty recordset, not an error.
TEST(CoreRights, CheckUserAdmitsOnlyAccountingUsers)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DeptCode) "
                           "VALUES ('E1', 'CRUZ', 'MARITES', 'P', '55'), ('E2', 'LIM', 'ANA', '', '12');"));
    orl::db::Recordset ok = db.cn().Call(QStringLiteral("sp_CheckUser"), {QStringLiteral("E1")});
    ASSERT_FALSE(ok.eof());
    EXPECT_EQ(ok.text(QStringLiteral("LastName")), QStringLiteral("CRUZ"));
    EXPECT_TRUE(db.cn().Call(QStringLiteral("sp_CheckUser"), {QStringLiteral("E2")}).eof());
    // The quotes must be taken as part of the id. If they were read as SQL, the condition would
    // hold for every row and E1 would come back.
    EXPECT_TRUE(db.cn().Call(QStringLiteral("sp_CheckUser"), {QStringLiteral("E1' OR '1'='1")}).eof());
}

TEST(CoreRights, TheRegistryChecksAWindowsRightWhoeverOpensIt)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('E1', 'ZZ1', 1), ('E2', 'ZZ1', 0);"));
    clsUserAccess access;
    // The registry's right check reads this global, so it has to point at the local object before
    // a window is opened. The pointer must be cleared before that object goes out of scope.
    module1::UserAccess = &access;
    int opened = 0;
    // The registry lives as long as the process; a run of this test after
    // another finds its window there, with its right.
    if (orl::forms::hasWindow(QStringLiteral("orltest.Guarded")))
        orl::forms::replaceWindow(QStringLiteral("orltest.Guarded"), [&](QWidget *) { ++opened; });
    else
        orl::forms::registerWindow(QStringLiteral("orltest.Guarded"), [&](QWidget *) { ++opened; }, QString(),
                                   {"ZZ1", "the guarded window"});
    EXPECT_EQ(orl::forms::windowRight(QStringLiteral("orltest.Guarded")), QStringLiteral("ZZ1"));
    orltest::UiDriver ui;
    struct C { const char *user; bool opens; };
    for (const C &c : {C{"E1", true}, C{"E2", false}, C{"NOBODY", false}}) {
        // Reloads the same object, so the global pointer stays valid and the next opening is
        // judged by the new user's rights.
        access.LoadSettings(QString::fromLatin1(c.user));
        if (!c.opens)
            ui.expectBox(QStringLiteral("You have no access to the guarded window."));
        // The counter runs on over the rounds, so only its growth is compared: E1 adds 1, E2 and
        // NOBODY add nothing.
        const int before = opened;
        EXPECT_EQ(orl::forms::openWindow(QStringLiteral("orltest.Guarded")), c.opens) << c.user;
        EXPECT_EQ(opened - before, c.opens ? 1 : 0) << c.user;
        EXPECT_TRUE(ui.done()) << c.user << " " << ui.pending().toStdString();
    }
    // A stand-in takes the opener's place, not the right's.
    orl::forms::replaceWindow(QStringLiteral("orltest.Guarded"), [&](QWidget *) { opened += 10; });
    // The object still holds the empty rights of NOBODY from the last round, so the new opener
    // must be refused just as the old one was.
    ui.expectBox(QStringLiteral("You have no access to the guarded window."));
    EXPECT_FALSE(orl::forms::openWindow(QStringLiteral("orltest.Guarded")));
    EXPECT_TRUE(ui.done());

    // Without a rights check nothing that names a right opens; the core
    // puts its own back.
    orl::forms::setRightCheck(nullptr);
    // E1 does hold ZZ1, so the refusal that follows can only come from the missing check and not
    // from the user's rights.
    access.LoadSettings(QStringLiteral("E1"));
    ui.expectBox(QStringLiteral("You have no access to the guarded window."));
    EXPECT_FALSE(orl::forms::openWindow(QStringLiteral("orltest.Guarded")));
    orl::forms::setRightCheck(&module1::UserMayOpen);
    EXPECT_TRUE(orl::forms::openWindow(QStringLiteral("orltest.Guarded")));
    EXPECT_TRUE(ui.done());
    // The window outlives the test; its opener must not outlive what it counts.
    orl::forms::replaceWindow(QStringLiteral("orltest.Guarded"), [](QWidget *) {});
    // The clsUserAccess dies with this test, so the global must not keep pointing at it.
    module1::UserAccess = nullptr;
}

} // namespace orltest_test_core_logs_rights
