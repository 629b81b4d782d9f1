#pragma once
// The account listing: returns column 2 as the code and column 1 as the
// title; titled "Account Codes Master" it lists the reporting-only accounts
// once something is typed.
#include "controls/SearchListing.h"

class frmSearchAcct : public SearchListing {
    Q_OBJECT
public:
    explicit frmSearchAcct(QWidget *parent = nullptr);
    static frmSearchAcct &Default();

    QString ResultDesc;

protected:
    void cmdSelect_Click() override;
    orl::db::Recordset runQuery() override;
    void resetResults() override;
};
