#pragma once
// The list of a master-file window: one row per code, kept sorted by one
// column and one order for the whole list (a header click makes its column
// the sort column and flips the order, so the first click sorts descending;
// texts compare without regard to case, numbers as text), rows marked
// "active" or "inactive" by an icon, and a search that selects the first row
// whose first column begins with a text.
#include <QTreeWidget>
#include <utility>
#include <vector>

class MasterList : public QTreeWidget {
    Q_OBJECT
public:
    explicit MasterList(bool sorted = true, QWidget *parent = nullptr);

    // The columns with their captions and widths in twips; -1 keeps the
    // default width, 0 hides the column.
    void setColumns(const std::vector<std::pair<QString, int>> &columns);
    // A new row, kept in the list's sort when the list is sorted again.
    QTreeWidgetItem *addRow();
    static void setImage(QTreeWidgetItem *row, bool active);
    // "active" or "inactive" for a row with an icon; "" otherwise.
    QString imageKey(int row) const;
    static QString imageKey(const QTreeWidgetItem *row);

    // The icon of a row, and the legend that explains the two.
    static QIcon image(bool active);
    static QWidget *legend();

    void sortBy(int column, bool descending);
    // A header click: that column, the other order.
    void flipSortTo(int column);
    // Sorts again by the column and order in force.
    void applySort();
    int sortColumn() const { return sortColumn_; }
    bool sortDescending() const { return descending_; }

    // Selects the first row (in the order shown) whose first column begins
    // with the text, blanks around it dropped, letter case not counting;
    // leaves the selection as it was when none does or the text is empty.
    void selectPrefix(const QString &text);
    // The selected row; nullptr without one.
    QTreeWidgetItem *selectedRow() const;
    // Makes the row whose column holds exactly that text the current one;
    // false when none does.
    bool selectText(int column, const QString &text);

private:
    const bool sorted_;
    int sortColumn_ = 0;
    bool descending_ = false;
};
