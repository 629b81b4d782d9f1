// Commands filled by parameter name from the procedure's declaration.
#include "core/Command.h"
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/db/Registry.h"

namespace {
using orl::AppError;
using orl::db::ParamType;

// Converts one value to the type its parameter declares. A conversion that succeeds returns from
// inside the switch; one that fails breaks out of it and so reaches the error 8114 at the end.
QVariant commandValue(const orl::db::ParameterDecl &p, const QVariant &v, const QString &procedure)
{
    // Null is accepted for every type and skips the size check. Since NamedCommand stores the
    // result, naming a parameter with Null replaces its default, which leaving it out does not.
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (p.type) {
    case ParamType::Text: {
        const QString t = v.toString();
        // A negative size means no limit. With size 5, "ABCDE" passes and "ABCDEF" is refused
        // rather than cut.
        if (p.size >= 0 && t.size() > p.size)
            throw AppError(8152, QStringLiteral("SQLite"),
                           QStringLiteral("String or binary data would be truncated: %1 of %2 takes at most %3 "
                                          "characters.")
                               .arg(p.name, procedure)
                               .arg(p.size));
        return t;
    }
    case ParamType::Money: {
        if (v.userType() == qMetaTypeId<orl::Money>())
            return v;
        if (auto m = orl::Money::parse(v.toString()))
            return QVariant::fromValue(*m);
        break;
    }
    case ParamType::Flag:
        if (v.typeId() == QMetaType::Bool)
            return QVariant::fromValue<qint64>(v.toBool() ? 1 : 0);
        // A flag that is not a bool is read as a whole number: "5" becomes 1, "0" stays 0, and the
        // text "true" is refused.
        [[fallthrough]];
    case ParamType::Integer: {
        bool ok = false;
        // The whole text must be an integer, so "12.5" and an empty text leave ok false.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return QVariant::fromValue<qint64>(p.type == ParamType::Flag ? (n != 0 ? 1 : 0) : n);
        break;
    }
    case ParamType::Number: {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            return v.toDouble();
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
        break;
    }
    }
    throw AppError(8114, QStringLiteral("SQLite"),
                   QStringLiteral("Error converting the value of %1 of %2 to its type.").arg(p.name, procedure));
}
} // namespace

namespace module1 {

Command NamedCommand(const QString &procedure, const NamedValues &values)
{
    const orl::db::ParameterList *declared = orl::db::declaredParameters(procedure);
    if (!declared)
        throw AppError(orl::kOwnFirstNumber, QStringLiteral("Orlanbrooke.module1.NamedCommand"),
                       QStringLiteral("%1 declares no parameters.").arg(procedure));
    QVariantList ordered;
    // Starting from the defaults fixes both length and order; the named values then overwrite
    // single places.
    for (const orl::db::ParameterDecl &p : *declared)
        ordered << p.defaultValue;
    for (const auto &[name, value] : values) {
        std::size_t i = 0;
        while (i < declared->size() && declared->at(i).name.compare(name, Qt::CaseInsensitive) != 0)
            ++i;
        if (i == declared->size())
            throw AppError(3265, QStringLiteral("ADODB.Parameters"),
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                          "name or ordinal: %1 of %2.")
                               .arg(name, procedure));
        // A name given twice keeps its last value.
        ordered[int(i)] = commandValue(declared->at(i), value, procedure);
    }
    Command c;
    c.procedure = procedure;
    c.values = ordered;
    return c;
}

} // namespace module1
