#include "books/payables/PurchaseJournal.h"

#include "books/payables/AdvancesPanel.h"
#include "books/payables/VoucherJournal.h"
#include "books/payables/VoucherParts.h"
#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "core/module1_lookups.h"
#include "core/module1_text.h"
#include "records/clsAccount.h"

#include <QTreeWidget>

using orl::Money;

namespace payables::purchase {

Money writeJournal(const ctlGrid *invoices, const QTreeWidget *advances, ctlGrid *accounts, const QString &defaultDept,
                   const std::function<QString()> &payableAccount)
{
    clsParameters &p = module1::Parameters();
    const bool discountAccounts = p.EnableDiscountAccountsInAP();
    JournalAccumulator purchases, locations, creditMemos, vatAccounts, withholding, donations, freeGoods, applied;
    for (qint16 r = 1; r < invoices->Rows(); ++r) {
        const QString location = invoices->GetText(r, invLocationID);
        const QString drCode = invoices->GetText(r, invDrCode);
        const QString drDept = invoices->GetText(r, invDrDept);
        const QString itx = invoices->GetText(r, invITX);
        const Money amount = module1::Value(invoices->GetText(r, invAmount));
        const Money discount = module1::Value(invoices->GetText(r, invDiscount));
        const Money vat = itx.isEmpty() ? Money() : module1::Value(invoices->GetText(r, invVAT));
        const Money withheld = module1::Value(invoices->GetText(r, invWithheld));
        const QString type = invoices->GetText(r, invPurchType);
        const Money net = module1::Value(invoices->GetText(r, invNet));
        const Money donation = type == p.DonationPurchaseType() ? net : Money();
        const Money free = type == p.FreeGoodsPurchaseType() ? net : Money();
        const bool creditMemo = invoices->GetText(r, invInvoice).left(2) == u"CM";
        // Without discount accounts a line's discount comes off its purchase.
        const Money lessVat = amount - vat - (discountAccounts ? Money() : discount);
        locations.addLocation(location, drCode, drDept, Money(), discount, vat, itx, donation);
        // Input VAT goes by its own account, whichever row of the location carries it.
        if (!itx.isEmpty()) {
            if (clsJournalEntry *e = vatAccounts.find(itx))
                e->VAT += vat;
            else
                vatAccounts.add(itx).VAT = vat;
        }
        withholding.addCredit(invoices->GetText(r, invTaxGL), withheld);
        donations.addCredit(invoices->GetText(r, invDonation), donation);
        freeGoods.addCredit(invoices->GetText(r, invFreeGoods), free);
        if (creditMemo) {
            creditMemos.addLocation(location, drCode, drDept, lessVat, Money(), Money(), itx, Money());
        } else {
            locations.addLocation(location, drCode, drDept, lessVat, Money(), Money(), itx, Money());
            purchases.addDebit(drCode, drDept, lessVat);
        }
    }

    accounts->setRows(2);
    accounts->RemoveRow(1);
    qint32 line = 0;
    clsAccount account;
    auto write = [&](const QString &code, const QString &dept, Money amount, bool debit) {
        if (amount.isZero())
            return;
        ++line;
        if (line >= accounts->Rows())
            accounts->setRows(qint16(accounts->Rows() + 1));
        const qint16 r = qint16(line);
        account.Search(code, QStringLiteral("ALL"));
        accounts->SetText(r, journalCode, code);
        if (account.Found) {
            const QString sub = QString::number(account.Subsidiary);
            const QString d = sub != u"1" ? QString() : dept.isEmpty() ? defaultDept : dept;
            accounts->SetText(r, journalDept, d);
            accounts->SetText(r, journalDesc, module1::GetAcctName(code, d));
            accounts->SetText(r, journalSub, sub);
            accounts->SetText(r, journalTitle, account.AccountTitle);
        } else {
            for (qint16 c : {journalDept, journalDesc, journalSub, journalTitle})
                accounts->SetText(r, c, QString());
        }
        accounts->SetText(r, debit ? journalDebit : journalCredit, module1::FormatAmount(amount));
        accounts->SetText(r, debit ? journalCredit : journalDebit, QString());
    };
    for (auto &[key, e] : purchases.items())
        write(e.Code, e.Dept, e.Debit - e.Credit + (e.InputTaxCode.isEmpty() ? e.VAT : Money()), true);
    for (auto &[key, e] : creditMemos.items())
        write(e.Code, e.Dept, e.Debit < Money() ? -e.Debit : e.Debit, e.Debit >= Money());
    for (auto &[key, e] : vatAccounts.items())
        write(key, QString(), e.VAT, true);
    for (auto &[key, e] : freeGoods.items())
        write(key, QString(), e.Credit, false);
    if (discountAccounts)
        for (auto &[key, e] : locations.items())
            write(p.PurchaseDiscountCode(), QString(), e.Discount, false);
    for (auto &[key, e] : withholding.items())
        write(key, QString(), e.Credit, false);
    for (int i = 0; i < advances->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = advances->topLevelItem(i);
        const Money amount = module1::Value(it->text(advanceApply));
        if (amount.isZero())
            continue;
        applied.addCredit(it->text(advanceCode), amount);
    }
    for (auto &[key, e] : applied.items()) {
        if (e.Debit.isZero() && e.Credit.isZero())
            continue;
        ++line;
        if (line >= accounts->Rows())
            accounts->setRows(qint16(accounts->Rows() + 1));
        const qint16 r = qint16(line);
        accounts->SetText(r, journalCode, e.Code);
        accounts->SetText(r, journalDept, QString());
        accounts->SetText(r, journalDesc, e.Description);
        accounts->SetText(r, journalDebit, module1::FormatAmount(e.Debit));
        accounts->SetText(r, journalCredit, module1::FormatAmount(e.Credit));
    }
    for (auto &[key, e] : donations.items())
        write(key, QString(), e.Credit, false);

    Money payable;
    for (qint16 r = 1; r < accounts->Rows(); ++r)
        payable +=
            module1::Value(accounts->GetText(r, journalDebit)) - module1::Value(accounts->GetText(r, journalCredit));
    // The payable is a credit; written as it comes, also when negative.
    if (!payable.roundHalfEven(2).isZero())
        write(payableAccount(), defaultDept, payable, false);
    return payable;
}

} // namespace payables::purchase
