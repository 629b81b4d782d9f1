// The month and month-range dialogs: what they open on, what "&Ok"/"OK"
// hands back as "yyyyMM", and Cancel or the close box handing back the
// caller's texts as passed.
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectPeriodRange.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogSelectPeriodTest {

using orltest::UiDriver;

// Covers what the picker opens on together with each way to close it. After Cancel or the close
// box, the text must equal what was passed in.
TEST(DialogSelectPeriod, OpensOnThePeriodOrThisMonthAndAnswers)
{
    const QString thisMonth = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    struct Case {
        const char *in;
        QDate shown;
        int button; // 0 Ok, 1 Cancel, -1 close box
        bool result;
        QString out;
    };
    // An empty text opens on today's full date, while a period opens on the first of its month:
    // "202402" shows 1 February 2024.
    const Case cases[] = {
        {"", QDate::currentDate(), 0, true, thisMonth},
        {"202402", QDate(2024, 2, 1), 0, true, QStringLiteral("202402")},
        {"202611", QDate(2026, 11, 1), 1, false, QStringLiteral("202611")},
        {"202611", QDate(2026, 11, 1), -1, false, QStringLiteral("202611")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.in) + " button " + std::to_string(c.button));
        UiDriver ui;
        frmSelectPeriod dialog;
        QString period = QString::fromLatin1(c.in);
        ui.expectModal(QStringLiteral("frmSelectPeriod"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectPeriod *>(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Report Period"));
            EXPECT_EQ(f->dtpReportDate->date(), c.shown);
            EXPECT_EQ(f->dtpReportDate->displayFormat(), QStringLiteral("MMM yyyy"));
            // The button number is used directly as the index into cmdOption, so -1 must take the
            // other branch.
            if (c.button >= 0)
                f->cmdOption[c.button]->click();
            else
                f->close();
        });
        EXPECT_EQ(dialog.ShowDialog(period), c.result);
        EXPECT_EQ(period, c.out);
        EXPECT_TRUE(ui.done());
    }
}

// The day of the month is dropped: 17 December 2025 comes back as "202512".
TEST(DialogSelectPeriod, OkHandsBackTheChosenMonth)
{
    UiDriver ui;
    frmSelectPeriod dialog;
    QString period;
    ui.expectModal(QStringLiteral("frmSelectPeriod"), [](QDialog *d) {
        auto *f = static_cast<frmSelectPeriod *>(d);
        f->dtpReportDate->setDate(QDate(2025, 12, 17));
        f->cmdOption[0]->click();
    });
    EXPECT_TRUE(dialog.ShowDialog(period));
    EXPECT_EQ(period, QStringLiteral("202512"));
}

// Unlike the single-month dialog, this one opens on today even though periods are passed in. It
// also does not compare the two months, so a start after the end is accepted.
TEST(DialogSelectPeriodRange, OpensOnThisMonthAndHandsBackTheMonthsInAnyOrder)
{
    UiDriver ui;
    frmSelectPeriodRange dialog;
    QString start = QStringLiteral("202401"), end = QStringLiteral("202402");
    ui.expectModal(QStringLiteral("frmSelectPeriodRange"), [](QDialog *d) {
        auto *f = static_cast<frmSelectPeriodRange *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Period"));
        EXPECT_EQ(f->fraPeriod->title(), QStringLiteral("Report Range"));
        EXPECT_EQ(f->lblRep[0]->text(), QStringLiteral("Starting Month"));
        EXPECT_EQ(f->lblRep[1]->text(), QStringLiteral("Ending Month"));
        EXPECT_EQ(f->dtpStart->date(), QDate::currentDate());
        EXPECT_EQ(f->dtpEnd->date(), QDate::currentDate());
        // These controls exist in the dialog but take no part in choosing the months: the entity
        // box and its label are hidden, and the fourth button is disabled.
        EXPECT_FALSE(f->txtEntity->isVisible());
        EXPECT_FALSE(f->lblRep[2]->isVisible());
        EXPECT_FALSE(f->cmdOption[3]->isEnabled());
        // May before February puts the range in reverse, and the 31st shows that the day plays no
        // part: the results are "202605" and "202602".
        f->dtpStart->setDate(QDate(2026, 5, 31));
        f->dtpEnd->setDate(QDate(2026, 2, 1));
        f->cmdOption[0]->click();
    });
    EXPECT_TRUE(dialog.ShowDialog(start, end));
    EXPECT_EQ(start, QStringLiteral("202605"));
    EXPECT_EQ(end, QStringLiteral("202602"));
}

// Runs the same showing twice, once for each way of backing out.
TEST(DialogSelectPeriodRange, CancelAndEscapeHandBackWhatWasPassed)
{
    for (bool escape : {false, true}) {
        UiDriver ui;
        frmSelectPeriodRange dialog;
        QString start = QStringLiteral("202401"), end = QStringLiteral("202402");
        ui.expectModal(QStringLiteral("frmSelectPeriodRange"), [escape](QDialog *d) {
            auto *f = static_cast<frmSelectPeriodRange *>(d);
            // A changed start month makes the check meaningful: "202401" afterwards means that the
            // pick of January 2020 was dropped.
            f->dtpStart->setDate(QDate(2020, 1, 1));
            if (escape)
                QTest::keyClick(f, Qt::Key_Escape);
            else
                f->cmdOption[1]->click();
        });
        EXPECT_FALSE(dialog.ShowDialog(start, end));
        EXPECT_EQ(start, QStringLiteral("202401"));
        EXPECT_EQ(end, QStringLiteral("202402"));
    }
}

} // namespace orltest_DialogSelectPeriodTest
