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

namespace {
// Which pending renewals are left to a later one of the same set: only
// renewals of other sets may lie between. Those remake objects of their
// own and write no rows, so nothing run between them reads what the
// earlier run would have made, and the later run leaves the same set.
std::vector<bool> renewedLater(const std::vector<const Migration *> &pending)
{
    std::vector<bool> later(pending.size(), false);
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i]->renews.isEmpty())
            continue;
        for (size_t j = i + 1; j < pending.size() && !pending[j]->renews.isEmpty(); ++j)
            if (pending[j]->renews == pending[i]->renews) {
                later[i] = true;
                break;
            }
    }
    return later;
}
} // namespace

void migrate(db::Connection &cn, bool demo, Renewals renewals)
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
    // A later step makes the same set whole again, in this transaction:
    // making it here as well would only be undone there.
    std::vector<bool> skipped(pending.size(), false);
    if (renewals == Renewals::LeftToTheLast)
        skipped = renewedLater(pending);
    for (size_t i = 0; i < pending.size(); ++i) {
        const Migration &m = *pending[i];
        try {
            if (!m.sql.isEmpty() && !skipped[i])
                runScript(cn, m.sql);
            if (m.code && !skipped[i])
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
