#pragma once
// "Enter Report Date": a date range for one of the daily reports, printed by
// the dialog itself; it stays open for the next range until Cancel.
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmRepDate : public QDialog {
    Q_OBJECT
public:
    explicit frmRepDate(QWidget *parent = nullptr);

    // Shows the dialog for the report of `option`; returns when it has closed.
    void ShowDialog(const qint16 &option);

    // 0 "&Ok", 1 "&Cancel", 3 "&Help" (there is no 2).
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};
    QGroupBox *fraFrame2 = nullptr;
    QLabel *imgImage1 = nullptr;
    QLabel *lblLabel3 = nullptr;
    QGroupBox *fraFrame1 = nullptr;
    QDateEdit *dtpEnd = nullptr;
    QDateEdit *dtpStart = nullptr;
    QRadioButton *optType[2] = {nullptr, nullptr};
    QLabel *lblLabel2[2] = {nullptr, nullptr};

    void cmdOption_Click(int index);

private:
    void Form_Load();
    void dtpEnd_Validate(bool &cancel);
    // Prints one report of the option table; a failure is shown and the
    // dialog stays open.
    void PrintDaily(const QString &fileName, const QString &caption);

    qint16 option_ = 0;
};
