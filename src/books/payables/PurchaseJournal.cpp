/*
 * Builds the journal of a suppliers' voucher from its invoice rows and the advances applied to it.
 * The rows are summed by account, the sums become an ordered list of pending lines, the cost lines
 * are brought to the cent, and only then is the accounts grid rewritten, with the payable last as
 * the balancing credit. The VAT, withheld and net cells are read as they stand, so computeRow must
 * have run on each row before.
 */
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

// A blank type counts as an ordinary purchase. It is tested first, so that it cannot match a
// parameter that is itself blank.
bool carriesWithholding(const ctlGrid *invoices, qint16 row)
{
    clsParameters &p = module1::Parameters();
    const QString type = invoices->GetText(row, invPurchType).trimmed();
    return type.isEmpty() || (type != p.DonationPurchaseType() && type != p.FreeGoodsPurchaseType());
}

// Returns the payable, which is what the written debits leave over the credits. One row of 1120
// with VAT 120 under an input tax code and 10 withheld gives debits of 1000 and 120, a credit of
// 10 and a payable of 1110.
Money writeJournal(const ctlGrid *invoices, const QTreeWidget *advances, ctlGrid *accounts, const QString &defaultDept,
                   const std::function<QString()> &payableAccount, std::vector<LineKind> &kinds)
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
        // Without an input tax code the VAT stays in the cost: 1120 is debited whole, not as 1000
        // and 120.
        const Money vat = itx.isEmpty() ? Money() : module1::Value(invoices->GetText(r, invVAT));
        const bool withholds = carriesWithholding(invoices, r);
        // Each row's withholding is its own to the cent, as its withholding row keeps it.
        const Money withheld = withholds ? module1::Value(invoices->GetText(r, invWithheld)).roundHalfEven(2) : Money();
        const QString type = invoices->GetText(r, invPurchType);
        const Money net = module1::Value(invoices->GetText(r, invNet));
        // Goods nobody pays for are credited at their net, which offsets their own debits: with no
        // discount, 1000 of cost and 120 of VAT stand against a credit of 1120, and nothing is
        // owed.
        const Money donation = type == p.DonationPurchaseType() ? net : Money();
        const Money free = type == p.FreeGoodsPurchaseType() ? net : Money();
        // A number beginning with CM marks a credit memo. Its cost is gathered apart from the
        // purchases, so the two do not net into one line on a shared account.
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
        if (withholds)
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

    // The lines as they come, before they are written to the cent.
    struct Pending {
        QString code, dept, description;
        Money amount;
        bool debit;
        LineKind kind;
        bool cost;      // a line of the documents' cost (not withholding, advance or payable)
        bool plain;     // written with its own description, not looked up in the chart
    };
    std::vector<Pending> lines;
    auto add = [&lines](const QString &code, const QString &dept, Money amount, bool debit, LineKind kind, bool cost) {
        if (!amount.isZero())
            lines.push_back({code, dept, QString(), amount, debit, kind, cost, false});
    };
    for (auto &[key, e] : purchases.items())
        add(e.Code, e.Dept, e.Debit - e.Credit + (e.InputTaxCode.isEmpty() ? e.VAT : Money()), true, LineKind::Typed, true);
    // A negative sum changes sides and is written as a positive amount: -200 becomes a credit of
    // 200.
    for (auto &[key, e] : creditMemos.items())
        add(e.Code, e.Dept, e.Debit < Money() ? -e.Debit : e.Debit, e.Debit >= Money(), LineKind::Typed, true);
    for (auto &[key, e] : vatAccounts.items())
        add(key, QString(), e.VAT, true, LineKind::Typed, true);
    for (auto &[key, e] : freeGoods.items())
        add(key, QString(), e.Credit, false, LineKind::Typed, true);
    // With discount accounts the purchase was debited before its discount, so the discount is
    // credited here: 1000 debited and 50 credited, where the other setting debits 950 at once.
    if (discountAccounts)
        for (auto &[key, e] : locations.items())
            add(p.PurchaseDiscountCode(), QString(), e.Discount, false, LineKind::Typed, true);
    for (auto &[key, e] : withholding.items())
        add(key, QString(), e.Credit, false, LineKind::Withholding, false);
    for (int i = 0; i < advances->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = advances->topLevelItem(i);
        const Money amount = module1::Value(it->text(advanceApply));
        if (amount.isZero())
            continue;
        applied.addCredit(it->text(advanceCode), amount);
    }
    for (auto &[key, e] : applied.items()) {
        // These lines bypass `add`, which would drop the description and leave the line to the
        // chart lookup, so the test for zero is made here.
        if (e.Debit.isZero() && e.Credit.isZero())
            continue;
        const bool debit = !e.Debit.isZero();
        lines.push_back({e.Code, QString(), e.Description, debit ? e.Debit - e.Credit : e.Credit, debit,
                         LineKind::Advance, false, true});
    }
    for (auto &[key, e] : donations.items())
        add(key, QString(), e.Credit, false, LineKind::Typed, true);

    // Each line to the cent; what the roundings of the cost lines leave of
    // the documents' own net cost goes on its largest debit.
    Money exactCost, roundedCost;
    // Points into `lines`, so nothing may be added to the vector until the rest has been placed.
    Pending *largest = nullptr;
    for (Pending &l : lines) {
        if (!l.cost)
            continue;
        const Money rounded = l.amount.roundHalfEven(2);
        exactCost += l.debit ? l.amount : -l.amount;
        roundedCost += l.debit ? rounded : -rounded;
        l.amount = rounded;
        if (l.debit && (!largest || l.amount > largest->amount))
            largest = &l;
    }
    // Debits of 100.0040 and 50.0040 come to 150.01 but round to 100.00 and 50.00; the missing
    // 0.01 makes the larger 100.01. Without it the payable would be a cent off the documents. With
    // no debit line the rest is not placed.
    if (const Money rest = exactCost.roundHalfEven(2) - roundedCost; !rest.isZero() && largest)
        largest->amount += rest;

    accounts->setRows(2);
    accounts->RemoveRow(1);
    kinds.clear();
    qint32 line = 0;
    clsAccount account;
    Money payable;
    // A line can pass `add` and still be zero here, as 0.0040 rounds to 0.00. It is left out
    // before the row counter moves, so the rows have no gaps and kinds[r - 1] is the kind of row
    // r.
    auto write = [&](const Pending &l) {
        if (l.amount.isZero())
            return;
        ++line;
        if (line >= accounts->Rows())
            accounts->setRows(qint16(accounts->Rows() + 1));
        const qint16 r = qint16(line);
        accounts->SetText(r, journalCode, l.code);
        if (l.plain) {
            accounts->SetText(r, journalDept, QString());
            accounts->SetText(r, journalDesc, l.description);
        } else {
            account.Search(l.code, QStringLiteral("ALL"));
            if (account.Found) {
                const QString sub = QString::number(account.Subsidiary);
                // Only an account whose Subsidiary is 1 takes a department: the line's own, or the
                // default where the line has none.
                const QString d = sub != u"1" ? QString() : l.dept.isEmpty() ? defaultDept : l.dept;
                accounts->SetText(r, journalDept, d);
                accounts->SetText(r, journalDesc, module1::GetAcctName(l.code, d));
                accounts->SetText(r, journalSub, sub);
                accounts->SetText(r, journalTitle, account.AccountTitle);
            } else {
                // An account the search does not find still gets its code and amount, so the
                // journal balances; only what the chart would supply is blank.
                for (qint16 c : {journalDept, journalDesc, journalSub, journalTitle})
                    accounts->SetText(r, c, QString());
            }
        }
        accounts->SetText(r, l.debit ? journalDebit : journalCredit, module1::FormatAmount(l.amount));
        accounts->SetText(r, l.debit ? journalCredit : journalDebit, QString());
        kinds.push_back(l.kind);
        // Running debits less credits, taken from the amounts as written, so the payable balances
        // the grid to the cent.
        payable += l.debit ? l.amount : -l.amount;
    };
    for (const Pending &l : lines)
        write(l);
    // The payable is a credit; written as it comes, also when negative.
    const Money owed = payable;
    // `owed` has to be a copy, since writing the payable also runs through the total and brings it
    // back to zero. The payable account is asked for only when there is an amount to write.
    if (!owed.isZero())
        write({payableAccount(), defaultDept, QString(), owed, false, LineKind::Payable, false, false});
    return owed;
}

} // namespace payables::purchase
