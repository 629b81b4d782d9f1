#pragma once
// The buttons of the report-parameter dialogs: the "cmdOption" array beside
// or below the fields, the "&OK"/"&Close" pair, and what OK and Cancel of
// the array do.
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace modDialogDates {

// "&OK" and "&Close" at the bottom right; Close causes no validation and
// Enter belongs to the fields, never to a default button.
void addOkClose(QDialog *dialog, QVBoxLayout *layout, QPushButton *&ok, QPushButton *&close);
// The button array `cmdOption` of a dialog: each button is named
// "cmdOption<index>", is never pressed by Enter (the fields own Enter) and
// lands in `buttons` in the order given; a click calls `onClick(index)`.
struct OptionButton {
    int index;
    const char *caption;
    // False for a button that drops what a field holds unchecked (Cancel).
    bool causesValidation = true;
};
void addOptionButtons(QWidget *parent, QBoxLayout *buttons, QPushButton **cmdOption,
                      std::initializer_list<OptionButton> defs, const std::function<void(int)> &onClick);
// The array as a column beside the fields, at its top: the buttons of
// `defs` in a column added to `layout`, the room left below them.
void addButtonColumn(QWidget *parent, QBoxLayout *layout, QPushButton **cmdOption,
                     std::initializer_list<OptionButton> defs, const std::function<void(int)> &onClick);

// OK (index 0) and Cancel (index 1) of a dialog that answers its caller. OK
// has `takeValues` take the dialog's values and closes the dialog with
// `confirmed` set; when `takeValues` answers false (a refusal, or a report
// printed in place of an answer) nothing more happens and the dialog stays
// open. Cancel clears `confirmed` and closes the dialog through its own
// reject(). The other buttons of the array do nothing here.
void answerOkCancel(QDialog *dialog, int index, bool &confirmed, const std::function<bool()> &takeValues);
// OK (index 0) and Cancel (index 1) of a dialog that prints its reports
// itself: OK runs `print` and the dialog stays open for the next report;
// Cancel closes it through its reject(). The other buttons do nothing.
void printOrCancel(QDialog *dialog, int index, const std::function<void()> &print);

} // namespace modDialogDates
