// The clearing of an account's non-check transactions on a report date, and
// the older cleared-checks window with the account's reconciliation as of a
// date; both driven by keys and clicks.
#include "bank/frmChkClear.h"
#include "bank/frmChkClear_2.h"
#include "bank/frmChkOutstanding.h"
#include "books/checks/frmCheckClear.h"
#include "books/test_checks_fixture.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectDateBank.h"
#include "support/Keys.h"
#include "support/LocaleScope.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace orltest_bank_clearing {

using orl::Money;
using orltest_checks::ChecksTest;

// Bank 7 (GL 1020) beside the fixture's checks: February closed at
// 100,000.00 per book; a deposit of 500.00 not cleared, one of 1,000.00
// cleared on 20 March, a December deposit of 50.00 never cleared, an
// unposted bank charge of 250.00 cleared on 25 March and a February batch
// cleared on 1 March. As of 20 March:
//   book 100,000.00 - (checks 2,234.50 - deposits 1,500.00) = 99,265.50, adjusted 99,015.50
//   outstanding 1,234.50 + 500.00 + 200.00 = 1,934.50; in transit 500.00 + 50.00 = 550.00
// Lines go in before their headers: the books take no line for a posted batch.
const char *kClearing = R"SQL(
INSERT INTO BANKRECON (Period, GLBank, BalancePerBook, BalancePerBank, ReportDate)
 VALUES ('202402', '1020', 1000000000, 1000000000, '2024-02-29');
INSERT INTO CRBDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES
 ('CR-0001', 1, '1020', '2024-03-05', 'Deposit of the 4th', 5000000, 0),
 ('CR-0002', 1, '1020', '2024-03-06', 'Deposit of the 5th', 10000000, 0),
 ('CR-0003', 1, '1020', '2023-12-01', 'Deposit of December', 500000, 0);
INSERT INTO CRB (Batch, BatchDate, Period, Particular, Posted) VALUES
 ('CR-0001', '2024-03-05', '202403', 'Deposit', 1), ('CR-0002', '2024-03-06', '202403', 'Deposit', 1),
 ('CR-0003', '2023-12-01', '202312', 'Old deposit', 1);
INSERT INTO JVDT (Batch, SeqNo, Code, BatchDate, Description, Debit, Credit) VALUES
 ('JV-0001', 1, '1020', '2024-03-10', 'Service charge', 0, 2500000),
 ('JV-0002', 1, '1020', '2024-02-01', 'February', 0, 1000000);
INSERT INTO JV (Batch, BatchDate, Period, Particular, Posted) VALUES
 ('JV-0001', '2024-03-10', '202403', 'Bank charges', 0), ('JV-0002', '2024-02-01', '202402', 'February', 1);
INSERT INTO tbBankTransCleared (DocSource, OrigDocNum, SeqNo, Date_Cleared) VALUES
 ('CRB', 'CR-0002', 1, '2024-03-20'), ('JV', 'JV-0001', 1, '2024-03-25'), ('JV', 'JV-0002', 1, '2024-03-01');
)SQL";

// Turns a literal into an amount. The parse result is dereferenced unchecked, so the text must be
// a valid amount. Amounts in the tables are whole ten-thousandths: money("500") matches a stored
// 5000000.
Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Puts the rows above beside the base fixture's checks, and gives the tests ways to find and tick
// a row, read the stored clearings as one string and open the clearing window from the check
// book's menu.
class Clearing : public ChecksTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first: the expected figures count its checks together with the rows
        // added here.
        ChecksTest::SetUp();
        db.exec(QString::fromLatin1(kClearing));
    }
    // Finds the first row whose text in the given column equals the document exactly, or null when
    // there is none. The column is a parameter because the two windows differ: frmChkClear_2 holds
    // "CRB/CR-0003" in its document column, frmChkClear just "CR-0003".
    static QTreeWidgetItem *row(QTreeWidget *list, const QString &document, int column)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(column) == document)
                return list->topLevelItem(i);
        return nullptr;
    }
    // Space on the row's tick box, as the keyboard ticks it.
    static void toggle(QTreeWidget *list, QTreeWidgetItem *item)
    {
        // Space acts on the current item, so the row is made current in column 0, where the tick
        // box is, before the key is sent. A tick that raises a question needs its expectBox set
        // before this call, as the box comes up while the key is handled.
        list->setFocus();
        list->setCurrentItem(item, 0);
        QTest::keyClick(list->viewport(), Qt::Key_Space);
        QApplication::processEvents();
    }
    // Gives the stored clearings as one string, such as
    // "CRB/CR-0002=2024-03-20;JV/JV-0001=2024-03-25". The inner query sorts them so that a test
    // can compare the whole table at once. A row without a date would be missing from the string,
    // since group_concat skips nulls.
    QString cleared()
    {
        return db.scalar(QStringLiteral("SELECT group_concat(DocSource || '/' || OrigDocNum || '=' || Date_Cleared, ';') "
                                        "FROM (SELECT * FROM tbBankTransCleared ORDER BY DocSource, OrigDocNum)"));
    }
    // Opens the window the way a user does, through the book's menu item, for Harbor Savings on 20
    // March 2024. The caller takes ownership of the window; the book itself is gone when this
    // returns.
    frmChkClear_2 *openClearing()
    {
        frmCDB book;
        QAction *item = book.item(QStringLiteral("mnuClearNoncheck"));
        EXPECT_TRUE(item->isEnabled());
        // Set before the trigger, because the modal dialog runs inside it and the answer must
        // already be waiting. The bank's fields are filled directly, without a lookup by its name.
        ui.expectModal(QStringLiteral("frmSelectDateBank"), [](QDialog *d) {
            auto *p = static_cast<frmSelectDateBank *>(d);
            p->txtBank->setText(QStringLiteral("Harbor Savings"));
            p->BankId = 7;
            p->BankDescription = QStringLiteral("Harbor Savings");
            p->BankAccountCode = QStringLiteral("1020");
            p->dtpReportDate->setDate(QDate(2024, 3, 20));
            p->cmdOption[0]->click();
        });
        item->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The menu action hands back no window, so it is looked for by name among the visible
        // top-level ones.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmChkClear_2" && w->isVisible()) {
                // The callers hold the window in a unique_ptr and read it after it has closed. If
                // closing deleted it, those reads would touch freed memory and the pointer would
                // delete it a second time.
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                return static_cast<frmChkClear_2 *>(w);
            }
        ADD_FAILURE() << "no clearing window";
        // The failure recorded above does not stop the test, so callers assert on the pointer
        // before they use it.
        return nullptr;
    }
    // French number and date forms hold for the tests of this fixture: a comma before the decimals
    // and the day first, as in "99,5" and "31/01/2024" typed further down. Dates sent to the
    // database stay in ISO form. As a member it is in force before SetUp runs.
    orltest::LocaleScope locale{"fr_FR"};
};

TEST_F(Clearing, TheBookItemListsTheNonCheckTransactionsMarkedByTheirClearing)
{
    std::unique_ptr<frmChkClear_2> w(openClearing());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cleared Checks Data Entry"));
    EXPECT_EQ(w->dtpPeriodDate->date(), QDate(2024, 3, 20));
    EXPECT_FALSE(w->dtpPeriodDate->isEnabled());
    EXPECT_EQ(w->txtBank->text(), QStringLiteral("1020 - Cash in Bank - Harbor"));
    QTreeWidget *list = w->lvwChecks;
    QStringList documents;
    // The batch dates give the order: 1 December, then 5, 6 and 10 March. JV-0002 is left out
    // because it was cleared on 1 March, before the 20th. JV-0001 is listed although its batch is
    // not posted.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        documents << list->topLevelItem(i)->text(frmChkClear_2::ColDocument);
    // Oldest first; no check, nothing cleared before the date.
    EXPECT_EQ(documents, (QStringList{QStringLiteral("CRB/CR-0003"), QStringLiteral("CRB/CR-0001"),
                                      QStringLiteral("CRB/CR-0002"), QStringLiteral("JV/JV-0001")}));
    // One row for each state a clearing can have against the report date: cleared on that day,
    // cleared after it, and not cleared at all.
    QTreeWidgetItem *onDate = row(list, QStringLiteral("CRB/CR-0002"), frmChkClear_2::ColDocument);
    QTreeWidgetItem *later = row(list, QStringLiteral("JV/JV-0001"), frmChkClear_2::ColDocument);
    QTreeWidgetItem *open = row(list, QStringLiteral("CRB/CR-0001"), frmChkClear_2::ColDocument);
    ASSERT_TRUE(onDate && later && open);
    // A tick means cleared on the report date itself, and such a row is red. JV-0001, cleared on
    // the 25th, is blue and has no tick, though its date is shown.
    EXPECT_EQ(onDate->checkState(0), Qt::Checked);
    EXPECT_EQ(onDate->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_EQ(later->checkState(0), Qt::Unchecked);
    EXPECT_EQ(later->foreground(1).color(), QColor(0, 0, 255));
    EXPECT_EQ(open->checkState(0), Qt::Unchecked);
    // The side that does not apply shows a dash. CR-0001 debits the bank account, so its 500.00 is
    // an inflow; JV-0001 credits it, so its inflow is the dash.
    EXPECT_EQ(open->text(frmChkClear_2::ColOutflow), QStringLiteral("-"));
    // The text is read back as money, so the check does not depend on how the locale writes
    // 500.00.
    EXPECT_EQ(module1::Value(open->text(frmChkClear_2::ColInflow)), money("500"));
    EXPECT_EQ(later->text(frmChkClear_2::ColInflow), QStringLiteral("-"));
    EXPECT_EQ(later->text(frmChkClear_2::ColCleared), QStringLiteral("2024-03-25"));
    w->close();
}

// Three rows are changed and one, CR-0001, is left alone, so the save must make three calls and
// not four.
TEST_F(Clearing, SaveClearsTheTicksChangedOnlyInOneGo)
{
    std::unique_ptr<frmChkClear_2> w(openClearing());
    ASSERT_TRUE(w);
    QTreeWidget *list = w->lvwChecks;
    // Looks the row up afresh at each use instead of keeping a pointer to an item the list owns.
    auto item = [&](const char *doc) { return row(list, QString::fromLatin1(doc), frmChkClear_2::ColDocument); };
    // A row cleared later: No takes the tick off again, Yes keeps it.
    ui.expectBox(QStringLiteral("Do you want to change the clearing date?"), orl::forms::No);
    toggle(list, item("JV/JV-0001"));
    EXPECT_EQ(item("JV/JV-0001")->checkState(0), Qt::Unchecked);
    ui.expectBox(QStringLiteral("Do you want to change the clearing date?"), orl::forms::Yes);
    toggle(list, item("JV/JV-0001"));
    EXPECT_EQ(item("JV/JV-0001")->checkState(0), Qt::Checked);
    // One change each way: CR-0003 gains a tick and CR-0002, cleared on the report date, loses its
    // own.
    toggle(list, item("CRB/CR-0003"));
    toggle(list, item("CRB/CR-0002"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    std::vector<QVariantList> calls;
    // Puts a recorder in front of the procedure that still runs the original, so both the
    // arguments and their effect on the tables can be checked. The lambda takes real by reference
    // because it gets its value only when replaceProcedure returns, which is before any call comes
    // in.
    orl::db::Procedure real = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_ClearTransaction"), [&](orl::db::Connection &cn, const orl::db::Args &a) {
            calls.push_back(a.values());
            return real(cn, a);
        });
    ui.expectBox(QStringLiteral("Cleared checks successfully saved!"));
    orltest::clickOn(w->cmdSave);
    // The original goes back before the first ASSERT. An ASSERT that failed earlier would leave
    // the test with the recorder still registered, pointing at local variables that no longer
    // exist.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_ClearTransaction"), real);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(w->isVisible());
    // The calls follow the order of the list, not of the ticking: JV-0001 was ticked first but is
    // saved last.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (QVariantList{QStringLiteral("CRB"), QStringLiteral("CR-0003"), QStringLiteral("1"),
                                      QStringLiteral("2024-03-20")}));
    // A tick taken off is sent as a null date, which removes the clearing.
    EXPECT_EQ(calls[1], (QVariantList{QStringLiteral("CRB"), QStringLiteral("CR-0002"), QStringLiteral("1"), QVariant()}));
    EXPECT_EQ(calls[2].at(1).toString(), QStringLiteral("JV-0001"));
    // CR-0002 is gone, JV-0001 has moved from the 25th to the 20th, and JV-0002, which the window
    // did not list, keeps its date.
    EXPECT_EQ(cleared(), QStringLiteral("CRB/CR-0003=2024-03-20;JV/JV-0001=2024-03-20;JV/JV-0002=2024-03-01"));
    // One log entry for each change, in the order of the calls, with its own wording for a
    // clearing that was removed.
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Clear Transaction : CR-0003"),
                                   QStringLiteral("Remove Clear Transaction : CR-0002"),
                                   QStringLiteral("Clear Transaction : JV-0001")}));
}

// Two ticks are saved while one of the rows has been cleared from elsewhere. CR-0003 comes first
// in the list and has no conflict of its own, so finding it still not cleared shows that the save
// is all or nothing.
TEST_F(Clearing, AClearingChangedElsewhereMeanwhileStopsTheWholeSave)
{
    std::unique_ptr<frmChkClear_2> w(openClearing());
    ASSERT_TRUE(w);
    QTreeWidget *list = w->lvwChecks;
    toggle(list, row(list, QStringLiteral("CRB/CR-0003"), frmChkClear_2::ColDocument));
    toggle(list, row(list, QStringLiteral("CRB/CR-0001"), frmChkClear_2::ColDocument));
    // A second connection plays the other workstation. It writes after the window has read its
    // list, so the window still believes CR-0001 is not cleared.
    orl::db::Connection other(QStringLiteral("other-workstation"));
    db.openAnother(other);
    other.Call(QStringLiteral("sp_ClearTransaction"),
               {QStringLiteral("CRB"), QStringLiteral("CR-0001"), 1, QStringLiteral("2024-03-19")});
    other.Close();
    // Taken after the other workstation's write, so the comparison below also shows that its date
    // of 19 March was not overwritten.
    const QString before = cleared();
    ui.expectBox(QStringLiteral("CRB/CR-0001 was changed on another workstation"));
    orltest::clickOn(w->cmdSave);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cleared(), before);
    // The refused save must leave no log entry either, not even for CR-0003.
    EXPECT_TRUE(logs().isEmpty());
    // Cancel asks; No keeps the window and its ticks.
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to cancel?"), orl::forms::No);
    orltest::clickOn(w->cmdCancel);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(row(list, QStringLiteral("CRB/CR-0003"), frmChkClear_2::ColDocument)->checkState(0), Qt::Checked);
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to cancel?"), orl::forms::Yes);
    orltest::clickOn(w->cmdCancel);
    EXPECT_FALSE(w->isVisible());
    // The last box shown is the cancel question, so this checks the title of that one.
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Warning"));
}

// Opened with a main window as parent, the clearing window sits in a frame of the MDI area.
// Closing it must take the frame along, or an empty frame would stay behind.
TEST_F(Clearing, BesideTheBookInTheMainWindowItClosesWithItsFrame)
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMain"));
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 700);
    main.show();
    // The date and bank are asked for while openWindow runs, so the answer is set up first.
    ui.expectModal(QStringLiteral("frmSelectDateBank"), [](QDialog *d) {
        auto *p = static_cast<frmSelectDateBank *>(d);
        p->txtBank->setText(QStringLiteral("Harbor Savings"));
        p->BankId = 7;
        p->BankDescription = QStringLiteral("Harbor Savings");
        p->BankAccountCode = QStringLiteral("1020");
        p->dtpReportDate->setDate(QDate(2024, 3, 20));
        p->cmdOption[0]->click();
    });
    ASSERT_TRUE(orl::forms::openWindow(QStringLiteral("frmChkClear_2"), &main));
    ASSERT_EQ(area->subWindowList().size(), 1);
    // The frame owns this window, so it is held by a plain pointer and not deleted here.
    auto *w = qobject_cast<frmChkClear_2 *>(area->subWindowList().front()->widget());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lvwChecks->topLevelItemCount(), 4);
    // No tick was changed, yet the save still reports success and closes.
    ui.expectBox(QStringLiteral("Cleared checks successfully saved!"));
    orltest::clickOn(w->cmdSave);
    // Pending events are handled before the area is looked at. From here w is not used again, as
    // the closed window may have been deleted with its frame.
    QApplication::processEvents();
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(Clearing, AViewOnlyUserReachesNeitherEntryWindow)
{
    // The rights are cut down before anything is opened. No answer is set up for the date and bank
    // dialog, since this user should not get that far.
    grant({QStringLiteral("CDB"), QStringLiteral("AV")});
    for (const char *name : {"frmChkClear_2", "frmBankRecon"}) {
        // For this user openWindow is still expected to return true, and no message box may
        // appear, so the result does not tell that the user was turned away.
        EXPECT_TRUE(orl::forms::openWindow(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(ui.boxes().empty()) << name;
    }
    frmCDB book;
    // The same item is enabled for the fixture's usual user, which openClearing checks.
    EXPECT_FALSE(book.item(QStringLiteral("mnuClearNoncheck"))->isEnabled());
    EXPECT_FALSE(book.item(QStringLiteral("mnuRecon2"))->isEnabled());
}

// The refusal text of a call the books must say no to; empty when it went through.
QString refusalOf(const std::function<void()> &call)
{
    // Tells a refusal from a fault. A fault comes back with "fault: " in front, so it can match
    // neither an expected refusal nor the empty string of success. Exceptions of other types pass
    // through and fail the test.
    try {
        call();
    } catch (const orl::AppError &e) {
        return e.refusal() ? e.refusalText() : QStringLiteral("fault: ") + e.what();
    }
    return QString();
}

// A check voided by a journal batch or staled by an AP voucher never reaches
// the bank: neither the check clearing window nor the transaction clearing
// gives it a date. A check the bank has cleared is not cancelled.
TEST_F(Clearing, VoidedOrStaledChecksAreNotClearedAndAClearedCheckIsNotCancelled)
{
    struct Case {
        const char *how, *document, *book;
    };
    // The document that takes the check out and the book it belongs to: a journal batch voids, an
    // AP voucher stales.
    const Case cases[] = {{"voided", "JV-0500", "JV"}, {"staled", "AP-0500", "AP"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Both cases use check 000101, so the marks left by the first are wiped before the second.
        db.exec(QStringLiteral("UPDATE CHECKS SET Batch = NULL, Date_Adjusted = NULL, Date_Cleared = NULL WHERE CVNo = 'CV-0001'"));
        db.cn().Call(QStringLiteral("sp_PostStaledCheck"), {QString::fromLatin1(c.document), QStringLiteral("2024-03-25"),
                                                            QStringLiteral("000101"), 7, QStringLiteral("TESTER"),
                                                            QString::fromLatin1(c.book)});
        // Makes sure the check really was marked; without that, the refusals below would have
        // nothing to refuse.
        ASSERT_FALSE(column("CV-0001", "Date_Adjusted").isEmpty());
        const QString refused = QStringLiteral("Check 000101 was voided or staled: it is not cleared.");
        // The form is driven without being shown: its date, bank and account are set first, then
        // Form_Load is called by hand to read them.
        frmCheckClear w;
        w.ClearingDate = QStringLiteral("2024-03-31");
        w.BankId = QStringLiteral("7");
        w.AcctCode = QStringLiteral("1020");
        w.Form_Load();
        w.txtCheckNo->setText(QStringLiteral("000101"));
        bool cancel = false;
        w.txtCheckNo_Validate(cancel);
        // The check number itself is accepted. The refusal comes only when mnuF1 tries to clear
        // the check.
        ASSERT_FALSE(cancel);
        ui.expectBox(refused);
        w.mnuF1->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The same check goes straight to the procedure, under its voucher number. It must give
        // the same words, so the rule holds without the window too.
        EXPECT_EQ(refusalOf([&] {
                      db.cn().Call(QStringLiteral("sp_ClearTransaction"),
                                   {QStringLiteral("CHECK"), QStringLiteral("CV-0001"), 1, QStringLiteral("2024-03-31")});
                  }),
                  refused);
        EXPECT_EQ(column("CV-0001", "Date_Cleared"), QString());
        EXPECT_TRUE(logs().isEmpty());
    }
    // The rule in the other direction: 000105 has a clearing date, so cancelling it is refused,
    // and neither the check's flag nor the table of cancellations may change.
    EXPECT_EQ(refusalOf([&] {
                  db.cn().Call(QStringLiteral("sp_CancelCheck"), {QStringLiteral("000105"), QStringLiteral("CV-0005"), QString(),
                                                                  QStringLiteral("30000.00"), QStringLiteral("TESTER"),
                                                                  QStringLiteral("Wrong payee")});
              }),
              QStringLiteral("Check 000105 has cleared the bank. Nothing was cancelled."));
    EXPECT_EQ(column("CV-0005", "Cancelled"), u"0");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CheckCancellation")), u"0");
}

// Chosen again beside the book for another date, the open window asks
// before its ticks not yet saved are lost; without such ticks it does not.
TEST_F(Clearing, ChosenAgainWhileOpenItAsksBeforeLosingTicks)
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMain"));
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 700);
    main.show();
    // With an answer, the question comes after the date and bank are chosen.
    auto choose = [&](const QDate &day, int answer = 0) {
        // The answers are queued in the order they come up: first the dialog, then the question if
        // an answer is given. An answer of 0 means that no question is expected.
        ui.expectModal(QStringLiteral("frmSelectDateBank"), [day](QDialog *d) {
            auto *p = static_cast<frmSelectDateBank *>(d);
            p->txtBank->setText(QStringLiteral("Harbor Savings"));
            p->BankId = 7;
            p->BankDescription = QStringLiteral("Harbor Savings");
            p->BankAccountCode = QStringLiteral("1020");
            p->dtpReportDate->setDate(day);
            p->cmdOption[0]->click();
        });
        if (answer != 0)
            ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to cancel?"), answer);
        EXPECT_TRUE(orl::forms::openWindow(QStringLiteral("frmChkClear_2"), &main));
    };
    choose(QDate(2024, 3, 20));
    ASSERT_EQ(area->subWindowList().size(), 1);
    // This one pointer serves for the whole test: choosing again loads the same window anew and
    // does not open a second one.
    auto *w = qobject_cast<frmChkClear_2 *>(area->subWindowList().front()->widget());
    ASSERT_TRUE(w);
    toggle(w->lvwChecks, row(w->lvwChecks, QStringLiteral("CRB/CR-0003"), frmChkClear_2::ColDocument));
    choose(QDate(2024, 3, 31), orl::forms::No);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // After No the window stays wholly as it was: the new date is dropped along with the reload.
    EXPECT_EQ(w->dtpPeriodDate->date(), QDate(2024, 3, 20));
    EXPECT_EQ(row(w->lvwChecks, QStringLiteral("CRB/CR-0003"), frmChkClear_2::ColDocument)->checkState(0), Qt::Checked);
    choose(QDate(2024, 3, 31), orl::forms::Yes);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->dtpPeriodDate->date(), QDate(2024, 3, 31));
    // After Yes the list is read again from the tables, where CR-0003 was never cleared, so its
    // tick is gone.
    EXPECT_EQ(row(w->lvwChecks, QStringLiteral("CRB/CR-0003"), frmChkClear_2::ColDocument)->checkState(0), Qt::Unchecked);
    // Nothing ticked since: loaded again without a question.
    choose(QDate(2024, 3, 20));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->dtpPeriodDate->date(), QDate(2024, 3, 20));
    EXPECT_EQ(area->subWindowList().size(), 1);
    // Nothing was saved along the way, so the three clearings from the set-up stand unchanged.
    EXPECT_EQ(cleared(), QStringLiteral("CRB/CR-0002=2024-03-20;JV/JV-0001=2024-03-25;JV/JV-0002=2024-03-01"));
}

// The same data seen through frmChkClear, which these tests fill and show themselves instead of
// going through the menu.
class OlderWindow : public Clearing {
protected:
    std::unique_ptr<frmChkClear> open()
    {
        auto w = std::make_unique<frmChkClear>();
        // The date and bank are set before show, because the window reads its list and figures
        // from them as it comes up.
        w->PeriodDate = QDate(2024, 3, 20);
        w->BankAcct = QStringLiteral("1020");
        w->BankId = 7;
        w->Bank = QStringLiteral("Harbor Savings");
        w->show();
        w->activateWindow();
        // The window reads itself again when it is returned to, so a test starts only once it is
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    static Money shown(const QLineEdit *box) { return module1::Value(box->text()); }
};

TEST_F(OlderWindow, ListsTheTransactionsAndTheReconciliationAsOfTheDate)
{
    auto w = open();
    EXPECT_EQ(w->txtPeriodDate->text(), QStringLiteral("202403"));
    EXPECT_EQ(w->txtBank->text(), QStringLiteral("1020"));
    QStringList listed;
    // Source, document and check number are joined for each row. Rows that are not checks have no
    // check number and end in a bare slash, as "CRB/CR-0003/".
    for (int i = 0; i < w->lvwChecks->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = w->lvwChecks->topLevelItem(i);
        listed << it->text(frmChkClear::ColSource) + u'/' + it->text(frmChkClear::ColDocument) + u'/' +
                      it->text(frmChkClear::ColCheckNo);
    }
    // Up to the date and not cleared before it: the cleared check 000105 and
    // the February batch are gone, the later bank charge stays.
    const QStringList expected{QStringLiteral("CRB/CR-0003/"), QStringLiteral("CHECK/000101/000101"),
                                   QStringLiteral("CRB/CR-0001/"), QStringLiteral("CHECK/000102/000102"),
                                   QStringLiteral("CRB/CR-0002/"), QStringLiteral("CHECK/000104/000104"),
                               QStringLiteral("JV/JV-0001/")};
    EXPECT_EQ(listed.join(u' ').toStdString(), expected.join(u' ').toStdString());
    EXPECT_EQ(shown(w->txtBookBalance), money("99265.50"));
    // The unposted JV-0001 is the one adjustment: 99,265.50 - 250.00 = 99,015.50, which both the
    // method and the box must give.
    ASSERT_EQ(w->lvwRecon->topLevelItemCount(), 1);
    EXPECT_EQ(w->lvwRecon->topLevelItem(0)->text(1), QStringLiteral("JV-0001"));
    EXPECT_EQ(module1::Value(w->lvwRecon->topLevelItem(0)->text(2)), money("-250"));
    EXPECT_EQ(w->AdjustedBookBalance(), money("99015.50"));
    EXPECT_EQ(shown(w->txtBookAdj), money("99015.50"));
    EXPECT_EQ(shown(w->txtOutstanding), money("1934.50"));
    EXPECT_EQ(shown(w->txtDeposit), money("550"));
    // The bank's balance starts empty, as the user has to type it from the statement.
    EXPECT_TRUE(w->txtBankBalance->text().isEmpty());
    // The statement's balance: refused until it is an amount, then the two
    // adjusted balances agree to the cent.
    w->sstabRecon->setCurrentIndex(2);
    // Neither an empty box nor plain text passes: the message appears and the focus stays in the
    // box.
    for (const char *bad : {"", "abc"}) {
        orltest::typeInto(w->txtBankBalance, QString::fromLatin1(bad));
        ui.expectBox(QStringLiteral("Invalid amount. Please check your entry."));
        QTest::keyClick(w->txtBankBalance, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(w->txtBankBalance->hasFocus()) << bad;
    }
    // With this balance the two sides meet: 100,400.00 - 1,934.50 outstanding + 550.00 in transit
    // = 99,015.50, the adjusted book balance.
    orltest::typeInto(w->txtBankBalance, QStringLiteral("100400"));
    QTest::keyClick(w->txtBankBalance, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w->txtBankBalance->text(), module1::FormatAmount(money("100400")));
    EXPECT_EQ(shown(w->txtBankAdj), money("99015.50"));
    // The outstanding checks as of the date, the period apart.
    std::vector<Viewed> seen;
    // Collects the reports that would have been shown, so their file, parameters and text can be
    // checked.
    expectViewer(seen);
    orltest::clickOn(w->cmdOutstanding);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].file, QStringLiteral("ReconOutstandingChecksByDate.rpt"));
    EXPECT_EQ(seen[0].values.value(QStringLiteral("@Period")).toString(), QStringLiteral("202403"));
    EXPECT_EQ(seen[0].values.value(QStringLiteral("@PeriodDate")).toString(), QStringLiteral("2024-03-20"));
    // Check 000104 is still outstanding on the 20th; 000105 has cleared the bank and must not be
    // printed.
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("000104")));
    EXPECT_FALSE(seen[0].text.contains(QStringLiteral("000105")));
    // Save keeps nothing and says nothing.
    orltest::clickOn(w->cmdSave);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ui.boxes().empty() || ui.boxes().back().text != u"Cleared checks successfully saved!");
    // The one row is February's from the set-up: saving here stores no reconciliation for March.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BANKRECON")), QStringLiteral("1"));
}

TEST_F(OlderWindow, ACheckAddedThroughAddShowsInTheListAndTheFigures)
{
    auto w = open();
    w->sstabRecon->setCurrentIndex(2);
    orltest::typeInto(w->txtBankBalance, QStringLiteral("100400"));
    // Leaves the box with Tab, where the test before used Return; the balance is taken over either
    // way.
    QTest::keyClick(w->txtBankBalance, Qt::Key_Tab);
    ui.expectModal(QStringLiteral("frmChkOutstanding"), [](QDialog *d) {
        auto *o = static_cast<frmChkOutstanding *>(d);
        o->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(o));
        EXPECT_EQ(o->txtBank->text(), QStringLiteral("Harbor Savings"));
        EXPECT_FALSE(o->txtBank->isEnabled());
        // Typed in the French forms: 31 January 2024, and 99,5 for 99.50. Return after each box
        // moves the entry on as a user would.
        for (auto [box, text] : {std::pair{o->txtCheckNo, "901"}, std::pair{o->txtPayee, "beginning payee"},
                                 std::pair{o->txtDate, "31/01/2024"}, std::pair{o->txtAmount, "99,5"}}) {
            orltest::typeInto(box, QString::fromLatin1(text));
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
        }
        orltest::clickOn(o->cmdOption[0]);
        orltest::clickOn(o->cmdOption[1]);
    });
    orltest::clickOn(w->cmdAddOutstanding);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // 1,934.50 + 99.50 = 2,034.00.
    EXPECT_EQ(shown(w->txtOutstanding), money("2034"));
    // No reconciliation is stored for the date: the typed balance stays.
    EXPECT_EQ(shown(w->txtBankBalance), money("100400"));
    // 100,400.00 - 2,034.00 + 550.00 = 98,916.00, so the adjusted bank balance follows the added
    // check at once.
    EXPECT_EQ(shown(w->txtBankAdj), money("98916"));
    bool listed = false;
    // The number was typed as 901 and is looked for as 000901, filled up with zeros to six digits.
    for (int i = 0; i < w->lvwChecks->topLevelItemCount(); ++i)
        listed = listed || w->lvwChecks->topLevelItem(i)->text(frmChkClear::ColCheckNo) == u"000901";
    EXPECT_TRUE(listed);
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to cancel?"), orl::forms::Yes);
    orltest::clickOn(w->cmdCancel);
    EXPECT_FALSE(w->isVisible());
}

// Coming back from another of the program's windows reads the list and the
// figures again (ticks not kept are lost, as the window keeps nothing); a
// message box of its own leaves them as they were.
TEST_F(OlderWindow, ReturningFromAnotherWindowReadsItAgainButNotFromAMessageBox)
{
    auto w = open();
    // A missing row is recorded as a failure, so that a false answer cannot pass for a row that is
    // there without its tick.
    auto ticked = [&](const char *doc) {
        for (int i = 0; i < w->lvwChecks->topLevelItemCount(); ++i)
            if (w->lvwChecks->topLevelItem(i)->text(frmChkClear::ColDocument) == QLatin1StringView(doc))
                return w->lvwChecks->topLevelItem(i)->checkState(frmChkClear::ColTick) == Qt::Checked;
        ADD_FAILURE() << "not listed: " << doc;
        return false;
    };
    // Here a missing row is a proper answer, so nothing is recorded.
    auto listed = [&](const char *checkNo) {
        for (int i = 0; i < w->lvwChecks->topLevelItemCount(); ++i)
            if (w->lvwChecks->topLevelItem(i)->text(frmChkClear::ColCheckNo) == QLatin1StringView(checkNo))
                return true;
        return false;
    };
    // Activates the other window, closes it and returns to w, waiting for both activations because
    // they are what the window reacts to. A failed ASSERT leaves just this lambda, not the test.
    auto comeBack = [&](QWidget *other) {
        other->show();
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other));
        other->close();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
    };
    toggle(w->lvwChecks, row(w->lvwChecks, QStringLiteral("CR-0003"), frmChkClear::ColDocument));
    ASSERT_TRUE(ticked("CR-0003"));
    // Another workstation writes a check of the bank meanwhile.
    orl::db::Connection other(QStringLiteral("other-workstation"));
    db.openAnother(other);
    // Dated 15 March and not cleared, so it belongs to the outstanding checks as of the 20th, but
    // the open window cannot know of it until it reads again.
    other.Execute(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Date_Prepared, Payee, Amount, BankId, GlBank, "
                                 "Posted, Cancelled, Released) VALUES ('CV-0006', '000106', '2024-03-15', '2024-03-15', "
                                 "'Late Payee', 1000000, 7, '1020', 0, 0, 1)"));
    other.Close();
    // Has the window as its parent, as a box of its own would. It is shown without exec, so
    // comeBack can close it.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Orlanbrooke"), QStringLiteral("A box"), QMessageBox::Ok, w.get());
    comeBack(&box);
    // The tick still there and the new check still missing both show that nothing was read again.
    EXPECT_TRUE(ticked("CR-0003"));
    EXPECT_FALSE(listed("000106"));
    // A dialog with no parent stands for another of the program's windows.
    QDialog elsewhere;
    comeBack(&elsewhere);
    EXPECT_FALSE(ticked("CR-0003"));
    EXPECT_TRUE(listed("000106"));
    // The check written meanwhile is 1000000 ten-thousandths, or 100.00: 1,934.50 + 100.00 =
    // 2,034.50.
    EXPECT_EQ(shown(w->txtOutstanding), money("2034.50"));
}

// A view-only user neither sees the account's transactions nor keeps the
// window open.
TEST_F(OlderWindow, AViewOnlyUserIsShownNothing)
{
    grant({QStringLiteral("CDB"), QStringLiteral("AV")});
    // Made here and not through open(), which waits for the window to become active; this one is
    // expected to close itself.
    auto w = std::make_unique<frmChkClear>();
    w->PeriodDate = QDate(2024, 3, 20);
    w->BankAcct = QStringLiteral("1020");
    w->show();
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    // Closing is not enough: the list and the balance must be empty too, so the figures were never
    // filled in for this user.
    EXPECT_EQ(w->lvwChecks->topLevelItemCount(), 0);
    EXPECT_TRUE(w->txtBookBalance->text().isEmpty());
    EXPECT_TRUE(ui.boxes().empty());
}

} // namespace orltest_bank_clearing
