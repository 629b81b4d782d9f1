// The detailed general ledger printed from the General Ledger window: which
// accounts its template lists for the account the report options hand it.
#include "ledger/LedgerFixture.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectPeriodAccountCstCtr.h"
#include "reports/modReports.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace orltest_test_gl_detailed_report {

using orltest_ledger::LedgerTest;

class GLDetailedReport : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        LedgerTest::TearDown();
    }
};

// "ALL" is one of the account values the report is run with; it and an empty
// account list every account, a code only its own lines.
TEST_F(GLDetailedReport, AllOrNoAccountListsEveryAccountACodeOnlyItsOwn)
{
    struct Case {
        const char *account;
        bool cash, payable, expense;
    };
    const Case cases[] = {{"", true, true, true}, {"ALL", true, true, true}, {"5020", false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        frmGL w;
        QString text;
        ui.expectModal(QStringLiteral("frmSelectPeriodAccountCstCtr"), [&](QDialog *d) {
            auto *f = static_cast<frmSelectPeriodAccountCstCtr *>(d);
            f->dtpStart->setDate(QDate(2024, 2, 1));
            f->dtpEnd->setDate(QDate(2024, 3, 1));
            f->txtAccount->setText(QString::fromLatin1(c.account));
            f->OKButton->click();
        });
        ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
            text = static_cast<frmReportViewer *>(d)->CRViewer1->document().text().simplified();
            d->reject();
        });
        w.item(QStringLiteral("mnuGLDetailed"))->trigger();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("1010 - Cash in Bank")), c.cash) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("2010 - Accounts Payable")), c.payable) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("5020 - Supplies Expense")), c.expense) << text.toStdString();
        // February's and March's lines of the expense, to the cent; January's opening is outside.
        EXPECT_TRUE(text.contains(QStringLiteral("Total 5020 1,570.74"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Opening cash")));
    }
    EXPECT_TRUE(ui.boxes().empty());
}

} // namespace orltest_test_gl_detailed_report
