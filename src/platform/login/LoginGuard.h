#pragma once
// Limits on guessing log-in passwords. Wrong passwords are counted per user
// code in the books (table PASSWORD..tbLoginGuard); from the fifth on, each
// one makes the code wait before it may try again, twice as long each time.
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

// The time before which the code is refused; invalid when it may try now.
QDateTime refusedUntil(db::Connection &cn, const QString &userCode);
// Counts a wrong password for the code and sets its wait. Runs in the
// caller's transaction.
void recordFailure(db::Connection &cn, const QString &userCode);
// A good log-in clears the count.
void clear(db::Connection &cn, const QString &userCode);

} // namespace orl::login::LoginGuard
