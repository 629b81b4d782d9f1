/*
 * Shows one row of GLGROUP in a modal dialog and writes it back or removes it. ShowDialog stores
 * its arguments, lets Form_Load fill the boxes and returns Result, which the Save, Delete and
 * Close handlers set. An EditCode of "NEW" selects the path for adding a group throughout; another
 * code selects the path for an existing one, read by LoadFile and guarded by stamp_. Type and
 * class travel as combo box positions, so fillClasses, Updatecbo and Save_Routine have to agree on
 * their order. Saving runs from cmdOpt_0_Click through confirmRetype to Save_Routine, which writes
 * the group and its log line in one transaction.
 */
#include "masters/frmBuildGLGroup_2.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_logs.h"
#include "masters/ColumnSizes.h"
#include "masters/TypeChange.h"
#include "records/clsGLGroup.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Closing.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/db/Transaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
using orl::forms::Icon;
using orl::forms::MsgBox;

// Both arrays share one order, which is also the row order of cboType: row 2 is "IN" here and
// INCOME below. The positions in Updatecbo, the cases in fillClasses and the bound of 5 in
// confirmRetype and Save_Routine depend on it, so a new type has to be added in all of them.
const char *const kTypeCodes[] = {"AS", "LI", "IN", "EX", "EQ"};
const char *const kTypeCaptions[] = {"ASSETS", "LIABILITIES", "INCOME", "EXPENSE", "EQUITY"};
} // namespace

frmBuildGLGroup_2::frmBuildGLGroup_2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildGLGroup_2"));
    setWindowTitle(QStringLiteral("GL Group"));
    auto name = [](QWidget *w, const char *n) { w->setObjectName(QString::fromLatin1(n)); };

    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("GL Group File Maintenance"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    outer->addWidget(heading);
    auto *body = new QHBoxLayout;
    outer->addLayout(body);

    auto *fields = new QVBoxLayout;
    body->addLayout(fields, 1);
    auto *top = new QGridLayout;
    fields->addLayout(top);
    top->addWidget(new QLabel(QStringLiteral("Code")), 0, 0);
    txtCode = new QLineEdit;
    name(txtCode, "txtCode");
    top->addWidget(txtCode, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Description")), 1, 0);
    txtDescription = new QLineEdit;
    name(txtDescription, "txtDescription");
    top->addWidget(txtDescription, 1, 1);
    ColumnSizes::limit(txtCode, ColumnSizes::GLGroup);
    ColumnSizes::limit(txtDescription, ColumnSizes::GLDescription);

    optMain = new QRadioButton(QStringLiteral("As main group"));
    name(optMain, "optMain");
    fields->addWidget(optMain);
    fraMain = new QGroupBox;
    name(fraMain, "fraMain");
    auto *mainGrid = new QGridLayout(fraMain);
    mainGrid->addWidget(new QLabel(QStringLiteral("Type")), 0, 0);
    cboType = new QComboBox;
    name(cboType, "cboType");
    mainGrid->addWidget(cboType, 0, 1);
    mainGrid->addWidget(new QLabel(QStringLiteral("Class")), 1, 0);
    cboClass = new QComboBox;
    name(cboClass, "cboClass");
    mainGrid->addWidget(cboClass, 1, 1);
    fields->addWidget(fraMain);

    optSub = new QRadioButton(QStringLiteral("As sub group of..."));
    name(optSub, "optSub");
    fields->addWidget(optSub);
    fraSub = new QGroupBox;
    name(fraSub, "fraSub");
    auto *subGrid = new QGridLayout(fraSub);
    subGrid->addWidget(new QLabel(QStringLiteral("Code")), 0, 0);
    txtMainCode = new QLineEdit;
    name(txtMainCode, "txtMainCode");
    // Read-only for the user, so its text is put there by code: the MainCode passed in for a new
    // group, the stored main group in LoadFile, or the code found by the validator.
    txtMainCode->setReadOnly(true);
    subGrid->addWidget(txtMainCode, 0, 1);
    subGrid->addWidget(new QLabel(QStringLiteral("Description")), 1, 0);
    txtMainDescription = new QLineEdit;
    name(txtMainDescription, "txtMainDescription");
    subGrid->addWidget(txtMainDescription, 1, 1);
    fields->addWidget(fraSub);

    auto *buttons = new QVBoxLayout;
    cmdOpt_0 = new QPushButton(QStringLiteral("&Save"));
    name(cmdOpt_0, "cmdOpt_0");
    cmdDelete = new QPushButton(QStringLiteral("&Delete"));
    name(cmdDelete, "cmdDelete");
    cmdOpt_1 = new QPushButton(QStringLiteral("&Close"));
    name(cmdOpt_1, "cmdOpt_1");
    buttons->addWidget(cmdOpt_0);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdOpt_1);
    buttons->addStretch();
    body->addLayout(buttons);
    // Form_Load shows the button again for an existing group; a new one has no row to delete.
    cmdDelete->hide();
    // QDialog makes its push buttons auto-default, so Enter in a text box would press one. Here
    // Enter is meant to move to the next field.
    for (QPushButton *b : {cmdOpt_0, cmdDelete, cmdOpt_1})
        b->setAutoDefault(false);

    // Each call places its second widget right after its first, so the chain has to be built front
    // to back. Close comes before Save in this order, although Save stands above it on screen.
    setTabOrder(txtCode, txtDescription);
    setTabOrder(txtDescription, optMain);
    setTabOrder(optMain, cboType);
    setTabOrder(cboType, cboClass);
    setTabOrder(cboClass, optSub);
    setTabOrder(optSub, txtMainCode);
    setTabOrder(txtMainCode, txtMainDescription);
    setTabOrder(txtMainDescription, cmdOpt_1);
    setTabOrder(cmdOpt_1, cmdOpt_0);
    setTabOrder(cmdOpt_0, cmdDelete);

    orl::forms::enterMovesNext(txtCode);
    orl::forms::setKeyFilter(txtCode, orl::forms::upperCaseKey);
    orl::forms::enterMovesNext(txtMainCode);
    orl::forms::enterMovesNext(txtMainDescription);
    orl::forms::setValidator(txtCode, [this](bool &cancel) { txtCode_Validate(cancel); });
    orl::forms::setValidator(txtMainCode, [this](bool &cancel) { txtMainCode_Validate(cancel); });
    // Leaving must stay possible while the code box holds a code that its validator refuses.
    orl::forms::setCausesValidation(cmdOpt_1, false);

    // The signals activated and clicked fire for the user's actions, not for setCurrentIndex or
    // setChecked. Code that sets a type or a radio button therefore has to call cboType_Click or
    // optMain_Click itself, as Form_Load and Updatecbo do.
    connect(cboType, &QComboBox::activated, this, orl::trail::guarded([this](int) { cboType_Click(); }));
    connect(optMain, &QRadioButton::clicked, this, [this] { optMain_Click(); });
    connect(optSub, &QRadioButton::clicked, this, [this] { optSub_Click(); });
    connect(cmdOpt_0, &QPushButton::clicked, this, [this] { cmdOpt_0_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOpt_1, &QPushButton::clicked, this, [this] { cmdOpt_1_Click(); });
    // Esc and the close box press Close, with its question and log line.
    orl::forms::closeThrough(this, [this] { cmdOpt_1->click(); });
}

// Pass "NEW" as code to add a group. Type, class and main code matter in that case alone; for an
// existing code LoadFile takes them from the stored row.
int frmBuildGLGroup_2::ShowDialog(const QString &code, const QString &type, const QString &cls,
                                  const QString &mainCode)
{
    EditCode = code;
    EditType = type;
    EditClass = cls;
    MainCode = mainCode;
    // The close box sets nothing; the caller reads that as "nothing changed".
    Result = 2;
    Form_Load();
    orl::forms::ShowModal(this);
    return Result;
}

void frmBuildGLGroup_2::keyPressEvent(QKeyEvent *e)
{
    QDialog::keyPressEvent(e);
}

// Prepares the dialog for one of its two modes. An existing group gets a locked code and its
// stored values; a new one gets an open code and description, with everything else fixed.
void frmBuildGLGroup_2::Form_Load()
{
    ORL_PROC("frmBuildGLGroup_2.Form_Load");
    // Holds for an existing group once LoadFile is done. For a new group the cboType_Click calls
    // below raise the flag again, so Close asks as soon as a code has been typed.
    Changed = false;
    cboType->clear();
    for (const char *caption : kTypeCaptions)
        cboType->addItem(QString::fromLatin1(caption));
    // Adding the first item to an empty combo box selects it; this takes that selection back.
    cboType->setCurrentIndex(-1);
    if (EditCode != QStringLiteral("NEW")) {
        // Has to come before LoadFile, which looks the row up by the text of this box. The box is
        // then disabled because the code is the key the save writes to.
        ColumnSizes::showStored(txtCode, EditCode, ColumnSizes::GLGroup);
        txtCode->setEnabled(false);
        cmdDelete->show();
        // Read before the group, so a save made elsewhere while it loads still counts.
        stamp_.load(EditCode.trimmed());
        LoadFile();
        // LoadFile checked a radio button without a click signal, so the frames are switched here
        // to match it.
        optMain_Click();
        txtDescription->setFocus();
    } else {
        txtCode->clear();
        txtCode->setEnabled(true);
        txtCode->setReadOnly(false);
        txtDescription->clear();
        cboType->setCurrentIndex(0);
        // Fills the class list for the first type; without it the next line would have no class to
        // select.
        cboType_Click();
        cboClass->setCurrentIndex(0);
        // A main code makes the new group a sub-group, which takes type and class from its main
        // group. If that group is not found, the type and class passed to ShowDialog stay in
        // force.
        if (!MainCode.isEmpty()) {
            optSub->setChecked(true);
            txtMainCode->setText(MainCode);
            clsGLGroup main;
            main.Search(MainCode);
            if (main.Found) {
                txtMainDescription->setText(main.Description);
                EditType = main.GroupType;
                EditClass = main.GroupClass;
            }
        } else {
            optMain->setChecked(true);
        }
        // Only the code and the description of a new group are typed; the
        // rest is what the chart passed.
        for (QWidget *w : std::initializer_list<QWidget *>{cboType, cboClass, optMain, optSub, txtMainCode,
                                                           txtMainDescription, fraMain, fraSub})
            w->setEnabled(false);
        // Comes after the lookup above because that may have replaced EditType and EditClass.
        // Disabled combo boxes can still be set from code.
        Updatecbo(EditType, EditClass);
        txtCode->setFocus();
    }
    ORL_ENDS;
}

// Fills the boxes from the stored row. A sub-group is shown with the type and class of its main
// group instead of its own; if the main group is not found, the group appears as a main group with
// its own values. Without a row the description and type stay as they were.
void frmBuildGLGroup_2::LoadFile()
{
    ORL_PROC("frmBuildGLGroup_2.LoadFile");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select GLGroup, Description, Type, Class, MainGroup from GLGROUP where GLGroup = ?"),
        {txtCode->text()});
    if (!rs.eof()) {
        ColumnSizes::showStored(txtDescription, rs.text(QStringLiteral("Description")), ColumnSizes::GLDescription);
        QString type = rs.text(QStringLiteral("Type"));
        QString cls = rs.text(QStringLiteral("Class"));
        // The starting assumption. Both radio buttons have the dialog as parent and so exclude
        // each other: checking optSub below unchecks this one.
        optMain->setChecked(true);
        const QString mainGroup = rs.text(QStringLiteral("MainGroup"));
        if (!mainGroup.isEmpty()) {
            clsGLGroup main;
            main.Search(mainGroup);
            if (main.Found) {
                optSub->setChecked(true);
                txtMainCode->setText(main.GLGroup);
                txtMainDescription->setText(main.Description);
                type = main.GroupType;
                cls = main.GroupClass;
            }
        }
        Updatecbo(type, cls);
    }
    // Updatecbo runs through cboType_Click, which sets Changed. Filling the boxes is no edit, so
    // the flag is cleared after it.
    Changed = false;
    ORL_RAISES;
}

// Turns stored codes into combo box positions, the reverse of what Save_Routine does. For example
// "IN" with "S" selects row 2, which fills three income classes, and then position 1, the second
// of them. An income or expense class code not in the list gives -1 from indexOf and so no
// selection.
void frmBuildGLGroup_2::Updatecbo(const QString &type, const QString &cls)
{
    ORL_PROC("frmBuildGLGroup_2.Updatecbo");
    cboType_Click();
    // Setting the index sends no activated signal, so the class list is refilled by hand. That
    // must happen before a class is chosen, since fillClasses empties the list and clears the
    // selection.
    auto chooseType = [this](int position) {
        cboType->setCurrentIndex(position);
        cboType_Click();
    };
    if (type == QStringLiteral("AS") || type == QStringLiteral("LI")) {
        chooseType(type == QStringLiteral("AS") ? 0 : 1);
        // A class other than "C" is shown as NON-CURRENT.
        cboClass->setCurrentIndex(cls == QStringLiteral("C") ? 0 : 1);
    } else if (type == QStringLiteral("IN")) {
        chooseType(2);
        static const QStringList codes{QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("O")};
        cboClass->setCurrentIndex(int(codes.indexOf(cls)));
    } else if (type == QStringLiteral("EX")) {
        chooseType(3);
        // Same order as the expense items in fillClasses: "C" is GENERAL, "D" DISCOUNT, "P"
        // OPERATING and "O" OTHER. The captions' first letters are no guide to the codes.
        static const QStringList codes{QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("P"),
                                       QStringLiteral("O")};
        cboClass->setCurrentIndex(int(codes.indexOf(cls)));
    } else if (type == QStringLiteral("EQ")) {
        // Equity has no classes, so the class list stays empty.
        chooseType(4);
    }
    ORL_RAISES;
}

// Rebuilds the class list for the selected type and leaves no class selected. The item order is a
// contract with the code lists in Updatecbo and Save_Routine, which work by position.
void frmBuildGLGroup_2::fillClasses()
{
    cboClass->clear();
    // Some clients see other captions for the first two income classes. The stored codes stay "R"
    // and "S", because they follow from the position and not from the text.
    const bool operationSite = module1::Client == QStringLiteral("PELRA") || module1::Client == QStringLiteral("DOMSK");
    switch (cboType->currentIndex()) {
    case 0:
    case 1: cboClass->addItems({QStringLiteral("CURRENT"), QStringLiteral("NON-CURRENT")}); break;
    case 2:
        if (operationSite)
            cboClass->addItems({QStringLiteral("OPERATION"), QStringLiteral("NON-OPERATION")});
        else
            cboClass->addItems({QStringLiteral("ROUTINE"), QStringLiteral("SPECIAL")});
        cboClass->addItem(QStringLiteral("OTHER"));
        break;
    case 3:
        cboClass->addItems({QStringLiteral("GENERAL"), QStringLiteral("DISCOUNT"), QStringLiteral("OPERATING"),
                            QStringLiteral("OTHER")});
        break;
    // Equity, row 4, and an unselected type, -1, have no classes.
    default: break;
    }
    cboClass->setCurrentIndex(-1);
}

// Runs for a user's choice and for types set by code. A class chosen earlier is lost, as it
// belonged to the previous type's list.
void frmBuildGLGroup_2::cboType_Click()
{
    Changed = true;
    fillClasses();
}

void frmBuildGLGroup_2::optMain_Click()
{
    // A new group keeps everything but its code and description fixed.
    if (EditCode == QStringLiteral("NEW"))
        return;
    // Disabling a group box disables the widgets inside it, so just the half that fits the checked
    // radio button can be edited.
    fraMain->setEnabled(optMain->isChecked());
    fraSub->setEnabled(optSub->isChecked());
}

void frmBuildGLGroup_2::optSub_Click()
{
    // optMain_Click reads both radio buttons, so one routine serves either click.
    optMain_Click();
}

// Refuses a new code that is already on file. An empty code passes here and is caught by the Save
// button. Save_Routine repeats the check inside its transaction, since the code may be added
// elsewhere after this one.
void frmBuildGLGroup_2::txtCode_Validate(bool &cancel)
{
    ORL_PROC("frmBuildGLGroup_2.txtCode_Validate");
    if (EditCode != QStringLiteral("NEW"))
        return;
    // The code is saved without blanks around it, so it is checked that way.
    const QString code = txtCode->text().trimmed();
    if (code.isEmpty())
        return;
    clsGLGroup group;
    group.Search(code);
    if (group.Found) {
        MsgBox(QStringLiteral("Code is already on file."), orl::forms::OKOnly, Icon::Information);
        cancel = true;
    }
    ORL_ENDS;
}

void frmBuildGLGroup_2::txtMainCode_Validate(bool &cancel)
{
    ORL_PROC("frmBuildGLGroup_2.txtMainCode_Validate");
    if (txtMainCode->text().isEmpty())
        return;
    clsGLGroup group;
    // On success the box takes the code of the group found, together with its description, so the
    // two stay a pair.
    if (group.Validate(txtMainCode->text())) {
        txtMainCode->setText(group.GLGroup);
        txtMainDescription->setText(group.Description);
    } else {
        cancel = true;
    }
    ORL_ENDS;
}

// Reads existedBeforeSave_, so Save_Routine has to set that first. It is called inside the save's
// transaction.
void frmBuildGLGroup_2::SaveGLGROUPUserLog()
{
    ORL_PROC("frmBuildGLGroup_2.SaveGLGROUPUserLog");
    module1::SaveUserLog((existedBeforeSave_ ? QStringLiteral("Edited File Maintenance | GL Group : ")
                                             : QStringLiteral("Created File Maintenance | GL Group : ")) +
                         txtCode->text().trimmed());
    ORL_RAISES;
}

// Runs the save in steps: completeness, the question about moved balances, then the write. A step
// that fails or is declined returns with the dialog still open and the entries kept.
void frmBuildGLGroup_2::cmdOpt_0_Click()
{
    ORL_PROC("frmBuildGLGroup_2.cmdOpt_0_Click");
    // Text made up of blanks counts as empty, in line with the trimmed code that is saved.
    if (txtCode->text().trimmed().isEmpty() || txtDescription->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please complete the data before saving."), orl::forms::OKOnly, Icon::Information);
        return;
    }
    // Asked before Save_Routine opens its transaction, so none is held open while the user
    // decides.
    if (!confirmRetype(txtCode->text().trimmed(), cboType->currentIndex()))
        return;
    if (!Save_Routine())
        return;
    MsgBox(QStringLiteral("GL Group file updated."), orl::forms::OKOnly, Icon::Information);
    Result = 1;
    accept();
    ORL_ENDS;
}

bool frmBuildGLGroup_2::confirmRetype(const QString &code, int typeIndex)
{
    // Without a selected type there is no re-typing to ask about. The 5 is the length of
    // kTypeCodes.
    if (typeIndex < 0 || typeIndex >= 5)
        return true;
    // The accounts the save re-types (see sp_Update_GLGroup).
    const QString type = QString::fromLatin1(kTypeCodes[typeIndex]);
    // Takes in accounts of the group itself and of its sub-groups whose own type is blank. The
    // code is passed twice because the condition has two placeholders.
    const QStringList codes = masters::accountsWhoseBalancesMove(
        QStringLiteral("a.GLGroup = ? or a.GLGroup in (select g.GLGroup from GLGROUP g where g.MainGroup = ? "
                       "and coalesce(g.Type, '') = '')"),
        {code, code}, type);
    if (codes.isEmpty())
        return true;
    const QString caption = masters::typeCaption(type);
    // The three values are filled in by one arg call, so a percent sign within a code is not taken
    // for a placeholder. No is the default button, and an answer other than Yes stops the save.
    return MsgBox(QStringLiteral("Group %1 becomes %2, and so do its accounts. Accounts %3 hold ledger rows, beginning "
                                 "balances or budgets: their balances will be reported as %2. Do you want to proceed?")
                      .arg(code, caption, codes.join(QStringLiteral(", "))),
                  orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Exclamation, QStringLiteral("GL Group")) ==
           orl::forms::Yes;
}

// Turns the boxes into stored codes, checks inside a transaction that the row is still as
// expected, then writes it with its log line. False means that nothing was written and the user
// has been told why.
bool frmBuildGLGroup_2::Save_Routine()
{
    ORL_PROC("frmBuildGLGroup_2.Save_Routine");
    const QString code = txtCode->text().trimmed();
    const int t = cboType->currentIndex();
    const QString type = t >= 0 && t < 5 ? QString::fromLatin1(kTypeCodes[t]) : QString();
    const int c = cboClass->currentIndex();
    QString cls;
    // Position becomes code: row 3 with class 1 is saved as "EX" and "D". An income or expense
    // group without a chosen class gets a single blank, and equity leaves the class empty.
    if (t == 0 || t == 1) {
        cls = c == 0 ? QStringLiteral("C") : QStringLiteral("O");
    } else if (t == 2) {
        static const QStringList codes{QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("O")};
        cls = c >= 0 && c < codes.size() ? codes.at(c) : QStringLiteral(" ");
    } else if (t == 3) {
        static const QStringList codes{QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("P"),
                                       QStringLiteral("O")};
        cls = c >= 0 && c < codes.size() ? codes.at(c) : QStringLiteral(" ");
    }
    // An empty main group marks the row as a main group; LoadFile reads it back the same way.
    const QString mainGroup = optMain->isChecked() ? QString() : txtMainCode->text();
    // The save and its log line stand or fall together.
    orl::db::Connection &cn = *module1::Connection;
    orl::db::Transaction tx(cn);
    orl::db::Recordset count =
        cn.Open(QStringLiteral("select count(*) as GLGROUPCount from GLGROUP where GLGroup = ?"), {code});
    existedBeforeSave_ = !count.eof() && count.Fields(QStringLiteral("GLGROUPCount")).toInt() > 0;
    // The save writes the group it opened: one deleted at another workstation
    // meanwhile is not made again, one added there meanwhile not overwritten.
    const bool isNew = EditCode == QStringLiteral("NEW");
    // Equal flags mean a conflict: new and present is a duplicate, not new and absent is a group
    // that has gone. The transaction is rolled back before the message, so it does not stay open
    // while the box waits.
    if (isNew == existedBeforeSave_) {
        tx.rollback();
        MsgBox(isNew ? QStringLiteral("Code is already on file.")
                     : QStringLiteral("GL Group %1 is no longer on file. Nothing was saved.").arg(code),
               orl::forms::OKOnly, Icon::Exclamation);
        return false;
    }
    // Nor does a copy older than a save made there since it was opened replace that save.
    if (const QString changed = isNew ? QString() : stamp_.changedRefusal(); !changed.isEmpty()) {
        tx.rollback();
        MsgBox(changed, orl::forms::OKOnly, Icon::Exclamation);
        return false;
    }
    cn.Call(QStringLiteral("sp_Update_GLGroup"), {code, module1::ATrim(txtDescription->text()), mainGroup, type, cls});
    // advance belongs to the transaction, while committed() follows the commit. If the commit
    // throws, committed() is not reached.
    stamp_.advance(code);
    SaveGLGROUPUserLog();
    tx.commit();
    stamp_.committed();
    return true;
    ORL_RAISES;
}

// Removes the group after two hurdles: it must not be in use, and the user must answer Yes, with
// No as the default.
void frmBuildGLGroup_2::cmdDelete_Click()
{
    ORL_PROC("frmBuildGLGroup_2.cmdDelete_Click");
    const QString code = txtCode->text().trimmed();
    // A row returned by the procedure means that the code is in use.
    if (!module1::Connection->Call(QStringLiteral("sp_VerifyGLGroup"), {code}).eof()) {
        MsgBox(QStringLiteral("Cannot delete Code ") + code + QStringLiteral(" because it was used."),
               orl::forms::OKOnly, Icon::Exclamation);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete Acct. # '") + code + QStringLiteral("' ?"),
               orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Exclamation, QStringLiteral("Warning!")) != orl::forms::Yes)
        return;
    {
        // The delete and its log line share one transaction, and the block ends that transaction
        // before the dialog closes.
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        cn.Execute(QStringLiteral("delete from GLGROUP where GLGroup = ?"), {code});
        module1::SaveUserLog(QStringLiteral("Deleted File Maintenance | GL Group : ") + code);
        tx.commit();
    }
    Result = 1;
    accept();
    ORL_ENDS;
}

// Asks before dropping changes, but not when the code is blank, since such an entry could not be
// saved anyway. Answering No keeps the dialog open. The log line is written on each close that
// gets past the question, even when nothing was changed.
void frmBuildGLGroup_2::cmdOpt_1_Click()
{
    ORL_PROC("frmBuildGLGroup_2.cmdOpt_1_Click");
    if (!txtCode->text().trimmed().isEmpty() && Changed) {
        if (MsgBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"), orl::forms::YesNo | orl::forms::DefaultButton2,
                   Icon::Exclamation, QStringLiteral("Warning")) != orl::forms::Yes)
            return;
    }
    Result = 2;
    module1::SaveUserLog(QStringLiteral("Ignore changes in File Maintenance | Gl Group : ") + txtCode->text());
    reject();
    ORL_ENDS;
}
