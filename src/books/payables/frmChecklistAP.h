#pragma once
// "List of Vouchers" of the AP book with a check box per voucher: posting the
// unposted vouchers, or unposting the posted vouchers of one period. A
// voucher whose AP book is closed for its period is skipped with a message.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;

class frmChecklistAP : public QDialog {
    Q_OBJECT
public:
    explicit frmChecklistAP(QWidget *parent = nullptr);
    static void PostBatches(QWidget *parent = nullptr);
    static void UnpostBatches(const QString &period, QWidget *parent = nullptr);

    void setMode(bool posting, const QString &period);
    void Load_List();
    void cmdPost_Click();
    void chkAll_Click();

    bool PostMode = true;
    QString UnpostPeriod;
    QTreeWidget *lvwList = nullptr;
    QCheckBox *chkAll = nullptr;
    QPushButton *cmdPost = nullptr, *cmdClose = nullptr;

    // Columns of the list.
    enum { ColVoucher, ColKey, ColDate, ColPayee, ColAmount, ColParticulars, ColFromRR };

private:
    QString GetVoucherPeriod(const QString &voucher) const;
};
