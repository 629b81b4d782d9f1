#pragma once
// What the dialogs that print a range of numbers do alike (the check range of
// the disbursement book, the AP voucher, check, check voucher and batch
// ranges): Cancel closes, Ok goes on only once each pending number's check
// has passed, and a number not on file is refused in its box.
class QDialog;
class QLineEdit;

namespace books {

// Cancel (1) closes the dialog; true for Ok (0) once every pending box's
// check has passed, whichever way Ok was reached.
bool rangeOkChecked(QDialog *dialog, int index);

// "Record not found! Please enter another.", the box focused again and its
// leaving cancelled.
void refuseRangeNumber(QLineEdit *box, bool &cancel);

} // namespace books
