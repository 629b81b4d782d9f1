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

namespace {
// What one character is written as: upper case, its Latin-1 letter, its
// letter without accents (Ś as S), or nothing.
QString taxFileChar(QChar ch)
{
    // One character at a time: a letter that upper case would make two
    // stays one (ß stays ß).
    const QChar c = ch.toUpper();
    if (taxFileKeeps(c))
        return QString(c);
    if (const QString letter = taxFileLetter(c); !letter.isEmpty())
        return letter;
    QString kept;
    const QString parts = QString(c).normalized(QString::NormalizationForm_KD);
    for (QChar p : parts)
        if (p != u' ' && taxFileKeeps(p.toUpper()))
            kept += p.toUpper();
    return kept;
}
} // namespace

QString taxFileName(const QString &text, int length)
{
    QString kept;
    for (QChar ch : text)
        kept += taxFileChar(ch);
    return u'"' + kept.left(length) + u'"';
}

bool taxFileLosesLetters(const QString &text)
{
    for (QChar ch : text)
        if (ch.isLetter() && taxFileChar(ch).isEmpty())
            return true;
    return false;
}

} // namespace orl
