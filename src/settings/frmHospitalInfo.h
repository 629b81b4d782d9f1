#pragma once
#include <map>
#include <vector>
// Program Settings: the hospital's data, signatories, posting accounts,
// switches, number formats and tax registration.
#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QButtonGroup;
class QGroupBox;
class ctlGrid;

class frmHospitalInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmHospitalInfo(QWidget *parent = nullptr);

    QTabWidget *sstEntry;
    std::array<QWidget *, 4> fraTab{};
    std::array<QPushButton *, 2> cmdOption{};
    ctlGrid *ctlCodes;

    // Tab 1
    QLineEdit *txtHospital, *txtAddress, *txtPreparedby, *txtPostedby, *txtVerifiedby, *txtVerifiedByPosition,
        *txtNotedBy, *txtNotedByPosition, *txtReviewedBy, *txtReviewedByPosition, *txtApprovedby,
        *txtApprovedByPosition, *txtCDBClerk, *txtCDBClerkName;
    QPushButton *cmdCDBClerk;
    std::array<QRadioButton *, 2> optYearType{};
    // Tab 3
    std::array<QRadioButton *, 2> optCheckNo{}, optCheckPrint{}, optAPVPrint{}, optCV{}, optCVNo{}, optJVNo{},
        optCompare{}, optDirect{};
    std::array<QRadioButton *, 3> optAPVNo{};
    QLineEdit *txtVoucherPrefix, *txtVoucherFormat, *txtPrintVoucherFormat, *txtCVPrefix, *txtCVFormat,
        *txtPrintCVNoFormat, *txtJVPrefix, *txtJVFormat, *txtPrintJVBatchFormat;
    // Tab 4
    QLineEdit *txtTIN, *txtRegisteredName, *txtAddress1, *txtLastName, *txtFirstName, *txtAddress2, *txtMiddleName,
        *txtRDO, *txtTradeName, *txtZipCode, *txtRepresentative, *txtRepresentativeTitle, *txtBIRVendorID,
        *txtBIRVendorDesc, *txtRepresentativeTIN;
    QPushButton *cmdBIRVendorID;

    void SaveProgSettingsLog();
    void SaveBIRSettingsLog();

    // The codes grid's rows.
    static constexpr int kCodeRows = 33;
    static constexpr int kGLGroupRow = 7;

private:
    void Form_Load();
    void InitTabStrip();
    void InitCodesGrid();
    void LoadDescriptions();
    void LoadBIRRegistration();
    void Save_Routine();
    void Save_BIRRegistration();
    // Every value a save writes, in the order it writes them. Those shown when
    // the window was loaded are kept: a save writes only the values this
    // window changed, so another workstation's save of other values stands
    // (of a value both changed, the last save wins).
    enum class Place { Sys, Parameter, BIRRegistration };
    struct Written {
        Place place;
        QString key;           // the column, or the setting's code
        QString value;
        QString description;   // of a setting
    };
    std::vector<Written> writes() const;
    bool changed(const Written &w) const;
    std::map<std::pair<int, QString>, QString> loaded_;
    void ctlCodes_ValidateEntry(bool &cancel);
    void cmdOption_Click(int index);
    void cmdCDBClerk_Click();
    void cmdBIRVendorID_Click();
    void txtBIRVendorID_Validate(bool &cancel);
    bool vendorLookup();
    QString code(int row) const;
};
