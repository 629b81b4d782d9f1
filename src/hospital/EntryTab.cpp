/*
 * Routes Enter and a double click through one callable, copied into an event filter and a signal
 * connection that both end with the list.
 */
#include "hospital/EntryTab.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTreeWidget>

namespace hospital {

namespace {
class EnterOnList : public QObject {
public:
    EnterOnList(QObject *parent, std::function<void()> open) : QObject(parent), open_(std::move(open)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                open_();
                // Returning true ends the event here, so the list does not act on the key as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> open_;
};
} // namespace

void openEntryFromList(QTreeWidget *list, QTabWidget *tabs, std::function<void(int)> tabClick)
{
    auto open = [tabs, tabClick = std::move(tabClick)] {
        // Setting the index already shown emits no change signal, so the handler is called
        // directly.
        if (tabs->currentIndex() == 1)
            tabClick(1);
        else
            tabs->setCurrentIndex(1);
    };
    list->installEventFilter(new EnterOnList(list, open));
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list, open);
}

} // namespace hospital
