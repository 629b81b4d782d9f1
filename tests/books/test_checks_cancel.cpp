// "Check Cancellation": the lookup's refusals, the reason, the question, what
// the server records, and the server's own refusals.
#include "books/checks/frmChkCancel.h"
#include "books/disbursements/PaidBalances.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "books/payables/frmChkVoucherVP2.h"
#include "core/module1_lookups.h"
#include "platform/db/Registry.h"
#include "books/BoxHook.h"
#include "books/test_checks_fixture.h"
#include "platform/base/AppError.h"
#include "support/LocaleScope.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

namespace orltest_test_checks_cancel {

using orltest_checks::ChecksTest;

class CheckCancel : public ChecksTest {
protected:
    bool lookUp(frmChkCancel &w, const QString &number)
    {
        w.txtCheckNum->setText(number);
        bool cancel = false;
        w.txtCheckNum_Validate(cancel);
        return !cancel;
    }
};

TEST_F(CheckCancel, RefusesUnknownPostedAndCancelledChecks)
{
    // A check both posted and cancelled is refused as posted.
    db.exec(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, BankId, Posted, Cancelled) VALUES ('CV-0900', '000900', 7, 1, 1)"));
    struct Case {
        const char *typed;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"777777", "The check number does not exist. Please enter another."},
        {"000104", "The check number was already posted. Please enter another."},
        {"000900", "The check number was already posted. Please enter another."},
        {"000103", "The check number was already canceled. Please enter another."},
    };
    frmChkCancel w;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A check shown before is not left behind a refusal.
        ASSERT_TRUE(lookUp(w, QStringLiteral("000102")));
        EXPECT_EQ(w.txtPayee->text(), QStringLiteral("O'Brien Supplies"));
        ui.expectBox(QString::fromLatin1(c.message));
        EXPECT_FALSE(lookUp(w, QString::fromLatin1(c.typed)));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        for (QLineEdit *e : {w.txtCheckNum, w.txtCVNo, w.txtAPVNo, w.txtPayee, w.txtAmount, w.txtDate})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        // With the box empty the button sends nothing.
        w.txtReason->setPlainText(QStringLiteral("Wrong payee"));
        w.cmdOption[0]->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // An empty box looks nothing up.
    EXPECT_TRUE(lookUp(w, QStringLiteral("  ")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CHECKS WHERE Cancelled <> 0")), u"2");
}

TEST_F(CheckCancel, CancelsWithAReasonAfterTheQuestion)
{
    frmChkCancel w;
    // Two checks share the number: the lookup's listing picks bank 7's.
    expectCheckListing("CV-0001");
    ASSERT_TRUE(lookUp(w, QStringLiteral("000101")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w.txtCVNo->text(), QStringLiteral("CV-0001"));
    EXPECT_EQ(w.txtAPVNo->text(), QStringLiteral("AP-0001; AP-0002"));
    EXPECT_EQ(w.txtAmount->text(), module1::FormatAmount(orltest::m("1234.50")));

    // Fewer than five characters once line breaks and blanks are gone.
    for (const char *reason : {"abcd", "  \r\n  ", "ab\r\ncd"}) {
        SCOPED_TRACE(reason);
        w.txtReason->setPlainText(QString::fromLatin1(reason));
        ui.expectBox(QStringLiteral("Please input a valid reason for canceling the check."));
        w.cmdOption[0]->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // A reason pasted longer than any 16-bit count is counted whole.
    for (const QString &reason : {QStringLiteral(" ab\ncde "), QString(40000, u'r')}) {
        w.txtReason->setPlainText(reason);
        ui.expectBox(QStringLiteral("Are you sure you want to cancel the check?"), orl::forms::No);
        w.cmdOption[0]->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
    }
    w.txtReason->setPlainText(QStringLiteral(" ab\ncde "));
    EXPECT_EQ(column("CV-0001", "Cancelled"), u"0");

    {
        // The amount goes without grouping, two decimals, under any locale.
        orltest::LocaleScope fr("fr_FR");
        expectCheckListing("CV-0001");
        ASSERT_TRUE(lookUp(w, QStringLiteral("000101")));
        ui.expectBox(QStringLiteral("Are you sure you want to cancel the check?"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("Cancellation is successful."));
        w.cmdOption[0]->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    EXPECT_EQ(ui.boxes()[ui.boxes().size() - 2].title, QStringLiteral("Warning"));
    EXPECT_EQ(column("CV-0001", "Cancelled"), u"1");
    EXPECT_EQ(column("CV-0801", "Cancelled"), u"0");
    orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT * FROM CheckCancellation"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("CheckId")).toInt(), checkId("CV-0001"));
    EXPECT_EQ(rs.text(QStringLiteral("APVouchers")), QStringLiteral("AP-0001; AP-0002"));
    EXPECT_EQ(rs.money(QStringLiteral("Amount")), orltest::m("1234.50"));
    EXPECT_EQ(rs.text(QStringLiteral("CancelledBy")), QStringLiteral("TESTER"));
    EXPECT_EQ(rs.text(QStringLiteral("Reason")), QStringLiteral("ab\ncde"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Cancel Check : 000101 | CV No : CV-0001")});
    // The boxes are empty again: a second press sends nothing.
    EXPECT_TRUE(w.txtCheckNum->text().isEmpty());
    EXPECT_TRUE(w.txtCVNo->text().isEmpty());
    w.cmdOption[0]->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    w.show();
    w.cmdOption[1]->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(logs().last(), QStringLiteral("Exit Check Cancellation"));
}

// The server refuses what the window would: no number, a posted check, a
// cancelled or unknown one; nothing is changed.
TEST_F(CheckCancel, TheServerRefusesWhatCannotBeCancelled)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"", "CV-0002"}, {"000104", "CV-0004"}, {"000103", "CV-0003"}, {"000102", "CV-0009"}};
    for (const auto &[check, cv] : cases) {
        SCOPED_TRACE(check);
        EXPECT_THROW(db.cn().Call(QStringLiteral("sp_CancelCheck"),
                                  {QString::fromLatin1(check), QString::fromLatin1(cv), QString(), QStringLiteral("0.00"),
                                   QStringLiteral("TESTER"), QStringLiteral("Wrong payee")}),
                     orl::AppError);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CHECKS WHERE Cancelled <> 0")), u"1");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CheckCancellation")), u"0");
}

// Row: what a second workstation does to check 000102 while the question is
// open. Yes meets the server's refusal: its words, said once with "Nothing
// was cancelled.", the check and the reason stay on screen, nothing is
// written and the program goes on.
TEST_F(CheckCancel, ACheckChangedWhileTheQuestionIsOpenIsRefusedAndKept)
{
    const struct Row {
        const char *name, *meanwhile, *message;
    } rows[] = {
        {"posted meanwhile", "UPDATE CHECKS SET Posted = 1 WHERE CheckNo = '000102'",
         "Check 000102 was already posted. Nothing was cancelled."},
        {"cleared meanwhile", "UPDATE CHECKS SET Date_Cleared = '2024-03-20' WHERE CheckNo = '000102'",
         "Check 000102 has cleared the bank. Nothing was cancelled."},
        // Last: a cancellation is never undone.
        {"cancelled meanwhile", "UPDATE CHECKS SET Cancelled = 1 WHERE CheckNo = '000102'",
         "Check 000102 was already cancelled. Nothing was cancelled."},
    };
    orl::db::Connection other(QStringLiteral("check-cancel-other"));
    db.openAnother(other);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        db.exec(QStringLiteral("UPDATE CHECKS SET Posted = 0, Date_Cleared = NULL WHERE CheckNo = '000102'"));
        frmChkCancel w;
        w.show();
        ASSERT_TRUE(lookUp(w, QStringLiteral("000102")));
        w.txtReason->setPlainText(QStringLiteral("Wrong payee"));
        const QString before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM CheckCancellation")) + u'|' +
                               QString::number(logs().size());
        orltest_books::BoxHook hook(ui);
        hook.at(QStringLiteral("Are you sure"), [&] { other.Execute(QString::fromLatin1(row.meanwhile)); });
        ui.expectBox(QStringLiteral("Are you sure you want to cancel the check?"), orl::forms::Yes);
        ui.expectBox(QString::fromLatin1(row.message));
        w.cmdOption[0]->setFocus();
        QTest::keyClick(w.cmdOption[0], Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().text, QString::fromLatin1(row.message));
        EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtCheckNum->text(), QStringLiteral("000102"));
        EXPECT_EQ(w.txtPayee->text(), QStringLiteral("O'Brien Supplies"));
        EXPECT_EQ(w.txtReason->toPlainText(), QStringLiteral("Wrong payee"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CheckCancellation")) + u'|' +
                      QString::number(logs().size()),
                  before);
    }
}

} // namespace orltest_test_checks_cancel

// "Paid" is one rule wherever it is read: what the links of documents not
// cancelled add up to. A cancelled check voucher or journal batch keeps its
// links, and they pay nothing.
namespace orltest_checks_paid_rule {

using orltest_checks::ChecksTest;

struct PaidRow {
    const char *name;
    const char *links;   // links and documents of voucher AP-0500 (500.00)
    qint64 paid;         // in ten-thousandths
    int cvPays;          // AP vouchers the live check vouchers pay
};

const PaidRow kPaid[] = {
    {"nothing", "", 0, 0},
    {"a live check voucher", "INSERT INTO CDB (CVNo, Cancelled) VALUES ('CV-0500', 0);"
                             "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries) VALUES ('AP-0500', 'CV-0500', 2000000, 'CV');",
     2000000, 1},
    {"a cancelled check voucher", "INSERT INTO CDB (CVNo, Cancelled) VALUES ('CV-0500', 1);"
                                  "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries) VALUES ('AP-0500', 'CV-0500', 5000000, 'CV');",
     0, 0},
    {"a live batch", "INSERT INTO JV (Batch, BatchDate, Cancelled) VALUES ('JV-0500', '2024-03-10', 0);"
                     "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries) VALUES ('AP-0500', 'JV-0500', 1500000, 'JV');",
     1500000, 0},
    {"a cancelled batch", "INSERT INTO JV (Batch, BatchDate, Cancelled) VALUES ('JV-0500', '2024-03-10', 1);"
                          "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries) VALUES ('AP-0500', 'JV-0500', 1500000, 'JV');",
     0, 0},
    {"a batch and a check voucher of one number, the voucher cancelled",
     "INSERT INTO JV (Batch, BatchDate, Cancelled) VALUES ('DOC-1', '2024-03-10', 0);"
     "INSERT INTO CDB (CVNo, Cancelled) VALUES ('DOC-1', 1);"
     "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries) VALUES ('AP-0500', 'DOC-1', 1000000, 'JV'),"
     " ('AP-0500', 'DOC-1', 3000000, 'CV');",
     1000000, 0},
};

class PaidRule : public ChecksTest, public ::testing::WithParamInterface<PaidRow> {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO VEND (VendorID, Company, Active) VALUES ('V500', 'PAID RULE SUPPLY', 1);"
            "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Period, Posted, FromRr) VALUES "
            "('AP-0500', 'V500', 'PAID RULE SUPPLY', '2024-03-01', 5000000, '202403', 0, 1);"));
        db.exec(QString::fromLatin1(GetParam().links));
    }
};

TEST_P(PaidRule, EveryReaderCountsTheLinksOfDocumentsNotCancelled)
{
    const PaidRow &c = GetParam();
    const orl::Money paid = orl::Money::fromRaw(c.paid);
    // The lookup the AP windows ask ("Check has been prepared ...").
    EXPECT_EQ(module1::GetAPVPaid(QStringLiteral("AP-0500")), paid);
    // What a paying document is offered: the balance left.
    orl::db::Recordset offered =
        db.cn().Call(QStringLiteral("sp_Load_VouchersToPay"), {QStringLiteral("V500"), QString()});
    ASSERT_FALSE(offered.eof());
    EXPECT_EQ(offered.money(QStringLiteral("APVBalance")), orl::Money::fromRaw(5000000 - c.paid));
    // The voucher's ledger: its payments as debits.
    orl::Money debits;
    orl::db::Recordset ledger = db.cn().Call(QStringLiteral("sp_Load_VoucherLedger"), {QStringLiteral("AP-0500")});
    for (; !ledger.eof(); ledger.MoveNext())
        debits += ledger.money(QStringLiteral("Debit"));
    EXPECT_EQ(debits, paid);
    // The vouchers made from receiving reports that may still be edited.
    bool pending = false;
    orl::db::Recordset list = db.cn().Call(QStringLiteral("sp_List_PendingVouchers"), {1});
    for (; !list.eof(); list.MoveNext())
        pending = pending || list.text(QStringLiteral("Voucher")) == u"AP-0500";
    EXPECT_EQ(pending, c.paid == 0);
    // The vouchers-payable register: a link's debit, and a registered
    // remainder's debit (what its paying document links to it).
    db.exec(QStringLiteral("INSERT INTO tbVouchersPayable (Voucher, Kind, Batch) "
                           "SELECT ApVoucher, MIN(CvSeries), MIN(CVNo) FROM APCDB GROUP BY ApVoucher"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM VouchersPayable WHERE Voucher = 'AP-0500'")),
              QString::number(2 * c.paid));
    db.exec(QStringLiteral("DELETE FROM tbVouchersPayable"));
    // The vouchers each check voucher is listed as paying.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COALESCE(SUM(fn_GetCountPaidVouchers(CVNo)), 0) FROM CDB")),
              QString::number(c.cvPays));
    // The balance a CV or JV application sees, and its save's re-check: the
    // whole amount fits only where nothing live pays the voucher.
    EXPECT_EQ(payables::openBalanceBesides(QStringLiteral("AP-0500"), QString(), QStringLiteral("CV")),
              orl::Money::fromRaw(5000000 - c.paid));
    const orl::Money whole = orl::Money::fromRaw(5000000);
    EXPECT_EQ(payables::appliedBeyondBalance(QString(), QStringLiteral("JV"), {{QStringLiteral("AP-0500"), whole}}).isEmpty(),
              c.paid == 0);
    // The check voucher's and the debit memo's save.
    EXPECT_EQ(cdbbook::paymentsBeyondBalance(db.cn(), QString(), {{QStringLiteral("AP-0500"), whole}}, true).isEmpty(),
              c.paid == 0);
    // Rows of one voucher count together whatever the case of its number:
    // the whole and one centavo more never fit.
    EXPECT_FALSE(cdbbook::paymentsBeyondBalance(db.cn(), QString(),
                                                {{QStringLiteral("AP-0500"), whole},
                                                 {QStringLiteral("ap-0500"), orl::Money::fromRaw(100)}},
                                                true)
                     .isEmpty());
    // The cancellation refuses a paid voucher only.
    if (c.paid != 0) {
        try {
            db.cn().Call(QStringLiteral("sp_APVCancel"), {QStringLiteral("AP-0500")});
            ADD_FAILURE() << "a paid voucher was cancelled";
        } catch (const orl::AppError &e) {
            EXPECT_EQ(e.description(), QStringLiteral("AP Voucher AP-0500 has been paid."));
        }
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM AP WHERE Voucher = 'AP-0500'")), u"0");
    } else {
        db.cn().Call(QStringLiteral("sp_APVCancel"), {QStringLiteral("AP-0500")});
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM AP WHERE Voucher = 'AP-0500'")), u"1");
    }
}

INSTANTIATE_TEST_SUITE_P(Links, PaidRule, ::testing::ValuesIn(kPaid), [](const ::testing::TestParamInfo<PaidRow> &i) {
    std::string n;
    for (const char *p = i.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

class VoucherAdjustment : public ChecksTest {};

// The adjustment of a posted voucher re-reads it inside its save: another
// workstation's adjustment, cancellation, unposting or payment since the
// voucher was typed refuses it, and nothing is stamped twice.
TEST_F(VoucherAdjustment, AVoucherChangedMeanwhileIsRefusedAndItsOwnBatchMaySaveAgain)
{
    struct Case {
        const char *name;
        const char *meanwhile;  // what the other workstation did
        const char *refusal;    // empty: stamped by JV-0601
    } cases[] = {
        {"nothing", "", ""},
        {"adjusted by another batch", "UPDATE AP SET Date_Adjusted = '2024-03-20', Batch = 'JV-0602' WHERE Voucher = 'AP-0600'",
         "AP Voucher AP-0600 was already adjusted using JV # JV-0602."},
        {"adjusted by this batch", "UPDATE AP SET Date_Adjusted = '2024-03-20', Batch = 'JV-0601' WHERE Voucher = 'AP-0600'", ""},
        {"unposted", "UPDATE AP SET Posted = 0 WHERE Voucher = 'AP-0600'", "AP Voucher AP-0600 is not posted."},
        {"paid", "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries) VALUES ('AP-0600', 'CV-0001', 10000, 'CV')",
         "AP Voucher AP-0600 has been paid."},
        {"paid by a cancelled voucher", "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries) VALUES "
                                        "('AP-0600', 'CV-0003', 10000, 'CV'); UPDATE CDB SET Cancelled = 1 WHERE CVNo = 'CV-0003'",
         ""},
        // Last: a cancellation is never undone.
        {"cancelled", "UPDATE AP SET Posted = 0 WHERE Voucher = 'AP-0600'; UPDATE AP SET Cancelled = 1 WHERE Voucher = 'AP-0600'",
         "AP Voucher AP-0600 was cancelled."},
    };
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company, Active) SELECT 'V500', 'PAID RULE SUPPLY', 1 "
                           "WHERE NOT EXISTS (SELECT 1 FROM VEND WHERE VendorID = 'V500');"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Unpaid and unposted first: the books keep a posted voucher from deletion.
        db.exec(QStringLiteral("DELETE FROM APCDB WHERE ApVoucher = 'AP-0600';"
                               "UPDATE AP SET Date_Adjusted = NULL, Batch = NULL WHERE Voucher = 'AP-0600';"
                               "UPDATE AP SET Posted = 0 WHERE Voucher = 'AP-0600';"
                               "DELETE FROM AP WHERE Voucher = 'AP-0600';"
                               "DELETE FROM JV WHERE Batch LIKE 'JV-06%';"
                               "INSERT INTO AP (Voucher, VendorID, Amount, Period, Posted) VALUES "
                               "('AP-0600', 'V500', 100000, '202403', 1);"));
        orl::db::Connection other(QStringLiteral("orl-paid-rule-other"));
        db.openAnother(other);
        for (const QString &statement : QString::fromLatin1(c.meanwhile).split(u';', Qt::SkipEmptyParts))
            other.Execute(statement);
        other.Close();
        const QString before = db.scalar(QStringLiteral(
            "SELECT COALESCE(Batch, '') || '|' || COALESCE(Date_Adjusted, '') || '|' || (SELECT COUNT(*) FROM JV) "
            "FROM AP WHERE Voucher = 'AP-0600'"));
        QString refused;
        try {
            db.cn().Call(QStringLiteral("sp_PostAdjustedVoucher"),
                         {QStringLiteral("JV-0601"), QStringLiteral("2024-03-31"), QStringLiteral("AP-0600")});
        } catch (const orl::AppError &e) {
            refused = e.description();
        }
        EXPECT_EQ(refused, QString::fromLatin1(c.refusal));
        const QString after = db.scalar(QStringLiteral(
            "SELECT COALESCE(Batch, '') || '|' || COALESCE(Date_Adjusted, '') || '|' || (SELECT COUNT(*) FROM JV) "
            "FROM AP WHERE Voucher = 'AP-0600'"));
        if (*c.refusal)
            EXPECT_EQ(after, before);
        else
            EXPECT_TRUE(after.startsWith(QStringLiteral("JV-0601|2024-03-31"))) << after.toStdString();
    }
}

// "Pay various doctors vouchers" offers the open vouchers of doctors only: of
// the doctors' class (or the class the settings name) or linked to a doctor.
TEST_F(VoucherAdjustment, PayingVariousDoctorsOffersTheVouchersOfDoctorsOnly)
{
    db.exec(QStringLiteral(
        "INSERT INTO VEND (VendorID, Company, Class, Active) VALUES ('DR01', 'DR. ALBA', 'D', 1),"
        " ('DR02', 'DR. BAUTISTA', 'A', 1), ('SUP1', 'ACME SUPPLY', 'A', 1), ('DRX', 'DR. XAVIER', 'X', 1);"
        "INSERT INTO VENDDOCTOR (DoctorID, VendorID) VALUES ('9001', 'DR02');"
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Period, Posted) VALUES "
        "('APD-1', 'DR01', 'DR. ALBA', '2024-03-01', 100000, '202403', 1),"
        "('APD-2', 'DR02', 'DR. BAUTISTA', '2024-03-02', 200000, '202403', 1),"
        "('APS-1', 'SUP1', 'ACME SUPPLY', '2024-03-03', 300000, '202403', 1),"
        "('APX-1', 'DRX', 'DR. XAVIER', '2024-03-04', 400000, '202403', 1);"));
    auto offered = [this]() {
        frmChkVoucherEntry w;
        w.setEntry(QStringLiteral("NEW"), QString(), 1, true);
        w.Form_Load();
        w.txtVendorID->setText(QStringLiteral("DR01"));
        bool cancel = false;
        w.txtVendorID_Validate(cancel);
        QStringList out;
        for (int i = 0; i < w.lvwVoucher->topLevelItemCount(); ++i)
            out << w.lvwVoucher->topLevelItem(i)->text(2);
        out.sort();
        return out;
    };
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("APD-1"), QStringLiteral("APD-2")}));
    db.exec(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('DOCTORVENDCLASS', 'X')"));
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("APD-2"), QStringLiteral("APX-1")}));
}

} // namespace orltest_checks_paid_rule
