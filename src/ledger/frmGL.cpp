/*
 * Builds the General Ledger window: its menu tree, a one-button toolbar, and the rights and site
 * switches that decide which items a user can reach. The constructor creates the menus first, then
 * the toolbar, then runs Form_Load, which looks items up by control name and so depends on that
 * order. A click runs the handler stored with its item, and the handlers defined here mostly open
 * a dialog with a number that selects its task. Access is applied twice, once when Form_Load greys
 * or hides items and again inside the handlers that touch balances, periods, the budget or the
 * year end.
 */
#include "ledger/frmGL.h"

#include "books/periods/frmEntPeriod.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "core/module1_windows.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/WindowRegistry.h"
#include "ledger/frmBegBalancePeriod.h"
#include "ledger/frmBegBalanceYear.h"
#include "ledger/frmBudget.h"
#include "ledger/frmRepYear.h"
#include "platform/forms/Seam.h"
#include "reports/frmRepPrd.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Used both as the key under which the main window finds an open ledger and as the name given to
// the BookWindow base, so the two cannot drift apart.
const QString kGLName = QStringLiteral("frmGL");

// The one General Ledger of the main window, shown beside the other windows;
// a second opening brings it forward.
const orl::forms::WindowDef frmGLWindow("frmGL", {"GL", "the General Ledger"}, [](QWidget *parent) {
    // Without a parent the program's main window hosts the ledger; the same pointer becomes the
    // parent of the new frmGL.
    QWidget *main = parent ? parent : module1::MainWindow();
    orl::forms::showMdiChild(main, kGLName, [main] { return new frmGL(main); });
});

using GLHandler = std::function<void(frmGL *)>;

// One row of a menu table. The two flags default to a visible, usable item, so an ordinary row
// needs just its control name, caption and handler.
struct GLItem {
    const char *control;
    const char *caption;   // "-" for a separator
    GLHandler handler;     // empty: nothing, or a window not part of the program yet
    bool shown = true;
    bool later = false;    // its window or report is not part of the program yet
};

} // namespace

frmGL::frmGL(QWidget *parent)
    : BookWindow(kGLName, QStringLiteral("General Ledger"), QStringLiteral("General Ledger"), parent)
{
    buildMenus();
    buildToolbar();
    Form_Load();
}

int frmGL::DaysInMonth(int year, int month)
{
    // An impossible month gives 0 instead of reaching QDate. For valid months the date arithmetic
    // takes care of leap years and the year change: 2024 and 2 go to 1 March 2024, then back one
    // day to 29; 2023 and 12 go to 1 January 2024 and back to 31.
    if (month < 1 || month > 12)
        return 0;
    // The day before the first of the next month.
    return QDate(year, month, 1).addMonths(1).addDays(-1).day();
}

// Creates each menu and item under a fixed control name. Form_Load finds its items by these same
// strings, so a name changed here must be changed there as well. Items are created even when
// hidden, because Form_Load may show them later or switch them by name.
void frmGL::buildMenus()
{
    auto addItems = [this](QMenu *menu, std::initializer_list<GLItem> list) {
        for (const GLItem &it : list) {
            // The handler is copied out of the row because the initializer list is gone once
            // addItems returns, while the click callback lives as long as the menu item.
            const GLHandler h = it.handler;
            // An empty handler is passed on as an empty function rather than wrapped, since
            // calling an empty std::function would throw.
            QAction *a = addBookItem(menu, it.control, it.caption, 0,
                                     h ? std::function<void()>([this, h] { h(this); }) : std::function<void()>());
            a->setVisible(it.shown);
            // Greyed here at build time; the report switches in Form_Load respect this and do not
            // turn such an item on again.
            if (it.later)
                a->setEnabled(false);
        }
    };
    // A placeholder that the user sees but cannot choose: visible by default, greyed, with no
    // handler.
    auto later = [](const char *control, const char *caption, bool shown = true) {
        return GLItem{control, caption, {}, shown, true};
    };
    // A row that keeps its control name but is hidden and has no handler. It is not greyed, so
    // making it visible would show an item that does nothing.
    auto nothing = [](const char *control, const char *caption) { return GLItem{control, caption, {}, false, false}; };
    auto sep = [](const char *control, bool shown) { return GLItem{control, "-", {}, shown, false}; };

    QMenu *entry = addBookMenu(nullptr, "mnuEntry", "&Process");
    addItems(entry, {{"mnuEnter(0)", "&Financial Report Prepration", [](frmGL *w) { w->mnuEnter_Click(0); }},
                     sep("mnuEnter(1)", false), sep("mnuEnter(3)", false)});
    QMenu *beg = addBookMenu(entry, "mnuEnter(4)", "&Beginning Balances ");
    addItems(beg, {{"mnuBegBal0", "&Enter Beg. Balance (Year)", [](frmGL *w) { w->mnuBegBal0_Click(); }},
                   {"mnuBegBalPeriod", "&Enter Beg. Balance (Period)", [](frmGL *w) { w->mnuBegBalPeriod_Click(); }},
                   {"mnuBegBal1", "&Print Beg. Balance", [](frmGL *w) { w->mnuBegBal1_Click(); }},
                   {"mnuBegBal2", "Post &Forwarded Balance", [](frmGL *w) { w->mnuBegBal2_Click(); }},
                   {"mnuBegBal3", "Post Monthly Beg. Balance", [](frmGL *w) { w->mnuBegBal3_Click(); }}});
    // The registry is asked once, while the menu is being built. If frmChkOutstanding is
    // registered, the item opens it; if not, a greyed placeholder takes its place, and it stays so
    // until a new General Ledger window is created. Registration therefore has to come before this
    // window is opened.
    addItems(entry, {sep("mnuEnter(5)", false), sep("mnuSep1", true), orl::forms::hasWindow(QStringLiteral("frmChkOutstanding")) ? GLItem{"mnuRecon1", "&Outstanding Checks", [](frmGL *w) { orl::forms::openWindow(QStringLiteral("frmChkOutstanding"), w); }} : later("mnuRecon1", "&Outstanding Checks"),
                     nothing("mnuEnter(6)", "&Payroll Upload"), sep("mnuEnter(7)", false),
                     nothing("mnuEnter(8)", "E&xit")});

    QMenu *reports = addBookMenu(nullptr, "mnuReports", "&Reports");
    QMenu *gl = addBookMenu(reports, "mnuReport0", "&General Ledger");
    addItems(gl, {{"mnuGL(0)", "&Specific Acct", [](frmGL *w) { w->mnuGL_Click(0); }},
                  {"mnuGL(1)", "&All Accts", [](frmGL *w) { w->mnuGL_Click(1); }},
                  {"mnuGLDetailed", "&Detailed", [](frmGL *w) { w->mnuGLDetailed_Click(); }}});
    QMenu *tb = addBookMenu(reports, "mnuReport1", "&Trial Balance");
    addItems(tb, {{"mnuTrialBalance2", "Trial Balance", [](frmGL *w) { w->mnuTrialBalance2_Click(); }},
                  {"mnuTrialBalance1", "Trial Balance, Pre-closing", [](frmGL *w) { w->mnuTrialBalance1_Click(); },
                   false},
                  {"mnuTBperBook", "Trial Balance, Summarized by Book", [](frmGL *w) { w->mnuTBperBook_Click(); }},
                  {"mnuTrialBalance3", "Trial Balance, Summarized by Period",
                   [](frmGL *w) { w->mnuTrialBalance3_Click(); }},
                  {"mnuTrialBalance4", "Trial Balance, Summarized by Year",
                   [](frmGL *w) { w->mnuTrialBalance4_Click(); }}});
    QMenu *np = addBookMenu(reports, "mnuNP", "Financial statements for non-profit");
    QMenu *iee = addBookMenu(np, "mnuIEE", "Statement of Income, Expenses, and Expenditure");
    addItems(iee, {{"mnuIEE_AsOf", "As Of", [](frmGL *w) { w->mnuIEE_AsOf_Click(); }},
                   {"mnuIEE_Period", "Period", [](frmGL *w) { w->mnuIEE_Period_Click(); }},
                   {"mnuIEE_Quarter", "Quarterly", [](frmGL *w) { w->mnuIEE_Quarter_Click(); }}});
    addItems(np, {{"mnuNP_FP", "Statement of Financial Position", [](frmGL *w) { w->mnuNP_FP_Click(); }},
                  {"mnuNP_BSS", "Balance Sheet Schedules", [](frmGL *w) { w->mnuNP_BSS_Click(); }}});
    QMenu *is = addBookMenu(reports, "mnuReport2", "&Income Statement");
    addItems(is, {{"mnuISDOMSK", "Statement of Income and Retained Earnings", [](frmGL *w) { w->mnuISDOMSK_Click(); }},
                  {"mnuISExpDOMSK", "Schedule of Operational, General and Administrative Expenses",
                   [](frmGL *w) { w->mnuISExpDOMSK_Click(); }},
                  sep("mnuISSep", true),
                  {"mnuISRep0", "Consolidated Income Statement", [](frmGL *w) { w->mnuISRep0_Click(); }},
                  {"mnuISRep1", "Departmental - All Depts", [](frmGL *w) { w->mnuISRep1_Click(); }},
                  {"mnuISRep2", "Departmental - Specific Dept", [](frmGL *w) { w->mnuISRep2_Click(); }}});
    QMenu *dep = addBookMenu(is, "mnuISRep3", "Monthly Deptal Income/Expense Report");
    addItems(dep, {{"mnuDep_0", "For This Period", [](frmGL *w) { w->mnuDep_Click(0); }},
                   {"mnuDep_1", "As of This Period", [](frmGL *w) { w->mnuDep_Click(1); }}});
    addItems(is, {{"mnuISRep4", "Detailed Deptal Income/Expense Report", [](frmGL *w) { w->mnuISRep4_Click(); }},
                  {"mnuISRep5", "Comparative Analysis of Departmental Income/Expense",
                   [](frmGL *w) { w->mnuISRep5_Click(); }},
                  sep("mnuISSep2", true),
                  {"mnuISDailyRevReport", "Daily Revenue Report", [](frmGL *w) { w->mnuISDailyRevReport_Click(); },
                   false},
                  {"mnuISCashRecon", "Cash Reconciliation", [](frmGL *w) { w->mnuISCashRecon_Click(); }, false},
                  {"mnuISCompInc", "Statements of Comprehensive Income", [](frmGL *w) { w->mnuISCompInc_Click(); },
                   false},
                  {"mnuISFinancePos", "Statements of Financial Position", [](frmGL *w) { w->mnuISFinancePos_Click(); }, false}});
    QMenu *bs = addBookMenu(reports, "mnuBS", "&Balance Sheet");
    addItems(bs, {{"mnuBSOriginal", "Original Format", [](frmGL *w) { w->mnuBSOriginal_Click(); }}, {"mnuReport3", "Format 1 (Portrait)", [](frmGL *w) { w->mnuReport3_Click(); }},
                  {"mnuBS2", "Format 2 (Landscape)", [](frmGL *w) { w->mnuBS2_Click(); }}, {"mnuBS3", "Format 3 (Detailed)", [](frmGL *w) { w->mnuBS3_Click(); }}});
    addItems(reports, {{"mnuCashFlow", "Cash Flow Report", [](frmGL *w) { w->mnuCashFlow_Click(); }, false},
                       {"mnuReport4", "Acct &Detail Report", [](frmGL *w) { w->mnuReport4_Click(); }},
                       {"mnuReport5", "Acct &Group Schedules", [](frmGL *w) { w->mnuReport5_Click(); }},
                       {"mnuReport6", "&Expenses Per Department", [](frmGL *w) { w->mnuReport6_Click(); }},
                       nothing("mnuReport7", "Budget &Category Report"), nothing("mnuReport8", "Budget &Variance Report"),
                       {"mnuReport9", "Monthly &Flux Report", [](frmGL *w) { w->mnuReport9_Click(); }, false}});
    QMenu *income = addBookMenu(reports, "mnuIRep", "Income Report");
    // Hiding the submenu's own action takes the whole branch out of the Reports menu, although the
    // items added below are each marked visible and keep their handlers.
    income->menuAction()->setVisible(false);
    addItems(income, {{"mnuIncomerep", "Income Report Summary", [](frmGL *w) { w->mnuIncomerep_Click(); }},
                      {"mnuIncomerepDet", "Income Report Detailed", [](frmGL *w) { w->mnuIncomerepDet_Click(); }},
                      {"mnuPackageRep", "Package Income Report", [](frmGL *w) { w->mnuPackageRep_Click(); }},
                      {"mnuCashPayment", "Cash Payments Report", [](frmGL *w) { w->mnuCashPayment_Click(); }},
                      {"mnuPatientNotDischarged", "Report of Patients Not Dischrged",
                       [](frmGL *w) { w->mnuPatientNotDischarged_Click(); }}});
    addItems(reports, {{"mnuReceiptsMonth", "Monthly Receipts and Disbursement",
                        [](frmGL *w) { w->mnuReceiptsMonth_Click(); }, false},
                       sep("mnuSep", false)});

    QMenu *general = addBookMenu(nullptr, "mnuGenral", "&General");
    // The number in brackets is the index handed to mnuGeneral_Click. Item 1 is hidden and has no
    // handler, and that method has no branch for it either.
    addItems(general, {{"mnuGeneral(0)", "&Update Current GL Period", [](frmGL *w) { w->mnuGeneral_Click(0); }},
                       {"mnuGeneral(1)", "&Initialize Budget File", {}, false},
                       {"mnuGeneral(2)", "Edit &Budget", [](frmGL *w) { w->mnuGeneral_Click(2); }},
                       {"mnuGeneral(3)", "&Open/Unpost Book", [](frmGL *w) { w->mnuGeneral_Click(3); }},
                       {"mnuAudit", "&Audit Trail", [](frmGL *w) { w->mnuAudit_Click(); }}});
    QMenu *year = addBookMenu(nullptr, "mnuYearEnd", "&Year End");
    addItems(year, {{"mnuYear(0)", "&Process Year End Closing", [](frmGL *w) { w->mnuYear_Click(0); }}});
    addBookMenu(nullptr, "mnuWindow", "&Window")->menuAction()->setVisible(false);
    addBookMenu(nullptr, "mnuHelp", "&Help")->menuAction()->setVisible(false);
    // Quit sits directly on the menu bar instead of in a menu, so it does not go through addItems;
    // its naming, registration and guarded connection are written out here.
    QAction *quit = menuBar()->addAction(QStringLiteral("&Quit"));
    quit->setObjectName(QStringLiteral("mnuQuit"));
    registerItem(quit);
    connect(quit, &QAction::triggered, this, orl::trail::guarded([this](auto &&...) { mnuQuit_Click(); }));
}

void frmGL::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    QAction *close = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString());
    close->setToolTip(QStringLiteral("Close"));
    // The key travels in the action's data, so a further button could share Toolbar1_ButtonClick
    // and be told apart by its own key.
    close->setData(QStringLiteral("close"));
    close->setObjectName(QStringLiteral("tb_close"));
    connect(close, &QAction::triggered, this,
            orl::trail::guarded([this, close](auto &&...) { Toolbar1_ButtonClick(close->data().toString()); }));
}

// Decides whether the user may open or unpost a book. Form_Load uses it to enable the menu item
// and mnuGeneral_Click asks again at the click. When no UserRights function is set, the text is
// empty and the answer is false.
bool frmGL::mayReopenBooks()
{
    // The rights text of the log-in, exact case: "S" or "A" anywhere.
    const QString rights = frmEntPeriod::UserRights ? frmEntPeriod::UserRights() : QString();
    // Case matters: a rights text of "XS" passes, "xs" does not.
    return rights.contains(u'S') || rights.contains(u'A');
}

// Fills the window's period dates and applies rights and site settings to the finished menus. The
// looked-up items are used without a null check, so each name asked for must have been created by
// buildMenus.
void frmGL::Form_Load()
{
    ORL_PROC("frmGL.Form_Load");
    // Loaded before the switches further down are read, so that they reflect the current client.
    module1::Parameters().LoadParameters(module1::Client);
    // Both ends of the current ledger period are kept as year-month-day text, a form in which text
    // order equals date order. An invalid date would become an empty string.
    PeriodStartDate = module1::GetPeriodStartDate(module1::GLPeriod).toString(QStringLiteral("yyyy-MM-dd"));
    PeriodEndDate = module1::GetPeriodEndDate(module1::GLPeriod).toString(QStringLiteral("yyyy-MM-dd"));
    // This is shared program state, not a member: opening the ledger changes the current book code
    // for everything that reads it.
    module1::BookCode = QStringLiteral("GL");
    item(QStringLiteral("mnuGeneral(3)"))->setEnabled(mayReopenBooks());

    // The four report switches of the site; an item already off stays off.
    auto enableBy = [this](const char *control, bool setting) {
        QAction *a = item(QString::fromLatin1(control));
        // A switch can only take an item away: setting on and item greyed gives greyed, setting
        // off and item enabled gives greyed too.
        a->setEnabled(setting && a->isEnabled());
    };
    const clsParameters &p = module1::Parameters();
    enableBy("mnuISRep2", p.Enable_GL_ISRep2());
    enableBy("mnuISRep3", p.Enable_GL_ISRep3());
    enableBy("mnuISRep4", p.Enable_GL_ISRep4());
    enableBy("mnuBS2", p.Enable_GL_BS2());

    clsUserAccess &ua = *module1::UserAccess;
    // Without this right the audit trail is both greyed and hidden, so neither state alone leaves
    // it reachable from the menu.
    const bool audit = ua.CanAccess(QStringLiteral("ATL"));
    item(QStringLiteral("mnuAudit"))->setEnabled(audit);
    item(QStringLiteral("mnuAudit"))->setVisible(audit);

    // These reports are built hidden and stay so for other clients. For this one, two follow their
    // own site switches and three are shown unconditionally.
    if (module1::Client == u"YAR") {
        item(QStringLiteral("mnuISDailyRevReport"))->setVisible(p.Enable_GL_DailyRevReport());
        item(QStringLiteral("mnuISCashRecon"))->setVisible(p.Enable_GL_CashRecon());
        for (const char *shown : {"mnuISCompInc", "mnuISFinancePos", "mnuCashFlow"})
            item(QString::fromLatin1(shown))->setVisible(true);
    }

    // This right works the other way round from "ATL": holding it restricts the user. The handlers
    // below therefore return when CanAccess("AV") is true.
    if (ua.CanAccess(QStringLiteral("AV"))) {
        // A view-only user: the beginning balances and the year end greyed
        // out with every item under them, the General items gone.
        disableWhole({menu(QStringLiteral("mnuEnter(4)")), menu(QStringLiteral("mnuYearEnd"))});
        // Covers indexes 0 to 3 only; the audit trail in the same menu keeps the state set above
        // from its own right.
        for (int i = 0; i <= 3; ++i)
            item(QStringLiteral("mnuGeneral(%1)").arg(i))->setVisible(false);
    }
    ORL_ENDS;
}

void frmGL::Toolbar1_ButtonClick(const QString &key)
{
    ORL_PROC("frmGL.Toolbar1_ButtonClick");
    // The comparison is made in upper case, so the "close" stored on the button matches. An
    // unknown key does nothing.
    if (key.toUpper() == u"CLOSE")
        close();
    ORL_ENDS;
}

void frmGL::mnuEnter_Click(int index)
{
    ORL_PROC("frmGL.mnuEnter_Click");
    if (index == 0) {
        frmEntPeriod dialog(this);
        dialog.ShowDialog(100, 0, QString());
    }
    ORL_ENDS;
}

// Asks for a period through frmEntPeriod with task 23. The year-end handler also passes 23, but to
// frmRepYear; the numbers belong to the dialog that receives them and must not be merged into one
// list.
void frmGL::mnuBegBal3_Click()
{
    ORL_PROC("frmGL.mnuBegBal3_Click");
    // Form_Load already greys the beginning-balance menu for a view-only user; asking again here
    // also covers a call that does not come through the menu, and rights that changed since
    // loading.
    if (module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return;
    frmEntPeriod dialog(this);
    dialog.ShowDialog(23, 0, QString());
    ORL_ENDS;
}

void frmGL::mnuBegBal0_Click()
{
    ORL_PROC("frmGL.mnuBegBal0_Click");
    if (module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return;
    // The window is a local object, loaded explicitly before it is shown modally and destroyed
    // when the handler ends, so nothing may keep a pointer to it afterwards.
    frmBegBalanceYear w(this);
    w.Form_Load();
    orl::forms::ShowModal(&w);
    ORL_ENDS;
}

void frmGL::mnuBegBalPeriod_Click()
{
    ORL_PROC("frmGL.mnuBegBalPeriod_Click");
    if (module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return;
    frmBegBalancePeriod w(this);
    w.Form_Load();
    orl::forms::ShowModal(&w);
    ORL_ENDS;
}

void frmGL::mnuBegBal1_Click()
{
    ORL_PROC("frmGL.mnuBegBal1_Click");
    if (module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return;
    frmRepYear dialog(this);
    dialog.ShowDialog(21, 0);
    ORL_ENDS;
}

void frmGL::mnuBegBal2_Click()
{
    ORL_PROC("frmGL.mnuBegBal2_Click");
    if (module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return;
    frmRepYear dialog(this);
    dialog.ShowDialog(22, 0);
    ORL_ENDS;
}

void frmGL::mnuGL_Click(int index)
{
    ORL_PROC("frmGL.mnuGL_Click");
    frmRepYear dialog(this);
    // The menu index is passed through as the dialog's second argument: 0 for a specific account,
    // 1 for all accounts.
    dialog.ShowDialog(1, qint16(index));
    ORL_ENDS;
}

void frmGL::mnuYear_Click(int index)
{
    ORL_PROC("frmGL.mnuYear_Click");
    // Only item 0 exists in the year-end menu, so any other index is refused along with the
    // view-only user.
    if (index != 0 || module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return;
    frmRepYear dialog(this);
    dialog.ShowDialog(23, 0);
    ORL_ENDS;
}

void frmGL::mnuReport5_Click()
{
    ORL_PROC("frmGL.mnuReport5_Click");
    frmEntPeriod dialog(this);
    dialog.ShowDialog(6, 0, QStringLiteral("Acct Group Schedules"));
    ORL_ENDS;
}

void frmGL::mnuReport6_Click()
{
    ORL_PROC("frmGL.mnuReport6_Click");
    frmRepPrd dialog(this);
    dialog.ShowDialog(7, 0, QString());
    ORL_ENDS;
}

void frmGL::mnuGeneral_Click(int index)
{
    ORL_PROC("frmGL.mnuGeneral_Click");
    // The items are hidden from a view-only user; the click is refused too,
    // whatever reached it.
    if (module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return;
    // Items 0 and 3 share the period dialog and differ only in the task number, 51 to update the
    // current period and 52 to open or unpost a book. An index without a branch falls through and
    // does nothing.
    if (index == 0) {
        frmEntPeriod dialog(this);
        dialog.ShowDialog(51, 0, QString());
    } else if (index == 2) {
        frmBudget::EditBudget(this);
    } else if (index == 3) {
        // The rights are read again: they may have changed since the window loaded.
        if (!mayReopenBooks())
            return;
        frmEntPeriod dialog(this);
        dialog.ShowDialog(52, 0, QString());
    }
    ORL_ENDS;
}

void frmGL::mnuQuit_Click()
{
    ORL_PROC("frmGL.mnuQuit_Click");
    close();
    ORL_ENDS;
}

// The window definition is local to this file, so this function is how the rest of the program
// gets it into the registry. It must run before the ledger is opened by name.
void orl_register_ledger_frmGL()
{
    orl::forms::registerWindow(frmGLWindow);
}
