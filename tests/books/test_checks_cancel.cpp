// "Check Cancellation": the lookup's refusals, the reason, the question, what
// the server records, and the server's own refusals.
#include "books/checks/frmChkCancel.h"
#include "books/test_checks_fixture.h"
#include "platform/base/AppError.h"
#include "support/LocaleScope.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orltest_test_checks_cancel {

using orltest_checks::ChecksTest;

class CheckCancel : public ChecksTest {
protected:
    bool lookUp(frmChkCancel &w, const QString &number)
    {
        w.txtCheckNum->setText(number);
        bool cancel = false;
        w.txtCheckNum_Validate(cancel);
        return !cancel;
    }
};

TEST_F(CheckCancel, RefusesUnknownPostedAndCancelledChecks)
{
    // A check both posted and cancelled is refused as posted.
    db.exec(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, BankId, Posted, Cancelled) VALUES ('CV-0900', '000900', 7, 1, 1)"));
    struct Case {
        const char *typed;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"777777", "The check number does not exist. Please enter another."},
        {"000104", "The check number was already posted. Please enter another."},
        {"000900", "The check number was already posted. Please enter another."},
        {"000103", "The check number was already canceled. Please enter another."},
    };
    frmChkCancel w;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A check shown before is not left behind a refusal.
        ASSERT_TRUE(lookUp(w, QStringLiteral("000102")));
        EXPECT_EQ(w.txtPayee->text(), QStringLiteral("O'Brien Supplies"));
        ui.expectBox(QString::fromLatin1(c.message));
        EXPECT_FALSE(lookUp(w, QString::fromLatin1(c.typed)));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        for (QLineEdit *e : {w.txtCheckNum, w.txtCVNo, w.txtAPVNo, w.txtPayee, w.txtAmount, w.txtDate})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        // With the box empty the button sends nothing.
        w.txtReason->setPlainText(QStringLiteral("Wrong payee"));
        w.cmdOption[0]->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // An empty box looks nothing up.
    EXPECT_TRUE(lookUp(w, QStringLiteral("  ")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CHECKS WHERE Cancelled <> 0")), u"2");
}

TEST_F(CheckCancel, CancelsWithAReasonAfterTheQuestion)
{
    frmChkCancel w;
    // Two checks share the number: the lookup's listing picks bank 7's.
    expectCheckListing("CV-0001");
    ASSERT_TRUE(lookUp(w, QStringLiteral("000101")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w.txtCVNo->text(), QStringLiteral("CV-0001"));
    EXPECT_EQ(w.txtAPVNo->text(), QStringLiteral("AP-0001; AP-0002"));
    EXPECT_EQ(w.txtAmount->text(), module1::FormatAmount(orltest::m("1234.50")));

    // Fewer than five characters once line breaks and blanks are gone.
    for (const char *reason : {"abcd", "  \r\n  ", "ab\r\ncd"}) {
        SCOPED_TRACE(reason);
        w.txtReason->setPlainText(QString::fromLatin1(reason));
        ui.expectBox(QStringLiteral("Please input a valid reason for canceling the check."));
        w.cmdOption[0]->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    w.txtReason->setPlainText(QStringLiteral(" ab\ncde "));
    ui.expectBox(QStringLiteral("Are you sure you want to cancel the check?"), orl::forms::No);
    w.cmdOption[0]->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(column("CV-0001", "Cancelled"), u"0");

    {
        // The amount goes without grouping, two decimals, under any locale.
        orltest::LocaleScope fr("fr_FR");
        expectCheckListing("CV-0001");
        ASSERT_TRUE(lookUp(w, QStringLiteral("000101")));
        ui.expectBox(QStringLiteral("Are you sure you want to cancel the check?"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("Cancellation is successful."));
        w.cmdOption[0]->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    EXPECT_EQ(ui.boxes()[ui.boxes().size() - 2].title, QStringLiteral("Warning"));
    EXPECT_EQ(column("CV-0001", "Cancelled"), u"1");
    EXPECT_EQ(column("CV-0801", "Cancelled"), u"0");
    orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT * FROM CheckCancellation"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("CheckId")).toInt(), checkId("CV-0001"));
    EXPECT_EQ(rs.text(QStringLiteral("APVouchers")), QStringLiteral("AP-0001; AP-0002"));
    EXPECT_EQ(rs.money(QStringLiteral("Amount")), orltest::m("1234.50"));
    EXPECT_EQ(rs.text(QStringLiteral("CancelledBy")), QStringLiteral("TESTER"));
    EXPECT_EQ(rs.text(QStringLiteral("Reason")), QStringLiteral("ab\ncde"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Cancel Check : 000101 | CV No : CV-0001")});
    // The boxes are empty again: a second press sends nothing.
    EXPECT_TRUE(w.txtCheckNum->text().isEmpty());
    EXPECT_TRUE(w.txtCVNo->text().isEmpty());
    w.cmdOption[0]->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    w.show();
    w.cmdOption[1]->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(logs().last(), QStringLiteral("Exit Check Cancellation"));
}

// The server refuses what the window would: no number, a posted check, a
// cancelled or unknown one; nothing is changed.
TEST_F(CheckCancel, TheServerRefusesWhatCannotBeCancelled)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"", "CV-0002"}, {"000104", "CV-0004"}, {"000103", "CV-0003"}, {"000102", "CV-0009"}};
    for (const auto &[check, cv] : cases) {
        SCOPED_TRACE(check);
        EXPECT_THROW(db.cn().Call(QStringLiteral("sp_CancelCheck"),
                                  {QString::fromLatin1(check), QString::fromLatin1(cv), QString(), QStringLiteral("0.00"),
                                   QStringLiteral("TESTER"), QStringLiteral("Wrong payee")}),
                     orl::AppError);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CHECKS WHERE Cancelled <> 0")), u"1");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CheckCancellation")), u"0");
}

} // namespace orltest_test_checks_cancel
