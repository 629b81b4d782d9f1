/*
 * Runs the program's start from end to end: a UiDriver is given the dialogs and message boxes to
 * expect, module1::Main() runs, and the test then looks at the module1 globals, the main window
 * and the books on disk. The script has to be complete before Main() is called, because the
 * dialogs are answered while it runs. Database checks go through a second connection, so they see
 * only what was really saved. The tests share process-wide state: module1::Connection, the data
 * folder, the log-in clock and the hash cost, which the fixture or the test itself sets and puts
 * back. The tests at the end need no window and call the password hash functions and the wait
 * table directly.
 */
#include "core/frmMain.h"
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include "platform/login/LoginGuard.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_startup {

using orl::login::frmFirstUser;
using orl::login::frmLogin;

// Googletest builds a new fixture for each test, so each one starts with its own empty folder and
// must create books before it can log in to them.
class Startup : public ::testing::Test {
protected:
    // Both settings must be in place before Main() runs: the cheap cost keeps the many password
    // derivations short, and the data folder points the program at this test's own books.
    void SetUp() override
    {
        orl::login::useCheapHashesForTests();
        orl::login::clsCurrentUser::useDataFolder(books());
    }
    // Also called by tests in mid-body to stand for leaving the program, so that the next Main()
    // acts as a restart. Googletest then calls it once more at the end, when there may be no main
    // window left to close.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                m->close();
        // Lets whatever the closing windows have queued run before the connection pointer is
        // cleared.
        QApplication::processEvents();
        module1::Connection = nullptr;
    }
    // A test may have installed a clock that refers to one of its local variables; it is taken out
    // here so that no later test calls it.
    ~Startup() override { orl::login::LoginGuard::setClock({}); }

    // Gives a handler that fills in the first-user dialog and presses OK. The lambda copies only
    // the two pointers, so the strings must outlive the dialog, which string literals do. The cast
    // is unchecked: the handler may be queued only under the name frmFirstUser.
    static std::function<void(QDialog *)> firstUser(const char *code, const char *password)
    {
        return [=](QDialog *d) {
            auto *f = static_cast<frmFirstUser *>(d);
            QTest::keyClicks(f->txtUserID, QString::fromLatin1(code));
            QTest::keyClicks(f->txtLastName, QStringLiteral("DELA CRUZ"));
            QTest::keyClicks(f->txtFirstName, QStringLiteral("JUANA"));
            QTest::keyClicks(f->txtPassword, QString::fromLatin1(password));
            QTest::keyClicks(f->txtConfirm, QString::fromLatin1(password));
            f->txtAdminPassword->setText(QStringLiteral("admin secret"));
            f->txtAdminConfirm->setText(QStringLiteral("admin secret"));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        };
    }
    // Gives a handler for one log-in attempt. Setting the text replaces what an earlier attempt
    // left in the fields, so it can be called repeatedly on the same dialog, as the PBKDF2 test
    // does.
    static std::function<void(QDialog *)> logIn(const char *code, const char *password)
    {
        return [=](QDialog *d) {
            auto *f = static_cast<frmLogin *>(d);
            f->txtUserID->setText(QString::fromLatin1(code));
            f->txtPassword->setText(QString::fromLatin1(password));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        };
    }

    // The user log as another workstation would read it.
    int userLogLines(const QString &activity)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity}).toInt();
    }
    // Returns the first column of the first row, or an empty string when there is no row, which
    // toInt() then reads as 0. The connection is opened for this one query and closed on return,
    // so it sees only committed data and holds nothing open while the program runs.
    QString scalar(const QString &sql, const QVariantList &params = {})
    {
        orl::db::Connection other(QStringLiteral("orl-reader"));
        other.open(books());
        orl::db::Recordset rs = other.Open(sql, params);
        return rs.eof() ? QString() : rs.Fields(0).toString();
    }
    // The books live in a folder the program creates itself.
    QString books() const { return dir.filePath(QStringLiteral("books")); }
    // The stored hash of one user, read from the PASSWORD database, which is a file of its own
    // beside ACCOUNTING. An unknown code gives an empty string.
    QString userHash(const char *code)
    {
        return scalar(QStringLiteral("SELECT PasswordHash FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
                      {QString::fromLatin1(code)});
    }
    // A first start, then no log-in.
    void createBooks()
    {
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmFirstUser"), firstUser("E1001", "correct horse"))
            .expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
                QTest::mouseClick(static_cast<frmLogin *>(d)->cmdCancel, Qt::LeftButton);
            });
        module1::Main();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(module1::Connection, nullptr);
    }

    // Removed with all its contents when the fixture is destroyed, which is after TearDown has
    // closed the main window.
    QTemporaryDir dir;
};

TEST_F(Startup, FirstStartCreatesTheBooksAndOpensTheMainWindow)
{
    orltest::UiDriver ui;
    // The code is created as E1001 but typed here in small letters. The log-in must still succeed
    // and EmployeeCode must hold the stored form.
    ui.expectModal(QStringLiteral("frmFirstUser"), firstUser("E1001", "correct horse"))
        .expectModal(QStringLiteral("frmLogin"), logIn("e1001", "correct horse"));
    module1::Main();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_NE(module1::Connection, nullptr);
    EXPECT_EQ(module1::EmployeeCode, QStringLiteral("E1001"));
    // These values come from the demo books made by the first start; nothing in the test sets
    // them.
    EXPECT_EQ(module1::Client, QStringLiteral("SAMC"));
    EXPECT_EQ(module1::CheckFormat, QStringLiteral("000000"));
    EXPECT_EQ(module1::CVNumYearInc, 0);

    frmMain *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<frmMain *>(w))
            main = m;
    // The checks below use this pointer, so the test has to stop here if no main window came up.
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("VONMIR Accounting Version: ") + module1::VersionText());
    EXPECT_TRUE(module1::VersionText().contains(QStringLiteral(".0 rev")));
    // The name was typed in capitals, DELA CRUZ and JUANA, and is shown first name first with only
    // the initials large.
    EXPECT_EQ(main->StatusPanel(0)->text(), QStringLiteral("Juana Dela Cruz"));
    EXPECT_EQ(main->StatusPanel(1)->text(), module1::ServerName);
    EXPECT_FALSE(module1::ServerName.isEmpty());
    EXPECT_EQ(main->StatusPanel(2)->text(), QStringLiteral("ACCOUNTING"));
    EXPECT_EQ(main->StatusPanel(3)->text(), module1::VersionText());
    EXPECT_EQ(userLogLines(QStringLiteral("User Login | Brenvale")), 1);

    // The close box closes the connection without asking and without a log line.
    main->close();
    QApplication::processEvents();
    // Checked before TearDown runs, because TearDown clears the pointer itself and would hide a
    // window that failed to do so.
    EXPECT_EQ(module1::Connection, nullptr);
    EXPECT_EQ(userLogLines(QStringLiteral("Exit | Brenvale")), 0);
}

// A first start killed while it made the books leaves the files of an empty
// folder behind, rolled back: the next start makes the demo hospital's books
// as a first start does.
TEST_F(Startup, AFirstStartCutShortIsMadeAgainFromTheBeginning)
{
    {
        // The transaction is declared after the connection and so is destroyed before it. With no
        // commit, the tables and the row are rolled back, but the file that was created stays.
        orl::db::Connection cut(QStringLiteral("orl-cut-short"));
        cut.open(books());
        orl::db::Transaction tx(cut);
        cut.runScript(QStringLiteral("CREATE TABLE orl_migrations (id TEXT PRIMARY KEY, applied TEXT);"
                                     "CREATE TABLE orl_meta (key TEXT PRIMARY KEY, value TEXT);"
                                     "INSERT INTO orl_meta (key, value) VALUES ('demo', '1');"));
        // Gone with the process, before its commit.
    }
    // Without the leftover file this would be an ordinary first start and would prove nothing
    // about one that was cut short.
    ASSERT_TRUE(QFile::exists(QDir(books()).filePath(QStringLiteral("ACCOUNTING.sqlite"))));
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmFirstUser"), firstUser("E1001", "correct horse"))
        .expectModal(QStringLiteral("frmLogin"), logIn("E1001", "correct horse"));
    module1::Main();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_NE(module1::Connection, nullptr);
    EXPECT_EQ(module1::Client, QStringLiteral("SAMC"));
    // The company name shows that the demo data was filled in again, and not merely that the
    // tables exist.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Company FROM SYS")), QStringLiteral("Saint Aldric Medical Center"));
}

TEST_F(Startup, ACancelledLogInEndsWithNoWindowAndNoLogLine)
{
    {
        orltest::UiDriver ui;
        // Cancelling the first-user dialog must end the start without a log-in dialog, since none
        // is queued. The second start below is asked for a first user again, so the cancelled one
        // left no user behind.
        ui.expectModal(QStringLiteral("frmFirstUser"), [](QDialog *d) {
            QTest::mouseClick(static_cast<frmFirstUser *>(d)->cmdCancel, Qt::LeftButton);
        });
        module1::Main();
        EXPECT_EQ(module1::Connection, nullptr);
    }
    {
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmFirstUser"), firstUser("E1001", "correct horse"))
            .expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
                QTest::mouseClick(static_cast<frmLogin *>(d)->cmdCancel, Qt::LeftButton);
            });
        module1::Main();
        EXPECT_TRUE(ui.done());
    }
    EXPECT_FALSE(module1::CurrentUser->Connected());
    EXPECT_EQ(module1::Connection, nullptr);
    // Main() returns in either case, so the absence of a main window has to be checked among the
    // widgets that are left.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<frmMain *>(w), nullptr);
    }
    EXPECT_EQ(userLogLines(QStringLiteral("User Login | Brenvale")), 0);
}

TEST_F(Startup, WrongPasswordsAreRefusedAndLimited)
{
    {
        orltest::UiDriver ui;
        // One attempt has a wrong password and the other an unknown code. Both must give the same
        // words, so that the answer does not tell which codes exist. The dialog stays open and the
        // right password still gets in.
        ui.expectModal(QStringLiteral("frmFirstUser"), firstUser("E1001", "correct horse"))
            .expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
                auto *f = static_cast<frmLogin *>(d);
                for (int i = 0; i < 2; ++i) {
                    f->txtUserID->setText(i == 0 ? QStringLiteral("E1001") : QStringLiteral("NOBODY"));
                    f->txtPassword->setText(QStringLiteral("wrong"));
                    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
                }
                EXPECT_TRUE(f->isVisible());
                f->txtUserID->setText(QStringLiteral("E1001"));
                f->txtPassword->setText(QStringLiteral("correct horse"));
                QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            })
            .expectBox(QStringLiteral("The user code or password is not correct."))
            .expectBox(QStringLiteral("The user code or password is not correct."));
        // The boxes come while the dialog is driven: queue order is modal, then its boxes.
        module1::Main();
        EXPECT_NE(module1::Connection, nullptr);
        // Leaves the program, so that the start below is a new one with a fresh dialog and its own
        // count of attempts.
        TearDown();
    }
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
        auto *f = static_cast<frmLogin *>(d);
        // All attempts are made in one dialog. With a limit of 5, guess0 to guess3 bring the
        // ordinary box and guess4 the final one, after which Main() must return without a
        // connection.
        for (int i = 0; i < orl::login::clsCurrentUser::kMaxAttempts; ++i) {
            f->txtUserID->setText(QStringLiteral("E1001"));
            f->txtPassword->setText(QStringLiteral("guess%1").arg(i));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        }
    });
    for (int i = 1; i < orl::login::clsCurrentUser::kMaxAttempts; ++i)
        ui.expectBox(QStringLiteral("The user code or password is not correct."));
    ui.expectBox(QStringLiteral("Too many failed log-in attempts."));
    module1::Main();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(module1::Connection, nullptr);
}

TEST_F(Startup, TheFirstStartHashesEachPasswordOnceAndKeepsTheAdministratorPasswordInTheBooks)
{
    QString created;
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmFirstUser"), firstUser("E1001", "correct horse"))
        .expectModal(QStringLiteral("frmLogin"), [&](QDialog *d) {
            // Read while the log-in dialog is open, after the first user was saved but before
            // anyone logged in. Each hash has a random salt, so hashing the same password a second
            // time would change this string and fail the comparison below.
            created = userHash("E1001");
            logIn("E1001", "correct horse")(d);
        });
    module1::Main();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_NE(module1::Connection, nullptr);
    EXPECT_TRUE(created.startsWith(QStringLiteral("$argon2id$")));
    // The log-in that follows checks the hash and leaves it as it was made.
    EXPECT_EQ(userHash("E1001"), created);
    // The salt and iteration columns serve the older PBKDF2 records; an Argon2 hash carries its
    // salt and cost inside its own text, so they stay null.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain WHERE PasswordSalt IS NOT NULL "
                                    "OR HashIterations IS NOT NULL")),
              QStringLiteral("0"));
    // The administrator password goes into a table of the books, hashed in the same way, and no
    // separate file for it may appear in the folder.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT PasswordHash FROM tbAdminPassword")).startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(QFile::exists(QDir(books()).filePath(QStringLiteral("admin-password"))));
}

TEST_F(Startup, AnOlderPbkdf2HashLogsInAndIsRenewed)
{
    createBooks();
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // The older kind of record: a 32-byte key derived with 1000 rounds of PBKDF2-SHA256, with key
    // and salt stored as hex text. The user's current hash is overwritten with it.
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "correct horse", salt, 1000, 32);
    {
        // The block closes this writer before the program opens the same books.
        orl::db::Connection cn(QStringLiteral("orl-writer"));
        cn.open(books());
        cn.Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET PasswordHash = ?, PasswordSalt = ?, "
                                  "HashIterations = 1000 WHERE EmployeeID = 'E1001'"),
                   {QString::fromLatin1(key.toHex()), QString::fromLatin1(salt.toHex())});
    }
    {
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmLogin"), [&](QDialog *d) {
              // Differs from the right password only in its last letter, a capital E. The record
              // is read back at once, inside the handler, because the good log-in that follows
              // replaces it.
              logIn("E1001", "correct horsE")(d);
              EXPECT_EQ(userHash("E1001"), QString::fromLatin1(key.toHex()));   // a wrong one changes nothing
              logIn("E1001", "correct horse")(d);
          })
            .expectBox(QStringLiteral("The user code or password is not correct."));
        module1::Main();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_NE(module1::Connection, nullptr);
        TearDown();
    }
    EXPECT_TRUE(userHash("E1001").startsWith(QStringLiteral("$argon2id$")));
    // The renewal must also clear the salt and the iteration count; the new hash would otherwise
    // stand beside values that belong to the old one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'E1001' "
                                    "AND PasswordSalt IS NULL AND HashIterations IS NULL")),
              QStringLiteral("1"));
    orltest::UiDriver ui;
    // The renewed hash must accept the same password on the next start, and with no box queued any
    // refusal would show.
    ui.expectModal(QStringLiteral("frmLogin"), logIn("E1001", "correct horse"));
    module1::Main();
    EXPECT_NE(module1::Connection, nullptr);
}

TEST_F(Startup, GuessingMakesACodeWaitLongerEachTimeAndARestartDoesNotHelp)
{
    QDateTime clock(QDate(2026, 3, 2), QTime(9, 0, 0));
    // The lambda holds a reference, so moving the local variable forward moves the time that the
    // log-in guard sees. No test has to sleep.
    orl::login::LoginGuard::setClock([&] { return clock; });
    createBooks();
    const QString wrong = QStringLiteral("The user code or password is not correct.");
    const QString wait = QStringLiteral("Too many wrong passwords for this user code. Try again after ");
    // A code that names a user and one that names nobody are treated alike.
    for (const char *code : {"E1001", "NOBODY"}) {
        SCOPED_TRACE(code);
        const QString password = QString::fromLatin1(code) == QStringLiteral("E1001") ? QStringLiteral("correct horse")
                                                                                      : QStringLiteral("anything");
        // One whole run of the program: start, type the passwords in order, expect the answers in
        // order, leave. It returns whether the log-in succeeded. As each call is a new start, any
        // wait that still holds in the next call must have been kept in the books and not in
        // memory.
        auto attempts = [&](std::vector<QString> passwords, std::vector<QString> answers) {
            orltest::UiDriver ui;
            ui.expectModal(QStringLiteral("frmLogin"), [&](QDialog *d) {
                auto *f = static_cast<frmLogin *>(d);
                for (const QString &p : passwords) {
                    f->txtUserID->setText(QString::fromLatin1(code));
                    f->txtPassword->setText(p);
                    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
                }
                // After five wrong passwords or a good one the dialog has closed itself. In the
                // other cases it is still open and must be cancelled, or Main() would not return.
                if (f->isVisible())
                    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
            });
            for (const QString &a : answers)
                ui.expectBox(a);
            module1::Main();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            const bool in = module1::Connection != nullptr;
            TearDown();
            return in;
        };
        const QDateTime start = clock;
        // The exact text of a refusal during a wait, counted from the start of this code's run.
        // For a start at 09:00:00, after(30) ends in "09:00:30." with the full stop of the
        // sentence.
        auto after = [&](int seconds) { return wait + start.addSecs(seconds).toString(QStringLiteral("HH:mm:ss.")); };
        // Five wrong passwords: the dialog gives up, and the fifth starts a wait of 30 s.
        EXPECT_FALSE(attempts({QStringLiteral("guess1"), QStringLiteral("guess2"), QStringLiteral("guess3"),
                               QStringLiteral("guess4"), QStringLiteral("guess5")},
                              {wrong, wrong, wrong, wrong, QStringLiteral("Too many failed log-in attempts.")}));
        // After a restart the right password is still refused, unchecked, until the wait is over.
        clock = clock.addSecs(29);
        // One second before the end the answer still names second 30, so trying during a wait does
        // not push its end further away.
        EXPECT_FALSE(attempts({password}, {after(30)}));
        // Then one more wrong password doubles the wait.
        clock = clock.addSecs(2);
        // At second 31 the wait is over and guess6 is checked. It is the sixth failure, which
        // costs 60 s, and 31 + 60 gives 91. The right password typed directly after it is refused
        // until then.
        EXPECT_FALSE(attempts({QStringLiteral("guess6"), password}, {wrong, after(91)}));
        // This brings the clock to second 91 exactly, the moment named in the last refusal, and
        // the attempt is already checked again.
        clock = clock.addSecs(60);
        if (QString::fromLatin1(code) == QStringLiteral("E1001")) {
            EXPECT_TRUE(attempts({password}, {}));
            // A good log-in starts the count again.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbLoginGuard")), QStringLiteral("0"));
        } else {
            // For NOBODY no password can be right, so the attempt is checked like any other and
            // fails as the seventh.
            EXPECT_FALSE(attempts({password}, {wrong}));
        }
        // Puts an hour between the two codes, so their runs do not overlap in time.
        clock = clock.addSecs(3600);
    }
    // Each refused log-in is in the user log; a code that names nobody is not written down.
    auto lines = [&](const char *code, const char *activity) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE EmployeeCode = ? AND Activity = ?"),
                      {QString::fromLatin1(code), QString::fromLatin1(activity)})
            .toInt();
    };
    // Six lines for guess1 to guess6; the fifth counts as a wrong password although its box has
    // other words. The two lines below are the right password refused at second 29 and again after
    // guess6.
    EXPECT_EQ(lines("E1001", "Login Refused | Wrong password"), 6);
    EXPECT_EQ(lines("E1001", "Login Refused | Too many wrong passwords"), 2);
    // One more than for E1001, because the last attempt at second 91 fails too. These lines carry
    // an empty code in place of the one that was typed.
    EXPECT_EQ(lines("", "Login Refused | Unknown user code"), 7);
    EXPECT_EQ(lines("", "Login Refused | Too many wrong passwords"), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE EmployeeCode = 'NOBODY'")), QStringLiteral("0"));
}

TEST(LoginGuard, TheWaitDoublesFromTheFifthWrongPasswordUpToAnHour)
{
    // From the fifth failure the wait is 30 s doubled for each further one: 11 failures give 30 *
    // 64 = 1920, and 12 would give 3840 but are held at 3600. The case of 1000 shows that the
    // doubling does not overflow an int.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 30}, {6, 60}, {7, 120}, {11, 1920}, {12, 3600}, {1000, 3600}};
    for (const auto &[failures, seconds] : cases)
        EXPECT_EQ(orl::login::LoginGuard::waitSeconds(failures), seconds) << failures;
}

// Books the program must not run on, or cannot: each start says what
// happened and what to do, and changes nothing; once mended, the books open.
TEST_F(Startup, BooksThatCannotBeOpenedAsTheyAreAreRefusedWithWhatToDo)
{
    createBooks();
    const QString accounting = QDir(books()).filePath(QStringLiteral("ACCOUNTING.sqlite"));
    // Some rows below save a DataFolder setting. This sends the settings file into the test's
    // folder, so the settings of the person running the tests are not touched.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    // A relative folder would be found from here.
    const QString startedIn = QDir::currentPath();
    // Makes the test's folder the current one, so books created by mistake under a relative path
    // would turn up in the listing compared below.
    QDir::setCurrent(dir.path());
    // One kind of trouble: spoil brings it about, words is the refusal expected in full, and mend
    // takes it away again. The lambdas refer to local variables of the test and may run only while
    // those exist.
    struct Row {
        const char *name;
        std::function<void()> spoil, mend;
        QString words;
    };
    // Carries the overwritten bytes from the spoil step to the mend step of the damaged file.
    QByteArray kept;
    const QString settings = QSettings(QStringLiteral("Orlanbrooke"), QStringLiteral("Login")).fileName();
    const Row rows[] = {
        {"a later release's books",
         [&] {
             orl::db::Connection cn(QStringLiteral("orl-later"));
             cn.open(books());
             cn.Execute(QStringLiteral("INSERT INTO orl_migrations (id, applied) VALUES ('9999-a-later-step', '')"));
         },
         [&] {
             orl::db::Connection cn(QStringLiteral("orl-later"));
             cn.open(books());
             cn.Execute(QStringLiteral("DELETE FROM orl_migrations WHERE id = '9999-a-later-step'"));
         },
         QStringLiteral("These books were made by a later release of the program: open them with that release or "
                        "a newer one. Nothing was changed.")},
        {"a damaged books file",
         [&] {
             // ReadWrite opens the file without truncating it, so only its first 100 bytes change,
             // which are the header of an SQLite file. Mending writes the same bytes back at the
             // same place.
             QFile f(accounting);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             kept = f.read(100);
             f.seek(0);
             f.write(QByteArray(100, '\xA5'));
         },
         [&] {
             QFile f(accounting);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(kept);
         },
         QStringLiteral("The books file is damaged: nothing was saved. Restore the books from a copy.")},
        {"a relative DataFolder",
         [&] {
             // The folder given by SetUp is withdrawn first, so that the saved setting decides.
             // Mending gives that folder again and leaves the setting as it is.
             orl::login::clsCurrentUser::useDataFolder(QString());
             orl::login::clsCurrentUser::setDataFolder(QStringLiteral("relative-books"));
         },
         [&] { orl::login::clsCurrentUser::useDataFolder(books()); },
         QStringLiteral("The DataFolder setting in %1 is not a full path: \"relative-books\". Set it to the full path "
                        "of the "
                        "books' folder.")
             .arg(settings)},
        {"a DataFolder that is a file",
         [&] {
             orl::login::clsCurrentUser::useDataFolder(QString());
             orl::login::clsCurrentUser::setDataFolder(accounting);
         },
         [&] { orl::login::clsCurrentUser::useDataFolder(books()); },
         QStringLiteral("The DataFolder setting in %1 names \"%2\", which is not a folder this account can read. Set "
                        "it to the books' folder, or give this account the right to read it.")
             .arg(settings, accounting)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.spoil();
        // Taken after the spoiling, so that what this step itself made, such as the settings
        // folder, does not count as a change by the program. Only the names at the top level are
        // compared.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QString said;
        {
            orltest::UiDriver ui;   // no window comes up
            try {
                // The refusal is expected as an exception out of Main(). The other two outcomes,
                // no error and an error that is not a refusal, are turned into text, so that a
                // failed comparison shows which of them happened.
                module1::Main();
                said = QStringLiteral("no error");
            } catch (const orl::AppError &e) {
                said = e.refusal() ? e.refusalText() : QStringLiteral("not a refusal: ") + e.description();
            }
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        }
        EXPECT_EQ(said, row.words);
        EXPECT_EQ(module1::Connection, nullptr);
        // No new books anywhere.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        row.mend();
        orltest::UiDriver ui;
        // Only the log-in dialog is expected, not the one for a first user: the books opened again
        // with their user still in them.
        ui.expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
            QTest::mouseClick(static_cast<frmLogin *>(d)->cmdCancel, Qt::LeftButton);
        });
        module1::Main();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // The current folder and the settings path belong to the whole process, so both are put back
    // for the tests that follow.
    QDir::setCurrent(startedIn);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

TEST_F(Startup, TheBooksAreKeptForTheirOwnerAlone)
{
    // Under this mask new files would normally get 0644 and folders 0755. The modes expected below
    // can therefore come only from the program itself and not from a strict mask of the person
    // running the tests.
    const mode_t umaskBefore = ::umask(022);
    createBooks();
    // Only the permission bits are compared. A path that cannot be read gives -1, so a missing
    // file fails the check.
    auto mode = [](const QString &path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    EXPECT_EQ(mode(books()), 0700);
    const QStringList files = QDir(books()).entryList(QDir::Files);
    EXPECT_TRUE(files.contains(QStringLiteral("ACCOUNTING.sqlite")));
    EXPECT_TRUE(files.contains(QStringLiteral("PASSWORD.sqlite")));
    for (const QString &f : files)
        EXPECT_EQ(mode(QDir(books()).filePath(f)), 0600) << f.toStdString();

    // The journals of a save across two databases, while it is open.
    {
        orl::db::Connection cn(QStringLiteral("orl-writer"));
        cn.open(books());
        // Journals exist only while a transaction is open, so the modes are read before the end of
        // the block. One change goes to each database to bring up both journals, and with no
        // commit both are rolled back.
        orl::db::Transaction tx(cn);
        cn.Execute(QStringLiteral("UPDATE SYS SET Company = 'X'"));
        cn.Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET LastName = 'X'"));
        for (const char *journal : {"ACCOUNTING.sqlite-journal", "PASSWORD.sqlite-journal"})
            EXPECT_EQ(mode(QDir(books()).filePath(QString::fromLatin1(journal))), 0600) << journal;
        // (Its super-journal, made only inside the commit, is the embedded
        // backend's test: tests/platform/sqlite.)
    }
    ::umask(umaskBefore);
}

TEST(LoginHash, SaltedSlowHashesVerifyOnlyTheRightPassword)
{
    // These tests do not use the fixture, so each one chooses the hash cost for itself.
    orl::login::useCheapHashesForTests();
    const QString a = orl::login::hashPassword(QStringLiteral("secret"));
    const QString b = orl::login::hashPassword(QStringLiteral("secret"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_NE(a, b);   // salted
    EXPECT_FALSE(a.contains(QStringLiteral("secret")));
    EXPECT_TRUE(orl::login::verifyPassword(QStringLiteral("secret"), a));
    EXPECT_FALSE(orl::login::verifyPassword(QStringLiteral("Secret"), a));
    // An empty record, as a user without a stored hash would have, must match no password.
    EXPECT_FALSE(orl::login::verifyPassword(QStringLiteral("secret"), QString()));
    EXPECT_FALSE(orl::login::needsRehash(a));

    // An older PBKDF2 record still verifies, exactly as typed, and asks to be renewed.
    const QByteArray salt = QByteArray::fromHex("fedcba98765432100123456789abcdef");
    // Joins the key, the salt and the iteration count, which the table keeps in three columns,
    // into one text that verifyPassword can read like any other hash.
    const QString old = orl::login::pbkdf2Record(
        QString::fromLatin1(
            QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "secret", salt, 1000, 32).toHex()),
        QString::fromLatin1(salt.toHex()), 1000);
    EXPECT_TRUE(orl::login::verifyPassword(QStringLiteral("secret"), old));
    EXPECT_TRUE(orl::login::needsRehash(old));
    for (const QString &typed : {QStringLiteral("Secret"), QStringLiteral("secret "), QString()}) {
        EXPECT_FALSE(orl::login::verifyPassword(typed, a)) << typed.toStdString();
        EXPECT_FALSE(orl::login::verifyPassword(typed, old)) << typed.toStdString();
    }
    // Records cut short by four characters, one with an iteration count of 0 and one that is no
    // hash at all: each must give a plain false, even though the password is the right one for the
    // first two.
    for (const QString &damaged : {a.left(a.size() - 4), old.left(old.size() - 4),
                                   QStringLiteral("pbkdf2-sha256$0$00$00"), QStringLiteral("secret")})
        EXPECT_FALSE(orl::login::verifyPassword(QStringLiteral("secret"), damaged)) << damaged.toStdString();
    // A hash made at the cheap test cost is renewed under the program's own cost.
    orl::login::useCheapHashesForTests(false);
    // The hash itself has not changed, only the cost in force. needsRehash compares the two, so
    // the cheap setting must be put back afterwards for the tests that follow.
    EXPECT_TRUE(orl::login::needsRehash(a));
    orl::login::useCheapHashesForTests();
}

// The stand-in hash of a code that names nobody: of the cost in force, and
// read by the library as a real one (its salt and cost, with the key a
// password derives from them put in, verify that password), so checking
// against it costs a whole derivation.
TEST(LoginHash, TheUnmatchableHashIsARealHashOfTheCostInForce)
{
    for (const bool cheap : {true, false}) {
        orl::login::useCheapHashesForTests(cheap);
        const QString h = orl::login::unmatchableHash();
        EXPECT_FALSE(orl::login::needsRehash(h)) << h.toStdString();
        EXPECT_NE(h, orl::login::unmatchableHash());
    }
    orl::login::useCheapHashesForTests();
    const QString real = orl::login::hashPassword(QStringLiteral("secret"));
    const QString h = orl::login::unmatchableHash();
    EXPECT_EQ(h.size(), real.size());
    // Sections 0 to 3 are the empty text before the first dollar sign, the algorithm, the version
    // and the cost parameters. Salt and key come after them and differ.
    EXPECT_EQ(h.section(u'$', 0, 3), real.section(u'$', 0, 3));
    for (const QString &typed : {QStringLiteral("secret"), QString(), QStringLiteral("$argon2id$")})
        EXPECT_FALSE(orl::login::verifyPassword(typed, h)) << typed.toStdString();

    const QStringList parts = h.split(u'$');
    // The leading dollar sign gives an empty first part, which puts the salt at index 4 and the
    // key at index 5.
    ASSERT_EQ(parts.size(), 6);
    const QByteArray salt64 = parts[4].toLatin1();
    unsigned char salt[crypto_pwhash_SALTBYTES];
    size_t saltLength = 0;
    // Argon2 strings write their salt in base64 without the padding signs, so the variant has to
    // match or the decoding fails.
    ASSERT_EQ(sodium_base642bin(salt, sizeof salt, salt64.constData(), size_t(salt64.size()), nullptr, &saltLength,
                                nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING),
              0);
    ASSERT_EQ(saltLength, sizeof salt);
    unsigned char key[32];
    ASSERT_EQ(crypto_pwhash(key, sizeof key, "secret", 6, salt, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN,
                            crypto_pwhash_ALG_ARGON2ID13),
              0);
    // The macro counts the terminating zero as well: 32 bytes become 43 characters, and the buffer
    // holds 44.
    char key64[sodium_base64_ENCODED_LEN(sizeof key, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)];
    sodium_bin2base64(key64, sizeof key64, key, sizeof key, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    QStringList derived = parts;
    derived[5] = QString::fromLatin1(key64);
    EXPECT_TRUE(orl::login::verifyPassword(QStringLiteral("secret"), derived.join(u'$')));
}

TEST(LoginHash, AccentsComposedOrNotAreThePassword)
{
    orl::login::useCheapHashesForTests();
    // The same name in two encodings: here each accented letter is one character, below it is a
    // plain letter followed by a combining accent. They look alike but compare as different
    // strings.
    const QString composed = QStringLiteral("Jos\u00e9 \u00d1and\u00fa");
    const QString decomposed = QStringLiteral("Jose\u0301 N\u0303andu\u0301");
    ASSERT_NE(composed, decomposed);
    // All four pairings of stored and typed form must match, since keyboards and systems differ in
    // which form they produce. Leaving the accents out is still a wrong password.
    for (const QString &hashedFrom : {composed, decomposed}) {
        const QString h = orl::login::hashPassword(hashedFrom);
        for (const QString &typed : {composed, decomposed}) {
            EXPECT_TRUE(orl::login::verifyPassword(typed, h));
            EXPECT_FALSE(orl::login::needsRehash(h));
        }
        EXPECT_FALSE(orl::login::verifyPassword(QStringLiteral("Jose Nandu"), h));
    }
    // A hash made earlier from the letters as typed, decomposed: it logs in
    // as typed, asks to be renewed, and the new hash takes either form.
    const QByteArray raw = decomposed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Calls the library directly, past hashPassword, so the bytes are hashed just as typed. The
    // cost is the cheap one in force, so cost cannot be the reason why a renewal is asked for
    // below.
    ASSERT_EQ(crypto_pwhash_str(out, raw.constData(), static_cast<unsigned long long>(raw.size()),
                                crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN),
              0);
    const QString earlier = QString::fromLatin1(out);
    EXPECT_FALSE(orl::login::verifyPassword(composed, earlier));
    // The order of these checks matters. The hash does not show which form it was made from, so
    // needsRehash says no until verifyPassword has matched it by the letters as typed, and yes
    // after that. A caller must therefore verify first and ask about renewal second.
    EXPECT_FALSE(orl::login::needsRehash(earlier));
    EXPECT_TRUE(orl::login::verifyPassword(decomposed, earlier));
    EXPECT_TRUE(orl::login::needsRehash(earlier));
    const QString renewed = orl::login::hashPassword(decomposed);
    EXPECT_TRUE(orl::login::verifyPassword(composed, renewed));
    EXPECT_FALSE(orl::login::needsRehash(renewed));
}

} // namespace orltest_test_startup
