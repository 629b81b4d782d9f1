// The copy of a hospital day into the receivable or cash receipts book when
// an account the day's audit names was deleted from the chart since the
// hospital's system recorded it: the copy refuses, naming the account, and
// writes nothing, so that no batch holds a line the month's closing would
// refuse.
#include "books/JournalsFixture.h"
#include "books/journals/frmGeneral.h"
#include "reports/frmSelectReportDate.h"

#include <QDateEdit>
#include <QPushButton>

namespace orltest_test_journals_hospital_codes {

using orltest_journals::JournalsTest;

const char *kDay = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('1100', 'Accounts Receivable - In-Patients'),
 ('4200', 'Pharmacy Sales');
UPDATE SYS SET ARBatch = 124, CRBBatch = 10;
INSERT INTO REPORTS.tbRepAuditTrail (ReportDate, PatientType, TransNo, PatientName, Acct, GLAccountName, Debit, Credit) VALUES
 ('2024-07-09', 'I', 'CS-2', 'Lim, Bo', '1100', 'Accounts Receivable - In-Patients', 50000, 0),
 ('2024-07-09', 'I', 'CS-2', 'Lim, Bo', '4200', 'Pharmacy Sales', 0, 50000);
INSERT INTO REPORTS.tbRepCashAudit (ReportDate, ORNo, Cashier, Payor, Acct, GLAccountName, Debit, Credit) VALUES
 ('2024-07-09', '0001', 'CASHIER 1', 'Lim, Bo', '1010', 'Cash on Hand', 50000, 0),
 ('2024-07-09', '0001', 'CASHIER 1', 'Lim, Bo', '1100', 'Accounts Receivable - In-Patients', 0, 50000);
)SQL";

class JournalsHospitalCodes : public JournalsTest {
protected:
    void SetUp() override
    {
        JournalsTest::SetUp();
        db.exec(QString::fromLatin1(kDay));
    }
};

// Row = (book, the account deleted) -> the refusal; nothing copied.
TEST_F(JournalsHospitalCodes, ADayNamingAnAccountOffTheChartIsNotCopied)
{
    struct Case {
        const char *book, *account, *header, *detail;
    };
    const Case cases[] = {{"AR", "4200", "AR", "ARDT"}, {"CR", "1010", "CRB", "CRBDT"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.book);
        book(c.book);
        db.cn().Execute(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = ?"), {QString::fromLatin1(c.account)});
        const QString counters = db.scalar(QStringLiteral("SELECT ARBatch || '/' || CRBBatch FROM SYS"));
        frmGeneral w;
        ui.expectModal(QStringLiteral("frmSelectReportDate"), [](QDialog *d) {
            auto *s = static_cast<frmSelectReportDate *>(d);
            s->dtpReportDate->setDate(QDate(2024, 7, 9));
            s->cmdOption0->click();
        });
        ui.expectBox(QStringLiteral("Account ") + QString::fromLatin1(c.account) +
                     QStringLiteral(" is not in the chart of accounts"));
        if (QLatin1String(c.book) == u"AR")
            w.HospitalPost(QStringLiteral("I"));
        else
            w.mnuCRCopy_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.header))), u"0");
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.detail))), u"0");
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARBatch || '/' || CRBBatch FROM SYS")), counters);
    }
}

} // namespace orltest_test_journals_hospital_codes
