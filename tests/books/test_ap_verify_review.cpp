// Verifying and approving one voucher, the invoice inquiry, the payment
// records behind it, and printing vouchers and batch journals by range.
#include "test_ap_verify_fixture.h"

#include "books/journals/frmAPVRange.h"
#include "books/payables/clsAP.h"
#include "books/payables/frmAP.h"
#include "books/payables/frmAPVVerify.h"
#include "books/payables/frmInvVerify.h"
#include "controls/ctlGrid.h"
#include "platform/report/Render.h"
#include "support/Screens.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QCheckBox>

namespace orltest_test_ap_verify_review {

using orltest_apverify::APVerifyTest;

// Joins the cells of one grid row with '|' from column 1 on. Column 0 is left out, so section 0 of
// the result is the cell of column 1.
static QString row(const ctlGrid *g, qint16 r)
{
    QStringList cells;
    for (qint16 c = 1; c < g->Cols(); ++c)
        cells << g->GetText(r, c);
    return cells.join(u'|');
}

// Follows each APCDB link of a paid voucher to its check. Voucher 000101 has two links: CV-0001,
// paid by check 000777, and JV-0009, which has no check. CheckData() is used through a pointer for
// both, so it has to give an object even where there is no check.
TEST_F(APVerifyTest, PaymentLinksReachTheirChecks)
{
    clsAP voucher;
    voucher.Load(QStringLiteral("000101"));
    const auto links = voucher.APCDB();
    ASSERT_EQ(links->Count(), 2);
    EXPECT_NE(links->Item(1)->Key, links->Item(2)->Key);
    std::map<QString, QString> checks;
    for (const auto &[key, link] : *links)
        checks[link->CVNo] = link->CheckData()->CheckNo + u'@' + link->CheckData()->ChkDate.date().toString(Qt::ISODate) +
                             u'/' + link->Amt_Paid.toPlain();
    EXPECT_EQ(checks[QStringLiteral("CV-0001")], QStringLiteral("000777@2026-03-20/600"));
    // A journal payment has no check number and no valid date; an invalid date formats to an empty
    // text, which leaves only "@/100".
    EXPECT_EQ(checks[QStringLiteral("JV-0009")], QStringLiteral("@/100"));
    // The list read once is kept.
    db.exec(QStringLiteral("DELETE FROM APCDB"));
    EXPECT_EQ(voucher.APCDB()->Count(), 2);
    clsAP unpaid;
    unpaid.Load(QStringLiteral("000102"));
    EXPECT_EQ(unpaid.APCDB()->Count(), 0);
}

// Loads a voucher by typing it and calling the field's validation, reads what the tabs were given,
// then approves it. One window serves all the parts, so a second load must replace the first one's
// rows, and approval must look at the table again.
TEST_F(APVerifyTest, VerificationShowsTheLedgerAndApprovesOnce)
{
    frmAPVVerify w;
    w.Form_Load();
    w.resize(1100, 650);
    w.show();
    w.txtVoucher->setText(QStringLiteral("000101"));
    // The validation's answer by reference: true keeps the user in the field, false lets the
    // number through. Successful lookups leave it false.
    bool cancel = false;
    w.txtVoucher_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w.cmdOK->text(), QStringLiteral("&Next"));
    EXPECT_EQ(w.txtTerms->text(), QStringLiteral("30 DAYS"));
    EXPECT_EQ(w.txtPayableType->text(), QStringLiteral("TRADE"));
    EXPECT_EQ(row(w.grdInvoice, 1).section(u'|', 0, 0), QStringLiteral("SI-123"));
    EXPECT_EQ(w.lblTotInvoice->text(), module1::FormatAmount(orltest::m("1000")));
    EXPECT_EQ(w.grdPayables->Rows(), 3) << "one payee and the empty row below";
    EXPECT_EQ(w.grdAccounts->rowCount(), 2);
    // Set up, then the check and the journal batch, each lowering the balance.
    EXPECT_EQ(w.grdLedger->Rows(), 4);
    EXPECT_EQ(w.grdLedger->GetText(1, 4), QStringLiteral("SET UP - ACME SUPPLY"));
    EXPECT_EQ(w.grdLedger->GetText(2, 2), QStringLiteral("000777"));
    // The running balance starts at the voucher's 1000; check 000777 takes 600 and leaves 400, the
    // journal payment takes 100 and leaves 300.
    QStringList balances;
    for (qint16 r = 1; r < w.grdLedger->Rows(); ++r)
        balances << w.grdLedger->GetText(r, 7);
    EXPECT_EQ(balances.join(u' '), QStringList({module1::FormatAmount(orltest::m("1000")),
                                                 module1::FormatAmount(orltest::m("400")),
                                                 module1::FormatAmount(orltest::m("300"))})
                                       .join(u' '));
    w.tabVoucher->setCurrentIndex(frmAPVVerify::TabLedger);
    QApplication::processEvents();
    orltest::expectDrawn(&w, QStringLiteral("frmAPVVerify_ledger"));

    ASSERT_TRUE(w.cmdApproveForPayment->isEnabled());
    // Boxes are queued before the click, in the order they will open, with the answer for the
    // question. ui.done() afterwards tells whether the queued boxes appeared.
    ui.expectBox(QStringLiteral("Do you want to approve voucher #000101 for payment?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("Voucher is now approved for payment."));
    w.cmdApproveForPayment_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    EXPECT_EQ(ap("ApprovedBy", "000101"), QStringLiteral("E01"));
    const QString approvedAt = ap("ApprovedDate", "000101");
    EXPECT_FALSE(approvedAt.isEmpty());
    EXPECT_EQ(logs(QStringLiteral("Approved AP Voucher: 000101 for payment")), 1);
    EXPECT_TRUE(w.txtVoucher->text().isEmpty());

    // Looked up again, it shows its approval and cannot be approved twice.
    w.txtVoucher->setText(QStringLiteral("000101"));
    w.txtVoucher_Validate(cancel);
    EXPECT_FALSE(w.txtApprovedDate->text().isEmpty());
    EXPECT_FALSE(w.cmdApproveForPayment->isEnabled());

    // Approved elsewhere after this window loaded it: nothing is overwritten.
    w.txtVoucher->setText(QStringLiteral("000102"));
    w.txtVoucher_Validate(cancel);
    // The window loaded 000102 while it was unapproved. The UPDATE below comes after that, so the
    // button is still enabled when the handler meets a row somebody else has approved.
    ASSERT_TRUE(w.cmdApproveForPayment->isEnabled());
    EXPECT_EQ(w.grdLedger->Rows(), 2) << "none of the first voucher's rows remain";
    db.exec(QStringLiteral("UPDATE AP SET ApprovedDate = '2026-03-30 08:00:00', ApprovedBy = 'X9' WHERE Voucher = '000102'"));
    ui.expectBox(QStringLiteral("Do you want to approve voucher #000102 for payment?"), orl::forms::Yes);
    ui.expectBox(QStringLiteral("was not approved"));
    w.cmdApproveForPayment_Click();
    EXPECT_EQ(ap("ApprovedBy", "000102"), QStringLiteral("X9"));
    EXPECT_EQ(logs(QStringLiteral("Approved AP Voucher: 000102%")), 0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Tries a blank entry, an unknown number and a cancelled voucher. The blank one passes with no box
// and no log line; the other two show a box and set cancel.
TEST_F(APVerifyTest, VerificationRefusesMissingAndCancelledVouchers)
{
    frmAPVVerify w;
    w.Form_Load();
    bool cancel = false;
    w.txtVoucher->setText(QStringLiteral("   "));
    w.txtVoucher_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(logs(QStringLiteral("Verified AP Voucher:%")), 0);

    w.txtVoucher->setText(QStringLiteral("0999"));
    ui.expectBox(QStringLiteral("Voucher No. '0999'  is not found on file."));
    w.txtVoucher_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(w.cmdOK->text(), QStringLiteral("&OK"));

    cancel = false;
    w.txtVoucher->setText(QStringLiteral("000104"));
    ui.expectBox(QStringLiteral("AP Voucher was already cancelled!"));
    w.txtVoucher_Validate(cancel);
    EXPECT_TRUE(cancel);
    // A cancelled voucher is refused but still shown: the payee is filled in while approval stays
    // disabled.
    EXPECT_EQ(w.txtPayee->text(), QStringLiteral("BETA TRADING"));
    EXPECT_FALSE(w.cmdApproveForPayment->isEnabled());
    // The blank entry left no line, so these two come from the refused lookups: a refused number
    // is logged as well.
    EXPECT_EQ(logs(QStringLiteral("Verified AP Voucher: %")), 2);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// With printed numbers switched on, the field takes the printed number alone; the internal number
// 000101 that the other tests type is no longer found.
TEST_F(APVerifyTest, UnderPrintedNumbersOnlyThePrintedNumberFindsTheVoucher)
{
    // The setting is stored first and then loaded, both before the window is built, so the form
    // starts under the new rule.
    setting("USEPRINTVOUCHER", "Y");
    module1::Parameters().LoadParameters(module1::Client);
    frmAPVVerify w;
    w.Form_Load();
    bool cancel = false;
    w.txtVoucher->setText(QStringLiteral("000101"));
    ui.expectBox(QStringLiteral("is not found on file."));
    w.txtVoucher_Validate(cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    w.txtVoucher->setText(QStringLiteral("AP-2026-03-001"));
    w.txtVoucher_Validate(cancel);
    EXPECT_FALSE(cancel);
    // The window keeps the internal number behind the typed one: AP-2026-03-001 was typed, 000101
    // is loaded.
    EXPECT_EQ(w.LoadedVoucher, QStringLiteral("000101"));
    // The range proposes the newest voucher by its printed number; 000104 has none.
    frmAPVRange range;
    range.RangeType = 0;
    range.Form_Load();
    // With no AP2 row for the newest voucher the field stays empty; it falls back neither to the
    // internal number nor to an older voucher's printed one.
    EXPECT_TRUE(range.txtAPV[0]->text().isEmpty());
    db.exec(QStringLiteral("INSERT INTO AP2 (Voucher, PrintVoucher) VALUES ('000104', 'AP-2026-03-004')"));
    range.Form_Load();
    EXPECT_EQ(range.txtAPV[0]->text(), QStringLiteral("AP-2026-03-004"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Shows that the withholding tab works out gross times rate and leaves the stored Amount aside:
// the rows hold 999 and 0 there, and neither figure reaches the screen.
TEST_F(APVerifyTest, WithholdingTotalsAreComputedFromAmountAndRate)
{
    setting("ENABLEWTAXENTRYINAP", "Y");
    module1::Parameters().LoadParameters(module1::Client);
    // The withholding was written with the voucher, before its payments.
    db.exec(QStringLiteral("DELETE FROM APCDB WHERE ApVoucher = '000101';"
                           "INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) VALUES "
                           "('000101', 'WC160', 10000000, 0.02, 999, 1), ('000101', 'WC158', 5000000, 0.01, 0, 2);"
                           "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, CvSeries, Acct, SeqNo) VALUES "
                           "('000101', 'CV-0001', 6000000, '', '2010', 1), ('000101', 'JV-0009', 1000000, 'JV', '2010', 2);"));
    frmAPVVerify w;
    w.Form_Load();
    EXPECT_TRUE(w.tabVoucher->isTabVisible(frmAPVVerify::TabWTax));
    w.txtVoucher->setText(QStringLiteral("000101"));
    bool cancel = false;
    w.txtVoucher_Validate(cancel);
    std::map<QString, QString> totals;
    for (qint16 r = 1; r < w.grdWTax->Rows(); ++r)
        totals[w.grdWTax->GetText(r, 1)] = w.grdWTax->GetText(r, 2) + u'=' + w.grdWTax->GetText(r, 5);
    // Amounts are stored in ten-thousandths: 10000000 is 1000, and at 0.02 gives 20; 5000000 is
    // 500, and at 0.01 gives 5. The label adds them up to 25.
    EXPECT_EQ(totals[QStringLiteral("WC160")], QStringLiteral("SERVICES 2%=") + module1::FormatAmount(orltest::m("20")));
    EXPECT_EQ(totals[QStringLiteral("WC158")], QStringLiteral("GOODS 1%=") + module1::FormatAmount(orltest::m("5")));
    EXPECT_EQ(w.lblWTax->text(), module1::FormatAmount(orltest::m("25")));
}

// Goes from vendor to invoice to voucher to payments: the invoice found picks the voucher, and the
// payment list follows it without a click.
TEST_F(APVerifyTest, InvoiceInquiryListsTheVoucherAndWhatPaidIt)
{
    frmInvVerify w;
    w.txtVendorID->setText(QStringLiteral("V001"));
    bool cancel = false;
    w.txtVendorID_Validate(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(w.txtCompany->text(), QStringLiteral("ACME SUPPLY"));
    // A part of the number is enough: "23" finds SI-123, and SI-9_9 of the same vendor stays out.
    w.txtInvoice->setText(QStringLiteral("23"));
    w.txtInvoice_Validate(cancel);
    ASSERT_FALSE(cancel);
    ASSERT_EQ(w.lvwInvoices->topLevelItemCount(), 1);
    const QTreeWidgetItem *inv = w.lvwInvoices->topLevelItem(0);
    EXPECT_EQ(inv->text(0) + u'|' + inv->text(3) + u'|' + inv->text(4), QStringLiteral("SI-123|000101|ACME SUPPLY"));
    EXPECT_EQ(w.fraPayments->title(), QStringLiteral("Payments for: 000101"));
    ASSERT_EQ(w.lvwCV->topLevelItemCount(), 2);
    QStringList payments;
    for (int i = 0; i < 2; ++i)
        payments << w.lvwCV->topLevelItem(i)->text(0) + u':' + w.lvwCV->topLevelItem(i)->text(1);
    // Sorted, so the order of the list does not matter; JV-0009 has no check and ends at its
    // colon.
    payments.sort();
    EXPECT_EQ(payments.join(u','), QStringLiteral("CV-0001:000777,JV-0009:"));

    QStringList seen;
    // Each expectViewer queues one viewer window and adds its title and report file to seen, so it
    // has to come before the click that opens it.
    expectViewer(seen);
    w.cmdPrintVoucher_Click();
    w.lvwCV->setCurrentItem(w.lvwCV->topLevelItem(0));
    expectViewer(seen);
    w.cmdPrintCheckVoucher_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("AP Voucher|ReportAPVoucher"))) << seen[0].toStdString();
    EXPECT_TRUE(seen[1].contains(QStringLiteral("ChkVoucher"))) << seen[1].toStdString();

    // Typed wildcards keep their pattern meaning: each finds every invoice of the vendor.
    for (const char *typed : {"_", "%"}) {
        SCOPED_TRACE(typed);
        w.txtVendorID->setText(QStringLiteral("V001"));
        w.txtInvoice->setText(QString::fromLatin1(typed));
        cancel = false;
        w.txtInvoice_Validate(cancel);
        EXPECT_FALSE(cancel);
        QStringList shown;
        for (int i = 0; i < w.lvwInvoices->topLevelItemCount(); ++i)
            shown << w.lvwInvoices->topLevelItem(i)->text(0);
        shown.sort();
        // Taken literally, "_" would find only SI-9_9 and "%" nothing; as patterns both match the
        // whole pair.
        EXPECT_EQ(shown.join(u','), QStringLiteral("SI-123,SI-9_9"));
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// Column 4, which holds a name for a live voucher, reads **CANCELLED** here, and no payment is
// listed. The vendor field is only filled in, not validated, before the invoice's own validation
// runs the search.
TEST_F(APVerifyTest, AnInvoiceOfACancelledVoucherSaysSo)
{
    frmInvVerify w;
    w.txtVendorID->setText(QStringLiteral("V002"));
    w.txtInvoice->setText(QStringLiteral("SI-2"));
    bool cancel = false;
    w.txtInvoice_Validate(cancel);
    ASSERT_EQ(w.lvwInvoices->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvwInvoices->topLevelItem(0)->text(4), QStringLiteral("**CANCELLED**"));
    EXPECT_TRUE(w.lvwInvoices->topLevelItem(0)->text(5).isEmpty());
    EXPECT_EQ(w.lvwCV->topLevelItemCount(), 0);
}

TEST_F(APVerifyTest, VoucherRangeProposesTheNewestAndChecksNumbers)
{
    frmAP book;
    QStringList seen;
    // The handler runs while the dialog is open, inside the toolbar call further down, and that
    // call returns only after the dialog is closed. It holds seen by reference, which is still
    // alive then.
    ui.expectModal(QStringLiteral("frmAPVRange"), [this, &seen](QDialog *d) {
        auto *w = static_cast<frmAPVRange *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("AP Voucher Range"));
        // The newest voucher by its first save; credit memos do not count.
        EXPECT_EQ(w->txtAPV[0]->text(), QStringLiteral("000104"));
        EXPECT_EQ(w->txtAPV[1]->text(), QStringLiteral("000104"));
        // An empty To takes the From number when it is entered; a filled one keeps its own.
        w->txtAPV[1]->clear();
        // Index 0 is From and 1 is To, in the field array and in its handlers.
        w->txtAPV_GotFocus(1);
        EXPECT_EQ(w->txtAPV[1]->text(), QStringLiteral("000104"));
        w->txtAPV[0]->setText(QStringLiteral("000101"));
        w->txtAPV_GotFocus(1);
        EXPECT_EQ(w->txtAPV[1]->text(), QStringLiteral("000104"));
        bool cancel = false;
        w->txtAPV[1]->setText(QStringLiteral("000999"));
        ui.expectBox(QStringLiteral("Record not found! Please enter another."));
        w->txtAPV_Validate(1, cancel);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(w->txtAPV[1]->text(), QStringLiteral("000999"));
        w->txtAPV[0]->setText(QStringLiteral("000102"));
        w->txtAPV[1]->setText(QStringLiteral("000101"));
        // Each number may exist and the pair still be wrong: From 000102 lies after To 000101.
        // Nothing but the box opens, and the dialog stays for the corrected range.
        ui.expectBox(QStringLiteral("Invalid entry!"));
        w->cmdOption_Click(0);
        w->txtAPV[1]->setText(QStringLiteral("000103"));
        cancel = false;
        w->txtAPV_Validate(1, cancel);
        EXPECT_FALSE(cancel);
        expectViewer(seen);
        w->cmdOption_Click(0);
    });
    book.Toolbar1_ButtonClick(QStringLiteral("print"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("AP Voucher|"))) << seen[0].toStdString();
    EXPECT_EQ(logs(QStringLiteral("Printed AP Voucher : 000102 - 000103")), 1);
}

// Type 3 ranges over batches of the book named by module1::BookCode, here CR with its batches in
// CRB. The newest, CR-0002, is proposed; To keeps it when From becomes CR-0001, so the log names
// both.
TEST_F(APVerifyTest, BatchRangeOfTheCashReceiptBook)
{
    db.exec(QStringLiteral("INSERT INTO CRB (Batch, BatchDate, Period, TransDate) VALUES "
                           "('CR-0001', '2026-03-01', '202603', '2026-03-01 08:00:00'), "
                           "('CR-0002', '2026-03-02', '202603', '2026-03-02 08:00:00')"));
    module1::BookCode = QStringLiteral("CR");
    frmAPVRange w;
    w.RangeType = 3;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Batch Number Range"));
    EXPECT_EQ(w.txtAPV[0]->text(), QStringLiteral("CR-0002"));
    bool cancel = false;
    w.txtAPV[0]->setText(QStringLiteral("JV-0009"));
    ui.expectBox(QStringLiteral("Record not found! Please enter another."));
    w.txtAPV_Validate(0, cancel);
    EXPECT_TRUE(cancel);
    w.txtAPV[0]->setText(QStringLiteral("CR-0001"));
    cancel = false;
    w.txtAPV_Validate(0, cancel);
    EXPECT_FALSE(cancel);
    QStringList seen;
    expectViewer(seen);
    w.cmdOption_Click(0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], QStringLiteral("Batch Journal|GLBatchJrnl.rpt"));
    EXPECT_EQ(logs(QStringLiteral("Print Batch Journal : CR-0001 - CR-0002")), 1);
}

TEST_F(APVerifyTest, CheckRangesPrintTheirTemplates)
{
    // The proposal is one below this counter: 778 gives 777, padded to 000777.
    db.exec(QStringLiteral("UPDATE SYS SET CheckNo = 778"));
    struct Case {
        qint16 type;
        const char *sw;
        const char *file;
    } cases[] = {{1, "0", "ChkPrinting.rpt"}, {1, "1", "ChkPrinting_Check.rpt"}, {32, "0", "ChkRegisterChkNo.rpt"}};
    for (const Case &c : cases) {
        module1::sw_ChkPrint = QString::fromLatin1(c.sw);
        frmAPVRange w;
        w.RangeType = c.type;
        w.Form_Load();
        EXPECT_EQ(w.txtAPV[0]->text(), QStringLiteral("000777"));
        EXPECT_FALSE(w.chkEntries->isVisible());
        QStringList seen;
        expectViewer(seen);
        w.cmdOption_Click(0);
        ASSERT_EQ(seen.size(), 1) << c.file;
        EXPECT_EQ(seen[0].section(u'|', 1), QString::fromLatin1(c.file));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // The two sites with attached entries print them first, then the checks.
    const QString site = module1::Client;
    // module1::Client is shared by the whole program; the value kept above is put back right after
    // the click, before the checks.
    module1::Client = QStringLiteral("PELRA");
    module1::sw_ChkPrint = QStringLiteral("0");
    frmAPVRange w;
    w.RangeType = 1;
    w.Form_Load();
    // The window is never shown, so isVisible() would be false for any control in it; isHidden()
    // tells whether this box itself was hidden.
    EXPECT_FALSE(w.chkEntries->isHidden());
    w.chkEntries->setChecked(true);
    QStringList seen;
    expectViewer(seen);
    expectViewer(seen);
    w.cmdOption_Click(0);
    module1::Client = site;
    EXPECT_EQ(seen.join(u','), QStringLiteral("Check Printing|ChkPrinting_Attached.rpt,Check Printing|ChkPrinting_Check.rpt"));
    // Five viewers opened in this test, three in the loop and two here, and the log holds as many
    // lines.
    EXPECT_EQ(logs(QStringLiteral("Print Check : 000777 - 000777")), 5);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

// A check voided or staled since (its adjustment date set) is printed by
// none of the range's check layouts, as the banks' own layout skips it.
TEST_F(APVerifyTest, AnAdjustedCheckIsLeftOutOfEveryCheckLayout)
{
    // Check 000778 carries an adjustment date. Each check voucher gets a ledger line with its own
    // wording, so the rendered text shows whose entries were printed. The counter 779 lies past
    // both checks.
    db.exec(QStringLiteral(
        "UPDATE SYS SET CheckNo = 779;"
        "INSERT INTO CDB (CVNo, CVDate, VendorID, Payee, ApVoucher, Period) VALUES"
        " ('CV-0002', '2026-03-21', 'V002', 'BETA TRADING', '000102', '202603');"
        "INSERT INTO CDBDT (CVNo, SeqNo, Code, Description, Debit, Credit, Period) VALUES"
        " ('CV-0001', 1, '2010', 'PAID LINE', 6000000, 0, '202603'),"
        " ('CV-0002', 1, '2010', 'VOIDED LINE', 5000000, 0, '202603');"
        "INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Payee, Amount, Date_Adjusted, Batch) VALUES"
        " ('CV-0002', '000778', '2026-03-21', 'VOIDED PAYEE', 5000000, '2026-03-25', 'SC-0001');"));
    // Here the reports are really rendered, not just named, so the program folder is pointed at
    // the source tree.
    modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR));
    struct Case {
        const char *site, *sw;
        bool entries;
        const char *shown, *left;
    } cases[] = {{"", "0", false, "ACME SUPPLY", "VOIDED PAYEE"},
                 {"", "1", false, "ACME SUPPLY", "VOIDED PAYEE"},
                 {"PELRA", "0", true, "PAID LINE", "VOIDED LINE"}};
    const QString site = module1::Client;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sw) + (c.entries ? " entries" : ""));
        module1::Client = QString::fromLatin1(c.site);
        module1::sw_ChkPrint = QString::fromLatin1(c.sw);
        // A check once printed stays marked; printing it again keeps the mark.
        frmAPVRange w;
        w.RangeType = 1;
        w.Form_Load();
        // Both numbers are in the range, so the voided check can be missing only because the
        // layout leaves it out.
        w.txtAPV[0]->setText(QStringLiteral("000777"));
        w.txtAPV[1]->setText(QStringLiteral("000778"));
        if (c.entries)
            w.chkEntries->setChecked(true);
        QStringList texts;
        for (int i = 0; i < (c.entries ? 2 : 1); ++i)
            ui.expectModal(QStringLiteral("frmReportViewer"), [&](QDialog *d) {
                texts << module1::CurrentReport->render(db.cn()).text();
                d->reject();
            });
        w.cmdOption_Click(0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts[0].contains(QString::fromLatin1(c.shown))) << texts[0].toStdString();
        for (const QString &t : texts) {
            EXPECT_FALSE(t.contains(QString::fromLatin1(c.left))) << t.toStdString();
            // 500.00 is the voided check's amount, 5000000 in ten-thousandths; it catches a line
            // printed without the payee's name.
            EXPECT_FALSE(t.contains(QStringLiteral("500.00"))) << t.toStdString();
        }
        // What went on paper carries the printed mark, nothing else does.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(CVNo || ':' || CheckNo, ',') FROM CHECKS WHERE Printed = 1")),
                  QStringLiteral("CV-0001:000777"));
    }
    module1::Client = site;
}

} // namespace orltest_test_ap_verify_review
