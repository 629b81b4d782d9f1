// The payables code-table windows as a person uses them: the shape they
// share (its states, the sorted and searched list, the save that lists the
// record under the code the server gave it) through the terms and modes of
// payment; the payable types' account boxes and question; the tax codes'
// typed code, rate and accounts; and the main window's four items.
#include "controls/frmSearchAcct.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "masters/frmBuildMOP.h"
#include "masters/frmBuildPayables.h"
#include "masters/frmBuildTerms.h"
#include "masters/frmTaxAccountCode.h"
#include "platform/forms/WindowRegistry.h"
#include "support/RefusedWrite.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"
#include "support/Keys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_payables_windows {


using orl::forms::No;
using orl::forms::Yes;

// The rows are chosen for their edges. Terms numbered 1, 2 and 10 tell a text sort from a numeric
// one and make 11 the next number; payable type 7 makes 8 the next. The tax codes are inserted out
// of their listed order, one without an account. COD has a null PDC, and type 7 has an empty
// status and no accounts. Changing a row here moves the counts, orders and new numbers expected in
// the tests below.
const char *const kPayablesWindowRows = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES
  ('1200', 'Inventory - Medicines'), ('1310', 'Input VAT'), ('2010', 'Vouchers Payable'),
  ('2100', 'Withholding Tax Payable - Compensation'), ('2105', 'Withholding Tax Payable - Expanded'),
  ('9999', 'Withholding Tax Payable - Juridical');
INSERT INTO APTYPE (Code, Description, Status, VATClass, AcctCode, APAcct, ITxAcctCode, DisAcctCode) VALUES
  ('1', 'TRADE - MEDICINES', 'A', '0', '1200', '2010', '1310', ''),
  ('7', 'OLD TYPE', '', '0', '', '', '', '');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES
  ('WI 151', 'Professional fees high', 10, NULL),
  ('WC 150', 'Juridical professional fees', 1.5, '9999'),
  ('WI 150', 'Professional fees low', 5, '2105');
INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) VALUES
  (1, '30 DAYS', 30, 'A', 0),
  (2, 'COD', 0, 'A', NULL),
  (10, '15 DAYS', 15, 'I', 1);
INSERT INTO MODESOFPAYMENT (PaymentID, Modes, Status) VALUES ('1', 'CHECK', 'A'), ('2', 'CASH', 'I');
)SQL";


// The tests share one pattern: open a window, announce to ui the boxes or dialogs about to appear,
// act, then compare the window, the tables and tbUserLogs. An announcement has to come before the
// action, because a box is answered while the click or the focus change that raised it is still
// running. The globals in module1 outlive a test, so SetUp puts them in a known state before any
// window is opened.
class PayablesWindows : public ::testing::Test {
protected:
    // The globals are reset first, then the default account and the rows are put in place, and the
    // parameters are loaded last, through setting().
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        // The account named in the tax window's "Default:" label; its title comes from the chart
        // rows inserted next.
        module1::WTax = QStringLiteral("2100");
        db.exec(QString::fromLatin1(kPayablesWindowRows));
        // WC 150's account left the chart after the code was saved (books
        // kept before every code was held to its file); put back at the end,
        // so that the books left behind hold together.
        db.exec(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = '9999';"));
        // Without accounts of their own is the starting point here; the one test that needs them
        // switches the setting on before it opens its window.
        setting("EnableMultipleTaxCodes", "N");
    }
    // The insert is conditional, so it adds nothing when the account is already back in the chart.
    void TearDown() override
    {
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) SELECT '9999', 'Withholding Tax Payable - Juridical' "
                               "WHERE NOT EXISTS (SELECT 1 FROM ACCTCODE WHERE Code = '9999');"));
    }
    // Replaces a parameter and loads the parameters again. Deleting before inserting leaves one
    // row for the code whether or not it was there, and without the reload the program would go on
    // with the values it had read earlier.
    void setting(const char *code, const char *value)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(value)});
        module1::Parameters().LoadParameters(module1::Client);
    }
    // The caller owns the window, which is destroyed with the returned pointer, at the latest when
    // the test body ends and thus before db and ui.
    template <typename W>
    std::unique_ptr<W> open()
    {
        return orltest::openActive<W>();
    }
    // Reads one column from top to bottom in the order now shown, so comparing it with a list of
    // texts checks the sort and the contents at once.
    static QStringList column(const FileMaintenanceWindow &w, int c)
    {
        QStringList out;
        for (int i = 0; i < w.lvwList->topLevelItemCount(); ++i)
            out << w.lvwList->topLevelItem(i)->text(c);
        return out;
    }
    // Counts the lines whose text is exactly this one. The text is bound as a value, so a code
    // such as WI 99'9 needs no doubled quote here, unlike in the SQL literals below.
    int logLines(const QString &activity)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity}).toInt();
    }
    // Counts every line whatever its text, which shows that nothing was logged besides the line a
    // test names.
    int allLogLines() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")).toInt(); }
    // Types into a box as a person does: the focus arrives, the text is typed.
    static void type(QLineEdit *box, const QString &text)
    {
        orltest::typeInto(box, text);
    }
    // Moving the focus makes the box being left check its text. A refused text shows its message
    // and takes the focus back, so after this call hasFocus() tells whether the text was accepted.
    static void leaveTo(QWidget *next)
    {
        next->setFocus();
        QApplication::processEvents();
    }
    // Clicks as the mouse does, so the box that had the focus is left and checked on the way.
    // Tests that call cmdSave->click() instead leave the focus where it is.
    static void click(QPushButton *b)
    {
        orltest::clickOn(b);
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

// ---- The shape of the window --------------------------------------------------

TEST_F(PayablesWindows, StatesOfTheWindowAsAPersonMovesThroughThem)
{
    using Step = std::function<void(FileMaintenanceWindow &)>;
    const Step edit = [](FileMaintenanceWindow &w) { w.tabAcct->setCurrentIndex(1); };
    const Step list = [](FileMaintenanceWindow &w) { w.tabAcct->setCurrentIndex(0); };
    // Clicking a disabled button does nothing, so the same step also serves to show that Add is
    // dead on the List tab of the terms.
    const Step add = [](FileMaintenanceWindow &w) { click(w.cmdOption[1]); };
    const Step cancel = [](FileMaintenanceWindow &w) { click(w.cmdCancel); };
    const Step esc = [](FileMaintenanceWindow &w) { QTest::keyClick(w.tabAcct, Qt::Key_Escape); };
    // Makes a step that selects a row. The assertion sits in a lambda that returns nothing, so a
    // failure ends that step alone and the later steps still run.
    auto row = [](const char *code) -> Step {
        return [code](FileMaintenanceWindow &w) { ASSERT_TRUE(w.selectCode(QString::fromLatin1(code))); };
    };
    enum Kind { Terms, Mop };
    // The steps taken from a freshly opened window and the whole state expected after the last
    // one: window open, tab shown, Close and Add enabled, new-entry flag, the two fields and the
    // log.
    struct Case {
        const char *name;
        Kind kind;
        std::vector<Step> steps;
        bool open;
        int tab;
        bool close, addOn, newEntry;
        const char *code;
        const char *description;
        const char *selectedLog;   // the one "Selected" line written, or nullptr for none
    };
    // Close works on List alone. The two windows differ in Add: for terms it works on Edit only,
    // for modes of payment on List as well, where it passes through Edit. The flag and the fields
    // are separate: after edit, add, list, row 10, edit the fields show 10 and "15 DAYS" and the
    // "Selected" line is written, yet newEntry() is still true; of the steps here only Cancel
    // clears it.
    const Case cases[] = {
        {"opening", Terms, {}, true, 0, true, false, false, "", "", nullptr},
        {"Edit without a row keeps the fields", Terms, {edit}, true, 1, false, true, false, "", "", nullptr},
        {"Edit loads the current row", Terms, {row("2"), edit}, true, 1, false, true, false, "2", "COD",
         "Selected Terms: 2"},
        {"a double click shows Edit", Terms,
         {row("1"), [](FileMaintenanceWindow &w) { emit w.lvwList->itemDoubleClicked(w.lvwList->currentItem(), 0); }},
         true, 1, false, true, false, "1", "30 DAYS", "Selected Terms: 1"},
        {"Add on Edit starts a new entry", Terms, {row("2"), edit, add}, true, 1, false, false, true, "NEW", "",
         "Selected Terms: 2"},
        {"Add is disabled on List", Terms, {add}, true, 0, true, false, false, "", "", nullptr},
        {"List keeps the new entry's flag", Terms, {edit, add, list}, true, 0, true, false, true, "NEW", "", nullptr},
        {"Edit then shows the current row, the flag kept", Terms, {edit, add, list, row("10"), edit}, true, 1, false,
         true, true, "10", "15 DAYS", "Selected Terms: 10"},
        {"Cancel ends the new entry", Terms, {edit, add, cancel}, true, 0, true, false, false, "NEW", "", nullptr},
        {"Esc on Edit does nothing", Terms, {edit, esc}, true, 1, false, true, false, "", "", nullptr},
        {"Esc on List closes", Terms, {esc}, false, 0, true, false, false, "", "", nullptr},
        {"Close closes", Terms, {[](FileMaintenanceWindow &w) { click(w.cmdOption[0]); }}, false, 0, true, false,
         false, "", "", nullptr},
        {"modes of payment open with Add enabled", Mop, {}, true, 0, true, true, false, "", "", nullptr},
        {"their Add on List loads and logs the current row first", Mop, {row("1"), add}, true, 1, false, false, true,
         "NEW", "", "Selected MOP: 1"},
        {"their List enables Add", Mop, {edit, list}, true, 0, true, true, false, "", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one log table, so it is emptied for the totals below to count this
        // case's lines alone.
        db.cn().Execute(QStringLiteral("DELETE FROM tbUserLogs"));
        // Held by the base class, so that one set of steps and checks drives both windows.
        std::unique_ptr<FileMaintenanceWindow> w;
        if (c.kind == Terms)
            w = open<frmBuildTerms>();
        else
            w = open<frmBuildMOP>();
        for (const Step &s : c.steps)
            s(*w);
        QApplication::processEvents();
        // A closed window is merely hidden, as w still owns it, and so its tab, buttons and fields
        // can be read below.
        EXPECT_EQ(w->isVisible(), c.open);
        EXPECT_EQ(w->tabAcct->currentIndex(), c.tab);
        EXPECT_EQ(w->cmdOption[0]->isEnabled(), c.close);
        EXPECT_EQ(w->cmdOption[1]->isEnabled(), c.addOn);
        EXPECT_EQ(w->newEntry(), c.newEntry);
        EXPECT_EQ(w->txtCode->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(w->description(), QString::fromLatin1(c.description));
        // The total is checked before the text: one line in all and one with this text means that
        // no other line was written.
        EXPECT_EQ(allLogLines(), c.selectedLog ? 1 : 0);
        if (c.selectedLog) {
            EXPECT_EQ(logLines(QString::fromLatin1(c.selectedLog)), 1);
        }
        // Delete, Print and Help never act; the code is never typed.
        for (int i : {2, 3, 4})
            EXPECT_FALSE(w->cmdOption[i]->isEnabled());
        EXPECT_FALSE(w->txtCode->isEnabled());
    }
    // ui has collected the boxes of all the cases, so this holds for each step taken above.
    EXPECT_TRUE(ui.boxes().empty());
}

// Covers the order on opening, the order after clicks on a heading, and the search box, which
// moves the current row without filtering the list.
TEST_F(PayablesWindows, TheListSortsByOneColumnAndOrderAndTheSearchSelectsByPrefix)
{
    auto w = open<frmBuildTerms>();
    // The list opens ascending by description, so the first row is term 10, stored with status I,
    // and the second is term 1, stored with status A.
    EXPECT_EQ(column(*w, 0), (QStringList{"15 DAYS", "30 DAYS", "COD"}));
    EXPECT_EQ(w->imageKey(0), QStringLiteral("inactive"));
    EXPECT_EQ(w->imageKey(1), QStringLiteral("active"));
    // The first click sorts descending, whichever column; codes compare as text.
    emit w->lvwList->header()->sectionClicked(1);
    // As text, "10" falls between "1" and "2"; descending that gives 2, 10, 1, where numbers would
    // give 10, 2, 1.
    EXPECT_EQ(column(*w, 1), (QStringList{"2", "10", "1"}));
    emit w->lvwList->header()->sectionClicked(1);
    EXPECT_EQ(column(*w, 1), (QStringList{"1", "10", "2"}));
    // The third click is the first on this column after two on the other, and it sorts descending.
    emit w->lvwList->header()->sectionClicked(0);
    EXPECT_EQ(column(*w, 0), (QStringList{"COD", "30 DAYS", "15 DAYS"}));

    // Case is ignored: "c" finds COD, which is term 2.
    type(w->txtSearch, QStringLiteral("c"));
    EXPECT_EQ(w->currentCode(), QStringLiteral("2"));
    type(w->txtSearch, QStringLiteral("x"));   // no row begins so: the current row stays
    EXPECT_EQ(w->currentCode(), QStringLiteral("2"));
    // Blanks around the text are dropped: " 30 " finds "30 DAYS", which is term 1.
    type(w->txtSearch, QStringLiteral(" 30 "));
    EXPECT_EQ(w->currentCode(), QStringLiteral("1"));
    // The Down arrow moves on to the list; showing List again empties the box.
    QTest::keyClick(w->txtSearch, Qt::Key_Down);
    EXPECT_TRUE(w->lvwList->hasFocus());
    // Going to Edit and back empties the box but must not lose the row found with it.
    w->tabAcct->setCurrentIndex(1);
    w->tabAcct->setCurrentIndex(0);
    EXPECT_TRUE(w->txtSearch->text().isEmpty());
    EXPECT_EQ(w->currentCode(), QStringLiteral("1"));
}

// ---- Terms ------------------------------------------------------------------------

TEST_F(PayablesWindows, ANewTermIsListedUnderTheCodeTheServerGaveIt)
{
    auto w = open<frmBuildTerms>();
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    // Until the save there is no number, only this mark; the log line and the list must carry the
    // number instead.
    EXPECT_EQ(w->codeTag(), QStringLiteral("NEW"));
    EXPECT_TRUE(w->chkActive->isChecked());
    EXPECT_FALSE(w->chkPDC->isChecked());
    type(w->txtDescription, QStringLiteral("45 DAYS"));
    type(w->txtDays, QStringLiteral("45"));
    ui.expectBox(QStringLiteral("Terms updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The number is one above the highest on file, 10. Compared as text the highest would be 2 and
    // the new number 3. The flags of a new entry, active and not post-dated, arrive as A and 0.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Terms || '/' || NoDays || '/' || Status || '/' || PDC FROM TERMS "
                                       "WHERE TermsID = 11")),
              QStringLiteral("45 DAYS/45/A/0"));
    EXPECT_EQ(logLines(QStringLiteral("Create Terms : 11")), 1);
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    EXPECT_FALSE(w->newEntry());
    // After the save the new row is the current one, so showing Edit loads it without a search.
    EXPECT_EQ(w->currentCode(), QStringLiteral("11"));
    EXPECT_EQ(column(*w, 0), (QStringList{"15 DAYS", "30 DAYS", "45 DAYS", "COD"}));
    EXPECT_EQ(ui.boxes().front().icon, orl::forms::Icon::Information);
    EXPECT_EQ(ui.boxes().front().title, orl::forms::programTitle());   // no title of its own

    // Edit shows it; a change is saved under its code.
    w->tabAcct->setCurrentIndex(1);
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("11"));
    EXPECT_EQ(w->txtDays->text(), QStringLiteral("45"));
    EXPECT_EQ(logLines(QStringLiteral("Selected Terms: 11")), 1);
    type(w->txtDescription, QStringLiteral("45 DAYS PDC"));
    w->chkPDC->setChecked(true);
    w->chkActive->setChecked(false);
    ui.expectBox(QStringLiteral("Terms updated."));
    click(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Terms || '/' || Status || '/' || PDC FROM TERMS WHERE TermsID = 11")),
              QStringLiteral("45 DAYS PDC/I/1"));
    EXPECT_EQ(logLines(QStringLiteral("Edit Terms : 11")), 1);
    // Three rows to begin with and one added: the second save changed row 11 and did not insert
    // another.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TERMS")), QStringLiteral("4"));
    ASSERT_TRUE(w->selectCode(QStringLiteral("11")));
    // Row 2 counted from 0: the renamed term still sorts after "30 DAYS" and before "COD".
    EXPECT_EQ(w->imageKey(2), QStringLiteral("inactive"));

    // A term whose post-dated flag is empty loads with the box clear.
    ASSERT_TRUE(w->selectCode(QStringLiteral("2")));
    // The post-dated box was ticked for term 11 just before, so finding it clear shows that a null
    // sets it to clear and doesn't leave it as it was.
    w->tabAcct->setCurrentIndex(1);
    EXPECT_FALSE(w->chkPDC->isChecked());
}

// Two ways reach the check of the days: leaving the box, and pressing Save with the focus still in
// it. Both must give one message and keep the focus, and a refusal must leave the row and the log
// as they were.
TEST_F(PayablesWindows, DaysThatAreNoNumberKeepTheFocusAndIncompleteDataSavesNothing)
{
    auto w = open<frmBuildTerms>();
    ASSERT_TRUE(w->selectCode(QStringLiteral("1")));
    w->tabAcct->setCurrentIndex(1);
    // Taken after the row was first shown, so the "Selected" line of that showing isn't in the
    // count below.
    const int logsBefore = allLogLines();
    struct Case {
        const char *days;
        bool viaSaveKey;    // Save pressed by its key, the focus still in the box
        const char *box;    // the one box shown, nullptr for a save
    };
    // Blanks alone are no number when the box is left, whereas an empty box is incomplete data
    // when Save is pressed. "1e" is refused although it begins with a digit. The last two are
    // saves, and " 7 " comes last, so 7 is the value found on file at the end.
    const Case cases[] = {
        {"abc", false, "Invalid number."},
        {"   ", false, "Invalid number."},
        {"1e", false, "Invalid number."},
        {"abc", true, "Invalid number."},
        {"", true, "Please complete the data before saving."},
        {"1,000", true, nullptr},
        {" 7 ", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("days '") + c.days + "'");
        // This matters after a save, which goes back to List: showing Edit again loads the row and
        // logs it. After a refusal the tab is already Edit and the call changes nothing.
        w->tabAcct->setCurrentIndex(1);
        w->txtDays->setFocus();
        w->txtDays->setText(QString::fromLatin1(c.days));
        const std::size_t before = ui.boxes().size();
        if (c.box)
            ui.expectBox(QString::fromLatin1(c.box));
        else
            ui.expectBox(QStringLiteral("Terms updated."));
        // QAbstractButton::click() doesn't move the focus, so here the box is checked by the save
        // itself; leaveTo() checks it through the loss of focus.
        if (c.viaSaveKey)
            w->cmdSave->click();
        else
            leaveTo(w->chkPDC);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // One box exactly: a text must not be reported once by the box and again by the save.
        EXPECT_EQ(ui.boxes().size() - before, 1u);
        if (c.box) {
            EXPECT_TRUE(w->txtDays->hasFocus());
            EXPECT_EQ(w->tabAcct->currentIndex(), 1);
        }
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NoDays FROM TERMS WHERE TermsID = 1")), QStringLiteral("7"));
    // Two saves, and the row shown again between them.
    EXPECT_EQ(logLines(QStringLiteral("Edit Terms : 1")), 2);
    // Two "Edit" lines for the two saves, and one "Selected" line from showing the row again for
    // the " 7 " case.
    EXPECT_EQ(allLogLines() - logsBefore, 2 + 1);

    // A blank description is refused as well.
    w->tabAcct->setCurrentIndex(1);
    // The blanks typed here must not reach the table: the description on file is still the one
    // from the start.
    type(w->txtDescription, QStringLiteral("  "));
    ui.expectBox(QStringLiteral("Please complete the data before saving."));
    click(w->cmdSave);
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Terms FROM TERMS WHERE TermsID = 1")), QStringLiteral("30 DAYS"));
}

// Runs the same refused insert through all four windows. A trigger stops the write, the program
// shows its error box and ends, and no log line may be left for a record that was never stored.
TEST_F(PayablesWindows, ASaveTheDatabaseRefusesLeavesNoLogLine)
{
    // What differs between the windows: the table whose inserts are refused, how the window is
    // opened, and which further fields or answers a save needs before it gets as far as the write.
    struct Case {
        const char *name;
        const char *table;
        std::function<FileMaintenanceWindow *()> openWindow;
        std::function<void(FileMaintenanceWindow *)> fill;
    };
    // Owns the window of the current case, while openWindow hands out a plain pointer to it. The
    // lambdas hold keep by reference, so it has to be declared ahead of the table.
    std::unique_ptr<FileMaintenanceWindow> keep;
    const Case cases[] = {
        {"terms", "TERMS",
         [&] { keep = open<frmBuildTerms>(); return keep.get(); },
         [](FileMaintenanceWindow *w) {
             static_cast<frmBuildTerms *>(w)->txtDays->setText(QStringLiteral("5"));
         }},
        {"payable types", "APTYPE",
         [&] { keep = open<frmBuildPayables>(); return keep.get(); },
         [this](FileMaintenanceWindow *) {
             // No purchase account is filled in, so the window asks before it writes. The question
             // is announced here, ahead of the "refused" box, in the order the two appear.
             ui.expectBox(QStringLiteral("Purchase GL Code was not specified. Is this correct?"), Yes);
         }},
        {"modes of payment", "MODESOFPAYMENT",
         [&] { keep = open<frmBuildMOP>(); return keep.get(); }, [](FileMaintenanceWindow *) {}},
        {"tax codes", "WTAXCODE",
         [&] { keep = open<frmTaxAccountCode>(); return keep.get(); },
         [](FileMaintenanceWindow *w) {
             auto *t = static_cast<frmTaxAccountCode *>(w);
             t->txtCode->setText(QStringLiteral("WZ 1"));
             t->txtPercent->setText(QStringLiteral("2"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orltest::RefusedWrite refused(db, QStringLiteral("write_refused"), QStringLiteral("BEFORE INSERT"),
                                      QString::fromLatin1(c.table));
        FileMaintenanceWindow *w = c.openWindow();
        w->tabAcct->setCurrentIndex(1);
        // Only inserts are refused, so the save has to be that of a new entry.
        click(w->cmdOption[1]);
        w->setDescription(QStringLiteral("Refused"));
        c.fill(w);
        const int logsBefore = allLogLines();
        ui.expectBox(QStringLiteral("refused"));
        // The error ends the program, which shows up here as an exception. The button's click()
        // calls the save directly, so the exception reaches this line without passing through Qt's
        // event loop, which isn't made to carry one.
        EXPECT_THROW(w->cmdSave->click(), orl::forms::ProgramEnded);
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
        EXPECT_EQ(allLogLines(), logsBefore);
        // The window goes before the refusal does, which ends with the loop body.
        keep.reset();
    }
}

// ---- Payable types ------------------------------------------------------------------

TEST_F(PayablesWindows, AccountBoxesShowTheBareCodeOnlyWhileFocused)
{
    auto w = open<frmBuildPayables>();
    ASSERT_TRUE(w->selectCode(QStringLiteral("1")));
    w->tabAcct->setCurrentIndex(1);
    EXPECT_EQ(w->txtGL->text(), QStringLiteral("1200 - Inventory - Medicines"));
    EXPECT_EQ(w->txtAP->text(), QStringLiteral("2010 - Vouchers Payable"));
    EXPECT_EQ(w->txtDiscount->text(), QString());
    // OLD TYPE sorts before TRADE - MEDICINES, so the empty account comes first.
    EXPECT_EQ(column(*w, 2), (QStringList{"", "1200"}));   // the list shows the codes alone

    w->txtGL->setFocus();
    EXPECT_EQ(w->txtGL->text(), QStringLiteral("1200"));
    // The code is selected on arrival, so that typing replaces it.
    EXPECT_EQ(w->txtGL->selectedText(), QStringLiteral("1200"));
    // A text that is no account keeps the focus and the account stored before.
    w->txtGL->setText(QStringLiteral("zzz"));
    ui.expectBox(QStringLiteral("Item does not exists."));
    leaveTo(w->txtAP);
    // A refused text stays on show for correction, while the stored code is still the last good
    // one.
    EXPECT_TRUE(w->txtGL->hasFocus());
    EXPECT_EQ(w->txtGL->text(), QStringLiteral("zzz"));
    EXPECT_EQ(frmBuildPayables::storedCode(w->txtGL), QStringLiteral("1200"));
    // An exact code is stored, and shown with its title once the box is left.
    w->txtGL->setText(QStringLiteral("2010"));
    leaveTo(w->txtAP);
    EXPECT_EQ(frmBuildPayables::storedCode(w->txtGL), QStringLiteral("2010"));
    EXPECT_EQ(w->txtGL->text(), QStringLiteral("2010 - Vouchers Payable"));
    // The focus has moved on to this box, so it now shows its bare code as well.
    EXPECT_EQ(w->txtAP->text(), QStringLiteral("2010"));
    // An emptied box removes the account.
    w->txtAP->clear();
    leaveTo(w->txtInputTax);
    EXPECT_EQ(w->txtAP->text(), QString());
    ui.expectBox(QStringLiteral("Payable Type updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Read from left to right: the purchase account changed to 2010, the payable account removed,
    // the input tax account and the VAT class as they were. The removed account is an empty text
    // and not a null, since joining a null with || would make the whole result null.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AcctCode || '/' || APAcct || '/' || ITxAcctCode || '/' || VATClass "
                                       "FROM APTYPE WHERE Code = '1'")),
              QStringLiteral("2010//1310/0"));
    EXPECT_EQ(logLines(QStringLiteral("Edited AP Type : 1")), 1);

    // A new type starts with no accounts, whatever was shown before.
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    for (QLineEdit *box : {w->txtGL, w->txtAP, w->txtInputTax, w->txtDiscount}) {
        EXPECT_EQ(box->text(), QString());
        // The stored code has to be empty too; an empty text over a leftover code would save the
        // previous type's account with the new one.
        EXPECT_EQ(frmBuildPayables::storedCode(box), QString());
    }
}

// A text that begins an account's title but is no code opens the listing when the box is left.
// Here the click on Save causes that, so the dialog, the pick and the save all happen within one
// click.
TEST_F(PayablesWindows, AnAccountPickedFromTheListingIsStoredAndTheListingOpensOnce)
{
    auto w = open<frmBuildPayables>();
    ASSERT_TRUE(w->selectCode(QStringLiteral("1")));
    w->tabAcct->setCurrentIndex(1);
    type(w->txtGL, QStringLiteral("Vouch"));
    // The handler runs inside the click on Save further down, while the listing is open. It is
    // announced once, so ui.done() confirms that it was used.
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        auto *s = static_cast<frmSearchAcct *>(d);
        QTest::qWait(10);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Account Codes"));
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == QStringLiteral("2010"))
                s->setCurrentRow(r);
        s->cmdSelect->click();
    });
    ui.expectBox(QStringLiteral("Payable Type updated."));
    // The click on Save checks the box on its way, then saves.
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AcctCode FROM APTYPE WHERE Code = '1'")), QStringLiteral("2010"));
}

// Answers the question first with No and then with Yes on the same entry. No must change nothing:
// the tab, the new-entry flag, the table and the log stay, so the person can add the account and
// save again.
TEST_F(PayablesWindows, NoPurchaseAccountAsksBeforeTheSave)
{
    auto w = open<frmBuildPayables>();
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    w->txtDescription->setText(QStringLiteral(" O'Hara services "));
    const int logsBefore = allLogLines();
    ui.expectBox(QStringLiteral("Purchase GL Code was not specified. Is this correct?"), No);
    click(w->cmdSave);
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    EXPECT_TRUE(w->newEntry());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM APTYPE")), QStringLiteral("2"));
    EXPECT_EQ(allLogLines(), logsBefore);
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Information);
    EXPECT_EQ(orl::forms::buttonSet(ui.boxes().back().buttons), orl::forms::YesNo);
    EXPECT_EQ(ui.boxes().back().buttons & orl::forms::DefaultButton2, 0);   // Yes is the default

    // Part of the question is enough to match it here. The two boxes are announced in the order
    // they appear: the question, then the notice of the save.
    ui.expectBox(QStringLiteral("Purchase GL Code was not specified."), Yes);
    ui.expectBox(QStringLiteral("Payable Type updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The description as typed; the new number follows the highest code.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Description || '|' || Status || '|' || AcctCode FROM APTYPE "
                                       "WHERE Code = '8'")),
              QStringLiteral(" O'Hara services |A|"));
    EXPECT_EQ(logLines(QStringLiteral("Created AP Type : 8")), 1);
    EXPECT_EQ(w->currentCode(), QStringLiteral("8"));
    // A status other than "A" shows inactive and loads unticked.
    ASSERT_TRUE(w->selectCode(QStringLiteral("7")));
    // Type 7 is stored with an empty status.
    w->tabAcct->setCurrentIndex(1);
    EXPECT_FALSE(w->chkActive->isChecked());
}

// ---- Tax account codes -----------------------------------------------------------------

TEST_F(PayablesWindows, TaxCodesAreTypedAndWithoutOwnAccountsTheGlFieldsAreHidden)
{
    auto w = open<frmTaxAccountCode>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tax Account Codes"));
    EXPECT_EQ(w->tabAcct->tabText(1), QStringLiteral("Edit/Add"));
    // This window has no button in this place, where the terms and modes of payment have a
    // disabled one; code that walks over cmdOption has to allow for the null.
    EXPECT_EQ(w->cmdOption[2], nullptr);
    // Ordered by the part after the first three characters, then the description.
    EXPECT_EQ(column(*w, 0), (QStringList{"WC 150", "WI 150", "WI 151"}));
    EXPECT_EQ(column(*w, 2), (QStringList{"1.5", "5", "10"}));
    emit w->lvwList->header()->sectionClicked(0);
    EXPECT_EQ(column(*w, 0), (QStringList{"WC 150", "WI 150", "WI 151"}));   // clicks do not reorder
    EXPECT_TRUE(w->lvwList->isColumnHidden(3));
    EXPECT_TRUE(w->txtGLCode->isHidden());
    EXPECT_TRUE(w->lblDefault->isHidden());
    EXPECT_TRUE(w->txtCode->isReadOnly());

    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    EXPECT_TRUE(w->txtCode->hasFocus());
    EXPECT_FALSE(w->txtCode->isReadOnly());
    EXPECT_EQ(w->codeTag(), QStringLiteral("NEW"));
    // Typed in small letters on purpose: the code counts as taken by WI 150 all the same.
    QTest::keyClicks(w->txtCode, QStringLiteral("wi 150"));
    ui.expectBox(QStringLiteral("Tax Account Code already exists!"));
    leaveTo(w->txtDescriptionLines);
    EXPECT_TRUE(w->txtCode->hasFocus());
    type(w->txtCode, QStringLiteral("WI 99'9"));
    leaveTo(w->txtDescriptionLines);
    EXPECT_TRUE(w->txtDescriptionLines->hasFocus());
    QTest::keyClicks(w->txtDescriptionLines, QStringLiteral("Two"));
    QTest::keyClick(w->txtDescriptionLines, Qt::Key_Return);   // a new line, not the next field
    QTest::keyClicks(w->txtDescriptionLines, QStringLiteral("lines"));
    type(w->txtPercent, QStringLiteral("2.5"));
    ui.expectBox(QStringLiteral("Withholding Tax Account file updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // A quote inside an SQL literal is doubled, so this looks for WI 99'9. The line break typed
    // with Return is stored within the description, and the account that was never shown is saved
    // as an empty text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TaxDesc || '|' || TaxPercent || '|' || GLCode FROM WTAXCODE "
                                       "WHERE TaxCode = 'WI 99''9'")),
              QStringLiteral("Two\nlines|2.5|"));
    EXPECT_EQ(logLines(QStringLiteral("Created File Maintenance | Tax Acct: WI 99'9")), 1);
    EXPECT_EQ(w->currentCode(), QStringLiteral("WI 99'9"));

    // A listed code: its box is locked and its save is an edit.
    w->tabAcct->setCurrentIndex(1);
    // Matched letter for letter as the window writes it, spelling included.
    EXPECT_EQ(logLines(QStringLiteral("Selected Tax Accountt: WI 99'9")), 1);
    EXPECT_TRUE(w->txtCode->isReadOnly());
    type(w->txtPercent, QStringLiteral("3"));
    ui.expectBox(QStringLiteral("Withholding Tax Account file updated."));
    click(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TaxPercent FROM WTAXCODE WHERE TaxCode = 'WI 99''9'")),
              QStringLiteral("3"));
    EXPECT_EQ(logLines(QStringLiteral("Edited File Maintenance | Tax Acct: WI 99'9")), 1);
    // Three rows and one added: neither the refused duplicate nor the later edit left a further
    // row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM WTAXCODE")), QStringLiteral("4"));

    // The hidden account of a code is left as it is stored.
    ASSERT_TRUE(w->selectCode(QStringLiteral("WI 150")));
    w->tabAcct->setCurrentIndex(1);
    // Changing the rate saves the whole record, which is where the unseen account could be lost.
    type(w->txtPercent, QStringLiteral("6"));
    ui.expectBox(QStringLiteral("Withholding Tax Account file updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GLCode FROM WTAXCODE WHERE TaxCode = 'WI 150'")), QStringLiteral("2105"));
}

// Checks the rate when its box is left, then the blank fields when Save is pressed. Nothing is
// ever saved, so the table must end with the three rows it began with.
TEST_F(PayablesWindows, TaxRatesAreNumbersFromZeroToAHundredAndBlankCodesAreRefused)
{
    auto w = open<frmTaxAccountCode>();
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    w->txtCode->setText(QStringLiteral("WZ 1"));
    w->setDescription(QStringLiteral("Rates"));
    struct Case {
        const char *rate;
        const char *box;   // nullptr: the rate is taken
    };
    // Both ends of the range are accepted, 0 as well as 100, and the values just outside, -1 and
    // 101, are not. The "1,5" refused here is a number under fr_FR only.
    const Case cases[] = {{"abc", "Invalid number."}, {"101", "Invalid number."}, {"-1", "Invalid number."},
                          {"1,5", "Invalid number."}, {"0", nullptr},             {"100", nullptr},
                          {" 12.25 ", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        type(w->txtPercent, QString::fromLatin1(c.rate));
        if (c.box)
            ui.expectBox(QString::fromLatin1(c.box));
        // The focus needs a visible box to go to. With the GL fields hidden, as in this test, that
        // is the code box.
        leaveTo(w->txtGLCode->isVisible() ? static_cast<QWidget *>(w->txtGLCode) : w->txtCode);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(w->txtPercent->hasFocus(), c.box != nullptr);
        if (c.box) {
            EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Critical);
        }
    }
    // Blanks in the rate or the code are incomplete data.
    for (const auto &[code, rate] : {std::pair{"WZ 1", "  "}, std::pair{"   ", "2"}}) {
        w->txtCode->setText(QString::fromLatin1(code));
        w->txtPercent->setText(QString::fromLatin1(rate));
        ui.expectBox(QStringLiteral("Please complete the data before saving."));
        // click() leaves the focus alone, so no box checks itself on being left and the one
        // message comes from the save.
        w->cmdSave->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM WTAXCODE")), QStringLiteral("3"));
    // The box takes no more than the procedure's code parameter.
    EXPECT_EQ(w->txtCode->maxLength(), 10);
}

// With the setting on, the account column and boxes appear. Follows an account from the list to
// the boxes, through a good and a refused change, to the table.
TEST_F(PayablesWindows, WithOwnAccountsATaxCodeShowsAndSavesItsGlAccount)
{
    // Changed before the window is opened, so that the window is built with the accounts showing.
    setting("EnableMultipleTaxCodes", "Y");
    auto w = open<frmTaxAccountCode>();
    EXPECT_FALSE(w->lvwList->isColumnHidden(3));
    // In the list's order WC 150, WI 150, WI 151; the null account of WI 151 reads as empty. The
    // list shows 9999 as stored, although that account has left the chart, while the boxes on Edit
    // show nothing for it.
    EXPECT_EQ(column(*w, 3), (QStringList{"9999", "2105", ""}));
    EXPECT_EQ(w->lblDefault->text(), QStringLiteral("Default: 2100 - Withholding Tax Payable - Compensation"));
    EXPECT_FALSE(w->lblDefault->isHidden());
    EXPECT_FALSE(w->txtGLCode->isHidden());

    ASSERT_TRUE(w->selectCode(QStringLiteral("WI 150")));
    w->tabAcct->setCurrentIndex(1);
    EXPECT_EQ(w->txtGLCode->text(), QStringLiteral("2105"));
    EXPECT_EQ(w->txtGLDesc->text(), QStringLiteral("Withholding Tax Payable - Expanded"));
    // A stored account that is no longer in the chart shows empty.
    w->tabAcct->setCurrentIndex(0);
    ASSERT_TRUE(w->selectCode(QStringLiteral("WC 150")));
    w->tabAcct->setCurrentIndex(1);
    EXPECT_EQ(w->txtGLCode->text(), QString());
    EXPECT_EQ(w->txtGLDesc->text(), QString());
    type(w->txtGLCode, QStringLiteral("2010"));
    leaveTo(w->txtPercent);
    // The title is looked up when the box is left, not while typing.
    EXPECT_EQ(w->txtGLDesc->text(), QStringLiteral("Vouchers Payable"));
    type(w->txtGLCode, QStringLiteral("nothing like it"));
    ui.expectBox(QStringLiteral("Item does not exists."));
    leaveTo(w->txtPercent);
    EXPECT_TRUE(w->txtGLCode->hasFocus());
    // The refused text has to be replaced first: it still holds the focus, and the click on Save
    // would check it again.
    type(w->txtGLCode, QStringLiteral("2010"));
    ui.expectBox(QStringLiteral("Withholding Tax Account file updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GLCode FROM WTAXCODE WHERE TaxCode = 'WC 150'")), QStringLiteral("2010"));

    // A new entry after a code with an account starts without one.
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    EXPECT_EQ(w->txtGLCode->text(), QString());
    EXPECT_EQ(w->txtGLDesc->text(), QString());
    // The parameters loaded are global and would outlast this test, so they are put back.
    setting("EnableMultipleTaxCodes", "N");
}

// ---- Modes of payment -----------------------------------------------------------------

TEST_F(PayablesWindows, ANewModeOfPaymentIsLoggedWithItsCodeAfterTheSave)
{
    auto w = open<frmBuildMOP>();
    EXPECT_EQ(w->cmdSave->objectName(), QStringLiteral("cmdOpt_2"));
    // Pressed on List, without showing Edit first, which this window allows.
    click(w->cmdOption[1]);
    w->txtDescription->setText(QStringLiteral(" Credit card's "));
    ui.expectBox(QStringLiteral("Mode of Payment updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // 3 follows 2, the highest number in the rows. The description keeps its blanks and its quote.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Modes || '|' || Status FROM MODESOFPAYMENT WHERE PaymentID = '3'")),
              QStringLiteral(" Credit card's |A"));
    EXPECT_EQ(logLines(QStringLiteral("Created File Maintenance | MOP: 3")), 1);
    EXPECT_EQ(logLines(QStringLiteral("Created File Maintenance | MOP: NEW")), 0);
    // Back on List after the save, where Add stays enabled in this window.
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());

    ASSERT_TRUE(w->selectCode(QStringLiteral("1")));
    w->tabAcct->setCurrentIndex(1);
    w->chkActive->setChecked(false);
    ui.expectBox(QStringLiteral("Mode of Payment updated."));
    click(w->cmdSave);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Status FROM MODESOFPAYMENT WHERE PaymentID = '1'")), QStringLiteral("I"));
    EXPECT_EQ(logLines(QStringLiteral("Edited File Maintenance | MOP: 1")), 1);
    EXPECT_EQ(w->imageKey(1), QStringLiteral("inactive"));   // " Credit card's " sorts first
}

// ---- The main window ------------------------------------------------------------------------

TEST(PayablesMainWindow, TheFourItemsOpenTheirWindowsAndLogWhenTheyClose)
{
    // Asks for the demo rows, which the counts below rely on.
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    db.exec(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('EnableModeOfPayment', 'Y');"));
    module1::Parameters().LoadParameters(module1::Client);
    // module1 keeps only a pointer to this object, so it must exist for as long as the main window
    // may ask for it. It is declared outside the block that holds main, and the pointer is cleared
    // at the end before it goes.
    clsUserAccess access;
    access.LoadSettings(QStringLiteral("TESTER"));
    module1::UserAccess = &access;
    module1::CurrentUser = nullptr;
    {
        frmMain main;
        // main lives on the stack; being deleted on close would free memory that was never
        // allocated by new.
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        main.show();
        QApplication::processEvents();
        // A menu item, the window it must open, the line it must log and the rows listed from the
        // demo data.
        struct Item {
            const char *item, *window, *log;
            int rows;   // demo rows listed
        };
        const Item items[] = {
            {"mnuFileTerms", "frmBuildTerms", "Open File Maintenance | Terms", 6},
            {"mnuFilePayable", "frmBuildPayables", "Open File Maintenance | Payable Type", 7},
            {"mnuWTax", "frmTaxAccountCode", "Open Tax Account Code", 10},
            {"mnuModeOfPayment", "frmBuildMOP", "Open File Maintenance | Mode of Payment", 4},
        };
        for (const Item &it : items) {
            SCOPED_TRACE(it.item);
            QAction *a = main.menuItem(QString::fromLatin1(it.item));
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->isVisible());
            EXPECT_TRUE(a->isEnabled());
            const QString log = QString::fromLatin1(it.log);
            // The handler runs inside trigger(), while the window is open, so the variables it
            // holds by reference are still alive.
            ui.expectModal(QString::fromLatin1(it.window), [&](QDialog *d) {
                auto *w = static_cast<FileMaintenanceWindow *>(d);
                EXPECT_EQ(w->lvwList->topLevelItemCount(), it.rows);
                // The line is written once the window has closed.
                EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {log}),
                          QStringLiteral("0"));
                // Esc on the List tab closes the window, which lets trigger() return.
                QTest::keyClick(w->tabAcct, Qt::Key_Escape);
            });
            a->trigger();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {log}),
                      QStringLiteral("1"));
        }
    }
    // The demo data holds one term for post-dated checks.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TERMS WHERE PDC = 1")), QStringLiteral("1"));
    module1::UserAccess = nullptr;
}

} // namespace orltest_test_payables_windows
