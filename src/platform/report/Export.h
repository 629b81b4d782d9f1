#pragma once
// Exports of a rendered report (PDF, spreadsheet, CSV, text) and the CSV file
// of a query's rows. Every writer throws AppError when the file cannot be
// written; a file is written whole or the error says how far it got.
#include "platform/db/Recordset.h"
#include "platform/report/Render.h"

namespace orl::db { class Connection; }

#include <QLocale>
#include <QString>

namespace orl::report {

// By the program's own PDF writer when it can draw every page, else by Qt's.
void exportPdf(const Document &doc, const QString &path);
// An .xlsx workbook: one sheet, one row per printed band, numbers, amounts and
// dates as typed cells with their formats.
void exportXlsx(const Document &doc, const QString &path);
// The export rows as CSV (RFC 4180), Windows-1252, CR LF after every line.
void exportCsv(const Document &doc, const QString &path);
// The pages' text, Windows-1252, CR LF line ends, a form feed between pages.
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
// True/False) unless they hold a comma, quote or line break; CR LF after
// every line; Windows-1252.
QByteArray recordsetCsv(const db::Recordset &rs, const QLocale &locale);
// Writes bytes to a file, creating it or emptying it first.
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace orl::report
