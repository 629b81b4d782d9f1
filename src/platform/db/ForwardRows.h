#pragma once
// The rows of a query read forward once, for callers that read each row once
// (reports, exports): no row is kept after it has been handed on. The values
// are those Connection::Open gives (whole numbers as qint64, REAL as double,
// text as QString, NULL as a null text). A query that fails is reported as
// Connection::Open reports it; a call text is run through the connection and
// its rows handed on from its recordset.
#include "platform/db/Connection.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

namespace orl::db {

class ForwardRows {
public:
    ForwardRows(Connection &cn, const QString &sql, const Params &params = {});
    // The rows of a recordset already read.
    explicit ForwardRows(Recordset rs);
    ~ForwardRows();
    ForwardRows(const ForwardRows &) = delete;
    ForwardRows &operator=(const ForwardRows &) = delete;

    const QStringList &columns() const;
    // The next row into `row`; false after the last.
    bool next(QVariantList &row);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace orl::db
