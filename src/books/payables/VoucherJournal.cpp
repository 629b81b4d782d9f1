#include "books/payables/VoucherJournal.h"

#include "books/GridHeadings.h"
#include "controls/ctlGrid.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "platform/db/Connection.h"
#include "platform/forms/Seam.h"
#include "records/clsAccount.h"

#include <QRegularExpression>

using orl::Money;

namespace payables {

void setUpJournalGrid(ctlGrid *grid)
{
    books::setHeadings(grid, {{"", 0}, {"Code", 1500}, {"Dept", 1434}, {"Description", 4000}, {"Debit", 1545},
                              {"Credit", 1530}, {"", 0}, {"", 0}});
}

void clearGrid(ctlGrid *grid, qint16 firstColumn)
{
    grid->setRows(2);
    grid->setRow(1);
    for (qint16 c = firstColumn; c < grid->Cols(); ++c)
        grid->SetText(1, c, QString());
}

void showJournalLine(ctlGrid *grid, qint16 row, const QString &code, const QString &dept, const QString &description,
                     Money debit, Money credit)
{
    if (row >= grid->Rows())
        grid->setRows(qint16(row + 1));
    grid->SetText(row, journalCode, code);
    grid->SetText(row, journalDept, dept);
    grid->SetText(row, journalDesc, description);
    grid->SetText(row, journalDebit, module1::FormatAmount(debit));
    grid->SetText(row, journalCredit, module1::FormatAmount(credit));
    clsAccount account;
    account.Search(code, QStringLiteral("ALL"));
    grid->SetText(row, journalSub, account.Found ? QString::number(account.Subsidiary) : QString());
    grid->SetText(row, journalTitle, account.Found ? account.AccountTitle : QString());
}

bool acceptAccountCell(ctlGrid *grid, qint16 descColumn, clsAccount &account)
{
    if (!account.Validate(grid->TextEntry(), QStringLiteral("ALL")))
        return false;
    grid->setTextEntry(account.AccountCode);
    grid->SetText(grid->Row(), descColumn, account.AccountTitle);
    return true;
}

bool accountsNamed(const ctlGrid *grid)
{
    for (qint16 r = 1; r < grid->Rows(); ++r) {
        if (grid->GetText(r, journalCode).isEmpty() && (!module1::Value(grid->GetText(r, journalDebit)).isZero() ||
                                                       !module1::Value(grid->GetText(r, journalCredit)).isZero())) {
            orl::forms::MsgBox(QStringLiteral("Please enter an account for line #") + QString::number(r) +
                                   QStringLiteral("."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            return false;
        }
    }
    return true;
}

bool departmentsNamed(const ctlGrid *grid)
{
    for (qint16 r = 1; r < grid->Rows(); ++r) {
        if (grid->GetText(r, journalSub) == u"1" && grid->GetText(r, journalDept).isEmpty()) {
            orl::forms::MsgBox(QStringLiteral("Please select a department for account ") + grid->GetText(r, journalCode) +
                                   QStringLiteral("."),
                               orl::forms::OKOnly, orl::forms::Icon::Information);
            return false;
        }
    }
    return true;
}

clsJournalEntry *JournalAccumulator::find(const QString &key)
{
    for (auto &[k, e] : items_)
        if (k == key)
            return &e;
    return nullptr;
}

clsJournalEntry &JournalAccumulator::add(const QString &key)
{
    items_.emplace_back(key, clsJournalEntry{});
    return items_.back().second;
}

void JournalAccumulator::addCredit(const QString &code, Money credit)
{
    if (clsJournalEntry *e = find(code)) {
        e->Credit += credit;
        return;
    }
    clsJournalEntry &e = add(code);
    e.Code = code;
    e.Description = module1::GetAcctName(code, QString());
    e.Credit = credit;
}

void JournalAccumulator::addDebit(const QString &code, const QString &dept, Money debit)
{
    addLocation(code + QStringLiteral("/") + dept, code, dept, debit, Money(), Money(), QString(), Money());
}

void JournalAccumulator::addLocation(const QString &key, const QString &code, const QString &dept, Money debit,
                                     Money discount, Money vat, const QString &inputTaxCode, Money donation)
{
    if (clsJournalEntry *e = find(key)) {
        e->Debit += debit;
        e->Discount += discount;
        e->VAT += vat;
        e->Donation += donation;
        return;
    }
    clsJournalEntry &e = add(key);
    e.Code = code;
    e.Dept = dept;
    e.Description = module1::GetAcctName(code, dept);
    e.Debit = debit;
    e.Discount = discount;
    e.VAT = vat;
    e.InputTaxCode = inputTaxCode;
    e.Donation = donation;
}

void moveVoucherCounters(const QString &voucher, const QString &period)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(voucher).hasMatch())
        return;
    orl::db::Connection &cn = *module1::Connection;
    cn.Execute(QStringLiteral("UPDATE SYS SET Voucher = ?"), {voucher});
    if (module1::sw_APVNo == u"0")
        cn.Execute(QStringLiteral("UPDATE PERIODS SET APVoucher = ? WHERE Period = ?"),
                   {QVariant::fromValue<qint64>(voucher.toLongLong()), period});
}

} // namespace payables
