/*
 * Builds the common shell of a list-and-entry dialog and routes its signals to handlers that the
 * derived window implements. The constructor makes the list page and an edit page that is not yet
 * in the tabs; the derived window adds its fields through editLayout() and then calls
 * finishFrame(), which creates the buttons, shows the edit page and makes the connections. Header
 * clicks are handled here and go to the MasterList, while the other connected signals end in the
 * pure virtual functions. Code lookups go through the one list column chosen in Frame.
 */
#include "masters/ListEditFrame.h"

#include "masters/ListWindow.h"
#include "masters/MasterList.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Keeps the pointer frame.name, not a copy of the text, so the name must outlive the window; a
// string literal does. The buttons are still null when this returns.
ListEditFrame::ListEditFrame(const Frame &frame, QWidget *parent)
    : QDialog(parent), frameName_(frame.name), codeColumn_(frame.codeColumn)
{
    setObjectName(QString::fromLatin1(frame.name));
    setWindowTitle(frame.caption);
    if (frame.hospitalLook)
        setFont(QFont(QStringLiteral("Segoe UI"), 9));
    top_ = new QHBoxLayout(this);
    main_ = new QVBoxLayout;
    top_->addLayout(main_, 1);

    lblTitle = new QLabel(frame.heading);
    lblTitle->setObjectName(frame.headingName);
    if (frame.hospitalLook) {
        QFont heading(QStringLiteral("Calibri"), 14);
        heading.setBold(true);
        lblTitle->setFont(heading);
    } else {
        lblTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    }
    main_->addWidget(lblTitle);

    tabAcct = new QTabWidget;
    tabAcct->setObjectName(QStringLiteral("tabAcct"));
    main_->addWidget(tabAcct, 1);

    auto *listPage = new QWidget;
    auto *listLayout = new QVBoxLayout(listPage);
    searchRow_ = new QHBoxLayout;
    lblSearch = new QLabel(frame.searchLabel);
    searchRow_->addWidget(lblSearch);
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow_->addWidget(txtSearch, 1);
    listLayout->addLayout(searchRow_);
    lvwList = new MasterList(frame.sorted);
    listLayout->addWidget(lvwList, 1);
    if (frame.legend) {
        fraLegend = MasterList::legend();
        listLayout->addWidget(fraLegend);
    }
    tabAcct->addTab(listPage, frame.listTab);

    // The edit page stays outside the tab widget until finishFrame() adds it, which makes the list
    // tab 0 and the edit tab 1.
    editPage_ = new QWidget;
    editLayout_ = new QVBoxLayout(editPage_);
}

void ListEditFrame::finishFrame(const QString &editTab, const QString &saveName, const QString &cancelName,
                                QBoxLayout *buttons, const std::vector<int> &order, bool wideButtons)
{
    auto *editButtons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdSave->setObjectName(saveName);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmdCancel->setObjectName(cancelName);
    editButtons->addStretch();
    editButtons->addWidget(cmdSave);
    editButtons->addWidget(cmdCancel);
    editLayout_->addLayout(editButtons);
    editLayout_->addStretch();
    tabAcct->addTab(editPage_, editTab);

    const char *captions[] = {"&Close", "&Add", "&Delete", "&Print", "&Help"};
    // Each number in `order` indexes both captions and cmdOption, so it must lie in 0 to 4. With
    // {1, 2, 0} the layout gets Add, Delete, Close, and cmdOption[3] and cmdOption[4] stay null.
    for (int i : order) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]));
        b->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        if (wideButtons)
            b->setMinimumWidth(orl::forms::tx(1200));
        buttons->addWidget(b);
        cmdOption[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    buttons->addStretch();
    // Runs after the edit page and the option buttons are in place, because settleButtons() finds
    // only buttons that are already children of the window. Delete and Print are not passed, so
    // their validation setting is left alone.
    masters::settleButtons(this, {cmdCancel, cmdOption[0], cmdOption[1], cmdOption[4]});
    orl::forms::downMovesNext(txtSearch);

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Connected only after both tabs exist, so adding them does not call tabAcct_Click() while the
    // window is still being built.
    connect(tabAcct, &QTabWidget::currentChanged, this, [this](int i) { tabAcct_Click(i); });
    connect(lvwList->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwList_ColumnClick(c); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
}

void ListEditFrame::setListColumns(const std::vector<std::pair<QString, int>> &columns)
{
    lvwList->setColumns(columns);
}

// Needs finishFrame() first, since Save, Cancel and the option buttons are created there. Buttons
// the window left out are skipped, so `buttons` may name them.
void ListEditFrame::setFrameTabOrder(std::vector<QWidget *> order, const std::vector<int> &buttons)
{
    order.push_back(cmdSave);
    order.push_back(cmdCancel);
    for (int i : buttons)
        if (cmdOption[i])
            order.push_back(cmdOption[i]);
    // Qt takes the tab order in pairs, so the vector is linked neighbour by neighbour: fields A
    // and B with buttons {1, 0} give A, B, Save, Cancel, Add, Close.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ListEditFrame::frameKey(QKeyEvent *e, QPushButton *close)
{
    // A key that is taken never reaches QDialog, whose own handling would reject the dialog on Esc
    // even while `close` is disabled.
    if (!masters::listWindowKey(e, close))
        QDialog::keyPressEvent(e);
}

QString ListEditFrame::currentCode() const
{
    // The code is read from the row's text, so it is exactly what the list shows in codeColumn_,
    // even if that column is hidden.
    QTreeWidgetItem *row = lvwList->selectedRow();
    return row ? row->text(codeColumn_) : QString();
}

bool ListEditFrame::selectCode(const QString &code)
{
    return lvwList->selectText(codeColumn_, code);
}

int ListEditFrame::sortColumn() const
{
    return lvwList->sortColumn();
}

bool ListEditFrame::sortDescending() const
{
    return lvwList->sortDescending();
}

void ListEditFrame::lvwList_ColumnClick(int column)
{
    ORL_LIST_PROC(frameName_, "lvwList_ColumnClick");
    lvwList->flipSortTo(column);
    ORL_LIST_ENDS;
}
