#include "masters/FileMaintenanceWindow.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_windows.h"
#include "core/module1_logs.h"
#include "masters/ColumnSizes.h"
#include "masters/ListWindow.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modReports.h"
#include "server/units/CodesUsedUp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using orl::forms::tx;

namespace {
const char *const kFmTag = "orl_tag";
} // namespace

FileMaintenanceWindow::FileMaintenanceWindow(Shape shape, QWidget *parent)
    : ListEditFrame({.name = shape.name, .caption = shape.caption, .heading = shape.heading,
                     .headingName = QStringLiteral("lblTitle"), .listTab = shape.listTab, .searchLabel = shape.searchLabel,
                     .sorted = shape.sorted, .legend = shape.icons, .codeColumn = shape.codeColumn},
                    parent),
      shape_(std::move(shape)), stamp_(shape_.table, QString())
{
    fraEdit = new QGroupBox;
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    fields_ = new QGridLayout(fraEdit);
    fields_->setColumnStretch(1, 1);
    txtCode = new QLineEdit;
    txtCode->setObjectName(QStringLiteral("txtCode"));
    fields_->addWidget(fieldLabel(shape_.codeLabel), nextRow_, 0);
    fields_->addWidget(txtCode, nextRow_++, 1);
    fields_->addWidget(fieldLabel(shape_.descriptionLabel), nextRow_, 0, Qt::AlignTop);
    if (shape_.multiLineDescription) {
        txtDescriptionLines = new QPlainTextEdit;
        txtDescriptionLines->setObjectName(QStringLiteral("txtDescription"));
        txtDescriptionLines->setTabChangesFocus(true);
        txtDescriptionLines->setFixedHeight(orl::forms::ty(900));
        fields_->addWidget(txtDescriptionLines, nextRow_++, 1);
    } else {
        txtDescription = new QLineEdit;
        txtDescription->setObjectName(QStringLiteral("txtDescription"));
        fields_->addWidget(txtDescription, nextRow_++, 1);
    }
    editLayout()->addWidget(fraEdit);

    // The button column
    fraButtons = new QGroupBox(shape_.buttonsCaption);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    if (shape_.buttonsCaption.isEmpty())
        fraButtons->setFlat(true);
    finishFrame(shape_.editTab, shape_.saveButtonName, shape_.cancelButtonName, new QVBoxLayout(fraButtons),
                shape_.buttonOrder, true);
    topLayout()->addWidget(fraButtons);

    // Help has no action; Delete and Print only where the window has them.
    for (int i : {2, 3, 4})
        if (cmdOption[i])
            cmdOption[i]->setEnabled((i == 2 && shape_.deleteMode == DeleteMode::ListPage) ||
                                     (i == 3 && !shape_.report.isEmpty()));

    // The code is shown, not typed, until a window opens the box for a new entry.
    txtCode->setEnabled(false);
    txtCode->setReadOnly(true);
    if (shape_.codeEntry == CodeEntry::TypedOnAdd) {
        txtCode->setEnabled(true);
        module1::LockTextBox(txtCode, true);
        orl::forms::setValidator(txtCode, [this](bool &cancel) { txtCode_Validate(cancel); });
    }
    orl::forms::enterMovesNext(txtCode);
    if (shape_.upperCaseCode)
        orl::forms::setKeyFilter(txtCode, orl::forms::upperCaseKey);
    if (shape_.codeWidth > 0)
        txtCode->setMaxLength(shape_.codeWidth);
    if (txtDescription && shape_.descriptionWidth > 0)
        txtDescription->setMaxLength(shape_.descriptionWidth);
    if (txtDescription && shape_.enterLeavesDescription)
        orl::forms::enterMovesNext(txtDescription);

    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] { lvwList_DblClick(); });
}

QLabel *FileMaintenanceWindow::fieldLabel(const QString &text) const
{
    return new QLabel(text);
}

QLabel *FileMaintenanceWindow::addField(const QString &label, QWidget *field)
{
    QLabel *l = fieldLabel(label);
    fields_->addWidget(l, nextRow_, 0);
    fields_->addWidget(field, nextRow_++, 1);
    ownOrder_.push_back(field);
    return l;
}

void FileMaintenanceWindow::addFieldRow(const QString &label, QLayout *row, QWidget *firstField)
{
    auto *l = fieldLabel(label);
    l->setObjectName(QStringLiteral("lbl") + firstField->objectName().mid(3));
    fields_->addWidget(l, nextRow_, 0);
    fields_->addLayout(row, nextRow_++, 1);
    ownOrder_.push_back(firstField);
}

void FileMaintenanceWindow::addFieldBelow(QWidget *widget)
{
    fields_->addWidget(widget, nextRow_++, 0, 1, 2);
}

void FileMaintenanceWindow::addCheck(QCheckBox *box)
{
    checks_.push_back(box);
}

void FileMaintenanceWindow::finishBuild()
{
    for (QCheckBox *box : checks_)
        fields_->addWidget(box, nextRow_++, 1);
    if (shape_.hasActive) {
        chkActive = new QCheckBox(QStringLiteral("&Active"));
        chkActive->setObjectName(QStringLiteral("chkActive"));
        chkActive->setChecked(true);
        fields_->addWidget(chkActive, nextRow_++, 1);
    }
    // The search box, the list; the code, the description, the own fields,
    // the check boxes, Save, Cancel; the buttons in index order.
    std::vector<QWidget *> order{txtSearch, lvwList, txtCode};
    order.push_back(txtDescription ? static_cast<QWidget *>(txtDescription) : txtDescriptionLines);
    for (QWidget *w : ownOrder_)
        order.push_back(w);
    for (QCheckBox *box : checks_)
        order.push_back(box);
    if (chkActive)
        order.push_back(chkActive);
    setFrameTabOrder(std::move(order), {0, 1, 2, 3, 4});
    Form_Load();
}

QString FileMaintenanceWindow::description() const
{
    return txtDescription ? txtDescription->text() : txtDescriptionLines->toPlainText();
}

void FileMaintenanceWindow::setDescription(const QString &text)
{
    // A stored description longer than the box is shown and kept whole.
    if (txtDescription && shape_.descriptionWidth > 0)
        ColumnSizes::showStored(txtDescription, text, shape_.descriptionWidth);
    else if (txtDescription)
        txtDescription->setText(text);
    else
        txtDescriptionLines->setPlainText(text);
}

QString FileMaintenanceWindow::codeTag() const
{
    return txtCode->property(kFmTag).toString();
}

QTreeWidgetItem *FileMaintenanceWindow::currentItem() const
{
    return lvwList->selectedRow();
}

QString FileMaintenanceWindow::imageKey(int row) const
{
    return lvwList->imageKey(row);
}

void FileMaintenanceWindow::setAddEnabled(bool enabled)
{
    if (option(1))
        option(1)->setEnabled(enabled);
}

void FileMaintenanceWindow::keyPressEvent(QKeyEvent *e)
{
    // Esc presses Close while it is enabled; Enter presses no button.
    frameKey(e, option(0));
}

void FileMaintenanceWindow::Form_Load()
{
    ORL_LIST_PROC(shape_.name, "Form_Load");
    std::vector<std::pair<QString, int>> columns;
    for (const Column &c : shape_.columns)
        columns.emplace_back(c.caption, c.twips);
    setListColumns(columns);
    setAddEnabled(shape_.addOnList);
    UpdateList();
    lvwList->sortBy(0, false);
    ORL_LIST_ENDS;
}

void FileMaintenanceWindow::UpdateList()
{
    ORL_LIST_PROC(shape_.name, "UpdateList");
    const QString keep = currentCode();
    orl::db::Recordset rs = module1::Connection->Open(shape_.listQuery());
    lvwList->clear();
    for (; !rs.eof(); rs.MoveNext()) {
        QTreeWidgetItem *item = lvwList->addRow();
        for (int i = 0; i < int(shape_.columns.size()); ++i) {
            const Column &c = shape_.columns[i];
            if (!rs.HasField(c.source))
                continue;
            const orl::db::Field f = rs.Fields(c.source);
            item->setText(i, c.format ? c.format(f) : f.toString());
        }
        if (shape_.icons)
            MasterList::setImage(item, rs.text(shape_.statusField) == QStringLiteral("A"));
    }
    rs.Close();
    lvwList->applySort();
    if (!keep.isEmpty())
        selectCode(keep);
    ORL_LIST_RAISES;
}

void FileMaintenanceWindow::sortBy(int column, bool descending)
{
    lvwList->sortBy(column, descending);
}

void FileMaintenanceWindow::txtSearch_Change()
{
    ORL_LIST_PROC(shape_.name, "txtSearch_Change");
    // An empty box (also each time "List" is shown again) leaves the
    // current row where it is.
    lvwList->selectPrefix(txtSearch->text());
    ORL_LIST_ENDS;
}

void FileMaintenanceWindow::lvwList_DblClick()
{
    ORL_LIST_PROC(shape_.name, "lvwList_DblClick");
    if (shape_.doubleClick == DoubleClick::Nothing ||
        (shape_.doubleClick == DoubleClick::ShowsEditWithRow && !currentItem()))
        return;
    tabAcct->setCurrentIndex(1);
    ORL_LIST_ENDS;
}

void FileMaintenanceWindow::tabAcct_Click(int index)
{
    ORL_LIST_PROC(shape_.name, "tabAcct_Click");
    if (index == 1) {
        if (QTreeWidgetItem *row = currentItem()) {
            // A stored code longer than the box is shown whole, so that it loads.
            if (shape_.codeWidth > 0)
                ColumnSizes::showStored(txtCode, row->text(shape_.codeColumn), shape_.codeWidth);
            else
                txtCode->setText(row->text(shape_.codeColumn));
            txtCode->setProperty(kFmTag, QStringLiteral("EDIT"));
            if (shape_.loadEndsNewEntry) {
                newEntry_ = false;
                if (shape_.codeEntry == CodeEntry::TypedOnAdd)
                    module1::LockTextBox(txtCode, true);
            }
            LoadFile();
            if (!shape_.selectedLog.isEmpty())
                module1::SaveUserLog(shape_.selectedLog + txtCode->text());
        }
        option(0)->setEnabled(false);
        setAddEnabled(true);
        if (shape_.deleteMode == DeleteMode::AfterEdit && option(2))
            option(2)->setEnabled(true);
    } else {
        txtSearch->clear();
        option(0)->setEnabled(true);
        setAddEnabled(shape_.addOnList);
    }
    ORL_LIST_ENDS;
}

void FileMaintenanceWindow::LoadFile()
{
    ORL_LIST_PROC(shape_.name, "LoadFile");
    // Read before the record, so a save made elsewhere while it loads still counts.
    stamp_.load(txtCode->text());
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(shape_.table, shape_.codeField), {txtCode->text()});
    if (!rs.eof()) {
        setDescription(rs.text(shape_.descriptionField));
        if (chkActive)
            chkActive->setChecked(rs.text(shape_.statusField) == QStringLiteral("A"));
        loadFields(rs);
    }
    rs.Close();
    ORL_LIST_RAISES;
}

bool FileMaintenanceWindow::recordExists(const QString &code) const
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2 = ?").arg(shape_.table, shape_.codeField), {code});
    return !rs.eof() && rs.Fields(QStringLiteral("N")).toInt() > 0;
}

void FileMaintenanceWindow::txtCode_Validate(bool &cancel)
{
    ORL_LIST_PROC(shape_.name, "txtCode_Validate");
    // Only the code of a new entry is checked: a listed record's box is locked.
    if (newEntry_ && !txtCode->isReadOnly() && codeHeld(txtCode->text())) {
        orl::forms::MsgBox(shape_.duplicateText ? shape_.duplicateText(txtCode->text()) : shape_.duplicateMessage,
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        cancel = true;
    }
    ORL_LIST_ENDS;
}

// The steps of "&Add", also run after a new entry has been saved.
void FileMaintenanceWindow::addSteps()
{
    tabAcct->setCurrentIndex(1);
    txtCode->clear();
    if (shape_.codeWidth > 0)
        txtCode->setMaxLength(shape_.codeWidth);
    txtCode->setProperty(kFmTag, QString());
    setDescription(QString());
    if (chkActive)
        chkActive->setChecked(true);
    clearForNewEntry();
    stamp_.clear();
    newEntry_ = true;
    setAddEnabled(false);
    txtCode->setProperty(kFmTag, QStringLiteral("NEW"));
    if (shape_.codeEntry == CodeEntry::TypedOnAdd) {
        module1::LockTextBox(txtCode, false);
        txtCode->setEnabled(true);
        txtCode->setText(proposedCode());
        if (shape_.focusCodeOnAdd)
            txtCode->setFocus();
    } else {
        txtCode->setReadOnly(false);
        txtCode->setText(QStringLiteral("NEW"));
    }
    (txtDescription ? static_cast<QWidget *>(txtDescription) : txtDescriptionLines)->setEnabled(true);
}

void FileMaintenanceWindow::cmdOption_Click(int index)
{
    ORL_LIST_PROC(shape_.name, "cmdOption_Click");
    switch (index) {
    case 0:
        if (!shape_.closeLog.isEmpty())
            module1::SaveUserLog(shape_.closeLog);
        close();
        break;
    case 1:
        addSteps();
        break;
    case 2:
        if (shape_.deleteMode != DeleteMode::None && orl::forms::validateFocusedFor(option(2)))
            DeleteCode();
        break;
    case 3:
        if (!shape_.report.isEmpty() && orl::forms::validateFocusedFor(option(3)))
            PrintList();
        break;
    default:
        // Help has no action.
        break;
    }
    ORL_LIST_ENDS;
}

void FileMaintenanceWindow::DeleteCode()
{
    ORL_LIST_PROC(shape_.name, "DeleteCode");
    if (shape_.deleteMode == DeleteMode::ListPage && tabAcct->currentIndex() != 0)
        return;
    const QString code = currentCode();
    if (!currentItem() || showRefusal(deleteRefusal(code)))
        return;
    if (orl::forms::MsgBox(shape_.deleteQuestion(code), orl::forms::YesNo, orl::forms::Icon::Critical,
                           shape_.deleteTitle) != orl::forms::Yes)
        return;
    {
        // The line tells of a row that is gone. The use is asked again under
        // the write lock: another workstation may have used the code while
        // the question was open; its message comes once nothing is held.
        orl::db::Transaction tx(*module1::Connection);
        if (std::optional<Refusal> refused = deleteRefusal(code)) {
            tx.rollback();
            showRefusal(refused);
            return;
        }
        deleteRecord(code);
        if (!shape_.deleteLog.isEmpty())
            module1::SaveUserLog(shape_.deleteLog + code);
        tx.commit();
    }
    // The edit page shows no record that is gone.
    if (txtCode->text() == code) {
        txtCode->clear();
        txtCode->setProperty(kFmTag, QString());
        setDescription(QString());
        clearForNewEntry();
        newEntry_ = false;
    }
    if (shape_.deleteMode == DeleteMode::AfterEdit)
        tabAcct->setCurrentIndex(0);
    UpdateList();
    ORL_LIST_RAISES;
}

bool FileMaintenanceWindow::showRefusal(const std::optional<Refusal> &refusal)
{
    if (!refusal)
        return false;
    orl::forms::MsgBox(refusal->text, orl::forms::OKOnly, orl::forms::Icon::Exclamation, refusal->title);
    return true;
}

void FileMaintenanceWindow::deleteRecord(const QString &code)
{
    module1::Connection->Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(shape_.table, shape_.codeField),
                                 {code});
}

void FileMaintenanceWindow::PrintList()
{
    ORL_LIST_PROC(shape_.name, "PrintList");
    module1::OpenMainReport(module1::ReportPath(shape_.report), {module1::Company, module1::Address1, QString()});
    module1::ShowReportViewer(false, shape_.reportCaption, false, QString(), QString(), 100, false, QString());
    ORL_LIST_RAISES;
}

void FileMaintenanceWindow::cmdSave_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdOpt_Click");
    // Also when Save is reached by its key, without the focus leaving the field.
    if (!orl::forms::validateFields(this))
        return;
    if (!saveAllowed())
        return;
    // A typed new code is tested again here: Save may be reached without the
    // focus having been in the code box, and a save would write over the
    // record of a code already held.
    if (newEntry_ && shape_.codeEntry == CodeEntry::TypedOnAdd && !txtCode->isReadOnly()) {
        bool held = false;
        txtCode_Validate(held);
        if (held) {
            txtCode->setFocus();
            return;
        }
    }
    if (txtCode->text().trimmed().isEmpty() || description().trimmed().isEmpty() || !ownFieldsComplete()) {
        orl::forms::MsgBox(QStringLiteral("Please complete the data before saving."), orl::forms::OKOnly,
                           orl::forms::Icon::Information);
        return;
    }
    if (!confirmSave())
        return;
    if (!Save_Routine()) {
        UpdateList();
        return;
    }
    UpdateList();
    selectCode(savedCode_);
    tabAcct->setCurrentIndex(0);
    newEntry_ = false;
    ORL_LIST_ENDS;
}

bool FileMaintenanceWindow::Save_Routine()
{
    ORL_LIST_PROC(shape_.name, "Save_Routine");
    orl::db::Connection &cn = *module1::Connection;
    const QString code = txtCode->text();
    const QString status = chkActive && chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    {
        // The record and the line that tells of it stand or fall together;
        // the line names the code the record was saved under.
        orl::db::Transaction tx(cn);
        // A new record numbered by the save shows the placeholder, which no
        // stored record holds (and which a numeric key could not hold).
        const bool numberedBySave = newEntry_ && shape_.codeEntry == CodeEntry::Never;
        const bool existed = !numberedBySave && recordExists(code);
        // A listed record deleted since it was shown (here, or at another
        // workstation) is not written again under its old code.
        if (!newEntry_ && !existed) {
            tx.rollback();
            orl::forms::MsgBox(QStringLiteral("'") + code +
                                   QStringLiteral("' is no longer on file: it has been deleted. Nothing was saved."),
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        // A typed new code that another workstation took since it was
        // checked is not written over that record.
        if (newEntry_ && existed) {
            tx.rollback();
            orl::forms::MsgBox(shape_.duplicateText ? shape_.duplicateText(code) : shape_.duplicateMessage,
                               orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            txtCode->setFocus();
            return false;
        }
        // Nor is a copy older than a save made there since it was shown.
        if (const QString changed = newEntry_ ? QString() : stamp_.changedRefusal(); !changed.isEmpty()) {
            tx.rollback();
            orl::forms::MsgBox(changed, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
            return false;
        }
        try {
            savedCode_ = saveRecord(code, status);
        } catch (const orl::AppError &e) {
            if (e.firstNumber() != orl::server::kCodesUsedUpNumber)
                throw;
            // What was typed stays for another try once codes are freed.
            tx.rollback();
            orl::forms::MsgBox(e.description().section(QStringLiteral("\r\n"), 0, 0), orl::forms::OKOnly,
                               orl::forms::Icon::Exclamation);
            return false;
        }
        stamp_.advance(savedCode_);
        const QString &log = existed ? shape_.editedLog : shape_.createdLog;
        if (!log.isEmpty())
            module1::SaveUserLog(log + savedCode_);
        tx.commit();
        stamp_.committed();
    }
    orl::forms::MsgBox(shape_.savedMessage, orl::forms::OKOnly, orl::forms::Icon::Information);
    if (newEntry_ && shape_.addAgainAfterSave)
        addSteps();
    return true;
    ORL_LIST_RAISES;
}

void FileMaintenanceWindow::cmdCancel_Click()
{
    ORL_LIST_PROC(shape_.name, "cmdOpt_Click");
    if (!shape_.cancelLog.isEmpty())
        module1::SaveUserLog(shape_.cancelLog + txtCode->text());
    UpdateList();
    tabAcct->setCurrentIndex(0);
    newEntry_ = false;
    ORL_LIST_ENDS;
}
