/*
 * Shows, prints and exports the report held in module1::CurrentReport. The opener sets the public
 * fields first and may call loadReport early, so that a refused report raises before a window
 * appears; otherwise Form_Load calls it on the first show. Closing or destroying a loaded window
 * runs Form_Unload, which lets go of the shared report. The flags loaded_, unloaded_ and
 * reportSet_ keep each of these steps from running twice. The workbook export uses the pane's
 * laid-out document, while the CSV export runs its own query.
 */
#include "reports/frmReportViewer.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewPane.h"
#include "reports/modReports.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QVBoxLayout>

frmReportViewer::frmReportViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(QStringLiteral("Report Viewer"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    mnu_export = menuBar->addAction(QStringLiteral("Export to Excel"));
    mnu_export->setObjectName(QStringLiteral("mnu_export"));
    mnuCSV = menuBar->addAction(QStringLiteral("Export to CSV"));
    mnuCSV->setObjectName(QStringLiteral("mnuCSV"));
    layout->setMenuBar(menuBar);
    CRViewer1 = new orl::report::ReportViewPane(this);
    layout->addWidget(CRViewer1, 1);
    connect(mnu_export, &QAction::triggered, this, [this] { mnu_export_Click(); });
    connect(mnuCSV, &QAction::triggered, this, [this] { mnuCSV_Click(); });
    CRViewer1->askFileName = [this](const QString &filter, const QString &suffix) {
        return askFile(filter + QStringLiteral(";;All Files (*)"), suffix);
    };
    CRViewer1->onError = [](const std::exception &e) {
        // An AppError is shown with its own details; any other exception is wrapped in one first,
        // since the error box takes only that type. what() is a narrow string, hence the
        // conversion from the local encoding.
        if (const auto *app = dynamic_cast<const orl::AppError *>(&e))
            orl::trail::showErrorBox(*app);
        else
            orl::trail::showErrorBox(orl::AppError(orl::kOwnFirstNumber, QStringLiteral("Orlanbrooke"),
                                                   QString::fromLocal8Bit(e.what())));
    };
    // A failure while the rest of a long report is laid out ends the
    // program as one before the first page does.
    CRViewer1->onLayoutError = [this](std::exception_ptr e) { layoutFailed(e); };
    resize(1000, 760);
}

// The message comes first, then reject(), which ends in done() and so releases the report too.
void frmReportViewer::layoutFailed(std::exception_ptr e)
{
    tellLayoutFailure(e);
    // Refused part way, the pages shown are not the report: the viewer goes,
    // and nothing of it can be printed or exported.
    reject();
}

// Throws the stored exception again inside a block named for Form_Load, so a late layout failure
// carries the same procedure name as one raised in loadReport.
void frmReportViewer::tellLayoutFailure(std::exception_ptr e)
{
    ORL_PROC("frmReportViewer.Form_Load");
    std::rethrow_exception(e);
    ORL_ENDS;
}

// Covers a window destroyed without passing through done(). One that was never shown leaves
// module1::CurrentReport alone.
frmReportViewer::~frmReportViewer()
{
    if (loaded_ && !unloaded_)
        Form_Unload();
}

// Show events can come more than once, for instance after the window was minimised. The flag is
// set before Form_Load, so a show event during loading cannot start it again.
void frmReportViewer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
}

void frmReportViewer::done(int result)
{
    if (loaded_ && !unloaded_)
        Form_Unload();
    QDialog::done(result);
}

// reportSet_ turns true only after setReport has returned, so a refused report is not taken as
// loaded.
void frmReportViewer::loadReport()
{
    ORL_PROC("frmReportViewer.Form_Load");
    if (!module1::CurrentReport)
        orl::trail::raiseOwn(QStringLiteral("Object variable or With block variable not set"), 91);
    CRViewer1->setReport(module1::CurrentReport, *module1::Connection);
    reportSet_ = true;
    ORL_RAISES;
}

void frmReportViewer::Form_Load()
{
    ORL_PROC("frmReportViewer.Form_Load");
    if (!reportSet_)
        loadReport();
    CRViewer1->setDisplayGroupTree(ShowGroupTree);
    CRViewer1->setEnableGroupTree(ShowGroupTree);
    // A caller that names no caption leaves the window titled by its report,
    // never by the program's name alone.
    QString title = ReportCaption;
    // The title falls back in steps: caption, then the report's own title, then its file name
    // without the extension, so "APInvoice.rpt" gives "APInvoice".
    if (title.trimmed().isEmpty() && module1::CurrentReport) {
        title = module1::CurrentReport->title();
        if (title.trimmed().isEmpty())
            title = QFileInfo(module1::CurrentReport->fileName()).completeBaseName();
    }
    setWindowTitle(title);
    mnuCSV->setVisible(ExportFileReport);
    // Direct printing skips both the on-screen view and the zoom, which matters only for a view.
    if (DirectPrint) {
        CRViewer1->PrintReport();
    } else {
        CRViewer1->ViewReport();
        CRViewer1->Zoom(ZoomLevel);
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    ORL_ENDS;
}

// Marked as unloaded first, so that done() followed by the destructor releases the report once.
void frmReportViewer::Form_Unload()
{
    ORL_PROC("frmReportViewer.Form_Unload");
    unloaded_ = true;
    MainType.clear();
    ShowMain.clear();
    module1::CurrentReport.reset();
    ORL_ENDS;
}

QString frmReportViewer::askFile(const QString &filter, const QString &suffix)
{
    // The name carries over from the last export, but with this format's own
    // extension: the workbook after a PDF is proposed as "name.xlsx", never
    // over the PDF itself.
    QString proposed = lastFileName_;
    // Only the last extension is replaced: "q1.2024.pdf" becomes "q1.2024.xlsx" in the same
    // folder. The first export has no earlier name and proposes none.
    if (!proposed.isEmpty() && !suffix.isEmpty()) {
        const QFileInfo last(proposed);
        proposed = QDir(last.path()).filePath(last.completeBaseName() + u'.' + suffix);
    }
    const QString path = modReports::AskSaveFileName(this, QString(), filter, suffix, proposed, true);
    // A cancelled dialog keeps the earlier name for the next export.
    if (!path.isEmpty())
        lastFileName_ = path;
    return path;
}

void frmReportViewer::mnu_export_Click()
{
    ORL_PROC("frmReportViewer.mnu_export_Click");
    const QString name =
        askFile(QStringLiteral("Excel Files (*.xlsx);;All Files (*)"), QStringLiteral("xlsx"));
    // A cancelled dialog writes nothing.
    if (name.isEmpty())
        return;
    SaveExcel(name, QStringLiteral("8"));
    ORL_RETURNS();
}

// The second argument is unnamed and has no effect; the output is an xlsx workbook whatever is
// passed.
void frmReportViewer::SaveExcel(const QString &fileName, const QString &)
{
    ORL_PROC("frmReportViewer.SaveExcel");
    orl::report::exportXlsx(CRViewer1->document(), fileName);
    ORL_RETURNS();
}

void frmReportViewer::mnuCSV_Click()
{
    ORL_PROC("frmReportViewer.mnuCSV_Click");
    SaveCSV(askFile(QStringLiteral("Comma Separated Values (*.csv);;All Files (*)"), QStringLiteral("csv")));
    ORL_RETURNS();
}

void frmReportViewer::SaveCSV(const QString &fileName)
{
    ORL_PROC("frmReportViewer.SaveCSV");
    // mnuCSV_Click passes the dialog's answer on unchecked, so a cancelled dialog ends here,
    // before the query runs.
    if (fileName.isEmpty())
        return;
    SaveTextFile(fileName);
    ORL_RAISES;
}

// The rows come from running ExportQuery now, so they can differ from the pages on screen if the
// data has changed since. The message appears only once the file has been written.
void frmReportViewer::SaveTextFile(const QString &fileName)
{
    ORL_PROC("frmReportViewer.SaveTextFile");
    orl::db::Recordset rs = module1::Connection->Open(ExportQuery);
    orl::report::writeFile(fileName, orl::report::recordsetCsv(rs, module1::Regional()));
    rs.Close();
    orl::forms::MsgBox(QStringLiteral("File saved as ") + fileName + u'.', orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    ORL_RAISES;
}
