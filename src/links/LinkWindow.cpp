#include "links/LinkWindow.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "links/CodeField.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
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

// The trail names the concrete window ("in Orlanbrooke.frmBuildInvLocation.UpdateList").
#define LW_PROC(proc)                                                       \
    const QByteArray lw_loc_ = QByteArray(shape_.name) + "." + (proc);      \
    static constexpr int lw_base_ = __LINE__;                               \
    try {
#define LW_RAISES                                                          \
    }                                                                      \
    catch (const ::orl::forms::ProgramEnded &) { throw; }                  \
    catch (...) { ::orl::trail::raise(lw_loc_.constData(), __FILE__, lw_base_); }
#define LW_ENDS                                                            \
    }                                                                      \
    catch (const ::orl::forms::ProgramEnded &) { throw; }                  \
    catch (...) { ::orl::trail::showAndEnd(lw_loc_.constData(), __FILE__, lw_base_); return; }
#define LW_RETURNS                                                         \
    }                                                                      \
    catch (const ::orl::forms::ProgramEnded &) { throw; }                  \
    catch (...) { ::orl::trail::showAndReturn(lw_loc_.constData(), __FILE__, lw_base_); return; }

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
    auto *editButtons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdSave->setObjectName(QStringLiteral("cmdOpt0"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdOpt1"));
    editButtons->addStretch();
    editButtons->addWidget(cmdSave);
    editButtons->addWidget(cmdCancel);
    editLayout->addLayout(editButtons);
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

    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Leaving an entry without keeping it checks nothing.
    orl::forms::setCausesValidation(cmdCancel, false);
    orl::forms::setCausesValidation(cmdOption[0], false);
    orl::forms::downMovesNext(txtSearch);
    lvwList->installEventFilter(this);

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { close(); });
    connect(cmdOption[3], &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] { showEdit(); });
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
    LW_PROC("Form_Load");
    std::vector<std::pair<QString, int>> columns;
    for (const Column &c : shape_.columns)
        columns.emplace_back(c.caption, c.twips);
    lvwList->setColumns(columns);
    tabAcct->setCurrentIndex(0);
    cmdSave->setEnabled(false);
    UpdateList();
    lvwList->sortBy(0, false);
    LW_ENDS;
}

void LinkWindow::UpdateList()
{
    LW_PROC("UpdateList");
    lvwList->clear();
    fillList();
    lvwList->applySort();
    LW_RAISES;
}

void LinkWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (shape_.escCloses && cmdOption[0]->isEnabled())
            cmdOption[0]->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

bool LinkWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvwList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showEdit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LinkWindow::showEdit()
{
    if (tabAcct->currentIndex() == 1)
        tabAcct_Click(1);
    else
        tabAcct->setCurrentIndex(1);
}

void LinkWindow::txtSearch_Change()
{
    LW_PROC("txtSearch_Change");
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
    LW_ENDS;
}

void LinkWindow::tabAcct_Click(int index)
{
    LW_PROC("tabAcct_Click");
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
    LW_ENDS;
}

void LinkWindow::cmdSave_Click()
{
    LW_PROC("cmdOpt0_Click");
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
    LW_ENDS;
}

bool LinkWindow::Save_Routine()
{
    LW_PROC("Save_Routine");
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
    LW_RAISES;
    return false;
}

void LinkWindow::cmdCancel_Click()
{
    LW_PROC("cmdOpt1_Click");
    UpdateList();
    tabAcct->setCurrentIndex(0);
    LW_ENDS;
}

void LinkWindow::cmdPrint_Click()
{
    LW_PROC("cmdOption_Click");
    if (shape_.print != Print::Report || !orl::forms::validateFocusedFor(cmdOption[3]))
        return;
    module1::OpenMainReport(module1::ReportPath(shape_.report), {0});
    module1::ShowReportViewer(true, QString(), false, QString(), QString(), 100, false, QString());
    LW_RETURNS;
}
