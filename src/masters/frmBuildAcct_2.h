#pragma once
// One GL account: created, changed or deleted. The opener sets Code ("NEW"
// for a new account in GroupCode) and shows the dialog modally; it loads
// itself when first shown.
#include "core/SaveStamp.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QKeyEvent;

class frmBuildAcct_2 : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildAcct_2(QWidget *parent = nullptr);

    QString Code;
    QString GroupCode;
    // After a save: the account's code and group as written.
    QString SavedCode;
    QString SavedGroup;

    // The Created or Edited line of a save.
    void SaveAcctCodeUserLog();

    QLineEdit *txtGroup = nullptr;
    QPushButton *cmdGroup = nullptr;
    QLabel *lblSchedule = nullptr;
    QLineEdit *txtAcctCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QComboBox *cboBudget = nullptr;
    QRadioButton *optPosting = nullptr;
    QRadioButton *optReportingOnly = nullptr;
    QLineEdit *txtVendorID = nullptr;
    QPushButton *cmdVend = nullptr;
    QLabel *lblCompany = nullptr;
    QComboBox *cboSubsidiary = nullptr;
    QLineEdit *txtDefaultDept = nullptr;
    QPushButton *cmdDefaultDept = nullptr;
    QLabel *lblDefaultDept = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *cmbClass = nullptr;
    QCheckBox *chkIsAPAccount = nullptr;
    QPushButton *cmdOpt_0 = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdOpt_1 = nullptr;

    bool Changed = false;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool loaded_ = false;
    bool existedBeforeSave_ = false;
    module1::SaveStamp stamp_{QStringLiteral("ACCTCODE"), QStringLiteral("Account")};
    bool classOn_ = false;
    bool apLinkOn_ = false;
    QString storedClass_;

    void Form_Load();
    void LoadAcct();
    void InitAcctCodeClass();
    QString GetGroupName(const QString &groupCode);
    bool cboSubsidiary_Validate(const QString &acctCode);
    void cmdOpt_0_Click();
    void cmdOpt_1_Click();
    void cmdDelete_Click();
    void cmdVend_Click();
    void cmdDefaultDept_Click();
    void txtAcctCode_Validate(bool &cancel);
    void txtGroup_Validate(bool &cancel);
    void txtVendorID_Validate(bool &cancel);
    void txtDefaultDept_Validate(bool &cancel);
};
