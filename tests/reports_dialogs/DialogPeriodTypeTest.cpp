// The period range and batch type dialog of the batch register: months in
// and out as "yyyyMM", the type list only in the journal-voucher book, and
// Cancel handing back the caller's periods with no type.
#include "core/module1.h"
#include "reports/frmSelectPeriodRangeType.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogPeriodTypeTest {

using orltest::UiDriver;


// Carries one run of the dialog back to the test. ShowDialog takes the three texts by reference,
// so after show() they hold whatever the dialog left in them, and result is its answer. The tests
// compare both, because a cancelled run also has to be judged by its texts.
struct Shown {
    bool result = false;
    QString start, end, type;
};

class DialogPeriodType : public ::testing::Test {
protected:
    // BookCode is a global that outlives the fixture, so without this the next test would start in
    // the book of the last one.
    void TearDown() override { module1::BookCode.clear(); }

    // The book is set before the dialog is constructed. drive runs while ShowDialog is still on
    // the stack, so it has to end the dialog itself, by a button, Escape or close().
    Shown show(const QString &book, const QString &start, const QString &end,
               std::function<void(frmSelectPeriodRangeType *)> drive)
    {
        module1::BookCode = book;
        // "stale" plays a type left over from an earlier call: a test that expects an empty type
        // passes only if the dialog overwrites it.
        Shown s{false, start, end, QStringLiteral("stale")};
        frmSelectPeriodRangeType dialog;
        // Registered before ShowDialog, because that call does not return until the dialog has
        // ended.
        ui.expectModal(QStringLiteral("frmSelectPeriodRangeType"),
                       [&](QDialog *d) { drive(static_cast<frmSelectPeriodRangeType *>(d)); });
        s.result = dialog.ShowDialog(s.start, s.end, s.type);
        // EXPECT and not ASSERT, since show() returns a value and a gtest ASSERT compiles only in
        // a function returning void.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return s;
    }

    UiDriver ui;
};

TEST_F(DialogPeriodType, OpensOnTheMonthsPassedAndOkHandsThemBack)
{
    const Shown s = show(QStringLiteral("CR"), QStringLiteral("202403"), QStringLiteral("202403"),
                         [](frmSelectPeriodRangeType *f) {
                             EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Period"));
                             EXPECT_EQ(f->dtpStart->date(), QDate(2024, 3, 1));
                             // Both pickers were given 202403, yet the start stands on the first
                             // day of the month and the end on the last, so the pair spans 1 to 31
                             // March.
                             EXPECT_EQ(f->dtpEnd->date(), QDate(2024, 3, 31));
                             EXPECT_EQ(f->dtpStart->displayFormat(), QStringLiteral("MMM yyyy"));
                             EXPECT_FALSE(f->cboBatchType->isVisible());
                             EXPECT_FALSE(f->lblBatchType->isVisible());
                             f->cmdOption[3]->click();   // Help does nothing
                             EXPECT_TRUE(f->isVisible());
                             f->cmdOption[0]->click();
                         });
    EXPECT_TRUE(s.result);
    EXPECT_EQ(s.start, QStringLiteral("202403"));
    EXPECT_EQ(s.end, QStringLiteral("202403"));
    EXPECT_TRUE(s.type.isEmpty());
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DialogPeriodType, TheJournalBookChoosesABatchType)
{
    struct Case {
        int pick;   // -1: left as it opened
        const char *type;
    };
    // The list opens on "(ALL TRANSACTIONS)", so leaving it alone (-1) and picking the third entry
    // (2) both give an empty type. Entry 0 gives "JV" and entry 1 gives "YE".
    const Case cases[] = {{-1, ""}, {0, "JV"}, {1, "YE"}, {2, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pick);
        const Shown s = show(QStringLiteral("JV"), QStringLiteral("202401"), QStringLiteral("202402"),
                             [&](frmSelectPeriodRangeType *f) {
                                 EXPECT_TRUE(f->cboBatchType->isVisible());
                                 ASSERT_EQ(f->cboBatchType->count(), 3);
                                 EXPECT_EQ(f->cboBatchType->itemText(0), QStringLiteral("GENERAL JOURNAL"));
                                 EXPECT_EQ(f->cboBatchType->itemText(1), QStringLiteral("YEAR END ADJUSTMENT"));
                                 EXPECT_EQ(f->cboBatchType->currentText(), QStringLiteral("(ALL TRANSACTIONS)"));
                                 EXPECT_FALSE(f->cboBatchType->isEditable());
                                 if (c.pick >= 0)
                                     f->cboBatchType->setCurrentIndex(c.pick);
                                 f->cmdOption[0]->click();
                             });
        EXPECT_TRUE(s.result);
        EXPECT_EQ(s.type, QString::fromLatin1(c.type));
        EXPECT_EQ(s.start, QStringLiteral("202401"));
        EXPECT_EQ(s.end, QStringLiteral("202402"));
    }
    // An opening from another book after a journal-voucher one has no type.
    const Shown other = show(QStringLiteral("AR"), QStringLiteral("202401"), QStringLiteral("202401"),
                             [](frmSelectPeriodRangeType *f) { f->cmdOption[0]->click(); });
    EXPECT_TRUE(other.type.isEmpty());
}

TEST_F(DialogPeriodType, MonthsChosenGoBackAsChosenInAnyOrder)
{
    const Shown s = show(QStringLiteral("CR"), QStringLiteral("202401"), QStringLiteral("202401"),
                         [](frmSelectPeriodRangeType *f) {
                             // The days 17 and 3 are dropped on the way out: 17 November 2025
                             // becomes 202511 and 3 February 2025 becomes 202502. The start is
                             // then later than the end, and OK still accepts the pair.
                             f->dtpStart->setDate(QDate(2025, 11, 17));
                             f->dtpEnd->setDate(QDate(2025, 2, 3));
                             f->cmdOption[0]->click();
                         });
    EXPECT_TRUE(s.result);
    EXPECT_EQ(s.start, QStringLiteral("202511"));
    EXPECT_EQ(s.end, QStringLiteral("202502"));
}

TEST_F(DialogPeriodType, CancelEscapeAndTheCloseBoxKeepTheCallersPeriods)
{
    const std::function<void(frmSelectPeriodRangeType *)> ways[] = {
        [](frmSelectPeriodRangeType *f) { f->cmdOption[1]->click(); },
        [](frmSelectPeriodRangeType *f) { QTest::keyClick(f, Qt::Key_Escape); },
        [](frmSelectPeriodRangeType *f) { f->close(); },
    };
    for (const auto &way : ways) {
        const Shown s = show(QStringLiteral("JV"), QStringLiteral("202405"), QStringLiteral("202406"),
                             [&](frmSelectPeriodRangeType *f) {
                                 // Both a month and the type are changed before leaving, so the
                                 // caller's 202405 surviving shows that the edit was dropped and
                                 // not just that nothing happened. With OK, entry 1 would have
                                 // given "YE".
                                 f->dtpStart->setDate(QDate(2020, 1, 1));
                                 f->cboBatchType->setCurrentIndex(1);
                                 way(f);
                             });
        EXPECT_FALSE(s.result);
        EXPECT_EQ(s.start, QStringLiteral("202405"));
        EXPECT_EQ(s.end, QStringLiteral("202406"));
        EXPECT_TRUE(s.type.isEmpty());
    }
}

TEST_F(DialogPeriodType, APeriodThatIsNoPeriodEndsTheProgram)
{
    // show() is not used here: it expects a modal dialog to be driven, while this call ends in an
    // exception before there is anything to drive.
    module1::BookCode = QStringLiteral("CR");
    frmSelectPeriodRangeType dialog;
    // "2024" lacks the two month digits of yyyyMM. The end is a good period, so the message can
    // only be about the start.
    QString start = QStringLiteral("2024"), end = QStringLiteral("202401"), type;
    ui.expectBox(QStringLiteral("Period \u00AB2024\u00BB is not valid."));
    EXPECT_THROW(dialog.ShowDialog(start, end, type), orl::forms::ProgramEnded);
    EXPECT_TRUE(ui.programEnded());
    // ASSERT, because boxes()[0] below must not be read from an empty list.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
}


} // namespace orltest_DialogPeriodTypeTest
