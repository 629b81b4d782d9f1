#pragma once
// The window of the accounting periods (frmPeriod) and its twin, the window
// of the fiscal years (frmFiscalYear): a "List" page with a grid of the
// table's rows, an "Edit/Add" page with the key and two dates (and, for a
// period, the AP voucher counter), the column of "&Close", "&Add",
// "&Delete", "&Print", "&Help", and Save and Cancel on the edit page.
//
// What is saved is checked first: a period is "yyyyMM" with a month 01 to
// 12, its dates are real dates inside the month with the start not after the
// end, its AP voucher counter a whole number or empty; a fiscal year has a
// label and starts before it ends. A save is one transaction with its log
// line; a delete too, and a period that documents or the ledger use is not
// deleted.
#include <QDialog>
#include <QString>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class PeriodFileWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Periods, FiscalYears };

    QTabWidget *tabAcct = nullptr;
    QTableWidget *grdAccts = nullptr;
    QLineEdit *txtSearch = nullptr;
    QGroupBox *fraSorting = nullptr;       // periods only
    QRadioButton *optSort[2] = {};         // periods only: "Period", "Start "
    QGroupBox *fraButtons = nullptr;
    QPushButton *cmdOption[5] = {};        // Close, Add, Delete, Print, Help
    QPushButton *cmdOpt[2] = {};           // Save, Cancel
    QLineEdit *txtPeriod = nullptr;
    QLineEdit *txtStart = nullptr;
    QLineEdit *txtEnd = nullptr;
    QLineEdit *txtAPVoucher = nullptr;     // periods only

    bool changed() const { return changed_; }
    bool adding() const { return adding_; }
    QString sortColumn() const { return sortColumn_; }
    // The texts of a grid column, top to bottom.
    QStringList column(int c) const;
    // Makes the row holding `key` in its first column the current one.
    bool selectKey(const QString &key);

protected:
    PeriodFileWindow(Kind kind, QWidget *parent);
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool periods() const { return kind_ == Kind::Periods; }
    const char *object() const { return periods() ? "frmPeriod" : "frmFiscalYear"; }

    void Form_Load();
    void UpdateList();
    void optSort_Click(int index);
    void tabAcct_Click(int index);
    void grdAccts_DblClick();
    void LoadAcct();
    void defaultDate(QLineEdit *box);
    void txtPeriod_Validate(bool &cancel);
    void dateBox_Validate(QLineEdit *box);
    void cmdOpt_Click(int index);
    void cmdOption_Click(int index);
    void addSteps();
    void saveSteps();
    void cancelSteps();
    void deleteSteps();
    bool inputAccepted();
    bool keyExists(const QString &key) const;
    QString currentKey() const;

    const Kind kind_;
    QString sortColumn_ = QStringLiteral("Period");
    bool changed_ = false;
    bool adding_ = false;
    // The date box whose text the leaving warning has named since it last
    // changed; the save does not name it a second time.
    QLineEdit *warned_[2] = {};
};
