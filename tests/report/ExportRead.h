/*
 * Turns a finished PDF or workbook back into plain lines that a test can compare. For a PDF, the
 * cross-reference table is read once, and lookups by object number then lead from the trailer to
 * the page tree, each page, its fonts and its content. That content is walked token by token:
 * operands collect until an operator uses them, and shown strings are decoded by code page or by
 * the font's ToUnicode map. For a workbook, the shared strings and styles are read before the
 * sheet, because its cells refer to both by index.
 */
#pragma once
// Reads back what the exports wrote, for comparing files: the text a PDF
// shows (one line per text run, pages separated by a form feed line) and the
// cells of a workbook's sheet (one line per cell, with its type, number
// format and weight, then the column widths). Both read only what the
// program's writers produce (its own PDF writer's and Qt's).
#include "report/ZipRead.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <zlib.h>

namespace orltest {

namespace pdfread {

// Inflates in 64 KiB pieces, as the output size is not known beforehand. Data that breaks off or
// turns bad gives what was decoded up to there, with no sign of the error.
inline QByteArray inflated(const QByteArray &raw)
{
    QByteArray out;
    z_stream s{};
    if (inflateInit(&s) != Z_OK)
        return {};
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.data()));
    s.avail_in = uInt(raw.size());
    char buf[65536];
    int rc = Z_OK;
    // Input that runs out without an end mark cannot loop forever: inflate then makes no progress
    // and returns Z_BUF_ERROR, which is not Z_OK.
    do {
        s.next_out = reinterpret_cast<Bytef *>(buf);
        s.avail_out = sizeof buf;
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(buf, qsizetype(sizeof buf - s.avail_out));
    } while (rc == Z_OK);
    inflateEnd(&s);
    return out;
}

// Keeps the whole file and the place of each object in use. If the table is not found, offsets_
// stays empty and dict and stream return empty arrays for every number.
class Pdf {
public:
    explicit Pdf(QByteArray bytes) : d_(std::move(bytes))
    {
        const qsizetype sx = d_.lastIndexOf("startxref");
        if (sx < 0)
            return;
        // From "startxref", "1234" and "%%EOF" on lines of their own, this takes 1234, the first
        // line after the word.
        qsizetype at = d_.mid(sx + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong();
        if (d_.mid(at, 4) != "xref")
            return;
        at = d_.indexOf('\n', at) + 1;
        // The header line, such as "0 12", gives the first object number and the count of entries.
        // Only this one section is read.
        const QList<QByteArray> head = d_.mid(at, d_.indexOf('\n', at) - at).trimmed().split(' ');
        const int first = head.value(0).toInt(), count = head.value(1).toInt();
        at = d_.indexOf('\n', at) + 1;
        // An entry is 20 bytes with its line end: ten digits of offset, and at position 17 an n
        // for an object in use. Free entries are left out, so dict finds nothing for them.
        for (int i = 0; i < count; ++i, at += 20)
            if (d_.at(at + 17) == 'n')
                offsets_[first + i] = d_.mid(at, 10).toLongLong();
    }

    // The dictionary text of an object (up to its stream or its end).
    QByteArray dict(int obj) const
    {
        const qsizetype at = offsets_.value(obj, -1);
        if (at < 0)
            return {};
        const qsizetype start = d_.indexOf("obj", at) + 3;
        qsizetype end = d_.indexOf("endobj", start);
        const qsizetype st = d_.indexOf("stream", start);
        // A stream word past endobj belongs to a later object, so it ends the dictionary only when
        // it comes first.
        if (st >= 0 && st < end)
            end = st;
        return d_.mid(start, end - start);
    }

    // The bytes of an object's stream, inflated if its dictionary names /FlateDecode and raw
    // otherwise. Without a /Length the result is empty, which also covers an unknown object.
    QByteArray stream(int obj) const
    {
        const QByteArray dc = dict(obj);
        // The second group tells the two forms apart: "/Length 512" is the size itself, while
        // "/Length 9 0 R" names object 9, whose text is the size.
        const QRegularExpression len(QStringLiteral("/Length (\\d+)( 0 R)?"));
        const auto m = len.match(QString::fromLatin1(dc));
        if (!m.hasMatch())
            return {};
        qsizetype n = m.captured(1).toLongLong();
        if (!m.captured(2).isEmpty())
            n = dict(int(n)).trimmed().toLongLong();
        qsizetype at = d_.indexOf("stream", offsets_.value(obj)) + 6;
        // The line end after the stream word is not data; left in, it would stand before the zlib
        // header and inflate would fail.
        if (d_.at(at) == '\r')
            ++at;
        if (d_.at(at) == '\n')
            ++at;
        const QByteArray raw = d_.mid(at, n);
        return dc.contains("/FlateDecode") ? inflated(raw) : raw;
    }

    // The object numbers in the order they stand: "[4 0 R 7 0 R]" gives 4 and 7.
    static QList<int> refs(const QByteArray &text)
    {
        QList<int> out;
        static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
        auto it = ref.globalMatch(QString::fromLatin1(text));
        while (it.hasNext())
            out << it.next().captured(1).toInt();
        return out;
    }
    // Gives -1 when the key is absent or holds its value directly. As dict(-1) is empty, calls can
    // be nested without checking each step.
    static int ref(const QByteArray &dictText, const char *key)
    {
        const QRegularExpression re(QStringLiteral("/%1 (\\d+) 0 R").arg(QLatin1String(key)));
        const auto m = re.match(QString::fromLatin1(dictText));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QByteArray data() const { return d_; }

private:
    QByteArray d_;
    QMap<int, qsizetype> offsets_;
};

// Glyph code -> text, from a font's ToUnicode map.
inline QMap<uint, QString> toUnicode(const QByteArray &cmap)
{
    QMap<uint, QString> out;
    auto hex = [](const QByteArray &h) { return h.toUInt(nullptr, 16); };
    // Four hex digits make one UTF-16 unit, so a single code can stand for several letters:
    // 00660069 becomes "fi".
    auto text = [](const QByteArray &h) {
        QString s;
        for (qsizetype i = 0; i + 4 <= h.size(); i += 4)
            s += QChar(char16_t(h.mid(i, 4).toUInt(nullptr, 16)));
        return s;
    };
    // A block spans several lines, so the dot must match line ends; the lazy match stops at the
    // first endbf and keeps the blocks apart.
    static const QRegularExpression block(QStringLiteral("begin(bfrange|bfchar)(.*?)endbf"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression hexes(QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]"));
    auto bi = block.globalMatch(QString::fromLatin1(cmap));
    while (bi.hasNext()) {
        const auto b = bi.next();
        const bool range = b.captured(1) == u"bfrange";
        for (const QString &line : b.captured(2).split(u'\n', Qt::SkipEmptyParts)) {
            QList<QByteArray> items;
            auto hi = hexes.globalMatch(line);
            while (hi.hasNext()) {
                const auto h = hi.next();
                // Brackets match the pattern too but capture nothing, so they are dropped here. An
                // empty <> still counts, or the items after it would move up.
                if (!h.captured(1).isNull() || h.captured(0) == u"<>")
                    items << h.captured(1).toLatin1();
            }
            if (range && items.size() >= 3) {
                const uint lo = hex(items[0]), hi2 = hex(items[1]);
                // An array names a text for each code: <0003> <0005> [<0041> <0062> <0063>] maps 3
                // to A, 4 to b and 5 to c. A short array ends the loop early.
                if (line.contains(u'[')) {
                    for (uint c = lo; c <= hi2 && int(c - lo) + 2 < items.size(); ++c)
                        out[c] = text(items[int(c - lo) + 2]);
                } else {
                    // Without an array the last unit counts up with the code: <0010> <0012> <0041>
                    // maps 16, 17 and 18 to A, B and C.
                    const QString first = text(items[2]);
                    for (uint c = lo; c <= hi2; ++c)
                        out[c] = first.left(first.size() - 1) + QChar(char16_t(first.back().unicode() + (c - lo)));
                }
            } else if (!range && items.size() >= 2) {
                out[hex(items[0])] = text(items[1]);
            }
        }
    }
    return out;
}

// A text of the Windows code page (the standard fonts' encoding).
inline QString winAnsi(const QByteArray &bytes)
{
    // Indexed by the byte less 0x80, so 0x85 takes high[5], the ellipsis 0x2026. A 0 marks a byte
    // without a character, which is read as a question mark.
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    QString out;
    for (const char ch : bytes) {
        // A plain char may be signed, and bytes from 0x80 up would then be negative and miss the
        // table.
        const auto b = uchar(ch);
        out += b >= 0x80 && b < 0xA0 ? (high[b - 0x80] ? QChar(high[b - 0x80]) : QChar(u'?')) : QChar(char16_t(b));
    }
    return out;
}

// The bytes of a literal string whose opening parenthesis is at `at`; `at`
// ends past its closing one.
inline QByteArray literalString(const QByteArray &content, qsizetype &at)
{
    QByteArray out;
    // Balanced parentheses may stand in a string unescaped, so only a closing one at depth 0 ends
    // it: (a(b)c) gives a(b)c.
    int depth = 0;
    for (++at; at < content.size(); ++at) {
        const char c = content[at];
        if (c == '\\' && at + 1 < content.size()) {
            const char n = content[++at];
            if (n >= '0' && n <= '7') {
                int v = 0;
                // Up to three octal digits form one byte: \361 is 3 * 64 + 6 * 8 + 1 = 241. The
                // loop stops one past the last digit, so the step back below keeps the outer loop
                // from skipping a character.
                for (int k = 0; k < 3 && at < content.size() && content[at] >= '0' && content[at] <= '7'; ++k, ++at)
                    v = v * 8 + (content[at] - '0');
                --at;
                out += char(v);
            } else {
                out += n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n;
            }
        } else if (c == '(') {
            ++depth;
            out += c;
        } else if (c == ')') {
            if (depth-- == 0) {
                ++at;
                return out;
            }
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace pdfread

// The text of every page of a PDF the program wrote: one line per text run,
// in the order drawn; pages separated by a form feed line.
inline QString pdfText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    const pdfread::Pdf pdf(f.readAll());
    // Despite its name, catalog holds the page tree's root: the inner lookup follows /Root from
    // the trailer, the outer one /Pages. Its kids are taken as pages directly, without going down
    // into nested nodes.
    const QByteArray catalog = pdf.dict(pdfread::Pdf::ref(pdf.dict(pdfread::Pdf::ref(
                                   pdf.data().mid(pdf.data().lastIndexOf("trailer")), "Root")), "Pages"));
    const qsizetype k = catalog.indexOf("/Kids");
    const QList<int> kids = pdfread::Pdf::refs(catalog.mid(k, catalog.indexOf(']', k) - k));
    // Keyed by font object and kept across pages, so that a shared font's map is parsed only once.
    QMap<int, QMap<uint, QString>> cmaps;
    QStringList pages;
    for (int page : kids) {
        const QByteArray pd = pdf.dict(page);
        QByteArray res = pdf.dict(pdfread::Pdf::ref(pd, "Resources"));
        const qsizetype fi = res.indexOf("/Font");
        QMap<QByteArray, int> fonts;
        if (fi >= 0) {
            static const QRegularExpression entry(QStringLiteral("/(\\w+) (\\d+) 0 R"));
            // The 5 skips "/Font" and comes off the length again; an entry such as "/F1 5 0 R"
            // then gives the name F1 and object 5.
            const QByteArray fd = res.mid(fi + 5, res.indexOf(">>", fi) - fi - 5);
            auto it = entry.globalMatch(QString::fromLatin1(fd));
            while (it.hasNext()) {
                const auto m = it.next();
                fonts[m.captured(1).toLatin1()] = m.captured(2).toInt();
            }
        }
        // One content stream, or an array of them read as one.
        QByteArray content;
        const qsizetype ci = pd.indexOf("/Contents");
        if (ci >= 0 && pd.mid(ci + 9).trimmed().startsWith('[')) {
            const qsizetype open = pd.indexOf('[', ci);
            // The line end added to each part keeps its last token from running into the first
            // token of the next.
            for (int part : pdfread::Pdf::refs(pd.mid(open, pd.indexOf(']', open) - open)))
                content += pdf.stream(part) + '\n';
        } else {
            content = pdf.stream(pdfread::Pdf::ref(pd, "Contents"));
        }
        QStringList runs;
        QString run;
        bool inText = false;
        // Points into cmaps at the current font's map, and stays null until the page sets a font
        // with Tf.
        const QMap<uint, QString> *cmap = nullptr;
        bool simpleFont = false;   // one byte a character, the standard fonts' code page
        // Operands come before their operator, so they wait here and are cleared after every
        // operator, handled below or not.
        QList<QByteArray> operands;
        for (qsizetype i = 0; i < content.size();) {
            const char c = content[i];
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++i;
            } else if (c == '<' && i + 1 < content.size() && content[i + 1] != '<') {
                const qsizetype e = content.indexOf('>', i);
                operands << content.mid(i, e - i + 1);
                i = e + 1;
            } else if (c == '(') {
                // The opening parenthesis is put back, since the first character later tells
                // literal strings, hex strings and names apart. literalString moves i past the
                // string.
                operands << '(' + pdfread::literalString(content, i);
            } else if (c == '[' || c == ']') {
                operands << QByteArray(1, c);
                ++i;
            } else {
                qsizetype e = i + 1;
                // The scan starts one past i, so a token has at least one character and the walk
                // moves on.
                while (e < content.size() && !QByteArray(" \n\r\t<[]/").contains(content[e]))
                    ++e;
                const QByteArray tok = content.mid(i, e - i);
                i = e;
                const bool operand = tok.startsWith('/') || tok.startsWith('<') ||
                                     (tok.size() && (QByteArray("0123456789.-+").contains(tok[0])));
                if (operand) {
                    operands << tok;
                    continue;
                }
                if (tok == "BT") {
                    inText = true;
                    run.clear();
                } else if (tok == "ET") {
                    if (inText && !run.isEmpty())
                        runs << run;
                    inText = false;
                } else if (tok == "Tf" && operands.size() >= 2) {
                    // For "/F1 9 Tf" the name is the last operand but one, and mid(1) drops its
                    // slash to match the keys of fonts.
                    const int fontObj = fonts.value(operands[operands.size() - 2].mid(1), -1);
                    // A font without a ToUnicode map is read by the code page, and so is an
                    // unknown one, whose dictionary is empty.
                    simpleFont = !pdf.dict(fontObj).contains("/ToUnicode");
                    if (!cmaps.contains(fontObj))
                        cmaps[fontObj] = pdfread::toUnicode(pdf.stream(pdfread::Pdf::ref(pdf.dict(fontObj), "ToUnicode")));
                    cmap = &cmaps[fontObj];
                } else if ((tok == "Tj" || tok == "TJ") && simpleFont) {
                    // The numbers in a TJ array only shift the glyphs, so they are passed over and
                    // its strings join into one run.
                    for (const QByteArray &o : operands) {
                        if (o.startsWith('('))
                            run += pdfread::winAnsi(o.mid(1));
                        else if (o.startsWith('<'))
                            run += pdfread::winAnsi(QByteArray::fromHex(o.mid(1, o.size() - 2)));
                    }
                } else if ((tok == "Tj" || tok == "TJ") && cmap) {
                    for (const QByteArray &o : operands) {
                        if (!o.startsWith('<'))
                            continue;
                        const QByteArray h = o.mid(1, o.size() - 2);
                        // Here a glyph code is two bytes, so <00010002> holds codes 1 and 2. A
                        // code missing from the map shows as a question mark.
                        for (qsizetype g = 0; g + 4 <= h.size(); g += 4) {
                            QString t = cmap->value(h.mid(g, 4).toUInt(nullptr, 16), QStringLiteral("?"));
                            // The writer maps the blank to a tab.
                            t.replace(u'\t', u' ');
                            run += t;
                        }
                    }
                }
                operands.clear();
            }
        }
        // A page without text still adds an entry, which keeps the page count right.
        pages << runs.join(u'\n');
    }
    return pages.join(QStringLiteral("\n\f\n"));
}

// The cells of the first sheet of a workbook, one line each:
// "B7 n 46082.3854166667 [h:mm:ss AM/PM] bold", "A1 s Saint Orlan Hospital";
// then one line per column width.
inline QString xlsxCells(const QString &path)
{
    QStringList shared;
    {
        QXmlStreamReader x(zipMember(path, QStringLiteral("xl/sharedStrings.xml")));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                cur += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                // An empty item is added as well, or the indexes of all later strings would be off
                // by one.
                shared << cur;
                inSi = false;
            }
        }
    }
    // Styles: number format and bold of each cell format.
    QMap<int, QString> numFmts{{0, QStringLiteral("General")}};
    QList<bool> fontBold;
    QList<QPair<int, int>> xfs;   // numFmtId, fontId
    {
        QXmlStreamReader x(zipMember(path, QStringLiteral("xl/styles.xml")));
        // The flags limit the counting to these two sections: font, b and xf elements can also
        // stand elsewhere in the styles, and would shift the indexes.
        bool inFonts = false, inCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == u"numFmt")
                    numFmts[x.attributes().value(QLatin1String("numFmtId")).toInt()] = x.attributes().value(QLatin1String("formatCode")).toString();
                else if (x.name() == u"fonts")
                    inFonts = true;
                else if (x.name() == u"font" && inFonts)
                    fontBold << false;
                else if (x.name() == u"b" && inFonts && !fontBold.isEmpty())
                    fontBold.back() = true;
                else if (x.name() == u"cellXfs")
                    inCellXfs = true;
                else if (x.name() == u"xf" && inCellXfs)
                    xfs << qMakePair(x.attributes().value(QLatin1String("numFmtId")).toInt(), x.attributes().value(QLatin1String("fontId")).toInt());
            } else if (x.isEndElement()) {
                if (x.name() == u"fonts")
                    inFonts = false;
                else if (x.name() == u"cellXfs")
                    inCellXfs = false;
            }
        }
    }
    QStringList out;
    QXmlStreamReader x(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type, value;
    int style = 0;
    bool inCell = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            inCell = true;
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
            // A cell without a style attribute gives 0 and so takes the first cell format.
            style = x.attributes().value(QLatin1String("s")).toInt();
            value.clear();
        } else if (x.isStartElement() && inCell && (x.name() == u"v" || x.name() == u"t")) {
            value += x.readElementText();
        } else if (x.isEndElement() && x.name() == u"c") {
            inCell = false;
            QString line = ref + u' ';
            if (type == u"s")
                line += QStringLiteral("s ") + shared.value(value.toInt());
            else if (type == u"inlineStr" || type == u"str")
                line += QStringLiteral("s ") + value;
            else
                line += QStringLiteral("n ") + value;
            const auto xf = xfs.value(style);
            // Format 0 is General and is not shown. An id that the styles do not define appears as
            // its number, such as [14].
            if (xf.first != 0)
                line += QStringLiteral(" [") + numFmts.value(xf.first, QString::number(xf.first)) + u']';
            if (fontBold.value(xf.second))
                line += QStringLiteral(" bold");
            out << line;
        } else if (x.isStartElement() && x.name() == u"col") {
            // Width lines are added where the col elements stand in the sheet, so their place
            // among the cell lines follows the file.
            out << QStringLiteral("col %1-%2 width %3")
                       .arg(x.attributes().value(QLatin1String("min")).toString(), x.attributes().value(QLatin1String("max")).toString(),
                            x.attributes().value(QLatin1String("width")).toString());
        }
    }
    return out.join(u'\n');
}

} // namespace orltest
