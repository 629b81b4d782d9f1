/*
 * Lays out the frame of an entry window and handles the keys of its header boxes; a true answer
 * from entryKeyTaken tells the caller's event filter to stop the event there.
 */
#include "books/payables/EntryCommands.h"

#include "core/module1_windows.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace payables {

EntryFrame addEntryFrame(QWidget *w)
{
    auto *outer = new QVBoxLayout(w);
    // The body layout has no owner until the next line adds it to `outer`; `main` stays null until
    // it is made below.
    EntryFrame f{addToolsMenu(w, outer), new QHBoxLayout, nullptr};
    outer->addLayout(f.body, 1);
    f.main = new QVBoxLayout;
    f.body->addLayout(f.main, 1);
    return f;
}

bool entryKeyTaken(QObject *watched, QEvent *event, QLineEdit *voucher, QLineEdit *vendor,
                   const std::function<void()> &vendors, const std::function<bool(QObject *)> &ownEnter)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    // The pointers are compared before the cast, so only a box known to be a QLineEdit is cast.
    if ((watched == voucher || watched == vendor) && capitalKey(static_cast<QLineEdit *>(watched), ke))
        return true;
    if (watched == vendor && ke->key() == Qt::Key_F9) {
        vendors();
        return true;
    }
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        // An empty `ownEnter` is tested first, since calling an empty std::function throws. Enter
        // is taken either way, so it never reaches the dialog's default button.
        if (!ownEnter || !ownEnter(watched))
            Module3::SendKeys(QStringLiteral("{Tab}"));
        return true;
    }
    return false;
}

} // namespace payables
