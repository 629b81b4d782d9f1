/*
 * Runs the search listings as a user would, against a seeded database, and checks what each hands
 * back to its caller. A test sets SearchCaption, Criteria and Query on a form obtained from
 * Default(), queues a lambda with ui.expectModal, then calls Show(). Show() blocks while the
 * dialog is open and the lambda works it, so the lambda must be queued first. Afterwards the test
 * reads the return value and the result fields. The check lookup is tested the same way through
 * Validate and ListChecks, while the row header, the cell drawer and bindCriteria are tested
 * without a form.
 */
#include "controls/BlankRowHeader.h"
#include "controls/PlainCellDrawer.h"
#include "controls/ListingQuery.h"
#include "controls/clsSearchCheck.h"
#include "controls/frmSearch.h"
#include "controls/frmSearchAcct.h"
#include "controls/frmSearchCheck.h"
#include "controls/frmSearchVend.h"
#include "controls/frmSearchVoucher.h"
#include "controls/frmSearchWTax.h"
#include "core/module1.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QImage>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_search {


// Fixture for the listings. googletest builds a new one for each test, so db and ui start afresh,
// but the forms come from Default() and are not owned here. That is why a test sets caption,
// criteria and query itself before its first Show().
class SearchListings : public ::testing::Test {
protected:
    // Seeds rows chosen for the counts the tests expect. Adding a bank, account, tax code or
    // vendor here can shift those numbers and the first row of a sorted listing.
    void SetUp() override
    {
        // Dialogs go to the scripted driver from here on, so this has to happen before a form is
        // shown.
        orl::forms::setBackend(&ui);
        // Company is shared state outside the fixture, so it is set again for each test. The
        // apostrophe and the capitals matter to the account listing, which shows the name as "St.
        // Luke's Medical Center".
        module1::Company = QStringLiteral("ST. LUKE'S MEDICAL CENTER");
        // Bank 3 is inactive on purpose: "me" finds METRO and MERCHANT but not MERIDIAN, and an
        // empty search on active banks gives 4 of the 5. The doubled quote in O''BRIEN is SQL for
        // one quote.
        db.exec(QStringLiteral(R"SQL(
INSERT INTO ACCTCODE (Code, Description, Type, Mast_Dept) VALUES
  ('1010', 'CASH IN BANK - METRO', 'AS', ''), ('1011', 'CASH IN BANK - MERCHANT', 'AS', ''),
  ('5000', 'SALARIES', 'EX', ''), ('9000', 'TOTAL ASSETS', 'AS', 'MAS'), ('9100', 'TOTAL EXPENSES', 'EX', 'MAS');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent) VALUES
  ('WI 150', 'PROFESSIONAL FEES', 10), ('WI 151', 'RENTALS', 5), ('WC 160', 'CONTRACTORS', 2);
INSERT INTO BANK (BankId, Description, Acct, Status) VALUES
  (1, 'METRO BANK', '1010', 'A'), (2, 'MERCHANT BANK', '1011', 'A'), (3, 'MERIDIAN BANK', '1010', 'I'),
  (4, 'O''BRIEN SAVINGS', '1011', 'A'), (5, 'PEOPLES BANK', '1010', 'A');
INSERT INTO VEND (VendorID, Company, Class) VALUES
  ('V001', 'ACME SUPPLY', 'A'), ('V002', 'ACE HARDWARE', 'A'), ('C001', 'ANNA CRUZ', 'C');
)SQL"));
    }
    // ui is a member and is destroyed after this runs, so the backend pointer must be cleared
    // first or it would dangle.
    void TearDown() override { orl::forms::setBackend(nullptr); }

    // Runs the event loop for 10 ms, so that posted events and short timers set off by a key or
    // click are handled before the next check.
    static void settle() { QTest::qWait(10); }
    // The listing is on screen and active, as a person finds it.
    static void ready(QDialog *d)
    {
        // Key events and hasFocus() depend on the window being active, so a dialog that never
        // becomes active fails here rather than in a later, less clear check.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        settle();
    }

    // Sends one click per character and waits once at the end. It does not clear the box: the text
    // goes in at the cursor, so a second call adds to the first unless the old text is selected.
    static void type(SearchListing *w, const QString &text)
    {
        QTest::keyClicks(w->txtSearchStr, text);
        settle();
    }

    // The ## is where the search text goes, and the % after it makes this a match on the start of
    // the name. Sorted by Description, the active banks are MERCHANT, METRO, O'BRIEN, PEOPLES,
    // which fixes the row numbers used below.
    static const QString bankQuery()
    {
        // The names are the headers: quoted, a server keeps their case.
        return QStringLiteral("select Description as \"Description\", BankId as \"Code\" from BANK "
                              "where Description like '##%' and Status = 'A' order by Description");
    }

    // Members are destroyed in reverse order, so ui goes before the database it was used with.
    orltest::TestDb db;
    orltest::UiDriver ui;
};

// Follows one search from the caller's criteria through typing and deleting to a pick. The counts
// go 2, 1, 1, 4, 1, and the row picked is MERCHANT BANK, whose code is 2.
TEST_F(SearchListings, TypingNarrowsTheListAndEnterPicksTheFirstMatch)
{
    frmSearch &w = frmSearch::Default();
    w.SearchCaption = QStringLiteral("Bank Accounts");
    w.Criteria = QStringLiteral("me");
    w.Query = bankQuery();
    // The lambda is stored here and runs inside w.Show() below. It must end by closing the dialog,
    // or Show() would not return.
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        ready(d);
        auto *s = static_cast<frmSearch *>(d);
        // The caller's criteria keep their case; the search box starts empty.
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Bank Accounts"));
        EXPECT_EQ(s->lblSTitle->text(), QStringLiteral("Bank Accounts"));
        EXPECT_EQ(s->lblHospital->text(), QStringLiteral("ST. LUKE'S MEDICAL CENTER"));
        EXPECT_EQ(s->txtSearchStr->text(), QString());
        // The 2 comes from the criteria "me", although the box is empty: MERCHANT BANK and METRO
        // BANK.
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("2"));
        // Row 0 of cell() is the header and columns count from 1, so data starts at cell(1, 1).
        EXPECT_EQ(s->cell(0, 1), QStringLiteral("Description"));
        EXPECT_TRUE(s->txtSearchStr->hasFocus());
        EXPECT_FALSE(s->cmdNewPay->isVisible());
        // Typed text replaces the criteria instead of adding to it: "PE" finds PEOPLES BANK, while
        // "mePE" would find nothing.
        type(s, QStringLiteral("pe"));
        EXPECT_EQ(s->txtSearchStr->text(), QStringLiteral("PE"));
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("1"));
        // Deleting widens the list again, every deletion re-querying.
        QTest::keyClick(s->txtSearchStr, Qt::Key_Backspace);
        settle();
        // The box now holds "P", which still matches PEOPLES BANK alone, so the count stays the
        // same.
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("1"));
        QTest::keyClick(s->txtSearchStr, Qt::Key_Backspace);
        settle();
        // With the box empty the pattern is just "%", which gives all 4 active banks and not the 2
        // of the original criteria.
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("4"));
        // MERCHANT and MERIDIAN both start with "MER", but MERIDIAN is inactive, so one row is
        // left for Enter to pick.
        type(s, QStringLiteral("mer"));
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("1"));
        QTest::keyClick(s->txtSearchStr, Qt::Key_Return);
    });
    EXPECT_TRUE(w.Show());
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, QStringLiteral("2"));
    // Confirms that the queued dialog really came up. Without this, a script that was never run
    // would leave its checks unnoticed.
    EXPECT_TRUE(ui.done());
}

// The search text is bound as a parameter, so a quote cannot end the SQL literal, while a typed %
// still acts as a wildcard within the LIKE pattern.
TEST_F(SearchListings, TypedQuotesAndWildcardsReachTheQueryAsValues)
{
    frmSearch &w = frmSearch::Default();
    w.SearchCaption = QStringLiteral("Bank Accounts");
    w.Criteria = QString();
    w.Query = bankQuery();
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        ready(d);
        auto *s = static_cast<frmSearch *>(d);
        type(s, QStringLiteral("o'b"));
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("1"));
        EXPECT_EQ(s->cell(1, 1), QStringLiteral("O'BRIEN SAVINGS"));
        // Selects the whole text, so the next typing replaces "O'B" instead of following it.
        QTest::keyClick(s->txtSearchStr, Qt::Key_A, Qt::ControlModifier);
        // The bound value is "%BANK%", which matches METRO BANK, MERCHANT BANK and PEOPLES BANK.
        // O'BRIEN SAVINGS has no "BANK", and MERIDIAN is inactive.
        type(s, QStringLiteral("%bank"));
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("3"));
        // This is added after "%BANK", and no description contains the joined text, so the count
        // drops to 0.
        type(s, QStringLiteral("'); delete from BANK; --"));
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("0"));
        QTest::keyClick(s->txtSearchStr, Qt::Key_Escape);
    });
    EXPECT_FALSE(w.Show());
    // Counts the table directly, inactive bank included: all 5 seeded rows are still there, so the
    // typed text was compared as a value and not run.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from BANK")), QStringLiteral("5"));
}

// Moving through the grid writes the description into the same box that normally starts a search.
// The test makes sure this write does not set one off.
TEST_F(SearchListings, ArrowsShowEachRowInTheBoxWithoutRequerying)
{
    frmSearch &w = frmSearch::Default();
    w.SearchCaption = QStringLiteral("Bank Accounts");
    w.Criteria = QString();
    w.Query = bankQuery();
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        // The first Down moves the focus from the box to the grid and stays on row 1. The second
        // one, sent to the grid, reaches row 2.
        QTest::keyClick(s->txtSearchStr, Qt::Key_Down);
        settle();
        EXPECT_TRUE(s->grdDispWindow->hasFocus());
        QTest::keyClick(s->grdDispWindow, Qt::Key_Down);
        settle();
        EXPECT_EQ(s->currentRow(), 2);
        EXPECT_EQ(s->txtSearchStr->text(), s->cell(2, 1));
        // A search for "METRO BANK" would have left 1 row, so 4 shows that the box changed without
        // a new query.
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("4"));
        QTest::keyClick(s->grdDispWindow, Qt::Key_Return);
    });
    EXPECT_TRUE(w.Show());
    EXPECT_EQ(w.ResultCode, QStringLiteral("1"));   // METRO BANK, second by description
}

// Covers a listing with no rows in two forms that show it differently, and then rows that cannot
// be picked because their code is empty.
TEST_F(SearchListings, EmptyListingsAndEmptyCodes)
{
    // frmSearch: headers and one blank row; Select disabled; Enter and Select do nothing.
    frmSearch &w = frmSearch::Default();
    w.SearchCaption = QStringLiteral("Bank Accounts");
    w.Criteria = QStringLiteral("ZZZ");
    w.Query = bankQuery();
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        // gridRows() counts the header, so 2 is the header plus the blank row, while the total
        // shows 0.
        EXPECT_EQ(s->gridRows(), 2);
        EXPECT_EQ(s->cell(0, 2), QStringLiteral("Code"));
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("0"));
        EXPECT_FALSE(s->cmdSelect->isEnabled());
        // The blank row is current but is no record, so Enter must neither close the window nor
        // return an empty pick.
        QTest::keyClick(s->txtSearchStr, Qt::Key_Return);
        settle();
        EXPECT_TRUE(s->isVisible());
        s->close();   // the close box
    });
    EXPECT_FALSE(w.Show());
    // Left empty, so a caller that looks at the code and not at the return value also sees that
    // nothing was chosen.
    EXPECT_EQ(w.ResultCode, QString());

    // The other members: the header row alone.
    frmSearchWTax &t = frmSearchWTax::Default();
    t.SearchCaption = QStringLiteral("WITHHOLDING Tax CODES");
    t.Criteria = QStringLiteral("XX");
    // With % on both sides the text may stand anywhere in the code; "%XX%" matches none of the
    // three seeded codes. ifnull turns a missing description into an empty one.
    t.Query = QStringLiteral("select TaxCode as Code, ifnull(TaxDesc, '') as Description, TaxPercent as Percentage "
                             "from WTAXCODE where TaxCode like '%##%' order by TaxDesc");
    ui.expectModal(QStringLiteral("frmSearchWTax"), [](QDialog *d) {
        auto *s = static_cast<frmSearchWTax *>(d);
        // Just the header: unlike frmSearch, this form adds no blank row to an empty listing.
        EXPECT_EQ(s->gridRows(), 1);
        EXPECT_EQ(s->lblTotalCap->text(), QStringLiteral("Total Records:"));
        QTest::keyClick(s->txtSearchStr, Qt::Key_Return);
        settle();
        EXPECT_TRUE(s->isVisible());
        QTest::mouseClick(s->cmdCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(t.Show());

    // frmSearch refuses a row whose code is empty; the window stays open.
    db.exec(QStringLiteral("INSERT INTO BANK (BankId, Description, Acct, Status) VALUES (6, 'NULL CODE BANK', '', 'A')"));
    w.Criteria = QString();
    // Selecting '' as Code gives all rows an empty code, whatever their BankId, so the first row,
    // which Select would take, has nothing to return.
    w.Query = QStringLiteral("select Description, '' as Code from BANK where Description like '##%'");
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
        auto *s = static_cast<frmSearch *>(d);
        QTest::mouseClick(s->cmdSelect, Qt::LeftButton);
        settle();
        EXPECT_TRUE(s->isVisible());
        QTest::keyClick(s->txtSearchStr, Qt::Key_Escape);
    });
    EXPECT_FALSE(w.Show());
}

// The withholding listing gives its descriptions the room the grid has: a
// description longer than the column's design width is shown whole, and the
// columns still end inside the grid.
TEST_F(SearchListings, TheWithholdingListingShowsALongDescriptionWhole)
{
    const QString longest = QStringLiteral("INCOME PAYMENTS TO PARTNERS OF FIRMS");
    // The text is bound through the ? and not written into the statement.
    db.cn().Execute(QStringLiteral("INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent) VALUES ('WC 158', ?, 10)"),
                    {longest});
    frmSearchWTax &t = frmSearchWTax::Default();
    t.SearchCaption = QStringLiteral("WITHHOLDING Tax CODES");
    t.Criteria = QString();
    t.Query = QStringLiteral("select TaxCode as Code, ifnull(TaxDesc, '') as Description, TaxPercent as Percentage "
                             "from WTAXCODE where TaxCode like '%##%' order by TaxDesc");
    // Captures by reference because it needs longest. That is valid, as the lambda runs inside
    // t.Show(), while this function's locals are still alive.
    ui.expectModal(QStringLiteral("frmSearchWTax"), [&](QDialog *d) {
        auto *s = static_cast<frmSearchWTax *>(d);
        ready(d);
        // The view's own columns count from 0, unlike cell(), so column 1 below is the
        // Description.
        QTableView *g = s->grdDispWindow;
        // Measured in the grid's own font, since the check is about pixels and not characters. At
        // 15 twips to a pixel (1440 per inch at 96 dpi) the design width of 3000 twips is 200
        // pixels.
        const int text = g->fontMetrics().horizontalAdvance(longest);
        // The description is wider than its design column (3000 twips), so a
        // listing that kept that width would cut it.
        ASSERT_GT(text, 200);
        // A cell keeps a few pixels of margin each side of its text.
        EXPECT_GE(g->columnWidth(1), text + 8);
        // Adds up the column widths. Widening the description must not push the last column out of
        // view, so the sum is held against the room there is.
        int right = 0;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            right += g->columnWidth(c);
        // The viewport and not the whole table is the limit, as it leaves out the frame, the
        // headers and a scroll bar.
        EXPECT_LE(right, g->viewport()->width());
        QTest::mouseClick(s->cmdCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(t.Show());
}

// The form object is reused, so a result from one Show() could still be there after the next.
// Closing without a pick has to clear both Valid and ResultCode.
TEST_F(SearchListings, CloseBoxAfterAnEarlierPickGivesNoResult)
{
    frmSearch &w = frmSearch::Default();
    w.SearchCaption = QStringLiteral("Bank Accounts");
    w.Criteria = QString();
    w.Query = bankQuery();
    ui.expectModal(QStringLiteral("frmSearch"),
                   [](QDialog *d) { QTest::mouseClick(static_cast<frmSearch *>(d)->cmdSelect, Qt::LeftButton); });
    // ASSERT rather than EXPECT here and below: without a real earlier pick there would be no old
    // result to clear, and the second half would prove nothing.
    ASSERT_TRUE(w.Show());
    ASSERT_FALSE(w.ResultCode.isEmpty());
    ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) { d->close(); });
    EXPECT_FALSE(w.Show());
    EXPECT_FALSE(w.Valid);
    EXPECT_EQ(w.ResultCode, QString());
}

// Runs the account form twice on one object, first for ordinary accounts and then for the master
// ones, and checks that both code and title come back.
TEST_F(SearchListings, AccountListingAndItsMasterAccounts)
{
    frmSearchAcct &w = frmSearchAcct::Default();
    w.SearchCaption = QStringLiteral("Account Codes");
    // The blanks around "cash" must not reach the pattern: no title starts with a space, so
    // untrimmed criteria would find nothing.
    w.Criteria = QStringLiteral(" cash ");
    // The query may be a procedure call instead of a select; ## is still the place for the search
    // text.
    w.Query = QStringLiteral("sp_Search_Acct '0','##','ALL'");
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        auto *s = static_cast<frmSearchAcct *>(d);
        // Trimmed criteria; the company name capitalised word by word.
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("2"));
        EXPECT_EQ(s->lblHospital->text(), QStringLiteral("St. Luke's Medical Center"));
        QTest::keyClick(s->txtSearchStr, Qt::Key_Down);
        settle();
        // The grid taking the focus writes column 1 into the box without a re-query.
        EXPECT_EQ(s->txtSearchStr->text(), s->cell(1, 1));
        // Both titles start with "CASH IN BANK - M", but the full title now in the box fits one
        // account, so a new query would have shown 1.
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("2"));
        QTest::keyClick(s->grdDispWindow, Qt::Key_Return);
    });
    ASSERT_TRUE(w.Show());
    // MERCHANT sorts before METRO, so the first row is 1011 although 1010 was inserted first.
    EXPECT_EQ(w.ResultCode, QStringLiteral("1011"));
    EXPECT_EQ(w.ResultDesc, QStringLiteral("CASH IN BANK - MERCHANT"));

    w.SearchCaption = QStringLiteral("Account Codes Master");
    w.Criteria = QStringLiteral("MAS");
    w.Query = QStringLiteral("sp_Search_Acct '3','%','ALL'");
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        auto *s = static_cast<frmSearchAcct *>(d);
        // The two rows are the accounts seeded with Mast_Dept 'MAS', 9000 and 9100.
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("2"));
        // There is no ## in this query, yet typing still narrows the list: "TOTAL E" fits TOTAL
        // EXPENSES but not TOTAL ASSETS.
        type(s, QStringLiteral("total e"));
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("1"));
        EXPECT_EQ(s->cell(0, 1), QStringLiteral("Account Title"));
        QTest::mouseClick(s->cmdSelect, Qt::LeftButton);
    });
    ASSERT_TRUE(w.Show());
    EXPECT_EQ(w.ResultCode, QStringLiteral("9100"));
    EXPECT_EQ(w.ResultDesc, QStringLiteral("TOTAL EXPENSES"));
}

// Nothing typed lists what the pattern "%" matches: every account with a
// title, an empty one too, in title order whatever the letter case, with or
// without a type.
TEST_F(SearchListings, AnAccountListingWithoutTextListsEveryTitledAccount)
{
    // Three edge cases: a title in small letters, a NULL title and an empty one. NULL does not
    // match LIKE '%', so 2000 is missing from the expected lists, while 3000 with its empty title
    // is in them.
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type, Mast_Dept) VALUES "
                           "('1020', 'cash on hand', 'AS', ''), ('2000', NULL, 'LI', ''), ('3000', '', 'EQ', '')"));
    // Code/title/type of each row, in the listing's order.
    auto rows = [&](const QString &text, const char *type) {
        // Calls the procedure directly, without a form, so the rows and their order are checked
        // apart from what a grid would do with them.
        orl::db::Recordset rs =
            db.cn().Call(QStringLiteral("sp_Search_Acct"), {QStringLiteral("0"), text, QString::fromLatin1(type)});
        // Checks the names and their order, since the loop below reads the fields by name.
        EXPECT_EQ(rs.columnNames(), (QStringList{QStringLiteral("Account Title"), QStringLiteral("Code"), QStringLiteral("Type")}));
        QStringList out;
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Code")) + u'/' + rs.text(QStringLiteral("Account Title")) + u'/' +
                       rs.text(QStringLiteral("Type"));
        // Joined into one string, so a failure prints the whole listing and shows a wrong order as
        // well as a missing row. std::string is used because googletest prints it readably.
        return out.join(QStringLiteral("; ")).toStdString();
    };
    // The empty title sorts first. "cash on hand" stands between the CASH accounts and SALARIES
    // because case is ignored; sorted by character code it would come last, after TOTAL EXPENSES.
    const std::string every = "3000//EQ; 1011/CASH IN BANK - MERCHANT/AS; 1010/CASH IN BANK - METRO/AS; "
                              "1020/cash on hand/AS; 5000/SALARIES/EX; 9000/TOTAL ASSETS/AS; 9100/TOTAL EXPENSES/EX";
    // An empty type and "ALL" both mean no filter on type, so they share one expected list. "EX"
    // keeps the two expense accounts.
    const struct { const char *type; std::string expected; } cases[] = {
        {"", every},
        {"ALL", every},
        {"EX", "5000/SALARIES/EX; 9100/TOTAL EXPENSES/EX"},
    };
    // A null text, blanks alone and "%" must give the same rows, so a caller need not turn an
    // empty box into a wildcard first.
    for (const auto &c : cases) {
        EXPECT_EQ(rows(QString(), c.type), c.expected) << c.type;
        EXPECT_EQ(rows(QStringLiteral("  "), c.type), c.expected) << c.type;
        EXPECT_EQ(rows(QStringLiteral("%"), c.type), c.expected) << c.type;
    }
    EXPECT_EQ(rows(QStringLiteral("cash"), ""),
              "1011/CASH IN BANK - MERCHANT/AS; 1010/CASH IN BANK - METRO/AS; 1020/cash on hand/AS");
}

// Compares the positions of the form's parts in the window, with a long company name and the
// longer of the two account captions, where the texts come closest to each other.
TEST_F(SearchListings, TheAccountListingsPartsDoNotOverlap)
{
    // Must be set before Show(), where the form takes the name. It does not carry over to the
    // fixture's next test, because SetUp sets Company again.
    module1::Company = QStringLiteral("SAINT ALDRIC MEDICAL CENTER AND TEACHING HOSPITAL");
    frmSearchAcct &w = frmSearchAcct::Default();
    w.SearchCaption = QStringLiteral("Account Codes Master");
    w.Criteria = QStringLiteral("MAS");
    w.Query = QStringLiteral("sp_Search_Acct '3','%','ALL'");
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        auto *s = static_cast<frmSearchAcct *>(d);
        ready(d);
        // Parts may have different parents, and their own positions are relative to those. Mapping
        // each to the window puts them in one coordinate system.
        auto at = [s](QWidget *part) { return QRect(part->mapTo(s, QPoint(0, 0)), part->size()); };
        // Where a label's text is drawn: from its left or up to its right.
        auto text = [&](QLabel *l) {
            // Text wider than its label is cut at the label's edge, hence qMin. QRect::right() is
            // the last pixel inside, hence the + 1: a right-aligned text 40 wide in a label from 0
            // to 99 starts at 99 - 40 + 1 = 60.
            const QRect r = at(l);
            const int width = qMin(r.width(), l->fontMetrics().horizontalAdvance(l->text()));
            return (l->alignment() & Qt::AlignRight) ? QRect(r.right() - width + 1, r.y(), width, r.height())
                                                     : QRect(r.x(), r.y(), width, r.height());
        };
        const QRect frame = at(s->fraDispWinFrame);
        // The strip at the top of the frame, one text line high and as wide as the frame, where
        // its caption is drawn.
        const QRect caption(frame.x(), frame.y(), frame.width(), s->fraDispWinFrame->fontMetrics().height());
        struct Pair { const char *what; QRect a, b; };
        // Labels that may be wider than their words are compared by the text drawn, since empty
        // label area may overlap without harm. Controls are compared by their full rectangles.
        const Pair pairs[] = {
            {"company and title", text(s->lblHospital), text(s->lblSTitle)},
            {"search box and frame caption", at(s->txtSearchStr), caption},
            {"grid and frame caption", at(s->grdDispWindow), caption},
            {"grid and count caption", at(s->grdDispWindow), at(s->lblTotalCap)},
            {"AutoSearch and count caption", at(s->chkAutoSearch), at(s->lblTotalCap)},
            {"AutoSearch and count", at(s->chkAutoSearch), at(s->lblTotal)},
            {"AutoSearch and help tip", at(s->chkAutoSearch), at(s->lblHelpTip)},
            {"count caption and count", text(s->lblTotalCap), text(s->lblTotal)},
        };
        // Rectangles that merely touch share no pixel and do not count as overlapping.
        for (const Pair &p : pairs)
            EXPECT_FALSE(p.a.intersects(p.b)) << p.what;
        for (QWidget *part : std::initializer_list<QWidget *>{s->chkAutoSearch, s->lblHelpTip, s->cmdSelect, s->cmdCancel})
            EXPECT_TRUE(s->rect().contains(at(part))) << part->objectName().toStdString();
        QTest::keyClick(s->txtSearchStr, Qt::Key_Escape);
    });
    EXPECT_FALSE(w.Show());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// What each listing says is there to read whole: the title, the count's
// caption naming what is listed, and nothing laid over another part.
TEST_F(SearchListings, TitlesAndCountCaptionsShowWholeAndApart)
{
    // listing points to a shared form and name is the object name the driver waits for, so the two
    // must belong together.
    struct Case {
        SearchListing *listing;
        const char *name, *caption, *countCaption;
    };
    // frmSearch appears twice because its count caption is built from SearchCaption: "Payable
    // Types" gives "Total Payable Types Listed". The withholding form keeps "Total Records:"
    // whatever its title.
    const Case cases[] = {
        {&frmSearchWTax::Default(), "frmSearchWTax", "WITHHOLDING Tax CODES", "Total Records:"},
        {&frmSearch::Default(), "frmSearch", "Bank Accounts", "Total Bank Accounts Listed"},
        {&frmSearch::Default(), "frmSearch", "Payable Types", "Total Payable Types Listed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        c.listing->SearchCaption = QString::fromLatin1(c.caption);
        c.listing->Criteria = QString();
        // One query serves all the cases, as this test looks at labels and not at rows. It returns
        // the Description and Code columns even for the withholding form.
        c.listing->Query = QStringLiteral("select Description, BankId as Code from BANK where Description like '##%'");
        // Capturing c by reference is fine, because Show() runs the lambda before this turn of the
        // loop ends.
        ui.expectModal(QString::fromLatin1(c.name), [&c](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            ready(d);
            auto at = [s](QWidget *part) { return QRect(part->mapTo(s, QPoint(0, 0)), part->size()); };
            // Unlike the helper in the test above, this one does not limit the width to the label.
            // Text too long for its label therefore sticks out of it, and the containment checks
            // below fail.
            auto text = [&](QLabel *l) {
                const QRect r = at(l);
                const int width = l->fontMetrics().horizontalAdvance(l->text());
                return (l->alignment() & Qt::AlignRight) ? QRect(r.right() - width + 1, r.y(), width, r.height())
                                                         : QRect(r.x(), r.y(), width, r.height());
            };
            EXPECT_EQ(s->lblTotalCap->text(), QString::fromLatin1(c.countCaption));
            // Whole: each text inside its label, and the labels inside the window.
            for (QLabel *l : {s->lblSTitle, s->lblTotalCap}) {
                EXPECT_TRUE(at(l).contains(text(l))) << l->objectName().toStdString();
                EXPECT_TRUE(s->rect().contains(text(l))) << l->objectName().toStdString();
            }
            EXPECT_TRUE(at(s->fraDispWinFrame).contains(at(s->lblTotalCap)));
            // These pointers are in the common base class but are null in a listing that lacks the
            // control, so they are tested before use.
            if (s->chkAutoSearch) {
                EXPECT_FALSE(at(s->chkAutoSearch).intersects(text(s->lblTotalCap)));
                EXPECT_FALSE(at(s->chkAutoSearch).intersects(at(s->lblTotal)));
                if (s->lblHelpTip) {
                    EXPECT_FALSE(at(s->chkAutoSearch).intersects(at(s->lblHelpTip)));
                }
                EXPECT_TRUE(s->rect().contains(at(s->chkAutoSearch)));
            }
            EXPECT_FALSE(text(s->lblTotalCap).intersects(text(s->lblTotal)));
            QTest::mouseClick(s->cmdCancel, Qt::LeftButton);
        });
        EXPECT_FALSE(c.listing->Show());
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Checks that the code returned belongs to the first row in name order, not to the row inserted
// first.
TEST_F(SearchListings, VendorAndTaxCodeListingsReturnTheirColumns)
{
    frmSearchVend &v = frmSearchVend::Default();
    v.SearchCaption = QStringLiteral("Vendors");
    // "AC" starts ACME SUPPLY and ACE HARDWARE but not ANNA CRUZ, so 2 rows are listed.
    v.Criteria = QStringLiteral("AC");
    v.Query = QStringLiteral("sp_Search_Vend '0','##',''");
    ui.expectModal(QStringLiteral("frmSearchVend"), [](QDialog *d) {
        auto *s = static_cast<frmSearchVend *>(d);
        EXPECT_FALSE(s->cmdBuild->isEnabled());
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("2"));
        QTest::keyClick(s->txtSearchStr, Qt::Key_Return);
    });
    ASSERT_TRUE(v.Show());
    EXPECT_EQ(v.ResultCode, QStringLiteral("V002"));   // ACE before ACME

    frmSearchWTax &t = frmSearchWTax::Default();
    t.SearchCaption = QStringLiteral("WITHHOLDING Tax CODES");
    // "%15%" matches WI 150 and WI 151 but not WC 160. Sorted by description, PROFESSIONAL FEES
    // comes before RENTALS, so Enter returns WI 150.
    t.Criteria = QStringLiteral("15");
    t.Query = QStringLiteral("select TaxCode as Code, ifnull(TaxDesc, '') as Description, TaxPercent as Percentage "
                             "from WTAXCODE where TaxCode like '%##%' order by TaxDesc");
    ui.expectModal(QStringLiteral("frmSearchWTax"), [](QDialog *d) {
        auto *s = static_cast<frmSearchWTax *>(d);
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("2"));
        QTest::keyClick(s->txtSearchStr, Qt::Key_Return);
    });
    ASSERT_TRUE(t.Show());
    EXPECT_EQ(t.ResultCode, QStringLiteral("WI 150"));
}

// A name past a letter outside ASCII is found whatever the case typed: the
// search box types capitals, the books hold the names as written.
TEST_F(SearchListings, NamesWithLettersBeyondAsciiAreFoundInCapitals)
{
    // The names are stored in mixed case, apart from the last, which is all capitals, so both
    // directions of case matching come up.
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company, Class) VALUES "
                           "('V101', 'Muñoz Dental Supply', 'A'), ('V102', 'Ñandú Textiles', 'A'), "
                           "('V103', 'Łódź Medical', 'A'), ('V104', 'ÉCOLE ÉTOILE', 'A');"));
    // Some entries stop partway through the name, so they also test matching on its start: "ŁÓDŹ
    // M" must find "Łódź Medical".
    const struct {
        const char *typed, *code;
    } cases[] = {{"muñoz", "V101"}, {"MUÑOZ D", "V101"}, {"ñandú", "V102"}, {"ÑANDÚ T", "V102"},
                 {"łódź", "V103"}, {"ŁÓDŹ M", "V103"}, {"école é", "V104"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        frmSearchVend &v = frmSearchVend::Default();
        v.SearchCaption = QStringLiteral("Vendors");
        v.Criteria = QString();
        v.Query = QStringLiteral("sp_Search_Vend '0','##',''");
        // The literals with accents are UTF-8 and need fromUtf8. The codes are plain ASCII, where
        // fromLatin1 gives the same result.
        const QString typed = QString::fromUtf8(c.typed);
        ui.expectModal(QStringLiteral("frmSearchVend"), [typed](QDialog *d) {
            ready(d);
            // The type() helper will not do here: QTest::keyClicks passes characters through
            // Latin-1, which has no Ł or Ź. The loop sends each letter as the text of an event
            // with an unknown key.
            auto *s = static_cast<frmSearchVend *>(d);
            // Key by key, each with the letter it types.
            for (const QChar ch : typed)
                QTest::sendKeyEvent(QTest::Click, s->txtSearchStr, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            settle();
            EXPECT_EQ(s->txtSearchStr->text(), typed.toUpper());
            EXPECT_EQ(s->lblTotal->text(), QStringLiteral("1"));
            QTest::keyClick(s->txtSearchStr, Qt::Key_Return);
        });
        ASSERT_TRUE(v.Show());
        EXPECT_EQ(v.ResultCode, QString::fromLatin1(c.code));
        // Checked on each turn, so a dialog left over from one name is reported under that name
        // and does not upset the next.
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// The listing's row header sizes its blank rows once; it must lay the grid
// out as the table's own row header does, also after the font changes.
TEST(ListingRowHeader, SizesItsRowsAsTheTablesOwnHeaderDoes)
{
    // Enough rows that a header sized for row numbers would need four digits, which would show up
    // against one sized for blank labels.
    QStandardItemModel model(3000, 3);
    // Without an explicit empty label the model supplies the row number as header text, and the
    // table's own header would be sized for digits.
    for (int r = 0; r < model.rowCount(); ++r)
        model.setHeaderData(r, Qt::Vertical, QString(), Qt::DisplayRole);
    QTableView own, blank;
    // The view is passed as parent, so Qt deletes the header together with it.
    blank.setVerticalHeader(new orl::controls::BlankRowHeader(&blank));
    for (QTableView *view : {&own, &blank}) {
        view->setModel(&model);
        view->resize(400, 300);
        view->show();
    }
    // A plain QHeaderView starts with both settings off; QTableView turns them on for the headers
    // it creates itself. A replacement has to set them, or clicking a row header would no longer
    // select the row.
    EXPECT_TRUE(blank.verticalHeader()->sectionsClickable());
    EXPECT_TRUE(blank.verticalHeader()->highlightSections());
    // The second size is the real test: a width remembered from the 9 point font would be wrong at
    // 20 points.
    for (int pointSize : {9, 20}) {
        for (QTableView *view : {&own, &blank})
            view->verticalHeader()->setFont(QFont(QStringLiteral("Segoe UI"), pointSize));
        // The font change leads to a new layout through posted events, so these must run before
        // widths are compared.
        QApplication::processEvents();
        EXPECT_EQ(blank.verticalHeader()->sizeHint(), own.verticalHeader()->sizeHint()) << pointSize;
        EXPECT_EQ(blank.verticalHeader()->width(), own.verticalHeader()->width()) << pointSize;
        // The header's width decides where the viewport starts, so equal geometry means the cells
        // are in the same place in both views.
        EXPECT_EQ(blank.viewport()->geometry(), own.viewport()->geometry()) << pointSize;
    }
}

// The listing draws the cells whose text fits itself; every cell must come
// out as the style draws it: fitting, elided and wrapped texts, each
// alignment, selected or not, with and without the focus, enabled or not.
TEST(ListingCells, DrawTheSamePixelsAsTheStyle)
{
    struct Cell {
        const char *text;
        Qt::Alignment alignment;
    };
    // The texts are picked to fit, to be cut or wrapped, to end in spaces or to be empty, and the
    // alignments cover each edge and the centre.
    const Cell cells[] = {
        {"CASH IN BANK - METRO", Qt::AlignLeft | Qt::AlignVCenter},
        {"1,234,567.8900", Qt::AlignRight | Qt::AlignTop},
        {"AS", Qt::AlignCenter},
        {"ACCOUNTS PAYABLE - ADMINISTRATION AND GENERAL SERVICES OF THE HOSPITAL", Qt::AlignLeft | Qt::AlignVCenter},
        {"TRAILING SPACES   ", Qt::AlignRight | Qt::AlignVCenter},
        {"", Qt::AlignLeft | Qt::AlignVCenter},
        {"Mixed case, digits 0123456789 and marks: ()/-&'", Qt::AlignLeft | Qt::AlignBottom},
        {"O'BRIEN SAVINGS", Qt::AlignHCenter | Qt::AlignTop},
    };
    const int rows = int(std::size(cells));
    QStandardItemModel model(rows, 3);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c) {
            // Shifting by the column puts each text into all three columns, and so into widths of
            // 260, 90 and 60. For example, the long text at index 3 is in row 3 of column 0, row 2
            // of column 1 and row 1 of column 2.
            auto *item = new QStandardItem(QString::fromUtf8(cells[(r + c) % rows].text));
            item->setTextAlignment(cells[(r + c) % rows].alignment);
            model.setItem(r, c, item);
        }
    // Item (2, 1) holds the long text, so a colour is combined with text that does not fit. Item
    // (3, 2) holds the empty text, so its background must be painted even with nothing to write.
    model.item(2, 1)->setForeground(QColor(200, 30, 30));
    model.item(3, 2)->setBackground(QColor(250, 240, 200));

    QTableView view;
    view.setFont(QFont(QStringLiteral("Segoe UI"), 9));
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setColumnWidth(0, 260);
    view.setColumnWidth(1, 90);
    view.setColumnWidth(2, 60);
    view.verticalHeader()->setDefaultSectionSize(16);
    view.resize(520, 200);
    view.show();
    // A window not yet exposed may not have its final layout, and the images would then prove
    // little.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // setItemDelegate does not take ownership. Having the view as parent keeps both delegates
    // alive while they are swapped and frees them at the end.
    auto *styled = new QStyledItemDelegate(&view);
    auto *listing = new orl::controls::PlainCellDrawer(&view);
    // Draws the same view with the given delegate, so that a difference between two images can
    // come from the delegate alone.
    const auto drawn = [&](QAbstractItemDelegate *d) {
        view.setItemDelegate(d);
        return view.viewport()->grab().toImage();
    };
    struct State {
        const char *name;
        bool wrap, selected, focus, enabled;
    };
    const State states[] = {
        {"plain", true, false, false, true},
        {"selected row", true, true, false, true},
        {"focus on a cell", true, true, true, true},
        {"no word wrap", false, true, false, true},
        {"disabled", true, true, false, false},
    };
    for (const State &s : states) {
        view.setWordWrap(s.wrap);
        view.setEnabled(s.enabled);
        // NoUpdate moves the current cell without changing the selection. The selection is then
        // cleared separately, so nothing selected in the previous state carries over.
        view.selectionModel()->setCurrentIndex(model.index(1, 1), QItemSelectionModel::NoUpdate);
        view.clearSelection();
        if (s.selected)
            view.selectRow(1);
        if (s.focus)
            view.setFocus();
        else
            view.clearFocus();
        // Lets changes of focus and enabled state take effect before the first grab; otherwise the
        // two images could show different states.
        QApplication::processEvents();
        const QImage style = drawn(styled);
        // QImage compares the pixels themselves, so a text placed one pixel off is a failure.
        EXPECT_EQ(drawn(listing), style) << s.name;
    }
}

// A quoted literal containing ## is replaced as a whole by one ?, and its text, % signs included,
// becomes the parameter: '##%' with O'B binds O'B%. A bare ## becomes ? as well. Each place gets
// its own parameter in order of appearance, and a query without ## gets none.
TEST(SearchCriteria, CriteriaBecomeBoundValues)
{
    struct Case { const char *query; const char *criteria; const char *sql; QVariantList params; };
    // The doubled quote in 'it''s' must not be taken for the end of the literal, or the later
    // quotes would pair up wrongly. Literals without ## stay in the SQL as they are.
    const Case cases[] = {
        {"select a from t where d like '##%'", "O'B", "select a from t where d like ?", {QStringLiteral("O'B%")}},
        {"select 'it''s' as x from t where c like '%##%' and s = 'A'", "1", "select 'it''s' as x from t where c like ? and s = 'A'",
         {QStringLiteral("%1%")}},
        {"select a from t where c = ## or d = '##'", "x", "select a from t where c = ? or d = ?",
         {QStringLiteral("x"), QStringLiteral("x")}},
        {"select * from payroll_payableName", "typed", "select * from payroll_payableName", {}},
    };
    for (const Case &c : cases) {
        const auto b = orl::controls::bindCriteria(QString::fromLatin1(c.query), QString::fromLatin1(c.criteria));
        EXPECT_EQ(b.sql, QString::fromLatin1(c.sql)) << c.query;
        EXPECT_EQ(b.params, c.params) << c.query;
    }
}

// ---- the voucher listing and the check lookup -------------------------------------

class SearchVouchers : public SearchListings {
protected:
    // The base SetUp goes first, because it sets the backend and adds the banks that these checks
    // refer to by BankId.
    void SetUp() override
    {
        SearchListings::SetUp();
        // Number 300300 is used in three banks with three vouchers, so the number alone does not
        // identify a check, and 200200 has no voucher number. Amounts are stored in
        // ten-thousandths: 1000000 is shown as 100.00.
        db.exec(QStringLiteral(R"SQL(
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, Cancelled) VALUES
  ('CV-001', '100100', '2026-01-05', 'ACME SUPPLY', 12345000, 1, 0),
  ('CV-002', '100101', '2026-01-06', 'ACE HARDWARE', 5000000, 1, 0),
  ('',       '200200', '2026-01-07', 'MANUAL PAYEE', 1000000, 2, 0),
  ('CV-004', '300300', '2026-01-08', 'FIRST BANK PAYEE', 1000000, 1, 0),
  ('CV-005', '300300', '2026-01-09', 'SECOND BANK PAYEE', 2000000, 2, 0),
  ('CV-006', '300300', '2026-01-10', 'THIRD BANK PAYEE', 3000000, 4, 0);
)SQL"));
    }
    // Counts the log entries written for picked vouchers. Tests compare it before and after a pick
    // to see whether a choice was logged.
    int userLogs() { return db.scalar(QStringLiteral("select count(*) from tbUserLogs where Activity like 'Selected Voucher: %'")).toInt(); }
};

// This form also accepts a value that is not in the list: "  999 " comes back as "999" with the
// column results empty, and no log entry is written since no row was picked.
TEST_F(SearchVouchers, TypedValueWithoutARowComesBackTrimmed)
{
    frmSearchVoucher &w = frmSearchVoucher::Default();
    w.SearchCaption = QStringLiteral("Checks");
    w.Criteria = QString();
    w.Query = QStringLiteral("sp_SearchChecks");
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) {
        auto *s = static_cast<frmSearchVoucher *>(d);
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("6"));
        // No "##": typing reads the same rows again.
        type(s, QStringLiteral("  999 "));
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("6"));
        // Title "Checks": column 4 is aligned right.
        EXPECT_TRUE(s->grdDispWindow->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        QTest::mouseClick(s->cmdSelect, Qt::LeftButton);
    });
    ASSERT_TRUE(w.Show());
    EXPECT_EQ(w.ResultCode, QStringLiteral("999"));
    EXPECT_EQ(w.ResultCode1, QString());
    EXPECT_EQ(userLogs(), 0);
}

// The same form object is shown three times: a pick in the grid, a pick with a blank box, and a
// close without a pick. Caption and query stay as first set.
TEST_F(SearchVouchers, RowChosenInTheGridBringsItsColumnsBack)
{
    frmSearchVoucher &w = frmSearchVoucher::Default();
    w.SearchCaption = QStringLiteral("Checks");
    w.Criteria = QString();
    w.Query = QStringLiteral("sp_SearchChecks");
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) {
        auto *s = static_cast<frmSearchVoucher *>(d);
        // One Down enters the grid on row 1 and the next two lead to row 3. With the newest check
        // first, that is CV-004.
        QTest::keyClick(s->txtSearchStr, Qt::Key_Down);
        settle();
        QTest::keyClick(s->grdDispWindow, Qt::Key_Down);
        QTest::keyClick(s->grdDispWindow, Qt::Key_Down);
        settle();
        ASSERT_EQ(s->currentRow(), 3);
        // Moving in the grid put column 1 into the box; the row still comes back whole.
        EXPECT_EQ(s->txtSearchStr->text(), s->cell(3, 1));
        QTest::keyClick(s->grdDispWindow, Qt::Key_Return);
    });
    ASSERT_TRUE(w.Show());
    EXPECT_EQ(w.ResultCode, QStringLiteral("300300"));
    EXPECT_EQ(w.ResultCode1, QStringLiteral("300300"));
    // Three rows share the number now in the box. The payee shows that the current row was
    // returned and not the first row with that number, which would be THIRD BANK PAYEE.
    EXPECT_EQ(w.ResultCode2, QStringLiteral("FIRST BANK PAYEE"));
    // The stored 1000000 divided by 10000, with two decimals.
    EXPECT_EQ(w.ResultCode4, QStringLiteral("100.00"));
    EXPECT_EQ(w.ResultCode5, QStringLiteral("CV-004"));
    EXPECT_EQ(userLogs(), 1);

    // Blank box: the current row's columns.
    QString payee;
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [&payee](QDialog *d) {
        auto *s = static_cast<frmSearchVoucher *>(d);
        s->setCurrentRow(2);
        // Clearing comes after setCurrentRow, because moving the current row may write into the
        // box. With no typed text, Select has to fall back on the row.
        s->txtSearchStr->clear();
        payee = s->cell(2, 2);
        QTest::mouseClick(s->cmdSelect, Qt::LeftButton);
    });
    ASSERT_TRUE(w.Show());
    EXPECT_EQ(w.ResultCode2, payee);
    EXPECT_EQ(w.ResultCode, w.ResultCode1);
    // One more than before, so each pick in this test wrote exactly one log entry.
    EXPECT_EQ(userLogs(), 2);

    // The close box after a pick: no result at all.
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) { d->close(); });
    EXPECT_FALSE(w.Show());
    EXPECT_EQ(w.ResultCode, QString());
    EXPECT_EQ(w.ResultCode1, QString());
    EXPECT_EQ(w.ResultCode6, QString());
}

// No dialog is queued, because a number that fits one check or none is settled without a listing.
TEST_F(SearchVouchers, CheckLookupResolvesOneCheck)
{
    struct Case { const char *typed; bool valid; const char *cv; const char *bank; const char *checkNo; };
    const Case cases[] = {
        {"100100", true, "CV-001", "1", "100100"},   // one match with its CV
        {"200200", true, "", "2", "200200"},         // one match, CV read again by mode 3
        {"777", false, "", "", ""},                  // nothing
    };
    for (const Case &c : cases) {
        clsSearchCheck k;
        // A number that is not found returns false and leaves CVNo empty. The bank and check
        // number are compared for valid cases alone.
        EXPECT_EQ(k.Validate(QString::fromLatin1(c.typed)), c.valid) << c.typed;
        EXPECT_EQ(k.CVNo, QString::fromLatin1(c.cv)) << c.typed;
        if (c.valid) {
            EXPECT_EQ(k.BankId, QString::fromLatin1(c.bank)) << c.typed;
            EXPECT_EQ(k.CheckNo, QString::fromLatin1(c.checkNo)) << c.typed;
        }
    }
    EXPECT_TRUE(ui.done());
}

// Goes through the three ways out when several checks share a number: a pick, Escape, and a pick
// whose rows have been deleted in the meantime.
TEST_F(SearchVouchers, SeveralChecksOpenTheCheckListing)
{
    clsSearchCheck k;
    ui.expectModal(QStringLiteral("frmSearchCheck"), [](QDialog *d) {
        auto *s = static_cast<frmSearchCheck *>(d);
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Check #300300"));
        EXPECT_EQ(s->lblTotal->text(), QStringLiteral("3"));
        // Letters do not appear in the read-only box.
        type(s, QStringLiteral("x"));
        EXPECT_EQ(s->txtSearchStr->text(), QString());
        // Down still leads from the box to the grid although the box is read-only, and the second
        // Down moves on to row 2.
        QTest::keyClick(s->txtSearchStr, Qt::Key_Down);
        settle();
        QTest::keyClick(s->grdDispWindow, Qt::Key_Down);
        settle();
        QTest::mouseClick(s->cmdSelect, Qt::LeftButton);
    });
    ASSERT_TRUE(k.Validate(QStringLiteral("300300")));
    EXPECT_EQ(k.CheckNo, QStringLiteral("300300"));
    EXPECT_FALSE(k.CVNo.isEmpty());

    clsSearchCheck none;
    ui.expectModal(QStringLiteral("frmSearchCheck"),
                   [](QDialog *d) { QTest::keyClick(static_cast<frmSearchCheck *>(d)->txtSearchStr, Qt::Key_Escape); });
    EXPECT_FALSE(none.Validate(QStringLiteral("300300")));
    EXPECT_EQ(none.CVNo, QString());

    // A pick whose check is gone by then is no match, not a failure.
    clsSearchCheck gone;
    // Captures this to reach db, and deletes the rows while the listing still shows them. The pick
    // therefore names a check that the database no longer has.
    ui.expectModal(QStringLiteral("frmSearchCheck"), [this](QDialog *d) {
        db.exec(QStringLiteral("DELETE FROM CHECKS WHERE CheckNo = '300300'"));
        QTest::mouseClick(static_cast<frmSearchCheck *>(d)->cmdSelect, Qt::LeftButton);
    });
    EXPECT_FALSE(gone.Validate(QStringLiteral("300300")));
    EXPECT_EQ(gone.CVNo, QString());
    EXPECT_FALSE(ui.programEnded());
    EXPECT_TRUE(ui.done());
}

TEST_F(SearchVouchers, CheckPickedInTheListingIsTheOneReturned)
{
    // One number in three banks, each with its own check voucher; the newest
    // is the third bank's.
    struct Case { int row; const char *cv; const char *bank; const char *bankName; };
    // This listing puts the oldest of the three first, so row 1 is CV-004. The voucher listing has
    // them the other way round.
    const Case cases[] = {
        {1, "CV-004", "1", "METRO BANK"},
        {2, "CV-005", "2", "MERCHANT BANK"},
        {3, "CV-006", "4", "O'BRIEN SAVINGS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        clsSearchCheck k;
        QString shownCv, shownBank;
        // shownCv and shownBank are filled by reference while the dialog is open and compared
        // after Validate returns.
        ui.expectModal(QStringLiteral("frmSearchCheck"), [&](QDialog *d) {
            auto *s = static_cast<frmSearchCheck *>(d);
            // The header and three checks. Asserted first, because the row numbers below mean
            // nothing if the count is different.
            ASSERT_EQ(s->gridRows(), 4);
            s->setCurrentRow(c.row);
            shownBank = s->cell(c.row, 3);
            shownCv = s->cell(c.row, 7);
            QTest::mouseClick(s->cmdSelect, Qt::LeftButton);
        });
        ASSERT_TRUE(k.Validate(QStringLiteral("300300")));
        // First confirms what the chosen row showed, then that the lookup returned that same
        // check. All three rows have the same number, so voucher and bank are what tell a right
        // answer from a wrong one.
        EXPECT_EQ(shownBank, QString::fromLatin1(c.bankName));
        EXPECT_EQ(shownCv, QString::fromLatin1(c.cv));
        EXPECT_EQ(k.CVNo, QString::fromLatin1(c.cv));
        EXPECT_EQ(k.BankId, QString::fromLatin1(c.bank));
        EXPECT_EQ(k.CheckNo, QStringLiteral("300300"));
    }
    EXPECT_TRUE(ui.done());
}

// ListChecks returns the chosen number as a string, and an empty string when the listing is left
// with Escape. The same object is used for both calls.
TEST_F(SearchVouchers, ListChecksHandsBackTheChoiceOrNothing)
{
    clsSearchCheck k;
    ui.expectModal(QStringLiteral("frmSearchVoucher"),
                   [](QDialog *d) { QTest::keyClick(static_cast<frmSearchVoucher *>(d)->txtSearchStr, Qt::Key_Escape); });
    EXPECT_EQ(k.ListChecks(), QString());
    // Enter in the untouched box takes the first row, without anything being typed or moved.
    ui.expectModal(QStringLiteral("frmSearchVoucher"),
                   [](QDialog *d) { QTest::keyClick(static_cast<frmSearchVoucher *>(d)->txtSearchStr, Qt::Key_Return); });
    EXPECT_EQ(k.ListChecks(), QStringLiteral("300300"));   // the newest check first
}


} // namespace orltest_test_search
