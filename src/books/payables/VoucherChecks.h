#pragma once
// The checks the AP document windows' saves share before anything is
// written: each shows its own box, puts the focus where the user is to mend
// it and answers false.
#include "platform/base/Money.h"
#include "platform/forms/Seam.h"

#include <QString>

#include <initializer_list>
#include <optional>

class ctlGrid;
class QLineEdit;
class QWidget;

namespace orl::db {
class Recordset;
}

namespace payables {

// The box of a check that refused, the focus then on `focus`; false, so that
// a check ends with `return refused(...)`.
bool refused(const QString &text, orl::forms::Icon icon, QWidget *focus = nullptr);
// False, after `message`, when the box is blank.
bool filledIn(QLineEdit *box, const QString &message);
// False, after its box, when the voucher has no number or its journal
// (VoucherJournal's columns) no first account.
bool voucherAndJournalNamed(const QLineEdit *voucher, ctlGrid *journal);
// False, after its box, when the payable the journal credits is not the
// voucher amount in the box, to the cent.
bool payableIsAmount(orl::Money payable, const QLineEdit *amount);

// What keeps a saved voucher from being opened for editing. Each has its box
// (its text and icon) in every window that asks it; a window asks the ones it
// has, in its own order.
enum class EditHold {
    Cancelled,        // "Voucher number was cancelled! ..."
    Posted,           // "Voucher number was already posted! ..."
    ProfessionalFee,  // a professional fee's voucher, under the mode of payment
    FromPurchases,    // made from purchase documents (AP - Suppliers)
    Others,           // an AP - Others voucher
    Trade,            // a trade voucher, to AP - Others
    CreditMemo,       // a credit memo ("CM...")
    MonthClosed,      // booked in a month whose AP book is closed
};
struct EditRefusal {
    QString text;
    orl::forms::Icon icon;
};
// The box of the first hold in `order` that the voucher's AP row is under;
// nothing when it is under none.
std::optional<EditRefusal> editRefusal(const orl::db::Recordset &ap, std::initializer_list<EditHold> order);

} // namespace payables
