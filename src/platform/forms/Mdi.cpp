#include "platform/forms/Mdi.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace orl::forms {

namespace {
QMdiArea *areaOf(QWidget *mainWindow)
{
    // The document area may sit inside the central widget beside other panels.
    auto *mw = qobject_cast<QMainWindow *>(mainWindow);
    if (!mw || !mw->centralWidget())
        return nullptr;
    if (auto *area = qobject_cast<QMdiArea *>(mw->centralWidget()))
        return area;
    return mw->centralWidget()->findChild<QMdiArea *>();
}
} // namespace

QList<QWidget *> findMdiChildren(QWidget *mainWindow, const QString &name)
{
    QList<QWidget *> out;
    if (QMdiArea *area = areaOf(mainWindow))
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name)
                out << sub->widget();
    return out;
}

QWidget *showMdiChild(QWidget *mainWindow, const QString &name, const std::function<QWidget *()> &create)
{
    QMdiArea *area = areaOf(mainWindow);
    const QList<QWidget *> open = findMdiChildren(mainWindow, name);
    if (!open.isEmpty()) {
        auto *sub = qobject_cast<QMdiSubWindow *>(open.front()->parentWidget());
        if (sub && area)
            area->setActiveSubWindow(sub);
        open.front()->raise();
        return open.front();
    }
    QWidget *child = create();
    child->setObjectName(name);
    if (!area) {
        child->show();
        return child;
    }
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = area->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    area->setActiveSubWindow(sub);
    return child;
}

} // namespace orl::forms
