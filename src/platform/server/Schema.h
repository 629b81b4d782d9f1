#pragma once
// The schema of ACCOUNTING and the hospital databases, kept as migrations
// named "NNNN_subject". A data folder records which ones it has; opening it
// applies the missing ones in name order, so a later release adds tables
// without touching the books already kept. Demo migrations run only in a
// data folder that was created with the demo books.
#include "platform/db/Connection.h"

#include <QString>
#include <functional>

namespace orl::server {

struct Migration {
    QString id;                                   // "0100_sys"; applied in this order
    QString sql;                                  // several statements, or empty
    std::function<void(db::Connection &)> code;   // runs after sql, or alone
    bool demo = false;
    // The set of objects the code makes whole again (it drops whatever the
    // books hold of the set and makes all of it, and writes no rows), or
    // empty. Of pending steps that renew one set, with nothing between them
    // but renewals of other sets, only the last one's code runs: each would
    // leave the same set behind.
    QString renews = {};
};

// A migration as its file defines it; it takes effect only when the owning
// library's register function hands it to addMigration.
struct MigrationDef {
    MigrationDef(const char *id, const char *sql, bool demo = false);
    MigrationDef(const char *id, std::function<void(db::Connection &)> code, bool demo = false);
    // A step whose code makes the whole of `set` again.
    static MigrationDef renewal(const char *id, const char *set, std::function<void(db::Connection &)> code);
    Migration migration;
};

// Refuses a second migration under an id already held.
void addMigration(Migration m);
void addMigration(const MigrationDef &def);

// A fingerprint of every registered migration (ids and scripts): books made
// by the same list hold the same schema.
QString migrationsFingerprint();

// Whether the folder holds no books yet.
bool isEmptyDataFolder(const QString &folder);

// Whether the books open on the connection hold nothing yet (a server's
// database before its first start).
bool hasNoBooks(db::Connection &cn);

// Whether a renewal left to a later one of its set is run all the same:
// every step run, to show that the books come out the same.
enum class Renewals { LeftToTheLast, EveryOne };

// Applies every missing migration, all in one transaction. `demo` marks
// a newly created folder as a demo folder; an existing folder keeps its mark.
void migrate(db::Connection &cn, bool demo, Renewals renewals = Renewals::LeftToTheLast);

// Runs a script of several statements on the raw connection.
void runScript(db::Connection &cn, const QString &sql);

} // namespace orl::server
