#pragma once
// The registry of the server's procedures and scalar functions. The stand-ins
// register themselves under their exact names; the connection routes calls to
// them, and registers the functions with the database so queries can use them.
#include "platform/base/Money.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <source_location>

namespace orl::db {

class Connection;

// The ordered values of one call, with the conversions the stand-ins need.
class Args {
public:
    Args() = default;
    Args(QVariantList values) : v_(std::move(values)) {}
    int size() const { return v_.size(); }
    bool has(int i) const { return i >= 0 && i < v_.size(); }
    const QVariant &at(int i) const;
    bool isNull(int i) const;
    // Text with Null (or a missing value) as "".
    QString text(int i) const;
    // Trimmed text; "" for Null.
    QString trimmed(int i) const { return text(i).trimmed(); }
    Money money(int i) const;
    qint64 integer(int i) const;
    // Null when the value is Null, missing or empty text; an integer otherwise.
    QVariant integerOrNull(int i) const;
    double number(int i) const;
    // Dates arrive as "yyyy-MM-dd", "MM/dd/yyyy" or a date value; invalid when Null.
    QDate date(int i) const;
    QVariant dateOrNull(int i) const;
    const QVariantList &values() const { return v_; }

private:
    QVariantList v_;
};

using Procedure = std::function<Recordset(Connection &, const Args &)>;
// A stand-in that is one query of the books, given as the statement and
// values a call's arguments make: the call opens it, and a caller that knows
// it will call can have the connection send it ahead (SendAheadCall).
struct Query {
    QString sql;
    QVariantList params;
};
using ProcedureQuery = std::function<Query(const Args &)>;
// A scalar function runs inside a query; it may read through the connection.
using ScalarFunction = std::function<QVariant(Connection &, const Args &)>;

// A stand-in as its file defines it; it takes effect only when a library's
// register function hands it to the registry.
struct ProcedureDef {
    ProcedureDef(const char *name, Procedure fn, std::source_location where = std::source_location::current())
        : name(name), fn(std::move(fn)), where(where) {}
    static ProcedureDef query(const char *name, ProcedureQuery query,
                              std::source_location where = std::source_location::current());
    const char *name;
    Procedure fn;
    ProcedureQuery asQuery;   // set for a stand-in that is one query
    std::source_location where;
};
// The same function on a PostgreSQL server, for the queries that call it
// inside a larger statement there (the server cannot call into the program).
// Written beside the C++ function, so the two are changed together; the
// connection creates it on the server's books, and again when its text
// changes.
struct ServerFunction {
    // The complete CREATE FUNCTION statements of the function (one per
    // argument type it takes), in the server's SQL or PL/pgSQL, with bare
    // table names (the connection's search path finds them).
    const char *definition = nullptr;
    // A function of no arguments whose value is the connection's own: the
    // connection asks the C++ function for it once when it opens, and the
    // server's function gives that value back to this connection's queries.
    bool perConnection = false;

    static ServerFunction sql(const char *definition) { return {definition, false}; }
    static ServerFunction connectionValue() { return {nullptr, true}; }
    bool isSet() const { return definition || perConnection; }
};

struct FunctionDef {
    FunctionDef(const char *name, ScalarFunction fn, std::source_location where = std::source_location::current())
        : name(name), fn(std::move(fn)), where(where) {}
    FunctionDef(const char *name, ScalarFunction fn, ServerFunction server,
                std::source_location where = std::source_location::current())
        : name(name), fn(std::move(fn)), server(server), where(where) {}
    const char *name;
    ScalarFunction fn;
    ServerFunction server;
    std::source_location where;
};

class Registry {
public:
    // A name is held once: a second registration under it is refused with an
    // error naming both places, whatever the order the libraries register in.
    static void add(const ProcedureDef &def);
    static void add(const FunctionDef &def);
    static void addProcedure(const QString &name, Procedure fn, const QString &where = QString());
    static void addFunction(const QString &name, ScalarFunction fn, const QString &where = QString(),
                            ServerFunction server = {});
    // For tests that put a failing or recording stand-in in place of a held
    // one; returns the one it replaced (the stand-in put in place is no query).
    static Procedure replaceProcedure(const QString &name, Procedure fn);
    static const Procedure *procedure(const QString &name);
    // The query a procedure is; nullptr for a procedure that is more.
    static const ProcedureQuery *procedureQuery(const QString &name);
    static const ScalarFunction *function(const QString &name);
    // The server's form of a function; not set when it has none.
    static ServerFunction serverFunction(const QString &name);
    static QStringList procedureNames();
    static QStringList functionNames();
    // "ACCOUNTING..sp_X", "dbo.fn_X", "[sp_X]" all name "sp_X".
    static QString normalise(const QString &name);
    static bool exists(const QString &name) { return procedure(name) || function(name); }
};

// ---- Declared parameters ----------------------------------------------------
// What a procedure tells a command about its parameters, as a server does for
// a command filled by name: each parameter's name, type and, for a text, its
// size in characters (-1 for no bound), and the default a parameter the
// caller leaves unnamed keeps. The values still reach the procedure in the
// declared order.
enum class ParamType { Text, Integer, Number, Money, Flag };
struct ParameterDecl {
    QString name;
    ParamType type = ParamType::Text;
    int size = -1;
    QVariant defaultValue = {};
};
using ParameterList = std::vector<ParameterDecl>;
struct ParametersDef {
    ParametersDef(const char *procedure, ParameterList parameters,
                  std::source_location where = std::source_location::current())
        : procedure(procedure), parameters(std::move(parameters)), where(where) {}
    const char *procedure;
    ParameterList parameters;
    std::source_location where;
};
// Refuses a second declaration for a procedure already declared.
void declareParameters(const ParametersDef &def);
// The declared parameters of a procedure in their order; nullptr when it
// declares none.
const ParameterList *declaredParameters(const QString &procedure);

} // namespace orl::db
