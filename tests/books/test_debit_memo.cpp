// The debit memo window: a vendor's open vouchers and the amount gate, the
// withholding line's arithmetic, the page steps that carry the amounts, the
// invoice checks, the save's refusals and what it writes, a failure that
// leaves nothing, and opening a saved memo again by its number.
#include "books/disbursements/frmDebitMemo.h"
#include "controls/Formats.h"
#include "controls/SearchListing.h"
#include "controls/ctlGrid.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"
#include "books/GridKeys.h"
#include "books/test_cdb_other_workstation.h"
#include "support/RefusedWrite.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_test_debit_memo {

using orl::forms::Icon;

// Drives the debit memo window the way a user does, over a small set of books, and reads the
// result back with SQL. A test usually starts from newMemo or payBoth, changes something, clicks
// Save and compares books() before and after. Expected message boxes are queued on the UiDriver
// before the step that raises them, and ui.done() then tells whether they came. Pages are entered
// in the order vouchers, withholding, invoices, accounts, because each one takes its figures from
// those before it.
const char *const kBooks = R"SQL(
INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES
  ('2010', 'VOUCHERS PAYABLE - TRADE', 'LIAB', 0), ('2020', 'VOUCHERS PAYABLE - NON-TRADE', 'LIAB', 0),
  ('2150', 'WITHHOLDING TAX PAYABLE', 'LIAB', 0), ('1020', 'CASH IN BANK', 'ASSET', 0),
  ('5101', 'BANK CHARGES', 'EXPENSE', 1), ('1010', 'CASH ON HAND', 'ASSET', 0);
INSERT INTO BANK (BankId, Description, Acct, CheckNo) VALUES (1, 'METRO BANK', '1020', 100);
INSERT INTO VEND (VendorID, Company, Active, WTXRate, VatRate) VALUES
  ('V001', 'ACME SUPPLY', 1, 2, 12), ('V002', 'BETA TRADING', 1, 0, 0), ('V003', 'OLD SUPPLIER', 0, 0, 0),
  ('BIR', 'BUREAU OF INTERNAL REVENUE', 1, 0, 0);
UPDATE SYS SET APAcct = '2010', apnontrade = '2020', WTax = '2150', CSHAcct = '1010', DebitMemo = '4';
INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Trade, Cancelled, Particular) VALUES
  ('AP1', 'V001', 'ACME SUPPLY', '2026-03-01', 100000000, '2010', 1, 0, 'GAUZE'),
  ('AP2', 'V001', 'ACME SUPPLY', '2026-03-02', 5000000, '2020', 0, 0, 'REPAIRS'),
  ('AP3', 'V001', 'ACME SUPPLY', '2026-03-03', 0, '2010', 1, 0, NULL);
)SQL";

// Each test gets a new fixture, so the books start from the same rows and the first memo saved
// gets the same number.
class DebitMemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The module1 values are globals and outlive a test, so they are cleared before this
        // test's own are set.
        module1::ResetGlobalVariables();
        // Amounts are in ten-thousandths: AP1 is open at 10,000.00 under trade account 2010, AP2
        // at 500.00 under non-trade account 2020. SYS.DebitMemo stands at 4, which is why the
        // first memo saved is DM000005. V001's rates of 2 and 12 lead to the tax figures expected
        // further down.
        db.exec(QString::fromLatin1(kBooks));
        // These four codes have to match the accounts in the SYS row and on the AP rows, as the
        // journal lines and the payable checks of the save are expected under them.
        module1::APAcct = QStringLiteral("2010");
        module1::apnontrade = QStringLiteral("2020");
        module1::WTax = QStringLiteral("2150");
        module1::CSHAcct = QStringLiteral("1010");
        // With "0" a vendor without open vouchers is refused; the tests that need such a vendor
        // set "1".
        module1::sw_wDirect = QStringLiteral("0");
        // With "0" the particulars name the vouchers paid; with "1" they take the vouchers' own
        // text.
        module1::sw_ChkPrint = QStringLiteral("0");
        // Save stores this code as the memo's Encoder.
        module1::EmployeeCode = QStringLiteral("E01");
    }
    std::unique_ptr<frmDebitMemo> open()
    {
        // Form_Load is called by hand because the window is not shown here. The caller owns the
        // window, and several can be open at once.
        auto w = std::make_unique<frmDebitMemo>();
        w->Form_Load();
        return w;
    }
    // A cell's entry handed to the window as the grid hands it; false when refused.
    static bool enter(ctlGrid *g, qint16 row, qint16 col, const QString &text)
    {
        // The signals below carry no position, so the handlers have to find the current cell
        // already set.
        g->setRow(row);
        g->setCol(col);
        bool cancel = false;
        emit g->EnterCell(cancel);
        // Taking the focus can make the window propose an amount for the cell, so the text is put
        // in only afterwards and replaces the proposal.
        emit g->FocusEntry();
        g->setTextEntry(text);
        // An empty entry skips the validation but is still stored and followed by AfterValidate.
        // Tests use this to clear a payee's code.
        if (!text.trimmed().isEmpty())
            emit g->ValidateEntry(cancel);
        // A refused entry leaves the cell as it was while its text stays in the entry box, where a
        // later change of page can meet it again.
        if (cancel)
            return false;
        // Stores what the entry box holds after validation rather than the argument, so that a
        // change made by a handler reaches the cell.
        g->SetText(row, col, g->TextEntry());
        emit g->AfterValidate();
        return true;
    }
    // A click on Save.
    static void save(frmDebitMemo &w)
    {
        w.cmdOption0->click();
    }
    // Reads the shown text back into an amount and writes it with two decimals, so that a
    // comparison does not depend on the locale's separators.
    static QString money(const QString &text) { return module1::Value(text).toFixed(2); }
    // "NEW" taken, then the vendor.
    // `document`: a number typed into the Document # box instead, its silent
    // refusal left behind.
    std::unique_ptr<frmDebitMemo> newMemo(const char *vendor = "V001", const char *document = nullptr)
    {
        auto w = open();
        bool cancel = false;
        // The vendor is still entered after the refusal, which gives a filled memo whose number
        // was not accepted. Save has to catch that on its own.
        if (document) {
            w->txtCVNO->setText(QString::fromLatin1(document));
            w->txtCVNO_Validate(cancel);
            EXPECT_TRUE(cancel);
            cancel = false;
        } else {
            w->txtCVNO_Validate(cancel);
            EXPECT_FALSE(cancel);
        }
        w->txtVendorID->setText(QString::fromLatin1(vendor));
        w->txtVendorID_Validate(cancel);
        EXPECT_FALSE(cancel);
        return w;
    }
    // Stands in for picking from the bank listing. Save checks the text and the id separately
    // ("Bank Account is blank." and "Please select a bank."), so both are needed, and the account
    // is what the journal credits.
    static void chooseBank(frmDebitMemo &w)
    {
        w.SelectedBankId = 1;
        w.SelectedBankAcct = QStringLiteral("1020");
        w.txtBank->setText(QStringLiteral("METRO BANK"));
    }
    // A memo of V001 paying 10,000.00 on AP1 and 200.00 on AP2, 2 % withheld
    // on the gross after VAT (182.14), its amount what is left to pay, so
    // that its journal balances.
    std::unique_ptr<frmDebitMemo> payBoth(const char *document = nullptr)
    {
        auto w = newMemo("V001", document);
        // The tax comes from the sum of both payments: 10,200.00 / 1.12 = 9,107.14, of which 2 %
        // is 182.14. That leaves 10,017.86 to pay, 100178600 as stored.
        EXPECT_TRUE(enter(w->grdVoucher, 1, 7, QStringLiteral("10000")));
        EXPECT_TRUE(enter(w->grdVoucher, 2, 7, QStringLiteral("200")));
        chooseBank(*w);
        // Entering the withholding page computes its line and entering the invoice page takes over
        // the net amount, so neither step can be skipped or swapped.
        w->tabVoucher->setCurrentIndex(frmDebitMemo::TabWTax);
        w->tabVoucher->setCurrentIndex(frmDebitMemo::TabInvoice);
        EXPECT_TRUE(enter(w->grdInvoice, 1, 1, QStringLiteral("1001")));
        EXPECT_EQ(money(w->grdInvoice->GetText(1, 5)), QStringLiteral("10017.86"));
        // The amount has to be corrected before the accounts page builds the journal, so that the
        // bank is credited with the net. Debits of 10,000.00 + 200.00 then equal credits of 182.14
        // + 10,017.86.
        w->txtCVAmount->setText(module1::FormatAmount(orl::Money::fromRaw(100178600)));
        w->tabVoucher->setCurrentIndex(frmDebitMemo::TabAccounts);
        return w;
    }
    // A second withholding line under another payee (V002, 1 % of 1,234.56
    // at 12 % VAT), the first one without tax.
    void secondPayee(frmDebitMemo &w)
    {
        w.tabVoucher->setCurrentIndex(frmDebitMemo::TabWTax);
        // A rate of 0 leaves the first line without tax, so only the second one counts: 1,234.56 /
        // 1.12 = 1,102.29, and 1 % of that is 11.02.
        EXPECT_TRUE(enter(w.grdWTax, 1, 4, QStringLiteral("0")));
        w.grdWTax->setRows(3);
        w.grdWTax->SetText(2, 1, QStringLiteral("V002"));
        w.grdWTax->SetText(2, 2, QStringLiteral("BETA TRADING"));
        // The VAT rate goes in before the amount and the tax rate, because the line is computed as
        // those are entered.
        w.grdWTax->SetText(2, 7, QStringLiteral("12"));
        EXPECT_TRUE(enter(w.grdWTax, 2, 3, QStringLiteral("1234.56")));
        EXPECT_TRUE(enter(w.grdWTax, 2, 4, QStringLiteral("1")));
    }
    QString one(const char *sql) { return db.scalar(QString::fromLatin1(sql)); }
    // What a save writes, as one text.
    QString books()
    {
        // The parts are memos, voucher payments, journal lines, invoices, withholding lines, audit
        // rows, payable links and the SYS counter, in that order. Apart from the counter they are
        // row counts, so a changed value in an existing row does not show here and has to be
        // compared separately.
        return one("SELECT (SELECT COUNT(*) FROM CDB) || '|' || (SELECT COUNT(*) FROM APCDB) || '|' || "
                   "(SELECT COUNT(*) FROM CDBDT) || '|' || (SELECT COUNT(*) FROM INVOICE) || '|' || "
                   "(SELECT COUNT(*) FROM WTax) || '|' || (SELECT COUNT(*) FROM tbAuditLog) || '|' || "
                   "(SELECT COUNT(*) FROM tbVouchersPayable) || '|' || (SELECT DebitMemo FROM SYS)");
    }

    // The database is declared first and therefore destroyed last.
    orltest::TestDb db;
    orltest::UiDriver ui;
};

TEST_F(DebitMemo, OpensOnANewMemoAndClosesOnlyAfterYes)
{
    // Nothing has been typed into this window, yet closing it asks first: a window just opened
    // already holds a memo in preparation.
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Debit Memo"));
    EXPECT_EQ(w->txtCVNO->text(), QStringLiteral("NEW"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("New Voucher"));
    EXPECT_EQ(w->txtCVAmount->text(), module1::FormatAmount(orl::Money()));
    EXPECT_EQ(w->dtpCVDate->date(), QDate::currentDate());
    EXPECT_TRUE(orl::forms::hasWindow(QStringLiteral("frmDebitMemo")));

    const QString ask = QStringLiteral("Changes will not be saved. Do you want to ignore the changes and close this window?");
    ui.expectBox(ask, orl::forms::No);
    w->cmdOption2_Click();
    // The second button, No, is the default, so that a stray Enter keeps the entries.
    EXPECT_EQ(ui.boxes().back().buttons, orl::forms::YesNo | orl::forms::DefaultButton2);
    // Answering No leaves no trace in the user log; only the Yes below adds a row.
    EXPECT_EQ(one("SELECT COUNT(*) FROM tbUserLogs"), QStringLiteral("0"));
    ui.expectBox(ask, orl::forms::Yes);
    w->cmdOption2_Click();
    EXPECT_EQ(one("SELECT group_concat(Activity) FROM tbUserLogs"), QStringLiteral("Ignore changes in Debit Memo"));

    // Ignore asks, clears and then has nothing left to ignore.
    auto v = newMemo();
    ui.expectBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes?"), orl::forms::Yes);
    v->cmdOption1_Click();
    EXPECT_TRUE(v->TransType.isEmpty());
    EXPECT_TRUE(v->txtVendorID->text().isEmpty());
    EXPECT_EQ(v->txtCVNO->text(), QStringLiteral("NEW"));
    // No box is queued for these two calls. The first Ignore emptied TransType, so neither a
    // second Ignore nor closing the window has a question to ask.
    v->cmdOption1_Click();
    v->cmdOption2_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DebitMemo, TheAmountBoxTakesNumbersOnly)
{
    struct Case {
        const char *typed, *shown;
        bool refused;
    };
    // A refused text stays in the box to be corrected. An empty box counts as zero, and an
    // accepted number is rewritten with separators and two decimals.
    const Case cases[] = {{"12a", "12a", true}, {"", "0.00", false}, {"1234.5", "1,234.50", false}};
    auto w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.refused)
            ui.expectBox(QStringLiteral("Invalid amount!"));
        w->txtCVAmount->setText(QString::fromLatin1(c.typed));
        bool cancel = false;
        w->txtCVAmount_Validate(cancel);
        EXPECT_EQ(cancel, c.refused);
        EXPECT_EQ(w->txtCVAmount->text(), QString::fromLatin1(c.shown));
        // An accepted amount is also shown as the invoice total, so that label is compared only in
        // the cases that pass.
        if (!c.refused) {
            EXPECT_EQ(w->lblTotInvoice->text(), QString::fromLatin1(c.shown));
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

TEST_F(DebitMemo, VendorLoadsItsOpenVouchersAndTheAmountToPayIsHeldToTheBalance)
{
    auto w = newMemo();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // AP3 has no amount: no line.
    ASSERT_EQ(w->grdVoucher->Rows(), 3);
    // Columns 1 and 9 are read together: trade voucher AP1 gives T and Y, non-trade AP2 gives NT
    // and N.
    EXPECT_EQ(w->grdVoucher->GetText(1, 1) + w->grdVoucher->GetText(1, 9), QStringLiteral("TY"));
    EXPECT_EQ(w->grdVoucher->GetText(2, 1) + w->grdVoucher->GetText(2, 9), QStringLiteral("NTN"));
    EXPECT_EQ(w->txtCVPayee->text(), QStringLiteral("ACME SUPPLY"));
    EXPECT_TRUE(w->fraVoucher->isEnabled());
    // At this point the line carries the vendor's own code and VAT rate. The code gives way to the
    // tax authority's when the withholding page is entered.
    EXPECT_EQ(w->grdWTax->GetText(1, 1) + u'|' + w->grdWTax->GetText(1, 7), QStringLiteral("V001|12"));

    // Line 1 proposes its balance, line 2 nothing; one cent over is refused.
    w->grdVoucher->setRow(1);
    w->grdVoucher->setCol(7);
    // Only the focus signal is sent, with nothing typed, so the amount that follows can come only
    // from the window's own proposal.
    emit w->grdVoucher->FocusEntry();
    EXPECT_EQ(money(w->grdVoucher->GetText(1, 7)), QStringLiteral("10000.00"));
    // AP2 is open at 500.00, so 500.01 is the smallest amount in cents that has to be refused.
    ui.expectBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"));
    EXPECT_FALSE(enter(w->grdVoucher, 2, 7, QStringLiteral("500.01")));
    EXPECT_TRUE(w->grdVoucher->GetText(2, 7).isEmpty());
    // The gate also keeps the last refused amount from leaving the page.
    ui.expectBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"));
    // 500.01 is still in the entry box, and changing the page checks it again. The window
    // therefore shows the same box once more and returns to the vouchers.
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabWTax);
    EXPECT_EQ(w->tabVoucher->currentIndex(), frmDebitMemo::TabVouchers);

    EXPECT_TRUE(enter(w->grdVoucher, 2, 7, QStringLiteral("500")));
    // The memo's amount is now 500.00 + 4,000.00 = 4,500.00, and AP1 keeps 10,000.00 - 4,000.00 =
    // 6,000.00. AP2 is paid to its full balance, so the particulars call one payment partial and
    // the other full.
    EXPECT_TRUE(enter(w->grdVoucher, 1, 7, QStringLiteral("4000")));
    EXPECT_EQ(money(w->txtCVAmount->text()), QStringLiteral("4500.00"));
    EXPECT_EQ(money(w->grdVoucher->GetText(1, 8)), QStringLiteral("6000.00"));
    EXPECT_EQ(w->txtCVParticular->text(),
              QStringLiteral("PARTIAL PAYMENT FOR APV NO. AP1; FULL PAYMENT FOR APV NO. AP2."));
    module1::sw_ChkPrint = QStringLiteral("1");
    // Paying nothing on AP1 takes it out of the particulars. What remains is AP2's own text,
    // because the switch no longer asks for voucher numbers.
    EXPECT_TRUE(enter(w->grdVoucher, 1, 7, QStringLiteral("0")));
    EXPECT_EQ(w->txtCVParticular->text(), QStringLiteral("REPAIRS."));
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    // A vendor without vouchers, and an inactive one, are refused.
    struct Case {
        const char *vendor, *wDirect, *box;
        bool refused;
    };
    // The same vendor is tried under both values of sw_wDirect. V003 has no vouchers either, but
    // the box speaks of its being inactive, so that check comes before the search for vouchers.
    // The voucher frame stays disabled even for the accepted vendor, who has nothing to list.
    const Case cases[] = {{"V002", "0", "No APVoucher to pay. Please enter another!", true},
                          {"V002", "1", "", false},
                          {"V003", "0", "OLD SUPPLIER (Code: V003) was set as INACTIVE.", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vendor);
        module1::sw_wDirect = QString::fromLatin1(c.wDirect);
        if (*c.box)
            ui.expectBox(QString::fromLatin1(c.box));
        w->txtVendorID->setText(QString::fromLatin1(c.vendor));
        bool cancel = false;
        w->txtVendorID_Validate(cancel);
        EXPECT_EQ(cancel, c.refused);
        EXPECT_FALSE(w->fraVoucher->isEnabled());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

TEST_F(DebitMemo, WithholdingLineCases)
{
    struct Case {
        const char *name, *amount, *rate, *vatRate, *inRate, *wheld, *incentives;
    };
    // With VAT, 10,000.00 / 1.12 x 2 % gives 178.57; an empty VAT rate and a rate of 0 both leave
    // the gross whole. 1.25 x 10 % is exactly 0.125 and rounds to 0.12, not 0.13. Incentives use
    // their own rate in column 9, so 1 % gives 100.00 although the tax rate is 0.
    const Case cases[] = {
        {"VAT taken out first", "10000", "2", "12", "", "178.57", "0.00"},
        {"no VAT rate", "10000", "2", "", "", "200.00", "0.00"},
        {"VAT rate 0", "10000", "2", "0", "", "200.00", "0.00"},
        {"a tie goes to the even cent", "1.25", "10", "", "", "0.12", "0.00"},
        {"incentives at their own rate", "10000", "0", "", "1", "0.00", "100.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // French uses a decimal comma, yet the rates and amounts typed here with a point have to
        // give the same results.
        for (const char *locale : {"en_US", "fr_FR"}) {
            orltest::LocaleScope scope(locale);
            auto w = open();
            // The totals leave out a line without a payee code, so the line needs one before its
            // sums are compared.
            w->grdWTax->SetText(1, 1, QStringLiteral("BIR"));
            // The VAT and incentive rates are set before the amount is entered, so that the
            // computation started by the entries finds them.
            w->grdWTax->SetText(1, 7, QString::fromLatin1(c.vatRate));
            w->grdWTax->SetText(1, 9, QString::fromLatin1(c.inRate));
            ASSERT_TRUE(enter(w->grdWTax, 1, 3, QString::fromLatin1(c.amount)));
            ASSERT_TRUE(enter(w->grdWTax, 1, 4, QString::fromLatin1(c.rate)));
            EXPECT_EQ(money(w->grdWTax->GetText(1, 5)), QString::fromLatin1(c.wheld)) << locale;
            EXPECT_EQ(money(w->grdWTax->GetText(1, 8)), QString::fromLatin1(c.incentives)) << locale;
            EXPECT_EQ(money(w->lblTotgross->text()), QString::fromLatin1(c.wheld)) << locale;
            EXPECT_EQ(w->RecomputeIncentives().toFixed(2), QString::fromLatin1(c.incentives));
        }
    }

    // A typed code recomputes nothing; a line without code counts nowhere.
    auto w = open();
    w->grdWTax->SetText(1, 1, QStringLiteral("BIR"));
    ASSERT_TRUE(enter(w->grdWTax, 1, 3, QStringLiteral("1000")));
    ASSERT_TRUE(enter(w->grdWTax, 1, 4, QStringLiteral("10")));
    // The new payee has a rate of 0 on the vendors' file, but the line keeps 1,000.00 x 10 % =
    // 100.00: changing the code does not bring in the vendor's rates.
    ASSERT_TRUE(enter(w->grdWTax, 1, 1, QStringLiteral("V002")));
    EXPECT_EQ(money(w->grdWTax->GetText(1, 5)), QStringLiteral("100.00"));
    EXPECT_EQ(w->RecomputeWheldAmt().toFixed(2), QStringLiteral("100.00"));
    ASSERT_TRUE(enter(w->grdWTax, 1, 1, QString()));
    // TotalTaxGross is a stored total, so it has to be computed again before it is read, whereas
    // RecomputeWheldAmt returns its sum directly.
    w->ComputeTaxGross();
    EXPECT_EQ(w->RecomputeWheldAmt().toFixed(2), QStringLiteral("0.00"));
    EXPECT_EQ(w->TotalTaxGross.toFixed(2), QStringLiteral("0.00"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DebitMemo, PageStepsCarryTheAmountsFromVouchersToTheJournal)
{
    auto w = newMemo();
    // Only AP1 is paid, so the figures below follow from a single 10,000.00.
    ASSERT_TRUE(enter(w->grdVoucher, 1, 7, QStringLiteral("10000")));
    chooseBank(*w);
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabWTax);
    // The tax authority is the line's payee; the line is computed at once.
    EXPECT_EQ(w->grdWTax->GetText(1, 1) + u'|' + w->grdWTax->GetText(1, 2),
              QStringLiteral("BIR|BUREAU OF INTERNAL REVENUE"));
    EXPECT_EQ(money(w->grdWTax->GetText(1, 3)), QStringLiteral("10000.00"));
    EXPECT_EQ(module1::Value(w->grdWTax->GetText(1, 4)).toPlain(), QStringLiteral("2"));
    EXPECT_EQ(money(w->grdWTax->GetText(1, 5)), QStringLiteral("178.57"));

    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabInvoice);
    // The invoice line is proposed net of tax: 10,000.00 - 178.57 = 9,821.43.
    EXPECT_EQ(money(w->grdInvoice->GetText(1, 5)), QStringLiteral("9821.43"));
    EXPECT_EQ(money(w->lblTotInvoice->text()), QStringLiteral("9821.43"));

    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabAccounts);
    QStringList lines;
    // Row 0 is the heading. Each line becomes "account debit/credit", with an empty side left
    // empty, so one comparison covers the accounts, their order and the side each amount stands
    // on.
    for (qint16 r = 1; r < w->grdAccounts->Rows(); ++r)
        lines << w->grdAccounts->GetText(r, 1) + u' ' + w->grdAccounts->GetText(r, 4) + u'/' +
                     w->grdAccounts->GetText(r, 5);
    const auto f = [](qint64 raw) { return module1::FormatAmount(orl::Money::fromRaw(raw)); };
    // As specified, the credits exceed the debits by the tax withheld until
    // the amount is corrected.
    EXPECT_EQ(lines, QStringList({QStringLiteral("2010 ") + f(100000000) + u'/', QStringLiteral("2150 /") + f(1785700),
                                  QStringLiteral("1020 /") + f(100000000)}));
    EXPECT_EQ(money(w->lblDR->text()) + u'|' + money(w->lblCR->text()), QStringLiteral("10000.00|10178.57"));
    // The automatic lines carry their accounts' hidden flags.
    EXPECT_EQ(w->grdAccounts->GetText(3, 6) + u'|' + w->grdAccounts->GetText(3, 7), QStringLiteral("0|CASH IN BANK"));

    // What the user typed into the line stays when the page is entered again.
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabWTax);
    // The vouchers still add up to 10,000.00, so 8,000.00 shows whether entering the page again
    // refills the line. The tax follows the typed amount: 8,000.00 / 1.12 x 2 % = 142.86.
    ASSERT_TRUE(enter(w->grdWTax, 1, 3, QStringLiteral("8000")));
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabVouchers);
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabWTax);
    EXPECT_EQ(money(w->grdWTax->GetText(1, 3)), QStringLiteral("8000.00"));
    EXPECT_EQ(money(w->grdWTax->GetText(1, 5)), QStringLiteral("142.86"));

    // Without vendor and payee no other page opens.
    auto e = open();
    // No number, vendor or payee was entered in this window, so the page change is undone and the
    // vouchers page stays in front.
    e->tabVoucher->setCurrentIndex(frmDebitMemo::TabAccounts);
    EXPECT_EQ(e->tabVoucher->currentIndex(), frmDebitMemo::TabVouchers);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(DebitMemo, InvoiceEntryChecks)
{
    // Both numbers already on file under AP1 belong to V001, the memo's vendor, while 556 belongs
    // to V002. Only a number used before by the same vendor is refused.
    db.exec(QStringLiteral("INSERT INTO INVOICE (APVoucher, VendorID, Invoice, PO, Source) VALUES "
                           "('AP1', 'V001', '555', '777', 'AP'), ('AP9', 'V002', '556', NULL, 'AP');"));
    auto w = newMemo();
    // The cases work on row 2, which needs three rows with the heading.
    w->grdInvoice->setRows(3);
    struct Case {
        const char *name;
        qint16 col;
        const char *text, *box;
    };
    // A case without a box has to be accepted. The length limit does not stop the text of 30
    // digits, although 26 characters with letters are refused. Accepted values stay in the row, so
    // the last case leaves 12.50 there for the total below.
    const Case cases[] = {
        {"invoice of another voucher", 1, "555", "Invoice number was already used by APV AP1."},
        {"invoice of another vendor", 1, "556", nullptr},
        {"PO of another voucher", 3, "777", "PO number was already used by APV AP1."},
        {"26 characters", 1, "INV-ABCDEFGHIJKLMNOPQRSTUV", "Please limit length to 25 chars."},
        {"18 characters", 1, "INV-ABCDEFGHIJKLMN", nullptr},
        {"30 digits", 1, "123456789012345678901234567890", nullptr},
        {"a date before 2000", 4, "12/31/1999", "Invalid date!"},
        {"not a date", 4, "soon", "Invalid date!"},
        {"signs alone", 5, "+-", "Invalid amount!"},
        {"an amount", 5, "12.5", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.box)
            ui.expectBox(QString::fromLatin1(c.box));
        EXPECT_EQ(enter(w->grdInvoice, 2, c.col, QString::fromLatin1(c.text)), c.box == nullptr);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // The first number fills the empty date with the memo's date.
    EXPECT_EQ(w->grdInvoice->GetText(2, 4), orl::controls::shortDate(w->dtpCVDate->date()));
    // SetText sends none of the entry signals, so the total has to be asked for. It adds the 12.50
    // left in row 2: 1,000.00 + 12.50 = 1,012.50.
    w->grdInvoice->SetText(1, 5, QStringLiteral("1000"));
    w->DisplayTotInvoice();
    EXPECT_EQ(money(w->lblTotInvoice->text()), QStringLiteral("1012.50"));
}

// Row: a summed column of the memo's journal. Two lines take the largest amount the
// cell accepts, typed by keys under fr_FR; the second is refused in its cell,
// the memo and its totals stay as they were and nothing is written.
TEST_F(DebitMemo, ATotalPastTheRangeIsRefusedInTheCell)
{
    orltest::LocaleScope fr("fr_FR");
    // One line of this size is accepted; a second would bring the column to 1,000,000,000,000,
    // which is refused.
    const QString largest = QStringLiteral("500000000000");
    const struct Row {
        const char *name;
        frmDebitMemo::Tab tab;
        qint16 col;
    } rows[] = {
        {"journal debits", frmDebitMemo::TabAccounts, 4},
        {"journal credits", frmDebitMemo::TabAccounts, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString before = books();
        auto w = newMemo();
        // The entries are made with key events, so the window is shown and its events are
        // processed before typing starts.
        w->show();
        w->tabVoucher->setCurrentIndex(row.tab);
        QApplication::processEvents();
        ctlGrid *g = w->grdAccounts;
        if (g->Rows() < 4)
            g->setRows(4);
        // Both lines get their account before an amount goes into either, so that nothing but the
        // total can refuse the second amount.
        for (qint16 r : {qint16(1), qint16(2)})
            orltest_books::typeInCell(g, r, 1, QStringLiteral("2010"));
        orltest_books::typeInCell(g, 1, row.col, largest);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // Taken after the first amount, so the comparison below proves that the refused one was
        // not added.
        const QString shown = w->lblDR->text() + u'|' + w->lblCR->text();
        ui.expectBox(QStringLiteral("With this amount the total would be too large."));
        orltest_books::typeInCell(g, 2, row.col, largest);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_EQ(ui.boxes().back().icon, Icon::Exclamation);
        EXPECT_FALSE(ui.programEnded());
        // The refused text stays in the entry box for correction while the cell behind it is still
        // zero.
        EXPECT_EQ(g->txtEntry()->text(), largest);
        EXPECT_TRUE(module1::Value(g->GetText(2, row.col)).isZero());
        EXPECT_EQ(w->lblDR->text() + u'|' + w->lblCR->text(), shown);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V001"));
        EXPECT_EQ(books(), before);
        w->hide();
    }
}

TEST_F(DebitMemo, SaveRefusesInItsOrderAndWritesNothing)
{
    // Gives two cases their cause: DM000002 is already taken by another document, and the CD batch
    // in GL makes January 2026 a closed month.
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, Payee, Encoder) VALUES ('DM000002', '2026-02-01', 'ACME', 'E07');"
                           "INSERT INTO GL (Period, BatchType) VALUES ('202601', 'CD');"));
    struct Case {
        const char *name;
        std::function<void(frmDebitMemo &)> spoil;
        const char *box;
        Icon icon;
    };
    // Each case spoils one thing in a memo that would otherwise save, so its box can be traced to
    // that change. A spoiler must not trip an earlier check as well, which is why the payable
    // cases keep the journal balanced.
    const Case cases[] = {
        {"no amount", [](frmDebitMemo &w) { w.txtCVAmount->setText(QStringLiteral("0")); },
         "Please enter the amount of the debit memo.", Icon::Exclamation},
        {"no bank", [](frmDebitMemo &w) { w.txtBank->clear(); }, "Bank Account is blank.", Icon::Exclamation},
        {"journal out of balance", [](frmDebitMemo &w) { w.grdAccounts->SetText(1, 4, QStringLiteral("10000.01")); },
         "Total Debit and and Total Credit do not tally!", Icon::Exclamation},
        {"trade payable short",
         [](frmDebitMemo &w) {
             // The 1,000.00 taken from account 2010 is moved to 5101. Debits stay at 10,200.00,
             // and only the comparison with the trade vouchers paid, 10,000.00 against 9,000.00,
             // can fail.
             w.grdAccounts->SetText(1, 4, QStringLiteral("9000"));
             w.grdAccounts->SetText(5, 1, QStringLiteral("5101"));
             w.grdAccounts->SetText(5, 4, QStringLiteral("1000"));
         },
         "Total of A/P Trade under vouchers must be equal to Account 2010 under account entries.", Icon::Exclamation},
        {"non-trade payable short",
         [](frmDebitMemo &w) {
             // The same with the non-trade part: 100.00 of AP2's 200.00 moves to 5101, so the
             // totals still agree.
             w.grdAccounts->SetText(2, 4, QStringLiteral("100"));
             w.grdAccounts->SetText(5, 1, QStringLiteral("5101"));
             w.grdAccounts->SetText(5, 4, QStringLiteral("100"));
         },
         "Total of A/P Non-trade under vouchers must be equal to Account 2020 under account entries.", Icon::Exclamation},
        {"bank never looked up", [](frmDebitMemo &w) { w.SelectedBankId = 0; }, "Please select a bank.", Icon::Information},
        {"closed month", [](frmDebitMemo &w) { w.dtpCVDate->setDate(QDate(2026, 1, 20)); },
         "This month is already closed. Please use current date.", Icon::Information},
        {"another document's number", [](frmDebitMemo &w) { w.txtCVNO->setText(QStringLiteral("DM000002")); },
         "Check Voucher DM000002 was already prepared for ACME last 2026-02-01 by User E07.", Icon::Critical},
    };
    // Taken once for the whole list: as no case may write anything, the same text has to hold
    // after each of them.
    const QString before = books();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = payBoth();
        // payBoth leaves four journal lines, 2010, 2020, 2150 and 1020. Row 5 is added for the
        // spoilers that move an amount to another account.
        w->grdAccounts->setRows(6);
        c.spoil(*w);
        ui.expectBox(QString::fromLatin1(c.box));
        save(*w);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().icon, c.icon);
        EXPECT_EQ(books(), before);
        // The memo is still in preparation after the refusal, so it can be corrected and saved.
        EXPECT_EQ(w->TransType, QStringLiteral("NEW"));
    }
}

TEST_F(DebitMemo, SavedMemoWritesItsRowsAndOpensAgainForEditing)
{
    auto w = payBoth();
    secondPayee(*w);
    w->grdInvoice->setRows(4);
    // This number has 45 digits, and 40 of them are stored. The date beside it cannot be read and
    // is stored as NULL. Row 3 has an amount but no number and is not written at all.
    w->grdInvoice->SetText(2, 1, QStringLiteral("123456789012345678901234567890123456789012345"));
    w->grdInvoice->SetText(2, 4, QStringLiteral("soon"));
    w->grdInvoice->SetText(3, 5, QStringLiteral("99"));
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabAccounts);
    // 10,200.00 paid less 11.02 withheld.
    w->txtCVAmount->setText(QStringLiteral("10188.98"));
    // The page was entered before the amount changed, so the bank's line still holds the old
    // figure and is corrected by hand. Otherwise debits and credits would not agree.
    w->grdAccounts->SetText(4, 5, QStringLiteral("10188.98"));
    ASSERT_EQ(w->grdAccounts->GetText(3, 1), QStringLiteral("2150"));
    ASSERT_EQ(money(w->grdAccounts->GetText(3, 5)), QStringLiteral("11.02"));
    // The apostrophe has to pass through the SQL unharmed.
    w->txtCVParticular->setText(QStringLiteral("O'Brien's bills"));

    ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000005"));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // 101889800 is 10,188.98 in ten-thousandths. The period is the year and month of the memo's
    // date.
    EXPECT_EQ(one("SELECT VendorID || '|' || CVDate || '|' || CVAmt || '|' || Payee || '|' || Period || '|' || BankID "
                  "|| '|' || Encoder || '|' || Particular FROM CDB WHERE CVNo = 'DM000005'"),
              QStringLiteral("V001|") + today + QStringLiteral("|101889800|ACME SUPPLY|") + today.left(4) + today.mid(5, 2) +
                  QStringLiteral("|1|E01|O'Brien's bills"));
    // Besides the two payments there is a row under the memo's own number: -200.00 on trade
    // account 2010, equal and opposite to the non-trade payment.
    EXPECT_EQ(one("SELECT group_concat(ApVoucher || ':' || Amt_Paid || ':' || Acct, ',') FROM "
                  "(SELECT * FROM APCDB WHERE CVNo = 'DM000005' ORDER BY ApVoucher)"),
              QStringLiteral("AP1:100000000:2010,AP2:2000000:2020,DM000005:-2000000:2010"));
    // In ten-thousandths the debits are 100000000 + 2000000 and the credits 110200 + 101889800,
    // 102000000 on either side.
    EXPECT_EQ(one("SELECT group_concat(SeqNo || ':' || Code || ':' || Debit || ':' || Credit, ',') FROM "
                  "(SELECT * FROM CDBDT WHERE CVNo = 'DM000005' ORDER BY SeqNo)"),
              QStringLiteral("1:2010:100000000:0,2:2020:2000000:0,3:2150:0:110200,4:1020:0:101889800"));
    EXPECT_EQ(one("SELECT group_concat(SeqNo || ':' || Invoice || ':' || COALESCE(InvDate, 'NULL') || ':' || Amount, ',') "
                  "FROM (SELECT * FROM INVOICE WHERE APVoucher = 'DM000005' AND Source = 'CD' ORDER BY SeqNo)"),
              QStringLiteral("1:1001:") + today + QStringLiteral(":100178600,2:1234567890123456789012345678901234567890:NULL:0"));
    // The taxed line only, under its own payee and row, its VAT rate kept (rates in hundredths: the text of a
    // whole REAL is 12.0 on SQLite and 12 on the server).
    EXPECT_EQ(one("SELECT group_concat(RowNo || ':' || VENDORID || ':' || GROSS || ':' || CAST(round(RATE * 100) AS INTEGER) "
                  "|| ':' || WHELD || ':' || CAST(round(VATRATE * 100) AS INTEGER), ',') FROM WTax WHERE CVNO = 'DM000005'"),
              QStringLiteral("2:V002:12345600:100:110200:1200"));
    // The counter moves to the number just used and is stored with its leading zeros but without
    // the DM prefix.
    EXPECT_EQ(one("SELECT DebitMemo FROM SYS"), QStringLiteral("000005"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tbAuditLog WHERE Action = 'Added on CV No : DM000005'"), QStringLiteral("4"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Saved Debit Memo : DM000005'"), QStringLiteral("1"));
    // The non-trade part is no trade payable line: it is linked to the memo itself.
    EXPECT_EQ(one("SELECT Voucher || '|' || Kind || '|' || VendorID FROM tbVouchersPayable"),
              QStringLiteral("DM000005|CD|V001"));
    // A successful save clears the window for the next memo. The saved one is therefore called
    // back by its number below.
    EXPECT_TRUE(w->TransType.isEmpty());
    EXPECT_EQ(w->txtCVNO->text(), QStringLiteral("NEW"));
    EXPECT_TRUE(w->Saved);

    // Typed into the number box, the memo opens as it was saved.
    w->txtCVNO->setText(QStringLiteral("DM000005"));
    bool cancel = false;
    w->txtCVNO_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Edit Voucher"));
    EXPECT_EQ(w->txtBank->text() + u'|' + w->txtVendorID->text() + u'|' + money(w->txtCVAmount->text()),
              QStringLiteral("METRO BANK|V001|10188.98"));
    // The saved payments are shown again as the amounts to pay, and AP2's remaining balance is
    // 500.00 - 200.00 = 300.00.
    EXPECT_EQ(money(w->grdVoucher->GetText(1, 7)) + u'|' + money(w->grdVoucher->GetText(2, 8)),
              QStringLiteral("10000.00|300.00"));
    ASSERT_EQ(w->grdWTax->Rows(), 3);
    EXPECT_EQ(w->grdWTax->GetText(1, 1) + u'|' + w->grdWTax->GetText(1, 2) + u'|' + w->grdWTax->GetText(1, 7),
              QStringLiteral("V002|BETA TRADING|12"));
    EXPECT_EQ(w->grdAccounts->Rows(), 5);
    EXPECT_EQ(w->grdInvoice->Rows(), 3);
    // Loaded, the line takes its VAT out again when recomputed.
    ASSERT_TRUE(enter(w->grdWTax, 1, 4, QStringLiteral("1")));
    EXPECT_EQ(money(w->grdWTax->GetText(1, 5)), QStringLiteral("11.02"));

    // Saved again it keeps its number, rewrites its rows and moves no counter.
    ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000005"));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // One memo, three payment rows, four journal lines, two invoices, one withholding line and one
    // payable link, as after the first save: the old rows were replaced, not added to. Only the
    // audit log grows, from 4 to 8.
    EXPECT_EQ(books(), QStringLiteral("1|3|4|2|1|8|1|000005"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM tbAuditLog WHERE Action = 'Edited on CV No : DM000005'"), QStringLiteral("4"));

    // Another vendor for the opened memo: still that memo.
    w->txtCVNO->setText(QStringLiteral("DM000005"));
    w->txtCVNO_Validate(cancel);
    w->txtVendorID->setText(QStringLiteral("V002"));
    ui.expectBox(QStringLiteral("Do you wish to change the Vendor ID?"), orl::forms::Yes);
    // V002 has no open vouchers and would be refused without this switch.
    module1::sw_wDirect = QStringLiteral("1");
    w->txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    chooseBank(*w);
    w->txtCVAmount->setText(QStringLiteral("50"));
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabAccounts);
    // With no vouchers to pay, the debit is entered by hand: 50.00 on 5101 against 50.00 from the
    // bank.
    w->grdAccounts->SetText(1, 1, QStringLiteral("5101"));
    w->grdAccounts->SetText(1, 4, QStringLiteral("50"));
    ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000005"));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // There is still one memo, now under V002 with 50.00 (500000), and the payments made for V001
    // are gone from APCDB.
    EXPECT_EQ(one("SELECT COUNT(*) || '|' || MAX(VendorID) || '|' || MAX(CVAmt) FROM CDB"), QStringLiteral("1|V002|500000"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM APCDB"), QStringLiteral("0"));
}

// A withholding payee another workstation deleted from the vendors' file
// after it was typed: the books refuse the save naming the line, nothing is
// written, the window keeps the memo and saves it once the vendor is back.
TEST_F(DebitMemo, AWithholdingPayeeDeletedMeanwhileStopsTheSave)
{
    auto w = payBoth();
    // The line under V002 is entered while that vendor is still on file, so only the check made by
    // the save can find it missing.
    secondPayee(*w);
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabAccounts);
    w->txtCVAmount->setText(QStringLiteral("10188.98"));
    // The bank's credit is brought to 10,200.00 - 11.02, so that the journal balances and the save
    // gets as far as the payees.
    w->grdAccounts->SetText(4, 5, QStringLiteral("10188.98"));
    orltest_cdb::OtherWorkstation other(db);
    other.cn.Execute(QStringLiteral("DELETE FROM VEND WHERE VendorID = 'V002'"));
    // Taken after the deletion, so that a difference could come only from the refused save.
    const QString before = books();

    ui.expectBox(QStringLiteral("Vendor V002 on line 2 is no longer on the vendors' file. Nothing was saved."));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(books(), before);
    EXPECT_EQ(w->grdWTax->GetText(2, 1), QStringLiteral("V002"));
    EXPECT_EQ(w->txtCVAmount->text(), QStringLiteral("10188.98"));

    other.cn.Execute(QStringLiteral("INSERT INTO VEND (VendorID, Company, Active) VALUES ('V002', 'BETA TRADING', 1)"));
    // The number is still the first of the series: the refused save used none up.
    ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000005"));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(one("SELECT COUNT(*) FROM WTax WHERE CVNO = 'DM000005' AND VENDORID = 'V002'"), QStringLiteral("1"));
}

// Two workstations open the same memo: the copy older than the other's save
// is refused and keeps what was typed; opened again, the memo saves.
TEST_F(DebitMemo, AnOlderCopyDoesNotReplaceALaterSave)
{
    {
        // The window that creates the memo is closed at the end of this block, before the two
        // copies are opened.
        auto w = payBoth();
        ui.expectBox(QStringLiteral("Debit memo successfully saved as "));
        save(*w);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    const QString number = one("SELECT CVNo FROM CDB");
    // Opens the saved memo in a window of its own, as each workstation would.
    auto edit = [&] {
        auto w = open();
        w->txtCVNO->setText(number);
        bool cancel = false;
        w->txtCVNO_Validate(cancel);
        EXPECT_FALSE(cancel);
        return w;
    };
    // Both copies are loaded before either is saved. The save from b therefore makes a's copy out
    // of date.
    auto a = edit(), b = edit();
    b->txtCVParticular->setText(QStringLiteral("Saved at B"));
    ui.expectBox(QStringLiteral("Debit memo successfully saved as ") + number);
    save(*b);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    a->txtCVParticular->setText(QStringLiteral("Saved at A"));
    ui.expectBox(QStringLiteral("Debit Memo %1 was saved at another workstation since you opened it. Nothing was saved; "
                                "open it again.")
                     .arg(number));
    save(*a);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(one("SELECT Particular FROM CDB"), QStringLiteral("Saved at B"));
    EXPECT_EQ(a->txtCVParticular->text(), QStringLiteral("Saved at A"));
    // This copy is loaded after b's save, so it is current and goes through.
    auto c = edit();
    c->txtCVParticular->setText(QStringLiteral("Saved at C"));
    ui.expectBox(QStringLiteral("Debit memo successfully saved as ") + number);
    save(*c);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(one("SELECT Particular FROM CDB"), QStringLiteral("Saved at C"));
    EXPECT_FALSE(ui.programEnded());
}

TEST_F(DebitMemo, AFailureAtTheInvoicesLeavesNothingAndKeepsTheEntries)
{
    auto w = payBoth();
    // From here on an insert into INVOICE fails with this text. By then other parts of the memo
    // may have been written, so unchanged books show that the whole save was taken back.
    orltest::RefusedWrite refused(db, QStringLiteral("disk_full"), QStringLiteral("BEFORE INSERT"), QStringLiteral("INVOICE"));
    const QString before = books();
    ui.expectBox(QStringLiteral("disk_full"));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(books(), before);
    // The entries stay in the window, and the memo is still marked as new, so that the user can
    // try again without typing it a second time.
    EXPECT_FALSE(w->Saved);
    EXPECT_TRUE(w->ResetPending);
    EXPECT_EQ(w->TransType, QStringLiteral("NEW"));
    EXPECT_EQ(w->txtVendorID->text() + u'|' + w->txtBank->text(), QStringLiteral("V001|METRO BANK"));
    EXPECT_EQ(money(w->grdVoucher->GetText(1, 7)), QStringLiteral("10000.00"));

    // Mended, the same window saves; the number skips one already on file.
    refused.off();
    // The counter still stands at 4, yet with DM000006 on file the save takes DM000007 and moves
    // the counter there.
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo) VALUES ('DM000006');"));
    ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000007"));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(one("SELECT DebitMemo FROM SYS"), QStringLiteral("000007"));
}

TEST_F(DebitMemo, OnlyUnpostedDebitMemosOpenByTheirNumber)
{
    // Two debit memos, one posted and one cancelled, and two documents numbered without DM, one
    // with a check and one with a CDB2 row. None of the four may be opened in this window.
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo, Posted, Cancelled, VendorID) VALUES ('DM000001', 1, 0, 'V001'), "
                           "('DM000002', 0, 1, 'V001'), ('000010', 0, 0, 'V001'), ('000011', 0, 0, 'V001');"
                           "INSERT INTO CHECKS (CVNo, CheckNo, BankId, Cancelled) VALUES ('000010', '000100', 1, 0);"
                           "INSERT INTO CDB2 (CVNo, PrintCVNo) VALUES ('000011', 'CV-11');"));
    struct Case {
        const char *typed, *box;
    };
    // A case without a box is refused silently. "NEW" has to be typed exactly: small letters or a
    // leading blank make it an unknown number.
    const Case cases[] = {{"DM000001", "CV Number was already posted! Please enter another."},
                          {"DM000002", "CV Number was cancelled! Please enter another."},
                          {"000010", nullptr},
                          {"000011", nullptr},
                          {"DM999999", nullptr},
                          {"new", nullptr},
                          {" NEW", nullptr}};
    auto w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.box)
            ui.expectBox(QString::fromLatin1(c.box));
        w->txtCVNO->setText(QString::fromLatin1(c.typed));
        bool cancel = false;
        w->txtCVNO_Validate(cancel);
        EXPECT_TRUE(cancel);
        // "New Voucher" is the state of a window just opened. It changes to "NEW" only when the
        // number box accepts NEW.
        EXPECT_EQ(w->TransType, QStringLiteral("New Voucher"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    w->txtCVNO->setText(QStringLiteral("NEW"));
    bool cancel = false;
    w->txtCVNO_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(w->TransType, QStringLiteral("NEW"));
    // Once accepted, the number can no longer be changed under the memo.
    EXPECT_FALSE(w->txtCVNO->isEnabled());
}

TEST_F(DebitMemo, DeleteRowAsksAndTheTotalsFollow)
{
    auto w = payBoth();
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabInvoice);
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabVouchers);
    // Nothing to delete among the vouchers paid.
    w->grdVoucher->setRow(1);
    // No box is queued here: on the vouchers page the button neither asks nor deletes.
    w->cmdOption3_Click();
    EXPECT_EQ(money(w->grdVoucher->GetText(1, 7)), QStringLiteral("10000.00"));
    struct Case {
        frmDebitMemo::Tab tab;
        ctlGrid *grid;
        qint16 row;
        QLabel *total;
        const char *left;
    };
    // Deleting the 10,000.00 line leaves 200.00 of the 10,200.00 debits. The withholding and
    // invoice pages have one filled line each, so their totals drop to zero.
    const Case cases[] = {{frmDebitMemo::TabAccounts, w->grdAccounts, 1, w->lblDR, "200.00"},
                          {frmDebitMemo::TabWTax, w->grdWTax, 1, w->lblTotgross, "0.00"},
                          {frmDebitMemo::TabInvoice, w->grdInvoice, 1, w->lblTotInvoice, "0.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.tab));
        w->tabVoucher->setCurrentIndex(c.tab);
        const QString before = c.grid->GetText(c.row, 1);
        c.grid->setRow(c.row);
        ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::No);
        w->cmdOption3_Click();
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning!"));
        EXPECT_EQ(c.grid->GetText(c.row, 1), before);
        // The row is selected again before the second try, so that the answer Yes applies to the
        // line that No has just spared.
        c.grid->setRow(c.row);
        ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::Yes);
        w->cmdOption3_Click();
        EXPECT_EQ(money(c.total->text()), QString::fromLatin1(c.left));
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

TEST_F(DebitMemo, TheBankComesFromTheListingAndStaysWhenItIsCancelled)
{
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('1021', 'CASH IN BANK - CITY');"
                           "INSERT INTO BANK (BankId, Description, Acct, Status) VALUES (2, 'CITY BANK', '1021', 'A');"));
    auto w = newMemo();
    // Queues the answer to the next listing and has to be called before the step that opens it. An
    // id picks the bank whose column 2 shows it; 0 presses Cancel, and so does an id that is not
    // listed.
    auto listing = [this](int id) {
        ui.expectModal(QStringLiteral("frmSearch"), [id](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            EXPECT_EQ(s->SearchCaption, QStringLiteral("Bank Accounts"));
            for (int r = 1; id != 0 && r < s->gridRows(); ++r)
                if (s->cell(r, 2) == QString::number(id)) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            s->cmdCancel->click();
        });
    };
    // Whatever is typed, the listing of every active bank decides.
    w->txtBank->setText(QStringLiteral("METRO"));
    listing(2);
    bool cancel = false;
    w->txtBank_Validate(cancel);
    // The text, the account and the id have to change together, as the journal uses the account
    // and the memo stores the id.
    EXPECT_EQ(w->txtBank->text() + u'|' + w->SelectedBankAcct + u'|' + QString::number(w->SelectedBankId),
              QStringLiteral("CITY BANK|1021|2"));
    listing(0);
    w->cmdCashInBank_Click();
    // The cancelled listing leaves City Bank as chosen before.
    EXPECT_EQ(w->txtBank->text() + u'|' + QString::number(w->SelectedBankId), QStringLiteral("CITY BANK|2"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The bank box comes first: a vendor taken after it keeps the bank, so the
// memo saves with the bank its journal credits.
TEST_F(DebitMemo, TheBankChosenBeforeTheVendorStays)
{
    auto w = open();
    // The books hold a single bank, so the first line is METRO BANK.
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        s->setCurrentRow(1);
        s->cmdSelect->click();
    });
    w->cmdCashInBank_Click();
    bool cancel = false;
    // NEW is accepted and the vendor loaded only after the bank was picked; either step could have
    // cleared it.
    w->txtCVNO_Validate(cancel);
    w->txtVendorID->setText(QStringLiteral("V001"));
    w->txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w->txtBank->text() + u'|' + w->SelectedBankAcct + u'|' + QString::number(w->SelectedBankId),
              QStringLiteral("METRO BANK|1020|1"));
    ASSERT_TRUE(enter(w->grdVoucher, 1, 7, QStringLiteral("1000")));
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabWTax);
    // Without tax the 1,000.00 paid on AP1 equals the memo's amount, and the journal balances with
    // no correction.
    ASSERT_TRUE(enter(w->grdWTax, 1, 4, QStringLiteral("0")));
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabInvoice);
    ASSERT_TRUE(enter(w->grdInvoice, 1, 1, QStringLiteral("1001")));
    w->tabVoucher->setCurrentIndex(frmDebitMemo::TabAccounts);
    w->txtCVAmount->setText(QStringLiteral("1000"));
    ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000005"));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(one("SELECT BankID FROM CDB WHERE CVNo = 'DM000005'"), QStringLiteral("1"));
    // The next memo starts without one.
    EXPECT_TRUE(w->txtBank->text().isEmpty());
    EXPECT_EQ(w->SelectedBankId, 0);
}

TEST_F(DebitMemo, TheVendorButtonStartsTheMemoOverForThePickedVendor)
{
    auto w = open();
    // The amount and the text are typed before a vendor is picked, to prove that picking one
    // clears them.
    w->txtCVAmount->setText(QStringLiteral("75"));
    w->txtCVParticular->setText(QStringLiteral("typed before"));
    ui.expectModal(QStringLiteral("frmSearchVend"), [](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Vendors"));
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == u"V001") {
                s->setCurrentRow(r);
                s->cmdSelect->click();
                return;
            }
        // A missing vendor is reported and the listing closed, since otherwise the dialog would
        // stay open and hold up the test.
        ADD_FAILURE() << "V001 not listed";
        s->cmdCancel->click();
    });
    w->cmdVendID_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->TransType, QStringLiteral("NEW"));
    EXPECT_EQ(w->txtVendorID->text() + u'|' + w->txtCVPayee->text(), QStringLiteral("V001|ACME SUPPLY"));
    EXPECT_EQ(money(w->txtCVAmount->text()), QStringLiteral("0.00"));
    EXPECT_TRUE(w->txtCVParticular->text().isEmpty());
    EXPECT_EQ(w->grdVoucher->Rows(), 3);
}

TEST_F(DebitMemo, DatesAndAmountsAreStoredTheSameUnderEveryLocale)
{
    // The three memos go into the same books, so their numbers run on from DM000005 to DM000007.
    int n = 5;
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        SCOPED_TRACE(locale);
        orltest::LocaleScope scope(locale);
        auto w = payBoth();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        const QString number = QStringLiteral("DM00000") + QString::number(n++);
        ui.expectBox(QStringLiteral("Debit memo successfully saved as ") + number);
        save(*w);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // Dates have to be stored as yyyy-MM-dd and amounts as whole ten-thousandths (100178600
        // for 10,017.86), whatever the locale shows on the screen.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT h.CVDate || '|' || h.CVAmt || '|' || i.InvDate || '|' || i.Amount "
                                           "FROM CDB h JOIN INVOICE i ON i.APVoucher = h.CVNo WHERE h.CVNo = ?"),
                            {number}),
                  QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("|100178600|") +
                      QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("|100178600"));
        // The next memo pays the same vouchers under the same invoice again.
        db.exec(QStringLiteral("DELETE FROM APCDB; DELETE FROM INVOICE;"));
    }
}

TEST_F(DebitMemo, AMemoPayingTwoVouchersOnItsAccountEntries)
{
    auto w = payBoth();
    // A fixed size keeps the drawing the same from run to run.
    w->resize(980, 640);
    w->show();
    QApplication::processEvents();
    orltest::expectDrawn(w.get(), QStringLiteral("debit-memo-two-vouchers-accounts"));
    w->hide();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

using Other = orltest_cdb::OtherWorkstation;
using orltest_cdb::AsOther;

// Two memos prepared side by side pay one balance once: the second save
// reads the balance in its own transaction.
TEST_F(DebitMemo, TwoMemosPayingOneBalance)
{
    // Both windows are filled before either is saved, so each of them shows AP1 open at 10,000.00.
    auto a = payBoth();
    Other other(db);
    std::unique_ptr<frmDebitMemo> b;
    {
        AsOther as(other);
        b = payBoth();
    }
    ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000005"));
    save(*a);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Taken after the first save, so the comparison proves that the second one added nothing.
    const QString before = books();
    {
        AsOther as(other);
        ui.expectBox(QStringLiteral("AP voucher AP1 was paid by another document meanwhile: its open balance is now "
                                    "0.00 and cannot take 10,000.00. Nothing was saved."));
        save(*b);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    EXPECT_EQ(books(), before);
    // 100000000 is a single payment of 10,000.00, the whole of AP1.
    EXPECT_EQ(one("SELECT SUM(Amt_Paid) FROM APCDB WHERE ApVoucher = 'AP1'"), QStringLiteral("100000000"));
    EXPECT_EQ(b->TransType, QStringLiteral("NEW"));
}

// A vendor typed and never accepted, and a Document # no memo has, are
// checked again by Save (a click, a second click, the access key alike).
// Leaving the Document # box refuses such a number without a word and keeps
// the focus there; each Save then says why, once.
TEST_F(DebitMemo, SaveChecksTheVendorAndDocumentNumberAgain)
{
    // CV000009 is on file with a check, so it gets a box of its own, which names its payee, date
    // and encoder instead of calling the number unknown.
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, Payee, Encoder) VALUES ('CV000009', '2026-02-03', 'BETA', 'E08');"
                           "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount) VALUES "
                           "('CV000009', '000555', '2026-02-03', 'BETA', 1000000);"));
    struct Case {
        const char *name, *vendor, *document, *box;
    };
    const Case cases[] = {
        {"inactive vendor", "V003", nullptr, "OLD SUPPLIER (Code: V003) was set as INACTIVE."},
        {"unknown vendor", "ZZZ", nullptr, "Item does not exists."},
        {"number ahead of the series", nullptr, "DM900000",
         "Document # DM900000 is not a debit memo on file. Type NEW for a new memo."},
        {"any text", nullptr, "XYZ", "Document # XYZ is not a debit memo on file. Type NEW for a new memo."},
        {"a check voucher's number", nullptr, "CV000009",
         "Check Voucher CV000009 was already prepared for BETA last 2026-02-03 by User E08."},
    };
    const QString before = books();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The document cases start from a number already refused, so the memo is filled in but its
        // number was not accepted. The vendor cases start from an accepted memo whose vendor is
        // overwritten without being validated.
        auto w = payBoth(c.document ? "X" : nullptr);
        w->show();
        w->activateWindow();
        // The focus is checked below, and only an active window can hold it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        if (c.vendor)
            w->txtVendorID->setText(QString::fromLatin1(c.vendor));
        if (c.document) {
            orltest::typeInto(w->txtCVNO, QString::fromLatin1(c.document));
            // Tab leaves the box and starts its validation. The refusal shows no message, but the
            // box stays marked as pending.
            QTest::keyClick(w->txtCVNO, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_TRUE(orl::forms::isPending(w->txtCVNO));
        }
        // The second click meets the same state as the first and must neither slip through nor
        // show two boxes, hence the count taken before each.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const size_t shown = ui.boxes().size();
            ui.expectBox(QString::fromLatin1(c.box));
            save(*w);
            ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(ui.boxes().size(), shown + 1);
            EXPECT_EQ(books(), before);
            if (c.document) {
                EXPECT_TRUE(w->txtCVNO->hasFocus());
            }
        }
    }
}

// A memo of a closed month is neither opened for editing nor saved over.
TEST_F(DebitMemo, AClosedMonthsMemoIsNotEditedNorRedated)
{
    auto w = payBoth();
    ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000005"));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    // Opened, then its month closed by another workstation before the save.
    w->txtCVNO->setText(QStringLiteral("DM000005"));
    bool cancel = false;
    w->txtCVNO_Validate(cancel);
    ASSERT_FALSE(cancel);
    Other other(db);
    // Posts the whole month from the other connection while this window holds one of its memos
    // open for editing.
    other.cn.Call(QStringLiteral("sp_PostCDBtoGL"), {month, QStringLiteral("OTHER")});
    // books() mostly counts rows, so the memo's date and amount are added to show that the row
    // itself was not changed.
    const QString before = books() + one("SELECT CVDate || CVAmt FROM CDB WHERE CVNo = 'DM000005'");
    // The number accepted, the user goes on to the date.
    w->dtpCVDate->setFocus(Qt::TabFocusReason);
    // The new date lies in the next month, which is not closed. The save is still refused, because
    // the month under which the memo was saved counts as well.
    w->dtpCVDate->setDate(QDate::currentDate().addMonths(1));
    ui.expectBox(QStringLiteral("The month of debit memo DM000005 was closed meanwhile: it cannot be edited. Nothing "
                                "was saved."));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(books() + one("SELECT CVDate || CVAmt FROM CDB WHERE CVNo = 'DM000005'"), before);
    // Typed again, it does not open.
    auto v = open();
    // A new window meets the closed month as soon as the number is entered. The box has a
    // different text here, as there is nothing to save yet.
    v->txtCVNO->setText(QStringLiteral("DM000005"));
    ui.expectBox(QStringLiteral("The month of debit memo DM000005 is closed: it cannot be edited."));
    v->txtCVNO_Validate(cancel);
    EXPECT_TRUE(cancel);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(v->TransType, QStringLiteral("New Voucher"));
}

// A memo opened for editing and deleted, posted or cancelled by another
// workstation before the save is not saved over, nor saved again as a new one.
TEST_F(DebitMemo, AMemoChangedMeanwhileIsNotSavedOver)
{
    auto w = payBoth();
    ui.expectBox(QStringLiteral("Debit memo successfully saved as DM000005"));
    save(*w);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Each change reaches the books after the memo was opened, so the save has to read the memo's
    // state again instead of relying on what was loaded.
    const struct {
        const char *meanwhile, *box;
    } cases[] = {
        {"UPDATE CDB SET Posted = 1", "Debit memo DM000005 was posted by another user. Nothing was saved."},
        {"DELETE FROM CDB", "Debit memo DM000005 was deleted by another user. Nothing was saved."},
        // Last: a cancellation is never undone.
        {"UPDATE CDB SET Cancelled = 1", "Debit memo DM000005 was cancelled by another user. Nothing was saved."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        auto v = open();
        v->txtCVNO->setText(QStringLiteral("DM000005"));
        bool cancel = false;
        v->txtCVNO_Validate(cancel);
        ASSERT_FALSE(cancel);
        Other other(db);
        // What the other workstation deletes is put back after the case.
        other.cn.Execute(QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM CDB"));
        other.cn.Execute(QString::fromLatin1(c.meanwhile));
        // Taken after the other workstation's change. The user log is counted separately because
        // books() does not cover it, and a refused save must not log itself as done.
        const QString before = books() + one("SELECT COUNT(*) FROM tbUserLogs");
        ui.expectBox(QString::fromLatin1(c.box));
        save(*v);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(books() + one("SELECT COUNT(*) FROM tbUserLogs"), before);
        EXPECT_FALSE(v->Saved);
        EXPECT_EQ(v->txtCVNO->text(), QStringLiteral("DM000005"));
        // The next case has to find the memo on file and unposted, or it could not be opened at
        // all.
        if (QString::fromLatin1(c.meanwhile).startsWith(u"DELETE"))
            other.cn.Execute(QStringLiteral("INSERT INTO CDB SELECT * FROM kept"));
        else if (QString::fromLatin1(c.meanwhile).contains(u"Posted"))
            other.cn.Execute(QStringLiteral("UPDATE CDB SET Posted = 0"));
        other.cn.Execute(QStringLiteral("DROP TABLE kept"));
    }
}

} // namespace orltest_test_debit_memo
