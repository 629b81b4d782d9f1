// The budget editor: the year asked first, the list with its filters, the
// year's rows made once, the equal distribution of a total, the save of the
// months with their sum, another workstation's save in between, the printout.
#include "ledger/LedgerFixture.h"

#include "controls/RecordsetModel.h"
#include "core/module1_text.h"
#include "ledger/frmBudget.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmSelectYear.h"
#include "reports/modReports.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestMoney.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QLabel>

namespace orltest_test_budget {

using orltest_ledger::LedgerTest;

// Drives the editor through its widgets and then reads the BUDGET table, so both the text shown
// and the amounts stored are checked.
class Budget : public LedgerTest {
protected:
    // Account 5020 becomes a subsidiary one, which the list splits into D1 and D2. Account 5000 is
    // a master that the list must leave out, and 4020 gives a second income account to sort and
    // filter.
    void SetUp() override
    {
        LedgerTest::SetUp();
        db.exec(QStringLiteral("UPDATE ACCTCODE SET Subsidiary = 1, Class = 'P', BdgtCat = 'SUP' WHERE Code = '5020';"
                               "INSERT INTO ACCTCODE (Code, Description, Type, Mast_Dept) VALUES "
                               "('5000', 'Expenses Master', 'EX', 'MAS'), ('4020', 'Laboratory Fees', 'IN', NULL);"
                               "UPDATE CSTCTR SET Description = 'PHARMACY' WHERE CstCtr = 'D1';"
                               "UPDATE CSTCTR SET Description = 'NURSING' WHERE CstCtr = 'D2';"));
    }
    void TearDown() override
    {
        // The current report is shared by the whole program, so it is dropped here to keep one
        // test's printout from reaching the next.
        module1::CurrentReport.reset();
        LedgerTest::TearDown();
    }
    // Expected texts pass through the program's formatter, so the tests need not spell out a
    // locale's separators.
    static QString amount(const char *text) { return module1::FormatAmount(orltest::m(text)); }
    // Opens the editor without the year dialog. The year is set before Form_Load, and the window
    // has to be active because the tests check keyboard focus.
    std::unique_ptr<frmBudget> open(const char *year = "2026")
    {
        auto w = std::make_unique<frmBudget>();
        w->setBudgetYear(QString::fromLatin1(year));
        w->Form_Load();
        w->resize(900, 600);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // Gives each row as code, slash, cost center, such as "5020/D2", or "4010/" for an account
    // without one. The cast is unchecked, so the grid's model must be a RecordsetModel.
    static QStringList listed(const frmBudget &w)
    {
        auto *m = static_cast<orl::controls::RecordsetModel *>(w.grdAccts->model());
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->text(r, 0) + u'/' + m->text(r, 1);
        return out;
    }
    // Finds the row by its text because its position changes with sort and filter, then opens it
    // for entry. A failed ASSERT leaves only this helper; the calling test goes on.
    static void choose(frmBudget &w, const QString &codeDept)
    {
        const int row = listed(w).indexOf(codeDept);
        ASSERT_GE(row, 0) << codeDept.toStdString();
        w.grdAccts->setCurrentIndex(w.grdAccts->model()->index(row, 0));
        orltest::clickOn(w.cmdOption[1]);
    }
    // Tab moves the focus out of the box, which makes the editor take the amount. A message box
    // this brings up must be announced with expectBox beforehand.
    static void typeAndTab(QLineEdit *box, const QString &text)
    {
        orltest::typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Returns January, November, December and the total as stored, in ten-thousandths: 83.33 reads
    // 833300. A NULL in one of them would make the whole text NULL.
    QString stored(const char *code, const char *dept, const char *year = "2026")
    {
        return db.scalar(QStringLiteral("SELECT PD1 || ':' || PD11 || ':' || PD12 || ':' || Budget FROM BUDGET "
                                        "WHERE Code = ? AND Dept = ? AND BYear = ?"),
                         {QString::fromLatin1(code), QString::fromLatin1(dept), QString::fromLatin1(year)});
    }
};

TEST_F(Budget, EditBudgetAsksTheYearDistributesATotalAndSavesMonthsWithTheirSum)
{
    orltest::LocaleScope scope("fr_FR");
    frmGL gl;
    // Both dialogs are announced before the menu is triggered, as the trigger returns only once
    // they have closed.
    ui.expectModal(QStringLiteral("frmSelectYear"), [](QDialog *d) {
        auto *y = static_cast<frmSelectYear *>(d);
        orltest::typeInto(y->txtYear, QStringLiteral("2026"));
        orltest::clickOn(y->cmdOption[0]);
    });
    ui.expectModal(QStringLiteral("frmBudget"), [&](QDialog *d) {
        auto &w = *static_cast<frmBudget *>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Budget"));
        EXPECT_EQ(w.lblBudgetYear->text(), QStringLiteral("2026"));
        // Income and expense accounts, a subsidiary one per cost center, no master.
        EXPECT_EQ(listed(w), (QStringList{QStringLiteral("4010/"), QStringLiteral("4020/"), QStringLiteral("5020/D1"),
                                          QStringLiteral("5020/D2")}));
        // Listing the accounts writes nothing; rows appear only when one is opened.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BUDGET")), QStringLiteral("0"));
        choose(w, QStringLiteral("5020/D2"));
        ASSERT_EQ(w.tabAcct->currentIndex(), 1);
        EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Supplies Expense - NURSING"));
        // The list's own controls are locked while an account is being edited, and free again
        // after the save.
        EXPECT_FALSE(w.cmdOption[0]->isEnabled());
        EXPECT_FALSE(w.cboAcctType->isEnabled());
        // The year's rows are made on its first opening.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BUDGET WHERE BYear = '2026'")), QStringLiteral("4"));
        EXPECT_TRUE(w.txtMonth[0]->hasFocus());
        ui.expectBox(QStringLiteral("Would you like to automatically distribute equally the amount?"), orl::forms::Yes);
        typeAndTab(w.txtTotal, QStringLiteral("1 000"));
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // 1000 / 12 rounds to 83.33. Eleven of these make 916.63, so December takes the remaining
        // 83.37 and the months add up to the total exactly.
        EXPECT_EQ(w.txtMonth[0]->text(), amount("83.33"));
        EXPECT_EQ(w.txtMonth[10]->text(), amount("83.33"));
        EXPECT_EQ(w.txtMonth[11]->text(), amount("83.37"));
        EXPECT_EQ(w.txtTotal->text(), amount("1000"));
        EXPECT_TRUE(w.cmdOpt[0]->hasFocus());
        orltest::clickOn(w.cmdOpt[0]);
        EXPECT_EQ(w.tabAcct->currentIndex(), 0);
        EXPECT_TRUE(w.cmdOption[0]->isEnabled());

        // No keeps the months; the total shown is their sum again.
        choose(w, QStringLiteral("5020/D2"));
        EXPECT_EQ(w.txtMonth[11]->text(), amount("83.37"));
        typeAndTab(w.txtMonth[0], QStringLiteral("100"));
        // 100 + 10 x 83.33 + 83.37 = 1016.67.
        EXPECT_EQ(w.txtTotal->text(), amount("1016.67"));
        ui.expectBox(QStringLiteral("Would you like to automatically distribute equally the amount?"), orl::forms::No);
        // The 5 is discarded: after No, a total that differs from the months is not kept.
        typeAndTab(w.txtTotal, QStringLiteral("5"));
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(w.txtTotal->text(), amount("1016.67"));
        orltest::clickOn(w.cmdOpt[0]);
        orltest::clickOn(w.cmdOption[0]);
    });
    gl.item(QStringLiteral("mnuGeneral(2)"))->trigger();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(stored("5020", "D2"), QStringLiteral("1000000:833300:833700:10166700"));
    // One line for each of the two saves.
    EXPECT_EQ(logLines(QStringLiteral("Saved Budget : 2026")), 2);
    // Other rows of the year are made but untouched.
    EXPECT_EQ(stored("5020", "D1"), QStringLiteral("0:0:0:0"));
}

TEST_F(Budget, TheEqualShareOfATotal)
{
    struct Case {
        const char *total, *share, *last;
    };
    // The share is rounded to the cent with halves going to the even one: 1.50 / 12 = 0.125 gives
    // 0.12, and 1.62 / 12 = 0.135 gives 0.14. December is the total less eleven shares, so it can
    // be larger, as 1.50 - 1.32 = 0.18, or smaller, as 1.62 - 1.54 = 0.08.
    for (const Case &c : {Case{"1000", "83.33", "83.37"}, Case{"1.50", "0.12", "0.18"}, Case{"0", "0", "0"},
                          Case{"-1000", "-83.33", "-83.37"}, Case{"0.06", "0", "0.06"}, Case{"1.62", "0.14", "0.08"}}) {
        SCOPED_TRACE(c.total);
        const auto months = frmBudget::Distribute(orltest::m(c.total));
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(months[i], orltest::m(c.share));
        EXPECT_EQ(months[11], orltest::m(c.last));
    }
}

TEST_F(Budget, TheListFollowsTypeSortAndSearch)
{
    auto w = open();
    w->cboAcctType->setCurrentIndex(1);
    // Setting the index from code does not emit the combo box's activated signal as a user's
    // choice does, so the handler is called directly.
    w->cboAcctType_Click();
    EXPECT_EQ(listed(*w), (QStringList{QStringLiteral("5020/D1"), QStringLiteral("5020/D2")}));
    w->cboAcctType->setCurrentIndex(2);
    w->cboAcctType_Click();
    EXPECT_EQ(listed(*w), (QStringList{QStringLiteral("4010/"), QStringLiteral("4020/")}));
    w->cboAcctType->setCurrentIndex(0);
    w->cboAcctType_Click();
    orltest::clickOn(w->optSort[1]);
    EXPECT_TRUE(w->optSort[1]->isChecked());
    // By title, Laboratory Fees comes first; by code it would be 4010.
    EXPECT_EQ(listed(*w).first(), QStringLiteral("4020/"));
    // The search text is a literal prefix of a title, a cost center's name or a code.
    struct Case {
        const char *typed;
        QStringList rows;
    };
    // The last two must find nothing: an apostrophe may not break the query, and a percent sign
    // may not act as a wildcard that matches every row.
    for (const Case &c : {Case{"Room", {QStringLiteral("4010/")}}, Case{"NURS", {QStringLiteral("5020/D2")}},
                          Case{"402", {QStringLiteral("4020/")}}, Case{"O'Brien", {}}, Case{"%", {}}}) {
        SCOPED_TRACE(c.typed);
        orltest::typeInto(w->txtSearch, QString::fromLatin1(c.typed));
        EXPECT_EQ(listed(*w), c.rows);
    }
    // Sorting lists every account again, whatever the box shows.
    orltest::clickOn(w->optSort[0]);
    // The box still holds the percent sign, which had emptied the list.
    EXPECT_EQ(listed(*w).size(), 4);
}

TEST_F(Budget, AnotherWorkstationsSaveIsNotLostAndTooLongAmountsStayInTheirBox)
{
    orltest::LocaleScope scope("en_US");
    // A second connection to the same database plays the other workstation.
    orl::db::Connection other(QStringLiteral("orl-budget-other"));
    db.openAnother(other);
    auto w = open();
    choose(*w, QStringLiteral("4010/"));
    ui.expectBox(QStringLiteral("The amount is too large."));
    typeAndTab(w->txtMonth[2], QStringLiteral("99999999999999999999"));
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // A refused amount keeps both the focus and the typed text, so the user can correct it.
    EXPECT_TRUE(w->txtMonth[2]->hasFocus());
    EXPECT_EQ(w->txtMonth[2]->text(), QStringLiteral("99999999999999999999"));
    typeAndTab(w->txtMonth[2], QStringLiteral("300"));
    // This must come after the account is opened: the row exists only from then on, and the editor
    // has already loaded the old values.
    other.Execute(QStringLiteral("UPDATE BUDGET SET PD1 = 500000, Budget = 500000 WHERE Code = '4010' AND BYear = '2026'"));
    ui.expectBox(QStringLiteral("was changed on another workstation since it was loaded"));
    orltest::clickOn(w->cmdOpt[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The refused save leaves the entry tab open, the other workstation's amounts in place and no
    // line in the log.
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    EXPECT_EQ(stored("4010", ""), QStringLiteral("500000:0:0:500000"));
    EXPECT_EQ(logLines(QStringLiteral("Saved Budget : 2026")), 0);
    // Opened again it shows the other save, and saves on top of it.
    orltest::clickOn(w->cmdOpt[1]);
    choose(*w, QStringLiteral("4010/"));
    EXPECT_EQ(w->txtMonth[0]->text(), amount("50"));
    typeAndTab(w->txtMonth[2], QStringLiteral("300"));
    orltest::clickOn(w->cmdOpt[0]);
    // The other save's 50 and the 300 typed here are both kept, and the total is 350.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PD1 || ':' || PD3 || ':' || Budget FROM BUDGET WHERE Code = '4010'")),
              QStringLiteral("500000:3000000:3500000"));
}

TEST_F(Budget, ThePrintoutOfTheBudgets)
{
    orltest::LocaleScope scope("en_US");
    // In ten-thousandths again: 1000 and 234.50, with a total of 1,234.50.
    db.exec(QStringLiteral("INSERT INTO BUDGET (Code, Dept, BYear, PD1, PD12, Budget) VALUES "
                           "('5020', 'D1', '2026', 10000000, 2345000, 12345000);"));
    auto w = open();
    QString caption, text;
    // The report is rendered while the viewer is open, and the texts are kept for checks after it
    // closes. Without the reject the click below would not return.
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        caption = d->windowTitle();
        // Runs of white space become single spaces, so the searches below do not depend on the
        // layout.
        text = module1::CurrentReport->render(db.cn()).text().simplified();
        d->reject();
    });
    orltest::clickOn(w->cmdOption[2]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(caption, QStringLiteral("Account Codes"));
    EXPECT_TRUE(text.contains(QStringLiteral("Budget Year 2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,234.50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Saint Orlan Hospital")));
}

} // namespace orltest_test_budget
