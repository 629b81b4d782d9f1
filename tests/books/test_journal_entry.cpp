// Batch entry and its save and cancel, over real book tables: what each book
// holds after a save, the checks before it, the rollback of a failed save,
// the links to AP vouchers and the removal of a batch.
#include "books/JournalsFixture.h"
#include "books/payables/frmVoucher.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "support/LocaleScope.h"
#include "support/SmallDisk.h"
#include "core/module1_text.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QApplication>
#include <QWindow>

namespace orltest_test_journal_entry {

using orltest_journals::JournalsTest;

// Adds nothing to JournalsTest. The separate name groups the tests that mostly fill the grid and
// call the form's handlers directly, while JournalGrid works through real mouse and key events.
class JournalEntry : public JournalsTest {};

// Saves a new batch, then opens and saves it again, so that both the insert path and the replace
// path run on the same rows.
TEST_F(JournalEntry, NewJvBatchOpensEmptyAndSavesUnderItsNumbers)
{
    book("JV");
    frmJournEntry w;
    w.prepareNew();
    EXPECT_EQ(w.lblLabel14->text(), QStringLiteral("NEW"));
    EXPECT_EQ(w.cboBatchType->currentText(), QStringLiteral("GENERAL JOURNAL"));
    EXPECT_EQ(w.cmdOption6->text(), QStringLiteral("Cancel &Batch"));
    EXPECT_FALSE(w.cmdOption6->isEnabled());
    EXPECT_EQ(w.grdAccounts->Rows(), 2);
    // Each line is account, department, debit, credit. An empty string leaves that cell blank.
    fill(w, {{"6100", "D1", "250.50", ""}, {"1010", "", "", "250.50"}});
    w.txtParticular->setText(QStringLiteral("SUPPLIES"));
    // The answer must be queued before the click, because the box opens inside cmdOption0_Click.
    // Part of the message is enough to match; the full text is compared further down, once the
    // printed number is known.
    ui.expectBox(QStringLiteral(" is successfully saved."));
    w.cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // A batch has two numbers: the key left in module1::BatchNo by the save, which the tables are
    // joined on, and the printed one in JV2, which the user sees in the message and in lblLabel14.
    const QString batch = module1::BatchNo;
    const QString printed = db.scalar(QStringLiteral("SELECT PrintJVBatch FROM JV2 WHERE Batch = ?"), {batch});
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(ui.boxes().back().text, QStringLiteral("Batch ") + printed + QStringLiteral(" is successfully saved."));
    // Amounts are stored as whole ten-thousandths, so 250.50 becomes 2505000. The closing "00" is
    // Posted and Cancelled, joined without a separator.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BatchDate || '|' || Period || '|' || BatchType || '|' || Total || '|' || "
                                       "Particular || '|' || Encoder || '|' || Posted || Cancelled FROM JV WHERE Batch = ?"),
                        {batch}),
              QStringLiteral("2024-07-15|202407|JV|2505000|SUPPLIES|E01|00"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(SeqNo || ':' || Code || ':' || Dept || ':' || Debit || ':' "
                                       "|| Credit || ':' || BatchDate, ',') FROM (SELECT * FROM JVDT WHERE Batch = ? "
                                       "ORDER BY SeqNo)"),
                        {batch}),
              QStringLiteral("1:6100:D1:2505000:0:2024-07-15,2:1010::0:2505000:2024-07-15"));

    // Opened again and saved, it keeps both numbers and its lines are renumbered.
    frmJournEntry again;
    again.prepareEdit(batch);
    EXPECT_EQ(again.lblLabel14->text(), printed);
    EXPECT_EQ(again.txtParticular->text(), QStringLiteral("SUPPLIES"));
    EXPECT_EQ(again.grdAccounts->GetText(2, 1), QStringLiteral("1010"));
    // Grid rows count from 1; column 5 is the debit and column 6 the credit. Both sides change
    // together, otherwise the save would stop at the totals check.
    again.grdAccounts->SetText(1, 5, QStringLiteral("300"));
    again.grdAccounts->SetText(2, 6, QStringLiteral("300"));
    ui.expectBox(QStringLiteral("Batch ") + printed + QStringLiteral(" is successfully saved."));
    again.cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(module1::BatchNo, batch);
    // Two lines and 300 * 10000 = 3000000 show that the old lines were replaced. Lines added
    // beside them would give 4 and 5505000.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || '|' || SUM(Debit) FROM JVDT WHERE Batch = ?"), {batch}),
              QStringLiteral("2|3000000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PrintJVBatch FROM JV2 WHERE Batch = ?"), {batch}), printed);
}

// Several cases break more than one rule at once, so the message that appears tells which check
// runs first. The order is closed month, missing account, totals, then department.
TEST_F(JournalEntry, ChecksRefuseInTheirOrder)
{
    book("JV");
    struct Case {
        const char *name;
        std::initializer_list<Line> lines;
        bool closed;
        const char *message;
    };
    // The first case has no account and no credit either, yet only the closed month is reported.
    // The second is also out of balance, 15 against 0, but the missing account wins. In the
    // rounding case the raw debits add up to exactly 20.01 and would balance, so the check has to
    // add the rounded lines. The last case balances, which lets the save get as far as the
    // department.
    const Case cases[] = {
        {"closed month first", {{"", "", "5", ""}}, true, "This month is already closed. Please use a different date."},
        {"line without account before totals", {{"1010", "", "10", ""}, {"", "", "5", ""}}, false,
         "Please enter an account for line #2."},
        {"totals differ by a cent", {{"1010", "", "10.01", ""}, {"4100", "", "", "10"}}, false,
         "Debit Total must be equal to Credit Total "},
        // Each line is stored rounded to the cent: 10.00 + 10.00 against 20.01.
        {"totals differ once each line is rounded",
         {{"1010", "", "10.005", ""}, {"1010", "", "10.005", ""}, {"4100", "", "", "20.01"}}, false,
         "Debit Total must be equal to Credit Total "},
        {"totals beyond the range of money",
         {{"1010", "", "500000000000", ""}, {"1010", "", "500000000000", ""}, {"4100", "", "", "1"}}, false,
         "The totals of the batch are too large."},
        {"department of a subsidiary account", {{"6100", "", "10", ""}, {"1010", "", "", "10"}}, false,
         "Please select a department for account 6100."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on one database. Emptying GL reopens the month that the first case closed;
        // without it every later case would stop at the closed-month message.
        db.cn().Execute(QStringLiteral("DELETE FROM GL"));
        if (c.closed)
            closeMonth("JV", "202407");
        frmJournEntry w;
        w.prepareNew();
        fill(w, c.lines);
        // The count taken here lets the check below prove that exactly one box appeared, so the
        // save stops at the first rule broken instead of reporting several.
        const size_t before = ui.boxes().size();
        ui.expectBox(QString::fromLatin1(c.message));
        w.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(ui.boxes().size(), before + 1);
        EXPECT_EQ(ui.boxes().back().text, QString::fromLatin1(c.message));
        // Zero holds for every case because no earlier case saved a batch either.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV")), QStringLiteral("0"));
    }
}

// A line with neither account nor amount is dropped, not refused. An amount without an account is
// an error, as the checks above show.
TEST_F(JournalEntry, BlankBatchSavesAsHeaderAlone)
{
    book("CR");
    const QString batch = saveNew({{"", "", "", ""}});
    EXPECT_EQ(ui.boxes().back().text, QStringLiteral("Batch ") + batch + QStringLiteral(" is successfully saved."));
    // Type and total are joined, so "CR0" reads as type CR with a total of 0.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BatchType || Total FROM CRB WHERE Batch = ?"), {batch}),
              QStringLiteral("CR0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CRBDT")), QStringLiteral("0"));
}

// Lets the save write its lines and daily rows, then fails it at the header, so the old rows
// survive only if everything runs in one transaction.
TEST_F(JournalEntry, FailedSaveLeavesTheBatchAsItWas)
{
    book("CR");
    const QString batch = saveNew({{"1010", "", "100", ""}, {"4100", "", "", "100"}});
    // Both queries flatten a whole table into one string, so a lost, added or changed row shows up
    // as a difference from the copy taken before the failed save.
    const QString lines = QStringLiteral("SELECT group_concat(Code || ':' || Debit || ':' || Credit, ',') FROM CRBDT");
    const QString daily = QStringLiteral("SELECT group_concat(Side || Amount, ',') FROM tbDailyCollection");
    const QString before = db.scalar(lines) + db.scalar(daily);

    // The header is the last thing the save writes.
    orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_CRB"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            // This error is treated as fatal: the form shows it under the title "Application
            // Error" and the click leaves by throwing ProgramEnded. A disk or connection that
            // refuses the save takes a milder path, tested at the end.
            throw orl::AppError(10, QStringLiteral("SQLite"), QStringLiteral("disk I/O error"));
        });
    frmJournEntry w;
    w.prepareEdit(batch);
    // The new amounts must differ from the saved 100, or rows left behind by the failed save would
    // look the same as the old ones.
    w.grdAccounts->SetText(1, 5, QStringLiteral("999"));
    w.grdAccounts->SetText(2, 6, QStringLiteral("999"));
    ui.expectBox(QStringLiteral("disk I/O error"));
    EXPECT_THROW(w.cmdOption0_Click(), orl::forms::ProgramEnded);
    // The registry is shared by the whole process, so the real procedure has to go back before
    // later tests save a CR batch. EXPECT_THROW, unlike ASSERT_THROW, lets the test reach this
    // line even when the throw is missing.
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_CRB"), held);
    EXPECT_TRUE(ui.programEnded());
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_EQ(db.scalar(lines) + db.scalar(daily), before);
}

// Each batch line gives one daily row holding the difference between debit and credit, on the side
// that is larger. A debit of 30 with a credit of 50 gives 20 on C, stored as 200000; 70 with 20
// gives 50 on D, stored as 500000. A line with no amounts still gets a row, with 0 on C. The batch
// itself balances at 200 on each side.
TEST_F(JournalEntry, DailyRowsTakeTheNetAmountOnItsSide)
{
    book("AR");
    const QString batch = saveNew({{"1010", "", "100", ""},
                                   {"4100", "", "", ""},
                                   {"4100", "", "30", "50"},
                                   {"1010", "", "70", "20"},
                                   {"4100", "", "", "130"}});
    // The account appears in drCode or crCode according to the side, and the other one stays
    // empty.
    struct Row { const char *code, *side, *drCode, *crCode; qint64 amount; };
    // The daily rows keep no line order: each line is known by its account and amount.
    const Row expected[] = {{"1010", "D", "1010", "", 500000},
                            {"1010", "D", "1010", "", 1000000},
                            {"4100", "C", "", "4100", 0},
                            {"4100", "C", "", "4100", 200000},
                            {"4100", "C", "", "4100", 1300000}};
    // Sorted by account and then amount, the same order as the expected rows, because the loop
    // below compares the two lists in step.
    orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT * FROM tbDailyCharges ORDER BY Code, Amount"));
    // Has to stop the test on a wrong count, since the loop moves the recordset once for each
    // expected row.
    ASSERT_EQ(rs.RecordCount(), 5);
    for (const Row &e : expected) {
        SCOPED_TRACE(e.amount);
        EXPECT_EQ(rs.text(QStringLiteral("Batch")), batch);
        EXPECT_EQ(rs.text(QStringLiteral("RefNum")), QStringLiteral("AR") + batch);
        EXPECT_EQ(rs.text(QStringLiteral("Code")), QString::fromLatin1(e.code));
        EXPECT_EQ(rs.text(QStringLiteral("Side")), QString::fromLatin1(e.side));
        EXPECT_EQ(rs.text(QStringLiteral("DRCR")), QString::fromLatin1(e.side));
        EXPECT_EQ(rs.text(QStringLiteral("DrCode")), QString::fromLatin1(e.drCode));
        EXPECT_EQ(rs.text(QStringLiteral("CrCode")), QString::fromLatin1(e.crCode));
        EXPECT_EQ(rs.Fields(QStringLiteral("Amount")).Value().toLongLong(), e.amount);
        EXPECT_EQ(rs.text(QStringLiteral("DatePosted")), QStringLiteral("2024-07-15"));
        // The group comes from the account, not from the side: 1010 is CASH and 4100 is INCOME.
        EXPECT_EQ(rs.text(QStringLiteral("GLGroup")), QString::fromLatin1(e.code) == u"1010" ? QStringLiteral("CASH")
                                                                                             : QStringLiteral("INCOME"));
        rs.MoveNext();
    }
}

// A credit to the payables account 2010 with no voucher named becomes a voucher of its own, named
// after the book and the batch, such as "JV" followed by the batch number.
TEST_F(JournalEntry, PayablesLineWithoutVoucherStaysOpenOnTheBatch)
{
    book("JV");
    const QString batch = saveNew({{"6100", "D1", "100", ""}, {"2010", "", "", "100"}});
    const QString own = QStringLiteral("JV") + batch;
    // Amt_Paid is debit minus credit, so a credit of 100 is stored as -1000000. SeqNo 2 ties the
    // row to the second line of the batch.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ApVoucher || '|' || CVNo || '|' || Amt_Paid || '|' || Acct || '|' || "
                                       "CvSeries || '|' || SeqNo FROM APCDB")),
              own + QStringLiteral("|") + batch + QStringLiteral("|-1000000|2010|JV|2"));
    frmJournEntry again;
    again.prepareEdit(batch);
    // Column 3 holds the reference voucher. The generated name comes back into the grid on
    // opening, so the next save sees a line that already has a voucher.
    EXPECT_EQ(again.grdAccounts->GetText(2, 3), own);
    ui.expectBox(QStringLiteral(" is successfully saved."));
    again.cmdOption0_Click();
    // Still one link row and one voucher after the second save: the batch's rows are replaced and
    // do not pile up.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM APCDB")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || Kind || Batch || VoucherDate FROM tbVouchersPayable "
                                       "WHERE Voucher = ? GROUP BY Kind, Batch, VoucherDate"),
                        {own}),
              QStringLiteral("1JV") + batch + QStringLiteral("2024-07-15"));
}

TEST_F(JournalEntry, ReferenceVoucherRefusesAnUnknownVoucher)
{
    frmVoucher dialog;
    dialog.Title = QStringLiteral("VOUCHERS PAYABLE");
    dialog.OptionSelect = QStringLiteral("SEARCH");
    // Title and OptionSelect must be set first, because Form_Load turns them into the heading and
    // the checked button. The dialog is never shown; its handlers are called directly.
    dialog.Form_Load();
    EXPECT_EQ(dialog.lblTitle->text(), QStringLiteral("Vouchers Payable"));
    EXPECT_TRUE(dialog.optSearch->isChecked());
    dialog.txtVoucher->setText(QStringLiteral("NOSUCH"));
    ui.expectBox(QStringLiteral("Voucher not on file."));
    bool cancel = false;
    // The handler reports a refusal through its reference argument, so cancel starts as false and
    // must come back true.
    dialog.txtVoucher_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(ui.done());
}

// A CR batch is really deleted, with its lines, daily rows, payables links and voucher. A JV batch
// is only marked as cancelled, as the next test shows. The 2010 line is there so that the payables
// tables have something to lose.
TEST_F(JournalEntry, DeletedCrBatchLosesEverything)
{
    book("CR");
    const QString batch = saveNew({{"1010", "", "100", ""}, {"2010", "", "", "100"}});
    // The link row is put in by hand, so that the deletion has a row pointing at this batch to
    // release.
    db.cn().Execute(QStringLiteral("INSERT INTO tbAcctgLink (BatchNo, Status, BatchType) VALUES (?, 'U', 'CR')"), {batch});
    frmJournEntry w;
    w.prepareEdit(batch);
    EXPECT_EQ(w.cmdOption6->text(), QStringLiteral("Delete &Batch"));
    // The second argument is the answer given to the box. The button's caption and its question
    // both say "delete" for this book, not "cancel".
    ui.expectBox(QStringLiteral("Are you sure you want to delete this batch ?"), orl::forms::Yes);
    w.cmdOption6_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    for (const char *table : {"CRB", "CRBDT", "tbDailyCollection", "APCDB", "tbVouchersPayable"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))),
                  QStringLiteral("0"))
            << table;
    // The link row stays but loses its batch and status. COALESCE is needed because joining NULL
    // with || gives NULL, which would hide whether both columns were cleared.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COALESCE(BatchNo, 'null') || COALESCE(Status, 'null') FROM tbAcctgLink")),
              QStringLiteral("nullnull"));
}

// Cancelling sets a flag and keeps the lines. Whether the batch is posted has to be read again at
// the time of the cancel, because the window may have been opened earlier.
TEST_F(JournalEntry, CancelledJvBatchKeepsLinesAndAPostedOneIsNotCancelled)
{
    book("JV");
    const QString batch = saveNew({{"6100", "D1", "10", ""}, {"1010", "", "", "10"}});
    const QString posted = saveNew({{"6100", "D1", "20", ""}, {"1010", "", "", "20"}});
    for (const QString &b : {batch, posted}) {
        frmJournEntry w;
        w.prepareEdit(b);
        // Another workstation posts the second batch while its window is open.
        if (b == posted)
            db.cn().Execute(QStringLiteral("UPDATE JV SET Posted = 1 WHERE Batch = ?"), {posted});
        // For the posted batch two boxes are queued in order: the question is asked first, and the
        // refusal comes only after Yes.
        ui.expectBox(QStringLiteral("Are you sure you want to cancel this batch ?"), orl::forms::Yes);
        if (b == posted)
            ui.expectBox(QStringLiteral("has been posted"));
        w.cmdOption6_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Opened now, the posted batch is only shown.
    frmJournEntry again;
    // The posted state is now known on opening, so both the save and the cancel button are
    // disabled from the start.
    again.prepareEdit(posted);
    EXPECT_TRUE(again.isViewOnly());
    EXPECT_FALSE(again.cmdOption6->isEnabled());
    EXPECT_FALSE(again.cmdOption0->isEnabled());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM JV WHERE Batch = ?"), {batch}), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cancelled FROM JV WHERE Batch = ?"), {posted}), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JVDT WHERE Batch = ?"), {batch}), QStringLiteral("2"));
}

} // namespace orltest_test_journal_entry

namespace orltest_test_journal_entry {

// Shows the window and types into the grid's entry box, so that validation, cell moves and focus
// run as they do for a user.
class JournalGrid : public JournalsTest {
protected:
    // Opens a new batch with the entry box on its first cell. The window must be shown and its
    // events processed before the click, because visualRect needs a laid-out table. The model
    // counts from 0 and GetText from 1, so index (0, 0) is the cell read as GetText(1, 1).
    void open(frmJournEntry &w)
    {
        w.prepareNew();
        w.resize(900, 600);
        w.show();
        QApplication::processEvents();
        QTableView *t = w.grdAccounts->grdGrid();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 0)).center());
        QApplication::processEvents();
        ASSERT_TRUE(w.grdAccounts->entryVisible());
    }
    // Types into the open cell and leaves it with Enter, which validates the text and moves on if
    // it is accepted. Empty text just passes the cell. Whatever the entry box already holds is not
    // cleared here.
    static void type(frmJournEntry &w, const QString &text)
    {
        QTest::keyClicks(w.grdAccounts->txtEntry(), text);
        QTest::keyClick(w.grdAccounts->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    }
};

// Follows a payables code from a mistyped account, through a wrong and then a right voucher, to
// the filled line.
TEST_F(JournalGrid, PayablesAccountAsksForItsReferenceVoucher)
{
    book("JV");
    // The amount is in ten-thousandths, so the voucher stands at 100.00.
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company) VALUES ('S01', 'ACME DRUG');"
                           "INSERT INTO AP (Voucher, VendorID, Amount) VALUES ('AP100', 'S01', 1000000);"));
    frmJournEntry w;
    open(w);
    // An unknown account is refused in its cell: the message appears and the entry box stays open
    // for another try.
    ui.expectBox(QStringLiteral("Item does not exists."));
    type(w, QStringLiteral("ZZZ"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w.grdAccounts->entryVisible());

    // The handler is queued before the code is typed, because the dialog opens inside that key
    // press and holds it until the dialog is closed. The cast relies on the window name asked for
    // here.
    ui.expectModal(QStringLiteral("frmVoucher"), [this](QDialog *d) {
        auto *v = static_cast<frmVoucher *>(d);
        v->txtVoucher->setText(QStringLiteral("NOPE"));
        ui.expectBox(QStringLiteral("Voucher not on file."));
        bool cancel = false;
        v->txtVoucher_Validate(cancel);
        EXPECT_TRUE(cancel);
        // An accepted voucher also brings its vendor into the dialog. cancel is set back to false
        // by hand, since the refusal before left it true.
        v->txtVoucher->setText(QStringLiteral("AP100"));
        cancel = false;
        v->txtVoucher_Validate(cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(v->txtVendorID->text(), QStringLiteral("S01"));
        v->cmdOk->click();
    });
    // The refused "ZZZ" is still in the entry box and must go before the next code is typed.
    w.grdAccounts->txtEntry()->clear();
    type(w, QStringLiteral("2010"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The accepted dialog fills column 3 with the voucher, column 7 with the option used to find
    // it, and column 4 with the account's name followed by the vendor's company.
    EXPECT_EQ(w.grdAccounts->GetText(1, 1), QStringLiteral("2010"));
    EXPECT_EQ(w.grdAccounts->GetText(1, 3), QStringLiteral("AP100"));
    EXPECT_EQ(w.grdAccounts->GetText(1, 7), QStringLiteral("SEARCH"));
    EXPECT_EQ(w.grdAccounts->GetText(1, 4), QStringLiteral("VOUCHERS PAYABLE - ACME DRUG"));
    w.hide();
}

// Row = what is typed into a Debit cell -> the cell's message; the entry keeps
// the text, the cell and totals stay as they were, the window goes on.
TEST_F(JournalGrid, AnAmountBeyondTheBooksIsRefusedInItsCell)
{
    book("JV");
    struct Case {
        const char *name, *earlier, *typed, *message;
    } cases[] = {
        {"seventeen digits", "", "12345678901234567", "The amount is too large."},
        {"twenty nines", "", "99999999999999999999", "The amount is too large."},
        // More than one line of a document carries, though within the money range.
        {"a trillion", "", "1000000000000", "The amount is too large."},
        {"an exponent", "", "1e3", "Invalid number."},
        {"two debits whose sum leaves the range", "500000000000", "500000000000",
         "With this amount the totals of the batch would be too large."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmJournEntry w;
        open(w);
        type(w, QStringLiteral("1010"));
        // After account 1010, Enter goes straight to the debit in column 5, so the next text typed
        // is an amount.
        ASSERT_EQ(w.grdAccounts->Col(), 5);
        if (*c.earlier) {
            // The first line's debit, its empty credit, then the next line's code.
            type(w, QString::fromLatin1(c.earlier));
            ASSERT_EQ(w.grdAccounts->Col(), 6);
            type(w, QString());
            ASSERT_EQ(w.grdAccounts->Row(), 2);
            ASSERT_EQ(w.grdAccounts->Col(), 1);
            type(w, QStringLiteral("1010"));
            ASSERT_EQ(w.grdAccounts->Col(), 5);
        }
        // The row is 1 or 2 depending on the case. The total is read now because with an earlier
        // line it already holds that line's debit.
        const qint16 row = w.grdAccounts->Row();
        const QString totals = w.lblTotals[0]->text();
        ui.expectBox(QString::fromLatin1(c.message));
        type(w, QString::fromLatin1(c.typed));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_TRUE(w.grdAccounts->entryVisible());
        // The refused text stays in the entry box for correction, while the cell behind it remains
        // empty and the total is unchanged.
        EXPECT_EQ(w.grdAccounts->txtEntry()->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(w.grdAccounts->GetText(row, 5), QString());
        EXPECT_EQ(w.lblTotals[0]->text(), totals);
        w.hide();
    }
    EXPECT_FALSE(ui.programEnded());
}

// Row = the way to Save after the date was moved into a closed month by the
// keyboard -> the date's message once, the focus on the date, nothing
// written; Close then asks only its own question.
TEST_F(JournalGrid, EveryWayToSaveChecksTheDate)
{
    book("CR");
    // July 2024 is closed and August stays open, so the batch can be filled in under a valid date
    // and only then moved into the closed month.
    closeMonth("CR", "202407");
    struct Case {
        const char *name;
        std::function<void(frmJournEntry &)> save;
    } cases[] = {
        {"click", [](frmJournEntry &w) { QTest::mouseClick(w.cmdOption0, Qt::LeftButton); }},
        // An access key clicks the button a moment later, as a press shows.
        {"Alt+S", [](frmJournEntry &) {
             // The key goes to whichever widget has the focus, here the date, so the shortcut has
             // to reach the Save button from there.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
             QTest::qWait(200);
         }},
    };
    const QString closed = QStringLiteral("This month is already closed. Please use a different date.");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmJournEntry w;
        w.prepareNew();
        // Lines that balance at 10 on each side leave the date as the only reason to refuse the
        // save.
        fill(w, {{"1010", "", "10", ""}, {"4100", "", "", "10"}}, QDate(2024, 8, 15));
        w.resize(900, 600);
        w.show();
        w.activateWindow();
        // Keyboard focus and access keys work only in an active window, and without one
        // focusWidget() may return null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.dtpBatchDate->setFocus();
        w.dtpBatchDate->setCurrentSection(QDateTimeEdit::MonthSection);
        // One step down in the month section turns 15 August into 15 July. The focus stays on the
        // date, so the change has not yet been checked by leaving the field.
        QTest::keyClick(w.dtpBatchDate, Qt::Key_Down);
        ASSERT_EQ(w.dtpBatchDate->date(), QDate(2024, 7, 15));
        // The first try and a second one after the refusal.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const size_t before = ui.boxes().size();
            ui.expectBox(closed);
            c.save(w);
            QApplication::processEvents();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            // Exactly one more box: moving the focus away and saving must not each report the same
            // date.
            EXPECT_EQ(ui.boxes().size(), before + 1);
            // With the focus back on the date, the second try starts from the same state as the
            // first, so a check that ran only once would be noticed.
            EXPECT_EQ(QApplication::focusWidget(), w.dtpBatchDate);
        }
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CRB")), QStringLiteral("0"));
        // The date is still in the closed month here, yet Close must not report it, because the
        // batch is being dropped.
        ui.expectBox(QStringLiteral("Changes will be ignored! Do you really wish to Exit?"), orl::forms::Yes);
        QTest::mouseClick(w.cmdOption1, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(w.isVisible());
    }
}

// Esc in a cell gives up that cell's typing alone; Esc in the window and its
// close box (as Alt+F4) ask the Close question, and only Yes drops the batch.
TEST_F(JournalGrid, EscAndTheCloseBoxAskBeforeTheBatchIsDropped)
{
    const QString question = QStringLiteral("Changes will be ignored! Do you really wish to Exit?");
    struct Way {
        const char *name;
        std::function<void(frmJournEntry &)> leave;
    } ways[] = {
        {"Esc", [](frmJournEntry &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](frmJournEntry &w) { w.windowHandle()->close(); }},
    };
    // Three books and two ways of leaving make six runs, each with a new window.
    for (const char *code : {"CR", "AR", "JV"}) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(code) + " " + way.name);
            book(code);
            frmJournEntry w;
            open(w);
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            type(w, QStringLiteral("1010"));
            ASSERT_EQ(w.grdAccounts->GetText(1, 1), QStringLiteral("1010"));
            // Figures typed in the cell the move opened, given up by Esc: the window stays.
            ASSERT_TRUE(w.grdAccounts->entryVisible());
            const qint16 row = w.grdAccounts->Row(), col = w.grdAccounts->Col();
            const QString before = w.grdAccounts->GetText(row, col);
            // The count must not change after Esc in the cell, which shows that the entry box kept
            // the key and the window did not ask its question.
            const size_t seen = ui.boxes().size();
            QTest::keyClicks(w.grdAccounts->txtEntry(), QStringLiteral("41"));
            QTest::keyClick(w.grdAccounts->txtEntry(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(ui.boxes().size(), seen);
            EXPECT_EQ(w.grdAccounts->GetText(row, col), before);
            // The window's own leave asks; No keeps the batch as typed.
            ui.expectBox(question, orl::forms::No);
            way.leave(w);
            QApplication::processEvents();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.grdAccounts->GetText(1, 1), QStringLiteral("1010"));
            // The same way of leaving is tried again after No, so a refused close must leave the
            // window able to ask once more.
            ui.expectBox(question, orl::forms::Yes);
            way.leave(w);
            QApplication::processEvents();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_FALSE(w.isVisible());
        }
    }
}

// Giving up the voucher dialog also gives up the account: the typed code returns to the open entry
// box and the name in column 4 stays blank, so no payables line is left without its reference by
// this route.
TEST_F(JournalGrid, CancelledReferenceReopensTheCode)
{
    book("JV");
    frmJournEntry w;
    open(w);
    ui.expectModal(QStringLiteral("frmVoucher"), [](QDialog *d) { d->reject(); });
    type(w, QStringLiteral("2010"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w.grdAccounts->entryVisible());
    EXPECT_EQ(w.grdAccounts->txtEntry()->text(), QStringLiteral("2010"));
    EXPECT_EQ(w.grdAccounts->GetText(1, 4), QString());
    w.hide();
}

} // namespace orltest_test_journal_entry

namespace orltest_test_journal_entry {

// Amounts typed into the grid as the workstation writes them, and loaded
// back in its format, read back to the same value when the batch is saved
// again.
TEST_F(JournalEntry, EditedBatchKeepsItsAmountsUnderEveryLocale)
{
    book("CR");
    // typed uses the decimal mark of its locale. All four texts stand for the same amount, so the
    // stored values can be compared with one constant.
    struct Case {
        const char *locale, *typed;
    } cases[] = {{"en_US", "1234.56"}, {"en_GB", "1234.56"}, {"fr_FR", "1234,56"}, {"de_DE", "1234,56"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before the form is built and kept for the whole pass, so typing, display, loading
        // and both saves all use the same locale.
        orltest::LocaleScope scope(c.locale);
        frmJournEntry first;
        first.prepareNew();
        first.dtpBatchDate->setDateTime(QDate(2024, 7, 15).startOfDay());
        first.resize(900, 600);
        first.show();
        QApplication::processEvents();
        QTableView *t = first.grdAccounts->grdGrid();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 0)).center());
        QApplication::processEvents();
        ASSERT_TRUE(first.grdAccounts->entryVisible());
        // Code, debit, credit of line 1, then of line 2, each left by Enter.
        for (const char *typed : {"1010", c.typed, "", "4100", "", c.typed}) {
            QTest::keyClicks(first.grdAccounts->txtEntry(), QString::fromLatin1(typed));
            QTest::keyClick(first.grdAccounts->txtEntry(), Qt::Key_Return);
            QApplication::processEvents();
        }
        // The expected text is made by FormatAmount as well, so it follows the locale's separators
        // and only the value is compared.
        EXPECT_EQ(first.lblTotals[0]->text(), module1::FormatAmount(*orl::Money::parse(QStringLiteral("1234.56"))));
        ui.expectBox(QStringLiteral(" is successfully saved."));
        first.cmdOption0_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        const QString batch = module1::BatchNo;
        // 1234.56 * 10000 = 12345600 on each side. If the comma in "1234,56" were skipped, the
        // amount would be a hundred times larger.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Debit) || '|' || SUM(Credit) FROM CRBDT WHERE Batch = ?"), {batch}),
                  QStringLiteral("12345600|12345600"));
        // Nothing is edited before this second save, so the amounts stored are the ones read back
        // from the text that loading put into the grid.
        frmJournEntry w;
        w.prepareEdit(batch);
        EXPECT_EQ(w.dtpBatchDate->dateTime().date(), QDate(2024, 7, 15));
        ui.expectBox(QStringLiteral(" is successfully saved."));
        w.cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Debit) || '|' || SUM(Credit) FROM CRBDT WHERE Batch = ?"), {batch}),
                  QStringLiteral("12345600|12345600"));
        // The batches of earlier locales stay in the table, so the queries have to be limited to
        // this one.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Total FROM CRB WHERE Batch = ?"), {batch}), QStringLiteral("12345600"));
    }
}

// The machine says no between the typing and the save (the books file cannot
// grow; on the server, the session ended): the batch stays on screen, the
// program goes on, nothing is written, and the second click saves it.
TEST_F(JournalEntry, ASaveTheMachineRefusesKeepsTheBatchAndTheNextClickSavesIt)
{
    book("JV");
    frmJournEntry w;
    w.prepareNew();
    fill(w, {{"6100", "D1", "250.50", ""}, {"1010", "", "", "250.50"}});
    w.txtParticular->setText(QStringLiteral("SUPPLIES"));
    // Declared outside the branches because the limit must still be in force at the click. On the
    // server it stays empty, and resetting it does nothing.
    std::unique_ptr<orltest::FileSizeLimit> limit;
    if (orltest::TestDb::onServer()) {
        orl::db::Connection other(QStringLiteral("orl-journal-other"));
        db.openAnother(other);
        // The process id is asked for on the books' own connection and ended from another one, so
        // the session that breaks is the one the form saves through.
        const qint64 pid = db.cn().Open(QStringLiteral("SELECT pg_backend_pid()")).Fields(0).toInt();
        ASSERT_TRUE(other.Open(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).Fields(0).toBool());
        ui.expectBox(QStringLiteral("The connection to the server was lost: nothing was saved. The program will "
                                    "connect again at the next save."));
    } else {
        limit = std::make_unique<orltest::FileSizeLimit>(0);
        ui.expectBox(QStringLiteral("The disk did not read or write the books: nothing was saved."));
    }
    QTest::mouseClick(w.cmdOption0, Qt::LeftButton);
    // Lifted right after the refused click, so that the second click finds a disk that can be
    // written.
    limit.reset();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    // An exclamation box without the "Application Error" title, and a program still running, set
    // this apart from the fatal error in FailedSaveLeavesTheBatchAsItWas.
    EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
    EXPECT_NE(ui.boxes().back().title, QStringLiteral("Application Error"));
    // Two counts joined as text: "00" means no header and no lines. On the server this is read
    // after the session was ended, so the connection must have been made again.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV")) + db.scalar(QStringLiteral("SELECT COUNT(*) FROM JVDT")),
              QStringLiteral("00"));
    // The grid and the particulars still hold what was typed, so the next click can save without
    // entering anything again.
    EXPECT_EQ(w.grdAccounts->GetText(2, 1), QStringLiteral("1010"));
    EXPECT_EQ(w.txtParticular->text(), QStringLiteral("SUPPLIES"));

    ui.expectBox(QStringLiteral(" is successfully saved."));
    QTest::mouseClick(w.cmdOption0, Qt::LeftButton);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Read as 1 header and 2 lines, not as twelve. A part left over from the refused save would
    // raise one of the counts.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JV")) + db.scalar(QStringLiteral("SELECT COUNT(*) FROM JVDT")),
              QStringLiteral("12"));
}

} // namespace orltest_test_journal_entry
