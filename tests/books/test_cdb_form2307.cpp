// Form 2307 of a range of check vouchers (its work rows gone after every
// run) and the monthly alphalist file (its name, its lines, the overwrite
// question and the refusal without a TIN).
#include "books/test_cdb_fixture.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmExportTextFile.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectRange.h"
#include "reports/modReports.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace orltest_test_cdb_form2307 {

using orltest_cdb::CDBTest;

const char *kMarch = R"SQL(
DELETE FROM tbBIRRegistration;
INSERT INTO tbBIRRegistration (TIN, RegisteredName, TradeName, Address1, Address2, ZipCode)
 VALUES ('000-123-456-001', 'SAINT ORLAN HOSPITAL INC.', 'SAINT ORLAN', '12 Riverside Road', 'Lipa', '4217');
INSERT INTO VEND (VendorID, Company, Addr1, TIN, Class, WTax) VALUES
 ('V001', 'Medisupply Trading', '5 Market St.', '123-456-789-000', 'A', 'WI 158');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 158', 'Goods', 1, '2105');
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Period, Cancelled) VALUES
 ('000001', '2024-03-04', 11100000, 'V001', 'Medisupply Trading', '202403', 0),
 ('000002', '2024-03-20', 5940000, 'V001', 'Medisupply Trading', '202403', 1),
 ('000003', '2024-03-22', 9900000, 'V001', 'Medisupply Trading', '202403', 0);
INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('000001', '03-2024-001');
INSERT INTO WTax (CVNO, RowNo, GROSS, RATE, WHELD, VENDORID, TaxCODE, VATRATE, VAT) VALUES
 ('000001', 1, 11200000, 1, 100000, 'V001', 'WI 158', 12, 1200000),
 ('000002', 1, 6000000, 1, 60000, 'V001', 'WI 158', 0, 0),
 ('000003', 1, 10000000, 1, 100000, 'V001', 'WI 158', 0, 0);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES
 ('000001', 1, '6650', 'Supplies', 11200000, 0, '202403'), ('000001', 2, '2105', 'Tax', 0, 100000, '202403'),
 ('000001', 3, '1020', 'Bank', 0, 11100000, '202403');
)SQL";

class CDBForm2307 : public CDBTest {
protected:
    void SetUp() override
    {
        CDBTest::SetUp();
        db.exec(QString::fromLatin1(kMarch));
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        CDBTest::TearDown();
    }
    int rowsOf(const QString &batch)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_2307 WHERE BatchKey = ?"), {batch}).toInt();
    }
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
    int rowsWhilePrinting = -1;
    pickCVs("000001", "000003");
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Form 2307"));
        EXPECT_EQ(QFileInfo(module1::CurrentReport->fileName()).fileName(), QStringLiteral("Form2307.rpt"));
        batch = module1::CurrentReport->ParameterFields().front().value().toString();
        rowsWhilePrinting = rowsOf(batch);
        printed = module1::CurrentReport->render(db.cn()).text().simplified();
        d->reject();
    });
    const int logs = allLogLines();
    w.item(QStringLiteral("mnuForm2307Voucher"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The two uncancelled vouchers; the tax base is the payment less its VAT.
    EXPECT_EQ(rowsWhilePrinting, 2);
    EXPECT_TRUE(printed.contains(QStringLiteral("Payee's Name: Medisupply Trading"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("WI 158 Goods 0.00 0.00 1,000.00 1,000.00 10.00"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("For the Period From 01/01/2024 To 03/31/2024")));
    EXPECT_TRUE(printed.contains(QStringLiteral("(Check Voucher 03-2024-001)"))) << printed.toStdString();
    EXPECT_FALSE(batch.isEmpty());
    EXPECT_EQ(rowsOf(batch), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("OTHER-RUN")), 1);
    EXPECT_EQ(allLogLines(), logs + 1);   // the viewer's own "Printed report : " line

    // Cancelled: nothing prepared, nothing printed, nothing logged.
    ui.expectModal(QStringLiteral("frmSelectRange"), [](QDialog *d) { d->reject(); });
    w.mnuForm2307Voucher_Click();
    EXPECT_EQ(allLogLines(), logs + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_2307")).toInt(), 1);

    // A missing template: the box, the window goes on, and the run's rows go all the same.
    QTemporaryDir empty;
    QDir(empty.path()).mkpath(QStringLiteral("Reports"));
    modReports::SetProgramFolder(empty.path());
    pickCVs("000003", "000003");
    ui.expectBox(QStringLiteral("File not found"));
    w.mnuForm2307Voucher_Click();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRINT_2307")).toInt(), 1);
}

TEST_F(CDBForm2307, TheProcedureFillsOnlyItsBatchWithTheRange)
{
    module1::Connection->Call(QStringLiteral("sp_Retrieve_Form2307_CheckVoucherRange"),
                              {QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("B1")});
    EXPECT_EQ(rowsOf(QStringLiteral("B1")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PrintNo || '/' || Source || '/' || Gross3 || '/' || Amount FROM PRINT_2307 "
                                       "WHERE BatchKey = 'B1'")),
              QStringLiteral("03-2024-001/CV/10000000/100000"));
    module1::Connection->Call(QStringLiteral("sp_Retrieve_Form2307_CheckVoucherRange"),
                              {QStringLiteral("000002"), QStringLiteral("000002"), QStringLiteral("B2")});
    EXPECT_EQ(rowsOf(QStringLiteral("B2")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("B1")), 1);
}

class CDBAlphalistFile : public CDBForm2307 {
protected:
    void pickMarch()
    {
        ui.expectModal(QStringLiteral("frmSelectPeriod"), [](QDialog *d) {
            auto *p = static_cast<frmSelectPeriod *>(d);
            p->dtpReportDate->setDate(QDate(2024, 3, 12));
            p->cmdOption[0]->click();
        });
    }
    static std::function<void(QDialog *)> saveAs(const QString &path, QString *proposed = nullptr)
    {
        return [path, proposed](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            ASSERT_NE(fd, nullptr);
            if (proposed)
                *proposed = QFileInfo(fd->selectedFiles().value(0)).fileName();
            fd->setDirectory(QFileInfo(path).absolutePath());
            if (auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(path).fileName());
            else
                fd->selectFile(QFileInfo(path).fileName());
            static_cast<QDialog *>(fd)->accept();
        };
    }
    QTemporaryDir out;
};

TEST_F(CDBAlphalistFile, TheFileIsNamedAfterTheTinBranchAndMonthAndHoldsTheLines)
{
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Report_Alphalist_Monthly_FILE"),
                                                      {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")});
    QString expected;
    for (; !rs.eof(); rs.MoveNext()) {
        for (int c = 0; c < rs.FieldCount(); ++c)
            expected += rs.Fields(c).toString();
        expected += QStringLiteral("\r\n");
    }
    ASSERT_FALSE(expected.isEmpty());

    const QString file = QDir(out.path()).filePath(QStringLiteral("00012345600010320241601EQ.dat"));
    QString proposed;
    frmCDB w;
    pickMarch();
    ui.expectModal(QStringLiteral("frmExportTextFile"), [&](QDialog *d) {
        auto *x = static_cast<frmExportTextFile *>(d);
        EXPECT_EQ(x->text(), expected);
        x->cmdDownload->click();
        // Written once; a second save over it answered No leaves it alone.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), expected.toLatin1());
        f.close();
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
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(file));
    ui.expectBox(QStringLiteral("A file has already been created for this report. Overwrite the existing file?"),
                 orl::forms::No);
    const int logs = allLogLines();
    w.item(QStringLiteral("mnuReportAlphalistMonthlyFile"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(proposed, QStringLiteral("00012345600010320241601EQ.dat"));
    EXPECT_EQ(allLogLines(), logs);
}

TEST_F(CDBAlphalistFile, NameParts)
{
    struct Case {
        const char *tin, *expected;
    };
    for (const Case &c : {Case{"123456789", "12345678900000320241601EQ.dat"},
                          Case{"123-456-789-001", "12345678900010320241601EQ.dat"},
                          Case{"123-456-789-12345", "12345678923450320241601EQ.dat"},
                          Case{"123 456 789/00", "12345678900000320241601EQ.dat"}}) {
        SCOPED_TRACE(c.tin);
        db.cn().Execute(QStringLiteral("UPDATE tbBIRRegistration SET TIN = ?"), {QString::fromLatin1(c.tin)});
        frmCDB w;
        pickMarch();
        ui.expectModal(QStringLiteral("frmExportTextFile"), [&](QDialog *d) {
            static_cast<frmExportTextFile *>(d)->cmdDownload->click();
            d->reject();
        });
        QString proposed;
        ui.expectModal(QStringLiteral("CommonDialog1"), [&proposed](QDialog *d) {
            proposed = QFileInfo(static_cast<QFileDialog *>(d)->selectedFiles().value(0)).fileName();
            d->reject();
        });
        w.mnuReportAlphalistMonthlyFile_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(proposed, QString::fromLatin1(c.expected));
    }
}

TEST_F(CDBAlphalistFile, WithoutATinNothingIsWritten)
{
    for (const char *tin : std::initializer_list<const char *>{"", "123-45", nullptr}) {
        SCOPED_TRACE(tin ? tin : "no registration");
        if (tin)
            db.cn().Execute(QStringLiteral("UPDATE tbBIRRegistration SET TIN = ?"), {QString::fromLatin1(tin)});
        else
            db.exec(QStringLiteral("DELETE FROM tbBIRRegistration;"));
        frmCDB w;
        pickMarch();
        ui.expectBox(QStringLiteral("Please enter the hospital's TIN in Program Settings first."));
        w.mnuReportAlphalistMonthlyFile_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Cancel in the month dialog: no query, no window.
    frmCDB w;
    ui.expectModal(QStringLiteral("frmSelectPeriod"), [](QDialog *d) { d->reject(); });
    w.mnuReportAlphalistMonthlyFile_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_cdb_form2307
