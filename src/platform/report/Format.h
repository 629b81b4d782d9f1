#pragma once
// Formats of report values (shared by the pages and the exports) and the
// 8-bit text of the files the exports write.
#include "platform/base/DateText.h"
#include "platform/base/Money.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <vector>

namespace orl::report {

// The regional settings the engine formats with (the system's; English
// (United States) when the system names none).
QLocale reportLocale();

// A format as a template writes it, read once:
//   ""                plain text (Null is empty)
//   "money"           the database's ten-thousandths as an amount: 1,234.50
//   "number:N"        a number with N decimals and grouping
//   "integer"         a whole number with grouping
//   "date:PATTERN"    a date (any of the texts the callers hand over)
//   "datetime:PATTERN"
//   "date:short"      the regional short date (with a four-digit year)
//   "date:long"       the regional long date without the day of the week
struct ValueFormat {
    enum Kind { Plain, Amount, Number, Integer, Date, DateTime };
    Kind kind = Plain;
    int decimals = 2;
    QString pattern;       // Qt's date pattern of Date and DateTime
    bool zone = false;     // the pattern prints the time zone
    QString text;          // as the template writes it

    // The pattern read into its fields, as the locale's formatting reads it;
    // empty when the pattern has quotes or a zone, which the locale formats.
    struct PatternPart {
        char16_t letter = 0;   // 0: `literal`
        int repeat = 0;
        QString literal;
    };
    std::vector<PatternPart> parts;
    bool twelveHour = false;   // the pattern shows AM/PM
    // "short" and "long": the pattern is the regional settings' own, taken
    // from the locale the value is formatted with.
    enum Regional { Fixed, ShortDate, LongDate };
    Regional regional = Fixed;
    // The pattern under `locale`: the regional one, else `pattern`.
    QString patternFor(const QLocale &locale) const;

    static ValueFormat parse(const QString &format);
    bool isDate() const { return kind == Date || kind == DateTime; }
};

// A value's date and time as a date format reads it, once per value. The
// database's own texts ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss[.zzz]") are read
// as the wall-clock time they hold, without the local time zone; other
// values as readDateTime reads them.
struct DateReading {
    bool valid = false;
    bool wallClock = false;   // read from the database's text: no zone
    QDate date;
    QTime time;
    QDateTime local;          // the reading of other values

    static DateReading of(const QVariant &value);
    // The moment to print or keep: without a zone when read as wall-clock
    // time, unless the pattern shows the zone.
    QDateTime dateTime(bool withZone = false) const;
};

// A value as the page shows it under a format. `reading` is the value's date
// reading when the format is a date format (read here when null).
QString formatValue(const QVariant &value, const ValueFormat &format, const QLocale &locale,
                    const DateReading *reading = nullptr);
QString formatValue(const QVariant &value, const QString &format);
// The value the spreadsheet keeps: Money for "money", a double for numbers,
// a QDate/QDateTime for dates, else the text.
QVariant typedValue(const QVariant &value, const ValueFormat &format, const QLocale &locale,
                    const DateReading *reading = nullptr);
QVariant typedValue(const QVariant &value, const QString &format);
// An amount with two decimals and the regional grouping.
QString formatMoney(const Money &amount, const QLocale &locale);

// The general date form: the short date (with a four-digit year) and the
// long time; a time of midnight shows the date alone when `dateAloneAtMidnight`.
QString generalDateText(const QDateTime &when, const QLocale &locale, bool dateAloneAtMidnight = false);

// Text in the Windows-1252 code page; characters it lacks become "?".
QByteArray toWindows1252(const QString &text);
// The same, appended to `out`.
void appendWindows1252(QByteArray &out, QStringView text);
// One character in the code page, "?" when it lacks it.
char windows1252(char16_t c);

} // namespace orl::report
