#pragma once
// The report viewer window: shows the report in module1::CurrentReport,
// prints it, exports it as a workbook, and for one report writes the rows of
// an export query as CSV. Closing it releases the report.
#include "platform/report/Render.h"

#include <QDialog>
#include <QString>
#include <exception>

class QAction;
class QMenuBar;

namespace orl::report { class ReportViewPane; }

class frmReportViewer : public QDialog {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget *parent = nullptr);
    ~frmReportViewer() override;

    // Set before the window loads, in the order module1::ShowReportViewer
    // sets them.
    bool ShowGroupTree = false;
    bool DirectPrint = false;
    QString ShowMain;
    QString MainType;
    qint16 ZoomLevel = 100;
    bool ExportFileReport = false;
    QString ExportQuery;
    QString ReportCaption;

    orl::report::ReportViewPane *CRViewer1 = nullptr;
    QMenuBar *menuBar = nullptr;
    QAction *mnu_export = nullptr;
    QAction *mnuCSV = nullptr;

    void mnu_export_Click();
    void mnuCSV_Click();
    // Lays out the report of module1::CurrentReport up to its first page;
    // a report refused there (a total past the range, the books busy) raises,
    // and no viewer is shown.
    void loadReport();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Form_Load();
    void tellLayoutFailure(std::exception_ptr e);
    void Form_Unload();
    void layoutFailed(std::exception_ptr e);
    void SaveCSV(const QString &fileName);
    void SaveTextFile(const QString &fileName);
    void SaveExcel(const QString &fileName, const QString &formatText);
    // The dialog's file name carries over from one export to the next, with
    // the extension of the format asked for.
    QString askFile(const QString &filter, const QString &suffix);

    bool loaded_ = false;
    bool unloaded_ = false;
    bool reportSet_ = false;
    QString lastFileName_;
};
