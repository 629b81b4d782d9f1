#pragma once
// The bank lookup over BANK: a bank id typed in full is taken at once, a
// description prefix goes through the "Bank Accounts" listing; Search looks up
// a known id without any dialog.
#include <QString>

namespace orl::db {
class Recordset;
}

class clsBank {
public:
    // Set by Search only.
    bool Found = false;
    qint16 BankId = 0;
    QString Description;
    // The bank's GL cash-in-bank account (BANK.Acct).
    QString AccountCode;
    qint64 CheckNum = 0;
    QString Status;
    // The file name of the bank's check layout; empty when none is set.
    QString ChkReportName;
    // The number of the last check issued on the bank; "" when none.
    QString LastIssuedCheck;

    // True with the bank found or chosen. A text that is not a whole number
    // within the range of a bank id (blanks around it allowed) seeks id -1; "Item does not exists." when no description begins with
    // it either.
    bool Validate(const QString &criteria);
    // The bank of exactly this id (any other text looks up -1);
    // Found tells, and the properties keep their values when nothing is found.
    void Search(const QString &criteria);

private:
    bool copyRow(const orl::db::Recordset &rs);
};
