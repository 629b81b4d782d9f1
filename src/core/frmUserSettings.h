#pragma once
#include <map>
// User Settings: grants or denies each access right to one user.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QListWidget;
class QLabel;

class frmUserSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmUserSettings(QWidget *parent = nullptr);

    QLineEdit *txtUserID;
    QLineEdit *txtUser;
    QListWidget *lvwAccess;
    QPushButton *cmdGrant, *cmdDeny, *cmdSave, *cmdIgnore, *cmdClose;

    // Whether a user has been accepted and is being edited.
    bool userLoaded() const { return !loadedUser_.isEmpty(); }

    void SaveUserSettingsAuditLog(const QString &userID, const QString &accessID);
    void reject() override;

private:
    void Form_Load();
    void txtUserID_Validate(bool &cancel);
    void LoadUserAccess();
    void ClearForm();
    void cmdGrant_Click();
    void cmdDeny_Click();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdClose_Click();
    void setTicks(bool on);
    void showState();

    QString loadedUser_;       // the ID sp_CheckUser accepted
    // The user's rights as loaded (by upper-case id): a save writes only the
    // rights ticked or cleared here and those not stored yet, so another
    // workstation's change of other rights stands.
    std::map<QString, bool> loadedRights_;
    QString auditVerb_;
};
