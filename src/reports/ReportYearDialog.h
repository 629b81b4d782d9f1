#pragma once
// The dialogs that ask for a report year (frmSelectYear, frmSelectQuarter):
// the frame "fraFrame1" with the year box, checked when left and where Enter
// moves on; "&Ok", "&Cancel" and "&Help" in a column beside it. Every showing
// loads the window afresh (Form_Load), and every closing, by a button, Escape
// or the close box, ends in Form_Unload, which keeps what OK confirmed.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ReportYearDialog : public QDialog {
    Q_OBJECT
public:
    // True when the latest showing was closed with OK.
    bool Valid() const { return valid_; }
    // The trimmed year text as it stood at OK.
    QString Year() const { return year_; }

    virtual void cmdOption_Click(int index) = 0;

    // Indexes 0 "&Ok", 1 "&Cancel", 3 "&Help"; 2 does not exist.
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};
    QGroupBox *fraFrame1 = nullptr;
    QLabel *lblLabel2 = nullptr;
    QLineEdit *txtYear = nullptr;

protected:
    // The window under its name and title, with the empty frame.
    ReportYearDialog(const QString &objectName, const QString &title, QWidget *parent);
    // The "Year" label (under `labelName`) and the year box in the frame,
    // made where the dialog's own parts put them in order; placing them is
    // the dialog's.
    void addYearBox(const QString &labelName);
    // The button column, added last to the window's row of parts (the
    // dialog's own layout, a box layout).
    void addButtons();

    virtual void Form_Load() = 0;
    virtual void Form_Unload() = 0;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    bool valid_ = false;
    QString year_;

private:
    void txtYear_Validate(bool &cancel);
};

namespace modDialogYears {
// A year as the dialogs accept it: four digits naming a real year.
bool IsValidYear(const QString &trimmedText);
// The year check of a year box on leaving it: the message and the refusal.
void ValidateYearBox(QLineEdit *box, bool &cancel);
} // namespace modDialogYears
