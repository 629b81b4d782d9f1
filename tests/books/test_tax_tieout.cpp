// The tax figures tie to the ledger: a month with a document of every kind
// that withholds or carries input VAT, closed; the withholding and input-VAT
// views against the ledger's movements, document by document and in total;
// and every certificate, list and file of those figures against the views.
#include "core/module1.h"
#include "platform/base/Money.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"
#include "support/BooksCheck.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace orltest_test_tax_tieout {

using orl::Money;

const char *kChart = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank'), ('1200', 'Inventory'),
 ('1310', 'Input VAT'), ('2010', 'Vouchers Payable'), ('2030', 'Doctors Fees'), ('2105', 'Withholding Tax Payable'),
 ('2150', 'Withholding Tax - Doctors'), ('6650', 'Supplies Expense');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WC158', 'Goods', 1, '2105'),
 ('WC160', 'Services', 2, '2105'), ('WI100', 'Rentals', 5, '2105'), ('WI 150', 'Doctors', 10, '2150');
INSERT INTO VEND (VendorID, Company, TIN, Class, LastName, FirstName) VALUES
 ('V001', 'SAN LORENZO TRADING', '123-456-789-000', 'A', '', ''),
 ('V002', 'BETA SERVICES', '234-567-890-001', 'A', '', ''),
 ('V100', 'ALCANTARA, BENIGNO S.', '345-678-901-000', 'D', 'ALCANTARA', 'BENIGNO'),
 ('V101', 'REYES, DIANA L.', '456-789-012-000', 'D', 'REYES', 'DIANA');
UPDATE SYS SET APAcct = '2010', VATCode = '1310', WTax = '2105';
DELETE FROM tbBIRRegistration;
INSERT INTO tbBIRRegistration (TIN, RegisteredName, TradeName, Address1, ZipCode)
 VALUES ('000-123-456-001', 'SAINT ORLAN HOSPITAL INC.', 'SAINT ORLAN', '12 Riverside Road', '4217');
)SQL";

// One document of each kind, written as its save writes it (amounts in
// ten-thousandths), and what it withholds and what input VAT it carries.
struct Kind {
    const char *what;
    const char *doc;
    const char *sql;
    const char *tax, *vat;
};

const Kind kKinds[] = {
    {"AP voucher, a VAT-inclusive and an exempt line", "2026030001", R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES
 ('2026030001', 'V001', 'SAN LORENZO TRADING', '2026-03-10', '202603', 16000000, 0);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo, Source, AmountVAT, VatRate) VALUES
 ('2026030001', 'V001', 'SI-1', '2026-03-10', 11200000, '202603', 1, 'AP', 1200000, 12),
 ('2026030001', 'V001', 'SI-2', '2026-03-10', 5000000, '202603', 2, 'AP', 0, 0);
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES
 ('2026030001', 'WC158', 11200000, 0.01, 100000, 1), ('2026030001', 'WC160', 5000000, 0.02, 100000, 2);
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES
 ('2026030001', 1, '6650', 15000000, 0, '202603'), ('2026030001', 2, '1310', 1200000, 0, '202603'),
 ('2026030001', 3, '2105', 0, 200000, '202603'), ('2026030001', 4, '2010', 0, 16000000, '202603');
)SQL", "20.00", "120.00"},
    {"AP voucher paid by a check voucher", "2026030002", R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES
 ('2026030002', 'V002', 'BETA SERVICES', '2026-03-12', '202603', 21400000, 0);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo, Source, AmountVAT, VatRate) VALUES
 ('2026030002', 'V002', 'SI-3', '2026-03-12', 22400000, '202603', 1, 'AP', 2400000, 12);
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES ('2026030002', 'WI100', 22400000, 0.05, 1000000, 1);
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES
 ('2026030002', 1, '6650', 20000000, 0, '202603'), ('2026030002', 2, '1310', 2400000, 0, '202603'),
 ('2026030002', 3, '2105', 0, 1000000, '202603'), ('2026030002', 4, '2010', 0, 21400000, '202603');
)SQL", "100.00", "240.00"},
    // 1,000.00 less a 100.00 discount: VAT 96.43 and tax 8.04 on the 803.57 left.
    {"suppliers' voucher with a discounted line", "2026030003", R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES
 ('2026030003', 'V001', 'SAN LORENZO TRADING', '2026-03-15', '202603', 8919600, 0);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo, Source, AmountVAT, VatRate,
 AmountDiscount) VALUES ('2026030003', 'V001', 'SI-4', '2026-03-15', 10000000, '202603', 1, 'AP', 964300, 12, 1000000);
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES ('2026030003', 'WC158', 10000000, 0.01, 80400, 1);
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES
 ('2026030003', 1, '6650', 8035700, 0, '202603'), ('2026030003', 2, '1310', 964300, 0, '202603'),
 ('2026030003', 3, '2105', 0, 80400, '202603'), ('2026030003', 4, '2010', 0, 8919600, '202603');
)SQL", "8.04", "96.43"},
    {"PF voucher", "2026030004", R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled, Particular) VALUES
 ('2026030004', 'V100', 'ALCANTARA, BENIGNO S.', '2026-03-16', '202603', 11110900, 0, 'PROFESSIONAL FEES');
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES ('2026030004', 'WI 150', 12345500, 0.1, 1234600, 1);
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES
 ('2026030004', 1, '2030', 12345500, 0, '202603'), ('2026030004', 2, '2150', 0, 1234600, '202603'),
 ('2026030004', 3, '2010', 0, 11110900, '202603');
)SQL", "123.46", "0.00"},
    {"RF voucher", "2026030005", R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled, Particular) VALUES
 ('2026030005', 'V101', 'REYES, DIANA L.', '2026-03-17', '202603', 10200000, 0, 'READERS FEES');
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES ('2026030005', 'WI 150', 10000000, 0.1, 1000000, 1);
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES
 ('2026030005', 1, '2030', 11200000, 0, '202603'), ('2026030005', 2, '2150', 0, 1000000, '202603'),
 ('2026030005', 3, '2010', 0, 10200000, '202603');
)SQL", "100.00", "0.00"},
    // Dated the 30th, paid by a check voucher of April: March's withholding.
    {"AP voucher paid the next month", "2026030009", R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES
 ('2026030009', 'V001', 'SAN LORENZO TRADING', '2026-03-30', '202603', 9900000, 0);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo, Source, AmountVAT, VatRate) VALUES
 ('2026030009', 'V001', 'SI-5', '2026-03-30', 10000000, '202603', 1, 'AP', 0, 0);
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES ('2026030009', 'WC158', 10000000, 0.01, 100000, 1);
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES
 ('2026030009', 1, '6650', 10000000, 0, '202603'), ('2026030009', 2, '2105', 0, 100000, '202603'),
 ('2026030009', 3, '2010', 0, 9900000, '202603');
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Cancelled) VALUES
 ('000007', '2026-04-02', 9900000, 'V001', 'SAN LORENZO TRADING', '202604', 0);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES ('2026030009', '000007', 9900000, 'CV', '2010', 1);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit, Period) VALUES
 ('000007', 1, '2010', 9900000, 0, '202604'), ('000007', 2, '1020', 0, 9900000, '202604');
)SQL", "10.00", "0.00"},
    {"cancelled AP voucher", "2026030008", R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES
 ('2026030008', 'V002', 'BETA SERVICES', '2026-03-18', '202603', 245000000, 0);
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES ('2026030008', 'WC160', 250000000, 0.02, 5000000, 1);
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES
 ('2026030008', 1, '6650', 250000000, 0, '202603'), ('2026030008', 2, '2105', 0, 5000000, '202603'),
 ('2026030008', 3, '2010', 0, 245000000, '202603');
UPDATE AP SET Cancelled = 1 WHERE Voucher = '2026030008';
)SQL", "0.00", "0.00"},
    {"check voucher withholding on its own", "000005", R"SQL(
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Cancelled) VALUES
 ('000005', '2026-03-20', 29400000, 'V002', 'BETA SERVICES', '202603', 0);
INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES
 ('000005', 1, 30000000, 2, 600000, 'V002', 'WC160', 0, 0);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit, Period) VALUES
 ('000005', 1, '6650', 30000000, 0, '202603'), ('000005', 2, '2105', 0, 600000, '202603'),
 ('000005', 3, '1020', 0, 29400000, '202603');
)SQL", "60.00", "0.00"},
    {"check voucher paying an AP voucher", "000006", R"SQL(
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Cancelled) VALUES
 ('000006', '2026-03-25', 21400000, 'V002', 'BETA SERVICES', '202603', 0);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES ('2026030002', '000006', 21400000, 'CV', '2010', 1);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit, Period) VALUES
 ('000006', 1, '2010', 21400000, 0, '202603'), ('000006', 2, '1020', 0, 21400000, '202603');
)SQL", "0.00", "0.00"},
    {"debit memo", "DM000001", R"SQL(
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Cancelled) VALUES
 ('DM000001', '2026-03-26', 4950000, 'V001', 'SAN LORENZO TRADING', '202603', 0);
INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES
 ('DM000001', 1, 5000000, 1, 50000, 'V001', 'WC158', 0, 0);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit, Period) VALUES
 ('DM000001', 1, '6650', 5000000, 0, '202603'), ('DM000001', 2, '2105', 0, 50000, '202603'),
 ('DM000001', 3, '1020', 0, 4950000, '202603');
)SQL", "5.00", "0.00"},
    {"credit memo", "CM000001", R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES
 ('CM000001', 'V001', 'SAN LORENZO TRADING', '2026-03-27', '202603', -1120000, 0);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo, Source) VALUES
 ('CM000001', 'V001', 'SI-1', '2026-03-27', 1120000, '202603', 1, 'AP');
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES
 ('CM000001', 1, '2010', 1120000, 0, '202603'), ('CM000001', 2, '6650', 0, 1000000, '202603'),
 ('CM000001', 3, '1310', 0, 120000, '202603');
)SQL", "0.00", "-12.00"},
    {"returns memo", "CM000002", R"SQL(
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES
 ('CM000002', 'V002', 'BETA SERVICES', '2026-03-28', '202603', -2240000, 0);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo, Source) VALUES
 ('CM000002', 'V002', 'SI-3', '2026-03-28', 2240000, '202603', 1, 'AP');
INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES
 ('CM000002', 1, '2010', 2240000, 0, '202603'), ('CM000002', 2, '1200', 0, 2000000, '202603'),
 ('CM000002', 3, '1310', 0, 240000, '202603');
)SQL", "0.00", "-24.00"},
};

class TaxTieOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec(QString::fromLatin1(kChart));
        for (const Kind &k : kKinds)
            db.exec(QString::fromLatin1(k.sql));
        for (const char *period : {"202603", "202604"}) {
            db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {QString::fromLatin1(period)});
            db.cn().Call(QStringLiteral("sp_PostCDBtoGL"), {QString::fromLatin1(period)});
        }
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
    }
    QString money(const QString &sql, const QVariantList &params = {})
    {
        return Money::fromRaw(db.scalar(sql, params).toLongLong()).toFixed(2);
    }
    // A whole amount as a printout shows it: grouped thousands.
    static QString shown(const QString &fixed)
    {
        const bool negative = fixed.startsWith(u'-');
        QString whole = fixed.mid(negative ? 1 : 0).section(u'.', 0, 0);
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
        return (negative ? QStringLiteral("-") : QString()) + whole + u'.' + fixed.section(u'.', 1);
    }
    QString printed(const char *file, const module1::ReportValues &values)
    {
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
        return module1::CurrentReport->render(db.cn()).text().simplified();
    }
    QString printedNamed(const char *file, const module1::NamedReportValues &values)
    {
        module1::OpenMainReport2(module1::ReportPath(QString::fromLatin1(file)), values);
        return module1::CurrentReport->render(db.cn()).text().simplified();
    }
    orltest::TestDb db;
};

const char *const kWithholdingAccounts = "('2105', '2150')";

TEST_F(TaxTieOut, EachDocumentsTaxFiguresAreItsJournalsAndTheMonthsAreTheLedgers)
{
    // Document by document: what the views hold is what its journal put on
    // the withholding and input-VAT accounts, so a kind of document whose
    // rows the views miss fails here.
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.what);
        const QString doc = QString::fromLatin1(k.doc);
        const QString journal = QStringLiteral(
            "SELECT coalesce(sum(x.Amount), 0) FROM (SELECT d.Credit - d.Debit AS Amount, d.Code FROM APDT d JOIN AP h "
            "ON h.Voucher = d.Voucher WHERE h.Cancelled = 0 AND d.Voucher = ? UNION ALL SELECT d.Credit - d.Debit, d.Code "
            "FROM CDBDT d JOIN CDB h ON h.CVNo = d.CVNo WHERE h.Cancelled = 0 AND d.CVNo = ?) x WHERE x.Code IN %1");
        EXPECT_EQ(money(QStringLiteral("SELECT coalesce(sum(Tax), 0) FROM vwWithholding WHERE DocNo = ?"), {doc}),
                  QString::fromLatin1(k.tax));
        EXPECT_EQ(money(journal.arg(QString::fromLatin1(kWithholdingAccounts)), {doc, doc}), QString::fromLatin1(k.tax));
        EXPECT_EQ(money(QStringLiteral("SELECT coalesce(sum(InputTax), 0) FROM vwInputVAT WHERE DocNo = ?"), {doc}),
                  QString::fromLatin1(k.vat));
        EXPECT_EQ(money(QStringLiteral("SELECT -coalesce(sum(x.Amount), 0) FROM (SELECT d.Credit - d.Debit AS Amount, d.Code "
                                       "FROM APDT d JOIN AP h ON h.Voucher = d.Voucher WHERE h.Cancelled = 0 AND "
                                       "d.Voucher = ? UNION ALL SELECT d.Credit - d.Debit, d.Code FROM CDBDT d JOIN CDB h "
                                       "ON h.CVNo = d.CVNo WHERE h.Cancelled = 0 AND d.CVNo = ?) x WHERE x.Code = '1310'"),
                        {doc, doc}),
                  QString::fromLatin1(k.vat));
    }
    // The closed months: the withholding booked is the ledger's credits less
    // debits to the withholding accounts, the input VAT the movement of 1310.
    for (const char *period : {"202603", "202604"}) {
        SCOPED_TRACE(period);
        const QString p = QString::fromLatin1(period);
        EXPECT_EQ(money(QStringLiteral("SELECT coalesce(sum(Tax), 0) FROM vwWithholding WHERE Period = ?"), {p}),
                  money(QStringLiteral("SELECT coalesce(sum(Credit - Debit), 0) FROM GL WHERE Period = ? AND Code IN %1")
                            .arg(QString::fromLatin1(kWithholdingAccounts)),
                        {p}));
        EXPECT_EQ(money(QStringLiteral("SELECT coalesce(sum(InputTax), 0) FROM vwInputVAT WHERE Period = ?"), {p}),
                  money(QStringLiteral("SELECT coalesce(sum(Debit - Credit), 0) FROM GL WHERE Period = ? AND Code = '1310'"),
                        {p}));
    }
    EXPECT_EQ(money(QStringLiteral("SELECT sum(Tax) FROM vwWithholding WHERE Period = '202603'")), QStringLiteral("426.50"));
    EXPECT_EQ(money(QStringLiteral("SELECT sum(InputTax) FROM vwInputVAT WHERE Period = '202603'")),
              QStringLiteral("420.43"));
}

TEST_F(TaxTieOut, EveryCertificateListAndFileOfTheMonthTotalsTheViews)
{
    const QString tax = money(QStringLiteral("SELECT sum(Tax) FROM vwWithholding WHERE Period = '202603'"));
    const QString base = money(QStringLiteral("SELECT sum(Base) FROM vwWithholding WHERE Period = '202603'"));
    ASSERT_EQ(tax + u'/' + base, QStringLiteral("426.50/11038.12"));

    // The monthly alphalist file: each payee, code and rate of the month,
    // its income the base the tax was withheld on (the discounted line at
    // 803.57), the voucher paid in April in March's file, the doctors' fees in.
    orl::db::Recordset file = db.cn().Call(QStringLiteral("sp_Report_Alphalist_Monthly_FILE"),
                                           {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")});
    QStringList lines;
    for (file.MoveFirst(); !file.eof(); file.MoveNext())
        lines << file.Fields(0).toString();
    EXPECT_EQ(lines.mid(1),
              (QStringList{
                  "D1601EQ,1,345678901,0000,\"ALCANTARA BENIGNO S\",\"ALCANTARA\",\"BENIGNO\",\"\",03/2026,WI 150,10.00,"
                  "1234.55,123.46",
                  "D1601EQ,2,234567890,0001,\"BETA SERVICES\",\"\",\"\",\"\",03/2026,WC160,2.00,3000.00,60.00",
                  "D1601EQ,3,234567890,0001,\"BETA SERVICES\",\"\",\"\",\"\",03/2026,WI100,5.00,2000.00,100.00",
                  "D1601EQ,4,456789012,0000,\"REYES DIANA L\",\"REYES\",\"DIANA\",\"\",03/2026,WI 150,10.00,1000.00,100.00",
                  "D1601EQ,5,123456789,0000,\"SAN LORENZO TRADING\",\"\",\"\",\"\",03/2026,WC158,1.00,3303.57,33.04",
                  "D1601EQ,6,123456789,0000,\"SAN LORENZO TRADING\",\"\",\"\",\"\",03/2026,WC160,2.00,500.00,10.00",
                  "C1601EQ,000123456,0001,03/2026," + base + u',' + tax}))
        << lines.join(u'\n').toStdString();
    orl::db::Recordset april = db.cn().Call(QStringLiteral("sp_Report_Alphalist_Monthly_FILE"),
                                            {QStringLiteral("2026-04-01"), QStringLiteral("2026-04-30")});
    april.MoveLast();
    EXPECT_EQ(april.Fields(0).toString(), QStringLiteral("C1601EQ,000123456,0001,04/2026,0.00,0.00"));

    const QString grand = QStringLiteral("Grand total ") + shown(base) + u' ' + shown(tax);
    const QStringList reg{QStringLiteral("SAINT ORLAN HOSPITAL INC."), QStringLiteral("SAINT ORLAN"),
                          QStringLiteral("12 Riverside Road"), QStringLiteral("000-123-456-001")};
    const QString doctors = QStringLiteral("Grand total 2,234.55 223.46"),
                  suppliers = QStringLiteral("Grand total 8,803.57 203.04");
    struct Listing {
        const char *file;
        module1::ReportValues values;
        QString total;
    };
    const Listing listings[] = {
        {"ReportAlphalistMonthly.rpt", {"2026-03-01", "2026-03-31", reg[0], reg[1], reg[2], reg[3]}, grand},
        {"ReportAlphalistMonthlyDoctors.rpt", {"2026-03-01", "2026-03-31", reg[0], reg[1], reg[2], reg[3]}, doctors},
        {"ReportAlphalistMonthlySuppliers.rpt", {"2026-03-01", "2026-03-31", reg[0], reg[1], reg[2], reg[3]}, suppliers},
        {"ReportAlphalistAnnual.rpt", {"2026", reg[0], reg[1], reg[2], reg[3]}, grand},
        {"ReportAlphalistAnnualDoctors.rpt", {"2026", reg[0], reg[1], reg[2], reg[3]}, doctors},
        {"ReportAlphalistAnnualSuppliers.rpt", {"2026", reg[0], reg[1], reg[2], reg[3]}, suppliers},
        // The withholding credited to 2105: every code but the doctors'.
        {"WTaxAlphaList.rpt", {"Saint Orlan", "12 Riverside Road", "March 2026", "202603", "202603", "2105"},
         QStringLiteral("Total Taxes Withheld 203.04")},
    };
    for (const Listing &l : listings) {
        SCOPED_TRACE(l.file);
        const QString text = printed(l.file, l.values);
        EXPECT_TRUE(text.contains(l.total)) << text.toStdString();
    }

    // The certificates: per payee, each code on one line, March in the third
    // month of the quarter, the payee's totals those of the view.
    struct Certificate {
        const char *vendor;
        std::vector<const char *> lines;
    };
    const Certificate certificates[] = {
        {"V001", {"WC158 Goods 0.00 0.00 3,303.57 3,303.57 33.04", "WC160 Services 0.00 0.00 500.00 500.00 10.00"}},
        {"V002", {"WC160 Services 0.00 0.00 3,000.00 3,000.00 60.00", "WI100 Rentals 0.00 0.00 2,000.00 2,000.00 100.00"}},
        {"V100", {"WI 150 Doctors 0.00 0.00 1,234.55 1,234.55 123.46"}},
        {"V101", {"WI 150 Doctors 0.00 0.00 1,000.00 1,000.00 100.00"}},
    };
    for (const Certificate &c : certificates) {
        SCOPED_TRACE(c.vendor);
        const QString vendor = QString::fromLatin1(c.vendor);
        const QString total = QStringLiteral("Total 0.00 0.00 %1 %1 %2")
                                  .arg(shown(money(QStringLiteral("SELECT sum(Base) FROM vwWithholding WHERE "
                                                                  "Period = '202603' AND VendorID = ?"),
                                                   {vendor})),
                                       shown(money(QStringLiteral("SELECT sum(Tax) FROM vwWithholding WHERE "
                                                                  "Period = '202603' AND VendorID = ?"),
                                                   {vendor})));
        const QString monthly = printedNamed(
            "2307_Ver2.rpt", {{"Hospital", reg[0]}, {"Address", reg[2]}, {"HospitalTIN", "000123456001"},
                              {"HospitalZIP", "4217"}, {"Representative", "Dr. Q"}, {"Position", "President"},
                              {"@ReportDate1", "03/01/2026"}, {"@ReportDate2", "03/31/2026"}, {"@VendorID", vendor}});
        const QString quarterly = printed("2307_Quarter.rpt", {"2026", "1", vendor, reg[0], reg[2], "000123456001",
                                                               "4217", "Dr. Q", "President"});
        for (const QString &text : {monthly, quarterly}) {
            for (const char *line : c.lines)
                EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
            EXPECT_TRUE(text.contains(total)) << total.toStdString() << "\n" << text.toStdString();
        }
    }

    // The per-document certificates' rows: the AP vouchers' and the check
    // vouchers' and debit memos' lines of the view, in March's column.
    db.cn().Call(QStringLiteral("sp_Retrieve_Form2307_APVoucher_Range"),
                 {QStringLiteral("2026030001"), QStringLiteral("2026039999"), QStringLiteral("RUN-AP")});
    db.cn().Call(QStringLiteral("sp_Retrieve_Form2307_CheckVoucherRange"),
                 {QStringLiteral("000001"), QStringLiteral("DM999999"), QStringLiteral("RUN-CV")});
    for (const auto &[run, kinds] : {std::pair{"RUN-AP", "('AP')"}, std::pair{"RUN-CV", "('CV', 'DM')"}}) {
        SCOPED_TRACE(run);
        EXPECT_EQ(money(QStringLiteral("SELECT sum(Amount) FROM PRINT_2307 WHERE BatchKey = ?"), {QString::fromLatin1(run)}) +
                      u'/' +
                      money(QStringLiteral("SELECT sum(Gross3) FROM PRINT_2307 WHERE BatchKey = ?"),
                            {QString::fromLatin1(run)}),
                  money(QStringLiteral("SELECT sum(Tax) FROM vwWithholding WHERE Period = '202603' AND DocKind IN %1")
                            .arg(QString::fromLatin1(kinds))) +
                      u'/' +
                      money(QStringLiteral("SELECT sum(Base) FROM vwWithholding WHERE Period = '202603' AND DocKind IN %1")
                                .arg(QString::fromLatin1(kinds))));
    }
    db.exec(QStringLiteral("DELETE FROM PRINT_2307;"));

    // The VAT purchases file: the input VAT of the view, the memos' taken back.
    db.cn().Call(QStringLiteral("spLoad_VATMonthly"), {QStringLiteral("TIE"), QStringLiteral("202603"), QString()});
    EXPECT_EQ(money(QStringLiteral("SELECT sum(InputTax) FROM tbVATPurchases WHERE EmployeeCode = 'TIE'")) + u'/' +
                  money(QStringLiteral("SELECT sum(TaxablePurchases) FROM tbVATPurchases WHERE EmployeeCode = 'TIE'")),
              money(QStringLiteral("SELECT sum(InputTax) FROM vwInputVAT WHERE Period = '202603'")) + u'/' +
                  money(QStringLiteral("SELECT sum(Taxable) FROM vwInputVAT WHERE Period = '202603'")));
    EXPECT_EQ(money(QStringLiteral("SELECT InputTax FROM tbVATPurchases WHERE EmployeeCode = 'TIE' AND VendorID = 'V002'")),
              QStringLiteral("216.00"));
    EXPECT_EQ(money(QStringLiteral("SELECT TaxablePurchases FROM tbVATPurchases WHERE EmployeeCode = 'TIE' AND "
                                   "VendorID = 'V001'")),
              QStringLiteral("1703.57"));
}

// The check after every test holds the withholding view to each document's
// own rows: a row the view doubles (an invoice line of the same number read
// twice for its base) is found.
TEST_F(TaxTieOut, TheBooksCheckFindsAWithholdingRowTheViewDoubles)
{
    const QString rule = QStringLiteral("a document's withholding in the tax view differs from its withholding rows");
    const auto faulted = [&] { return orltest::booksFaults(db.cn()).join(u'\n'); };
    EXPECT_FALSE(faulted().contains(rule)) << faulted().toStdString();
    // A voucher of May whose two invoice lines carry one number.
    db.exec(QStringLiteral(
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES "
        " ('2026050001', 'V001', 'SAN LORENZO TRADING', '2026-05-04', '202605', 0, 0);"
        "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo, Source, AmountVAT, VatRate) "
        "VALUES ('2026050001', 'V001', 'SI-7', '2026-05-04', 10000000, '202605', 1, 'AP', 0, 0), "
        " ('2026050001', 'V001', 'SI-8', '2026-05-04', 0, '202605', 1, 'AP', 0, 0);"
        "INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES "
        " ('2026050001', 'WC158', 10000000, 0.01, 100000, 1);"));
    EXPECT_TRUE(faulted().contains(rule + QStringLiteral(" (document, view, rows): AP 2026050001: 200000 / 100000")))
        << faulted().toStdString();
    db.exec(QStringLiteral("DELETE FROM INVOICE WHERE Invoice = 'SI-8'"));
    EXPECT_FALSE(faulted().contains(rule)) << faulted().toStdString();
    db.exec(QStringLiteral("DELETE FROM APWTAX WHERE Voucher = '2026050001'; DELETE FROM INVOICE WHERE APVoucher = "
                           "'2026050001'; DELETE FROM AP WHERE Voucher = '2026050001';"));
}

// The open vouchers tie to the payables account once every month that moves
// a payable is closed: a voucher's beginning balance the ledger never got is
// found; a voucher of a month still open holds the check back until then.
TEST_F(TaxTieOut, TheBooksCheckTiesTheOpenVouchersToThePayablesAccount)
{
    const QString rule = QStringLiteral("the open vouchers differ from the payables control accounts in the ledger");
    const auto faulted = [&] { return orltest::booksFaults(db.cn()).join(u'\n'); };
    EXPECT_FALSE(faulted().contains(rule)) << faulted().toStdString();
    db.exec(QStringLiteral("INSERT INTO VouchersPayableBegin (Voucher, RowNo, Debit, Credit, Acct) VALUES "
                           "('2026030001', 1, 0, 10000000, '2010');"));
    EXPECT_TRUE(faulted().contains(rule + QStringLiteral(" (open vouchers / ledger): 52870500 / 42870500")))
        << faulted().toStdString();
    db.exec(QStringLiteral("DELETE FROM VouchersPayableBegin;"
                           "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled) VALUES "
                           " ('2026050001', 'V001', 'SAN LORENZO TRADING', '2026-05-04', '202605', 10000000, 0);"
                           "INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES "
                           " ('2026050001', 1, '6650', 10000000, 0, '202605'), ('2026050001', 2, '2010', 0, 10000000, '202605');"));
    EXPECT_FALSE(faulted().contains(rule)) << faulted().toStdString();
    db.cn().Call(QStringLiteral("sp_PostAPtoGL"), {QStringLiteral("202605")});
    EXPECT_FALSE(faulted().contains(rule)) << faulted().toStdString();
}

} // namespace orltest_test_tax_tieout
