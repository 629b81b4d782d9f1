// The windows of the organisation units and the bank accounts as a person
// uses them: the cost centers with and without departments (their list,
// placeholder, duplicate test, saves, logs, delete and print), the revenue
// centers, the departments, the banks, the petty-cash funds, and the main
// window's items that open them.
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "masters/frmBuildBank.h"
#include "masters/frmBuildCstCtr.h"
#include "masters/frmBuildDept.h"
#include "masters/frmBuildPCFundings.h"
#include "masters/frmBuildRevenue.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"
#include "support/Keys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_units_windows {

using orl::forms::No;
using orl::forms::Yes;

// The rows are picked for the cases below. OLD names department ZZ, which no department row has;
// the APDT line names LAB, so LAB counts as in use; a check names bank 1. Bank 4 has the highest
// id, and 3 is left out, so a new bank numbered 5 shows that the id follows the highest one and
// fills no gap.
const char *const kUnitsWindowRows = R"SQL(
INSERT INTO CSTCTR (CstCtr, Description, DeptCode) VALUES
  ('LAB', 'Laboratory', '1'), ('ADM', 'Administration', '2'), ('OLD', 'Old Wing', 'ZZ');
INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank - Harbor'), ('1022', 'Cash in Bank - Calderon'),
  ('2110', 'Output VAT'), ('5100', 'Laboratory Supplies'), ('9999', 'Closed account');
INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) VALUES
  (1, 'Harbor Savings - Current', '1020', 'A', 1001, 'ChkHarbor.rpt'),
  (2, 'Calderon Commercial', '1022', 'I', 2001, ''),
  (4, 'Gone Bank', '9999', 'A', 1, '');
INSERT INTO DEPARTMENTS (Code, Department) VALUES ('1', 'ANCILLIARY SERVICES'), ('2', 'ADMINISTRATION & OPERATIONS');
INSERT INTO APDT (Voucher, SeqNo, Acct, Dept) VALUES ('202401-0001', 1, '5100', 'LAB');
INSERT INTO CHECKS (CheckNo, BankId) VALUES ('1000', 1);
)SQL";

// Gives the tests below fresh books, a driver that answers message boxes and dialogs, and the
// global state the windows read. A test queues the boxes it expects, works the window through
// type(), click() and leaveTo(), then compares the database through cell() and the log lines
// through logs(). Parameters have to be in place before the window is opened, so tests that need
// others call setting() first.
class UnitsWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        orl::forms::setBackend(&ui);
        // The reset comes before the assignments that follow, so that it cannot undo them. The
        // company name set here is looked for later in the printed cost center list.
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::Company = QStringLiteral("Saint Aldric Medical Center");
        module1::Address1 = QStringLiteral("14 Harbor Road, Calderon City");
        module1::CurrentReport.reset();
        db.exec(QString::fromLatin1(kUnitsWindowRows));
        // The gone bank's account left the chart after the bank was saved
        // (books kept before every code was held to its file); it is put
        // back at the end, so that the books left behind hold together.
        db.exec(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = '9999';"));
        setting("EnableFileDept", "Y");
    }
    void TearDown() override
    {
        // The WHERE NOT EXISTS makes this do nothing when account 9999 is already in the chart, so
        // a second row for the code is never added.
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) SELECT '9999', 'Closed account' "
                               "WHERE NOT EXISTS (SELECT 1 FROM ACCTCODE WHERE Code = '9999');"));
        module1::CurrentReport.reset();
        // Two tests point the program folder at a temporary directory that is gone once their body
        // ends; the empty text keeps that path from reaching a later test.
        modReports::SetProgramFolder(QString());
        // The driver is a member of this fixture and is destroyed soon after TearDown, so the
        // forms layer must not keep a pointer to it.
        orl::forms::setBackend(nullptr);
    }
    // Sets one parameter in the table and in memory. Deleting before inserting works whether or
    // not the code had a row, and leaves exactly one. SetUp turns EnableFileDept on this way, and
    // the test without departments turns it off again before it opens its window.
    void setting(const char *code, const char *value)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(value)});
        // The windows go by the loaded parameters, so without this reload the new value would
        // stand in the table alone.
        module1::Parameters().LoadParameters(module1::Client);
    }
    template <typename W>
    std::unique_ptr<W> open()
    {
        // The tests ask hasFocus(), which Qt answers with true only for a widget of the active
        // window; a window merely shown would not do for them.
        return orltest::openActive<W>();
    }
    // Reads the top-level rows from top to bottom, so comparing the result checks the order of the
    // list as well as its texts. Hidden columns can be read too, which the test without
    // departments relies on.
    static QStringList column(const QTreeWidget *list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // Sorted by LogID, so that an expected list is compared in the order the lines were written.
    // Call clearLogs() just before the step under test, or lines from opening pages and selecting
    // rows come along.
    QStringList logs()
    {
        QStringList out;
        orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT Activity FROM tbUserLogs ORDER BY LogID"));
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Activity"));
        return out;
    }
    void clearLogs() { db.cn().Execute(QStringLiteral("DELETE FROM tbUserLogs")); }
    // Replaces what the box held: after thirty x's, typing "icu" leaves the code ICU, and typing
    // an empty text empties the box. Typing also runs the box's own handling of input, such as the
    // change to capitals.
    static void type(QLineEdit *box, const QString &text)
    {
        orltest::typeInto(box, text);
    }
    // Moving the focus away is what sets off a box's check of its content. A message may come up
    // during this call, so the expected box must be queued before it. The events are then worked
    // off, so that the caller sees where the focus ended up.
    static void leaveTo(QWidget *next)
    {
        next->setFocus();
        QApplication::processEvents();
    }
    static void click(QPushButton *b)
    {
        orltest::clickOn(b);
    }
    QString cell(const QString &sql, const QVariantList &params = {}) { return db.scalar(sql, params); }

    // Members are destroyed in reverse order, so the driver goes first and the database after it.
    orltest::TestDb db;
    orltest::UiDriver ui;
};

// ---- Cost centers ------------------------------------------------------------------------------

TEST_F(UnitsWindows, CostCentersWithDepartmentsAsAPersonKeepsThem)
{
    auto w = open<frmBuildCstCtr>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cost Centers"));
    EXPECT_EQ(w->tabAcct->tabText(1), QStringLiteral("Edit/Add"));
    EXPECT_EQ(column(w->lvwList, 0), (QStringList{"Administration", "Laboratory", "Old Wing"}));
    // A department code that names no department shows none.
    EXPECT_EQ(column(w->lvwList, 2), (QStringList{"ADMINISTRATION & OPERATIONS", "ANCILLIARY SERVICES", ""}));
    EXPECT_FALSE(w->lvwList->isColumnHidden(2));
    // The tests show what the indexes stand for: 0 closes the window, 1 adds, 2 deletes and 3
    // prints. Which of them are enabled differs from window to window.
    EXPECT_TRUE(w->cmdOption[2]->isEnabled());
    EXPECT_TRUE(w->cmdOption[3]->isEnabled());
    EXPECT_FALSE(w->cmdOption[4]->isEnabled());

    ASSERT_TRUE(w->selectCode(QStringLiteral("LAB")));
    w->tabAcct->setCurrentIndex(1);
    EXPECT_EQ(w->description(), QStringLiteral("Laboratory"));
    EXPECT_EQ(w->departmentCode(), QStringLiteral("1"));
    EXPECT_EQ(w->cboDepartment->currentText(), QStringLiteral("ANCILLIARY SERVICES"));
    // Passes if the code box is disabled or if it is read-only; either way the code of a stored
    // cost center cannot be typed over.
    EXPECT_FALSE(w->txtCode->isEnabled() && !w->txtCode->isReadOnly());

    // Add shows the placeholder, clears the department and leaves the focus on Add.
    w->cmdOption[1]->setFocus();
    click(w->cmdOption[1]);
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("NEW"));
    EXPECT_EQ(w->departmentCode(), QString());
    EXPECT_FALSE(w->txtCode->hasFocus());
    w->setDescription(QStringLiteral("Intensive Care"));
    // The box comes up while the click is still running, so its text and answer are queued first.
    // done() then tells whether the queued boxes have come, and pending() names those that have
    // not. Here the code box still holds the placeholder NEW, which Save takes as no code.
    ui.expectBox(QStringLiteral("Please assign a code"));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->txtCode->hasFocus());

    // A code held already keeps the focus, once; typed letters are capitals.
    type(w->txtCode, QStringLiteral("lab"));
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("LAB"));
    ui.expectBox(QStringLiteral("'LAB' already exists. Please select another code."));
    leaveTo(w->txtDescription);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->txtCode->hasFocus());
    // The box takes no more than the code's width.
    type(w->txtCode, QString(30, QLatin1Char('x')));
    // Thirty letters go in and twenty stay.
    EXPECT_EQ(w->txtCode->text().size(), 20);
    type(w->txtCode, QStringLiteral("icu"));
    // The combo box carries the department's code as item data behind the name it shows, so the
    // choice is made by code "2", and "2" is what the saved row must hold.
    w->cboDepartment->setCurrentIndex(w->cboDepartment->findData(QStringLiteral("2")));
    clearLogs();
    ui.expectBox(QStringLiteral("Code updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Information);
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    // In SQL a NULL makes the whole joined text NULL. Getting "Intensive Care/2/" therefore proves
    // that Division was stored as an empty text and not as NULL.
    EXPECT_EQ(cell(QStringLiteral("SELECT Description || '/' || DeptCode || '/' || Division FROM CSTCTR "
                                  "WHERE CstCtr = 'ICU'")),
              QStringLiteral("Intensive Care/2/"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Created File Maintenance | Cost Center: ICU")});
    EXPECT_TRUE(column(w->lvwList, 1).contains(QStringLiteral("ICU")));

    // A stored one saved again is "Edited"; no department chosen is the empty text.
    clearLogs();
    ASSERT_TRUE(w->selectCode(QStringLiteral("OLD")));
    w->tabAcct->setCurrentIndex(1);
    // OLD still has ZZ in its row, but no department matches it, so the window holds an empty
    // code. Saving writes what the window holds, and DeptCode goes from ZZ to the empty text.
    EXPECT_EQ(w->departmentCode(), QString());
    ui.expectBox(QStringLiteral("Code updated."));
    click(w->cmdSave);
    EXPECT_EQ(cell(QStringLiteral("SELECT DeptCode FROM CSTCTR WHERE CstCtr = 'OLD'")), QString());
    // The comparison before this one cannot tell NULL from an empty text, as Qt treats a null
    // QString and an empty one as equal. Asking the database for IS NULL settles it: "0" means an
    // empty text is stored.
    EXPECT_EQ(cell(QStringLiteral("SELECT DeptCode IS NULL FROM CSTCTR WHERE CstCtr = 'OLD'")), QStringLiteral("0"));
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Selected Cost Center: OLD"),
                                   QStringLiteral("Edited File Maintenance | Cost Center: OLD")}));

    // An empty description is refused; Cancel logs the code box.
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    type(w->txtCode, QStringLiteral("EMPTY"));
    ui.expectBox(QStringLiteral("Please complete the data before saving."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM CSTCTR WHERE CstCtr = 'EMPTY'")), QStringLiteral("0"));
    clearLogs();
    click(w->cmdCancel);
    // The line carries what stood in the code box, although EMPTY was never stored.
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Ignore changes in File Maintenance | Cost Center: EMPTY")});
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
}

// Takes the delete button through its cases in turn: a center in use, a question answered No, the
// same question answered Yes, and the edit page. Printing and closing follow in the same window.
TEST_F(UnitsWindows, CostCentersDeleteOnlyWhatNothingNamesAndPrintTheirList)
{
    auto w = open<frmBuildCstCtr>();
    clearLogs();
    // The books' lines name LAB.
    ASSERT_TRUE(w->selectCode(QStringLiteral("LAB")));
    // The APDT line of the fixture has LAB as its Dept. The refusal comes in place of the
    // question, so no answer is queued for it.
    ui.expectBox(QStringLiteral("'LAB' is in use and cannot be deleted."));
    click(w->cmdOption[2]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    ASSERT_TRUE(w->selectCode(QStringLiteral("OLD")));
    ui.expectBox(QStringLiteral("Cost center : OLD will be permanently deleted from the list. Are you sure you want to "
                                "do this?"),
                 No);
    click(w->cmdOption[2]);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Cost Center"));
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Critical);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM CSTCTR WHERE CstCtr = 'OLD'")), QStringLiteral("1"));
    // A part of the message is enough for a match; the full wording was checked with the first
    // question.
    ui.expectBox(QStringLiteral("will be permanently deleted"), Yes);
    click(w->cmdOption[2]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM CSTCTR WHERE CstCtr = 'OLD'")), QStringLiteral("0"));
    EXPECT_EQ(column(w->lvwList, 1), (QStringList{"ADM", "LAB"}));
    // Neither the refusal for LAB nor the No for OLD leaves a line. Selecting rows on the list
    // page writes none either: the "Selected" line seen in the test before this one comes when the
    // edit page is opened with the row.
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Deleted File Maintenance | Cost Center : OLD")});

    // On the edit page Delete does nothing.
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[2]);
    // Three boxes have come so far: the refusal for LAB, the question answered No and the question
    // answered Yes. The count staying at three shows that the click on the edit page asked
    // nothing.
    EXPECT_TRUE(ui.boxes().size() == 3u);

    QTemporaryDir program;
    // Reports are looked for in a folder named Reports under the program folder. The link gives
    // the temporary program folder the real report files under that name.
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program.filePath(QStringLiteral("Reports"))));
    modReports::SetProgramFolder(program.path());
    // The viewer is modal, so the click on Print does not return until the dialog is closed. The
    // handler runs inside that click and has to end with reject(), or the test would hang there.
    // The cast rests on the window name given here.
    ui.expectModal(QStringLiteral("frmReportViewer"), [](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Cost Centers"));
        const QString text = v->CRViewer1->document().text();
        EXPECT_TRUE(text.contains(QStringLiteral("Saint Aldric Medical Center")));
        EXPECT_TRUE(text.contains(QStringLiteral("Laboratory")));
        EXPECT_TRUE(text.contains(QStringLiteral("ANCILLIARY SERVICES")));
        d->reject();
    });
    // The edit page is still the current one: printing works from there, while Delete just did
    // nothing.
    click(w->cmdOption[3]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    w->tabAcct->setCurrentIndex(0);
    clearLogs();
    click(w->cmdOption[0]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Close File Maintenance | Cost Center")});
}

// Switching EnableFileDept off takes the department out of the list and the edit page, and it
// changes what is saved. The parameter is set before the window is opened, because SetUp has
// already switched it on.
TEST_F(UnitsWindows, WithoutDepartmentsTheCentersHideTheBoxAndSaveNoDepartment)
{
    setting("EnableFileDept", "N");
    auto w = open<frmBuildCstCtr>();
    EXPECT_TRUE(w->lvwList->isColumnHidden(2));
    EXPECT_FALSE(w->cboDepartment->isVisible());
    EXPECT_FALSE(w->lblDepartment->isVisible());
    // The column is hidden and its texts are empty as well, also for LAB and ADM, whose rows do
    // name departments.
    EXPECT_EQ(column(w->lvwList, 2), (QStringList{"", "", ""}));
    ASSERT_TRUE(w->selectCode(QStringLiteral("LAB")));
    w->tabAcct->setCurrentIndex(1);
    ui.expectBox(QStringLiteral("Code updated."));
    click(w->cmdSave);
    // LAB came with department 1, and saving replaces it with NULL. With departments switched on,
    // a center without one is stored with an empty text instead, so the two cases can be told
    // apart in the table.
    EXPECT_EQ(cell(QStringLiteral("SELECT DeptCode IS NULL FROM CSTCTR WHERE CstCtr = 'LAB'")), QStringLiteral("1"));
}

// ---- Revenue centers ------------------------------------------------------------------------------

TEST_F(UnitsWindows, RevenueCentersAreTypedFromAnEmptyCodeAndSavedWithTheirDepartment)
{
    auto w = open<frmBuildRevenue>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Revenue Centers"));
    EXPECT_EQ(w->lvwList->topLevelItemCount(), 0);
    // No rows: a double click changes nothing.
    emit w->lvwList->itemDoubleClicked(nullptr, 0);
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);

    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    // Unlike the cost centers, Add puts no placeholder here and moves the focus to the code box. A
    // missing code is then refused with the general message about incomplete data.
    EXPECT_EQ(w->txtCode->text(), QString());
    EXPECT_TRUE(w->txtCode->hasFocus());
    w->setDescription(QStringLiteral("Room and Board"));
    ui.expectBox(QStringLiteral("Please complete the data before saving."));
    click(w->cmdSave);
    type(w->txtCode, QStringLiteral("room"));
    ui.expectBox(QStringLiteral("Code updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The coalesce would turn a NULL department into the word NULL. The result ends right after
    // the slash, so DeptCode is stored as an empty text.
    EXPECT_EQ(cell(QStringLiteral("SELECT Description || '/' || coalesce(DeptCode, 'NULL') FROM REVCTR "
                                  "WHERE RevCtr = 'ROOM'")),
              QStringLiteral("Room and Board/"));
    // No clearLogs() was needed before this: opening the window, adding and saving a revenue
    // center have written no log line at all.
    EXPECT_TRUE(logs().isEmpty()) << logs().join(QLatin1Char('\n')).toStdString();

    // The new code is refused once it is held.
    w->tabAcct->setCurrentIndex(1);
    click(w->cmdOption[1]);
    type(w->txtCode, QStringLiteral("ROOM"));
    ui.expectBox(QStringLiteral("'ROOM' already exists."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    click(w->cmdCancel);
    ASSERT_TRUE(w->selectCode(QStringLiteral("ROOM")));
    ui.expectBox(QStringLiteral("Revenue center : ROOM will be permanently deleted"), Yes);
    click(w->cmdOption[2]);
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Revenue Center"));
    // Counts the whole table, so it also shows that the refused second ROOM added no row.
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM REVCTR")), QStringLiteral("0"));
}

// ---- Departments ---------------------------------------------------------------------------------

TEST_F(UnitsWindows, DepartmentsPutBackTheRequiredOnesAndProposeTheNextNumber)
{
    // Of the codes 1, 2 and 3 that the window requires, only 2 is kept here, under a name of its
    // own. Opening the window must add 1 and 3 and leave the name of 2 alone, which makes six rows
    // out of four.
    db.exec(QStringLiteral("DELETE FROM DEPARTMENTS; INSERT INTO DEPARTMENTS (Code, Department) VALUES "
                           "('2', 'Admin (ours)'), ('10', 'Dietary'), ('007', 'Records'), ('X', 'Extra');"));
    auto w = open<frmBuildDept>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Departments"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("Department File"));
    // Sorted by name without regard to case: compared byte by byte, "ANCILLIARY" would come before
    // "Admin", since capital N sorts before small d.
    EXPECT_EQ(column(w->lvwList, 0),
              (QStringList{"Admin (ours)", "ANCILLIARY SERVICES", "Dietary", "Extra", "NURSING SERVICES", "Records"}));
    EXPECT_TRUE(w->optSort[1]->isChecked());
    for (int i : {2, 3, 4})
        EXPECT_FALSE(w->cmdOption[i]->isEnabled());
    // "Code" sorts the codes as text.
    w->optSort[0]->click();
    EXPECT_EQ(column(w->lvwList, 1), (QStringList{"007", "1", "10", "2", "3", "X"}));
    // A double click does nothing; the sorting is offered on the list only.
    emit w->lvwList->itemDoubleClicked(w->lvwList->topLevelItem(0), 0);
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    w->tabAcct->setCurrentIndex(1);
    EXPECT_FALSE(w->fraSorting->isEnabled());

    click(w->cmdOption[1]);
    // The codes on file are 007, 1, 10, 2, 3 and X. The highest number among them is 10, so 11 is
    // proposed; X is no number and does not count. Going by the text order would have made 3 the
    // last number and led to 4.
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("11"));
    EXPECT_TRUE(w->txtCode->hasFocus());
    type(w->txtCode, QStringLiteral("1"));
    // Code 1 is taken although the test did not insert it: the window put it back when it opened.
    ui.expectBox(QStringLiteral("'1' already exists. Please select another code."));
    leaveTo(w->txtDescription);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    type(w->txtCode, QStringLiteral("ph"));
    type(w->txtDescription, QStringLiteral("  O'Neill wing "));
    clearLogs();
    ui.expectBox(QStringLiteral("Code updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->fraSorting->isEnabled());
    // The name is stored exactly as typed, with its blanks at both ends and its apostrophe; only
    // the code was changed to capitals.
    EXPECT_EQ(cell(QStringLiteral("SELECT Department FROM DEPARTMENTS WHERE Code = 'PH'")), QStringLiteral("  O'Neill wing "));
    ASSERT_TRUE(w->selectCode(QStringLiteral("2")));
    w->tabAcct->setCurrentIndex(1);
    ui.expectBox(QStringLiteral("Code updated."));
    click(w->cmdSave);
    // Selecting department 2 and opening the edit page wrote no line here, unlike in the cost
    // center and bank windows.
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Created Build Department: PH"),
                                   QStringLiteral("Edited Build Department: 2")}));
    EXPECT_EQ(cell(QStringLiteral("SELECT Department FROM DEPARTMENTS WHERE Code = '2'")), QStringLiteral("Admin (ours)"));
}

// ---- Banks ----------------------------------------------------------------------------------------

TEST_F(UnitsWindows, BanksListTheirStatusAndSaveANewBankUnderTheIdTheServerGives)
{
    auto w = open<frmBuildBank>();
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("Bank Accounts File"));
    // The list goes by description: Calderon, Gone, Harbor, hence the ids 2, 4, 1. Row 0 is
    // therefore the inactive bank 2, and row 2 the active bank 1.
    EXPECT_EQ(column(w->lvwList, 1), (QStringList{"2", "4", "1"}));
    EXPECT_EQ(column(w->lvwList, 2), (QStringList{"1022", "9999", "1020"}));
    EXPECT_EQ(w->imageKey(0), QStringLiteral("inactive"));
    EXPECT_EQ(w->imageKey(2), QStringLiteral("active"));
    EXPECT_FALSE(w->cmdOption[2]->isEnabled());
    EXPECT_FALSE(w->cmdOption[3]->isEnabled());

    clearLogs();
    ASSERT_TRUE(w->selectCode(QStringLiteral("4")));
    w->tabAcct->setCurrentIndex(1);
    // Account 9999 was taken out of the chart in SetUp, so the title cannot be found and the
    // window shows this text in its place.
    EXPECT_EQ(w->txtGLBankDesc->text(), QStringLiteral("<< Invalid Code >>"));
    EXPECT_TRUE(w->cmdOption[2]->isEnabled());
    ASSERT_TRUE(w->selectCode(QStringLiteral("1")));
    // Bank 1 was selected with the edit page already current, and setting the same tab index again
    // emits no change in Qt. Going by way of the list makes the page open anew with bank 1, which
    // is also when its "Selected" line is written.
    w->tabAcct->setCurrentIndex(0);
    w->tabAcct->setCurrentIndex(1);
    EXPECT_EQ(w->txtGLBankDesc->text(), QStringLiteral("Cash in Bank - Harbor"));
    EXPECT_TRUE(w->chkActive->isChecked());
    EXPECT_EQ(w->txtFileName->text(), QStringLiteral("ChkHarbor.rpt"));
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Selected Bank Acct: 4"), QStringLiteral("Selected Bank Acct: 1")}));

    // Add keeps the check layout of the bank shown.
    click(w->cmdOption[1]);
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("NEW"));
    // The box stays closed to typing because the id is not the user's to choose; it is given when
    // the bank is saved.
    EXPECT_FALSE(w->txtCode->isEnabled());
    EXPECT_EQ(w->txtGLBank->text(), QString());
    EXPECT_EQ(w->txtFileName->text(), QStringLiteral("ChkHarbor.rpt"));
    type(w->txtDescription, QStringLiteral("Harbor Savings - O'Hara Branch"));
    ui.expectBox(QStringLiteral("Please complete the data before saving."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    // A text no account has keeps the focus; the code is taken with its title.
    ui.expectBox(QStringLiteral("Item does not exists."));
    type(w->txtGLBank, QStringLiteral("zz-none"));
    leaveTo(w->chkActive);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->txtGLBank->hasFocus());
    type(w->txtGLBank, QStringLiteral("1020"));
    leaveTo(w->chkActive);
    EXPECT_EQ(w->txtGLBankDesc->text(), QStringLiteral("Cash in Bank - Harbor"));

    // A layout that could lead out of the report folders is not stored.
    w->txtFileName->setText(QStringLiteral("../Other/x.rpt"));
    ui.expectBox(QStringLiteral("check printing file"));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The blanks around the file name are dropped on saving: "ChkBranch.rpt" is what the row
    // holds.
    w->txtFileName->setText(QStringLiteral("  ChkBranch.rpt "));
    clearLogs();
    ui.expectBox(QStringLiteral("Banks updated."));
    click(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    // The highest id was 4, so the new bank gets 5. Its check number starts at 1, and the account
    // is stored as the bare code 1020. No part can be NULL here, or the joined text would be NULL
    // as a whole.
    EXPECT_EQ(cell(QStringLiteral("SELECT Description || '|' || Acct || '|' || Status || '|' || CheckNo || '|' || "
                                  "ChkReportName FROM BANK WHERE BankId = 5")),
              QStringLiteral("Harbor Savings - O'Hara Branch|1020|A|1|ChkBranch.rpt"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Create Bank : 5")});
    EXPECT_TRUE(column(w->lvwList, 1).contains(QStringLiteral("5")));

    // An existing bank saved as it stands, made inactive.
    ASSERT_TRUE(w->selectCode(QStringLiteral("2")));
    w->tabAcct->setCurrentIndex(1);
    EXPECT_FALSE(w->chkActive->isChecked());
    clearLogs();
    ui.expectBox(QStringLiteral("Banks updated."));
    click(w->cmdSave);
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Edit Bank : 2")}));
    EXPECT_EQ(cell(QStringLiteral("SELECT Status FROM BANK WHERE BankId = 2")), QStringLiteral("I"));
}

// Covers the two rows that hold a bank in place, one in CHECKS and one in CDB, and the file dialog
// for the check layout.
TEST_F(UnitsWindows, BanksWithChecksStayAndTheLayoutIsPickedByItsNameAlone)
{
    // The fixture's check already names bank 1. This voucher names bank 2, so the loop further
    // down meets a refusal from either table, and bank 4 alone is free to go.
    db.exec(QStringLiteral("INSERT INTO CDB (CVNo, BankID) VALUES ('CV-1', 2);"));
    QTemporaryDir program;
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program.filePath(QStringLiteral("Reports"))));
    modReports::SetProgramFolder(program.path());
    QTemporaryDir elsewhere;
    {
        // An empty file is enough for the dialog to pick. The block around it closes the file
        // before the dialog is opened.
        QFile own(elsewhere.filePath(QStringLiteral("MyChecks.rpt")));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    }
    auto w = open<frmBuildBank>();
    ASSERT_TRUE(w->selectCode(QStringLiteral("4")));
    w->tabAcct->setCurrentIndex(1);
    w->txtFileName->clear();
    ui.expectModal(QStringLiteral("CommonDialog1"), [&](QDialog *d) {
        auto *f = static_cast<QFileDialog *>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Check file name"));
        // Reports is a link, so one folder can be spelled in two ways. Both sides are resolved to
        // their real path before they are compared.
        EXPECT_EQ(QDir(f->directory()).canonicalPath(), QDir(program.filePath(QStringLiteral("Reports"))).canonicalPath());
        EXPECT_EQ(f->nameFilters(), QStringList{QStringLiteral("*.rpt")});
        // A file of another folder is kept by its name alone.
        f->setDirectory(elsewhere.path());
        // "fileNameEdit" is the name Qt gives the input line of its own file dialog. A native
        // dialog has no such child, and the lookup would return null.
        f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("MyChecks.rpt"));
        d->accept();
    });
    click(w->cmdFileName);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->txtFileName->text(), QStringLiteral("MyChecks.rpt"));

    clearLogs();
    for (const char *used : {"1", "2"}) {
        ASSERT_TRUE(w->selectCode(QString::fromLatin1(used)));
        ui.expectBox(QStringLiteral("Bank Account is already used. Cannot delete Bank Account."));
        // The edit page is still current, and here Delete works from it, unlike for the cost
        // centers. After a successful delete the window goes back to the list.
        click(w->cmdOption[2]);
        EXPECT_TRUE(ui.done()) << used;
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Bank Accounts"));
    }
    ASSERT_TRUE(w->selectCode(QStringLiteral("4")));
    ui.expectBox(QStringLiteral("Are you sure you want to delete this Bank Account?"), Yes);
    click(w->cmdOption[2]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM BANK WHERE BankId = 4")), QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM BANK")), QStringLiteral("2"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Delete File Maintenance | Bank: 4")});
}

// ---- Petty cash ----------------------------------------------------------------------------------

TEST_F(UnitsWindows, PettyCashNumbersItsCodesAndSavesOrUpdates)
{
    {
        // With no funds on file the first number is 1, and the grid still shows one row. The block
        // destroys this window before rows are inserted, so the next one reads them on opening.
        auto w = open<frmBuildPCFundings>();
        EXPECT_EQ(w->txtCode->text(), QStringLiteral("1"));
        EXPECT_EQ(w->grid->rowCount(), 1);
        EXPECT_EQ(w->grid->columnCount(), 4);
    }
    db.exec(QStringLiteral("INSERT INTO PC_FundCodes (code, description, oTaxacct) VALUES "
                           "('10', 'TEN', '2110'), ('2', 'TWO', ''), ('1', 'ONE', '1020');"));
    auto w = open<frmBuildPCFundings>();
    // Reads the codes from column 1, top to bottom. It counts on an item in that cell and is
    // called only while funds are on file.
    auto codes = [&] {
        QStringList out;
        for (int r = 0; r < w->grid->rowCount(); ++r)
            out << w->grid->item(r, 1)->text();
        return out;
    };
    // The rows went in as 10, 2, 1 and are listed by number. Sorted as text, 10 would stand before
    // 2. The next code is likewise taken from the number: 10 gives 11.
    EXPECT_EQ(codes(), (QStringList{"1", "2", "10"}));
    EXPECT_EQ(w->grid->horizontalHeaderItem(3)->text(), QStringLiteral("Output Code"));
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("11"));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Save"));

    type(w->txtDesc, QStringLiteral(" o'brien fund "));
    EXPECT_EQ(w->txtDesc->text(), QStringLiteral(" O'BRIEN FUND "));
    type(w->txtOTax, QStringLiteral("2110"));
    leaveTo(w->txtDesc);
    QApplication::processEvents();
    // On leaving the box, the typed code is looked up and the box then shows code and title
    // together. The bare code is kept apart in accountCode(), and that is what gets saved.
    EXPECT_EQ(w->accountCode(), QStringLiteral("2110"));
    EXPECT_EQ(w->txtOTax->text(), QStringLiteral("2110 - Output VAT"));
    // An emptied account box brings the account back.
    type(w->txtOTax, QString());
    leaveTo(w->txtDesc);
    QApplication::processEvents();
    EXPECT_EQ(w->accountCode(), QStringLiteral("2110"));
    EXPECT_EQ(w->txtOTax->text(), QStringLiteral("2110 - Output VAT"));
    clearLogs();
    click(w->Command1);
    // The blanks still seen in the box are trimmed on saving, and the account goes in as 2110
    // without its title.
    EXPECT_EQ(cell(QStringLiteral("SELECT description || '|' || oTaxacct FROM PC_FundCodes WHERE code = '11'")),
              QStringLiteral("O'BRIEN FUND|2110"));
    EXPECT_EQ(codes(), (QStringList{"1", "2", "10", "11"}));
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("12"));
    EXPECT_EQ(w->accountCode(), QString());

    // Rows count from 0 and the codes now stand as 1, 2, 10, 11, so row 1 is fund 2. Loading it
    // turns the button into Update, and the next click changes that row and adds none.
    w->grid_DblClick(1);
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Update"));
    type(w->txtDesc, QStringLiteral("two changed"));
    click(w->Command1);
    EXPECT_EQ(cell(QStringLiteral("SELECT description FROM PC_FundCodes WHERE code = '2'")), QStringLiteral("TWO CHANGED"));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Save"));
    click(w->cmdCancel);
    // The cancelled code is 12: after the update the window had gone back to a new entry with the
    // next free number. Loading fund 2 into the boxes wrote no line of its own.
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Created File Maintenance | Petty Cash: 11"),
                                   QStringLiteral("Edited File Maintenance | Petty Cash: 2"),
                                   QStringLiteral("Ignore changes in File Maintenance | Petty Cash: 12")}));
    // This window saves and updates without a message, where the others confirm with a box.
    EXPECT_TRUE(ui.boxes().empty());
}

// ---- The main window ------------------------------------------------------------------------------

TEST(UnitsMainWindow, TheItemsOpenTheirWindowsAndLogWhenTheyClose)
{
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    db.exec(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('EnableFileDept', 'Y'), "
                           "('EnableBuildPC', 'Y');"
                           "INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'CC', 1);"));
    // Parameters and access rights are loaded only after their rows have been inserted, and both
    // before the main window is built.
    module1::Parameters().LoadParameters(module1::Client);
    clsUserAccess access;
    access.LoadSettings(QStringLiteral("TESTER"));
    module1::UserAccess = &access;
    module1::CurrentUser = nullptr;
    auto logged = [&](const QString &log) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {log}).toInt();
    };
    {
        frmMain main;
        // The window lives on the stack, so Qt must not delete it when it closes.
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        main.show();
        QApplication::processEvents();
        struct Item {
            const char *item, *window, *log;
        };
        // The first two item names are easily mixed up: mnuFileDepartment opens the cost centers
        // and mnuFileDept the departments. The log texts differ from one another, so each can be
        // counted on its own.
        const Item items[] = {
            {"mnuFileDepartment", "frmBuildCstCtr", "Open File Maintenance | Cost Centers"},
            {"mnuFileDept", "frmBuildDept", "Open File Maintenance | Department"},
            {"mnuFileBank", "frmBuildBank", "Open File Maintenance | Bank Accounts"},
            {"mnuPCmaitenance", "frmBuildPCFundings", "Open File Maintenance Petty Cash"},
        };
        for (const Item &it : items) {
            SCOPED_TRACE(it.item);
            QAction *a = main.menuItem(QString::fromLatin1(it.item));
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->isVisible());
            EXPECT_TRUE(a->isEnabled());
            const QString log = QString::fromLatin1(it.log);
            // The handler runs inside trigger(), while the window is open. It finds no log line
            // yet, and the count after trigger() finds one, which places the writing after the
            // close.
            ui.expectModal(QString::fromLatin1(it.window), [&](QDialog *d) {
                // The demo books list their rows; the line comes after the close.
                if (auto *fm = qobject_cast<FileMaintenanceWindow *>(d))
                    EXPECT_GT(fm->lvwList->topLevelItemCount(), 0);
                else
                    EXPECT_EQ(static_cast<frmBuildPCFundings *>(d)->grid->rowCount(), 2);
                EXPECT_EQ(logged(log), 0);
                d->close();
            });
            a->trigger();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(logged(log), 1);
        }
        // The revenue centers' item stays hidden; its command opens the window.
        ui.expectModal(QStringLiteral("frmBuildRevenue"), [](QDialog *d) {
            EXPECT_EQ(static_cast<FileMaintenanceWindow *>(d)->lvwList->topLevelItemCount(), 4);
            d->close();
        });
        EXPECT_TRUE(orl::forms::openWindow(QStringLiteral("frmBuildRevenue")));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

        // Without "CC" the cost centers are refused wherever they are opened from.
        db.exec(QStringLiteral("UPDATE ACCESS SET CanAccess = 0 WHERE UserID = 'TESTER' AND AccessID = 'CC';"));
        // The access object works from what it loaded, so the changed row takes effect only after
        // loading again.
        access.LoadSettings(QStringLiteral("TESTER"));
        ui.expectBox(QStringLiteral("no access to the Cost Centers"));
        EXPECT_FALSE(orl::forms::openWindow(QStringLiteral("frmBuildCstCtr")));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // The access object is a local of this test, so the global pointer to it is cleared before it
    // goes.
    module1::UserAccess = nullptr;
}

} // namespace orltest_test_units_windows
