#pragma once
// The yearly equity figures: capital stock and the share counts of a year,
// shown when the year is left, opened by Edit, written by Save.
#include "core/SaveStamp.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

class frmBuildEquity : public QDialog {
    Q_OBJECT
public:
    explicit frmBuildEquity(QWidget *parent = nullptr);

    // The Created or Edited line of a save of that year.
    void SaveBuildEquityLog(const QString &year);

    QLineEdit *txtReportYear = nullptr;
    QPushButton *cmdEdit = nullptr;
    QGroupBox *fraInfo = nullptr;
    QLineEdit *txtCapitalStock = nullptr;
    QLineEdit *txtAuthorized = nullptr;
    QLineEdit *txtIssued = nullptr;
    QLineEdit *txtSubscribed = nullptr;
    QLineEdit *txtTreasury = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    // The stamp of the year whose figures the boxes show, read when they were.
    module1::SaveStamp stamp_{QStringLiteral("EQUITY"), QStringLiteral("The equity of")};
    QString shownYear_;
    static bool validYear(const QString &year);
    void txtReportYear_Validate();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
