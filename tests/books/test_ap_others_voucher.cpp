// The AP - Others voucher as an accountant uses it: choosing the account,
// the open items and the journal of a new voucher, the save and what it
// writes, the refusals before and inside it, editing, numbering and leaving.
#include "platform/db/Registry.h"
#include "platform/db/Connection.h"
#include "platform/base/AppError.h"
#include "books/payables/frmAPOthers.h"
#include "books/test_ap_others_fixture.h"
#include "core/module1_periods.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace orltest_test_ap_others_voucher {

using orltest_ap_others::APOthersTest;

class APOthersVoucher : public APOthersTest {
protected:
    std::unique_ptr<frmAPOthers> open()
    {
        auto w = std::make_unique<frmAPOthers>();
        w->Form_Load();
        w->resize(1100, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The first pair locked, the voucher number typed and left, dated in March.
    void start(frmAPOthers &w, const QString &number)
    {
        w.cboAccounts->setCurrentIndex(0);
        w.cmdLock_Click();
        w.dtpInvDate->setDate(QDate(2026, 3, 10));
        w.txtVoucher->setText(number);
        bool cancel = false;
        w.txtVoucher_Validate(cancel);
        ASSERT_FALSE(cancel);
    }
    // Pays 600 on the first item and all of the second, builds the journal
    // and takes the vendor's type and terms.
    void payTwoItems(frmAPOthers &w)
    {
        enter(w.grdVoucher, 1, 5, QStringLiteral("600"));
        enter(w.grdVoucher, 2, 5, QStringLiteral("500"));
        w.cmdLock_Click();
        w.dtpInvDate_Validate();
        w.cboTerms_Validate();
        w.tabVoucher->setCurrentIndex(1);
    }
    QStringList items(frmAPOthers &w)
    {
        QStringList out;
        for (qint16 r = 1; r < w.grdVoucher->Rows(); ++r) {
            QStringList cells{w.grdVoucher->GetText(r, 1)};
            for (qint16 c = 3; c <= 6; ++c)
                cells << module1::Value(w.grdVoucher->GetText(r, c)).toFixed(2);
            out << cells.join(u'|');
        }
        return out;
    }
    QString books()
    {
        return table(QStringLiteral("SELECT (SELECT COUNT(*) FROM AP) || '|' || (SELECT COUNT(*) FROM APDT) || '|' || "
                                    "(SELECT COUNT(*) FROM INVOICE) || '|' || (SELECT COUNT(*) FROM APOTHERS) || '|' || "
                                    "(SELECT COUNT(*) FROM VAT) || '|' || (SELECT COUNT(*) FROM tbAuditLog)"));
    }
};

TEST_F(APOthersVoucher, ChoosingThePairLocksItAndANewNumberListsTheOpenItems)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Data Entry"));
    EXPECT_EQ(w->lblFormName->text(), QStringLiteral("lblFormName"));
    EXPECT_FALSE(w->fraInvoice->isEnabled());
    EXPECT_FALSE(w->fraEntry->isEnabled());
    ASSERT_EQ(w->cboAccounts->count(), 2);
    EXPECT_EQ(w->AccountList, (QStringList{QStringLiteral("2020"), QStringLiteral("2030")}));
    EXPECT_EQ(w->VendorList, (QStringList{QStringLiteral("V010"), QStringLiteral("V020")}));

    ui.expectBox(QStringLiteral("There is no Account Specified!"));
    w->cmdLock_Click();
    EXPECT_TRUE(ui.done());
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("MESSAGE"));
    EXPECT_TRUE(w->cboAccounts->isEnabled());

    // Enter on the first line does nothing; the button locks it.
    w->cboAccounts->setCurrentIndex(0);
    w->cboAccounts_Enter();
    EXPECT_TRUE(w->cboAccounts->isEnabled());
    start(*w, QStringLiteral("12"));
    EXPECT_FALSE(w->cboAccounts->isEnabled());
    EXPECT_EQ(w->lblFormName->text(), QStringLiteral("ACCRUED UTILITIES"));
    EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V010"));
    EXPECT_EQ(w->txtPayee->text(), QStringLiteral("CITY POWER CO"));
    EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("000012"));
    EXPECT_EQ(w->TransType, QStringLiteral("NEW"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("New Voucher"));
    // The cancelled batch and the other account's credit are not items; the
    // two lines of one batch make one item.
    EXPECT_EQ(items(*w), (QStringList{QStringLiteral("JV JV-101|1000.00|1000.00|0.00|1000.00"),
                                      QStringLiteral("CR CR-201|500.00|500.00|0.00|500.00"),
                                      QStringLiteral("CD CV-301|250.00|250.00|0.00|250.00")}));
    EXPECT_EQ(w->grdVoucher->Rows(), 4);
    EXPECT_EQ(w->grdVoucher->GetText(1, 7), QStringLiteral("JV"));
    EXPECT_EQ(w->grdVoucher->GetText(1, 8), QStringLiteral("JV-101"));

    // The type and terms follow the vendor once the number is new.
    EXPECT_EQ(w->cboType->currentIndex(), 0);
    payTwoItems(*w);
    EXPECT_EQ(w->cboType->currentText(), QStringLiteral("NON TRADE"));
    EXPECT_EQ(w->cboTerms->currentText(), QStringLiteral("30 DAYS"));
    EXPECT_EQ(module1::Value(w->grdVoucher->GetText(1, 6)).toFixed(2), QStringLiteral("400.00"));
    EXPECT_EQ(module1::Value(w->lblTotInvoice->text()).toFixed(2), QStringLiteral("1100.00"));
    EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("1100.00"));
    // The journal proposes the debit to the account and the credit to the vouchers payable.
    EXPECT_EQ(w->grdAccounts->GetText(1, 1), QStringLiteral("2020"));
    EXPECT_EQ(w->grdAccounts->GetText(1, 2), QStringLiteral("ACCRUED UTILITIES"));
    EXPECT_EQ(module1::Value(w->grdAccounts->GetText(1, 3)).toFixed(2), QStringLiteral("1100.00"));
    EXPECT_EQ(w->grdAccounts->GetText(2, 1), QStringLiteral("2010"));
    EXPECT_EQ(module1::Value(w->grdAccounts->GetText(2, 4)).toFixed(2), QStringLiteral("1100.00"));
    EXPECT_EQ(module1::Value(w->txtDifference->text()).toFixed(2), QStringLiteral("0.00"));
    EXPECT_EQ(w->APVAcctAmount().toFixed(2), QStringLiteral("1100.00"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APOthersVoucher, ASoundVoucherWritesEveryTableAndTheNextOneSeesTheLowerBalance)
{
    auto w = open();
    start(*w, QStringLiteral("12"));
    payTwoItems(*w);
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(ui.boxes().empty());

    EXPECT_EQ(table(QStringLiteral("SELECT Voucher || '|' || VendorID || '|' || Payee || '|' || VoucherDate || '|' || "
                                   "DueDate || '|' || Amount || '|' || Period || '|' || Trade || '|' || TermsID || '|' "
                                   "|| APType || '|' || Others || '|' || Acct || '|' || Encoder FROM AP")),
              QStringLiteral("000012|V010|CITY POWER CO|2026-03-10|2026-04-09|11000000|202603|1|30|2|1|2020|E01"));
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(SeqNo || ':' || Acct || ':' || Debit || ':' || Credit, ',') FROM "
                                   "(SELECT * FROM APDT ORDER BY SeqNo)")),
              QStringLiteral("1:2020:11000000:0,2:2010:0:11000000"));
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(SeqNo || ':' || Invoice || ':' || RR || ':' || InvDate || ':' || "
                                   "Amount || ':' || VendorID || ':' || Period || ':' || Source, ',') FROM "
                                   "(SELECT * FROM INVOICE ORDER BY SeqNo)")),
              QStringLiteral("1:JV JV-101::2026-03-02:6000000:V010:202603:AP,"
                             "2:CR CR-201::2026-03-04:5000000:V010:202603:AP"));
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(SEQNO || ':' || ACCT || ':' || BATCHTYPE || ':' || BATCHNUM || ':' "
                                   "|| BATCHDATE || ':' || DEBIT || ':' || CREDIT || ':' || VOUCHER, ',') FROM "
                                   "(SELECT * FROM APOTHERS ORDER BY SEQNO)")),
              QStringLiteral("1:2020:JV:JV-101:2026-03-02:6000000:0:000012,2:2020:CR:CR-201:2026-03-04:5000000:0:000012"));
    EXPECT_EQ(table(QStringLiteral("SELECT VOUCHER || '|' || \"ROWID\" || '|' || GROSS || '|' || VRATE || '|' || VAT "
                                   "FROM VAT")),
              QStringLiteral("000012|4|11000000|0|0"));
    EXPECT_EQ(table(QStringLiteral("SELECT Module || '|' || Account || '|' || Document || '|' || Action FROM tbAuditLog")),
              QStringLiteral("AP|2020|000012|Added on AP Voucher : 000012"));
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Saved AP Voucher: 000012'")),
              QStringLiteral("1"));

    // Cleared for the next voucher of the same window, numbered on.
    EXPECT_TRUE(w->cboAccounts->isEnabled());
    EXPECT_FALSE(w->fraEntry->isEnabled());
    EXPECT_EQ(w->TransType, QString());
    EXPECT_EQ(w->tabVoucher->currentIndex(), 0);
    EXPECT_EQ(w->txtVoucher->text(), module1::GetPeriod(QDate::currentDate()) + QStringLiteral("0001"));
    EXPECT_FALSE(w->Changed);

    // The next voucher of the account sees what is left.
    start(*w, QStringLiteral("13"));
    EXPECT_EQ(items(*w), (QStringList{QStringLiteral("JV JV-101|1000.00|400.00|0.00|400.00"),
                                      QStringLiteral("CD CV-301|250.00|250.00|0.00|250.00")}));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APOthersVoucher, SaveRefusesInTheOrderOfItsChecksAndWritesNothing)
{
    struct Case {
        const char *name;
        std::function<void(orltest::TestDb &, frmAPOthers &)> spoil;
        const char *message;
    };
    const Case cases[] = {
        {"no account line", [](orltest::TestDb &, frmAPOthers &w) { w.grdAccounts->SetText(1, 1, QString()); },
         "Please check the Voucher Number and Account Entries! Any one of them should not be blank!"},
        {"number with a letter", [](orltest::TestDb &, frmAPOthers &w) { w.txtVoucher->setText(QStringLiteral("12A")); },
         "Invalid Voucher Number. "},
        {"number as a power", [](orltest::TestDb &, frmAPOthers &w) { w.txtVoucher->setText(QStringLiteral("1e5")); },
         "Invalid Voucher Number. "},
        {"no amount", [](orltest::TestDb &, frmAPOthers &w) { w.txtAmount->setText(QStringLiteral(" ")); },
         "Please enter Voucher Amount."},
        {"no vendor", [](orltest::TestDb &, frmAPOthers &w) { w.txtVendorID->clear(); }, "Please enter vendor code."},
        {"items unlike the amount", [](orltest::TestDb &, frmAPOthers &w) { w.txtAmount->setText(QStringLiteral("1000")); },
         "The total of invoices must be equal to the amount of the AP Voucher."},
        {"payables line unlike the amount",
         [](orltest::TestDb &, frmAPOthers &w) { w.grdAccounts->SetText(2, 4, QStringLiteral("1000")); },
         "The Account 2010 must be equal to Voucher Amount."},
        {"no payable type", [](orltest::TestDb &, frmAPOthers &w) { w.cboType->setCurrentIndex(0); },
         "Select the appropriate Payable Type for this voucher."},
        {"no terms", [](orltest::TestDb &, frmAPOthers &w) { w.cboTerms->setCurrentIndex(0); },
         "Select the Terms for this voucher."},
        {"journal apart",
         [](orltest::TestDb &, frmAPOthers &w) {
             w.grdAccounts->SetText(3, 1, QStringLiteral("5101"));
             w.grdAccounts->SetText(3, 3, QStringLiteral("5"));
         },
         "Total Debit and and Total Credit do not tally!"},
        {"closed month",
         [](orltest::TestDb &books, frmAPOthers &) {
             books.exec(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES ('202603', 'AP');"));
         },
         "This report month is already closed. Please use current date."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open();
        start(*w, QStringLiteral("12"));
        payTwoItems(*w);
        // The cell open on the journal is left before the fault is made: a
        // cell still open is accepted by the save, as it was shown.
        w->txtDescription->setFocus();
        QApplication::processEvents();
        c.spoil(db, *w);
        ui.expectBox(QString::fromLatin1(c.message));
        w->cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().text, QString::fromLatin1(c.message));
        EXPECT_EQ(books(), QStringLiteral("0|0|0|0|0|0"));
        EXPECT_EQ(w->TransType, QStringLiteral("NEW"));
    }
}

TEST_F(APOthersVoucher, AnExistingNumberIsRefusedOrEditedByWhatItIs)
{
    db.exec(QStringLiteral(
        "INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME SUPPLY');"
        "INSERT INTO AP (Voucher, VendorID, Amount, Others, Acct, Cancelled, Posted, Period) VALUES "
        "('000020', 'V001', 10000, 0, '2010', 0, 0, '202603'), ('000021', 'V020', 10000, 1, '2030', 0, 0, '202603'), "
        "('000022', 'V010', 10000, 1, '2020', 1, 1, '202603'), ('000023', 'V010', 10000, 1, '2020', 0, 1, '202603'), "
        "('000024', 'V010', 10000, 1, '2020', 1, 0, '202603'), ('000025', 'V010', 10000, 1, '2020', 0, 0, '202602');"
        "INSERT INTO GL (Period, BatchType) VALUES ('202602', 'AP');"
        "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('000021', 'CV-9', 10000);"));
    auto w = open();
    w->cboAccounts->setCurrentIndex(0);
    w->cmdLock_Click();
    const struct {
        const char *number;
        const char *message;
    } cases[] = {
        {"20", "Voucher was used for Accounts Payable Trade."},
        {"21", "Check has been prepared for the AP Voucher Number. You can no longer edit it."},
        {"22", "Voucher number was cancelled! Please enter another."},
        {"23", "Voucher number was already posted! Please enter another."},
        // A voucher of a closed month is neither edited nor redated.
        {"25", "This report month is already closed. The voucher can no longer be edited."},
    };
    for (const auto &c : cases) {
        w->txtVoucher->setText(QString::fromLatin1(c.number));
        ui.expectBox(QString::fromLatin1(c.message));
        bool cancel = false;
        w->txtVoucher_Validate(cancel);
        EXPECT_TRUE(cancel) << c.number;
        EXPECT_EQ(ui.boxes().back().text, QString::fromLatin1(c.message));
        EXPECT_EQ(w->TransType, QString()) << c.number;
    }
    // Another account's voucher names that account.
    db.exec(QStringLiteral("DELETE FROM APCDB;"));
    w->txtVoucher->setText(QStringLiteral("21"));
    ui.expectBox(QStringLiteral("Voucher was used for 2030 account."));
    bool cancel = false;
    w->txtVoucher_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APOthersVoucher, EditingAVoucherLoadsItAndSavesItAgainInPlace)
{
    auto w = open();
    start(*w, QStringLiteral("12"));
    payTwoItems(*w);
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done());

    w->cboAccounts->setCurrentIndex(0);
    w->cmdLock_Click();
    w->txtVoucher->setText(QStringLiteral("12"));
    ui.expectBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::No);
    bool cancel = false;
    w->txtVoucher_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(w->TransType, QString());

    ui.expectBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::Yes);
    cancel = false;
    w->txtVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w->TransType, QStringLiteral("EDIT"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Edit Voucher"));
    EXPECT_EQ(w->dtpInvDate->date(), QDate(2026, 3, 10));
    EXPECT_EQ(w->dtpDueDate->date(), QDate(2026, 4, 9));
    EXPECT_EQ(w->cboTerms->currentText(), QStringLiteral("30 DAYS"));
    EXPECT_EQ(w->cboType->currentText(), QStringLiteral("NON TRADE"));
    EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("1100.00"));
    EXPECT_EQ(w->grdAccounts->GetText(2, 1), QStringLiteral("2010"));
    EXPECT_EQ(module1::Value(w->txtCredits->text()).toFixed(2), QStringLiteral("1100.00"));
    // What this voucher pays comes back as its own.
    EXPECT_EQ(items(*w), (QStringList{QStringLiteral("JV JV-101|1000.00|1000.00|600.00|400.00"),
                                      QStringLiteral("CR CR-201|500.00|500.00|500.00|0.00"),
                                      QStringLiteral("CD CV-301|250.00|250.00|0.00|250.00")}));

    // Paying 100 less on the first item.
    enter(w->grdVoucher, 1, 5, QStringLiteral("500"));
    w->tabVoucher->setCurrentIndex(1);
    enter(w->grdAccounts, 1, 3, QStringLiteral("1000"));
    enter(w->grdAccounts, 2, 4, QStringLiteral("1000"));
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    w->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) || '|' || SUM(Amount) FROM AP")), QStringLiteral("1|10000000"));
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(BATCHNUM || ':' || DEBIT, ',') FROM "
                                   "(SELECT * FROM APOTHERS ORDER BY SEQNO)")),
              QStringLiteral("JV-101:5000000,CR-201:5000000"));
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) || '|' || SUM(Amount) FROM INVOICE")), QStringLiteral("2|10000000"));
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM VAT")), QStringLiteral("1"));
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(Action, ',') FROM (SELECT Action FROM tbAuditLog ORDER BY 1)")),
              QStringLiteral("Added on AP Voucher : 000012,Edited on AP Voucher : 000012"));
}

// Two workstations open the same voucher: the copy older than the other's
// save is refused, and the window keeps what was typed in it.
TEST_F(APOthersVoucher, AnOlderCopyDoesNotReplaceALaterSave)
{
    {
        auto w = open();
        start(*w, QStringLiteral("12"));
        payTwoItems(*w);
        w->cmdOption0_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    auto a = open(), b = open();
    for (frmAPOthers *w : {a.get(), b.get()}) {
        w->cboAccounts->setCurrentIndex(0);
        w->cmdLock_Click();
        w->txtVoucher->setText(QStringLiteral("12"));
        ui.expectBox(QStringLiteral("Voucher number already exists. Do you wish to edit?"), orl::forms::Yes);
        bool cancel = false;
        w->txtVoucher_Validate(cancel);
        ASSERT_FALSE(cancel);
    }
    b->txtDescription->setText(QStringLiteral("Saved at B"));
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    b->cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    a->txtDescription->setText(QStringLiteral("Saved at A"));
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral(" was saved at another workstation since you opened it. Nothing was saved; open it again."));
    a->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT Particular FROM AP")), QStringLiteral("Saved at B"));
    EXPECT_EQ(a->txtDescription->text(), QStringLiteral("Saved at A"));
    EXPECT_FALSE(ui.programEnded());
}

TEST_F(APOthersVoucher, TheSaveChecksTheNumberAgainOnTheBooksAsTheyAre)
{
    // A number proposed or typed and never left, taken meanwhile by a posted
    // voucher of the account, is not replaced.
    auto w = open();
    start(*w, QStringLiteral("12"));
    payTwoItems(*w);
    db.exec(QStringLiteral("INSERT INTO AP (Voucher, Amount, Others, Acct, Posted, Period) VALUES "
                           "('000012', 50000, 1, '2020', 1, '202603');"));
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Voucher number was already posted! Please enter another."));
    w->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(books(), QStringLiteral("1|0|0|0|0|0"));
    EXPECT_EQ(table(QStringLiteral("SELECT Amount || '|' || Posted FROM AP")), QStringLiteral("50000|1"));
    // The window keeps the voucher.
    EXPECT_EQ(w->TransType, QStringLiteral("NEW"));
    EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("1100.00"));
}

TEST_F(APOthersVoucher, TheProposalSkipsNumbersAlreadyInTheBooks)
{
    auto w = open();
    w->dtpInvDate->setDate(QDate(2026, 3, 10));
    struct Case {
        const char *name, *sw, *sysVoucher, *books, *expected;
    };
    const Case cases[] = {
        {"first of the period", "0", "0", "", "2026030001"},
        {"highest digits-only number plus one", "0", "0",
         "('2026030009', '202603'), ('X2026039999', '202603'), ('2026040001', '202604')", "2026030010"},
        {"a number of another period is skipped", "0", "0", "('2026030001', '202603'), ('2026030002', '202604')",
         "2026030003"},
        {"counter padded", "1", "12", "", "000012"},
        {"counter of seven digits", "1", "1234567", "", "1234567"},
        {"counter already used", "1", "12", "('000012', '202603'), ('000013', '202601')", "000014"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM AP;"));
        if (*c.books)
            db.exec(QStringLiteral("INSERT INTO AP (Voucher, Period) VALUES %1;").arg(QString::fromLatin1(c.books)));
        db.cn().Execute(QStringLiteral("UPDATE SYS SET Voucher = ?"), {QString::fromLatin1(c.sysVoucher)});
        module1::sw_APVNo = QString::fromLatin1(c.sw);
        w->txtVoucher->setText(QStringLiteral("unchanged"));
        w->GetNextVoucher();
        EXPECT_EQ(w->txtVoucher->text(), QString::fromLatin1(c.expected));
    }
    module1::sw_APVNo = QStringLiteral("9");
    w->GetNextVoucher();
    EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("000014"));
}

TEST_F(APOthersVoucher, IgnoreAndCloseAskOnceAnythingChangedAndNoKeepsTheVoucher)
{
    auto w = open();
    // Nothing typed: Close leaves at once, without a log line.
    w->cmdOption2_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")), QStringLiteral("0"));

    w = open();
    start(*w, QStringLiteral("12"));
    enter(w->grdVoucher, 1, 5, QStringLiteral("600"));
    ASSERT_TRUE(w->Changed);
    const QString ask = QStringLiteral("Changes will be ignored! Do you wish to proceed?");
    ui.expectBox(ask, orl::forms::No);
    w->cmdOption1_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("600.00"));
    ui.expectBox(ask, orl::forms::No);
    w->close();
    EXPECT_TRUE(w->isVisible());
    ui.expectBox(ask, orl::forms::No);
    w->cmdOption2_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning!"));
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")), QStringLiteral("0"));

    ui.expectBox(ask, orl::forms::Yes);
    w->cmdOption1_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->cboAccounts->isEnabled());
    EXPECT_EQ(w->grdVoucher->GetText(1, 1), QString());
    EXPECT_FALSE(w->txtVoucher->text().isEmpty());
    EXPECT_EQ(table(QStringLiteral("SELECT Activity FROM tbUserLogs")),
              QStringLiteral("Ignore changes in AP Others Data Entry"));

    w->cmdOption4_Click();
    ui.expectBox(ask, orl::forms::Yes);
    w->cmdOption2_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Exit AP - Others Data Entry'")),
              QStringLiteral("1"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APOthersVoucher, DeleteRowTakesTheLineOutOfTheTotals)
{
    auto w = open();
    start(*w, QStringLiteral("12"));
    payTwoItems(*w);
    enter(w->grdAccounts, 3, 1, QStringLiteral("5101"));
    enter(w->grdAccounts, 3, 3, QStringLiteral("40"));
    EXPECT_EQ(module1::Value(w->txtDifference->text()).toFixed(2), QStringLiteral("40.00"));
    w->grdAccounts->setRow(3);
    ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::Yes);
    w->cmdOption3_Click();
    EXPECT_EQ(module1::Value(w->txtDifference->text()).toFixed(2), QStringLiteral("0.00"));
    EXPECT_EQ(module1::Value(w->txtDebits->text()).toFixed(2), QStringLiteral("1100.00"));
    // On the References tab the button does nothing.
    w->tabVoucher->setCurrentIndex(0);
    w->cmdOption3_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APOthersVoucher, DatesAndAmountsReadBackTheSameUnderEveryLocale)
{
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        SCOPED_TRACE(locale);
        orltest::LocaleScope scope(locale);
        db.exec(QStringLiteral("DELETE FROM AP; DELETE FROM APDT; DELETE FROM INVOICE; DELETE FROM APOTHERS; "
                               "DELETE FROM VAT;"));
        auto w = open();
        start(*w, QStringLiteral("12"));
        // Within the item's 1,000.00 left.
        enter(w->grdVoucher, 1, 5, QStringLiteral("987.5"));
        w->cmdLock_Click();
        w->dtpInvDate_Validate();
        w->cboTerms_Validate();
        w->tabVoucher->setCurrentIndex(1);
        w->cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(table(QStringLiteral("SELECT VoucherDate || '|' || DueDate || '|' || Amount FROM AP")),
                  QStringLiteral("2026-03-10|2026-04-09|9875000"));
        EXPECT_EQ(table(QStringLiteral("SELECT InvDate || '|' || Amount FROM INVOICE")),
                  QStringLiteral("2026-03-02|9875000"));
        EXPECT_EQ(table(QStringLiteral("SELECT BATCHDATE || '|' || DEBIT FROM APOTHERS")),
                  QStringLiteral("2026-03-02|9875000"));
        EXPECT_EQ(table(QStringLiteral("SELECT group_concat(Debit || '/' || Credit, ',') FROM APDT")),
                  QStringLiteral("9875000/0,0/9875000"));
    }
}

TEST_F(APOthersVoucher, ScreenThreeOpenItemsAndTheirJournal)
{
    auto w = open();
    start(*w, QStringLiteral("12"));
    enter(w->grdVoucher, 1, 5, QStringLiteral("600"));
    enter(w->grdVoucher, 2, 5, QStringLiteral("500"));
    enter(w->grdVoucher, 3, 5, QStringLiteral("250"));
    w->cmdLock_Click();
    w->dtpInvDate_Validate();
    w->cboTerms_Validate();
    orltest::expectDrawn(w.get(), QStringLiteral("ap-others-items"));
    w->tabVoucher->setCurrentIndex(1);
    QApplication::processEvents();
    orltest::expectDrawn(w.get(), QStringLiteral("ap-others-journal"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}


// ---- Against another workstation and a closed month ------------------------------
// Each save reads again, inside its transaction, what it relies on, refuses
// naming what changed, shows the refusal once the books are let go, and
// writes nothing.


// Message boxes answered from the queue, each noting whether the program's
// connection still held a transaction, and so the books' write lock, while
// it waited for the user.
class WatchingDriver : public orltest::UiDriver {
public:
    int messageBox(const QString &text, int buttons, orl::forms::Icon icon, const QString &title) override
    {
        held.push_back(module1::Connection && module1::Connection->transactionDepth() > 0);
        return UiDriver::messageBox(text, buttons, icon, title);
    }
    std::vector<bool> held;
};

// Several statements run by the other workstation, one after the other.
void runOn(orl::db::Connection &cn, const char *script)
{
    for (const QString &s : QString::fromLatin1(script).split(u';', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            cn.Execute(s.trimmed());
}

class APOthersMeanwhile : public orltest_ap_others::APOthersTest {
protected:
    std::unique_ptr<frmAPOthers> open(const QString &number)
    {
        auto w = std::make_unique<frmAPOthers>();
        w->Form_Load();
        w->resize(1100, 700);
        w->show();
        QApplication::processEvents();
        w->cboAccounts->setCurrentIndex(0);
        w->cmdLock_Click();
        w->dtpInvDate->setDate(QDate(2026, 3, 10));
        w->txtVoucher->setText(number);
        bool cancel = false;
        w->txtVoucher_Validate(cancel);
        EXPECT_FALSE(cancel);
        return w;
    }
    void finish(frmAPOthers &w)
    {
        w.cmdLock_Click();
        w.dtpInvDate_Validate();
        w.cboTerms_Validate();
        w.tabVoucher->setCurrentIndex(1);
    }
    QString books()
    {
        return table(QStringLiteral("SELECT (SELECT COUNT(*) FROM AP) || '|' || (SELECT COUNT(*) FROM APDT) || '|' || "
                                    "(SELECT COUNT(*) FROM INVOICE) || '|' || (SELECT COALESCE(SUM(DEBIT), 0) FROM "
                                    "APOTHERS) || '|' || (SELECT COUNT(*) FROM VAT) || '|' || "
                                    "(SELECT COUNT(*) FROM tbUserLogs)"));
    }
    WatchingDriver watch;
};

TEST_F(APOthersMeanwhile, AnItemIsSettledUpToWhatIsLeftOfIt)
{
    struct Case {
        const char *what, *other, *typed, *cellMessage, *saveMessage, *after;
    };
    const Case cases[] = {
        // JV-101 has 1,000.00 open.
        {"more than the item", "", "1500", "Amount to Pay should not be greater than Voucher Balance.", nullptr,
         "0|0|0|0|0|0"},
        {"all of it", "", "1000", nullptr, nullptr, "1|2|1|10000000|1|1"},
        // Another workstation settles 600.00 of it after the list was loaded.
        {"taken meanwhile",
         "INSERT INTO AP (Voucher, VendorID, Amount, Others, Acct, Cancelled, Posted, Period) VALUES "
         "('000099', 'V010', 6000000, 1, '2020', 0, 0, '202603');"
         "INSERT INTO APOTHERS (ACCT, BATCHTYPE, BATCHNUM, DEBIT, CREDIT, VOUCHER, SEQNO) VALUES "
         "('2020', 'JV', 'JV-101', 6000000, 0, '000099', 1)",
         "1000", nullptr, "Item JV JV-101 is open for 400.00, less than the 1,000.00 to pay. Nothing was saved.",
         "1|0|0|6000000|0|0"},
    };
    orltest::LocaleScope scope("en_US");
    orl::db::Connection other(QStringLiteral("orl-apo-other"));
    db.openAnother(other);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM AP; DELETE FROM APDT; DELETE FROM INVOICE; DELETE FROM APOTHERS; "
                               "DELETE FROM VAT; DELETE FROM tbUserLogs;"));
        auto w = open(QStringLiteral("12"));
        ASSERT_EQ(w->grdVoucher->GetText(1, 1), QStringLiteral("JV JV-101"));
        if (c.cellMessage)
            watch.expectBox(QString::fromLatin1(c.cellMessage));
        enter(w->grdVoucher, 1, 5, QString::fromLatin1(c.typed));
        EXPECT_TRUE(watch.done()) << watch.pending().toStdString();
        if (c.cellMessage) {
            // The cell keeps nothing it refused; the entry stays open on it.
            EXPECT_TRUE(module1::Value(w->grdVoucher->GetText(1, 5)).isZero());
            EXPECT_EQ(books(), QString::fromLatin1(c.after));
            continue;
        }
        finish(*w);
        runOn(other, c.other);
        if (c.saveMessage)
            watch.expectBox(QString::fromLatin1(c.saveMessage));
        watch.held.clear();
        w->cmdOption0_Click();
        EXPECT_TRUE(watch.done()) << watch.pending().toStdString();
        if (c.saveMessage) {
            ASSERT_FALSE(watch.held.empty());
            EXPECT_FALSE(watch.held.back()) << "the refusal was shown while the books were held";
        }
        EXPECT_EQ(books(), QString::fromLatin1(c.after));
    }
}


} // namespace orltest_test_ap_others_voucher
