#pragma once
// One unit of work on the connection: everything done while it lives is
// rolled back unless commit() was called, whatever leaves the scope (a
// return, an exception). Inside another unit it is a savepoint, so a nested
// save can fail alone.
#include "platform/db/Connection.h"

namespace orl::db {

class Transaction {
public:
    explicit Transaction(Connection &cn) : cn_(cn) { cn_.BeginTrans(); }
    ~Transaction()
    {
        if (open_) {
            try {
                cn_.RollbackTrans();
            } catch (...) {
                // A rollback that fails leaves nothing to undo; the error that
                // brought us here is the one to report.
            }
        }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        cn_.CommitTrans();
        open_ = false;
    }
    void rollback()
    {
        if (open_) {
            open_ = false;
            cn_.RollbackTrans();
        }
    }
    Connection &connection() { return cn_; }

private:
    Connection &cn_;
    bool open_ = true;
};

} // namespace orl::db
