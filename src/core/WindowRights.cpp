#include "core/WindowRights.h"
#include "core/clsUserAccess.h"
#include "core/frmPassword.h"
#include "core/module1.h"

namespace module1 {

bool UserMayOpen(const QString &right, QWidget *parent)
{
    if (right == QLatin1String(AdminPasswordRight))
        return qobject_cast<frmPassword *>(parent) != nullptr;
    return UserAccess && UserAccess->CanAccess(right);
}

} // namespace module1
