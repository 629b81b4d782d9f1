#pragma once
// "Select Report Date" over the "Date Range" frame whose first row is a code:
// its label, the box and the "..." beside it. What the bank dialogs
// (BankDialog) and the dialogs of a code and a date range (DateCodeDialog)
// share; each places the row, adds its own rows below it and lays out "&Ok"
// and "&Cancel".
#include <QDialog>
#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CodeRowDialog : public QDialog {
    Q_OBJECT
public:
    QGroupBox *fraFrame1 = nullptr;
    QLabel *lblLabel1 = nullptr;
    // 0 "&Ok", 1 "&Cancel".
    QPushButton *cmdOption[2] = {nullptr, nullptr};

    virtual void cmdOption_Click(int index) = 0;

protected:
    // The object names of the window and of the code row's parts.
    struct Names {
        QString window, codeLabel, codeBox, codeButton;
    };
    CodeRowDialog(const Names &names, const QString &codeCaption, QWidget *parent);

    QGridLayout *frameGrid_ = nullptr;
    QLineEdit *codeBox_ = nullptr;
    // Pressing it is no default button's press, and reaching it checks no field.
    QPushButton *codeButton_ = nullptr;
};
