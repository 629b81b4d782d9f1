#pragma once
// Re-keying the invoice references of one saved AP voucher ("Data Entry",
// "Accounts Payable Voucher"): the header is shown read-only and only the
// voucher's own INVOICE rows change. A row loaded from the books is changed
// where it stands (its other columns and its withholding row stay); a row
// taken off the grid is removed; a new row is added. One opening serves one
// voucher: Save, Ignore and Close end the window.
#include "books/payables/EntryWindow.h"
#include "core/SaveStamp.h"
#include "platform/base/Money.h"

#include <QString>
#include <functional>

class ctlGrid;
class QLabel;
class QPlainTextEdit;

class frmAPVEntryReference : public payables::EntryWindow {
    Q_OBJECT
public:
    explicit frmAPVEntryReference(QWidget *parent = nullptr);

    void Form_Load();

    // The handlers, for the tests that act as the user.
    void txtVoucher_Validate(bool &cancel);
    void cmdOption0_Click() override;
    void cmdOption1_Click() override;
    void cmdOption2_Click() override;
    void cmdOption3_Click() override;
    void mnuAccount_Click() override;
    void mnuVendors_Click() override;
    void DisplayTotInvoice();

    void SetTerm(const QString &termsID);
    void SetType(qint16 code);

    orl::Money TotInvoice;

    QPlainTextEdit *txtDescription = nullptr;
    QLabel *lblDueDate = nullptr;
    QLabel *lblType = nullptr;
    QLabel *lblTerms = nullptr;
    ctlGrid *grdInvoice = nullptr;

private:
    module1::SaveStamp stamp_{QStringLiteral("AP"), QStringLiteral("Voucher")};
    void InitGridInvoice();
    void Clear_Values();
    // Why the voucher's invoices may not be re-keyed, or empty when they may.
    QString refusalOf(const QString &voucher);
    void grdInvoice_ValidateEntry(bool &cancel);
    void grdInvoice_AfterValidate();
    bool SaveChecks();
    bool Save_Routine(const std::function<bool()> &checks);
    // Ignore and Close: the window goes, once a change is let go.
    void closeAsked();
};
