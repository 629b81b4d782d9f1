/*
 * Pairs a WHERE condition on BegBalance with its bound values, and runs the check and the delete
 * from that same pair so both see the same rows. The add functions write rows in the shape those
 * conditions look for. They neither clear nor check anything, so a caller that replaces balances
 * calls remove first and then adds.
 */
#include "server/ledger/begbalrows.h"

namespace orl::server::ledger {

BegBalanceRows BegBalanceRows::yearly(const QString &year)
{
    // Monthly rows carry a Year too; without the empty Period their lines would be deleted with
    // the yearly ones.
    return {QStringLiteral("Period = '' AND Year = ?"), {year}};
}

BegBalanceRows BegBalanceRows::yearlyOf(const QString &year, const QString &account)
{
    return {QStringLiteral("Period = '' AND Year = ? AND Code = ?"), {year, account}};
}

BegBalanceRows BegBalanceRows::month(const QString &period, const QString &book)
{
    // A row whose BatchType is null matches no book, so it is left alone.
    return {QStringLiteral("Period = ? AND BatchType = ?"), {period, book}};
}

// A monthly row written before the Year and Acct columns reads its year from
// its period and its account from Code, as BegBalDT reads it.
BegBalanceRows BegBalanceRows::monthsOf(const QString &year, const QString &account)
{
    // A row with Period 202403 and no Year counts for 2024. Lines of a cost center are not
    // matched.
    return {QStringLiteral("Period <> '' AND COALESCE(Year, substr(Period, 1, 4)) = ? AND COALESCE(Acct, Code) = ? "
                           "AND COALESCE(Dept, '') = ''"),
            {year, account}};
}

bool BegBalanceRows::any(orl::db::Connection &cn) const
{
    // Only the fixed texts above reach condition_, as the constructor is private; callers' values
    // are always bound.
    return !cn.Open(QStringLiteral("SELECT 1 FROM BegBalance WHERE ") + condition_, values_).eof();
}

void BegBalanceRows::remove(orl::db::Connection &cn) const
{
    cn.Execute(QStringLiteral("DELETE FROM BegBalance WHERE ") + condition_, values_);
}

void BegBalanceRows::addYearly(orl::db::Connection &cn, const QString &year, const QString &account, orl::Money debit,
                               orl::Money credit)
{
    // The account fills Acct and Code alike, because yearlyOf searches by Code. BatchType stays
    // null.
    cn.Execute(QStringLiteral("INSERT INTO BegBalance (Period, Year, Acct, Code, Dept, Debit, Credit) "
                              "VALUES ('', ?, ?, ?, '', ?, ?)"),
               {year, account, account, QVariant::fromValue(debit), QVariant::fromValue(credit)});
}

void BegBalanceRows::addMonthly(orl::db::Connection &cn, const QString &year, const QString &period,
                                const QString &book, const QString &account, const QString &dept, orl::Money debit,
                                orl::Money credit)
{
    // Year must agree with the first four digits of the period: monthsOf trusts a stored Year over
    // the period.
    cn.Execute(QStringLiteral("INSERT INTO BegBalance (Year, Period, BatchType, Acct, Code, Dept, Debit, Credit) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {year, period, book, account, account, dept, QVariant::fromValue(debit), QVariant::fromValue(credit)});
}

} // namespace orl::server::ledger
