#pragma once
// A new record the books cannot number: its table's codes go no higher. The
// saves raise it under its own number so that a window can tell it from a
// fault, show its text and keep what was typed.
#include "platform/base/AppError.h"

namespace orl::server {

constexpr qint32 kCodesUsedUpNumber = 50101;

// `what`: the codes, as a sentence names them ("bank", "terms").
inline AppError codesUsedUp(const QString &what, qint64 highest)
{
    return AppError(kCodesUsedUpNumber, QStringLiteral("SQLite"),
                    QStringLiteral("The %1 codes are used up: no code is left after %2. Nothing was saved.")
                        .arg(what)
                        .arg(highest));
}

} // namespace orl::server
