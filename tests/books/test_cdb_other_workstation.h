#pragma once
// Another workstation on the same books, for the disbursement book's
// tests of saves that race: its own connection, which gives up on a lock at
// once, and the program's connection while an `AsOther` lives.
#include "core/module1.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

namespace orltest_cdb {

struct OtherWorkstation {
    explicit OtherWorkstation(const orltest::TestDb &db) : cn(QStringLiteral("cdb-other-workstation"))
    {
        db.openAnother(cn);
        cn.LockWaitMs = 20;
        cn.applyTimeout();
    }
    orl::db::Connection cn;
};

struct AsOther {
    explicit AsOther(OtherWorkstation &o) : saved(module1::Connection) { module1::Connection = &o.cn; }
    ~AsOther() { module1::Connection = saved; }
    AsOther(const AsOther &) = delete;
    AsOther &operator=(const AsOther &) = delete;
    orl::db::Connection *saved;
};

} // namespace orltest_cdb
