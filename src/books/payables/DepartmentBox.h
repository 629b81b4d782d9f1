#pragma once
// The default department box of the AP voucher forms and the label with the
// department's name beside it.
class QLabel;
class QLineEdit;
class QString;

namespace payables {

// The code typed into the box, checked as it is left (blanks around it
// dropped). Blank passes unread; a code the lookup refuses sets `cancel`.
// True when a department was found: its code and name are shown.
bool departmentLeft(QLineEdit *code, QLabel *name, bool &cancel);

// The "..." button: the listing opened at `start`. True when a department
// was chosen: it is shown and its box counts as checked.
bool departmentPicked(QLineEdit *code, QLabel *name, const QString &start);

} // namespace payables
