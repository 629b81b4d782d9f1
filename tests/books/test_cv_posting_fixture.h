#pragma once
// Check vouchers for the posting, cancellation and relinking tests: a vendor
// with two AP vouchers, and vouchers of an open month (202403) and of a closed
// one (202402).
#include "books/test_cdb_fixture.h"

namespace orltest_cvpost {

class CVPostTest : public orltest_cdb::CDBTest {
protected:
    void SetUp() override
    {
        CDBTest::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description) VALUES ('2010', 'Accounts Payable'), ('1020', 'Cash in Bank'),"
            " ('2000', 'Vouchers Payable');"
            "INSERT INTO APTYPE (Code, Description) VALUES ('1', 'TRADE');"
            // The checks' bank, kept off the ledger's bank accounts.
            "INSERT INTO BANK (BankId, Description, Acct) VALUES (7, 'Harbor Savings', '');"
            "INSERT INTO VEND (VendorID, Company, Class) VALUES ('V001', 'ACME SUPPLY', 'A'), ('V002', 'BRIGHT MEDICAL', 'A');"
            "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Cancelled, Posted, Period) VALUES "
            "('APV-1', 'V001', 'ACME SUPPLY', '2024-03-01', 1000000, '2010', 0, 1, '202403'),"
            "('APV-2', 'V001', 'ACME SUPPLY', '2024-03-02', 500000, '', 0, 1, '202403');"
            "INSERT INTO GL (Period, BatchType) VALUES ('202402', 'CD');"));
        db.cn().Execute(QStringLiteral("UPDATE SYS SET APAcct = '2000'"));
        module1::APAcct = QStringLiteral("2000");
    }
    // The settings these tests switch that keep their value from one load to
    // the next go back off.
    void TearDown() override
    {
        for (const char *code : {"USEPRINTCVNO", "ENABLEPFHOUSECASE"})
            setting(code, QStringLiteral("N"));
        module1::Parameters().LoadParameters(module1::Client);
        CDBTest::TearDown();
    }
    // One voucher with its printed number, a check and a balanced journal;
    // its lines go in first (the books take no line for a posted voucher or
    // one of a closed month).
    void addCV(const QString &cvNo, const QString &date, qint64 amount, const QString &vendor = QStringLiteral("V001"),
               bool posted = false, bool cancelled = false)
    {
        const QString period = date.left(4) + date.mid(5, 2);
        // A voucher of February, the closed month, was in the books when the
        // month was closed: the closing holds it.
        const bool closed = period == u"202402";
        if (closed)
            db.cn().Call(QStringLiteral("sp_UnpostBook"), {period, QStringLiteral("CD")});
        db.cn().Execute(QStringLiteral("INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit) VALUES "
                                       "(?, 1, '2010', 'Payable', ?, 0), (?, 2, '1020', 'Cash', 0, ?)"),
                        {cvNo, amount, cvNo, amount});
        // Posted and cancelled at once is how books kept before the
        // lifecycle may hold a voucher: it comes in as it is, its check first.
        const bool legacy = posted && cancelled;
        if (legacy)
            db.cn().Execute(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Amount, BankId) VALUES (?, ?, ?, ?, 7)"),
                            {cvNo, QStringLiteral("1") + cvNo, date, amount});
        db.cn().Execute(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, VendorID, Payee, Period, Posted, "
                                       "PostedBy, Cancelled, APType) VALUES (?, ?, ?, 'Payment', ?, (SELECT Company FROM VEND WHERE VendorID = ?), "
                                       "?, ?, ?, ?, 1)"),
                        {cvNo, date, amount, vendor, vendor, period, legacy ? 1 : 0,
                         legacy ? QVariant(QStringLiteral("EARLIER")) : QVariant(), legacy ? 1 : 0});
        db.cn().Execute(QStringLiteral("INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES (?, ?)"),
                        {cvNo, QStringLiteral("P-") + cvNo});
        if (!legacy)
            db.cn().Execute(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Amount, BankId) VALUES (?, ?, ?, ?, 7)"),
                            {cvNo, QStringLiteral("1") + cvNo, date, amount});
        // Written with its check, then posted or cancelled as the books do
        // (a cancelled one was unposted first).
        if (!legacy && cancelled)
            db.cn().Call(QStringLiteral("sp_CancelChkVoucher"), {cvNo});
        else if (!legacy && posted)
            db.cn().Execute(QStringLiteral("UPDATE CDB SET Posted = 1, PostedBy = 'EARLIER' WHERE CVNo = ?"), {cvNo});
        if (closed)
            db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {period, QStringLiteral("TESTER")});
    }
    void link(const QString &apv, const QString &cvNo, qint64 amount, const QString &series = QStringLiteral("CV"))
    {
        db.cn().Execute(QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries, SeqNo) "
                                       "VALUES (?, ?, ?, '2010', ?, 0)"),
                        {apv, cvNo, amount, series});
    }
    int cdbFlag(const QString &cvNo, const char *column)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM CDB WHERE CVNo = ?").arg(QString::fromLatin1(column)), {cvNo})
            .toInt();
    }
    QStringList boxTexts() const
    {
        QStringList out;
        for (const auto &b : ui.boxes())
            out << b.text;
        return out;
    }
};

} // namespace orltest_cvpost
