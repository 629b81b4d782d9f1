#pragma once
// "List of Vouchers" with a check box per batch: posting the unposted
// batches of the open book, or unposting the posted batches of one period.
// A batch whose book is closed for its period is skipped with a message.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;

class frmChecklistBatch : public QDialog {
    Q_OBJECT
public:
    explicit frmChecklistBatch(QWidget *parent = nullptr);
    static void PostBatches(QWidget *parent = nullptr);
    static void UnpostBatches(const QString &period, QWidget *parent = nullptr);

    void setMode(bool posting, const QString &period);
    void Load_List();
    void cmdPost_Click();
    void chkAll_Click();

    bool PostingMode = true;
    QString UnpostPeriod;
    QTreeWidget *lvwList = nullptr;
    QCheckBox *chkAll = nullptr;
    QPushButton *cmdPost = nullptr, *cmdClose = nullptr;

private:
    QString GetVoucherPeriod(const QString &batch) const;
};
