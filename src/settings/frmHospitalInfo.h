#pragma once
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
    void ctlCodes_ValidateEntry(bool &cancel);
    void cmdOption_Click(int index);
    void cmdCDBClerk_Click();
    void cmdBIRVendorID_Click();
    void txtBIRVendorID_Validate(bool &cancel);
    bool vendorLookup();
    QString code(int row) const;
};
