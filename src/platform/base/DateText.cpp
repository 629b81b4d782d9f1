/*
 * Reads fixed-width date texts by position: the length alone picks the shape, then the separators
 * are checked and each run of digits is converted. The length test comes first because digits
 * indexes the text without checking bounds.
 */
#include "platform/base/DateText.h"

namespace orl {

namespace {
// Gives -1 at the first non-digit, so callers test for below zero; "00" stays a valid 0.
int digits(QStringView t, qsizetype at, qsizetype n)
{
    int v = 0;
    for (qsizetype i = at; i < at + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}
} // namespace

bool readIsoDateTime(QStringView t, QDate &date, QTime &time, bool &hasTime)
{
    const qsizetype n = t.size();
    if (n != 10 && n != 16 && n != 19 && n != 23)
        return false;
    if (t[4] != u'-' || t[7] != u'-')
        return false;
    const int y = digits(t, 0, 4), mo = digits(t, 5, 2), d = digits(t, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return false;
    int h = 0, mi = 0, s = 0, ms = 0;
    hasTime = n > 10;
    if (hasTime) {
        // "T" only with seconds, as the general reading has it.
        if (!(t[10] == u' ' || (t[10] == u'T' && n > 16)) || t[13] != u':')
            return false;
        h = digits(t, 11, 2);
        mi = digits(t, 14, 2);
        if (n > 16) {
            if (t[16] != u':')
                return false;
            s = digits(t, 17, 2);
        }
        if (n > 19) {
            if (t[19] != u'.')
                return false;
            ms = digits(t, 20, 3);
        }
        if (h < 0 || mi < 0 || s < 0 || ms < 0)
            return false;
    }
    // Impossible values such as 2023-02-29 or 24:00 fail here, after the outputs are written, so
    // the result must be heeded.
    date = QDate(y, mo, d);
    time = QTime(h, mi, s, ms);
    return date.isValid() && time.isValid();
}

} // namespace orl
