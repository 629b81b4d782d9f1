#pragma once
// How the painter and the PDF writer measure a report element's font. Both
// must decide alike whether a text is kept whole or elided, so they measure
// with the one set of rules here.
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace orl::report {

// The font's size in device pixels for a size in points at `scale` pixels a
// millimetre; never below one pixel.
inline int fontPixels(double pointSize, double scale)
{
    return std::max(1, int(std::lround(pointSize * 25.4 / 72.0 * scale)));
}

// What a measured font is kept under: an element's family, style and size in
// device pixels, so sizes that round to the same pixels share one font.
struct FontKey {
    QString family;
    int pixels;
    bool bold, italic;

    template <class Element>
    static FontKey of(const Element &e, double scale)
    {
        return {e.family, fontPixels(e.pointSize, scale), e.bold, e.italic};
    }
    bool operator<(const FontKey &o) const
    {
        return std::tie(pixels, bold, italic, family) < std::tie(o.pixels, o.bold, o.italic, o.family);
    }
};

inline QFont pixelFont(const QString &family, int pixels, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The unshaped advances of the Latin-1 characters.
inline void measureLatin1(const QFontMetricsF &exact, std::array<float, 256> &advances)
{
    for (char16_t u = 0x20; u <= 0xFF; ++u)
        advances[u] = float(exact.horizontalAdvance(QChar(u)));
}

// Whether a text fits its width for certain, by its characters' advances
// with room for what shaping and kerning could add: eliding it would give
// it back as it is, and it need not be laid out twice. `Font` has the
// `advances` of measureLatin1 and its `em`.
template <class Font>
bool surelyFits(const Font &f, const QString &text, int width)
{
    qreal sum = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0xFF)
            return false;
        sum += f.advances[u];
    }
    return sum * 1.1 + f.em <= width;
}

} // namespace orl::report
