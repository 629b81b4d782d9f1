#include "books/payables/VoucherChecks.h"

#include "books/payables/VoucherJournal.h"
#include "controls/ctlGrid.h"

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
    return !box->text().trimmed().isEmpty() || refused(message, orl::forms::Icon::Exclamation, box);
}

bool voucherAndJournalNamed(const QLineEdit *voucher, ctlGrid *journal)
{
    if (!voucher->text().trimmed().isEmpty() && !journal->GetText(1, journalCode).trimmed().isEmpty())
        return true;
    return refused(QStringLiteral("Please check the Voucher Number and Account Entries! Any one of them should not be "
                                  "blank!"),
                   orl::forms::Icon::Exclamation, journal);
}

} // namespace payables
