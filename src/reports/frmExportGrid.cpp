/*
 * Runs a query, shows its rows in a grid and writes that grid out as CSV. ShowDialog stores the
 * caption and query, Form_Load fills the grid from them, and the modal loop then runs until the
 * window closes. Saving reads the grid's cells and not the database, so GetTextFromGrid and
 * SaveFile have data only between the load and the clearing that ends ShowDialog. The layout is
 * placed by hand from twip measures, which resizeEvent uses again to keep the margins.
 */
#include "reports/frmExportGrid.h"
#include "reports/WindowHeading.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "platform/forms/Input.h"
#include "platform/report/Export.h"
#include "platform/report/Format.h"
#include "reports/modReports.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>

namespace {
// The window's design, in twips.
constexpr int kDesignWidth = 12600, kDesignHeight = 6345;
// The grid starts at 120, so it ends at 120 + 10545 = 10665, 90 twips short of the buttons. Its
// top is 840, so it ends at 840 + 5145 = 5985 and leaves 360 below it in the 6345 high window.
// Changing one figure shifts these gaps.
constexpr int kGridWidth = 10545, kGridHeight = 5145, kButtonLeft = 10755;
} // namespace

frmExportGrid::frmExportGrid(QWidget *parent) : QDialog(parent)
{
    using orl::forms::twipsToPixelsX;
    using orl::forms::twipsToPixelsY;
    setObjectName(QStringLiteral("frmExportGrid"));
    setWindowTitle(QStringLiteral("Export Data"));
    setSizeGripEnabled(true);
    lblReportCaption = modReports::newHeading(this, QStringLiteral("lblReportCaption"));
    lblReportCaption->setGeometry(twipsToPixelsX(120), twipsToPixelsY(120), twipsToPixelsX(kGridWidth),
                                  twipsToPixelsY(600));
    grdData = new QTableWidget(this);
    grdData->setObjectName(QStringLiteral("grdData"));
    // Saving takes the text from the cells, so editing is switched off to keep the file equal to
    // what the query gave.
    grdData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdData->verticalHeader()->setVisible(false);
    grdData->setGeometry(twipsToPixelsX(120), twipsToPixelsY(840), twipsToPixelsX(kGridWidth),
                         twipsToPixelsY(kGridHeight));
    cmdSaveAs = new QPushButton(QStringLiteral("Save as CSV"), this);
    cmdSaveAs->setObjectName(QStringLiteral("cmdSaveAs"));
    cmdSaveAs->setGeometry(twipsToPixelsX(kButtonLeft), twipsToPixelsY(840), twipsToPixelsX(1695),
                           twipsToPixelsY(495));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twipsToPixelsX(kButtonLeft), twipsToPixelsY(1440), twipsToPixelsX(1695),
                          twipsToPixelsY(495));
    orl::forms::setCausesValidation(cmdClose, false);
    connect(cmdSaveAs, &QPushButton::clicked, this, [this] { cmdSaveAs_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    resize(twipsToPixelsX(kDesignWidth), twipsToPixelsY(kDesignHeight));
}

void frmExportGrid::ShowDialog(const QString &caption, const QString &query)
{
    ORL_PROC("frmExportGrid.ShowDialog");
    caption_ = caption;
    query_ = query;
    // Form_Load reads caption_ and query_, so both are set before it, and the rows are in place
    // before the window appears.
    Form_Load();
    orl::forms::ShowModal(this);
    // Unloaded: the next showing runs its query afresh.
    grdData->clear();
    // clear() empties cells and headers but keeps the table's size, so the rows and columns are
    // taken away separately.
    grdData->setRowCount(0);
    grdData->setColumnCount(0);
    ORL_ENDS;
}

void frmExportGrid::Form_Load()
{
    ORL_PROC("frmExportGrid.Form_Load");
    orl::db::Recordset rs = module1::Connection->Open(query_);
    grdData->clear();
    grdData->setColumnCount(rs.FieldCount());
    grdData->setHorizontalHeaderLabels(rs.columnNames());
    // The table must have its full size before the loop, because setItem can only fill cells that
    // exist.
    grdData->setRowCount(rs.RecordCount());
    // r follows the recordset's cursor, which gives no row number here; both advance together in
    // the loop header.
    int r = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext(), ++r)
        for (int c = 0; c < rs.FieldCount(); ++c)
            grdData->setItem(r, c, new QTableWidgetItem(rs.Fields(c).toString()));
    rs.Close();
    lblReportCaption->setText(caption_);
    ORL_ENDS;
}

QString frmExportGrid::GetTextFromGrid() const
{
    auto cell = [](QString text) {
        // A CR LF inside a value would look like the end of a record, so "A", CR LF, "B" goes on
        // as "A_B". This is done first, before the text is prepared for a spreadsheet and then as
        // a CSV field.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("_"));
        return orl::report::csvField(orl::report::spreadsheetCell(text));
    };
    QStringList lines;
    QStringList header;
    for (int c = 0; c < grdData->columnCount(); ++c) {
        const QTableWidgetItem *h = grdData->horizontalHeaderItem(c);
        header << cell(h ? h->text() : QString());
    }
    lines << header.join(u',');
    for (int r = 0; r < grdData->rowCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < grdData->columnCount(); ++c) {
            const QTableWidgetItem *item = grdData->item(r, c);
            // A cell without an item still yields a field, so the columns after it keep their
            // places under the header.
            fields << cell(item ? item->text() : QString());
        }
        lines << fields.join(u',');
    }
    return lines.join(QStringLiteral("\r\n"));
}

void frmExportGrid::SaveFile(const QString &fileName)
{
    ORL_PROC("frmExportGrid.SaveFile");
    // Takes the whole text in one piece, so the file name is the only thing that differs between
    // two saves of the same showing.
    orl::report::writeFile(fileName, orl::report::toWindows1252(GetTextFromGrid()));
    ORL_RAISES;
}

void frmExportGrid::cmdSaveAs_Click()
{
    ORL_PROC("frmExportGrid.cmdSaveAs_Click");
    const QString name = modReports::AskSaveFileName(this, QStringLiteral("Save File"),
                                                     QStringLiteral("Comma Delimited File (*.csv)"), QString(),
                                                     QString(), true);
    // An empty name means no file was chosen; the message says so and the window stays open with
    // its rows.
    if (name.isEmpty()) {
        orl::forms::MsgBox(QStringLiteral("Dialog Cancelled"));
        return;
    }
    SaveFile(name);
    orl::forms::MsgBox(QStringLiteral("You saved the data into ") + name);
    ORL_ENDS;
}

void frmExportGrid::cmdClose_Click()
{
    accept();
}

void frmExportGrid::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A minimized window's size says nothing about the wanted layout, so the widgets stay where
    // they were.
    if (isMinimized())
        return;
    using orl::forms::twipsToPixelsX;
    using orl::forms::twipsToPixelsY;
    // The grid keeps its right and bottom margins, the buttons their place at
    // the right edge; a size smaller than the margins is ignored.
    const int w = width() - twipsToPixelsX(kDesignWidth) + twipsToPixelsX(kGridWidth);
    // Both sizes are the design size plus the window's growth: a window 100 pixels taller than
    // designed gets a grid 100 pixels taller.
    const int h = height() - twipsToPixelsY(kDesignHeight) + twipsToPixelsY(kGridHeight);
    if (w > 0 && h > 0)
        grdData->resize(w, h);
    const int left = width() - twipsToPixelsX(kDesignWidth) + twipsToPixelsX(kButtonLeft);
    // Tested apart from the grid's size, so the buttons can still move when the height alone is
    // too small for the grid.
    if (left > 0) {
        cmdSaveAs->move(left, cmdSaveAs->y());
        cmdClose->move(left, cmdClose->y());
    }
}
