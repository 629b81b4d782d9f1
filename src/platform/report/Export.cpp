#include "platform/report/Export.h"
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QPdfWriter>
#include <xlsxwriter.h>

#include <map>

namespace orl::report {

namespace {
[[noreturn]] void fileError(const QString &path, const QString &why)
{
    throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"),
                   QStringLiteral("Unable to write the file %1: %2").arg(path, why));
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
        return excelDatePattern(format.section(u':', 1));
    return {};
}
} // namespace

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fileError(path, f.errorString());
    if (f.write(bytes) != bytes.size())
        fileError(path, f.errorString());
    f.close();
}

void exportPdf(const Document &doc, const QString &path)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fileError(path, probe.errorString());
    }
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Orlanbrooke"));
    doc.print(writer);
}

void exportXlsx(const Document &doc, const QString &path)
{
    lxw_workbook *wb = workbook_new(path.toLocal8Bit().constData());
    if (!wb)
        fileError(path, QStringLiteral("the workbook cannot be created"));
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Report");
    std::map<std::pair<std::string, bool>, lxw_format *> formats;
    auto formatFor = [&](const std::string &numFormat, bool bold) -> lxw_format * {
        if (numFormat.empty() && !bold)
            return nullptr;
        auto &f = formats[{numFormat, bold}];
        if (!f) {
            f = workbook_add_format(wb);
            if (!numFormat.empty())
                format_set_num_format(f, numFormat.c_str());
            if (bold)
                format_set_bold(f);
        }
        return f;
    };
    std::map<int, int> widths;
    for (size_t r = 0; r < doc.rows.size(); ++r) {
        for (const Cell &c : doc.rows[r]) {
            const auto row = lxw_row_t(r);
            const auto col = lxw_col_t(c.column);
            widths[c.column] = std::max(widths[c.column], int(c.text.size()));
            lxw_format *fmt = formatFor(excelNumberFormat(c.format), c.bold);
            const QVariant &v = c.value;
            if (v.userType() == qMetaTypeId<Money>()) {
                // The cell is the spreadsheet's own number: the amount is
                // shown, not computed with.
                worksheet_write_number(ws, row, col, v.value<Money>().toDouble(), fmt);
            } else if (v.typeId() == QMetaType::Double) {
                worksheet_write_number(ws, row, col, v.toDouble(), fmt);
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(),
                               dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(ws, row, col, &d, fmt);
            } else if (!c.text.isEmpty()) {
                worksheet_write_string(ws, row, col, c.text.toUtf8().constData(), fmt);
            }
        }
    }
    for (const auto &[col, w] : widths)
        worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), std::min(60, std::max(8, w + 2)), nullptr);
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        fileError(path, QString::fromUtf8(lxw_strerror(err)));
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

void exportCsv(const Document &doc, const QString &path)
{
    QString out;
    for (const auto &row : doc.rows) {
        QStringList fields;
        int col = 0;
        for (const Cell &c : row) {
            while (col < c.column) {
                fields << QString();
                ++col;
            }
            fields << csvField(c.text);
            ++col;
        }
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    writeFile(path, toWindows1252(out));
}

void exportText(const Document &doc, const QString &path)
{
    QString t = doc.text();
    t.replace(u'\n', QStringLiteral("\r\n"));
    writeFile(path, toWindows1252(t + QStringLiteral("\r\n")));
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
                fields << csvQuoted(v.toString());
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
            } else
                text = f.toString();
            fields << csvField(text);
        }
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return toWindows1252(out);
}

} // namespace orl::report
