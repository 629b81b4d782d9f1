#pragma once
// The batch entry window of the three journal books: a date, particulars,
// in the journal-voucher book a batch type, and a grid of account lines with
// running totals. Save writes the whole batch in one transaction; Delete or
// Cancel Batch removes a CR or AR batch or cancels a JV batch.
#include "core/SaveStamp.h"
#include "platform/base/Money.h"

#include <QDialog>
#include <QString>

#include <optional>

class ctlGrid;
class QComboBox;
class QDate;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmJournEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmJournEntry(QWidget *parent = nullptr);

    // A new batch of the open book, shown modally.
    void Add();
    // The stored batch of that number, shown modally.
    void Edit(const QString &batchNo);
    static void GetInternalNumbersJV(QString &printed, const QString &batchNo, QString &year, QString &month,
                                     QString &series);

    // Opening without showing: what Add and Edit do before the window shows.
    void prepareNew();
    // False, having said so, when the batch is no longer on file.
    bool prepareEdit(const QString &batchNo);

    // The handlers, for the tests that press the buttons.
    void cmdOption0_Click();
    void cmdOption1_Click();
    void cmdOption2_Click();
    void cmdOption3_Click();
    void cmdOption6_Click();
    void DisplayDebitCredit();
    // Whether the batch opened only to be read (its month closed, or it was
    // posted or cancelled).
    bool isViewOnly() const { return viewOnly_; }

    QString BatchLabel;
    QString JVYear, JVMonth, JVSeries;
    orl::Money DebitTotal, CreditTotal;
    QString DailyTable;
    bool HasSubCode = false;

    QGroupBox *fraFrame1 = nullptr;
    QDateTimeEdit *dtpBatchDate = nullptr;
    QLabel *lblBatchType = nullptr;
    QComboBox *cboBatchType = nullptr;
    QLabel *lblLabel14 = nullptr;
    QLabel *lblType = nullptr;
    QLineEdit *txtParticular = nullptr;
    ctlGrid *grdAccounts = nullptr;
    QPushButton *cmdOption2 = nullptr;
    QPushButton *cmdOption3 = nullptr;
    QLabel *lblAccount = nullptr;
    QLabel *lblTotals[3] = {};
    QPushButton *cmdOption0 = nullptr;
    QPushButton *cmdOption6 = nullptr;
    QPushButton *cmdOption1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void InitGrdAccounts();
    void InitBatchTypes();
    void SetBatchType(const QString &type);
    QString GetBatchType() const;
    QString GetPeriod() const;
    void ClearValues();
    void LoadVoucher();
    void DisplayAccounts();
    void FillSubsidiaryColumn();
    static bool ValidateAPCode(const QString &code);
    bool SaveChecks();
    void Save_Routine();
    void WriteBatch(const QString &batch, const QDate &date);
    void CancelBatch();
    bool dateIsOpen() const;
    void grdAccounts_ValidateEntry(bool &cancel);
    void grdAccounts_Browse();
    void grdAccounts_EnterCell(bool &cancel);
    void grdAccounts_AfterValidate();
    bool dtpBatchDate_Validate();
    int lastLine() const;

    struct Totals { orl::Money debit, credit; };
    // The totals with `value` in place of the cell (row, col); nullopt when a
    // sum leaves the range of money. Row 0 puts nothing in place.
    std::optional<Totals> totalsWith(qint16 row, qint16 col, orl::Money value) const;
    // The stored batch's state, read again inside the save's transaction: the
    // refusal to show, or empty when the save may go on.
    QString storedBatchRefusal(const QString &batch, const QString &shown) const;
    // The first line whose account or cost center another workstation
    // deleted from its file since it was typed, as a refusal; empty when
    // every code is still on file.
    QString deletedCodeRefusal() const;
    // A batch of a closed month, posted or cancelled opens only to be read.
    void showViewOnly();

    bool isNew_ = true;
    module1::SaveStamp stamp_;
    bool saved_ = false;
    bool totalsFit_ = true;
    bool viewOnly_ = false;
};
