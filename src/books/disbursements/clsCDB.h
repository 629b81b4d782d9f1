#pragma once
// Saved check vouchers as the lists, pickers and forms read them: one header
// (clsCDB) and one journal line (clsCDBDT). Plain holders: the queries of
// clsCheckVoucher fill them and nothing writes them back.
#include "platform/base/Money.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class clsCDB {
public:
    QString CVNo;
    QString CV_Date;   // short date
    orl::Money CVAmt;
    QString Particular, VendorID, Payee, ApVoucher, Period;
    bool Posted = false, Cancelled = false;
    QString Encoder;
    QString TransDate;
    qint16 BankId = 0;
    qint16 APType = 0;
    QString EditEncoder, EditTransDate;
    // The printed number; the CVNo when the voucher has none.
    QString PrintCVNo, CVYear, CVMonth, CvSeries;
    // "K" followed by the CVNo.
    QString Key;
    // Filled in lists only.
    QString CheckNo, CheckDate;
    qint16 PaidVouchers = 0;
    bool IsVariousDr = false;
};

class clsCDBDT {
public:
    QString CVNo, Code, Dept, Description;
    orl::Money Debit, Credit;
    QString Period;
    bool Posted = false;
    qint16 SeqNo = 0;
    bool Cancelled = false;
    QString Taxable;
    // "Y" when the line's account is one the voucher's own entries use.
    QString IsAuto;
};

// Check vouchers in the order read, each under its Key; keys compare
// without regard to case and are held once.
class clsCDBCollection {
public:
    // Fails with the collection's error for a key already held.
    void Add(std::shared_ptr<clsCDB> item, const QString &key);
    // By 1-based position or by key; null when absent.
    std::shared_ptr<clsCDB> Item(int position) const;
    std::shared_ptr<clsCDB> Item(const QString &key) const;
    qint32 Count() const { return qint32(items_.size()); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::pair<QString, std::shared_ptr<clsCDB>>> items_;
};

using clsCDBDTCollection = std::vector<std::shared_ptr<clsCDBDT>>;
