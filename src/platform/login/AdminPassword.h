#pragma once
// The administrator password that guards the installation's settings: one
// salted hash in the books (table tbAdminPassword). The program writes it at
// the first start only; afterwards only the command line of whoever owns the
// books sets it again, so no user of the program can replace it.
#include "platform/db/Connection.h"

#include <QString>

namespace orl::login::AdminPassword {

bool isSet(db::Connection &cn);
// Writes (or replaces) the hash, in one transaction.
void set(db::Connection &cn, const QString &password);
// The same with the password's hash already made (hashPassword's).
void setHash(db::Connection &cn, const QString &hash);
// Exact comparison of the typed text, case and blanks counting. An older
// hash that passes is replaced by one of the current kind.
bool verify(db::Connection &cn, const QString &password);

// What the password dialog says when the books hold no administrator password.
QString notSetMessage();

// The command line's work: opens the books in `dataFolder` and sets the
// password. Empty text on success, else what went wrong.
QString setForBooks(const QString &dataFolder, const QString &password);

} // namespace orl::login::AdminPassword
