#pragma once
// "Select Period": a start month and an end month, handed back as "yyyyMM"
// after "OK". A caller may re-label the window before showing it; each
// opening is a new window, so the next one shows the design captions again.
#include "reports/PeriodRangeFrame.h"

#include <QDialog>
#include <QString>

class QPushButton;

class frmSelectPeriodRange : public QDialog, public modDialogDates::PeriodRangeParts {
    Q_OBJECT
public:
    explicit frmSelectPeriodRange(QWidget *parent = nullptr);

    // The pickers always open on the current month; the caller's texts get
    // the chosen months on "OK" and come back as passed otherwise.
    bool ShowDialog(QString &startPeriod, QString &endPeriod);

    // 0 "OK", 1 "&Cancel", 3 "&Help" (there is no 2).
    QPushButton *cmdOption[4] = {nullptr, nullptr, nullptr, nullptr};

    bool Accepted = false;
    QString StartPeriod;
    QString EndPeriod;

    void cmdOption_Click(int index);
    void reject() override;

private:
    void Form_Load();
};
