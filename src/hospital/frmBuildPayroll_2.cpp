/*
 * Edits one payroll code's account, department rule and default department on private copies of
 * the caller's values. ShowDialog fills the copies, shows the window modally and copies them back;
 * cmdAccept_Click is the step that writes the edited fields into them, so each other way out
 * returns what came in. The account decides what the department rule may be: lookupAccount records
 * in needsDept_ whether a department is required and locks or frees the rule list to match. Field
 * validators apply these rules as the user moves about, and Accept applies them again before it
 * hands over.
 */
#include "hospital/frmBuildPayroll_2.h"

#include "core/ErrTrail.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"
#include "records/clsCostCenter.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmBuildPayroll_2::frmBuildPayroll_2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildPayroll_2"));
    setWindowTitle(QStringLiteral("Link Details"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *top = new QVBoxLayout(this);
    auto *banner = new QLabel(QStringLiteral("Link payroll code to accounting"));
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);
    banner->setAutoFillBackground(true);
    banner->setStyleSheet(QStringLiteral("background-color: #1f4e79; color: white; padding: 4px;"));
    top->addWidget(banner);
    auto *g = new QGridLayout;
    txtCode = new QLineEdit;
    txtDescription = new QLineEdit;
    txtAcct = new QLineEdit;
    cmdSearchAcct = new QPushButton;
    cmdSearchAcct->setText(QStringLiteral("..."));
    txtAcctDesc = new QLineEdit;
    comDepartments = new QComboBox;
    txtDept = new QLineEdit;
    cmdSearchDept = new QPushButton;
    cmdSearchDept->setText(QStringLiteral("..."));
    txtDeptDesc = new QLineEdit;
    const std::pair<QWidget *, const char *> names[] = {
        {txtCode, "txtCode"},
        {txtDescription, "txtDescription"},
        {txtAcct, "txtAcct"},
        {cmdSearchAcct, "cmdSearchAcct"},
        {txtAcctDesc, "txtAcctDesc"},
        {comDepartments, "comDepartments"},
        {txtDept, "txtDept"},
        {cmdSearchDept, "cmdSearchDept"},
        {txtDeptDesc, "txtDeptDesc"},
    };
    // The object names equal the member names, so a control can be looked up by the name used in
    // the code. A control added to the form needs its own row in this table.
    for (const auto &[w, name] : names)
        w->setObjectName(QString::fromLatin1(name));
    for (QPushButton *b : {cmdSearchAcct, cmdSearchDept})
        b->setFixedWidth(orl::forms::tx(350));
    g->addWidget(new QLabel(QStringLiteral("Payroll :")), 0, 0);
    g->addWidget(txtCode, 0, 1, 1, 2);
    g->addWidget(txtDescription, 0, 3);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    g->addWidget(line, 1, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Accounting :")), 2, 0);
    g->addWidget(txtAcct, 2, 1);
    g->addWidget(cmdSearchAcct, 2, 2);
    g->addWidget(txtAcctDesc, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("With departments?")), 3, 0);
    g->addWidget(comDepartments, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Default Dept:")), 4, 0);
    g->addWidget(txtDept, 4, 1);
    g->addWidget(cmdSearchDept, 4, 2);
    g->addWidget(txtDeptDesc, 4, 3);
    g->setColumnStretch(3, 1);
    top->addLayout(g);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    cmdAccept = new QPushButton(QStringLiteral("&Accept"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    bar->addWidget(cmdAccept);
    bar->addWidget(cmdCancel);
    top->addLayout(bar);
    // In a QDialog a push button is an auto-default button unless told otherwise, and Enter would
    // press one. Here Enter is meant to move on to the next field.
    for (QPushButton *b : {cmdAccept, cmdCancel, cmdSearchAcct, cmdSearchDept})
        b->setAutoDefault(false);
    // The lookup buttons take no focus, so a click on one leaves the focus in the field it serves.
    cmdSearchAcct->setFocusPolicy(Qt::NoFocus);
    cmdSearchDept->setFocusPolicy(Qt::NoFocus);
    setTabOrder(txtCode, txtDescription);
    setTabOrder(txtDescription, txtAcct);
    setTabOrder(txtAcct, txtAcctDesc);
    setTabOrder(txtAcctDesc, comDepartments);
    setTabOrder(comDepartments, txtDept);
    setTabOrder(txtDept, txtDeptDesc);
    setTabOrder(txtDeptDesc, cmdAccept);
    setTabOrder(cmdAccept, cmdCancel);
    // The list type is spelled out because line edits and the combo box have different pointer
    // types, from which a plain braced list could not be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{txtCode, txtDescription, txtAcct, txtAcctDesc, comDepartments, txtDept, txtDeptDesc})
        orl::forms::enterMovesNext(w);
    orl::forms::setKeyFilter(txtAcct, orl::forms::upperCaseKey);
    orl::forms::setKeyFilter(txtDept, orl::forms::upperCaseKey);
    orl::forms::setLookupButton(txtAcct, cmdSearchAcct);
    orl::forms::setLookupButton(txtDept, cmdSearchDept);
    orl::forms::setValidator(txtAcct, [this](bool &c) { txtAcct_Validate(c); });
    orl::forms::setValidator(comDepartments, [this](bool &c) { comDepartments_Validate(c); });
    orl::forms::setValidator(txtDept, [this](bool &c) { txtDept_Validate(c); });
    // A lookup's own check runs on the next move; Esc and Cancel give up the showing.
    orl::forms::setCausesValidation(cmdCancel, true);
    connect(cmdAccept, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdAccept_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCancel_Click(); }));
    // The lookup fills in the account itself, so the field is marked as validated once it
    // succeeds. When the lookup fails the mark is left out and the field still has its check
    // ahead.
    connect(cmdSearchAcct, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) {
        if (lookupAccount(txtAcct->text()))
            orl::forms::markValidated(txtAcct);
    }));
    connect(cmdSearchDept, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) {
        // Locking the department box does not disable the button beside it, so the read-only state
        // is tested here. Without the test a lookup could fill a department under a rule that
        // takes none.
        if (!txtDept->isReadOnly() && lookupDept(txtDept->text()))
            orl::forms::markValidated(txtDept);
    }));
}

// The slots of hand_ are code, description, account, account title, department code and department
// description, in that order; the rule travels apart in rule_. Form_Load, LoadDefaultValues and
// cmdAccept_Click rely on the same order. outcome_ starts at 0 and keeps it when the title bar
// closes the window, since that road passes through neither button handler.
qint32 frmBuildPayroll_2::ShowDialog(QString &code, QString &description, QString &acctCode, QString &acctTitle, qint16 &rule,
                                     QString &deptCode, QString &deptDesc)
{
    ORL_PROC("frmBuildPayroll_2.ShowDialog");
    hand_[0] = code;
    hand_[1] = description;
    hand_[2] = acctCode;
    hand_[3] = acctTitle;
    hand_[4] = deptCode;
    hand_[5] = deptDesc;
    rule_ = rule;
    outcome_ = 0;
    // A fresh showing knows nothing yet of the account it was given. The flag is settled by the
    // first account lookup, or at the latest by Accept, which searches for the account again.
    needsDept_ = false;
    Form_Load();
    orl::forms::ShowModal(this);
    code = hand_[0];
    description = hand_[1];
    acctCode = hand_[2];
    acctTitle = hand_[3];
    deptCode = hand_[4];
    deptDesc = hand_[5];
    rule = rule_;
    return outcome_;
    ORL_ENDS_OR(0);
}

void frmBuildPayroll_2::Form_Load()
{
    ORL_PROC("frmBuildPayroll_2.Form_Load");
    for (QLineEdit *b : {txtCode, txtDescription, txtAcctDesc, txtDeptDesc})
        module1::LockTextBox(b, true);
    module1::LockTextBox(txtAcct, false);
    module1::LockTextBox(txtDept, false);
    module1::LockComboBox(comDepartments, false);
    // The list is rebuilt for each showing, and the position of an entry is the stored rule: 0 for
    // no department, 1 for the payroll department, 2 for a specified one. Reordering the entries
    // would change the meaning of rules already saved. It has to be filled before
    // LoadDefaultValues, which checks the rule against the number of entries.
    comDepartments->clear();
    comDepartments->addItems({QStringLiteral("No department"), QStringLiteral("Use payroll department"),
                              QStringLiteral("Use specified department")});
    comDepartments->setCurrentIndex(0);
    LoadDefaultValues();
    txtCode->setFocus();
    ORL_ENDS;
}

void frmBuildPayroll_2::LoadDefaultValues()
{
    ORL_PROC("frmBuildPayroll_2.LoadDefaultValues");
    txtCode->setText(hand_[0]);
    txtDescription->setText(hand_[1]);
    txtAcct->setText(hand_[2]);
    txtAcctDesc->setText(hand_[3]);
    // A rule outside 0 to 2 selects nothing here, so the list stays on entry 0 as Form_Load left
    // it. A stored rule of 3, for instance, shows as "No department" and is handed back as 0 if
    // accepted.
    if (rule_ >= 0 && rule_ < comDepartments->count())
        comDepartments->setCurrentIndex(rule_);
    txtDept->setText(hand_[4]);
    txtDeptDesc->setText(hand_[5]);
    ORL_ENDS;
}

// Checks the text through clsAccount and, on success, replaces it with the account's own code and
// title. A Subsidiary of 1 means the account needs a department, so the rule list is opened. For
// another value the rule is put back to 0 and locked, as there is nothing to choose. On failure
// the fields and needsDept_ stay as they were.
bool frmBuildPayroll_2::lookupAccount(const QString &text)
{
    clsAccount acct;
    if (!acct.Validate(text, QStringLiteral("ALL")))
        return false;
    txtAcct->setText(acct.AccountCode);
    txtAcctDesc->setText(acct.AccountTitle);
    if (acct.Subsidiary == 1) {
        needsDept_ = true;
        module1::LockComboBox(comDepartments, false);
    } else {
        needsDept_ = false;
        comDepartments->setCurrentIndex(0);
        module1::LockComboBox(comDepartments, true);
    }
    return true;
}

// Writes the code and description of the cost center found, not the text typed. On failure both
// fields are left alone and the caller decides whether to hold the user there.
bool frmBuildPayroll_2::lookupDept(const QString &text)
{
    clsCostCenter cc;
    if (!cc.Validate(text))
        return false;
    txtDept->setText(cc.Code);
    txtDeptDesc->setText(cc.Description);
    return true;
}

void frmBuildPayroll_2::txtAcct_Validate(bool &cancel)
{
    ORL_PROC("frmBuildPayroll_2.txtAcct_Validate");
    // An empty account is allowed, which lets a payroll code go unlinked. The old title is cleared
    // so that it does not stand beside an empty code.
    if (txtAcct->text().trimmed().isEmpty()) {
        txtAcctDesc->clear();
        return;
    }
    cancel = !lookupAccount(txtAcct->text());
    ORL_ENDS;
}

QString frmBuildPayroll_2::needsDepartmentMessage() const
{
    const QString l = QStringLiteral("\u00AB"), r = QStringLiteral("\u00BB");
    return QStringLiteral("The account ") + l + txtAcctDesc->text() + r + QStringLiteral(" needs a department") +
           QStringLiteral("\n\nPlease select either ") + l + QStringLiteral("Use payroll department") + r + QStringLiteral(" or ") + l +
           QStringLiteral("Use specified department") + r + QStringLiteral(".");
}

void frmBuildPayroll_2::comDepartments_Validate(bool &cancel)
{
    ORL_PROC("frmBuildPayroll_2.comDepartments_Validate");
    if (comDepartments->currentIndex() == 0 && needsDept_) {
        orl::forms::MsgBox(needsDepartmentMessage(), orl::forms::OKOnly, orl::forms::Icon::Information);
        cancel = true;
        return;
    }
    // The department box opens for rule 2 alone, because the other two rules take no department
    // from this window. Its own validator then skips the box while it is read-only.
    module1::LockTextBox(txtDept, comDepartments->currentIndex() != 2);
    ORL_ENDS;
}

void frmBuildPayroll_2::txtDept_Validate(bool &cancel)
{
    ORL_PROC("frmBuildPayroll_2.txtDept_Validate");
    if (txtDept->isReadOnly())
        return;
    if (txtDept->text().trimmed().isEmpty()) {
        txtDept->clear();
        txtDeptDesc->clear();
        return;
    }
    cancel = !lookupDept(txtDept->text());
    ORL_ENDS;
}

void frmBuildPayroll_2::keyPressEvent(QKeyEvent *event)
{
    // Esc is routed through the Cancel handler so that the outcome is 2. The default handling in
    // QDialog would reject the dialog as well, but leave the outcome at 0.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmBuildPayroll_2::cmdAccept_Click()
{
    ORL_PROC("frmBuildPayroll_2.cmdAccept_Click");
    if (!orl::forms::validateFields(this))
        return;
    // What is accepted is checked again, whichever fields were visited: an
    // account that needs a department gets one, and the rule that names a
    // department has one.
    const QString acct = txtAcct->text().trimmed();
    if (!acct.isEmpty()) {
        clsAccount a;
        // The account is searched for directly first, and the lookup follows when that search
        // finds nothing. On a direct hit the title and needsDept_ are refreshed, which covers an
        // account that came in with the caller's values and was not visited.
        a.Search(acct, QStringLiteral("ALL"));
        if (!a.Found) {
            if (!lookupAccount(txtAcct->text())) {
                txtAcct->setFocus();
                return;
            }
        } else {
            txtAcctDesc->setText(a.AccountTitle);
            needsDept_ = a.Subsidiary == 1;
        }
        if (needsDept_ && comDepartments->currentIndex() == 0) {
            orl::forms::MsgBox(needsDepartmentMessage(), orl::forms::OKOnly, orl::forms::Icon::Information);
            // The list may have been locked by an earlier account, so it is opened before the
            // focus goes there. Otherwise the user would be sent to a field that cannot be
            // changed.
            module1::LockComboBox(comDepartments, false);
            comDepartments->setFocus();
            return;
        }
    }
    if (comDepartments->currentIndex() == 2 && txtDept->text().trimmed().isEmpty()) {
        module1::LockTextBox(txtDept, false);
        if (!lookupDept(QString())) {
            txtDept->setFocus();
            return;
        }
    }
    // Past this point all checks have passed, and the copies are replaced together. An early
    // return above leaves them untouched, so a later Cancel still gives back the caller's values.
    hand_[0] = txtCode->text();
    hand_[1] = txtDescription->text();
    hand_[2] = txtAcct->text();
    hand_[3] = txtAcctDesc->text();
    rule_ = qint16(comDepartments->currentIndex());
    hand_[4] = txtDept->text();
    hand_[5] = txtDeptDesc->text();
    outcome_ = 1;
    accept();
    ORL_ENDS;
}

void frmBuildPayroll_2::cmdCancel_Click()
{
    ORL_PROC("frmBuildPayroll_2.cmdCancel_Click");
    outcome_ = 2;
    reject();
    ORL_ENDS;
}
