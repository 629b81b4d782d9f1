// The journal books' templates printed over a small July of the three
// books: what each one lists, read off the printed text.
#include "books/JournalsFixture.h"
#include "platform/base/Money.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"

namespace orltest_test_journal_reports_templates {

using orltest_journals::JournalsTest;

// Lines go in before their headers: the books take no line for a cancelled
// document.
const char *kJuly = R"SQL(
INSERT INTO CRBDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES
 ('000101', 1, '1010', 'Deposit', 1500000, 0), ('000101', 2, '4100', 'Room charges', 0, 1500000),
 ('000102', 1, '1010', 'Cancelled', 990000, 0);
INSERT INTO CRB (Batch, BatchDate, Period, BatchType, Total, Particular, Cancelled) VALUES
 ('000101', '2024-07-03', '202407', 'CR', 1500000, 'Collections of July 3', 0),
 ('000102', '2024-07-04', '202407', 'CR', 990000, 'Cancelled collection', 1);
INSERT INTO AR (Batch, BatchDate, Period, BatchType, Total, Particular, ReportDate, ReportType, Cancelled) VALUES
 ('125', '2024-07-09', '202407', 'AR', 700000, 'TO RECORD IPAC BOOK FOR 2024-07-09', '2024-07-09', 'IP', 0),
 ('126', '2024-07-09', '202407', 'AR', 200000, 'TO RECORD OPAC BOOK FOR 2024-07-09', '2024-07-09', 'OP', 0),
 ('000050', '2024-07-10', '202407', 'AR', 120000, 'Employee charges', NULL, NULL, 0);
INSERT INTO ARDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES
 ('125', 1, '1010', 'Receivable in-patients', 700000, 0), ('125', 2, '4100', 'Room and board', 0, 700000),
 ('126', 1, '1010', 'Receivable out-patients', 200000, 0), ('126', 2, '4100', 'Laboratory', 0, 200000),
 ('000050', 1, '6100', 'Supplies charged', 120000, 0), ('000050', 2, '4100', 'Supplies income', 0, 120000);
INSERT INTO JV2 (Batch, PrintJVBatch) VALUES ('000007', 'JV07-001-24');
INSERT INTO JVDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES
 ('000007', 1, '6100', 'Accrued supplies', 2500000, 0), ('000007', 2, '2010', 'Accrued payable', 0, 2500000),
 ('000008', 1, '2010', 'Adjustment', 400000, 0), ('000008', 2, '4100', 'Adjustment', 0, 400000),
 ('000009', 1, '6100', 'Cancelled', 770000, 0);
INSERT INTO JV (Batch, BatchDate, Period, BatchType, Total, Particular, Cancelled) VALUES
 ('000007', '2024-07-31', '202407', 'JV', 2500000, 'Accrual of supplies', 0),
 ('000008', '2024-07-31', '202407', 'YE', 400000, 'Year-end adjustment', 0),
 ('000009', '2024-07-31', '202407', 'JV', 770000, 'Cancelled accrual', 1);
)SQL";

// July's rows are added on top of the base fixture's books for each test. Amounts are stored in
// ten-thousandths, so the 1500000 inserted for batch 000101 is expected in print as 150.00.
class JournalTemplates : public JournalsTest {
protected:
    void SetUp() override
    {
        JournalsTest::SetUp();
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
        db.exec(QString::fromLatin1(kJuly));
    }
    void TearDown() override
    {
        // The report and the program folder are globals that outlive the test, so they are cleared
        // here, the report before the base fixture is taken down.
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        JournalsTest::TearDown();
    }
};

// The lines a printed text holds, blanks between words squeezed.
bool holds(const QString &text, const char *line)
{
    // simplified() turns every run of blanks and line ends into one space, so a wanted line must
    // be written with single blanks and may also match across a line end. The match is by
    // substring: "125" counts as found inside a longer number too, which matters for the texts
    // that must be absent.
    return text.simplified().contains(QString::fromUtf8(line));
}

// The heading values handed to the reports. The templates that take a plain list do not agree on
// which of the two comes first.
const char *co = "Saint Orlan Hospital", *ad = "12 Riverside Road";

// The register takes its values by name. Those beginning with @ carry the periods, the book and
// the batch type it selects by, while PdRange and totBatch are printed as given: a caller must
// pass the total that suits its book and type, or the print would contradict its own lines.
module1::NamedReportValues registerValues(const char *book, const char *type, const char *total)
{
    module1::NamedReportValues v;
    v.insert(QStringLiteral("HospitalName"), QString::fromLatin1(co));
    v.insert(QStringLiteral("HospAddress"), QString::fromLatin1(ad));
    v.insert(QStringLiteral("PdRange"), QStringLiteral("From Jul 2024 To Jul 2024"));
    v.insert(QStringLiteral("totBatch"), QString::fromLatin1(total));
    // Periods are written yyyymm, as in the Period column; the same month at both ends limits the
    // register to July.
    v.insert(QStringLiteral("@PdStart"), QStringLiteral("202407"));
    v.insert(QStringLiteral("@PdEnd"), QStringLiteral("202407"));
    v.insert(QStringLiteral("@BatchType"), QString::fromLatin1(book));
    v.insert(QStringLiteral("@BatchType2"), QString::fromLatin1(type));
    return v;
}

TEST_F(JournalTemplates, TheBatchRegisterListsTheBooksBatchesOfTheType)
{
    // An empty type takes the book's batches whatever their type: JV gives 250.00 + 40.00 =
    // 290.00, while YE leaves batch 000008 alone with 40.00. The cancelled 000009, of 77.00, is in
    // neither total and must not show.
    struct Case {
        const char *file, *book, *type, *total;
        std::vector<const char *> shows, hides;
    } cases[] = {
        {"BatchRegister_Ver2.rpt", "JV", "", "290.00",
         {"BATCH REGISTER", "From Jul 2024 To Jul 2024", "000007 JV07-001-24 07/31/2024 JV Accrual of supplies 250.00",
          "000008 07/31/2024 YE Year-end adjustment 40.00", "Total (2) 290.00", "Total of the register 290.00"},
         {"000009", "000101"}},
        {"BatchRegister_Ver2.rpt", "JV", "YE", "40.00", {"Total (1) 40.00"}, {"000007"}},
        {"BatchRegister.rpt", "CR", "", "150.00",
         {"REGISTER OF BATCHES", "000101 07/03/2024 CR Collections of July 3 150.00"}, {"000102", "000007"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        module1::OpenMainReport2(module1::ReportPath(QString::fromLatin1(c.file)),
                                 registerValues(c.book, c.type, c.total));
        const QString text = module1::CurrentReport->render(db.cn()).text();
        EXPECT_TRUE(holds(text, co)) << text.toStdString();
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(text, line)) << line << "\n" << text.toStdString();
        // The texts to be absent are a cancelled batch, a batch of another book or one of another
        // type, so a lost filter fails here even when the wanted lines are all printed.
        for (const char *line : c.hides)
            EXPECT_FALSE(holds(text, line)) << line << "\n" << text.toStdString();
    }
}

// The register's total, passed in and printed as a text, is a number in the
// exported rows, under the column of the amounts it totals.
TEST_F(JournalTemplates, TheRegistersTotalIsANumberUnderTheAmounts)
{
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("BatchRegister_Ver2.rpt")),
                             registerValues("JV", "", "290.00"));
    // The document's cells are read instead of its text, since the text would not tell the column
    // or the type of a value.
    const orl::report::Document doc = module1::CurrentReport->render(db.cn());
    // -1 means not found. The assertion on amounts below keeps two missing rows from passing as
    // equal columns.
    int amounts = -1, totalColumn = -1;
    QVariant total;
    for (const auto &row : doc.rows) {
        // A row needs a label and an amount: with one cell, front and back would be the same cell,
        // and with none they may not be called.
        if (row.size() < 2)
            continue;
        // The row that counts the batches, here "Total (2)", ends with the sum in the amounts'
        // column. The bracket keeps out "Total of the register", which is matched on its own
        // below.
        if (row.front().text.startsWith(QStringLiteral("Total (")))
            amounts = row.back().column;
        if (row.front().text == u"Total of the register") {
            totalColumn = row.back().column;
            total = row.back().value;
        }
    }
    ASSERT_GE(amounts, 0);
    EXPECT_EQ(totalColumn, amounts);
    // Either number type will do. The total went in as the text "290.00", so a value still held as
    // a string fails.
    EXPECT_TRUE(total.userType() == qMetaTypeId<orl::Money>() || total.typeId() == QMetaType::Double)
        << total.typeName();
}

TEST_F(JournalTemplates, EachTemplateListsItsBook)
{
    const char *range = "2024-07-01 to 2024-07-31";
    struct Case {
        const char *file;
        // These templates take their values by position, so the order within each row is part of
        // the case.
        module1::ReportValues values;
        std::vector<const char *> shows, hides;
    };
    // The sums follow from the July rows. The charges of July 9 add batches 125 and 126, 70.00 +
    // 20.00 = 90.00, and with the 12.00 of July 10 make 102.00 over four lines, one for each
    // account and day. The discharges take the in-patient batch alone, 70.00. Account 2010 has a
    // debit of 40.00 from batch 000008 and a credit of 250.00 from 000007.
    const std::vector<Case> cases = {
        {"CRBDetailed_All_Ver2.rpt", {"2024-07-01", "2024-07-31", co, ad, "2024-07-01 - 2024-07-31"},
         {"CRB DETAILED", "2024-07-01 - 2024-07-31", "000101 07/03/2024 Collections of July 3",
          "1010 CASH ON HAND Deposit 150.00 0.00", "Total 000101 150.00 150.00"},
         {"000102"}},
        {"CRBDetailed_All_Ver4.rpt", {"2024-07-01", "2024-07-31", co, ad, ""}, {"CASH RECEIPTS JOURNAL", "000101"}, {}},
        {"ARBDetailed_All_Ver3.rpt", {"2024-07-01", "2024-07-31", co, ad, range},
         {"ACCOUNTS RECEIVABLE BOOK", "125 07/09/2024 TO RECORD IPAC BOOK", "Total 000050 12.00 12.00"}, {"000101"}},
        {"ARBDetailed_All_Charges.rpt", {"2024-07-01", "2024-07-31", co, ad, range},
         {"SUMMARY OF DAILY CHARGES", "July 9, 2024", "1010 CASH ON HAND 90.00 0.00", "Total 07/09/2024 90.00 90.00",
          "Total (4) 102.00 102.00"},
         {}},
        {"ARBDetailed_All_Discharges.rpt", {"2024-07-01", "2024-07-31", co, ad, range},
         {"SUMMARY OF DAILY DISCHARGES", "1010 CASH ON HAND 70.00 0.00", "Total (2) 70.00 70.00"}, {"July 10, 2024"}},
        {"ReportAnalysisPerAccountTitleJV.rpt", {co, ad, "07/01/2024", "07/31/2024", "2010", "", "VOUCHERS PAYABLE"},
         {"ANALYSIS PER ACCOUNT TITLE - JOURNAL VOUCHERS", "2010 VOUCHERS PAYABLE",
          "07/31/2024 000007 Accrual of supplies Accrued payable 0.00 250.00", "Total 2010 40.00 250.00"},
         {"6100", "000009"}},
        {"ReportAnalysisPerAccountTitleCRB.rpt", {co, ad, "07/01/2024", "07/31/2024", "", "", ""},
         {"1010 CASH ON HAND", "4100 HOSPITAL INCOME", "Total (2) 150.00 150.00"}, {}},
        {"ReportAnalysisPerAccountTitleAR.rpt", {co, ad, "07/10/2024", "07/31/2024", "", "", ""},
         {"000050 Employee charges Supplies charged 12.00 0.00"}, {"125"}},
        {"ReportJournalBookJV.rpt", {co, ad, "2024-07-01", "2024-07-31", "", "", "JV"},
         {"JOURNAL BOOK", "JV 07/01/2024 to 07/31/2024", "000007 07/31/2024 Accrual of supplies",
          "6100 SUPPLIES EXPENSE Accrued supplies 250.00 0.00", "Total (4) 290.00 290.00"},
         {"000009", "000101", "125"}},
        {"ReportJournalBookJV.rpt", {co, ad, "2024-07-01", "2024-07-31", "", "", "CR"}, {"Total (2) 150.00 150.00"},
         {"000007"}},
        {"Report_VerifyCashier_perOR.rpt", {ad, co, "202407", "202407"},
         {"VERIFICATION OF CASHIER COLLECTIONS", "000101 07/03/2024 Collections of July 3 150.00 150.00 0.00"},
         {"000102"}},
        {"ReportAccountsReceivablesPatients.rpt", {"2024-07-01", "2024-07-31"},
         {"ACCOUNTS RECEIVABLE - PATIENTS", "In-Patients", "125 07/09/2024 TO RECORD IPAC BOOK FOR 2024-07-09 70.00 70.00",
          "Total Out-Patients 20.00 20.00", "Total Others 12.00 12.00"},
         {}},
        {"LinkARDetailed.rpt", {co, ad, "2024-07-09"},
         {"A/R INCOME REPORT - DETAILED", "July 9, 2024", "In-Patients 125", "4100 HOSPITAL INCOME Room and board 0.00 70.00",
          "Total (4) 90.00 90.00"},
         {"000050"}},
        {"LinkARJournal.rpt", {co, ad, "2024-07-09"},
         {"A/R INCOME REPORT - PRELIMINARY JOURNAL", "1010 CASH ON HAND 90.00 0.00", "4100 HOSPITAL INCOME 0.00 90.00"},
         {"6100"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // A template may come twice with other values: ReportJournalBookJV.rpt totals 290.00 for
        // JV and 150.00 for CR, so the book follows the last value and not the file's name.
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(c.file)), c.values);
        const QString text = module1::CurrentReport->render(db.cn()).text();
        for (const char *line : c.shows)
            EXPECT_TRUE(holds(text, line)) << line << "\n" << text.toStdString();
        for (const char *line : c.hides)
            EXPECT_FALSE(holds(text, line)) << line << "\n" << text.toStdString();
    }
}

} // namespace orltest_test_journal_reports_templates
