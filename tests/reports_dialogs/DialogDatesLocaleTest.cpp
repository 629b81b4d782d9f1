// The date dialogs under a month-first and two day-first workstations: a date
// the program wrote in the workstation's form (the text a range dialog hands
// back after Close, the server's day of the daily-report dialog) opens the
// dialog on that same day, and OK hands back that day.
#include "core/module1.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateMisc.h"
#include "reports/frmSelectDateWType.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modDialogDates.h"
#include "reports/modReports.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogDatesLocaleTest {

using orltest::UiDriver;

const char *const kLocales[] = {"en_US", "en_GB", "fr_FR"};
// Two days whose day and month could be swapped, and one that could not.
const QDate kDays[] = {QDate(2026, 3, 1), QDate(2026, 5, 12), QDate(2026, 1, 31)};

QString iso(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

TEST(DialogDatesLocale, ShortDateTextsOpenTheRangeDialogsOnTheirDay)
{
    orltest::TestDb db{true};
    for (const char *name : kLocales) {
        orltest::LocaleScope locale(name);
        for (const QDate &day : kDays) {
            SCOPED_TRACE(std::string(name) + " " + iso(day).toStdString());
            const QString text = modDialogDates::shortDateText(day);
            // The workstation's form is the one in force, not a fixed one.
            EXPECT_EQ(text, day.toString(std::string(name) == "en_US" ? QStringLiteral("M/d/yyyy")
                                                                       : QStringLiteral("dd/MM/yyyy")));
            UiDriver ui;
            QDate opened[6];
            {
                QString start = text, end;
                frmSelectDate dialog;
                ui.expectModal(QStringLiteral("frmSelectDate"), [&](QDialog *d) {
                    auto *f = static_cast<frmSelectDate *>(d);
                    opened[0] = f->dtpStartDate->date();
                    opened[1] = f->dtpEndDate->date();
                    f->cmdOption0->click();
                });
                EXPECT_TRUE(dialog.ShowDialog(start, end, false));
                EXPECT_EQ(start, iso(day));
                EXPECT_EQ(end, iso(day));
            }
            {
                QString start = text, end = text, type;
                frmSelectDateWType dialog;
                ui.expectModal(QStringLiteral("frmSelectDateWType"), [&](QDialog *d) {
                    auto *f = static_cast<frmSelectDateWType *>(d);
                    opened[2] = f->dtpStartDate->date();
                    opened[3] = f->dtpEndDate->date();
                    f->cmdOption0->click();
                });
                EXPECT_TRUE(dialog.ShowDialog(start, end, type, false));
                EXPECT_EQ(start, iso(day));
            }
            {
                QString start = text, end, user;
                frmSelectDateMisc dialog;
                ui.expectModal(QStringLiteral("frmSelectDateMisc"), [&](QDialog *d) {
                    auto *f = static_cast<frmSelectDateMisc *>(d);
                    opened[4] = f->dtpStartDate->date();
                    opened[5] = f->dtpEndDate->date();
                    f->txtParameter->setText(QStringLiteral("U1"));
                    f->cmdOption0->click();
                });
                EXPECT_TRUE(dialog.ShowDialogUser(start, end, user));
                EXPECT_EQ(start, day.toString(QStringLiteral("MM-dd-yyyy")));
            }
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            for (const QDate &d : opened)
                EXPECT_EQ(d, day);
        }
    }
}

TEST(DialogDatesLocale, TextsHandedBackComeBackAsTheSameDay)
{
    orltest::TestDb db{true};
    for (const char *name : kLocales) {
        SCOPED_TRACE(name);
        orltest::LocaleScope locale(name);
        UiDriver ui;
        // Close hands back today in the workstation's form; handed in again,
        // it opens on today.
        QString start, end;
        frmSelectDate first;
        ui.expectModal(QStringLiteral("frmSelectDate"), [](QDialog *d) { static_cast<frmSelectDate *>(d)->cmdOption1->click(); });
        EXPECT_FALSE(first.ShowDialog(start, end, false));
        QDate reopened;
        frmSelectDate again;
        ui.expectModal(QStringLiteral("frmSelectDate"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectDate *>(d);
            reopened = f->dtpStartDate->date();
            f->cmdOption1->click();
        });
        EXPECT_FALSE(again.ShowDialog(start, end, false));
        EXPECT_EQ(reopened, QDate::currentDate());
        // The one-date dialog's own output opens it on the same day.
        for (const QDate &day : kDays) {
            QString date = iso(day);
            QDate shown;
            frmSelectReportDate one;
            ui.expectModal(QStringLiteral("frmSelectReportDate"), [&](QDialog *d) {
                auto *f = static_cast<frmSelectReportDate *>(d);
                shown = f->dtpReportDate->date();
                f->cmdOption0->click();
            });
            EXPECT_TRUE(one.ShowDialog(date, false));
            EXPECT_EQ(shown, day);
            EXPECT_EQ(date, iso(day));
            // The daily-report dialog reads its pickers' day from the
            // general date text of the server's time.
            const QString general = modReports::GeneralDateText(QDateTime(day, QTime(9, 30)));
            EXPECT_EQ(modDialogDates::pickerDate(general.section(u' ', 0, 0)), day) << general.toStdString();
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

} // namespace orltest_DialogDatesLocaleTest
