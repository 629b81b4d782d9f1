#pragma once
// The listing through which the books pick a voucher, check voucher, batch
// or check from a procedure's rows. It hands back the chosen value and up to
// six columns of the chosen row.
#include "controls/SearchListing.h"

class frmSearchVoucher : public SearchListing {
    Q_OBJECT
public:
    explicit frmSearchVoucher(QWidget *parent = nullptr);
    static frmSearchVoucher &Default();

    QString ResultCode1, ResultCode2, ResultCode3, ResultCode4, ResultCode5, ResultCode6;

protected:
    void cmdSelect_Click() override;
    void resetResults() override;
    void afterRefresh() override;
    void searchBoxDown() override;
    void searchBoxEnter() override;

private:
    void takeRow(int row);
    // ResultCode1 to ResultCode6 empty.
    void clearColumns();
};
