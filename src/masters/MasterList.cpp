/*
 * Implements a flat list whose sorting is done on request instead of by Qt's automatic sorting.
 * Rows come from addRow() as items with their own comparison, and they take their place only when
 * applySort() runs, directly or through sortBy() and flipSortTo(). The column and order in force
 * live in the list and survive a refill, so a caller adds its rows and then sorts once. The
 * searches walk the rows from the top in the order shown.
 */
#include "masters/MasterList.h"

#include "platform/forms/Input.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// Holds the state as text beside the icon, because a QIcon cannot be asked which picture it was
// made from.
constexpr int kMasterImageRole = Qt::UserRole + 1;

class MasterListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Used by sortItems(). treeWidget() is typed as QTreeWidget, so this asks Qt for its sort
    // column and not the list's own sortColumn_. Digits compare as characters: "10" comes before
    // "9".
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(c).compare(other.text(c), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

MasterList::MasterList(bool sorted, QWidget *parent) : QTreeWidget(parent), sorted_(sorted)
{
    setObjectName(QStringLiteral("lvwList"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Qt's sorting on, rows would move while they are being added and filled, and a header
    // click would sort by Qt's rule as well as by flipSortTo().
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(sorted);
    header()->setStretchLastSection(false);
}

void MasterList::setColumns(const std::vector<std::pair<QString, int>> &columns)
{
    // Removes the rows too, so columns are set before the list is filled.
    clear();
    setColumnCount(int(columns.size()));
    QStringList headers;
    for (const auto &c : columns)
        headers << c.first;
    setHeaderLabels(headers);
    for (int i = 0; i < int(columns.size()); ++i) {
        const int twips = columns[i].second;
        if (twips > 0)
            setColumnWidth(i, orl::forms::tx(twips));
        // Called for shown columns as well, so one hidden by an earlier call comes back when its
        // width is no longer 0.
        setColumnHidden(i, twips == 0);
    }
}

QTreeWidgetItem *MasterList::addRow()
{
    // Constructing the item with the list as parent appends it and gives the list ownership. It
    // must be a MasterListItem, or sorting would fall back to Qt's comparison.
    return new MasterListItem(this);
}

QIcon MasterList::image(bool active)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so the area around the circle has to be cleared.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor fill = active ? QColor(0x3c, 0x9a, 0x46) : QColor(0x9a, 0x9a, 0x9a);
    p.setPen(fill.darker(140));
    p.setBrush(fill);
    p.drawEllipse(2, 2, 11, 11);
    return QIcon(pm);
}

// The widget has no parent yet; the caller takes it over by placing it in a layout. Its pictures
// come from image(), so they match those of the rows.
QWidget *MasterList::legend()
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("LEGEND")));
    for (bool active : {true, false}) {
        auto *icon = new QLabel;
        icon->setPixmap(image(active).pixmap(16, 16));
        row->addWidget(icon);
        row->addWidget(new QLabel(active ? QStringLiteral("Active") : QStringLiteral("Inactive")));
    }
    row->addStretch();
    return w;
}

void MasterList::setImage(QTreeWidgetItem *row, bool active)
{
    row->setIcon(0, image(active));
    row->setData(0, kMasterImageRole, active ? QStringLiteral("active") : QStringLiteral("inactive"));
}

QString MasterList::imageKey(int row) const
{
    // A row number out of range gives a null item, which the overload turns into an empty key.
    return imageKey(topLevelItem(row));
}

QString MasterList::imageKey(const QTreeWidgetItem *row)
{
    return row ? row->data(0, kMasterImageRole).toString() : QString();
}

void MasterList::sortBy(int column, bool descending)
{
    // Recorded even for an unsorted list, where applySort() then leaves the rows alone.
    sortColumn_ = column;
    descending_ = descending;
    applySort();
}

void MasterList::flipSortTo(int column)
{
    // The order flips whichever column is clicked: from the initial ascending state, a click on
    // column 0 sorts descending and a following click on column 2 sorts ascending.
    sortBy(column, !descending_);
}

void MasterList::applySort()
{
    if (!sorted_)
        return;
    const Qt::SortOrder order = descending_ ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortItems(sortColumn_, order);
    header()->setSortIndicator(sortColumn_, order);
}

void MasterList::selectPrefix(const QString &text)
{
    const QString t = text.trimmed();
    // An empty prefix would match the very first row and move the selection.
    if (t.isEmpty())
        return;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (item->text(0).startsWith(t, Qt::CaseInsensitive)) {
            setCurrentItem(item);
            scrollToItem(item);
            return;
        }
    }
}

QTreeWidgetItem *MasterList::selectedRow() const
{
    const QList<QTreeWidgetItem *> sel = selectedItems();
    return sel.isEmpty() ? nullptr : sel.front();
}

bool MasterList::selectText(int column, const QString &text)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        // Exact and case-sensitive, unlike selectPrefix(): "a01" does not find "A01".
        if (item->text(column) == text) {
            setCurrentItem(item);
            scrollToItem(item);
            return true;
        }
    }
    return false;
}
