#pragma once
// What the beginning-balance entries share: the check of a typed amount,
// the totals of two amount columns, a year as the entries take it, and the
// refusal a save raises inside its transaction and shows after the rollback.
#include "platform/base/Money.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <optional>

class ctlGrid;
class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orl::db {
class Connection;
class Recordset;
}

namespace begbal {

// A save's refusal of an expected condition: thrown inside the transaction,
// shown once it has been rolled back.
struct Refusal {
    QString text;
};

// A year as the entries take it: four digits, 1999 to 9999; 0 otherwise.
int yearOf(const QString &text);

// The check of an amount typed into a cell: "Invalid Input!" for a text that
// is no number, "The amount is too large." for one too long; an accepted
// amount is written back in the regional form. An empty entry is accepted.
bool checkAmountEntry(ctlGrid *grid);

// The totals of two amount columns over the lines whose key column is not
// blank (every line with keyCol -1); nothing when a sum leaves the money range.
struct Totals {
    orl::Money debit, credit;
};
std::optional<Totals> columnTotals(const ctlGrid *grid, qint16 keyCol, qint16 debitCol, qint16 creditCol);

// Shows the totals and their difference; an overflow shows the message and
// empties them.
void showTotals(const std::optional<Totals> &t, QLineEdit *debits, QLineEdit *credits, QLineEdit *difference);

// The grid back to its header and one empty line.
void clearGrid(ctlGrid *grid);

// A field refused on its way into the grid keeps the focus; the grid's own
// opening of its entry box on that stale arrival would leave the field a
// second time and show its refusal twice. The stale arrival is dropped.
void dropStaleGridFocus(ctlGrid *grid);

// Every value of every row, as one text: what a save compares with what it
// loaded to tell another workstation's change.
QString stateOf(const QString &sql, const QVariantList &values);

// A text shown in the regional form for a stored amount.
QString shown(orl::Money amount);

// One column of an entry grid: its header, width, key filter and lock.
struct Column {
    qint16 col;
    const char *caption;
    qint16 width;
    qint32 filter;
    bool locked;
};
// The grid given its number of columns, its header and one empty line, and
// the columns their headers, widths, filters and locks.
void initGrid(ctlGrid *grid, qint16 colCount, std::initializer_list<Column> cols);

// Where a loaded line's cell comes from: a field's text, or a stored amount
// in the regional form.
struct Source {
    qint16 col;
    const char *field;
    bool amount = false;
};
// The grid emptied and filled with a line for each row of rs.
void loadLines(ctlGrid *grid, orl::db::Recordset &rs, std::initializer_list<Source> sources);

// The next line to fill while loading, the grid grown to hold it.
qint16 nextRow(ctlGrid *grid, qint16 row);

// The read-only boxes of the debit and credit totals and their difference,
// in one row under the grid.
struct TotalBoxes {
    QLineEdit *debits, *credits, *difference;
};
TotalBoxes addTotalsRow(QWidget *owner, QBoxLayout *outer);

// The Save, Ignore and Close buttons; a click runs click(index). Ignore and
// Close run no field check.
void addOptionButtons(QWidget *owner, QBoxLayout *outer, QPushButton *(&buttons)[3], std::function<void(int)> click);

// The questions before what is typed is dropped: true when answered Yes.
bool confirmIgnore();
bool confirmClose();
// Ignore (1) and Close (2), each after its question: Ignore empties the
// entry by `clear`, Close rejects the window; the focus goes back to `focus`
// unless the window closes.
void ignoreOrClose(QDialog *window, int index, QWidget *focus, const std::function<void()> &clear);

// The totals refused on save: the message, and the focus back in the grid.
void refuseTotals(ctlGrid *grid, const QString &text);
// The refusal of debits and credits that differ.
QString untalliedMessage();
// The question before a save: true when answered Yes.
bool confirmSave();

// A line refused on save: the message, and the cell to correct focused.
void refuseLine(ctlGrid *grid, qint16 row, qint16 col, const QString &text);

// Whether the year already holds beginning balances.
bool yearHasRows(orl::db::Connection &cn, const QString &year);

// Refusals raised inside a save's transaction: the balances forwarded to the
// year are posted, or the month is posted to the ledger.
void refuseIfForwarded(orl::db::Connection &cn, int year);
void refuseIfMonthPosted(orl::db::Connection &cn, const QString &period);

// The refusal of a save whose balances another workstation changed since
// they were loaded: "The beginning balances of <what> were changed ...;
// enter the <again> again to see them."
Refusal changedMeanwhile(const QString &what, const QString &again);

// The writes of a save in one transaction: a Refusal they throw rolls it
// back and is shown once nothing is held. True once committed.
bool saveInTransaction(orl::db::Connection &cn, const std::function<void()> &writes);

// Each line of the grid with an amount: its row, and its debit and credit
// rounded to cents.
void forEachAmountLine(const ctlGrid *grid, qint16 debitCol, qint16 creditCol,
                       const std::function<void(qint16 row, orl::Money debit, orl::Money credit)> &line);

// The year typed in a box when it is left: 0 for an empty box; 0 with
// `cancel` set once "Invalid Year!" is shown; else the year, written back.
int checkYearBox(QLineEdit *box, bool &cancel);

// On Save or OK: the window's fields checked, then the year typed in the
// box; 0 when a field is refused, or once "Invalid Year!" is shown and the
// focus is back in the box; `loaded`: also refused when it is another year.
int enteredYear(QWidget *window, QLineEdit *box, std::optional<int> loaded = std::nullopt);

// The audit log's text for beginning balances created or edited.
QString auditText(bool edited, const QString &what);

} // namespace begbal
