/*
 * Runs the Accounts Payable book window, from whose menus and toolbar the voucher, credit memo,
 * report and period windows are opened. The constructor builds the menus and the toolbar, and
 * Form_Load then hides or disables entries by the site's parameters, the windows registered and
 * the user's rights, finding menu items by their control names. A click runs a handler that opens
 * a registered window by name or shows a dialog; many handlers first ask mayChangeBook and stop
 * without a word when it says no. Toolbar clicks all come through one method, which mostly passes
 * them on to the menu handlers.
 */
#include "books/payables/frmAP.h"
#include "books/payables/VoucherParts.h"
#include "books/payables/clsVoucher.h"
#include "books/payables/frmAPVEntryPurchase.h"

#include "books/journals/frmAPVRange.h"
#include "books/payables/frmAPVCancel.h"
#include "books/payables/frmRSHeader.h"
#include "books/payables/frmVoucherRange.h"
#include "books/payables/frmAPVVerify.h"
#include "books/payables/frmChecklistAP.h"
#include "books/payables/frmInvVerify.h"
#include "books/periods/frmEntPeriod.h"
#include "core/module1_periods.h"
#include "reports/frmSelectPeriod.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_windows.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/WindowRegistry.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The window names below are used both to open a window and to ask whether it is registered.
// Sharing one constant keeps the two from drifting apart.
const QString kAPBookName = QStringLiteral("frmAP");
const QString kAPVoucherForm = QStringLiteral("frmAPVEntry");
const QString kInventoryPurchases = QStringLiteral("frmRRHeader");
const QString kAssetPurchases = QStringLiteral("frmRRHeaderFA");

// The one AP book of the main window: a second opening brings it forward and
// runs none of its load steps; a fresh one opens maximised.
const orl::forms::WindowDef frmAPWindow("frmAP", {"AP", "the Accounts Payable Book"}, [](QWidget *parent) {
    BookWindow::showBook(parent, kAPBookName, [](QWidget *main) { return new frmAP(main); });
});

} // namespace

frmAP::frmAP(QWidget *parent)
    : BookWindow(kAPBookName, QStringLiteral("Accounts Payable Book"), QStringLiteral("Payables"), parent)
{

    // The order matters: Form_Load looks up menu items by name and reaches into tbButton, so both
    // builders must have run before it.
    buildMenus();
    buildToolbar();
    Form_Load();
}

namespace {
// A handler of the window: nullptr for an item whose window comes later.
using APBookHandler = void (frmAP::*)();

// One row of a menu table. The rows live only as long as the call to addItems that reads them.
struct APBookItem {
    // The name by which item() finds the entry later. Form_Load and SetUserAccess spell these
    // names out as text, so a renamed entry must be renamed there too; the compiler will not
    // notice.
    const char *control;
    const char *caption;   // "-" for a separator
    int key;               // 0: no shortcut
    APBookHandler handler;
};
} // namespace

void frmAP::buildMenus()
{
    // A null handler can mean a separator or an item with no window to open. The caption "-" tells
    // the two apart, so that only the second is disabled.
    auto addItems = [this](QMenu *menu, std::initializer_list<APBookItem> list) {
        for (const APBookItem &it : list) {
            // Copied out of the row because the click comes long after the table is gone; the
            // lambda must hold the handler itself and not a reference to its row.
            const APBookHandler h = it.handler;
            QAction *a = addBookItem(menu, it.control, it.caption, it.key,
                                     h ? std::function<void()>([this, h] { (this->*h)(); }) : std::function<void()>());
            // An item without a handler: its window is not part of the program yet.
            if (!h && QString::fromLatin1(it.caption) != u"-")
                a->setEnabled(false);
        }
    };
    auto addMenu = [this](QMenu *parent, const char *control, const char *caption) {
        return addBookMenu(parent, control, caption);
    };

    mnuInvs = addMenu(nullptr, "mnuInvs", "&AP Voucher");
    // Function keys have to stay unique across the whole window, since Qt runs neither of two
    // actions that share a shortcut. F2, F3, F4, F6 and F7 are taken here, and F5 in the reports
    // menu.
    addItems(mnuInvs, {
        {"mnuInv0", "&Data/Edit  Entry", 0, &frmAP::mnuInv0_Click},
        {"mnuAPEditingInvoice", "Edit  Entry (Invoices)", 0, &frmAP::mnuAPEditingInvoice_Click},
        {"mnuAPSuppliers", "&AP - Suppliers (Entry)", Qt::Key_F2, &frmAP::mnuAPSuppliers_Click},
        {"mnuAPSuppliersEdit", "&AP - Suppliers (Editing)", Qt::Key_F6, &frmAP::mnuAPSuppliersEdit_Click},
        {"mnuAPOthers", "&AP - Others", 0, &frmAP::mnuAPOthers_Click},
        {"mnuInv1", "&Print APVoucher", Qt::Key_F3, &frmAP::mnuInv1_Click},
        {"mnuForm2307Voucher", "&Print Form 2307 per voucher", 0, &frmAP::mnuForm2307Voucher_Click},
        {"mnuInv2", "&Cancel APVoucher", Qt::Key_F4, &frmAP::mnuInv2_Click},
        {"mnuInv3", "-", 0, nullptr},
        {"mnuInv4", "&Verify AP Voucher", Qt::Key_F7, &frmAP::mnuInv4_Click},
        {"mnuInv5", "Verify &Invoice", 0, &frmAP::mnuInv5_Click},
        {"mnuInv6", "-", 0, nullptr},
        {"mnuPost", "Post Vouchers", 0, &frmAP::mnuPost_Click},
        {"mnuUnpost", "Unpost Vouchers", 0, &frmAP::mnuUnpost_Click},
        {"mnuSep8", "-", 0, nullptr},
        {"mnuInv7", "&Close Period", 0, &frmAP::mnuInv7_Click},
    });
    mnuMemo = addMenu(nullptr, "mnuMemo", "&Credit Memo");
    addItems(mnuMemo, {
        {"mnuCreditUpload", "Returns to Supplier", 0, &frmAP::mnuCreditUpload_Click},
        {"mnuCreditEdit", "Manual Credit Memo", 0, &frmAP::mnuCreditEdit_Click},
        {"mnuCreditPrint", "Print Credit Memo", 0, &frmAP::mnuCreditPrint_Click},
        {"mnuCreditCancel", "Cancel Credit Memo", 0, &frmAP::mnuCreditCancel_Click},
    });
    mnuRepo = addMenu(nullptr, "mnuRepo", "&Reports");
    // Needs mnuRepo, made just above. Building it at this point also keeps Reports between Credit
    // Memo and Maintenance on the menu bar.
    buildReportsMenu();
    mnuGeneral = addMenu(nullptr, "mnuGeneral", "&Maintenance");
    addItems(mnuGeneral, {
        {"mnuGen0", "&Update Current AP Period", 0, &frmAP::mnuGen0_Click},
        {"mnuGen1", "Edit/Print &Payee Info", 0, &frmAP::mnuGen1_Click},
        {"mnuSep", "-", 0, nullptr},
    });
    // A submenu of Maintenance, so it is out of reach when that menu is disabled for a view-only
    // user. Apart from that, SetUserAccess switches it by a right of its own.
    QMenu *vp = addMenu(mnuGeneral, "mnuVP", "Vouchers Payable");
    addItems(vp, {
        {"mnuVPNum", "Voucher Num.", 0, &frmAP::mnuVPNum_Click},
        {"mnuVPBegin", "Beginning Balances", 0, &frmAP::mnuVPBegin_Click},
        {"mnuVPChkVoucher", "Update Check Voucher", 0, &frmAP::mnuVPChkVoucher_Click},
        {"mnuVPJV", "Update Journal Voucher", 0, &frmAP::mnuVPJV_Click},
    });
    // Created hidden, and nothing shows them.
    item(QStringLiteral("mnuVPChkVoucher"))->setVisible(false);
    item(QStringLiteral("mnuVPJV"))->setVisible(false);
    mnuWindow = addMenu(nullptr, "mnuWindow", "&Window     ");
    mnuHelp = addMenu(nullptr, "mnuHelp", "&Help       ");
    mnuWindow->menuAction()->setVisible(false);
    mnuHelp->menuAction()->setVisible(false);
    // Exit sits directly on the menu bar and not in a menu, so it does not pass through
    // addBookItem; its name, registration and guarded click are set by hand here.
    mnuExit = menuBar()->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    registerItem(mnuExit);
    connect(mnuExit, &QAction::triggered, this, orl::trail::guarded([this](auto &&...) { mnuExit_Click(); }));
}

void frmAP::buildReportsMenu()
{
    // Unlike the helper in buildMenus, this one does not disable an item that has no handler. Here
    // only separators pass nullptr; a real item added without a handler would look usable and do
    // nothing.
    auto add = [this](QMenu *menu, const char *control, const char *caption, APBookHandler handler, int key = 0) {
        addBookItem(menu, control, caption, key,
                    handler ? std::function<void()>([this, handler] { (this->*handler)(); }) : std::function<void()>());
    };
    auto sub = [this](QMenu *parent, const char *control, const char *caption, APBookHandler onOpen) {
        QMenu *m = addBookMenu(parent, control, caption);
        // A submenu's own Click is its opening.
        if (onOpen)
            connect(m, &QMenu::aboutToShow, this, orl::trail::guarded([this, onOpen](auto &&...) { (this->*onOpen)(); }));
        return m;
    };
    // The numbers in the control names do not follow the menu's order (mnuRep7 stands above
    // mnuRep2), so find an entry by its full name and not by counting.
    QMenu *reg = sub(mnuRepo, "mnuRep0", "APV &Register", &frmAP::mnuRep0_Click);
    add(reg, "mnuRegister2", "Filter by Period, Sort by Number", &frmAP::mnuRegister2_Click);
    add(reg, "mnuRegister0", "Filter by Date, Sort by Number", &frmAP::mnuRegister0_Click);
    add(reg, "mnuRep1", "Filter by Vendor and Period", &frmAP::mnuRep1_Click);
    add(reg, "mnuRegister1", "Sort by &Payee", &frmAP::mnuRegister1_Click);
    add(reg, "mnuReportVouchersApproved", "&Approved for Check Preparation", &frmAP::mnuReportVouchersApproved_Click);
    add(reg, "mnuRep0Sep1", "-", nullptr);
    add(reg, "mnuCancelledVouchers", "Cancelled Vouchers", &frmAP::mnuCancelledVouchers_Click);
    add(mnuRepo, "mnuAPVVendor", "APV per Vendor", &frmAP::mnuAPVVendor_Click);
    add(mnuRepo, "mnuRep7", "&Invoice Report per Vendor", &frmAP::mnuRep7_Click);
    add(mnuRepo, "mnuSep1", "-", nullptr);
    add(mnuRepo, "mnuRep2", "AP &Schedule", &frmAP::mnuRep2_Click);
    add(mnuRepo, "mnuRep3", "AP Schedule w/ &Aging", &frmAP::mnuRep3_Click);
    add(mnuRepo, "mnuRep5", "AP Schedule (Detailed)", &frmAP::mnuRep5_Click);
    add(mnuRepo, "mnuRep4", "AP Sched Subsidiary &Ledger", &frmAP::mnuRep4_Click);
    add(mnuRepo, "mnuRep16", "AP Sched Subsidiary Ledger - PF", &frmAP::mnuRep16_Click);
    add(mnuRepo, "mnuRep14", "A/P Schedule - Settled", &frmAP::mnuRep14_Click);
    add(mnuRepo, "mnuSep2", "-", nullptr);
    QMenu *vat = sub(mnuRepo, "mnuRep6", "&VAT Report", &frmAP::mnuRep6_Click);
    // Input Tax and Output Tax only group their items, so they pass no handler and nothing runs
    // when they open.
    QMenu *input = sub(vat, "mnuInput", "Input Tax", nullptr);
    add(input, "mnuVAT0", "Summary", &frmAP::mnuVAT0_Click);
    add(input, "mnuVAT1", "Schedule", &frmAP::mnuVAT1_Click);
    add(input, "mnuVATMonthlyDisk", "Monthly", &frmAP::mnuVATMonthlyDisk_Click);
    add(input, "mnuVATQuarterDisk", "Quarter", &frmAP::mnuVATQuarterDisk_Click);
    QMenu *output = sub(vat, "mnuOutpTax", "Output Tax", nullptr);
    add(output, "mnuOutput", "Summay", &frmAP::mnuOutput_Click);
    add(output, "mnuDetailed", "Detailed", &frmAP::mnuDetailed_Click);
    add(mnuRepo, "mnuSep3", "-", nullptr);
    add(mnuRepo, "mnuRep8", "AP Book - &Detailed", &frmAP::mnuRep8_Click);
    add(mnuRepo, "mnuRep9", "AP Book - &Summary", &frmAP::mnuRep9_Click);
    add(mnuRepo, "mnuRep10", "AP Book - Sundry", &frmAP::mnuRep10_Click);
    add(mnuRepo, "mnuSep4", "-", nullptr);
    add(mnuRepo, "mnuRep11", "APVouchers Summary", &frmAP::mnuRep11_Click);
    // The key comes last in this helper because it is optional; this is the one report with a
    // shortcut.
    add(mnuRepo, "mnuRep12", "APVouchers Per Day", &frmAP::mnuRep12_Click, Qt::Key_F5);
    add(mnuRepo, "mnuReportAPDueDate", "APVouchers Per Due Date", &frmAP::mnuReportAPDueDate_Click);
    add(mnuRepo, "mnuSep4a", "-", nullptr);
    add(mnuRepo, "mnuReportAnalysisAccount", "Analysis per Account Title", &frmAP::mnuReportAnalysisAccount_Click);
    add(mnuRepo, "mnuReportAnalysisPayee", "Analysis per Payee", &frmAP::mnuReportAnalysisPayee_Click);
    add(mnuRepo, "mnuReportJournalBook", "Journal Book", &frmAP::mnuReportJournalBook_Click);
    add(mnuRepo, "mnuSep5", "-", nullptr);
    QMenu *fa = sub(mnuRepo, "mnuRep13", "&Fixed Asset Schedule", &frmAP::mnuRep13_Click);
    add(fa, "mnuAsset0", "&Summary", &frmAP::mnuAsset0_Click);
    add(fa, "mnuAsset1", "With &Vendor", &frmAP::mnuAsset1_Click);
    add(mnuRepo, "mnuSep6", "-", nullptr);
    add(mnuRepo, "mnuRep15", "Credit Memo Summary", &frmAP::mnuRep15_Click);
    add(mnuRepo, "mnuSep7", "-", nullptr);
    add(mnuRepo, "mnuReportPharamcyInventory", "Inventories - Pharmacy", &frmAP::mnuReportPharamcyInventory_Click);
    add(mnuRepo, "mnuReportInventoryCSR", "Inventories - CSR", &frmAP::mnuReportInventoryCSR_Click);
    add(mnuRepo, "mnuReportRepairMaintenance", "Schedules of Repair and Maintenance",
        &frmAP::mnuReportRepairMaintenance_Click);
    add(mnuRepo, "mnuWSep", "-", nullptr);
    add(mnuRepo, "mnuWTaxRep", "Withholding Tax Reports", &frmAP::mnuWTaxRep_Click);
    // Created hidden, and nothing shows them.
    for (const char *hidden : {"mnuRep14", "mnuVAT1", "mnuAsset1"})
        item(QString::fromLatin1(hidden))->setVisible(false);
}

void frmAP::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    struct B { int position; const char *key; const char *tip; QStyle::StandardPixmap icon; };
    // The "post" button closes the AP period, so its tip says so.
    const B buttons[] = {{1, "enter", "", QStyle::SP_FileDialogDetailedView},
                         {2, "enterfa", "", QStyle::SP_FileDialogListView},
                         {4, "print", "Print AP Voucher", QStyle::SP_FileDialogContentsView},
                         {6, "post", "Close Period", QStyle::SP_DialogApplyButton},
                         {8, "cancel", "Cancel AP Voucher", QStyle::SP_DialogCancelButton},
                         {10, "register", "AP Voucher Register", QStyle::SP_FileDialogInfoView},
                         {12, "close", "Close", QStyle::SP_DialogCloseButton}};
    for (const B &b : buttons) {
        if (b.position > 1)
            tbButton[b.position - 1] = Toolbar1->addSeparator();
        // The button passes its key text to Toolbar1_ButtonClick, which compares it in capitals:
        // "enterfa" arrives there as "ENTERFA". A key added here does nothing until a branch there
        // knows it.
        tbButton[b.position] =
            addToolButton(Toolbar1, b.icon, b.tip, b.key, [this](const QString &k) { Toolbar1_ButtonClick(k); });
    }
}

void frmAP::Form_Load()
{
    ORL_PROC("frmAP.Form_Load");
    // Has to come before the parameter switches are read below, as they decide which entries this
    // site sees.
    module1::Parameters().LoadParameters(module1::Client);
    module1::BookCode = QStringLiteral("AP");
    // Loads the user's rights, which the view-only test at the end of this method relies on.
    SetUserAccess();
    // This separator and the repair report are hidden at every site; no parameter brings them
    // back.
    item(QStringLiteral("mnuSep7"))->setVisible(false);
    item(QStringLiteral("mnuReportRepairMaintenance"))->setVisible(false);
    const clsParameters &p = module1::Parameters();
    item(QStringLiteral("mnuRep10"))->setVisible(p.EnableAPDetailedSundry());
    item(QStringLiteral("mnuAPOthers"))->setVisible(p.EnableAPOthersEntry());
    item(QStringLiteral("mnuAPEditingInvoice"))->setVisible(p.EnableAPVEntryReferenceForm());
    item(QStringLiteral("mnuReportPharamcyInventory"))->setVisible(p.EnableReportPharamcyInventory());
    item(QStringLiteral("mnuReportInventoryCSR"))->setVisible(p.EnableReportInventoryCSR());
    // The separator goes with the two posting items. Left visible alone, it would stand right
    // beside mnuSep8 and draw two lines together.
    for (const char *posting : {"mnuInv6", "mnuPost", "mnuUnpost"})
        item(QString::fromLatin1(posting))->setVisible(p.EnableTransactionPosting());
    QAction *form2307 = item(QStringLiteral("mnuForm2307Voucher"));
    // The form is printed by a stored procedure that not every database need have, so the item is
    // offered only where the procedure exists.
    const bool has2307 = module1::ObjectExists(QStringLiteral("sp_Retrieve_Form2307_APVoucher_Range"));
    form2307->setEnabled(has2307);
    form2307->setVisible(has2307);
    tbButton[1]->setToolTip(QStringLiteral("Enter/Edit Inventory Invoice"));
    tbButton[2]->setToolTip(QStringLiteral("Enter/Edit FA Invoice"));

    // What leads to a window that is not part of the program yet stays off.
    item(QStringLiteral("mnuInv0"))->setEnabled(orl::forms::hasWindow(kAPVoucherForm));
    // The same test, with the same exact spelling, decides in Toolbar1_ButtonClick which window
    // "enter" opens. Change both together, or the window checked here will not be the one opened
    // there.
    const bool enterOpensVoucherForm = module1::Client == u"BZN" || module1::Client == u"ZENT";
    tbButton[1]->setEnabled(orl::forms::hasWindow(enterOpensVoucherForm ? kAPVoucherForm : kInventoryPurchases));
    tbButton[2]->setEnabled(orl::forms::hasWindow(kAssetPurchases));

    // This right takes away instead of giving: a user who has it may only view. The block stands
    // last because the setEnabled calls above would otherwise switch entries back on. Reports and
    // Exit are not among the menus disabled.
    if (module1::UserAccess->CanAccess(QStringLiteral("AV"))) {
        disableWhole({mnuInvs, mnuMemo, mnuGeneral});
        for (int position : {1, 2, 4, 6, 8, 10})
            tbButton[position]->setEnabled(false);
    }
    ORL_ENDS;
}

// The settings must be loaded before the first CanAccess. They are read afresh each time the book
// is built, so changed rights count from its next opening.
void frmAP::SetUserAccess()
{
    ORL_PROC("frmAP.SetUserAccess");
    module1::UserAccess->LoadSettings(module1::EmployeeCode);
    item(QStringLiteral("mnuVP"))->setEnabled(module1::UserAccess->CanAccess(QStringLiteral("AP7")));
    ORL_RAISES;
}

// Asked at the click and not only when the book opens, because rights can be removed while the
// window stands open. The refusal box is shown inside, so callers simply return on false.
bool frmAP::mayChangeBook()
{
    return payables::mayChangeAPBook();
}

// Does not ask mayChangeBook itself; both callers do so first, and a new caller must as well.
void frmAP::LoadDataEntry()
{
    ORL_PROC("frmAP.LoadDataEntry");
    orl::forms::openWindow(kAPVoucherForm, this);
    ORL_RAISES;
}

void frmAP::mnuInv0_Click()
{
    ORL_PROC("frmAP.mnuInv0_Click");
    if (!mayChangeBook())
        return;
    LoadDataEntry();
    ORL_ENDS;
}

// Reached from the menu, from F2 and, at most sites, from the toolbar's "enter" key. The right is
// checked here, so none of these callers needs to check it.
void frmAP::mnuAPSuppliers_Click()
{
    ORL_PROC("frmAP.mnuAPSuppliers_Click");
    if (!mayChangeBook())
        return;
    orl::forms::openWindow(kInventoryPurchases, this);
    ORL_ENDS;
}

void frmAP::mnuAPOthers_Click()
{
    ORL_PROC("frmAP.mnuAPOthers_Click");
    if (!mayChangeBook())
        return;
    orl::forms::openWindow(QStringLiteral("frmAPOthers"), this);
    ORL_ENDS;
}

void frmAP::mnuAPEditingInvoice_Click()
{
    ORL_PROC("frmAP.mnuAPEditingInvoice_Click");
    if (!mayChangeBook())
        return;
    orl::forms::openWindow(QStringLiteral("frmAPVEntryReference"), this);
    ORL_ENDS;
}

void frmAP::mnuAPSuppliersEdit_Click()
{
    ORL_PROC("frmAP.mnuAPSuppliersEdit_Click");
    if (!mayChangeBook())
        return;
    clsVoucher picker;
    // True limits the list to vouchers made from purchase documents, the kind the purchase entry
    // form edits. An empty answer means that nothing was chosen, and no form opens.
    const QString voucher = picker.ListPending(true);
    if (!voucher.isEmpty())
        frmAPVEntryPurchase::Edit(voucher, this);
    ORL_ENDS;
}

void frmAP::mnuInv7_Click()
{
    ORL_PROC("frmAP.mnuInv7_Click");
    if (!mayChangeBook())
        return;
    // The dialog is a local object and is destroyed when the handler returns, so ShowDialog has to
    // last until the user is finished. The other dialogs made in these handlers work the same way.
    frmEntPeriod dialog(this);
    dialog.ShowDialog(21, 0, QString());
    ORL_ENDS;
}

void frmAP::mnuGen0_Click()
{
    ORL_PROC("frmAP.mnuGen0_Click");
    if (!mayChangeBook())
        return;
    frmEntPeriod dialog(this);
    // The same dialog as in mnuInv7_Click; the first argument, 61 here and 21 there, is all that
    // tells the two tasks apart.
    dialog.ShowDialog(61, 0, QString());
    ORL_ENDS;
}

void frmAP::mnuVPNum_Click()
{
    ORL_PROC("frmAP.mnuVPNum_Click");
    orl::forms::openWindow(QStringLiteral("frmAPVNum"), this);
    ORL_ENDS;
}

void frmAP::mnuVPBegin_Click()
{
    ORL_PROC("frmAP.mnuVPBegin_Click");
    orl::forms::openWindow(QStringLiteral("frmVouchersPayableBegin"), this);
    ORL_ENDS;
}

// Still connected although buildMenus hides its item, as with mnuVPJV_Click; showing the item
// again would be enough to bring it back.
void frmAP::mnuVPChkVoucher_Click()
{
    ORL_PROC("frmAP.mnuVPChkVoucher_Click");
    orl::forms::openWindow(QStringLiteral("frmApplyCreditsList"), this);
    ORL_ENDS;
}

void frmAP::mnuVPJV_Click()
{
    ORL_PROC("frmAP.mnuVPJV_Click");
    orl::forms::openWindow(QStringLiteral("frmJournEntryVP"), this);
    ORL_ENDS;
}

void frmAP::mnuGen1_Click()
{
    ORL_PROC("frmAP.mnuGen1_Click");
    if (!mayChangeBook())
        return;
    // Modeless, beside the AP book in the main window.
    orl::forms::openWindow(QStringLiteral("frmBuildVendors"), module1::MainWindow());
    ORL_ENDS;
}

void frmAP::mnuExit_Click()
{
    ORL_PROC("frmAP.mnuExit_Click");
    // This log line belongs to the menu's Exit; the toolbar's "close" key calls close() without
    // passing through here.
    module1::SaveUserLog(QStringLiteral("Exit AP Book"));
    close();
    ORL_ENDS;
}

void frmAP::Toolbar1_ButtonClick(const QString &key)
{
    ORL_PROC("frmAP.Toolbar1_ButtonClick");
    // Capitals make the comparison independent of how the key was written in buildToolbar. A key
    // that matches no branch does nothing.
    const QString k = key.toUpper();
    if (k == u"ENTER") {
        // Only these two sites, spelt exactly so, enter vouchers here; the
        // others record purchases from the inventory's receiving reports.
        if (module1::Client == u"BZN" || module1::Client == u"ZENT") {
            // The check is needed here because LoadDataEntry makes none. The branch for the other
            // sites must not add one: mnuAPSuppliers_Click asks for itself, and the user would get
            // the refusal box twice.
            if (mayChangeBook())
                LoadDataEntry();
        } else {
            mnuAPSuppliers_Click();
        }
    } else if (k == u"ENTERFA") {
        // Asked here because this window has no menu handler that would do it.
        if (mayChangeBook())
            orl::forms::openWindow(kAssetPurchases, this);
    } else if (k == u"PRINT") {
        mnuInv1_Click();
    } else if (k == u"CANCEL") {
        // Cancelling, like closing the period below, is checked inside its own handler, so the
        // toolbar passes the click straight on.
        mnuInv2_Click();
    } else if (k == u"POST") {
        mnuInv7_Click();
    } else if (k == u"REGISTER") {
        // Runs the report of vouchers per day, the same item that F5 starts.
        mnuRep12_Click();
    } else if (k == u"CLOSE") {
        close();
    }
    ORL_ENDS;
}

// Printing changes nothing in the book, so no right to change it is asked for.
void frmAP::mnuInv1_Click()
{
    ORL_PROC("frmAP.mnuInv1_Click");
    frmAPVRange range(this);
    range.ShowDialog(0);
    ORL_ENDS;
}

void frmAP::mnuInv2_Click()
{
    ORL_PROC("frmAP.mnuInv2_Click");
    if (!mayChangeBook())
        return;
    frmAPVCancel dialog(this);
    // 0 cancels a voucher; mnuCreditCancel_Click shows the same dialog with 1 for a credit memo.
    dialog.ShowDialog(0);
    ORL_ENDS;
}

void frmAP::mnuCreditCancel_Click()
{
    ORL_PROC("frmAP.mnuCreditCancel_Click");
    if (!mayChangeBook())
        return;
    frmAPVCancel dialog(this);
    dialog.ShowDialog(1);
    ORL_ENDS;
}

void frmAP::mnuCreditUpload_Click()
{
    ORL_PROC("frmAP.mnuCreditUpload_Click");
    if (!mayChangeBook())
        return;
    frmRSHeader dialog(this);
    // Filled before it is shown, because ShowModal returns only after the dialog has closed.
    dialog.LoadHeader();
    orl::forms::ShowModal(&dialog);
    ORL_ENDS;
}

void frmAP::mnuCreditEdit_Click()
{
    ORL_PROC("frmAP.mnuCreditEdit_Click");
    orl::forms::openWindow(QStringLiteral("frmCreditMemoEntry"), this);
    ORL_ENDS;
}

void frmAP::mnuCreditPrint_Click()
{
    ORL_PROC("frmAP.mnuCreditPrint_Click");
    frmVoucherRange dialog(this);
    // The task is set before Form_Load so that the load steps already find it, and both come
    // before the dialog is shown.
    dialog.setTask(1);
    dialog.Form_Load();
    orl::forms::ShowModal(&dialog);
    ORL_ENDS;
}

void frmAP::mnuInv4_Click()
{
    ORL_PROC("frmAP.mnuInv4_Click");
    if (!mayChangeBook())
        return;
    frmAPVVerify dialog(this);
    dialog.ShowDialog();
    ORL_ENDS;
}

void frmAP::mnuInv5_Click()
{
    ORL_PROC("frmAP.mnuInv5_Click");
    frmInvVerify dialog(this);
    dialog.ShowDialog();
    ORL_ENDS;
}

void frmAP::mnuPost_Click()
{
    ORL_PROC("frmAP.mnuPost_Click");
    if (!mayChangeBook())
        return;
    frmChecklistAP::PostBatches(this);
    ORL_ENDS;
}

// Works in four steps, each of which can stop it: the right to change the book, the choice of a
// period, the test that the period is open, and then the unposting itself. Nothing is unposted
// before the last step.
void frmAP::mnuUnpost_Click()
{
    ORL_PROC("frmAP.mnuUnpost_Click");
    if (!mayChangeBook())
        return;
    frmSelectPeriod select(this);
    QString period;
    if (!select.ShowDialog(period))
        return;
    // Tests the period just chosen, not the current one. For a closed period the user gets the
    // message and its batches stay posted.
    if (!module1::IsBookOpen(QStringLiteral("AP"), period)) {
        orl::forms::MsgBox(QStringLiteral("Book is already closed."), orl::forms::OKOnly, orl::forms::Icon::Information);
        return;
    }
    frmChecklistAP::UnpostBatches(period, this);
    ORL_ENDS;
}

// The window definition is local to this file, so other code can have it registered only through
// this function. The definition lasts as long as the program, so a registry may keep referring to
// it.
void orl_register_books_frmAP()
{
    orl::forms::registerWindow(frmAPWindow);
}
