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
// A scalar function runs inside a query; it may read through the connection.
using ScalarFunction = std::function<QVariant(Connection &, const Args &)>;

class Registry {
public:
    static void addProcedure(const QString &name, Procedure fn);
    static void addFunction(const QString &name, ScalarFunction fn);
    static const Procedure *procedure(const QString &name);
    static const ScalarFunction *function(const QString &name);
    static QStringList procedureNames();
    static QStringList functionNames();
    // "ACCOUNTING..sp_X", "dbo.fn_X", "[sp_X]" all name "sp_X".
    static QString normalise(const QString &name);
    static bool exists(const QString &name) { return procedure(name) || function(name); }
};

// Registration at start-up: `static orl::db::RegisterProcedure r("sp_X", fn);`
struct RegisterProcedure {
    RegisterProcedure(const char *name, Procedure fn) { Registry::addProcedure(QString::fromLatin1(name), std::move(fn)); }
};
struct RegisterFunction {
    RegisterFunction(const char *name, ScalarFunction fn) { Registry::addFunction(QString::fromLatin1(name), std::move(fn)); }
};

} // namespace orl::db
