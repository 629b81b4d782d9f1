/*
 * Writes a workbook of one sheet straight to a file without holding the sheet in memory. The
 * constructor writes the fixed parts, begin opens the sheet part, row appends cells as XML to the
 * Zip's text buffer, and finish closes the sheet and adds the remaining parts and the zip
 * directory. The buffer is compressed and passed on whenever it reaches a megabyte. Calls must
 * come in that order: begin once, the rows, then finish once. The styles part is written after the
 * sheet, because cells settle which styles are used and how they are numbered.
 */
#include "platform/report/XlsxStream.h"
#include "platform/report/Export.h"

#include <xlsxwriter.h>
#include <xlsxwriter/theme.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace orl::report {

namespace {

// Put in front of the constant parts below, which therefore hold no declaration of their own.
constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The part names here and the targets in the two relationship lists must match the names given to
// Zip::part and beginStream; a part added or renamed in one place needs the others changed as
// well.
constexpr char kContentTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
    "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "<Override PartName=\"/xl/theme/theme1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "</Types>";

constexpr char kPackageRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
    "</Relationships>";

// rId1 is the id by which the sheet element in kWorkbook finds its worksheet.
constexpr char kWorkbookRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" Target=\"theme/theme1.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
    "</Relationships>";

constexpr char kWorkbook[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>"
    "<workbookPr defaultThemeVersion=\"124226\"/>"
    "<bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" windowHeight=\"9660\"/></bookViews>"
    "<sheets><sheet name=\"Report\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
    "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";

constexpr char kApp[] =
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
    "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
    "<Application>Microsoft Excel</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
    "<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\"><vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>"
    "<vt:variant><vt:i4>1</vt:i4></vt:variant></vt:vector></HeadingPairs>"
    "<TitlesOfParts><vt:vector size=\"1\" baseType=\"lpstr\"><vt:lpstr>Report</vt:lpstr></vt:vector></TitlesOfParts>"
    "<Company></Company><LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>"
    "<HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion></Properties>";

// finish replaces both %1 marks with the same UTC time.
constexpr char kCore[] =
    "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
    "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy>"
    "<dcterms:created xsi:type=\"dcterms:W3CDTF\">%1</dcterms:created>"
    "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">%1</dcterms:modified></cp:coreProperties>";

constexpr char kSheetHead[] =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
// The sheet's elements have a fixed order in the format: dimension, views, column widths, rows,
// margins. begin and finish put these pieces around the parts they generate.
constexpr char kSheetViews[] =
    "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
constexpr char kSheetTail[] =
    "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>";

// The opening font tag is missing on purpose, so that stylesXml can put a bold mark before these
// properties.
constexpr char kFont[] = "<sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/><scheme val=\"minor\"/></font>";

// The part the library writes unchanged in every workbook, from the library.
std::string themeXml()
{
    // open_memstream allocates the text and settles pointer and size when the stream is closed. So
    // the string is built after fclose, and the buffer is released with free. An empty result
    // tells finish that the theme could not be made.
    char *text = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&text, &size);
    if (!f)
        return {};
    lxw_theme *theme = lxw_theme_new();
    if (theme) {
        theme->file = f;
        lxw_theme_assemble_xml_file(theme);
        lxw_theme_free(theme);
    }
    std::fclose(f);
    std::string out(text, size);
    std::free(text);
    return out;
}

void appendNumber(std::string &out, double v)
{
    // As the library prints a number (printf's %.16G), without the locale's
    // decimal sign.
    char buf[32];
    // Sixteen significant digits drop the rounding noise of a double: 0.1 + 0.2 is written as 0.3.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 16);
    for (char *p = buf; p < r.ptr; ++p)
        if (*p == 'e')
            *p = 'E';
    out.append(buf, size_t(r.ptr - buf));
}

void appendUnsigned(std::string &out, std::uint64_t v)
{
    // The largest 64-bit number has 20 digits, so the buffer is never too small.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, size_t(r.ptr - buf));
}

// A cell's name: its column's letters, then its row counted from 1.
void appendCellName(std::string &out, std::uint32_t row, std::uint32_t column)
{
    char letters[4];
    int n = 0;
    // Column letters count in base 26 without a zero, hence the c - 1 in both places. The letters
    // come out last first: column 27 gives c = 28, so B, then c = 1, so A, and the loop below
    // turns them round to AB.
    for (std::uint32_t c = column + 1; c > 0; c = (c - 1) / 26)
        letters[n++] = char('A' + (c - 1) % 26);
    while (n > 0)
        out += letters[--n];
    appendUnsigned(out, std::uint64_t(row) + 1);
}

// The column width as the spreadsheet stores it: whole pixels of its digit
// width (7) and padding (5), in 256ths of a character.
double storedWidth(int width)
{
    // A width of 10 gives 70 + 5 = 75 pixels; 75 / 7 * 256 is 2742 after cutting, and 2742 / 256
    // is stored as 10.7109375.
    const int pixels = int(width * 7.0 + 0.5) + 5;
    return double(int(double(pixels) / 7.0 * 256.0)) / 256.0;
}

// A text of a cell in XML: &, < and > as entities, the control characters
// other than tab and line feed as the spreadsheet's _xHHHH_.
void appendCellText(std::string &out, const char *s, size_t n)
{
    // Start of the run not yet copied. Ordinary bytes are appended a run at a time: for a<b, the a
    // is copied at the <, then the entity, and the b after the loop.
    size_t plain = 0;
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, because bytes of multi-byte UTF-8 characters would be negative as char and
        // pass for control characters.
        const auto c = static_cast<unsigned char>(s[i]);
        const bool special = c == '&' || c == '<' || c == '>' || (c < 0x20 && c != '\t' && c != '\n');
        if (!special)
            continue;
        out.append(s + plain, i - plain);
        plain = i + 1;
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else {
            // Exactly fits: a carriage return becomes _x000D_, seven characters and the closing
            // zero.
            char code[8];
            std::snprintf(code, sizeof code, "_x%04X_", unsigned(c));
            out += code;
        }
    }
    out.append(s + plain, n - plain);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

// The zip the workbook is: small parts compressed whole, the sheet as it
// comes, its sizes and check in a descriptor after it (nothing is written
// twice, and the file need not be seekable).
class XlsxStream::Zip {
public:
    explicit Zip(const QString &path) : path_(path), file_(path) { bytes_.reserve(kChunk); }
    ~Zip()
    {
        // Frees zlib's state when the object goes away between beginStream and endStream, for
        // instance after an exception.
        if (streaming_)
            deflateEnd(&z_);
    }

    // Compresses a small part in one call, so that its check and sizes are known before the local
    // header is written. The entry keeps the name as a bare pointer, so callers must pass a string
    // that outlives the Zip; the callers here pass literals.
    void part(const char *name, const std::string &data)
    {
        // The offset is taken before the header is written, since the directory has to point at
        // the header.
        Entry e{name, 0, 0, data.size(), offset_, false};
        e.crc = crc32(0L, reinterpret_cast<const Bytef *>(data.data()), uInt(data.size()));
        std::string packed(compressBound(uLong(data.size())) + 16, '\0');
        z_stream z{};
        // Negative window bits make zlib write bare deflate data without its own header and
        // trailer, as a zip entry needs.
        check(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY));
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
        z.avail_in = uInt(data.size());
        z.next_out = reinterpret_cast<Bytef *>(packed.data());
        z.avail_out = uInt(packed.size());
        const int rc = deflate(&z, Z_FINISH);
        e.packed = z.total_out;
        deflateEnd(&z);
        // With Z_FINISH and all the input given, anything but Z_STREAM_END means the data did not
        // fit the output buffer or failed.
        if (rc != Z_STREAM_END)
            fileNotWritten(path_, QStringLiteral("the workbook cannot be compressed"));
        localHeader(e);
        put(packed.data(), e.packed);
        entries_.push_back(e);
    }

    // The streamed part: its bytes are appended to buffer() and handed on
    // by pass() once enough of them have come.
    void beginStream(const char *name)
    {
        // Check and sizes start at 0 and grow in compress; endStream writes them after the data.
        // No other part may be written until then, as it would land in the middle of this one.
        stream_ = Entry{name, 0, 0, 0, offset_, true};
        localHeader(stream_);
        z_ = z_stream{};
        check(deflateInit2(&z_, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY));
        // Set only after deflateInit2 has succeeded, so the destructor does not end a stream that
        // was never started.
        streaming_ = true;
        out_.resize(kChunk);
        // pass is called after a whole row, so the text runs past a megabyte by part of a row; the
        // extra 64 KiB usually spares a reallocation.
        text_.reserve(kChunk + 65536);
        text_.clear();
    }
    std::string &buffer() { return text_; }
    // Below a megabyte it does nothing, so it can be called after every row at little cost.
    void pass()
    {
        if (text_.size() >= kChunk)
            compress(Z_NO_FLUSH);
    }
    void endStream()
    {
        compress(Z_FINISH);
        deflateEnd(&z_);
        streaming_ = false;
        stream_.packed = z_.total_out;
        // The data descriptor: signature, check, packed size, size. It must follow the compressed
        // data directly, as the local header has left these values at 0.
        unsigned char d[16];
        le32(d, 0x08074b50);
        le32(d + 4, stream_.crc);
        le32(d + 8, std::uint32_t(stream_.packed));
        le32(d + 12, std::uint32_t(stream_.size));
        fits(stream_.packed);
        fits(stream_.size);
        put(d, sizeof d);
        entries_.push_back(stream_);
    }

    // Writes the central directory, one record per entry in the order the parts were written, then
    // the end record that tells readers where the directory starts.
    void finish()
    {
        const std::uint64_t start = offset_;
        for (const Entry &e : entries_) {
            unsigned char h[46] = {};
            le32(h, 0x02014b50);
            le16(h + 4, 20);   // made by: version 2.0
            le16(h + 6, 20);   // needed to extract: 2.0
            le16(h + 8, flags(e));
            le16(h + 10, 8);   // deflated
            le16(h + 12, 0);   // 00:00
            // The date packs years since 1980, month and day: 0 << 9 | 1 << 5 | 1 is 0x21.
            le16(h + 14, 0x21);   // 1980-01-01, as the library stamps every part
            le32(h + 16, e.crc);
            le32(h + 20, std::uint32_t(e.packed));
            le32(h + 24, std::uint32_t(e.size));
            le16(h + 28, std::uint16_t(std::strlen(e.name)));
            // Needs no check of its own: every entry lies before the directory, so fits(start)
            // below covers its offset.
            le32(h + 42, std::uint32_t(e.offset));
            put(h, sizeof h);
            put(e.name, std::strlen(e.name));
        }
        const std::uint64_t size = offset_ - start;
        unsigned char end[22] = {};
        le32(end, 0x06054b50);
        // The first count is for this disk and the second for the whole archive; they are equal,
        // as there is one disk.
        le16(end + 8, std::uint16_t(entries_.size()));
        le16(end + 10, std::uint16_t(entries_.size()));
        fits(size);
        fits(start);
        le32(end + 12, std::uint32_t(size));
        le32(end + 16, std::uint32_t(start));
        put(end, sizeof end);
        // The last bytes still sit in bytes_, so they must reach the writer before commit.
        drain();
        file_.commit();
    }

private:
    struct Entry {
        const char *name;
        std::uint32_t crc;
        std::uint64_t packed;
        std::uint64_t size;
        std::uint64_t offset;
        bool described;   // sizes and check in a descriptor after the data
    };
    static constexpr size_t kChunk = size_t(1) << 20;

    static std::uint16_t flags(const Entry &e)
    {
        // Compressed at the fastest level; sizes after the data where they
        // were not known before it.
        return std::uint16_t(0x0006 | (e.described ? 0x0008 : 0));
    }
    static void le16(unsigned char *p, std::uint16_t v)
    {
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
    }
    static void le32(unsigned char *p, std::uint32_t v)
    {
        // Low half first, whatever the machine's byte order: 0x04034b50 is written as 50 4b 03 04.
        le16(p, std::uint16_t(v));
        le16(p + 2, std::uint16_t(v >> 16));
    }
    // A zip without its 64-bit extension counts to 4 GiB, as the library's.
    void fits(std::uint64_t v) const
    {
        if (v > 0xFFFFFFFFu)
            fileNotWritten(path_, QStringLiteral("the workbook is larger than 4 GB"));
    }
    void check(int rc) const
    {
        if (rc != Z_OK)
            fileNotWritten(path_, QStringLiteral("the workbook cannot be compressed"));
    }

    void localHeader(const Entry &e)
    {
        unsigned char h[30] = {};
        le32(h, 0x04034b50);
        le16(h + 4, 20);
        le16(h + 6, flags(e));
        le16(h + 8, 8);
        le16(h + 12, 0x21);
        // For the streamed part the check and sizes stay 0 here, and the descriptor flag tells
        // readers to look after the data.
        if (!e.described) {
            fits(e.packed);
            fits(e.size);
            le32(h + 14, e.crc);
            le32(h + 18, std::uint32_t(e.packed));
            le32(h + 22, std::uint32_t(e.size));
        }
        le16(h + 26, std::uint16_t(std::strlen(e.name)));
        put(h, sizeof h);
        put(e.name, std::strlen(e.name));
    }

    void compress(int flush)
    {
        // Check and size count the text before compression, so they are taken before deflate
        // consumes it.
        stream_.crc = std::uint32_t(crc32(stream_.crc, reinterpret_cast<const Bytef *>(text_.data()), uInt(text_.size())));
        stream_.size += text_.size();
        z_.next_in = reinterpret_cast<Bytef *>(text_.data());
        z_.avail_in = uInt(text_.size());
        int rc = Z_OK;
        do {
            z_.next_out = reinterpret_cast<Bytef *>(out_.data());
            z_.avail_out = uInt(out_.size());
            rc = deflate(&z_, flush);
            // Z_BUF_ERROR is no failure here: when the previous round filled out_ exactly and
            // nothing was left, deflate returns it with no output and the loop ends.
            if (rc == Z_STREAM_ERROR)
                fileNotWritten(path_, QStringLiteral("the workbook cannot be compressed"));
            put(out_.data(), out_.size() - z_.avail_out);
        } while (z_.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        text_.clear();
    }

    // Through a block of its own: the file gets the zip a megabyte at a time.
    void put(const void *data, size_t n)
    {
        // Emptying the block first keeps the bytes in order when a large piece below goes straight
        // to the file.
        if (bytes_.size() + n > kChunk)
            drain();
        if (n >= kChunk)
            file_.write(static_cast<const char *>(data), qsizetype(n));
        else
            bytes_.append(static_cast<const char *>(data), n);
        // Counts bytes handed over, including those still waiting in bytes_, so entry offsets are
        // right at any time.
        offset_ += n;
    }
    void drain()
    {
        file_.write(bytes_.data(), qsizetype(bytes_.size()));
        bytes_.clear();
    }

    QString path_;
    FileWriter file_;
    std::uint64_t offset_ = 0;
    std::vector<Entry> entries_;
    Entry stream_{};
    z_stream z_{};
    bool streaming_ = false;
    std::string text_;
    std::vector<char> out_;
    std::string bytes_;   // not yet written to the file
};

XlsxStream::XlsxStream(const QString &path) : path_(path), zip_(std::make_unique<Zip>(path))
{
    // These parts do not depend on the rows, so they can go out before the sheet is known.
    zip_->part("[Content_Types].xml", kXmlDeclaration + std::string(kContentTypes));
    zip_->part("_rels/.rels", kXmlDeclaration + std::string(kPackageRels));
    zip_->part("xl/_rels/workbook.xml.rels", kXmlDeclaration + std::string(kWorkbookRels));
}

XlsxStream::~XlsxStream() = default;

// Returns the index a cell passes as its style, the same one for an equal format and weight. -1
// stands for the plain style, for which cell writes no style attribute.
int XlsxStream::style(const std::string &numFormat, bool bold)
{
    if (numFormat.empty() && !bold)
        return -1;
    for (size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i].bold == bold && styles_[i].numFormat == numFormat)
            return int(i);
    styles_.push_back({numFormat, bold});
    return int(styles_.size() - 1);
}

// Tells whether a text can be stored in a cell: not empty and at most kTextChars characters. row
// drops the texts that fail this test whole, without cutting them.
bool XlsxStream::keeps(const char *utf8, std::size_t size)
{
    if (size == 0)
        return false;
    // A character takes at least one byte, so a text with few enough bytes passes without being
    // counted.
    if (size <= kTextChars)
        return true;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < size; ++i)
        chars += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    return chars <= kTextChars;
}

double XlsxStream::dayNumber(int year, int month, int day, int hour, int minute, double second)
{
    // In the result the whole part counts days and the fraction is the time of day, so noon adds
    // 0.5.
    lxw_datetime d{year, month, day, hour, minute, second};
    return lxw_datetime_to_excel_datetime(&d);
}

// The used range and the widths stand before the rows in the XML, so the caller must know them
// before it sends the first row. Rows and columns are counted from 0 and both ends belong to the
// range.
void XlsxStream::begin(bool used, std::uint32_t firstRow, std::uint32_t firstColumn, std::uint32_t lastRow,
                       std::uint32_t lastColumn, const std::vector<int> &widths)
{
    zip_->beginStream("xl/worksheets/sheet1.xml");
    std::string &out = zip_->buffer();
    out += kXmlDeclaration;
    out += kSheetHead;
    out += "<dimension ref=\"";
    if (!used) {
        out += "A1";
    } else {
        appendCellName(out, firstRow, firstColumn);
        // A range of one cell is written as its single name, such as B3, and otherwise as A1:C10.
        if (firstRow != lastRow || firstColumn != lastColumn) {
            out += ':';
            appendCellName(out, lastRow, lastColumn);
        }
    }
    out += "\"/>";
    out += kSheetViews;
    bool cols = false;
    for (size_t c = 0; c < widths.size() && c < kColumns; ++c) {
        // A negative width leaves the column at the sheet's default. If that holds for all
        // columns, no cols element is written, not even an empty one.
        if (widths[c] < 0)
            continue;
        if (!cols)
            out += "<cols>";
        cols = true;
        out += "<col min=\"";
        appendUnsigned(out, c + 1);
        out += "\" max=\"";
        appendUnsigned(out, c + 1);
        out += "\" width=\"";
        appendNumber(out, storedWidth(widths[c]));
        out += "\" customWidth=\"1\"/>";
    }
    if (cols)
        out += "</cols>";
    // "<sheetData>" waits for the first row: a sheet without one closes it at once.
}

// Writes one row, numbered from 0. Rows go out in the order of the calls and nothing sorts them,
// so the caller has to send them in ascending order, each once. The caller's cells are filtered
// and sorted in place.
void XlsxStream::row(std::uint32_t row, std::vector<Cell> &cells)
{
    if (row >= kRows)
        return;
    // Done before duplicates are settled: a text that cannot be kept does not displace an earlier
    // cell of the same column.
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [](const Cell &c) {
                                   return c.column >= kColumns || (c.kind == Cell::Text && !keeps(c.utf8, c.size));
                               }),
                cells.end());
    if (cells.empty())
        return;
    // Cells must stand in column order. The stable sort keeps cells of one column in the order
    // given, which the loop below relies on to find the latest.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) { return a.column < b.column; });
    std::string &out = zip_->buffer();
    if (!anyRow_)
        out += "<sheetData>";
    anyRow_ = true;
    row_ = row;
    out += "<row r=\"";
    appendUnsigned(out, std::uint64_t(row) + 1);
    out += "\">";
    // Of several cells in one column the last one given is written: for columns 2, 0, 2 the row
    // holds column 0 and the second cell for column 2.
    for (size_t i = 0; i < cells.size(); ++i)
        if (i + 1 == cells.size() || cells[i + 1].column != cells[i].column)
            cell(cells[i]);
    out += "</row>";
    // Called between rows, when the buffer holds whole elements; cell can therefore still insert
    // into the text it has just written.
    zip_->pass();
}

void XlsxStream::cell(const Cell &c)
{
    std::string &out = zip_->buffer();
    out += "<c r=\"";
    appendCellName(out, row_, c.column);
    out += '"';
    if (c.style >= 0) {
        Style &s = styles_[size_t(c.style)];
        // A style gets its number when a cell first shows it, counted from 1 because 0 is the
        // plain format. Styles that were asked for but never shown stay out of the workbook.
        if (s.xf < 0) {
            shown_.push_back(c.style);
            s.xf = int(shown_.size());
        }
        out += " s=\"";
        appendUnsigned(out, std::uint64_t(s.xf));
        out += '"';
    }
    if (c.kind == Cell::Number) {
        out += "><v>";
        appendNumber(out, c.number);
        out += "</v></c>";
        return;
    }
    // The text stands in the cell itself, so no table of shared strings has to be collected and
    // written later.
    out += " t=\"inlineStr\"><is><t";
    // Remembers the place just before the closing bracket of the tag, where the space attribute
    // may have to go once the text is known.
    const size_t open = out.size();
    out += '>';
    const size_t at = out.size();
    appendCellText(out, c.utf8, c.size);
    // XML readers may drop blanks at the ends of a text unless told to keep them. The size test
    // guards the access to the first and last character.
    if (out.size() > at && (isSpace(out[at]) || isSpace(out.back())))
        out.insert(open, " xml:space=\"preserve\"");
    out += "</t></is></c>";
}

// Builds the styles part from shown_, so it must be called after the last row. The entries of
// cellXfs follow the order of shown_, which is what makes the numbers written by cell point at the
// right format.
std::string XlsxStream::stylesXml() const
{
    // Number formats take the numbers from 164 on, in the order the cell
    // formats that first use them were shown; the bold font is the second.
    std::vector<const std::string *> numFormats;
    std::vector<int> numFormatIds;
    bool anyBold = false;
    for (const int s : shown_) {
        const Style &st = styles_[size_t(s)];
        anyBold = anyBold || st.bold;
        int id = 0;
        if (!st.numFormat.empty()) {
            // A plain and a bold style with the same format share one number: for 0.00 plain, 0.00
            // bold and a bold style without format, the ids are 164, 164 and 0.
            auto it = std::find_if(numFormats.begin(), numFormats.end(), [&](const std::string *f) { return *f == st.numFormat; });
            if (it == numFormats.end()) {
                numFormats.push_back(&st.numFormat);
                // push_back may move the vector's contents, so the iterator is taken anew.
                it = numFormats.end() - 1;
            }
            id = 164 + int(it - numFormats.begin());
        }
        numFormatIds.push_back(id);
    }
    std::string out = kXmlDeclaration;
    out += "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    if (!numFormats.empty()) {
        out += "<numFmts count=\"";
        appendUnsigned(out, numFormats.size());
        out += "\">";
        for (size_t i = 0; i < numFormats.size(); ++i) {
            out += "<numFmt numFmtId=\"";
            appendUnsigned(out, 164 + i);
            out += "\" formatCode=\"";
            // The library writes a format's text with &, <, > and " as entities.
            for (const char ch : *numFormats[i]) {
                if (ch == '&')
                    out += "&amp;";
                else if (ch == '<')
                    out += "&lt;";
                else if (ch == '>')
                    out += "&gt;";
                else if (ch == '"')
                    out += "&quot;";
                else
                    out += ch;
            }
            out += "\"/>";
        }
        out += "</numFmts>";
    }
    out += anyBold ? "<fonts count=\"2\">" : "<fonts count=\"1\">";
    out += "<font>";
    out += kFont;
    if (anyBold) {
        out += "<font><b/>";
        out += kFont;
    }
    out += "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"";
    // One more than the shown styles, for the plain format written first as number 0.
    appendUnsigned(out, shown_.size() + 1);
    out += "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (size_t i = 0; i < shown_.size(); ++i) {
        const Style &st = styles_[size_t(shown_[i])];
        out += "<xf numFmtId=\"";
        appendUnsigned(out, std::uint64_t(numFormatIds[i]));
        // Font 1 exists whenever this is reached with a bold style, as anyBold was gathered from
        // the same list.
        out += st.bold ? "\" fontId=\"1\"" : "\" fontId=\"0\"";
        out += " fillId=\"0\" borderId=\"0\" xfId=\"0\"";
        if (numFormatIds[i] != 0)
            out += " applyNumberFormat=\"1\"";
        if (st.bold)
            out += " applyFont=\"1\"";
        out += "/>";
    }
    out += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
           "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
    return out;
}

void XlsxStream::finish()
{
    std::string &out = zip_->buffer();
    // A sheet without rows never got its opening tag, so it takes the empty element instead.
    out += anyRow_ ? "</sheetData>" : "<sheetData/>";
    out += kSheetTail;
    // Ends the streamed part first, because the parts below go into the same zip one after
    // another.
    zip_->endStream();
    zip_->part("xl/workbook.xml", kXmlDeclaration + std::string(kWorkbook));
    const std::string theme = themeXml();
    if (theme.empty())
        fileNotWritten(path_, QStringLiteral("the workbook's theme cannot be made"));
    // Added without kXmlDeclaration, since the library's text begins with its own.
    zip_->part("xl/theme/theme1.xml", theme);
    zip_->part("xl/styles.xml", stylesXml());
    char when[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string core = kXmlDeclaration + std::string(kCore);
    // Ends because the time put in contains no %1 itself.
    for (size_t at; (at = core.find("%1")) != std::string::npos;)
        core.replace(at, 2, when);
    zip_->part("docProps/core.xml", core);
    zip_->part("docProps/app.xml", kXmlDeclaration + std::string(kApp));
    // Comes last: the directory lists the parts written so far, and the file is committed with it.
    zip_->finish();
}

} // namespace orl::report
