#pragma once
// What the tests of the check windows share: the book's fixture with two
// banks and a handful of checks in the states the windows tell apart, the
// bank listing answered by a pick, and the report viewer recorded.
#include "books/test_cdb_fixture.h"
#include "controls/SearchListing.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "support/TestMoney.h"
#include "core/module1_text.h"
#include "reports/modReports.h"
#include "platform/report/Render.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>

namespace orltest_checks {

// Amounts in ten-thousandths. Bank 7 (GL 1020, next check 106) holds:
// 000101 released to its payee, 000102 not released (payee with an
// apostrophe), 000103 cancelled, 000104 posted, 000105 released and cleared;
// bank 8 (GL 1030) holds its own 000101 and 000201.
inline const char *kChecks = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1020', 'Cash in Bank - Harbor', 'AS'),
 ('1030', 'Cash in Bank - Summit', 'AS');
INSERT INTO BANK (BankId, Description, Acct, CheckNo, Status) VALUES
 (7, 'Harbor Savings', '1020', 106, 'A'), (8, 'Summit Bank', '1030', 202, 'A');
INSERT INTO CDB (CVNo, CVDate, Payee, Period, BankID, CVAmt) VALUES
 ('CV-0001', '2024-03-05', 'Medisupply Trading', '202403', 7, 12345000),
 ('CV-0002', '2024-03-06', 'O''Brien Supplies', '202403', 7, 5000000),
 ('CV-0003', '2024-03-06', 'Cancelled Payee', '202403', 7, 1000000),
 ('CV-0004', '2024-03-07', 'Posted Payee', '202403', 7, 2000000),
 ('CV-0005', '2024-03-08', 'Cleared Payee', '202403', 7, 3000000),
 ('CV-0801', '2024-03-05', 'Summit Payee', '202403', 8, 4000000),
 ('CV-0802', '2024-03-05', 'Summit Other', '202403', 8, 4500000);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('AP-0001', 'CV-0001', 10000000),
 ('AP-0002', 'CV-0001', 2345000), ('AP-0009', 'CV-0002', 5000000);
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Date_Prepared, Payee, Amount, BankId, GlBank, Posted, Cancelled,
 Date_Cleared, Released) VALUES
 ('CV-0001', '000101', '2024-03-05', '2024-03-05', 'Medisupply Trading', 12345000, 7, '1020', 0, 0, NULL, 1),
 ('CV-0002', '000102', '2024-03-06', '2024-03-06', 'O''Brien Supplies', 5000000, 7, '1020', 0, 0, NULL, 0),
 ('CV-0003', '000103', '2024-03-06', '2024-03-06', 'Cancelled Payee', 1000000, 7, '1020', 0, 1, NULL, 0),
 ('CV-0004', '000104', '2024-03-07', '2024-03-07', 'Posted Payee', 2000000, 7, '1020', 1, 0, NULL, 0),
 ('CV-0005', '000105', '2024-03-08', '2024-03-08', 'Cleared Payee', 3000000, 7, '1020', 0, 0, '2024-03-09', 1),
 ('CV-0801', '000101', '2024-03-05', '2024-03-05', 'Summit Payee', 4000000, 8, '1030', 0, 0, NULL, 1),
 ('CV-0802', '000201', '2024-03-05', '2024-03-05', 'Summit Other', 4500000, 8, '1030', 0, 0, NULL, 0);
INSERT INTO CheckOR (CVNo, CheckNo, BankId, ORNo, Receivedby, ORDate) VALUES
 ('CV-0001', '000101', 7, 'OR-5501', 'JUAN DELA PAZ', '2024-03-07 10:30:00'),
 ('CV-0005', '000105', 7, 'OR-5502', 'MARIA SANTOS', '2024-03-08 09:00:00'),
 ('CV-0801', '000101', 8, 'OR-8801', 'PEDRO REYES', '2024-03-06 14:00:00');
)SQL";

class ChecksTest : public orltest_cdb::CDBTest {
protected:
    void SetUp() override
    {
        CDBTest::SetUp();
        db.exec(QString::fromLatin1(kChecks));
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        CDBTest::TearDown();
    }
    qint64 checkId(const char *cv) const
    {
        return const_cast<orltest::TestDb &>(db)
            .scalar(QStringLiteral("SELECT CheckId FROM CHECKS WHERE CVNo = ?"), {QString::fromLatin1(cv)})
            .toLongLong();
    }
    QString column(const char *cv, const char *col)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM CHECKS WHERE CVNo = ?").arg(QString::fromLatin1(col)),
                         {QString::fromLatin1(cv)});
    }
    QStringList logs()
    {
        QStringList out;
        orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT Activity FROM tbUserLogs ORDER BY LogID"));
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Activity"));
        return out;
    }
    // The next modal window is the bank listing; the bank of `id` is picked,
    // or the listing cancelled for 0.
    void expectBankListing(int id)
    {
        ui.expectModal(QStringLiteral("frmSearch"), [id](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            EXPECT_EQ(s->SearchCaption, QStringLiteral("Bank Accounts"));
            QApplication::processEvents();
            for (int r = 1; id != 0 && r < s->gridRows(); ++r)
                if (s->cell(r, 2) == QString::number(id)) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            if (id != 0)
                ADD_FAILURE() << "bank not listed: " << id;
            s->cmdCancel->click();
        });
    }
    // The next modal window is the check listing of a number several checks
    // share; the check of voucher `cv` is picked.
    void expectCheckListing(const char *cv)
    {
        const QString key = QString::number(checkId(cv));
        ui.expectModal(QStringLiteral("frmSearchCheck"), [key](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            QApplication::processEvents();
            for (int r = 1; r < s->gridRows(); ++r)
                if (s->cell(r, 2) == key) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            ADD_FAILURE() << "check not listed: " << key.toStdString();
            s->cmdCancel->click();
        });
    }
    struct Viewed {
        QString caption, file;
        QVariantMap values;   // by parameter name
        QStringList ordered;  // in the template's order
        bool groupTree = false;
        QString text;         // the rendered document
    };
    // The next modal window is the viewer; what it shows is recorded.
    void expectViewer(std::vector<Viewed> &into)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [this, &into](QDialog *d) {
            Viewed v;
            v.caption = d->windowTitle();
            v.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            for (const auto &p : module1::CurrentReport->ParameterFields())
                if (p.HasCurrentValue()) {
                    v.values.insert(p.ParameterFieldName, p.value());
                    v.ordered << p.value().toString();
                }
            v.groupTree = static_cast<frmReportViewer *>(d)->ShowGroupTree;
            v.text = module1::CurrentReport->render(db.cn()).text().simplified();
            into.push_back(v);
            d->reject();
        });
    }
};

} // namespace orltest_checks
