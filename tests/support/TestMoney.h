#pragma once
// Amounts in tests are written as the decimal text a user types.
#include "platform/base/Money.h"

#include <QString>

namespace orltest {
inline orl::Money m(const char *text)
{
    return *orl::Money::parse(QString::fromLatin1(text));
}
} // namespace orltest
