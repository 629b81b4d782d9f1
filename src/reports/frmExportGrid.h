#pragma once
// "Export Data": the rows of one query in a read-only grid, saved as a
// comma-separated file.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

class frmExportGrid : public QDialog {
    Q_OBJECT
public:
    explicit frmExportGrid(QWidget *parent = nullptr);

    // Stores both, shows the window modally and returns when it closes.
    void ShowDialog(const QString &caption, const QString &query);

    // The grid's rows as the CSV file holds them: header row first, rows
    // joined by CR LF, no line break after the last.
    QString GetTextFromGrid() const;
    void SaveFile(const QString &fileName);

    QLabel *lblReportCaption = nullptr;
    QTableWidget *grdData = nullptr;
    QPushButton *cmdSaveAs = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdSaveAs_Click();
    void cmdClose_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();

    QString caption_;
    QString query_;
};
