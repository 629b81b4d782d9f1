// The numeric test of typed texts and the writer of plain numbers, through
// the one regional reader and writer: what the program writes reads back as
// it was, under any regional setting.
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"


namespace module1 {

std::optional<double> NumericValue(const QString &text)
{
    // Any number, however long: numeric invoice and voucher numbers are
    // tested with it too. An amount is checked with ReadAmount.
    return orl::readDouble(text, Regional()).optional();
}

QString GeneralNumber(double value)
{
    return orl::writeNumber(value, Regional());
}

QString GeneralNumber(Money value)
{
    return orl::writeNumber(value, Regional());
}

QString GeneralNumber(orl::Rate value)
{
    return orl::writeNumber(value, Regional());
}

} // namespace module1
