#pragma once
// The report call: finding a template for the site, opening it into the one
// open-report slot (module1::CurrentReport) with the caller's values, filling
// its sub-reports, and handing it to the viewer.
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>

class QWidget;

namespace module1 {

// Values by position (index i fills the parameter field at position i) and
// by name (exact, case counts).
using ReportValues = QVariantList;
using NamedReportValues = QVariantMap;

// The company and its address, which lead most positional lists, then `rest`.
ReportValues CompanyValues(std::initializer_list<QVariant> rest);

// The full path of a template: "Reports_<site>", then "Reports" under the
// program folder, else the program folder itself (untested). Only a bare file
// name is accepted; names are matched without regard to case.
QString ReportPath(const QString &fileName);
// Whether a name is a bare file name, the only kind `ReportPath` takes.
bool IsReportFileName(const QString &name);
// The printer dialog, when the site asks for it; the choice becomes this
// program's printer. Never fails.
void SelectPrinter();

void OpenMainReport(const QString &path, const ReportValues &values);
void OpenMainReport2(const QString &path, const NamedReportValues &values);
void OpenImportedReport(const QString &path, const QString &database, const ReportValues &values);
void OpenMainReport1(const QString &database, const QString &path, const ReportValues &values);

void OpenSubReport(const QString &subreportName, const ReportValues &values);
void OpenSubReport2(const QString &subreportName, const NamedReportValues &values);

void ShowReportViewer(bool showGroupTree, const QString &caption, bool directPrint, const QString &showMain,
                      const QString &mainType, qint16 zoomLevel, bool exportFileReport, const QString &exportQuery);
// The viewer most printouts show: no group tree, on screen, at 100 %.
void ShowReportViewer(const QString &caption);
// The viewer of a form that prints one page for each thing it certifies:
// when its source has no row, the box "Nothing to print." is shown instead
// of a blank page, and the open report is let go.
void ShowFormViewer(const QString &caption);

} // namespace module1

namespace modReports {

// The folder the report folders are looked up in: the program's own folder
// unless a test points it elsewhere.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);

// The general date form of the regional settings: short date and long time.
QString GeneralDateText(const QDateTime &when);

// A save-file dialog (objectName "CommonDialog1") shown through the forms
// seam: the chosen path, or empty when cancelled. With `confirmOverwrite`,
// an existing file is replaced only after the user agrees; No brings the
// dialog back.
QString AskSaveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &defaultSuffix,
                        const QString &initialPath, bool confirmOverwrite);

} // namespace modReports
