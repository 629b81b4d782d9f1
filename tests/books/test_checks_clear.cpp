// "Clear Check" as the accountant meets it: the lookup's refusals, clearing a
// released check and taking the clearing back, nothing offered before a
// check is accepted, and its opening from the book's reconciliation menu.
#include "books/checks/frmCheckClear.h"
#include "books/test_checks_fixture.h"
#include "reports/frmSelectDateBank.h"
#include "reports/frmSelectPeriodBank.h"
#include "support/Screens.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orltest_test_checks_clear {

using orltest_checks::ChecksTest;

class CheckClear : public ChecksTest {
protected:
    // The window for bank 7 and 2024-03-31, as the book opens it.
    std::unique_ptr<frmCheckClear> open(const char *bank = "7")
    {
        auto w = std::make_unique<frmCheckClear>();
        w->ClearingDate = QStringLiteral("2024-03-31");
        w->BankId = QString::fromLatin1(bank);
        w->AcctCode = QStringLiteral("1020");
        w->Form_Load();
        return w;
    }
    // Types the number and leaves the box; true when the check was accepted.
    bool lookUp(frmCheckClear &w, const QString &number)
    {
        w.txtCheckNo->setText(number);
        bool cancel = false;
        w.txtCheckNo_Validate(cancel);
        return !cancel;
    }
};

TEST_F(CheckClear, RefusedLookupsSayWhyAndOfferNothing)
{
    struct Case {
        const char *typed;
        const char *message;
        orl::forms::Icon icon;
        bool showsCheck;
    };
    const std::vector<Case> cases = {
        {"", "Check Number does not exist! Please enter another.", orl::forms::Icon::Exclamation, false},
        {"999999", "Check Number does not exist! Please enter another.", orl::forms::Icon::Exclamation, false},
        // Bank 8's own number is not this window's bank's.
        {"000201", "Check Number does not exist! Please enter another.", orl::forms::Icon::Exclamation, false},
        {"000103", "Check is cancelled.", orl::forms::Icon::Information, false},
        {"000102", "Check not yet released. Only released checks can be cleared.", orl::forms::Icon::Information, true},
    };
    auto w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ui.expectBox(QString::fromLatin1(c.message));
        EXPECT_FALSE(lookUp(*w, QString::fromLatin1(c.typed)));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().icon, c.icon);
        EXPECT_FALSE(w->cmdClear->isEnabled());
        EXPECT_FALSE(w->cmdCancel->isEnabled());
        EXPECT_FALSE(w->txtCheckNo->isReadOnly());
        EXPECT_EQ(w->txtPayee->text(), c.showsCheck ? QStringLiteral("O'Brien Supplies") : QString());
        // F1 and F2 find nothing to act on.
        w->mnuF1->trigger();
        w->mnuF2->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CHECKS WHERE Date_Cleared IS NOT NULL")), u"1");
    EXPECT_TRUE(logs().isEmpty());
}

TEST_F(CheckClear, ClearsTheReleasedCheckOfItsBankAndTakesItBack)
{
    auto w = open();
    EXPECT_EQ(w->lblDate->text(), QStringLiteral("Clearing Date: 2024-03-31"));
    EXPECT_EQ(w->txtAccount1->text(), QStringLiteral("1020"));
    // Nothing is offered before a check is accepted.
    EXPECT_FALSE(w->cmdClear->isEnabled());
    EXPECT_FALSE(w->cmdCancel->isEnabled());

    // Blanks around the number do not matter; the log keeps it as typed.
    ASSERT_TRUE(lookUp(*w, QStringLiteral(" 000101 ")));
    EXPECT_EQ(w->txtCVNo1->text(), QStringLiteral("CV-0001"));
    EXPECT_EQ(w->txtAPVNo->text(), QStringLiteral("AP-0001"));
    EXPECT_EQ(w->txtPayee->text(), QStringLiteral("Medisupply Trading"));
    EXPECT_EQ(w->txtAmount->text(), module1::FormatAmount(orltest::m("1234.50")));
    EXPECT_EQ(w->txtORNo->text(), QStringLiteral("OR-5501"));
    EXPECT_EQ(w->txtReceivedby->text(), QStringLiteral("JUAN DELA PAZ"));
    EXPECT_FALSE(w->txtORDate->text().isEmpty());
    EXPECT_TRUE(w->txtCleared->text().isEmpty());
    EXPECT_TRUE(w->txtCheckNo->isReadOnly());
    EXPECT_TRUE(w->cmdClear->isEnabled());
    EXPECT_FALSE(w->cmdCancel->isEnabled());

    ui.expectBox(QStringLiteral("Update complete."));
    w->mnuF1->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(column("CV-0001", "Date_Cleared"), u"2024-03-31");
    // Bank 8's check of the same number keeps its state.
    EXPECT_EQ(column("CV-0801", "Date_Cleared"), QString());
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Clear Check :  000101 ")});
    EXPECT_TRUE(w->txtCheckNo->text().isEmpty());
    EXPECT_FALSE(w->cmdClear->isEnabled());

    // Looked up again it is cleared: only Cancel Clear is offered.
    ASSERT_TRUE(lookUp(*w, QStringLiteral("000101")));
    EXPECT_FALSE(w->txtCleared->text().isEmpty());
    EXPECT_FALSE(w->cmdClear->isEnabled());
    EXPECT_TRUE(w->cmdCancel->isEnabled());
    w->mnuF1->trigger();   // disabled: nothing
    ui.expectBox(QStringLiteral("Update complete."));
    w->cmdCancel->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(column("CV-0001", "Date_Cleared"), QString());
    EXPECT_EQ(logs().last(), QStringLiteral("Cancel Clear : 000101"));

    // Ignore empties the window; Close ends it.
    ASSERT_TRUE(lookUp(*w, QStringLiteral("000105")));
    w->mnuF3->trigger();
    EXPECT_TRUE(w->txtCheckNo->text().isEmpty());
    EXPECT_TRUE(w->txtPayee->text().isEmpty());
    EXPECT_FALSE(w->cmdCancel->isEnabled());
    EXPECT_EQ(column("CV-0005", "Date_Cleared"), u"2024-03-09");
    w->show();
    w->mnuF12->trigger();
    EXPECT_FALSE(w->isVisible());
}

// The book's "&Cleared Checks Data Entry": a month's last day, or the day
// chosen with the daily clearing; Cancel opens nothing.
TEST_F(CheckClear, TheBookOpensItForAMonthsLastDayOrTheChosenDay)
{
    struct Case {
        bool daily;
        bool cancel;
        const char *expected;   // the clearing date, nullptr: no window
    };
    const std::vector<Case> cases = {{false, false, "2024-02-29"}, {true, false, "2024-03-15"},
                                     {false, true, nullptr}, {true, true, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.daily ? "daily" : "monthly") + (c.cancel ? " cancelled" : ""));
        resetSettings();
        if (c.daily)
            setting("ENABLEDAILYCHECKCLEARING");
        frmCDB book;
        const bool cancel = c.cancel;
        ui.expectModal(QString::fromLatin1(c.daily ? "frmSelectDateBank" : "frmSelectPeriodBank"), [cancel](QDialog *d) {
            auto *b = static_cast<BankDialog *>(d);
            if (cancel) {
                b->cmdOption[1]->click();
                return;
            }
            b->txtBank->setText(QStringLiteral("Harbor Savings"));
            b->BankId = 7;
            b->BankDescription = QStringLiteral("Harbor Savings");
            b->BankAccountCode = QStringLiteral("1020");
            if (auto *p = qobject_cast<frmSelectPeriodBank *>(d))
                p->dtpReportDate->setDate(QDate(2024, 2, 10));
            else
                static_cast<frmSelectDateBank *>(d)->dtpReportDate->setDate(QDate(2024, 3, 15));
            b->cmdOption[0]->click();
        });
        QString seenDate, seenBank, seenAccount, seenLabel;
        if (c.expected)
            ui.expectModal(QStringLiteral("frmCheckClear"), [&](QDialog *d) {
                auto *w = static_cast<frmCheckClear *>(d);
                seenDate = w->ClearingDate;
                seenBank = w->BankId;
                seenAccount = w->txtAccount1->text();
                seenLabel = w->lblDate->text();
                w->cmdClose->click();
            });
        book.item(QStringLiteral("mnuRecon0"))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (c.expected) {
            EXPECT_EQ(seenDate, QString::fromLatin1(c.expected));
            EXPECT_EQ(seenBank, u"7");
            EXPECT_EQ(seenAccount, u"1020");
            EXPECT_EQ(seenLabel, QStringLiteral("Clearing Date: ") + QString::fromLatin1(c.expected));
        }
    }
}

// The screen: a released check looked up and ready to clear.
TEST_F(CheckClear, ScreenWithAReleasedCheckReadyToClear)
{
    auto w = open();
    w->show();
    ASSERT_TRUE(lookUp(*w, QStringLiteral("000101")));
    QApplication::processEvents();
    orltest::expectDrawn(w.get(), QStringLiteral("checks-clear-ready"));
}

} // namespace orltest_test_checks_clear
