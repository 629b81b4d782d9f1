#pragma once
// The pick list of one receipt's items. The caller names the receipt and the
// criteria (bound into the listing's call, never spliced into SQL); after the
// dialog closes, Valid tells whether an item was chosen and ResultCode is its key.
#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmReceiptDetails : public QDialog {
    Q_OBJECT
public:
    // The one dialog of the run, made on first use.
    static frmReceiptDetails &Default();
    explicit frmReceiptDetails(QWidget *parent = nullptr);

    QString SearchCaption;   // kept for the caller; not displayed
    QString RefNum;          // the receipt whose items are listed
    QString Criteria;
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }
    // Shows the dialog modally; Valid describes this showing alone.
    void Show();
    void RefreshGrid();

    QLabel *lblTitle = nullptr, *lblSTitle = nullptr, *lblHospital = nullptr, *lblTotalCap = nullptr,
           *lblTotal = nullptr, *lblHelpTip = nullptr;
    QLineEdit *txtSearchStr = nullptr;
    QGroupBox *fraRecords = nullptr;
    QTableWidget *grdDispWindow = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdCancel = nullptr;
    QCheckBox *chkAutoSearch = nullptr;

    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void currentChanged();
    int topVisibleRow() const;

    QString resultCode_;
    bool valid_ = false;
};
