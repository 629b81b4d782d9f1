#include "platform/db/Catalogue.h"

#include "platform/db/BooksBackend.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace orl::db {

void dropTriggersNamed(Connection &cn, const QString &part)
{
    const QStringList drops = cn.books().triggerDrops(part);
    // As a script: the server does not prepare a DROP.
    if (!drops.isEmpty())
        cn.runScript(drops.join(QStringLiteral(";\n")) + u';');
}

} // namespace orl::db
