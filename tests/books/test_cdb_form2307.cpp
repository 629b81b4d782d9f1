// Form 2307 of a range of check vouchers (its work rows gone after every
// run) and the monthly alphalist file (its name, its lines, the overwrite
// question and the refusal without a TIN).
#include "books/test_cdb_fixture.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmExportTextFile.h"
#include "reports/frmSelectDateVend.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectQuarter.h"
#include "reports/frmSelectRange.h"
#include "reports/modReports.h"
#include "server/tax/TaxFileText.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace orltest_test_cdb_form2307 {

using orltest_cdb::CDBTest;

// Amounts are in ten-thousandths. Voucher 000001 has a gross of 11200000, or 1,120.00, of which
// 120.00 is VAT; 1 percent of the remaining 1,000.00 is the 10.00 withheld, and the check is for
// 1,110.00. Voucher 000002 is cancelled, and 000003 is 1,000.00 without VAT. The registration
// table is emptied first so that exactly one payor stands in it.
const char *kMarch = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank'), ('2010', 'Vouchers Payable'),
 ('2100', 'Accrued Expenses'), ('2105', 'Withholding Tax Payable'), ('4217', 'Other Income'), ('6650', 'Professional Fees');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 158', 'Goods', 1, '2105');
INSERT INTO VEND (VendorID, Company, Addr1, TIN, Class, WTax) VALUES
 ('V001', 'Medisupply Trading', '5 Market St.', '123-456-789-000', 'A', 'WI 158');
DELETE FROM tbBIRRegistration;
INSERT INTO tbBIRRegistration (TIN, RegisteredName, TradeName, Address1, Address2, ZipCode)
 VALUES ('000-123-456-001', 'SAINT ORLAN HOSPITAL INC.', 'SAINT ORLAN', '12 Riverside Road', 'Lipa', '4217');
INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES
 ('000001', 1, 11200000, 1, 100000, 'V001', 'WI 158', 12, 1200000),
 ('000002', 1, 6000000, 1, 60000, 'V001', 'WI 158', 0, 0),
 ('000003', 1, 10000000, 1, 100000, 'V001', 'WI 158', 0, 0);
INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('000001', '03-2024-001');
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Cancelled) VALUES
 ('000001', '2024-03-04', 11100000, 'V001', 'Medisupply Trading', '202403', 0),
 ('000002', '2024-03-20', 5940000, 'V001', 'Medisupply Trading', '202403', 1),
 ('000003', '2024-03-22', 9900000, 'V001', 'Medisupply Trading', '202403', 0);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES
 ('000001', 1, '6650', 'Supplies', 11200000, 0, '202403'), ('000001', 2, '2105', 'Tax', 0, 100000, '202403'),
 ('000001', 3, '1020', 'Bank', 0, 11100000, '202403');
)SQL";

// Puts the March vouchers and the folder of the report templates under the tests, and offers the
// range dialog and a count of one run's work rows.
class CDBForm2307 : public CDBTest {
protected:
    // The base setup comes first, since it resets the globals; the vouchers and the program folder
    // are added on top of that clean state.
    void SetUp() override
    {
        CDBTest::SetUp();
        db.exec(QString::fromLatin1(kMarch));
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    // The open report and the program folder are global, and one test points the folder at a
    // temporary directory, so both are put back before the base fixture goes on.
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        CDBTest::TearDown();
    }
    // Work rows of several runs share one table and are told apart by BatchKey alone, so a count
    // has to name its run.
    int rowsOf(const QString &batch)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_2307 WHERE BatchKey = ?"), {batch}).toInt();
    }
    // Queues the answer to a dialog that opens later, so it must be called before the menu
    // handler. The texts are captured by value because this method has returned by the time the
    // dialog runs the lambda.
    void pickCVs(const char *first, const char *last)
    {
        const QString f = QString::fromLatin1(first), l = QString::fromLatin1(last);
        ui.expectModal(QStringLiteral("frmSelectRange"), [f, l](QDialog *d) {
            auto *r = static_cast<frmSelectRange *>(d);
            r->txtAPV[0]->setText(f);
            r->txtAPV[1]->setText(l);
            r->cmdOption[0]->click();
        });
    }
};

TEST_F(CDBForm2307, ARangeOfCheckVouchersPrintsItsRowsAndLeavesNone)
{
    // Another run's rows are never touched.
    db.exec(QStringLiteral("INSERT INTO PRINT_2307 (BatchKey, LineNo, Source) VALUES ('OTHER-RUN', 1, 'CV');"));
    frmCDB w;
    QString batch, printed;
    // Starts at a value no count can give, so a viewer that never opened cannot pass for one that
    // found rows.
    int rowsWhilePrinting = -1;
    pickCVs("000001", "000003");
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Form 2307"));
        EXPECT_EQ(QFileInfo(module1::CurrentReport->fileName()).fileName(), QStringLiteral("Form2307.rpt"));
        // The form makes the batch key itself; the report's first parameter is where the test can
        // learn it, and it is kept for the check after the run.
        batch = module1::CurrentReport->ParameterFields().front().value().toString();
        // Has to be counted while the viewer is open, since the rows are deleted by the time the
        // menu handler returns.
        rowsWhilePrinting = rowsOf(batch);
        // Rendering also needs the work rows, so it happens inside the dialog. simplified() folds
        // runs of blanks and line breaks into one space, which lets the checks below compare plain
        // strings.
        printed = module1::CurrentReport->render(db.cn()).text().simplified();
        d->reject();
    });
    // Taken as a difference, so lines logged before this point do not matter.
    const int logs = allLogLines();
    w.item(QStringLiteral("mnuForm2307Voucher"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The two uncancelled vouchers; the tax base is the payment less its VAT.
    EXPECT_EQ(rowsWhilePrinting, 2);
    EXPECT_TRUE(printed.contains(QStringLiteral("Payee's Name: Medisupply Trading"))) << printed.toStdString();
    // The three amounts before the tax are the months of the quarter, and March is the third:
    // 1,120.00 less 120.00 VAT gives 1,000.00 there and in the total, and 1 percent of it is
    // 10.00.
    EXPECT_TRUE(printed.contains(QStringLiteral("WI 158 Goods 0.00 0.00 1,000.00 1,000.00 10.00"))) << printed.toStdString();
    // The certificate covers the whole quarter of the vouchers, though the range holds March
    // checks alone.
    EXPECT_TRUE(printed.contains(QStringLiteral("For the Period From 1/1/2024 To 3/31/2024")));
    EXPECT_TRUE(printed.contains(QStringLiteral("(Check Voucher 03-2024-001)"))) << printed.toStdString();
    EXPECT_FALSE(batch.isEmpty());
    // Read together with the count of 2 taken in the viewer: the rows were there and are gone,
    // while the row of the other run stays.
    EXPECT_EQ(rowsOf(batch), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("OTHER-RUN")), 1);
    EXPECT_EQ(allLogLines(), logs + 1);   // the viewer's own "Printed report : " line

    // Cancelled: nothing prepared, nothing printed, nothing logged.
    ui.expectModal(QStringLiteral("frmSelectRange"), [](QDialog *d) { d->reject(); });
    w.mnuForm2307Voucher_Click();
    EXPECT_EQ(allLogLines(), logs + 1);
    // The one row left is OTHER-RUN, put in at the start of the test.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_2307")).toInt(), 1);

    // A missing template: the box, the window goes on, and the run's rows go all the same.
    QTemporaryDir empty;
    // The Reports folder exists but is empty, so it is the template that cannot be found and not
    // its folder.
    QDir(empty.path()).mkpath(QStringLiteral("Reports"));
    modReports::SetProgramFolder(empty.path());
    pickCVs("000003", "000003");
    ui.expectBox(QStringLiteral("File not found"));
    // The handler is called directly here; the viewer is not expected, since the box about the
    // file comes in its place.
    w.mnuForm2307Voucher_Click();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The work rows must also go on the failing path. A cleanup tied to the viewer's closing would
    // leave the row of voucher 000003 behind and make this 2.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_2307")).toInt(), 1);
}

// A certificate form with nothing to certify says so instead of showing a
// blank page; the work rows of a range go all the same.
TEST_F(CDBForm2307, ACertificateFormWithNothingToPrintSaysSo)
{
    // Index 3 is the fourth quarter; all sample vouchers are of 2024, so a quarter of 2023 finds
    // nothing. The same dialog serves two of the reports below and may come without a supplier
    // field, hence the check of the pointer.
    auto quarter = [](QDialog *d) {
        auto *q = static_cast<frmSelectQuarter *>(d);
        q->txtYear->setText(QStringLiteral("2023"));
        q->optQuarter[3]->setChecked(true);
        if (q->txtSupplierID)
            q->txtSupplierID->clear();
        q->cmdOption[0]->click();
    };
    auto month = [](QDialog *d) {
        auto *p = static_cast<frmSelectPeriod *>(d);
        p->dtpReportDate->setDate(QDate(2023, 12, 10));
        p->cmdOption[0]->click();
    };
    // The supplier is cleared so that the empty result comes from the dates and not from a
    // supplier who has no vouchers.
    auto days = [](QDialog *d) {
        auto *v = static_cast<frmSelectDateVend *>(d);
        v->dtpReportDate1->setDate(QDate(2023, 12, 1));
        v->dtpReportDate2->setDate(QDate(2023, 12, 31));
        v->txtVendorID->clear();
        v->cmdOption[0]->click();
    };
    auto range = [](QDialog *d) {
        auto *r = static_cast<frmSelectRange *>(d);
        // The cancelled voucher alone: nothing withheld to certify.
        r->txtAPV[0]->setText(QStringLiteral("000002"));
        r->txtAPV[1]->setText(QStringLiteral("000002"));
        r->cmdOption[0]->click();
    };
    // Pairs each menu handler with the dialog it opens and the way to answer it. The answer is a
    // std::function because every lambda has a type of its own.
    struct Case {
        const char *item;
        void (frmCDB::*handler)();
        const char *dialog;
        std::function<void(QDialog *)> drive;
    };
    const std::vector<Case> cases = {
        {"2307 of a range of check vouchers", &frmCDB::mnuForm2307Voucher_Click, "frmSelectRange", range},
        {"2307 by suppliers of a month", &frmCDB::mnuBIR2307_Click, "frmSelectDateVend", days},
        {"2307 of a quarter", &frmCDB::mnuWTax8_Click, "frmSelectQuarter", quarter},
        {"doctors' certificate of a month", &frmCDB::mnuReportPFCertificateMonth_Click, "frmSelectPeriod", month},
        {"doctors' certificate of a quarter", &frmCDB::mnuReportPFCertificate_Click, "frmSelectQuarter", quarter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // A new window for each case, so nothing chosen in one report carries over to the next.
        frmCDB w;
        ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
        ui.expectBox(QStringLiteral("Nothing to print."));
        (w.*c.handler)();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // No report may stay open behind the box, or a later step could still show or print it.
        EXPECT_FALSE(module1::CurrentReport);
        // Here the table starts empty, so zero means that the range run left nothing either.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_2307")).toInt(), 0);
    }
}

// The certificate names the payor as registered, with its TIN; a code the
// voucher withholds under twice stands on one line; the declaration is whole.
TEST_F(CDBForm2307, TheCertificateNamesTheRegisteredPayorAndEachCodeOnce)
{
    // Adds a second line under WI 158 to voucher 000001: 500.00 without VAT and 5.00 withheld.
    // With the first line that makes 1,000.00 plus 500.00, or 1,500.00, and 10.00 plus 5.00, or
    // 15.00.
    db.exec(QStringLiteral("INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES "
                           "('000001', 2, 5000000, 1, 50000, 'V001', 'WI 158', 0, 0);"));
    // Called without the form, under a key chosen by the test. The form's cleanup does not run, so
    // the rows last until the test deletes them at its end.
    module1::Connection->Call(QStringLiteral("sp_Retrieve_Form2307_CheckVoucherRange"),
                              {QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("B9")});
    // The key given here must equal the one the procedure was called with, as it picks the rows
    // the report prints.
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("Form2307.rpt")), {{QStringLiteral("@BatchKey"), "B9"}});
    const QString printed = module1::CurrentReport->render(db.cn()).text().simplified();
    // The payor's name is the one from the registration row, in capitals and with INC., and not
    // the company name set in the globals.
    for (const char *line : {"Payor's Name: SAINT ORLAN HOSPITAL INC. TIN: 000-123-456-001",
                             "Registered Address: 12 Riverside Road Lipa",
                             "WI 158 Goods 0.00 0.00 1,500.00 1,500.00 15.00",
                             "to the best of our knowledge and belief, is true and correct."})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(line))) << line << "\n" << printed.toStdString();
    // The summed line alone would not rule out the two single lines next to it, so the code's
    // appearances are counted as well.
    EXPECT_EQ(printed.count(QStringLiteral("WI 158 Goods")), 1) << printed.toStdString();
    db.exec(QStringLiteral("DELETE FROM PRINT_2307;"));
}

// Uses two keys in turn: the first run must fill its own batch, and the second, over a cancelled
// voucher, must add nothing and leave the first batch as it was.
TEST_F(CDBForm2307, TheProcedureFillsOnlyItsBatchWithTheRange)
{
    module1::Connection->Call(QStringLiteral("sp_Retrieve_Form2307_CheckVoucherRange"),
                              {QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("B1")});
    EXPECT_EQ(rowsOf(QStringLiteral("B1")), 1);
    // The print number comes from CDB2 and is not the voucher number. Gross3 is the third month of
    // the quarter: 11200000 less 1200000 VAT is 10000000, and the tax withheld is 100000.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PrintNo || '/' || Source || '/' || Gross3 || '/' || Amount FROM PRINT_2307 "
                                       "WHERE BatchKey = 'B1'")),
              QStringLiteral("03-2024-001/CV/10000000/100000"));
    module1::Connection->Call(QStringLiteral("sp_Retrieve_Form2307_CheckVoucherRange"),
                              {QStringLiteral("000002"), QStringLiteral("000002"), QStringLiteral("B2")});
    EXPECT_EQ(rowsOf(QStringLiteral("B2")), 0);
    // A procedure that cleared the whole table before filling it would fail here.
    EXPECT_EQ(rowsOf(QStringLiteral("B1")), 1);
}

// Adds the month dialog, the save dialog and a temporary folder to the March vouchers. A test
// queues its answers in the order in which the windows will open and then calls the menu handler.
class CDBAlphalistFile : public CDBForm2307 {
protected:
    // The day does not matter: the 12th stands for all of March, and vouchers up to the end of the
    // month are expected in the file.
    void pickMarch()
    {
        ui.expectModal(QStringLiteral("frmSelectPeriod"), [](QDialog *d) {
            auto *p = static_cast<frmSelectPeriod *>(d);
            p->dtpReportDate->setDate(QDate(2024, 3, 12));
            p->cmdOption[0]->click();
        });
    }
    // Builds the answer to a save dialog. The path is copied, but proposed is written when the
    // dialog runs, so the string it points to must live until then; null means that the name is
    // not wanted.
    static std::function<void(QDialog *)> saveAs(const QString &path, QString *proposed = nullptr)
    {
        return [path, proposed](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            // An ASSERT returns from the lambda alone, so the test itself goes on after a failure
            // here.
            ASSERT_NE(fd, nullptr);
            // Read before the folder and name are changed below, or it would give back the test's
            // own choice.
            if (proposed)
                *proposed = QFileInfo(fd->selectedFiles().value(0)).fileName();
            fd->setDirectory(QFileInfo(path).absolutePath());
            // Qt's own file dialog has a line edit of this name, and typing into it works for a
            // file that does not exist yet; selectFile() is the way for a dialog without one.
            if (auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(path).fileName());
            else
                fd->selectFile(QFileInfo(path).fileName());
            // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
            // possible, and being virtual it still runs the file dialog's own version.
            static_cast<QDialog *>(fd)->accept();
        };
    }
    // Deletes the folder and the files saved in it when the test ends.
    QTemporaryDir out;
};

// Codes sharing one account, a payee without a code of its own, a check
// voucher whose withholding went to the SYS.WTax account, an AP voucher's
// withholding (in its own month, however and whenever it is paid; its row
// keeps the gross with the VAT in it, as the AP forms write it, and the
// line's VAT is on its invoice line) and one paid only by a cancelled voucher.
const char *kAlphalistMonth = R"SQL(
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES
 ('WI 151', 'Professionals', 10, '2105'), ('WI 160', 'Services', 2, '2105');
INSERT INTO VEND (VendorID, Company, TIN, Class, WTax, ATC) VALUES
 ('V002', 'Alcantara Enterprises', '234-567-890-000', 'A', '', ''),
 ('V003', 'Northstar Łukasz O''Brien Co.', '345-678-901-002', 'A', 'WI 158', '');
INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES
 ('000004', 1, 250000000, 10, 25000000, 'V002', 'WI 151', 0, 0),
 ('000005', 1, 20000000, 1, 200000, 'V003', 'WI 158', 0, 0);
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Cancelled) VALUES
 ('000004', '2024-03-25', 225000000, 'V002', 'Alcantara Enterprises', '202403', 0),
 ('000005', '2024-03-28', 19800000, 'V003', 'Northstar', '202403', 0),
 ('000006', '2024-03-30', 49000000, 'V002', 'Alcantara Enterprises', '202403', 0),
 ('000007', '2024-03-29', 294000000, 'V002', 'Alcantara Enterprises', '202403', 1),
 ('000008', '2024-04-05', 1000000, 'V002', 'Alcantara Enterprises', '202404', 0);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES
 ('000004', 1, '6650', 'Fees', 250000000, 0, '202403'), ('000004', 2, '2105', 'Tax', 0, 25000000, '202403'),
 ('000005', 1, '6650', 'Supplies', 20000000, 0, '202403'), ('000005', 2, '2100', 'Tax', 0, 200000, '202403');
INSERT INTO AP (Voucher, VendorID, VoucherDate, Period, Cancelled, Amount) VALUES
 ('AP0001', 'V002', '2024-03-02', '202403', 0, 49000000), ('AP0002', 'V002', '2024-03-03', '202403', 0, 294000000);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, Amount, SeqNo, Source, AmountVAT, VatRate) VALUES
 ('AP0001', 'V002', 'SI-11', 56000000, 1, 'AP', 6000000, 12), ('AP0002', 'V002', 'SI-12', 336000000, 1, 'AP', 36000000, 12);
INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES
 ('AP0001', 'WI 160', 56000000, 0.02, 1000000, 1), ('AP0002', 'WI 160', 336000000, 0.02, 6000000, 1);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES
 ('AP0001', '000006', 39000000, 'CV', '2010', 0), ('AP0001', '000008', 10000000, 'CV', '2010', 0),
 ('AP0002', '000007', 294000000, 'CV', '2010', 0);
)SQL";

// Checks the text in the window, the bytes on disk and the proposed name, and then that answering
// No to the overwrite question keeps the old file.
TEST_F(CDBAlphalistFile, TheFileIsNamedAfterTheTinBranchAndMonthAndHoldsTheLines)
{
    // Read as UTF-8 because a payee's name holds letters outside Latin-1; the March data is plain
    // ASCII and needs no such care.
    db.exec(QString::fromUtf8(kAlphalistMonth));
    // By hand: each amount under its own code and rate, its income its tax
    // base (Medisupply: 1,120.00 less 120.00 VAT, and 1,000.00; Alcantara's
    // AP vouchers: 5,600.00 less 600.00 VAT and 33,600.00 less 3,600.00, the
    // second withheld in March though only a cancelled check paid it; the
    // cancelled 000002 left out).
    const QString expected = QStringLiteral(
        "H1601EQ,000123456,0001,\"SAINT ORLAN HOSPITAL INC\",03/2024,\r\n"
        "D1601EQ,1,234567890,0000,\"ALCANTARA ENTERPRISES\",\"\",\"\",\"\",03/2024,WI 151,10.00,25000.00,2500.00\r\n"
        "D1601EQ,2,234567890,0000,\"ALCANTARA ENTERPRISES\",\"\",\"\",\"\",03/2024,WI 160,2.00,35000.00,700.00\r\n"
        "D1601EQ,3,123456789,0000,\"MEDISUPPLY TRADING\",\"\",\"\",\"\",03/2024,WI 158,1.00,2000.00,20.00\r\n"
        "D1601EQ,4,345678901,0002,\"NORTHSTAR LUKASZ OBRIEN CO\",\"\",\"\",\"\",03/2024,WI 158,1.00,2000.00,20.00\r\n"
        "C1601EQ,000123456,0001,03/2024,64000.00,3240.00\r\n");
    // April: the AP voucher paid again in April is March's withholding only.
    orl::db::Recordset april = module1::Connection->Call(QStringLiteral("sp_Report_Alphalist_Monthly_FILE"),
                                                         {QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30")});
    // Two records leave no room for a payee's line: a month with nothing withheld still gets its
    // opening and closing lines, the closing one with zero totals.
    EXPECT_EQ(april.RecordCount(), 2);
    april.MoveLast();
    EXPECT_EQ(april.Fields(0).toString(), QStringLiteral("C1601EQ,000123456,0001,04/2024,0.00,0.00"));

    // The name is built from the TIN's first nine digits, 000123456, the branch 001 padded to
    // 0001, the month 03, the year 2024 and the form's code.
    const QString file = QDir(out.path()).filePath(QStringLiteral("00012345600010320241601EQ.dat"));
    QString proposed;
    frmCDB w;
    pickMarch();
    // This window stays open while the save dialogs and boxes queued below are answered. Each
    // click on cmdDownload returns after its dialogs have closed, so the file can be read on the
    // next lines.
    ui.expectModal(QStringLiteral("frmExportTextFile"), [&](QDialog *d) {
        auto *x = static_cast<frmExportTextFile *>(d);
        EXPECT_EQ(x->text(), expected) << x->text().toStdString();
        x->cmdDownload->click();
        // Written once; a second save over it answered No leaves it alone.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared as bytes, so the carriage return and line feed at the end of each line are
        // checked too.
        EXPECT_EQ(f.readAll(), expected.toLatin1());
        f.close();
        // Replaces the content with a marker. If the original text were left in place, a second
        // write of the same lines could not be told from none.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("kept");
        f.close();
        x->cmdDownload->click();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("kept"));
        x->cmdClose->click();
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(file, &proposed));
    ui.expectBox(QStringLiteral("The report has been saved to ") + file + u'.');
    // The second click on cmdDownload picks the same path, and that is what brings up the
    // overwrite question.
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(file));
    ui.expectBox(QStringLiteral("A file has already been created for this report. Overwrite the existing file?"),
                 orl::forms::No);
    const int logs = allLogLines();
    w.item(QStringLiteral("mnuReportAlphalistMonthlyFile"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(proposed, QStringLiteral("00012345600010320241601EQ.dat"));
    // Unlike the printed form, making the file adds no line to the user log.
    EXPECT_EQ(allLogLines(), logs);
}

// The printed monthly alphalists list the month the file writes: the same
// lines per payee, code and rate, and the same totals.
TEST_F(CDBAlphalistFile, ThePrintoutsListTheFilesLines)
{
    db.exec(QString::fromUtf8(kAlphalistMonth));
    // The printout keeps the names and TINs as entered, with small letters, accents and dashes,
    // where the file writes capitals and bare digits. The order is the file's: by payee and then
    // by code.
    const QStringList lines{
        QStringLiteral("234-567-890-000 Alcantara Enterprises WI 151 10.00 25,000.00 2,500.00"),
        QStringLiteral("234-567-890-000 Alcantara Enterprises WI 160 2.00 35,000.00 700.00"),
        QStringLiteral("123-456-789-000 Medisupply Trading WI 158 1.00 2,000.00 20.00"),
        QStringLiteral("345-678-901-002 Northstar Łukasz O'Brien Co. WI 158 1.00 2,000.00 20.00"),
    };
    // Sum of the four lines: 25,000.00, 35,000.00 and twice 2,000.00 make 64,000.00; 2,500.00,
    // 700.00 and twice 20.00 make 3,240.00. The file closes with the same two figures.
    const QString total = QStringLiteral("Grand total 64,000.00 3,240.00");
    struct Case {
        const char *file;
        bool listed;
    } cases[] = {{"ReportAlphalistMonthly.rpt", true},
                 {"ReportAlphalistMonthlySuppliers.rpt", true},
                 {"ReportAlphalistMonthlyDoctors.rpt", false}};
    // Lines and total are joined into one string, so a further payee's line between them, or
    // another order, fails the check as well as a wrong amount.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(c.file)),
                                {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), QStringLiteral("SAINT ORLAN"),
                                 QString(), QString(), QStringLiteral("000-123-456-001")});
        const QString printed = module1::CurrentReport->render(db.cn()).text().simplified();
        QString joined = lines.join(u' ') + u' ' + total;
        if (!c.listed)
            joined = QStringLiteral("Grand total 0.00 0.00");
        EXPECT_TRUE(printed.contains(joined)) << printed.toStdString();
        // The zero total does not rule out listed names, so the doctors' printout is also searched
        // for a payee who must not be in it.
        EXPECT_EQ(printed.contains(QStringLiteral("Alcantara")), c.listed);
    }
    module1::CurrentReport.reset();
}

// What the file cannot hold is written with the letters it stands for; what
// could split a field is left out.
TEST(TaxFileName, WritesWhatTheFileCannotHoldWithTheLettersItStandsFor)
{
    // Letters that Latin-1 has, such as Ó, Ñ and ß, are kept. Others become their base letters, Ł
    // to L and Œ to OE, and those with no counterpart are dropped, which leaves the blank before
    // TRADING. The length counts the letters without the quotes: Łódź cut to 2 gives LÓ.
    struct Case {
        const char *name, *written;
        int length;
    } cases[] = {
        {"Łukasz Wójcik", "\"LUKASZ WÓJCIK\"", 50},
        {"O'Brien", "\"OBRIEN\"", 50},
        {"D\u2019Angelo", "\"DANGELO\"", 50},
        {"Śliwa Ćwik", "\"SLIWA CWIK\"", 50},
        {"Œuvre Đorđe", "\"OEUVRE DORDE\"", 50},
        {"Straße Muñoz", "\"STRAßE MUÑOZ\"", 50},
        {"A,B\"C. 12", "\"ABC 12\"", 50},
        {"日本 Trading", "\" TRADING\"", 50},
        {"Łódź", "\"LÓ\"", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orl::taxFileName(QString::fromUtf8(c.name), c.length), QString::fromUtf8(c.written));
    }
}

TEST_F(CDBAlphalistFile, NameParts)
{
    // Dashes, blanks and slashes do not count, just digits. The first nine are the TIN and the
    // rest the branch: none or 00 gives 0000, 001 gives 0001, and of 12345 the last four, 2345,
    // are kept.
    struct Case {
        const char *tin, *expected;
    };
    for (const Case &c : {Case{"123456789", "12345678900000320241601EQ.dat"},
                          Case{"123-456-789-001", "12345678900010320241601EQ.dat"},
                          Case{"123-456-789-12345", "12345678923450320241601EQ.dat"},
                          Case{"123 456 789/00", "12345678900000320241601EQ.dat"}}) {
        SCOPED_TRACE(c.tin);
        // Needs no WHERE, as the table holds a single registration row.
        db.cn().Execute(QStringLiteral("UPDATE tbBIRRegistration SET TIN = ?"), {QString::fromLatin1(c.tin)});
        frmCDB w;
        pickMarch();
        // The click opens the save dialog answered below, and the export window is closed after
        // that dialog has returned.
        ui.expectModal(QStringLiteral("frmExportTextFile"), [&](QDialog *d) {
            static_cast<frmExportTextFile *>(d)->cmdDownload->click();
            d->reject();
        });
        QString proposed;
        ui.expectModal(QStringLiteral("CommonDialog1"), [&proposed](QDialog *d) {
            proposed = QFileInfo(static_cast<QFileDialog *>(d)->selectedFiles().value(0)).fileName();
            // Rejected once the name is read, so no file is written.
            d->reject();
        });
        w.mnuReportAlphalistMonthlyFile_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(proposed, QString::fromLatin1(c.expected));
    }
}

// A payee without a TIN and a name with letters the file cannot hold are
// told before the file is made; No makes none, Yes goes on to it.
TEST_F(CDBAlphalistFile, PayeesTheFileCannotHoldAreToldBeforeItIsMade)
{
    // Adds a voucher of 100.00 with 1.00 withheld for a payee who has both problems at once: an
    // empty TIN and two letters without a Latin counterpart.
    db.exec(QString::fromUtf8(R"SQL(
INSERT INTO VEND (VendorID, Company, TIN, Class) VALUES ('V009', '日本 Trading', '', 'A');
INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES
 ('000009', 1, 1000000, 1, 10000, 'V009', 'WI 158', 0, 0);
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Cancelled) VALUES
 ('000009', '2024-03-15', 990000, 'V009', '日本 Trading', '202403', 0);
)SQL"));
    // One payee gives two lines, one for each problem, and the whole text is compared with its
    // line breaks.
    const QString told = QString::fromUtf8("Data Problems:\nV009 日本 Trading: no TIN\nV009 日本 Trading: the file cannot "
                                           "hold every letter of the name\n\nThe file will be written with these. "
                                           "Continue?");
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        frmCDB w;
        pickMarch();
        // With No, the box is the last window expected; the export window is queued for Yes alone.
        ui.expectBox(told, goOn ? orl::forms::Yes : orl::forms::No);
        if (goOn)
            ui.expectModal(QStringLiteral("frmExportTextFile"), [](QDialog *d) { d->reject(); });
        w.mnuReportAlphalistMonthlyFile_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Letters written as others, like Ł as L, and a dropped apostrophe are not reported as lost,
    // so such names raise no question.
    EXPECT_FALSE(orl::taxFileLosesLetters(QString::fromUtf8("Łukasz Wójcik O'Brien")));
}

TEST_F(CDBAlphalistFile, WithoutATinNothingIsWritten)
{
    // An empty TIN, one of five digits where nine are needed, and no registration row at all. The
    // null case has to be last: it deletes the row, and an UPDATE after it would change nothing.
    for (const char *tin : std::initializer_list<const char *>{"", "123-45", nullptr}) {
        SCOPED_TRACE(tin ? tin : "no registration");
        if (tin)
            db.cn().Execute(QStringLiteral("UPDATE tbBIRRegistration SET TIN = ?"), {QString::fromLatin1(tin)});
        else
            db.exec(QStringLiteral("DELETE FROM tbBIRRegistration;"));
        frmCDB w;
        // The month is asked before the TIN is checked, so its dialog needs an answer even though
        // the run ends in the refusal.
        pickMarch();
        ui.expectBox(QStringLiteral("Please enter the hospital's TIN in Program Settings first."));
        w.mnuReportAlphalistMonthlyFile_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Cancel in the month dialog: no query, no window.
    frmCDB w;
    // The registration row is still gone here, yet no box about the TIN is expected: Cancel leaves
    // before that check.
    ui.expectModal(QStringLiteral("frmSelectPeriod"), [](QDialog *d) { d->reject(); });
    w.mnuReportAlphalistMonthlyFile_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_cdb_form2307
