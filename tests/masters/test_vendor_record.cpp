// The vendor record as the forms use it: the lookup of a typed text (exact
// code, listing, nothing, cancel; the listing's caption by class), the read
// by code, the values a linked hospital doctor or inventory supplier stands
// in for, the TIN without dashes, the tax code object; and the server's
// vendor search, whose count offers what its listing shows.
#include "controls/frmSearchVend.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "records/clsDoctorsHIS.h"
#include "records/clsSuppliersHIS.h"
#include "records/clsTaxCode.h"
#include "records/clsVendor.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace orltest_test_vendor_record {

// V1 and V2 both begin with ACME, so that text has two matches, while CASH has only C1. V1 is
// linked to supplier S1, D1 to the active doctor DOC1 and D2 to DOC2, whose status is 'I'. The
// linked rows hold values unlike the vendor's own, or empty ones, so a test can tell which record
// a value came from. A2 and V2 have no link and serve as the plain case.
const char *const kVendorRecordRows = R"SQL(
INSERT INTO APTYPE (Code, Description) VALUES ('2', 'TRADE - SUPPLIES'), ('6', 'PROFESSIONAL FEES');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent) VALUES ('WI 158', 'Goods', 1), ('WI 160', 'Services', 2);
INSERT INTO VEND (VendorID, Company, Addr1, Addr2, Contact, TIN, Class, LastName, FirstName, MiddleName,
                  APType, APTerm, WTXRate, VatRate, INRate, ATC, Active) VALUES
 ('V1', 'ACME SUPPLY', 'Own street', 'Own city', 'Own contact', '123-456', 'A', '', '', '', 2, 3, 1, 12, 0.5, 'WI 158', 1),
 ('V2', 'ACME TRADING', 'Trading street', '', '', '', 'P', '', '', '', 0, 0, 2, 12, 0, 'WI 160', 0),
 ('A2', 'BAXTER SUPPLY', 'Baxter street', '', 'Baxter', '1-2-3', 'A', '', '', '', 0, 0, 0, 0, 0, '', 1),
 ('D1', 'DR. ONE', '', '', '', '999-1', 'D', 'OWNLAST', 'OWNFIRST', 'OWNMID', 6, 1, 4, 3, 0, '', 1),
 ('D2', 'DR. TWO', '', '', '', '888-2', 'D', 'TWOLAST', 'TWOFIRST', 'TWOMID', 6, 1, 4, 3, 0, '', 1),
 ('C1', 'CASHIER ONE', '', '', '', '', 'C', '', '', '', 0, 0, 0, 0, 0, '', 1);
INSERT INTO INVENTORY.tbInvSupplier (SupplierID, SupplierName, Status, TIN, Address1, Address2, ContactPerson, isVAT)
VALUES ('S1', 'ACME', 'A', '', '', 'Supplier city', 'Supplier contact', NULL),
       ('S2', 'OTHER', 'A', '77-7', 'Other street', '', '', 1);
INSERT INTO VEND (VendorID, Company, Active) VALUES ('O''X', 'O''X TRADING', 1);
INSERT INTO VENDSUPPLIER (SupplierID, VendorID) VALUES ('S1', 'V1'), ('S2', 'O''X');
INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status, WithholdingTax, VAT, TinNum) VALUES
 ('DOC1', 'DOCLAST', '', 'DOCMID', 'A', 10, NULL, '111-222'),
 ('DOC2', 'GONE', 'GONE', 'GONE', 'I', 15, 12, '333');
INSERT INTO VENDDOCTOR (DoctorID, VendorID) VALUES ('DOC1', 'D1'), ('DOC2', 'D2');
)SQL";

// googletest builds a new fixture object for each test, so db and ui start anew while the module1
// globals live on between tests. The tests queue the answers to dialogs through ui first and then
// call the record, because a modal dialog holds the call until it closes.
class VendorRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals belong to the process, so what an earlier test left in them has to go before
        // this one reads them.
        module1::ResetGlobalVariables();
        db.exec(QString::fromLatin1(kVendorRecordRows));
        // The parameters are read last, once the globals are reset and the rows are in.
        module1::Parameters().LoadParameters(module1::Client);
    }
    // The listing as a person answers it: picks the row of `code`, or cancels.
    void answerListing(const QString &caption, const QString &code)
    {
        // This only queues the answer. The function returns before the dialog exists, so the
        // lambda holds its own copies of both strings; references to the caller's temporaries
        // would be dead by the time it runs.
        ui.expectModal(QStringLiteral("frmSearchVend"), [caption, code](QDialog *d) {
            // The cast is unchecked and relies on the dialog being of the class named in the
            // expectation.
            auto *s = static_cast<frmSearchVend *>(d);
            // Lets the event loop run briefly, so that work the listing has queued can finish
            // before its rows are read.
            QTest::qWait(10);
            EXPECT_EQ(s->SearchCaption, caption);
            if (code.isEmpty()) {
                s->cmdCancel->click();
                return;
            }
            // The search starts at row 1, so row 0 is never picked, and compares column 2, where
            // this listing has the vendor's code.
            for (int r = 1; r < s->gridRows(); ++r)
                if (s->cell(r, 2) == code) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            // A row not found is recorded as a failure and the dialog is still cancelled;
            // otherwise it would stay open and the call waiting on it would not return.
            ADD_FAILURE() << "no row " << code.toStdString();
            s->cmdCancel->click();
        });
    }

    // Members are destroyed in reverse order, so the driver goes before the database.
    orltest::TestDb db;
    orltest::UiDriver ui;
};

// Runs Validate once per case on a new record and compares the result, the dialogs shown and the
// code left in the record. An exact code needs no dialog, a partial text goes through the listing
// even with one match, and a text without a match brings a message box.
TEST_F(VendorRecord, ValidateTakesOneVendorOrAnswersAsTheLookupDoes)
{
    // listingCaption and found together choose what is queued: a caption queues the listing, no
    // caption with found false queues the message box, and no caption with found true queues
    // nothing.
    struct Case {
        const char *name, *text, *vendorClass;
        const char *listingCaption;   // nullptr: no listing
        const char *pick;             // "" cancels the listing
        bool found;
        const char *vendor;           // the record's code afterwards
    };
    // The lower case "acme" matches ACME SUPPLY and ACME TRADING, and the pick of V2, stored with
    // Active 0, shows that inactive vendors are offered too. CASH matches only C1 and still opens
    // the listing; there the class decides the caption, 'C' giving "Disbursing Officers" and 'c'
    // giving "Vendors".
    const Case cases[] = {
        {"an exact code is taken at once", "V1", "", nullptr, nullptr, true, "V1"},
        {"a name's beginning goes through the listing", "acme", "", "Vendors", "V2", true, "V2"},
        {"the disbursing officers' listing", "CASH", "C", "Disbursing Officers", "C1", true, "C1"},
        {"only a capital C names them", "CASH", "c", "Vendors", "C1", true, "C1"},
        {"a closed listing takes nothing and says nothing", "ACME", "", "Vendors", "", false, "KEEP"},
        {"nothing matched", "ZZZ", "", nullptr, nullptr, false, "KEEP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsVendor v;
        // A value no row holds, so a failed or cancelled lookup that touched the record would
        // show.
        v.VendorID = QStringLiteral("KEEP");
        // The expectation has to be queued before Validate is called, since Validate does not
        // return until the dialog is answered.
        if (c.listingCaption)
            answerListing(QString::fromLatin1(c.listingCaption), QString::fromLatin1(c.pick));
        else if (!c.found)
            ui.expectBox(QStringLiteral("Item does not exists."));
        const std::size_t boxesBefore = ui.boxes().size();
        EXPECT_EQ(v.Validate(QString::fromLatin1(c.text), QString::fromLatin1(c.vendorClass)), c.found);
        // done() fails the case when an expected dialog did not come up; pending() then says which
        // one.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Neither a pick nor a cancel in the listing may add a message box, so the count has to
        // stay as it was.
        if (c.listingCaption) {
            EXPECT_EQ(ui.boxes().size(), boxesBefore);
        }
        EXPECT_EQ(v.VendorID, QString::fromLatin1(c.vendor));
        EXPECT_FALSE(v.Found);   // Validate leaves Found alone
    }
}

// Checks both ways of filling a record, Validate and Search, and what Search leaves behind when
// the code is not on file.
TEST_F(VendorRecord, TheLookupFillsEveryValueOfTheRow)
{
    clsVendor v;
    // V2 is an exact code, so no dialog is queued here.
    ASSERT_TRUE(v.Validate(QStringLiteral("V2"), QString()));
    EXPECT_EQ(v.Company, QStringLiteral("ACME TRADING"));
    EXPECT_EQ(v.Address1(), QStringLiteral("Trading street"));
    EXPECT_EQ(v.ClassificationID, QStringLiteral("P"));
    EXPECT_EQ(v.ATC, QStringLiteral("WI 160"));
    // V2 has neither a supplier nor a doctor linked, so both rates are the ones in its own row, 2
    // and 12.
    EXPECT_DOUBLE_EQ(v.WTXRate(), 2);
    EXPECT_DOUBLE_EQ(v.VatRate(), 12);
    EXPECT_FALSE(v.Active);

    clsVendor none;
    // On a new record an unknown code leaves the fields empty.
    none.Search(QStringLiteral("NOPE"));
    EXPECT_FALSE(none.Found);
    EXPECT_TRUE(none.Company.isEmpty());
    none.Search(QStringLiteral("V1"));
    EXPECT_TRUE(none.Found);
    EXPECT_EQ(none.APType, 2);
    EXPECT_EQ(none.APTerm, 3);
    EXPECT_DOUBLE_EQ(none.INRate, 0.5);
    EXPECT_TRUE(none.Active);
    // On a filled record an unknown code only turns Found off, and the values of V1 stay. Code
    // that calls Search must therefore look at Found before it uses a field.
    none.Search(QStringLiteral("NOPE"));
    EXPECT_FALSE(none.Found);
    EXPECT_EQ(none.Company, QStringLiteral("ACME SUPPLY"));   // kept
}

// The getters with parentheses answer from the linked supplier or doctor where there is one and
// from the vendor's row otherwise. Each case lists the values expected after that choice.
TEST_F(VendorRecord, LinkedRecordsStandInForTheVendorsOwnValues)
{
    struct Case {
        const char *code;
        const char *tin, *address1, *address2, *contact, *last, *first, *middle;
        double vatRate, wtxRate;
    };
    // For D1 the doctor's empty first name replaces OWNFIRST, its Null VAT reads as 0 in place of
    // the vendor's 3, and its withholding rate 10 replaces 4. For V1 the supplier changes address
    // and contact, but the rates 12 and 1 stay the vendor's own.
    const Case cases[] = {
        // The supplier's empty TIN leaves the vendor's own (without dashes);
        // its empty first address line is taken as it is.
        {"V1", "123456", "", "Supplier city", "Supplier contact", "", "", "", 12, 1},
        {"A2", "123", "Baxter street", "", "Baxter", "", "", "", 0, 0},
        // The active doctor's values, empty or zero ones too.
        {"D1", "111222", "", "", "", "DOCLAST", "", "DOCMID", 0, 10},
        // An inactive doctor stands in for nothing.
        {"D2", "8882", "", "", "", "TWOLAST", "TWOFIRST", "TWOMID", 3, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // A new record for each case, so that no link read for one vendor can answer for the next.
        clsVendor v;
        v.Search(QString::fromLatin1(c.code));
        // Ends the test at once, since the values below mean nothing for a vendor that was not
        // found.
        ASSERT_TRUE(v.Found);
        EXPECT_EQ(v.TIN(), QString::fromLatin1(c.tin));
        EXPECT_EQ(v.Address1(), QString::fromLatin1(c.address1));
        EXPECT_EQ(v.Address2(), QString::fromLatin1(c.address2));
        EXPECT_EQ(v.Contact(), QString::fromLatin1(c.contact));
        EXPECT_EQ(v.LastName(), QString::fromLatin1(c.last));
        EXPECT_EQ(v.FirstName(), QString::fromLatin1(c.first));
        EXPECT_EQ(v.MiddleName(), QString::fromLatin1(c.middle));
        EXPECT_DOUBLE_EQ(v.VatRate(), c.vatRate);
        EXPECT_DOUBLE_EQ(v.WTXRate(), c.wtxRate);
    }

    // A fill drops the links: the next vendor reads its own.
    clsVendor v;
    // Reading Contact makes the record use V1's supplier before the second search; without that
    // read, a link kept by mistake could go unnoticed.
    v.Search(QStringLiteral("V1"));
    EXPECT_EQ(v.Contact(), QStringLiteral("Supplier contact"));
    v.Search(QStringLiteral("A2"));
    EXPECT_EQ(v.Contact(), QStringLiteral("Baxter"));
}

// The collections count their items from 1, and each LoadVendorLink replaces what the one before
// it loaded.
TEST_F(VendorRecord, TheCollectionsLoadOneVendorsActiveLinksAtATime)
{
    clsSuppliersHIS s;
    s.LoadVendorLink(QStringLiteral("V1"));
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Item(1).SupplierID, QStringLiteral("S1"));
    EXPECT_FALSE(s.Item(1).isVAT);   // a Null flag
    // The fixture's SQL writes this code with a doubled quote, while here it is passed with a
    // single one, as it is stored.
    s.LoadVendorLink(QStringLiteral("O'X"));   // a quote is a character of the code
    // Still one item and not two, so S1 from the load before is gone.
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Item(1).SupplierID, QStringLiteral("S2"));
    EXPECT_TRUE(s.Item(1).isVAT);

    clsDoctorsHIS d;
    d.LoadVendorLink(QStringLiteral("D2"));   // its only doctor is inactive
    EXPECT_EQ(d.Count(), 0);
    // An index beyond the count throws AppError instead of giving back an empty item.
    EXPECT_THROW(d.Item(1), orl::AppError);
    d.LoadVendorLink(QStringLiteral("D1"));
    ASSERT_EQ(d.Count(), 1);
    EXPECT_DOUBLE_EQ(d.Item(1).VAT, 0);   // a Null rate
    EXPECT_DOUBLE_EQ(d.Item(1).WithholdingTax, 10);
}

// TaxCode() returns a reference to an object the record keeps, so a caller may hold its address
// across searches and see the new values through it.
TEST_F(VendorRecord, TheTaxCodeIsOneObjectThatFollowsTheATC)
{
    clsVendor v;
    v.Search(QStringLiteral("V1"));
    clsTaxCode *first = &v.TaxCode();
    EXPECT_EQ(first->TaxCode, QStringLiteral("WI 158"));
    EXPECT_EQ(&v.TaxCode(), first);
    v.Search(QStringLiteral("V2"));
    // TaxCode() is called again before first is read below, so the test does not depend on whether
    // the search or the accessor refills the object.
    EXPECT_EQ(&v.TaxCode(), first);
    EXPECT_EQ(first->TaxCode, QStringLiteral("WI 160"));
    EXPECT_DOUBLE_EQ(first->TaxPercent, 2);
}

// What the count offers the listing shows, and the exact lookup's code is among it.
TEST_F(VendorRecord, TheSearchCountAgreesWithItsListing)
{
    // An exact code, a text with two matches, a lower case text with a space that fits only ACME
    // TRADING, a text without matches, and an empty text.
    for (const char *text : {"V1", "ACME", "acme t", "ZZZ", ""}) {
        SCOPED_TRACE(text);
        const QString t = QString::fromLatin1(text);
        // With "2" as its first argument the procedure answers one row whose RecCount is the
        // number of matches; with "0" it answers the matches themselves. The other two arguments
        // have to be the same in both calls for the figures to be comparable.
        orl::db::Recordset count = db.cn().Call(QStringLiteral("sp_Search_Vend"), {QStringLiteral("2"), t, QString()});
        orl::db::Recordset listed = db.cn().Call(QStringLiteral("sp_Search_Vend"), {QStringLiteral("0"), t, QString()});
        EXPECT_EQ(count.Fields(QStringLiteral("RecCount")).toInt(), listed.RecordCount());
    }
    orl::db::Recordset listed =
        db.cn().Call(QStringLiteral("sp_Search_Vend"), {QStringLiteral("0"), QStringLiteral("V1"), QString()});
    // ASSERT, because the field read next needs a row to be there.
    ASSERT_EQ(listed.RecordCount(), 1);
    EXPECT_EQ(listed.Fields(1).toString(), QStringLiteral("V1"));
}

} // namespace orltest_test_vendor_record
