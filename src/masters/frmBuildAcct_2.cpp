/*
 * Creates, edits or deletes one account of the chart. Code decides the mode before the first show:
 * "NEW" opens a blank account in GroupCode, and other text names the account to load. Form_Load
 * then fills the boxes, the validators check each entry against its table as the user moves on,
 * and Save repeats the checks that matter inside a transaction, since another workstation can
 * change the account meanwhile. A finished save leaves its result in SavedCode and SavedGroup and
 * closes with accept, as a delete does, while Ignore closes with reject.
 */
#include "masters/frmBuildAcct_2.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_logs.h"
#include "masters/ColumnSizes.h"
#include "masters/TypeChange.h"
#include "records/clsCostCenter.h"
#include "records/clsGLGroup.h"
#include "records/clsVendor.h"
#include "platform/base/AppError.h"

#include <QStringList>
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Closing.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "core/clsParameters.h"
#include "platform/db/Transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
using orl::forms::Icon;
using orl::forms::MsgBox;

// Asked twice for a new account: when the code box is left, for an early message, and again inside
// the save's transaction, where the answer decides. The code is bound as a parameter, so quotes in
// it need no escaping. Callers trim it first.
bool acctExists(const QString &code)
{
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("select Code from ACCTCODE where Code = ?"), {code});
    return !rs.eof();
}
} // namespace

// Builds the widgets and wiring only. No account is read here, because Code and GroupCode are not
// known until the opener has set them; Form_Load does that part at the first show.
frmBuildAcct_2::frmBuildAcct_2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildAcct_2"));
    setWindowTitle(QStringLiteral("GL Accounts"));

    auto *top = new QHBoxLayout(this);
    auto *grid = new QGridLayout;
    top->addLayout(grid, 1);
    // The last widget of each line takes row++, so a widget added to a line must go before that
    // one or it lands on the next line.
    int row = 0;
    auto name = [](QWidget *w, const char *n) { w->setObjectName(QString::fromLatin1(n)); };

    grid->addWidget(new QLabel(QStringLiteral("Group (Sched.)")), row, 0);
    txtGroup = new QLineEdit;
    name(txtGroup, "txtGroup");
    cmdGroup = new QPushButton(QStringLiteral("..."));
    name(cmdGroup, "cmdGroup");
    lblSchedule = new QLabel;
    name(lblSchedule, "lblSchedule");
    grid->addWidget(txtGroup, row, 1);
    grid->addWidget(cmdGroup, row, 2);
    grid->addWidget(lblSchedule, row++, 3);

    grid->addWidget(new QLabel(QStringLiteral("Account Code")), row, 0);
    txtAcctCode = new QLineEdit;
    name(txtAcctCode, "txtAcctCode");
    grid->addWidget(txtAcctCode, row++, 1);

    grid->addWidget(new QLabel(QStringLiteral("Description")), row, 0);
    txtDescription = new QLineEdit;
    name(txtDescription, "txtDescription");
    grid->addWidget(txtDescription, row++, 1, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Budget Category")), row, 0);
    cboBudget = new QComboBox;
    name(cboBudget, "cboBudget");
    grid->addWidget(cboBudget, row++, 1);

    grid->addWidget(new QLabel(QStringLiteral("Status")), row, 0);
    optPosting = new QRadioButton(QStringLiteral("Posting"));
    name(optPosting, "optPosting");
    optReportingOnly = new QRadioButton(QStringLiteral("Reporting Only"));
    name(optReportingOnly, "optReportingOnly");
    grid->addWidget(optPosting, row, 1);
    grid->addWidget(optReportingOnly, row++, 2, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Vendor ID")), row, 0);
    txtVendorID = new QLineEdit;
    name(txtVendorID, "txtVendorID");
    cmdVend = new QPushButton(QStringLiteral("..."));
    name(cmdVend, "cmdVend");
    lblCompany = new QLabel;
    name(lblCompany, "lblCompany");
    grid->addWidget(txtVendorID, row, 1);
    grid->addWidget(cmdVend, row, 2);
    grid->addWidget(lblCompany, row++, 3);

    grid->addWidget(new QLabel(QStringLiteral("Subsidiary")), row, 0);
    cboSubsidiary = new QComboBox;
    name(cboSubsidiary, "cboSubsidiary");
    grid->addWidget(cboSubsidiary, row++, 1);

    grid->addWidget(new QLabel(QStringLiteral("Default Dept")), row, 0);
    txtDefaultDept = new QLineEdit;
    name(txtDefaultDept, "txtDefaultDept");
    cmdDefaultDept = new QPushButton(QStringLiteral("..."));
    name(cmdDefaultDept, "cmdDefaultDept");
    lblDefaultDept = new QLabel;
    name(lblDefaultDept, "lblDefaultDept");
    grid->addWidget(txtDefaultDept, row, 1);
    grid->addWidget(cmdDefaultDept, row, 2);
    grid->addWidget(lblDefaultDept, row++, 3);

    Label5 = new QLabel(QStringLiteral("Classification"));
    name(Label5, "Label5");
    cmbClass = new QComboBox;
    name(cmbClass, "cmbClass");
    chkIsAPAccount = new QCheckBox(QStringLiteral("AP Account"));
    name(chkIsAPAccount, "chkIsAPAccount");
    grid->addWidget(Label5, row, 0);
    grid->addWidget(cmbClass, row, 1);
    grid->addWidget(chkIsAPAccount, row++, 2, 1, 2);
    // The classification and AP widgets stay hidden until Form_Load finds their options switched
    // on. They are created regardless, so code that touches them needs no null check.
    Label5->hide();
    cmbClass->hide();
    chkIsAPAccount->hide();

    auto *buttons = new QVBoxLayout;
    cmdOpt_0 = new QPushButton(QStringLiteral("&Save"));
    name(cmdOpt_0, "cmdOpt_0");
    cmdDelete = new QPushButton(QStringLiteral("&Delete"));
    name(cmdDelete, "cmdDelete");
    cmdOpt_1 = new QPushButton(QStringLiteral("&Ignore"));
    name(cmdOpt_1, "cmdOpt_1");
    buttons->addWidget(cmdOpt_0);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdOpt_1);
    buttons->addStretch();
    top->addLayout(buttons);
    // Shown again by Form_Load for an existing account only; a new one has nothing to delete.
    cmdDelete->hide();
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a box would
    // then press one of them. Here Enter has to move to the next box instead.
    for (QPushButton *b : {cmdOpt_0, cmdDelete, cmdOpt_1, cmdGroup, cmdVend, cmdDefaultDept})
        b->setAutoDefault(false);

    // Each call places its second widget right after its first, so the calls form one chain and
    // must stay in this order. A widget inserted in the middle needs both neighbouring links
    // changed.
    setTabOrder(txtGroup, cmdGroup);
    setTabOrder(cmdGroup, txtAcctCode);
    setTabOrder(txtAcctCode, txtDescription);
    setTabOrder(txtDescription, cboBudget);
    setTabOrder(cboBudget, optPosting);
    setTabOrder(optPosting, optReportingOnly);
    setTabOrder(optReportingOnly, txtVendorID);
    setTabOrder(txtVendorID, cmdVend);
    setTabOrder(cmdVend, cboSubsidiary);
    setTabOrder(cboSubsidiary, txtDefaultDept);
    setTabOrder(txtDefaultDept, cmdDefaultDept);
    setTabOrder(cmdDefaultDept, cmbClass);
    setTabOrder(cmbClass, chkIsAPAccount);
    setTabOrder(chkIsAPAccount, cmdOpt_0);
    setTabOrder(cmdOpt_0, cmdDelete);
    setTabOrder(cmdDelete, cmdOpt_1);

    ColumnSizes::limit(txtGroup, ColumnSizes::GLGroup);
    ColumnSizes::limit(txtAcctCode, ColumnSizes::AcctCode);
    ColumnSizes::limit(txtDescription, ColumnSizes::AcctDescription);
    ColumnSizes::limit(txtVendorID, ColumnSizes::VendorID);
    ColumnSizes::limit(txtDefaultDept, ColumnSizes::CostCenter);

    // txtAcctCode_KeyPress ... txtDefaultDept_KeyPress: Enter acts as Tab.
    for (QWidget *w : std::initializer_list<QWidget *>{txtGroup, txtAcctCode, txtDescription, cboBudget, txtVendorID,
                                                       cboSubsidiary, txtDefaultDept})
        orl::forms::enterMovesNext(w);

    // A validator that sets cancel refuses the entry. Blank text passes in all four; the save
    // itself insists on a group and an account code, while vendor and department may stay blank.
    orl::forms::setValidator(txtAcctCode, [this](bool &cancel) { txtAcctCode_Validate(cancel); });
    orl::forms::setValidator(txtGroup, [this](bool &cancel) { txtGroup_Validate(cancel); });
    orl::forms::setValidator(txtVendorID, [this](bool &cancel) { txtVendorID_Validate(cancel); });
    orl::forms::setValidator(txtDefaultDept, [this](bool &cancel) { txtDefaultDept_Validate(cancel); });
    // These buttons must work while a box holds an entry its validator refuses. Otherwise a wrong
    // vendor ID would have to be corrected before the user could leave by Ignore or pick the right
    // one from the listing.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdOpt_1, cmdGroup, cmdVend, cmdDefaultDept})
        orl::forms::setCausesValidation(w, false);
    // Tab or Enter from a box onto its "..." looks up what was typed there; a
    // click on the "..." opens its listing without that check.
    orl::forms::setLookupButton(txtGroup, cmdGroup);
    orl::forms::setLookupButton(txtVendorID, cmdVend);
    orl::forms::setLookupButton(txtDefaultDept, cmdDefaultDept);

    // textChanged also fires when the program fills the box, not just on typing. Loading therefore
    // raises the flag too, and LoadAcct and Form_Load lower it again when they are done.
    connect(txtDescription, &QLineEdit::textChanged, this, [this] { Changed = true; });   // txtDescription_Change
    connect(cmdOpt_0, &QPushButton::clicked, this, [this] { cmdOpt_0_Click(); });
    connect(cmdOpt_1, &QPushButton::clicked, this, [this] { cmdOpt_1_Click(); });
    // Esc and the close box leave by Ignore, which asks about changes first.
    orl::forms::closeThrough(this, [this] { cmdOpt_1_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdVend, &QPushButton::clicked, this, [this] { cmdVend_Click(); });
    connect(cmdDefaultDept, &QPushButton::clicked, this, [this] { cmdDefaultDept_Click(); });
}

// Loads at the first show only. A later show, such as after the dialog was hidden, keeps what the
// user typed instead of reading the account over it.
void frmBuildAcct_2::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
}

void frmBuildAcct_2::keyPressEvent(QKeyEvent *e)
{
    // Esc is no Ignore here: it closes as the close box does.
    QDialog::keyPressEvent(e);
}

// Sets up the mode in a fixed order: options, then the code or group box, then the optional lists,
// then the account itself. LoadAcct depends on all of the earlier steps.
void frmBuildAcct_2::Form_Load()
{
    ORL_PROC("frmBuildAcct_2.Form_Load");
    Changed = false;
    cboSubsidiary->clear();
    cboSubsidiary->addItems({QStringLiteral("0 - NONE"), QStringLiteral("1 - DEPARTMENTS")});
    cboSubsidiary->setCurrentIndex(-1);
    optPosting->setChecked(true);
    clsParameters &params = module1::Parameters();
    classOn_ = params.EnableGLAcctClass();
    // The setting is text and only the word counts, in either case: "true" and "TRUE" switch the
    // link on, while "1" or an empty value leaves it off.
    apLinkOn_ = params.EnableAPLinkToJV().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;

    // The code of an existing account is its key, so its box is locked, and the group stays open
    // to change. A new account is the reverse: the group is fixed to the one it was opened from
    // and the code is typed.
    if (Code != QStringLiteral("NEW")) {
        ColumnSizes::showStored(txtAcctCode, Code, ColumnSizes::AcctCode);
        txtAcctCode->setEnabled(false);
        cboSubsidiary->setEnabled(cboSubsidiary_Validate(Code));
        cmdDelete->show();
    } else {
        ColumnSizes::showStored(txtGroup, GroupCode, ColumnSizes::GLGroup);
        lblSchedule->setText(GetGroupName(GroupCode));
        txtGroup->setEnabled(false);
        cmdGroup->setEnabled(false);
        txtAcctCode->clear();
        txtAcctCode->setEnabled(true);
    }
    if (classOn_) {
        Label5->show();
        cmbClass->show();
        cmbClass->setEnabled(true);
        InitAcctCodeClass();
    }
    if (apLinkOn_)
        chkIsAPAccount->show();
    // The account is read once the optional lists exist, so that its
    // classification can be chosen in them.
    if (Code != QStringLiteral("NEW")) {
        // Read before the account, so a save made elsewhere while it loads still counts.
        stamp_.load(Code.trimmed());
        LoadAcct();
    }
    // Lowered last, after everything that fills the boxes, so that Ignore does not ask about
    // changes the user never made.
    Changed = false;
    if (txtAcctCode->isEnabled())
        txtAcctCode->setFocus();
    else
        txtDescription->setFocus();
    ORL_ENDS;
}

// Reads the account named in txtAcctCode, so Form_Load must have put the code there first. When no
// row comes back the boxes keep their present contents.
void frmBuildAcct_2::LoadAcct()
{
    ORL_PROC("frmBuildAcct_2.LoadAcct");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_Acct"), {txtAcctCode->text()});
    if (!rs.eof()) {
        ColumnSizes::showStored(txtAcctCode, rs.text(QStringLiteral("Code")), ColumnSizes::AcctCode);
        ColumnSizes::showStored(txtDescription, rs.text(QStringLiteral("Description")), ColumnSizes::AcctDescription);
        ColumnSizes::showStored(txtGroup, rs.text(QStringLiteral("GLGroup")), ColumnSizes::GLGroup);
        lblSchedule->setText(rs.text(QStringLiteral("GLDescription")));
        // Any text in Mast_Dept means reporting only; null or blank means posting. The save writes
        // "MAS" or blank back from the same two buttons.
        if (!rs.text(QStringLiteral("Mast_Dept")).isEmpty())
            optReportingOnly->setChecked(true);
        else
            optPosting->setChecked(true);
        // Kept apart from the combo because the list holds active classifications only. If the
        // account carries ID 7 and 7 is inactive, findData gives -1, the combo shows nothing, and
        // the save still has 7 to write back.
        storedClass_ = rs.text(QStringLiteral("Classification"));
        if (classOn_)
            cmbClass->setCurrentIndex(cmbClass->findData(storedClass_));
        ColumnSizes::showStored(txtVendorID, rs.text(QStringLiteral("VendorID")), ColumnSizes::VendorID);
        lblCompany->setText(rs.text(QStringLiteral("Company")));
        const orl::db::Field sub = rs.Fields(QStringLiteral("Subsidiary"));
        // Null counts as 0, and values other than 1 also select "0 - NONE". The list index equals
        // the stored number, which is what lets the save write the index itself.
        const qint64 v = sub.IsNull() ? 0 : sub.toInt();
        cboSubsidiary->setCurrentIndex(v == 1 ? 1 : 0);
        ColumnSizes::showStored(txtDefaultDept, rs.text(QStringLiteral("DefaultDept")), ColumnSizes::CostCenter);
        lblDefaultDept->setText(rs.text(QStringLiteral("DefaultDeptDesc")));
        if (apLinkOn_) {
            const orl::db::Field ap = rs.Fields(QStringLiteral("IsAPAccount"));
            chkIsAPAccount->setChecked(!ap.IsNull() && ap.toBool());
        }
    }
    Changed = false;
    ORL_RAISES;
}

// Each entry shows the classification's name and carries its ClassID as data; LoadAcct searches by
// that ID and the save sends it. Nothing is selected at the end, so an untouched combo does not
// pass for a choice of the first entry.
void frmBuildAcct_2::InitAcctCodeClass()
{
    ORL_PROC("frmBuildAcct_2.InitAcctCodeClass");
    cmbClass->clear();
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("SELECT * FROM AcctCodeClass WHERE Status = 'A'"));
    for (; !rs.eof(); rs.MoveNext())
        cmbClass->addItem(rs.text(QStringLiteral("Classification")), rs.text(QStringLiteral("ClassID")));
    cmbClass->setCurrentIndex(-1);
    ORL_RAISES;
}

// Gives the group's description, or an empty string for an unknown group, so the label is simply
// blank.
QString frmBuildAcct_2::GetGroupName(const QString &groupCode)
{
    ORL_PROC("frmBuildAcct_2.GetGroupName");
    clsGLGroup group;
    group.Search(groupCode);
    return group.Found ? group.Description : QString();
    ORL_RAISES;
}

// Tells whether the account is of type IN or EX; Form_Load enables the subsidiary list only for
// those. It is not hooked up as a validator and cancels nothing.
bool frmBuildAcct_2::cboSubsidiary_Validate(const QString &acctCode)
{
    ORL_PROC("frmBuildAcct_2.cboSubsidiary_Validate");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("select Code from ACCTCODE where Code = ? and Type in ('IN', 'EX')"), {acctCode});
    return !rs.eof();
    ORL_RAISES;
}

void frmBuildAcct_2::txtAcctCode_Validate(bool &cancel)
{
    ORL_PROC("frmBuildAcct_2.txtAcctCode_Validate");
    // The box is disabled for an existing account, whose code is of course in the table; without
    // this return it would be refused as a duplicate of itself.
    if (!txtAcctCode->isEnabled())
        return;
    // The code is saved without blanks around it, so it is checked that way.
    const QString code = txtAcctCode->text().trimmed();
    if (!code.isEmpty() && acctExists(code)) {
        MsgBox(QStringLiteral("Account Code already exists!"), orl::forms::OKOnly, Icon::Information);
        cancel = true;
    }
    ORL_ENDS;
}

// Replaces the typed text with the code of the record found, so the box and its label come from
// the same group.
void frmBuildAcct_2::txtGroup_Validate(bool &cancel)
{
    ORL_PROC("frmBuildAcct_2.txtGroup_Validate");
    if (txtGroup->text().isEmpty())
        return;
    clsGLGroup group;
    if (group.Validate(txtGroup->text())) {
        ColumnSizes::showStored(txtGroup, group.GLGroup, ColumnSizes::GLGroup);
        lblSchedule->setText(group.Description);
    } else {
        cancel = true;
    }
    ORL_ENDS;
}

void frmBuildAcct_2::txtVendorID_Validate(bool &cancel)
{
    ORL_PROC("frmBuildAcct_2.txtVendorID_Validate");
    if (txtVendorID->text().isEmpty())
        return;
    clsVendor vendor;
    // Validate works on this local text, and the box is filled only from the vendor found. A
    // refused entry therefore stays as typed for the user to correct.
    QString text = txtVendorID->text();
    QString vendorClass;
    if (vendor.Validate(text, vendorClass)) {
        ColumnSizes::showStored(txtVendorID, vendor.VendorID, ColumnSizes::VendorID);
        lblCompany->setText(vendor.Company);
    } else {
        cancel = true;
    }
    ORL_ENDS;
}

void frmBuildAcct_2::txtDefaultDept_Validate(bool &cancel)
{
    ORL_PROC("frmBuildAcct_2.txtDefaultDept_Validate");
    if (txtDefaultDept->text().isEmpty())
        return;
    clsCostCenter center;
    if (center.Validate(txtDefaultDept->text())) {
        ColumnSizes::showStored(txtDefaultDept, center.Code, ColumnSizes::CostCenter);
        lblDefaultDept->setText(center.Description);
    } else {
        cancel = true;
    }
    ORL_ENDS;
}

// Uses the same Validate as the typed entry but with empty text, so the user picks from the
// listing. If nothing is picked, the old vendor and company name stay.
void frmBuildAcct_2::cmdVend_Click()
{
    ORL_PROC("frmBuildAcct_2.cmdVend_Click");
    clsVendor vendor;
    QString text, vendorClass;
    if (vendor.Validate(text, vendorClass)) {
        ColumnSizes::showStored(txtVendorID, vendor.VendorID, ColumnSizes::VendorID);
        lblCompany->setText(vendor.Company);
        txtVendorID->setFocus();
    }
    ORL_ENDS;
}

void frmBuildAcct_2::cmdDefaultDept_Click()
{
    ORL_PROC("frmBuildAcct_2.cmdDefaultDept_Click");
    clsCostCenter center;
    if (center.Validate(QString())) {
        ColumnSizes::showStored(txtDefaultDept, center.Code, ColumnSizes::CostCenter);
        lblDefaultDept->setText(center.Description);
    }
    txtDefaultDept->setFocus();
    ORL_ENDS;
}

// Call it within the save's transaction and after existedBeforeSave_ is set. By this point the
// account exists in either case, so asking the table again would log a new account as "Edited".
void frmBuildAcct_2::SaveAcctCodeUserLog()
{
    ORL_PROC("frmBuildAcct_2.SaveAcctCodeUserLog");
    const QString code = txtAcctCode->text().trimmed();
    module1::SaveUserLog((existedBeforeSave_ ? QStringLiteral("Edited Acct Code : ")
                                             : QStringLiteral("Created Acct Code : ")) +
                         code);
    ORL_RAISES;
}

// Checks the entries, asks about a change of type, then writes everything in one transaction.
// Questions and messages are kept outside the open transaction, so other workstations are not held
// up while the user reads.
void frmBuildAcct_2::cmdOpt_0_Click()
{
    ORL_PROC("frmBuildAcct_2.cmdOpt_0_Click");
    if (txtGroup->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please assign this account's Schedule Group."), orl::forms::OKOnly, Icon::Information);
        if (txtGroup->isEnabled())
            txtGroup->setFocus();
        return;
    }
    const QString code = module1::ATrim(txtAcctCode->text());
    if (code.isEmpty()) {
        MsgBox(QStringLiteral("The account code must not be blank."), orl::forms::OKOnly, Icon::Information);
        return;
    }
    const bool isNew = Code == QStringLiteral("NEW");
    // An account moved to a group of another type takes that type in this
    // save: with balances already in the books, that moves them.
    if (!isNew) {
        const QString type = masters::groupType(txtGroup->text());
        // The question comes up only when the group has a type and the account holds something
        // that would move with it. No is the default button. The three-argument arg fills all the
        // places in one pass, so a "%2" inside a code would be left alone.
        if (!type.isEmpty() && !masters::accountsWhoseBalancesMove(QStringLiteral("a.Code = ?"), {code}, type).isEmpty() &&
            MsgBox(QStringLiteral("Account %1 becomes %2 with group %3. It holds ledger rows, beginning balances or "
                                  "budgets: its balance will be reported as %2. Do you want to proceed?")
                       .arg(code, masters::typeCaption(type), txtGroup->text().trimmed()),
                   orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Exclamation,
                   QStringLiteral("Chart of Accounts")) != orl::forms::Yes)
            return;
    }
    // The values are passed by position: nine fixed ones, then the classification if that option
    // is on, then the AP flag if that one is. With both on there are eleven, so the order of the
    // two additions matters.
    QVariantList args{code,
                      txtDescription->text(),
                      QString(),
                      QString(),
                      cboBudget->currentIndex() == 0 ? QString() : cboBudget->currentText(),
                      optReportingOnly->isChecked() ? QStringLiteral("MAS") : QString(),
                      txtGroup->text(),
                      QString::number(cboSubsidiary->currentIndex()),
                      txtDefaultDept->text().trimmed()};
    if (classOn_) {
        // A stored classification the list does not offer (no longer active)
        // stays as it was unless another one is chosen.
        args << (cmbClass->currentIndex() >= 0 ? cmbClass->currentData().toString() : storedClass_);
    }
    if (apLinkOn_)
        args << (chkIsAPAccount->isChecked() ? 1 : 0);

    // The save, the vendor link and the log line are one unit: whichever
    // fails, none of them stays.
    bool saved = false;
    {
        orl::db::Connection &cn = *module1::Connection;
        orl::db::Transaction tx(cn);
        // Must be read before the update, which would make the answer true every time. It settles
        // three things: a vanished account, a duplicate new code, and the wording of the log line.
        existedBeforeSave_ = acctExists(code);
        // An edited account deleted at another workstation since it was
        // opened stays deleted: the save would make it again.
        if (!isNew && !existedBeforeSave_) {
            tx.rollback();
            MsgBox(QStringLiteral("Account %1 is no longer in the chart of accounts. Nothing was saved.").arg(code),
                   orl::forms::OKOnly, Icon::Exclamation);
            return;
        }
        // Nor does a copy older than a save made there since it was opened replace that save.
        if (const QString changed = isNew ? QString() : stamp_.changedRefusal(); !changed.isEmpty()) {
            tx.rollback();
            MsgBox(changed, orl::forms::OKOnly, Icon::Exclamation);
            return;
        }
        // A new account never overwrites one that appeared since its code
        // was checked.
        if (!(isNew && existedBeforeSave_)) {
            cn.Call(QStringLiteral("sp_Update_AcctCode"), args);
            cn.Call(QStringLiteral("sp_Update_AcctVend"), {code, txtVendorID->text().trimmed()});
            // advance belongs inside the transaction with the save it marks; committed follows
            // only once commit has returned, so a failed commit never gets that far.
            stamp_.advance(code);
            SaveAcctCodeUserLog();
            tx.commit();
            stamp_.committed();
            saved = true;
        }
    }
    // Reached unsaved in one case only: a new account whose code turned up in the table after its
    // box was checked. The inner block has ended by now, so the transaction is closed before the
    // message opens.
    if (!saved) {
        MsgBox(QStringLiteral("Account Code already exists!"), orl::forms::OKOnly, Icon::Information);
        txtAcctCode->setFocus();
        return;
    }
    // Set only after the commit, and before accept hands control back, so the opener can read them
    // as the result of a finished save.
    SavedCode = code;
    SavedGroup = txtGroup->text();
    MsgBox(QStringLiteral("Successfully updated."), orl::forms::OKOnly, Icon::Information);
    accept();
    ORL_ENDS;
}

// Asks only when a code is present and the changed flag is up; answering No keeps the dialog open.
// The log line is written on each way out through here, even when nothing was changed.
void frmBuildAcct_2::cmdOpt_1_Click()
{
    ORL_PROC("frmBuildAcct_2.cmdOpt_1_Click");
    if (!module1::ATrim(txtAcctCode->text()).isEmpty() && Changed) {
        if (MsgBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"),
                   orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Exclamation, QStringLiteral("Warning")) !=
            orl::forms::Yes)
            return;
    }
    module1::SaveUserLog(QStringLiteral("Ignore changes in Acct Code : ") + txtAcctCode->text());
    reject();
    ORL_ENDS;
}

void frmBuildAcct_2::cmdDelete_Click()
{
    ORL_PROC("frmBuildAcct_2.cmdDelete_Click");
    const QString code = module1::ATrim(txtAcctCode->text());
    // This form is for the messages and the log line only; the statements bind the plain code as a
    // parameter.
    const QString c = module1::SQLString(code);
    orl::db::Connection &cn = *module1::Connection;
    // The uses are asked before the question and again under the write lock:
    // another workstation may name the account while the question is open.
    auto uses = [&] {
        QStringList out;
        for (orl::db::Recordset rs = cn.Call(QStringLiteral("sp_VerifyAcct"), {code}); !rs.eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("UsedIn"));
        return out;
    };
    auto refuseInUse = [&](const QStringList &held) {
        MsgBox(QStringLiteral("Cannot delete Code ") + c + QStringLiteral(" because it was used. It is named in ") +
                   held.join(QStringLiteral(", ")) + QStringLiteral("."),
               orl::forms::OKOnly, Icon::Exclamation);
    };
    if (const QStringList held = uses(); !held.isEmpty()) {
        refuseInUse(held);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to delete Acct. # '") + c + QStringLiteral("' ?"),
               orl::forms::YesNo | orl::forms::DefaultButton2, Icon::Exclamation, QStringLiteral("Warning!")) != orl::forms::Yes)
        return;
    // The account goes with its vendor link, and the log line is written
    // only when both are gone; the message of a use comes once nothing is held.
    orl::db::Transaction tx(cn);
    // The account row goes before the second check of its uses. If a use has appeared, the
    // rollback brings the account back, and only then is the message shown.
    cn.Execute(QStringLiteral("delete from ACCTCODE where Code = ?"), {code});
    if (const QStringList held = uses(); !held.isEmpty()) {
        tx.rollback();
        refuseInUse(held);
        return;
    }
    // The save's own procedure with an empty vendor ID, which is how the link is removed here.
    cn.Call(QStringLiteral("sp_Update_AcctVend"), {code, QString()});
    module1::SaveUserLog(QStringLiteral("Delete Acct Code : ") + c);
    tx.commit();
    accept();
    ORL_ENDS;
}
