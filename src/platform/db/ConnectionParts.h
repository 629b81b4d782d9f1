#pragma once
// What the connection's engine (Connection.cpp) and its two backends
// (sqlite/, server/) share; nothing outside this folder includes it.
#include "platform/db/BooksBackend.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace orl::db {

// The provider every error of the connection names.
const QString &providerName();
// The wait cursor up (or down again) while a statement waits for the lock
// of another workstation.
void showWaitCursor(bool on);
// The connection the stand-ins and scalar functions run on, once opened.
void makeCurrent(Connection *cn);
// The SET list of an update of the columns named (quoted), each from a bound value.
QString assignments(const QStringList &columns);

class Connection::LockWait {
public:
    explicit LockWait(WaitState &w) : w_(w)
    {
        if (w_.depth++ == 0)
            w_.waiting = false;
    }
    ~LockWait()
    {
        if (--w_.depth == 0 && w_.waiting) {
            w_.waiting = false;
            showWaitCursor(false);
        }
    }
    LockWait(const LockWait &) = delete;
    LockWait &operator=(const LockWait &) = delete;

private:
    WaitState &w_;
};

} // namespace orl::db
