#pragma once
// Conversions the purchase documents share: record numbers are whole numbers
// bound as integers, and terms, purchase types and quantities are 32-bit.
#include "platform/base/AppError.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <cmath>
#include <limits>
#include <optional>

namespace purchases {

// A record number as the inventory keys its documents; nothing for a text
// that is no whole number.
inline std::optional<qint64> recordNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

[[noreturn]] inline void overflow()
{
    throw orl::AppError(orl::kOverflowNumber, QStringLiteral("Orlanbrooke"), QStringLiteral("Overflow"));
}

// A number rounded half to even to a 32-bit whole number; overflow beyond.
inline qint32 toInt32(double value)
{
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        overflow();
    return qint32(r);
}

inline qint32 toInt32(const orl::db::Field &f)
{
    return f.IsNull() ? 0 : toInt32(f.toDouble());
}

} // namespace purchases
