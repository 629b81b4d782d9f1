#pragma once
// The suite shows its windows (focus, Tab order, layouts and key presses work
// as on a screen) but does not paint them: filling each window's backing store
// is Qt's own work and was half of a window test's time. A test that looks at
// a window paints it on purpose (Screens.h); with ORL_SCREENSHOT_DIR set every
// window is painted, as a person wants the pictures.
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace orltest {

class UnpaintedWindows : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow())
                w->setUpdatesEnabled(false);
        }
        return false;
    }
};

inline void leaveWindowsUnpainted(QApplication &app)
{
    if (!qEnvironmentVariableIsEmpty("ORL_SCREENSHOT_DIR"))
        return;
    static UnpaintedWindows filter;
    app.installEventFilter(&filter);
}

// Paints one window for as long as it lives, e.g. to grab it.
class Painted
{
public:
    explicit Painted(QWidget *w) : m_window(w->window()), m_was(m_window->updatesEnabled())
    {
        m_window->setUpdatesEnabled(true);
    }
    ~Painted()
    {
        if (m_window)
            m_window->setUpdatesEnabled(m_was);
    }
    Painted(const Painted &) = delete;
    Painted &operator=(const Painted &) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_was;
};

} // namespace orltest
