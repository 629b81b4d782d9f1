#pragma once
// "Select Period": a range of months for the batch register and, in the
// journal-voucher book only, the type of journal batches it covers.
#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class frmSelectPeriodRangeType : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectPeriodRangeType(QWidget *parent = nullptr);

    // The periods ("yyyyMM") go in and come back, as chosen after "OK"; the
    // batch type comes back "JV", "YE" or "" (every type, and always "" after
    // Cancel or outside the journal-voucher book). True only after "OK".
    bool ShowDialog(QString &startPeriod, QString &endPeriod, QString &batchType);

    QGroupBox *fraPeriod = nullptr;
    QLabel *lblRep[2] = {nullptr, nullptr};
    QDateEdit *dtpStart = nullptr;
    QDateEdit *dtpEnd = nullptr;
    QLabel *lblBatchType = nullptr;
    QComboBox *cboBatchType = nullptr;
    // 0 "OK", 1 "&Cancel", 3 "&Help" (there is no 2).
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};

    void cmdOption_Click(int index);
    void reject() override;

private:
    void Form_Load();
    void InitBatchTypes();
    QString GetBatchType() const;

    QString startPeriod_;
    QString endPeriod_;
    QString batchType_;
    QString bookCode_;
    bool confirmed_ = false;
};
