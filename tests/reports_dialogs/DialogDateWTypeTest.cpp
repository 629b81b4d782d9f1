// The date range and payable type dialog: today when no dates come in, the
// type list of the site, the refusals of OK (order, and with except today
// any date from the server's day on), and what OK and Close hand back.
#include "core/module1.h"
#include "core/module1_text.h"
#include "reports/frmSelectDateWType.h"
#include "reports/modDialogDates.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogDateWTypeTest {

using orltest::UiDriver;


// Drives frmSelectDateWType through its modal ShowDialog and checks the flag and the three
// by-reference texts it leaves behind. All tests but the last go through show(), which registers a
// callback with the UiDriver, opens the dialog, lets the callback work the live window, and
// returns the outcome in a Shown. A callback has to close the window on every path, because
// ShowDialog returns only then. The type list depends on the global module1::Client, so a test
// sets it before show() and the fixture clears it afterwards.
struct Shown {
    bool result = false;
    QString start, end, type;
};

class DialogDateWType : public ::testing::Test {
protected:
    // Client is global and outlives the fixture. Without the clearing, a site left by one test
    // would change the type list of the next; an empty site gives the ordinary list.
    void TearDown() override { module1::Client.clear(); }

    Shown show(const QString &start, const QString &end, bool exceptToday,
               std::function<void(frmSelectDateWType *)> drive)
    {
        // The type starts as "9", which no test expects back, so a "0" or "-1" in the result must
        // have been written by the dialog and not left over from the input.
        Shown s{false, start, end, QStringLiteral("9")};
        frmSelectDateWType dialog;
        // Registered before ShowDialog because that call blocks until the window closes. The
        // callback captures drive by reference, which holds because the dialog is finished before
        // show() returns. The cast is unchecked, so the name has to belong to this very class.
        ui.expectModal(QStringLiteral("frmSelectDateWType"),
                       [&](QDialog *d) { drive(static_cast<frmSelectDateWType *>(d)); });
        s.result = dialog.ShowDialog(s.start, s.end, s.type, exceptToday);
        // Catches an expected window or message box that never came, which the returned values
        // alone would not show.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return s;
    }
    // Keeps the order of the box, so comparing with a list checks positions too; the positions
    // matter because the type handed back is the index.
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the driver is gone before the
    // database.
    orltest::TestDb db;
    UiDriver ui;
};

TEST_F(DialogDateWType, EmptyDatesOpenOnTodayAndOkHandsBackTodayAndAll)
{
    const QDate today = QDate::currentDate();
    const Shown s = show(QString(), QString(), false, [&](frmSelectDateWType *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Report Date"));
        EXPECT_EQ(f->dtpStartDate->date(), today);
        EXPECT_EQ(f->dtpEndDate->date(), today);
        EXPECT_EQ(f->Label1->text(), QStringLiteral("AP Type"));
        EXPECT_EQ(f->cmbAPType->currentText(), QStringLiteral("All"));
        f->cmdOption0->click();
    });
    EXPECT_TRUE(s.result);
    EXPECT_EQ(s.start, today.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(s.end, s.start);
    // "All" is entry 0 and comes back as the text "0", not as an empty string.
    EXPECT_EQ(s.type, QStringLiteral("0"));
}

// The type handed back is the index in the site's own list, so one number can mean different
// types: 3 is "Prof Fee" in the ordinary list but "Non-Trade" in the split one.
TEST_F(DialogDateWType, TheTypeListFollowsTheSite)
{
    struct Case {
        const char *site;
        QStringList list;
        int pick;
        const char *type;
    };
    const QStringList ordinary{QStringLiteral("All"), QStringLiteral("Trade"), QStringLiteral("Non-Trade"),
                               QStringLiteral("Prof Fee")};
    const QStringList split{QStringLiteral("All"), QStringLiteral("Trade (COD)"), QStringLiteral("Trade (Terms)"),
                            QStringLiteral("Non-Trade"), QStringLiteral("Doctors")};
    const Case cases[] = {
        {"TEST", ordinary, 3, "3"},
        {"", ordinary, 1, "1"},
        {"OXB", split, 4, "4"},
        {"JOVT", split, 2, "2"},
        {"oxb", ordinary, 0, "0"},   // site codes compare exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        // Set before show() constructs the dialog, so the list is filled for this site.
        module1::Client = QString::fromLatin1(c.site);
        const Shown s = show(QStringLiteral("2026-01-05"), QStringLiteral("2026-01-31"), false,
                             [&](frmSelectDateWType *f) {
                                 EXPECT_EQ(items(f->cmbAPType), c.list);
                                 f->cmbAPType->setCurrentIndex(c.pick);
                                 // Qt sends activated only for a choice made by the user, not for
                                 // setCurrentIndex, so the test sends it to stand for a real pick.
                                 emit f->cmbAPType->activated(c.pick);
                                 f->cmdOption0->click();
                             });
        EXPECT_TRUE(s.result);
        EXPECT_EQ(s.type, QString::fromLatin1(c.type));
        EXPECT_EQ(s.start, QStringLiteral("2026-01-05"));
        EXPECT_EQ(s.end, QStringLiteral("2026-01-31"));
    }
}

TEST_F(DialogDateWType, TextTypedIntoTheTypeBoxIsMinusOne)
{
    const Shown s = show(QString(), QString(), false, [&](frmSelectDateWType *f) {
        // Selecting first makes the keys replace "All" instead of being added to it.
        f->cmbAPType->lineEdit()->selectAll();
        QTest::keyClicks(f->cmbAPType->lineEdit(), QStringLiteral("Trade"));
        f->cmdOption0->click();
    });
    EXPECT_TRUE(s.result);
    // "Trade" is also the text of entry 1, yet typing it is not a pick, so the result is "-1" and
    // not "1".
    EXPECT_EQ(s.type, QStringLiteral("-1"));
}

TEST_F(DialogDateWType, OkRefusesAReversedRangeAndWithExceptTodayTheServersDay)
{
    // The refusal goes by the server's day, so the cases are built from ServerDate and not from
    // the workstation's clock.
    const QDate today = module1::ServerDate().date();
    const auto notValid = [](const QDate &d) {
        return QStringLiteral("The date ") + module1::Regional().toString(d, QStringLiteral("dd MMM yyyy")) +
               QStringLiteral(" is not valid for this report. Select a different date.");
    };
    struct Case {
        QDate start, end;
        bool exceptToday;
        QString refusal;   // empty: accepted
        orl::forms::Icon icon;
    };
    // With except today the end date alone can cause the refusal: three days ago to today is
    // refused, yesterday to yesterday passes. Without the flag even a range wholly in the future,
    // today+5 to today+9, is accepted.
    const Case cases[] = {
        {QDate(2026, 3, 2), QDate(2026, 3, 1), false, QStringLiteral("The Start Date must not be greater than End Date."),
         orl::forms::Icon::Exclamation},
        {QDate(2026, 3, 1), QDate(2026, 3, 1), false, QString(), orl::forms::Icon::None},
        {today.addDays(5), today.addDays(9), false, QString(), orl::forms::Icon::None},
        {today, today, true, notValid(today), orl::forms::Icon::Information},
        {today.addDays(-3), today, true, notValid(today), orl::forms::Icon::Information},
        {today.addDays(-1), today.addDays(-1), true, QString(), orl::forms::Icon::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString() + " " + c.end.toString(Qt::ISODate).toStdString());
        // The driver lives for the whole test and keeps the boxes of earlier cases, so each case
        // compares with the count before it.
        const size_t before = ui.boxes().size();
        const Shown s = show(QString(), QString(), c.exceptToday, [&](frmSelectDateWType *f) {
            f->dtpStartDate->setDate(c.start);
            f->dtpEndDate->setDate(c.end);
            // The box must be announced before the click, since it opens while the click is still
            // being handled.
            if (!c.refusal.isEmpty())
                ui.expectBox(c.refusal);
            f->cmdOption0->click();
            // A refusal leaves the window open with the chosen dates intact. The callback then has
            // to close it with cmdOption1, which is why the result below is false.
            if (!c.refusal.isEmpty()) {
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(f->dtpStartDate->date(), c.start);
                f->cmdOption1->click();
            }
        });
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(ui.boxes().size(), before);
            EXPECT_TRUE(s.result);
            EXPECT_EQ(s.start, c.start.toString(QStringLiteral("yyyy-MM-dd")));
            EXPECT_EQ(s.end, c.end.toString(QStringLiteral("yyyy-MM-dd")));
        } else {
            ASSERT_EQ(ui.boxes().size(), before + 1);
            EXPECT_EQ(ui.boxes().back().text, c.refusal);
            EXPECT_EQ(ui.boxes().back().icon, c.icon);
            EXPECT_EQ(ui.boxes().back().title, orl::forms::programTitle());
            EXPECT_FALSE(s.result);
        }
    }
}

TEST_F(DialogDateWType, DatesPassedInAreShownAndCloseEscapeAndTheCloseBoxConfirmNothing)
{
    const std::function<void(frmSelectDateWType *)> ways[] = {
        [](frmSelectDateWType *f) { f->cmdOption1->click(); },
        [](frmSelectDateWType *f) { QTest::keyClick(f, Qt::Key_Escape); },
        [](frmSelectDateWType *f) { f->close(); },
    };
    for (const auto &way : ways) {
        const Shown s = show(QStringLiteral("2024-02-29"), QString(), false, [&](frmSelectDateWType *f) {
            EXPECT_EQ(f->dtpStartDate->date(), QDate(2024, 2, 29));
            // The end was passed empty and takes the start's day, not today. The leap day also
            // shows that the text is read as a real calendar date.
            EXPECT_EQ(f->dtpEndDate->date(), QDate(2024, 2, 29));
            way(f);
        });
        EXPECT_FALSE(s.result);
    }
}

TEST_F(DialogDateWType, EnterInADatePickerMovesOn)
{
    show(QString(), QString(), false, [&](frmSelectDateWType *f) {
        f->dtpStartDate->setFocus();
        // Lets the focus change settle before the key is sent; the second call does the same for
        // the move that Enter causes.
        QApplication::processEvents();
        QTest::keyClick(f->dtpStartDate, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(f->dtpEndDate->hasFocus());
        // Enter must only move on. Had it also pressed OK, the window would be closed by now.
        EXPECT_TRUE(f->isVisible());
        f->cmdOption1->click();
    });
}

TEST_F(DialogDateWType, ADateTextThatIsNoDateEndsTheProgram)
{
    // The dialog is called directly and no window is announced, because the unreadable start text
    // ends in a message and ProgramEnded instead of a dialog to work.
    ui.expectBox(QStringLiteral("Type mismatch"));
    QString start = QStringLiteral("someday"), end, type;
    frmSelectDateWType dialog;
    EXPECT_THROW(dialog.ShowDialog(start, end, type, false), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
}


} // namespace orltest_DialogDateWTypeTest
