#pragma once
// The tax split of an invoice line.
#include "platform/base/Money.h"

namespace module1 {

using orl::Money;

// ---- Invoice tax split -------------------------------------------------------
void ComputeInvoiceAmount(Money amount, double vatRate, double withholdingRate, Money &taxable, Money &vat,
                          Money &withheld);

} // namespace module1
