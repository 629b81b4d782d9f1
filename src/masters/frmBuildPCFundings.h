#pragma once
// The petty-cash funding codes (PC_FundCodes): a description and an output
// tax account for each code. One panel: the fields of the code being entered
// or changed above a grid of all codes. Codes are numbered by the save, never
// typed; rows are added and changed, never deleted.
#include "core/SaveStamp.h"

#include <QDialog>

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmBuildPCFundings : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildPCFundings(QWidget *parent = nullptr);

    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDesc = nullptr;
    QLineEdit *txtOTax = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *Command1 = nullptr;    // "Save" or "Update"
    QPushButton *cmdCancel = nullptr;   // "Cancel/New"
    QPushButton *Command2 = nullptr;    // "Close"

    // The account the next save writes (the box's tag).
    QString accountCode() const;
    // Loads the grid's row as a double click on it does.
    void grid_DblClick(int row);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    module1::SaveStamp stamp_{QStringLiteral("PC_FundCodes"), QStringLiteral("Petty cash fund")};
    void Initgrid();
    void RefreshGrid();
    void getNextCode();
    void resetFields();

    void Command1_Click();
    void cmdCancel_Click();
    void Command2_Click();

    class AccountBox *account_ = nullptr;
};
