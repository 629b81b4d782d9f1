#include "platform/forms/WindowRegistry.h"

#include <QHash>

namespace orl::forms {

namespace {
QHash<QString, WindowOpener> &openers()
{
    static QHash<QString, WindowOpener> map;
    return map;
}
} // namespace

void registerWindow(const QString &name, WindowOpener opener)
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
