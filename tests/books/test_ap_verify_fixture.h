#pragma once
// What the tests of verifying, posting, cancelling and printing AP vouchers
// share: four vouchers and a credit memo across an open and a closed month,
// one invoice with a check and a journal batch that paid part of it.
#include "APVoucherFixture.h"

#include "core/module1.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"

#include <QFileInfo>

namespace orltest_apverify {

// Lines go in before their headers: the books take no line for a posted or
// cancelled voucher or one of a closed month.
inline const char *const kAPVerifyBooks = R"SQL(
INSERT INTO PERIODS (Period, PD_Start, PD_END) VALUES ('202602', '2026-02-01', '2026-02-28');
INSERT INTO AP2 (Voucher, PrintVoucher) VALUES ('000101', 'AP-2026-03-001'), ('000102', 'AP-2026-03-002');
INSERT INTO APDT (Voucher, SeqNo, Code, Description, Debit, Credit, Period) VALUES
  ('000101', 1, '5101', 'OFFICE SUPPLIES', 10000000, 0, '202603'),
  ('000101', 2, '2010', 'VOUCHERS PAYABLE', 0, 10000000, '202603');
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, SeqNo, Source) VALUES
  ('000101', 'V001', 'SI-123', '2026-03-04', 10000000, 1, 'AP'),
  ('000102', 'V001', 'SI-9_9', '2026-03-04', 5000000, 1, 'AP'),
  ('000104', 'V002', 'SI-234', '2026-03-04', 1000000, 1, 'AP');
INSERT INTO AP (Voucher, VendorID, Payee, Particular, VoucherDate, Amount, Period, TermsID, APType, TransDate, FromRr) VALUES
  ('000101', 'V001', 'ACME SUPPLY', 'OFFICE SUPPLIES', '2026-03-05', 10000000, '202603', 30, 1, '2026-03-05 09:00:00', 1),
  ('000102', 'V001', 'ACME SUPPLY', 'REPAIRS', '2026-03-06', 5000000, '202603', 0, 2, '2026-03-06 09:00:00', 0),
  ('000103', 'V002', 'BETA TRADING', 'RENT', '2026-02-10', 2500000, '202602', 0, 2, '2026-03-07 09:00:00', 0),
  ('000104', 'V002', 'BETA TRADING', 'VOID', '2026-03-08', 1000000, '202603', 0, 2, '2026-03-08 09:00:00', 0),
  ('CM000001', 'V001', 'ACME SUPPLY', 'RETURN', '2026-03-09', -1000000, '202603', 0, 2, '2026-03-09 09:00:00', 0);
UPDATE AP SET Cancelled = 1 WHERE Voucher = '000104';
INSERT INTO CDB (CVNo, CVDate, VendorID, Payee, ApVoucher, Period) VALUES
  ('CV-0001', '2026-03-20', 'V001', 'ACME SUPPLY', '000101', '202603');
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount) VALUES ('CV-0001', '000777', '2026-03-20', 'ACME SUPPLY', 6000000);
INSERT INTO JV (Batch, BatchDate, Period, TransDate) VALUES ('JV-0009', '2026-03-25', '202603', '2026-03-25 10:00:00');
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES
  ('000101', 'CV-0001', 6000000, '', '2010', 1), ('000101', 'JV-0009', 1000000, 'JV', '2010', 2);
-- February was closed with its voucher in it.
INSERT INTO GL (Period, BatchType) VALUES ('202602', 'AP');
)SQL";

class APVerifyTest : public orltest_apvoucher::APVoucherTest {
protected:
    void SetUp() override
    {
        APVoucherTest::SetUp();
        db.exec(QString::fromLatin1(kAPVerifyBooks));
        module1::Parameters().LoadParameters(module1::Client);
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    void TearDown() override
    {
        modReports::SetProgramFolder(QString());
        APVoucherTest::TearDown();
    }
    QString ap(const char *columns, const char *voucher)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM AP WHERE Voucher = ?").arg(QString::fromLatin1(columns)),
                         {QString::fromLatin1(voucher)});
    }
    int logs(const QString &like)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE ?"), {like}).toInt();
    }
    // The viewer the printout opens: its caption and file, then closed.
    void expectViewer(QStringList &seen)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *d) {
            seen << d->windowTitle() + u'|' +
                        QFileInfo(module1::CurrentReport ? module1::CurrentReport->fileName() : QString()).fileName();
            d->reject();
        });
    }
};

} // namespace orltest_apverify
