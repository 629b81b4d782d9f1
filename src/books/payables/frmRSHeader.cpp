/*
 * Lists the posted supplier returns that have no voucher yet and opens the chosen one in the
 * credit memo dialog. LoadHeader is the centre: it queries by the text in txtSearch, rebuilds the
 * grid, and enables or disables the grid and Post to match the result. Typing, Search, Refresh and
 * the return from a credit memo all lead back to it. Posting reads the record number from a hidden
 * column of the current row, so the grid itself is the only state kept between a load and a post.
 */
#include "books/payables/frmRSHeader.h"

#include "books/payables/frmCreditMemoEntrySupplier.h"
#include "controls/Formats.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_logs.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "purchases/LikePrefix.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the widgets and connections but runs no query: the grid stays empty until LoadHeader is
// called or the search text changes. The buttons are not auto-default, because in a QDialog the
// Enter key would otherwise press one of them while the user is typing a search.
frmRSHeader::frmRSHeader(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRSHeader"));
    setWindowTitle(QStringLiteral("Transaction Entry - Purchase Return to Supplier"));
    auto *outer = new QHBoxLayout(this);
    auto *Frame2 = new QGroupBox(QStringLiteral("List of Entries for Posting"), this);
    auto *v = new QVBoxLayout(Frame2);
    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("Supplier Name / &Invoice"), Frame2));
    txtSearch = new QLineEdit(Frame2);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    strip->addWidget(txtSearch, 1);
    cmdSearch = new QPushButton(QStringLiteral("&Search"), Frame2);
    cmdSearch->setAutoDefault(false);
    strip->addWidget(cmdSearch);
    v->addLayout(strip);
    grdHeader = new QTableWidget(Frame2);
    grdHeader->setObjectName(QStringLiteral("grdHeader"));
    grdHeader->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHeader->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHeader->setSelectionMode(QAbstractItemView::SingleSelection);
    grdHeader->setMinimumSize(820, 320);
    v->addWidget(grdHeader, 1);
    outer->addWidget(Frame2, 1);
    auto *Frame1 = new QGroupBox(QStringLiteral("Options"), this);
    auto *b = new QVBoxLayout(Frame1);
    cmdOptions3 = new QPushButton(QStringLiteral("&Post"), Frame1);
    cmdOptions5 = new QPushButton(QStringLiteral("&Refresh"), Frame1);
    cmdOptions6 = new QPushButton(QStringLiteral("E&xit"), Frame1);
    for (QPushButton *p : {cmdOptions3, cmdOptions5, cmdOptions6}) {
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    b->addStretch();
    outer->addWidget(Frame1);
    orl::forms::enterMovesNext(txtSearch);
    auto guarded = [](auto f) { return orl::trail::guarded(f); };
    // LoadHeader has no ORL_PROC of its own, so the call is wrapped here, while the click handlers
    // below carry theirs inside. An exception must not escape from a slot into Qt's event loop.
    connect(txtSearch, &QLineEdit::textChanged, this, guarded([this](auto &&...) { LoadHeader(); }));
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdOptions3, &QPushButton::clicked, this, [this] { cmdOptions3_Click(); });
    connect(cmdOptions5, &QPushButton::clicked, this, [this] { cmdOptions5_Click(); });
    connect(cmdOptions6, &QPushButton::clicked, this, [this] { cmdOptions6_Click(); });
    // A double click takes the same path as Post, including its check for an enabled grid and a
    // current row.
    connect(grdHeader, &QTableWidget::cellDoubleClicked, this, [this](int, int) { cmdOptions3_Click(); });
    move(2, 2);
}

bool frmRSHeader::SearchFree(const QString &itemID)
{
    ORL_PROC("frmRSHeader.SearchFree");
    return !module1::Connection->Call(QStringLiteral("sp_Inv_Search_Free"), {itemID}).eof();
    ORL_ENDS_OR(false);
}

void frmRSHeader::LoadHeader()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor from a destructor, so the early return after a failed query and the
    // rethrow undo the override as well. Override cursors stack in Qt, and a missed restore would
    // leave the wait cursor on.
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    QString search = txtSearch->text();
    // Only leading blanks go; blanks inside or after the text still count in the match.
    while (!search.isEmpty() && search.front().isSpace())
        search.remove(0, 1);
    QString tail = search;
    // Makes the typed text literal for LIKE. The backslash must be doubled first, or the ones
    // added for % and _ would be doubled too: 5%_A becomes 5\%\_A.
    tail.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    // The supplier name is matched by the pattern from prefixPattern, the document number by its
    // ending: 045 finds RS-0045. With an empty search the second test is just %, which accepts any
    // document number. The inner join to the summed details drops a return that has no detail
    // lines.
    orl::db::Recordset rs;
    try {
        // A return is pending while its Voucher is Null or empty.
        rs = module1::Connection->Open(
            QStringLiteral(
                "SELECT Header.RecordNumber, Location.Location, Supplier.SupplierName, Header.TransNum AS \"Doc. #\", "
                "Header.TransDate AS \"Trans. Date\", RRDetails.RRTotal AS \"Total Cost\", Header.SupplierID, "
                "Header.PONumber AS \"PO/Inv#\", Header.Remarks, Header.PORecordNumber, Header.PU_ID "
                "FROM INVENTORY..tbInvRRHeader Header "
                "JOIN INVENTORY..tbInvLocation Location ON Location.LocationID = Header.LocationID "
                "JOIN INVENTORY..tbInvSupplier Supplier ON Supplier.SupplierID = Header.SupplierID "
                "JOIN (SELECT RecordNumber, SUM(TotalNetCost) AS RRTotal FROM INVENTORY..tbInvRRDetails "
                "GROUP BY RecordNumber) RRDetails ON RRDetails.RecordNumber = Header.RecordNumber "
                "WHERE Header.SummaryCode = 'RS' AND Header.Status = 'P' AND COALESCE(Header.Voucher, '') = '' AND "
                "(Supplier.SupplierName LIKE ? ESCAPE '\\' OR Header.TransNum LIKE '%' || ? ESCAPE '\\') "
                "ORDER BY Location.Location, Supplier.SupplierName, Header.TransNum, Header.RecordNumber"),
            {purchases::prefixPattern(search), tail});
    } catch (const orl::forms::ProgramEnded &) {
        // Passed on untouched, so that the end of the program is not shown as a query error by the
        // next handler.
        throw;
    } catch (const orl::AppError &e) {
        // The grid has not been touched yet, so after a failed query the previous list and the
        // state of Post remain.
        orl::forms::MsgBox(e.description(), orl::forms::OKOnly, orl::forms::Icon::None);
        return;
    }
    const bool any = !rs.eof();
    cmdOptions3->setEnabled(any);
    grdHeader->setUpdatesEnabled(false);
    // Clearing removes the header labels too, so they are set again afterwards, once the column
    // count is known.
    grdHeader->clear();
    grdHeader->setColumnCount(colCount);
    grdHeader->setHorizontalHeaderLabels(rs.columnNames());
    grdHeader->setRowCount(0);
    int r = 0;
    for (; !rs.eof(); rs.MoveNext(), ++r) {
        grdHeader->insertRow(r);
        // Fields are read by position, so the order of the SELECT list must stay that of enum Col;
        // a column added to one has to be added to the other at the same place.
        for (int c = 0; c < colCount; ++c) {
            QString text = rs.Fields(c).toString();
            if (c == colTotal)
                text = module1::FormatAmount(rs.Fields(c).toMoney());
            else if (c == colDate) {
                // Only the first ten characters are read, which leaves out a time of day. Text
                // that is not a date is shown as it came.
                const QDate d = orl::controls::readDate(text.left(10));
                text = d.isValid() ? orl::controls::shortDate(d) : text;
            }
            auto *item = new QTableWidgetItem(text);
            if (c == colTotal)
                item->setTextAlignment(Qt::AlignCenter);
            grdHeader->setItem(r, c, item);
        }
        const QString type = grdHeader->item(r, colPurchaseType)->text();
        // The row colour follows PU_ID: 2 is red, 3 green, 4 blue, and other values keep the
        // default background. Column 0 is skipped since it is hidden.
        const QColor back = type == u"2"   ? QColor(255, 192, 192)
                            : type == u"3" ? QColor(192, 255, 192)
                            : type == u"4" ? QColor(192, 192, 255)
                                           : QColor();
        if (back.isValid())
            for (int c = 1; c < colCount; ++c)
                grdHeader->item(r, c)->setBackground(back);
    }
    // One entry per column: 0 hides it, a positive width is converted by tx, and -1 leaves the
    // column visible at the width it has. The hidden columns are still filled, as posting and
    // colouring read them.
    const int widths[colCount] = {0, 2500, 2500, 1100, 1500, 1100, 0, -1, 5000, 0, 0};
    for (int c = 0; c < colCount; ++c) {
        grdHeader->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            grdHeader->setColumnWidth(c, orl::forms::tx(widths[c]));
    }
    if (any) {
        // Makes the first row current, so Post has a row to work on right after a load. The cell
        // is in colLocation because colRecord is hidden.
        grdHeader->setCurrentCell(0, colLocation);
        grdHeader->setEnabled(true);
        if (grdHeader->isVisible())
            grdHeader->setFocus();
    } else {
        grdHeader->setEnabled(false);
    }
    grdHeader->setUpdatesEnabled(true);
}

void frmRSHeader::cmdOptions3_Click()
{
    ORL_PROC("frmRSHeader.cmdOptions3_Click");
    if (!grdHeader->isEnabled() || grdHeader->currentRow() < 0)
        return;
    // Copied before the dialog opens, because the reload below destroys the grid's items.
    const QString record = grdHeader->item(grdHeader->currentRow(), colRecord)->text();
    {
        // The inner block destroys the dialog before the list is reloaded. TransType and
        // RecordNumber are set before Form_Load, and CreditedNotOnFile is read only after it; when
        // it is set, the dialog is not shown.
        frmCreditMemoEntrySupplier w(this);
        w.TransType = QStringLiteral("NEW");
        w.RecordNumber = record;
        w.Form_Load();
        if (!w.CreditedNotOnFile)
            orl::forms::ShowModal(&w);
    }
    // Runs whether or not the dialog was shown, so a return that has received its voucher drops
    // out of the list.
    LoadHeader();
    ORL_ENDS;
}

void frmRSHeader::cmdSearch_Click()
{
    ORL_PROC("frmRSHeader.cmdSearch_Click");
    // An empty box does nothing here; Refresh is the button that reloads the full list.
    if (!txtSearch->text().isEmpty())
        LoadHeader();
    ORL_ENDS;
}

void frmRSHeader::cmdOptions5_Click()
{
    ORL_PROC("frmRSHeader.cmdOptions5_Click");
    module1::SaveUserLog(QStringLiteral("Refresh Purchase Return to Supplier List"));
    LoadHeader();
    ORL_ENDS;
}

void frmRSHeader::cmdOptions6_Click()
{
    ORL_PROC("frmRSHeader.cmdOptions6_Click");
    module1::SaveUserLog(QStringLiteral("Exit Transaction Entry - Purchase Return to Supplier"));
    accept();
    ORL_ENDS;
}
