/*
 * Keeps process-wide tables of procedures and scalar functions, and converts the arguments handed
 * to them. A registration goes from its definition through normalise() and claim() into the
 * tables; a lookup normalises the asked name the same way, so case, brackets and a dbo prefix make
 * no difference. The Args methods read one argument by position and either convert it or throw an
 * AppError with a SQL Server style number and message. Parameter lists live in a table of their
 * own, with their own check for a second declaration.
 */
#include "platform/db/Registry.h"
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace orl::db {

namespace {
// The hashes share one kind of key, the normalised name in lower case. A key in queries also
// stands in procedures, and one in serverForms also stands in functions.
struct Store {
    QHash<QString, Procedure> procedures;
    QHash<QString, ProcedureQuery> queries;
    QHash<QString, ScalarFunction> functions;
    QHash<QString, ServerFunction> serverForms;
    QHash<QString, QString> spelled;   // lower-case key -> name as registered
    QHash<QString, QString> owners;    // lower-case key -> where it was registered
};
Store &store()
{
    // Built on first use, so a registration made while another file's static objects are being set
    // up finds the tables ready.
    static Store s;
    return s;
}
const QVariant &nullValue()
{
    // at() returns a reference, so the Null it gives for an absent argument has to outlive the
    // call.
    static const QVariant v;
    return v;
}
} // namespace

const QVariant &Args::at(int i) const
{
    // An index that has() turns down reads as Null, so the converters below treat an absent
    // argument and a Null one alike.
    return has(i) ? v_[i] : nullValue();
}

bool Args::isNull(int i) const
{
    const QVariant &v = at(i);
    return !v.isValid() || v.isNull();
}

// Null gives a null QString, so a caller who must tell Null from empty text asks isNull() first.
// Dates come out year first, whatever the locale.
QString Args::text(int i) const
{
    const QVariant &v = at(i);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>().toPlain();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// Null and blank text give a default Money; other text must satisfy Money::parse or the call
// throws.
Money Args::money(int i) const
{
    const QVariant &v = at(i);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>();
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return Money::fromInt(v.toLongLong());
    // A double would have to be rounded to become an amount, and from a query
    // it is arithmetic on ten-thousandths: amounts arrive as Money, text or
    // whole units, never as a double.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        throw AppError(8114, QStringLiteral("SQLite"), QStringLiteral("Error converting data type float to money."));
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return {};
    if (auto m = Money::parse(t))
        return *m;
    throw AppError(8114, QStringLiteral("SQLite"),
                   QStringLiteral("Error converting data type varchar to money."));
}

// Null and blank text give 0; integerOrNull() keeps them apart from a real 0. The range is that of
// 64 bits although the messages say int: 3000000000 passes. Types without a case of their own,
// Money among them, are judged by their text.
qint64 Args::integer(int i) const
{
    const QVariant &v = at(i);
    if (!v.isValid() || v.isNull())
        return 0;
    auto overflowed = [&] {
        return AppError(248, QStringLiteral("SQLite"),
                        QStringLiteral("The conversion of the varchar value '%1' overflowed an int column.")
                            .arg(text(i)));
    };
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::ULongLong:
        // Above the signed maximum the conversion would wrap to a negative number, so it is
        // refused first.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            throw overflowed();
        return v.toLongLong();
    case QMetaType::Double: {
        // A whole number that came as a REAL; a fraction is no integer.
        const double d = v.toDouble();
        // 5.0 returns 5 here; 5.5 leaves the switch, and its text "5.5" then fails the digits
        // pattern with error 245.
        if (std::isfinite(d) && d == std::trunc(d)) {
            // The bounds differ on purpose: -2^63 fits a qint64 but 2^63 does not, and converting
            // a double outside the range is undefined in C++.
            if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
                throw overflowed();
            return qint64(d);
        }
        break;
    }
    default:
        break;
    }
    // Digits with an optional sign: "1E3", "12.0" or " 1 2" are not integers.
    const QString t = text(i).trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(t).hasMatch())
        throw AppError(245, QStringLiteral("SQLite"),
                       QStringLiteral("Conversion failed when converting the varchar value '%1' to data type int.")
                           .arg(text(i)));
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // The pattern has already passed, so failure here means too many digits for 64 bits, as with
    // 9223372036854775808.
    if (!ok)
        throw overflowed();
    return n;
}

QVariant Args::integerOrNull(int i) const
{
    if (isNull(i) || text(i).trimmed().isEmpty())
        return QVariant();
    return QVariant::fromValue<qint64>(integer(i));
}

// Everything but Money is read through its text, so "1E3" gives 1000 here though integer() refuses
// it. Null and blank text give 0.
double Args::number(int i) const
{
    const QVariant &v = at(i);
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>().toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok)
        return d;
    if (v.toString().trimmed().isEmpty())
        return 0;
    throw AppError(8114, QStringLiteral("SQLite"),
                   QStringLiteral("Error converting data type varchar to numeric."));
}

// Null and blank text give an invalid QDate, other unreadable text throws, and a time of day is
// dropped.
QDate Args::date(int i) const
{
    const QVariant &v = at(i);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // The first format that fits wins, and slashed dates are month first: "03/04/2024" is 4 March.
    for (const char *fmt : {"yyyy-MM-dd", "MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                            "MM/dd/yyyy HH:mm:ss", "M/d/yyyy h:mm:ss AP", "yyyyMMdd"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(fmt));
        if (dt.isValid())
            return dt.date();
        const QDate d = QDate::fromString(t, QString::fromLatin1(fmt));
        if (d.isValid())
            return d;
    }
    if (t.isEmpty())
        return {};
    throw AppError(241, QStringLiteral("SQLite"),
                   QStringLiteral("Conversion failed when converting date and/or time from character string."));
}

// Gives text, not a QDate: "12/31/2024" becomes "2024-12-31". Only Null and blank become Null;
// unreadable text still throws from date().
QVariant Args::dateOrNull(int i) const
{
    const QDate d = date(i);
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

QString Registry::normalise(const QString &name)
{
    QString n = name.trimmed();
    // Brackets go first, so that "[dbo].[GetX]" becomes "dbo.GetX" and the prefix test below can
    // match it. "[Main]..[GetX]" loses everything up to the two dots. Case is kept, and callers
    // lower it to make the key.
    n.remove(u'[').remove(u']');
    const int dd = n.lastIndexOf(QStringLiteral(".."));
    if (dd >= 0)
        n = n.mid(dd + 2);
    if (n.startsWith(QStringLiteral("dbo."), Qt::CaseInsensitive))
        n = n.mid(4);
    return n;
}

namespace {
QString placeOf(const std::source_location &w)
{
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(w.file_name())).arg(w.line());
}

// Procedures and functions share one name space, as on the server.
void claim(const QString &key, const QString &name, const QString &where)
{
    auto &owners = store().owners;
    // Throws before anything is stored, so the first registration stays as it was.
    if (owners.contains(key))
        throw AppError(kOwnFirstNumber, QStringLiteral("Registry"),
                       QStringLiteral("%1 is registered twice: at %2 and at %3.")
                           .arg(name, owners.value(key), where.isEmpty() ? QStringLiteral("(unnamed)") : where));
    owners.insert(key, where.isEmpty() ? QStringLiteral("(unnamed)") : where);
}
} // namespace

// Gives the definition two forms of one query: a function that opens it on a connection, and
// asQuery, which yields the SQL and parameters without running them.
ProcedureDef ProcedureDef::query(const char *name, ProcedureQuery query, std::source_location where)
{
    ProcedureDef def(
        name,
        [query](Connection &cn, const Args &a) {
            const Query q = query(a);
            return cn.Open(q.sql, q.params);
        },
        where);
    // The lambda above holds its own copy, so the original can be moved only now.
    def.asQuery = std::move(query);
    return def;
}

void Registry::add(const ProcedureDef &def)
{
    // This goes first because it throws on a name already taken, before the query of the earlier
    // owner could be overwritten.
    addProcedure(QString::fromLatin1(def.name), def.fn, placeOf(def.where));
    if (def.asQuery)
        store().queries.insert(normalise(QString::fromLatin1(def.name)).toLower(), def.asQuery);
}

void Registry::add(const FunctionDef &def)
{
    addFunction(QString::fromLatin1(def.name), def.fn, placeOf(def.where), def.server);
}

void Registry::addProcedure(const QString &name, Procedure fn, const QString &where)
{
    const QString n = normalise(name);
    claim(n.toLower(), n, where);
    store().procedures.insert(n.toLower(), std::move(fn));
    store().spelled.insert(n.toLower(), n);
}

void Registry::addFunction(const QString &name, ScalarFunction fn, const QString &where, ServerFunction server)
{
    const QString n = normalise(name);
    claim(n.toLower(), n, where);
    store().functions.insert(n.toLower(), std::move(fn));
    // Stored only when set; for the rest serverFunction() returns a default ServerFunction.
    if (server.isSet())
        store().serverForms.insert(n.toLower(), server);
    store().spelled.insert(n.toLower(), n);
}

// Swaps the function of a registered name and returns the old one; it never adds a name. Owner and
// spelling stay.
Procedure Registry::replaceProcedure(const QString &name, Procedure fn)
{
    const QString key = normalise(name).toLower();
    auto it = store().procedures.find(key);
    if (it == store().procedures.end())
        throw AppError(kOwnFirstNumber, QStringLiteral("Registry"),
                       QStringLiteral("%1 is not registered.").arg(name));
    Procedure old = std::move(it.value());
    it.value() = std::move(fn);
    // The stored query describes the old function, so procedureQuery() must no longer offer it.
    store().queries.remove(key);
    return old;
}

// Null when the procedure has no query form or was replaced. The pointer leads into the table, so
// it must not be kept across later registrations or replacements.
const ProcedureQuery *Registry::procedureQuery(const QString &name)
{
    auto it = store().queries.constFind(normalise(name).toLower());
    return it == store().queries.constEnd() ? nullptr : &it.value();
}

const Procedure *Registry::procedure(const QString &name)
{
    auto it = store().procedures.constFind(normalise(name).toLower());
    return it == store().procedures.constEnd() ? nullptr : &it.value();
}

const ScalarFunction *Registry::function(const QString &name)
{
    auto it = store().functions.constFind(normalise(name).toLower());
    return it == store().functions.constEnd() ? nullptr : &it.value();
}

ServerFunction Registry::serverFunction(const QString &name)
{
    return store().serverForms.value(normalise(name).toLower());
}

QStringList Registry::procedureNames()
{
    QStringList out;
    for (auto it = store().procedures.cbegin(); it != store().procedures.cend(); ++it)
        out << store().spelled.value(it.key());
    // A QHash has no useful order, so the names are sorted to give a stable list.
    out.sort(Qt::CaseInsensitive);
    return out;
}

QStringList Registry::functionNames()
{
    QStringList out;
    for (auto it = store().functions.cbegin(); it != store().functions.cend(); ++it)
        out << store().spelled.value(it.key());
    out.sort(Qt::CaseInsensitive);
    return out;
}

namespace {
struct ParamDeclStore {
    QHash<QString, ParameterList> lists;   // lower-case procedure name -> its parameters
    QHash<QString, QString> owners;        // lower-case procedure name -> where it was declared
};
ParamDeclStore &paramDeclStore()
{
    static ParamDeclStore s;
    return s;
}
} // namespace

void declareParameters(const ParametersDef &def)
{
    const QString name = Registry::normalise(QString::fromLatin1(def.procedure));
    const QString key = name.toLower();
    const QString where = QStringLiteral("%1:%2").arg(QString::fromUtf8(def.where.file_name())).arg(def.where.line());
    ParamDeclStore &s = paramDeclStore();
    // Checked against other declarations only; whether the procedure itself is registered plays no
    // part.
    if (s.owners.contains(key))
        throw AppError(kOwnFirstNumber, QStringLiteral("Registry"),
                       QStringLiteral("The parameters of %1 are declared twice: at %2 and at %3.")
                           .arg(name, s.owners.value(key), where));
    s.owners.insert(key, where);
    s.lists.insert(key, def.parameters);
}

// Null means nothing was declared, which differs from a declared but empty list.
const ParameterList *declaredParameters(const QString &procedure)
{
    const ParamDeclStore &s = paramDeclStore();
    auto it = s.lists.constFind(Registry::normalise(procedure).toLower());
    return it == s.lists.constEnd() ? nullptr : &it.value();
}

} // namespace orl::db
