#pragma once
// One GL group, a main group with its own type and class or a sub-group of
// a main group: added, edited or deleted. ShowDialog answers 1 when a group
// was saved or deleted, 2 after Close.
#include "core/SaveStamp.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmBuildGLGroup_2 : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildGLGroup_2(QWidget *parent = nullptr);

    int ShowDialog(const QString &code, const QString &type, const QString &cls, const QString &mainCode);

    QString MainCode;

    // The Created or Edited line of a save.
    void SaveGLGROUPUserLog();

    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QRadioButton *optMain = nullptr;
    QGroupBox *fraMain = nullptr;
    QComboBox *cboType = nullptr;
    QComboBox *cboClass = nullptr;
    QRadioButton *optSub = nullptr;
    QGroupBox *fraSub = nullptr;
    QLineEdit *txtMainCode = nullptr;
    QLineEdit *txtMainDescription = nullptr;
    QPushButton *cmdOpt_0 = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdOpt_1 = nullptr;

    bool Changed = false;
    int Result = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString EditCode;
    QString EditType;
    QString EditClass;
    bool existedBeforeSave_ = false;
    module1::SaveStamp stamp_{QStringLiteral("GLGROUP"), QStringLiteral("GL Group")};

    void Form_Load();
    void LoadFile();
    // Asks before a type change moves the balances of accounts that hold
    // ledger rows, beginning balances or budgets; false when declined.
    bool confirmRetype(const QString &code, int typeIndex);
    void Updatecbo(const QString &type, const QString &cls);
    void fillClasses();
    void cboType_Click();
    void optMain_Click();
    void optSub_Click();
    void txtCode_Validate(bool &cancel);
    void txtMainCode_Validate(bool &cancel);
    void cmdOpt_0_Click();
    bool Save_Routine();
    void cmdDelete_Click();
    void cmdOpt_1_Click();
};
