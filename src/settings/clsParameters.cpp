/*
 * Loads the parameters of one site, together with the shared ones, into a hash by code, from which
 * value() then answers without a query.
 */
#include "settings/clsParameters.h"
#include "core/ErrTrail.h"
#include "core/module1.h"

void clsParameters::LoadParameters(const QString &client)
{
    ORL_PROC("clsParameters.LoadParameters");
    // Shared rows first, then the site's, so that a site's row wins.
    orl::db::Recordset rs = module1::Connection->Open(
        QStringLiteral("SELECT Code, ParamValue FROM ACCOUNTING..PARAMETERS "
                       "WHERE (Client = ? OR ISNULL(Client, '') = '') AND Code IS NOT NULL "
                       "ORDER BY CASE WHEN ISNULL(Client, '') = '' THEN 0 ELSE 1 END, rowid"),
        {client});
    // Filled aside and moved in at the end, so codes of an earlier client do not linger; insert
    // replaces an equal key, which lets the later row win.
    QHash<QString, QString> loaded;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        loaded.insert(rs.text(QStringLiteral("Code")).trimmed().toUpper(), rs.text(QStringLiteral("ParamValue")));
    values_ = std::move(loaded);
    client_ = client;
    ORL_RAISES;
}

// Only the case is evened out here, so the code must come without blanks around it. An unknown
// code gives an empty string, just as an empty parameter does.
QString clsParameters::value(const QString &code) const
{
    return values_.value(code.toUpper());
}
