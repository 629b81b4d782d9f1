// The memo range dialog: its proposed range, the credit memo printout with
// its documents, the debit memo printout, and a failed print.
#include "test_credit_memo_fixture.h"

#include "books/payables/frmVoucherRange.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/modReports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orltest_creditmemo {
namespace {

// Drives the memo range dialog against seeded books and checks the text of the report it hands to
// the viewer. SetUp links the source tree's report templates into a temporary program folder and
// fills the module1 names that appear on the printout. printOnce then presses Ok and reads the
// current report while the viewer is open. The program folder, the company name and the rest are
// globals shared with other tests, so TearDown puts them back.
class CreditMemoPrint : public CreditMemoTest {
protected:
    void SetUp() override
    {
        CreditMemoTest::SetUp();
        ASSERT_TRUE(QFile::link(QStringLiteral(ORL_SOURCE_DIR "/reports"), program.filePath(QStringLiteral("Reports"))));
        modReports::SetProgramFolder(program.path());
        module1::Company = QStringLiteral("ST. JUDE HOSPITAL");
        module1::VerifiedBy = QStringLiteral("R. VERIFIER");
        // Amounts are stored in ten-thousandths, and a credit memo is a negative AP row: -5000000
        // prints as 500.00 and -1250000 as 125.00. CM000001 has the later date but the lower
        // number, which lets a test tell the two orders apart. It is also the one with a
        // reference, journal lines and an invoice.
        db.exec(QStringLiteral(
            "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Reference, Particular) VALUES "
            "('CM000001', 'V001', 'ACME SUPPLY', '2026-03-09', -5000000, '2026030001', 'Short delivery'),"
            "('CM000002', 'V002', 'BETA TRADING', '2026-03-04', -1250000, '', 'Price difference');"
            "INSERT INTO APDT (Voucher, SeqNo, Code, Description, Debit, Credit) VALUES "
            "('CM000001', 1, '2010', 'VOUCHERS PAYABLE', 5000000, 0), ('CM000001', 2, '5101', 'OFFICE SUPPLIES', 0, 5000000);"
            "INSERT INTO INVOICE (APVoucher, Invoice, InvDate, Amount, SeqNo) VALUES "
            "('CM000001', 'SI-778', '2026-03-01', 5000000, 1);"));
    }
    void TearDown() override
    {
        modReports::SetProgramFolder(QString());
        module1::CurrentReport.reset();
        module1::Company.clear();
        module1::VerifiedBy.clear();
        CreditMemoTest::TearDown();
    }
    // Ok pressed once; the text of the report the viewer was given.
    QString printOnce(frmVoucherRange &d)
    {
        QString text;
        // The handler must be in place before the click, because the viewer is modal and the click
        // does not return until it closes. The report is rendered inside the handler, while it is
        // current. With no current report the text stays empty and the caller's checks fail.
        ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *v) {
            text = module1::CurrentReport ? module1::CurrentReport->render(db.cn()).text() : QString();
            v->reject();
        });
        d.cmdOption_Click(0);
        return text;
    }
    QTemporaryDir program;
};

TEST_F(CreditMemoPrint, ProposesTheLatestMemoAndPrintsRangesUntilClosed)
{
    frmVoucherRange d;
    // The task picks the kind of memo, 1 for credit and 0 for debit, and has to be set before
    // Form_Load, which takes the title and the proposed range from it.
    d.setTask(1);
    d.Form_Load();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Credit Memo Range"));
    // The latest voucher date decides, not the last number.
    EXPECT_EQ(d.txtAPV[0]->text(), QStringLiteral("CM000001"));
    EXPECT_EQ(d.txtAPV[1]->text(), QStringLiteral("CM000001"));

    // The blanks are deliberate. The lookup must ignore them and find both memos, while the log
    // keeps them: the expected activity has two blanks after the colon and one after CM000002.
    d.txtAPV[0]->setText(QStringLiteral(" CM000001"));
    d.txtAPV[1]->setText(QStringLiteral("CM000002 "));
    const QString text = printOnce(d);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    for (const char *part : {"ST. JUDE HOSPITAL", "CREDIT MEMO", "CM000001", "CM000002", "ACME SUPPLY", "BETA TRADING",
                             "Short delivery", "OFFICE SUPPLIES", "500.00", "125.00", "R. VERIFIER",
                             "SUPPORTING DOCUMENTS", "Credited voucher 2026030001", "Invoice SI-778"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
    // Neither memo refers to this voucher, so its number on the printout would mean that documents
    // outside the range were picked up.
    EXPECT_FALSE(text.contains(QStringLiteral("2026030003")));
    // The dialog stays for the next range; each print is logged as typed.
    printOnce(d);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = "
                                   "'Printed Credit Memo:  CM000001 - CM000002 '")),
              QStringLiteral("2"));
}

TEST_F(CreditMemoPrint, NoMemoLeavesTheRangeEmpty)
{
    db.exec(QStringLiteral("DELETE FROM AP WHERE Voucher LIKE 'CM%'"));
    frmVoucherRange d;
    d.setTask(1);
    d.Form_Load();
    EXPECT_TRUE(d.txtAPV[0]->text().isEmpty());
    EXPECT_TRUE(d.txtAPV[1]->text().isEmpty());
}

TEST_F(CreditMemoPrint, DebitMemosPrintTheirOwnTemplate)
{
    // Counter 57 becomes DM000057, the number padded to six digits. Debit memos live in CDB and
    // CDBDT rather than AP and APDT, and their amount is positive: 2500000 prints as 250.00.
    db.exec(QStringLiteral(
        "UPDATE SYS SET DebitMemo = '57';"
        "INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, Particular) VALUES "
        "('DM000057', '2026-03-06', 2500000, 'V001', 'ACME SUPPLY', 'Bank charges back');"
        "INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit) VALUES "
        "('DM000057', 1, '2020', 'OTHER PAYABLES', 2500000, 0);"));
    frmVoucherRange d;
    d.setTask(0);
    d.Form_Load();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Debit Memo Range"));
    // The counter holds the memo saved last, which is the one proposed.
    EXPECT_EQ(d.txtAPV[0]->text(), QStringLiteral("DM000057"));
    const QString text = printOnce(d);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    for (const char *part : {"DEBIT MEMO", "DM000057", "ACME SUPPLY", "OTHER PAYABLES", "250.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = "
                                   "'Printed Debit Memo: DM000057 - DM000057'")),
              QStringLiteral("1"));
}

TEST_F(CreditMemoPrint, MissingTemplateSaysSoAndKeepsTheDialog)
{
    // This replaces the folder set by SetUp, so no template can be found. TearDown resets it for
    // the tests that follow.
    modReports::SetProgramFolder(QDir::tempPath() + QStringLiteral("/no-such-program-folder"));
    frmVoucherRange d;
    d.setTask(1);
    d.Form_Load();
    ui.expectBox(QStringLiteral("File not found. "));
    d.cmdOption_Click(0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    // A print that failed must not be logged as done.
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity LIKE 'Printed Credit Memo%'")),
              QStringLiteral("0"));
}

// What the books refuse while a memo prints (busy at its log line) is told in
// its own words, not as an application error; the dialog stays for another try.
TEST_F(CreditMemoPrint, BusyBooksAtThePrintsLogLineAreTold)
{
    frmVoucherRange d;
    d.setTask(1);
    d.Form_Load();
    // replaceProcedure hands back the procedure it displaced, which is kept so that it can be
    // restored after the click.
    const orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_SaveUserLogs"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            throw orl::AppError(orl::kBooksBusyNumber, QStringLiteral("SQLite"),
                                QStringLiteral("The books are busy: another workstation is saving. Nothing was saved; "
                                               "please try again in a moment."));
        });
    ui.expectBox(QStringLiteral("The books are busy"));
    d.cmdOption_Click(0);
    // The registry outlives this test, so the real procedure goes back before the ASSERT below,
    // which could leave the test early.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_SaveUserLogs"), held);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
    EXPECT_FALSE(ui.programEnded());
}

} // namespace
} // namespace orltest_creditmemo
