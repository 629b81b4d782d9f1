// The beginning balances of a year, of one book's month and of one account in
// the combined entry: what each loads, what its save refuses and stores, the
// audit lines, another workstation's save in between, and a save that fails.
#include "ledger/LedgerFixture.h"

#include "controls/ctlGrid.h"
#include "core/module1_periods.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "ledger/frmBegBalance.h"
#include "ledger/frmBegBalancePeriod.h"
#include "ledger/frmBegBalanceYear.h"
#include "platform/db/Registry.h"
#include "support/GridEntry.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"
#include "support/TestMoney.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>

namespace orltest_test_begbal {

using orltest_ledger::LedgerTest;
using orltest::typeInCell;

// Drives the three beginning balance dialogs with key presses and clicks on top of the shared
// books, then compares the stored rows and audit lines with exact strings. A test opens a window,
// leaves a field by Tab or Enter so that the window checks it and loads, types into grid cells and
// clicks save. The message boxes it expects are queued before the action that raises them, and
// ui.done() afterwards tells whether they came. Amounts are stored as whole ten-thousandths, so
// 1234.5 reads back as 12345000, while cells and total boxes are compared as formatted text.
class BegBal : public LedgerTest {
protected:
    void SetUp() override
    {
        // The shared rows must be in first: the updates below change accounts and cost centers
        // that the base class inserts.
        LedgerTest::SetUp();
        // 5020 becomes an account that needs a cost center. D1 and D2 also take other names than
        // the shared books give them, so a description check on D1 must expect PHARMACY, not
        // Nursing Service.
        db.exec(QStringLiteral("UPDATE ACCTCODE SET Subsidiary = 1 WHERE Code = '5020';"
                               "UPDATE CSTCTR SET Description = 'PHARMACY' WHERE CstCtr = 'D1';"
                               "UPDATE CSTCTR SET Description = 'NURSING' WHERE CstCtr = 'D2';"));
    }
    // Expected text goes through the program's own formatter, so a check can be written as
    // "1234.5" under a French locale as well as an English one.
    static QString amount(const char *text) { return module1::FormatAmount(orltest::m(text)); }
    // One entry typed into a cell and accepted with Enter.
    static qint16 rowOf(const ctlGrid *g, const QString &code)
    {
        // The search starts at row 1 and compares column 1 exactly; with the shared chart 1010
        // comes back as row 1 and 3000 as row 3.
        for (qint16 r = 1; r < g->Rows(); ++r)
            if (g->GetText(r, 1) == code)
                return r;
        // Callers hand the result straight to typeInCell, so the code must already be loaded in
        // the grid.
        return -1;
    }
    // The year typed and left by Tab, as a person does.
    static void typeAndTab(QLineEdit *box, const QString &text)
    {
        orltest::typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        // Events still queued by leaving the box are handled before the caller reads the grid or
        // the focus.
        QApplication::processEvents();
    }
    // A year's own balances are the rows with an empty Period. They come back as Code:Debit:Credit
    // in code order, for example "1010:12345000:0". With no rows group_concat yields NULL, which
    // the tests compare with QString().
    QString yearRows(const char *year)
    {
        return db.scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT Code || ':' || Debit || ':' || Credit AS x "
                                        "FROM BegBalance WHERE Period = '' AND Year = ? ORDER BY Code)"),
                         {QString::fromLatin1(year)});
    }
    // Ordered by ID, so the text also shows the order in which lines were stored. A line without a
    // cost center leaves two colons together, as in "AP:2010::0:15002500".
    QString monthRows(const char *period)
    {
        return db.scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT BatchType || ':' || Acct || ':' || Dept || ':' || "
                                        "Debit || ':' || Credit AS x FROM BegBalDT WHERE Period = ? ORDER BY ID)"),
                         {QString::fromLatin1(period)});
    }
    // The whole log is read in order, with no filter, so one line too many fails a test just as a
    // missing one does.
    QString audit()
    {
        return db.scalar(QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT Module || ';' || Account || ';' || "
                                        "Document || ';' || Action AS x FROM tbAuditLog ORDER BY LogID)"));
    }
    // The window is shown without a modal loop, so a test can keep working in it after a refused
    // save, or let another connection write while it is open.
    std::unique_ptr<frmBegBalanceYear> openYear()
    {
        auto w = std::make_unique<frmBegBalanceYear>();
        w->Form_Load();
        w->resize(900, 520);
        w->show();
        w->activateWindow();
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used
        // in a function that returns the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // The grid is not loaded yet when this returns: the caller still has to set the month and then
    // leave the book box with a code.
    std::unique_ptr<frmBegBalancePeriod> openPeriod()
    {
        auto w = std::make_unique<frmBegBalancePeriod>();
        w->Form_Load();
        w->resize(900, 520);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
};

TEST_F(BegBal, TheYearOpensFromItsItemLoadsAndSavesTypedAmountsUnderFrench)
{
    orltest::LocaleScope scope("fr_FR");
    frmGL gl;
    ASSERT_TRUE(gl.item(QStringLiteral("mnuBegBal0"))->isEnabled());
    // The same year is entered twice through the menu item. The first pass starts from nothing;
    // the second must find what the first stored and change it.
    for (const char *pass : {"created", "edited"}) {
        SCOPED_TRACE(pass);
        const bool first = pass[0] == 'c';
        ui.expectModal(QStringLiteral("frmBegBalanceYear"), [&](QDialog *d) {
            auto *w = static_cast<frmBegBalanceYear *>(d);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Data Entry"));
            typeAndTab(w->txtYear, QStringLiteral("2025"));
            // Every account of the chart, in code order, with what it holds.
            ASSERT_EQ(w->grdAccounts->GetText(1, 1), QStringLiteral("1010"));
            // These two are ASSERTs because the rows below rely on the order: the shared chart has
            // five accounts, so 5020 sits in row 5.
            ASSERT_EQ(w->grdAccounts->GetText(5, 1), QStringLiteral("5020"));
            EXPECT_EQ(w->grdAccounts->GetText(1, 2), QStringLiteral("Cash in Bank"));
            EXPECT_EQ(w->grdAccounts->GetText(1, 3), first ? amount("0") : amount("1234.5"));
            if (first) {
                // French entry takes a comma for decimals and a space between thousands. The debit
                // of 1234.5 is met by credits of 1000 and 234.50, so the totals tally and the save
                // can go through.
                typeInCell(w->grdAccounts, rowOf(w->grdAccounts, QStringLiteral("1010")), 3, QStringLiteral("1234,5"));
                typeInCell(w->grdAccounts, rowOf(w->grdAccounts, QStringLiteral("3000")), 4, QStringLiteral("1 000"));
                typeInCell(w->grdAccounts, rowOf(w->grdAccounts, QStringLiteral("2010")), 4, QStringLiteral("234,50"));
            } else {
                // The total is already right before anything is typed, so loading fills it and not
                // just the editing of a cell.
                EXPECT_EQ(w->txtDebits->text(), amount("1234.5"));
                // 2010's credit moves to 4010; 2010 is no longer sent.
                typeInCell(w->grdAccounts, rowOf(w->grdAccounts, QStringLiteral("2010")), 4, QStringLiteral("0"));
                typeInCell(w->grdAccounts, rowOf(w->grdAccounts, QStringLiteral("4010")), 4, QStringLiteral("234,5"));
            }
            EXPECT_EQ(w->txtDebits->text(), amount("1234.5"));
            EXPECT_EQ(w->txtCredits->text(), amount("1234.5"));
            EXPECT_EQ(w->txtDifference->text(), amount("0"));
            // Both boxes are queued before the click, since they appear while the click is still
            // being handled.
            ui.expectBox(QStringLiteral("Do you want to save details?"), orl::forms::Yes);
            ui.expectBox(QStringLiteral("Data for the year 2025 successfully saved."));
            orltest::clickOn(w->cmdOption[0]);
        });
        gl.item(QStringLiteral("mnuBegBal0"))->trigger();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // 2010 had a row after the first pass and has none now: saving a year also removes the
    // accounts whose amounts went to zero.
    EXPECT_EQ(yearRows("2025"), QStringLiteral("1010:12345000:0,3000:0:10000000,4010:0:2345000"));
    // Three lines per save, in code order. In the second save 4010 is logged as Edited although it
    // had no row before, and the removal of 2010 leaves no line of its own.
    EXPECT_EQ(audit(), QStringLiteral("GL;1010;2025;Created Beginning Balance : 2025|"
                                      "GL;2010;2025;Created Beginning Balance : 2025|"
                                      "GL;3000;2025;Created Beginning Balance : 2025|"
                                      "GL;1010;2025;Edited Beginning Balance : 2025|"
                                      "GL;3000;2025;Edited Beginning Balance : 2025|"
                                      "GL;4010;2025;Edited Beginning Balance : 2025"));
}

TEST_F(BegBal, TheYearSaveRefusesWhatWouldLeaveTheBooksWrong)
{
    orltest::LocaleScope scope("en_US");
    struct Case {
        // Each case changes a freshly loaded year and names the one box that must stop the save.
        const char *what;
        std::function<void(frmBegBalanceYear &)> act;
        const char *message;
    };
    const Case cases[] = {
        {"totals differ, one of them zero",
         [](frmBegBalanceYear &w) { typeInCell(w.grdAccounts, 1, 3, QStringLiteral("500")); },
         "Total Debit and and Total Credit do not tally!"},
        {"totals differ",
         [](frmBegBalanceYear &w) {
             // 500 on the debit of 1010 against 400 on the credit of 2010: both sides are filled,
             // unlike the case before, and still differ.
             typeInCell(w.grdAccounts, 1, 3, QStringLiteral("500"));
             typeInCell(w.grdAccounts, 2, 4, QStringLiteral("400"));
         },
         "Total Debit and and Total Credit do not tally!"},
        {"an amount without its account",
         [](frmBegBalanceYear &w) {
             // Both sides are 500, so the totals tally and it is the missing account code in row 6
             // that stops the save.
             typeInCell(w.grdAccounts, 1, 3, QStringLiteral("500"));
             typeInCell(w.grdAccounts, 6, 4, QStringLiteral("500"));
         },
         "Line 6 has an amount but no account code."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto w = openYear();
        typeAndTab(w->txtYear, QStringLiteral("2025"));
        // Seven rows counting row 0, so row 6 is the first free line below the five accounts.
        w->grdAccounts->setRows(7);
        c.act(*w);
        // The question whether to save is not queued: these refusals come before the user is
        // asked.
        ui.expectBox(QString::fromLatin1(c.message));
        orltest::clickOn(w->cmdOption[0]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(yearRows("2025"), QString());
    }
    // A code already in the grid is refused in its cell.
    auto w = openYear();
    typeAndTab(w->txtYear, QStringLiteral("2025"));
    w->grdAccounts->setRows(7);
    ui.expectBox(QStringLiteral("Account 1010 is entered twice."));
    typeInCell(w->grdAccounts, 6, 1, QStringLiteral("1010"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The cell's entry box is still open after the refusal, so the code can be corrected in place.
    EXPECT_TRUE(w->grdAccounts->entryVisible());
}

TEST_F(BegBal, AYearIsFourDigitsAndTheSiteLockHolds)
{
    auto w = openYear();
    // 1998 has four digits and is refused all the same, so the length is not the whole rule. The
    // last entry begins with a good year and must not pass on the strength of it.
    for (const char *typed : {"1998", "20001", "abc", "2025'--"}) {
        SCOPED_TRACE(typed);
        ui.expectBox(QStringLiteral("Invalid Year!"));
        typeAndTab(w->txtYear, QString::fromLatin1(typed));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w->txtYear->hasFocus());
    }
    // The lock depends on the current date, so the years are worked out from today and not written
    // down.
    const int now = QDate::currentDate().year();
    // Stored 10000 is an amount of 1, which the last check looks for. The empty Period makes it a
    // balance of the year and not of a month.
    db.cn().Execute(QStringLiteral("INSERT INTO BegBalance (Period, Year, Acct, Code, Debit, Credit) "
                                   "VALUES ('', ?, '1010', '1010', 10000, 0)"),
                    {QString::number(now)});
    module1::Client = QStringLiteral("FALKO");
    // Under this client code both last year, which has no rows here, and the current year, which
    // has one, are refused.
    for (int year : {now - 1, now}) {
        ui.expectBox(QStringLiteral("You cannot edit beginning balance for this year"));
        typeAndTab(w->txtYear, QString::number(year));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The grid stays empty, so a refused year is not even shown.
        EXPECT_EQ(w->grdAccounts->GetText(1, 1), QString()) << year;
    }
    // Elsewhere the same year loads.
    module1::Client = QStringLiteral("OTHER");
    typeAndTab(w->txtYear, QString::number(now));
    EXPECT_EQ(w->grdAccounts->GetText(1, 3), amount("1"));
    module1::Client.clear();
}

TEST_F(BegBal, AnotherWorkstationsSaveIsNotOverwrittenNorDoubled)
{
    orltest::LocaleScope scope("en_US");
    orl::db::Connection other(QStringLiteral("orl-begbal-other"));
    db.openAnother(other);
    auto w = openYear();
    typeAndTab(w->txtYear, QStringLiteral("2025"));
    // Typed while the year is still empty in the database; that empty state is what the save will
    // later find changed.
    typeInCell(w->grdAccounts, 1, 3, QStringLiteral("100"));
    typeInCell(w->grdAccounts, 3, 4, QStringLiteral("100"));
    // The other workstation saves the year meanwhile.
    other.BeginTrans();
    // The other side writes both lines in one transaction, so this window meets a complete year of
    // 70 against 70 and not half of one.
    other.Call(QStringLiteral("sp_Init_BegBalance"), {2025, QString()});
    other.Call(QStringLiteral("sp_Insert_BegBalance"), {2025, QStringLiteral("1010"), QVariant::fromValue(orltest::m("70")),
                                                       QVariant::fromValue(orl::Money()), QString()});
    other.Call(QStringLiteral("sp_Insert_BegBalance"), {2025, QStringLiteral("3000"), QVariant::fromValue(orl::Money()),
                                                       QVariant::fromValue(orltest::m("70")), QString()});
    other.CommitTrans();
    ui.expectBox(QStringLiteral("Do you want to save details?"), orl::forms::Yes);
    // The change is noticed after the user has answered Yes, so the comparison with the stored
    // year belongs to the save itself.
    ui.expectBox(QStringLiteral("were changed on another workstation since they were loaded"));
    orltest::clickOn(w->cmdOption[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->isVisible());
    // Just the other workstation's 70 stands, as 700000; the 100 typed here neither replaced it
    // nor was added beside it.
    EXPECT_EQ(yearRows("2025"), QStringLiteral("1010:700000:0,3000:0:700000"));
    EXPECT_EQ(audit(), QString());
    // Entered again, the year shows what is stored, and saves.
    w->txtYear->clear();
    // The box is cleared and the form loaded again so that typing the same year reads the database
    // afresh instead of keeping the old lines.
    w->Form_Load();
    typeAndTab(w->txtYear, QStringLiteral("2025"));
    EXPECT_EQ(w->grdAccounts->GetText(1, 3), amount("70"));
    ui.expectBox(QStringLiteral("Do you want to save details?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("successfully saved."));
    orltest::clickOn(w->cmdOption[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Saving a loaded year unchanged leaves the same two rows, so the save replaces them and does
    // not append.
    EXPECT_EQ(yearRows("2025"), QStringLiteral("1010:700000:0,3000:0:700000"));
}

TEST_F(BegBal, AFailingSaveRollsBackAndKeepsTheWindowWithItsLines)
{
    orltest::LocaleScope scope("en_US");
    auto w = openYear();
    typeAndTab(w->txtYear, QStringLiteral("2025"));
    typeInCell(w->grdAccounts, 1, 3, QStringLiteral("100"));
    typeInCell(w->grdAccounts, 3, 4, QStringLiteral("100"));
    int calls = 0;
    const orl::db::Procedure real = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_BegBalance"), [&](orl::db::Connection &cn, const orl::db::Args &a) {
            // The first line is really inserted and the second fails, so there is something to
            // roll back; a failure on the first call would not show that.
            if (++calls == 2)
                throw orl::AppError(13, QStringLiteral("SQLite"), QStringLiteral("The disk is full."));
            return real(cn, a);
        });
    ui.expectBox(QStringLiteral("Do you want to save details?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("The disk is full."));
    orltest::clickOn(w->cmdOption[0]);
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_BegBalance"), real);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_FALSE(ui.programEnded());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->grdAccounts->GetText(1, 3), amount("100"));
    // Neither the line inserted before the failure nor an audit line remains, so both belong to
    // the transaction that was undone.
    EXPECT_EQ(yearRows("2025"), QString());
    EXPECT_EQ(audit(), QString());
}

TEST_F(BegBal, AMonthOfABookLoadsSavesAndIsPostedByTheMonthsPosting)
{
    orltest::LocaleScope scope("fr_FR");
    frmGL gl;
    ui.expectModal(QStringLiteral("frmBegBalancePeriod"), [&](QDialog *d) {
        auto *w = static_cast<frmBegBalancePeriod *>(d);
        w->dtpPeriod->setFocus();
        // Setting the date from code is followed by Enter, the key with which a user confirms the
        // month.
        w->dtpPeriod->setDate(QDate(2024, 5, 1));
        QTest::keyClick(w->dtpPeriod, Qt::Key_Return);
        for (const char *typed : {"GL", ""}) {
            ui.expectBox(QStringLiteral("Please enter AP, CD, CR, AR, or JV."));
            typeAndTab(w->txtBook, QString::fromLatin1(typed));
            EXPECT_TRUE(ui.done()) << typed << ' ' << ui.pending().toStdString();
        }
        // Blanks are trimmed and small letters raised, so " ap " is accepted as AP where GL and an
        // empty book were refused.
        typeAndTab(w->txtBook, QStringLiteral(" ap "));
        EXPECT_EQ(w->txtBook->text(), QStringLiteral("AP"));
        typeInCell(w->grdAccounts, 1, 1, QStringLiteral("5020"));
        // A subsidiary account asks for its cost center.
        typeInCell(w->grdAccounts, 1, 2, QStringLiteral("D1"));
        EXPECT_EQ(w->grdAccounts->GetText(1, 3), QStringLiteral("Supplies Expense - PHARMACY"));
        // In this grid the debit is column 4 and the credit column 5; in the year's grid they are
        // 3 and 4. The debit is typed with a space between thousands and the credit without, and
        // both must read as 1500.25.
        typeInCell(w->grdAccounts, 1, 4, QStringLiteral("1 500,25"));
        w->grdAccounts->setRows(4);
        typeInCell(w->grdAccounts, 2, 1, QStringLiteral("2010"));
        typeInCell(w->grdAccounts, 2, 5, QStringLiteral("1500,25"));
        // An account with no amounts, there to show that such a line neither stops the save nor
        // reaches the table.
        typeInCell(w->grdAccounts, 3, 1, QStringLiteral("1010"));
        EXPECT_EQ(w->txtDebits->text(), amount("1500.25"));
        ui.expectBox(QStringLiteral("Do you want to save details?"), orl::forms::Yes);
        ui.expectBox(QStringLiteral("Data for the period 202405 successfully saved."));
        orltest::clickOn(w->cmdOption[0]);
    });
    gl.item(QStringLiteral("mnuBegBalPeriod"))->trigger();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The line without amounts is not stored.
    EXPECT_EQ(monthRows("202405"), QStringLiteral("AP:5020:D1:15002500:0,AP:2010::0:15002500"));
    EXPECT_EQ(audit(), QStringLiteral("GL;5020;202405;Created Beginning Balance : 202405 | For Book : AP|"
                                      "GL;2010;202405;Created Beginning Balance : 202405 | For Book : AP"));

    // The month's posting takes them into the ledger; the month is then closed.
    db.cn().Call(QStringLiteral("sp_PostBegBaltoGL"), {QStringLiteral("202405")});
    // Both sides arrive in the ledger as 15002500 under batch type BB, so the posting took the
    // month in whole.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Debit) || ':' || SUM(Credit) FROM GL WHERE Period = '202405' AND BatchType = 'BB'")),
              QStringLiteral("15002500:15002500"));
    auto w = openPeriod();
    w->dtpPeriod->setDate(QDate(2024, 5, 1));
    typeAndTab(w->txtBook, QStringLiteral("AP"));
    EXPECT_EQ(w->grdAccounts->GetText(2, 5), amount("1500.25"));
    // Both sides are lowered to 1500, so the totals still tally and the closed month is what
    // refuses the save.
    typeInCell(w->grdAccounts, 2, 5, QStringLiteral("1500"));
    typeInCell(w->grdAccounts, 1, 4, QStringLiteral("1500"));
    ui.expectBox(QStringLiteral("Do you want to save details?"), orl::forms::Yes);
    // As with another workstation's change, the closed month is reported after the Yes, and the
    // stored lines keep 1500.25.
    ui.expectBox(QStringLiteral("The beginning balances of 202405 are already posted to the ledger; the month is closed."));
    orltest::clickOn(w->cmdOption[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(monthRows("202405"), QStringLiteral("AP:5020:D1:15002500:0,AP:2010::0:15002500"));
}

TEST_F(BegBal, AMonthRefusesRepeatedLinesAndAnotherMonthReloads)
{
    orltest::LocaleScope scope("en_US");
    // Two months of the same book, 200 on each side in June and 50 in July, so the amount in the
    // grid tells which month is loaded.
    db.exec(QStringLiteral("INSERT INTO BegBalance (Period, Year, BatchType, Acct, Code, Dept, Debit, Credit) VALUES "
                           "('202406', '2024', 'CD', '1010', '1010', '', 0, 2000000), "
                           "('202406', '2024', 'CD', '2010', '2010', '', 2000000, 0),"
                           "('202407', '2024', 'CD', '1010', '1010', '', 0, 500000), "
                           "('202407', '2024', 'CD', '2010', '2010', '', 500000, 0);"));
    auto w = openPeriod();
    w->dtpPeriod->setDate(QDate(2024, 6, 1));
    typeAndTab(w->txtBook, QStringLiteral("CD"));
    EXPECT_EQ(w->grdAccounts->GetText(1, 5), amount("200"));
    w->grdAccounts->setRows(4);
    // A second line of 2010 with 10, while 1010's credit goes from 200 to 210: the totals tally at
    // 210, so the repeated account is what is refused. Here that happens at the save, not in the
    // cell as in the year's window.
    typeInCell(w->grdAccounts, 3, 1, QStringLiteral("2010"));
    typeInCell(w->grdAccounts, 3, 4, QStringLiteral("10"));
    typeInCell(w->grdAccounts, 1, 5, QStringLiteral("210"));
    ui.expectBox(QStringLiteral("Account 2010 is entered twice."));
    orltest::clickOn(w->cmdOption[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    // July after changes: asked first; No keeps June and its lines.
    w->dtpPeriod->setFocus();
    QTest::keyClick(w->dtpPeriod, Qt::Key_Up);
    // The Up key must have moved the month itself; otherwise the question below would not be about
    // July.
    ASSERT_EQ(w->dtpPeriod->date().month(), 7);
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to ignore?"), orl::forms::No);
    QTest::keyClick(w->dtpPeriod, Qt::Key_Return);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Answering No puts the date back to June and leaves the typed 210 in place, so the month
    // shown and the lines still belong together.
    EXPECT_EQ(w->dtpPeriod->date().month(), 6);
    EXPECT_EQ(w->grdAccounts->GetText(1, 5), amount("210"));
    w->dtpPeriod->setFocus();
    w->dtpPeriod->setDate(QDate(2024, 7, 1));
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to ignore?"), orl::forms::Yes);
    QTest::keyClick(w->dtpPeriod, Qt::Key_Return);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->grdAccounts->GetText(1, 5), amount("50"));
    // June is still 2000000 in the table and not 2100000: dropping the changes stored nothing.
    EXPECT_EQ(monthRows("202406"), QStringLiteral("CD:1010::0:2000000,CD:2010::2000000:0"));
}

TEST_F(BegBal, AMonthSavedMeanwhileOnAnotherWorkstationIsNeitherLostNorDoubled)
{
    orltest::LocaleScope scope("en_US");
    orl::db::Connection other(QStringLiteral("orl-begbal-month-other"));
    db.openAnother(other);
    auto w = openPeriod();
    w->dtpPeriod->setDate(QDate(2024, 8, 1));
    typeAndTab(w->txtBook, QStringLiteral("JV"));
    typeInCell(w->grdAccounts, 1, 1, QStringLiteral("1010"));
    typeInCell(w->grdAccounts, 1, 4, QStringLiteral("40"));
    w->grdAccounts->setRows(3);
    typeInCell(w->grdAccounts, 2, 1, QStringLiteral("3000"));
    typeInCell(w->grdAccounts, 2, 5, QStringLiteral("40"));
    // The other side stores the very accounts and amounts typed here, 40 against 40. The save is
    // refused even so, because what counts is that the month changed since it was loaded.
    other.Execute(QStringLiteral("INSERT INTO BegBalance (Period, Year, BatchType, Acct, Code, Dept, Debit, Credit) "
                                 "VALUES ('202408', '2024', 'JV', '1010', '1010', '', 400000, 0), "
                                 "('202408', '2024', 'JV', '3000', '3000', '', 0, 400000)"));
    ui.expectBox(QStringLiteral("Do you want to save details?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("The beginning balances of book JV for 202408 were changed on another workstation"));
    orltest::clickOn(w->cmdOption[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(monthRows("202408"), QStringLiteral("JV:1010::400000:0,JV:3000::0:400000"));
    EXPECT_EQ(audit(), QString());
}

TEST_F(BegBal, TheMonthLockOfItsSite)
{
    module1::Client = QStringLiteral("GRIB");
    const QDate today = QDate::currentDate();
    // `rows` tells whether the current month already has balances, `refused` whether `month` must
    // then be turned down.
    struct Case {
        QDate month;
        bool rows;
        bool refused;
    };
    // Last month is refused even with nothing stored, this month once it has rows, and next month
    // stays open although the current one has rows.
    for (const Case &c : {Case{today.addMonths(-1), false, true}, Case{today, false, false},
                          Case{today, true, true}, Case{today.addMonths(1), true, false}}) {
        SCOPED_TRACE(c.month.toString().toStdString());
        db.exec(QStringLiteral("DELETE FROM BegBalance"));
        // The row is stored for today's month in all cases, not for the month being tried; that is
        // what makes the case of next month meaningful.
        if (c.rows)
            db.cn().Execute(QStringLiteral("INSERT INTO BegBalance (Period, BatchType, Acct, Code, Dept, Debit, Credit) "
                                           "VALUES (?, 'JV', '1010', '1010', '', 1, 0)"),
                            {module1::GetPeriod(today)});
        auto w = openPeriod();
        w->dtpPeriod->setFocus();
        w->dtpPeriod->setDate(c.month);
        if (c.refused)
            ui.expectBox(QStringLiteral("You cannot edit beginning balance for this period!"));
        QTest::keyClick(w->dtpPeriod, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // A refusal keeps the focus in the date, which may sit on a child widget of the date box;
        // otherwise Enter moves on to the book.
        EXPECT_EQ(w->dtpPeriod->hasFocus() || w->dtpPeriod->isAncestorOf(QApplication::focusWidget()), c.refused);
        EXPECT_EQ(w->txtBook->hasFocus(), !c.refused);
    }
    module1::Client.clear();
}

TEST_F(BegBal, TheCombinedEntryWritesBothTablesForOneAccountAndYear)
{
    orltest::LocaleScope scope("fr_FR");
    auto w = std::make_unique<frmBegBalance>();
    w->Form_Load();
    w->resize(700, 520);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    typeAndTab(w->txtYear, QStringLiteral("2024"));
    typeAndTab(w->txtAcct, QStringLiteral("1010"));
    EXPECT_EQ(w->txtAcctName->text(), QStringLiteral("Cash in Bank"));
    ui.expectBox(QStringLiteral("Invalid Input!"));
    typeAndTab(w->txtBegDR, QStringLiteral("abc"));
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // A text that is no number is not left standing: the box goes back to zero after the message.
    EXPECT_EQ(w->txtBegDR->text(), amount("0"));
    typeAndTab(w->txtBegDR, QStringLiteral("2 500,5"));
    EXPECT_EQ(w->txtBegDR->text(), amount("2500.5"));
    w->grdAccounts->setRows(4);
    // Refused entries keep the box open on the cell for the next try.
    auto retype = [&](const char *text) {
        w->grdAccounts->txtEntry()->clear();
        QTest::keyClicks(w->grdAccounts->txtEntry(), QString::fromLatin1(text));
        QTest::keyClick(w->grdAccounts->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    };
    ui.expectBox(QStringLiteral("Invalid Period!"));
    typeInCell(w->grdAccounts, 1, 1, QStringLiteral("199813"));
    // 199812 is a proper month and is refused like the year 1998 in the year's window; 2024AB has
    // six characters but no month.
    for (const char *bad : {"199712", "199812", "2024AB"}) {
        ui.expectBox(QStringLiteral("Invalid Period!"));
        retype(bad);
        ASSERT_TRUE(ui.done()) << bad << ' ' << ui.pending().toStdString();
    }
    retype("202404");
    ui.expectBox(QStringLiteral("Please enter AP, CD, CR, AR, or JV."));
    typeInCell(w->grdAccounts, 1, 2, QStringLiteral("APX"));
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    retype("ap");
    typeInCell(w->grdAccounts, 1, 3, QStringLiteral("1 000"));
    // A line with a period and no amounts is not stored.
    typeInCell(w->grdAccounts, 2, 1, QStringLiteral("202405"));
    typeInCell(w->grdAccounts, 2, 2, QStringLiteral("JV"));
    EXPECT_EQ(w->txtTotDebit->text(), amount("1000"));
    // No box is queued: unlike the other two windows this one saves without a question and without
    // a closing message.
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // One account alone is stored with 2500.5 on the debit and nothing against it, so this entry
    // does not ask for totals that tally.
    EXPECT_EQ(yearRows("2024"), QStringLiteral("1010:25005000:0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Year || ':' || Period || ':' || BatchType || ':' || Debit, ',') "
                                       "FROM BegBalDT WHERE Acct = '1010'")),
              QStringLiteral("2024:202404:AP:10000000"));
    // One audit line covers both the balance of the year and the month line saved with it.
    EXPECT_EQ(audit(), QStringLiteral("GL;1010;2024;Created Beginning Balance : 2024"));
    // The window is ready for the next account of the same year.
    EXPECT_EQ(w->txtYear->text(), QStringLiteral("2024"));
    EXPECT_TRUE(w->txtAcct->text().isEmpty());
    // Loaded again, the account shows what was stored.
    typeAndTab(w->txtAcct, QStringLiteral("1010"));
    EXPECT_EQ(w->txtBegDR->text(), amount("2500.5"));
    EXPECT_EQ(w->grdAccounts->GetText(1, 1), QStringLiteral("202404"));
    EXPECT_EQ(w->grdAccounts->GetText(1, 3), amount("1000"));
    // A month already posted to the ledger takes no new line.
    w->grdAccounts->setRows(4);
    // January has BB lines in the shared ledger rows, which is what makes it count as posted.
    typeInCell(w->grdAccounts, 2, 1, QStringLiteral("202401"));
    typeInCell(w->grdAccounts, 2, 2, QStringLiteral("JV"));
    typeInCell(w->grdAccounts, 2, 3, QStringLiteral("5"));
    ui.expectBox(QStringLiteral("The beginning balances of 202401 are already posted to the ledger; the month is closed."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The earlier line of 202404 is still there and the refused one is not, so the failed save did
    // not lose what it was replacing.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BegBalDT WHERE Acct = '1010'")), QStringLiteral("1"));
}

TEST_F(BegBal, ASubsidiaryLineWithoutItsCostCenterIsRefusedBeforeTheQuestion)
{
    orltest::LocaleScope scope("en_US");
    auto w = openPeriod();
    w->dtpPeriod->setDate(QDate(2024, 5, 1));
    typeAndTab(w->txtBook, QStringLiteral("AP"));
    typeInCell(w->grdAccounts, 1, 1, QStringLiteral("5020"));
    typeInCell(w->grdAccounts, 1, 4, QStringLiteral("75"));
    w->grdAccounts->setRows(3);
    typeInCell(w->grdAccounts, 2, 1, QStringLiteral("2010"));
    typeInCell(w->grdAccounts, 2, 5, QStringLiteral("75"));
    // Had the question come first, its box would be met here instead; nothing is stored until the
    // cost center is given.
    ui.expectBox(QStringLiteral("Account 5020 needs a cost center."));
    orltest::clickOn(w->cmdOption[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(monthRows("202405"), QString());
    // The second click, with the cost center, asks and saves.
    typeInCell(w->grdAccounts, 1, 2, QStringLiteral("D2"));
    ui.expectBox(QStringLiteral("Do you want to save details?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Data for the period 202405 successfully saved."));
    orltest::clickOn(w->cmdOption[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(monthRows("202405"), QStringLiteral("AP:5020:D2:750000:0,AP:2010::0:750000"));
}

TEST_F(BegBal, TheCombinedEntryKeepsTheLinesThatCarryACostCenter)
{
    orltest::LocaleScope scope("en_US");
    // Two month lines of one account that differ by cost center, 100 for D1 and 200 for D2.
    db.exec(QStringLiteral("INSERT INTO BegBalance (Period, Year, BatchType, Acct, Code, Dept, Debit, Credit) VALUES "
                           "('202409', '2024', 'JV', '5020', '5020', 'D1', 1000000, 0), "
                           "('202409', '2024', 'JV', '5020', '5020', 'D2', 2000000, 0);"));
    auto w = std::make_unique<frmBegBalance>();
    w->Form_Load();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QString kept = QStringLiteral("202409:JV:D1:1000000,202409:JV:D2:2000000");
    auto lines = [&] {
        return db.scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT Period || ':' || BatchType || ':' || Dept || "
                                        "':' || Debit AS x FROM BegBalDT WHERE Acct = '5020' ORDER BY Period, Dept)"));
    };
    // Saved unchanged, and saved with a line of its own: both keep them.
    for (const char *added : {"", "202406"}) {
        SCOPED_TRACE(added);
        typeAndTab(w->txtYear, QStringLiteral("2024"));
        typeAndTab(w->txtAcct, QStringLiteral("5020"));
        // The grid does not show the lines that carry a cost center, so the user cannot see that
        // they exist; the save must leave them alone.
        EXPECT_TRUE(w->grdAccounts->GetText(1, 1).isEmpty());
        if (*added) {
            typeInCell(w->grdAccounts, 1, 1, QString::fromLatin1(added));
            typeInCell(w->grdAccounts, 1, 2, QStringLiteral("AP"));
            typeInCell(w->grdAccounts, 1, 3, QStringLiteral("50"));
        }
        orltest::clickOn(w->cmdSave);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // The added line sorts first by period and has an empty cost center, hence the two colons; 50
    // is stored as 500000. The two older lines follow unchanged after both saves.
    EXPECT_EQ(lines(), QStringLiteral("202406:AP::500000,") + kept);
}

TEST_F(BegBal, ScreenshotOfTheYearWithALoadedYear)
{
    orltest::LocaleScope scope("en_US");
    db.exec(QStringLiteral("INSERT INTO BegBalance (Period, Year, Acct, Code, Debit, Credit) VALUES "
                           "('', '2025', '1010', '1010', 5000000000, 0), ('', '2025', '3000', '3000', 0, 5000000000);"));
    auto w = openYear();
    typeAndTab(w->txtYear, QStringLiteral("2025"));
    // Checked first so that the picture is drawn from a loaded year: 5000000000 stored is 500000.
    EXPECT_EQ(w->txtDebits->text(), amount("500000"));
    orltest::expectDrawn(w.get(), QStringLiteral("ledger_begbal_year"));
}

// Each window of beginning balances holding typed work asks before Esc or
// its close box (as Alt+F4) ends it; No keeps the work.
TEST_F(BegBal, EscAndTheCloseBoxAskBeforeTypedBalancesAreDropped)
{
    struct Window {
        const char *name;
        QString question;
        // The windows are handed over as plain dialogs; `typed` casts back to the class that
        // `open` beside it created, so the two must stay paired.
        std::function<std::unique_ptr<QDialog>()> open;
        std::function<QLineEdit *(QDialog *)> typed;
    } windows[] = {
        {"combined", QStringLiteral("Changes will be ignored! Do you wish to Exit?"),
         [] {
             auto w = std::make_unique<frmBegBalance>();
             w->Form_Load();
             return std::unique_ptr<QDialog>(std::move(w));
         },
         [](QDialog *d) { return static_cast<frmBegBalance *>(d)->txtYear; }},
        {"year", QStringLiteral("Changes will not be saved! Do you wish to close?"),
         [] {
             auto w = std::make_unique<frmBegBalanceYear>();
             w->Form_Load();
             return std::unique_ptr<QDialog>(std::move(w));
         },
         [](QDialog *d) { return static_cast<frmBegBalanceYear *>(d)->txtYear; }},
        {"period", QStringLiteral("Changes will not be saved! Do you wish to close?"),
         [] {
             auto w = std::make_unique<frmBegBalancePeriod>();
             w->Form_Load();
             return std::unique_ptr<QDialog>(std::move(w));
         },
         nullptr},
    };
    struct Way {
        const char *name;
        // Esc goes to the widget that has the focus, as a key would, while the close box is worked
        // through the native window handle and not through a button of the dialog.
        std::function<void(QDialog *)> leave;
    } ways[] = {
        {"Esc", [](QDialog *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](QDialog *w) { w->windowHandle()->close(); }},
    };
    for (const Window &win : windows) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(win.name) + " " + way.name);
            std::unique_ptr<QDialog> w = win.open();
            w->resize(900, 520);
            w->show();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            // The period window has no such box listed, so nothing is typed there and the question
            // is expected all the same.
            if (win.typed) {
                QLineEdit *box = win.typed(w.get());
                box->setFocus();
                // Typed without leaving the box, so no year is loaded: the text alone is enough to
                // bring the question.
                orltest::typeInto(box, QStringLiteral("2024"));
            }
            ui.expectBox(win.question, orl::forms::No);
            way.leave(w.get());
            QApplication::processEvents();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_TRUE(w->isVisible());
            if (win.typed) {
                EXPECT_EQ(win.typed(w.get())->text(), QStringLiteral("2024"));
            }
            // The same window is left a second time, which also shows that an earlier No does not
            // block a later Yes.
            ui.expectBox(win.question, orl::forms::Yes);
            way.leave(w.get());
            QApplication::processEvents();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_FALSE(w->isVisible());
        }
    }
}

} // namespace orltest_test_begbal
