// The check inquiries: a check looked up by bank and number with the pages of
// its check voucher, a number that is not found, a check without a voucher
// after one with, the withholding page at site BZN, and the older inquiry by
// check number alone. Nothing they do changes the books.
#include "test_check_void_fixture.h"

#include "books/checkinquiry/frmChkVerify.h"
#include "books/checkinquiry/frmChkVoucherVerify1.h"
#include "books/checkinquiry/frmListStaledChecks.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "books/disbursements/frmCDB.h"
#include "controls/SearchListing.h"
#include "controls/frmSearchVoucher.h"
#include "core/module1_text.h"
#include "platform/forms/WindowRegistry.h"
#include "support/LocaleScope.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace orltest_check_inquiry {

using orltest_checks::CheckTest;

class CheckInquiry : public CheckTest {
protected:
    void SetUp() override
    {
        CheckTest::SetUp();
        setting("CHECKFORMAT", QStringLiteral("000000"));
    }
    std::unique_ptr<frmChkVoucherVerify1> open()
    {
        auto w = std::make_unique<frmChkVoucherVerify1>();
        w->Form_Load();
        return w;
    }
    static void chooseBank(frmChkVoucherVerify1 &w, qint16 bank, const char *description)
    {
        w.SelectedBankId = bank;
        w.txtBank->setText(QString::fromLatin1(description));
        bool cancel = false;
        w.txtBank_Validate(cancel);
        ASSERT_FALSE(cancel);
    }
    static void lookUp(frmChkVoucherVerify1 &w, const QString &number)
    {
        w.txtCheckNum->setText(number);
        bool cancel = false;
        w.txtCheckNum_Validate(cancel);
        EXPECT_FALSE(cancel);
    }
    static QStringList rows(ctlGrid *g, std::initializer_list<qint16> cols)
    {
        QStringList out;
        for (qint16 r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (qint16 c : cols)
                cells << g->GetText(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    QString books()
    {
        return one(QStringLiteral("SELECT (SELECT COUNT(*) FROM JV) || '|' || (SELECT COUNT(*) FROM AP) || '|' || "
                                  "(SELECT COUNT(*) FROM tbUserLogs) || '|' || (SELECT COUNT(*) FROM tbAuditLog) || '|' || "
                                  "(SELECT group_concat(COALESCE(Batch, '') || COALESCE(Date_Adjusted, ''), ',') FROM CHECKS)"));
    }
};

TEST_F(CheckInquiry, APostedCheckFillsTheFourPagesOfItsVoucher)
{
    orltest::LocaleScope locale("fr_FR");
    db.exec(QStringLiteral("INSERT INTO CheckOR (CVNo, CheckNo, BankId, ORNo, Receivedby, ORDate) VALUES "
                           "('000007', '000100', 1, 'OR-555', 'JUAN CRUZ', '2026-02-02 10:15:00')"));
    const QString before = books();
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Check Verification"));
    EXPECT_EQ(w->tabVoucher->currentIndex(), int(frmChkVoucherVerify1::PageCheck));
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 1) == u"METRO BANK")
                s->setCurrentRow(r);
        s->cmdSelect->click();
    });
    w->cmdCashInBank_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->txtBank->text(), QStringLiteral("METRO BANK"));
    EXPECT_EQ(w->SelectedBankId, 1);
    // The bank's next number, 100, is taken: the first free one is proposed.
    EXPECT_EQ(w->txtCheckNum->text(), QStringLiteral("000103"));
    lookUp(*w, QStringLiteral("100"));
    EXPECT_EQ(w->txtCheckNum->text(), QStringLiteral("000100"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Posted Check"));
    EXPECT_EQ(w->txtCVPayee->text(), QStringLiteral("ACME SUPPLY"));
    EXPECT_EQ(w->txtChkDate->text(), orl::controls::shortDate(QDate::currentDate().addDays(-10)));
    EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V001"));
    EXPECT_EQ(module1::Value(w->txtCVAmount->text()).toFixed(2), QStringLiteral("560.00"));
    EXPECT_EQ(w->txtCVParticular->toPlainText(), QStringLiteral("SUPPLIES FOR JANUARY"));
    // AP3 is the vendor's but not paid by this voucher; the vouchers paid in full show no balance.
    auto amount = [](int units) { return module1::FormatAmount(orl::Money::fromInt(units)); };
    EXPECT_EQ(rows(w->grdVoucher, {1, 3, 4, 5, 6}),
              (QStringList{QStringLiteral("AP1|") + amount(300) + u'|' + amount(300) + u'|' + amount(300) + u'|',
                           QStringLiteral("AP2|") + amount(400) + u'|' + amount(400) + u'|' + amount(260) + u'|' +
                               amount(140),
                           QStringLiteral("AP3|") + amount(100) + u'|' + amount(100) + QStringLiteral("||") +
                               amount(100)}));
    EXPECT_EQ(w->txtTotal->text(), amount(560));
    EXPECT_EQ(w->RecomputeAPVAmt(), orl::Money::fromInt(560));
    // No withholding lines: one line of the whole voucher.
    EXPECT_EQ(rows(w->grdWTax, {1, 2, 3, 4}).front(),
              QStringLiteral("V001|ACME SUPPLY|") + amount(560) + u'|' + amount(0));
    EXPECT_EQ(w->lblTotgross->text(), amount(560));
    EXPECT_EQ(rows(w->grdAccounts, {1, 2, 6}),
              (QStringList{QStringLiteral("5101||0"), QStringLiteral("1410|ADM|1"), QStringLiteral("1020||0")}));
    EXPECT_EQ(w->txtDebits->text(), amount(560));
    EXPECT_EQ(w->txtCredits->text(), amount(560));
    EXPECT_EQ(w->txtDifference->text(), amount(0));
    EXPECT_EQ(w->RecomputeCashAmt(), orl::Money::fromInt(560));
    EXPECT_EQ(w->txtCVNo->text(), QStringLiteral("000007"));
    EXPECT_EQ(w->txtAPVNo->text(), QStringLiteral("AP1"));
    EXPECT_EQ(w->txtDate->text(), orl::controls::shortDate(QDate::currentDate().addDays(-10)));
    EXPECT_EQ(w->txtAmount->text(), amount(560));
    EXPECT_TRUE(w->txtStatus->text().isEmpty());
    EXPECT_EQ(w->txtORNo->text(), QStringLiteral("OR-555"));
    EXPECT_EQ(w->txtReceivedby->text(), QStringLiteral("JUAN CRUZ"));
    EXPECT_EQ(w->txtORDate->text(), orl::controls::shortDate(QDate(2026, 2, 2)));
    EXPECT_TRUE(w->txtCleared->text().isEmpty());
    EXPECT_EQ(books(), before);
}

TEST_F(CheckInquiry, ANumberNotFoundChangesNothingAndTheNextCheckLeavesNoTraceOfTheLast)
{
    // Unposted, then cancelled (a cleared check is never cancelled).
    db.exec(QStringLiteral("UPDATE CHECKS SET Posted = 0 WHERE CheckNo = '000100';"
                           "UPDATE CHECKS SET Cancelled = 1 WHERE CheckNo = '000100';"
                           "INSERT INTO CheckOR (CVNo, CheckNo, BankId, ORNo, Receivedby, ORDate) VALUES "
                           "('000007', '000100', 1, 'OR-555', 'JUAN CRUZ', '2026-02-02')"));
    auto w = open();
    chooseBank(*w, 1, "METRO BANK");
    ui.expectBox(QStringLiteral("Check not found."));
    lookUp(*w, w->txtCheckNum->text());
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->lblTransType->text().isEmpty());

    lookUp(*w, QStringLiteral("000100"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Cancelled Check"));
    EXPECT_EQ(w->txtStatus->text(), QStringLiteral("Cancelled"));
    EXPECT_TRUE(w->txtCleared->text().isEmpty());
    ui.expectBox(QStringLiteral("Check not found."));
    lookUp(*w, QString());
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Cancelled Check"));
    EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V001"));

    // A check without a voucher: only its own values are shown.
    lookUp(*w, QStringLiteral("000101"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Check"));
    EXPECT_EQ(w->txtCVPayee->text(), QStringLiteral("OLD PAYEE"));
    for (QLineEdit *e : {w->txtVendorID, w->txtStatus, w->txtCleared, w->txtCVNo, w->txtAPVNo, w->txtTotal,
                         w->txtDebits, w->txtORNo, w->txtORDate, w->txtReceivedby})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(w->txtCVParticular->toPlainText().isEmpty());
    EXPECT_TRUE(w->grdVoucher->GetText(1, 1).isEmpty());
    EXPECT_TRUE(w->grdAccounts->GetText(1, 1).isEmpty());
    EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("1500.00"));

    // Next empties the window and keeps the bank and the number.
    w->cmdOption1_Click();
    EXPECT_TRUE(w->lblTransType->text().isEmpty());
    EXPECT_TRUE(w->txtCVPayee->text().isEmpty());
    EXPECT_EQ(w->txtBank->text(), QStringLiteral("METRO BANK"));
    EXPECT_EQ(w->txtCheckNum->text(), QStringLiteral("000101"));
}

// A bank picked with "..." proposes its next free number in the check box,
// where the focus goes: a number typed there replaces it, and Enter looks
// that number up.
TEST_F(CheckInquiry, ANumberTypedAfterTheBankPickReplacesTheProposedOne)
{
    auto w = open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 1) == u"METRO BANK")
                s->setCurrentRow(r);
        s->cmdSelect->click();
    });
    QTest::mouseClick(w->cmdCashInBank, Qt::LeftButton);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_EQ(w->txtCheckNum->text(), QStringLiteral("000103"));
    ASSERT_EQ(QApplication::focusWidget(), w->txtCheckNum);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000101"));
    EXPECT_EQ(w->txtCheckNum->text(), QStringLiteral("000101"));
    QTest::keyClick(w->txtCheckNum, Qt::Key_Return);
    EXPECT_EQ(w->txtCVPayee->text(), QStringLiteral("OLD PAYEE"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
}

// The vouchers page counts against each balance what the other live
// documents paid, as the check voucher form lists the vouchers to pay: a
// cancelled check voucher or journal batch pays nothing, a journal batch
// under the check voucher's own number is another document, and a voucher
// others paid in full is not shown.
TEST_F(CheckInquiry, TheVouchersPageCountsWhatTheOtherLiveDocumentsPaid)
{
    db.exec(QStringLiteral(
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Cancelled) VALUES "
        "('AP4', 'V001', 'ACME SUPPLY', '2026-01-04', 500000, '2010', 0), "
        "('AP5', 'V001', 'ACME SUPPLY', '2026-01-03', 700000, '2010', 1);"
        "INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, BankID, Period, Posted, Cancelled) VALUES "
        "('000008', '2026-01-11', 200000, 'V001', 'ACME SUPPLY', 1, '202601', 0, 1), "
        "('000009', '2026-01-12', 1500000, 'V001', 'ACME SUPPLY', 1, '202601', 0, 0);"
        "INSERT INTO JV (Batch, BatchDate, Period, Cancelled) VALUES "
        "('000007', '2026-01-13', '202601', 0), ('JV2', '2026-01-14', '202601', 1), ('JV3', '2026-01-15', '202601', 0);"
        "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES "
        "('AP3', '000008', 200000, 'CV', '2010', 1), ('AP2', '000009', 1000000, NULL, '2010', 1), "
        "('AP4', '000009', 500000, 'CV', '2010', 2), ('AP2', '000007', 100000, 'JV', '2010', 1), "
        "('AP3', 'JV2', 300000, 'JV', '2010', 1), ('AP3', 'jv3', 150000, 'JV', '2010', 2)"));
    auto w = open();
    chooseBank(*w, 1, "METRO BANK");
    lookUp(*w, QStringLiteral("000100"));
    auto amount = [](int units) { return module1::FormatAmount(orl::Money::fromInt(units)); };
    const QStringList shown = rows(w->grdVoucher, {1, 3, 4, 5, 6});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("AP1|") + amount(300) + u'|' + amount(300) + u'|' + amount(300) + u'|',
                                  QStringLiteral("AP2|") + amount(400) + u'|' + amount(290) + u'|' + amount(260) + u'|' +
                                      amount(30),
                                  QStringLiteral("AP3|") + amount(100) + u'|' + amount(85) + QStringLiteral("||") +
                                      amount(85)}));
    // The same rows, balances and payments as the check voucher form is given.
    QStringList listed;
    orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_Load_VouchersToPay"), {QStringLiteral("V001"), QStringLiteral("000007")});
    for (; !rs.eof(); rs.MoveNext()) {
        const orl::Money balance = rs.money(QStringLiteral("APVBalance")), paid = rs.money(QStringLiteral("AmtToPay"));
        if (!balance.isZero())
            listed << rs.text(QStringLiteral("ApVoucher")) + u'|' + module1::FormatAmount(rs.money(QStringLiteral("APVAmount"))) +
                          u'|' + module1::FormatAmount(balance) + u'|' + (paid.isZero() ? QString() : module1::FormatAmount(paid)) +
                          u'|' + (balance == paid ? QString() : module1::FormatAmount(balance - paid));
    }
    EXPECT_EQ(shown, listed);
    EXPECT_EQ(w->txtTotal->text(), amount(560));
}

// A credit memo on a voucher is held in that voucher's balance and has no row
// of its own: what this check voucher applied of the memo is given back to
// the holder, beside what it paid of the holder itself, while what another
// live document applied of the memo stays counted. The memo and the link name
// the holder and the memo in another case than they are filed under.
TEST_F(CheckInquiry, TheVouchersPageGivesBackWhatTheVoucherAppliedOfAHeldMemo)
{
    db.exec(QStringLiteral(
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Cancelled, Reference) VALUES "
        "('CM1', 'V001', 'ACME SUPPLY', '2026-01-08', -200000, '2010', 0, 'ap3');"
        "INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, BankID, Period, Posted, Cancelled) VALUES "
        "('000009', '2026-01-12', 0, 'V001', 'ACME SUPPLY', 1, '202601', 0, 0);"
        "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES "
        "('AP3', '000007', 50000, 'CV', '2010', 3), ('cm1', '000007', -100000, 'CV', '2010', 4), "
        "('CM1', '000009', -50000, 'CV', '2010', 1)"));
    auto w = open();
    chooseBank(*w, 1, "METRO BANK");
    lookUp(*w, QStringLiteral("000100"));
    auto amount = [](int units) { return module1::FormatAmount(orl::Money::fromInt(units)); };
    // AP3 owes 100 - 5 - (20 - 10 - 5) = 90 in the books; this voucher's 5
    // on it and -10 on the memo given back leave 85, of which it pays 5.
    EXPECT_EQ(rows(w->grdVoucher, {1, 3, 4, 5, 6}),
              (QStringList{QStringLiteral("AP1|") + amount(300) + u'|' + amount(300) + u'|' + amount(300) + u'|',
                           QStringLiteral("AP2|") + amount(400) + u'|' + amount(400) + u'|' + amount(260) + u'|' +
                               amount(140),
                           QStringLiteral("AP3|") + amount(100) + u'|' + amount(85) + u'|' + amount(5) + u'|' + amount(80)}));
}

TEST_F(CheckInquiry, SiteBZNHidesTheWithholdingPageAndTheBookOpensBothWindows)
{
    module1::Client = QStringLiteral("BZN");
    auto w = open();
    EXPECT_FALSE(w->tabVoucher->isTabVisible(frmChkVoucherVerify1::PageWTax));
    module1::Client = QString();
    auto other = open();
    EXPECT_TRUE(other->tabVoucher->isTabVisible(frmChkVoucherVerify1::PageWTax));

    // "&Verify check" shows the inquiry modally; "Void Checks" the list beside the book.
    frmCDB book;
    ui.expectModal(QStringLiteral("frmChkVoucherVerify1"), [](QDialog *d) {
        auto *v = static_cast<frmChkVoucherVerify1 *>(d);
        EXPECT_EQ(v->tabVoucher->currentIndex(), int(frmChkVoucherVerify1::PageCheck));
        v->cmdOption2_Click();
    });
    book.mnuChk4_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    book.mnuAdjustment_Click();
    QWidget *list = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == u"frmListStaledChecks")
            list = t;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("List of Posted Checks"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(static_cast<frmListStaledChecks *>(list)->TransType, QStringLiteral("NEW"));
    delete list;
}

TEST_F(CheckInquiry, TheOlderInquiryShowsOneCheckByNumberAndEmptiesOnAMiss)
{
    db.exec(QStringLiteral("UPDATE CHECKS SET Cancelled = 1, ChkDate = '2026-02-01 14:30:00' WHERE CheckNo = '000101'"));
    frmChkVerify w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Check Verification"));
    bool cancel = false;
    w.txtCheckNo->setText(QStringLiteral("000101"));
    w.txtCheckNo_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(w.txtStatus->text(), QStringLiteral("Cancelled"));
    EXPECT_TRUE(w.txtDate->text().startsWith(orl::controls::shortDate(QDate(2026, 2, 1)) + u' '))
        << w.txtDate->text().toStdString();

    w.txtCheckNo->setText(QStringLiteral("000100"));
    w.txtCheckNo_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(w.txtStatus->text().isEmpty());
    EXPECT_EQ(w.txtPayee->text(), QStringLiteral("ACME SUPPLY"));
    EXPECT_EQ(w.txtCVNo->text(), QStringLiteral("000007"));
    EXPECT_EQ(w.txtAPVNo->text(), QStringLiteral("AP1"));
    EXPECT_EQ(w.txtDate->text(), orl::controls::shortDate(QDate::currentDate().addDays(-10)));
    EXPECT_EQ(module1::Value(w.txtAmount->text()).toFixed(2), QStringLiteral("560.00"));

    w.txtCheckNo->setText(QStringLiteral("999999"));
    ui.expectBox(QStringLiteral("Check Number does not exist! Please enter another."));
    w.txtCheckNo_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    for (QLineEdit *e : {w.txtCheckNo, w.txtPayee, w.txtCVNo, w.txtAPVNo, w.txtAmount})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();

    // A check picked in the listing is looked up at once.
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) {
        auto *s = static_cast<frmSearchVoucher *>(d);
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 1) == u"000103")
                s->setCurrentRow(r);
        s->cmdSelect->click();
    });
    w.cmdCHKfind_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w.txtPayee->text(), QStringLiteral("CITY PAYEE"));
    w.cmdOption_Click(0);
    EXPECT_TRUE(w.txtPayee->text().isEmpty());
}

} // namespace orltest_check_inquiry
