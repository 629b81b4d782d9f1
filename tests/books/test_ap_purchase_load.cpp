// A new suppliers' voucher filled from its documents, the tax of each invoice
// row, and what the window asks before it closes.
#include "test_ap_purchase_fixture.h"

#include "controls/Formats.h"
#include "purchases/frmRRHeader.h"
#include "support/Screens.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

namespace orltest_test_ap_purchase_load {
using orltest_appurchase::APPurchaseTest;
using APPurchaseLoad = APPurchaseTest;

// These tests open the voucher window on receiving reports or deliveries of the demo books and
// check what it fills in, computes, refuses and asks. The documents pass through the form's
// loading into the invoice and item grids, the header fields and the journal. Later tests act on
// the open window by typing into cells, deleting a row, validating header fields, changing tabs or
// closing it. Expected message boxes and dialogs are queued before the action that raises them.
// The Changed flag links many of the tests: it is 0 after loading and -1 after an edit, and
// closing asks a question only in the second case.
TEST_F(APPurchaseLoad, TwoReportsOfOneSupplierFillTheVoucher)
{
    // Discounts come off the purchase lines while there are no discount accounts.
    setting("ENABLEDISCOUNTACCOUNTSINAP", "N");
    auto w = openNew(QStringLiteral("IN"), {"40101", "40102"});
    frmAPVEntryPurchase &v = *w;
    // One row per amount line with its taxes, and one empty row after them.
    ASSERT_EQ(v.grdInvoice->Rows(), 4);
    struct Row { const char *no, *invoice, *amount, *record, *drCode, *itx, *atc, *vat, *taxable, *withheld, *net; };
    // The first row is 11,200 less a discount of 20, so 11,180 includes the VAT: 11,180 x 12 / 112
    // = 1,197.8571. That leaves 9,982.1429 taxable, 1 % of it or 99.8214 withheld, and 11,180 -
    // 99.8214 = 11,080.1786 net. The rows keep four decimals because the fixture turns gross
    // computation off.
    const Row rows[] = {
        {"1", "SI-8801", "11200", "40101", "1210", "1310", "WI 158", "1,197.8571", "9,982.1429", "99.8214", "11,080.1786"},
        {"2", "SI-8815", "4750", "40102", "1200", "1310", "WI 158", "508.9286", "4,241.0714", "42.4107", "4,707.5893"},
    };
    for (qint16 r = 1; r <= 2; ++r) {
        const Row &e = rows[r - 1];
        SCOPED_TRACE(e.invoice);
        auto cell = [&](qint16 c) { return v.grdInvoice->GetText(r, c); };
        EXPECT_EQ(cell(v.invNo), QString::fromLatin1(e.no));
        EXPECT_EQ(cell(v.invInvoice), QString::fromLatin1(e.invoice));
        EXPECT_EQ(cell(v.invAmount), shown(e.amount));
        EXPECT_EQ(cell(v.invRRAmount), shown(e.amount));
        EXPECT_EQ(cell(v.invRecordNo), QString::fromLatin1(e.record));
        EXPECT_EQ(cell(v.invDrCode), QString::fromLatin1(e.drCode));
        EXPECT_EQ(cell(v.invITX), QString::fromLatin1(e.itx));
        EXPECT_EQ(cell(v.invATC), QString::fromLatin1(e.atc));
        EXPECT_EQ(cell(v.invTaxGL), QStringLiteral("2100"));
        EXPECT_EQ(cell(v.invWtxPct), QStringLiteral("1"));
        EXPECT_EQ(cell(v.invVatPct), QStringLiteral("12"));
        EXPECT_EQ(cell(v.invVAT), QString::fromLatin1(e.vat));
        EXPECT_EQ(cell(v.invTaxable), QString::fromLatin1(e.taxable));
        EXPECT_EQ(cell(v.invWithheld), QString::fromLatin1(e.withheld));
        EXPECT_EQ(cell(v.invNet), QString::fromLatin1(e.net));
    }
    // Compared through the same formatter the controls use, so the check does not depend on the
    // regional date format.
    EXPECT_EQ(v.grdInvoice->GetText(1, v.invDate), orl::controls::shortDate(QDate(2024, 3, 2)));
    EXPECT_EQ(v.grdInvoice->GetText(1, v.invDiscount), shown("20"));
    // The items of both reports, in document order.
    ASSERT_EQ(v.ctlItems->Rows(), 4);
    EXPECT_EQ(v.ctlItems->GetText(1, 3), QStringLiteral("EXAM GLOVES BOX OF 100"));
    EXPECT_EQ(v.ctlItems->GetText(2, 6), QStringLiteral("4,180.00"));
    EXPECT_EQ(v.ctlItems->GetText(3, 1), QStringLiteral("SI-8815"));
    // The header from the documents: the last one's vendor, payee and
    // department, the first one's terms and due date.
    EXPECT_EQ(v.txtVendorID->text(), QStringLiteral("V00001"));
    // The vendor comes from the documents and may not be typed over.
    EXPECT_FALSE(v.txtVendorID->isEnabled());
    EXPECT_EQ(v.txtPayee->text(), QStringLiteral("MERCADO MEDICAL SUPPLY"));
    EXPECT_EQ(v.txtDefaultDept->text(), QStringLiteral("PHA"));
    EXPECT_EQ(v.cboTerms->currentText(), QStringLiteral("30 DAYS"));
    EXPECT_EQ(v.dtpDueDate->date(), QDate(2024, 4, 1));
    EXPECT_EQ(v.txtVoucher->text(), QStringLiteral("NEW"));
    // The sum of the amounts before discount: 11,200 + 4,750.
    EXPECT_EQ(v.lblTotInvoice->text(), shown("15950"));
    // The distribution: purchases net of VAT and discount, input VAT on its
    // account, withholding, and the payable that is the voucher amount.
    EXPECT_EQ(journal(v), (QStringList{QStringLiteral("1210/:9982.14:"), QStringLiteral("1200/:4241.07:"),
                                       QStringLiteral("1310/:1706.79:"), QStringLiteral("2100/::142.23"),
                                       QStringLiteral("2010/::15787.77")}));
    EXPECT_EQ(v.txtAmount->text(), shown("15787.77"));
    // The total of the debits, which is the 15,950 of the invoices less the discount of 20.
    EXPECT_EQ(v.lblDR->text(), shown("15930"));
    // Filling the grids and the header must not count as an edit, or closing an untouched voucher
    // would ask a question.
    EXPECT_EQ(v.Changed, 0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(APPurchaseLoad, PostOfTheReceivingReportsListOpensTheVoucher)
{
    // Set before the list is built, as two reports are ticked for one voucher.
    setting("ENABLEMULTIPLERRINVOUCHER", "Y");
    frmRRHeader list;
    ASSERT_TRUE(list.cmdOptions3->isEnabled());
    list.row(0)->setCheckState(0, Qt::Checked);
    list.row(1)->setCheckState(0, Qt::Checked);
    // The handler has to be in place before the click, because the voucher opens as a modal dialog
    // inside it. The cast is unchecked and relies on the expected dialog name.
    ui.expectModal(QStringLiteral("frmAPVEntryPurchase"), [](QDialog *d) {
        auto *v = static_cast<frmAPVEntryPurchase *>(d);
        EXPECT_TRUE(v->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(v->EntryMode, QStringLiteral("NEW"));
        EXPECT_EQ(v->RRSource, QStringLiteral("IN"));
        EXPECT_EQ(v->grdInvoice->GetText(1, frmAPVEntryPurchase::invRecordNo), QStringLiteral("40101"));
        EXPECT_EQ(v->grdInvoice->GetText(2, frmAPVEntryPurchase::invRecordNo), QStringLiteral("40102"));
        EXPECT_EQ(v->txtVoucher->text(), QStringLiteral("NEW"));
        // Closes the dialog so that the click below can return. Nothing was edited, so no question
        // comes up.
        v->cmdOption2_Click();
    });
    list.cmdOptions3->click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Nothing saved: both stay pending.
    EXPECT_EQ(list.row(0)->text(0), QStringLiteral("RR-0101"));
}

TEST_F(APPurchaseLoad, ADeliveryLoadsWithItsItems)
{
    // The records of this source are texts such as CA-0031, not the numbers receiving reports
    // have.
    auto w = openNew(QStringLiteral("FA"), {"CA-0031"});
    frmAPVEntryPurchase &v = *w;
    // The heading, one amount line and the empty row after it.
    ASSERT_EQ(v.grdInvoice->Rows(), 3);
    EXPECT_EQ(v.grdInvoice->GetText(1, v.invInvoice), QStringLiteral("SI-9010"));
    EXPECT_EQ(v.grdInvoice->GetText(1, v.invRR), QStringLiteral("CA-0031"));
    EXPECT_EQ(v.grdInvoice->GetText(1, v.invDrCode), QStringLiteral("1520"));
    // 11,892.8571 is 111,000 x 12 / 112, kept to four decimals.
    EXPECT_EQ(v.grdInvoice->GetText(1, v.invVAT), QStringLiteral("11,892.8571"));
    // A delivery's items show cost times quantity.
    ASSERT_EQ(v.ctlItems->Rows(), 3);
    EXPECT_EQ(v.ctlItems->GetText(1, 3), QStringLiteral("HEMATOLOGY ANALYZER"));
    EXPECT_EQ(v.ctlItems->GetText(2, 6), QStringLiteral("11,200.00"));
    EXPECT_EQ(v.txtDefaultDept->text(), QStringLiteral("LAB"));
    EXPECT_EQ(v.txtVendorID->text(), QStringLiteral("V00001"));
}

// The tax of one row in both computation modes.
TEST_F(APPurchaseLoad, RowTaxInBothComputationModes)
{
    auto w = openNew(QStringLiteral("IN"), {});
    frmAPVEntryPurchase &v = *w;
    struct Case { const char *gross, *amount, *discount, *vat, *wtx, *vatAmount, *taxable, *withheld, *net; };
    // With gross computation (Y) the tax is rounded to the cent and the discount is left out: 100
    // gives 10.71 with or without the discount of 5. Without it (N) the discount comes off first,
    // so 95 x 12 / 112 = 10.1786. A rate that is not a number counts as zero. A discount above the
    // amount is not cut off at zero: 100 - 150 = -50 gives negative tax and net.
    const Case cases[] = {
        {"Y", "100", "", "12", "1", "10.71", "89.29", "0.89", "99.11"},
        {"N", "100", "", "12", "1", "10.7143", "89.2857", "0.8929", "99.1071"},
        {"Y", "100", "5", "12", "1", "10.71", "89.29", "0.89", "99.11"},
        {"N", "100", "5", "12", "1", "10.1786", "84.8214", "0.8482", "94.1518"},
        {"Y", "560", "", "12", "2", "60.00", "500.00", "10.00", "550.00"},
        {"N", "560", "", "12", "2", "60.00", "500.00", "10.00", "550.00"},
        {"N", "100", "", "0", "", "0.00", "100.00", "0.00", "100.00"},
        {"N", "100", "", "abc", "", "0.00", "100.00", "0.00", "100.00"},
        {"N", "100", "150", "12", "1", "-5.3571", "-44.6429", "-0.4464", "-49.5536"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.gross) + " " + c.amount + " " + c.discount + " " + c.vat);
        // The window stays open throughout, so the mode has to take effect at the next computation
        // and not only when the form loads.
        setting("USEGROSSCOMPUTATIONINAP", c.gross);
        v.grdInvoice->SetText(1, v.invAmount, QString::fromLatin1(c.amount));
        v.grdInvoice->SetText(1, v.invDiscount, QString::fromLatin1(c.discount));
        v.grdInvoice->SetText(1, v.invVatPct, QString::fromLatin1(c.vat));
        v.grdInvoice->SetText(1, v.invWtxPct, QString::fromLatin1(c.wtx));
        v.GridComputeInvoiceAmount(1);
        EXPECT_EQ(v.grdInvoice->GetText(1, v.invVAT), QString::fromLatin1(c.vatAmount));
        EXPECT_EQ(v.grdInvoice->GetText(1, v.invTaxable), QString::fromLatin1(c.taxable));
        EXPECT_EQ(v.grdInvoice->GetText(1, v.invWithheld), QString::fromLatin1(c.withheld));
        EXPECT_EQ(v.grdInvoice->GetText(1, v.invNet), QString::fromLatin1(c.net));
    }
}

TEST_F(APPurchaseLoad, TypedCellsRebuildTheDistributionAndRefuseABadRate)
{
    setting("ENABLEDISCOUNTACCOUNTSINAP", "N");
    auto w = openNew(QStringLiteral("IN"), {"40102"});
    frmAPVEntryPurchase &v = *w;
    // Works through the entry box as a user does, because Return there triggers the checks and the
    // recalculation. Tests that write with SetText have to call the computation themselves.
    auto type = [&](qint16 col, const QString &text) {
        v.grdInvoice->grdGrid()->setFocus();
        QApplication::processEvents();
        v.grdInvoice->setRow(1);
        v.grdInvoice->setCol(col);
        v.grdInvoice->ShowEntry(QString());
        v.grdInvoice->txtEntry()->setText(text);
        QTest::keyClick(v.grdInvoice->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    };
    // A VAT rate outside 0 to 100 is refused at entry.
    for (const char *bad : {"101", "-100"}) {
        ui.expectBox(QString::fromLatin1(bad) + QStringLiteral(" is not a valid VAT rate."));
        type(v.invVatPct, QString::fromLatin1(bad));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        // The refused text never reaches the cell, which keeps its former rate.
        EXPECT_EQ(v.grdInvoice->GetText(1, v.invVatPct), QStringLiteral("12"));
        // The entry box is given a valid rate and confirmed, so that the next round starts with
        // nothing refused still in it.
        v.grdInvoice->txtEntry()->setText(QStringLiteral("12"));
        QTest::keyClick(v.grdInvoice->txtEntry(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // No VAT: the whole amount is the purchase, less withholding the payable.
    type(v.invVatPct, QStringLiteral("0"));
    // With the rate at 0 there is no input VAT line, and 1 % is withheld from the full 4,750:
    // 47.50, leaving 4,702.50.
    EXPECT_EQ(journal(v), (QStringList{QStringLiteral("1200/:4750:"), QStringLiteral("2100/::47.5"),
                                       QStringLiteral("2010/::4702.5")}));
    // An emptied tax code takes the withholding away.
    type(v.invATC, QString());
    // Clearing the tax code also clears the withholding account beside it, and the payable returns
    // to the full 4,750.
    EXPECT_EQ(v.grdInvoice->GetText(1, v.invTaxGL), QString());
    EXPECT_EQ(journal(v), (QStringList{QStringLiteral("1200/:4750:"), QStringLiteral("2010/::4750")}));
    EXPECT_EQ(v.txtAmount->text(), shown("4750"));
    EXPECT_EQ(v.Changed, -1);
}

TEST_F(APPurchaseLoad, DeleteRowTakesTheRowOutOfTheJournal)
{
    setting("ENABLEDISCOUNTACCOUNTSINAP", "N");
    auto w = openNew(QStringLiteral("IN"), {"40101", "40102"});
    w->selectTab(frmAPVEntryPurchase::TabReferences);
    // The delete command works on the current row, so it is chosen first.
    w->grdInvoice->setRow(1);
    ui.expectBox(QStringLiteral("Do you really wish to delete row?"), orl::forms::Yes);
    w->cmdOption3_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The second invoice has moved up into row 1.
    EXPECT_EQ(w->grdInvoice->GetText(1, frmAPVEntryPurchase::invInvoice), QStringLiteral("SI-8815"));
    // What remains is SI-8815 alone: 4,241.07 + 508.93 = 4,750.00, less 42.41 withheld gives
    // 4,707.59. The total and the journal have both been rebuilt without the deleted row.
    EXPECT_EQ(journal(*w), (QStringList{QStringLiteral("1200/:4241.07:"), QStringLiteral("1310/:508.93:"),
                                        QStringLiteral("2100/::42.41"), QStringLiteral("2010/::4707.59")}));
    EXPECT_EQ(w->lblTotInvoice->text(), shown("4750"));
    EXPECT_EQ(w->Changed, -1);
}

TEST_F(APPurchaseLoad, CloseAsksOnlyAfterAChangeAndDocumentsStayPending)
{
    {
        auto w = openNew(QStringLiteral("IN"), {"40102"});
        w->cmdOption2_Click();   // only looked at: no question
        EXPECT_TRUE(ui.done());
    }
    auto w = openNew(QStringLiteral("IN"), {"40102"});
    // A mouse-only change counts.
    w->chkDocs[0]->click();
    EXPECT_EQ(w->Changed, -1);
    // No leaves the window open with its changes; only the Yes further down lets it close.
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to proceed?"), orl::forms::No);
    w->cmdOption2_Click();
    EXPECT_TRUE(w->isVisible());
    ui.expectBox(QStringLiteral("Changes will be ignored! Do you wish to proceed?"), orl::forms::Yes);
    w->cmdOption2_Click();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Three closes were tried and one log row exists: neither the unchanged window nor the answer
    // No writes to the log.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = "
                                    "'Ignore changes to AP Voucher Purchase Entry'")),
              QStringLiteral("1"));
    // The query turns a null voucher into an empty text, so this shows the report is still not
    // tied to a voucher.
    EXPECT_EQ(voucherOfRR(40102), QString());
}

TEST_F(APPurchaseLoad, HeaderFieldsRefuseWhatTheyMust)
{
    auto w = openNew(QStringLiteral("IN"), {"40101"});
    frmAPVEntryPurchase &v = *w;
    const QDate today = QDate::currentDate();
    // Counted from the first of the month, so the result lies in the future on whatever day the
    // test runs and no month end can shift it.
    const QDate nextMonth = QDate(today.year(), today.month(), 1).addMonths(1);
    // A GL row of batch type AP for 202301 is what makes January 2023 a closed month for vouchers.
    db.exec(QStringLiteral("INSERT INTO GL (Period, BatchType) VALUES ('202301', 'AP');"));
    struct DateCase { QDate date; QStringList messages; };
    const DateCase dates[] = {
        {QDate(2024, 2, 10), {}},
        {QDate(2023, 1, 10), {"This report month is already closed. Please use current date."}},
        {nextMonth, {QStringLiteral("''") + QLocale::c().toString(nextMonth, QStringLiteral("dd MMM yyyy")) +
                     QStringLiteral("'' is not a valid voucher date.")}},
    };
    for (const DateCase &c : dates) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        v.dtpInvDate->setDate(c.date);
        for (const QString &m : c.messages)
            ui.expectBox(m);
        bool cancel = false;
        v.dtpInvDate_Validate(cancel);
        // A date is refused exactly when a message is expected for it.
        EXPECT_EQ(cancel, !c.messages.isEmpty());
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        if (!cancel) {
            // An accepted voucher date is carried over to the due date.
            EXPECT_EQ(v.dtpDueDate->date(), c.date);
        }
    }
    // 9 February 2024 is earlier than the last accepted voucher date, 10 February, and than the
    // refused one after it, so the check holds whichever of the two the field contains.
    v.dtpDueDate->setDate(QDate(2024, 2, 9));
    ui.expectBox(QStringLiteral("Invalid date. The due date must not be earlier than the voucher date."));
    bool cancel = false;
    v.dtpDueDate_Validate(cancel);
    EXPECT_TRUE(cancel);

    struct AmountCase { const char *typed, *kept; bool refused; };
    // A valid amount is reformatted. A refused one stays as typed so that it can be corrected, and
    // an empty one is accepted and stays empty.
    const AmountCase amounts[] = {{"1234.5", "1234.5", false}, {"12a", "12a", true}, {"", "", false}};
    for (const AmountCase &c : amounts) {
        v.txtAmount->setText(QString::fromLatin1(c.typed));
        if (c.refused)
            ui.expectBox(QStringLiteral("Invalid amount!"));
        cancel = false;
        v.txtAmount_Validate(cancel);
        EXPECT_EQ(cancel, c.refused);
        // The condition groups as (refused or empty): those two are compared as raw text, and only
        // the valid amount is compared in its formatted form.
        EXPECT_EQ(v.txtAmount->text(), c.refused || !*c.typed ? QString::fromLatin1(c.kept) : shown(c.kept));
    }
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Terms of 30 days put the due date 30 days after the first invoice.
    v.SetTerm(QStringLiteral("3"));
    v.cboTerms_Validate();
    // The first invoice is dated 2 March 2024, and 30 days later is 1 April. The voucher date
    // tried above plays no part in it.
    EXPECT_EQ(v.dtpDueDate->date(), QDate(2024, 4, 1));
}

TEST_F(APPurchaseLoad, TypedLettersArriveAsCapitalsAndMarkTheChange)
{
    auto w = openNew(QStringLiteral("IN"), {});
    w->activateWindow();
    w->txtVendorID->setFocus();
    // Sent as key presses because the filter works on typing: letters become capitals and the
    // apostrophe is dropped.
    QTest::keyClicks(w->txtVendorID, QStringLiteral("ab'c1"));
    EXPECT_EQ(w->txtVendorID->text(), QStringLiteral("ABC1"));
    QTest::keyClicks(w->txtPayee, QStringLiteral("acme"));
    EXPECT_EQ(w->txtPayee->text(), QStringLiteral("ACME"));
    EXPECT_EQ(w->Changed, -1);
    // Hidden and not closed with cmdOption2_Click, which would ask about the unsaved change.
    w->hide();
}

TEST_F(APPurchaseLoad, TabChangeWantsTheDepartmentOrThePayableType)
{
    auto w = openNew(QStringLiteral("IN"), {"40102"});
    // The report had filled in the department, so it is emptied to provoke the refusal.
    w->txtDefaultDept->clear();
    ui.expectBox(QStringLiteral("Please select the department."));
    w->selectTab(frmAPVEntryPurchase::TabAccounts);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // A missing department blocks the move, and the window stays on the references tab.
    EXPECT_EQ(w->currentTab(), int(frmAPVEntryPurchase::TabReferences));
    w->hide();

    setting("ENABLEPAYABLETYPEENTRYINAP", "Y");
    // A second window is opened so that the form loads with the payable type setting on.
    auto t = openNew(QStringLiteral("IN"), {"40102"});
    ui.expectBox(QStringLiteral("Please select an appropriate Payable Type."));
    t->selectTab(frmAPVEntryPurchase::TabItems);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // Here the message is only a reminder: the tab changes although no payable type was chosen.
    EXPECT_EQ(t->currentTab(), int(frmAPVEntryPurchase::TabItems));
}

TEST_F(APPurchaseLoad, Screenshot)
{
    auto w = openNew(QStringLiteral("IN"), {"40101", "40102"});
    w->selectTab(frmAPVEntryPurchase::TabAccounts);
    // Lets the newly selected tab be laid out and painted before the picture is taken.
    QApplication::processEvents();
    orltest::expectDrawn(w.get(), QStringLiteral("frmAPVEntryPurchase_accounts"));
}

} // namespace orltest_test_ap_purchase_load
