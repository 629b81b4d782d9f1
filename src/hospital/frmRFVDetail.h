#pragma once
// "RF Vouchers": the readers' fees marked for payment, listed, one reading
// doctor's picked and ticked, and written by the server as an AP voucher.
#include "core/SaveStamp.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QDate;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace orl::db {
class Recordset;
}

class frmRFVDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmRFVDetail(QWidget *parent = nullptr);
    ~frmRFVDetail() override;

    enum Column { colPatient = 0, colTrans, colDate, colCode, colDoctor, colReceipt, colAmount, colVoucher, colSC, colVat,
                  colTax };

    // Preset before the window loads; only "(NEW)" presets anything.
    QString VoucherNum;
    QString ReportDate;

    QLineEdit *txtVoucherNum = nullptr;
    QDateEdit *txtReportDate = nullptr;
    QPushButton *cmdLoad = nullptr;
    QPushButton *cmdRetrieve = nullptr;
    QTreeWidget *lvwUnallocated = nullptr;
    QLineEdit *txtBatch = nullptr;
    QPushButton *cmdBatch = nullptr;
    QTreeWidget *lvwAllocated = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdClose = nullptr;
    QProgressBar *pBar = nullptr;
    QLabel *lblNote = nullptr;
    QMenu *mnuUnassigned = nullptr;

    void Form_Load();
    void cmdRetrieve_Click();
    void cmdLoad_Click();
    void cmdBatch_Click();
    void cmdRemove_Click();
    void chkSelectAll_Click();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdClose_Click();

    // The VAT of an amount at a rate in percent, as the column shows it.
    static QString VatText(const QString &amountText, double ratePercent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    module1::SaveStamp stamp_{QStringLiteral("AP"), QStringLiteral("RF Voucher")};
    // The voucher was posted when this window loaded it.
    bool postedAtLoad_ = false;
    void txtVoucherNum_Validate(bool &cancel);
    void LoadAllocatedTrans();
    void Clear_Form();
    QTreeWidgetItem *rowFrom(const orl::db::Recordset &rs, bool assigned, const QString &key);
    bool listed(const QString &seqNo) const;
    void sortOnClick(QTreeWidget *list, int column);
    QString refusalInside(const QString &voucher, bool isNew);
    bool SaveChecks();
    // The writes of a save, inside its transaction.
    void WriteVoucher(const QString &voucher, const QDate &date);
};
