#pragma once
// The columns of the disbursement voucher form's lists and grids and the sums
// it keeps over them, for the files the form is written in.
#include "books/MoneyTotals.h"
#include "books/disbursements/CheckNumbers.h"
#include "books/disbursements/DisbursementEntry.h"
#include "controls/ctlGrid.h"
#include "core/module1.h"
#include "core/module1_numbers.h"
#include "core/module1_text.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

namespace cvegrid {
enum CveVouCol { vcTick = 0, vcVoucher, vcAPVNo, vcInvoice, vcPayee, vcBankAcct, vcAPVDate, vcDueDate, vcOrig, vcBalance,
              vcToPay, vcLeft, vcAcct };
enum CveJouCol { jcCode = 1, jcDept, jcDesc, jcDebit, jcCredit, jcSub, jcTitle };
enum CveExpCol { ecCode = 1, ecDept, ecDesc, ecAmount, ecSub, ecTitle, ecSpare };
enum CveTaxCol { tcATC = 1, tcDesc, tcGross, tcVatPct, tcVAT, tcWtxPct, tcWheld, tcIncentives, tcINRate, tcNet, tcGL,
              tcGLDesc, tcITX };

inline bool cveNumeric(const QString &text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && (module1::RegionalAmount(t).has_value() || module1::IsNumeric(t));
}

inline bool cveDigits(const QString &s)
{
    return cdbbook::isCheckDigits(s);
}

// The total of the expense lines with `value` in row `row` (0: the grid as
// it stands), or nothing when it, or the voucher's amount made from it (the
// vouchers paid plus the expenses less the tax withheld), or the total of
// the debit or credit lines the journal makes of them would leave the range.
inline std::optional<orl::Money> cveExpensesWith(const ctlGrid &grid, qint16 row, orl::Money value, orl::Money toPay,
                                                 orl::Money withheld)
{
    std::optional<orl::Money> total = orl::Money(), debits = orl::Money(), credits = orl::Money();
    for (qint16 r = 1; r < grid.Rows(); ++r) {
        const orl::Money a = r == row ? value : module1::Value(grid.GetText(r, ecAmount));
        total = books::added(total, a);
        if (a > orl::Money())
            debits = books::added(debits, a);
        else
            credits = books::added(credits, a);
    }
    if (!debits || !credits || !books::subtracted(books::added(total, toPay), withheld))
        return std::nullopt;
    return total;
}

// The total gross of the withholding lines with `value` in row `row` (0:
// the grid as it stands), or nothing past the range.
inline std::optional<orl::Money> cveGrossWith(const ctlGrid &grid, qint16 row, orl::Money value)
{
    std::optional<orl::Money> gross = orl::Money();
    for (qint16 r = 1; r < grid.Rows(); ++r) {
        if (r == row)
            gross = books::added(gross, value);
        else if (cveNumeric(grid.GetText(r, tcGross)))
            gross = books::added(gross, module1::Value(grid.GetText(r, tcGross)));
    }
    return gross;
}

// A percentage typed in a grid cell, as a number.
inline double cvePercent(const QString &text)
{
    return module1::Value(text).toDouble();
}

// An insertion-ordered sum of amounts by account.
struct CveSums {
    std::vector<std::pair<QString, orl::Money>> rows;
    void add(const QString &account, orl::Money amount)
    {
        for (auto &r : rows)
            if (r.first == account) {
                r.second = r.second + amount;
                return;
            }
        rows.emplace_back(account, amount);
    }
};

// The primary result code SQLite gives a statement that breaks a unique index.
inline constexpr qint32 kSqliteConstraint = 19;

inline int cveTwips(const QWidget *w, int t)
{
    return int(t * w->logicalDpiX() / 1440.0);
}


// The expense lines' columns that the account and department cells fill.
inline constexpr cdbbook::JournalColumns kCveExpenseLine{ecCode, ecDept, ecDesc, ecSub, ecTitle};

} // namespace cvegrid
