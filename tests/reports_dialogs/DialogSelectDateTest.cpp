// The range and the one-date dialogs: defaults, the order refusal, the
// except-today questions against the server's day, and what each hands back
// after OK and after Close.
#include "reports/frmSelectDate.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modDialogDates.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogSelectDateTest {

using orltest::UiDriver;

// The leading space joins this to the date that notValid() puts before it.
const char *kNotValid = " is not valid for this report. Select a different date.";
const char *kProceed = "Do you still want to proceed?";

// Builds the first of the two except-today messages. The date is written as "01 Mar 2026", not in
// the format of the texts the dialogs hand back.
QString notValid(const QDate &d)
{
    return QStringLiteral("The date ") + d.toString(QStringLiteral("dd MMM yyyy")) + QString::fromLatin1(kNotValid);
}

// Gives each test a database for the except-today comparison. The tests take "today" from the
// local clock, so they rely on the database giving the same day.
class DialogSelectDate : public ::testing::Test {
protected:
    orltest::TestDb db{true};
};

// Empty texts come back from Close as today's short date, not empty. The one-date dialog differs
// here: it leaves an empty text empty.
TEST_F(DialogSelectDate, EmptyTextsOpenOnTodayAndCloseHandsThemBack)
{
    UiDriver ui;
    QString start, end;
    frmSelectDate dialog;
    ui.expectModal(QStringLiteral("frmSelectDate"), [](QDialog *d) {
        auto *f = static_cast<frmSelectDate *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Report Date"));
        EXPECT_EQ(f->dtpStartDate->date(), QDate::currentDate());
        EXPECT_EQ(f->dtpEndDate->date(), QDate::currentDate());
        // A date other than today is picked, so that today coming back proves Close drops the
        // pick.
        f->dtpStartDate->setDate(QDate(2026, 1, 1));
        f->cmdOption1->click();
    });
    EXPECT_FALSE(dialog.ShowDialog(start, end, false));
    EXPECT_EQ(start, modDialogDates::shortDateText(QDate::currentDate()));
    EXPECT_EQ(end, start);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Each case sets a range, presses OK once and compares the boxes in order. An accepted range
// closes the dialog; a refused one, or a No, leaves it open.
TEST_F(DialogSelectDate, RangeOrderAndExceptTodayQuestions)
{
    const QDate today = QDate::currentDate();
    const QDate yesterday = today.addDays(-1);
    // One message box: its expected text and the button the driver answers with.
    struct Step {
        const QString box;
        int answer;
    };
    struct Case {
        const char *name;
        QDate start, end;
        bool exceptToday;
        std::vector<Step> boxes;
        bool accepted; // else the dialog stays open and is then closed
    };
    // Each end of the range is compared with today by itself. A range that ends today brings one
    // pair of boxes, message then question; today to today brings two pairs, so four boxes. A
    // range ending yesterday brings none, and neither does today when the flag is off.
    const std::vector<Case> cases = {
        {"same day", QDate(2026, 3, 1), QDate(2026, 3, 1), false, {}, true},
        {"start after end", QDate(2026, 3, 2), QDate(2026, 3, 1), false,
         {{QStringLiteral("The Start Date must not be greater than End Date."), orl::forms::OK}}, false},
        {"ends yesterday", yesterday.addDays(-3), yesterday, true, {}, true},
        {"ends today", yesterday, today, true, {{notValid(today), orl::forms::OK}, {QString::fromLatin1(kProceed), orl::forms::Yes}}, true},
        {"starts today", today, today, true,
         {{notValid(today), orl::forms::OK}, {QString::fromLatin1(kProceed), orl::forms::Yes},
          {notValid(today), orl::forms::OK}, {QString::fromLatin1(kProceed), orl::forms::Yes}}, true},
        {"no to the question", yesterday, today, true,
         {{notValid(today), orl::forms::OK}, {QString::fromLatin1(kProceed), orl::forms::No}}, false},
        {"today without the flag", today, today, false, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UiDriver ui;
        QString start = QStringLiteral("2025-06-01"), end = QStringLiteral("2025-06-02");
        frmSelectDate dialog;
        ui.expectModal(QStringLiteral("frmSelectDate"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectDate *>(d);
            EXPECT_EQ(f->dtpStartDate->date(), QDate(2025, 6, 1));
            f->dtpStartDate->setDate(c.start);
            f->dtpEndDate->setDate(c.end);
            // The whole chain is queued before OK, because that single click runs through all the
            // boxes before it returns.
            for (const Step &s : c.boxes)
                ui.expectBox(s.box, s.answer);
            f->cmdOption0->click();
            QApplication::processEvents();
            EXPECT_EQ(f->isVisible(), !c.accepted);
            // Ends the showing for refused cases, so that ShowDialog can return false.
            if (!c.accepted)
                f->cmdOption1->click();
        });
        const bool result = dialog.ShowDialog(start, end, c.exceptToday);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The loop below indexes both lists by the same i, so their sizes have to agree first.
        ASSERT_EQ(ui.boxes().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(ui.boxes()[i].text, c.boxes[i].box);
            EXPECT_EQ(ui.boxes()[i].title, orl::forms::programTitle());
        }
        EXPECT_EQ(result, c.accepted);
        // OK hands the dates back as "yyyy-MM-dd", the same form they were passed in.
        if (c.accepted) {
            EXPECT_EQ(start, c.start.toString(QStringLiteral("yyyy-MM-dd")));
            EXPECT_EQ(end, c.end.toString(QStringLiteral("yyyy-MM-dd")));
        }
    }
}

// Each block has its own driver and dialog, so the first showing leaves nothing behind for the
// second.
TEST_F(DialogSelectDate, OneDateOpensOnTheTextAndCloseLeavesItAlone)
{
    {
        UiDriver ui;
        QString date = QStringLiteral("2024-02-29");
        frmSelectReportDate dialog;
        ui.expectModal(QStringLiteral("frmSelectReportDate"), [](QDialog *d) {
            auto *f = static_cast<frmSelectReportDate *>(d);
            EXPECT_EQ(f->dtpReportDate->date(), QDate(2024, 2, 29));
            EXPECT_EQ(f->dtpReportDate->displayFormat(), QStringLiteral("MM/dd/yyyy"));
            f->cmdOption0->click();
        });
        EXPECT_TRUE(dialog.ShowDialog(date, false));
        // The picker displays 02/29/2024, but the text handed back keeps the "yyyy-MM-dd" form.
        EXPECT_EQ(date, QStringLiteral("2024-02-29"));
    }
    {
        UiDriver ui;
        QString date;
        frmSelectReportDate dialog;
        ui.expectModal(QStringLiteral("frmSelectReportDate"), [](QDialog *d) {
            auto *f = static_cast<frmSelectReportDate *>(d);
            EXPECT_EQ(f->dtpReportDate->date(), QDate::currentDate());
            f->dtpReportDate->setDate(QDate(2026, 1, 2));
            // Escape comes after a new date was picked, so the empty text checked below shows that
            // the pick was dropped.
            QTest::keyClick(f, Qt::Key_Escape);
        });
        EXPECT_FALSE(dialog.ShowDialog(date, false));
        EXPECT_TRUE(date.isEmpty());
    }
}

// Answers No and then Yes in one showing. The questions must be asked again on the second OK, and
// the date picked must survive the No.
TEST_F(DialogSelectDate, OneDateExceptTodayAsksAndNoKeepsItOpen)
{
    const QDate today = QDate::currentDate();
    UiDriver ui;
    QString date = QStringLiteral("2020-01-01");
    frmSelectReportDate dialog;
    ui.expectModal(QStringLiteral("frmSelectReportDate"), [&](QDialog *d) {
        auto *f = static_cast<frmSelectReportDate *>(d);
        f->dtpReportDate->setDate(today);
        ui.expectBox(notValid(today)).expectBox(QString::fromLatin1(kProceed), orl::forms::No);
        f->cmdOption0->click();
        QApplication::processEvents();
        EXPECT_TRUE(f->isVisible());
        // The second pair is needed because an earlier No is not remembered as an answer.
        ui.expectBox(notValid(today)).expectBox(QString::fromLatin1(kProceed), orl::forms::Yes);
        f->cmdOption0->click();
    });
    EXPECT_TRUE(dialog.ShowDialog(date, true));
    EXPECT_EQ(date, today.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Two presses of OK with two boxes each. The first box of a pair informs, the second asks Yes
    // or No.
    ASSERT_EQ(ui.boxes().size(), 4u);
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Information);
    EXPECT_EQ(ui.boxes()[1].buttons, int(orl::forms::YesNo));
}

} // namespace orltest_DialogSelectDateTest
