#include "platform/db/Catalogue.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlDialect.h"

#include <QStringList>

namespace orl::db {

namespace {
QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
} // namespace

void dropTriggersNamed(Connection &cn, const QString &part)
{
    QStringList drops;
    if (cn.backend() == Backend::Postgres) {
        Recordset rs = cn.Open(QStringLiteral("SELECT t.tgname AS tg, c.relname AS rel, n.nspname AS ns FROM pg_trigger t "
                                              "JOIN pg_class c ON c.oid = t.tgrelid "
                                              "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE NOT t.tgisinternal"));
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            if (rs.text(QStringLiteral("tg")).contains(part, Qt::CaseInsensitive))
                drops << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2.%3")
                             .arg(quoted(rs.text(QStringLiteral("tg"))), quoted(rs.text(QStringLiteral("ns"))),
                                  quoted(rs.text(QStringLiteral("rel"))));
    } else {
        QStringList schemas;
        Recordset list = cn.Open(QStringLiteral("SELECT name FROM pragma_database_list"));
        for (list.MoveFirst(); !list.eof(); list.MoveNext())
            schemas << list.text(QStringLiteral("name"));
        for (const QString &schema : schemas) {
            Recordset rs =
                cn.Open(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'trigger'").arg(quoted(schema)));
            for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
                if (rs.text(QStringLiteral("name")).contains(part, Qt::CaseInsensitive))
                    drops << QStringLiteral("DROP TRIGGER IF EXISTS %1.%2")
                                 .arg(quoted(schema), quoted(rs.text(QStringLiteral("name"))));
        }
    }
    // As a script: the server does not prepare a DROP.
    if (!drops.isEmpty())
        cn.runScript(drops.join(QStringLiteral(";\n")) + u';');
}

} // namespace orl::db
