/*
 * Finds a location's name with one query bound to the trimmed ID; an ID with no row gives a null
 * string, not an error.
 */
#include "links/clsInvLink.h"

#include "core/ErrTrail.h"
#include "core/module1.h"

QString clsInvLink::SearchInvLoc(const QString &locationID) const
{
    ORL_PROC("clsInvLink.SearchInvLoc");
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Location FROM INVENTORY.tbInvLocation WHERE LocationID = ?"), {locationID.trimmed()});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Location"));
    ORL_RAISES;
    return QString();
}
