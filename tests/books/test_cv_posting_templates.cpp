// The doctors' printouts over a small month of fee vouchers: each reads the
// vouchers of its dates and kind, with the values the book hands it.
#include "core/module1.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace orltest_test_cv_posting_templates {

// Prints seven fee reports over one set of vouchers and checks the text of each for lines that
// must appear and lines that must not. A case holds the report's file name, its positional values
// and the two lists of text. OpenMainReport leaves the report in the global
// module1::CurrentReport, which is then rendered over the test's connection. The program folder
// has to be set before the first report is opened, and both globals are put back at the end.
TEST(DoctorsTemplates, EachPrintoutReadsItsVouchers)
{
    orltest::TestDb db;
    db.leavesBrokenBooks("a cancelled voucher's fee still names it, so that the printouts are seen to leave it out");
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    // Amounts are stored in ten-thousandths: 12000000 prints as 1,200.00. PFV-1's two fees make
    // 2,000.00 gross less 200.00 withheld, which is the 1,800.00 (18000000) on its AP row. PFV-3
    // is dated inside March but cancelled, and XR-2 has no voucher at all.
    db.exec(QStringLiteral(
        "INSERT INTO VEND (VendorID, Company, TIN, Class) VALUES ('D001', 'REYES, ANA M.', '123-456-789-000', 'D'),"
        "('D002', 'LIM, JOSE P.', '222-333-444-000', 'D'), ('R001', 'TAN, RITA', '555-666-777-000', 'D');"
        // The fees go in first: the books take none on a cancelled voucher.
        "INSERT INTO PFVoucherDetails (PFVoucher, VendorID, Doctor, Patient, ReceiptNum, ReceiptDate, Amount, Withheld, TransType) VALUES "
        "('PFV-1', 'D001', 'Reyes', 'DELA CRUZ, JUAN', 'OR-1', '2024-03-14', 12000000, 1200000, 'AR'),"
        "('PFV-1', 'D001', 'Reyes', 'SANTOS, MAE', 'OR-2', '2024-03-14', 8000000, 800000, 'AR'),"
        "('PFV-2', 'D002', 'Lim', 'GO, ALMA', 'OR-3', '2024-04-01', 10000000, 1000000, 'AR'),"
        "('PFV-3', 'D001', 'Reyes', 'UY, BEN', 'OR-4', '2024-03-19', 50000000, 5000000, 'AR'),"
        "('RFV-1', 'R001', 'Tan', 'RAMOS, LEA', 'XR-1', '2024-03-10', 5000000, 500000, 'RF'),"
        "(NULL, 'R001', 'Tan', 'CRUZ, NOEL', 'XR-2', '2024-03-11', 3000000, 300000, 'RF');"
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Cancelled, Period) VALUES "
        "('PFV-1', 'D001', 'REYES, ANA M.', '2024-03-15', 18000000, 0, '202403'),"
        "('PFV-2', 'D002', 'LIM, JOSE P.', '2024-04-02', 9000000, 0, '202404'),"
        "('PFV-3', 'D001', 'REYES, ANA M.', '2024-03-20', 45000000, 1, '202403'),"
        "('RFV-1', 'R001', 'TAN, RITA', '2024-03-15', 4500000, 0, '202403');"));
    const QString co = QStringLiteral("Saint Orlan Hospital"), ad = QStringLiteral("12 Riverside Road");
    struct Case {
        const char *file;
        module1::ReportValues values;
        std::vector<const char *> shows, hides;
    };
    // The values go in by position, and the order differs from report to report: some begin with
    // the dates, others with the hospital's name. Hiding "5,000.00" from the monthly report proves
    // that cancelled PFV-3 is left out. The uploaded list does take the fee without a voucher, so
    // its total is 500.00 + 300.00 = 800.00.
    const std::vector<Case> cases = {
        {"ReportPFMonthly.rpt", {"2024-03-01", "2024-03-31", co, ad, "FOR THE MONTH OF MARCH"},
         {"FOR THE MONTH OF MARCH", "REYES, ANA M. 123-456-789-000 2,000.00 200.00 1,800.00", "Total 2,000.00 200.00 1,800.00"},
         {"LIM", "TAN", "5,000.00"}},
        {"ReportPFQuarterly.rpt", {"04/01/2024", "06/30/2024", co, ad, 2, "2024"},
         {"QUARTER 2 OF 2024", "LIM, JOSE P. 222-333-444-000 1,000.00 100.00 900.00"}, {"REYES"}},
        {"ReportPFCertificateMonth.rpt", {"2024-03-01", "2024-03-31", co, ad, "000-123-456-000"},
         {"Payee: REYES, ANA M.", "Agent's TIN: 000-123-456-000", "Income payment 2,000.00", "Tax withheld 200.00"},
         {"LIM", "TAN"}},
        {"ReportPFCertificate.rpt", {"01/01/2024", "03/31/2024", co, ad, "000-123-456-000"},
         {"Payee: REYES, ANA M.", "For the quarter 01/01/2024 to 03/31/2024"}, {"LIM"}},
        {"ReportPFVoucher.rpt", {co, ad, "2024-03-15"},
         {"PROFESSIONAL FEE VOUCHERS", "PFV-1", "DELA CRUZ, JUAN OR-1 1,200.00 120.00 1,080.00", "2,000.00 200.00 1,800.00"},
         {"RFV-1", "PFV-3"}},
        {"ReportRFVoucher.rpt", {co, ad, "2024-03-01", "2024-03-31"},
         {"READERS' FEE VOUCHERS", "RFV-1", "RAMOS, LEA XR-1 500.00 50.00 450.00"}, {"PFV-1", "CRUZ, NOEL"}},
        {"ReportRFUploaded.rpt", {co, ad, "2024-03-01", "2024-03-31"},
         {"03/10/2024 XR-1 RAMOS, LEA TAN, RITA 500.00 50.00 RFV-1", "CRUZ, NOEL", "800.00 80.00"}, {"DELA CRUZ"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(c.file)), c.values);
        // Runs of white space become single blanks, so that a row of separate cells can be
        // compared with one line of text.
        const QString text = module1::CurrentReport->render(db.cn()).text().simplified();
        for (const char *line : c.shows)
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
        for (const char *line : c.hides)
            EXPECT_FALSE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }
    // The report is a global and would otherwise outlive this test.
    module1::CurrentReport.reset();
    modReports::SetProgramFolder(QString());
}

} // namespace orltest_test_cv_posting_templates
