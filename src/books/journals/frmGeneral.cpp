/*
 * Builds the hub window of one journal book and sends each menu or toolbar choice on to a dialog.
 * The window definition checks the stored right for module1::BookCode and only then shows the
 * window, so the book context must be set before the window is asked for. The constructor creates
 * the widgets and ends with Form_Load, which fits titles, visible entries and enabled actions to
 * the book, the parameters and the user. The batch and period handlers ask
 * journals::mayChangeBooks again before they open a dialog, because the window can stay open for a
 * long time.
 */
#include "books/journals/frmGeneral.h"

#include "books/journals/JournalBook.h"
#include "books/journals/frmAPVRange.h"
#include "books/journals/frmChecklistBatch.h"
#include "books/journals/frmListBatch.h"
#include "books/periods/frmEntPeriod.h"
#include "core/ErrTrail.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_periods.h"
#include "core/module1_windows.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/frmSelectPeriod.h"

#include <QAction>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Each book is opened by its own right, whoever asks for the window.
QString generalBookRight(const QString &bookCode)
{
    if (bookCode == u"CR")
        return QStringLiteral("CRB");
    if (bookCode == u"AR")
        return QStringLiteral("AR");
    // Every code other than CR and AR ends here, so an unknown or empty code still asks for the
    // journal voucher right instead of passing without one.
    return QStringLiteral("JV");
}

// The right is tested before anything is built, and a null UserAccess counts as no right.
const orl::forms::WindowDef frmGeneralWindow("frmGeneral", [](QWidget *parent) {
    // The stored right: User Settings at another workstation may have taken it away since log-in.
    if (!module1::UserAccess || !module1::UserAccess->StillGranted(generalBookRight(module1::BookCode))) {
        orl::forms::MsgBox(QStringLiteral("You have no access to the ") + module1::BookTitle + QStringLiteral("."),
                           orl::forms::OKOnly, orl::forms::Icon::Information);
        return;
    }
    // Without a parent the main window hosts the child and also becomes the parent that deletes
    // it.
    QWidget *main = parent ? parent : module1::MainWindow();
    orl::forms::showMdiChild(main, QStringLiteral("frmGeneral"), [main] { return new frmGeneral(main); });
});
} // namespace

// The order matters: Form_Load uses the toolbar actions and the hospital and report menus, so it
// has to stay the last call.
frmGeneral::frmGeneral(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmGeneral"));
    setWindowTitle(QStringLiteral("Type of Entry"));
    auto *central = new QWidget(this);
    auto *v = new QVBoxLayout(central);
    Label1 = new QLabel(QStringLiteral("Journal Vouchers Book"), central);
    QFont f = Label1->font();
    f.setPointSizeF(20);
    Label1->setFont(f);
    v->addWidget(Label1);
    v->addStretch();
    setCentralWidget(central);

    // The lambda's variadic parameter swallows the checked flag that triggered() sends, so
    // handlers without parameters can be connected. The menu owns the action it returns.
    auto act = [this](QMenu *menu, const QString &text, QKeySequence key, void (frmGeneral::*slot)()) {
        QAction *a = menu->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, orl::trail::guarded([this, slot](auto &&...) { (this->*slot)(); }));
        return a;
    };
    mnuEntry = menuBar()->addMenu(QStringLiteral("&Batch Entries"));
    mnuEnter[0] = act(mnuEntry, QStringLiteral("&Enter/Edit Batch"), QKeySequence(Qt::Key_F2), &frmGeneral::mnuEnter_0_Click);
    mnuEnter[1] = act(mnuEntry, QStringLiteral("&View/Print Batch"), QKeySequence(Qt::Key_F3), &frmGeneral::mnuEnter_1_Click);
    // Cancelling goes through the same list window as entering and editing, hence the shared
    // handler.
    mnuEnter[2] = act(mnuEntry, QStringLiteral("&Cancel Batch"), QKeySequence(), &frmGeneral::mnuEnter_0_Click);
    // This separator takes index 3 so that Form_Load can hide it together with the two posting
    // entries.
    mnuEnter[3] = mnuEntry->addSeparator();
    mnuPost = act(mnuEntry, QStringLiteral("&Post Batches"), QKeySequence(), &frmGeneral::mnuPost_Click);
    mnuUnpost = act(mnuEntry, QStringLiteral("Unpost Batches"), QKeySequence(), &frmGeneral::mnuUnpost_Click);
    mnuSep = mnuEntry->addSeparator();
    mnuEnter[4] = act(mnuEntry, QStringLiteral("Close Period"), QKeySequence(Qt::Key_F4), &frmGeneral::mnuEnter_4_Click);
    buildHospitalMenus();
    buildReportsMenu();
    mnuExit = menuBar()->addAction(QStringLiteral("E&xit       "));
    connect(mnuExit, &QAction::triggered, this, [this] { close(); });

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    // The key travels as the action's data and is read back at the click, so one dispatcher serves
    // all buttons.
    auto button = [this](const char *key, const QString &tip, QStyle::StandardPixmap icon) {
        QAction *a = Toolbar1->addAction(style()->standardIcon(icon), QString());
        a->setToolTip(tip);
        a->setData(QString::fromLatin1(key));
        connect(a, &QAction::triggered, this,
                orl::trail::guarded([this, a](auto &&...) { Toolbar1_ButtonClick(a->data().toString()); }));
        return a;
    };
    tbEnter = button("enter", QStringLiteral("Enter/Edit Batches"), QStyle::SP_FileDialogDetailedView);
    tbDeposit = button("deposit", QString(), QStyle::SP_DialogSaveButton);
    Toolbar1->addSeparator();
    tbPrint = button("print", QStringLiteral("Print General Journal"), QStyle::SP_FileDialogContentsView);
    Toolbar1->addSeparator();
    // It closes the month, so its tip says so.
    tbPost = button("post", QStringLiteral("Close Period"), QStyle::SP_DialogApplyButton);
    Toolbar1->addSeparator();
    tbClose = button("close", QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    Form_Load();
}

void frmGeneral::Form_Load()
{
    ORL_PROC("frmGeneral.Form_Load");
    BookCode = module1::BookCode;
    setWindowTitle(module1::BookTitle);
    tbDeposit->setVisible(false);
    if (BookCode == u"CR") {
        Label1->setText(QStringLiteral("Cash Receipts Book"));
        tbDeposit->setVisible(true);
    } else if (BookCode == u"AR") {
        Label1->setText(QStringLiteral("Accounts Receivable Book"));
    }
    shapeReportsMenu();
    // Posting is optional. Its separator and both entries are hidden together, while Close Period
    // stays available either way.
    const bool posting = module1::Parameters().EnableTransactionPosting();
    mnuEnter[3]->setVisible(posting);
    mnuPost->setVisible(posting);
    mnuUnpost->setVisible(posting);
    // The report date starts at yesterday, across month ends too: a window opened on 2023-03-01
    // gets 2023-02-28.
    ReportDate = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    tbDeposit->setToolTip(QStringLiteral("Bank Deposit"));
    tbDeposit->setEnabled(true);
    if (module1::UserAccess && module1::UserAccess->CanAccess(QStringLiteral("AV"))) {
        for (QMenu *menu : {mnuEntry, mnuHospitalAR, mnuHospitalCR})
            menu->setEnabled(false);
        // The actions are disabled one by one as well as their menu, because F2, F3 and F4 belong
        // to the actions and a disabled action ignores its shortcut. The Close button and Exit
        // stay usable.
        for (QAction *a : mnuEntry->actions())
            a->setEnabled(false);
        for (QAction *a : {tbEnter, tbDeposit, tbPrint, tbPost})
            a->setEnabled(false);
    }
    ORL_ENDS;
}

void frmGeneral::mnuEnter_0_Click()
{
    ORL_PROC("frmGeneral.mnuEnter_0_Click");
    if (!journals::mayChangeBooks())
        return;
    frmListBatch list(this);
    orl::forms::ShowModal(&list);
    ORL_ENDS;
}

void frmGeneral::mnuEnter_1_Click()
{
    ORL_PROC("frmGeneral.mnuEnter_1_Click");
    if (!journals::mayChangeBooks())
        return;
    frmAPVRange range(this);
    range.ShowDialog(3);
    ORL_ENDS;
}

void frmGeneral::mnuEnter_4_Click()
{
    ORL_PROC("frmGeneral.mnuEnter_4_Click");
    if (!journals::mayChangeBooks())
        return;
    frmEntPeriod dialog(this);
    dialog.ShowDialog(3, 0, QString());
    ORL_ENDS;
}

void frmGeneral::mnuPost_Click()
{
    ORL_PROC("frmGeneral.mnuPost_Click");
    if (!journals::mayChangeBooks())
        return;
    frmChecklistBatch::PostBatches(this);
    ORL_ENDS;
}

void frmGeneral::mnuUnpost_Click()
{
    ORL_PROC("frmGeneral.mnuUnpost_Click");
    if (!journals::mayChangeBooks())
        return;
    QString period;
    frmSelectPeriod dialog(this);
    // A false result leaves without a message; otherwise period holds the month chosen.
    if (!dialog.ShowDialog(period))
        return;
    // A closed month is refused as a whole here, before the checklist is opened.
    if (module1::IsBookOpen(module1::BookCode, period))
        frmChecklistBatch::UnpostBatches(period, this);
    else
        orl::forms::MsgBox(QStringLiteral("Book is already closed."), orl::forms::OKOnly, orl::forms::Icon::Information);
    ORL_ENDS;
}

void frmGeneral::Toolbar1_ButtonClick(const QString &key)
{
    // Keys are compared in upper case, so the stored "enter" matches ENTER. "post" leads to Close
    // Period, not to mnuPost_Click, and an unknown key does nothing.
    const QString k = key.toUpper();
    if (k == u"ENTER")
        mnuEnter_0_Click();
    else if (k == u"PRINT")
        mnuEnter_1_Click();
    else if (k == u"POST")
        mnuEnter_4_Click();
    else if (k == u"DEPOSIT") {
        // The deposit window is a later level's: it asks its own date.
        if (journals::mayChangeBooks())
            orl::forms::openWindow(QStringLiteral("frmDepositBatch"), this);
    }
    else if (k == u"CLOSE")
        close();
}

// Enter moves the focus on as Tab would and is not handed to the base class. It arrives here only
// when the focused child did not use it.
void frmGeneral::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Hands the static definition to the registry, which opens windows by name.
void orl_register_books_frmGeneral()
{
    orl::forms::registerWindow(frmGeneralWindow);
}
