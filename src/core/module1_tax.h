#pragma once
// The tax split of an invoice line.
#include "platform/base/Money.h"

namespace module1 {

using orl::Money;

// ---- Invoice tax split -------------------------------------------------------
// The rates are fractions (12 % is 0.12).
void ComputeInvoiceAmount(Money amount, orl::Rate vatRate, orl::Rate withholdingRate, Money &taxable, Money &vat,
                          Money &withheld);
// Rates read as doubles (the REAL rate columns), taken to the nearest millionth.
void ComputeInvoiceAmount(Money amount, double vatRate, double withholdingRate, Money &taxable, Money &vat,
                          Money &withheld);

} // namespace module1
