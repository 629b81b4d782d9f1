#pragma once
// A fresh data folder per test: the books created from the migrations (with
// or without the demo books), the connection set as the program's own.
#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <memory>

namespace orltest {

class TestDb {
public:
    explicit TestDb(bool demo = false);
    ~TestDb();
    orl::db::Connection &cn() { return *cn_; }
    QString folder() const { return dir_.path(); }
    // Runs several statements (fixture rows).
    void exec(const QString &script);
    // A single value of a query, as text.
    QString scalar(const QString &sql, const QVariantList &params = {});

private:
    QTemporaryDir dir_;
    std::unique_ptr<orl::db::Connection> cn_;
};

} // namespace orltest
