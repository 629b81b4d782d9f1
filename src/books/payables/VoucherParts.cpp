#include "books/payables/VoucherParts.h"

#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "core/module1_periods.h"
#include "controls/Formats.h"
#include "core/module1_windows.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"

#include <QComboBox>
#include <map>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTreeWidget>

namespace payables {

bool isAmountText(const QString &text)
{
    return module1::ReadAmount(text).ok();
}

QString regionalAmount(orl::Money m)
{
    return orl::writeAmount(m, module1::Regional(), 2);
}

bool paysWithinBalance(orl::Money amount, orl::Money balance)
{
    const orl::Money zero;
    const bool opposite = (amount < zero && balance > zero) || (amount > zero && balance < zero);
    return !opposite && (amount < zero ? -amount : amount) <= (balance < zero ? -balance : balance);
}

QString advancesRefusal(const QString &vendor, const QString &voucher, orl::Money owed,
                        const std::vector<AppliedAdvance> &applied)
{
    orl::Money total;
    for (const AppliedAdvance &a : applied)
        total = total.plus(a.amount).value_or(largestAmount());
    if (total > owed)
        return QStringLiteral("The advances applied (%1) would take the voucher below zero: its balance is %2.")
            .arg(regionalAmount(total), regionalAmount(owed));
    if (applied.empty())
        return QString();
    orl::db::Recordset rs =
        module1::Connection->Call(QStringLiteral("sp_Load_AdvancesToApply"), {vendor, voucher});
    std::map<QString, orl::Money> left;
    for (; !rs.eof(); rs.MoveNext())
        left[rs.text(QStringLiteral("CVNo")).trimmed().toUpper()] = rs.Fields(QStringLiteral("Balance")).toMoney();
    for (const AppliedAdvance &a : applied) {
        const auto it = left.find(a.cvNo.trimmed().toUpper());
        const orl::Money balance = it == left.end() ? orl::Money() : it->second;
        if (a.amount > balance)
            return QStringLiteral("Advance %1 has %2 left to apply; %3 would take it below zero.")
                .arg(a.cvNo, regionalAmount(balance), regionalAmount(a.amount));
    }
    return QString();
}

bool loadAdvances(QTreeWidget *list, const QString &vendor, const QString &voucher)
{
    orl::db::Recordset rs = module1::Connection->Call(QStringLiteral("sp_Load_AdvancesToApply"), {vendor, voucher});
    list->clear();
    if (rs.eof())
        return false;
    auto field = [&rs](const char *name) { return rs.text(QString::fromLatin1(name)); };
    const bool hasCompany = module1::IsFieldExists(rs, QStringLiteral("Company"));
    const bool hasCode = module1::IsFieldExists(rs, QStringLiteral("Code"));
    int n = 0;
    for (; !rs.eof(); rs.MoveNext()) {
        auto *it = new QTreeWidgetItem(list);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(advanceTick, Qt::Unchecked);
        it->setData(advanceTick, Qt::UserRole, false);
        it->setText(advanceTick, QString::number(++n));
        it->setText(advanceVoucher, field("CVNo"));
        const QDate d = orl::controls::readDate(field("cvDate").left(10));
        it->setText(advanceDate, d.isValid() ? orl::controls::shortDate(d) : field("cvDate"));
        it->setText(advanceCode, hasCode ? field("Code") : module1::Parameters().AdvancesToSupplierCode());
        if (hasCompany)
            it->setText(advancePayee, field("Company"));
        const orl::Money balance = rs.Fields(QStringLiteral("Balance")).toMoney();
        const orl::Money applied = rs.Fields(QStringLiteral("AmountToApply")).toMoney();
        it->setText(advanceOriginal, regionalAmount(rs.Fields(QStringLiteral("Amount")).toMoney()));
        it->setText(advanceOutstanding, regionalAmount(balance));
        it->setText(advanceSource, field("DocSource"));
        if (applied > orl::Money()) {
            it->setText(advanceApply, regionalAmount(applied));
            it->setText(advanceBalance, regionalAmount(balance - applied));
        }
    }
    return true;
}

void saveAdvances(const QTreeWidget *list, const QString &voucher)
{
    orl::db::Connection &cn = *module1::Connection;
    cn.Execute(QStringLiteral("DELETE FROM ADVANCES WHERE VOUCHER = ?"), {voucher});
    qint64 seq = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = list->topLevelItem(i);
        const orl::Money amount = module1::Value(it->text(advanceApply));
        if (amount.isZero())
            continue;
        cn.Execute(QStringLiteral("INSERT INTO ADVANCES (CVNO, VOUCHER, AMOUNT, SEQNO, CODE, DOCSOURCE) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {it->text(advanceVoucher), voucher, QVariant::fromValue(amount.roundHalfEven(2)),
                    QVariant::fromValue(++seq), it->text(advanceCode), it->text(advanceSource)});
    }
}

orl::Money advancesTotal(const QTreeWidget *list)
{
    orl::Money total;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        total += module1::Value(list->topLevelItem(i)->text(advanceApply));
    return total;
}

std::vector<AppliedAdvance> appliedAdvances(const QTreeWidget *list)
{
    std::vector<AppliedAdvance> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = list->topLevelItem(i);
        const orl::Money amount = module1::Value(it->text(advanceApply));
        if (!amount.isZero())
            out.push_back({it->text(advanceVoucher), amount});
    }
    return out;
}

void setUpAdvancesList(QTreeWidget *list)
{
    list->clear();
    list->setColumnCount(10);
    list->setHeaderLabels({QString(), QStringLiteral("Voucher"), QStringLiteral("Date"), QStringLiteral("Code"),
                           QStringLiteral("Payee"), QStringLiteral("Orig. Amount"), QStringLiteral("Outstanding"),
                           QStringLiteral("Amount to apply"), QStringLiteral("Balance"), QStringLiteral("Source")});
    const int twips[10] = {300, 1440, 1300, 1300, 3000, 1500, 1500, -1, 1600, 0};
    for (int c = 0; c < 10; ++c) {
        if (twips[c] == 0)
            list->setColumnHidden(c, true);
        else if (twips[c] > 0)
            list->setColumnWidth(c, orl::forms::tx(twips[c]));
    }
}

bool followAdvanceTick(QTreeWidgetItem *item)
{
    const bool ticked = item->checkState(advanceTick) == Qt::Checked;
    // Text changes of the row come through the same signal; only a change of the tick counts.
    if (item->data(advanceTick, Qt::UserRole).toBool() == ticked)
        return false;
    item->setData(advanceTick, Qt::UserRole, ticked);
    if (ticked) {
        if (module1::Value(item->text(advanceApply)).isZero()) {
            item->setText(advanceApply, item->text(advanceOutstanding));
            item->setText(advanceBalance, QString());
        }
    } else {
        item->setText(advanceApply, QString());
        item->setText(advanceBalance, item->text(advanceOutstanding));
    }
    return true;
}

void fillModesOfPayment(QComboBox *box)
{
    box->clear();
    orl::db::Recordset rs =
        module1::Connection->Open(QStringLiteral("SELECT * FROM MODESOFPAYMENT WHERE Status = 'A'"));
    for (; !rs.eof(); rs.MoveNext())
        box->addItem(rs.text(QStringLiteral("Modes")), rs.text(QStringLiteral("PaymentID")));
    box->setCurrentIndex(-1);
}

namespace {
constexpr int kStoredModeRole = Qt::UserRole + 1;
}

void selectModeOfPayment(QComboBox *box, const QString &stored)
{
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
    box->addItem(stored + QStringLiteral(" (inactive)"));
    box->setItemData(box->count() - 1, stored, kStoredModeRole);
    box->setCurrentIndex(box->count() - 1);
}

QString chosenModeOfPayment(const QComboBox *box)
{
    const int i = box->currentIndex();
    if (i < 0)
        return QString();
    const QVariant stored = box->itemData(i, kStoredModeRole);
    return stored.isValid() ? stored.toString() : box->currentText();
}

bool storedMonthClosed(const QString &period, const QString &storedDate)
{
    QString p = period.trimmed();
    if (p.isEmpty()) {
        const QDate d = orl::controls::readDate(storedDate.left(10));
        if (!d.isValid())
            return false;
        p = module1::GetPeriod(d);
    }
    return !module1::IsBookOpen(QStringLiteral("AP"), p);
}

QString changedMeanwhile(const QString &voucher, const QString &named, const QString &paidVerb)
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
        return refusal(QStringLiteral("was posted by another user."));
    if (storedMonthClosed(rs.text(QStringLiteral("Period")), rs.text(QStringLiteral("VoucherDate"))))
        return refusal(QStringLiteral("belongs to a closed month."));
    rs.Close();
    if (!module1::GetAPVPaid(voucher).isZero())
        return refusal(QStringLiteral("was ") + paidVerb + QStringLiteral(" by another user."));
    return QString();
}

orl::Money largestAmount()
{
    return orl::Money::fromRaw(999999999999 * orl::Money::kScale + 9900);
}

std::optional<orl::Money> typedAmount(const QString &text)
{
    const orl::NumberRead<orl::Money> read = module1::ReadAmount(text);
    if (!read || *read > largestAmount() || *read < -largestAmount())
        return std::nullopt;
    return *read;
}

QString amountRefusal(const QString &text, const QString &fieldMessage)
{
    const orl::NumberRead<orl::Money> read = module1::ReadAmount(text);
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

bool taxCodesComplete(const ctlGrid *invoices, qint16 withheldColumn, qint16 atcColumn)
{
    for (qint16 r = 1; r < invoices->Rows(); ++r) {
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
    for (qint16 r = 1; r < accounts->Rows(); ++r) {
        clsAccount account;
        account.Search(accounts->GetText(r, codeColumn), QStringLiteral("ALL"));
        if (account.Found)
            accounts->SetText(r, subsidiaryColumn, QString::number(account.Subsidiary));
    }
}

std::vector<PaymentTerm> fillTermsBox(QComboBox *box)
{
    box->clear();
    box->addItem(QString());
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
    return i >= 0 && size_t(i) < terms.size() ? qint64(terms[size_t(i)].NoDays.toDouble()) : 0;
}

std::vector<PayableType> fillPayableTypeBox(QComboBox *box, bool byDescription)
{
    box->clear();
    box->addItem(QString());
    std::vector<PayableType> types(1);
    orl::db::Recordset rs = module1::Connection->Open(
        byDescription ? QStringLiteral("SELECT Code, Description, APAcct FROM APTYPE WHERE Status = 'A' "
                                       "ORDER BY Description, Code")
                      : QStringLiteral("SELECT Code, Description, APAcct FROM APTYPE WHERE Status = 'A' ORDER BY Code"));
    for (; !rs.eof(); rs.MoveNext()) {
        const QString acct = rs.text(QStringLiteral("APAcct"));
        types.push_back({qint16(rs.Fields(QStringLiteral("Code")).toInt()), rs.text(QStringLiteral("Description")),
                         acct.trimmed().isEmpty() ? module1::APAcct : acct});
        box->addItem(types.back().Description);
    }
    box->setCurrentIndex(0);
    return types;
}

void selectPayableType(QComboBox *box, const std::vector<PayableType> &types, qint16 code)
{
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
    if (dueDate->date() >= voucherDate->date())
        return true;
    orl::forms::MsgBox(QStringLiteral("Invalid date. The due date must not be earlier than the voucher date."),
                       orl::forms::OKOnly, orl::forms::Icon::Exclamation);
    return false;
}

bool mayChangeAPBook()
{
    if (module1::UserAccess && !module1::UserAccess->CanAccess(QStringLiteral("AV")))
        return true;
    orl::forms::MsgBox(QStringLiteral("You have no access to change the AP book."), orl::forms::OKOnly,
                       orl::forms::Icon::Information);
    return false;
}

void enableOthersBox(QLineEdit *box, bool on)
{
    box->setEnabled(on);
    module1::LockTextBox(box, !on);
    box->setReadOnly(!on);
    if (!on)
        box->clear();
}

} // namespace payables
