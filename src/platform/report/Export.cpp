#include "platform/report/Export.h"
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/report/Format.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/report/XlsxStream.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <map>
#include <memory>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orl::report {

void fileNotWritten(const QString &path, const QString &why)
{
    QString reason = why.trimmed();
    while (reason.endsWith(u'.'))
        reason.chop(1);
    const QString text = QStringLiteral("Unable to write the file %1: %2.").arg(path, reason);
    AppError e(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"), text);
    e.markRefusal(text);
    throw e;
}

namespace {
QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// A device or a pipe has nothing to sync: only a file's sync failing is a
// failure.
bool syncFailed(int fd)
{
    if (fd < 0 || ::fsync(fd) == 0)
        return false;
    return errno != EINVAL && errno != ENOTSUP && errno != EROFS;
}
} // namespace

FileWriter::FileWriter(const QString &path) : path_(path)
{
    QFileInfo target(path);
    // A device (a printer's port, /dev/null) cannot be replaced by a file
    // renamed over it: it is written in place.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        file_ = std::make_unique<QFile>(path);
        if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate))
            fileNotWritten(path, file_->errorString());
        return;
    }
    if (target.isDir())
        fileNotWritten(path, systemError(EISDIR));
    // A link keeps pointing where it did: the file it names is replaced.
    if (target.isSymLink() && target.exists())
        target = QFileInfo(target.canonicalFilePath());
    target_ = target.absoluteFilePath();

    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp_ = target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.' +
                QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".part");
        fd = ::open(QFile::encodeName(temp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            break;
        const int err = errno;
        temp_.clear();
        if (err == EEXIST && attempt < 20)
            continue;
        if (err == EACCES && (!target.exists() || target.isWritable())) {
            // A folder the user may not create files in, but whose file
            // may be written: the file itself is written.
            target_.clear();
            file_ = std::make_unique<QFile>(path);
            if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate))
                fileNotWritten(path, file_->errorString());
            return;
        }
        fileNotWritten(path, systemError(err));
    }
    // The file that replaces another keeps who may read it.
    struct stat old {};
    if (::stat(QFile::encodeName(target_).constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
    file_ = std::make_unique<QFile>();
    if (!static_cast<QFile &>(*file_).open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        const QString why = file_->errorString();
        ::close(fd);
        discard();
        fileNotWritten(path, why);
    }
}

FileWriter::~FileWriter()
{
    discard();
}

void FileWriter::discard()
{
    if (file_ && file_->isOpen())
        file_->close();
    if (!temp_.isEmpty())
        ::unlink(QFile::encodeName(temp_).constData());
    temp_.clear();
}

void FileWriter::write(const char *data, qsizetype n)
{
    // A write the disk took only part of (it filled up) reports no error:
    // the rest is written again, so that the failure comes with its reason.
    while (n > 0) {
        const qint64 done = file_->write(data, n);
        if (done <= 0)
            fail(file_->errorString());
        data += done;
        n -= qsizetype(done);
    }
}

QIODevice &FileWriter::device()
{
    return *file_;
}

void FileWriter::fail(const QString &why)
{
    discard();
    fileNotWritten(path_, why);
}

void FileWriter::commit()
{
    // Every step is checked: a buffered write's failure shows only at the
    // flush, a delayed one only at the sync or the close. Until all of them
    // succeeded the file under the chosen name stays as it was.
    if (!file_->flush() || file_->error() != QFileDevice::NoError)
        fail(file_->errorString());
    if (syncFailed(file_->handle()))
        fail(systemError(errno));
    file_->close();
    if (file_->error() != QFileDevice::NoError)
        fail(file_->errorString());
    if (temp_.isEmpty())
        return;
    if (::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0)
        fail(systemError(errno));
    temp_.clear();
    // The new name itself reaches the disk.
    const int dir = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

QString spreadsheetText(const QString &text)
{
    if (text.isEmpty())
        return text;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return u'\'' + text;
    default:
        return text;
    }
}

QString spreadsheetCell(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d+)?$"));
    if (text.size() > 1 && text.back().isDigit() && number.match(text).hasMatch())
        return text;
    return spreadsheetText(text);
}

namespace {
// Before the text of a report's CSV or text file, so that a spreadsheet reads
// it as UTF-8.
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

[[noreturn]] void fileError(const QString &path, const QString &why)
{
    fileNotWritten(path, why);
}

// Qt's date pattern in the spreadsheet's notation.
std::string excelDatePattern(const QString &qt)
{
    QString out;
    for (int i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        if ((c == u'A' || c == u'a') && i + 1 < qt.size() && (qt[i + 1] == u'P' || qt[i + 1] == u'p')) {
            out += QStringLiteral("AM/PM");
            ++i;
        } else if (c == u'M') {
            out += u'm';
        } else if (c == u'H') {
            out += u'h';
        } else if (c == u'\'') {
            continue;
        } else {
            out += c;
        }
    }
    return out.toStdString();
}

std::string excelNumberFormat(const QString &format)
{
    if (format == u"money")
        return "#,##0.00";
    if (format == u"integer")
        return "#,##0";
    if (format.startsWith(u"number")) {
        const QString d = format.section(u':', 1);
        const int decimals = d.isEmpty() ? 2 : d.toInt();
        return decimals > 0 ? "#,##0." + std::string(size_t(decimals), '0') : "#,##0";
    }
    if (format.startsWith(u"date:") || format.startsWith(u"datetime:"))
        return excelDatePattern(ValueFormat::parse(format).patternFor(reportLocale()));
    return {};
}

// The PDF writer takes and frees a buffer of about 10 MB for every page it
// compresses. By default glibc gives such a block back to the system when it
// is freed and maps it again for the next page, which costs a quarter of the
// time of a long report; freed memory is kept for the process instead, up to
// a bound, so the next page reuses it.
void keepPdfBuffers()
{
#if defined(__GLIBC__)
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)once;
#endif
}
} // namespace

void writeFile(const QString &path, const QByteArray &bytes)
{
    FileWriter f(path);
    f.write(bytes);
    f.commit();
}

namespace {
// A document whose every text the standard fonts can draw is written by the
// program's own writer; the rest by Qt's.
bool ownWriterDraws(const Document &doc)
{
    return std::all_of(doc.pages.begin(), doc.pages.end(), [](const Page &p) { return PdfWriter::canWrite(p); });
}
} // namespace

void exportPdf(const Document &doc, const QString &path)
{
    FileWriter file(path);
    if (ownWriterDraws(doc)) {
        PdfWriter writer(file.device(), path, doc.pageWidth, doc.pageHeight);
        for (const Page &page : doc.pages)
            writer.page(page);
        writer.finish(doc.pageCount());
        file.commit();
        return;
    }
    keepPdfBuffers();
    {
        QPdfWriter writer(&file.device());
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Orlanbrooke"));
        doc.print(writer);
    }
    file.commit();
}

namespace {

// A workbook of one sheet held whole until it is written (texts shared):
// formats made as the cells first ask for them, columns as wide as their
// longest text. A long one is written row by row by XlsxStream.
class Workbook {
public:
    explicit Workbook(const QString &path) : path_(path)
    {
        // The library writes the file itself, by name: it writes a temporary
        // file, which then goes to the chosen name through FileWriter.
        if (!zip_.open())
            fileError(path, QStringLiteral("no temporary file can be made: ") + zip_.errorString());
        zip_.close();
        wb_ = workbook_new(QFile::encodeName(zip_.fileName()).constData());
        if (!wb_)
            fileError(path, QStringLiteral("the workbook cannot be created"));
        ws_ = workbook_add_worksheet(wb_, "Report");
    }
    ~Workbook()
    {
        if (wb_)
            lxw_workbook_free(wb_);
    }

    enum Kind : quint8 { Text, Number, DateTime };
    struct Value {
        Kind kind = Text;
        double number = 0;
        lxw_datetime when{};
        QByteArray utf8;      // a text
        const char *text = nullptr;   // or this one, ended by a NUL, in place of utf8
        int textLength = 0;   // of the text shown
        const std::string *numFormat = nullptr;
        bool bold = false;
    };

    // A text cell's UTF-8 is left out when `withText` is false (the caller
    // writes it where it keeps it).
    static Value valueOf(const Cell &c, const std::string &numFormat, bool withText = true)
    {
        Value v;
        v.textLength = int(c.text.size());
        v.numFormat = &numFormat;
        v.bold = c.bold;
        const QVariant &x = c.value;
        const int type = x.typeId();
        if (type == qMetaTypeId<Money>()) {
            // The cell is the spreadsheet's own number: the amount is shown,
            // not computed with.
            v.kind = Number;
            v.number = x.value<Money>().toDouble();
        } else if (type == QMetaType::Double) {
            v.kind = Number;
            v.number = x.toDouble();
        } else if (type == QMetaType::QDate) {
            v.kind = DateTime;
            v.when = excelDateTime(*static_cast<const QDate *>(x.constData()), QTime(0, 0));
        } else if (type == QMetaType::QDateTime) {
            v.kind = DateTime;
            v.when = excelDateTime(*static_cast<const QDateTime *>(x.constData()));
        } else if (withText && !c.text.isEmpty()) {
            v.utf8 = c.text.toUtf8();
        }
        return v;
    }

    void write(lxw_row_t row, int column, const Value &v)
    {
        if (size_t(column) >= widths_.size())
            widths_.resize(size_t(column) + 1, -1);
        int &w = widths_[size_t(column)];
        w = std::max(w, v.textLength);
        lxw_format *fmt = formatFor(*v.numFormat, v.bold);
        const auto col = lxw_col_t(column);
        switch (v.kind) {
        case Number:
            worksheet_write_number(ws_, row, col, v.number, fmt);
            break;
        case DateTime: {
            lxw_datetime d = v.when;
            worksheet_write_datetime(ws_, row, col, &d, fmt);
            break;
        }
        case Text:
            if (v.text ? *v.text != 0 : !v.utf8.isEmpty())
                worksheet_write_string(ws_, row, col, v.text ? v.text : v.utf8.constData(), fmt);
            break;
        }
    }

    void close()
    {
        for (size_t col = 0; col < widths_.size(); ++col)
            if (const int w = widths_[col]; w >= 0)
                worksheet_set_column(ws_, lxw_col_t(col), lxw_col_t(col), std::min(60, std::max(8, w + 2)), nullptr);
        const lxw_error err = workbook_close(wb_);
        wb_ = nullptr;
        if (err != LXW_NO_ERROR)
            fileError(path_, QString::fromUtf8(lxw_strerror(err)));
        if (!zip_.open())
            fileError(path_, QStringLiteral("the temporary file cannot be read: ") + zip_.errorString());
        FileWriter out(path_);
        std::vector<char> chunk(size_t(1) << 20);
        for (;;) {
            const qint64 got = zip_.read(chunk.data(), qint64(chunk.size()));
            if (got < 0)
                fileError(path_, QStringLiteral("the temporary file cannot be read: ") + zip_.errorString());
            if (got == 0)
                break;
            out.write(chunk.data(), qsizetype(got));
        }
        out.commit();
    }

private:
    // The date and time of a cell as libxlsxwriter takes them, seconds whole.
    static lxw_datetime excelDateTime(const QDate &d, const QTime &t)
    {
        int y = 0, m = 0, day = 0;
        d.getDate(&y, &m, &day);
        return lxw_datetime{y, m, day, t.hour(), t.minute(), double(t.second())};
    }
    static lxw_datetime excelDateTime(const QDateTime &dt)
    {
        // A time read from the database is a UTC date-time: its date and
        // time of day follow from its count of milliseconds, without the
        // calendar being worked out once for each part.
        if (dt.isValid() && dt.timeSpec() == Qt::UTC) {
            constexpr qint64 kDay = 24 * 60 * 60 * 1000;
            const qint64 ms = dt.toMSecsSinceEpoch();
            const qint64 days = ms >= 0 ? ms / kDay : -((-ms + kDay - 1) / kDay);
            const int inDay = int(ms - days * kDay);
            return excelDateTime(QDate::fromJulianDay(QDate(1970, 1, 1).toJulianDay() + days),
                                 QTime::fromMSecsSinceStartOfDay(inDay));
        }
        return excelDateTime(dt.date(), dt.time());
    }

    // The cells ask for few formats, each by the same text again and again:
    // found first by where that text is kept, only then by the text itself.
    lxw_format *formatFor(const std::string &numFormat, bool bold)
    {
        if (numFormat.empty() && !bold)
            return nullptr;
        for (const Made &m : made_)
            if (m.numFormat == &numFormat && m.bold == bold)
                return m.format;
        auto &f = formats_[{numFormat, bold}];
        if (!f) {
            f = workbook_add_format(wb_);
            if (!numFormat.empty())
                format_set_num_format(f, numFormat.c_str());
            if (bold)
                format_set_bold(f);
        }
        made_.push_back({&numFormat, bold, f});
        return f;
    }

    struct Made {
        const std::string *numFormat;
        bool bold;
        lxw_format *format;
    };

    QString path_;
    QTemporaryFile zip_;
    lxw_workbook *wb_ = nullptr;
    lxw_worksheet *ws_ = nullptr;
    std::map<std::pair<std::string, bool>, lxw_format *> formats_;
    std::vector<Made> made_;
    std::vector<int> widths_;   // of the longest text of each column, -1 where no cell is
};

// Number formats by the template's format text, each worked out once.
class NumberFormats {
public:
    const std::string &of(const QString &format)
    {
        auto it = formats_.find(format);
        if (it == formats_.end())
            it = formats_.emplace(format, excelNumberFormat(format)).first;
        return it->second;
    }

private:
    std::map<QString, std::string> formats_;
};

} // namespace

void exportXlsx(const Document &doc, const QString &path)
{
    Workbook wb(path);
    NumberFormats formats;
    for (size_t r = 0; r < doc.rows.size(); ++r)
        for (const Cell &c : doc.rows[r])
            wb.write(lxw_row_t(r), c.column, Workbook::valueOf(c, formats.of(c.format)));
    wb.close();
}

QString csvQuoted(const QString &text)
{
    QString s = text;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString csvField(const QString &text)
{
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n'))
        return csvQuoted(text);
    return text;
}

namespace {

// Writes a file through a buffer and FileWriter, a text file's byte-order
// mark first. A CSV file of a long report is made of millions of short
// pieces: each is copied into a plain block kept for the whole file.
class FileOut {
public:
    explicit FileOut(const QString &path) : f_(path), buf_(size_t(kChunk + 4096))
    {
        append(kUtf8Bom, qsizetype(sizeof kUtf8Bom - 1));
    }
    void append(char c)
    {
        if (used_ == qsizetype(buf_.size()))
            grow(1);
        buf_[size_t(used_++)] = c;
    }
    void append(const char *data, qsizetype n)
    {
        if (used_ + n > qsizetype(buf_.size()))
            grow(n);
        std::memcpy(buf_.data() + used_, data, size_t(n));
        used_ += n;
    }
    void flushIfFull()
    {
        if (used_ >= kChunk)
            flush();
    }
    void flush()
    {
        f_.write(buf_.data(), used_);
        used_ = 0;
    }
    void close()
    {
        flush();
        f_.commit();
    }

private:
    void grow(qsizetype n) { buf_.resize(size_t(std::max(used_ + n, qsizetype(buf_.size()) * 2))); }

    static constexpr qsizetype kChunk = 1 << 20;
    FileWriter f_;
    std::vector<char> buf_;
    qsizetype used_ = 0;
};

// One CSV line as its fields come, each at its column: the columns a row
// leaves out are empty fields.
class CsvLine {
public:
    explicit CsvLine(FileOut &out) : out_(out) {}
    void field(int column, const char *text, qsizetype n)
    {
        for (; col_ < column; ++col_)
            separate();
        separate();
        out_.append(text, n);
        ++col_;
    }
    void end()
    {
        out_.append("\r\n", 2);
        out_.flushIfFull();
    }

private:
    void separate()
    {
        if (!first_)
            out_.append(',');
        first_ = false;
    }

    FileOut &out_;
    int col_ = 0;
    bool first_ = true;
};

// A typed cell as a CSV file holds it. A spreadsheet of any region reads the
// file in its own region's form, where a digit grouping (a no-break space, a
// dot) makes an amount a text and a month-first date another day: an amount
// or a number is written as shown without its grouping, in the region's
// decimal sign, and a date as yyyy-MM-dd (with its time when it has one).
QString csvValueText(const Cell &c)
{
    const QVariant &v = c.value;
    const int type = v.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        // A date in figures is the one a spreadsheet reads month first or
        // day first by its region; a time alone, or a date that names its
        // month or day in words, reads the same everywhere and stays as shown.
        const QString pattern = ValueFormat::parse(c.format).patternFor(reportLocale());
        const bool figures = (pattern.contains(u'd') || pattern.contains(u'M') || pattern.contains(u'y')) &&
                             !pattern.contains(QStringLiteral("MMM")) && !pattern.contains(QStringLiteral("ddd"));
        if (!figures && !c.format.isEmpty())
            return c.text;
        const bool time = pattern.contains(u'h') || pattern.contains(u'H');
        const QDateTime dt = type == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        return time ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    }
    const bool number = type == qMetaTypeId<Money>() || type == QMetaType::Double || type == QMetaType::Int ||
                        type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
    if (!number)
        return c.text;
    // The figures as shown (their rounding and count of decimals), the sign
    // in front whatever the negative form shown.
    const QString decimal = reportLocale().decimalPoint();
    const QString minus = reportLocale().negativeSign();
    const QString shown = c.text.trimmed();
    const bool negative = shown.startsWith(minus) || shown.startsWith(u'-') || shown.startsWith(u'(') ||
                          shown.endsWith(minus) || shown.endsWith(u'-') || shown.endsWith(u')');
    QString out;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar ch = shown[i];
        if (ch.isDigit())
            out += ch;
        else if (shown.mid(i, decimal.size()) == decimal && !out.contains(decimal)) {
            out += decimal;
            i += decimal.size() - 1;
        }
    }
    if (out.isEmpty() || out == decimal)
        return c.text;
    return negative ? u'-' + out : out;
}

// A cell as a CSV file holds it, before quoting: a text as spreadsheetText
// gives it, a typed value as csvValueText.
QString csvCellText(const Cell &c)
{
    const bool text = !c.value.isValid() || c.value.typeId() == QMetaType::QString;
    return text ? spreadsheetText(c.text) : csvValueText(c);
}

} // namespace

void exportCsv(const Document &doc, const QString &path)
{
    FileOut out(path);
    for (const auto &row : doc.rows) {
        CsvLine line(out);
        for (const Cell &c : row) {
            const QByteArray text = csvField(csvCellText(c)).toUtf8();
            line.field(c.column, text.constData(), text.size());
        }
        line.end();
    }
    out.close();
}

void exportText(const Document &doc, const QString &path)
{
    QStringList lines = doc.text().split(u'\n');
    for (QString &line : lines)
        line = spreadsheetCell(line);
    writeFile(path, kUtf8Bom + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QByteArray recordsetCsv(const db::Recordset &rs, const QLocale &locale)
{
    QString out;
    QStringList header;
    for (const QString &name : rs.columnNames())
        header << csvQuoted(name);
    out += header.join(u',') + QStringLiteral("\r\n");
    // The declared types of the columns: text of variable length is quoted,
    // fixed-length and national text bare.
    db::Recordset copy = rs;
    for (copy.MoveFirst(); !copy.eof(); copy.MoveNext()) {
        QStringList fields;
        for (int c = 0; c < copy.FieldCount(); ++c) {
            const db::Field f = copy.Fields(c);
            if (f.IsNull()) {
                fields << QString();
                continue;
            }
            const QString type = f.Type().toUpper();
            const QVariant &v = f.Value();
            const bool varText = type.contains(QStringLiteral("VARCHAR")) && !type.contains(QStringLiteral("NVARCHAR"));
            const bool plainText = type == u"TEXT" || (type.isEmpty() && v.typeId() == QMetaType::QString);
            if (varText || plainText) {
                fields << csvQuoted(spreadsheetText(v.toString()));
                continue;
            }
            QString text;
            if (type.contains(QStringLiteral("MONEY")) || type.contains(QStringLiteral("CURRENCY")) ||
                v.userType() == qMetaTypeId<Money>())
                text = f.toMoney().toPlain();
            else if (type.contains(QStringLiteral("BIT")) || type.contains(QStringLiteral("BOOL")))
                text = f.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            else if (type.contains(QStringLiteral("DATE")) || type.contains(QStringLiteral("TIME"))) {
                const QDateTime dt = readDateTime(v);
                text = dt.isValid() ? generalDateText(dt, locale, true) : v.toString();
            } else if (v.typeId() == QMetaType::QString)
                text = spreadsheetText(f.toString());   // fixed-length and national text
            else
                text = f.toString();
            fields << csvField(text);
        }
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return kUtf8Bom + out.toUtf8();
}

// ---- Straight from a report ---------------------------------------------------

namespace {

// What an export keeps until the end of the layout, in a temporary file.
// Every field of every row passes through here: the buffer is a plain block
// kept for the whole export, not one that is sized again for each field.
class Spool {
public:
    explicit Spool(const QString &forPath) : target_(forPath), buf_(size_t(kChunk + 4096))
    {
        if (!file_.open())
            fileError(target_, QStringLiteral("no temporary file can be made: ") + file_.errorString());
    }

    void put(const void *data, qsizetype n)
    {
        std::memcpy(grow(n), data, size_t(n));
        if (used_ >= kChunk)
            flush();
    }
    // Room for n more bytes, written by the caller.
    char *grow(qsizetype n)
    {
        if (used_ + n > qsizetype(buf_.size()))
            buf_.resize(size_t(std::max(used_ + n, qsizetype(buf_.size()) * 2)));
        char *p = buf_.data() + used_;
        used_ += n;
        return p;
    }
    // A field of a CSV line: quoted as csvField quotes it, in UTF-8.
    void putCsvField(const QString &text)
    {
        // Most fields are ASCII with nothing to quote: copied as they are
        // read, in one pass; any other goes the general way below.
        {
            const qsizetype n = text.size();
            const qsizetype lengthAt = used_;
            grow(qsizetype(sizeof(quint32)) + n);
            char *o = buf_.data() + lengthAt + qsizetype(sizeof(quint32));
            const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
            char16_t any = 0;
            bool special = false;
            for (qsizetype i = 0; i < n; ++i) {
                const char16_t u = p[i];
                any |= u;
                special |= (u == u'"') | (u == u',') | (u == u'\r') | (u == u'\n');
                o[i] = char(u);
            }
            if (any < 0x80 && !special) {
                const auto length = quint32(n);
                std::memcpy(buf_.data() + lengthAt, &length, sizeof length);
                if (used_ >= kChunk)
                    flush();
                return;
            }
            used_ = lengthAt;
        }
        qsizetype quotes = 0;
        bool quote = false;
        bool ascii = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'"')
                ++quotes;
            else if (u == u',' || u == u'\r' || u == u'\n')
                quote = true;
            else if (u >= 0x80)
                ascii = false;
        }
        quote = quote || quotes > 0;
        if (!ascii) {
            const QByteArray utf8 = (quote ? csvQuoted(text) : text).toUtf8();
            put<quint32>(quint32(utf8.size()));
            put(utf8.constData(), utf8.size());
            return;
        }
        const qsizetype n = quote ? text.size() + quotes + 2 : text.size();
        put<quint32>(quint32(n));
        char *o = grow(n);
        if (quote)
            *o++ = '"';
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'"')
                *o++ = '"';
            *o++ = char(u);
        }
        if (quote)
            *o++ = '"';
        if (used_ >= kChunk)
            flush();
    }
    template <typename T>
    void put(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        put(&v, sizeof v);
    }
    // A text in UTF-8 after its length, with a NUL after it.
    void putUtf8(QStringView text)
    {
        const qsizetype at = used_;
        grow(qsizetype(sizeof(quint32)));   // the length, once known
        qsizetype n = 0;
        bool ascii = true;
        for (const QChar c : text)
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) {
            char *o = grow(text.size() + 1);
            for (const QChar c : text)
                *o++ = char(c.unicode());
            *o = 0;
            n = text.size();
        } else {
            char *o = grow(text.size() * 3 + 1);
            char *end = utf8_.appendToBuffer(o, text);
            *end = 0;
            n = end - o;
            used_ -= text.size() * 3 - n;
        }
        const auto length = quint32(n);
        std::memcpy(buf_.data() + at, &length, sizeof length);
        if (used_ >= kChunk)
            flush();
    }
    // The text putUtf8 put, valid until the next read.
    const char *getUtf8()
    {
        const auto n = get<quint32>();
        return view(qsizetype(n) + 1);
    }

    // Reading back from the start.
    void rewind()
    {
        flush();
        if (!file_.seek(0))
            fileError(target_, file_.errorString());
        used_ = 0;
        at_ = 0;
    }
    void get(void *data, qsizetype n)
    {
        std::memcpy(data, view(n), size_t(n));
    }
    template <typename T>
    T get()
    {
        T v;
        get(&v, sizeof v);
        return v;
    }
    // The next n bytes, valid until the next read.
    const char *view(qsizetype n)
    {
        if (used_ - at_ < n) {
            fill(n);
            if (used_ - at_ < n)
                fileError(target_, QStringLiteral("the temporary file ends early"));
        }
        const char *p = buf_.data() + at_;
        at_ += n;
        return p;
    }

private:
    static constexpr qsizetype kChunk = 1 << 20;
    void flush()
    {
        if (used_ > 0 && file_.write(buf_.data(), used_) != used_)
            fileError(target_, QStringLiteral("the temporary file cannot be written: ") + file_.errorString());
        used_ = 0;
    }
    void fill(qsizetype n)
    {
        const qsizetype have = used_ - at_;
        std::memmove(buf_.data(), buf_.data() + at_, size_t(have));
        at_ = 0;
        used_ = have;
        const qsizetype want = std::max(kChunk, n);
        if (have + want > qsizetype(buf_.size()))
            buf_.resize(size_t(have + want));
        const qint64 got = file_.read(buf_.data() + have, want);
        used_ = have + qsizetype(std::max<qint64>(0, got));
    }

    QString target_;
    QTemporaryFile file_;
    // Written: [0, used_); read back: [at_, used_).
    std::vector<char> buf_;
    qsizetype used_ = 0, at_ = 0;
    QStringEncoder utf8_{QStringEncoder::Utf8};
};

// The left edges the rows use, in order: a column is an edge's rank.
class Edges {
public:
    void add(qint64 edge)
    {
        auto it = std::lower_bound(edges_.begin(), edges_.end(), edge);
        if (it == edges_.end() || *it != edge)
            edges_.insert(it, edge);
    }
    int column(qint64 edge) const
    {
        return int(std::lower_bound(edges_.begin(), edges_.end(), edge) - edges_.begin());
    }

private:
    std::vector<qint64> edges_;
};

class CsvSink : public LayoutSink {
public:
    explicit CsvSink(const QString &path) : spool_(path) {}
    bool wantsPages() const override { return false; }
    void row(std::vector<ExportCell> &&cells) override
    {
        spool_.put<quint32>(quint32(cells.size()));
        for (const ExportCell &c : cells) {
            edges_.add(c.edge);
            spool_.put<qint64>(c.edge);
            spool_.putCsvField(c.text ? spreadsheetText(c.cell.text) : csvValueText(c.cell));
        }
        ++rows_;
    }
    void write(const QString &path)
    {
        spool_.rewind();
        FileOut out(path);
        for (qint64 r = 0; r < rows_; ++r) {
            CsvLine line(out);
            const auto n = spool_.get<quint32>();
            for (quint32 i = 0; i < n; ++i) {
                const int column = edges_.column(spool_.get<qint64>());
                const auto length = spool_.get<quint32>();
                line.field(column, spool_.view(length), qsizetype(length));
            }
            line.end();
        }
        out.close();
    }

private:
    Spool spool_;
    Edges edges_;
    qint64 rows_ = 0;
};

class XlsxSink : public LayoutSink {
public:
    explicit XlsxSink(const QString &path) : spool_(path) {}
    bool wantsPages() const override { return false; }
    void row(std::vector<ExportCell> &&cells) override
    {
        spool_.put<quint32>(quint32(cells.size()));
        for (const ExportCell &c : cells) {
            const Format &f = formatOf(c.cell.format);
            const Workbook::Value v = Workbook::valueOf(c.cell, *f.numFormat, false);
            const quint32 edge = edgeId(c.edge);
            spool_.put<quint32>(edge);
            spool_.put<quint32>(f.id);
            spool_.put<quint8>(quint8(v.kind | (v.bold ? 0x80 : 0)));
            spool_.put<qint32>(v.textLength);
            switch (v.kind) {
            case Workbook::Number:
                spool_.put<double>(v.number);
                break;
            case Workbook::DateTime:
                spool_.put<lxw_datetime>(v.when);
                break;
            case Workbook::Text:
                spool_.putUtf8(c.cell.text);
                break;
            }
            // What a sheet written row by row must know before its first row:
            // each column's width and the range its cells take.
            EdgeUse &use = uses_[edge];
            use.width = std::max(use.width, v.textLength);
            if (rows_ < qint64(XlsxStream::kRows) && (v.kind != Workbook::Text || keptText(c.cell.text))) {
                use.firstRow = std::min(use.firstRow, rows_);
                use.lastRow = std::max(use.lastRow, rows_);
            }
        }
        ++rows_;
    }
    void write(const QString &path)
    {
        // Each edge's column: its rank among all the edges.
        std::vector<qint64> sorted = edges_;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> columns;
        columns.reserve(edges_.size());
        for (const qint64 e : edges_)
            columns.push_back(int(std::lower_bound(sorted.begin(), sorted.end(), e) - sorted.begin()));

        spool_.rewind();
        if (rows_ > kXlsxRowsInMemory) {
            writeRowByRow(path, columns);
            return;
        }
        Workbook wb(path);
        for (qint64 r = 0; r < rows_; ++r) {
            const auto n = spool_.get<quint32>();
            for (quint32 i = 0; i < n; ++i) {
                const int column = columns[spool_.get<quint32>()];
                Workbook::Value v;
                v.numFormat = &formatTexts_[spool_.get<quint32>()];
                const auto kindBold = spool_.get<quint8>();
                v.kind = Workbook::Kind(kindBold & 0x7f);
                v.bold = (kindBold & 0x80) != 0;
                v.textLength = spool_.get<qint32>();
                switch (v.kind) {
                case Workbook::Number:
                    v.number = spool_.get<double>();
                    break;
                case Workbook::DateTime:
                    v.when = spool_.get<lxw_datetime>();
                    break;
                case Workbook::Text:
                    v.text = spool_.getUtf8();
                    break;
                }
                wb.write(lxw_row_t(r), column, v);
            }
        }
        wb.close();
    }

private:
    struct Format {
        QString text;                    // the template's
        const std::string *numFormat;    // the spreadsheet's
        quint32 id;
    };
    // A report has few formats and few edges: each is found among those seen
    // so far, in the order they came.
    const Format &formatOf(const QString &text)
    {
        for (const Format &f : formats_)
            if (f.text == text)
                return f;
        const std::string &numFormat = numberFormats_.of(text);
        auto it = formatIds_.find(numFormat);
        if (it == formatIds_.end()) {
            it = formatIds_.emplace(numFormat, quint32(formatTexts_.size())).first;
            formatTexts_.push_back(numFormat);
        }
        formats_.push_back({text, &formatTexts_[it->second], it->second});
        return formats_.back();
    }
    quint32 edgeId(qint64 edge)
    {
        for (size_t i = 0; i < edges_.size(); ++i)
            if (edges_[i] == edge)
                return quint32(i);
        edges_.push_back(edge);
        uses_.emplace_back();
        return quint32(edges_.size() - 1);
    }

    // The rows as the program's own writer writes a long workbook.
    void writeRowByRow(const QString &path, const std::vector<int> &columns)
    {
        XlsxStream sheet(path);
        bool used = false;
        qint64 firstRow = 0, lastRow = 0;
        int firstColumn = 0, lastColumn = 0;
        std::vector<int> widths(edges_.size(), -1);
        for (size_t e = 0; e < edges_.size(); ++e) {
            const EdgeUse &use = uses_[e];
            widths[size_t(columns[e])] = use.width;
            if (use.firstRow > use.lastRow || columns[e] >= int(XlsxStream::kColumns))
                continue;
            if (!used) {
                firstRow = use.firstRow, lastRow = use.lastRow;
                firstColumn = lastColumn = columns[e];
                used = true;
            }
            firstRow = std::min(firstRow, use.firstRow);
            lastRow = std::max(lastRow, use.lastRow);
            firstColumn = std::min(firstColumn, columns[e]);
            lastColumn = std::max(lastColumn, columns[e]);
        }
        for (int &w : widths)
            if (w >= 0)
                w = std::min(60, std::max(8, w + 2));
        sheet.begin(used, std::uint32_t(firstRow), std::uint32_t(firstColumn), std::uint32_t(lastRow),
                    std::uint32_t(lastColumn), widths);

        // A cell format of the writer's for each number format and weight.
        std::vector<int> styles(formatTexts_.size() * 2, -2);
        std::vector<XlsxStream::Cell> cells;
        std::vector<size_t> textAt;   // where each text cell's text is in `texts`
        std::string texts;
        for (qint64 r = 0; r < rows_; ++r) {
            const auto n = spool_.get<quint32>();
            cells.clear();
            textAt.clear();
            texts.clear();
            for (quint32 i = 0; i < n; ++i) {
                XlsxStream::Cell c;
                c.column = std::uint32_t(columns[spool_.get<quint32>()]);
                const auto format = spool_.get<quint32>();
                const auto kindBold = spool_.get<quint8>();
                const bool bold = (kindBold & 0x80) != 0;
                int &style = styles[size_t(format) * 2 + (bold ? 1 : 0)];
                if (style == -2)
                    style = sheet.style(formatTexts_[format], bold);
                c.style = style;
                (void)spool_.get<qint32>();   // the width, already counted
                switch (Workbook::Kind(kindBold & 0x7f)) {
                case Workbook::Number:
                    c.number = spool_.get<double>();
                    break;
                case Workbook::DateTime: {
                    const auto d = spool_.get<lxw_datetime>();
                    c.number = XlsxStream::dayNumber(d.year, d.month, d.day, d.hour, d.min, d.sec);
                    break;
                }
                case Workbook::Text: {
                    // The spool's view lasts until its next read: the row's
                    // texts are kept until the row is written.
                    c.kind = XlsxStream::Cell::Text;
                    const char *t = spool_.getUtf8();
                    c.size = std::strlen(t);
                    textAt.push_back(texts.size());
                    texts.append(t, c.size);
                    break;
                }
                }
                cells.push_back(c);
            }
            size_t t = 0;
            for (XlsxStream::Cell &c : cells)
                if (c.kind == XlsxStream::Cell::Text)
                    c.utf8 = texts.data() + textAt[t++];
            sheet.row(std::uint32_t(std::min<qint64>(r, XlsxStream::kRows)), cells);
        }
        sheet.finish();
    }

    // Whether the sheet keeps a text: not empty, and no more characters
    // than a cell holds (a pair of surrogates is one). The writers take a
    // text as far as a NUL in it.
    static bool keptText(QStringView text)
    {
        text = text.left(text.indexOf(QChar(0)));
        if (text.isEmpty())
            return false;
        if (size_t(text.size()) <= XlsxStream::kTextChars)
            return true;
        size_t chars = size_t(text.size());
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
                --chars;
                ++i;
            }
        return chars <= XlsxStream::kTextChars;
    }

    struct EdgeUse {
        int width = -1;   // of the longest text
        qint64 firstRow = std::numeric_limits<qint64>::max(), lastRow = -1;   // of the cells the sheet keeps
    };

    Spool spool_;
    std::vector<qint64> edges_;   // in the order the rows brought them
    std::deque<EdgeUse> uses_;    // by edge
    NumberFormats numberFormats_;
    std::map<std::string, quint32> formatIds_;
    std::deque<std::string> formatTexts_;
    std::deque<Format> formats_;
    qint64 rows_ = 0;
};

// A page the program's own writer cannot draw: the export starts again with
// Qt's writer.
struct OwnPdfRefused {};

// Pages go to the program's own PDF writer as they are laid out; the texts
// that print the page count wait in it until the count is known.
class OwnPdfSink : public LayoutSink {
public:
    OwnPdfSink(QIODevice &device, const QString &path) : device_(device), path_(path) {}
    void start(double width, double height) { writer_.emplace(device_, path_, width, height); }
    bool wantsRows() const override { return false; }
    void page(Page &&page) override
    {
        if (!PdfWriter::canWrite(page))
            throw OwnPdfRefused();
        writer_->page(page);
    }
    void finish(int pageCount) { writer_->finish(pageCount); }

private:
    QIODevice &device_;
    QString path_;
    std::optional<PdfWriter> writer_;
};

// Pages go to Qt's PDF writer as they are laid out; when they print the page
// count, they wait in a temporary file until the count is known.
class PdfSink : public LayoutSink {
public:
    explicit PdfSink(QIODevice &device) : device_(device) {}
    void start(double width, double height, bool landscape, bool holdPages, const QString &path)
    {
        keepPdfBuffers();
        writer_.emplace(&device_);
        writer_->setResolution(300);
        writer_->setCreator(QStringLiteral("Orlanbrooke"));
        printer_.emplace(*writer_, width, height, landscape);
        if (holdPages)
            spool_.emplace(path);
    }
    bool wantsRows() const override { return false; }
    void page(Page &&page) override
    {
        if (!spool_) {
            printer_->print(page);
            return;
        }
        ++held_;
        spool_->put<quint32>(quint32(page.elements.size()));
        for (const Element &e : page.elements) {
            spool_->put<quint8>(quint8(e.kind));
            spool_->put<double>(e.rect.x());
            spool_->put<double>(e.rect.y());
            spool_->put<double>(e.rect.width());
            spool_->put<double>(e.rect.height());
            spool_->put<double>(e.penWidth);
            if (e.kind != Element::Text)
                continue;
            spool_->put<quint32>(quint32(styleOf(e)));
            spool_->put<quint32>(quint32(e.text.size()));
            spool_->put(e.text.constData(), e.text.size() * qsizetype(sizeof(QChar)));
        }
    }
    void finish(int pageCount)
    {
        if (spool_) {
            spool_->rewind();
            for (int p = 0; p < held_; ++p) {
                Page page;
                const auto n = spool_->get<quint32>();
                page.elements.resize(n);
                for (Element &e : page.elements) {
                    e.kind = Element::Kind(spool_->get<quint8>());
                    const double x = spool_->get<double>(), y = spool_->get<double>();
                    const double w = spool_->get<double>(), h = spool_->get<double>();
                    e.rect = QRectF(x, y, w, h);
                    e.penWidth = spool_->get<double>();
                    if (e.kind != Element::Text)
                        continue;
                    e.setTextStyle(styles_[spool_->get<quint32>()]);
                    e.text.resize(qsizetype(spool_->get<quint32>()));
                    spool_->get(e.text.data(), e.text.size() * qsizetype(sizeof(QChar)));
                }
                setPageCount(page, pageCount);
                printer_->print(page);
            }
        }
        printer_->end();
    }

private:
    size_t styleOf(const Element &e)
    {
        for (size_t i = 0; i < styles_.size(); ++i) {
            const Element &s = styles_[i];
            if (s.pointSize == e.pointSize && s.bold == e.bold && s.italic == e.italic && s.align == e.align &&
                s.wrap == e.wrap && s.family == e.family)
                return i;
        }
        Element s;
        s.setTextStyle(e);
        styles_.push_back(s);
        return styles_.size() - 1;
    }

    QIODevice &device_;
    std::optional<QPdfWriter> writer_;
    std::optional<PagePrinter> printer_;
    std::optional<Spool> spool_;
    std::vector<Element> styles_;
    int held_ = 0;
};

} // namespace

void exportPdf(const Report &report, db::Connection &cn, const QString &path)
{
    try {
        FileWriter file(path);
        OwnPdfSink sink(file.device(), path);
        Layout layout(report, cn, sink);
        sink.start(layout.pageWidth(), layout.pageHeight());
        layout.run();
        sink.finish(layout.pageCount());
        file.commit();
        return;
    } catch (const OwnPdfRefused &) {
        // Laid out again for Qt's writer, which draws any character.
    }
    FileWriter file(path);
    PdfSink sink(file.device());
    Layout layout(report, cn, sink);
    sink.start(layout.pageWidth(), layout.pageHeight(), layout.landscape(), layout.printsPageCount(), path);
    layout.run();
    sink.finish(layout.pageCount());
    file.commit();
}

void exportCsv(const Report &report, db::Connection &cn, const QString &path)
{
    CsvSink sink(path);
    Layout(report, cn, sink).run();
    sink.write(path);
}

void exportXlsx(const Report &report, db::Connection &cn, const QString &path)
{
    XlsxSink sink(path);
    Layout(report, cn, sink).run();
    sink.write(path);
}

void exportReport(const Report &report, db::Connection &cn, const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        exportPdf(report, cn, path);
    else if (suffix == u"csv")
        exportCsv(report, cn, path);
    else if (suffix == u"xlsx")
        exportXlsx(report, cn, path);
    else if (suffix == u"txt")
        exportText(report.render(cn), path);
    else
        fileError(path, QStringLiteral("the kind of file is not known"));
}

} // namespace orl::report
