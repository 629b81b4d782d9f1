#pragma once
// "Bank Deposit": the cashier's deposit of one day, its slips by bank account
// against the deposited cash on hand; saving replaces the day on both sides
// and posts it into the cash receipts book as the day's bank-deposit batch.
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>

#include <map>
#include <optional>
#include <utility>

namespace orl::db {
class Connection;
}

class ctlGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmDepositBatch : public QDialog {
    Q_OBJECT
public:
    explicit frmDepositBatch(QWidget *parent = nullptr);

    // The deposit date as "yyyy-MM-dd"; shows the window modally.
    void ShowDialog(const QString &depositDate);
    // Kept for callers; nothing here uses them.
    void setShift(const QString &v) { shift_ = v; }
    QString Shift() const { return QString(); }
    void setShiftName(const QString &v) { shiftName_ = v; }
    QString ShiftName() const { return QString(); }
    // Posts the deposit date into the books by the bank-deposit upload; runs
    // inside the save's transaction.
    void SaveToJV();

    QLabel *lblDepositDate = nullptr;
    QTabWidget *SSTab1 = nullptr;
    ctlGrid *grdEntry = nullptr;
    ctlGrid *gridCOH = nullptr;
    QLineEdit *txtTotal = nullptr;
    QLineEdit *txtTotalCOH = nullptr;
    QPushButton *cmdSave0 = nullptr;
    QPushButton *cmdSave1 = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdAddRow = nullptr;
    QPushButton *cmdRemRow = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdSave_Click(int index);
    void cmdIgnore_Click();
    void cmdClose_Click();
    void cmdAddRow_Click();
    void cmdRemRow_Click();

private:
    void Form_Load();
    void Initgrid();
    void Load();
    void LoadEntry(bool withSlips = true);
    void LoadCOHEntry();
    void RecomputeTotal();
    void RecomputeCOHTotal();
    void slipRules();
    void grdEntry_ValidateEntry(bool &cancel);
    void grdEntry_Browse();
    bool lookupBank(const QString &text, QString &id, QString &description);
    // The total of the slips (or of the deposited cash on hand) with the
    // amount of one row taken as given; none when it would leave the range.
    std::optional<orl::Money> slipTotal(qint16 row, const orl::Money &amount) const;
    std::optional<orl::Money> cohTotal(qint16 row, const orl::Money &amount) const;
    // Inside the save: why the deposited cash on hand cannot be saved, or
    // nothing; keeps each item's balance and collection as now held.
    QString cashOnHandRefusal(orl::db::Connection &cn);

    QString depositDate_;
    // The day's saved state when it was loaded.
    QString savedState_;
    std::map<QString, std::pair<orl::Money, orl::Money>> carried_;
    QString shift_, shiftName_;
};
