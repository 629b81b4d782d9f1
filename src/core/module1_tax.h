#pragma once
// The tax split of an invoice line.
#include "platform/base/Money.h"

#include <QString>

namespace module1 {

using orl::Money;

// ---- Invoice tax split -------------------------------------------------------
// The rates are fractions (12 % is 0.12). A VAT rate of exactly -100 % has no
// split (the divisor 1 + rate is zero) and raises "Division by zero"; a split
// beyond the money range raises "Overflow". A field's check asks
// InvoiceSplitRefusal first, so that neither is reached from typed input.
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

// Why `amount` cannot be split at these rates, as the message a field shows:
// empty when it can. Negative rates other than -100 % are splits like any.
QString InvoiceSplitRefusal(Money amount, orl::Rate vatRate, orl::Rate withholdingRate);
// The same with the rates as doubles (fractions), as the REAL columns and the
// general numeric test give them; a rate beyond the range of rates is refused.
QString InvoiceSplitRefusal(Money amount, double vatRate, double withholdingRate);
// The same for a VAT rate alone (any amount splits at it but -100 %).
QString VatRateRefusal(orl::Rate vatRate);
// The message for the rate of -100 %.
QString VatRateMinus100Message();

} // namespace module1
