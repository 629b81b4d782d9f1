#pragma once
// The pick list of the hospital's registrations: its caller names the
// listing and the values it takes, the user searches by last name or
// admission number and picks one; the list hands back its admission number.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// A listing as a procedure and its values: each value is a fixed text or one
// of "#1" to "#4", which the list fills in. The values reach the procedure
// bound, never as SQL text.
struct PatientListQuery {
    QString procedure;
    QStringList args;
};

class frmPatientList : public QDialog {
    Q_OBJECT
public:
    explicit frmPatientList(QWidget *parent = nullptr);
    static frmPatientList &Default();

    QString ListCaption;
    PatientListQuery PatientQuery;
    QString PatientRecord;
    QString ResultCode;
    bool Valid = false;

    // Shows the list modally.
    void Show();
    // The listing's values for the first value, the search type and the text
    // ("LAST, FIRST" splits at its commas).
    QStringList spPatientList(const QString &first, const QString &searchType, const QString &searchText) const;
    // The call the values make, as a log or a person would read it.
    QString callText(const QStringList &values) const;

    QLabel *lblLabel0 = nullptr;
    QComboBox *cmbSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QTableWidget *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void ShowList();
    void InitTable();
    void cmdSelect_Click();
};
