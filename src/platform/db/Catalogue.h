#pragma once
// What the catalogue of the books holds beyond Connection's own questions,
// asked of each backend in its own words.
#include <QString>

namespace orl::db {
class Connection;

// Drops every trigger of the books (ACCOUNTING and the databases beside it)
// whose name holds `part`, compared without regard to case.
void dropTriggersNamed(Connection &cn, const QString &part);
} // namespace orl::db
