/*
 * Fills the lists of an AP voucher window, reads typed amounts and decides whether a voucher may
 * be changed. The terms and payable type lists come with a vector parallel to the box, blank entry
 * first, and the functions that select or read an entry rely on that shared order. typedAmount and
 * amountRefusal hold amounts to one limit, and the box checks build on them. changedMeanwhile
 * reads the AP row again for a save. amountAccepted, amountBoxLeft, taxCodesComplete,
 * dueDateAccepted and mayChangeAPBook show their message before returning false; the other checks
 * leave that to the caller.
 */
#include "books/payables/VoucherParts.h"

#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "core/module1_periods.h"
#include "controls/Formats.h"
#include "core/WindowRights.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace payables {

QString fieldText(const orl::db::Recordset &rs, const char *name)
{
    return rs.text(QString::fromLatin1(name));
}

// Tells whether the text reads as an amount, without the document limit that typedAmount adds.
bool isAmountText(const QString &text)
{
    return module1::ReadAmount(text).ok();
}

QString regionalAmount(orl::Money m)
{
    return orl::writeAmount(m, module1::Regional(), 2);
}

// The amount must have the balance's sign and be no larger in size, so credit balances work too:
// -50 against -80 passes, 50 against -80 and -90 against -80 do not. Zero passes against any
// balance, and against a zero balance nothing else does.
bool paysWithinBalance(orl::Money amount, orl::Money balance)
{
    const orl::Money zero;
    const bool opposite = (amount < zero && balance > zero) || (amount > zero && balance < zero);
    return !opposite && (amount < zero ? -amount : amount) <= (balance < zero ? -balance : balance);
}

void fillModesOfPayment(QComboBox *box)
{
    box->clear();
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT * FROM MODESOFPAYMENT WHERE Status = 'A'"));
    for (; !rs.eof(); rs.MoveNext())
        box->addItem(rs.text(QStringLiteral("Modes")), rs.text(QStringLiteral("PaymentID")));
    // Adding the first item to an empty box selects it, so the choice is taken back to none.
    box->setCurrentIndex(-1);
}

namespace {
// One past Qt::UserRole, where addItem keeps the PaymentID, so that marking an entry as a stored
// mode does not overwrite an ID.
constexpr int kStoredModeRole = Qt::UserRole + 1;
}

void selectModeOfPayment(QComboBox *box, const QString &stored)
{
    // Entries added for a voucher shown earlier go first, or they would pile up and be offered for
    // this one. The loop runs backwards because removing an item shifts those after it.
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, kStoredModeRole).isValid())
            box->removeItem(i);
    if (stored.trimmed().isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    const int found = box->findText(stored);
    if (found >= 0) {
        box->setCurrentIndex(found);
        return;
    }
    // A mode no longer in the list is still shown for the voucher that has it. A stored "Cheque"
    // appears as "Cheque (inactive)", with the bare name kept under the role for
    // chosenModeOfPayment to return.
    box->addItem(stored + QStringLiteral(" (inactive)"));
    box->setItemData(box->count() - 1, stored, kStoredModeRole);
    box->setCurrentIndex(box->count() - 1);
}

QString chosenModeOfPayment(const QComboBox *box)
{
    const int i = box->currentIndex();
    if (i < 0)
        return QString();
    // The stored name is taken before the visible text, so the "(inactive)" suffix does not reach
    // what is saved and a reopened voucher keeps its mode as it was.
    const QVariant stored = box->itemData(i, kStoredModeRole);
    return stored.isValid() ? stored.toString() : box->currentText();
}

bool storedMonthClosed(const QString &period, const QString &storedDate)
{
    QString p = period.trimmed();
    if (p.isEmpty()) {
        // Without a period, the month is worked out from the date; ten characters take the date
        // part and leave off a time behind it. A date that cannot be read counts as not closed.
        const QDate d = orl::controls::readDate(storedDate.left(10));
        if (!d.isValid())
            return false;
        p = module1::GetPeriod(d);
    }
    return !module1::IsBookOpen(QStringLiteral("AP"), p);
}

// Returns the first reason that holds, in the order deleted, cancelled, posted, closed month,
// paid, or an empty string when the save may go on. `named` opens the sentence, and `postedAtLoad`
// changes only the wording: a posted voucher is refused either way.
QString changedMeanwhile(const QString &voucher, const QString &named, const QString &paidVerb, bool postedAtLoad)
{
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Posted, Cancelled, Period, VoucherDate FROM AP WHERE Voucher = ?"), {voucher});
    const auto refusal = [&named](const QString &what) {
        return named + u' ' + what + QStringLiteral(" Nothing was saved.");
    };
    if (rs.eof())
        return refusal(QStringLiteral("was deleted by another user."));
    if (rs.Fields(QStringLiteral("Cancelled")).toBool())
        return refusal(QStringLiteral("was cancelled by another user."));
    if (rs.Fields(QStringLiteral("Posted")).toBool())
        return refusal(postedAtLoad ? QStringLiteral("has been posted and cannot be changed.")
                                    : QStringLiteral("was posted by another user."));
    if (storedMonthClosed(rs.text(QStringLiteral("Period")), rs.text(QStringLiteral("VoucherDate"))))
        return refusal(QStringLiteral("belongs to a closed month."));
    rs.Close();
    if (!module1::GetAPVPaid(voucher).isZero())
        return refusal(QStringLiteral("was ") + paidVerb + QStringLiteral(" by another user."));
    return QString();
}

orl::Money largestAmount()
{
    return orl::largestDocumentAmount();
}

std::optional<orl::Money> typedAmount(const QString &text)
{
    const orl::NumberRead<orl::Money> read = module1::ReadAmount(text);
    // The limit is tested on both sides of zero, as negative amounts are allowed. Text that reads
    // as a number but lies beyond it gives no amount, just like text that does not read.
    if (!read || *read > largestAmount() || *read < -largestAmount())
        return std::nullopt;
    return *read;
}

QString amountRefusal(const QString &text, const QString &fieldMessage)
{
    const orl::NumberRead<orl::Money> read = module1::ReadAmount(text);
    // Empty text is no error here; a field that must be filled needs its own check. `fieldMessage`
    // serves text that is not a number, while both kinds of excess, unreadably large or over the
    // document limit, get the common message.
    switch (read.status) {
    case orl::NumberStatus::Empty:
        return QString();
    case orl::NumberStatus::NotANumber:
        return fieldMessage;
    case orl::NumberStatus::TooLarge:
        return orl::numberTooLargeMessage();
    case orl::NumberStatus::Ok:
        break;
    }
    // Within the range, yet a few such lines would overflow their sum.
    return *read > largestAmount() || *read < -largestAmount() ? orl::numberTooLargeMessage() : QString();
}

bool amountAccepted(const QString &text, const QString &fieldMessage)
{
    const QString refusal = amountRefusal(text, fieldMessage);
    if (refusal.isEmpty())
        return true;
    orl::forms::MsgBox(refusal, orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    return false;
}

// For a box losing the focus: a good amount is rewritten with two decimals in the regional form,
// so 1234.5 gains its last zero. A refused one stays as typed for the user to correct, and an
// empty box is left empty.
bool amountBoxLeft(QLineEdit *box, const QString &fieldMessage)
{
    const QString t = box->text();
    if (t.trimmed().isEmpty())
        return true;
    if (const auto m = typedAmount(t)) {
        box->setText(regionalAmount(*m));
        return true;
    }
    orl::forms::MsgBox(amountRefusal(t, fieldMessage), orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    return false;
}

bool taxCodesComplete(const ctlGrid *invoices, qint16 withheldColumn, qint16 atcColumn)
{
    for (qint16 r = 1; r < invoices->Rows(); ++r) {
        // Any withheld amount other than zero needs a code, and a code of blanks counts as none.
        // The first such line ends the check, so the user gets one message at a time.
        if (!module1::Value(invoices->GetText(r, withheldColumn)).isZero() &&
            module1::ATrim(invoices->GetText(r, atcColumn)).isEmpty()) {
            orl::forms::MsgBox(QStringLiteral("Alphanumeric Tax code (ATC) is required on line #") + QString::number(r) +
                                   QStringLiteral("."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            return false;
        }
    }
    return true;
}

void fillSubsidiaryColumn(ctlGrid *accounts, qint16 codeColumn, qint16 subsidiaryColumn)
{
    // One read for the whole journal: a read per line was a round trip each
    // on the server. Codes compare without regard to case, as the chart's do.
    std::vector<QString> codes(size_t(std::max<int>(0, accounts->Rows())));
    // Values and question marks grow together, so three filled rows give IN (?,?,?) with three
    // values. A code on two rows is simply sent twice.
    QVariantList values;
    QStringList marks;
    for (qint16 r = 1; r < accounts->Rows(); ++r) {
        codes[size_t(r)] = module1::ATrim(accounts->GetText(r, codeColumn)).trimmed();
        if (codes[size_t(r)].isEmpty())
            continue;
        values << codes[size_t(r)];
        marks << QStringLiteral("?");
    }
    // With no codes the list would be an empty IN (), which is not valid SQL.
    if (values.isEmpty())
        return;
    std::vector<std::pair<QString, QString>> found;
    for (orl::db::Recordset rs = module1::Connection->Open(
             QStringLiteral("SELECT Code, Subsidiary FROM ACCTCODE WHERE Code IN (") + marks.join(u',') + u')',
             values);
         !rs.eof(); rs.MoveNext())
        found.emplace_back(rs.text(QStringLiteral("Code")),
                           QString::number(qint16(rs.Fields(QStringLiteral("Subsidiary")).toInt())));
    // The rows are matched back by code because the result has an order of its own and one record
    // may serve several rows. The flag is written as a number's text, the "1" that
    // departmentsNamed looks for. A row whose code was not returned keeps what its cell held.
    for (qint16 r = 1; r < accounts->Rows(); ++r) {
        for (const auto &[code, subsidiary] : found) {
            if (code.compare(codes[size_t(r)], Qt::CaseInsensitive) == 0) {
                accounts->SetText(r, subsidiaryColumn, subsidiary);
                break;
            }
        }
    }
}

std::vector<PaymentTerm> fillTermsBox(QComboBox *box)
{
    box->clear();
    box->addItem(QString());
    // The vector starts with a blank term to match the blank item in the box, so index i means the
    // same term in both. Each later term is added to both in the same pass.
    std::vector<PaymentTerm> terms(1, PaymentTerm{QString(), QString(), QStringLiteral("0")});
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT TermsID, Terms, NoDays FROM TERMS WHERE Status = 'A'"));
    for (; !rs.eof(); rs.MoveNext()) {
        const QString name = rs.text(QStringLiteral("Terms"));
        // A term without days moves the due date by none.
        const QString days = rs.Fields(QStringLiteral("NoDays")).IsNull() ? QStringLiteral("0")
                                                                          : rs.text(QStringLiteral("NoDays"));
        box->addItem(name);
        terms.push_back({rs.text(QStringLiteral("TermsID")), name, days});
    }
    box->setCurrentIndex(0);
    return terms;
}

void selectTerm(QComboBox *box, const std::vector<PaymentTerm> &terms, const QString &termsID)
{
    // Index 0 is the blank term, so an ID that is empty or not among the active terms shows as no
    // choice.
    int found = 0;
    for (size_t i = 0; i < terms.size(); ++i)
        if (terms[i].TermsID == termsID) {
            found = int(i);
            break;
        }
    box->setCurrentIndex(found);
}

qint64 chosenTermDays(const QComboBox *box, const std::vector<PaymentTerm> &terms)
{
    const int i = box->currentIndex();
    // The days are read as a decimal and cut to whole ones, so "30.00" gives 30, where a plain
    // integer read would fail on the point. No choice, or an index beyond the vector, gives 0.
    return i >= 0 && size_t(i) < terms.size() ? qint64(terms[size_t(i)].NoDays.toDouble()) : 0;
}

std::vector<PayableType> fillPayableTypeBox(QComboBox *box, bool byDescription)
{
    box->clear();
    box->addItem(QString());
    // A default type pairs with the blank item, keeping box and vector in step as for the terms.
    std::vector<PayableType> types(1);
    orl::db::Recordset rs = module1::Connection->Open(
        byDescription ? QStringLiteral("SELECT Code, Description, APAcct FROM APTYPE WHERE Status = 'A' "
                                       "ORDER BY Description, Code")
                      : QStringLiteral("SELECT Code, Description, APAcct FROM APTYPE WHERE Status = 'A' ORDER BY Code"));
    for (; !rs.eof(); rs.MoveNext()) {
        const QString acct = rs.text(QStringLiteral("APAcct"));
        // A type without an account of its own takes the books' general AP account, so callers
        // need no fallback for a listed type.
        types.push_back({qint16(rs.Fields(QStringLiteral("Code")).toInt()), rs.text(QStringLiteral("Description")),
                         acct.trimmed().isEmpty() ? module1::APAcct : acct});
        box->addItem(types.back().Description);
    }
    box->setCurrentIndex(0);
    return types;
}

void selectPayableType(QComboBox *box, const std::vector<PayableType> &types, qint16 code)
{
    // The search starts at 1, past the blank entry, and a code that is not listed falls back to
    // it.
    int found = 0;
    for (size_t i = 1; i < types.size(); ++i)
        if (types[i].Code == code) {
            found = int(i);
            break;
        }
    box->setCurrentIndex(found);
}

bool dueDateAccepted(const QDateTimeEdit *voucherDate, const QDateTimeEdit *dueDate)
{
    // Only the days are compared: a due date on the voucher's own day is accepted whatever times
    // the boxes hold.
    if (dueDate->date() >= voucherDate->date())
        return true;
    orl::forms::MsgBox(QStringLiteral("Invalid date. The due date must not be earlier than the voucher date."),
                       orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    return false;
}

// Changes are allowed when the user's rights are loaded, do not include "AV", and
// RemovedRightRefusal has nothing to say for "AP". With "AV", or with no rights loaded, the last
// message is shown. `saving` does not affect the answer; it only picks the fuller refusal over the
// general one.
bool mayChangeAPBook(bool saving)
{
    if (module1::UserAccess && !module1::UserAccess->CanAccess(QStringLiteral("AV"))) {
        const QString removed = module1::RemovedRightRefusal(QStringLiteral("AP"));
        if (removed.isEmpty())
            return true;
        orl::forms::MsgBox(saving ? removed : QStringLiteral("You have no access to the Accounts Payable Book."),
                           orl::forms::OKOnly, orl::forms::Icon::Information);
        return false;
    }
    orl::forms::MsgBox(QStringLiteral("You have no access to change the AP book."), orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    return false;
}

void enableOthersBox(QLineEdit *box, bool on)
{
    box->setEnabled(on);
    module1::LockTextBox(box, !on);
    box->setReadOnly(!on);
    // Switching the box off also empties it, so a name typed earlier does not linger in a box the
    // user can no longer edit.
    if (!on)
        box->clear();
}

} // namespace payables
