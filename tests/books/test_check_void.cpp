// Voiding, linking and staling checks from the list of posted checks: the
// reversing batch and its lines, the link to an existing batch, the stale
// check's AP voucher, the refusals, and a failure that leaves no trace.
#include "test_check_void_fixture.h"

#include "books/checkinquiry/frmCheckStale.h"
#include "books/checkinquiry/frmListStaledChecks.h"
#include "books/checks/frmCheckRange.h"
#include "books/checks/frmChkCancel.h"
#include "books/checkinquiry/frmChkVerify.h"
#include "books/checkinquiry/frmChkVoucherVerify1.h"
#include "controls/SearchListing.h"
#include "platform/report/Render.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "controls/Formats.h"
#include "controls/ctlGrid.h"
#include "controls/frmSearchVoucher.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"
#include "support/Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace orltest_check_void {

using orltest_checks::CheckTest;

// Fixture for the tests on voiding. It opens the list the way a user does and reads grid, batch
// and check marks back as short strings, so that one comparison covers a whole batch.
class CheckVoid : public CheckTest {
protected:
    // The update runs after the base set-up because it needs the check rows to be there. With it
    // 000101 passes as posted, which the list and the stale tests depend on.
    void SetUp() override
    {
        CheckTest::SetUp();
        // The old check without a voucher came over from the earlier books
        // posted; 000102 stays the one check that is not.
        db.exec(QStringLiteral("UPDATE CHECKS SET Posted = 1 WHERE CheckNo = '000101'"));
    }
    // Returns a loaded list that the test owns. ShowDialog comes back at once, so the load is run
    // here. "NEW" gives the checks that can still be adjusted, "EDIT" the ones already voided.
    std::unique_ptr<frmListStaledChecks> openList(const QString &type = QStringLiteral("NEW"))
    {
        auto w = std::make_unique<frmListStaledChecks>();
        w->ShowDialog(type);
        w->cmdLoad_Click();
        return w;
    }
    // Finds a line by its check number. Null means the check is not offered, which some tests
    // assert on purpose. The item belongs to the tree, so look it up again after the list is
    // loaded anew.
    static QTreeWidgetItem *row(frmListStaledChecks &w, const QString &checkNo)
    {
        for (int i = 0; i < w.lvwChecks->topLevelItemCount(); ++i)
            if (w.lvwChecks->topLevelItem(i)->text(frmListStaledChecks::colCheckNo) == checkNo)
                return w.lvwChecks->topLevelItem(i);
        return nullptr;
    }
    // Selects a line as a click would. setCurrentItem does not emit Qt's click signal, so the
    // click handler is called by hand; it is the click that enables Stale / Replace. The ASSERT
    // leaves only this helper, and the calling test goes on.
    static void pick(frmListStaledChecks &w, const QString &checkNo)
    {
        QTreeWidgetItem *it = row(w, checkNo);
        ASSERT_TRUE(it) << checkNo.toStdString();
        w.lvwChecks->setCurrentItem(it);
        w.lvwChecks_ItemClick(it);
    }
    // The grid's lines as "code debit credit", amounts read back as numbers.
    static QStringList lines(frmCheckStale &w)
    {
        // Starts at grid row 1 because row 0 holds the headings. Column 1 is the code, 4 the debit
        // and 5 the credit. Passing the amounts through Value and toFixed gives "1020 560.00 0.00"
        // under whatever locale the test runs.
        QStringList out;
        for (qint16 r = 1; r < w.grdAccounts->Rows(); ++r)
            out << w.grdAccounts->GetText(r, 1) + u' ' + module1::Value(w.grdAccounts->GetText(r, 4)).toFixed(2) +
                       u' ' + module1::Value(w.grdAccounts->GetText(r, 5)).toFixed(2);
        return out;
    }
    // The stored lines of a batch as "SeqNo:Code:Debit:Credit", in SeqNo order and joined by
    // blanks. The columns hold ten-thousandths, so a stored 5600000 reads back as 560.00.
    QString jvLines(const QString &batch)
    {
        orl::db::Recordset rs = db.cn().Open(
            QStringLiteral("SELECT SeqNo, Code, Debit, Credit FROM JVDT WHERE Batch = ? ORDER BY SeqNo"), {batch});
        QStringList out;
        for (; !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("SeqNo")) + u':' + rs.text(QStringLiteral("Code")) + u':' +
                       rs.money(QStringLiteral("Debit")).toFixed(2) + u':' + rs.money(QStringLiteral("Credit")).toFixed(2);
        return out.join(u' ');
    }
    // Gives "batch|date" for a check, with null turned into empty text, so an unadjusted check
    // reads as a lone "|". The lookup goes by number without the bank, so the number has to be
    // unique among the checks of the test.
    QString checkMark(const char *number)
    {
        return one(QStringLiteral("SELECT COALESCE(Batch, '') || '|' || COALESCE(Date_Adjusted, '') FROM CHECKS "
                                  "WHERE CheckNo = ?"),
                   {QString::fromLatin1(number)});
    }
    // Everything an adjustment writes, as one text.
    QString written()
    {
        // Eight counts in a fixed order: JV, JVDT, JV2, AP, APDT, the links, the audit log and the
        // checks that carry a batch. The link test changes positions 5 and 7 by index, so keep the
        // order when adding a count. Contents are asserted separately, since a count does not show
        // them.
        return one(QStringLiteral("SELECT (SELECT COUNT(*) FROM JV) || '|' || (SELECT COUNT(*) FROM JVDT) || '|' || "
                                  "(SELECT COUNT(*) FROM JV2) || '|' || (SELECT COUNT(*) FROM AP) || '|' || "
                                  "(SELECT COUNT(*) FROM APDT) || '|' || (SELECT COUNT(*) FROM tbStaledCheckLink) || '|' || "
                                  "(SELECT COUNT(*) FROM tbAuditLog) || '|' || "
                                  "(SELECT COUNT(*) FROM CHECKS WHERE COALESCE(Batch, '') <> '')"));
    }
};

// Runs the same void once for each locale name given as the parameter.
class CheckVoidLocales : public CheckVoid, public ::testing::WithParamInterface<const char *> {};

// Follows one void from the list through the window to the tables, then opens the adjusted check
// again to see that it is refused. The check pays 560.00, made up of 500.00 on 5101 and 60.00 on
// 1410.
TEST_P(CheckVoidLocales, AVoidReversesTheVoucherInAnSCBatchAndMarksTheCheck)
{
    // Set before the list is built, so that the texts and amounts the windows show are formatted
    // in this locale from the start.
    orltest::LocaleScope locale(GetParam());
    auto list = openList();
    pick(*list, QStringLiteral("000100"));
    QStringList seen;
    // The answers are queued before the click that needs them, because a modal window holds
    // cmdSave_Click until it is closed. This handler runs while the window is open and ends with
    // Post.
    ui.expectModal(QStringLiteral("frmCheckStale"), [this](QDialog *d) {
        auto *w = static_cast<frmCheckStale *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Void Check"));
        EXPECT_EQ(w->lblBatchNum->text(), QStringLiteral("(NEW)"));
        EXPECT_EQ(w->txtCVNo->text(), QStringLiteral("CV-2026-01-007"));
        // The field shows the printed voucher number, while CVNoValue keeps the key the tables
        // use. Both are asserted because they differ.
        EXPECT_EQ(w->CVNoValue(), QStringLiteral("000007"));
        EXPECT_EQ(w->txtAPVNo->text(), QStringLiteral("AP1; AP2"));
        EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V001"));
        // A void takes the vendor from the voucher, so the field is locked and its lookup is off.
        // The stale window opens with both of them usable.
        EXPECT_TRUE(w->txtVendorID->isReadOnly());
        EXPECT_FALSE(w->cmdVendID->isEnabled());
        EXPECT_TRUE(w->txtStatus->text().isEmpty());
        EXPECT_TRUE(w->txtORNo->text().isEmpty());
        EXPECT_EQ(w->txtParticular->text(), QStringLiteral("TO TAKE UP ADJUSTMENT OF CHECK #000100"));
        // A reversal swaps the sides: the bank account 1020 gets the debit of 560.00, and the
        // accounts the voucher had charged get the credits, 60.00 + 500.00 = 560.00.
        EXPECT_EQ(lines(*w), (QStringList{QStringLiteral("1020 560.00 0.00"), QStringLiteral("1410 0.00 60.00"),
                                          QStringLiteral("5101 0.00 500.00")}));
        // The expected text is made by the same formatter under the same locale, so the comparison
        // does not depend on separators.
        EXPECT_EQ(w->lblDR->text(), module1::FormatAmount(orl::Money::fromInt(560)));
        EXPECT_EQ(w->lblCR->text(), w->lblDR->text());
        w->cmdOption_0_Click();
    });
    ui.expectBox(QStringLiteral("Update completed."));
    expectViewer(seen);
    list->cmdSave_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], QStringLiteral("Batch Journal|GLBatchJrnl.rpt"));

    // The list keeps its adjustment window after it closes, so the batch number can still be read
    // from it.
    const QString batch = list->adjustment().AdjBatchNum;
    ASSERT_FALSE(batch.isEmpty());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Amounts are stored in ten-thousandths: 560.00 x 10000 = 5600000. Total, debits and credits
    // agree because the batch balances.
    EXPECT_EQ(one(QStringLiteral("SELECT BatchType || '|' || Total || '|' || Debits || '|' || Credits || '|' || "
                                 "BatchDate || '|' || Particular || '|' || Encoder FROM JV WHERE Batch = ?"),
                  {batch}),
              QStringLiteral("SC|5600000|5600000|5600000|") + today + QStringLiteral("|TO TAKE UP ADJUSTMENT OF CHECK #000100|E01"));
    EXPECT_EQ(jvLines(batch), QStringLiteral("1:1020:560.00:0.00 2:1410:0.00:60.00 3:5101:0.00:500.00"));
    EXPECT_EQ(one(QStringLiteral("SELECT Dept FROM JVDT WHERE Batch = ? AND SeqNo = 2"), {batch}), QStringLiteral("ADM"));
    EXPECT_EQ(checkMark("000100"), batch + u'|' + today);
    // Three audit rows with the same text are expected, as many as the batch has lines.
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(Action, ',') FROM tbAuditLog WHERE Module = 'CDB'")),
              QStringList(3, QStringLiteral("Created Batch : ") + batch).join(u','));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = 'Post Staled Check : 000100'")),
              QStringLiteral("1"));
    // The list is loaded again: the voided check is no longer one to void.
    EXPECT_EQ(row(*list, QStringLiteral("000100")), nullptr);
    EXPECT_TRUE(row(*list, QStringLiteral("000101")));

    // The check shows its adjustment, and is not voided a second time.
    frmCheckStale &again = list->adjustment();
    // Taken after the first void, so the comparison at the end shows that the second attempt adds
    // nothing.
    const QString before = written();
    ui.expectModal(QStringLiteral("frmCheckStale"), [this](QDialog *d) {
        auto *w = static_cast<frmCheckStale *>(d);
        // The window reads the check again when it opens, so the status now carries the date of
        // the adjustment, written in the short date form of the locale.
        EXPECT_EQ(w->txtStatus->text(),
                  QStringLiteral("ADJUSTED (") + orl::controls::shortDate(QDate::currentDate()) + u')');
        ui.expectBox(QStringLiteral("This check was already adjusted."));
        w->cmdOption_0_Click();
        // A refused Post sets the result to 2 and leaves the window open, so the handler must
        // press Exit itself or the modal call would not return.
        EXPECT_EQ(w->AdjResult, 2);
        w->cmdOption_1_Click();
    });
    // The return value tells the caller what happened: 1 after a save, 2 when nothing was saved.
    EXPECT_EQ(again.ShowVoidDialog(QString(), QStringLiteral("000100"), 1, QStringLiteral("METRO BANK"),
                                   QStringLiteral("NEW")),
              2);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(written(), before);
}

// The three differ in what could upset dates and amounts: US English puts the month first, British
// English the day, and French uses a decimal comma.
INSTANTIATE_TEST_SUITE_P(Locales, CheckVoidLocales, ::testing::Values("en_US", "en_GB", "fr_FR"));

// Makes the save fail at the batch lines and checks that whatever it had written by then is
// undone, the mark on the check included.
TEST_F(CheckVoid, AFailureAtTheBatchLinesLeavesNoBatchAndTheCheckUnmarked)
{
    frmCheckStale w;
    const QString before = written();
    // The registry is shared by the whole program, so the procedure that was there is kept in
    // "held" and put back below. Otherwise later tests would meet the failing one.
    orl::db::Procedure held = orl::db::Registry::replaceProcedure(
        QStringLiteral("sp_Insert_JVDT"), [](orl::db::Connection &, const orl::db::Args &) -> orl::db::Recordset {
            // Stands in for a database failure in the middle of the save; the text is what the
            // error box must show.
            throw orl::AppError(10, QStringLiteral("SQLite"), QStringLiteral("disk I/O error"));
        });
    ui.expectModal(QStringLiteral("frmCheckStale"), [](QDialog *d) {
        static_cast<frmCheckStale *>(d)->cmdOption_0_Click();
    });
    ui.expectBox(QStringLiteral("disk I/O error"));
    // A database error is not an ordinary refusal: after its box it ends the program, seen here as
    // ProgramEnded leaving the modal call. EXPECT_THROW catches it, so the lines after it still
    // run, among them the one that restores the procedure.
    EXPECT_THROW(w.ShowVoidDialog(QString(), QStringLiteral("000100"), 1, QStringLiteral("METRO BANK"),
                                  QStringLiteral("NEW")),
                 orl::forms::ProgramEnded);
    orl::db::Registry::replaceProcedure(QStringLiteral("sp_Insert_JVDT"), held);
    // The title tells this box from the refusals: the error went through the application's general
    // handling.
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_EQ(written(), before);
    // A lone "|" means that neither the batch nor the adjustment date was set.
    EXPECT_EQ(checkMark("000100"), QStringLiteral("|"));
}

// With the setting on, a void gets a second, printed number in JV2 besides its batch number, and
// the report changes to the layout for printed numbers.
TEST_F(CheckVoid, WithPrintedBatchNumbersAVoidStoresItsPrintedNumberToo)
{
    setting("USEPRINTJVBATCH", QStringLiteral("Y"));
    frmCheckStale w;
    ui.expectModal(QStringLiteral("frmCheckStale"), [](QDialog *d) {
        static_cast<frmCheckStale *>(d)->cmdOption_0_Click();
    });
    ui.expectBox(QStringLiteral("Update completed."));
    EXPECT_EQ(w.ShowVoidDialog(QString(), QStringLiteral("000100"), 1, QStringLiteral("METRO BANK"), QStringLiteral("NEW")),
              1);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    const QDate today = QDate::currentDate();
    const QString printed = one(QStringLiteral("SELECT PrintJVBatch || '|' || JVYear || '|' || JVMonth || '|' || JVSeries "
                                               "FROM JV2 WHERE Batch = ?"),
                                {w.AdjBatchNum});
    // For a void made in February 2026 the text would be "JVD02-001-26|2026|02|001": month, series
    // and two-digit year in the printed number, then year, month and series in their own columns.
    EXPECT_EQ(printed, QStringLiteral("JVD") + today.toString(QStringLiteral("MM")) + QStringLiteral("-001-") +
                           today.toString(QStringLiteral("yy")) + u'|' + today.toString(QStringLiteral("yyyy")) + u'|' +
                           today.toString(QStringLiteral("MM")) + QStringLiteral("|001"));
    QStringList seen;
    expectViewer(seen);
    // The window itself prints nothing when it is opened without the list, so the report is asked
    // for here, and the viewer is expected only from this point.
    w.DisplayReport();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], QStringLiteral("Batch Journal|GLBatchJrnl_Ver2_JV.rpt"));
}

// Links a check to a batch already in the books. The batch is displayed and recorded on the check,
// but nothing in it is changed and no new one is made.
TEST_F(CheckVoid, LinkToJVRecordsAnExistingBatchOfTheBankAndWritesNoBatch)
{
    // JV-0009 has a line on 1020, the bank's account, and JV-0010 has none, so the search has one
    // batch to offer and one to leave out. JV-0009 also has a printed number, which the window
    // must show in place of the key.
    db.exec(QStringLiteral(
        "INSERT INTO JV (Batch, BatchDate, Period, BatchType, Total, Particular) VALUES "
        "('JV-0009', '2026-02-03', '202602', 'JV', 5600000, 'REVERSAL OF CHECK 100'), "
        "('JV-0010', '2026-02-04', '202602', 'JV', 100000, 'ACCRUAL');"
        "INSERT INTO JV2 (Batch, PrintJVBatch) VALUES ('JV-0009', 'JV02-009-26');"
        "INSERT INTO JVDT (Batch, SeqNo, Code, Description, Debit, Credit) VALUES "
        "('JV-0009', 1, '1020', 'CASH IN BANK', 5600000, 0), ('JV-0009', 2, '5101', 'SUPPLIES', 0, 5600000), "
        "('JV-0010', 1, '5101', 'SUPPLIES', 100000, 0), ('JV-0010', 2, '2010', 'PAYABLE', 0, 100000);"));
    // A receipt for the check, so that the window has receipt number, receiver and date to show;
    // in the plain void the receipt number stays empty.
    db.exec(QStringLiteral("INSERT INTO CheckOR (CVNo, CheckNo, BankId, ORNo, Receivedby, ORDate) VALUES "
                           "('000007', '000100', 1, 'OR-555', 'JUAN CRUZ', '2026-02-02')"));
    setting("USEPRINTJVBATCH", QStringLiteral("Y"));
    auto list = openList();
    pick(*list, QStringLiteral("000100"));
    // Taken after the batches above were inserted, so they count as existing and only what the
    // link adds shows up as a difference.
    const QString before = written();
    // The search is expected before the adjustment window, because linking first asks for the
    // batch and then shows it.
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) {
        auto *s = static_cast<frmSearchVoucher *>(d);
        EXPECT_EQ(s->lblSTitle->text().trimmed(), QStringLiteral("Journal Vouchers"));
        // Only the batch on the bank's account is offered.
        ASSERT_EQ(s->gridRows(), 2);
        EXPECT_EQ(s->cell(1, 1), QStringLiteral("JV-0009"));
        s->setCurrentRow(1);
        s->cmdSelect->click();
    });
    QStringList seen;
    ui.expectModal(QStringLiteral("frmCheckStale"), [](QDialog *d) {
        auto *w = static_cast<frmCheckStale *>(d);
        EXPECT_EQ(w->lblBatchNum->text(), QStringLiteral("JV02-009-26"));
        EXPECT_EQ(w->txtORNo->text(), QStringLiteral("OR-555"));
        EXPECT_EQ(w->txtReceivedby->text(), QStringLiteral("JUAN CRUZ"));
        EXPECT_EQ(w->txtORDate->text(), orl::controls::shortDate(QDate(2026, 2, 2)));
        EXPECT_EQ(w->txtParticular->text(), QStringLiteral("REVERSAL OF CHECK 100"));
        // Text and date belong to the linked batch, so they are locked here.
        EXPECT_TRUE(w->txtParticular->isReadOnly());
        EXPECT_FALSE(w->dtpBatchDate->isEnabled());
        EXPECT_EQ(w->dtpBatchDate->date(), QDate(2026, 2, 3));
        // These are the lines of the linked batch, not a reversal worked out from the voucher,
        // which would have shown 60.00 on 1410 as well.
        EXPECT_EQ(lines(*w), (QStringList{QStringLiteral("1020 560.00 0.00"), QStringLiteral("5101 0.00 560.00")}));
        w->cmdOption_0_Click();
    });
    ui.expectBox(QStringLiteral("Update completed."));
    expectViewer(seen);
    list->cmdLink_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], QStringLiteral("Batch Journal|GLBatchJrnl_Ver2_JV.rpt"));
    // The mark holds the batch key, not the printed number, and the batch's own date rather than
    // today's.
    EXPECT_EQ(checkMark("000100"), QStringLiteral("JV-0009|2026-02-03"));
    // Only the link itself is new: no batch, line, printed number or audit line.
    QStringList b = before.split(u'|'), a = written().split(u'|');
    // Position 5 counts the rows of tbStaledCheckLink and position 7 the checks with a batch. Both
    // go up by one and the other six must stay equal.
    b[5] = QString::number(b[5].toInt() + 1);
    b[7] = QString::number(b[7].toInt() + 1);
    EXPECT_EQ(a, b);

    // The "Unvoid" list shows the voided check with its batch.
    auto edit = openList(QStringLiteral("EDIT"));
    // Looked up in a list opened with "EDIT", since the "NEW" list drops a check once it is
    // adjusted.
    QTreeWidgetItem *voided = row(*edit, QStringLiteral("000100"));
    ASSERT_TRUE(voided);
    EXPECT_EQ(voided->text(frmListStaledChecks::colBatch), QStringLiteral("JV-0009"));
    EXPECT_EQ(voided->text(frmListStaledChecks::colDateVoided), orl::controls::shortDate(QDate(2026, 2, 3)));
}

// A stale check turns into a payable. The test covers the missing account code, the vendor that
// must be given, the AP voucher that is written and its use in a new disbursement voucher.
TEST_F(CheckVoid, AStaleCheckBecomesAnAPVoucherThatTheVoucherFormOffersToPay)
{
    // Without an account code the stale cannot be booked. The refusal comes before the window
    // opens, so only a message box is queued.
    setting("STALECHECKSAPCODE", QString());
    auto list = openList();
    pick(*list, QStringLiteral("000101"));
    EXPECT_TRUE(list->cmdStale->isEnabled());
    ui.expectBox(QStringLiteral("Please set up the code for ACCOUNTS PAYABLE - STALED/REPLACEMENT CHECKS."));
    list->cmdStale_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    setting("STALECHECKSAPCODE", QStringLiteral("2160"));
    const QString period = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    // The number is the period followed by a four-digit series. The first voucher of February 2026
    // would be 2026020001.
    const QString voucher = period + QStringLiteral("0001");
    QStringList seen;
    ui.expectModal(QStringLiteral("frmCheckStale"), [](QDialog *d) {
        auto *w = static_cast<frmCheckStale *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Stale Check"));
        // This check has no voucher to take a vendor from, so the field and its lookup are open
        // for input.
        EXPECT_FALSE(w->txtVendorID->isReadOnly());
        EXPECT_TRUE(w->cmdVendID->isEnabled());
        // With no voucher lines to reverse, the entry is made of two lines: the bank gets its
        // 1500.00 back and the stale checks account takes it up as owed.
        EXPECT_EQ(lines(*w), (QStringList{QStringLiteral("1020 1500.00 0.00"), QStringLiteral("2160 0.00 1500.00")}));
        EXPECT_EQ(w->grdAccounts->GetText(2, 3), QStringLiteral("AP - STALE CHECKS"));
        // The first Post is made without a vendor on purpose. It uses up the first queued box, and
        // the window has to stay open for the steps below.
        w->cmdOption_0_Click();
        // Typed in lower case to show that the lookup accepts it; the voucher is saved with
        // "V001".
        w->txtVendorID->setText(QStringLiteral("v001"));
        bool cancel = false;
        // setText does not move the focus, so the validation that leaving the field would run is
        // called directly. A false "cancel" means that the vendor was accepted.
        w->txtVendorID_Validate(cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(w->txtVendor->text(), QStringLiteral("ACME SUPPLY"));
        w->cmdOption_0_Click();
    });
    // Post without a vendor keeps the window open; with one it saves.
    ui.expectBox(QStringLiteral("Select the vendor for this old check."));
    ui.expectBox(QStringLiteral("Update completed."));
    expectViewer(seen);
    list->cmdStale_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], QStringLiteral("AP Voucher|ReportAPVoucher.rpt"));
    EXPECT_EQ(list->adjustment().AdjBatchNum, voucher);
    // The amount is 1500.00 x 10000 = 15000000. The payee remains the one on the old check,
    // although the voucher is filed under the chosen vendor.
    EXPECT_EQ(one(QStringLiteral("SELECT VendorID || '|' || Amount || '|' || Acct || '|' || Payee || '|' || Period || "
                                 "'|' || Particular FROM AP WHERE Voucher = ?"),
                  {voucher}),
              QStringLiteral("V001|15000000|2160|OLD PAYEE|") + period +
                  QStringLiteral("|TO TAKE UP ADJUSTMENT OF CHECK #000101"));
    // The inner query puts the lines in order before group_concat joins them; reading the table
    // directly would not settle the order.
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(SeqNo || ':' || Code || ':' || Debit || ':' || Credit, ' ') "
                                 "FROM (SELECT * FROM APDT WHERE Voucher = ? ORDER BY SeqNo)"),
                  {voucher}),
              QStringLiteral("1:1020:15000000:0 2:2160:0:15000000"));
    // The check's Batch column takes the AP voucher number here. The link row's Book, "AP", tells
    // that it is not a journal batch.
    EXPECT_EQ(checkMark("000101").section(u'|', 0, 0), voucher);
    EXPECT_EQ(one(QStringLiteral("SELECT Book FROM tbStaledCheckLink WHERE CheckNo = '000101'")), QStringLiteral("AP"));
    EXPECT_EQ(one(QStringLiteral("SELECT Action FROM tbAuditLog WHERE Module = 'AP'")),
              QStringLiteral("Added on AP Voucher : ") + voucher);

    // A replacement check can pay it.
    frmChkVoucherEntry dv;
    // The entry is set before Form_Load so that the form opens as a new voucher on bank 1.
    dv.setEntry(QStringLiteral("NEW"), QString(), 1, false);
    dv.Form_Load();
    dv.txtVendorID->setText(QStringLiteral("V001"));
    bool cancel = false;
    // Accepting the vendor fills the list of vouchers to pay. Column 2 holds the voucher number,
    // and the stale check's voucher has to be among them.
    dv.txtVendorID_Validate(cancel);
    QStringList offered;
    for (int i = 0; i < dv.lvwVoucher->topLevelItemCount(); ++i)
        offered << dv.lvwVoucher->topLevelItem(i)->text(2);
    EXPECT_TRUE(offered.contains(voucher)) << offered.join(u',').toStdString();
}

// Runs adjustments that must be refused, one table row each, and compares the counts before and
// after.
TEST_F(CheckVoid, AdjustmentsTheBooksCannotTakeAreRefusedAndWriteNothing)
{
    // The GL rows serve the closed month cases, with one for the journal and one for the AP book.
    // Voucher 000008 has no account lines, and it is marked posted so that 000102 gets as far as
    // the check for lines and is not refused earlier as unposted.
    db.exec(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES ('202001', 'JV'), ('202001', 'AP');"
                           "INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee, BankID, Period) VALUES "
                           "('000008', '2026-01-11', 1000000, 'V002', 'BETA TRADING', 1, '202601');"
                           "UPDATE CHECKS SET CVNo = '000008' WHERE CheckNo = '000102';"
                           "UPDATE CDB SET Posted = 1 WHERE CVNo = '000008';"));
    // One refused adjustment. An invalid date means that the date the window proposes is left as
    // it is.
    struct Case {
        const char *name;
        int kind;   // 0 void, 1 stale
        const char *check;
        qint16 bank;
        QDate date;
        const char *message;
    } cases[] = {
        {"void of a voucher without lines", 0, "000102", 1, QDate(), "This check has no account entries to reverse."},
        {"void in a closed month", 0, "000100", 1, QDate(2020, 1, 15),
         "This month is already closed. Please use current date."},
        {"stale in a closed month", 1, "000101", 1, QDate(2020, 1, 15),
         "This month is already closed. Please use current date."},
        {"stale on a bank without GL account", 1, "000103", 2, QDate(), "The bank has no GL account."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = written();
        frmCheckStale w;
        ui.expectModal(QStringLiteral("frmCheckStale"), [this, &c](QDialog *d) {
            auto *s = static_cast<frmCheckStale *>(d);
            // A closed month is reached by setting the date back; the other cases keep the
            // proposed date and so meet a different refusal.
            if (c.date.isValid())
                s->dtpBatchDate->setDate(c.date);
            // Filled in for every case so that the stale ones are not stopped earlier by the
            // request for a vendor.
            s->txtVendorID->setText(QStringLiteral("V001"));
            ui.expectBox(QString::fromLatin1(c.message));
            s->cmdOption_0_Click();
            // The refusal leaves the window open, so it is closed here. That makes the call return
            // 2, the same as Exit.
            s->reject();
        });
        const qint32 result =
            c.kind == 0 ? w.ShowVoidDialog(QString(), QString::fromLatin1(c.check), c.bank, QString(), QStringLiteral("NEW"))
                        : w.ShowStaleDialog(QString::fromLatin1(c.check), c.bank, QString());
        EXPECT_EQ(result, 2);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(written(), before);
    }
}

// Covers the list itself: order and status of its lines, the search box, sorting by a column,
// leaving the adjustment without saving, and a bank with nothing to show.
TEST_F(CheckVoid, TheListShowsEachChecksStatusSearchesByPrefixAndFlipsItsSort)
{
    auto list = openList();
    QStringList shown;
    for (int i = 0; i < list->lvwChecks->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = list->lvwChecks->topLevelItem(i);
        shown << it->text(frmListStaledChecks::colCheckNo) + u':' + it->text(frmListStaledChecks::colStatus);
    }
    // Oldest first; the bank's own posted checks only.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("000101:stale"), QStringLiteral("000100:posted")}));
    QTreeWidgetItem *posted = row(*list, QStringLiteral("000100"));
    EXPECT_EQ(posted->text(frmListStaledChecks::colDisbNo), QStringLiteral("000007"));
    // The list shows AP1 alone for this check, while the adjustment window names both of its
    // vouchers, "AP1; AP2".
    EXPECT_EQ(posted->text(frmListStaledChecks::colVoucher), QStringLiteral("AP1"));
    EXPECT_TRUE(posted->text(frmListStaledChecks::colBatch).isEmpty());
    EXPECT_EQ(module1::Value(posted->text(frmListStaledChecks::colAmount)).toFixed(2), QStringLiteral("560.00"));

    // The search selects without enabling Stale / Replace.
    EXPECT_FALSE(list->cmdStale->isEnabled());
    // The leading blank is ignored and "00010" matches the start of both numbers; the line nearest
    // the top, 000101, is selected.
    list->txtSearch->setText(QStringLiteral(" 00010"));
    EXPECT_EQ(list->lvwChecks->currentItem()->text(0), QStringLiteral("000101"));
    EXPECT_FALSE(list->cmdStale->isEnabled());
    // No number starts with "0001009", although 000100 is the start of the search text. Without a
    // match the selection stays where it was.
    list->txtSearch->setText(QStringLiteral("0001009"));
    EXPECT_EQ(list->lvwChecks->currentItem()->text(0), QStringLiteral("000101"));

    // The direction turns with each click, even when the column changes. The first click sorts
    // descending, 000101 before 000100; the next one, on the payee, sorts ascending, with ACME
    // SUPPLY on top.
    list->lvwChecks_ColumnClick(frmListStaledChecks::colCheckNo);
    EXPECT_EQ(list->lvwChecks->topLevelItem(0)->text(0), QStringLiteral("000101"));
    list->lvwChecks_ColumnClick(frmListStaledChecks::colPayee);
    EXPECT_EQ(list->lvwChecks->topLevelItem(0)->text(1), QStringLiteral("ACME SUPPLY"));

    // Exit from the adjustment returns 2: nothing printed, the list as it was.
    pick(*list, QStringLiteral("000100"));
    EXPECT_TRUE(list->cmdStale->isEnabled());
    // The handler only presses Exit. No box or viewer is queued, since leaving this way saves and
    // prints nothing.
    ui.expectModal(QStringLiteral("frmCheckStale"), [](QDialog *d) { static_cast<frmCheckStale *>(d)->cmdOption_1_Click(); });
    list->cmdSave_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(list->lvwChecks->topLevelItemCount(), 2);

    // A bank without checks to adjust: the list and the search box are off.
    list->cmbAccount->setCurrentIndex(1);
    // A posted check is unposted before it can be cancelled.
    db.exec(QStringLiteral("UPDATE CHECKS SET Posted = 0 WHERE BankId = 2; UPDATE CHECKS SET Cancelled = 1 WHERE BankId = 2"));
    // Changing the account alone does not refill the list; the load does. The checks of the second
    // bank are cancelled by now, so it comes back empty.
    list->cmdLoad_Click();
    EXPECT_EQ(list->lvwChecks->topLevelItemCount(), 0);
    EXPECT_FALSE(list->lvwChecks->isEnabled());
    EXPECT_FALSE(list->txtSearch->isEnabled());
    // Void on an empty list has no check to work on, so no window is queued for it.
    list->cmdSave_Click();
    EXPECT_TRUE(ui.done());

    // The bank is the number written plainly; another way of writing it
    // names no bank, as the text it is compared as.
    for (const auto &[bank, checks] : {std::pair{"1", 2}, std::pair{" 1 ", 2}, std::pair{"01", 0}, std::pair{"+1", 0},
                                       std::pair{"1.0", 0}, std::pair{"METRO BANK", 0}}) {
        // Only the bank argument varies. " 1 " finds the same two checks as "1", so blanks around
        // it are dropped, while "01" and "1.0" find none although they are equal as numbers.
        orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_GetOutCheck"),
                                             {QString(), QString(), QStringLiteral("5"), QString(), QString::fromLatin1(bank)});
        EXPECT_EQ(rs.RecordCount(), checks) << bank;
    }
}

// Six months before 31 August 2024 would be 31 February. That month had 29 days, so the two left
// over run on to 2 March; in 2023, with 28 days, they reach 3 March. QDate::addMonths would stop
// at the last day of February, so it does not give these results. Days that exist in the target
// month stay as they are: 30 June gives 30 December.
TEST_F(CheckVoid, TheSixMonthLimitRunsADayPastTheMonthsEndIntoTheNext)
{
    const struct { QDate today, limit; } cases[] = {
        {QDate(2024, 8, 31), QDate(2024, 3, 2)},
        {QDate(2023, 8, 31), QDate(2023, 3, 3)},
        {QDate(2026, 3, 15), QDate(2025, 9, 15)},
        {QDate(2026, 6, 30), QDate(2025, 12, 30)},
        {QDate(2026, 12, 31), QDate(2026, 7, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frmListStaledChecks::SixMonthLimit(c.today), c.limit) << c.today.toString(Qt::ISODate).toStdString();
}

TEST_F(CheckVoid, ScreenshotOfTheListWithAStaleCheckSelected)
{
    auto list = openList();
    pick(*list, QStringLiteral("000101"));
    // A fixed size keeps the picture comparable between runs. The events are processed after show
    // so that the list is laid out before it is drawn.
    list->resize(1000, 460);
    list->show();
    QApplication::processEvents();
    orltest::expectDrawn(list.get(), QStringLiteral("list-of-posted-checks-stale"));
}

} // namespace orltest_check_void

// What may happen to a check in each of its states: the list of posted
// checks offers it or not, a void and a stale of it are saved or refused (the
// state changed by another workstation after the list was loaded), and range
// printing prints it or leaves it out while the register marks it.
namespace orltest_checks_states {

using orltest_checks::CheckTest;

// One state of check 000100 with what the list, a void, a stale, the range printing and the
// register must each make of it.
struct StateRow {
    // Also used as the ending of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char *name;
    // SQL run as it stands; an empty text leaves the check posted as the fixture made it.
    const char *change;   // what the other workstation does to check 000100 (CV 000007)
    bool listed;          // offered by the list loaded again
    const char *refusal;  // of a void and of a stale; empty: saved
    bool printed;         // by the range printing on the bank's layout
    const char *mark;     // in the register by check number
};

// Reading across the rows: a released check can still be adjusted, a cleared one is refused but
// still prints, and an adjusted one is neither offered nor printed. Voided and staled differ by
// the Book of the link row, JV or AP, and that decides the register's mark. Unposting changes the
// voucher, not the check.
const StateRow kStates[] = {
    {"posted", "", true, "", true, ""},
    {"unposted", "UPDATE CDB SET Posted = 0 WHERE CVNo = '000007'", false, "Check 000100 is not posted.", true, ""},
    {"released",
     "UPDATE CHECKS SET Released = 1 WHERE CheckNo = '000100';"
     "INSERT INTO CheckOR (CVNo, CheckNo, BankId, ORNo, Receivedby, ORDate) VALUES "
     "('000007', '000100', 1, 'OR-77', 'ACME CLERK', '2026-01-12')",
     true, "", true, ""},
    {"cleared", "UPDATE CHECKS SET Date_Cleared = '2026-01-20' WHERE CheckNo = '000100'", false,
     "Check 000100 has cleared the bank.", true, ""},
    {"voided",
     "UPDATE CHECKS SET Batch = 'JV-0500', Date_Adjusted = '2026-01-21' WHERE CheckNo = '000100';"
     "INSERT INTO tbStaledCheckLink (BankID, CheckNo, Document, AdjustDate, Book, LinkDate) VALUES "
     "(1, '000100', 'JV-0500', '2026-01-21', 'JV', '2026-01-21')",
     false, "This check was already adjusted.", false, "VOIDED"},
    {"staled",
     "UPDATE CHECKS SET Batch = '2026010009', Date_Adjusted = '2026-01-22' WHERE CheckNo = '000100';"
     "INSERT INTO tbStaledCheckLink (BankID, CheckNo, Document, AdjustDate, Book, LinkDate) VALUES "
     "(1, '000100', '2026010009', '2026-01-22', 'AP', '2026-01-22')",
     false, "This check was already adjusted.", false, "STALED"},
};

// Runs each test once per state. The state is applied before the list is loaded in the listing
// test, but after it in the void and stale tests.
class CheckStates : public CheckTest, public ::testing::WithParamInterface<StateRow> {
protected:
    void SetUp() override
    {
        CheckTest::SetUp();
        // The chosen bank is a static member that outlives the window, so a bank picked in one
        // test would otherwise carry over to the next.
        frmCheckRange::ChosenBank = 0;
    }
    static QTreeWidgetItem *row(frmListStaledChecks &w, const QString &checkNo)
    {
        for (int i = 0; i < w.lvwChecks->topLevelItemCount(); ++i)
            if (w.lvwChecks->topLevelItem(i)->text(frmListStaledChecks::colCheckNo) == checkNo)
                return w.lvwChecks->topLevelItem(i);
        return nullptr;
    }
    // Everything an adjustment writes, as one text.
    QString written()
    {
        // Besides the counts this takes the batch and date of 000100 themselves, so a mark
        // overwritten with another one shows up although no row was added.
        return one(QStringLiteral("SELECT (SELECT COUNT(*) FROM JV) || '|' || (SELECT COUNT(*) FROM JVDT) || '|' || "
                                  "(SELECT COUNT(*) FROM AP) || '|' || (SELECT COUNT(*) FROM APDT) || '|' || "
                                  "(SELECT COUNT(*) FROM tbStaledCheckLink) || '|' || "
                                  "(SELECT group_concat(COALESCE(Batch, '') || '/' || COALESCE(Date_Adjusted, '')) "
                                  "FROM CHECKS WHERE CheckNo = '000100')"));
    }
    // The list loaded while the check was still posted, its row clicked, the
    // state changed meanwhile, then Void (or Stale / Replace) and Post.
    void adjust(bool stale)
    {
        // The list is loaded too early on purpose. The line on screen still says the check can be
        // adjusted, so a refusal can only come from the state read again during the save.
        const StateRow &c = GetParam();
        frmListStaledChecks list;
        list.ShowDialog(QStringLiteral("NEW"));
        // Lets the window finish its layout, so that the mouse clicks land on the widgets.
        QApplication::processEvents();
        QTest::mouseClick(list.cmdLoad, Qt::LeftButton);
        QTreeWidgetItem *it = row(list, QStringLiteral("000100"));
        ASSERT_TRUE(it);
        // visualItemRect is given in the viewport's coordinates, so the click goes to the viewport
        // and not to the tree widget.
        const QRect r = list.lvwChecks->visualItemRect(it);
        QTest::mouseClick(list.lvwChecks->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(list.lvwChecks->currentItem(), it);
        // Guards the set-up: a disabled button would ignore the click below, and the test would
        // then fail for the wrong reason.
        ASSERT_TRUE(list.cmdStale->isEnabled());
        if (*c.change)
            db.exec(QString::fromLatin1(c.change));
        // Taken after the state change, so the other workstation's writes are not mistaken for
        // those of the adjustment.
        const QString before = written();
        const bool refused = *c.refusal != 0;
        // Captures by reference are valid here because the window opens and closes inside the
        // mouse click below, while these variables still exist.
        ui.expectModal(QStringLiteral("frmCheckStale"), [&](QDialog *d) {
            auto *w = static_cast<frmCheckStale *>(d);
            // Answered by the box queued outside this handler. No vendor is typed even for a
            // stale, because 000100 has a voucher that supplies it.
            QTest::mouseClick(w->cmdOption_0, Qt::LeftButton);
            // A second click on Post after the refusal is refused alike.
            if (refused) {
                // The second refusal gets its own box, then Exit closes the window. After a save
                // the window closes by itself, so that path needs neither.
                ui.expectBox(QString::fromLatin1(c.refusal));
                QTest::mouseClick(w->cmdOption_0, Qt::LeftButton);
                QTest::mouseClick(w->cmdOption_1, Qt::LeftButton);
            }
        });
        ui.expectBox(refused ? QString::fromLatin1(c.refusal) : QStringLiteral("Update completed."));
        QStringList seen;
        // A viewer is queued only for a save; a refused adjustment has nothing to print.
        if (!refused)
            expectViewer(seen);
        QTest::mouseClick(stale ? list.cmdStale : list.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (refused) {
            EXPECT_EQ(written(), before);
            EXPECT_TRUE(seen.isEmpty());
        } else {
            // The counts and the mark both take part in this comparison, so the date is asserted
            // as well to show that the check itself was marked.
            EXPECT_NE(written(), before);
            EXPECT_FALSE(one(QStringLiteral("SELECT Date_Adjusted FROM CHECKS WHERE CheckNo = '000100'")).isEmpty());
            ASSERT_EQ(seen.size(), 1);
            // The report tells which book was written: the AP voucher for a stale, the batch
            // journal for a void.
            EXPECT_TRUE(seen[0].startsWith(stale ? QStringLiteral("AP Voucher|") : QStringLiteral("Batch Journal|")))
                << seen[0].toStdString();
        }
    }
    // The text of what the range dialog shows for 000099-000101 of bank 1.
    QString printRange(qint16 option)
    {
        frmCheckRange w;
        // Set before Form_Load, so that the form loads for the chosen kind of printing. The tests
        // use 1 for the checks and 32 for the register.
        w.Option = option;
        w.Form_Load();
        w.show();
        QApplication::processEvents();
        ui.expectModal(QStringLiteral("frmSearch"), [](QDialog *d) {
            auto *s = static_cast<SearchListing *>(d);
            QApplication::processEvents();
            // Row 0 is the heading, and column 2 is compared with the bank number. Searching for
            // the bank keeps the test free of the order in which the banks are listed.
            for (int r = 1; r < s->gridRows(); ++r)
                if (s->cell(r, 2) == QStringLiteral("1")) {
                    s->setCurrentRow(r);
                    s->cmdSelect->click();
                    return;
                }
            // Reached when the bank is missing. The search is cancelled after the failure is
            // recorded, since a window left open would hang the test.
            ADD_FAILURE() << "bank 1 not listed";
            s->cmdCancel->click();
        });
        QTest::mouseClick(w.cmdCashInBank, Qt::LeftButton);
        w.txtAPV[0]->setText(QStringLiteral("000099"));
        w.txtAPV[1]->setText(QStringLiteral("000101"));
        QString text;
        ui.expectModal(QStringLiteral("frmReportViewer"), [this, &text](QDialog *d) {
            // The report is rendered while the viewer is open. simplified() turns runs of blanks
            // and line ends into one blank, so a phrase is found wherever the layout puts it.
            text = module1::CurrentReport->render(db.cn()).text().simplified();
            d->reject();
        });
        QTest::mouseClick(w.cmdOption[0], Qt::LeftButton);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return text;
    }
};

// Applies the state first and then loads, so this tests the selection made by the list's query,
// apart from the refusals of the save.
TEST_P(CheckStates, TheListOffersOnlyPostedChecksTheBankHasNotClearedOrAdjusted)
{
    const StateRow &c = GetParam();
    if (*c.change)
        db.exec(QString::fromLatin1(c.change));
    frmListStaledChecks list;
    list.ShowDialog(QStringLiteral("NEW"));
    QApplication::processEvents();
    QTest::mouseClick(list.cmdLoad, Qt::LeftButton);
    EXPECT_EQ(row(list, QStringLiteral("000100")) != nullptr, c.listed);
    // 000102 was never posted: never offered.
    EXPECT_EQ(row(list, QStringLiteral("000102")), nullptr);
}

// A void against a list that is out of date: saved for the posted and released states, refused
// with the row's message for the others.
TEST_P(CheckStates, AVoidIsSavedOrRefusedByTheStateReadInsideItsSave)
{
    adjust(false);
}

// The same for Stale / Replace. A state must give both kinds of adjustment the same answer, which
// is why the table has one refusal text for the two.
TEST_P(CheckStates, AStaleIsSavedOrRefusedByTheStateReadInsideItsSave)
{
    adjust(true);
}

// An adjusted check must not be printed again, yet it has to stay in the register with its mark,
// so that the number is accounted for.
TEST_P(CheckStates, RangePrintingLeavesAdjustedChecksOutAndTheRegisterMarksThem)
{
    const StateRow &c = GetParam();
    if (*c.change)
        db.exec(QString::fromLatin1(c.change));
    // The payee's name shows whether 000100 was printed. Its own number would prove less, as it
    // also falls inside the range that was typed.
    const QString printed = printRange(1);
    EXPECT_EQ(printed.contains(QStringLiteral("ACME SUPPLY")), c.printed) << printed.toStdString();
    // The old check of the range prints whatever 000100's state.
    EXPECT_TRUE(printed.contains(QStringLiteral("OLD PAYEE"))) << printed.toStdString();
    const QString reg = printRange(32);
    EXPECT_TRUE(reg.contains(QStringLiteral("ACME SUPPLY"))) << reg.toStdString();
    // Tests that the expected mark is there and the other two are not. For an empty mark none of
    // the three may appear; CANCELLED is expected by no row.
    for (const char *mark : {"VOIDED", "STALED", "CANCELLED"})
        EXPECT_EQ(reg.contains(QString::fromLatin1(mark)), qstrcmp(mark, c.mark) == 0) << mark << ' ' << reg.toStdString();
}

// The lambda takes the test's ending from the row's name, so a failure names the state instead of
// an index.
INSTANTIATE_TEST_SUITE_P(States, CheckStates, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StateRow> &i) { return std::string(i.param.name); });

} // namespace orltest_checks_states

// The check windows worked by keys as a person does: each row types into a
// field, leaves it by Tab or Enter or saves at once, and asserts what the
// window shows and what the books hold.
namespace orltest_checks_keys {

using orltest_checks::CheckTest;

// Drives the windows by real key presses and clicks, so that leaving a field runs its check
// through the focus change and not through a direct call.
class CheckKeys : public CheckTest {
protected:
    // Shown and active, so that the focus moves as it does on a desk.
    static void activate(QWidget *w)
    {
        // Focus events reach only an active window. Without the wait, a Tab sent too early would
        // leave the field's check unrun.
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void type(QLineEdit *box, const QString &text)
    {
        orltest::typeInto(box, text);
    }
    // Lists bank, number and batch of every check in CheckId order. The bank is included because
    // two banks can have a check with the same number.
    QString marks()
    {
        return one(QStringLiteral("SELECT group_concat(BankId || ':' || CheckNo || ':' || COALESCE(Batch, ''), ',') "
                                  "FROM (SELECT * FROM CHECKS ORDER BY CheckId)"));
    }
    // Clicks the line with the mouse, so the selection and the click handler both run as they do
    // for a user. A check that is not listed is recorded as a failure, and the caller goes on.
    static void clickRow(frmListStaledChecks &list, const QString &checkNo)
    {
        for (int i = 0; i < list.lvwChecks->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = list.lvwChecks->topLevelItem(i);
            if (it->text(frmListStaledChecks::colCheckNo) == checkNo) {
                QTest::mouseClick(list.lvwChecks->viewport(), Qt::LeftButton, {},
                                  list.lvwChecks->visualItemRect(it).center());
                return;
            }
        }
        ADD_FAILURE() << "not listed: " << checkNo.toStdString();
    }
};

TEST_F(CheckKeys, EachCheckFieldIsCheckedWhateverKeyLeavesItOrSavesIt)
{
    // Adds a second check 000100 at bank 2. If the void went by number alone, or by the bank
    // showing in the drop-down, this twin would be the one marked.
    db.exec(QStringLiteral("UPDATE CHECKS SET Posted = 1 WHERE CheckNo = '000101';"
                           "INSERT INTO CHECKS (CVNo, CheckNo, BankId, ChkDate, Payee, Amount, Posted) VALUES "
                           "('', '000100', 2, date('now', '-5 days'), 'CITY TWIN', 8880000, 1);"));
    // A scenario kept as a function, so that the loop at the end can run it under its own name in
    // the failure messages.
    struct Row {
        const char *name;
        std::function<void()> run;
    };
    const std::vector<Row> rows = {
        {"stale: an unknown vendor left by Tab for its \"...\", then Post and Post again",
         [&] {
             frmListStaledChecks list;
             list.ShowDialog(QStringLiteral("NEW"));
             activate(&list);
             QTest::mouseClick(list.cmdLoad, Qt::LeftButton);
             clickRow(list, QStringLiteral("000101"));
             // Marks and the number of AP vouchers in one text, compared again at the end to show
             // that the refused vendor left nothing behind.
             const QString before = marks() + one(QStringLiteral("SELECT COUNT(*) FROM AP"));
             ui.expectModal(QStringLiteral("frmCheckStale"), [&](QDialog *d) {
                 auto *w = static_cast<frmCheckStale *>(d);
                 type(w->txtVendorID, QStringLiteral("nosuch"));
                 // Tab onto the "..." runs the vendor lookup; the refusal keeps the field.
                 ui.expectBox(QStringLiteral("Item does not exists."));
                 // The box is queued first because it opens during the key press and would
                 // otherwise wait for an answer.
                 QTest::keyClick(w->txtVendorID, Qt::Key_Tab);
                 EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
                 EXPECT_EQ(QApplication::focusWidget(), w->txtVendorID);
                 // Post, and Post again: the lookup runs again, refused each time.
                 for (int click = 0; click < 2; ++click) {
                     // Queued anew for each click, as the rejected vendor is still in the field
                     // and Post must not get past it.
                     ui.expectBox(QStringLiteral("Item does not exists."));
                     QTest::mouseClick(w->cmdOption_0, Qt::LeftButton);
                     EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
                     EXPECT_EQ(QApplication::focusWidget(), w->txtVendorID);
                 }
                 QTest::mouseClick(w->cmdOption_1, Qt::LeftButton);
             });
             QTest::mouseClick(list.cmdStale, Qt::LeftButton);
             EXPECT_EQ(marks() + one(QStringLiteral("SELECT COUNT(*) FROM AP")), before);
         }},
        {"posted checks: the drop-down moved to another bank without Load, then Void",
         [&] {
             frmListStaledChecks list;
             list.ShowDialog(QStringLiteral("NEW"));
             activate(&list);
             QTest::mouseClick(list.cmdLoad, Qt::LeftButton);
             clickRow(list, QStringLiteral("000100"));
             // Moves the drop-down by key and leaves out Load, so the lines on screen still belong
             // to the first bank.
             list.cmbAccount->setFocus();
             QTest::keyClick(list.cmbAccount, Qt::Key_Down);
             // Confirms that the key did move the drop-down; otherwise the rest would pass without
             // testing anything.
             ASSERT_EQ(list.cmbAccount->currentText(), QStringLiteral("CITY BANK"));
             ui.expectModal(QStringLiteral("frmCheckStale"), [&](QDialog *d) {
                 auto *w = static_cast<frmCheckStale *>(d);
                 // The window has to show the bank of the clicked line, not the one now named in
                 // the drop-down.
                 EXPECT_EQ(w->txtBankDesc->text(), QStringLiteral("METRO BANK"));
                 EXPECT_EQ(w->txtPayee->text(), QStringLiteral("ACME SUPPLY"));
                 QTest::mouseClick(w->cmdOption_0, Qt::LeftButton);
             });
             ui.expectBox(QStringLiteral("Update completed."));
             QStringList seen;
             expectViewer(seen);
             QTest::mouseClick(list.cmdSave, Qt::LeftButton);
             EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
             const QString batch = list.adjustment().AdjBatchNum;
             // The mark must be on bank 1's check, as "1:000100:" followed by the batch; the next
             // check shows that the twin at bank 2 has none.
             EXPECT_TRUE(marks().contains(QStringLiteral("1:000100:") + batch)) << marks().toStdString();
             EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(Batch, '') FROM CHECKS WHERE BankId = 2 AND CheckNo = '000100'")),
                       QString());
         }},
    };
    // The check lookups of the inquiries and the cancellation, left by Enter
    // and by Tab.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        // Names the key in the failure messages. Both are tried because a field may handle Enter
        // itself, while Tab works by moving the focus.
        const char *by = key == Qt::Key_Tab ? "Tab" : "Enter";
        SCOPED_TRACE(by);
        {
            SCOPED_TRACE("verify check");
            frmChkVoucherVerify1 w;
            w.Form_Load();
            activate(&w);
            // The bank is set directly, as its own lookup is not what is tested here. The number
            // alone would not do, since both banks have a 000100.
            w.SelectedBankId = 1;
            w.txtBank->setText(QStringLiteral("METRO BANK"));
            type(w.txtCheckNum, QStringLiteral("000100"));
            QTest::keyClick(w.txtCheckNum, key);
            EXPECT_EQ(w.txtPayee->text(), QStringLiteral("ACME SUPPLY"));
        }
        {
            SCOPED_TRACE("check verification");
            frmChkVerify w;
            activate(&w);
            type(w.txtCheckNo, QStringLiteral("000102"));
            QTest::keyClick(w.txtCheckNo, key);
            EXPECT_EQ(w.txtPayee->text(), QStringLiteral("NEW PAYEE"));
        }
        {
            // The cancellation looks up 000102, the check that is not posted. The payee appearing
            // shows that the lookup ran; nothing is cancelled.
            SCOPED_TRACE("check cancellation");
            frmChkCancel w;
            activate(&w);
            type(w.txtCheckNum, QStringLiteral("000102"));
            QTest::keyClick(w.txtCheckNum, key);
            EXPECT_EQ(w.txtPayee->text(), QStringLiteral("NEW PAYEE"));
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // The rows share one database, so a row sees what the rows before it saved. The first saves
    // nothing, and the second voids 000100 at bank 1; a new row that needs that check unadjusted
    // belongs before it.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        r.run();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
}

} // namespace orltest_checks_keys
