/*
 * Replaces QDialog's usual treatment of Esc and Enter with one that acts only through an enabled
 * close button.
 */
#include "masters/ListWindow.h"

#include "platform/forms/Input.h"

#include <QKeyEvent>
#include <QPushButton>

namespace masters {

bool listWindowKey(QKeyEvent *e, QPushButton *close)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Esc is reported as taken even when nothing is clicked, so the caller does not pass it
        // on.
        if (close && close->isEnabled())
            close->click();
        return true;
    }
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

void settleButtons(QWidget *window, std::initializer_list<QPushButton *> leaving)
{
    // Push buttons in a dialog are auto-default in Qt, so both flags are cleared.
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    for (QPushButton *b : leaving)
        if (b)
            orl::forms::setCausesValidation(b, false);
}

} // namespace masters
