#include "platform/db/Catalogue.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/server/ServerBackend.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <QStringList>

namespace orl::db {

void dropTriggersNamed(Connection &cn, const QString &part)
{
    const QStringList drops =
        cn.backend() == Backend::Postgres ? server::triggerDrops(cn, part) : sqlite::triggerDrops(cn, part);
    // As a script: the server does not prepare a DROP.
    if (!drops.isEmpty())
        cn.runScript(drops.join(QStringLiteral(";\n")) + u';');
}

} // namespace orl::db
