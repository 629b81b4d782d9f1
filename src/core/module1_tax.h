#pragma once
// The tax split of an invoice line.
#include "platform/base/Money.h"

namespace module1 {

using orl::Money;

// ---- Invoice tax split -------------------------------------------------------
// The rates are fractions (12 % is 0.12).
void ComputeInvoiceAmount(Money amount, orl::Rate vatRate, orl::Rate withholdingRate, Money &taxable, Money &vat,
                          Money &withheld);
// The same split with the rounding named by the caller: `toCents` rounds the
// VAT and the tax withheld to the cent, half to even, whatever the setting
// UseGrossComputationInAP says (the form above follows the setting).
void ComputeInvoiceAmount(Money amount, orl::Rate vatRate, orl::Rate withholdingRate, bool toCents, Money &taxable,
                          Money &vat, Money &withheld);
// Rates read as doubles (the REAL rate columns), taken to the nearest millionth.
void ComputeInvoiceAmount(Money amount, double vatRate, double withholdingRate, Money &taxable, Money &vat,
                          Money &withheld);

} // namespace module1
