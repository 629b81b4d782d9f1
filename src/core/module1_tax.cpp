// The VAT-inclusive split of an invoice amount into its VAT, its taxable base
// and the tax withheld from it.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_tax.h"
#include "core/clsParameters.h"

#include <cmath>

namespace module1 {

void ComputeInvoiceAmount(Money amount, double vatRate, double withholdingRate, Money &taxable, Money &vat,
                          Money &withheld)
{
    ORL_PROC("module1.ComputeInvoiceAmount");
    const bool gross = Parameters().UseGrossComputationInAP() == u"True";
    const double divisor = 1.0 + vatRate;
    if (divisor == 0.0)
        orl::trail::raiseOwn(QStringLiteral("Division by zero"), 11);
    // The rate divides the amount: one of the two places money meets a double.
    const Money quotient = Money::fromDouble(amount.toDouble() / divisor);
    Money v, t, w;
    if (gross) {
        v = (amount - quotient).roundHalfEven(2);
        t = (amount - v).roundHalfEven(2);
        // The product is rounded as a number, half to even, before it becomes money.
        const double product = t.toDouble() * withholdingRate;
        w = Money::fromDouble(std::nearbyint(product * 100.0) / 100.0);
    } else {
        v = amount - quotient;
        t = amount - v;
        w = t.times(withholdingRate);
    }
    taxable = t;
    vat = v;
    withheld = w;
    ORL_RAISES;
}

} // namespace module1
