#pragma once
// Limits on guessing log-in passwords. Wrong passwords are counted per typed
// code in the books (table PASSWORD..tbLoginGuard), a code that names nobody
// exactly as a user's code, so that neither the answer nor its time tells
// which codes exist. A count is kept under a keyed hash of the code (the key
// is the books' own, PASSWORD..tbLoginGuardKey), never its text, as the code
// may be a password typed into the wrong box. From the fifth wrong password
// on, each one makes the code wait before trying again, twice as long each
// time. A count with no wrong password for a day and no wait running is
// forgotten.
// The wait is a time recorded in the books, so neither closing the dialog nor
// restarting the program shortens it; an attempt before that time is refused
// without looking at the password.
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace orl::login::LoginGuard {

// Wrong passwords a code may give before it has to wait.
constexpr int kFreeFailures = 5;
// The wait after the fifth wrong password, and the longest wait.
constexpr int kFirstWaitSeconds = 30;
constexpr int kLongestWaitSeconds = 3600;

// The clock the waits are measured on; tests set their own. An empty
// function restores the system clock.
void setClock(std::function<QDateTime()> clock);
QDateTime now();

// The wait that follows the given count of wrong passwords in a row (0 while
// the count is below kFreeFailures).
int waitSeconds(int failures);

// A count with no wrong password for this long (and no wait running) is removed.
constexpr int kForgetAfterSeconds = 24 * 3600;

// `typedCode` is the code as typed; codes that differ only in case or in
// surrounding blanks share a count, as they name the same user.
// The time before which the code is refused; invalid when it may try now.
QDateTime refusedUntil(db::Connection &cn, const QString &typedCode);
// Counts a wrong password and sets the wait. Runs in the caller's transaction.
void recordFailure(db::Connection &cn, const QString &typedCode);
// A good log-in clears the count.
void clear(db::Connection &cn, const QString &typedCode);

} // namespace orl::login::LoginGuard
