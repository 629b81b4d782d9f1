// The log-in guard keeps counts, never the codes typed: a password typed into
// the user code box is stored nowhere, old counts are forgotten, and no
// answer tells which codes exist.
#include "core/frmMain.h"
#include "core/module1.h"
#include "platform/db/Connection.h"
#include "platform/login/LoginGuard.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_login_guard {

using orl::login::frmFirstUser;
using orl::login::frmLogin;

class LoginGuardStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::login::useCheapHashesForTests();
        orl::login::clsCurrentUser::useDataFolder(books());
        orl::login::LoginGuard::setClock([this] { return clock; });
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmFirstUser"),
                       [](QDialog *d) {
                           auto *f = static_cast<frmFirstUser *>(d);
                           QTest::keyClicks(f->txtUserID, QStringLiteral("E1001"));
                           QTest::keyClicks(f->txtLastName, QStringLiteral("DELA CRUZ"));
                           QTest::keyClicks(f->txtFirstName, QStringLiteral("JUANA"));
                           QTest::keyClicks(f->txtPassword, QStringLiteral("correct horse"));
                           QTest::keyClicks(f->txtConfirm, QStringLiteral("correct horse"));
                           QTest::keyClicks(f->txtAdminPassword, QStringLiteral("admin secret"));
                           QTest::keyClicks(f->txtAdminConfirm, QStringLiteral("admin secret"));
                           QTest::mouseClick(f->cmdOK, Qt::LeftButton);
                       })
            .expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
                QTest::mouseClick(static_cast<frmLogin *>(d)->cmdCancel, Qt::LeftButton);
            });
        module1::Main();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                m->close();
        QApplication::processEvents();
        module1::Connection = nullptr;
    }
    ~LoginGuardStore() override { orl::login::LoginGuard::setClock({}); }

    // Log-in attempts as a person makes them: code, password, Enter; then Cancel.
    void attempts(const QString &code, int times)
    {
        orltest::UiDriver ui;
        ui.expectModal(QStringLiteral("frmLogin"), [&](QDialog *d) {
            auto *f = static_cast<frmLogin *>(d);
            for (int i = 0; i < times; ++i) {
                f->txtUserID->selectAll();
                QTest::keyClicks(f->txtUserID, code);
                f->txtPassword->selectAll();
                QTest::keyClicks(f->txtPassword, QStringLiteral("wrong"));
                QTest::keyClick(f->txtPassword, Qt::Key_Return);
            }
            if (f->isVisible())
                QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
        });
        for (int i = 0; i < times; ++i)
            ui.expectBox(QString());
        module1::Main();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        TearDown();
    }
    QString scalar(const QString &sql)
    {
        orl::db::Connection other(QStringLiteral("orl-guard-reader"));
        other.open(books());
        orl::db::Recordset rs = other.Open(sql);
        return rs.eof() ? QString() : rs.Fields(0).toString();
    }
    // Every byte the books folder holds, in every file.
    bool anyFileHolds(const QByteArray &text)
    {
        for (const QFileInfo &fi : QDir(books()).entryInfoList(QDir::Files)) {
            QFile file(fi.filePath());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                return true;
        }
        return false;
    }
    QString books() const { return dir.filePath(QStringLiteral("books")); }

    QTemporaryDir dir;
    QDateTime clock{QDate(2026, 3, 2), QTime(9, 0, 0), Qt::UTC};
};

TEST_F(LoginGuardStore, EachTypedCodeIsCountedApartWithoutItsTextAndOldCountsGo)
{
    struct Row {
        const char *typed;
        int times;
        const char *counts;    // rows of counts after the row
        const char *largest;   // the largest count after the row
    };
    const Row rows[] = {
        {"UsrSecret#4711", 2, "1", "2"},
        {"another guess", 1, "2", "2"},
        {"  usrsecret#4711 ", 1, "2", "3"},   // case and blanks name the same code
        {"E1001", 1, "3", "3"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        attempts(QString::fromLatin1(row.typed), row.times);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbLoginGuard")), QString::fromLatin1(row.counts));
        EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(FailedAttempts) FROM PASSWORD..tbLoginGuard")),
                  QString::fromLatin1(row.largest));
    }
    // Not even a user's own code is a key.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbLoginGuard WHERE UserCode = 'E1001'")),
              QStringLiteral("0"));
    for (const char *text : {"UsrSecret#4711", "another guess"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(anyFileHolds(QByteArray(text)));
        // Case folded or not, in UTF-16 as well.
        EXPECT_FALSE(anyFileHolds(QByteArray(text).toUpper()));
        EXPECT_FALSE(anyFileHolds(QByteArray(text).toLower()));
        const QString t = QString::fromLatin1(text);
        EXPECT_FALSE(anyFileHolds(QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2)));
    }

    // A day later without a wrong password, the counts are forgotten.
    clock = clock.addSecs(orl::login::LoginGuard::kForgetAfterSeconds + 60);
    attempts(QStringLiteral("third guess"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbLoginGuard")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(FailedAttempts) FROM PASSWORD..tbLoginGuard")), QStringLiteral("1"));
}

// Whether a code names a user must show neither in the answer nor in its
// time: not after many codes that name nobody were tried, nor while a code is
// kept waiting.
TEST_F(LoginGuardStore, ACodeThatNamesAUserAndOneThatNamesNobodyGetTheSameAnswerInTheSameTime)
{
    {
        orl::db::Connection cn(QStringLiteral("orl-guard-writer"));
        cn.open(books());
        for (const char *code : {"E1102", "E1103", "E1104", "E2001", "E2002"})
            orl::login::clsCurrentUser::createUser(cn, QString::fromLatin1(code), QStringLiteral("REYES"),
                                                   QStringLiteral("ANA"), QString(), QStringLiteral("correct horse"));
        // A user the books keep no hash for, and one whose hash is of an
        // older kind and cheaper; neither is rehashed by a wrong password.
        cn.Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET PasswordHash = NULL WHERE EmployeeID = 'E2001'"));
        cn.Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET PasswordHash = ?, PasswordSalt = ?, "
                                  "HashIterations = 10000 WHERE EmployeeID = 'E2002'"),
                   {QString(64, u'a'), QString(32, u'b')});
    }
    // Tries in one log-in dialog, each with the checks of a password of the
    // cost in force made from Enter to its answer: what its time is made of,
    // counted, so that a busy machine cannot blur a check skipped.
    struct Tried {
        QString answer;
        quint64 hashes;
        bool user;
    };
    auto tries = [&](const std::vector<const char *> &codes) {
        std::vector<Tried> out;
        orltest::UiDriver ui;
        std::vector<quint64> hashes;
        ui.expectModal(QStringLiteral("frmLogin"), [&](QDialog *d) {
            auto *f = static_cast<frmLogin *>(d);
            for (const char *code : codes) {
                f->txtUserID->setText(QString::fromLatin1(code));
                f->txtPassword->setText(QStringLiteral("wrong"));
                const quint64 before = orl::login::costlyHashChecks();
                QTest::keyClick(f->txtPassword, Qt::Key_Return);
                hashes.push_back(orl::login::costlyHashChecks() - before);
            }
            if (f->isVisible())
                QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
        });
        for (size_t i = 0; i < codes.size(); ++i)
            ui.expectBox(QString());
        module1::Main();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        TearDown();
        for (size_t i = 0; i < codes.size() && i < ui.boxes().size() && i < hashes.size(); ++i)
            out.push_back({ui.boxes()[i].text, hashes[i], QByteArray(codes[i]).startsWith("E")});
        return out;
    };

    const QString wrong = QStringLiteral("The user code or password is not correct.");
    const QString waiting = QStringLiteral("Too many wrong passwords for this user code. Try again after %1.")
                                .arg(clock.addSecs(30).toLocalTime().toString(QStringLiteral("HH:mm:ss")));
    // As an outsider would try: five codes that name nobody, until the dialog gives up.
    tries({"nobody1", "nobody2", "nobody3", "nobody4", "nobody5"});
    // Two codes kept waiting, one of a user and one of nobody.
    attempts(QStringLiteral("E1104"), 5);
    attempts(QStringLiteral("nobody9"), 5);

    // From here on hashes of the cost in force, the users' too.
    orl::login::useCheapHashesForTests(false);
    {
        orl::db::Connection cn(QStringLiteral("orl-guard-writer"));
        cn.open(books());
        for (const char *code : {"E1001", "E1102", "E1103"})
            cn.Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET PasswordHash = ?, PasswordSalt = NULL, "
                                      "HashIterations = NULL WHERE EmployeeID = ?"),
                       {orl::login::hashPassword(QStringLiteral("correct horse")), QString::fromLatin1(code)});
    }
    struct Row {
        const char *when;
        std::vector<const char *> codes;
        QString answer;   // every code's, a user's or nobody's
        quint64 hashes;   // the checks of the cost in force each answer makes
    };
    const Row rows[] = {
        {"after many codes that name nobody", {"nobody6", "E1001", "someoneelse", "E1102", "nobody7", "E1103"}, wrong, 1},
        {"while kept waiting", {"E1104", "nobody9", "E1104", "nobody9", "E1104", "nobody9"}, waiting, 0},
        {"users without a hash or with an older one",
         {"E2001", "nobody10", "E2002", "nobody11", "E2001", "nobody10", "E2002", "nobody11"}, wrong, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.when);
        std::vector<Tried> all;
        // At most four in a dialog: the fifth wrong password ends it.
        for (size_t i = 0; i < row.codes.size(); i += 4) {
            const std::vector<const char *> part(row.codes.begin() + i,
                                                 row.codes.begin() + std::min(row.codes.size(), i + 4));
            for (const Tried &t : tries(part))
                all.push_back(t);
        }
        ASSERT_EQ(all.size(), row.codes.size());
        for (const Tried &t : all) {
            EXPECT_EQ(t.answer, row.answer);
            EXPECT_EQ(t.hashes, row.hashes) << (t.user ? "a user's code" : "a code of nobody");
        }
    }
    orl::login::useCheapHashesForTests(true);
}

} // namespace orltest_test_login_guard
