// Periods ("yyyyMM"), their dates and neighbours, the closed-book test and
// the checks of typed dates.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_periods.h"
#include "platform/forms/Seam.h"
#include "core/clsParameters.h"

namespace module1 {

namespace {
[[noreturn]] void invalidPeriod(const QString &period)
{
    orl::trail::raiseOwn(QStringLiteral("Period ") + QChar(0xAB) + period + QChar(0xBB) +
                         QStringLiteral(" is not valid."));
}

// Year and month of a period. Only six digits make a period: texts that a
// lenient number test would pass (a sign, a point, blanks) are refused too,
// and so is year 0000. The month carries into the neighbouring years.
void splitPeriod(const QString &period, int &year, int &month)
{
    bool digits = period.size() == 6;
    for (QChar c : period)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        invalidPeriod(period);
    year = period.left(4).toInt();
    month = period.right(2).toInt();
    if (year < 1)
        invalidPeriod(period);
}

// A date the period leads to; one outside the years 0001 to 9999 (which no
// six-digit period names) fails like a malformed period.
QDate within(const QDate &d, const QString &period)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        invalidPeriod(period);
    return d;
}

// (year, month, day) with carry: month 13 is January of the next year, month 0
// December of the year before, day 0 the last day of the month before.
QDate carried(int year, int month, int day)
{
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

QString periodOf(const QDate &d) { return d.toString(QStringLiteral("yyyyMM")); }

QDate parseTypedDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &fmt : {Regional().dateFormat(QLocale::ShortFormat), QStringLiteral("M/d/yyyy"),
                               QStringLiteral("MM/dd/yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("M/d/yy")}) {
        QDate d = QDate::fromString(t, fmt);
        if (d.isValid()) {
            if (!fmt.contains(QStringLiteral("yyyy")) && d.year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QDate isoDay(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : parseTypedDate(t);
}
} // namespace

QString GetPeriod(const QDate &date)
{
    ORL_PROC("module1.GetPeriod");
    return periodOf(date);
    ORL_RAISES;
}

QDate GetPeriodStartDate(const QString &period)
{
    ORL_PROC("module1.GetPeriodStartDate");
    int y, m;
    splitPeriod(period, y, m);
    return within(carried(y, m, 1), period);
    ORL_RAISES;
}

QDate GetPeriodEndDate(const QString &period)
{
    ORL_PROC("module1.GetPeriodEndDate");
    int y, m;
    splitPeriod(period, y, m);
    return within(carried(y, m + 1, 0), period);
    ORL_RAISES;
}

QString GetPreviousPeriod(const QString &period)
{
    ORL_PROC("module1.GetPreviousPeriod");
    int y, m;
    splitPeriod(period, y, m);
    return periodOf(within(carried(y, m - 1, 1), period));
    ORL_RAISES;
}

QString GetLastYearPeriod(const QString &period)
{
    ORL_PROC("module1.GetLastYearPeriod");
    int y, m;
    splitPeriod(period, y, m);
    return periodOf(within(carried(y - 1, m, 1), period));
    ORL_RAISES;
}

QString GetLastPeriod(const QString &period)
{
    ORL_PROC("module1.GetLastPeriod");
    const QString text = period.left(4) + u'-' + period.right(2) + QStringLiteral("-01");
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return QString();
    const QDate previous = carried(d.year(), d.month() - 1, 1);
    if (!previous.isValid() || previous.year() < 1)
        return QString();
    return periodOf(previous);
    ORL_RAISES;
}

bool IsBookOpen(const QString &bookCode, const QString &period)
{
    ORL_PROC("module1.IsBookOpen");
    orl::db::Recordset rs = Connection->Open(
        QStringLiteral("SELECT 1 FROM GL WHERE Period = ? AND BatchType = ? LIMIT 1"), {period, bookCode});
    const bool open = rs.eof();
    rs.Close();
    return open;
    ORL_RAISES;
}

bool ValidDate(const QString &dateText)
{
    ORL_PROC("module1.ValidDate");
    if (dateText.trimmed().isEmpty())
        return true;
    const QDate d = parseTypedDate(dateText);
    if (!d.isValid() || d.toString(QStringLiteral("yyyy/MM/dd")) < QStringLiteral("2000/01/01")) {
        orl::forms::MsgBox(QStringLiteral("Invalid date!"), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    return true;
    ORL_RAISES;
}

bool ValidPeriodDate(const QDate &date, const QString &period)
{
    ORL_PROC("module1.ValidPeriodDate");
    orl::db::Recordset rs =
        Connection->Open(QStringLiteral("SELECT PD_Start, PD_END FROM PERIODS WHERE Period = ?"), {period});
    if (rs.eof())
        return true;
    // A bound the period row leaves empty does not limit the date.
    const QDate start = isoDay(rs.text(QStringLiteral("PD_Start")));
    const QDate end = isoDay(rs.text(QStringLiteral("PD_END")));
    rs.Close();
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    const bool inside = (!end.isValid() || day <= end.toString(QStringLiteral("yyyy-MM-dd"))) &&
                        (!start.isValid() || day >= start.toString(QStringLiteral("yyyy-MM-dd")));
    if (inside || Parameters().EnableAdvanceCheckDate() == u"True")
        return true;
    orl::forms::MsgBox(QStringLiteral("Date is not covered by the period."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation);
    return false;
    ORL_RAISES;
}

} // namespace module1
