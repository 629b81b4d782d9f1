/*
 * Keeps the code box, the payee box and the caller's vendor in step: both ways in reach showVendor
 * only after Validate has accepted the code.
 */
#include "books/payables/VendorBox.h"

#include "platform/forms/Input.h"

#include <QLineEdit>

namespace payables {

void showVendor(QLineEdit *code, QLineEdit *payee, const clsVendor &vendor)
{
    code->setText(vendor.VendorID);
    payee->setText(vendor.Company);
}

bool vendorLeft(QLineEdit *code, QLineEdit *payee, clsVendor &vendor, bool &cancel)
{
    // Leaving here keeps the payee and `vendor` as they were.
    if (code->text().isEmpty())
        return false;
    if (!vendor.Validate(code->text(), QString())) {
        cancel = true;
        return false;
    }
    showVendor(code, payee, vendor);
    return true;
}

bool vendorPicked(QLineEdit *code, QLineEdit *payee, clsVendor &vendor, const QString &start)
{
    if (!vendor.Validate(start, QString()))
        return false;
    showVendor(code, payee, vendor);
    orl::forms::markValidated(code);
    return true;
}

} // namespace payables
