// What the embedded books know beyond SQLite's own SQL: the CI collation,
// LIKE without regard to case for every letter, string_agg, the server's
// built-ins the statements use, and the program's scalar functions.
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Registry.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <sqlite3.h>
#include <string>

namespace orl::db {

namespace {
QString trimRight(const QString &s)
{
    int n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Text keys compare as on the original server: without regard to case, and
// trailing blanks do not count. The order is that of QString's comparison
// without regard to case; it is worked out on the UTF-8 bytes while both
// keys are plain ASCII, and only the rest of keys that hold other characters
// is decoded (where a letter outside ASCII may fold to an ASCII one).
int collateCi(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    const int n = n1 < n2 ? n1 : n2;
    int i = 0;
    for (; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if ((x | y) & 0x80)
            break;
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return int(x) - int(y);
    }
    if (i == n)   // one is the start of the other
        return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    // The keys agree on plain ASCII up to here, so they agree as text too.
    const QString ra = QString::fromUtf8(reinterpret_cast<const char *>(a + i), n1 - i);
    const QString rb = QString::fromUtf8(reinterpret_cast<const char *>(b + i), n2 - i);
    return ra.compare(rb, Qt::CaseInsensitive);
}

QVariant fromSqlite(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant::fromValue<qint64>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return QVariant();
    }
}

void toSqlite(sqlite3_context *ctx, const QVariant &raw)
{
    const QVariant v = toBindable(raw);
    if (!v.isValid() || v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_result_int64(ctx, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_result_double(ctx, v.toDouble());
        break;
    default: {
        const QByteArray b = v.toString().toUtf8();
        sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    }
}

void callScalar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    auto *b = static_cast<const sqlite::SqliteBooks::BoundFunction *>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args.append(fromSqlite(argv[i]));
    try {
        toSqlite(ctx, (*b->fn)(*b->cn, Args(args)));
    } catch (const AppError &e) {
        // A refusal keeps its kind through the statement's failure.
        const QByteArray m = e.refusal() ? (QByteArray(kRefusalMark) + e.refusalText().toUtf8())
                                         : e.description().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
        // A lock the function's own statement could not get is the whole
        // query's: it fails as busy too.
        if (e.booksBusy())
            sqlite3_result_error_code(ctx, SQLITE_BUSY);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// LIKE without regard to case for every letter, as the server's ILIKE: SQLite's
// own folds ASCII letters only, so "MUÑOZ" would not find "Muñoz". Code points
// of the case-folded texts are compared; % and _ as SQLite has them, and the
// ESCAPE character when one is given.
bool likeMatches(const std::u32string &pattern, const std::u32string &text, char32_t escape)
{
    size_t p = 0, t = 0;
    size_t starP = std::u32string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t c = pattern[p];
            if (c == U'%' && c != escape) {
                starP = ++p;
                starT = t;
                continue;
            }
            if (c == escape && p + 1 < pattern.size()) {
                if (pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if ((c == U'_' && c != escape) || c == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP == std::u32string::npos)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == U'%' && pattern[p] != escape)
        ++p;
    return p == pattern.size();
}

std::u32string folded(sqlite3_value *v)
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    std::u32string out;
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = (static_cast<unsigned char>(bytes[i]) & 0x80) == 0;
    if (ascii) {
        out.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            char c = bytes[i];
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
            out[size_t(i)] = char32_t(c);
        }
        return out;
    }
    const QList<uint> ucs = QString::fromUtf8(bytes, n).toCaseFolded().toUcs4();
    out.assign(ucs.begin(), ucs.end());
    return out;
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    char32_t escape = 0xFFFFFFFF;
    if (argc == 3) {
        const std::u32string e = folded(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatches(folded(argv[0]), folded(argv[1]), escape) ? 1 : 0);
}

// string_agg(text, separator), the aggregate both backends know by this name
// (SQLite only from 3.44).
void stringAggStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto **acc = static_cast<QByteArray **>(sqlite3_aggregate_context(ctx, sizeof(QByteArray *)));
    if (!acc) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const QByteArray value(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    if (!*acc) {
        *acc = new QByteArray(value);
        return;
    }
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL)
        (*acc)->append(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1]));
    (*acc)->append(value);
}

void stringAggFinal(sqlite3_context *ctx)
{
    auto **acc = static_cast<QByteArray **>(sqlite3_aggregate_context(ctx, 0));
    if (!acc || !*acc) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_text(ctx, (*acc)->constData(), int((*acc)->size()), SQLITE_TRANSIENT);
    delete *acc;
    *acc = nullptr;
}

// Server built-ins the statements use.
const ScalarFunction &builtin(const char *name)
{
    static const ScalarFunction getdate = [](Connection &, const Args &) {
        return QVariant(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    };
    static const ScalarFunction newid = [](Connection &, const Args &) {
        return QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    };
    static const ScalarFunction isnumeric = [](Connection &, const Args &a) {
        if (a.isNull(0))
            return QVariant(0);
        const QString t = a.text(0).trimmed();
        bool ok = false;
        t.toDouble(&ok);
        return QVariant(ok && !t.isEmpty() ? 1 : 0);
    };
    static const ScalarFunction len = [](Connection &, const Args &a) {
        return a.isNull(0) ? QVariant() : QVariant(qint64(trimRight(a.text(0)).size()));
    };
    const QByteArray n(name);
    if (n == "getdate") return getdate;
    if (n == "newid") return newid;
    if (n == "isnumeric") return isnumeric;
    return len;
}
} // namespace

void sqlite::SqliteBooks::registerExtensions()
{
    auto *h = static_cast<sqlite3 *>(handle());
    if (!h)
        return;
    sqlite3_create_collation_v2(h, "CI", SQLITE_UTF8, nullptr, collateCi, nullptr);
    for (int args : {2, 3})
        sqlite3_create_function_v2(h, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr,
                                   nullptr, nullptr);
    sqlite3_create_function_v2(h, "string_agg", 2, SQLITE_UTF8, nullptr, nullptr, stringAggStep, stringAggFinal,
                               nullptr);
    bound_.clear();
    auto bind = [&](const QByteArray &name, const ScalarFunction *fn) {
        bound_.push_back(std::make_unique<BoundFunction>(BoundFunction{&cn_, fn}));
        sqlite3_create_function_v2(h, name.constData(), -1, SQLITE_UTF8, bound_.back().get(), callScalar, nullptr,
                                   nullptr, nullptr);
    };
    for (const char *name : {"getdate", "newid", "isnumeric", "len"})
        bind(QByteArray(name), &builtin(name));
    for (const QString &name : Registry::functionNames())
        bind(name.toUtf8(), Registry::function(name));
}

} // namespace orl::db
