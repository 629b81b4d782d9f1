// The daily templates printed from the daily-report dialog: each reads the
// documents of the range from its book, leaves out the days outside it, and
// adds nothing of what was cancelled to its totals.
#include "core/module1.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmRepDate.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "core/clsParameters.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DailyTemplatesTest {

using orltest::UiDriver;


// One set of accounting documents is laid into a new test database, and each daily template is
// then printed from it through the real dialog and compared with the strings it must and must not
// show. SetUp fills the books and points the program at the shipped templates. print() drives one
// option from the date dialog to the viewer and hands back the caption and the page text. The test
// walks a table of cases, saving and loading the register setting before each print. The module1
// and modReports values are global, so SetUp must run before the first print and TearDown takes
// the report and folder back.
class DailyTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The client is also the key the test passes to LoadParameters, so it has to be set before
        // any print. Company and address must match the heading strings looked for in each printed
        // text.
        module1::Client = QStringLiteral("TEST");
        module1::Company = QStringLiteral("Saint Aldric Medical Center");
        module1::Address1 = QStringLiteral("14 Harbor Road, Calderon City");
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::CurrentReport.reset();
        // The temporary program folder gets a link named Reports that leads to the real templates,
        // so the templates under test are the shipped ones and not copies. A failed assertion here
        // ends the setup, and the test body is then not run.
        ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"),
                                program.filePath(QStringLiteral("Reports"))));
        modReports::SetProgramFolder(program.path());
        // Amounts in ten-thousandths. Out of the range 10-11 February 2025:
        // AP-0009, check 100003, CV-0009 and batch AR-IP-2. A voucher's lines
        // go in before it: the books take no line for a posted or cancelled one.
        db.exec(QStringLiteral(R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES
 ('5010', 'Supplies Expense', 'EX'), ('5020', 'Laboratory Supplies', 'EX'), ('5099', 'Miscellaneous Expense', 'EX'),
 ('2010', 'Vouchers Payable', 'LI');

INSERT INTO ACCTCODE (Code, Description, Type) VALUES
 ('4010', 'Room and Board', 'IN'), ('4020', 'Laboratory Fees', 'IN'), ('1100', 'Receivable - Patients', 'AS'),
 ('1020', 'Cash in Bank - Harbor Savings', 'AS'), ('1022', 'Cash in Bank - Calderon Commercial', 'AS');

INSERT INTO BANK (BankId, Description, Acct) VALUES (1, 'Harbor Savings Bank', '1020'), (2, 'Calderon Commercial Bank', '1022');
INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME Supplies'), ('V002', 'Bright Pharma'), ('V009', 'Late Vendor');
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('NUR', 'Nursing'), ('LAB', 'Laboratory');
INSERT INTO AP2 (Voucher, PrintVoucher) VALUES ('AP-0001', 'APV-25-001');
INSERT INTO APDT (Voucher, SeqNo, Code, Description, Debit, Credit) VALUES
 ('AP-0001', 1, '5010', 'Supplies expense', 12345000, 0),
 ('AP-0001', 2, '2010', 'Vouchers payable', 0, 12345000),
 ('AP-0002', 1, '5099', 'Line of a cancelled voucher', 5000000, 0),
 ('AP-0003', 1, '5020', 'Laboratory supplies', 2502500, 0),
 ('AP-0003', 2, '2010', 'Vouchers payable', 0, 2502500);
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Particular, Cancelled, Posted) VALUES
 ('AP-0001', 'V001', 'ACME Supplies', '2025-02-10', 12345000, 'Office supplies for February', 0, 1),
 ('AP-0002', 'V002', 'Bright Pharma', '2025-02-10', 5000000, 'Wrong vendor', 1, 0),
 ('AP-0003', 'V002', 'Bright Pharma', '2025-02-11', 2502500, 'Reagents', 0, 0),
 ('AP-0009', 'V009', 'Late Vendor', '2025-02-12', 990000, 'Outside', 0, 0);
INSERT INTO CDB (CVNo, CVDate, Payee, VendorID, Particular, CVAmt, Cancelled) VALUES
 ('CV-0001', '2025-02-10', 'ACME Supplies', 'V001', 'Payment of APV-25-001', 10000000, 0),
 ('CV-0002', '2025-02-11', 'Bright Pharma', 'V002', 'Payment for reagents', 755000, 0),
 ('CV-0003', '2025-02-10', 'Bright Pharma', 'V002', 'Issued in error', 3000000, 1),
 ('CV-0009', '2025-02-12', 'Late Vendor', 'V009', 'Outside', 440000, 0);
INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('CV-0001', 'CV-25-0001');
INSERT INTO CHECKS (CheckNo, CVNo, ChkDate, Payee, Amount, BankId, GlBank, Cancelled) VALUES
 ('100001', 'CV-0001', '2025-02-10', 'ACME Supplies', 10000000, 1, '1020', 0),
 ('100002', 'CV-0003', '2025-02-10', 'Bright Pharma', 3000000, 1, '1020', 1),
 ('500001', 'CV-0002', '2025-02-11', 'Bright Pharma', 755000, 2, '1022', 0),
 ('100003', 'CV-0009', '2025-02-12', 'Late Vendor', 440000, 1, '1020', 0);
INSERT INTO ARDT (Batch, SeqNo, Code, Description, Dept, Debit, Credit) VALUES
 ('AR-IP-1', 1, '4010', 'Room charges ward 3', 'NUR', 0, 30000000),
 ('AR-IP-1', 2, '4020', 'Laboratory charges', 'LAB', 0, 5000000),
 ('AR-IP-1', 3, '1100', 'Patients receivable', '', 35000000, 0),
 ('AR-OP-1', 1, '4020', 'Out-patient laboratory', 'LAB', 0, 8000000),
 ('AR-OP-1', 2, '1100', 'Patients receivable', '', 8000000, 0),
 ('AR-IP-X', 1, '4010', 'Cancelled batch line', 'NUR', 0, 99990000),
 ('AR-IP-2', 1, '4010', 'Later day line', 'NUR', 0, 77770000),
 ('AR-M-1', 1, '4010', 'Room charge adjustment', 'NUR', 0, 1000000);
INSERT INTO AR (Batch, BatchDate, ReportDate, ReportType, Cancelled) VALUES
 ('AR-IP-1', '2025-02-10', '2025-02-10', 'IP', 0),
 ('AR-OP-1', '2025-02-10', '2025-02-10', 'OP', 0),
 ('AR-IP-X', '2025-02-10', '2025-02-10', 'IP', 1),
 ('AR-IP-2', '2025-02-15', '2025-02-15', 'IP', 0),
 ('AR-M-1', '2025-02-11', NULL, NULL, 0);
)SQL"));
    }
    // Runs before the members are destroyed, while the database and the temporary folder still
    // exist.
    void TearDown() override
    {
        // The open report is dropped first, so that it does not outlive the database it was
        // printed from. The program folder is then emptied because its directory goes away with
        // the fixture.
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        module1::Client.clear();
    }

    // Prints the option for 10 to 11 February 2025 through the dialog and
    // returns the viewer's caption and text.
    QString print(qint16 option, QString &caption)
    {
        // Made anew for each print, so the pending expectations and message boxes checked below
        // belong to this option alone.
        UiDriver ui;
        QString text;
        frmRepDate dialog;
        // Only registers what to do when the dialog comes up. The handler runs inside ShowDialog
        // below, so what it captures by reference is still alive.
        ui.expectModal(QStringLiteral("frmRepDate"), [&](QDialog *d) {
            auto *f = static_cast<frmRepDate *>(d);
            // Both end days belong to the range: documents of the 10th and the 11th must print,
            // while those of the 12th and the 15th must not.
            f->dtpStart->setDate(QDate(2025, 2, 10));
            f->dtpEnd->setDate(QDate(2025, 2, 11));
            // The viewer opens while the buttons below are being clicked, so its handler has to be
            // in place before the first click.
            ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *v) {
                auto *viewer = static_cast<frmReportViewer *>(v);
                caption = viewer->windowTitle();
                // Caption and text are copied out while the viewer is still open; closing it
                // afterwards lets the dialog's click go on.
                text = viewer->CRViewer1->document().text();
                v->reject();
            });
            f->cmdOption[0]->click();
            f->cmdOption[1]->click();
        });
        dialog.ShowDialog(option);
        // Fails with the name of what is still awaited, for instance when the viewer never opened.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // No message box is expected in any of these prints, so the first one shown is reported by
        // its text.
        EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.boxes()[0].text.toStdString());
        return text;
    }

    // Members are built before SetUp runs, so the database is ready for the inserts there.
    orltest::TestDb db;
    QTemporaryDir program;
};

TEST_F(DailyTemplates, EachPrintsItsBookForTheRange)
{
    // One print and its outcome. The strings are searched for anywhere in the page text, so an
    // absent string must not occur inside a longer value either.
    struct Case {
        qint16 option;
        // Value given to CHKREGISTERDATEVERSION. It is stored for every case, but only option 31
        // is tried with two values: 1 gives the plain register and 2 the one grouped by bank.
        const char *setting;
        const char *caption;
        std::vector<const char *> present;
        std::vector<const char *> absent;
    };
    // Expected figures follow from the seeded rows. AP vouchers: 1,234.50 + 250.25 = 1,484.75, and
    // 1,984.75 would mean the cancelled 500.00 was added. Checks: 1,000.00 + 75.50 = 1,075.50, yet
    // the count is 3, because a cancelled check is listed and counted without its amount. AR
    // summary: room 3,000.00 + 100.00 from AR-M-1 = 3,100.00, laboratory 500.00 + 800.00 =
    // 1,300.00, together 4,400.00. AR-M-1 has no report type, so the summary takes it and the
    // in-patient detail does not.
    const std::vector<Case> cases = {
        {8, "1", "AP Vouchers - Daily",
         {"AP VOUCHERS - DAILY", "APV-25-001", "AP-0003", "ACME Supplies", "Office supplies for February",
          "Supplies expense", "1,234.50", "250.25", "*** CANCELLED ***", "Posted",
          "1,484.75"},   // the day totals and the grand total leave the cancelled voucher out
         {"AP-0009", "Late Vendor", "Line of a cancelled voucher", "1,984.75"}},
        {31, "1", "Check Register Per Day",
         {"CHECK REGISTER PER DAY", "100001", "CV-25-0001", "Harbor Savings Bank", "500001", "CANCELLED",
          "1,000.00", "75.50", "1,075.50", "3 check(s)"},
         {"100003", "Late Vendor", "4,075.50", "BY BANK"}},
        {31, "2", "Check Register Per Day",
         {"CHECK REGISTER PER DAY BY BANK", "Bank: Harbor Savings Bank", "Account: 1020",
          "Bank: Calderon Commercial Bank", "Payment of APV-25-001", "Total for Harbor Savings Bank: 2 check(s)",
          "1,075.50"},
         {"100003", "Late Vendor", "4,075.50"}},
        {103, "1", "Check Vouchers - Daily",
         {"CHECK VOUCHERS - DAILY", "CV-25-0001", "CV-0002", "Payment of APV-25-001", "100001", "500001",
          "CANCELLED", "1,075.50", "3 voucher(s)"},
         {"CV-0009", "Late Vendor", "4,075.50"}},
        {70, "1", "AR Income Detailed - Inpatient",
         {"AR INCOME DETAILED - IN-PATIENT", "[4010] Room and Board", "Room charges ward 3", "AR-IP-1", "3,000.00",
          "[4020] Laboratory Fees", "500.00", "3,500.00"},
         {"AR-OP-1", "Receivable - Patients", "Cancelled batch line", "Later day line", "Room charge adjustment"}},
        {71, "1", "AR Income Detailed - Outpatient",
         {"AR INCOME DETAILED - OUT-PATIENT", "[4020] Laboratory Fees", "Out-patient laboratory", "800.00"},
         {"AR-IP-1", "Room and Board", "Receivable - Patients"}},
        {72, "1", "AR Income Summary",
         {"AR INCOME SUMMARY", "Room and Board", "Laboratory Fees", "3,100.00", "1,300.00", "4,400.00"},
         {"Receivable - Patients", "9,999.00", "7,777.00"}},
    };
    for (const Case &c : cases) {
        // Option 31 comes twice, so the setting is needed to tell which case failed.
        SCOPED_TRACE(std::to_string(c.option) + " " + c.setting);
        // Saved first and loaded after, so that the case does not run under the setting left by
        // the one before it.
        module1::Parameters().UpdateParameters(QStringLiteral("CHKREGISTERDATEVERSION"), QString::fromLatin1(c.setting),
                                               QString());
        module1::Parameters().LoadParameters(module1::Client);
        // Stays empty if the viewer never opens, and the caption check then fails too.
        QString caption;
        const QString text = print(c.option, caption);
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        EXPECT_TRUE(text.contains(QStringLiteral("Saint Aldric Medical Center")));
        EXPECT_TRUE(text.contains(QStringLiteral("14 Harbor Road, Calderon City")));
        EXPECT_TRUE(text.contains(QStringLiteral("From ")));
        for (const char *p : c.present) {
            // The whole page text is added to the failure, since a missing string alone does not
            // show what was printed instead.
            EXPECT_TRUE(text.contains(QString::fromLatin1(p))) << p << "\n" << text.toStdString();
        }
        // An empty text would pass these checks; the strings required above are what prove that
        // the page was really filled.
        for (const char *a : c.absent) {
            EXPECT_FALSE(text.contains(QString::fromLatin1(a))) << a;
        }
    }
}


} // namespace orltest_DailyTemplatesTest
