// The hospital upload console driven as the accounting staff do: a payroll
// day blocked by a code without its account, linked in the fixer, retrieved
// again and posted once as one balanced journal batch.
#include "core/clsUserAccess.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/Screens.h"
#include "hospital/frmBuildPayroll_2.h"
#include "hospital/frmDataImport.h"
#include "hospital/frmDataImportFixers.h"
#include "hospital/frmRevenueCodes.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/forms/Seam.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include "core/module1_text.h"

namespace {
// Drives the hospital upload window by keys and clicks against a test database, then reads the
// books back with SQL. A test usually picks a type, sets a day, clicks cmdUpload[0] to retrieve
// into staging and cmdUpload[1] to post, with queries on the AR, CRB or JV tables as the proof.
// Message boxes and modal windows are announced to the driver before the click that raises them,
// since the click does not return until they are answered. The fixture supplies a user with the
// needed rights, the closing accounts and a payday taken from the demo data, so tests share no
// state beyond the globals set up here.
class UploadConsole : public ::testing::Test {
protected:
    // Runs once the members below are constructed, so the database is open by now. The order
    // inside matters: globals are cleared before they are set, rights are in ACCESS before they
    // are loaded, and the global access pointer is set last of these, when the object behind it
    // holds the rights.
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("E01");
        module1::ARAcct = QStringLiteral("1100");
        module1::CRBAcct = QStringLiteral("1010");
        // Builds the rights IS1 to IS14 as rows that each end in a comma, for example ('E01',
        // 'IS1', 1),('E01', 'IS2', 1), so that the HLINK row in the statement below can follow the
        // joined text directly. Without the trailing comma the last row and HLINK would run
        // together and the INSERT would not parse.
        QString grants;
        for (int i = 1; i <= 14; ++i)
            grants += QStringLiteral("('E01', 'IS%1', 1),").arg(i);
        db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES %1 ('E01', 'HLINK', 1), ('E01', 'LINK3', 1)")
                    .arg(grants));
        // Reads the rights just inserted into the access object. A test that changes ACCESS later
        // has to call this again before it opens a window, as the tests that withdraw rights do.
        access.LoadSettings(QStringLiteral("E01"));
        module1::UserAccess = &access;
        // The payday is the 15th of the month before the demo's books. If the demo day were
        // 2024-03-09, demoMonth() would give 2024-02-10 and the payday 2024-02-15. The 15th is one
        // of the dates for which the console does not ask whether the payroll date is right.
        const QDate prev = demoMonth();
        payday = QDate(prev.year(), prev.month(), 15);
    }
    // Runs before the members are destroyed: the report is released while the test database still
    // exists, and the global pointer is cleared before the access object it points to goes away.
    // The program folder is global too, so the path set by the printing tests does not reach the
    // next test.
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        module1::UserAccess = nullptr;
    }
    // Gives the payroll code HAZ its account, so that the payday can be retrieved and posted
    // without going through the fixer. DefaultDept is empty and Subsidiary is 1; the line then
    // posts under the department of the payroll line itself, which shows as 5020/NUR in the test
    // with two workstations.
    void linkHazardPay()
    {
        db.exec(QStringLiteral("INSERT INTO Payroll_Codes_Link (PPCode, PDescription, ACode, ADescription, Subsidiary, DefaultDept) "
                               "VALUES ('HAZ', 'HAZARD PAY', '5020', 'Employee Benefits', 1, '')"));
    }
    // Leaves one row for the code however often it is called, because the old row is deleted
    // before the new one goes in. The tests call it before they open the window, so the window
    // starts with the setting already in place.
    void setting(const QString &code, const QString &value)
    {
        db.exec(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = '%1'; INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('%1', '%2');")
                    .arg(code, value));
    }
    // The viewer that comes up shows the template asked for, with this caption.
    void expectReport(const QString &caption, const QString &renderedPart)
    {
        // Only queues the check; it runs when the viewer opens, so call this before the click that
        // prints. Caption and text are captured by copy because the handler outlives this call.
        // The report is rendered again over the test's own connection, and the viewer is closed at
        // the end so that its modal loop ends and the click can return.
        ui.expectModal(QStringLiteral("frmReportViewer"), [this, caption, renderedPart](QDialog *v) {
            EXPECT_EQ(static_cast<frmReportViewer *>(v)->ReportCaption, caption);
            const QString text = module1::CurrentReport->render(db.cn()).text();
            EXPECT_TRUE(text.contains(renderedPart)) << renderedPart.toStdString() << "\n" << text.toStdString();
            v->close();
        });
    }

    // The type picked from the list by keys, as a person walks it.
    static void choose(frmDataImport *w, const QString &caption)
    {
        w->cmbParameters->setFocus();
        // findText gives -1 for a caption that is not in the list, for example a type the user has
        // no right to. The assertion then leaves this helper before the loops below, where Up
        // would be pressed towards an index the keys cannot reach.
        const int target = w->cmbParameters->findText(caption);
        ASSERT_GE(target, 0) << caption.toStdString();
        // When the type is already current no key would be needed and the window would see no
        // change. One step away forces a change: with target 3 and index 3, Up goes to 2 and the
        // first loop comes back to 3. The top entry has nothing above it, so it steps down instead
        // and the second loop returns.
        if (w->cmbParameters->currentIndex() == target)
            QTest::keyClick(w->cmbParameters, target > 0 ? Qt::Key_Up : Qt::Key_Down);
        // A freshly opened window has index -1, so this loop also covers the first choice: Down
        // moves from -1 to 0 and on to the target.
        while (w->cmbParameters->currentIndex() < target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Down);
        while (w->cmbParameters->currentIndex() > target)
            QTest::keyClick(w->cmbParameters, Qt::Key_Up);
        QApplication::processEvents();
    }
    // The date is set directly and not typed, with the focus on the field first and the events
    // handled before the caller clicks. Tests that choose a type again without calling this rely
    // on the date staying in the window.
    static void setDay(frmDataImport *w, const QDate &d)
    {
        w->dtpReportDate1->setFocus();
        w->dtpReportDate1->setDate(d);
        QApplication::processEvents();
    }
    // Sums up the payroll batches of one day as count:debits:credits. COALESCE turns the empty
    // sums into 0, so a day without a batch reads 0:0:0 and not NULL. Amounts are stored in
    // ten-thousandths, so 1:300000000:300000000 is one balanced batch of 30,000.00.
    QString jv(const QDate &d)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(SUM(Debits), 0) || ':' || COALESCE(SUM(Credits), 0) FROM JV "
                                        "WHERE BatchDate = ? AND BatchType = '10'"),
                         {d.toString(QStringLiteral("yyyy-MM-dd"))});
    }
    // Counts the payroll entries of the upload log whatever their day or user. Posting through the
    // window adds one; the tests that post by calling the procedures directly on another
    // connection leave the count at 0.
    QString logs() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM REPORTS.tbRepUploadLog WHERE ReportType = '10'")); }
    // The demo's hospital day is the day before its books were made, read
    // from them: a run that crosses midnight after the books were made does
    // not share it with the clock.
    QDate demoDay()
    {
        return QDate::fromString(db.scalar(QStringLiteral("SELECT MIN(ChargeDate) FROM BILLING..tbUploadCharges")),
                                 QStringLiteral("yyyy-MM-dd"));
    }
    // The month before the one the demo's books were made in (their depreciation's).
    QDate demoMonth() { return demoDay().addDays(1).addMonths(-1); }

    // With French number format the window shows a zero difference as 0,00, which is what the
    // tests compare with. Members are destroyed in reverse order, so the locale and the database
    // outlast the driver and the access object declared after them.
    orltest::LocaleScope locale{"fr_FR"};
    orltest::TestDb db{true};
    orltest::UiDriver ui;
    // module1::UserAccess points at this object from SetUp to TearDown, so a reload of its rights
    // is seen by windows opened afterwards.
    clsUserAccess access;
    QDate payday;
};

// Follows one payday through its whole life: refused while HAZ has no account, linked in the
// fixer, posted, retrieved and posted again over the same batch, and at last refused because the
// book has posted it. The steps build on each other's rows, so their order cannot be changed.
TEST_F(UploadConsole, PayrollDayBlockedByAnUnlinkedCodeIsLinkedInTheFixerAndPostedOnce)
{
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Payroll"));
    setDay(w.get(), payday);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The day's lines are listed even though one code lacks its account. The block shows in three
    // places: posting stays disabled, the button to the fixer appears, and the difference is not
    // zero.
    EXPECT_GT(w->mshList_1->rowCount(), 0);
    EXPECT_FALSE(w->cmdUpload[1]->isEnabled());
    EXPECT_FALSE(w->cmdCheck->isHidden());
    EXPECT_NE(w->txtDifference->text(), QStringLiteral("0,00"));

    // Handlers nest here. This one runs inside the fixer's own loop, and before it clicks cmdFix
    // it queues what that click will raise: first the link dialog, then the box that reports
    // success. Queued after the click they would come too late, since the click waits for both.
    ui.expectModal(QStringLiteral("frmDataImportMissingCodesPayroll"), [this](QDialog *d) {
        auto *fix = static_cast<frmDataImportMissingCodesPayroll *>(d);
        ASSERT_EQ(fix->lvwList->topLevelItemCount(), 1);
        EXPECT_EQ(fix->lvwList->topLevelItem(0)->text(1), QStringLiteral("HAZ"));
        // visualItemRect gives the row's place in viewport coordinates, so the mouse event has to
        // go to the viewport and not to the tree widget.
        const QRect r = fix->lvwList->visualItemRect(fix->lvwList->topLevelItem(0));
        QTest::mouseClick(fix->lvwList->viewport(), Qt::LeftButton, {}, r.center());
        ui.expectModal(QStringLiteral("frmBuildPayroll_2"), [](QDialog *l) {
            auto *dlg = static_cast<frmBuildPayroll_2 *>(l);
            orltest::typeInto(dlg->txtAcct, QStringLiteral("5020"));
            // Tab leaves the account box as a person would, so the handling tied to leaving the
            // field happens before the department is picked with Down and the dialog is accepted.
            QTest::keyClick(dlg->txtAcct, Qt::Key_Tab);
            QTest::keyClick(dlg->comDepartments, Qt::Key_Down);
            QTest::keyClick(dlg->comDepartments, Qt::Key_Tab);
            orltest::clickOn(dlg->cmdAccept);
        });
        ui.expectBox(QStringLiteral("Incomplete data has been fixed."));
        orltest::clickOn(fix->cmdFix);
    });
    orltest::clickOn(w->cmdCheck);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACode || '/' || Subsidiary FROM Payroll_Codes_Link WHERE PPCode = 'HAZ'")),
              QStringLiteral("5020/1"));

    // Retrieve Data is offered again at once.
    EXPECT_TRUE(w->cmdUpload[0]->isEnabled());
    // The fixer only stored the link; the lines staged earlier were made without it. The day is
    // retrieved again, and now the difference is zero and posting is enabled.
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->cmdUpload[1]->isEnabled());
    EXPECT_EQ(w->txtDifference->text(), QStringLiteral("0,00"));
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_EQ(jv(payday), QStringLiteral("1:300000000:300000000"));
    EXPECT_EQ(logs(), QStringLiteral("1"));
    // The batch holds as many journal lines as the grid has rows, so no staged line was dropped or
    // written twice.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JVDT d JOIN JV h ON h.Batch = d.Batch WHERE h.BatchType = '10'")),
              QString::number(w->mshList_1->rowCount()));

    // A second retrieval of the unposted day asks, and its posting replaces the batch.
    choose(w.get(), QStringLiteral("Payroll"));
    // The console recognises a day that was uploaded before and asks. Yes retrieves it again, and
    // the count of 1 in the check after the posting shows that the new batch took the place of the
    // old one.
    ui.expectBox(QStringLiteral("A FILE for the set parameters has been generated last"), orl::forms::Yes);
    orltest::clickOn(w->cmdUpload[0]);
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_EQ(jv(payday), QStringLiteral("1:300000000:300000000"));

    // Once posted in the book, the day is not retrieved again.
    db.exec(QStringLiteral("UPDATE JV SET Posted = 1 WHERE BatchType = '10'"));
    choose(w.get(), QStringLiteral("Payroll"));
    ui.expectBox(QStringLiteral("is already posted. This will not be re-uploaded."));
    orltest::clickOn(w->cmdUpload[0]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Posting takes two procedure calls, one for the batch and one for its lines. The second is made
// to throw here, and the journal and the log must both be empty afterwards, so what the first call
// wrote may not survive the failure of the second.
TEST_F(UploadConsole, FailingSecondPostingCallLeavesNoBatchAndNoLog)
{
    // Links both BASIC and HAZ to account 5010, so the retrieval itself has nothing to object to
    // and the test gets as far as posting.
    db.exec(QStringLiteral("UPDATE Payroll_Codes_Link SET ACode = '5010', Subsidiary = 1 WHERE PPCode = 'BASIC';"
                           "INSERT INTO Payroll_Codes_Link (PPCode, PDescription, ACode, ADescription, Subsidiary, DefaultDept) "
                           "VALUES ('HAZ', 'HAZARD PAY', '5010', 'Salaries and Wages', 1, '')"));
    // The registry is shared by the whole process and not tied to this test's database. The
    // procedure replaced here is therefore kept and put back after the click, or later tests would
    // run the throwing one.
    auto previous = orl::db::Registry::replaceProcedure(QStringLiteral("sp_Export_ARCR"), [](orl::db::Connection &, const orl::db::Args &)
                                                            -> orl::db::Recordset {
        throw orl::AppError(50000, QStringLiteral("sp_Export_ARCR"), QStringLiteral("The lines could not be written."));
    });
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Payroll"));
    setDay(w.get(), payday);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    ui.expectBox(QStringLiteral("The lines could not be written."));
    // The error may end the program, which the tests see as a ProgramEnded exception out of the
    // click. It is caught so that the procedure is restored and the books are checked in either
    // case.
    try {
        orltest::clickOn(w->cmdUpload[1]);
    } catch (const orl::forms::ProgramEnded &) {
    }
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Export_ARCR"), previous);
    EXPECT_EQ(jv(payday), QStringLiteral("0:0:0"));
    EXPECT_EQ(logs(), QStringLiteral("0"));
}

// A link naming an account that is no longer in the chart (deleted by an
// older program, or at another workstation after the retrieval) is not
// posted to: the posting names the account, writes no batch and no log, and
// the program goes on.
TEST_F(UploadConsole, ALinkToAnAccountNoLongerInTheChartIsRefusedByName)
{
    db.exec(QStringLiteral("UPDATE Payroll_Codes_Link SET ACode = '5010', Subsidiary = 1 WHERE PPCode = 'BASIC';"
                           "INSERT INTO Payroll_Codes_Link (PPCode, PDescription, ACode, ADescription, Subsidiary, DefaultDept) "
                           "VALUES ('HAZ', 'HAZARD PAY', '5010', 'Salaries and Wages', 1, '')"));
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Payroll"));
    setDay(w.get(), payday);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    // The account goes after the retrieval, when posting is already enabled, so the posting has to
    // look at the chart again by itself.
    db.exec(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = '5010'"));
    ui.expectBox(QStringLiteral("Account 5010 ("));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The box is checked at both ends: the expected text covers the account code up to the
    // bracket, this line covers the closing sentence. What stands in the brackets is not compared.
    EXPECT_TRUE(ui.boxes().back().text.endsWith(QStringLiteral("is no longer in the chart of accounts. Nothing was posted.")))
        << ui.boxes().back().text.toStdString();
    // Unlike a failing procedure, an account gone from the chart is an ordinary refusal: the user
    // is told and the window stays in use.
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(jv(payday), QStringLiteral("0:0:0"));
    EXPECT_EQ(logs(), QStringLiteral("0"));
    // Back in the chart, so that the links the test leaves name an account on file.
    db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('5010', 'Salaries and Wages')"));
}

// The payroll question comes on any day but the 15th and the month's last;
// No leaves the console as it was, with nothing extracted.
TEST_F(UploadConsole, PayrollDatesOtherThanTheFifteenthAndMonthEndAsk)
{
    // The month's end is worked out by the calendar, which the February cases pin down: 28
    // February 2023 is a month end and passes, 28 February 2024 is not and asks, because 2024 has
    // a 29th. The 30th of April passes as the last day of a shorter month.
    struct Case { QDate day; bool asks; };
    const Case cases[] = {{QDate(2024, 2, 15), false}, {QDate(2024, 2, 29), false}, {QDate(2023, 2, 28), false},
                          {QDate(2024, 2, 28), true},  {QDate(2024, 4, 30), false}, {QDate(2024, 4, 16), true}};
    auto w = orltest::openActive<frmDataImport>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        choose(w.get(), QStringLiteral("Payroll"));
        setDay(w.get(), c.day);
        // The box that comes up tells the two paths apart. A usual date goes straight on to the
        // extraction, which finds no payroll on these days and says so; after No there is no such
        // second box, so nothing was extracted.
        if (c.asks)
            ui.expectBox(QStringLiteral("The usual payroll date is the 15th and end of the month."), orl::forms::No);
        else
            ui.expectBox(QStringLiteral("There is no data to upload on this date."));
        orltest::clickOn(w->cmdUpload[0]);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (c.asks) {
            // DefaultButton2 makes No the default of the Yes/No pair, so a careless Enter does not
            // start an upload for an unusual date.
            EXPECT_EQ(ui.boxes().back().buttons, orl::forms::YesNo | orl::forms::DefaultButton2);
        }
    }
}

// Each type's book, the check that guards it and what its extraction
// stages: the demo day of each kind leaves one code unlinked, so each is
// refused until linked, and then lands in its own book.
TEST_F(UploadConsole, EachTypeStagesThroughItsLinksAndPostsIntoItsBook)
{
    // Puts in place the links and settings the types below need, before the window is opened. PT
    // is the revenue code and DIE the stock class that would otherwise hold back their days.
    db.exec(QStringLiteral("INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct, Dept) VALUES ('PT', '', '4070', '4070', '1105', 'NUR');"
                           "INSERT INTO tbinvclass_Link (ClassID, PurchaseCode, CostCode, ExpenseCode) VALUES ('DIE', '1240', '6510', '6510');"
                           "INSERT INTO PARAMETERS (Code, ParamValue, Client) VALUES ('READERSFEEAPCODE', '2030', NULL), "
                           "('ENABLEREADERSFEE', 'Y', NULL), ('DEPRECIATIONCODE', '6640', NULL);"));
    // The debits are in ten-thousandths, as stored: 34500000 for the daily charges is 3,450.00.
    // The type number is compared with BatchType as text, and the book is the table the batch is
    // looked up in.
    struct Case { const char *caption; int type; const char *book; qint64 debits; };
    const Case cases[] = {
        {"Daily Charges", 1, "AR", 34500000},
        {"Cashier Collection", 4, "CRB", 8000000},
        {"Inventory Stock Issuance (Retail)", 13, "JV", 25000000},
        {"Inventory Stock Issuance (Consumption)", 14, "JV", 12000000},
        {"Cost of Sales", 11, "JV", 18000000},
        {"Readers Fee", 21, "JV", 1200000},
    };
    const QDate yesterday = demoDay();
    auto w = orltest::openActive<frmDataImport>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // The static mapping from type to book is checked on its own, then again through the table
        // in which the batch turns up.
        EXPECT_EQ(frmDataImport::bookOf(c.type), QString::fromLatin1(c.book));
        choose(w.get(), QString::fromLatin1(c.caption));
        setDay(w.get(), yesterday);
        orltest::clickOn(w->cmdUpload[0]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w->cmdUpload[1]->isEnabled());
        ui.expectBox(QStringLiteral("Files were successfully saved."));
        orltest::clickOn(w->cmdUpload[1]);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // The one book name fills both the query and the lookup, and one figure fills both sides
        // of the expected text: 1:34500000:34500000 proves a single batch and equal debits and
        // credits at once.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || SUM(Debits) || ':' || SUM(Credits) FROM %1 WHERE BatchDate = ? AND BatchType = ?")
                                .arg(QString::fromLatin1(c.book)),
                            {yesterday.toString(QStringLiteral("yyyy-MM-dd")), QString::number(c.type)}),
                  QStringLiteral("1:%1:%1").arg(c.debits));
    }
}

// A collected item with a link row of its own is credited to that row's cash
// account; the others to their code's row, each collection once.
TEST_F(UploadConsole, ACollectedItemWithItsOwnLinkIsCreditedToItsAccountOnce)
{
    // The new row belongs to revenue code XR but names the item CXR, so that collection now
    // matches both its code's row and its own. Joining to both would credit it twice.
    db.exec(QStringLiteral("INSERT INTO RevenueCode (RevenueID, ItemID, CashAcct) VALUES ('XR', 'CXR', '1110');"));
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Cashier Collection"));
    setDay(w.get(), demoDay());
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // Looks at the staged credits, as nothing is posted in this test. The two lines add up to
    // 8000000, the same total the cashier collection posts in the test of all types, so moving
    // 6000000 to account 1110 neither lost nor doubled a collection.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Code || ':' || Credit, ' ') FROM (SELECT Code, Credit FROM tbUploadStaging "
                                       "WHERE UploadType = '4' AND Credit <> 0 ORDER BY ID)")),
              QStringLiteral("1105:2000000 1110:6000000"));
}
} // namespace

namespace {
// A range of days posts each day that has data, says so for a posted day,
// and refuses a range that ends before it starts.
TEST_F(UploadConsole, BatchWalkPostsEachDayOnceAndSkipsPostedDays)
{
    // The setting has to be there before the window opens, because the check box for batch posting
    // is expected to be visible straight away.
    setting(QStringLiteral("ENABLEHOSPITALBATCHUPLOAD"), QStringLiteral("Y"));
    const QDate y = demoDay();
    auto w = orltest::openActive<frmDataImport>();
    ASSERT_TRUE(w->chkBatchPosting->isVisible());
    choose(w.get(), QStringLiteral("Cost of Sales"));
    w->chkBatchPosting->setFocus();
    // Ticking the box by the space bar brings up the second date, which ends the range. From then
    // on cmdUpload[0] both retrieves and posts the days, and the post button is not used.
    QTest::keyClick(w->chkBatchPosting, Qt::Key_Space);
    ASSERT_TRUE(w->chkBatchPosting->isChecked());
    ASSERT_TRUE(w->dtpReportDate2->isVisible());
    setDay(w.get(), y);
    // The end is set two days before the start. The range is refused as a whole, and no batch is
    // written for the start day either.
    w->dtpReportDate2->setDate(y.addDays(-2));
    ui.expectBox(QStringLiteral("The Start Date must not be greater than End Date."));
    orltest::clickOn(w->cmdUpload[0]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV WHERE BatchType = '11'")), QStringLiteral("0"));

    // The range covers three days but only the last has a cost of sales. The two empty days pass
    // without a box or a batch, so one success box is expected and the journal holds one date.
    setDay(w.get(), y.addDays(-2));
    w->dtpReportDate2->setDate(y);
    ui.expectBox(QStringLiteral(" is successfully uploaded."));
    orltest::clickOn(w->cmdUpload[0]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(BatchDate || ':' || Debits) FROM JV WHERE BatchType = '11'")),
              y.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(":18000000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM REPORTS.tbRepUploadLog WHERE ReportType = '11'")), QStringLiteral("1"));

    // An unposted day is uploaded again over its own batch; a posted one is named and left.
    ui.expectBox(QStringLiteral(" is successfully uploaded."));
    orltest::clickOn(w->cmdUpload[0]);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV WHERE BatchType = '11'")), QStringLiteral("1"));
    db.exec(QStringLiteral("UPDATE JV SET Posted = 1 WHERE BatchType = '11'"));
    // The refusal names the day in English, as in 5 Mar 2024, although the test runs under a
    // French locale. The success box still closes the walk after a day was skipped, so both boxes
    // are expected, in this order.
    ui.expectBox(QStringLiteral("Data for ") + QLocale(QLocale::English).toString(y, QStringLiteral("d MMM yyyy")) +
                 QStringLiteral(" is already posted. This will not be re-uploaded."));
    ui.expectBox(QStringLiteral(" is successfully uploaded."));
    orltest::clickOn(w->cmdUpload[0]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The log reads 2 after three walks: the first upload and the repeat over the unposted batch
    // each added an entry, and the walk that found the day posted added none.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM REPORTS.tbRepUploadLog WHERE ReportType = '11'")), QStringLiteral("2"));
}

// A closed month takes nothing, however the day was retrieved; depreciation
// is retrieved for the month and posted on its last day.
TEST_F(UploadConsole, ClosedMonthRefusesThePostingAndDepreciationPostsAtMonthEnd)
{
    // Gives depreciation its account before the window opens, so its lines can be retrieved with
    // posting enabled.
    setting(QStringLiteral("DEPRECIATIONCODE"), QStringLiteral("6640"));
    const QDate prev = demoMonth();
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Depreciation"));
    // Any day of the month will do for depreciation. The 10th is entered on purpose, and the
    // retrieval moves the date field to the month's last day, for example from 10 to 29 February
    // 2024.
    setDay(w.get(), QDate(prev.year(), prev.month(), 10));
    orltest::clickOn(w->cmdUpload[0]);
    const QDate end(prev.year(), prev.month(), prev.daysInMonth());
    EXPECT_EQ(w->dtpReportDate1->date(), end);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    // Another workstation closes the month meanwhile.
    db.exec(QStringLiteral("INSERT INTO GL (Period, BatchType, Debit, Credit) VALUES ('%1', 'JV', 0, 0)").arg(prev.toString(QStringLiteral("yyyyMM"))));
    // A GL row for the period, added after the retrieval, closes the month. Posting was already
    // enabled, so this box shows that the closing is checked again at the moment of posting.
    ui.expectBox(QStringLiteral("Book is already closed."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV WHERE BatchType = '25'")), QStringLiteral("0"));
    db.exec(QStringLiteral("DELETE FROM GL"));
    // With the month open again the same steps succeed. The date is not set a second time; it is
    // still the month's end from the first retrieval, and the batch is dated with it.
    choose(w.get(), QStringLiteral("Depreciation"));
    orltest::clickOn(w->cmdUpload[0]);
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BatchDate || ':' || Debits FROM JV WHERE BatchType = '25'")),
              end.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(":330000000"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// An account setting of blanks counts as not set. The check comes before the extraction, so the
// staging table stays empty for the charges, and although the box carries the title of an
// application error the program keeps running.
TEST_F(UploadConsole, MissingClosingAccountStopsTheChargesBeforeTheirExtraction)
{
    // Overrides the account SetUp gave, and does so before the window opens. The two spaces
    // matter: a test for an empty string alone would let them through.
    module1::ARAcct = QStringLiteral("  ");
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Daily Charges"));
    setDay(w.get(), demoDay());
    ui.expectBox(QStringLiteral("Accounts receivable closing account is not yet set."));
    orltest::clickOn(w->cmdUpload[0]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUploadStaging WHERE UploadType IN ('1', '19')")), QStringLiteral("0"));
}

// The daily charges go in once, by whichever of the two roads comes first.
TEST_F(UploadConsole, ChargesUploadedOneWayAreNotUploadedTheOtherWay)
{
    // Both settings of the scene come first: the setting makes the grouped type available in the
    // list, and the PT link below lets the day's charges pass their check.
    setting(QStringLiteral("ENABLEREVENUEGROUPUPLOAD"), QStringLiteral("Y"));
    db.exec(QStringLiteral("INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct, Dept) VALUES ('PT', '', '4070', '4070', '1105', 'NUR')"));
    const QDate y = demoDay();
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Daily Charges"));
    setDay(w.get(), y);
    orltest::clickOn(w->cmdUpload[0]);
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    choose(w.get(), QStringLiteral("Daily Charges (Grouped by Revenue)"));
    // Retrieving the grouped charges still works after the daily ones were posted; the refusal
    // comes at the posting. The batch types of the day are then read as one text, in which a
    // second batch would show as a further type after a comma.
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    ui.expectBox(QStringLiteral(" is already uploaded as Daily Charges."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(BatchType) FROM AR WHERE BatchDate = ?"), {y.toString(QStringLiteral("yyyy-MM-dd"))}),
              QStringLiteral("1"));
}

// A discharged patient's short bill keeps the day from the books until the
// fixer has billing recompute it; Esc leaves the fixer without a recompute.
TEST_F(UploadConsole, IncompleteDischargeIsRecomputedInTheFixerThenPosted)
{
    const QDate y = demoDay();
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Discharged Patient"));
    setDay(w.get(), y);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_FALSE(w->cmdCheckIncomplete->isHidden());
    // The short bill does not disable the post button. The click is answered with a box instead,
    // and the lines stay out of the books.
    ui.expectBox(QStringLiteral("Cannot save imported data into the books\n\nThe data may be incomplete."));
    orltest::clickOn(w->cmdUpload[1]);

    // First of three visits to the fixer. Esc is sent to the list, where the keyboard focus would
    // be, and the bill must still read Complete = 0 afterwards.
    ui.expectModal(QStringLiteral("frmDataImportDischarges"), [](QDialog *d) {
        auto *f = static_cast<frmDataImportDischarges *>(d);
        ASSERT_EQ(f->lvwList->topLevelItemCount(), 1);
        QTest::keyClick(f->lvwList, Qt::Key_Escape);
    });
    orltest::clickOn(w->cmdCheckIncomplete);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Complete FROM BILLING.tbUploadDischarges WHERE IDNum = '24002'")), QStringLiteral("0"));
    // Second visit: the button is clicked with no row ticked, which gives a message and no
    // recompute.
    ui.expectModal(QStringLiteral("frmDataImportDischarges"), [this](QDialog *d) {
        ui.expectBox(QStringLiteral("No patient selected."));
        orltest::clickOn(static_cast<frmDataImportDischarges *>(d)->cmdFix);
    });
    orltest::clickOn(w->cmdCheckIncomplete);
    ui.expectModal(QStringLiteral("frmDataImportDischarges"), [this](QDialog *d) {
        auto *f = static_cast<frmDataImportDischarges *>(d);
        EXPECT_EQ(f->lvwList->topLevelItem(0)->text(0), QStringLiteral("SANTOS, MARIA"));
        // Third visit: Space ticks the current row, so the list needs the focus and a current item
        // first. The tick is asserted before the click, because without it the fixer would answer
        // as in the second visit.
        f->lvwList->setFocus();
        f->lvwList->setCurrentItem(f->lvwList->topLevelItem(0));
        QTest::keyClick(f->lvwList, Qt::Key_Space);
        ASSERT_EQ(f->lvwList->topLevelItem(0)->checkState(0), Qt::Checked);
        ui.expectBox(QStringLiteral("Incomplete data has been fixed."));
        orltest::clickOn(f->cmdFix);
    });
    orltest::clickOn(w->cmdCheckIncomplete);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Complete || ':' || BillTotal FROM BILLING.tbUploadDischarges WHERE IDNum = '24002'")),
              QStringLiteral("1:6000000"));
    // The recompute changed the bill in billing but not the lines already staged, so the day is
    // retrieved again before posting.
    choose(w.get(), QStringLiteral("Discharged Patient"));
    orltest::clickOn(w->cmdUpload[0]);
    EXPECT_EQ(w->txtDifference->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(w->cmdCheckIncomplete->isHidden());
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    // The batch of 24500000 is the part of the day's 34500000 in charges that belongs to the
    // admissions; the outpatients' 10000000 is left out of a discharge upload.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || MAX(Debits) FROM AR WHERE BatchType = '2'")), QStringLiteral("1:24500000"));
}

// The revenue list holds each revenue code and item once, by the pair.
TEST_F(UploadConsole, RevenueFixerListsEachCodeAndItemPairOnceAndChangesNothing)
{
    // Codes 1 and 23 and codes 12 and 3 both read 123 when simply joined, so a list keyed that way
    // would lose one of them. The third row repeats the first pair under another text and must not
    // add a line. Four pending rows therefore give three lines.
    db.exec(QStringLiteral("INSERT INTO tbUploadPending (UploadType, TransDate, LinkKind, RevenueID, ItemID, ItemName, Description) VALUES "
                           "('1', '', 'REV', '1', '23', 'A', 'ONE 23'), ('1', '', 'REV', '12', '3', 'B', 'TWELVE 3'), "
                           "('1', '', 'REV', '1', '23', 'C', 'ONE 23 AGAIN'), ('1', '', 'REV', '1', '24', 'D', 'ONE 24')"));
    frmDataImportMissingCodesRevenue f;
    QStringList rows;
    for (int i = 0; i < f.lvwList->topLevelItemCount(); ++i)
        rows << f.lvwList->topLevelItem(i)->text(0) + u'/' + f.lvwList->topLevelItem(i)->text(1);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("ONE 23/1"), QStringLiteral("TWELVE 3/12"), QStringLiteral("ONE 24/1")}));
    // Clicking the button on a selected row raises no box here and leaves the four pending rows as
    // they were, duplicates included.
    f.lvwList->setCurrentItem(f.lvwList->topLevelItem(0));
    orltest::clickOn(f.cmdFix);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUploadPending")), QStringLiteral("4"));
}

// What a retrieved payroll day prints, and the listing of codes without
// accounts before anything was retrieved.
TEST_F(UploadConsole, PrintoutsOpenWithTheirTitlesAndTheirDay)
{
    // The templates are read from the source tree. TearDown clears the folder again, as it is a
    // global setting.
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    auto w = orltest::openActive<frmDataImport>();
    // With nothing retrieved yet, the check button prints the general listing of codes without
    // accounts, and the viewer's caption is empty.
    expectReport(QString(), QStringLiteral("HOSPITAL CODES WITHOUT GENERAL LEDGER CODES"));
    orltest::clickOn(w->cmdCheck);
    linkHazardPay();
    choose(w.get(), QStringLiteral("Payroll"));
    setDay(w.get(), payday);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(w->cmdUpload[3]->isEnabled());
    ASSERT_TRUE(w->cmdUpload[4]->isEnabled());
    // The two printouts carry different captions: cmdUpload[3] shows the type with its day, as in
    // Payroll (2024-02-15), and cmdUpload[4] shows the type alone.
    const QString title = QStringLiteral("Payroll (") + payday.toString(QStringLiteral("yyyy-MM-dd")) + u')';
    expectReport(title, QStringLiteral("Employee Benefits"));
    orltest::clickOn(w->cmdUpload[3]);
    expectReport(QStringLiteral("Payroll"), QStringLiteral("HAZARD PAY"));
    orltest::clickOn(w->cmdUpload[4]);
    orltest::expectDrawn(w.get(), QStringLiteral("frmDataImport_payroll_day"));

    // The collections by account come from the pop-up menu, with their export.
    choose(w.get(), QStringLiteral("Cashier Collection"));
    setDay(w.get(), demoDay());
    orltest::clickOn(w->cmdUpload[0]);
    orltest::clickOn(w->cmdUpload[4]);
    ASSERT_TRUE(w->mnuCollection->isVisible());
    // For collections cmdUpload[4] opens a menu and not the viewer. The viewer's handler is queued
    // before the keys, as Return brings it up. Besides the caption it checks that the export is
    // offered, with a query that names type 4.
    ui.expectModal(QStringLiteral("frmReportViewer"), [](QDialog *v) {
        auto *viewer = static_cast<frmReportViewer *>(v);
        EXPECT_EQ(viewer->ReportCaption, QStringLiteral("Cashier Collection"));
        EXPECT_TRUE(viewer->ExportFileReport);
        EXPECT_EQ(viewer->ExportQuery, QStringLiteral("sp_UploadReportDetail '4'"));
        v->close();
    });
    QTest::keyClick(w->mnuCollection, Qt::Key_Down);
    QTest::keyClick(w->mnuCollection, Qt::Key_Down);
    QTest::keyClick(w->mnuCollection, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Every template of the uploads opens with its values and renders.
TEST_F(UploadConsole, EveryUploadTemplateRendersWithItsValues)
{
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    const QString d = demoDay().toString(QStringLiteral("yyyy-MM-dd"));
    // The values are passed by position, in the order the template takes them. Some of the
    // expected texts echo a value passed in, as COS does; others, such as MEDICINES or OR-5001,
    // are not among the values and have to come out of the rendering.
    struct Case { const char *file; QVariantList values; const char *part; };
    const Case cases[] = {
        {"UploadedDataCOS.rpt", {QStringLiteral("COS"), QStringLiteral("H"), d}, "COS"},
        {"UploadedDataDetailed_PAYROLL.rpt", {d, QStringLiteral("H"), QStringLiteral("Payroll"), QStringLiteral("10")}, "Payroll"},
        {"UploadedDataDetailedCOS.rpt", {d, QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("A"), d}, "MEDICINES"},
        {"UploadedDataDetailedStockIssuance.rpt", {d, QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("A"), d}, "MEDICAL SUPPLIES"},
        {"UploadedDataDetailedReadersFee.rpt", {d, QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("1")}, "D001"},
        {"UploadedDataDetailedDepreciation.rpt", {QStringLiteral("25"), demoMonth().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("1")}, "HOSPITAL BUILDING"},
        {"UploadedDataDetailedDiscount_byDocument.rpt", {QStringLiteral("4"), d, QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("1")}, "OR-5001"},
        {"UploadedDataDetailed_Ver4.rpt", {d, QStringLiteral("H"), QStringLiteral("Cashier Collection"), QStringLiteral("A"), QStringLiteral("4")}, "Cashier Collection"},
        {"UploadedDataDetailedDiscount_byPatient.rpt", {QStringLiteral("2"), d, QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("1")}, "SANTOS, MARIA"},
        {"UploadedDataDetailedDiscount_byAccount.rpt", {QStringLiteral("1"), d, QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("1")}, "T"},
        {"MissingGL.rpt", {}, "HOSPITAL CODES"},
        {"MissingGL_COS.rpt", {d}, "COST OF SALES"},
        {"MissingGL_WD.rpt", {d}, "STOCK CLASSES"},
        {"MissingGL_Discharged.rpt", {}, "DISCHARGES"},
        {"MissingGL_Depreciation.rpt", {}, "ASSET CATEGORIES"},
        {"ReportPayrollCodes.rpt", {}, "HAZARD PAY"},
        {"ReportPayrollDepartments.rpt", {}, "NURSING SERVICE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Opening a template replaces the current report, which is then rendered directly without
        // a viewer. SCOPED_TRACE puts the file name into a failure, since the checks share these
        // lines.
        module1::OpenMainReport(module1::ReportPath(QString::fromLatin1(c.file)), c.values);
        const QString text = module1::CurrentReport->render(db.cn()).text();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.part))) << text.toStdString();
    }
    // This form takes its values by name instead of by position. The procedure's parameter keeps
    // its @ sign, the template's own fields have none.
    module1::OpenMainReport2(module1::ReportPath(QStringLiteral("UploadedData.rpt")),
                             {{QStringLiteral("@ReportType"), QStringLiteral("1")}, {QStringLiteral("Title"), QStringLiteral("Daily Charges (x)")},
                              {QStringLiteral("HospitalName"), QStringLiteral("H")}});
    EXPECT_TRUE(module1::CurrentReport->render(db.cn()).text().contains(QStringLiteral("Daily Charges (x)")));
}

// The main window offers the console and the payroll links by their rights,
// and logs the console's opening.
TEST_F(UploadConsole, MainWindowOffersTheConsoleAndPayrollLinksByTheirRights)
{
    frmMain main;
    // The window lives on the stack here. If closing it also deleted it, as the attribute would
    // have it do, the object would be destroyed twice.
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(main.cmdHospital->isEnabled());
    EXPECT_TRUE(main.menuItem(QStringLiteral("mnuHU"))->isEnabled());
    EXPECT_TRUE(main.menuItem(QStringLiteral("mnuPayroll"))->isEnabled());
    // The console opens modally, so its checks run in this handler while the click on the main
    // window is waiting. Index -1 shows that no type is chosen beforehand, which is why choose()
    // starts from there.
    ui.expectModal(QStringLiteral("frmDataImport"), [](QDialog *d) {
        auto *c = static_cast<frmDataImport *>(d);
        EXPECT_GE(c->cmbParameters->findText(QStringLiteral("Payroll")), 0);
        EXPECT_EQ(c->cmbParameters->currentIndex(), -1);
        orltest::clickOn(c->cmdUpload[2]);
    });
    QTest::mouseClick(main.cmdHospital, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Open Hospital Uploads'")), QStringLiteral("1"));
}

// The counterpart of the test above. The rights are withdrawn and reloaded before either window is
// built; the main window then disables its entries, while the console leaves a type out of its
// list altogether.
TEST_F(UploadConsole, WithoutTheirRightsNeitherTheConsoleNorItsTypesAreOffered)
{
    db.exec(QStringLiteral("DELETE FROM ACCESS WHERE AccessID IN ('HLINK', 'LINK3', 'IS12')"));
    access.LoadSettings(QStringLiteral("E01"));
    frmMain main;
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_FALSE(main.cmdHospital->isEnabled());
    EXPECT_FALSE(main.menuItem(QStringLiteral("mnuHU"))->isEnabled());
    EXPECT_FALSE(main.menuItem(QStringLiteral("mnuPayroll"))->isEnabled());
    frmDataImport c;
    EXPECT_LT(c.cmbParameters->findText(QStringLiteral("Payroll")), 0);
    // Cost of Sales is still offered, so losing one type's right does not empty the list.
    EXPECT_GE(c.cmbParameters->findText(QStringLiteral("Cost of Sales")), 0);
}
} // namespace

namespace {
// Another workstation uploads the same day between this one's retrieval and
// its posting: the posting finds the staged lines used up and posts nothing.
TEST_F(UploadConsole, DayUploadedAtAnotherWorkstationMeanwhileIsNotPostedTwice)
{
    linkHazardPay();
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Payroll"));
    setDay(w.get(), payday);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    {
        // A second connection to the same database plays the other workstation. It stages the day,
        // then writes the batch and its lines as E02, and is closed before this window posts.
        orl::db::Connection other(QStringLiteral("other-workstation"));
        db.openAnother(other);
        const QString day = payday.toString(QStringLiteral("yyyy-MM-dd"));
        other.Call(QStringLiteral("sp_payroll_Upload"), {day});
        other.Call(QStringLiteral("sp_ExportReport"), {QStringLiteral("10"), day, QStringLiteral("E02")});
        other.Call(QStringLiteral("sp_Export_ARCR"), {QStringLiteral("10"), day, QStringLiteral("E02")});
        other.Close();
    }
    ui.expectBox(QStringLiteral("has changed since it was retrieved. Please retrieve it again."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(jv(payday), QStringLiteral("1:300000000:300000000"));
    // The batch in the book is the other workstation's. The single count together with E02 as
    // encoder shows that this window neither added a batch nor replaced that one, and the log has
    // no entry from it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Encoder FROM JV WHERE BatchType = '10'")), QStringLiteral("E02"));
    EXPECT_EQ(logs(), QStringLiteral("0"));
}
} // namespace

namespace {
// Two workstations retrieve two payroll dates: each date's batch holds its own
// lines, with the cost centers the review showed, under the type's own name.
TEST_F(UploadConsole, TwoWorkstationsRetrievingTwoDaysEachPostTheirOwnLines)
{
    linkHazardPay();
    const QDate monthEnd(payday.year(), payday.month(), payday.daysInMonth());
    const QString end = monthEnd.toString(QStringLiteral("yyyy-MM-dd")), day = payday.toString(QStringLiteral("yyyy-MM-dd"));
    // Adds a payroll for the month's end with a basic pay and an equal net pay, so that day
    // balances at 50000000, or 5,000.00, and cannot be mistaken for the payday's 300000000.
    db.exec(QStringLiteral("INSERT INTO PAYROLL.tbPayrollLines (PayDate, EmployeeID, DeptCode, PayCode, Amount) VALUES "
                           "('%1', 'E300', 'LAB', 'BASIC', 50000000), ('%1', 'E300', 'LAB', 'NET', 50000000);")
                .arg(end));
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Payroll"));
    setDay(w.get(), payday);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    // Collects what the clerk sees, from the rows with a debit: account, cost center and amount.
    // The list is sorted so that it can be compared whatever the order of the grid.
    QStringList reviewed;
    for (int r = 0; r < w->mshList_1->rowCount(); ++r)
        if (!module1::Value(w->mshList_1->item(r, 3)->text()).isZero())
            reviewed << w->mshList_1->item(r, 1)->text() + u'/' + w->mshList_1->item(r, 7)->text() + u'/' +
                            module1::Value(w->mshList_1->item(r, 3)->text()).toFixed(2);
    reviewed.sort();
    EXPECT_EQ(reviewed.join(u','), QStringLiteral("5010/ADM/2000.00,5010/LAB/15000.00,5010/NUR/12000.00,5020/NUR/1000.00"));
    // The other workstation retrieves the month end meanwhile.
    orl::db::Connection other(QStringLiteral("other-workstation"));
    // This connection stays open over the posting below, so the two uploads interleave: this
    // window retrieves the 15th, the other retrieves the month end, this one posts, then the
    // other. Lines staged for one date must survive the staging of the other.
    db.openAnother(other);
    other.Call(QStringLiteral("sp_payroll_Upload"), {end});
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    other.Call(QStringLiteral("sp_ExportReport"), {QStringLiteral("10"), end, QStringLiteral("E02")});
    other.Call(QStringLiteral("sp_Export_ARCR"), {QStringLiteral("10"), end, QStringLiteral("E02")});
    other.Close();
    EXPECT_EQ(jv(payday), QStringLiteral("1:300000000:300000000"));
    EXPECT_EQ(jv(monthEnd), QStringLiteral("1:50000000:50000000"));
    // Lists the posted debits in the same form and order as the lines read from the grid, so the
    // two can be set side by side: 5010/ADM/2000.00 on the screen is 5010/ADM/20000000 in the
    // journal.
    const QString lines = QStringLiteral(
        "SELECT group_concat(Line, ',') FROM (SELECT d.Code || '/' || COALESCE(d.Dept, '') || '/' || d.Debit AS Line "
        "FROM JVDT d JOIN JV h ON h.Batch = d.Batch WHERE h.BatchType = '10' AND h.BatchDate = ? AND d.Debit <> 0 "
        "ORDER BY d.Code, d.Dept) x");
    EXPECT_EQ(db.scalar(lines, {day}),
              QStringLiteral("5010/ADM/20000000,5010/LAB/150000000,5010/NUR/120000000,5020/NUR/10000000"));
    EXPECT_EQ(db.scalar(lines, {end}), QStringLiteral("5010/LAB/50000000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Particular FROM JV WHERE BatchType = '10' AND BatchDate = ?"), {day}),
              QStringLiteral("PAYROLL OF ") + day);

    // The same day retrieved again elsewhere with other figures: what this
    // window reviewed is no longer what would be posted.
    db.exec(QStringLiteral("DELETE FROM JVDT; DELETE FROM JV;"));
    choose(w.get(), QStringLiteral("Payroll"));
    // The batches were just deleted, yet the question still comes, so it does not depend on the
    // batch being in the journal.
    ui.expectBox(QStringLiteral("A FILE for the set parameters has been generated last"), orl::forms::Yes);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    // Raises the day's pay by 1,000.00 after the retrieval, and the third workstation then stages
    // the day anew. Posting now would book 31,000.00 where this window showed 30,000.00, so it has
    // to be refused and the journal stays empty.
    db.exec(QStringLiteral("INSERT INTO PAYROLL.tbPayrollLines (PayDate, EmployeeID, DeptCode, PayCode, Amount) VALUES "
                           "('%1', 'E400', 'NUR', 'BASIC', 10000000), ('%1', 'E400', 'NUR', 'NET', 10000000);")
                .arg(day));
    orl::db::Connection third(QStringLiteral("third-workstation"));
    db.openAnother(third);
    third.Call(QStringLiteral("sp_payroll_Upload"), {day});
    third.Close();
    ui.expectBox(QStringLiteral("has changed since it was retrieved. Please retrieve it again."));
    orltest::clickOn(w->cmdUpload[1]);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(jv(payday), QStringLiteral("0:0:0"));
}
} // namespace

namespace {
// Without the right to the payroll links the fixer says so before it asks
// for a link.
TEST_F(UploadConsole, PayrollFixerTellsTheMissingRightBeforeAskingTheLink)
{
    // Takes away the right to the payroll links but leaves the payroll type itself, so the day can
    // still be retrieved and the fixer opened.
    db.exec(QStringLiteral("DELETE FROM ACCESS WHERE AccessID = 'LINK3'"));
    access.LoadSettings(QStringLiteral("E01"));
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Payroll"));
    setDay(w.get(), payday);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_FALSE(w->cmdCheck->isHidden());
    ui.expectModal(QStringLiteral("frmDataImportMissingCodesPayroll"), [this](QDialog *d) {
        auto *fix = static_cast<frmDataImportMissingCodesPayroll *>(d);
        ASSERT_EQ(fix->lvwList->topLevelItemCount(), 1);
        const QRect r = fix->lvwList->visualItemRect(fix->lvwList->topLevelItem(0));
        QTest::mouseClick(fix->lvwList->viewport(), Qt::LeftButton, {}, r.center());
        // No link dialog is queued here: the box has to come in its place, and no link may be
        // stored for HAZ.
        ui.expectBox(QStringLiteral("You have no access to the Payroll Links."));
        orltest::clickOn(fix->cmdFix);
    });
    orltest::clickOn(w->cmdCheck);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Payroll_Codes_Link WHERE PPCode = 'HAZ'")), QStringLiteral("0"));
}
} // namespace

namespace {
// A day's charges blocked by a code without its accounts: linked in the
// Revenue Codes window, the charges post to its inpatient account for an
// admission and its outpatient account otherwise, an item's own link first.
TEST_F(UploadConsole, ChargesPostToTheInpatientOrOutpatientAccountTheRevenueCodesWindowKeeps)
{
    // Links one item, FBS, with its own inpatient and outpatient accounts and leaves the code PT
    // without a link, so that one retrieval has both an item link to prefer and a code that blocks
    // the day.
    db.exec(QStringLiteral("INSERT INTO RevenueCode (RevenueID, ItemID, ChargeInAcct, ChargeOutAcct, CashAcct) "
                           "VALUES ('LB', 'FBS', '4030', '4051', '1105')"));
    const QDate y = demoDay();
    auto w = orltest::openActive<frmDataImport>();
    choose(w.get(), QStringLiteral("Daily Charges"));
    setDay(w.get(), y);
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(w->cmdUpload[1]->isEnabled());
    EXPECT_FALSE(w->cmdCheck->isHidden());

    {
        // The Revenue Codes window lives in this inner block, so it is gone again before the
        // console is used.
        auto codes = orltest::openActive<frmRevenueCodes>();
        QTreeWidgetItem *row = codes->rowOf(QStringLiteral("PT"));
        ASSERT_NE(row, nullptr);
        // A row outside the visible part has a rectangle outside the viewport, and a click there
        // would not hit it, so the row is scrolled into view first.
        codes->lvwCodes->scrollToItem(row);
        QTest::mouseClick(codes->lvwCodes->viewport(), Qt::LeftButton, {}, codes->lvwCodes->visualItemRect(row).center());
        orltest::clickOn(codes->cmdEdit);
        // Fills the boxes in the order inpatient account, outpatient account, cash account,
        // department. The first two differ on purpose, so that the posted lines show which one was
        // taken.
        for (const auto &[box, acct] : {std::pair{codes->txtCode, "4060"}, std::pair{codes->txtCode2, "4070"},
                                        std::pair{codes->txtCode3, "1105"}, std::pair{codes->txtDept, "NUR"}}) {
            orltest::typeInto(box, QString::fromLatin1(acct));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        ui.expectBox(QStringLiteral("Revenue Code have been saved"));
        orltest::clickOn(codes->cmdSave);
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }

    choose(w.get(), QStringLiteral("Daily Charges"));
    orltest::clickOn(w->cmdUpload[0]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_TRUE(w->cmdUpload[1]->isEnabled());
    // The credits checked below add up to the receivable: 15000000 + 3500000 + 6000000 + 2000000 +
    // 8000000 = 34500000. FBS shows under both its own accounts, 4030 and 4051, while PT appears
    // under 4070 alone, as its charges on this day are an outpatient's.
    ui.expectBox(QStringLiteral("Files were successfully saved."));
    orltest::clickOn(w->cmdUpload[1]);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // 24001 and 24002 are admissions; O-771 and O-772 outpatients.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Line, ',') FROM (SELECT d.Code || ':' || d.Debit || ':' || d.Credit AS Line "
                                       "FROM ARDT d JOIN AR h ON h.Batch = d.Batch WHERE h.BatchType = '1' AND h.BatchDate = ? "
                                       "ORDER BY d.Code) x"),
                        {y.toString(QStringLiteral("yyyy-MM-dd"))}),
              QStringLiteral("1100:34500000:0,4010:0:15000000,4030:0:3500000,4040:0:6000000,4051:0:2000000,4070:0:8000000"));
}
} // namespace
