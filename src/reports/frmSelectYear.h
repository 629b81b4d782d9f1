#pragma once
// "Report Year": asks for a year. With task 1 it prints the comparative
// departmental income and expense report itself and stays open; otherwise OK
// hands the year back through Valid and Year.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSelectYear : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectYear(QWidget *parent = nullptr);

    // Set before showing the window modally.
    void setTask(qint32 task) { task_ = task; }
    // True when the latest showing was closed with OK.
    bool Valid() const { return valid_; }
    // The trimmed year text as it stood at OK.
    QString Year() const { return year_; }

    void PrintComparativeDepartmentalIS();
    void cmdOption_Click(int index);
    void reject() override;

    // Indexes 0 "&Ok", 1 "&Cancel", 3 "&Help"; 2 does not exist.
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};
    QGroupBox *fraFrame1 = nullptr;
    QGroupBox *fraFrame2 = nullptr;
    QLabel *lblLabel3 = nullptr;
    QLabel *lblLabel2 = nullptr;
    QLineEdit *txtYear = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void txtYear_Validate(bool &cancel);

    qint32 task_ = 0;
    bool valid_ = false;
    QString year_;
};

namespace modDialogYears {
// A year as the dialogs accept it: four digits naming a real year.
bool IsValidYear(const QString &trimmedText);
// The year check of a year box on leaving it: the message and the refusal.
void ValidateYearBox(QLineEdit *box, bool &cancel);
} // namespace modDialogYears
