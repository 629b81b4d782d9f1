#pragma once
// Exports of a rendered report (PDF, spreadsheet, CSV, text) and the CSV file
// of a query's rows. Every writer throws AppError when the file cannot be
// written; a file is written whole or the error says how far it got.
#include "platform/db/Recordset.h"
#include "platform/report/Render.h"

#include <QLocale>
#include <QString>

namespace orl::report {

void exportPdf(const Document &doc, const QString &path);
// An .xlsx workbook: one sheet, one row per printed band, numbers, amounts and
// dates as typed cells with their formats.
void exportXlsx(const Document &doc, const QString &path);
// The export rows as CSV (RFC 4180), Windows-1252, CR LF after every line.
void exportCsv(const Document &doc, const QString &path);
// The pages' text, Windows-1252, CR LF line ends, a form feed between pages.
void exportText(const Document &doc, const QString &path);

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
