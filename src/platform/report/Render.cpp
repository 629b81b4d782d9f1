/*
 * Turns a report definition and the rows of its source into pages of positioned elements, export
 * rows and a group tree, and paints finished pages through Qt. Compiler settles the templates once
 * into CompiledReport structures; Engine keeps the page state, and a Run pulls the rows of one
 * report through it, with a nested Run for a sub-report each time its band is placed. Bands go
 * through placeBand(), which decides page breaks, and emitBand(), which hands elements and cells
 * to the LayoutSink. Page counts and export columns are known only at the end, so
 * DocumentSink::finish() must follow the layout. ElementPainter draws the elements, keeping fonts
 * and shaped texts between them.
 */
#include "platform/report/Render.h"
#include "platform/report/FontMeasure.h"
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/db/CallText.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlDialect.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace orl::report {

// The mark that stands for the page count until it is known. It begins and ends with character 1,
// so a search for that one character tells cheaply whether a text may hold it.
const QString &pageCountPlaceholder()
{
    static const QString text = QStringLiteral("\x01PAGES\x01");
    return text;
}

// Puts the known count into the texts of one page, in place. Most texts are passed over by the
// test for character 1, without a search for the whole mark.
void setPageCount(Page &page, int count)
{
    const QString n = QString::number(count);
    for (Element &e : page.elements)
        if (e.text.contains(QChar(1)))
            e.text.replace(pageCountPlaceholder(), n);
}

namespace {

// Raises a report error with the text given. It never returns, and the switch in Engine::text()
// relies on that: its Fail case has no break.
[[noreturn]] void fail(const QString &text)
{
    throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"), text);
}

// ---- The compiled template ---------------------------------------------------

struct CompiledReport;

// One piece of a text cut at its {tokens}. Fail carries an error found while compiling that is
// raised only when the text is printed, so a faulty text in a band that never prints stops
// nothing.
struct Segment {
    enum Kind { Literal, Field, PageNumber, PageCount, Count, Fail } kind = Literal;
    QString text;            // Literal: the text; Fail: the error
    QString field;           // Field: the column
    int slot = -1;           // Field: the column's slot in its report
    ValueFormat format;
    qint64 firstPage = 1;    // PageNumber: the number the first page prints
};

// A template object with its JSON already read, so that placing a band parses nothing. `kind` says
// what is drawn, `value` where the text comes from; the members after `value` count only for the
// source their notes name.
struct Object {
    ObjectKind kind = ObjectKind::Text;
    enum Value { TextValue, FieldValue, SumValue } value = TextValue;
    QRectF rect;             // in the band
    double penWidth = 0.2;
    QString family;
    double pointSize = 9;
    bool bold = false, italic = false, wrap = false;
    int align = 0;
    ValueFormat format;
    QString field;           // field and sum
    int slot = -1;           // field
    // Index into the sums of the report that owns the object. Under a scope of another report it
    // means nothing, and sum() looks the sum up by field and type instead.
    int sumKey = -1;         // sum
    bool sumOfMoney = false;
    std::vector<Segment> segments;   // text
    // A text that is one number parameter under a number format (a total
    // passed in): its typed value, so that a file takes it as a number.
    QVariant typedText;
    // Such a text makes no export cell, since the count is not known when the rows are handed out.
    bool showsPageCount = false;
    // The object's y rounded to half a millimetre, so that objects set slightly apart share a line
    // and can be compared for equality.
    double exportY = 0;      // the line of the band its cell belongs to
    // Borrowed: the CompiledSet owns the compiled sub-report and must outlive this pointer.
    const CompiledReport *sub = nullptr;
};

// A section with its objects compiled. The two flags at the end are worked out from the objects,
// so that the layout can skip reading rows ahead and sorting cells by line where neither is
// needed.
struct Band {
    SectionKind kind = SectionKind::Detail;
    int group = 0;
    double height = 0;
    bool newPageAfter = false;
    std::vector<Object> objects;
    bool needsRange = false;   // sums or counts over the rows of its scope
    bool oneExportLine = true;  // its cells all belong to one line: one export row
};

// What a total is kept under. One field summed both as money and as a plain number has two keys,
// as the two are added up in different types.
struct SumKey {
    QString field;
    int slot = -1;
    bool money = false;
};

// A report made ready to run. The lists of Band pointers point into `bands`, so that vector must
// not change once they are filled; the group lists are indexed by level, 0 being the outermost.
struct CompiledReport {
    const Report *report = nullptr;
    std::vector<Band> bands;
    std::vector<const Band *> reportHeaders, details, reportFooters, pageHeaders, pageFooters;
    std::vector<std::vector<const Band *>> groupHeaders, groupFooters;
    std::vector<QString> groupFields;
    std::vector<std::vector<Segment>> groupTree;
    std::vector<QString> fieldNames;       // the columns its objects read, by name
    std::vector<bool> dateFields;      // ... read as dates
    std::vector<SumKey> sums;
    bool headerNeedsRange = false;
    std::vector<bool> groupNeedsRange;

    // Gives the slot of a field, adding it at first sight. The date mark is only ever set, never
    // cleared: a field read as a date by one object and as text by another has its date reading
    // kept with the row.
    int slotOf(const QString &name, bool date)
    {
        for (size_t i = 0; i < fieldNames.size(); ++i)
            if (fieldNames[i] == name) {
                dateFields[i] = dateFields[i] || date;
                return int(i);
            }
        fieldNames.push_back(name);
        dateFields.push_back(date);
        return int(fieldNames.size()) - 1;
    }
    // Finds or adds a total. A Run sizes its totals by `sums` when it begins, so nothing may be
    // added after that.
    int sumOf(const QString &name, bool money)
    {
        for (size_t i = 0; i < sums.size(); ++i)
            if (sums[i].field == name && sums[i].money == money)
                return int(i);
        sums.push_back({name, slotOf(name, false), money});
        return int(sums.size()) - 1;
    }
    // As sumOf(), but adds nothing: -1 when the report keeps no such total.
    int findSum(const QString &name, bool money) const
    {
        for (size_t i = 0; i < sums.size(); ++i)
            if (sums[i].field == name && sums[i].money == money)
                return int(i);
        return -1;
    }
};

using CompiledSet = std::map<const Report *, std::unique_ptr<CompiledReport>>;

// Builds the CompiledReport of a report and of the sub-reports under it. Parameter and summary
// values are put into the texts here, so a change to them afterwards does not reach a layout
// already made.
class Compiler {
public:
    Compiler(const Report &main, CompiledSet &out) : main_(main), out_(out), locale_(reportLocale()) {}

    CompiledReport *compile(const Report &r)
    {
        // The entry is filled in before the objects are compiled, so a report met again gets the
        // same structure instead of being compiled twice. References into a std::map stay good
        // while the sub-reports add entries of their own.
        auto &slot = out_[&r];
        if (slot)
            return slot.get();
        slot = std::make_unique<CompiledReport>();
        CompiledReport &c = *slot;
        c.report = &r;
        const int g = int(r.groups().size());
        for (const Group &group : r.groups()) {
            c.groupFields.push_back(group.field);
            c.groupTree.push_back(segments(c, group.treeText));
        }
        c.bands.reserve(r.Sections().size());
        for (const Section &s : r.Sections()) {
            Band b;
            b.kind = s.kind;
            b.group = s.group;
            b.height = s.height;
            b.newPageAfter = s.newPageAfter;
            std::optional<double> lineY;   // of the band's first text or field
            for (const ReportObject &o : s.ReportObjects) {
                b.objects.push_back(object(c, o));
                const Object &obj = b.objects.back();
                if (obj.kind == ObjectKind::Text || obj.kind == ObjectKind::Field) {
                    if (!lineY)
                        lineY = obj.exportY;
                    // Compares each text or field with the first one of the band; one that stands
                    // on another line clears the flag for good. Lines, boxes and sub-reports do
                    // not count, as they make no cells here.
                    b.oneExportLine = b.oneExportLine && *lineY == obj.exportY;
                }
                if (obj.value == Object::SumValue)
                    b.needsRange = true;
                for (const Segment &seg : obj.segments)
                    if (seg.kind == Segment::Count)
                        b.needsRange = true;
            }
            // Moved only when complete; `obj` above is a reference into the band's own objects and
            // is not used past this point.
            c.bands.push_back(std::move(b));
        }
        c.groupHeaders.resize(size_t(g));
        c.groupFooters.resize(size_t(g));
        c.groupNeedsRange.assign(size_t(g), false);
        // Pointers to the bands are taken in a second pass, when `bands` has stopped growing and
        // its elements no longer move.
        for (const Band &b : c.bands) {
            switch (b.kind) {
            case SectionKind::ReportHeader:
                c.reportHeaders.push_back(&b);
                c.headerNeedsRange = c.headerNeedsRange || b.needsRange;
                break;
            case SectionKind::PageHeader: c.pageHeaders.push_back(&b); break;
            case SectionKind::GroupHeader:
                c.groupHeaders[size_t(b.group)].push_back(&b);
                // Asked of group headers only: they print before the rows they sum. A group footer
                // comes after them and uses the totals gathered on the way.
                c.groupNeedsRange[size_t(b.group)] = c.groupNeedsRange[size_t(b.group)] || b.needsRange;
                break;
            case SectionKind::Detail: c.details.push_back(&b); break;
            case SectionKind::GroupFooter: c.groupFooters[size_t(b.group)].push_back(&b); break;
            case SectionKind::PageFooter: c.pageFooters.push_back(&b); break;
            case SectionKind::ReportFooter: c.reportFooters.push_back(&b); break;
            }
        }
        return &c;
    }

private:
    // Reads one object's JSON. Sub-reports, lines and boxes leave early, with the text members at
    // their defaults.
    Object object(CompiledReport &c, const ReportObject &o)
    {
        const QJsonObject &d = o.definition;
        Object obj;
        obj.kind = o.Kind;
        // A missing width is 40 mm and a missing height 5 mm, but 0 for a line, which then runs
        // level.
        obj.rect = QRectF(d.value(QStringLiteral("x")).toDouble(), d.value(QStringLiteral("y")).toDouble(),
                          d.value(QStringLiteral("w")).toDouble(40),
                          d.value(QStringLiteral("h")).toDouble(o.Kind == ObjectKind::Line ? 0 : 5));
        obj.penWidth = d.value(QStringLiteral("width")).toDouble(0.2);
        // Rounds to halves: y = 10.2 gives round(20.4) / 2 = 10.0, and y = 10.3 gives round(20.6)
        // / 2 = 10.5.
        obj.exportY = std::round(obj.rect.y() * 2) / 2;
        if (o.Kind == ObjectKind::Subreport) {
            // Compiles the sub-report into the same set, so the Engine finds all the reports of
            // the run in one place.
            if (o.subreport)
                obj.sub = compile(*o.subreport);
            return obj;
        }
        if (o.Kind == ObjectKind::Line || o.Kind == ObjectKind::Box)
            return obj;
        const QJsonObject font = d.value(QStringLiteral("font")).toObject();
        obj.family = font.value(QStringLiteral("family")).toString(QStringLiteral("Sans Serif"));
        obj.pointSize = font.value(QStringLiteral("size")).toDouble(9);
        obj.bold = font.value(QStringLiteral("bold")).toBool();
        obj.italic = font.value(QStringLiteral("italic")).toBool();
        const QString align = d.value(QStringLiteral("align")).toString();
        // Texts are centred on the height of their box whatever the template says; an unknown or
        // missing alignment means left.
        obj.align = Qt::AlignVCenter | (align == u"right"    ? Qt::AlignRight
                                        : align == u"center" ? Qt::AlignHCenter
                                                             : Qt::AlignLeft);
        obj.wrap = d.value(QStringLiteral("wrap")).toBool();
        obj.format = ValueFormat::parse(d.value(QStringLiteral("format")).toString());
        const QString type = d.value(QStringLiteral("type")).toString();
        // Tested before the object's kind, so an object whose type is "sum" is a sum even if its
        // kind is Field.
        if (type == u"sum") {
            obj.value = Object::SumValue;
            obj.field = d.value(QStringLiteral("field")).toString();
            // The total's type follows from the print format: "money" adds up in Money, any other
            // format in double.
            obj.sumOfMoney = obj.format.text == u"money";
            obj.sumKey = c.sumOf(obj.field, obj.sumOfMoney);
        } else if (o.Kind == ObjectKind::Field) {
            obj.value = Object::FieldValue;
            obj.field = d.value(QStringLiteral("field")).toString();
            obj.slot = c.slotOf(obj.field, obj.format.isDate());
        } else {
            obj.value = Object::TextValue;
            const QString text = d.value(QStringLiteral("text")).toString();
            obj.segments = segments(c, text);
            for (const Segment &s : obj.segments)
                obj.showsPageCount = obj.showsPageCount || s.kind == Segment::PageCount;
            // Matches only when the whole text is a single parameter with a format, as in
            // "{?Total:money}". With a word before or after it, the text stays a text.
            static const QRegularExpression oneParameter(QStringLiteral("^\\{\\?([^{}:]+):([^{}]+)\\}$"));
            if (const auto m = oneParameter.match(text); m.hasMatch()) {
                const ValueFormat format = ValueFormat::parse(m.captured(2));
                const ParameterField *p = c.report->parameter(m.captured(1));
                if (p && (format.kind == ValueFormat::Amount || format.kind == ValueFormat::Number ||
                          format.kind == ValueFormat::Integer)) {
                    obj.typedText = typedValue(bindableValue(*p), format, locale_);
                    // The object takes over the parameter's format, so that the export cell gets
                    // it along with the typed value.
                    obj.format = format;
                }
            }
        }
        return obj;
    }

    // "{Field}", "{Field:format}", "{?Parameter}", "{summary.comments}",
    // "{summary.title}", "{page}", "{pages}", "{count}". What the values of
    // the parameters and the summary make is settled here, once.
    std::vector<Segment> segments(CompiledReport &c, const QString &text)
    {
        static const QRegularExpression token(QStringLiteral("\\{([^{}]+)\\}"));
        std::vector<Segment> out;
        // Joins a literal to the one before it. A text whose tokens are all settled here thus ends
        // as one segment: "Branch {?Code}" with the value 7 becomes the literal "Branch 7", which
        // Engine::text() returns without building anything.
        auto literal = [&](const QString &t) {
            if (t.isEmpty())
                return;
            if (!out.empty() && out.back().kind == Segment::Literal)
                out.back().text += t;
            else
                out.push_back({Segment::Literal, t, {}, -1, {}});
        };
        const Report &r = *c.report;
        qsizetype last = 0;
        auto it = token.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            // The plain text between the last token and this one; empty when two tokens touch.
            literal(text.mid(last, m.capturedStart() - last));
            last = m.capturedEnd();
            const QString inner = m.captured(1);
            const qsizetype colon = inner.indexOf(u':');
            const QString name = colon < 0 ? inner : inner.left(colon);
            const QString format = colon < 0 ? QString() : inner.mid(colon + 1);
            Segment s;
            if (name == u"page") {
                // "{page:?Parameter}": books printed in parts go on from the
                // page number the parameter gives (a whole number from 1).
                s.kind = Segment::PageNumber;
                // Only "{page:?Name}" names a parameter here; any other format after "page" is
                // passed over and counting starts at 1.
                const ParameterField *p = format.startsWith(u'?') ? r.parameter(format.mid(1)) : nullptr;
                if (p) {
                    const QVariant v = p->value();
                    // A Money value is brought to whole units by integer division, dropping its
                    // fraction; other values are read as whole numbers, and text that is none
                    // reads as 0.
                    const qint64 first = v.userType() == qMetaTypeId<orl::Money>()
                                             ? v.value<orl::Money>().raw() / orl::Money::kScale
                                             : v.toString().trimmed().toLongLong();
                    // Zero, negative and unreadable values leave the first page at 1.
                    if (first >= 1)
                        s.firstPage = first;
                }
            } else if (name == u"pages") {
                s.kind = Segment::PageCount;
            } else if (name == u"count") {
                s.kind = Segment::Count;
            } else if (name == u"summary.comments") {
                // Taken from the main report even when a sub-report's text is being compiled.
                literal(main_.SummaryComments);
                continue;
            } else if (name == u"summary.title") {
                literal(main_.SummaryTitle);
                continue;
            } else if (name.startsWith(u'?')) {
                const ParameterField *p = r.parameter(name.mid(1));
                if (!p) {
                    // Kept as a segment rather than thrown, so that the error comes up only if the
                    // text is printed.
                    s.kind = Segment::Fail;
                    s.text = QStringLiteral("The report %1 prints the parameter %2, which it does not declare")
                                 .arg(r.fileName(), name.mid(1));
                } else {
                    // Under a format the value is read as its type (an amount
                    // for a currency field); without one it prints as given.
                    literal(formatValue(format.isEmpty() || p->ValueType == FieldType::Date ||
                                                p->ValueType == FieldType::DateTime
                                            ? p->value()
                                            : bindableValue(*p),
                                        ValueFormat::parse(format), locale_));
                    continue;
                }
            } else {
                s.kind = Segment::Field;
                s.field = name;
                s.format = ValueFormat::parse(format);
                // Registers the column, so that the Run can bind the slot to a position once
                // instead of searching by name for each row.
                s.slot = c.slotOf(name, s.format.isDate());
            }
            // Reached only by segments that wait for the layout; tokens settled above have gone
            // into the literals and skipped this.
            out.push_back(std::move(s));
        }
        // The text after the last token, or the whole text when it holds no token.
        literal(text.mid(last));
        return out;
    }

    const Report &main_;
    CompiledSet &out_;
    QLocale locale_;
};

// ---- Rows --------------------------------------------------------------------

// The SQL and values of a report's source.
struct SourceCall {
    // Stays true for a report without a source, which then prints its fixed bands over no rows.
    bool none = true;
    QString procedure;
    QString sql;
    QVariantList values;

    // Takes the report's first source. For a procedure only its name and values are set and `sql`
    // stays empty, which tells the two kinds apart for the callers.
    explicit SourceCall(const Report &r)
    {
        if (r.sources().empty())
            return;
        none = false;
        const DataSource &s = r.sources().front();
        // The values go in the order of the source's `bind` list, which must match the order of
        // the markers in the query or the arguments of the procedure.
        for (const QString &name : s.bind)
            values << bindableValue(*r.parameter(name));
        procedure = s.procedure;
        if (!procedure.isEmpty())
            return;
        sql = s.query;
        // Puts each listed table's qualified name where the query holds its name in braces:
        // "{Orders}" becomes what qualifiedName() gives. Only names are set into the SQL text;
        // parameter values travel apart, in `values`.
        for (int t : s.tables) {
            const DatabaseTable &table = r.Tables()[size_t(t)];
            sql.replace(u'{' + table.Name + u'}', table.qualifiedName());
        }
    }
};

// The rows of a source, read forward once: a query keeps no row it has
// handed on. A procedure's rows come whole, as the connection returns them.
class RowSource {
public:
    // Leaves the source closed when the report has none; next() then reports the end at once.
    void open(const Report &r, db::Connection &cn)
    {
        const SourceCall call(r);
        if (call.none)
            return;
        rs_ = call.procedure.isEmpty() ? cn.OpenForwardOnly(call.sql, call.values)
                                       : cn.Call(call.procedure, call.values);
        open_ = true;
        width_ = rs_.FieldCount();
    }
    bool next(QVariantList &values)
    {
        // False at the end and for a report without a source, leaving `values` as it was.
        if (!open_ || rs_.eof())
            return false;
        // Clearing keeps the list's memory where nobody shares it, so a row used again is filled
        // without a new allocation.
        values.clear();
        values.reserve(width_);
        const int at = rs_.AbsolutePosition();
        for (int i = 0; i < width_; ++i)
            values.append(rs_.valueAt(at, i));
        // Moves on only after the values are taken, so columns and row cannot get out of step.
        rs_.MoveNext();
        return true;
    }
    const QStringList &columns() const { return rs_.columnNames(); }

private:
    db::Recordset rs_;
    bool open_ = false;
    int width_ = 0;
};

// Where a report's fields, sums and groups are among the columns its source
// returned.
struct Binding {
    // Made once for each Run and shared by its scopes, so a scope that outlives the Run can still
    // find its columns. A column of -1 means the source does not return that name; the error comes
    // when something needs it.
    const CompiledReport *c = nullptr;
    QStringList columns;
    std::vector<int> slotColumn, sumColumn, groupColumn;
    std::vector<int> dateIndex;   // per column: its place among the date readings of a row, or -1
    int dates = 0;

    // Compares names without regard to case and takes the first match; -1 when there is none.
    int columnByName(const QString &name) const
    {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
};
using BindingPtr = std::shared_ptr<const Binding>;

// One row with its readings, filled in as they are first asked for. Scopes share rows as const,
// hence the mutable caches, which hold nothing that `values` does not determine.
struct Row {
    QVariantList values;
    mutable std::vector<std::optional<DateReading>> dates;
    mutable std::vector<std::optional<QString>> keys;
};
using RowPtr = std::shared_ptr<const Row>;

// Running total of one SumKey. Only the member for the key's type is added to; the other stays
// zero.
struct Total {
    Money money;
    double number = 0;
};
using Totals = std::vector<Total>;

// The rows a band is evaluated against: the current row, how many rows its
// counts run over and their totals (none: the row alone).
struct Scope {
    // Null when the source gave no row; fields then print nothing, and counts and sums print zero.
    RowPtr row;
    BindingPtr bind;
    qint64 count = 0;
    // Null for a single row: a sum then takes the value of that row alone. Otherwise it is indexed
    // as the sums of the report in `bind`.
    std::shared_ptr<const Totals> totals;
};

// A text that is kept whole: figures alone, digits with their signs,
// separators and brackets (amounts, counts, days written in numbers), or one
// word holding a digit (a document or check number, a TIN, a code). Cut
// short it would read as another figure or another document.
bool keptWhole(const QString &s)
{
    // Examples: "1,234.50" is all figures and "INV-0042" one word with a digit, so both are kept;
    // "Room 12" has letters and a blank and may be cut. A text without a digit, the empty one
    // included, is not kept.
    bool digit = false, figures = true, blank = false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            digit = true;
            continue;
        }
        if (c.isSpace())
            blank = true;
        // Besides the plain signs, the no-break space, the narrow no-break space and the true
        // minus sign count as parts of a figure.
        if (!(u == u' ' || u == u',' || u == u'.' || u == u'-' || u == u'/' || u == u'(' || u == u')' ||
              u == u'+' || u == u'%' || u == u'\'' || u == 0x00A0 || u == 0x202F || u == 0x2212))
            figures = false;
    }
    return digit && (figures || !blank);
}

// Shrinks the font of such a text that is wider than its box until it fits with
// the room the painter and the PDF writer leave for shaping (surelyFits), so
// that neither elides it on any device. Measured at 300 dots an inch; the
// advances of each font are kept.
class FigureFitter {
public:
    void fit(Element &e)
    {
        // Wrapped texts break instead of being cut, and a box without width gives no measure to
        // fit to, so both are left alone.
        if (e.wrap || e.rect.width() <= 0 || !keptWhole(e.text))
            return;
        // Measured again after each change, as a font's advances do not shrink exactly with its
        // size. The limit of 40 rounds ends the search in any case.
        for (int step = 0; step < 40; ++step) {
            const Measure &m = measure(e);
            qreal sum = 0;
            for (const QChar c : e.text) {
                const char16_t u = c.unicode();
                // Characters beyond Latin-1 are taken as one font height wide, since only the
                // first 256 advances are measured.
                sum += u <= 0xFF ? m.advances[u] : m.em;
            }
            // A tenth and one font height are added to the plain sum of the advances as room for
            // shaping.
            const double needed = (sum * 1.1 + m.em) / kScale;   // millimetres
            if (needed <= e.rect.width() * 0.97)
                return;
            // Shrinks in proportion, by 3% at least so that each round gets somewhere. A 9 point
            // text needing 25 mm in a 20 mm box: 20 * 0.97 / 25 = 0.776, so 6.984 points, cut
            // below to 6.75.
            const double smaller = e.pointSize * std::min(0.97, e.rect.width() * 0.97 / needed);
            // Below one point nothing more is gained; the text keeps the last size tried.
            if (smaller < 1)
                return;
            // Rounding down to quarter points never makes the text wider again, and it keeps the
            // number of different fonts to measure small.
            e.pointSize = std::floor(smaller * 4) / 4;
        }
    }

private:
    static constexpr double kScale = 300 / 25.4;   // pixels a millimetre
    struct Measure {
        std::array<float, 256> advances{};
        qreal em = 0;
    };
    // Gives the measures of an element's font at 300 dots an inch, made at first use. The pointer
    // to the last one stays good because a std::map does not move its nodes when others are added.
    const Measure &measure(const Element &e)
    {
        // A column's figures come one after the other in the same font.
        const FontKey key = FontKey::of(e, kScale);
        if (last_ && key.pixels == lastKey_.pixels && key.bold == lastKey_.bold && key.italic == lastKey_.italic &&
            key.family == lastKey_.family)
            return *last_;
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            Measure m;
            const QFontMetricsF metrics(pixelFont(e.family, key.pixels, e.bold, e.italic));
            measureLatin1(metrics, m.advances);
            m.em = metrics.height();
            it = fonts_.emplace(key, m).first;
        }
        lastKey_ = key;
        last_ = &it->second;
        return *last_;
    }
    std::map<FontKey, Measure> fonts_;
    // Means something only while last_ is set, which measure() tests first.
    FontKey lastKey_{QString(), 0, false, false};
    const Measure *last_ = nullptr;
};

} // namespace

// ---- The layout ----------------------------------------------------------------

class Layout::Engine {
public:
    class Run;

    Engine(const Report &main, db::Connection &cn, LayoutSink &sink)
        : main_(main), cn_(cn), sink_(sink), pages_(sink.wantsPages()), rows_(sink.wantsRows()),
          values_(sink.wantsValues()),
          locale_(reportLocale())
    {
        // Compiles the main report and, through its objects, the sub-reports under it, before any
        // row is read.
        Compiler compiler(main, compiled_);
        mainCompiled_ = compiler.compile(main);
        // A page band evaluates the scope of whatever band came last, of any
        // report: its sums and counts need every scope's range.
        for (const auto &list : {mainCompiled_->pageHeaders, mainCompiled_->pageFooters})
            for (const Band *b : list) {
                rangeEverywhere_ = rangeEverywhere_ || b->needsRange;
                for (const Object &o : b->objects) {
                    // Adds the page bands' sums to each compiled report, since any of them may own
                    // the scope a page band prints from. It must be done before a Run begins, as a
                    // Run sizes its totals from these lists.
                    if (o.value == Object::SumValue)
                        for (auto &[r, c] : compiled_)
                            c->sumOf(o.field, o.sumOfMoney);
                    printsPageCount_ = printsPageCount_ || o.showsPageCount;
                }
            }
        const PageSetup &p = main_.page();
        // Known in advance, so that newPage() can hold back the room of the footers at the bottom
        // of each page.
        for (const Band *b : mainCompiled_->pageFooters)
            footerHeight_ += b->height;
        pageHeight_ = p.pageHeight();
    }
    ~Engine();

    bool advance(int rows);
    void stop();
    bool done() const { return state_ == Done; }
    int pageCount() const { return pageCount_; }
    qint64 rowsRead() const { return rowsRead_; }
    bool printsPageCount() const { return printsPageCount_; }
    qint64 countRows() const;
    const Report &main() const { return main_; }

private:
    friend class Run;
    void begin();
    void finishRun();
    // Makes sure there is a page to refer to, for a group entry that no band has opened one for.
    void ensurePage(const Scope &sc)
    {
        if (pageCount_ == 0)
            newPage(sc);
    }
    void newPage(const Scope &sc);
    void finishPage();
    void placeBand(const Band &b, const Scope &sc, double xOffset);
    void emitBand(const CompiledReport &owner, const Band &b, const Scope &sc, double xOffset, double top,
                  bool exportRow);
    QString text(const CompiledReport &owner, const std::vector<Segment> &segments, const Scope &sc);
    const QVariant *field(const CompiledReport &owner, const QString &name, int slot, const Scope &sc, int &column);
    const DateReading *reading(const Scope &sc, int column, DateReading &own) const;
    QVariant sum(const CompiledReport &owner, const Object &o, const Scope &sc) const;
    void runSubreport(const Object &o, double xOffset);

    const Report &main_;
    db::Connection &cn_;
    LayoutSink &sink_;
    // What the sink asks for, read once at the start; emitBand() leaves out the work for outputs
    // nobody takes.
    const bool pages_, rows_, values_;
    QLocale locale_;
    FigureFitter figures_;
    CompiledSet compiled_;
    CompiledReport *mainCompiled_ = nullptr;
    bool rangeEverywhere_ = false;
    bool printsPageCount_ = false;

    enum State { Fresh, Running, Done } state_ = Fresh;
    std::unique_ptr<Run> mainRun_;
    qint64 rowsRead_ = 0;

    // Pages begun, the current one included; 0 until the first band or group needs a page.
    int pageCount_ = 0;
    Page current_;
    size_t lastPageElements_ = 0;
    double pageHeight_ = 297;
    // Millimetres from the top of the page: y_ is where the next band goes, bodyBottom_ the limit
    // for bands above the page footers.
    double y_ = 0, bodyBottom_ = 0, footerHeight_ = 0;
    // A page break waits in breakPending_ until another band is placed, so a break after the last
    // band leaves no blank page behind.
    bool bodyEmpty_ = true, breakPending_ = false;
    // Index from 0 of the page the last band was placed on. Run::step() sets it to -1 to learn
    // whether a group's header placed any band.
    int lastBandPage_ = -1;
    // What the page footers print from when the page is closed. It holds the row and binding
    // alive, even those of a sub-report that has ended.
    Scope lastScope_;

    // A cell of a band with several lines, held with its line until the whole band is read and can
    // be sorted.
    struct PendingCell {
        double y;
        ExportCell cell;
    };
    std::vector<PendingCell> pending_;
    std::vector<ExportCell> rowCells_;
    DateReading ownReading_;   // a date read for one object of a band, not kept with its row
};

// One pass over a report's rows: the main report's, or a sub-report's for
// one band.
class Layout::Engine::Run {
public:
    Run(Engine &e, const CompiledReport &c, double xOffset, bool isMain)
        : e_(e), c_(c), xOffset_(xOffset), isMain_(isMain)
    {
    }

    // Opens the source, ties fields, sums and groups to its columns, and prints the report
    // headers. The first row is read ahead for them but stays queued for step().
    void begin()
    {
        source_.open(*c_.report, e_.cn_);
        auto b = std::make_shared<Binding>();
        b->c = &c_;
        b->columns = source_.columns();
        b->dateIndex.assign(size_t(b->columns.size()), -1);
        for (size_t i = 0; i < c_.fieldNames.size(); ++i) {
            const int col = b->columnByName(c_.fieldNames[i]);
            b->slotColumn.push_back(col);
            // Two fields that differ only in case bind to the same column; the test gives that
            // column one date place, shared by both.
            if (col >= 0 && c_.dateFields[i] && b->dateIndex[size_t(col)] < 0)
                b->dateIndex[size_t(col)] = b->dates++;
        }
        for (const SumKey &k : c_.sums)
            b->sumColumn.push_back(b->columnByName(k.field));
        for (const QString &g : c_.groupFields)
            b->groupColumn.push_back(b->columnByName(g));
        // Must be set before the first peek(), since read() sizes a row's date cache from it.
        bind_ = b;
        const size_t g = c_.groupFields.size();
        start_.assign(g, 0);
        // One set of totals for each group level and a last one for the whole report, so a row can
        // be added to all of them in one call.
        acc_.assign(g + 1, Totals(c_.sums.size()));

        Scope all{peek(0), bind_, 0, nullptr};
        if (c_.headerNeedsRange || e_.rangeEverywhere_) {
            // Totals in a report header need the last row first, so the whole source is read into
            // the queue here; step() then takes the rows from there.
            size_t n = 0;
            while (peek(n))
                ++n;
            all.count = qint64(n);
            all.totals = totalsOf(ahead_.begin(), ahead_.end());
        }
        for (const Band *band : c_.reportHeaders)
            e_.placeBand(*band, all, xOffset_);
    }

    // Lays out one row; false when the source has none left.
    bool step()
    {
        RowPtr cur = take();
        if (!cur)
            return false;
        const int g = int(c_.groupFields.size());
        // The outermost group level whose value changed; the number of levels when none did. With
        // groups region and city, a new city in the same region gives 1, so only the city closes
        // and opens. The loop stops at the first difference because the levels inside it start
        // anew too.
        int changed = g;
        if (index_ == 0) {
            changed = 0;
        } else {
            for (int l = 0; l < g; ++l)
                if (key(*cur, l) != key(*prev_, l)) {
                    changed = l;
                    break;
                }
            // Must come before the totals are reset and prev_ is replaced: the footers print the
            // group that has ended.
            closeLevels(changed);
        }
        for (int l = changed; l < g; ++l) {
            start_[size_t(l)] = index_;
            acc_[size_t(l)].assign(c_.sums.size(), Total());
            // Not for the very first row, which would otherwise ask for a break before anything of
            // the body is printed.
            if (c_.report->groups()[size_t(l)].newPage && index_ > 0)
                e_.breakPending_ = true;
            const Scope sc = groupScope(cur, l);
            e_.lastBandPage_ = -1;
            for (const Band *band : c_.groupHeaders[size_t(l)])
                e_.placeBand(*band, sc, xOffset_);
            // Only the main report's groups enter the tree; the runs of sub-reports would repeat
            // theirs for each band.
            if (isMain_) {
                // A group without a header band still gets an entry, pointing to the page in
                // progress.
                if (e_.lastBandPage_ < 0) {
                    e_.ensurePage(sc);
                    e_.lastBandPage_ = e_.pageCount_ - 1;
                }
                e_.sink_.group({l, e_.text(c_, c_.groupTree[size_t(l)], sc), e_.lastBandPage_});
            }
        }
        // Comes after the new groups' totals were cleared, as this row belongs to them, and before
        // the next row can close them.
        accumulate(*cur, acc_);
        const Scope one{cur, bind_, 1, nullptr};
        for (const Band *band : c_.details)
            e_.placeBand(*band, one, xOffset_);
        // The current row becomes the previous one, kept for comparing groups and for the footers,
        // and the row before that is let go.
        RowPtr passed = std::exchange(prev_, std::move(cur));
        // The row before is passed for good: what a band kept of it (a
        // scope) has gone, so its blocks serve the next row read.
        if (passed.use_count() == 1)
            spare_ = std::move(passed);
        // Counts the rows laid out; during the step it was the current row's index from 0.
        ++index_;
        if (isMain_)
            e_.rowsRead_ = index_;
        return true;
    }

    // Closes the groups still open and prints the report footers. Without rows no group was
    // opened, and the footers print with a null row and a count of 0.
    void end()
    {
        if (index_ > 0)
            closeLevels(0);
        const Scope sc{prev_, bind_, index_, snapshot(acc_.back())};
        for (const Band *band : c_.reportFooters)
            e_.placeBand(*band, sc, xOffset_);
    }

private:
    RowPtr read()
    {
        // Once the end is met the source is not asked again, however often peek() looks past it.
        if (exhausted_)
            return nullptr;
        // Nothing but this run holds the spare row: it was made here, not
        // const, and is filled again in place.
        std::shared_ptr<Row> row = spare_ ? std::const_pointer_cast<Row>(std::move(spare_)) : std::make_shared<Row>();
        if (!source_.next(row->values)) {
            exhausted_ = true;
            return nullptr;
        }
        // Also wipes the caches of a row used again; without this it would show the dates and
        // group keys of the row it held before.
        row->dates.assign(size_t(bind_->dates), std::nullopt);
        row->keys.assign(c_.groupFields.size(), std::nullopt);
        return row;
    }
    // Gives the k-th row not yet taken, reading as far as needed; null when the source ends before
    // it. The rows looked at stay in the queue.
    RowPtr peek(size_t k)
    {
        while (ahead_.size() <= k) {
            RowPtr r = read();
            if (!r)
                return nullptr;
            ahead_.push_back(std::move(r));
        }
        return ahead_[k];
    }
    RowPtr take()
    {
        // Rows read ahead come first, which keeps the order of the source.
        if (!ahead_.empty()) {
            RowPtr r = std::move(ahead_.front());
            ahead_.pop_front();
            return r;
        }
        return read();
    }

    // The row's value at a group level as text, read once and kept with the row. A null value and
    // an empty text give equal keys and so fall into one group.
    const QString &key(const Row &row, int level) const
    {
        auto &k = row.keys[size_t(level)];
        if (!k) {
            const int c = bind_->groupColumn[size_t(level)];
            if (c < 0)
                fail(QStringLiteral("The report %1 groups on %2, which its source does not return")
                         .arg(c_.report->fileName(), c_.groupFields[size_t(level)]));
            const QVariant &v = row.values[c];
            k = v.isNull() ? QString() : v.toString();
        }
        return *k;
    }
    bool sameGroup(const Row &a, const Row &b, int level) const
    {
        // Compares the outer levels as well: the same city name under another region is another
        // group.
        for (int l = 0; l <= level; ++l)
            if (key(a, l) != key(b, l))
                return false;
        return true;
    }

    // Adds the row to each set of totals in `into`. Each value is converted once, whatever the
    // number of sets.
    void accumulate(const Row &row, std::vector<Totals> &into) const
    {
        for (size_t k = 0; k < c_.sums.size(); ++k) {
            const int col = bind_->sumColumn[k];
            // A sum over a missing column is passed over here; the error is raised by
            // Engine::sum() when the sum is to be printed.
            if (col < 0)
                continue;
            const QVariant &v = row.values[col];
            if (c_.sums[k].money) {
                const Money m = Money::fromDb(v);
                for (Totals &t : into)
                    t[k].money += m;
            } else {
                const double d = v.toDouble();
                for (Totals &t : into)
                    t[k].number += d;
            }
        }
    }
    template <typename It>
    std::shared_ptr<const Totals> totalsOf(It from, It to) const
    {
        std::vector<Totals> one(1, Totals(c_.sums.size()));
        for (It it = from; it != to; ++it)
            accumulate(**it, one);
        return std::make_shared<const Totals>(std::move(one.front()));
    }
    // A copy, because acc_ runs on and is reset while the scope may be kept for the page footers.
    // Null when the report has no sums.
    std::shared_ptr<const Totals> snapshot(const Totals &t) const
    {
        return c_.sums.empty() ? nullptr : std::make_shared<const Totals>(t);
    }

    // A group header's scope: the group's first row, and when its bands
    // count or sum, the rows up to the group's end.
    Scope groupScope(const RowPtr &cur, int level)
    {
        Scope sc{cur, bind_, 1, nullptr};
        if (!c_.groupNeedsRange[size_t(level)] && !e_.rangeEverywhere_)
            return sc;
        std::vector<RowPtr> rows{cur};
        // Looks ahead until a row of another group or the end. The rows stay queued for step(), so
        // a large group is held in memory from its header on.
        for (size_t k = 0;; ++k) {
            RowPtr r = peek(k);
            if (!r || !sameGroup(*r, *cur, level))
                break;
            rows.push_back(std::move(r));
        }
        sc.count = qint64(rows.size());
        sc.totals = totalsOf(rows.begin(), rows.end());
        return sc;
    }

    // Prints the footers from the innermost group out to level `downTo`, each over the group's
    // last row. The count is the distance from the group's first row: begun at row 4 with 7 rows
    // passed, it counts 3.
    void closeLevels(int downTo)
    {
        for (int l = int(c_.groupFields.size()) - 1; l >= downTo; --l) {
            const Scope sc{prev_, bind_, index_ - start_[size_t(l)], snapshot(acc_[size_t(l)])};
            for (const Band *band : c_.groupFooters[size_t(l)])
                e_.placeBand(*band, sc, xOffset_);
        }
    }

    Engine &e_;
    const CompiledReport &c_;
    const double xOffset_;
    const bool isMain_;
    RowSource source_;
    BindingPtr bind_;
    // Rows read but not yet laid out, in source order; empty most of the time unless headers need
    // totals.
    std::deque<RowPtr> ahead_;
    bool exhausted_ = false;
    RowPtr prev_;
    RowPtr spare_;   // a row passed that no one else holds, read into again
    qint64 index_ = 0;
    // Index of the first row of the open group at each level.
    std::vector<qint64> start_;
    std::vector<Totals> acc_;   // per group level, then the whole report
};

// Stands after Run's definition, because destroying the unique_ptr to it needs the complete type.
Layout::Engine::~Engine() = default;

void Layout::Engine::begin()
{
    // Set before the run begins, as printing the report headers may already open pages that stop()
    // has to close.
    state_ = Running;
    mainRun_ = std::make_unique<Run>(*this, *mainCompiled_, 0, true);
    mainRun_->begin();
}

// Lays out up to `rows` more rows, opening the source at the first call. False means finished. A
// source of exactly 5 rows still gives true for advance(5); the end is met only by the next call.
bool Layout::Engine::advance(int rows)
{
    if (state_ == Done)
        return false;
    if (state_ == Fresh)
        begin();
    for (int i = 0; i < rows; ++i)
        if (!mainRun_->step()) {
            finishRun();
            return false;
        }
    return true;
}

// Prints what closes the report and hands over the last page. The run is dropped afterwards, and
// its source with it.
void Layout::Engine::finishRun()
{
    mainRun_->end();
    // A report that placed no band still gets one page, with its page headers and footers. The
    // empty scope has no binding, which is why field() and sum() test the row before they touch
    // it.
    if (pageCount_ == 0)
        newPage(Scope{});
    finishPage();
    mainRun_.reset();
    state_ = Done;
}

// Ends early: the page in progress is closed with its footers and handed over, but group and
// report footers are not printed. Before the start or after the end there is no page to hand over.
void Layout::Engine::stop()
{
    if (state_ == Running)
        finishPage();
    mainRun_.reset();
    state_ = Done;
}

// Counts the rows without laying them out, by wrapping the report's query in a count. It gives 0
// without a source and -1 for "not known": a procedure, a statement that looks like a call, or a
// failed count.
qint64 Layout::Engine::countRows() const
{
    const SourceCall call(main_);
    if (call.none)
        return 0;
    try {
        // A call cannot stand as a subquery, so it is not tried.
        if (!call.procedure.isEmpty() || db::looksLikeCall(call.sql))
            return -1;
        db::Recordset rs =
            cn_.Open(QStringLiteral("SELECT count(*) FROM (%1) AS orl_rows").arg(call.sql), call.values);
        return rs.eof() ? -1 : rs.Fields(0).toInt();
    } catch (const std::exception &) {
        return -1;
    }
}

// Starts a page and prints the page headers from the scope of the band that needed it. The page
// before must have been closed by finishPage().
void Layout::Engine::newPage(const Scope &sc)
{
    const PageSetup &p = main_.page();
    // Counted before the headers are printed, so that their "{page}" shows the new page's number.
    ++pageCount_;
    current_ = Page();
    // A page holds about as many elements as the one before: taken at once
    // rather than grown (and moved) step by step.
    if (pages_)
        current_.elements.reserve(lastPageElements_);
    y_ = p.top;
    for (const Band *b : mainCompiled_->pageHeaders) {
        // Page headers go to the export on page 1 only; a table in a file needs its headings once.
        emitBand(*mainCompiled_, *b, sc, 0, y_, pageCount_ == 1);
        y_ += b->height;
    }
    // With a page of 297 mm, a bottom margin of 10 and footers of 12, bands may reach down to 275.
    bodyBottom_ = pageHeight_ - p.bottom - footerHeight_;
    bodyEmpty_ = true;
    // So that the footers have a scope even if nothing else is placed on this page.
    lastScope_ = sc;
}

// Prints the page footers and hands the page to the sink. Nothing happens when no page was begun.
void Layout::Engine::finishPage()
{
    if (pageCount_ == 0)
        return;
    // The footers stand at the bottom of the page, wherever the body ended.
    double y = pageHeight_ - main_.page().bottom - footerHeight_;
    for (const Band *b : mainCompiled_->pageFooters) {
        emitBand(*mainCompiled_, *b, lastScope_, 0, y, false);
        y += b->height;
    }
    lastPageElements_ = current_.elements.size();
    if (pages_)
        sink_.page(std::move(current_));
    current_ = Page();
}

// Puts a band on the page, on a new one if it does not fit, then runs its sub-reports and moves y_
// below it all. A sub-report places its bands through here too, so the page may change while the
// outer band is still being worked on.
void Layout::Engine::placeBand(const Band &b, const Scope &sc, double xOffset)
{
    if (pageCount_ == 0) {
        // With the body down to 275 and y_ at 270, a band of 8 mm would end at 278 and goes to a
        // new page. On an empty body it is printed even if too high, since another page would
        // offer no more room. The small term absorbs rounding in the added heights.
        newPage(sc);
    } else if (breakPending_ || (y_ + b.height > bodyBottom_ + 1e-6 && !bodyEmpty_)) {
        finishPage();
        newPage(sc);
    }
    breakPending_ = false;
    const double top = y_;
    // The band's owner is the report its scope is bound to; page bands are the exception and are
    // emitted by newPage() and finishPage().
    emitBand(*sc.bind->c, b, sc, xOffset, top, true);
    lastBandPage_ = pageCount_ - 1;
    lastScope_ = sc;
    bodyEmpty_ = false;
    // Sub-reports print where they stand in the band, one below the other
    // when the one before ran further down.
    double subEnd = top;
    // Taken after a possible new page, to tell below whether a sub-report has left the page the
    // band stands on.
    const int bandPage = pageCount_;
    for (const Object &o : b.objects) {
        if (o.kind != ObjectKind::Subreport || !o.sub)
            continue;
        // With the band at 50 and two sub-reports at 5 in it, the first starts at 55; if it ends
        // at 80, the second starts at 80. Once on another page, the places in the band mean
        // nothing and the next one simply follows.
        y_ = pageCount_ == bandPage ? std::max(top + o.rect.y(), subEnd) : subEnd;
        runSubreport(o, xOffset + o.rect.x());
        subEnd = y_;
    }
    // On the same page the band takes at least its own height; after a page change only the end of
    // the last sub-report counts.
    y_ = pageCount_ == bandPage ? std::max(subEnd, top + b.height) : subEnd;
    if (b.newPageAfter)
        breakPending_ = true;
}

// Runs a sub-report from start to end at the current y_, opening its source afresh each time. It
// shares the Engine's page state, so its bands break pages as the main report's do.
void Layout::Engine::runSubreport(const Object &o, double xOffset)
{
    Run run(*this, *o.sub, xOffset, false);
    run.begin();
    while (run.step()) {
    }
    run.end();
}

// Finds a field's value in the scope's row; null when there is no row. The pointer leads into the
// row and is good only while the scope holds it.
const QVariant *Layout::Engine::field(const CompiledReport &owner, const QString &name, int slot, const Scope &sc,
                                       int &column)
{
    if (!sc.row)
        return nullptr;
    // The slot counts only when the scope belongs to the object's own report. A page band may
    // print from a sub-report's scope, where the column is found by name.
    column = sc.bind->c == &owner ? sc.bind->slotColumn[size_t(slot)] : sc.bind->columnByName(name);
    if (column < 0)
        fail(QStringLiteral("The report %1 prints the field %2, which its source does not return")
                 .arg(owner.report->fileName(), name));
    return &sc.row->values[column];
}

// A value's date reading: once per row for the columns read as dates.
const DateReading *Layout::Engine::reading(const Scope &sc, int column, DateReading &own) const
{
    // -1 for a column this report does not read as a date itself, asked for by a page band from
    // outside. The reading then goes into `own`, which must live as long as the pointer returned.
    const int i = sc.bind->dateIndex[size_t(column)];
    if (i < 0) {
        own = DateReading::of(sc.row->values[column]);
        return &own;
    }
    auto &cached = sc.row->dates[size_t(i)];
    if (!cached)
        cached = DateReading::of(sc.row->values[column]);
    return &*cached;
}

QVariant Layout::Engine::sum(const CompiledReport &owner, const Object &o, const Scope &sc) const
{
    // Without a row a sum is a zero of its own type, so it prints and exports as the other sums
    // do.
    if (!sc.row)
        return o.sumOfMoney ? QVariant::fromValue(Money()) : QVariant(0.0);
    const bool own = sc.bind->c == &owner;
    // In another report's scope the total is looked up there; the constructor has added the page
    // bands' sums to each report for this.
    const int key = own ? o.sumKey : sc.bind->c->findSum(o.field, o.sumOfMoney);
    const int col = own ? sc.bind->sumColumn[size_t(key)] : sc.bind->columnByName(o.field);
    if (col < 0 || key < 0)
        fail(QStringLiteral("The report %1 sums the field %2, which its source does not return")
                 .arg(owner.report->fileName(), o.field));
    // No totals means a scope of one row, as a detail band has: the sum is that row's value.
    if (!sc.totals) {
        const QVariant &v = sc.row->values[col];
        if (o.sumOfMoney) {
            Money m;
            m += Money::fromDb(v);
            return QVariant::fromValue(m);
        }
        double d = 0;
        d += v.toDouble();
        return d;
    }
    const Total &t = (*sc.totals)[size_t(key)];
    return o.sumOfMoney ? QVariant::fromValue(t.money) : QVariant(t.number);
}

// Puts a text together from its segments for the given scope.
QString Layout::Engine::text(const CompiledReport &owner, const std::vector<Segment> &segments, const Scope &sc)
{
    if (segments.size() == 1 && segments.front().kind == Segment::Literal)
        return segments.front().text;
    QString out;
    for (const Segment &s : segments) {
        switch (s.kind) {
        case Segment::Literal:
            out += s.text;
            break;
        case Segment::PageNumber:
            // With a first page of 41, the third page prints 3 + 41 - 1 = 43.
            out += QString::number(pageCount_ + s.firstPage - 1);
            break;
        case Segment::PageCount:
            // The count comes later: in DocumentSink::finish(), in setPageCount(), or at painting
            // time.
            out += pageCountPlaceholder();
            break;
        case Segment::Count:
            out += QString::number(sc.row ? sc.count : 0);
            break;
        case Segment::Fail:
            fail(s.text);
        case Segment::Field: {
            int column = -1;
            if (const QVariant *v = field(owner, s.field, s.slot, sc, column)) {
                DateReading own;
                out += formatValue(*v, s.format, locale_, s.format.isDate() ? reading(sc, column, own) : nullptr);
            }
            break;
        }
        }
    }
    return out;
}

// Puts the band's objects on the current page at `top`; its cells become
// export rows (one per line of the band) when `exportRow`.
void Layout::Engine::emitBand(const CompiledReport &owner, const Band &b, const Scope &sc, double xOffset,
                              double top, bool exportRow)
{
    // Page headers after the first page and page footers pass false for exportRow and so make no
    // cells.
    const bool cells = rows_ && exportRow;
    if (!pages_ && !cells)
        return;
    const double left = main_.page().left + xOffset;
    pending_.clear();
    // One vector serves every row: the sinks read the cells or move them
    // out, and its block is kept for the next row. A band of one line puts
    // its cells straight in it.
    std::vector<ExportCell> &row = rowCells_;
    row.clear();
    for (const Object &o : b.objects) {
        // placeBand() runs these once the rest of the band is on the page.
        if (o.kind == ObjectKind::Subreport)
            continue;
        if (o.kind == ObjectKind::Line || o.kind == ObjectKind::Box) {
            if (pages_) {
                Element e;
                e.kind = o.kind == ObjectKind::Line ? Element::Line : Element::Box;
                e.rect = QRectF(left + o.rect.x(), top + o.rect.y(), o.rect.width(), o.rect.height());
                e.penWidth = o.penWidth;
                current_.elements.push_back(std::move(e));
            }
            continue;
        }
        QString shown;
        QVariant value;
        // `raw` points into the row and `date` to a cached reading or to ownReading_, which the
        // next object may overwrite; both serve this one object only.
        const QVariant *raw = nullptr;
        const DateReading *date = nullptr;
        switch (o.value) {
        case Object::SumValue:
            value = sum(owner, o, sc);
            shown = formatValue(value, o.format, locale_);
            break;
        case Object::FieldValue: {
            int column = -1;
            raw = field(owner, o.field, o.slot, sc, column);
            if (raw) {
                date = o.format.isDate() ? reading(sc, column, ownReading_) : nullptr;
                shown = formatValue(*raw, o.format, locale_, date);
            }
            break;
        }
        case Object::TextValue:
            shown = text(owner, o.segments, sc);
            break;
        }
        // Empty texts make no cell, nor do those with the page count. The second test catches the
        // placeholder where the object's own flag does not show it.
        if (cells && !shown.isEmpty() && !o.showsPageCount &&
            !(shown.contains(QChar(1)) && shown.contains(pageCountPlaceholder()))) {
            ExportCell c;
            // The left edge in half millimetres as a whole number, so that cells of different
            // bands can share a column: an edge at 35.3 mm gives round(70.6) = 71.
            c.edge = qint64(std::round((left + o.rect.x()) * 2));
            c.cell.bold = o.bold;
            c.cell.text = shown;
            // As the typed values below are texts or not.
            const bool typedText = o.value == Object::TextValue && o.typedText.isValid() &&
                                   o.typedText.typeId() != QMetaType::QString;
            // Tells whether the cell is a text rather than a number or date; a date field whose
            // value cannot be read as a date counts as text. `date` can be read here, because a
            // field without a row shows nothing and made no cell.
            c.text = (o.value == Object::TextValue && !typedText) ||
                     (o.value == Object::FieldValue &&
                      (o.format.kind == ValueFormat::Plain || (o.format.isDate() && !date->valid)));
            if (values_) {
                if (o.value == Object::FieldValue) {
                    // A plain field keeps its text, which is what it shows.
                    c.cell.value = o.format.kind == ValueFormat::Plain ? QVariant(shown)
                                                                        : typedValue(*raw, o.format, locale_, date);
                    c.cell.format = o.format.text;
                } else if (o.value == Object::SumValue) {
                    c.cell.value = std::move(value);
                    c.cell.format = o.format.text;
                } else if (typedText) {
                    c.cell.value = o.typedText;
                    c.cell.format = o.format.text;
                } else {
                    c.cell.value = shown;
                }
            }
            // With a single line the cells go straight into the row; otherwise they wait with
            // their y until the band is complete.
            if (b.oneExportLine)
                row.push_back(std::move(c));
            else
                pending_.push_back({o.exportY, std::move(c)});
        }
        if (pages_) {
            Element e;
            e.kind = Element::Text;
            e.rect = QRectF(left + o.rect.x(), top + o.rect.y(), o.rect.width(), o.rect.height());
            e.penWidth = o.penWidth;
            // Moves the text out, so this must come after the cell has taken its copy.
            e.text = std::move(shown);
            e.setTextStyle(o);
            // Comes after the style is set, as it measures the font and may lower its size.
            figures_.fit(e);
            current_.elements.push_back(std::move(e));
        }
    }
    // Each line of the band is one export row, its cells by their left edges
    // (a band has few cells: sorted in place, keeping their order on a tie).
    auto insertionSort = [](auto first, auto last, auto less) {
        // An element moves left only past one that is strictly greater, so equal ones keep their
        // order in the template.
        for (auto it = first; it != last; ++it)
            for (auto at = it; at != first && less(*at, *(at - 1)); --at)
                std::iter_swap(at, at - 1);
    };
    auto hand = [&] {
        insertionSort(row.begin(), row.end(), [](const ExportCell &a, const ExportCell &b) { return a.edge < b.edge; });
        // The sink may move the cells out or only read them; clearing afterwards leaves the vector
        // empty and fit for use in both cases.
        sink_.row(std::move(row));
        row.clear();
    };
    if (!row.empty())
        hand();
    if (pending_.empty())
        return;
    insertionSort(pending_.begin(), pending_.end(), [](const PendingCell &a, const PendingCell &b) { return a.y < b.y; });
    for (size_t i = 0; i < pending_.size();) {
        size_t j = i;
        row.reserve(pending_.size() - i);
        // Comparing doubles for equality holds here: exportY was rounded to halves, which are
        // exact.
        while (j < pending_.size() && pending_[j].y == pending_[i].y)
            row.push_back(std::move(pending_[j++].cell));
        hand();
        i = j;
    }
}

// ---- Layout ------------------------------------------------------------------

Layout::Layout(const Report &report, db::Connection &cn, LayoutSink &sink)
    : d_(std::make_unique<Engine>(report, cn, sink))
{
}

Layout::~Layout() = default;

bool Layout::advance(int rows)
{
    return d_->advance(rows);
}

void Layout::run()
{
    // The number is just a large batch; the loop goes on until the source is used up.
    while (d_->advance(1 << 20)) {
    }
}

void Layout::stop()
{
    d_->stop();
}

bool Layout::done() const
{
    return d_->done();
}

int Layout::pageCount() const
{
    return d_->pageCount();
}

qint64 Layout::rowsRead() const
{
    return d_->rowsRead();
}

bool Layout::printsPageCount() const
{
    return d_->printsPageCount();
}

qint64 Layout::countRows() const
{
    return d_->countRows();
}

double Layout::pageWidth() const
{
    return d_->main().page().pageWidth();
}

double Layout::pageHeight() const
{
    return d_->main().page().pageHeight();
}

bool Layout::landscape() const
{
    return d_->main().page().landscape;
}

// ---- Document --------------------------------------------------------------

void DocumentSink::page(Page &&page)
{
    // Notes where page counts are still to be filled in, by indexes rather than pointers, as the
    // pages move when their vector grows.
    const int index = int(doc_.pages.size());
    for (size_t i = 0; i < page.elements.size(); ++i)
        if (page.elements[i].text.contains(QChar(1)))
            placeholders_.emplace_back(index, int(i));
    doc_.pages.push_back(std::move(page));
}

// Splits the cells into their contents and their edges. The two lists stay parallel, edges_[r][i]
// belonging to rows[r][i], which finish() relies on.
void DocumentSink::row(std::vector<ExportCell> &&cells)
{
    std::vector<qint64> edges;
    std::vector<Cell> row;
    edges.reserve(cells.size());
    row.reserve(cells.size());
    for (ExportCell &c : cells) {
        edges.push_back(c.edge);
        row.push_back(std::move(c.cell));
    }
    edges_.push_back(std::move(edges));
    doc_.rows.push_back(std::move(row));
}

void DocumentSink::group(const GroupNode &node)
{
    doc_.groupTree.push_back(node);
}

// Fills in the page count and turns the cells' edges into column numbers. Both need the whole
// report, so it is called once the layout has ended.
void DocumentSink::finish()
{
    const QString count = QString::number(doc_.pages.size());
    for (const auto &[page, element] : placeholders_)
        doc_.pages[size_t(page)].elements[size_t(element)].text.replace(pageCountPlaceholder(), count);
    placeholders_.clear();
    std::vector<qint64> all;
    for (const auto &row : edges_)
        all.insert(all.end(), row.begin(), row.end());
    std::sort(all.begin(), all.end());
    // The distinct edges in order are the columns: with edges 20, 71 and 140 in the report, a cell
    // at 71 gets column 1, even in a row that has nothing at 20.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    for (size_t r = 0; r < edges_.size(); ++r)
        for (size_t i = 0; i < edges_[r].size(); ++i)
            doc_.rows[r][i].column = int(std::lower_bound(all.begin(), all.end(), edges_[r][i]) - all.begin());
    edges_.clear();
}

// Lays out the whole report in memory. The document's size and orientation come from the page
// setup; the rest is filled through the sink.
Document Report::render(db::Connection &cn) const
{
    Document doc;
    doc.pageWidth = page().pageWidth();
    doc.pageHeight = page().pageHeight();
    doc.landscape = page().landscape;
    DocumentSink sink(doc);
    Layout layout(*this, cn, sink);
    layout.run();
    // Until this is done the texts still hold the placeholder and the cells have no columns.
    sink.finish();
    return doc;
}

// The page's text in reading order. Texts whose tops round to the same half millimetre form a
// line, joined from left to right by blanks; a page that does not exist gives an empty text.
QString Document::pageText(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    std::map<int, std::vector<const Element *>> lines;
    for (const Element &e : pages[size_t(page)].elements)
        if (e.kind == Element::Text && !e.text.isEmpty())
            lines[int(std::lround(e.rect.top() * 2))].push_back(&e);
    QStringList out;
    for (auto &[y, elems] : lines) {
        std::stable_sort(elems.begin(), elems.end(),
                         [](const Element *a, const Element *b) { return a->rect.left() < b->rect.left(); });
        QStringList parts;
        for (const Element *e : elems)
            parts << e->text;
        out << parts.join(u' ');
    }
    return out.join(u'\n');
}

QString Document::text() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i)
        out << pageText(i);
    // A form feed on a line of its own parts the pages.
    return out.join(QStringLiteral("\n\f\n"));
}

// ---- Painting ----------------------------------------------------------------

namespace {

// Paints pages, keeping the fonts (and their metrics) it has made.
class ElementPainter {
public:
    // Keeps only a reference: the painter must outlive this object and be active while it paints.
    explicit ElementPainter(QPainter &painter) : p_(painter) {}

    // Draws one page into `target`. The painter's state is saved and restored, so pages do not
    // affect one another; `pagesSoFar` is shown where a page count is still open.
    void paint(const std::vector<Element> &elements, const QRectF &target, double pageWidth, const QString &pagesSoFar)
    {
        const double scale = target.width() / pageWidth;   // device pixels per millimetre
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setRenderHint(QPainter::TextAntialiasing, true);
        p_.fillRect(target, Qt::white);
        auto map = [&](const QRectF &r) {
            return QRectF(target.left() + r.left() * scale, target.top() + r.top() * scale, r.width() * scale,
                          r.height() * scale);
        };
        // Set anew for each page, since restore() below puts the painter's old font back.
        // Comparing addresses is enough, as equal fonts share one entry.
        const FontEntry *current = nullptr;   // the painter's font, once set here
        for (const Element &e : elements) {
            const QRectF r = map(e.rect);
            switch (e.kind) {
            case Element::Line:
                // At least one device pixel wide, so that thin lines do not vanish at a small
                // scale.
                p_.setPen(QPen(Qt::black, std::max(1.0, e.penWidth * scale)));
                p_.drawLine(r.topLeft(), r.bottomRight());
                break;
            case Element::Box:
                p_.setPen(QPen(Qt::black, std::max(1.0, e.penWidth * scale)));
                p_.setBrush(Qt::NoBrush);
                p_.drawRect(r);
                break;
            case Element::Text: {
                FontEntry &f = font(e, scale);
                if (&f != current) {
                    p_.setFont(f.font);
                    // Read back after setFont(), because the painter fits the font to its device;
                    // block() lays texts out with this one and needs it set.
                    if (!f.deviceFont)
                        f.deviceFont = p_.font();
                    current = &f;
                }
                p_.setPen(Qt::black);
                int flags = e.align;
                if (e.wrap)
                    flags |= Qt::TextWordWrap;
                QString shown = e.text;
                if (shown.contains(QChar(1)))
                    shown.replace(pageCountPlaceholder(), pagesSoFar);
                // Measuring for an elision is dear, so it is done only when the quick estimate
                // cannot tell that the text fits. The extra pixel makes up for cutting the width
                // to a whole number.
                if (!e.wrap && !surelyFits(f, shown, int(r.width()) + 1))
                    shown = f.metrics.elidedText(shown, Qt::ElideRight, int(r.width()) + 1);
                drawText(f, r, flags, shown);
                break;
            }
            }
        }
        p_.restore();
    }

private:
    struct FontEntry {
        QFont font;
        QFontMetrics metrics;
        std::array<float, 256> advances{};   // of the Latin-1 characters, unshaped
        qreal em = 0;
        std::optional<QFont> deviceFont;     // as the painter holds it for its device
    };

    // A text laid out in its box as QPainter::drawText lays it out, kept for
    // the next time the same text is drawn in a box of that size: a report
    // prints the same headings, codes and names on page after page, and
    // shaping them is most of the cost of drawing them.
    struct TextBlock {
        QTextLayout layout;
        qreal width = 0, height = 0;
        TextBlock(const QString &text, const QFont &font) : layout(text, font) {}
    };
    // What a laid-out text depends on. The font is compared by address, which serves because the
    // entries in fonts_ neither move nor go away.
    struct BlockKey {
        const FontEntry *font;
        int flags;
        qreal width, height;
        QString text;
        bool operator==(const BlockKey &o) const
        {
            return font == o.font && flags == o.flags && width == o.width && height == o.height && text == o.text;
        }
    };
    struct BlockKeyHash {
        size_t operator()(const BlockKey &k) const
        {
            // Takes in the same members that == compares, so equal keys have equal hashes.
            return qHashMulti(0, k.font, k.flags, k.width, k.height, k.text);
        }
    };
    using Blocks = std::unordered_map<BlockKey, std::unique_ptr<TextBlock>, BlockKeyHash>;

    // The lines of a text as QPainter::drawText(rect, flags, text) breaks
    // and places them (left to right, no mnemonics, no tab stops).
    TextBlock &block(const FontEntry &f, const QRectF &r, int flags, const QString &text)
    {
        // Looks in the current generation first, then in the one before, and lays the text out
        // only when neither has it.
        BlockKey key{&f, flags, r.width(), r.height(), text};
        if (auto it = blocks_.find(key); it != blocks_.end())
            return *it->second;
        if (auto it = oldBlocks_.find(key); it != oldBlocks_.end()) {
            // The block goes back to the current generation and so outlives the next clearing. The
            // entry left in the old map holds an empty pointer and is erased at once.
            auto moved = blocks_.emplace(std::move(key), std::move(it->second)).first;
            oldBlocks_.erase(it);
            return *moved->second;
        }
        // The most recent texts are kept, and those drawn again from the
        // generation before; the rest go.
        if (blocks_.size() >= kBlocksKept) {
            oldBlocks_ = std::move(blocks_);
            blocks_ = Blocks();
        }
        QString shown = text;
        // QTextLayout does not break at a newline but does at the line separator character; tabs
        // and carriage returns become blanks.
        for (QChar &c : shown) {
            if (c == u'\r' || c == u'\t')
                c = u' ';
            else if (c == u'\n')
                c = QChar::LineSeparator;
        }
        auto b = std::make_unique<TextBlock>(shown, *f.deviceFont);
        QTextOption option;
        option.setTextDirection(p_.layoutDirection());
        // Laid out from the left whatever the flags say; drawText() moves each line to its
        // alignment.
        option.setAlignment(Qt::AlignLeft);
        b->layout.setTextOption(option);
        b->layout.setCacheEnabled(true);
        // Without wrapping the width is so large that only line separators end a line.
        const qreal lineWidth = (flags & Qt::TextWordWrap) ? std::max<qreal>(0, r.width()) : 0x01000000;
        const qreal leading = QFontMetricsF(*f.deviceFont).leading();
        qreal height = -leading, width = 0;
        b->layout.beginLayout();
        for (;;) {
            QTextLine line = b->layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            height += leading;
            height = std::ceil(height);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
            // Lines beyond the bottom of the box are not laid out; the one that crosses it is kept
            // and clipped when drawn.
            if (height >= r.height())
                break;
        }
        b->layout.endLayout();
        b->width = width;
        b->height = height;
        return *blocks_.emplace(std::move(key), std::move(b)).first->second;
    }

    // Draws a text from its kept layout, aligned in the box. It expects the painter's font and pen
    // to be set by paint().
    void drawText(const FontEntry &f, const QRectF &r, int flags, const QString &text)
    {
        if (text.isEmpty())
            return;
        // block() imitates only plain text from left to right; other directions and the character
        // 0x9c are left to QPainter itself.
        if (text.contains(QChar(0x9c)) || p_.layoutDirection() != Qt::LeftToRight) {
            p_.drawText(r, flags, text);
            return;
        }
        const TextBlock &b = block(f, r, flags, text);
        qreal yoff = 0, xoff = 0;
        if (flags & Qt::AlignBottom)
            yoff = r.height() - b.height;
        else if (flags & Qt::AlignVCenter)
            yoff = (r.height() - b.height) / 2;
        if (flags & Qt::AlignRight)
            xoff = r.width() - b.width;
        else if (flags & Qt::AlignHCenter)
            xoff = (r.width() - b.width) / 2;
        // Clips only when the text sticks out of its box, which saves the painter a state change
        // for the texts that fit.
        const bool clip = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, b.width, b.height));
        if (clip) {
            p_.save();
            p_.setClipRect(r, Qt::IntersectClip);
        }
        for (int i = 0; i < b.layout.lineCount(); ++i) {
            const QTextLine line = b.layout.lineAt(i);
            const qreal advance = line.horizontalAdvance();
            qreal x = 0;
            // Each line is aligned by its own advance; xoff above served only to find out whether
            // clipping is needed.
            if (flags & Qt::AlignRight)
                x = r.width() - advance;
            else if (flags & Qt::AlignHCenter)
                x = (r.width() - advance) / 2;
            line.draw(&p_, QPointF(r.x() + x, r.y() + yoff));
        }
        if (clip)
            p_.restore();
    }

    // Gives the font for an element at this scale, made and measured at first use. The scale is
    // part of the key, so one painter can serve several sizes.
    FontEntry &font(const Element &e, double scale)
    {
        const FontKey key = FontKey::of(e, scale);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            const QFont f = pixelFont(e.family, key.pixels, e.bold, e.italic);
            FontEntry entry{f, QFontMetrics(f), {}, 0, std::nullopt};
            const QFontMetricsF exact(f);
            measureLatin1(exact, entry.advances);
            entry.em = exact.height();
            it = fonts_.emplace(key, std::move(entry)).first;
        }
        return it->second;
    }

    static constexpr size_t kBlocksKept = 4096;
    QPainter &p_;
    // A std::map, because paint() and the block keys hold pointers to its entries while new fonts
    // are added.
    std::map<FontKey, FontEntry> fonts_;
    Blocks blocks_, oldBlocks_;
};

// Sets the device's page to the report's size. The margins are zero because the elements' places
// already include the report's own. Both callers do this before a painter is opened on the device.
void setUpDevice(QPagedPaintDevice &device, double pageWidth, double pageHeight, bool landscape)
{
    // The size is given upright, short side first, and the orientation turns it: a page of 297 x
    // 210 becomes the size 210 x 297 in landscape.
    const QPageSize size(QSizeF(std::min(pageWidth, pageHeight), std::max(pageWidth, pageHeight)),
                         QPageSize::Millimeter);
    device.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

} // namespace

// Paints one page, counted from 0, for a view; a page that does not exist paints nothing. Fonts
// and layouts are made anew at each call. A page count still open shows the pages there are so
// far, as in "12+".
void Document::paintPage(QPainter &painter, int page, const QRectF &target) const
{
    if (page < 0 || page >= pageCount())
        return;
    ElementPainter(painter).paint(pages[size_t(page)].elements, target, pageWidth,
                                  QString::number(pageCount()) + u'+');
}

// Prints pages counted from 1, both ends included; 0 or less leaves that end open. Pages 2 to 3 of
// 5 become the indexes 1 to 2, and an end beyond the last page is cut to it.
void Document::print(QPagedPaintDevice &device, int fromPage, int toPage) const
{
    setUpDevice(device, pageWidth, pageHeight, landscape);
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? std::min(toPage, pageCount()) - 1 : pageCount() - 1;
    QPainter p(&device);
    ElementPainter painter(p);
    const QString soFar = QString::number(pageCount()) + u'+';
    for (int i = first; i <= last; ++i) {
        // The device begins with a page of its own, so a new one is asked for only between pages.
        if (i > first)
            device.newPage();
        // The height follows from the device's width and the report's proportions, so both
        // directions have the same scale.
        painter.paint(pages[size_t(i)].elements, QRectF(0, 0, device.width(), device.width() * pageHeight / pageWidth),
                      pageWidth, soFar);
    }
}

// `elements` stands after `painter`, to which it holds a reference, so it is destroyed first.
struct PagePrinter::Impl {
    QPagedPaintDevice &device;
    double pageWidth, pageHeight;
    std::optional<QPainter> painter;
    std::optional<ElementPainter> elements;
    int printed = 0;
};

PagePrinter::PagePrinter(QPagedPaintDevice &device, double pageWidth, double pageHeight, bool landscape)
    : d_(new Impl{device, pageWidth, pageHeight, {}, {}, 0})
{
    // Done at once, while the painter is opened only by the first print() or by end().
    setUpDevice(device, pageWidth, pageHeight, landscape);
}

PagePrinter::~PagePrinter()
{
    // Closes the output even if the caller did not call end(); a second call does no harm.
    end();
}

void PagePrinter::print(const Page &page)
{
    // The first page opens the painter and uses the page the device starts with; later ones ask
    // for a new page before they draw.
    if (!d_->painter) {
        d_->painter.emplace(&d_->device);
        d_->elements.emplace(*d_->painter);
    } else {
        d_->device.newPage();
    }
    d_->elements->paint(page.elements,
                        QRectF(0, 0, d_->device.width(), d_->device.width() * d_->pageHeight / d_->pageWidth),
                        d_->pageWidth, QString());
    ++d_->printed;
}

// Finishes the output. It may be called again, since the painter stays in place and is ended only
// while active; but no print() may follow, as that would find a painter already ended.
void PagePrinter::end()
{
    if (!d_->painter) {
        // No page at all still makes a (blank) document.
        d_->painter.emplace(&d_->device);
    }
    // Dropped before the painter ends, together with the fonts and layouts made for it.
    d_->elements.reset();
    if (d_->painter->isActive())
        d_->painter->end();
}

} // namespace orl::report
