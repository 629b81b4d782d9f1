/*
 * Turns stored check fields into display text and collects a voucher's AP vouchers, with empty
 * text standing for Null or no rows.
 */
#include "books/checks/CheckText.h"

#include "controls/Formats.h"
#include "core/module1.h"
#include "core/module1_text.h"

namespace checktext {

QString shortDate(const orl::db::Field &field)
{
    if (field.IsNull())
        return QString();
    // The first ten characters hold the date, so 2024-03-05 10:30:00 is cut to 2024-03-05 before
    // it is read.
    const QDate d = orl::controls::readDate(field.toString().left(10));
    return d.isValid() ? orl::controls::shortDate(d) : QString();
}

QString amount(const orl::db::Field &field)
{
    return field.IsNull() ? QString() : module1::FormatAmount(field.toMoney());
}

QString apVouchers(const QString &cvNo, const QString &separator)
{
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT ApVoucher FROM APCDB WHERE CVNo = ?"), {cvNo});
    QStringList out;
    for (; !rs.eof(); rs.MoveNext())
        out << rs.text(QStringLiteral("ApVoucher"));
    return out.join(separator);
}

} // namespace checktext
