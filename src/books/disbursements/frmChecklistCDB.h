#pragma once
// "List of Vouchers" of the disbursement book with a tick box per voucher:
// posting the pending check vouchers, or unposting the posted vouchers of one
// month. A voucher whose month is closed in the book is skipped with a message;
// the rest of a run is written together.
#include "books/disbursements/CVListRows.h"
#include "books/disbursements/clsCDB.h"

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QPushButton;
class QTreeWidget;

class frmChecklistCDB : public QDialog {
    Q_OBJECT
public:
    explicit frmChecklistCDB(QWidget *parent = nullptr);

    static void PostBatches(QWidget *parent = nullptr);
    static void UnpostBatches(const QString &period, QWidget *parent = nullptr);

    // Sets the mode and the month, then loads (what the two entry points do
    // before showing).
    void setMode(bool posting, const QString &period);
    void Load_List();
    QString GetKey() const;
    void EditItem();
    void chkAll_Click();
    void cmdPost_Click();
    void cmdClose_Click();

    bool PostingMode = true;
    QString UnpostPeriod;
    clsCDBCollection Vouchers;

    QTreeWidget *lvwList = nullptr;
    QCheckBox *chkAll = nullptr;
    QPushButton *cmdPost = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The month the voucher is booked in while it is still in the state the
    // list shows; "" when it is not.
    QString GetVoucherPeriod(const QString &cvNo) const;
    void closedBook(const QString &period, const QString &cvNo) const;

    cvlist::Sorter sorter_;
};
