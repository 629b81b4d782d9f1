#pragma once
// What the reconciliation windows share about their figures: the amount
// boxes and the rows of the book and bank sides, laid out alike in the
// reconciliation entry and the older cleared-checks window.
#include "platform/base/Money.h"

#include <QStringList>

#include <optional>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace reconfigures {

// A right-aligned box for an amount.
QLineEdit *amountBox();

// "Balance Per Book" with its box on `row`, the heads of the reconciling
// items ("Add / Deduct :", "Reconciling Items") on the next.
void addBookRows(QGridLayout *grid, int row, QLineEdit *bookBalance);

// "Balance Per Bank", then the deposits in transit added and the outstanding
// checks taken off, each with the button beside its box; the rows below
// take what room is left.
void addBankRows(QGridLayout *grid, QLineEdit *bankBalance, QLineEdit *deposit, QPushButton *depositButton,
                 QLineEdit *outstanding, QPushButton *outstandingButton);

// The balance per bank with the deposits in transit added and the
// outstanding checks taken off, as the three boxes read; a total past the
// money range is refused.
orl::Money adjustedBankBalance(const QLineEdit *bankBalance, const QLineEdit *deposit, const QLineEdit *outstanding);

// The balance per book with the reconciling items added, each an amount as
// its list shows it; none when the total would leave the money range.
std::optional<orl::Money> bookWithItems(const orl::Money &book, const QStringList &items);

// The adjusted balance per book: the balance its box shows with the items
// added; a total past the money range is refused.
orl::Money adjustedBookBalance(const QLineEdit *bookBalance, const QStringList &items);

// The balance per bank typed in its box, taken when it and the adjusted
// balance it makes are amounts within the money range: the box then shows it
// formatted. Otherwise false, after "Invalid amount. Please check your
// entry." or the too-large message.
bool bankBalanceTaken(QLineEdit *bankBalance, const QLineEdit *deposit, const QLineEdit *outstanding);

} // namespace reconfigures
