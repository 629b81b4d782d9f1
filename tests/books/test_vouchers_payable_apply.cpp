// Applying a saved check voucher to its vendor's open AP vouchers from the
// Apply Credits list: the links rewritten, the remainder linked and
// registered, the list reloaded, and a failing save undone.
#include "test_vouchers_payable_fixture.h"

#include "books/payables/frmApplyCreditsList.h"
#include "controls/Formats.h"
#include "books/payables/frmChkVoucherVP2.h"
#include "platform/db/Connection.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QLabel>

namespace orltest_test_vouchers_payable_apply {

using orltest_vouchers_payable::VouchersPayableTest;

// Fixture the tests here share. It builds on the base fixture's books, where check voucher 000777
// of 12,000.00 has 4,000.00 linked to AP voucher 000101. Stored amounts carry four decimals, so
// 40000000 in a link means 4,000.00.
class ApplyCheckVoucherTest : public VouchersPayableTest {
protected:
    // The base SetUp comes first because the insert adds to its books. The extra link has the same
    // CVNo as the check voucher and differs in CvSeries: a save that cleared links by number alone
    // would lose it, and the link checks below would fail.
    void SetUp() override
    {
        VouchersPayableTest::SetUp();
        // A journal batch numbered like the check voucher has links of its own.
        db.exec(QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES "
                               "('000104', '000777', 1000000, 'JV', '2010', 0);"));
    }
    // Company must be set before Form_Load, which is called directly in place of showing the
    // window. The caller owns the list and keeps it open across saves, so its reload can be
    // checked.
    std::unique_ptr<frmApplyCreditsList> openList()
    {
        auto w = std::make_unique<frmApplyCreditsList>();
        w->Company = module1::Company;
        w->Form_Load();
        return w;
    }
    // Flattens each row to its first eight cells joined by a bar. An empty last cell therefore
    // shows as a trailing bar in the expected text.
    static QStringList listed(const QTreeWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 8; ++c)
                cells << l->topLevelItem(i)->text(c);
            out << cells.join(u'|');
        }
        return out;
    }
    // Opens the first row and, in the application window, sets the amounts
    // to pay by voucher, then saves.
    void applyFromList(frmApplyCreditsList &list, std::vector<std::pair<QString, QString>> amounts)
    {
        // The double-click handler is called directly, so no mouse event makes a row current; it
        // has to be set here.
        list.lvwList->setCurrentItem(list.lvwList->topLevelItem(0));
        // The expectation is queued before the double-click because the modal window blocks until
        // it closes. The amounts are captured by value and typed from inside that window.
        ui.expectModal(QStringLiteral("frmChkVoucherVP2"), [amounts](QDialog *d) {
            auto *w = static_cast<frmChkVoucherVP2 *>(d);
            // Row 0 is the heading, so the search starts at 1; column 2 holds the voucher and
            // column 7 the amount to pay. With an empty list nothing is typed and the loaded
            // amounts are saved as they stand.
            for (const auto &[voucher, pay] : amounts)
                for (qint16 r = 1; r < w->grdVoucher->Rows(); ++r)
                    if (w->grdVoucher->GetText(r, 2) == voucher)
                        enter(w->grdVoucher, r, 7, pay);
            w->cmdOption0_Click();
        });
        list.lvwList_DblClick();
        // A fatal assertion in a helper returns from the helper only; the calling test still runs
        // on.
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // One colon-joined entry per registered remainder. With no rows group_concat yields NULL,
    // which reads as an empty string, and that is how the test below recognises that nothing is
    // registered.
    QString registered()
    {
        return scalar(QStringLiteral("SELECT group_concat(Voucher || ':' || Kind || ':' || Batch || ':' || "
                                     "VendorID || ':' || VoucherDate, ',') FROM tbVouchersPayable"));
    }
};

// Follows 12,000.00 through three saves: 4,000.00 and 5,000.00 applied leave 3,000.00 over, the
// same amounts saved again change nothing, and 7,000.00 with 5,000.00 leaves no remainder.
TEST_F(ApplyCheckVoucherTest, ListsThePartlyLinkedVoucherAndOpensItForApplying)
{
    auto list = openList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("ORLANBROOKE GENERAL HOSPITAL"));
    // 12,000.00 less the 4,000.00 linked to 000101 gives 8,000.00. The journal batch's 100.00
    // under the same number is not deducted.
    EXPECT_EQ(listed(list->lvwList),
              QStringList{QStringLiteral("1|CD|000777|0005001|") + orl::controls::shortDate(QDate(2026, 3, 10)) +
                          QStringLiteral("|PAYMENT CITY SUPPLY|") + amount("8000") + u'|'});
    list->lvwList->setCurrentItem(list->lvwList->topLevelItem(0));
    ui.expectModal(QStringLiteral("frmChkVoucherVP2"), [this](QDialog *d) {
        auto *w = static_cast<frmChkVoucherVP2 *>(d);
        EXPECT_EQ(w->txtCVNO->text(), QStringLiteral("000777"));
        EXPECT_TRUE(w->txtCVNO->isReadOnly());
        EXPECT_FALSE(w->cmdOption1->isVisibleTo(w));
        EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Edit Voucher"));
        EXPECT_EQ(w->txtVPAmount->text(), amount("12000"));
        EXPECT_EQ(w->txtCheck->text(), QStringLiteral("0005001"));
        // The vendor's open vouchers, each with its balance before this check voucher.
        ASSERT_EQ(w->grdVoucher->Rows(), 3);
        EXPECT_EQ(w->grdVoucher->GetText(1, 2), QStringLiteral("000101"));
        // Column 6 leaves this check voucher's own link out: 000101 shows 10,000.00 although
        // 4,000.00 of it is already paid from here, as column 7 shows.
        EXPECT_EQ(w->grdVoucher->GetText(1, 6), amount("10000"));
        EXPECT_EQ(w->grdVoucher->GetText(1, 7), amount("4000"));
        EXPECT_EQ(w->grdVoucher->GetText(1, 1), QStringLiteral("T"));
        EXPECT_EQ(w->grdVoucher->GetText(2, 2), QStringLiteral("000102"));
        EXPECT_EQ(w->grdVoucher->GetText(2, 1), QStringLiteral("NT"));
        EXPECT_TRUE(w->grdVoucher->GetText(2, 7).isEmpty());
        ui.expectBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"));
        // One cent over the 5,000.00 balance of 000102, the smallest excess that must be refused.
        enter(w->grdVoucher, 2, 7, QStringLiteral("5000.01"));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The refused entry is still open in the grid's text box, so the corrected figure goes
        // into that same box and Return commits it.
        w->grdVoucher->txtEntry()->setText(QStringLiteral("5000"));
        QTest::keyClick(w->grdVoucher->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
        // Column 8 is what the row leaves open: 5,000.00 less 5,000.00. The total below adds both
        // rows, 4,000.00 and 5,000.00.
        EXPECT_EQ(w->grdVoucher->GetText(2, 8), amount("0"));
        EXPECT_EQ(w->txtTotal->text(), amount("9000"));
        w->cmdOption0_Click();
        EXPECT_TRUE(w->IsSaved);
    });
    list->lvwList_DblClick();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();

    // The check voucher's links are rewritten; the batch's stays.
    EXPECT_EQ(links(QStringLiteral("000777")), QStringLiteral("000101:40000000:2010:CV,000102:50000000:2011:CV,"
                                                              "000104:1000000:2010:JV,777CV:30000000:2010:CV"));
    // The 3,000.00 left over is kept under a voucher key of its own, 777CV, registered with the
    // check voucher's number, vendor and date.
    EXPECT_EQ(registered(), QStringLiteral("777CV:CD:000777:V010:2026-03-10"));
    EXPECT_EQ(audit(), QStringLiteral("APCDB;000777;Edited on APCDB CV : 000777"));
    // The list came back with what is still to apply.
    EXPECT_EQ(list->lvwList->topLevelItemCount(), 1);
    // 12,000.00 less 4,000.00 and 5,000.00. The link to 777CV brings the CV links to the full
    // 12,000.00, yet the list does not count it as applied; otherwise the voucher would drop off
    // with money still to apply.
    EXPECT_EQ(list->lvwList->topLevelItem(0)->text(6), amount("3000"));
    // The remainder is a movement of the register.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Source || ':' || Debit FROM VouchersPayable WHERE Voucher = '777CV'")),
              QStringLiteral("CD:30000000"));

    // Saving again with the same amounts gives the same rows.
    applyFromList(*list, {});
    // A save replaces the check voucher's links, the remainder's included. If it added to them,
    // this second save would double the rows.
    EXPECT_EQ(links(QStringLiteral("000777")), QStringLiteral("000101:40000000:2010:CV,000102:50000000:2011:CV,"
                                                              "000104:1000000:2010:JV,777CV:30000000:2010:CV"));
    EXPECT_EQ(registered(), QStringLiteral("777CV:CD:000777:V010:2026-03-10"));

    // Applied in full: no remainder is left, linked or registered, and the
    // voucher leaves the list.
    applyFromList(*list, {{QStringLiteral("000101"), QStringLiteral("7000")}});
    // 7,000.00 and 5,000.00 use up the 12,000.00, so the 777CV link of the earlier saves must go
    // as well, while the JV link stays.
    EXPECT_EQ(links(QStringLiteral("000777")),
              QStringLiteral("000101:70000000:2010:CV,000102:50000000:2011:CV,000104:1000000:2010:JV"));
    EXPECT_TRUE(registered().isEmpty());
    EXPECT_EQ(list->lvwList->topLevelItemCount(), 0);
}

// The number of a cancelled check voucher still opens the window, but no AP vouchers are loaded,
// and a save then returns without a message and without writing.
TEST_F(ApplyCheckVoucherTest, ACancelledVoucherOpensEmpty)
{
    frmChkVoucherVP2 w;
    w.IsManualEntry = false;
    w.CVNo = QStringLiteral("000778");
    w.Form_Load();
    EXPECT_EQ(w.txtCVParticular->toPlainText(), QStringLiteral("** CANCELLED **"));
    EXPECT_TRUE(w.grdVoucher->GetText(1, 2).isEmpty());
    // Nothing loaded, nothing rewritten.
    w.cmdOption0_Click();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(w.IsSaved);
    EXPECT_EQ(links(QStringLiteral("000778")), QString());
}

TEST_F(ApplyCheckVoucherTest, RemainderKeysAndTheTally)
{
    EXPECT_EQ(frmChkVoucherVP2::RemainderVoucher(QStringLiteral("000777")), QStringLiteral("777CV"));
    // The key depends on the number's form: 000777 loses its leading zeros and takes CV at the
    // end, while CV-12 stays whole and takes CV in front.
    EXPECT_EQ(frmChkVoucherVP2::RemainderVoucher(QStringLiteral("CV-12")), QStringLiteral("CVCV-12"));
    frmChkVoucherVP2 w;
    w.CVNo = QStringLiteral("000777");
    w.Form_Load();
    w.tabVoucher->setCurrentIndex(1);
    // The delete button works on the grid's current row. Removing one accounting line leaves
    // debits and credits unequal, which is what the save must then refuse.
    w.grdAccounts->setRow(2);
    ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::Yes);
    w.cmdOption3_Click();
    ui.expectBox(QStringLiteral("Total Debit and and Total Credit do not tally!"));
    w.cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(w.IsSaved);
    // The tally is checked before any link is rewritten, so the links are still those the fixture
    // started with.
    EXPECT_EQ(links(QStringLiteral("000777")), QStringLiteral("000101:40000000:2010:CV,000104:1000000:2010:JV"));
}

TEST_F(ApplyCheckVoucherTest, ManualEntryPicksPendingVouchersAndRefusesCancelledOnes)
{
    frmChkVoucherVP2 w;
    w.IsManualEntry = true;
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.txtCVNO->isReadOnly());
    EXPECT_TRUE(w.cmdOption1->isVisibleTo(&w));
    w.txtCVNO->setText(QStringLiteral("000778"));
    ui.expectBox(QStringLiteral("CV Number was cancelled! Please enter another."));
    bool cancel = false;
    // The handler answers through its argument: true refuses the number, false accepts it.
    w.txtCVNO_Validate(cancel);
    EXPECT_TRUE(cancel);
    // F1 offers the pending check vouchers; the cancelled one is not among them.
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        EXPECT_EQ(s->gridRows(), 2);
        pick(d, QStringLiteral("000777"));
    });
    QTest::keyClick(w.txtCVNO, Qt::Key_F1);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(w.txtCVNO->text(), QStringLiteral("000777"));
    // The refused number left this true, so it is reset before the next call.
    cancel = false;
    // Picking from the search only fills in the number; validating it is what the test relies on
    // to load the voucher, vendor included.
    w.txtCVNO_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w.txtVendorID->text(), QStringLiteral("V010"));
    // Ignore asks, then waits for the next number.
    ui.expectBox(QStringLiteral("Changes will not be saved. Do you want to ignore the changes?"), orl::forms::Yes);
    w.cmdOption1_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w.txtCVNO->text().isEmpty());
    EXPECT_TRUE(w.grdVoucher->GetText(1, 2).isEmpty());
}

TEST_F(ApplyCheckVoucherTest, AFailingSaveIsUndoneAndTheWindowStays)
{
    frmChkVoucherVP2 w;
    w.CVNo = QStringLiteral("000777");
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    enter(w.grdVoucher, 2, 7, QStringLiteral("1000"));
    // A changed vendor gives the save a second table to write, so the check on CDB below shows
    // that the undo covers more than the links.
    w.txtVendorID->setText(QStringLiteral("V020"));
    // Without the audit table the save cannot record its edit and fails, though the amounts
    // themselves are valid.
    db.exec(QStringLiteral("DROP TABLE tbAuditLog;"));
    ui.expectBox(QString());
    w.cmdOption0_Click();
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ui.boxes().back().title, QStringLiteral("Application Error"));
    EXPECT_FALSE(ui.programEnded());
    EXPECT_FALSE(w.IsSaved);
    EXPECT_EQ(links(QStringLiteral("000777")), QStringLiteral("000101:40000000:2010:CV,000104:1000000:2010:JV"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VendorID FROM CDB WHERE CVNo = '000777'")), QStringLiteral("V010"));
    // The undo concerns the database only; the typed amount stays in the grid so the user can try
    // again.
    EXPECT_EQ(w.grdVoucher->GetText(2, 7), amount("1000"));
}

// The amount a row pays against the balance it shows, credit memos (negative
// balances) included: the same sign, and no more than the balance.
TEST_F(ApplyCheckVoucherTest, ARowPaysWithinItsBalanceTheWayItRuns)
{
    // Inserted before Form_Load, which reads the vendor's open vouchers. The stored -3000000 is
    // -300.00.
    db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Period, Trade, Others, Acct, "
                           "Cancelled, Posted) VALUES ('CM000005', 'V010', 'CITY SUPPLY CO', '2026-03-07', -3000000, "
                           "'202603', 1, 0, '2010', 0, 0);"));
    frmChkVoucherVP2 w;
    w.CVNo = QStringLiteral("000777");
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    // Row 0 is the heading, so 0 can stand for not found, and the assertion after the loop stops
    // the test before it types into the wrong row.
    qint16 memo = 0;
    for (qint16 r = 1; r < w.grdVoucher->Rows(); ++r)
        if (w.grdVoucher->GetText(r, 2) == u"CM000005")
            memo = r;
    ASSERT_GT(memo, 0);
    ASSERT_EQ(w.grdVoucher->GetText(memo, 6), amount("-300"));
    struct Case { const char *voucher, *typed; bool accepted; };
    // Both limits are tried at the exact balance and one cent past it: -300 passes and -300.01
    // fails, 5000 passes and 5000.01 fails. The cases share one window, so -120 also shows that an
    // accepted amount can be replaced.
    const Case cases[] = {
        {"CM000005", "-5000", false},   // more than the memo holds
        {"CM000005", "100", false},     // the opposite way
        {"CM000005", "-300.01", false},
        {"CM000005", "-300", true},
        {"CM000005", "-120", true},
        {"000102", "5000.01", false},
        {"000102", "-1", false},
        {"000102", "5000", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.voucher) + " " + c.typed);
        // The memo's row is looked up, while 000102 is taken to be in row 2, so the listing must
        // keep the memo from moving in ahead of it.
        const qint16 row = QString::fromLatin1(c.voucher) == u"CM000005" ? memo : qint16(2);
        if (!c.accepted)
            ui.expectBox(QStringLiteral("Amount to Pay should not be greater than APV Balance!"));
        enter(w.grdVoucher, row, 7, QString::fromLatin1(c.typed));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (!c.accepted) {
            // The refused amount stays in the box until it is mended: emptied here.
            EXPECT_EQ(module1::Value(w.grdVoucher->txtEntry()->text()), orltest::m(c.typed));
            w.grdVoucher->txtEntry()->clear();
            // Committing the emptied box closes the refused entry, so the next case starts with no
            // edit pending.
            QTest::keyClick(w.grdVoucher->txtEntry(), Qt::Key_Return);
            QApplication::processEvents();
        } else {
            EXPECT_EQ(module1::Value(w.grdVoucher->GetText(row, 7)), orltest::m(c.typed));
        }
    }
}

// Another workstation pays the same voucher between this window's load and
// its save: the save reads the balance again and pays no more than is left.
TEST_F(ApplyCheckVoucherTest, ABalanceUsedMeanwhileStopsTheSave)
{
    // A second connection to the same database plays the other workstation. It needs a name of its
    // own beside the fixture's connection.
    orl::db::Connection other(QStringLiteral("orl-vp-other"));
    db.openAnother(other);
    frmChkVoucherVP2 w;
    w.CVNo = QStringLiteral("000777");
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    // Takes the whole balance the window loaded, which is valid at this moment; only the payment
    // inserted next makes it too much.
    enter(w.grdVoucher, 1, 7, QStringLiteral("10000"));
    ASSERT_EQ(w.grdVoucher->GetText(1, 6), amount("10000"));
    // The other workstation's check voucher pays 000101 6,000.00.
    other.Execute(QStringLiteral("INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Period, Cancelled) VALUES "
                                 "('000779', '2026-03-12', 60000000, 'V010', '202603', 0)"));
    other.Execute(QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct) VALUES "
                                 "('000101', '000779', 60000000, 'CV', '2010')"));
    const QString before = links(QStringLiteral("000777"));
    // 10,000.00 less the other's 6,000.00 leaves 4,000.00. This check voucher's own saved 4,000.00
    // is not deducted, since the save would replace it.
    ui.expectBox(QStringLiteral("The balance of voucher 000101 is now ") + amount("4000") + QStringLiteral(": ") +
                 amount("10000") + QStringLiteral(" cannot be paid. Nothing was saved."));
    w.cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(w.IsSaved);
    EXPECT_EQ(links(QStringLiteral("000777")), before);
    // A refused save must close its transaction too; one left open could block the other
    // connection's update below or take in later writes.
    EXPECT_EQ(db.cn().transactionDepth(), 0);
    // Within what is left it saves; a cancelled payer frees its share again.
    other.Execute(QStringLiteral("UPDATE CDB SET Cancelled = 1 WHERE CVNo = '000779'"));
    // The same window saves the same typed amounts without reloading, so the save must read the
    // balance afresh and not reuse the one it refused on.
    w.cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_TRUE(w.IsSaved);
    // Only the first link is compared: 10,000.00 on 000101. The other 2,000.00 of the check
    // voucher is outside this check.
    EXPECT_TRUE(links(QStringLiteral("000777")).startsWith(QStringLiteral("000101:100000000:2010:CV")));
}

} // namespace orltest_test_vouchers_payable_apply
