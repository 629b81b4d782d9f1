/*
 * Opens a report template into the shared slot CurrentReport, fills its parameter fields with the
 * caller's values and hands it to the viewer. ReportPath supplies a path, one of the opening calls
 * loads it, and the sub-report and viewer calls then work on the slot, so they must follow the
 * opening. The opening calls differ in how they convert values, in whether they ask for a printer
 * and in whether they log the printout. Template paths are confined to the report folders and the
 * program folder.
 */
#include "reports/modReports.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/report/Format.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewPane.h"
#include "reports/frmReportViewer.h"
#include "core/clsParameters.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace modReports {

namespace {
// Returns a reference so that SetProgramFolder can assign through it; the local static is built on
// first use.
QString &programFolderSetting()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    const QString &f = programFolderSetting();
    // An empty setting means none was made, so setting an empty folder brings back the program's
    // own.
    return f.isEmpty() ? QCoreApplication::applicationDirPath() : f;
}

void SetProgramFolder(const QString &folder)
{
    programFolderSetting() = folder;
}

QString GeneralDateText(const QDateTime &when)
{
    return orl::report::generalDateText(when, module1::Regional());
}

QString AskSaveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &defaultSuffix,
                        const QString &initialPath, bool confirmOverwrite)
{
    QString proposed = initialPath;
    for (;;) {
        QFileDialog dialog(parent, title);
        dialog.setObjectName(QStringLiteral("CommonDialog1"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // The dialog's own overwrite question is off because the loop asks it through MsgBox, and
        // only when confirmOverwrite is set.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filter.split(QStringLiteral(";;")));
        if (!defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(defaultSuffix);
        if (!proposed.isEmpty()) {
            const QFileInfo fi(proposed);
            if (fi.dir().exists())
                dialog.setDirectory(fi.absolutePath());
            dialog.selectFile(fi.fileName());
        }
        if (orl::forms::ShowModal(&dialog) != QDialog::Accepted)
            return {};
        const QString path = dialog.selectedFiles().value(0);
        if (path.isEmpty() || QFileInfo(path).isDir())
            return {};
        // The tests run left to right, so the question appears only for an existing file with
        // confirmOverwrite set. The default button is the second, No, so a bare Enter does not
        // replace the file.
        if (!confirmOverwrite || !QFileInfo::exists(path) ||
            orl::forms::MsgBox(QFileInfo(path).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
                               orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Exclamation,
                               title) == orl::forms::Yes)
            return path;
        // No to replacing: back to the dialog on the same name, so that
        // another one can be chosen; only Cancel there ends the export.
        proposed = path;
    }
}

} // namespace modReports

namespace module1 {

// Company and Address1 take indexes 0 and 1, so the items of `rest` start at parameter field 2:
// two items fill fields 2 and 3.
ReportValues CompanyValues(std::initializer_list<QVariant> rest)
{
    ReportValues v{Company, Address1};
    for (const QVariant &x : rest)
        v << x;
    return v;
}

using orl::report::FieldType;
using orl::report::ParameterField;
using orl::report::Report;

namespace {

// ---- Where templates may come from -----------------------------------------

bool isBareName(const QString &name)
{
    // Refuses separators, colons and the two dot names, so "a/b", "C:x" and ".." fail and a name
    // joined to a report folder stays in it.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':') &&
           name != u"." && name != u"..";
}

// The entry of `folder` named `name` without regard to case.
QString findEntry(const QString &folder, const QString &name, QDir::Filters kind)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // The exact spelling comes first: it wins where two names differ only in case, and it saves
    // listing the folder.
    const QString exact = dir.filePath(name);
    const QFileInfo fi(exact);
    if (fi.exists() && ((kind & QDir::Dirs) ? fi.isDir() : fi.isFile()))
        return exact;
    for (const QString &entry : dir.entryList(kind | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// The paths are canonical because isTemplateFile compares them as text, where a link could make
// one folder look like two. ReportPath searches the same places in the same order, so a change to
// one must be made in the other.
QStringList reportFolders()
{
    const QString base = modReports::ProgramFolder();
    QStringList out;
    for (const QString &sub : {QStringLiteral("Reports_") + Client, QStringLiteral("Reports")}) {
        const QString d = findEntry(base, sub, QDir::Dirs);
        if (!d.isEmpty())
            out << QFileInfo(d).canonicalFilePath();
    }
    out << QFileInfo(base).canonicalFilePath();
    return out;
}

// A template may be opened only from the report folders: a path that a row
// of the database chose cannot make the engine run another file's queries.
bool isTemplateFile(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        return false;
    // The file must lie directly in one of the folders; a template in a subfolder of Reports is
    // refused.
    return reportFolders().contains(fi.absoluteDir().canonicalPath());
}

QString fileNameOf(const QString &path)
{
    const int cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

// ---- Conversions of the values ---------------------------------------------

bool isEmptyValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// The noreturn mark rests on raiseOwn throwing: regionalNumber reads *m after this call, which
// would be invalid if it came back.
[[noreturn]] void typeMismatch()
{
    orl::trail::raiseOwn(QStringLiteral("Type mismatch"), orl::kTypeMismatchNumber);
}

// The number a value reads as by the regional rules; a text must be a number.
// `money` keeps an amount exact instead of passing it through a double.
QVariant regionalNumber(const QVariant &v, bool money)
{
    // An empty value counts as zero, but blank text does not: it reaches the parse below and
    // raises a type mismatch.
    if (isEmptyValue(v))
        return money ? QVariant::fromValue(Money()) : QVariant(0.0);
    if (v.userType() == qMetaTypeId<Money>())
        return money ? v : QVariant(v.value<Money>().toDouble());
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return money ? QVariant::fromValue(Money::fromInt(v.toLongLong())) : QVariant(v.toDouble());
    case QMetaType::Double: case QMetaType::Float:
        return money ? QVariant::fromValue(Money::fromDouble(v.toDouble(), orl::Rounding::HalfEven)) : QVariant(v.toDouble());
    case QMetaType::Bool:
        // True counts as -1, as in Basic, not as 1.
        return money ? QVariant::fromValue(Money::fromInt(v.toBool() ? -1 : 0)) : QVariant(v.toBool() ? -1.0 : 0.0);
    case QMetaType::QString:
        break;
    default:
        typeMismatch();
    }
    const QLocale l = Regional();
    const QString t = v.toString().trimmed();
    bool ok = false;
    // The locale decides whether the text is a number, for amounts too; for money this double is
    // then dropped and the digits are parsed again exactly.
    const double d = l.toDouble(t, &ok);
    if (!ok)
        typeMismatch();
    if (!money)
        return d;
    // Group separators must go before the decimal point is rewritten. With "." for groups and ","
    // for decimals, "1.234,50" becomes "1234,50" and then "1234.50"; in the other order it would
    // end as "123450".
    QString plain = t;
    plain.remove(l.groupSeparator());
    plain.replace(l.decimalPoint(), QStringLiteral("."));
    const auto m = Money::parse(plain);
    if (!m)
        typeMismatch();
    return QVariant::fromValue(*m);
}

// Text other than True or False must be a number, and non-zero is true: "2" gives true, "0" gives
// false and "yes" raises a type mismatch.
bool regionalBoolean(const QVariant &v)
{
    if (isEmptyValue(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
    }
    return regionalNumber(v, false).toDouble() != 0;
}

// The number at the start of the value's text: "." as decimal point, leading
// blanks skipped, reading stops at the first character that cannot continue.
QVariant leadingNumber(const QVariant &v, bool money)
{
    // Ignores the regional rules, and gives 0 for text without a leading number instead of
    // raising: " -12.5abc" gives -12.5, "1,234" gives 1 and "abc" gives 0.
    const QString t = isEmptyValue(v) ? QString()
                      : v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toPlain()
                                                             : v.toString();
    int i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t'))
        ++i;
    QString sign;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        sign = t[i++];
    QString whole, fraction;
    // The limit of 128 keeps out the digits of other scripts, which isDigit accepts too.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        whole += t[i++];
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            fraction += t[i++];
    }
    // Rebuilds a plain form for the parsers: a sign without digits is dropped, a plus is left out
    // and ".5" becomes "0.5".
    QString text;
    if (!whole.isEmpty() || !fraction.isEmpty())
        text = (sign == u"-" ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole) +
               (fraction.isEmpty() ? QString() : u'.' + fraction);
    else
        text = QStringLiteral("0");
    if (money) {
        const auto m = Money::parse(text);
        return QVariant::fromValue(m ? *m : Money());
    }
    return text.toDouble();
}

// In the notes below, 7 is Number, 8 is Currency and 9 is Boolean, as convert tests them. A type
// that a rule does not name passes through unchanged.
enum class Rules {
    MainPositional,   // OpenMainReport: 7 and 8 by the regional rules, 9 as a Boolean
    OtherPositional,  // OpenImportedReport, OpenMainReport1: 7 and 8 by the regional rules
    SubPositional,    // OpenSubReport: 7 only
    Named,            // OpenMainReport2, OpenSubReport2: 7 and 8 by their leading number
};

// The rule can change the result: where the comma separates groups, "1,234" for a Number field is
// 1234 under the positional rules but 1 under Named.
QVariant convert(const QVariant &v, FieldType type, Rules rules)
{
    const bool number = type == FieldType::Number, currency = type == FieldType::Currency;
    switch (rules) {
    case Rules::MainPositional:
        if (type == FieldType::Boolean)
            return regionalBoolean(v);
        [[fallthrough]];
    case Rules::OtherPositional:
        if (number || currency)
            return regionalNumber(v, currency);
        return v;
    case Rules::SubPositional:
        return number ? regionalNumber(v, false) : v;
    case Rules::Named:
        if (number || currency)
            return leadingNumber(v, currency);
        return v;
    }
    return v;
}

// Field i takes values[i] for i up to the last index; later fields keep their
// defaults, values beyond the fields are ignored.
void fillByPosition(Report &report, const ReportValues &values, Rules rules)
{
    // This is the last index, hence the <= below: three values reach fields 0 to 2, and an empty
    // list gives -1 and sets nothing.
    const int n = int(values.size()) - 1;
    auto &fields = report.ParameterFields();
    for (int i = 0; i < int(fields.size()) && i <= n; ++i)
        fields[size_t(i)].AddCurrentValue(convert(values[i], fields[size_t(i)].ValueType, rules));
}

// At most one field more than the dictionary has entries is visited; a field
// whose name is no key gets an empty value.
void fillByName(Report &report, const NamedReportValues &values)
{
    const int n = int(values.size());
    auto &fields = report.ParameterFields();
    for (int i = 0; i < int(fields.size()) && i <= n; ++i) {
        ParameterField &f = fields[size_t(i)];
        const auto it = values.constFind(f.ParameterFieldName);
        // For a missing key, Number and Currency fields get 0 from leadingNumber; other types
        // receive the empty value itself.
        f.AddCurrentValue(convert(it == values.constEnd() ? QVariant() : *it, f.ValueType, Rules::Named));
    }
}

// Every table is pointed at the database and logged on; the log-in component
// is asked for its values for each table, and they are not kept.
void repoint(Report &report, const QString &database)
{
    for (auto &table : report.Tables()) {
        // The part before the first dot is replaced and the rest kept, dot included: with
        // ACCOUNTING, "OLD.dbo.x" becomes "ACCOUNTING.dbo.x". Without a dot there is no database
        // part to replace, so the call raises.
        const int dot = table.Location.indexOf(u'.');
        if (dot < 0)
            orl::trail::raiseOwn(QStringLiteral("Invalid procedure call or argument"), 5);
        table.Location = database + table.Location.mid(dot);
        const bool user = CurrentUser != nullptr;
        table.SetLogOnInfo(user ? CurrentUser->ServerName() : QString(), database,
                           user ? CurrentUser->UserID() : QString(), user ? CurrentUser->ServerPassword() : QString());
    }
}

void openIntoSlot(const QString &path)
{
    // OpenMainReport1 relies on this check, having none of its own. The slot is assigned only
    // after the open succeeds, so a failure leaves the earlier report in it.
    if (!isTemplateFile(path))
        throw orl::AppError(orl::kOwnFirstNumber, QStringLiteral("Orlanbrooke.Report"),
                            QStringLiteral("Unable to open the report file ") + path);
    CurrentReport = Report::open(path, reportFolders());
}

// Runs last in the opening calls that use it, so a report that fails to open or to be filled
// leaves no log entry. The entry precedes the viewer, so it records the opening, not paper output.
void stampAndLog(const QString &path)
{
    CurrentReport->SummaryComments = QStringLiteral("Printed by: ") + GetEmployeeName(EmployeeCode) +
                                     QStringLiteral("; Print date: ") +
                                     modReports::GeneralDateText(QDateTime::currentDateTime()) +
                                     QStringLiteral("; VONMIR ") + QString::number(ORL_VERSION_MAJOR) +
                                     QStringLiteral(".0");
    SaveUserLog(QStringLiteral("Printed report : ") + fileNameOf(path));
}

// Opens the first sub-report whose name matches exactly, case included. Having no open report is
// an error, while an unknown name gives null, which both callers pass over silently.
std::shared_ptr<Report> findSubreport(const QString &name)
{
    if (!CurrentReport)
        orl::trail::raiseOwn(QStringLiteral("Object variable or With block variable not set"), 91);
    for (const auto &section : CurrentReport->Sections())
        for (const auto &object : section.ReportObjects)
            if (object.Kind == orl::report::ObjectKind::Subreport && object.SubreportName == name)
                return CurrentReport->OpenSubreport(object.SubreportName);
    return nullptr;
}

} // namespace

bool IsReportFileName(const QString &name)
{
    return isBareName(name);
}

QString ReportPath(const QString &fileName)
{
    ORL_PROC("module1.ReportPath");
    if (!isBareName(fileName))
        orl::trail::raiseOwn(QStringLiteral("The report file name \"") + fileName +
                             QStringLiteral("\" is not a file name of the report folders."));
    const QString base = modReports::ProgramFolder();
    // The first match wins, so a template in the Client folder takes the place of one with the
    // same name in Reports.
    for (const QString &sub : {QStringLiteral("Reports_") + Client, QStringLiteral("Reports")}) {
        const QString dir = findEntry(base, sub, QDir::Dirs);
        if (dir.isEmpty())
            continue;
        const QString file = findEntry(dir, fileName, QDir::Files);
        if (!file.isEmpty())
            return file;
    }
    const QString file = findEntry(base, fileName, QDir::Files);
    // Without a match a path is still returned, so that the opening call can fail with a message
    // naming the file.
    return file.isEmpty() ? QDir(base).filePath(fileName) : file;
    ORL_RAISES;
}

void SelectPrinter()
{
    if (!Parameters().AlwaysShowPrintDialog(Client))
        return;
    try {
        // Without a printer there is nothing the dialog could choose.
        if (QPrinterInfo::availablePrinters().isEmpty())
            throw std::runtime_error("no printer");
        QPrinter printer;
        if (!orl::report::programPrinterName().isEmpty())
            printer.setPrinterName(orl::report::programPrinterName());
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setObjectName(QStringLiteral("CommonDialog1"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        // Cancel keeps the program's printer as it was and shows no message.
        if (orl::forms::ShowModal(&dialog) == QDialog::Accepted)
            orl::report::setProgramPrinterName(printer.printerName());
    } catch (const orl::forms::ProgramEnded &) {
        // Must travel on: the catch-all below would turn the end of the program into a message
        // box.
        throw;
    } catch (...) {
        orl::forms::MsgBox(QStringLiteral("No printer selected."));
    }
}

// The printer dialog comes before the file check, the reverse of OpenMainReport2, so a missing
// template is reported only after the dialog.
void OpenMainReport(const QString &path, const ReportValues &values)
{
    ORL_PROC("module1.OpenMainReport");
    SelectPrinter();
    if (!isTemplateFile(path))
        orl::trail::raiseOwn(QStringLiteral("File not found. ") + path, orl::kReportMissingNumber);
    openIntoSlot(path);
    repoint(*CurrentReport, QStringLiteral("ACCOUNTING"));
    fillByPosition(*CurrentReport, values, Rules::MainPositional);
    stampAndLog(path);
    ORL_RAISES;
}

void OpenMainReport2(const QString &path, const NamedReportValues &values)
{
    ORL_PROC("module1.OpenMainReport2");
    if (!isTemplateFile(path))
        orl::trail::raiseOwn(QStringLiteral("File not found: ") + path +
                                 QStringLiteral(". Contact EDP/IT/Helpdesk to install this file."),
                             orl::kReportMissingNumber);
    SelectPrinter();
    openIntoSlot(path);
    repoint(*CurrentReport, QStringLiteral("ACCOUNTING"));
    fillByName(*CurrentReport, values);
    stampAndLog(path);
    ORL_RAISES;
}

// Uses the caller's database, asks for no printer, and writes neither the summary stamp nor a log
// entry.
void OpenImportedReport(const QString &path, const QString &database, const ReportValues &values)
{
    ORL_PROC("module1.OpenImportedReport");
    if (!isTemplateFile(path))
        orl::trail::raiseOwn(QStringLiteral("File not found. ") + path, orl::kReportMissingNumber);
    openIntoSlot(path);
    repoint(*CurrentReport, database);
    fillByPosition(*CurrentReport, values, Rules::OtherPositional);
    ORL_RAISES;
}

// Takes the database before the path, the reverse of OpenImportedReport; both are QString, so
// swapped arguments still compile.
void OpenMainReport1(const QString &database, const QString &path, const ReportValues &values)
{
    ORL_PROC("module1.OpenMainReport1");
    SelectPrinter();
    openIntoSlot(path);
    CurrentReport->SummaryTitle = Company;
    repoint(*CurrentReport, database);
    fillByPosition(*CurrentReport, values, Rules::OtherPositional);
    stampAndLog(path);
    ORL_RAISES;
}

// Works on the report now in the slot. Number fields follow the regional rules, but Currency
// values pass unconverted, unlike in a main report.
void OpenSubReport(const QString &subreportName, const ReportValues &values)
{
    ORL_PROC("module1.OpenSubReport");
    const auto sub = findSubreport(subreportName);
    if (!sub)
        return;
    repoint(*sub, QStringLiteral("ACCOUNTING"));
    fillByPosition(*sub, values, Rules::SubPositional);
    ORL_RAISES;
}

void OpenSubReport2(const QString &subreportName, const NamedReportValues &values)
{
    ORL_PROC("module1.OpenSubReport2");
    const auto sub = findSubreport(subreportName);
    if (!sub)
        return;
    repoint(*sub, QStringLiteral("ACCOUNTING"));
    fillByName(*sub, values);
    ORL_RAISES;
}

// When loading fails, the viewer is destroyed and the slot emptied before the exception goes on.
// After a normal close this function does not empty the slot itself.
void ShowReportViewer(bool showGroupTree, const QString &caption, bool directPrint, const QString &showMain,
                      const QString &mainType, qint16 zoomLevel, bool exportFileReport, const QString &exportQuery)
{
    ORL_PROC("module1.ShowReportViewer");
    auto viewer = std::make_unique<frmReportViewer>(QApplication::activeWindow());
    viewer->ShowGroupTree = showGroupTree;
    viewer->DirectPrint = directPrint;
    viewer->ShowMain = showMain;
    viewer->MainType = mainType;
    viewer->ZoomLevel = zoomLevel;
    viewer->ExportFileReport = exportFileReport;
    viewer->ExportQuery = exportQuery;
    viewer->ReportCaption = caption;
    try {
        viewer->loadReport();
    } catch (...) {
        // A report refused before its first page shows its message only.
        viewer.reset();
        module1::CurrentReport.reset();
        throw;
    }
    orl::forms::ShowModal(viewer.get());
    viewer.reset();
    ORL_RAISES;
}

void ShowReportViewer(const QString &caption)
{
    ShowReportViewer(false, caption, false, QString(), QString(), 100, false, QString());
}

void ShowFormViewer(const QString &caption)
{
    ORL_PROC("module1.ShowFormViewer");
    // The sink declines both pages and rows, because the trial run is wanted only for its row
    // count.
    struct Nothing : orl::report::LayoutSink {
        bool wantsPages() const override { return false; }
        bool wantsRows() const override { return false; }
    } sink;
    bool empty = false;
    {
        // The enclosing block ends this layout before the slot is emptied or the viewer starts,
        // because it was built on *CurrentReport.
        orl::report::Layout first(*CurrentReport, *Connection, sink);
        first.advance(1);
        empty = first.rowsRead() == 0;
    }
    if (empty) {
        CurrentReport.reset();
        orl::forms::MsgBox(QStringLiteral("Nothing to print."), orl::forms::OKOnly, orl::forms::Icon::Information);
        return;
    }
    ShowReportViewer(caption);
    ORL_RAISES;
}

} // namespace module1
