// The relink of a saved check voucher to its AP vouchers, the voucher picker
// and the bank remittance export behind it, the voucher and division dialog,
// and the book's "Doctors" items: their guards and their printouts.
#include "books/BoxHook.h"
#include "books/disbursements/frmChecklistCDB.h"
#include "books/disbursements/frmChkVoucherSelect.h"
#include "books/disbursements/frmChkVoucherVP3.h"
#include "books/disbursements/frmSelectCDB.h"
#include "books/test_cv_posting_fixture.h"
#include "core/module1_text.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/frmExportGrid.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectQuarter.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modReports.h"
#include "support/LocaleScope.h"
#include "support/Screens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QLabel>

namespace orltest_test_cv_posting_pickers {

using orltest_cvpost::CVPostTest;

// ---- Relink -------------------------------------------------------------------------

class CVRelink : public CVPostTest {
protected:
    // Sums the tests rely on, in ten-thousandths: APV-1 is 1000000 (100.00), of which 000101 pays
    // 60.00 and 000102 pays 10.00; APV-2 is 50.00, of which journal batch 000101 takes 5.00. Seen
    // from voucher 000101, with its own links left out, 90.00 of APV-1 and 45.00 of APV-2 are
    // open. Changing an amount here shifts the figures expected below.
    void SetUp() override
    {
        CVPostTest::SetUp();
        addCV(QStringLiteral("000101"), QStringLiteral("2024-03-05"), 1000000);
        // This link takes account 2010 from the fixture's link(), so a test can tell a link that
        // was kept from one that fell back on account 2000.
        link(QStringLiteral("APV-1"), QStringLiteral("000101"), 600000);
        // Another voucher's link and a journal batch of the same number.
        addCV(QStringLiteral("000102"), QStringLiteral("2024-03-06"), 100000);
        link(QStringLiteral("APV-1"), QStringLiteral("000102"), 100000);
        // Same number as the check voucher but series JV: a save that deleted by number alone
        // would take this link too.
        link(QStringLiteral("APV-2"), QStringLiteral("000101"), 50000, QStringLiteral("JV"));
    }
    // Opens the relink window without showing it. The voucher number and the paid switch have to
    // be in place before Form_Load, which reads them to fill the window; 1 gives the AP voucher
    // list, 0 the journal of an expense voucher.
    std::unique_ptr<frmChkVoucherVP3> open(const QString &cvNo, qint16 paid = 1)
    {
        auto w = std::make_unique<frmChkVoucherVP3>();
        w->CVNo = cvNo;
        w->setPaidVouchers(paid);
        w->Form_Load();
        return w;
    }
    // Finds the row by its AP voucher number, so the tests don't depend on the order of the list.
    // Null when the voucher is not listed.
    QTreeWidgetItem *line(frmChkVoucherVP3 &w, const char *apv)
    {
        for (int i = 0; i < w.lvwVoucher->topLevelItemCount(); ++i)
            if (w.lvwVoucher->topLevelItem(i)->text(frmChkVoucherVP3::vcAPVNo) == QString::fromLatin1(apv))
                return w.lvwVoucher->topLevelItem(i);
        return nullptr;
    }
    // Puts the links of one number and series into a single string to compare, such as
    // "APV-1:600000:2010" for AP voucher, raw amount and account. The inner query sorts the rows
    // so that the joined text comes out in a fixed order; with no links the result is empty. The
    // series is part of the key because a journal batch may carry the same number as a check
    // voucher.
    QString links(const char *cv, const char *series = "CV")
    {
        return db.scalar(QStringLiteral("SELECT group_concat(ApVoucher || ':' || Amt_Paid || ':' || Acct, ' ') FROM "
                                        "(SELECT * FROM APCDB WHERE CVNo = ? AND CvSeries = ? ORDER BY ApVoucher)"),
                         {QString::fromLatin1(cv), QString::fromLatin1(series)});
    }
};

// Follows one voucher from load to save: what the window shows, what ticking a second AP voucher
// does, and which rows of APCDB the save rewrites. Links of another check voucher and of the
// journal batch with the same number have to come through unchanged.
TEST_F(CVRelink, LoadsTheVoucherAndItsSaveReplacesOnlyItsOwnLinks)
{
    auto w = open(QStringLiteral("000101"));
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("Edit Voucher"));
    EXPECT_EQ(w->txtCVNO->text(), QStringLiteral("000101"));
    // The number is locked, since the window edits the links of a voucher that already exists.
    EXPECT_FALSE(w->txtCVNO->isEnabled());
    EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("V001"));
    // With paid vouchers the AP tab is shown and the expense tab hidden; the expense voucher test
    // below has them the other way round.
    EXPECT_TRUE(w->tabVoucher->isTabVisible(0));
    EXPECT_FALSE(w->tabVoucher->isTabVisible(1));
    ASSERT_EQ(w->lvwAccounts->topLevelItemCount(), 2);
    // Each journal line with its account's title and subsidiary flag, which
    // the save's department check reads.
    const QTreeWidgetItem *payable = w->lvwAccounts->topLevelItem(0);
    EXPECT_EQ(payable->text(frmChkVoucherVP3::acCode), QStringLiteral("2010"));
    EXPECT_EQ(payable->text(frmChkVoucherVP3::acDescription), QStringLiteral("Payable"));
    EXPECT_EQ(payable->text(frmChkVoucherVP3::acDebit), module1::FormatAmount(orl::Money::fromRaw(1000000)));
    EXPECT_EQ(payable->text(frmChkVoucherVP3::acTitle), QStringLiteral("Accounts Payable"));
    EXPECT_EQ(payable->text(frmChkVoucherVP3::acSubsidiary), QStringLiteral("0"));
    EXPECT_EQ(payable->textAlignment(frmChkVoucherVP3::acCredit), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(w->lvwAccounts->topLevelItem(1)->text(frmChkVoucherVP3::acCredit),
              module1::FormatAmount(orl::Money::fromRaw(1000000)));
    // Both rows are fetched before the tick and the save, and the assertion that follows stops the
    // test before a null row could be used.
    QTreeWidgetItem *one = line(*w, "APV-1"), *two = line(*w, "APV-2");
    ASSERT_TRUE(one && two);
    // The balance leaves out this voucher's own links.
    EXPECT_EQ(one->text(frmChkVoucherVP3::vcAPVBalance), module1::FormatAmount(orl::Money::fromRaw(900000)));
    // The 60.00 already linked is loaded as the amount to pay, yet the row comes up unticked. The
    // save further down still keeps this link, so it is the amount in the row and not the tick
    // that makes a link.
    EXPECT_EQ(one->text(frmChkVoucherVP3::vcToPay), module1::FormatAmount(orl::Money::fromRaw(600000)));
    EXPECT_EQ(one->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(two->text(frmChkVoucherVP3::vcToPay).isEmpty());
    // APV-2 has an empty account in the fixture, so its row shows 2000, the general payables
    // account set in SYS and in module1::APAcct. APV-1 brings its own 2010.
    EXPECT_EQ(two->text(frmChkVoucherVP3::vcAcct), QStringLiteral("2000"));

    // Pay the second voucher whole, and save.
    two->setCheckState(0, Qt::Checked);
    // A row without an amount takes its whole open balance when ticked: 50.00 less the 5.00 of the
    // journal batch, so 45.00.
    EXPECT_EQ(two->text(frmChkVoucherVP3::vcToPay), two->text(frmChkVoucherVP3::vcAPVBalance));
    // The answer is scripted before the click because the message box opens, and has to be
    // answered, while the click is still being handled.
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000101."));
    w->cmdOption0->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The untouched link keeps its 60.00 on account 2010, and the new one is written with 45.00 on
    // the fallback account 2000.
    EXPECT_EQ(links("000101"), QStringLiteral("APV-1:600000:2010 APV-2:450000:2000"));
    EXPECT_EQ(links("000102"), QStringLiteral("APV-1:100000:2010"));
    EXPECT_EQ(links("000101", "JV"), QStringLiteral("APV-2:50000:2010"));
    // The audit log gets an entry for both links the save wrote, the kept one as well as the new
    // one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbAuditLog WHERE Module = 'APCDB' "
                                       "AND Action = 'Edited on CV No : 000101'")),
              QStringLiteral("2"));
}

// Ticking a row that already has an amount must not overwrite it with the balance: 60.00 stays and
// does not become 90.00. Unticking clears the amount, and a save with no amounts left removes the
// voucher's links instead of refusing.
TEST_F(CVRelink, TickingKeepsALoadedAmountAndUntickingDropsTheLink)
{
    auto w = open(QStringLiteral("000101"));
    QTreeWidgetItem *one = line(*w, "APV-1");
    one->setCheckState(0, Qt::Checked);
    EXPECT_EQ(module1::Value(one->text(frmChkVoucherVP3::vcToPay)).raw(), 600000);
    one->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(one->text(frmChkVoucherVP3::vcToPay).isEmpty());
    // With nothing to pay, what is left equals the full balance again, 90.00.
    EXPECT_EQ(one->text(frmChkVoucherVP3::vcLeft), one->text(frmChkVoucherVP3::vcAPVBalance));
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000101."));
    EXPECT_TRUE(w->SaveVoucherAndValidate());
    EXPECT_TRUE(links("000101").isEmpty());
    // 000102 pays the same AP voucher, and its link survives although 000101 let go of APV-1.
    EXPECT_EQ(links("000102"), QStringLiteral("APV-1:100000:2010"));
}

// With printed numbers in use the window and its messages show P-000101, while the links are still
// stored under 000101. The fixture's TearDown switches the setting off again for the tests that
// follow.
TEST_F(CVRelink, WithPrintedNumbersTheLinksStayUnderTheInternalNumber)
{
    setting("USEPRINTCVNO");
    // Another voucher's internal number equal to this one's printed number.
    addCV(QStringLiteral("P-000101"), QStringLiteral("2024-03-06"), 100000);
    // The window is opened by the internal number; the printed one, which addCV makes by putting
    // "P-" in front, is just what it displays.
    auto w = open(QStringLiteral("000101"));
    EXPECT_EQ(w->txtCVNO->text(), QStringLiteral("P-000101"));
    ui.expectBox(QStringLiteral("Voucher successfully saved as P-000101."));
    EXPECT_TRUE(w->SaveVoucherAndValidate());
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(links("000101"), QStringLiteral("APV-1:600000:2010"));
    // Had the save used the number on screen as its key, the link would now stand under the other
    // voucher, whose internal number is P-000101.
    EXPECT_TRUE(links("P-000101").isEmpty());
}

// Checks the limits of a typed amount. The full balance of 90.00 is taken and one cent more is
// refused; a negative amount is refused with the same message; an empty answer counts as zero and
// is accepted. After a refusal the row keeps the 60.00 it had.
TEST_F(CVRelink, AChangedAmountIsHeldAgainstTheBalance)
{
    struct Case {
        // What is typed into the input box, in pesos-and-cents style text, not in raw units.
        const char *typed;
        bool accepted;
        qint64 toPay;   // ten-thousandths after the answer
    };
    // The balance of APV-1 for this voucher is 90.00.
    const Case cases[] = {{"90", true, 900000}, {"40", true, 400000}, {"90.01", false, 600000},
                          {"-40", false, 600000}, {"", true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round opens a new window and saves nothing, so the row starts again from the loaded
        // 60.00 whatever the round before typed.
        auto w = open(QStringLiteral("000101"));
        QTreeWidgetItem *one = line(*w, "APV-1");
        one->setCheckState(0, Qt::Checked);
        // The button works on the current row, so a row has to be made current as well as ticked.
        w->lvwVoucher->setCurrentItem(one);
        ui.expectInput(QStringLiteral("Enter amount to pay."), QString::fromLatin1(c.typed));
        if (!c.accepted)
            ui.expectBox(QStringLiteral("Amount to Pay should not be greater than APV Balance."));
        w->cmdChangeAmount->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(module1::Value(one->text(frmChkVoucherVP3::vcToPay)).raw(), c.toPay);
        // APV-1 is the one row with an amount here, so the total box has to show the same figure
        // as the row, after a refusal too.
        EXPECT_EQ(w->txtAmountAP->text(), module1::FormatAmount(orl::Money::fromRaw(c.toPay)));
    }
}

// Two guards are tested: the save button is disabled when the voucher is already locked at load,
// and the save itself checks again, because a voucher can be posted while the window stands open.
TEST_F(CVRelink, APostedOrClosedMonthVoucherCannotBeRelinked)
{
    // A February date puts this voucher in 202402, which addCV unposts for the insert and posts to
    // the ledger again afterwards, so the voucher is in a closed month when the window loads it.
    addCV(QStringLiteral("000103"), QStringLiteral("2024-02-06"), 100000);
    db.exec(QStringLiteral("UPDATE CDB SET Posted = 1 WHERE CVNo = '000102';"));
    for (const char *cv : {"000102", "000103"}) {
        SCOPED_TRACE(cv);
        auto w = open(QString::fromLatin1(cv));
        EXPECT_FALSE(w->cmdOption0->isEnabled());
    }
    // Posted after the window opened: the save refuses inside its unit.
    auto w = open(QStringLiteral("000101"));
    // Written straight to the table behind the open window, whose save button was enabled by the
    // state at load.
    db.exec(QStringLiteral("UPDATE CDB SET Posted = 1 WHERE CVNo = '000101';"));
    ui.expectBox(QStringLiteral("This voucher is posted, cancelled or in a closed month and cannot be changed."));
    {
        // Told once the unit is rolled back: the books are free while the box is open.
        orltest_books::BoxHook hook(ui);
        EXPECT_FALSE(w->SaveVoucherAndValidate());
        // One entry means a single box was shown, and 0 means no unit was open at that moment. A
        // box raised inside the unit would keep the books locked for as long as the user leaves it
        // unanswered.
        EXPECT_EQ(hook.depths(), std::vector<int>{0});
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(links("000101"), QStringLiteral("APV-1:600000:2010"));
}

// What another workstation did to a listed voucher between the load and the
// save: the save reads the balances again in its unit and writes nothing.
TEST_F(CVRelink, TheSaveHoldsToTheBalancesAsTheyStandThen)
{
    // The middle field is SQL run after the window has loaded and before it saves; the last one is
    // the full text of the box, with the amounts as the user sees them.
    struct Case {
        const char *name;
        const char *meanwhile;
        const char *refusal;
    };
    // At load APV-2 has 45.00 open. A further link of 45.00 brings that to 0.00, and a memo of
    // -10.00 that refers to APV-2 brings it to 35.00; either way the 45.00 asked for no longer
    // fits. The cancelled voucher is refused for its state, whatever its balance.
    const Case cases[] = {
        {"paid in full by another check voucher",
         "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries, SeqNo) VALUES ('APV-2', '000102', 450000, "
         "'2000', 'CV', 1);",
         "AP voucher APV-2 was paid by another document meanwhile: its open balance is now 0.00 and cannot take 45.00. "
         "Nothing was saved."},
        {"credited by a memo", "INSERT INTO AP (Voucher, VendorID, Amount, Reference) VALUES ('CM000001', 'V001', "
                               "-100000, 'APV-2');",
         "AP voucher APV-2 was paid by another document meanwhile: its open balance is now 35.00 and cannot take "
         "45.00. Nothing was saved."},
        // Last: a cancellation is never undone; what paid the voucher lets go
        // of it and it is unposted first.
        {"cancelled", "DELETE FROM APCDB WHERE ApVoucher = 'APV-2' AND CvSeries = 'JV'; "
                      "UPDATE AP SET Posted = 0 WHERE Voucher = 'APV-2'; UPDATE AP SET Cancelled = 1 WHERE Voucher = 'APV-2';",
         "AP voucher APV-2 was cancelled by another user. Nothing was saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(QStringLiteral("000101"));
        QTreeWidgetItem *two = line(*w, "APV-2");
        ASSERT_TRUE(two);
        // The tick takes 45.00, the balance as loaded, before the other workstation's change is
        // made.
        two->setCheckState(0, Qt::Checked);
        db.exec(QString::fromLatin1(c.meanwhile));
        ui.expectBox(QString::fromLatin1(c.refusal));
        EXPECT_FALSE(w->SaveVoucherAndValidate());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The link to APV-1 was not in dispute, but it must also stand as before: a refusal over
        // one row leaves the whole set of links as it was.
        EXPECT_EQ(links("000101"), QStringLiteral("APV-1:600000:2010"));
        // Takes back the link or the memo of this round so that the next window loads APV-2 with
        // 45.00 open again. Deleting rows a round did not add does no harm.
        db.exec(QStringLiteral("DELETE FROM APCDB WHERE CVNo = '000102' AND ApVoucher = 'APV-2'; "
                               "DELETE FROM AP WHERE Voucher = 'CM000001';"));
    }
}

// Opened with 0 paid vouchers, the window lists no AP vouchers at all. Saving therefore writes no
// links and removes the one 000101 had to APV-1, while the journal batch's link of the same number
// stays.
TEST_F(CVRelink, AnExpenseVoucherShowsItsJournalAndItsSaveLeavesNoLinks)
{
    auto w = open(QStringLiteral("000101"), 0);
    EXPECT_FALSE(w->tabVoucher->isTabVisible(0));
    EXPECT_TRUE(w->tabVoucher->isTabVisible(1));
    EXPECT_EQ(w->lvwVoucher->topLevelItemCount(), 0);
    ui.expectBox(QStringLiteral("Voucher successfully saved as 000101."));
    EXPECT_TRUE(w->SaveVoucherAndValidate());
    EXPECT_TRUE(links("000101").isEmpty());
    EXPECT_EQ(links("000101", "JV"), QStringLiteral("APV-2:50000:2010"));
}

// ---- The voucher picker and the remittance export ---------------------------------

class CVPicker : public CVPostTest {
protected:
    // Four vouchers that tell the picker's rules apart: one open, one posted, one cancelled, and
    // one of another vendor. Their dates are not in number order for 000202 and 000203, so sorting
    // by date can be told from sorting by number.
    void SetUp() override
    {
        CVPostTest::SetUp();
        // The vendor filter outlives a picker window, so a vendor left by an earlier test is
        // cleared first.
        frmSelectCDB::VendorFilter().clear();
        addCV(QStringLiteral("000201"), QStringLiteral("2024-03-01"), 100000);
        addCV(QStringLiteral("000202"), QStringLiteral("2024-03-09"), 200000, QStringLiteral("V001"), true);
        addCV(QStringLiteral("000203"), QStringLiteral("2024-03-05"), 300000, QStringLiteral("V001"), false, true);
        addCV(QStringLiteral("000204"), QStringLiteral("2024-03-07"), 400000, QStringLiteral("V002"));
    }
    // Reads the second column, which holds the internal number with a "K" in front, as in K000201.
    // The first column shows the number meant for the user.
    static QStringList keys(const frmSelectCDB &w)
    {
        QStringList out;
        for (int i = 0; i < w.lvwList->topLevelItemCount(); ++i)
            out << w.lvwList->topLevelItem(i)->text(1);
        return out;
    }
    // Types a vendor and runs the field's validation by hand, which is the step that replaces the
    // code by the company name and fills the list. It is static so that the dialog callbacks,
    // which capture nothing, can call it.
    static void pickVendor(frmSelectCDB *w, const char *vendor)
    {
        w->txtVendor->setText(QString::fromLatin1(vendor));
        bool cancel = false;
        w->txtVendor_Validate(cancel);
    }
};

// Runs the picker twice on the same window object: once to a choice, after an idle Select and a
// change of vendor, and once to Close. The caller's string is overwritten both times, with the
// internal number or with nothing.
TEST_F(CVPicker, ListsAVendorsVouchersNewestFirstAndHandsBackTheInternalNumber)
{
    setting("USEPRINTCVNO");
    module1::Parameters().LoadParameters(module1::Client);
    frmSelectCDB w;
    // A value that is no voucher, so the test fails if ShowDialog leaves the string as it was.
    QString cv = QStringLiteral("stale");
    ui.expectModal(QStringLiteral("frmSelectCDB"), [](QDialog *d) {
        auto *p = static_cast<frmSelectCDB *>(d);
        EXPECT_EQ(p->lvwList->topLevelItemCount(), 0);
        pickVendor(p, "V001");
        EXPECT_EQ(p->txtVendor->text(), QStringLiteral("ACME SUPPLY"));
        // The posted voucher of 9 March comes before the open one of 1 March. The cancelled 000203
        // is left out, as is 000204 of the other vendor.
        EXPECT_EQ(keys(*p), (QStringList{"K000202", "K000201"}));
        EXPECT_EQ(p->lvwList->topLevelItem(0)->text(0), QStringLiteral("P-000202"));
        // Nothing selected: Select does nothing and the picker stays.
        p->cmdSelect->click();
        EXPECT_TRUE(p->isVisible() || p->result() == 0);
        // A second vendor replaces the rows.
        pickVendor(p, "V002");
        EXPECT_EQ(keys(*p), QStringList{"K000204"});
        p->lvwList->setCurrentItem(p->lvwList->topLevelItem(0));
        p->cmdSelect->click();
    });
    EXPECT_TRUE(w.ShowDialog(cv));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The list shows P-000204, but the caller gets the internal number with the "K" taken off.
    EXPECT_EQ(cv, QStringLiteral("000204"));

    // Closing returns nothing, after an earlier choice too; the vendor stays
    // for the next call but the list opens empty.
    EXPECT_EQ(frmSelectCDB::VendorFilter(), QStringLiteral("V002"));
    ui.expectModal(QStringLiteral("frmSelectCDB"), [](QDialog *d) {
        auto *p = static_cast<frmSelectCDB *>(d);
        EXPECT_TRUE(p->txtVendor->text().isEmpty());
        EXPECT_EQ(p->lvwList->topLevelItemCount(), 0);
        p->cmdClose->click();
    });
    EXPECT_FALSE(w.ShowDialog(cv));
    // The string still held 000204 from the first call. A caller that looks at the string and not
    // at the return value must not act on that old choice.
    EXPECT_TRUE(cv.isEmpty());
}

// Goes through the menu item twice. Closing the picker ends the export without a grid; choosing a
// voucher opens the grid with that voucher's remittance.
TEST_F(CVPicker, BankRemittanceExportOpensTheGridOnlyForAChosenVoucher)
{
    setting("ENABLEPFBANKREMITTANCEEXPORT");
    module1::Parameters().LoadParameters(module1::Client);
    // The fee went on the voucher before it was posted and paid; the check
    // voucher pays the fee's net, which is what it remits.
    db.exec(QStringLiteral("UPDATE AP SET Posted = 0 WHERE Voucher = 'APV-1';"
                           "INSERT INTO PFVoucherDetails (DoctorID, Doctor, VendorID, Amount, Withheld, PFVoucher) "
                           "VALUES ('D1', 'Dr. Reyes', 'V001', 100000, 10000, 'APV-1');"
                           "UPDATE AP SET Posted = 1 WHERE Voucher = 'APV-1';"));
    // The fee is 10.00 with 1.00 withheld, so the check voucher pays the net 9.00, which is 90000
    // in raw units.
    link(QStringLiteral("APV-1"), QStringLiteral("000201"), 90000);
    // The book is created after the parameters are loaded, so that its menu is built with the
    // export switched on.
    frmCDB book;
    QAction *item = book.item(QStringLiteral("mnuBankRemittanceExport"));
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    // Just the picker is scripted for this pass, as no export grid may follow when it is closed.
    ui.expectModal(QStringLiteral("frmSelectCDB"), [](QDialog *d) { static_cast<frmSelectCDB *>(d)->cmdClose->click(); });
    item->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    ui.expectModal(QStringLiteral("frmSelectCDB"), [](QDialog *d) {
          auto *p = static_cast<frmSelectCDB *>(d);
          pickVendor(p, "V001");
          // The list runs newest first: row 0 is the posted 000202 and row 1 is 000201, the
          // voucher that pays the fee.
          p->lvwList->setCurrentItem(p->lvwList->topLevelItem(1));
          p->cmdSelect->click();
      }).expectModal(QStringLiteral("frmExportGrid"), [](QDialog *d) {
        auto *g = static_cast<frmExportGrid *>(d);
        EXPECT_EQ(g->lblReportCaption->text(), QStringLiteral("Bank Remittance Export"));
        EXPECT_EQ(g->grdData->horizontalHeaderItem(0)->text(), QStringLiteral("CVNo"));
        ASSERT_EQ(g->grdData->rowCount(), 1);
        EXPECT_EQ(g->grdData->item(0, 0)->text(), QStringLiteral("000201"));
        // The remitted amount is the net of the fee, 10.00 less 1.00, not the gross amount.
        EXPECT_EQ(g->grdData->item(0, 6)->text(), QStringLiteral("9.00"));
        d->reject();
    });
    item->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// ---- Voucher and division dialog --------------------------------------------------

TEST(CVVoucherSelect, SwitchesAndAnswers)
{
    // This dialog needs no books, so the test uses no database fixture and brings its own driver
    // to answer the modal windows.
    orltest::UiDriver ui;
    struct Case {
        const char *name;
        // Switches set by the caller before Show. The first rules out a new voucher; the second
        // asks for a division alone, disables both choices and adds the entry for all
        // transactions.
        bool editOnly, divisionOnly;
        int division;      // entry picked
        bool chooseEdit;   // "Edit voucher" clicked when it can be
        bool ok;
        const char *wantDivision, *wantType, *wantName;
        int entries;
    };
    // The entries are 0 for hospital, 1 for school and 2 for all transactions, the last one
    // offered with DivisionOnly and giving an empty division. "all transactions" asks for Edit but
    // finds it disabled and gets NEW; with EditOnly set as well the answer is EDIT, though neither
    // choice can be clicked.
    const Case cases[] = {
        {"hospital, new", false, false, 0, false, true, "H", "NEW", "HOSPITAL", 2},
        {"school, edit", false, false, 1, true, true, "S", "EDIT", "SCHOOL", 2},
        {"edit only", true, false, 0, false, true, "H", "EDIT", "HOSPITAL", 2},
        {"all transactions", false, true, 2, true, true, "", "NEW", "(ALL TRANSACTIONS)", 3},
        {"both switches", true, true, 2, false, true, "", "EDIT", "(ALL TRANSACTIONS)", 3},
        {"cancel keeps the name", false, false, 1, false, false, "", "", "HOSPITAL", 2},
    };
    // One window serves all the cases, so an answer or switch left over from the case before would
    // show up as a failure.
    frmChkVoucherSelect w;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.ok) {
            // An earlier Ok gave a name; Cancel leaves it.
            w.EditOnly = w.DivisionOnly = false;
            // Ok on the entry preselected by the dialog gives HOSPITAL. The cancelled call then
            // picks SCHOOL, and the name must still be HOSPITAL, while division and type come back
            // empty.
            ui.expectModal(QStringLiteral("frmChkVoucherSelect"),
                           [](QDialog *d) { static_cast<frmChkVoucherSelect *>(d)->OKButton->click(); });
            w.Show();
        }
        w.EditOnly = c.editOnly;
        w.DivisionOnly = c.divisionOnly;
        ui.expectModal(QStringLiteral("frmChkVoucherSelect"), [c](QDialog *d) {
            auto *s = static_cast<frmChkVoucherSelect *>(d);
            EXPECT_EQ(s->cmbDivision->count(), c.entries);
            EXPECT_EQ(s->optNew->isEnabled(), !c.editOnly && !c.divisionOnly);
            EXPECT_EQ(s->optEdit->isEnabled(), !c.divisionOnly);
            s->cmbDivision->setCurrentIndex(c.division);
            // Guarded because the choice is disabled under DivisionOnly, where a user could not
            // click it either.
            if (c.chooseEdit && s->optEdit->isEnabled())
                s->optEdit->setChecked(true);
            (c.ok ? s->OKButton : s->CancelButton)->click();
        });
        w.Show();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(w.Division, QString::fromLatin1(c.wantDivision));
        EXPECT_EQ(w.TransType, QString::fromLatin1(c.wantType));
        EXPECT_EQ(w.DivisionName, QString::fromUtf8(c.wantName));
    }
}

// ---- The "Doctors" menu -------------------------------------------------------------

class CDBDoctors : public CVPostTest {
protected:
    // The report templates are looked up from the program folder, so it is pointed at the source
    // tree for these tests.
    void SetUp() override
    {
        CVPostTest::SetUp();
        modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    }
    // The report is held in a global and would otherwise live on into the next test. It is dropped
    // first, then the folder is cleared, and the books are closed by the base class last.
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        CVPostTest::TearDown();
    }
    // What a report viewer held while it was open, copied out so that it can be checked after the
    // viewer has closed.
    struct Seen {
        QString caption, file;
        QStringList values;
    };
    // Scripts the viewer that the next handler opens. The callback keeps a reference, so the
    // caller's Seen has to live until the handler has returned. The values are collected in the
    // order of the report's parameter fields, and the viewer is then rejected to let the handler
    // go on.
    void expectViewer(Seen &seen)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [&seen](QDialog *d) {
            seen.caption = d->windowTitle();
            seen.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            for (const auto &p : module1::CurrentReport->ParameterFields())
                seen.values << p.value().toString();
            d->reject();
        });
    }
};

// Runs the menu handlers with their accounts missing one at a time. Where something is missing, a
// message names it and no window follows; where all is set, the handler goes on to its window.
TEST_F(CDBDoctors, TheGuardsTellWhatIsMissing)
{
    struct Case {
        const char *name;
        void (frmCDB::*handler)();
        const char *script;   // settings and codes of the case
        const char *message;  // nullptr: the window is asked for
        const char *window;
    };
    // The cash account has to be on the MD row itself: one on LAB or on a single item of MD does
    // not count. The house-case account is asked for just when ENABLEPFHOUSECASE is on. When both
    // accounts of the PF entry are missing, the one for doctors' payable is reported first.
    const Case cases[] = {
        {"PF upload without the MD cash account", &frmCDB::mnuPFV1_Click,
         "INSERT INTO RevenueCode (RevenueID, CashAcct) VALUES ('MD', ''), ('LAB', '1010');",
         "Please asssign account code for professional fee payments first.", nullptr},
        {"PF upload where only an item of MD has a cash account", &frmCDB::mnuPFV1_Click,
         "INSERT INTO RevenueCode (RevenueID, ItemID, CashAcct) VALUES ('MD', 'MD01', '1010');",
         "Please asssign account code for professional fee payments first.", nullptr},
        {"PF upload without the house-case account", &frmCDB::mnuPFV1_Click,
         "INSERT INTO RevenueCode (RevenueID, CashAcct) VALUES ('MD', '1010');"
         "INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('ENABLEPFHOUSECASE', 'Y');",
         "Please asssign account code for professional fee house case first.", nullptr},
        {"PF upload, house cases off", &frmCDB::mnuPFV1_Click,
         "INSERT INTO RevenueCode (RevenueID, CashAcct) VALUES ('MD', '1010');"
         "INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('ENABLEPFHOUSECASE', 'N');",
         nullptr, "frmPFVDetail"},
        {"RF upload without its account", &frmCDB::mnuRFV_Click, "",
         "Please set the readers fee accounts payable code in 'Program Settings'.", nullptr},
        {"RF upload", &frmCDB::mnuRFV_Click,
         "INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('READERSFEEAPCODE', '2050');", nullptr, "frmRFVDetail"},
        {"PF entry without either account", &frmCDB::mnuPFV0_Click,
         "UPDATE SYS SET WTax = NULL; INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('DRWTAXCODE', '');",
         "Please set the account for doctors' payable under Program Settings.", nullptr},
        {"PF entry without the tax account", &frmCDB::mnuPFV0_Click,
         "UPDATE SYS SET WTax = NULL; INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('DRPAYABLECODE', '2060');",
         "Please set the account for doctors' withholding Tax under Program Settings.", nullptr},
    };
    // The accounts the cases assign are in the chart: a setting or link
    // names an account on file.
    for (const char *code : {"1010", "2050", "2060"})
        db.cn().Execute(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) SELECT ?, 'ASSIGNED' "
                                       "WHERE NOT EXISTS (SELECT 1 FROM ACCTCODE WHERE Code = ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(code)});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings and revenue codes of the round before are cleared, or an account assigned there
        // would hide what this case leaves out.
        resetSettings();
        db.exec(QStringLiteral("DELETE FROM RevenueCode;"));
        db.exec(QString::fromLatin1(c.script));
        // The script wrote to the tables directly, so the parameters are loaded again before the
        // book is created and its handler runs.
        module1::Parameters().LoadParameters(module1::Client);
        frmCDB book;
        // A window is scripted if it is registered with the program. If it is not, the round still
        // checks the handler but expects no dialog.
        const bool registered = c.window && orl::forms::hasWindow(QString::fromLatin1(c.window));
        if (c.message)
            ui.expectBox(QString::fromLatin1(c.message));
        if (registered)
            ui.expectModal(QString::fromLatin1(c.window), [](QDialog *d) { d->reject(); });
        (book.*c.handler)();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (c.message) {
            // A missing account is reported as information under the program's title, not as an
            // error.
            EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Information);
            EXPECT_EQ(ui.boxes().back().title, orl::forms::programTitle());
        }
    }
}

// Drives the printouts through their date dialogs and checks the template, the parameter values in
// order and the viewer's caption. The rounds are repeated under three locales, because the dates
// go to the reports as text and must read the same under all of them.
TEST_F(CDBDoctors, EachPrintoutHasItsTemplateValuesAndCaption)
{
    const QString co = module1::Company, ad = module1::Address1;
    // This number has to come back as the last value of both certificates.
    db.exec(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('PFWITHHOLDINGAGENTTIN', '000-123-456-000');"));
    // A doctor's fee in March and in the third quarter, for the certificates.
    db.exec(QStringLiteral("INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Particular, Cancelled, Posted) "
                           "VALUES ('PF-0324', 'V001', 'ACME SUPPLY', '2024-03-12', 100000, 'Fees', 0, 0), "
                           "('PF-0824', 'V001', 'ACME SUPPLY', '2024-08-15', 100000, 'Fees', 0, 0);"
                           "INSERT INTO PFVoucherDetails (DoctorID, Doctor, VendorID, Amount, Withheld, PFVoucher) VALUES "
                           "('D1', 'Dr. Reyes', 'V001', 100000, 10000, 'PF-0324'), "
                           "('D1', 'Dr. Reyes', 'V001', 100000, 10000, 'PF-0824');"));
    module1::Parameters().LoadParameters(module1::Client);
    // Picks a day in the middle of the month; the expected values are the month's first and last
    // day, so 10 March gives 2024-03-01 to 2024-03-31.
    auto month = [](QDialog *d) {
        auto *w = static_cast<frmSelectPeriod *>(d);
        w->dtpReportDate->setDate(QDate(2024, 3, 10));
        w->cmdOption[0]->click();
    };
    // The options count from zero, so index 2 is the third quarter: 07/01/2024 to 09/30/2024, with
    // the number 3 passed on to the quarterly report.
    auto quarter = [](QDialog *d) {
        auto *w = static_cast<frmSelectQuarter *>(d);
        w->txtYear->setText(QStringLiteral("2024"));
        w->optQuarter[2]->setChecked(true);
        w->cmdOption[0]->click();
    };
    auto range = [](QDialog *d) {
        auto *w = static_cast<frmSelectDate *>(d);
        w->dtpStartDate->setDate(QDate(2024, 3, 1));
        w->dtpEndDate->setDate(QDate(2024, 3, 31));
        w->cmdOption0->click();
    };
    auto day = [](QDialog *d) {
        auto *w = static_cast<frmSelectReportDate *>(d);
        w->dtpReportDate->setDate(QDate(2024, 3, 15));
        w->cmdOption0->click();
    };
    struct Case {
        const char *item;
        void (frmCDB::*handler)();
        const char *dialog;
        std::function<void(QDialog *)> drive;
        const char *file;
        // Order matters here, since the list is compared as a whole with the report's parameter
        // fields.
        QStringList values;
        const char *caption;
    };
    const std::vector<Case> cases = {
        {"Print PF Vouchers", &frmCDB::mnuPFV2_Click, "frmSelectReportDate", day, "ReportPFVoucher.rpt",
         {co, ad, "2024-03-15"}, "Accounts Payable Aging"},
        {"Monthly Expanded Withholding Tax", &frmCDB::mnuReportPFMonthly_Click, "frmSelectPeriod", month,
         "ReportPFMonthly.rpt", {"2024-03-01", "2024-03-31", co, ad, "FOR THE MONTH OF MARCH"},
         "Monthly Expanded Withholding Tax"},
        {"Quarterly Expanded Withholding Tax", &frmCDB::mnuReportPFQuarterly_Click, "frmSelectQuarter", quarter,
         "ReportPFQuarterly.rpt", {"07/01/2024", "09/30/2024", co, ad, "3", "2024"}, "Quarterly Expanded Withholding Tax"},
        {"Certificate (Month)", &frmCDB::mnuReportPFCertificateMonth_Click, "frmSelectPeriod", month,
         "ReportPFCertificateMonth.rpt", {"2024-03-01", "2024-03-31", co, ad, "000-123-456-000"},
         "Certificate of Creditable Tax Withheld"},
        {"Certificate (Quarter)", &frmCDB::mnuReportPFCertificate_Click, "frmSelectQuarter", quarter,
         "ReportPFCertificate.rpt", {"07/01/2024", "09/30/2024", co, ad, "000-123-456-000"},
         "Certificate of Creditable Tax Withheld"},
        {"Print RF Voucher (Batch)", &frmCDB::mnuRFV3_Click, "frmSelectDate", range, "ReportRFVoucher.rpt",
         {co, ad, "2024-03-01", "2024-03-31"}, "Readers Fee"},
        {"Print RF Uploaded Report", &frmCDB::mnuRFV4_Click, "frmSelectDate", range, "ReportRFUploaded.rpt",
         {co, ad, "2024-03-01", "2024-03-31"}, "Readers Fee Uploaded Report"},
    };
    // British and French dates put the day before the month. A date formatted by the system locale
    // would come out as 01/07/2024 instead of 07/01/2024 and fail the comparison.
    for (const char *locale : {"en_US", "en_GB", "fr_FR"}) {
        orltest::LocaleScope scope(locale);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.item);
            frmCDB book;
            Seen seen;
            // Scripted in the order in which the windows open: the date dialog first, then the
            // viewer.
            ui.expectModal(QString::fromLatin1(c.dialog), c.drive);
            expectViewer(seen);
            (book.*c.handler)();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            EXPECT_EQ(seen.file, QString::fromLatin1(c.file));
            EXPECT_EQ(seen.values, c.values);
            EXPECT_EQ(seen.caption, QString::fromLatin1(c.caption));
            // Cancel: nothing opens.
            ui.expectModal(QString::fromLatin1(c.dialog), [](QDialog *d) { d->reject(); });
            (book.*c.handler)();
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        }
    }
}

// An empty answer ends the request with no viewer, and a number leads to the single-voucher
// report. That report uses a template of its own, separate from the batch printout's.
TEST_F(CDBDoctors, TheSingleRFVoucherAsksItsNumber)
{
    frmCDB book;
    ui.expectInput(QStringLiteral("Enter voucher to print"), QString());
    book.mnuRFV2_Click();
    EXPECT_TRUE(ui.done());
    Seen seen;
    ui.expectInput(QStringLiteral("Enter voucher to print"), QStringLiteral("RF-7"));
    expectViewer(seen);
    book.mnuRFV2_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(seen.file, QStringLiteral("ReportRFVoucherSingle.rpt"));
    // The voucher number is the third parameter. value() gives an empty string if the list is
    // shorter, so a missing parameter fails the comparison without reading past the end.
    EXPECT_EQ(seen.values.value(2), QStringLiteral("RF-7"));
}

// ---- The checklist as a person sees it ---------------------------------------------

TEST_F(CVPostTest, ThePostingChecklistWithTwoRowsTicked)
{
    addCV(QStringLiteral("000301"), QStringLiteral("2024-03-01"), 1250000);
    addCV(QStringLiteral("000302"), QStringLiteral("2024-03-04"), 87550000);
    addCV(QStringLiteral("000303"), QStringLiteral("2024-03-08"), 3000000, QStringLiteral("V002"));
    frmChecklistCDB w;
    // Fills the list, so it has to come before the rows are ticked.
    w.setMode(true, QString());
    // A fixed size keeps the drawing the same from run to run.
    w.resize(1100, 420);
    // The first and third rows are ticked and the second is left, so the picture holds both states
    // side by side.
    w.lvwList->topLevelItem(0)->setCheckState(0, Qt::Checked);
    w.lvwList->topLevelItem(2)->setCheckState(0, Qt::Checked);
    w.show();
    orltest::expectDrawn(&w, QStringLiteral("cdb-posting-checklist"));
}

} // namespace orltest_test_cv_posting_pickers
