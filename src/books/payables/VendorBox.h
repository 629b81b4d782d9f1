#pragma once
// The vendor box of the AP documents: the code typed and checked when the box
// is left, or picked from the "..." listing, shows the vendor's code and its
// name as the payee. What a vendor brings besides (terms, payable type,
// advances) is each window's own.
#include "records/clsVendor.h"

class QLineEdit;
class QString;

namespace payables {

// The code typed into the box, checked as it is left. Blank passes unread; a
// code the lookup refuses sets `cancel` and keeps the focus in the box. True
// when a vendor was found: it is in `vendor`, and shown.
bool vendorLeft(QLineEdit *code, QLineEdit *payee, clsVendor &vendor, bool &cancel);

// The "..." button: the listing opened at `start`. True when a vendor was
// chosen: it is in `vendor`, shown, and its box counts as checked.
bool vendorPicked(QLineEdit *code, QLineEdit *payee, clsVendor &vendor, const QString &start);

// Shows a vendor in the box and as the payee.
void showVendor(QLineEdit *code, QLineEdit *payee, const clsVendor &vendor);

} // namespace payables
