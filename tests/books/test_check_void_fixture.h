#pragma once
// What the tests of the check windows share: a bank with a check voucher of
// Dr expense 500.00, Dr input tax 60.00, Cr bank 560.00 paying two AP
// vouchers, its posted check, an old check written without a voucher, and a
// second bank that has no GL account. Check dates count back from today, so
// that the six-month status holds whenever the tests run.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "platform/forms/Seam.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDate>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace orltest_checks {

inline const char *const kCheckBooks = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('ADM', 'ADMINISTRATION');
INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES
  ('5101', 'OFFICE SUPPLIES', 'EXPENSE', 0), ('1410', 'INPUT TAX', 'ASSET', 1),
  ('1020', 'CASH IN BANK - METRO', 'CIB', 0), ('2160', 'AP - STALE CHECKS', 'LIAB', 0),
  ('2010', 'VOUCHERS PAYABLE', 'LIAB', 0);
INSERT INTO BANK (BankId, Description, Acct, CheckNo) VALUES (1, 'METRO BANK', '1020', 100), (2, 'CITY BANK', NULL, 1);
INSERT INTO VEND (VendorID, Company, Active) VALUES ('V001', 'ACME SUPPLY', 1), ('V002', 'BETA TRADING', 1);
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Cancelled) VALUES
  ('AP1', 'V001', 'ACME SUPPLY', '2026-01-05', 3000000, '2010', 0),
  ('AP2', 'V001', 'ACME SUPPLY', '2026-01-06', 4000000, '2010', 0),
  ('AP3', 'V001', 'ACME SUPPLY', '2026-01-07', 1000000, '2010', 0);
INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('000007', 'CV-2026-01-007');
INSERT INTO CDBDT (CVNo, SeqNo, Code, Dept, Description, Debit, Credit, Period) VALUES
  ('000007', 1, '5101', '', 'OFFICE SUPPLIES', 5000000, 0, '202601'),
  ('000007', 2, '1410', 'ADM', 'INPUT TAX', 600000, 0, '202601'),
  ('000007', 3, '1020', '', 'CASH IN BANK - METRO', 0, 5600000, '202601');
INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, VendorID, Payee, BankID, Period, Posted) VALUES
  ('000007', '2026-01-10', 5600000, 'SUPPLIES FOR JANUARY', 'V001', 'ACME SUPPLY', 1, '202601', 0);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES
  ('AP1', '000007', 3000000, 'CV', '2010', 1), ('AP2', '000007', 2600000, 'CV', '2010', 2);
)SQL";

class CheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E01");
        module1::Client = QString();
        module1::CashInBank = QStringLiteral("CIB");
        module1::sw_APVNo = QStringLiteral("0");
        db.exec(QString::fromLatin1(kCheckBooks));
        const QDate today = QDate::currentDate();
        // 000100: the voucher's posted check; 000101: an old check without a
        // voucher; 000102: neither posted nor old; 000103: a check of the bank
        // without a GL account.
        check("000007", "000100", 1, today.addDays(-10), "ACME SUPPLY", 5600000, true);
        check("", "000101", 1, today.addMonths(-8), "OLD PAYEE", 15000000, false);
        check("", "000102", 1, today.addDays(-3), "NEW PAYEE", 1000000, false);
        check("", "000103", 2, today.addMonths(-7), "CITY PAYEE", 2000000, true);
        // The voucher is posted once its check is written, as the books take them.
        db.exec(QStringLiteral("UPDATE CDB SET Posted = 1 WHERE CVNo = '000007';"));
        // A flag keeps what an earlier load gave it until a row sets it again.
        setting("USEPRINTJVBATCH", QStringLiteral("N"));
        setting("STALECHECKSAPCODE", QStringLiteral("2160"));
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    void TearDown() override
    {
        modReports::SetProgramFolder(QString());
        module1::Client = QString();
    }
    void check(const char *cv, const char *number, int bank, const QDate &date, const char *payee, qint64 amount,
               bool posted)
    {
        db.cn().Execute(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, BankId, ChkDate, Date_Prepared, Payee, "
                                       "Amount, Posted, GlBank) VALUES (?, ?, ?, ?, ?, ?, ?, ?, (SELECT Acct FROM BANK WHERE BankId = ?))"),
                        {QString::fromLatin1(cv), QString::fromLatin1(number), bank,
                         date.toString(QStringLiteral("yyyy-MM-dd")), date.toString(QStringLiteral("yyyy-MM-dd")),
                         QString::fromLatin1(payee), amount, posted ? 1 : 0, bank});
    }
    void setting(const char *code, const QString &value)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        if (!value.isEmpty())
            db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                            {QString::fromLatin1(code), value});
        module1::Parameters().LoadParameters(module1::Client);
    }
    QString one(const QString &sql, const QVariantList &params = {}) { return db.scalar(sql, params); }
    // The viewer a printout opens: its caption and file, then closed.
    void expectViewer(QStringList &seen)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *d) {
            seen << d->windowTitle() + u'|' +
                        QFileInfo(module1::CurrentReport ? module1::CurrentReport->fileName() : QString()).fileName();
            d->reject();
        });
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

} // namespace orltest_checks
