// The VAT-inclusive split of an invoice amount into its VAT, its taxable base
// and the tax withheld from it.
#include "core/ErrTrail.h"
#include "core/module1.h"
#include "core/module1_tax.h"
#include "core/clsParameters.h"
#include "platform/base/AppError.h"
#include "platform/base/NumberText.h"


namespace module1 {

void ComputeInvoiceAmount(Money amount, orl::Rate vatRate, orl::Rate withholdingRate, Money &taxable, Money &vat,
                          Money &withheld)
{
    // The setting is read anew on each call; its text must be exactly "True" to round to the cent,
    // and any other value takes the unrounded branch.
    ComputeInvoiceAmount(amount, vatRate, withholdingRate, Parameters().UseGrossComputationInAP() == u"True", taxable,
                         vat, withheld);
}

void ComputeInvoiceAmount(Money amount, orl::Rate vatRate, orl::Rate withholdingRate, bool gross, Money &taxable,
                          Money &vat, Money &withheld)
{
    ORL_PROC("module1.ComputeInvoiceAmount");
    using orl::Rounding;
    const orl::Rate divisor = orl::Rate::fromInt(1) + vatRate;
    if (divisor.isZero())
        orl::trail::raiseOwn(QStringLiteral("Division by zero"), 11);
    // Amount and rates are exact; each step rounds once, as named.
    const Money quotient = amount.dividedBy(divisor, Rounding::HalfEven);
    // Results gather in locals and reach the references only after the last step, so a raise
    // part-way leaves the caller's values as they were.
    Money v, t, w;
    if (gross) {
        // 1000 at 12 % and 2 % withheld: the quotient is about 892.857, so the VAT is 107.14, the
        // base 892.86 and the tax withheld 17.86. Taking the base from the rounded VAT keeps the
        // two adding up to the amount.
        v = (amount - quotient).roundHalfEven(2);
        t = (amount - v).roundHalfEven(2);
        // The tax withheld goes straight to the cent, half to even.
        w = t.times(withholdingRate, Rounding::HalfEven, 2);
    } else {
        // Nothing is cut to the cent here; the base comes out as the quotient again, and VAT plus
        // base still give the amount.
        v = amount - quotient;
        t = amount - v;
        w = t.times(withholdingRate, Rounding::HalfEven);
    }
    taxable = t;
    vat = v;
    withheld = w;
    ORL_RAISES;
}

QString VatRateMinus100Message()
{
    return QStringLiteral("A VAT rate of -100 % leaves nothing to compute the VAT from. Please enter another rate.");
}

QString VatRateRefusal(orl::Rate vatRate)
{
    return (orl::Rate::fromInt(1) + vatRate).isZero() ? VatRateMinus100Message() : QString();
}

QString InvoiceSplitRefusal(Money amount, orl::Rate vatRate, orl::Rate withholdingRate)
{
    // The rate is tested first, so the trial splits below never meet a zero divisor and a refusal
    // there concerns size.
    if (QString m = VatRateRefusal(vatRate); !m.isEmpty())
        return m;
    // Both roundings the split may take, with the whole arithmetic of each.
    for (bool gross : {true, false}) {
        Money taxable, vat, withheld;
        try {
            // The split is run only to see whether it raises; its figures are dropped.
            ComputeInvoiceAmount(amount, vatRate, withholdingRate, gross, taxable, vat, withheld);
            (void)(amount - withheld);
            (void)taxable.roundHalfAway(2);
            (void)vat.roundHalfAway(2);
            (void)withheld.roundHalfAway(2);
        } catch (const orl::AppError &) {
            return orl::amountTooLargeMessage();
        }
    }
    return QString();
}

QString InvoiceSplitRefusal(Money amount, double vatRate, double withholdingRate)
{
    orl::Rate vat, withholding;
    // A failed conversion concerns a rate, not the amount, hence the other message.
    try {
        vat = orl::Rate::fromDouble(vatRate, orl::Rounding::HalfEven);
        withholding = orl::Rate::fromDouble(withholdingRate, orl::Rounding::HalfEven);
    } catch (const orl::AppError &) {
        return orl::numberTooLargeMessage();
    }
    return InvoiceSplitRefusal(amount, vat, withholding);
}

void ComputeInvoiceAmount(Money amount, double vatRate, double withholdingRate, Money &taxable, Money &vat,
                          Money &withheld)
{
    // Same half-even conversion as in InvoiceSplitRefusal, so the check and the split work with
    // the same rates.
    ComputeInvoiceAmount(amount, orl::Rate::fromDouble(vatRate, orl::Rounding::HalfEven),
                         orl::Rate::fromDouble(withholdingRate, orl::Rounding::HalfEven), taxable, vat, withheld);
}

} // namespace module1
