#pragma once
// "Select Report Date" with a bank: what the bank dialogs share. The cash
// disbursement book opens them before a bank report or a reconciliation
// entry: the read-only bank field with its "..." lookup, "&Ok" and
// "&Cancel"; each dialog adds its own date pickers.
#include "reports/CodeRowDialog.h"

#include <functional>

class QDateEdit;

class BankDialog : public CodeRowDialog {
    Q_OBJECT
public:
    // Shows the chosen bank's description; takes no typing.
    QLineEdit *const txtBank = codeBox_;
    QPushButton *const cmdCashInBank = codeButton_;

    // True only after "&Ok".
    bool Result = false;
    // The bank held: picked in this opening, or as the caller passed it.
    qint16 BankId = 0;
    QString BankDescription;
    QString BankAccountCode;

    // "...": the listing of the active banks.
    void cmdCashInBank_Click();

protected:
    // takeDescription: a bank picked also gives the description handed back.
    BankDialog(const QString &objectName, const QString &bankLabelName, bool takeDescription, QWidget *parent);

    // A label and its date picker on `row` of the frame, the picker under
    // the bank field and its "..." button.
    void addDateRow(int row, QLabel *&label, const QString &labelName, const QString &text, QDateEdit *&picker,
                    const QString &pickerName, const QString &displayFormat);

    // The lookup with an empty text: the listing of the active banks. A pick
    // fills the field and the held bank; otherwise the focus goes back to the
    // field and the held bank stays. True when a bank was picked.
    bool lookUpBank();
    // The field starts empty at every opening.
    void clearBankField();
    // The held bank forgotten: a bank must be picked in this opening.
    void forgetBank();
    // A bank is shown in the field.
    bool bankChosen() const;
    // "&Ok" goes on only with a bank; without one the window stays open with
    // the focus in the bank field.
    bool refuseWithoutBank();

    // "&Ok" goes on as refuseWithoutBank says; then `takeValues` reads the
    // dialog's own values and the window closes with Result true; "&Cancel"
    // closes it with Result false.
    void answer(int index, const std::function<void()> &takeValues);

    // The empty field runs the lookup when left; a shown bank needs nothing.
    void txtBank_Validate(bool &cancel);

private:
    void checkBankOnLeave(bool &cancel);

    const bool takeDescription_;
};
