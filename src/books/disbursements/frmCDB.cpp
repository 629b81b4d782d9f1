/*
 * Builds the book's window from tables of menu rows and toolbar buttons, and turns each click into
 * another window, a dialog or a printout. The constructor builds the menus and the toolbar first.
 * Form_Load then hides items by the settings and disables the changing ones for a view-only user.
 * The handlers here, apart from the exit, ask mayChangeBook again before they act, since the
 * toolbar calls them directly as well. A handler whose target window needs a mode, a period or a
 * date writes it to the shared cdbbook::Handover just before it opens that window. Handlers for
 * reports, reconciliation and doctors are bound here through the same tables.
 */
#include "books/disbursements/frmCDB.h"

#include "books/disbursements/CDBHandover.h"
#include "books/periods/frmEntPeriod.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "core/module1_windows.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectPeriod.h"
#include "reports/frmSelectRange.h"
#include "reports/frmSelectReportDate.h"
#include "reports/modPrintouts.h"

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

// One spelling for both showBook and the base-class constructor. The window definition below
// repeats the name as a plain literal, so a rename has to touch both.
const QString kCDBName = QStringLiteral("frmCDB");

// The one book of the main window: a second opening brings it forward and
// runs none of its loading steps.
const orl::forms::WindowDef frmCDBWindow("frmCDB", {"CDB", "the Cash Disbursement Book"}, [](QWidget *parent) {
    BookWindow::showBook(parent, kCDBName, [](QWidget *main) { return new frmCDB(main); });
});

using CDBHandler = void (frmCDB::*)();

// One row of a menu table; rows are added in the order they are written. The control name is also
// the key by which item() finds the entry later, so the hide lists in buildMenus and Form_Load
// must change along with a renamed row.
struct CDBItem {
    const char *control;
    const char *caption;   // "-" for a separator
    int key;               // 0: no shortcut
    // A member pointer carries no window of its own; cdbAddItems joins it to the book when the
    // item is made.
    CDBHandler handler;    // nullptr: its window comes later
    const char *window;    // the window it opens by name, or nullptr
};

// Whether the user holds the view-only right.
bool cdbViewOnly()
{
    // The pointer is tested first, so CanAccess is not called through null. Without a UserAccess
    // object the answer is false.
    return module1::UserAccess && module1::UserAccess->CanAccess(QStringLiteral("AV"));
}

} // namespace

frmCDB::frmCDB(QWidget *parent)
    : BookWindow(kCDBName, QStringLiteral("Cash Disbursement Book"), QStringLiteral("Disbursements"), parent)
{

    // The order matters: Form_Load looks up menu items by name and indexes tbButton, so both
    // builders must have run. Its hiding and disabling also has to come last, because the builders
    // set the enabled state themselves.
    buildMenus();
    buildToolbar();
    Form_Load();
}

namespace {
// Adds the items of a table to a menu; an item without a handler, or whose
// window is not part of the program yet, is there but disabled.
void cdbAddItems(frmCDB *w, QMenu *menu, std::initializer_list<CDBItem> list)
{
    for (const CDBItem &it : list) {
        // Copied out of the row because the lambda below outlives the table: the initializer list
        // is gone once the menu is built, so a captured reference to the row would dangle.
        const CDBHandler h = it.handler;
        // A row without a handler passes an empty function, which covers the separators as well.
        QAction *a = w->addBookItem(menu, it.control, it.caption, it.key,
                                    h ? std::function<void()>([w, h] { (w->*h)(); }) : std::function<void()>());
        // Separators are left as they are. For example, mnuChk7 is enabled when frmCVCancel is
        // registered, while mnuChk6 names no window and needs just its handler. The test runs
        // once, while the book is built, so a window registered later does not enable an item of a
        // book already open.
        if (QString::fromLatin1(it.caption) != u"-")
            a->setEnabled(h && (!it.window || orl::forms::hasWindow(QString::fromLatin1(it.window))));
    }
}
} // namespace

void frmCDB::buildMenus()
{
    // Both short lambdas exist to keep the tables below readable. A null parent is passed for the
    // menus of the bar, and a menu for a submenu.
    auto addMenu = [this](QMenu *parent, const char *control, const char *caption) {
        return addBookMenu(parent, control, caption);
    };
    auto add = [this](QMenu *m, std::initializer_list<CDBItem> list) { cdbAddItems(this, m, list); };

    mnuCheck = addMenu(nullptr, "mnuCheck", "&Data Entry");
    // Shortcuts must stay unique over all the book's tables: F2 to F5 are taken here and F6 in
    // buildReportsMenu. Qt treats a key shared by two enabled actions of one window as ambiguous
    // and triggers neither. mnuPost and mnuUnpost name the same window, as do mnuAdjustment and
    // mnuAdjustmentEdit; their handlers tell it which mode to take through the Handover.
    add(mnuCheck, {
        {"mnuChkPrepare", "&Write disbursement voucher", Qt::Key_F2, &frmCDB::mnuChkPrepare_Click, "frmListCDB"},
        {"mnuSep", "-", 0, nullptr, nullptr},
        {"mnuChk6", "Print check voucher", 0, &frmCDB::mnuChk6_Click, nullptr},
        {"mnuForm2307Voucher", "&Print Form 2307 per check voucher", 0, &frmCDB::mnuForm2307Voucher_Click, nullptr},
        {"mnuChk7", "Cancel check voucher", 0, &frmCDB::mnuChk7_Click, "frmCVCancel"},
        {"mnuSepDM", "-", 0, nullptr, nullptr},
        {"mnuDebitMemo", "Write debit memo", 0, &frmCDB::mnuDebitMemo_Click, "frmDebitMemo"},
        {"mnuChk5", "-", 0, nullptr, nullptr},
        {"mnuChk1", "&Print check", Qt::Key_F3, &frmCDB::mnuChk1_Click, "frmCheckRange"},
        {"mnuChk2", "Cancel c&heck", Qt::Key_F5, &frmCDB::mnuChk2_Click, "frmChkCancel"},
        {"mnuChk5a", "-", 0, nullptr, nullptr},
        {"mnuChkReceive", "Receive checks", 0, &frmCDB::mnuChkReceive_Click, "frmChkReceive"},
        {"mnuChk3", "&Release check", 0, &frmCDB::mnuChk3_Click, "frmChkRelease"},
        {"mnuChk5b", "-", 0, nullptr, nullptr},
        {"mnuChk4", "&Verify check", 0, &frmCDB::mnuChk4_Click, "frmChkVoucherVerify1"},
        {"mnuChk8", "-", 0, nullptr, nullptr},
        {"mnuPost", "&Post checks", 0, &frmCDB::mnuPost_Click, "frmChecklistCDB"},
        {"mnuUnpost", "Unpost checks", 0, &frmCDB::mnuUnpost_Click, "frmChecklistCDB"},
        {"mnuChk11", "-", 0, nullptr, nullptr},
        {"mnuChk9", "Close Period", Qt::Key_F4, &frmCDB::mnuChk9_Click, nullptr},
        {"mnuChk10", "-", 0, nullptr, nullptr},
        {"mnuAdjustment", "Void Checks", 0, &frmCDB::mnuAdjustment_Click, "frmListStaledChecks"},
        {"mnuAdjustmentEdit", "Unvoid Checks", 0, &frmCDB::mnuAdjustmentEdit_Click, "frmListStaledChecks"},
    });

    // The bank reconciliation and the doctors' vouchers come with their own windows.
    mnuEnter = addMenu(nullptr, "mnuEnter", "Bank &Reconciliation");
    // Rows with nullptr as their window stay enabled whatever is registered; only the two that
    // name one, frmChkClear_2 and frmBankRecon, depend on the registry.
    add(mnuEnter, {
        {"mnuRecon0", "&Cleared Checks Data Entry", 0, &frmCDB::mnuRecon0_Click, nullptr},
        {"mnuClearNoncheck", "Clear non-check transactions", 0, &frmCDB::mnuClearNoncheck_Click, "frmChkClear_2"},
        {"mnuRecon2", "&Bank Reconciliation Adjustments Entry", 0, &frmCDB::mnuRecon2_Click, "frmBankRecon"},
        {"mnuRecon3", "&Print Outstanding Checks", 0, &frmCDB::mnuRecon3_Click, nullptr},
        {"mnuRecon4", "Print Cleared Checks (Period)", 0, &frmCDB::mnuRecon4_Click, nullptr},
        {"mnuClearedCheckDate", "Print Cleared Checks (Date Range)", 0, &frmCDB::mnuClearedCheckDate_Click, nullptr},
        {"mnuClearedTransactions", "Print Cleared Non-Check Transactions (Period)", 0,
         &frmCDB::mnuClearedTransactions_Click, nullptr},
        {"mnuClearedTransactionsRange", "Print Cleared Non-Check Transactions (Date Range)", 0,
         &frmCDB::mnuClearedTransactionsRange_Click, nullptr},
        {"mnuDepositInTransit", "Print Deposit In Transit", 0, &frmCDB::mnuDepositInTransit_Click, nullptr},
        {"mnuStaledCheck", "&Print Staled Checks", 0, &frmCDB::mnuStaledCheck_Click, nullptr},
        {"mnuRecon5", "Bank &Reconciliation Report", 0, &frmCDB::mnuRecon5_Click, nullptr},
    });

    mnuDoctors = addMenu(nullptr, "mnuDoctors", "Doctors");
    // Kept in a local because no later code needs the pointer: Form_Load shows or hides this
    // submenu by its control name, mnuPFVoucher.
    QMenu *pf = addMenu(mnuDoctors, "mnuPFVoucher", "&Professional Fees");
    add(pf, {
        {"mnuPFV1", "Upload PF Voucher", 0, &frmCDB::mnuPFV1_Click, "frmPFVDetail"},
        {"mnuPFV0", "Data Entry", 0, &frmCDB::mnuPFV0_Click, "frmPFVEntry"},
        {"mnuPFV2", "Print PF Vouchers", 0, &frmCDB::mnuPFV2_Click, nullptr},
        {"mnuPFSep", "-", 0, nullptr, nullptr},
        {"mnuReportPFMonthly", "Monthly Expanded Withholding Tax", 0, &frmCDB::mnuReportPFMonthly_Click, nullptr},
        {"mnuReportPFQuarterly", "Quarterly Expanded Withholding Tax", 0, &frmCDB::mnuReportPFQuarterly_Click, nullptr},
        {"mnuPFSep2", "-", 0, nullptr, nullptr},
        {"mnuReportPFCertificateMonth", "Certificate of Creditable Tax Withheld (Month)", 0,
         &frmCDB::mnuReportPFCertificateMonth_Click, nullptr},
        {"mnuReportPFCertificate", "Certificate of Creditable Tax Withheld (Quarter)", 0,
         &frmCDB::mnuReportPFCertificate_Click, nullptr},
    });
    QMenu *rf = addMenu(mnuDoctors, "mnuReadersFee", "Readers Fee");
    add(rf, {
        {"mnuRFV", "Upload RF Voucher", 0, &frmCDB::mnuRFV_Click, "frmRFVDetail"},
        {"mnuRFV2", "Print RF Voucher (Single)", 0, &frmCDB::mnuRFV2_Click, nullptr},
        {"mnuRFV3", "Print RF Voucher (Batch)", 0, &frmCDB::mnuRFV3_Click, nullptr},
        {"mnuRFV4", "Print RF Uploaded Report", 0, &frmCDB::mnuRFV4_Click, nullptr},
    });
    // Added after the two submenus, so it stands below them and outside both. It therefore has a
    // setting of its own in Form_Load.
    add(mnuDoctors, {{"mnuBankRemittanceExport", "Bank Remittance Export", 0, &frmCDB::mnuBankRemittanceExport_Click, nullptr}});

    mnuReport = addMenu(nullptr, "mnuReport", "&Reports");
    // Has to run after mnuReport is created, because it fills that menu, and before the hiding
    // loop at the end, because that loop looks up report items such as mnurpt5 and mnuWTax1.
    buildReportsMenu();

    mnuGeneral = addMenu(nullptr, "mnuGeneral", "&General");
    add(mnuGeneral, {{"mnuGen0", "&Update Current CDB Period", 0, &frmCDB::mnuGen0_Click, nullptr}});

    mnuWindow = addMenu(nullptr, "mnuWindow", "&Window  ");
    mnuHelp = addMenu(nullptr, "mnuHelp", "&Help  ");
    // A plain action on the bar and not a row of a table, so its object name, its registration and
    // its guarded click handler are set by hand here.
    mnuExit = menuBar()->addAction(QStringLiteral("E&xit   "));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    registerItem(mnuExit);
    // The variadic lambda accepts and ignores the checked flag that QAction::triggered carries.
    connect(mnuExit, &QAction::triggered, this, orl::trail::guarded([this](auto &&...) { mnuExit_Click(); }));

    // Hidden by the window's design, and nothing shows them.
    for (const char *never : {"mnuAdjustmentEdit", "mnuPFV0", "mnuPFSep", "mnuReportPFMonthly", "mnuReportPFQuarterly",
                              "mnuPFSep2", "mnuReportPFCertificateMonth", "mnuReportPFCertificate", "mnurpt5",
                              "mnuReportSummaryPostDatedChecks", "mnuWTax1", "mnuWTax2", "mnuWTax3", "mnuWTax4",
                              "mnuWTax5", "mnuWTax6", "mnuWTax7", "mnuWindow", "mnuHelp"})
        item(QString::fromLatin1(never))->setVisible(false);
}

// Fills the existing mnuReport in several passes, because rows and submenus are mixed: a row that
// belongs below a submenu must be added after that submenu is made.
void frmCDB::buildReportsMenu()
{
    auto sub = [this](QMenu *parent, const char *control, const char *caption) {
        return addBookMenu(parent, control, caption);
    };
    auto add = [this](QMenu *m, std::initializer_list<CDBItem> list) { cdbAddItems(this, m, list); };
    // The separators in this table are looked up by name too: mnuSep3 follows the sundry setting
    // in Form_Load, so it cannot be dropped or renamed on its own.
    add(mnuReport, {
        {"mnurpt0", "&Check Register (by Date)", 0, &frmCDB::mnurpt0_Click, nullptr},
        {"mnuRpt1", "Check &Register (by Check No)", Qt::Key_F6, &frmCDB::mnurpt1_Click, "frmCheckRange"},
        {"mnurpt2", "Check Register (by &Vendor)", 0, &frmCDB::mnurpt2_Click, nullptr},
        {"mnuCheckEndorsement", "Check &Endorsement", 0, &frmCDB::mnuCheckEndorsement_Click, nullptr},
        {"mnuSep1", "-", 0, nullptr, nullptr},
        {"mnurpt3", "CDB &Detailed", 0, &frmCDB::mnurpt3_Click, nullptr},
        {"mnurpt4", "CDB &Summary", 0, &frmCDB::mnurpt4_Click, nullptr},
        {"mnuSep11", "-", 0, nullptr, nullptr},
        {"mnurpt8", "CDB Sundry (Detailed)", 0, &frmCDB::mnurpt8_Click, nullptr},
        {"mnuCDBSundrySummary", "CDB Sundry (Summary)", 0, &frmCDB::mnuCDBSundrySummary_Click, nullptr},
        {"mnuSep3", "-", 0, nullptr, nullptr},
        {"mnurpt9", "Check Voucher Daily", 0, &frmCDB::mnurpt9_Click, nullptr},
        {"mnurpt10", "Check Voucher Summary", 0, &frmCDB::mnurpt10_Click, nullptr},
        {"mnuSep3a", "-", 0, nullptr, nullptr},
        {"mnuReportAnalysisAccount", "Analysis per Account Title", 0, &frmCDB::mnuReportAnalysisAccount_Click, nullptr},
        {"mnuReportAnalysisPayee", "Analysis per Payee", 0, &frmCDB::mnuReportAnalysisPayee_Click, nullptr},
        {"mnuReportJournalBook", "Journal Book", 0, &frmCDB::mnuReportJournalBook_Click, nullptr},
        {"mnuSep4", "-", 0, nullptr, nullptr},
        {"mnurpt5", "Summary of &Unreleased Checks", 0, &frmCDB::mnurpt5_Click, nullptr},
        {"mnuReportSummaryPostDatedChecks", "Summary of Post Dated Checks", 0,
         &frmCDB::mnuReportSummaryPostDatedChecks_Click, nullptr},
        {"mnuReportChecksForRelease", "Checks For Release", 0, &frmCDB::mnuReportChecksForRelease_Click, nullptr},
        {"mnuReportUnreleasedChecks", "Unreleased Checks", 0, &frmCDB::mnuReportUnreleasedChecks_Click, nullptr},
        {"mnuReportReleasedChecks", "Released Checks", 0, &frmCDB::mnuReportReleasedChecks_Click, nullptr},
        {"mnuCancelledChecks", "Cancelled Checks", 0, &frmCDB::mnuCancelledChecks_Click, nullptr},
        {"mnuSep2", "-", 0, nullptr, nullptr},
    });
    // Gets its content in four steps, in display order: the 2307 row, the monthly submenu, the
    // annual submenu, then the rows below them.
    QMenu *wtax = sub(mnuReport, "mnurpt6", "Withholding Tax Report");
    add(wtax, {{"mnuBIR2307", "Form 2307 (Monthly by Suppliers)", 0, &frmCDB::mnuBIR2307_Click, nullptr}});
    QMenu *monthly = sub(wtax, "mnuMonthly", "Alphalist - Monthly");
    add(monthly, {
        {"mnuReportAlphalistMonthly", "Alphalist (Monthly) - Summary", 0, &frmCDB::mnuReportAlphalistMonthly_Click, nullptr},
        {"mnuReportAlphalistMonthlyFile", "Alphalist (Monthly) - Summary - FILE", 0,
         &frmCDB::mnuReportAlphalistMonthlyFile_Click, nullptr},
        {"mnuAlphalistSuppliers", "Alphalist (Monthly) - Suppliers", 0, &frmCDB::mnuAlphalistSuppliers_Click, nullptr},
        {"mnuAlphalistDoctors", "Alphalist (Monthly) - Doctors", 0, &frmCDB::mnuAlphalistDoctors_Click, nullptr},
    });
    QMenu *annual = sub(wtax, "mnuAnnual", "Alphalist - Annual");
    add(annual, {
        {"mnuAnnualSum", "Alphalist(Annual) - Summary", 0, &frmCDB::mnuAnnualSum_Click, nullptr},
        {"mnuAnnualSup", "Alphalist(Annual) - Suppliers", 0, &frmCDB::mnuAnnualSup_Click, nullptr},
        {"mnuAnnualDoc", "Alphalist(Annual) - Doctors", 0, &frmCDB::mnuAnnualDoc_Click, nullptr},
    });
    // Of these nine rows buildMenus hides mnuWTax1 to mnuWTax7, which leaves "Complete - All" and
    // "Quarterly" in view.
    add(wtax, {
        {"mnuWTax0", "Complete - All", 0, &frmCDB::mnuWTax0_Click, nullptr},
        {"mnuWTax1", "Complete - Specific", 0, &frmCDB::mnuWTax1_Click, nullptr},
        {"mnuWTax2", "Professional Fee - All", 0, &frmCDB::mnuWTax2_Click, nullptr},
        {"mnuWTax3", "Professional Fee - Specific", 0, &frmCDB::mnuWTax3_Click, nullptr},
        {"mnuWTax4", "Commission - All", 0, &frmCDB::mnuWTax4_Click, nullptr},
        {"mnuWTax5", "Commission - Specific", 0, &frmCDB::mnuWTax5_Click, nullptr},
        {"mnuWTax6", "Others", 0, &frmCDB::mnuWTax6_Click, nullptr},
        {"mnuWTax7", "Alphalist", 0, &frmCDB::mnuWTax7_Click, nullptr},
        {"mnuWTax8", "&Quarterly", 0, &frmCDB::mnuWTax8_Click, nullptr},
    });
    QMenu *fa = sub(mnuReport, "mnuRpt11", "Fixed Asset Schedule");
    add(fa, {{"mnuAsset0", "Summary", 0, &frmCDB::mnuAsset0_Click, nullptr}});
    // A second pass over mnuReport, so that these two rows follow the submenus. Form_Load hides
    // both, the separator along with its item.
    add(mnuReport, {
        {"mnuSep5", "-", 0, nullptr, nullptr},
        {"mnuReportRepairMaintenance", "Schedule of Repairs and Maintenance", 0,
         &frmCDB::mnuReportRepairMaintenance_Click, nullptr},
    });
}

void frmCDB::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // The index is the button's place in tbButton. The key is what a click hands to
    // Toolbar1_ButtonClick, and a null window means the button depends on no registered window.
    struct B { int index; const char *key; const char *tip; QStyle::StandardPixmap icon; const char *window; };
    const B buttons[] = {{1, "prepare", "Check Preparation", QStyle::SP_FileDialogDetailedView, "frmListCDB"},
                         {3, "print", "Check Printing", QStyle::SP_FileDialogContentsView, "frmCheckRange"},
                         {5, "post", "Post Checks", QStyle::SP_DialogApplyButton, nullptr},
                         {7, "cancel", "Cancel Check", QStyle::SP_DialogCancelButton, "frmChkCancel"},
                         {9, "register", "Check Register (by Check No)", QStyle::SP_FileDialogInfoView, "frmCheckRange"},
                         {11, "close", "Close", QStyle::SP_DialogCloseButton, nullptr}};
    // Each button after the first puts a separator in the slot before its own: index 3 fills slot
    // 2 with the separator and slot 3 with the button. Slot 0 stays null, and the last index, 11,
    // just fits the array of 12.
    for (const B &b : buttons) {
        if (b.index > 1)
            tbButton[b.index - 1] = Toolbar1->addSeparator();
        QAction *a = addToolButton(Toolbar1, b.icon, b.tip, b.key, [this](const QString &k) { Toolbar1_ButtonClick(k); });
        // The same rule as for menu rows. "post" and "close" name no window and start enabled; the
        // first leads to a dialog and the second closes the book.
        a->setEnabled(!b.window || orl::forms::hasWindow(QString::fromLatin1(b.window)));
        tbButton[b.index] = a;
    }
}

void frmCDB::Form_Load()
{
    ORL_PROC("frmCDB.Form_Load");
    // Must come before the settings are read below, so that the book takes its shape from freshly
    // loaded values. They are applied just this once: a setting changed later does not alter a
    // book already open.
    module1::Parameters().LoadParameters(module1::Client);
    // Hidden whatever the settings say. Hiding mnuAnnual takes its three rows out of reach with
    // it.
    for (const char *hidden : {"mnuAnnual", "mnuAlphalistDoctors", "mnuAlphalistSuppliers", "mnuSep5",
                               "mnuReportRepairMaintenance"})
        item(QString::fromLatin1(hidden))->setVisible(false);
    const clsParameters &p = module1::Parameters();
    // Switches a group of items as one, so that a separator can come and go with the items it sets
    // apart.
    const auto show = [this](std::initializer_list<const char *> controls, bool on) {
        for (const char *c : controls)
            item(QString::fromLatin1(c))->setVisible(on);
    };
    show({"mnuBIR2307"}, p.EnableBIR2307());
    show({"mnuPFVoucher"}, p.EnablePFVoucher());
    // The separator goes with the debit memo; left alone it would stand directly beside mnuChk5.
    show({"mnuSepDM", "mnuDebitMemo"}, p.EnableDebitMemo());
    show({"mnuCheckEndorsement"}, p.EnableCheckEndorsement());
    // With the setting off, mnuSep11 alone remains between "CDB Summary" and "Check Voucher
    // Daily"; leaving mnuSep3 visible would put two separators in a row.
    show({"mnurpt8", "mnuCDBSundrySummary", "mnuSep3"}, p.EnableCDBDetailedSundry());
    show({"mnuClearedCheckDate"}, p.EnableDailyCheckClearing());
    // Covers the menu rows only. The toolbar's "post" button is untouched, since it leads to the
    // period closing and not to the posting list.
    show({"mnuChk8", "mnuPost", "mnuUnpost"}, p.EnableTransactionPosting());
    show({"mnuBankRemittanceExport"}, p.EnablePFBankRemittanceExport());
    show({"mnuCancelledChecks"}, p.EnableCancelledChecksReport());
    // This setting is text and not a bool. "True" and "true" show the submenu; an empty value, "1"
    // or "Yes" hides it.
    show({"mnuReadersFee"}, p.EnableReadersFee().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);

    // Comes after the building, where items were enabled by registered window, so that the right
    // has the last word. The Reports menu is not in the list and stays usable.
    if (cdbViewOnly()) {
        // Moving the book's current period is a change too.
        disableWhole({mnuCheck, mnuEnter, mnuDoctors});
        // mnuGen0 sits in the General menu, which is not disabled as a whole, so it is named by
        // itself.
        item(QStringLiteral("mnuGen0"))->setEnabled(false);
        // Odd slots hold the buttons and even ones the separators. Index 11, the close button, is
        // left out so that a view-only user can still leave by the toolbar.
        for (int index : {1, 3, 5, 7, 9})
            tbButton[index]->setEnabled(false);
    }
    ORL_ENDS;
}

// Asks for the right anew on each call and keeps no copy, so an answer that changes while the book
// is open counts from the next click.
bool frmCDB::mayChangeBook()
{
    // Reached only through a disabled item for a view-only user: nothing to say.
    return !cdbViewOnly();
}

bool frmCDB::reportDateChosen(QString &date)
{
    // Checked before the dialog is made, so a user without the right is not asked for a date that
    // would lead nowhere.
    if (!mayChangeBook())
        return false;
    frmSelectReportDate dialog(this);
    // The caller may use the date only when this returns true.
    return dialog.ShowDialog(date, false);
}

void frmCDB::Toolbar1_ButtonClick(const QString &key)
{
    ORL_PROC("frmCDB.Toolbar1_ButtonClick");
    // Upper-cased once, so the lower-case keys of buildToolbar match the names below: "prepare"
    // becomes "PREPARE". A key that matches none of the branches does nothing.
    const QString k = key.toUpper();
    if (k == u"PREPARE") {
        mnuChkPrepare_Click();
    } else if (k == u"PRINT") {
        mnuChk1_Click();
    } else if (k == u"POST") {
        // Closes the month; the posting list is "&Post checks".
        mnuChk9_Click();
    } else if (k == u"CANCEL") {
        mnuChk2_Click();
    } else if (k == u"REGISTER") {
        // The other book actions check the right inside their own handlers. This one is checked
        // here, because the handler also serves the Reports menu, which stays enabled for a
        // view-only user.
        if (mayChangeBook())
            mnurpt1_Click();
    } else if (k == u"CLOSE") {
        close();
    }
    ORL_ENDS;
}

// ---- "&Data Entry" ----------------------------------------------------------------

namespace {
// Opens a registered window by name with the book as its parent argument. Handlers that pass the
// main window instead call openWindow themselves.
void cdbOpen(frmCDB *w, const char *window)
{
    orl::forms::openWindow(QString::fromLatin1(window), w);
}
} // namespace

void frmCDB::mnuChkPrepare_Click()
{
    ORL_PROC("frmCDB.mnuChkPrepare_Click");
    // Form_Load has already disabled the menu and the button for a view-only user; this check
    // covers a direct call, as the handler is public. The handlers below repeat it for the same
    // reason.
    if (!mayChangeBook())
        return;
    cdbOpen(this, "frmListCDB");
    ORL_ENDS;
}

void frmCDB::mnuChk6_Click()
{
    ORL_PROC("frmCDB.mnuChk6_Click");
    if (!mayChangeBook())
        return;
    // Picks the kind of range the dialog asks for: version "3" gives 4, and any other text, an
    // empty one included, gives 3.
    const qint32 kind = module1::Parameters().ChkVoucherVersion() == u"3" ? 4 : 3;
    QString first, last;
    frmSelectRange range(this);
    // Cancelling leaves first and last unused and prints nothing.
    if (!range.ShowDialog(kind, first, last))
        return;
    module1::PrintCheckVoucher(first, last);
    ORL_ENDS;
}

void frmCDB::mnuChk7_Click()
{
    ORL_PROC("frmCDB.mnuChk7_Click");
    if (!mayChangeBook())
        return;
    cdbOpen(this, "frmCVCancel");
    ORL_ENDS;
}

void frmCDB::mnuDebitMemo_Click()
{
    ORL_PROC("frmCDB.mnuDebitMemo_Click");
    if (!mayChangeBook())
        return;
    cdbOpen(this, "frmDebitMemo");
    ORL_ENDS;
}

void frmCDB::mnuChk1_Click()
{
    ORL_PROC("frmCDB.mnuChk1_Click");
    if (!mayChangeBook())
        return;
    // Written before the window opens, so that the values are in place when it starts. The whole
    // structure is assigned, so nothing left by an earlier action, such as a period or a mode,
    // carries over.
    cdbbook::Handover = {1, QString(), QString(), QString()};
    cdbOpen(this, "frmCheckRange");
    ORL_ENDS;
}

void frmCDB::mnuChk2_Click()
{
    ORL_PROC("frmCDB.mnuChk2_Click");
    if (!mayChangeBook())
        return;
    cdbOpen(this, "frmChkCancel");
    ORL_ENDS;
}

void frmCDB::mnuChkReceive_Click()
{
    ORL_PROC("frmCDB.mnuChkReceive_Click");
    QString date;
    // The view-only check is part of this call, so there is none of its own here. A refused or
    // cancelled date leaves the Handover as it was.
    if (!reportDateChosen(date))
        return;
    cdbbook::Handover = {0, QString(), date, QString()};
    // Not modal: it stays open beside the book.
    orl::forms::openWindow(QStringLiteral("frmChkReceive"), module1::MainWindow());
    ORL_ENDS;
}

void frmCDB::mnuChk3_Click()
{
    ORL_PROC("frmCDB.mnuChk3_Click");
    if (!mayChangeBook())
        return;
    cdbOpen(this, "frmChkRelease");
    ORL_ENDS;
}

void frmCDB::mnuChk4_Click()
{
    ORL_PROC("frmCDB.mnuChk4_Click");
    if (!mayChangeBook())
        return;
    cdbOpen(this, "frmChkVoucherVerify1");
    ORL_ENDS;
}

void frmCDB::mnuPost_Click()
{
    ORL_PROC("frmCDB.mnuPost_Click");
    if (!mayChangeBook())
        return;
    // No period is handed over for posting; unposting, below, asks for one first.
    cdbbook::Handover = {0, QString(), QString(), QStringLiteral("POST")};
    cdbOpen(this, "frmChecklistCDB");
    ORL_ENDS;
}

void frmCDB::mnuUnpost_Click()
{
    ORL_PROC("frmCDB.mnuUnpost_Click");
    if (!mayChangeBook())
        return;
    QString period;
    frmSelectPeriod select(this);
    if (!select.ShowDialog(period))
        return;
    // Only the picked month is tested, and before anything is handed over: a closed book stops
    // here with a message and the checklist window does not open.
    if (!module1::IsBookOpen(QStringLiteral("CD"), period)) {
        orl::forms::MsgBox(QStringLiteral("Book is already closed."), orl::forms::OKOnly, orl::forms::Icon::Information);
        return;
    }
    // Same window as mnuPost_Click, told apart by the mode text and the period. Both must be set
    // before the window is opened.
    cdbbook::Handover = {0, period, QString(), QStringLiteral("UNPOST")};
    cdbOpen(this, "frmChecklistCDB");
    ORL_ENDS;
}

// Reached from the menu, by F4 and from the toolbar's "post" button.
void frmCDB::mnuChk9_Click()
{
    ORL_PROC("frmCDB.mnuChk9_Click");
    if (!mayChangeBook())
        return;
    frmEntPeriod dialog(this);
    // The first number selects what the period dialog does. mnuGen0_Click uses the same dialog
    // with 71, and that number is all that differs between the two calls.
    dialog.ShowDialog(22, 0, QString());
    ORL_ENDS;
}

void frmCDB::mnuAdjustment_Click()
{
    ORL_PROC("frmCDB.mnuAdjustment_Click");
    if (!mayChangeBook())
        return;
    // "NEW" is what separates this from mnuAdjustmentEdit_Click, which opens the same window with
    // "EDIT".
    cdbbook::Handover = {0, QString(), QString(), QStringLiteral("NEW")};
    orl::forms::openWindow(QStringLiteral("frmListStaledChecks"), module1::MainWindow());
    ORL_ENDS;
}

void frmCDB::mnuAdjustmentEdit_Click()
{
    ORL_PROC("frmCDB.mnuAdjustmentEdit_Click");
    if (!mayChangeBook())
        return;
    cdbbook::Handover = {0, QString(), QString(), QStringLiteral("EDIT")};
    orl::forms::openWindow(QStringLiteral("frmListStaledChecks"), module1::MainWindow());
    ORL_ENDS;
}

// ---- "&General", "E&xit   " --------------------------------------------------------

void frmCDB::mnuGen0_Click()
{
    ORL_PROC("frmCDB.mnuGen0_Click");
    if (!mayChangeBook())
        return;
    frmEntPeriod dialog(this);
    // Must keep a number different from the one in mnuChk9_Click, or this item would run the
    // period closing.
    dialog.ShowDialog(71, 0, QString());
    ORL_ENDS;
}

void frmCDB::mnuExit_Click()
{
    ORL_PROC("frmCDB.mnuExit_Click");
    // Asks no right, because leaving the book changes nothing; the toolbar's "close" button ends
    // in the same call.
    close();
    ORL_ENDS;
}

// frmCDBWindow has internal linkage, so it can be registered only from within this file; this
// function is the way in for the rest of the program. The book can be opened by name once it has
// run.
void orl_register_books_frmCDB()
{
    orl::forms::registerWindow(frmCDBWindow);
}
