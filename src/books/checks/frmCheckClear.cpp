/*
 * Sets or removes the bank clearing date of one released check. ClearingDate, AcctCode and BankId
 * must be set before Form_Load, which shows the first two and resets the form. Leaving the number
 * box runs the lookup, and a check that passes is remembered in checkId_, where 0 means none is
 * accepted. Its number is then locked and either the clear or the cancel button is enabled. Both
 * buttons lead through applyClearing to setCleared, which writes in a transaction, and the form is
 * then reset for the next check.
 */
#include "books/checks/frmCheckClear.h"

#include "books/checks/CheckText.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "core/module1_windows.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using ClearIcon = orl::forms::Icon;

// Builds the menu, boxes and buttons and connects them. The fields stay empty until Form_Load and
// the lookup fill them.
frmCheckClear::frmCheckClear(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCheckClear"));
    setWindowTitle(QStringLiteral("Clear Check"));
    auto *v = new QVBoxLayout(this);

    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    // One helper makes all four menu entries: the member pointer names the handler to run. The
    // action is added to the dialog as well as to the menu, so its function key belongs to the
    // window itself.
    auto item = [this, file](QAction *&a, const char *name, const char *caption, Qt::Key key, void (frmCheckClear::*fn)()) {
        a = file->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, orl::trail::guarded([this, fn](auto &&...) { (this->*fn)(); }));
    };
    item(mnuF1, "mnuF1", "Clear", Qt::Key_F1, &frmCheckClear::mnuF1_Click);
    item(mnuF2, "mnuF2", "Cancel", Qt::Key_F2, &frmCheckClear::mnuF2_Click);
    item(mnuF3, "mnuF3", "Ignore", Qt::Key_F3, &frmCheckClear::mnuF3_Click);
    item(mnuF12, "mnuF12", "Close", Qt::Key_F12, &frmCheckClear::mnuF12_Click);
    v->setMenuBar(bar);

    lblDate = new QLabel(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    QFont big = lblDate->font();
    big.setBold(true);
    lblDate->setFont(big);
    v->addWidget(lblDate);

    auto box = [this](const char *name, QWidget *parent) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto *top = new QGridLayout;
    txtAccount1 = box("txtAccount1", this);
    txtCheckNo = box("txtCheckNo", this);
    top->addWidget(new QLabel(QStringLiteral("Account"), this), 0, 0);
    top->addWidget(txtAccount1, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Check No."), this), 1, 0);
    top->addWidget(txtCheckNo, 1, 1);
    v->addLayout(top);

    fraInfo = new QGroupBox(QStringLiteral("Check Information"), this);
    auto *g = new QGridLayout(fraInfo);
    // Each row holds the address of a member pointer, so the loop can create the box and store it
    // in the member. The table's order also sets the grid rows and the tab order.
    struct Row { QLineEdit **box; const char *name, *label; };
    const Row rows[] = {{&txtCVNo1, "txtCVNo1", "CV No."},         {&txtAPVNo, "txtAPVNo", "APV No"},
                        {&txtPayee, "txtPayee", "Payee"},           {&txtDate, "txtDate", "Chk Date"},
                        {&txtAmount, "txtAmount", "Amount"},        {&txtORNo, "txtORNo", "Reference No."},
                        {&txtORDate, "txtORDate", "Release Date"},  {&txtReceivedby, "txtReceivedby", "Received by"},
                        {&txtCleared, "txtCleared", "Date Cleared"}};
    int r = 0;
    // The tab chain starts at the check number and runs through the boxes in table order.
    QWidget *previous = txtCheckNo;
    for (const Row &row : rows) {
        *row.box = box(row.name, fraInfo);
        g->addWidget(new QLabel(QString::fromLatin1(row.label), fraInfo), r, 0);
        g->addWidget(*row.box, r, 1);
        setTabOrder(previous, *row.box);
        previous = *row.box;
        ++r;
    }
    txtAmount->setAlignment(Qt::AlignRight);
    txtPayee->setMinimumWidth(orl::forms::tx(4200));
    v->addWidget(fraInfo);

    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, Enter would otherwise press an auto-default button, while here Enter in the
        // number box is meant to move on to the next field.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdClear = button("cmdClear", "[F1] C&lear Check");
    cmdCancel = button("cmdCancel", "[F2] C&ancel Clear");
    cmdIgnore = button("cmdIgnore", "[F3] &Ignore");
    cmdClose = button("cmdClose", "[F12] &Close");
    v->addLayout(buttons);

    orl::forms::enterMovesNext(txtCheckNo);
    orl::forms::setValidator(txtCheckNo, [this](bool &cancel) { txtCheckNo_Validate(cancel); });
    // Ignore and Close are exempt from validation, so a refused number does not keep the user from
    // resetting or leaving the form.
    orl::forms::setCausesValidation(cmdIgnore, false);
    orl::forms::setCausesValidation(cmdClose, false);
    connect(cmdClear, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdClear_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCancel_Click(); }));
    connect(cmdIgnore, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdIgnore_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdClose_Click(); }));
}

void frmCheckClear::Form_Load()
{
    ORL_PROC("frmCheckClear.Form_Load");
    lblDate->setText(QStringLiteral("Clearing Date: ") + ClearingDate);
    txtAccount1->setText(AcctCode);
    module1::LockTextBox(txtAccount1, true);
    // Nothing can be done before a check is accepted.
    ClearForm();
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ORL_ENDS;
}

// Empties and locks the nine display boxes, which only the lookup fills. The check number,
// checkId_ and the buttons are left alone, so a caller that wants a full reset uses ClearForm.
void frmCheckClear::clearInformation()
{
    for (QLineEdit *e : {txtCVNo1, txtAPVNo, txtPayee, txtDate, txtAmount, txtORNo, txtORDate, txtReceivedby, txtCleared}) {
        e->clear();
        module1::LockTextBox(e, true);
    }
}

// Returns to the state with no accepted check. The id, both action buttons and the lock on the
// number box change together, because the lookup sets them together. The box is unlocked before it
// receives the focus.
void frmCheckClear::ClearForm()
{
    txtCheckNo->clear();
    clearInformation();
    checkId_ = 0;
    cmdClear->setEnabled(false);
    cmdCancel->setEnabled(false);
    module1::LockTextBox(txtCheckNo, false);
    txtCheckNo->setFocus();
}

// Looks up the typed number within the bank and accepts the check only after every test has
// passed. A refusal on the way leaves checkId_ at 0 and both action buttons disabled, so nothing
// can be written for that number.
void frmCheckClear::txtCheckNo_Validate(bool &cancel)
{
    ORL_PROC("frmCheckClear.txtCheckNo_Validate");
    // An accepted check stays until a reset.
    if (checkId_ != 0)
        return;
    clearInformation();
    cmdClear->setEnabled(false);
    cmdCancel->setEnabled(false);
    // Every refusal ends the same way: message, focus back in the number box and cancel set, which
    // tells the caller that the field did not pass.
    auto refuse = [&](const QString &text, ClearIcon icon) {
        orl::forms::MsgBox(text, orl::forms::OKOnly, icon);
        txtCheckNo->setFocus();
        cancel = true;
    };
    // The bank's live check of that number comes before its cancelled ones.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT * FROM ChecksAll WHERE Checkno = ? AND BankID = ? ORDER BY Cancelled, CheckId DESC"),
        {module1::ATrim(txtCheckNo->text()), BankId.trimmed().toInt()});
    if (rs.eof()) {
        refuse(QStringLiteral("Check Number does not exist! Please enter another."), ClearIcon::Exclamation);
        return;
    }
    // Live checks sort first, so a cancelled first row means the bank has no live check with this
    // number.
    if (rs.Fields(QStringLiteral("Cancelled")).toInt() != 0) {
        refuse(QStringLiteral("Check is cancelled."), ClearIcon::Information);
        return;
    }
    const QString cvNo = rs.text(QStringLiteral("CVNo"));
    txtCVNo1->setText(cvNo);
    orl::db::Recordset ap =
        module1::Connection->Open(QStringLiteral("SELECT ApVoucher FROM APCDB WHERE CVNo = ?"), {cvNo});
    // Only the first AP voucher is shown, and the box stays empty when the check voucher pays
    // none.
    if (!ap.eof())
        txtAPVNo->setText(ap.text(QStringLiteral("ApVoucher")));
    txtPayee->setText(rs.text(QStringLiteral("Payee")));
    txtDate->setText(checktext::shortDate(rs.Fields(QStringLiteral("ChkDate"))));
    txtAmount->setText(checktext::amount(rs.Fields(QStringLiteral("Amount"))));
    txtORNo->setText(rs.text(QStringLiteral("ORNo")));
    txtORDate->setText(checktext::shortDate(rs.Fields(QStringLiteral("ORDate"))));
    txtReceivedby->setText(rs.text(QStringLiteral("Receivedby")));
    txtCleared->setText(checktext::shortDate(rs.Fields(QStringLiteral("Date_Cleared"))));
    // The test uses the displayed text, so a Null or unreadable release date counts as not
    // released. The details stay visible after this refusal, but the number can still be changed.
    if (module1::ATrim(txtORDate->text()).isEmpty()) {
        refuse(QStringLiteral("Check not yet released. Only released checks can be cleared."), ClearIcon::Information);
        return;
    }
    // This is the point of acceptance: from here on the validator returns at once, and the locked
    // number keeps matching the stored id.
    checkId_ = rs.Fields(QStringLiteral("CheckId")).toInt();
    module1::LockTextBox(txtCheckNo, true);
    // Exactly one button is enabled: Clear for a check without a clearing date, Cancel for one
    // that has it.
    const bool cleared = !module1::ATrim(txtCleared->text()).isEmpty();
    cmdClear->setEnabled(!cleared);
    cmdCancel->setEnabled(cleared);
    ORL_ENDS;
}

// Tests the check again, updates it and logs the action within one transaction. Answers false when
// no row was changed. Both tests apply to clearing only; removing a date goes straight to the
// update.
bool frmCheckClear::setCleared(bool clear)
{
    orl::db::Transaction tx(*module1::Connection);
    // A voided or staled check never reaches the bank, whenever it was
    // adjusted.
    if (clear && !module1::Connection
                      ->Open(QStringLiteral("SELECT 1 FROM CHECKS WHERE CheckId = ? AND COALESCE(Date_Adjusted, '') <> ''"),
                             {checkId_})
                      .eof())
        orl::refuse(QStringLiteral("Check %1 was voided or staled: it is not cleared.").arg(txtCheckNo->text().trimmed()));
    // Another workstation may have cleared it since the lookup: the date the
    // bank paid it on stands.
    if (clear) {
        orl::db::Recordset was = module1::Connection->Open(
            QStringLiteral("SELECT COALESCE(Date_Cleared, '') AS Cleared FROM CHECKS WHERE CheckId = ?"), {checkId_});
        if (!was.eof() && !was.text(QStringLiteral("Cleared")).trimmed().isEmpty())
            orl::refuse(QStringLiteral("Check %1 was cleared on %2 by another user. Nothing was saved.")
                            .arg(txtCheckNo->text().trimmed(), was.text(QStringLiteral("Cleared")).trimmed().left(10)));
    }
    // Bank and cancelled state are tested again in the update itself, so a check cancelled since
    // the lookup matches no row. Clearing writes ClearingDate, and undoing writes Null.
    const int changed = module1::Connection->Execute(
        QStringLiteral("UPDATE CHECKS SET Date_Cleared = ? WHERE CheckId = ? AND BankId = ? AND Cancelled = 0"),
        {clear ? QVariant(ClearingDate) : QVariant(), checkId_, BankId.trimmed().toInt()});
    if (changed == 0)
        return false;
    // Logged only once a row has changed, so an attempt that matched nothing leaves no entry.
    module1::SaveUserLog((clear ? QStringLiteral("Clear Check : ") : QStringLiteral("Cancel Clear : ")) +
                         txtCheckNo->text());
    tx.commit();
    return true;
}

void frmCheckClear::cmdClear_Click()
{
    ORL_PROC("frmCheckClear.cmdClear_Click");
    if (!orl::forms::validateFields(this))
        return;
    // The lookup already refuses unreleased checks; this keeps the same rule at the moment of
    // clearing.
    if (module1::ATrim(txtORDate->text()).isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Check not yet released."), orl::forms::OKOnly, ClearIcon::Information);
        return;
    }
    applyClearing(true);
    ORL_ENDS;
}

// Needs no release test, because the lookup enables this button only for a released check that has
// a clearing date.
void frmCheckClear::cmdCancel_Click()
{
    ORL_PROC("frmCheckClear.cmdCancel_Click");
    if (!orl::forms::validateFields(this))
        return;
    applyClearing(false);
    ORL_ENDS;
}

// Stamps or empties the looked-up check's clearing date and says how it went.
void frmCheckClear::applyClearing(bool cleared)
{
    // Without an accepted check there is no id to update, so nothing is written and no message
    // appears.
    if (module1::ATrim(txtCheckNo->text()).isEmpty() || checkId_ == 0)
        return;
    const bool done = setCleared(cleared);
    if (done)
        orl::forms::MsgBox(QStringLiteral("Update complete."), orl::forms::OKOnly, ClearIcon::Information);
    else
        orl::forms::MsgBox(QStringLiteral("Check Number does not exist! Please enter another."), orl::forms::OKOnly,
                           ClearIcon::Exclamation);
    // Runs after success and after a missing row alike, so the next action needs a new lookup.
    ClearForm();
}

// Drops the accepted check without writing anything and frees the number box for another.
void frmCheckClear::cmdIgnore_Click()
{
    ORL_PROC("frmCheckClear.cmdIgnore_Click");
    ClearForm();
    ORL_ENDS;
}

// The dialog ends as rejected even if checks were cleared, since each clearing was committed on
// its own. The result code therefore says nothing about what was saved.
void frmCheckClear::cmdClose_Click()
{
    ORL_PROC("frmCheckClear.cmdClose_Click");
    reject();
    ORL_ENDS;
}

// The menu entries stay enabled while the buttons change, so each menu handler checks its button
// first. F1 therefore does nothing until an uncleared check is accepted.
void frmCheckClear::mnuF1_Click()
{
    if (cmdClear->isEnabled())
        cmdClear_Click();
}

void frmCheckClear::mnuF2_Click()
{
    if (cmdCancel->isEnabled())
        cmdCancel_Click();
}

// Nothing here disables Ignore or Close, so F3 and F12 work at any stage.
void frmCheckClear::mnuF3_Click()
{
    if (cmdIgnore->isEnabled())
        cmdIgnore_Click();
}

void frmCheckClear::mnuF12_Click()
{
    if (cmdClose->isEnabled())
        cmdClose_Click();
}

// Plain Escape takes the same path as the Close button, and all other keys go on to QDialog.
void frmCheckClear::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
