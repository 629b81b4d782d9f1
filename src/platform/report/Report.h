#pragma once
// The report engine's object model: a template read whole into memory (the
// file is never held open), with its parameter fields in declared order, its
// data tables with their locations and log-on, its sections with their report
// objects (sub-reports among them) and its summary texts. Rendering turns it
// into a paged Document (Render.h).
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace orl::db { class Connection; }

namespace orl::report {

class Document;
class Report;

// Value types of parameter fields, numbered as the callers test them.
enum class FieldType : int {
    Number = 7,
    Currency = 8,
    Boolean = 9,
    Date = 10,
    Time = 11,
    String = 12,
    DateTime = 15,
};

class ParameterField {
public:
    QString ParameterFieldName;
    FieldType ValueType = FieldType::String;
    // The template's default, used when no current value was given: the
    // engine never prompts.
    QVariant DefaultValue;

    void AddCurrentValue(const QVariant &value) { current_ = value; hasCurrent_ = true; }
    bool HasCurrentValue() const { return hasCurrent_; }
    void ClearCurrentValue() { current_ = QVariant(); hasCurrent_ = false; }
    // The value the report uses: the current one, else the default.
    QVariant value() const { return hasCurrent_ ? current_ : DefaultValue; }

private:
    QVariant current_;
    bool hasCurrent_ = false;
};

// One table of a data source. The location is "db.owner.object"; only the
// database part changes when the table is pointed elsewhere.
class DatabaseTable {
public:
    QString Name;       // the alias the source's query uses
    QString Location;   // "ACCOUNTING.dbo.tbUserLogs"

    // Accepts the log-on of the hospital's server. Only the database is kept:
    // the report reads through the program's own connection, and the other
    // values are never stored or shown.
    void SetLogOnInfo(const QString &server, const QString &database, const QString &user,
                      const QString &password);
    const QString &logOnDatabase() const { return database_; }

    // The database part of the location ("ACCOUNTING").
    QString database() const;
    // The object part ("tbUserLogs").
    QString object() const;
    // "DB..object", the form the connection translates.
    QString qualifiedName() const;

private:
    QString database_;
};

// Report object kinds, numbered as the callers test them.
enum class ObjectKind : int { Field = 1, Text = 2, Line = 3, Box = 4, Subreport = 5 };

class ReportObject {
public:
    ObjectKind Kind = ObjectKind::Text;
    QString SubreportName;        // kind 5 only
    QJsonObject definition;       // position, text, format ... (Render.cpp reads it)
    std::shared_ptr<Report> subreport;   // kind 5 only
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

class Section {
public:
    QString Name;
    SectionKind kind = SectionKind::Detail;
    int group = 0;                // for group headers and footers
    double height = 0;            // millimetres
    bool newPageAfter = false;    // pre-printed forms: one band per page
    bool keepTogether = true;
    std::vector<ReportObject> ReportObjects;
};

struct Group {
    QString field;                // the source column the rows are grouped on
    QString treeText;             // text of the group tree node (an expression)
    bool newPage = false;
};

struct DataSource {
    QString name;
    QString query;                // SQL with {alias} table names and ? markers
    QString procedure;            // or a stand-in procedure by name
    QStringList bind;             // parameter names, one per ? or procedure argument
    std::vector<int> tables;      // indexes into Report::Tables()
};

struct PageSetup {
    double width = 210, height = 297;                    // millimetres, portrait
    double left = 12, top = 12, right = 12, bottom = 12;
    bool landscape = false;
    double pageWidth() const { return landscape ? height : width; }
    double pageHeight() const { return landscape ? width : height; }
};

class Report {
public:
    // Reads a template file (by temporary copy: the text is read and the
    // file closed at once). Throws AppError when the file is missing or not
    // a template. A template that extends another finds its base (a bare
    // file name) beside itself, else in `baseFolders` in their order.
    static std::shared_ptr<Report> open(const QString &path, const QStringList &baseFolders = {});
    // Reads template text; `origin` names it in error messages.
    static std::shared_ptr<Report> fromJson(const QByteArray &text, const QString &origin);

    std::vector<ParameterField> &ParameterFields() { return params_; }
    const std::vector<ParameterField> &ParameterFields() const { return params_; }
    std::vector<DatabaseTable> &Tables() { return tables_; }
    const std::vector<DatabaseTable> &Tables() const { return tables_; }
    std::vector<Section> &Sections() { return sections_; }
    const std::vector<Section> &Sections() const { return sections_; }
    const std::vector<Group> &groups() const { return groups_; }
    const std::vector<DataSource> &sources() const { return sources_; }
    const PageSetup &page() const { return page_; }

    // The sub-report of that name (exact, case counts), opened through this
    // report: the same object that its section holds, so values given to it
    // stay with the report. Null when there is none.
    std::shared_ptr<Report> OpenSubreport(const QString &name) const;

    // The parameter field of that name (exact), or null.
    ParameterField *parameter(const QString &name);
    const ParameterField *parameter(const QString &name) const;

    // Summary texts the templates print: {summary.comments} and {summary.title}.
    QString SummaryComments;
    QString SummaryTitle;

    const QString &fileName() const { return fileName_; }
    // The template's own title ("Batch Register"), whatever a caller puts
    // in SummaryTitle; empty when the template names none.
    const QString &title() const { return title_; }

    // Reads the data and lays out the pages.
    Document render(db::Connection &cn) const;

private:
    static std::shared_ptr<Report> fromObject(const QJsonObject &o, const QString &origin);

    std::vector<ParameterField> params_;
    std::vector<DatabaseTable> tables_;
    std::vector<Section> sections_;
    std::vector<Group> groups_;
    std::vector<DataSource> sources_;
    PageSetup page_;
    QString fileName_;
    QString title_;
};

// The bindable value of a parameter for a query: dates read from any of the
// texts the callers hand over, numbers as numbers, Money as Money.
QVariant bindableValue(const ParameterField &field);
// Dates in the forms the dialogs return: "yyyy-MM-dd", "MM/dd/yyyy",
// "MM-dd-yyyy", "M/d/yyyy", with or without a time; a QDate/QDateTime as is.
QDateTime readDateTime(const QVariant &value);

} // namespace orl::report
