#include "books/disbursements/CheckNumbers.h"

#include "controls/Formats.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <QVariantList>
#include <algorithm>
#include <set>

namespace cdbbook {

namespace {
// The widest stored check number a typed number of digits is compared
// with by value, leading zeros and all.
constexpr qsizetype kCheckNoForms = 20;

// The longest number of digits that counts as a value when the next number
// is sought, and the values looked up at once.
constexpr int kCountedDigits = 18;
constexpr qint64 kWindow = 1000;
constexpr qint64 kLargestCounted = 999999999999999999LL;
} // namespace

bool isCheckDigits(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

QString checkValue(const QString &digits)
{
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

QString checkNumberTaken(orl::db::Connection &cn, qint64 bankId, const QString &exceptCV, const QString &number)
{
    // A number of digits is asked of the bank's key in the forms it takes
    // with leading zeros, and any wider check number of its value starts with
    // more zeros than those forms have.
    const QVariant bank = QVariant::fromValue<qint64>(bankId);
    QString found, foundCV, foundDate;
    qint64 foundId = 0;
    auto firstOf = [&](const QString &where, QVariantList values) {
        values.prepend(bank);
        values << exceptCV;
        orl::db::Recordset rs = cn.Open(
            QStringLiteral("SELECT CheckId, CheckNo, CVNo, ChkDate FROM CHECKS WHERE BankId = ? AND ") + where +
                QStringLiteral(" AND Cancelled = 0 AND COALESCE(CVNo, '') <> ? ORDER BY CheckId"),
            values);
        for (; !rs.eof(); rs.MoveNext()) {
            const QString used = rs.text(QStringLiteral("CheckNo")).trimmed();
            const bool same = isCheckDigits(used) && isCheckDigits(number)
                                  ? checkValue(used) == checkValue(number)
                                  : used.compare(number, Qt::CaseInsensitive) == 0;
            const qint64 id = rs.Fields(QStringLiteral("CheckId")).toInt();
            if (same && (found.isEmpty() || id < foundId)) {
                found = used;
                foundId = id;
                foundCV = rs.text(QStringLiteral("CVNo"));
                foundDate = rs.text(QStringLiteral("ChkDate"));
                return;
            }
        }
    };
    if (isCheckDigits(number)) {
        const QString value = checkValue(number);
        const qsizetype widest = std::max<qsizetype>({number.size(), value.size(), kCheckNoForms});
        QString forms;
        QVariantList values;
        for (qsizetype width = value.size(); width <= widest; ++width) {
            forms += forms.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            values << QString(width - value.size(), u'0') + value;
        }
        firstOf(QStringLiteral("CheckNo IN (") + forms + u')', values);
        const QString zeros(widest + 1 - value.size(), u'0');
        firstOf(QStringLiteral("CheckNo >= ? AND CheckNo < ?"), {zeros, zeros.chopped(1) + u'1'});
    } else {
        firstOf(QStringLiteral("CheckNo = ?"), {number});
    }
    if (found.isEmpty())
        return QString();
    const QDate d = orl::controls::readDate(foundDate.left(10));
    return QStringLiteral("Check Number ") + number + QStringLiteral(" was already used by CV No. ") + foundCV +
           QStringLiteral(" last ") + (d.isValid() ? orl::controls::shortDate(d) : QString()) + QStringLiteral(".");
}

QString nextFreeCheckNo(orl::db::Connection &cn, qint64 bankId, qint64 start)
{
    // Values are looked up a window at a time. Written in W digits, the
    // values of a window are one range of the bank's key; a range is asked
    // for every width the window's values can be written in, and what else
    // falls inside a range (a number of another width) is sorted out by value
    // here.
    if (start < 0 || start > kLargestCounted)
        return module1::FormatCheckNo(start);
    for (qint64 from = start; from <= kLargestCounted; from += kWindow) {
        const qint64 to = std::min(kLargestCounted, from + kWindow - 1);
        QString ranges;
        QVariantList values{QVariant::fromValue<qint64>(bankId)};
        for (int width = int(QString::number(from).size()); width <= kCountedDigits; ++width) {
            ranges += ranges.isEmpty() ? QStringLiteral("(CheckNo >= ? AND CheckNo <= ?)")
                                       : QStringLiteral(" OR (CheckNo >= ? AND CheckNo <= ?)");
            const QString widest = QString(width, u'9');
            const QString high = QString::number(to).size() > width ? widest : QString::number(to);
            values << QString::number(from).rightJustified(width, u'0') << high.rightJustified(width, u'0');
        }
        orl::db::Recordset rs =
            cn.Open(QStringLiteral("SELECT CheckNo FROM CHECKS WHERE BankId = ? AND (") + ranges + u')', values);
        std::set<qint64> used;
        for (; !rs.eof(); rs.MoveNext()) {
            const QString t = rs.text(QStringLiteral("CheckNo")).trimmed();
            if (isCheckDigits(t) && t.size() <= kCountedDigits)
                used.insert(t.toLongLong());
        }
        for (qint64 n = from; n <= to; ++n)
            if (!used.count(n))
                return module1::FormatCheckNo(n);
    }
    return module1::FormatCheckNo(kLargestCounted + 1);
}

} // namespace cdbbook
