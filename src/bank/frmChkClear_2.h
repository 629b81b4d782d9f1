#pragma once
// "Cleared Checks Data Entry" for the non-check transactions of one bank
// account: each ticked transaction is cleared on the report date given by
// the opener, an unticked one cleared on that date loses its clearing.
// Shown beside the book, not modal.
#include "bank/ChkClearList.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QTreeWidgetItem;

class frmChkClear_2 : public QWidget, public chkclear::ListParts {
    Q_OBJECT
public:
    explicit frmChkClear_2(QWidget *parent = nullptr);

    // The report date as "yyyy-MM-dd" and the bank's GL account; the list
    // is loaded for them.
    void ShowDialog(const QString &reportDate, const QString &glBank);

    QGroupBox *Frame2 = nullptr;
    QDateEdit *dtpPeriodDate = nullptr;
    QLineEdit *txtBank = nullptr;

    // Column positions (from 0) of the list.
    enum Column { ColTick, ColParticular, ColDocDate, ColDocNo, ColOutflow, ColInflow, ColCleared, ColSource,
                  ColDocument, ColSeq, ColBankId, ColumnCount };

    void cmdSave_Click();
    void cmdCancel_Click();
    // True while a tick differs from what Save would leave as it is.
    bool hasUnsavedTicks() const;

private:
    void closeWindow();
    void Form_Load();
    void LoadReportDetails();
    void LoadOrders();
    // Empty when saved; otherwise what changed meanwhile, and nothing is written.
    QString Save();
    void lvwChecks_ItemChanged(QTreeWidgetItem *item, int column);
    void lvwChecks_ColumnClick(int column);

    QDate reportDate_;
    QString glBank_;
    bool loading_ = false;
};
