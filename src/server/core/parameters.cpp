// Storing a setting. The settings store reads the shared rows first and the
// site's rows after them, so a site's row wins; a value is therefore written
// to the row that wins at the next load: the running site's row when it has
// one, else the shared row, which is created when the code has none.
#include "server/core/standin_util.h"

namespace {
using namespace orl::db;
using namespace orl::server::core;

const ProcedureDef updateParameters("sp_Update_Parameters", [](Connection &cn, const Args &a) {
    requireArity(a, {3}, "sp_Update_Parameters");
    const QString code = a.text(0).trimmed();
    if (code.isEmpty())
        throw orl::AppError(515, QStringLiteral("SQLite"),
                            QStringLiteral("Cannot insert the value NULL into column 'Code', table 'PARAMETERS'."));
    Recordset sys = cn.Open(QStringLiteral("SELECT Client FROM SYS"));
    const QString site = sys.eof() ? QString() : sys.text(QStringLiteral("Client")).trimmed();
    const QVariantList values{a.text(1), a.text(2)};
    if (!site.isEmpty() &&
        cn.Execute(QStringLiteral("UPDATE PARAMETERS SET ParamValue = ?, Description = ? WHERE Code = ? AND Client = ?"),
                   QVariantList(values) << code << site) > 0)
        return Recordset();
    if (cn.Execute(QStringLiteral("UPDATE PARAMETERS SET ParamValue = ?, Description = ? "
                                  "WHERE Code = ? AND COALESCE(Client, '') = ''"),
                   QVariantList(values) << code) > 0)
        return Recordset();
    cn.Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue, Description, Client) VALUES (?, ?, ?, NULL)"),
               QVariantList{code} << values);
    return Recordset();
});
} // namespace

void orl_register_core_parameters()
{
    orl::db::Registry::add(updateParameters);
}
