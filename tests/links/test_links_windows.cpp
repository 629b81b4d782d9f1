// The inventory and fixed-asset link windows as a person uses them: the
// inventory locations with and without their accounts, the classifications,
// the location-classification pairs and their purchase-account dialog, the
// fixed-asset categories, major categories, departments or sections and
// suppliers, their searches and sorts, and the main window's items.
#include "controls/SearchListing.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "links/clsInvLink.h"
#include "links/frmBuildFixedAssetCategory.h"
#include "links/frmBuildFixedAssetDepartment.h"
#include "links/frmBuildInvClass.h"
#include "links/frmBuildInvClassMatrix.h"
#include "links/frmBuildInvLocation.h"
#include "links/frmBuildSupplierFA.h"
#include "links/frmSetInvClassPurchase.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Render.h"
#include "platform/report/ReportViewPane.h"
#include "records/CodeField.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/Keys.h"
#include "support/Screens.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace orltest_test_links_windows {

// Fixture for windows driven by real keys and clicks against a test database. GoogleTest builds a
// new fixture for each test, so db and ui start afresh, but the module1 globals, the program
// folder and the forms backend outlive a test. SetUp and TearDown therefore put those back by
// hand. The usual order in a test is to write the settings, open the window, queue the expected
// box or dialog on ui, and only then send the key or click that raises it.
class LinksWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The forms layer keeps a pointer to this fixture's ui, so it has to be set before a
        // window can raise a box, and taken back in TearDown before ui is destroyed.
        orl::forms::setBackend(&ui);
        module1::ResetGlobalVariables();
        // The same user code whose rights the access tests load and whose LINK7 row they delete.
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::CurrentReport.reset();
        // Settings that keep their last load are set for every test.
        setting("ISINVENTORYBASEDONLOCATION", QStringLiteral("N"));
        // With both settings at "N" the location window hides its account columns. A test that
        // needs them sets the location setting to "Y" before it opens the window.
        setting("ISINVENTORYBASEDONCLASSIFICATION", QStringLiteral("N"));
        // Comes last so that the log starts empty: many tests compare the whole of logs() with a
        // single line, and a line left from the setup would break them.
        clearLogs();
    }
    void TearDown() override
    {
        module1::CurrentReport.reset();
        // The report tests point this at a QTemporaryDir that is local to the test and already
        // deleted by now, so the path must not carry over to the next test.
        modReports::SetProgramFolder(QString());
        orl::forms::setBackend(nullptr);
    }
    // Deleting before inserting leaves exactly one row for the code, whether or not the demo data
    // already had one. Call it before opening the window that reads the setting.
    void setting(const char *code, const QString &value)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), value});
        // The program asks the loaded parameters object, not the table, so without this reload the
        // new row would go unnoticed.
        module1::Parameters().LoadParameters(module1::Client);
    }
    // Gives the log's lines from the lowest LogID to the highest, so last() is the newest line and
    // an empty log gives an empty list.
    QStringList logs()
    {
        QStringList out;
        orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT Activity FROM tbUserLogs ORDER BY LogID"));
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Activity"));
        return out;
    }
    // Called in the middle of a test before a save that must be refused, so that an empty logs()
    // afterwards shows that the refusal wrote nothing.
    void clearLogs() { db.cn().Execute(QStringLiteral("DELETE FROM tbUserLogs")); }
    // Reads one value as text. Many queries join columns with ||, which gives NULL as soon as one
    // part is NULL. Where a query has no COALESCE, a match therefore also shows that the blank
    // columns hold empty strings and not NULL.
    QString cell(const QString &sql, const QVariantList &params = {}) { return db.scalar(sql, params); }
    // Reads one column from top to bottom, so a comparison checks the order of the rows as well as
    // their content.
    static QStringList column(const QTreeWidget *list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // Gives an empty string when no row is selected, which is how a search that finds nothing is
    // expected in the search cases.
    static QString selected(const MasterList *list, int c = 0)
    {
        const QTreeWidgetItem *row = list->selectedRow();
        return row ? row->text(c) : QString();
    }
    // Finds the row by typing its beginning, goes down to the list and opens it with Enter.
    static void openByKeys(LinkWindow &w, const QString &search)
    {
        // The typing alone has to select the row, because the Down and Enter that follow do not
        // name one.
        orltest::typeInto(w.txtSearch, search);
        QTest::keyClick(w.txtSearch, Qt::Key_Down);
        // Lets the move of focus settle before it is checked.
        QApplication::processEvents();
        // keyClick delivers to the widget it is given even without the focus, so only this check
        // shows that Down really went from the search box to the list. On failure it names the
        // widget that has the focus instead.
        EXPECT_TRUE(w.lvwList->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none")) << " active " << w.isActiveWindow() << " rows " << w.lvwList->topLevelItemCount();
        // Opens whichever row the search selected. Nothing here checks that the edit tab came up,
        // so callers that depend on it test currentIndex themselves.
        QTest::keyClick(w.lvwList, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Empties the box as a person does: everything selected, then Delete.
    static void erase(QLineEdit *box)
    {
        box->setFocus();
        box->selectAll();
        // A key press counts as an edit by the user, whereas clear() would not send QLineEdit's
        // textEdited signal.
        QTest::keyClick(box, Qt::Key_Delete);
    }
    // Enters a code and leaves the box, which is the moment the code is looked up. A message or
    // listing that the code will raise must be queued on ui before this call.
    static void typeAndTab(QLineEdit *box, const QString &text)
    {
        // Typing an empty string would press no key and leave the former code in place, so a blank
        // has to be made by erasing.
        if (text.isEmpty())
            erase(box);
        else
            orltest::typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Queues the answer to an account listing: find the row with this code, select it and press
    // Select. It does nothing by itself, so it must come before the action that opens the listing.
    void expectPick(const QString &code)
    {
        // The code is captured by value because the handler runs later, when this method has
        // already returned and its reference argument may be gone.
        ui.expectModal(QStringLiteral("frmSearchAcct"), [code](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            // Runs the event loop for a moment before the rows are read.
            QTest::qWait(10);
            // Row 0 is skipped and the code is compared with column 2. The first match is taken.
            for (int r = 1; r < s->gridRows(); ++r)
                if (s->cell(r, 2) == code) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    // Leaves at once, since running on would report the code as missing and press
                    // Cancel after a successful pick.
                    return;
                }
            ADD_FAILURE() << "not listed: " << code.toStdString();
            // The listing is modal, so it has to be closed even on failure, or the test would wait
            // in it.
            s->cmdCancel->click();
        });
    }

    // Declared before ui, so it is built first and destroyed last.
    orltest::TestDb db{true};
    // Holds the boxes and dialogs a test expects. done() tells whether they have all come up, and
    // pending() names what is still awaited.
    orltest::UiDriver ui;
};

// ---- Inventory locations -------------------------------------------------------------------------

TEST_F(LinksWindows, InventoryLocationWithItsAccountsSavesAllNineValuesAndTheirLogLine)
{
    // Has to be set before the window opens; the test without accounts below opens the same window
    // under "N" and finds these columns hidden.
    setting("ISINVENTORYBASEDONLOCATION", QStringLiteral("Y"));
    auto w = orltest::openActive<frmBuildInvLocation>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Inventory Location"));
    EXPECT_EQ(w->lvwList->headerItem()->text(8), QStringLiteral("Free Goods"));
    // Columns 4 to 10 are the seven accounts, as many as the account codes in the log line further
    // down.
    for (int c = 4; c < 11; ++c)
        EXPECT_FALSE(w->lvwList->isColumnHidden(c)) << c;
    EXPECT_EQ(column(w->lvwList, 0), (QStringList{"CS", "LB", "PH"}));
    // The laboratory, in the middle, starts without an expense account. The save below turns this
    // blank into 6310.
    EXPECT_EQ(column(w->lvwList, 6), (QStringList{"6110", "", "6210"}));   // Expense
    EXPECT_TRUE(w->expense->isShown());

    // The match is on the name LABORATORY, since the code LB does not contain this text.
    openByKeys(*w, QStringLiteral("labor"));
    // The rest of the test works on the edit tab, so it stops here if the row did not open.
    ASSERT_EQ(w->tabAcct->currentIndex(), 1);
    // Close is disabled while a link is being edited and comes back once the save returns to the
    // list.
    EXPECT_FALSE(w->cmdClose()->isEnabled());
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("LB"));
    EXPECT_EQ(w->txtDescription->text(), QStringLiteral("LABORATORY"));
    EXPECT_EQ(w->cstCtr->description->text(), QStringLiteral("Laboratory"));
    EXPECT_EQ(w->purchase->code(), QStringLiteral("1220"));
    EXPECT_EQ(w->purchase->description->text(), QStringLiteral("Inventory - Laboratory Reagents"));
    // Comparing the whole log shows that opening the row wrote this line and nothing more.
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Selected Inventory Location: LB")});

    // A code that is no account keeps the focus and does not save; a title's
    // beginning lists, and the click on Save that left the box saves the
    // account picked there.
    ui.expectBox(QStringLiteral("Item does not exists."));
    typeAndTab(w->expense->box, QStringLiteral("9999"));
    EXPECT_TRUE(w->expense->box->hasFocus());
    // The box still holds 9999, so the click on Save raises the same message a second time and the
    // save does not go through.
    ui.expectBox(QStringLiteral("Item does not exists."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // COALESCE turns a stored NULL into the word null, so the result can be told apart from an
    // empty string and from a missing row.
    EXPECT_EQ(cell(QStringLiteral("SELECT COALESCE(GLCODE, 'null') FROM CSTCTRLOCATION WHERE LocationID = 'LB'")),
              QStringLiteral("null"));
    // Focus checks only hold in the active window, and a message or dialog may have taken the
    // activation, so it is claimed back first.
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    orltest::typeInto(w->expense->box, QStringLiteral("Laboratory R"));
    // Queued before the click on Save, because it is that click, by taking the focus from the box,
    // that opens the listing.
    expectPick(QStringLiteral("6310"));
    // Comes second in the queue: first the pick from the listing, then the message of the save
    // that continues after it.
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Information);
    // The window is active again once the listing has gone, as under a person's click.
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));

    // Only GLCODE was typed. LAB, 1220 and 1310 are the values stored before, and the closing
    // slash is followed by the blank retail code.
    EXPECT_EQ(cell(QStringLiteral("SELECT CstCtr || '/' || GLCODE || '/' || PurchaseCode || '/' || InputTaxCode || '/' "
                                  "|| COALESCE(RetailCode, '') FROM CSTCTRLOCATION WHERE LocationID = 'LB'")),
              QStringLiteral("LAB/6310/1220/1310/"));
    // The line names the center and all seven accounts, and a blank one keeps its label with
    // nothing after it.
    EXPECT_EQ(logs().last(), QStringLiteral("Edited File Maintenance | Inv Location: LB | Cost Center: LAB | Expense "
                                            "Code: 6310 | Free Goods Code:  | Donation Code:  | Purchase Code: 1220 | "
                                            "Cost Code:  | Input Tax Code: 1310 | Retail Code: "));
    // Back on the list, the saved row selected by its key, the boxes empty.
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    EXPECT_EQ(selected(w->lvwList), QStringLiteral("LB"));
    EXPECT_EQ(w->txtSearch->text(), QString());
    EXPECT_TRUE(w->cmdClose()->isEnabled());
    EXPECT_TRUE(w->txtCode->text().isEmpty());
    EXPECT_TRUE(w->expense->code().isEmpty());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // Read from the list after the save, which shows that the window reloaded its rows and did not
    // just go back to the tab.
    EXPECT_EQ(column(w->lvwList, 6), (QStringList{"6110", "6310", "6210"}));

    // A location with no link row yet is created; Cancel reloads the list.
    db.exec(QStringLiteral("INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('RX', 'X-RAY ROOM');"));
    // RX was added behind the open window, so its list does not know it yet. Going to the edit tab
    // and pressing Cancel is the way to make it read the table again.
    w->tabAcct->setCurrentIndex(1);
    orltest::clickOn(w->cmdCancel);
    // Typed in small letters while the name is stored in capitals, so the search has to ignore
    // case.
    openByKeys(*w, QStringLiteral("x-ray"));
    // RAD is an exact cost center, so the Tab raises nothing and this expectation waits for the
    // Save.
    ui.expectBox(QStringLiteral("Code updated."));
    typeAndTab(w->cstCtr->box, QStringLiteral("RAD"));
    EXPECT_EQ(w->cstCtr->description->text(), QStringLiteral("Radiology"));
    orltest::clickOn(w->cmdSave);
    // "Created" where LB gave "Edited", because RX had no link row before. The beginning of the
    // line is enough, as its accounts are not the point here.
    EXPECT_TRUE(logs().last().startsWith(QStringLiteral("Created File Maintenance | Inv Location: RX | Cost Center: RAD")));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM CSTCTRLOCATION WHERE LocationID = 'RX'")), QStringLiteral("1"));

    // Each tab is drawn under its own name, so the one that is to be checked has to be in front.
    orltest::expectDrawn(w.get(), QStringLiteral("frmBuildInvLocation"));
    w->tabAcct->setCurrentIndex(1);
    orltest::expectDrawn(w.get(), QStringLiteral("frmBuildInvLocation_Edit"));
    w->tabAcct->setCurrentIndex(0);
    // Esc closes from the list.
    QTest::keyClick(w->lvwList, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// Goes through the kinds of code field on the pharmacy's link: the cost center, an account with
// its full listing, and the master accounts. It ends with Cancel, so the stored row must come out
// as it went in.
TEST_F(LinksWindows, CodeFieldsBrowseAndCheckAsTheirKindSays)
{
    setting("ISINVENTORYBASEDONLOCATION", QStringLiteral("Y"));
    auto w = orltest::openActive<frmBuildInvLocation>();
    openByKeys(*w, QStringLiteral("pharm"));
    // The cost center's "..." takes an exact code at once, without a listing.
    orltest::typeInto(w->cstCtr->box, QStringLiteral("LAB"));
    // No listing is queued here, because LAB is a complete cost center code and is taken directly.
    orltest::clickOn(w->cstCtr->button);
    EXPECT_EQ(w->cstCtr->description->text(), QStringLiteral("Laboratory"));
    // An account's "..." lists every account whatever the box holds; leaving it changes nothing.
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Account Codes"));
        // The purchase box holds 1200 at this point, so empty criteria show that its content is
        // not used to narrow the list.
        EXPECT_TRUE(s->Criteria.isEmpty());
        QTest::qWait(10);
        s->cmdCancel->click();
    });
    orltest::clickOn(w->purchase->button);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Cancelling the listing leaves both the code and its title as they were.
    EXPECT_EQ(w->purchase->code(), QStringLiteral("1200"));
    EXPECT_EQ(w->purchase->description->text(), QStringLiteral("Inventory - Medicines"));
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));

    // "MAS" lists the master accounts; the pick shows its title, and the
    // Tab that opened the listing goes on.
    orltest::typeInto(w->retail->box, QStringLiteral("MAS"));
    // Queued before the Tab further down, which is what opens the listing.
    ui.expectModal(QStringLiteral("frmSearchAcct"), [](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        // expectPick does not look at the caption, so the pick is written out here in order to
        // check it too.
        EXPECT_EQ(s->SearchCaption, QStringLiteral("Account Codes Master"));
        QTest::qWait(10);
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == QStringLiteral("4000")) {
                s->setCurrentRow(r);
                s->cmdSelect->click();
                return;
            }
        ADD_FAILURE() << "4000 not listed";
        s->cmdCancel->click();
    });
    QTest::keyClick(w->retail->box, Qt::Key_Tab);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->retail->code(), QStringLiteral("4000"));
    EXPECT_EQ(w->retail->description->text(), QStringLiteral("REVENUE FROM HOSPITAL SERVICES"));
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The focus has left the box, so the listing did not swallow the Tab that opened it.
    EXPECT_NE(w->focusWidget(), w->retail->box);

    // An emptied box is not looked up and keeps the former title.
    orltest::typeInto(w->purchase->box, QStringLiteral("x"));
    // The letter is typed and taken back, so the box becomes empty through edits by the user.
    QTest::keyClick(w->purchase->box, Qt::Key_Backspace);
    QTest::keyClick(w->purchase->box, Qt::Key_Tab);
    EXPECT_TRUE(ui.done());
    EXPECT_EQ(w->purchase->description->text(), QStringLiteral("Inventory - Medicines"));
    // Cancel checks nothing, even with a code that is no account in the box.
    orltest::typeInto(w->cost->box, QStringLiteral("9999"));
    // The box holds 9999 and loses the focus, just as it would on Save, yet no "Item does not
    // exists." is queued, because Cancel must not raise it.
    orltest::clickOn(w->cmdCancel);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->tabAcct->currentIndex(), 0);
    // The cost center was changed to LAB on the screen but never saved, so PHA is still stored.
    EXPECT_EQ(cell(QStringLiteral("SELECT CstCtr || '/' || PurchaseCode FROM CSTCTRLOCATION WHERE LocationID = 'PH'")),
              QStringLiteral("PHA/1200"));
}

// Under "N", as SetUp leaves it, the accounts are neither shown nor written. The save may change
// only the cost center and must not blank accounts that the user could not see.
TEST_F(LinksWindows, InventoryLocationWithoutItsAccountsKeepsTheStoredAccounts)
{
    auto w = orltest::openActive<frmBuildInvLocation>();
    for (int c = 4; c < 11; ++c)
        EXPECT_TRUE(w->lvwList->isColumnHidden(c)) << c;
    // The column is empty although CS has 6110 stored, as the query at the end shows, so the
    // accounts are not read into the hidden columns either.
    EXPECT_EQ(column(w->lvwList, 6), (QStringList{"", "", ""}));
    openByKeys(*w, QStringLiteral("central"));
    EXPECT_FALSE(w->expense->isShown());
    EXPECT_FALSE(w->inputTax->box->isVisible());
    EXPECT_TRUE(w->cstCtr->box->isVisible());
    // Esc does nothing while the edit tab is in front.
    QTest::keyClick(w->cstCtr->box, Qt::Key_Escape);
    // In the first test Esc closed the same window, but from the list.
    EXPECT_TRUE(w->isVisible());
    typeAndTab(w->cstCtr->box, QStringLiteral("LAB"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Only PHA-style center data changes here: LAB is new, and the five accounts after it are the
    // stored ones. Without COALESCE, one account set to NULL would make the whole text NULL and
    // fail the comparison.
    EXPECT_EQ(cell(QStringLiteral("SELECT CstCtr || '/' || GLCODE || '/' || COSTCODE || '/' || RetailCode || '/' || "
                                  "PurchaseCode || '/' || InputTaxCode FROM CSTCTRLOCATION WHERE LocationID = 'CS'")),
              QStringLiteral("LAB/6110/6110/4021/1210/1310"));
    // The log reports what the window held, so all seven accounts are blank here although the
    // table still has them.
    EXPECT_EQ(logs().last(), QStringLiteral("Edited File Maintenance | Inv Location: CS | Cost Center: LAB | Expense "
                                            "Code:  | Free Goods Code:  | Donation Code:  | Purchase Code:  | Cost "
                                            "Code:  | Input Tax Code:  | Retail Code: "));
}

// The link and its log line must be saved together or not at all. The log procedure is replaced by
// one that throws, and the link row must then still hold its former cost center.
TEST_F(LinksWindows, AFailingLogLineLeavesTheLinkAsItWas)
{
    const QString name = QStringLiteral("sp_SaveUserLogs");
    // The replacement has to call the former procedure, which is only known once replaceProcedure
    // has returned it. Both therefore share this pointer, which is empty at first and filled by
    // the assignment.
    auto previous = std::make_shared<orl::db::Procedure>();
    *previous = orl::db::Registry::replaceProcedure(name, [previous](orl::db::Connection &cn, const orl::db::Args &a) {
        // Only the line of a location save fails. The "Selected Inventory Location" line does not
        // contain this text, so the row can still be opened.
        if (a.text(2).contains(QStringLiteral("File Maintenance | Inv Location")))
            throw orl::AppError(50000, QStringLiteral("SQLite"), QStringLiteral("The log is full."));
        return (*previous)(cn, a);
    });
    // The registry outlives the test, so the former procedure is put back by a destructor, which
    // also runs when an assertion ends the test early.
    struct Restore {
        QString name;
        std::shared_ptr<orl::db::Procedure> previous;
        ~Restore() { orl::db::Registry::replaceProcedure(name, *previous); }
    } restore{name, previous};
    {
        // The inner block destroys the window before the stored value is read and before the
        // procedure is put back.
        auto w = orltest::openActive<frmBuildInvLocation>();
        openByKeys(*w, QStringLiteral("pharm"));
        typeAndTab(w->cstCtr->box, QStringLiteral("ADM"));
        ui.expectBox(QStringLiteral("Error: The log is full."));
        orltest::clickOn(w->cmdSave);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().back().title, QStringLiteral("SaveBuildInvLocLog Error"));
        EXPECT_FALSE(ui.programEnded());
        // The edit tab stays in front with ADM still typed, so the user can try the save again
        // without entering it anew.
        EXPECT_EQ(w->tabAcct->currentIndex(), 1);
        EXPECT_EQ(w->cstCtr->code(), QStringLiteral("ADM"));
    }
    // PHA shows that the change to the link was undone when the log line failed.
    EXPECT_EQ(cell(QStringLiteral("SELECT CstCtr FROM CSTCTRLOCATION WHERE LocationID = 'PH'")), QStringLiteral("PHA"));
}

// Prints from the location window and reads the text of the viewer's document, which must hold a
// location, a classification and a cost center name.
TEST_F(LinksWindows, InventoryLocationPrintsTheLinksOfLocationsAndClassifications)
{
    // The report files are looked for in a folder named Reports under the program folder, so a
    // temporary folder is given a link of that name to the real ones. TearDown clears the setting
    // again.
    QTemporaryDir program;
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program.filePath(QStringLiteral("Reports"))));
    modReports::SetProgramFolder(program.path());
    auto w = orltest::openActive<frmBuildInvLocation>();
    ui.expectModal(QStringLiteral("frmReportViewer"), [](QDialog *d) {
        auto *v = static_cast<frmReportViewer *>(d);
        const QString text = v->CRViewer1->document().text();
        EXPECT_TRUE(text.contains(QStringLiteral("CENTRAL SUPPLY"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("MEDICINES")));
        EXPECT_TRUE(text.contains(QStringLiteral("Pharmacy")));
        // The viewer is modal, so the handler has to close it or the click on Print would never
        // return.
        d->reject();
    });
    orltest::clickOn(w->cmdPrint());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // No row was opened, so the printing line stands alone.
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Printed report : ReportInvClassLocation.rpt")});
    EXPECT_TRUE(w->isVisible());
}

// Blanks around the ID and its case do not matter: "  PH " and "ph" both give PHARMACY. An unknown
// ID, an empty one and a location whose name is NULL all give an empty string, so the caller
// cannot tell these three apart.
TEST_F(LinksWindows, TheLocationLookupAnswersANameForAnIDWithBlanksAround)
{
    db.exec(QStringLiteral("INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES ('NL', NULL);"));
    clsInvLink link;
    // Preset so that a lookup that overwrote the object's own fields would show.
    link.Code = QStringLiteral("kept");
    const std::pair<const char *, const char *> cases[] = {
        {"PH", "PHARMACY"}, {"  PH ", "PHARMACY"}, {"ph", "PHARMACY"}, {"ZZ", ""}, {"NL", ""}, {"", ""}};
    for (const auto &[id, name] : cases)
        EXPECT_EQ(link.SearchInvLoc(QString::fromLatin1(id)), QString::fromLatin1(name)) << id;
    EXPECT_EQ(link.Code, QStringLiteral("kept"));
    // Stays false although the first three cases found a name, so Found says nothing about the
    // result of this lookup.
    EXPECT_FALSE(link.Found);
}

// ---- Searches and sorts ----------------------------------------------------------------------------

TEST_F(LinksWindows, EachWindowSearchesAndSortsItsOwnWay)
{
    // An empty value makes the department window list departments, which the search for D-LAB
    // below depends on.
    setting("FIXEDASSETCSTCTR", QString());
    // One search in one window. The window comes from a function, because the classes differ and
    // only their common base LinkWindow can be held by the loop.
    struct Case {
        const char *window;
        std::function<std::unique_ptr<LinkWindow>()> open;
        const char *search;
        const char *selects;   // the key column's text of the row selected, "" for none
        // The inventory windows have their code in column 0, the fixed-asset windows have the name
        // there and the code in column 1.
        int keyColumn;
    };
    // The argument is a null pointer that is never followed. Only its type is used, to tell
    // openActive which window class to build.
    auto make = [](auto *tag) {
        using W = std::remove_pointer_t<decltype(tag)>;
        return []() -> std::unique_ptr<LinkWindow> { return orltest::openActive<W>(); };
    };
    // The rules differ by window. In the location list "a" occurs in CENTRAL SUPPLY, LABORATORY
    // and PHARMACY, and the last of them, PH, is selected. In the classification list " s" loses
    // its blank and goes to the first match, SUP.
    const Case cases[] = {
        // Names that contain the text, the last in the list's order.
        {"location", make((frmBuildInvLocation *)nullptr), "a", "PH", 0},
        {"location", make((frmBuildInvLocation *)nullptr), "supp", "CS", 0},
        {"location", make((frmBuildInvLocation *)nullptr), "zzz", "", 0},
        // Codes or names that begin with the text, the first; nothing found keeps the selection.
        {"classification", make((frmBuildInvClass *)nullptr), " s", "SUP", 0},
        // Typed letter by letter: "m" finds MED, which stays when "medi" finds nothing.
        {"classification", make((frmBuildInvClass *)nullptr), "medicines", "MED", 0},
        {"matrix", make((frmBuildInvClassMatrix *)nullptr), "l", "LB", 0},
        {"category", make((frmBuildFixedAssetCategory *)nullptr), "off", "OFF", 1},
        {"major category", make((frmBuildFixedAssetMajorCategory *)nullptr), "bui", "BLD", 1},
        {"department", make((frmBuildFixedAssetDepartment *)nullptr), "LAB", "D-LAB", 1},
        {"supplier", make((frmBuildSupplierFA *)nullptr), "city", "FA02", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " / " + c.search);
        // A new window for each case, so that the sort order and selection of one search do not
        // reach the next.
        std::unique_ptr<LinkWindow> w = c.open();
        orltest::typeInto(w->txtSearch, QString::fromLatin1(c.search));
        EXPECT_EQ(selected(w->lvwList, c.keyColumn), QString::fromLatin1(c.selects));
        // The first header click sorts descending, the next ascending, another column descending.
        const QStringList ascending = column(w->lvwList, 0);
        QHeaderView *h = w->lvwList->header();
        const auto clickHeader = [h](int section) {
            // Mouse events of a header go to its viewport, and the click lands five pixels inside
            // the section's left edge, wherever that section starts.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(section) + 5, 5));
        };
        clickHeader(0);
        // Only the texts of the column are compared, so equal texts, such as the three rows of
        // each location in the pairs list, do not disturb the mirrored order.
        QStringList reversed = ascending;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(column(w->lvwList, 0), reversed);
        clickHeader(0);
        EXPECT_EQ(column(w->lvwList, 0), ascending);
        clickHeader(1);
        // The texts of column 1 are not compared. The list's own sort column and direction show
        // that a newly clicked column starts descending.
        EXPECT_EQ(w->lvwList->sortColumn(), 1);
        EXPECT_TRUE(w->lvwList->sortDescending());
    }
}

// ---- Later saves ---------------------------------------------------------------------------------

// Two workstations edit the same link: the later save never silently
// replaces the earlier one. The older copy is refused, its window keeps what
// was typed, and the link opened again in it saves.
TEST_F(LinksWindows, AnOlderCopyOfALinkIsRefused)
{
    // The departments row below looks for S-HEM, which is a section.
    setting("FIXEDASSETCSTCTR", QStringLiteral("SEC"));   // the sections are listed
    // One kind of link: how to find its row, how the refusal names it, what a good save says, and
    // the query that reads the stored value. A pair is named by both of its keys, as in "PH /
    // MED".
    struct Row {
        const char *name, *search, *shown, *saved, *query;
        // For the locations the order runs so: B saves RAD, A's LAB is refused, A opens the link
        // again and saves LAB, and then saves ADM.
        const char *values[3];   // B's, then A's refused and saved again, then A's next save
        std::function<std::unique_ptr<LinkWindow>()> make;
        std::function<CodeField *(LinkWindow *)> field;
    };
    auto make = [](auto *tag) {
        using W = std::remove_pointer_t<decltype(tag)>;
        return []() -> std::unique_ptr<LinkWindow> { return orltest::openActive<W>(); };
    };
    // Turns a pointer to a member, such as cstCtr of the location window, into a function that
    // finds that field in any LinkWindow. The cast is unchecked, so the class given here must fit
    // the window. The major-category row names frmBuildFixedAssetCategory and so depends on that
    // window deriving from it.
    auto field = [](auto *tag, CodeField *std::remove_pointer_t<decltype(tag)>::*member) {
        using W = std::remove_pointer_t<decltype(tag)>;
        return [member](LinkWindow *w) { return static_cast<W *>(w)->*member; };
    };
    const Row rows[] = {
        {"locations", "pharm", "PH", "Code updated.", "SELECT CstCtr FROM CSTCTRLOCATION WHERE LocationID = 'PH'",
         {"RAD", "LAB", "ADM"}, make((frmBuildInvLocation *)nullptr),
         field((frmBuildInvLocation *)nullptr, &frmBuildInvLocation::cstCtr)},
        {"classifications", "SU", "SUP", "Inventory Class successfully linked.",
         "SELECT PurchaseCode FROM tbinvclass_Link WHERE ClassID = 'SUP'", {"1210", "1220", "1230"},
         make((frmBuildInvClass *)nullptr), field((frmBuildInvClass *)nullptr, &frmBuildInvClass::purchase)},
        {"location-classification pairs", "PH", "PH / MED",
         "Inventory Class and Location successfully linked to General Ledger.",
         "SELECT PurchaseCode FROM tbInvClass_Matrix WHERE LocationID = 'PH' AND ItemClassificationID = 'MED'",
         {"1210", "1220", "1230"}, make((frmBuildInvClassMatrix *)nullptr),
         field((frmBuildInvClassMatrix *)nullptr, &frmBuildInvClassMatrix::purchase)},
        {"fixed-asset categories", "office", "OFF", "Code updated.",
         "SELECT PurchaseCode FROM FACategoryLink WHERE CategoryID = 'OFF'", {"1510", "1530", "1600"},
         make((frmBuildFixedAssetCategory *)nullptr),
         field((frmBuildFixedAssetCategory *)nullptr, &frmBuildFixedAssetCategory::purchase)},
        {"major categories", "build", "BLD", "Code updated.",
         "SELECT PurchaseCode FROM FAMajorCategoryLink WHERE CategoryID = 'BLD'", {"1510", "1530", "1600"},
         make((frmBuildFixedAssetMajorCategory *)nullptr),
         field((frmBuildFixedAssetCategory *)nullptr, &frmBuildFixedAssetCategory::purchase)},
        {"departments", "hem", "S-HEM", "Code updated.", "SELECT CstCtr FROM FADepartmentCstCtr WHERE DeptID = 'S-HEM'",
         {"LAB", "RAD", "LAB"}, make((frmBuildFixedAssetDepartment *)nullptr),
         field((frmBuildFixedAssetDepartment *)nullptr, &frmBuildFixedAssetDepartment::cstCtr)},
        {"fixed-asset suppliers", "city", "FA02", "Code updated.",
         "SELECT VendorID FROM VENDSUPPLIERFA WHERE SupplierID = 'FA02'", {"V00006", "V00005", "V00004"},
         make((frmBuildSupplierFA *)nullptr), field((frmBuildSupplierFA *)nullptr, &frmBuildSupplierFA::vendor)},
    };
    // A failed ASSERT returns from this lambda only, not from the test, so the loop goes on to its
    // next step.
    const auto open = [](LinkWindow *w, const char *search) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // After a refusal the window is still on its edit tab, while the search box is on the list
        // tab.
        w->tabAcct->setCurrentIndex(0);
        openByKeys(*w, QString::fromLatin1(search));
        ASSERT_EQ(w->tabAcct->currentIndex(), 1);
    };
    const auto typeAndSave = [](LinkWindow *w, CodeField *f, const char *value) {
        // Two windows are open at once and only one can be active, so each step first claims the
        // activation for the window it types into.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        typeAndTab(f->box, QString::fromLatin1(value));
        orltest::clickOn(w->cmdSave);
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString query = QString::fromLatin1(row.query);
        // Both windows work on the fixture's database and stand for the two workstations.
        auto a = row.make();
        auto b = row.make();
        open(a.get(), row.search);
        // Both have to be open before either saves. Only then does the first window hold a copy
        // that the second one's save makes old.
        open(b.get(), row.search);
        ui.expectBox(QString::fromLatin1(row.saved));
        typeAndSave(b.get(), row.field(b.get()), row.values[0]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // If the first save did not reach the table, there is nothing for the older copy to
        // collide with, so the test stops.
        ASSERT_EQ(cell(query), QString::fromLatin1(row.values[0]));

        // Removes the lines of opening and of the good save, so that the check below speaks of the
        // refused save alone.
        clearLogs();
        ui.expectBox(QStringLiteral("'%1' was saved at another workstation since you opened it. Nothing was saved; "
                                    "open it again.")
                         .arg(QString::fromLatin1(row.shown)));
        typeAndSave(a.get(), row.field(a.get()), row.values[1]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The refused value has not reached the table, while the checks below show that it is
        // still in the box.
        EXPECT_EQ(cell(query), QString::fromLatin1(row.values[0]));
        EXPECT_TRUE(logs().isEmpty());
        EXPECT_EQ(a->tabAcct->currentIndex(), 1);
        EXPECT_EQ(row.field(a.get())->code(), QString::fromLatin1(row.values[1]));

        // Opened again, the link shows B's save and takes A's; A's own saves follow one another.
        open(a.get(), row.search);
        // Opening the link reads it afresh, which replaces the value typed before the refusal by
        // the one stored.
        EXPECT_EQ(row.field(a.get())->code(), QString::fromLatin1(row.values[0]));
        // In the first round the link is already open from above. A good save goes back to the
        // list, so the second round has to open it again. That second save shows that a window's
        // own earlier save does not count as a change made elsewhere.
        for (int i : {1, 2}) {
            if (i > 1)
                open(a.get(), row.search);
            ui.expectBox(QString::fromLatin1(row.saved));
            typeAndSave(a.get(), row.field(a.get()), row.values[i]);
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(cell(query), QString::fromLatin1(row.values[i]));
        }
    }
    EXPECT_FALSE(ui.programEnded());
}

// ---- Classifications -----------------------------------------------------------------------------

TEST_F(LinksWindows, InventoryClassificationCreatesThenEditsItsLinkRow)
{
    // The class is saved here as a new link; other demo books may already link it.
    db.cn().Execute(QStringLiteral("DELETE FROM tbinvclass_Link WHERE ClassID = 'SUP'"));
    auto w = orltest::openActive<frmBuildInvClass>();
    EXPECT_EQ(column(w->lvwList, 0), (QStringList{"MED", "REA", "SUP"}));
    // Only MED is linked, with purchase account 1200. The two blanks are classes without an
    // account.
    EXPECT_EQ(column(w->lvwList, 2), (QStringList{"1200", "", ""}));
    openByKeys(*w, QStringLiteral("SU"));
    EXPECT_EQ(w->txtCode->text(), QStringLiteral("SUP"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Selected Inventory Class: SUP")});
    // A class without a link row opens with its codes blank.
    for (CodeField *f : {w->purchase, w->retail, w->expense})
        EXPECT_TRUE(f->code().isEmpty());
    // Enter in the cost title moves on as Tab does; in another title it does nothing.
    w->cost->description->setFocus();
    QTest::keyClick(w->cost->description, Qt::Key_Return);
    EXPECT_FALSE(w->cost->description->hasFocus());
    w->expense->description->setFocus();
    QTest::keyClick(w->expense->description, Qt::Key_Return);
    EXPECT_TRUE(w->expense->description->hasFocus());
    // The blanks typed around the code are gone after the Tab, so the box holds plain 1210.
    typeAndTab(w->purchase->box, QStringLiteral(" 1210 "));
    EXPECT_EQ(w->purchase->code(), QStringLiteral("1210"));
    typeAndTab(w->inputTax->box, QStringLiteral("1310"));
    ui.expectBox(QStringLiteral("Inventory Class successfully linked."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Code, CodeDesc and RetailCode are stored as empty strings: if one of them were NULL, the
    // joined text would be NULL and not show the bare slashes.
    EXPECT_EQ(cell(QStringLiteral("SELECT ClassDesc || '/' || Code || '/' || CodeDesc || '/' || PurchaseCode || '/' || "
                                  "RetailCode || '/' || InputTaxCode FROM tbinvclass_Link WHERE ClassID = 'SUP'")),
              QStringLiteral("MEDICAL SUPPLIES///1210//1310"));
    EXPECT_EQ(logs().last(),
              QStringLiteral("Created File Maintenance | Inv Class: SUP | Description: MEDICAL SUPPLIES | Purchase "
                             "Code: 1210 | Retail Code:  | Expense Code:  | Cost Code:  | Free Goods Code:  | Donation "
                             "Code:  | Input Tax Code: 1310"));
    EXPECT_EQ(selected(w->lvwList), QStringLiteral("SUP"));

    // Edited: only the codes change; a changed name is not stored.
    w->tabAcct->setCurrentIndex(1);
    // The typed name goes into the log line but not into the table, as the two checks after the
    // save show.
    orltest::typeInto(w->txtDescription, QStringLiteral("RENAMED"));
    typeAndTab(w->retail->box, QStringLiteral("4021"));
    ui.expectBox(QStringLiteral("Inventory Class successfully linked."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(logs().last().startsWith(QStringLiteral("Edited File Maintenance | Inv Class: SUP | Description: RENAMED")));
    EXPECT_EQ(cell(QStringLiteral("SELECT ClassDesc || '/' || RetailCode FROM tbinvclass_Link WHERE ClassID = 'SUP'")),
              QStringLiteral("MEDICAL SUPPLIES/4021"));
    // Print is there and does nothing.
    orltest::clickOn(w->cmdPrint());
    // Nothing is queued for the click on Print, so neither a box nor a viewer is expected from it.
    EXPECT_TRUE(ui.done());
}

// The right is checked when the window is opened by name, not just by the menu item, so another
// way into the window does not get round it.
TEST_F(LinksWindows, TheClassificationWindowAsksForItsRightWhereverItOpens)
{
    clsUserAccess access;
    access.LoadSettings(QStringLiteral("TESTER"));
    // A plain pointer to a local object, so it has to be set back to null before the test ends and
    // the object is gone.
    module1::UserAccess = &access;
    db.exec(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'TESTER' AND AccessID = 'LINK7';"));
    // The rights are held in the object, so each change to the ACCESS table needs another
    // LoadSettings before it counts.
    access.LoadSettings(QStringLiteral("TESTER"));
    ui.expectBox(QStringLiteral("You have no access to the Inventory Classification links."));
    EXPECT_FALSE(orl::forms::openWindow(QStringLiteral("frmBuildInvClass")));
    db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'LINK7', 1);"));
    access.LoadSettings(QStringLiteral("TESTER"));
    // The window opens as a modal dialog and openWindow returns only when it is closed, so the
    // handler closes it straight away.
    ui.expectModal(QStringLiteral("frmBuildInvClass"), [](QDialog *d) { d->close(); });
    EXPECT_TRUE(orl::forms::openWindow(QStringLiteral("frmBuildInvClass")));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    module1::UserAccess = nullptr;
}

// ---- Location-classification pairs -----------------------------------------------------------------

TEST_F(LinksWindows, ThePairsKeepTheirDefaultsOutOfSightAndRefuseAChangeMadeElsewhere)
{
    auto w = orltest::openActive<frmBuildInvClassMatrix>();
    // Every location is listed with every classification, linked or not: three locations times
    // three classifications make nine rows.
    EXPECT_EQ(w->lvwList->topLevelItemCount(), 9);
    for (int c = 8; c < 12; ++c)
        EXPECT_TRUE(w->lvwList->isColumnHidden(c)) << c;
    EXPECT_EQ(w->lvwList->headerItem()->text(12), QStringLiteral("Input Tax Code"));
    // A pair without a row shows its defaults only in the hidden columns.
    openByKeys(*w, QStringLiteral("CS"));
    // The search goes to the first of the location's three rows, which is its MED pair.
    EXPECT_EQ(w->txtClassificationID->text(), QStringLiteral("MED"));
    EXPECT_TRUE(w->purchase->code().isEmpty());
    // The default 1200 is in the list's hidden column 8 while the purchase box above is blank, so
    // a user does not take it for a stored code.
    EXPECT_EQ(w->lvwList->topLevelItem(0)->text(8), QStringLiteral("1200"));
    EXPECT_TRUE(logs().isEmpty());
    typeAndTab(w->purchase->box, QStringLiteral("1210"));
    ui.expectBox(QStringLiteral("Inventory Class and Location successfully linked to General Ledger."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(logs().last(), QStringLiteral("Created File Maintenance | Inv Matrix: CS | Classification ID: MED | "
                                            "Purchase Code: 1210 | Retail Code:  | Expense Code:  | Cost Code:  | "
                                            "Input Tax Code: "));
    // A pair is known only by both keys, so the location and the classification of the selected
    // row are joined: CS and MED give CSMED.
    EXPECT_EQ(selected(w->lvwList, 0) + selected(w->lvwList, 2), QStringLiteral("CSMED"));

    // Another workstation changes the pharmacy's medicines after the list was
    // read: the pair opens with the codes as stored now.
    const auto elsewhere = [this](const QString &sql) {
        // A second connection to the same database, opened and closed within the call, so the
        // change comes from outside the window's own connection.
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        other.Execute(sql);
        other.Close();
    };
    elsewhere(QStringLiteral("UPDATE tbInvClass_Matrix SET RetailCode = '4021' WHERE LocationID = 'PH' "
                             "AND ItemClassificationID = 'MED'"));
    openByKeys(*w, QStringLiteral("PH"));
    ASSERT_EQ(w->txtClassificationID->text(), QStringLiteral("MED"));
    // The list keeps the 4020 it read earlier while the box shows 4021, so the codes on the edit
    // tab come from the table and not from the list row.
    EXPECT_EQ(w->lvwList->selectedRow()->text(5), QStringLiteral("4020"));
    EXPECT_EQ(w->retail->code(), QStringLiteral("4021"));
    EXPECT_EQ(w->purchase->code(), QStringLiteral("1200"));
    // And again while the pair is open here.
    typeAndTab(w->expense->box, QStringLiteral("6310"));
    // This changes the cost account, while the expense account is being edited here. The save is
    // refused all the same, so a change to another column of the pair counts too.
    elsewhere(QStringLiteral("UPDATE tbInvClass_Matrix SET CostCode = '6110' WHERE LocationID = 'PH' "
                             "AND ItemClassificationID = 'MED'"));
    clearLogs();
    ui.expectBox(QStringLiteral("changed at another workstation"));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(logs().isEmpty());
    // 4021 and 6110 are the other workstation's values, and the expense account is still 6210, not
    // the 6310 typed here.
    EXPECT_EQ(cell(QStringLiteral("SELECT RetailCode || '/' || ExpenseCode || '/' || CostCode FROM tbInvClass_Matrix "
                                  "WHERE LocationID = 'PH' AND ItemClassificationID = 'MED'")),
              QStringLiteral("4021/6210/6110"));
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
    // What was typed stays in the box after the refusal.
    EXPECT_EQ(w->expense->code(), QStringLiteral("6310"));
}

// ShowDialog returns true only after a save and hands the code back through its last argument. The
// three runs leave with Esc, save a new pair, and save a blank for an existing one.
TEST_F(LinksWindows, ThePurchaseAccountDialogAnswersWhetherItSaved)
{
    QString purchase = QStringLiteral("1220");
    ui.expectModal(QStringLiteral("frmSetInvClassPurchase"), [](QDialog *d) {
        auto *s = static_cast<frmSetInvClassPurchase *>(d);
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Set-up"));
        // The dialog looks up the title of the account passed in, here 1220, before anything is
        // typed.
        EXPECT_EQ(s->purchaseField->description->text(), QStringLiteral("Inventory - Laboratory Reagents"));
        orltest::typeInto(s->purchaseField->box, QStringLiteral("1230"));
        // Leaves after a change was typed, which is the case where an answer of true or a changed
        // argument would do harm.
        QTest::keyClick(s->purchaseField->box, Qt::Key_Escape);
    });
    EXPECT_FALSE(frmSetInvClassPurchase::ShowDialog(QStringLiteral("LB"), QStringLiteral("LABORATORY"),
                                                    QStringLiteral("REA"), QStringLiteral("LABORATORY REAGENTS"),
                                                    purchase));
    // The caller's variable keeps its value when nothing was saved.
    EXPECT_EQ(purchase, QStringLiteral("1220"));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM tbInvClass_Matrix WHERE LocationID = 'LB'")), QStringLiteral("0"));

    ui.expectModal(QStringLiteral("frmSetInvClassPurchase"), [](QDialog *d) {
        auto *s = static_cast<frmSetInvClassPurchase *>(d);
        orltest::typeInto(s->purchaseField->box, QStringLiteral("1230"));
        // The save closes the dialog, so the handler does not have to.
        orltest::clickOn(s->cmdSave);
    });
    EXPECT_TRUE(frmSetInvClassPurchase::ShowDialog(QStringLiteral("LB"), QStringLiteral("LABORATORY"),
                                                   QStringLiteral("REA"), QStringLiteral("LABORATORY REAGENTS"),
                                                   purchase));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(purchase, QStringLiteral("1230"));
    // The row is new and only the purchase account is written: the retail account stays NULL,
    // which COALESCE shows as the word null.
    EXPECT_EQ(cell(QStringLiteral("SELECT PurchaseCode || '/' || COALESCE(RetailCode, 'null') FROM tbInvClass_Matrix "
                                  "WHERE LocationID = 'LB' AND ItemClassificationID = 'REA'")),
              QStringLiteral("1230/null"));
    // An existing pair keeps its other accounts.
    ui.expectModal(QStringLiteral("frmSetInvClassPurchase"), [](QDialog *d) {
        auto *s = static_cast<frmSetInvClassPurchase *>(d);
        erase(s->purchaseField->box);
        orltest::clickOn(s->cmdSave);
    });
    purchase = QStringLiteral("1200");
    EXPECT_TRUE(frmSetInvClassPurchase::ShowDialog(QStringLiteral("PH"), QStringLiteral("PHARMACY"), QStringLiteral("MED"),
                                                   QStringLiteral("MEDICINES"), purchase));
    // Comparing with a null QString is enough, since Qt treats a null and an empty string as
    // equal.
    EXPECT_EQ(purchase, QString());
    // The blank purchase account is stored as an empty string and the retail account 4020 is
    // untouched.
    EXPECT_EQ(cell(QStringLiteral("SELECT PurchaseCode || '/' || RetailCode FROM tbInvClass_Matrix "
                                  "WHERE LocationID = 'PH' AND ItemClassificationID = 'MED'")),
              QStringLiteral("/4020"));
    // Neither the cancelled run nor the two saves write a log line, unlike a save in the pairs
    // window.
    EXPECT_TRUE(logs().isEmpty());
}

// ---- Fixed assets ------------------------------------------------------------------------------------

TEST_F(LinksWindows, FixedAssetCategoriesMarkInactiveRowsAndRefuseAStoredCodeTheChartLacks)
{
    // The link was saved before its purchase account left the chart; the
    // save below puts an account on file in its place.
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('9999', 'Closed account');"
                           "INSERT INTO FACategoryLink (CategoryID, PurchaseCode, DepCode, AccDepCode) "
                           "VALUES ('OFF', '9999', '6640', '1620');"
                           "DELETE FROM ACCTCODE WHERE Code = '9999';"));
    auto w = orltest::openActive<frmBuildFixedAssetCategory>();
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("F.A. Category File"));
    // The list is in order of name, which is why the rows are addressed by position below: 0 is
    // medical equipment, 1 office equipment, 2 vehicles.
    EXPECT_EQ(column(w->lvwList, 0), (QStringList{"MEDICAL EQUIPMENT", "OFFICE EQUIPMENT", "VEHICLES"}));
    EXPECT_EQ(w->lvwList->imageKey(2), QStringLiteral("inactive"));
    EXPECT_EQ(w->lvwList->imageKey(0), QString());

    openByKeys(*w, QStringLiteral("office"));
    // The stored code is shown even though the chart no longer has it, with the invalid text in
    // the place of its title, so the user can see what to replace.
    EXPECT_EQ(w->purchase->code(), QStringLiteral("9999"));
    EXPECT_EQ(w->purchase->description->text(), CodeField::invalidText());
    EXPECT_EQ(w->dep->description->text(), QStringLiteral("Depreciation Expense"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Selected Fixed Asset Category: OFF")});
    // The purchase box was never touched, so leaving it cannot have raised the message: Save
    // checks every code again by itself.
    ui.expectBox(QStringLiteral("Item does not exists."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->purchase->box->hasFocus());
    // Still only the line from opening the category, so the refused save logged nothing.
    EXPECT_EQ(logs().size(), 1);
    typeAndTab(w->purchase->box, QStringLiteral("1530"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(logs().last(), QStringLiteral("Edited File Maintenance | Fixed Asset Category: OFF"));
    // Only the purchase account was replaced, and the two depreciation accounts were saved as they
    // stood.
    EXPECT_EQ(cell(QStringLiteral("SELECT PurchaseCode || '/' || DepCode || '/' || AccDepCode FROM FACategoryLink "
                                  "WHERE CategoryID = 'OFF'")),
              QStringLiteral("1530/6640/1620"));
    // Every box is emptied after a save.
    for (CodeField *f : {w->purchase, w->dep, w->accDep})
        EXPECT_TRUE(f->code().isEmpty() && f->description->text().isEmpty());

    // An inactive category can be opened and linked like the others.
    openByKeys(*w, QStringLiteral("veh"));
    ui.expectBox(QStringLiteral("Code updated."));
    // Nothing was typed, yet the save still creates the link row, and the log says so.
    orltest::clickOn(w->cmdSave);
    EXPECT_EQ(logs().last(), QStringLiteral("Created File Maintenance | Fixed Asset Category: VEH"));
}

// Categories and major categories keep their links in separate tables but may share a code such as
// BLD. "Created" on the first save shows that the window looks in its own table.
TEST_F(LinksWindows, FixedAssetMajorCategoriesCountTheirOwnLinks)
{
    // A category link under the same code does not make a major category's first save an edit.
    db.exec(QStringLiteral("INSERT INTO FACategoryLink (CategoryID, PurchaseCode) VALUES ('BLD', '1510');"));
    auto w = orltest::openActive<frmBuildFixedAssetMajorCategory>();
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("F.A. Major Category File"));
    EXPECT_EQ(w->lvwList->imageKey(2), QStringLiteral("inactive"));   // TRANSPORTATION, Active Null
    openByKeys(*w, QStringLiteral("build"));
    // Opening a major category without a link writes no "Selected" line.
    EXPECT_TRUE(logs().isEmpty());
    typeAndTab(w->purchase->box, QStringLiteral("1510"));
    typeAndTab(w->accDep->box, QStringLiteral("1600"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    // The wording differs from that of the category window, and the whole log is compared, so the
    // save wrote just this one line.
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Created Build FA Cat Code: BLD")});
    openByKeys(*w, QStringLiteral("build"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_EQ(logs().last(), QStringLiteral("Edited Build FA Cat Code: BLD"));
    // The depreciation account was left blank and is stored as an empty string, hence the two
    // slashes together.
    EXPECT_EQ(cell(QStringLiteral("SELECT PurchaseCode || '/' || DepCode || '/' || AccDepCode FROM FAMajorCategoryLink "
                                  "WHERE CategoryID = 'BLD'")),
              QStringLiteral("1510//1600"));
}

// The setting is compared exactly. An empty value and "DEP" list the departments and "SEC" the
// sections, while "sec" in small letters and "DEP " with a blank behind it list nothing at all.
TEST_F(LinksWindows, FixedAssetDepartmentsOrSectionsByTheSetting)
{
    struct Case {
        const char *setting;
        QStringList codes;
    };
    const Case cases[] = {{"", {"D-ADM", "D-LAB"}},
                          {"DEP", {"D-ADM", "D-LAB"}},
                          {"SEC", {"S-ACC", "S-HEM"}},
                          {"sec", {}},
                          {"DEP ", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        setting("FIXEDASSETCSTCTR", QString::fromLatin1(c.setting));
        // The setting is read when the window is built, so each case needs a window of its own.
        auto w = orltest::openActive<frmBuildFixedAssetDepartment>();
        EXPECT_EQ(column(w->lvwList, 1), c.codes);
    }
    // The loop ended with "DEP ", which lists nothing, so the setting has to be written again.
    setting("FIXEDASSETCSTCTR", QStringLiteral("SEC"));
    auto w = orltest::openActive<frmBuildFixedAssetDepartment>();
    openByKeys(*w, QStringLiteral("hem"));
    // Here the "Selected" line is written although the section has no link yet, which the
    // "Created" line of the save below confirms.
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Selected Fixed Asset Dept: S-HEM")});
    typeAndTab(w->cstCtr->box, QStringLiteral("LAB"));
    EXPECT_EQ(w->cstCtr->description->text(), QStringLiteral("Laboratory"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_EQ(logs().last(), QStringLiteral("Created File Maintenance | Fixed Asset Dept: S-HEM"));
    EXPECT_EQ(cell(QStringLiteral("SELECT CstCtr FROM FADepartmentCstCtr WHERE DeptID = 'S-HEM'")), QStringLiteral("LAB"));
    // The rows are S-ACC and S-HEM, so only the second has gained its cost center.
    EXPECT_EQ(column(w->lvwList, 2), (QStringList{"", "LAB"}));
}

// Links a supplier to a vendor, removes a link with a blank, and refuses a vendor that has
// vanished. Unlike the location window, this one stays open on Esc.
TEST_F(LinksWindows, FixedAssetSuppliersLinkAVendorAndEscLeavesTheWindowOpen)
{
    auto w = orltest::openActive<frmBuildSupplierFA>();
    EXPECT_EQ(w->tabAcct->tabText(1), QStringLiteral("Edit/Add"));
    // FA02 is listed first and has no vendor yet, and FA01 after it is linked to V00001.
    EXPECT_EQ(column(w->lvwList, 2), (QStringList{"", "V00001"}));
    QTest::keyClick(w->lvwList, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    openByKeys(*w, QStringLiteral("city"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Selected Supplier: FA02")});
    typeAndTab(w->vendor->box, QStringLiteral("V00006"));
    EXPECT_EQ(w->vendor->description->text(), QStringLiteral("OLD CITY OFFICE SUPPLIES"));
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    EXPECT_EQ(logs().last(), QStringLiteral("Created File Maintenance | Supplier FA: FA02"));
    EXPECT_EQ(column(w->lvwList, 2), (QStringList{"V00006", "V00001"}));
    // A blank vendor removes the link.
    openByKeys(*w, QStringLiteral("merc"));
    // The empty text makes typeAndTab erase the box, and a blank is accepted without a message.
    typeAndTab(w->vendor->box, QString());
    ui.expectBox(QStringLiteral("Code updated."));
    orltest::clickOn(w->cmdSave);
    // The log calls it an edit, because a link existed before, although the row itself is deleted.
    EXPECT_EQ(logs().last(), QStringLiteral("Edited File Maintenance | Supplier FA: FA01"));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM VENDSUPPLIERFA WHERE SupplierID = 'FA01'")), QStringLiteral("0"));
    QTest::keyClick(w->lvwList, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());

    // A vendor another workstation removes after it was checked here is not
    // linked. One nothing else names, so that its going leaves no row behind.
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company, Class, Active) VALUES ('V00090', 'SHORT-LIVED SUPPLIER', 'A', 1);"));
    openByKeys(*w, QStringLiteral("merc"));
    // V00090 is still on file at this moment, so the check on leaving the box passes and raises
    // nothing.
    typeAndTab(w->vendor->box, QStringLiteral("V00090"));
    {
        // The vendor is removed through a second connection after that check, so only a check made
        // again during the save can notice it.
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        other.Execute(QStringLiteral("DELETE FROM VEND WHERE VendorID = 'V00090'"));
        other.Close();
    }
    clearLogs();
    ui.expectBox(QStringLiteral("'V00090' (Vendor ID) is no longer on file: nothing was saved."));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM VENDSUPPLIERFA WHERE SupplierID = 'FA01'")), QStringLiteral("0"));
    // The window stays on the edit tab so that another vendor can be chosen.
    EXPECT_EQ(w->tabAcct->currentIndex(), 1);
}

// The voucher's two debits, 2,500,000 on 1520 and 500,000 on 1530, make up its 3,000,000. Both
// reports must show the first line and leave out the second, because only 1520 is linked as a
// category's purchase account.
TEST_F(LinksWindows, TheFixedAssetSchedulesTakeTheLinkedPurchaseAccounts)
{
    // The fixed-asset account of the books lies in another group; the
    // categories' purchase account (1520) is linked, 1530 is not.
    db.exec(QStringLiteral(
        "UPDATE SYS SET FixedAsset = '1700';"
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Period, Amount, Balance, Cancelled, Particular) VALUES "
        " ('FA-T-0001', 'V00001', 'MERCADO MEDICAL SUPPLY', '2031-03-05', '203103', 3000000, 0, 0, 'Analyzer');"
        "INSERT INTO APDT (Voucher, SeqNo, Acct, Code, Description, Debit, Credit, Period) VALUES "
        " ('FA-T-0001', 1, '1520', '1520', 'Hematology analyzer', 2500000, 0, '203103'),"
        " ('FA-T-0001', 2, '1530', '1530', 'Office chairs', 500000, 0, '203103');"));
    // As in the other printing test, the reports are reached through a link in a temporary program
    // folder, which has to live until both have been printed.
    QTemporaryDir program;
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_FIXTURE_DIR "/../../reports"), program.filePath(QStringLiteral("Reports"))));
    modReports::SetProgramFolder(program.path());
    for (const char *file : {"FixedAsset.rpt", "FixedAsset_Vendor.rpt"}) {
        SCOPED_TRACE(file);
        // Queued anew in each round, since each report opens a viewer of its own.
        ui.expectModal(QStringLiteral("frmReportViewer"), [](QDialog *d) {
            const QString text = static_cast<frmReportViewer *>(d)->CRViewer1->document().text();
            EXPECT_TRUE(text.contains(QStringLiteral("Hematology analyzer"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("Office chairs")));
            d->reject();
        });
        // The values are passed by position. The period 203103 is the one the voucher and its
        // lines were posted to.
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(file)),
                                {QStringLiteral("Saint Aldric"), QString(), QString(), QStringLiteral("203103"),
                                 QStringLiteral("203103"), QStringLiteral("APV")});
        // Shows what OpenMainReport has just prepared, so the two calls must stay in this order.
        module1::ShowReportViewer(QStringLiteral("Fixed Asset Schedule"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

// ---- The main window ---------------------------------------------------------------------------------

TEST_F(LinksWindows, TheHospitalLinksItemsFollowTheSettingsAndLogAfterTheWindowCloses)
{
    // A user without LINK7, so that what the settings hide can be told apart from what the missing
    // right disables.
    clsUserAccess access;
    access.LoadSettings(QStringLiteral("TESTER"));
    module1::UserAccess = &access;
    db.exec(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'TESTER' AND AccessID = 'LINK7';"));
    access.LoadSettings(QStringLiteral("TESTER"));
    struct Setting {
        const char *location, *classification;
        bool classShown, matrixShown;
    };
    // The location setting rules: at "Y" it hides both items. At "N" the classification setting
    // picks one of them, the classifications at "Y" and the pairs at "N".
    const Setting settings[] = {
        {"N", "N", false, true}, {"N", "Y", true, false}, {"Y", "N", false, false}, {"Y", "Y", false, false}};
    for (const Setting &s : settings) {
        SCOPED_TRACE(std::string(s.location) + s.classification);
        // Both settings are written before the main window is built.
        setting("ISINVENTORYBASEDONLOCATION", QString::fromLatin1(s.location));
        setting("ISINVENTORYBASEDONCLASSIFICATION", QString::fromLatin1(s.classification));
        frmMain main;
        // The window is a local variable, so Qt must not delete it when it closes, or it would be
        // destroyed twice.
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        main.show();
        QApplication::processEvents();
        EXPECT_EQ(main.menuItem(QStringLiteral("mnuLinkInvClassification"))->isVisible(), s.classShown);
        // Visibility follows the settings and being enabled follows the right, so the item is
        // disabled in all four cases, shown or not.
        EXPECT_FALSE(main.menuItem(QStringLiteral("mnuLinkInvClassification"))->isEnabled());   // no LINK7
        EXPECT_EQ(main.menuItem(QStringLiteral("mnuLinkInvClassificationLocation"))->isVisible(), s.matrixShown);
        // These items must stay visible and enabled whatever the two settings say.
        for (const char *item : {"mnuLinkInvLocation", "mnuLinkSupplierFA", "mnuBuildFixedAssetDepartment",
                                 "mnuBuildFixedAssetCategory", "mnuLinkSupplier", "mnuFileDoctors"}) {
            EXPECT_TRUE(main.menuItem(QString::fromLatin1(item))->isVisible()) << item;
            EXPECT_TRUE(main.menuItem(QString::fromLatin1(item))->isEnabled()) << item;
        }
        main.hide();
    }

    // One menu item, the window it must open and the line it must log, under a given value of
    // FIXEDASSETCODELINK.
    struct Opening {
        const char *item, *window, *log;
        const char *codeLink;
    };
    // The value matters for the category item, which opens the category window for "ACC" but the
    // major categories for "acc" and for an empty value, so case counts. Both windows log the same
    // line.
    const Opening openings[] = {
        {"mnuLinkInvLocation", "frmBuildInvLocation", "Open File Maintenance HL > InvLocation", "CAT"},
        {"mnuLinkInvClassificationLocation", "frmBuildInvClassMatrix", "Open File Maintenance HL > InvClassMatrix", "CAT"},
        {"mnuBuildFixedAssetDepartment", "frmBuildFixedAssetDepartment",
         "Open File Maintenance HL > FixedAsset Department", "CAT"},
        {"mnuLinkSupplierFA", "frmBuildSupplierFA", "Open File Maintenance HL > Fixed Asset Supplier", "CAT"},
        {"mnuBuildFixedAssetCategory", "frmBuildFixedAssetCategory", "Open File Maintenance HL > FixedAssetCategory",
         "ACC"},
        {"mnuBuildFixedAssetCategory", "frmBuildFixedAssetMajorCategory",
         "Open File Maintenance HL > FixedAssetCategory", "acc"},
        {"mnuBuildFixedAssetCategory", "frmBuildFixedAssetMajorCategory",
         "Open File Maintenance HL > FixedAssetCategory", ""},
        {"mnuLinkSupplier", "frmBuildSupplier", "Open File Maintenance HL > Suppliers", "CAT"},
        {"mnuFileDoctors", "frmBuildDoctor", "Open File Maintenance HL > Doctors", "CAT"},
    };
    // The loop above ended with both settings at "Y", which hides the pairs item that is triggered
    // below.
    setting("ISINVENTORYBASEDONLOCATION", QStringLiteral("N"));
    setting("ISINVENTORYBASEDONCLASSIFICATION", QStringLiteral("N"));
    for (const Opening &o : openings) {
        SCOPED_TRACE(std::string(o.window) + " " + o.codeLink);
        setting("FIXEDASSETCODELINK", QString::fromLatin1(o.codeLink));
        frmMain main;
        main.setAttribute(Qt::WA_DeleteOnClose, false);
        main.show();
        QApplication::processEvents();
        // Done after the main window is up, so that only what the menu item writes is counted.
        clearLogs();
        // The handler runs while the window is open and finds the log still empty, which shows
        // that the line is written only after the window has closed.
        ui.expectModal(QString::fromLatin1(o.window), [this](QDialog *d) {
            EXPECT_TRUE(logs().isEmpty());
            d->close();
        });
        // Returns only when the modal window has been closed by the handler, so the log can be
        // read directly afterwards.
        main.menuItem(QString::fromLatin1(o.item))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(logs(), QStringList{QString::fromLatin1(o.log)});
        main.hide();
    }
    // Taken back before the local access object goes out of scope.
    module1::UserAccess = nullptr;
}

} // namespace orltest_test_links_windows
