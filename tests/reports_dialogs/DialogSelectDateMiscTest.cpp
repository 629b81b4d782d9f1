// The date range and user dialog, driven as a person would: defaults, each
// refusal leaving it open, OK handing back "MM-DD-YYYY" and the trimmed id,
// Close leaving the caller's texts alone.
#include "reports/frmSelectDateMisc.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogSelectDateMiscTest {

using orltest::UiDriver;

// The cast is not checked at run time, so it may be used just on a dialog that was expected under
// the name frmSelectDateMisc.
frmSelectDateMisc *asDialog(QDialog *d)
{
    return static_cast<frmSelectDateMisc *>(d);
}

// Holds the answer and the three texts after the call. The texts are passed by reference, so they
// show both what OK writes and what Close leaves untouched.
struct Shown {
    bool result = false;
    QString start, end, user;
};

// Opens the dialog with the given texts; `drive` acts on it while it is shown.
Shown show(UiDriver &ui, const QString &start, const QString &end, const QString &user,
           std::function<void(frmSelectDateMisc *)> drive)
{
    // The texts start as the caller's own, so a test can tell "left alone" from "written back" by
    // comparing them afterwards.
    Shown s{false, start, end, user};
    frmSelectDateMisc dialog;
    // Queued first, because ShowDialogUser does not return until the dialog closes. For the same
    // reason `drive` has to close it, by an accepted OK, Close, Escape or close().
    ui.expectModal(QStringLiteral("frmSelectDateMisc"), [&](QDialog *d) { drive(asDialog(d)); });
    s.result = dialog.ShowDialogUser(s.start, s.end, s.user);
    return s;
}

// One showing covers both outcomes: the first OK is refused with the focus put in the user field,
// and the second, with a user typed in, is accepted.
TEST(DialogSelectDateMisc, OpensOnTodayAndRefusesABlankUser)
{
    UiDriver ui;
    const QDate today = QDate::currentDate();
    const Shown s = show(ui, QString(), QString(), QString(), [&](frmSelectDateMisc *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Report Date"));
        EXPECT_EQ(f->lblParameter->text(), QStringLiteral("User ID"));
        EXPECT_EQ(f->dtpStartDate->date(), today);
        EXPECT_EQ(f->dtpEndDate->date(), today);
        EXPECT_TRUE(f->txtParameter->text().isEmpty());
        ui.expectBox(QStringLiteral("Please do not leave the field blank."));
        f->cmdOption0->click();
        // Runs the queued events before visibility and focus are read, so the state checked is the
        // settled one.
        QApplication::processEvents();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->txtParameter->hasFocus());
        // The padding tests the trimming: "  U1  " comes back as "U1".
        f->txtParameter->setText(QStringLiteral("  U1  "));
        f->cmdOption0->click();
    });
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Exclamation);
    EXPECT_EQ(ui.boxes()[0].title, orl::forms::programTitle());
    EXPECT_TRUE(s.result);
    // The month comes first and both numbers are padded: 5 March 2026 would be "03-05-2026".
    EXPECT_EQ(s.start, today.toString(QStringLiteral("MM-dd-yyyy")));
    EXPECT_EQ(s.end, s.start);
    EXPECT_EQ(s.user, QStringLiteral("U1"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Runs each case in a new dialog. A refused case must keep the dialog open and the caller's texts
// unchanged; an accepted one must close without a message and write all three.
TEST(DialogSelectDateMisc, RangeChecksAndWhatOkHandsBack)
{
    // When `refusal` is set, `icon` is compared and `userBack` is unused; when it is nullptr, it
    // is the other way round.
    struct Case {
        QDate start, end;
        const char *user;
        const char *refusal; // nullptr: accepted
        orl::forms::Icon icon;
        const char *userBack;
    };
    // The cases sit on the limits. A start one day after the end is refused and an equal start and
    // end is accepted; 12-31-1999 is refused and 01-01-2000 accepted. Three spaces pass and come
    // back as "", since the refusal is for a field with no text at all. "NOSUCHUSER" passes
    // because the dialog does not look the user up.
    const Case cases[] = {
        {QDate(2026, 3, 2), QDate(2026, 3, 1), "U1", "The Start Date must not be greater than End Date.",
         orl::forms::Icon::Exclamation, nullptr},
        {QDate(1999, 12, 31), QDate(2000, 1, 1), "U1",
         "The date 12-31-1999 is not valid for this report. Select a different date.", orl::forms::Icon::Information,
         nullptr},
        {QDate(2000, 1, 1), QDate(2000, 1, 1), "U1", nullptr, orl::forms::Icon::None, "U1"},
        {QDate(2026, 3, 1), QDate(2026, 3, 31), "   ", nullptr, orl::forms::Icon::None, ""},
        {QDate(2026, 3, 1), QDate(2026, 3, 31), "NOSUCHUSER", nullptr, orl::forms::Icon::None, "NOSUCHUSER"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString() + " " + c.user);
        UiDriver ui;
        // These texts differ from every case in both date and format, so an unchanged text cannot
        // be mistaken for one written back.
        const Shown s = show(ui, QStringLiteral("2026-01-05"), QStringLiteral("2026-01-06"), QStringLiteral("OLD"),
                             [&](frmSelectDateMisc *f) {
                                 f->dtpStartDate->setDate(c.start);
                                 f->dtpEndDate->setDate(c.end);
                                 f->txtParameter->setText(QString::fromLatin1(c.user));
                                 if (c.refusal)
                                     ui.expectBox(QString::fromLatin1(c.refusal));
                                 f->cmdOption0->click();
                                 QApplication::processEvents();
                                 if (c.refusal) {
                                     EXPECT_TRUE(f->isVisible());
                                     // A refusal leaves the dialog open, so it is closed here;
                                     // otherwise ShowDialogUser would not return.
                                     f->cmdOption1->click();
                                 }
                             });
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (c.refusal) {
            // A failed ASSERT leaves the whole test, not just this case, and so protects the index
            // below.
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(ui.boxes()[0].icon, c.icon);
            EXPECT_FALSE(s.result);
            EXPECT_EQ(s.start, QStringLiteral("2026-01-05"));
            EXPECT_EQ(s.end, QStringLiteral("2026-01-06"));
            EXPECT_EQ(s.user, QStringLiteral("OLD"));
        } else {
            EXPECT_TRUE(ui.boxes().empty());
            EXPECT_TRUE(s.result);
            // The format changes on the way through: the text passed in was "2026-01-05", but the
            // first of March comes back as "03-01-2026".
            EXPECT_EQ(s.start, c.start.toString(QStringLiteral("MM-dd-yyyy")));
            EXPECT_EQ(s.end, c.end.toString(QStringLiteral("MM-dd-yyyy")));
            EXPECT_EQ(s.user, QString::fromLatin1(c.userBack));
        }
    }
}

// An empty end date opens on the start date, here 29 February 2024 in both pickers. With both
// texts empty, today is used instead, as the first test shows.
TEST(DialogSelectDateMisc, DatesPassedInAreShownAndEscapeLeavesThemAlone)
{
    UiDriver ui;
    const Shown s = show(ui, QStringLiteral("2024-02-29"), QString(), QString(), [&](frmSelectDateMisc *f) {
        EXPECT_EQ(f->dtpStartDate->date(), QDate(2024, 2, 29));
        EXPECT_EQ(f->dtpEndDate->date(), QDate(2024, 2, 29));
        f->txtParameter->setText(QStringLiteral("U1"));
        // Escape counts as Close, so the end text stays empty even though its picker showed a
        // date.
        QTest::keyClick(f, Qt::Key_Escape);
    });
    EXPECT_FALSE(s.result);
    EXPECT_EQ(s.start, QStringLiteral("2024-02-29"));
    EXPECT_TRUE(s.end.isEmpty());
    EXPECT_TRUE(s.user.isEmpty());

    // A second showing starts unconfirmed with an empty user field.
    UiDriver ui2;
    // The dialog can also read the format it hands back, month first: "03-02-2026" is 2 March.
    const Shown t = show(ui2, QStringLiteral("03-01-2026"), QStringLiteral("03-02-2026"), QString(),
                         [&](frmSelectDateMisc *f) {
                             EXPECT_EQ(f->dtpStartDate->date(), QDate(2026, 3, 1));
                             EXPECT_EQ(f->dtpEndDate->date(), QDate(2026, 3, 2));
                             f->close();
                         });
    EXPECT_FALSE(t.result);
    EXPECT_EQ(t.start, QStringLiteral("03-01-2026"));
}

// Return must move from the start picker to the end picker and must not press OK. With the user
// field empty, OK would also bring a message that nobody expects here.
TEST(DialogSelectDateMisc, EnterInADatePickerMovesOn)
{
    UiDriver ui;
    show(ui, QString(), QString(), QString(), [&](frmSelectDateMisc *f) {
        f->dtpStartDate->setFocus();
        // Lets the focus arrive in the start picker before the key is sent.
        QApplication::processEvents();
        QTest::keyClick(f->dtpStartDate, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(f->dtpEndDate->hasFocus());
        EXPECT_TRUE(f->isVisible());
        f->cmdOption1->click();
    });
    EXPECT_TRUE(ui.done());
}

// No window is expected, just the error box. The bad text raises ProgramEnded out of
// ShowDialogUser, and the driver records that the program ended.
TEST(DialogSelectDateMisc, ADateTextThatIsNoDateEndsTheProgram)
{
    UiDriver ui;
    ui.expectBox(QStringLiteral("Type mismatch"));
    QString start = QStringLiteral("not a date"), end, user;
    frmSelectDateMisc dialog;
    EXPECT_THROW(dialog.ShowDialogUser(start, end, user), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
}

} // namespace orltest_DialogSelectDateMiscTest
