#pragma once
// The rows of BegBalance that one save of beginning balances stands for, and
// so replaces: what goes is written here once, for the entries and for the
// procedures alike, so that no save removes more or less than it writes back.
#include "platform/base/Money.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QVariantList>

namespace orl::server::ledger {

class BegBalanceRows {
public:
    // Every account's balance of a year (the yearly entry).
    static BegBalanceRows yearly(const QString &year);
    // One account's balance of a year.
    static BegBalanceRows yearlyOf(const QString &year, const QString &account);
    // One book's lines of a month, every account and cost center.
    static BegBalanceRows month(const QString &period, const QString &book);
    // One account's lines without a cost center, in every month of a year.
    static BegBalanceRows monthsOf(const QString &year, const QString &account);

    bool any(orl::db::Connection &cn) const;
    void remove(orl::db::Connection &cn) const;

    // A yearly balance: an empty Period.
    static void addYearly(orl::db::Connection &cn, const QString &year, const QString &account, orl::Money debit,
                          orl::Money credit);
    // A month's line: its period, book and cost center ("" for none).
    static void addMonthly(orl::db::Connection &cn, const QString &year, const QString &period, const QString &book,
                           const QString &account, const QString &dept, orl::Money debit, orl::Money credit);

private:
    BegBalanceRows(QString condition, QVariantList values) : condition_(std::move(condition)), values_(std::move(values)) {}
    QString condition_;
    QVariantList values_;
};

} // namespace orl::server::ledger
