#pragma once
// What the dialogs that look a document up by its number share (the check,
// check voucher and AP voucher cancellations, the AP voucher verification):
// the heading, the boxes that only show what was found, and the number a
// finder picked, checked as if typed.
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace books {

// The dialog's heading, bold and larger, at the top of `layout`.
QLabel *addHeading(QWidget *owner, QVBoxLayout *layout, const QString &text);

// A box that shows what was found: read-only and never reached by Tab.
QLineEdit *shownField(QWidget *owner, const char *name);

// The number a finder picked goes into the number box, which gets the focus
// and runs its own check.
void takePicked(QLineEdit *box, const QString &picked, const std::function<void(bool &)> &check);

} // namespace books
