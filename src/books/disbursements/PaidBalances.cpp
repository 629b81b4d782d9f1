/*
 * Turns the outcome of the books' payment test into the sentence shown to the user, or into an
 * empty text when the document may be saved. The payments go to payables::paymentsRefused in the
 * order given, and the kind of refusal that comes back picks the wording. Each refusal text ends
 * by saying that nothing was saved, so a caller that gets one has to abandon its save for the text
 * to be true.
 */
#include "books/disbursements/PaidBalances.h"

#include "books/payables/VoucherBalance.h"
#include "core/module1_text.h"
#include "platform/db/Connection.h"


namespace cdbbook {

QString paymentsBeyondBalance(orl::db::Connection &cn, const QString &document, const std::vector<Payment> &payments,
                              bool negativeRaises)
{
    std::vector<payables::Payment> rows;
    rows.reserve(payments.size());
    for (const Payment &p : payments)
        rows.push_back({p.voucher, p.amount});
    // The balance test needs the series as well as the number to know which links are this
    // document's own.
    const payables::PaymentRefusal r = payables::paymentsRefused(cn, document, QStringLiteral("CV"), rows, negativeRaises);
    switch (r.kind) {
    case payables::PaymentRefusal::None:
        return QString();
    case payables::PaymentRefusal::NotOnFile:
        return QStringLiteral("AP voucher ") + r.voucher +
               QStringLiteral(" is no longer on file: it was removed meanwhile. Nothing was saved.");
    case payables::PaymentRefusal::Cancelled:
        return QStringLiteral("AP voucher ") + r.voucher + QStringLiteral(" was cancelled by another user. Nothing was saved.");
    case payables::PaymentRefusal::Adjusted:
        return QStringLiteral("AP voucher ") + r.voucher +
               QStringLiteral(" was reversed by an adjustment batch and owes nothing. Nothing was saved.");
    // Leaves the switch because this text alone needs both figures: with 500 still open and 750
    // asked, it names 500 as the balance and 750 as what it cannot take.
    case payables::PaymentRefusal::Beyond:
        break;
    }
    return QStringLiteral("AP voucher ") + r.voucher + QStringLiteral(" was paid by another document meanwhile: ") +
           QStringLiteral("its open balance is now ") + module1::FormatAmount(r.balance) + QStringLiteral(" and cannot take ") +
           module1::FormatAmount(r.amount) + QStringLiteral(". Nothing was saved.");
}

} // namespace cdbbook
