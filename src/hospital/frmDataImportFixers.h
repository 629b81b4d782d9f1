#pragma once
// The small windows that clear what keeps an upload from being posted: each
// lists what a check reports and offers one fix, after which it closes.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

class DataImportFixer : public QDialog {
    Q_OBJECT
public:
    QLabel *lblLabel1 = nullptr;
    QTreeWidget *lvwList = nullptr;
    QPushButton *cmdFix = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    DataImportFixer(const char *objectName, const QString &caption, const QString &label, const QString &first,
                    const QString &second, QWidget *parent);
    // Fills the list; run once when the window is made.
    virtual void LoadIncompleteData() = 0;
    virtual void FixIncompleteData() = 0;
    void keyPressEvent(QKeyEvent *event) override;
    void addRow(const QString &first, const QString &second, bool checkable);
};

// "Data Import: Discharged Patients": the ticked patients' bills recomputed.
class frmDataImportDischarges : public DataImportFixer {
    Q_OBJECT
public:
    explicit frmDataImportDischarges(QWidget *parent = nullptr);

protected:
    void LoadIncompleteData() override;
    void FixIncompleteData() override;
};

// "Data Import: Payroll": the selected payroll code linked in Link Details.
class frmDataImportMissingCodesPayroll : public DataImportFixer {
    Q_OBJECT
public:
    explicit frmDataImportMissingCodesPayroll(QWidget *parent = nullptr);

protected:
    void LoadIncompleteData() override;
    void FixIncompleteData() override;

private:
    bool LoadEntry(QString &code, QString &description, QString &acct, QString &title, qint16 &rule, QString &dept);
    void SaveEntry(const QString &code, const QString &description, const QString &acct, const QString &title, qint16 rule,
                   const QString &dept);
};

// "Data Import: Revenue": revenue codes and items without accounts; their
// links are kept in Revenue Codes, so its fix only closes the window.
class frmDataImportMissingCodesRevenue : public DataImportFixer {
    Q_OBJECT
public:
    explicit frmDataImportMissingCodesRevenue(QWidget *parent = nullptr);

protected:
    void LoadIncompleteData() override;
    void FixIncompleteData() override;

private:
    bool LoadEntry(QString &code, QString &description);
};
