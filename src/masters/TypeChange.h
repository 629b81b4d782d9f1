#pragma once
// What a change of account type moves: the statements class an account's
// balance by its type, so a type change carries every amount already in the
// books to another statement. The chart's dialogs ask before such a save.
#include <QString>
#include <QStringList>

namespace masters {

// The caption of a type code ("AS" -> "ASSETS"); the code itself when unknown.
QString typeCaption(const QString &type);
// The type an account of the group takes: the group's own, else its main
// group's (as the account's save stores it).
QString groupType(const QString &group);
// Of the accounts the SQL condition selects (`where`, with its values), those
// of another type than `type` that hold ledger rows, beginning balances or
// budgets, in code order.
QStringList accountsWhoseBalancesMove(const QString &where, const QVariantList &values, const QString &type);

} // namespace masters
