/*
 * Decides whether a range dialog may go on, and turns back a number that was not found.
 */
#include "books/RangeDialog.h"

#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QDialog>
#include <QLineEdit>

namespace books {

bool rangeOkChecked(QDialog *dialog, int index)
{
    // Cancel comes before the validation, so a wrong number cannot keep the dialog open.
    if (index == 1) {
        dialog->reject();
        return false;
    }
    if (index != 0)
        return false;
    return orl::forms::validateFields(dialog);
}

void refuseRangeNumber(QLineEdit *box, bool &cancel)
{
    orl::forms::MsgBox(QStringLiteral("Record not found! Please enter another."), orl::forms::OKOnly,
                       orl::forms::Icon::Exclamation);
    box->setFocus();
    cancel = true;
}

} // namespace books
