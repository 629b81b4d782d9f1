// The shared printouts: each opens its template with the values its callers
// rely on, renders the fixture books' rows through it and shows it in the
// viewer; the settings pick the template; failures reach the caller.
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/report/Export.h"
#include "platform/base/Money.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "reports/modPrintouts.h"
#include "reports/modReports.h"
#include "core/clsParameters.h"
#include "report/ExportRead.h"
#include "report/Reference.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_PrintoutsTest {


using orl::Money;

// What the viewer was handed.
struct Shown {
    // Set inside the modal handler, so it stays false when the printout never opened the viewer.
    // Tests that need the rest of the record assert on it first.
    bool shown = false;
    QString caption, file, text;
    // The page count of the document rendered inside the handler. It stays 0 if the viewer opened
    // without a current report.
    int pages = 0;
    // Keeps the report's own field order, which the tests compare where a template is filled by
    // position.
    QStringList values;                          // by position
    // A second field of the same name would overwrite the first here, while the positional list
    // keeps both.
    QMap<QString, QString> named;                // by name
    QMap<QString, QMap<QString, QString>> subs;  // sub-report -> name -> value
    QMap<QString, QStringList> subValues;        // sub-report -> by position
};

// Parameters are compared as text whatever type they were set with, so a bank number passed as the
// integer 1 is expected as "1" and a date as "2026-01-31". A QString that is null compares equal
// to an empty one, so QString() stands for a field with no value.
QString valueText(const orl::report::ParameterField &p)
{
    return p.value().toString();
}

// GoogleTest builds a new fixture for each test, with its own database, UI driver and program
// folder. The names, client, parameters and current report are globals in module1, so SetUp must
// put them in a known state and TearDown must undo what points into the fixture.
class Printouts : public ::testing::Test {
protected:
    // The program folder, the UI backend and the module1 globals are in place before any test body
    // calls a printout. A failed ASSERT here ends SetUp, and GoogleTest then skips the test body
    // but still runs TearDown.
    void SetUp() override
    {
        // The folder name is "Reports_" plus the client code set below. It starts empty, so a
        // template is found there only after siteTemplate() has copied one in.
        ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("Reports_TEST")));
        // The printouts run on the real templates through this link. Nothing may be written below
        // "Reports", because that would change the source tree; test copies belong in
        // Reports_TEST.
        ASSERT_TRUE(QFile::link(QStringLiteral(ORL_SOURCE_DIR "/reports"), program.filePath(QStringLiteral("Reports"))));
        modReports::SetProgramFolder(program.path());
        // The backend is a bare pointer to a member of this fixture, so it must be withdrawn
        // before the fixture is destroyed. TearDown does that.
        orl::forms::setBackend(&ui);
        module1::Client = QStringLiteral("TEST");
        // The company, address and three signatories are values the printouts pass to their
        // templates. Each is a different text, so a value that lands in the wrong field shows up
        // as a mismatch.
        module1::Company = QStringLiteral("Saint Aldric Medical Center");
        module1::Address1 = QStringLiteral("14 Harbor Road, Calderon City");
        module1::PostedBy = QStringLiteral("Rosa Poster");
        module1::VerifiedBy = QStringLiteral("Noel Verifier");
        module1::ApprovedBy = QStringLiteral("Alma Approver");
        module1::CurrentUser = nullptr;
        // CurrentReport is global, so a report left by an earlier test would otherwise still be
        // there when this one looks at it.
        module1::CurrentReport.reset();
        // This loads the parameters before any test adds its own. A test that calls setting()
        // afterwards has to load them again, unless the printout does so itself.
        module1::Parameters().LoadParameters(module1::Client);
        books();
    }
    // Runs before the members are destroyed, so the database and the UI driver still exist here.
    // The report goes first and the backend pointer is cleared while its target is alive. The
    // client is emptied before the last load, so the settings of TEST do not stay in the global
    // parameters for the next test.
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        orl::forms::setBackend(nullptr);
        module1::Client.clear();
        module1::Parameters().LoadParameters(module1::Client);
    }

    // Writes the row to the database and leaves the parameters already in memory as they are; call
    // LoadParameters to make the new value count. The row is stored for client TEST whatever
    // module1::Client holds.
    void setting(const char *code, const char *value)
    {
        // The old row goes first, so a loop can set the same code again and again and there is
        // still one value per code. The delete matches on the code alone.
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue, Client) VALUES (?, ?, 'TEST')"),
                        {QString::fromLatin1(code), QString::fromLatin1(value)});
    }
    // A copy of one of the shipped templates under another name in the site's folder.
    void siteTemplate(const char *from, const char *as)
    {
        // QFile::copy refuses to overwrite, so one test cannot use the same target name twice. The
        // ASSERT leaves this helper but not the calling test, which goes on with the failure
        // recorded.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORL_SOURCE_DIR "/reports/") + QString::fromLatin1(from),
                                program.filePath(QStringLiteral("Reports_TEST/")) + QString::fromLatin1(as)));
    }

    // Runs a printout, reads what the viewer shows, and closes it.
    Shown print(const std::function<void()> &call, const QStringList &subNames = {})
    {
        // Filled through a reference captured by the handler. That is sound because the handler
        // runs while call() is still on the stack, before this function returns.
        Shown s;
        // The expectation has to be registered before call(), since the printout opens the viewer
        // modally and gives control back only after it has closed.
        ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
            // The cast is unchecked and rests on the dialog name given to expectModal.
            auto *v = static_cast<frmReportViewer *>(d);
            s.shown = true;
            s.caption = v->windowTitle();
            // These four checks hold for every printout that goes through this helper: no group
            // tree, no direct printing, 100 percent zoom and no file export. A printout that opens
            // the viewer differently needs its own handler.
            EXPECT_FALSE(v->ShowGroupTree);
            EXPECT_FALSE(v->DirectPrint);
            EXPECT_EQ(v->ZoomLevel, 100);
            EXPECT_FALSE(v->ExportFileReport);
            // The report must be read here, while the viewer is open. The printout lets go of it
            // before returning, as the AP voucher test checks, so after call() there would be
            // nothing to inspect.
            const auto &r = module1::CurrentReport;
            if (r) {
                s.file = r->fileName();
                for (const auto &p : r->ParameterFields()) {
                    // Both views are filled in one pass, so position and name always describe the
                    // same set of fields.
                    s.values << valueText(p);
                    s.named[p.ParameterFieldName] = valueText(p);
                }
                for (const QString &name : subNames) {
                    // The caller's names are looked up one by one. A name the template lacks is
                    // recorded as a failure and skipped, so the null result is not dereferenced
                    // and the other sub-reports are still read.
                    const auto sub = r->OpenSubreport(name);
                    EXPECT_TRUE(sub) << name.toStdString();
                    if (!sub)
                        continue;
                    for (const auto &p : sub->ParameterFields()) {
                        s.subs[name][p.ParameterFieldName] = valueText(p);
                        s.subValues[name] << valueText(p);
                    }
                }
                // Rendering runs the report's queries against the fixture books with the
                // parameters the printout has just set. The text therefore proves that the values
                // select the right rows, not merely that they were passed.
                const orl::report::Document doc = r->render(db.cn());
                s.text = doc.text();
                s.pages = doc.pageCount();
            }
            // Ends the modal dialog so that call() can return.
            d->reject();
        });
        call();
        // An expectation still pending means the viewer did not open. The pending text in the
        // message names what was waited for.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return s;
    }

    // A small set of books: two AP vouchers (one with a printed number), two
    // check vouchers, batches of three books, checks of two banks, a bank's
    // receipts and memos, and a saved reconciliation.
    void books()
    {
        // Amounts are whole numbers of ten-thousandths, so 12345000 is 1,234.50 and 25000 is 2.50.
        // Many rows exist to be left out: check 000505 is cancelled, 000504 is dated in February,
        // 000502 is cleared inside January and 000503 after it. Check number 000501 occurs at two
        // banks, so a query that forgets the bank picks up "Summit Payee". Deposit CR0001 is
        // cleared, CR0002 and CR0003 are not. Changing any amount or date here shifts the totals
        // in several tests.
        db.exec(QStringLiteral(R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1010', 'Cash in Bank - Harbor Bank', 'AS');
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('2010', 'Vouchers Payable', 'LI');
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('5100', 'Medical Supplies Expense', 'EX');
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('4100', 'Laboratory Fees', 'IN');
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1020', 'Cash in Bank - Summit Bank', 'AS');
INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('1030', 'Cash in Bank - Odd Bank', 'AS');
INSERT INTO BANK (BankId, Description, Acct, Status, ChkReportName) VALUES (1, 'Harbor Bank', '1010', 'A', '');
INSERT INTO BANK (BankId, Description, Acct, Status, ChkReportName) VALUES (2, 'Summit Bank', '1020', 'A', 'SummitCheck.rpt');
INSERT INTO BANK (BankId, Description, Acct, Status, ChkReportName) VALUES (3, 'Odd Bank', '1030', 'A', '../elsewhere.rpt');
INSERT INTO VEND (VendorID, Company) VALUES ('V100', 'Mercado Medical Supply');
INSERT INTO VEND (VendorID, Company) VALUES ('D200', 'Dr. Celia Ramos');

INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Particular, isOrigBilling, isOthers, DocOthers)
  VALUES ('V001', 'V100', '', '2026-01-10', 12345000, 'Gloves and syringes for January', 1, 1, 'Delivery receipt');
INSERT INTO AP2 (Voucher, PrintVoucher) VALUES ('V001', 'APV-2026-0001');
INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Description, Debit, Credit) VALUES ('V001', 1, '5100', '5100', '', 12345000, 0);
INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Description, Debit, Credit) VALUES ('V001', 2, '2010', '2010', '', 0, 12345000);
INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, SeqNo) VALUES ('V001', 'V100', 'SI-7781', '2026-01-08', 12345000, 1);
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Particular)
  VALUES ('V002', 'V100', 'Other Payee Inc.', '2026-01-11', 5000000, 'Not in the range');
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Particular)
  VALUES ('V003', 'D200', '', '2026-01-12', 15000000, 'Readers fees January');
INSERT INTO PFVoucherDetails (PFVoucher, DoctorID, Doctor, Patient, ReceiptNum, Amount, Withheld)
  VALUES ('V003', 'D200', 'Dr. Celia Ramos', 'Juan Santos', 'OR-55', 10000000, 1000000);
INSERT INTO PFVoucherDetails (PFVoucher, DoctorID, Doctor, Patient, ReceiptNum, Amount, Withheld)
  VALUES ('V003', 'D200', 'Dr. Celia Ramos', 'Maria Lopez', 'OR-56', 5000000, 500000);

INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, VendorID, Payee, BankID)
  VALUES ('000101', '2026-01-15', 12345000, 'Payment of APV-2026-0001', 'V100', '', 1);
INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('000101', 'CV-2026-01-0001');
INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit) VALUES ('000101', 1, '2010', '', 12345000, 0);
INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit) VALUES ('000101', 2, '1010', '', 0, 12345000);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, SeqNo) VALUES ('V001', '000101', 12345000, 1);
INSERT INTO CDB (CVNo, CVDate, CVAmt, Particular, VendorID, Payee, BankID)
  VALUES ('000102', '2026-01-16', 7500000, 'Another disbursement', 'D200', 'Second Payee', 1);

INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, BankId, Cancelled, Date_Cleared)
  VALUES ('000101', '000501', '2026-01-15', 'Mercado Medical Supply', 12345000, '1010', 1, 0, NULL);
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, BankId, Cancelled, Date_Cleared)
  VALUES ('000102', '000502', '2026-01-16', 'Second Payee', 7500000, '1010', 1, 0, '2026-01-20');
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, BankId, Cancelled, Date_Cleared)
  VALUES ('000103', '000503', '2026-01-25', 'Cleared Next Month', 2000000, '1010', 1, 0, '2026-02-03');
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, BankId, Cancelled)
  VALUES ('000104', '000504', '2026-02-02', 'Dated February', 3000000, '1010', 1, 0);
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, BankId, Cancelled)
  VALUES ('000105', '000505', '2026-01-05', 'Cancelled Check', 4000000, '1010', 1, 1);
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, GlBank, BankId, Cancelled)
  VALUES ('000106', '000501', '2026-01-15', 'Summit Payee', 900000, '1020', 2, 0);

INSERT INTO CRB (Batch, BatchDate, Particular, Cancelled) VALUES ('CR0001', '2026-01-05', 'Collections of January 5', 0);
INSERT INTO CRBDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('CR0001', 1, '1010', 'Deposit of Jan 5', 2500000, 0);
INSERT INTO CRBDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('CR0001', 2, '4100', '', 0, 2500000);
INSERT INTO CRB (Batch, BatchDate, Particular, Cancelled) VALUES ('CR0002', '2026-01-30', 'Collections of January 30', 0);
INSERT INTO CRBDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('CR0002', 1, '1010', 'Deposit of Jan 30', 1800000, 0);
INSERT INTO CRB (Batch, BatchDate, Particular, Cancelled) VALUES ('CR0003', '2026-02-01', 'Collections of February 1', 0);
INSERT INTO CRBDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('CR0003', 1, '1010', 'Deposit of Feb 1', 700000, 0);
INSERT INTO tbBankTransCleared (DocSource, OrigDocNum, SeqNo, Date_Cleared) VALUES ('CRB', 'CR0001', 1, '2026-01-06');
INSERT INTO JV (Batch, BatchDate, Particular, Cancelled) VALUES ('JV0001', '2026-01-31', 'Bank charges January', 0);
INSERT INTO JVDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('JV0001', 1, '1010', 'Service charge', 0, 25000);
INSERT INTO JVDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('JV0001', 2, '5100', 'Bank charge expense', 25000, 0);
INSERT INTO JV2 (Batch, PrintJVBatch) VALUES ('JV0001', 'JV-2026-01-001');
INSERT INTO tbBankTransCleared (DocSource, OrigDocNum, SeqNo, Date_Cleared) VALUES ('JV', 'JV0001', 1, '2026-01-31');
INSERT INTO AR (Batch, BatchDate, Particular, Cancelled) VALUES ('AR0001', '2026-01-20', 'Patient billing batch', 0);
INSERT INTO ARDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES ('AR0001', 1, '4100', 'Laboratory billing', 0, 990000);

INSERT INTO BANKRECON (Period, GLBank, BalancePerBook, BalancePerBank, OutstandingCheck, DepositInTransit,
                       PreviousBalancePerBook, Disbursements, LastEditedBy)
  VALUES ('202601', '1010', 930000000, 1000000000, 123456700, 50000000, 800000000, 19845000, 'TESTER');
INSERT INTO BANKRECONDT (Period, GLBank, Batch, Amount, Particulars) VALUES ('202601', '1010', 'JV0001', -3456700, 'Unrecorded bank charges');
)SQL"));
    }

    // Declared first and so destroyed last, after the UI driver and the program folder.
    orltest::TestDb db;
    orltest::UiDriver ui;
    // QTemporaryDir removes its folder when the fixture is destroyed, which gives each test an
    // empty Reports_TEST.
    QTemporaryDir program;
};

// Each raw value is divided by 10000 to get pesos: 9900 is 0.99 and still names ZERO PESOS, and
// 20000030000000 is 2,000,003,000.00, where the empty groups must be left out of the words.
// 210151050 is 21,015.105, half a centavo, and must come out as 11/100. Starting from whole raw
// numbers keeps binary fractions out of the expected values.
TEST_F(Printouts, AmountsInWordsAreExactToTheCentavo)
{
    struct Case { qint64 raw; const char *words; };
    const Case cases[] = {
        {0, "ZERO PESOS AND 00/100 ONLY"},
        {10000, "ONE PESO AND 00/100 ONLY"},
        {9900, "ZERO PESOS AND 99/100 ONLY"},
        {12345000, "ONE THOUSAND TWO HUNDRED THIRTY-FOUR PESOS AND 50/100 ONLY"},
        {210151050, "TWENTY-ONE THOUSAND FIFTEEN PESOS AND 11/100 ONLY"},  // .105 rounds up
        {10000000100, "ONE MILLION PESOS AND 01/100 ONLY"},
        {9999999999900, "NINE HUNDRED NINETY-NINE MILLION NINE HUNDRED NINETY-NINE THOUSAND NINE HUNDRED "
                        "NINETY-NINE PESOS AND 99/100 ONLY"},
        {20000030000000, "TWO BILLION THREE THOUSAND PESOS AND 00/100 ONLY"},
        {1100000, "ONE HUNDRED TEN PESOS AND 00/100 ONLY"},
    };
    // The function is called in SQL because the templates' amounts in words have to agree with
    // what the database gives. The raw value in the message tells which case failed.
    for (const Case &c : cases)
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT dbo.fn_AmountInWords(?) FROM SYS"), {Money::fromRaw(c.raw).toDb()}),
                  QString::fromLatin1(c.words))
            << c.raw;
}

// V001 has a row in AP2 with a printed number; V002 has none, so its own voucher number comes back
// instead of an empty text.
TEST_F(Printouts, DisplayVoucherIsThePrintedNumberWhenThereIsOne)
{
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT dbo.fn_GetDisplayVoucher(?) FROM SYS"), {QStringLiteral("V001")}),
              QStringLiteral("APV-2026-0001"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT dbo.fn_GetDisplayVoucher(?) FROM SYS"), {QStringLiteral("V002")}),
              QStringLiteral("V002"));
}

TEST_F(Printouts, APVoucherPrintsTheTrimmedRangeWithItsFourSubReports)
{
    const QStringList subs{QStringLiteral("Documents"), QStringLiteral("Details"), QStringLiteral("PF"),
                           QStringLiteral("Invoices")};
    // The spaces around both ends are deliberate. The values read back below are the bare "V001",
    // so this printout trims its range before passing it on, unlike the check voucher and the
    // batch journal.
    const Shown s = print([] { module1::rptAPVoucher(QStringLiteral("  V001 "), QStringLiteral("V001 ")); }, subs);
    ASSERT_TRUE(s.shown);
    EXPECT_EQ(s.caption, QStringLiteral("AP Voucher"));
    EXPECT_EQ(s.file, QStringLiteral("ReportAPVoucher.rpt"));
    EXPECT_EQ(s.named.value(QStringLiteral("HospitalName")), module1::Company);
    EXPECT_EQ(s.named.value(QStringLiteral("HospAddress")), module1::Address1);
    EXPECT_EQ(s.named.value(QStringLiteral("PostedBy")), QStringLiteral("Rosa Poster"));
    // The template's NotedBy field takes module1::VerifiedBy; the two names differ, so a search
    // for one does not find the other.
    EXPECT_EQ(s.named.value(QStringLiteral("NotedBy")), QStringLiteral("Noel Verifier"));
    EXPECT_EQ(s.named.value(QStringLiteral("ApprovedBy")), QStringLiteral("Alma Approver"));
    // The main report and its sub-reports share the voucher range and differ in @Type: 1 for the
    // main report, 3 to 6 for the parts. A wrong number would fill a part with another part's
    // rows.
    EXPECT_EQ(s.named.value(QStringLiteral("@Type")), QStringLiteral("1"));
    EXPECT_EQ(s.named.value(QStringLiteral("@Voucher1")), QStringLiteral("V001"));
    EXPECT_EQ(s.named.value(QStringLiteral("@Voucher2")), QStringLiteral("V001"));
    const QMap<QString, QString> types{{QStringLiteral("Documents"), QStringLiteral("3")},
                                       {QStringLiteral("Details"), QStringLiteral("4")},
                                       {QStringLiteral("PF"), QStringLiteral("5")},
                                       {QStringLiteral("Invoices"), QStringLiteral("6")}};
    // Each sub-report holds its own copy of the parameters, so the range has to be set on all
    // four. One left out would print without the voucher's rows even though the main report is
    // right.
    for (const QString &sub : subs) {
        EXPECT_EQ(s.subs[sub].value(QStringLiteral("@Type")), types[sub]) << sub.toStdString();
        EXPECT_EQ(s.subs[sub].value(QStringLiteral("@Voucher1")), QStringLiteral("V001")) << sub.toStdString();
        EXPECT_EQ(s.subs[sub].value(QStringLiteral("@Voucher2")), QStringLiteral("V001")) << sub.toStdString();
    }
    // The account names come from ACCTCODE, because the APDT rows have empty descriptions.
    // "Original billing" follows from isOrigBilling = 1, and "Others: Delivery receipt" from
    // isOthers = 1 with the text in DocOthers.
    for (const char *part : {"APV-2026-0001", "Mercado Medical Supply", "1,234.50",
                             "ONE THOUSAND TWO HUNDRED THIRTY-FOUR PESOS AND 50/100 ONLY", "Medical Supplies Expense",
                             "Vouchers Payable", "SI-7781", "Original billing", "Others: Delivery receipt", "Noel Verifier"})
        EXPECT_TRUE(s.text.contains(QString::fromLatin1(part))) << part << "\n" << s.text.toStdString();
    // This is the particular of V002, which lies just past the end of the range.
    EXPECT_FALSE(s.text.contains(QStringLiteral("Not in the range")));
    // The printout has released the global report by the time it returns.
    EXPECT_FALSE(module1::CurrentReport);
}

TEST_F(Printouts, APVoucherTakesPrintedNumbersAndFeeLines)
{
    // The range is given in printed numbers, not voucher numbers. The particulars of V001 appear
    // only if APV-2026-0001 is traced back to it through AP2.
    Shown s = print([] { module1::rptAPVoucher(QStringLiteral("APV-2026-0001"), QStringLiteral("APV-2026-0001")); },
                    {});
    EXPECT_TRUE(s.text.contains(QStringLiteral("Gloves and syringes"))) << s.text.toStdString();
    EXPECT_FALSE(s.text.contains(QStringLiteral("Not in the range")));

    // V003 is a fee voucher with two PFVoucherDetails rows: 1,000.00 less 100.00 withheld and
    // 500.00 less 50.00. That is 900.00 + 450.00 = 1,350.00, the net amount looked for below.
    s = print([] { module1::rptAPVoucher(QStringLiteral("V003"), QStringLiteral("V003")); });
    for (const char *part : {"Juan Santos", "Maria Lopez", "1,350.00", "Dr. Celia Ramos"}) {
        EXPECT_TRUE(s.text.contains(QString::fromLatin1(part))) << part << "\n" << s.text.toStdString();
    }
}

TEST_F(Printouts, APVoucherReloadsTheTemplateSetting)
{
    // The copy exists in Reports_TEST alone, so printing with it also shows that the site's folder
    // is searched.
    siteTemplate("ReportAPVoucher.rpt", "SiteAPVoucher.rpt");
    // No LoadParameters follows, on purpose: the parameters in memory still lack this setting, so
    // the test passes only if rptAPVoucher loads them itself.
    setting("REPORTAPVOUCHER", "SiteAPVoucher.rpt");
    const Shown s = print([] { module1::rptAPVoucher(QStringLiteral("V001"), QStringLiteral("V001")); });
    EXPECT_EQ(s.file, QStringLiteral("SiteAPVoucher.rpt"));
    EXPECT_TRUE(s.text.contains(QStringLiteral("APV-2026-0001")));
}

TEST_F(Printouts, CheckVoucherTemplateAndValuesFollowTheVersion)
{
    const QString C = QStringLiteral("Saint Aldric Medical Center"), A = QStringLiteral("14 Harbor Road, Calderon City");
    // One value has a leading space and the other a trailing one. They are expected unchanged in
    // the parameters, and the templates must find the voucher all the same.
    const QString first = QStringLiteral(" 000101"), last = QStringLiteral("000101 ");
    const QString V = QStringLiteral("Noel Verifier"), Ap = QStringLiteral("Alma Approver"), R = QStringLiteral("Rita Reviewer");
    // The order matters because the templates are filled by position. The first list has two
    // signatories before the range. The second puts the range third and fourth, then an empty
    // value, then verifier, reviewer and approver. The third ends after the range and names no
    // signatories.
    const QStringList listA{C, A, V, Ap, first, last};
    const QStringList listB{C, A, first, last, QString(), V, R, Ap};
    const QStringList listC{C, A, first, last};
    // The opener names no caption: the preview is titled by its template.
    struct Case { const char *version, *client, *file; QStringList values; const char *title; };
    // Versions without a template of their own (empty, 1 and 6) fall back to ChkVoucher.rpt. So
    // does " 2", because the setting is compared with its leading space. Version 7 uses one
    // template for both clients but fills it with a different list for FALKO.
    const Case cases[] = {
        {"", "TEST", "ChkVoucher.rpt", listC, "Check Voucher"},
        {"1", "TEST", "ChkVoucher.rpt", listC, "Check Voucher"},
        {"6", "TEST", "ChkVoucher.rpt", listC, "Check Voucher"},
        {" 2", "TEST", "ChkVoucher.rpt", listC, "Check Voucher"},
        {"2", "TEST", "ChkVoucher_Ver2.rpt", listA, "Check Voucher"},
        {"3", "TEST", "ChkVoucher_Ver3.rpt", listA, "Check Voucher"},
        {"4", "TEST", "ChkVoucher_Ver4.rpt", listA, "Disbursement Voucher"},
        {"5", "TEST", "ChkVoucher_Ver5.rpt", listA, "Disbursement Voucher"},
        {"7", "FALKO", "ChkVoucher_Ver7.rpt", listA, "Check Voucher"},
        {"7", "TEST", "ChkVoucher_Ver7.rpt", listB, "Check Voucher"},
    };
    // Written once before the loop; the load inside the loop brings it into memory together with
    // each version.
    setting("REVIEWNAME", "Rita Reviewer");
    for (const Case &c : cases) {
        setting("CHKVOUCHERVERSION", c.version);
        // Only the client code changes here. The parameters are still loaded for TEST below, since
        // setting() stores its rows under that client. The next SetUp sets the code back.
        module1::Client = QString::fromLatin1(c.client);
        module1::Parameters().LoadParameters(QStringLiteral("TEST"));
        const Shown s = print([&] { module1::PrintCheckVoucher(first, last); }, {QStringLiteral("Documents")});
        ASSERT_TRUE(s.shown) << c.version;
        EXPECT_EQ(s.caption, QString::fromLatin1(c.title)) << c.version;
        EXPECT_EQ(s.file, QString::fromLatin1(c.file)) << c.version;
        // Just the leading values are compared, as many as the list has, so a template may hold
        // further fields after them.
        EXPECT_EQ(s.values.mid(0, c.values.size()), c.values) << c.version;
        // The Documents sub-report takes the bare range in every version, with the same untrimmed
        // values as the main report.
        EXPECT_EQ(s.subValues[QStringLiteral("Documents")], (QStringList{first, last})) << c.version;
        // Whatever the list, the template finds the voucher and its signatories.
        for (const char *part : {"Mercado Medical Supply", "1,234.50",
                                 "ONE THOUSAND TWO HUNDRED THIRTY-FOUR PESOS AND 50/100 ONLY", "Vouchers Payable",
                                 "Harbor Bank", "000501", "APV-2026-0001"})
            EXPECT_TRUE(s.text.contains(QString::fromLatin1(part))) << c.version << " " << part << "\n"
                                                                   << s.text.toStdString();
        // "Second Payee" belongs to check voucher 000102, which is outside the range.
        EXPECT_FALSE(s.text.contains(QStringLiteral("Second Payee"))) << c.version;
        // The third list passes no signatories, so there is nothing to look for in its case.
        if (c.values == listA || c.values == listB) {
            EXPECT_TRUE(s.text.contains(V)) << c.version;
            EXPECT_TRUE(s.text.contains(Ap)) << c.version;
        }
        // The reviewer must appear with the second list and must be absent with the other two, so
        // a single comparison checks both directions.
        EXPECT_EQ(s.text.contains(R), c.values == listB) << c.version;
    }
}

// The four check-voucher versions over both check vouchers (one with an empty
// sub-report) print the pages recorded before they shared one template; the
// exports of one of them give the recorded files.
TEST_F(Printouts, CheckVoucherVersionsPrintTheRecordedPages)
{
    // A fixed text takes the place of the report's comments, so the recorded pages do not depend
    // on when the test runs.
    const QString stamp = QStringLiteral("Printed by: Rosa Poster; Print date: 1/20/2026 9:00:00 AM; VONMIR 3.0");
    // Declared outside the loop because the exported files are read after it, once the last
    // version has printed.
    QTemporaryDir out;
    for (const char *version : {"2", "3", "4", "5"}) {
        SCOPED_TRACE(version);
        setting("CHKVOUCHERVERSION", version);
        module1::Parameters().LoadParameters(module1::Client);
        QString text;
        // A QByteArray compares by content; comparing the two character pointers with == would
        // compare addresses.
        const bool exports = QByteArray(version) == "2";
        // print() is not used because the comments must be replaced before rendering and the
        // exports need the open report.
        ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
            // Has to come before both the rendering and the direct exports, since each of them
            // reads the comments from the report.
            module1::CurrentReport->SummaryComments = stamp;
            const orl::report::Document doc = module1::CurrentReport->render(db.cn());
            text = doc.text();
            if (exports) {
                orl::report::exportPdf(doc, out.filePath(QStringLiteral("cv.pdf")));
                orl::report::exportCsv(doc, out.filePath(QStringLiteral("cv.csv")));
                orl::report::exportXlsx(doc, out.filePath(QStringLiteral("cv.xlsx")));
                // The second set of files is exported straight from the report and the database,
                // without the rendered document. Both routes are held to the same recorded files
                // below, so they may not drift apart.
                const orl::report::Report &r = *module1::CurrentReport;
                orl::report::exportPdf(r, db.cn(), out.filePath(QStringLiteral("cv-straight.pdf")));
                orl::report::exportCsv(r, db.cn(), out.filePath(QStringLiteral("cv-straight.csv")));
                orl::report::exportXlsx(r, db.cn(), out.filePath(QStringLiteral("cv-straight.xlsx")));
            }
            d->reject();
        });
        // The range takes in both check vouchers. 000102 has no rows in CDBDT or APCDB, which
        // gives the voucher with nothing in its parts.
        module1::PrintCheckVoucher(QStringLiteral("000101"), QStringLiteral("000102"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The text was taken inside the handler, as the report is gone by now. Version 2 is
        // compared with ChkVoucher_Ver2.txt, and so on.
        orltest::expectReference(QStringLiteral("ChkVoucher_Ver%1.txt").arg(QLatin1String(version)), text);
    }
    for (const char *kind : {"cv", "cv-straight"}) {
        SCOPED_TRACE(kind);
        const QString base = out.filePath(QString::fromLatin1(kind));
        // The PDF and the workbook are compared by the text and cells read out of them, not byte
        // by byte, so a change in the file's packaging alone does not fail the test.
        orltest::expectReference(QStringLiteral("ChkVoucher_Ver2.pdf.txt"), orltest::pdfText(base + QStringLiteral(".pdf")));
        orltest::expectReference(QStringLiteral("ChkVoucher_Ver2.csv"), orltest::readText(base + QStringLiteral(".csv")));
        orltest::expectReference(QStringLiteral("ChkVoucher_Ver2.xlsx.txt"), orltest::xlsxCells(base + QStringLiteral(".xlsx")));
    }
}

TEST_F(Printouts, CheckVoucherTakesPrintedNumbers)
{
    // Version 3 is loaded explicitly, since setting() alone leaves the parameters in memory
    // untouched.
    setting("CHKVOUCHERVERSION", "3");
    module1::Parameters().LoadParameters(module1::Client);
    // Both ends are printed numbers, which CDB2 ties to voucher 000101. Its particulars in the
    // text show that the right voucher was found.
    const Shown s = print([] { module1::PrintCheckVoucher(QStringLiteral("CV-2026-01-0001"), QStringLiteral("CV-2026-01-0001")); });
    EXPECT_EQ(s.file, QStringLiteral("ChkVoucher_Ver3.rpt"));
    EXPECT_TRUE(s.text.contains(QStringLiteral("CV-2026-01-0001")));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Payment of APV-2026-0001"))) << s.text.toStdString();
}

TEST_F(Printouts, BatchJournalTemplateFollowsBookAndSwitch)
{
    struct Case { const char *book, *print, *file, *present, *absent; };
    // The second template needs both the switch at Y and the book written exactly "JV". Lower-case
    // "jv" gets the general template although it still prints the JV rows, and "CR" ignores the
    // switch. The last two texts of each case are one that must be on the page and one from
    // another book that must not.
    const Case cases[] = {
        {"JV", "Y", "GLBatchJrnl_Ver2_JV.rpt", "JV-2026-01-001", "Collections of January 5"},
        {"jv", "Y", "GLBatchJrnl.rpt", "Bank charges January", "Collections of January 5"},
        {"JV", "N", "GLBatchJrnl.rpt", "Bank charges January", "Collections of January 5"},
        {"CR", "Y", "GLBatchJrnl.rpt", "Collections of January 5", "Bank charges January"},
        {"AR", "N", "GLBatchJrnl.rpt", "Patient billing batch", "Collections of January 5"},
    };
    for (const Case &c : cases) {
        setting("USEPRINTJVBATCH", c.print);
        module1::Parameters().LoadParameters(module1::Client);
        const QString book = QString::fromLatin1(c.book);
        // The trailing space stays in the values read back below, so the batch journal passes its
        // range on untrimmed. The comparison ignores case here so that "jv" gets a JV batch too.
        const QString first = book.toUpper() == u"JV" ? QStringLiteral("JV0001 ")
                              : book == u"CR"          ? QStringLiteral("CR0001 ")
                                                       : QStringLiteral("AR0001 ");
        const Shown s = print([&] { module1::rptBatchJournal(book, first, first); });
        EXPECT_EQ(s.caption, QStringLiteral("Batch Journal")) << c.book;
        EXPECT_EQ(s.file, QString::fromLatin1(c.file)) << c.book << c.print;
        // The whole list is compared, so a sixth field in the template or a changed order fails
        // the test. The book is passed on in the case it was given.
        EXPECT_EQ(s.values, (QStringList{module1::Company, module1::Address1, first, first, book})) << c.book;
        EXPECT_TRUE(s.text.contains(QString::fromLatin1(c.present))) << c.book << "\n" << s.text.toStdString();
        EXPECT_FALSE(s.text.contains(QString::fromLatin1(c.absent))) << c.book;
    }
}

TEST_F(Printouts, BatchJournalForPrintedJVBatchNumbers)
{
    setting("USEPRINTJVBATCH", "Y");
    module1::Parameters().LoadParameters(module1::Client);
    // With the switch on, the JV range is read as printed numbers, and JV2 leads from
    // JV-2026-01-001 to batch JV0001.
    const Shown s = print([] {
        module1::rptBatchJournal(QStringLiteral("JV"), QStringLiteral("JV-2026-01-001"), QStringLiteral("JV-2026-01-001"));
    });
    // The two figures are debit and credit: 25000 raw is 2.50. The line shows the account's name
    // from ACCTCODE, not the row's own "Bank charge expense".
    EXPECT_TRUE(s.text.contains(QStringLiteral("5100 Medical Supplies Expense 2.50 0.00"))) << s.text.toStdString();
    EXPECT_TRUE(s.text.contains(QStringLiteral("Total 2.50 2.50"))) << s.text.toStdString();
}

TEST_F(Printouts, ReadersFeeVoucherAsksForTheVoucher)
{
    // The answer must be queued before the call, because the printout asks for the voucher before
    // it opens the viewer.
    ui.expectInput(QStringLiteral("Enter voucher to print"), QStringLiteral("V003"));
    const Shown s = print([] { module1::PrintRFVoucher(); });
    // The question is an input box and not a message box, so a count of zero means the printout
    // had nothing else to say.
    EXPECT_EQ(ui.boxes().size(), 0u);
    EXPECT_EQ(s.caption, QStringLiteral("Voucher"));
    EXPECT_EQ(s.file, QStringLiteral("ReportRFVoucherSingle.rpt"));
    EXPECT_EQ(s.values, (QStringList{module1::Company, module1::Address1, QStringLiteral("V003")}));
    // The gross is 1,000.00 + 500.00 = 1,500.00, which is also the amount in words. The net after
    // 150.00 withheld is 1,350.00.
    for (const char *part : {"Juan Santos", "Maria Lopez", "1,500.00", "1,350.00", "ONE THOUSAND FIVE HUNDRED PESOS AND 00/100 ONLY"}) {
        EXPECT_TRUE(s.text.contains(QString::fromLatin1(part))) << part << "\n" << s.text.toStdString();
    }

    // A second driver answers with an empty text and expects no viewer. The printout must then
    // return quietly and leave no current report.
    orltest::UiDriver empty;
    orl::forms::setBackend(&empty);
    empty.expectInput(QStringLiteral("Enter voucher to print"), QString());
    module1::PrintRFVoucher();
    EXPECT_TRUE(empty.done());
    EXPECT_FALSE(module1::CurrentReport);
    // The backend must point back at the fixture's driver before the local one goes out of scope,
    // or it would be left pointing at a destroyed object.
    orl::forms::setBackend(&ui);
}

TEST_F(Printouts, ChecksPrintOnePerPageOnTheBanksLayout)
{
    // Bank 1 has checks 000501, 000502 and 000503 in this range, hence the three pages expected
    // below. 000504 is past the end, and Summit Bank's own 000501 must be kept out by the bank
    // number.
    const Shown s = print([] { module1::rptChkPrintingBank(1, QStringLiteral("000501"), QStringLiteral("000503")); });
    EXPECT_EQ(s.caption, QStringLiteral("Check Printing"));
    EXPECT_EQ(s.file, QStringLiteral("ChkPrinting_Bank.rpt"));
    // The caller gives the bank number 1; the account 1010 is looked up from the BANK row. @CVNo
    // is expected empty, since the checks are chosen by number and not by voucher.
    const QMap<QString, QString> expected{
        {QStringLiteral("HospitalName"), module1::Company}, {QStringLiteral("HospAddress"), module1::Address1},
        {QStringLiteral("NotedBy"), QStringLiteral("Noel Verifier")}, {QStringLiteral("ApprovedBy"), QStringLiteral("Alma Approver")},
        {QStringLiteral("@Check1"), QStringLiteral("000501")}, {QStringLiteral("@Check2"), QStringLiteral("000503")},
        {QStringLiteral("@BankID"), QStringLiteral("1")}, {QStringLiteral("PostedBy"), QStringLiteral("Rosa Poster")},
        {QStringLiteral("@GLBank"), QStringLiteral("1010")}, {QStringLiteral("@CVNo"), QString()}};
    // The whole map is compared, so a field added to the template without a value here fails the
    // test too.
    EXPECT_EQ(s.named, expected);
    EXPECT_EQ(s.pages, 3);
    for (const char *part : {"**Mercado Medical Supply**", "**1,234.50**", "01/15/2026",
                             "**ONE THOUSAND TWO HUNDRED THIRTY-FOUR PESOS AND 50/100 ONLY**", "**Second Payee**",
                             "Cleared Next Month"})
        EXPECT_TRUE(s.text.contains(QString::fromLatin1(part))) << part << "\n" << s.text.toStdString();
    EXPECT_FALSE(s.text.contains(QStringLiteral("Summit Payee")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Dated February")));
}

TEST_F(Printouts, ChecksTakeTheBanksOwnLayoutOrTheShippedOne)
{
    siteTemplate("ChkPrinting_Bank.rpt", "SummitCheck.rpt");
    // The same check number exists at both banks. With bank 2 the account becomes 1020 and the
    // payee "Summit Payee", so neither may come from bank 1.
    Shown s = print([] { module1::rptChkPrintingBank(2, QStringLiteral("000501"), QStringLiteral("000501")); });
    EXPECT_EQ(s.file, QStringLiteral("SummitCheck.rpt"));
    EXPECT_EQ(s.named.value(QStringLiteral("@GLBank")), QStringLiteral("1020"));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Summit Payee")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Mercado")));

    // Bank 99 has no row in BANK. The printout still opens on the shipped layout, passes the
    // number on and leaves the account empty.
    s = print([] { module1::rptChkPrintingBank(99, QStringLiteral("1"), QStringLiteral("9")); });
    EXPECT_EQ(s.file, QStringLiteral("ChkPrinting_Bank.rpt"));
    EXPECT_EQ(s.named.value(QStringLiteral("@BankID")), QStringLiteral("99"));
    EXPECT_EQ(s.named.value(QStringLiteral("@GLBank")), QString());
}

TEST_F(Printouts, ALayoutNameOutsideTheReportFoldersPrintsOnTheShippedOne)
{
    // The BANK row of bank 3 names "../elsewhere.rpt" as its layout. That name is passed over
    // without an error, while the account 1030 from the same row is still used.
    const Shown s = print([] { module1::rptChkPrintingBank(3, QStringLiteral("1"), QStringLiteral("9")); });
    EXPECT_EQ(s.file, QStringLiteral("ChkPrinting_Bank.rpt"));
    EXPECT_EQ(s.named.value(QStringLiteral("@GLBank")), QStringLiteral("1030"));
    EXPECT_TRUE(ui.done());
}

TEST_F(Printouts, OutstandingChecksAtMonthEndOrAsOfADate)
{
    // Two checks are outstanding at January 31: 000501 for 1,234.50, never cleared, and 000503 for
    // 200.00, cleared on February 3. Together they make the 1,434.50 checked below. 000502 was
    // cleared on January 20, 000504 is dated February 2 and 000505 is cancelled.
    Shown s = print([] { module1::PrintOutstandingChecks(QStringLiteral("202601"), QStringLiteral(" 1010 "), QString()); });
    EXPECT_EQ(s.caption, QStringLiteral("Outstanding Checks"));
    EXPECT_EQ(s.file, QStringLiteral("ReconOutstandingChecks.rpt"));
    // The account keeps its spaces in the parameter, yet the account name is found. Period 202601
    // turns into the month's last day in the heading, and the date field stays empty because no
    // date was given.
    QMap<QString, QString> expected{
        {QStringLiteral("HospitalName"), module1::Company}, {QStringLiteral("HospitalAddress"), module1::Address1},
        {QStringLiteral("@Period"), QStringLiteral("202601")}, {QStringLiteral("@GLBank"), QStringLiteral(" 1010 ")},
        {QStringLiteral("AccountName"), QStringLiteral("Cash in Bank - Harbor Bank")},
        {QStringLiteral("ReportRange"), QStringLiteral("Month Ending January 31, 2026")},
        {QStringLiteral("@PeriodDate"), QString()}};
    EXPECT_EQ(s.named, expected);
    EXPECT_TRUE(s.text.contains(QStringLiteral("Mercado Medical Supply")));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Cleared Next Month")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Second Payee")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Dated February")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Cancelled Check")));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Total outstanding checks (2) 1,434.50"))) << s.text.toStdString();

    // By date: the period is handed on as it came, never read.
    s = print([] { module1::PrintOutstandingChecks(QStringLiteral("bogus"), QStringLiteral("1010"), QStringLiteral("2026-01-15")); });
    // An as-of date selects a different template. At January 15 only 000501 counts, because 000502
    // is dated the 16th and 000503 the 25th.
    EXPECT_EQ(s.file, QStringLiteral("ReconOutstandingChecksByDate.rpt"));
    EXPECT_EQ(s.named.value(QStringLiteral("ReportRange")), QStringLiteral("January 15, 2026"));
    EXPECT_EQ(s.named.value(QStringLiteral("@Period")), QStringLiteral("bogus"));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Mercado Medical Supply")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Cleared Next Month")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Second Payee")));
}

TEST_F(Printouts, BankReconReportCarriesItsSixValuesAndTheBalances)
{
    const Shown s = print([] { module1::PrintBankReconReport(QStringLiteral("202601"), QStringLiteral("1010")); });
    EXPECT_EQ(s.caption, QStringLiteral("Bank Recon Report"));
    EXPECT_EQ(s.file, QStringLiteral("BankReconReport.rpt"));
    // Compared by position and in full. The last value is worked out from the period, the one
    // before it is looked up from the account.
    EXPECT_EQ(s.values, (QStringList{module1::Company, module1::Address1, QStringLiteral("202601"), QStringLiteral("1010"),
                                     QStringLiteral("Cash in Bank - Harbor Bank"),
                                     QStringLiteral("Month Ending January 31, 2026")}));
    // Both sides must meet. The bank side is 100,000.00 + 5,000.00 - 12,345.67 = 92,654.33, and
    // the book side is 93,000.00 - 345.67 = 92,654.33, where the charge comes from the BANKRECONDT
    // row.
    for (const char *part : {"Balance per bank statement 100,000.00", "Add: Deposits in transit 5,000.00",
                             "Less: Outstanding checks 12,345.67", "Adjusted bank balance 92,654.33",
                             "Balance per books 93,000.00", "Unrecorded bank charges -345.67",
                             "Adjusted book balance 92,654.33"})
        EXPECT_TRUE(s.text.contains(QString::fromLatin1(part))) << part << "\n" << s.text.toStdString();
}

// A month not reconciled yet prints its figures from the books: January as
// the books hold it now (80,000.00 less its 1,754.50 of transactions and
// its unposted 2.50 of charges), February's check less its deposit, what
// is in transit and outstanding at its end, and no bank statement yet.
TEST_F(Printouts, BankReconReportOfAMonthNotReconciledPrintsTheBooksFigures)
{
    const Shown s = print([] { module1::PrintBankReconReport(QStringLiteral("202602"), QStringLiteral("1010")); });
    // In transit are 180.00 and 70.00, together 250.00. Outstanding are 1,234.50 and 300.00,
    // together 1,534.50. January's transactions are checks of 2,184.50 less deposits of 430.00, or
    // 1,754.50, so the previous balance is 80,000.00 - 1,754.50 - 2.50 = 78,243.00. February's
    // 300.00 check less its 70.00 deposit gives 230.00, which leaves 78,013.00.
    for (const char *part : {"Balance per bank statement (not yet reconciled)", "Add: Deposits in transit 250.00",
                             "Less: Outstanding checks 1,534.50", "Balance per books 78,013.00",
                             "Previous balance per books 78,243.00", "Disbursements 230.00",
                             "Adjusted book balance 78,013.00"})
        EXPECT_TRUE(s.text.contains(QString::fromLatin1(part))) << part << "\n" << s.text.toStdString();
}

// The texts of a rendered document that are wider than their box (the
// printed page cuts them short).
QStringList cutTexts(const orl::report::Document &doc)
{
    // Nothing is drawn on this image. It only gives the font metrics a fixed resolution, so the
    // widths do not depend on the screen of the machine.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(11811); // 300 dots an inch
    device.setDotsPerMeterY(11811);
    QStringList cut;
    for (const orl::report::Page &page : doc.pages)
        for (const orl::report::Element &e : page.elements) {
            // Wrapped text runs on to another line instead of being cut at the edge, so its full
            // width says nothing. Lines, boxes and empty texts have nothing to measure.
            if (e.kind != orl::report::Element::Text || e.wrap || e.text.isEmpty())
                continue;
            // The font is rebuilt from all four properties of the element, because bold or italic
            // alone can change the width.
            QFont f(e.family);
            f.setPointSizeF(e.pointSize);
            f.setBold(e.bold);
            f.setItalic(e.italic);
            // Dots are turned into millimetres, the unit of the element's box: 150 dots / 300 *
            // 25.4 = 12.7 mm.
            const double mm = QFontMetricsF(f, &device).horizontalAdvance(e.text) / 300.0 * 25.4;
            // The hundredth of a millimetre absorbs rounding, so a text that just fills its box is
            // not counted as cut.
            if (mm > e.rect.width() + 0.01)
                cut << e.text;
        }
    return cut;
}

// A vendor's TIN of the longest form prints whole.
TEST_F(Printouts, TheVendorListPrintsTheLongestTinWhole)
{
    // The longest form has twelve digits in four groups. It is set here and not in the shared
    // books, as no other test needs it.
    db.cn().Execute(QStringLiteral("UPDATE VEND SET TIN = '247-516-492-000' WHERE VendorID = 'V100'"));
    // The list is opened directly and not through module1, so no viewer and no expectation is
    // involved.
    auto r = orl::report::Report::open(QStringLiteral(ORL_SOURCE_DIR "/reports/Vendors.rpt"));
    const orl::report::Document doc = r->render(db.cn());
    // Without this check the next one would pass just as well if the number were missing from the
    // page altogether.
    ASSERT_TRUE(doc.text().contains(QStringLiteral("247-516-492-000")));
    // Filtered to the TIN, so another text that is too wide for its box does not fail this test.
    EXPECT_EQ(cutTexts(doc).filter(QStringLiteral("247-516")), QStringList());
}

TEST_F(Printouts, ClearedTransactionsOverADayOrARange)
{
    // The range applies to the clearing date. The January 5 deposit of 250.00 was cleared on the
    // 6th and the 2.50 charge on the 31st, so the total is 250.00 - 2.50 = 247.50 for two rows.
    // The January 30 deposit has no clearing row.
    Shown s = print([] {
        module1::PrintClearedBankTransactions(QDate(2026, 1, 1), QDate(2026, 1, 31), QStringLiteral("1010"));
    });
    EXPECT_EQ(s.caption, QStringLiteral("Cleared Transactions"));
    EXPECT_EQ(s.file, QStringLiteral("ReconClearedBankTransactions.rpt"));
    // The two dates are passed in ISO form for the query, while the heading spells them out for
    // the reader.
    const QMap<QString, QString> expected{
        {QStringLiteral("HospitalName"), module1::Company}, {QStringLiteral("HospitalAddress"), module1::Address1},
        {QStringLiteral("@GLBank"), QStringLiteral("1010")}, {QStringLiteral("AccountName"), QStringLiteral("Cash in Bank - Harbor Bank")},
        {QStringLiteral("ReportRange"), QStringLiteral("For January 1, 2026 to January 31, 2026")},
        {QStringLiteral("@ReportDate1"), QStringLiteral("2026-01-01")}, {QStringLiteral("@ReportDate2"), QStringLiteral("2026-01-31")}};
    EXPECT_EQ(s.named, expected);
    EXPECT_TRUE(s.text.contains(QStringLiteral("Deposit of Jan 5")));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Service charge")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Deposit of Jan 30")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Second Payee")));  // a check, cleared in the range
    EXPECT_TRUE(s.text.contains(QStringLiteral("Total (2) 247.50"))) << s.text.toStdString();

    // With both ends on the same day the heading names that day once. The charge, cleared on the
    // 31st, drops out.
    s = print([] { module1::PrintClearedBankTransactions(QDate(2026, 1, 6), QDate(2026, 1, 6), QStringLiteral("1010")); });
    EXPECT_EQ(s.named.value(QStringLiteral("ReportRange")), QStringLiteral("For January 6, 2026"));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Deposit of Jan 5")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Service charge")));
}

TEST_F(Printouts, DepositsInTransitAsOfADate)
{
    // Of the three deposits, CR0001 was already cleared and CR0003 is dated February 1, a day too
    // late. That leaves CR0002 with 180.00.
    const Shown s = print([] { module1::ReconDepositInTransitByDate(QStringLiteral("1010"), QDate(2026, 1, 31)); });
    EXPECT_EQ(s.caption, QStringLiteral("Deposits in Transit"));
    EXPECT_EQ(s.file, QStringLiteral("ReconDepositInTransitByDate.rpt"));
    const QMap<QString, QString> expected{
        {QStringLiteral("HospitalName"), module1::Company}, {QStringLiteral("HospitalAddress"), module1::Address1},
        {QStringLiteral("@GLBank"), QStringLiteral("1010")}, {QStringLiteral("AccountName"), QStringLiteral("Cash in Bank - Harbor Bank")},
        {QStringLiteral("ReportRange"), QStringLiteral("For the period ending January 31, 2026")},
        {QStringLiteral("@PeriodDate"), QStringLiteral("2026-01-31")}};
    EXPECT_EQ(s.named, expected);
    EXPECT_TRUE(s.text.contains(QStringLiteral("Deposit of Jan 30")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Deposit of Jan 5")));
    EXPECT_FALSE(s.text.contains(QStringLiteral("Deposit of Feb 1")));
    EXPECT_TRUE(s.text.contains(QStringLiteral("Total (1) 180.00"))) << s.text.toStdString();
}

// Under fr_FR the reconciliation printouts write their days as the
// workstation does, day before month.
TEST_F(Printouts, ReconciliationPrintoutsWriteTheirDaysInTheRegionalForm)
{
    // The scope object must outlive all the print() calls, because the dates are written when the
    // handler renders the report.
    orltest::LocaleScope locale{"fr_FR"};
    struct Case {
        const char *name;
        std::function<void()> call;
        // The second list holds the same days written month first. A page that showed both forms,
        // or the wrong one, fails on it.
        std::vector<const char *> shows, never;
    };
    // In the first case the two days are the deposit's own date and its clearing date. 05/01 and
    // 01/05 are both valid dates, so the test needs the second list to tell the order apart.
    const std::vector<Case> cases = {
        {"cleared transactions",
         [] { module1::PrintClearedBankTransactions(QDate(2026, 1, 1), QDate(2026, 1, 31), QStringLiteral("1010")); },
         {"05/01/2026", "06/01/2026"}, {"01/05/2026", "01/06/2026"}},
        {"deposits in transit", [] { module1::ReconDepositInTransitByDate(QStringLiteral("1010"), QDate(2026, 1, 31)); },
         {"30/01/2026"}, {"01/30/2026"}},
        {"outstanding checks",
         [] { module1::PrintOutstandingChecks(QStringLiteral("202601"), QStringLiteral("1010"), QString()); },
         {"15/01/2026", "25/01/2026"}, {"01/15/2026", "01/25/2026"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Shown s = print(c.call);
        for (const char *day : c.shows)
            EXPECT_TRUE(s.text.contains(QString::fromLatin1(day))) << day << "\n" << s.text.toStdString();
        for (const char *day : c.never)
            EXPECT_FALSE(s.text.contains(QString::fromLatin1(day))) << day;
    }
}

TEST_F(Printouts, FailuresReachTheCallerWithTheTrailAndShowNothing)
{
    struct Case { const char *procedure, *text; std::function<void()> call; };
    // "2026" lacks the month and "20261" is one digit short of a year and month. In the last case
    // the period is good and "someday" is not a date, so the failure must come from the date.
    const Case cases[] = {
        {"PrintBankReconReport", "Period \u00ab2026\u00bb is not valid.",
         [] { module1::PrintBankReconReport(QStringLiteral("2026"), QStringLiteral("1010")); }},
        {"PrintOutstandingChecks", "Period \u00ab20261\u00bb is not valid.",
         [] { module1::PrintOutstandingChecks(QStringLiteral("20261"), QStringLiteral("1010"), QString()); }},
        {"PrintOutstandingChecks", "Type mismatch",
         [] { module1::PrintOutstandingChecks(QStringLiteral("202601"), QStringLiteral("1010"), QStringLiteral("someday")); }},
    };
    for (const Case &c : cases) {
        // No viewer is expected here: each call must throw before it gets that far. A call that
        // returns normally is reported by ADD_FAILURE.
        try {
            c.call();
            ADD_FAILURE() << c.procedure << ": no failure";
        } catch (const orl::AppError &e) {
            const QString proc = QString::fromLatin1(c.procedure);
            // All three failures carry the same number, so it is the description that tells them
            // apart.
            EXPECT_EQ(e.number(), orl::kOwnErrorNumber) << c.procedure;
            EXPECT_EQ(e.source(), QStringLiteral("Orlanbrooke.module1.") + proc);
            // The expected texts hold quotation marks outside ASCII, so they are read as UTF-8;
            // fromLatin1 would turn each mark into two characters.
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.text))) << e.description().toStdString();
            // The trail names the procedure after a line break. The number after "at line " is
            // left out of the comparison, so moving code about does not break the test.
            EXPECT_TRUE(e.description().contains(QStringLiteral("\r\nin Orlanbrooke.module1.") + proc + QStringLiteral(" at line ")))
                << e.description().toStdString();
        }
    }

    // A missing template: the opener's "File not found", no viewer.
    QTemporaryDir empty;
    // This folder has neither Reports nor Reports_TEST, so no template can be found. TearDown
    // clears the path again, which matters because the folder is deleted at the end of this test.
    modReports::SetProgramFolder(empty.path());
    try {
        module1::PrintCheckVoucher(QStringLiteral("000101"), QStringLiteral("000101"));
        ADD_FAILURE() << "no failure";
    } catch (const orl::AppError &e) {
        EXPECT_EQ(e.source(), QStringLiteral("Orlanbrooke.module1.PrintCheckVoucher"));
        EXPECT_TRUE(e.description().contains(QStringLiteral("File not found"))) << e.description().toStdString();
    }
    // Nothing was queued in this test, so no expectation may be left waiting after the four
    // failures.
    EXPECT_TRUE(ui.done());
}


} // namespace orltest_PrintoutsTest
