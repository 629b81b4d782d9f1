// How the server backend runs a statement: prepared once per text and kept,
// its values sent as text and given a type where the server cannot tell
// one, run again once what it failed on is mended (a value's type, a blank
// where a number is read, a serialization race lost), inside a save under a
// savepoint of its own, and queries sent ahead in libpq's pipeline.
#include "platform/base/AppError.h"
#include "platform/db/CallText.h"
#include "platform/db/ConnectionParts.h"
#include "platform/db/server/ServerBackend.h"
#include "platform/db/Log.h"
#include "platform/db/RecordsetStore.h"
#include "platform/db/Registry.h"
#include "platform/db/SqlDialect.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <libpq-fe.h>
#include <optional>
#include <vector>

namespace orl::db {
namespace {
bool isSerializationFailure(const QSqlError &e)
{
    return e.nativeErrorCode() == u"40001" || e.nativeErrorCode() == u"40P01";
}

// What a bound value is to the server, as SQLite's affinity would take it.
enum class ServerValue { Null, Integer, Real, Bytes, Text };

ServerValue serverValueOf(const QVariant &bindable)
{
    if (!bindable.isValid() || bindable.isNull())
        return ServerValue::Null;
    switch (bindable.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ServerValue::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ServerValue::Real;
    case QMetaType::QByteArray:
        return ServerValue::Bytes;
    default:
        return ServerValue::Text;
    }
}

// A value as the server's driver is handed it: as text, which the server
// reads as the type the statement needs (a bigint, a text, a citext), as
// SQLite's affinity reads it.
QVariant serverBindable(const QVariant &raw)
{
    const QVariant v = toBindable(raw);
    switch (serverValueOf(v)) {
    case ServerValue::Null:
        return QVariant(QMetaType::fromType<QString>());
    case ServerValue::Integer:
        return QString::number(v.toLongLong());
    case ServerValue::Real:
        return QString::number(v.toDouble(), 'g', 17);
    case ServerValue::Bytes:
    case ServerValue::Text:
        break;
    }
    return v;
}

// The server's type of a bound value, as SQLite's affinity would take it.
QString serverTypeOf(const QVariant &raw)
{
    // By ServerValue: Null, Integer, Real, Bytes, Text.
    static const QString types[] = {QStringLiteral("text"), QStringLiteral("bigint"), QStringLiteral("double precision"),
                                    QStringLiteral("bytea"), QStringLiteral("text")};
    return types[int(serverValueOf(toBindable(raw)))];
}

// The statement with each mark ("?", counted as the driver counts them:
// outside quotes) replaced by what `mark` gives for its 0-based place.
template <typename F>
QString rewriteMarks(const QString &sql, F &&mark)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar closing;
    int place = 0;
    for (const QChar c : sql) {
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            out += c;
        } else if (c == u'?') {
            out += mark(place++);
        } else {
            if (c == u'\'' || c == u'"' || c == u'`')
                closing = c;
            out += c;
        }
    }
    return out;
}

// The statement with the values at `places` (0-based, in the order of the
// marks) cast to their bound types.
QString withTypedParameters(const QString &sql, const QList<int> &places, const Params &params)
{
    if (places.isEmpty())
        return sql;
    return rewriteMarks(sql, [&](int place) {
        return places.contains(place) && place < params.size()
                   ? QStringLiteral("CAST(? AS %1)").arg(serverTypeOf(params[place]))
                   : QStringLiteral("?");
    });
}

// The value the server could not give a type to, from its message
// ("could not determine data type of parameter $3"): 0-based, or -1.
int untypedParameter(const QSqlError &e)
{
    if (e.nativeErrorCode() != u"42P18")
        return -1;
    static const QRegularExpression place(QStringLiteral("parameter \\$([0-9]+)"));
    const auto m = place.match(e.databaseText());
    return m.hasMatch() ? m.captured(1).toInt() - 1 : -1;
}

// Values the server met as of unknown type where an operator or a function
// had to choose ("operator is not unique: unknown || unknown"), or took as
// text where a number was wanted (a value in a WITH table: "column is of type
// bigint but expression is of type text").
bool mistypedValues(const QSqlError &e)
{
    const QString state = e.nativeErrorCode();
    return state == u"42725" || state == u"42883" || state == u"42804" || state == u"42P18";
}

// The marks of a statement as the server numbers them ("?" -> "$1", ...),
// counted as the driver counts them.
QString numberedMarks(const QString &sql)
{
    return rewriteMarks(sql, [](int place) { return QStringLiteral("$%1").arg(place + 1); });
}

bool isBlankText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

bool isNumberType(const QString &type)
{
    static const QStringList numbers{QStringLiteral("bigint"), QStringLiteral("integer"), QStringLiteral("smallint"),
                                     QStringLiteral("numeric"), QStringLiteral("double precision"),
                                     QStringLiteral("real")};
    return numbers.contains(type);
}

// A blank text where the server reads a number ("invalid input syntax for
// type bigint: """).
bool blankReadAsNumber(const QSqlError &e)
{
    static const QRegularExpression message(
        QStringLiteral("invalid input syntax for type (bigint|integer|smallint|numeric|double precision|real): \" *\""));
    return e.nativeErrorCode() == u"22P02" && message.match(e.databaseText()).hasMatch();
}

// The values as the server reads them in the statement: a blank text where
// it reads a number is no number, Null as SQLite's readers take an empty
// text in a number column (a sum passes over it, a value reads as none), or
// zero where the column takes no Null (every place with `zero`, else the
// places in `zeroAt`).
Params blankNumbers(const Params &params, const QStringList &types, bool zero, const QList<int> &zeroAt = {})
{
    Params out = params;
    for (int i = 0; i < out.size() && i < types.size(); ++i)
        if (isNumberType(types[i]) && isBlankText(out[i]))
            out[i] = zero || zeroAt.contains(i) ? QVariant::fromValue<qint64>(0) : QVariant();
    return out;
}

// The places of the blanks read as numbers in these values.
QList<int> blankNumberPlaces(const Params &params, const QStringList &types)
{
    QList<int> places;
    for (int i = 0; i < params.size() && i < types.size(); ++i)
        if (isNumberType(types[i]) && isBlankText(params[i]))
            places << i;
    return places;
}

// Every value as its text (or Null), which the server reads as the type the
// statement needs, as SQLite's affinity reads it.
void serverTexts(const Params &bound, std::vector<QByteArray> &texts, std::vector<bool> &nulls)
{
    texts.assign(size_t(bound.size()), QByteArray());
    nulls.assign(size_t(bound.size()), true);
    for (qsizetype i = 0; i < bound.size(); ++i) {
        const QVariant v = serverBindable(bound[i]);
        if (!v.isValid() || v.isNull())
            continue;
        texts[size_t(i)] = v.typeId() == QMetaType::QByteArray ? "\\x" + v.toByteArray().toHex() : v.toString().toUtf8();
        nulls[size_t(i)] = false;
    }
}

// In pipeline mode: one statement's results, the first kept.
detail::ServerResult firstResult(pg_conn *conn)
{
    detail::ServerResult first;
    while (PGresult *r = PQgetResult(conn)) {
        if (!first)
            first.reset(r);
        else
            PQclear(r);
    }
    return first;
}

// In pipeline mode: what is left up to the sync's own result (after a
// failure to send, whatever came).
void readToSync(pg_conn *conn)
{
    for (int nulls = 0; nulls < 2;) {
        PGresult *r = PQgetResult(conn);
        if (!r) {
            ++nulls;
            continue;
        }
        nulls = 0;
        const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (end)
            break;
    }
}

std::vector<const char *> valuePointers(const std::vector<QByteArray> &texts, const std::vector<bool> &nulls)
{
    std::vector<const char *> values(texts.size(), nullptr);
    for (size_t i = 0; i < texts.size(); ++i)
        if (!nulls[i])
            values[i] = texts[i].constData();
    return values;
}
} // namespace

// The writes queued, each as serverRun would run it first (its kept
// statement, prepared with it when new; its values typed as known), under a
// savepoint of their own: one that fails undoes them all, and they are run
// again one at a time.
struct server::ServerBooks::QueuedBatch {
    struct Item {
        QString text;
        QByteArray name;
        int params = 0;
        bool preparing = false;
    };
    std::vector<Item> items;
    bool sent = true;
};

void server::ServerBooks::queue(const QString &sql, const Params &params)
{
    queued_.push_back({sql, params});
}

void server::ServerBooks::settle()
{
    // What is run through the driver comes after the writes queued before it.
    if (!queued_.empty())
        if (const auto failed = execAfterQueued(QString()))
            cn_.raiseStatement(*failed, QString());
    settleStream();
}

// The types the server gives the values of a statement, asked of a
// statement prepared for that alone.
QStringList server::ServerBooks::serverParameterTypes(const QString &sql)
{
    QStringList types;
    QSqlQuery q(cn_.driverDatabase());
    if (cn_.depth_ > 0)
        serverExec(QStringLiteral("SAVEPOINT orl_probe"));
    if (q.exec(QStringLiteral("PREPARE orl_probe AS ") + numberedMarks(sql))) {
        if (q.exec(QStringLiteral("SELECT unnest(parameter_types)::text FROM pg_prepared_statements "
                                  "WHERE name = 'orl_probe'")))
            while (q.next())
                types << q.value(0).toString();
        q.exec(QStringLiteral("DEALLOCATE orl_probe"));
    }
    q.finish();
    if (cn_.depth_ > 0) {
        serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT orl_probe"));
        serverExec(QStringLiteral("RELEASE SAVEPOINT orl_probe"));
    }
    return types;
}

void server::ServerBooks::rememberZeroedBlanks(const QString &sql, const QList<int> &places)
{
    QList<int> &known = zeroedBlanks_[sql];
    for (const int place : places)
        if (!known.contains(place))
            known << place;
}

// What one run of a statement on the server came to.
struct server::ServerBooks::ServerTry {
    detail::ServerResult res;   // its result, when it ran
    QSqlError error;            // why not, when it did not
    bool prepared = true;       // it was prepared, now or before
    bool ok = false;
    bool savepoint = false;     // its savepoint is to be rolled back
    bool again = false;         // not run: the writes queued before it failed and were run again
};

// What a statement that failed is run again with: the values given their
// bound types, the server's types of the values, a blank read as zero.
struct server::ServerBooks::ServerRetry {
    QList<int> typed;
    QStringList types;
    bool retried = false;
    bool zeroes = false;
    bool probed = false;
    bool reprepared = false;          // a kept statement failed and was prepared again
    int guesses = 0;                  // the types given without the server naming a place
    std::optional<QSqlError> first;   // the failure as the statement was written
};

// Runs one statement on the server. Inside a transaction it runs under a
// savepoint of its own: a failed statement leaves the transaction usable, as
// on SQLite, for its owner to go on or roll back. Outside one, a statement
// that lost a serialization race is run once more. A value where the server
// cannot tell its type (in the select list, "? IS NULL", "CASE WHEN ?") is
// given the type of what is bound to it; elsewhere the server's own reading
// stands (a value compared to a column takes the column's type, as SQLite's
// affinity does).
detail::ServerResult server::ServerBooks::run(const QString &sql, const Params &params, bool stream,
                                           ServerStatement **used)
{
    if (!sentAhead_.empty() && !stream && cn_.depth_ == 0)
        if (detail::ServerResult res = takeSentAhead(sql, params, used))
            return res;
    settleStream();
    const bool guard = cn_.depth_ > 0;
    stream = stream && !guard;
    ServerRetry retry;
    retry.typed = typedParameters_.value(sql);
    // Known once a blank text met a number in this statement.
    auto known = serverParameterTypes_.constFind(sql);
    retry.types = known == serverParameterTypes_.constEnd() ? QStringList() : known.value();
    retry.probed = !retry.types.isEmpty();
    const QList<int> zeroAt = zeroedBlanks_.value(sql);
    auto &kept = kept_;
    for (;;) {
        const QString text = withTypedParameters(sql, retry.typed, params);
        auto it = kept.find(text);
        // Another number of values is a statement of its own.
        if (it != kept.end() && it->second.params != params.size()) {
            if (!guard)
                detail::ServerResult(PQexec(pg_, ("DEALLOCATE " + it->second.name).constData()));
            kept.erase(it);
            it = kept.end();
        }
        const bool reused = it != kept.end();
        if (!reused && !guard && int(kept.size()) >= kMostKept)
            forgetServerStatements();
        const QByteArray name = reused ? it->second.name : "orl_" + QByteArray::number(++statementSerial_);
        const QByteArray statementText = reused ? QByteArray() : numberedMarks(text).toUtf8();
        const Params bound = retry.types.isEmpty() ? params : blankNumbers(params, retry.types, retry.zeroes, zeroAt);
        std::vector<QByteArray> texts;
        std::vector<bool> nulls;
        serverTexts(bound, texts, nulls);
        const std::vector<const char *> values = valuePointers(texts, nulls);
        ServerTry t = stream             ? streamTry(name, statementText, reused, values)
                      : reused && !guard ? preparedTry(name, values)
                                         : pipelineTry(name, statementText, reused, guard, values, sql);
        if (!reused && t.prepared) {
            ServerStatement st;
            st.name = name;
            st.params = int(values.size());
            it = kept.emplace(text, std::move(st)).first;
        }
        if (t.ok) {
            if (!retry.typed.isEmpty())
                typedParameters_.insert(sql, retry.typed);
            if (!retry.types.isEmpty())
                serverParameterTypes_.insert(sql, retry.types);
            if (retry.zeroes)
                rememberZeroedBlanks(sql, blankNumberPlaces(params, retry.types));
            if (used)
                *used = &it->second;
            return std::move(t.res);
        }
        if (t.again)
            continue;
        t.res.reset();
        // A kept statement can fail where a new one would not: a table it
        // reads changed its columns since (0A000), or the session lost it
        // (26000). The failed run changed nothing; it is prepared again.
        const QString state = t.error.nativeErrorCode();
        const bool stale = reused && (state == u"0A000" || state == u"26000");
        QByteArray staleName;
        if (stale) {
            if (state == u"0A000")
                staleName = it->second.name;
            kept.erase(it);
        }
        if (t.savepoint)
            serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT orl_statement; RELEASE SAVEPOINT orl_statement"));
        if (!staleName.isEmpty())
            detail::ServerResult(PQexec(pg_, ("DEALLOCATE " + staleName).constData()));
        if (stale && !retry.reprepared) {
            retry.reprepared = true;
            continue;
        }
        if (mendable(retry, t, sql, params, guard))
            continue;
        cn_.raiseStatement(retry.first && !t.prepared ? *retry.first : t.error, sql);
    }
}

// Outside a save: prepared first if new, then its rows one at a time.
server::ServerBooks::ServerTry server::ServerBooks::streamTry(const QByteArray &name, const QByteArray &statementText, bool reused,
                                                  const std::vector<const char *> &values)
{
    ServerTry t;
    const int nValues = int(values.size());
    if (!reused) {
        const detail::ServerResult p(PQprepare(pg_, name.constData(), statementText.constData(), nValues, nullptr));
        t.prepared = PQresultStatus(p.get()) == PGRES_COMMAND_OK;
        if (!t.prepared)
            t.error = detail::serverError(pg_, p.get(), "Unable to prepare statement");
    }
    if (t.prepared && !PQsendQueryPrepared(pg_, name.constData(), nValues, values.data(), nullptr, nullptr, 0)) {
        t.error = detail::serverError(pg_, nullptr, "Unable to send query");
    } else if (t.prepared) {
        PQsetSingleRowMode(pg_);
        t.res.reset(PQgetResult(pg_));
        const ExecStatusType status = t.res ? PQresultStatus(t.res.get()) : PGRES_FATAL_ERROR;
        t.ok = status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
        if (!t.ok)
            t.error = detail::serverError(pg_, t.res.get(), "Unable to create query");
        // The rest of the rows are the cursor's to read.
        if (status != PGRES_SINGLE_TUPLE)
            while (PGresult *rest = PQgetResult(pg_))
                PQclear(rest);
    }
    return t;
}

// A statement kept prepared, outside a save: one round trip.
server::ServerBooks::ServerTry server::ServerBooks::preparedTry(const QByteArray &name, const std::vector<const char *> &values)
{
    ServerTry t;
    t.res.reset(PQexecPrepared(pg_, name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(t.res.get());
    t.ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    if (!t.ok)
        t.error = detail::serverError(pg_, t.res.get(), "Unable to create query");
    return t;
}

// One round trip for what the statement needs around it: inside a save its
// own savepoint (a failed statement leaves the save usable, as on SQLite,
// for its owner to go on or roll back), its preparing when new, the run, and
// the savepoint's release.
server::ServerBooks::ServerTry server::ServerBooks::pipelineTry(const QByteArray &name, const QByteArray &statementText,
                                                    bool reused, bool guard, const std::vector<const char *> &values,
                                                    const QString &sql)
{
    ServerTry t;
    const int nValues = int(values.size());
    PQenterPipelineMode(pg_);
    std::optional<QueuedBatch> batch;
    if (!queued_.empty())
        batch = sendQueued();
    int sent = 0;
    if (guard && PQsendQueryParams(pg_, "SAVEPOINT orl_statement", 0, nullptr, nullptr, nullptr, nullptr, 0))
        ++sent;
    if (!reused && PQsendPrepare(pg_, name.constData(), statementText.constData(), nValues, nullptr))
        ++sent;
    if (PQsendQueryPrepared(pg_, name.constData(), nValues, values.data(), nullptr, nullptr, 0))
        ++sent;
    if (guard && PQsendQueryParams(pg_, "RELEASE SAVEPOINT orl_statement", 0, nullptr, nullptr, nullptr, nullptr, 0))
        ++sent;
    const int wanted = (guard ? 3 : 1) + (reused ? 0 : 1);
    std::vector<detail::ServerResult> results;
    const bool synced = PQpipelineSync(pg_) == 1;
    QueuedOutcome queued{true, false};
    if (batch)
        queued = synced ? readQueued(*batch) : QueuedOutcome{};
    if (queued.ok && sent == wanted && synced) {
        for (int c = 0; c < wanted; ++c)
            results.push_back(firstResult(pg_));
    }
    if (synced)
        readToSync(pg_);
    PQexitPipelineMode(pg_);
    if (batch && !queued.ok) {
        redoQueued(queued.savepointHeld);
        t.prepared = false;
        t.again = true;
        return t;
    }
    queued_.clear();
    auto succeeded = [](const detail::ServerResult &r) {
        const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    };
    if (int(results.size()) != wanted)
        cn_.raiseStatement(detail::serverError(pg_, nullptr, "Unable to send query"), sql);
    int at = 0;
    if (guard && !succeeded(results[size_t(at++)]))
        cn_.raiseStatement(detail::serverError(pg_, results[0].get(), "Unable to create query"),
                       QStringLiteral("SAVEPOINT orl_statement"));
    if (!reused) {
        t.prepared = succeeded(results[size_t(at)]);
        if (!t.prepared)
            t.error = detail::serverError(pg_, results[size_t(at)].get(), "Unable to prepare statement");
        ++at;
    }
    if (t.prepared) {
        t.ok = succeeded(results[size_t(at)]);
        if (t.ok)
            t.res = std::move(results[size_t(at)]);
        else
            t.error = detail::serverError(pg_, results[size_t(at)].get(), "Unable to create query");
    }
    ++at;
    if (t.ok && guard && !succeeded(results[size_t(at)]))
        cn_.raiseStatement(detail::serverError(pg_, results[size_t(at)].get(), "Unable to create query"),
                       QStringLiteral("RELEASE SAVEPOINT orl_statement"));
    t.savepoint = guard && !t.ok;
    return t;
}

// Whether the failure is one the statement is run again for, with what
// mends it in `retry`.
bool server::ServerBooks::mendable(ServerRetry &retry, const ServerTry &t, const QString &sql, const Params &params,
                                bool guard)
{
    const QSqlError &e = t.error;
    if (!t.prepared) {
        // Nothing ran: the statement is prepared again with the values'
        // types, one place at a time as the server names them; when it
        // names none, first every value that is not a text (the server
        // takes an untyped value for a text), then every value.
        const int place = untypedParameter(e);
        if (place >= 0 && place < params.size() && !retry.typed.contains(place)) {
            retry.typed << place;
            return true;
        }
        if (mistypedValues(e) && retry.guesses < 2 && !params.isEmpty()) {
            if (!retry.first)
                retry.first = e;
            QList<int> guess = retry.typed;
            for (int i = 0; i < params.size(); ++i)
                if (!guess.contains(i) && (retry.guesses == 1 || serverTypeOf(params[i]) != u"text"))
                    guess << i;
            ++retry.guesses;
            if (guess.size() > retry.typed.size()) {
                retry.typed = guess;
                return true;
            }
            if (retry.guesses == 1) {
                retry.typed = guess;
                for (int i = 0; i < params.size(); ++i)
                    if (!retry.typed.contains(i))
                        retry.typed << i;
                ++retry.guesses;
                if (retry.typed.size() > guess.size())
                    return true;
            }
        }
    }
    if (t.prepared && !retry.probed && blankReadAsNumber(e)) {
        retry.probed = true;
        retry.types = serverParameterTypes(withTypedParameters(sql, retry.typed, params));
        if (!retry.types.isEmpty())
            return true;
    }
    // A column that takes no Null reads the blank as zero.
    if (t.prepared && !retry.zeroes && !retry.types.isEmpty() && e.nativeErrorCode() == u"23502" &&
        blankNumbers(params, retry.types, false) != params) {
        retry.zeroes = true;
        return true;
    }
    if (!guard && !retry.retried && isSerializationFailure(e)) {
        retry.retried = true;
        qCInfo(orlDbLog) << "a statement lost a serialization race; running it once more";
        return true;
    }
    return false;
}

server::ServerBooks::QueuedBatch server::ServerBooks::sendQueued()
{
    QueuedBatch batch;
    auto &kept = kept_;
    batch.sent = PQsendQueryParams(pg_, "SAVEPOINT orl_queued", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    for (const QueuedWrite &w : queued_) {
        QueuedBatch::Item item;
        item.text = withTypedParameters(w.sql, typedParameters_.value(w.sql), w.params);
        item.params = int(w.params.size());
        if (const auto it = kept.find(item.text); it != kept.end() && it->second.params == item.params)
            item.name = it->second.name;
        for (const QueuedBatch::Item &before : batch.items)
            if (item.name.isEmpty() && before.preparing && before.text == item.text && before.params == item.params)
                item.name = before.name;
        if (item.name.isEmpty()) {
            item.name = "orl_" + QByteArray::number(++statementSerial_);
            item.preparing = true;
        }
        const auto types = serverParameterTypes_.constFind(w.sql);
        std::vector<QByteArray> texts;
        std::vector<bool> nulls;
        serverTexts(types == serverParameterTypes_.constEnd()
                        ? w.params
                        : blankNumbers(w.params, types.value(), false, zeroedBlanks_.value(w.sql)),
                    texts, nulls);
        const std::vector<const char *> values = valuePointers(texts, nulls);
        if (item.preparing)
            batch.sent = PQsendPrepare(pg_, item.name.constData(), numberedMarks(item.text).toUtf8().constData(),
                                       item.params, nullptr) == 1 && batch.sent;
        batch.sent = PQsendQueryPrepared(pg_, item.name.constData(), item.params, values.data(), nullptr, nullptr, 0) == 1 &&
                     batch.sent;
        batch.items.push_back(std::move(item));
    }
    batch.sent = PQsendQueryParams(pg_, "RELEASE SAVEPOINT orl_queued", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
                 batch.sent;
    return batch;
}

server::ServerBooks::QueuedOutcome server::ServerBooks::readQueued(const QueuedBatch &batch)
{
    if (!batch.sent)
        return {};
    auto succeeded = [](const detail::ServerResult &r) {
        const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    };
    QueuedOutcome out;
    const bool savepoint = succeeded(firstResult(pg_));
    bool ran = savepoint;
    for (const QueuedBatch::Item &item : batch.items) {
        // A statement prepared is the session's, kept whatever came after.
        if (item.preparing) {
            if (succeeded(firstResult(pg_))) {
                ServerStatement st;
                st.name = item.name;
                st.params = item.params;
                kept_.insert_or_assign(item.text, std::move(st));
            } else {
                ran = false;
            }
        }
        ran = succeeded(firstResult(pg_)) && ran;
    }
    const bool released = succeeded(firstResult(pg_));
    out.ok = ran && released;
    out.savepointHeld = savepoint && !released;
    return out;
}

void server::ServerBooks::redoQueued(bool savepointHeld)
{
    const std::vector<QueuedWrite> writes = std::move(queued_);
    queued_.clear();
    if (savepointHeld)
        serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT orl_queued; RELEASE SAVEPOINT orl_queued"));
    try {
        for (const QueuedWrite &w : writes)
            run(w.sql, w.params);
    } catch (const AppError &) {
        queuedFailure_ = std::current_exception();
        queuedFailureDepth_ = cn_.depth_;
        queuedError_ = cn_.errors_.empty() ? DbError{} : cn_.errors_.back();
        throw;
    }
}

std::optional<QSqlError> server::ServerBooks::execAfterQueued(const QString &sql)
{
    settleStream();
    const QByteArray command = sql.toUtf8();
    detail::ServerResult res;
    bool ran = false;   // the command went with the writes
    if (!queued_.empty()) {
        PQenterPipelineMode(pg_);
        const QueuedBatch batch = sendQueued();
        const bool sent =
            batch.sent &&
            (sql.isEmpty() || PQsendQueryParams(pg_, command.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1);
        const bool synced = PQpipelineSync(pg_) == 1;
        QueuedOutcome out;
        if (sent && synced) {
            out = readQueued(batch);
            if (out.ok && !sql.isEmpty()) {
                res = firstResult(pg_);
                ran = true;
            }
        }
        if (synced)
            readToSync(pg_);
        PQexitPipelineMode(pg_);
        if (!out.ok)
            redoQueued(out.savepointHeld);
        queued_.clear();
    }
    if (sql.isEmpty())
        return std::nullopt;
    if (!ran)
        res.reset(PQexec(pg_, command.constData()));
    const ExecStatusType status = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return std::nullopt;
    return detail::serverError(pg_, res.get(), "Unable to create query");
}

void server::ServerBooks::raiseQueuedFailure()
{
    if (!queuedFailure_)
        return;
    cn_.errors_.push_back(queuedError_);
    std::rethrow_exception(queuedFailure_);
}

void server::ServerBooks::sendAhead(const QString &sql, const Params &params)
{
    if (!pg_)
        return;
    if (cn_.streaming_)
        cn_.streaming_->readAhead();
    // The statement as run() runs it first: the same text, casts and values.
    SentAhead s;
    s.sql = sql;
    s.text = withTypedParameters(s.sql, typedParameters_.value(s.sql), params);
    const auto &kept = kept_;
    if (const auto it = kept.find(s.text); it != kept.end()) {
        if (it->second.params != params.size())
            return;
        s.name = it->second.name;
    } else {
        for (const SentAhead &before : sentAhead_)
            if (before.preparing && before.text == s.text && before.values.size() == size_t(params.size()))
                s.name = before.name;
        if (s.name.isEmpty()) {
            if (int(kept.size()) >= kMostKept)
                return;
            s.name = "orl_" + QByteArray::number(++statementSerial_);
            s.preparing = true;
        }
    }
    const auto types = serverParameterTypes_.constFind(s.sql);
    serverTexts(types == serverParameterTypes_.constEnd() ? params
                                                          : blankNumbers(params, types.value(), false, zeroedBlanks_.value(s.sql)),
                s.values, s.nulls);
    if (sentAhead_.empty() && PQenterPipelineMode(pg_) != 1)
        return;
    // Each with a sync of its own: a failure ends only its own, and the
    // Open that wants it runs it again and reports it as always.
    const std::vector<const char *> values = valuePointers(s.values, s.nulls);
    const int nValues = int(values.size());
    if (s.preparing)
        PQsendPrepare(pg_, s.name.constData(), numberedMarks(s.text).toUtf8().constData(), nValues, nullptr);
    PQsendQueryPrepared(pg_, s.name.constData(), nValues, values.data(), nullptr, nullptr, 0);
    PQpipelineSync(pg_);
    sentAhead_.push_back(std::move(s));
}

detail::ServerResult server::ServerBooks::readSentAhead() const
{
    const SentAhead s = std::move(sentAhead_.front());
    sentAhead_.erase(sentAhead_.begin());
    bool prepared = true;
    if (s.preparing) {
        const detail::ServerResult p = firstResult(pg_);
        prepared = p && PQresultStatus(p.get()) == PGRES_COMMAND_OK;
    }
    detail::ServerResult res = firstResult(pg_);
    const ExecStatusType status = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    readToSync(pg_);
    if (sentAhead_.empty())
        PQexitPipelineMode(pg_);
    if (s.preparing && prepared) {
        ServerStatement st;
        st.name = s.name;
        st.params = int(s.values.size());
        kept_.emplace(s.text, std::move(st));
    }
    if (!prepared || (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK))
        res.reset();
    return res;
}

detail::ServerResult server::ServerBooks::takeSentAhead(const QString &sql, const Params &params, ServerStatement **used)
{
    const QString text = withTypedParameters(sql, typedParameters_.value(sql), params);
    const auto types = serverParameterTypes_.constFind(sql);
    std::vector<QByteArray> values;
    std::vector<bool> nulls;
    serverTexts(types == serverParameterTypes_.constEnd() ? params
                                                          : blankNumbers(params, types.value(), false, zeroedBlanks_.value(sql)),
                values, nulls);
    const auto match = std::find_if(sentAhead_.begin(), sentAhead_.end(), [&](const SentAhead &s) {
        return s.sql == sql && s.text == text && s.values == values && s.nulls == nulls;
    });
    if (match == sentAhead_.end())
        return {};
    for (auto before = match - sentAhead_.begin(); before > 0; --before)
        readSentAhead();
    detail::ServerResult res = readSentAhead();
    const auto it = kept_.find(text);
    if (!res || it == kept_.end())
        return {};
    if (used)
        *used = &it->second;
    return res;
}

} // namespace orl::db
