#include "platform/forms/Closing.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace orl::forms {

namespace {
class CloseThrough final : public QObject {
public:
    CloseThrough(QWidget *window, std::function<void()> command) : QObject(window), command_(std::move(command))
    {
        setObjectName(QStringLiteral("orl_closeThrough"));
        window->installEventFilter(this);
    }
    void setCommand(std::function<void()> command) { command_ = std::move(command); }

    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (obj != parent())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            // Reaching the window itself, Esc was not a field's (a grid cell
            // giving up its typing keeps it).
            auto *ke = static_cast<QKeyEvent *>(event);
            if (ke->key() != Qt::Key_Escape || ke->modifiers() != Qt::NoModifier)
                return false;
            run();
            return true;
        }
        case QEvent::Close:
            // The close box, the window manager's key, or a close() from
            // outside the window's own command; the command's own close()
            // goes through.
            if (running_ || !static_cast<QWidget *>(obj)->isVisible())
                return false;
            event->ignore();
            run();
            return true;
        default:
            return false;
        }
    }

private:
    void run()
    {
        if (running_ || !command_)
            return;
        running_ = true;
        QPointer<CloseThrough> alive(this);
        // The command may end the window and this with it.
        const std::function<void()> command = command_;
        try {
            command();
        } catch (...) {
            if (alive)
                running_ = false;
            throw;
        }
        if (alive)
            running_ = false;
    }

    std::function<void()> command_;
    bool running_ = false;
};
} // namespace

void closeThrough(QWidget *window, std::function<void()> closeCommand)
{
    if (auto *existing = window->findChild<CloseThrough *>(QStringLiteral("orl_closeThrough"), Qt::FindDirectChildrenOnly)) {
        existing->setCommand(std::move(closeCommand));
        return;
    }
    new CloseThrough(window, std::move(closeCommand));
}

} // namespace orl::forms
