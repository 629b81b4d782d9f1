#pragma once
// "Select Report Date" for a range: hands the two dates back as "yyyy-MM-dd"
// after OK. With except-today on, a date on or after the server's day is
// questioned before it is accepted.
#include "reports/DateRangeDialog.h"

class frmSelectDate : public DateRangeDialog {
    Q_OBJECT
public:
    explicit frmSelectDate(QWidget *parent = nullptr);

    // The caller's texts always receive what the dialog held when it closed:
    // the chosen dates after OK, else the texts passed in (an empty start
    // as today in the short date form, an empty end as the start).
    bool ShowDialog(QString &startDate, QString &endDate, bool exceptToday);

    void cmdOption0_Click() override;

private:
    void Form_Load();

    bool exceptToday_ = false;
};
