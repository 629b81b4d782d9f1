#pragma once
// Exports of a rendered report (PDF, spreadsheet, CSV, text) and the CSV file
// of a query's rows. Every file goes through FileWriter: it is written whole
// under its name or not at all, and a failure is a refusal "Unable to write
// the file <name>: <reason>." (the window says so and stays open).
#include "platform/db/Recordset.h"
#include "platform/report/Render.h"

namespace orl::db { class Connection; }

#include <QLocale>
#include <QString>
#include <memory>

class QFileDevice;
class QIODevice;

namespace orl::report {

// A file written whole or not at all: the bytes go to a file beside the
// chosen one, which takes the chosen name only when every write, the flush,
// the sync to the disk and the close succeeded. Where no file can be made beside it (a folder the
// user may not create files in), or the name is a device or a pipe rather
// than a file, that itself is written, and the flush and the close still
// checked. Dropped uncommitted, a replaced file stays as it was.
class FileWriter {
public:
    explicit FileWriter(const QString &path);
    ~FileWriter();
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    void write(const char *data, qsizetype n);
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }
    // For writers that take a device (the PDF writers); commit() still
    // checks what they wrote.
    QIODevice &device();
    void commit();

private:
    void discard();
    [[noreturn]] void fail(const QString &why);

    QString path_;
    QString target_;   // the file renamed over; empty when written in place
    QString temp_;     // the file written beside it until the rename
    std::unique_ptr<QFileDevice> file_;
};

// The refusal of a file that could not be written.
[[noreturn]] void fileNotWritten(const QString &path, const QString &why);

// A text field as a spreadsheet must read it: one that begins with =, +, -,
// @, a tab or a carriage return would be taken for a formula, so it gets a
// leading apostrophe. Numbers are not passed through here.
QString spreadsheetText(const QString &text);
// The same for a value whose type is not known (a grid's cell, a line of a
// page): one that reads whole as a number ("-3", "+1,234.50") stays as it is.
QString spreadsheetCell(const QString &text);

// By the program's own PDF writer when it can draw every page, else by Qt's.
void exportPdf(const Document &doc, const QString &path);
// An .xlsx workbook: one sheet, one row per printed band, numbers, amounts and
// dates as typed cells with their formats.
void exportXlsx(const Document &doc, const QString &path);
// The export rows as CSV (RFC 4180), UTF-8 after a byte-order mark, CR LF
// after every line; text cells as spreadsheetText gives them.
void exportCsv(const Document &doc, const QString &path);
// The pages' text, UTF-8 after a byte-order mark, CR LF line ends, a form
// feed between pages; a line a spreadsheet would take for a formula starts
// with an apostrophe.
void exportText(const Document &doc, const QString &path);

// The same files laid out straight from a report as its rows are read (the
// template's parameters filled in first): nothing of the rows is kept but
// what the groups, totals, page numbers and columns need. The file is
// written when the layout is done, so a failure leaves it as it was. A PDF
// is written page by page by the program's own writer (PdfWriter.h), its
// texts that print the page count at the end; a report with a text that
// writer cannot draw is laid out again for Qt's. A workbook of more than
// `kXlsxRowsInMemory` rows is written row by row (its texts inline rather
// than shared).
void exportPdf(const Report &report, db::Connection &cn, const QString &path);
void exportCsv(const Report &report, db::Connection &cn, const QString &path);
void exportXlsx(const Report &report, db::Connection &cn, const QString &path);
// By the file's suffix: .pdf, .csv, .xlsx or .txt.
void exportReport(const Report &report, db::Connection &cn, const QString &path);
inline constexpr int kXlsxRowsInMemory = 5000;

// A field quoted as RFC 4180 asks: between double quotes with inner quotes
// doubled.
QString csvQuoted(const QString &text);
// Quoted only when it must be (a comma, a double quote, CR or LF inside).
QString csvField(const QString &text);

// The rows of a query as the viewer's "Export to CSV" writes them: a header
// of the quoted column names; NULL empty; variable-length text quoted; other
// values bare in their plain form (dates in the general date form, bits as
// True/False) unless they hold a comma, quote or line break; text as
// spreadsheetText gives it; CR LF after every line; UTF-8 after a byte-order
// mark.
QByteArray recordsetCsv(const db::Recordset &rs, const QLocale &locale);
// Writes bytes to a file through FileWriter, replacing what it held.
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace orl::report
