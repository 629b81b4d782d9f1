#pragma once
// What the two windows that apply a saved document's payable amount to open AP
// vouchers share (the check voucher's and the journal batch's): the right to
// the vouchers payable register, the vouchers and journal grids, the amount
// left on a voucher after its payment, Ignore's question and Delete Row of a
// journal line.
#include "platform/base/Money.h"

#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class QTabWidget;
class ctlGrid;
namespace orl::db {
class Field;
class Recordset;
}

namespace vpicker {

// The document's journal lines, as both windows show them.
enum JournalCol : qint16 { jlCode = 1, jlDept, jlDesc, jlDebit, jlCredit, jlSubsidiary, jlTitle, jlCols };

// The columns of a vouchers grid that a payment fills.
struct PayColumns {
    qint16 apv, apvBalance, pay, balance;
};

// The two pages, the vouchers to pay with their total and the document's
// journal, and the commands under them, added to `outer`; Ignore and Close
// run no field check.
struct Pages {
    QTabWidget *tabs;
    QGroupBox *vouchers, *journal;
    ctlGrid *vouchersGrid, *journalGrid;
    QLineEdit *total;
    QPushButton *save, *ignore, *close, *deleteRow;
};
Pages addPagesAndCommands(QWidget *owner, QVBoxLayout *outer, const QString &journalTitle);

// The right "AP7"; without it the user is told and false comes back.
bool mayUseRegister();

// One empty row, the current one.
void resetGrid(ctlGrid *grid);

// A stored amount as shown, empty for a Null one.
QString amountOrBlank(const orl::db::Field &field);

// The journal grid's columns, captions and widths.
void initJournalGrid(ctlGrid *grid);

// The document's journal lines (Code, Dept, Description, Debit, Credit) with
// each account's subsidiary flag and title, into the emptied grid.
void loadJournalLines(ctlGrid *grid, orl::db::Recordset &lines);

// After a payment was typed: the total paid, and what the voucher of the row
// keeps; a row with neither a voucher nor a payment moves on to the journal.
void showLeftToPay(ctlGrid *grid, QTabWidget *tabs, QLineEdit *total, orl::Money paid, const PayColumns &c);

// Ignore's question: true when the user lets the changes go.
bool changesIgnored();

// Delete Row on the journal page, after its question: true when the row went.
bool journalRowRemoved(QTabWidget *tabs, ctlGrid *grid);

} // namespace vpicker
