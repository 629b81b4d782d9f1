// A picture of the report viewer showing the journal vouchers' detailed
// book over the demo batches, printed from the book window as a person
// would: kept as a PNG when ORL_SCREENSHOT_DIR names a folder (run under
// Xvfb for the desktop's own look).
#include "books/journals/frmGeneral.h"
#include "books/periods/frmEntPeriod.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"
#include "support/Screens.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

// Declared at global scope: inside the namespace below, the same line would name a different
// function and the call would not link.
void orl_register_books_rptPeriodBooks();

namespace orltest_test_journal_reports_screens {

// The dialogs are modal, so each handler is queued before the click that opens its dialog: the
// menu click runs the outer handler, whose cmdOption0_Click runs the inner one. The caption and
// text are carried out in variables and checked once both dialogs are closed.
TEST(JournalReportsScreens, ViewerShowsTheDemoJournalVouchers)
{
    orltest::TestDb db(true);
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    orl_register_books_rptPeriodBooks();
    clsUserAccess access;
    module1::UserAccess = &access;
    frmEntPeriod::UserRights = [] { return QStringLiteral("S"); };
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    module1::BookCode = QStringLiteral("JV");
    module1::BookTitle = QStringLiteral("Journal Vouchers Book");
    module1::BookHeaderTable = QStringLiteral("JV");
    module1::BookDetailTable = QStringLiteral("JVDT");
    frmGeneral book;
    QString caption, text;
    ui.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
        auto *w = static_cast<frmEntPeriod *>(d);
        const QDate today = QDate::currentDate();
        // Day 1 is valid in any month and keeps the period on the month of the run: a run on May
        // 17 asks for May 1.
        w->dtpPeriod->setDate(QDate(today.year(), today.month(), 1));
        ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *v) {
            caption = v->windowTitle();
            text = module1::CurrentReport->render(db.cn()).text();
            // A maximized window would not keep the fixed size, and the picture would then vary
            // with the screen.
            v->setWindowState(Qt::WindowNoState);
            v->resize(1280, 900);
            v->show();
            QApplication::processEvents();
            orltest::expectDrawn(v, QStringLiteral("journal-jv-detailed"));
            v->reject();
        });
        w->cmdOption0_Click();
        // The print may leave the period dialog open; it is closed here so that the menu click can
        // return.
        if (w->isVisible())
            w->cmdOption1_Click();
    });
    book.mnuReport1_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(caption, QStringLiteral("JV Detailed"));
    const QString shown = text.simplified();
    EXPECT_TRUE(shown.contains(QStringLiteral("JV DETAILED"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("000001"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("6610 Light, Power and Water"))) << shown.toStdString();
    module1::CurrentReport.reset();
    modReports::SetProgramFolder(QString());
    // The pointer is global and access is a local, so it would dangle once the test returns.
    module1::UserAccess = nullptr;
}

} // namespace orltest_test_journal_reports_screens
