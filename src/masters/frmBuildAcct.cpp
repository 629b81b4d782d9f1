/*
 * Shows the chart of accounts as a tree of fixed types, classes and database groups beside a list
 * of what belongs to one tree key. The constructor builds the widgets, the first show loads the
 * tree with UpdateListAcct, and RefreshList turns a key such as "ASC" or "G-100" into rows and
 * menu states. Edits run in modal dialogs, after which the list, and after a group dialog that
 * returns 1 also the tree, is read again. The map nodes_ finds tree items by key, while selecting_
 * keeps the window's own selection changes from counting as clicks.
 */
#include "masters/frmBuildAcct.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_logs.h"
#include "records/clsAccount.h"
#include "masters/frmBuildAcctClass.h"
#include "masters/frmBuildAcct_2.h"
#include "masters/frmBuildGLGroup_2.h"
#include "platform/forms/Input.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "reports/modReports.h"
#include "core/clsParameters.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

using orl::forms::twipsToPixelsX;
using orl::forms::twipsToPixelsY;

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kColCode = 0, kColDescription = 1, kColEntryType = 2;

// The five small images, by key: types and the special nodes, classes,
// groups, posting accounts, reporting-only accounts.
QIcon image(const QString &key)
{
    // Filled on the first call and then kept, because a QPixmap can be made only once the
    // QGuiApplication exists. A key that is not in the table gives an empty QIcon.
    static QHash<QString, QIcon> cache;
    if (cache.isEmpty()) {
        struct I { const char *key; QColor fill; bool hollow; };
        const I images[] = {{"level1", QColor(0x2e, 0x5c, 0x8a), false},
                            {"level2", QColor(0x4f, 0x8f, 0x4f), false},
                            {"level3", QColor(0xd9, 0xa4, 0x41), false},
                            {"level4", QColor(0x70, 0x70, 0x70), false},
                            {"level4m", QColor(0xb0, 0x3a, 0x2e), true}};
        for (const I &i : images) {
            QPixmap pm(16, 16);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setPen(i.fill.darker(140));
            p.setBrush(i.hollow ? QBrush(Qt::white) : QBrush(i.fill));
            // With the one-pixel pen the frame covers pixels 2 to 13 of the 16. The hollow image
            // then fills 5 to 10, which leaves a white ring two pixels wide (3-4 and 11-12) inside
            // the frame.
            p.drawRect(2, 2, 11, 11);
            if (i.hollow)
                p.fillRect(5, 5, 6, 6, i.fill);
            cache.insert(QString::fromLatin1(i.key), QIcon(pm));
        }
    }
    return cache.value(key);
}

// The fixed nodes: key, text, parent key, image.
struct FixedNode { const char *key, *text, *parent, *image; };
// Order matters: addNode looks the parent up among the nodes added so far, so "AS" must stand
// before "ASC" and "ASO". A class key is the two-letter type plus one class letter, and
// RefreshList and mnuNewGroup_Click cut it apart at those positions. "A." collects the groups for
// which no parent is found.
const FixedNode kFixedNodes[] = {
    {"AA", "All Accounts", nullptr, "level1"},
    {"AS", "ASSET", nullptr, "level1"},
    {"ASC", "CURRENT", "AS", "level2"},
    {"ASO", "NON-CURRENT", "AS", "level2"},
    {"LI", "LIABILITY", nullptr, "level1"},
    {"LIC", "CURRENT", "LI", "level2"},
    {"LIO", "NON-CURRENT", "LI", "level2"},
    {"IN", "INCOME", nullptr, "level1"},
    {"INR", "OPERATIONS / ROUTINE", "IN", "level2"},
    {"INS", "NON-OPERATIONS / SPECIAL", "IN", "level2"},
    {"INO", "OTHER", "IN", "level2"},
    {"EX", "EXPENSE", nullptr, "level1"},
    {"EXC", "GENERAL", "EX", "level2"},
    {"EXD", "DISCOUNT", "EX", "level2"},
    {"EXP", "OPERATING", "EX", "level2"},
    {"EXO", "OTHER", "EX", "level2"},
    {"EQ", "EQUITY", nullptr, "level1"},
    {"A.", "(no group specified)", nullptr, "level1"},
};

// Assets and liabilities have a current class and one other: every class
// but "C" counts as non-current.
bool isNonCurrent(const QString &type, const QString &cls)
{
    // An empty class does not count, so such a group stays directly under its type: ("AS", "X")
    // gives true, ("AS", "") and ("EX", "O") give false.
    return (type == QStringLiteral("AS") || type == QStringLiteral("LI")) && !cls.isEmpty() && cls != QStringLiteral("C");
}

// The chart lets its user add, change and delete accounts and groups; the
// registry checks its right on every opening, also from the entry windows.
const orl::forms::WindowDef frmBuildAcctWindow("frmBuildAcct", {"COA", "the Chart of Accounts"}, [](QWidget *parent) {
    if (auto *main = qobject_cast<QMainWindow *>(parent)) {
        QWidget *w = orl::forms::showMdiChild(main, QStringLiteral("frmBuildAcct"), [main] {
            auto *chart = new frmBuildAcct(main);
            // The child window is made with new and nobody here keeps the pointer, so it deletes
            // itself when closed.
            chart->setAttribute(Qt::WA_DeleteOnClose);
            return chart;
        });
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            sub->showMaximized();
        else
            w->showMaximized();
        return;
    }
    // This one lives on the stack until ShowModal is done, so it must not get the delete-on-close
    // attribute used above: it would be deleted twice.
    frmBuildAcct w(parent);
    orl::forms::ShowModal(&w);
});

} // namespace

// Builds menus, tree and list and wires their signals, but reads no data. That waits for the first
// showEvent, when the window has its final parent and can tell whether it is a child window.
frmBuildAcct::frmBuildAcct(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildAcct"));
    setWindowTitle(QStringLiteral("GL Accounts"));
    setSizeGripEnabled(false);

    // No layout manages this window. Form_Resize places the menu bar, the tree and the list by
    // hand, so a widget added here needs its place there too.
    menuBar = new QMenuBar(this);
    // As a child window of the main window its menu bar shares Alt with the
    // main window's "&Books" and "&File Maintenance": its access key must be
    // one they do not use, or Alt+F would open whichever menu has the focus.
    mnuFile = menuBar->addMenu(QStringLiteral("F&ile"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuNew = mnuFile->addMenu(QStringLiteral("New"));
    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    auto item = [this](QMenu *menu, QAction *&action, const char *name, const QString &caption, void (frmBuildAcct::*handler)()) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item(mnuNew, mnuEdit, "mnuEdit", QStringLiteral("Edit"), &frmBuildAcct::mnuEdit_Click);
    item(mnuNew, mnuNewGroup, "mnuNewGroup", QStringLiteral("New Group..."), &frmBuildAcct::mnuNewGroup_Click);
    item(mnuNew, mnuNewAccount, "mnuNewAccount", QStringLiteral("New Account..."), &frmBuildAcct::mnuNewAccount_Click);
    item(mnuFile, mnuSearch, "mnuSearch", QStringLiteral("Search"), &frmBuildAcct::mnuSearch_Click);
    item(mnuFile, mnuPrintList, "mnuPrintList", QStringLiteral("&Print Chart (List)"), &frmBuildAcct::mnuPrintList_Click);
    item(mnuFile, mnuPrint, "mnuPrint", QStringLiteral("Print Chart (by Group)"), &frmBuildAcct::mnuPrint_Click);
    item(mnuFile, mnuPrintIncome, "mnuPrintIncome", QStringLiteral("Print Chart (Income Accounts)"),
         &frmBuildAcct::mnuPrintIncome_Click);
    mnuFile->addSeparator();
    item(mnuFile, mnuClassification, "mnuClassification", QStringLiteral("Account Classification"),
         &frmBuildAcct::mnuClassification_Click);
    mnuFile->addSeparator();
    item(mnuFile, mnuExit, "mnuExit", QStringLiteral("E&xit"), &frmBuildAcct::mnuExit_Click);
    // The keys are shown in the menu but taken by the window itself (see
    // event()): as shortcuts they would clash with the main window's F2/F3
    // while the chart is one of its child windows.
    for (QAction *a : {mnuNewAccount, mnuSearch}) {
        a->setShortcut(QKeySequence(a == mnuNewAccount ? Qt::Key_F2 : Qt::Key_F3));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }

    tvwChart = new QTreeWidget(this);
    tvwChart->setObjectName(QStringLiteral("tvwChart"));
    tvwChart->setHeaderHidden(true);
    tvwChart->setColumnCount(1);
    tvwChart->setSelectionMode(QAbstractItemView::SingleSelection);
    tvwChart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwChart->setIconSize(QSize(16, 16));

    lvwChart = new QTreeWidget(this);
    lvwChart->setObjectName(QStringLiteral("lvwChart"));
    lvwChart->setColumnCount(3);
    lvwChart->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("EntryType")});
    lvwChart->setRootIsDecorated(false);
    lvwChart->setUniformRowHeights(true);
    lvwChart->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwChart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwChart->setIconSize(QSize(16, 16));
    lvwChart->setColumnWidth(kColCode, twipsToPixelsX(1440));
    lvwChart->setColumnWidth(kColDescription, twipsToPixelsX(4440));
    lvwChart->setColumnHidden(kColEntryType, true);
    // Qt's automatic sorting stays off because it would reorder rows while they are added and
    // react to the header on its own. The header must then be made clickable explicitly, or
    // sectionClicked would not reach lvwChart_ColumnClick.
    lvwChart->setSortingEnabled(false);
    lvwChart->header()->setSectionsClickable(true);
    // Mouse presses in an item view arrive at its viewport, so the filter has to sit there and not
    // on the list itself.
    lvwChart->viewport()->installEventFilter(this);

    connect(tvwChart, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *n) { tvwChart_NodeClick(n); });
    // A node chosen with the keys counts as clicked; a mouse click is taken
    // by itemClicked, and the window's own selections are no clicks at all.
    connect(tvwChart, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (selecting_ || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        const QList<QTreeWidgetItem *> sel = tvwChart->selectedItems();
        if (!sel.isEmpty())
            tvwChart_NodeClick(sel.front());
    });
    connect(lvwChart, &QTreeWidget::itemDoubleClicked, this, [this] { lvwChart_DblClick(); });
    connect(lvwChart->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwChart_ColumnClick(c); });

    resize(twipsToPixelsX(9060), twipsToPixelsY(6675) + menuBar->sizeHint().height());
}

QString frmBuildAcct::nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString frmBuildAcct::imageKey(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kImageRole).toString() : QString();
}

// ---- Events -------------------------------------------------------------------

bool frmBuildAcct::event(QEvent *e)
{
    // F2 and F3 belong to this window while the focus is in it.
    if (e->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt send the key on as an ordinary key press, which
        // keyPressEvent handles, instead of firing a shortcut. With a modifier, as in Ctrl+F2, the
        // key takes Qt's normal way.
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3) && k->modifiers() == Qt::NoModifier) {
            e->accept();
            return true;
        }
    }
    return QDialog::event(e);
}

void frmBuildAcct::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F2:
            // The key follows the menu item's state.
            if (mnuNewAccount->isEnabled())
                mnuNewAccount->trigger();
            return;
        case Qt::Key_F3:
            mnuSearch->trigger();
            return;
        // Left to QDialog, Escape would reject the dialog and so close the chart.
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The window has no Cancel or default button.
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(e);
}

bool frmBuildAcct::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lvwChart->viewport()) {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
            mnuNew->popup(static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
            // The press stops here, so a right click does not move the selection: Edit in the
            // pop-up opens the row that was already chosen.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmBuildAcct::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window can be shown again after it was hidden. Loading a second time would rebuild the
    // tree and leave two connections calling Form_Activate.
    if (shown_)
        return;
    shown_ = true;
    Form_Load();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Starting with its own frame keeps the first activation from filling the list a second
        // time. The pointer is only compared, never followed, so it may outlive the child window
        // it names.
        lastActive_ = sub;
        if (QMdiArea *area = sub->mdiArea())
            connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *now) {
                // Only a change from another child window counts: the main
                // window regaining the focus, or a dialog of this window
                // closing, leaves the chart as it is.
                if (!now)
                    return;
                // Going from the chart to another child window and back gives two calls: the first
                // records the other window, the second finds the chart active with a different
                // lastActive_ and refreshes the list.
                if (now == sub && lastActive_ != sub)
                    Form_Activate();
                lastActive_ = now;
            });
    }
    Form_Activate();
}

void frmBuildAcct::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmBuildAcct::Form_Load()
{
    ORL_PROC("frmBuildAcct.Form_Load");
    UpdateListAcct(QString());
    mnuClassification->setVisible(module1::Parameters().EnableGLAcctClass());
    ORL_ENDS;
}

// Goes back to the full list of accounts, read anew, so changes made in other windows show up. The
// node selected in the tree is left as it is.
void frmBuildAcct::Form_Activate()
{
    ORL_PROC("frmBuildAcct.Form_Activate");
    RefreshList(QStringLiteral("AA"));
    ORL_ENDS;
}

// The tree and the list follow the window: the list takes the width, both
// the height. A size too small for them is skipped.
void frmBuildAcct::Form_Resize()
{
    const int bar = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), bar);
    // In twips the tree runs from 60 to 4155 and the list starts at 4200, a gap of 45. Taking 4245
    // from the width leaves 45 free at the right edge, and taking 420 from the height leaves 360
    // below after the 60 above. At the starting width of 9060 the list is 4815 wide.
    const int height = this->height() - bar - twipsToPixelsY(420);
    const int listWidth = width() - twipsToPixelsX(4245);
    if (height <= 0 || listWidth <= 0)
        return;
    tvwChart->setGeometry(twipsToPixelsX(60), bar + twipsToPixelsY(60), twipsToPixelsX(4095), height);
    lvwChart->setGeometry(twipsToPixelsX(4200), bar + twipsToPixelsY(60), listWidth, height);
}

void frmBuildAcct::tvwChart_NodeClick(QTreeWidgetItem *node)
{
    ORL_PROC("frmBuildAcct.tvwChart_NodeClick");
    RefreshList(nodeKey(node));
    ORL_ENDS;
}

void frmBuildAcct::lvwChart_DblClick()
{
    ORL_PROC("frmBuildAcct.lvwChart_DblClick");
    EditEntry();
    ORL_ENDS;
}

// Each click flips the order, whichever column it is on; once sorted, the
// list stays sorted through every refill.
void frmBuildAcct::lvwChart_ColumnClick(int column)
{
    ORL_PROC("frmBuildAcct.lvwChart_ColumnClick");
    sortColumn_ = column;
    // The flag starts as false and is flipped before sorting, so the first click sorts downwards
    // and the second upwards, also when it is on another column.
    descending_ = !descending_;
    sorted_ = true;
    applySort();
    ORL_ENDS;
}

void frmBuildAcct::applySort()
{
    // Until a header has been clicked the rows stay as the queries gave them: groups by code, then
    // accounts by code. After that the cells are compared as text, so in ascending order "10"
    // comes before "9".
    if (!sorted_)
        return;
    lvwChart->sortItems(sortColumn_, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---- The tree -------------------------------------------------------------------

QTreeWidgetItem *frmBuildAcct::addNode(const QString &parentKey, const QString &key, const QString &text,
                                       const QString &imageKey)
{
    // The parent must already be in nodes_. For an unknown key value() gives null, and the new
    // item would be in the map but belong to no tree, so the group loops fall back to "A." before
    // they call this.
    QTreeWidgetItem *n = parentKey.isEmpty() ? new QTreeWidgetItem(tvwChart)
                                             : new QTreeWidgetItem(nodes_.value(parentKey));
    n->setText(0, text);
    n->setData(0, kKeyRole, key);
    n->setData(0, kImageRole, imageKey);
    n->setIcon(0, image(imageKey));
    nodes_.insert(key, n);
    return n;
}

// Rebuilds the tree from the fixed nodes and two passes over glgroup, then selects selectKey again
// if it still exists. The list is not touched: callers refresh it themselves, because the
// selection made here is not taken as a click.
void frmBuildAcct::UpdateListAcct(const QString &selectKey)
{
    ORL_PROC("frmBuildAcct.UpdateListAcct");
    selecting_ = true;
    // clear() deletes the items, so the pointers in nodes_ are dead from here on and the map must
    // be emptied with it. It can also change the selection, which is why selecting_ is set first.
    tvwChart->clear();
    nodes_.clear();
    for (const FixedNode &f : kFixedNodes)
        addNode(f.parent ? QString::fromLatin1(f.parent) : QString(), QString::fromLatin1(f.key),
                QString::fromLatin1(f.text), QString::fromLatin1(f.image));

    orl::db::Connection &cn = *module1::Connection;
    orl::db::Recordset rs =
        cn.Open(QStringLiteral("select * from glgroup where isnull(MainGroup, '') = '' order by GLGroup"));
    for (; !rs.eof(); rs.MoveNext()) {
        const QString code = rs.text(QStringLiteral("GLGroup"));
        if (code.isEmpty())
            continue;
        const QString type = rs.text(QStringLiteral("Type"));
        QString cls = rs.text(QStringLiteral("Class"));
        // Type plus class gives the parent's key. Type "LI" with class "X" becomes "LIO", "IN"
        // with "R" becomes "INR", and "AS" without a class stays "AS" and hangs directly under
        // ASSET. "IN" with "Z" has no node and goes under "A.".
        if (isNonCurrent(type, cls))
            cls = QStringLiteral("O");
        QString parentKey = type + cls;
        if (!NodeExists(parentKey))
            parentKey = QStringLiteral("A.");
        const QString key = QStringLiteral("G-") + code;
        if (NodeExists(key))
            continue;
        addNode(parentKey, key, u'[' + code + QStringLiteral("] ") + rs.text(QStringLiteral("Description")),
                QStringLiteral("level3"));
    }

    // Sub-groups come in a second pass because they hang under another group's node, which has to
    // exist first. Type and class play no part here; the place comes from MainGroup.
    rs = cn.Open(QStringLiteral("select * from glgroup where isnull(MainGroup, '') <> '' order by GLGroup"));
    for (; !rs.eof(); rs.MoveNext()) {
        const QString code = rs.text(QStringLiteral("GLGroup"));
        if (code.isEmpty())
            continue;
        const QString key = QStringLiteral("G-") + code;
        if (NodeExists(key))
            continue;
        QString parentKey = QStringLiteral("G-") + rs.text(QStringLiteral("MainGroup"));
        if (!NodeExists(parentKey))
            parentKey = QStringLiteral("A.");
        addNode(parentKey, key, u'[' + code + QStringLiteral("] ") + rs.text(QStringLiteral("Description")),
                QStringLiteral("level3"));
    }

    tvwChart->collapseAll();
    if (!selectKey.isEmpty() && NodeExists(selectKey))
        tvwChart->setCurrentItem(nodes_.value(selectKey));
    selecting_ = false;
    ORL_RAISES;
}

QString frmBuildAcct::selectedNodeKey() const
{
    const QList<QTreeWidgetItem *> sel = tvwChart->selectedItems();
    return sel.isEmpty() ? QString() : nodeKey(sel.front());
}

// ---- The list -------------------------------------------------------------------

void frmBuildAcct::ClearAccountList()
{
    lvwChart->clear();
}

void frmBuildAcct::addRow(const QString &code, const QString &description, const QString &entryType,
                          const QString &imageKey)
{
    auto *row = new QTreeWidgetItem(lvwChart);
    row->setText(kColCode, code);
    row->setText(kColDescription, description);
    row->setText(kColEntryType, entryType);
    row->setIcon(kColCode, image(imageKey));
    row->setData(0, kImageRole, imageKey);
}

// Fills the list and sets the two New items to match the key. It works from the key and the
// database, not from the tree, so it can list a node that is not selected. "AA" allows neither New
// item, "G-" keys allow both, and the remaining keys allow a new group only.
void frmBuildAcct::RefreshList(const QString &key)
{
    ORL_PROC("frmBuildAcct.RefreshList");
    mnuNewAccount->setEnabled(false);
    mnuNewGroup->setEnabled(true);
    ClearAccountList();
    if (key == QStringLiteral("AA")) {
        RefreshAccountList(QStringLiteral("*"));
        mnuNewGroup->setEnabled(false);
    } else if (key.startsWith(QStringLiteral("G-"))) {
        RefreshAccountList(key.mid(2));
        mnuNewAccount->setEnabled(true);
    } else if (key == QStringLiteral("A.")) {
        RefreshAccountList(QString());
    } else {
        // The class may be empty: "ASC" is split into "AS" and "C", "AS" into "AS" and "".
        RefreshGroupList(key.left(2), key.mid(2));
    }
    applySort();
    ORL_RAISES;
}

// The argument has three meanings: "*" for all accounts, empty for what has no group, otherwise
// the code of the group whose sub-groups and accounts are wanted. Groups are added before
// accounts.
void frmBuildAcct::RefreshAccountList(const QString &mainGroup)
{
    ORL_PROC("frmBuildAcct.RefreshAccountList");
    orl::db::Connection &cn = *module1::Connection;
    orl::db::Recordset rs =
        mainGroup.isEmpty()
            ? cn.Open(QStringLiteral("select * from GLGroup where isnull(MainGroup, '') <> '' and Type = '' and "
                                     "Class = '' order by GLGroup"))
            : cn.Open(QStringLiteral("select * from GLGroup where MainGroup = ? order by GLGroup"), {mainGroup});
    for (; !rs.eof(); rs.MoveNext()) {
        const QString code = rs.text(QStringLiteral("GLGroup"));
        if (!code.isEmpty())
            addRow(code, rs.text(QStringLiteral("Description")), QStringLiteral("G"), QStringLiteral("level3"));
    }

    if (mainGroup == QStringLiteral("*"))
        rs = cn.Open(QStringLiteral("select * from acctcode order by Code"));
    else if (mainGroup.isEmpty())
        rs = cn.Open(QStringLiteral("select * from acctcode where isnull(GLGroup, '') = '' order by Code"));
    else
        rs = cn.Open(QStringLiteral("select * from acctcode where GLGroup = ? order by Code"), {mainGroup});
    for (; !rs.eof(); rs.MoveNext()) {
        const QString code = rs.text(QStringLiteral("Code"));
        if (code.isEmpty())
            continue;
        // A filled Mast_Dept changes only the icon. The row is still of type "A" and opens in the
        // same account dialog.
        const bool reportingOnly = !module1::ATrim(rs.text(QStringLiteral("Mast_Dept"))).isEmpty();
        addRow(code, rs.text(QStringLiteral("Description")), QStringLiteral("A"),
               reportingOnly ? QStringLiteral("level4m") : QStringLiteral("level4"));
    }
    ORL_RAISES;
}

void frmBuildAcct::RefreshGroupList(const QString &type, const QString &cls)
{
    ORL_PROC("frmBuildAcct.RefreshGroupList");
    orl::db::Connection &cn = *module1::Connection;
    // The tree gathers several classes of assets and liabilities under one node, so "ASO" must ask
    // for Class <> 'C'. For "INO" the letter is exact and the query asks for Class = 'O'. Both
    // leave out sub-groups, which are listed under their main group.
    orl::db::Recordset rs =
        isNonCurrent(type, cls)
            ? cn.Open(QStringLiteral("select * from GLGroup where isnull(MainGroup, '') = '' and Type = ? and "
                                     "Class <> 'C' order by GLGroup"),
                      {type})
            : cn.Open(QStringLiteral("select * from GLGroup where isnull(MainGroup, '') = '' and Type = ? and "
                                     "Class = ? order by GLGroup"),
                      {type, cls});
    for (; !rs.eof(); rs.MoveNext()) {
        const QString code = rs.text(QStringLiteral("GLGroup"));
        if (!code.isEmpty())
            addRow(code, rs.text(QStringLiteral("Description")), QStringLiteral("G"), QStringLiteral("level3"));
    }
    ORL_RAISES;
}

// ---- Editing --------------------------------------------------------------------

void frmBuildAcct::EditEntry()
{
    ORL_PROC("frmBuildAcct.EditEntry");
    if (lvwChart->topLevelItemCount() == 0)
        return;
    const QList<QTreeWidgetItem *> sel = lvwChart->selectedItems();
    // Rows but none chosen: there is nothing to open.
    if (sel.isEmpty())
        return;
    // Copied as strings before a dialog opens: a changed group refills the list, which deletes the
    // rows, and sel would then hold dead pointers.
    const QString code = sel.front()->text(kColCode);
    const QString entryType = sel.front()->text(kColEntryType);
    module1::SaveUserLog(QStringLiteral("Select GL Account : ") + code);
    if (entryType == QStringLiteral("A"))
        EditAcctCode(code, QString());
    else if (entryType == QStringLiteral("G"))
        EditGLGroup(code, QString(), QString(), QString());
    // Asked again after the dialog, since EditGLGroup may have rebuilt the tree and lost the node.
    // The list is read again even when the dialog changed nothing, and with no node chosen it goes
    // back to all accounts.
    const QString key = selectedNodeKey();
    RefreshList(key.isEmpty() ? QStringLiteral("AA") : key);
    ORL_RAISES;
}

frmBuildAcct::SavedAccount frmBuildAcct::EditAcctCode(const QString &code, const QString &groupCode)
{
    ORL_PROC("frmBuildAcct.EditAcctCode");
    SavedAccount saved;
    {
        // The saved code and group are members of the dialog, so they must be copied out before
        // the block ends and destroys it. mnuNewAccount_Click passes "NEW" in place of an existing
        // code.
        frmBuildAcct_2 dialog(this);
        dialog.Code = code;
        dialog.GroupCode = groupCode;
        orl::forms::ShowModal(&dialog);
        saved = {dialog.SavedCode, dialog.SavedGroup};
    }
    module1::SaveUserLog(QStringLiteral("Selected Acct: ") + code);
    return saved;
    ORL_RAISES;
}

void frmBuildAcct::EditGLGroup(const QString &code, const QString &type, const QString &cls, const QString &mainCode)
{
    ORL_PROC("frmBuildAcct.EditGLGroup");
    int result = 0;
    {
        frmBuildGLGroup_2 dialog(this);
        result = dialog.ShowDialog(code, type, cls, mainCode);
    }
    if (result != 1)
        return;
    // The key is taken before UpdateListAcct throws the tree away, and is passed on so that the
    // same node is selected again.
    const QString key = selectedNodeKey();
    if (!key.isEmpty())
        RefreshList(key);
    UpdateListAcct(key);
    module1::SaveUserLog(QStringLiteral("Selected GL Group: ") + code);
    ORL_RAISES;
}

// Brings an account into view after a search or a save: opens the branches above its group,
// selects the group, lists it and picks the account's row. The group must be in the tree; an empty
// code gives the key "G-", for which no node is made, and the chart stays as it was.
void frmBuildAcct::OpenGroupAccount(const QString &groupCode, const QString &accountCode)
{
    ORL_PROC("frmBuildAcct.OpenGroupAccount");
    const QString key = QStringLiteral("G-") + module1::ATrim(groupCode);
    if (!NodeExists(key))
        return;
    QTreeWidgetItem *n = nodes_.value(key);
    selecting_ = true;
    for (QTreeWidgetItem *p = n->parent(); p; p = p->parent())
        p->setExpanded(true);
    tvwChart->setCurrentItem(n);
    tvwChart->scrollToItem(n);
    selecting_ = false;
    RefreshList(key);
    // The rows exist only after RefreshList, so this search comes last. If the code is not among
    // them the group is still shown, just without a chosen row.
    for (int i = 0; i < lvwChart->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwChart->topLevelItem(i);
        if (row->text(kColCode) == accountCode) {
            lvwChart->setCurrentItem(row);
            lvwChart->scrollToItem(row);
            break;
        }
    }
    ORL_RAISES;
}

// ---- Menu items -------------------------------------------------------------------

void frmBuildAcct::mnuEdit_Click()
{
    ORL_PROC("frmBuildAcct.mnuEdit_Click");
    EditEntry();
    ORL_ENDS;
}

void frmBuildAcct::mnuNewGroup_Click()
{
    ORL_PROC("frmBuildAcct.mnuNewGroup_Click");
    const QString key = selectedNodeKey();
    if (key.isEmpty())
        return;
    // Under a group the dialog gets only that group's code, as the main group. Under a fixed node
    // it gets type and class from the key: "INR" gives "IN" and "R", "EQ" gives "EQ" and an empty
    // class.
    if (key.startsWith(QStringLiteral("G-")))
        EditGLGroup(QStringLiteral("NEW"), QString(), QString(), key.mid(2));
    else
        EditGLGroup(QStringLiteral("NEW"), key.left(2), key.mid(2, 1), QString());
    ORL_ENDS;
}

void frmBuildAcct::mnuNewAccount_Click()
{
    ORL_PROC("frmBuildAcct.mnuNewAccount_Click");
    const QString key = selectedNodeKey();
    if (key.isEmpty())
        return;
    // Cutting two characters assumes a "G-" key, so that "G-100" becomes "100". RefreshList keeps
    // the menu item disabled when it lists another kind of key.
    const SavedAccount saved = EditAcctCode(QStringLiteral("NEW"), key.mid(2));
    // The new account shows at once, chosen, in the group it was saved in.
    if (!saved.code.isEmpty())
        OpenGroupAccount(saved.group, saved.code);
    ORL_ENDS;
}

void frmBuildAcct::mnuSearch_Click()
{
    ORL_PROC("frmBuildAcct.mnuSearch_Click");
    clsAccount account;
    if (account.Validate(QString(), QStringLiteral("ALL")))
        OpenGroupAccount(account.GLGroup, account.AccountCode);
    ORL_ENDS;
}

void frmBuildAcct::rptAcctCodes(bool listForm)
{
    ORL_PROC("frmBuildAcct.rptAcctCodes");
    // The flag changes only the report file; the values handed over and the viewer settings are
    // the same for both forms.
    const QString path = module1::ReportPath(listForm ? QStringLiteral("AcctCodesList.rpt") : QStringLiteral("AcctCodes.rpt"));
    module1::OpenMainReport(path, {module1::Company, module1::Address1, QStringLiteral("Acct")});
    module1::ShowReportViewer(false, QStringLiteral("Account Codes"), false, QString(), QString(), 100, false, QString());
    ORL_RAISES;
}

// A printout that cannot be made is reported and the window goes on, for
// all three forms of the chart.
void frmBuildAcct::mnuPrintList_Click()
{
    ORL_PROC("frmBuildAcct.mnuPrintList_Click");
    rptAcctCodes(true);
    ORL_RETURNS();
}

void frmBuildAcct::mnuPrint_Click()
{
    ORL_PROC("frmBuildAcct.mnuPrint_Click");
    rptAcctCodes(false);
    ORL_RETURNS();
}

void frmBuildAcct::mnuPrintIncome_Click()
{
    ORL_PROC("frmBuildAcct.mnuPrintIncome_Click");
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("AcctCodesIncome.rpt")),
                            {module1::Company, module1::Address1, QStringLiteral("Acct")});
    module1::ShowReportViewer(false, QStringLiteral("Account Codes"), false, QString(), QString(), 100, false, QString());
    ORL_RETURNS();
}

void frmBuildAcct::mnuClassification_Click()
{
    ORL_PROC("frmBuildAcct.mnuClassification_Click");
    {
        frmBuildAcctClass dialog(this);
        orl::forms::ShowModal(&dialog);
    }
    module1::SaveUserLog(QStringLiteral("Open File Maintenance | Account Classification"));
    ORL_ENDS;
}

void frmBuildAcct::mnuExit_Click()
{
    ORL_PROC("frmBuildAcct.mnuExit_Click");
    module1::SaveUserLog(QStringLiteral("Exit Chart of Accounts"));
    closeWindow();
    ORL_ENDS;
}

void frmBuildAcct::closeWindow()
{
    // As a child window the chart is closed through the frame that holds it, so the frame goes
    // too. A modal chart has no such frame and ends through done().
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        done(QDialog::Accepted);
}

void orl_register_masters_frmBuildAcct()
{
    // The window definition sits in the unnamed namespace, so other source files can reach it only
    // through this function.
    orl::forms::registerWindow(frmBuildAcctWindow);
}
