#pragma once
// "Periods": the accounting periods (PERIODS), opened from File Maintenance
// for the users with the right "PER".
#include "books/periods/PeriodFileWindow.h"

class frmPeriod : public PeriodFileWindow {
    Q_OBJECT
public:
    explicit frmPeriod(QWidget *parent = nullptr);
};
