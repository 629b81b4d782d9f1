/*
 * Builds the accounting program's main window (book buttons, menus, MDI area and status panels)
 * and opens the other windows by name. The constructor only makes the widgets; the first show runs
 * MDIForm_Load, which reads the parameters, applies the user's rights and then shows or hides
 * items by setting. Book commands pass through openBook, which leaves the chosen book in module1's
 * globals before its window opens, while most maintenance items come from one table and pass
 * through openItem. Menu items are found again by object name, so the names in the tables must
 * agree. Closing the window also closes the database connection.
 */
#include "core/frmMain.h"
#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/frmPassword.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/login/clsCurrentUser.h"
#include "core/clsParameters.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

using orl::forms::twipsToPixelsX;
using orl::forms::twipsToPixelsY;

// The books of the button strip and the "&Books" menu.
struct frmMain::Book {
    // openBook copies these four into module1's Book globals; header and detail are the names of
    // the book's two tables.
    const char *code, *title, *header, *detail;
    // Points at the module1 period itself, which openBook reads when the book is opened. It is
    // dereferenced without a check, so it may not be null.
    QString *period;
    const char *window, *log;
};

// One item of the "&File Maintenance" menu or its "Hospital Links" submenu.
struct frmMain::Item {
    // The name becomes the action's object name, by which menuItem finds it. Three names make no
    // action but steer buildMenus: "-" is a separator, "mnuLink" opens the submenu and
    // "mnuLinkEnd" leaves it. A null name ends the table.
    const char *name, *caption, *window;
    const char *log;
    const char *access;  // the right that enables it, or nullptr
    bool hidden;         // hidden until a setting shows it
};

namespace {
// Declared ahead because the table stands at the end of the file, while buildMenus and
// SetUserAccess walk it earlier.
const frmMain::Item *fileItems();
} // namespace

frmCenter::frmCenter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCenter"));
    lblCompany = new QLabel(this);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    lblCompany->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSizeF(15.75);
    f.setBold(true);
    lblCompany->setFont(f);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCompany);
}

void frmCenter::place()
{
    // Inside the MDI area the parent is the sub window, so that is what gets moved, and its own
    // parent gives the width to centre in. An area 1000 wide and a frame 600 wide give x = 200.
    // The height comes from the screen: 1080 high with a frame of 100 gives 540 - 100 - 120 = 320,
    // and a negative result becomes 0. Without a screen, 768 is assumed.
    QWidget *frame = parentWidget() ? parentWidget() : this;
    QWidget *area = frame->parentWidget();
    const int width = area ? area->width() : frame->width();
    const int screenHeight = screen() ? screen()->geometry().height() : 768;
    frame->move((width - frame->width()) / 2, qMax(0, screenHeight / 2 - frame->height() - 120));
}

bool frmCenter::event(QEvent *e)
{
    // The position is worked out anew on each of these events, so a main window resized in between
    // gets its centre right at the next activation.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        place();
    return QWidget::event(e);
}

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    // Closing deletes the object, so a frmMain has to be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    lblCompany = new QLabel(central);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSizeF(15.75);
    lblCompany->setFont(f);
    lblCompany->setContentsMargins(12, 4, 12, 4);
    layout->addWidget(lblCompany);

    picPicture2 = new QWidget(central);
    picPicture2->setObjectName(QStringLiteral("picPicture2"));
    picPicture2->setFocusPolicy(Qt::StrongFocus);
    // The 375 twips of a button plus 30 above and 30 below, matching the top offset of 30 used for
    // the buttons.
    picPicture2->setFixedHeight(twipsToPixelsY(375 + 60));
    struct B { QPushButton **button; const char *name, *caption; };
    // Each row carries the address of a member pointer, which the loop fills. The order of the
    // rows is the order on the strip, from left to right.
    const B buttons[] = {{&cmdAP, "cmdAP", "A/P"}, {&cmdCDB, "cmdCDB", "CDB"}, {&cmdAR, "cmdAR", "A/R"},
                         {&cmdCRB, "cmdCRB", "CRB"}, {&cmdJV, "cmdJV", "JV"}, {&cmdHospital, "cmdHospital", "Hospital"},
                         {&cmdGL, "cmdGL", "GL"}, {&cmdQuit, "cmdQuit", "E&xit"}};
    int i = 0;
    // Button i starts at 30 + 1485 * i twips: A/P at 30, A/R (i = 2) at 3000 and Exit (i = 7) at
    // 10425. A row put in the middle moves all those after it.
    for (const B &b : buttons) {
        *b.button = new QPushButton(QString::fromUtf8(b.caption), picPicture2);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setGeometry(twipsToPixelsX(30 + 1485 * i), twipsToPixelsY(30), twipsToPixelsX(1485),
                                 twipsToPixelsY(375));
        ++i;
    }
    orl::forms::enterMovesNext(picPicture2);
    // The filter answers an apostrophe with a null QChar and any other character with its upper
    // case.
    orl::forms::setKeyFilter(picPicture2, [](QChar c) { return c == u'\'' ? QChar() : c.toUpper(); });
    layout->addWidget(picPicture2);

    mdi_ = new QMdiArea(central);
    mdi_->setBackground(QColor(0x5a, 0x6e, 0x8c));
    // A click on the empty background goes to the viewport, not to the QMdiArea itself, so the
    // filter has to sit there for eventFilter to see it.
    mdi_->viewport()->installEventFilter(this);
    layout->addWidget(mdi_, 1);
    // A book's own keys (its menus' access keys, its F2...) win over the
    // books menu's and the button strip's while the book is the active window.
    orl::forms::letActiveChildKeysWin(this);
    setCentralWidget(central);

    // The reference lets the loop store each new label in panels_ itself; MDIForm_Load fills in
    // the texts later.
    for (QLabel *&p : panels_) {
        p = new QLabel(this);
        p->setMinimumWidth(twipsToPixelsX(2500));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(p);
    }
    // Has to be done before the window is first shown: SetUserAccess looks up several of these
    // actions by name and uses the result without a null check.
    buildMenus();

    connect(cmdAP, &QPushButton::clicked, this, [this] { cmdAP_Click(); });
    connect(cmdCDB, &QPushButton::clicked, this, [this] { cmdCDB_Click(); });
    connect(cmdAR, &QPushButton::clicked, this, [this] { cmdAR_Click(); });
    connect(cmdCRB, &QPushButton::clicked, this, [this] { cmdCRB_Click(); });
    connect(cmdJV, &QPushButton::clicked, this, [this] { cmdJV_Click(); });
    connect(cmdGL, &QPushButton::clicked, this, [this] { cmdGL_Click(); });
    connect(cmdHospital, &QPushButton::clicked, this, [this] { cmdHospital_Click(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
    resize(1180, 760);
}

frmMain::~frmMain() = default;

QIcon frmMain::ProgramIcon()
{
    // The resource lives in a static library: its registration is pulled in
    // by name, or the linker leaves it out.
    Q_INIT_RESOURCE(core);
    return QIcon(QStringLiteral(":/orlanbrooke/icon.png"));
}

QAction *frmMain::menuItem(const QString &name) const
{
    // Only what was put in actions_ can be found, which leaves out separators and the Hospital
    // Links submenu. The first match wins, so a name must not be used twice.
    for (QAction *a : actions_)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QAction *frmMain::addItem(QMenu *menu, const Item &item)
{
    QAction *a = menu->addAction(QString::fromUtf8(item.caption));
    a->setObjectName(QString::fromLatin1(item.name));
    a->setVisible(!item.hidden);
    actions_.push_back(a);
    return a;
}

void frmMain::buildMenus()
{
    mnuBooks = menuBar()->addMenu(QStringLiteral("&Books"));
    mnuBooks->setObjectName(QStringLiteral("mnuBooks"));
    struct M { const char *name, *caption; Qt::Key key; void (frmMain::*handler)(); };
    // A row with a null name is a separator. Key_unknown means that the item gets no shortcut.
    const M books[] = {{"mnuAP", "Accounts &Payable Book", Qt::Key_F2, &frmMain::cmdAP_Click},
                       {"mnuCDB", "Cash &Disbursement Book", Qt::Key_F3, &frmMain::cmdCDB_Click},
                       {"mnuCRB", "&Cash Receipts Book", Qt::Key_F4, &frmMain::cmdCRB_Click},
                       {"mnuAR", "Accounts &Receivable Book", Qt::Key_F5, &frmMain::cmdAR_Click},
                       {"mnuJV", "&Journal Voucher Book", Qt::Key_F6, &frmMain::cmdJV_Click},
                       {"mnuHU", "Hospital Uploads", Qt::Key_F7, &frmMain::mnuHU_Click},
                       {nullptr, nullptr, Qt::Key_unknown, nullptr},
                       {"mnuGL", "&General Ledger", Qt::Key_F8, &frmMain::cmdGL_Click},
                       {nullptr, nullptr, Qt::Key_unknown, nullptr},
                       {"mnuQuit", "&Exit", Qt::Key_unknown, &frmMain::cmdQuit_Click}};
    for (const M &m : books) {
        if (!m.name) {
            mnuBooks->addSeparator();
            continue;
        }
        QAction *a = mnuBooks->addAction(QString::fromUtf8(m.caption));
        a->setObjectName(QString::fromLatin1(m.name));
        if (m.key != Qt::Key_unknown)
            a->setShortcut(QKeySequence(m.key));
        // Copied so that the lambda holds its own value: the books array is local and is gone by
        // the time the item is clicked.
        const auto handler = m.handler;
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        actions_.push_back(a);
    }

    mnuFile = menuBar()->addMenu(QStringLiteral("&File Maintenance"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // The table is flat, and target says which menu the next row goes to. The "mnuLink" row turns
    // it to the submenu and "mnuLinkEnd" turns it back, so rows between the two land under
    // Hospital Links.
    QMenu *target = mnuFile;
    for (const Item *it = fileItems(); it->name; ++it) {
        const QString name = QString::fromLatin1(it->name);
        if (name == QStringLiteral("-")) {
            target->addSeparator();
            continue;
        }
        if (name == QStringLiteral("mnuLink")) {
            mnuLink = mnuFile->addMenu(QString::fromUtf8(it->caption));
            mnuLink->setObjectName(name);
            target = mnuLink;
            continue;
        }
        if (name == QStringLiteral("mnuLinkEnd")) {
            target = mnuFile;
            continue;
        }
        QAction *a = addItem(target, *it);
        // A copy for the lambda below to keep; its pointers lead to string literals, which last as
        // long as the program.
        const Item item = *it;
        // These four need more than opening the table's window: a password, a choice between two
        // windows, or a log entry written first. The rest share openItem.
        if (name == QStringLiteral("mnuFileSettings"))
            connect(a, &QAction::triggered, this, [this] { mnuFileSettings_Click(); });
        else if (name == QStringLiteral("mnuUserSettings"))
            connect(a, &QAction::triggered, this, [this] { mnuUserSettings_Click(); });
        else if (name == QStringLiteral("mnuUserLogs"))
            connect(a, &QAction::triggered, this, [this] { mnuUserLogs_Click(); });
        else if (name == QStringLiteral("mnuBuildFixedAssetCategory"))
            connect(a, &QAction::triggered, this, [this] { mnuBuildFixedAssetCategory_Click(); });
        else
            connect(a, &QAction::triggered, this, [this, item] { openItem(item); });
    }
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event again whenever the window is hidden and shown, and the load must not
    // add a second centre window or log the login twice.
    if (!loaded_) {
        loaded_ = true;
        MDIForm_Load();
    }
}

void frmMain::MDIForm_Load()
{
    ORL_PROC("frmMain.MDIForm_Load");
    // Comes first because applySettings, further down, reads these parameters.
    module1::Parameters().LoadParameters(module1::Client);
    center_ = new frmCenter;
    center_->lblCompany->setText(module1::Company);
    // Created without a parent above; addSubWindow wraps it in a sub window that owns it, and that
    // wrapper is the frame which frmCenter::place moves.
    QMdiSubWindow *sub = mdi_->addSubWindow(center_, Qt::FramelessWindowHint);
    sub->resize(twipsToPixelsX(9000), twipsToPixelsY(1500));
    sub->show();
    center_->place();
    const QString version = module1::VersionText();
    setWindowTitle(QStringLiteral("VONMIR Accounting Version: ") + version);
    for (QLabel *p : panels_)
        p->setMinimumWidth(twipsToPixelsX(2500));
    panels_[0]->setText(module1::ProperCase(module1::CurrentUser ? module1::CurrentUser->EmployeeName() : QString()));
    panels_[1]->setText(module1::ServerName);
    panels_[2]->setText(QStringLiteral("ACCOUNTING"));
    panels_[3]->setText(version);
    // The rights pass sets what is enabled and applySettings sets what is visible, so an item can
    // be in view and still greyed.
    SetUserAccess();
    applySettings();
    module1::SaveUserLog(QStringLiteral("User Login | Brenvale"));
    ORL_ENDS;
}

void frmMain::applySettings()
{
    clsParameters &p = module1::Parameters();
    // A name without an action is passed over silently, so a misspelt one here shows up only as an
    // item that ignores its setting.
    auto show = [this](const char *name, bool visible) {
        if (QAction *a = menuItem(QString::fromLatin1(name)))
            a->setVisible(visible);
    };
    show("mnuFileDept", p.EnableFileDept(module1::Client));
    show("mnuFilePayable", p.EnablePayableTypeEntryInAP());
    show("mnuFileTerms", p.EnableTermsEntryInAP());
    // Compared in upper case, so "Fiscal" and "fiscal" both bring up the item.
    show("mnuFiscalYears", module1::YearType.toUpper() == QStringLiteral("FISCAL"));
    if (QAction *cards = menuItem(QStringLiteral("mnuLinkCards"))) {
        // Held off for the whole run: the rights pass runs again after User
        // Settings and must not bring the item back.
        if (!module1::TableExists(*module1::Connection, QStringLiteral("CardLink"))) {
            heldOff_.insert(cards);
            // heldOff_ takes effect only in a rights pass, and MDIForm_Load has already run one by
            // now, so the item is also disabled directly.
            cards->setEnabled(false);
        }
    }
    lblCompany->setText(module1::Company);
    show("mnuBuildFixedAssetDepartment", true);
    // The two inventory items are never in view together. By classification, the first shows and
    // the second hides; by neither classification nor location, only the second shows; by location
    // alone, both are hidden.
    show("mnuLinkInvClassification", p.IsInventoryBasedOnClassification());
    show("mnuLinkInvClassificationLocation", !p.IsInventoryBasedOnLocation() && !p.IsInventoryBasedOnClassification());
    show("mnuModeOfPayment", p.EnableModeOfPayment(module1::Client));
    // This setting and the next are text, not flags: "True" in any letter case shows the item, and
    // other text such as "1" or "Yes" hides it.
    show("mnuFileEquity", p.EnableBuildEquity().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
    show("mnuPCmaitenance", p.EnableBuildPC().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
}

namespace {
// A command is offered only when its window is part of this program.
bool available(const char *window)
{
    // No window name means there is nothing to look for, so the command counts as available.
    return !window || orl::forms::hasWindow(QString::fromLatin1(window));
}
} // namespace

void frmMain::SetUserAccess()
{
    ORL_PROC("frmMain.SetUserAccess");
    // Dereferenced at once, so module1::UserAccess must be set before the main window is first
    // shown. The pass works out each state afresh and can be repeated whenever the rights change.
    clsUserAccess &ua = *module1::UserAccess;
    struct R { const char *item; const char *access; const char *window; };
    // The second column is the id of the right, which is not always the book code: cash
    // disbursements are tested as "CDB" but opened with the code "CD". A disabled action ignores
    // its function key too, so F3 does nothing without that right.
    const R menus[] = {{"mnuAP", "AP", "frmAP"},     {"mnuCDB", "CDB", "frmCDB"},    {"mnuAR", "AR", "frmGeneral"},
                       {"mnuCRB", "CRB", "frmGeneral"}, {"mnuJV", "JV", "frmGeneral"}, {"mnuGL", "GL", "frmGL"}};
    for (const R &r : menus)
        menuItem(QString::fromLatin1(r.item))->setEnabled(ua.CanAccess(QString::fromLatin1(r.access)) && available(r.window));
    struct C { QPushButton *button; const char *access; const char *window; };
    // The same six rights and windows as in the menu table above; the two have to be kept alike,
    // or a button and its menu item would disagree.
    const C buttons[] = {{cmdAP, "AP", "frmAP"},      {cmdCDB, "CDB", "frmCDB"}, {cmdAR, "AR", "frmGeneral"},
                         {cmdCRB, "CRB", "frmGeneral"}, {cmdJV, "JV", "frmGeneral"}, {cmdGL, "GL", "frmGL"}};
    for (const C &c : buttons)
        c.button->setEnabled(ua.CanAccess(QString::fromLatin1(c.access)) && available(c.window));
    for (const Item *it = fileItems(); it->name; ++it) {
        QAction *a = menuItem(QString::fromLatin1(it->name));
        // Separators and the submenu's two marker rows have no action of their own.
        if (!a)
            continue;
        // A null access leaves the item open to any user. Cards is such an item: its right is
        // always true, yet it stays disabled when applySettings has put it in heldOff_.
        const bool right = !it->access || ua.CanAccess(QString::fromLatin1(it->access));
        a->setEnabled(right && available(it->window) && !heldOff_.contains(a));
    }
    cmdHospital->setEnabled(ua.CanAccess(QStringLiteral("HLINK")) && available("frmDataImport"));
    // F7 does what the button does, so it is offered when the button is.
    menuItem(QStringLiteral("mnuHU"))->setEnabled(cmdHospital->isEnabled());
    QAction *logs = menuItem(QStringLiteral("mnuUserLogs"));
    logs->setEnabled(ua.CanAccess(QStringLiteral("UL")) && available("UserLogsReport"));
    // Unlike the other items, this one disappears without its right. With the right but without
    // the window it stays in view, greyed by the line before.
    logs->setVisible(ua.CanAccess(QStringLiteral("UL")));
    ORL_ENDS;
}

void frmMain::focusStrip()
{
    // The strip can take the focus only because the constructor gave it a focus policy; a plain
    // QWidget has none.
    picPicture2->setFocus(Qt::OtherFocusReason);
}

void frmMain::openBook(const Book &book)
{
    // The globals are set before the window opens, since openWindow is given only a name and the
    // main window and nothing about the book.
    module1::BookCode = QString::fromLatin1(book.code);
    module1::BookTitle = QString::fromLatin1(book.title);
    module1::BookHeaderTable = QString::fromLatin1(book.header);
    module1::BookDetailTable = QString::fromLatin1(book.detail);
    module1::BookPeriod = *book.period;
    focusStrip();
    const QString window = QString::fromLatin1(book.window);
    // Three books (AR, CR and JV) share frmGeneral, so it is unloaded before it is opened for the
    // next one. frmAP, frmCDB and frmGL serve one book each and are not.
    if (window == QStringLiteral("frmGeneral"))
        module1::ManualUnloadForm(window);
    orl::forms::openWindow(window, this);
    // Only the receivables book touches SelectedPeriod, and only after its window was opened; the
    // other books leave it as it was.
    if (module1::BookCode == QStringLiteral("AR"))
        module1::SelectedPeriod = module1::GLPeriod;
    module1::SaveUserLog(QString::fromLatin1(book.log));
}

void frmMain::cmdAP_Click()
{
    ORL_PROC("frmMain.cmdAP_Click");
    // Accounts payable and cash disbursements each have a period of their own; the other four
    // books are opened with GLPeriod.
    openBook({"AP", "Accounts Payable", "AP", "APDT", &module1::APPeriod, "frmAP", "Open AP"});
    ORL_ENDS;
}

void frmMain::cmdCDB_Click()
{
    ORL_PROC("frmMain.cmdCDB_Click");
    // The code is "CD" here, while the table, the window and the access right carry "CDB".
    openBook({"CD", "Cash Disbursement Book", "CDB", "CDBDT", &module1::CDBPeriod, "frmCDB", "Open CDB"});
    ORL_ENDS;
}

void frmMain::cmdAR_Click()
{
    ORL_PROC("frmMain.cmdAR_Click");
    openBook({"AR", "Accounts Receivable Book", "AR", "ARDT", &module1::GLPeriod, "frmGeneral", "Open A/R"});
    ORL_ENDS;
}

void frmMain::cmdCRB_Click()
{
    ORL_PROC("frmMain.cmdCRB_Click");
    openBook({"CR", "Cash Receipts Book", "CRB", "CRBDT", &module1::GLPeriod, "frmGeneral", "Open CRB"});
    ORL_ENDS;
}

void frmMain::cmdJV_Click()
{
    ORL_PROC("frmMain.cmdJV_Click");
    openBook({"JV", "Journal Vouchers Book", "JV", "JVDT", &module1::GLPeriod, "frmGeneral", "Open JV"});
    ORL_ENDS;
}

void frmMain::cmdGL_Click()
{
    ORL_PROC("frmMain.cmdGL_Click");
    // These table names do not follow the other books, where the detail table is the header's name
    // with DT added.
    openBook({"GL", "General Ledger", "GLBatch", "Batchdet", &module1::GLPeriod, "frmGL", "Open GL"});
    ORL_ENDS;
}

void frmMain::cmdHospital_Click()
{
    ORL_PROC("frmMain.cmdHospital_Click");
    // Hospital uploads are not a book: openBook is not used, and the Book globals keep the values
    // of the last book opened.
    focusStrip();
    orl::forms::openWindow(QStringLiteral("frmDataImport"), this);
    module1::SaveUserLog(QStringLiteral("Open Hospital Uploads"));
    ORL_ENDS;
}

void frmMain::mnuHU_Click()
{
    ORL_PROC("frmMain.mnuHU_Click");
    // The command follows the button: a disabled button means nothing happens.
    if (cmdHospital->isEnabled())
        cmdHospital_Click();
    ORL_ENDS;
}

void frmMain::cmdQuit_Click()
{
    ORL_PROC("frmMain.cmdQuit_Click");
    focusStrip();
    if (orl::forms::MsgBox(QStringLiteral("Are you sure you want to exit?"), orl::forms::YesNo,
                           orl::forms::Icon::Question, QStringLiteral("Warning")) == orl::forms::Yes) {
        // Logged before close(), because closing ends in MDIForm_Unload, which gives up the
        // database connection.
        module1::SaveUserLog(QStringLiteral("Exit | Brenvale"));
        close();
    } else {
        focusStrip();
    }
    ORL_ENDS;
}

void frmMain::openItem(const Item &item)
{
    ORL_PROC("frmMain.mnuFile_Click");
    // The log entry follows the opening, and both texts come from the table row, so a new plain
    // item needs a row there and no code here.
    orl::forms::openWindow(QString::fromLatin1(item.window), this);
    module1::SaveUserLog(QString::fromUtf8(item.log));
    ORL_ENDS;
}

void frmMain::mnuBuildFixedAssetCategory_Click()
{
    ORL_PROC("frmMain.mnuBuildFixedAssetCategory_Click");
    // Read at each click, so a changed parameter counts at once. Exactly "ACC" leads to
    // frmBuildFixedAssetCategory; any other value leads to the major category window.
    const bool byAccount = module1::Parameters().FixedAssetCodeLink() == QStringLiteral("ACC");
    orl::forms::openWindow(byAccount ? QStringLiteral("frmBuildFixedAssetCategory")
                                     : QStringLiteral("frmBuildFixedAssetMajorCategory"),
                           this);
    module1::SaveUserLog(QStringLiteral("Open File Maintenance HL > FixedAssetCategory"));
    ORL_ENDS;
}

void frmMain::mnuFileSettings_Click()
{
    ORL_PROC("frmMain.mnuFileSettings_Click");
    // Has to be set before the dialog runs: the dialog gets only its parent, and this number is
    // what tells the two password commands apart, 1 for Program Settings and 2 for User Settings.
    module1::PendingTask.task = 1;
    frmPassword dlg(this);
    const bool opened = dlg.run();
    // Logged only when the window really opened.
    if (opened)
        module1::SaveUserLog(QStringLiteral("Open Program Settings"));
    ORL_ENDS;
}

void frmMain::mnuUserSettings_Click()
{
    ORL_PROC("frmMain.mnuUserSettings_Click");
    module1::PendingTask.task = 2;
    frmPassword dlg(this);
    const bool opened = dlg.run();
    // Run whether or not the window opened, so that menus and buttons follow whatever UserAccess
    // holds now. If nothing changed, the pass gives the same states again.
    SetUserAccess();
    if (opened)
        module1::SaveUserLog(QStringLiteral("Open User Settings"));
    ORL_ENDS;
}

void frmMain::mnuUserLogs_Click()
{
    ORL_PROC("frmMain.mnuUserLogs_Click_Err");
    // Written before the report opens, the other way round from openItem, so this entry already
    // exists when the window comes up.
    module1::SaveUserLog(QStringLiteral("Open User Logs"));
    orl::forms::openWindow(QStringLiteral("UserLogsReport"), this);
    ORL_RETURNS();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mdi_->viewport() && event->type() == QEvent::MouseButtonPress)
        MDIForm_Click();
    // The press is passed on and not swallowed, so the MDI area still handles it in its usual way.
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::MDIForm_Click()
{
    ORL_PROC("frmMain.MDIForm_Click");
    focusStrip();
    ORL_ENDS;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The child windows close while the connection is still open; with the two calls swapped,
    // anything they do with the database on closing would find it gone.
    mdi_->closeAllSubWindows();
    MDIForm_Unload();
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    // Setting the pointer to null afterwards makes a second call do nothing.
    if (module1::Connection) {
        module1::Connection->Close();
        module1::Connection = nullptr;
    }
}

namespace {
// The order of the rows is the order in the menu. The last column is only the starting state:
// mnuFileEquity begins hidden, needs its setting to be seen and the right "EQ" to be enabled. For
// items with a handler of their own, such as mnuFileSettings, the window named here serves only
// the availability test in SetUserAccess. The closing null row stops both loops over the table and
// must stay last.
const frmMain::Item kFileItems[] = {
    {"mnuFileAccounts", "Chart of &Accounts", "frmBuildAcct", "Open File Maintenance | Chart of Accounts", "COA", false},
    {"mnuFileDepartment", "&Cost Centers", "frmBuildCstCtr", "Open File Maintenance | Cost Centers", "CC", false},
    {"mnuFileDept", "&Departments", "frmBuildDept", "Open File Maintenance | Department", nullptr, true},
    {"mnuFileRevenue", "&Revenue Centers", "frmBuildRevenue", "Open File Maintenance | Revenue Centers", nullptr, true},
    {"mnuFilePeriod", "&Periods", "frmPeriod", "Open File Maintenance | Periods", "PER", false},
    {"mnuFiscalYears", "&Fiscal Years", "frmFiscalYear", "Open File Maintenance | Fiscal Years", nullptr, false},
    {"mnuFileVendors", "&Vendors", "frmBuildVendors", "Open File Maintenance | Vendors", "VEND", false},
    {"mnuFileTerms", "&Terms", "frmBuildTerms", "Open File Maintenance | Terms", nullptr, false},
    {"mnuFilePayable", "&Payable Type", "frmBuildPayables", "Open File Maintenance | Payable Type", nullptr, false},
    {"mnuFileBank", "&Bank Accounts", "frmBuildBank", "Open File Maintenance | Bank Accounts", nullptr, false},
    {"mnuFileEquity", "&Equity", "frmBuildEquity", "Open File Maintenance | Equity", "EQ", true},
    {"mnuWTax", "Ta&x Account Codes", "frmTaxAccountCode", "Open Tax Account Code", nullptr, false},
    {"mnuPCmaitenance", "Petty Cash", "frmBuildPCFundings", "Open File Maintenance Petty Cash", nullptr, true},
    {"mnuModeOfPayment", "Mode of Payment", "frmBuildMOP", "Open File Maintenance | Mode of Payment", nullptr, false},
    {"-", nullptr, nullptr, nullptr, nullptr, false},
    {"mnuLink", "Hospital Links", nullptr, nullptr, nullptr, false},
    {"mnuPayroll", "Payroll Links", "frmBuildPayroll", "Open File Maintenance HL > Payroll Links", "LINK3", false},
    {"mnuLinkAR", "&A.R. Company Codes", "frmBuildCompanyClass", "Open File Maintenance HL > AR Company Codes", nullptr, false},
    {"mnuLinkRevenue", "&Revenue Codes", "frmRevenueCodes", "Open File Maintenance HL > Revenue Codes", nullptr, false},
    {"mnuLinkSupplier", "&Suppliers", "frmBuildSupplier", "Open File Maintenance HL > Suppliers", nullptr, false},
    {"mnuLinkSupplierFA", "Suppliers (Fixed Assets)", "frmBuildSupplierFA", "Open File Maintenance HL > Fixed Asset Supplier", nullptr, false},
    {"mnuFileDoctors", "D&octors", "frmBuildDoctor", "Open File Maintenance HL > Doctors", nullptr, false},
    {"mnuLinkBank", "Depository Banks", "frmBuildBankDeposit", "Open File Maintenance HL > Depository Banks", nullptr, false},
    {"mnuLinkInvLocation", "Inventory &Locations", "frmBuildInvLocation", "Open File Maintenance HL > InvLocation", nullptr, false},
    {"mnuLinkInvClassification", "Inventory Classification", "frmBuildInvClass", "Open File Maintenance HL > InvClass", "LINK7", false},
    {"mnuLinkInvClassificationLocation", "Inventory Classification/Locations", "frmBuildInvClassMatrix", "Open File Maintenance HL > InvClassMatrix", nullptr, false},
    {"mnuBuildFixedAssetDepartment", "Fixed Asset Departments", "frmBuildFixedAssetDepartment", "Open File Maintenance HL > FixedAsset Department", nullptr, false},
    {"mnuBuildFixedAssetCategory", "Fixed Asset Categories", "frmBuildFixedAssetMajorCategory", "Open File Maintenance HL > FixedAssetCategory", nullptr, false},
    {"mnuLinkChargeSlipSuffix", "Charge Slip Suffix", "frmBuildChargeSlip", "Open File Maintenance HL > Charge Slip Suffix", nullptr, false},
    {"mnuLinkCards", "Cards", "frmBuildCard", "Open File Maintenance HL > Cards", nullptr, false},
    {"mnuLinkEnd", nullptr, nullptr, nullptr, nullptr, false},
    {"-", nullptr, nullptr, nullptr, nullptr, false},
    {"mnuFileSettings", "&Program Settings", "frmHospitalInfo", "Open Program Settings", nullptr, false},
    {"mnuUserSettings", "&User Settings", "frmUserSettings", "Open User Settings", nullptr, false},
    {"-", nullptr, nullptr, nullptr, nullptr, false},
    {"mnuUserLogs", "User &Logs", "UserLogsReport", "Open User Logs", "UL", false},
    {nullptr, nullptr, nullptr, nullptr, nullptr, false},
};
const frmMain::Item *fileItems()
{
    return kFileItems;
}
} // namespace
