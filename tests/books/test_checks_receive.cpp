// "Receive Checks from Accounting": what a Load lists and ticks, Save against
// the loaded bank and date, the printed list, search and sorting, Cancel,
// and the opening from the book.
#include "books/checks/frmChkReceive.h"
#include "books/test_checks_fixture.h"
#include "reports/frmSelectReportDate.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace orltest_test_checks_receive {

using orltest_checks::ChecksTest;

// Runs the receiving window against a real test database and judges it by the rows, log entries
// and rendered report it leaves. SetUp marks a few checks as handed over, open() gives the window
// its date and loads the form, and a test then presses Load before it reads or ticks anything.
// Expected boxes and modal windows are queued on ui before the click that raises them, and
// ui.done() confirms that all were met. The tests share module1::CSHAcct, a global that decides
// which bank is preselected, so it is set before open() and cleared in TearDown.
class CheckReceive : public ChecksTest {
protected:
    void SetUp() override
    {
        // The base must run first: it inserts the CHECKS rows, and the updates below would
        // otherwise match nothing.
        ChecksTest::SetUp();
        // Handed to the cashier: 000101 received on the 9th, 000102 waiting,
        // 000105 received on the 8th; bank 8's 000101 waiting.
        db.exec(QStringLiteral(
            "UPDATE CHECKS SET Transfer = 'A', Date_Transfer = '2024-03-09' WHERE CVNo = 'CV-0001';"
            "UPDATE CHECKS SET Transfer = 'A' WHERE CVNo IN ('CV-0002', 'CV-0801');"
            "UPDATE CHECKS SET Transfer = 'A', Date_Transfer = '2024-03-08' WHERE CVNo = 'CV-0005';"));
        module1::CSHAcct = QStringLiteral("1020");
    }
    void TearDown() override
    {
        module1::CSHAcct.clear();
        ChecksTest::TearDown();
    }
    std::unique_ptr<frmChkReceive> open(const char *date = "2024-03-09")
    {
        auto w = std::make_unique<frmChkReceive>();
        // The date is set before Form_Load, the order the other tests' windows follow too. The
        // list stays empty until cmdLoad is clicked.
        w->ReceiveDate = QString::fromLatin1(date);
        w->Form_Load();
        return w;
    }
    // Flattens each row to its tick and columns 0, 1, 4 and 5, in display order, so one comparison
    // covers content, ticks and sorting. Columns 2 and 3 are left out and a change there goes
    // unnoticed.
    static QStringList rows(const frmChkReceive &w)
    {
        QStringList out;
        for (int i = 0; i < w.lvwChecks->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = w.lvwChecks->topLevelItem(i);
            out << (it->checkState(0) == Qt::Checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + it->text(0) +
                       u' ' + it->text(1) + u' ' + it->text(4) + u' ' + it->text(5);
        }
        return out;
    }
    // Finds a row by its exact check number, whatever the current sort. Callers use the result
    // unchecked, so the number must be in the loaded list.
    static QTreeWidgetItem *item(const frmChkReceive &w, const char *number)
    {
        for (int i = 0; i < w.lvwChecks->topLevelItemCount(); ++i)
            if (w.lvwChecks->topLevelItem(i)->text(0) == QLatin1String(number))
                return w.lvwChecks->topLevelItem(i);
        return nullptr;
    }
};

TEST_F(CheckReceive, LoadListsWhatTheCashierCanTakeAndSaveStampsTheTicks)
{
    auto w = open();
    // The bank of the site's cash-in-bank account comes first.
    EXPECT_EQ(w->cmbAccount->currentText(), QStringLiteral("Harbor Savings"));
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->txtSearch->isEnabled());
    EXPECT_EQ(w->lvwChecks->topLevelItemCount(), 0);
    w->cmdLoad->click();
    // 000101 is ticked because its Date_Transfer is the window's day, while 000102 has none yet.
    // 000105, received on the 8th, is absent. CV-0001 has two APCDB vouchers but gives one row,
    // showing AP-0001.
    EXPECT_EQ(rows(*w), (QStringList{QStringLiteral("[x] 000101 Medisupply Trading CV-0001 AP-0001"),
                                     QStringLiteral("[ ] 000102 O'Brien Supplies CV-0002 AP-0009")}));
    EXPECT_TRUE(w->cmdSave->isEnabled());
    EXPECT_TRUE(w->txtSearch->isEnabled());

    // Save keeps to the loaded bank, whatever the list shows since.
    w->cmbAccount->setCurrentIndex(1);
    // Both ticks are reversed so that one Save has to undo a receipt and record another.
    item(*w, "000101")->setCheckState(0, Qt::Unchecked);
    item(*w, "000102")->setCheckState(0, Qt::Checked);
    ui.expectBox(QStringLiteral("Cleared checks successfully saved!"));
    // Shown first, so that the later isVisible() check proves Save closed the window.
    w->show();
    w->cmdSave->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(w->isVisible());
    // Unticking empties Transfer as well as the date, whereas ticking keeps the 'A' and adds the
    // window's date.
    EXPECT_EQ(column("CV-0001", "Transfer"), QString());
    EXPECT_EQ(column("CV-0001", "Date_Transfer"), QString());
    EXPECT_EQ(column("CV-0002", "Transfer"), u"A");
    EXPECT_EQ(column("CV-0002", "Date_Transfer"), u"2024-03-09");
    // Another day's receipt and the other bank's check stay as they were.
    EXPECT_EQ(column("CV-0005", "Date_Transfer"), u"2024-03-08");
    EXPECT_EQ(column("CV-0801", "Date_Transfer"), QString());
    // The log names checks by CheckId, not by check number, and follows the list order.
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("Cancel Received Check: %1").arg(checkId("CV-0001")),
                                   QStringLiteral("Recieved Check: %1").arg(checkId("CV-0002"))}));
}

TEST_F(CheckReceive, ADayWithoutChecksLeavesTheListDisabled)
{
    // Replaces the account from SetUp before open() chooses the bank.
    module1::CSHAcct = QStringLiteral("1030");
    auto w = open("2024-03-01");
    EXPECT_EQ(w->cmbAccount->currentText(), QStringLiteral("Summit Bank"));
    w->cmbAccount->setCurrentIndex(0);
    w->cmdLoad->click();
    // Each bank has a waiting check, dated the 5th or the 6th, so the list is empty because of the
    // day, not for want of checks handed over.
    EXPECT_EQ(w->lvwChecks->topLevelItemCount(), 0);
    EXPECT_FALSE(w->lvwChecks->isEnabled());
    EXPECT_FALSE(w->txtSearch->isEnabled());
}

TEST_F(CheckReceive, SearchSelectsAndHeadersSortEachWayInTurn)
{
    db.exec(QStringLiteral("INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, BankId, Transfer) VALUES "
                           "('CV-0010', '000090', '2024-03-01', 'Zeta Labs', 10000, 7, 'A');"));
    auto w = open();
    w->cmdLoad->click();
    // Inserted last yet listed first, so a Load does not show insertion order.
    EXPECT_EQ(item(*w, "000090"), w->lvwChecks->topLevelItem(0));
    w->txtSearch->setText(QStringLiteral(" 0001"));
    EXPECT_EQ(w->lvwChecks->currentItem(), item(*w, "000101"));
    w->txtSearch->setText(QStringLiteral("9"));
    // The search compares from the start of the number, zeros included: "9" does not find 000090,
    // and without a match the selection stays.
    EXPECT_EQ(w->lvwChecks->currentItem(), item(*w, "000101"));

    w->lvwChecks_ColumnClick(1);   // Payee, descending
    EXPECT_EQ(w->lvwChecks->topLevelItem(0)->text(1), QStringLiteral("Zeta Labs"));
    w->lvwChecks_ColumnClick(1);   // ascending
    EXPECT_EQ(w->lvwChecks->topLevelItem(0)->text(1), QStringLiteral("Medisupply Trading"));
    // The direction is shared by all columns: after Payee ascending, the first click on column 0
    // sorts descending, putting 000102 above 000101 and 000090.
    w->lvwChecks_ColumnClick(0);   // another column: the direction turns again
    EXPECT_EQ(w->lvwChecks->topLevelItem(0)->text(0), QStringLiteral("000102"));
}

TEST_F(CheckReceive, TheListPrintsTheTicksOfTheLoadedBankOnly)
{
    auto w = open();
    w->cmdLoad->click();
    // The ticks now contradict the stored dates, which shows that the printout follows the screen.
    item(*w, "000102")->setCheckState(0, Qt::Checked);
    item(*w, "000101")->setCheckState(0, Qt::Unchecked);
    std::vector<Viewed> seen;
    expectViewer(seen);
    w->cmdList_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].file, QStringLiteral("ChkCleared.rpt"));
    EXPECT_EQ(seen[0].caption, QStringLiteral("Received Checks (Harbor Savings)"));
    EXPECT_EQ(seen[0].values.value(QStringLiteral("Heading")).toString(), QStringLiteral("For 2024-03-09"));
    EXPECT_EQ(seen[0].values.value(QStringLiteral("Caption")).toString(), QStringLiteral("Received Checks (Harbor Savings)"));
    // The stored amount 5000000 is in ten-thousandths, hence 500.00.
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("3/6/2024 000102 CV-0002 O'Brien Supplies AP-0009 500.00")))
        << seen[0].text.toStdString();
    EXPECT_FALSE(seen[0].text.contains(QStringLiteral("000101")));
    // The rows served that printing only; nothing was saved.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TempOutstanding")), u"0");
    EXPECT_EQ(column("CV-0002", "Date_Transfer"), QString());

    // With no tick the list is empty under its title.
    item(*w, "000102")->setCheckState(0, Qt::Unchecked);
    // Appends to the same vector, so this printing is seen[1].
    expectViewer(seen);
    w->cmdList_Click();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("Received Checks (Harbor Savings)")));
    EXPECT_FALSE(seen[1].text.contains(QStringLiteral("CV-000")));
}

TEST_F(CheckReceive, CancelAsksAndTheBookOpensItBesideItself)
{
    auto w = open();
    w->show();
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to cancel?"), orl::forms::No);
    w->cmdCancel->click();
    EXPECT_TRUE(w->isVisible());
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to cancel?"), orl::forms::Yes);
    w->cmdCancel->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(w->isVisible());
    // A single entry after both answers: No logs nothing and Yes logs once.
    EXPECT_EQ(logs(), QStringList{QStringLiteral("Ignore changes in Receive Checks")});

    frmCDB book;
    ui.expectModal(QStringLiteral("frmSelectReportDate"), [](QDialog *d) {
        auto *s = static_cast<frmSelectReportDate *>(d);
        s->dtpReportDate->setDate(QDate(2024, 3, 9));
        s->cmdOption0->click();
    });
    book.item(QStringLiteral("mnuChkReceive"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    frmChkReceive *opened = nullptr;
    // The window is still open when trigger() returns, so it is looked up among the top-level
    // widgets. The visibility test passes over w, which is hidden by now.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == u"frmChkReceive" && top->isVisible())
            opened = static_cast<frmChkReceive *>(top);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ReceiveDate, QStringLiteral("2024-03-09"));
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Receive Checks from Accounting"));
    // Deleted here, while the book and the database still exist.
    delete opened;
}

} // namespace orltest_test_checks_receive
