// The log-in guard keeps counts, never the codes typed: a password typed into
// the user code box is stored nowhere, and old counts are forgotten.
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

TEST_F(LoginGuardStore, ACodeThatNamesNobodyIsCountedWithoutItsTextAndOldCountsGo)
{
    struct Row {
        const char *typed;
        int times;
        const char *sharedCount;   // the count of codes that name nobody after the row
    };
    const Row rows[] = {
        {"UsrSecret#4711", 2, "2"},
        {"another guess", 1, "3"},
        {"E1001", 1, "3"},   // a user's own count apart
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        attempts(QString::fromLatin1(row.typed), row.times);
        EXPECT_EQ(scalar(QStringLiteral("SELECT FailedAttempts FROM PASSWORD..tbLoginGuard WHERE UserCode = ''")),
                  QString::fromLatin1(row.sharedCount));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbLoginGuard")), QStringLiteral("2"));
    for (const char *text : {"UsrSecret#4711", "another guess"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(anyFileHolds(QByteArray(text)));
        // Case folded or not, in UTF-16 as well.
        EXPECT_FALSE(anyFileHolds(QByteArray(text).toUpper()));
        const QString t = QString::fromLatin1(text);
        EXPECT_FALSE(anyFileHolds(QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2)));
    }

    // A day later without a wrong password, the counts are forgotten.
    clock = clock.addSecs(orl::login::LoginGuard::kForgetAfterSeconds + 60);
    attempts(QStringLiteral("third guess"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbLoginGuard")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FailedAttempts FROM PASSWORD..tbLoginGuard WHERE UserCode = ''")),
              QStringLiteral("1"));
}

} // namespace orltest_test_login_guard
