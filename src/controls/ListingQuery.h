#pragma once
// The query of a search listing: the caller's text with "##" marking where
// the typed criteria go. The criteria never become SQL text: a quoted literal
// holding "##" becomes one bound value (the literal with the criteria in
// place), a bare "##" a bound value of its own, and a procedure call text
// gets the criteria inside its literal values before it is dispatched.
#include "platform/db/Connection.h"

#include <QString>

namespace orl::controls {

struct BoundQuery {
    QString sql;            // the statement with "?" in place of each criteria literal
    QVariantList params;
};

// For a SELECT text.
BoundQuery bindCriteria(const QString &query, const QString &criteria);

// Runs the listing's query with the criteria on the connection.
orl::db::Recordset runListingQuery(orl::db::Connection &cn, const QString &query, const QString &criteria);

} // namespace orl::controls
