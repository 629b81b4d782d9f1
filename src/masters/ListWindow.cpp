#include "masters/ListWindow.h"

#include <QKeyEvent>
#include <QPushButton>

namespace masters {

bool listWindowKey(QKeyEvent *e, QPushButton *close)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (close && close->isEnabled())
            close->click();
        return true;
    }
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace masters
