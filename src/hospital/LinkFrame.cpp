/*
 * Builds the two tabs of a link window from its Options and moves an entry between them. A derived
 * constructor adds its rows and ends with finishBuild, which fills the list through UpdateList.
 * Showing the edit tab loads the selected row through openListed, while addSteps starts a blank
 * entry instead; cmdSave_Click hands either to Save_Routine and goes back to the list. loaded_ and
 * newEntry_ decide whether Save may run, changed_ whether Add and Cancel ask first, and the stamps
 * read along with the list let savedElsewhere refuse an outdated copy.
 */
#include "hospital/LinkFrame.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_windows.h"
#include "hospital/clsARCode.h"
#include "masters/ListWindow.h"
#include "hospital/EntryTab.h"
#include "masters/MasterList.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "reports/modReports.h"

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

// The base takes its copies before options is moved into opt_, and stamp_ reads opt_, so opt_ has
// to stay declared ahead of stamp_ in the class. The list is not filled here: UpdateList is pure
// virtual and has no override to reach until the derived constructor runs, which is why that one
// calls finishBuild.
LinkFrame::LinkFrame(Options options, QWidget *parent)
    : ListEditFrame({.name = options.name, .caption = options.caption, .heading = options.heading,
                     .headingName = QStringLiteral("Label4"), .hospitalLook = options.hospitalLook,
                     .listTab = options.listTab, .searchLabel = options.searchLabel, .legend = options.legend},
                    parent),
      opt_(std::move(options)), stamp_(opt_.stampTable, opt_.stampLabel)
{
    lvwList->setMinimumWidth(tx(opt_.listWidth));

    fields_ = new QGridLayout;
    if (opt_.framed) {
        fraEdit = new QGroupBox(opt_.frameCaption);
        fraEdit->setObjectName(opt_.frameName);
        fraEdit->setLayout(fields_);
        editLayout()->addWidget(fraEdit);
    } else {
        editLayout()->addLayout(fields_);
    }
    // The stretch goes to the last column a field covers: column 1 with aligned labels, column 3
    // otherwise, as addRowWidget spans columns 1 to 3.
    fields_->setColumnStretch(opt_.alignedLabels ? 1 : 3, 1);
    if (opt_.codeRows) {
        if (opt_.alignedLabels) {
            txtCode = addBox(opt_.codeLabel, QStringLiteral("txtCode"));
            txtDescription = addBox(opt_.descriptionLabel, QStringLiteral("txtDescription"));
            // addBox leaves order_ alone, so the tab order is added by hand here; addRowWidget in
            // the other branch does it itself.
            order_.push_back(txtCode);
            order_.push_back(txtDescription);
        } else {
            txtCode = new QLineEdit;
            txtCode->setObjectName(QStringLiteral("txtCode"));
            txtDescription = new QLineEdit;
            txtDescription->setObjectName(QStringLiteral("txtDescription"));
            addRowWidget(opt_.codeLabel, txtCode);
            addRowWidget(opt_.descriptionLabel, txtDescription);
        }
    }

    // The option buttons, in the order the window lists them.
    QBoxLayout *buttons = nullptr;
    if (opt_.place == Place::Strip) {
        buttons = new QHBoxLayout;
        mainLayout()->insertLayout(1, buttons);
    } else if (opt_.place == Place::OptionsBox) {
        auto *box = new QGroupBox(QStringLiteral("Options"));
        buttons = new QVBoxLayout(box);
        topLayout()->addWidget(box);
    } else {
        buttons = new QVBoxLayout;
        topLayout()->addLayout(buttons);
    }
    // An index missing from opt_.buttons leaves its cmdOption entry null, hence the null tests
    // before each use of these buttons.
    finishFrame(opt_.editTab, opt_.saveName, opt_.cancelName, buttons, opt_.buttons, opt_.place != Place::Strip);
    // Delete and Help have no action here, nor Print unless the window prints.
    for (int i : {2, 3, 4})
        if (cmdOption[i] && (i != 3 || opt_.print == Print::Disabled))
            cmdOption[i]->setEnabled(false);

    if (txtCode) {
        // The box stays disabled until addSteps opens it for a new code; with newCodeIsNew nothing
        // in this class enables it.
        txtCode->setEnabled(false);
        module1::LockTextBox(txtCode, true);
        orl::forms::setValidator(txtCode, [this](bool &cancel) { txtCode_Validate(cancel); });
        if (opt_.upperCaseCode)
            orl::forms::setKeyFilter(txtCode, orl::forms::upperCaseKey);
        orl::forms::enterMovesNext(txtCode);
        orl::forms::enterMovesNext(txtDescription);
        watch(txtCode);
        watch(txtDescription);
    }
    // enterOpens wins over doubleClickEdits. It passes tabAcct_Click along so that the row can be
    // loaded again, where the plain double click only changes the tab.
    if (opt_.enterOpens)
        openEntryFromList(lvwList, tabAcct, [this](int i) { tabAcct_Click(i); });
    else if (opt_.doubleClickEdits)
        connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] { tabAcct->setCurrentIndex(1); });
}

// Takes the next grid row but does not enter the box in the tab order or watch it for edits; the
// caller does both if wanted.
QLineEdit *LinkFrame::addBox(const QString &label, const QString &name)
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

// The box joins codeFields_ and the tab order. Unlike addLinkField, this connects nothing to
// changed_, so a window that wants edits here to raise the Cancel question has to arrange it.
CodeField *LinkFrame::addCodeField(Lookup lookup, const QString &label, const QString &box, const QString &button,
                                   const QString &description)
{
    auto *f = new CodeField(lookup, label, box, button, description, fields_, nextRow(),
                            fraEdit ? static_cast<QWidget *>(fraEdit) : this);
    codeFields_.push_back(f);
    order_.push_back(f->box);
    return f;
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
    // A code picked from the listing is set by the program, not typed, so watch on the box would
    // miss it.
    connect(f, &CodeField::picked, this, [this] { changed_ = true; });
    watch(f->box);
    return f;
}

// Call it once, after all rows are added: order_ is read here, and Form_Load at the end calls the
// window's own UpdateList. With no editOrder the rows follow in the order they were added.
void LinkFrame::finishBuild(const std::vector<QWidget *> &editOrder, const std::vector<QWidget *> &listOrder)
{
    std::vector<QWidget *> order{txtSearch, lvwList};
    order.insert(order.end(), listOrder.begin(), listOrder.end());
    const std::vector<QWidget *> &edit = editOrder.empty() ? order_ : editOrder;
    order.insert(order.end(), edit.begin(), edit.end());
    setFrameTabOrder(std::move(order), opt_.buttons);
    if (opt_.print == Print::Report && cmdOption[3])
        connect(cmdOption[3], &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    Form_Load();
}

// Add starts disabled because the list tab is in front; tabAcct_Click enables it when the edit tab
// shows. With loaded_ and newEntry_ both false, the closing refreshSave leaves Save disabled.
void LinkFrame::Form_Load()
{
    ORL_LIST_PROC(opt_.name, "Form_Load");
    changed_ = false;
    std::vector<std::pair<QString, int>> columns;
    for (const Column &c : opt_.columns)
        columns.emplace_back(c.caption, c.twips);
    setListColumns(columns);
    if (cmdOption[1])
        cmdOption[1]->setEnabled(false);
    relist();
    lvwList->sortBy(0, false);
    refreshSave();
    ORL_LIST_ENDS;
}

void LinkFrame::watch(QLineEdit *box)
{
    // textEdited fires for typing only, not for setText, so loading a row into the box does not
    // mark it as changed. The clicked and activated signals of the other two overloads are chosen
    // for the same reason.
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

// Greys only the columns the item has at the time of the call, so give the row its texts first.
// The flag under Qt::UserRole + 2 keeps clear of the picture key that setPicture stores under
// Qt::UserRole + 1.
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

void LinkFrame::keyPressEvent(QKeyEvent *e)
{
    // Esc presses Close while it is enabled, when the window has it so; Enter presses no button.
    frameKey(e, opt_.escCloses ? cmdOption[0] : nullptr);
}

void LinkFrame::relist()
{
    // Read before the list, so a save made elsewhere while it is read still counts.
    if (!opt_.stampTable.isEmpty())
        listStamps_ = module1::SaveStamp::readAll(opt_.stampTable);
    // Without a stampTable listStamps_ stays empty, and tabAcct_Click then passes 0 as the stamp.
    UpdateList();
}

// The list comes back in the sort in force, the row shown before selected.
void LinkFrame::refillList()
{
    // The code is read first, since relist replaces the rows and the selection with them.
    const QString keep = currentCode();
    relist();
    lvwList->applySort();
    if (!keep.isEmpty())
        selectCode(keep);
}

// The second column is the code. An override must build the same key that SaveStamp::readAll
// returns, or the look-up in tabAcct_Click falls back to 0.
QString LinkFrame::stampKey(const QTreeWidgetItem *row) const
{
    return row->text(1);
}

// A new entry has no earlier copy to compare, so it passes. Otherwise the outcome is kept in
// stampRefused_, because Save_Routine returns only false and cmdSave_Click could not tell this
// refusal from another.
QString LinkFrame::savedElsewhere()
{
    if (newEntry_ || !loaded_)
        return QString();
    QString refusal = stamp_.changedRefusal();
    stampRefused_ = !refusal.isEmpty();
    return refusal;
}

// Clears the flag so that a later, unrelated refusal does not read the list again. The fields and
// stamp_ stay as they were; the fresh stamps reach stamp_ when tabAcct_Click opens the row again.
bool LinkFrame::takeStampRefusal()
{
    if (!stampRefused_)
        return false;
    stampRefused_ = false;
    refillList();
    return true;
}

// Save writes a listed row loaded into the edit tab, or a new entry.
void LinkFrame::refreshSave()
{
    cmdSave->setEnabled(loaded_ || newEntry_);
}

// Tab 1 loads the selected row and swaps the buttons: Close works on the list tab, Add on the edit
// tab. With no row selected, loaded_ and stamp_ keep what they held.
void LinkFrame::tabAcct_Click(int index)
{
    ORL_LIST_PROC(opt_.name, "tabAcct_Click");
    if (index == 1) {
        changed_ = false;
        if (QTreeWidgetItem *row = lvwList->selectedRow()) {
            const QString key = stampKey(row).trimmed();
            // The stamp is the one read with the list, not one read now, so a save made elsewhere
            // since the listing is noticed. A key of several parts joined by U+001F is shown with
            // slashes: "A", U+001F, "B" reads "A / B".
            stamp_.loadSeen(key, listStamps_.value(key, 0), QString(key).replace(QChar(0x1f), QStringLiteral(" / ")));
            loaded_ = openListed(row);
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

// Uses txtCode without a null test, so a window built without codeRows has to override this or set
// txtCode itself. The result of LoadFile becomes loaded_: a code with no stored row leaves Save
// disabled.
bool LinkFrame::openListed(QTreeWidgetItem *row)
{
    // A listed row's code is shown, not typed.
    newEntry_ = false;
    module1::LockTextBox(txtCode, true);
    txtCode->setText(row->text(1));
    const bool loaded = LoadFile();
    changed_ = false;
    if (!opt_.selectedLog.isEmpty())
        module1::SaveUserLog(opt_.selectedLog + txtCode->text());
    return loaded;
}

// The two prefix modes leave the choice of row to selectPrefix. LastContaining walks the whole
// list and keeps the last match, ignoring case: "ar" over "Cardio", "Lab", "Pharmacy" selects
// "Pharmacy". An empty text matches each filled cell, so it selects the last row whose search
// column is not blank.
void LinkFrame::txtSearch_Change()
{
    ORL_LIST_PROC(opt_.name, "txtSearch_Change");
    if (opt_.search != Search::LastContaining) {
        lvwList->selectPrefix(opt_.search == Search::TrimmedPrefix ? txtSearch->text().trimmed() : txtSearch->text());
        if (QTreeWidgetItem *row = lvwList->selectedRow())
            lvwList->scrollToItem(row);
        return;
    }
    const QString text = txtSearch->text().trimmed();
    lvwList->clearSelection();
    QTreeWidgetItem *last = nullptr;
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwList->topLevelItem(i);
        const QString cell = row->text(opt_.searchColumn);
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

bool LinkFrame::codeIsARCode()
{
    clsARCode ar;
    ar.Search(txtCode->text());
    return ar.Found;
}

// Only a new entry is tested; a listed row's code is locked and already stored. This runs as the
// field's validator and again from readyToSave.
void LinkFrame::txtCode_Validate(bool &cancel)
{
    ORL_LIST_PROC(opt_.name, "txtCode_Validate");
    if (newEntry_)
        checkNewCode(cancel);
    ORL_LIST_ENDS;
}

void LinkFrame::checkNewCode(bool &cancel)
{
    if (!opt_.refuseARCodes)
        return;
    if (codeIsARCode()) {
        orl::forms::MsgBox(QStringLiteral("'") + txtCode->text() +
                               QStringLiteral("' already exists. Please select another code."),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        cancel = true;
    }
}

// The steps of "&Add", also taken after a new entry has been saved.
void LinkFrame::addSteps()
{
    // The tab comes first: showing it runs tabAcct_Click, which may load the selected row, clear
    // newEntry_, lock the code and enable Add. The steps below undo all of that, so moving this
    // call down would leave a listed row in the new entry.
    tabAcct->setCurrentIndex(1);
    txtCode->clear();
    txtDescription->clear();
    clearFields();
    // Drops the stamp of the row shown before, which has nothing to do with the new entry.
    stamp_.clear();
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

// Handles Close and Add only; Print has its own connection from finishBuild.
void LinkFrame::cmdOption_Click(int index)
{
    ORL_LIST_PROC(opt_.name, "cmdOption_Click");
    if (index == 0) {
        close();
    } else if (index == 1) {
        // The second button, No, is the default, so a hasty Enter keeps the edits.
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
    // Repeats the rule of refreshSave for calls that do not come through the enabled button.
    if (!(loaded_ || newEntry_))
        return;
    if (!readyToSave())
        return;
    // Kept now because addSteps empties the box before the list is searched for the saved code.
    const QString code = txtCode->text();
    // On a refusal the fields, newEntry_ and changed_ stay as they are, so the user can correct
    // the entry and save again.
    if (!Save_Routine()) {
        takeStampRefusal();
        return;
    }
    // Only a successful save may advance the stamp, and it must do so before addSteps clears it.
    stamp_.committed();
    orl::forms::MsgBox(opt_.savedMessage, orl::forms::OKOnly, orl::forms::Icon::Information);
    if (newEntry_) {
        changed_ = false;
        addSteps();
    }
    changed_ = false;
    if (opt_.selectSaved) {
        relist();
        lvwList->applySort();
        // The tab changes before the code is selected, because returning to the list empties
        // txtSearch and a change of the search text can pick a row of its own.
        tabAcct->setCurrentIndex(0);
        // The saved code's row, whatever its name begins with.
        if (selectCode(code))
            lvwList->scrollToItem(lvwList->selectedRow());
        lvwList->setFocus();
    } else {
        refillList();
        tabAcct->setCurrentIndex(0);
    }
    // Showing the list tab already ran refreshSave while newEntry_ could still be true, so Save is
    // worked out once more after the flag drops.
    newEntry_ = false;
    refreshSave();
    ORL_LIST_ENDS;
}

bool LinkFrame::readyToSave()
{
    // A new code is tested again: Save may come without the focus having
    // left the code box.
    if (newEntry_) {
        bool refused = false;
        txtCode_Validate(refused);
        if (refused) {
            txtCode->setFocus();
            return false;
        }
    }
    return true;
}

// cmdOption[3] is not null here: finishBuild makes this connection only when the button exists and
// the window prints a report.
void LinkFrame::cmdPrint_Click()
{
    ORL_LIST_PROC(opt_.name, "cmdOption_Click");
    if (!orl::forms::validateFocusedFor(cmdOption[3]))
        return;
    module1::OpenMainReport(module1::ReportPath(opt_.report), {0});
    module1::ShowReportViewer(true, QString(), false, QString(), QString(), 100, false, QString());
    ORL_LIST_RETURNS;
}

void LinkFrame::cmdCancel_Click()
{
    ORL_LIST_PROC(opt_.name, "cmdOpt_Click");
    // A blank code means there is no entry worth asking about, so it is dropped without a
    // question. The log line is written only after the user confirms with Yes.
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
