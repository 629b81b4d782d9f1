/*
 * Lists pending inventory receiving reports and passes the chosen ones to the voucher entry
 * installed in NewEntry. LoadList fills the rows from a supplier code or from the search text.
 * Ticks choose the documents, or the selected row when there are no check boxes; LoadSelectedItem
 * gathers them, calls NewEntry and loads the list again. BatchSupplierID ties the ticks together:
 * the first tick sets it, and removing the last one or reloading the list clears it.
 */
#include "purchases/frmRRHeader.h"

#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "masters/MasterList.h"
#include "platform/forms/WindowRegistry.h"
#include "purchases/clsActiveSupplier.h"
#include "purchases/clsInventory.h"
#include "reports/modReports.h"

#include <QLineEdit>
#include <QTreeWidget>

PendingDocumentsWindow::NewEntryFn frmRRHeader::NewEntry;

frmRRHeader::frmRRHeader(QWidget *parent)
    : PendingDocumentsWindow(QStringLiteral("frmRRHeader"), QStringLiteral("RR from Inventory"),
                             QStringLiteral("mnuRR"), parent)
{
    // The added column has index 8: LoadList writes the supplier code there and rowTickChanged
    // reads it back.
    setDocumentColumns({{QStringLiteral("SupplierID"), 0}});
    openingSteps();
    // NewEntry is read once here, so it has to be installed before the window is built.
    allowPosting(bool(NewEntry));
    LoadList(QString());
    BatchSupplierID.clear();
    BatchSupplierName.clear();
}

void frmRRHeader::LoadList(const QString &supplierID)
{
    ORL_PROC("frmRRHeader.LoadList");
    BatchSupplierID.clear();
    BatchSupplierName.clear();
    // A supplier code wins over the search text, which counts only when no code is given.
    PendingDocuments = supplierID.isEmpty() ? clsInventory::GetPendingRR(txtSearch->text())
                                            : clsInventory::GetPendingRrBySupplier(supplierID);
    fillList([](QTreeWidgetItem *item, const clsRR &rr) {
        showDocument(item, rr, rr.TransDate, QString());
        item->setText(8, rr.SupplierID);
    });
    ORL_RAISES;
}

int frmRRHeader::GetSelectedCount() const
{
    int n = 0;
    for (int i = 0; i < rowCount(); ++i)
        n += isTicked(row(i)) ? 1 : 0;
    return n;
}

// The ticked rows belong to one supplier: a row of another is refused and
// unticked again.
void frmRRHeader::rowTickChanged(QTreeWidgetItem *item)
{
    if (isTicked(item)) {
        // If a row of S1 is ticked first, the batch is S1 and a tick on S2 is refused. Once S1 is
        // unticked the count is 0, the batch is cleared and S2 can start a new one.
        if (BatchSupplierID.isEmpty()) {
            BatchSupplierID = item->text(8);
            BatchSupplierName = item->text(3);
        } else if (item->text(8) != BatchSupplierID) {
            orl::forms::MsgBox(QStringLiteral("Selected invoice by ") + item->text(3) + QStringLiteral(" (") +
                                   item->text(8) + QStringLiteral(") is not allowed for this batch by ") +
                                   BatchSupplierName + QStringLiteral(" (") + BatchSupplierID + QStringLiteral(")."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            // Unticking is itself a change of the item, so filling_ is set meanwhile to mark it as
            // the window's own and not the user's.
            filling_ = true;
            item->setCheckState(0, Qt::Unchecked);
            filling_ = false;
        }
    } else if (GetSelectedCount() == 0) {
        BatchSupplierID.clear();
        BatchSupplierName.clear();
    }
}

void frmRRHeader::check_vendor(const QString &supplierID)
{
    ORL_PROC("frmRRHeader.check_vendor");
    // Run for what it does on the server; its answer is not read.
    module1::Connection->Call(QStringLiteral("sp_Check_VendSupplier"), {supplierID});
    ORL_ENDS;
}

void frmRRHeader::LoadSelectedItem()
{
    ORL_PROC("frmRRHeader.LoadSelectedItem");
    PostingSupplierID = txtSupplierID->text();
    check_vendor(PostingSupplierID);
    clsRRCollection chosen;
    if (checkBoxes()) {
        // Rows are taken in list order, and a row that is merely selected does not count while
        // check boxes are in use.
        for (int i = 0; i < rowCount(); ++i)
            if (isTicked(row(i)))
                chosen.Add(documentOf(row(i)));
    } else {
        QTreeWidgetItem *selected = lvwHeader->selectedRow();
        if (!selected)
            return;
        module1::SaveUserLog(QStringLiteral("Selected RR #: ") + selected->text(0) + QStringLiteral(" for posting"));
        chosen.Add(documentOf(selected));
    }
    // With nothing ticked or no NewEntry installed, the list and its ticks stay as they are.
    if (chosen.Count() == 0 || !NewEntry)
        return;
    NewEntry(chosen, QStringLiteral("IN"), this);
    // Read again after NewEntry returns, so that documents a voucher has taken meanwhile drop out
    // of the list.
    LoadList(txtSupplierID->text());
    ORL_RAISES;
}

// The cancel flag is not used, so this check does not hold the focus in the box. An empty box or a
// lookup without a result leaves the list alone; a supplier found replaces both texts, and the
// list is then loaded by its code.
void frmRRHeader::txtSupplierID_Validate(bool &)
{
    ORL_PROC("frmRRHeader.txtSupplierID_Validate");
    if (txtSupplierID->text().isEmpty())
        return;
    clsActiveSupplier supplier;
    if (!supplier.Validate(txtSupplierID->text()))
        return;
    txtSupplierID->setText(supplier.SupplierID);
    txtSearch->setText(supplier.SupplierName);
    module1::SaveUserLog(QStringLiteral("Search supplier : ") + supplier.SupplierID + QStringLiteral(" | ") +
                         supplier.SupplierName);
    LoadList(supplier.SupplierID);
    ORL_ENDS;
}

void frmRRHeader::cmdRefresh_Click()
{
    ORL_PROC("frmRRHeader.cmdRefresh_Click");
    module1::SaveUserLog(QStringLiteral("Refresh list of entries for AP - Supplier posting"));
    LoadList(txtSupplierID->text());
    ORL_ENDS;
}

void frmRRHeader::cmdExit_Click()
{
    ORL_PROC("frmRRHeader.cmdExit_Click");
    module1::SaveUserLog(QStringLiteral("Exit Purchase Recording Transaction Entry"));
    done(QDialog::Rejected);
    ORL_ENDS;
}

void frmRRHeader::printList(const QString &startDate, const QString &endDate)
{
    // Parameters go by position: the second is passed empty, and the dates come third and fourth.
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("ReportUnprocessedInvoices.rpt")),
                            {module1::Company, QString(), startDate, endDate});
    module1::ShowReportViewer(true, QStringLiteral("Unprocessed Invoices from Inventory"), false, QString(),
                              QString(), 100, false, QString());
}

void frmRRHeader::ShowReceivingReport(const QString &recordNumber)
{
    // The record number comes last here, after company and address; the fixed-asset form takes it
    // first.
    module1::OpenImportedReport(module1::ReportPath(QStringLiteral("RRFormNew.rpt")), QStringLiteral("INVENTORY"),
                                {module1::Company, module1::Address1, recordNumber});
    module1::ShowReportViewer(false, QString(), false, QString(), QString(), 100, false, QString());
}

bool frmRRHeader::SearchFree(const QString &itemID)
{
    ORL_PROC("frmRRHeader.SearchFree");
    // A recordset that is at its end right after the call has no rows, so a single row is enough
    // for true.
    return !module1::Connection->Call(QStringLiteral("sp_Inv_Search_Free"), {itemID}).eof();
    ORL_ENDS_OR(false);
}

namespace {
// The window is a local of this opener, so each opening starts with a fresh list and batch and
// must be over when ShowModal returns. NewEntry is static and outlasts it.
const orl::forms::WindowDef rrHeaderWindow("frmRRHeader", [](QWidget *parent) {
    frmRRHeader window(parent);
    orl::forms::ShowModal(&window);
});
} // namespace

void orl_register_purchases_frmRRHeader()
{
    orl::forms::registerWindow(rrHeaderWindow);
}
