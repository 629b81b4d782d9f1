#pragma once
// "Edit Budget": the yearly budget of the income and expense accounts, month
// by month, per account and, for an account that carries cost centers, per
// cost center. The List tab chooses the account, the Budget tab edits it.
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
namespace orl::controls {
class RecordsetModel;
}

class frmBudget : public QDialog {
    Q_OBJECT
public:
    explicit frmBudget(QWidget *parent = nullptr);
    ~frmBudget() override;

    QString BudgetYear() const { return budgetYear_; }
    void setBudgetYear(const QString &year) { budgetYear_ = year; }

    // "Edit &Budget": the year asked, then the budget of that year.
    static void EditBudget(QWidget *parent);

    void Form_Load();
    void cboAcctType_Click();
    void optSort_Click(int index);
    void txtSearch_Change();
    void tabAcct_Click(int tab);
    void cmdOption_Click(int index);
    void cmdOpt_Click(int index);
    void txtMonth_Validate(int index, bool &cancel);
    void txtTotal_Validate(bool &cancel);

    // The amount a box's text denotes in the workstation's form; 0 for a
    // text that is no number.
    static orl::Money NumericValue(const QString &text);
    // The equal share of a yearly total: months 1 to 11 the total / 12
    // rounded to cents (a half to the even cent), month 12 the rest.
    static std::array<orl::Money, 12> Distribute(orl::Money total);

    QLabel *lblBudgetYear = nullptr;
    QTabWidget *tabAcct = nullptr;
    QComboBox *cboAcctType = nullptr;
    QGroupBox *fraSorting = nullptr;
    QRadioButton *optSort[3] = {nullptr, nullptr, nullptr};
    QLineEdit *txtSearch = nullptr;
    QTableView *grdAccts = nullptr;
    // 0 "&Close", 1 "&Edit", 2 "&Print", 4 "&Help"; 3 does not exist.
    QPushButton *cmdOption[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QLineEdit *txtAcctCode = nullptr, *txtDescription = nullptr, *txtDeptCode = nullptr;
    QLineEdit *txtMonth[12] = {};
    QLineEdit *txtTotal = nullptr;
    // 0 "&Save", 1 "&Ignore".
    QPushButton *cmdOpt[2] = {nullptr, nullptr};

private:
    void UpdateList(const QString &search = QString());
    QString ListQuery(int typePosition, const QString &sortColumn) const;
    void InitBudgetYear();
    void LoadBudget();
    void PrintBudget();
    // False when the sum of the months leaves the money range (the message shown).
    bool recomputeTotal();
    void showList();
    void setListEnabled(bool on);
    // The stored months of the row shown, as they were when it was loaded.
    static std::optional<std::array<qint64, 12>> storedMonths(const QString &code, const QString &dept,
                                                             const QString &year);

    QString budgetYear_;
    QString sortColumn_ = QStringLiteral("CODE");
    int typePosition_ = 0;
    orl::controls::RecordsetModel *model_ = nullptr;
    std::optional<std::array<qint64, 12>> loaded_;
    bool onBudget_ = false;
    bool settingUp_ = false;
};
