/*
 * Runs a modal search window: a text box, a grid of query results, and Select and Cancel buttons,
 * laid out once from the traits. Show() resets the window through Form_Load, blocks in the modal
 * loop and returns Valid. A typed key sets KeyTyped in eventFilter; the text change that follows
 * copies the box into Criteria and calls RefreshGrid, which refills the model. The other way
 * round, moving to another grid row writes that row's first column into the box. KeyTyped and
 * refreshing_ keep these two paths from setting each other off.
 */
#include "controls/SearchListing.h"

#include "controls/BlankRowHeader.h"
#include "controls/PlainCellDrawer.h"
#include "controls/ListingQuery.h"
#include "controls/RecordsetModel.h"
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace {
using orl::forms::tx;
using orl::forms::ty;
} // namespace

// The handlers end the error trail: the "Application Error" box, then the end.
#define LISTING_HANDLER(proc, body)                                                        \
    do {                                                                                   \
        try {                                                                              \
            body;                                                                          \
        } catch (const ::orl::forms::ProgramEnded &) {                                     \
            throw;                                                                         \
        } catch (...) {                                                                    \
            const std::string loc = objectName().toStdString() + "." + proc;               \
            ::orl::trail::showAndEnd(loc.c_str(), __FILE__, __LINE__);                     \
        }                                                                                  \
    } while (0)

SearchListing::SearchListing(const QString &objectName, Traits traits, QWidget *parent)
    : QDialog(parent), traits_(std::move(traits))
{
    // The name comes first because the handlers' error locations and the error thrown by cell()
    // are put together from objectName().
    setObjectName(objectName);
    build();
}

void SearchListing::place(QWidget *w, QRect t)
{
    // Positions count from the widget's own parent, so the grid and the total labels are placed
    // relative to the frame, not the window. With 1440 twips to the inch, a left of 330 is 22
    // pixels at 96 pixels per inch.
    w->setGeometry(tx(t.x()), ty(t.y()), tx(t.width()), ty(t.height()));
}

QPushButton *SearchListing::addButton(const QString &name, const QString &caption, QRect twips)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed
    // elsewhere in the window would then click one of them.
    b->setAutoDefault(false);
    b->setDefault(false);
    place(b, twips);
    return b;
}

void SearchListing::build()
{
    setModal(true);
    setWindowTitle(traits_.designCaption);
    setFixedSize(tx(traits_.clientWidth), ty(traits_.clientHeight));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));

    // Created before its siblings so that it lies at the bottom of the stacking order; the labels
    // made later are drawn over the band.
    shpShape1_ = new QFrame(this);
    shpShape1_->setObjectName(QStringLiteral("shpShape1"));
    shpShape1_->setAutoFillBackground(true);
    QPalette band = shpShape1_->palette();
    band.setColor(QPalette::Window, QColor(244, 247, 253));
    shpShape1_->setPalette(band);
    place(shpShape1_, traits_.band);

    lblHospital = new QLabel(QStringLiteral("#Hospital#"), this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    place(lblHospital, QRect(825, 210, 5850, 255));

    lblSTitle = new QLabel(QStringLiteral("Products"), this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblSTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont tf = font();
    tf.setPointSizeF(14.25);
    tf.setBold(true);
    lblSTitle->setFont(tf);
    place(lblSTitle, traits_.title);

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    place(txtSearchStr, traits_.searchBox);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    place(fraDispWinFrame, traits_.frame);

    grdDispWindow = new QTableView(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    // The replacement header has to be in place before its row height and width are set below,
    // since those settings belong to the header object.
    grdDispWindow->setVerticalHeader(new orl::controls::BlankRowHeader(grdDispWindow));
    model_ = new orl::controls::RecordsetModel(this);
    grdDispWindow->setModel(model_);
    grdDispWindow->setItemDelegate(new orl::controls::PlainCellDrawer(grdDispWindow));
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDispWindow->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next control instead of stepping from cell to cell.
    grdDispWindow->setTabKeyNavigation(false);
    grdDispWindow->verticalHeader()->setDefaultSectionSize(ty(240));
    grdDispWindow->verticalHeader()->setFixedWidth(tx(200));
    place(grdDispWindow, traits_.grid);

    lblTotalCap = new QLabel(traits_.totalCaption, fraDispWinFrame);
    lblTotalCap->setObjectName(QStringLiteral("lblTotalCap"));
    lblTotalCap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblTotalCap, traits_.totalCap);
    lblTotal = new QLabel(QStringLiteral("0"), fraDispWinFrame);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    place(lblTotal, traits_.total);

    cmdSelect = addButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select"), traits_.select);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), traits_.cancel);
    orl::forms::setCausesValidation(cmdCancel, false);

    // Without the trait the pointer stays null, so code that uses the check box must test it
    // first, as Form_Load does.
    if (traits_.autoSearch) {
        chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
        chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
        place(chkAutoSearch, traits_.autoSearchBox);
    }
    if (traits_.helpTip) {
        lblHelpTip = new QLabel(QStringLiteral("Help Tip"), this);
        lblHelpTip->setObjectName(QStringLiteral("lblHelpTip"));
        place(lblHelpTip, QRect(750, 6405, 6075, 345));
    }

    connect(cmdSelect, &QPushButton::clicked, this, [this] { LISTING_HANDLER("cmdSelect_Click", cmdSelect_Click()); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { LISTING_HANDLER("cmdCancel_Click", cancel()); });
    connect(txtSearchStr, &QLineEdit::textChanged, this,
            [this] { LISTING_HANDLER("txtSearchStr_Change", txtSearchStr_Change()); });
    // setModel gives the view its selection model, so this connection must come after it; setting
    // another model later would leave the connection on the old selection.
    connect(grdDispWindow->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
        // A move within one row, say from column 0 to column 3, is no row change. Moves made while
        // refreshing_ is set come from the code, and must not overwrite the search text.
        if (refreshing_ || now.row() == before.row())
            return;
        LISTING_HANDLER("grdDispWindow_RowColChange", grdDispWindow_RowColChange());
    });
    connect(grdDispWindow, &QTableView::doubleClicked, this,
            [this] { LISTING_HANDLER("grdDispWindow_DblClick", selectIfEnabled()); });
    txtSearchStr->installEventFilter(this);
    grdDispWindow->installEventFilter(this);
}

// ---- showing -------------------------------------------------------------------

bool SearchListing::Show()
{
    LISTING_HANDLER("Form_Load", Form_Load());
    orl::forms::ShowModal(this);
    if (isVisible())
        hide();
    // The hook runs before Valid is returned, so a member can still change the result here.
    // ResultCode stays readable until the next showing resets it.
    formUnloaded();
    return Valid;
}

void SearchListing::resetResults()
{
    Valid = false;
    ResultCode.clear();
    KeyTyped = false;
}

void SearchListing::Form_Load()
{
    // Every showing starts from the design and without a result.
    closing_ = false;
    // Virtual, so a member window can clear results of its own at the same point, before anything
    // is loaded.
    resetResults();
    // With signals held back, removing the last showing's text cannot reach txtSearchStr_Change
    // and replace the Criteria the caller has just set.
    txtSearchStr->blockSignals(true);
    txtSearchStr->clear();
    txtSearchStr->blockSignals(false);
    txtSearchStr->setReadOnly(traits_.readOnlySearch);
    if (chkAutoSearch)
        chkAutoSearch->setChecked(true);
    lblHospital->setText(traits_.properCaseCompany ? module1::ProperCase(module1::Company) : module1::Company);
    setWindowTitle(SearchCaption);
    lblSTitle->setText(SearchCaption);
    // The hook comes before the first query, so a Criteria or Query it changes is used by the
    // RefreshGrid that follows.
    formLoaded();
    RefreshGrid();
    if (model_->rowCount() > 0 && model_->columnCount() > 0) {
        // RefreshGrid has cleared the flag on its way out, so it is set again here: choosing the
        // starting row must not fill the search box. A row already current is kept, otherwise the
        // first is taken.
        refreshing_ = true;
        const int r = grdDispWindow->currentIndex().row();
        grdDispWindow->setCurrentIndex(model_->index(r < 0 ? 0 : r, 0));
        refreshing_ = false;
    }
    // Entry 0 is the row header and entry c is model column c - 1. With widths {200, 1500, -1} the
    // header gets 200 twips, column 0 gets 1500 and column 1 keeps its width.
    for (size_t c = 0; c < traits_.widths.size(); ++c) {
        const int w = traits_.widths[c];
        if (w < 0)
            continue;
        if (c == 0)
            grdDispWindow->verticalHeader()->setFixedWidth(tx(w));
        else if (int(c) - 1 < model_->columnCount())
            grdDispWindow->setColumnWidth(int(c) - 1, tx(w));
    }
    // RefreshGrid already did this, but the row header may have changed width since, and with it
    // the room left.
    fillRoom();
}

void SearchListing::fillRoom()
{
    const int fill = traits_.fillColumn;
    if (fill < 0 || fill >= model_->columnCount())
        return;
    // The room inside the frame, less the row header and a vertical scroll
    // bar's width (kept whether or not one shows, so that none appearing
    // later pushes the last column out of sight).
    int room = grdDispWindow->contentsRect().width() - grdDispWindow->verticalHeader()->width() -
               grdDispWindow->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdDispWindow);
    for (int c = 0; c < model_->columnCount(); ++c)
        if (c != fill && !grdDispWindow->isColumnHidden(c))
            room -= grdDispWindow->columnWidth(c);
    // The column is only ever widened. If 510 pixels remain after header and scroll bar and the
    // other columns take 300, the room is 210: a width of 100 grows to 210, while a width of 250
    // stays.
    if (room > grdDispWindow->columnWidth(fill))
        grdDispWindow->setColumnWidth(fill, room);
}

void SearchListing::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Form_Activate: the search box takes the focus.
    txtSearchStr->setFocus(Qt::ActiveWindowFocusReason);
    // With the whole text selected, the first typed character replaces it.
    txtSearchStr->selectAll();
}

bool SearchListing::event(QEvent *e)
{
    // Form_Activate: whenever the window becomes active, the search box has the focus.
    if (e->type() == QEvent::WindowActivate && isVisible())
        txtSearchStr->setFocus(Qt::ActiveWindowFocusReason);
    return QDialog::event(e);
}

void SearchListing::closeWithResult(bool valid)
{
    Valid = valid;
    // Set before the dialog closes, so that a close event arriving on the way does not turn an
    // accepted result back into Cancel.
    closing_ = true;
    // The base reject() is named explicitly: the override in this class calls cancel(), which
    // comes back here, and would recurse without end.
    if (valid)
        accept();
    else
        QDialog::reject();
}

void SearchListing::cancel()
{
    Valid = false;
    closeWithResult(false);
}

void SearchListing::reject()
{
    // Escape presses Cancel.
    LISTING_HANDLER("cmdCancel_Click", cancel());
}

void SearchListing::closeEvent(QCloseEvent *event)
{
    // The close box gives the result of Cancel.
    if (!closing_)
        Valid = false;
    // For a visible dialog the base handler calls the virtual reject(), so the close box also
    // passes through cancel().
    QDialog::closeEvent(event);
}

// ---- the grid ----------------------------------------------------------------------

int SearchListing::gridRows() const
{
    // The header row counts, so a model without rows still gives 1, and the valid row numbers run
    // from 0 to gridRows() - 1.
    return model_->rowCount() + 1;
}

int SearchListing::gridCols() const
{
    return model_->columnCount() + 1;
}

QString SearchListing::cell(int row, int col) const
{
    if (row < 0 || col < 0 || row >= gridRows() || col >= gridCols())
        throw orl::AppError(381, QStringLiteral("Orlanbrooke.") + objectName() + QStringLiteral(".grdDispWindow"),
                            QStringLiteral("Subscript out of range"));
    // Tested before the header row, so that cell(0, 0) is empty and headerData is not asked for
    // section -1. After that both numbers shift by one: cell(3, 1) reads model row 2, column 0.
    if (col == 0)
        return QString();
    if (row == 0)
        return model_->headerData(col - 1, Qt::Horizontal).toString();
    return model_->text(row - 1, col - 1);
}

int SearchListing::currentRow() const
{
    const int r = grdDispWindow->currentIndex().row();
    return r < 0 ? 0 : r + 1;
}

void SearchListing::setCurrentRow(int row)
{
    // A row outside the data is ignored rather than raised as an error, unlike in cell(). A valid
    // one that differs from the current row also fills the search box through the row change
    // handler.
    if (row < 1 || row >= gridRows() || model_->columnCount() == 0)
        return;
    grdDispWindow->setCurrentIndex(model_->index(row - 1, 0));
}

int SearchListing::topVisibleRow() const
{
    // rowAt takes a height within the viewport, so 0 asks for the topmost row in view; it gives -1
    // when there is none, which becomes 0 here.
    const int r = grdDispWindow->rowAt(0);
    return r < 0 ? 0 : r + 1;
}

orl::db::Recordset SearchListing::runQuery()
{
    return orl::controls::runListingQuery(*module1::Connection, Query, Criteria);
}

void SearchListing::RefreshGrid()
{
    refreshing_ = true;
    // The destructor clears the flag on every way out, a failed query included; left set, it would
    // silence the row change handler from then on.
    struct Done { bool &b; ~Done() { b = false; } } done{refreshing_};
    orl::db::Recordset rs = runQuery();
    // Both figures are read before the recordset is moved into the model. As the query has already
    // run by then, one that throws leaves the previous rows in the grid.
    const int n = rs.RecordCount();
    const bool hasColumns = rs.FieldCount() > 0;
    model_->setRecordset(std::move(rs), traits_.blankRowWhenEmpty ? 1 : 0);
    if (n > 0) {
        cmdSelect->setEnabled(true);
        lblTotal->setText(QString::number(n));
        if (hasColumns) {
            grdDispWindow->setCurrentIndex(model_->index(0, 0));
            grdDispWindow->selectRow(0);
        }
    } else {
        // This goes by the records found, not the model's rows: with a blank row shown, the total
        // is still 0 and Select stays disabled.
        cmdSelect->setEnabled(false);
        lblTotal->setText(QStringLiteral("0"));
        if (traits_.blankRowWhenEmpty && hasColumns)
            grdDispWindow->setCurrentIndex(model_->index(0, 0));
    }
    for (size_t c = 1; c < traits_.widths.size(); ++c)
        if (traits_.widths[c] >= 0 && int(c) - 1 < model_->columnCount())
            grdDispWindow->setColumnWidth(int(c) - 1, tx(traits_.widths[c]));
    fillRoom();
    // refreshing_ is still set during this hook, so a row the member makes current here does not
    // change the search text.
    afterRefresh();
}

// ---- typing and keys -------------------------------------------------------------

void SearchListing::txtSearchStr_Change()
{
    // Text set by the code, such as a row's value copied into the box, also arrives here; without
    // a typed key it must not start a new query.
    if (!KeyTyped)
        return;
    Criteria = txtSearchStr->text();
    RefreshGrid();
    KeyTyped = false;
}

void SearchListing::grdDispWindow_RowColChange()
{
    const int r = currentRow();
    // cell(r, 1) would raise the out of range error without a data column, and row 0 would give
    // the column's name.
    if (r < 1 || gridCols() < 2)
        return;
    txtSearchStr->setText(cell(r, 1));
    if (traits_.clearKeyTypedOnRowChange)
        KeyTyped = false;
}

void SearchListing::grdDispWindow_GotFocus()
{
    // Select is disabled when the query found nothing, so entering an empty listing leaves the
    // typed text alone.
    if (!traits_.fillOnGridFocus || !cmdSelect->isEnabled())
        return;
    const int r = currentRow();
    if (r >= 1 && gridCols() >= 2)
        txtSearchStr->setText(cell(r, 1));
    KeyTyped = false;
}

void SearchListing::selectIfEnabled()
{
    // A double click or Enter in the grid can land on the blank row of an empty result; the
    // disabled button stops it from being chosen.
    if (cmdSelect->isEnabled())
        cmdSelect_Click();
}

void SearchListing::searchBoxDown()
{
    grdDispWindow->setFocus(Qt::TabFocusReason);
}

void SearchListing::searchBoxEnter()
{
    if (model_->rowCount() >= 1)
        cmdSelect_Click();
}

bool SearchListing::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == txtSearchStr && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Escape)
            return false;   // the window's cancel button
        bool handled = false;
        if (ke->key() == Qt::Key_Down) {
            LISTING_HANDLER("txtSearchStr_KeyDown", searchBoxDown());
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            KeyTyped = true;
            LISTING_HANDLER("txtSearchStr_KeyDown", searchBoxEnter());
            return true;
        }
        const QString text = ke->text();
        const bool shortcut = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        // Backspace carries a control character as its text, so deleting counts as typing and
        // re-runs the query; arrow keys carry none.
        if (!text.isEmpty()) {
            // Every typed character counts, and goes in upper case.
            KeyTyped = true;
            const QString upper = text.toUpper();
            // Typing "a" inserts "A" and swallows the key, while "A" or "7" is unchanged by
            // toUpper and goes on to the line edit. KeyTyped is set beforehand because insert()
            // emits textChanged at once.
            if (upper != text && text[0].unicode() > 32 && !shortcut) {
                if (!txtSearchStr->isReadOnly())
                    txtSearchStr->insert(upper);
                handled = true;
            }
        }
        return handled;
    }
    if (obj == txtSearchStr && event->type() == QEvent::FocusIn) {
        // Delayed until the current events are done, because the mouse press that gave the focus
        // would otherwise place the cursor and drop the selection.
        QTimer::singleShot(0, txtSearchStr, [this] { txtSearchStr->selectAll(); });
        return false;
    }
    if (obj == grdDispWindow) {
        if (event->type() == QEvent::FocusIn) {
            LISTING_HANDLER("grdDispWindow_GotFocus", grdDispWindow_GotFocus());
            // The event is passed on, so the grid still does its own focus handling; Enter below
            // is consumed instead.
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                LISTING_HANDLER("grdDispWindow_KeyPress", selectIfEnabled());
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, event);
}
