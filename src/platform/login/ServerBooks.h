#pragma once
// The books of a hospital made on a PostgreSQL server, once, by whoever sets
// the server up (orlanbrooke --create-server-books): every schema step and
// the demo hospital, and the first user and administrator password asked as
// at the first start on a data folder.
#include "platform/db/Connection.h"

#include <QString>

namespace orl::login {

struct ServerBooksResult {
    bool created = false;
    QString message;   // what to tell the person who asked, either way
};

// Creates the books in the empty database `server` names. A database that
// already holds books is refused before anything is asked; a cancelled
// dialog or a failed step leaves no books behind. `deptCode` is the
// department of the first user, as the start routine gives it.
ServerBooksResult createServerBooks(const db::ServerAddress &server, const QString &deptCode);

} // namespace orl::login
