// The purchase documents as the suppliers' voucher reads them: a receiving
// report, a return and a delivery loaded into their headers (vendor and ATC
// from the supplier's first link, cost center and input VAT from the
// location's), a number that names nothing, the amount lines by location and
// by classification with the settings' accounts as the fallback, the
// delivery lines merged per purchase account, the lines read once while a
// document has them, and the stamp of a voucher written once.
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "purchases/clsFAHeader.h"
#include "purchases/clsInvHeader.h"
#include "purchases/clsInventory.h"
#include "purchases/clsRR.h"
#include "PurchasesFixture.h"

namespace orltest_test_purchase_documents {

using orl::Money;
using orltest_purchases::PurchasesTest;

// The result of parse is dereferenced unchecked, so the text must be a well-formed amount; the
// tables below pass only literals such as "-700" or "3.3333".
Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Runs fn and hands back the description of the AppError it throws. Exceptions of other types pass
// through to the test framework. The marker returned when nothing was thrown matches none of the
// expected messages, so a call that wrongly succeeds fails the comparison instead of slipping by.
QString errorText(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const orl::AppError &e) {
        return e.description();
    }
    return QStringLiteral("<no error>");
}

using PurchaseDocuments = PurchasesTest;

TEST_F(PurchaseDocuments, InventoryHeadersLoadFromTheDocumentAndItsLinks)
{
    // A second link of the first supplier: the first one the table holds wins.
    db.exec(QStringLiteral("INSERT INTO VENDSUPPLIER (SupplierID, VendorID) VALUES ('S001', 'V00002');"));
    // One document with the header values expected after Load. A terms value of -1 stands for a
    // document that names no terms, and dated says whether a valid invoice date is expected, not
    // which one.
    struct Case {
        const char *name;
        const char *record;
        const char *transNum, *amount, *vendor, *atc, *cstCtr, *inputTax, *supplier, *location;
        int terms, puid;
        bool dated;
    };
    const Case cases[] = {
        {"a receiving report", "40101", "SI-8801", "11200", "V00001", "WI 158", "ADM", "1310",
         "MERCADO MEDICAL SUPPLY", "CENTRAL SUPPLY", 3, 1, true},
        {"a return: CM/ and the negated net cost", "40106", "CM/0042", "-700", "V00001", "WI 158", "ADM", "1310",
         "MERCADO MEDICAL SUPPLY", "CENTRAL SUPPLY", 3, 1, true},
        {"no invoice date, no terms", "40105", "DN-0007", "2500", "V00004", "WI 160", "LAB", "1310",
         "GREENLEAF LABORATORY REAGENTS", "LABORATORY", -1, 4, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new header for each case, so that no value can come from the document before it; reuse
        // of one header is tested separately below.
        clsInvHeader h;
        h.Load(db.cn(), QString::fromLatin1(c.record));
        EXPECT_EQ(h.RecordNumber, QString::fromLatin1(c.record));
        EXPECT_EQ(h.TransNum, QString::fromLatin1(c.transNum));
        EXPECT_EQ(h.Amount, m(c.amount));
        EXPECT_EQ(h.VendorID, QString::fromLatin1(c.vendor));
        EXPECT_EQ(h.ATC, QString::fromLatin1(c.atc));
        EXPECT_EQ(h.CstCtr, QString::fromLatin1(c.cstCtr));
        EXPECT_EQ(h.InputTaxCode, QString::fromLatin1(c.inputTax));
        EXPECT_EQ(h.SupplierName, QString::fromLatin1(c.supplier));
        EXPECT_EQ(h.LocationName, QString::fromLatin1(c.location));
        EXPECT_EQ(h.TermsID, c.terms);
        EXPECT_EQ(h.PUID, c.puid);
        EXPECT_EQ(h.InvoiceDate.isValid(), c.dated);
    }
}

TEST_F(PurchaseDocuments, AHeaderKeepsNothingOfAnotherDocument)
{
    // A supplier without links and a location without a link row.
    db.exec(QStringLiteral(
        "INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName, Status) VALUES ('S009', 'LONE SUPPLIER', 'A');"
        "INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('XX', 'ANNEX');"
        "INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, SummaryCode, TransNum, LocationID) "
        "VALUES (40200, 'S009', 'PU', 'T-1', 'XX');"));
    // One object serves both loads on purpose. A field that the second load failed to reset would
    // still show V00001, WI 158, ADM or 1310 from 40101, because 40200 has no links to supply
    // values of its own.
    clsInvHeader h;
    h.Load(db.cn(), QStringLiteral("40101"));
    h.Load(db.cn(), QStringLiteral("40200"));
    EXPECT_EQ(h.SupplierName, QStringLiteral("LONE SUPPLIER"));
    EXPECT_EQ(h.VendorID, QString());
    EXPECT_EQ(h.ATC, QString());
    EXPECT_EQ(h.CstCtr, QString());
    EXPECT_EQ(h.InputTaxCode, QString());
    EXPECT_EQ(h.LocationName, QStringLiteral("ANNEX"));

    // A number that names no document fails and leaves an empty header, so
    // that a stamp can never reach the document loaded before.
    for (const char *missing : {"99999", "12a", ""}) {
        SCOPED_TRACE(missing);
        // The three inputs are an unused number, text that is not a number and empty text. All
        // must end in the same kind of error, so only its beginning is compared.
        EXPECT_TRUE(errorText([&] { h.Load(db.cn(), QString::fromLatin1(missing)); }).startsWith(u"The receiving report"));
        EXPECT_EQ(h.RecordNumber, QString());
        EXPECT_EQ(h.SupplierID, QString());
        // The failed load cleared the record number, and stamping must then refuse with its own
        // message rather than run an update for an empty or stale number.
        EXPECT_TRUE(errorText([&] { h.MarkAsPaid(db.cn(), QStringLiteral("V-1")); }).startsWith(u"No receiving report"));
    }
    // Both rows are read back after the failed attempts: neither the document loaded last nor the
    // one before it may have received V-1.
    EXPECT_EQ(voucherOf(40200), QStringLiteral("<null>"));
    EXPECT_EQ(voucherOf(40101), QStringLiteral("<null>"));

    clsFAHeader fa;
    EXPECT_TRUE(errorText([&] { fa.Load(db.cn(), QStringLiteral("CA-9999")); })
                    .startsWith(u"The delivery CA-9999 does not exist."));
    EXPECT_EQ(fa.RecordNumber, QString());
}

// Loads deliveries through the other header class. The department fills the location fields, and
// the record number and the report number are the same text.
TEST_F(PurchaseDocuments, DeliveriesLoadWithTheirOrderDepartmentAndVendor)
{
    // This setting stays in place for both cases, so the empty input tax code expected for CA-0032
    // shows that a configured code alone does not put one on the header.
    setting("CAPITALGOODSINPUTTAXCODE", QStringLiteral("1310"));
    struct Case {
        const char *name, *record;
        bool vatInJournal;
        int terms;
        const char *amount, *dept, *deptName, *cstCtr, *vendor, *atc, *inputTax;
    };
    const Case cases[] = {
        {"a delivery with terms, VAT and a linked vendor", "CA-0031", true, 3, "124000", "D-LAB", "LABORATORY",
         "LAB", "V00001", "WI 158", "1310"},
        {"an order without terms, no VAT, no link; VAT off in the journal", "CA-0032", false, -1, "56000", "D-ADM",
         "ADMINISTRATION", "ADM", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the header is loaded, because the input tax code checked below is
        // compared for a load made under this value.
        setting("ENABLEVATINFIXEDASSETSAPJOURNALENTRY", c.vatInJournal ? QStringLiteral("Y") : QStringLiteral("N"));
        clsFAHeader h;
        h.Load(db.cn(), QString::fromLatin1(c.record));
        EXPECT_EQ(h.RecordNumber, QString::fromLatin1(c.record));
        EXPECT_EQ(h.RRNumber, QString::fromLatin1(c.record));
        EXPECT_EQ(h.SummaryCode, QStringLiteral("PU"));
        EXPECT_EQ(h.TermsID, c.terms);
        EXPECT_EQ(h.Amount, m(c.amount));
        EXPECT_EQ(h.LocationID, QString::fromLatin1(c.dept));
        EXPECT_EQ(h.LocationName, QString::fromLatin1(c.deptName));
        EXPECT_EQ(h.CstCtr, QString::fromLatin1(c.cstCtr));
        EXPECT_EQ(h.VendorID, QString::fromLatin1(c.vendor));
        EXPECT_EQ(h.ATC, QString::fromLatin1(c.atc));
        EXPECT_EQ(h.InputTaxCode, QString::fromLatin1(c.inputTax));
    }
}

TEST_F(PurchaseDocuments, ParticularsComeFromTheFunctionsOnlyWhenAsked)
{
    // Only the value 1 switches the text on; 0 and an empty setting must both leave the
    // description empty.
    for (const char *value : {"1", "0", ""}) {
        SCOPED_TRACE(value);
        setting("APSUPPLIERSPARTICULARS", QString::fromLatin1(value));
        // The QByteArray compares the characters; comparing the two char pointers directly would
        // compare addresses.
        const bool asked = QByteArray(value) == "1";
        clsInvHeader inv;
        inv.Load(db.cn(), QStringLiteral("40101"));
        // The expected text joins the report number, the supplier's invoice number and the
        // supplier's name. The delivery below follows the same pattern with its own number first.
        EXPECT_EQ(inv.Description,
                  asked ? QStringLiteral("PAYMENT FOR RR-0101 / SI-8801 - MERCADO MEDICAL SUPPLY") : QString());
        clsFAHeader fa;
        fa.Load(db.cn(), QStringLiteral("CA-0031"));
        EXPECT_EQ(fa.Description,
                  asked ? QStringLiteral("PAYMENT FOR CA-0031 / SI-9010 - MERCADO MEDICAL SUPPLY") : QString());
    }
}

// Reads the same report, 40103, under both settings of the line basis. The amounts, purchase
// account and VAT rate must agree, while the classification, input VAT and donation account
// differ.
TEST_F(PurchaseDocuments, InventoryLinesByLocationOrClassificationWithTheSettingsFallbacks)
{
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('4990', 'DONATIONS - STOCKS'), "
                           "('4991', 'FREE GOODS - STOCKS'), ('4100', 'DONATIONS - PHARMACY');"));
    // These two accounts are the fallback for the whole test, including the replaced result at its
    // end.
    setting("DONATIONCODE", QStringLiteral("4990"));
    setting("FREEGOODSCODE", QStringLiteral("4991"));
    // The pharmacy's own donations account; its free-goods account stays empty text.
    db.exec(QStringLiteral("UPDATE CSTCTRLOCATION SET DonationCode = '4100', FreeGoodsCode = '' WHERE LocationID = 'PH';"));
    struct Case {
        const char *name;
        bool byLocation;
        const char *classID, *className, *inputTax, *donation, *freeGoods;
    };
    // By location, the pharmacy's 4100 wins for donations, while its empty free-goods code counts
    // as not set and gives way to 4991. By classification the location's 4100 plays no part, so
    // donations fall back to 4990.
    const Case cases[] = {
        {"by location: no classification and no input VAT", true, "", "", "", "4100", "4991"},
        {"by classification: the class's accounts, the settings for the rest", false, "MED", "MEDICINES", "1310",
         "4990", "4991"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setting("ISINVENTORYBASEDONLOCATION", c.byLocation ? QStringLiteral("Y") : QStringLiteral("N"));
        clsInvHeader h;
        h.Load(db.cn(), QStringLiteral("40103"));
        IInvReferences &lines = h.References();
        // Asserted rather than expected, so that the first line is not asked for when the list is
        // empty. Items are numbered from 1.
        ASSERT_EQ(lines.Count(), 1);
        const clsInvReference &l = lines.Item(1);
        EXPECT_EQ(l.RecordNumber, QStringLiteral("40103"));
        EXPECT_EQ(l.ItemClassificationID, QString::fromLatin1(c.classID));
        EXPECT_EQ(l.ItemClassificationName, QString::fromLatin1(c.className));
        EXPECT_EQ(l.InputTaxCode, QString::fromLatin1(c.inputTax));
        EXPECT_EQ(l.RRTotal, m("12150"));
        EXPECT_EQ(l.RRDiscount, m("50"));
        EXPECT_EQ(l.PurchaseCode, QStringLiteral("1200"));
        EXPECT_DOUBLE_EQ(l.VatRate, 12.0);
        EXPECT_EQ(l.DonationCode, QString::fromLatin1(c.donation));
        EXPECT_EQ(l.FreeGoodsCode, QString::fromLatin1(c.freeGoods));
    }

    // A result without the optional columns, Null amounts and rate.
    replace(QStringLiteral("sp_Filter_Inv_Amount_ByClassification"), [](orl::db::Connection &, const orl::db::Args &) {
        // One row in which everything but the purchase account is Null, and no donation or
        // free-goods column at all. The reader must cope with an absent column as well as with a
        // Null value.
        return orl::db::Recordset({QStringLiteral("ItemClassificationID"), QStringLiteral("ItemClassificationName"),
                                   QStringLiteral("RRTotal"), QStringLiteral("RRDiscount"),
                                   QStringLiteral("PurchaseCode"), QStringLiteral("VAT"),
                                   QStringLiteral("InputTaxCode")},
                                  {}, {QVariantList{QVariant(), QVariant(), QVariant(), QVariant(),
                                                    QStringLiteral("1200"), QVariant(), QVariant()}});
    });
    // The last case above left ISINVENTORYBASEDONLOCATION at N, so this load takes the
    // classification path and meets the replaced procedure. Reordering the cases would break that.
    clsInvHeader h;
    h.Load(db.cn(), QStringLiteral("40103"));
    const clsInvReference &l = h.References().Item(1);
    // A Null amount becomes zero money, a Null rate 0.0 and a Null code empty text.
    EXPECT_EQ(l.RRTotal, Money());
    EXPECT_EQ(l.RRDiscount, Money());
    EXPECT_DOUBLE_EQ(l.VatRate, 0.0);
    EXPECT_EQ(l.InputTaxCode, QString());
    // With the columns absent, both accounts come from the settings, just as they do for an empty
    // code.
    EXPECT_EQ(l.DonationCode, QStringLiteral("4990"));
    EXPECT_EQ(l.FreeGoodsCode, QStringLiteral("4991"));
}

TEST_F(PurchaseDocuments, LinesAreReadOnceWhileTheDocumentHasThem)
{
    // The counter is shared with the counting hook, so it can be read after each step. The
    // expected values are running totals and are never reset.
    std::shared_ptr<int> calls = countCalls(QStringLiteral("sp_Filter_Inv_Amount_ByClassification"));
    db.exec(QStringLiteral("INSERT INTO INVENTORY.tbInvRRHeader (RecordNumber, SupplierID, SummaryCode, LocationID) "
                           "VALUES (40300, 'S001', 'PU', 'CS');"));
    clsRR rr;
    // Source and number are both set before the first call to Header, which uses them to choose
    // and load the document.
    rr.RRSource = QStringLiteral("IN");
    rr.RecordNumber = QStringLiteral("40101");
    // Header and References are called afresh each time instead of keeping a reference, since the
    // point is that repeated access through the report does not run the procedure again.
    EXPECT_EQ(rr.Header().References().Count(), 1);
    EXPECT_EQ(rr.Header().References().Count(), 1);
    EXPECT_EQ(*calls, 1);

    // Another document: the header and its lines are read again.
    rr.RecordNumber = QStringLiteral("40103");
    EXPECT_EQ(rr.Header().RecordNumber, QStringLiteral("40103"));
    EXPECT_EQ(rr.Header().References().Item(1).RecordNumber, QStringLiteral("40103"));
    // One read for 40101 and one for 40103: the two uses above share the second read.
    EXPECT_EQ(*calls, 2);

    // A document without lines is read at every use.
    rr.RecordNumber = QStringLiteral("40300");
    EXPECT_EQ(rr.Header().References().Count(), 0);
    EXPECT_EQ(rr.Header().References().Count(), 0);
    // Two more reads on top of the earlier two, one per use. An empty list is not remembered as
    // already read.
    EXPECT_EQ(*calls, 4);
}

// Feeds made-up item rows to a delivery header and checks how they collapse into lines. The
// purchase account alone decides which rows belong together.
TEST_F(PurchaseDocuments, DeliveryLinesMergePerPurchaseAccount)
{
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('4990', 'DONATIONS - STOCKS'), "
                           "('4991', 'FREE GOODS - STOCKS');"));
    setting("DONATIONCODE", QStringLiteral("4990"));
    setting("FREEGOODSCODE", QStringLiteral("4991"));
    // A missing account or discount is given as nullptr and becomes Null in the row. The unit cost
    // is parsed without such a check and must always be given.
    struct Item {
        const char *account;
        double quantity;
        const char *unitCost, *discount;   // nullptr: Null
    };
    struct Case {
        const char *name;
        std::vector<Item> items;
        std::vector<std::tuple<const char *, const char *, const char *>> lines;   // account, total, discount
    };
    // In the first case A gets 2 x 100 + 1 x 30 = 230 and B gets 50. The discount of 5 is taken
    // once, not per unit, is kept apart from the total, and a Null one adds nothing. In the
    // fractional case 1.25 x 3.3333 = 4.166625, which is stored as 4.1666.
    const Case cases[] = {
        {"one line per account, in order of first appearance",
         {{"A", 2, "100", "5"}, {"B", 1, "50", nullptr}, {"A", 1, "30", nullptr}},
         {{"A", "230", "5"}, {"B", "50", "0"}}},
        {"accounts differing in case stay apart", {{"A", 1, "10", nullptr}, {"a", 1, "20", nullptr}},
         {{"A", "10", "0"}, {"a", "20", "0"}}},
        {"lines without an account merge", {{nullptr, 1, "10", nullptr}, {nullptr, 2, "10", "1"}},
         {{"", "30", "1"}}},
        {"a fractional quantity rounds the total to four decimals", {{"A", 1.25, "3.3333", nullptr}},
         {{"A", "4.1666", "0"}}},
        {"no item lines", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The values in each row must follow the order of the column names given to the recordset
        // below.
        std::vector<QVariantList> rows;
        for (const Item &i : c.items)
            rows.push_back({QStringLiteral("CL"), QStringLiteral("CLASS"), i.quantity,
                            Money::parse(QString::fromLatin1(i.unitCost))->toDb(),
                            i.discount ? Money::parse(QString::fromLatin1(i.discount))->toDb() : QVariant(),
                            i.account ? QVariant(QString::fromLatin1(i.account)) : QVariant(), 12.0,
                            QStringLiteral("1310")});
        // The rows are captured by value, so the replacement owns its data and does not depend on
        // the local vector, which ends with this pass of the loop.
        replace(QStringLiteral("sp_GetFixedAssetRrDetails"), [rows](orl::db::Connection &, const orl::db::Args &) {
            return orl::db::Recordset({QStringLiteral("ClassificationID"), QStringLiteral("Classification"),
                                       QStringLiteral("Quantity"), QStringLiteral("UnitCost"),
                                       QStringLiteral("Discount"), QStringLiteral("Account"),
                                       QStringLiteral("VatRate"), QStringLiteral("InputTaxCode")},
                                      {}, rows);
        });
        clsFAHeader h;
        h.Load(db.cn(), QStringLiteral("CA-0031"));
        IInvReferences &lines = h.References();
        // The size is cast to long to match the type of Count. Stopping here on a mismatch keeps
        // the loop below from asking for lines that do not exist.
        ASSERT_EQ(lines.Count(), long(c.lines.size()));
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // The expected lines count from 0, the collection from 1. Comparing position by
            // position also checks the order of first appearance.
            const clsInvReference &l = lines.Item(int(i) + 1);
            EXPECT_EQ(l.PurchaseCode, QString::fromLatin1(std::get<0>(c.lines[i])));
            EXPECT_EQ(l.RRTotal, m(std::get<1>(c.lines[i])));
            EXPECT_EQ(l.RRDiscount, m(std::get<2>(c.lines[i])));
            // Every source row carries 1310, yet a merged line has no input tax code; for a
            // delivery that code is checked on the header instead.
            EXPECT_EQ(l.InputTaxCode, QString());
            // The rows have no donation or free-goods columns, so both accounts come from the
            // settings.
            EXPECT_EQ(l.DonationCode, QStringLiteral("4990"));
            EXPECT_EQ(l.FreeGoodsCode, QStringLiteral("4991"));
        }
    }
}

TEST_F(PurchaseDocuments, AVoucherStampsADocumentOnce)
{
    // The header is made by a function so that each case gets its own object of the right class
    // behind the common interface. The stored function queries the table when it is called, so it
    // shows what was written and not what the header remembers.
    struct Case {
        const char *name;
        std::function<std::unique_ptr<IInvHeader>()> header;
        const char *record;
        std::function<QString()> stored;
        const char *secondError;
    };
    const Case cases[] = {
        {"a receiving report whose Voucher is Null",
         [] { return std::make_unique<clsInvHeader>(); }, "40101", [this] { return voucherOf(40101); },
         "This invoice (Record Number: 40101) was already processed in a previous voucher (202403-0001)."},
        {"a receiving report whose Voucher is empty text",
         [] { return std::make_unique<clsInvHeader>(); }, "40102", [this] { return voucherOf(40102); },
         "This invoice (Record Number: 40102) was already processed in a previous voucher (202403-0001)."},
        {"a delivery", [] { return std::make_unique<clsFAHeader>(); }, "CA-0031",
         [this] {
             return db.scalar(QStringLiteral("SELECT Voucher FROM FIXEDASSET.tbFACAHeader WHERE CANum = 'CA-0031'"));
         },
         "This invoice was already processed in a previous voucher."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IInvHeader> h = c.header();
        h->Load(db.cn(), QString::fromLatin1(c.record));
        h->MarkAsPaid(db.cn(), QStringLiteral("202403-0001"));
        EXPECT_EQ(c.stored(), QStringLiteral("202403-0001"));
        // The second attempt carries a different voucher number, so an overwrite would show in the
        // table even if an error were raised as well.
        const QString second = errorText([&] { h->MarkAsPaid(db.cn(), QStringLiteral("202403-0002")); });
        EXPECT_EQ(second, QString::fromLatin1(c.secondError));
        EXPECT_EQ(c.stored(), QStringLiteral("202403-0001"));
    }

    // A delivery header that was never loaded stamps nothing.
    clsFAHeader never;
    // The message is the same as for a delivery already stamped. The inventory header differs
    // here: without a loaded document it reports that there is no receiving report.
    EXPECT_EQ(errorText([&] { never.MarkAsPaid(db.cn(), QStringLiteral("X")); }),
              QStringLiteral("This invoice was already processed in a previous voucher."));
    // Another workstation stamped the report after it was loaded: the later
    // voucher fails and the first stamp stays.
    clsInvHeader late;
    // The load must come before the direct update. The header then knows nothing of OTHER, and the
    // error can name that voucher only if the row is looked at again when stamping.
    late.Load(db.cn(), QStringLiteral("40103"));
    db.exec(QStringLiteral("UPDATE INVENTORY.tbInvRRHeader SET Voucher = 'OTHER' WHERE RecordNumber = 40103;"));
    EXPECT_EQ(errorText([&] { late.MarkAsPaid(db.cn(), QStringLiteral("MINE")); }),
              QStringLiteral("This invoice (Record Number: 40103) was already processed in a previous voucher (OTHER)."));
    EXPECT_EQ(voucherOf(40103), QStringLiteral("OTHER"));
}

// Checks the four list loaders: which documents they return, how keys are built, how amounts are
// written and how the search text is matched.
TEST_F(PurchaseDocuments, LoadersListThePendingDocumentsUnderTheirKeys)
{
    // Text made only of blanks acts as no filter.
    clsRRCollection all = clsInventory::GetPendingRR(QStringLiteral("  "));
    QStringList keys;
    // Joining the keys in sequence checks the order and rules out duplicates as well as missing
    // entries. A key is the summary code followed by the record number, so PU and 40101 give
    // PU40101.
    for (const std::shared_ptr<clsRR> &rr : all)
        keys << rr->Key;
    // The return and the report a voucher took are not listed.
    EXPECT_EQ(keys.join(u','), QStringLiteral("PU40101,PU40102,PU40103,PU40104,PU40105"));
    // Totals are text, and their form depends on the loader: plain digits here, but thousands
    // separators and two decimals in the list by supplier.
    EXPECT_EQ(all.Item(QStringLiteral("PU40101"))->Total_Cost, QStringLiteral("11180"));
    EXPECT_EQ(all.Item(QStringLiteral("PU40101"))->TransDate, QStringLiteral("3/4/2024"));
    EXPECT_EQ(all.Item(QStringLiteral("PU40105"))->PU_ID, QStringLiteral("4"));

    struct Case {
        const char *text;
        long count;
    };
    // Typed text selects only what begins with it, wildcards and quotes included.
    const Case searches[] = {{"northstar", 2}, {"RR-0101", 1}, {"%", 0}, {"_", 0}, {"O'", 0}};
    for (const Case &c : searches) {
        SCOPED_TRACE(c.text);
        // Treated as wildcards, % and _ would match pending documents; a count of 0 shows that
        // they are compared as ordinary characters. The quote must likewise arrive as part of the
        // text and not end it.
        EXPECT_EQ(clsInventory::GetPendingRR(QString::fromLatin1(c.text)).Count(), c.count);
    }

    clsRRCollection bySupplier = clsInventory::GetPendingRrBySupplier(QStringLiteral("S001"));
    ASSERT_EQ(bySupplier.Count(), 2);
    EXPECT_EQ(bySupplier.Item(1)->Total_Cost, QStringLiteral("11,180.00"));

    clsRRCollection returns = clsInventory::GetPendingReturnsBySupplier(QStringLiteral("S001"));
    ASSERT_EQ(returns.Count(), 1);
    // The return appears only through this loader, under the prefix RS, and with a negative total
    // like the amount on its header.
    EXPECT_EQ(returns.Item(1)->Key, QStringLiteral("RS40106"));
    // The list shows CM0042, whereas the header loaded for the same return holds CM/0042, so the
    // two texts cannot be compared directly.
    EXPECT_EQ(returns.Item(1)->RRNumber, QStringLiteral("CM0042"));
    EXPECT_EQ(returns.Item(1)->Total_Cost, QStringLiteral("-700"));

    // An empty supplier lists the pending deliveries of all suppliers.
    clsRRCollection deliveries = clsInventory::GetPendingRrFromFixedAssetBySupplier(QString());
    ASSERT_EQ(deliveries.Count(), 2);
    // The reference points into an object the collection owns, so the collection must stay alive
    // while it is used. Delivery keys are the source FA followed by the delivery number.
    const clsRR &d = *deliveries.Item(QStringLiteral("FACA-0031"));
    EXPECT_EQ(d.RRSource, QStringLiteral("FA"));
    EXPECT_EQ(d.RRNumber, QStringLiteral("CA-0031"));
    EXPECT_EQ(d.Location, QStringLiteral("LABORATORY"));
    // This is not the header's amount: the same delivery loads with 124000 there.
    EXPECT_EQ(d.Total_Cost, QStringLiteral("112,000.00"));
    EXPECT_EQ(d.PU_ID, QString());
    EXPECT_EQ(d.Remarks, QString());
    // An ID exactly, a name by its start.
    for (const char *text : {" FA02 ", "cityline", "CITY"}) {
        // The blanks around FA02 are ignored, and cityline and CITY find the same supplier, so
        // letter case does not matter for names.
        SCOPED_TRACE(text);
        clsRRCollection one = clsInventory::GetPendingRrFromFixedAssetBySupplier(QString::fromLatin1(text));
        ASSERT_EQ(one.Count(), 1);
        EXPECT_EQ(one.Item(1)->SupplierID, QStringLiteral("FA02"));
    }
    // FA0 begins an existing ID but equals none, so it must find nothing.
    EXPECT_EQ(clsInventory::GetPendingRrFromFixedAssetBySupplier(QStringLiteral("FA0")).Count(), 0);
}

TEST_F(PurchaseDocuments, TheHeaderKindFollowsTheSource)
{
    // Only the exact text IN selects the inventory header. Empty text and lower-case in both fall
    // to the delivery header, so the comparison is case-sensitive and the delivery kind is the
    // default.
    for (const char *source : {"IN", "FA", "", "in"}) {
        SCOPED_TRACE(source);
        clsRR rr;
        rr.RRSource = QString::fromLatin1(source);
        const bool inventory = QByteArray(source) == "IN";
        // The number has to exist for the kind being chosen, because Header loads the document and
        // a number of the other kind would end in an error.
        rr.RecordNumber = inventory ? QStringLiteral("40101") : QStringLiteral("CA-0031");
        IInvHeader &h = rr.Header();
        EXPECT_EQ(dynamic_cast<clsInvHeader *>(&h) != nullptr, inventory);
        // Asking again without changing the report must return the very same object, so references
        // taken from it stay usable.
        EXPECT_EQ(&rr.Header(), &h);
    }
}

} // namespace orltest_test_purchase_documents
