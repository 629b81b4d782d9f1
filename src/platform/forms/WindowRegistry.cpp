/*
 * Maps window names to openers and opens windows through that map. Registration stores the opener
 * with its place and right; openWindow looks the name up, checks the right and only then runs the
 * opener. The map and the installed check are function-local statics, ready at first use even
 * during start-up, but changes to them are not locked.
 */
#include "platform/forms/WindowRegistry.h"
#include "platform/forms/Seam.h"

#include <QHash>
#include <stdexcept>

namespace orl::forms {

namespace {
struct RegisteredWindow {
    WindowOpener opener;
    QString owner;
    QString right;
    QString subject;
};
QHash<QString, RegisteredWindow> &windows()
{
    static QHash<QString, RegisteredWindow> map;
    return map;
}
RightCheck &rightCheck()
{
    static RightCheck check;
    return check;
}
} // namespace

void setRightCheck(RightCheck check)
{
    rightCheck() = std::move(check);
}

void registerWindow(const QString &name, WindowOpener opener, const QString &where, WindowRight right)
{
    const QString place = where.isEmpty() ? QStringLiteral("(unnamed)") : where;
    // The first registration stays in force; the message names both places so that the clash can
    // be found.
    if (windows().contains(name))
        throw std::logic_error(QStringLiteral("window %1 is registered twice: at %2 and at %3")
                                   .arg(name, windows().value(name).owner, place)
                                   .toStdString());
    // Caught at registration, since otherwise the gap would show only when a user is refused and
    // the message has no name for the window.
    if (right.id && !right.subject)
        throw std::logic_error(QStringLiteral("window %1 names a right but not what its refusal calls it")
                                   .arg(name)
                                   .toStdString());
    windows().insert(name, {std::move(opener), place, QString::fromLatin1(right.id), QString::fromUtf8(right.subject)});
}

void registerWindow(const WindowDef &def)
{
    // The location is a default argument of WindowDef's constructor, so it points to where the
    // window is defined, not to this call.
    registerWindow(QString::fromLatin1(def.name), def.opener,
                   QStringLiteral("%1:%2").arg(QString::fromUtf8(def.where.file_name())).arg(def.where.line()),
                   def.right);
}

void replaceWindow(const QString &name, WindowOpener opener)
{
    auto it = windows().find(name);
    // A name not yet held is entered without a right, so it opens for everyone.
    if (it == windows().end())
        windows().insert(name, {std::move(opener), QStringLiteral("(stand-in)"), QString(), QString()});
    else
        it->opener = std::move(opener);
}

bool hasWindow(const QString &name)
{
    return windows().contains(name);
}

QString windowRight(const QString &name)
{
    // An unknown name also gives an empty text; hasWindow tells the two cases apart.
    return windows().value(name).right;
}

bool openWindow(const QString &name, QWidget *parent)
{
    auto it = windows().constFind(name);
    if (it == windows().constEnd())
        return false;
    // Copied: the opener may register or replace windows while it runs.
    const RegisteredWindow w = it.value();
    // A named right with no check installed is refused. The check runs anew on each opening, so a
    // changed login counts at once.
    if (!w.right.isEmpty() && !(rightCheck() && rightCheck()(w.right, parent))) {
        MsgBox(QStringLiteral("You have no access to %1.").arg(w.subject), OKOnly, Icon::Exclamation);
        return false;
    }
    // True means only that the opener ran, not what the user did in the window.
    w.opener(parent);
    return true;
}

} // namespace orl::forms
