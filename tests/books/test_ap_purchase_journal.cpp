// The journal a suppliers' voucher computes from its invoice rows, advances
// and payable type.
#include "test_ap_purchase_fixture.h"

#include <QTreeWidget>

namespace orltest_test_ap_purchase_journal {
using orltest_appurchase::APPurchaseTest;

// These tests fill the invoice rows of an open voucher window by hand, have the window work out
// each row's taxes, and compare the journal it builds with lines worked out beforehand. A test
// opens the window without documents, writes its rows, computes each of them and, where needed,
// adds an advance. It then has the journal rebuilt and reads it back as text together with the
// voucher amount. Settings and accounts come from the set-up, and some tests switch a setting
// before or between computations. One window often serves several cases, so whatever a case leaves
// behind has to be cleared or overwritten.
class APPurchaseJournal : public APPurchaseTest {
public:
    // The initializers are positional, so the order of these members is the order of the texts in
    // each braced row. An empty string leaves its cell blank. In the rows below, type 1 is an
    // ordinary purchase, 3 free goods and 4 a donation.
    struct Line { const char *invoice, *location, *drCode, *drDept, *amount, *discount, *vatPct, *itx, *wtxPct, *taxGL, *type, *donation; };

protected:
    void SetUp() override
    {
        // The base set-up goes first because it resets the globals, among them the Client under
        // which setting() reloads the parameters.
        APPurchaseTest::SetUp();
        // The codes are deleted before they are inserted so that rows of the demo books cannot
        // collide with them. Of these accounts 5101 alone has Subsidiary 1, and its journal lines
        // alone carry a department.
        db.exec(QStringLiteral(
            "DELETE FROM ACCTCODE WHERE Code IN ('5101', '1170', '4150', '2120', '4900', '1330');"
            "INSERT INTO ACCTCODE (Code, Description, Subsidiary) VALUES ('5101', 'DRUGS AND MEDICINES', 1), "
            "('1170', 'INPUT VAT - GOODS', 0), ('4150', 'PURCHASE DISCOUNTS', 0), ('2120', 'EWT PAYABLE', 0), "
            "('4900', 'DONATIONS RECEIVED', 0), ('1330', 'ADVANCES TO SUPPLIERS', 0);"));
        // With discount accounts on, a discount is credited to 4150 and the purchase is debited
        // before it. Tests that want the discount netted from the purchase switch this to N.
        setting("ENABLEDISCOUNTACCOUNTSINAP", "Y");
        setting("PURCHASEDISCOUNTCODE", "4150");
    }
    // The rows given, each computed as the window computes it.
    void rows(frmAPVEntryPurchase &v, std::initializer_list<Line> lines)
    {
        // One more than the lines, because row 0 is the heading and the data starts at row 1.
        v.grdInvoice->setRows(qint16(lines.size() + 1));
        qint16 r = 1;
        for (const Line &l : lines) {
            // Blank texts are written too, so a value from an earlier case does not survive in
            // these twelve columns. Other columns, such as invFreeGoods, are left as they were.
            auto set = [&](qint16 c, const char *t) { v.grdInvoice->SetText(r, c, QString::fromLatin1(t)); };
            set(v.invInvoice, l.invoice);
            set(v.invLocationID, l.location);
            set(v.invDrCode, l.drCode);
            set(v.invDrDept, l.drDept);
            set(v.invAmount, l.amount);
            set(v.invDiscount, l.discount);
            set(v.invVatPct, l.vatPct);
            set(v.invITX, l.itx);
            set(v.invWtxPct, l.wtxPct);
            set(v.invTaxGL, l.taxGL);
            set(v.invPurchType, l.type);
            set(v.invDonation, l.donation);
            // Runs only after the whole row is written, since the tax is worked out from its
            // amount, discount and rates together.
            v.GridComputeInvoiceAmount(r++);
        }
    }
    void advance(frmAPVEntryPurchase &v, const char *account, const char *amount)
    {
        // The list owns the item from its construction, and clear() deletes it.
        auto *it = new QTreeWidgetItem(v.lvwAdvances);
        it->setText(frmAPVEntryPurchase::advCode, QString::fromLatin1(account));
        it->setText(frmAPVEntryPurchase::advApply, QString::fromLatin1(amount));
    }
};

// 11,312 less the discount of 112 is 11,200 including 12 % VAT: 1,200 of VAT and 10,000 net, of
// which 1 % or 100 is withheld. The payable is 11,200 - 100 = 11,100.
const APPurchaseJournal::Line kOrdinary{"SI-1", "7", "5101", "120", "11312", "112", "12", "1170", "1", "2120", "1", ""};

TEST_F(APPurchaseJournal, WorkedExampleWithItsAdvanceAndCreditMemo)
{
    auto w = openNew(QStringLiteral("IN"), {});
    frmAPVEntryPurchase &v = *w;
    struct Case {
        const char *name;
        bool creditMemo;
        const char *advance;
        QStringList lines;
        const char *amount;
    };
    // The credit memo of -1,120 holds -120 of VAT and -1,000 net. The VAT drops to 1,080, while
    // the 1,000 stands as a credit line of its own instead of reducing the debit of 10,112. It has
    // no withholding rate, so the payable is 11,100 - 1,120 = 9,980.
    const Case cases[] = {
        {"the example", false, nullptr,
         {"5101/120:10112:", "1170/:1200:", "4150/::112", "2120/::100", "2010/::11100"}, "11100"},
        {"an advance of 1,000 applied", false, "1000",
         {"5101/120:10112:", "1170/:1200:", "4150/::112", "2120/::100", "1330/::1000", "2010/::10100"}, "10100"},
        {"a credit memo of the same location", true, nullptr,
         {"5101/120:10112:", "5101/120::1000", "1170/:1080:", "4150/::112", "2120/::100", "2010/::9980"}, "9980"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window is shared by the cases, so the advance of 1,000 would otherwise reduce the
        // credit memo's payable as well.
        v.lvwAdvances->clear();
        if (c.creditMemo)
            rows(v, {kOrdinary, {"CM-1", "7", "5101", "120", "-1120", "", "12", "1170", "", "", "1", ""}});
        else
            rows(v, {kOrdinary});
        if (c.advance)
            advance(v, "1330", c.advance);
        // Cells written with SetText and items added to the list do not reach the journal until it
        // is rebuilt here.
        v.UpdateAccountEntries();
        EXPECT_EQ(journal(v), c.lines);
        EXPECT_EQ(v.txtAmount->text(), shown(c.amount));
    }
}

TEST_F(APPurchaseJournal, RulesOfTheGroups)
{
    auto w = openNew(QStringLiteral("IN"), {});
    frmAPVEntryPurchase &v = *w;
    struct Case {
        const char *name;
        const char *discountAccounts;
        std::vector<Line> lines;
        QStringList journal;
        const char *amount;
    };
    // A payable of zero gives no line, as with the donation whose credit to 4900 equals its debit.
    // The merge goes by account and department across locations: 100 of location 7 and 25 of
    // location 8 make 125. In the last case 150 % of 100 is withheld, which leaves 100 - 150 =
    // -50, shown as a negative credit.
    const Case cases[] = {
        {"no rows: no payable line", "Y", {{"", "", "", "", "", "", "", "", "", "", "", ""}}, {}, "0"},
        {"a donation balances its purchase", "Y",
         {{"DN-1", "LB", "5101", "120", "5000", "", "0", "", "", "", "4", "4900"}},
         {"5101/120:5000:", "4900/::5000"}, "0"},
        {"same account and department merge, another department stands apart", "Y",
         {{"SI-1", "7", "5101", "120", "100", "", "0", "", "", "", "1", ""},
          {"SI-2", "8", "5101", "130", "50", "", "0", "", "", "", "1", ""},
          {"SI-3", "8", "5101", "120", "25", "", "0", "", "", "", "1", ""}},
         {"5101/120:125:", "5101/130:50:", "2010/::175"}, "175"},
        // VAT goes by its account whatever the location's first row carries.
        {"a location's first row without an input-tax account", "Y",
         {{"SI-1", "7", "5101", "120", "100", "", "0", "", "", "", "1", ""},
          {"SI-2", "7", "5101", "120", "112", "", "12", "1170", "", "", "1", ""}},
         {"5101/120:200:", "1170/:12:", "2010/::212"}, "212"},
        {"without discount accounts the discount comes off the purchase", "N",
         {{"SI-1", "7", "5101", "120", "11312", "112", "12", "1170", "1", "2120", "1", ""}},
         {"5101/120:10000:", "1170/:1200:", "2120/::100", "2010/::11100"}, "11100"},
        {"withholding above the debits gives a negative payable", "Y",
         {{"SI-1", "7", "5101", "120", "100", "", "0", "", "150", "2120", "1", ""}},
         {"5101/120:100:", "2120/::150", "2010/::-50"}, "-50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setting("ENABLEDISCOUNTACCOUNTSINAP", c.discountAccounts);
        // Shrinking to the heading and blanking columns 1 to 29 removes computed values too. The
        // case without rows needs this, because its row is never computed and would keep old
        // results.
        v.grdInvoice->setRows(1);
        v.grdInvoice->setRows(qint16(c.lines.size() + 1));
        for (qint16 r = 1; r <= qint16(c.lines.size()); ++r)
            for (qint16 col = 1; col < 30; ++col)
                v.grdInvoice->SetText(r, col, QString());
        qint16 r = 1;
        for (const Line &l : c.lines) {
            auto set = [&](qint16 col, const char *t) { v.grdInvoice->SetText(r, col, QString::fromLatin1(t)); };
            set(v.invInvoice, l.invoice); set(v.invLocationID, l.location); set(v.invDrCode, l.drCode);
            set(v.invDrDept, l.drDept); set(v.invAmount, l.amount); set(v.invDiscount, l.discount);
            set(v.invVatPct, l.vatPct); set(v.invITX, l.itx); set(v.invWtxPct, l.wtxPct); set(v.invTaxGL, l.taxGL);
            set(v.invPurchType, l.type); set(v.invDonation, l.donation);
            // Tests the first character: a blank amount skips the computation, so the row stays
            // entirely empty.
            if (*l.amount)
                v.GridComputeInvoiceAmount(r);
            ++r;
        }
        v.UpdateAccountEntries();
        EXPECT_EQ(journal(v), c.journal);
        EXPECT_EQ(v.txtAmount->text(), shown(c.amount));
    }
}

TEST_F(APPurchaseJournal, PayableTypeChoosesThePayableAccount)
{
    // Switched on before the window is opened, so the form loads with payable types enabled.
    setting("ENABLEPAYABLETYPEENTRYINAP", "Y");
    auto w = openNew(QStringLiteral("IN"), {});
    frmAPVEntryPurchase &v = *w;
    rows(v, {{"SI-1", "7", "5101", "120", "100", "", "0", "", "", "", "1", ""}});
    // Choosing a type rebuilds the journal at once.
    v.SetType(4);   // NON-TRADE - UTILITIES, on 2020
    // The payable line closes the journal, so last() picks it out. The row has neither VAT nor
    // withholding, which keeps the amount at 100 while the account changes.
    EXPECT_EQ(journal(v).last(), QStringLiteral("2020/::100"));
    v.cboType->setCurrentIndex(1);   // (COMPOUND ENTRY)
    // The compound entry, like no type at all below, falls back to 2010, the account the fixture
    // sets as APAcct.
    EXPECT_EQ(journal(v).last(), QStringLiteral("2010/::100"));
    v.SetType(0);
    EXPECT_EQ(v.cboType->currentIndex(), 0);
    EXPECT_EQ(journal(v).last(), QStringLiteral("2010/::100"));
}

// Lines of four decimals each rounded to the cent: the cost lines still add
// up to the documents' own net cost (the remainder on the largest debit), the
// withholding is each row's to the cent, and the payable is what they leave.
TEST_F(APPurchaseJournal, TheDebitsAreTheDocumentsNetCostToTheCent)
{
    setting("ENABLEDISCOUNTACCOUNTSINAP", "N");
    auto w = openNew(QStringLiteral("IN"), {});
    frmAPVEntryPurchase &v = *w;
    struct Case {
        const char *name, *wtxPct;
        QStringList journal;
        const char *amount;
    };
    // Department 120 comes to 892.8482 + 333.33 = 1,226.18 when rounded. With 964.00, 333.33 and
    // VAT of 217.64 that makes 2,741.15, a cent too much, so the largest debit becomes 1,226.17.
    // The withholding is 8.93 + 8.90 + 3.33 + 3.33 + 0.74 = 25.23, whereas 1 % of the total net
    // would round to 25.24.
    const Case cases[] = {
        {"no withholding", "",
         {"5101/120:1226.17:", "5101/130:964:", "5101/140:333.33:", "1170/:217.64:", "2010/::2741.14"}, "2741.14"},
        {"1 % withheld on every row", "1",
         {"5101/120:1226.17:", "5101/130:964:", "5101/140:333.33:", "1170/:217.64:", "2120/::25.23", "2010/::2715.91"},
         "2715.91"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Net cost 999.99 + 996.72 + 333.33 + 333.33 + 77.77 = 2,741.14.
        rows(v, {{"SI-8801", "CS", "5101", "120", "999.99", "", "12", "1170", c.wtxPct, "2120", "1", ""},
                 {"SI-8801", "CS", "5101", "130", "1000.05", "3.33", "12", "1170", c.wtxPct, "2120", "1", ""},
                 {"SI-8801", "CS", "5101", "140", "333.33", "", "0", "1170", c.wtxPct, "2120", "1", ""},
                 {"SI-8801", "CS", "5101", "120", "333.33", "", "0", "1170", c.wtxPct, "2120", "1", ""},
                 {"SI-8801", "CS", "5101", "130", "77.77", "", "5", "1170", c.wtxPct, "2120", "1", ""}});
        v.UpdateAccountEntries();
        EXPECT_EQ(journal(v), c.journal);
        EXPECT_EQ(v.txtAmount->text(), shown(c.amount));
    }
}

// Free goods and donations are paid for by nobody: the supplier's withholding
// code takes nothing from them.
TEST_F(APPurchaseJournal, FreeGoodsAndDonationsCarryNoWithholding)
{
    auto w = openNew(QStringLiteral("IN"), {});
    frmAPVEntryPurchase &v = *w;
    struct Case {
        const char *name, *type;
        QStringList journal;
    };
    // The three rows differ in their type alone. Only the purchase loses 1 % of 540, or 5.40, and
    // leaves a payable of 534.60; the others balance on 4900 and have no payable line.
    const Case cases[] = {
        {"free goods", "3", {"5101/120:540:", "4900/::540"}},
        {"a donation", "4", {"5101/120:540:", "4900/::540"}},
        {"a purchase", "1", {"5101/120:540:", "2120/::5.4", "2010/::534.6"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rows(v, {{"SI-5521", "PH", "5101", "120", "540", "", "0", "", "1", "2120", c.type, "4900"}});
        // rows() does not write the free-goods account, so it is set afterwards and the row is
        // computed again before the journal is rebuilt.
        v.grdInvoice->SetText(1, v.invFreeGoods, QStringLiteral("4900"));
        v.GridComputeInvoiceAmount(1);
        v.UpdateAccountEntries();
        EXPECT_EQ(journal(v), c.journal);
        // The withheld amount must be zero in the row itself and not just missing from the
        // journal.
        EXPECT_EQ(module1::Value(v.grdInvoice->GetText(1, v.invWithheld)).isZero(), *c.type != '1');
    }
}

} // namespace orltest_test_ap_purchase_journal
