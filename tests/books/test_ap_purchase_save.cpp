// Saving a suppliers' voucher: its checks in order, what one save writes and
// stamps, a document taken meanwhile, and the voucher reopened for editing;
// the voucher beside another workstation on the same books, the documents a
// save stamps after rows were deleted, and rates typed under a decimal comma.
#include "test_ap_purchase_fixture.h"

#include "books/payables/clsVoucher.h"
#include "controls/SearchListing.h"
#include "platform/forms/Seam.h"
#include "purchases/clsInventory.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/db/Connection.h"
#include "masters/MasterList.h"
#include "purchases/frmRRHeader.h"
#include "support/LocaleScope.h"
#include "reports/modReports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTreeWidget>

namespace orltest_test_ap_purchase_save {
using orltest_appurchase::APPurchaseTest;

// Drives the purchase voucher window through its save and reads the result back from the database.
// Two fixtures share one pattern: open a window on some receiving reports, queue the message boxes
// the save should raise, press cmdOption0, then compare tables, document stamps and the window's
// visibility. The boxes are queued first because the save raises them while it runs, and ui.done()
// then tells whether they were used up. The first fixture covers one workstation, while the second
// adds another connection to the same books that changes rows between load and save.
class APPurchaseSave : public APPurchaseTest {
protected:
    void SetUp() override
    {
        APPurchaseTest::SetUp();
        setting("ENABLEDISCOUNTACCOUNTSINAP", "N");
        setting("USEPRINTVOUCHER", "N");
        // Account 5102 is set up with Subsidiary 1, which the case of a line that needs a
        // department relies on. The row is deleted first, so the insert gives the same result
        // whether or not the chart already had it.
        db.exec(QStringLiteral("DELETE FROM ACCTCODE WHERE Code = '5102';"
                               "INSERT INTO ACCTCODE (Code, Description, Subsidiary) VALUES ('5102', 'REPAIRS', 1);"));
    }
    // A sound voucher of the two reports, dated 5 March 2024.
    std::unique_ptr<frmAPVEntryPurchase> sound()
    {
        auto w = openNew(QStringLiteral("IN"), {"40101", "40102"});
        // The date matters to several tests: March 2024 is the period 202403 that they close, and
        // it supplies the first six digits of the voucher number 2024030001.
        w->dtpInvDate->setDate(QDate(2024, 3, 5));
        // Out of the voucher box, which keeps "NEW".
        w->txtPayee->setFocus();
        // Lets the pending focus events run, so the voucher box has been left before a test
        // touches the window.
        QApplication::processEvents();
        return w;
    }
    // The highest number among the vouchers made from documents, or an empty text when there is
    // none. The coalesce turns the null that max gives on an empty set into that text.
    QString saved() { return scalar(QStringLiteral("SELECT coalesce(max(Voucher), '') FROM AP WHERE FromRr = 1")); }
    // Row counts joined by bars in the order of the list below. AP is narrowed to the test's own
    // vouchers, while the other tables are counted whole. One save with two invoices and one
    // advance gives 1|1|6|2|2|1|1.
    QString counts()
    {
        QStringList out;
        for (const QString &t : {QStringLiteral("AP WHERE ") + ownVouchers(), QStringLiteral("AP2"), QStringLiteral("APDT"),
                                 QStringLiteral("INVOICE"), QStringLiteral("APWTAX"), QStringLiteral("ADVANCES"),
                                 QStringLiteral("tbAuditLog")})
            out << scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t);
        return out.join(u'|');
    }
};

// Each case starts from a sound voucher, spoils it and presses save. The messages listed must come
// in that order, no voucher may be written, and the window must stay open with its work.
TEST_F(APPurchaseSave, ChecksInTheirOrder)
{
    struct Case {
        const char *name;
        std::function<void(frmAPVEntryPurchase &)> spoil;
        QStringList messages;
        // Switches on ENABLEPAYABLETYPEENTRYINAP for the case. With it on, the untouched window
        // already fails for want of a payable type, which is why that case has an empty spoil
        // function.
        bool typeEntry = false;
    };
    const Case cases[] = {
        {"an amount without an account",
         [](frmAPVEntryPurchase &v) { v.grdAccounts->setRows(8); v.grdAccounts->SetText(7, 4, QStringLiteral("5.00")); },
         {"Please enter an account for line #7."}},
        {"that, and no account on row 1 either",
         [](frmAPVEntryPurchase &v) { v.grdAccounts->setRows(8); v.grdAccounts->SetText(7, 4, QStringLiteral("5.00"));
                                       // Row 7 is still without an account here, yet only line #1
                                       // is named: the check reports the first bad line it meets.
                                       // The second message follows because the check of voucher
                                       // number and entries also minds row 1.
                                       v.grdAccounts->SetText(1, 1, QString()); },
         {"Please enter an account for line #1.",
          "Please check the Voucher Number and Account Entries! Any one of them should not be blank!"}},
        {"no voucher number", [](frmAPVEntryPurchase &v) { v.txtVoucher->clear(); },
         {"Please check the Voucher Number and Account Entries! Any one of them should not be blank!"}},
        {"no payable type", [](frmAPVEntryPurchase &) {}, {"Please select an appropriate Payable Type."}, true},
        {"no department", [](frmAPVEntryPurchase &v) { v.txtDefaultDept->setText(QStringLiteral("  ")); },
         {"Please select the department."}},
        {"no amount", [](frmAPVEntryPurchase &v) { v.txtAmount->clear(); }, {"Please enter Voucher Amount."}},
        {"withholding without a tax code", [](frmAPVEntryPurchase &v) { v.grdInvoice->SetText(2, 19, QString()); },
         {"Alphanumeric Tax code (ATC) is required on line #2."}},
        {"no vendor", [](frmAPVEntryPurchase &v) { v.txtVendorID->clear(); }, {"Please enter vendor code."}},
        {"no payee", [](frmAPVEntryPurchase &v) { v.txtPayee->setText(QStringLiteral(" ")); }, {"Payee is left blank."}},
        {"an amount other than the payable",
         [](frmAPVEntryPurchase &v) { v.txtAmount->setText(QStringLiteral("100.00")); },
         {"The Account 2010 must be equal to Voucher Amount."}},
        {"no terms", [](frmAPVEntryPurchase &v) { v.ChosenTermsID.clear(); }, {"Select the Terms for this voucher."}},
        {"a line that needs a department",
         [](frmAPVEntryPurchase &v) { v.grdAccounts->SetText(1, 1, QStringLiteral("5102")); v.grdAccounts->SetText(1, 2, QString()); },
         {"Please select a department for account 5102."}},
        {"debits and credits apart by a ten-thousandth",
         [](frmAPVEntryPurchase &v) { v.grdAccounts->SetText(1, 4, QStringLiteral("9982.1401")); },
         {"Total Debit and and Total Credit do not tally!"}},
        {"a closed month",
         [this](frmAPVEntryPurchase &) { db.exec(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES ('202403', 'AP');")); },
         {"This period is already closed. Please use current date."}},
        {"a payable type whose AP account left the chart",
         [this](frmAPVEntryPurchase &v) {
             // Named while it was in the chart, then taken out of it raw.
             db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('2999', 'GONE');"
                                    "UPDATE APTYPE SET APAcct = '2999'; DELETE FROM ACCTCODE WHERE Code = '2999';"));
             // The UPDATE above has no WHERE, so every payable type now names 2999 and it doesn't
             // matter which one stands at index 2. The type is chosen after the account has gone,
             // so the save has to find this out for itself.
             v.cboType->setCurrentIndex(2);
         },
         {"The AP account 2999 of payable type "}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window is opened, so that it holds both while the window loads and while
        // it saves.
        setting("ENABLEPAYABLETYPEENTRYINAP", c.typeEntry ? "Y" : "N");
        // Empties the documents picked for the case before. Each case opens the same two reports
        // again, and leftovers would add to them.
        chosen = clsRRCollection();
        auto w = sound();
        c.spoil(*w);
        // A case may expect more than one box. They are queued in the order in which the save has
        // to show them.
        for (const QString &m : c.messages)
            ui.expectBox(m);
        w->cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE FromRr = 1")), QStringLiteral("0"));
        EXPECT_TRUE(w->isVisible());
        // Opens March again. Without this the cases after the closed month would be stopped by
        // that check instead of their own.
        db.exec(QStringLiteral("DELETE FROM GL WHERE BatchType = 'AP' AND Period = '202403';"));
    }
    // The books name no account off the chart once the test is over.
    db.exec(QStringLiteral("UPDATE APTYPE SET APAcct = '' WHERE APAcct = '2999';"));
}

// Follows one good save through all it touches: voucher, journal, invoices, withholding, applied
// advance, number counter, logs and document stamps. Amounts in the tables are in ten-thousandths,
// so the advance of 20000000 is 2000.00.
TEST_F(APPurchaseSave, SoundVoucherWritesEverythingAndStampsItsDocuments)
{
    // An open advance of the vendor, applied in part.
    db.exec(QStringLiteral("UPDATE PARAMETERS SET ParamValue = '1330' WHERE Code = 'ADVANCESTOSUPPLIERCODE';"
                           "DELETE FROM ACCTCODE WHERE Code = '1330';"
                           "INSERT INTO ACCTCODE (Code, Description, Subsidiary) VALUES ('1330', 'ADVANCES', 0);"
                           "INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Payee) VALUES ('CV-9', '2024-02-01', 20000000, "
                           "'V00001', 'MERCADO MEDICAL SUPPLY');"
                           "INSERT INTO CDBDT (CVNo, SeqNo, Code, Debit, Credit) VALUES ('CV-9', 1, '1330', 20000000, 0);"));
    setting("ADVANCESTOSUPPLIERCODE", "1330");
    auto w = sound();
    frmAPVEntryPurchase &v = *w;
    // The advance was put into the books before sound() opened the window, so it is already
    // listed. ASSERT guards the item taken from the list on the next line.
    ASSERT_EQ(v.lvwAdvances->topLevelItemCount(), 1);
    QTreeWidgetItem *adv = v.lvwAdvances->topLevelItem(0);
    // Ticking the row applies the whole open amount, 2000, which the steps below then cut to 500.
    adv->setCheckState(0, Qt::Checked);
    EXPECT_EQ(adv->text(frmAPVEntryPurchase::advApply), shown("2000"));
    // cmdChangeAmount_Click works on the current row, not on the ticked ones, so the row has to be
    // made current first.
    v.lvwAdvances->setCurrentItem(adv);
    // Cancel leaves the row; more than outstanding is refused; a smaller amount applies.
    ui.expectInput(QStringLiteral("Enter amount to apply."), QString(), false);
    v.cmdChangeAmount_Click();
    EXPECT_EQ(adv->text(frmAPVEntryPurchase::advApply), shown("2000"));
    // 2500 is more than the 2000 outstanding, so it must be refused with a message. The next try
    // with 500 then starts from an unchanged row.
    ui.expectInput(QStringLiteral("Enter amount to apply."), QStringLiteral("2500"));
    ui.expectBox(QStringLiteral("Amount to Pay should not be greater than Voucher Balance."));
    v.cmdChangeAmount_Click();
    ui.expectInput(QStringLiteral("Enter amount to apply."), QStringLiteral("500"));
    v.cmdChangeAmount_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // mid(3) skips the three debit lines and leaves the credits. The advance takes its part out of
    // the payable: 15787.77 less 500 is 15287.77. The three credits add up to 15930.00, which the
    // debits must match.
    EXPECT_EQ(journal(v).mid(3), (QStringList{QStringLiteral("2100/::142.23"), QStringLiteral("1330/::500"),
                                              QStringLiteral("2010/::15287.77")}));

    ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
    v.cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    const QString voucher = saved();
    // The number is made up of the year and month of the voucher date and a four-digit counter:
    // 2024, 03, 0001.
    EXPECT_EQ(voucher, QStringLiteral("2024030001"));
    // The amount saved is the payable after the advance: 152877700 ten-thousandths are 15287.77.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VendorID || '|' || Amount || '|' || FromRr || '|' || Dept || '|' || TermsID "
                                    "|| '|' || Trade || '|' || VoucherDate || '|' || DueDate FROM AP WHERE Voucher = ?"),
                     {voucher}),
              QStringLiteral("V00001|152877700|1|PHA|3|1|2024-03-05|2024-04-01"));
    // One voucher with its AP2 row, six journal lines, two invoices, two withholding rows, one
    // advance and one audit entry.
    EXPECT_EQ(counts(), QStringLiteral("1|1|6|2|2|1|1"));
    // The subquery puts the lines in SeqNo order before they are joined. The advance on 1330
    // stands between the withholding on 2100 and the payable on 2010, which comes last.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(SeqNo || ':' || Code, ',') FROM (SELECT * FROM APDT ORDER BY SeqNo)")),
              QStringLiteral("1:1210,2:1200,3:1310,4:2100,5:1330,6:2010"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(SeqNo || ':' || RecordNumber || ':' || RRSource || ':' || "
                                    "DebitAcct || ':' || InputTaxCode || ':' || TaxGL, ',') FROM (SELECT * FROM INVOICE ORDER BY SeqNo)")),
              QStringLiteral("1:40101:IN:1210:1310:2100,2:40102:IN:1200:1310:2100"));
    // What is stored is the 500.00 applied, not the 2000.00 that was open.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CVNO || '|' || AMOUNT || '|' || SEQNO || '|' || CODE FROM ADVANCES")),
              QStringLiteral("CV-9|5000000|1|1330"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Voucher FROM SYS")), voucher);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Action FROM tbAuditLog")), QStringLiteral("Added on AP Voucher : ") + voucher);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"),
                     {QStringLiteral("Saved AP Voucher Purchase Entry: ") + voucher}),
              QStringLiteral("1"));
    // Both reports now carry the voucher's number. This stamp takes them off the supplier's
    // pending list, which the loop at the end looks through.
    EXPECT_EQ(voucherOfRR(40101), voucher);
    EXPECT_EQ(voucherOfRR(40102), voucher);
    EXPECT_FALSE(v.isVisible());
    // The documents have left the pending list.
    for (const std::shared_ptr<clsRR> &rr : clsInventory::GetPendingRrBySupplier(QStringLiteral("S001")))
        EXPECT_NE(rr->RecordNumber, QStringLiteral("40101"));
}

// The window is open on both reports when 40102 is given to another voucher. The save must stop as
// a whole: 40101 was still free, but it must not be left stamped by a voucher that doesn't exist.
TEST_F(APPurchaseSave, ADocumentTakenMeanwhileStopsTheSaveWithNothingWritten)
{
    auto w = sound();
    const QString before = counts();
    // The number counter is compared as well, because a refused save must not use up a voucher
    // number.
    const QString counterBefore = scalar(QStringLiteral("SELECT coalesce(Voucher, '') FROM SYS"));
    db.exec(QStringLiteral("UPDATE INVENTORY.tbInvRRHeader SET Voucher = 'OTHER-1' WHERE RecordNumber = 40102;"));
    ui.expectBox(QStringLiteral("RR-0102 was taken up by voucher OTHER-1 by another user. Nothing was saved."));
    w->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_FALSE(ui.programEnded());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(voucherOfRR(40101), QString());
    EXPECT_EQ(voucherOfRR(40102), QStringLiteral("OTHER-1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT coalesce(Voucher, '') FROM SYS")), counterBefore);
}

// Saves a voucher, finds it again in the pending list, reopens it and saves it over itself.
// Number, journal and stamps must come out as they were, with only the audit log growing.
TEST_F(APPurchaseSave, EditReopensTheVoucherAndSavesItUnderItsNumber)
{
    {
        // The block destroys the first window before the voucher is reopened, so just one window
        // works on it.
        auto w = sound();
        ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
        w->cmdOption0_Click();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    const QString voucher = saved();
    // Taken from the table after the first save and compared after the second. The subquery fixes
    // the line order, so a changed sequence would count as a difference too.
    const QString journalBefore =
        scalar(QStringLiteral("SELECT group_concat(Code || ':' || Debit || ':' || Credit, ',') FROM (SELECT * FROM APDT ORDER BY SeqNo)"));

    // F6 lists it: pending, made from documents, not paid.
    clsVoucher picker;
    ui.expectModal(QStringLiteral("frmSearchVoucher"), [](QDialog *d) {
        auto *s = static_cast<SearchListing *>(d);
        // There is one voucher but two grid rows, and the voucher is in row 1. The ASSERT leaves
        // only this handler when it fails, not the whole test.
        ASSERT_EQ(s->gridRows(), 2);
        s->setCurrentRow(1);
        s->cmdSelect->click();
    });
    EXPECT_EQ(picker.ListPending(true), voucher);
    // A payment takes the voucher off the pending list. It is removed again below, because a save
    // of a paid voucher is refused and the rest of the test needs it to go through.
    db.exec(QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('") + voucher +
            QStringLiteral("', 'CV-1', 10000);"));
    EXPECT_TRUE(db.cn().Call(QStringLiteral("sp_List_PendingVouchers"), {1}).eof());
    db.cn().Execute(QStringLiteral("DELETE FROM APCDB WHERE ApVoucher = ?"), {voucher});

    auto w = openEdit(voucher);
    frmAPVEntryPurchase &v = *w;
    EXPECT_EQ(v.lblTransType->text(), QStringLiteral("Edit Voucher"));
    EXPECT_FALSE(v.txtVoucher->isEnabled());
    EXPECT_EQ(v.txtAmount->text(), shown("15787.77"));
    const QStringList savedLines = journal(v);
    // Five lines rather than the six of the test above, as no advance was applied here and there
    // is no 1330 line.
    EXPECT_EQ(savedLines.size(), 5);
    EXPECT_EQ(v.grdInvoice->GetText(1, v.invDate), QStringLiteral("2024-03-02"));
    EXPECT_EQ(v.grdInvoice->GetText(1, v.invWtxPct), QStringLiteral("1"));
    // A rebuilt journal equals the saved one.
    v.UpdateAccountEntries();
    // The journal is worked out anew from the invoice rows. If it differed from the saved lines,
    // opening a voucher and saving it untouched would change the books.
    EXPECT_EQ(journal(v), savedLines);

    // No ends the save and keeps the window open, so the second press starts it over and asks
    // again.
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::No);
    v.cmdOption0_Click();
    EXPECT_TRUE(v.isVisible());
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
    v.cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(saved(), voucher);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE ") + ownVouchers()), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Code || ':' || Debit || ':' || Credit, ',') FROM (SELECT * FROM APDT ORDER BY SeqNo)")),
              journalBefore);
    // Two entries and not three: the save answered with No has left no trace in the log.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Action, ',') FROM tbAuditLog")),
              QStringLiteral("Added on AP Voucher : ") + voucher + QStringLiteral(",Edited on AP Voucher : ") + voucher);
    EXPECT_EQ(voucherOfRR(40101), voucher);
}

// A delivery is known by its CA number and has no inventory record number. Both record columns
// must therefore be stored as null, and the voucher's number goes on the tbFACAHeader row instead.
TEST_F(APPurchaseSave, ADeliveryIsSavedWithoutInventoryRecordNumbers)
{
    auto w = openNew(QStringLiteral("FA"), {"CA-0031"});
    w->dtpInvDate->setDate(QDate(2024, 3, 5));
    w->txtPayee->setFocus();
    QApplication::processEvents();
    ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
    w->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    const QString voucher = saved();
    EXPECT_EQ(scalar(QStringLiteral("SELECT coalesce(CAST(RecordNumber AS TEXT), 'null') || '|' || coalesce(CAST(FGRecordNumber AS TEXT), 'null') || "
                                    "'|' || RRSource || '|' || Invoice FROM INVOICE")),
              QStringLiteral("null|null|FA|SI-9010"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Voucher FROM FIXEDASSET.tbFACAHeader WHERE CANum = 'CA-0031'")), voucher);

    // Saved again from the edit window it stays a delivery's voucher.
    auto e = openEdit(voucher);
    EXPECT_EQ(e->RRSource, QStringLiteral("FA"));
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
    e->cmdOption0_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT coalesce(CAST(RecordNumber AS TEXT), 'null') || '|' || RRSource FROM INVOICE")),
              QStringLiteral("null|FA"));
}

TEST_F(APPurchaseSave, YesPrintsTheSavedVoucher)
{
    QTemporaryDir program;
    // The program folder is a temporary one holding a link named Reports to the report files of
    // the source tree. The test has no installed program to take them from.
    ASSERT_TRUE(QFile::link(QStringLiteral(ORL_SOURCE_DIR "/reports"), program.filePath(QStringLiteral("Reports"))));
    modReports::SetProgramFolder(program.path());
    auto w = sound();
    QString text;
    ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::Yes);
    // The report is rendered inside the handler, while the viewer is open. Without a current
    // report the text stays empty and the checks at the end fail, where a null pointer would have
    // crashed. The reject then closes the viewer and lets the save return.
    ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
        text = module1::CurrentReport ? module1::CurrentReport->render(db.cn()).text() : QString();
        d->reject();
    });
    w->cmdOption0_Click();
    // The program folder and the current report are shared by the whole program, so both are put
    // back before the checks, whatever those find.
    modReports::SetProgramFolder(QString());
    module1::CurrentReport.reset();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    for (const char *part : {"MERCADO MEDICAL SUPPLY", "SI-8801", "SI-8815", "Input VAT"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
}

// A number typed into a new voucher is turned down in each state tried: in use, unknown and
// cancelled. NEW is the one entry accepted here, and each refusal has its own message.
TEST_F(APPurchaseSave, VoucherNumberFieldTakesOnlyNew)
{
    {
        auto w = sound();
        ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
        w->cmdOption0_Click();
    }
    const QString voucher = saved();
    chosen = clsRRCollection();
    // Uses the third report, since the first two are stamped by the voucher just saved and are no
    // longer free.
    auto w = openNew(QStringLiteral("IN"), {"40103"});
    struct Case { QString typed; const char *message; };
    const Case cases[] = {
        {voucher, "Voucher number already exists."},
        {QStringLiteral("NOSUCH"), "Voucher NOSUCH is not found on file."},
    };
    for (const Case &c : cases) {
        w->txtVoucher->setText(c.typed);
        bool cancel = false;
        ui.expectBox(QString::fromLatin1(c.message));
        w->txtVoucher_Validate(cancel);
        EXPECT_TRUE(cancel);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Cancelled as the books cancel a voucher: its reports are free again.
    db.cn().Execute(QStringLiteral("UPDATE AP SET Cancelled = 1 WHERE Voucher = ?"), {voucher});
    db.cn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvRRHeader SET Voucher = NULL WHERE Voucher = ?"), {voucher});
    // The same number as in the first case, but its voucher is now cancelled, so the field must
    // give the other message.
    w->txtVoucher->setText(voucher);
    bool cancel = false;
    ui.expectBox(QStringLiteral("Voucher number was cancelled! Please enter another."));
    w->txtVoucher_Validate(cancel);
    EXPECT_TRUE(cancel);
    w->txtVoucher->setText(QStringLiteral("NEW"));
    cancel = false;
    w->txtVoucher_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(w->lblTransType->text(), QStringLiteral("New Voucher"));
}

} // namespace orltest_test_ap_purchase_save

namespace orltest_test_ap_purchase_races {
using orltest_appurchase::APPurchaseTest;

// Sets up two connections to the same books. The windows work through the fixture's own
// connection, and the tests use other to play the second workstation.
class APPurchaseRaces : public APPurchaseTest {
protected:
    void SetUp() override
    {
        APPurchaseTest::SetUp();
        setting("ENABLEDISCOUNTACCOUNTSINAP", "N");
        setting("USEPRINTVOUCHER", "N");
        db.openAnother(other);
    }
    // Opens a voucher on the given reports and gets it ready to save. The earlier choice is
    // emptied first, because a test may call this more than once.
    std::unique_ptr<frmAPVEntryPurchase> filled(std::initializer_list<const char *> records)
    {
        chosen = clsRRCollection();
        auto w = openNew(QStringLiteral("IN"), records);
        w->dtpInvDate->setDate(QDate(2024, 3, 5));
        w->txtPayee->setFocus();
        QApplication::processEvents();
        return w;
    }
    // Saves a new voucher with No to printing and returns its number. It returns the highest
    // number on file, so the result is the new voucher's as long as no higher one is there. An
    // empty text means the save failed.
    QString saveNew(std::initializer_list<const char *> records)
    {
        auto w = filled(records);
        ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
        w->cmdOption0_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        return scalar(QStringLiteral("SELECT coalesce(max(Voucher), '') FROM AP WHERE FromRr = 1"));
    }
    // Goes the way a user does: tab, row, button, and Yes to the question. Rows count from 1, so
    // row 2 is the second invoice.
    void deleteInvoiceRow(frmAPVEntryPurchase &w, qint16 row)
    {
        w.selectTab(frmAPVEntryPurchase::TabReferences);
        w.grdInvoice->setRow(row);
        ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::Yes);
        QTest::mouseClick(w.cmdOption3, Qt::LeftButton);
    }
    // Every row the save writes, for "nothing was written".
    QString books()
    {
        QStringList out;
        for (const char *sql : {"SELECT group_concat(Voucher || ':' || Amount || ':' || Posted || ':' || Cancelled) FROM AP",
                                "SELECT group_concat(Voucher || ':' || Code || ':' || Debit || ':' || Credit) FROM APDT",
                                "SELECT group_concat(APVoucher || ':' || Invoice || ':' || Amount) FROM INVOICE",
                                "SELECT COUNT(*) FROM APWTAX", "SELECT Voucher FROM SYS",
                                "SELECT group_concat(RecordNumber || ':' || coalesce(Voucher, '')) FROM "
                                "INVENTORY.tbInvRRHeader"})
            out << scalar(QString::fromLatin1(sql));
        return out.join(u'|');
    }

    // A member of the fixture, so the second connection stays open for the whole test.
    orl::db::Connection other{QStringLiteral("orl-purchase-other")};
};

// Another workstation acts between the load and the save: the save refuses,
// naming what changed, after its rollback, and the window keeps its work.
TEST_F(APPurchaseRaces, WhatAnotherWorkstationDidMeanwhileStopsTheSave)
{
    // One row for each thing the other workstation may do. %1 stands for the voucher's number in
    // both the statement and the message, and is filled in by the loop.
    struct Case {
        const char *name;
        bool edit;
        const char *meanwhile;   // run by the other workstation, %1 the voucher
        const char *message;     // %1 the voucher
        // With March closed, a window still dated in March would be stopped by the plain check of
        // its own date. Moving it to 2 April gets past that check, and the save must then find
        // that the voucher on file belongs to the closed month.
        bool redated = false;    // moved into an open month before the save
        // False for the deleted voucher: its number is no longer on file, so there is nothing to
        // overwrite and the question doesn't come.
        bool asks = true;        // the overwrite question comes first
    };
    const Case cases[] = {
        {"edit, posted", true, "UPDATE AP SET Posted = 1 WHERE Voucher = '%1'",
         "Voucher %1 was posted by another user. Nothing was saved."},
        {"edit, paid", true, "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid) VALUES ('%1', 'CV-7', 10000)",
         "Voucher %1 was paid by another user. Nothing was saved."},
        {"edit, month closed", true, "INSERT INTO GL (Period, BatchType) VALUES ('202403', 'AP')",
         "Voucher %1 belongs to a closed month. Nothing was saved.", true},
        {"edit, deleted", true, "DELETE FROM AP WHERE Voucher = '%1'",
         "Voucher %1 was deleted by another user. Nothing was saved.", false, false},
        {"new, document stamped", false,
         "UPDATE INVENTORY..tbInvRRHeader SET Voucher = 'OTHER-1' WHERE RecordNumber = 40103",
         "RR-0103 was taken up by voucher OTHER-1 by another user. Nothing was saved."},
        // Last: a cancellation is never undone.
        {"edit, cancelled", true, "UPDATE AP SET Cancelled = 1 WHERE Voucher = '%1'",
         "Voucher %1 was cancelled by another user. Nothing was saved."},
    };
    const QString voucher = saveNew({"40101", "40102"});
    ASSERT_FALSE(voucher.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<frmAPVEntryPurchase> w = c.edit ? openEdit(voucher) : filled({"40103"});
        // Gives the window a change of its own. If the refused save got through in part, the
        // dropped invoice, the new journal or the released stamp of 40102 would show up in
        // books().
        if (c.edit)
            deleteInvoiceRow(*w, 2);
        if (c.redated)
            w->dtpInvDate->setDate(QDate(2024, 4, 2));
        // What the other workstation deletes is put back after the row.
        other.Execute(QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM AP"));
        other.Execute(QString::fromLatin1(c.meanwhile).replace(QStringLiteral("%1"), voucher));
        // Taken after the other workstation's change, so the comparison below shows just what the
        // refused save did.
        const QString before = books();
        if (c.edit && c.asks)
            ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
        ui.expectBox(QString::fromLatin1(c.message).replace(QStringLiteral("%1"), voucher));
        QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_EQ(books(), before);
        EXPECT_TRUE(w->isVisible());
        // The refusal must end its transaction. One left open would hold on to the books and take
        // in whatever this connection writes next.
        EXPECT_EQ(db.cn().transactionDepth(), 0);
        // The other workstation's act undone for the next row.
        w.reset();
        if (QString::fromLatin1(c.meanwhile).startsWith(u"DELETE"))
            other.Execute(QStringLiteral("INSERT INTO AP SELECT * FROM kept WHERE Voucher = ?"), {voucher});
        other.Execute(QStringLiteral("DROP TABLE kept"));
        db.exec(QStringLiteral("DELETE FROM GL; UPDATE INVENTORY.tbInvRRHeader SET Voucher = NULL WHERE RecordNumber = 40103;"));
        db.cn().Execute(QStringLiteral("DELETE FROM APCDB WHERE ApVoucher = ?"), {voucher});
        // The condition leaves a cancelled voucher alone. That case comes last, so no later row
        // needs the voucher in a state that can be saved.
        db.cn().Execute(QStringLiteral("UPDATE AP SET Posted = 0 WHERE Voucher = ? AND Cancelled = 0"), {voucher});
    }
    // The cancellation, as the books make it, frees the voucher's reports.
    db.cn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvRRHeader SET Voucher = NULL WHERE Voucher = ?"), {voucher});
}

// Two workstations open the same voucher: the copy older than the other's
// save is refused and keeps what was typed in it.
TEST_F(APPurchaseRaces, AnOlderCopyDoesNotReplaceALaterSave)
{
    const QString voucher = saveNew({"40101", "40102"});
    ASSERT_FALSE(voucher.isEmpty());
    // Both windows load the same saved state. B saves first, which makes A's copy the older one
    // even though nobody has typed in A yet.
    auto a = openEdit(voucher), b = openEdit(voucher);
    b->txtDescription->setPlainText(QStringLiteral("Saved at B"));
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
    QTest::mouseClick(b->cmdOption0, Qt::LeftButton);
    ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    a->txtDescription->setPlainText(QStringLiteral("Saved at A"));
    // The overwrite question still comes first. Yes is not enough, because the save then compares
    // the copy with what is on file and refuses.
    ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Voucher %1 was saved at another workstation since you opened it. Nothing was saved; "
                                "open it again.")
                     .arg(voucher));
    QTest::mouseClick(a->cmdOption0, Qt::LeftButton);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // B's text is still on file, while the next check finds A's text in A's window, so neither
    // user's work is lost.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Particular FROM AP WHERE Voucher = ?"), {voucher}), QStringLiteral("Saved at B"));
    EXPECT_EQ(a->txtDescription->toPlainText(), QStringLiteral("Saved at A"));
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(ui.programEnded());
}

// The list was loaded before another voucher took a document: Post says which
// voucher holds it and opens no voucher that could never be saved.
TEST_F(APPurchaseRaces, ADocumentTakenAfterTheListLoadedDoesNotOpen)
{
    // The list is filled when it is made, before the other workstation stamps RR-0103. It
    // therefore still offers a document that is already gone.
    frmRRHeader list;
    ASSERT_TRUE(list.cmdOptions3->isEnabled());
    // Stays -1 when the report isn't listed, and the ASSERT below then stops the test before the
    // value is used as a row.
    int found = -1;
    for (int i = 0; i < list.rowCount(); ++i)
        if (list.row(i)->text(0) == u"RR-0103")
            found = i;
    ASSERT_GE(found, 0);
    other.Execute(QStringLiteral("UPDATE INVENTORY..tbInvRRHeader SET Voucher = '2024030009' WHERE RecordNumber = 40103"));
    list.lvwHeader->setCurrentItem(list.row(found));
    list.row(found)->setSelected(true);
    // A row is ticked only if the list gives its rows check boxes. Otherwise the selection made
    // above is what marks it.
    if (list.row(found)->flags() & Qt::ItemIsUserCheckable)
        list.row(found)->setCheckState(0, Qt::Checked);
    ui.expectBox(QStringLiteral("RR-0103 was already taken up by voucher 2024030009. It is no longer pending."));
    list.cmdOptions3->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The list shown again no longer offers it.
    for (int i = 0; i < list.rowCount(); ++i)
        EXPECT_NE(list.row(i)->text(0), QStringLiteral("RR-0103"));
    EXPECT_FALSE(ui.programEnded());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE ") + ownVouchers()), QStringLiteral("0"));
}

// A voucher stamps the documents it has rows of and nothing else; an edited
// one lets go of the documents whose rows were deleted.
TEST_F(APPurchaseRaces, DeleteRowDecidesWhichDocumentsStayStamped)
{
    // Lets one voucher take several reports, which each case here needs.
    setting("ENABLEMULTIPLERRINVOUCHER", "Y");
    struct Case {
        const char *name;
        bool edit;
        // Zero stands for no deletion. Otherwise 1 is the row of 40101 and 2 that of 40102.
        qint16 row;            // the invoice row deleted
        const char *stamped;   // 40101 and 40102 after the save: V for the voucher, - for none
    };
    const Case cases[] = {
        {"new, nothing deleted", false, 0, "V|V"},
        {"new, second deleted", false, 2, "V|-"},
        {"new, first deleted", false, 1, "-|V"},
        {"edited, second deleted", true, 2, "V|-"},
        {"edited, first deleted", true, 1, "-|V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without vouchers of its own and with all reports free. A stamp left by
        // the case before would make the same two reports impossible to open again.
        db.exec(QStringLiteral("DELETE FROM AP WHERE ") + ownVouchers() +
                QStringLiteral("; DELETE FROM APDT; DELETE FROM INVOICE; DELETE FROM APWTAX; DELETE FROM AP2;"
                               "UPDATE INVENTORY.tbInvRRHeader SET Voucher = NULL;"));
        QString voucher;
        if (c.edit) {
            // The voucher is first saved with both reports stamped, so the second save has to take
            // a stamp off again. In the new cases the deleted row's report was never stamped.
            voucher = saveNew({"40101", "40102"});
            auto w = openEdit(voucher);
            deleteInvoiceRow(*w, c.row);
            ui.expectBox(QStringLiteral("APVoucher already exists! Do you wish to overwrite?"), orl::forms::Yes);
            ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
            QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
        } else {
            auto w = filled({"40101", "40102"});
            if (c.row > 0)
                deleteInvoiceRow(*w, c.row);
            ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
            QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
            voucher = scalar(QStringLiteral("SELECT coalesce(max(Voucher), '') FROM AP WHERE FromRr = 1"));
        }
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // Has to come before the marks are made. An empty number would equal the empty text of an
        // unstamped report, and the report would be marked V.
        ASSERT_FALSE(voucher.isEmpty());
        // Gives V for this voucher and - for none. A stamp of some other voucher is shown as its
        // number, so a failure says who holds the report.
        auto mark = [&](qint64 record) { return voucherOfRR(record) == voucher ? QStringLiteral("V") :
                                                voucherOfRR(record).isEmpty() ? QStringLiteral("-") : voucherOfRR(record); };
        EXPECT_EQ(mark(40101) + u'|' + mark(40102), QString::fromLatin1(c.stamped));
        // Every stamped document has its row in the voucher.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvRRHeader H WHERE Voucher = ? AND NOT EXISTS "
                                        "(SELECT 1 FROM INVOICE I WHERE I.APVoucher = H.Voucher AND "
                                        "I.RecordNumber = H.RecordNumber)"),
                         {voucher}),
                  QStringLiteral("0"));
    }
}

// The VAT % cell typed under a decimal comma: one reader for the cell's check,
// the tax split and the save.
TEST_F(APPurchaseRaces, VatRateTypedUnderADecimalComma)
{
    // The row's 4,750.00 includes the VAT. At 12.5 percent the taxable part is 4750 / 1.125 =
    // 4222.2222 and the VAT is the rest, 527.7778. A rate of -100 would make that divisor zero.
    struct Case {
        const char *locale, *typed;
        const char *message;   // empty: accepted
        const char *vat;       // VAT of the 4,750.00 row, plain, when accepted
        const char *rate;      // INVOICE.VatRate saved
    };
    // Under fr_FR both 12,5 and 12.5 are accepted and mean the same rate. Reading the comma as a
    // grouping mark would make 125 of it. The refused entries are below zero, too large or not a
    // number.
    const Case cases[] = {
        {"fr_FR", "12,5", "", "527.7778", "12.5"},
        {"fr_FR", "-100,0", "-100,0 is not a valid VAT rate.", "", ""},
        {"fr_FR", "150,5", "150,5 is not a valid VAT rate.", "", ""},
        {"fr_FR", "abc", "abc is not a valid VAT rate.", "", ""},
        {"fr_FR", "12.5", "", "527.7778", "12.5"},
        {"de_DE", "12,5", "", "527.7778", "12.5"},
        {"en_US", "12.5", "", "527.7778", "12.5"},
        {"en_US", "-100", "-100 is not a valid VAT rate.", "", ""},
        {"en_US", "99999999999999999999", "99999999999999999999 is not a valid VAT rate.", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        // Made before the window and so destroyed after it: the window lives wholly under the
        // case's locale, also when a refused case leaves the loop body early.
        orltest::LocaleScope scope(c.locale);
        db.exec(QStringLiteral("DELETE FROM AP WHERE ") + ownVouchers() +
                QStringLiteral("; DELETE FROM APDT; DELETE FROM INVOICE; DELETE FROM APWTAX; DELETE FROM AP2;"
                               "UPDATE INVENTORY.tbInvRRHeader SET Voucher = NULL;"));
        auto w = filled({"40102"});
        frmAPVEntryPurchase &v = *w;
        // The rate in the cell before typing, which a refused entry must leave as it was.
        const QString before = v.grdInvoice->GetText(1, v.invVatPct);
        v.grdInvoice->grdGrid()->setFocus();
        QApplication::processEvents();
        v.grdInvoice->setRow(1);
        v.grdInvoice->setCol(v.invVatPct);
        // Opens the cell's entry box. It is cleared next, so the keys typed are the whole entry
        // and aren't added to the old rate.
        v.grdInvoice->ShowEntry(QString());
        v.grdInvoice->txtEntry()->clear();
        QTest::keyClicks(v.grdInvoice->txtEntry(), QString::fromLatin1(c.typed));
        const bool refused = *c.message != 0;
        if (refused)
            ui.expectBox(QString::fromLatin1(c.message));
        // Return ends the entry and sets off the check, so the box for a refused rate had to be
        // queued before it.
        QTest::keyClick(v.grdInvoice->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(ui.programEnded());
        if (refused) {
            EXPECT_EQ(v.grdInvoice->GetText(1, v.invVatPct), before);
            // What was typed stays in the box to be mended.
            EXPECT_EQ(v.grdInvoice->txtEntry()->text(), QString::fromLatin1(c.typed));
            // A refused rate leaves nothing to save, so the rest of the loop is for accepted ones.
            continue;
        }
        // Value reads the cell in the form of the locale and toPlain writes it with a point, so
        // one expected text serves every locale.
        EXPECT_EQ(module1::Value(v.grdInvoice->GetText(1, v.invVAT)).toPlain(), QString::fromLatin1(c.vat));
        // The computed cells are in the form of the amounts beside them.
        EXPECT_EQ(v.grdInvoice->GetText(1, v.invTaxable).left(5), module1::FormatAmount(module1::Value(QStringLiteral("4222.2222"))).left(5));
        v.txtPayee->setFocus();
        QApplication::processEvents();
        ui.expectBox(QStringLiteral("Do you want to print the voucher now?"), orl::forms::No);
        QTest::mouseClick(v.cmdOption0, Qt::LeftButton);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The rate is stored with a point whatever was typed. A comma in the column would not read
        // back as 12.5 under another locale.
        EXPECT_EQ(scalar(QStringLiteral("SELECT VatRate FROM INVOICE")), QString::fromLatin1(c.rate));
        // Reopened, the rate and the journal are the saved ones.
        const QString voucher = scalar(QStringLiteral("SELECT Voucher FROM AP WHERE ") + ownVouchers());
        auto e = openEdit(voucher);
        EXPECT_EQ(module1::Value(e->grdInvoice->GetText(1, e->invVatPct)).toPlain(), QStringLiteral("12.5"));
        const QStringList saved = journal(*e);
        // The journal is built again from the reloaded rate. It equals the saved one only if the
        // rate was read the same way when it was typed, saved and reopened.
        e->UpdateAccountEntries();
        EXPECT_EQ(journal(*e), saved);
    }
}

// A view-only user of the AP book neither opens the window nor saves from it.
TEST_F(APPurchaseRaces, AViewOnlyUserCannotEnterOrSave)
{
    // The window is filled while the user may still change the book. The right is taken away
    // afterwards, so the save has to check it itself and can't rely on the check made at opening.
    auto w = filled({"40101"});
    db.exec(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', 'AV', 1);"));
    // The new ACCESS row counts only once the settings are read again.
    access.LoadSettings(QStringLiteral("TESTER"));
    ui.expectBox(QStringLiteral("You have no access to change the AP book."));
    QTest::mouseClick(w->cmdOption0, Qt::LeftButton);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AP WHERE ") + ownVouchers()), QStringLiteral("0"));
    chosen = clsRRCollection();
    ui.expectBox(QStringLiteral("You have no access to change the AP book."));
    frmAPVEntryPurchase::NewEntry(documents(QStringLiteral("IN"), {"40101"}), QStringLiteral("IN"));
    ui.expectBox(QStringLiteral("You have no access to change the AP book."));
    // No voucher with this number is on file, yet the expected message is the one about access.
    // The right is therefore checked before the voucher is looked up.
    frmAPVEntryPurchase::Edit(QStringLiteral("2024030001"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_ap_purchase_races
