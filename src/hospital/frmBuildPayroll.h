#pragma once
// "Payroll Codes": the links of the payroll system to the books, a tab each:
// payroll codes to accounts (edited one by one in Link Details), payroll
// departments to cost centers, and the payroll payable names.
#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

class ctlGrid;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class frmBuildPayroll : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildPayroll(QWidget *parent = nullptr);
    ~frmBuildPayroll() override;
    // The window of the run while one is open.
    static frmBuildPayroll *openWindow();

    void Show_PayableName_Tab();
    void SaveBuildPayrollCodeAuditLog(const QString &code, const QString &acctCode);
    void SavePayrolldDeptCodeAuditLog(const QString &deptCode, const QString &acctCode);

    QTabWidget *tabAcct = nullptr;
    QTreeWidget *grdPPcode = nullptr;
    QLineEdit *txtPsearch = nullptr;
    QPushButton *cmdPsave = nullptr;
    QPushButton *cmdRemRowCode = nullptr;
    ctlGrid *grdPDcode = nullptr;
    QLineEdit *txtDsearch = nullptr;
    QPushButton *cmdSavePD = nullptr;
    QPushButton *cmdDelPD = nullptr;
    ctlGrid *grdPNcode = nullptr;
    QLineEdit *txtNsearch = nullptr;
    QPushButton *cmdPN = nullptr;
    QPushButton *cmdDelPN = nullptr;
    QPushButton *cmdOption[5] = {};

    // Whether the row was accepted in Link Details and not saved since.
    static bool isChanged(const QTreeWidgetItem *row);

private:
    void Form_Load();
    void tabAcct_Click(int index);
    void InitgrdPDCode();
    void InitgrdPNCode();
    void FillGrdPP();
    void FillGrdPD();
    void FillGrdPN();
    void grdPPcode_ColumnClick(int column);
    void grdPPcode_DblClick();
    void DisplayEntry(QTreeWidgetItem *row);
    void txtPsearch_Change();
    void cmdPsave_Click();
    void grdPDcode_ValidateEntry(bool &cancel);
    void cmdSavePD_Click();
    void cmdPN_Click();
    void cmdDelPN_Click();
    void cmdOption_Click(int index);
    void SavePayableNameAuditLog(const QString &code);
    bool mayEdit();

    bool ascending_ = false;
    // The keys each grid was last filled with: a save replaces only those.
    QStringList deptKeys_, nameKeys_;
    // The save stamps of each grid's rows, read as it was filled (by key in capitals).
    QHash<QString, qint64> codeStamps_, deptStamps_, nameStamps_;
    bool filling_ = false;
};
