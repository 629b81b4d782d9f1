// The books made on an empty server database (orlanbrooke --create-server-books):
// every schema step and the demo hospital, the first user asked as at a first
// start, and a database that holds books refused before anything is asked.
#include "core/module1.h"
#include "platform/db/Connection.h"
#include "platform/login/AdminPassword.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/ServerBooks.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "platform/server/Schema.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_create_server_books {

using orl::db::ServerAddress;
using orl::login::frmFirstUser;
using orl::login::frmLogin;

// ORL_TEST_PG holds the connection keywords of the test server. The database they name is the one
// the admin statements connect to.
ServerAddress testServer()
{
    return ServerAddress::fromKeywords(qEnvironmentVariable("ORL_TEST_PG"));
}

// An empty database of its own on the test server, dropped at the end.
class EmptyServerDatabase {
public:
    EmptyServerDatabase()
    {
        static int serial = 0;
        address_ = testServer();
        // The process id keeps two runs on one server apart, and the serial keeps databases within
        // a run apart.
        address_.database = QStringLiteral("orl_csb_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        // A run that ended early may have left a database under the same name, if the process id
        // has come round again.
        admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)"));
        admin(QStringLiteral("CREATE DATABASE %1"));
    }
    ~EmptyServerDatabase()
    {
        try {
            // FORCE ends sessions still connected to the database, which would otherwise make the
            // drop fail. An exception must not leave the destructor, as that would end the whole
            // test program.
            admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)"));
        } catch (...) {
            // The server goes with the run, and whatever it still holds.
        }
    }
    const ServerAddress &address() const { return address_; }
    // Opens a connection of its own for each question, so it sees only what has been committed. An
    // empty string means that no row was found.
    QString scalar(const QString &sql, const QVariantList &params = {}) const
    {
        orl::db::Connection cn(QStringLiteral("orl-csb-reader"));
        cn.openServer(address_);
        orl::db::Recordset rs = cn.Open(sql, params);
        return rs.eof() ? QString() : rs.Fields(0).toString();
    }
    bool holdsBooks() const
    {
        orl::db::Connection cn(QStringLiteral("orl-csb-reader"));
        cn.openServer(address_);
        return !orl::server::hasNoBooks(cn);
    }

private:
    // Connects to the test server's usual database, because PostgreSQL will not drop the database
    // a session is connected to. The name is put into the text with %1, since a database name
    // cannot be a bound parameter.
    void admin(const QString &sql) const
    {
        orl::db::Connection cn(QStringLiteral("orl-csb-admin"));
        cn.openServer(testServer());
        cn.runScript(sql.arg(address_.database));
    }
    ServerAddress address_;
};

// Fills the dialog as a person would and accepts it. The user's password and the administrator's
// differ on purpose, so that later checks can tell which of them was stored as which. The cast
// relies on the driver calling this only for the dialog named frmFirstUser.
void fillFirstUser(QDialog *d)
{
    auto *f = static_cast<frmFirstUser *>(d);
    QTest::keyClicks(f->txtUserID, QStringLiteral("E2001"));
    QTest::keyClicks(f->txtLastName, QStringLiteral("SANTOS"));
    QTest::keyClicks(f->txtFirstName, QStringLiteral("MARIA"));
    QTest::keyClicks(f->txtPassword, QStringLiteral("first user pw"));
    QTest::keyClicks(f->txtConfirm, QStringLiteral("first user pw"));
    QTest::keyClicks(f->txtAdminPassword, QStringLiteral("admin server pw"));
    QTest::keyClicks(f->txtAdminConfirm, QStringLiteral("admin server pw"));
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
}

// Sorted by id, so two databases can be compared as lists whatever order the steps were recorded
// in.
QStringList appliedSteps(orl::db::Connection &cn)
{
    QStringList ids;
    orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT id FROM orl_migrations ORDER BY id"));
    for (; !rs.eof(); rs.MoveNext())
        ids << rs.text(QStringLiteral("id"));
    return ids;
}

// Without a test server these tests are skipped, not failed. The server address set through
// clsCurrentUser is static and outlives a test, so TearDown clears it, also after a failed
// assertion.
class CreateServerBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!orltest::TestDb::onServer())
            GTEST_SKIP() << "makes books on a server database: runs under scripts/pgtest-server (ORL_TEST_PG)";
        orl::login::useCheapHashesForTests();
    }
    void TearDown() override { orl::login::clsCurrentUser::useServer(ServerAddress()); }
};

TEST_F(CreateServerBooks, MakesEveryStepTheDemoAndTheFirstUserWhoThenLogsIn)
{
    EmptyServerDatabase db;
    {
        orltest::UiDriver ui;
        // The expectation has to be in place before createServerBooks is called, because the
        // dialog is modal and the call does not return until it has been answered.
        ui.expectModal(QStringLiteral("frmFirstUser"), fillFirstUser);
        const orl::login::ServerBooksResult r = orl::login::createServerBooks(db.address(), QStringLiteral("55"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Everything below reads the new books, so the test stops here if there are none.
        ASSERT_TRUE(r.created) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QStringLiteral("E2001"))) << r.message.toStdString();
    }
    // The same steps as books made with the demo hospital on a first start.
    orltest::TestDb reference(true);
    orl::db::Connection cn(QStringLiteral("orl-csb-check"));
    cn.openServer(db.address());
    // Comparing the ids, not just their number, also catches a step that was replaced by another.
    EXPECT_EQ(appliedSteps(cn), appliedSteps(reference.cn()));
    EXPECT_EQ(cn.Open(QStringLiteral("SELECT value FROM orl_meta WHERE key = 'demo'")).RecordCount(), 1);
    // Company and vendors are compared with the reference books and not with fixed values, so the
    // demo data can change without this test.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Company FROM SYS")), reference.scalar(QStringLiteral("SELECT Company FROM SYS")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VEND")), reference.scalar(QStringLiteral("SELECT COUNT(*) FROM VEND")));
    // The first user: every right but view only, department of the start routine.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DeptCode FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'E2001'")),
              QStringLiteral("55"));
    // First that exactly one right is withheld, then that it is AV. The count alone would pass
    // with the wrong right withheld.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS WHERE UserID = 'E2001' AND CanAccess = 0")),
              QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AccessID FROM ACCESS WHERE UserID = 'E2001' AND CanAccess = 0")),
              QStringLiteral("AV"));
    // The administrator's password opens and the first user's does not, which shows that the two
    // were not swapped or stored as one.
    EXPECT_TRUE(orl::login::AdminPassword::verify(cn, QStringLiteral("admin server pw")));
    EXPECT_FALSE(orl::login::AdminPassword::verify(cn, QStringLiteral("first user pw")));
    cn.Close();

    // A workstation pointed at the server logs the first user in, with no first-start question.
    {
        orl::login::clsCurrentUser::useServer(db.address());
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
            auto *f = static_cast<frmLogin *>(d);
            // Typed in lower case, while the code reported after log-in is the stored E2001.
            QTest::keyClicks(f->txtUserID, QStringLiteral("e2001"));
            QTest::keyClicks(f->txtPassword, QStringLiteral("first user pw"));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        });
        orl::login::clsCurrentUser user;
        user.PasswordDeptCode = QStringLiteral("55");
        // Only frmLogin is expected, so the first-user dialog appearing here would fail the test.
        user.ShowMain();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(user.Connected());
        EXPECT_EQ(user.EmployeeCode(), QStringLiteral("E2001"));
    }

    // Asked again, it refuses before asking anything, and changes nothing.
    const QString steps = db.scalar(QStringLiteral("SELECT COUNT(*) FROM orl_migrations"));
    {
        orltest::UiDriver ui;   // no dialog is expected: one shown fails the test
        const orl::login::ServerBooksResult r = orl::login::createServerBooks(db.address(), QStringLiteral("55"));
        EXPECT_FALSE(r.created);
        EXPECT_TRUE(r.message.contains(QStringLiteral("already holds books"))) << r.message.toStdString();
        // The refusal is returned in the result's message; no message box is shown for it.
        EXPECT_TRUE(ui.boxes().empty());
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM orl_migrations")), steps);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'E2001'")),
              QStringLiteral("1"));
}

// Both attempts use the same database. That the second succeeds shows that the cancelled one left
// nothing to stand in its way.
TEST_F(CreateServerBooks, ACancelledOrRefusedFirstUserLeavesTheDatabaseWithoutBooks)
{
    EmptyServerDatabase db;
    {
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmFirstUser"), [](QDialog *d) {
            QTest::mouseClick(static_cast<frmFirstUser *>(d)->cmdCancel, Qt::LeftButton);
        });
        const orl::login::ServerBooksResult r = orl::login::createServerBooks(db.address(), QStringLiteral("55"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(r.created);
        EXPECT_TRUE(r.message.contains(QStringLiteral("Nothing was created"))) << r.message.toStdString();
    }
    EXPECT_FALSE(db.holdsBooks());
    // A password too short is refused in the dialog, as at a first start; the
    // corrected one goes through.
    {
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmFirstUser"), [](QDialog *d) {
               auto *f = static_cast<frmFirstUser *>(d);
               QTest::keyClicks(f->txtUserID, QStringLiteral("E2002"));
               QTest::keyClicks(f->txtLastName, QStringLiteral("REYES"));
               QTest::keyClicks(f->txtPassword, QStringLiteral("short"));
               QTest::keyClicks(f->txtConfirm, QStringLiteral("short"));
               // Five characters are fewer than the eight required. The warning box is answered by
               // the driver, and the dialog must still be open afterwards with its fields ready to
               // correct.
               QTest::mouseClick(f->cmdOK, Qt::LeftButton);
               EXPECT_TRUE(f->isVisible());
               // keyClicks adds to what a field holds: without clearing, the password would become
               // "shortlong enough". The first name is left empty throughout, and the user is
               // accepted without it.
               f->txtPassword->clear();
               f->txtConfirm->clear();
               QTest::keyClicks(f->txtPassword, QStringLiteral("long enough"));
               QTest::keyClicks(f->txtConfirm, QStringLiteral("long enough"));
               QTest::keyClicks(f->txtAdminPassword, QStringLiteral("admin long enough"));
               QTest::keyClicks(f->txtAdminConfirm, QStringLiteral("admin long enough"));
               QTest::mouseClick(f->cmdOK, Qt::LeftButton);
           })
            .expectBox(QStringLiteral("The password must have at least 8 characters."));
        const orl::login::ServerBooksResult r = orl::login::createServerBooks(db.address(), QStringLiteral("55"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(r.created) << r.message.toStdString();
    }
    EXPECT_TRUE(db.holdsBooks());
}

// The program's option, as the person who sets up the server runs it: the
// settings it reads, and what it says when it will not make the books.
TEST(CreateServerBooksOption, ReadsTheServerOfTheLogInSettingsAndSaysWhyItRefuses)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orlanbrooke"));
    ASSERT_TRUE(QFile::exists(program)) << "the program is built beside the tests: " << program.toStdString();
    // Stays null when there is no server. The first two cases still run then; only the one that
    // needs existing books is left out.
    std::unique_ptr<EmptyServerDatabase> withBooks;
    if (orltest::TestDb::onServer()) {
        withBooks = std::make_unique<EmptyServerDatabase>();
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmFirstUser"), fillFirstUser);
        orl::login::useCheapHashesForTests();
        ASSERT_TRUE(orl::login::createServerBooks(withBooks->address(), QStringLiteral("55")).created);
    }
    // One start of the program: what it finds in its settings, a text its error output must
    // contain and, unless null, a text it must not contain.
    struct Case {
        const char *what;
        std::function<void(QSettings &)> settings;
        const char *says;
        const char *neverSays;
    };
    std::vector<Case> cases = {
        {"no server named", [](QSettings &s) { s.setValue(QStringLiteral("DataFolder"), QStringLiteral("/tmp/x")); },
         "name no server", nullptr},
        {"a password in the settings",
         [](QSettings &s) {
             // The refusal has to point to a password file without repeating the password it found
             // in the settings.
             s.setValue(QStringLiteral("Server/Host"), QStringLiteral("127.0.0.1"));
             s.setValue(QStringLiteral("Server/Database"), QStringLiteral("accounting"));
             s.setValue(QStringLiteral("Server/Password"), QStringLiteral("kept-in-clear"));
         },
         "password file", "kept-in-clear"},
    };
    if (withBooks) {
        const ServerAddress a = withBooks->address();
        // The address is captured by value, because the function runs in the loop below, after
        // this block and its local have ended.
        cases.push_back({"a database that holds books",
                         [a](QSettings &s) {
                             s.setValue(QStringLiteral("Server/Host"), a.host);
                             s.setValue(QStringLiteral("Server/Port"), a.port);
                             s.setValue(QStringLiteral("Server/Database"), a.database);
                             s.setValue(QStringLiteral("Server/Role"), a.role);
                         },
                         "already holds books", nullptr});
    }
    for (const Case &c : cases) {
        // A fresh folder for each case, so that no setting carries over from the case before.
        QTemporaryDir config;
        {
            // The inner block matters: QSettings writes its file at the latest when it is
            // destroyed, and that must happen before the program starts and reads it.
            QSettings s(config.filePath(QStringLiteral("Orlanbrooke/Login.conf")), QSettings::IniFormat);
            c.settings(s);
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Makes the program look for its settings in the temporary folder and not in those of
        // whoever runs the tests.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // Lets the program start on a machine without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(program, {QStringLiteral("--create-server-books")});
        // Also false when the program could not be started, or has not ended within 60 seconds.
        ASSERT_TRUE(p.waitForFinished(60000)) << c.what;
        const QString said = QString::fromLocal8Bit(p.readAllStandardError());
        // A crash can also leave a non-zero code, so a normal exit is checked separately from the
        // exit code of 1.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_EQ(p.exitCode(), 1) << c.what << ": " << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.says))) << c.what << ": " << said.toStdString();
        if (c.neverSays) {
            EXPECT_FALSE(said.contains(QString::fromLatin1(c.neverSays))) << c.what;
        }
    }
    // The refused run added nothing: the user made in-process above is still there exactly once.
    if (withBooks) {
        EXPECT_EQ(withBooks->scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'E2001'")),
                  QStringLiteral("1"));
    }
}

} // namespace orltest_test_create_server_books
