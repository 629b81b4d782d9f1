#pragma once
// A voucher's open balance as the books define it (the view APOpenBalance),
// read inside the caller's transaction by every window that pays, credits,
// applies, cancels or lists a voucher; and the one test of a paying
// document's amounts against those balances.
#include "platform/base/Money.h"

#include <QString>

#include <vector>

namespace orl::db {
class Connection;
}

namespace payables {

struct OpenBalance {
    bool onFile = false;
    bool cancelled = false;
    // Reversed by an adjustment batch: it owes nothing more.
    bool adjusted = false;
    // The voucher whose balance an amount on this one moves: a credit memo on
    // a live voucher moves that voucher's, anything else its own.
    QString holder;
    // The holder's own amount and its balance.
    orl::Money amount;
    orl::Money balance;
};

// The balance `voucher`'s amounts move, with the links of `document` (in the
// book "CV", the check vouchers and debit memos, or "JV", the journal
// batches) left out, since its save replaces them. A blank document leaves
// nothing out.
OpenBalance openBalance(orl::db::Connection &cn, const QString &voucher, const QString &document = QString(),
                        const QString &book = QStringLiteral("CV"));

// What a credit memo may still credit `voucher`: its balance without the
// memo `memo` (the one being saved again), if that is on it already.
orl::Money leftToCredit(orl::db::Connection &cn, const QString &voucher, const QString &memo);

struct Payment {
    QString voucher;
    orl::Money amount;
};

// Why a document's amounts do not fit the balances, for the first voucher
// that refuses them; `kind` None when they all fit.
struct PaymentRefusal {
    enum Kind { None, NotOnFile, Cancelled, Adjusted, Beyond } kind = None;
    QString voucher;
    orl::Money balance;
    orl::Money amount;
};

// The amounts of one document against the balances as they stand: the rows of
// one voucher, and those of a credit memo on it, count together; each sum
// fits its balance by paysWithinBalance. `raises`: a debit memo may also give
// back to a voucher (a negative amount on a voucher that owes a positive
// balance) what was paid of it, no more; on a credit memo a negative amount
// applies it and is held to its balance like any other.
PaymentRefusal paymentsRefused(orl::db::Connection &cn, const QString &document, const QString &book,
                               const std::vector<Payment> &payments, bool raises);

} // namespace payables
