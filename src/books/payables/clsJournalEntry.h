#pragma once
// One summed journal line of an AP voucher, as the voucher forms build it
// before writing APDT: the account is the key, the amounts are summed over
// everything that names it.
#include "platform/base/Money.h"

#include <QString>

struct clsJournalEntry {
    QString Code;
    QString Dept;
    QString Description;
    orl::Money Debit;
    orl::Money Credit;
    orl::Money Discount;
    orl::Money VAT;
    QString InputTaxCode;
    orl::Money Donation;
};
