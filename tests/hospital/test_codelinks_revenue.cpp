// The revenue code and revenue item windows driven by keys and clicks: the
// pictures and the with-items rule of the list, the readers' fee checks and
// the values stored, the log lines of a save, the columns the settings hide
// kept, a failing save, the item window and the printout; and the main
// window's Hospital Links items.
#include "controls/SearchListing.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "hospital/RevenueLinkFields.h"
#include "hospital/frmRevenueCodes.h"
#include "hospital/frmRevenueItems.h"
#include "platform/db/Connection.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <QLabel>

namespace orltest_codelinks_revenue {

using hospital::revenue::pictureOf;
using orltest::clickOn;
using orltest::openActive;
using orltest::typeInto;

// The base rows of every test here. Fees are stored as whole numbers, 10000 to the unit: 125000 is
// 12.5 percent and 15000000 is 1,500.00. The codes differ on purpose: 'lb' is in small letters and
// has no items, 'MD' has no link row at all, 'OR' is inactive though it has links, and 'RB' has a
// link row for its item only. The item XR'02 carries a quote, so SQL built without care for quotes
// would break on it. A row with ItemID '' belongs to the code itself.
const char *const kRevenueRows = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description) VALUES ('LAB', 'Laboratory'), ('RAD', 'Radiology');
INSERT INTO ACCTCODE (Code, Description) VALUES ('1010', 'Cash on Hand'), ('4030', 'Laboratory Fees'),
 ('4040', 'Radiology Fees'), ('4090', 'Discounts');
INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, ItemName, RecordStatus, GLCode) VALUES
 ('lb', 'LABORATORY', 'A', ''), ('MD', 'PROFESSIONAL FEES', 'A', ''), ('XR', 'X-RAY', 'A', ''),
 ('A', 'AMBULANCE', 'A', ''), ('OR', 'OPERATING ROOM', 'I', ''), ('RB', 'ROOM AND BOARD', 'A', '');
INSERT INTO BUILD_FILE.tbCoRevenueItem (RevenueID, ItemID, Description, Status) VALUES
 ('XR', 'XR001', 'CHEST PA', 'A'), ('XR', 'XR''02', 'SKULL APL', 'A'), ('RB', 'RB001', 'WARD', 'A');
INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct, Dept, RFAmountPercent, RFAmountFixed, Classification, DiscAcct) VALUES
 ('lb', '', '4030', '4030', '1010', 'LAB', NULL, NULL, NULL, NULL),
 ('XR', '', '4040', '4040', '1010', 'RAD', 125000, 15000000, 'Goods', '4090'),
 ('A', '', '4030', '4030', '1010', '', NULL, NULL, NULL, NULL),
 ('OR', '', '4030', '4030', '1010', '', NULL, NULL, NULL, NULL),
 ('RB', 'RB001', '4030', '4030', '1010', '', NULL, NULL, NULL, NULL),
 ('XR', 'XR001', '4040', '4040', '1010', 'RAD', NULL, NULL, NULL, '4090');
)SQL";

// Gives each test its own database, its own user interface driver and its own temporary program
// folder. The helpers act through real clicks and keys and then read the tables back, so a test
// compares what was stored and logged as well as what the window shows.
class CodeLinksRevenue : public ::testing::Test {
protected:
    // The globals are reset first so that nothing of an earlier test carries over and the employee
    // code set next stands. The parameters are loaded last, from the database of this test.
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        db.exec(QString::fromLatin1(kRevenueRows));
        module1::Parameters().LoadParameters(module1::Client);
    }
    // The program folder is global to the process while the temporary folder dies with the
    // fixture. TearDown runs before the fixture's members are destroyed, so the path is dropped
    // before the folder it names is gone.
    void TearDown() override { modReports::SetProgramFolder(QString()); }
    // The program folder with the templates of the source tree.
    void useReports()
    {
        // The templates are linked into the temporary folder, not copied. An ASSERT in a helper
        // leaves only the helper: if the link can't be made the test is marked as failed, but its
        // next lines still run.
        ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program.filePath(QStringLiteral("Reports"))));
        modReports::SetProgramFolder(program.path());
    }
    // Adds one program setting and loads the parameters again, since they were already read in
    // SetUp. Call it before opening the window that depends on the setting. Code and value are
    // pasted into the statement, so neither may hold a single quote.
    void setting(const char *code, const char *value)
    {
        db.exec(QStringLiteral("INSERT INTO PARAMETERS (Client, Code, ParamValue) VALUES ('', '%1', '%2');")
                    .arg(QString::fromLatin1(code), QString::fromLatin1(value)));
        module1::Parameters().LoadParameters(module1::Client);
    }
    int count(const QString &sql, const QVariantList &p = {}) { return db.scalar(sql, p).toInt(); }
    // Counts the log lines whose whole text equals the given one. One space more or less gives 0,
    // so the expected lines must be spelled out to the end, including the trailing blank after an
    // empty department.
    int logged(const QString &line)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {line});
    }
    // Counts the log lines whatever their text, to show that a refused save added none. Opening a
    // code for editing logs a line of its own, so take the count after Edit.
    int logLines() { return count(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")); }
    // Joins the links of the code's own row, not those of its items, into one string such as
    // "4040|4040|1010|RAD|125000|15000000|Goods|4090". The last four columns spell a database Null
    // as NULL, which keeps it apart from an empty text. The first four do not: a Null in one of
    // them makes the whole string Null, and the comparison fails.
    QString codeRow(const QString &code)
    {
        return db.scalar(QStringLiteral("SELECT ChargeInAcct || '|' || ChargeOutAcct || '|' || CashAcct || '|' || Dept || '|' || "
                                        "coalesce(CAST(RFAmountPercent AS TEXT), 'NULL') || '|' || coalesce(CAST(RFAmountFixed AS TEXT), 'NULL') || '|' || "
                                        "coalesce(Classification, 'NULL') || '|' || coalesce(DiscAcct, 'NULL') "
                                        "FROM RevenueCode WHERE RevenueID = ? AND ItemID = ''"),
                         {code});
    }
    // Scrolls first, because the rectangle of a row outside the view lies outside the viewport and
    // a click there would miss it. The click goes to the viewport, which is the widget that
    // receives the mouse in an item view. The events are then processed so that the selection has
    // taken effect before the next step.
    static void clickRow(QTreeWidget *list, QTreeWidgetItem *row)
    {
        ASSERT_NE(row, nullptr);
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        QApplication::processEvents();
    }
    void edit(frmRevenueCodes *w, const QString &code)
    {
        clickRow(w->lvwCodes, w->rowOf(code));
        clickOn(w->cmdEdit);
    }
    // Types into the box and leaves it by Tab.
    static void enter(QLineEdit *box, const QString &text)
    {
        typeInto(box, text);
        // An empty text types no key that could replace the old contents, so a Backspace has to
        // remove them. It clears the box in one go only while the text is selected.
        if (text.isEmpty() && !box->text().isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        // The checks and lookups of these boxes run when the focus leaves them, so the Tab is part
        // of entering a value. A message box that the value raises must be expected before this
        // call.
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the database outlives the driver and the program
    // folder.
    orltest::TestDb db;
    orltest::UiDriver ui;
    QTemporaryDir program;
};

// Reads the list as it is filled from the fixture, with no settings on and nothing edited. The
// picture tells the state of the links, and column 5 tells whether the code has items.
TEST_F(CodeLinksRevenue, EachCodeShowsItsPictureAndItsWithItemsFlag)
{
    auto w = openActive<frmRevenueCodes>();
    struct Case {
        const char *code, *picture, *with;
    };
    // A code row gives "close" without items and "open" with them; without a code row the picture
    // is "question", even when an item has links, as for RB. Inactive goes before all this: OR has
    // a code row and still shows "inactive".
    const Case cases[] = {
        {"lb", "open", "Y"},         // always with items, whatever the case of its letters
        {"MD", "question", "N"},     // no links
        {"XR", "open", "Y"},
        {"A", "close", "N"},         // a piece of the list is no code of it
        {"OR", "inactive", "N"},
        {"RB", "question", "Y"},     // items of its own, no code row
    };
    for (const Case &c : cases) {
        QTreeWidgetItem *row = w->rowOf(QString::fromLatin1(c.code));
        ASSERT_NE(row, nullptr) << c.code;
        EXPECT_EQ(pictureOf(row), QString::fromLatin1(c.picture)) << c.code;
        EXPECT_EQ(row->text(5), QString::fromLatin1(c.with)) << c.code;
    }
    // The stored 125000 divided by 10000 shows as 12.5, and 15000000 as 1,500.00. The percentage
    // drops its trailing zeros, while the amount keeps two decimals and its grouping.
    EXPECT_EQ(w->rowOf(QStringLiteral("XR"))->text(8), QStringLiteral("12.5"));
    EXPECT_EQ(w->rowOf(QStringLiteral("XR"))->text(9), QStringLiteral("1,500.00"));
    // Columns 0 to 9. The classification would be column 10 and appears only when its setting is
    // on.
    EXPECT_EQ(w->lvwCodes->columnCount(), 10);
    // The boxes stay locked until Edit picks a code.
    EXPECT_FALSE(w->fraOptions->isEnabled());
    orltest::expectDrawn(w.get(), QStringLiteral("hospital-revenue-codes"));

    // "List Items" of a code without items says so; of one with items it opens them.
    clickRow(w->lvwCodes, w->rowOf(QStringLiteral("MD")));
    // A message or a modal window has to be announced before the click that raises it, because the
    // click does not return until it is closed. The ui.done() at the end shows that each one
    // announced did come.
    ui.expectBox(QStringLiteral("PROFESSIONAL FEES does not have other Items."));
    clickOn(w->cmdList);
    clickRow(w->lvwCodes, w->rowOf(QStringLiteral("lb")));
    ui.expectModal(QStringLiteral("frmRevenueItems"), [](QDialog *d) {
        auto *items = static_cast<frmRevenueItems *>(d);
        EXPECT_EQ(items->windowTitle(), QStringLiteral("Laboratory"));
        EXPECT_EQ(items->lblSTitle->text(), QStringLiteral("LABORATORY"));
        // The code lb counts as one with items by rule, yet the fixture holds none for it, so the
        // window opens with an empty list where MD got a message.
        EXPECT_EQ(items->lvwCodes->topLevelItemCount(), 0);
        d->close();
    });
    clickOn(w->cmdList);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksRevenue, ASaveWritesOneCodeRowAndLogsItsFourValues)
{
    // Fixes the decimal point and the grouping comma that the amounts below are typed and shown
    // with.
    orltest::LocaleScope locale("en_US");
    auto w = openActive<frmRevenueCodes>();
    edit(w.get(), QStringLiteral("MD"));
    // Edit alone already writes a log line, before anything is changed.
    EXPECT_EQ(logged(QStringLiteral("Selected Revenue Code: MD")), 1);
    EXPECT_EQ(w->fraOptions->title(), QStringLiteral("MD - PROFESSIONAL FEES"));
    ASSERT_TRUE(w->txtCode->hasFocus());
    // "000" passes the inpatient box as it is; codes are looked up on leaving.
    QTest::keyClicks(w->txtCode, QStringLiteral("000"));
    // Return moves on to the next box just as Tab does.
    QTest::keyClick(w->txtCode, Qt::Key_Return);
    EXPECT_TRUE(w->txtCode2->hasFocus());
    enter(w->txtCode2, QStringLiteral("4030"));
    EXPECT_EQ(w->txtDesc2->text(), QStringLiteral("Laboratory Fees"));
    enter(w->txtCode3, QStringLiteral("1010"));
    // The fee boxes are on the second tab, and a box on a hidden tab can't take the focus or keys.
    w->tabOptions->setCurrentIndex(1);
    enter(w->txtRFAmountFixed, QStringLiteral("1500"));
    ui.expectBox(QStringLiteral("Revenue Code have been saved"));
    clickOn(w->cmdSave);
    // 1500 is stored as 1500 x 10000 = 15000000. The blank department becomes an empty text, while
    // the percentage left blank becomes Null. Classification and discount account are Null because
    // their settings are off and the row is new.
    EXPECT_EQ(codeRow(QStringLiteral("MD")), QStringLiteral("000|4030|1010||NULL|15000000|NULL|NULL"));
    EXPECT_EQ(logged(QStringLiteral("Created Revenue Code: MD | ChargeInAcct : 000 | ChargeOutAcct : 4030 | CashAcct : "
                                    "1010 | Dept : ")),
              1);
    // MD went from "question" to "close": it now has a code row but still no items. The save also
    // ends the edit, so the boxes lock and no code is being edited.
    EXPECT_EQ(pictureOf(w->rowOf(QStringLiteral("MD"))), QStringLiteral("close"));
    EXPECT_FALSE(w->fraOptions->isEnabled());
    EXPECT_TRUE(w->editedCode().isEmpty());

    // The next save logs "Edited"; the list's "1,500.00" reads back as the same amount.
    w->close();
    // A new window fills its list from the database, so the amount checked next comes from the
    // stored number and not from what was typed above.
    w = openActive<frmRevenueCodes>();
    edit(w.get(), QStringLiteral("MD"));
    EXPECT_EQ(w->txtRFAmountFixed->text(), QStringLiteral("1,500.00"));
    enter(w->txtDept, QStringLiteral("LAB"));
    ui.expectBox(QStringLiteral("Revenue Code have been saved"));
    clickOn(w->cmdSave);
    EXPECT_EQ(codeRow(QStringLiteral("MD")), QStringLiteral("000|4030|1010|LAB|NULL|15000000|NULL|NULL"));
    // The second save changes the row of the code and does not add another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RevenueCode WHERE RevenueID = 'MD'")), 1);
    EXPECT_EQ(logged(QStringLiteral("Edited Revenue Code: MD | ChargeInAcct : 000 | ChargeOutAcct : 4030 | CashAcct : "
                                    "1010 | Dept : LAB")),
              1);

    // A code with item rows only: its first code row logs "Edited"; its item row stays.
    edit(w.get(), QStringLiteral("RB"));
    enter(w->txtCode, QStringLiteral("4030"));
    enter(w->txtCode2, QStringLiteral("4030"));
    enter(w->txtCode3, QStringLiteral("1010"));
    ui.expectBox(QStringLiteral("Revenue Code have been saved"));
    clickOn(w->cmdSave);
    EXPECT_EQ(logged(QStringLiteral("Edited Revenue Code: RB | ChargeInAcct : 4030 | ChargeOutAcct : 4030 | CashAcct : "
                                    "1010 | Dept : ")),
              1);
    // The item row from the fixture and the new code row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RevenueCode WHERE RevenueID = 'RB'")), 2);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksRevenue, ReadersFeesAreCheckedOnLeavingAndStoredAsNullWhenZero)
{
    // Under French settings the decimal sign is the comma, so "100,01" means a little over 100 and
    // "12,5" means twelve and a half.
    orltest::LocaleScope locale("fr_FR");
    auto w = openActive<frmRevenueCodes>();
    edit(w.get(), QStringLiteral("A"));
    w->tabOptions->setCurrentIndex(1);
    struct Check {
        bool percent;
        const char *typed, *message;   // message: "" when the box takes it
    };
    // The percentage takes 0 to 100 with both ends included: 100 passes and 100,01 does not. The
    // fixed amount has no such upper limit but refuses negative ones, text that is no number, and
    // a number too big to store: twenty nines exceed a 64-bit integer even before the factor of
    // 10000.
    const Check checks[] = {
        {true, "100", ""},
        {true, "100,01", "Invalid entry. Input a number from 0 to 100."},
        {true, "-1", "Invalid entry. Input a number from 0 to 100."},
        {true, "abc", "Invalid entry. Input a number from 0 to 100."},
        {false, "0", ""},
        {false, "-0,01", "Invalid entry."},
        {false, "x12", "Invalid entry."},
        {false, "99999999999999999999", "The amount is too large."},
    };
    for (const Check &c : checks) {
        SCOPED_TRACE(c.typed);
        QLineEdit *box = c.percent ? w->txtRFAmountPercent : w->txtRFAmountFixed;
        // An empty message means that no box is expected, and the focus test below turns on the
        // same condition: a refused value holds the focus in its box, an accepted one lets it go.
        if (*c.message)
            ui.expectBox(QString::fromLatin1(c.message));
        enter(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->hasFocus(), *c.message != 0);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));   // nothing typed is lost
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Both boxes accept 0, so leaving with it ends the refused state and the next case starts
        // from a valid box.
        typeInto(box, QStringLiteral("0"));
        QTest::keyClick(box, Qt::Key_Tab);
    }

    struct Stored {
        const char *percent, *fixed, *row;
    };
    // Blank and zero both end as Null. 12,5 x 10000 gives 125000, and 0,0001 gives 1, the smallest
    // step the column can hold. The fixed amount is rounded to two decimals before scaling:
    // 1500,555 becomes 1500,56 and is stored as 15005600, not as 15005550.
    const Stored stored[] = {
        {"", "", "NULL|NULL"},
        {"0", "0,00", "NULL|NULL"},
        {"12,5", "1500", "125000|15000000"},
        {"0,0001", "1500,555", "1|15005600"},
    };
    for (const Stored &s : stored) {
        SCOPED_TRACE(s.percent);
        // A save ends the edit, so each round has to open the code again.
        edit(w.get(), QStringLiteral("A"));
        w->tabOptions->setCurrentIndex(1);
        enter(w->txtRFAmountPercent, QString::fromLatin1(s.percent));
        enter(w->txtRFAmountFixed, QString::fromLatin1(s.fixed));
        ui.expectBox(QStringLiteral("Revenue Code have been saved"));
        clickOn(w->cmdSave);
        // Parts 4 and 5, counted from 0, are the percentage and the fixed amount.
        EXPECT_EQ(codeRow(QStringLiteral("A")).section(u'|', 4, 5), QString::fromLatin1(s.row));
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksRevenue, BlankAccountsAreRefusedAndAFailingWriteLeavesTheOldRowAndNoLogLine)
{
    auto w = openActive<frmRevenueCodes>();
    // Before any edit: the boxes are empty.
    ui.expectBox(QStringLiteral("Please do not leave the fields blank."));
    clickOn(w->cmdSave);
    edit(w.get(), QStringLiteral("lb"));
    // Blanks alone count as an empty account. The refusal leaves the code open for editing, as the
    // check of editedCode shows.
    typeInto(w->txtCode3, QStringLiteral("   "));
    ui.expectBox(QStringLiteral("Please do not leave the fields blank."));
    clickOn(w->cmdSave);
    EXPECT_EQ(w->editedCode(), QStringLiteral("lb"));
    // An unknown account keeps the focus; Don't Save drops it without a lookup.
    typeInto(w->txtCode2, QStringLiteral("9999"));
    ui.expectBox(QStringLiteral("Item does not exists."));
    // The click on another button takes the focus away from the box, which starts the lookup. The
    // unknown account is reported and the focus goes back to the box.
    clickOn(w->cmdEdit);
    EXPECT_TRUE(w->txtCode2->hasFocus());
    // No box is announced here, so a lookup of the 9999 still in the box would show up as an
    // unexpected message.
    clickOn(w->cmdIgnore);
    EXPECT_EQ(logged(QStringLiteral("Ignore changes in File Maintenance | Revenue Code: lb")), 1);
    EXPECT_TRUE(w->txtCode2->text().isEmpty());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    const QString before = codeRow(QStringLiteral("lb"));
    // A write the database refuses, in a form both backends run: while
    // disk_full_now holds its Null, the trigger's insert breaks a NOT NULL.
    db.exec(QStringLiteral("CREATE TABLE disk_full (v INTEGER NOT NULL); CREATE TABLE disk_full_now (v INTEGER); "
                           "INSERT INTO disk_full_now (v) VALUES (NULL); "
                           "CREATE TRIGGER revenue_refused BEFORE UPDATE ON RevenueCode "
                           "BEGIN INSERT INTO disk_full (v) SELECT v FROM disk_full_now; END;"));
    // This Edit reads the code but does not touch its row, so the trigger, which fires on an
    // update of RevenueCode, lets it through.
    edit(w.get(), QStringLiteral("lb"));
    enter(w->txtCode2, QStringLiteral("1010"));
    // Counted after Edit, which logs a line itself, so that only the lines of the failing save
    // could make a difference.
    const int lines = logLines();
    ui.expectBox(QStringLiteral("disk_full"));
    // The handler is called directly and not through a click: the failure ends the program by an
    // exception, and Qt does not support exceptions passing through its event delivery.
    EXPECT_THROW(w->cmdSave_Click(), orl::forms::ProgramEnded);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_EQ(codeRow(QStringLiteral("lb")), before);
    EXPECT_EQ(logLines(), lines);
    // With the Null gone the trigger's SELECT gives no row, so its INSERT adds nothing and updates
    // pass again, although the trigger itself is still there.
    db.exec(QStringLiteral("DELETE FROM disk_full_now;"));

    // A code the hospital removed meanwhile: refused, nothing written or logged.
    w = openActive<frmRevenueCodes>();
    edit(w.get(), QStringLiteral("A"));
    {
        // Plays the other workstation: a second connection removes the code after this window has
        // opened it. The block ends the connection before the save is tried.
        orl::db::Connection other(QStringLiteral("orl-revenue-other"));
        db.openAnother(other);
        other.Execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'A'"));
    }
    const int lines2 = logLines();
    ui.expectBox(QStringLiteral("Revenue code 'A' is no longer on file. Nothing was saved."));
    clickOn(w->cmdSave);
    EXPECT_EQ(logLines(), lines2);
    // After the refusal the window still has the code open.
    EXPECT_EQ(w->editedCode(), QStringLiteral("A"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksRevenue, TheSettingsChooseTheColumnWrittenAndKeepTheOther)
{
    // Set before the window opens, which then has the eleventh column. The discount setting stays
    // off, so the save must write the one and keep the other.
    setting("ENABLEREVENUECLASS", "Y");
    auto w = openActive<frmRevenueCodes>();
    EXPECT_EQ(w->lvwCodes->headerItem()->text(10), QStringLiteral("Classification"));
    EXPECT_EQ(w->rowOf(QStringLiteral("XR"))->text(10), QStringLiteral("Goods"));
    edit(w.get(), QStringLiteral("XR"));
    w->cmbClass->setFocus();
    // Selecting the whole text makes the typed blank replace "Goods" instead of being added to it.
    w->cmbClass->lineEdit()->selectAll();
    QTest::keyClicks(w->cmbClass, QStringLiteral(" "));
    ui.expectBox(QStringLiteral("Revenue Code have been saved"));
    clickOn(w->cmdSave);
    // The classification " " is stored as it is; the discount account stays.
    EXPECT_EQ(codeRow(QStringLiteral("XR")), QStringLiteral("4040|4040|1010|RAD|125000|15000000| |4090"));
    EXPECT_EQ(w->rowOf(QStringLiteral("XR"))->text(10), QStringLiteral(" "));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksRevenue, AnItemGetsItsOwnLinksAndKeepsAHiddenDiscountAccount)
{
    frmRevenueItems w;
    // The revenue code has to be known before the window is shown, and its description serves as
    // the title of the printout further down.
    w.setRevenueID(QStringLiteral("XR"));
    w.Description = QStringLiteral("X-RAY");
    w.show();
    w.activateWindow();
    // The boxes react to focus changes, and those reach only a window that is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.lvwCodes->topLevelItemCount(), 2);
    EXPECT_EQ(pictureOf(w.rowOf(QStringLiteral("XR001"))), QStringLiteral("close"));
    QTreeWidgetItem *quoted = w.rowOf(QStringLiteral("XR'02"));
    EXPECT_EQ(pictureOf(quoted), QStringLiteral("question"));

    // Save before any Edit writes nothing.
    clickRow(w.lvwCodes, quoted);
    clickOn(w.cmdSave);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RevenueCode WHERE ItemID = 'XR''02'")), 0);

    clickOn(w.cmdEdit);
    EXPECT_EQ(w.fraOptions->title(), QStringLiteral("XR'02 - SKULL APL"));
    // Like "000" in the code window, this passes without being an account on file; the department
    // below takes it too.
    enter(w.txtCode, QStringLiteral("000-000"));
    enter(w.txtCode2, QStringLiteral("4040"));
    // A title prefix goes through the listing.
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Account Codes"));
        // Starts at row 1 and looks for the account in column 2. If it isn't found the listing is
        // cancelled, so the modal window closes either way and the test fails at a later check
        // instead of hanging.
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == QStringLiteral("1010")) {
                s->setCurrentRow(r);
                s->cmdSelect->click();
                return;
            }
        s->cmdCancel->click();
    });
    // "Cash" is no account code but the beginning of the title "Cash on Hand", so the listing
    // opens, and the code chosen there, 1010, replaces the typed text.
    enter(w.txtCode3, QStringLiteral("Cash"));
    // The listing took the activation, so the window has to be active again before more keys are
    // sent.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.txtCode3->text(), QStringLiteral("1010"));
    enter(w.txtDept, QStringLiteral("000-000"));
    w.tabOptions->setCurrentIndex(1);
    ui.expectBox(QStringLiteral("Invalid entry. Input a number from 0 to 100."));
    enter(w.txtRFAmountPercent, QStringLiteral("101"));
    enter(w.txtRFAmountPercent, QStringLiteral("5"));
    // Selecting another row before Save still saves the item being edited.
    clickRow(w.lvwCodes, w.rowOf(QStringLiteral("XR001")));
    clickOn(w.cmdSave);
    // 5 percent is stored as 50000, on the quoted item and not on XR001, which was selected when
    // Save was clicked. The row is new and the discount setting is off, hence the Null.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ChargeInAcct || '|' || CashAcct || '|' || Dept || '|' || RFAmountPercent || '|' || "
                                       "coalesce(DiscAcct, 'NULL') FROM RevenueCode WHERE RevenueID = 'XR' AND ItemID = 'XR''02'")),
              QStringLiteral("000-000|1010|000-000|50000|NULL"));
    // The row is looked up again rather than reached through the earlier pointer, so the check
    // does not depend on the list keeping its row objects across a save.
    EXPECT_EQ(pictureOf(w.rowOf(QStringLiteral("XR'02"))), QStringLiteral("close"));

    // With the discount setting off, the item's stored discount account stays.
    clickRow(w.lvwCodes, w.rowOf(QStringLiteral("XR001")));
    clickOn(w.cmdEdit);
    enter(w.txtCode, QStringLiteral("4030"));
    clickOn(w.cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ChargeInAcct || '|' || DiscAcct FROM RevenueCode WHERE RevenueID = 'XR' "
                                       "AND ItemID = 'XR001'")),
              QStringLiteral("4030|4090"));
    // The row of the code and one for each of its two items. Item saves write no log lines, unlike
    // those of the code window.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RevenueCode WHERE RevenueID = 'XR'")), 3);
    EXPECT_EQ(logLines(), 0);

    useReports();
    ui.expectModal(QStringLiteral("frmReportViewer"), [](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("X-RAY"));
        // The report must be limited to the items of this code: it shows one of them and none of
        // the names of other codes.
        const QString text = v->CRViewer1->document().text();
        EXPECT_TRUE(text.contains(QStringLiteral("SKULL APL")));
        EXPECT_FALSE(text.contains(QStringLiteral("AMBULANCE")));
        d->reject();
    });
    clickOn(w.cmdPrint);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// The printout of the code window covers the codes with their accounts but not their items, so
// CHEST PA must be absent. Printing adds a log line that names the template.
TEST_F(CodeLinksRevenue, TheCodeReportListsEveryCode)
{
    useReports();
    auto w = openActive<frmRevenueCodes>();
    ui.expectModal(QStringLiteral("frmReportViewer"), [](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("REVENUE CODES"));
        const QString text = v->CRViewer1->document().text();
        for (const char *t : {"REVENUE CODES", "AMBULANCE", "X-RAY", "4040"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t;
        EXPECT_FALSE(text.contains(QStringLiteral("CHEST PA")));
        d->reject();
    });
    clickOn(w->cmdPrint);
    EXPECT_EQ(logged(QStringLiteral("Printed report : ReportRevenueCode.rpt")), 1);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(CodeLinksRevenue, TheHospitalLinksItemsOpenTheirWindowsAndLogOnClose)
{
    clsUserAccess access;
    access.LoadSettings(QStringLiteral("TESTER"));
    // The global holds a plain pointer to a local object, so it is set back to null before the
    // test returns.
    module1::UserAccess = &access;
    module1::CurrentUser = nullptr;
    // Runs twice, first without the CardLink table and then with it. The main window is built anew
    // in each round, so that its menu is set up against the tables of that round.
    for (bool cardTable : {false, true}) {
        SCOPED_TRACE(cardTable);
        if (cardTable)
            db.exec(QStringLiteral("CREATE TABLE CardLink (CardID TEXT, GLCode TEXT);"));
        frmMain main;
        // The main window lives on the stack, so Qt must not delete it when it is closed.
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        main.show();
        QApplication::processEvents();
        struct Item {
            const char *item, *window, *log;
        };
        const Item items[] = {
            {"mnuLinkRevenue", "frmRevenueCodes", "Open File Maintenance HL > Revenue Codes"},
            {"mnuLinkAR", "frmBuildCompanyClass", "Open File Maintenance HL > AR Company Codes"},
            {"mnuLinkBank", "frmBuildBankDeposit", "Open File Maintenance HL > Depository Banks"},
            {"mnuLinkChargeSlipSuffix", "frmBuildChargeSlip", "Open File Maintenance HL > Charge Slip Suffix"},
            {"mnuLinkCards", "frmBuildCard", "Open File Maintenance HL > Cards"},
        };
        for (const Item &it : items) {
            SCOPED_TRACE(it.item);
            QAction *a = main.menuItem(QString::fromLatin1(it.item));
            ASSERT_NE(a, nullptr);
            // Wrapped in a QByteArray so that the letters are compared and not two pointers.
            const bool cards = QByteArray(it.item) == "mnuLinkCards";
            EXPECT_TRUE(a->isVisible());
            // Without its table the Cards item stays visible but disabled; the other four are
            // enabled in both rounds.
            EXPECT_EQ(a->isEnabled(), !cards || cardTable);
            if (!a->isEnabled())
                continue;
            const QString log = QString::fromLatin1(it.log);
            // In the second round four of the windows have already been logged once, so the check
            // is for one line more and not for exactly one.
            const int before = logged(log);
            ui.expectModal(QString::fromLatin1(it.window), [&](QDialog *d) {
                // Checked while the window is open: the line must not be there yet, since it is
                // written on closing.
                EXPECT_EQ(logged(log), before);
                d->close();
            });
            a->trigger();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(logged(log), before + 1);
        }
    }
    for (const char *w : {"frmBuildCompanyAR", "frmBuildAR", "frmRevenueCodesQEX"})
        EXPECT_TRUE(orl::forms::hasWindow(QString::fromLatin1(w))) << w;
    module1::UserAccess = nullptr;
}

// Two workstations edit the links of the same code, or of the same item:
// the later save never silently replaces the earlier one. The older copy is
// refused, its window keeps what was typed, and the row edited again shows
// the other's save and takes its own; its own saves follow one another.
TEST_F(CodeLinksRevenue, AnOlderCopyOfACodesOrAnItemsLinksIsRefused)
{
    using hospital::revenue::LinkEditor;
    // One row for each window, so that both go through the same steps. The editor function first
    // casts to the real window type, because LinkEditor is reached from that and not from QDialog.
    struct Row {
        const char *name, *refusal, *query;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<LinkEditor *(QDialog *)> editor;
        std::function<void(QDialog *)> edit;
    };
    auto codes = [](QDialog *d) { return static_cast<frmRevenueCodes *>(d); };
    auto items = [](QDialog *d) { return static_cast<frmRevenueItems *>(d); };
    const Row rows[] = {
        {"revenue codes",
         "Revenue code lb was saved at another workstation since you opened it. Nothing was saved; open it again.",
         "SELECT ChargeOutAcct FROM RevenueCode WHERE RevenueID = 'lb' AND ItemID = ''",
         [] { return std::unique_ptr<QDialog>(openActive<frmRevenueCodes>().release()); },
         [codes](QDialog *d) -> LinkEditor * { return codes(d); },
         [this, codes](QDialog *d) { edit(codes(d), QStringLiteral("lb")); }},
        {"revenue items",
         "Item XR001 was saved at another workstation since you opened it. Nothing was saved; open it again.",
         "SELECT ChargeOutAcct FROM RevenueCode WHERE RevenueID = 'XR' AND ItemID = 'XR001'",
         [] {
             // The unique_ptr returned below owns this window, and the revenue code is set before
             // it is shown, as the list depends on it.
             auto *w = new frmRevenueItems;
             w->setRevenueID(QStringLiteral("XR"));
             w->show();
             return std::unique_ptr<QDialog>(w);
         },
         [items](QDialog *d) -> LinkEditor * { return items(d); },
         [items](QDialog *d) {
             clickRow(items(d)->lvwCodes, items(d)->rowOf(QStringLiteral("XR001")));
             clickOn(items(d)->cmdEdit);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const bool isCode = QByteArray(row.name) == "revenue codes";
        const QString query = QString::fromLatin1(row.query);
        auto a = row.make();
        auto b = row.make();
        // Two windows of the same kind are open at once, and the checks on leaving a box need the
        // right one to be active, so each step begins by activating its window.
        const auto use = [&](QDialog *d) {
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        };
        const auto typeAndSave = [&](QDialog *d, const char *account) {
            use(d);
            enter(row.editor(d)->txtCode2, QString::fromLatin1(account));
            // The code window confirms a save with a message; the item window saves silently.
            if (isCode)
                ui.expectBox(QStringLiteral("Revenue Code have been saved"));
            clickOn(row.editor(d)->cmdSave);
        };
        // The order makes the conflict: both windows open the row while it is unchanged, then the
        // second one saves, which turns the copy of the first into the older one.
        use(a.get());
        row.edit(a.get());
        use(b.get());
        row.edit(b.get());
        typeAndSave(b.get(), "4090");
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(db.scalar(query), QStringLiteral("4090"));

        // Taken after both edits and the successful save, so a refusal that still logged something
        // would show.
        const int lines = logLines();
        use(a.get());
        enter(row.editor(a.get())->txtCode2, QStringLiteral("1010"));
        ui.expectBox(QString::fromLatin1(row.refusal));
        clickOn(row.editor(a.get())->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(db.scalar(query), QStringLiteral("4090"));
        EXPECT_EQ(logLines(), lines);
        // The typed account stays in the box although nothing was stored.
        EXPECT_EQ(row.editor(a.get())->txtCode2->text(), QStringLiteral("1010"));
        // Saved again without opening it again, it is still the older copy.
        ui.expectBox(QString::fromLatin1(row.refusal));
        clickOn(row.editor(a.get())->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

        // Edit reads the row afresh, so the box shows the 4090 of the other window and the copy is
        // current again.
        row.edit(a.get());
        EXPECT_EQ(row.editor(a.get())->txtCode2->text(), QStringLiteral("4090"));
        // Two saves in a row from one window, with an Edit after each: its own earlier save must
        // not be taken for that of another workstation.
        for (const char *account : {"1010", "4040"}) {
            typeAndSave(a.get(), account);
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(db.scalar(query), QString::fromLatin1(account));
            row.edit(a.get());
        }
    }
    // The refusals are plain messages; none of them may end the program as the failing write does.
    EXPECT_FALSE(ui.programEnded());
}

} // namespace orltest_codelinks_revenue
