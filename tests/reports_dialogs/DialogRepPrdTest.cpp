// The period-range report dialog as the book menus open it: the layout and
// default months of each option, the report each "&Ok" prints with its values
// (and what the template then lists from the books), the vendor and account
// checks on leaving the entity box, the dialog's own "Undefined" answer, and
// a failed print that leaves the dialog open.
#include "controls/frmSearch.h"
#include "core/module1.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmRepPrd.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_DialogRepPrdTest {

using orltest::UiDriver;


// What one viewer showed: its caption, the template, the values the template
// received in its parameter order, and the printed text.
struct Shown {
    QString caption, file;
    QStringList values;
    // The same values as "name=value", for tests that must also pin the parameter names.
    QStringList named;
    QString text;
};

// Amounts are stored in ten-thousandths: 2500000 prints as 250.00. Beside the rows a report should
// list stand rows it must leave out, such as cancelled vouchers, other months, other vendors and
// accounts outside the report. Changing an amount or a period here changes the totals the tests
// look for.
const char *kBooks = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('NUR', 'Nursing Service'), ('LAB', 'Laboratory');
INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup, Subsidiary) VALUES
 ('1510', 'Medical Equipment', 'AS', 'O', 'PPEC', 0), ('1520', 'Furniture and Fixtures', 'AS', 'O', 'PPEC', 0),
 ('1900', 'Other Assets', 'AS', 'O', 'OTHA', 0), ('2150', 'Withholding Tax Payable', 'LI', 'C', 'TAX', 0),
 ('4010', 'Room and Board', 'IN', 'R', 'REV', 0), ('5010', 'Salaries - Nursing', 'EX', 'O', 'EXP', 0),
 ('5020', 'Supplies Expense', 'EX', 'O', 'EXP', 0), ('2010', 'Accounts Payable', 'LI', 'C', 'LIAB', 0),
 ('1010', 'Cash in Bank', 'AS', 'C', 'CASH', 0);
INSERT INTO VEND (VendorID, Company, TIN) VALUES
 ('V001', 'Medisupply Trading', '123-456-789'), ('V002', 'Harbor Office Depot', '987-654-321');
UPDATE SYS SET FixedAsset = '1510', WTax = '2150';
INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Description, Debit, Credit, Period) VALUES
 ('AP-0001', 1, '1510', '1510', 'Infusion pump', 2500000, 0, '202403'),
 ('AP-0001', 2, '2010', '2010', 'Payable', 0, 2500000, '202403'),
 ('AP-0002', 1, '1520', '1520', 'Office chairs', 800000, 0, '202403'),
 ('AP-0002', 2, '1900', '1900', 'Security deposit', 10000, 0, '202403'),
 ('AP-0009', 1, '1510', '1510', 'Cancelled purchase', 990000, 0, '202403');
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo) VALUES
 ('AP-0001', 'V001', 'SI-1001', '2024-03-04', 2500000, '202403', 1),
 ('AP-0002', 'V002', 'SI-2002', '2024-03-09', 800000, '202403', 1),
 ('AP-0003', 'V001', 'SI-0999', '2024-01-14', 120000, '202401', 1);
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Balance, Cancelled, Particular) VALUES
 ('AP-0001', 'V001', 'Medisupply Trading', '2024-03-05', '202403', 2500000, 0, 0, 'Pump purchase'),
 ('AP-0002', 'V002', 'Harbor Office Depot', '2024-03-10', '202403', 800000, 500000, 0, 'Chairs'),
 ('AP-0003', 'V001', 'Medisupply Trading', '2024-01-15', '202401', 120000, 120000, 0, 'January supplies'),
 ('AP-0009', 'V001', 'Medisupply Trading', '2024-03-20', '202403', 990000, 990000, 1, 'Cancelled voucher');
INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES
 ('CV-0001', 1, '1520', 'Filing cabinet', 400000, 0, '202405'),
 ('CV-0001', 2, '2150', 'Tax withheld', 0, 50000, '202405'),
 ('CV-0002', 1, '2150', 'Tax withheld', 0, 20000, '202405'),
 ('CV-0003', 1, '2150', 'Tax withheld', 0, 90000, '202404');
INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE) VALUES
 ('CV-0001', 1, 450000, 1, 50000, 'V001', ''), ('CV-0002', 1, 200000, 1, 20000, 'V002', ''),
 ('CV-0003', 1, 900000, 1, 90000, 'V001', '');
INSERT INTO CDB (CVNo, CVDate, VendorID, Payee, Period, Cancelled) VALUES
 ('CV-0001', '2024-05-02', 'V001', 'Medisupply Trading', '202405', 0),
 ('CV-0002', '2024-05-03', 'V002', 'Harbor Office Depot', '202405', 0),
 ('CV-0003', '2024-04-20', 'V001', 'Medisupply Trading', '202404', 0);
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, Period, Cancelled) VALUES
 ('CV-0001', '000101', '2024-05-02', 'Medisupply Trading', 950000, '202405', 0),
 ('CV-0002', '000102', '2024-05-03', 'Harbor Office Depot', 330000, '202405', 1),
 ('CV-0003', '000090', '2024-04-20', 'Medisupply Trading', 440000, '202404', 0);
INSERT INTO JVDT (Batch, SeqNo, Code, Dept, Description, Debit, Credit) VALUES
 ('JV-01', 1, '5010', 'NUR', 'February payroll', 10000000, 0), ('JV-01', 2, '1010', '', 'Payroll paid', 0, 10000000),
 ('JV-03', 1, '5020', 'LAB', 'Reagents used', 3000000, 0), ('JV-03', 2, '1010', '', 'Reagents bought', 0, 3000000),
 ('JV-07', 1, '5010', 'NUR', 'July payroll', 7770000, 0), ('JV-07', 2, '1010', '', 'Payroll paid', 0, 7770000);
INSERT INTO JV (Batch, BatchDate, Period, Particular, Cancelled) VALUES
 ('JV-01', '2024-02-28', '202402', 'February payroll', 0), ('JV-03', '2024-03-05', '202403', 'Reagents used', 0),
 ('JV-07', '2024-07-31', '202407', 'July payroll', 0);
INSERT INTO CRBDT (Batch, SeqNo, Code, Dept, Description, Debit, Credit) VALUES
 ('CR-02', 1, '1010', '', 'Deposit', 6660000, 0), ('CR-02', 2, '4010', 'NUR', 'Room charges', 0, 6660000);
INSERT INTO CRB (Batch, BatchDate, Period, Particular, Cancelled) VALUES
 ('CR-02', '2024-02-10', '202402', 'Room charges', 0);
)SQL";

// Runs the dialog against seeded books and the templates of the source tree, so a test can check
// the values passed as well as the rows that come out.
class DialogRepPrd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of this list is the order in which TearDown reads it back by index. A new
        // entry has to be added in the same place in both.
        saved = {module1::APPeriod, module1::CDBPeriod, module1::rptpdStart, module1::rptpdEnd,
                 module1::WTax, module1::FixedAssetReportBook};
        module1::Client = QStringLiteral("TEST");
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::EmployeeCode = QStringLiteral("TESTER");
        // The AP month, the CDB month and the report months all differ, so the default dates show
        // which of them an option used: March, May, or January to June.
        module1::APPeriod = QStringLiteral("202403");
        module1::CDBPeriod = QStringLiteral("202405");
        module1::rptpdStart = QStringLiteral("202401");
        module1::rptpdEnd = QStringLiteral("202406");
        module1::WTax = QStringLiteral("2150");
        module1::FixedAssetReportBook = QStringLiteral("APV");
        module1::EntityCode.clear();
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
        // The rows have to exist before the months are posted below.
        db.exec(QString::fromLatin1(kBooks));
        // The months the ledger holds are closed as the books close them.
        for (const char *closing : {"202402 JV", "202403 JV", "202407 JV", "202402 CR"}) {
            // Each entry is a period and a book, so "202402 JV" becomes "202402" and "JV".
            const QStringList month = QString::fromLatin1(closing).split(u' ');
            // July is posted as well, although it lies after the default report months. A report
            // without the July payroll then shows that the range was applied, and not merely that
            // July was missing from the ledger.
            db.cn().Call(QStringLiteral("sp_PostGLtoGL"), {month[0], month[1], QStringLiteral("TESTER")});
        }
    }
    void TearDown() override
    {
        // The report and the program folder are reset first, then the six saved globals go back in
        // the order in which SetUp stored them.
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        module1::Client.clear();
        module1::EntityCode.clear();
        module1::APPeriod = saved[0];
        module1::CDBPeriod = saved[1];
        module1::rptpdStart = saved[2];
        module1::rptpdEnd = saved[3];
        module1::WTax = saved[4];
        module1::FixedAssetReportBook = saved[5];
    }
    // Queues one viewer showing and appends what it held to the caller's vector. Call it before
    // each click that should print, and keep the vector alive until then.
    void expectViewer(std::vector<Shown> &seen)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            Shown s;
            s.caption = v->windowTitle();
            // The file name and the values are read from the global current report while the
            // viewer is still open. The folder is cut off, so the expected name does not depend on
            // where the sources are.
            s.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            for (const auto &p : module1::CurrentReport->ParameterFields()) {
                s.values << p.value().toString();
                s.named << p.ParameterFieldName + u'=' + p.value().toString();
            }
            s.text = v->CRViewer1->document().text();
            seen.push_back(s);
            // Closing the viewer gives control back to the click in the dialog that opened it.
            d->reject();
        });
    }

    orltest::TestDb db;
    // One driver serves the whole test, so its list of boxes grows over all showings. A test that
    // counts boxes counts them from its beginning.
    UiDriver ui;
    QStringList saved;
};

// Shortens the expected lists in the tables. An empty literal stays in the list as an empty value,
// which matters where parameters are compared by position.
QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

TEST_F(DialogRepPrd, EachOptionLaysOutTheWindowAndItsDefaultMonths)
{
    // One row is one showing: what the window must look like for an option and its sub-option, and
    // which dates it must propose.
    struct Case {
        qint16 option, sub;
        const char *title, *frame;
        bool entity;
        const char *label;
        bool editable, browse, choices;
        QDate start, end;
    };
    const QDate mar1(2024, 3, 1), mar31(2024, 3, 31), may1(2024, 5, 1), may31(2024, 5, 31);
    const QDate jan1(2024, 1, 1), jun30(2024, 6, 30);
    const char *nr = "Name of Report", *pr = "Period Range";
    // Option 8 takes the AP month, so 202403 becomes 1 to 31 March. Options 35 and 40 take the CDB
    // month, and the others the report months. Option 3 moves those back a year for the
    // comparison: 202401 to 202406 gives 1 January to 30 June 2023. The label is compared even
    // where it is hidden, which is why such rows still name "Department".
    const Case cases[] = {
        {8, 0, nr, pr, false, "Department", true, false, true, mar1, mar31},
        {8, 1, nr, pr, true, "VendorID", true, true, true, mar1, mar31},
        {8, 6, nr, pr, true, "VendorID", true, true, false, mar1, mar31},
        {8, 10, nr, pr, false, "Department", true, false, false, mar1, mar31},
        {8, 12, nr, pr, false, "Department", true, false, false, mar1, mar31},
        {8, 7, nr, pr, false, "Department", true, false, true, mar1, mar31},
        {8, 11, nr, pr, true, "VendorID", true, true, true, mar1, mar31},
        {8, 4, nr, pr, true, "VendorID", true, true, false, mar1, mar31},
        {35, 35, nr, pr, true, "VendorID", true, true, false, may1, may31},
        {40, 0, nr, pr, false, "Department", false, false, false, may1, may31},
        {7, 0, nr, pr, false, "Department", false, false, false, jan1, jun30},
        {5, 0, nr, pr, true, "Account Code", true, true, false, jan1, jun30},
        {3, 2, "Comparison Period Range", "Comparison Period", true, "Department Code", false, true, false,
         QDate(2023, 1, 1), QDate(2023, 6, 30)},
        {3, 0, "Comparison Period Range", "Comparison Period", false, "Department", false, false, false,
         QDate(2023, 1, 1), QDate(2023, 6, 30)},
        {1, 0, nr, pr, true, "Department", false, false, false, jan1, jun30},
        {4, 0, nr, pr, false, "Department", false, false, false, jan1, jun30},
        {9, 0, "Batch Register", pr, false, "Department", false, false, false, jan1, jun30},
        {99, 0, nr, pr, true, "Department", false, true, false, jan1, jun30},
    };
    frmRepPrd dialog;   // one object for the run: each showing starts from the design
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + "/" + std::to_string(c.sub));
        ui.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
            auto *f = static_cast<frmRepPrd *>(d);
            EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.title));
            EXPECT_EQ(f->fraPeriod->title(), QString::fromLatin1(c.frame));
            EXPECT_EQ(f->txtEntity->isVisible(), c.entity);
            EXPECT_EQ(f->lblRep[2]->isVisible(), c.entity);
            EXPECT_EQ(f->lblRep[2]->text(), QString::fromLatin1(c.label));
            // The box can be visible and still read-only: option 3/2 shows it, but is filled
            // through the browse button.
            EXPECT_EQ(!f->txtEntity->isReadOnly(), c.editable);
            EXPECT_EQ(f->cmdEntity->isVisible(), c.browse);
            EXPECT_EQ(f->fraAll->isVisible(), c.choices);
            EXPECT_EQ(f->optAll->isVisible(), c.choices);
            // The "all" choice must be preselected where the choices are offered and unchecked
            // where they are not.
            EXPECT_EQ(f->optAll->isChecked(), c.choices);
            EXPECT_EQ(f->dtpStart->date(), c.start);
            EXPECT_EQ(f->dtpEnd->date(), c.end);
            EXPECT_TRUE(f->dtpStart->hasFocus());
            EXPECT_TRUE(f->txtEntity->text().isEmpty());
            EXPECT_FALSE(f->cmdOption[3]->isEnabled());
            // These three changes are left behind on purpose. As the same dialog object is shown
            // again, the next case would find them in its title, entity box or choices if a
            // showing did not start afresh.
            f->txtEntity->setText(QStringLiteral("LEFT OVER"));
            f->optBalance->setChecked(true);
            f->setWindowTitle(QStringLiteral("changed"));
            f->cmdOption[1]->click();
        });
        dialog.ShowDialog(c.option, c.sub, QString());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Opening and closing the dialog must not raise a box for any option in the table.
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DialogRepPrd, OkPrintsTheReportOfTheOptionWithItsValuesAndTheBooksRows)
{
    // One row is one print: what is entered in the dialog, the template and values that must
    // result, and texts that must or must not appear in the printed report.
    struct Case {
        qint16 option, sub;
        const char *book;      // module1::FixedAssetReportBook
        const char *entity;    // typed into the entity box ("" leaves it)
        QDate start, end;      // null: the defaults
        const char *file, *caption;
        QStringList values;
        QStringList present, absent;
    };
    // The totals follow from the seeded rows. Departmental expenses are 1,000.00 for NUR and
    // 300.00 for LAB, together 1,300.00. Fixed assets in March are 250.00 and 80.00, together
    // 330.00. The vendor check register for April and May adds 95.00 and 44.00 to 139.00, listing
    // the cancelled check without counting it. The last row puts the end before the start: this
    // dialog still prints, with no vouchers in the report.
    const Case cases[] = {
        {5, 0, "APV", "5010", {}, {}, "AcctDetail.rpt", "Account Detail",
         L({"Jan 2024 Through Jun 2024", "Saint Orlan Hospital", "12 Riverside Road", "202401", "202406", "5010"}),
         L({"Salaries - Nursing", "February payroll", "1,000.00"}), L({"July payroll", "Reagents used"})},
        {7, 0, "APV", "", {}, {}, "GLExpensesReport.rpt", "Departmental Expenses Report",
         L({"Saint Orlan Hospital", "12 Riverside Road", "From Jan 2024 To Jun 2024", "202401", "202406", ""}),
         L({"Department: NUR  Nursing Service", "Department: LAB  Laboratory", "1,000.00", "300.00", "1,300.00"}), L({"777.00", "Room and Board"})},
        {8, 6, "APV", "", {}, {}, "APInvoice.rpt", "AP Invoice",
         L({"Saint Orlan Hospital", "12 Riverside Road", "From Mar 2024 To Mar 2024", "202403", "202403", ""}),
         L({"SI-1001", "SI-2002", "Medisupply Trading", "330.00"}), L({"SI-0999"})},
        {8, 10, "APV", "", {}, {}, "FixedAsset.rpt", "Fixed Asset Schedule",
         L({"Saint Orlan Hospital", "12 Riverside Road", "From Mar 2024 To Mar 2024", "202403", "202403", "APV"}),
         L({"Infusion pump", "Office chairs", "330.00"}),
         L({"Cancelled purchase", "Security deposit", "Filing cabinet", "Payable"})},
        {8, 10, "CV", "", QDate(2024, 5, 1), QDate(2024, 5, 1), "FixedAsset.rpt", "Fixed Asset Schedule",
         L({"Saint Orlan Hospital", "12 Riverside Road", "From May 2024 To May 2024", "202405", "202405", "CV"}),
         L({"Filing cabinet", "40.00"}), L({"Infusion pump", "Tax withheld"})},
        {8, 12, "APV", "", {}, {}, "FixedAsset_Vendor.rpt", "Fixed Asset Schedule with Vendor",
         L({"Saint Orlan Hospital", "12 Riverside Road", "From Mar 2024 To Mar 2024", "202403", "202403"}),
         L({"Infusion pump", "Medisupply Trading", "Harbor Office Depot"}), L({"Cancelled purchase"})},
        {35, 35, "APV", "V001", {}, {}, "ChkRegisterVendor.rpt", "Check Register Per Vendor",
         L({"Saint Orlan Hospital", "12 Riverside Road", "From May 2024 To May 2024", "V001", "202405", "202405"}),
         L({"000101", "95.00"}), L({"000102", "000090"})},
        {35, 35, "APV", "", QDate(2024, 4, 1), QDate(2024, 5, 1), "ChkRegisterVendor.rpt", "Check Register Per Vendor",
         L({"Saint Orlan Hospital", "12 Riverside Road", "From Apr 2024 To May 2024", "", "202404", "202405"}),
         L({"000101", "000102", "000090", "Cancelled", "139.00"}), L({})},
        {40, 0, "APV", "", {}, {}, "WTaxAlphaList.rpt", "WTax Alphalist Report",
         L({"Saint Orlan Hospital", "12 Riverside Road", "From 01 May 2024 To 31 May 2024", "202405", "202405", "2150"}),
         L({"123-456-789", "Medisupply Trading", "5.00", "2.00", "7.00"}), L({"9.00"})},
        {8, 0, "APV", "", QDate(2024, 3, 1), QDate(2024, 1, 1), "APVPerVendor.rpt", "AP Voucher Per Vendor",
         L({"Saint Orlan Hospital", "12 Riverside Road", "From Mar 2024 To Jan 2024", "", "202403", "202401", "", "0"}),
         L({}), L({"AP-0001", "AP-0003"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.book + " " + c.entity);
        // This global decides which book the fixed asset schedule reads, so it is set before the
        // dialog opens. With "CV" the schedule lists the filing cabinet of May instead of the AP
        // purchases.
        module1::FixedAssetReportBook = QString::fromLatin1(c.book);
        std::vector<Shown> seen;
        frmRepPrd dialog;
        ui.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
            auto *f = static_cast<frmRepPrd *>(d);
            // An empty entity leaves the box untouched, so the print runs with no code at all.
            if (*c.entity)
                f->txtEntity->setText(QString::fromLatin1(c.entity));
            // A default-constructed QDate is not valid, so rows with {} keep the months the dialog
            // proposes. Just the month of a date counts in the values: 1 May for both start and
            // end gives 202405 twice.
            if (c.start.isValid()) {
                f->dtpStart->setDate(c.start);
                f->dtpEnd->setDate(c.end);
            }
            expectViewer(seen);
            // click() presses the button without moving the focus, so this test covers the print
            // itself. The checks on leaving the entity box have their own tests with real mouse
            // clicks.
            f->cmdOption[0]->click();
            EXPECT_TRUE(f->isVisible());
            f->cmdOption[1]->click();
        });
        dialog.ShowDialog(c.option, c.sub, QString());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
        // The lists are compared whole, so a value that is missing, added or out of order fails
        // the case.
        EXPECT_EQ(seen[0].values, c.values) << seen[0].values.join(u'|').toStdString();
        for (const QString &p : c.present) {
            EXPECT_TRUE(seen[0].text.contains(p)) << p.toStdString() << "\n" << seen[0].text.toStdString();
        }
        // These texts belong to rows that are in the books but outside the report, so finding one
        // means that a filter did not work.
        for (const QString &a : c.absent) {
            EXPECT_FALSE(seen[0].text.contains(a)) << a.toStdString();
        }
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// Prints twice from one showing, first for all vendors and then for one vendor with the balance
// choice, and compares the parameters by name.
TEST_F(DialogRepPrd, VoucherRegisterByVendorNamesItsValuesAndPrintsAgainFromTheSameWindow)
{
    std::vector<Shown> seen;
    frmRepPrd dialog;
    ui.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
        auto *f = static_cast<frmRepPrd *>(d);
        // An empty vendor box reads no vendor: every vendor's vouchers.
        expectViewer(seen);
        f->cmdOption[0]->click();
        // A code typed in lower case is shown in upper case and checked on leaving.
        f->txtEntity->setFocus();
        // The keys are sent one by one, as a user types them, so the box can turn each letter into
        // upper case.
        QTest::keyClicks(f->txtEntity, QStringLiteral("v001"));
        EXPECT_EQ(f->txtEntity->text(), QStringLiteral("V001"));
        // This choice reaches the template as @Option: the first print passes 0, this one 1.
        f->optBalance->setChecked(true);
        expectViewer(seen);
        // The mouse click takes the focus out of the vendor box, so the code is checked before the
        // print. V001 is known, and its company name appears as the heading of the second report.
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        f->cmdOption[1]->click();
    });
    dialog.ShowDialog(8, 1, QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].file, QStringLiteral("APVPerVendor.rpt"));
    // With the box empty, both the heading and @Vendor are passed as empty values; neither is left
    // out.
    EXPECT_EQ(seen[0].named, L({"HospitalName=Saint Orlan Hospital", "HospAddress=12 Riverside Road",
                                "rptRange=From Mar 2024 To Mar 2024", "Heading=", "@Period1=202403",
                                "@Period2=202403", "@Vendor=", "@Option=0"}));
    for (const char *v : {"AP-0001", "AP-0002", "Harbor Office Depot"}) {
        EXPECT_TRUE(seen[0].text.contains(QString::fromLatin1(v))) << v;
    }
    // AP-0003 belongs to January and AP-0009 is cancelled, so neither may appear in the March
    // register.
    for (const char *v : {"AP-0003", "AP-0009"}) {
        EXPECT_FALSE(seen[0].text.contains(QString::fromLatin1(v))) << v;
    }

    EXPECT_EQ(seen[1].named, L({"HospitalName=Saint Orlan Hospital", "HospAddress=12 Riverside Road",
                                "rptRange=From Mar 2024 To Mar 2024", "Heading=Medisupply Trading",
                                "@Period1=202403", "@Period2=202403", "@Vendor=V001", "@Option=1"}));
    // AP-0001 is fully paid and AP-0009 cancelled: nothing of V001 has a balance in March.
    EXPECT_FALSE(seen[1].text.contains(QStringLiteral("AP-0001")));
    // AP-0002 does have an open balance, but it belongs to V002, so the vendor filter must leave
    // it out.
    EXPECT_FALSE(seen[1].text.contains(QStringLiteral("AP-0002")));
    EXPECT_TRUE(ui.boxes().empty());
}

// Covers the check on leaving the entity box with an unknown, an empty and a valid code, and shows
// that the cancel button gets past it.
TEST_F(DialogRepPrd, EntityChecksOnLeavingRefuseUnknownCodesAndCancelSkipsThem)
{
    frmRepPrd dialog;
    ui.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
        auto *f = static_cast<frmRepPrd *>(d);
        f->txtEntity->setFocus();
        QTest::keyClicks(f->txtEntity, QStringLiteral("zz9"));
        ui.expectBox(QStringLiteral("Item does not exists."));
        // The mouse click moves the focus and so starts the check. With the unknown code the box
        // appears, the focus returns to the entity and nothing is printed, as no viewer is
        // expected.
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        EXPECT_TRUE(f->txtEntity->hasFocus());
        EXPECT_EQ(f->txtEntity->text(), QStringLiteral("ZZ9"));
        // An empty box passes without a lookup, and prints nothing for 8/4.
        f->txtEntity->clear();
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        // The unknown code is put back and given the focus, so leaving the box for the cancel
        // button would raise the message again if the check were not skipped there.
        f->txtEntity->setText(QStringLiteral("ZZ9"));
        f->txtEntity->setFocus();
        QTest::mouseClick(f->cmdOption[1], Qt::LeftButton);
    });
    dialog.ShowDialog(8, 4, QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // One box in total: the first attempt raised it, while the empty box and the cancel button
    // added none.
    EXPECT_EQ(ui.boxes().size(), 1u);

    // The account of option 5 is checked even when the box is empty; an exact
    // code is taken as it is.
    std::vector<Shown> seen;
    // The same dialog object is shown again with option 5, where the entity is an account code
    // instead of a vendor.
    ui.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
        auto *f = static_cast<frmRepPrd *>(d);
        f->txtEntity->setFocus();
        QTest::keyClicks(f->txtEntity, QStringLiteral("5020"));
        expectViewer(seen);
        QTest::mouseClick(f->cmdOption[0], Qt::LeftButton);
        f->cmdOption[1]->click();
    });
    dialog.ShowDialog(5, 0, QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1u);
    // The account is the sixth value of this report. value() gives an empty string for a list that
    // is too short, so the comparison fails without an index error.
    EXPECT_EQ(seen[0].values.value(5), QStringLiteral("5020"));
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Reagents used")));
}

// Follows a department from the search window into the read-only box and on to the global that the
// caller reads after the dialog has closed.
TEST_F(DialogRepPrd, TheDepartmentBrowseOfTheComparisonKeepsThePickedCodeForTheCaller)
{
    frmRepPrd dialog;
    ui.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
        auto *f = static_cast<frmRepPrd *>(d);
        EXPECT_TRUE(f->txtEntity->isReadOnly());
        // The search window opens inside the click on the browse button, so its handler is
        // registered first, from within the handler of the outer dialog.
        ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *l) {
            auto *s = static_cast<frmSearch *>(l);
            EXPECT_EQ(s->SearchCaption, QStringLiteral("Cost Center"));
            EXPECT_TRUE(s->Criteria.isEmpty());
            // Runs the event loop for a moment before the grid is read.
            QTest::qWait(10);
            // The search begins at row 1 and column 1, so 0 can stand for "not found". With LAB in
            // no cell the assertion below fails before a row is selected.
            int row = 0;
            for (int r = 1; r < s->gridRows(); ++r)
                for (int c = 1; c < s->gridCols(); ++c)
                    if (s->cell(r, c) == QStringLiteral("LAB"))
                        row = r;
            // Inside a lambda the assertion leaves just this handler, not the whole test.
            ASSERT_GT(row, 0);
            s->setCurrentRow(row);
            s->cmdSelect->click();
        });
        f->cmdEntity->click();
        EXPECT_EQ(f->txtEntity->text(), QStringLiteral("LAB"));
        // Option 3 prints nothing itself, even with a department chosen. Its Ok button answers
        // with this box, and the number in it is the option, not the sub-option.
        ui.expectBox(QStringLiteral("Undefined 3"));
        f->cmdOption[0]->click();
        f->cmdOption[1]->click();
    });
    dialog.ShowDialog(3, 2, QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // SetUp cleared this global, so the code can only come from the pick made here, and it must
    // survive the closing of the dialog.
    EXPECT_EQ(module1::EntityCode, QStringLiteral("LAB"));
}

TEST_F(DialogRepPrd, OptionsWithoutAReportAnswerUndefinedOrNothing)
{
    struct Case {
        qint16 option, sub;
        const char *box;   // nullptr: nothing at all
    };
    // Options 3, 1 and 9 answer with their own number, so 3/2 gives "Undefined 3". Option 8 with
    // sub-option 7 or 11 stays silent.
    const Case cases[] = {{3, 2, "Undefined 3"}, {1, 0, "Undefined 1"}, {9, 0, "Undefined 9"},
                          {8, 7, nullptr},       {8, 11, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + "/" + std::to_string(c.sub));
        // A driver for each case is used instead of the fixture's, so that the number of boxes can
        // be checked case by case.
        UiDriver local;
        frmRepPrd dialog;
        local.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
            auto *f = static_cast<frmRepPrd *>(d);
            if (c.box)
                local.expectBox(QString::fromLatin1(c.box));
            f->cmdOption[0]->click();
            // This button is disabled in the layouts checked above, and a click on a disabled
            // button does nothing. The dialog must still be open afterwards.
            f->cmdOption[3]->click();
            EXPECT_TRUE(f->isVisible());
            QTest::keyClick(f, Qt::Key_Escape);
        });
        dialog.ShowDialog(c.option, c.sub, QString());
        EXPECT_TRUE(local.done()) << local.pending().toStdString();
        // Besides checking the count, this guards the access to the first box below, which happens
        // just in cases that expect one.
        ASSERT_EQ(local.boxes().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(local.boxes()[0].text, QString::fromLatin1(c.box));
            EXPECT_EQ(local.boxes()[0].icon, orl::forms::Icon::None);
            EXPECT_EQ(local.boxes()[0].buttons, int(orl::forms::OKOnly));
        }
    }
}

TEST_F(DialogRepPrd, AMissingTemplateIsShownAndTheDialogStaysOpen)
{
    // An empty folder replaces the one from SetUp, so no template can be found. TearDown resets
    // the program folder afterwards.
    QTemporaryDir program;
    modReports::SetProgramFolder(program.path());
    bool stillOpen = false;
    frmRepPrd dialog;
    ui.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
        auto *f = static_cast<frmRepPrd *>(d);
        ui.expectBox(QStringLiteral("File not found"));
        f->cmdOption[0]->click();
        // Noted before the next click closes the dialog, since it could not be told after
        // ShowDialog has returned.
        stillOpen = f->isVisible();
        f->cmdOption[1]->click();
    });
    dialog.ShowDialog(40, 0, QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(stillOpen);
    // The failed print must end in a message and leave the program running.
    EXPECT_FALSE(ui.programEnded());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Application Error"));
}


// Before the first financial report preparation the books name no report
// months (nor, on new books, an AP or CDB month): the dialog proposes the
// current month and prints for it, instead of stopping on the empty period.
TEST_F(DialogRepPrd, WithoutAPreparedMonthTheCurrentMonthIsProposedAndPrinted)
{
    // SetUp has filled these months, so they are emptied here. TearDown puts back the values from
    // before the test.
    module1::rptpdStart.clear();
    module1::rptpdEnd.clear();
    module1::APPeriod.clear();
    // A year without a month is no usable period either, so option 40, which reads this one, must
    // also fall back to the current month.
    module1::CDBPeriod = QStringLiteral("2024");
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // The last day is found by going one month on and one day back, which fits months of any
    // length: 1 February 2024 leads to 1 March and then to 29 February.
    const QDate last = first.addMonths(1).addDays(-1);
    const QString period = first.toString(QStringLiteral("yyyyMM"));
    const QString range = QStringLiteral("From ") + first.toString(QStringLiteral("MMM yyyy")) + QStringLiteral(" To ") +
                          first.toString(QStringLiteral("MMM yyyy"));
    struct Case {
        qint16 option, sub;
        QDate start, end;
    };
    // Options 7, 8 and 40 cover the report, AP and CDB months in turn. Option 3 goes a year back,
    // and its end is worked out from the shifted first day: a proposal for February 2024 must end
    // on 28 February 2023, not on the 29th.
    const Case cases[] = {{7, 0, first, last}, {8, 6, first, last}, {40, 0, first, last},
                          {3, 0, first.addYears(-1), first.addYears(-1).addMonths(1).addDays(-1)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        frmRepPrd dialog;
        ui.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
            auto *f = static_cast<frmRepPrd *>(d);
            EXPECT_EQ(f->dtpStart->date(), c.start);
            EXPECT_EQ(f->dtpEnd->date(), c.end);
            // These showings check just the proposed dates, so each is closed without printing.
            f->cmdOption[1]->click();
        });
        dialog.ShowDialog(c.option, c.sub, QString());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // "&Expenses Per Department" of the General Ledger prints for the proposed month.
    std::vector<Shown> seen;
    frmRepPrd dialog;
    ui.expectModal(QStringLiteral("frmRepPrd"), [&](QDialog *d) {
        auto *f = static_cast<frmRepPrd *>(d);
        expectViewer(seen);
        f->cmdOption[0]->click();
        f->cmdOption[1]->click();
    });
    dialog.ShowDialog(7, 0, QString());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].file, QStringLiteral("GLExpensesReport.rpt"));
    // Start and end are the same month, so the period appears twice. The last value is empty
    // because no department was given.
    EXPECT_EQ(seen[0].values, QStringList({QStringLiteral("Saint Orlan Hospital"), QStringLiteral("12 Riverside Road"),
                                           range, period, period, QString()}))
        << seen[0].values.join(u'|').toStdString();
    // Neither the empty months nor the print may end the program or raise a box in any of the
    // showings above.
    EXPECT_FALSE(ui.programEnded());
    EXPECT_TRUE(ui.boxes().empty());
}

} // namespace orltest_DialogRepPrdTest
