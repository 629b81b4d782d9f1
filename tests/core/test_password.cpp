#include "core/frmPassword.h"
#include "core/module1.h"
#include "platform/login/AdminPassword.h"
#include "platform/login/PasswordHash.h"
#include "platform/server/Schema.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_password {

enum class BoxAnswer { Enter, Escape, Click };

// Answers message boxes from the queue as UiDriver does, but each box is
// also a real window that takes the focus and is answered by a key or a
// click, as on the screen: the focus traffic of a box is what made one
// wrong password report itself over and over.
class ScreenBoxes : public orltest::UiDriver {
public:
    explicit ScreenBoxes(BoxAnswer answer) : answer_(answer) {}

    int messageBox(const QString &text, int buttons, orl::forms::Icon icon, const QString &title) override
    {
        const int r = UiDriver::messageBox(text, buttons, icon, title);
        if (depth_ >= 3)   // a loop is shown by the count of boxes; do not follow it further
            return r;
        ++depth_;
        QPointer<QWidget> before = QApplication::focusWidget();
        QDialog box(QApplication::activeWindow());
        box.setObjectName(QStringLiteral("screenBox"));
        auto *ok = new QPushButton(QStringLiteral("OK"), &box);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
        box.show();
        box.activateWindow();
        ok->setFocus();
        QApplication::processEvents();
        switch (answer_) {
        case BoxAnswer::Enter: QTest::keyClick(ok, Qt::Key_Return); break;
        case BoxAnswer::Escape: QTest::keyClick(&box, Qt::Key_Escape); break;
        case BoxAnswer::Click: QTest::mouseClick(ok, Qt::LeftButton); break;
        }
        QApplication::processEvents();
        box.hide();
        // The focus goes back to where it was, as when a box closes.
        if (before) {
            before->window()->activateWindow();
            before->setFocus(Qt::ActiveWindowFocusReason);
        }
        QApplication::processEvents();
        --depth_;
        return r;
    }

private:
    BoxAnswer answer_;
    int depth_ = 0;
};

class PasswordDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::login::useCheapHashesForTests();
        module1::PendingTask.task = 0;   // the right password opens nothing
    }
    QString adminHash() { return db.scalar(QStringLiteral("SELECT PasswordHash FROM tbAdminPassword")); }

    orltest::TestDb db;
};

// An administrator hash as an older release wrote it.
QString pbkdf2(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

TEST_F(PasswordDialog, OneWrongPasswordShowsOneBoxHoweverTheBoxIsAnswered)
{
    orl::login::AdminPassword::set(db.cn(), QStringLiteral("Admin Pass1"));
    for (BoxAnswer answer : {BoxAnswer::Enter, BoxAnswer::Escape, BoxAnswer::Click}) {
        SCOPED_TRACE(int(answer));
        ScreenBoxes ui(answer);
        ui.expectModal(QStringLiteral("frmPassword"), [](QDialog *d) {
              auto *p = static_cast<frmPassword *>(d);
              p->txtPassword->setFocus();
              QTest::keyClicks(p->txtPassword, QStringLiteral("admin pass1"));
              QTest::keyClick(p->txtPassword, Qt::Key_Return);
              EXPECT_EQ(p->txtPassword->text(), QStringLiteral("admin pass1"));   // kept for correction
              // The same text and a click on OK: refused once more, nothing opens.
              QTest::mouseClick(p->cmdOK, Qt::LeftButton);
              EXPECT_TRUE(p->isVisible());
              QTest::mouseClick(p->cmdCancel, Qt::LeftButton);
          })
            .expectBox(QStringLiteral("Invalid password!"))
            .expectBox(QStringLiteral("Invalid password!"));
        frmPassword dlg;
        EXPECT_FALSE(dlg.run());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().size(), 2u);
    }
}

TEST_F(PasswordDialog, BooksWithoutAnAdministratorPasswordAreRefusedAndNothingSetsIt)
{
    orltest::UiDriver ui;
    ui.expectBox(QStringLiteral("orlanbrooke --set-admin-password"));
    frmPassword dlg;
    EXPECT_FALSE(dlg.run());   // the dialog itself never opens
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().at(0).icon, orl::forms::Icon::Exclamation);
    EXPECT_FALSE(orl::login::AdminPassword::isSet(db.cn()));
    // A file beside the books is no way in either.
    QFile f(QDir(db.folder()).filePath(QStringLiteral("admin-password")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pbkdf2(QStringLiteral("Planted Pass"), "0123456789abcdef", 1000).toLatin1());
    f.close();
    EXPECT_FALSE(orl::login::AdminPassword::verify(db.cn(), QStringLiteral("Planted Pass")));
}

TEST_F(PasswordDialog, TheCommandLineSetsThePasswordOfExistingBooksOnly)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "the command line sets the password of books in a data folder; books on a server are no folder";
    using orl::login::AdminPassword::setForBooks;
    QTemporaryDir empty;
    EXPECT_TRUE(setForBooks(empty.path(), QStringLiteral("New Admin 1")).contains(QStringLiteral("no books")));
    EXPECT_TRUE(orl::server::isEmptyDataFolder(empty.path()));
    EXPECT_FALSE(setForBooks(db.folder(), QStringLiteral("short")).isEmpty());
    EXPECT_FALSE(orl::login::AdminPassword::isSet(db.cn()));

    EXPECT_EQ(setForBooks(db.folder(), QStringLiteral("New Admin 1")), QString());
    EXPECT_TRUE(adminHash().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(orl::login::AdminPassword::verify(db.cn(), QStringLiteral("New Admin 1")));
    EXPECT_FALSE(orl::login::AdminPassword::verify(db.cn(), QStringLiteral("new admin 1")));
    // Again: the new password replaces the old one.
    EXPECT_EQ(setForBooks(db.folder(), QStringLiteral("Newer Admin 2")), QString());
    EXPECT_FALSE(orl::login::AdminPassword::verify(db.cn(), QStringLiteral("New Admin 1")));
    EXPECT_TRUE(orl::login::AdminPassword::verify(db.cn(), QStringLiteral("Newer Admin 2")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAdminPassword")), QStringLiteral("1"));
}

TEST_F(PasswordDialog, AnOlderBooksFileIsTakenOverOnceAndItsHashRenewedAtTheFirstGoodPassword)
{
    if (orltest::TestDb::onServer())
        GTEST_SKIP() << "the older release kept the password in a file beside books in a data folder; books on a "
                        "server have no folder beside them";
    // Books of the release that kept the password in a file beside them.
    db.exec(QStringLiteral("DELETE FROM orl_migrations WHERE id = '0111_core_admin_password_file';"));
    const QString file = QDir(db.folder()).filePath(QStringLiteral("admin-password"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString old = pbkdf2(QStringLiteral("Admin Pass1"), "0123456789abcdef", 1000);
    f.write(old.toLatin1() + '\n');
    f.close();
    orl::server::migrate(db.cn(), false);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(adminHash(), old);

    EXPECT_FALSE(orl::login::AdminPassword::verify(db.cn(), QStringLiteral("Admin Pass2")));
    EXPECT_EQ(adminHash(), old);
    EXPECT_TRUE(orl::login::AdminPassword::verify(db.cn(), QStringLiteral("Admin Pass1")));
    EXPECT_TRUE(adminHash().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(orl::login::AdminPassword::verify(db.cn(), QStringLiteral("Admin Pass1")));
}

// Books without a folder of their own (on a server) have no file beside them:
// a file of that name in the working folder is not taken as their password
// nor removed, and the books opened from a folder read only that folder.
TEST_F(PasswordDialog, AFileInTheWorkingFolderIsNeverTakenForTheBooksPassword)
{
    QTemporaryDir work;
    const QString file = QDir(work.path()).filePath(QStringLiteral("admin-password"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pbkdf2(QStringLiteral("Planted Pass"), "0123456789abcdef", 1000).toLatin1() + '\n');
    f.close();
    {
        struct Back {
            QString folder;
            ~Back() { QDir::setCurrent(folder); }
        } back{QDir::currentPath()};
        ASSERT_TRUE(QDir::setCurrent(work.path()));
        db.exec(QStringLiteral("DELETE FROM orl_migrations WHERE id = '0111_core_admin_password_file';"));
        orl::server::migrate(db.cn(), false);
    }
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(orl::login::AdminPassword::isSet(db.cn()));
    EXPECT_FALSE(orl::login::AdminPassword::verify(db.cn(), QStringLiteral("Planted Pass")));
}

} // namespace orltest_test_password
