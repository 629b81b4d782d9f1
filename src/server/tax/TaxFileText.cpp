#include "server/tax/TaxFileText.h"

namespace orl {

namespace {
// What the authority's readers take as it is: blanks, digits and the letters
// of Latin-1.
bool taxFileKeeps(QChar c)
{
    const ushort u = c.unicode();
    return c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
           (u >= 192 && u <= 214) || (u >= 216 && u <= 246) || (u >= 248 && u <= 255);
}

// Letters outside Latin-1 that do not come apart into a letter and its
// accents, with the letters they are written with.
QString taxFileLetter(QChar c)
{
    switch (c.unicode()) {
    case 0x0141: return QStringLiteral("L");   // Ł
    case 0x0110: return QStringLiteral("D");   // Đ
    case 0x0126: return QStringLiteral("H");   // Ħ
    case 0x0131: return QStringLiteral("I");   // ı
    case 0x0152: return QStringLiteral("OE");  // Œ
    case 0x0166: return QStringLiteral("T");   // Ŧ
    case 0x014A: return QStringLiteral("N");   // Ŋ
    default: return QString();
    }
}
} // namespace

QString taxFileName(const QString &text, int length)
{
    QString kept;
    for (QChar ch : text) {
        // One character at a time: a letter that upper case would make two
        // stays one (ß stays ß).
        const QChar c = ch.toUpper();
        if (taxFileKeeps(c)) {
            kept += c;
            continue;
        }
        if (const QString letter = taxFileLetter(c); !letter.isEmpty()) {
            kept += letter;
            continue;
        }
        // A letter with accents the file cannot hold is written without them
        // (Ś as S); whatever has no such letter is left out.
        const QString parts = QString(c).normalized(QString::NormalizationForm_KD);
        for (QChar p : parts)
            if (p != u' ' && taxFileKeeps(p.toUpper()))
                kept += p.toUpper();
    }
    return u'"' + kept.left(length) + u'"';
}

} // namespace orl
