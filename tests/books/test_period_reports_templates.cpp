// The period reports' templates printed over a small month of books: what
// each one lists, read off the printed text.
#include "books/PeriodsFixture.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"

namespace orltest_test_period_reports_templates {

using orltest_books::PeriodsTest;

// Amounts are stored in ten-thousandths, so 100000000 prints as 10,000.00. AP-0001 balances:
// 10,000.00 of supplies plus 1,200.00 of input tax against 11,200.00 payable. CV-0001 balances
// too: 5,000.00 against 500.00 withheld and a 4,500.00 check. AP-0003 and JV-0002 are cancelled
// and carry amounts found nowhere else here, 9,900.00 and 7,777.00, so a template that counts them
// gives itself away. Check 000100 was written in January and cleared on February 2, while 000101
// has no clearing date. Changing a figure here changes the printed totals the tests expect.
const char *kMonth = R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('5020', 'Supplies Expense', 'EX'), ('2010', 'Accounts Payable', 'LI'),
 ('1170', 'Input Tax', 'AS'), ('1010', 'Cash in Bank', 'AS'), ('2150', 'Withholding Tax Payable', 'LI'), ('4010', 'Room and Board', 'IN');
INSERT INTO BANK (BankId, Description, Acct) VALUES (1, 'Harbor Bank', '1010');
INSERT INTO VEND (VendorID, Company, TIN, Class) VALUES ('V001', 'Medisupply Trading', '123-456-789', 'A'),
 ('D001', 'Dr. Ana Cruz', '222-333-444', 'D');
UPDATE SYS SET APAcct = '2010', VATCode = '1170';
INSERT INTO APDT (Voucher, SeqNo, Code, Description, Debit, Credit) VALUES
 ('AP-0001', 1, '5020', 'Gloves', 100000000, 0), ('AP-0001', 2, '1170', 'Input VAT', 12000000, 0),
 ('AP-0001', 3, '2010', 'Payable', 0, 112000000), ('AP-0003', 1, '5020', 'Cancelled', 99000000, 0);
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Balance, Cancelled, Trade, Particular) VALUES
 ('AP-0001', 'V001', 'Medisupply Trading', '2024-02-05', '202402', 112000000, 112000000, 0, 1, 'Gloves'),
 ('AP-0002', 'D001', 'Dr. Ana Cruz', '2024-02-10', '202402', 50000000, 0, 0, 0, 'Reading fees'),
 ('AP-0003', 'V001', 'Medisupply Trading', '2024-02-12', '202402', 99000000, 99000000, 1, 1, 'Cancelled');
INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit) VALUES
 ('CV-0001', 1, '2010', 'Payment', 50000000, 0), ('CV-0001', 2, '2150', 'Tax withheld', 0, 5000000),
 ('CV-0001', 3, '1010', 'Check', 0, 45000000);
INSERT INTO CDB (CVNo, CVDate, VendorID, Payee, Period, Cancelled) VALUES
 ('CV-0001', '2024-02-15', 'D001', 'Dr. Ana Cruz', '202402', 0);
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, Cancelled, Date_Cleared) VALUES
 ('CV-0001', '000101', '2024-02-15', 'Dr. Ana Cruz', 45000000, 1, 0, NULL),
 ('CV-0000', '000100', '2024-01-20', 'Old Payee', 30000000, 1, 0, '2024-02-02');
INSERT INTO JVDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('JV-0001', 1, '5020', 'Accrued supplies', 25000000, 0),
 ('JV-0001', 2, '2010', 'Accrued payable', 0, 25000000), ('JV-0002', 1, '5020', 'Cancelled', 77770000, 0);
INSERT INTO JV (Batch, BatchDate, Period, Particular, Cancelled) VALUES ('JV-0001', '2024-02-29', '202402', 'Accrual', 0),
 ('JV-0002', '2024-02-29', '202402', 'Cancelled', 1);
INSERT INTO CRBDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('CR-0001', 1, '1010', 'Deposit', 80000000, 0),
 ('CR-0001', 2, '4010', 'Room charges', 0, 80000000);
INSERT INTO CRB (Batch, BatchDate, Period, Particular, Cancelled) VALUES ('CR-0001', '2024-02-03', '202402', 'Collections', 0);
)SQL";

// Loads the month into the test's database before a test body runs, then prints templates through
// the program's own report calls. The current report and the program folder live outside the
// fixture, so they are put back after each test.
class PeriodReportsTemplates : public PeriodsTest {
protected:
    void SetUp() override
    {
        PeriodsTest::SetUp();
        // The folder has to be set before the first ReportPath call, which is given bare template
        // names.
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
        db.exec(QString::fromLatin1(kMonth));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the report left by the last print goes first,
        // while the base fixture is still standing, and the base is torn down last.
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        PeriodsTest::TearDown();
    }
    // Opens the template through OpenMainReport, which leaves the report in CurrentReport, then
    // renders it on the test's own connection and returns the plain text. The values are matched
    // by position, so their order has to follow the template's parameters. Another call puts its
    // report in place of the one before.
    QString printed(const char *file, const module1::ReportValues &values)
    {
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)), values);
        return module1::CurrentReport->render(db.cn()).text();
    }
};

// The lines a printed text holds, blanks between words squeezed.
bool holds(const QString &text, const char *line)
{
    // simplified() trims the ends and turns a run of blanks, tabs or line breaks into one space,
    // so an expected line needs single spaces and may run across columns or printed lines. The
    // match is for a part of the text: "9,900.00" is also found inside "19,900.00".
    return text.simplified().contains(QString::fromUtf8(line));
}

TEST_F(PeriodReportsTemplates, EachTemplateListsItsMonth)
{
    const char *co = "Saint Orlan Hospital", *ad = "12 Riverside Road", *feb = "For the month of February, 2024";
    // Both books are retrieved for February once, ahead of the loop, and the cases below print
    // over that one retrieval.
    db.cn().Call(QStringLiteral("sp_Retrieve_APBook"), {QStringLiteral("202402")});
    db.cn().Call(QStringLiteral("sp_Retrieve_CDBook"), {QStringLiteral("202402")});
    struct Case {
        const char *file;
        // Positional, and the order differs between templates: most begin with the hospital's name
        // and address, while CRBDetailed_All.rpt begins with its two dates and has the name fifth.
        module1::ReportValues values;
        // Lines that must appear and lines that must not. An empty hides list means the case
        // checks presence alone.
        std::vector<const char *> shows, hides;
    };
    // Some expectations worked out. APSummary hides 9,900.00: with the cancelled voucher counted,
    // supplies would be 10,000.00 + 9,900.00 = 19,900.00, which holds that text. NON-TRADE totals
    // no vouchers, since AP-0001 is trade and AP-0002 has no balance left. On April 15 AP-0001 is
    // 70 days old, so the aging repeats its 11,200.00 in the fourth figure. The sundry list leaves
    // out accounts 1170 and 2010, which SYS names as the VAT and payables accounts. WTaxSpecific
    // asks for V001, but the tax withheld belongs to D001, hence no lines.
    const std::vector<Case> cases = {
        {"APSchedule.rpt", {co, ad, "As of February 29, 2024", "202402", "ALL"},
         {"AP SCHEDULE", "As of February 29, 2024", "V001 Medisupply Trading", "AP-0001 02/05/2024 Gloves 11,200.00 11,200.00",
          "Total (1) 11,200.00 11,200.00"},
         {"AP-0002", "AP-0003"}},
        {"APSchedule.rpt", {co, ad, "As of February 29, 2024", "202402", "NON-TRADE"}, {"Total (0)"}, {"AP-0001"}},
        {"ReportAPDetailed.rpt", {co, ad, feb, 1, "202402"},
         {feb, "AP-0001 Medisupply Trading", "02/05/2024 5020 Gloves 10,000.00", "Total AP-0001 11,200.00 11,200.00"},
         {"AP-0003"}},
        {"ReportAPDetailed_Sheet_2.rpt", {co, ad, feb, 1, "202402"},
         {"AP DETAILED - SHEET 2", "Total AP-0001 11,200.00 11,200.00"}, {}},
        {"ReportCDDetailed3.rpt", {co, ad, feb, 1, "202402"}, {"CDB DETAILED - SHEET 3", "Total CV-0001"}, {}},
        {"APSummary.rpt", {co, ad, feb, 1, "202402", "2010"},
         {"5020 Supplies Expense 10,000.00", "2010 Accounts Payable 0.00 11,200.00", "Total (3) 11,200.00 11,200.00"},
         {"9,900.00"}},
        {"ReportCDDetailed1.rpt", {co, ad, feb, 1, "202402"},
         {"CV-0001 Dr. Ana Cruz", "02/15/2024 000101 2150 Tax withheld 0.00 500.00", "Total CV-0001 5,000.00 5,000.00"}, {}},
        {"CDBSummary.rpt", {co, ad, feb, 1, "202402", "VOUCHER PAYABLE"},
         {"1010 Cash in Bank 0.00 4,500.00", "Total (3) 5,000.00 5,000.00"}, {}},
        {"JVDetailed.rpt", {co, ad, feb, 1, "202402"},
         {"JV-0001 02/29/2024 Accrual", "5020 Supplies Expense Accrued supplies 2,500.00 0.00"}, {"JV-0002", "7,777.00"}},
        {"JVSummary.rpt", {co, ad, feb, 1, "202402"}, {"Total (2) 2,500.00 2,500.00"}, {}},
        {"CRBDetailed_All.rpt", {"2024-02-01", "2024-02-29", feb, ad, co, QVariant::fromValue(orl::Money::fromInt(1))},
         {"CR-0001 02/03/2024 Collections", "4010 Room and Board Room charges 0.00 8,000.00"}, {}},
        {"CRBSummary.rpt", {co, ad, feb, 1, "202402"}, {"Total (2) 8,000.00 8,000.00"}, {}},
        {"VATSched.rpt", {co, ad, "FOR 02/29/2024", "202402", "1170"},
         {"02/05/2024 AP-0001 Medisupply Trading 123-456-789 1,200.00"}, {}},
        {"WTax.rpt", {co, ad, "For the Month of February 2024", "202402", "2150", "", ""},
         {"Dr. Ana Cruz", "CV-0001 02/15/2024 2150 222-333-444 D001 500.00"}, {}},
        {"ReportAccountsPayableAging.rpt", {co, ad, "As of April 15, 2024", "2024-04-15", "ALL"},
         {"AP-0001 02/05/2024 11,200.00 0.00 0.00 11,200.00 0.00"}, {"AP-0002"}},
        {"APSchedSL_Period.rpt", {co, ad, "For the Period Ending February 29, 2024", "202402", "V001"},
         {"AP-0001 02/05/2024 Gloves 11,200.00 0.00 11,200.00"}, {"AP-0003"}},
        {"APDetailed_Paid.rpt", {co, ad, feb, "202402", "2010"}, {"AP-0002 02/10/2024 Dr. Ana Cruz Reading fees 5,000.00"},
         {"AP-0001"}},
        {"ReportAPSchedSum.rpt", {co, ad, "As of February 2024", "202402", "TRADE"},
         {"V001 Medisupply Trading 1 11,200.00"}, {"D001"}},
        {"ReportAPDetailedSundry.rpt", {co, ad, "202402", feb}, {"AP-0001 02/05/2024 5020 Supplies Expense 10,000.00"},
         {"Input Tax", "Accounts Payable"}},
        {"ChkUnreleased.rpt", {co, ad, "As of February 2024", "202402"}, {"Harbor Bank", "000101"}, {}},
        {"ReportAdjustmentOfAP.rpt", {co, ad, feb, 1, "202402"}, {"JV-0001 02/29/2024 Accrued payable 0.00 2,500.00"}, {}},
        {"WTaxSpecific.rpt", {co, ad, "As of February 2024", "202402", "2150", "V001", ""}, {"Total (0)"}, {"CV-0001"}},
    };
    for (const Case &c : cases) {
        // APSchedule.rpt stands in the table twice, so the file name alone does not tell those two
        // cases apart; the missing line and the whole printed text in the failure message do.
        SCOPED_TRACE(c.file);
        const QString text = printed(c.file, c.values);
        // The hospital's name proves that something was printed. Without it an empty text would
        // pass the hides checks.
        EXPECT_TRUE(holds(text, co)) << text.toStdString();
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(text, line)) << line << "\n" << text.toStdString();
        for (const char *line : c.hides)
            EXPECT_FALSE(holds(text, line)) << line << "\n" << text.toStdString();
    }
}

// The group schedule by name: a balance-sheet group up to the month.
TEST_F(PeriodReportsTemplates, GroupScheduleListsTheGroupsAccounts)
{
    // January's and March's collections and February's bank charge, each
    // month closed; February's checks stay out of the ledger.
    db.exec(QStringLiteral(
        "UPDATE ACCTCODE SET GLGroup = 'CASH' WHERE Code = '1010';"
        "INSERT INTO CRBDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES"
        " ('CR-0101', 1, '1010', 'Deposit', 1000000, 0), ('CR-0101', 2, '4010', 'Room charges', 0, 1000000),"
        " ('CR-0301', 1, '1010', 'Deposit', 990000, 0), ('CR-0301', 2, '4010', 'Room charges', 0, 990000);"
        "INSERT INTO CRB (Batch, BatchDate, Period, Particular, Cancelled) VALUES"
        " ('CR-0101', '2024-01-10', '202401', 'Collections', 0), ('CR-0301', '2024-03-10', '202403', 'Collections', 0);"
        "INSERT INTO JVDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES"
        " ('JV-0005', 1, '5020', 'Bank charge', 450000, 0), ('JV-0005', 2, '1010', 'Bank charge', 0, 450000);"
        "INSERT INTO JV (Batch, BatchDate, Period, Particular, Cancelled) VALUES"
        " ('JV-0005', '2024-02-28', '202402', 'Bank charge', 0);"));
    // Only these three books reach the ledger. February's collections in CR-0001 also touch
    // account 1010, with 8,000.00, but February is posted for JV alone, so that deposit must not
    // show in the schedule.
    for (const char *closing : {"202401 CR", "202402 JV", "202403 CR"}) {
        // Splits "202401 CR" into the period and the book to post.
        const QStringList month = QString::fromLatin1(closing).split(u' ');
        db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {month[0], month[1], QStringLiteral("TESTER")});
    }
    // OpenMainReport2 takes its values by name where OpenMainReport takes them by position, so the
    // keys have to match the template's parameter names, the @ sign included.
    module1::NamedReportValues v;
    v.insert(QStringLiteral("HospitalName"), QStringLiteral("Saint Orlan Hospital"));
    v.insert(QStringLiteral("HospitalAddress"), QStringLiteral("12 Riverside Road"));
    v.insert(QStringLiteral("dEnd"), QStringLiteral("As of February 2024"));
    // This value picks the months, while dEnd above is only the wording for the heading. The two
    // are given separately and have to be kept in step by hand.
    v.insert(QStringLiteral("@Period"), QStringLiteral("202402"));
    // Matches the GLGroup that this test gives to account 1010 at its start; kMonth sets no group.
    v.insert(QStringLiteral("@GLGroup"), QStringLiteral("CASH"));
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("GLGrpSchedule_BS.rpt")), v);
    const QString text = module1::CurrentReport->render(db.cn()).text();
    // January's deposit of 1000000 is 100.00 debit, February's bank charge of 450000 is 45.00
    // credit, and the difference is 55.00. March's 99.00 is posted too but lies after the period
    // asked for; counted in, the debit would read 199.00.
    EXPECT_TRUE(holds(text, "1010 Cash in Bank 100.00 45.00 55.00")) << text.toStdString();
}

// The check lists read what the preparation left for this session.
TEST_F(PeriodReportsTemplates, CheckListsReadThePreparedChecks)
{
    // The last argument picks the list: "2" prepares the outstanding checks and "3", further down,
    // the cleared ones. The preparation has to run before the template is printed.
    db.cn().Call(QStringLiteral("sp_GetOutCheck"), {QStringLiteral("202402"), QStringLiteral("2024-02-29"), QStringLiteral("2")});
    QString text = printed("ChkOutstanding.rpt", {"Saint Orlan Hospital", "12 Riverside Road", "As of February 2024",
                                                  "OUTSTANDING CHECKS"});
    EXPECT_TRUE(holds(text, "OUTSTANDING CHECKS")) << text.toStdString();
    EXPECT_TRUE(holds(text, "2/15/2024 000101 CV-0001 Dr. Ana Cruz 4,500.00")) << text.toStdString();
    // Check 000100 was cleared on February 2, before the February 29 cut-off, so it is no longer
    // outstanding.
    EXPECT_FALSE(holds(text, "000100"));
    // Prepares again on the same connection. The second list must replace the first: were the
    // earlier rows kept, 000101 would turn up among the cleared checks and the last check of this
    // test would fail.
    db.cn().Call(QStringLiteral("sp_GetOutCheck"), {QStringLiteral("202402"), QStringLiteral("2024-02-29"), QStringLiteral("3")});
    text = printed("ChkCleared.rpt", {"Saint Orlan Hospital", "12 Riverside Road", "For the month of February 2024",
                                      "CLEARED CHECKS"});
    EXPECT_TRUE(holds(text, "CLEARED CHECKS")) << text.toStdString();
    // The clearing date in the middle of the line, 2/2/2024, shows that this template prints days
    // and months without a leading zero, unlike the 02/15/2024 style of the detailed books.
    EXPECT_TRUE(holds(text, "1/20/2024 000100 CV-0000 Old Payee 2/2/2024 3,000.00")) << text.toStdString();
    EXPECT_FALSE(holds(text, "000101"));
}

// A book printed in parts numbers its pages on from the beginning page given.
TEST_F(PeriodReportsTemplates, BooksNumberTheirPagesFromTheBeginningPage)
{
    const char *co = "Saint Orlan Hospital", *ad = "12 Riverside Road", *feb = "For the month of February, 2024";
    struct Case {
        const char *file;
        module1::ReportValues values;
        const char *page;
    };
    // The beginning page comes in three forms, as text ("7"), as a number (1) and as a Money
    // value, and all have to print as a plain whole number. It is the fourth value in most of
    // these templates and the last in CRBDetailed_All.rpt.
    const std::vector<Case> cases = {
        {"CRBSummary.rpt", {co, ad, feb, "7", "202402"}, "Page 7"},
        {"JVDetailed.rpt", {co, ad, feb, 1, "202402"}, "Page 1"},
        {"ReportAPDetailed_Sheet_3.rpt", {co, ad, feb, "12", "202402"}, "Page 12"},
        {"CRBDetailed_All.rpt", {"2024-02-01", "2024-02-29", feb, ad, co, QVariant::fromValue(orl::Money::fromInt(3))},
         "Page 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString text = printed(c.file, c.values);
        // The page number has to be the last thing printed, and simplified() drops the blanks
        // after it. The check also holds the print to one page: a second page begun from 7 would
        // end in "Page 8".
        EXPECT_TRUE(text.simplified().endsWith(QString::fromLatin1(c.page))) << text.toStdString();
    }
}

// Output VAT, credit memos, the stock rooms' purchases and the repairs.
TEST_F(PeriodReportsTemplates, TaxMemoInventoryAndRepairTemplatesListTheirMonth)
{
    // These rows are added here because in kMonth they would upset other totals: the VAT line on
    // CR-0001 alone would give CRBSummary a third account and 8,960.00 of credits. They include
    // rows meant to be left out: the March voucher JV-0004, the cancelled AP-0004 with its receipt
    // RR-102, and the cancelled memo CM000002.
    db.exec(QStringLiteral(
        "UPDATE SYS SET Vatable = '2110';"
        "INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('2110', 'Output VAT', 'LI'),"
        " ('6630', 'Repairs and Maintenance', 'EX');"
        "INSERT INTO CRBDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES"
        " ('CR-0001', 3, '2110', 'VAT on sales', 0, 9600000);"
        "INSERT INTO JV (Batch, BatchDate, Period, Particular, Cancelled) VALUES ('JV-0003', '2024-02-20', '202402',"
        " 'VAT correction', 0), ('JV-0004', '2024-03-01', '202403', 'Next month', 0);"
        "INSERT INTO JVDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('JV-0003', 1, '2110', 'Correction',"
        " 1600000, 0), ('JV-0004', 1, '2110', 'March', 0, 5000000);"
        "INSERT INTO CSTCTR (CstCtr, Description) VALUES ('PHA', 'Pharmacy'), ('CSR', 'Central Supply Room');"
        "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, RR, InvDate, Amount, Period, SeqNo, CstCtr, ItemClass)"
        " VALUES ('AP-0001', 'V001', 'SI-881', 'RR-100', '2024-02-04', 60000000, '202402', 1, 'PHA', 'MEDICINES'),"
        " ('AP-0001', 'V001', 'SI-882', 'RR-101', '2024-02-04', 40000000, '202402', 2, 'CSR', 'SUPPLIES'),"
        " ('AP-0004', 'V001', 'SI-883', 'RR-102', '2024-02-12', 99000000, '202402', 1, 'PHA', 'MEDICINES');"
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Cancelled, Particular) VALUES"
        " ('AP-0004', 'V001', 'Medisupply Trading', '2024-02-12', '202402', 99000000, 1, 'Cancelled'),"
        " ('CM000001', 'V001', 'Medisupply Trading', '2024-02-18', '202402', -5000000, 0, 'Returned gloves'),"
        " ('CM000002', 'V001', 'Medisupply Trading', '2024-02-19', '202402', -7000000, 1, 'Cancelled memo');"
        "INSERT INTO APDT (Voucher, SeqNo, Code, Description, Debit, Credit) VALUES"
        " ('AP-0002', 1, '6630', 'Aircon cleaning', 3500000, 0);"
        "INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit) VALUES"
        " ('CV-0001', 4, '6630', 'Generator repair', 1200000, 0);"));
    const char *co = "Saint Orlan Hospital", *ad = "12 Riverside Road", *feb = "For the month of February, 2024";
    struct Case {
        const char *file;
        module1::ReportValues values;
        std::vector<const char *> shows, hides;
    };
    // Output VAT counts credits less debits: 960.00 from receipts, less the 160.00 correction, is
    // 800.00. Had March's 500.00 credit been taken in, the journal figure would be 340.00. The
    // credit memo is stored as -5000000 and prints as a positive 500.00. Each stock room lists
    // only its own receipt, RR-100 for the pharmacy and RR-101 for central supply. The repair
    // schedule is printed twice, and "AP" or "CV" decides whether voucher lines (350.00) or check
    // lines (120.00) are read.
    const std::vector<Case> cases = {
        {"ReportVAT_output.rpt", {co, ad, "2024-02-01", "2024-02-29", "Dr. Rhea Navarro", "123-456-789-000"},
         {"OUTPUT VAT SUMMARY", "02/01/2024 - 02/29/2024", "TIN 123-456-789-000", "Cash Receipts 1 960.00",
          "Journal Vouchers 1 -160.00", "Total 800.00", "Certified correct: Dr. Rhea Navarro"},
         {"-500.00", "Accounts Receivable"}},
        {"ReportVAT_output_details.rpt", {co, ad, "2024-02-01", "2024-02-29", "Dr. Rhea Navarro", "123-456-789-000"},
         {"OUTPUT VAT - DETAILED", "02/03/2024 CR-0001 Collections VAT on sales 960.00",
          "Total Journal Vouchers -160.00", "Total (2) 800.00"},
         {"JV-0004"}},
        {"CMSummary.rpt", {co, ad, "For February 2024", "202402"},
         {"CREDIT MEMO SUMMARY", "For February 2024", "CM000001 02/18/2024 Medisupply Trading Returned gloves 500.00",
          "Total (1) 500.00"},
         {"CM000002", "AP-0001"}},
        {"ReportPharmacyInventory.rpt", {co, ad, "202402", feb},
         {"INVENTORIES - PHARMACY", feb, "MEDICINES", "RR-100 02/04/2024 Medisupply Trading SI-881 AP-0001 6,000.00",
          "Total (1) 6,000.00"},
         {"RR-101", "RR-102"}},
        {"ReportCSRInventory.rpt", {co, ad, "202402", feb},
         {"INVENTORIES - CENTRAL SUPPLY ROOM", "RR-101 02/04/2024 Medisupply Trading SI-882 AP-0001 4,000.00"},
         {"RR-100"}},
        {"ReportRepairMaintenance.rpt", {co, ad, "202402", "AP", feb},
         {"SCHEDULE OF REPAIRS AND MAINTENANCE", "6630 Repairs and Maintenance",
          "02/10/2024 AP-0002 Dr. Ana Cruz Aircon cleaning 350.00", "Total (1) 350.00"},
         {"Generator"}},
        {"ReportRepairMaintenance.rpt", {co, ad, "202402", "CV", feb},
         {"02/15/2024 CV-0001 Dr. Ana Cruz Generator repair 120.00"}, {"Aircon"}},
    };
    for (const Case &c : cases) {
        // ReportRepairMaintenance.rpt is traced under the same name for both books; the expected
        // line in the message shows which one failed.
        SCOPED_TRACE(c.file);
        const QString text = printed(c.file, c.values);
        // As in the first test, this keeps the hides checks from passing on an empty print.
        EXPECT_TRUE(holds(text, co)) << text.toStdString();
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(text, line)) << line << "\n" << text.toStdString();
        for (const char *line : c.hides)
            EXPECT_FALSE(holds(text, line)) << line << "\n" << text.toStdString();
    }
}

} // namespace orltest_test_period_reports_templates
