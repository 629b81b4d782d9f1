// The rights of the windows opened by name: whoever opens a window, the
// registry asks for its right first, and a refusal shows its message and
// opens nothing.
#include "core/clsUserAccess.h"
#include "core/frmPassword.h"
#include "core/module1.h"
#include "platform/forms/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDialog>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_window_rights {

// The fixture stays outside an anonymous namespace: the tests derive from it.
class WindowRights : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        module1::EmployeeCode = QStringLiteral("E1002");
        module1::UserAccess = &access;
    }
    void TearDown() override
    {
        module1::UserAccess = nullptr;
        orl::forms::setBackend(nullptr);
    }
    void grant(const QStringList &rights)
    {
        db.exec(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'E1002';"));
        for (const QString &r : rights)
            db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('E1002', ?, 1)"), {r});
        access.LoadSettings(QStringLiteral("E1002"));
    }
    // Opens `window` by name; it must show `modal` (closed at once) or, when
    // `modal` is null, the refusal `refusal`.
    void expectOpening(const QString &window, const char *modal, const char *refusal, QWidget *parent = nullptr)
    {
        if (modal)
            ui.expectModal(QString::fromLatin1(modal), [](QDialog *d) { d->reject(); });
        else
            ui.expectBox(QString::fromLatin1(refusal));
        EXPECT_EQ(orl::forms::openWindow(window, parent), modal != nullptr) << window.toStdString();
        EXPECT_TRUE(ui.done()) << window.toStdString() << ": " << ui.pending().toStdString();
    }

    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
};

TEST_F(WindowRights, AWindowWithAnAccessIdOpensOnlyForAUserWhoHoldsIt)
{
    struct Case { const char *window, *right, *modal, *refusal; };
    const Case cases[] = {
        {"frmBuildEquity", "EQ", "frmBuildEquity", "You have no access to the Equity figures."},
        {"UserLogsReport", "UL", "frmSelectDateMisc", "You have no access to the User Logs."},
        {"frmBuildAcct", "COA", "frmBuildAcct", "You have no access to the Chart of Accounts."},
    };
    for (const Case &c : cases) {
        const QString window = QString::fromLatin1(c.window);
        EXPECT_EQ(orl::forms::windowRight(window), QString::fromLatin1(c.right));
        // Every other right is no help.
        grant({QStringLiteral("AP"), QStringLiteral("GL"), QStringLiteral("HLINK")});
        expectOpening(window, nullptr, c.refusal);
        grant({QString::fromLatin1(c.right)});
        expectOpening(window, c.modal, nullptr);
    }
}

TEST_F(WindowRights, UserSettingsOpensOnlyFromThePasswordDialog)
{
    // Not even every access id opens it by name.
    grant({QStringLiteral("AP"), QStringLiteral("COA"), QStringLiteral("EQ"), QStringLiteral("UL")});
    expectOpening(QStringLiteral("frmUserSettings"), nullptr, "You have no access to User Settings.");
    QDialog other;
    expectOpening(QStringLiteral("frmUserSettings"), nullptr, "You have no access to User Settings.", &other);
    frmPassword gate;
    expectOpening(QStringLiteral("frmUserSettings"), "frmUserSettings", nullptr, &gate);
}

} // namespace orltest_test_window_rights
