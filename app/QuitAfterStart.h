#pragma once
// `--quit-after-start`: the program ends as soon as its main window has been
// painted once, so that the time from start to main window can be measured.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstring>

namespace orl::app {

inline bool quitAfterStartAsked(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quit-after-start") == 0)
            return true;
    return false;
}

// Ends the event loop after the first paint of a main window.
inline void quitAfterFirstPaint()
{
    class Watch : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *obj, QEvent *event) override
        {
            if (!done_ && event->type() == QEvent::Paint && obj->isWidgetType()) {
                auto *w = static_cast<QWidget *>(obj);
                if (qobject_cast<QMainWindow *>(w->window()) && w->window()->isVisible()) {
                    done_ = true;
                    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                }
            }
            return false;
        }

    private:
        bool done_ = false;
    };
    qApp->installEventFilter(new Watch(qApp));
}

} // namespace orl::app
