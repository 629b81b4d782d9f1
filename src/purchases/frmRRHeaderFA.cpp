/*
 * Lists the pending fixed-asset deliveries and passes the chosen ones to the voucher entry
 * installed in NewEntry. The rows come from LoadList, whose text may be a supplier's code or name.
 * Ticks are not compared as they are set; LoadSelectedItem compares the suppliers while it gathers
 * the documents, and loads the list again once NewEntry returns.
 */
#include "purchases/frmRRHeaderFA.h"

#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "masters/MasterList.h"
#include "platform/forms/WindowRegistry.h"
#include "purchases/clsInventory.h"
#include "purchases/clsSupplierFA.h"
#include "reports/modReports.h"

#include <QLineEdit>
#include <QTreeWidget>

PendingDocumentsWindow::NewEntryFn frmRRHeaderFA::NewEntry;

frmRRHeaderFA::frmRRHeaderFA(QWidget *parent)
    : PendingDocumentsWindow(QStringLiteral("frmRRHeaderFA"), QStringLiteral("RR from Fixed Assets"),
                             QStringLiteral("mnuCA"), parent)
{
    setDocumentColumns();
    openingSteps();
    // Posting is allowed or not for the whole life of the window, by whether NewEntry is installed
    // at this moment.
    allowPosting(bool(NewEntry));
    LoadList(txtSupplierID->text());
}

void frmRRHeaderFA::LoadList(const QString &text)
{
    ORL_PROC("frmRRHeaderFA.LoadList");
    PendingDocuments = clsInventory::GetPendingRrFromFixedAssetBySupplier(text);
    fillList([](QTreeWidgetItem *item, const clsRR &rr) {
        // A date that can be read is shown as year, month and day, so 5 March 2024 becomes
        // 2024-03-05; any other text is shown as it came.
        const QDate d = orl::controls::readDate(rr.TransDate);
        showDocument(item, rr, d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : rr.TransDate,
                     QStringLiteral("FA"));
    });
    ORL_RAISES;
}

void frmRRHeaderFA::check_vendor(const QString &supplierID)
{
    ORL_PROC("frmRRHeaderFA.check_vendor");
    // The procedure's answer is not read, so it cannot stop a post by what it returns.
    module1::Connection->Call(QStringLiteral("sp_Check_VendSupplier_FA"), {supplierID});
    ORL_ENDS;
}

void frmRRHeaderFA::LoadSelectedItem()
{
    ORL_PROC("frmRRHeaderFA.LoadSelectedItem");
    clsRRCollection chosen;
    if (checkBoxes()) {
        QString supplier;
        for (int i = 0; i < rowCount(); ++i) {
            if (!isTicked(row(i)))
                continue;
            std::shared_ptr<clsRR> delivery = documentOf(row(i));
            // The count, not an empty supplier text, tells which delivery is the first, so a blank
            // supplier code is compared like any other.
            if (chosen.Count() == 0) {
                supplier = delivery->SupplierID;
            } else if (delivery->SupplierID != supplier) {
                // With deliveries of A, A and B ticked, check_vendor has already run twice for A
                // when B ends the loop. NewEntry is not reached, and the ticks stay for the user
                // to correct.
                orl::forms::MsgBox(QStringLiteral("Please select invoices from one supplier only."), orl::forms::OKOnly,
                                   orl::forms::Icon::Information);
                return;
            }
            // Comes after the comparison, so the supplier that causes a refusal is not sent to the
            // server.
            check_vendor(delivery->SupplierID);
            chosen.Add(delivery);
        }
    } else {
        QTreeWidgetItem *selected = lvwHeader->selectedRow();
        if (!selected)
            return;
        chosen.Add(documentOf(selected));
    }
    if (chosen.Count() == 0 || !NewEntry)
        return;
    NewEntry(chosen, QStringLiteral("FA"), this);
    LoadList(txtSupplierID->text());
    ORL_ENDS;
}

void frmRRHeaderFA::txtSupplierID_Validate(bool &)
{
    ORL_PROC("frmRRHeaderFA.txtSupplierID_Validate");
    clsSupplierFA supplier;
    // An empty box goes to the lookup as well. Without a supplier found, both boxes and the list
    // are left alone here.
    if (!supplier.Validate(txtSupplierID->text()))
        return;
    txtSupplierID->setText(supplier.SupplierID);
    txtSearch->setText(supplier.SupplierName);
    // Loads by the supplier's name, while the refresh and the reload after a post pass the text of
    // the code box.
    LoadList(txtSearch->text());
    ORL_ENDS;
}

void frmRRHeaderFA::cmdRefresh_Click()
{
    ORL_PROC("frmRRHeaderFA.cmdRefresh_Click");
    LoadList(txtSupplierID->text());
    ORL_ENDS;
}

void frmRRHeaderFA::cmdExit_Click()
{
    done(QDialog::Rejected);
}

void frmRRHeaderFA::printList(const QString &startDate, const QString &endDate)
{
    // This report takes three parameters by position, without the empty second one of the
    // inventory report.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportUnprocessedInvoicesFA.rpt")),
                            {module1::Company, startDate, endDate});
    module1::ShowReportViewer(true, QStringLiteral("Unprocessed Invoices from Fixed Asset"), false, QString(),
                              QString(), 100, false, QString());
}

void frmRRHeaderFA::ShowReceivingReport(const QString &recordNumber)
{
    // The record number is the first parameter here, before company and address.
    module1::OpenImportedReport(module1::ReportPath(QStringLiteral("CA.rpt")), QStringLiteral("FIXEDASSET"),
                                {recordNumber, module1::Company, module1::Address1});
    module1::ShowReportViewer(false, QString(), false, QString(), QString(), 100, false, QString());
}

namespace {
// The window is a local of the opener, so its rows and ticks are gone once ShowModal has returned.
const orl::forms::WindowDef rrHeaderFAWindow("frmRRHeaderFA", [](QWidget *parent) {
    frmRRHeaderFA window(parent);
    orl::forms::ShowModal(&window);
});
} // namespace

void orl_register_purchases_frmRRHeaderFA()
{
    orl::forms::registerWindow(rrHeaderFAWindow);
}
