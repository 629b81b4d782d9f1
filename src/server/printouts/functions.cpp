// Server functions the printed forms use: an amount written out in words for
// checks and vouchers, and the number a voucher is shown under.
#include "platform/base/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "server/core/standin_util.h"

#include <QStringList>

namespace {
using namespace orl::server::core;

// The index is the number itself up to 19. The blank at 0 only keeps index and value aligned, as
// hundreds() tests for zero before it reads an entry.
const char *const kOnes[] = {"",        "ONE",     "TWO",       "THREE",    "FOUR",     "FIVE",    "SIX",
                             "SEVEN",   "EIGHT",   "NINE",      "TEN",      "ELEVEN",   "TWELVE",  "THIRTEEN",
                             "FOURTEEN", "FIFTEEN", "SIXTEEN",  "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
// Indexed by the tens digit. The first two entries are blank because anything below 20 is taken
// whole from kOnes.
const char *const kTens[] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
// Indexed by the count of three-digit groups to the right. A qint64 of ten-thousandths holds at
// most about 922 trillion pesos, so the fifth entry is the last one an amount can need.
const char *const kScales[] = {"", "THOUSAND", "MILLION", "BILLION", "TRILLION"};

// 1 to 999.
QString hundreds(int n)
{
    QStringList words;
    if (n >= 100) {
        words << QString::fromLatin1(kOnes[n / 100]) << QStringLiteral("HUNDRED");
        // The remainder may be 0, as for 300; then neither branch below adds a word and the result
        // is THREE HUNDRED.
        n %= 100;
    }
    if (n >= 20) {
        QString t = QString::fromLatin1(kTens[n / 10]);
        // A round ten takes no hyphen: 40 gives FORTY, 42 gives FORTY-TWO.
        if (n % 10)
            t += u'-' + QString::fromLatin1(kOnes[n % 10]);
        words << t;
    } else if (n > 0) {
        words << QString::fromLatin1(kOnes[n]);
    }
    return words.join(u' ');
}

// Cuts n into groups of three digits from the right and puts each new group in front. 1000234
// yields 234, then 0, then 1, and reads ONE MILLION TWO HUNDRED THIRTY-FOUR. n must not be
// negative: the loop would not run and the text would be empty, so AmountInWords takes the sign
// off first.
QString wholeInWords(qint64 n)
{
    if (n == 0)
        return QStringLiteral("ZERO");
    QStringList groups;
    for (int scale = 0; n > 0; ++scale, n /= 1000) {
        const int part = int(n % 1000);
        // An empty group gets no scale word, but the loop still advances the scale, so the next
        // group keeps its right name.
        if (part == 0)
            continue;
        QString g = hundreds(part);
        if (scale > 0)
            g += u' ' + QString::fromLatin1(kScales[scale]);
        groups.prepend(g);
    }
    return groups.join(u' ');
}

// "ONE THOUSAND TWO HUNDRED THIRTY-FOUR PESOS AND 50/100 ONLY": the amount
// rounded to the centavo, the centavos always written as a fraction so that
// nothing can be added after the words on a check.
QString AmountInWords(Money amount)
{
    // Rounding comes before the split so that a carry reaches the pesos: 1.9950 becomes 2.00 and
    // reads TWO PESOS AND 00/100 ONLY.
    const Money cents = amount.roundHalfAway(2);
    qint64 raw = cents.raw();
    // The sign is read after rounding, so -0.0040 becomes zero and gets no MINUS.
    const bool negative = raw < 0;
    if (negative)
        raw = -raw;
    const qint64 whole = raw / Money::kScale;
    // The rounded amount is a whole number of centavos, so dividing the remaining ten-thousandths
    // by 100 loses nothing.
    const int centavos = int((raw % Money::kScale) / 100);
    // Only exactly one whole peso is singular; zero reads ZERO PESOS.
    QString text = wholeInWords(whole) + (whole == 1 ? QStringLiteral(" PESO") : QStringLiteral(" PESOS"));
    // Padded to two digits, so five centavos print as 05/100.
    text += QStringLiteral(" AND %1/100 ONLY").arg(centavos, 2, 10, QChar(u'0'));
    return negative ? QStringLiteral("MINUS ") + text : text;
}

// The amount of a money column (ten-thousandths) in words; Null stays Null.
const FunctionDef amountInWords("fn_AmountInWords", [](Connection &, const Args &a) -> QVariant {
    if (a.isNull(0))
        return {};
    // The SQL definition below builds the same words by the same steps, so a change to wording or
    // rounding belongs in both.
    return AmountInWords(Money::fromDb(a.at(0)));
}, orl::db::ServerFunction::sql(R"SQL(
CREATE OR REPLACE FUNCTION orl_hundreds_in_words(n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT concat_ws(' ',
        CASE WHEN n >= 100 THEN (ARRAY['ONE','TWO','THREE','FOUR','FIVE','SIX','SEVEN','EIGHT','NINE'])[n / 100]
                                || ' HUNDRED' END,
        CASE WHEN n % 100 >= 20
             THEN (ARRAY['TWENTY','THIRTY','FORTY','FIFTY','SIXTY','SEVENTY','EIGHTY','NINETY'])[n % 100 / 10 - 1]
                  || CASE WHEN n % 10 > 0 THEN '-' || (ARRAY['ONE','TWO','THREE','FOUR','FIVE','SIX','SEVEN','EIGHT',
                                                            'NINE'])[n % 10] ELSE '' END
             WHEN n % 100 > 0
             THEN (ARRAY['ONE','TWO','THREE','FOUR','FIVE','SIX','SEVEN','EIGHT','NINE','TEN','ELEVEN','TWELVE',
                         'THIRTEEN','FOURTEEN','FIFTEEN','SIXTEEN','SEVENTEEN','EIGHTEEN','NINETEEN'])[n % 100] END)
$$;
-- The amount is a money column's ten-thousandths.
CREATE OR REPLACE FUNCTION fn_AmountInWords(amount numeric) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    scales text[] := ARRAY['THOUSAND', 'MILLION', 'BILLION', 'TRILLION'];
    cents numeric;
    whole numeric;
    part integer;
    scale integer := 0;
    words text := '';
BEGIN
    IF amount IS NULL THEN
        RETURN NULL;
    END IF;
    IF abs(amount) > 9223372036854775807 OR amount <> trunc(amount) THEN
        RAISE EXCEPTION 'The amount % is not an amount of the books.', amount;
    END IF;
    cents := round(amount / 100);   -- half away from zero
    whole := div(abs(cents), 100);
    IF whole = 0 THEN
        words := 'ZERO';
    END IF;
    WHILE whole > 0 LOOP
        part := mod(whole, 1000)::integer;
        IF part > 0 THEN
            words := concat_ws(' ', orl_hundreds_in_words(part) || CASE WHEN scale > 0 THEN ' ' || scales[scale] ELSE '' END,
                               NULLIF(words, ''));
        END IF;
        whole := div(whole, 1000);
        scale := scale + 1;
    END LOOP;
    RETURN CASE WHEN cents < 0 THEN 'MINUS ' ELSE '' END || words
           || CASE WHEN div(abs(cents), 100) = 1 THEN ' PESO' ELSE ' PESOS' END
           || ' AND ' || lpad(mod(abs(cents), 100)::text, 2, '0') || '/100 ONLY';
END
$$;
)SQL"));

// The voucher's printed number when it has one, else the voucher itself.
const FunctionDef displayVoucher("fn_GetDisplayVoucher", [](Connection &cn, const Args &a) -> QVariant {
    const QString voucher = a.text(0);
    // Rows with a blank or Null printed number are filtered out here, so an empty result covers
    // both those and a voucher with no row.
    orl::db::Recordset rs =
        cn.Open(QStringLiteral("SELECT PrintVoucher FROM AP2 WHERE Voucher = ? AND coalesce(PrintVoucher, '') <> ''"),
                {voucher});
    return rs.eof() ? voucher : rs.text(QStringLiteral("PrintVoucher"));
}, orl::db::ServerFunction::sql(R"SQL(
CREATE OR REPLACE FUNCTION fn_GetDisplayVoucher(voucher text) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT PrintVoucher::text FROM AP2 WHERE Voucher = COALESCE($1, '')::citext
                     AND COALESCE(PrintVoucher, '') <> '' LIMIT 1), COALESCE($1, ''))
$$;
)SQL"));

} // namespace

// The definitions above sit in an unnamed namespace, so other code cannot name them; this function
// hands them to the registry.
void orl_register_printouts_functions()
{
    orl::db::Registry::add(amountInWords);
    orl::db::Registry::add(displayVoucher);
}
