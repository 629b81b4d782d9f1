#pragma once
// What the General Ledger tests share: fresh books with two closed months
// in GL, a user whose access ids come from the ACCESS table and whose
// log-in rights text the test chooses, the site and its settings.
#include "books/periods/frmEntPeriod.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "ledger/frmGL.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QAction>
#include <gtest/gtest.h>

namespace orltest_ledger {

// January's beginning balances, February 2024 closed in every book (a
// leap year), and a line of March that February's reports must leave out;
// two departments, D1 and D2.
// The ledger's rows are those of posted documents on file, whose lines go in
// before their headers (the books take no line for a posted document).
inline const char *const kLedgerRows = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1010', 'Cash in Bank', 'AS'),
 ('2010', 'Accounts Payable', 'LI'), ('3000', 'Fund Balance', 'EQ'), ('4010', 'Room and Board', 'IN'),
 ('5020', 'Supplies Expense', 'EX');
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('D1', 'Nursing Service'), ('D2', 'Pharmacy');
INSERT INTO APDT (Voucher, SeqNo, Code, Dept, Description, Debit, Credit, Period) VALUES
 ('V1', 1, '5020', 'D1', 'Gloves', 11200000, 0, '202402'), ('V1', 2, '2010', '', 'Gloves', 0, 11200000, '202402'),
 ('V2', 1, '5020', 'D1', 'March', 999900, 0, '202403'), ('V2', 2, '2010', '', 'March', 0, 999900, '202403');
INSERT INTO AP (Voucher, VoucherDate, Amount, Particular, Period, Posted, Cancelled) VALUES
 ('V1', '2024-02-05', 11200000, 'Gloves', '202402', 1, 0), ('V2', '2024-03-02', 999900, 'March', '202403', 1, 0);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period, Cancelled) VALUES
 ('CV1', 1, '2010', 'Payment', 5000000, 0, '202402', 0), ('CV1', 2, '1010', 'Check', 0, 5000000, '202402', 0);
INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, Period, Posted, Cancelled) VALUES
 ('CV1', '2024-02-15', 5000000, 'Payment', '202402', 1, 0);
INSERT INTO CRBDT (Batch, SeqNo, Period, Code, Description, Debit, Credit) VALUES
 ('C1', 1, '202402', '1010', 'Collections', 8000000, 0), ('C1', 2, '202402', '4010', 'Room charges', 0, 8000000);
INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Total, Particular, Posted, Cancelled) VALUES
 ('C1', '2024-02-03', '202402', 'CR', 8000000, 'Collections', 1, 0);
INSERT INTO JVDT (Batch, SeqNo, Period, Code, Dept, Description, Debit, Credit) VALUES
 ('J1', 1, '202402', '5020', 'D1', 'Accrual', 2505000, 0), ('J1', 2, '202402', '5020', 'D2', 'Accrual', 1002500, 0),
 ('J1', 3, '202402', '2010', '', 'Accrual', 0, 3507500);
INSERT INTO JV (Batch, BatchDate, Period, BatchType, Total, Particular, Posted, Cancelled) VALUES
 ('J1', '2024-02-29', '202402', 'JV', 3507500, 'Accrual', 1, 0);
INSERT INTO PERIODS (Period, PD_Start, PD_END, APVoucher) VALUES ('202401', '2024-01-01', '2024-01-31', 0),
 ('202402', '2024-02-01', '2024-02-29', 0), ('202403', '2024-03-01', '2024-03-31', 0);
INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, Description, Debit, Credit) VALUES
 ('202401', 'BB', '', '', '2024-01-01', '1010', '', 'Opening cash', 50000000, 0),
 ('202401', 'BB', '', '', '2024-01-01', '3000', '', 'Opening fund', 0, 50000000),
 ('202402', 'AP', 'B1', 'V1', '2024-02-05', '5020', 'D1', 'Gloves', 11200000, 0),
 ('202402', 'AP', 'B1', 'V1', '2024-02-05', '2010', '', 'Gloves', 0, 11200000),
 ('202402', 'CD', 'B2', 'CV1', '2024-02-15', '2010', '', 'Payment', 5000000, 0),
 ('202402', 'CD', 'B2', 'CV1', '2024-02-15', '1010', '', 'Check', 0, 5000000),
 ('202402', 'CR', 'C1', '', '2024-02-03', '1010', '', 'Collections', 8000000, 0),
 ('202402', 'CR', 'C1', '', '2024-02-03', '4010', '', 'Room charges', 0, 8000000),
 ('202402', 'JV', 'J1', '', '2024-02-29', '5020', 'D1', 'Accrual', 2505000, 0),
 ('202402', 'JV', 'J1', '', '2024-02-29', '5020', 'D2', 'Accrual', 1002500, 0),
 ('202402', 'JV', 'J1', '', '2024-02-29', '2010', '', 'Accrual', 0, 3507500),
 ('202403', 'AP', 'B3', 'V2', '2024-03-02', '5020', 'D1', 'March', 999900, 0),
 ('202403', 'AP', 'B3', 'V2', '2024-03-02', '2010', '', 'March', 0, 999900);
)SQL";

// Every month of the calendar year closed in each of the five books, through
// the closing procedures the period dialog calls (a month already closed
// takes nothing more).
inline void closeEveryMonth(orl::db::Connection &cn, int year, int lastMonth = 12)
{
    for (int m = 1; m <= lastMonth; ++m) {
        const QString p = QStringLiteral("%1%2").arg(year).arg(m, 2, 10, QLatin1Char('0'));
        cn.Call(QStringLiteral("sp_PostAPtoGL"), {p});
        cn.Call(QStringLiteral("sp_PostCDBtoGL"), {p});
        for (const char *book : {"CR", "AR", "JV"})
            cn.Call(QStringLiteral("sp_PostGLtoGL"), {p, QString::fromLatin1(book)});
    }
}

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::Client = QString();
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::GLPeriod = QStringLiteral("202403");
        module1::rptpdStart.clear();
        module1::rptpdEnd.clear();
        module1::UserAccess = &access;
        db.exec(QString::fromLatin1(kLedgerRows));
        db.cn().Execute(QStringLiteral("UPDATE SYS SET GLPeriod = '202403', rptpdStart = NULL, rptpdEnd = NULL"));
        grant({QStringLiteral("GL")});
        rights = QString();
        frmEntPeriod::UserRights = [this] { return rights; };
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        module1::Parameters().LoadParameters(module1::Client);
    }
    void TearDown() override
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        module1::Client = QString();
        module1::Parameters().LoadParameters(module1::Client);
        module1::UserAccess = nullptr;
        frmEntPeriod::UserRights = [] { return QString(); };
    }
    void grant(const QStringList &ids)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'TESTER'"));
        for (const QString &r : ids)
            db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', ?, 1)"),
                            {r});
        access.LoadSettings(QStringLiteral("TESTER"));
    }
    void setting(const QString &code, const QString &value)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {code});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"), {code, value});
    }
    int logLines(const QString &activity)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity}).toInt();
    }
    int allLogLines() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")).toInt(); }
    // "V" or "H" (shown or hidden), then "E" or "D" (enabled or not).
    static QString state(frmGL &w, const QString &control)
    {
        QAction *a = w.item(control);
        if (!a)
            return QStringLiteral("missing");
        return QString(a->isVisible() ? u'V' : u'H') + QString(a->isEnabled() ? u'E' : u'D');
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
    clsUserAccess access;
    QString rights;
};

} // namespace orltest_ledger
