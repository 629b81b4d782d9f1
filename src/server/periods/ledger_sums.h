#pragma once
// Sums of the ledger's amounts that a query can take whatever the amounts:
// each line fits the range of money, but the sum of an account's lines may
// not, and a plain SUM then fails the statement (SQLite's integer overflow,
// the server's bigint out of range) or reads a number no amount can hold.
// The sum is asked for in two parts that stay small, the whole units and the
// ten-thousandths, and put together here, where passing the range is seen.
#include "platform/base/Money.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <optional>

namespace orl::server::periods {

// The select-list items of the sum of `column` as `name`Units and
// `name`Rest; integer division and remainder truncate alike on both
// backends, so units * 10000 + rest is every line's amount added up.
inline QString ledgerSumColumns(const QString &column, const QString &name)
{
    return QStringLiteral("SUM(%1 / 10000) AS %2Units, SUM(%1 - (%1 / 10000) * 10000) AS %2Rest").arg(column, name);
}

// The sum read back from the current row; nothing when it leaves the range.
inline std::optional<Money> ledgerSum(const db::Recordset &rs, const QString &name)
{
    const qint64 units = rs.Fields(name + QStringLiteral("Units")).toInt();
    const qint64 rest = rs.Fields(name + QStringLiteral("Rest")).toInt();
    qint64 raw = 0;
    if (__builtin_mul_overflow(units, Money::kScale, &raw) || __builtin_add_overflow(raw, rest, &raw))
        return std::nullopt;
    return Money::fromRaw(raw);
}

} // namespace orl::server::periods
