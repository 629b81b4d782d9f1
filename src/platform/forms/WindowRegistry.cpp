#include "platform/forms/WindowRegistry.h"

#include <QHash>
#include <stdexcept>

namespace orl::forms {

namespace {
QHash<QString, WindowOpener> &openers()
{
    static QHash<QString, WindowOpener> map;
    return map;
}
QHash<QString, QString> &owners()
{
    static QHash<QString, QString> map;
    return map;
}
} // namespace

void registerWindow(const QString &name, WindowOpener opener, const QString &where)
{
    const QString place = where.isEmpty() ? QStringLiteral("(unnamed)") : where;
    if (openers().contains(name))
        throw std::logic_error(QStringLiteral("window %1 is registered twice: at %2 and at %3")
                                   .arg(name, owners().value(name), place)
                                   .toStdString());
    openers().insert(name, std::move(opener));
    owners().insert(name, place);
}

void registerWindow(const WindowDef &def)
{
    registerWindow(QString::fromLatin1(def.name), def.opener,
                   QStringLiteral("%1:%2").arg(QString::fromUtf8(def.where.file_name())).arg(def.where.line()));
}

void replaceWindow(const QString &name, WindowOpener opener)
{
    openers().insert(name, std::move(opener));
}

bool hasWindow(const QString &name)
{
    return openers().contains(name);
}

bool openWindow(const QString &name, QWidget *parent)
{
    auto it = openers().constFind(name);
    if (it == openers().constEnd())
        return false;
    it.value()(parent);
    return true;
}

} // namespace orl::forms
