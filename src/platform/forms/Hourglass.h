#pragma once
// The hourglass over a piece of work that keeps the user waiting, taken away
// however the work ends (an error or a refusal included), so no early return
// can leave the pointer busy. Scoped, it shows for the life of the object;
// deferred, it shows from show() (a save's, once its field checks have
// passed) and may be put back early by restore(), before a box that waits
// for the user.
#include <QApplication>

namespace orl::forms {

class Hourglass {
public:
    struct DeferredTag {
        explicit DeferredTag() = default;
    };
    static constexpr DeferredTag Deferred{};

    Hourglass() { show(); }
    explicit Hourglass(DeferredTag) {}
    ~Hourglass() { restore(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

    void show()
    {
        if (!on_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        on_ = true;
    }
    void restore()
    {
        if (on_)
            QApplication::restoreOverrideCursor();
        on_ = false;
    }

private:
    bool on_ = false;
};

} // namespace orl::forms
