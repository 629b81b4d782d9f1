// The account and GL group lookups as the entry forms call them, over the
// demo chart of accounts.
#include "controls/frmSearch.h"
#include "controls/frmSearchAcct.h"
#include "core/module1.h"
#include "records/clsAccount.h"
#include "records/clsGLGroup.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_coa_lookups {


// Checks how the account and GL group records find their row in the test database. Validate takes
// an exact code straight away; other text opens a listing window, whose pick fills the record, or
// ends in a message box when nothing matches. Search reads quietly and reports through Found
// instead. The tests queue a handler for the listing before calling Validate, because the call
// does not return until the listing is answered, and the driver is the global form backend for the
// length of each test.
class CoaLookup : public ::testing::Test {
protected:
    void SetUp() override { orl::forms::setBackend(&ui); }
    void TearDown() override { orl::forms::setBackend(nullptr); }

    // Row 0 of the grid is the heading, so the first entry is row 1. The short wait lets the
    // listing work off its pending events before a row is chosen.
    static void pickRow(SearchListing *s, int row)
    {
        QTest::qWait(10);
        s->setCurrentRow(row);
        s->cmdSelect->click();
    }

    orltest::TestDb db{true};
    orltest::UiDriver ui;
};

TEST_F(CoaLookup, AccountExactCodeWithBlanksIsFoundWithoutListing)
{
    clsAccount a;
    // Leftover values are planted on purpose: Validate must reset WithSubCode and BudgetClassID,
    // or they would carry over from one account to the next.
    a.Found = true;
    a.WithSubCode = 5;
    a.BudgetClassID = QStringLiteral("X");
    ASSERT_TRUE(a.Validate(QStringLiteral("  4010 "), QStringLiteral("ALL")));
    EXPECT_EQ(a.AccountCode, QStringLiteral("4010"));
    EXPECT_EQ(a.AccountTitle, QStringLiteral("Room and Board - Wards"));
    EXPECT_EQ(a.AccountType, QStringLiteral("IN"));
    EXPECT_EQ(a.AccountClass, QStringLiteral("R"));
    EXPECT_EQ(a.GLGroup, QStringLiteral("REVRB"));
    EXPECT_EQ(a.Subsidiary, 1);
    EXPECT_EQ(a.WithSubCode, 0);
    EXPECT_TRUE(a.BudgetClassID.isEmpty());
    EXPECT_TRUE(a.Found);   // Validate leaves Found alone
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CoaLookup, AccountPartialTextOpensListingAndPickRereadsTheAccount)
{
    clsAccount a;
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        auto *s = static_cast<frmSearchAcct *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Account Codes"));
        EXPECT_EQ(s->Criteria, QStringLiteral("Cash in"));
        EXPECT_EQ(s->Query, QStringLiteral("sp_Search_Acct '0','##','ALL'"));
        // Stays 0, the heading row, when 1021 is not listed, which the check after the loop turns
        // into a failure.
        int row = 0;
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == QStringLiteral("1021"))
                row = r;
        ASSERT_GT(row, 0);
        pickRow(s, row);
    });
    ASSERT_TRUE(a.Validate(QStringLiteral("Cash in"), QStringLiteral("ALL")));
    EXPECT_TRUE(ui.done());
    EXPECT_EQ(a.AccountCode, QStringLiteral("1021"));
    EXPECT_EQ(a.AccountTitle, QStringLiteral("Cash in Bank - Harbor Savings Bank Savings"));
    EXPECT_TRUE(a.IsBankAcct);
    EXPECT_EQ(a.GLGroup, QStringLiteral("CIB"));
}

TEST_F(CoaLookup, AccountCancelledListingAndNoMatch)
{
    clsAccount a;
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        QTest::qWait(10);
        static_cast<frmSearchAcct *>(d)->cmdCancel->click();
    });
    EXPECT_FALSE(a.Validate(QString(), QStringLiteral("ALL")));   // browse: every account
    EXPECT_TRUE(ui.boxes().empty());

    ui.expectBox(QStringLiteral("Item does not exists."));
    // The quote in the text must reach the query as plain data; the lookup ends as an ordinary
    // miss and not as an SQL error.
    EXPECT_FALSE(a.Validate(QStringLiteral("zz'q"), QStringLiteral("ALL")));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].icon, orl::forms::Icon::Exclamation);
    EXPECT_TRUE(a.AccountCode.isEmpty());
}

TEST_F(CoaLookup, AccountMasterListingFillsOnlyCodeAndDesc)
{
    clsAccount a;
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        auto *s = static_cast<frmSearchAcct *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Account Codes Master"));
        EXPECT_EQ(s->Query, QStringLiteral("sp_Search_Acct '3','%','ALL'"));
        ASSERT_GT(s->gridRows(), 1);
        pickRow(s, 1);
    });
    // The capital letters MAS ask for the master listing. Its pick fills AccountCode and
    // AccountDesc but not AccountTitle, so a caller cannot count on the title after this kind of
    // lookup.
    ASSERT_TRUE(a.Validate(QStringLiteral("MAS"), QStringLiteral("ALL")));
    EXPECT_FALSE(a.AccountCode.isEmpty());
    EXPECT_FALSE(a.AccountDesc.isEmpty());
    EXPECT_TRUE(a.AccountTitle.isEmpty());

    // Lower case is no master request: the normal protocol, no such title.
    ui.expectBox(QStringLiteral("Item does not exists."));
    EXPECT_FALSE(a.Validate(QStringLiteral("mas"), QStringLiteral("ALL")));
}

TEST_F(CoaLookup, AccountSearchSetsFoundAndKeepsOldValuesOnMiss)
{
    clsAccount a;
    a.Search(QStringLiteral("2010"), QStringLiteral("ALL"));
    EXPECT_TRUE(a.Found);
    EXPECT_EQ(a.AccountTitle, QStringLiteral("Vouchers Payable"));
    a.Search(QStringLiteral("NOPE"), QStringLiteral("ALL"));
    EXPECT_FALSE(a.Found);
    // A miss leaves the fields of the last hit in place, so a caller must look at Found before
    // using them.
    EXPECT_EQ(a.AccountCode, QStringLiteral("2010"));
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CoaLookup, GroupExactPrefixAndMiss)
{
    clsGLGroup g;
    ASSERT_TRUE(g.Validate(QStringLiteral("CIB")));
    EXPECT_EQ(g.Description, QStringLiteral("Cash in Bank"));
    EXPECT_EQ(g.GroupType, QStringLiteral("AS"));
    EXPECT_EQ(g.GroupClass, QStringLiteral("C"));
    // Validate answers through its return value; Found stays as it was, here false from the start.
    EXPECT_FALSE(g.Found);

    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("G. L. Groups"));
        EXPECT_EQ(s->Criteria, QStringLiteral("Rad"));
        QTest::qWait(10);
        ASSERT_EQ(s->gridRows(), 3);   // the revenue and the expense Radiology groups
        // Two groups match and the listing's order is not relied on: REVRD is in row 1 or else in
        // row 2.
        const int row = s->cell(1, 2) == QStringLiteral("REVRD") ? 1 : 2;
        EXPECT_EQ(s->cell(row, 2), QStringLiteral("REVRD"));
        pickRow(s, row);
    });
    ASSERT_TRUE(g.Validate(QStringLiteral("Rad")));
    EXPECT_EQ(g.GLGroup, QStringLiteral("REVRD"));
    EXPECT_EQ(g.GroupType, QStringLiteral("IN"));

    // Not trimmed: a leading blank begins no description.
    ui.expectBox(QStringLiteral("Item does not exists."));
    EXPECT_FALSE(g.Validate(QStringLiteral(" Rad")));
    EXPECT_EQ(g.GLGroup, QStringLiteral("REVRD"));

    g.Search(QStringLiteral("EXADM"));
    EXPECT_TRUE(g.Found);
    g.Search(QStringLiteral("NONE"));
    EXPECT_FALSE(g.Found);
    EXPECT_EQ(g.GLGroup, QStringLiteral("EXADM"));
}


} // namespace orltest_test_coa_lookups
