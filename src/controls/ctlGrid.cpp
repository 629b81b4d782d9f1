#include "controls/ctlGrid.h"

#include "controls/Formats.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int kBrowseWidthTwips = 315;

// As the window's own Tab would choose from `from`: a control of its window
// that is shown, enabled and takes the focus by Tab.
QWidget *nextInFocusOrder(QWidget *from, bool forward)
{
    QWidget *w = from;
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (w->window() == from->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            return w;
    }
    return nullptr;
}

bool isInside(const QWidget *w, const QWidget *container)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p == container)
            return true;
    return false;
}

Qt::Alignment alignmentOf(QChar c)
{
    if (c == u'^')
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (c == u'>')
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}
} // namespace

// The cells of the grid: text per cell, the captions of the header row and
// column, the alignment of each column and the colours given to cells. Row
// and column 0 of the grid's numbering are the headers; the model's rows and
// columns are the others.
class ctlGridModel : public QAbstractTableModel {
public:
    struct Line {
        QString header;
        std::vector<QString> cells;
        QHash<int, QColor> back;
    };

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(lines_.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(captions_.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        const Line &l = lines_[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return size_t(index.column()) < l.cells.size() ? l.cells[size_t(index.column())] : QString();
        case Qt::TextAlignmentRole: {
            auto a = align_.constFind(index.column());
            return a == align_.constEnd() ? QVariant() : QVariant(int(a.value()));
        }
        case Qt::BackgroundRole: {
            auto b = l.back.constFind(index.column());
            return b == l.back.constEnd() ? QVariant() : QVariant(QBrush(b.value()));
        }
        default:
            return QVariant();
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole || section < 0)
            return QVariant();
        if (o == Qt::Horizontal)
            return size_t(section) < captions_.size() ? captions_[size_t(section)] : QString();
        return size_t(section) < lines_.size() ? lines_[size_t(section)].header : QString();
    }

    void setColumns(int n)
    {
        const int had = columnCount();
        if (n > had) {
            beginInsertColumns(QModelIndex(), had, n - 1);
            captions_.resize(size_t(n));
            endInsertColumns();
        } else if (n < had) {
            beginRemoveColumns(QModelIndex(), n, had - 1);
            captions_.resize(size_t(n));
            for (Line &l : lines_) {
                if (l.cells.size() > size_t(n))
                    l.cells.resize(size_t(n));
                for (int c = n; c < had; ++c)
                    l.back.remove(c);
            }
            endRemoveColumns();
        }
    }
    void setRows(int n)
    {
        const int had = rowCount();
        if (n > had) {
            beginInsertRows(QModelIndex(), had, n - 1);
            lines_.resize(size_t(n));
            endInsertRows();
        } else if (n < had) {
            beginRemoveRows(QModelIndex(), n, had - 1);
            lines_.resize(size_t(n));
            endRemoveRows();
        }
    }
    void removeLine(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        lines_.erase(lines_.begin() + row);
        endRemoveRows();
    }

    QString text(int row, int col) const
    {
        const Line &l = lines_[size_t(row)];
        return size_t(col) < l.cells.size() ? l.cells[size_t(col)] : QString();
    }
    void setText(int row, int col, const QString &t)
    {
        Line &l = lines_[size_t(row)];
        if (l.cells.size() <= size_t(col))
            l.cells.resize(size_t(col) + 1);
        l.cells[size_t(col)] = t;
        emit dataChanged(index(row, col), index(row, col), {Qt::DisplayRole});
    }
    QString caption(int col) const { return captions_[size_t(col)]; }
    void setCaption(int col, const QString &t)
    {
        captions_[size_t(col)] = t;
        emit headerDataChanged(Qt::Horizontal, col, col);
    }
    QString rowHeader(int row) const { return lines_[size_t(row)].header; }
    void setRowHeader(int row, const QString &t)
    {
        lines_[size_t(row)].header = t;
        emit headerDataChanged(Qt::Vertical, row, row);
    }
    void setAlignment(int col, Qt::Alignment a)
    {
        align_.insert(col, a);
        if (rowCount() > 0)
            emit dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::TextAlignmentRole});
    }
    void setBackground(int row, int col, const QColor &c)
    {
        lines_[size_t(row)].back.insert(col, c);
        emit dataChanged(index(row, col), index(row, col), {Qt::BackgroundRole});
    }

private:
    std::vector<QString> captions_;
    std::vector<Line> lines_;
    QHash<int, Qt::Alignment> align_;
};

ctlGrid::ctlGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlGrid"));
    entry_ = new QLineEdit(this);
    entry_->setObjectName(QStringLiteral("txtEntry"));
    entry_->setFrame(false);
    QFont ef(QStringLiteral("Arial"), 9);
    ef.setBold(true);
    entry_->setFont(ef);
    QPalette pal = entry_->palette();
    pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    entry_->setPalette(pal);
    entry_->hide();

    model_ = new ctlGridModel;
    model_->setParent(this);
    model_->setColumns(1);
    model_->setRows(1);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdGrid"));
    grid_->setModel(model_);
    grid_->setFont(QFont(QStringLiteral("Tahoma"), 9));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setTabKeyNavigation(false);
    grid_->setFocusPolicy(Qt::StrongFocus);
    grid_->viewport()->setMouseTracking(true);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setHighlightSections(false);
    grid_->setCornerButtonEnabled(false);

    browse_ = new QToolButton(this);
    browse_->setObjectName(QStringLiteral("cmdEntry"));
    browse_->setText(QStringLiteral("..."));
    browse_->setFocusPolicy(Qt::NoFocus);
    browse_->hide();
    orl::forms::setCausesValidation(browse_, false);

    // The entry box comes first in the control's own focus order.
    setTabOrder(entry_, grid_);
    grid_->raise();
    entry_->raise();
    browse_->raise();

    entry_->installEventFilter(this);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);

    connect(browse_, &QToolButton::clicked, this, [this] {
        emit Browse();
        ShowEntry();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &now) {
        const int r = now.row(), c = now.column();
        if (syncing_ || r < 0 || c < 0)
            return;
        row_ = qint16(r + 1);
        col_ = qint16(c + 1);
    });
    auto scrolled = [this] {
        if (syncing_)
            return;
        hideEntry();
    };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    // A grid going with its window hears the focus moves of its own end
    // after its part of the object is gone (the base widget clears the
    // focus): those are not its to act on. Its class is asked through the
    // base object, which is whole until the end.
    QObject *self = this;
    connect(qApp, &QApplication::focusChanged, this, [this, self](QWidget *old, QWidget *now) {
        if (self->inherits("ctlGrid"))
            onFocusChanged(old, now);
    });

    // The check a host control runs on the open entry when it takes the focus.
    orl::forms::setValidator(this, [this](bool &cancel) {
        if (!entryActive_ || accepting_)
            return;
        // A window of its own over this one (a message box of a host's
        // check) is no leave; a save from a window that is not the active
        // one still checks the entry.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->window() != window())
            return;
        // The focus going to another field of the window is a move; a
        // command (a save by its button, its access key or Enter, or with no
        // focus event at all in a window that is not active) asks for the
        // entry and always hears why it is refused.
        QWidget *fw = QApplication::focusWidget();
        const bool byMove = fw && !isInside(fw, this) && fw->window() == window() &&
                            !qobject_cast<QAbstractButton *>(fw);
        if (!accept(false, byMove)) {
            cancel = true;
            returningFocus_ = true;
            QTimer::singleShot(0, this, [this] { returningFocus_ = false; });
        }
    });

    setCols(2);
    setRows(2);
}

// ---- geometry and units ----------------------------------------------------

int ctlGrid::twipsToPx(int twips) const
{
    return orl::forms::twipsToPixelsX(twips);
}

int ctlGrid::pxToTwips(int px) const
{
    const int perInch = orl::forms::twipsToPixelsX(1440);
    return perInch > 0 ? int(qint64(px) * 1440 / perInch) : px * 15;
}

void ctlGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    grid_->setGeometry(contentsRect());
}

QRect ctlGrid::cellRect(int row, int col) const
{
    // In the control's coordinates.
    QHeaderView *hh = grid_->horizontalHeader();
    QHeaderView *vh = grid_->verticalHeader();
    int x, w, y, h;
    if (col == 0) {
        x = vh->isVisible() ? vh->mapTo(this, QPoint(0, 0)).x() : grid_->viewport()->mapTo(this, QPoint(0, 0)).x();
        w = vh->isVisible() ? vh->width() : 0;
    } else {
        x = grid_->viewport()->mapTo(this, QPoint(grid_->columnViewportPosition(col - 1), 0)).x();
        w = grid_->columnWidth(col - 1);
    }
    if (row == 0) {
        y = hh->isVisible() ? hh->mapTo(this, QPoint(0, 0)).y() : grid_->viewport()->mapTo(this, QPoint(0, 0)).y();
        h = hh->isVisible() ? hh->height() : 0;
    } else {
        y = grid_->viewport()->mapTo(this, QPoint(0, grid_->rowViewportPosition(row - 1))).y();
        h = grid_->rowHeight(row - 1);
    }
    return QRect(x, y, w, h);
}

// ---- members -----------------------------------------------------------------

void ctlGrid::checkColumn(qint16 col, const char *member) const
{
    if (col < 0 || col >= Cols())
        throw orl::AppError(9, QStringLiteral("Orlanbrooke.ctlGrid.") + QString::fromLatin1(member),
                            QStringLiteral("Subscript out of range"));
}

qint32 ctlGrid::filterOf(qint16 col) const
{
    checkColumn(col, "ColumnFilter");
    const qint32 f = columnFilter_[size_t(col)];
    return (f >= FilterUpperCase && f <= FilterDate) ? f : FilterNone;
}

qint16 ctlGrid::Cols() const
{
    return qint16(model_->columnCount() + 1);
}

void ctlGrid::setCols(qint16 cols)
{
    if (cols < 1)
        cols = 1;
    // Captions are the host's to write; no column shows a number of its own.
    model_->setColumns(cols - 1);
    columnLock_.resize(size_t(cols), false);
    columnBrowse_.resize(size_t(cols), false);
    columnBlank_.resize(size_t(cols), false);
    columnFilter_.resize(size_t(cols), 0);
    columnTooLarge_.resize(size_t(cols));
    widthTwips_.resize(size_t(cols), -1);
    if (widthTwips_[0] < 0)
        SetColWidth(0, 250);
}

qint16 ctlGrid::GetColWidth(qint16 intCol) const
{
    checkColumn(intCol, "GetColWidth");
    const int t = widthTwips_[size_t(intCol)];
    if (t >= 0)
        return qint16(t);
    return qint16(pxToTwips(intCol == 0 ? grid_->verticalHeader()->width() : grid_->columnWidth(intCol - 1)));
}

void ctlGrid::SetColWidth(qint16 intCol, qint16 intWidth)
{
    checkColumn(intCol, "SetColWidth");
    widthTwips_[size_t(intCol)] = intWidth;
    if (intCol == 0) {
        QHeaderView *vh = grid_->verticalHeader();
        if (intWidth <= 0) {
            vh->hide();
        } else {
            vh->show();
            vh->setFixedWidth(twipsToPx(intWidth));
        }
        return;
    }
    if (intWidth < 0) {
        grid_->setColumnHidden(intCol - 1, false);
        grid_->setColumnWidth(intCol - 1, grid_->horizontalHeader()->defaultSectionSize());
    } else if (intWidth == 0) {
        grid_->setColumnHidden(intCol - 1, true);
    } else {
        grid_->setColumnHidden(intCol - 1, false);
        grid_->setColumnWidth(intCol - 1, twipsToPx(intWidth));
    }
}

QString ctlGrid::GetText(qint16 intRow, qint16 intCol) const
{
    if (intRow < 0 || intRow >= Rows() || intCol < 0 || intCol >= Cols())
        throw orl::AppError(381, QStringLiteral("Orlanbrooke.ctlGrid.GetText"), QStringLiteral("Subscript out of range"));
    if (intRow == 0 && intCol == 0)
        return corner_;
    if (intRow == 0)
        return model_->caption(intCol - 1);
    if (intCol == 0)
        return model_->rowHeader(intRow - 1);
    return model_->text(intRow - 1, intCol - 1);
}

void ctlGrid::SetText(qint16 intRow, qint16 intCol, const QString &strText)
{
    if (intRow < 0 || intRow >= Rows() || intCol < 0 || intCol >= Cols())
        throw orl::AppError(381, QStringLiteral("Orlanbrooke.ctlGrid.SetText"), QStringLiteral("Subscript out of range"));
    if (intRow == 0 && intCol == 0)
        corner_ = strText;
    else if (intRow == 0)
        model_->setCaption(intCol - 1, strText);
    else if (intCol == 0)
        model_->setRowHeader(intRow - 1, strText);
    else
        model_->setText(intRow - 1, intCol - 1, strText);
    if (intRow > 0 && corner_ == QStringLiteral("#"))
        model_->setRowHeader(intRow - 1, QString::number(intRow));
}

void ctlGrid::SetCellBackColor(qint32 color)
{
    // The colour shows at once: the grid goes on repainting.
    if (row_ < 1 || col_ < 1 || row_ >= Rows() || col_ >= Cols())
        return;
    model_->setBackground(row_ - 1, col_ - 1, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
}

void ctlGrid::syncCurrent()
{
    if (row_ >= 1 && col_ >= 1 && row_ < Rows() && col_ < Cols()) {
        syncing_ = true;
        grid_->setCurrentIndex(model_->index(row_ - 1, col_ - 1));
        syncing_ = false;
    }
}

void ctlGrid::setRow(qint16 row)
{
    if (row < 0 || row >= Rows())
        throw orl::AppError(30009, QStringLiteral("Orlanbrooke.ctlGrid.Row"), QStringLiteral("Invalid Row value"));
    row_ = row;
    syncCurrent();
}

void ctlGrid::setCol(qint16 col)
{
    if (col < 0 || col >= Cols())
        throw orl::AppError(30010, QStringLiteral("Orlanbrooke.ctlGrid.Col"), QStringLiteral("Invalid Col value"));
    col_ = col;
    syncCurrent();
}

QString ctlGrid::TextEntry() const
{
    return entry_->text();
}

void ctlGrid::setTextEntry(const QString &text)
{
    entry_->setText(text);
}

void ctlGrid::SetColumnBrowse(qint16 intCol, bool blnBrowse)
{
    checkColumn(intCol, "SetColumnBrowse");
    columnBrowse_[size_t(intCol)] = blnBrowse;
}

void ctlGrid::SetColumnLock(qint16 intCol, bool blnLock)
{
    checkColumn(intCol, "SetColumnLock");
    columnLock_[size_t(intCol)] = blnLock;
}

void ctlGrid::SetColumnFilter(qint16 intCol, qint32 intFilter)
{
    checkColumn(intCol, "SetColumnFilter");
    columnFilter_[size_t(intCol)] = intFilter;
}

void ctlGrid::SetColumnTooLargeText(qint16 intCol, std::function<QString(const QString &)> text)
{
    checkColumn(intCol, "SetColumnTooLargeText");
    columnTooLarge_[size_t(intCol)] = std::move(text);
}

qint16 ctlGrid::Rows() const
{
    return qint16(model_->rowCount() + 1);
}

void ctlGrid::setRows(qint16 rows)
{
    if (rows < 1)
        rows = 1;
    model_->setRows(rows - 1);
    if (row_ >= rows)
        row_ = qint16(rows - 1);
}

void ctlGrid::Refresh()
{
    grid_->viewport()->update();
    grid_->horizontalHeader()->viewport()->update();
    grid_->verticalHeader()->viewport()->update();
}

qint32 ctlGrid::CellHeight() const
{
    if (row_ == 0)
        return pxToTwips(grid_->horizontalHeader()->height());
    return pxToTwips(grid_->rowHeight(row_ - 1));
}

bool ctlGrid::RowIsVisible(qint16 Index) const
{
    if (Index == 0)
        return true;
    if (Index < 0 || Index >= Rows())
        return false;
    const int top = grid_->rowViewportPosition(Index - 1);
    return top >= 0 && top < grid_->viewport()->height();
}

qint32 ctlGrid::ColPos(qint16 Index) const
{
    return pxToTwips(cellRect(0, Index).x() - grid_->geometry().x());
}

qint32 ctlGrid::RowPos(qint16 Index) const
{
    return pxToTwips(cellRect(Index, 0).y() - grid_->geometry().y());
}

void ctlGrid::setFormatString(const QString &format)
{
    formatString_ = format;
    const QStringList parts = format.section(u';', 0, 0).split(u'|');
    if (parts.size() > Cols())
        setCols(qint16(parts.size()));
    for (int c = 0; c < parts.size(); ++c) {
        QString caption = parts[c];
        Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
        if (!caption.isEmpty() && QStringLiteral("<^>").contains(caption[0])) {
            a = alignmentOf(caption[0]);
            caption = caption.mid(1);
        }
        SetText(0, qint16(c), caption);
        if (c > 0)
            model_->setAlignment(c - 1, a);
    }
}

void ctlGrid::ValidateBlank(qint16 intCol, bool blnAllow)
{
    checkColumn(intCol, "ValidateBlank");
    columnBlank_[size_t(intCol)] = blnAllow;
}

void ctlGrid::RemoveRow(qint16 intRow)
{
    hideEntry();
    if (intRow < 1 || intRow >= Rows())
        throw orl::AppError(30009, QStringLiteral("Orlanbrooke.ctlGrid.RemoveRow"), QStringLiteral("Invalid Row value"));
    if (Rows() == intRow + 1) {
        for (int c = 1; c < Cols(); ++c)
            model_->setText(intRow - 1, c - 1, QString());
        return;
    }
    model_->removeLine(intRow - 1);
    if (row_ >= Rows())
        row_ = qint16(Rows() - 1);
    if (corner_ == QStringLiteral("#"))
        for (int r = 1; r < Rows(); ++r)
            model_->setRowHeader(r - 1, QString::number(r));
}

bool ctlGrid::Enabled() const
{
    return grid_->isEnabled();
}

void ctlGrid::setEnabled(bool enabled)
{
    grid_->setEnabled(enabled);
    entry_->setEnabled(enabled);
    browse_->setEnabled(enabled);
}

void ctlGrid::SetPrevColumn(qint16 Index)
{
    nextColumn_ = qint16(Index - 1);
}

void ctlGrid::SetNextColumn(qint16 Index)
{
    nextColumn_ = Index;
}

void ctlGrid::InsertRow(qint16 Index)
{
    hideEntry();
    if (Index < 1 || Index >= Rows())
        throw orl::AppError(30009, QStringLiteral("Orlanbrooke.ctlGrid.InsertRow"), QStringLiteral("Invalid Row value"));
    const int oldLast = Rows() - 1;
    setRows(qint16(Rows() + 1));
    for (int r = oldLast; r >= Index; --r)
        for (int c = 1; c < Cols(); ++c)
            model_->setText(r, c - 1, GetText(qint16(r), qint16(c)));
    for (int c = 1; c < Cols(); ++c)
        model_->setText(Index - 1, c - 1, QString());
}

void ctlGrid::SetRowBackColor(qint16 intRow, qint32 intColor)
{
    if (intRow <= 0 || intRow >= Rows())
        return;
    for (int c = 1; c < Cols(); ++c) {
        row_ = intRow;
        col_ = qint16(c);
        syncCurrent();
        SetCellBackColor(intColor);
    }
}

bool ctlGrid::entryVisible() const
{
    return entry_->isVisible();
}

// ---- the entry box -------------------------------------------------------------

void ctlGrid::hideEntry()
{
    entryActive_ = false;
    if (entry_->hasFocus()) {
        silentFocus_ = true;
        grid_->setFocus(Qt::OtherFocusReason);
        silentFocus_ = false;
    }
    entry_->hide();
    browse_->hide();
}

void ctlGrid::ShowEntry(const QString &strShowText)
{
    bool cancel = false;
    emit EnterCell(cancel);
    if (cancel) {
        hideEntry();
        return;
    }
    emit FocusEntry();
    hideEntry();
    checkColumn(col_, "ShowEntry");
    if (columnLock_[size_t(col_)])
        return;
    if (row_ < 0 || row_ >= Rows())
        return;
    if (row_ >= 1 && col_ >= 1) {
        syncing_ = true;
        grid_->scrollTo(model_->index(row_ - 1, col_ - 1));
        syncing_ = false;
    }
    // The cell's font name and size (the grid's); the box stays bold.
    QFont f = entry_->font();
    const QFont cf = grid_->font();
    f.setFamily(cf.family());
    f.setPointSizeF(cf.pointSizeF() > 0 ? cf.pointSizeF() : grid_->font().pointSizeF());
    entry_->setFont(f);

    const QRect cell = cellRect(row_, col_);
    QRect box = cell;
    if (columnBrowse_[size_t(col_)]) {
        const int bw = twipsToPx(kBrowseWidthTwips);
        box.setWidth(cell.width() - bw);
        browse_->setGeometry(box.x() + box.width(), cell.y(), bw, cell.height());
        browse_->show();
    }
    entry_->setGeometry(box);
    entry_->setText(strShowText.isEmpty() ? GetText(row_, col_) : strShowText);
    entry_->show();
    entryActive_ = true;
    entry_->setFocus(Qt::OtherFocusReason);
    // Without an active window no focus event arrives; the box is open all the same.
    if (!entry_->hasFocus()) {
        entry_->selectAll();
        nextColumn_ = -1;
    }
}

QString ctlGrid::formatEntry(const QString &text) const
{
    switch (filterOf(col_)) {
    case FilterNumber:
    case FilterPositiveNumber:
        if (auto m = orl::controls::readNumber(text))
            return module1::FormatAmount(*m);
        return text;
    case FilterDate: {
        const QDate d = orl::controls::readDate(text);
        return d.isValid() ? orl::controls::shortDate(d) : text;
    }
    default:
        return text;
    }
}

bool ctlGrid::accept(bool towardsGrid, bool byMove)
{
    if (accepting_)
        return false;
    struct Guard { bool &b; Guard(bool &x) : b(x) { b = true; } ~Guard() { b = false; } } guard(accepting_);
    if (firstEntry_) {
        firstEntry_ = false;
        if (byMove)
            return false;
    }
    const bool blank = entry_->text().isEmpty();
    checkColumn(col_, "ValidateEntry");
    // A number column takes numbers only. A number beyond the range of money
    // is refused before any host reads it (reading it would fail); a text
    // that is no number is the host's to refuse with its own message first,
    // and is refused here when the host let it pass, so that no cell of a
    // number column holds a text the readers take for 0.
    const bool numeric = filterOf(col_) == FilterNumber || filterOf(col_) == FilterPositiveNumber;
    auto refusedNumber = [this](orl::NumberStatus refused) {
        if (entry_->text().isEmpty() || module1::ReadAmount(entry_->text()).status != refused)
            return false;
        const auto &named = columnTooLarge_[size_t(col_)];
        orl::forms::MsgBox(refused != orl::NumberStatus::TooLarge ? QStringLiteral("Invalid number.")
                           : named                                ? named(entry_->text())
                                                                  : orl::amountTooLargeMessage(),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return true;
    };
    if (numeric && refusedNumber(orl::NumberStatus::TooLarge))
        return false;
    if (!blank || columnBlank_[size_t(col_)]) {
        bool cancel = false;
        emit ValidateEntry(cancel);
        if (cancel)
            return false;
    }
    if (numeric && (refusedNumber(orl::NumberStatus::TooLarge) || refusedNumber(orl::NumberStatus::NotANumber)))
        return false;
    entryActive_ = false;
    SetText(row_, col_, formatEntry(entry_->text()));
    entry_->clear();
    emit AfterValidate();
    if (lastKeyAscii_ == 13) {
        lastKeyAscii_ = 0;
        // A move follows only an entry left towards the grid; a host control
        // that takes the focus keeps it.
        if (towardsGrid)
            movePending_ = true;
    }
    return true;
}

bool ctlGrid::abandonEntry()
{
    if (!entryActive_ || !entry_->isVisible())
        return false;
    const QString stored = GetText(row_, col_);
    if (entry_->text() == stored)
        return false;
    entry_->setText(stored);
    orl::forms::markValidated(this);
    lastKeyAscii_ = 0;
    movePending_ = false;
    hideEntry();
    return true;
}

bool ctlGrid::entryKeyPress(QKeyEvent *ke)
{
    // An edit given up closes the box on the cell as it was; with nothing to
    // give up, Esc is the window's.
    if (ke->key() == Qt::Key_Escape && ke->modifiers() == Qt::NoModifier)
        return abandonEntry();
    // Tab and Shift+Tab leave for the next or previous control of the focus
    // order. One outside the grid that runs no field check (a Close or
    // Cancel button) would take the focus with the text still unchecked in
    // the box, and the box would go with it: the entry is taken first, as a
    // move onto a field would take it.
    const bool backwards = ke->key() == Qt::Key_Backtab ||
                           (ke->key() == Qt::Key_Tab && (ke->modifiers() & Qt::ShiftModifier));
    if ((ke->key() == Qt::Key_Tab || backwards) && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget *target = nextInFocusOrder(entry_, !backwards);
        if (!target || isInside(target, this) || !entryActive_ || !entry_->isVisible())
            return false;
        if (!accept(false, false))
            return true;
        hideEntry();
        target->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    switch (ke->key()) {
    case Qt::Key_F1: emit KeyDownF1(); break;
    case Qt::Key_B: emit KeyDownCtrl1(); break;
    case Qt::Key_C: emit KeyDownCtrl2(); break;
    default: break;
    }
    const QString text = ke->text();
    if (text.isEmpty())
        return false;
    const QChar ch = text[0];
    lastKeyAscii_ = ch.unicode();
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter || ch == u'\r') {
        lastKeyAscii_ = 13;
        // Enter leaves the box towards the grid, as Tab would.
        QPointer<ctlGrid> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->entry_->hasFocus())
                self->grid_->setFocus(Qt::TabFocusReason);
        });
        return true;
    }
    // An access key that reached the box was no control's: it types nothing
    // (the line edit would add its letter to the number or code typed).
    // Ctrl+Alt is the AltGr of some keyboards and types its character.
    if ((ke->modifiers() & Qt::AltModifier) && !(ke->modifiers() & Qt::ControlModifier) && ch.unicode() > 32)
        return true;
    // Control characters, and the editing shortcuts (paste), pass unfiltered.
    if (ch.unicode() <= 32 || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QString out;
    switch (filterOf(col_)) {
    case FilterUpperCase:
        out = text.toUpper();
        break;
    case FilterNumber:
    case FilterPositiveNumber: {
        // The plain form's keys, and the workstation's decimal sign and digit
        // grouping: "12,50" under a decimal-comma setting is typed as it is
        // read. An exponent's letter passes, so that "1e3" reaches the check
        // and is refused, not taken as 13.
        const QLocale regional = module1::Regional();
        const QString decimal = regional.decimalPoint();
        QString allowed = filterOf(col_) == FilterNumber ? QStringLiteral("1234567890.+-,eE") : QStringLiteral("1234567890.+,eE");
        allowed += decimal + regional.groupSeparator();
        if (!allowed.contains(ch))
            return true;
        // One decimal sign per entry, the whole text examined.
        const QString current = entry_->text();
        if (QString(ch) == decimal && current.contains(decimal))
            return true;
        if (ch == u'.' && regional.groupSeparator() != QStringLiteral(".") && current.contains(u'.'))
            return true;
        return false;
    }
    case FilterDate: {
        // The slash, and the separators of the workstation's own short form
        // ("13.03.2026"), which is the form the cells are read in first.
        QString allowed = QStringLiteral("1234567890/");
        for (QChar c : module1::Regional().dateFormat(QLocale::ShortFormat))
            if (!c.isLetter() && !c.isSpace() && !allowed.contains(c))
                allowed += c;
        if (!allowed.contains(ch))
            return true;
        return false;
    }
    default:
        return false;
    }
    if (out == text)
        return false;
    entry_->insert(out);
    return true;
}

// ---- the grid --------------------------------------------------------------------

bool ctlGrid::goToNextColumn()
{
    int col = col_;
    if (nextColumn_ != -1) {
        col = nextColumn_ - 1;
        nextColumn_ = -1;
    }
    int row = row_;
    const qint16 startRow = row_, startCol = col_;
    bool appended = false;
    const int cols = Cols();
    if (cols < 2)
        return false;
    bool freshRowStarted = false;
    for (;;) {
        // Step to the next column that is not locked.
        for (;;) {
            if (col >= cols - 1) {
                if (appended && freshRowStarted) {
                    // A whole fresh row gave nothing to enter: the move ends here.
                    row_ = startRow;
                    col_ = startCol;
                    syncCurrent();
                    return false;
                }
                if (row >= Rows() - 1) {
                    setRows(qint16(Rows() + 1));
                    appended = true;
                }
                ++row;
                col = 1;
                if (appended && row == Rows() - 1)
                    freshRowStarted = true;
            } else {
                ++col;
            }
            if (col >= 0 && col < cols && !columnLock_[size_t(col)])
                break;
        }
        row_ = qint16(row);
        col_ = qint16(col);
        syncCurrent();
        bool cancel = false;
        emit EnterCell(cancel);
        if (!cancel)
            return true;
        row = row_;
        col = col_;
    }
}

void ctlGrid::gridClick()
{
    clickedOnFocus_ = true;
    if (movePending_) {
        movePending_ = false;
        if (!goToNextColumn())
            return;
    }
    ShowEntry();
}

void ctlGrid::gridGotFocus()
{
    if (firstEntry_) {
        gridClick();
        firstEntry_ = false;
    }
    if (movePending_)
        gridClick();
}

bool ctlGrid::gridKeyPress(QKeyEvent *ke)
{
    const QString text = ke->text();
    if (text.isEmpty())
        return false;   // arrows and the like move the current cell
    const ushort code = text[0].unicode();
    if (code == 27 || code == 9)
        return false;   // Escape belongs to the window, Tab to the focus order
    gridClick();
    if (code == 13)
        gridClick();
    else if (code == 66)
        emit KeyDownCtrl1();
    else if (code == 67)
        emit KeyDownCtrl2();
    return true;
}

bool ctlGrid::viewportMousePress(QMouseEvent *me)
{
    if (me->button() != Qt::LeftButton)
        return false;
    if (pressRefused_) {
        // The open entry was refused when this press gave the grid the focus.
        pressRefused_ = false;
        return true;
    }
    if (!grid_->isEnabled())
        return true;
    if (entryActive_ && entry_->isVisible()) {
        // The open entry is accepted against its own cell first.
        if (!accept(true))
            return true;
    }
    const QModelIndex idx = grid_->indexAt(me->position().toPoint());
    if (idx.isValid()) {
        row_ = qint16(idx.row() + 1);
        col_ = qint16(idx.column() + 1);
        syncCurrent();
    }
    clickedOnFocus_ = false;
    if (mouseFocusPending_) {
        mouseFocusPending_ = false;
        gridGotFocus();
    } else if (!grid_->hasFocus()) {
        grid_->setFocus(Qt::OtherFocusReason);
    }
    if (!clickedOnFocus_)
        gridClick();
    return true;
}

void ctlGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The control itself takes no keys: the focus goes to the open box or the grid.
    if (entryActive_ && entry_->isVisible())
        entry_->setFocus(event->reason());
    else
        grid_->setFocus(event->reason());
}

bool ctlGrid::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == entry_) {
        if (event->type() == QEvent::KeyPress)
            return entryKeyPress(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The second click of a double click on a cell lands in the box
            // its first click opened: the cell's text stays selected, so what
            // is typed next replaces it.
            entry_->selectAll();
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            if (!returningFocus_) {
                entry_->selectAll();
                nextColumn_ = -1;
            }
            entryActive_ = entry_->isVisible();
        }
        return false;
    }
    if (obj == grid_) {
        if (event->type() == QEvent::FocusIn) {
            if (silentFocus_)
                return false;
            const bool byMouse = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            if (entryActive_ && entry_->isVisible()) {
                if (!accept(true)) {
                    returningFocus_ = true;
                    entry_->setFocus(Qt::OtherFocusReason);
                    returningFocus_ = false;
                    pressRefused_ = byMouse;
                    return true;
                }
            }
            if (byMouse) {
                // The press that gave the focus sets the current cell first.
                mouseFocusPending_ = true;
                QTimer::singleShot(0, this, [this] {
                    if (mouseFocusPending_) {
                        mouseFocusPending_ = false;
                        gridGotFocus();
                    }
                    pressRefused_ = false;
                });
                return false;
            }
            gridGotFocus();
            return false;
        }
        if (event->type() == QEvent::KeyPress)
            return gridKeyPress(static_cast<QKeyEvent *>(event));
        return false;
    }
    if (obj == grid_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return viewportMousePress(static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        case QEvent::MouseMove: {
            const QModelIndex idx = grid_->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            grid_->setToolTip(idx.isValid() ? GetText(qint16(idx.row() + 1), qint16(idx.column() + 1)) : QString());
            return static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
        }
        default:
            return false;
        }
    }
    return QWidget::eventFilter(obj, event);
}

void ctlGrid::onFocusChanged(QWidget *, QWidget *now)
{
    const bool inside = now && isInside(now, this);
    if (inside && !hadFocus_) {
        hadFocus_ = true;
        emit GotFocus();
    }
    if (!inside)
        QTimer::singleShot(0, this, &ctlGrid::afterFocusChange);
}

void ctlGrid::afterFocusChange()
{
    QWidget *now = QApplication::focusWidget();
    if (now && isInside(now, this))
        return;
    // Another window (a message box) does not take the focus from the control.
    if (now && now->window() != window())
        return;
    if (!now)
        return;
    // The focus went because the control's page was put away (another tab
    // of the window): the entry stays open with what was typed, for the page
    // shown again or a save, whose check of the fields accepts it.
    if (entryActive_ && !entry_->isHidden() && !isVisible()) {
        if (hadFocus_) {
            hadFocus_ = false;
            emit LostFocus();
        }
        return;
    }
    if (entry_->isVisible() || browse_->isVisible()) {
        entryActive_ = false;
        entry_->hide();
        browse_->hide();
    }
    if (hadFocus_) {
        hadFocus_ = false;
        emit LostFocus();
    }
}
