#pragma once
// The monthly reconciliation of one bank account of the books: the balance
// per book and the two figures it comes from, the balance per bank
// statement, the outstanding checks, the deposits in transit and the book
// adjustments (journal batches on the account). Stored as one BANKRECON row
// and its BANKRECONDT rows.
#include "platform/base/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

class clsBankReconAdjustment {
public:
    QString Period;
    QString GlBank;
    QString Batch;
    orl::Money Amount;   // added to the balance per book as it is: a negative amount deducts
    QDate ReportDate;
    QString Particulars;

    void Save();
};

class clsBankReconAdjustments {
public:
    // Appended at the end; a key, when given, must not be held already.
    clsBankReconAdjustment &Add(const QString &period, const QString &glBank, const QString &batch, orl::Money amount,
                                const QDate &reportDate, const QString &particulars, const QString &key = QString());
    // From 1.
    clsBankReconAdjustment &Item(int index);
    clsBankReconAdjustment &Item(const QString &key);
    qint32 Count() const { return qint32(items_.size()); }
    void Remove(int index);
    void Remove(const QString &key);
    const std::vector<clsBankReconAdjustment> &items() const { return items_; }
    // Deletes the stored adjustments of the period and account and writes
    // these in list order; runs inside the caller's transaction.
    void Save(const QString &period, const QString &glBank);
    void Clear();
    orl::Money Total() const;

    // Those of the last item added; a new list has none.
    QString Period;
    QString GlBank;

private:
    std::vector<clsBankReconAdjustment> items_;
    std::vector<QString> keys_;
};

class clsBankRecon {
public:
    QString Period;
    QString GlBank;
    orl::Money BalancePerBook;
    orl::Money BalancePerBank;
    orl::Money OutstandingCheck;
    orl::Money DepositInTransit;
    QDate ReportDate;
    QDateTime LastEdited;   // invalid: not saved (after a recomputation)
    QString LastEditedBy;
    orl::Money PreviousBalancePerBook;
    orl::Money Disbursements;
    clsBankReconAdjustments Adjustments;

    // The stored reconciliation of the month, or a recomputed one when the
    // month has none.
    void Load(const QString &glBank, const QString &period);
    // Every figure again from the books, but the balance per bank.
    void Refresh(const QString &glBank, const QString &period);
    // The audit line, the row and the adjustments, in one transaction. An
    // empty text when saved; otherwise what another workstation changed
    // since this record was loaded or saved, and nothing is written.
    QString Save();
    void SaveBankReconAuditLog(const QString &glBank, const QString &period);
    // How much the adjusted book balance of the month before, as the books
    // hold it now, differs from what was saved for it (a transaction dated in
    // it entered or changed since); zero when it has no saved row.
    orl::Money PreviousMonthChange() const { return previousChange_; }

private:
    orl::Money previousChange_;
    orl::Money getPreviousBalancePerBook();
    orl::Money getDisbursements();
    orl::Money getOutstandingCheck();
    orl::Money getDepositInTransit();
    void RefreshBookAdjustments();
    void LoadBookAdjustments();
    // The stored row's save time as this record last saw it; empty while the
    // month had no row.
    QString seenStamp_;
    QString storedStamp();
};
