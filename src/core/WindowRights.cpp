/*
 * Asks the stored rights again whenever a window opens or a save is made, so that a right
 * withdrawn during a session takes effect at once. Opening yields a yes or no, a save is refused
 * with a text, and both rest on UserAccess->StillGranted().
 */
#include "core/WindowRights.h"
#include "core/clsUserAccess.h"
#include "core/frmPassword.h"
#include "core/module1.h"
#include "platform/base/AppError.h"
#include "platform/forms/WindowRegistry.h"

#include <QApplication>
#include <QWidget>

namespace module1 {

namespace {
QString removedText(const QString &right)
{
    orl::db::Recordset rs =
        Connection->Open(QStringLiteral("SELECT Description FROM ACCESSTYPES WHERE AccessID = ?"), {right});
    // Falls back to the access id when the right has no row or a blank description, so the message
    // still names something.
    const QString what = rs.eof() || rs.text(QStringLiteral("Description")).trimmed().isEmpty()
                             ? right
                             : rs.text(QStringLiteral("Description")).trimmed();
    return QStringLiteral("Your access to %1 was removed: nothing was saved.").arg(what);
}
} // namespace

bool UserMayOpen(const QString &right, QWidget *parent)
{
    // A null parent or one of another class fails the cast and the window stays shut.
    if (right == QLatin1String(AdminPasswordRight))
        return qobject_cast<frmPassword *>(parent) != nullptr;
    return UserAccess && UserAccess->StillGranted(right);
}

void RequireWindowRights()
{
    if (!UserAccess || !Connection)
        return;
    // The search for the saving window goes from the focused widget to the modal one, then the
    // active one.
    QWidget *w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    for (; w; w = w->parentWidget()) {
        const QString right = orl::forms::windowRight(w->objectName());
        // Widgets without a right are passed over and the climb goes on, so an opener's withdrawn
        // right counts too.
        if (right.isEmpty() || right == QLatin1String(AdminPasswordRight) || UserAccess->StillGranted(right))
            continue;
        orl::refuse(removedText(right));
    }
}

QString BookRight(const QString &bookCode)
{
    if (bookCode == u"CD")
        return QStringLiteral("CDB");
    if (bookCode == u"CR")
        return QStringLiteral("CRB");
    return bookCode;
}

QString RemovedRightRefusal(const QString &right)
{
    // A right the user did not hold at log-in kept the book's window shut;
    // what is asked here is whether it was taken away since.
    if (!UserAccess || !Connection || !UserAccess->CanAccess(right) || UserAccess->StillGranted(right))
        return QString();
    return removedText(right);
}

} // namespace module1
