#pragma once
// The text, number and date helpers every window calls.
#include "platform/base/Money.h"
#include "platform/base/NumberText.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace module1 {

using orl::Money;

// ---- Text, number and date helpers ----------------------------------------
QDateTime ServerDate();
QString ATrim(const QString &text);
QString BOM(const QString &dateText);
QString EOM(const QString &dateText);
// The one reader of typed and shown numbers (platform/base/NumberText.h):
// the workstation's form first, then the plain one; no exponents; never
// throws. A field's check calls these and shows its own message for
// NotANumber and, for TooLarge, orl::amountTooLargeMessage() ("The amount is
// too large.") for an amount, orl::numberTooLargeMessage() for other numbers.
// What a person types is an amount of one document or line: beyond
// orl::largestDocumentAmount() it is TooLarge, so every box and cell that
// reads through here refuses it.
orl::NumberRead<Money> ReadAmount(const QString &text);
// A figure the program computed over many documents and showed (a bank's
// outstanding checks, a month's purchases): the whole money range, so that
// a total of documents each within the cap reads back as it was shown.
orl::NumberRead<Money> ReadFigure(const QString &text);
// ReadFigure's amount; 0 for a text that is no number, a figure beyond the
// money range refused as Value refuses it.
Money FigureValue(const QString &text);
// A rate or percentage as typed ("12,5" is 12.5).
orl::NumberRead<orl::Rate> ReadRate(const QString &text);
// A whole number within the bounds (days, page numbers, voucher numbers).
orl::NumberRead<qint64> ReadWhole(const QString &text, qint64 min = std::numeric_limits<qint64>::min(),
                                  qint64 max = std::numeric_limits<qint64>::max());
// A typed or shown amount as ReadAmount reads it; 0 for a text that is no
// number (the empty text included); a number beyond the largest amount of a
// document is the refusal "The number is too large." (told in the box whose
// check reads it).
Money Value(const QString &text);
// ReadAmount's amount, nothing for a text that is no number or too large.
std::optional<Money> RegionalAmount(const QString &text);
QString SQLString(const QString &text);
qsizetype CountChars(const QString &text);
QString FormatCurrency(Money amount);
// The one writer of amounts in boxes and cells: two decimals, the regional
// grouping, decimal sign and negative sign ("1,234.50", "1 234,50").
QString FormatAmount(Money amount);
// A check number in the check-number mask (`CheckFormat`, "000000" when
// empty): a mask of zeros pads it with leading zeros to its length, any other
// mask leaves the digits as they are.
QString FormatCheckNo(qint64 number);
QString GUID();
QString FormatTin(const QString &tin);
// The regional number and date settings the helpers follow.
QLocale Regional();
// Each word's first letter upper case, the rest lower case.
QString ProperCase(const QString &text);
// The general numeric test of typed texts, by the same reader: blanks
// around, a sign, the regional form or the plain one, no exponent, of any
// length (a 30-digit invoice number is numeric). The value read, or nothing
// for a text that is no number. It says nothing of the money range: Value of
// a numeric text can still raise "Overflow", so an amount's check uses
// ReadAmount.
std::optional<double> NumericValue(const QString &text);
inline bool IsNumeric(const QString &text) { return NumericValue(text).has_value(); }
// The writer of rates and other plain numbers: shortest, the regional decimal
// sign, no grouping: 2 as "2", 1.5 as "1.5" or "1,5".
QString GeneralNumber(double value);
QString GeneralNumber(orl::Rate value);
// An amount the same way, every significant decimal up to four kept: the
// regional counterpart of Money::toPlain for computed cells.
QString GeneralNumber(Money value);

} // namespace module1
