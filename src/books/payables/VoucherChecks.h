#pragma once
// The checks the AP document windows' saves share before anything is
// written: each shows its own box, puts the focus where the user is to mend
// it and answers false.
#include "platform/forms/Seam.h"

#include <QString>

class ctlGrid;
class QLineEdit;
class QWidget;

namespace payables {

// The box of a check that refused, the focus then on `focus`; false, so that
// a check ends with `return refused(...)`.
bool refused(const QString &text, orl::forms::Icon icon, QWidget *focus = nullptr);
// False, after `message`, when the box is blank.
bool filledIn(QLineEdit *box, const QString &message);
// False, after its box, when the voucher has no number or its journal
// (VoucherJournal's columns) no first account.
bool voucherAndJournalNamed(const QLineEdit *voucher, ctlGrid *journal);

} // namespace payables
