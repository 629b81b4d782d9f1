/*
 * Tests a voucher's boxes, journal and saved AP row, and words the message for the first thing
 * that fails. The save checks end in refused, which shows the message and returns false, so a
 * caller can stop at the first failure. editRefusal shows nothing: it hands back the text and
 * icon, and showing them is left to its caller.
 */
#include "books/payables/VoucherChecks.h"

#include "books/payables/VoucherJournal.h"
#include "books/payables/VoucherParts.h"
#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "platform/db/Recordset.h"

#include <QLineEdit>

namespace payables {

bool refused(const QString &text, orl::forms::Icon icon, QWidget *focus)
{
    orl::forms::MsgBox(text, orl::forms::OKOnly, icon);
    if (focus)
        focus->setFocus();
    return false;
}

bool filledIn(QLineEdit *box, const QString &message)
{
    // A box holding only spaces counts as blank. The right side runs only then, so a filled box
    // shows no message.
    return !box->text().trimmed().isEmpty() || refused(message, orl::forms::Icon::Exclamation, box);
}

bool voucherAndJournalNamed(const QLineEdit *voucher, ctlGrid *journal)
{
    // Only row 1 of the journal is looked at, so an account entered further down does not make up
    // for a blank first row.
    if (!voucher->text().trimmed().isEmpty() && !journal->GetText(1, journalCode).trimmed().isEmpty())
        return true;
    return refused(QStringLiteral("Please check the Voucher Number and Account Entries! Any one of them should not be "
                                  "blank!"),
                   orl::forms::Icon::Exclamation, journal);
}

bool payableIsAmount(orl::Money payable, const QLineEdit *amount)
{
    // Both sides are compared as text with two decimals, so differences below the cent do not
    // refuse: 100.001 passes against 100.00, while 100.01 does not.
    if (payable.toFixed(2) == module1::Value(amount->text()).toFixed(2))
        return true;
    return refused(QStringLiteral("The Account ") + module1::APAcct + QStringLiteral(" must be equal to Voucher Amount."),
                   orl::forms::Icon::Exclamation);
}

std::optional<EditRefusal> editRefusal(const orl::db::Recordset &ap, std::initializer_list<EditHold> order)
{
    using orl::forms::Icon;
    auto flag = [&ap](const char *name) { return ap.Fields(QString::fromLatin1(name)).toBool(); };
    // The order decides which message is given: a voucher both cancelled and posted is reported as
    // cancelled if Cancelled is listed first. A hold left out of `order` is not tested at all.
    for (const EditHold hold : order) {
        switch (hold) {
        case EditHold::Cancelled:
            if (flag("Cancelled"))
                return EditRefusal{QStringLiteral("Voucher number was cancelled! Please enter another."), Icon::Exclamation};
            break;
        case EditHold::Posted:
            if (flag("Posted"))
                return EditRefusal{QStringLiteral("Voucher number was already posted! Please enter another."),
                                   Icon::Exclamation};
            break;
        case EditHold::ProfessionalFee: {
            const orl::db::Field type = ap.Fields(QStringLiteral("APType"));
            // Type 0 holds the voucher only while the mode of payment is enabled for the client.
            // Null is tested apart, so that a row without a type is not taken for type 0.
            if (module1::Parameters().EnableModeOfPayment(module1::Client) && !type.IsNull() && type.toInt() == 0)
                return EditRefusal{
                    QStringLiteral("Voucher was used for AP - Professional Fee. You're not allowed to edit here"),
                    Icon::Information};
            break;
        }
        case EditHold::FromPurchases:
            if (flag("FromRr"))
                return EditRefusal{QStringLiteral("Voucher was used for Accounts Payable - Suppliers."), Icon::Information};
            break;
        case EditHold::Others:
            if (flag("Others"))
                return EditRefusal{QStringLiteral("Voucher was used for Accounts Payable - Others."), Icon::Information};
            break;
        case EditHold::Trade:
            // Only a stored false makes a trade voucher; a row where Others is null passes.
            if (!ap.Fields(QStringLiteral("Others")).IsNull() && !flag("Others"))
                return EditRefusal{QStringLiteral("Voucher was used for Accounts Payable Trade."), Icon::Information};
            break;
        case EditHold::CreditMemo:
            // A credit memo is changed in its own window: saved elsewhere it would lose its amount.
            if (ap.text(QStringLiteral("Voucher")).startsWith(QStringLiteral("CM"), Qt::CaseInsensitive))
                return EditRefusal{QStringLiteral("Voucher was used for Credit Memo."), Icon::Information};
            break;
        case EditHold::MonthClosed:
            // The month the voucher is booked in is in the ledger once closed.
            if (storedMonthClosed(ap.text(QStringLiteral("Period")), ap.text(QStringLiteral("VoucherDate"))))
                return EditRefusal{
                    QStringLiteral("This report month is already closed. The voucher can no longer be edited."),
                    Icon::Information};
            break;
        }
    }
    return std::nullopt;
}

} // namespace payables
