#pragma once
// "Link Details": the account, department rule and default department of one
// payroll code, edited on the caller's values and handed back; it stores
// nothing itself.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

class frmBuildPayroll_2 : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildPayroll_2(QWidget *parent = nullptr);

    // 1 after Accept, 2 after Cancel, 0 when closed otherwise; the seven
    // values come back as accepted, or as they went in.
    qint32 ShowDialog(QString &code, QString &description, QString &acctCode, QString &acctTitle, qint16 &rule,
                      QString &deptCode, QString &deptDesc);

    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLineEdit *txtAcct = nullptr;
    QPushButton *cmdSearchAcct = nullptr;
    QLineEdit *txtAcctDesc = nullptr;
    QComboBox *comDepartments = nullptr;
    QLineEdit *txtDept = nullptr;
    QPushButton *cmdSearchDept = nullptr;
    QLineEdit *txtDeptDesc = nullptr;
    QPushButton *cmdAccept = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void LoadDefaultValues();
    void txtAcct_Validate(bool &cancel);
    void comDepartments_Validate(bool &cancel);
    void txtDept_Validate(bool &cancel);
    bool lookupAccount(const QString &text);
    bool lookupDept(const QString &text);
    void cmdAccept_Click();
    void cmdCancel_Click();
    QString needsDepartmentMessage() const;

    QString hand_[6];
    qint16 rule_ = 0;
    qint32 outcome_ = 0;
    bool needsDept_ = false;
};
