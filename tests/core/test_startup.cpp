#include "core/frmMain.h"
#include "core/module1.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_startup {

using orl::login::frmFirstUser;
using orl::login::frmLogin;

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::login::setDefaultIterations(1000);
        orl::login::clsCurrentUser::useDataFolder(dir.path());
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frmMain *>(w))
                m->close();
        QApplication::processEvents();
        module1::Connection = nullptr;
    }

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
        orl::db::Connection other(QStringLiteral("orl-reader"));
        other.open(dir.path());
        return int(other.Open(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity})
                       .Fields(0).toInt());
    }

    QTemporaryDir dir;
};

TEST_F(Startup, FirstStartCreatesTheBooksAndOpensTheMainWindow)
{
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmFirstUser"), firstUser("E1001", "correct horse"))
        .expectModal(QStringLiteral("frmLogin"), logIn("e1001", "correct horse"));
    module1::Main();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_NE(module1::Connection, nullptr);
    EXPECT_EQ(module1::EmployeeCode, QStringLiteral("E1001"));
    EXPECT_EQ(module1::Client, QStringLiteral("SAMC"));
    EXPECT_EQ(module1::CheckFormat, QStringLiteral("000000"));
    EXPECT_EQ(module1::CVNumYearInc, 0);

    frmMain *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<frmMain *>(w))
            main = m;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("VONMIR Accounting Version: ") + module1::VersionText());
    EXPECT_TRUE(module1::VersionText().contains(QStringLiteral(".0 rev")));
    EXPECT_EQ(main->StatusPanel(0)->text(), QStringLiteral("Juana Dela Cruz"));
    EXPECT_EQ(main->StatusPanel(1)->text(), module1::ServerName);
    EXPECT_FALSE(module1::ServerName.isEmpty());
    EXPECT_EQ(main->StatusPanel(2)->text(), QStringLiteral("ACCOUNTING"));
    EXPECT_EQ(main->StatusPanel(3)->text(), module1::VersionText());
    EXPECT_EQ(userLogLines(QStringLiteral("User Login | Brenvale")), 1);

    // The close box closes the connection without asking and without a log line.
    main->close();
    QApplication::processEvents();
    EXPECT_EQ(module1::Connection, nullptr);
    EXPECT_EQ(userLogLines(QStringLiteral("Exit | Brenvale")), 0);
}

TEST_F(Startup, ACancelledLogInEndsWithNoWindowAndNoLogLine)
{
    {
        orltest::UiDriver ui;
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
    for (QWidget *w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<frmMain *>(w), nullptr);
    }
    EXPECT_EQ(userLogLines(QStringLiteral("User Login | Brenvale")), 0);
}

TEST_F(Startup, WrongPasswordsAreRefusedAndLimited)
{
    {
        orltest::UiDriver ui;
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
        TearDown();
    }
    orltest::UiDriver ui;
    ui.expectModal(QStringLiteral("frmLogin"), [](QDialog *d) {
        auto *f = static_cast<frmLogin *>(d);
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

TEST(LoginHash, SaltedSlowHashesVerifyOnlyTheRightPassword)
{
    orl::login::setDefaultIterations(1000);
    const auto a = orl::login::hashPassword(QStringLiteral("secret"));
    const auto b = orl::login::hashPassword(QStringLiteral("secret"));
    EXPECT_NE(a.hash, b.hash);   // salted
    EXPECT_NE(a.hash, QStringLiteral("secret"));
    EXPECT_TRUE(orl::login::verifyPassword(QStringLiteral("secret"), a));
    EXPECT_FALSE(orl::login::verifyPassword(QStringLiteral("Secret"), a));
    EXPECT_FALSE(orl::login::verifyPassword(QStringLiteral("secret"), {}));
}

} // namespace orltest_test_startup
