#include "hospital/LinkFrame.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_windows.h"
#include "hospital/clsARCode.h"
#include "masters/ListWindow.h"
#include "masters/MasterList.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using orl::forms::tx;

namespace hospital {

LinkFrame::LinkFrame(Options options, QWidget *parent) : QDialog(parent), opt_(std::move(options))
{
    setObjectName(QString::fromLatin1(opt_.name));
    setWindowTitle(opt_.caption);
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    auto *top = new QHBoxLayout(this);
    auto *main = new QVBoxLayout;
    top->addLayout(main, 1);

    Label4 = new QLabel(opt_.heading);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont heading(QStringLiteral("Calibri"), 14);
    heading.setBold(true);
    Label4->setFont(heading);
    main->addWidget(Label4);

    tabAcct = new QTabWidget;
    tabAcct->setObjectName(QStringLiteral("tabAcct"));
    main->addWidget(tabAcct, 1);

    auto *listPage = new QWidget;
    auto *listLayout = new QVBoxLayout(listPage);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search")));
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch, 1);
    listLayout->addLayout(searchRow);
    lvwList = new MasterList(true);
    lvwList->setMinimumWidth(tx(7200));
    listLayout->addWidget(lvwList, 1);
    if (opt_.legend) {
        fraLegend = MasterList::legend();
        listLayout->addWidget(fraLegend);
    }
    tabAcct->addTab(listPage, QStringLiteral("List"));

    auto *editPage = new QWidget;
    auto *editLayout = new QVBoxLayout(editPage);
    fraFrame4 = new QGroupBox(QStringLiteral("File"));
    fraFrame4->setObjectName(QStringLiteral("fraFrame4"));
    fields_ = new QGridLayout(fraFrame4);
    fields_->setColumnStretch(3, 1);
    txtCode = new QLineEdit;
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtDescription = new QLineEdit;
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    addRowWidget(QStringLiteral("Code"), txtCode);
    addRowWidget(QStringLiteral("Description"), txtDescription);
    editLayout->addWidget(fraFrame4);
    auto *editButtons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdSave->setObjectName(opt_.saveName);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmdCancel->setObjectName(opt_.cancelName);
    editButtons->addStretch();
    editButtons->addWidget(cmdSave);
    editButtons->addWidget(cmdCancel);
    editLayout->addLayout(editButtons);
    editLayout->addStretch();
    tabAcct->addTab(editPage, opt_.editTab);

    auto *column = new QVBoxLayout;
    const char *captions[] = {"&Close", "&Add", "&Delete", "&Print", "&Help"};
    for (int i : opt_.buttons) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]));
        b->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        b->setMinimumWidth(tx(1200));
        column->addWidget(b);
        cmdOption[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
        // Delete, Print and Help have no action here.
        if (i >= 2)
            b->setEnabled(false);
    }
    column->addStretch();
    top->addLayout(column);

    masters::settleButtons(this, {cmdCancel, cmdOption[0], cmdOption[1], cmdOption[4]});

    txtCode->setEnabled(false);
    module1::LockTextBox(txtCode, true);
    orl::forms::setValidator(txtCode, [this](bool &cancel) { txtCode_Validate(cancel); });
    if (opt_.upperCaseCode)
        orl::forms::setKeyFilter(txtCode, orl::forms::upperCaseKey);
    orl::forms::enterMovesNext(txtCode);
    orl::forms::enterMovesNext(txtDescription);
    orl::forms::downMovesNext(txtSearch);
    watch(txtCode);
    watch(txtDescription);

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(tabAcct, &QTabWidget::currentChanged, this, [this](int i) { tabAcct_Click(i); });
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] { lvwList_DblClick(); });
    connect(lvwList->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwList_ColumnClick(c); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
}

void LinkFrame::addRowWidget(const QString &label, QWidget *w)
{
    auto *l = new QLabel(label);
    fields_->addWidget(l, nextRow_, 0);
    fields_->addWidget(w, nextRow_++, 1, 1, 3);
    order_.push_back(w);
}

CodeField *LinkFrame::addLinkField(const QString &label, const QString &boxName, const QString &buttonName,
                                   const QString &nameBoxName, Lookup lookup, bool buttonLooksUp, bool trimmedEmpty)
{
    auto *f = new CodeField(lookup, label, boxName, buttonName, nameBoxName, fields_, nextRow_++, this,
                            CodeField::hospitalStyle(buttonLooksUp ? CodeField::Browse::TrimmedText
                                                                   : CodeField::Browse::None,
                                                     trimmedEmpty));
    order_.push_back(f->box);
    connect(f, &CodeField::picked, this, [this] { changed_ = true; });
    watch(f->box);
    return f;
}

void LinkFrame::finishBuild()
{
    std::vector<QWidget *> order{txtSearch, lvwList};
    for (QWidget *w : order_)
        order.push_back(w);
    order.push_back(cmdSave);
    order.push_back(cmdCancel);
    for (int i : opt_.buttons)
        order.push_back(cmdOption[i]);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    ORL_LIST_PROC(opt_.name, "Form_Load");
    changed_ = false;
    std::vector<std::pair<QString, int>> columns;
    for (const Column &c : opt_.columns)
        columns.emplace_back(c.caption, c.twips);
    lvwList->setColumns(columns);
    if (cmdOption[1])
        cmdOption[1]->setEnabled(false);
    UpdateList();
    lvwList->sortBy(0, false);
    refreshSave();
    ORL_LIST_ENDS;
}

void LinkFrame::watch(QLineEdit *box)
{
    connect(box, &QLineEdit::textEdited, this, [this] { changed_ = true; });
}

void LinkFrame::watch(QCheckBox *box)
{
    connect(box, &QCheckBox::clicked, this, [this] { changed_ = true; });
}

void LinkFrame::watch(QComboBox *box)
{
    connect(box, &QComboBox::activated, this, [this] { changed_ = true; });
}

QTreeWidgetItem *LinkFrame::addRow(const QStringList &texts)
{
    QTreeWidgetItem *row = lvwList->addRow();
    for (int i = 0; i < texts.size(); ++i)
        row->setText(i, texts[i]);
    return row;
}

void LinkFrame::setGhosted(QTreeWidgetItem *row)
{
    const QColor grey(0x80, 0x80, 0x80);
    for (int i = 0; i < row->columnCount(); ++i)
        row->setForeground(i, grey);
    row->setData(0, Qt::UserRole + 2, true);
}

void LinkFrame::setActiveImage(QTreeWidgetItem *row, bool active)
{
    MasterList::setImage(row, active);
}

void LinkFrame::clearList()
{
    lvwList->clear();
}

QString LinkFrame::currentCode() const
{
    QTreeWidgetItem *row = lvwList->selectedRow();
    return row ? row->text(1) : QString();
}

bool LinkFrame::selectCode(const QString &code)
{
    return lvwList->selectText(1, code);
}

int LinkFrame::sortColumn() const
{
    return lvwList->sortColumn();
}

bool LinkFrame::sortDescending() const
{
    return lvwList->sortDescending();
}

void LinkFrame::keyPressEvent(QKeyEvent *e)
{
    // Esc presses Close while it is enabled; Enter presses no button.
    if (!masters::listWindowKey(e, cmdOption[0]))
        QDialog::keyPressEvent(e);
}

// The list comes back in the sort in force, the row shown before selected.
void LinkFrame::refillList()
{
    const QString keep = currentCode();
    UpdateList();
    lvwList->applySort();
    if (!keep.isEmpty())
        selectCode(keep);
}

// Save writes a listed row loaded into the edit tab, or a new entry.
void LinkFrame::refreshSave()
{
    cmdSave->setEnabled(loaded_ || newEntry_);
}

void LinkFrame::tabAcct_Click(int index)
{
    ORL_LIST_PROC(opt_.name, "tabAcct_Click");
    if (index == 1) {
        changed_ = false;
        if (QTreeWidgetItem *row = lvwList->selectedRow()) {
            // A listed row's code is shown, not typed.
            newEntry_ = false;
            module1::LockTextBox(txtCode, true);
            txtCode->setText(row->text(1));
            loaded_ = LoadFile();
            changed_ = false;
            if (!opt_.selectedLog.isEmpty())
                module1::SaveUserLog(opt_.selectedLog + txtCode->text());
        }
        if (cmdOption[0])
            cmdOption[0]->setEnabled(false);
        if (cmdOption[1])
            cmdOption[1]->setEnabled(true);
    } else {
        txtSearch->clear();
        if (cmdOption[0])
            cmdOption[0]->setEnabled(true);
        if (cmdOption[1])
            cmdOption[1]->setEnabled(false);
    }
    refreshSave();
    ORL_LIST_ENDS;
}

void LinkFrame::lvwList_DblClick()
{
    ORL_LIST_PROC(opt_.name, "lvwList_DblClick");
    if (opt_.doubleClickEdits)
        tabAcct->setCurrentIndex(1);
    ORL_LIST_ENDS;
}

void LinkFrame::lvwList_ColumnClick(int column)
{
    ORL_LIST_PROC(opt_.name, "lvwList_ColumnClick");
    lvwList->flipSortTo(column);
    ORL_LIST_ENDS;
}

void LinkFrame::txtSearch_Change()
{
    ORL_LIST_PROC(opt_.name, "txtSearch_Change");
    lvwList->selectPrefix(txtSearch->text());
    if (QTreeWidgetItem *row = lvwList->selectedRow())
        lvwList->scrollToItem(row);
    ORL_LIST_ENDS;
}

bool LinkFrame::codeIsARCode()
{
    clsARCode ar;
    ar.Search(txtCode->text());
    return ar.Found;
}

void LinkFrame::txtCode_Validate(bool &cancel)
{
    ORL_LIST_PROC(opt_.name, "txtCode_Validate");
    if (!opt_.refuseARCodes || !newEntry_)
        return;
    if (codeIsARCode()) {
        orl::forms::MsgBox(QStringLiteral("'") + txtCode->text() +
                               QStringLiteral("' already exists. Please select another code."),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        cancel = true;
    }
    ORL_LIST_ENDS;
}

// The steps of "&Add", also taken after a new entry has been saved.
void LinkFrame::addSteps()
{
    tabAcct->setCurrentIndex(1);
    txtCode->clear();
    txtDescription->clear();
    clearFields();
    newEntry_ = true;
    loaded_ = false;
    changed_ = false;
    if (cmdOption[1])
        cmdOption[1]->setEnabled(false);
    module1::LockTextBox(txtCode, false);
    if (opt_.newCodeIsNew) {
        // The save gives the bank its code.
        txtCode->setText(QStringLiteral("NEW"));
    } else {
        txtCode->setEnabled(true);
        txtCode->setFocus();
    }
    txtDescription->setEnabled(true);
    refreshSave();
}

void LinkFrame::cmdOption_Click(int index)
{
    ORL_LIST_PROC(opt_.name, "cmdOption_Click");
    if (index == 0) {
        close();
    } else if (index == 1) {
        if (changed_ && orl::forms::MsgBox(QStringLiteral("Changes to the previuos record will not be saved!"),
                                           orl::forms::YesNo | orl::forms::DefaultButton2,
                                           orl::forms::Icon::Exclamation, QStringLiteral("Warning")) != orl::forms::Yes)
            return;
        addSteps();
    }
    ORL_LIST_ENDS;
}

void LinkFrame::cmdSave_Click()
{
    ORL_LIST_PROC(opt_.name, "cmdOpt_Click");
    // Also when Save is reached without the focus leaving a field.
    if (!orl::forms::validateFields(this))
        return;
    if (!(loaded_ || newEntry_))
        return;
    // A new code is tested again: Save may come without the focus having
    // left the code box.
    if (newEntry_ && opt_.refuseARCodes) {
        bool refused = false;
        txtCode_Validate(refused);
        if (refused) {
            txtCode->setFocus();
            return;
        }
    }
    if (!Save_Routine())
        return;
    orl::forms::MsgBox(opt_.savedMessage, orl::forms::OKOnly, orl::forms::Icon::Information);
    if (newEntry_) {
        changed_ = false;
        addSteps();
    }
    changed_ = false;
    refillList();
    tabAcct->setCurrentIndex(0);
    newEntry_ = false;
    refreshSave();
    ORL_LIST_ENDS;
}

void LinkFrame::cmdCancel_Click()
{
    ORL_LIST_PROC(opt_.name, "cmdOpt_Click");
    if (changed_ && !txtCode->text().trimmed().isEmpty()) {
        if (orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"),
                               orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                               QStringLiteral("Warning")) != orl::forms::Yes)
            return;
        if (!opt_.cancelLog.isEmpty())
            module1::SaveUserLog(opt_.cancelLog + txtCode->text());
    }
    changed_ = false;
    loaded_ = false;
    refillList();
    tabAcct->setCurrentIndex(0);
    newEntry_ = false;
    refreshSave();
    ORL_LIST_ENDS;
}

} // namespace hospital
