#include "platform/server/Schema.h"

#include <QCryptographicHash>
#include "platform/base/AppError.h"
#include "platform/db/Catalogue.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace orl::server {

namespace {
std::vector<Migration> &migrations()
{
    static std::vector<Migration> list;
    return list;
}
} // namespace

void addMigration(Migration m)
{
    for (const Migration &held : migrations())
        if (held.id == m.id)
            throw AppError(kOwnFirstNumber, QStringLiteral("Schema"),
                           QStringLiteral("Migration %1 is registered twice.").arg(m.id));
    migrations().push_back(std::move(m));
}

QString migrationsFingerprint()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const Migration &m : migrations()) {
        h.addData(m.id.toUtf8());
        h.addData(QByteArrayView("\n", 1));
        h.addData(m.sql.toUtf8());
        h.addData(QByteArrayView(m.demo ? "d\n" : "-\n", 2));
    }
    return QString::fromLatin1(h.result().toHex().left(16));
}

void addMigration(const MigrationDef &def)
{
    addMigration(def.migration);
}

MigrationDef::MigrationDef(const char *id, const char *sql, bool demo)
    : migration{QString::fromLatin1(id), QString::fromUtf8(sql), {}, demo}
{
}

MigrationDef::MigrationDef(const char *id, std::function<void(db::Connection &)> code, bool demo)
    : migration{QString::fromLatin1(id), QString(), std::move(code), demo}
{
}

MigrationDef MigrationDef::renewal(const char *id, const char *set, std::function<void(db::Connection &)> code)
{
    MigrationDef def(id, std::move(code));
    def.migration.renews = QString::fromLatin1(set);
    return def;
}

bool isEmptyDataFolder(const QString &folder)
{
    return !QFileInfo::exists(QDir(folder).filePath(QStringLiteral("ACCOUNTING.sqlite")));
}

void runScript(db::Connection &cn, const QString &sql)
{
    cn.runScript(sql);
}

bool hasNoBooks(db::Connection &cn)
{
    return !cn.hasTable(QStringLiteral("orl_migrations"));
}

void migrate(db::Connection &cn, bool demo)
{
    std::optional<db::UnsyncedNewBooks> unsynced;
    if (cn.backend() == db::Backend::Sqlite && cn.transactionDepth() == 0 && hasNoBooks(cn))
        unsynced.emplace(cn);
    // Every pending step in one transaction: a first start writes the books
    // once, and a failed step leaves the folder as it was.
    db::Transaction tx(cn);
    runScript(cn, QStringLiteral("CREATE TABLE IF NOT EXISTS orl_migrations (id TEXT PRIMARY KEY, applied TEXT);"
                                 "CREATE TABLE IF NOT EXISTS orl_meta (key TEXT PRIMARY KEY, value TEXT);"));
    if (demo)
        cn.Execute(QStringLiteral("INSERT INTO orl_meta (key, value) VALUES ('demo', '1') ON CONFLICT DO NOTHING"));
    const bool demoFolder = cn.Open(QStringLiteral("SELECT value FROM orl_meta WHERE key = 'demo'")).RecordCount() > 0;

    std::vector<Migration> list = migrations();
    std::sort(list.begin(), list.end(), [](const Migration &a, const Migration &b) { return a.id < b.id; });
    db::Recordset done = cn.Open(QStringLiteral("SELECT id FROM orl_migrations"));
    QSet<QString> applied;
    for (done.MoveFirst(); !done.eof(); done.MoveNext())
        applied.insert(done.text(QStringLiteral("id")));

    // Books a later release has moved on are not run on: this release does
    // not know what its steps made of them.
    QSet<QString> known;
    for (const Migration &m : list)
        known.insert(m.id);
    for (const QString &id : applied)
        if (!known.contains(id))
            refuse(QStringLiteral("These books were made by a later release of the program: open them with that "
                                  "release or a newer one. Nothing was changed."));

    std::vector<const Migration *> pending;
    for (const Migration &m : list)
        if (!applied.contains(m.id) && !(m.demo && !demoFolder))
            pending.push_back(&m);

    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (size_t i = 0; i < pending.size(); ++i) {
        const Migration &m = *pending[i];
        // The next step makes the same set whole again, in this transaction:
        // making it here as well would only be undone there.
        const bool renewedNext = !m.renews.isEmpty() && i + 1 < pending.size() && pending[i + 1]->renews == m.renews;
        try {
            if (!m.sql.isEmpty() && !renewedNext)
                runScript(cn, m.sql);
            if (m.code && !renewedNext)
                m.code(cn);
            cn.Execute(QStringLiteral("INSERT INTO orl_migrations (id, applied) VALUES (?, ?)"), {m.id, now});
        } catch (const AppError &e) {
            tx.rollback();
            throw AppError(e.number(), e.source(),
                           QStringLiteral("Migration %1 failed: %2").arg(m.id, e.description()));
        }
    }
    tx.commit();
    if (unsynced)
        unsynced->sync();
}

} // namespace orl::server
