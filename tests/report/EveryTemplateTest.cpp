// Every template the program ships, laid out on rows that carry the widest
// values a year of a hospital's books can hold in every column it prints:
// each renders, and no amount, count, date in figures, TIN or document
// number is cut short on the page.
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace orltest_EveryTemplateTest {

// What a column is printed as; a later kind in this order wins over an
// earlier one when templates print the same name differently.
enum class Kind { Text, Date, Number, Money };

// The widest value of each kind. An amount: the largest a document may
// carry, negative; two rows of it make every total twice as wide. Document
// numbers in their printed form of a busy month.
QString widest(const QString &column, Kind kind)
{
    switch (kind) {
    case Kind::Money:
        return QStringLiteral("-9999999999999900");
    case Kind::Number:
        return QStringLiteral("-999999999.99");
    case Kind::Date:
        return QStringLiteral("'2026-12-31 23:59:59'");
    case Kind::Text:
        break;
    }
    static const std::map<QString, const char *> numbers = {
        {QStringLiteral("voucher"), "AP-202512-00012"},      {QStringLiteral("printvoucher"), "AP-202512-00012"},
        {QStringLiteral("displayvoucher"), "AP-202512-00012"}, {QStringLiteral("apvoucher"), "AP-202512-00012"},
        {QStringLiteral("cvno"), "CV-202512-00012"},         {QStringLiteral("printcvno"), "CV-202512-00012"},
        {QStringLiteral("displaycv"), "CV-202512-00012"},    {QStringLiteral("tin"), "247-516-492-000"},
        {QStringLiteral("doctortin"), "247-516-492-000"},    {QStringLiteral("checkno"), "0001234567"},
    };
    const auto it = numbers.find(column.toLower());
    return QStringLiteral("'%1'").arg(QString::fromLatin1(it == numbers.end() ? "Text" : it->second));
}

// The document numbers the rows carry, which must print whole too.
const QStringList &documentNumbers()
{
    static const QStringList n{QStringLiteral("AP-202512-00012"), QStringLiteral("CV-202512-00012")};
    return n;
}

Kind kindOf(const QString &format)
{
    if (format == u"money")
        return Kind::Money;
    if (format.startsWith(u"number") || format == u"integer")
        return Kind::Number;
    if (format.startsWith(u"date") || format.startsWith(u"datetime"))
        return Kind::Date;
    return Kind::Text;
}

// Every column any template reads, with the kind it is printed as.
void collect(const QJsonValue &v, std::map<QString, std::pair<QString, Kind>> &columns)
{
    static const QRegularExpression segment(QStringLiteral("\\{([^}?:][^}:]*)(?::([^}]*))?\\}"));
    auto note = [&](const QString &name, Kind kind) {
        if (name.isEmpty() || name == u"page" || name == u"pages" || name == u"count" || name.startsWith(u"summary."))
            return;
        auto &entry = columns[name.toLower()];
        if (entry.first.isEmpty())
            entry.first = name;
        entry.second = std::max(entry.second, kind);
    };
    auto texts = [&](const QString &text) {
        for (auto m = segment.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            note(match.captured(1), kindOf(match.captured(2)));
        }
    };
    if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            collect(e, columns);
        return;
    }
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    if (o.contains(QStringLiteral("field")))
        note(o.value(QStringLiteral("field")).toString(), kindOf(o.value(QStringLiteral("format")).toString()));
    for (const char *key : {"text", "tree"})
        texts(o.value(QString::fromLatin1(key)).toString());
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != u"source")
            collect(it.value(), columns);
}

// Puts the one source of wide rows in place of every source of a template
// and of its sub-reports.
QJsonValue withSource(const QJsonValue &v, const QJsonObject &source)
{
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue &e : v.toArray())
            out.append(withSource(e, source));
        return out;
    }
    if (!v.isObject())
        return v;
    QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        it.value() = it.key() == u"source" ? QJsonValue(source) : withSource(it.value(), source);
    return o;
}

bool figures(const QString &text)
{
    static const QRegularExpression f(QStringLiteral("^[-+0-9 ,./()%'\\x{00A0}\\x{202F}]*[0-9][-+0-9 ,./()%'\\x{00A0}\\x{202F}]*$"));
    return f.match(text).hasMatch();
}

// The texts of the page wider than their box (the painter would cut them).
QStringList cutTexts(const orl::report::Document &doc)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(11811);   // 300 dots an inch
    device.setDotsPerMeterY(11811);
    QStringList cut;
    for (const orl::report::Page &page : doc.pages)
        for (const orl::report::Element &e : page.elements) {
            if (e.kind != orl::report::Element::Text || e.wrap || e.text.isEmpty())
                continue;
            QFont f(e.family);
            f.setPointSizeF(e.pointSize);
            f.setBold(e.bold);
            f.setItalic(e.italic);
            const double mm = QFontMetricsF(f, &device).horizontalAdvance(e.text) / 300.0 * 25.4;
            if (mm > e.rect.width() + 0.01)
                cut << e.text;
        }
    return cut;
}

QStringList shippedTemplates()
{
    return QDir(QStringLiteral(ORL_SOURCE_DIR "/reports")).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
}

// The shipped templates copied once for the suite, each source replaced by
// the two rows of widest values, over one set of books.
class EveryTemplate : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite()
    {
        db_ = new orltest::TestDb;
        folder_ = new QTemporaryDir;
        const QDir shipped(QStringLiteral(ORL_SOURCE_DIR "/reports"));
        std::map<QString, QJsonObject> templates;
        std::map<QString, std::pair<QString, Kind>> columns;
        for (const QString &file : shippedTemplates()) {
            QFile in(shipped.filePath(file));
            if (!in.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject json = QJsonDocument::fromJson(in.readAll()).object();
            templates[file] = json;
            collect(json, columns);
        }
        // Two rows alike: one group, and totals of two rows.
        QStringList values;
        for (const auto &[lower, column] : columns)
            values << widest(column.first, column.second) + QStringLiteral(" AS \"") + column.first + u'"';
        const QString row = QStringLiteral("SELECT ") + values.join(QStringLiteral(", "));
        const QJsonObject source{{QStringLiteral("query"), row + QStringLiteral(" UNION ALL ") + row},
                                 {QStringLiteral("bind"), QJsonArray()}};
        for (const auto &[file, json] : templates) {
            QFile out(folder_->filePath(file));
            if (out.open(QIODevice::WriteOnly))
                out.write(QJsonDocument(withSource(json, source).toObject()).toJson());
        }
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        delete db_;
        folder_ = nullptr;
        db_ = nullptr;
    }
    static orltest::TestDb *db_;
    static QTemporaryDir *folder_;
};

orltest::TestDb *EveryTemplate::db_ = nullptr;
QTemporaryDir *EveryTemplate::folder_ = nullptr;

TEST_P(EveryTemplate, RendersTheWidestRowsWithNoFigureOrDocumentNumberCut)
{
    const QString file = GetParam();
    ASSERT_TRUE(folder_->isValid());
    ASSERT_TRUE(QFile::exists(folder_->filePath(file)));
    orl::report::Document doc;
    try {
        doc = orl::report::Report::open(folder_->filePath(file), {folder_->path()})->render(db_->cn());
    } catch (const std::exception &e) {
        FAIL() << "does not render: " << e.what();
    }
    EXPECT_GT(doc.pageCount(), 0);
    QStringList cut;
    for (const QString &text : cutTexts(doc))
        if (figures(text) || std::any_of(documentNumbers().begin(), documentNumbers().end(),
                                         [&](const QString &n) { return text.contains(n); }))
            cut << text;
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join(QStringLiteral(" | ")).toStdString();
}

TEST(EveryTemplateShipped, TheShippedFolderIsRead)
{
    EXPECT_GT(shippedTemplates().size(), 200);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryTemplate, ::testing::ValuesIn(shippedTemplates()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             QString name = info.param;
                             name.chop(4);
                             for (QChar &c : name)
                                 if (!c.isLetterOrNumber() || c.unicode() > 127)
                                     c = u'_';
                             return name.toStdString();
                         });

} // namespace orltest_EveryTemplateTest
