// The three chart-of-accounts printouts open as the chart window opens them
// (three values by position) and print the demo chart's rows.
#include "core/module1.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_coa_printouts {


// Opens each chart printout through module1, renders it against the test database and looks for
// texts that must or must not be in it. The report goes by way of the global CurrentReport, so
// each round has to clear it for the next.
TEST(CoaPrintouts, EachTemplateRendersTheChart)
{
    orltest::TestDb db(true);
    orltest::UiDriver ui;
    orl::forms::setBackend(&ui);
    QTemporaryDir program;
    // Templates are looked for in a folder named Reports under the program folder, so a temporary
    // folder gets a link of that name to the real ones.
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program.filePath(QStringLiteral("Reports"))));
    modReports::SetProgramFolder(program.path());
    module1::Company = QStringLiteral("Saint Aldric Medical Center");
    module1::Address1 = QStringLiteral("14 Harbor Road, Calderon City");

    struct Case { const char *file, *present, *absent; };
    // A null in the last column means nothing is checked for absence; the income list must leave
    // out Vouchers Payable, which the full list shows.
    const Case cases[] = {
        {"AcctCodes.rpt", "[REVRB] Room and Board", nullptr},
        {"AcctCodesList.rpt", "Vouchers Payable", nullptr},
        {"AcctCodesIncome.rpt", "Laboratory Fees", "Vouchers Payable"},
    };
    for (const Case &c : cases) {
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(c.file)),
                                {module1::Company, module1::Address1, QStringLiteral("Acct")});
        ASSERT_TRUE(module1::CurrentReport) << c.file;
        const QString text = module1::CurrentReport->render(db.cn()).text();
        EXPECT_TRUE(text.contains(QStringLiteral("Saint Aldric Medical Center"))) << c.file;
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.present))) << c.file << "\n" << text.left(800).toStdString();
        if (c.absent) {
            EXPECT_FALSE(text.contains(QString::fromLatin1(c.absent))) << c.file;
        }
        // Without this, a round that failed to open its report would pass the check on the
        // previous one.
        module1::CurrentReport.reset();
    }
    modReports::SetProgramFolder(QString());
    orl::forms::setBackend(nullptr);
}


} // namespace orltest_test_coa_printouts
