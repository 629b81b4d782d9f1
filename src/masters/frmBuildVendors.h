#pragma once
// The Vendors window: the list of all vendors beside the edit frame of one.
// Browse, add, edit, save or ignore, delete (or set inactive when the vendor
// is in use), print the list, see the linked inventory suppliers and merge
// two vendor codes (F1 in the list). One window at a time: a child window of
// the main window, or the same window shown modally to an entry form.
#include "core/SaveStamp.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class MasterList;
class QTreeWidgetItem;

class frmBuildVendors : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildVendors(QWidget *parent = nullptr);

    // The parts, for the tests that drive the window as a person would.
    QLineEdit *txtSearch = nullptr;
    MasterList *lvwVendors = nullptr;
    QPushButton *cmdAddVendor = nullptr;      // cmdOption_1
    QPushButton *cmdEditVendor = nullptr;
    QPushButton *cmdDeleteVendor = nullptr;   // cmdOption_2
    QPushButton *cmdSave = nullptr;           // cmdOpt_0
    QPushButton *cmdIgnore = nullptr;         // cmdOpt_1
    QPushButton *cmdPrint = nullptr;          // cmdOption_3
    QPushButton *cmdHelp = nullptr;           // cmdOption_4
    QPushButton *cmdClose = nullptr;          // cmdOption_0
    QLabel *lblMerge = nullptr;
    QLineEdit *txtCode = nullptr;
    QPushButton *cmdInventory = nullptr;      // "Link"
    QComboBox *cboClass = nullptr;
    QLineEdit *txtCompany = nullptr, *txtLastName = nullptr, *txtFirstName = nullptr, *txtMiddleName = nullptr;
    QLineEdit *txtContact = nullptr, *txtAddress1 = nullptr, *txtAddress2 = nullptr, *txtZip = nullptr;
    QLineEdit *txtTelNo = nullptr, *txtFaxNo = nullptr, *txtTIN = nullptr, *txtVAT = nullptr;
    QLabel *lblType = nullptr;
    QComboBox *cboType = nullptr, *cboTerm = nullptr;
    QPushButton *cmdAtc = nullptr;
    QLineEdit *txtAtc = nullptr, *txtAtcDesc = nullptr;
    QLineEdit *txtInRate = nullptr, *txtVATRate = nullptr, *txtWTXRate = nullptr;
    QCheckBox *chkActive = nullptr;

    bool isChanged() const { return IsChanged; }
    bool isAdding() const { return IsAdding; }
    // "NEW" after Add Vendor, "EDIT" after a vendor was loaded from the list.
    QString recordMark() const { return mark_; }
    // The row of that code, or nullptr.
    QTreeWidgetItem *rowOf(const QString &code) const;
    // "active" or "inactive".
    QString imageKey(const QString &code) const;
    // Closes the window, as "&Close" does.
    void closeWindow();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    using KeptList = std::vector<std::pair<qint16, QString>>;

    void Form_Load();
    void UpdateList();
    void LoadItem();
    void LoadAcct();
    void SetClass(const QString &code);
    void InitAPType();
    void InitAPTerms();
    void SetType(qint16 code);
    void SetTerms(qint16 code);
    void SetATC(const QString &code);
    bool ATCExists() const;
    void LockEntries(bool lock);
    std::optional<QString> UpdateCommand(const QString &procedure, const QString &code);
    bool Save_Routine();   // false: refused, nothing written
    void DeleteCode();
    void addSteps(bool ask);
    void setSelection(QComboBox *box, KeptList &kept, qint16 code, const QString &table, const QString &column);
    QTreeWidgetItem *selectedRow() const;

    void txtSearch_Change();
    void lvwVendors_ItemClick(QTreeWidgetItem *item);
    void lvwVendors_ColumnClick(int column);
    void lvwVendors_Merge();
    void cmdAdd_Click();
    void cmdEditVendor_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void cmdInventory_Click();
    void cmdAtc_Click();
    void rate_Validate(QLineEdit *box, bool &cancel);

    bool IsChanged = false;
    bool IsAdding = false;
    QString mark_;
    module1::SaveStamp stamp_{QStringLiteral("VEND"), QStringLiteral("Vendor")};
    QString reportParameter_;
    KeptList types_, terms_;
    // A stored payable type, term or class the lists lack, shown as the
    // extra last line; kept as it is by a save.
    bool extraType_ = false, extraTerm_ = false, extraClass_ = false;
    // The loaded vendor's payable type, saved as it is while payable types
    // are not entered.
    qint16 storedAPType_ = 0;
};
