#pragma once
// The year of the books: its twelve months, whether it is closed, and which
// year a month belongs to. Where the site keeps fiscal years (SYS.YearType
// FISCAL), a year is the fiscal year of FiscalYears under that label, twelve
// months from the month of its start date; a year with no such row follows on
// from the latest row by whole years; every year of a calendar site (and of
// a fiscal site with no row at all) is January to December.
#include "platform/db/Connection.h"
#include "server/core/standin_util.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace orl::server::periods {

struct LedgerYear {
    int year = 0;
    QString first, last; // periods "yyyyMM"
    QStringList months() const
    {
        QStringList out;
        QDate d(first.left(4).toInt(), first.mid(4, 2).toInt(), 1);
        for (int i = 0; i < 12; ++i, d = d.addMonths(1))
            out << d.toString(QStringLiteral("yyyyMM"));
        return out;
    }
    // The last day of the year's last month, "yyyy-MM-dd".
    QString lastDay() const
    {
        const QDate d(last.left(4).toInt(), last.mid(4, 2).toInt(), 1);
        return d.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    }
    QString firstDay() const { return first.left(4) + u'-' + first.mid(4, 2) + QStringLiteral("-01"); }
};

inline bool fiscalSite(db::Connection &cn)
{
    db::Recordset rs = cn.Open(QStringLiteral("SELECT UPPER(TRIM(COALESCE(YearType, ''))) FROM SYS"));
    return !rs.eof() && rs.Fields(0).toString() == u"FISCAL";
}

inline LedgerYear calendarYear(int year)
{
    const QString y = QString::number(year);
    return LedgerYear{year, y + QStringLiteral("01"), y + QStringLiteral("12")};
}

inline LedgerYear fiscalYearFrom(int year, const QString &startDate)
{
    const QDate start = QDate::fromString(startDate.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!start.isValid())
        return calendarYear(year);
    const QDate first(start.year(), start.month(), 1);
    return LedgerYear{year, first.toString(QStringLiteral("yyyyMM")),
                      first.addMonths(11).toString(QStringLiteral("yyyyMM"))};
}

// The fiscal years the site keeps: each numeric label with its twelve months.
inline std::vector<LedgerYear> fiscalYears(db::Connection &cn)
{
    std::vector<LedgerYear> out;
    db::Recordset rs = cn.Open(QStringLiteral("SELECT FiscalYear, StartDate FROM FiscalYears"));
    for (; !rs.eof(); rs.MoveNext()) {
        bool numeric = false;
        const int label = rs.Fields(0).toString().trimmed().toInt(&numeric);
        if (numeric && QDate::fromString(rs.Fields(1).toString().left(10), QStringLiteral("yyyy-MM-dd")).isValid())
            out.push_back(fiscalYearFrom(label, rs.Fields(1).toString()));
    }
    return out;
}

// A fiscal year no row names follows on from the latest one that a row
// does: its label and its months move on by whole years, so a month past the
// last row belongs to the next fiscal year, not to the calendar year of the
// same label.
inline LedgerYear fiscalYearShifted(const LedgerYear &y, int years)
{
    const auto shift = [years](const QString &period) {
        return QDate(period.left(4).toInt(), period.mid(4, 2).toInt(), 1)
            .addYears(years)
            .toString(QStringLiteral("yyyyMM"));
    };
    return LedgerYear{y.year + years, shift(y.first), shift(y.last)};
}

inline const LedgerYear *latestFiscalYear(const std::vector<LedgerYear> &years)
{
    const LedgerYear *latest = nullptr;
    for (const LedgerYear &y : years)
        if (!latest || y.first > latest->first)
            latest = &y;
    return latest;
}

inline LedgerYear ledgerYear(db::Connection &cn, int year)
{
    if (!fiscalSite(cn))
        return calendarYear(year);
    const std::vector<LedgerYear> years = fiscalYears(cn);
    for (const LedgerYear &y : years)
        if (y.year == year)
            return y;
    const LedgerYear *latest = latestFiscalYear(years);
    return latest ? fiscalYearShifted(*latest, year - latest->year) : calendarYear(year);
}

// The year of the books that holds the month.
inline LedgerYear yearOfPeriod(db::Connection &cn, const QString &period)
{
    const int calendar = period.left(4).toInt();
    if (!fiscalSite(cn))
        return calendarYear(calendar);
    const std::vector<LedgerYear> years = fiscalYears(cn);
    for (const LedgerYear &y : years)
        if (y.first <= period && period <= y.last)
            return y;
    const LedgerYear *latest = latestFiscalYear(years);
    if (!latest)
        return calendarYear(calendar);
    // Whole years between the latest fiscal year's first month and the month.
    const int months = (calendar - latest->first.left(4).toInt()) * 12 + period.mid(4, 2).toInt() -
                       latest->first.mid(4, 2).toInt();
    const int years_ = months >= 0 ? months / 12 : -((-months + 11) / 12);
    return fiscalYearShifted(*latest, years_);
}

inline bool yearClosed(db::Connection &cn, int year)
{
    return !cn.Open(QStringLiteral("SELECT 1 FROM GLYearPosting WHERE Year = ? AND Kind = 'YE'"), {year}).eof();
}

// A month of a closed year is neither closed into nor reopened.
inline void refuseClosedYear(db::Connection &cn, const QString &period)
{
    const LedgerYear y = yearOfPeriod(cn, period);
    if (yearClosed(cn, y.year))
        core::refuse(QStringLiteral("The year %1 is closed; its months can no longer be closed or reopened.").arg(y.year));
}

} // namespace orl::server::periods
