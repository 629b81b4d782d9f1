/*
 * Writes report pages as a PDF 1.4 document in the standard fonts, straight to a device. Text is
 * measured, elided and broken into lines with the font the painter would use at 300 dots per inch,
 * then aligned by the widths of the standard font that stands for it. A page's operators gather in
 * `content`, are compressed into stream objects and pass through `buf` to the device, while
 * `offsets` notes where objects begin for the closing table. A text that prints the page count
 * holds a reserved object number until finish(), which must come after the last page.
 */
#include "platform/report/PdfWriter.h"
#include "platform/report/CodePage1252.h"
#include "platform/report/FontMeasure.h"
#include "platform/base/AppError.h"
#include "platform/report/Export.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>
#include <zlib.h>

namespace orl::report {

namespace {

// Callers carry on without a check after calling this, so it relies on fileNotWritten not
// returning.
[[noreturn]] void pdfWriteError(const QString &path, const QString &why)
{
    fileNotWritten(path, why);
}

// ---- The standard fonts ---------------------------------------------------------
// Advance widths in thousandths of the size, of the Windows code page's
// characters from 32 to 255 (0: no character there). The obliques share
// the widths of the upright Helvetica; every Courier character is 600 wide.

// Helvetica, codes 32 to 255
const quint16 kHelvetica[224] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,
    556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
};

// Helvetica-Bold, codes 32 to 255
const quint16 kHelveticaBold[224] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 0,
    556, 0, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
};

// Times-Roman, codes 32 to 255
const quint16 kTimesRoman[224] = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,
    333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541, 0,
    500, 0, 333, 500, 444, 1000, 500, 500, 333, 1000, 556, 333, 889, 0, 611, 0,
    0, 333, 333, 444, 444, 350, 500, 1000, 333, 980, 389, 333, 722, 0, 444, 722,
    250, 333, 500, 500, 500, 500, 200, 500, 333, 760, 276, 500, 564, 333, 760, 333,
    400, 564, 300, 300, 333, 500, 453, 250, 333, 300, 310, 500, 750, 750, 750, 444,
    722, 722, 722, 722, 722, 722, 889, 667, 611, 611, 611, 611, 333, 333, 333, 333,
    722, 722, 722, 722, 722, 722, 722, 564, 722, 722, 722, 722, 722, 722, 556, 500,
    444, 444, 444, 444, 444, 444, 667, 444, 444, 444, 444, 444, 278, 278, 278, 278,
    500, 500, 500, 500, 500, 500, 500, 564, 500, 500, 500, 500, 500, 500, 500, 500,
};

// Times-Bold, codes 32 to 255
const quint16 kTimesBold[224] = {
    250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 570, 570, 570, 500,
    930, 722, 667, 722, 722, 667, 611, 778, 778, 389, 500, 778, 667, 944, 722, 778,
    611, 778, 722, 556, 667, 722, 722, 1000, 722, 722, 667, 333, 278, 333, 581, 500,
    333, 500, 556, 444, 556, 444, 333, 500, 556, 278, 333, 556, 278, 833, 556, 500,
    556, 556, 444, 389, 333, 556, 500, 722, 500, 500, 444, 394, 220, 394, 520, 0,
    500, 0, 333, 500, 500, 1000, 500, 500, 333, 1000, 556, 333, 1000, 0, 667, 0,
    0, 333, 333, 500, 500, 350, 500, 1000, 333, 1000, 389, 333, 722, 0, 444, 722,
    250, 333, 500, 500, 500, 500, 220, 500, 333, 747, 300, 500, 570, 333, 747, 333,
    400, 570, 300, 300, 333, 556, 540, 250, 333, 300, 330, 500, 750, 750, 750, 500,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 389, 389, 389, 389,
    722, 722, 778, 778, 778, 778, 778, 570, 778, 722, 722, 722, 722, 722, 611, 556,
    500, 500, 500, 500, 500, 500, 722, 444, 444, 444, 444, 444, 278, 278, 278, 278,
    500, 556, 500, 500, 500, 500, 500, 570, 500, 556, 556, 556, 556, 500, 556, 500,
};

// Times-Italic, codes 32 to 255
const quint16 kTimesItalic[224] = {
    250, 333, 420, 500, 500, 833, 778, 214, 333, 333, 500, 675, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 675, 675, 675, 500,
    920, 611, 611, 667, 722, 611, 611, 722, 722, 333, 444, 667, 556, 833, 667, 722,
    611, 722, 611, 500, 556, 722, 611, 833, 611, 556, 556, 389, 278, 389, 422, 500,
    333, 500, 500, 444, 500, 444, 278, 500, 500, 278, 278, 444, 278, 722, 500, 500,
    500, 500, 389, 389, 278, 500, 444, 667, 444, 444, 389, 400, 275, 400, 541, 0,
    500, 0, 333, 500, 556, 889, 500, 500, 333, 1000, 500, 333, 944, 0, 556, 0,
    0, 333, 333, 556, 556, 350, 500, 889, 333, 980, 389, 333, 667, 0, 389, 556,
    250, 389, 500, 500, 500, 500, 275, 500, 333, 760, 276, 500, 675, 333, 760, 333,
    400, 675, 300, 300, 333, 500, 523, 250, 333, 300, 310, 500, 750, 750, 750, 500,
    611, 611, 611, 611, 611, 611, 889, 667, 611, 611, 611, 611, 333, 333, 333, 333,
    722, 667, 722, 722, 722, 722, 722, 675, 722, 722, 722, 722, 722, 556, 611, 500,
    500, 500, 500, 500, 500, 500, 667, 444, 444, 444, 444, 444, 278, 278, 278, 278,
    500, 500, 500, 500, 500, 500, 500, 675, 500, 500, 500, 500, 500, 444, 500, 444,
};

// Times-BoldItalic, codes 32 to 255
const quint16 kTimesBoldItalic[224] = {
    250, 389, 555, 500, 500, 833, 778, 278, 333, 333, 500, 570, 250, 333, 250, 278,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 333, 333, 570, 570, 570, 500,
    832, 667, 667, 667, 722, 667, 667, 722, 778, 389, 500, 667, 611, 889, 722, 722,
    611, 722, 667, 556, 611, 722, 667, 889, 667, 611, 611, 333, 278, 333, 570, 500,
    333, 500, 500, 444, 500, 444, 333, 500, 556, 278, 278, 500, 278, 778, 556, 500,
    500, 500, 389, 389, 278, 556, 444, 667, 500, 444, 389, 348, 220, 348, 570, 0,
    500, 0, 333, 500, 500, 1000, 500, 500, 333, 1000, 556, 333, 944, 0, 611, 0,
    0, 333, 333, 500, 500, 350, 500, 1000, 333, 1000, 389, 333, 722, 0, 389, 611,
    250, 389, 500, 500, 500, 500, 220, 500, 333, 747, 266, 500, 606, 333, 747, 333,
    400, 570, 300, 300, 333, 576, 500, 250, 333, 300, 300, 500, 750, 750, 750, 500,
    667, 667, 667, 667, 667, 667, 944, 667, 667, 667, 667, 667, 389, 389, 389, 389,
    722, 722, 722, 722, 722, 722, 722, 570, 722, 722, 722, 722, 722, 611, 611, 500,
    500, 500, 500, 500, 500, 500, 722, 444, 444, 444, 444, 444, 278, 278, 278, 278,
    500, 556, 500, 500, 500, 500, 500, 570, 500, 556, 556, 556, 556, 444, 500, 444,
};

// By family (Helvetica, Times, Courier) times 4, plus 1 for bold, plus 2 for italic.
const char *const kPdfBaseFonts[12] = {
    "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
    "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique",
};

// Takes an index into kPdfBaseFonts. Null stands for the Courier fonts, 8 to 11, whose callers
// count 600 a character instead of reading a table.
const quint16 *pdfWidths(int font)
{
    switch (font) {
    case 0: case 2: return kHelvetica;
    case 1: case 3: return kHelveticaBold;
    case 4: return kTimesRoman;
    case 5: return kTimesBold;
    case 6: return kTimesItalic;
    case 7: return kTimesBoldItalic;
    default: return nullptr;
    }
}

// The standard family that stands for a report font's family.
int pdfFamily(const QString &family)
{
    const QString f = family.toLower();
    // The fixed-pitch names go first, so that a family with both "sans" and "mono" in its name
    // becomes Courier and keeps its columns aligned.
    for (const char *mono : {"courier", "mono", "consol", "fixed", "typewriter"})
        if (f.contains(QLatin1String(mono)))
            return 2;
    // Must come before the serif names: "sans serif" contains "serif" as well and would otherwise
    // turn into Times.
    if (f.contains(u"sans"))
        return 0;
    for (const char *serif : {"times", "serif", "roman", "georgia", "garamond", "book", "century", "cambria"})
        if (f.contains(QLatin1String(serif)))
            return 1;
    return 0;
}

// The code of a character in the standard fonts' code page, 0 when they
// have none for it. The soft hyphen is left out: it shows only at a break.
unsigned char pdfCode(char16_t u)
{
    if (u >= 0x20 && u < 0x7F)
        return (unsigned char)u;
    // From 0xA0 to 0xFF the code page has the same codes as Latin-1, so the character is its own
    // code.
    if (u >= 0xA0 && u <= 0xFF)
        return u == 0xAD ? 0 : (unsigned char)u;
    return cp1252High(u);
}

// Blanks the painter's layout turns into spaces or line breaks.
bool pdfLayoutControl(char16_t u)
{
    return u == u'\t' || u == u'\r' || u == u'\n' || u == 1;   // 1: the page count's placeholder
}

// ---- Numbers ----------------------------------------------------------------------

// The most bytes pdfNumberTo and pdfIntTo write.
constexpr int kPdfNumberMax = 32;

// A number to a hundredth, without trailing zeros: the content's coordinates
// in points; written at `o`, returning the end.
char *pdfNumberTo(char *o, double v)
{
    // Works in whole hundredths, rounded: 12.5 becomes 1250, which leaves 50 as the fraction and
    // 12 as the whole part, and prints as "12.5".
    long long n = std::llround(std::fabs(v) * 100);
    // Filled from the back, because the digits come out lowest first. A long long has at most 19
    // digits, so with the point and the sign 21 bytes are enough.
    char buf[32];
    int at = sizeof buf;
    const int frac = int(n % 100);
    // Decided on the rounded value: -0.004 rounds to 0 hundredths and prints as "0", not "-0".
    const bool negative = v < 0 && n > 0;
    n /= 100;
    if (frac) {
        // A zero in the hundredths is dropped, but one in the tenths stays: 7.05 has the fraction
        // 5 and prints as "7.05", while 7.50 prints as "7.5".
        if (frac % 10)
            buf[--at] = char('0' + frac % 10);
        buf[--at] = char('0' + frac / 10);
        buf[--at] = '.';
    }
    // Runs at least once, so that a value below one gets its leading "0", as in "0.25".
    do {
        buf[--at] = char('0' + n % 10);
        n /= 10;
    } while (n);
    if (negative)
        buf[--at] = '-';
    const int length = int(sizeof buf) - at;
    std::memcpy(o, buf + at, size_t(length));
    return o + length;
}

void pdfNumber(QByteArray &out, double v)
{
    char buf[kPdfNumberMax];
    out.append(buf, pdfNumberTo(buf, v) - buf);
}

// Expects zero or more, as it writes no sign. Like pdfNumberTo it adds no terminating zero; the
// returned end is the only mark of the length.
char *pdfIntTo(char *o, long long v)
{
    char buf[24];
    int at = sizeof buf;
    do {
        buf[--at] = char('0' + v % 10);
        v /= 10;
    } while (v);
    const int length = int(sizeof buf) - at;
    std::memcpy(o, buf + at, size_t(length));
    return o + length;
}

void pdfInt(QByteArray &out, long long v)
{
    char buf[kPdfNumberMax];
    out.append(buf, pdfIntTo(buf, v) - buf);
}

// A literal's bytes written at `o`; returns their end.
template <size_t N>
char *putLiteral(char *o, const char (&text)[N])
{
    std::memcpy(o, text, N - 1);
    return o + (N - 1);
}

// ---- The report's fonts, as the painter measures them -----------------------------

struct PdfMeasureFont {
    // text() breaks lines with this font, so that they end where the painter's lines end.
    QFont font;
    QFontMetrics metrics;
    std::array<float, 256> advances{};   // of the Latin-1 characters, unshaped
    qreal em = 0, ascent = 0, descent = 0, leading = 0;
    // An index into kPdfBaseFonts and pdfWidths. Line breaks and heights follow `font`, while
    // drawing and alignment follow this one.
    int standard = 0;                    // the standard font drawn
};

} // namespace

// ---- The writer ----------------------------------------------------------------

struct PdfWriter::Impl {
    // Held by reference: the device must stay open and alive until finish() has flushed the last
    // bytes.
    QIODevice &out;
    // Serves the error messages only; writing goes through `out`.
    QString path;
    double pageWidth, pageHeight;     // millimetres
    double scale = 1;                 // the painter's device pixels per millimetre
    double ptPerPx = 1;               // points per device pixel
    double heightPt = 0;
    QByteArray mediaBox;

    // The file position of the next byte is `written` plus the size of this buffer, and the
    // offsets noted for the table rest on that sum.
    QByteArray buf;                   // not yet written to `out`
    qint64 written = 0;
    // An entry is -1 from the moment its number is handed out until beginObject notes the
    // position. The size is also the next free object number.
    std::vector<qint64> offsets{0};   // by object number; 0 is the free entry
    std::vector<int> pages;
    // By standard font. A number is set at the font's first use, so finish() lists just the fonts
    // the document draws with.
    std::array<int, 12> fontObject{};   // 0: not used yet
    QByteArray content;
    QByteArray packed;
    z_stream z{};
    // Tells the destructor whether there is a deflate state to release, and stream() whether to
    // set one up or reset it.
    bool zReady = false;

    struct Waiting {
        int object;
        Element element;
    };
    // The element is kept as a copy, since it is drawn in finish(), long after the call to page()
    // that brought it.
    std::vector<Waiting> waiting;     // texts that print the page count

    // The content's state.
    int currentFont = -1;
    // What the content stream has set last, so that an operator is written only when the value
    // changes; -1 means nothing is known to be set.
    double currentSize = -1, currentPen = -1;

    // A map, because its entries keep their addresses as it grows: `lastFont` and the keys of the
    // elided texts point into it.
    std::map<FontKey, PdfMeasureFont> fonts;
    // The font counts by address, which is enough because there is one entry for a FontKey and it
    // stays in place for the writer's life.
    struct ElideKey {
        const PdfMeasureFont *font;
        int width;
        QString text;
        bool operator==(const ElideKey &o) const { return font == o.font && width == o.width && text == o.text; }
    };
    struct ElideKeyHash {
        size_t operator()(const ElideKey &k) const { return qHashMulti(0, k.font, k.width, k.text); }
    };
    using Elided = std::unordered_map<ElideKey, QString, ElideKeyHash>;
    // When the young generation reaches this size it becomes the old one, and the old one is
    // dropped. Texts still in use move back to the young one as they are found, so common names
    // survive the change.
    static constexpr size_t kElidedKept = 4096;
    Elided elided, oldElided;   // the texts of late, and those of the generation before
    // The style of the text before, and its font.
    QString lastFamily;
    // Reports tend to draw runs of texts in one style; comparing with the style before spares
    // building a key and searching the map.
    double lastSize = -1;
    bool lastBold = false, lastItalic = false;
    PdfMeasureFont *lastFont = nullptr;

    // Objects with fixed numbers, as pages refer to them before they are written. The strings "1 0
    // R" to "4 0 R" below repeat these numbers, so both must change together.
    enum : int { kCatalog = 1, kPages = 2, kResources = 3, kInfo = 4 };

    // Releases the compressor and writes nothing: what is still in `buf` is lost unless finish()
    // was called.
    ~Impl()
    {
        if (zReady)
            deflateEnd(&z);
    }
    // A copy would release the same deflate state twice, and its font pointers would lead into the
    // other object's map.
    Impl(const Impl &) = delete;
    Impl &operator=(const Impl &) = delete;

    Impl(QIODevice &o, const QString &p, double w, double h) : out(o), path(p), pageWidth(w), pageHeight(h)
    {
        // The device the painter would paint: the page at 300 dots per inch.
        const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter);
        // QPageSize gets the shorter side as its width, and the orientation turns it back. A page
        // of 297 by 210 millimetres is thus the 210 by 297 size laid out as landscape.
        const QPageLayout layout(size, w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                 QPageLayout::Millimeter);
        // Whole pixels, as a paint device has them. At least one, because the scale derived from
        // it is divided by below.
        const int devicePixels = std::max(1, layout.paintRectPixels(300).width());
        scale = devicePixels / w;
        // For a page 210 millimetres wide the device has about 2480 pixels, so `scale` is about
        // 11.81 pixels per millimetre and a pixel is about 0.24 points.
        ptPerPx = 72.0 / 25.4 / scale;
        heightPt = h * 72.0 / 25.4;
        mediaBox = "[0 0 ";
        pdfNumber(mediaBox, w * 72.0 / 25.4);
        mediaBox += ' ';
        pdfNumber(mediaBox, heightPt);
        mediaBox += ']';
        // Takes the numbers 1 to 4 for the fixed objects, so that newObject() starts at 5. The
        // count must match the enum.
        for (int i = 0; i < 4; ++i)
            offsets.push_back(-1);
        // Room for a full chunk and the object that goes past it, since flushing waits for the end
        // of an object.
        buf.reserve(kChunk + (1 << 16));
        // The comment line with four bytes above 127 marks the file as binary for programs that
        // move it about. The bytes count in the offsets like the rest.
        buf += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    }

    // ---- objects

    int newObject()
    {
        // Only reserves a number; the object may be written much later. Each number must be
        // written before finish() builds the table, or its entry would hold -1.
        offsets.push_back(-1);
        return int(offsets.size()) - 1;
    }
    void beginObject(int n)
    {
        // Must run just before the object's first byte goes to `buf`. Objects cannot nest, so a
        // number needed inside another object is obtained before that one begins.
        offsets[size_t(n)] = written + buf.size();
        pdfInt(buf, n);
        buf += " 0 obj\n";
    }
    void endObject()
    {
        buf += "endobj\n";
        if (buf.size() >= kChunk)
            flush();
    }
    void flush()
    {
        if (buf.isEmpty())
            return;
        // A short write counts as a failure too: the offsets noted for later objects would no
        // longer match the file.
        if (out.write(buf) != buf.size())
            pdfWriteError(path, out.errorString());
        // Added before the buffer is emptied, so that `written` plus the buffer's size stays the
        // true position.
        written += buf.size();
        // Emptied, not cleared: clear() gives the block back, and the next
        // megabyte would be grown into again from nothing.
        buf.resize(0);
    }
    // A compressed stream object. One deflate state serves every stream:
    // setting one up for each page would cost more than compressing it.
    void stream(int n, const QByteArray &raw)
    {
        if (!zReady) {
            if (deflateInit(&z, kLevel) != Z_OK)
                pdfWriteError(path, QStringLiteral("the compressor cannot be set up"));
            zReady = true;
        } else {
            deflateReset(&z);
        }
        // deflateBound gives the most bytes the result can take, so that a single deflate call
        // with Z_FINISH reaches the end of the stream.
        packed.resize(qsizetype(deflateBound(&z, uLong(raw.size()))));
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
        z.avail_in = uInt(raw.size());
        z.next_out = reinterpret_cast<Bytef *>(packed.data());
        z.avail_out = uInt(packed.size());
        if (deflate(&z, Z_FINISH) != Z_STREAM_END)
            pdfWriteError(path, QStringLiteral("a page cannot be compressed"));
        // total_out starts from zero after both deflateInit and deflateReset, so it is the length
        // of this stream alone.
        const qsizetype length = qsizetype(z.total_out);
        // The object begins once the compressed length is known, as /Length goes before the data.
        beginObject(n);
        buf += "<< /Length ";
        pdfInt(buf, length);
        buf += " /Filter /FlateDecode >>\nstream\n";
        buf.append(packed.constData(), length);
        buf += "\nendstream\n";
        endObject();
    }
    int fontObjectOf(int standard)
    {
        // The reference stays valid across newObject(), which grows `offsets` and not this fixed
        // array.
        int &n = fontObject[size_t(standard)];
        if (!n) {
            n = newObject();
            // The font goes to `buf` at once, even in the middle of a page: the page's operators
            // are still in `content`, so no other object is open.
            beginObject(n);
            buf += "<< /Type /Font /Subtype /Type1 /BaseFont /";
            buf += kPdfBaseFonts[standard];
            buf += " /Encoding /WinAnsiEncoding >>\n";
            endObject();
        }
        return n;
    }

    // ---- fonts and texts

    PdfMeasureFont &measureFont(const Element &e)
    {
        // Compares the numbers and flags first and the family last, as the string is the dearest
        // to compare.
        if (lastFont && lastSize == e.pointSize && lastBold == e.bold && lastItalic == e.italic &&
            lastFamily == e.family)
            return *lastFont;
        // Made with the scale, so fonts are measured at the device's pixel size and not in points.
        const FontKey key = FontKey::of(e, scale);
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            const QFont f = pixelFont(e.family, key.pixels, e.bold, e.italic);
            PdfMeasureFont m{f, QFontMetrics(f), {}, 0, 0, 0, 0, 0};
            const QFontMetricsF exact(f);
            measureLatin1(exact, m.advances);
            m.em = exact.height();
            m.ascent = exact.ascent();
            m.descent = exact.descent();
            m.leading = exact.leading();
            // The order of kPdfBaseFonts: bold italic Times is 1 * 4 + 1 + 2 = 7,
            // Times-BoldItalic.
            m.standard = pdfFamily(e.family) * 4 + (e.bold ? 1 : 0) + (e.italic ? 2 : 0);
            it = fonts.emplace(key, std::move(m)).first;
        }
        lastFamily = e.family;
        lastSize = e.pointSize;
        lastBold = e.bold;
        lastItalic = e.italic;
        lastFont = &it->second;
        return it->second;
    }

    // A text elided as the painter elides it, kept for the next time: the
    // same names and captions come again and again, and measuring them
    // means shaping them.
    QString elide(const PdfMeasureFont &f, const QString &text, int width)
    {
        ElideKey key{&f, width, text};
        if (auto it = elided.find(key); it != elided.end())
            return it->second;
        // Found in the old generation: the text is copied into the young one, so that it outlives
        // the next change.
        if (auto it = oldElided.find(key); it != oldElided.end()) {
            QString e = it->second;
            elided.emplace(std::move(key), e);
            return e;
        }
        // Checked only when a new text has to be measured. The moved-from map is replaced by a
        // fresh one, because its state after the move is not specified.
        if (elided.size() >= kElidedKept) {
            oldElided = std::move(elided);
            elided = Elided();
        }
        QString e = f.metrics.elidedText(text, Qt::ElideRight, width);
        elided.emplace(std::move(key), e);
        return e;
    }

    // The width of a line in the standard font, in thousandths of its size.
    static long long standardWidth(int standard, QStringView line)
    {
        const quint16 *w = pdfWidths(standard);
        long long sum = 0;
        for (const QChar c : line) {
            // Tabs and carriage returns count as spaces, just as stringTo writes them; otherwise
            // the measured and the drawn line would differ.
            const unsigned char code = pdfCode(c.unicode() == u'\t' || c.unicode() == u'\r' ? u' ' : c.unicode());
            // The tables start at code 32, hence the offset. "Hi" in Helvetica is 722 + 222 = 944,
            // which makes 9.44 points at a size of 10.
            sum += w ? (code >= 32 ? w[code - 32] : 0) : 600;
        }
        return sum;
    }

    // A line as a PDF string of the code page, written at `o` (at most two
    // bytes a character and the brackets); returns its end.
    static char *stringTo(char *o, QStringView line)
    {
        *o++ = '(';
        for (const QChar c : line) {
            char16_t u = c.unicode();
            if (u == u'\t' || u == u'\r')
                u = u' ';
            const unsigned char code = pdfCode(u);
            // A character without a code is left out silently; canWrite() is the way to learn of
            // it beforehand.
            if (!code)
                continue;
            // These three have a meaning inside a PDF string, so a backslash goes before them:
            // "a(b" is written as "(a\(b)".
            if (code == '(' || code == ')' || code == '\\')
                *o++ = '\\';
            *o++ = char(code);
        }
        *o++ = ')';
        return o;
    }

    // Holds a view and not a copy: the string it points into must live until the line is drawn.
    struct Line {
        QStringView text;
        qreal y;              // top of the line in the block, device pixels
    };

    // Draws one text block. The steps depend on each other: elide, break into lines, measure in
    // the standard font, clip if needed, then write the lines.
    void text(const Element &e, const QString &text)
    {
        if (text.isEmpty())
            return;
        PdfMeasureFont &f = measureFont(e);
        // Millimetres become device pixels here, and the layout below stays in pixels; ptPerPx
        // turns them into points only as numbers are written.
        const double rx = e.rect.x() * scale, ry = e.rect.y() * scale;
        const double rw = e.rect.width() * scale, rh = e.rect.height() * scale;
        QString fitted;
        const QString *shown = &text;
        // A quick test of whether the text fits spares the costly elision. Both get the same
        // width, cut to whole pixels plus one: 120.7 gives 121. Wrapped texts are not elided.
        if (!e.wrap && !surelyFits(f, text, int(rw) + 1)) {
            fitted = elide(f, text, int(rw) + 1);
            shown = &fitted;
        }
        // Eliding can leave nothing to draw.
        if (shown->isEmpty())
            return;

        // The lines as the painter breaks and places them.
        Line one{*shown, 0};
        std::vector<Line> many;
        const Line *lines = &one;
        size_t lineCount = 1;
        // The height of a single line, which has no leading. The layout below replaces it when
        // there are line breaks or wrapping.
        qreal height = f.ascent + f.descent;
        QString laidOut;
        // An unwrapped text without a line feed skips QTextLayout and stays the single line set up
        // above.
        if (e.wrap || shown->contains(u'\n')) {
            laidOut = *shown;
            // The replacements are one character for one, so positions in the layout are positions
            // in `laidOut`. QTextLayout breaks at a line separator and not at a plain line feed.
            for (QChar &c : laidOut) {
                if (c == u'\r' || c == u'\t')
                    c = u' ';
                else if (c == u'\n')
                    c = QChar::LineSeparator;
            }
            QTextLayout layout(laidOut, f.font);
            QTextOption option;
            option.setTextDirection(Qt::LeftToRight);
            option.setAlignment(Qt::AlignLeft);
            layout.setTextOption(option);
            // Without wrapping the width is so large that lines end only at the separators.
            const qreal lineWidth = e.wrap ? std::max<qreal>(0, rw) : 0x01000000;
            // Starts below zero by one leading, which the first line adds again: leading goes
            // between lines and not above the first.
            height = -f.leading;
            layout.beginLayout();
            for (;;) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(lineWidth);
                height += f.leading;
                height = std::ceil(height);
                QStringView t = QStringView(laidOut).mid(line.textStart(), line.textLength());
                // Blanks at the end of a line are not drawn and would shift a right-aligned or
                // centred line to the left. A blank line becomes empty here but keeps its height.
                while (!t.isEmpty() && (t.back().isSpace() || t.back() == QChar::LineSeparator))
                    t.chop(1);
                many.push_back({t, height});
                height += line.ascent() + line.descent();
                // Lines that would start below the block are not laid out. The one that crosses
                // its lower edge is kept and clipped.
                if (height >= rh)
                    break;
            }
            layout.endLayout();
            // `many` is complete by now; adding to it later could move its data and leave this
            // pointer dangling.
            lines = many.data();
            lineCount = many.size();
        }

        const int align = e.align;
        // Stays 0 for text at the top. It turns negative when the text is higher than a block it
        // is centred in or set at the bottom of; the clip below cuts what sticks out.
        qreal yoff = 0;
        if (align & Qt::AlignBottom)
            yoff = rh - height;
        else if (align & Qt::AlignVCenter)
            yoff = (rh - height) / 2;
        const double sizePt = e.pointSize;
        // At 10 points and 0.24 points per pixel this is about 0.0417, so the 944 thousandths of
        // "Hi" are about 39.3 pixels.
        const double pxPerUnit = sizePt / 1000.0 / ptPerPx;   // device pixels per thousandth of the size
        // The usual single line keeps its width here, without a heap allocation.
        std::array<double, 1> oneWidth{};
        std::vector<double> widths;
        double widest = 0;
        for (size_t i = 0; i < lineCount; ++i) {
            const double w = double(standardWidth(f.standard, lines[i].text)) * pxPerUnit;
            widest = std::max(widest, w);
            if (lineCount == 1)
                oneWidth[0] = w;
            else
                widths.push_back(w);
        }
        const double *lineWidths = lineCount == 1 ? oneWidth.data() : widths.data();
        // The standard font can be wider than the one the text was fitted with, so even an elided
        // text may need the clip. The hundredth of a pixel absorbs rounding in the arithmetic.
        const bool clip = widest > rw + 0.01 || height > rh + 0.01;
        // Kept for the Q at the end, which takes back a font set inside the clip.
        const int fontBefore = currentFont;
        const double sizeBefore = currentSize;
        if (clip) {
            content += "q ";
            pdfNumber(content, rx * ptPerPx);
            content += ' ';
            // PDF counts y upwards from the lower edge of the page, so the rectangle is given by
            // its bottom left corner: the page height less the block's lower edge.
            pdfNumber(content, heightPt - (ry + rh) * ptPerPx);
            content += ' ';
            pdfNumber(content, rw * ptPerPx);
            content += ' ';
            pdfNumber(content, rh * ptPerPx);
            content += " re W n\n";
        }
        for (size_t i = 0; i < lineCount; ++i) {
            // Blank lines have done their part in the heights and need no operators.
            if (lines[i].text.isEmpty())
                continue;
            double x = rx;
            if (align & Qt::AlignRight)
                x = rx + rw - lineWidths[i];
            else if (align & Qt::AlignHCenter)
                x = rx + (rw - lineWidths[i]) / 2;
            // `y` is the top of the line, while Td places the baseline, one ascent further down.
            const double baseline = ry + yoff + lines[i].y + f.ascent;
            // The line's operators written in place, in room for the most
            // they can take.
            const qsizetype at = content.size();
            // Four numbers at most (font, size, x and y), 24 bytes of fixed text and brackets
            // within the 32, and two bytes a character for escapes. A new operator here must be
            // added to this sum, as the writes below are not checked.
            content.resize(at + 4 * kPdfNumberMax + 32 + 2 * lines[i].text.size());
            char *const start = content.data();
            char *o = putLiteral(start + at, "BT ");
            // The font is set again only when it or the size changes; it holds from one BT ... ET
            // to the next.
            if (currentFont != f.standard || currentSize != sizePt) {
                o = putLiteral(o, "/F");
                o = pdfIntTo(o, f.standard);
                *o++ = ' ';
                o = pdfNumberTo(o, sizePt);
                o = putLiteral(o, " Tf ");
                currentFont = f.standard;
                currentSize = sizePt;
                // Called for its effect: it writes the font object at first use, so that finish()
                // can list the font under the name used here.
                fontObjectOf(f.standard);
            }
            o = pdfNumberTo(o, x * ptPerPx);
            *o++ = ' ';
            o = pdfNumberTo(o, heightPt - baseline * ptPerPx);
            o = putLiteral(o, " Td ");
            o = stringTo(o, lines[i].text);
            o = putLiteral(o, " Tj ET\n");
            // Cuts the content back to the bytes written; the rest of the room was never filled.
            content.resize(o - start);
        }
        if (clip) {
            content += "Q\n";
            // Q brings back the font set before it.
            currentFont = fontBefore;
            // With font 0 at 9 points before the clip and font 1 at 12 inside it, the viewer is
            // back at font 0 after Q. Without this the next text in font 1 would lack its Tf.
            currentSize = sizeBefore;
        }
    }

    void draw(const Element &e, const QString &text)
    {
        switch (e.kind) {
        case Element::Line:
        case Element::Box: {
            // At least one device pixel wide: a width of 0 gives about 0.24 points, while 0.1
            // millimetres is 1.18 pixels, about 0.28 points.
            const double pen = std::max(1.0, e.penWidth * scale) * ptPerPx;
            // An exact comparison suffices, as equal widths go through the same arithmetic and
            // give the same number.
            if (pen != currentPen) {
                pdfNumber(content, pen);
                content += " w\n";
                currentPen = pen;
            }
            // `y` is the upper edge of the rectangle in PDF's upward coordinates, so the lower
            // edge is y - h.
            const double x = e.rect.x() * scale * ptPerPx, y = heightPt - e.rect.y() * scale * ptPerPx;
            const double w = e.rect.width() * scale * ptPerPx, h = e.rect.height() * scale * ptPerPx;
            pdfNumber(content, x);
            content += ' ';
            // A line runs from the rectangle's top left to its bottom right corner; a height of 0
            // makes it horizontal and a width of 0 vertical.
            if (e.kind == Element::Line) {
                pdfNumber(content, y);
                content += " m ";
                pdfNumber(content, x + w);
                content += ' ';
                pdfNumber(content, y - h);
                content += " l S\n";
            } else {
                // The re operator takes the bottom left corner and draws upwards.
                pdfNumber(content, y - h);
                content += ' ';
                pdfNumber(content, w);
                content += ' ';
                pdfNumber(content, h);
                content += " re S\n";
            }
            break;
        }
        case Element::Text:
            this->text(e, text);
            break;
        }
    }

    // A content stream begins in the default graphics state but for the pen's
    // caps and joins, which are the painter's (square, bevelled).
    void beginContent(bool first)
    {
        content.resize(0);   // keeps the block the pages before grew
        // The streams of a page are read as one, so caps, joins and pen carry over to the later
        // ones and are set in the first alone. The pen may stay known because the streams filled
        // in by finish() hold texts only.
        if (first) {
            content += "2 J 2 j\n";
            currentPen = -1;
        }
        // Forgotten for every stream: a text filled in later may stand between two streams and
        // leave another font behind.
        currentFont = -1;
        currentSize = -1;
    }
    void endContent(std::vector<int> &contents)
    {
        const int n = newObject();
        stream(n, content);
        contents.push_back(n);
    }

    // Splits the page's content around texts that print the page count, so that these can be
    // filled in later without holding back the rest.
    void page(const Page &p)
    {
        // The page's number is taken before those of its contents, but the object is written after
        // them, when the list of streams is known.
        const int pageObject = newObject();
        pages.push_back(pageObject);
        std::vector<int> contents;
        beginContent(true);
        for (const Element &e : p.elements) {
            // A text with the placeholder cannot be drawn yet, as alignment and clipping depend on
            // the digits of the count.
            if (e.kind == Element::Text && e.text.contains(QChar(1))) {
                endContent(contents);
                const int n = newObject();
                // The reserved number takes its place among the streams, which keeps the drawing
                // order: elements A, count, B give the stream of A, the waiting one, then that of
                // B.
                contents.push_back(n);
                waiting.push_back({n, e});
                beginContent(false);
                continue;
            }
            draw(e, e.text);
        }
        // Nothing is left when the last element was a waiting text; then no empty stream is added.
        if (!content.isEmpty() || contents.empty())
            endContent(contents);
        beginObject(pageObject);
        buf += "<< /Type /Page /Parent 2 0 R /MediaBox ";
        buf += mediaBox;
        buf += " /Resources 3 0 R /Contents ";
        // /Contents may be a single reference or an array of them; the plain form serves the usual
        // page without a page count.
        if (contents.size() == 1) {
            pdfInt(buf, contents.front());
            buf += " 0 R";
        } else {
            buf += '[';
            for (size_t i = 0; i < contents.size(); ++i) {
                if (i)
                    buf += ' ';
                pdfInt(buf, contents[i]);
                buf += " 0 R";
            }
            buf += ']';
        }
        buf += " >>\n";
        endObject();
    }

    // To be called once, after the last page. `pageCount` is only what the waiting texts print;
    // the page tree counts the pages written.
    void finish(int pageCount)
    {
        // A document without pages gets an empty one, so that the page tree has something to point
        // to.
        if (pages.empty())
            page(Page());
        const QString count = QString::number(pageCount);
        for (Waiting &w : waiting) {
            w.element.text.replace(pageCountPlaceholder(), count);
            // Starts as a later stream of its page: the first stream has set caps and joins, and
            // the font is set anew.
            beginContent(false);
            draw(w.element, w.element.text);
            stream(w.object, content);
        }
        waiting.clear();

        // Written after the waiting texts, since drawing them can bring in a font no page has used
        // before.
        beginObject(kResources);
        buf += "<< /Font <<";
        for (size_t i = 0; i < fontObject.size(); ++i)
            if (fontObject[i]) {
                // The name is /F and the font's index, the same that text() puts before Tf.
                buf += " /F";
                pdfInt(buf, qint64(i));
                buf += ' ';
                pdfInt(buf, fontObject[i]);
                buf += " 0 R";
            }
        buf += " >> /ProcSet [/PDF /Text] >>\n";
        endObject();

        beginObject(kPages);
        buf += "<< /Type /Pages /Kids [";
        for (size_t i = 0; i < pages.size(); ++i) {
            // Starts a new line every 16 references to keep the lines short.
            buf += i % 16 ? " " : "\n";
            pdfInt(buf, pages[i]);
            buf += " 0 R";
        }
        buf += "\n] /Count ";
        pdfInt(buf, qint64(pages.size()));
        buf += " >>\n";
        endObject();

        beginObject(kCatalog);
        buf += "<< /Type /Catalog /Pages 2 0 R >>\n";
        endObject();

        beginObject(kInfo);
        buf += "<< /Creator (Orlanbrooke) /Producer (Orlanbrooke) /CreationDate (D:";
        // The time is UTC, which the "Z" written after it states.
        buf += QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
        buf += "Z) >>\n";
        endObject();

        // Noted before the table's first byte, because startxref must point at the word "xref".
        const qint64 xref = written + buf.size();
        buf += "xref\n0 ";
        pdfInt(buf, qint64(offsets.size()));
        buf += "\n0000000000 65535 f \n";
        // The table runs in order of object numbers, whatever order the objects were written in.
        // Entry 0, the free one, is the fixed line above.
        for (size_t i = 1; i < offsets.size(); ++i) {
            char entry[24];
            // An entry must be exactly 20 bytes, as readers find it by its number: 10 digits, a
            // space, 5 digits, a space, "n", a space and the line feed. The append leaves out the
            // terminating zero.
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets[i]));
            buf.append(entry, 20);
            // The table is one long piece outside the objects, so endObject() does not flush it;
            // `xref` was taken before and is not affected.
            if (buf.size() >= kChunk)
                flush();
        }
        buf += "trailer\n<< /Size ";
        // /Size is the highest object number plus one, which is the length of `offsets` with its
        // entry 0.
        pdfInt(buf, qint64(offsets.size()));
        buf += " /Root 1 0 R /Info 4 0 R >>\nstartxref\n";
        pdfInt(buf, xref);
        buf += "\n%%EOF\n";
        // Passes on what is left, whatever its size. The device is not closed here.
        flush();
    }

    // Output goes to the device in pieces of about a megabyte.
    static constexpr qsizetype kChunk = 1 << 20;
    // The fastest level of zlib, which trades some file size for speed.
    static constexpr int kLevel = 1;
};

PdfWriter::PdfWriter(QIODevice &out, const QString &path, double pageWidth, double pageHeight)
    : d_(new Impl(out, path, pageWidth, pageHeight))
{
}

PdfWriter::~PdfWriter() = default;

// Tells whether the standard fonts have a code for the page's texts. Lines and boxes do not
// matter. Nothing is written, so it can be asked before page().
bool PdfWriter::canWrite(const Page &page)
{
    for (const Element &e : page.elements) {
        if (e.kind != Element::Text)
            continue;
        for (const QChar c : e.text) {
            const char16_t u = c.unicode();
            // Below 0x7F only control characters are refused, apart from those the layout handles:
            // a tab passes, the character 2 does not. From 0x7F on a code is needed, so a soft
            // hyphen makes the answer false.
            if (u < 0x7F ? (u < 0x20 && !pdfLayoutControl(u)) : !pdfCode(u))
                return false;
        }
    }
    return true;
}

// Pages appear in the document in the order of these calls. A failed write ends in pdfWriteError.
void PdfWriter::page(const Page &page)
{
    d_->page(page);
}

void PdfWriter::finish(int pageCount)
{
    d_->finish(pageCount);
}

} // namespace orl::report
