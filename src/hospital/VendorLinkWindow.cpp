#include "hospital/VendorLinkWindow.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "hospital/EntryTab.h"
#include "masters/ListWindow.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/CodeField.h"
#include "records/clsVendor.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using orl::forms::tx;

VendorLinkWindow::VendorLinkWindow(Shape shape, QWidget *parent) : QDialog(parent), shape_(std::move(shape))
{
    setObjectName(QString::fromLatin1(shape_.name));
    setWindowTitle(shape_.caption);
    auto *main = new QVBoxLayout(this);
    lblTitle = new QLabel(shape_.heading);
    lblTitle->setObjectName(QStringLiteral("Label4"));
    lblTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    main->addWidget(lblTitle);
    auto *strip = new QHBoxLayout;
    const char *captions[] = {"&Close", "&Add", "&Delete", "&Print", "&Help"};
    for (int i = 0; i < 5; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]));
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        strip->addWidget(cmdOption[i]);
    }
    strip->addStretch();
    main->addLayout(strip);

    tabAcct = new QTabWidget;
    tabAcct->setObjectName(QStringLiteral("tabAcct"));
    main->addWidget(tabAcct, 1);

    auto *listPage = new QWidget;
    auto *listLayout = new QVBoxLayout(listPage);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(shape_.searchLabel));
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch, 1);
    if (shape_.doctor) {
        fraSorting = new QGroupBox(QStringLiteral("Sorting"));
        fraSorting->setObjectName(QStringLiteral("fraSorting"));
        auto *sortRow = new QHBoxLayout(fraSorting);
        optSort[0] = new QRadioButton(QStringLiteral("Code"));
        optSort[1] = new QRadioButton(QStringLiteral("Desc"));
        for (int i = 0; i < 2; ++i) {
            optSort[i]->setObjectName(QStringLiteral("optSort_%1").arg(i));
            sortRow->addWidget(optSort[i]);
            connect(optSort[i], &QRadioButton::clicked, this, [this, i] { optSort_Click(i); });
        }
        searchRow->addWidget(fraSorting);
    }
    listLayout->addLayout(searchRow);
    lvwList = new MasterList(true);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lvwList->setMinimumWidth(tx(8000));
    listLayout->addWidget(lvwList, 1);
    tabAcct->addTab(listPage, QStringLiteral("List"));

    auto *entryPage = new QWidget;
    auto *entryLayout = new QVBoxLayout(entryPage);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    auto label = [](const QString &text) {
        auto *l = new QLabel(text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    txtCode = new QLineEdit;
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setMaximumWidth(tx(1800));
    txtDescription = new QLineEdit;
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    grid->addWidget(label(shape_.codeLabel), 0, 0);
    grid->addWidget(txtCode, 0, 1);
    grid->addWidget(label(shape_.descriptionLabel), 1, 0);
    grid->addWidget(txtDescription, 1, 1);
    vendor_ = new CodeField(CodeField::Kind::Vendor, shape_.vendorLabel, QStringLiteral("txtVendorID"),
                            QStringLiteral("cmdGLBank"), QStringLiteral("txtVendor"), grid, 2, this);
    txtVendorID = vendor_->box;
    cmdGLBank = vendor_->button;
    txtVendor = vendor_->description;
    txtVendorID->setMaximumWidth(tx(1400));
    // The tab goes from the vendor box to Save.
    cmdGLBank->setFocusPolicy(Qt::ClickFocus);
    txtVendor->setFocusPolicy(Qt::ClickFocus);
    entryLayout->addLayout(grid);
    hospital::addSaveCancel(entryLayout, cmdSave, cmdCancel);
    entryLayout->addStretch();
    tabAcct->addTab(entryPage, shape_.editTab);

    masters::settleButtons(this, {cmdCancel, cmdOption[0], cmdOption[1]});
    // Delete, Print and Help have no action.
    for (int i : {2, 3, 4})
        cmdOption[i]->setEnabled(false);
    txtCode->setEnabled(false);
    txtCode->setReadOnly(true);
    orl::forms::setKeyFilter(txtCode, orl::forms::upperCaseKey);
    for (QLineEdit *b : {txtCode, txtDescription})
        orl::forms::enterMovesNext(b);
    orl::forms::downMovesNext(txtSearch);
    orl::forms::setValidator(txtCode, [this](bool &cancel) { txtCode_Validate(cancel); });
    hospital::openEntryFromList(lvwList, tabAcct, [this](int i) { tabAcct_Click(i); });

    // What the user changes in the entry is what a Cancel or an Add would drop.
    for (QLineEdit *b : {txtCode, txtDescription, txtVendorID})
        connect(b, &QLineEdit::textEdited, this, [this] { entryChanged_ = true; });
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { close(); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(lvwList->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwList->flipSortTo(c); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });

    // The Down arrow in the search box goes to the list, then the sort options.
    std::vector<QWidget *> order{txtSearch, lvwList};
    if (fraSorting) {
        order.push_back(optSort[0]);
        order.push_back(optSort[1]);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{txtCode, txtDescription, txtVendorID, cmdSave, cmdCancel,
                                                       cmdOption[0], cmdOption[1]})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    connect(tabAcct, &QTabWidget::currentChanged, this, [this](int i) { tabAcct_Click(i); });
    Form_Load();
}

void VendorLinkWindow::Form_Load()
{
    ORL_LIST_PROC(shape_.name, "Form_Load");
    entryChanged_ = false;
    lvwList->setColumns({{QStringLiteral("Description"), shape_.wideColumn},
                         {QStringLiteral("Code"), 750},
                         {QStringLiteral("Vendor ID"), 750},
                         {QStringLiteral("Vendor"), shape_.wideColumn}});
    cmdOption[1]->setEnabled(false);
    cmdSave->setEnabled(false);
    UpdateList();
    if (optSort[1])
        optSort[1]->setChecked(true);
    lvwList->sortBy(0, false);
    ORL_LIST_ENDS;
}

void VendorLinkWindow::UpdateList()
{
    ORL_LIST_PROC(shape_.name, "UpdateList");
    lvwList->clear();
    orl::db::Recordset rs = module1::Connection->OpenForwardOnly(shape_.listProcedure);
    const QColor dimmed = palette().color(QPalette::Disabled, QPalette::Text);
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *row = lvwList->addRow();
        row->setText(0, rs.text(shape_.nameColumn));
        row->setText(1, rs.text(shape_.codeColumn));
        row->setText(2, rs.text(QStringLiteral("VendorID")));
        row->setText(3, rs.text(QStringLiteral("Company")));
        // The tick shows the code's status; it is not the user's to change.
        row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
        row->setCheckState(0, rs.text(QStringLiteral("Status")) == QStringLiteral("A") ? Qt::Checked : Qt::Unchecked);
        for (int c = 0; c < 4; ++c)
            row->setForeground(c, dimmed);
        if (shape_.doctor) {
            const QVariant active = rs.Fields(QStringLiteral("Active")).Value();
            if (!active.isNull() && !active.toBool()) {
                QFont f = row->font(0);
                f.setBold(true);
                for (int c = 0; c < 4; ++c)
                    row->setFont(c, f);
            }
        }
    }
    rs.Close();
    lvwList->applySort();
    ORL_LIST_RAISES;
}

void VendorLinkWindow::optSort_Click(int index)
{
    ORL_LIST_PROC(shape_.name, "optSort_Click");
    lvwList->sortBy(index == 0 ? 1 : 0, false);
    ORL_LIST_ENDS;
}

void VendorLinkWindow::keyPressEvent(QKeyEvent *e)
{
    // Enter and Esc press no button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void VendorLinkWindow::txtSearch_Change()
{
    ORL_LIST_PROC(shape_.name, "txtSearch_Change");
    lvwList->selectPrefix(txtSearch->text());
    ORL_LIST_ENDS;
}

void VendorLinkWindow::tabAcct_Click(int index)
{
    ORL_LIST_PROC(shape_.name, "tabAcct_Click");
    if (index == 1) {
        entryChanged_ = false;
        if (QTreeWidgetItem *row = lvwList->selectedRow()) {
            txtCode->setText(row->text(1));
            txtDescription->setText(row->text(0));
            txtVendorID->setText(row->text(2));
            LoadFile();
            entryChanged_ = false;
            loaded_ = true;
            if (!shape_.doctor)
                module1::SaveUserLog(QStringLiteral("Selected Supplier: ") + txtCode->text());
        }
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(true);
        cmdSave->setEnabled(loaded_ || entryIsNew_);
        if (fraSorting)
            fraSorting->setEnabled(false);
    } else {
        txtSearch->clear();
        cmdOption[0]->setEnabled(true);
        cmdOption[1]->setEnabled(false);
        if (fraSorting) {
            fraSorting->setEnabled(true);
            if (txtSearch->isEnabled())
                txtSearch->setFocus();
        }
    }
    ORL_LIST_ENDS;
}

void VendorLinkWindow::LoadFile()
{
    ORL_LIST_PROC(shape_.name, "LoadFile");
    if (txtVendorID->text().trimmed().isEmpty()) {
        txtVendor->clear();
        return;
    }
    clsVendor v;
    v.Search(txtVendorID->text());
    txtVendor->setText(v.Found ? v.Company : QString());
    ORL_LIST_RAISES;
}

void VendorLinkWindow::txtCode_Validate(bool &cancel)
{
    ORL_LIST_PROC(shape_.name, "txtCode_Validate");
    // A new supplier code is one no link holds yet.
    if (shape_.doctor || !entryIsNew_ || txtCode->text().isEmpty())
        return;
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(shape_.linkTable, shape_.linkColumn), {txtCode->text()});
    if (!rs.eof()) {
        orl::forms::MsgBoxNoTitle(QStringLiteral("'") + txtCode->text() +
                                      QStringLiteral("' already exists. Please select another code."),
                                  orl::forms::Icon::Exclamation);
        cancel = true;
    }
    ORL_LIST_ENDS;
}

void VendorLinkWindow::cmdAdd_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdAdd_Click");
    if (entryChanged_ &&
        orl::forms::MsgBox(QStringLiteral("Changes to the previuos record will not be saved!"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                           QStringLiteral("Warning")) != orl::forms::Yes)
        return;
    addSteps();
    ORL_LIST_ENDS;
}

void VendorLinkWindow::addSteps()
{
    tabAcct->setCurrentIndex(1);
    for (QLineEdit *b : {txtCode, txtDescription, txtVendorID, txtVendor})
        b->clear();
    entryIsNew_ = true;
    entryChanged_ = false;
    cmdOption[1]->setEnabled(false);
    cmdSave->setEnabled(true);
    txtCode->setReadOnly(false);
    txtCode->setEnabled(true);
    txtDescription->setEnabled(true);
    txtCode->setFocus();
}

void VendorLinkWindow::cmdSave_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdOpt0_Click");
    if (!orl::forms::validateFields(this))
        return;
    if (!loaded_ && !entryIsNew_)
        return;
    if (!vendor_->stands())
        return;
    if (txtCode->text().trimmed().isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Please complete the data before saving."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
        txtCode->setFocus();
        return;
    }
    if (entryIsNew_) {
        bool held = false;
        txtCode_Validate(held);
        if (held) {
            txtCode->setFocus();
            return;
        }
    }
    const QString code = txtCode->text();
    if (!Save_Routine())
        return;
    if (entryIsNew_) {
        entryChanged_ = false;
        addSteps();
    }
    UpdateList();
    tabAcct->setCurrentIndex(0);
    // The saved code's row, whatever its name begins with.
    if (lvwList->selectText(1, code))
        lvwList->scrollToItem(lvwList->selectedRow());
    lvwList->setFocus();
    entryIsNew_ = false;
    ORL_LIST_ENDS;
}

bool VendorLinkWindow::Save_Routine()
{
    ORL_LIST_PROC(shape_.name, "Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    const QString code = txtCode->text();
    {
        orl::db::Transaction t(cn);
        if (cn.Open(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(shape_.file, shape_.fileColumn), {code})
                .eof()) {
            t.rollback();
            orl::forms::MsgBox(QStringLiteral("'%1' is not in the hospital's %2: nothing was saved.")
                                   .arg(code, shape_.fileWord),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            txtCode->setFocus();
            return false;
        }
        // The vendor checked when its box was left may have gone since.
        if (!txtVendorID->text().isEmpty() &&
            cn.Open(QStringLiteral("SELECT 1 FROM VEND WHERE VendorID = ?"), {txtVendorID->text()}).eof()) {
            t.rollback();
            orl::forms::MsgBox(QStringLiteral("The vendor '%1' is no longer on file: nothing was saved.")
                                   .arg(txtVendorID->text()),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            txtVendorID->setFocus();
            return false;
        }
        orl::db::Recordset rs = cn.Open(QStringLiteral("SELECT COUNT(*) AS %1 FROM %2 WHERE %3 = ?")
                                            .arg(shape_.countColumn, shape_.linkTable, shape_.linkColumn),
                                        {code});
        const bool existed = !rs.eof() && rs.Fields(shape_.countColumn).toInt() > 0;
        rs.Close();
        module1::SaveUserLog((existed ? QStringLiteral("Edited File Maintenance | ")
                                      : QStringLiteral("Created File Maintenance | ")) +
                             shape_.logWord + code);
        cn.Call(shape_.saveProcedure, {code, txtVendorID->text()});
        t.commit();
    }
    orl::forms::MsgBox(QStringLiteral("Code updated."), orl::forms::OKOnly, orl::forms::Icon::Information);
    return true;
    ORL_LIST_RAISES;
    return false;
}

void VendorLinkWindow::cmdCancel_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdOpt1_Click");
    if (!txtCode->text().trimmed().isEmpty() && entryChanged_) {
        if (orl::forms::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"),
                               orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                               QStringLiteral("Warning")) != orl::forms::Yes)
            return;
        module1::SaveUserLog(QStringLiteral("Ignore changes in File Maintenance | ") + shape_.logWord + txtCode->text());
    }
    UpdateList();
    tabAcct->setCurrentIndex(0);
    entryIsNew_ = false;
    entryChanged_ = false;
    ORL_LIST_ENDS;
}
