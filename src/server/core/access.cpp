// The rights of a user, and whether a user may use the accounting system.
#include "platform/db/Connection.h"

namespace {
using namespace orl::db;

const ProcedureDef loadUserAccess("sp_Load_UserAccess", [](Connection &cn, const Args &a) {
    return cn.Open(QStringLiteral("SELECT AccessID, CanAccess FROM ACCESS WHERE UserID = ? ORDER BY AccessID"),
                   {a.trimmed(0)});
});
} // namespace

void orl_register_core_access()
{
    orl::db::Registry::add(loadUserAccess);
}
