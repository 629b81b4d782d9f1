#pragma once
// The journal of an AP voucher built from fixed-asset deliveries: one debit
// per asset account and department, the capital-goods input VAT (when the
// fixed-asset journal books VAT), the purchase discount, the expanded
// withholding tax and the balancing credit to the vouchers-payable account,
// with the supplier, the linked vendor and particulars made from the items.
// A caller loads the chosen deliveries, sets each delivery's rates, then
// asks for the journal. A line whose account setting is empty is refused
// with a message naming the setting, never written without an account.
#include "platform/base/Money.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class clsRR;
template <typename Record> class HisCollection;

struct clsAccountEntry {
    QString Code;
    QString Dept;
    orl::Money Debit;
    orl::Money Credit;
    QString AccountNum;
};

struct clsFaDocumentDetailItem {
    QString ItemName;
    qint32 Quantity = 0;
    orl::Money UnitCost;
    QString Account;
    QString DeptID;
    orl::Money Amount;       // Quantity x UnitCost
    orl::Money Taxable;      // net of VAT
    double VatRate = 0;      // fraction
    orl::Money VatAmount;
    double TaxRate = 0;      // fraction
    orl::Money TaxAmount;
};

class clsFixedAssetDocumentItem {
public:
    QString InvoiceNum;
    QString RRNumber;
    QString PONumber;
    QDate InvoiceDate;
    orl::Money InvoiceAmount;
    std::vector<clsFaDocumentDetailItem> Details;
    orl::Money VatAmount;
    orl::Money DiscountAmount;
    QString InputTaxCode;
    QString PurchaseCode;

    // Splits every line into its net, VAT and withholding; rates in per cent.
    void UpdateTaxRates(double vatRate, double taxRate);
};

class clsFixedAssetData {
public:
    QString SupplierID;
    QString SupplierName;
    QString VendorID;
    QString Particulars;
    std::vector<clsFixedAssetDocumentItem> Documents;
    std::vector<clsAccountEntry> Entries;
    orl::Money PayableAmount;

    // Appends the deliveries of the records that exist (their RecordNumber
    // is the delivery number); the first one found names the supplier.
    void Load(HisCollection<std::shared_ptr<clsRR>> &recordNumbers);
    void LoadJournalEntries();

private:
    QString GetVendorID(const QString &supplierID) const;
    void LoadDetails(const QString &documentNumber, qint32 &lineCounter, clsFixedAssetDocumentItem &delivery);
    void AddEntry(const QString &code, const QString &dept, orl::Money debit, orl::Money credit);
    void AddPayablesEntry();
};
