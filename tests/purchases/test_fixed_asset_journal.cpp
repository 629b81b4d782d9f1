// The journal of fixed-asset deliveries: asset debits per account and
// department, the capital-goods VAT, the purchase discount, the expanded
// withholding and the payable; the supplier and vendor of the first delivery
// found; the particulars made from the items; an empty account setting
// refused by name.
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "purchases/clsFixedAssetData.h"
#include "purchases/clsRR.h"
#include "PurchasesFixture.h"

namespace orltest_test_fixed_asset_journal {

using orl::Money;

// Puts five small fixed-asset deliveries into the demo books and checks the journal that
// clsFixedAssetData makes of them. A test names deliveries by number, loads them, gives each
// loaded document its VAT and withholding rates, and then has the entries built; that order holds
// throughout, because the rates go onto the documents that loading creates. The entries are
// compared as one line of text, so their order counts as well as their amounts. The last test
// empties one account at a time and expects the build to be refused.
Money m(const char *text)
{
    // The result is dereferenced without a check, so pass only amounts that parse.
    return *Money::parse(QString::fromLatin1(text));
}

class FixedAssetJournal : public orltest_purchases::PurchasesTest {
protected:
    void SetUp() override
    {
        // The base goes first: it resets module1's variables and sets the client for which
        // setting() reloads the parameters.
        PurchasesTest::SetUp();
        setting("USEGROSSCOMPUTATIONINAP", QStringLiteral("Y"));
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('5900', 'PURCHASE DISCOUNTS - ASSETS'), "
                               "('A', 'EQUIPMENT'), ('B', 'FURNITURE'), ('C', 'SPARE PARTS');"));
        setting("CAPITALGOODSINPUTTAXCODE", QStringLiteral("1310"));
        setting("PURCHASEDISCOUNTCODE", QStringLiteral("5900"));
        // Amounts are stored as whole ten-thousandths: 112000000 is 11200.00. The rows differ on
        // purpose: F1 has VAT and a discount, F2 a line of quantity 0 and no invoice date, F4 a
        // unit cost below one cent, F5 a total of nothing and no department.
        db.exec(QStringLiteral(
            "INSERT INTO FIXEDASSET.tbFACAHeader (CANum, SupplierID, IVNum, IVDate, PONum, TotalCost, VAT, Discount) VALUES"
            " ('F1', 'FA01', 'IV-1', '2024-03-01', 'P-1', 112000000, 12000000, 1000000),"
            " ('F2', 'FA02', 'IV-2', NULL, 'P-2', 0, NULL, 600000),"
            " ('F3', 'FA01', 'IV-3', NULL, '', 0, NULL, 400000),"
            " ('F4', 'FA01', 'IV-4', NULL, '', 0, NULL, NULL),"
            " ('F5', 'FA01', 'IV-5', NULL, '', 0, NULL, NULL);"
            "INSERT INTO FIXEDASSET.tbFACADetail (CANum, SeqNo, Item, Quantity, UnitCost, Account, DeptID) VALUES"
            " ('F1', 1, 'ANALYZER', 2, 56000000, 'A', 'D'),"
            " ('F2', 1, 'LAPTOP', 2, 1000000, 'A', 'D'),"
            " ('F2', 2, 'INSTALLATION', 0, 5000000, 'A', 'E'),"
            " ('F3', 1, 'PRINTER', 1, 300000, 'A', 'D'),"
            " ('F4', 1, 'CABLE', 3, 333, 'B', 'D'),"
            " ('F5', 1, 'SPARE', 0, 100000, 'C', '');"));
    }
    // The deliveries of these numbers, with the same rates for each.
    clsFixedAssetData build(std::initializer_list<const char *> numbers, double vat, double tax)
    {
        clsRRCollection records;
        for (const char *n : numbers) {
            auto rr = std::make_shared<clsRR>();
            rr->RecordNumber = QString::fromLatin1(n);
            records.Add(rr);
        }
        clsFixedAssetData data;
        data.Load(records);
        // By reference, so that the rates reach the documents inside data and not copies of them.
        for (clsFixedAssetDocumentItem &d : data.Documents)
            d.UpdateTaxRates(vat, tax);
        data.LoadJournalEntries();
        return data;
    }
    static QString journal(const clsFixedAssetData &data)
    {
        // One entry reads code/department debit credit. An entry without a department keeps the
        // slash, as in "1310/ 1200.00 0.00".
        QStringList lines;
        for (const clsAccountEntry &e : data.Entries)
            lines << QStringLiteral("%1/%2 %3 %4").arg(e.Code, e.Dept, e.Debit.toFixed(2), e.Credit.toFixed(2));
        return lines.join(QStringLiteral("; "));
    }
};

TEST_F(FixedAssetJournal, TheJournalOfTheDeliveries)
{
    struct Case {
        const char *name;
        bool vatInJournal;
        std::vector<const char *> deliveries;
        double vat, tax;
        const char *journal;
        const char *payable;
    };
    // The first case in numbers: 11200.00 less 1200.00 VAT leaves 10000.00 on the asset; 1% of
    // that is 100.00 withheld, the discount is 100.00, and 11200.00 - 100.00 - 100.00 gives
    // 11000.00 payable. In the merging case A/D is 2 x 100.00 from F2 plus 30.00 from F3, and the
    // discounts are 60.00 + 40.00. In the rounding case 3 x 0.0333 = 0.0999 becomes 0.10.
    const std::vector<Case> cases = {
        {"the asset net of VAT, the VAT, discount, withholding and payable", true, {"F1"}, 12, 1,
         "A/D 10000.00 0.00; 1310/ 1200.00 0.00; 5900/ 0.00 100.00; 2105/ 0.00 100.00; 2010/ 0.00 11000.00",
         "11000"},
        {"without VAT in the journal the asset carries the full amount; withholding stays", false, {"F1"}, 12, 1,
         "A/D 11200.00 0.00; 5900/ 0.00 100.00; 2105/ 0.00 100.00; 2010/ 0.00 11000.00", "11000"},
        {"no rates: no VAT and no withholding line", true, {"F1"}, 0, 0,
         "A/D 11200.00 0.00; 5900/ 0.00 100.00; 2010/ 0.00 11100.00", "11100"},
        {"lines merge per account and department; discounts of the deliveries add up", false, {"F2", "F3"}, 0, 0,
         "A/D 230.00 0.00; A/E 0.00 0.00; 5900/ 0.00 100.00; 2010/ 0.00 130.00", "130"},
        {"amounts are rounded per line, half to even, before the payable", false, {"F4"}, 0, 0,
         "B/D 0.10 0.00; 2010/ 0.00 0.10", "0.1"},
        {"a balanced journal has no payable line", false, {"F5"}, 0, 0, "C/ 0.00 0.00", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written on each pass, Y or N, so that no case runs with the choice of the one before.
        setting("ENABLEVATINFIXEDASSETSAPJOURNALENTRY", c.vatInJournal ? QStringLiteral("Y") : QStringLiteral("N"));
        clsFixedAssetData data;
        {
            clsRRCollection rr;
            for (const char *n : c.deliveries) {
                auto r = std::make_shared<clsRR>();
                r->RecordNumber = QString::fromLatin1(n);
                rr.Add(r);
            }
            data.Load(rr);
        }
        for (clsFixedAssetDocumentItem &d : data.Documents)
            d.UpdateTaxRates(c.vat, c.tax);
        data.LoadJournalEntries();
        EXPECT_EQ(journal(data), QString::fromLatin1(c.journal));
        EXPECT_EQ(data.PayableAmount, m(c.payable));
    }
}

TEST_F(FixedAssetJournal, SupplierVendorAndParticularsComeFromTheDeliveries)
{
    // A number that names no delivery is passed over.
    clsFixedAssetData data = build({"NONE", "F2", "F1"}, 0, 0);
    EXPECT_EQ(data.SupplierID, QStringLiteral("FA02"));
    EXPECT_EQ(data.SupplierName, QStringLiteral("CITYLINE OFFICE SYSTEMS"));
    // The vendor follows the first delivery found as well: FA02 has none, and the one FA01 has,
    // seen below, is not taken from the second delivery.
    EXPECT_EQ(data.VendorID, QString());
    ASSERT_EQ(data.Documents.size(), 2u);
    EXPECT_EQ(data.Documents[0].PurchaseCode, QStringLiteral("A"));
    EXPECT_EQ(data.Documents[1].PurchaseCode, QString());
    // F2 has a NULL invoice date, which arrives as an invalid date.
    EXPECT_FALSE(data.Documents[0].InvoiceDate.isValid());
    // Total cost and VAT together: 11200.00 + 1200.00.
    EXPECT_EQ(data.Documents[1].InvoiceAmount, m("12400"));
    // The items stand in the order the deliveries were named, F2 before F1, and the one of
    // quantity 0 is given without a count.
    EXPECT_EQ(data.Particulars, QStringLiteral("PAYMENT FOR 2 UNIT LAPTOP; INSTALLATION; 2 UNIT ANALYZER"));

    clsFixedAssetData linked = build({"F1"}, 0, 0);
    EXPECT_EQ(linked.VendorID, QStringLiteral("V00001"));

    // With no delivery found nothing is refused; the result is empty, without even a line of zero.
    clsFixedAssetData none = build({"NONE"}, 0, 0);
    EXPECT_TRUE(none.Documents.empty());
    EXPECT_EQ(none.SupplierID, QString());
    EXPECT_EQ(none.Particulars, QString());
    EXPECT_TRUE(none.Entries.empty());
}

TEST_F(FixedAssetJournal, AnEmptyAccountSettingIsRefusedByName)
{
    struct Case {
        const char *name;
        std::function<void()> empty;
        const char *setting;
    };
    const Case cases[] = {
        {"capital-goods VAT", [this] { setting("CAPITALGOODSINPUTTAXCODE", QString()); }, "CapitalGoodsInputTaxCode"},
        {"purchase discount", [this] { setting("PURCHASEDISCOUNTCODE", QString()); }, "PurchaseDiscountCode"},
        {"expanded withholding", [] { module1::EWTax.clear(); }, "SYS.EWTax"},
        {"vouchers payable", [] { module1::APAcct.clear(); }, "SYS.APAcct"},
    };
    // Without VAT in the journal there is no line for the capital-goods account, and its empty
    // setting could not be noticed.
    setting("ENABLEVATINFIXEDASSETSAPJOURNALENTRY", QStringLiteral("Y"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from full settings. Otherwise the pass for SYS.APAcct would still run
        // with the SYS.EWTax emptied before it, and the wrong name could be reported.
        module1::ResetGlobalVariables();
        setting("CAPITALGOODSINPUTTAXCODE", QStringLiteral("1310"));
        setting("PURCHASEDISCOUNTCODE", QStringLiteral("5900"));
        c.empty();
        QString text;
        try {
            // F1 at these rates needs all four accounts: VAT, discount, withholding and payable.
            build({"F1"}, 12, 1);
        } catch (const orl::AppError &e) {
            text = e.description();
        }
        // If nothing was thrown, text is still empty and fails here too.
        EXPECT_TRUE(text.startsWith(QStringLiteral("The setting %1 names no account.").arg(QString::fromLatin1(c.setting))))
            << text.toStdString();
    }
}

} // namespace orltest_test_fixed_asset_journal
