/*
 * Shows the items of one receipt in a modal dialog and hands back the code of the row the user
 * picks. The caller sets RefNum and Criteria, calls Show, then reads Valid and ResultCode. Show
 * drops the old result and has Form_Load fill the grid; the button, a double click and Enter all
 * end in cmdSelect_Click. Grid column 0 is a blank leading column, so field n of the result,
 * counted from 0, sits in column n + 1.
 */
#include "records/frmReceiptDetails.h"

#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/forms/Seam.h"
#include "platform/forms/Input.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Created at the first call, which must come after the QApplication exists, and not deleted, so no
// widget is destroyed after the application object at exit.
frmReceiptDetails &frmReceiptDetails::Default()
{
    static frmReceiptDetails *dialog = new frmReceiptDetails;
    return *dialog;
}

frmReceiptDetails::frmReceiptDetails(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReceiptDetails"));
    auto *top = new QVBoxLayout(this);
    auto *band = new QHBoxLayout;
    lblTitle = new QLabel;
    lblSTitle = new QLabel(QStringLiteral("Receipt Details "));
    lblHospital = new QLabel(QStringLiteral("#Hospital#"));
    for (QLabel *l : {lblTitle, lblSTitle, lblHospital})
        band->addWidget(l);
    top->addLayout(band);
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    txtSearchStr = new QLineEdit;
    left->addWidget(txtSearchStr);
    fraRecords = new QGroupBox(QStringLiteral("Records List"));
    auto *fl = new QVBoxLayout(fraRecords);
    grdDispWindow = new QTableWidget;
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDispWindow->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDispWindow->verticalHeader()->hide();
    fl->addWidget(grdDispWindow);
    auto *totals = new QHBoxLayout;
    lblTotalCap = new QLabel(QStringLiteral("Total Patients Listed:"));
    lblTotal = new QLabel(QStringLiteral("0"));
    totals->addWidget(lblTotalCap);
    totals->addWidget(lblTotal);
    totals->addStretch();
    fl->addLayout(totals);
    left->addWidget(fraRecords);
    body->addLayout(left, 1);
    auto *buttons = new QVBoxLayout;
    cmdSelect = new QPushButton(QStringLiteral("&Select"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    // Without this QDialog could let Enter press a button; eventFilter decides what Enter does
    // here.
    cmdSelect->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    body->addLayout(buttons);
    top->addLayout(body);
    auto *foot = new QHBoxLayout;
    lblHelpTip = new QLabel(QStringLiteral("Help Tip"));
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"));
    foot->addWidget(lblHelpTip);
    foot->addStretch();
    foot->addWidget(chkAutoSearch);
    top->addLayout(foot);
    txtSearchStr->installEventFilter(this);
    grdDispWindow->installEventFilter(this);
    connect(cmdSelect, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdSelect_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, orl::trail::guarded([this](auto &&...) { cmdCancel_Click(); }));
    // The signal also fires when code moves the current cell, so the text box follows the
    // selection made after a load.
    connect(grdDispWindow, &QTableWidget::currentCellChanged, this,
            orl::trail::guarded([this](auto &&...) { currentChanged(); }));
    connect(grdDispWindow, &QTableWidget::cellDoubleClicked, this, orl::trail::guarded([this](auto &&...) {
                if (cmdSelect->isEnabled())
                    cmdSelect_Click();
            }));
    resize(760, 420);
}

// The result is reset before loading, so closing the window without either button still leaves
// Valid false.
void frmReceiptDetails::Show()
{
    valid_ = false;
    resultCode_.clear();
    Form_Load();
    orl::forms::ShowModal(this);
}

void frmReceiptDetails::Form_Load()
{
    ORL_PROC("frmReceiptDetails.Form_Load");
    setWindowTitle(QString());
    for (QLabel *l : {lblHospital, lblSTitle, lblTitle})
        l->setText(QString());
    RefreshGrid();
    // RefreshGrid replaces the header items at each load, so the bold font has to be applied after
    // it.
    QFont bold = grdDispWindow->horizontalHeader()->font();
    bold.setBold(true);
    for (int c = 1; c < grdDispWindow->columnCount(); ++c)
        if (QTableWidgetItem *h = grdDispWindow->horizontalHeaderItem(c))
            h->setFont(bold);
    // Widths in twips, 1440 to the inch: at 96 dpi 1500 twips make 100 pixels. Column 1 gets width
    // 0, so the item code stays readable to cmdSelect_Click without being shown. Columns beyond
    // the seventh keep their default width.
    const int widths[] = {200, 0, 1500, 4150, 1000, 1000, 1000};
    for (int c = 0; c < grdDispWindow->columnCount() && c < 7; ++c) {
        grdDispWindow->setColumnWidth(c, orl::forms::twipsToPixelsX(widths[c]));
    }
    if (grdDispWindow->rowCount() > 0)
        grdDispWindow->setCurrentCell(0, 1);
    ORL_ENDS;
}

void frmReceiptDetails::RefreshGrid()
{
    ORL_PROC("frmReceiptDetails.RefreshGrid");
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("billing..spCash_SearchReceiptDetails"),
                                                      {QStringLiteral("0"), RefNum, Criteria});
    // Six fields fill grid columns 1 to 6, the last three being the amounts. The test comes before
    // the grid is cleared, so a bad result leaves the old rows standing.
    if (rs.FieldCount() < 6)
        throw orl::AppError(3265, QStringLiteral("frmReceiptDetails"), QStringLiteral("The item list has fewer than six columns."));
    grdDispWindow->clear();
    grdDispWindow->setColumnCount(rs.FieldCount() + 1);
    QStringList heads{QString()};
    heads << rs.columnNames();
    grdDispWindow->setHorizontalHeaderLabels(heads);
    // clear() removes the items but keeps the row count, so the old rows are dropped here.
    grdDispWindow->setRowCount(0);
    for (int r = 0; !rs.eof(); rs.MoveNext(), ++r) {
        grdDispWindow->insertRow(r);
        for (int c = 0; c < rs.FieldCount(); ++c) {
            const orl::db::Field f = rs.Fields(c);
            // The test below counts grid columns, so it holds for c from 3 to 5; a text there that
            // is not numeric is shown unchanged.
            QString text = f.toString();
            // The amounts of the list, grouped as the workstation writes them.
            if (c + 1 >= 4 && c + 1 <= 6 && !f.IsNull() && module1::IsNumeric(text))
                text = module1::FormatAmount(f.toMoney());
            grdDispWindow->setItem(r, c + 1, new QTableWidgetItem(text));
        }
    }
    // The button's enabled state also serves the double click and Enter in the grid as the sign
    // that there is a row to choose.
    cmdSelect->setEnabled(grdDispWindow->rowCount() > 0);
    if (grdDispWindow->rowCount() > 0)
        grdDispWindow->setCurrentCell(0, 1);
    ORL_ENDS;
}

void frmReceiptDetails::currentChanged()
{
    const int r = grdDispWindow->currentRow();
    // Without a current row the heading of column 3 is shown in place of an item's text.
    QTableWidgetItem *item = r >= 0 ? grdDispWindow->item(r, 3) : grdDispWindow->horizontalHeaderItem(3);
    txtSearchStr->setText(item ? item->text() : QString());
}

int frmReceiptDetails::topVisibleRow() const
{
    // rowAt takes a position in the visible area, so 0 is its top edge, however far the grid is
    // scrolled. It gives -1 when no row is there, which becomes row 0.
    const int r = grdDispWindow->rowAt(0);
    return r >= 0 ? r : 0;
}

// Takes the code from column 1 of the current row, or of row 0 when none is current. It relies on
// the grid having rows: with none the code would be empty yet valid, so each way in checks for
// rows or depends on the enabled button.
void frmReceiptDetails::cmdSelect_Click()
{
    ORL_PROC("frmReceiptDetails.cmdSelect_Click");
    int r = grdDispWindow->currentRow();
    if (r < 0)
        r = 0;
    QTableWidgetItem *key = grdDispWindow->item(r, 1);
    resultCode_ = key ? key->text() : QString();
    valid_ = true;
    accept();
    ORL_ENDS;
}

void frmReceiptDetails::cmdCancel_Click()
{
    valid_ = false;
    reject();
}

bool frmReceiptDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (watched == txtSearchStr && ke->key() == Qt::Key_Down) {
            if (grdDispWindow->rowCount() > 0)
                grdDispWindow->setCurrentCell(topVisibleRow(), 1);
            grdDispWindow->setFocus();
            return true;
        }
        // Enter in the text box chooses the top visible row, not the highlighted one: scrolled so
        // that row 10 is on top, it picks row 10 even if row 3 was current. The key is consumed
        // even with an empty grid, so it does not reach the dialog.
        if (watched == txtSearchStr && enter) {
            if (grdDispWindow->rowCount() > 0) {
                grdDispWindow->setCurrentCell(topVisibleRow(), 1);
                cmdSelect_Click();
            }
            return true;
        }
        if (watched == grdDispWindow && enter) {
            if (cmdSelect->isEnabled())
                cmdSelect_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The same instance is shown again and again, so the focus is put back on the text box at each
// showing.
void frmReceiptDetails::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtSearchStr->setFocus();
}
