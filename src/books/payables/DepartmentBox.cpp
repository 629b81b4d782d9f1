/*
 * Looks a department code up through clsCostCenter and, when it is found, shows the record's own
 * code and name; when it is not, the box and label stay as they were.
 */
#include "books/payables/DepartmentBox.h"

#include "core/module1_text.h"
#include "platform/forms/Input.h"
#include "records/clsCostCenter.h"

#include <QLabel>
#include <QLineEdit>

namespace payables {

bool departmentLeft(QLineEdit *code, QLabel *name, bool &cancel)
{
    const QString typed = module1::ATrim(code->text());
    // False alone does not mean refused: the caller tells a blank from a bad code by `cancel`,
    // which stays untouched here.
    if (typed.isEmpty())
        return false;
    clsCostCenter center;
    if (!center.Validate(typed)) {
        cancel = true;
        return false;
    }
    code->setText(center.Code);
    name->setText(center.Description);
    return true;
}

bool departmentPicked(QLineEdit *code, QLabel *name, const QString &start)
{
    clsCostCenter center;
    if (!center.Validate(start))
        return false;
    code->setText(center.Code);
    name->setText(center.Description);
    orl::forms::markValidated(code);
    return true;
}

} // namespace payables
