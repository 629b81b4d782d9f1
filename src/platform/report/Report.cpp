/*
 * Builds a Report tree from a JSON template and converts values for parameters and tables. A file
 * is first merged over the template it extends, level by level, while plain text goes in as it
 * stands; either way Report::fromObject gets one complete object. It fills parameters and tables
 * before the source, and groups before sections, because the later parts are checked against the
 * earlier ones, and it calls itself for each nested sub-report. A template error is thrown as an
 * AppError naming the template, so the caller gets no half-read report.
 */
#include "platform/report/Report.h"
#include "platform/base/AppError.h"
#include "platform/base/Money.h"
#include "platform/report/Format.h"
#include "platform/report/Render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace orl::report {

namespace {

// Being noreturn, it can end a function that must return a value, as the parse functions below do
// once their table has no match.
[[noreturn]] void templateError(const QString &origin, const QString &what)
{
    throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"),
                   QStringLiteral("The report template %1 is not valid: %2").arg(origin, what));
}

FieldType parseType(const QString &origin, const QString &name)
{
    static const std::pair<const char *, FieldType> types[] = {
        {"number", FieldType::Number},   {"currency", FieldType::Currency}, {"boolean", FieldType::Boolean},
        {"date", FieldType::Date},       {"time", FieldType::Time},         {"string", FieldType::String},
        {"datetime", FieldType::DateTime},
    };
    for (const auto &[text, type] : types)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return type;
    templateError(origin, QStringLiteral("unknown parameter type \"%1\"").arg(name));
}

SectionKind parseKind(const QString &origin, const QString &name)
{
    static const std::pair<const char *, SectionKind> kinds[] = {
        {"reportHeader", SectionKind::ReportHeader}, {"pageHeader", SectionKind::PageHeader},
        {"groupHeader", SectionKind::GroupHeader},   {"detail", SectionKind::Detail},
        {"groupFooter", SectionKind::GroupFooter},   {"pageFooter", SectionKind::PageFooter},
        {"reportFooter", SectionKind::ReportFooter},
    };
    for (const auto &[text, kind] : kinds)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return kind;
    templateError(origin, QStringLiteral("unknown section kind \"%1\"").arg(name));
}

ObjectKind parseObjectKind(const QString &origin, const QString &name)
{
    // "sum" and "field" share one kind. The object's JSON is kept in its definition, so the
    // written type can still be told apart there.
    static const std::pair<const char *, ObjectKind> kinds[] = {
        {"field", ObjectKind::Field}, {"sum", ObjectKind::Field}, {"text", ObjectKind::Text},
        {"line", ObjectKind::Line},   {"box", ObjectKind::Box},   {"subreport", ObjectKind::Subreport},
    };
    for (const auto &[text, kind] : kinds)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return kind;
    templateError(origin, QStringLiteral("unknown object type \"%1\"").arg(name));
}

// A missing or non-array value gives an empty list. An element that is no string becomes an empty
// string and keeps its place, so the list is as long as the array.
QStringList stringList(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &e : v.toArray())
        out << e.toString();
    return out;
}

// Declared ahead because readReport calls it; the body follows in a reopened unnamed namespace,
// which is the same one within this source.
void readBody(Report &r, const QJsonObject &o, const QString &origin);

// Fills only the title, comments, parameters and tables. Page, source, groups and sections are
// added by Report::fromObject.
std::shared_ptr<Report> readReport(const QJsonObject &o, const QString &origin)
{
    auto r = std::make_shared<Report>();
    readBody(*r, o, origin);
    return r;
}

} // namespace

namespace {
// Parameters and tables: what the openers walk before anything renders.
void readBody(Report &r, const QJsonObject &o, const QString &origin)
{
    r.SummaryTitle = o.value(QStringLiteral("title")).toString();
    r.SummaryComments = o.value(QStringLiteral("comments")).toString();

    for (const QJsonValue &pv : o.value(QStringLiteral("parameters")).toArray()) {
        const QJsonObject p = pv.toObject();
        ParameterField f;
        f.ParameterFieldName = p.value(QStringLiteral("name")).toString();
        // Parameters are looked up by name, and the source's bind list relies on no parameter
        // having an empty one.
        if (f.ParameterFieldName.isEmpty())
            templateError(origin, QStringLiteral("a parameter has no name"));
        // A parameter without a type is a string, but a type that is given and unknown is an
        // error.
        f.ValueType = parseType(origin, p.value(QStringLiteral("type")).toString(QStringLiteral("string")));
        // Without a default this is an invalid QVariant; the value keeps its JSON type here and is
        // converted only when it is bound.
        f.DefaultValue = p.value(QStringLiteral("default")).toVariant();
        r.ParameterFields().push_back(f);
    }

    for (const QJsonValue &tv : o.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject t = tv.toObject();
        DatabaseTable table;
        table.Name = t.value(QStringLiteral("name")).toString();
        table.Location = t.value(QStringLiteral("location")).toString();
        r.Tables().push_back(table);
    }
}
} // namespace

namespace {

QJsonObject parseTemplate(const QByteArray &text, const QString &origin)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    // An array at the top is valid JSON but is refused as well, since everything after this reads
    // members of an object.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        templateError(origin, err.errorString() + QStringLiteral(" at offset ") + QString::number(err.offset));
    return doc.object();
}

QByteArray readTemplateFile(const QString &path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"),
                       QStringLiteral("Unable to open the report file ") + path);
    const QByteArray text = f.readAll();
    f.close();
    return text;
}

// A base names a file of a report folder, never a path.
bool isBareName(const QString &name)
{
    // The colon rules out drive prefixes such as "C:base.json", and the separators rule out
    // "../base.json", so the search stays directly inside the folders it is given.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':') &&
           name != u"." && name != u"..";
}

QString fileIn(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // An empty folder name must stop here, because QDir would take it for the current directory.
    if (folder.isEmpty() || !dir.exists())
        return {};
    // The exact name wins over one that differs in case, which matters where a folder can hold
    // both "Base.json" and "base.json". The scan below lets a template written with other capitals
    // still find its base on a case-sensitive file system.
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// Puts the members of `with` into every object of that name, in the report
// and its sub-reports; a Null member removes it. Returns how many there were.
int overrideObject(QJsonObject &report, const QString &name, const QJsonObject &with)
{
    // Qt's JSON values are copies, so every level changed here has to be put back into its parent:
    // object into objects, objects into section, section into sections. Leaving out one of these
    // inserts would lose the override without an error.
    int found = 0;
    QJsonArray sections = report.value(QStringLiteral("sections")).toArray();
    for (qsizetype s = 0; s < sections.size(); ++s) {
        QJsonObject section = sections[s].toObject();
        QJsonArray objects = section.value(QStringLiteral("objects")).toArray();
        for (qsizetype i = 0; i < objects.size(); ++i) {
            QJsonObject o = objects[i].toObject();
            // The nested report is searched before the object's own override is applied, so a
            // "report" member brought in by that override is not searched itself.
            if (o.value(QStringLiteral("report")).isObject()) {
                QJsonObject sub = o.value(QStringLiteral("report")).toObject();
                found += overrideObject(sub, name, with);
                o.insert(QStringLiteral("report"), sub);
            }
            if (o.value(QStringLiteral("name")).toString() == name) {
                ++found;
                for (auto it = with.begin(); it != with.end(); ++it) {
                    if (it->isNull())
                        o.remove(it.key());
                    else
                        o.insert(it.key(), *it);
                }
            }
            objects[i] = o;
        }
        section.insert(QStringLiteral("objects"), objects);
        sections[s] = section;
    }
    report.insert(QStringLiteral("sections"), sections);
    return found;
}

// A template that extends another is its base with the members it names
// replaced and its named objects overridden.
QJsonObject loadTemplate(const QString &path, const QStringList &baseFolders, QStringList &chain)
{
    const QString origin = QFileInfo(path).fileName();
    const QJsonObject o = parseTemplate(readTemplateFile(path), origin);
    if (!o.contains(QStringLiteral("extends")))
        return o;
    const QString baseName = o.value(QStringLiteral("extends")).toString();
    if (!isBareName(baseName))
        templateError(origin, QStringLiteral("it extends \"%1\", which is no template file name").arg(baseName));
    // The folder of the extending template comes first, then the base folders in their order; the
    // isEmpty test in the loop keeps the first match.
    QString basePath = fileIn(QFileInfo(path).absolutePath(), baseName);
    for (const QString &folder : baseFolders)
        if (basePath.isEmpty())
            basePath = fileIn(folder, baseName);
    if (basePath.isEmpty())
        templateError(origin, QStringLiteral("it extends \"%1\", which is not found").arg(baseName));
    // The canonical path makes one file compare equal however it was reached, through a link for
    // instance. If a.json extends b.json and b.json extends a.json, the chain holds a and b when a
    // turns up again, and the load ends with an error instead of recursing without end.
    const QString key = QFileInfo(basePath).canonicalFilePath();
    if (chain.contains(key))
        templateError(origin, QStringLiteral("it extends \"%1\", which extends it in turn").arg(baseName));
    chain << key;
    // The base comes back with its own bases already merged in, so with C over B over A, B is
    // applied to A first and C to the result.
    QJsonObject merged = loadTemplate(basePath, baseFolders, chain);
    // Members are replaced whole, not merged inside. A template whose "page" holds only margins
    // loses its base's page size and falls back to A4. "objects" is held back because it maps
    // object names to overrides, which are applied afterwards and so also reach sections this
    // template has just replaced.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != u"extends" && it.key() != u"objects")
            merged.insert(it.key(), *it);
    const QJsonObject overrides = o.value(QStringLiteral("objects")).toObject();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (!it->isObject())
            templateError(origin, QStringLiteral("the override of \"%1\" is no object").arg(it.key()));
        const int found = overrideObject(merged, it.key(), it->toObject());
        // An override must hit exactly one object, counted across all sections and sub-reports. A
        // renamed base object thus shows up as an error when the template is loaded, and a name
        // used twice is refused rather than changed in both places.
        if (found == 0)
            templateError(origin, QStringLiteral("it overrides \"%1\", which its base does not have").arg(it.key()));
        if (found > 1)
            templateError(origin, QStringLiteral("it overrides \"%1\", which names %2 objects of its base")
                                      .arg(it.key()).arg(found));
    }
    return merged;
}

} // namespace

std::shared_ptr<Report> Report::open(const QString &path, const QStringList &baseFolders)
{
    // The chain starts with the template itself, so a base that leads back to it is caught.
    QStringList chain{QFileInfo(path).canonicalFilePath()};
    const QJsonObject o = loadTemplate(path, baseFolders, chain);
    auto r = fromObject(o, QFileInfo(path).fileName());
    r->fileName_ = QFileInfo(path).fileName();
    return r;
}

std::shared_ptr<Report> Report::fromJson(const QByteArray &text, const QString &origin)
{
    const QJsonObject o = parseTemplate(text, origin);
    // Bases are searched for from the folder of the template file, and a text has no such folder.
    if (o.contains(QStringLiteral("extends")))
        templateError(origin, QStringLiteral("it extends another template, which only a template file can"));
    return fromObject(o, origin);
}

std::shared_ptr<Report> Report::fromObject(const QJsonObject &o, const QString &origin)
{
    auto r = readReport(o, origin);
    r->title_ = r->SummaryTitle;

    // Page
    const QJsonObject page = o.value(QStringLiteral("page")).toObject();
    const QString size = page.value(QStringLiteral("size")).toString(QStringLiteral("A4"));
    // A4 has no branch that sets a size: it keeps the one page_ starts with, and the last test
    // only turns away unknown names. Sizes are in millimetres, and only "Custom" reads width and
    // height from the template.
    if (size.compare(u"Letter", Qt::CaseInsensitive) == 0) {
        r->page_.width = 215.9; r->page_.height = 279.4;
    } else if (size.compare(u"Legal", Qt::CaseInsensitive) == 0) {
        r->page_.width = 215.9; r->page_.height = 355.6;
    } else if (size.compare(u"Custom", Qt::CaseInsensitive) == 0) {
        r->page_.width = page.value(QStringLiteral("width")).toDouble(210);
        r->page_.height = page.value(QStringLiteral("height")).toDouble(297);
    } else if (size.compare(u"A4", Qt::CaseInsensitive) != 0) {
        templateError(origin, QStringLiteral("unknown page size \"%1\"").arg(size));
    }
    // Width and height are not swapped for landscape; only the flag is set, so whoever uses them
    // has to turn the page.
    r->page_.landscape =
        page.value(QStringLiteral("orientation")).toString().compare(u"landscape", Qt::CaseInsensitive) == 0;
    const QJsonArray margins = page.value(QStringLiteral("margins")).toArray();
    // The order is left, top, right, bottom. With any other number of entries the default margins
    // stay.
    if (margins.size() == 4) {
        r->page_.left = margins[0].toDouble();
        r->page_.top = margins[1].toDouble();
        r->page_.right = margins[2].toDouble();
        r->page_.bottom = margins[3].toDouble();
    }

    // Data source: a query over the tables, or a stand-in procedure.
    const QJsonObject src = o.value(QStringLiteral("source")).toObject();
    if (!src.isEmpty()) {
        DataSource s;
        s.name = QStringLiteral("source");
        s.query = src.value(QStringLiteral("query")).toString();
        s.procedure = src.value(QStringLiteral("procedure")).toString();
        s.bind = stringList(src.value(QStringLiteral("bind")));
        // The source refers to tables by their position in tables_, so it needs the tables read
        // before it and their order kept afterwards.
        for (int i = 0; i < int(r->tables_.size()); ++i)
            s.tables.push_back(i);
        // An entry that was no string arrives here as an empty name, which no parameter has, and
        // is refused too.
        for (const QString &b : s.bind)
            if (!r->parameter(b))
                templateError(origin, QStringLiteral("the source binds \"%1\", which is no parameter").arg(b));
        r->sources_.push_back(s);
    }

    for (const QJsonValue &gv : o.value(QStringLiteral("groups")).toArray()) {
        const QJsonObject g = gv.toObject();
        Group group;
        group.field = g.value(QStringLiteral("field")).toString();
        // Without a "tree" text the group shows its field in braces: the field "Region" gives
        // "{Region}".
        group.treeText = g.value(QStringLiteral("tree")).toString(QStringLiteral("{") + group.field + u'}');
        group.newPage = g.value(QStringLiteral("newPage")).toBool();
        r->groups_.push_back(group);
    }

    for (const QJsonValue &sv : o.value(QStringLiteral("sections")).toArray()) {
        const QJsonObject so = sv.toObject();
        Section s;
        s.kind = parseKind(origin, so.value(QStringLiteral("kind")).toString());
        s.Name = so.value(QStringLiteral("name")).toString(so.value(QStringLiteral("kind")).toString());
        s.group = so.value(QStringLiteral("group")).toInt(0);
        s.height = so.value(QStringLiteral("height")).toDouble(0);
        s.newPageAfter = so.value(QStringLiteral("newPageAfter")).toBool(false);
        // The group index counts from 0, and a section without one belongs to group 0. A group
        // header in a report with no groups therefore fails here, since 0 >= 0. Other kinds of
        // section are not checked, as their index names no group.
        if ((s.kind == SectionKind::GroupHeader || s.kind == SectionKind::GroupFooter) &&
            (s.group < 0 || s.group >= int(r->groups_.size())))
            templateError(origin, QStringLiteral("section \"%1\" names group %2, which does not exist")
                                      .arg(s.Name).arg(s.group));
        for (const QJsonValue &ov : so.value(QStringLiteral("objects")).toArray()) {
            const QJsonObject oo = ov.toObject();
            ReportObject obj;
            obj.Kind = parseObjectKind(origin, oo.value(QStringLiteral("type")).toString(QStringLiteral("text")));
            // The whole JSON object is kept, because only the kind and the sub-report members are
            // interpreted here.
            obj.definition = oo;
            if (obj.Kind == ObjectKind::Subreport) {
                obj.SubreportName = oo.value(QStringLiteral("name")).toString();
                // A sub-report object without a "report" member gets an empty report, not a null
                // pointer.
                const QJsonObject sub = oo.value(QStringLiteral("report")).toObject();
                // Origins nest, so an error inside a sub-report reads like "sales.json (sub-report
                // Lines)" and shows where to look.
                const QString subOrigin = origin + QStringLiteral(" (sub-report ") + obj.SubreportName + u')';
                obj.subreport = fromObject(sub, subOrigin);
                obj.subreport->fileName_ = obj.SubreportName;
            }
            s.ReportObjects.push_back(std::move(obj));
        }
        r->sections_.push_back(std::move(s));
    }
    return r;
}

// Looks only at this report's own sections, not inside sub-reports, and returns the first with
// exactly that name, or null. The report is shared with its section, so changes made through the
// result also change what this report holds.
std::shared_ptr<Report> Report::OpenSubreport(const QString &name) const
{
    for (const Section &s : sections_)
        for (const ReportObject &o : s.ReportObjects)
            if (o.Kind == ObjectKind::Subreport && o.SubreportName == name)
                return o.subreport;
    return nullptr;
}

// The match is case-sensitive and the first one wins. The pointer leads into params_, so do not
// keep it while parameters are being added.
ParameterField *Report::parameter(const QString &name)
{
    for (ParameterField &p : params_)
        if (p.ParameterFieldName == name)
            return &p;
    return nullptr;
}

const ParameterField *Report::parameter(const QString &name) const
{
    // The cast is sound because the other overload only searches and changes nothing.
    return const_cast<Report *>(this)->parameter(name);
}

// ---- Tables ----------------------------------------------------------------

void DatabaseTable::SetLogOnInfo(const QString &, const QString &database, const QString &, const QString &)
{
    database_ = database;
}

QString DatabaseTable::database() const
{
    // Cuts at the first dot and object() at the last: "sales.dbo.Orders" gives "sales" and
    // "Orders".
    const int dot = Location.indexOf(u'.');
    return dot < 0 ? Location : Location.left(dot);
}

QString DatabaseTable::object() const
{
    const int dot = Location.lastIndexOf(u'.');
    return dot < 0 ? Location : Location.mid(dot + 1);
}

QString DatabaseTable::qualifiedName() const
{
    // The middle part of a three-part location is left blank: "sales.dbo.Orders" becomes
    // "sales..Orders".
    return database() + QStringLiteral("..") + object();
}

// ---- Values ----------------------------------------------------------------

QDateTime readDateTime(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // startOfDay is used rather than a fixed 00:00, since in some time zones midnight does not
    // exist on the day the clocks change.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString t = value.toString().trimmed();
    if (t.isEmpty())
        return {};
    // The database's own texts, read as the general forms below read them.
    QDate date;
    QTime time;
    bool hasTime = false;
    if (readIsoDateTime(t, date, time, hasTime))
        return hasTime ? QDateTime(date, time) : date.startOfDay();
    // Slashed and dashed dates are read month first, so "03/04/2024" is March 4 and "25/12/2024"
    // matches no form and gives an invalid result.
    static const char *dateForms[] = {"yyyy-MM-dd", "MM/dd/yyyy", "M/d/yyyy", "MM-dd-yyyy", "M-d-yyyy"};
    static const char *timeForms[] = {"", " HH:mm:ss.zzz", " HH:mm:ss", " HH:mm", "THH:mm:ss.zzz", "THH:mm:ss",
                                      " h:mm:ss AP", " h:mm AP"};
    // A form has to match the whole text. "3/4/2024 5:30 PM" fails all forms with a two-digit
    // month and is read by "M/d/yyyy h:mm AP" as 17:30.
    for (const char *d : dateForms)
        for (const char *tf : timeForms) {
            const QString fmt = QLatin1String(d) + QLatin1String(tf);
            QDateTime dt = QDateTime::fromString(t, fmt);
            if (!*tf) {
                const QDate only = QDate::fromString(t, fmt);
                if (only.isValid())
                    return only.startOfDay();
            } else if (dt.isValid()) {
                return dt;
            }
        }
    return {};
}

// Gives the value in the type the parameter's field type calls for. Missing values differ by type:
// the two date types give an invalid QVariant, a number 0.0, a boolean 0, a currency a default
// Money, and times and strings an empty text.
QVariant bindableValue(const ParameterField &field)
{
    const QVariant v = field.value();
    switch (field.ValueType) {
    case FieldType::Date: {
        const QDateTime dt = readDateTime(v);
        return dt.isValid() ? QVariant(dt.date()) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime dt = readDateTime(v);
        // Bound as text to the whole second, so milliseconds are dropped: "3/4/2024 5:30 PM"
        // becomes "2024-03-04 17:30:00".
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
    }
    case FieldType::Time:
        return v.toString();
    case FieldType::Number:
        if (!v.isValid() || v.isNull())
            return 0.0;
        if (v.userType() == qMetaTypeId<Money>())
            return v.value<Money>().toDouble();
        // A text that is no number also ends up as 0 here, without an error.
        return v.toDouble();
    case FieldType::Currency: {
        if (v.userType() == qMetaTypeId<Money>())
            return QVariant::fromValue(v.value<Money>());
        // A double is rounded half to even on its way to Money; other types, whole numbers
        // included, go through their text, and one that does not parse gives a default Money.
        if (v.typeId() == QMetaType::Double)
            return QVariant::fromValue(Money::fromDouble(v.toDouble(), orl::Rounding::HalfEven));
        const auto m = Money::parse(v.toString());
        return QVariant::fromValue(m ? *m : Money());
    }
    case FieldType::Boolean:
        // QVariant takes the texts "false", "0" and the empty text as false, whatever their case,
        // and other texts as true.
        return v.toBool() ? 1 : 0;
    case FieldType::String:
        break;
    }
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

} // namespace orl::report
