/*
 * Lays out the figure boxes of a reconciliation and does the sums on what they show. The boxes'
 * text is the only state: each sum reads it afresh, so the boxes must be filled before a sum is
 * asked for. On the book side bookWithItems adds with a range check and adjustedBookBalance turns
 * its empty result into a refusal. On the bank side bankBalanceTaken tries the sum of
 * adjustedBankBalance step by step before it accepts a typed figure.
 */
#include "bank/ReconFigures.h"
#include "core/module1_text.h"
#include "platform/base/AppError.h"
#include "platform/forms/Seam.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <optional>

namespace reconfigures {

QLineEdit *amountBox()
{
    auto *t = new QLineEdit;
    t->setAlignment(Qt::AlignRight);
    return t;
}

void addBookRows(QGridLayout *grid, int row, QLineEdit *bookBalance)
{
    // Takes two grid rows, `row` and the one after, with the box in column 2 as on the bank side.
    grid->addWidget(new QLabel(QStringLiteral("Balance Per Book")), row, 0);
    grid->addWidget(bookBalance, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("Add / Deduct :  ")), row + 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Reconciling Items")), row + 1, 1);
}

void addBankRows(QGridLayout *grid, QLineEdit *bankBalance, QLineEdit *deposit, QPushButton *depositButton,
                 QLineEdit *outstanding, QPushButton *outstandingButton)
{
    // Rows 0 to 2 are fixed here, so anything else in the same grid belongs at row 3 or lower.
    grid->addWidget(new QLabel(QStringLiteral("Balance Per Bank ")), 0, 0, 1, 2);
    grid->addWidget(bankBalance, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Add :")), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Deposit In Transit")), 1, 1);
    grid->addWidget(deposit, 1, 2);
    grid->addWidget(depositButton, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Less:")), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Outstanding Checks  ")), 2, 1);
    grid->addWidget(outstanding, 2, 2);
    grid->addWidget(outstandingButton, 2, 3);
    grid->setRowStretch(3, 1);
}

// A bank balance of 1,000.00 with deposits of 200.00 and outstanding checks of 150.00 gives
// 1,050.00.
orl::Money adjustedBankBalance(const QLineEdit *bankBalance, const QLineEdit *deposit, const QLineEdit *outstanding)
{
    // The deposits in transit and the outstanding checks are totals of the
    // month's documents, read back in the whole money range.
    return module1::Value(bankBalance->text()) + module1::FigureValue(deposit->text()) -
           module1::FigureValue(outstanding->text());
}

std::optional<orl::Money> bookWithItems(const orl::Money &book, const QStringList &items)
{
    std::optional<orl::Money> total = book;
    // A book balance of 100.00 with items 50.00 and -30.00 goes to 150.00, then 120.00. The loop
    // ends at the first total out of range, even if a later negative item would have brought it
    // back.
    for (int i = 0; total && i < items.size(); ++i)
        total = total->plus(module1::Value(items[i]));
    return total;
}

orl::Money adjustedBookBalance(const QLineEdit *bookBalance, const QStringList &items)
{
    const std::optional<orl::Money> total = bookWithItems(module1::FigureValue(bookBalance->text()), items);
    // The dereference below relies on refuse not returning.
    if (!total)
        orl::refuse(QStringLiteral("With this amount the total would be too large."));
    return *total;
}

bool bankBalanceTaken(QLineEdit *bankBalance, const QLineEdit *deposit, const QLineEdit *outstanding)
{
    const auto read = module1::ReadAmount(bankBalance->text());
    // The adjusted balance must fit as well as the figure itself.
    std::optional<orl::Money> adjusted;
    // Stays empty when the typed text could not be read, so the deduction below is skipped as
    // well.
    if (read.ok())
        adjusted = read.value.plus(module1::FigureValue(deposit->text()));
    if (adjusted)
        adjusted = adjusted->minus(module1::FigureValue(outstanding->text()));
    if (!read.ok() || !adjusted) {
        // A figure that reads well but whose adjusted balance does not fit has neither status, and
        // so gets the too-large message.
        orl::forms::MsgBox(read.status == orl::NumberStatus::NotANumber || read.status == orl::NumberStatus::Empty
                               ? QStringLiteral("Invalid amount. Please check your entry.")
                               : orl::amountTooLargeMessage(),
                           orl::forms::OKOnly, orl::forms::Icon::Exclamation);
        return false;
    }
    // Reached only on success; a rejected entry stays in the box as typed.
    bankBalance->setText(module1::FormatAmount(read.value));
    return true;
}

} // namespace reconfigures
