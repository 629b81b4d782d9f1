#pragma once
// "Fiscal Years": the fiscal years (FiscalYears), opened from File
// Maintenance while the year type is "FISCAL".
#include "books/periods/PeriodFileWindow.h"

class frmFiscalYear : public PeriodFileWindow {
    Q_OBJECT
public:
    explicit frmFiscalYear(QWidget *parent = nullptr);
};
