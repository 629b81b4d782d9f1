#pragma once
// What the two "Cleared Checks Data Entry" windows share about their list of
// a bank account's transactions: the list on its tab with Save and Cancel
// beside it and the sort on a heading (`ListParts`), the columns, how a row's
// dates and amounts read, how a row's clearing marks it, and the question
// before Cancel.
#include <QString>

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QColor;
class QDate;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orl::db {
class Field;
class Recordset;
}

namespace chkclear {

// The form dates take in the list and in the stored procedures.
extern const QString kIso;

// A stored date as the list shows it; blank for none.
QString dateText(const orl::db::Field &f);
// A stored amount as the list shows it; "-" for none or zero.
QString amountText(const orl::db::Field &f);

// Where a list keeps what both read alike from a transaction.
struct RowColumns {
    int tick, outflow, inflow, seq, bankId;
};
// The list emptied and given a row for each transaction of rs with a
// document number (disabled when rs has none): the row's credit as the
// outflow and its debit as the inflow (right-aligned), its sequence and bank
// id, and an unticked tick box; `row` then sets the window's own columns from
// the transaction rs stands on and adds the row.
void fillList(QTreeWidget *list, orl::db::Recordset &rs, RowColumns columns,
              const std::function<void(QTreeWidgetItem *)> &row);

// The part of both windows that holds the list: the tab widget whose
// "Transactions" tab it is, and "&Save" and "&Cancel" beside it. It makes
// them; the window lays them out.
class ListParts {
public:
    QTabWidget *const sstabRecon;
    QTreeWidget *const lvwChecks;
    QPushButton *const cmdSave;
    QPushButton *const cmdCancel;

protected:
    ListParts();
    // Save and Cancel at the top of a column at the right of `outer`.
    void addSaveCancel(QBoxLayout *outer);
    // A click on a heading sorts by it, the other way from the last sort.
    void sortOnHeading(int column);

private:
    bool descending_ = true;
};

// The headings and widths (twips; 0 hides the column) of the list.
void setColumns(QTreeWidget *list, std::initializer_list<const char *> heads, std::initializer_list<int> widths);

// Colours every column of the row from the particulars on.
void highlight(QTreeWidgetItem *item, const QColor &colour, int columnCount);

// A row cleared after the date shows blue; one cleared in the date's month up
// to the date shows ticked and red.
void markClearing(QTreeWidgetItem *item, const QDate &cleared, const QDate &asOf, int columnCount);

// True when the user agrees to lose the changes.
bool confirmCancel();

} // namespace chkclear
