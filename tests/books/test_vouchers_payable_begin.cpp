// Beginning balances of AP vouchers: the register rows up to the cut-off,
// the typed rows that replace the voucher's earlier ones, and a save that
// fails as a whole.
#include "test_vouchers_payable_fixture.h"

#include "books/payables/frmVouchersPayableBegin.h"
#include "controls/Formats.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"

#include <QDateTimeEdit>
#include <QPlainTextEdit>

namespace orltest_test_vouchers_payable_begin {

using orltest_vouchers_payable::VouchersPayableTest;

// Drives the beginning balance window through its own handlers against voucher 000104 and compares
// two things: the text of the grid and the voucher's stored rows. Grid rows come from rows(),
// stored rows from begins(). Comparing both shows whether a save changed the table, the window, or
// neither.
class VPBeginTest : public VouchersPayableTest {
protected:
    void SetUp() override
    {
        // The base goes first because it loads the books that contain voucher 000104, to which the
        // rows below belong.
        VouchersPayableTest::SetUp();
        // 000104's own amount is a movement of 03/03/2026; two typed rows
        // fall before the cut-off of 03/31/2026 and one after it.
        db.exec(QStringLiteral(
            "INSERT INTO VouchersPayableBegin (Voucher, RowNo, Debit, Credit, Acct, ReportDate, Particulars) VALUES "
            "('000104', 2, 0, 30000000, '2010', '2025-12-31', 'OPENING'),"
            "('000104', 3, 5000000, 0, '2010', '2026-02-01', 'PART PAYMENT'),"
            "('000104', 4, 0, 1000000, '2010', '2026-06-01', 'LATER');"));
    }
    // Loads the form and then sets the cut-off to 03/31/2026, the date that splits the rows added
    // in SetUp. The window is really shown and its events are processed, because the tests type
    // into the grid's entry box and check that it is visible. The fixed size also serves the drawn
    // screen in the last test.
    std::unique_ptr<frmVouchersPayableBegin> open()
    {
        auto w = std::make_unique<frmVouchersPayableBegin>();
        w->Form_Load();
        w->dtpInvDate->setDate(QDate(2026, 3, 31));
        w->resize(900, 520);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Stands in for leaving the voucher field: sets the text and calls the validation directly.
    // The form reports a refusal by setting cancel, so true means the number was accepted and its
    // rows are loaded.
    static bool leaveVoucher(frmVouchersPayableBegin &w, const char *typed)
    {
        w.txtVoucher->setText(QString::fromLatin1(typed));
        bool cancel = false;
        w.txtVoucher_Validate(cancel);
        return !cancel;
    }
    // Expected and shown rows both pass through the same line join, so a failed comparison prints
    // the grid as readable lines, one for each row.
    static std::string rows(const ctlGrid *g) { return rowList(g).join(u'\n').toStdString(); }
    static std::string rows(const QStringList &l) { return l.join(u'\n').toStdString(); }
    // Row 0 is the heading and is skipped. Columns 0 to 5 are the mark of a document's own row,
    // date, particulars, debit, credit and running balance, joined by bars. The empty last row,
    // which has a balance alone, therefore reads as five bars followed by the amount.
    static QStringList rowList(const ctlGrid *g)
    {
        QStringList out;
        for (qint16 r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (qint16 c = 0; c <= 5; ++c)
                cells << g->GetText(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    static QString d(int y, int m, int day) { return orl::controls::shortDate(QDate(y, m, day)); }
    // Gives the stored rows of 000104 as one text, in the order of their dates. RowNo can't set
    // the order, because a saved row may get the same number as one after the cut-off: the save
    // test below ends with two rows numbered 4.
    QString begins()
    {
        return scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT RowNo || ':' || ReportDate || ':' || "
                                     "Debit || ':' || Credit || ':' || Particulars AS x FROM VouchersPayableBegin "
                                     "WHERE Voucher = '000104' ORDER BY ReportDate)"));
    }
};

// A cancelled voucher and an empty field get the same answer as a number that doesn't exist, and
// neither button becomes available.
TEST_F(VPBeginTest, UnknownAndCancelledVouchersAreNotOnFile)
{
    auto w = open();
    for (const char *typed : {"NOPE", "000103", ""}) {
        ui.expectBox(QStringLiteral("Voucher is not found on file."));
        EXPECT_FALSE(leaveVoucher(*w, typed)) << typed;
        EXPECT_FALSE(w->cmdSave->isEnabled());
        EXPECT_FALSE(w->cmdIgnore->isEnabled());
        EXPECT_TRUE(ui.done()) << typed << ' ' << ui.pending().toStdString();
    }
}

TEST_F(VPBeginTest, ShowsTheRowsUpToTheCutoffAndSavesTheTypedOnes)
{
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        SCOPED_TRACE(locale);
        // The scope starts before the window opens, and the expected dates are formatted inside it
        // too, so both sides use the locale under test.
        orltest::LocaleScope scope(locale);
        auto w = open();
        ASSERT_TRUE(leaveVoucher(*w, "000104"));
        EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V020"));
        EXPECT_EQ(w->txtAmount->text(), amount("3000"));
        // The voucher's own amount comes first although its date is later than the opening row's.
        // Credits add and debits subtract: 3,000 + 3,000 = 6,000, less 500 = 5,500. The row of
        // 06/01/2026 is past the cut-off, so it is neither listed nor counted, and the last line
        // is the empty row for a new entry.
        EXPECT_EQ(rows(w->grdAccounts),
                  rows(QStringList{QStringLiteral("*|") + d(2026, 3, 3) + QStringLiteral("|OLD PAYABLE||") + amount("3000") +
                                   u'|' + amount("3000"),
                               QStringLiteral("|") + d(2025, 12, 31) + QStringLiteral("|OPENING||") + amount("3000") +
                                   u'|' + amount("6000"),
                               QStringLiteral("|") + d(2026, 2, 1) + QStringLiteral("|PART PAYMENT|") + amount("500") +
                                   QStringLiteral("||") + amount("5500"),
                               QStringLiteral("|||||") + amount("5500")}));
        EXPECT_TRUE(w->cmdSave->isEnabled());

        // A document's row can't be entered; a new row starts at the cut-off.
        bool cancel = false;
        // Row 1 is the voucher's own amount, marked with an asterisk. It comes from AP and not
        // from the typed rows, so entering it must be cancelled.
        w->grdAccounts->setRow(1);
        w->grdAccounts_EnterCell(cancel);
        EXPECT_TRUE(cancel);
        ui.expectBox(QStringLiteral("Report date must not be greater than the cut-off date."));
        enter(w->grdAccounts, 4, 1, d(2026, 4, 1));
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // The entry stays open for a date that is accepted.
        ASSERT_TRUE(w->grdAccounts->entryVisible());
        // The refused date left the entry box open, so the new date goes straight into that box
        // instead of through enter(), which begins a fresh entry. The cut-off date itself is
        // accepted.
        w->grdAccounts->txtEntry()->setText(d(2026, 3, 31));
        QTest::keyClick(w->grdAccounts->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
        // The apostrophe checks that the particulars reach the table whole when they are saved.
        enter(w->grdAccounts, 4, 2, QStringLiteral("O'BRIEN ADJUSTMENT"));
        enter(w->grdAccounts, 4, 3, QStringLiteral("-50"));
        // A negative debit raises the balance: 5,500 - (-50) = 5,550.
        EXPECT_EQ(w->grdAccounts->GetText(4, 5), amount("5550"));
        // Emptied amounts leave a row out of the balance.
        enter(w->grdAccounts, 3, 3, QString());

        ui.expectBox(QStringLiteral("Voucher Payable Beginning Balance has been saved!"));
        w->cmdSave_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        // The emptied part payment is gone, and the new row is stored under its grid row number,
        // 4. The row of 06/01/2026 also has number 4 and stays, since the save replaces rows up to
        // the cut-off. Amounts are stored in ten-thousandths, so -50 becomes -500000.
        EXPECT_EQ(begins(), QStringLiteral("2:2025-12-31:0:30000000:OPENING,"
                                           "4:2026-03-31:-500000:0:O'BRIEN ADJUSTMENT,"
                                           "4:2026-06-01:0:1000000:LATER"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Action FROM tbAuditLog ORDER BY LogID DESC LIMIT 1")),
                  QStringLiteral("Edited VouchersPayableBegBal Voucher : 000104"));
        EXPECT_TRUE(w->txtVoucher->text().isEmpty());
        EXPECT_FALSE(w->cmdSave->isEnabled());

        // What was saved is what the next load shows.
        ASSERT_TRUE(leaveVoucher(*w, "000104"));
        // Skips the voucher's own row and takes the two typed ones. With the part payment gone the
        // balance runs 6,000, then 6,000 + 50 = 6,050.
        EXPECT_EQ(rows(rowList(w->grdAccounts).mid(1, 2)),
                  rows(QStringList{QStringLiteral("|") + d(2025, 12, 31) + QStringLiteral("|OPENING||") + amount("3000") +
                                   u'|' + amount("6000"),
                               QStringLiteral("|") + d(2026, 3, 31) + QStringLiteral("|O'BRIEN ADJUSTMENT|") +
                                   amount("-50") + QStringLiteral("||") + amount("6050")}));
        // Put the fixture back for the next locale.
        db.exec(QStringLiteral("DELETE FROM VouchersPayableBegin WHERE Voucher = '000104' AND ReportDate <= '2026-03-31';"
                               "INSERT INTO VouchersPayableBegin (Voucher, RowNo, Debit, Credit, Acct, ReportDate, Particulars) "
                               "VALUES ('000104', 2, 0, 30000000, '2010', '2025-12-31', 'OPENING'),"
                               "('000104', 3, 5000000, 0, '2010', '2026-02-01', 'PART PAYMENT');"
                               "DELETE FROM tbAuditLog;"));
    }
}

// Moving the date back to 01/31/2026 drops the voucher's own amount of 03/03/2026 and the part
// payment of 02/01/2026. That leaves the opening row and the empty one.
TEST_F(VPBeginTest, ChangingTheCutoffReloadsTheRows)
{
    auto w = open();
    ASSERT_TRUE(leaveVoucher(*w, "000104"));
    ASSERT_EQ(w->grdAccounts->Rows(), 5);
    w->dtpInvDate->setDate(QDate(2026, 1, 31));
    EXPECT_EQ(rows(w->grdAccounts),
              rows(QStringList{QStringLiteral("|") + d(2025, 12, 31) + QStringLiteral("|OPENING||") + amount("3000") + u'|' +
                               amount("3000"),
                           QStringLiteral("|||||") + amount("3000")}));
    // So the save replaces exactly the rows up to the date it shows.
    ui.expectBox(QStringLiteral("Voucher Payable Beginning Balance has been saved!"));
    w->cmdSave_Click();
    // The opening row was grid row 1 at this cut-off, so it is stored as row 1 instead of 2. The
    // part payment keeps its number 3 and its amount, because it was not on screen and must
    // survive the save.
    EXPECT_EQ(begins(), QStringLiteral("1:2025-12-31:0:30000000:OPENING,3:2026-02-01:5000000:0:PART PAYMENT,"
                                       "4:2026-06-01:0:1000000:LATER"));
}

// The save reads the voucher again in its unit: cancelled by another
// workstation since the load it takes no beginning balance, and typed rows
// never pay it past what it owes. The window keeps its rows.
TEST_F(VPBeginTest, TheSaveHoldsToTheVoucherAsItStandsThen)
{
    // A null meanwhile means that nothing happens between load and save. The debit is typed into
    // the new row, and the message is the full text the refusal must show.
    struct Case {
        const char *what, *meanwhile, *debit, *message;
    };
    // 000104 owes 3,000.00, 3,000.00 more from its opening row and 100.00
    // from a row after the cut-off, less a part payment of 500.00.
    const Case cases[] = {
        {"paid past what it owes", nullptr, "5600.01",
         "These rows would take voucher 000104 below zero: its balance would be -0.01. Nothing was saved."},
        // Last: a cancellation is never undone.
        {"cancelled meanwhile", "UPDATE AP SET Cancelled = 1 WHERE Voucher = '000104'", "75",
         "AP voucher 000104 was cancelled by another user. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto w = open();
        ASSERT_TRUE(leaveVoucher(*w, "000104"));
        enter(w->grdAccounts, 4, 3, QString::fromLatin1(c.debit));
        // Runs after the voucher was loaded and accepted, so the refusal can come from nothing but
        // the save's own reading of it.
        if (c.meanwhile)
            db.exec(QString::fromLatin1(c.meanwhile));
        const std::string shown = rows(w->grdAccounts);
        const QString before = begins();
        ui.expectBox(QString::fromLatin1(c.message));
        w->cmdSave_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(begins(), before);
        EXPECT_EQ(rows(w->grdAccounts), shown);
        // A refused save must also close its unit of work; a depth above zero would mean that a
        // transaction was still open.
        EXPECT_EQ(db.cn().transactionDepth(), 0);
    }
}

TEST_F(VPBeginTest, AFailingSaveLeavesEverythingAsItWas)
{
    auto w = open();
    ASSERT_TRUE(leaveVoucher(*w, "000104"));
    enter(w->grdAccounts, 4, 4, QStringLiteral("75"));
    const std::string shown = rows(w->grdAccounts);
    const QString before = begins();
    // Without the audit table the save can't write its log entry. The typed rows must then be
    // rolled back with it, which the unchanged begins() shows.
    db.exec(QStringLiteral("DROP TABLE tbAuditLog;"));
    ui.expectBox(QString());
    w->cmdSave_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    // The error box is checked after the event, by its title and by the procedure named in its
    // text, and the program must go on running.
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_TRUE(ui.boxes().back().text.contains(QStringLiteral("frmVouchersPayableBegin.cmdSave_Click")));
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(begins(), before);
    EXPECT_EQ(rows(w->grdAccounts), shown);
    EXPECT_EQ(w->txtVoucher->text(), QStringLiteral("000104"));
}

TEST_F(VPBeginTest, ScreenWithAVouchersRows)
{
    auto w = open();
    ASSERT_TRUE(leaveVoucher(*w, "000104"));
    orltest::expectDrawn(w.get(), QStringLiteral("vouchers_payable_beginning_balances"));
}

} // namespace orltest_test_vouchers_payable_begin
