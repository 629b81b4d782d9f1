// Credit memos for returns to suppliers: the list of pending returns, the
// memo proposed from a return, its save and the return's once-only stamp.
#include "test_credit_memo_fixture.h"

#include "books/payables/frmCreditMemoEntrySupplier.h"
#include "books/payables/frmRSHeader.h"
#include "core/module1_numbers.h"
#include "platform/db/Connection.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"

#include <QPushButton>
#include <QTableWidget>

namespace orltest_creditmemo {
namespace {

// Turns goods returned to suppliers into credit memos, from the pending list through the proposed
// journal to the saved rows. SetUp seeds a vouchered purchase and several returns in different
// states. Tests either post from frmRSHeader, which opens the entry form as a modal, or open the
// form directly with openReturn. The static helpers flatten the journal grid and the list into
// text, so one comparison covers content and order. The credit memo counter starts at 42, which is
// why the first memo saved from the series is CM000042.
class CreditMemoReturns : public CreditMemoTest {
protected:
    void SetUp() override
    {
        CreditMemoTest::SetUp();
        // The settings name accounts of the chart.
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES "
                               "('4300', 'FREE GOODS', 'INCOME', 0), ('4200', 'PURCHASE DISCOUNT', 'INCOME', 0);"));
        setting("FREEGOODSCODE", "4300");
        setting("PURCHASEDISCOUNTCODE", "4200");
        // The input tax account is set both here and in SYS below, and the two must name the same
        // code.
        module1::VATCode = QStringLiteral("1310");
        // Purchase 500 was vouchered by 2026030001, and return 501 names its document SI-5490.
        // Return 502 shares supplier, location and number 0043 with 501 but has PU_ID 3, the free
        // goods. 503 comes from S001, which has no vendor link. 504 already carries a memo and 505
        // has status O, so neither is pending. Costs are in ten-thousandths with VAT included:
        // 1120000 is 112.00, made of 100.00 and 12.00 tax.
        db.exec(QStringLiteral(
            "INSERT INTO ACCTCODE (Code, Description, GLGroup, Subsidiary) VALUES ('1310', 'INPUT TAX', 'ASSET', 0),"
            " ('1200', 'MEDICINES INVENTORY', 'ASSET', 0),"
            " ('9999', 'ODD LOTS - PHARMACY', 'ASSET', 0);"
            "UPDATE SYS SET VATCode = '1310';"
            "UPDATE AP SET APType = 1, TermsID = 30 WHERE Voucher = '2026030001';"
            "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, RR, SeqNo, Source, RecordNumber, Amount, Period) VALUES"
            " ('2026030001', 'V001', 'SI-5490', 'RR-1', 1, 'AP', 500, 11200000, '202603');"
            "INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('PH', 'PHARMACY'), ('CS', 'CENTRAL SUPPLY');"
            "INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName) VALUES ('S001', 'ACME SUPPLIERS'),"
            " ('S002', 'BETA SUPPLIES');"
            "INSERT INTO INVENTORY.tbInvItemClassification (ItemClassificationID, ItemClassificationName, PurchaseCode) "
            " VALUES ('MED', 'Medicines', '1200'), ('ODD', 'Odd lots', '9999');"
            "INSERT INTO VENDSUPPLIER (SupplierID, VendorID) VALUES ('S002', 'V001');"
            "INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, SummaryCode, TransNum, TransDate, PONumber,"
            " RRNumber, LocationID, PU_ID, Status, Remarks, Voucher, CorrectionEntry) VALUES"
            " (500, 'S002', 'PU', 'SI-5490', '2026-03-01', '', 'RR-1', 'PH', 1, 'P', '', '2026030001', 0),"
            " (501, 'S002', 'RS', '0043', '2026-03-05', 'SI-5490', 'RS-43', 'PH', 1, 'P', 'Expired lot', NULL, 0),"
            " (502, 'S002', 'RS', '0043', '2026-03-05', '', 'RS-44', 'PH', 3, 'P', 'Its free goods', '', 0),"
            " (503, 'S001', 'RS', 'X-17', '2026-03-06', '', 'RS-45', 'CS', 2, 'P', 'Emergency lot', NULL, 0),"
            " (504, 'S001', 'RS', 'X-18', '2026-03-06', '', 'RS-46', 'CS', 1, 'P', 'Credited', 'CM000001', 0),"
            " (505, 'S001', 'RS', 'X-19', '2026-03-06', '', 'RS-47', 'CS', 1, 'O', 'Open', NULL, 0);"
            "INSERT INTO INVENTORY.tbInvRRDetails (RecordNumber, SeqNo, ItemClassificationID, Quantity, ListCost, VAT,"
            " TotalNetCost) VALUES (500, 1, 'MED', 10, 1120000, 12, 11200000), (501, 1, 'MED', 1, 1120000, 12, 1120000),"
            " (502, 1, 'ODD', 1, 500000, 0, 500000), (503, 1, 'MED', 1, 300000, 0, 300000),"
            " (504, 1, 'MED', 1, 100000, 0, 100000), (505, 1, 'MED', 1, 100000, 0, 100000);"));
    }
    std::unique_ptr<frmCreditMemoEntrySupplier> openReturn(const char *record)
    {
        auto w = std::make_unique<frmCreditMemoEntrySupplier>();
        // Form_Load builds the proposal from TransType and RecordNumber, so both are set first.
        // The form is then shown and its events run, because later steps depend on focus changes
        // and on a finished layout.
        w->TransType = QStringLiteral("NEW");
        w->RecordNumber = QString::fromLatin1(record);
        w->Form_Load();
        w->resize(1100, 720);
        w->show();
        QApplication::processEvents();
        return w;
    }
    static QString lines(frmCreditMemoEntrySupplier &w)
    {
        QStringList out;
        // Row 0 holds the headings, and rows without an account code are skipped. Columns 1, 3, 4
        // and 5 give code, description, debit and credit. Passing the amounts through Value and
        // toFixed makes the result the same under any regional setting, for example 2010:VOUCHERS
        // PAYABLE:112.00:0.00.
        for (qint16 r = 1; r < w.grdAccounts->Rows(); ++r) {
            if (w.grdAccounts->GetText(r, 1).isEmpty())
                continue;
            out << w.grdAccounts->GetText(r, 1) + u':' + w.grdAccounts->GetText(r, 3) + u':' +
                       module1::Value(w.grdAccounts->GetText(r, 4)).toFixed(2) + u':' +
                       module1::Value(w.grdAccounts->GetText(r, 5)).toFixed(2);
        }
        return out.join(u',');
    }
    static QStringList records(frmRSHeader &l)
    {
        QStringList out;
        for (int r = 0; r < l.grdHeader->rowCount(); ++r)
            out << l.grdHeader->item(r, frmRSHeader::colRecord)->text();
        return out;
    }
};

TEST_F(CreditMemoReturns, ListsPendingReturnsNarrowingAsTyped)
{
    frmRSHeader l;
    // CENTRAL SUPPLY sorts before PHARMACY, so 503 leads. 500 is left out as a purchase, 504
    // because it has a voucher and 505 because of its status.
    l.LoadHeader();
    // By location, supplier and document; an empty Voucher is pending too.
    EXPECT_EQ(records(l), (QStringList{QStringLiteral("503"), QStringLiteral("501"), QStringLiteral("502")}));
    EXPECT_TRUE(l.cmdOptions3->isEnabled());
    // Row 0 is return 503 with PU_ID 2 and row 2 is return 502 with PU_ID 3. Each has its own
    // colour, and in a different column.
    EXPECT_EQ(l.grdHeader->item(0, frmRSHeader::colSupplier)->background().color(), QColor(255, 192, 192));
    EXPECT_EQ(l.grdHeader->item(2, frmRSHeader::colLocation)->background().color(), QColor(192, 255, 192));
    EXPECT_EQ(module1::Value(l.grdHeader->item(1, frmRSHeader::colTotal)->text()).toFixed(2), QStringLiteral("112.00"));
    struct Case {
        const char *typed;
        QStringList rows;
    } cases[] = {
        {"BET", {QStringLiteral("501"), QStringLiteral("502")}},
        {"  ACME", {QStringLiteral("503")}},
        {"17", {QStringLiteral("503")}},
        {"%", {}},
        {"_CME", {}},
    };
    // Setting the text is enough to narrow the list, with no second load. BET finds a supplier,
    // leading blanks are ignored, and 17 is found inside document X-17. The signs % and _ are
    // matched as ordinary characters, so they find nothing instead of acting as wildcards.
    for (const Case &c : cases) {
        l.txtSearch->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(records(l), c.rows) << c.typed;
    }
    // These two checks rely on the last case leaving the list empty: with no row to post, the
    // button and the grid are disabled.
    EXPECT_FALSE(l.cmdOptions3->isEnabled());
    EXPECT_FALSE(l.grdHeader->isEnabled());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CreditMemoReturns, ReturnProposesTheCreditedVoucherAndItsDistribution)
{
    // Return 501 names SI-5490, the document of purchase 500, whose voucher is 2026030001. Type
    // and terms come from that voucher. The vendor comes out as V001 and is locked, while the
    // payee is the supplier's name.
    auto w = openReturn("501");
    EXPECT_EQ(w->txtReference->text(), QStringLiteral("2026030001"));
    EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V001"));
    EXPECT_FALSE(w->txtVendorID->isEnabled());
    EXPECT_FALSE(w->cmdVendID->isEnabled());
    EXPECT_EQ(w->txtPayee->text(), QStringLiteral("BETA SUPPLIES"));
    EXPECT_EQ(w->cboType->currentText(), QStringLiteral("TRADE"));
    EXPECT_EQ(w->cboTerms->currentText(), QStringLiteral("30 DAYS"));
    EXPECT_EQ(w->dtpInvDate->date(), QDate(2026, 3, 5));
    // 502 is taken along because it is the free goods return with the same document number,
    // supplier and location as 501.
    EXPECT_EQ(w->FreeGoodsRecordNumber, QStringLiteral("502"));
    // The payable comes down by the return's amount, VAT included, as the
    // purchase raised it: free goods, both returns' items net of VAT, input tax.
    EXPECT_EQ(lines(*w), QStringLiteral("2010:VOUCHERS PAYABLE:112.00:0.00,4300:FREE GOODS:50.00:0.00,"
                                        "1200:MEDICINES INVENTORY:0.00:100.00,9999:ODD LOTS - PHARMACY:0.00:50.00,"
                                        "1310:INPUT TAX:0.00:12.00"));
    // The memo's amount is the payable line alone, not the journal total. Debits are 112.00 +
    // 50.00 and credits 100.00 + 50.00 + 12.00, so both sides come to 162.00 and the difference is
    // zero.
    EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("112.00"));
    EXPECT_EQ(module1::Value(w->txtDifference->text()).toFixed(2), QStringLiteral("0.00"));
    // The journal page has to be the current tab and laid out before its drawing can be checked.
    w->tabVoucher->setCurrentWidget(w->fraAccounts);
    QApplication::processEvents();
    orltest::expectDrawn(w.get(), QStringLiteral("returns_credit_memo_accounts"));

    // A changed line is the user's until the payable type is chosen again.
    w->grdAccounts->SetText(1, 4, QStringLiteral("1"));
    // Choosing a type rebuilds the lines, which replaces the 1 typed above with 112.00.
    w->SetType(2);
    EXPECT_TRUE(lines(*w).startsWith(QStringLiteral("2010:VOUCHERS PAYABLE:112.00")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// A return whose purchase was vouchered by a voucher the books no longer
// hold: Post says so and opens no memo; nothing is written.
TEST_F(CreditMemoReturns, PostOfAReturnWhoseVoucherIsNotOnFileIsRefused)
{
    db.exec(QStringLiteral("UPDATE INVENTORY.tbInvRRHeader SET Voucher = '202402-0007' WHERE RecordNumber = 500;"));
    frmRSHeader l;
    l.LoadHeader();
    l.grdHeader->setCurrentCell(1, 1);
    // Row 1 is return 501 only as long as the sort order holds, so the test stops here rather than
    // post another return.
    ASSERT_EQ(l.grdHeader->item(1, frmRSHeader::colRecord)->text(), QStringLiteral("501"));
    ui.expectBox(QStringLiteral("AP Voucher 202402-0007, which this return credits, is not on file. The return cannot "
                                "be posted."));
    l.cmdOptions3_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM AP WHERE Voucher LIKE 'CM%'")), QStringLiteral("0"));
    EXPECT_EQ(table(QStringLiteral("SELECT COALESCE(Voucher, '') FROM INVENTORY.tbInvRRHeader WHERE RecordNumber = 501")),
              QString());
}

TEST_F(CreditMemoReturns, PostSavesTheMemoAndTheReturnLeavesTheList)
{
    frmRSHeader l;
    l.LoadHeader();
    l.grdHeader->setCurrentCell(1, 1);
    // The entry form runs inside cmdOptions3_Click, so the whole save has to happen in this
    // handler. The cast is valid because the modal was expected by that class name.
    ui.expectModal(QStringLiteral("frmCreditMemoEntrySupplier"), [this](QDialog *d) {
        auto *w = static_cast<frmCreditMemoEntrySupplier *>(d);
        EXPECT_EQ(w->RecordNumber, QStringLiteral("501"));
        w->chkNew->click();
        // Registered just before the click that raises it, since the click waits until the message
        // is answered.
        ui.expectBox(QStringLiteral("CM000042 successfully saved."));
        w->cmdOption_0_Click();
    });
    l.cmdOptions3_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The memo's lines include the goods of 502, but the stamp goes on 501 alone, so 502 is still
    // listed.
    EXPECT_EQ(records(l), (QStringList{QStringLiteral("503"), QStringLiteral("502")}));
    EXPECT_EQ(table(QStringLiteral("SELECT Voucher FROM INVENTORY.tbInvRRHeader WHERE RecordNumber = 501")),
              QStringLiteral("CM000042"));
    // The memo is stored as a negative amount, -1120000 for 112.00. Type 1 and terms 30 are those
    // of the credited voucher, and no department is set.
    EXPECT_EQ(table(QStringLiteral("SELECT VendorID || '|' || Reference || '|' || Amount || '|' || APType || '|' || "
                                   "TermsID || '|' || Trade || '|' || ifnull(Dept, '') FROM AP WHERE Voucher = 'CM000042'")),
              QStringLiteral("V001|2026030001|-1120000|1|30|1|"));
    // Five lines with 1620000 on each side, which is 162.00: the payable and the free goods
    // against two inventory lines and the input tax.
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) || '|' || SUM(Debit) || '|' || SUM(Credit) FROM APDT "
                                   "WHERE Voucher = 'CM000042'")),
              QStringLiteral("5|1620000|1620000"));
    // The invoice row carries the return's own document number, 0043, and a positive amount,
    // unlike the AP row.
    EXPECT_EQ(table(QStringLiteral("SELECT Invoice || '|' || Amount || '|' || Source FROM INVOICE "
                                   "WHERE APVoucher = 'CM000042'")),
              QStringLiteral("0043|1120000|AP"));
    // For credit memos the counter holds the next number to give, so saving 42 leaves 43.
    EXPECT_EQ(table(QStringLiteral("SELECT CreditMemo FROM SYS")), QStringLiteral("43"));
    EXPECT_EQ(table(QStringLiteral("SELECT Action FROM tbAuditLog")), QStringLiteral("Added on AP Voucher : CM000042"));
}

// A return whose goods were bought at a discount: its net cost (112.00 less
// 11.20, VAT of 12% included) is what the supplier owes back. By hand: the
// payable comes down by 100.80, the discount taken is given back (11.20), the
// goods are credited at their cost before discount net of VAT (112.00 less
// 10.80 = 101.20) and the input tax by 10.80; both sides 112.00.
TEST_F(CreditMemoReturns, ADiscountedReturnCreditsThePayableByItsNetCostOnce)
{
    // List cost 112.00 less a discount of 11.20 gives 100.80. The tax inside that is 100.80 x 12 /
    // 112 = 10.80. Document 0050 belongs to no free goods return, so no free goods line is
    // proposed.
    db.exec(QStringLiteral(
        "INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, SummaryCode, TransNum, TransDate, PONumber,"
        " RRNumber, LocationID, PU_ID, Status, Remarks, Voucher, CorrectionEntry) VALUES"
        " (506, 'S002', 'RS', '0050', '2026-03-07', 'SI-5490', 'RS-50', 'PH', 1, 'P', 'Discounted lot', NULL, 0);"
        "INSERT INTO INVENTORY.tbInvRRDetails (RecordNumber, SeqNo, ItemClassificationID, Quantity, ListCost, Discount,"
        " VAT, TotalNetCost) VALUES (506, 1, 'MED', 1, 1120000, 112000, 12, 1008000);"));
    frmRSHeader l;
    l.LoadHeader();
    // The row is looked up by record number, because the new return's place depends on the sort
    // order. A missing record gives -1, which the next check catches before a row is selected.
    const int row = int(records(l).indexOf(QStringLiteral("506")));
    ASSERT_GE(row, 0);
    l.grdHeader->setCurrentCell(row, 1);
    ui.expectModal(QStringLiteral("frmCreditMemoEntrySupplier"), [this](QDialog *d) {
        auto *w = static_cast<frmCreditMemoEntrySupplier *>(d);
        EXPECT_EQ(lines(*w), QStringLiteral("2010:VOUCHERS PAYABLE:100.80:0.00,4200:PURCHASE DISCOUNT:11.20:0.00,"
                                            "1200:MEDICINES INVENTORY:0.00:101.20,1310:INPUT TAX:0.00:10.80"));
        EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("100.80"));
        // The invoice total follows the net cost too. Had the discount been left out of it, it
        // would read 112.00.
        EXPECT_EQ(module1::Value(w->lblTotInvoice->text()).toFixed(2), QStringLiteral("100.80"));
        EXPECT_EQ(module1::Value(w->txtDebits->text()).toFixed(2), QStringLiteral("112.00"));
        EXPECT_EQ(module1::Value(w->txtCredits->text()).toFixed(2), QStringLiteral("112.00"));
        EXPECT_EQ(module1::Value(w->txtDifference->text()).toFixed(2), QStringLiteral("0.00"));
        w->chkNew->click();
        ui.expectBox(QStringLiteral("CM000042 successfully saved."));
        w->cmdOption[0]->click();
    });
    l.cmdOptions3_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT Amount FROM AP WHERE Voucher = 'CM000042'")), QStringLiteral("-1008000"));
    // The subquery orders the lines by SeqNo before they are joined, so this checks their order as
    // well as their amounts. The amounts are the ones proposed above: 1012000 is 101.20 and 108000
    // is 10.80.
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(Code || ':' || Debit || ':' || Credit, ',') FROM "
                                   "(SELECT * FROM APDT WHERE Voucher = 'CM000042' ORDER BY SeqNo)")),
              QStringLiteral("2010:1008000:0,4200:112000:0,1200:0:1012000,1310:0:108000"));
    EXPECT_EQ(table(QStringLiteral("SELECT Amount FROM INVOICE WHERE APVoucher = 'CM000042'")),
              QStringLiteral("1008000"));
}

// The goods' class names a purchase account no longer in the chart: the
// proposed line shows it, the save refuses it by line and writes nothing;
// the line corrected, the second click saves.
TEST_F(CreditMemoReturns, ALineWhoseAccountIsNotInTheChartIsRefusedAtTheSave)
{
    // Linked while it was in the chart, then taken out of it.
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('9998', 'ODD LOTS - CLOSED');"
                           "UPDATE INVENTORY.tbInvItemClassification SET PurchaseCode = '9998' "
                           "WHERE ItemClassificationID = 'ODD';"
                           "DELETE FROM ACCTCODE WHERE Code = '9998';"));
    auto w = openReturn("501");
    // Row 4 is the free goods' inventory line, after the payable, the free goods income and the
    // medicines. The message below counts lines the same way.
    ASSERT_EQ(w->grdAccounts->GetText(4, 1), QStringLiteral("9998"));
    w->chkNew->click();
    ui.expectBox(QStringLiteral("Account 9998 on line #4 is not in the chart of accounts. Nothing was saved."));
    w->cmdOption[0]->click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM AP WHERE Voucher LIKE 'CM%'")), QStringLiteral("0"));
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM APDT WHERE Voucher LIKE 'CM%'")), QStringLiteral("0"));
    EXPECT_EQ(table(QStringLiteral("SELECT COALESCE(Voucher, '-') FROM INVENTORY.tbInvRRHeader WHERE RecordNumber = 501")),
              QStringLiteral("-"));
    // The refused save must not use up a number. That is why the second click still gets CM000042.
    EXPECT_EQ(table(QStringLiteral("SELECT CreditMemo FROM SYS")), QStringLiteral("42"));

    // Just the code is changed, on the same open form, so the test also shows that a refusal
    // leaves the form fit to save.
    w->grdAccounts->SetText(4, 1, QStringLiteral("9999"));
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    w->cmdOption[0]->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Reads the account from Code, or from Acct when Code is empty, so the check holds whichever
    // column the save filled.
    EXPECT_EQ(table(QStringLiteral("SELECT COALESCE(NULLIF(Code, ''), Acct) FROM APDT WHERE Voucher = 'CM000042' AND SeqNo = 4")),
              QStringLiteral("9999"));
    // The class is linked to the chart again, so that the books it leaves hold together.
    db.exec(QStringLiteral("UPDATE INVENTORY.tbInvItemClassification SET PurchaseCode = '9999' "
                           "WHERE ItemClassificationID = 'ODD';"));
}

TEST_F(CreditMemoReturns, SecondMemoForTheSameReturnFailsAndWritesNothing)
{
    // Both forms open while the return is still free. The second can therefore learn of the first
    // memo only when it saves, so the check has to be made at that moment and not just at load.
    auto first = openReturn("501");
    auto second = openReturn("501");
    first->chkNew->click();
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    first->cmdOption_0_Click();
    second->chkNew->click();
    ui.expectBox(QStringLiteral("This return (Record Number: 501) was already processed in a previous credit memo "
                                "(CM000042). Nothing was saved."));
    second->cmdOption_0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(table(QStringLiteral("SELECT group_concat(Voucher) FROM AP WHERE Voucher LIKE 'CM%'")),
              QStringLiteral("CM000042"));
    // CM000043 is the number the second memo would have taken. It has no lines and the counter
    // stays at 43, so the refused save left nothing half written.
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM APDT WHERE Voucher = 'CM000043'")), QStringLiteral("0"));
    EXPECT_EQ(table(QStringLiteral("SELECT CreditMemo FROM SYS")), QStringLiteral("43"));
    EXPECT_EQ(table(QStringLiteral("SELECT Voucher FROM INVENTORY.tbInvRRHeader WHERE RecordNumber = 501")),
              QStringLiteral("CM000042"));
}

TEST_F(CreditMemoReturns, IgnoreProposesANumberThatIsDrawnAtTheSave)
{
    // A balanced memo of 1.00 just below the counter, for the edit in the second half of this
    // test. Being under 42, it does not disturb the series.
    db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Amount, TermsID, APType, Period) VALUES "
                           "('CM000041', 'V001', -10000, 30, 1, '202603');"
                           "INSERT INTO APDT (Voucher, SeqNo, Code, Debit, Credit, Period) VALUES "
                           "('CM000041', 1, '2010', 10000, 0, '202603'), ('CM000041', 2, '1200', 0, 10000, '202603');"));
    auto w = openReturn("503");
    // This is Ignore. It shows the next number, but the counter moves when the memo is saved, as
    // the later check for 43 confirms.
    w->cmdOption_1_Click();
    EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("CM000042"));
    // Rebuilt from the invoice row as Ignore left it: the items alone.
    w->txtVendorID->setText(QStringLiteral("V001"));
    // Supplier S001 has no vendor link, so vendor and terms are given by hand. SetType comes last
    // because it rebuilds the lines.
    w->SetTerm(QStringLiteral("30"));
    w->SetType(1);
    EXPECT_EQ(lines(*w).toStdString(), "1200:MEDICINES INVENTORY:0.00:30.00");
    // Four rows are the headings plus three lines. The rebuilt journal holds just the credit of
    // 30.00, so the payable is added by hand on row 2 to balance it.
    w->grdAccounts->setRows(4);
    w->grdAccounts->SetText(2, 1, QStringLiteral("2010"));
    w->grdAccounts->SetText(2, 4, QStringLiteral("30.00"));
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    w->cmdOption_0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT CreditMemo FROM SYS")), QStringLiteral("43"));

    // A typed number of an existing memo is an edit: asked, and the return is not stamped again.
    auto again = openReturn("501");
    again->txtVoucher->setText(QStringLiteral("CM000041"));
    // Leaving the number box opens the memo for editing.
    ui.expectBox(QStringLiteral("Credit Memo number already exists. Do you wish to edit?"), orl::forms::Yes);
    again->grdAccounts->grdGrid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Saving over an existing memo asks again, even though the edit was already agreed to when the
    // number was entered. The two messages are expected in this order.
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("CM000041 successfully saved."));
    again->cmdOption_0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Although the form was opened for return 501, the save went to an existing memo, so 501 stays
    // unstamped and can still be credited.
    EXPECT_EQ(table(QStringLiteral("SELECT ifnull(Voucher, '-') FROM INVENTORY.tbInvRRHeader WHERE RecordNumber = 501")),
              QStringLiteral("-"));
    EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Edited Credit Memo: CM000041'")),
              QStringLiteral("1"));
}

TEST_F(CreditMemoReturns, SearchFreeAnswersWhetherAnItemHasPendingFreeGoods)
{
    // IT-9 goes on the free goods return 502 and IT-1 on the ordinary return 501, so a pending
    // return alone is not enough for a yes. The last case has quotes in the item code, which must
    // be compared as plain text and find nothing.
    db.exec(QStringLiteral("UPDATE INVENTORY.tbInvRRDetails SET ItemID = 'IT-9' WHERE RecordNumber = 502;"
                           "UPDATE INVENTORY.tbInvRRDetails SET ItemID = 'IT-1' WHERE RecordNumber = 501;"));
    frmRSHeader l;
    struct Case { const char *item; bool pending; };
    const Case cases[] = {{"IT-9", true}, {"IT-1", false}, {"NOSUCH", false}, {"IT-9' OR '1'='1", false}};
    for (const Case &c : cases)
        EXPECT_EQ(l.SearchFree(QString::fromLatin1(c.item)), c.pending) << c.item;
    // Once its return carries a credit memo, the free goods are no longer pending.
    db.exec(QStringLiteral("UPDATE INVENTORY.tbInvRRHeader SET Voucher = 'CM000042' WHERE RecordNumber = 502;"));
    // The same list object answers differently without a reload, so the answer has to come from
    // the books at each call.
    EXPECT_FALSE(l.SearchFree(QStringLiteral("IT-9")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Row: a column of a return's memo. Two of its lines take the largest amount
// the cell accepts, typed under fr_FR; the second is refused in its cell with
// the total's message, the lines and totals stay and nothing is written.
TEST_F(CreditMemoReturns, ATotalPastTheRangeIsRefusedInTheCell)
{
    // Must be in force before the form is opened and stay so until the end, as amounts are both
    // written and read under it.
    orltest::LocaleScope fr("fr_FR");
    const QString largest = QStringLiteral("500000000000");
    const struct Row {
        const char *name;
        qint16 col, first, second;
    } rows[] = {
        {"debit lines", 4, 1, 2},
        {"credit lines", 5, 3, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString before = table(QStringLiteral("SELECT COUNT(*) FROM AP")) + u'|' +
                               table(QStringLiteral("SELECT COUNT(*) FROM APDT"));
        auto w = openReturn("501");
        w->tabVoucher->setCurrentWidget(w->fraAccounts);
        QApplication::processEvents();
        ctlGrid *g = w->grdAccounts;
        enter(g, row.first, row.col, largest);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // Taken after the accepted entry and before the refused one, so the later comparisons show
        // what the refusal left in place.
        const QString kept = lines(*w), totals = w->txtDebits->text() + u'|' + w->txtCredits->text();
        ui.expectBox(QStringLiteral("With this amount the total would be too large."));
        const size_t shown = ui.boxes().size();
        enter(g, row.second, row.col, largest);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Told once, by one of the grid's checks.
        EXPECT_EQ(ui.boxes().size(), shown + 1);
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        EXPECT_FALSE(ui.programEnded());
        // The refused text stays in the entry box for the user to correct, while the cell behind
        // it keeps its old amount.
        EXPECT_EQ(g->txtEntry()->text(), largest);
        EXPECT_EQ(lines(*w), kept);
        EXPECT_EQ(w->txtDebits->text() + u'|' + w->txtCredits->text(), totals);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM AP")) + u'|' + table(QStringLiteral("SELECT COUNT(*) FROM APDT")),
                  before);
    }
}

// The totals of a loaded return under every regional setting: the cells are
// read back by the reader that wrote them, and the boxes show them whole.
TEST_F(CreditMemoReturns, TotalsOfALoadedReturnUnderEveryLocale)
{
    for (const char *locale : {"en_US", "en_GB", "fr_FR", "de_DE"}) {
        SCOPED_TRACE(locale);
        // Set before the form opens, because the amounts are turned into text while it loads.
        orltest::LocaleScope scope(locale);
        auto w = openReturn("501");
        // 162 is the total of either side for return 501 with its free goods, 112.00 + 50.00.
        // Formatting the expected text in the same locale keeps the check free of separators
        // written by hand.
        const QString total = module1::FormatAmount(orl::Money::fromInt(162));
        EXPECT_EQ(w->txtDebits->text(), total);
        EXPECT_EQ(w->txtCredits->text(), total);
        EXPECT_EQ(w->txtDifference->text(), module1::FormatAmount(orl::Money()));
        // The largest figure a memo shows fits its box.
        const QString wide = module1::FormatAmount(orl::Money::fromInt(-999999999));
        // A negative figure with nine digits also needs room for its sign and its separators,
        // whose width varies with the locale.
        EXPECT_GE(w->txtDebits->width(), w->txtDebits->fontMetrics().horizontalAdvance(wide)) << wide.toStdString();
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// A returns memo keyed by hand ahead of the series: the series passes over
// it, and a typed number another memo holds is a message.
TEST_F(CreditMemoReturns, ATypedNumberAheadOfTheSeries)
{
    // The number is typed and New is not ticked, so the save takes CM000043 as it stands and
    // leaves the counter at 42.
    auto typed = openReturn("501");
    typed->txtVoucher->setText(QStringLiteral("CM000043"));
    ui.expectBox(QStringLiteral("CM000043 successfully saved."));
    typed->cmdOption_0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(table(QStringLiteral("SELECT CreditMemo FROM SYS")), QStringLiteral("42"));
    // The series gives 42, then passes over 43.
    EXPECT_EQ(module1::GetNextCreditMemo(), QStringLiteral("CM000042"));
    db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Amount) VALUES ('CM000042', 'V001', -10000);"
                           "UPDATE SYS SET CreditMemo = 43;"));
    // The counter says 43, but that number is held by the typed memo, so the next free one is 44.
    EXPECT_EQ(module1::GetNextCreditMemo(), QStringLiteral("CM000044"));
    // Return 501 is already stamped, so the series is tried on 503. It has no linked vendor, hence
    // the fields and the payable line filled in by hand.
    auto series = openReturn("503");
    series->cmdOption_1_Click();
    EXPECT_EQ(series->txtVoucher->text(), QStringLiteral("CM000044"));
    series->txtVendorID->setText(QStringLiteral("V001"));
    series->SetTerm(QStringLiteral("30"));
    series->SetType(1);
    series->grdAccounts->setRows(4);
    series->grdAccounts->SetText(2, 1, QStringLiteral("2010"));
    series->grdAccounts->SetText(2, 4, QStringLiteral("30.00"));
    ui.expectBox(QStringLiteral("CM000044 successfully saved."));
    series->cmdOption_0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    // The counter ends at 45, one past the number actually used, and not at 44 as a plain step
    // from 43 would give.
    EXPECT_EQ(table(QStringLiteral("SELECT CreditMemo FROM SYS")), QStringLiteral("45"));
}

// A returns memo opened again while another workstation posts or cancels it.
TEST_F(CreditMemoReturns, AnEditedReturnsMemoChangedMeanwhileIsNotWritten)
{
    // A second connection to the same books stands for the other workstation.
    orl::db::Connection other(QStringLiteral("orl-returns-other"));
    db.openAnother(other);
    auto first = openReturn("501");
    first->chkNew->click();
    ui.expectBox(QStringLiteral("CM000042 successfully saved."));
    first->cmdOption_0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // A null statement selects the cancellation, which goes through sp_APVCancel instead of a
    // plain update. It comes last because it also frees the return.
    struct Case { const char *meanwhile, *message; };
    const Case cases[] = {
        {"UPDATE AP SET Posted = 1 WHERE Voucher = 'CM000042'",
         "Credit Memo CM000042 was posted by another user. Nothing was saved."},
        // Cancelled the way the books cancel a memo: its return is free again.
        {nullptr, "Credit Memo CM000042 was cancelled by another user. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanwhile ? c.meanwhile : "cancelled");
        // Clears both flags, so that each case starts from a memo open for editing.
        db.exec(QStringLiteral("UPDATE AP SET Posted = 0, Cancelled = 0 WHERE Voucher = 'CM000042';"));
        auto again = openReturn("501");
        again->txtVoucher->setText(QStringLiteral("CM000042"));
        // Leaving the number box opens the memo; the work goes on in the journal.
        ui.expectBox(QStringLiteral("Credit Memo number already exists. Do you wish to edit?"), orl::forms::Yes);
        again->grdAccounts->grdGrid()->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // The change falls after the memo was opened and before it is saved, so the form still
        // believes the memo can be edited.
        if (c.meanwhile)
            other.Execute(QString::fromLatin1(c.meanwhile));
        else
            other.Call(QStringLiteral("sp_APVCancel"), {QStringLiteral("CM000042")});
        // Read after the other workstation's change, so it already contains the new flag. An equal
        // value at the end shows that the refused save altered neither the amount nor that flag.
        const QString before = table(QStringLiteral("SELECT Amount || ':' || Posted || ':' || Cancelled FROM AP "
                                                    "WHERE Voucher = 'CM000042'"));
        // The overwrite question still comes first. The refusal follows the user's yes, when the
        // save finds the memo's new state.
        ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
        ui.expectBox(QString::fromLatin1(c.message));
        again->cmdOption_0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(table(QStringLiteral("SELECT Amount || ':' || Posted || ':' || Cancelled FROM AP "
                                       "WHERE Voucher = 'CM000042'")),
                  before);
    }
}

// The memo of return 501 credits 112.00 on voucher 2026030001 (1,000.00):
// what another workstation paid or credited on the voucher since the memo
// opened decides whether it still fits; a second click after the refusal
// saves once the balance allows it.
TEST_F(CreditMemoReturns, AMemoLargerThanWhatItsVoucherOwesIsRefused)
{
    orl::db::Connection other(QStringLiteral("orl-returns-balance"));
    db.openAnother(other);
    struct Case {
        const char *what, *meanwhile, *message; // no message: the memo is saved
    };
    // The voucher is worth 10000000, or 1,000.00. Paying 9000000 leaves 100.00 and crediting
    // 9500000 leaves 50.00, both less than 112.00. Paying 8880000 leaves exactly 112.00, which is
    // allowed. In the last two cases the memo or the check voucher is cancelled, so its amount
    // does not count and the full balance remains.
    const Case cases[] = {
        {"paid down to 100.00", "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('2026030001', 'CV-1', 9000000)",
         "This memo of 112.00 would take voucher 2026030001 below zero: its balance is 100.00. Nothing was saved."},
        {"another memo credits 950.00",
         "INSERT INTO AP (Voucher, VendorID, Amount, Reference, Period) VALUES ('CM000009', 'V001', -9500000, "
         "'2026030001', '202603')",
         "This memo of 112.00 would take voucher 2026030001 below zero: its balance is 50.00. Nothing was saved."},
        {"paid past its amount", "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('2026030001', 'CV-1', 10100000)",
         "This memo of 112.00 would take voucher 2026030001 below zero: its balance is -10.00. Nothing was saved."},
        {"owes exactly the memo", "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('2026030001', 'CV-1', 8880000)",
         nullptr},
        {"the other memo was cancelled",
         "INSERT INTO AP (Voucher, VendorID, Amount, Reference, Period, Cancelled) VALUES ('CM000009', 'V001', "
         "-9500000, '2026030001', '202603', 1)",
         nullptr},
        {"the payment's check voucher was cancelled",
         "INSERT INTO CDB (CVNo, CVDate, Cancelled) VALUES ('CV-1', '2026-03-04', 1);"
         "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('2026030001', 'CV-1', 9000000)",
         nullptr},
    };
    // Each round first undoes the one before: payments and live memos go, the counter returns to
    // 42 and return 501 is freed. AP rows are deleted ahead of APDT, because the journal lines to
    // remove are found by their missing memo.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // What a case cancelled stays as it is: it credits and pays nothing.
        db.exec(QStringLiteral("DELETE FROM APCDB; DELETE FROM CDB WHERE CVNo = 'CV-1' AND Cancelled = 0;"
                               "DELETE FROM AP WHERE Voucher LIKE 'CM%' AND Cancelled = 0;"
                               "DELETE FROM APDT WHERE Voucher LIKE 'CM%' AND NOT EXISTS "
                               "(SELECT 1 FROM AP a WHERE a.Voucher = APDT.Voucher);"
                               "UPDATE SYS SET CreditMemo = 42;"
                               "UPDATE INVENTORY.tbInvRRHeader SET Voucher = NULL WHERE RecordNumber = 501;"));
        // Opened before the other workstation acts, so what the form read about the voucher is out
        // of date when it saves.
        auto w = openReturn("501");
        w->chkNew->click();
        // A case may hold two statements, which are run one at a time. Splitting on the semicolon
        // works because none of the values contains one.
        for (const QString &sql : QString::fromLatin1(c.meanwhile).split(u';'))
            other.Execute(sql);
        if (c.message) {
            ui.expectBox(QString::fromLatin1(c.message));
            w->cmdOption_0_Click();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_FALSE(ui.programEnded());
            EXPECT_TRUE(w->isVisible());
            // The form keeps the proposed amount after the refusal instead of cutting it down to
            // the balance.
            EXPECT_EQ(module1::Value(w->txtAmount->text()).toFixed(2), QStringLiteral("112.00"));
            EXPECT_EQ(table(QStringLiteral("SELECT COUNT(*) FROM APDT WHERE Voucher LIKE 'CM%'")), QStringLiteral("0"));
            EXPECT_EQ(table(QStringLiteral("SELECT COALESCE(Voucher, '') FROM INVENTORY.tbInvRRHeader "
                                           "WHERE RecordNumber = 501")),
                      QString());
            // The payment taken back, the same click saves.
            db.exec(QStringLiteral("DELETE FROM APCDB; DELETE FROM AP WHERE Voucher = 'CM000009';"));
        }
        // For the refused cases this is the second click on the same form, and for the others the
        // first. The number is CM000042 either way, since a refusal does not use one up.
        ui.expectBox(QStringLiteral("CM000042 successfully saved."));
        w->cmdOption_0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Cancelled memos are filtered out, as one case leaves such a row with the same reference.
        // What remains is the single memo of -112.00.
        EXPECT_EQ(table(QStringLiteral("SELECT Amount FROM AP WHERE Reference = '2026030001' AND Cancelled = 0")),
                  QStringLiteral("-1120000"));
    }
}

} // namespace
} // namespace orltest_creditmemo

namespace orltest_creditmemo {
namespace {

// Checks that the demo books offer returns ready to be credited, with item lines that carry an
// account, a cost and a location. It uses its own database instead of the seeded fixture.
TEST(CreditMemoDemoBooks, DemoReturnsArePendingWithTheirItemLines)
{
    orltest::TestDb demo(true);
    // There is no fixture here to prepare the module1 globals, so values left by an earlier test
    // are cleared before a form reads them.
    module1::ResetGlobalVariables();
    orltest::UiDriver ui;
    frmRSHeader l;
    l.LoadHeader();
    QStringList shown;
    for (int r = 0; r < l.grdHeader->rowCount(); ++r)
        shown << l.grdHeader->item(r, frmRSHeader::colRecord)->text();
    // Checked one by one rather than as a full list, so further pending returns in the demo books
    // do not break the test.
    for (const char *record : {"40106", "40108", "40109"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(record))) << record << shown.join(u',').toStdString();
    // The two arguments are the return and the free goods return that goes with it, and the lines
    // of both come back in one recordset, 360.00 first and then 180.00.
    orl::db::Recordset items =
        demo.cn().Call(QStringLiteral("sp_Load_RRDetails"), {QStringLiteral("40108"), QStringLiteral("40109")});
    QStringList got;
    for (; !items.eof(); items.MoveNext())
        got << items.text(QStringLiteral("PurchaseCode")) + u':' + items.money(QStringLiteral("TotalNetCost")).toFixed(2) +
                   u':' + items.text(QStringLiteral("Location"));
    EXPECT_EQ(got.join(u',').toStdString(), "1200:360.00:PHARMACY,1200:180.00:PHARMACY");
    // RS-0043's memo opens without a word and credits no voucher: the books
    // hold none of its purchase.
    {
        frmCreditMemoEntrySupplier w;
        w.TransType = QStringLiteral("NEW");
        w.RecordNumber = QStringLiteral("40108");
        w.Form_Load();
        // No voucher at all is different from a voucher that is not on file. The flag stays false
        // and the reference is empty, so the memo can be opened, whereas a purchase naming a lost
        // voucher is refused at Post.
        EXPECT_FALSE(w.CreditedNotOnFile);
        EXPECT_TRUE(w.txtReference->text().isEmpty());
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace
} // namespace orltest_creditmemo
