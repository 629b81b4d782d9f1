#pragma once
// Pieces the general and the suppliers' AP voucher forms share word for
// word: the mode-of-payment list, the tax-code test of the
// invoice lines, the accounts' subsidiary column, the due date's test and
// the "Others" box; the due date's test serves every AP voucher form.
#include "platform/base/Money.h"

#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class ctlGrid;

namespace orl::db {
class Recordset;
}

namespace payables {

// A column of the current row of a recordset, as text.
QString fieldText(const orl::db::Recordset &rs, const char *name);
// An amount cell or box: numeric in the regional form or in the plain one.
bool isAmountText(const QString &text);
// An amount in the regional form, two decimals.
QString regionalAmount(orl::Money m);
// Whether an amount to pay fits a voucher's balance: no larger than it, equal
// included, and paying the way the balance runs (a credit balance is not paid
// by a debit).
bool paysWithinBalance(orl::Money amount, orl::Money balance);

// The active modes of payment, none chosen.
void fillModesOfPayment(QComboBox *box);
// Chooses the mode a voucher was saved with; one no longer active is added
// as "NAME (inactive)" and chosen, so that saving the voucher again keeps it.
void selectModeOfPayment(QComboBox *box, const QString &stored);
// The name of the mode chosen, as it is stored.
QString chosenModeOfPayment(const QComboBox *box);

// An amount typed into a box or cell, read by the shared reader (the
// regional form or the plain one, no exponent), within the twelve whole
// digits the vouchers keep so that their totals cannot overflow. Nullopt for
// anything else, for text that is no number too.
std::optional<orl::Money> typedAmount(const QString &text);
// The message an amount field shows for its text: `fieldMessage` for no
// number, the shared one for a number too large; empty for an amount it
// takes and for blank text.
QString amountRefusal(const QString &text, const QString &fieldMessage);
// False, after the box of amountRefusal, for a text it refuses.
bool amountAccepted(const QString &text, const QString &fieldMessage);
// The amount box left: a typed amount is shown again in the regional form;
// false, after the box of amountRefusal, for text it refuses. Blank stays
// blank.
bool amountBoxLeft(QLineEdit *box, const QString &fieldMessage);
// The largest amount typedAmount takes.
orl::Money largestAmount();

// False, after one box naming the line, when a line withholds tax without
// its alphanumeric tax code.
bool taxCodesComplete(const ctlGrid *invoices, qint16 withheldColumn, qint16 atcColumn);

// Each account line's subsidiary flag, from the chart of accounts.
void fillSubsidiaryColumn(ctlGrid *accounts, qint16 codeColumn, qint16 subsidiaryColumn);

// The payment terms box of the AP voucher forms: an empty entry first, then
// the active terms in the table's order, each with its days.
struct PaymentTerm {
    QString TermsID, Terms, NoDays;
};
std::vector<PaymentTerm> fillTermsBox(QComboBox *box);
// Chooses the term of that id (the empty entry when none has it).
void selectTerm(QComboBox *box, const std::vector<PaymentTerm> &terms, const QString &termsID);
// The days of the term chosen in the box; 0 for the empty entry.
qint64 chosenTermDays(const QComboBox *box, const std::vector<PaymentTerm> &terms);

// The payable type box: an empty entry first, then the active types by code
// (or by description), each with its AP account (the books' own when blank).
struct PayableType {
    qint16 Code = 0;
    QString Description, APAcct;
};
std::vector<PayableType> fillPayableTypeBox(QComboBox *box, bool byDescription);
// Chooses the type of that code (the empty entry when none has it).
void selectPayableType(QComboBox *box, const std::vector<PayableType> &types, qint16 code);

// False, after its box, when the due date is earlier than the voucher's date.
bool dueDateAccepted(const QDateTimeEdit *voucherDate, const QDateTimeEdit *dueDate);

// Whether the AP book of the month a document is stored in is closed: its
// stored period, else the month of its stored date.
bool storedMonthClosed(const QString &period, const QString &storedDate);

// What another workstation did to an AP document since this window opened it,
// read inside the save's transaction: deleted, cancelled, posted, its stored
// month closed, or `paidVerb` ("paid", "applied to a payment"). The refusal
// names the document as `named` ("Voucher 000101"); empty when the save may go
// on. `postedAtLoad`: the window opened it posted, so that its posting is no
// other user's doing since.
QString changedMeanwhile(const QString &voucher, const QString &named, const QString &paidVerb,
                         bool postedAtLoad = false);

// False, after one box, for a view-only user ("AV"): the AP book's windows
// are then for reading only.
// False too, after its box, when the book's right "AP" was removed at another
// workstation since log-in: `saving` for a save or cancel, which then writes
// nothing, otherwise nothing opens.
bool mayChangeAPBook(bool saving = false);

// The "Others" document box is open only while its check box is ticked.
void enableOthersBox(QLineEdit *box, bool on);

} // namespace payables
