/*
 * Edits the access rights of one user at a time as a list of ticks. The window has two states,
 * told apart by loadedUser_: while it is empty the ID box is open and the list is locked, and once
 * sp_CheckUser accepts an ID the two swap. LoadUserAccess() then ticks the stored rights and
 * remembers them in loadedRights_, which cmdSave_Click() compares with the ticks to write just the
 * differences. Save and Ignore both end in ClearForm(), which brings back the first state for the
 * next user.
 */
#include "core/frmUserSettings.h"
#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/WindowRights.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/db/Transaction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The window is built on the stack, so it lives exactly as long as its modal run and each opening
// starts with fresh state.
const orl::forms::WindowDef frmUserSettingsWindow("frmUserSettings", {module1::AdminPasswordRight, "User Settings"},
                                                   [](QWidget *parent) {
    frmUserSettings w(parent);
    orl::forms::ShowModal(&w);
});
} // namespace

frmUserSettings::frmUserSettings(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUserSettings"));
    setWindowTitle(QStringLiteral("User Settings Maintenance"));
    setModal(true);

    auto *Frame5 = new QGroupBox(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto *lblLabel15 = new QLabel(QStringLiteral("User Settings"), Frame5);
    lblLabel15->setObjectName(QStringLiteral("lblLabel15"));
    QFont big = lblLabel15->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblLabel15->setFont(big);
    (new QVBoxLayout(Frame5))->addWidget(lblLabel15);

    auto *Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    txtUserID = new QLineEdit(Frame3);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUser = new QLineEdit(Frame3);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtUser->setReadOnly(true);
    txtUser->setFocusPolicy(Qt::NoFocus);
    auto *form = new QFormLayout(Frame3);
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("User"), txtUser);

    lvwAccess = new QListWidget(this);
    lvwAccess->setObjectName(QStringLiteral("lvwAccess"));
    lvwAccess->setMinimumHeight(280);

    cmdGrant = new QPushButton(QStringLiteral("&Grant All"), this);
    cmdDeny = new QPushButton(QStringLiteral("&Deny All"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    const char *names[] = {"cmdGrant", "cmdDeny", "cmdSave", "cmdIgnore", "cmdClose"};
    QPushButton *buttons[] = {cmdGrant, cmdDeny, cmdSave, cmdIgnore, cmdClose};
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setObjectName(QString::fromLatin1(names[i]));
        buttons[i]->setAutoDefault(false);
        row->addWidget(buttons[i]);
    }
    // These buttons, and the list below, can be reached without the ID check, so an ID that is
    // refused does not trap the user in the box.
    for (QPushButton *b : {cmdDeny, cmdIgnore, cmdClose})
        orl::forms::setCausesValidation(b, false);
    orl::forms::setCausesValidation(lvwAccess, false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame5);
    layout->addWidget(Frame3);
    layout->addWidget(lvwAccess, 1);
    layout->addLayout(row);
    resize(520, 560);

    orl::forms::enterMovesNext(txtUserID);
    orl::forms::setValidator(txtUserID, [this](bool &cancel) { txtUserID_Validate(cancel); });
    connect(cmdGrant, &QPushButton::clicked, this, [this] { cmdGrant_Click(); });
    connect(cmdDeny, &QPushButton::clicked, this, [this] { cmdDeny_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Comes last because it fills the list and sets the focus, which needs every widget to exist.
    Form_Load();
}

void frmUserSettings::Form_Load()
{
    ORL_PROC("frmUserSettings.Form_Load");
    module1::SaveUserLog(QStringLiteral("Open User Settings"));
    lvwAccess->clear();
    orl::db::Recordset rs = module1::Connection->Open(QStringLiteral("select * from ACCESSTYPES order by Sequence"));
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // Access types without a Sequence are left off the list. A save walks the list, so it
        // never writes those rights either.
        if (rs.Fields(QStringLiteral("Sequence")).IsNull())
            continue;
        auto *item = new QListWidgetItem(rs.text(QStringLiteral("Description")), lvwAccess);
        // The ID travels with the row, hidden from the user. Loading and saving find a right by it
        // and not by the description shown.
        item->setData(Qt::UserRole, rs.text(QStringLiteral("AccessID")));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // A list item shows no tick box until it has been given a check state.
        item->setCheckState(Qt::Unchecked);
    }
    showState();
    txtUserID->setFocus();
    ORL_ENDS;
}

// The ID box and the list are never open together. This keeps the ID on screen from being changed
// while the ticks belong to the user already loaded.
void frmUserSettings::showState()
{
    const bool loaded = userLoaded();
    lvwAccess->setEnabled(loaded);
    txtUserID->setEnabled(!loaded);
}

void frmUserSettings::reject()
{
    // Esc and the close box act as "&Close".
    cmdClose_Click();
}

void frmUserSettings::txtUserID_Validate(bool &cancel)
{
    ORL_PROC("frmUserSettings.txtUserID_Validate");
    // The user was accepted earlier, so a second lookup would reload the stored rights over ticks
    // not saved yet.
    if (userLoaded())
        return;
    const QString id = txtUserID->text();
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_CheckUser"), {id});
    if (rs.eof()) {
        orl::forms::MsgBox(QStringLiteral("User does not have Accounting access."), orl::forms::OKOnly,
                           orl::forms::Icon::Critical);
        cancel = true;
        return;
    }
    txtUser->setText(rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")) +
                     QStringLiteral(" ") + rs.text(QStringLiteral("MiddleName")));
    // Must be set before the two calls below: showState() reads it to choose the state, and
    // LoadUserAccess() passes it to the database.
    loadedUser_ = id;
    showState();
    LoadUserAccess();
    ORL_ENDS;
}

// Ticks the list from the user's stored rights and notes the same values for the save to compare
// with. Rights with no stored row keep the tick state they had, so the list has to be clear
// beforehand, as Form_Load() and ClearForm() leave it.
void frmUserSettings::LoadUserAccess()
{
    ORL_PROC("frmUserSettings.LoadUserAccess");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_UserAccess"), {loadedUser_});
    loadedRights_.clear();
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString id = rs.text(QStringLiteral("AccessID"));
        loadedRights_.emplace(id.toUpper(), rs.Fields(QStringLiteral("CanAccess")).toInt() != 0);
        for (int i = 0; i < lvwAccess->count(); ++i) {
            QListWidgetItem *item = lvwAccess->item(i);
            if (item->data(Qt::UserRole).toString() == id)
                item->setCheckState(rs.Fields(QStringLiteral("CanAccess")).toInt() != 0 ? Qt::Checked : Qt::Unchecked);
        }
    }
    ORL_RAISES;
}

void frmUserSettings::setTicks(bool on)
{
    for (int i = 0; i < lvwAccess->count(); ++i)
        lvwAccess->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void frmUserSettings::cmdGrant_Click()
{
    ORL_PROC("frmUserSettings.cmdGrant_Click");
    if (userLoaded())
        setTicks(true);
    ORL_ENDS;
}

// Clears the ticks on screen only. The rights stay as stored until Save.
void frmUserSettings::cmdDeny_Click()
{
    ORL_PROC("frmUserSettings.cmdDeny_Click");
    setTicks(false);
    ORL_ENDS;
}

// Builds its line on auditVerb_, which cmdSave_Click() has to set first. For user E7 and right 12
// it logs "Edited User Settings : E7 | Code : 12".
void frmUserSettings::SaveUserSettingsAuditLog(const QString &userID, const QString &accessID)
{
    module1::SaveUserLog(auditVerb_ + userID + QStringLiteral(" | Code : ") + accessID);
}

void frmUserSettings::cmdSave_Click()
{
    ORL_PROC("frmUserSettings.cmdSave_Click");
    // Nothing is written for a user the check has not accepted.
    if (!userLoaded())
        return;
    const QString user = loadedUser_;
    orl::db::Connection &cn = *module1::Connection;
    // Counted before anything is written, because the save's own rows would make a new user look
    // like an existing one.
    const qint64 before = cn.Open(QStringLiteral("SELECT COUNT(*) AS UserSettCount FROM ACCESS WHERE UserID = ?"), {user})
                              .Fields(QStringLiteral("UserSettCount")).toInt();
    auditVerb_ = before > 0 ? QStringLiteral("Edited User Settings : ") : QStringLiteral("Created User Settings : ");
    // One unit: a failure part-way leaves the user's rights as they were.
    orl::db::Transaction tx(cn);
    for (int i = 0; i < lvwAccess->count(); ++i) {
        QListWidgetItem *item = lvwAccess->item(i);
        const QString id = item->data(Qt::UserRole).toString();
        const bool granted = item->checkState() == Qt::Checked;
        // Logged ahead of the comparison below, so each listed right gets a line, changed or not.
        // The lines fall inside the transaction, where SaveUserLog() also calls
        // RequireWindowRights().
        SaveUserSettingsAuditLog(user, id);
        // A right loaded as granted and still ticked is skipped. One loaded as granted and now
        // cleared is rewritten with 0. One that had no row is not in the map, so it is written
        // even when unticked and from then on has an explicit 0.
        const auto loaded = loadedRights_.find(id.toUpper());
        if (loaded != loadedRights_.end() && loaded->second == granted)
            continue;
        // Deleting first leaves a single row for the user and right, whether or not one was there
        // before.
        cn.Execute(QStringLiteral("DELETE FROM ACCESS WHERE UserID = ? AND AccessID = ?"), {user, id});
        cn.Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES (?, ?, ?)"),
                   {user, id, granted ? 1 : 0});
    }
    tx.commit();
    orl::forms::MsgBox(QStringLiteral("Access restrictions has been set."), orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    // When users edit their own rights, the set held in memory is read again, so the running
    // program does not go on with the old one.
    if (module1::CurrentUser && user == module1::CurrentUser->EmployeeCode() && module1::UserAccess)
        module1::UserAccess->LoadSettings(user);
    // Runs after the reload and empties loadedUser_, so a new edit has to begin with the ID check.
    ClearForm();
    ORL_ENDS;
}

void frmUserSettings::cmdIgnore_Click()
{
    ORL_PROC("frmUserSettings.cmdIgnore_Click");
    module1::SaveUserLog(QStringLiteral("Ignore changes in User Settings"));
    ClearForm();
    ORL_ENDS;
}

void frmUserSettings::cmdClose_Click()
{
    ORL_PROC("frmUserSettings.cmdClose_Click");
    module1::SaveUserLog(QStringLiteral("Exit User Settings"));
    // Calls done() directly because reject() is overridden to come here. Calling reject() instead
    // would recurse without end.
    done(QDialog::Rejected);
    ORL_ENDS;
}

// The order matters at the end: loadedUser_ is emptied before showState() reads it, and the ID box
// must be enabled again before it can take the focus. loadedRights_ is left alone, since
// LoadUserAccess() empties it for the next user.
void frmUserSettings::ClearForm()
{
    ORL_PROC("frmUserSettings.ClearForm");
    txtUserID->clear();
    txtUser->clear();
    setTicks(false);
    loadedUser_.clear();
    showState();
    txtUserID->setFocus();
    ORL_ENDS;
}

// Makes the window known under its name, so that openWindow() calls such as the one in frmPassword
// can find it.
void orl_register_core_frmUserSettings()
{
    orl::forms::registerWindow(frmUserSettingsWindow);
}
