#include "links/LinkWindow.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "hospital/EntryTab.h"
#include "masters/ListWindow.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/CodeField.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::forms::tx;

LinkWindow::LinkWindow(Shape shape, QWidget *parent) : QDialog(parent), shape_(std::move(shape))
{
    setObjectName(QString::fromLatin1(shape_.name));
    setWindowTitle(shape_.caption);
    auto *top = new QHBoxLayout(this);
    auto *main = new QVBoxLayout;
    top->addLayout(main, 1);

    lblTitle = new QLabel(shape_.heading);
    lblTitle->setObjectName(QStringLiteral("Label4"));
    lblTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    main->addWidget(lblTitle);

    tabAcct = new QTabWidget;
    tabAcct->setObjectName(QStringLiteral("tabAcct"));
    main->addWidget(tabAcct, 1);

    auto *listPage = new QWidget;
    auto *listLayout = new QVBoxLayout(listPage);
    auto *searchRow = new QHBoxLayout;
    lblSearch = new QLabel(shape_.searchLabel);
    searchRow->addWidget(lblSearch);
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch, 1);
    listLayout->addLayout(searchRow);
    lvwList = new MasterList(true);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lvwList->setMinimumWidth(tx(7000));
    listLayout->addWidget(lvwList, 1);
    tabAcct->addTab(listPage, shape_.listTab);

    auto *editPage = new QWidget;
    auto *editLayout = new QVBoxLayout(editPage);
    fraEdit = new QGroupBox(shape_.frameCaption);
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    fields_ = new QGridLayout(fraEdit);
    fields_->setColumnStretch(1, 1);
    editLayout->addWidget(fraEdit);
    hospital::addSaveCancel(editLayout, cmdSave, cmdCancel);
    editLayout->addStretch();
    tabAcct->addTab(editPage, shape_.editTab);

    auto *buttons = new QGroupBox(QStringLiteral("Options"));
    auto *column = new QVBoxLayout(buttons);
    const std::pair<int, const char *> options[] = {{0, "&Close"}, {3, "&Print"}, {4, "&Help"}};
    for (const auto &[i, caption] : options) {
        auto *b = new QPushButton(QString::fromLatin1(caption));
        b->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        b->setMinimumWidth(tx(1200));
        column->addWidget(b);
        cmdOption[i] = b;
    }
    column->addStretch();
    top->addWidget(buttons);
    cmdOption[3]->setEnabled(shape_.print != Print::Disabled);
    cmdOption[4]->setEnabled(false);

    masters::settleButtons(this, {cmdCancel, cmdOption[0]});
    orl::forms::downMovesNext(txtSearch);
    hospital::openEntryFromList(lvwList, tabAcct, [this](int i) { tabAcct_Click(i); });

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { close(); });
    connect(cmdOption[3], &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(lvwList->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwList->flipSortTo(c); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
}

QLineEdit *LinkWindow::addBox(const QString &label, const QString &name)
{
    auto *l = new QLabel(label);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *box = new QLineEdit;
    box->setObjectName(name);
    const int r = nextRow();
    fields_->addWidget(l, r, 0);
    fields_->addWidget(box, r, 1);
    return box;
}

CodeField *LinkWindow::addCodeField(int kind, const QString &label, const QString &box, const QString &button,
                                    const QString &description)
{
    auto *f = new CodeField(static_cast<CodeField::Kind>(kind), label, box, button, description, fields_, nextRow(),
                            fraEdit);
    codeFields_.push_back(f);
    return f;
}

void LinkWindow::finishBuild(const std::vector<QWidget *> &editOrder)
{
    std::vector<QWidget *> order{txtSearch, lvwList};
    order.insert(order.end(), editOrder.begin(), editOrder.end());
    order.push_back(cmdSave);
    order.push_back(cmdCancel);
    for (int i : {0, 3, 4})
        order.push_back(cmdOption[i]);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    connect(tabAcct, &QTabWidget::currentChanged, this, [this](int i) { tabAcct_Click(i); });
    Form_Load();
}

void LinkWindow::Form_Load()
{
    ORL_LIST_PROC(shape_.name, "Form_Load");
    std::vector<std::pair<QString, int>> columns;
    for (const Column &c : shape_.columns)
        columns.emplace_back(c.caption, c.twips);
    lvwList->setColumns(columns);
    tabAcct->setCurrentIndex(0);
    cmdSave->setEnabled(false);
    UpdateList();
    lvwList->sortBy(0, false);
    ORL_LIST_ENDS;
}

void LinkWindow::UpdateList()
{
    ORL_LIST_PROC(shape_.name, "UpdateList");
    lvwList->clear();
    fillList();
    lvwList->applySort();
    ORL_LIST_RAISES;
}

void LinkWindow::keyPressEvent(QKeyEvent *e)
{
    if (!masters::listWindowKey(e, shape_.escCloses ? cmdOption[0] : nullptr))
        QDialog::keyPressEvent(e);
}

void LinkWindow::txtSearch_Change()
{
    ORL_LIST_PROC(shape_.name, "txtSearch_Change");
    const QString text = txtSearch->text().trimmed();
    if (shape_.search == Search::FirstBeginning) {
        lvwList->selectPrefix(text);
        return;
    }
    lvwList->clearSelection();
    QTreeWidgetItem *last = nullptr;
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwList->topLevelItem(i);
        const QString cell = row->text(shape_.searchColumn);
        if (!cell.isEmpty() && cell.contains(text, Qt::CaseInsensitive))
            last = row;
    }
    if (last) {
        lvwList->setCurrentItem(last);
        last->setSelected(true);
        lvwList->scrollToItem(last);
    } else {
        lvwList->setCurrentItem(nullptr);
    }
    ORL_LIST_ENDS;
}

void LinkWindow::tabAcct_Click(int index)
{
    ORL_LIST_PROC(shape_.name, "tabAcct_Click");
    if (index == 1) {
        if (QTreeWidgetItem *row = lvwList->selectedRow()) {
            openRow(row);
            loaded_ = true;
        }
        cmdSave->setEnabled(loaded_);
        cmdOption[0]->setEnabled(false);
    } else {
        txtSearch->clear();
        cmdOption[0]->setEnabled(true);
    }
    ORL_LIST_ENDS;
}

void LinkWindow::cmdSave_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdOpt0_Click");
    if (!orl::forms::validateFields(this))
        return;
    if (!loaded_)
        return;
    for (CodeField *f : codeFields_)
        if (!f->recheck())
            return;
    const QString key = editKey();
    if (!Save_Routine())
        return;
    UpdateList();
    tabAcct->setCurrentIndex(0);
    // The saved row, found by its key, whatever its name begins with.
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwList->topLevelItem(i);
        if (rowKey(row) == key) {
            lvwList->clearSelection();
            lvwList->setCurrentItem(row);
            row->setSelected(true);
            lvwList->scrollToItem(row);
            break;
        }
    }
    clearEdit();
    loaded_ = false;
    cmdSave->setEnabled(false);
    lvwList->setFocus();
    ORL_LIST_ENDS;
}

bool LinkWindow::Save_Routine()
{
    ORL_LIST_PROC(shape_.name, "Save_Routine");
    {
        orl::db::Transaction t(*module1::Connection);
        std::optional<QString> refusal = changedMeanwhile();
        // A code checked when its box was left may have gone from its file since.
        for (CodeField *f : codeFields_)
            if (!refusal && f->isShown() && !f->code().isEmpty() && !f->holdsCode(f->code()))
                refusal = QStringLiteral("'%1' (%2) is no longer on file: nothing was saved.")
                              .arg(f->code(), f->label->text().remove(u':').trimmed());
        if (refusal) {
            t.rollback();
            orl::forms::MsgBox(*refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        // The line tells of a link that is written with it, or of none.
        try {
            module1::SaveUserLog(logLine(linkExists()));
        } catch (const orl::AppError &e) {
            if (!shape_.logHasOwnBox)
                throw;
            t.rollback();
            orl::forms::MsgBox(QStringLiteral("Error: ") + e.description(), orl::forms::OKOnly,
                               orl::forms::Icon::Exclamation, shape_.logRoutine + QStringLiteral(" Error"));
            return false;
        }
        writeLink();
        t.commit();
    }
    orl::forms::MsgBox(shape_.savedMessage, orl::forms::OKOnly, orl::forms::Icon::Information);
    return true;
    ORL_LIST_RAISES;
    return false;
}

void LinkWindow::cmdCancel_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdOpt1_Click");
    UpdateList();
    tabAcct->setCurrentIndex(0);
    ORL_LIST_ENDS;
}

void LinkWindow::cmdPrint_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdOption_Click");
    if (shape_.print != Print::Report || !orl::forms::validateFocusedFor(cmdOption[3]))
        return;
    module1::OpenMainReport(module1::ReportPath(shape_.report), {0});
    module1::ShowReportViewer(true, QString(), false, QString(), QString(), 100, false, QString());
    ORL_LIST_RETURNS;
}
