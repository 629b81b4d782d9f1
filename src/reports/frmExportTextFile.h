#pragma once
// "Export Text File": the lines a query builds, shown and saved as a text
// file (by default on the Desktop under the caller's file name).
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmExportTextFile : public QDialog {
    Q_OBJECT
public:
    explicit frmExportTextFile(QWidget *parent = nullptr);

    void ShowDialog(const QString &query, const QString &fileName);

    QLabel *lblHeading = nullptr;
    QPlainTextEdit *txtData = nullptr;
    QPushButton *cmdDownload = nullptr;
    QPushButton *cmdClose = nullptr;

    // The text the file receives: every row's columns one after the other,
    // CR LF after every row.
    const QString &text() const { return text_; }

    void cmdDownload_Click();
    void cmdClose_Click();

private:
    void Form_Load();
    void LoadData();

    QString query_;
    QString fileName_;
    QString text_;
};

namespace modReports {
// The user's Desktop folder (the home folder when there is none).
QString DesktopFolder();
}
