/*
 * Times the same work on a folder of embedded books, on a PostgreSQL server that holds a copy of
 * them and, where a row has one, through a bare baseline on that server. serverTable copies the
 * rows over first, because the server runs and the per-run databases are made from that copy; it
 * then lists the rows and starts a child process for each figure. Books turns a row's "{...}"
 * tokens into a folder or a "pg:" argument, and openBooks and pointLogInAt read that argument
 * back. An environment variable set by serverTable tells pointLogInAt which folder the copy came
 * from.
 */
#include "ServerBench.h"

#include "ServerBare.h"

#include "ChildRun.h"
#include "BooksYear.h"
#include "HospitalYear.h"

#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlDialect.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/server/Schema.h"
#include "server/Register.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orl::bench {

namespace {

// Books::place writes this prefix, and serverOf and newBooksScript take it off again, so the three
// must agree on it. An argument without it is read as a folder's path.
const QString kServerPrefix = QStringLiteral("pg:");

// No value means the argument is a folder. "pg:host=/tmp dbname=books" gives the address read from
// "host=/tmp dbname=books".
std::optional<db::ServerAddress> serverOf(const QString &where)
{
    if (!where.startsWith(kServerPrefix))
        return std::nullopt;
    return db::ServerAddress::fromKeywords(where.mid(kServerPrefix.size()));
}

// The way back from an address to libpq's keywords, for arguments handed to child processes. Unset
// fields are left out, so libpq's own defaults apply to them: host "/tmp", port 5433 and database
// "books" give "host=/tmp port=5433 dbname=books".
QString keywordsOf(const db::ServerAddress &a)
{
    QStringList k;
    if (!a.host.isEmpty())
        k << QStringLiteral("host=") + a.host;
    if (a.port > 0)
        k << QStringLiteral("port=%1").arg(a.port);
    if (!a.database.isEmpty())
        k << QStringLiteral("dbname=") + a.database;
    if (!a.role.isEmpty())
        k << QStringLiteral("user=") + a.role;
    if (!a.service.isEmpty())
        k << QStringLiteral("service=") + a.service;
    return k.join(u' ');
}

// Throws instead of returning, so the code after a failed check can count on what was checked.
[[noreturn]] void fail(const QString &why)
{
    throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.bench"), why);
}

// Turns an SQL error into an exception, so callers need no check of their own. The message carries
// at most the first 120 characters of the statement, enough to tell which one failed.
void rawExec(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        fail(QStringLiteral("%1: %2").arg(sql.left(120), q.lastError().text()));
}

// ---- the embedded books copied to the server ---------------------------------------------

// Every table of the embedded books into the same table on the server, whose
// schema the same migrations made: the two backends then hold the same rows,
// and each row of the table compares like with like. The triggers of the
// server's tables stay quiet meanwhile: the rows are copies, not new saves.
void copyToServer(const QString &folder, const db::ServerAddress &address)
{
    // Both connections stay open for the whole copy: rows are read from one and inserted through
    // the other as they come.
    db::Connection src(QStringLiteral("orl-bench-copy-from"));
    src.open(folder);
    db::Connection dst(QStringLiteral("orl-bench-copy-to"));
    dst.openServer(address);
    // The server's tables must exist before the copy: the list of tables comes from the embedded
    // books, but the columns to fill are looked up on the server.
    server::migrate(dst, false);
    QSqlQuery raw(dst.database());
    // In this role PostgreSQL fires no ordinary triggers, and its foreign key checks are triggers
    // too, so tables can be loaded in whatever order SQLite lists them. The setting belongs to the
    // session, which is why the inserts below must run on this same connection. PostgreSQL asks
    // for special rights to change it.
    rawExec(raw, QStringLiteral("SET session_replication_role = replica"));

    QStringList databases;
    {
        // Attached databases are listed beside "main", the name being in column 1. The session's
        // own "temp" holds no books and is passed over.
        QSqlQuery q(src.database());
        rawExec(q, QStringLiteral("PRAGMA database_list"));
        while (q.next())
            if (q.value(1).toString() != u"temp")
                databases << q.value(1).toString();
    }
    qint64 rows = 0, emptiedNumbers = 0;
    for (const QString &database : databases) {
        // SQLite's main database is the server's public schema; an attached one is the schema of
        // the same name in lower case, as PostgreSQL folds unquoted names.
        const QString schema = database == u"main" ? QStringLiteral("public") : database.toLower();
        QStringList tables;
        {
            // The names are gathered before a row is copied, so no read of the catalogue stays
            // open during the copy. Names beginning with "sqlite_" are SQLite's own tables.
            QSqlQuery q(src.database());
            rawExec(q, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                           .arg(database));
            while (q.next())
                tables << q.value(0).toString();
        }
        for (const QString &table : tables) {
            // The server's record of its schema steps is of the steps its own
            // migrate just ran; the embedded books may date from older ones.
            if (table.compare(QStringLiteral("orl_migrations"), Qt::CaseInsensitive) == 0)
                continue;
            // The columns both sides have, with the server's types.
            QSqlQuery cols(dst.database());
            cols.prepare(QStringLiteral("SELECT column_name, data_type, is_identity, is_nullable FROM information_schema.columns "
                                        "WHERE table_schema = ? AND table_name = ? ORDER BY ordinal_position"));
            cols.addBindValue(schema);
            cols.addBindValue(table.toLower());
            if (!cols.exec())
                fail(cols.lastError().text());
            QStringList serverColumns, identities;
            // Both are keyed by the lower-case column name. They decide what becomes of an empty
            // text below: `numeric` says that the column cannot hold it, `required` that NULL
            // cannot take its place.
            QMap<QString, bool> numeric, required;
            while (cols.next()) {
                const QString name = cols.value(0).toString();
                serverColumns << name;
                const QString type = cols.value(1).toString();
                numeric[name] = type == u"bigint" || type == u"integer" || type == u"smallint" ||
                                type == u"double precision" || type == u"numeric" || type == u"real";
                // Copied rows bring their own identity values, which leaves the column's sequence
                // behind; these columns get theirs moved on once the table is filled.
                if (cols.value(2).toString() == u"YES")
                    identities << name;
                required[name] = cols.value(3).toString() == u"NO";
            }
            // information_schema answers with no rows, not an error, for a table that does not
            // exist. Such a table is named on stderr and the copy goes on without it.
            if (serverColumns.isEmpty()) {
                std::fprintf(stderr, "not on the server, not copied: %s.%s\n", qPrintable(database), qPrintable(table));
                continue;
            }
            // The columns to copy, in SQLite's order. A column found on one side alone is left
            // out, and the server then fills its own with the default. The same lower-case list
            // serves the SELECT and the INSERT, since SQLite ignores case in column names.
            QStringList columns;
            {
                QSqlQuery q(src.database());
                rawExec(q, QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(database, table));
                while (q.next())
                    if (serverColumns.contains(q.value(1).toString().toLower()))
                        columns << q.value(1).toString().toLower();
            }
            const QString target = schema + u'.' + table.toLower();
            // One transaction for each table. The DELETE and all its INSERTs are on this
            // connection, so if one of them fails before the COMMIT the table keeps the rows it
            // had, and the server need not commit after every batch.
            rawExec(raw, QStringLiteral("BEGIN"));
            // Rows already in the table would collide with the copied ones or stand beside them;
            // clearing it first lets the copy be run again on the same server.
            rawExec(raw, QStringLiteral("DELETE FROM ") + target);
            QSqlQuery read(src.database());
            // Without this QSqlQuery keeps the rows it has read, and a large table would pile up
            // in memory.
            read.setForwardOnly(true);
            rawExec(read, QStringLiteral("SELECT %1 FROM %2.\"%3\"").arg(columns.join(u','), database, table));
            // About 2000 values go into one INSERT, and at least one row does. A table of 12
            // columns gets 166 rows, or 1992 values. PostgreSQL takes no more than 65535
            // parameters in a statement, so there is room above this but not without end.
            const int perInsert = std::max(1, 2000 / int(columns.size()));
            const QString one = QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
            // For 2 rows of the columns id and name this gives "INSERT INTO public.t (id,name)
            // VALUES (?,?),(?,?)".
            auto insertOf = [&](int n) {
                return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(target, columns.join(u',')) +
                       QStringList(n, one).join(u',');
            };
            // Prepared once per table and used again for each full batch. Its number of
            // placeholders is fixed, so a shorter last batch needs a statement of its own.
            QSqlQuery full(dst.database());
            if (!full.prepare(insertOf(perInsert)))
                fail(full.lastError().text());
            QVariantList pending;
            int inPending = 0;
            // `pending` is one flat list: column c of row r is at r * columns + c, the order of
            // the placeholders. It must hold exactly as many values as `q` has placeholders, so
            // `full` is flushed at perInsert rows and `tail` is prepared for what is left. Rows
            // are counted once the server has taken them.
            auto flush = [&](QSqlQuery &q) {
                for (int i = 0; i < pending.size(); ++i)
                    q.bindValue(i, pending[i]);
                if (!q.exec())
                    fail(QStringLiteral("%1: %2").arg(target, q.lastError().text()));
                rows += inPending;
                pending.clear();
                inPending = 0;
            };
            // Values are queued as text or as this null, never as C++ numbers; the server reads
            // the text by the type of its column.
            const QVariant null(QMetaType::fromType<QString>());
            while (read.next()) {
                for (int c = 0; c < columns.size(); ++c) {
                    const QVariant v = read.value(c);
                    if (v.isNull()) {
                        pending << null;
                    } else if (v.typeId() == QMetaType::Double) {
                        // 17 significant digits are enough for any double to read back as the same
                        // number: 0.1 goes over as 0.10000000000000001. Fewer could shift a value
                        // in its last place, and the two backends would no longer hold the same
                        // rows.
                        pending << QString::number(v.toDouble(), 'g', 17);
                    } else {
                        const QString text = v.toString();
                        // SQLite keeps an empty text in a number column, which its
                        // sums read as 0; the server has no such value.
                        if (text.isEmpty() && numeric.value(columns[c])) {
                            // SUM passes over a NULL, so NULL is used where the column takes it; a
                            // NOT NULL column gets "0" instead.
                            pending << (required.value(columns[c]) ? QVariant(QStringLiteral("0")) : null);
                            ++emptiedNumbers;
                        } else {
                            pending << text;
                        }
                    }
                }
                if (++inPending == perInsert)
                    flush(full);
            }
            // What did not fill a batch: 400 rows of 12 columns go as two batches of 166 and a
            // tail of 68. A count that divides evenly, or an empty table, leaves nothing to do
            // here.
            if (inPending > 0) {
                QSqlQuery tail(dst.database());
                if (!tail.prepare(insertOf(inPending)))
                    fail(tail.lastError().text());
                flush(tail);
            }
            // With `false` as its third argument, setval makes the next number drawn exactly the
            // one given: after a highest id of 57 it is 58, and in an empty table 1. Without this
            // step the first new row would draw an id that a copied row already has.
            for (const QString &id : identities)
                rawExec(raw, QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                            "COALESCE((SELECT MAX(%2) FROM %1), 0) + 1, false)")
                                 .arg(target, id));
            rawExec(raw, QStringLiteral("COMMIT"));
        }
    }
    rawExec(raw, QStringLiteral("SET session_replication_role = origin"));
    // The planner would otherwise choose its plans from statistics that do not know the copied
    // rows, and the timings would show that. Databases made later with this one as their template
    // take the statistics along.
    rawExec(raw, QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "copied %lld rows to the server (%lld empty texts of number columns became NULL, or 0 where the column "
                 "takes no NULL)\n",
                 static_cast<long long>(rows), static_cast<long long>(emptiedNumbers));
}

// ---- the table ------------------------------------------------------------------------


std::string spread(const std::vector<double> &v, double scale = 1, const char *unit = "ms")
{
    // Median first, then smallest and largest, each divided by `scale`: 100, 120 and 110 print as
    // "110 ms (100-120)". `v` must not be empty, since the smallest and largest are read through
    // iterators.
    char b[96];
    std::snprintf(b, sizeof b, "%.0f %s (%.0f-%.0f)", median(v) / scale, unit, *std::min_element(v.begin(), v.end()) / scale,
                  *std::max_element(v.begin(), v.end()) / scale);
    return b;
}

// What a row runs: its mode's arguments, "{books}" standing for the books
// (read-only), "{copy}" for a copy of them made for the one run, "{fresh}"
// for empty books; and the bare baseline's on the server, where
// "{keywords}" stands for libpq's keywords of the books' database.
struct Row {
    // The name in the printed table, and the text that --only is matched against.
    std::string what;
    // The first entry decides what is started: one beginning with "/" is a program's path,
    // anything else is a mode of this executable.
    std::vector<std::string> args;
    // Handed to runChild, to take the time measured inside the process instead of the time of the
    // whole process.
    bool section = true;
    // The row reports the child's peak memory in place of its time.
    bool memory = false;
    // Left empty where there is no baseline; the row is then run on two backends and its bare
    // columns stay blank.
    std::vector<std::string> bare = {};
    std::string bareName = {};
};

// A tool of the server's (psql, pg_dump), where the server's tools are.
std::string serverToolPath(const char *tool)
{
    // The search path comes first, then Debian's folders of one per server version. Those are
    // sorted by name in reverse, so 17 is tried before 16.
    const QString name = QString::fromLatin1(tool);
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty()) {
        const QDir versions(QStringLiteral("/usr/lib/postgresql"));
        for (const QString &v : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
            if (QFile::exists(versions.filePath(v + QStringLiteral("/bin/") + name))) {
                found = versions.filePath(v + QStringLiteral("/bin/") + name);
                break;
            }
    }
    if (found.isEmpty())
        fail(name + QStringLiteral(" not found"));
    return found.toStdString();
}

// Gives each run the books it may use: the shared ones for rows that read, and a throw-away copy
// or empty books for rows that write. The clean-up for a server database keeps a pointer to this
// object, so the object must outlive the clean-up list.
class Books {
public:
    Books(QString folder, db::ServerAddress server, std::string work)
        : folder_(std::move(folder)), server_(std::move(server)), work_(std::move(work))
    {
    }
    // The argument for one run on one backend; `cleanup` undoes what it made.
    std::string place(const std::string &token, bool onServer, std::vector<std::function<void()>> &cleanup)
    {
        // These are the shared books themselves and nothing is cleaned up after them. A row that
        // writes must ask for "{copy}", or the runs after it would measure changed books.
        if (token == "{books}")
            return onServer ? (kServerPrefix + keywordsOf(server_)).toStdString() : folder_.toStdString();
        if (token == "{keywords}")
            return keywordsOf(server_).toStdString();
        const bool fresh = token == "{fresh}";
        if (!onServer) {
            // Held by a shared pointer because std::function needs something it can copy, which a
            // QTemporaryDir is not. Qt replaces the XXXXXX, so runs do not meet in one folder.
            auto dir = std::make_shared<QTemporaryDir>(QString::fromStdString(work_ + "/run-XXXXXX"));
            if (!fresh) {
                const QDir books(folder_);
                for (const QString &name : books.entryList(QDir::Files))
                    QFile::copy(books.filePath(name), QDir(dir->path()).filePath(name));
            }
            // Calling this does nothing; it is there to own the folder, which is deleted when the
            // caller's list of clean-ups goes out of scope.
            cleanup.push_back([dir] {});
            return dir->path().toStdString();
        }
        // A database of its own: a copy made by the server from the books' database, or an empty one.
        static int serial = 0;
        db::ServerAddress run = server_;
        // The process id keeps two benches on one server apart, the serial number the runs of this
        // one.
        run.database = QStringLiteral("orl_bench_run_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        // PostgreSQL refuses to copy a template while another session is connected to it, so no
        // connection to the books' database may be open at this point. The copy is made by the
        // server from its own files, with no rows sent to this process.
        admin(QStringLiteral("CREATE DATABASE %1%2").arg(run.database, fresh ? QString() : QStringLiteral(" TEMPLATE ") + server_.database));
        // FORCE ends sessions still connected, such as one left by a child that failed; without it
        // the DROP would be refused. The name is captured by value because `run` is gone by the
        // time this is called.
        cleanup.push_back([this, name = run.database] { admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)); });
        return (kServerPrefix + keywordsOf(run)).toStdString();
    }

private:
    // Connects to the "postgres" database, since a database cannot be dropped from within and a
    // template must have no other session. The statement runs outside a transaction, as PostgreSQL
    // requires for CREATE DATABASE and DROP DATABASE.
    void admin(const QString &sql)
    {
        db::ServerAddress a = server_;
        a.database = QStringLiteral("postgres");
        db::Connection cn(QStringLiteral("orl-bench-admin"));
        cn.openServer(a);
        QSqlQuery q(cn.database());
        rawExec(q, sql);
    }
    QString folder_;
    db::ServerAddress server_;
    std::string work_;
};

// The final form of the books a first start makes, as one script a bare
// program would send: new books made once by the program, dumped with their
// rows as INSERTs. psql's own commands (a restricted dump's \\restrict) are
// not SQL and are left out.
std::string newBooksScript(Books &books, const std::string &self, const std::string &work)
{
    std::vector<std::function<void()>> cleanup;
    const std::string where = books.place("{fresh}", true, cleanup);
    // Runs one program to its end, for ten minutes at most. The clean-ups are plain functions that
    // nothing calls by itself, so a failure must drop the new database here before it throws.
    auto run = [&](const std::string &program, const QStringList &args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QString::fromStdString(program), args);
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            for (auto &c : cleanup)
                c();
            fail(QStringLiteral("%1 %2 failed").arg(QString::fromStdString(program), args.join(u' ')));
        }
    };
    const QString keywords = QString::fromStdString(where).mid(kServerPrefix.size());
    const QString dumped = QString::fromStdString(work + "/new-books.dump.sql");
    run(self, {QStringLiteral("new-books"), QString::fromStdString(where)});
    // The script has to load under whichever role a run uses, hence no owners and no grants. Rows
    // go as INSERTs because pg_dump's usual COPY blocks carry data that is not SQL and could not
    // be sent as one script.
    run(serverToolPath("pg_dump"), {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--inserts"),
                                    QStringLiteral("--rows-per-insert=1000"), QStringLiteral("-d"), keywords,
                                    QStringLiteral("-f"), dumped});
    for (auto &c : cleanup)
        c();
    QFile in(dumped);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no dump at ") + dumped);
    QByteArray script;
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        if (line.startsWith('\\'))
            continue;
        // A view's NULLIF of two CI texts finds the CI type's equality by
        // the search path: with none, it would read back as text's.
        if (line.startsWith("SELECT pg_catalog.set_config('search_path', '', false);"))
            line = "SELECT pg_catalog.set_config('search_path', 'public', false);\n";
        script += line;
    }
    in.close();
    QFile::remove(dumped);
    const std::string out = work + "/new-books.sql";
    QFile file(QString::fromStdString(out));
    // A short write counts as a failure too: a cut-off script would load fewer books and look
    // fast.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
        fail(QStringLiteral("cannot write ") + file.fileName());
    return out;
}

// Failures while the books are copied or the rows prepared are thrown; one during a measured child
// is printed in its row, and the table goes on. The result is therefore 0 whenever the table was
// printed to its end.
int serverTable(const QString &folderIn, int runs, const QString &only)
{
    const QString folder = QDir(folderIn).absolutePath();
    const db::ServerAddress server = db::ServerAddress::fromKeywords(qEnvironmentVariable("ORL_TEST_PG"));
    if (!server.isSet())
        fail(QStringLiteral("ORL_TEST_PG names no server (run under scripts/pgtest-server)"));
    const std::string work = QDir(folder).absoluteFilePath(QStringLiteral("../bench-work-server")).toStdString();
    QDir().mkpath(QString::fromStdString(work + "/config"));
    QDir().mkpath(QString::fromStdString(work + "/runtime"));
    QFile::setPermissions(QString::fromStdString(work + "/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Child processes inherit this; pointLogInAt uses it to find the bench user's password.
    qputenv("ORL_BENCH_SQLITE_BOOKS", folder.toUtf8());

    QElapsedTimer t;
    t.start();
    copyToServer(folder, server);
    std::printf("The books of %s copied to the server in %.1f s.\n", qPrintable(folder), double(t.elapsed()) / 1000);

    // Counted in the embedded books, for the rows' names. The table's name goes straight into the
    // SQL, so pass fixed names here.
    auto count = [&](const char *table) {
        db::Connection cn(QStringLiteral("orl-bench-count"));
        cn.open(folder);
        return cn.Open(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).Fields(0).toString().toStdString();
    };
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string to20 = logDayOfLine(folder, 20000).toStdString();
    std::vector<Row> rows;
    // "--only A|B" keeps the rows that hold either.
    const QStringList wanted = only.split(u'|', Qt::SkipEmptyParts);
    // The log reports run to the end of 2025 and, when logDayOfLine finds a day, to that earlier
    // day as well.
    std::vector<std::string> ends{std::string("2025-12-31")};
    if (!to20.empty())
        ends.insert(ends.begin(), to20);
    const std::string psql = serverToolPath("psql");
    // -X keeps a personal psqlrc out of the timing. psql knows nothing of the "pg:" prefix, so it
    // gets "{keywords}" and not "{books}".
    auto psqlCsv = [&](const std::string &sql) {
        return std::vector<std::string>{psql, "-X", "-q", "--csv", "-d", "{keywords}", "-c", sql, "-o", work + "/psql.csv"};
    };
    auto bare = [](const char *what, const char *books = "{books}") {
        return std::vector<std::string>{"pg-bare", what, books};
    };
    // Up to two end days in three formats make six rows. The baseline is the same CSV query for
    // all three formats.
    for (const std::string &to : ends)
        for (const char *format : {"csv", "xlsx", "pdf"})
            rows.push_back({"User Logs to " + to + ", " + format, {"report", "{books}", format, "2024-01-01", to, work + "/out." + format},
                            false, false, psqlCsv(serverLogsCsvQuery("2024-01-01", to, kBenchUser)), "psql --csv"});
    rows.push_back({"Recordset " + count("tbUserLogs") + " rows, forward-only", {"recordset", "{books}", "forward"}, true, false,
                    bare("recordset"), "libpq, all rows read"});
    rows.push_back({"Recordset " + count("tbUserLogs") + " rows, client-side", {"recordset", "{books}", "client"}, true, false,
                    bare("recordset"), "libpq, all rows read"});
    rows.push_back({count("VEND") + "-vendor listing, first rows", {"listing", "{books}", "vendors"}, true, false, bare("vendors"),
                    "libpq query"});
    rows.push_back({count("ACCTCODE") + "-account listing, first rows", {"listing", "{books}", "accounts"}, true, false,
                    bare("accounts"), "libpq query"});
    // Books without AP vouchers have nothing to save beside, pay or print, so the rows that need
    // them are left out.
    if (count("AP") != "0") {
        rows.push_back({"One AP voucher saved, median (" + count("AP") + " in the books)", {"apsave", "{copy}", "program"}, true,
                        false, bare("apsave", "{copy}"), "libpq INSERTs, 1 transaction"});
        rows.push_back({"One check voucher paying 3 AP vouchers saved, median (" + count("CDB") + " in the books)",
                        {"cvsave", "{copy}", "program"}, true, false, bare("cvsave", "{copy}"), "libpq INSERTs, 1 transaction"});
        rows.push_back({"Closing December of every book (" + count("GL") + " GL rows)", {"closing", "{copy}", "program"}, true,
                        false, bare("closing", "{copy}"), "libpq INSERT ... SELECT"});
        rows.push_back({"Financial-report preparation of December", {"prepare", "{copy}", "program"}, true, false,
                        bare("prepare", "{copy}"), "libpq GROUP BY"});
        rows.push_back({"December's AP register, PDF", {"register", "{books}", "ReportAPVRegister.rpt", work + "/ap.pdf"}, false,
                        false, psqlCsv(serverApRegisterQuery()), "psql --csv"});
        rows.push_back({"December's check register, PDF", {"register", "{books}", "ChkRegisterDate.rpt", work + "/checks.pdf"},
                        false, false, psqlCsv(serverCheckRegisterQuery()), "psql --csv"});
        rows.push_back({"AP book window opened, peak memory", {"window", "{copy}", "ap"}, true, true});
        rows.push_back({"Cash Disbursement Book window opened, peak memory", {"window", "{copy}", "cdb"}, true, true});
        rows.push_back({"Vouchers to pay, supplier with most open", {"topay", "{books}", "program"}, true, false, bare("topay"),
                        "libpq query"});
        rows.push_back({"200 checks by number and bank among " + count("CDB"), {"checks", "{books}", "program"}, true, false,
                        bare("checks"), "libpq prepared queries"});
    }
    // A bare start logs in (the stored hash checked), reads the user's rights,
    // SYS and the settings, writes the log-in line and paints a main window;
    // a bare first start sends the new books' dumped form as one script and
    // makes the first user (two hashes) before that start.
    rows.push_back({"Start to main window", {"start", "{copy}"}, false, false, bare("start", "{copy}"),
                    "libpq log-in and settings, a window"});
    Books books(folder, server, work);
    // Making and dumping new books takes a while, so it is done only when that row will be shown.
    // The text tested here must stay the same as the row's name below, or --only would choose
    // differently in the two places.
    const bool firstStart = wanted.isEmpty() || std::any_of(wanted.begin(), wanted.end(), [](const QString &w) {
        return QStringLiteral("First start on empty books").contains(w, Qt::CaseInsensitive);
    });
    if (firstStart)
        rows.push_back({"First start on empty books", {"start", "{fresh}"}, false, false,
                        {"pg-bare", "first-start", "{fresh}", newBooksScript(books, self, work)},
                        "libpq dumped books as 1 script, first user, log-in, a window"});
    std::printf("\nThe program on the embedded books and on a PostgreSQL server on this machine, the same rows in both; "
                "%d runs each.\nTimes: medians (min-max); \"section\" rows time the measured part inside the process, "
                "the others the whole process.\n\n",
                runs);
    std::printf("%-56s | %-22s | %-22s | %-22s | %-58s | %-8s | %s\n", "what", "SQLite", "server", "bare server",
                "the bare server is", "/ SQLite", "/ bare server");
    std::printf("%s\n", std::string(219, '-').c_str());
    for (const Row &r : rows) {
        const QString what = QString::fromStdString(r.what);
        if (!wanted.isEmpty() &&
            std::none_of(wanted.begin(), wanted.end(), [&](const QString &w) { return what.contains(w, Qt::CaseInsensitive); }))
            continue;
        // Each run: the embedded books, the server, the bare server.
        std::vector<double> figures[3], p99[3];
        // Set by the first child that fails. It ends the runs of this row and is printed in place
        // of the figures.
        std::string failed;
        const int shapes = r.bare.empty() ? 2 : 3;
        for (int i = 0; i < runs && failed.empty(); ++i) {
            // The backends take turns within a run, so a slow spell of the machine touches the
            // columns alike instead of falling on one.
            for (int backend = 0; backend < shapes; ++backend) {
                // A list for this one run: the next gets a new copy, so saves do not pile up from
                // run to run.
                std::vector<std::function<void()>> cleanup;
                const std::vector<std::string> &args = backend == 2 ? r.bare : r.args;
                std::vector<std::string> argv;
                if (args.front().front() != '/')
                    argv.push_back(self);
                // A leading "{" marks a token to be placed; the other arguments pass as they are.
                // Backend 1 and the bare backend 2 both get the server's books.
                for (const std::string &a : args)
                    argv.push_back(a.front() == '{' ? books.place(a, backend != 0, cleanup) : a);
                try {
                    const Sample s = runChild(argv, r.section, work);
                    figures[backend].push_back(r.memory ? double(s.rssKiB) : s.ms);
                    // A negative value means that the child reported no percentile.
                    if (s.p99 >= 0)
                        p99[backend].push_back(s.p99);
                } catch (const std::exception &e) {
                    failed = std::string(backend == 2 ? "bare server " : backend ? "server " : "SQLite ") + e.what();
                }
                // Comes before the test for failure, so the database of a failed run is dropped as
                // well.
                for (auto &c : cleanup)
                    c();
                if (!failed.empty())
                    break;
            }
        }
        const std::string label = r.what + (r.section && !r.memory ? " section" : "");
        if (!failed.empty()) {
            std::printf("%-56s | %s\n", label.c_str(), failed.c_str());
            continue;
        }
        const double scale = r.memory ? 1024 : 1;
        const char *unit = r.memory ? "MiB" : "ms";
        // `v` points at three lists: embedded, server, bare. Both ratios have the server's median
        // on top, so 30 ms embedded and 120 ms on the server print 4.00x. The floor of 0.001 keeps
        // a median of 0 from dividing by zero.
        auto line = [&](const std::string &name, const std::vector<double> *v, double s, const char *u) {
            char againstBare[32] = "";
            if (!v[2].empty())
                std::snprintf(againstBare, sizeof againstBare, "%.2fx", median(v[1]) / std::max(median(v[2]), 0.001));
            std::printf("%-56s | %-22s | %-22s | %-22s | %-58s | %7.2fx | %s\n", name.c_str(), spread(v[0], s, u).c_str(),
                        spread(v[1], s, u).c_str(), v[2].empty() ? "" : spread(v[2], s, u).c_str(),
                        v[2].empty() ? "" : r.bareName.c_str(), median(v[1]) / std::max(median(v[0]), 0.001), againstBare);
        };
        line(label, figures, scale, unit);
        if (!p99[0].empty() && !p99[1].empty())
            line("  99th percentile of the same", p99, 1, "ms");
        // Shows each finished row at once, even when the output goes to a pipe or a file.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

void openBooks(db::Connection &cn, const QString &where)
{
    if (const std::optional<db::ServerAddress> server = serverOf(where))
        cn.openServer(*server);
    else
        cn.open(where);
}

// `password` comes in with the caller's value and is replaced in one case alone: the books are on
// a server, and the folder they were copied from is named and has its password file. The copied
// rows hold that folder's users, so its password is the one that fits.
void pointLogInAt(const QString &where, QString &password)
{
    const std::optional<db::ServerAddress> server = serverOf(where);
    if (!server) {
        login::clsCurrentUser::useDataFolder(where);
        return;
    }
    login::clsCurrentUser::useServer(*server);
    const QString copiedFrom = qEnvironmentVariable("ORL_BENCH_SQLITE_BOOKS");
    if (!copiedFrom.isEmpty() && QFile::exists(QDir(copiedFrom).filePath(QString::fromLatin1(kPasswordFile))))
        password = benchPassword(copiedFrom);
}

// Returns false for other modes and for too few arguments, before anything is set up, so the
// caller can try the next group of modes. The folder is args[2], after the program and the mode.
bool runServerBenchMode(const QString &mode, const QStringList &args, int &status)
{
    if (mode != u"server-table" || args.size() < 3)
        return false;
    orl::registerServer();
    // indexOf gives -1 for an option that is absent, which selects the defaults: 5 runs, and no
    // filter.
    const int runsAt = args.indexOf(QStringLiteral("--runs")), onlyAt = args.indexOf(QStringLiteral("--only"));
    status = serverTable(args[2], runsAt > 0 ? args.value(runsAt + 1).toInt() : 5, onlyAt > 0 ? args.value(onlyAt + 1) : QString());
    return true;
}

} // namespace orl::bench
