#include "server/tax/TaxFileText.h"

namespace orl {

QString taxFileName(const QString &text, int length)
{
    QString kept;
    for (QChar ch : text) {
        // One character at a time: a letter never becomes two (ß stays ß).
        const QChar c = ch.toUpper();
        const ushort u = c.unicode();
        if (c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (u >= 192 && u <= 214) ||
            (u >= 216 && u <= 246) || (u >= 248 && u <= 255))
            kept += c;
    }
    return u'"' + kept.left(length) + u'"';
}

} // namespace orl
