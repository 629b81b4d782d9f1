#pragma once
// Saved AP vouchers read without the entry form: one voucher header (clsAP),
// one supplier invoice line that reaches its voucher on demand (clsInvoice),
// a keyed list of invoice lines with the search of one vendor's invoices by
// part of the number (clsInvoiceCollection), and the voucher finder
// (clsAPVoucher). They only read.
#include "platform/base/Money.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class clsAPCDB;

// The check of one check voucher (one CHECKS row).
class clsChecks {
public:
    QString CVNo, CheckNo;
    QDateTime ChkDate;
    QString Payee;
    orl::Money Amount;
    QString GlBank, Period;
    bool Posted = false, Cancelled = false;
    QDateTime Date_Cleared;
    QString ApVoucher;
    QDateTime Date_Adjusted;
    QString Batch;
    qint16 BankId = 0;
    QDateTime Date_Prepared;
    qint32 CheckId = 0;
    qint16 CheckType = 0, Released = 0;
    QString Transfer;
    bool KeptByCashier = false;
    QDateTime Date_Transfer;
    QString Encoder;
    QDateTime TransDate;
    QString EditEncoder;
    QDateTime EditTransDate;
    QString Cancelled_CvNo, CvSeries;

    // The first check of that check voucher; nothing changes when there is
    // none. A Null column leaves its field as it was, except texts.
    void Load(const QString &cvNo);
};

// One payment link of an AP voucher (one APCDB row): the check voucher or
// journal batch that paid or adjusted it.
class clsAPCDBEntry {
public:
    QString ApVoucher, CVNo;
    orl::Money Amt_Paid;
    QString CvSeries, Acct;
    qint16 SeqNo = 0;
    QString Key;

    // The check of CVNo, read when first asked for and again only while it
    // does not match; an empty CVNo reads nothing.
    std::shared_ptr<clsChecks> CheckData();
    void setCheckData(std::shared_ptr<clsChecks> check) { check_ = std::move(check); }

private:
    std::shared_ptr<clsChecks> check_;
};

// The payment links of one AP voucher, each under a new unique key.
class clsAPCDB {
public:
    void Add(std::shared_ptr<clsAPCDBEntry> item, const QString &key);
    void Remove(int position);
    void Remove(const QString &key);
    std::shared_ptr<clsAPCDBEntry> Item(int position) const;
    std::shared_ptr<clsAPCDBEntry> Item(const QString &key) const;
    qint32 Count() const { return qint32(items_.size()); }
    void Clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Appends the links of the voucher, in the server's order.
    void LoadByVoucher(const QString &voucher);

private:
    int indexOf(const QString &key) const;
    std::vector<std::pair<QString, std::shared_ptr<clsAPCDBEntry>>> items_;
};

class clsAP {
public:
    QString Voucher, VendorID, Payee;
    QDateTime VoucherDate, DueDate;
    orl::Money Amount, Paid, Balance;
    QString Particular, Period;
    bool Posted = false;
    QString Encoder;
    QDateTime Paidrep;
    bool Cancelled = false;
    QString Terms;
    bool Trade = false;
    QDateTime Date_Adjusted;
    QString Batch, TermsID;
    qint16 APType = 0;
    QString Reference;
    bool Others = false;
    QString Acct;
    bool FromRr = false;
    QString Dept, LastEdit;
    QDateTime TransDate;
    orl::Money Discount;
    QDateTime ApprovedDate;
    QString ApprovedBy, EditRemarks, PostedBy;
    QDateTime PostedDate;
    double ID = 0;
    QString HostName;

    // The AP row of that number; nothing changes when there is none. A Null
    // column leaves its field as it was, except texts, which become empty.
    void Load(const QString &voucher);

    // The voucher's payments, read while the list held is empty.
    std::shared_ptr<clsAPCDB> APCDB();
    void setAPCDB(std::shared_ptr<clsAPCDB> links) { apcdb_ = std::move(links); }

private:
    std::shared_ptr<clsAPCDB> apcdb_;
};

class clsInvoice {
public:
    // The voucher of ApVoucher, read when it is first asked for and again
    // only while it does not match; an empty ApVoucher reads nothing.
    std::shared_ptr<clsAP> AP();
    void setAP(std::shared_ptr<clsAP> ap) { ap_ = std::move(ap); }

    QString Key;
    orl::Money AmountVAT, AmountDiscount;
    // Inventory record numbers outgrow 16 bits.
    qint64 FGRecordNumber = 0;
    orl::Money FGAmount;
    qint64 RecordNumber = 0;
    QString Source;
    qint16 SeqNo = 0;
    QString Period;
    orl::Money Amount;
    QString InvDate, RR, PO, Invoice, VendorID, ApVoucher;

private:
    std::shared_ptr<clsAP> ap_;
};

class clsInvoiceCollection {
public:
    // Fails with the collection's error for a key already held.
    void Add(std::shared_ptr<clsInvoice> item, const QString &key);
    // By 1-based position or by key; both fail with the collection's error
    // for a position out of range or a key not held.
    void Remove(int position);
    void Remove(const QString &key);
    std::shared_ptr<clsInvoice> Item(int position) const;
    std::shared_ptr<clsInvoice> Item(const QString &key) const;
    qint32 Count() const { return qint32(items_.size()); }
    void Clear() { items_.clear(); }
    // In the order added.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // The vendor's invoice lines whose number matches the text anywhere (its
    // % and _ are wildcards), each under a new unique key.
    void SearchVendorLikeInvoice(const QString &vendorID, const QString &invoiceText);

private:
    int indexOf(const QString &key) const;
    std::vector<std::pair<QString, std::shared_ptr<clsInvoice>>> items_;
};

class clsAPVoucher {
public:
    // The AP voucher finder ("Accounts Payable Vouchers"); the chosen number,
    // or "" when nothing was chosen.
    QString ListAPs();
};
