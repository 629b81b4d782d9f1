/*
 * Runs a query, joins its rows into lines of text, shows them read-only and saves them on request.
 * ShowDialog stores the query and the proposed file name, then Form_Load has LoadData fill both
 * text_ and the text box before the modal loop starts. The download writes text_, not the content
 * of the box, so the file depends on LoadData having run for this showing.
 */
#include "reports/frmExportTextFile.h"
#include "reports/WindowHeading.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Hourglass.h"
#include "platform/forms/Input.h"
#include "platform/report/Export.h"
#include "platform/report/Format.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace modReports {
QString DesktopFolder()
{
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return d.isEmpty() ? QDir::homePath() : d;
}
} // namespace modReports

frmExportTextFile::frmExportTextFile(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExportTextFile"));
    setWindowTitle(QStringLiteral("Report"));
    auto *layout = new QVBoxLayout(this);
    lblHeading = modReports::newHeading(this, QStringLiteral("lblHeading"), QStringLiteral("Export Text File"));
    layout->addWidget(lblHeading);
    auto *frame = new QGroupBox(this);
    auto *frameLayout = new QVBoxLayout(frame);
    txtData = new QPlainTextEdit(frame);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setReadOnly(true);
    // Each record stays on one screen line, and the fixed-pitch font below keeps padded columns
    // under each other.
    txtData->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Courier New"));
    // The hint steers Qt to another typewriter face where Courier New is not installed.
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    txtData->setFont(mono);
    frameLayout->addWidget(txtData);
    layout->addWidget(frame, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdDownload = new QPushButton(QStringLiteral("&Save as File"), this);
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    orl::forms::setCausesValidation(cmdClose, false);
    buttons->addWidget(cmdDownload);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    resize(760, 520);
}

void frmExportTextFile::ShowDialog(const QString &query, const QString &fileName)
{
    ORL_PROC("frmExportTextFile.ShowDialog");
    query_ = query;
    fileName_ = fileName;
    Form_Load();
    orl::forms::ShowModal(this);
    ORL_ENDS;
}

void frmExportTextFile::Form_Load()
{
    ORL_PROC("frmExportTextFile.Form_Load");
    {
        // The inner block limits the hourglass to the load; it is gone before ShowDialog opens the
        // window, also when LoadData throws.
        const orl::forms::Hourglass hourglass;
        LoadData();
    }
    ORL_ENDS;
}

void frmExportTextFile::LoadData()
{
    ORL_PROC("frmExportTextFile.LoadData");
    orl::db::Recordset rs = module1::Connection->Open(query_);
    QString text;
    // Columns are joined with nothing between them: "A", "12" and "X" become "A12X". Any padding
    // or separator has to come from the query itself.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        for (int c = 0; c < rs.FieldCount(); ++c)
            text += rs.Fields(c).toString();
        text += QStringLiteral("\r\n");
    }
    // Kept beside the text box because QPlainTextEdit gives its line breaks back as a bare LF,
    // which would lose the CR LF endings. It is set only after the last row is read, so a failure
    // halfway leaves the former text.
    text_ = text;
    txtData->setPlainText(text);
    rs.Close();
    ORL_ENDS;
}

void frmExportTextFile::cmdDownload_Click()
{
    ORL_PROC("frmExportTextFile.cmdDownload_Click");
    // filePath puts the name behind the folder, but returns an absolute fileName_ unchanged.
    const QString preset = QDir(modReports::DesktopFolder()).filePath(fileName_);
    const QString path = modReports::AskSaveFileName(this, QString(), QStringLiteral("All Files (*)"), QString(),
                                                     preset, false);
    // A cancelled dialog saves nothing.
    if (path.isEmpty())
        return;
    // Asked only when the path exists. "No" is the default button, so a quick Enter keeps the old
    // file, and any answer but Yes returns without writing.
    if (QFileInfo::exists(path) &&
        orl::forms::MsgBox(QStringLiteral("A file has already been created for this report. Overwrite the existing file?"),
                           orl::forms::YesNo | orl::forms::DefaultButton2, orl::forms::Icon::Question) != orl::forms::Yes)
        return;
    orl::report::writeFile(path, orl::report::toWindows1252(text_));
    orl::forms::MsgBox(QStringLiteral("The report has been saved to ") + path + u'.', orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    ORL_ENDS;
}

void frmExportTextFile::cmdClose_Click()
{
    ORL_PROC("frmExportTextFile.cmdClose_Click");
    accept();
    ORL_ENDS;
}
