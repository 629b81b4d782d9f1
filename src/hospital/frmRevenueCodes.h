#pragma once
// The hospital's revenue codes with the links of each code: the inpatient,
// outpatient and cash accounts, the cost center, the readers' fee and, by
// setting, the classification or the discount account (the code rows of
// RevenueCode). A code's items get links of their own in frmRevenueItems.
#include "hospital/RevenueListParts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmRevenueCodes : public hospital::revenue::ListWindow, public hospital::revenue::LinkEditor {
    Q_OBJECT
public:
    explicit frmRevenueCodes(QWidget *parent = nullptr);

    QLabel *lblSTitle = nullptr;
    QTreeWidget *lvwCodes = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdList = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QLineEdit *txtDiscName = nullptr;
    QComboBox *cmbClass = nullptr;

    // The code being edited; "" when none.
    QString editedCode() const { return editCode_; }
    // "&Save" as its click runs it (for the tests that see the program end).
    void cmdSave_Click();

protected:
    void escape() override;

private:
    void Form_Load();
    bool ValidateDepartment() const;
    void Save();
    void SaveARCompanyCodesAuditLog(const QString &code, const QString &in, const QString &out, const QString &cash,
                                    const QString &dept);
    void cmdEdit_Click();
    void cmdIgnore_Click();
    void cmdList_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void lvwCodes_ColumnClick(int column);
    void clearAccounts();

    bool classOn_ = false;
    bool discOn_ = false;
    QString editCode_;
    QTreeWidgetItem *editRow_ = nullptr;
};
